#pragma once
// EcnAffGrilleAbsRetEleve: the student attendance page `TFicheGrilleAbsRetEleve`: for the selected
// students (usually one) and the displayed weeks, the week grid of their school-life events
// above the list of those events, in one of four modes (0 absences, 1 lateness, 2 exclusions,
// 3 infirmary visits), with the default reason of new entries and the close-absence button.
// - The grid is the absence entry grid (KorGrilleAbsence): a drag in mode 0 enters or removes
//   absences of the default reason over the dragged places of every displayed week, for every
//   selected student (`SaisirAbsencesGrille`); the grid reads the students' absences through the
//   presence source this page installs while it shows and takes out on every way out.
// - The list's rows are the attendance row table (`LignesAbsRet`), rebuilt at every refresh; in
//   mode 0 it shows the absence columns (period, reason, lesson time, open mark, half-days,
//   statuses, settled mark).
// - Entry needs, for the administration user, the attendance management right, for a connected
//   teacher the attendance entry of his profile and then his date window (checked on the first
//   displayed week, the only week his gesture writes); without it the grid and the list only show
//   (the list keeps its edits for the holder of the letter or SMS right).
// - Modes 1 to 3: a click on a worked place toggles the selected students' lateness of the
//   default reason, exclusion or infirmary visit there. With several students every gesture is
//   asked first. A right click with one student takes the place's reason as the default one.
// - Above the grid, one button per school day puts or takes away a whole day of absence; beside
//   the title, the photo button and the summary toggle; the week buttons move the displayed weeks
//   within the year. Two layouts: the list under the grid (up to 30 rows of the day shown), or the
//   list in a panel of its own (48 rows, with the students combo and the mode label).
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/grids/Grille.h"
#include "ui/lists/LumSortedStringList.h"

namespace korvale {

class TComboBox;
class TGrilleZoom;

class TFicheGrilleAbsRetEleve : public TForm {
 public:
  explicit TFicheGrilleAbsRetEleve(TComponent* AOwner);
  ~TFicheGrilleAbsRetEleve() override;

  // The whole page again for the students and the displayed weeks; `recharger` also rebuilds the
  // grid's titles and columns.
  void Actualiser(bool recharger);
  void DefinirEleves(const std::vector<uint32_t>& eleves);
  void ChoisirMode(uint8_t mode);

  void RBModeClick(TComponent* Sender);
  void BtnJourClick(TComponent* Sender);
  void BtnPhotoClick(TComponent* Sender);
  void BtnResumeClick(TComponent* Sender);
  void BtnDispositionClick(TComponent* Sender);
  void BtnSemaineClick(TComponent* Sender);
  void ComboElevesChange(TComponent* Sender);
  void ComboMotifsChange(TComponent* Sender);
  // A reason of the combo: a swatch of its colour over the left tenth, its code and label.
  void ComboMotifsDrawItem(TComponent* Sender, int Index, TRect Rect, TOwnerDrawState State);
  void BtnFermerAbsenceClick(TComponent* Sender);
  // A meal button: the student's absence from that meal of that day, put or taken away.
  void BtnRepasClick(TComponent* Sender);
  bool ListeAbsRetSurAccederAuPremier(TComponent* Sender, TListCoord Cellule);
  bool ListeAbsRetSurAvancer(TComponent* Sender, TListCoord Cellule);
  void ListeAbsRetSurSauverPointeurs(TComponent* Sender);
  void ListeAbsRetSurRestaurerPointeurs(TComponent* Sender);
  void GrilleMouseDown(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y,
                       TCoordonneeGrille Cellule);
  void GrilleMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y,
                     TCoordonneeGrille Cellule);
  // A move while the press lasts: in the absence mode the range from the press to the place
  // shows what the release will write.
  void GrilleMouseMove(TCoordonneeGrille Cellule);
  // The colour a cell of the grid is painted with.
  TColor CouleurCellule(int32_t col, int32_t row) const;
  // Over a cell's colour, the marks of its lateness, exclusion and infirmary visit.
  void DessinerMarquesCellule(TCanvas& c, int32_t col, int32_t row, const TRect& r) const;
  // A right click: with one student, the place's reason becomes the default one (not on a place
  // without event or whose students or weeks differ).
  void PrendreMotifCellule(TCoordonneeGrille Cellule);
  // The list's in-place edits on the row at `row`.
  void BasculerLigneReglee(int32_t row);
  void BasculerLigneRegleeColonne(int32_t, int32_t row) { BasculerLigneReglee(row); }
  void BasculerStatutLigne(int32_t row, int32_t colonne);  // 10 admissible, 11 off-site, 12 health
  // An absence's or boarding absence's reason chosen in the reasons' window.
  void ChoisirMotifLigne(int32_t col, int32_t row);
  // The student's latest absence closed (asked first) or opened again, in administration only,
  // when the base allows open absences.
  void BasculerAbsenceOuverteLigne(int32_t col, int32_t row);
  void ModifierDemiJourneesBulletinLigne(int32_t col, int32_t row);
  // Lateness: the duration typed in place, the settled mark; both need the management right and
  // the lateness window of a teacher.
  void ModifierDureeRetardLigne(int32_t col, int32_t row);
  void BasculerRetardRegle(int32_t col, int32_t row);
  // A lateness's reason chosen in the lateness reasons' window.
  void ChoisirMotifRetardLigne(int32_t col, int32_t row);
  // Infirmary: the visit's form, its times kept within the day's worked hours.
  void ModifierPassageLigne(int32_t col, int32_t row);
  // Letters and SMS of the absence and lateness lists: the letter type, its due date, the SMS
  // type chosen for the row's event, and the SMS sent at once to the student's guardians. The
  // letter edits need the letters right and an event without letter; the SMS edits the SMS
  // right, an event without SMS and a student with a guardian.
  void ChoisirLettreTypeLigne(int32_t col, int32_t row);
  void ChoisirEcheanceLigne(int32_t col, int32_t row);
  void ChoisirTypeSMSLigne(int32_t col, int32_t row);
  void EnvoyerSMSLigneClic(int32_t col, int32_t row);
  // The day buttons' glyphs and tags (1: the day is full of the default reason).
  void MettreAJourBoutonsJours();
  // Attendance entry allowed on this page: the administration user's management right, or the
  // connected teacher's profile.
  static bool EntreeAutorisee();
  // Placers bound by name in the description: a day button over its day's column of the grid;
  // the list as wide as its columns, centred in the separate layout.
  TRect PlacerBoutonJour(int32_t jour);
  // A meal button over its day's column: the midday one ending at the column's middle, the
  // evening one starting there.
  TRect PlacerBoutonRepas(int32_t jour, int32_t repas);
  // The meal absences of the one student in the one displayed week (bit 0 midday, bit 1 evening
  // by day column), then the meal buttons: shown in the absence mode for a student whose regime
  // takes meals, a button for each meal his week takes on a school day, down when he misses it.
  void CalculerRepasDeLaSemaine();
  void AfficherBoutonsRepas();
  TRect PlacerListeAbsRet();

