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

TFicheAffichageBulletin* FicheAffichageBulletin = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffichageBulletin);
bool BulletinActif = false;
uint8_t OngletAppreciationsMemorise = 2;

namespace {

int32_t FichesVivantes = 0;
// The content the page shows while it is active.
TContenuBulletin ContenuPage;

constexpr int32_t kHauteurLigneBulletin = 16;
constexpr int32_t kHauteurLigneVieScolaire = 22;
constexpr int32_t kLargeurNiveauAttestation = 150;
constexpr int32_t kGrisOrientation = 0xE2E2E2;

// The widths of the size classes 1 to 9 (entry 0 unused).
constexpr int32_t kLargeurMatiere[10] = {100, 100, 100, 110, 110, 120, 130, 150, 150, 150};
constexpr int32_t kLargeurNumerique[10] = {40, 40, 40, 40, 40, 50, 55, 65, 65, 65};
constexpr int32_t kLargeurRepartition[10] = {20, 20, 20, 20, 40, 50, 55, 65, 65, 65};
constexpr int32_t kLargeurRang[10] = {10, 10, 10, 35, 35, 45, 60, 80, 80, 80};
constexpr int32_t kLargeurAppreciations[10] = {65, 65, 65, 65, 155, 170, 195, 235, 235, 235};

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

enum : size_t { kIndiceMatiere = 0, kIndiceClassement = 4, kIndiceAnnuelle = 6, kPremiereMoyenne = 9,
                kIndiceMoyenneEleve = 10, kIndiceInf = 12, kIndiceSup = 13, kPremiereRepartition = 14,
                kDerniereMoyenne = 16, kPremiereAppreciation = 17 };


// The grid's columns an entry opens on: the three appreciations and the evolution sign.
bool EstColonneSaisie(const std::string& nom) {
  return nom == "ColAffichageEvolutionEleve" || nom.rfind("ColAffichageAppreciation", 0) == 0;
}

// The evolution pictures, 12 pixels square: 0 up (better), 1 level, 2 down (worse).
TImageList& ImagesEvolution() {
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
  std::vector<std::string> Couper(const std::string& texte, int32_t largeur) override {
    std::vector<std::string> lignes;
    std::string ligne, mot;
    const auto ajouterMot = [&] {
      if (mot.empty()) return;
      const std::string essai = ligne.empty() ? mot : ligne + " " + mot;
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
        if (c == '\n') {
          lignes.push_back(ligne);
          ligne.clear();
        }
      } else if (c != '\r') {
        mot += c;
      }
    }
    ajouterMot();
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
constexpr TPanneauMoyenne kPanneauxMoyennes[] = {
    {"PanelClassementGeneral", "ColAffichageClassementEleve"}, {"PanelEvolution", "ColAffichageEvolutionEleve"},
    {"PanelMoyAnnuelle", "ColAffichageMoyenneAnnuelle"},
    {"PanelT1", "ColAffichageRappelMoyenne1"},                 {"PanelT2", "ColAffichageRappelMoyenne2"},
    {"PanelNbPoints", "ColAffichageNbPointsEleve"},            {"Panel1", "ColAffichageMoyenneEleve"},
    {"Panel2", "ColAffichageMoyenneClasse"},
};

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
  for (const auto& [champ, parent] : {std::pair{"AddictRichEditCorrecteur", "PanelFenetreBulletin"},
                                      std::pair{"AddictRichEditCorrecteur1", "TabVieScolaire"},
                                      std::pair{"AddictRichEditCorrecteur2", "PanelAppreciationsGenerales"},
                                      std::pair{"AddictRichEditCorrecteur3", "TabCommentaires"}})
    d.push_back({champ, "TMemoOrthographe", parent, SurCellule(), {}, TPoliceFiche(8), clWhite, 0});
  return d;
}

const TDescriptionFiche& DescriptionBulletin() {
  static const TDescriptionFiche d = ConstruireDescriptionBulletin();
  return d;
}

const TGestionnairesFiche& GestionnairesBulletin() {
  using F = TFicheAffichageBulletin;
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

uint32_t PremierSelectionne(uint8_t genre) {
  const TListeNumeros& n = ListesAnnexes[genre].Selection;
  return n.nombre > 0 ? DonnerElementListeNumeros(n, 1) : 0;
}

// The class's student-card title for a connected teacher who is no principal teacher of it.
bool TitreClientPour(uint32_t classe) {
  const uint32_t professeur = DonnerProfesseurConnecte();
  return professeur != 0 && !EstProfesseurPrincipalDeClasse(professeur, classe);
}

// The student's first class over the selected period; 0 for none.
uint32_t ClasseDeEleveDansPeriode(uint32_t eleve) {
  TDescriptionPeriode periode;
  DonnerDatesPeriodeSelectionnee(periode);
  uint32_t classe = 0;
  ParcourirClassesDeEleve(eleve, true, periode.Debut, periode.Fin, [&] { return classe = TableClasse().NumeroCourant(), true; });
  return classe;
}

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

TLargeursBulletin LargeursBulletin(int32_t classe) {
  const size_t i = size_t(std::clamp(classe, 1, 9));
  return {kLargeurMatiere[i], kLargeurNumerique[i], kLargeurRepartition[i], kLargeurRang[i], kLargeurAppreciations[i]};
}

const std::array<TColonneBulletin, 20>& ColonnesBulletin() { return kColonnes; }

std::array<int32_t, 20> CalculerLargeursBulletin(int32_t classeTaille, uint32_t masque, bool derniere,
                                                  int32_t pagePleinEcran, const std::array<int32_t, 20>& actuelles) {
  const TLargeursBulletin t = LargeursBulletin(classeTaille);
  std::array<int32_t, 20> l = actuelles;
  int32_t budget = std::max(t.Appreciations - 3 * t.Repartition, 0);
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
    const bool cachee = !visible(i) || (i == kIndiceAnnuelle && !derniere);
    // The lowest average stands for the lowest and highest pair.
    if (cachee && i != kIndiceSup) budget += i == kIndiceInf ? 2 * t.Numerique : largeur;
  }
  int32_t montrees = 0;
  for (size_t i = kPremiereAppreciation; i < 20; ++i) montrees += visible(i) ? 1 : 0;
  if (montrees > 0)
    for (size_t i = kPremiereAppreciation; i < 20; ++i)
      l[i] = int32_t(std::lround(double(budget) / montrees));
  return l;
}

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
  const int32_t retrait = (total - place + appreciations - 1) / appreciations;
  for (size_t i = kPremiereAppreciation; i < r.size(); ++i)
    if (visibles[i]) r[i] = std::max(kLargeurMinAppreciationBulletin, r[i] - retrait);
  return r;
}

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
  t.Texte = std::to_string(f.BulletinsAImprimer) + " " +
            TexteCleVersEcran("EcnAffBulletinSelectionnesPourImpression", "bulletins s\xE9lectionn\xE9s pour l'impression");
  return t;
}

int32_t IndiceImageEvolution(const std::string& evolution) {
  if (evolution == "+") return 0;
  if (evolution == "=") return 1;
  if (evolution == "-") return 2;
  return -1;
}

int32_t DonnerNombreBulletinsAImprimer() {
  TDescriptionPeriode periode;
  DonnerDatesPeriodeSelectionnee(periode);
  int32_t total = 0;
  const TListeNumeros& n = ListesAnnexes[5].Selection;
  for (uint32_t i = 1; i <= n.nombre; ++i)
    total += int32_t(CompterClassesDeEleve(DonnerElementListeNumeros(n, i), periode.Debut, periode.Fin));
  return total;
}


// ---------------------------------------------------------------- the lists under the grid: rules

TLargeursPanneauxBulletin LargeursPanneauxBulletin(int32_t classe) {
  // Entry 0 unused; the size classes 1 to 9.
  static constexpr int32_t titre[10] = {0, 120, 120, 160, 160, 200, 250, 300, 300, 300};
  static constexpr int32_t conseil[10] = {0, 120, 120, 477, 600, 700, 800, 1200, 1200, 1200};
  static constexpr int32_t commentaires[10] = {0, 120, 120, 477, 625, 775, 950, 1200, 1200, 1200};
  static constexpr int32_t famille[10] = {0, 100, 100, 140, 140, 160, 190, 230, 230, 230};
  static constexpr int32_t orientation[10] = {0, 40, 40, 100, 120, 140, 160, 190, 190, 190};
  static constexpr int32_t specialite[10] = {0, 40, 40, 120, 150, 180, 210, 250, 250, 250};
  static constexpr int32_t commentaire[10] = {0, 40, 40, 130, 160, 200, 240, 280, 280, 280};
  static constexpr int32_t avis[10] = {0, 40, 40, 60, 70, 80, 90, 100, 100, 100};
  static constexpr int32_t precision[10] = {0, 80, 80, 120, 120, 120, 120, 120, 120, 120};
  const size_t i = size_t(std::clamp(classe, 1, 9));
  return {titre[i], conseil[i], commentaires[i],
          {famille[i], orientation[i], specialite[i], specialite[i], commentaire[i], avis[i]},
          70, 90, precision[i], 30};
}

