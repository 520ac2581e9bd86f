/*
 * Shows a report card as a page docked into a host control, for one student or for a whole class:
 * a grid of subject lines, the general averages under its columns, then the attestation,
 * school-life and appreciation blocks. Activation creates the form, docks its panel and declares
 * the grid's columns before the first refresh. A refresh turns the selection lists into a title
 * and a card kind, rebuilds one shared content object, then lays out columns, rows and panels in
 * that order. The cell painters read that content back by line and detail number. Deactivation
 * leaves full screen, frees the content and brings the panel home before the form is released.
 */
#include "screens/grades/EcnAffBulletin.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>

#include "domain/grades/KorAppreciation.h"
#include "domain/grades/KorAppreciationGenerique.h"
#include "domain/grades/KorRelationPeriodeEleve.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPeriodesClasse.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorAutorisationProfesseur.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/text/Traduction.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/EcnSelectionValeurs.h"
#include "screens/people/EcnAffInfosEleveIdentiteMultiSelection.h"
#include "screens/people/EcnEleve.h"
#include "screens/people/EcnLstEleve.h"
#include "screens/grades/EcnAffPhoto.h"
#include "screens/grades/EcnAffReleve.h"
#include "screens/grades/EcnAppreciationGenerique.h"
#include "screens/grades/KorAffBulletin.h"
#include "screens/grades/KorAffListeServicesSelection.h"
#include "screens/grades/KorAffSaisieAppreciationBulletin.h"
#include "screens/grades/KorAffichageServices.h"
#include "toolkit/ui/Buttons.h"
#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/Dialogs.h"
#include "toolkit/ui/Orthographe.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/ImgList.h"
#include "toolkit/ui/StdCtrls.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/ConstantesBC.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/dialogs/UtilitaireNavigationEtModePleinEcran.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/ColonnesTexte.h"
#include "ui/entry/ChampsSaisieNote.h"
#include "ui/lists/LumStringList.h"
#include "ui/messages/VclDialogue.h"
#include "toolkit/ui/BackendFenetres.h"
#include "users/DroitsSession.h"

namespace korvale {

// The form of the active page. ActiverBulletin dereferences it right after CreerFicheMemorisee,
// and the destructor sets it back to null, so the free functions that may run outside the page's
// life test it first.
TFicheAffichageBulletin* FicheAffichageBulletin = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffichageBulletin);
// True from the start of ActiverBulletin to the very end of DesactiverBulletin. It is set before
// the form exists, so a second activation arriving meanwhile returns at once; the resize and
// layout methods do nothing while it is false.
bool BulletinActif = false;
uint8_t OngletAppreciationsMemorise = 2;

// The page's single content object, built on first use. Its address is handed out through
// ContenuBulletinAffiche while the page is active, so it is refilled or reset in place and must
// not be replaced by another instance.
TContenuBulletin& ContenuPageBulletin() {
  static TContenuBulletin contenu;
  return contenu;
}

namespace {

// Counts the forms alive. It goes up on the constructor's last line, so a constructor that throws
// leaves it unchanged, in step with the destructor, which does not run in that case.
int32_t FichesVivantes = 0;

constexpr int32_t kLargeurNiveauAttestation = 150;

// The widths of the size classes 1 to 9 (entry 0 unused).
constexpr int32_t kLargeurMatiere[10] = {100, 100, 100, 110, 110, 120, 130, 150, 150, 150};
constexpr int32_t kLargeurNumerique[10] = {40, 40, 40, 40, 40, 50, 55, 65, 65, 65};
constexpr int32_t kLargeurRepartition[10] = {20, 20, 20, 20, 40, 50, 55, 65, 65, 65};
constexpr int32_t kLargeurRang[10] = {10, 10, 10, 35, 35, 45, 60, 80, 80, 80};
// Not the width of one column but a budget for the appreciations together:
// CalculerLargeursBulletin takes three distribution widths off it, then shares the rest. Class 4
// starts from 155 - 3 * 40 = 35 pixels, before the hidden columns add theirs.
constexpr int32_t kLargeurAppreciations[10] = {65, 65, 65, 65, 155, 170, 195, 235, 235, 235};

// One row per grid column: name, first width, translation key, default title and mask bit. The
// position counts as much as the name, because the width arrays and the index constants below rely
// on it. The appreciation columns have no key, their titles being read from the content by
// PeindreTitre.
const std::array<TColonneBulletin, 20> kColonnes = {{
    {"ColAffichageMatiere", 120, "EcnAffBulletinDisciplines", "Disciplines", COL_MATIERE},
    {"ColAffichageVolumeHoraire", 50, "EcnAffBulletinVolH", "Vol. H.", COL_VOLUME_HORAIRE},
    {"ColAffichageCoeff", 50, "EcnAffBulletinCoeff", "Coeff.", COL_COEFF},
    {"ColAffichageNbDevoirs", 50, "EcnAffBulletinNBNotes", "Notes", COL_NB_DEVOIRS},
    {"ColAffichageClassementEleve", 50, "EcnAffBulletinRangEleve", "Rang", COL_CLASSEMENT},
    {"ColAffichageEvolutionEleve", 50, "EcnAffBulletinEvolution", "\xC3\x89vol.", COL_EVOLUTION},
    {"ColAffichageMoyenneAnnuelle", 50, "EcnAffBulletinMoyAnnee", "Moy. ann.", COL_MOYENNE_ANNUELLE},
    {"ColAffichageRappelMoyenne1", 50, "EcnAffBulletinMoyT1", "Moy. T1", COL_RAPPEL_1},
    {"ColAffichageRappelMoyenne2", 50, "EcnAffBulletinMoyT2", "Moy. T2", COL_RAPPEL_2},
    {"ColAffichageNbPointsEleve", 50, "EcnAffBulletinNbPoints", "Points", COL_POINTS},
    {"ColAffichageMoyenneEleve", 50, "EcnAffBulletinMoy", "Moy.", COL_MOYENNE_ELEVE},
    {"ColAffichageMoyenneClasse", 50, "EcnAffBulletinMoy", "Moy.", COL_MOYENNE_CLASSE},
    {"ColAffichageMoyenneInf", 50, "EcnAffBulletinMoyInf", "Min.", COL_MOYENNE_INF},
    {"ColAffichageMoyenneSup", 50, "EcnAffBulletinMoySup", "Max.", COL_MOYENNE_SUP},
    {"ColAffichageInferieuresA8", 50, "EcnAffBulletinTitreInferieuresA8", "< 8", COL_INF_8},
    {"ColAffichageEntre8Et12", 50, "EcnAffBulletinTitreEntre8Et12", "8 - 12", COL_ENTRE_8_12},
    {"ColAffichageSuperieuresA12", 50, "EcnAffBulletinTitreSuperieuresA12", "\xE2\x89\xA5 12", COL_SUP_12},
    {"ColAffichageAppreciation1", 100, "", "", COL_APPRECIATION_1},
    {"ColAffichageAppreciation2", 100, "", "", COL_APPRECIATION_2},
    {"ColAffichageAppreciation3", 100, "", "", COL_APPRECIATION_3},
}};

// Positions in kColonnes, to be kept in step when a column is added or moved. The averages' header
// covers 9 to 16, the three distribution columns are 14 to 16, and everything from 17 on is an
// appreciation. The class average has no name of its own and is reached as kIndiceMoyenneEleve +
// 1.
enum : size_t { kIndiceMatiere = 0, kIndiceClassement = 4, kIndiceAnnuelle = 6, kPremiereMoyenne = 9,
                kIndiceMoyenneEleve = 10, kIndiceInf = 12, kIndiceSup = 13, kPremiereRepartition = 14,
                kDerniereMoyenne = 16, kPremiereAppreciation = 17 };


// The grid's columns an entry opens on: the three appreciations and the evolution sign.
bool EstColonneSaisie(const std::string& nom) {
  // Searching backwards from position 0 can match only at the start of the name, so this is a
  // prefix test that takes in the three numbered appreciation columns.
  return nom == "ColAffichageEvolutionEleve" || nom.rfind("ColAffichageAppreciation", 0) == 0;
}

// The evolution pictures, 12 pixels square: 0 up (better), 1 level, 2 down (worse).
TImageList& ImagesEvolution() {
  // Built at the first call and kept until the program ends. The order of the three additions
  // fixes the picture numbers, which IndiceImageEvolution returns. White is the mask colour of the
  // list, so an arrow drawn in white would vanish.
  static std::unique_ptr<TImageList> images = [] {
    auto liste = std::make_unique<TImageList>(nullptr, 12, 12);
    const auto ajouter = [&](TColor couleur, const std::vector<TPoint>& fleche) {
      TBitmap image(12, 12);
      TCanvas& c = image.Canvas();
      c.Brush.Color = clWhite;
      c.FillRect(Rect(0, 0, 12, 12));
      c.Brush.Color = couleur;
      c.Pen.Color = couleur;
      c.Polygon(fleche);
      liste->AddMasked(image, clWhite);
    };
    ajouter(TColor(0x00A000), {{6, 0}, {11, 6}, {8, 6}, {8, 11}, {4, 11}, {4, 6}, {1, 6}});
    ajouter(TColor(0xC06000), {{11, 6}, {6, 1}, {6, 4}, {0, 4}, {0, 8}, {6, 8}, {6, 11}});
    ajouter(TColor(0x0000D0), {{6, 11}, {11, 5}, {8, 5}, {8, 0}, {4, 0}, {4, 5}, {1, 5}});
    return liste;
  }();
  return *images;
}

// Wraps a text at a width with the grid's font, word by word (a word wider than the width is cut).
class TMesureMemo : public IMesureTexteBulletin {
 public:
  explicit TMesureMemo(TCanvas& canvas) : canvas_(canvas) {}
  // Greedy wrapping: words join the current line while the result fits. The 8 pixels taken off
  // match the 4 pixels PeindreCellule leaves on each side of a text. The measure is made on the
  // text converted for the screen, while the lines are returned unconverted.
  std::vector<std::string> Couper(const std::string& texte, int32_t largeur) override {
    std::vector<std::string> lignes;
    std::string ligne, mot;
    const auto ajouterMot = [&] {
      if (mot.empty()) return;
      const std::string essai = ligne.empty() ? mot : ligne + " " + mot;
      // The first word of a line is accepted without a measure, so a word too wide for the column
      // gets a line of its own instead of an endless run of empty lines before it.
      if (ligne.empty() || canvas_.TextWidth(TexteBaseVersEcran(essai)) <= largeur - 8) ligne = essai;
      else {
        lignes.push_back(ligne);
        ligne = mot;
      }
      mot.clear();
    };
    for (char c : texte) {
      if (c == ' ' || c == '\n') {
        ajouterMot();
        // A line break closes the line even when it is empty, so blank lines inside the text are
        // kept: "a\n\nb" gives "a", "" and "b". Repeated spaces, on the other hand, collapse,
        // because an empty word is skipped.
        if (c == '\n') {
          lignes.push_back(ligne);
          ligne.clear();
        }
      } else if (c != '\r') {
        mot += c;
      }
    }
    ajouterMot();
    // An empty text still yields one empty line, and a break at the very end adds none: "a\n"
    // gives just "a".
    if (!ligne.empty() || lignes.empty()) lignes.push_back(ligne);
    return lignes;
  }

