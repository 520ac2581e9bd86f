#pragma once
// EcnAffBulletin: the report-card page. It shows the report card of one student of a class for
// the selected period, or the card of a class as a whole, docked into a host panel (the student
// file's page, the display tab's area) or full screen. It owns no data: the content is the
// `TContenuBulletin` of KorAffBulletin, built here into one static instance and read through
// `ContenuBulletinAffiche()` while the page is active; every cell text comes from KorAffBulletin.
// - The grid `BulletinEleve` has one row per line of the content; its columns are declared once
//   per activation, shown by the content's column mask and sized from the size class of the main
//   window (`LargeursBulletin`, tables of ten entries indexed by the class).
// - The title says what the selection shows: a red title asks for a class (or a student when a
//   teacher may not see the class card); several classes or several students give a count in
//   black (`DeciderTitreBulletin`). No selection ever raises.
// - Activation creates the form through the memorised-forms register (a form still queued from
//   the previous deactivation is freed then); deactivation frees the content and queues the form.
// - The page's panel is stacked into its host (`DockerEmpile`), its title bar, grid and bottom
//   lines stacked in it; the general averages stand in a row, each bound under its grid column.
// - Full screen: the page's panel moves into the form, which takes the whole monitor, with the
//   previous/next navigation panel in its title bar; Escape or the button docks it back.
// Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/ui/Forms.h"
#include "ui/forms/ConstructeurFiches.h"
#include "screens/grades/EcnAffBulletinPanneaux.h"
#include "screens/grades/EcnAffBulletinSaisie.h"

namespace korvale {

class TLumPanel;
class TPanel;
class TLumSpeedButton;
class TLumStringList;
class TLumCustomAbstractList;
class TPanelNavigationEleve;
class TMemo;
class TCheckBox;
class TLabel;
class TPageControl;
class TCorrecteurOrthographique;
class TMemoOrthographe;
class TTabSheet;
struct TContenuBulletin;
struct TFaitsSaisieAppreciation;
enum class TypeToucheDeValidation : uint8_t;
struct TOptionsPresentationBulletin;

// ---------------------------------------------------------------- rules without a window

// Widths of one size class (1 to 9; outside: the nearest).
struct TLargeursBulletin {
  int32_t Matiere, Numerique, Repartition, Rang, Appreciations;
};
TLargeursBulletin LargeursBulletin(int32_t classeTaille);

// The grid's columns, in declared order: name, default width, title key and French title, the
// content's column bit.
struct TColonneBulletin {
  const char* Nom;
  int32_t Largeur;
  const char* Cle;
  const char* Titre;
  uint32_t Masque;
};
const std::array<TColonneBulletin, 20>& ColonnesBulletin();

// The width of every column (declared order) for a column mask: hidden columns give their width
// to the appreciations, which share it; with no appreciation column shown their widths stay as
// `actuelles` has them. `pagePleinEcran` > 0: the full-screen page's width.
std::array<int32_t, 20> CalculerLargeursBulletin(int32_t classeTaille, uint32_t masque, bool derniereDuDecoupage,
                                                  int32_t pagePleinEcran, const std::array<int32_t, 20>& actuelles);
// The widths `l` kept within `place` pixels (the grid's room on its page) over the columns that
// `visibles` shows: the shown appreciation columns give back, equally, what the grid would take
// past the room, each keeping at least `kLargeurMinAppreciationBulletin`; nothing changes when
// the grid fits or shows no appreciation column.
inline constexpr int32_t kLargeurMinAppreciationBulletin = 60;
std::array<int32_t, 20> AjusterLargeursBulletinALaPage(const std::array<int32_t, 20>& l, const std::array<bool, 20>& visibles,
                                                        int32_t place);

// What the selection shows.
struct TFaitsTitreBulletin {
  int32_t Classes = 0;            // classes selected
  int32_t Eleves = 0;             // students selected in the docked list
  bool ClasseInterdite = false;   // a connected teacher may not see the class card
  bool TitreClient = false;       // a connected teacher who is no principal teacher of the class
  int32_t BulletinsAImprimer = 0;
  std::string NomClasse, NomEleve;
};
struct TTitreBulletin {
  std::string Texte;
  bool Rouge = false;
  int32_t Carte = 0;   // 0 nothing shown, 3 the class card, 5 the student card
};
TTitreBulletin DeciderTitreBulletin(const TFaitsTitreBulletin& f);

// The rows of the grid and of the lists under it (pixels).
inline constexpr int32_t kHauteurLigneBulletin = 16;
inline constexpr int32_t kHauteurLigneVieScolaire = 22;

// The content the page shows while it is active (`ContenuBulletinAffiche()` points to it then).
TContenuBulletin& ContenuPageBulletin();

// The picture of an evolution text ("+" 0, "=" 1, "-" 2; -1 for none).
int32_t IndiceImageEvolution(const std::string& evolution);

// For each student selected in the docked list, his class memberships that overlap the selected
// period.
int32_t DonnerNombreBulletinsAImprimer();

// ---------------------------------------------------------------- the page

// The spell-check command of a page (the report card, the transcript, the brevet sheet): its
// glyph, the button shown to a user allowed the checker; its click runs the page's pass over
// the appreciations it shows.
void PreparerBoutonOrthographe(TLumSpeedButton& bouton);

class TFicheAffichageBulletin : public TForm {
 public:
  explicit TFicheAffichageBulletin(TComponent* AOwner);
  ~TFicheAffichageBulletin() override;

