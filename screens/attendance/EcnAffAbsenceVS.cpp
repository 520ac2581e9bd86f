/*
 * Shows a selected student's absences and late arrivals in a page docked into a host panel, as a
 * per-student recap, a follow-up list or totals by period and month; with classes but no student
 * selected, recaps by class replace it. Activation saves the shared attendance state, widens it to
 * the whole school year, builds the form and docks its panel; deactivation undoes this and queues
 * the form for release. Selection, combo and follow-up changes lead to ActualiserAbsencesElevesVS,
 * which picks the display from the mode and the selection, then applies sizes. Other screens reach
 * the page through hooks, so InitialiserAbsencesElevesVS must run before they are used.
 */
#include "screens/attendance/EcnAffAbsenceVS.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorEleveParcours.h"
#include "foundation/system/ListeNumeros.h"
#include "foundation/system/ReglagesRegionaux.h"
#include "foundation/text/Traduction.h"
#include "screens/attendance/EcnAffListeSuivisParEleve.h"
#include "screens/attendance/EcnAffRecapAbsRet.h"
#include "screens/attendance/EcnEtatAbsRet.h"
#include "screens/attendance/KorAffAbsenceVS.h"
#include "screens/attendance/KorAffListeSuivis.h"
#include "screens/attendance/KorAffRecapitulatifElevesClasse.h"
#include "screens/general/EcnPeriode.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/general/SelectionCourante.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/ColonnesTexte.h"
#include "ui/lists/LumStringList.h"
#include "ui/wait/Patience.h"
#include "users/DroitsSession.h"

namespace korvale {

// Set by the activation and cleared by the form's destructor. After a deactivation it can still
// point to a form waiting for release, so the operations test AbsencesElevesVSActif as well as
// this pointer.
TFicheAbsencesElevesVS* FicheAbsencesElevesVS = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAbsencesElevesVS);
// True from the moment the panel is docked until the end of the deactivation. Refresh and resize
// return at once while it is false.
bool AbsencesElevesVSActif = false;
// The display in use: 0 before the first activation, 1 the per-student recap, 2 the follow-ups, 3
// the totals. It equals the combo's index plus 1, and it outlives the form, so the next activation
// reopens the last display.
uint8_t ModeAffichageAbsencesVS = 0;

