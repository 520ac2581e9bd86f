/*
 * Shows one student's transcript, docked into a host page: a grid of services, averages and
 * grades, the appreciations beside it and the general appreciation below.
 * ActualiserDepuisSelection turns the side list selections into ContenuReleveAffiche, the content
 * shared by the painters, the entries and the spelling check. Ordre maps grid rows to lines of
 * that content and must be rebuilt whenever it changes. An entry stores its text, then reloads
 * what it touched. ActiverReleve publishes the content through ReleveCourant and DesactiverReleve
 * withdraws it, while free functions decide columns, titles, merged rows and refusals without
 * using the form.
 */
#include "screens/grades/EcnAffReleve.h"

#include <algorithm>

#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/structure/KorAutorisationProfesseur.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/text/Traduction.h"
#include "screens/general/EcnPeriode.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "domain/grades/KorAppreciation.h"
#include "screens/grades/EcnAffBulletin.h"
#include "screens/grades/EcnAffNoteHistorique.h"
#include "screens/grades/EcnAffPhoto.h"
#include "screens/grades/EcnDefinitionOrdreMatiere.h"
#include "screens/grades/EcnOptionReleve.h"
#include "screens/grades/KorAffListeServicesSelection.h"
#include "screens/grades/KorAffichageServices.h"
#include "toolkit/ui/BackendFenetres.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Orthographe.h"
#include "toolkit/ui/StdCtrls.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/ConstantesBC.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/ConstructeurFiches.h"
#include "platform/AffichageMessage.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/entry/ChampsSaisieNote.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/LumStringList.h"
#include "users/DroitsSession.h"

namespace korvale {

TFicheAffichageReleve* FicheAffichageReleve = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffichageReleve);
// Gates activation, refresh and the spelling check. ActiverReleve sets it before creating the form
// and DesactiverReleve clears it as its last step.
bool ReleveActif = false;

namespace {

// Raised at the end of the constructor and lowered in the destructor, so it counts fully built
// forms that still exist.
int32_t FichesReleveVivantes = 0;
// The content the page shows while it is active.
TContenuReleve ContenuReleveAffiche;

constexpr int32_t GENRE_PHOTO_RELEVE = 1;  // the transcript's slot of the floating photo


// Size classes 1 to 6 (entry 0 unused).
constexpr int32_t kMatiere[7] = {100, 100, 100, 90, 150, 150, 150};
constexpr int32_t kSousMatiere[7] = {100, 100, 100, 70, 100, 100, 100};
constexpr int32_t kNote[7] = {45, 45, 45, 45, 50, 50, 50};
// The code that sizes the column and wraps the text raises these values to at least 100, so class
// 1, whose entry is 0, still gets a 100-pixel column.
constexpr int32_t kAppreciation[7] = {100, 0, 100, 100, 150, 180, 250};
// Serves for the first wrapping of the general appreciation; once the controls are placed,
// RechargerAppreciationGenerale wraps it again at the real column width.
constexpr int32_t kAppreciationGenerale[7] = {200, 200, 200, 585, 725, 900, 1300};
// Height of one line of text. Rows are a number of these lines plus 2 pixels: with 14, two lines
// make a row of 30.
constexpr int32_t kUnite[7] = {14, 14, 14, 14, 16, 16, 16};

// Period columns add one digit to this prefix, so "ColMoyenne2" has 11 characters and
// "ColMoyenneInf", with 13, fails the length test that precedes reading the digit.
constexpr size_t kPrefixeMoyenne = 10;  // "ColMoyenne"
constexpr int32_t kHauteurTitreMoyenne = 17;  // one line of an average title

// The merged cell of a block of data rows from the cell of its data row `indice`.
TRect RectangleBloc(const TLumStringList& l, TRect r, size_t indice, const TBlocLignesReleve& b) {
  // Block positions count data rows from 0, list rows include the fixed ones: with one fixed row,
  // a block that starts at 2 begins on list row 3.
  const int32_t fixes = l.FixedRows();
  return RectangleFusionne(l, r, fixes + int32_t(indice), fixes + int32_t(b.Premiere), int32_t(b.Nombre));
}

// Wraps a text at a width with the list's font, word by word.
class TMesureReleve : public IMesureTexteBulletin {
 public:
  // Keeps a reference to the canvas and measures with whatever font it carries at that moment, so
  // the object must not outlive the list that owns the canvas.
  explicit TMesureReleve(TCanvas& canvas) : canvas_(canvas) {}
  std::vector<std::string> Couper(const std::string& texte, int32_t largeur) override {
    std::vector<std::string> lignes;
    std::string ligne;
    size_t debut = 0;
    // The equality lets the loop run once on an empty text, which therefore gives one empty line
    // rather than none.
    while (debut <= texte.size()) {
      const size_t fin = std::min(texte.find(' ', debut), texte.size());
      const std::string mot = texte.substr(debut, fin - debut);
      const std::string essai = ligne.empty() ? mot : ligne + " " + mot;
      // The first word of a line is accepted whatever its width, so a long word stays whole on its
      // own line. The painters inset the text by 4 pixels on the left and 2 on the right; taking
      // off 8 keeps a wrapped line inside the cell, so a column of 150 allows 142.
      if (!ligne.empty() && canvas_.TextWidth(essai) > largeur - 8) {
        lignes.push_back(ligne);
        ligne = mot;
      } else {
        ligne = essai;
      }
      debut = fin + 1;
    }
    // The line being built is still pending when the words run out.
    lignes.push_back(ligne);
    return lignes;
  }

