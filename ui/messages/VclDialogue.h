// VclDialogue: the program's message boxes, the single entry point of every message shown to
// the user (information, confirmation questions, advice, help, alerts).
//
// - A request is queued (an Xi table keyed by a sequence number) and the queue is shown in
//   order, each message in its own modal `TLumMessageForm` built from the parts of the hidden
//   template form (`TLumMessageJPEG`): picture, bold title and text (a scroll bar when long),
//   or the caller's control, and a row of the library's speed buttons chosen by the flags.
// - Each request gets its own answer: the call that displays the queue answers with its own
//   form's result. While a form is shown, a notice (flags 8) is queued and shown after it (its
//   caller gets 2 at once), and a question (other flags) is shown over it at once and answers
//   itself. A request not to show answers the positive button (1 with the OK flag, else 6);
//   a request not displayed now answers 2.
// - A display that throws gives back the template's panels and the caller's control, frees its
//   form, deletes its record and ends the display loop, so later messages still show.
// - Texts and titles are Windows-1252, as the engine's; "\crlf\" breaks a line. Titles of the
//   windows are the program's name, " - " and the kind's title.
// - Installed by `InitialiserVclDialogue` as the process's afficheur (platform/AffichageMessage.h),
//   so the engine's messages come here; before it and after `FinaliserVclDialogue` the system
//   message box (`Application().MessageBox`) shows them.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/AffichageMessage.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/LumSpeedButton.h"

namespace korvale {

// Button flags (bits) and their six combinations.
enum : uint8_t {
  mdbYes = 1, mdbNo = 2, mdbCancel = 4, mdbOk = 8, mdbYesToAll = 0x40, mdbNoToAll = 0x80,
  mdbOuiNon = 3, mdbOuiAnnuler = 5, mdbOuiNonAnnuler = 7, mdbFermer = 8, mdbValiderAnnuler = 12,
  mdbOuiNonTous = 195,
};

using TRoutineAfficherMessage = int32_t (*)(bool afficher, const std::string& texte, const std::string& titre,
                                            uint8_t genre, uint8_t drapeaux, TControl* controle, int32_t, int32_t,
                                            int32_t, bool afficherMaintenant);
using TRoutineAfficherMessageTemporise = int32_t (*)(const std::string& texte, const std::string& titre,
                                                     int32_t delai, uint8_t genre, uint8_t drapeaux, int32_t,
                                                     bool afficherMaintenant);
// Replaceable routines; the default ones are installed on first use.
extern TRoutineAfficherMessage CrochetAfficherMessage;
extern TRoutineAfficherMessageTemporise CrochetAfficherMessageTemporise;

// The entry point with an embedded control (none: title and text). Answers the modal result.
int32_t AfficherMessage(bool afficher, const std::string& texte, const std::string& titre, uint8_t genre,
                        uint8_t drapeaux, TControl* controle, int32_t, int32_t, int32_t, bool afficherMaintenant);
// A message that closes itself after `delai` ms (answering 1).
int32_t AfficherMessageTemporise(const std::string& texte, const std::string& titre, int32_t delai, uint8_t genre,
                                 uint8_t drapeaux, int32_t, bool afficherMaintenant);

// The queue. Adding answers the message's sequence number.
uint32_t AjouterMessageEnAttente(const std::string& texte, const std::string& titre, uint8_t genre, uint8_t drapeaux,
                                 TControl* controle, int32_t delai);
// Shows the queue in order; answers the result of message `sequence` (0: of the last one
// shown), 2 when the queue was already being shown or nothing was shown.
int32_t AfficherMessagesEnAttente(uint32_t sequence = 0);
uint32_t NombreMessagesEnAttente();
bool AffichageMessagesEnCours();

// The library's timer.
class TLumTimer : public TTimer {
 public:
  explicit TLumTimer(TComponent* AOwner) : TTimer(AOwner) {}
};

// The hidden template whose panels each message form borrows.
class TLumMessageJPEG : public TForm {
 public:
  explicit TLumMessageJPEG(TComponent* AOwner);
  TLumPanel* PanelPourLesImages;
  TImage *ImageInformationND, *ImageConfirmationND, *ImageAideND;
  TLumPanel* PanelTitreTexteScrollbar;
  TPanel* PanelTitreEtTexte;
  TLabel *LabelTitre, *LabelTexte;
  TScrollBar* ScrollBarTitreEtTexte;
  TLumPanel* PanelPourLesBoutons;
  TLumSpeedButton *BoutonMDBYes, *BoutonMDBNo, *BoutonMDBCancel, *BoutonMDBOk, *BoutonMDBYesToAll,
      *BoutonMDBNoToAll;
  int32_t LargeurBoutonsPlaces = 0;
  // Shows the button left of those already placed (the first one 4 pixels from the right edge).
  void PlacerBouton(TLumSpeedButton* bouton);
  void ScrollBarTitreEtTexteChange(TComponent* Sender);
};

class TLumMessageForm : public TForm {
 public:
  explicit TLumMessageForm(TComponent* AOwner);
  void FermerSurDelai(TComponent* Sender);
};

// The template form (made on first need, owned by the application).
TLumMessageJPEG* FicheModeleMessage();
// Registers the template form's description with the form builder's list (the library's start-up).
void EnregistrerFicheModeleMessage();
TLumMessageForm* CreerFicheMessage(const std::string& texte, const std::string& titre, uint8_t genre,
                                   uint8_t drapeaux, TControl* controle, int32_t delai);
// The same from the parts of a given template (the caller gives them back after the display).
TLumMessageForm* CreerFicheMessage(const std::string& texte, const std::string& titre, uint8_t genre,
                                   uint8_t drapeaux, TControl* controle, int32_t delai, TLumMessageJPEG* modele);
// The window title of a kind ("Confirmation" ...) for the flags.
std::string TitreGenreMessage(uint8_t genre, uint8_t drapeaux);
TColor CouleurGenreMessage(uint8_t genre);

// Start-up and end of the unit: the queue, the program's name, the process's afficheur.
void InitialiserVclDialogue();
void FinaliserVclDialogue();
const std::string& NomProgramme();

}  // namespace korvale