  void FormKeyDown(TComponent* Sender, uint16_t& Key, TShiftState Shift);
  void BtnPhotoClick();
  void BtnPleinEcranClick();
  // The window's bounds: the whole monitor in full screen, else where it stands.
  TRect PlaceFenetre();
  void PanelBulletinResize();
  void BulletinEleveSurSelection(TLumCustomAbstractList* Sender);
  void CheckBoxInfosAssistantClick(TComponent* Sender);
  // The assistant box: shown on a student card to a user with the assistant's right.
  void ActualiserCheckBoxInfosAssistant();
  void BulletinEleveMouseMove(TComponent* Sender, TShiftState Shift, int32_t X, int32_t Y);
  // Lays the page out again over its host's present size (the grid's widths, the averages).
  void Disposer();

  // Declares the grid's columns (their painters read the content).
  void DeclarerColonnesBulletin();
  // Columns shown by the content's mask, then their widths.
  void DefinirColonnesVisibles();
  void MettreEnPageBulletin();
  void DefinirHauteursLignesBulletin();
  void AfficherMoyennesGenerales();
  void AfficherVieScolaire();
  void ActualiserDepuisSelection();

  // The lists and panels under the grid.
  void DeclarerColonnesPanneaux();
  void AfficherOngletsAppreciations(int32_t carte);
  void DefinirHauteursAppreciationsGenerales();
  void RemplirListeCommentaires();
  void RemplirListeAppreciationCPE();
  void RemplirListesOrientation();
  void PositionnerListesOrientation();
  void RemplirListeAbsenceRetard(bool AvecInjustifiees, bool AvecHeures);
  void MettreEnPagePanneaux();
  void AfficherAttestations();
  void PanelNiveauASSRDblClick();
  void PanelNiveauB2IDblClick();
  void CBAFPSClick();
  void OngletAppreciationsBulletinChange();
  void ListesAppreciationsSurSelection(TLumCustomAbstractList* Sender);
  void ListesAppreciationsMouseMove(TComponent* Sender, TShiftState Shift, int32_t X, int32_t Y);
  void ListesOrientationMouseMove(TComponent* Sender, TShiftState Shift, int32_t X, int32_t Y);
  TRect PlacerListeFamille();
  TRect PlacerListeConseil();
  // The index in the content's general blocks of a row of one of the three lists; -1 for none.
  int32_t BlocDeLigne(const TLumStringList* liste, int32_t row) const;
  int32_t LargeurPage() const;

  // The appreciation entry: a grid cell, a block of the lists, the delete key on a line.
  // `touche` gives back how the in-place entry ended; `continuer` whether the entry goes on to the
  // next cell (never after a choice list, nor when the entry ended otherwise than by a key).
  void SaisirAppreciationService(const std::string& colonne, int32_t col, int32_t row, TypeToucheDeValidation& touche,
                                 bool& continuer);
  void SaisirAppreciationGenerale(TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche,
                                  bool& continuer);
  // The general evolution of a student card, chosen in the evolution list under its panel.
  void PanelEvolutionDblClick();
  // The cell being entered through the assistant (in `ListeSaisie`'s client area), painted
  // yellow while the assistant is open; empty otherwise.
  TRect RectangleSaisie{};
  TLumStringList* ListeSaisie = nullptr;
  void BulletinEleveSurSuppression();
  void BulletinEleveKeyDown(TComponent* Sender, uint16_t& Key, TShiftState Shift);
  // The spelling pass over the card's appreciations: the grid's cells, then the school-life,
  // council and comments lists; each text with a misspelt word (and the last of the grid and of
  // each list) is checked in a field over its cell; a correction is stored only where the
  // appreciation exists. Refused in a period closed to entry.
  void LancerLeCorrecteur();
  TCorrecteurOrthographique* Correcteur = nullptr;
  // What the refusals read: a block of the lists (`listeGenerale`) or line `ligne` of the grid.
  TFaitsSaisieAppreciation FaitsSaisie(bool listeGenerale, int32_t ligne) const;

