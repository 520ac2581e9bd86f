/*
 * Shows averages over several school years for a student, a class or level, a teacher, a subject
 * or a former student, with a bar chart beside each line. AfficherHistoriqueNotes builds the form,
 * docks its panels in the host and calls Actualiser, which reads the mode's selection, has the
 * figures computed into the shared TravailHistorique() object, then declares the columns. The
 * painters hold no figures of their own: they read that object at each paint, so it must exist
 * while the lists are visible. The mode lives in ModeHistorique(), shared with the computation.
 * MasquerHistoriqueNotes undocks the panels and queues the form for release.
 */
#include "screens/grades/EcnAffNoteHistorique.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <iterator>

#include "domain/grades/KorHistorique.h"
#include "domain/grades/KorNote.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/text/ChaineUnicode.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/forms/LiaisonsFiches.h"
#include "foundation/text/Traduction.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/KorListeClasses.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/grades/KorHistoriqueNotes.h"
#include "screens/people/EcnAnciensEleves.h"
#include "screens/people/EcnEleve.h"
#include "screens/people/EcnMetaMatiere.h"
#include "screens/people/EcnNiveauxEtClasses.h"
#include "screens/people/KorNiveauxEtClasses.h"
#include "ui/controls/ConstantesBC.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/lists/BulleCelluleTronquee.h"
#include "ui/lists/ColonnesTexte.h"
#include "ui/wait/Patience.h"
#include "users/DroitsSession.h"

namespace korvale {

// The current form, or null. It can stay non-null after the page is hidden, while the form waits
// in the release queue, so it does not tell whether the page shows; historiqueAffiche does.
TFicheAffichageNoteHistorique* FicheAffichageNoteHistorique = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffichageNoteHistorique);

namespace {

// True from AfficherHistoriqueNotes to MasquerHistoriqueNotes or TerminerHistoriqueNotes. The
// entry points test it to ignore a second show, a second hide, or a refresh while the page is
// hidden.
bool historiqueAffiche = false;

// Background of the general averages, used both for the values and for their chart so that the two
// read as one row.
constexpr TColor HistoCouleurGenerale = TColor(RGB(255, 191, 223));
constexpr TColor HistoCouleurEntete = TColor(RGB(226, 226, 226));
constexpr TColor HistoCouleurTitre = TColor(RGB(0, 204, 51));
// Width of the chart column; the chart lists are declared 153 wide and their panel 155, so this
// value and those two have to change together.
constexpr int32_t HistoLargeurGraphe = 150;
// Widths of the label column, then of a year column, indexed by IndiceClasseLargeur minus one in
// Disposer. Both arrays need the same length, because the index is clamped with the second one's
// size.
constexpr std::array<int32_t, 9> HistoLargeursColonne0 = {90, 100, 135, 150, 180, 240, 300, 300, 300};
constexpr std::array<int32_t, 9> HistoLargeursAnnee = {70, 80, 90, 90, 100, 120, 140, 140, 140};

// Keys and default texts of the mode box, in the order of the MH_ values: the item index is stored
// directly as the mode and the mode is used as the item index. Inserting or moving an entry
// without the constants would select another mode.
const char* const HistoClesModes[] = {"EcnAffNoteHistoriqueSuiviEleve", "EcnAffNoteHistoriqueSuiviClasse",
                                      "EcnAffNoteHistoriqueSuiviProf", "EcnAffNoteHistoriqueSuiviMatiere",
                                      "EcnAffNoteHistoriqueSuiviAncienEleve"};
const char* const HistoTextesModes[] = {"Suivi d'un \xE9l\xE8ve", "Suivi d'une classe", "Suivi d'un professeur",
                                        "Suivi d'une mati\xE8re", "Suivi d'un ancien \xE9l\xE8ve"};

// The two student modes share a layout: a second title row with the class, and a class average
// under each of the student's averages.
bool HistoModeEleve() { return ModeHistorique().Mode == MH_Eleve || ModeHistorique().Mode == MH_AncienEleve; }

// The form's controls, each with its parent's name. The constructor finds them again by these
// names, and the event entries must match the keys of GestionnairesAffichageNoteHistorique.
// PanelTitreNoteHistorique has no parent panel because it is docked apart from the page, in the
// parent of the host.
const TDescriptionFiche DescriptionAffichageNoteHistorique = {
    {"FicheAffichageNoteHistorique", "TForm", "", Bornes(0, 0, 700, 420), {"", "Historique"}, TPoliceFiche(8, 0, "Arial"),
     clNone, 0, {{"BorderStyle", "bsNone"}}, {}},
    {"PanelAffichageNoteHistorique", "TLumPanel", "", Empiler().Taille(TPlacement::Reste, TPlacement::Reste), {}, {},
     clWhite, 0, {{"BevelOuter", "bvNone"}}},
    {"LabelPanelAffichageNoteHistorique", "TLabel", "PanelAffichageNoteHistorique", Empiler(40, 10).Taille(500, 16), {},
     TPoliceFiche(0, fsBold, ""), clNone, 0, {{"Transparent", "True"}, {"Visible", "False"}}},
    {"PanelTitre", "TLumPanel", "PanelAffichageNoteHistorique", Aligner(alTop, 20),
     {"EcnAffNoteHistoriqueTitre", "  Historique"}, TPoliceFiche(0, fsBold, ""), clNone, 0,
     {{"BevelOuter", "bvNone"}, {"Alignment", "taLeftJustify"}}},
    {"BtnParam", "TLumSpeedButton", "PanelTitre", Aligner(alRight, 20), {}, {}, clNone, 0,
     {{"ShowHint", "True"}}, {{"OnClick", "BtnParamClick"}}},
    {"PanelTitreNoteHistorique", "TLumPanel", "", Empiler(5, 5).Taille(300, 20), {}, {}, HistoCouleurTitre, 0,
     {{"BevelOuter", "bvNone"}}},
    {"ComboRessources", "TComboBox", "PanelTitreNoteHistorique", Aligner(alLeft, 200), {}, {}, clNone, 0,
     {{"Style", "csDropDownList"}}, {{"OnChange", "ComboRessourcesChange"}}},
    // The values at their content's size over the general averages, the charts of each row at
    // their right, as high as the values.
    {"PanelNoteHistorique", "TLumPanel", "PanelAffichageNoteHistorique", Aligner(alClient), {}, {}, clWhite, 0,
     {{"BevelOuter", "bvNone"}}},
    {"PanelNotes", "TPanel", "PanelNoteHistorique", EmpilerLigne(0, 5).Taille(0, TPlacement::Reste).EcartApres(5), {}, {},
     clWhite, 0, {{"BevelOuter", "bvNone"}}},
    {"ListeHistorique", "TLumStringList", "PanelNotes", Empiler(), {},
     TPoliceFiche(8, 0, "Arial"), clWhite, 0, {{"FixedCols", "1"}, {"DefaultRowHeight", "18"}},
     {{"OnMouseMove", "ListeHistoriqueMouseMove"}}},
    {"ListeHistoriqueGenerale", "TLumStringList", "PanelNotes", Empiler(5).EcartApres(12),
     {}, TPoliceFiche(8, 0, "Arial"), clWhite, 0, {{"FixedCols", "1"}, {"DefaultRowHeight", "18"}, {"ScrollBars", "ssHorizontal"}},
     {{"OnMouseMove", "ListeHistoriqueGeneraleMouseMove"}}},
    {"PanelGraphes", "TPanel", "PanelNoteHistorique", EmpilerLigne(0, 5).Taille(155, TPlacement::Reste).EcartApres(5), {}, {},
     clWhite, 0,
     {{"BevelOuter", "bvNone"}}},
    {"ListeGrapheHistorique", "TLumStringList", "PanelGraphes", Empiler().Taille(153, 0).HauteurDe("ListeHistorique"), {},
     TPoliceFiche(8, 0, "Arial"), clWhite, 0, {{"FixedCols", "0"}, {"DefaultRowHeight", "18"}, {"ScrollBars", "ssNone"}}},
    {"ListeGrapheHistoriqueGenerale", "TLumStringList", "PanelGraphes",
     Empiler(5).Taille(153, 0), {}, TPoliceFiche(8, 0, "Arial"), clWhite, 0,
     {{"FixedCols", "0"}, {"FixedRows", "0"}, {"DefaultRowHeight", "18"}, {"ScrollBars", "ssNone"}}},
};

// Links the handler names written in the description to the methods. The table is static, so the
// returned reference stays valid for later uses of the description.
const TGestionnairesFiche& GestionnairesAffichageNoteHistorique() {
  using F = TFicheAffichageNoteHistorique;
  static const TGestionnairesFiche gestionnaires = {
      {"ComboRessourcesChange", &F::ComboRessourcesChange},
      {"BtnParamClick", &F::BtnParamClick},
      {"ListeHistoriqueMouseMove", &F::ListeHistoriqueMouseMove},
      {"ListeHistoriqueGeneraleMouseMove", &F::ListeHistoriqueGeneraleMouseMove},
  };
  return gestionnaires;
}

// Copies the numbers, so the result does not change if the side list's selection does; a count of
// zero gives an empty vector.
std::vector<uint32_t> HistoNumeros(const TListeNumeros& l) { return std::vector<uint32_t>(l.valeurs, l.valeurs + l.nombre); }

// Reads the selected line of the classes and levels list. On false, numero and niveau are left
// untouched: the list or its table does not exist, nothing is selected, or the record cannot be
// reached.
bool HistoClasseOuNiveau(uint32_t& numero, bool& niveau) {
  if (!FicheListeNiveauxEtClasses || !TableNiveauxEtClasses) return false;
  TLumStringList& l = *FicheListeNiveauxEtClasses->ListeNiveauxEtClasses->Liste();
  if (l.DonnerNombreLignesSelectionnees() == 0) return false;
  // Taken before PositionnerXi moves the table, so that the guard's scope covers the move and the
  // reading.
  TGardePositionXi position(TableNiveauxEtClasses);
  if (!PositionnerXi(TableNiveauxEtClasses, 1, uint32_t(l.DonnerLigneSelectionnee(1)))) return false;
  // The table pointer itself is read as the current record, which has a meaning only once
  // PositionnerXi has succeeded.
  const TNiveauOuClasse& ligne = *reinterpret_cast<const TNiveauOuClasse*>(TableNiveauxEtClasses);
  numero = ligne.Numero;
  niveau = ligne.EstNiveau != 0;
  return true;
}

}  // namespace

