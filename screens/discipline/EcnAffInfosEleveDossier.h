#pragma once
// EcnAffInfosEleveDossier: the school-life dossier page of the student file. For the students
// selected in the side list it lists their dossiers (one coloured band per dossier, then the rows
// of its elements when it is expanded) and, above the list, six recap panels counting the
// students' absences, lateness, exemptions, punishments, sanctions and communications of the
// school year. When the side list is the classes list and no student is selected, the class recap
// panel of the selected classes' dossiers replaces the list.
// - The title says what the selection allows: red when nothing is selected, blue for a student
//   without information (the recap panels hidden), black otherwise (`DeciderTitreDossierEleve`).
// - The rows come from the dossier row table (KorLignesDossierEleve), rebuilt at each refresh
//   for the selected students and the displayed window: the period chosen in the period panel on
//   the class and group lists, the school year otherwise.
// - With the right to change dossiers and a student selected, a creation row stands under the
//   title row and each dossier band shows the add-element mark. A dossier with elements shows its
//   category's picture (closed when collapsed, open when expanded); its element rows are framed
//   in the category's colour (the highlight colour for the selected dossier).
// - Activation creates the form through the memorised-forms register, docks its main panel in the
//   host and fills it; deactivation frees the row table and the class recap, and queues the form.
// Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "screens/discipline/KorLignesDossierEleve.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/Images.h"
#include "ui/lists/VclListe.h"