 private:
  TCanvas& canvas_;
};

// The general averages, each under the grid's column it sums up, in the columns' order (a stacked
// row binds every panel to its column; a hidden column hides its panel).
struct TPanneauMoyenne {
  const char* Nom;
  const char* Colonne;
};
// This table drives both the creation of the panels in the form description and their display in
// AfficherMoyennesGenerales. A new entry also needs its case in TexteMoyenneGenerale, or its
// caption stays empty.
constexpr TPanneauMoyenne kPanneauxMoyennes[] = {
    {"PanelClassementGeneral", "ColAffichageClassementEleve"}, {"PanelEvolution", "ColAffichageEvolutionEleve"},
    {"PanelMoyAnnuelle", "ColAffichageMoyenneAnnuelle"},
    {"PanelT1", "ColAffichageRappelMoyenne1"},                 {"PanelT2", "ColAffichageRappelMoyenne2"},
    {"PanelNbPoints", "ColAffichageNbPointsEleve"},            {"Panel1", "ColAffichageMoyenneEleve"},
    {"Panel2", "ColAffichageMoyenneClasse"},
};

// Matches the panel by name. PanelEvolution has no case and so gets an empty caption: it shows its
// value as the picture of ImageEvolution, which fills it.
std::string TexteMoyenneGenerale(const std::string& panneau, const TContenuBulletin& c) {
  if (panneau == "Panel1") return DonnerMoyenneGenerale(c);
  if (panneau == "PanelClassementGeneral") return DonnerClassementGeneral(c);
  if (panneau == "PanelNbPoints") return DonnerTotalPoints(c);
  if (panneau == "Panel2") return DonnerMoyenneGeneraleClasse(c);
  if (panneau == "PanelMoyAnnuelle") return DonnerMoyenneGeneraleAnnuelle(c);
  if (panneau == "PanelT1") return DonnerRappelMoyenneGenerale(1, c);
  if (panneau == "PanelT2") return DonnerRappelMoyenneGenerale(2, c);
  return {};
}

// Lists the form's controls, each after its parent; siblings stack in the order of their rows, so
// moving a row moves the control on screen. Handlers are given as names, and each name used here
// needs its entry in GestionnairesBulletin.
TDescriptionFiche ConstruireDescriptionBulletin() {
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  const TPlacement bouton = EmpilerLigne(4).Taille(22, 22).Centrer();
  TDescriptionFiche d = {
      {"FicheAffichageBulletin", "TForm", "", Calculer("PlacerFenetreBulletin", 0, 0, 900, 560), {"", "Bulletin"}, TPoliceFiche(8, 0, "Arial"),
       clNone, 0, {{"BorderStyle", "bsNone"}, {"KeyPreview", "True"}}, {{"OnKeyDown", "FormKeyDown"}}},
      {"PanelBulletin", "TLumPanel", "", Empiler().Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clNone, 0, plat},
      // The title bar: the title (or, full screen, the previous/next navigation), then the buttons.
      {"PanelTitreBulletin", "TLumPanel", "PanelBulletin", Empiler().Taille(TPlacement::Reste, 26), {}, {}, clWhite, 0,
       plat},
      {"PanelTitre", "TLumPanel", "PanelTitreBulletin", EmpilerLigne().Taille(TPlacement::Reste, TPlacement::Reste),
       {"EcnAffBulletinsLesBulletins", "Les bulletins"}, TPoliceFiche(10, fsBold), clWhite, 0,
       {{"BevelOuter", "bvNone"}, {"Alignment", "taLeftJustify"}}},
      {"PanelNavigation", "TPanel", "PanelTitreBulletin", EmpilerLigne().Taille(TPlacement::Reste, TPlacement::Reste), {},
       {}, clWhite, 0, {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
      {"PanelBtn", "TPanel", "PanelTitreBulletin", EmpilerLigne().Taille(0, TPlacement::Reste), {}, {}, clWhite, 0, plat},
      {"CheckBoxInfosAssistant", "TCheckBox", "PanelBtn", EmpilerLigne(4).Centrer(),
       {"EcnAffBulletinsAssistantSaisie", "Assistant de saisie"}, {}, clNone, 0, {{"Visible", "False"}},
       {{"OnClick", "CheckBoxInfosAssistantClick"}}},
      {"BtnOrthographe", "TLumSpeedButton", "PanelBtn", bouton, {}, {}, clNone, 0,
       {{"Hint", "V\xC3\xA9rifier l'orthographe des appr\xC3\xA9" "ciations"}}, {{"OnClick", "BtnOrthographeClick"}}},
      {"BtnPhoto", "TLumSpeedButton", "PanelBtn", bouton, {}, {}, clNone, 0,
       {{"GroupIndex", "7"}, {"AllowAllUp", "True"}, {"Hint", "Photo de l'\xC3\xA9l\xC3\xA8ve"}},
       {{"OnClick", "BtnPhotoClick"}}},
      {"BtnPleinEcran", "TLumSpeedButton", "PanelBtn", bouton.EcartApres(4), {}, {}, clNone, 0,
       {{"Hint", "Plein \xC3\xA9" "cran"}}, {{"OnClick", "BtnPleinEcranClick"}}},
      // The grid.
      {"PanelFenetreBulletin", "TPanel", "PanelBulletin", Empiler().Taille(TPlacement::Reste, TPlacement::Reste), {}, {},
       clNone, 0, plat},
      {"BulletinEleve", "TLumStringList", "PanelFenetreBulletin", Aligner(alClient), {}, TPoliceFiche(8), clNone, 0,
       {{"DefaultRowHeight", std::to_string(kHauteurLigneBulletin)}, {"FixedRows", "1"}, {"LumOptions", "AvecModification"}},
       {{"SurSelection", "BulletinEleveSurSelection"}, {"OnMouseMove", "BulletinEleveMouseMove"},
        {"OnKeyDown", "BulletinEleveKeyDown"}}},
      // Under the grid: the general averages under their columns, then the school-life line.
      {"PanelBasBulletin", "TLumPanel", "PanelBulletin", Empiler().Taille(TPlacement::Reste, 0), {}, {}, clNone, 0, plat},
      {"PanelMoyenne", "TLumPanel", "PanelBasBulletin", Empiler().Taille(TPlacement::Reste, 22), {}, {}, clNone, 0, plat},
      {"LabelMoyenneGenerale", "TLabel", "PanelMoyenne",
       EmpilerLigne().SousColonne("BulletinEleve", "ColAffichageMatiere")
           .LargeurColonnes("BulletinEleve", "ColAffichageMatiere")
           .Taille(0, 14)
           .Centrer(),
       {"EcnAffBulletinsMoyGenerale", "Moyenne g\xC3\xA9n\xC3\xA9rale"}, TPoliceFiche(8, fsBold), clNone, 0,
       {{"AutoSize", "False"}}},
  };
  // A double click on the general evolution enters it.
  const TLigneFiche::TPaires evolution = {{"OnDblClick", "PanelEvolutionDblClick"}};
  // The panels are added in the table's order, which is that of the grid's columns. The
  // string_view makes the name test compare characters, where two plain literals would have
  // compared addresses. The picture added afterwards gets the same double click, since it covers
  // the whole panel and would receive the mouse in its place.
  for (const TPanneauMoyenne& p : kPanneauxMoyennes)
    d.push_back({p.Nom, "TLumPanel", "PanelMoyenne",
                 EmpilerLigne().SousColonne("BulletinEleve", p.Colonne).LargeurColonnes("BulletinEleve", p.Colonne)
                     .Taille(0, 20).Centrer(),
                 {}, TPoliceFiche(8, fsBold), clWhite, 0, {},
                 std::string_view(p.Nom) == "PanelEvolution" ? evolution : TLigneFiche::TPaires{}});
  // The general evolution's picture fills its panel.
  d.push_back({"ImageEvolution", "TImage", "PanelEvolution", Aligner(alClient), {}, {}, clNone, 0,
               {{"Center", "True"}, {"Transparent", "True"}}, evolution});
  // The attestations: a label and the student's level (a double click changes it), the first-aid
  // unit's box.
  d.push_back({"PanelAttestations", "TLumPanel", "PanelBasBulletin", Empiler(2).Taille(TPlacement::Reste, 0), {}, {},
               clNone, 0, plat});
  // The two attestations that carry a level share one layout, a label followed by a bordered panel
  // to double-click. The first-aid unit is held or not, hence its separate box below.
  for (const auto& [panel, label, niveau, cle, titre, clic] :
       {std::tuple{"PanelASSR", "LabelASSR", "PanelNiveauASSR", "EcnAffBulletinASSR", "ASSR", "PanelNiveauASSRDblClick"},
        std::tuple{"PanelB2I", "LabelB2I", "PanelNiveauB2I", "EcnAffBulletinB2I", "B2I", "PanelNiveauB2IDblClick"}}) {
    d.push_back({panel, "TLumPanel", "PanelAttestations", EmpilerLigne(4).Taille(0, 24), {}, {}, clNone, 0, plat});
    d.push_back({label, "TLabel", panel, EmpilerLigne(4).Centrer(), {cle, titre}, TPoliceFiche(8, fsBold), clNone, 0,
                 {{"ShowHint", "True"}}});
    d.push_back({niveau, "TLumPanel", panel, EmpilerLigne(4).Taille(kLargeurNiveauAttestation, 20).Centrer().EcartApres(4),
                 {}, {}, clWhite, 0, {}, {{"OnDblClick", clic}}});
  }
  d.push_back({"PanelAFPS", "TLumPanel", "PanelAttestations", EmpilerLigne(4).Taille(0, 24), {}, {}, clNone, 0, plat});
  d.push_back({"CBAFPS", "TCheckBox", "PanelAFPS", EmpilerLigne(4).Centrer().EcartApres(4), {"EcnAfBulletinAFPSCourt", "AFPS"},
               {}, clNone, 0, {}, {{"OnClick", "CBAFPSClick"}}});
  // The school-life summary: one row of labels and counts.
  d.push_back({"ListeAbsenceRetard", "TLumStringList", "PanelBasBulletin", Empiler(2), {}, TPoliceFiche(8), clNone, 0,
               {{"DefaultRowHeight", std::to_string(kHauteurLigneVieScolaire)}, {"FixedRows", "0"}}});
  // The pages of the general blocks, or the council's list alone under the grid.
  // As high as its tallest page's content: every page shows its lists whole.
  d.push_back({"OngletAppreciationsBulletin", "TPageControl", "PanelBasBulletin", Empiler(2).Taille(TPlacement::Reste, 0),
               {}, {}, clNone, 0, {}, {{"OnChange", "OngletAppreciationsBulletinChange"}}});
  d.push_back({"TabOrientation", "TTabSheet", "OngletAppreciationsBulletin", {}, {"EcnAffBulletinsOrientation", "Orientation"}});
  d.push_back({"TabVieScolaire", "TTabSheet", "OngletAppreciationsBulletin", {}, {"EcnAffBulletinsVieScolaire", "Vie scolaire"}});
  d.push_back({"TabConseilDeClasse", "TTabSheet", "OngletAppreciationsBulletin", {},
               {"EcnAffBulletinsConseilDeClasse", "Conseil de classe"}});
  d.push_back({"TabCommentaires", "TTabSheet", "OngletAppreciationsBulletin", {}, {"EcnAffBulletinsCommentaires", "Commentaires"}});
  const TPlacement page = Empiler().Taille(TPlacement::Reste, TPlacement::Reste);
  d.push_back({"PanelOrientation", "TLumPanel", "TabOrientation", page, {}, {}, clNone, 0, plat});
  // The family list at the top and the council's 4 pixels under it, each as high as its rows (the
  // family's cut so that the council's fits under it); either alone in the middle of the page.
  for (const auto& [panel, liste, ecart] : {std::tuple{"PanelListeFamille", "ListeFamille", 1},
                                            std::tuple{"PanelListeConseil", "ListeConseil", 4}}) {
    d.push_back({panel, "TLumPanel", "PanelOrientation", Empiler(ecart).Taille(TPlacement::Reste, 0).AuMilieuSeul(), {}, {},
                 clNone, 0, plat});
    d.push_back({liste, "TLumStringList", panel, Empiler().Taille(TPlacement::Reste, 0), {}, TPoliceFiche(8), clNone, 0,
                 {{"DefaultRowHeight", std::to_string(kHauteurLigneBulletin)}, {"FixedRows", "0"}},
                 {{"OnMouseMove", "ListesOrientationMouseMove"}}});
  }
  for (const auto& [liste, onglet] : {std::pair{"ListeAppreciationCPE", "TabVieScolaire"}, std::pair{"ListeCommentaires", "TabCommentaires"}})
    d.push_back({liste, "TLumStringList", onglet, page, {}, TPoliceFiche(8), clNone, 0,
                 {{"DefaultRowHeight", std::to_string(kHauteurLigneBulletin)}, {"FixedRows", "0"}, {"LumOptions", "AvecModification"}},
                 {{"SurSelection", "ListesAppreciationsSurSelection"}, {"OnMouseMove", "ListesAppreciationsMouseMove"}}});
  d.push_back({"PanelAppreciationsGenerales", "TLumPanel", "PanelBasBulletin", Empiler(2).Taille(TPlacement::Reste, 0), {}, {},
               clNone, 0, plat});
  d.push_back({"LabelApprGenerales", "TLabel", "PanelAppreciationsGenerales", Empiler(2, 4),
               {"EcnAffBulletinsAppreciationsGenerales", "Appr\xC3\xA9" "ciations g\xC3\xA9n\xC3\xA9rales"},
               TPoliceFiche(8, fsBold), clNone, 0, {}});
  d.push_back({"ListeAppreciationsGenerales", "TLumStringList", "PanelAppreciationsGenerales", Empiler(2).EcartApres(2), {},
               TPoliceFiche(8), clNone, 0,
               {{"DefaultRowHeight", std::to_string(kHauteurLigneBulletin)}, {"FixedRows", "0"}, {"LumOptions", "AvecModification"}},
               {{"SurSelection", "ListesAppreciationsSurSelection"}, {"OnMouseMove", "ListesAppreciationsMouseMove"}}});
  // The spelling pass's checker and its fields, shown over one cell at a time.
  d.push_back({"CorrecteurOrthographique", "TCorrecteurOrthographique", "", {}});
  // Four fields are needed because a child control is clipped to its parent: each container whose
  // cells can be checked holds its own field, placed over the cell being corrected.
  for (const auto& [champ, parent] : {std::pair{"AddictRichEditCorrecteur", "PanelFenetreBulletin"},
                                      std::pair{"AddictRichEditCorrecteur1", "TabVieScolaire"},
                                      std::pair{"AddictRichEditCorrecteur2", "PanelAppreciationsGenerales"},
                                      std::pair{"AddictRichEditCorrecteur3", "TabCommentaires"}})
    d.push_back({champ, "TMemoOrthographe", parent, SurCellule(), {}, TPoliceFiche(8), clWhite, 0});
  return d;
}

// The description is built once and then shared by the form's constructor and by the registration
// in InitialiserAffichageBulletin, so both work from the same rows.
const TDescriptionFiche& DescriptionBulletin() {
  static const TDescriptionFiche d = ConstruireDescriptionBulletin();
  return d;
}

const TGestionnairesFiche& GestionnairesBulletin() {
  using F = TFicheAffichageBulletin;
  // Links the handler names of the description to the form's methods. The spelling button's name
  // leads to LancerLeCorrecteur, and PlacerFenetreBulletin is the computed placement of the form
  // itself, answered by PlaceFenetre.
  static const TGestionnairesFiche g = {
      {"FormKeyDown", &F::FormKeyDown},
      {"BtnPhotoClick", &F::BtnPhotoClick},
      {"BtnPleinEcranClick", &F::BtnPleinEcranClick},
      {"BtnOrthographeClick", &F::LancerLeCorrecteur},
      PlaceurFenetre<F>("PlacerFenetreBulletin", &F::PlaceFenetre),
      {"BulletinEleveSurSelection", &F::BulletinEleveSurSelection},
      {"CheckBoxInfosAssistantClick", &F::CheckBoxInfosAssistantClick},
      {"BulletinEleveMouseMove", &F::BulletinEleveMouseMove},
      {"BulletinEleveKeyDown", &F::BulletinEleveKeyDown},
      {"PanelNiveauASSRDblClick", &F::PanelNiveauASSRDblClick},
      {"PanelNiveauB2IDblClick", &F::PanelNiveauB2IDblClick},
      {"CBAFPSClick", &F::CBAFPSClick},
      {"OngletAppreciationsBulletinChange", &F::OngletAppreciationsBulletinChange},
      {"ListesAppreciationsSurSelection", &F::ListesAppreciationsSurSelection},
      {"ListesAppreciationsMouseMove", &F::ListesAppreciationsMouseMove},
      {"ListesOrientationMouseMove", &F::ListesOrientationMouseMove},
      {"PanelEvolutionDblClick", &F::PanelEvolutionDblClick},
  };
  return g;
}

// First number selected in a side list, 0 when nothing is. Number lists are read from 1, not from
// 0. The callers here pass 3 for the classes and 5 for the students.
uint32_t PremierSelectionne(uint8_t genre) {
  const TListeNumeros& n = ListesAnnexes[genre].Selection;
  return n.nombre > 0 ? DonnerElementListeNumeros(n, 1) : 0;
}

// The class's student-card title for a connected teacher who is no principal teacher of it.
bool TitreClientPour(uint32_t classe) {
  // Without a connected teacher the number is 0 and the answer is false, so other users get the
  // ordinary title and the general averages.
  const uint32_t professeur = DonnerProfesseurConnecte();
  return professeur != 0 && !EstProfesseurPrincipalDeClasse(professeur, classe);
}

// The student's first class over the selected period; 0 for none.
uint32_t ClasseDeEleveDansPeriode(uint32_t eleve) {
  TDescriptionPeriode periode;
  DonnerDatesPeriodeSelectionnee(periode);
  uint32_t classe = 0;
  // The comma expression stores the class under the table's cursor and then returns true, so the
  // first class met is the one kept. With no class in the period the variable stays at 0, which
  // the caller turns into "no class".
  ParcourirClassesDeEleve(eleve, true, periode.Debut, periode.Fin, [&] { return classe = TableClasse().NumeroCourant(), true; });
  return classe;
}

// Tells whether the connected teacher is refused the class card. Users who are not teachers, and
// the class's principal teachers, are let through before any lookup. For the others the answer
// starts at "does not see it", so a teacher whose record is not found is refused.
bool ClasseInterditePour(uint32_t classe) {
  const uint32_t professeur = DonnerProfesseurConnecte();
  if (professeur == 0 || EstProfesseurPrincipalDeClasse(professeur, classe)) return false;
  bool voit = false;
  TableProfesseur().SurReference(professeur, [&] { return voit = ProfesseurVoitReleveClasse(professeur, false) != 0, true; });
  return !voit;
}

}  // namespace

// ---------------------------------------------------------------- rules

void PreparerBoutonOrthographe(TLumSpeedButton& bouton) {
  // Lines of text and a tick.
  bouton.SetGlyph(GlyphesRessource("AFFORTHOGRAPHE", 16, 16, clBlack, [](TCanvas& c, int32_t x, TColor couleur) {
    c.Brush.Color = couleur;
    // The third line of text stops at x + 7, where the others run to x + 12, to leave room for the
    // tick that starts at x + 8. The tick is then drawn a second time one pixel lower, which makes
    // its stroke two pixels thick.
    for (int32_t y : {3, 6, 9}) c.FillRect(Rect(x + 1, y, x + (y == 9 ? 7 : 12), y + 1));
    c.Pen.Color = clGreen;
    c.MoveTo(x + 8, 10);
    c.LineTo(x + 10, 13);
    c.LineTo(x + 15, 6);
    c.MoveTo(x + 8, 11);
    c.LineTo(x + 10, 14);
    c.LineTo(x + 15, 7);
  }));
  bouton.SetNumGlyphs(2);
  bouton.SetVisible(AvecDroitCorrecteurOrthographique());
}

// Any size class is accepted: it is brought into 1 to 9 first, so 0 reads entry 1 and 12 reads
// entry 9. Class 4 gives 110 for the subject, 40 for a number, 40 for a distribution column, 35
// for the rank and 155 for the appreciations.
TLargeursBulletin LargeursBulletin(int32_t classe) {
  const size_t i = size_t(std::clamp(classe, 1, 9));
  return {kLargeurMatiere[i], kLargeurNumerique[i], kLargeurRepartition[i], kLargeurRang[i], kLargeurAppreciations[i]};
}

const std::array<TColonneBulletin, 20>& ColonnesBulletin() { return kColonnes; }

// Gives the fixed columns their class width and shares what the hidden ones leave among the shown
// appreciations. In class 4, off full screen, the budget starts at 35; hiding the hours (40), the
// coefficient (40), the rank (35) and the lowest and highest pair (80) brings it to 230, so two
// shown appreciations get 115 each.
std::array<int32_t, 20> CalculerLargeursBulletin(int32_t classeTaille, uint32_t masque, bool derniere,
                                                  int32_t pagePleinEcran, const std::array<int32_t, 20>& actuelles) {
  const TLargeursBulletin t = LargeursBulletin(classeTaille);
  // The current widths survive in one case only: the appreciation columns when none of them is
  // shown. The other entries are overwritten below.
  std::array<int32_t, 20> l = actuelles;
  int32_t budget = std::max(t.Appreciations - 3 * t.Repartition, 0);
  // Full screen, the budget is what the page leaves beside the fixed columns: of the 17 before the
  // appreciations, one is the subject, one the rank, three the distribution and 12 are plain
  // numbers. In class 9 on 1920 pixels this is 1920 - (150 + 80 + 780 + 195 + 30) = 685, against
  // 40 otherwise.
  if (pagePleinEcran > 0)
    budget = std::max(budget, pagePleinEcran - (t.Matiere + t.Rang + 12 * t.Numerique + 3 * t.Repartition + 30));
  const auto visible = [&](size_t i) { return (masque & kColonnes[i].Masque) != 0; };
  for (size_t i = 0; i < kPremiereAppreciation; ++i) {
    int32_t largeur = t.Numerique;
    if (i == kIndiceMatiere) largeur = t.Matiere;
    else if (i == kIndiceClassement) largeur = t.Rang;
    else if (i >= kPremiereRepartition) largeur = t.Repartition;
    l[i] = largeur;
    if (i == kIndiceMatiere) continue;
    // Outside the last period of the year's division, the annual average gives its width to the
    // budget even if the mask shows it. The lowest average adds two widths when hidden and the
    // highest adds none, so the pair is not counted twice.
    const bool cachee = !visible(i) || (i == kIndiceAnnuelle && !derniere);
    // The lowest average stands for the lowest and highest pair.
    if (cachee && i != kIndiceSup) budget += i == kIndiceInf ? 2 * t.Numerique : largeur;
  }
  int32_t montrees = 0;
  for (size_t i = kPremiereAppreciation; i < 20; ++i) montrees += visible(i) ? 1 : 0;
  // The test avoids a division by zero. Each share is rounded on its own, so the sum can pass the
  // budget slightly: 200 over three columns gives 67 each, 201 in all.
  // AjusterLargeursBulletinALaPage takes back any excess over the page.
  if (montrees > 0)
    for (size_t i = kPremiereAppreciation; i < 20; ++i)
      l[i] = int32_t(std::lround(double(budget) / montrees));
  return l;
}

// Narrows the shown appreciations, and no other column, until the shown columns fit in `place`. A
// total that already fits, a place of zero or less, or no shown appreciation returns the widths as
// they came.
std::array<int32_t, 20> AjusterLargeursBulletinALaPage(const std::array<int32_t, 20>& l, const std::array<bool, 20>& visibles,
                                                        int32_t place) {
  std::array<int32_t, 20> r = l;
  int32_t total = 0, appreciations = 0;
  for (size_t i = 0; i < r.size(); ++i)
    if (visibles[i]) {
      total += r[i];
      appreciations += i >= kPremiereAppreciation ? 1 : 0;
    }
  if (place <= 0 || total <= place || appreciations == 0) return r;
  // The excess is divided rounding up, so no pixel is left over: 900 pixels for a place of 850
  // with three appreciations gives (50 + 2) / 3 = 17 off each, 51 in all. The minimum width below
  // comes first, so on a very narrow page the grid can still be wider than its place.
  const int32_t retrait = (total - place + appreciations - 1) / appreciations;
  for (size_t i = kPremiereAppreciation; i < r.size(); ++i)
    if (visibles[i]) r[i] = std::max(kLargeurMinAppreciationBulletin, r[i] - retrait);
  return r;
}

// Decides from plain facts, without touching the form. Carte tells the caller what to build: 3 for
// the class card, 5 for the student card; the branches that do not set it stand for no card. The
// number of classes is tested first, so the students count only when there is exactly one class.
TTitreBulletin DeciderTitreBulletin(const TFaitsTitreBulletin& f) {
  TTitreBulletin t;
  if (f.Classes != 1) {
    if (f.Classes == 0) {
      t.Texte = TexteCleVersEcran("EcnAffBulletinSelectionnezClasse", "S\xE9lectionnez une classe");
      t.Rouge = true;
    } else {
      t.Texte = std::to_string(f.Classes) + " " + TexteCleVersEcran("EcnAffBulletinClassesSelectionnees", "classes s\xE9lectionn\xE9" "es");
    }
    return t;
  }
  // With one class and no student the class card is the default, but a teacher who may not see it
  // is asked in red to pick a student instead.
  if (f.Eleves == 0) {
    if (f.ClasseInterdite) {
      t.Texte = TexteCleVersEcran("EcnAffBulletinSelectionnezEleve", "S\xE9lectionnez un \xE9l\xE8ve");
      t.Rouge = true;
      return t;
    }
    t.Texte = TexteCleVersEcran("EcnAffBulletinBulletinGeneralDeLaClasse", "Bulletin g\xE9n\xE9ral de la classe") + " " + f.NomClasse;
    t.Carte = 3;
    return t;
  }
  if (f.Eleves == 1) {
    t.Texte = (f.TitreClient ? TexteCleVersEcran("EcnAffBulletinTitreClient", "Bulletin (consultation) de")
                             : TexteCleVersEcran("EcnAffBulletinTitre", "Bulletin de")) +
              " " + f.NomEleve;
    t.Carte = 5;
    return t;
  }
  // Several students give no card, only the number of cards to print. That number comes from
  // DonnerNombreBulletinsAImprimer and can be higher than the number of students.
  t.Texte = std::to_string(f.BulletinsAImprimer) + " " +
            TexteCleVersEcran("EcnAffBulletinSelectionnesPourImpression", "bulletins s\xE9lectionn\xE9s pour l'impression");
  return t;
}

// The sign's picture number, in the order in which ImagesEvolution adds its arrows. Anything else,
// the empty text included, gives -1, on which the callers draw nothing.
int32_t IndiceImageEvolution(const std::string& evolution) {
  if (evolution == "+") return 0;
  if (evolution == "=") return 1;
  if (evolution == "-") return 2;
  return -1;
}

// Counts one card for each class a selected student attended in the period, not one per student:
// three students of whom one changed class make 4.
int32_t DonnerNombreBulletinsAImprimer() {
  TDescriptionPeriode periode;
  DonnerDatesPeriodeSelectionnee(periode);
  int32_t total = 0;
  const TListeNumeros& n = ListesAnnexes[5].Selection;
  for (uint32_t i = 1; i <= n.nombre; ++i)
    total += int32_t(CompterClassesDeEleve(DonnerElementListeNumeros(n, i), periode.Debut, periode.Fin));
  return total;
}


// ---------------------------------------------------------------- the form

TFicheAffichageBulletin::TFicheAffichageBulletin(TComponent* AOwner) : TForm(AOwner) {
  // Creates all the controls of the description. It must come first, because the lookups by name
  // below, and everything done through the pointers they fill, need the controls to exist.
  ConstruireFiche(*this, DescriptionBulletin(), GestionnairesBulletin());
  PanelBulletin = &ControleFiche<TLumPanel>(*this, "PanelBulletin");
  PanelTitreBulletin = &ControleFiche<TLumPanel>(*this, "PanelTitreBulletin");
  PanelTitre = &ControleFiche<TLumPanel>(*this, "PanelTitre");
  PanelBasBulletin = &ControleFiche<TLumPanel>(*this, "PanelBasBulletin");
  PanelMoyenne = &ControleFiche<TLumPanel>(*this, "PanelMoyenne");
  PanelBtn = &ControleFiche<TPanel>(*this, "PanelBtn");
  PanelNavigation = &ControleFiche<TPanel>(*this, "PanelNavigation");
  PanelFenetreBulletin = &ControleFiche<TPanel>(*this, "PanelFenetreBulletin");
  BtnPhoto = &ControleFiche<TLumSpeedButton>(*this, "BtnPhoto");
  BtnPleinEcran = &ControleFiche<TLumSpeedButton>(*this, "BtnPleinEcran");
  BtnOrthographe = &ControleFiche<TLumSpeedButton>(*this, "BtnOrthographe");
  CheckBoxInfosAssistant = &ControleFiche<TCheckBox>(*this, "CheckBoxInfosAssistant");
  BulletinEleve = &ControleFiche<TLumStringList>(*this, "BulletinEleve");
  LabelMoyenneGenerale = &ControleFiche<TLabel>(*this, "LabelMoyenneGenerale");
  LabelApprGenerales = &ControleFiche<TLabel>(*this, "LabelApprGenerales");
  LabelASSR = &ControleFiche<TLabel>(*this, "LabelASSR");
  LabelB2I = &ControleFiche<TLabel>(*this, "LabelB2I");
  // The pairs hold the addresses of the form's own pointer fields, so the assignment in the loop
  // fills the fields themselves. The second loop, over the lists, works in the same way.
  for (auto [panel, nom] : {std::pair{&PanelAttestations, "PanelAttestations"}, {&PanelASSR, "PanelASSR"},
                            {&PanelB2I, "PanelB2I"}, {&PanelAFPS, "PanelAFPS"}, {&PanelNiveauASSR, "PanelNiveauASSR"},
                            {&PanelNiveauB2I, "PanelNiveauB2I"}, {&PanelAppreciationsGenerales, "PanelAppreciationsGenerales"},
                            {&PanelOrientation, "PanelOrientation"}, {&PanelListeFamille, "PanelListeFamille"},
                            {&PanelListeConseil, "PanelListeConseil"}})
    *panel = &ControleFiche<TLumPanel>(*this, nom);
  CBAFPS = &ControleFiche<TCheckBox>(*this, "CBAFPS");
  Correcteur = &ControleFiche<TCorrecteurOrthographique>(*this, "CorrecteurOrthographique");
  for (auto [liste, nom] : {std::pair{&ListeAbsenceRetard, "ListeAbsenceRetard"},
                            {&ListeAppreciationsGenerales, "ListeAppreciationsGenerales"},
                            {&ListeCommentaires, "ListeCommentaires"}, {&ListeAppreciationCPE, "ListeAppreciationCPE"},
                            {&ListeFamille, "ListeFamille"}, {&ListeConseil, "ListeConseil"}})
    *liste = &ControleFiche<TLumStringList>(*this, nom);
  OngletAppreciationsBulletin = &ControleFiche<TPageControl>(*this, "OngletAppreciationsBulletin");
  TabOrientation = &ControleFiche<TTabSheet>(*this, "TabOrientation");
  TabVieScolaire = &ControleFiche<TTabSheet>(*this, "TabVieScolaire");
  TabConseilDeClasse = &ControleFiche<TTabSheet>(*this, "TabConseilDeClasse");
  TabCommentaires = &ControleFiche<TTabSheet>(*this, "TabCommentaires");
  // These lists have their cells painted by the form too, so their built-in drawing is turned off
  // as it is for the grid.
  for (TLumStringList* l : {ListeAbsenceRetard, ListeAppreciationsGenerales, ListeCommentaires, ListeAppreciationCPE,
                            ListeFamille, ListeConseil})
    l->DefaulTLumDrawing = false;
  DeclarerColonnesPanneaux();
  // The grid's widths and the averages under them follow the page's size.
  PanelBulletin->OnResize = [this](TComponent*) { PanelBulletinResize(); };
  // The painters fill every cell themselves; the list's own bevel would cut the merged titles.
  BulletinEleve->DefaulTLumDrawing = false;
  // Undone by RetirerBoutonPhoto in the destructor; the two calls go together.
  PreparerBoutonPhoto(*BtnPhoto);
  GlyphePleinEcran(false);
  PreparerBoutonOrthographe(*BtnOrthographe);
  ++FichesVivantes;
}

TFicheAffichageBulletin::~TFicheAffichageBulletin() {
  // The photo button is withdrawn while it still exists, before the form's controls go. The global
  // pointer is then cleared only if it designates this form, so destroying another instance leaves
  // the active one in place.
  RetirerBoutonPhoto(BtnPhoto);
  if (FicheAffichageBulletin == this) FicheAffichageBulletin = nullptr;
  --FichesVivantes;
}

int32_t NombreFichesAffichageBulletin() { return FichesVivantes; }

// A frame with its corners out (enter full screen) or in (leave it).
void TFicheAffichageBulletin::GlyphePleinEcran(bool pleinEcran) {
  BtnPleinEcran->SetGlyph(GlyphesRessource(pleinEcran ? "AFFPETITECRAN" : "AFFPLEINECRAN", 16, 16, clBlack,
                                           [pleinEcran](TCanvas& c, int32_t x, TColor couleur) {
    c.Pen.Color = couleur;
    c.Brush.Color = clWhite;
    if (pleinEcran) c.Rectangle(x + 4, 4, x + 12, 12);
    else c.Rectangle(x + 1, 2, x + 15, 14);
    c.Brush.Color = couleur;
    c.FillRect(Rect(x + 1, 2, x + 15, 4));
  }));
  BtnPleinEcran->SetNumGlyphs(2);
}

void TFicheAffichageBulletin::DeclarerColonnesBulletin() {
  TLumStringList& l = *BulletinEleve;
  // The columns are declared at each activation, so any earlier ones are removed first, or they
  // would be there twice.
  l.SupprimerColonnes();
  for (const TColonneBulletin& c : kColonnes) {
    // The painters and the editor are kept by the grid long after this loop, so each captures its
    // own copy of the name. A column that takes no entry is given an empty editor.
    const std::string nom = c.Nom;
    l.AjouterColonne(
        nom, c.Largeur, [this, nom](TLumStringList*, int32_t, int32_t, TRect& r, TListLumDrawState) { PeindreTitre(nom, r); },
        {}, [this, nom](TLumStringList*, int32_t, int32_t row, TRect& r, TListLumDrawState) { PeindreCellule(nom, row, r); },
        EstColonneSaisie(nom) ? TEditeurColonne([this, nom](TLumStringList*, int32_t col, int32_t row,
                                                            TypeToucheDeValidation& touche, bool& continuer) {
          SaisirAppreciationService(nom, col, row, touche, continuer);
        })
                              : TEditeurColonne(),
        *c.Cle ? DialogsTexte(c.Cle, c.Titre) : std::string());
  }
}

// Shows the columns whose bit is in the content's mask. To be called before MettreEnPageBulletin,
// which asks the grid which columns are shown when it fits them to the page.
void TFicheAffichageBulletin::DefinirColonnesVisibles() {
  const TContenuBulletin& c = ContenuPageBulletin();
  for (const TColonneBulletin& k : kColonnes) BulletinEleve->DefinirColonneVisibleParNom(k.Nom, (c.MasqueColonnes & k.Masque) != 0);
}

// Recomputes the widths from the size class, fits them to the grid's inner width, then applies
// them. It reads the content's mask but rebuilds neither the content nor the wrapping of its
// texts, so it is cheap enough for each resize.
void TFicheAffichageBulletin::MettreEnPageBulletin() {
  std::array<int32_t, 20> actuelles{};
  for (size_t i = 0; i < kColonnes.size(); ++i) actuelles[i] = BulletinEleve->DonnerLargeurColonneParNom(kColonnes[i].Nom);
  bool derniere = true;
  // With no period selected, the page is treated as in the last period and the annual average
  // keeps its place in the count.
  if (const uint32_t periode = PeriodeSelectionnee(); periode != 0) derniere = EstDernierePeriodeDuDecoupage(periode);
  std::array<int32_t, 20> l = CalculerLargeursBulletin(std::max(ClasseLargeurFenetre, 1), ContenuPageBulletin().MasqueColonnes,
                                                       derniere, PleinEcran ? Width() : 0, actuelles);
  // The grid keeps within its page, room left for its vertical scroll bar: scrolled sideways,
  // its subject column would leave the view while an appreciation is entered.
  std::array<bool, 20> visibles{};
  for (size_t i = 0; i < kColonnes.size(); ++i) visibles[i] = BulletinEleve->EstColonneVisibleParNom(kColonnes[i].Nom);
  const int32_t place = BulletinEleve->ClientWidth() - LargeurBarreDefilement - 2;
  // Before the page has been placed the grid has no inner width; fitting to it would mean nothing,
  // so the computed widths are then used as they are.
  if (BulletinEleve->ClientWidth() > 0) l = AjusterLargeursBulletinALaPage(l, visibles, place);
  for (size_t i = 0; i < kColonnes.size(); ++i) BulletinEleve->DefinirLargeurColonneParNom(kColonnes[i].Nom, l[i]);
}

void TFicheAffichageBulletin::DefinirHauteursLignesBulletin() {
  TLumStringList& l = *BulletinEleve;
  const int32_t unite = kHauteurLigneBulletin;
  l.SetRowCount(1 + int32_t(ContenuPageBulletin().Lignes.size()));
  // Three units, one for each band of the averages' header that PeindreTitreMoyennes draws.
  l.DefinirHauteurLigne(0, 3 * unite);
  for (size_t i = 0; i < ContenuPageBulletin().Lignes.size(); ++i) {
    const TLigneBulletin& ligne = ContenuPageBulletin().Lignes[i];
    // The row is as high as the taller of its two sides, the wrapped appreciations or the subject
    // cell. A line with 4 rows of text, a teacher, 3 detailed sub-services and a grouping average
    // needs 1 + 1 + 3 + 1 = 6 rows, so 6 wins over 4.
    int32_t rangs = std::max(ligne.LignesTexte, 1);
    // The subject cell: the subject, the teacher row, one row per sub-service.
    rangs = std::max(rangs, 1 + (ligne.ProfesseursAffiches ? 1 : 0) + (ligne.Options[2] != 0 ? ligne.SousServices : 0) +
                                ligne.AvecMoyenneRegroupement);
    // The 4 extra pixels are the margins of the row: PeindreCellule starts its first text 2 pixels
    // under the top, which leaves 2 at the bottom.
    l.DefinirHauteurLigne(int32_t(i) + 1, rangs * unite + 4);
  }
  l.InvaliderListe();
}

void TFicheAffichageBulletin::PeindreTitre(const std::string& colonne, TRect r) {
  TCanvas& canvas = BulletinEleve->Canvas();
  canvas.Brush.Color = clBtnFace;
  canvas.FillRect(r);
  canvas.Font.Style = fsBold;
  canvas.Font.Color = clBlack;
  std::string titre;
  for (size_t i = 0; i < kColonnes.size(); ++i)
    if (colonne == kColonnes[i].Nom) {
      if (i >= kPremiereAppreciation) {
        titre = DonnerTitreColonneAppreciation(int32_t(i - kPremiereAppreciation + 1), ContenuPageBulletin());
        // The content may give a title made of nothing but spaces, or none; the column is then
        // headed by the general word for appreciations.
        if (titre.find_first_not_of(' ') == std::string::npos)
          titre = TexteCleVersEcran("EcnAffBulletinAppreciations", "Appr\xE9" "ciations");
      }
      else titre = *kColonnes[i].Cle ? DialogsTexte(kColonnes[i].Cle, kColonnes[i].Titre) : "";
    }
  size_t indice = 0;
  while (indice < kColonnes.size() && colonne != kColonnes[indice].Nom) ++indice;
  // The averages' columns leave here for the three-band header, which resets the bold style itself
  // before returning. An unknown name leaves the index at 20, outside this range, and is painted
  // as a plain empty title.
  if (indice >= kPremiereMoyenne && indice <= kDerniereMoyenne) {
    PeindreTitreMoyennes(indice, titre, r);
    return;
  }
  TRect zone = r;
  zone.Left += 2;
  zone.Right -= 2;
  canvas.DrawText(titre, zone, DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_NOPREFIX);
  canvas.Font.Style = 0;
}

// The averages' columns share one header in three bands: "Notes" over them all; the student's
// (on the class card, the class's) over points and student average, the class's over the class
// columns; each column's own title at the bottom. A merged band covers its columns' separators:
// each cell paints the whole band up to its own right edge.
void TFicheAffichageBulletin::PeindreTitreMoyennes(size_t indice, const std::string& titre, TRect r) {
  TCanvas& canvas = BulletinEleve->Canvas();
  const TLumStringList& l = *BulletinEleve;
  const TRect cellule = l.DonnerEtendueColonnes(kColonnes[indice].Nom);
  const int32_t tiers = (r.Bottom - r.Top) / 3;
  // The bottom band runs from y2 to the cell's real bottom, so it takes the remainder of the
  // division: a header 50 pixels high splits into 16, 16 and 18.
  const int32_t y1 = r.Top + tiers, y2 = r.Top + 2 * tiers;
  // The span, in this cell's coordinates, of the shown columns among [premier, dernier].
  const auto bande = [&](size_t premier, size_t dernier, int32_t haut, int32_t bas) {
    int32_t gauche = 0, droite = 0;
    bool trouve = false;
    // Hidden columns are passed over, so the span runs from the first shown column to the last. It
    // is then shifted to the cell being painted: for a cell that starts at 450 in the grid and is
    // drawn at 0, a span from 400 to 560 becomes -50 to 109.
    for (size_t k = premier; k <= dernier; ++k) {
      if (!l.EstColonneVisibleParNom(kColonnes[k].Nom)) continue;
      const TRect e = l.DonnerEtendueColonnes(kColonnes[k].Nom);
      if (!trouve) gauche = e.Left;
      droite = e.Right;
      trouve = true;
    }
    return TRect{r.Left + gauche - cellule.Left, haut, r.Left + droite - cellule.Left - 1, bas};
  };
  const auto peindreBande = [&](TRect etendue, const std::string& texte) {
    // The band as far as the grid shows it; the cell at its right end draws its text, its
    // painting spanning the whole band.
    etendue.Right = std::min(etendue.Right, BulletinEleve->ClientWidth() - 1);
    const bool derniere = etendue.Right <= r.Right;
    PeindreSurEtendue(canvas, r, etendue, [&](const TRect& e) {
      canvas.Brush.Color = clBtnFace;
      canvas.FillRect(Rect(e.Left, e.Top, e.Right + 1, e.Bottom));
      TRect z = e;
      if (derniere) canvas.DrawText(texte, z, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
      canvas.Pen.Color = clGray;
      canvas.MoveTo(e.Left, e.Bottom - 1);
      canvas.LineTo(e.Right + 1, e.Bottom - 1);
    }, true);
  };
  // On a class card the first of the two middle bands is headed by the class, so the band over the
  // class columns is left without text instead of repeating it.
  const bool eleve = ContenuPageBulletin().Eleve != 0;
  const std::string classe = TexteCleVersEcran("KorConstClasse", "Classe");
  peindreBande(bande(kPremiereMoyenne, kDerniereMoyenne, r.Top, y1), TexteCleVersEcran("KorConstNotes", "Notes"));
  if (indice <= kIndiceMoyenneEleve)
    peindreBande(bande(kPremiereMoyenne, kIndiceMoyenneEleve, y1, y2),
                 eleve ? TexteCleVersEcran("EcnAffBulletinEleve", "\xC9l\xE8ve") : classe);
  else
    peindreBande(bande(kIndiceMoyenneEleve + 1, kDerniereMoyenne, y1, y2), eleve ? classe : std::string());
  TRect z{r.Left + 1, y2, r.Right - 1, r.Bottom};
  canvas.DrawText(titre, z, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  canvas.Font.Style = 0;
}

namespace {
// A cell of `liste` within the rectangle being entered through the assistant.
bool EnSaisieParAssistant(const TFicheAffichageBulletin& f, const TLumStringList* liste, const TRect& r) {
  return EstCelluleSousAssistant(f.ListeSaisie, f.RectangleSaisie, liste, r);
}
}  // namespace

// Paints one cell of the body, by one of three routes: the subject, an appreciation or a value.
// Details are numbered alike in all three: 0 is the service, 1 and up its sub-services, and
// DETAIL_REGROUPEMENT the average of the grouping.
void TFicheAffichageBulletin::PeindreCellule(const std::string& colonne, int32_t row, TRect r) {
  const TContenuBulletin& c = ContenuPageBulletin();
  TCanvas& canvas = BulletinEleve->Canvas();
  canvas.Brush.Color = EnSaisieParAssistant(*this, BulletinEleve, r) ? clYellow : clWhite;
  canvas.FillRect(r);
  const int32_t fixes = BulletinEleve->FixedRows();
  // The background is painted before this test, so a row with no line in the content comes out
  // blank instead of keeping what was there, and the content is not read past its end.
  if (row < fixes || size_t(row - fixes) >= c.Lignes.size()) return;
  const size_t ligne = size_t(row - fixes);
  const TLigneBulletin& l = c.Lignes[ligne];
  const int32_t unite = kHauteurLigneBulletin;
  // The sub-service rows show only on a line that details its sub-services.
  const int32_t rangs = l.Options[2] != 0 ? DonnerNombreDetailsLigne(c, ligne) : 1;
  canvas.Font.Color = clBlack;
  // Where the cell's texts go: the subject cell's start right of the grouping's band.
  TRect cellule = r;
  // `detail`: the row whose colour the text takes.
  const auto ecrire = [&](int32_t rang, const std::string& texte, uint32_t alignement, bool gras, int32_t detail = 0) {
    canvas.Font.Style = gras ? fsBold : 0;
    canvas.Font.Color = TColor(DonnerCouleurDetailLigne(c, ligne, detail));
    TRect z{cellule.Left + 4, r.Top + 2 + rang * unite, cellule.Right - 4, r.Top + 2 + (rang + 1) * unite};
    // A text row that starts below the cell is dropped and one that crosses the bottom is trimmed,
    // so nothing spills into the next line. With a unit of 16, row 2 lies between 34 and 50 pixels
    // under the cell's top.
    if (z.Top >= r.Bottom) return;
    z.Bottom = std::min(z.Bottom, r.Bottom);
    canvas.DrawText(texte, z, alignement | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  };
  // The grouping's average band: the first row unit, grey, with the grouping's value of the
  // column (its name and average in the subject column), a line under it.
  const bool bande = ExisteMoyenneRegroupement(c, ligne);
  const auto peindreBande = [&](const std::string& texte, uint32_t alignement) {
    const TRect b{cellule.Left, r.Top, cellule.Right, std::min(r.Top + 2 + unite, r.Bottom)};
    canvas.Brush.Color = TColor(0xE2E2E2);
    canvas.FillRect(b);
    canvas.Font.Style = fsBold;
    canvas.Font.Color = clBlack;
    TRect z{b.Left + 4, b.Top + 2, b.Right - 4, b.Bottom};
    canvas.DrawText(texte, z, alignement | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    canvas.Pen.Color = clGray;
    canvas.MoveTo(b.Left, b.Bottom - 1);
    canvas.LineTo(b.Right, b.Bottom - 1);
    // Back to a white brush and a regular font, because the texts of the line itself are drawn
    // after the band on the same canvas.
    canvas.Brush.Color = clWhite;
    canvas.Font.Style = 0;
  };
  if (colonne == "ColAffichageMatiere") {
    // The vertical band is painted first and returns its right edge. The left limit moves past it
    // before anything else is written, so the average's band and the texts stay clear of the
    // grouping's name.
    if (l.PositionRegroupement != 0) cellule.Left = PeindreBandeRegroupement(row, r) + 1;
    if (bande) peindreBande(DonnerTexteMoyenneRegroupement(c, ligne, 1), DT_LEFT);
    const int32_t haut = DonnerRangeeDetail(c, ligne, 0);
    ecrire(haut, DonnerLibelleMatiereLigne(c, ligne, false), DT_LEFT, true);
    if (l.ProfesseursAffiches)
      ecrire(haut + 1, l.ProfesseursDifferents ? DonnerProfesseursLigne(c, ligne) : DonnerProfesseurDetail(c, ligne, 0),
             DT_LEFT, false);
    // Starts at 1, the service row having been written above. The sub-services are aligned right,
    // which sets them apart from the subject and the teachers.
    for (int32_t i = 1; i < rangs; ++i)
      ecrire(DonnerRangeeDetail(c, ligne, i), DonnerLibelleDetailLigne(c, ligne, i), DT_RIGHT, false, i);
    canvas.Font.Style = 0;
    return;
  }
  for (size_t k = kPremiereAppreciation; k < 20; ++k) {
    if (colonne != kColonnes[k].Nom) continue;
    if (bande) peindreBande(std::string(), DT_LEFT);
    const int32_t numero = int32_t(k - kPremiereAppreciation + 1);
    // Each row's own appreciation when the line details them, else the service row's.
    const int32_t lignesDetail = EstLigneDetailleeParSousService(l) ? rangs : 1;
    for (int32_t j = 0; j < lignesDetail; ++j) {
      const TDetailLigneBulletin* d = DetailLigne(c, ligne, j);
      // A detail with no entry in the content counts as having no text. Appreciations are numbered
      // from 1, as are their lines, while the stored array starts at 0, hence the two different
      // bases in this loop.
      const int32_t n = d == nullptr ? 0 : int32_t(d->Textes[size_t(numero - 1)].size());
      const int32_t haut = DonnerRangeeDetail(c, ligne, j);
      for (int32_t i = 1; i <= n; ++i)
        ecrire(haut + i - 1, DonnerLigneAppreciationService(c, ligne, j, numero, i), DT_LEFT, false);
    }
    return;
  }
  // A value column: the service row, then each sub-service row under the teacher row.
  const auto texte = [&](int32_t i) -> std::string {
    if (colonne == "ColAffichageVolumeHoraire") return DonnerVolumeHoraireDetail(c, ligne, i);
    if (colonne == "ColAffichageCoeff") return DonnerCoefficientDetail(c, ligne, i);
    if (colonne == "ColAffichageNbDevoirs") return DonnerNombreNotesDetail(c, ligne, i);
    if (colonne == "ColAffichageClassementEleve") return DonnerClassementDetail(c, ligne, i);
    if (colonne == "ColAffichageEvolutionEleve") return DonnerEvolutionDetail(c, ligne, i);
    if (colonne == "ColAffichageMoyenneAnnuelle") return DonnerMoyenneAnnuelleDetail(c, ligne, i);
    if (colonne == "ColAffichageRappelMoyenne1") return DonnerRappelMoyenneDetail(c, ligne, i, 1);
    if (colonne == "ColAffichageRappelMoyenne2") return DonnerRappelMoyenneDetail(c, ligne, i, 2);
    // The points are given for the service row alone: the sub-services and the grouping's band get
    // an empty text.
    if (colonne == "ColAffichageNbPointsEleve") return i == 0 ? DonnerPointsDetail(c, ligne, i) : std::string();
    if (colonne == "ColAffichageMoyenneEleve") return DonnerMoyenneEleveDetail(c, ligne, i);
    if (colonne == "ColAffichageMoyenneClasse") return DonnerMoyenneClasseDetail(c, ligne, i);
    if (colonne == "ColAffichageMoyenneInf") return DonnerMoyenneInfDetail(c, ligne, i);
    if (colonne == "ColAffichageMoyenneSup") return DonnerMoyenneSupDetail(c, ligne, i);
    // The bounds are averages in 256ths of a point: 8 * 256 is 0x0800 and 12 * 256 is 0x0C00. An
    // average of 11.5 is 0x0B80 and falls in the middle column. The three ranges touch without
    // overlapping, so an average is counted once.
    if (colonne == "ColAffichageInferieuresA8") return std::to_string(DonnerNombreMoyennesEntre(c, ligne, i, 0, 0x07FF));
    if (colonne == "ColAffichageEntre8Et12") return std::to_string(DonnerNombreMoyennesEntre(c, ligne, i, 0x0800, 0x0BFF));
    if (colonne == "ColAffichageSuperieuresA12")
      return std::to_string(DonnerNombreMoyennesEntre(c, ligne, i, 0x0C00, 0x1400));
    return {};
  };
  // The evolution shows its picture, centred in the row.
  const bool evolution = colonne == "ColAffichageEvolutionEleve";
  // Values go through here so that the evolution can show a picture in place of its sign. A
  // picture that would cross the cell's bottom is left out altogether, where a text would be
  // trimmed.
  const auto montrer = [&](int32_t rang, const std::string& t, bool gras, int32_t detail) {
    if (!evolution) return ecrire(rang, t, DT_RIGHT, gras, detail);
    const int32_t indice = IndiceImageEvolution(t);
    if (indice < 0) return;
    const TRect z{r.Left, r.Top + 2 + rang * unite, r.Right, r.Top + 2 + (rang + 1) * unite};
    if (z.Bottom <= r.Bottom) DessinerImageCentree(canvas, z, ImagesEvolution(), indice);
  };
  // The evolution's band stays empty, as the band writes text and would show the bare sign.
  if (bande) peindreBande(evolution ? std::string() : texte(DETAIL_REGROUPEMENT), DT_RIGHT);
  const std::string service = texte(0);
  // The service's value is bold unless it is in brackets: "12" is bold and "(12)" is not. The
  // sub-services below are in regular type in either case.
  montrer(DonnerRangeeDetail(c, ligne, 0), service, service.empty() || service[0] != '(', 0);
  for (int32_t i = 1; i < rangs; ++i) montrer(DonnerRangeeDetail(c, ligne, i), texte(i), false, i);
  // The canvas is shared by all the cells, so the style and colour are put back for whichever cell
  // is painted next.
  canvas.Font.Style = 0;
  canvas.Font.Color = clBlack;
}

int32_t TFicheAffichageBulletin::PeindreBandeRegroupement(int32_t row, const TRect& r) {
  const TContenuBulletin& c = ContenuPageBulletin();
  TCanvas& canvas = BulletinEleve->Canvas();
  const size_t ligne = size_t(row - BulletinEleve->FixedRows());
  size_t premiere = 0;
  // Besides the number of lines, the call gives the group's first line, from which the rectangle
  // covering all its rows is worked out.
  const int32_t lignes = DonnerNombreLignesGroupe(c, ligne, &premiere);
  // Every row of the group paints the whole band, so any one of them repainted alone keeps it.
  TRect b = RectangleFusionne(*BulletinEleve, r, row, BulletinEleve->FixedRows() + int32_t(premiere), lignes);
  // An eighth of the subject column, but at least 14 pixels, so that the turned name has room: a
  // column of 110 would give 13 and gets 14, one of 150 gets 18.
  b.Right = b.Left + std::max((r.Right - r.Left) / 8, 14);
  canvas.Brush.Style = bsSolid;
  canvas.Brush.Color = TColor(0xE2E2E2);
  canvas.FillRect(b);
  const std::string nom = DonnerTexteMoyenneRegroupement(c, ligne, 0);
  // The whole font is saved, because the height is changed as well as the style; PeindreCellule
  // goes on writing with this canvas straight after.
  const TFont police = canvas.Font;
  canvas.Font.Style = 0;
  canvas.Font.Color = clBlack;
  canvas.Font.Height = 12;
  // Centred both ways; a name longer than the band starts at its bottom and is cut at its top.
  const int32_t longueur = std::min(canvas.TextWidth(nom), b.Bottom - b.Top), hauteur = canvas.TextHeight(nom);
  // The text is turned by 90 degrees, so its height is what is centred across the band and its
  // length what is centred from top to bottom.
  DessinerTexteIncline(canvas, b, (b.Right - b.Left - hauteur) / 2, (b.Bottom - b.Top - longueur) / 2, 90, nom);
  canvas.Font = police;
  canvas.Brush.Style = bsSolid;
  canvas.Brush.Color = clWhite;
  canvas.Pen.Color = clGray;
  canvas.MoveTo(b.Right, b.Top);
  canvas.LineTo(b.Right, b.Bottom);
  // The separating line has just been drawn at this abscissa, which is why the caller starts its
  // texts one pixel further.
  return b.Right;
}

// Shows and fills the panels under the columns. It reads where the columns are at that moment, so
// it has to come after the widths are set and is called again after each change of layout.
void TFicheAffichageBulletin::AfficherMoyennesGenerales() {
  const TContenuBulletin& c = ContenuPageBulletin();
  for (const TPanneauMoyenne& p : kPanneauxMoyennes) {
    TLumPanel& panel = ControleFiche<TLumPanel>(*this, p.Nom);
    // A hidden column, or one scrolled out of the page, has no panel under it.
    const TRect etendue = BulletinEleve->DonnerEtendueColonnes(p.Colonne);
    const bool visible = BulletinEleve->EstColonneVisibleParNom(p.Colonne) && etendue.Right > etendue.Left &&
                         etendue.Right <= BulletinEleve->ClientWidth();
    panel.SetVisible(visible);
    if (visible) panel.SetCaption(TexteMoyenneGenerale(p.Nom, c));
  }
  TImage& image = ControleFiche<TImage>(*this, "ImageEvolution");
  // The bitmap is written straight into the image's picture, so the control is told of the change
  // by hand afterwards. Without a sign the picture is removed, or the previous student's arrow
  // would stay.
  const int32_t indice = IndiceImageEvolution(DonnerEvolutionGenerale(c));
  if (indice < 0) image.Picture().SetGraphic(nullptr);
  else ImagesEvolution().GetBitmap(indice, *image.Picture().Bitmap());
  image.PictureChanged();
  // The panels are placed by their columns and some have just been shown or hidden, so the row is
  // stacked again last.
  ReplacerPile(*this, *PanelMoyenne);
}

// Sets the columns first, then the panels that copy their positions. The content stays as it is,
// so the appreciations keep the line breaks of the last refresh.
void TFicheAffichageBulletin::PanelBulletinResize() {
  if (!BulletinActif) return;
  MettreEnPageBulletin();
  AfficherMoyennesGenerales();
}

// Lays the page out again for a new size, without reading the selection again. The controls are
// placed before the columns, because the columns are fitted to the grid's new inner width. The
// panels' own layout is left out when no card is shown.
void TFicheAffichageBulletin::Disposer() {
  if (!BulletinActif) return;
  if (Titre.Carte != 0) MettreEnPagePanneaux();
  ReplacerControles(*this);
  MettreEnPageBulletin();
  AfficherMoyennesGenerales();
}

// The full refresh: gathers the facts of the selection, has the title and card decided, rebuilds
// the content if there is a card, then sets the buttons. It is run at activation and at each
// change of selection.
void TFicheAffichageBulletin::ActualiserDepuisSelection() {
  // These two objects are not used again by name: they act by living until the end of the method,
  // while the lookups below move about in the student and class tables.
  TTableDomaine::TPosition pEleve(TableEleve()), pClasse(TableClasse());
  TFaitsTitreBulletin f;
  f.Classes = int32_t(ListesAnnexes[3].Selection.nombre);
  f.Eleves = int32_t(ListesAnnexes[5].Selection.nombre);
  uint32_t classe = PremierSelectionne(3);
  const uint32_t eleve = PremierSelectionne(5);
  // Beside the students list (the student file), the card is the one of the student's class in
  // the period, whatever the classes list last held.
  if (GenreListeAnnexe == 5 && f.Eleves == 1) {
    classe = ClasseDeEleveDansPeriode(eleve);
    f.Classes = classe != 0 ? 1 : 0;
  }
  if (f.Classes == 1) {
    f.NomClasse = TexteBaseVersEcran(DonnerNomClasseDeReference(classe));
    f.ClasseInterdite = ClasseInterditePour(classe);
    f.TitreClient = TitreClientPour(classe);
  }
  // The name is looked up for a single student only; with several, the title shows a number of
  // cards instead.
  if (f.Eleves == 1) TableEleve().SurReference(eleve, [&] { return f.NomEleve = TexteBaseVersEcran(DonnerNomEleve(3)), true; });
  if (f.Eleves > 1) f.BulletinsAImprimer = DonnerNombreBulletinsAImprimer();
  Titre = DeciderTitreBulletin(f);
  PanelTitre->SetCaption(Titre.Texte);
  PanelTitre->ChangeFont([this](TFont& f) { f.Color = Titre.Rouge ? clRed : clBlack; });
  PanelTitre->Invalidate();
  const bool montre = Titre.Carte != 0;
  PanelFenetreBulletin->SetVisible(montre);
  PanelBasBulletin->SetVisible(montre);
  if (montre) {
    // The content is refilled in place, so what the previous card held is released before the new
    // one is built over it.
    LibererTablesBulletin(ContenuPageBulletin());
    TSourcesBulletin sources;
    sources.Parametres = ParametresImpressionServices();
    TMesureMemo mesure(BulletinEleve->Canvas());
    // The measurer is a local object and the sources hold only its address, so the sources must
    // not be kept beyond this block.
    sources.Mesure = &mesure;
    sources.HauteurLigne = kHauteurLigneBulletin;
    // The widths the columns will get, for the wrapping of the appreciations.
    const std::array<int32_t, 20> l =
        CalculerLargeursBulletin(std::max(ClasseLargeurFenetre, 1), COL_APPRECIATION_1 | COL_APPRECIATION_2 | COL_APPRECIATION_3,
                                 true, 0, {});
    for (size_t i = 0; i < 3; ++i) sources.LargeursAppreciation[i] = l[kPremiereAppreciation + i];
    // The general blocks wrap at the council list's text column, the orientation comments at the
    // council list's comment column.
    const TLargeursPanneauxBulletin p = LargeursPanneauxBulletin(std::max(ClasseLargeurFenetre, 1));
    sources.LargeurBlocs = LargeurTexteBlocs(p.TexteConseil, p.Titre, LargeurPage(), PleinEcran);
    sources.LargeurOrientation = p.Orientation[2] + p.Orientation[5];
    if (Titre.Carte == 5) ConstruireBulletinEleve(ContenuPageBulletin(), eleve, classe, sources);
    else ConstruireBulletinClasse(ContenuPageBulletin(), classe, sources);
    // The order matters here: the visible columns decide the widths, and the row heights need the
    // number of text lines found while the content was built.
    DefinirColonnesVisibles();
    MettreEnPageBulletin();
    DefinirHauteursLignesBulletin();
    // The general averages belong to the student card. A connected teacher who is not a principal
    // teacher of the class does not get them.
    PanelMoyenne->SetVisible(Titre.Carte == 5 && (DonnerProfesseurConnecte() == 0 || !TitreClientPour(classe)));
    AfficherOngletsAppreciations(Titre.Carte);
    AfficherAttestations();
    RemplirListeAbsenceRetard(ContenuPageBulletin().DemiJourneesInjustifiees > 0, ContenuPageBulletin().PlacesManquees > 0);
    MettreEnPagePanneaux();
  }
  ActualiserCheckBoxInfosAssistant();
  ReplacerControles(*this);
  if (montre) AfficherMoyennesGenerales();
  // The side list's kind can lie outside the table of lists, so it is checked before being used as
  // an index and then counts as no selection.
  const int32_t elements = GenreListeAnnexe < NombreListesAnnexes ? int32_t(ListesAnnexes[GenreListeAnnexe].Selection.nombre) : 0;
  // In full screen the button stays enabled whatever the selection, or there would be no button
  // left to come back with. Otherwise it takes a single item in the side list, or a single class,
  // and in both cases no more than one student.
  BtnPleinEcran->SetEnabled(PleinEcran || (elements == 1 && f.Eleves <= 1) || (f.Classes == 1 && f.Eleves <= 1));
  // The spell-check pass runs over a shown card, for a user allowed the checker.
  BtnOrthographe->SetVisible(AvecDroitCorrecteurOrthographique());
  BtnOrthographe->SetEnabled(montre);
  BtnPhoto->SetVisible(AvecDroitPhotosEleves());
  BtnPhoto->SetEnabled(f.Eleves == 1 && PeriodeSelectionnee() != 0 && AvecDroitPhotosEleves());
  // Only an existing photo window is brought up to date. Its position depends on the mode, with
  // the same two values as in BtnPhotoClick and BtnPleinEcranClick.
  if (f.Eleves >= 1 && FichePhotoCreee()) AfficherFichePhoto(eleve, PleinEcran ? 10 : 2);
}

// The assistant of ready-made appreciations is offered on a student card to a user with its
// right; the box says whether it is on.
void TFicheAffichageBulletin::ActualiserCheckBoxInfosAssistant() {
  CheckBoxInfosAssistant->SetVisible(Titre.Carte == 5 && AvecDroitAssistantSaisie());
  CheckBoxInfosAssistant->SetChecked(AvecAssistantSaisieBulletin() && !AssistantAppreciationsDesactive());
  ReplacerPile(*this, *PanelTitreBulletin);
}

void TFicheAffichageBulletin::CheckBoxInfosAssistantClick(TComponent*) {
  DefinirOptionAssistantAppreciations(CheckBoxInfosAssistant->Checked());
}

// A selected row makes its line the current one; the grid keeps no selection.
void TFicheAffichageBulletin::BulletinEleveSurSelection(TLumCustomAbstractList*) {
  // The grid's rows include the header, so it is taken off to get the content's line. A click on
  // the header gives a negative number and leaves the current line alone.
  const int32_t ligne = BulletinEleve->Courant().Y - BulletinEleve->FixedRows();
  if (ligne >= 0 && size_t(ligne) < ContenuPageBulletin().Lignes.size()) LigneCourante = ligne;
  BulletinEleve->ViderSelection();
  BulletinEleve->InvaliderListe();
}

// The line under the mouse becomes the current one; over a value or text cell of a line the user
// may not enter, the cursor says so.
void TFicheAffichageBulletin::BulletinEleveMouseMove(TComponent*, TShiftState, int32_t X, int32_t Y) {
  // Both start at -1, so a mouse outside the cells gives a negative line and the ordinary cursor.
  // The subject column is recognised by its extent and left out, so the forbidden cursor appears
  // only over the other columns.
  int32_t col = -1, row = -1;
  BulletinEleve->DonnerCelluleSouris(X, Y, col, row);
  const int32_t ligne = row - BulletinEleve->FixedRows();
  TCursor curseur = crDefault;
  if (ligne >= 0 && size_t(ligne) < ContenuPageBulletin().Lignes.size()) {
    LigneCourante = ligne;
    const TRect matiere = BulletinEleve->DonnerEtendueColonnes(kColonnes[kIndiceMatiere].Nom);
    const bool surMatiere = X >= matiere.Left && X < matiere.Right;
    if (col >= 0 && !surMatiere && !ContenuPageBulletin().Lignes[size_t(ligne)].SaisieAutorisee) curseur = crNoDrop;
  }
  BulletinEleve->Cursor = curseur;
}

void TFicheAffichageBulletin::FormKeyDown(TComponent*, uint16_t& Key, TShiftState) {
  // 27 is the Escape key. Setting it to 0 consumes it, so no control of the page acts on it as
  // well. Outside full screen it is left to whoever else wants it.
  if (Key == 27 && PleinEcran) {
    Key = 0;
    BtnPleinEcranClick();
  }
}

void TFicheAffichageBulletin::BtnPhotoClick() { BasculerFichePhoto(*BtnPhoto, PremierSelectionne(5), PleinEcran ? 10 : 2); }

// The form's placement as asked for by the description. BtnPleinEcranClick changes the flag before
// it has the form placed, so the answer is already that of the new mode.
TRect TFicheAffichageBulletin::PlaceFenetre() {
  return PleinEcran ? Bounds(0, 0, Screen().Width, Screen().Height) : BoundsRect();
}

// Enters or leaves full screen. The button, the Escape key, the navigation panel and
// DesactiverBulletin all come through here. The flag is turned over first because the glyph, the
// form's placement and the layout at the end all depend on it, and the page is hidden while it
// changes parent.
void TFicheAffichageBulletin::BtnPleinEcranClick() {
  PleinEcran = !PleinEcran;
  PanelBulletin->Hide();
  GlyphePleinEcran(PleinEcran);
  if (PleinEcran) {
    // Created at the first passage to full screen and owned by the form; later passages only
    // refresh its contents and show it.
    if (PanneauNavigation == nullptr) {
      PanneauNavigation = new TPanelNavigationEleve(this);
      // Its boxes list the classes and the students of the selection; Escape leaves full screen.
      LierNavigationPleinEcran(*PanneauNavigation, [this] { BtnPleinEcranClick(); });
      DockerEmpile(*this, *PanneauNavigation, *PanelNavigation, Empiler().Taille(TPlacement::Reste, TPlacement::Reste));
    }
    PanneauNavigation->Actualiser();
    PanelTitre->Hide();
    PanelNavigation->Show();
    PanneauNavigation->Show();
    // The page leaves its host for its own form, which takes the whole monitor.
    ParentAvantPleinEcran = PanelBulletin->Parent();
    DockerEmpile(*this, *PanelBulletin, *this, Empiler().Taille(TPlacement::Reste, TPlacement::Reste));
    ReplacerControle(*this, *this);
    PanelBulletin->Show();
    Show();
  } else {
    // On the way back the page returns to the parent it was taken from, again after the host's own
    // strip if there is one. The remembered parent is then forgotten, since the host may be gone
    // by the next time.
    if (PanneauNavigation != nullptr) PanneauNavigation->Hide();
    PanelNavigation->Hide();
    PanelTitre->Show();
    if (ParentAvantPleinEcran != nullptr)
      DockerEmpile(*this, *PanelBulletin, *ParentAvantPleinEcran, Empiler().Taille(TPlacement::Reste, TPlacement::Reste),
                   ApresHote);
    ParentAvantPleinEcran = nullptr;
    PanelBulletin->Show();
    Hide();
  }
  // The page has a new parent and a new size, so it is laid out again; the card itself has not
  // changed and is not rebuilt.
  Disposer();
  if (FichePhotoCreee()) {
    const int32_t emplacement = PleinEcran ? 10 : 2;
    // The two modes have separate photo states, so the button is pressed or released according to
    // the one just entered.
    if (const TEtatFichePhoto* etat = EtatFichePhoto(emplacement)) BtnPhoto->SetDown(etat->Affichee);
    AfficherFichePhoto(PremierSelectionne(5), emplacement);
  }
}

// ---------------------------------------------------------------- activation

namespace {

// Whether the page docked the student selection list (it hides only what it docked), and the
// side list's selection the docked list was last filled for.
bool SelectionElevesBulletin = false;
// Compared with the current selection to find out whether the docked student list must be filled
// again.
std::vector<uint32_t> SelectionCoteBulletin;

std::vector<uint32_t> SelectionCote() {
  std::vector<uint32_t> v;
  // A kind outside the table gives an empty list. The numbers keep the order of the selection, so
  // the comparison made with them also sees a change of order.
  if (GenreListeAnnexe >= NombreListesAnnexes) return v;
  const TListeNumeros& n = ListesAnnexes[GenreListeAnnexe].Selection;
  for (uint32_t i = 1; i <= n.nombre; ++i) v.push_back(DonnerElementListeNumeros(n, i));
  return v;
}

// Beside the classes or groups list, the students of the selected class are listed under it: the
// one picked there is the card's student, none the class's card. A student picked on another
// screen and not in that class is no longer selected.
void DockerSelectionElevesBulletin() {
  if (GenreListeAnnexe != 3 && GenreListeAnnexe != 4) return;
  const TLumSortedStringList* cote = ListesAnnexes[GenreListeAnnexe].Liste;
  // If the side list is not on screen, or a student list is already displayed by someone else,
  // nothing is docked and the flag stays false. DesactiverBulletin then leaves that other list
  // alone.
  if (cote == nullptr || cote->Parent() == nullptr || EtatListeElevesSelection().Affichee) return;
  SelectionCoteBulletin = SelectionCote();
  SelectionElevesBulletin = true;
  // Into the side area, under the side list's window (which keeps the height of its rows).
  TWinControl* fenetre = cote->Parent();
  AfficherListeElevesSelection(fenetre->Parent() != nullptr ? fenetre->Parent() : fenetre);
}

// Another class chosen in the side list: the docked list is filled again with its students (none
// picked). The selected students are then the ones picked in the docked list, whatever another
// screen left selected.
void RemplirSelectionElevesBulletin() {
  if (!SelectionElevesBulletin) return;
  // Refreshing goes through a hook that may not be installed, hence the first test. The second
  // keeps the student picked in the docked list as long as the class does not change.
  if (ActualiserListeElevesSelection && SelectionCote() != SelectionCoteBulletin) {
    SelectionCoteBulletin = SelectionCote();
    ActualiserListeElevesSelection(true);
  }
  // The selection is emptied before the picks are copied in, so a student left by another screen
  // disappears. With no pick it stays empty, and the title rules then lead to the class card.
  TListeNumeros& eleves = ListesAnnexes[5].Selection;
  ReinitialiserListeNumeros(eleves);
  for (uint32_t eleve : ElevesChoisisListeElevesSelection()) AjouterEnFinDeListeNumeros(eleve, eleves);
}

}  // namespace

// Opens the page in `Hote`; a null host or a page already open is ignored. The columns and the
// published content come before the first refresh, which needs both, and the docked list is filled
// before it because it decides which student is shown.
void ActiverBulletin(TWinControl* Hote, TControl* Apres) {
  if (BulletinActif || Hote == nullptr) return;
  BulletinActif = true;
  CreerFicheMemorisee(FicheAffichageBulletin);
  TFicheAffichageBulletin& f = *FicheAffichageBulletin;
  f.PanelBulletin->Hide();
  // The rest of the host, past `Apres` (the host's own strip) when one is given.
  f.ApresHote = Apres;
  DockerEmpile(f, *f.PanelBulletin, *Hote, Empiler().Taille(TPlacement::Reste, TPlacement::Reste), Apres);
  f.DeclarerColonnesBulletin();
  ContenuBulletinAffiche() = &ContenuPageBulletin();
  CreerFichePhoto();
  // Shown first: a hidden control takes no place in its host's stack.
  f.PanelBulletin->Show();
  DockerSelectionElevesBulletin();
  RemplirSelectionElevesBulletin();
  f.ActualiserDepuisSelection();
}

// Closes the page in the reverse spirit of ActiverBulletin; calling it when nothing is open does
// nothing. The form is released last of all, and the active flag falls only after it, so an
// activation arriving in between is ignored.
void DesactiverBulletin() {
  if (!BulletinActif) return;
  TFicheAffichageBulletin* f = FicheAffichageBulletin;
  if (f != nullptr) {
    // Full screen is left first, while the content still exists, because doing so runs a complete
    // layout that reads it.
    if (f->PleinEcran) f->BtnPleinEcranClick();
    f->PanelBulletin->Hide();
  }
  // The tables are released before the empty content is assigned over the object that refers to
  // them. The published address is then withdrawn, which makes ActualiserBulletin return at once.
  LibererTablesBulletin(ContenuPageBulletin());
  ContenuPageBulletin() = TContenuBulletin{};
  ContenuBulletinAffiche() = nullptr;
  LibererAffichageServices();
  LibererFichePhoto();
  if (SelectionElevesBulletin) {
    // Cleared before the list is hidden, so that a refresh or a layout run meanwhile no longer
    // deals with the docked list.
    SelectionElevesBulletin = false;
    SelectionCoteBulletin.clear();
    MasquerListeElevesSelection();
  }
  if (f != nullptr) {
    // Home in its own form before the host may go.
    DockerEmpile(*f, *f->PanelBulletin, *f, Empiler().Taille(TPlacement::Reste, TPlacement::Reste));
    f->ApresHote = nullptr;
    f->PanelBulletin->Show();
    LibererFicheMemorisee(FicheAffichageBulletin);
  }
  BulletinActif = false;
}

void DisposerBulletin() {
  if (BulletinActif && FicheAffichageBulletin != nullptr) FicheAffichageBulletin->Disposer();
  // The docked student list follows the side area (the period selector over it may grow).
  if (SelectionElevesBulletin) DisposerListeElevesSelection();
}

void ActualiserBulletin() {
  // The published content is tested as well as the flag, because the flag is already true during
  // the first steps of ActiverBulletin and still true during the closing.
  if (!BulletinActif || FicheAffichageBulletin == nullptr || ContenuBulletinAffiche() == nullptr) return;
  RemplirSelectionElevesBulletin();
  // The form is tested again because filling the student list runs other code in between.
  if (FicheAffichageBulletin != nullptr) FicheAffichageBulletin->ActualiserDepuisSelection();
}

// Registers the form and connects the page to the rest of the program, which reaches it through
// these hooks. The page hooks and the panel hooks lead to the same two functions, which share one
// form; whichever host asks first gets it until it is closed.
void InitialiserAffichageBulletin() {
  EnregistrerDescriptionFiche("FicheAffichageBulletin", DescriptionBulletin(), GestionnairesBulletin());
  TCrochetsEcrans& c = CrochetsEcrans();
  c.PageBulletin.Afficher.Installer("EcnAffBulletin", [](TWinControl* hote) { ActiverBulletin(hote); });
  c.PageBulletin.Masquer.Installer("EcnAffBulletin", DesactiverBulletin);
  c.PageBulletin.Actualiser.Installer("EcnAffBulletin", [](bool) { ActualiserBulletin(); });
  c.AfficherPanneauBulletin.Installer("EcnAffBulletin", [](TWinControl* hote) { ActiverBulletin(hote); });
  c.MasquerPanneauBulletin.Installer("EcnAffBulletin", DesactiverBulletin);
  c.ActualiserBulletinSurSelection.Installer("EcnAffBulletin", ActualiserBulletin);
  // Answers for two screens: this page or the one tracked by ReleveActif is enough to say yes.
  c.BulletinOuReleveAffiche.Installer("EcnAffBulletin", [] { return BulletinActif || ReleveActif; });
  // The printing tab's services selection changed: the shown card reads its appreciations again.
  CrochetsImpressionBulletins().ActualiserAppreciationsBulletin = ActualiserBulletin;
}

}  // namespace korvale