// The settings button's picture: three sliders, each line with its knob at another place.
TBitmap GlypheParametres() {
  return GlyphesRessource("AFFPARAM", 14, 14, clNavy, [](TCanvas& c, int32_t x0, TColor) {
    constexpr std::array<int32_t, 3> curseurs = {8, 2, 6};
    // The three lines start at y = 2, 6 and 10. Each is a rail one pixel high and 12 wide, under a
    // knob 4 wide and 3 high; for i = 1 the rail is at y = 7 and the knob covers x0 + 2 to x0 + 5.
    for (int32_t i = 0; i < 3; ++i) {
      const int32_t y = 2 + 4 * i;
      c.FillRect(Rect(x0 + 1, y + 1, x0 + 13, y + 2));
      c.FillRect(Rect(x0 + curseurs[size_t(i)], y, x0 + curseurs[size_t(i)] + 4, y + 3));
    }
  });
}

namespace {

// The number of selected elements of the current side list.
int32_t HistoElementsListeAnnexe() {
  // Index 0 and values past the table count as no side list and give 0, so the array is not read
  // out of its bounds.
  return GenreListeAnnexe > 0 && GenreListeAnnexe < NombreListesAnnexes
             ? int32_t(ListesAnnexes[GenreListeAnnexe].Selection.nombre)
             : 0;
}

// The side list of the mode, after hiding every other.
void AfficherListeDuMode() {
  // The lists are hidden before the host is tested: without a main window, the previous mode's
  // list still goes away and nothing replaces it.
  MasquerListeAnnexe();
  MasquerListeNiveauxEtClasses();
  MasquerListeMetaMatieres();
  MasquerListeAnciensEleves();
  IHoteEcrans* hote = HoteEcrans();
  TCustomForm* fenetre = hote ? hote->FenetrePrincipale() : nullptr;
  // A non-null window implies a non-null host, so the cases below use hote without testing it
  // again.
  if (!fenetre) return;
  switch (ModeHistorique().Mode) {
    case MH_Eleve: AfficherListeAnnexe(3, fenetre, 0); break;
    case MH_ClasseOuNiveau: AfficherListeNiveauxEtClasses(hote->ZoneListeAnnexe()); break;
    case MH_Professeur: AfficherListeAnnexe(2, fenetre, 1); break;
    case MH_MetaMatiere: AfficherListeMetaMatieres(hote->ZoneListeAnnexe(), false); break;
    case MH_AncienEleve: AfficherListeAnciensEleves(hote->ZoneListeAnnexe()); break;
    default: break;
  }
}

}  // namespace

