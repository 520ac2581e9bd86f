// EcnDevoir: the assignment form's rules, free of controls: the rows (one per class service the
// assignment counts for, with its one or two periods), the default period of a new assignment,
// the frozen assignment, which controls are enabled, the comment's length and the question asked
// before a scale is lowered.
//
// - Periods and services are record numbers; standard periods are 1 to 3 (trimesters), 4 and 5
//   (semesters) and 6 (the year).
// - The comment is limited to 20 characters of the stored Windows-1252 text (not UTF-8 bytes).
// - Validation reports a refused write with its message and keeps the values, so a refusal never
//   looks done.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "domain/grades/KorNote.h"
#include "toolkit/ui/Calendriers.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/LumPanel.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

// One row of the form: a class service and the periods the assignment counts in for it.
struct TLigneDevoir {
  uint32_t Service = 0;
  uint32_t Periode1 = 0;
  uint32_t Periode2 = 0;  // 0: none
};

// The values the form edits; nothing is written before validation.
struct TValeursDevoir {
  bool Creation = false;
  bool PeriodesSeules = false;
  bool Modifiable = false;
  uint32_t Devoir = 0;   // the assignment shown (modification, viewing)
  uint32_t Service = 0;  // the service of a new assignment (a group's service, not a class part)
  double Date = 0;
  double DatePublication = 0;
  TNote Coefficient = NOTE_UN;
  TNote Bareme = NOTE_VINGT;
  bool RamenerSur20 = false;
  bool Verrouille = false;
  bool BonusFacultatif = false;  // optional, counts as a bonus
  bool NoteFacultatif = false;   // optional, counts as a grade
  std::string Commentaire;       // UTF-8
  std::vector<TLigneDevoir> Lignes;
};

// The periods of a division (1 trimesters, 2 semesters, 3 the year) in their cycle.
std::vector<uint32_t> PeriodesDuDecoupageDevoir(uint8_t notation);
// The default period of a new assignment: `courante` when it is open and graded, else the first
// open and graded period after it in the cycle of its division; `courante` when none is.
uint32_t PeriodeParDefautDevoir(uint8_t notation, uint32_t courante, const std::function<bool(uint32_t)>& ouverteEtNotee);
// The rows of a form: a group service's class parts (each with the default period of its class
// when creating), else the service itself; for an existing assignment, its periods per service.
std::vector<TLigneDevoir> LignesDevoir(uint32_t service, uint32_t devoir, bool creation);

// `periode` is closed to grade entry for `service` and the assignment already has a grade of a
// student who was in the service's class at its date.
bool EstPeriodeClotureeEtDevoirNote(uint32_t periode, uint32_t service, uint32_t devoir);
// Some row's first or second period is closed with grades; never when creating.
bool EstDevoirFige(const TValeursDevoir& v);

// Which controls are enabled.
struct TActivationDevoir {
  bool InfosDevoir = false;     // details, comment, optional boxes, deletion
  bool InfosServices = false;   // the rows and the optional label
  bool Verrou = false;          // the lock box
  bool CreerValider = false;
};
TActivationDevoir CalculerActivationDevoir(bool modifiable, bool verrouille, bool fige);

// The comment cut to 20 characters of Windows-1252 text: the last character typed goes (the
// caret keeps its place); false when it was not too long.
bool LimiterCommentaireDevoir(std::string& texteUtf8);
inline constexpr std::size_t LONGUEUR_COMMENTAIRE_DEVOIR = 20;

// The question before a scale is lowered on a graded assignment (Windows-1252).
std::string TexteConfirmationBaremeDevoir(TNote nouveau);
// Whether changing the scale of the form's assignment to `nouveau` needs the question.
bool BaremeDemandeConfirmation(const TValeursDevoir& v, TNote nouveau);

