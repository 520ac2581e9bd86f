#pragma once
// The teachers' copies window (TFicheTransfertClient) and the folder choice that opens a run of
// copies. The window's controls are one form description (panels "PanelInfos",
// "PanelGeneration", "PanelRepertoire", "PanelBoutons"; buttons "BtnOui" and "BtnAnnuler"); the
// folder choice fills the copies folder dialog (TChoixRepTavisendDialog): its title line, the
// numbering and the next copy number, the e-mail box and the message, then takes the options
// (OptionsCopiesProfesseurs) on confirmation. The folder chosen is the user's: the copies written
// into it stay inside it (GenererFichierProfesseur checks every path). Texts are UTF-8. Main
// thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/ui/Forms.h"

namespace korvale {

class TChoixRepTavisendDialog;

// What the folder choice knows of the listed teachers.
struct TDemandeRepertoireCopies {
  int32_t NombreProfesseurs = 0;    // teachers listed
  int32_t NombreAvecEmail = 0;      // of which with an e-mail address
  bool BoiteProfesseur = false;     // a teacher generating its own copy, sent to its own mailbox
  std::string ProfesseurConnecte;   // civility and name of the connected teacher; empty: no teacher
  uint32_t NumeroCopieMaximum = 0;  // highest copy number among the listed teachers
};

// The e-mail box of the folder dialog: its caption and state.
struct TCaseEmailCopies {
  std::string Libelle;
  bool Cochee = false;
  bool Active = true;
};
// `envoyer` is the choice of the previous run (EnvoyerCopiesParEmail).
TCaseEmailCopies PreparerCaseEmail(const TDemandeRepertoireCopies& demande, bool envoyer);

class TFicheTransfertClient : public TForm {
 public:
  explicit TFicheTransfertClient(TComponent* owner);
  void BtnOuiClick(TComponent*);
  // Cancelling while the copies are generated makes the run a failure.
  void BtnAnnulerClick(TComponent*);
  // The folder dialog's e-mail box: clicked while nobody listed has an address, it unchecks;
  // pressed then, it says why.
  void OnClickCBEmail(TComponent*);
  void OnMouseDownCBEmail(TComponent*, TMouseButton, TShiftState, int32_t, int32_t);
  // Shows the copies folder dialog opened on `dossier`; confirmed, `dossier` is the folder
  // chosen and the options are taken; cancelled, `dossier` is emptied.
  void ChoisirRepertoireCopies(std::string& dossier, const TDemandeRepertoireCopies& demande);

 private:
  TDemandeRepertoireCopies demande_;
  TChoixRepTavisendDialog* dialogue_ = nullptr;
};

// The window of the current run: made anew by each folder choice (the earlier one freed).
std::unique_ptr<TFicheTransfertClient>& FicheTransfertClient();

// The folder choice for the copies of teacher records `professeurs` (the current base's
// teachers: addresses, copy numbers, the connected teacher).
void ChoisirRepertoireCopies(std::string& dossier, const std::vector<uint32_t>& professeurs, bool boiteProfesseur);

}  // namespace korvale