namespace korvale {

class TLumPanel;
class TPanel;
class TBCPuceTitre;
class TLumStringList;
class TPopupMenu;
class TLumSpeedButton;
class TLumCustomAbstractList;
class TImageList;
class TPanelRecapitulatifElevesClasse;
class TGestionLignesDossierEleve;

// ---------------------------------------------------------------- rules without a window

struct TFaitsDossierEleve {
  bool ListeClasses = false;       // the side list is the classes list
  int32_t Classes = 0, Eleves = 0;
  std::string NomClasse, NomEleve;  // the one class / student (Windows-1252)
  bool EleveSansInformation = false;
};
enum class TCouleurTitreDossier : uint8_t { Noir, Rouge, Bleu };
struct TTitreDossierEleve {
  std::string Texte;               // Windows-1252, three spaces first
  TCouleurTitreDossier Couleur = TCouleurTitreDossier::Noir;
  bool ModeClasse = false;         // the class recap replaces the list
  bool RecapitulatifsVisibles = true;
};
TTitreDossierEleve DeciderTitreDossierEleve(const TFaitsDossierEleve& f);

// The list's column widths (element, date, staff, guardian, comment, web) for a size class (1 to
// 10) and the list's client width: the comment takes what the others leave, never less than 0.
std::vector<int32_t> DonnerLargeursColonnesDossier(int32_t classeTaille, int32_t largeur, int32_t largeurLigne,
                                                   bool debordement, int32_t largeurBarre);

// The category picture of a dossier row: -1 none (a dossier without elements), 0 collapsed, 1
// expanded.
int32_t DonnerImageCategorieDossier(const TLigneDossierEleve& ligne);
// A strip of the two category pictures (16 x 16 each, image 0 a closed folder, image 1 an open
// one) of category 0 to 3, transparent around them.
TBitmap DessinerImagesCategorieDossier(uint8_t categorie);

// The frame of a dossier group that a cell draws: a line on the left of the first column, on the
// right of the last one, under the last element row of its dossier; in the category's colour, the
// highlight colour for the selected dossier (`dossierSurligne`, 0 none). Every cell of an element
// row and the web cell of every row draw it; the other cells of a dossier row draw none.
inline constexpr int32_t EpaisseurCadreDossier = 4;
struct TCadreCelluleDossier {
  bool Gauche = false, Droite = false, Bas = false;
  TColor Couleur = clNone;
  bool operator==(const TCadreCelluleDossier&) const = default;
};
TCadreCelluleDossier DonnerCadreCelluleDossier(const TLigneDossierEleve& ligne, int32_t colonne, uint32_t dossierSurligne);

// The list's title (UTF-8): on the class and group lists (kinds 3 and 4) it names the period
// chosen (kind 1 the year, 2 a notation period, 3 the dates chosen freely; `LibellePeriode` the
// selector's text of it, UTF-8); "selon critères" when extraction criteria apply.
struct TFaitsTitreListeDossier {
  uint8_t GenreListe = 0, GenrePeriode = 0;
  std::string LibellePeriode;
  bool SelonCriteres = false;
};
std::string DonnerTitreListeDossier(const TFaitsTitreListeDossier& f);

// The list's font size and default row height for a width size class.
struct TPoliceListeDossier {
  int32_t Taille = 8, HauteurLigne = 19;
  bool operator==(const TPoliceListeDossier&) const = default;
};
TPoliceListeDossier DonnerPoliceListeDossier(int32_t classeTaille, bool grandePolice);

// The right to create, change and delete dossiers from the page: on the class-council display
// (tab 13) the council's right, elsewhere the follow-up right.
bool DonnerDroitModificationDossiers(uint8_t onglet);

// The recap panels' order on screen (their tags, the element kinds, in that order).
inline constexpr uint8_t OrdreRecapitulatifsDossier[6] = {0, 1, 5, 2, 3, 4};

// ---------------------------------------------------------------- the user's actions

// The zone of a dossier row under the cursor, which decides both the click and the hint: the
// add-element mark (x 1 to 18, with the right), the category picture that expands or collapses
// the dossier (x 20 to 39, when it has elements), the detail mark on the right (between 70 and 30
// pixels from the list's right edge, with the right; without it, over the comment cell's detail
// mark).
enum class TZoneLigneDossier : uint8_t { Aucune, AjoutElement, Deploiement, Modification, Detail };
struct TFaitsZoneLigneDossier {
  int32_t X = 0, LargeurListe = 0;
  bool Droit = false, AvecElements = false;
  bool SurMarqueDetail = false;   // over the comment cell's detail mark
};
TZoneLigneDossier DonnerZoneLigneDossier(const TFaitsZoneLigneDossier& f);
// The zone's hint (UTF-8), empty for none.
std::string DonnerBulleZoneLigneDossier(TZoneLigneDossier zone);

// What removing the current row asks and does.
enum class TActionSuppressionDossier : uint8_t {
  SupprimerDossier,
  EnleverElement,         // the element goes, the absence, lateness, exemption or punishment stays
  SupprimerPunition,      // the punishment itself (its reason requires a dossier)
  SupprimerSanction,
  SupprimerCommunication,
};
struct TFaitsSuppressionLigneDossier {
  bool EstLigneDossier = false;
  std::string Titre, NomElement;      // UTF-8
  uint8_t GenreElement = 0;           // TGenreElementDossier
  bool DossierAvecSanction = false;   // a dossier row holding a sanction
  uint32_t PunitionsNecessitantDossier = 0;   // a dossier row's punishments whose reason requires one
  uint8_t GenrePunition = 4;          // 0 exclusion, 1 detention, 2 community work, 3 homework, 4 other
  bool PunitionNecessitantDossier = false;   // a punishment row whose reason requires a dossier
};
struct TSuppressionLigneDossier {
  std::string Question;   // UTF-8
  TActionSuppressionDossier Action = TActionSuppressionDossier::EnleverElement;
};
TSuppressionLigneDossier DonnerSuppressionLigneDossier(const TFaitsSuppressionLigneDossier& f);
// The punishments of dossier `dossier` whose reason requires a dossier.
uint32_t CompterPunitionsNecessitantDossier(uint32_t dossier);
// Runs the removal of `ligne` (no question); an empty answer when done, else what failed (UTF-8).
std::string ExecuterSuppressionLigneDossier(const TLigneDossierEleve& ligne, TActionSuppressionDossier action);
// Publishes or withdraws a row: a dossier with its elements, an element alone. Empty when done.
std::string InverserPublicationLigneDossier(const TLigneDossierEleve& ligne);

// The kinds the creation menu offers (pop-up order: punishment, absence, lateness when the
// selected students have some, communication always, exemption when they have some).
std::vector<uint8_t> DonnerGenresMenuCreationElement(const std::array<int32_t, NOMBRE_GENRES_ELEMENT>& nombres);
// A kind's menu item (the communication's after eleven spaces) and its dialog's title, UTF-8.
std::string TexteMenuCreationElement(uint8_t genre);
std::string TitreCreationElement(uint8_t genre);
std::string TitreRecapitulatifElement(uint8_t genre);   // a recap panel's consultation

// ---------------------------------------------------------------- the page

class TFicheAffichageInfosEleveDossier : public TForm {
 public:
  explicit TFicheAffichageInfosEleveDossier(TComponent* AOwner);
  ~TFicheAffichageInfosEleveDossier() override;