// A first (`seconde` false) or second period chosen for row `ligne`: the refusal key (empty
// when accepted, the row then changed). A second period of 0 clears it.
std::string ChangerPeriodeLigneDevoir(TValeursDevoir& v, std::size_t ligne, bool seconde, uint32_t periode);
// The refusal key of a period edit before its chooser opens (the current period closed with
// grades); empty when the edit may go on.
std::string RefusEditionPeriodeDevoir(const TValeursDevoir& v, std::size_t ligne, bool seconde);

// Creates or modifies the assignment from the values (the date's time cleared); false when the
// base refused it.
bool EnregistrerDevoir(TValeursDevoir& v);

// ---- The form ----
// One assignment created, shown, modified or deleted; the reduced variant shows its periods only.
class TFicheDevoir : public TForm {
 public:
  explicit TFicheDevoir(TComponent* AOwner);

  TValeursDevoir Valeurs;
  bool Fige = false;
  // What validation or deletion answered (true when nothing was refused).
  bool Enregistre = false;

  TLumPanel *PanelMatiereService, *PanelCouleurMatiereService, *PanelNomRessource, *PanelNomProfesseur;
  TLumPanel *PanelMatiereDevoir, *PanelCouleurMatiereDevoir, *PanelCoeffDevoir, *PanelBaremeDevoir;
  TLumPanel *PanelBonusFacultatif, *PanelNoteFacultatif, *PanelDevoirVerrouille;
  TLabel *LabelProfesseur, *LabelMatiereDevoir, *LabelRessource, *LabelRamenerSur20, *LabelFacultatif;
  TCheckBox *CBRamenerSur20, *CheckBoxBonusFacultatif, *CheckBoxNoteFacultatif, *CBDevoirVerrouille;
  TDateTimePicker *SaisieDateDevoir, *SaisieDatePublication;
  TEdit* CommentaireDevoir;
  TPanel *PanelDevoir, *PanelInfosDevoir, *PanelOptions, *PanelCommentaire, *PanelPublicationInternet,
      *PanelInfosServices, *PanelBoutons;
  TLumStringList* ListeDetailDevoir;
  TButton *BtnCreerValider, *BtnAnnulerFermer, *BtnSupprimer, *ButtonInfos, *ButtonInfosMoyennes;

  void FormShow();
  void PanelCoeffDevoirClick(TComponent* Sender);
  void PanelBaremeDevoirClick(TComponent* Sender);
  void SaisieDateDevoirChange(TComponent* Sender);
  void CheckBoxBonusFacultatifClick(TComponent* Sender);
  void CheckBoxNoteFacultatifClick(TComponent* Sender);
  void CBDevoirVerrouilleClick(TComponent* Sender);
  void CommentaireDevoirChange(TComponent* Sender);
  void BtnCreerValiderClick(TComponent* Sender);
  void BtnSupprimerClick(TComponent* Sender);
  void ButtonInfosClick(TComponent* Sender);
  void ButtonInfosMoyennesClick(TComponent* Sender);

  // The enabling rules applied to the controls.
  void AppliquerActivation();
  // The period of row `ligne` (0-based) edited as through its cell: `seconde` for column "3".
  void EditerPeriode(std::size_t ligne, bool seconde);

 private:
  bool miseAJour_ = false;
  void AfficherValeurs();
};

extern TFicheDevoir* FicheDevoir;
// The refresh of the grade-entry screen when the form closes (unset: nothing).
extern std::function<void()> CrochetActualiserAffichageNotes;

// The user may enter grades for `service`: the grade-entry right, and administration or a teacher
// of the service.
bool DevoirModifiablePour(uint32_t service);

// The assignment on which the assignment table stands, shown (modifiable when the user may enter
// grades for its service); the reduced variant with `periodesSeules`. The modal result.
int32_t OuvrirFicheDevoir(bool periodesSeules);
// A new assignment of `service` (a class part stands for its group's service).
int32_t OuvrirFicheCreationDevoir(uint32_t service);

void EnregistrerFicheDevoir();

}  // namespace korvale