 private:
  TCanvas& canvas_;
};

// An average title: in the row above the grid, under (as wide as) its grid column. A period's title
// is as high as its lines (one, or two with the coefficient); the year's and the extremes' take the
// row's height, which the periods' titles make.
TPlacement TitreAuDessusDe(const char* colonne, int32_t hauteur = 0) {
  return EmpilerLigne().SousColonne("ListeReleve", colonne).LargeurColonnes("ListeReleve", colonne).Taille(0, hauteur);
}
TPlacement TitreSurLaRangee(const char* colonne) { return TitreAuDessusDe(colonne, TPlacement::Reste); }
// One text line of a period's title.
TPlacement LigneDeTitre() { return Empiler().Taille(TPlacement::Reste, kHauteurTitreMoyenne); }

// The control names are a contract: the constructor looks them up as written, and
// PlacerTitresMoyennes composes "LabelT", a rank and "Haut" or "Bas". A rename here must be made
// in those places too.
TDescriptionFiche ConstruireDescriptionReleve() {
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  const TLigneFiche::TPaires centre = {{"AutoSize", "False"}, {"Alignment", "taCenter"}};
  return {
      {"FicheAffichageReleve", "TForm", "", Bornes(0, 0, 900, 560), {"", "Relev\xC3\xA9 de notes"},
       TPoliceFiche(8, 0, "Arial"), clNone, 0, {{"BorderStyle", "bsNone"}}},
      {"PanelReleveDeNotes", "TLumPanel", "", Empiler().Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clNone, 0,
       plat},
      {"PanelTitreReleve", "TLumPanel", "PanelReleveDeNotes", Empiler().Taille(TPlacement::Reste, 26), {}, {}, clWhite,
       0, plat},
      // As wide as the period selector's fields: its combo, and the free dates when chosen.
      {"PanelPeriode", "TLumPanel", "PanelTitreReleve", EmpilerLigne().Taille(0, TPlacement::Reste).EcartApres(5), {}, {},
       clNone, 0, {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
      {"PanelTitre", "TLumPanel", "PanelTitreReleve", EmpilerLigne().Taille(TPlacement::Reste, TPlacement::Reste),
       {"EcnAffReleveSelectionnezClasse", "S\xC3\xA9lectionnez une classe"}, TPoliceFiche(10, fsBold), clWhite, 0,
       {{"BevelOuter", "bvNone"}, {"Alignment", "taLeftJustify"}}},
      {"BtnParam", "TLumSpeedButton", "PanelTitreReleve", EmpilerLigne(4).Taille(22, 22).Centrer().EcartApres(4), {}, {}, clNone, 0,
       {{"Hint", "Ordre des mati\xC3\xA8res"}}, {{"OnClick", "BtnParamClick"}}},
      {"BtnOrthographe", "TLumSpeedButton", "PanelTitreReleve", EmpilerLigne(1).Taille(22, 22).Centrer().EcartApres(4), {},
       {}, clNone, 0, {{"Hint", "V\xC3\xA9rifier l'orthographe des appr\xC3\xA9" "ciations"}},
       {{"OnClick", "BtnOrthographeClick"}}},
      {"BtnPhoto", "TLumSpeedButton", "PanelTitreReleve", EmpilerLigne(1).Taille(22, 22).Centrer().EcartApres(4), {}, {},
       clNone, 0, {{"GroupIndex", "7"}, {"AllowAllUp", "True"}, {"Hint", "Photo de l'\xC3\xA9l\xC3\xA8ve"}},
       {{"OnClick", "BtnPhotoClick"}}},
      {"LabelMessage", "TLabel", "PanelReleveDeNotes", Empiler(8, 8).Taille(TPlacement::Reste, 0), {}, TPoliceFiche(9),
       clNone, 0, {{"WordWrap", "True"}, {"Visible", "False"}}},
      // The average titles above their columns (placed under the grid's columns further down).
      {"PanelTitresMoyennes", "TLumPanel", "PanelReleveDeNotes", Empiler(4, 4).Taille(TPlacement::Reste, 0), {}, {},
       clNone, 0, {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
      // The transcript grid with the appreciations beside it.
      {"PanelFenetreListeReleve", "TLumPanel", "PanelReleveDeNotes",
       Empiler(4, 4).Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clNone, 0, plat},
      {"ListeReleve", "TLumStringList", "PanelFenetreListeReleve",
       EmpilerLigne().Taille(TPlacement::Reste, TPlacement::Reste), {}, TPoliceFiche(8), clNone, 0,
       {{"FixedRows", "1"}}, {{"OnTopLeftChanged", "ListeReleveTopLeftChanged"}}},
      {"ListeAppreciation", "TLumStringList", "PanelFenetreListeReleve", EmpilerLigne().Taille(0, TPlacement::Reste),
       {}, TPoliceFiche(8), clNone, 0, {{"FixedRows", "1"}, {"FixedCols", "0"}, {"LumOptions", "AvecModification"}},
       {{"OnTopLeftChanged", "ListeAppreciationTopLeftChanged"},
        {"SurContinuerEdition", "ListeAppreciationSurContinuerEdition"}}},
      // The average titles: the year's, the periods' (their name, then their coefficient when the
      // periods weigh differently) and the extremes', each as wide as its column and above it.
      // One line's height at least, when no period's title makes the row (a single average column).
      {"TitreLigneMinimale", "TLumPanel", "PanelTitresMoyennes", EmpilerLigne().Taille(1, kHauteurTitreMoyenne), {}, {},
       clNone, 0, plat},
      {"TitreM0", "TLumPanel", "PanelTitresMoyennes", TitreSurLaRangee("ColMoyenne"), {"EcnAffReleveMoy", "Moy."},
       TPoliceFiche(8, fsBold), clWhite, 0, plat},
      {"TitreM1", "TLumPanel", "PanelTitresMoyennes", TitreAuDessusDe("ColMoyenne1"), {}, {}, clWhite, 0, plat},
      {"LabelT1Haut", "TLabel", "TitreM1", LigneDeTitre(), {}, TPoliceFiche(8, fsBold), clNone, 0, centre},
      {"LabelT1Bas", "TLabel", "TitreM1", LigneDeTitre(), {}, TPoliceFiche(8), clNone, 0, centre},
      {"TitreM2", "TLumPanel", "PanelTitresMoyennes", TitreAuDessusDe("ColMoyenne2"), {}, {}, clWhite, 0, plat},
      {"LabelT2Haut", "TLabel", "TitreM2", LigneDeTitre(), {}, TPoliceFiche(8, fsBold), clNone, 0, centre},
      {"LabelT2Bas", "TLabel", "TitreM2", LigneDeTitre(), {}, TPoliceFiche(8), clNone, 0, centre},
      {"TitreM3", "TLumPanel", "PanelTitresMoyennes", TitreAuDessusDe("ColMoyenne3"), {}, {}, clWhite, 0, plat},
      {"LabelT3Haut", "TLabel", "TitreM3", LigneDeTitre(), {}, TPoliceFiche(8, fsBold), clNone, 0, centre},
      {"LabelT3Bas", "TLabel", "TitreM3", LigneDeTitre(), {}, TPoliceFiche(8), clNone, 0, centre},
      {"TitreMinf", "TLumPanel", "PanelTitresMoyennes", TitreSurLaRangee("ColMoyenneInf"), {"EcnAffReleveMInf", "M. Inf"},
       TPoliceFiche(8, fsBold), clWhite, 0, plat},
      {"TitreMSup", "TLumPanel", "PanelTitresMoyennes", TitreSurLaRangee("ColMoyenneSup"), {"EcnAffReleveMSup", "M. Sup"},
       TPoliceFiche(8, fsBold), clWhite, 0, plat},
      // The absences and lateness, then the general appreciation.
      {"PanelComplements", "TLumPanel", "PanelReleveDeNotes", Empiler(4, 4).Taille(TPlacement::Reste, 19), {}, {},
       clNone, 0, plat},
      {"LabelAbsences", "TLabel", "PanelComplements", EmpilerLigne().Centrer(),
       {"EcnAffReleveAbsences", "Demi-journ\xC3\xA9" "es d'absence :"}, {}, clNone, 0, {}},
      {"LabelNombreDAbsences", "TLabel", "PanelComplements", EmpilerLigne(4).Centrer(), {}, TPoliceFiche(8, fsBold),
       clNone, 0, {}},
      {"LabelRetards", "TLabel", "PanelComplements", EmpilerLigne(20).Centrer(), {"EcnAffReleveRetards", "Retards :"}, {},
       clNone, 0, {}},
      {"LabelNombreRetards", "TLabel", "PanelComplements", EmpilerLigne(4).Centrer(), {}, TPoliceFiche(8, fsBold), clNone,
       0, {}},
      {"LabelRedoublant", "TLabel", "PanelComplements", EmpilerLigne(20).Centrer(),
       {"EcnAffReleveRedoublant", "Redoublant"}, TPoliceFiche(8, fsBold), clNone, 0, {{"Visible", "False"}}},
      {"PanelCadreAppreciation", "TLumPanel", "PanelReleveDeNotes", Empiler(4, 4).Taille(TPlacement::Reste, 70).EcartApres(4),
       {}, {}, clNone, 0, plat},
      {"CadreAppreciation", "TLumStringList", "PanelCadreAppreciation", Aligner(alClient), {}, TPoliceFiche(8), clNone, 0,
       {{"FixedRows", "1"}, {"FixedCols", "0"}, {"LumOptions", "AvecModification,AvecSuppression"}},
       {{"SurSuppression", "CadreAppreciationSurSuppression"},
        {"SurAccederInfoFantome", "CadreAppreciationSurAccederInfoFantome"},
        {"OnMouseMove", "CadreAppreciationMouseMove"}}},
      // The spelling walk's checker and its field, shown over one cell at a time.
      {"CorrecteurOrthographique", "TCorrecteurOrthographique", "", {}},
      {"AddictRichEditCorrecteur", "TMemoOrthographe", "PanelReleveDeNotes", SurCellule(), {}, TPoliceFiche(8),
       clWhite, 0, {{"Visible", "False"}}},
  };
}

const TDescriptionFiche& DescriptionReleve() {
  // Built on first use and then shared, so every form and the registration read the same
  // description.
  static const TDescriptionFiche d = ConstruireDescriptionReleve();
  return d;
}

const TGestionnairesFiche& GestionnairesReleve() {
  using F = TFicheAffichageReleve;
  // Each key must equal the handler name given to a control in the description, which is how an
  // event finds its method.
  static const TGestionnairesFiche g = {
      {"BtnParamClick", &F::BtnParamClick},
      {"BtnPhotoClick", &F::BtnPhotoClick},
      {"BtnOrthographeClick", &F::LancerLeCorrecteur},
      {"ListeReleveTopLeftChanged", &F::ListeReleveTopLeftChanged},
      {"ListeAppreciationTopLeftChanged", &F::ListeAppreciationTopLeftChanged},
      {"ListeAppreciationSurContinuerEdition", &F::ListeAppreciationSurContinuerEdition},
      {"CadreAppreciationSurSuppression", &F::CadreAppreciationSurSuppression},
      {"CadreAppreciationSurAccederInfoFantome", &F::CadreAppreciationSurAccederInfoFantome},
      {"CadreAppreciationMouseMove", &F::CadreAppreciationMouseMove},
  };
  return g;
}

// List elements are numbered from 1, and 0 stands for an empty selection, which callers treat as
// no class or no student.
uint32_t PremierSelectionneReleve(uint8_t genre) {
  const TListeNumeros& n = ListesAnnexes[genre].Selection;
  return n.nombre > 0 ? DonnerElementListeNumeros(n, 1) : 0;
}

// The student's latest class over the selected period; 0 for none.
uint32_t DerniereClasseDansPeriode(uint32_t eleve) {
  TDescriptionPeriode periode;
  DonnerDatesPeriodeSelectionnee(periode);
  uint32_t classe = 0;
  // The comma stores the class number and then returns false from the callback. When the walk
  // finds no class in the period, the result stays 0.
  ParcourirClassesDeEleve(eleve, true, periode.Debut, periode.Fin, [&] { return classe = TableClasse().NumeroCourant(), false; });
  return classe;
}

}  // namespace

// ---------------------------------------------------------------- rules

TLargeursReleve LargeursReleve(int32_t classe) {
  // Clamping skips the unused entry 0 and bounds large classes: 0 reads as 1 and 9 as 6. Class 5
  // gives 150, 100, 50, 180 and 900.
  const size_t i = size_t(std::clamp(classe, 1, 6));
  return {kMatiere[i], kSousMatiere[i], kNote[i], kAppreciation[i], kAppreciationGenerale[i]};
}

int32_t UniteLigneReleve(int32_t classeHauteur) { return kUnite[std::clamp(classeHauteur, 1, 6)]; }

// These names are the keys by which columns are sized, titled and painted. Their order matters
// too, as ColonnesFixesReleve counts the columns before the grades. With sub-services, three
// average columns, no extremes and two grades, the result is ColServices, ColSousServices,
// ColMoyenne, ColMoyenne1, ColMoyenne2, 1, 2.
std::vector<std::string> ColonnesReleve(const TContenuReleve& c) {
  std::vector<std::string> colonnes = {"ColServices"};
  if (c.AvecSousServices) colonnes.push_back("ColSousServices");
  if (c.NombreColonnesMoyennes > 1) {
    colonnes.push_back("ColMoyenne");
    for (int32_t i = 1; i < c.NombreColonnesMoyennes; ++i) colonnes.push_back("ColMoyenne" + std::to_string(i));
  } else if (c.NombreColonnesMoyennes == 1) {
    colonnes.push_back("ColMoyenne");
  }
  if (c.AvecMoyennesExtremes) {
    colonnes.push_back("ColMoyenneInf");
    colonnes.push_back("ColMoyenneSup");
  }
  for (int32_t i = 1; i <= c.NombreNotes; ++i) colonnes.push_back(std::to_string(i));
  return colonnes;
}

// Fixes the columns that precede the first grade, so that the grades scroll past them; with
// sub-services, three averages and no extremes that is 1 + 1 + 3 = 5. Without grades nothing is
// fixed. A column added to ColonnesReleve ahead of the grades must be counted here.
int32_t ColonnesFixesReleve(const TContenuReleve& c) {
  if (c.NombreNotes < 1) return 0;
  return 1 + (c.AvecSousServices ? 1 : 0) + c.NombreColonnesMoyennes + (c.AvecMoyennesExtremes ? 2 : 0);
}

// An empty title tells PeindreTitre that the grid cell writes its own title; a filled one means
// the title stands above the grid. The rank is 0 unless the column belongs to a period.
TTitreColonneReleve TitreColonneReleve(const TContenuReleve& c, const std::string& colonne) {
  if (colonne == "ColMoyenne") return {TexteCleVersEcran("EcnAffReleveMoy", "Moy."), 0};
  if (colonne == "ColMoyenneInf") return {TexteCleVersEcran("EcnAffReleveMInf", "M. Inf"), 0};
  if (colonne == "ColMoyenneSup") return {TexteCleVersEcran("EcnAffReleveMSup", "M. Sup"), 0};
  if (colonne.size() == kPrefixeMoyenne + 1 && colonne.compare(0, kPrefixeMoyenne, "ColMoyenne") == 0) {
    const int32_t rang = colonne.back() - '0';
    // With the letter T, "ColMoyenne2" gives "T2" and rank 2. The bound also protects callers that
    // use the rank as an index into the period coefficients.
    if (rang >= 1 && rang <= 3) return {c.LettrePeriode + std::to_string(rang), rang};
  }
  return {};
}

// Periods 1 to 3 keep their number, 4 and 5 fall back on the colours of 1 and 2, and other values
// give 0, for which PeindreCellule leaves the cell white.
int32_t RangCouleurCaseReleve(const TCaseReleve& cellule) {
  if (cellule.Periode >= 1 && cellule.Periode <= 3) return int32_t(cellule.Periode);
  if (cellule.Periode >= 4 && cellule.Periode <= 5) return int32_t(cellule.Periode - 3);
  return 0;
}

// Splits the line's cells into averages, extremes and grades while keeping their order, then reads
// the column name as a position within one of these groups. Null means that the line has nothing
// for that column.
const TCaseReleve* CaseColonneReleve(const TContenuReleve& c, size_t ligne, const std::string& colonne) {
  if (ligne >= c.Lignes.size()) return nullptr;
  const std::vector<TCaseReleve>& cases = c.Lignes[ligne].Cases;
  // Averages stand first (date 0), the extremes after the others; then the grades in date order.
  std::vector<const TCaseReleve*> moyennes, extremes, notes;
  for (const TCaseReleve& k : cases) {
    if (k.EstNote) notes.push_back(&k);
    else if (k.Periode >= PERIODE_MOYENNE_INF_RELEVE) extremes.push_back(&k);
    else moyennes.push_back(&k);
  }
  if (colonne == "ColMoyenne") return moyennes.empty() ? nullptr : moyennes[0];
  if (colonne == "ColMoyenneInf") return extremes.size() > 0 ? extremes[0] : nullptr;
  // The lower extreme comes before the upper one, so a line that carries a single extreme fills
  // just the lower column.
  if (colonne == "ColMoyenneSup") return extremes.size() > 1 ? extremes[1] : nullptr;
  if (colonne.size() == kPrefixeMoyenne + 1 && colonne.compare(0, kPrefixeMoyenne, "ColMoyenne") == 0) {
    // Index 0 belongs to "ColMoyenne", so the digit in the name can be used unchanged:
    // "ColMoyenne1" reads the second average.
    const size_t i = size_t(colonne.back() - '0');
    return i < moyennes.size() ? moyennes[i] : nullptr;
  }
  // Grade columns are named by digits alone and count from 1, so "3" reads the third grade. A line
  // with two grades gives null there.
  if (!colonne.empty() && colonne.find_first_not_of("0123456789") == std::string::npos) {
    const size_t i = size_t(std::stoi(colonne));
    return i >= 1 && i <= notes.size() ? notes[i - 1] : nullptr;
  }
  return nullptr;
}

// The order of the tests matters: the prompt for a group comes before any look at the students.
// The grid is allowed for exactly one student; several give a count for printing.
TTitreReleve DeciderTitreReleve(const TFaitsTitreReleve& f) {
  TTitreReleve t;
  if (f.GenreListe == 4 && f.Groupes == 0) {
    t.Texte = TexteCleVersEcran("EcnAffReleveSelectionnezGroupe", "S\xE9lectionnez un groupe");
  } else if (f.GenreListe == 4 || f.GenreListe == 5 || f.Classes > 0) {
    if (f.Eleves == 0) {
      t.Texte = TexteCleVersEcran("EcnAffReleveSelectionnezEleve", "S\xE9lectionnez un \xE9l\xE8ve");
    } else if (f.Eleves == 1) {
      t.Grille = true;
      // The subject order button is withheld when the class already follows the report card's
      // order, or when the connected teacher is not the class's main teacher.
      t.BtnParam = !f.OrdreBulletin && !f.ProfesseurNonPrincipal;
      t.Texte = (f.Partiel ? TexteCleVersEcran("EcnAffReleveNotesPartielDe", "Notes (partiel) de") : TexteCleVersEcran("EcnAffReleveNotesDe", "Notes de")) +
                " " + f.NomEleve;
    } else {
      t.Texte = std::to_string(f.Eleves) + " " +
                TexteCleVersEcran("EcnAffReleveSelectionnesPourImpression", "relev\xE9s s\xE9lectionn\xE9s pour l'impression");
    }
  } else {
    t.Texte = TexteCleVersEcran("EcnAffReleveSelectionnezClasse", "S\xE9lectionnez une classe");
  }
  // Depends on the number of students alone, not on the branch taken above.
  t.Rouge = f.Eleves == 0;
  return t;
}

// Finds the run of neighbouring rows with the same parent around a row. With parents {7, 7, 7, 9},
// row 1 gives first 0 and count 3; without merging it gives first 1 and count 1. Equal parents
// separated by another row stay in separate blocks, and a row out of range gives a count of 0.
TBlocLignesReleve BlocLignesReleve(const std::vector<uint32_t>& peres, size_t ligne, bool fusion) {
  if (ligne >= peres.size()) return {ligne, 0};
  TBlocLignesReleve b{ligne, 1};
  if (!fusion) return b;
  while (b.Premiere > 0 && peres[b.Premiere - 1] == peres[ligne]) --b.Premiere;
  size_t fin = ligne + 1;
  while (fin < peres.size() && peres[fin] == peres[ligne]) ++fin;
  b.Nombre = fin - b.Premiere;
  return b;
}

// Returns how many rows to move after an entry, treating a merged block as one cell; 0 means stay.
// With parents {7, 7, 7, 9} merged, Enter on row 1 gives 2, Enter on row 3 gives 0, and Up on row
// 3 gives -3.
int32_t PasSaisieAppreciationReleve(const std::vector<uint32_t>& peres, size_t ligne, TypeToucheDeValidation touche,
                                    bool fusion) {
  if (ligne >= peres.size()) return 0;
  const TBlocLignesReleve b = BlocLignesReleve(peres, ligne, fusion);
  switch (touche) {
    case tvRetour: case tvFlecheBas: {
      const size_t suivante = b.Premiere + b.Nombre;
      return suivante < peres.size() ? int32_t(suivante - ligne) : 0;
    }
    case tvFlecheHaut: {
      // Up from inside a block goes to its first row, not to the block above.
      // SaisirAppreciationLigne relies on this to redirect an entry begun lower in a merged cell.
      if (b.Premiere < ligne) return -int32_t(ligne - b.Premiere);
      if (ligne == 0) return 0;
      return -int32_t(ligne - BlocLignesReleve(peres, ligne - 1, fusion).Premiere);
    }
    default: return 0;
  }
}

// The right is tested first, so a user without it is turned away silently even in a closed period;
// the closure message goes to those who could otherwise write.
TRefusAppreciationGeneraleReleve DeciderRefusAppreciationGeneraleReleve(bool droit, bool cloturee) {
  if (!droit) return TRefusAppreciationGeneraleReleve::SansDroit;
  return cloturee ? TRefusAppreciationGeneraleReleve::PeriodeCloturee : TRefusAppreciationGeneraleReleve::Aucun;
}

// ---------------------------------------------------------------- the form

TFicheAffichageReleve::TFicheAffichageReleve(TComponent* AOwner) : TForm(AOwner) {
  // Creates the controls, so it must precede the name lookups below.
  ConstruireFiche(*this, DescriptionReleve(), GestionnairesReleve());
  PanelReleveDeNotes = &ControleFiche<TLumPanel>(*this, "PanelReleveDeNotes");
  PanelTitreReleve = &ControleFiche<TLumPanel>(*this, "PanelTitreReleve");
  PanelTitre = &ControleFiche<TLumPanel>(*this, "PanelTitre");
  PanelPeriode = &ControleFiche<TLumPanel>(*this, "PanelPeriode");
  PanelFenetreListeReleve = &ControleFiche<TLumPanel>(*this, "PanelFenetreListeReleve");
  PanelComplements = &ControleFiche<TLumPanel>(*this, "PanelComplements");
  PanelCadreAppreciation = &ControleFiche<TLumPanel>(*this, "PanelCadreAppreciation");
  PanelTitresMoyennes = &ControleFiche<TLumPanel>(*this, "PanelTitresMoyennes");
  BtnParam = &ControleFiche<TLumSpeedButton>(*this, "BtnParam");
  BtnOrthographe = &ControleFiche<TLumSpeedButton>(*this, "BtnOrthographe");
  PreparerBoutonOrthographe(*BtnOrthographe);
  BtnPhoto = &ControleFiche<TLumSpeedButton>(*this, "BtnPhoto");
  LabelRedoublant = &ControleFiche<TLabel>(*this, "LabelRedoublant");
  ListeReleve = &ControleFiche<TLumStringList>(*this, "ListeReleve");
  ListeAppreciation = &ControleFiche<TLumStringList>(*this, "ListeAppreciation");
  CadreAppreciation = &ControleFiche<TLumStringList>(*this, "CadreAppreciation");
  LabelAbsences = &ControleFiche<TLabel>(*this, "LabelAbsences");
  LabelNombreDAbsences = &ControleFiche<TLabel>(*this, "LabelNombreDAbsences");
  LabelRetards = &ControleFiche<TLabel>(*this, "LabelRetards");
  LabelNombreRetards = &ControleFiche<TLabel>(*this, "LabelNombreRetards");
  LabelMessage = &ControleFiche<TLabel>(*this, "LabelMessage");
  Correcteur = &ControleFiche<TCorrecteurOrthographique>(*this, "CorrecteurOrthographique");
  // The cells are drawn by the painters of this form, which therefore fill their own background
  // before writing.
  for (TLumStringList* l : {ListeReleve, ListeAppreciation, CadreAppreciation}) l->DefaulTLumDrawing = false;
  // The appreciations scroll with the grid, never sideways.
  ListeAppreciation->SetScrollBars(ssVertical);
  CadreAppreciation->SetScrollBars(ssNone);
  BtnParam->SetGlyph(GlypheParametres());
  BtnParam->SetNumGlyphs(2);
  PreparerBoutonPhoto(*BtnPhoto);
  // This column and the general appreciation's are added once, here, while the grid's columns are
  // rebuilt with each content by DefinirColonnesReleve.
  ListeAppreciation->AjouterColonne(
      "ColAppreciation", 150,
      [this](TLumStringList* l, int32_t, int32_t, TRect& r, TListLumDrawState) { PeindreTitre(l, "ColAppreciation", r); }, {},
      [this](TLumStringList*, int32_t, int32_t row, TRect& r, TListLumDrawState) { PeindreAppreciation(row, r); },
      [this](TLumStringList*, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer) {
        // The key and the continue flag are passed by reference: through them the entry tells the
        // list whether to go on, and in which direction.
        SaisirAppreciationLigne(col, row, touche, continuer);
      },
      "");
  CadreAppreciation->AjouterColonne(
      "ColAppreciationReleve", 300,
      [this](TLumStringList* l, int32_t, int32_t, TRect& r, TListLumDrawState) { PeindreTitre(l, "ColAppreciationReleve", r); },
      {}, [this](TLumStringList*, int32_t, int32_t row, TRect& r, TListLumDrawState) { PeindreAppreciationGenerale(row, r); },
      [this](TLumStringList*, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer) {
        SaisirAppreciationGenerale(col, row, touche, continuer);
      },
      "");
  // The general appreciation's one column fills its frame, and the appreciation wraps at that width.
  CadreAppreciation->DefinirDerniereColonneAuReste(true);
  ++FichesReleveVivantes;
}

TFicheAffichageReleve::~TFicheAffichageReleve() {
  // Undoes PreparerBoutonPhoto while the button still exists.
  RetirerBoutonPhoto(BtnPhoto);
  // Clears the global pointer only when it designates this form, so another form's pointer
  // survives.
  if (FicheAffichageReleve == this) FicheAffichageReleve = nullptr;
  --FichesReleveVivantes;
}

int32_t NombreFichesAffichageReleve() { return FichesReleveVivantes; }

void TFicheAffichageReleve::DefinirColonnesReleve() {
  TLumStringList& l = *ListeReleve;
  // The set of columns depends on the content, so it is rebuilt from nothing. Each painter
  // captures its column name by value, and the widths given here are provisional:
  // DimensionnerListesReleve sets them by name.
  l.SupprimerColonnes();
  for (const std::string& nom : ColonnesReleve(ContenuReleveAffiche))
    l.AjouterColonne(
        nom, nom == "ColServices" || nom == "ColSousServices" ? 120 : 20,
        [this, nom](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) { PeindreTitre(liste, nom, r); }, {},
        [this, nom](TLumStringList*, int32_t, int32_t row, TRect& r, TListLumDrawState) { PeindreCellule(nom, row, r); }, {},
        "");
}

void TFicheAffichageReleve::DimensionnerListesReleve() {
  const TLargeursReleve t = LargeursReleve(std::max(ClasseLargeurFenetre, 1));
  const int32_t unite = UniteLigneReleve(std::max(ClasseHauteurFenetre, 1));
  for (const std::string& nom : ColonnesReleve(ContenuReleveAffiche)) {
    int32_t largeur = t.Note;
    if (nom == "ColServices") largeur = t.Matiere;
    else if (nom == "ColSousServices") largeur = t.SousMatiere;
    ListeReleve->DefinirLargeurColonneParNom(nom, largeur);
  }
  // A grade cell can hold a date, a coefficient or scale, and the grade. The third line is
  // reserved under the same condition that makes PeindreCellule write the coefficient line; with a
  // unit of 14, rows are 44 pixels high instead of 30.
  const bool troisLignes = ContenuReleveAffiche.Option(OptionAfficherCoefficients) || ContenuReleveAffiche.AvecBaremesDivers;
  const int32_t hauteur = (troisLignes ? 3 : 2) * unite + 2;
  const int32_t lignes = int32_t(Ordre.size());
  // Both lists need identical row counts and heights, because they are kept on the same top row
  // and their cells are read side by side.
  for (TLumStringList* l : {ListeReleve, ListeAppreciation}) {
    l->SetRowCount(1 + lignes);
    l->DefinirHauteurLigne(0, 2 * unite + 2);
    for (int32_t i = 1; i <= lignes; ++i) l->DefinirHauteurLigne(i, hauteur);
  }
  // The same floor as in ActualiserDepuisSelection, so that the first wrapping and the column
  // agree on the width.
  const int32_t appreciation = std::max(t.Appreciation, 100);
  ListeAppreciation->DefinirLargeurColonneParNom("ColAppreciation", appreciation);
  // One title row and one row for the whole general appreciation.
  CadreAppreciation->SetRowCount(2);
  CadreAppreciation->DefinirHauteurLigne(0, unite + 2);
  CadreAppreciation->DefinirHauteurLigne(1, 48);
}

void TFicheAffichageReleve::PeindreTitre(TLumStringList* liste, const std::string& colonne, TRect r) {
  TCanvas& canvas = liste->Canvas();
  const TTitreColonneReleve t = TitreColonneReleve(ContenuReleveAffiche, colonne);
  // Period columns take their period's colour and the others the button face; the next line then
  // turns the remaining average columns white.
  canvas.Brush.Color = t.Rang > 0 ? DonnerCouleurPeriode(t.Rang) : clBtnFace;
  if (colonne.compare(0, kPrefixeMoyenne, "ColMoyenne") == 0 && t.Rang == 0) canvas.Brush.Color = clWhite;
  canvas.FillRect(r);
  // An average column's title stands above the grid (`PlacerTitresMoyennes`): its cell here only
  // carries the column's colour.
  if (!t.Titre.empty()) return;
  canvas.Font.Style = fsBold;
  canvas.Font.Color = clBlack;
  // Stays empty for the sub-service and grade columns, whose title cells show the background
  // alone.
  std::string titre;
  if (colonne == "ColServices") titre = TexteCleVersEcran("KorConstMatieres", "Mati\xE8res");
  else if (colonne == "ColAppreciation") titre = TexteCleVersEcran("EcnAffReleveAppreciations", "Appr\xE9" "ciations");
  else if (colonne == "ColAppreciationReleve") titre = TexteCleVersEcran("EcnAffReleveAppreciationGenerale", "Appr\xE9" "ciation g\xE9n\xE9rale");
  TRect z{r.Left + 2, r.Top, r.Right - 2, r.Bottom};
  canvas.DrawText(titre, z, DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_NOPREFIX);
  canvas.Font.Style = 0;
}

// Fills and shows the titles above the grid. It reads the visibility of the grid's panel, so
// ActualiserDepuisSelection must have set that first.
void TFicheAffichageReleve::PlacerTitresMoyennes() {
  const TContenuReleve& c = ContenuReleveAffiche;
  const std::vector<std::string> colonnes = ColonnesReleve(c);
  const bool grille = PanelFenetreListeReleve->Visible() && !c.Lignes.empty();
  bool place = false;
  for (const auto& [panel, colonne] : {std::pair{"TitreM0", "ColMoyenne"}, std::pair{"TitreM1", "ColMoyenne1"},
                                       std::pair{"TitreM2", "ColMoyenne2"}, std::pair{"TitreM3", "ColMoyenne3"},
                                       std::pair{"TitreMinf", "ColMoyenneInf"}, std::pair{"TitreMSup", "ColMoyenneSup"}}) {
    TLumPanel& titre = ControleFiche<TLumPanel>(*this, panel);
    // A title whose column is absent from the content has nothing to stand over and is hidden.
    const bool montre = grille && std::find(colonnes.begin(), colonnes.end(), colonne) != colonnes.end();
    titre.SetVisible(montre);
    place = place || montre;
    // A period's title: its name, its coefficient under it when the periods weigh differently.
    const TTitreColonneReleve t = TitreColonneReleve(c, colonne);
    titre.SetColor(t.Rang > 0 ? DonnerCouleurPeriode(t.Rang) : clWhite);
    // The year's and the extremes' titles have fixed captions and no pair of labels to fill.
    if (t.Rang <= 0) continue;
    const std::string rang = std::to_string(t.Rang);
    ControleFiche<TLabel>(*this, "LabelT" + rang + "Haut").SetCaption(t.Titre);
    TLabel& bas = ControleFiche<TLabel>(*this, "LabelT" + rang + "Bas");
    bas.SetVisible(c.CoefficientsDivers);
    // Ranks count from 1 and the coefficients from 0, so period 2 reads entry 1.
    bas.SetCaption(TexteBaseVersEcran(CoefficientVersChaine(c.CoefficientsPeriodes[t.Rang - 1], false)));
  }
  // The whole band disappears when no title is shown, which leaves its height to the grid.
  PanelTitresMoyennes->SetVisible(place);
}

// Paints one grid cell. The list row becomes an index into Ordre, which gives the content line; a
// row outside Ordre is left white.
void TFicheAffichageReleve::PeindreCellule(const std::string& colonne, int32_t row, TRect r) {
  TCanvas& canvas = ListeReleve->Canvas();
  canvas.Brush.Color = clWhite;
  canvas.FillRect(r);
  const int32_t indice = row - ListeReleve->FixedRows();
  if (indice < 0 || size_t(indice) >= Ordre.size()) return;
  const size_t ligne = Ordre[size_t(indice)];
  const TContenuReleve& c = ContenuReleveAffiche;
  const TLigneContenuReleve& l = c.Lignes[ligne];
  const int32_t unite = UniteLigneReleve(std::max(ClasseHauteurFenetre, 1));
  canvas.Font.Color = clBlack;
  TRect cadre = r;
  const auto ecrire = [&](int32_t rang, const std::string& texte, uint32_t alignement, uint8_t style) {
    canvas.Font.Style = style;
    TRect z{cadre.Left + 3, cadre.Top + 1 + rang * unite, cadre.Right - 3, cadre.Top + 1 + (rang + 1) * unite};
    // Lines that start below the cell are dropped and the last one is cut at its edge, so a long
    // list of teachers does not run over the next service.
    if (z.Top >= cadre.Bottom) return;
    z.Bottom = std::min(z.Bottom, cadre.Bottom);
    canvas.DrawText(texte, z, alignement | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  };
  if (colonne == "ColServices") {
    // The subject and its teacher in one cell over the rows of its service.
    const TBlocLignesReleve bloc = BlocLignesReleve(PeresLignesGrille(), size_t(indice), true);
    // Every row of the block repaints the merged rectangle with the same text, so the result does
    // not depend on which of its rows are drawn.
    cadre = RectangleBloc(*ListeReleve, r, size_t(indice), bloc);
    // With the report card's order, the group's band at the left over the group's rows, its label
    // turned upward.
    if (c.Option(OptionAppliquerOrdreMatiereBulletin) && l.Groupe != 0) {
      // Collected in display order, because BlocLignesReleve compares neighbouring rows.
      std::vector<uint32_t> groupes;
      for (size_t i : Ordre) groupes.push_back(uint32_t(c.Lignes[i].Groupe));
      TRect bande = RectangleBloc(*ListeReleve, r, size_t(indice), BlocLignesReleve(groupes, size_t(indice), true));
      bande.Right = bande.Left + std::max(r.Right / 8, 12);
      canvas.FillRect(bande);
      const std::string groupe = DonnerLibelleGroupeReleve(c, ligne);
      canvas.Font.Style = 0;
      canvas.Font.SetSize(7);
      // Limited to the height of the band so that the centring offset below cannot become
      // negative.
      const int32_t longueur = std::min(canvas.TextWidth(groupe), bande.Bottom - bande.Top);
      const int32_t hauteur = canvas.TextHeight(groupe);
      // The text is turned by 90 degrees: its height is centred across the band and its length
      // along it.
      DessinerTexteIncline(canvas, bande, (bande.Right - bande.Left - hauteur) / 2,
                           (bande.Bottom - bande.Top - longueur) / 2, 90, groupe);
      // The band used a smaller font; the list's own font and a solid white brush are put back
      // before the subject is written.
      canvas.Font = ListeReleve->Font();
      canvas.Brush.Style = bsSolid;
      canvas.Brush.Color = clWhite;
      canvas.Pen.Color = clBlack;
      canvas.MoveTo(bande.Right, bande.Top);
      canvas.LineTo(bande.Right, bande.Bottom + 1);
      // The subject starts to the right of the separating line, so the fill that follows leaves
      // the band intact.
      cadre.Left = bande.Right + 1;
    }
    canvas.FillRect(cadre);
    // The texts come from the first line of the block, which makes them the same for each of its
    // rows.
    const size_t premiere = Ordre[bloc.Premiere];
    ecrire(0, DonnerLibelleMatiereLigneReleve(c, premiere, false), DT_LEFT, fsBold);
    ecrire(1, DonnerProfesseurLigneReleve(c, premiere), DT_LEFT, 0);
    // A co-taught service's other teachers, one line each.
    int32_t rang = 2;
    for (uint32_t professeur : DonnerCoEnseignantsLigneReleve(c, premiere))
      ecrire(rang++, TexteBaseVersEcran(DonnerCiviliteNomProfesseurDeReference(professeur, true, false)), DT_LEFT, 0);
  } else if (colonne == "ColSousServices") {
    ecrire(0, DonnerLibelleSousServiceLigneReleve(c, ligne), DT_LEFT, 0);
    ecrire(1, DonnerProfesseurSousServiceLigneReleve(c, ligne), DT_LEFT, fsItalic);
  } else if (const TCaseReleve* k = CaseColonneReleve(c, ligne, colonne)) {
    const int32_t rang = RangCouleurCaseReleve(*k);
    // The white fill made on entry stays when the cell has no period colour.
    if (rang > 0) {
      canvas.Brush.Color = DonnerCouleurPeriode(rang);
      canvas.FillRect(r);
    }
    const std::string note = TexteNoteCaseReleve(*k, l.ParametrePeriode);
    // An average fills its cell with one centred text, without a date or coefficient.
    if (!k->EstNote) {
      TRect z{r.Left, r.Top, r.Right, r.Bottom};
      canvas.Font.Style = fsBold;
      canvas.DrawText(note, z, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    } else {
      // Date, coefficient and scale, then the grade.
      int32_t rangTexte = 0;
      canvas.Font.SetSize(7);
      if (c.Option(OptionAfficherDate)) ecrire(rangTexte++, TexteDateCaseReleve(*k), DT_CENTER, 0);
      const std::string coefficient = TexteCoefficientCaseReleve(*k, c.Option(OptionAfficherCoefficients));
      if (c.Option(OptionAfficherCoefficients) || c.AvecBaremesDivers) ecrire(rangTexte++, coefficient, DT_CENTER, 0);
      canvas.Font.SetSize(8);
      ecrire(rangTexte, note, DT_CENTER, fsBold);
    }
  }
  // The canvas is shared by all the cells of the list, so bold type and a period colour must not
  // carry over to the next one.
  canvas.Font.Style = 0;
  canvas.Brush.Color = clWhite;
}

void TFicheAffichageReleve::PeindreAppreciation(int32_t row, TRect r) {
  TCanvas& canvas = ListeAppreciation->Canvas();
  canvas.Brush.Color = clWhite;
  canvas.FillRect(r);
  const int32_t indice = row - ListeAppreciation->FixedRows();
  if (indice < 0 || size_t(indice) >= Ordre.size()) return;
  // Per service, one cell over the rows of the service, its text from the first row's.
  const TBlocLignesReleve bloc = BlocLignesReleve(
      PeresLignesGrille(), size_t(indice), !ContenuReleveAffiche.Option(OptionAfficherAppreciationParSousService));
  const TRect cadre = RectangleBloc(*ListeAppreciation, r, size_t(indice), bloc);
  canvas.FillRect(cadre);
  // The block position is turned back into a content line through Ordre; using it directly on the
  // content would read another line once rows are hidden or sorted.
  const size_t ligne = Ordre[bloc.Premiere];
  const bool masquee = EstAppreciationMasqueeReleve(ContenuReleveAffiche, ligne);
  const int32_t unite = UniteLigneReleve(std::max(ClasseHauteurFenetre, 1));
  canvas.Font.Color = clBlack;
  // Draws whole lines only: a cell 30 pixels high with a unit of 14 has room for two, the second
  // ending at 29. An empty line marks the end of the text.
  for (int32_t n = 1; cadre.Top + 1 + n * unite <= cadre.Bottom; ++n) {
    const std::string texte = DonnerLigneAppreciationLigneReleve(ContenuReleveAffiche, ligne, n, masquee);
    if (texte.empty()) break;
    TRect z{cadre.Left + 4, cadre.Top + 1 + (n - 1) * unite, cadre.Right - 2, cadre.Top + 1 + n * unite};
    canvas.DrawText(texte, z, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
}

void TFicheAffichageReleve::PeindreAppreciationGenerale(int32_t row, TRect r) {
  TCanvas& canvas = CadreAppreciation->Canvas();
  canvas.Brush.Color = clWhite;
  canvas.FillRect(r);
  if (row < CadreAppreciation->FixedRows()) return;
  const int32_t unite = UniteLigneReleve(std::max(ClasseHauteurFenetre, 1));
  canvas.Font.Color = clBlack;
  // Unlike the service appreciations, a last partial line is drawn and cut at the edge. In a cell
  // of 48 pixels with a unit of 14, the fourth line starts at 43 and shows 5 pixels.
  for (int32_t n = 1; r.Top + 1 + (n - 1) * unite < r.Bottom; ++n) {
    const std::string texte = DonnerLigneAppreciationGeneraleReleve(ContenuReleveAffiche, n);
    if (texte.empty()) break;
    TRect z{r.Left + 4, r.Top + 1 + (n - 1) * unite, r.Right - 2, std::min(r.Top + 1 + n * unite, r.Bottom)};
    canvas.DrawText(texte, z, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
}

namespace {
// The closure refusal of both appreciation entries: a beep and the message.
void RefuserPeriodeClotureeReleve() {
  Bip();
  AfficherMessage(true,
                  TraduireCleOuDefaut("EcnAffRelevePeriodeCloturee", "La p\xE9riode est cl\xF4tur\xE9" "e : les appr\xE9" "ciations ne peuvent plus \xEAtre saisies."),
                  "", kmInformation, bmOk);
}

bool AvecDroitAppreciationGeneraleReleve(uint32_t classe) { return AvecDroitSaisieAppBullClasse(classe); }
}  // namespace

// Gives the parent service line of each grid row in the same order as Ordre, so that a position
// means the same row in both. It is computed on demand and has to be taken again after Ordre
// changes.
std::vector<uint32_t> TFicheAffichageReleve::PeresLignesGrille() const {
  std::vector<uint32_t> peres;
  peres.reserve(Ordre.size());
  for (size_t i : Ordre) peres.push_back(ContenuReleveAffiche.Lignes[i].LigneServicePere);
  return peres;
}

void TFicheAffichageReleve::SaisirAppreciationLigne(int32_t Col, int32_t Row, TypeToucheDeValidation& Touche,
                                                    bool& Continuer) {
  // Every early return below therefore ends the entry, except where the flag is set again.
  Continuer = false;
  TContenuReleve& c = ContenuReleveAffiche;
  const int32_t indice = Row - ListeAppreciation->FixedRows();
  if (indice < 0 || size_t(indice) >= Ordre.size()) return;
  const TLigneContenuReleve& l = c.Lignes[Ordre[size_t(indice)]];
  const bool parSousService = c.Option(OptionAfficherAppreciationParSousService);
  // The stored appreciation belongs to the sub-service or to the service of reference, depending
  // on the option. Reading, saving and reloading must use the same choice.
  const uint32_t service = parSousService ? l.Service : l.ServiceReference;
  // Tested before the row's own permission, so a closed period gives its message even on a row the
  // user could not enter.
  if (EstAppreciationReleveCloturee(c.Classe, service)) {
    RefuserPeriodeClotureeReleve();
    return;
  }
  if (!l.Saisissable) return;
  // A merged cell is entered on its first row.
  const TBlocLignesReleve bloc = BlocLignesReleve(PeresLignesGrille(), size_t(indice), !parSousService);
  if (bloc.Premiere != size_t(indice)) {
    // Acts as if Up had been pressed: ListeAppreciationSurContinuerEdition then computes the step
    // to the first row. On row 2 of a block covering rows 0 to 2, that step is -2.
    Touche = tvFlecheHaut;
    Continuer = true;
    return;
  }
  std::string texte;
  // The content holds the text already wrapped at spaces; joining the lines with spaces gives back
  // one text to edit.
  for (const std::string& ligne : l.LignesAppreciation) texte += (texte.empty() ? "" : " ") + ligne;
  if (!SaisirTexteDansCellule(ListeAppreciation, TypeDonneeTexte, Col, Row, 255, true, false, nullptr, Touche, texte))
    return;
  // When the text is not stored, the displayed lines are left alone and the entry stops.
  if (!EnregistrerAppreciationReleve(c.Eleve, c.Classe, service, TexteEcranVersBase(texte))) return;
  // Reads back and wraps again the lines that share this service, without rebuilding the page.
  RechargerAppreciationsLignes(service, false);
  // The entry goes on below the merged cell, unless this was the last one.
  Continuer = bloc.Premiere + bloc.Nombre < Ordre.size();
}

void TFicheAffichageReleve::ListeAppreciationSurContinuerEdition(TLumStringList*, TListCoord Cellule,
                                                                TypeToucheDeValidation Touche, TListCoord& Decalage) {
  const int32_t indice = Cellule.Y - ListeAppreciation->FixedRows();
  Decalage = {0, 0};
  if (indice < 0) return;
  // Merging must follow the same option as the painter and the entry, otherwise the step would
  // land inside a merged cell. The move is vertical only, as the list has a single column.
  Decalage.Y = PasSaisieAppreciationReleve(PeresLignesGrille(), size_t(indice), Touche,
                                           !ContenuReleveAffiche.Option(OptionAfficherAppreciationParSousService));
}

void TFicheAffichageReleve::SaisirAppreciationGenerale(int32_t Col, int32_t Row, TypeToucheDeValidation& Touche,
                                                       bool& Continuer) {
  Continuer = false;
  TContenuReleve& c = ContenuReleveAffiche;
  // Requires a displayed student and a row below the title.
  if (!Titre.Grille || c.Eleve == 0 || Row < CadreAppreciation->FixedRows()) return;
  // Service 0 stands for the general appreciation, here as in the storing and reading calls.
  switch (DeciderRefusAppreciationGeneraleReleve(AvecDroitAppreciationGeneraleReleve(c.Classe),
                                                 EstAppreciationReleveCloturee(c.Classe, 0))) {
    case TRefusAppreciationGeneraleReleve::SansDroit: return;
    case TRefusAppreciationGeneraleReleve::PeriodeCloturee: RefuserPeriodeClotureeReleve(); return;
    case TRefusAppreciationGeneraleReleve::Aucun: break;
  }
  std::string texte;
  for (const std::string& ligne : c.LignesAppreciationGenerale) texte += (texte.empty() ? "" : " ") + ligne;
  if (!SaisirTexteDansCellule(CadreAppreciation, TypeDonneeTexte, Col, Row, 255, true, false, nullptr, Touche, texte))
    return;
  if (!EnregistrerAppreciationReleve(c.Eleve, c.Classe, 0, TexteEcranVersBase(texte))) return;
  // Continuer is left false: the frame has a single row to enter, so there is no next cell.
  RechargerAppreciationGenerale();
}

void TFicheAffichageReleve::CadreAppreciationSurSuppression(TLumCustomAbstractList*) {
  TContenuReleve& c = ContenuReleveAffiche;
  // Deletion passes the same three tests as the entry, in the same order: a displayed student, the
  // right to write, then the closure.
  if (!Titre.Grille || c.Eleve == 0) return;
  switch (DeciderRefusAppreciationGeneraleReleve(AvecDroitAppreciationGeneraleReleve(c.Classe),
                                                 EstAppreciationReleveCloturee(c.Classe, 0))) {
    case TRefusAppreciationGeneraleReleve::SansDroit: return;
    case TRefusAppreciationGeneraleReleve::PeriodeCloturee: RefuserPeriodeClotureeReleve(); return;
    case TRefusAppreciationGeneraleReleve::Aucun: break;
  }
  // Deleting means storing an empty text for service 0; the frame is then reloaded from what is
  // stored.
  EnregistrerAppreciationReleve(c.Eleve, c.Classe, 0, std::string());
  RechargerAppreciationGenerale();
}

std::string TFicheAffichageReleve::CadreAppreciationSurAccederInfoFantome(TLumCustomAbstractList*, int32_t, int32_t) {
  return TexteCleVersEcran("KorConstSuppression", "Suppression");
}

void TFicheAffichageReleve::CadreAppreciationMouseMove(TComponent*, TShiftState, int32_t, int32_t) {
  const TContenuReleve& c = ContenuReleveAffiche;
  // The cursor reflects the right alone. A closed period is announced when the user tries to enter
  // or delete.
  CadreAppreciation->Cursor = c.Classe != 0 && AvecDroitAppreciationGeneraleReleve(c.Classe) ? crDefault : crNoDrop;
}

// Collects the appreciations the user may change, each with a reader, a way to find its cell and a
// writer, then hands them to the spelling checker. Tests that apply to the whole transcript come
// first, and closure is tested again for each service.
void TFicheAffichageReleve::LancerLeCorrecteur() {
  if (!ReleveActif || TerminerSaisieCourante(false)) return;
  // Reloads before collecting, so that the rows and services below match the current selection.
  ActualiserDepuisSelection();
  TContenuReleve& c = ContenuReleveAffiche;
  if (!Titre.Grille || c.Eleve == 0) return;
  // Corrections are stored: never in a period closed to entry.
  if (EstAppreciationReleveCloturee(c.Classe, 0)) {
    RefuserPeriodeClotureeReleve();
    return;
  }
  // Whatever happens, the transcript shows what is stored.
  struct TGarde {
    TFicheAffichageReleve& Fiche;
    ~TGarde() { Fiche.ActualiserDepuisSelection(); }
  } garde{*this};
  TMemoOrthographe* champ = &ControleFiche<TMemoOrthographe>(*this, "AddictRichEditCorrecteur");
  // Copied so that the callbacks, which capture by value, keep the student, class and period for
  // which they were made.
  const uint32_t eleve = c.Eleve, classe = c.Classe, periode = PeriodeSelectionnee();
  const bool parSousService = c.Option(OptionAfficherAppreciationParSousService);
  // The text of an appreciation (the general one for service 0), empty when there is none.
  const auto rechercher = [=](uint32_t service) {
    return service != 0 ? RechercherAppreciationService(service, eleve, 0, periode, classe)
                        : RechercherAppreciationGenerale(eleve, 0, classe, periode);
  };
  const auto lire = [=](uint32_t service) {
    // The search moves the appreciation table to the record that AppreciationCourante then reads;
    // the guard covers that move of the shared table position.
    TTableDomaine::TPosition garde(TableAppreciation());
    // Cut at 255, the same limit as in the entry fields and in the writer below.
    return rechercher(service) ? TexteBaseVersEcran(AppreciationCourante().Texte.Lire().substr(0, 255)) : std::string();
  };
  const auto enregistrer = [=](uint32_t service) {
    return [=](const std::string& ecran) {
      TTableDomaine::TPosition garde(TableAppreciation());
      const std::string corrige = TexteEcranVersBase(ecran).substr(0, 255);
      // Searches again at the moment of writing: an appreciation that no longer exists is not
      // created, and a text equal to the stored one is not written.
      if (rechercher(service) && corrige != AppreciationCourante().Texte.Lire()) ModifierTexteAppreciation(corrige);
    };
  };
  std::vector<TTexteCorrection> textes;
  const std::vector<uint32_t> peres = PeresLignesGrille();
  for (size_t i = 0; i < Ordre.size(); ++i) {
    const TLigneContenuReleve& l = c.Lignes[Ordre[i]];
    // A merged cell once, on its first row; rows the user may not enter, or closed, are left.
    if (!l.Saisissable || BlocLignesReleve(peres, i, !parSousService).Premiere != i) continue;
    // The same choice of service as in SaisirAppreciationLigne, so a correction goes to the record
    // the entry would change.
    const uint32_t service = parSousService ? l.Service : l.ServiceReference;
    if (EstAppreciationReleveCloturee(classe, service)) continue;
    const int32_t row = int32_t(i) + ListeAppreciation->FixedRows();
    textes.push_back({champ, [=] { return lire(service); }, false,
                      [this, row]() -> TCelluleSuivie {
                        // Both lists follow (their top rows are kept together).
                        DefilerPourChamp(*ListeAppreciation, row, 197);
                        return {ListeAppreciation, row, "ColAppreciation", {1, -3}, 40, 200};
                      },
                      enregistrer(service)});
  }
  // Must run before the general appreciation is appended, while the last element is still a grid
  // row. The test protects back() when no row qualified.
  if (!textes.empty()) textes.back().Ouvrir = true;
  // The general appreciation always goes through the check, over its frame.
  if (PanelCadreAppreciation->Visible() && AvecDroitAppreciationGeneraleReleve(classe))
    textes.push_back({champ, [=] { return lire(0); }, true,
                      [this]() -> TCelluleSuivie {
                        return {CadreAppreciation, 1, "", {1, -3}, 0, TPlacement::Reste};
                      },
                      enregistrer(0)});
  // The hook may be unset, so it is tested before being called; without it the argument is false.
  ParcourirCorrection(*Correcteur, textes, CrochetCorrectionAutomatique && CrochetCorrectionAutomatique());
}

// Reloads the appreciation lines of one service, or of every line when toutes is true, in which
// case service is ignored.
void TFicheAffichageReleve::RechargerAppreciationsLignes(uint32_t service, bool toutes) {
  TContenuReleve& c = ContenuReleveAffiche;
  const bool parSousService = c.Option(OptionAfficherAppreciationParSousService);
  TMesureReleve mesure(ListeAppreciation->Canvas());
  TSourcesReleve sources;
  sources.Mesure = &mesure;
  // The text is wrapped at the present column width, so the columns must have been sized before
  // this call.
  sources.LargeurAppreciation = ListeAppreciation->DonnerLargeurColonneParNom("ColAppreciation");
  // Goes through the content's lines and not Ordre, so lines hidden from the grid are kept up to
  // date as well.
  for (size_t i = 0; i < c.Lignes.size(); ++i) {
    const uint32_t s = parSousService ? c.Lignes[i].Service : c.Lignes[i].ServiceReference;
    if (toutes || s == service) ChargerAppreciationLigneReleve(c, i, s, sources);
  }
  ListeAppreciation->InvaliderListe();
}

void TFicheAffichageReleve::RechargerAppreciationGenerale() {
  TMesureReleve mesure(CadreAppreciation->Canvas());
  TSourcesReleve sources;
  sources.Mesure = &mesure;
  // This column fills its frame, so its width is right only once the controls have been placed;
  // ActualiserDepuisSelection calls ReplacerControles first for that reason.
  sources.LargeurAppreciationGenerale = CadreAppreciation->DonnerLargeurColonneParNom("ColAppreciationReleve");
  ChargerAppreciationGeneraleReleve(ContenuReleveAffiche, sources);
  CadreAppreciation->InvaliderListe();
}

// The two lists keep one top row.
void TFicheAffichageReleve::ListeReleveTopLeftChanged(TLumCustomAbstractList*) {
  // The two lists notify each other, and the comparison stops the exchange: when the grid moves to
  // row 5 it moves the appreciations to 5, whose own handler then finds both equal.
  if (ListeAppreciation->TopRow() != ListeReleve->TopRow()) ListeAppreciation->DeplacerHautGauche(ListeAppreciation->LeftCol(), ListeReleve->TopRow());
}
void TFicheAffichageReleve::ListeAppreciationTopLeftChanged(TLumCustomAbstractList*) {
  if (ListeReleve->TopRow() != ListeAppreciation->TopRow()) ListeReleve->DeplacerHautGauche(ListeReleve->LeftCol(), ListeAppreciation->TopRow());
}

// Rebuilds the page from the side list selections: facts, title, content, row order, visibility,
// columns, sizes, placement, then texts. Later steps read what earlier ones set, so the order must
// be kept.
void TFicheAffichageReleve::ActualiserDepuisSelection() {
  // The lookups below move the current student and class records; these guards cover those moves
  // for the length of the method.
  TTableDomaine::TPosition pEleve(TableEleve()), pClasse(TableClasse());
  TFaitsTitreReleve f;
  f.GenreListe = GenreListeAnnexe;
  f.Classes = int32_t(ListesAnnexes[3].Selection.nombre);
  f.Groupes = int32_t(ListesAnnexes[4].Selection.nombre);
  f.Eleves = int32_t(ListesAnnexes[5].Selection.nombre);
  const uint32_t eleve = PremierSelectionneReleve(5);
  // With several classes selected none can be preferred, so the class is left at 0 and, for a
  // single student, replaced by the latest one in the period.
  uint32_t classe = f.Classes <= 1 ? PremierSelectionneReleve(3) : 0;
  if (f.Eleves == 1) {
    if (classe == 0) classe = DerniereClasseDansPeriode(eleve);
    TableEleve().SurReference(eleve, [&] { return f.NomEleve = TexteBaseVersEcran(DonnerNomEleve(3)), true; });
    const uint32_t professeur = DonnerProfesseurConnecte();
    // Without a connected teacher both flags stay false, so the title is not marked partial and
    // the order button is not withheld on that account.
    if (professeur != 0 && classe != 0) {
      f.ProfesseurNonPrincipal = !EstProfesseurPrincipalDeClasse(professeur, classe);
      bool voit = false;
      TableProfesseur().SurReference(professeur, [&] { return voit = ProfesseurVoitReleveClasse(professeur, false) != 0, true; });
      // Partial applies to a teacher who is not the class's main teacher and for whom the
      // visibility test gives 0.
      f.Partiel = f.ProfesseurNonPrincipal && !voit;
    }
    f.OrdreBulletin = classe != 0 && MaquetteReleveDeClasse(classe).Options[OptionAppliquerOrdreMatiereBulletin] != 0;
  }
  Titre = DeciderTitreReleve(f);
  PanelTitre->SetCaption(Titre.Texte);
  PanelTitre->ChangeFont([this](TFont& font) { font.Color = Titre.Rouge ? clRed : clBlack; });
  PanelTitre->Invalidate();
  BtnParam->SetVisible(Titre.Grille && Titre.BtnParam);
  bool grille = false;
  std::string message;
  // A student without a class in the period keeps the title but gets no content and no grid.
  if (Titre.Grille && classe != 0) {
    TMesureReleve mesure(ListeAppreciation->Canvas());
    TSourcesReleve sources;
    sources.Mesure = &mesure;
    const TLargeursReleve t = LargeursReleve(std::max(ClasseLargeurFenetre, 1));
    sources.LargeurAppreciation = std::max(t.Appreciation, 100);
    sources.LargeurAppreciationGenerale = t.AppreciationGenerale + 45;
    sources.AvecAppreciationGenerale = true;
    ConstruireContenuReleve(ContenuReleveAffiche, classe, eleve, sources);
    // A non-empty message takes the place of the grid, so from here on grille means that there is
    // something to show.
    message = MessageReleveSansNote(ContenuReleveAffiche);
    grille = message.empty();
  } else {
    LibererContenuReleve(ContenuReleveAffiche);
  }
  // Ordre holds positions in the content just rebuilt or released, and the painters use them
  // without another check; it must be refilled before anything is drawn. Invisible lines are left
  // out here.
  Ordre.clear();
  if (grille)
    for (size_t i : OrdreAffichageReleve(ContenuReleveAffiche))
      if (ContenuReleveAffiche.Lignes[i].Visible) Ordre.push_back(i);
  LabelMessage->SetCaption(message);
  LabelMessage->SetVisible(!message.empty());
  PanelFenetreListeReleve->SetVisible(grille);
  const bool absences = ContenuReleveAffiche.Option(OptionAfficherAbsences), retards = ContenuReleveAffiche.Option(OptionAfficherRetards);
  LabelAbsences->SetVisible(absences);
  LabelNombreDAbsences->SetVisible(absences);
  LabelRetards->SetVisible(retards);
  LabelNombreRetards->SetVisible(retards);
  bool redoublant = false;
  if (grille)
    TableEleve().SurReference(eleve, [&] { return redoublant = EleveCourant().RedoublementCourant != 0, true; });
  LabelRedoublant->SetVisible(grille && redoublant);
  // The strip needs at least one of its three pieces of information, otherwise it would take up
  // height for nothing.
  PanelComplements->SetVisible(grille && (absences || retards || redoublant));
  LabelNombreDAbsences->SetCaption(DonnerTexteAbsencesReleve(ContenuReleveAffiche));
  LabelNombreRetards->SetCaption(DonnerTexteRetardsReleve(ContenuReleveAffiche));
  PanelCadreAppreciation->SetVisible(grille && ContenuReleveAffiche.Option(OptionAfficherAppreciationPiedDeReleve));
  ListeAppreciation->SetVisible(grille && ContenuReleveAffiche.Option(OptionAfficherAppreciations));
  // Columns come first, because the fixed count, the widths set by name and the titles above the
  // grid all refer to them.
  DefinirColonnesReleve();
  ListeReleve->SetFixedCols(ColonnesFixesReleve(ContenuReleveAffiche));
  DimensionnerListesReleve();
  PlacerTitresMoyennes();
  BtnPhoto->SetVisible(AvecDroitPhotosEleves());
  BtnPhoto->SetEnabled(f.Eleves == 1 && AvecDroitPhotosEleves());
  // Runs after visibility and column widths are settled, as the placement depends on both.
  ReplacerControles(*this);
  if (grille) {
    // The texts are wrapped again now that the controls stand at their final widths.
    RechargerAppreciationsLignes(0, true);
    RechargerAppreciationGenerale();
  }
  for (TLumStringList* l : {ListeReleve, ListeAppreciation, CadreAppreciation}) l->InvaliderListe();
  // With several students selected the first one's photo is shown, though the photo button is
  // enabled for exactly one.
  if (f.Eleves >= 1 && FichePhotoCreee()) AfficherFichePhoto(eleve, GENRE_PHOTO_RELEVE);
}

void TFicheAffichageReleve::BtnPhotoClick() { BasculerFichePhoto(*BtnPhoto, PremierSelectionneReleve(5), GENRE_PHOTO_RELEVE); }

void TFicheAffichageReleve::BtnParamClick() {
  OuvrirOptionsReleve();
  BtnParam->SetDown(false);
  // Refreshes once the options call returns, since the grid's columns, order and visible parts
  // depend on those options.
  ActualiserReleve();
}

// ---------------------------------------------------------------- activation

bool DockerSelecteurPeriodeReleve(uint8_t onglet, uint8_t genreListe) {
  // Lists 3 and 4 are those of classes and groups. Tab 1 with list 5 docks the selector, tab 1
  // with list 3 does not.
  return (onglet == 1 || onglet == 12) && genreListe != 3 && genreListe != 4;
}

// Tabs 1 and 12 give mode 1, tab 3 gives mode 3 and others 0. ActiverReleve asks for it once the
// docking test has passed, hence with tab 1 or 12.
uint8_t ModeSelecteurPeriodeReleve(uint8_t onglet) { return onglet == 1 || onglet == 12 ? 1 : onglet == 3 ? 3 : 0; }

namespace {
// The period selector docked in the page's title bar goes back to its own form.
void RendreSelecteurPeriodeReleve(TFicheAffichageReleve& f) {
  // The parent is checked so that a selector currently docked in another page is left where it is.
  if (PanneauPeriodeAffiche && FicheAffichagePeriode != nullptr &&
      FicheAffichagePeriode->PanelPeriode->Parent() == f.PanelPeriode)
    MasquerPanneauPeriode();
  f.PanelPeriode->SetVisible(false);
}
}  // namespace

void ActiverReleve(TWinControl* Hote) {
  if (ReleveActif || Hote == nullptr) return;
  // Set before anything is created, so a nested call to this function returns at once.
  ReleveActif = true;
  CreerFicheMemorisee(FicheAffichageReleve);
  TFicheAffichageReleve& f = *FicheAffichageReleve;
  // Opened from its own display tab the page carries the period selector, unless the side list
  // shows classes or groups (they bring theirs).
  if (DockerSelecteurPeriodeReleve(OngletCourant, GenreListeAnnexe) && !PanneauPeriodeAffiche) {
    f.PanelPeriode->SetVisible(true);
    AfficherPanneauPeriode(f.PanelPeriode, ModeSelecteurPeriodeReleve(OngletCourant), false);
  }
  // Hidden while it changes parent and shown again once docked.
  f.PanelReleveDeNotes->Hide();
  DockerEmpile(f, *f.PanelReleveDeNotes, *Hote, Empiler().Taille(TPlacement::Reste, TPlacement::Reste));
  // ActualiserReleve does nothing while this pointer is null, so it is set before the page is
  // first filled.
  ReleveCourant() = &ContenuReleveAffiche;
  CreerFichePhoto();
  f.PanelReleveDeNotes->Show();
  f.ActualiserDepuisSelection();
}

// Takes the page down in reverse: the period selector leaves first, then the content is released
// and withdrawn, and the panel returns to its form before the form is given up for release.
void DesactiverReleve() {
  if (!ReleveActif) return;
  TFicheAffichageReleve* f = FicheAffichageReleve;
  if (f != nullptr) {
    RendreSelecteurPeriodeReleve(*f);
    f->PanelReleveDeNotes->Hide();
  }
  LibererContenuReleve(ContenuReleveAffiche);
  // Cleared right after the content is released, so a refresh arriving during the rest of the
  // shutdown is ignored.
  ReleveCourant() = nullptr;
  LibererAffichageServices();
  LibererFichePhoto();
  if (f != nullptr) {
    // Its positions refer to lines that have just been released.
    f->Ordre.clear();
    DockerEmpile(*f, *f->PanelReleveDeNotes, *f, Empiler().Taille(TPlacement::Reste, TPlacement::Reste));
    f->PanelReleveDeNotes->Show();
    LibererFicheMemorisee(FicheAffichageReleve);
  }
  // Cleared last, so an activation requested while the page is being taken down is refused.
  ReleveActif = false;
}

void ActualiserReleve() {
  // The active flag alone is not enough: during activation and shutdown it is true while the form
  // or the published content may be absent.
  if (!ReleveActif || FicheAffichageReleve == nullptr || ReleveCourant() == nullptr) return;
  FicheAffichageReleve->ActualiserDepuisSelection();
}

void InitialiserAffichageReleve() {
  EnregistrerDescriptionFiche("FicheAffichageReleve", DescriptionReleve(), GestionnairesReleve());
  InitialiserOptionReleve();
  InitialiserDefinitionOrdreMatiere();
  TCrochetsEcrans& c = CrochetsEcrans();
  // The page hooks and the panel hooks further down lead to the same functions and the same form,
  // so a second request to show does nothing while the transcript is active.
  c.PageReleve.Afficher.Installer("EcnAffReleve", [](TWinControl* hote) { ActiverReleve(hote); });
  c.PageReleve.Masquer.Installer("EcnAffReleve", DesactiverReleve);
  // The boolean is ignored: a refresh rebuilds everything from the selection.
  c.PageReleve.Actualiser.Installer("EcnAffReleve", [](bool) { ActualiserReleve(); });
  c.AfficherPanneauReleve.Installer("EcnAffReleve", [](TWinControl* hote) { ActiverReleve(hote); });
  c.MasquerPanneauReleve.Installer("EcnAffReleve", DesactiverReleve);
  c.ActualiserReleveSurSelection.Installer("EcnAffReleve", ActualiserReleve);
  // Lets the code behind the printing hooks refresh the page through ActualiserReleve, which does
  // nothing when the transcript is not shown.
  CrochetsImpressionBulletins().ActualiserAppreciationsReleve = ActualiserReleve;
}

}  // namespace korvale