  void PanelInfosEleveDossierResize();
  void ListeDossierEleveDblClick();
  void ListeDossierEleveSurSelection(TLumCustomAbstractList* Sender);
  bool ListeDossierEleveSurRequeteCreation(TLumCustomAbstractList* Sender, TListCoord Cellule);
  bool ListeDossierEleveSurRequeteSuppression(TLumCustomAbstractList* Sender, TListCoord Cellule);
  void ListeDossierEleveSurSuppression(TLumCustomAbstractList* Sender);
  void ListeDossierEleveMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void ListeDossierEleveMouseMove(TComponent* Sender, TShiftState Shift, int32_t X, int32_t Y);
  std::string ListeDossierEleveSurAccederInfoFantome(TLumCustomAbstractList* Sender, int32_t ACol, int32_t ARow);
  // The in-place edit of a cell: on a communication's row its date, staff member, guardian text or
  // comment, saved at once; every other row and column ignores it.
  void ListeDossierEleveEditerCellule(TLumStringList* Liste, int32_t Col, int32_t Row, TypeToucheDeValidation& Touche,
                                      bool& Continuer);

  // Refreshes the title, the list or the class recap, and the recap panels from the selection.
  void AfficherDossiers();
  // Rebuilds the rows of the selected students and the recap counts.
  void ActualiserListe();
  void Retailler();
  // The zone of the list's point (`x`, `y`) and the row under it (from 1, 0 when none).
  TZoneLigneDossier DonnerZone(int32_t x, int32_t y, uint32_t& position) const;
  // Opens the dossier form on row `position`'s dossier; the list is refilled afterwards.
  void OuvrirDossierLigne(uint32_t position);
  void InverserDeploiement(uint32_t dossier);
  // The creation menu of row `position`'s dossier at screen point (`X`, `Y`).
  void AfficherPopUp(uint32_t position, int32_t X, int32_t Y);
  void ClickerPopUpCreationElement(TComponent* Sender);
  void BtnOutilsClick(TComponent* Sender);
  // Opens the extraction window; the list is rebuilt when an action was applied.
  void BtnExtractionClick(TComponent* Sender);
  // Opens the per-subject recap window on the page's one selected student (none otherwise).
  void BtnDetailMatieresClick(TComponent* Sender);
  void PanelsRecapitulatifsClick(TComponent* Sender);
  // The element dialog for kind `Genre` on `Dossier`; the list is refilled when it added something.
  void OuvrirAjoutElementsDossier(uint8_t Genre, uint32_t Dossier, const std::string& Titre, uint8_t Mode);

  TLumPanel *PanelInfosEleveDossier, *PanelTitreEleveDossier;
  TPanel *GBRecap, *PanelRecapitulatif, *GBListe, *PanelRecapitulatifClasse;
  TBCPuceTitre *TitreRecap, *TitreListe;
  TLumPanel* PanelsRecap[6];   // by element kind 0 to 5
  TLumStringList* ListeDossierEleve;
  TPopupMenu* PopUpCreationElement;
  TLumSpeedButton* BtnOutils;
  TLumSpeedButton* BtnExtraction;
  TLumSpeedButton* BtnDetailMatieres;
  uint32_t DossierPopUp = 0;   // the dossier the creation menu was opened on
  TPanelRecapitulatifElevesClasse* RecapitulatifClasse = nullptr;

  bool ModeClasse = false;
  bool DroitModification = false;
  double DebutPeriodeAffichee = 0, FinPeriodeAffichee = 0;
  int32_t AbscisseTitreDossier = 0;   // x of the last drawn dossier title
  TImageList* ImagesCategorie[4];      // by dossier category
  TTitreDossierEleve Titre;
  std::vector<uint32_t> Eleves;             // the selected students, in the side list's order
  std::vector<TLigneDossierEleve> Lignes;   // the rows shown, in the row table's order

 private:
  void DeclarerColonnes();
  void AfficherRecapitulatifs();
  void DefinirPeriodeAffichee();
  void AppliquerHauteursLignes();
  void CalculerRecapitulatifClasse(const std::vector<uint32_t>& classes);
  std::string DonnerTitreListe() const;
  void PeindreCadre(TCanvas& c, const TLigneDossierEleve& l, int32_t colonne, const TRect& r) const;
  void PeindreLigneDossier(TCanvas& c, const std::string& colonne, uint32_t position, const TRect& r);
  std::unique_ptr<TGestionLignesDossierEleve> gestion_;
};

extern TFicheAffichageInfosEleveDossier* FicheAffichageInfosEleveDossier;
extern bool FicheDossierEleveAffichee;
// The dossier of the selected dossier row; 0 when none or when an element row is selected.
extern uint32_t DossierSurligne;

void AfficherFicheDossierEleve(TWinControl* Panneau);
void AfficherDossiersEleve();
void MasquerFicheDossierEleve();

// Registers the description and installs the page's hooks (the student file's page, the
// selection's refreshes).
void InitialiserAffichageInfosEleveDossier();

}  // namespace korvale