// The functions that Actualiser calls to learn what is selected in each mode. They are returned by
// a modifiable reference and can be replaced, even by empty ones, which Actualiser reads as an
// empty selection. Note that the student mode opens side list 3, while the student numbers come
// from the selection of list 5.
TSourceSelectionHistorique& SourceSelectionHistorique() {
  static TSourceSelectionHistorique source{
      [] { return HistoNumeros(ListesAnnexes[5].Selection); },
      [] { return AnciensElevesSelectionnes; },
      [] { return HistoNumeros(ListesAnnexes[2].Selection); },
      [] { return MetaMatieresSelectionnees; },
      HistoClasseOuNiveau,
  };
  return source;
}

TFicheAffichageNoteHistorique::TFicheAffichageNoteHistorique(TComponent* AOwner) : TForm(AOwner) {
  // The controls must exist before the lookups below, which find them by name. The members are
  // plain pointers to controls built here.
  ConstruireFiche(*this, DescriptionAffichageNoteHistorique, GestionnairesAffichageNoteHistorique());
  PanelAffichageNoteHistorique = &ControleFiche<TLumPanel>(*this, "PanelAffichageNoteHistorique");
  LabelPanelAffichageNoteHistorique = &ControleFiche<TLabel>(*this, "LabelPanelAffichageNoteHistorique");
  PanelTitre = &ControleFiche<TLumPanel>(*this, "PanelTitre");
  BtnParam = &ControleFiche<TLumSpeedButton>(*this, "BtnParam");
  BtnParam->SetGlyph(GlypheParametres());
  BtnParam->SetNumGlyphs(2);
  BtnParam->Hint = TexteCleVersEcran("EcnAffNoteHistoriqueParamDAffichage", "Param\xE8tres d'affichage");
  PanelTitreNoteHistorique = &ControleFiche<TLumPanel>(*this, "PanelTitreNoteHistorique");
  ComboRessources = &ControleFiche<TComboBox>(*this, "ComboRessources");
  PanelNoteHistorique = &ControleFiche<TLumPanel>(*this, "PanelNoteHistorique");
  PanelNotes = &ControleFiche<TPanel>(*this, "PanelNotes");
  ListeHistorique = &ControleFiche<TLumStringList>(*this, "ListeHistorique");
  ListeHistoriqueGenerale = &ControleFiche<TLumStringList>(*this, "ListeHistoriqueGenerale");
  PanelGraphes = &ControleFiche<TPanel>(*this, "PanelGraphes");
  ListeGrapheHistorique = &ControleFiche<TLumStringList>(*this, "ListeGrapheHistorique");
  ListeGrapheHistoriqueGenerale = &ControleFiche<TLumStringList>(*this, "ListeGrapheHistoriqueGenerale");
  // The tab is noted once, at construction. A form kept from an earlier display would hold the
  // earlier tab, which is why AfficherHistoriqueNotes creates a new one each time.
  OuvertDansOnglet = OngletCourant == 1 || OngletCourant == 12;
  OuvertDansOngletConseil = OngletCourant == 13;
  // The widths depend on the current size class, so they are set again before the panel is
  // resized.
  PanelAffichageNoteHistorique->OnPreResize = [this](TComponent*) { Disposer(); };
  // The general list carries the horizontal scroll bar: the value list follows its left column.
  ListeHistoriqueGenerale->OnTopLeftChanged = [this](TLumCustomAbstractList*) {
    ListeHistorique->DefinirColonneGauche(ListeHistoriqueGenerale->LeftCol());
  };
  // The chart list has no scroll bar and takes its top row from the value list; without this a
  // chart would stand beside another line's averages.
  ListeHistorique->OnTopLeftChanged = [this](TLumCustomAbstractList*) {
    ListeGrapheHistorique->DefinirLigneHaut(ListeHistorique->TopRow());
    ListeGrapheHistorique->Invalidate();
  };
}

TFicheAffichageNoteHistorique::~TFicheAffichageNoteHistorique() {
  // The global may already point to another form, so it is cleared only if it still designates
  // this one.
  if (FicheAffichageNoteHistorique == this) FicheAffichageNoteHistorique = nullptr;
}

// Title rows of the value list: the years, plus the student's class of each year in the student
// modes. The parity tests in the painters rely on these two values.
int32_t TFicheAffichageNoteHistorique::LignesFixes() const { return HistoModeEleve() ? 2 : 1; }

// The line of values behind a list row, or null when there is no work object or the row matches no
// line. Both list rows of a pair lead to the same line. The pointer goes into the work object, so
// it must not be kept across a computation.
const TLigneHistorique* TFicheAffichageNoteHistorique::LigneDeListe(int32_t ligne) const {
  const auto& t = TravailHistorique();
  if (!t) return nullptr;
  // The index counts from 1: the first line is k = 1, reached by advancing 0 steps from the
  // beginning.
  const int32_t k = EntiteDeLigneHistorique(ligne, LignesFixes());
  if (k < 1 || size_t(k) > t->Lignes.size()) return nullptr;
  return &std::next(t->Lignes.begin(), k - 1)->second;
}

void TFicheAffichageNoteHistorique::ComboRessourcesChange(TComponent*) {
  // Without a chosen item the index is -1, brought back to 0, the student mode.
  ModeHistorique().Mode = uint8_t(std::max(ComboRessources->ItemIndex(), 0));
  // Raised while the side lists are replaced: an Actualiser called in the meantime computes
  // without opening a wait message. It is lowered before the final Actualiser, which does show
  // one.
  TraitementEnCours = true;
  AfficherListeDuMode();
  if (ActualiserListeElevesSelection) ActualiserListeElevesSelection(true);
  TraitementEnCours = false;
  Disposer();
  Actualiser(true);
}

void TFicheAffichageNoteHistorique::BtnParamClick(TComponent*) {
  AppelerCrochetEcran(CrochetsEcrans().AfficherParametresHistorique);
}