TOngletsAppreciations DeciderOngletsAppreciations(int32_t carte, bool orientation, bool commentaires, bool cpe,
                                                  uint8_t pageMemorisee) {
  TOngletsAppreciations o;
  if (orientation || commentaires || cpe) {
    const bool eleve = carte == 5;
    o.Onglets = true;
    o.LibelleConseil = false;
    o.Orientation = eleve && orientation;
    o.VieScolaire = eleve && cpe;
    o.Commentaires = eleve && commentaires;
  }
  const bool visibles[4] = {o.Orientation, o.VieScolaire, true, o.Commentaires};
  o.PageActive = pageMemorisee < 4 && visibles[pageMemorisee] ? pageMemorisee : 2;
  return o;
}

int32_t LargeurTexteBlocs(int32_t largeurClasse, int32_t titre, int32_t page, bool pleinEcran) {
  const int32_t place = page - titre - 30;
  if (page <= 0) return largeurClasse;
  if (pleinEcran) return std::max(largeurClasse, place);
  return std::max(std::min(largeurClasse, place), 40);
}

int32_t DonnerNombreLignesDemandesFamille(const TContenuBulletin& c) {
  int32_t lignes = 1;
  for (const TBlocOrientation& b : c.BlocsOrientation)
    if ((b.Genre == 1 || b.Genre == 2) && b.Voeu != 0) lignes = std::max(lignes, b.Rang);
  return lignes;
}

int32_t DonnerHauteurBlocOrientation(const TContenuBulletin& c, uint8_t genre, int32_t rang) {
  for (const TBlocOrientation& b : c.BlocsOrientation)
    if (b.Genre == genre && b.Rang == rang) return b.Hauteur;
  return 0;
}

TColonnesVieScolaire DeciderColonnesVieScolaire(const TOptionsPresentationBulletin& o, bool avecInjustifiees,
                                                bool avecHeures, bool restreint) {
  TColonnesVieScolaire v;
  const bool absences = o.AbsencesRetards && !restreint, punitions = o.Punitions && !restreint,
             sanctions = o.Sanctions && !restreint;
  v.Colonnes = {absences, absences, absences && avecInjustifiees && o.DetailInjustifiees,
                absences && avecHeures && o.DetailPlacesManquees, absences, absences, punitions, punitions,
                sanctions, sanctions};
  v.Visible = absences || punitions || sanctions;
  return v;
}

// ---------------------------------------------------------------- the form

TFicheAffichageBulletin::TFicheAffichageBulletin(TComponent* AOwner) : TForm(AOwner) {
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
  for (TLumStringList* l : {ListeAbsenceRetard, ListeAppreciationsGenerales, ListeCommentaires, ListeAppreciationCPE,
                            ListeFamille, ListeConseil})
    l->DefaulTLumDrawing = false;
  DeclarerColonnesPanneaux();
  // The grid's widths and the averages under them follow the page's size.
  PanelBulletin->OnResize = [this](TComponent*) { PanelBulletinResize(); };
  // The painters fill every cell themselves; the list's own bevel would cut the merged titles.
  BulletinEleve->DefaulTLumDrawing = false;
  PreparerBoutonPhoto(*BtnPhoto);
  GlyphePleinEcran(false);
  PreparerBoutonOrthographe(*BtnOrthographe);
  ++FichesVivantes;
}