  TPanel* PanelGrilleAbsRetEleve;
  TPanel* PanelGrilleSemaine;
  TLabel* LabelTitre;
  TComboBox* ComboMotifs;
  TButton* BtnFermerAbsence;
  TRadioButton* RBMode[4];
  TLumSortedStringList* ListeAbsRet;
  TGrilleZoom* Grille = nullptr;
  TPanel* PanelListeAbsRet;
  TPanel* PanelJours;
  TPanel* PanelResume;
  TLumStringList* ListeResume;
  TLumSpeedButton* BtnJour[7];
  TPanel* PanelRepas;
  TLabel* LabelRegime;  // the lodging students' marker beside the title
  TLumSpeedButton* BtnRepas[7][2];
  uint8_t RepasSemaine[7] = {};
  TLumSpeedButton* BtnPhoto;
  TLumSpeedButton* BtnResume;
  TLumSpeedButton* BtnDisposition;
  TButton* BtnSemainePrecedente;
  TButton* BtnSemaineSuivante;
  TLabel* LabelSemaines;
  TLabel* LabelSurLAnnee;
  TLabel* LabelTotal;
  TLabel* LabelMode;
  TComboBox* ComboEleves;

  uint8_t Mode = 0;
  std::vector<uint32_t> Eleves;
  bool ListeSeparee = false;  // the layout: the list in a panel of its own
  bool ResumeAffiche = false;

  // Lays the page out for the window's size classes (the list's height, the rows of controls on
  // more lines in a narrow page), then places its controls.
  void MettreEnPage();

 private:
  // The left and right edges of the grid's day column `jour` in `cible`'s coordinates; false
  // while the grid does not show that day.
  bool ColonneGrilleDans(const TControl& cible, int32_t jour, int32_t& gauche, int32_t& droite) const;
  void DeclarerColonnes();
  void DeclarerColonnesModes(const std::string& semaines);
  void DeclarerColonnesResume();
  void DeclarerColonnesCourriers();
  // The lists' fonts, row heights and column widths for the window's size classes.
  void AppliquerTaillesListes();
  void MettreAJourEnteteEleves();
  // Makes the row current; false when it is none, when entry is refused (`avecEntree`) or when
  // a connected teacher may not change it (`verifierProfesseur`).
  bool EditionLigne(int32_t row, bool verifierProfesseur, bool avecEntree = true);
  bool Confirmer(const char* cle, const char* defaut, const char* cle2, const char* defaut2) const;
  void ApresModification(bool grille);
  void RemplirComboMotifs();
  void AfficherTitre();
  void AfficherCompteurs();
  bool SaisieAutorisee(int32_t placeSemaine) const;
  int32_t rang_ = 0;
  std::vector<int32_t> rangs_;
  bool enfoncee_ = false;
  int32_t placeEnfoncee_ = 0;
  int32_t placeGlissee_ = -1;  // where a drag of the absence mode stands, -1 outside one
  bool creation_ = false;
  bool operation_ = false;
};

extern TFicheGrilleAbsRetEleve* FicheGrilleAbsRetEleve;
// Shows the page in `parent` (null: its own form) for the students `eleves`; the presence source
// of the week grids is this page's until it closes.
void OuvrirGrilleAbsRetEleve(TWinControl* parent, const std::vector<uint32_t>& eleves);
// Puts the panel back, takes the presence source out and queues the form for release.
void FermerGrilleAbsRetEleve();
// Registers the description and installs the screens' hooks the page answers.
void EnregistrerFicheGrilleAbsRetEleve();

}  // namespace korvale