// Explains how the average under the mouse was obtained. The text depends on the mode and on
// whether the line is a grouping one, since the two are averaged differently.
void TFicheAffichageNoteHistorique::ListeHistoriqueMouseMove(TComponent* Sender, TShiftState, int32_t X, int32_t Y) {
  AfficherBulleCelluleTronqueeParMethode(Sender, X, Y, [this](int32_t position, int32_t ligne, std::string& colonne) {
    // Column names start at "0" for the labels while positions start at 1, so position 3 is column
    // "2", the second year. DeclarerColonnes must keep the same names.
    colonne = std::to_string(position - 1);
    std::string texte;
    // The row received counts from 1 under the title rows: with two of them, row 1 becomes list
    // row 2, the first line of values.
    const TLigneHistorique* l = LigneDeListe(ligne + ListeHistorique->FixedRows() - 1);
    const uint8_t mode = ModeHistorique().Mode;
    // A non-null line also proves that the work object exists, which the ModeNiveau test below
    // needs.
    if (position > 1 && l) {
      if (mode == MH_ClasseOuNiveau && !DansOnglet() && TravailHistorique()->ModeNiveau)
        texte = "Moyenne par matière d'équivalence : Moyenne sur tous les élèves du niveau";
      else if (mode == MH_Professeur)
        texte = l->EstLigneRegroupement ? "Moyenne par matière d'équivalence : Moyenne des moyennes par niveau"
                                        : "Moyenne par niveau  : Moyenne sur tous les élèves du niveau";
      else if (mode == MH_MetaMatiere && l->EstLigneRegroupement)
        texte = "Moyenne par niveau : Moyenne des moyennes par classe ";
    }
    // Written even when empty, so that the explanation of the previous cell does not stay on a
    // label or on a cell without one.
    ListeHistorique->Hint = texte;
  });
}

void TFicheAffichageNoteHistorique::ListeHistoriqueGeneraleMouseMove(TComponent* Sender, TShiftState, int32_t X, int32_t Y) {
  AfficherBulleCelluleTronqueeParMethode(Sender, X, Y, [this](int32_t position, int32_t, std::string& colonne) {
    // The general list's columns carry the prefix "Gen" given in DeclarerColonnes, with the same
    // numbering from 0.
    colonne = "Gen" + std::to_string(position - 1);
    ListeHistoriqueGenerale->Hint = position <= 1 ? std::string()
                                     : ModeHistorique().Mode == MH_MetaMatiere
                                         ? std::string("Moyenne des moyennes par niveau")
                                         : "Moyenne des moyennes par matière d'équivalence ";
  });
}

// ---- Drawing ----

namespace {

// The caption of a line of values that is the class's average (the student modes' second line).
void DessinerLibelleMoyenneClasse(TCanvas& c, const TRect& ligne) {
  c.Font.Style = TFontStyles(0);
  c.Font.SetSize(7);
  DessinerTexteCellule(c, ligne, 2, 2, TexteCleVersEcran("EcnAffNoteHistoriqueMoyenneClasse", "Moyenne de la classe"),
                       DT_RIGHT | DT_SINGLELINE);
}

}  // namespace

// Paints a title cell or a value cell of the main list, as chosen by the painters of
// DeclarerColonnes. It dereferences the work object without a test, so the list must not be
// painted without one.
void TFicheAffichageNoteHistorique::DessinerCellule(int32_t col, int32_t row, TRect r, bool titre) {
  TLumStringList& liste = *ListeHistorique;
  TCanvas& c = liste.Canvas();
  const auto& t = *TravailHistorique();
  const bool eleve = HistoModeEleve();
  // For column 0 this wraps to the largest size_t, so the comparisons with the number of years
  // reject it; the label column is handled apart.
  const size_t a = size_t(col - 1);
  c.Font.Color = clBlack;
  if (titre) {
    // A year's title takes the colour CouleurAnnee gives it, the same as its bar in
    // DessinerGraphe: the titles serve as the charts' legend.
    c.Brush.Color = col > 0 && a < t.Annees.size() ? CouleurAnnee(AnneeCouranteHistorique(), t.Annees[a]) : clBtnFace;
    c.FillRect(r);
    c.Font.Style = fsBold;
    std::string texte;
    // Row 1 is a title row in the student modes alone, so the class lookup below always concerns a
    // student.
    if (col == 0) texte = row == 0 ? TexteCleVersEcran("EcnAffNoteHistoriqueAnnee", "Ann\xE9" "e") : TexteCleVersEcran("EcnAffNoteHistoriqueClasse", "Classe");
    else if (a < t.Annees.size())
      texte = row == 0 ? TexteAnneeScolaire(t.Annees[a]) : TexteBaseVersEcran(DonnerNomClasseEleveAnnee(Selection.Eleve, t.Annees[a]));
    DessinerTexteCentre(c, r, texte, true);
    return;
  }
  const TLigneHistorique* l = LigneDeListe(row);
  if (!l) return;
  // Each line of values is a pair of list rows (odd first in the student modes' even start, and so
  // on), painted as one cell over both.
  const int32_t debut = (eleve ? row % 2 == 0 : row % 2 == 1) ? row : row - 1;
  // With two title rows the pairs begin on even rows: row 5 gives 4 and the pair 4-5. With one
  // they begin on odd rows: row 4 gives 3 and the pair 3-4.
  const TRect paire = EtendueCellules(liste, col, row, r, col, col, debut, debut + 1);
  c.Brush.Color = l->EstLigneRegroupement ? HistoCouleurEntete : clWhite;
  if (col == 0) {
    std::string nom;
    int32_t marge = 2;
    const uint8_t mode = ModeHistorique().Mode;
    // What Numero designates depends on the mode and the kind of line. For a teacher, subjects
    // group levels; for a subject, levels group classes; elsewhere it is a subject. The detail
    // lines under a grouping one are indented by 14 pixels against 5.
    if (mode == MH_Professeur && !l->EstLigneRegroupement) nom = DonnerNomNiveauDeReference(l->Numero, false), marge = 14;
    else if (mode == MH_MetaMatiere && l->EstLigneRegroupement) nom = DonnerNomNiveauDeReference(l->Numero, false), marge = 5;
    else if (mode == MH_MetaMatiere) nom = DonnerNomClasseDeReference(l->Numero), marge = 14;
    else nom = DonnerLibelleMetaMatiereDeReference(l->Numero, false), marge = l->EstLigneRegroupement ? 5 : 2;
    // The name on the pair's first line; in the student modes, the class average's on the second.
    PeindreSurEtendue(c, r, paire, [&](const TRect& e) {
      c.FillRect(e);
      PeindreDeuxLignes(e, [&](const TRect& ligne, int32_t rang) {
        if (rang == 0) {
          c.Font.Style = fsBold;
          DessinerTexteCellule(c, ligne, marge, 2, TexteBaseVersEcran(nom), DT_LEFT | DT_SINGLELINE);
        } else if (eleve) {
          DessinerLibelleMoyenneClasse(c, ligne);
        }
      });
    });
    return;
  }
  if (a >= t.Annees.size()) return;
  // A year without a real mark gives an empty text, as does a vector shorter than the list of
  // years.
  const auto valeur = [a](const std::vector<TNote>& v) {
    return a < v.size() && EstNoteReelle(v[a]) ? NoteVersChaine(v[a], false, true) : std::string();
  };
  // The student modes use the pair's rows separately, the student's average in bold above the
  // class's. The other modes have a single average, centred over both rows.
  if (eleve) {
    c.FillRect(r);
    c.Font.Style = TFontStyles(row == debut ? fsBold : 0);
    DessinerTexteCellule(c, r, 2, 2, valeur(row == debut ? l->Valeurs : l->ValeursClasse), DT_CENTER | DT_SINGLELINE);
    return;
  }
  PeindreSurEtendue(c, r, paire, [&](const TRect& e) {
    c.FillRect(e);
    c.Font.Style = fsBold;
    DessinerTexteCentre(c, e, valeur(l->Valeurs), true);
  });
}