  TLumPanel *PanelBulletin, *PanelTitreBulletin, *PanelTitre, *PanelBasBulletin, *PanelMoyenne;
  TPanel *PanelBtn, *PanelFenetreBulletin, *PanelNavigation;
  TLumSpeedButton *BtnPhoto, *BtnPleinEcran, *BtnOrthographe;
  TCheckBox* CheckBoxInfosAssistant;
  TLumStringList* BulletinEleve;
  TLabel *LabelMoyenneGenerale, *LabelApprGenerales, *LabelASSR, *LabelB2I;
  TLumPanel *PanelAttestations, *PanelASSR, *PanelB2I, *PanelAFPS, *PanelNiveauASSR, *PanelNiveauB2I;
  TLumPanel *PanelAppreciationsGenerales, *PanelOrientation, *PanelListeFamille, *PanelListeConseil;
  TCheckBox* CBAFPS;
  TLumStringList *ListeAbsenceRetard, *ListeAppreciationsGenerales, *ListeCommentaires, *ListeAppreciationCPE;
  TLumStringList *ListeFamille, *ListeConseil;
  TPageControl* OngletAppreciationsBulletin;
  TTabSheet *TabOrientation, *TabVieScolaire, *TabConseilDeClasse, *TabCommentaires;
  // The general block last pointed at or selected (index in the content's table); -1 for none.
  int32_t BlocCourant = -1;

  bool PleinEcran = false;
  TWinControl* ParentAvantPleinEcran = nullptr;
  TControl* ApresHote = nullptr;   // the host's control the page stacks past (null: the host's edge)
  TPanelNavigationEleve* PanneauNavigation = nullptr;
  TTitreBulletin Titre;
  // The line (index in the content) last pointed at or selected; -1 for none.
  int32_t LigneCourante = -1;

 private:
  void GlyphePleinEcran(bool pleinEcran);
  void PeindreCellule(const std::string& colonne, int32_t row, TRect r);
  // The band of the grouping of row `row`'s line at the left of its subject cell `r`: one cell
  // merged over the lines of its report-card group, grey, the grouping's name turned a quarter
  // upward. Answers the band's right edge.
  int32_t PeindreBandeRegroupement(int32_t row, const TRect& r);
  void PeindreTitre(const std::string& colonne, TRect r);
  void PeindreTitreMoyennes(size_t indice, const std::string& titre, TRect r);
  void PeindreBloc(TLumStringList& liste, int32_t col, int32_t row, TRect r);
  void PeindreOrientation(TLumStringList& liste, int32_t col, int32_t row, TRect r);
  void PeindreVieScolaire(int32_t col, TRect r);
  bool ConseilSousOnglets = false;
  bool MiseAJourAttestations = false;   // the boxes are set by code: no order goes out
};

extern TFicheAffichageBulletin* FicheAffichageBulletin;
extern bool BulletinActif;
// The appreciations page last chosen (0 orientation, 1 school life, 2 council, 3 comments).
extern uint8_t OngletAppreciationsMemorise;
// The forms of the page alive now (the queued one included).
int32_t NombreFichesAffichageBulletin();

// Docks the page into the rest of `Hote` (past `Apres`, a control of the host's own, when given)
// and shows the selection's card; nothing when already active.
void ActiverBulletin(TWinControl* Hote, TControl* Apres = nullptr);
// Lays the active page out again (its host was resized).
void DisposerBulletin();
// Undocks the page, frees the content and queues the form; nothing when not active.
void DesactiverBulletin();
// The card of the current selection; nothing while the page is not active.
void ActualiserBulletin();

// Registers the description and installs the page's hooks (the student file's page, the
// selection's refresh, the docked panel, "a report card or transcript is shown").
void InitialiserAffichageBulletin();

}  // namespace korvale
