#pragma once
// The application's message box, as the engine reaches it.
//
// Engine code (results, network, security) shows its messages through AfficherMessage; it
// never draws. One afficheur is installed for the process: headless (daemon, tests) by
// default, the window's once a window exists. The headless afficheur writes the message to
// standard error and answers 0 ("not shown"); when the caller asked not to show, the answer
// is the one a single OK button would give (1).
// Main thread only, as every window.
#include <cstdint>
#include <string>

namespace korvale {

// Kinds of message (the icon): 0 error, 1 warning, 2 question, 3 information.
enum : int32_t { kmErreur = 0, kmAvertissement = 1, kmQuestion = 2, kmInformation = 3 };
// Button flags: 8 is a single OK button.
constexpr uint32_t bmOk = 8;
// Answers: 0 not shown, 1 OK.
constexpr int32_t reponseNonAffiche = 0;
constexpr int32_t reponseOk = 1;

class IAfficheurMessages {
 public:
  virtual ~IAfficheurMessages() = default;
  // Shows a modal message box and answers the code of the button pressed.
  virtual int32_t Afficher(const std::string& message, const std::string& titre, int32_t genre,
                           uint32_t boutons) = 0;
  // Queues a message for the application's message window; never blocks.
  virtual void AfficherDiffere(const std::string& message, const std::string& titre, int32_t duree,
                               uint8_t drapeaux) = 0;
};

// Installs the afficheur (not owned; nullptr restores the headless one).
void DefinirAfficheurMessages(IAfficheurMessages* afficheur);
// Without a window the messages go to the standard error; the program that knows the
// terminal's encoding gives the conversion of their texts (none: the bytes as they are).
void DefinirConvertisseurSortieMessages(std::string (*convertisseur)(const std::string&));
IAfficheurMessages& DonnerAfficheurMessages();

// `afficher` False: nothing is shown, the answer is 1 when `boutons` holds the OK button,
// else 0. `attendre` is kept for callers that pass it; every box shown here is modal.
int32_t AfficherMessage(bool afficher, const std::string& message, const std::string& titre, int32_t genre,
                        uint32_t boutons, bool attendre = true);
void AfficherMessageDiffere(const std::string& message, const std::string& titre, int32_t duree,
                            uint8_t drapeaux);

}  // namespace korvale