// Paints one line's chart, or the general averages' chart when general is true. In that case there
// is no line of values, and l stays null.
void TFicheAffichageNoteHistorique::DessinerGraphe(TLumStringList* liste, int32_t row, TRect r, bool general) {
  TCanvas& c = liste->Canvas();
  const auto& t = *TravailHistorique();
  const TLigneHistorique* l = general ? nullptr : LigneDeListe(row);
  if (!general && !l) return;
  // One chart over the pair of rows of its line of values.
  const int32_t debut = (general || HistoModeEleve() ? row % 2 == 0 : row % 2 == 1) ? row : row - 1;
  // The general list has no title row, so its only pair is rows 0 and 1, tested for parity like
  // the student modes' rows.
  const TRect paire = EtendueCellules(*liste, 0, row, r, 0, 0, debut, debut + 1);
  const std::vector<TNote>& valeurs = general ? t.MoyennesGenerales : l->Valeurs;
  // A bar per year, its height in units of a twentieth of the pair's height per point.
  const int32_t u = (2 * liste->DefaultRowHeight() + 2) / 20;
  // One entry per year, even without a mark: a skipped year keeps its place, and the following
  // bars stay in line with their years.
  std::vector<TBarreDessin> barres(t.Annees.size());
  for (size_t i = 0; i < barres.size(); ++i) {
    if (i >= valeurs.size() || !EstNoteReelle(valeurs[i])) continue;
    const double points = NoteVersReel(valeurs[i]);
    if (points <= -1) continue;
    const int32_t entier = int32_t(points);
    // The whole points and the rounded fraction are scaled apart. With u = 2, an average of 12.75
    // gives 24 + round(1.5) = 26 pixels.
    barres[i] = {int32_t(std::lround((points - entier) * u)) + u * entier, CouleurAnnee(AnneeCouranteHistorique(), t.Annees[i])};
  }
  PeindreSurEtendue(c, r, paire, [&](const TRect& e) {
    c.Brush.Color = general ? HistoCouleurGenerale : l->EstLigneRegroupement ? HistoCouleurEntete : clWhite;
    c.FillRect(e);
    c.Pen.Color = clBlack;
    // The height 10 * u is that of an average of 10 points, on the same scale as the bars; it is
    // passed with a grey of its own.
    PeindreBarres(c, e, LargeurBarreHistorique(int32_t(barres.size())), barres, 10 * u, TColor(RGB(153, 153, 153)));
  });
}

// Rebuilds the columns and row counts of the four lists from the work object, so it comes after
// the computation. The column callbacks capture this and must not outlive the form.
void TFicheAffichageNoteHistorique::DeclarerColonnes() {
  const auto& t = *TravailHistorique();
  const bool avecDonnees = !t.Lignes.empty() && !t.Annees.empty();
  const int32_t fixes = avecDonnees ? LignesFixes() : 0;
  // Makes the same painter for titles and for values, with only the flag given to DessinerCellule
  // differing.
  const auto peintre = [this](bool titre) {
    return [this, titre](TLumStringList*, int32_t col, int32_t row, TRect& r, TListLumDrawState) {
      DessinerCellule(col, row, r, titre);
    };
  };
  // Columns are appended below, so those of the previous refresh go first; otherwise the years
  // would pile up at each call.
  for (TLumStringList* l : {ListeHistorique, ListeHistoriqueGenerale, ListeGrapheHistorique, ListeGrapheHistoriqueGenerale})
    l->SupprimerColonnes();
  // The widths 120 and 90 are provisional: Disposer, called at the end of Actualiser, replaces
  // them with those of the size class.
  ListeHistorique->AjouterColonne("0", 120, peintre(true), {}, peintre(false), {}, "");
  for (size_t i = 0; i < t.Annees.size(); ++i)
    ListeHistorique->AjouterColonne(std::to_string(i + 1), 90, peintre(true), {}, peintre(false), {}, "");
  // Two list rows per line of values plus the title rows: 4 lines make 10 rows in the student
  // modes and 9 in the others.
  ListeHistorique->SetRowCount(2 * int32_t(t.Lignes.size()) + fixes);
  ListeHistorique->SetFixedRows(fixes);
  ListeHistorique->SetFixedCols(avecDonnees ? 1 : 0);
  // The general row: two list rows.
  const auto general = [this](TLumStringList* liste, int32_t col, int32_t row, TRect& r, TListLumDrawState) {
    TCanvas& c = liste->Canvas();
    const auto& tr = *TravailHistorique();
    const bool eleve = HistoModeEleve();
    // The general row: one cell over the list's two rows.
    const TRect paire = EtendueCellules(*liste, col, row, r, col, col, 0, 1);
    c.Brush.Color = HistoCouleurGenerale;
    c.Font.Color = clBlack;
    if (col == 0) {
      PeindreSurEtendue(c, r, paire, [&](const TRect& e) {
        c.FillRect(e);
        c.Font.Style = fsBold;
        // In the student modes the second line is the class's, captioned as in the rows above.
        PeindreDeuxLignes(e, [&](const TRect& ligne, int32_t rang) {
          if (rang == 0) {
            DessinerTexteCellule(c, ligne, 2, 2, TexteCleVersEcran("EcnAffNoteHistoriqueMoyenneGenerale", "Moyenne g\xE9n\xE9rale"),
                                 DT_LEFT | DT_SINGLELINE);
          } else if (eleve) {
            DessinerLibelleMoyenneClasse(c, ligne);
          }
        });
      });
      return;
    }
    const size_t a = size_t(col - 1);
    const auto valeur = [a](const std::vector<TNote>& v) {
      return a < v.size() && EstNoteReelle(v[a]) ? NoteVersChaine(v[a], false, true) : std::string();
    };
    // Same split as in DessinerCellule: row 0 is the student's general average and row 1 the
    // class's, while the other modes centre one value over both rows.
    if (eleve) {
      c.FillRect(r);
      c.Font.Style = TFontStyles(row == 0 ? fsBold : 0);
      DessinerTexteCellule(c, r, 2, 2, valeur(row == 0 ? tr.MoyennesGenerales : tr.MoyennesGeneralesClasse),
                           DT_CENTER | DT_SINGLELINE);
      return;
    }
    PeindreSurEtendue(c, r, paire, [&](const TRect& e) {
      c.FillRect(e);
      c.Font.Style = fsBold;
      DessinerTexteCentre(c, e, valeur(tr.MoyennesGenerales), true);
    });
  };
  ListeHistoriqueGenerale->AjouterColonne("Gen0", 120, {}, {}, general, {}, "");
  for (size_t i = 0; i < t.Annees.size(); ++i)
    ListeHistoriqueGenerale->AjouterColonne("Gen" + std::to_string(i + 1), 90, {}, {}, general, {}, "");
  ListeHistoriqueGenerale->SetRowCount(2);
  ListeHistoriqueGenerale->SetFixedRows(0);
  // Fixes the label column exactly as in the value list. The left column is copied from this list
  // to the other, so both need the same columns and the same fixed count to stay aligned.
  ListeHistoriqueGenerale->SetFixedCols(avecDonnees ? 1 : 0);
  const auto titreGraphe = [](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
    TCanvas& c = liste->Canvas();
    c.Brush.Color = clBtnFace;
    c.FillRect(r);
    c.Font.Style = fsBold;
    DessinerTexteCentre(c, r, TexteCleVersEcran("EcnAffNoteHistoriqueGraphes", "Graphes"), true);
  };
  ListeGrapheHistorique->AjouterColonne(
      "Graphe", HistoLargeurGraphe, titreGraphe, {},
      [this](TLumStringList* liste, int32_t, int32_t row, TRect& r, TListLumDrawState) { DessinerGraphe(liste, row, r, false); },
      {}, "");
  // Same number of rows and of title rows as the value list, since its top row is copied here
  // during scrolling.
  ListeGrapheHistorique->SetRowCount(ListeHistorique->RowCount());
  ListeGrapheHistorique->SetFixedRows(fixes);
  ListeGrapheHistoriqueGenerale->AjouterColonne(
      "GrapheGen", HistoLargeurGraphe, {}, {},
      [this](TLumStringList* liste, int32_t, int32_t row, TRect& r, TListLumDrawState) { DessinerGraphe(liste, row, r, true); },
      {}, "");
  ListeGrapheHistoriqueGenerale->SetRowCount(2);
}