namespace {

// Indexes into ListesAnnexes, also compared with GenreListeAnnexe, the side list now shown.
constexpr uint8_t kGenreListeClasses = 3, kGenreListeGroupes = 4, kGenreListeEleves = 5;

// What the page changed of the attendance state, put back when it goes.
TDateTime PeriodeAbsencesSauveeDebut = 0, PeriodeAbsencesSauveeFin = 0;
uint8_t ChoixAbsRetSauve = 0;

// Writes back the three values taken at activation. It must not run before they were saved,
// otherwise it would put the initial zeros into the shared state.
void RestaurerEtatAbsences() {
  TEtatAbsRet& e = EtatAbsRet();
  e.PeriodeAbsencesDebut = PeriodeAbsencesSauveeDebut;
  e.PeriodeAbsencesFin = PeriodeAbsencesSauveeFin;
  e.ChoixAbsRet = ChoixAbsRetSauve;
}

std::string TexteVS(const char* cle, const char* defaut) { return TexteCleVersEcran(cle, defaut); }

// Turns a window size class of 1 to 6 into a table index of 0 to 5. Values outside are brought to
// the nearest end: 0 gives 0 and 9 gives 5.
int32_t ClasseVS(int32_t classe) { return std::clamp(classe, 1, 6) - 1; }

// Copies the selected numbers of a side list. Elements of a TListeNumeros are counted from 1,
// hence the loop from 1 to nombre included; an empty selection gives an empty vector.
std::vector<uint32_t> SelectionListe(uint8_t genre) {
  std::vector<uint32_t> v;
  const TListeNumeros& n = ListesAnnexes[genre].Selection;
  for (uint32_t i = 1; i <= n.nombre; ++i) v.push_back(DonnerElementListeNumeros(n, i));
  return v;
}

// The placement shared by the four class recap panels. The height of 85 is a starting value,
// replaced by RetaillerRecapitulatifsClasse when the recaps show.
const TPlacement kPanneauRecap = Empiler(0, 0).Taille(TPlacement::Reste, 85);

// The control names here are looked up again by the constructor, and the handler names must match
// the keys of GestionnairesAbsencesVS. A rename has to be made in all these places. Parents come
// before their children, and siblings stack in the order listed.
TDescriptionFiche ConstruireDescriptionAbsencesVS() {
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  const TLigneFiche::TPaires liste = {{"DefaultRowHeight", "19"}, {"FixedRows", "2"}, {"FixedCols", "0"},
                                      {"ScrollBars", "ssNone"}};
  TDescriptionFiche d = {
      {"FicheAbsencesElevesVS", "TForm", "", Bornes(0, 0, 900, 560), {"", "Absences"}, TPoliceFiche(8, 0, "Arial"),
       clNone, 0, {{"BorderStyle", "bsNone"}}},
      {"PanelAffichageAbsencesVS", "TLumPanel", "", Empiler().Taille(TPlacement::Reste, TPlacement::Reste), {},
       TPoliceFiche(8, fsBold, "Arial"), clWhite, 0, plat, {{"OnResize", "PanelAffichageAbsencesVSPreResize"}}},
      // The title bar: the period selector's place, the title, the display's combo.
      {"PanelTitreAbsencesVS", "TLumPanel", "PanelAffichageAbsencesVS", Empiler(1, 0).Taille(TPlacement::Reste, 24), {},
       TPoliceFiche(10, fsBold, "Arial"), clWhite, 0, plat},
      // The period selector's cell is as wide as the selector's fields.
      {"PanelPeriode", "TPanel", "PanelTitreAbsencesVS", EmpilerLigne(0, 0).Taille(0, TPlacement::Reste), {},
       TPoliceFiche(8, 0, "Arial"), clWhite, 0, plat},
      {"PanelTitre", "TPanel", "PanelTitreAbsencesVS", EmpilerLigne(0, 0).Taille(TPlacement::Reste, TPlacement::Reste),
       {}, TPoliceFiche(10, fsBold, "Arial"), clWhite, 0, {{"BevelOuter", "bvNone"}, {"Alignment", "taLeftJustify"}}},
      {"CBAffichage", "TComboBox", "PanelTitreAbsencesVS", EmpilerLigne(4, 1).Taille(200, 21), {},
       TPoliceFiche(8, fsBold, "Arial"), clWindow, 0, {{"Style", "csDropDownList"}}, {{"OnChange", "CBAffichageChange"}}},
      // The class recap display.
      {"PanelRecapitulatifClasse", "TPanel", "PanelAffichageAbsencesVS",
       Empiler(5, 0).Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clWhite, 0,
       {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
      {"PanelAbsence", "TPanel", "PanelRecapitulatifClasse", kPanneauRecap, {}, {}, clWhite, 0, plat},
      {"PanelRetard", "TPanel", "PanelRecapitulatifClasse", kPanneauRecap, {}, {}, clWhite, 0, plat},
      {"PanelAbsenceRepas", "TPanel", "PanelRecapitulatifClasse", kPanneauRecap, {}, {}, clWhite, 0, plat},
      {"PanelAbsenceInternat", "TPanel", "PanelRecapitulatifClasse", kPanneauRecap, {}, {}, clWhite, 0, plat},
      // The lists (or the docked recap).
      {"PanelAbsencesVS", "TLumPanel", "PanelAffichageAbsencesVS",
       Empiler(5, 0).Taille(TPlacement::Reste, TPlacement::Reste).EcartApres(5), {}, TPoliceFiche(8, 0, "Arial"),
       clWhite, 0, plat},
      {"ListeAbsencesPeriodesOuSuivis", "TLumStringList", "PanelAbsencesVS", Empiler(4, 8), {},
       TPoliceFiche(8, 0, "Arial"), clNone, 0, liste,
       {{"SurSuppression", "ListeAbsencesPeriodesOuSuivisSurSuppression"},
        {"SurAccederInfoFantome", "ListeAbsencesPeriodesOuSuivisSurAccederInfoFantome"},
        {"OnMouseUp", "ListeAbsencesPeriodesOuSuivisMouseUp"}}},
      {"ListeAbsencesMois", "TLumStringList", "PanelAbsencesVS", Empiler(12, 8), {}, TPoliceFiche(8, 0, "Arial"), clNone,
       0, liste},
  };
  return d;
}

// Built at the first call and kept, so the registration and each form construction work from the
// same object.
const TDescriptionFiche& DescriptionAbsencesVS() {
  static const TDescriptionFiche d = ConstruireDescriptionAbsencesVS();
  return d;
}

const TGestionnairesFiche& GestionnairesAbsencesVS() {
  using F = TFicheAbsencesElevesVS;
  static const TGestionnairesFiche g = {
      {"CBAffichageChange", &F::CBAffichageChange},
      {"PanelAffichageAbsencesVSPreResize", &F::PanelAffichageAbsencesVSPreResize},
      {"ListeAbsencesPeriodesOuSuivisSurSuppression", &F::ListeAbsencesPeriodesOuSuivisSurSuppression},
      {"ListeAbsencesPeriodesOuSuivisSurAccederInfoFantome", &F::ListeAbsencesPeriodesOuSuivisSurAccederInfoFantome},
      {"ListeAbsencesPeriodesOuSuivisMouseUp", &F::ListeAbsencesPeriodesOuSuivisMouseUp},
  };
  return g;
}

// A totals cell: the label, then the totals "0.0" right-aligned; nothing beyond the rows.
void DessinerTotal(TLumStringList* liste, int32_t col, int32_t row, TRect& r, bool mois) {
  // The canvas is shared with the other cells, the bold titles among them, so colour and style are
  // set again before drawing.
  TCanvas& c = liste->Canvas();
  c.Brush.Color = clWhite;
  c.Font.Color = clBlack;
  c.Font.Style = 0;
  const int32_t ligne = row - liste->FixedRows();
  const int32_t n = mois ? 12 : NombrePeriodesAbsencesVS;
  if (ligne < 0 || ligne >= n) {
    c.FillRect(r);
    return;
  }
  const TypeAffichageAbsencesVS& t = mois ? MoisAbsencesVS[size_t(ligne)] : PeriodesAbsencesVS[size_t(ligne)];
  if (col == 0) {
    DessinerTexteCellule(c, r, 2, 2, TexteBaseVersEcran(t.Libelle), DT_LEFT | DT_SINGLELINE);
    return;
  }
  // Column 0 holds the label, so column c shows the value at c - 1: column 3 gives index 2,
  // NonRecevables. The clamp keeps an unexpected column inside the array.
  const float valeurs[4] = {t.Total, t.Recevables, t.NonRecevables, t.Retards};
  // One decimal after the regional separator ("1,5"), as every total of this page.
  DessinerTexteCellule(c, r, 2, 2, TexteNombreRegional(valeurs[std::clamp(col - 1, 0, 3)], 1), DT_RIGHT | DT_SINGLELINE);
}

// Translation key and default text of the five columns, in column order. The header drawing and
// the width computation of AppliquerTaillesAbsencesElevesVS both index it, so the order must
// follow the columns declared in DeclarerColonnesTotaux.
const char* const kTitresTotaux[5][2] = {{"EcnAffAbsenceVSPeriode", "P\xE9riode"},
                                         {"EcnAffAbsenceVSTotal", "Total"},
                                         {"EcnAffAbsenceVSRecevables", "Recevables"},
                                         {"EcnAffAbsenceVSNonRecevables", "Non recevables"},
                                         {"EcnAffAbsenceVSRetards", "Retards"}};

// The totals' header: "Période" and "Retards" over both rows, "Absences" over the three counts.
void DessinerTitreTotauxAbsences(TLumStringList* liste, int32_t col, int32_t row, TRect& r) {
  TCanvas& c = liste->Canvas();
  c.Font.Style = fsBold;
  c.Font.Color = clBlack;
  c.Brush.Color = liste->FixedColor();
  const auto& cles = kTitresTotaux;
  const int32_t i = std::clamp(col, 0, 4);
  // Each column's own title on the second row; "Absences" across the counts on the first.
  if (row == 1 || i == 0 || i == 4) {
    // Columns 0 and 4 have no group title, so their first row is just filled and their own title
    // goes on the second.
    if (row == 1) DessinerTexteCellule(c, r, 2, 2, TexteVS(cles[i][0], cles[i][1]), DT_CENTER | DT_SINGLELINE);
    else c.FillRect(r);
    return;
  }
  std::string nom;
  // Drawn columns count from 0 and column positions from 1, hence col + 1. The name found lets the
  // common title be painted over the whole span of its group, whichever of its cells is being
  // drawn.
  liste->DonnerNomColonneAPosition(col + 1, nom);
  PeindreTitreSurEtendue(*liste, nom, col, row, r, [&](const TRect& e) {
    DessinerTexteCentre(c, e, TexteVS("EcnAffAbsenceVSAbsences", "Absences"), true);
  });
}

}  // namespace

// ---------------------------------------------------------------- the form

TFicheAbsencesElevesVS::TFicheAbsencesElevesVS(TComponent* AOwner) : TForm(AOwner) {
  // The controls must exist before the lookups below, which keep pointers to them for the life of
  // the form.
  ConstruireFiche(*this, DescriptionAbsencesVS(), GestionnairesAbsencesVS());
  PanelAffichageAbsencesVS = &ControleFiche<TLumPanel>(*this, "PanelAffichageAbsencesVS");
  PanelRecapitulatifClasse = &ControleFiche<TPanel>(*this, "PanelRecapitulatifClasse");
  PanelAbsence = &ControleFiche<TPanel>(*this, "PanelAbsence");
  PanelRetard = &ControleFiche<TPanel>(*this, "PanelRetard");
  PanelAbsenceRepas = &ControleFiche<TPanel>(*this, "PanelAbsenceRepas");
  PanelAbsenceInternat = &ControleFiche<TPanel>(*this, "PanelAbsenceInternat");
  PanelAbsencesVS = &ControleFiche<TLumPanel>(*this, "PanelAbsencesVS");
  ListeAbsencesPeriodesOuSuivis = &ControleFiche<TLumStringList>(*this, "ListeAbsencesPeriodesOuSuivis");
  ListeAbsencesMois = &ControleFiche<TLumStringList>(*this, "ListeAbsencesMois");
  // The follow-ups' "+" (the first 18 pixels of a row) adds a follow-up to every selected event:
  // a plain press there keeps the selection.
  ListeAbsencesPeriodesOuSuivis->GarderSelectionSurPression = [](TListCoord, int32_t x) {
    return ModeAffichageAbsencesVS == 2 && x > 0 && x < 19;
  };
  PanelTitreAbsencesVS = &ControleFiche<TLumPanel>(*this, "PanelTitreAbsencesVS");
  CBAffichage = &ControleFiche<TComboBox>(*this, "CBAffichage");
  PanelPeriode = &ControleFiche<TPanel>(*this, "PanelPeriode");
  PanelTitre = &ControleFiche<TPanel>(*this, "PanelTitre");
  // FormCreate: the three displays, and whether the period selector may show.
  CBAffichage->Items().Add(TexteVS("EcnAffAbsenceVSRecapitulatifParEleve", "R\xE9" "capitulatif par \xE9l\xE8ve"));
  CBAffichage->Items().Add(TexteVS("EcnAffAbsenceVSSuivis", "Suivis"));
  CBAffichage->Items().Add(TexteVS("EcnAffAbsenceVSCumulParPeriode", "Cumul par p\xE9riode"));
  // Decided once, at construction, from the tab and side list then shown. Activation, combo change
  // and deactivation all rely on it, so the period selector is put up and taken down under the
  // same condition.
  FAvecPeriode = (OngletCourant == 1 || OngletCourant == 12) && GenreListeAnnexe == kGenreListeEleves;
  ListeAbsencesMois->Editable = false;
}

TFicheAbsencesElevesVS::~TFicheAbsencesElevesVS() {
  // Cleared when it still points to this form; if another form has taken the global, that one must
  // stay reachable.
  if (FicheAbsencesElevesVS == this) FicheAbsencesElevesVS = nullptr;
}

void TFicheAbsencesElevesVS::DefinirTitre(const std::string& texte, TColor couleur) {
  PanelTitre->SetCaption(texte);
  PanelTitre->ChangeFont([couleur](TFont& f) { f.Color = couleur; });
}

// Puts up or takes down the period selector in the title bar. FPeriodeAffichee records what was
// done, so a repeated call with the same value does nothing and the selector is not shown or
// hidden twice.
void TFicheAbsencesElevesVS::MontrerPeriode(bool montrer) {
  if (montrer == FPeriodeAffichee) return;
  if (FPeriodeAffichee) {
    PanelPeriode->SetVisible(false);
    MasquerPanneauPeriode();
  }
  FPeriodeAffichee = montrer;
  if (montrer) {
    PanelPeriode->SetVisible(true);
    AfficherPanneauPeriode(PanelPeriode, 1, false);
  }
}

void TFicheAbsencesElevesVS::CBAffichageChange(TComponent*) {
  const int32_t i = CBAffichage->ItemIndex();
  // The index is -1 when nothing is chosen; the current display is then kept.
  if (i < 0) return;
  if (i == 0) {
    ModeAffichageAbsencesVS = 1;
    if (FAvecPeriode) MontrerPeriode(true);
    else PanelPeriode->SetVisible(false);
  } else {
    // Index 1 gives mode 2, the follow-ups, and index 2 gives mode 3, the totals. Neither shows
    // the period selector.
    ModeAffichageAbsencesVS = i == 1 ? 2 : 3;
    if (FAvecPeriode) MontrerPeriode(false);
  }
  ActualiserAbsencesElevesVS();
}

void TFicheAbsencesElevesVS::PanelAffichageAbsencesVSPreResize() {
  // While the activation docks the panel, the active flag is still false and a resize is ignored;
  // the activation ends with a full refresh that does the sizing.
  if (!AbsencesElevesVSActif || FicheAbsencesElevesVS != this) return;
  AppliquerTaillesAbsencesElevesVS();
  RetaillerAbsencesElevesVS();
  if (FRecapitulatifClasseAffiche) RetaillerRecapitulatifsClasse();
}

void TFicheAbsencesElevesVS::ListeAbsencesPeriodesOuSuivisSurSuppression(TLumCustomAbstractList*) {
  // The same list control serves the follow-ups and the totals, so its handlers act in mode 2
  // alone; rows of the totals have no follow-up behind them.
  if (ModeAffichageAbsencesVS == 2) SupprimerSuiviListe(*ListeAbsencesPeriodesOuSuivis);
}

std::string TFicheAbsencesElevesVS::ListeAbsencesPeriodesOuSuivisSurAccederInfoFantome(TLumCustomAbstractList*,
                                                                                       int32_t, int32_t) {
  return ModeAffichageAbsencesVS == 2 ? DonnerInfoBulleSuivi(*ListeAbsencesPeriodesOuSuivis) : std::string();
}

void TFicheAbsencesElevesVS::ListeAbsencesPeriodesOuSuivisMouseUp(TComponent*, TMouseButton, TShiftState, int32_t X,
                                                                  int32_t) {
  if (ModeAffichageAbsencesVS == 2) CliquerListeSuivis(*ListeAbsencesPeriodesOuSuivis, X);
}

// Prepares either list for the totals: five columns, drawn by DessinerTitreTotauxAbsences and
// DessinerTotal. The lignes argument counts the two header rows as well as the data.
void TFicheAbsencesElevesVS::DeclarerColonnesTotaux(TLumStringList& liste, int32_t lignes) {
  // The list's identity decides which table its cells read; the cell callback captures the answer
  // by value, as it runs long after this method has returned.
  const bool mois = &liste == ListeAbsencesMois;
  liste.Editable = false;
  liste.SupprimerColonnes();
  // Removes the horizontal lines, which the follow-up display sets again, as both share one list
  // control.
  liste.SetOptions(liste.Options() & ~goHorzLine);
  liste.SetLumOptions(0);
  // The width of 125 is provisional: AppliquerTaillesAbsencesElevesVS replaces it once the columns
  // exist.
  for (const char* nom : {"1", "2", "3", "4", "5"})
    liste.AjouterColonne(
        nom, 125, [](TLumStringList* l, int32_t col, int32_t row, TRect& r, TListLumDrawState) { DessinerTitreTotauxAbsences(l, col, row, r); },
        nullptr,
        [mois](TLumStringList* l, int32_t col, int32_t row, TRect& r, TListLumDrawState) { DessinerTotal(l, col, row, r, mois); },
        nullptr, "");
  // The three counts form one title group, whose name DessinerTitreTotauxAbsences uses to spread
  // "Absences" over them.
  for (const char* nom : {"2", "3", "4"}) liste.DefinirGroupeTitre(nom, 1, 0);
  liste.SetRowCount(lignes);
  liste.SetFixedRows(2);
  liste.SetScrollBars(ssNone);
}

// Sets fonts, column widths and row heights from the window's size classes. In mode 1 it changes
// nothing, as neither list is shown. Width class 4, for example, gives index 3: font size 7, and
// in the totals 120 pixels for the period column and 100 for each count before any widening.
void TFicheAbsencesElevesVS::AppliquerTaillesAbsencesElevesVS() {
  static const int32_t polices[6] = {6, 7, 7, 7, 8, 8};
  static const int32_t hauteurs[6] = {16, 17, 18, 25, 26, 27};
  static const int32_t largeursTotaux[2][6] = {{65, 70, 90, 120, 160, 160}, {30, 30, 70, 100, 120, 120}};
  const int32_t cl = ClasseVS(ClasseLargeurFenetre), ch = ClasseVS(ClasseHauteurFenetre);
  TLumStringList& l = *ListeAbsencesPeriodesOuSuivis;
  const int32_t police = polices[cl];
  if (ModeAffichageAbsencesVS == 3) {
    for (TLumStringList* liste : {&l, ListeAbsencesMois}) {
      liste->ChangeFont([police](TFont& f) { f.SetSize(police); });
      // The width of the size class, widened to the column's title: a narrow class never cuts it.
      TCanvas& canvas = liste->Canvas();
      // Measured in bold because the titles are drawn in bold; a measure in the list's normal
      // style would come out too narrow.
      canvas.Font = liste->Font();
      canvas.Font.Style = fsBold;
      for (int32_t c = 1; c <= 5; ++c)
        liste->DefinirLargeurColonne(
            c, std::max(largeursTotaux[c == 1 ? 0 : 1][cl], canvas.TextWidth(TexteVS(kTitresTotaux[c - 1][0], kTitresTotaux[c - 1][1])) + 8));
      liste->SetDefaultRowHeight(hauteurs[ch]);
    }
  } else if (ModeAffichageAbsencesVS == 2) {
    // Columns that share a row of widths, one width per size class. The names must be those
    // declared by DeclarerColonnesListeSuivis, and an answer's column takes the width of its
    // follow-up counterpart.
    struct TLargeurs {
      std::vector<const char*> Colonnes;
      int32_t Largeur[6];
    };
    static const TLargeurs largeurs[] = {
        {{"ColDate", "ColDateReponse"}, {62, 62, 70, 70, 70, 77}},
        {{"ColAction", "ColActionReponse"}, {60, 60, 43, 43, 47, 50}},
        {{"ColLettre"}, {60, 70, 80, 80, 80, 90}},
        {{"ColAgent", "ColInterlocuteur", "ColAgentReponse", "ColInterlocuteurReponse"}, {60, 70, 70, 70, 71, 81}},
        {{"ColCommentaire"}, {99, 119, 120, 120, 125, 140}},
        {{"ColRA"}, {26, 26, 29, 44, 48, 55}},
    };
    l.ChangeFont([police](TFont& f) { f.SetSize(police); });
    for (const TLargeurs& g : largeurs)
      for (const char* nom : g.Colonnes) l.DefinirLargeurColonneParNom(nom, g.Largeur[cl]);
    // Fixed whatever the height class, unlike the rows of the totals.
    l.SetDefaultRowHeight(19);
  }
}

// ---------------------------------------------------------------- the class recap display

std::vector<int32_t> RepartirHauteursRecapitulatifsClasse(int32_t hauteur, const std::vector<int32_t>& lignes,
                                                          const std::vector<int32_t>& actuelles) {
  // Shares the height between the panels: one without rows takes 80 pixels, those with rows divide
  // the rest equally. With a height of 600 and rows {5, 0, 3, 0}, two panels take 160, leaving
  // 440, so the result is {220, 80, 220, 80}. The integer division may leave a few pixels unused.
  const int32_t avecLignes = int32_t(std::count_if(lignes.begin(), lignes.end(), [](int32_t n) { return n > 0; }));
  const int32_t disponible = hauteur - (int32_t(lignes.size()) - avecLignes) * 80;
  std::vector<int32_t> hauteurs(lignes.size());
  for (size_t i = 0; i < lignes.size(); ++i) {
    // A height too small for the fixed parts gives 0 rather than a negative share: 100 with rows
    // {5, 0, 0, 0} leaves -140, so the first panel gets 0. When no panel has rows, one with a
    // negative count keeps its current height.
    if (lignes[i] == 0) hauteurs[i] = 80;
    else if (avecLignes > 0) hauteurs[i] = std::max(0, disponible / avecLignes);
    else hauteurs[i] = actuelles[i];
  }
  return hauteurs;
}

// Fills the recap table that the four panels show. It reads the panels' levels but builds no
// control, so it can run inside the wait window before the panels exist.
void TFicheAbsencesElevesVS::CalculerRecapitulatifsClasse() {
  std::array<int32_t, NOMBRE_GENRES_RECAPITULATIF> deploiements{};
  const TPanelRecapitulatifElevesClasse* panneaux[4] = {FRecapAbsences, FRecapRetards, FRecapAbsencesRepas,
                                                        FRecapAbsencesInternat};
  // Keeps the unfolding level of a panel already on screen across a refresh; one not yet created
  // starts at 4. The grc constants must follow one another in the order of the panneaux array.
  for (int32_t i = 0; i < 4; ++i) deploiements[size_t(grcAbsences + i)] = panneaux[i] ? panneaux[i]->NiveauDeploiement : 4;
  // The load below receives no list of classes, so the current selection has to be filled first.
  SelectionCourante().Classes = SelectionListe(kGenreListeClasses);
  TDescriptionPeriode periode;
  DonnerDatesPeriodeSelectionnee(periode);
  ChargerRecapitulatifElevesClasse(0, deploiements, periode.Debut, periode.Fin);
}

void TFicheAbsencesElevesVS::AfficherRecapitulatifsClasse() {
  PanelAbsencesVS->SetVisible(false);
  CBAffichage->SetVisible(false);
  // The table must be complete before the loop below calls Actualiser on the panels.
  ExecuterMethodeAvecPatience(TraduireCleOuDefaut("KorConstTraitementEnCours", "Traitement en cours..."),
                              [this] { CalculerRecapitulatifsClasse(); });
  const std::vector<uint32_t> classes = SelectionListe(kGenreListeClasses);
  const size_t n = classes.size();
  struct TRecap {
    TPanelRecapitulatifElevesClasse** Panneau;
    TPanel* Parent;
    uint8_t Genre;
    const char *CleClasse, *DefautClasse, *CleClasses, *DefautClasses;
  };
  // Each entry holds the address of the form's pointer, so the loop can create a missing panel and
  // store it in the form.
  const TRecap recaps[4] = {
      {&FRecapAbsences, PanelAbsence, grcAbsences, "EcnAffAbsenceVSAbsencesDesElevesDeLaClasse",
       "Absences des \xE9l\xE8ves de la classe", "EcnAffAbsenceVSAbsencesDesElevesDes", "Absences des \xE9l\xE8ves des"},
      {&FRecapRetards, PanelRetard, grcRetards, "EcnAffAbsenceVSRetardsDesElevesDeLaClasse",
       "Retards des \xE9l\xE8ves de la classe", "EcnAffAbsenceVSRetardsDesElevesDes", "Retards des \xE9l\xE8ves des"},
      {&FRecapAbsencesRepas, PanelAbsenceRepas, grcAbsencesRepas, "EcnAffAbsenceVSAbsencesRepasDesElevesDeLaClasse",
       "Absences repas des \xE9l\xE8ves de la classe", "EcnAffAbsenceVSAbsencesRepasDesElevesDes",
       "Absences repas des \xE9l\xE8ves des"},
      {&FRecapAbsencesInternat, PanelAbsenceInternat, grcAbsencesInternat,
       "EcnAffAbsenceVSAbsencesInternatDesElevesDeLaClasse", "Absences internat des \xE9l\xE8ves de la classe",
       "EcnAffAbsenceVSAbsencesInternatDesElevesDes", "Absences internat des \xE9l\xE8ves des"},
  };
  if (n == 0)
    DefinirTitre("   " + TexteVS("EcnAffInfosEleveDossierSelectionnezUneClasse", "S\xE9lectionnez une classe"), clRed);
  for (const TRecap& r : recaps) {
    // Created at the first display and reused by later refreshes, until
    // DetruireRecapitulatifsClasse deletes it at deactivation.
    if (*r.Panneau == nullptr) {
      *r.Panneau = new TPanelRecapitulatifElevesClasse(this, r.Genre);
      (*r.Panneau)->SetParent(r.Parent);
    }
    (*r.Panneau)->Actualiser();
    // Stays empty when no class is selected. One class gives its name; three give, with the
    // default texts, "Absences des élèves des 3 classes sélectionnées".
    std::string titre;
    if (n == 1)
      titre = "   " + TexteVS(r.CleClasse, r.DefautClasse) + " " + TexteBaseVersEcran(DonnerNomClasseDeReference(classes[0]));
    else if (n > 1)
      titre = "   " + TexteVS(r.CleClasses, r.DefautClasses) + " " + std::to_string(n) + " " +
              TexteVS("EcnAffInfosEleveDossiersClassesSelectionnees", "classes s\xE9lectionn\xE9" "es");
    (*r.Panneau)->DefinirTitre(titre);
  }
  // Either the title bar with its red request or the recaps show, never both: with classes
  // selected, the panels carry their own titles.
  PanelTitreAbsencesVS->SetVisible(n == 0);
  PanelRecapitulatifClasse->SetVisible(n != 0);
  RetaillerRecapitulatifsClasse();
}

void TFicheAbsencesElevesVS::RetaillerRecapitulatifsClasse() {
  // Set before the sharing below, which tests the visibility of the parents.
  PanelAbsenceRepas->SetVisible(ExisteEleveDemiPensionDansSelection());
  PanelAbsenceInternat->SetVisible(ExisteEleveInternatDansSelection());
  // The recap display laid out first: its height, shared below, is that of the page as it stands
  // now (the display was hidden until now, or the window was resized).
  ReplacerControles(*this);
  TPanel* parents[4] = {PanelAbsence, PanelRetard, PanelAbsenceRepas, PanelAbsenceInternat};
  TPanelRecapitulatifElevesClasse* panneaux[4] = {FRecapAbsences, FRecapRetards, FRecapAbsencesRepas,
                                                  FRecapAbsencesInternat};
  std::vector<int32_t> lignes(4), actuelles(4);
  for (size_t i = 0; i < 4; ++i) {
    // A hidden parent counts as a panel with rows left out of the share.
    lignes[i] = panneaux[i] == nullptr ? -1 : !parents[i]->Visible() ? -1 : panneaux[i]->NombreLignes();
    actuelles[i] = parents[i]->Height();
  }
  const std::vector<int32_t> h = RepartirHauteursRecapitulatifsClasse(PanelRecapitulatifClasse->Height(), lignes, actuelles);
  // The new heights take effect at the second ReplacerControles; the panels then fit their content
  // to parents that have their final size.
  for (size_t i = 0; i < 4; ++i) DefinirTailleEmpilee(*this, *parents[i], TPlacement::Reste, h[i]);
  ReplacerControles(*this);
  for (TPanelRecapitulatifElevesClasse* p : panneaux)
    if (p) p->Retailler();
}

// ---------------------------------------------------------------- the unit's operations

namespace {

// Deletes the four panels and empties the pointers, so that the next display creates them again,
// then frees the table they were showing.
void DetruireRecapitulatifsClasse(TFicheAbsencesElevesVS& f) {
  for (TPanelRecapitulatifElevesClasse** p :
       {&f.FRecapAbsences, &f.FRecapRetards, &f.FRecapAbsencesRepas, &f.FRecapAbsencesInternat}) {
    delete *p;
    *p = nullptr;
  }
  LibererTableRecapitulatif(TableRecapitulatifElevesClasse);
}

void ActualiserPageDepuisSuivis() {
  // After a change of a follow-up: the table again from the base, the list on it.
  ActualiserAbsencesElevesVS();
}

}  // namespace

void ActiverAbsencesElevesVS(TWinControl* Parent) {
  if (AbsencesElevesVSActif || Parent == nullptr) return;
  // A form queued by the last deactivation is taken off the release list and deleted now, before
  // the global receives the new one.
  if (RetirerFicheALiberer(FicheAbsencesElevesVS)) delete FicheAbsencesElevesVS;
  TEtatAbsRet& e = EtatAbsRet();
  // Saved before the try block, so that the handler below has valid values to put back wherever
  // the failure occurs.
  PeriodeAbsencesSauveeDebut = e.PeriodeAbsencesDebut;
  PeriodeAbsencesSauveeFin = e.PeriodeAbsencesFin;
  ChoixAbsRetSauve = e.ChoixAbsRet;
  try {
    // The page covers the whole school year and both kinds of event, whatever the other attendance
    // screens had chosen.
    e.PeriodeAbsencesDebut = ParametresBase().DebutAnneeScolaire;
    e.PeriodeAbsencesFin = ParametresBase().FinAnneeScolaire;
    e.ChoixAbsRet = carAbsencesEtRetards;
    if (RetirerFicheALiberer(FicheListeSuivisParEleve)) delete FicheListeSuivisParEleve;
    FicheAbsencesElevesVS = new TFicheAbsencesElevesVS(&Application());
    // The companion form makes the follow-up list's working table.
    FicheListeSuivisParEleve = new TFicheListeSuivisParEleve(&Application());
    TFicheAbsencesElevesVS& f = *FicheAbsencesElevesVS;
    // A change made in the follow-up list now refreshes this page; the deactivation removes the
    // callback.
    DefinirActualisationListeSuivis(ActualiserPageDepuisSuivis);
    f.PanelAffichageAbsencesVS->Hide();
    DockerEmpile(f, *f.PanelAffichageAbsencesVS, *Parent, Empiler().Taille(TPlacement::Reste, TPlacement::Reste));
    f.PanelAffichageAbsencesVS->Show();
    // Set once the panel is in place and before the refresh, which would return at once without
    // it. It also tells the handler below whether a full deactivation or a plain restoration is
    // needed.
    AbsencesElevesVSActif = true;
    // Applies to the first activation of the run; later ones keep the last display chosen.
    if (ModeAffichageAbsencesVS == 0) ModeAffichageAbsencesVS = 1;
    if (ModeAffichageAbsencesVS == 1 && f.FAvecPeriode) f.MontrerPeriode(true);
    else f.PanelPeriode->SetVisible(false);
    f.CBAffichage->SetItemIndex(ModeAffichageAbsencesVS - 1);
    ReplacerControles(f);
    ActualiserAbsencesElevesVS();
  } catch (...) {
    // The page could not show: it goes, and the attendance state comes back.
    if (AbsencesElevesVSActif) DesactiverAbsencesElevesVS();
    else RestaurerEtatAbsences();
    throw;
  }
}

void DesactiverAbsencesElevesVS() {
  // Makes a second call harmless: without it, saved values from an earlier activation could
  // overwrite changes made since by other screens.
  if (!AbsencesElevesVSActif) return;
  // The attendance state comes back whatever happens below.
  struct TRestauration {
    // Runs on each way out of the function, including the early return when the form is gone and
    // an exception during the undocking.
    ~TRestauration() {
      RestaurerEtatAbsences();
      DetruireListeSuivis();
      DefinirActualisationListeSuivis(nullptr);
      AbsencesElevesVSActif = false;
    }
  } restauration;
  TFicheAbsencesElevesVS* f = FicheAbsencesElevesVS;
  if (f == nullptr) return;
  f->PanelAffichageAbsencesVS->Hide();
  MasquerRecapAbsRet();
  DetruireRecapitulatifsClasse(*f);
  // The panel goes back under its own form, so that the host panel no longer holds a control about
  // to be released with that form.
  DockerEmpile(*f, *f->PanelAffichageAbsencesVS, *f, Empiler().Taille(TPlacement::Reste, TPlacement::Reste));
  f->PanelAffichageAbsencesVS->Show();
  if (f->FAvecPeriode) f->MontrerPeriode(false);
  // Queued rather than deleted on the spot; a new activation before the release takes it out of
  // the queue itself. The companion follow-up form goes the same way.
  AjouterFicheALiberer(FicheAbsencesElevesVS, FicheAbsencesElevesVS);
  if (FicheListeSuivisParEleve) AjouterFicheALiberer(FicheListeSuivisParEleve, FicheListeSuivisParEleve);
}

// Rebuilds the page for the current selection and mode. It first brings back the ordinary layout,
// because the previous refresh may have left the class recaps on screen, then fills the chosen
// display, sets the title and applies the sizes.
void ActualiserAbsencesElevesVS() {
  if (!AbsencesElevesVSActif || FicheAbsencesElevesVS == nullptr) return;
  TFicheAbsencesElevesVS& f = *FicheAbsencesElevesVS;
  TLumStringList& liste = *f.ListeAbsencesPeriodesOuSuivis;
  f.FRecapitulatifClasseAffiche = false;
  f.PanelRecapitulatifClasse->SetVisible(false);
  f.PanelAbsencesVS->SetVisible(true);
  f.PanelTitreAbsencesVS->SetVisible(true);
  f.CBAffichage->SetVisible(true);
  f.PanelTitre->ChangeFont([](TFont& p) { p.Color = clBlack; });
  const std::vector<uint32_t> eleves = ElevesSelectionnesAbsRet();
  // On tab 1 beside the list of classes, no selected student means the recaps by class, whatever
  // the mode. They set their own titles and sizes, hence the return.
  if (OngletCourant == 1 && GenreListeAnnexe == kGenreListeClasses && eleves.empty()) {
    MasquerRecapAbsRet();
    f.FRecapitulatifClasseAffiche = true;
    f.AfficherRecapitulatifsClasse();
    return;
  }
  if (ModeAffichageAbsencesVS == 3) {
    MasquerRecapAbsRet();
    // Totals are computed for exactly one student; otherwise both lists are hidden below. The
    // student's record is read first, as CalculerAbsencesVS takes no argument and works on the
    // current one.
    if (eleves.size() == 1) {
      TTableDomaine::TPosition p(TableEleve());
      if (LireArticleXi(TableEleve().Xi(), eleves[0])) CalculerAbsencesVS();
    }
    // The number of data rows plus two header rows; the months make 12 + 2 = 14. The count of
    // periods is read after the computation above.
    f.DeclarerColonnesTotaux(liste, NombrePeriodesAbsencesVS + 2);
    f.DeclarerColonnesTotaux(*f.ListeAbsencesMois, 14);
    liste.SetVisible(eleves.size() == 1);
    f.ListeAbsencesMois->SetVisible(eleves.size() == 1);
    f.PanelPeriode->SetVisible(false);
  } else if (ModeAffichageAbsencesVS == 2) {
    MasquerRecapAbsRet();
    // The totals display turns editing off on this shared list, so it is turned on again here.
    liste.Editable = true;
    liste.ViderSelection();
    if (ListeSuivis == nullptr) CreerListeSuivis();
    // The working table is filled first, then the columns are declared and the rows sorted. The
    // selection was emptied before, as it referred to the old rows.
    ConstruireListeSuivisEleves(eleves, carAbsencesEtRetards, {});
    DeclarerColonnesListeSuivis(liste);
    ReclasserListeSuivis(liste);
    liste.SetFixedRows(2);
    // Brings back the lines that DeclarerColonnesTotaux removes.
    liste.SetOptions(liste.Options() | goHorzLine);
    // In teacher mode, or without the right to manage absences, the list gets none of its options:
    // no multiple selection, deletion or modification.
    liste.SetLumOptions(EstModeProfesseur() || !AvecDroitGestionAbsences()
                            ? TLumOptions(0)
                            : TLumOptions(AvecMultiSelec | AvecSuppression | AvecModification));
    liste.SetScrollBars(ssBoth);
    liste.SetVisible(true);
    f.ListeAbsencesMois->SetVisible(false);
    f.PanelPeriode->SetVisible(false);
  } else {
    // The recap is docked in the panel that holds the two lists, so they make room for it. If it
    // is already open, its content is refreshed instead of docking it again.
    liste.SetVisible(false);
    f.ListeAbsencesMois->SetVisible(false);
    if (RecapAbsRetOuvert) ActualiserRecapAbsRet();
    else AfficherRecapAbsRet(f.PanelAbsencesVS);
  }
  // The title is left alone here for the per-student recap of several students; the other cases
  // set it below.
  if (ModeAffichageAbsencesVS != 1 || eleves.size() <= 1) {
    if (eleves.empty()) {
      f.PanelAbsencesVS->SetVisible(false);
      // Asks for the next missing choice. Beside the groups, with no group selected, the text asks
      // for a group; once one is selected and there is still no student, it asks for a student.
      const bool eleve = GenreListeAnnexe == kGenreListeEleves ||
                         (GenreListeAnnexe < NombreListesAnnexes && ListesAnnexes[GenreListeAnnexe].Selection.nombre > 0);
      f.DefinirTitre("  " + (eleve                                    ? TexteVS("EcnAffAbsenceVSSelectionnezUnEleve", "S\xE9lectionnez un \xE9l\xE8ve")
                             : GenreListeAnnexe == kGenreListeGroupes ? TexteVS("EcnAffAbsenceVSSelectionnezUnGroupe", "S\xE9lectionnez un groupe")
                                                                      : TexteVS("EcnAffAbsenceVSSelectionnezUneClasse", "S\xE9lectionnez une classe")),
                     clRed);
    } else {
      TTableDomaine::TPosition p(TableEleve());
      // The test and the name below work on the current record. With several students selected,
      // the first one decides whether information is available.
      LireArticleXi(TableEleve().Xi(), eleves[0]);
      if (EstEleveSansInformation()) {
        f.PanelAbsencesVS->SetVisible(false);
        f.DefinirTitre("  " + TexteVS("EcnAffAbsenceVSAucuneInfoDisponible", "Aucune information disponible"), clBlue);
      } else if (eleves.size() > 1) {
        f.DefinirTitre("  " + std::to_string(eleves.size()) + " " +
                           TexteVS("EcnAffAbsenceVSTitrePanelMulti", "\xE9l\xE8ves s\xE9lectionn\xE9s"),
                       clBlack);
      } else {
        f.DefinirTitre("  " + TexteVS("EcnAffAbsenceVSTitrePanel", "Absences et retards de") + " " +
                           TexteBaseVersEcran(DonnerNomEleve(4)),
                       clBlack);
      }
    }
  }
  // Comes after the columns are declared, since declaring them again brings back provisional
  // widths.
  f.AppliquerTaillesAbsencesElevesVS();
  RetaillerAbsencesElevesVS();
}

// Lays the page out without reading any data again, so it serves window resizes as well as the end
// of a refresh.
void RetaillerAbsencesElevesVS() {
  if (!AbsencesElevesVSActif || FicheAbsencesElevesVS == nullptr) return;
  TFicheAbsencesElevesVS& f = *FicheAbsencesElevesVS;
  if (f.FPeriodeAffichee) PositionnerPanneauPeriode(false);
  // The follow-up list takes the page; the totals lists their content.
  const int32_t taille = ModeAffichageAbsencesVS == 2 ? TPlacement::Reste : 0;
  // The size depends on the mode because one control serves two displays. The placement must be
  // applied by ReplacerControles before the docked recap adjusts itself to its panel.
  DefinirTailleEmpilee(f, *f.ListeAbsencesPeriodesOuSuivis, taille, taille);
  ReplacerControles(f);
  if (ModeAffichageAbsencesVS == 1) RetaillerRecapAbsRet();
}

// Registers the form descriptions and installs the hooks by which other screens show, hide and
// refresh this page. It creates no form: that is left to the activation.
void InitialiserAbsencesElevesVS() {
  EnregistrerDescriptionFiche("FicheAbsencesElevesVS", DescriptionAbsencesVS(), GestionnairesAbsencesVS());
  EnregistrerFicheListeSuivisParEleve();
  TCrochetsEcrans& c = CrochetsEcrans();
  c.PageAbsencesElevesVS.Afficher.Installer("EcnAffAbsenceVS", ActiverAbsencesElevesVS);
  c.PageAbsencesElevesVS.Masquer.Installer("EcnAffAbsenceVS", DesactiverAbsencesElevesVS);
  // The hook passes a flag that this page ignores; a refresh is always complete.
  c.PageAbsencesElevesVS.Actualiser.Installer("EcnAffAbsenceVS", [](bool) { ActualiserAbsencesElevesVS(); });
  // The per-student recap follows the selection through its own hook; the other displays here.
  c.ActualiserSuivisParEleveSurSelection.Installer("EcnAffAbsenceVS", [] {
    // Calling the refresh in mode 1 too would do the recap's work a second time.
    if (ModeAffichageAbsencesVS != 1) ActualiserAbsencesElevesVS();
  });
  c.EleveGardeParFiltreSuivis.Installer("EcnAffListeSuivisParEleve", EleveGardeParFiltreSuivis);
}

}  // namespace korvale