TFicheAffichageBulletin::~TFicheAffichageBulletin() {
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
  l.SupprimerColonnes();
  for (const TColonneBulletin& c : kColonnes) {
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

void TFicheAffichageBulletin::DefinirColonnesVisibles() {
  const TContenuBulletin& c = ContenuPage;
  for (const TColonneBulletin& k : kColonnes) BulletinEleve->DefinirColonneVisibleParNom(k.Nom, (c.MasqueColonnes & k.Masque) != 0);
}

void TFicheAffichageBulletin::MettreEnPageBulletin() {
  std::array<int32_t, 20> actuelles{};
  for (size_t i = 0; i < kColonnes.size(); ++i) actuelles[i] = BulletinEleve->DonnerLargeurColonneParNom(kColonnes[i].Nom);
  bool derniere = true;
  if (const uint32_t periode = PeriodeSelectionnee(); periode != 0) derniere = EstDernierePeriodeDuDecoupage(periode);
  std::array<int32_t, 20> l = CalculerLargeursBulletin(std::max(ClasseLargeurFenetre, 1), ContenuPage.MasqueColonnes,
                                                       derniere, PleinEcran ? Width() : 0, actuelles);
  // The grid keeps within its page, room left for its vertical scroll bar: scrolled sideways,
  // its subject column would leave the view while an appreciation is entered.
  std::array<bool, 20> visibles{};
  for (size_t i = 0; i < kColonnes.size(); ++i) visibles[i] = BulletinEleve->EstColonneVisibleParNom(kColonnes[i].Nom);
  const int32_t place = BulletinEleve->ClientWidth() - LargeurBarreDefilement - 2;
  if (BulletinEleve->ClientWidth() > 0) l = AjusterLargeursBulletinALaPage(l, visibles, place);
  for (size_t i = 0; i < kColonnes.size(); ++i) BulletinEleve->DefinirLargeurColonneParNom(kColonnes[i].Nom, l[i]);
}

void TFicheAffichageBulletin::DefinirHauteursLignesBulletin() {
  TLumStringList& l = *BulletinEleve;
  const int32_t unite = kHauteurLigneBulletin;
  l.SetRowCount(1 + int32_t(ContenuPage.Lignes.size()));
  l.DefinirHauteurLigne(0, 3 * unite);
  for (size_t i = 0; i < ContenuPage.Lignes.size(); ++i) {
    const TLigneBulletin& ligne = ContenuPage.Lignes[i];
    int32_t rangs = std::max(ligne.LignesTexte, 1);
    // The subject cell: the subject, the teacher row, one row per sub-service.
    rangs = std::max(rangs, 1 + (ligne.ProfesseursAffiches ? 1 : 0) + (ligne.Options[2] != 0 ? ligne.SousServices : 0) +
                                ligne.AvecMoyenneRegroupement);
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
        titre = DonnerTitreColonneAppreciation(int32_t(i - kPremiereAppreciation + 1), ContenuPage);
        if (titre.find_first_not_of(' ') == std::string::npos)
          titre = TexteCleVersEcran("EcnAffBulletinAppreciations", "Appr\xE9" "ciations");
      }
      else titre = *kColonnes[i].Cle ? DialogsTexte(kColonnes[i].Cle, kColonnes[i].Titre) : "";
    }
  size_t indice = 0;
  while (indice < kColonnes.size() && colonne != kColonnes[indice].Nom) ++indice;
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
  const int32_t y1 = r.Top + tiers, y2 = r.Top + 2 * tiers;
  // The span, in this cell's coordinates, of the shown columns among [premier, dernier].
  const auto bande = [&](size_t premier, size_t dernier, int32_t haut, int32_t bas) {
    int32_t gauche = 0, droite = 0;
    bool trouve = false;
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
  const bool eleve = ContenuPage.Eleve != 0;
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

void TFicheAffichageBulletin::PeindreCellule(const std::string& colonne, int32_t row, TRect r) {
  const TContenuBulletin& c = ContenuPage;
  TCanvas& canvas = BulletinEleve->Canvas();
  canvas.Brush.Color = EnSaisieParAssistant(*this, BulletinEleve, r) ? clYellow : clWhite;
  canvas.FillRect(r);
  const int32_t fixes = BulletinEleve->FixedRows();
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
    canvas.Brush.Color = clWhite;
    canvas.Font.Style = 0;
  };
  if (colonne == "ColAffichageMatiere") {
    if (l.PositionRegroupement != 0) cellule.Left = PeindreBandeRegroupement(row, r) + 1;
    if (bande) peindreBande(DonnerTexteMoyenneRegroupement(c, ligne, 1), DT_LEFT);
    const int32_t haut = DonnerRangeeDetail(c, ligne, 0);
    ecrire(haut, DonnerLibelleMatiereLigne(c, ligne, false), DT_LEFT, true);
    if (l.ProfesseursAffiches)
      ecrire(haut + 1, l.ProfesseursDifferents ? DonnerProfesseursLigne(c, ligne) : DonnerProfesseurDetail(c, ligne, 0),
             DT_LEFT, false);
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
    if (colonne == "ColAffichageNbPointsEleve") return i == 0 ? DonnerPointsDetail(c, ligne, i) : std::string();
    if (colonne == "ColAffichageMoyenneEleve") return DonnerMoyenneEleveDetail(c, ligne, i);
    if (colonne == "ColAffichageMoyenneClasse") return DonnerMoyenneClasseDetail(c, ligne, i);
    if (colonne == "ColAffichageMoyenneInf") return DonnerMoyenneInfDetail(c, ligne, i);
    if (colonne == "ColAffichageMoyenneSup") return DonnerMoyenneSupDetail(c, ligne, i);
    if (colonne == "ColAffichageInferieuresA8") return std::to_string(DonnerNombreMoyennesEntre(c, ligne, i, 0, 0x07FF));
    if (colonne == "ColAffichageEntre8Et12") return std::to_string(DonnerNombreMoyennesEntre(c, ligne, i, 0x0800, 0x0BFF));
    if (colonne == "ColAffichageSuperieuresA12")
      return std::to_string(DonnerNombreMoyennesEntre(c, ligne, i, 0x0C00, 0x1400));
    return {};
  };
  // The evolution shows its picture, centred in the row.
  const bool evolution = colonne == "ColAffichageEvolutionEleve";
  const auto montrer = [&](int32_t rang, const std::string& t, bool gras, int32_t detail) {
    if (!evolution) return ecrire(rang, t, DT_RIGHT, gras, detail);
    const int32_t indice = IndiceImageEvolution(t);
    if (indice < 0) return;
    const TRect z{r.Left, r.Top + 2 + rang * unite, r.Right, r.Top + 2 + (rang + 1) * unite};
    if (z.Bottom <= r.Bottom) DessinerImageCentree(canvas, z, ImagesEvolution(), indice);
  };
  if (bande) peindreBande(evolution ? std::string() : texte(DETAIL_REGROUPEMENT), DT_RIGHT);
  const std::string service = texte(0);
  montrer(DonnerRangeeDetail(c, ligne, 0), service, service.empty() || service[0] != '(', 0);
  for (int32_t i = 1; i < rangs; ++i) montrer(DonnerRangeeDetail(c, ligne, i), texte(i), false, i);
  canvas.Font.Style = 0;
  canvas.Font.Color = clBlack;
}

int32_t TFicheAffichageBulletin::PeindreBandeRegroupement(int32_t row, const TRect& r) {
  const TContenuBulletin& c = ContenuPage;
  TCanvas& canvas = BulletinEleve->Canvas();
  const size_t ligne = size_t(row - BulletinEleve->FixedRows());
  size_t premiere = 0;
  const int32_t lignes = DonnerNombreLignesGroupe(c, ligne, &premiere);
  // Every row of the group paints the whole band, so any one of them repainted alone keeps it.
  TRect b = RectangleFusionne(*BulletinEleve, r, row, BulletinEleve->FixedRows() + int32_t(premiere), lignes);
  b.Right = b.Left + std::max((r.Right - r.Left) / 8, 14);
  canvas.Brush.Style = bsSolid;
  canvas.Brush.Color = TColor(0xE2E2E2);
  canvas.FillRect(b);
  const std::string nom = DonnerTexteMoyenneRegroupement(c, ligne, 0);
  const TFont police = canvas.Font;
  canvas.Font.Style = 0;
  canvas.Font.Color = clBlack;
  canvas.Font.Height = 12;
  // Centred both ways; a name longer than the band starts at its bottom and is cut at its top.
  const int32_t longueur = std::min(canvas.TextWidth(nom), b.Bottom - b.Top), hauteur = canvas.TextHeight(nom);
  DessinerTexteIncline(canvas, b, (b.Right - b.Left - hauteur) / 2, (b.Bottom - b.Top - longueur) / 2, 90, nom);
  canvas.Font = police;
  canvas.Brush.Style = bsSolid;
  canvas.Brush.Color = clWhite;
  canvas.Pen.Color = clGray;
  canvas.MoveTo(b.Right, b.Top);
  canvas.LineTo(b.Right, b.Bottom);
  return b.Right;
}

void TFicheAffichageBulletin::AfficherMoyennesGenerales() {
  const TContenuBulletin& c = ContenuPage;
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
  const int32_t indice = IndiceImageEvolution(DonnerEvolutionGenerale(c));
  if (indice < 0) image.Picture().SetGraphic(nullptr);
  else ImagesEvolution().GetBitmap(indice, *image.Picture().Bitmap());
  image.PictureChanged();
  ReplacerPile(*this, *PanelMoyenne);
}

void TFicheAffichageBulletin::PanelBulletinResize() {
  if (!BulletinActif) return;
  MettreEnPageBulletin();
  AfficherMoyennesGenerales();
}

void TFicheAffichageBulletin::Disposer() {
  if (!BulletinActif) return;
  if (Titre.Carte != 0) MettreEnPagePanneaux();
  ReplacerControles(*this);
  MettreEnPageBulletin();
  AfficherMoyennesGenerales();
}

void TFicheAffichageBulletin::ActualiserDepuisSelection() {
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
    LibererTablesBulletin(ContenuPage);
    TSourcesBulletin sources;
    sources.Parametres = ParametresImpressionServices();
    TMesureMemo mesure(BulletinEleve->Canvas());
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
    if (Titre.Carte == 5) ConstruireBulletinEleve(ContenuPage, eleve, classe, sources);
    else ConstruireBulletinClasse(ContenuPage, classe, sources);
    DefinirColonnesVisibles();
    MettreEnPageBulletin();
    DefinirHauteursLignesBulletin();
    PanelMoyenne->SetVisible(Titre.Carte == 5 && (DonnerProfesseurConnecte() == 0 || !TitreClientPour(classe)));
    AfficherOngletsAppreciations(Titre.Carte);
    AfficherAttestations();
    RemplirListeAbsenceRetard(ContenuPage.DemiJourneesInjustifiees > 0, ContenuPage.PlacesManquees > 0);
    MettreEnPagePanneaux();
  }
  ActualiserCheckBoxInfosAssistant();
  ReplacerControles(*this);
  if (montre) AfficherMoyennesGenerales();
  const int32_t elements = GenreListeAnnexe < NombreListesAnnexes ? int32_t(ListesAnnexes[GenreListeAnnexe].Selection.nombre) : 0;
  BtnPleinEcran->SetEnabled(PleinEcran || (elements == 1 && f.Eleves <= 1) || (f.Classes == 1 && f.Eleves <= 1));
  // The spell-check pass runs over a shown card, for a user allowed the checker.
  BtnOrthographe->SetVisible(AvecDroitCorrecteurOrthographique());
  BtnOrthographe->SetEnabled(montre);
  BtnPhoto->SetVisible(AvecDroitPhotosEleves());
  BtnPhoto->SetEnabled(f.Eleves == 1 && PeriodeSelectionnee() != 0 && AvecDroitPhotosEleves());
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
  const int32_t ligne = BulletinEleve->Courant().Y - BulletinEleve->FixedRows();
  if (ligne >= 0 && size_t(ligne) < ContenuPage.Lignes.size()) LigneCourante = ligne;
  BulletinEleve->ViderSelection();
  BulletinEleve->InvaliderListe();
}

// The line under the mouse becomes the current one; over a value or text cell of a line the user
// may not enter, the cursor says so.
void TFicheAffichageBulletin::BulletinEleveMouseMove(TComponent*, TShiftState, int32_t X, int32_t Y) {
  int32_t col = -1, row = -1;
  BulletinEleve->DonnerCelluleSouris(X, Y, col, row);
  const int32_t ligne = row - BulletinEleve->FixedRows();
  TCursor curseur = crDefault;
  if (ligne >= 0 && size_t(ligne) < ContenuPage.Lignes.size()) {
    LigneCourante = ligne;
    const TRect matiere = BulletinEleve->DonnerEtendueColonnes(kColonnes[kIndiceMatiere].Nom);
    const bool surMatiere = X >= matiere.Left && X < matiere.Right;
    if (col >= 0 && !surMatiere && !ContenuPage.Lignes[size_t(ligne)].SaisieAutorisee) curseur = crNoDrop;
  }
  BulletinEleve->Cursor = curseur;
}

void TFicheAffichageBulletin::FormKeyDown(TComponent*, uint16_t& Key, TShiftState) {
  if (Key == 27 && PleinEcran) {
    Key = 0;
    BtnPleinEcranClick();
  }
}

void TFicheAffichageBulletin::BtnPhotoClick() { BasculerFichePhoto(*BtnPhoto, PremierSelectionne(5), PleinEcran ? 10 : 2); }

TRect TFicheAffichageBulletin::PlaceFenetre() {
  return PleinEcran ? Bounds(0, 0, Screen().Width, Screen().Height) : BoundsRect();
}

void TFicheAffichageBulletin::BtnPleinEcranClick() {
  PleinEcran = !PleinEcran;
  PanelBulletin->Hide();
  GlyphePleinEcran(PleinEcran);
  if (PleinEcran) {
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
  Disposer();
  if (FichePhotoCreee()) {
    const int32_t emplacement = PleinEcran ? 10 : 2;
    if (const TEtatFichePhoto* etat = EtatFichePhoto(emplacement)) BtnPhoto->SetDown(etat->Affichee);
    AfficherFichePhoto(PremierSelectionne(5), emplacement);
  }
}

// ---------------------------------------------------------------- the lists under the grid

namespace {

// The general blocks each list shows, in the table's order: the council's appreciations and the
// mention, the comments, the school-life appreciation.
bool GenreDeListe(const TFicheAffichageBulletin& f, const TLumStringList* liste, int32_t genre) {
  if (liste == f.ListeAppreciationsGenerales) return (genre >= 1 && genre <= 3) || genre == 8;
  if (liste == f.ListeCommentaires) return genre >= 4 && genre <= 6;
  if (liste == f.ListeAppreciationCPE) return genre == 7;
  return false;
}

std::vector<size_t> BlocsDeListe(const TFicheAffichageBulletin& f, const TLumStringList* liste) {
  std::vector<size_t> blocs;
  for (size_t i = 0; i < ContenuPage.BlocsGeneraux.size(); ++i)
    if (GenreDeListe(f, liste, ContenuPage.BlocsGeneraux[i].Genre)) blocs.push_back(i);
  return blocs;
}

// The title of a general block: the kind's entry (council appreciations, comments, mention) or
// the school-life appreciation's.
std::string TitreBloc(const TBlocAppreciationGenerale& b) {
  const TContenuBulletin& c = ContenuPage;
  if (b.Genre >= 1 && b.Genre <= 6) return TexteBaseVersEcran(c.EntreesGenerales[size_t(b.Genre - 1)].Titre);
  if (b.Genre == 7) return TexteBaseVersEcran(c.AppreciationCPE.Titre);
  if (b.Genre == 8) return TexteBaseVersEcran(c.Mention.Titre);
  return {};
}

const TBlocOrientation* BlocOrientation(uint8_t genre, int32_t rang) {
  for (const TBlocOrientation& b : ContenuPage.BlocsOrientation)
    if (b.Genre == genre && b.Rang == rang) return &b;
  return nullptr;
}

// Row heights of a list: each row's, the list's own height following them.
void DefinirLignes(TLumStringList& l, const std::vector<int32_t>& hauteurs) {
  l.SetRowCount(int32_t(hauteurs.size()));
  for (size_t i = 0; i < hauteurs.size(); ++i) l.DefinirHauteurLigne(int32_t(i), std::max(hauteurs[i], 1));
  l.InvaliderListe();
}

const char* const kColonnesOrientation[6] = {"1", "2", "3", "4", "5", "6"};

}  // namespace

int32_t TFicheAffichageBulletin::BlocDeLigne(const TLumStringList* liste, int32_t row) const {
  const std::vector<size_t> blocs = BlocsDeListe(*this, liste);
  const int32_t i = row - liste->FixedRows();
  return i >= 0 && size_t(i) < blocs.size() ? int32_t(blocs[size_t(i)]) : -1;
}

// The page takes the whole width of its host (of the form in full screen), laid out or not yet.
int32_t TFicheAffichageBulletin::LargeurPage() const {
  const TWinControl* hote = PanelBulletin->Parent();
  return hote != nullptr ? hote->ClientWidth() : PanelBulletin->Width();
}

void TFicheAffichageBulletin::DeclarerColonnesPanneaux() {
  const auto peintre = [this](auto methode, TLumStringList* liste, int32_t col) {
    return [this, methode, liste, col](TLumStringList*, int32_t, int32_t row, TRect& r, TListLumDrawState) {
      (this->*methode)(*liste, col, row, r);
    };
  };
  for (const auto& [liste, premiere, seconde] :
       {std::tuple{ListeAppreciationsGenerales, 100, 580}, std::tuple{ListeCommentaires, 125, 608},
        std::tuple{ListeAppreciationCPE, 125, 608}}) {
    liste->SupprimerColonnes();
    liste->AjouterColonne("1", premiere, {}, {}, peintre(&TFicheAffichageBulletin::PeindreBloc, liste, 1), {}, "");
    liste->AjouterColonne("2", seconde, {}, {}, peintre(&TFicheAffichageBulletin::PeindreBloc, liste, 2),
                          [this](TLumStringList* l, int32_t col, int32_t row, TypeToucheDeValidation& touche,
                                 bool& continuer) { SaisirAppreciationGenerale(l, col, row, touche, continuer); },
                          "");
  }
  for (TLumStringList* liste : {ListeFamille, ListeConseil}) {
    liste->SupprimerColonnes();
    const int32_t n = liste == ListeFamille ? 6 : 5;
    for (int32_t k = 0; k < n; ++k)
      liste->AjouterColonne(kColonnesOrientation[k], 50, {}, {},
                            peintre(&TFicheAffichageBulletin::PeindreOrientation, liste, k + 1), {}, "");
  }
  ListeAbsenceRetard->SupprimerColonnes();
  for (int32_t k = 1; k <= 10; ++k)
    ListeAbsenceRetard->AjouterColonne(
        std::to_string(k), k == 1 || k > 4 ? 50 : 80, {}, {},
        [this, k](TLumStringList*, int32_t, int32_t, TRect& r, TListLumDrawState) { PeindreVieScolaire(k, r); }, {}, "");
}

// A general block's cell: its title, bold and centred; or its text, a row unit per line.
void TFicheAffichageBulletin::PeindreBloc(TLumStringList& liste, int32_t col, int32_t row, TRect r) {
  TCanvas& canvas = liste.Canvas();
  const int32_t indice = BlocDeLigne(&liste, row);
  canvas.Brush.Color = col == 1 ? clBtnFace : clWhite;
  canvas.FillRect(r);
  if (indice < 0) return;
  const TBlocAppreciationGenerale& b = ContenuPage.BlocsGeneraux[size_t(indice)];
  if (col == 2 && EnSaisieParAssistant(*this, &liste, r)) {
    canvas.Brush.Color = clYellow;
    canvas.FillRect(r);
  }
  canvas.Font.Color = clBlack;
  if (col == 1) {
    canvas.Font.Style = fsBold;
    TRect z{r.Left + 2, r.Top, r.Right - 2, std::min(r.Bottom, r.Top + 15 + 4)};
    canvas.DrawText(TitreBloc(b), z, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    canvas.Font.Style = 0;
    return;
  }
  // A comment without its record shows nothing, whatever its title.
  if (b.Genre >= 4 && b.Genre <= 6 && b.Appreciation == 0) return;
  for (int32_t i = 1; i <= int32_t(b.Lignes.size()); ++i) {
    TRect z{r.Left + 4, r.Top + 2 + (i - 1) * kHauteurLigneBulletin, r.Right - 4, r.Top + 2 + i * kHauteurLigneBulletin};
    if (z.Top >= r.Bottom) break;
    z.Bottom = std::min(z.Bottom, r.Bottom);
    canvas.DrawText(DonnerLigneAppreciationGenerale(b, i), z, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}

// An orientation cell: on the family list the rank's title and the request of that rank (first
// phase, else second); on the council list its opinion, else its decision.
void TFicheAffichageBulletin::PeindreOrientation(TLumStringList& liste, int32_t col, int32_t row, TRect r) {
  TCanvas& canvas = liste.Canvas();
  canvas.Brush.Color = TColor(kGrisOrientation);
  canvas.FillRect(r);
  canvas.Font.Color = clBlack;
  const bool famille = &liste == ListeFamille;
  const int32_t rang = famille ? row + 1 : 1;
  const TBlocOrientation* b = famille ? BlocOrientation(1, rang) : BlocOrientation(3, 1);
  if (b == nullptr) b = famille ? BlocOrientation(2, rang) : BlocOrientation(4, 1);
  const auto ecrire = [&](int32_t ligne, const std::string& texte, uint32_t alignement) {
    TRect z{r.Left + 4, r.Top + 2 + ligne * kHauteurLigneBulletin, r.Right - 4, r.Top + 2 + (ligne + 1) * kHauteurLigneBulletin};
    if (z.Top >= r.Bottom) return;
    z.Bottom = std::min(z.Bottom, r.Bottom);
    canvas.DrawText(texte, z, alignement | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  };
  if (col == 1) {
    std::string titre;
    if (famille) {
      static const std::pair<const char*, const char*> rangs[4] = {
          {"EcnAffBulletins1ere", "1\xE8re"}, {"EcnAffBulletins2eme", "2\xE8me"},
          {"EcnAffBulletins3eme", "3\xE8me"}, {"EcnAffBulletins4eme", "4\xE8me"}};
      if (row >= 0 && row < 4) titre = TexteCleVersEcran(rangs[row].first, rangs[row].second) + " ";
      titre += TexteCleVersEcran("EcnAffBulletinsDemandeFamille", "demande de la famille");
    } else {
      titre = BlocOrientation(3, 1) != nullptr ? TexteCleVersEcran("EcnAffBulletinsAvisDuConseil", "Avis du conseil")
                                               : TexteCleVersEcran("EcnAffBulletinsDecision", "D\xE9" "cision");
    }
    canvas.Font.Style = fsBold;
    ecrire(0, titre, DT_LEFT);
    canvas.Font.Style = 0;
    return;
  }
  if (b == nullptr) return;
  // Family: orientation, speciality, option, comment, opinion; council: orientation, speciality,
  // option, comment.
  switch (col) {
    case 2: ecrire(0, DonnerLibelleOrientationBloc(*b), DT_LEFT); break;
    case 3: ecrire(0, DonnerLibelleSpecialiteBloc(*b), DT_LEFT); break;
    case 4: ecrire(0, DonnerLibelleOptionBloc(*b), DT_LEFT); break;
    case 5:
      for (int32_t i = 1; i <= int32_t(b->Lignes.size()); ++i) ecrire(i - 1, DonnerLigneOrientation(*b, i), DT_LEFT);
      break;
    case 6: ecrire(0, DonnerAvisOrientationBloc(*b, false), DT_CENTER); break;
    default: break;
  }
}

// The school-life summary: labels on the button face, counts on white.
void TFicheAffichageBulletin::PeindreVieScolaire(int32_t col, TRect r) {
  TCanvas& canvas = ListeAbsenceRetard->Canvas();
  const TContenuBulletin& c = ContenuPage;
  const bool libelle = col == 1 || col == 5 || col == 7 || col == 9;
  canvas.Brush.Color = libelle ? clBtnFace : clWhite;
  canvas.FillRect(r);
  canvas.Font.Color = clBlack;
  std::string texte;
  switch (col) {
    case 1: texte = TexteCleVersEcran("EcnAffBulletinsAbsences", "Absences"); break;
    case 2: texte = DonnerTexteAbsences(c, false); break;
    case 3: texte = DonnerTexteAbsencesInjustifiees(c); break;
    case 4: texte = DonnerTexteHeuresManquees(c); break;
    case 5: texte = TexteCleVersEcran("EcnAffBulletinsRetards", "Retards"); break;
    case 6: texte = DonnerTexteRetards(c, false); break;
    case 7: texte = TexteCleVersEcran("EcnAffBulletinsPunitions", "Punitions"); break;
    case 8: texte = DonnerTextePunitions(c, false); break;
    case 9: texte = TexteCleVersEcran("EcnAffBulletinsSanctions", "Sanctions"); break;
    case 10: texte = DonnerTexteSanctions(c, false); break;
    default: break;
  }
  TRect z{r.Left + 3, r.Top, r.Right - 3, r.Bottom};
  canvas.DrawText(texte, z, (libelle ? DT_LEFT : DT_CENTER) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void TFicheAffichageBulletin::AfficherOngletsAppreciations(int32_t carte) {
  const TContenuBulletin& c = ContenuPage;
  const TOngletsAppreciations o =
      DeciderOngletsAppreciations(carte, !c.BlocsOrientation.empty(), c.Commentaires > 0, c.AppreciationCPE.Active,
                                  OngletAppreciationsMemorise);
  OngletAppreciationsBulletin->Hide();
  PanelAppreciationsGenerales->Hide();
  TabOrientation->SetTabVisible(o.Orientation);
  TabVieScolaire->SetTabVisible(o.VieScolaire);
  TabCommentaires->SetTabVisible(o.Commentaires);
  if (o.Commentaires) RemplirListeCommentaires();
  if (o.Orientation) RemplirListesOrientation();
  if (o.VieScolaire) RemplirListeAppreciationCPE();
  // The council's list fills its page under the tabs, or stands under the grid with its label.
  if (o.Onglets != ConseilSousOnglets) {
    if (o.Onglets)
      DockerEmpile(*this, *PanelAppreciationsGenerales, *TabConseilDeClasse,
                   Empiler().Taille(TPlacement::Reste, TPlacement::Reste));
    else
      DockerEmpile(*this, *PanelAppreciationsGenerales, *PanelBasBulletin, Empiler(2).Taille(TPlacement::Reste, 0));
    ConseilSousOnglets = o.Onglets;
  }
  LabelApprGenerales->SetVisible(o.LibelleConseil);
  OngletAppreciationsBulletin->SetVisible(o.Onglets);
  PanelAppreciationsGenerales->Show();
  DefinirHauteursAppreciationsGenerales();
  TTabSheet* pages[4] = {TabOrientation, TabVieScolaire, TabConseilDeClasse, TabCommentaires};
  OngletAppreciationsBulletin->SetActivePage(pages[o.PageActive]);
}

void TFicheAffichageBulletin::DefinirHauteursAppreciationsGenerales() {
  std::vector<int32_t> hauteurs;
  for (size_t i : BlocsDeListe(*this, ListeAppreciationsGenerales)) hauteurs.push_back(ContenuPage.BlocsGeneraux[i].Hauteur);
  DefinirLignes(*ListeAppreciationsGenerales, hauteurs);
}

void TFicheAffichageBulletin::RemplirListeCommentaires() {
  std::vector<int32_t> hauteurs;
  for (size_t i : BlocsDeListe(*this, ListeCommentaires)) hauteurs.push_back(ContenuPage.BlocsGeneraux[i].Hauteur);
  DefinirLignes(*ListeCommentaires, hauteurs);
}

void TFicheAffichageBulletin::RemplirListeAppreciationCPE() {
  std::vector<int32_t> hauteurs;
  for (size_t i : BlocsDeListe(*this, ListeAppreciationCPE)) hauteurs.push_back(ContenuPage.BlocsGeneraux[i].Hauteur);
  DefinirLignes(*ListeAppreciationCPE, hauteurs);
}

void TFicheAffichageBulletin::RemplirListesOrientation() {
  const TContenuBulletin& c = ContenuPage;
  const bool demandes = c.Orientation[1].Active || c.Orientation[2].Active;
  const bool conseil = c.Orientation[3].Active || c.Orientation[4].Active;
  PanelListeFamille->SetVisible(demandes);
  PanelListeConseil->SetVisible(conseil);
  std::vector<int32_t> hauteurs;
  const uint8_t genreFamille = c.Orientation[1].Active ? 1 : 2;
  for (int32_t i = 0; i < DonnerNombreLignesDemandesFamille(c); ++i)
    hauteurs.push_back(DonnerHauteurBlocOrientation(c, genreFamille, i + 1));
  DefinirLignes(*ListeFamille, hauteurs);
  DefinirLignes(*ListeConseil, {DonnerHauteurBlocOrientation(c, c.Orientation[3].Active ? 3 : 4, 1)});
  PositionnerListesOrientation();
}

// The lists' places follow their rows (the description stacks them in the page).
void TFicheAffichageBulletin::PositionnerListesOrientation() {
  if (!BulletinActif || (!PanelListeFamille->Visible() && !PanelListeConseil->Visible())) return;
  ReplacerPile(*this, *PanelOrientation);
}

void TFicheAffichageBulletin::RemplirListeAbsenceRetard(bool AvecInjustifiees, bool AvecHeures) {
  const TContenuBulletin& c = ContenuPage;
  const uint32_t professeur = DonnerProfesseurConnecte();
  const bool restreint = professeur != 0 && !EstProfesseurPrincipalDeClasse(professeur, c.Classe);
  const TColonnesVieScolaire v = DeciderColonnesVieScolaire(c.Options, AvecInjustifiees, AvecHeures, restreint);
  for (int32_t k = 1; k <= 10; ++k) ListeAbsenceRetard->DefinirColonneVisibleParNom(std::to_string(k), v.Colonnes[size_t(k - 1)]);
  ListeAbsenceRetard->SetVisible(v.Visible);
  DefinirLignes(*ListeAbsenceRetard, {kHauteurLigneVieScolaire});
}

// The widths of the size class; the page's height follows the tallest page.
void TFicheAffichageBulletin::MettreEnPagePanneaux() {
  const TLargeursPanneauxBulletin p = LargeursPanneauxBulletin(std::max(ClasseLargeurFenetre, 1));
  const int32_t page = LargeurPage();
  for (const auto& [liste, texte] : {std::pair{ListeAppreciationsGenerales, p.TexteConseil},
                                     std::pair{ListeCommentaires, p.TexteCommentaires},
                                     std::pair{ListeAppreciationCPE, p.TexteCommentaires}}) {
    liste->DefinirLargeurColonneParNom("1", p.Titre);
    liste->DefinirLargeurColonneParNom("2", LargeurTexteBlocs(texte, p.Titre, page, PleinEcran));
  }
  for (int32_t k = 0; k < 6; ++k) ListeFamille->DefinirLargeurColonneParNom(kColonnesOrientation[k], p.Orientation[size_t(k)]);
  const int32_t conseil[5] = {p.Orientation[0], p.Orientation[1], p.Orientation[3], p.Orientation[4],
                              p.Orientation[2] + p.Orientation[5]};
  for (int32_t k = 0; k < 5; ++k) ListeConseil->DefinirLargeurColonneParNom(kColonnesOrientation[k], conseil[k]);
  for (int32_t k = 1; k <= 10; ++k) {
    int32_t largeur = p.Compte;
    if (k == 1 || k == 5 || k == 7 || k == 9) largeur = p.Libelle;
    else if (k == 2) largeur = p.Absences;
    else if (k == 3 || k == 4) largeur = p.Precision;
    ListeAbsenceRetard->DefinirLargeurColonneParNom(std::to_string(k), largeur);
  }
}

// The attestations of a student card: each shown as the kind prints it, its level changed by a
// double click when the content allows it.
void TFicheAffichageBulletin::AfficherAttestations() {
  const TContenuBulletin& c = ContenuPage;
  const bool eleve = Titre.Carte == 5 && c.Eleve != 0;
  PanelASSR->SetVisible(eleve && c.Attestations[0].Active);
  PanelB2I->SetVisible(eleve && c.Attestations[1].Active);
  PanelAFPS->SetVisible(eleve && c.Attestations[2].Active);
  PanelAttestations->SetVisible(PanelASSR->Visible() || PanelB2I->Visible() || PanelAFPS->Visible());
  if (!eleve) return;
  LabelASSR->Hint = TexteBaseVersEcran(c.Attestations[0].Titre);
  LabelB2I->Hint = TexteBaseVersEcran(c.Attestations[1].Titre);
  PanelNiveauASSR->SetEnabled(c.AttestationsModifiables[0]);
  PanelNiveauB2I->SetEnabled(c.AttestationsModifiables[1]);
  CBAFPS->SetEnabled(c.AttestationsModifiables[2]);
  TTableDomaine::TPosition garde(TableEleve());
  TableEleve().SurReference(c.Eleve, [&] {
    PanelNiveauASSR->SetCaption(TexteBaseVersEcran(DonnerLibelleNiveauASSREleve()));
    PanelNiveauB2I->SetCaption(TexteBaseVersEcran(DonnerLibelleNiveauB2IEleve()));
    MiseAJourAttestations = true;
    CBAFPS->SetChecked(EstTitulaireAFPSEleve());
    MiseAJourAttestations = false;
    return true;
  });
}

namespace {

// Writes one student's attestation field through the student file's writer; true when written.
bool EcrireAttestation(uint32_t eleve, TChampScolariteEleve champ, uint32_t valeur) {
  uint32_t valeurs[1] = {eleve};
  const TListeNumeros un{1, 1, valeurs};
  return EcrireChampScolariteEleves(un, champ, valeur) == 0;
}

}  // namespace

void TFicheAffichageBulletin::PanelNiveauASSRDblClick() {
  if (!PanelNiveauASSR->Enabled() || ContenuPage.Eleve == 0 || !ChoisirNiveauASSR()) return;
  EcrireAttestation(ContenuPage.Eleve, TChampScolariteEleve::NiveauASSR, DonnerNumeroChoisi());
  AfficherAttestations();
}

void TFicheAffichageBulletin::PanelNiveauB2IDblClick() {
  if (!PanelNiveauB2I->Enabled() || ContenuPage.Eleve == 0 || !ChoisirNiveauB2I()) return;
  EcrireAttestation(ContenuPage.Eleve, TChampScolariteEleve::NiveauB2I, DonnerNumeroChoisi());
  AfficherAttestations();
}

void TFicheAffichageBulletin::CBAFPSClick() {
  if (MiseAJourAttestations || ContenuPage.Eleve == 0) return;
  EcrireAttestation(ContenuPage.Eleve, TChampScolariteEleve::TitulaireAFPS, CBAFPS->Checked() ? 1 : 0);
  AfficherAttestations();
}

void TFicheAffichageBulletin::OngletAppreciationsBulletinChange() {
  const int32_t page = OngletAppreciationsBulletin->ActivePageIndex();
  if (page >= 0 && page < 4) OngletAppreciationsMemorise = uint8_t(page);
}

// A selected block becomes the current one; the grid and the lists keep no selection (the
// comments keep theirs while the assistant is on for a user who may enter the council's).
void TFicheAffichageBulletin::ListesAppreciationsSurSelection(TLumCustomAbstractList* Sender) {
  auto* liste = dynamic_cast<TLumStringList*>(Sender);
  if (liste == nullptr) return;
  BulletinEleve->ViderSelection();
  BulletinEleve->InvaliderListe();
  const int32_t bloc = BlocDeLigne(liste, liste->Courant().Y);
  if (bloc >= 0) BlocCourant = bloc;
  const bool garde = liste == ListeCommentaires && !AssistantAppreciationsDesactive() && AvecDroitConseilDeClasseOuPrincipal();
  if (!garde) liste->ViderSelection();
  liste->InvaliderListe();
}

// The block under the mouse becomes the current one; over a text a user may not enter, the cursor
// says so.
void TFicheAffichageBulletin::ListesAppreciationsMouseMove(TComponent* Sender, TShiftState, int32_t X, int32_t Y) {
  auto* liste = dynamic_cast<TLumStringList*>(Sender);
  if (liste == nullptr) return;
  int32_t col = -1, row = -1;
  liste->DonnerCelluleSouris(X, Y, col, row);
  const int32_t bloc = BlocDeLigne(liste, row);
  TCursor curseur = crDefault;
  if (bloc >= 0) {
    BlocCourant = bloc;
    const TRect texte = liste->DonnerEtendueColonnes("2");
    if (X >= texte.Left && X < texte.Right && !ContenuPage.BlocsGeneraux[size_t(bloc)].Saisissable) curseur = crNoDrop;
  }
  liste->Cursor = curseur;
}

// The orientation is entered elsewhere: its rows say so.
void TFicheAffichageBulletin::ListesOrientationMouseMove(TComponent* Sender, TShiftState, int32_t X, int32_t Y) {
  auto* liste = dynamic_cast<TLumStringList*>(Sender);
  if (liste == nullptr) return;
  int32_t col = -1, row = -1;
  liste->DonnerCelluleSouris(X, Y, col, row);
  liste->Cursor = row >= liste->FixedRows() && row < liste->RowCount() ? crNoDrop : crDefault;
}

// ---------------------------------------------------------------- appreciation entry

namespace {

bool PeriodeFermeeALaSaisie(uint32_t classe) {
  return DonnerClotureAppreciationsPeriodeDeClasse(PeriodeSelectionnee(), classe) != 0;
}

// The refusals in their order: a silent one, or a beep and the closure message. True: refused.
bool RefuserSaisie(const TFaitsSaisieAppreciation& f) {
  switch (DeciderRefusSaisieAppreciation(f)) {
    case TRefusSaisie::Aucun: return false;
    case TRefusSaisie::Silencieux: return true;
    case TRefusSaisie::PeriodeFermee: break;
  }
  Bip();
  AfficherMessage(true,
                  TexteEcranVersBase(TexteCleVersEcran("EcnAffBulletinSaisieImpossible", "La saisie des appr\xE9" "ciations est ferm\xE9" "e pour cette p\xE9riode.")),
                  "", kmInformation, bmOk);
  return true;
}

// What a validated text does to the appreciation found current (or not); false when the creation
// failed.
bool EcrireAppreciation(bool existe, const std::string& texte, const std::function<bool()>& creer) {
  switch (DeciderEcritureAppreciation(existe, texte)) {
    case TEcritureAppreciation::Rien: return true;
    case TEcritureAppreciation::Creer: return creer();
    case TEcritureAppreciation::Modifier: ModifierTexteAppreciation(texte); return true;
    case TEcritureAppreciation::Supprimer: SupprimerAppreciation(); return true;
  }
  return true;
}

// The assistant serves the student card when the option is on; false with `texte` untouched
// when the user switches to typing, cancels (`annule`) or it is not used. While it is open the
// cell it enters is painted yellow.
bool TexteParAssistant(TFicheAffichageBulletin& f, TLumStringList* liste, int32_t col, int32_t row, int32_t genre,
                       bool carteEleve, std::string& texte, bool& annule) {
  annule = false;
  if (!carteEleve || !AvecAssistantSaisieBulletin() || AssistantAppreciationsDesactive()) return false;
  return ChoisirAppreciationDansCellule({f.ListeSaisie, f.RectangleSaisie}, liste, col, row, genre, texte, annule);
}

// An entry typed in place goes on to the next cell when it ended by a key (not by leaving the
// field); one chosen in the assistant does not.
bool ContinuerApresSaisie(bool parAssistant, TypeToucheDeValidation touche) {
  return !parAssistant && touche != tvAucune;
}

}  // namespace

TFaitsSaisieAppreciation TFicheAffichageBulletin::FaitsSaisie(bool listeGenerale, int32_t ligne) const {
  TFaitsSaisieAppreciation f;
  const uint32_t professeur = DonnerProfesseurConnecte();
  f.ListeGenerale = listeGenerale;
  f.ProfesseurConnecte = professeur != 0;
  f.ProfesseurPrincipal = professeur != 0 && EstProfesseurPrincipalDeClasse(professeur, ContenuPage.Classe);
  f.LigneAutorisee = listeGenerale || (ligne >= 0 && size_t(ligne) < ContenuPage.Lignes.size() &&
                                       ContenuPage.Lignes[size_t(ligne)].SaisieAutorisee);
  f.PeriodeFermee = PeriodeFermeeALaSaisie(ContenuPage.Classe);
  return f;
}

// A service appreciation (or the evolution sign) of a grid cell: typed in place, chosen in the
// assistant or, for the sign, in the evolution list; the card is read again after a change.
void TFicheAffichageBulletin::SaisirAppreciationService(const std::string& colonne, int32_t col, int32_t row,
                                                         TypeToucheDeValidation& touche, bool& continuer) {
  continuer = false;
  const TContenuBulletin& c = ContenuPage;
  const int32_t ligne = row - BulletinEleve->FixedRows();
  if (ligne < 0 || size_t(ligne) >= c.Lignes.size() || RefuserSaisie(FaitsSaisie(false, ligne))) return;
  const bool carteEleve = c.Eleve != 0;
  const int32_t genre = DonnerGenreAppreciationColonne(colonne, !carteEleve);
  if (!EstGenreAppreciationSaisissable(genre, c.ModeEvolution)) return;
  LigneCourante = ligne;
  // The row entered: the one under the pointer when the line shows an appreciation per
  // sub-service (its band then takes the entry), else the service row over the cell, both under
  // the grouping's band.
  const TRect cellule = BulletinEleve->DonnerRectCellule(col, row);
  const TPoint pointeur = BulletinEleve->ScreenToClient(Screen().CursorPos());
  const bool dansCellule = pointeur.Y >= cellule.Top && pointeur.Y < cellule.Bottom;
  const int32_t rangee = (pointeur.Y - cellule.Top - 2) / kHauteurLigneBulletin;
  const bool detaillee = EstLigneDetailleeParSousService(c.Lignes[size_t(ligne)]);
  const int32_t detail = detaillee && dansCellule ? std::max(DonnerDetailDeRangee(c, size_t(ligne), rangee), 0) : 0;
  const TDetailLigneBulletin* rang = DetailLigne(c, size_t(ligne), detail);
  if (rang == nullptr) return;
  const uint32_t service = rang->Service;
  const bool bandeRegroupement = ExisteMoyenneRegroupement(c, size_t(ligne));
  TRect zone = cellule;
  zone.Top += DonnerRangeeDetail(c, size_t(ligne), detail) * kHauteurLigneBulletin;
  if (detaillee) zone.Bottom = std::min(cellule.Bottom, zone.Top + std::max(rang->LignesTexte, 1) * kHauteurLigneBulletin + 4);
  const bool dansZone = detaillee || bandeRegroupement;
  const uint32_t eleve = carteEleve ? c.Eleve : 0;
  const uint32_t periode = PeriodeSelectionnee();
  const auto rechercher = [&] { return RechercherAppreciationService(service, eleve, genre, periode, c.Classe); };
  const int32_t colonnes = std::max(c.ColonnesAppreciation, 1);
  bool existe = rechercher();
  std::string texte;
  if (genre == 8) {
    if (existe) texte = ValeurVersEvolution(AppreciationCourante().Texte.Octets[0]);
    if (!ChoisirEvolution(BulletinEleve, texte)) return;
    existe = rechercher();
    if (existe && !texte.empty()) ModifierEvolutionAppreciation(EvolutionVersValeur(texte));
    else if (existe) SupprimerAppreciation();
    else if (!texte.empty()) CreerAppreciation(eleve, c.Classe, service, texte, periode, genre);
    ActualiserDepuisSelection();
    return;
  }
  if (existe) texte = CouperAppreciationService(AppreciationCourante().Texte.Lire(), colonnes);
  bool annule = false;
  const bool parAssistant = TexteParAssistant(*this, BulletinEleve, col, row, genre, carteEleve, texte, annule);
  if (!parAssistant) {
    if (annule) return;
    std::string ecran = TexteBaseVersEcran(texte);
    const bool valide =
        dansZone ? SaisirTexteRicheDansRectListe(BulletinEleve, zone, row, DonnerLongueurMaxAppreciation(colonnes), false,
                                                 true, false, nullptr, touche, ecran, Correcteur)
                 : SaisirTexteRicheDansCellule(BulletinEleve, col, row, DonnerLongueurMaxAppreciation(colonnes), false,
                                               true, true, nullptr, touche, ecran, Correcteur, 0);
    if (!valide) return;
    texte = TexteEcranVersBase(ecran);
  }
  texte = CouperAppreciationService(texte, colonnes);
  existe = rechercher();
  if (!EcrireAppreciation(existe, texte, [&] { return CreerAppreciation(eleve, c.Classe, service, texte, periode, genre); }))
    return;
  ActualiserDepuisSelection();
  continuer = ContinuerApresSaisie(parAssistant, touche);
}

// A block of the council's, comments' or school-life list: the mention by its choice list, the
// others typed in place or chosen in the assistant.
void TFicheAffichageBulletin::SaisirAppreciationGenerale(TLumStringList* liste, int32_t col, int32_t row,
                                                          TypeToucheDeValidation& touche, bool& continuer) {
  continuer = false;
  const int32_t indice = BlocDeLigne(liste, row);
  if (indice < 0) return;
  const TBlocAppreciationGenerale bloc = ContenuPage.BlocsGeneraux[size_t(indice)];
  const TContenuBulletin& c = ContenuPage;
  const uint32_t periode = PeriodeSelectionnee();
  BlocCourant = indice;
  if (bloc.Genre == 8) {
    if (c.Eleve == 0 || !ChoisirMention(liste)) return;
    const uint32_t mention = DonnerNumeroChoisi();
    if (PositionnerRelationPeriodeEleveSurElevePeriode(c.Eleve, periode)) ModifierMentionRelationPeriodeEleve(mention, 0);
    else CreerRelationPeriodeEleve(c.Eleve, periode, mention, 0);
    ActualiserDepuisSelection();
    return;
  }
  if (RefuserSaisie(FaitsSaisie(true, -1))) return;
  const auto rechercher = [&] { return RechercherAppreciationGenerale(c.Eleve, bloc.Genre, c.Classe, periode); };
  std::string texte;
  if (rechercher()) texte = CouperAppreciationGenerale(AppreciationCourante().Texte.Lire());
  bool annule = false;
  const bool parAssistant =
      TexteParAssistant(*this, liste, col, row, bloc.Genre == 7 ? 10 : bloc.Genre, c.Eleve != 0, texte, annule);
  if (!parAssistant) {
    if (annule) return;
    std::string ecran = TexteBaseVersEcran(texte);
    if (!SaisirTexteRicheDansCellule(liste, col, row, 255, false, true, true, nullptr, touche, ecran, Correcteur, 0))
      return;
    texte = TexteEcranVersBase(ecran);
  }
  texte = CouperAppreciationGenerale(texte);
  const uint32_t eleve = c.Eleve, classe = c.Classe;
  if (!EcrireAppreciation(rechercher(), texte,
                          [&] { return CreerAppreciation(eleve, classe, 0, texte, periode, bloc.Genre); }))
    return;
  ActualiserDepuisSelection();
  continuer = ContinuerApresSaisie(parAssistant, touche);
}

// The general evolution of a student card: refused in a period closed to entry (and silently
// where the report-card kind computes it, as the grid's evolution column); the chosen sign
// changes, deletes or creates the student's general evolution record.
void TFicheAffichageBulletin::PanelEvolutionDblClick() {
  const TContenuBulletin& c = ContenuPage;
  if (!BulletinActif || c.Eleve == 0 || !EstGenreAppreciationSaisissable(8, c.ModeEvolution)) return;
  TFaitsSaisieAppreciation fermee;
  fermee.PeriodeFermee = PeriodeFermeeALaSaisie(c.Classe);
  if (RefuserSaisie(fermee)) return;
  const uint32_t eleve = c.Eleve, classe = c.Classe, periode = PeriodeSelectionnee();
  const auto rechercher = [&] { return RechercherAppreciationGenerale(eleve, 8, classe, periode); };
  std::string texte = rechercher() ? ValeurVersEvolution(AppreciationCourante().Texte.Octets[0]) : std::string();
  if (!ChoisirEvolution(&ControleFiche<TLumPanel>(*this, "PanelEvolution"), texte)) return;
  const uint8_t code = EvolutionVersValeur(texte);
  // An empty choice where there is none stores nothing (an empty record would say nothing).
  if (rechercher()) {
    if (texte.empty()) SupprimerAppreciation();
    else ModifierEvolutionAppreciation(code);
  } else if (!texte.empty() && !CreerAppreciation(eleve, classe, 0, texte, periode, 8)) {
    return;
  }
  ContenuPage.EvolutionGenerale = code;
  AfficherMoyennesGenerales();
}

void TFicheAffichageBulletin::BulletinEleveKeyDown(TComponent*, uint16_t& Key, TShiftState Shift) {
  if (Key != 46 || Shift != 0) return;
  Key = 0;
  BulletinEleveSurSuppression();
}

// The delete key on a line: every appreciation of the line's service for the student, after the
// refusals and a question.
void TFicheAffichageBulletin::BulletinEleveSurSuppression() {
  const TContenuBulletin& c = ContenuPage;
  if (LigneCourante < 0 || size_t(LigneCourante) >= c.Lignes.size() || RefuserSaisie(FaitsSaisie(false, LigneCourante)))
    return;
  const uint32_t service = c.Lignes[size_t(LigneCourante)].Service;
  const uint32_t eleve = c.Eleve, periode = PeriodeSelectionnee();
  const int32_t colonnes = c.ColonnesAppreciation;
  bool aucune = true;
  for (int32_t genre = 1; genre <= colonnes; ++genre)
    aucune = aucune && !RechercherAppreciationService(service, eleve, eleve != 0 ? genre : 9, periode, c.Classe);
  if (aucune) return;
  if (AfficherMessage(true,
                      TexteEcranVersBase(TexteCleVersEcran("EcnAffBulletinSupprimerAppreciations", "Voulez-vous supprimer les appr\xE9" "ciations de cette mati\xE8re ?")),
                      "", kmConfirmation, mdbOuiNon, nullptr, 0, 0, 0, true) != mrYes)
    return;
  for (int32_t genre = 1; genre <= colonnes; ++genre)
    if (RechercherAppreciationService(service, eleve, eleve != 0 ? genre : 9, periode, c.Classe)) SupprimerAppreciation();
  ActualiserDepuisSelection();
}

// ---------------------------------------------------------------- spelling pass

namespace {
// The field leaves the cell it lay over: hidden until the walk lays it over another.
void LacherChamp(TMemoOrthographe& champ) {
  if (champ.Owner()) SuivreCellule(*champ.Owner(), champ, {});
  else champ.Hide();
}
}  // namespace

bool ParcourirCorrection(TCorrecteurOrthographique& k, const std::vector<TTexteCorrection>& textes, bool liveApres) {
  struct TGarde {
    TCorrecteurOrthographique& Correcteur;
    const std::vector<TTexteCorrection>& Textes;
    bool Live;
    ~TGarde() {
      Correcteur.FermerSequence();
      for (const TTexteCorrection& t : Textes) {
        if (t.Champ == nullptr) continue;
        LacherChamp(*t.Champ);
        t.Champ->SetLiveSpelling(Live);
      }
    }
  } garde{k, textes, liveApres};
  for (const TTexteCorrection& t : textes) {
    if (t.Champ == nullptr) continue;
    t.Champ->SetCorrecteur(&k);
    t.Champ->SetLiveSpelling(true);
  }
  k.OuvrirSequence();
  for (size_t n = 0; n < textes.size(); ++n) {
    const TTexteCorrection& t = textes[n];
    if (t.Champ == nullptr) continue;
    const std::string texte = t.Lire ? t.Lire() : std::string();
    t.Champ->SetText(texte);
    if (!t.Ouvrir && t.Champ->CompterErreurs() == 0) continue;
    if (t.Cellule && t.Champ->Owner()) SuivreCellule(*t.Champ->Owner(), *t.Champ, t.Cellule());
    if (n + 1 == textes.size()) k.DerniereVerification();
    const bool suite = k.VerifierInteractif(*t.Champ);
    LacherChamp(*t.Champ);
    if (!suite) return false;
    const std::string corrige = t.Champ->Text();
    if (corrige != texte && t.Enregistrer) t.Enregistrer(corrige);
  }
  return true;
}

int32_t DefilerPourChamp(TLumStringList& l, int32_t row, int32_t hauteur) {
  const int32_t besoin = std::max(hauteur, l.DonnerHauteurLigne(row));
  if (row < l.TopRow()) l.DeplacerHautGauche(l.LeftCol(), std::max(row, l.FixedRows()));
  while (l.TopRow() < row && l.DonnerHautLigne(row) + besoin > l.ClientHeight()) {
    const int32_t avant = l.TopRow();
    l.DeplacerHautGauche(l.LeftCol(), avant + 1);
    if (l.TopRow() == avant) break;
  }
  return l.DonnerHautLigne(row);
}

void TFicheAffichageBulletin::LancerLeCorrecteur() {
  if (!BulletinActif || Titre.Carte == 0 || TerminerSaisieCourante(false)) return;
  // Corrections are stored: never in a period closed to entry.
  TFaitsSaisieAppreciation fermee;
  fermee.PeriodeFermee = PeriodeFermeeALaSaisie(ContenuPage.Classe);
  if (RefuserSaisie(fermee)) return;
  const TContenuBulletin& c = ContenuPage;
  const bool eleve = c.Eleve != 0;
  const uint32_t periode = PeriodeSelectionnee();
  TMemoOrthographe* champs[4] = {&ControleFiche<TMemoOrthographe>(*this, "AddictRichEditCorrecteur"),
                                 &ControleFiche<TMemoOrthographe>(*this, "AddictRichEditCorrecteur1"),
                                 &ControleFiche<TMemoOrthographe>(*this, "AddictRichEditCorrecteur2"),
                                 &ControleFiche<TMemoOrthographe>(*this, "AddictRichEditCorrecteur3")};
  // Whatever happens, the selection comes back and the card shows what is stored.
  struct TGarde {
    TFicheAffichageBulletin& Fiche;
    TListeNumerosLocale Eleves{ListesAnnexes[5].Selection};
    ~TGarde() {
      LibererListeNumeros(ListesAnnexes[5].Selection);
      CopierListeNumeros(Eleves.liste, ListesAnnexes[5].Selection);
      Fiche.ActualiserDepuisSelection();
    }
  } garde{*this};
  // The field lies over the cell, its list's page in front, the list scrolled so that it fits (a
  // grid cell's field covers the rows under it).
  const auto cellule = [this](TLumStringList* liste, int32_t row, const std::string& colonne, bool grille) {
    return [this, liste, row, colonne, grille]() -> TCelluleSuivie {
      if (liste == ListeAppreciationCPE) OngletAppreciationsBulletin->SetActivePage(TabVieScolaire);
      else if (liste == ListeCommentaires) OngletAppreciationsBulletin->SetActivePage(TabCommentaires);
      else if (!grille && OngletAppreciationsBulletin->Visible())
        OngletAppreciationsBulletin->SetActivePage(TabConseilDeClasse);
      const int32_t hauteur = grille ? 200 : 40;
      DefilerPourChamp(*liste, row, grille ? hauteur + 2 : 0);
      return {liste, row, colonne, {2, 2}, 40, hauteur};
    };
  };
  std::vector<TTexteCorrection> textes;
  // The grid's cells, line by line, each appreciation column; then the lists' blocks.
  const int32_t colonnes = eleve ? std::max(c.ColonnesAppreciation, 1) : 1;
  for (size_t i = 0; i < c.Lignes.size(); ++i) {
    if (!c.Lignes[i].SaisieAutorisee) continue;
    const uint32_t service = c.Lignes[i].Service;
    const int32_t row = int32_t(i) + BulletinEleve->FixedRows();
    for (int32_t j = 1; j <= colonnes; ++j) {
      const int32_t genre = eleve ? j : 9;
      const auto rechercher = [=, &c] {
        return RechercherAppreciationService(service, eleve ? c.Eleve : 0, genre, periode, c.Classe);
      };
      const auto lire = [=, &c] {
        return rechercher() ? CouperAppreciationService(AppreciationCourante().Texte.Lire(), c.ColonnesAppreciation)
                            : std::string();
      };
      textes.push_back({champs[0], [=] { return TexteBaseVersEcran(lire()); }, false,
                        cellule(BulletinEleve, row, "ColAffichageAppreciation" + std::to_string(j), true),
                        // Only an appreciation that exists takes the correction.
                        [=, &c](const std::string& ecran) {
                          const std::string corrige =
                              CouperAppreciationService(TexteEcranVersBase(ecran), c.ColonnesAppreciation);
                          if (corrige != lire() && rechercher()) ModifierTexteAppreciation(corrige);
                        }});
    }
  }
  if (!textes.empty()) textes.back().Ouvrir = true;
  const bool onglets = OngletAppreciationsBulletin->Visible();
  for (const auto& [liste, champ, montree] :
       {std::tuple{ListeAppreciationCPE, champs[1], onglets && TabVieScolaire->TabVisible()},
        std::tuple{ListeAppreciationsGenerales, champs[2], PanelAppreciationsGenerales->Visible()},
        std::tuple{ListeCommentaires, champs[3], onglets && TabCommentaires->TabVisible()}}) {
    if (!montree) continue;
    const size_t debut = textes.size();
    for (int32_t row = liste->FixedRows(); row < liste->RowCount(); ++row) {
      const int32_t bloc = BlocDeLigne(liste, row);
      if (bloc < 0) continue;
      const TBlocAppreciationGenerale& b = c.BlocsGeneraux[size_t(bloc)];
      if (!b.Saisissable || b.Genre == 8) continue;
      const int32_t genre = b.Genre;
      const auto rechercher = [=, &c] { return RechercherAppreciationGenerale(c.Eleve, genre, c.Classe, periode); };
      const auto lire = [=] {
        return rechercher() ? CouperAppreciationGenerale(AppreciationCourante().Texte.Lire()) : std::string();
      };
      textes.push_back({champ, [=] { return TexteBaseVersEcran(lire()); }, false, cellule(liste, row, "2", false),
                        [=](const std::string& ecran) {
                          const std::string corrige = CouperAppreciationGenerale(TexteEcranVersBase(ecran));
                          if (corrige != lire() && rechercher()) ModifierTexteAppreciation(corrige);
                        }});
    }
    if (textes.size() > debut) textes.back().Ouvrir = true;
  }
  ParcourirCorrection(*Correcteur, textes, CrochetCorrectionAutomatique && CrochetCorrectionAutomatique());
}

// ---------------------------------------------------------------- activation

namespace {

// Whether the page docked the student selection list (it hides only what it docked), and the
// side list's selection the docked list was last filled for.
bool SelectionElevesBulletin = false;
std::vector<uint32_t> SelectionCoteBulletin;

std::vector<uint32_t> SelectionCote() {
  std::vector<uint32_t> v;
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
  if (ActualiserListeElevesSelection && SelectionCote() != SelectionCoteBulletin) {
    SelectionCoteBulletin = SelectionCote();
    ActualiserListeElevesSelection(true);
  }
  TListeNumeros& eleves = ListesAnnexes[5].Selection;
  ReinitialiserListeNumeros(eleves);
  for (uint32_t eleve : ElevesChoisisListeElevesSelection()) AjouterEnFinDeListeNumeros(eleve, eleves);
}

}  // namespace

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
  ContenuBulletinAffiche() = &ContenuPage;
  CreerFichePhoto();
  // Shown first: a hidden control takes no place in its host's stack.
  f.PanelBulletin->Show();
  DockerSelectionElevesBulletin();
  RemplirSelectionElevesBulletin();
  f.ActualiserDepuisSelection();
}

void DesactiverBulletin() {
  if (!BulletinActif) return;
  TFicheAffichageBulletin* f = FicheAffichageBulletin;
  if (f != nullptr) {
    if (f->PleinEcran) f->BtnPleinEcranClick();
    f->PanelBulletin->Hide();
  }
  LibererTablesBulletin(ContenuPage);
  ContenuPage = TContenuBulletin{};
  ContenuBulletinAffiche() = nullptr;
  LibererAffichageServices();
  LibererFichePhoto();
  if (SelectionElevesBulletin) {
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
  if (!BulletinActif || FicheAffichageBulletin == nullptr || ContenuBulletinAffiche() == nullptr) return;
  RemplirSelectionElevesBulletin();
  if (FicheAffichageBulletin != nullptr) FicheAffichageBulletin->ActualiserDepuisSelection();
}

void InitialiserAffichageBulletin() {
  EnregistrerDescriptionFiche("FicheAffichageBulletin", DescriptionBulletin(), GestionnairesBulletin());
  TCrochetsEcrans& c = CrochetsEcrans();
  c.PageBulletin.Afficher.Installer("EcnAffBulletin", [](TWinControl* hote) { ActiverBulletin(hote); });
  c.PageBulletin.Masquer.Installer("EcnAffBulletin", DesactiverBulletin);
  c.PageBulletin.Actualiser.Installer("EcnAffBulletin", [](bool) { ActualiserBulletin(); });
  c.AfficherPanneauBulletin.Installer("EcnAffBulletin", [](TWinControl* hote) { ActiverBulletin(hote); });
  c.MasquerPanneauBulletin.Installer("EcnAffBulletin", DesactiverBulletin);
  c.ActualiserBulletinSurSelection.Installer("EcnAffBulletin", ActualiserBulletin);
  c.BulletinOuReleveAffiche.Installer("EcnAffBulletin", [] { return BulletinActif || ReleveActif; });
  // The printing tab's services selection changed: the shown card reads its appreciations again.
  CrochetsImpressionBulletins().ActualiserAppreciationsBulletin = ActualiserBulletin;
}

}  // namespace korvale