// ---- Refresh ----

void TFicheAffichageNoteHistorique::EcrireTitre() {
  // Relies on the selection fields Actualiser has just set. The font starts again from black,
  // because an earlier call may have left the panel's in red.
  TFont police = PanelTitre->Font();
  police.Color = clBlack;
  std::string texte;
  const uint8_t mode = ModeHistorique().Mode;
  if (SelectionManquante) {
    const std::string compte = "   " + std::to_string(NombreSelectionnes) + " " +
                               TexteCleVersEcran("EcnAffNoteHistoriqueTitreMultiSelection", "\xE9l\xE8ves s\xE9lectionn\xE9s");
    // NombreSelectionnes is filled in the student modes alone. Outside a tab the title therefore
    // stays empty for a missing class, teacher or subject, and gives a count from two students up.
    if (!DansOnglet()) {
      if (NombreSelectionnes > 1) texte = compte;
    } else if (SelectionPresente && NombreSelectionnes > 0) {
      texte = compte;
    } else {
      // Red: what the tab's side list still lacks.
      police.Color = clRed;
      if (!SelectionPresente || GenreListeAnnexe == 3)
        texte = "   " + TexteCleVersEcran("EcnAffNoteHistoriqueSelectionnezClasse", "S\xE9lectionnez une classe");
      else if (GenreListeAnnexe == 4)
        texte = "   " + TexteCleVersEcran("EcnAffNoteHistoriqueSelectionnezGroupe", "S\xE9lectionnez un groupe");
      else
        texte = "   " + TexteCleVersEcran("EcnAffNoteHistoriqueSelectionnezEleve", "S\xE9lectionnez un \xE9l\xE8ve");
    }
  } else if (mode == MH_Eleve || mode == MH_AncienEleve) {
    std::string nom;
    // A student absent from the table gives a title without a name, instead of reading a record
    // that does not exist.
    if (TableEleve().Existe(Selection.Eleve)) {
      const TArticleEleve e = CopieArticle<TArticleEleve>(TableEleve(), Selection.Eleve);
      nom = TexteBaseVersEcran(e.Nom.Lire()) + " " + TexteBaseVersEcran(e.Prenom.Lire());
    }
    texte = TexteCleVersEcran("EcnAffNoteHistoriqueSuiviPluri", "  Suivi pluriannuel de ") + nom +
            TexteCleVersEcran("EcnAffNoteHistoriqueParMatiere", " par mati\xE8re");
  } else if (mode == MH_ClasseOuNiveau) {
    // Actualiser fills either the level or the class and leaves the other at 0, so a non-zero
    // level is enough to choose the text.
    texte = Selection.Niveau != 0
                ? TexteCleVersEcran("EcnAffNoteHistoriqueSuiviPluriNiv", "  Suivi pluriannuel du niveau ") +
                      TexteBaseVersEcran(DonnerNomNiveauDeReference(Selection.Niveau, false))
                : TexteCleVersEcran("EcnAffNoteHistoriqueSuiviPluriClasse", "  Suivi pluriannuel de la classe ") +
                      TexteBaseVersEcran(DonnerNomClasseDeReference(Selection.Classe));
  } else if (mode == MH_Professeur) {
    texte = TexteCleVersEcran("EcnAffNoteHistoriqueSuiviPluriProf", "  Suivi pluriannuel de ") +
            TexteBaseVersEcran(DonnerNomProfesseurDeReference(Selection.Professeur, false, 0));
  } else if (mode == MH_MetaMatiere) {
    texte = TexteCleVersEcran("EcnAffNoteHistoriqueSuiviPluriNivEtClasse", "  Suivi pluriannuel par niveau et classe de ") +
            TexteBaseVersEcran(DonnerLibelleMetaMatiereDeReference(Selection.MetaMatiere, false));
  }
  PanelTitre->SetFont(police);
  PanelTitre->SetCaption(texte);
}

void TFicheAffichageNoteHistorique::PreparerContexteOnglet() {
  SelectionPresente = false;
  // Outside a tab the mode chosen in the box is kept. In a tab it is deduced from the side list
  // and its number of selected elements, and overwrites the shared mode.
  if (!DansOnglet()) return;
  const TContexteOngletHistorique c = ContexteOngletHistorique(GenreListeAnnexe, HistoElementsListeAnnexe());
  SelectionPresente = c.SelectionPresente;
  ModeHistorique().Mode = c.Mode;
}

