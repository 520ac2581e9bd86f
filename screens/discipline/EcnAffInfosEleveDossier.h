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

// ---------------------------------------------------------------- the page

class TFicheAffichageInfosEleveDossier : public TForm {
 public:
  explicit TFicheAffichageInfosEleveDossier(TComponent* AOwner);
  ~TFicheAffichageInfosEleveDossier() override;

  void PanelInfosEleveDossierResize();
  void ListeDossierEleveDblClick();
  void ListeDossierEleveSurSelection(TLumCustomAbstractList* Sender);
  bool ListeDossierEleveSurRequeteCreation(TLumCustomAbstractList* Sender, TListCoord Cellule);

  // Refreshes the title, the list or the class recap, and the recap panels from the selection.
  void AfficherDossiers();
  // Rebuilds the rows of the selected students and the recap counts.
  void ActualiserListe();
  void Retailler();

  TLumPanel *PanelInfosEleveDossier, *PanelTitreEleveDossier;
  TPanel *GBRecap, *PanelRecapitulatif, *GBListe, *PanelRecapitulatifClasse;
  TBCPuceTitre *TitreRecap, *TitreListe;
  TLumPanel* PanelsRecap[6];   // by element kind 0 to 5
  TLumStringList* ListeDossierEleve;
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
