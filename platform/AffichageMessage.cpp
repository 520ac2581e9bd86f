/*
 * Routes messages to the installed afficheur, or to a static one writing to standard error when
 * none is installed. The pointer is read at each call, so a replacement takes effect with the next
 * message.
 */
#include "platform/AffichageMessage.h"

#include <cstdio>

namespace korvale {

namespace {

std::string (*convertisseurSortie)(const std::string&) = nullptr;

// Converts for the terminal only; an installed afficheur receives the original bytes.
std::string Sortie(const std::string& texte) { return convertisseurSortie ? convertisseurSortie(texte) : texte; }

// Without a window: the message goes to standard error, nothing is answered.
class TAfficheurSansFenetre final : public IAfficheurMessages {
 public:
  int32_t Afficher(const std::string& message, const std::string& titre, int32_t genre, uint32_t) override {
    std::fprintf(stderr, "[message %d] %s%s%s\n", static_cast<int>(genre), Sortie(titre).c_str(),
                 titre.empty() ? "" : " : ", Sortie(message).c_str());
    return reponseNonAffiche;
  }
  // Without a window there is no queue: the message is written immediately as information, and the
  // duration is ignored.
  void AfficherDiffere(const std::string& message, const std::string& titre, int32_t, uint8_t) override {
    Afficher(message, titre, kmInformation, bmOk);
  }
};

TAfficheurSansFenetre afficheurSansFenetre;
IAfficheurMessages* afficheurCourant = nullptr;

}  // namespace

void DefinirAfficheurMessages(IAfficheurMessages* afficheur) { afficheurCourant = afficheur; }

void DefinirConvertisseurSortieMessages(std::string (*convertisseur)(const std::string&)) {
  convertisseurSortie = convertisseur;
}

IAfficheurMessages& DonnerAfficheurMessages() {
  return afficheurCourant ? *afficheurCourant : static_cast<IAfficheurMessages&>(afficheurSansFenetre);
}

// When nothing is to be shown, the answer follows the OK flag: buttons 9 (8 + 1) give 1, buttons 3
// (yes and no) give 6.
int32_t AfficherMessage(bool afficher, const std::string& message, const std::string& titre, int32_t genre,
                        uint32_t boutons, bool) {
  if (!afficher) return (boutons & bmOk) ? reponseOk : reponseOui;
  return DonnerAfficheurMessages().Afficher(message, titre, genre, boutons);
}

void AfficherMessageDiffere(const std::string& message, const std::string& titre, int32_t duree, uint8_t drapeaux) {
  DonnerAfficheurMessages().AfficherDiffere(message, titre, duree, drapeaux);
}

}  // namespace korvale