// Reads the selection again, recomputes and shows either the grid or a message. RafraichirListe
// also refills the side list in the class, subject and former student modes.
void TFicheAffichageNoteHistorique::Actualiser(bool RafraichirListe) {
  // EcrireTitre comes later, but the tests on the lines and the painters dereference this object,
  // so it is created here when absent.
  if (!TravailHistorique()) TravailHistorique() = std::make_unique<TTravailHistorique>();
  PreparerContexteOnglet();
  const int32_t archivees = DonnerNombreAnneesHistorique();
  // Read after PreparerContexteOnglet, which may have just changed it.
  const uint8_t mode = ModeHistorique().Mode;
  TSourceSelectionHistorique& source = SourceSelectionHistorique();
  // The selection of the mode.
  Selection = {};
  // Put back after the reset above, since the computation receives it with the rest of the
  // selection; 0 outside a teacher session.
  Selection.ProfesseurConnecte = EstModeProfesseur() ? DonnerProfesseurConnecte() : 0;
  NombreSelectionnes = 0;
  // Missing until a case below proves otherwise, so an unknown mode shows no grid.
  SelectionManquante = true;
  // Gives the first selected number and, through nombre, how many there are; an empty function or
  // selection gives 0 for both.
  const auto premier = [](const std::function<std::vector<uint32_t>()>& f, int32_t& nombre) {
    const std::vector<uint32_t> v = f ? f() : std::vector<uint32_t>{};
    nombre = int32_t(v.size());
    return v.empty() ? 0u : v.front();
  };
  int32_t nombre = 0;
  switch (mode) {
    case MH_Eleve:
      Selection.Eleve = premier(source.Eleves, nombre);
      NombreSelectionnes = nombre;
      // Exactly one student is required: with none or several the grid stays hidden, and the count
      // goes to the title.
      SelectionManquante = nombre != 1;
      break;
    case MH_AncienEleve:
      Selection.Eleve = premier(source.AnciensEleves, nombre);
      NombreSelectionnes = nombre;
      SelectionManquante = nombre != 1;
      break;
    case MH_ClasseOuNiveau: {
      uint32_t numero = 0;
      bool niveau = false;
      if (DansOnglet()) {
        // The tab's side list must hold exactly one class.
        if (HistoElementsListeAnnexe() == 1 && GenreListeAnnexe == 3) {
          // The count of 1 tested above guarantees that this first element exists.
          Selection.Classe = ListesAnnexes[GenreListeAnnexe].Selection.valeurs[0];
          SelectionManquante = false;
        }
      } else if (source.ClasseOuNiveau && source.ClasseOuNiveau(numero, niveau)) {
        (niveau ? Selection.Niveau : Selection.Classe) = numero;
        SelectionManquante = false;
      }
      break;
    }
    case MH_Professeur:
      Selection.Professeur = premier(source.Professeurs, nombre);
      // Unlike students, several teachers do not block the display: the first one is used. The
      // subjects below follow the same rule.
      SelectionManquante = nombre == 0;
      break;
    case MH_MetaMatiere:
      Selection.MetaMatiere = premier(source.MetaMatieres, nombre);
      SelectionManquante = nombre == 0;
      break;
    default: break;
  }
  // The charts need both the user's setting and at least one archived year.
  const bool graphes = ParametresSuiviHistorique().SansGraphes == 0 && archivees > 0;
  PanelGraphes->SetVisible(graphes);
  ListeHistorique->SetScrollBars(graphes ? TScrollStyle::ssNone : TScrollStyle::ssVertical);
  // In the student modes the settings also require a single selected student; the other modes only
  // need archived years.
  BtnParam->SetEnabled(archivees > 0 && (HistoModeEleve() ? NombreSelectionnes == 1 : true));
  if (RafraichirListe) {
    if (mode == MH_ClasseOuNiveau) RemplirListeNiveauxEtClasses();
    if (mode == MH_MetaMatiere) RemplirListeMetaMatieres();
    if (mode == MH_AncienEleve) ActualiserListeAnciensEleves();
  }
  // The computation (it empties the work object without a selection for the mode).
  const auto calculer = [&] {
    if (NombreSelectionnes > 1 && HistoModeEleve()) {
      // Computed for the first student; the lists stay hidden.
      CalculerHistorique(mode, Selection);
    } else {
      CalculerHistorique(mode, Selection);
    }
  };
  // While a caller is already processing, the computation runs directly, without a wait message of
  // its own.
  if (TraitementEnCours) calculer();
  else ExecuterAvecPatience(TraduireCleOuDefaut("KorConstTraitementEnCours", "Traitement en cours..."), calculer);
  EcrireTitre();
  const auto& t = *TravailHistorique();
  // Tested before the selection: without archived years no choice could fill the grid, so the
  // title just written is erased and a message takes its place.
  if (archivees <= 0) {
    PanelNoteHistorique->Hide();
    PanelTitre->SetCaption("");
    LabelPanelAffichageNoteHistorique->SetCaption(
        TexteCleVersEcran("EcnAffNoteHistoriqueAucuneMoyenne", "Il n'y a pas de moyennes archiv\xE9" "es."));
    LabelPanelAffichageNoteHistorique->Show();
    return;
  }
  // The message shows only in place of the grid.
  LabelPanelAffichageNoteHistorique->SetCaption("");
  LabelPanelAffichageNoteHistorique->Hide();
  // The title remains, to say what is missing or followed. The lists keep their former columns,
  // unseen because their panel is hidden.
  if (SelectionManquante || t.Lignes.empty()) {
    PanelNoteHistorique->Hide();
    return;
  }
  // The columns are declared before the panel appears, and Disposer comes last because it resizes
  // the columns just created.
  DeclarerColonnes();
  PanelNoteHistorique->Show();
  Disposer();
}

// ---- Layout ----

void TFicheAffichageNoteHistorique::Disposer() {
  // Size classes count from 1 and are held within the arrays: class 4 gives index 3, hence 150 for
  // the labels and 90 per year, and any class above 9 gives 300 and 140.
  const size_t k = std::clamp<size_t>(IndiceClasseLargeur, 1, HistoLargeursAnnee.size()) - 1;
  for (TLumStringList* l : {ListeHistorique, ListeHistoriqueGenerale}) {
    TFont police = l->Font();
    police.SetSize(TailleFonteListeClasses(IndiceClasseLargeur));
    l->SetFont(police);
    // Positions start at 1, the label column. Both lists receive the same widths, without which
    // the general averages would not fall under their years.
    for (int32_t n = 1; n <= l->DonnerNombreColonnes(); ++n) l->DefinirLargeurColonne(n, n == 1 ? HistoLargeursColonne0[k] : HistoLargeursAnnee[k]);
  }
  // Placed after the widths, because the value panel is laid out from the size of its content.
  ReplacerControles(*this);
}

