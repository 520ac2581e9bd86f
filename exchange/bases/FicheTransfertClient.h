#pragma once
// The teachers' copies window (TFicheTransfertClient) and the folder choice that opens a run of
// copies. The window's controls are one form description (panels "PanelInfos",
// "PanelGeneration", "PanelRepertoire", "PanelBoutons"; buttons "BtnOui" and "BtnAnnuler"); the
// folder choice fills the copies folder dialog (TChoixRepTavisendDialog): its title line, the
// numbering and the next copy number, the e-mail box and the message, then takes the options
// (OptionsCopiesProfesseurs) on confirmation. The folder chosen is the user's: the copies written
// into it stay inside it (GenererFichierProfesseur checks every path).
// - During a run the window shows the generation panel alone: the teacher being written and a
//   progress bar over the listed teachers; the application's other windows are disabled while it
//   shows. Cancelling makes the run a failure (it stops after the current teacher).
// - The folder panel (a decompression folder) lists the drives (the machine's mounted file
//   systems) and the current folder's sub-folders; a drive that cannot be read is refused and the
//   list goes back to its own drive; a new folder is made inside the current one under a name that
//   holds none of \ / : * ? " < > | (nor is "." or ".."), so it never lands elsewhere.
// Texts are UTF-8. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/ui/Forms.h"
#include "ui/wait/Patience.h"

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

// A new folder's name: not empty, not "." nor "..", none of \ / : * ? " < > |.
bool EstNomDossierPermis(const std::string& nom);
// The names of the sub-folders of `dossier`, sorted (none when unreadable).
std::vector<std::string> SousDossiers(const std::string& dossier);
// The machine's drives: the mount points of its device-backed file systems, "/" first.
std::vector<std::string> DonnerLecteurs();

class TFicheTransfertClient : public TForm {
 public:
  explicit TFicheTransfertClient(TComponent* owner);
  void FormShow(TComponent*);
  void FormHide(TComponent*);
  // The generation panel alone, its progress bar from 0 to `nombre` teachers.
  void PreparerGeneration(int32_t nombre);
  // The teacher whose copy is written; the bar moves on by one.
  void AfficherProfesseurEnCours(const std::string& nom);
  // The folder panel of a decompression folder, opened on `dossier`.
  void PreparerRepertoireDecompression(const std::string& dossier);
  const std::string& DossierCourant() const { return dossierCourant_; }
  void OuvrirDossier(const std::string& dossier);
  void DriveComboBoxLecteursChange(TComponent*);
  void ButtonCreerRepertoireClick(TComponent*);
  void ListeRepertoiresDblClick(TComponent*);
  // The name asked for a new folder, proposed in `nom` (tests replace it): false when cancelled.
  std::function<bool(std::string& nom)> DemanderNomDossier;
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
  std::string dossierCourant_;
  TDesactivationFenetres desactivation_;
};

// The window of the current run: made anew by each folder choice (the earlier one freed).
std::unique_ptr<TFicheTransfertClient>& FicheTransfertClient();

// The folder choice for the copies of teacher records `professeurs` (the current base's
// teachers: addresses, copy numbers, the connected teacher).
void ChoisirRepertoireCopies(std::string& dossier, const std::vector<uint32_t>& professeurs, bool boiteProfesseur);
// A run of copies for teacher records `professeurs`, from the folder choice to the last message:
// the teachers whose profile grants no copy are taken off first; the folder is asked, starting
// from the one used last (the session value "Base génération professeur") when it still exists,
// else the base's own; a removable drive is probed unless Shift is held (a write-protected one
// ends the run with "KorFichierDisquetteProtegee"); the automatic save is suspended for the run
// and the folder kept for the next one; the window shows the progress and is released after.
// Answers the copies written.
std::vector<std::string> GenererCopiesProfesseurs(std::vector<uint32_t> professeurs, bool boiteProfesseur);
// The same run for the teachers of a sub-family (the teacher sub-families' menu).
std::vector<std::string> GenererCopiesProfesseursSousFamille(uint32_t sousFamille, bool depuisListeProfesseurs);

// The decompression folder chosen from `dossier` in a new window: empty when cancelled.
std::string ChoisirRepertoireDecompression(const std::string& dossier);

}  // namespace korvale