// ---- Entry points ----

bool HistoriqueNotesAffiche() { return historiqueAffiche; }

void AfficherHistoriqueNotes(TWinControl* Hote) {
  if (historiqueAffiche) return;
  // A form hidden earlier may still be waiting for release. It is deleted here only if it could be
  // withdrawn from the queue, so that it is not destroyed twice.
  if (FicheAffichageNoteHistorique && RetirerFicheALiberer(FicheAffichageNoteHistorique)) {
    delete FicheAffichageNoteHistorique;
    FicheAffichageNoteHistorique = nullptr;
  }
  historiqueAffiche = true;
  FicheAffichageNoteHistorique = new TFicheAffichageNoteHistorique(&Application());
  TFicheAffichageNoteHistorique& f = *FicheAffichageNoteHistorique;
  // The history covers whole school years: the selection is the year while the page shows.
  f.PeriodeSauvee.emplace();
  SelectionnerPeriode(1, 0);
  // The panels stay hidden while they are docked and filled, and are shown at the end.
  f.PanelAffichageNoteHistorique->Hide();
  f.PanelTitreNoteHistorique->Hide();
  // The page fills the host; its title bar stands in the host's parent when the page is no tab's.
  DockerEmpile(f, *f.PanelAffichageNoteHistorique, *Hote, Empiler().Taille(TPlacement::Reste, TPlacement::Reste));
  TravailHistorique() = std::make_unique<TTravailHistorique>();
  // The mode's items: the student mode alone in a teacher session.
  f.ComboRessources->Items().Clear();
  for (size_t m = 0; m < (EstModeProfesseur() ? 1u : 5u); ++m)
    f.ComboRessources->Items().Add(TexteCleVersEcran(HistoClesModes[m], HistoTextesModes[m]));
  f.PreparerContexteOnglet();
  // The box then has a single item, so a mode kept from an earlier display would designate an item
  // it does not hold.
  if (EstModeProfesseur()) ModeHistorique().Mode = MH_Eleve;
  f.ComboRessources->SetItemIndex(ModeHistorique().Mode);
  f.ComboRessources->SetVisible(!f.DansOnglet());
  RenumeroterMetaMatieres();
  // Covers the loading of the lists, as in ComboRessourcesChange, and is lowered before the
  // Actualiser that ends the preparation.
  f.TraitementEnCours = true;
  if (!f.DansOnglet()) {
    AfficherListeDuMode();
    if (ActualiserListeElevesSelection) ActualiserListeElevesSelection(true);
  } else if (OngletSuitListeElevesSelection(f.OuvertDansOngletConseil, GenreListeAnnexe)) {
    if (f.SelectionPresente && ActualiserListeElevesSelection) ActualiserListeElevesSelection(true);
  } else {
    RemplirListeEleves();
  }
  f.TraitementEnCours = false;
  f.Actualiser(true);
  if (!f.DansOnglet() && Hote->Parent()) {
    DockerEmpile(f, *f.PanelTitreNoteHistorique, *Hote->Parent(), Empiler(5, 5).Taille(300, 20));
    f.PanelTitreNoteHistorique->Show();
  }
  f.PanelAffichageNoteHistorique->Show();
  ReplacerControles(f);
}

void MasquerHistoriqueNotes() {
  if (!historiqueAffiche) return;
  // Lowered first, so that a refresh requested during the steps below returns at once from
  // ActualiserHistoriqueNotes.
  historiqueAffiche = false;
  TFicheAffichageNoteHistorique* f = FicheAffichageNoteHistorique;
  if (f) f->PeriodeSauvee.reset();
  LibererTravailHistorique();
  TravailHistorique().reset();
  if (!f) return;
  // In a tab the side lists are left alone, since AfficherHistoriqueNotes did not open them
  // either.
  if (!f->DansOnglet()) {
    MasquerListeAnnexe();
    MasquerListeNiveauxEtClasses();
    MasquerListeMetaMatieres();
    MasquerListeAnciensEleves();
  }
  f->PanelAffichageNoteHistorique->Hide();
  f->PanelTitreNoteHistorique->Hide();
  // The panels go back into their own form, so that the host no longer holds controls of a form
  // about to be released.
  DockerEmpile(*f, *f->PanelAffichageNoteHistorique, *f, Empiler().Taille(TPlacement::Reste, TPlacement::Reste));
  DockerEmpile(*f, *f->PanelTitreNoteHistorique, *f, Empiler(5, 5).Taille(300, 20));
  // Queued with the global pointer instead of deleted on the spot; AfficherHistoriqueNotes or
  // TerminerHistoriqueNotes can still withdraw it.
  AjouterFicheALiberer(f, FicheAffichageNoteHistorique);
}

void ActualiserHistoriqueNotes(bool RafraichirListe) {
  // Reached through a screen hook, so a call may come while the page is hidden; it then does
  // nothing.
  if (!historiqueAffiche || !FicheAffichageNoteHistorique) return;
  FicheAffichageNoteHistorique->Actualiser(RafraichirListe);
}

// Registers the form's description and the hooks through which other screens refresh the page or
// ask whether it shows. Until this has run, those hooks have nothing from here to call.
void EnregistrerFicheAffichageNoteHistorique() {
  EnregistrerDescriptionFiche("FicheAffichageNoteHistorique", DescriptionAffichageNoteHistorique,
                              GestionnairesAffichageNoteHistorique());
  CrochetsEcrans().ActualiserHistoriqueNotes.Installer("EcnAffNoteHistorique", ActualiserHistoriqueNotes);
  CrochetsEcrans().HistoriqueNotesAffiche.Installer("EcnAffNoteHistorique", HistoriqueNotesAffiche);
}

void TerminerHistoriqueNotes() {
  historiqueAffiche = false;
  if (FicheAffichageNoteHistorique) {
    // Withdrawn from the queue before the deletion, so that the queue does not keep a destroyed
    // form. The destructor then clears the global pointer.
    RetirerFicheALiberer(FicheAffichageNoteHistorique);
    delete FicheAffichageNoteHistorique;
  }
  // Emptied after the form is gone, since the form's painters read it.
  TravailHistorique().reset();
}

}  // namespace korvale
