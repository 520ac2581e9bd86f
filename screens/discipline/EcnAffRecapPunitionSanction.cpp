/*
 * Shows the punishments and sanctions of one student as two sortable lists, or those of whole
 * classes in two recap panels. A form is built from a table of control descriptions, its main
 * panel is docked in the host, and each refresh picks the view from the side list's selection.
 * Both lists read one recap table, punishments first and sanctions after, through its current
 * record, so a row must be positioned before its cells are read. In list mode the form takes over
 * the side list's class selection and parts of the host, and must give them back when hidden.
 */
#include "screens/discipline/EcnAffRecapPunitionSanction.h"

#include <algorithm>
#include <array>
#include <functional>

#include "domain/reference/KorPeriode.h"
#include "domain/schoollife/KorFiltrePunitions.h"
#include "domain/schoollife/KorNaturePunition.h"
#include "domain/schoollife/KorNatureSanction.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleveNoms.h"
#include "screens/attendance/KorAffRecapitulatifElevesClasse.h"
#include "screens/discipline/EcnAffListePunition.h"
#include "screens/discipline/KorAffRecapPunitionSanction.h"
#include "screens/general/EcnListesPretes.h"
#include "screens/general/EcnPeriode.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/general/SelectionCourante.h"
#include "screens/people/EcnAffInfosEleve.h"
#include "screens/people/EcnEleve.h"
#include "screens/people/EcnLstEleve.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/BCDecoration.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/BulleCelluleTronquee.h"
#include "ui/wait/Patience.h"
#include "users/DroitsSession.h"

namespace korvale {

// Hiding the page hands this form to the register of forms to free instead of deleting it at once,
// so RecapAffichee, not this pointer, tells whether the page is on screen.
TFicheAffichageRecapPunitionSanction* FicheAffichageRecapPunitionSanction = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffichageRecapPunitionSanction);
bool RecapAffichee = false;
// 0 shows both kinds, 1 the punishments alone, 2 the sanctions alone. It lives outside the form,
// so in list mode the choice carries over to the next form; in student-record mode the constructor
// works it out again.
uint8_t ChoixPunitionSanction = 0;
// The side list's kind as it was when the form was built; RendreSelection puts it back, but only
// if list mode had changed it.
uint8_t GenreSelectionSauve = 0;

namespace {

constexpr const char* UNITE_RECAPRPS = "EcnAffRecapPunitionSanction";
const TColor kCouleurTotauxRPS = TColor(0xF0E2FF);  // red 255, green 226, blue 240

std::string EcranRPS(const char* cle, const char* defaut) { return TexteCleVersEcran(cle, defaut); }

// Copies a numbered list whose positions run from 1 to nombre into a vector, keeping the order; an
// empty list gives an empty vector.
std::vector<uint32_t> NumerosRPS(const TListeNumeros& l) {
  std::vector<uint32_t> v;
  for (uint32_t i = 1; i <= l.nombre; ++i) v.push_back(DonnerElementListeNumeros(l, i));
  return v;
}
// Empties the list, then appends v in order. The numbers come from a separate vector, so clearing
// the list first loses nothing that is still to be copied.
void RemplacerNumerosRPS(TListeNumeros& l, const std::vector<uint32_t>& v) {
  ReinitialiserListeNumeros(l);
  for (uint32_t n : v) AjouterEnFinDeListeNumeros(n, l);
}


// ---- sizes by window class (1 to 6) ----
int32_t ClasseRPS(int32_t c) { return std::clamp(c, 1, 6) - 1; }
// The tables below are indexed through ClasseRPS, which brings a class into 1 to 6 and makes it
// zero-based: class 3 reads index 2, a font of 8, while class 0 reads index 0 and class 9 reads
// index 5.
constexpr std::array<int32_t, 6> kPolicesRPS = {7, 7, 8, 8, 8, 9};
// Read with the window's height class, unlike the other tables, which go by its width class.
constexpr std::array<int32_t, 6> kHauteursLignesRPS = {16, 17, 18, 19, 20, 20};
constexpr std::array<int32_t, 6> kLargeursDateRPS = {70, 70, 75, 80, 80, 90};
constexpr std::array<int32_t, 6> kLargeursPunitionRPS = {75, 80, 90, 100, 110, 130};  // columns 2 to 4
// The requester's and the decider's column: a name and its function.
constexpr std::array<int32_t, 6> kLargeursPersonneRPS = {110, 120, 130, 140, 150, 170};
constexpr std::array<int32_t, 6> kLargeursDureeHeureRPS = {80, 85, 95, 100, 110, 120};
// Used for the sanctions in student-record mode; in list mode Retailler gives those columns the
// widths of kLargeursPunitionRPS instead.
constexpr std::array<int32_t, 6> kLargeursSanctionRPS = {75, 80, 90, 100, 110, 130};  // columns 2 to 5
constexpr std::array<int32_t, 6> kLargeursDureeRPS = {60, 60, 70, 80, 80, 90};

TLigneFiche PuceRPS(const char* nom, const char* parent) {
  return {nom, "TBCPuceTitre", parent, Empiler(0, 0).Taille(TPlacement::Reste, 22), {}, TPoliceFiche(10, fsBold, "Arial")};
}
// Both lists share the same five navigation and sorting handlers, which tell them apart by their
// sender; only the mouse-move handler differs. The handler names must be keys of
// GestionnairesRecapRPS.
TLigneFiche ListeRecapRPS(const char* nom, const char* parent, const char* survol) {
  return {nom, "TLumSortedStringList", parent, Empiler(3, 3).Taille(0, 0), {}, TPoliceFiche(8, 0, "Arial"), clWhite, 0,
          {{"FixedCols", "0"}, {"DefaultRowHeight", "18"}},
          {{"SurAccederAuPremier", "ListeSurAccederAuPremier"},
           {"SurAvancer", "ListeSurAvancer"},
           {"SurSauverPointeurs", "ListeSurSauverPointeurs"},
           {"SurRestaurerPointeurs", "ListeSurRestaurerPointeurs"},
           {"SurTrierColonnes", "ListeSurTrierColonnes"},
           {"OnListMouseMove", survol}}};
}
// The total's strip is given the name of its list so that it takes that list's width rather than
// the whole panel's.
TLigneFiche TotaliteRPS(const char* nom, const char* parent, const char* liste) {
  return {nom, "TPanel", parent, Empiler(2, 3).Taille(0, 20).LargeurDe(liste), {}, TPoliceFiche(8, fsBold, "Arial"),
          kCouleurTotauxRPS, 0, {{"BevelOuter", "bvLowered"}, {"Alignment", "taLeftJustify"}}};
}
// A natures criterion: its label, the count chosen and the "..." button.
std::vector<TLigneFiche> CritereRPS(const char* panneau, const char* parent, const char* label, const char* choisi,
                                 const char* bouton, const char* clic) {
  // The panel comes first because the three controls after it name it as their parent.
  return {{panneau, "TPanel", parent, EmpilerLigne(8, 0).Taille(0, 24), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
          {label, "TLabel", panneau, EmpilerLigne(0, 4).Taille(0, 16), {}, TPoliceFiche(8, fsBold, "Arial")},
          {choisi, "TLabel", panneau, EmpilerLigne(4, 4).Taille(0, 16), {}, TPoliceFiche(8, 0, "Arial"), clNone, 0,
           {{"ShowHint", "True"}}},
          {bouton, "TButton", panneau, EmpilerLigne(4, 1).Taille(22, 22), {"", "..."}, {}, clNone, 0, {},
           {{"OnClick", clic}}}};
}

// Lists the form's controls as rows, each naming its parent; an empty parent means the form
// itself. The constructor looks the controls up by these names, so renaming a row means changing
// its lookup too.
TDescriptionFiche ConstruireDescriptionRPS() {
  TDescriptionFiche d = {
      {"FicheAffichageRecapPunitionSanction", "TForm", "", Bornes(0, 0, 800, 560),
       {"EcnAffRecapPunitionSanctionTitreFenetre", "Punitions et sanctions"}, TPoliceFiche(8, 0, "Arial"), clNone, 0,
       {{"ClientWidth", "800"}, {"ClientHeight", "560"}}},
      {"PanelAffichageRecapPunitionSanction", "TPanel", "", Empiler().Taille(TPlacement::Reste, TPlacement::Reste), {},
       {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
      // The student-record title with the period panel on its right.
      {"PanelTitreFicheEleve", "TPanel", "PanelAffichageRecapPunitionSanction",
       Empiler(0, 0).Taille(TPlacement::Reste, 30), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
      {"PanelDetailTitreFicheEleve", "TPanel", "PanelTitreFicheEleve",
       EmpilerLigne(0, 0).Taille(TPlacement::Reste, 30), {}, TPoliceFiche(10, fsBold, "Arial"), clNone, 0,
       {{"BevelOuter", "bvNone"}, {"Alignment", "taLeftJustify"}, {"EndEllipsis", "True"}}},
      // As wide as the period selector's fields: its combo, and the free dates when chosen.
      {"PanelPeriode", "TPanel", "PanelTitreFicheEleve", EmpilerLigne(0, 0).Taille(0, 30), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
      // The choice of punishments, sanctions or both.
      {"PanelCBPunitionSanction", "TPanel", "PanelAffichageRecapPunitionSanction",
       Empiler(0, 0).Taille(TPlacement::Reste, 28), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
      {"ComboChoixPunitionSanction", "TComboBox", "PanelCBPunitionSanction", EmpilerLigne(8, 3).Taille(200, 21), {}, {},
       clNone, 0, {{"Style", "csDropDownList"}}, {{"OnChange", "ComboChoixPunitionSanctionChange"}}},
      // The classes of the criteria (list mode).
      {"PanelComboClasse", "TPanel", "PanelAffichageRecapPunitionSanction", Empiler(0, 0).Taille(TPlacement::Reste, 0),
       {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
      {"GroupBox1", "TGroupBox", "PanelComboClasse", Empiler(2, 4).Taille(TPlacement::Reste, 0), {}, {}, clNone, 0, {}},
      {"PanelLigneClasses", "TPanel", "GroupBox1", Empiler(16, 6).EcartApres(4).Taille(TPlacement::Reste, 24), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}}},
      {"LabelClasses", "TLabel", "PanelLigneClasses", EmpilerLigne(0, 4).Taille(0, 16), {}, TPoliceFiche(8, fsBold, "Arial")},
      {"LabelClassesChoisies", "TLabel", "PanelLigneClasses", EmpilerLigne(4, 4).Taille(0, 16), {}, {}, clNone, 0,
       {{"ShowHint", "True"}}},
      {"BtnSelectionClasses", "TButton", "PanelLigneClasses", EmpilerLigne(4, 1).Taille(22, 22), {"", "..."}, {}, clNone,
       0, {}, {{"OnClick", "BtnSelectionClassesClick"}}},
      // The general title: the multi-selection text, or the invitation to choose a student.
      {"LabelTitrePanelAffichageRecapPunitionSanction", "TLabel", "PanelAffichageRecapPunitionSanction",
       Empiler(4, 8).Taille(TPlacement::Reste, 0), {}, TPoliceFiche(10, fsBold, "Arial"), clNone, 0,
       {{"WordWrap", "True"}}},
      // The class recap: the punishments over the sanctions.
      {"PanelRecapitulatifClasse", "TPanel", "PanelAffichageRecapPunitionSanction",
       Empiler(0, 0).Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
      {"PanelPunition", "TPanel", "PanelRecapitulatifClasse", Empiler(0, 0).Taille(TPlacement::Reste, TPlacement::Reste),
       {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
      {"PanelSanction", "TPanel", "PanelRecapitulatifClasse", Empiler(4, 0).Taille(TPlacement::Reste, TPlacement::Reste),
       {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
      // The lists.
      {"PanelAffichageDesListes", "TLumPanel", "PanelAffichageRecapPunitionSanction",
       Empiler(0, 0).Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
      {"PanelTitre", "TPanel", "PanelAffichageDesListes", Empiler(4, 0).Taille(TPlacement::Reste, 24), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}}},
      {"PanelTitreListe1", "TPanel", "PanelTitre", EmpilerLigne(0, 0).Taille(TPlacement::Reste, 24), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}}},
      PuceRPS("PuceListePunition", "PanelTitreListe1"),
  };
  // CritereRPS returns four rows, so they cannot stand in the braces above and are appended one by
  // one. Their panel shares PanelTitre with the punishments' title, which is already listed.
  for (TLigneFiche& l : CritereRPS("PanelChoixPunition", "PanelTitre", "LabelPunition", "LabelPunitionChoisi",
                                "BtnSelectionPunition", "BtnSelectionPunitionClick"))
    d.push_back(l);
  d.push_back({"PanelListePunition", "TPanel", "PanelAffichageDesListes",
               Empiler(0, 0).Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}});
  d.push_back(ListeRecapRPS("ListeRecapPunition", "PanelListePunition", "ListeRecapPunitionMouseMove"));
  d.push_back(TotaliteRPS("PanelTotalitePunition", "PanelListePunition", "ListeRecapPunition"));
  d.push_back({"PanelListeSanction", "TPanel", "PanelAffichageDesListes",
               Empiler(0, 0).Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}});
  d.push_back({"PanelSeparation", "TPanel", "PanelListeSanction", Empiler(0, 0).Taille(TPlacement::Reste, 6), {}, {},
               clNone, 0, {{"BevelOuter", "bvNone"}}});
  // The sanctions' own title and criterion. This strip is visible only when both kinds are shown;
  // with sanctions alone, PanelTitre above the lists carries their title and criterion.
  d.push_back({"PanelTitreSanction", "TPanel", "PanelListeSanction", Empiler(0, 0).Taille(TPlacement::Reste, 24), {},
               {}, clNone, 0, {{"BevelOuter", "bvNone"}}});
  d.push_back({"PanelTitreListe2", "TPanel", "PanelTitreSanction", EmpilerLigne(0, 0).Taille(TPlacement::Reste, 24),
               {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}});
  d.push_back(PuceRPS("PuceListeSanction", "PanelTitreListe2"));
  for (TLigneFiche& l : CritereRPS("PanelChoixSanction", "PanelTitreSanction", "LabelSanction", "LabelSanctionChoisi",
                                "BtnSelectionSanction", "BtnSelectionSanctionClick"))
    d.push_back(l);
  d.push_back(ListeRecapRPS("ListeRecapSanction", "PanelListeSanction", "ListeRecapSanctionMouseMove"));
  d.push_back(TotaliteRPS("PanelTotaliteSanction", "PanelListeSanction", "ListeRecapSanction"));
  return d;
}

// Built at the first call and kept, so the form's constructor and the registration at the end work
// from the same description.
const TDescriptionFiche& DescriptionRecapRPS() {
  static const TDescriptionFiche d = ConstruireDescriptionRPS();
  return d;
}

using FRPS = TFicheAffichageRecapPunitionSanction;
// Binds the handler names used in the description to the form's methods; a name must be spelt the
// same in both places.
const TGestionnairesFiche& GestionnairesRecapRPS() {
  static const TGestionnairesFiche g = {
      {"ComboChoixPunitionSanctionChange", &FRPS::ComboChoixPunitionSanctionChange},
      {"BtnSelectionClassesClick", &FRPS::BtnSelectionClassesClick},
      {"BtnSelectionPunitionClick", &FRPS::BtnSelectionPunitionClick},
      {"BtnSelectionSanctionClick", &FRPS::BtnSelectionSanctionClick},
      {"ListeSurAccederAuPremier", &FRPS::ListeSurAccederAuPremier},
      {"ListeSurAvancer", &FRPS::ListeSurAvancer},
      {"ListeSurSauverPointeurs", &FRPS::ListeSurSauverPointeurs},
      {"ListeSurRestaurerPointeurs", &FRPS::ListeSurRestaurerPointeurs},
      {"ListeSurTrierColonnes", &FRPS::ListeSurTrierColonnes},
      {"ListeRecapPunitionMouseMove", &FRPS::ListeRecapPunitionMouseMove},
      {"ListeRecapSanctionMouseMove", &FRPS::ListeRecapSanctionMouseMove},
  };
  return g;
}

// The column name is captured by value because the painter is stored in the column and runs long
// after the vector it was read from has gone.
TPeintreColonne TitreRPS(const std::string& colonne) {
  return [colonne](TLumStringList* l, int32_t, int32_t, TRect& r, TListLumDrawState) {
    l->Canvas().Font.Style = fsBold;
    l->Canvas().Font.Color = clBlack;
    DessinerTexteCellule(l->Canvas(), r, 2, 2, TexteBaseVersEcran(DonnerTitreColonneRecap(colonne)), DT_SINGLELINE | DT_CENTER);
  };
}
// Draws the text of the recap table's current record and does not look at the row it is given.
// ListeSurAccederAuPremier and ListeSurAvancer must therefore have positioned the table for that
// row.
TPeintreColonne CelluleRPS(const std::string& colonne) {
  return [colonne](TLumStringList* l, int32_t, int32_t, TRect& r, TListLumDrawState) {
    // The table is freed when several students are selected and when the page is hidden; a repaint
    // then draws nothing.
    if (!TableRecap) return;
    l->Canvas().Font.Style = 0;
    DessinerTexteCellule(l->Canvas(), r, 2, 2, TexteBaseVersEcran(DonnerTexteColonneRecap(colonne)),
                         DT_SINGLELINE | DT_LEFT | DT_END_ELLIPSIS);
  };
}
// The width that shows the column's bold title and each of its cells whole: the punishments' rows
// of the recap table, or the sanctions' that follow them.
std::function<int32_t(TLumStringList*)> MesureRPS(const std::string& colonne, bool sanctions) {
  return [colonne, sanctions](TLumStringList* l) {
    // Ranks in the table start at 1 and the sanctions follow the punishments. With 3 punishments
    // and 2 sanctions, the punishments are ranks 1 to 3 and the sanctions are measured from rank
    // 4, giving 4 and 5.
    const uint32_t premier = sanctions ? uint32_t(NombrePunitionsRecap()) + 1 : 1;
    const int32_t nombre = sanctions ? NombreSanctionsRecap() : NombrePunitionsRecap();
    // A one-pixel bitmap lends a canvas for measuring text without drawing on the list.
    TBitmap mesure(1, 1);
    TCanvas& canvas = mesure.Canvas();
    // The measure depends on the list's font at the time of the call, which is why Retailler sets
    // the font before it widens the columns.
    canvas.Font = l->Font();
    canvas.Font.Style = fsBold;
    int32_t largeur = canvas.TextWidth(TexteBaseVersEcran(DonnerTitreColonneRecap(colonne)));
    canvas.Font.Style = 0;
    // Reading the cells moves the table's current record, and it is not put back here. A rank that
    // cannot be positioned is left out of the measure.
    if (TableRecap)
      for (int32_t k = 0; k < nombre; ++k)
        if (PositionnerRecap(premier + uint32_t(k)))
          largeur = std::max(largeur, canvas.TextWidth(TexteBaseVersEcran(DonnerTexteColonneRecap(colonne))));
    // Adds the 2-pixel margin the painters use, on both sides, and one more pixel: a text of 60
    // pixels asks for a column of 65.
    return largeur + 2 * 2 + 1;
  };
}

// A criterion's count label and hint (screen texts).
void AfficherTexteCritereRPS(TLabel& label, const TTexteCritere& t) {
  label.SetCaption(TexteBaseVersEcran(t.Texte));
  label.Hint = TexteBaseVersEcran(t.Conseil);
}

// The result can be shorter than the list of natures: number 0 has no label here, and for
// sanctions neither has a number the table does not hold, nor any number while the table is not
// open. AfficherCriteres therefore passes the number of natures chosen separately.
std::vector<std::string> LibellesNaturesRPS(const std::vector<uint32_t>& natures, bool punitions) {
  std::vector<std::string> libelles;
  for (uint32_t n : natures) {
    if (n == 0) continue;
    if (punitions) {
      libelles.push_back(DonnerLibelleNaturePunition(n));
    } else if (TableNatureSanction().Xi() != nullptr) {
      TableNatureSanction().SurReference(n, [&] {
        libelles.push_back(DonnerNomNatureSanctionCourante());
        return true;
      });
    }
  }
  return libelles;
}

}  // namespace

// ---------------------------------------------------------------- the form

TFicheAffichageRecapPunitionSanction::TFicheAffichageRecapPunitionSanction(TComponent* AOwner) : TForm(AOwner) {
  // While this flag is set, ComboChoixPunitionSanctionChange returns at once, so filling the combo
  // cannot start a refresh on a form that is half built.
  FCreation = true;
  // Creates the controls, so it must come before the lookups below, which find them by name and
  // type.
  ConstruireFiche(*this, DescriptionRecapRPS(), GestionnairesRecapRPS());
  PanelAffichageRecapPunitionSanction = &ControleFiche<TPanel>(*this, "PanelAffichageRecapPunitionSanction");
  LabelTitrePanelAffichageRecapPunitionSanction = &ControleFiche<TLabel>(*this, "LabelTitrePanelAffichageRecapPunitionSanction");
  PanelRecapitulatifClasse = &ControleFiche<TPanel>(*this, "PanelRecapitulatifClasse");
  PanelPunition = &ControleFiche<TPanel>(*this, "PanelPunition");
  PanelSanction = &ControleFiche<TPanel>(*this, "PanelSanction");
  PanelAffichageDesListes = &ControleFiche<TLumPanel>(*this, "PanelAffichageDesListes");
  PanelCBPunitionSanction = &ControleFiche<TPanel>(*this, "PanelCBPunitionSanction");
  ComboChoixPunitionSanction = &ControleFiche<TComboBox>(*this, "ComboChoixPunitionSanction");
  PanelComboClasse = &ControleFiche<TPanel>(*this, "PanelComboClasse");
  GroupBox1 = &ControleFiche<TGroupBox>(*this, "GroupBox1");
  LabelClasses = &ControleFiche<TLabel>(*this, "LabelClasses");
  LabelClassesChoisies = &ControleFiche<TLabel>(*this, "LabelClassesChoisies");
  BtnSelectionClasses = &ControleFiche<TButton>(*this, "BtnSelectionClasses");
  PanelListeSanction = &ControleFiche<TPanel>(*this, "PanelListeSanction");
  PanelTitreSanction = &ControleFiche<TPanel>(*this, "PanelTitreSanction");
  PanelChoixSanction = &ControleFiche<TPanel>(*this, "PanelChoixSanction");
  PanelTotaliteSanction = &ControleFiche<TPanel>(*this, "PanelTotaliteSanction");
  PuceListeSanction = &ControleFiche<TBCPuceTitre>(*this, "PuceListeSanction");
  LabelSanction = &ControleFiche<TLabel>(*this, "LabelSanction");
  LabelSanctionChoisi = &ControleFiche<TLabel>(*this, "LabelSanctionChoisi");
  BtnSelectionSanction = &ControleFiche<TButton>(*this, "BtnSelectionSanction");
  ListeRecapSanction = &ControleFiche<TLumSortedStringList>(*this, "ListeRecapSanction");
  PanelListePunition = &ControleFiche<TPanel>(*this, "PanelListePunition");
  PanelTotalitePunition = &ControleFiche<TPanel>(*this, "PanelTotalitePunition");
  ListeRecapPunition = &ControleFiche<TLumSortedStringList>(*this, "ListeRecapPunition");
  PanelTitre = &ControleFiche<TPanel>(*this, "PanelTitre");
  PanelTitreListe1 = &ControleFiche<TPanel>(*this, "PanelTitreListe1");
  PanelChoixPunition = &ControleFiche<TPanel>(*this, "PanelChoixPunition");
  PuceListePunition = &ControleFiche<TBCPuceTitre>(*this, "PuceListePunition");
  LabelPunition = &ControleFiche<TLabel>(*this, "LabelPunition");
  LabelPunitionChoisi = &ControleFiche<TLabel>(*this, "LabelPunitionChoisi");
  BtnSelectionPunition = &ControleFiche<TButton>(*this, "BtnSelectionPunition");
  PanelTitreFicheEleve = &ControleFiche<TPanel>(*this, "PanelTitreFicheEleve");
  PanelPeriode = &ControleFiche<TPanel>(*this, "PanelPeriode");
  PanelDetailTitreFicheEleve = &ControleFiche<TPanel>(*this, "PanelDetailTitreFicheEleve");

  LabelClasses->SetCaption(EcranRPS("KorConstClasses", "Classes"));
  LabelPunition->SetCaption(EcranRPS("EcnAffRecapPunitionSanctionPunition", "Punition"));
  LabelSanction->SetCaption(EcranRPS("EcnAffRecapPunitionSanctionSanction", "Sanction"));
  GroupBox1->SetCaption(EcranRPS("EcnAffRecapPunitionSanctionCriteresDeSelection", "Crit\xE8res de s\xE9lection"));
  // Tabs 1 and 12 put the form in student-record mode, the others in list mode. The mode decides
  // the rights, the titles, the period panel and whether the side list is taken over.
  FModeFicheEleve = OngletCourant == 1 || OngletCourant == 12;
  if (FModeFicheEleve) {
    // A single right governs both kinds in the student record, so they are either both shown or
    // both refused.
    FAvecPunitions = FAvecSanctions = AvecDroitAccesSanctionsEleve();
  } else {
    FAvecPunitions = AvecDroitAccesPunitions();
    FAvecSanctions = AvecDroitAccesSanctions();
  }
  // Must be read before list mode changes GenreListeAnnexe a few lines below, or the host's own
  // kind would be lost.
  GenreSelectionSauve = GenreListeAnnexe;
  if (!FModeFicheEleve) {
    // The side list shows the criteria's classes while the recap is shown.
    classesSauvees_ = NumerosRPS(ListesAnnexes[3].Selection);
    // Tells RendreSelection that there is a selection to give back; it is set once the classes
    // have been saved.
    selectionPrise_ = true;
    // Kind 3 is the list of classes. Its selection is replaced by the classes of the punishments'
    // filter, and the sanctions' filter receives the same ones, so both lists start from the same
    // criteria.
    GenreListeAnnexe = 3;
    RemplacerNumerosRPS(ListesAnnexes[3].Selection, FiltrePunitionsDateDemande().Classes);
    FiltreSanctions().Classes = FiltrePunitionsDateDemande().Classes;
  }
  for (TLumSortedStringList* l : {ListeRecapPunition, ListeRecapSanction}) {
    // One sort level per list: DefinirColonnes sets it and ListeSurTrierColonnes reads it, both as
    // level 1.
    l->SetNombreTris(1);
    l->Liste()->SetLumOptions(TLumOptions(SansSelection));
  }
  LabelTitrePanelAffichageRecapPunitionSanction->ChangeFont([](TFont& f) { f.Color = clRed; });
  if (FModeFicheEleve) {
    // Both flags were set from the same right above, so this gives 0 when the right is held and 2
    // when it is not.
    ChoixPunitionSanction = FAvecPunitions && FAvecSanctions ? 0 : FAvecPunitions ? 1 : 2;
  }
  // This also brings ChoixPunitionSanction in line with the rights, so it has to run before
  // AfficherPanneaux reads that choice.
  RemplirChoixPunitionSanction();
  AfficherPanneaux();
  ReplacerControles(*this);
  FCreation = false;
}

// Gives back what the form still holds if it is destroyed without having been hidden. After
// MasquerRecapPunitionSanction the first two calls find nothing left to undo, as both clear their
// state when they run.
TFicheAffichageRecapPunitionSanction::~TFicheAffichageRecapPunitionSanction() {
  RendrePanneauxHote();
  RendreSelection();
  for (TLumSortedStringList* l : {ListeRecapPunition, ListeRecapSanction}) l->Liste()->SupprimerColonnes();
}

// Restores the side list's kind and classes as they were before the form was built; classes ticked
// meanwhile stay in the filters but leave the side list. The flag makes a second call harmless,
// and in student-record mode there is nothing to restore.
void TFicheAffichageRecapPunitionSanction::RendreSelection() {
  if (!selectionPrise_) return;
  selectionPrise_ = false;
  GenreListeAnnexe = GenreSelectionSauve;
  RemplacerNumerosRPS(ListesAnnexes[3].Selection, classesSauvees_);
  classesSauvees_.clear();
}

namespace {
// The two panels' places in the form, which they go back to.
TPlacement PlaceComboClasseRPS() { return Empiler(0, 0).Taille(TPlacement::Reste, 0); }
// These two places repeat those given in ConstruireDescriptionRPS for PanelComboClasse and
// PanelCBPunitionSanction; change them together, or a panel comes back with a different layout.
TPlacement PlaceChoixRPS() { return Empiler(0, 0).Taille(TPlacement::Reste, 28); }
}  // namespace

// Used in list mode to move the criteria panels out of the form into the host's side area and
// banner. Without a side area nothing moves and CoteHote stays null, so RendrePanneauxHote has no
// panel to bring back.
void TFicheAffichageRecapPunitionSanction::DockerDansHote(TWinControl* Panneau) {
  TPanel* cote = AfficherCoteFicheEleve(Panneau);
  if (cote == nullptr) return;
  // Recorded before the panels move, as this pointer is what makes RendrePanneauxHote bring them
  // home.
  CoteHote = cote;
  DockerEmpile(*this, *PanelComboClasse, *cote, PlaceComboClasseRPS());
  // The choice is offered only when both kinds may be seen: no empty strip otherwise.
  if (FAvecPunitions && FAvecSanctions)
    if (TPanel* bandeau = AfficherBandeauFicheEleve(Panneau))
      DockerEmpile(*this, *PanelCBPunitionSanction, *bandeau, Empiler(0, 0).Taille(TPlacement::Reste, TPlacement::Reste));
  // The side area is laid out before the student list is placed under PanelComboClasse.
  ReplacerControles(*this);
  // The students of the criteria's classes, under them; a list docked elsewhere stays there.
  if (!EtatListeElevesSelection().Affichee) {
    AfficherListeElevesSelectionSous(cote, PanelComboClasse);
    // Read back from the list's state, not assumed, because the call may not have shown it. Only a
    // list docked from here is resized by Retailler and hidden by RendrePanneauxHote.
    listeDockee_ = EtatListeElevesSelection().Affichee;
  }
}

// Undoes DockerDansHote. The student list goes first, as it hangs under PanelComboClasse, then the
// two panels return to the form, and the side area is hidden last, once they have left it. A
// second call does nothing.
void TFicheAffichageRecapPunitionSanction::RendrePanneauxHote() {
  if (listeDockee_) MasquerListeElevesSelection();
  listeDockee_ = false;
  if (CoteHote == nullptr) return;
  CoteHote = nullptr;
  DockerEmpile(*this, *PanelComboClasse, *PanelAffichageRecapPunitionSanction, PlaceComboClasseRPS());
  DockerEmpile(*this, *PanelCBPunitionSanction, *PanelAffichageRecapPunitionSanction, PlaceChoixRPS());
  PanelComboClasse->SetVisible(true);
  PanelCBPunitionSanction->SetVisible(true);
  MasquerCoteFicheEleve();
}

// Choice 0 shows both lists with a separate title for the sanctions; 1 and 2 leave one list, whose
// title goes in PanelTitre. This sets the two halves only: AfficherTitres then hides a list that
// has no rows.
void TFicheAffichageRecapPunitionSanction::AfficherPanneaux() {
  PanelListePunition->SetVisible(ChoixPunitionSanction != 2);
  PanelListeSanction->SetVisible(ChoixPunitionSanction != 1);
  PanelTitreSanction->SetVisible(ChoixPunitionSanction == 0);
}

// Fills the combo according to the rights and corrects the stored choice to match. With both
// rights the item index equals the choice, 0 to 2. With one right the single item has index 0
// while the choice is 1 or 2, so the index must not be read as the choice.
void TFicheAffichageRecapPunitionSanction::RemplirChoixPunitionSanction() {
  TItemsCombo& items = ComboChoixPunitionSanction->Items();
  items.Clear();
  const bool deux = FAvecPunitions && FAvecSanctions;
  if (deux) items.Add(EcranRPS("EcnAffRecapPunitionSanctionPunitionsEtSanctions", "Punitions et sanctions"));
  if (FAvecPunitions) items.Add(EcranRPS("EcnAffRecapPunitionSanctionPunitions", "Punitions"));
  if (FAvecSanctions) items.Add(EcranRPS("EcnAffRecapPunitionSanctionSanctions", "Sanctions"));
  if (deux) {
    ChoixPunitionSanction = std::min<uint8_t>(ChoixPunitionSanction, 2);
    ComboChoixPunitionSanction->SetItemIndex(ChoixPunitionSanction);
  } else {
    // With neither right the combo is empty, the index is -1 and the choice falls to 2.
    ComboChoixPunitionSanction->SetItemIndex(items.Count() > 0 ? 0 : -1);
    ChoixPunitionSanction = FAvecPunitions ? 1 : 2;
  }
  PanelCBPunitionSanction->SetVisible(deux);
}

void TFicheAffichageRecapPunitionSanction::ComboChoixPunitionSanctionChange(TComponent*) {
  if (FCreation) return;
  // The item index is the choice only when both kinds are offered. The clamp turns -1, no item
  // selected, into 0, both kinds.
  if (FAvecPunitions && FAvecSanctions)
    ChoixPunitionSanction = uint8_t(std::clamp(ComboChoixPunitionSanction->ItemIndex(), 0, 2));
  else
    ChoixPunitionSanction = FAvecPunitions ? 1 : 2;
  // The panels are shown or hidden before the refresh because Retailler, which it calls, reads the
  // height of each list's panel.
  AfficherPanneaux();
  Actualiser();
}

// Rebuilds the columns of the lists that the choice shows; a hidden list keeps the ones it had.
// The painters and the measure are built from the column's name, which is also the key to its
// title and text in the recap.
void TFicheAffichageRecapPunitionSanction::DefinirColonnes() {
  const auto colonnes = [this](TLumSortedStringList& liste, const std::vector<TColonneRecap>& c, const std::string& tri) {
    TLumStringList& l = *liste.Liste();
    l.SupprimerColonnes();
    // The single fixed row holds the titles; ListeSurAccederAuPremier subtracts it to turn a grid
    // row into a rank.
    l.SetFixedRows(1);
    const bool sanctions = &liste == ListeRecapSanction;
    for (const TColonneRecap& col : c) {
      const int32_t n = l.AjouterColonne(col.Nom, col.Largeur, TitreRPS(col.Nom), nullptr, CelluleRPS(col.Nom), nullptr,
                                         DonnerTitreColonneRecap(col.Nom));
      // Only this type of column can carry a content measure; a column of another type goes
      // without one.
      if (auto* colonne = dynamic_cast<TInfoColonneCallbacks*>(l.Colonne(n)))
        colonne->MesureContenu = MesureRPS(col.Nom, sanctions);
    }
    // Puts back the sort column last chosen, which would otherwise be lost with the old columns at
    // each refresh.
    liste.DefinirColonneTri(1, tri);
    liste.DefinirLibelleTri(1, EcranRPS("KorConstTri", "Tri"));
  };
  if (ChoixPunitionSanction != 2) colonnes(*ListeRecapPunition, ColonnesRecapPunitions(), ColonneTriPunitions);
  if (ChoixPunitionSanction != 1) colonnes(*ListeRecapSanction, ColonnesRecapSanctions(), ColonneTriSanctions);
}

// Rereads the side list's selection and chooses the view: the class recap in student-record mode
// when classes are listed and no student is chosen, a message for two or more students, and
// otherwise the lists, which AfficherTitres replaces with an invitation when no student is chosen.
void TFicheAffichageRecapPunitionSanction::Actualiser() {
  const std::vector<uint32_t> eleves = DonnerSelectionListeAnnexe(5);
  const std::vector<uint32_t> classes = DonnerSelectionListeAnnexe(3);
  // Starts from the list view's state, since an earlier refresh may have left the class recap
  // showing and the title hidden.
  FRecapClasse = false;
  PanelTitreFicheEleve->SetVisible(false);
  PanelRecapitulatifClasse->SetVisible(false);
  PanelTitreListe1->SetVisible(true);
  LabelTitrePanelAffichageRecapPunitionSanction->SetVisible(true);
  if (FModeFicheEleve && GenreListeAnnexe == 3 && eleves.empty()) {
    AfficherRecapClasse(classes);
    Retailler();
    return;
  }
  if (eleves.size() >= 2) {
    PanelAffichageDesListes->SetVisible(false);
    PanelTitre->SetVisible(false);
    LabelTitrePanelAffichageRecapPunitionSanction->SetCaption(EcranRPS(
        "EcnAffRecapAbsRetMultiSelection", "Le r\xE9" "capitulatif ne s'affiche que pour un seul \xE9l\xE8ve."));
    // The rows no longer match the selection. The painters and TexteCellule test the table and
    // give nothing once it is freed.
    LibererTableRecap();
    ReplacerControles(*this);
    return;
  }
  PanelTitre->SetVisible(eleves.size() == 1);
  LabelTitrePanelAffichageRecapPunitionSanction->SetCaption("");
  // Loads only the kinds that the choice shows; the counts, ranks and sorts below all depend on
  // this fill.
  RemplirTableRecap(ChoixPunitionSanction != 2, ChoixPunitionSanction != 1, FModeFicheEleve);
  DefinirColonnes();
  if (ChoixPunitionSanction != 2) {
    const int32_t n = NombrePunitionsRecap();
    ListeRecapPunition->Liste()->DefinirNombreLignes(n, 2, 0);
    // Sorts the table itself, so ranks follow the displayed order. The column is remembered by
    // name and turned into its number here.
    TrierPunitionsRecap(NumeroColonneRecap(ColonneTriPunitions));
    PanelTotalitePunition->SetCaption(
        EcranRPS("EcnAffRecapPunitionSanctionNombreDePunitions", "Nombre de punitions :") + " " + std::to_string(n));
  }
  if (ChoixPunitionSanction != 1) {
    const int32_t n = NombreSanctionsRecap();
    ListeRecapSanction->Liste()->DefinirNombreLignes(n, 2, 0);
    TrierSanctionsRecap(NumeroColonneRecap(ColonneTriSanctions));
    PanelTotaliteSanction->SetCaption(
        EcranRPS("EcnAffRecapPunitionSanctionNombreDeSanctions", "Nombre de sanctions :") + " " + std::to_string(n));
  }
  AfficherCriteres();
  AfficherTitres(eleves);
  ListeRecapPunition->Liste()->ViderSelection();
  // Comes after AfficherTitres, which decides which lists and totals are visible, and before the
  // redraw, so the lists are painted at their final widths.
  Retailler();
  ListeRecapPunition->Liste()->InvaliderListe();
  ListeRecapSanction->Liste()->InvaliderListe();
}

// Replaces the lists by one recap panel per kind for the selected classes. Setting FRecapClasse
// makes Retailler resize these panels and leave the lists alone.
void TFicheAffichageRecapPunitionSanction::AfficherRecapClasse(const std::vector<uint32_t>& classes) {
  FRecapClasse = true;
  PanelAffichageDesListes->SetVisible(false);
  PanelTitre->SetVisible(false);
  LabelTitrePanelAffichageRecapPunitionSanction->SetVisible(false);
  PanelTitreListe1->SetVisible(false);
  std::string punitions, sanctions;
  // One class is named and several are counted: with 3 classes the punishments' title ends in "des
  // 3 classes" followed by the word for selected. With none, both titles stay empty and are not
  // used.
  if (classes.size() == 1) {
    const std::string nom = TexteBaseVersEcran(DonnerNomClasseDeReference(classes[0]));
    punitions = "   " + EcranRPS("EcnAffRecapPunitionSanctionPunitionsDesElevesDeLaClasse", "Punitions des \xE9l\xE8ves de la classe") + " " + nom;
    sanctions = "   " + EcranRPS("EcnAffRecapPunitionSanctionSanctionsDesElevesDeLaClasse", "Sanctions des \xE9l\xE8ves de la classe") + " " + nom;
  } else if (classes.size() > 1) {
    const std::string suite = " " + std::to_string(classes.size()) + " " +
                              EcranRPS("EcnAffInfosEleveDossiersClassesSelectionnees", "classes s\xE9lectionn\xE9" "es");
    punitions = "   " + EcranRPS("EcnAffRecapPunitionSanctionPunitionsDesElevesDes", "Punitions des \xE9l\xE8ves des") + suite;
    sanctions = "   " + EcranRPS("EcnAffRecapPunitionSanctionSanctionsDesElevesDes", "Sanctions des \xE9l\xE8ves des") + suite;
  }
  // With no class there is nothing to load, so the red invitation takes the place of the recap.
  if (classes.empty()) {
    PanelDetailTitreFicheEleve->SetCaption("   " + EcranRPS("EcnAffInfosEleveDossierSelectionnezUneClasse", "S\xE9lectionnez une classe"));
    PanelDetailTitreFicheEleve->ChangeFont([](TFont& f) { f.Color = clRed; });
  } else {
    TDescriptionPeriode periode;
    DonnerDatesPeriodeSelectionnee(periode);
    ExecuterMethodeAvecPatience(EcranRPS("KorConstTraitementEnCours", "Traitement en cours..."), [&] {
      SelectionCourante().Classes = classes;
      std::array<int32_t, NOMBRE_GENRES_RECAPITULATIF> deploiements{};
      // Level 4 is the default. A panel that already exists gives its own level, so a refresh
      // keeps how far the user had unfolded it.
      deploiements.fill(4);
      deploiements[grcPunitions] = FRecapPunitions ? FRecapPunitions->NiveauDeploiement : 4;
      deploiements[grcSanctions] = FRecapSanctions ? FRecapSanctions->NiveauDeploiement : 4;
      ChargerRecapitulatifElevesClasse(2, deploiements, periode.Debut, periode.Fin);
    });
    // Takes the pointer by reference so that a panel created on first use is kept in the form and
    // reused by later refreshes. The data must have been loaded before this runs, since the panel
    // is refreshed straight away.
    const auto panneau = [this](TPanelRecapitulatifElevesClasse*& p, uint8_t genre, TPanel* parent, const std::string& titre) {
      if (p == nullptr) {
        p = new TPanelRecapitulatifElevesClasse(this, genre);
        p->SetParent(parent);
      }
      p->Actualiser();
      p->DefinirTitre(titre);
    };
    panneau(FRecapPunitions, grcPunitions, PanelPunition, punitions);
    panneau(FRecapSanctions, grcSanctions, PanelSanction, sanctions);
  }
  PanelPunition->SetVisible(ChoixPunitionSanction != 2);
  PanelSanction->SetVisible(ChoixPunitionSanction != 1);
  // Exactly one of these two is visible: the title with its invitation, or the recap.
  PanelTitreFicheEleve->SetVisible(classes.empty());
  PanelRecapitulatifClasse->SetVisible(!classes.empty());
}

// Expects no student or one, as Actualiser returns earlier for more. With one student it names the
// lists and hides those without rows; with none it hides the lists and writes an invitation
// instead.
void TFicheAffichageRecapPunitionSanction::AfficherTitres(const std::vector<uint32_t>& eleves) {
  std::string t;
  if (eleves.size() == 1) {
    const std::string nom = TexteBaseVersEcran(DonnerNomEleveDeReference(eleves[0], 3));
    PanelAffichageDesListes->SetVisible(true);
    // A kind that is not shown counts as zero, which also hides its list and its total.
    const int32_t punitions = ChoixPunitionSanction != 2 ? NombrePunitionsRecap() : 0;
    const int32_t sanctions = ChoixPunitionSanction != 1 ? NombreSanctionsRecap() : 0;
    ListeRecapPunition->SetVisible(punitions > 0);
    PanelTotalitePunition->SetVisible(punitions > 0);
    // In list mode two punishments give "Liste des punitions de" and the name, and none gives "Pas
    // de punition pour" and the name. The student record leaves the name out, as its own title
    // already carries it.
    t = punitions > 0 ? EcranRPS("EcnAffRecapPunitionSanctionListeDesPunitions", "Liste des punitions")
                      : EcranRPS("EcnAffRecapPunitionSanctionPasDePunition", "Pas de punition");
    if (!FModeFicheEleve)
      t += " " + (punitions > 0 ? EcranRPS("KorConstDe", "de") : EcranRPS("KorConstPour", "pour")) + " " + nom;
    ListeRecapSanction->SetVisible(sanctions > 0);
    PanelTotaliteSanction->SetVisible(sanctions > 0);
    const std::string titreSanctions = sanctions > 0 ? EcranRPS("EcnAffRecapPunitionSanctionListeDesSanctions", "Liste des sanctions")
                                                     : EcranRPS("EcnAffRecapPunitionSanctionPasDeSanction", "Pas de sanction");
    const std::string de = " " + (sanctions > 0 ? EcranRPS("KorConstDe", "de") : EcranRPS("KorConstPour", "pour")) + " " + nom;
    // With sanctions alone PanelTitreSanction is hidden, so their title goes into the bullet above
    // the lists, with the student's name in both modes.
    if (ChoixPunitionSanction == 2)
      t = titreSanctions + de;
    else
      PuceListeSanction->SetCaption(FModeFicheEleve ? titreSanctions : titreSanctions + de);
    if (FModeFicheEleve) {
      PanelDetailTitreFicheEleve->SetCaption(
          "  " + EcranRPS("EcnAffRecapPunitionSanctionTitreFicheEleve", "Punitions et sanctions de") + " " + nom);
      PanelDetailTitreFicheEleve->ChangeFont([](TFont& f) { f.Color = clWindowText; });
    }
    PuceListePunition->SetCaption(t);
  } else {
    PanelAffichageDesListes->SetVisible(false);
    const char* cle = "EcnAffRecapPunitionSanctionSelectionnezEleve";
    const char* defaut = "S\xE9lectionnez un \xE9l\xE8ve";
    if (FModeFicheEleve && GenreListeAnnexe == 3) {
      cle = "EcnAffRecapPunitionSanctionSelectionnezClasse";
      defaut = "S\xE9lectionnez une classe";
    } else if (FModeFicheEleve && GenreListeAnnexe == 4) {
      cle = "EcnAffRecapPunitionSanctionSelectionnezGroupe";
      defaut = "S\xE9lectionnez un groupe";
    }
    t = "   " + EcranRPS(cle, defaut);
    // The student record has its own title bar for the invitation; list mode uses the general
    // label, which the constructor coloured red.
    if (FModeFicheEleve) {
      PanelDetailTitreFicheEleve->SetCaption(t);
      PanelDetailTitreFicheEleve->ChangeFont([](TFont& f) { f.Color = clRed; });
    } else {
      LabelTitrePanelAffichageRecapPunitionSanction->SetCaption(t);
    }
    PuceListePunition->SetCaption(t);
  }
  PanelTitreFicheEleve->SetVisible(FModeFicheEleve);
}

// Writes the number chosen and the names for each criterion. The class names come from the side
// list's selection, the natures from the two filters.
void TFicheAffichageRecapPunitionSanction::AfficherCriteres() {
  const TFiltrePunitions& criteres = FiltrePunitionsDateDemande();
  const TFiltreSanctions& sanctions = FiltreSanctions();
  {
    const std::vector<uint32_t> classes = NumerosRPS(ListesAnnexes[3].Selection);
    std::vector<std::string> noms;
    for (uint32_t c : classes) noms.push_back(DonnerNomClasseDeReference(c));
    AfficherTexteCritereRPS(*LabelClassesChoisies, DonnerTexteCritere(classes.size(), NombreClassesCritereRecap(), noms,
                                                                    "EcnAffRecapRepasAbsRetToutes", "Toutes"));
  }
  const size_t naturesPunition = TableNaturePunition().Xi() != nullptr ? DonnerNombreNaturePunition() : 0;
  // The sanctions' total is the table's count plus one: 7 natures give 8, and a table that is not
  // open gives 1.
  const size_t naturesSanction = TableNatureSanction().Xi() != nullptr ? DonnerNombreNatureSanction() + 1 : 1;
  const TTexteCritere critereSanctions =
      DonnerTexteCritere(sanctions.Natures.size(), naturesSanction, LibellesNaturesRPS(sanctions.Natures, false),
                         "EcnAffListeSanctionToutes", "Toutes");
  AfficherTexteCritereRPS(*LabelSanctionChoisi, critereSanctions);
  // With sanctions alone the first criterion stands for theirs, as their own strip is hidden;
  // BtnSelectionPunitionClick follows the same rule when its button is pressed.
  if (ChoixPunitionSanction == 2) {
    LabelPunition->SetCaption(EcranRPS("EcnAffRecapPunitionSanctionSanction", "Sanction"));
    AfficherTexteCritereRPS(*LabelPunitionChoisi, critereSanctions);
  } else {
    LabelPunition->SetCaption(EcranRPS("EcnAffRecapPunitionSanctionPunition", "Punition"));
    AfficherTexteCritereRPS(*LabelPunitionChoisi,
                         DonnerTexteCritere(criteres.Natures.size(), naturesPunition, LibellesNaturesRPS(criteres.Natures, true),
                                            "EcnAffRecapRepasAbsRetToutes", "Toutes"));
  }
}

void TFicheAffichageRecapPunitionSanction::Retailler() {
  // In list mode the page follows the main window's size: its size classes are read again first.
  if (!FModeFicheEleve) AdapterTaillesALaFenetre(false);
  // The width class sets the font and the columns, the height class sets the row height.
  const int32_t c = ClasseRPS(ClasseLargeurFenetre);
  const int32_t police = kPolicesRPS[size_t(c)], hauteur = kHauteursLignesRPS[size_t(ClasseRPS(ClasseHauteurFenetre))];
  PanelComboClasse->SetVisible(!FModeFicheEleve);
  // In the class recap the lists are hidden, so only the recap panels are resized, once the layout
  // has given their parents a size.
  if (FRecapClasse) {
    ReplacerControles(*this);
    for (TPanelRecapitulatifElevesClasse* p : {FRecapPunitions, FRecapSanctions})
      if (p != nullptr) p->Retailler();
    return;
  }
  // The panels must have their new size before their width and height are read below; the second
  // layout takes in the widths and fonts set in between.
  ReplacerControles(*this);
  // Columns 1 to n - 1 by size class; the last takes what the lists' panel leaves.
  const int32_t largeurPanneau = PanelAffichageDesListes->ClientWidth() - 2 * 3;
  // Sizes one list: largeurs holds the widths of the columns before the last, and lignes is the
  // number of rows without the title.
  const auto disposer = [&](TLumSortedStringList& liste, const std::vector<int32_t>& largeurs, int32_t lignes) {
    TLumStringList& l = *liste.Liste();
    l.ChangeFont([police](TFont& f) { f.SetSize(police); });
    l.SetDefaultRowHeight(hauteur);
    // A list whose columns are not set up for these widths gets its font and row height only; for
    // instance, a list the choice has hidden since the form was built has none yet.
    if (l.DonnerNombreColonnes() != int32_t(largeurs.size()) + 1) return;
    // For punishments in width class 3, a panel of 800 pixels and lines of 1 pixel: 800 - 6 - 12 -
    // 6 leaves 776, and the columns 75, 90, 90, 130 and 95 take 480, so the last can have 296.
    int32_t reste = largeurPanneau - 12 - (int32_t(largeurs.size()) + 1) * l.ListLineWidth();
    for (size_t i = 0; i < largeurs.size(); ++i) l.DefinirLargeurColonne(int32_t(i + 1), largeurs[i]);
    const int32_t derniere = int32_t(largeurs.size() + 1);
    // The last column starts again from its minimum of 40, so that a width stretched for a larger
    // window does not stay after the window shrinks.
    l.DefinirLargeurColonne(derniere, 40);
    // A column narrower than its texts widens to them; what the panel cannot hold then, the
    // list's sideways bar reaches.
    l.ElargirColonnesAuContenu();
    // The widths are read back from the list because widening may have made them larger than those
    // in largeurs.
    for (int32_t i = 1; i < derniere; ++i) reste -= l.DonnerLargeurColonne(i);
    const int32_t panneau = liste.Parent() ? liste.Parent()->ClientHeight() : 0;
    // Checks whether the rows, the title and 45 pixels below them exceed the panel, and if so
    // takes some width from the last column. With rows of 18, lines of 1 and 10 records, the need
    // is 19 x 11 + 45 = 254 pixels.
    if ((hauteur + l.ListLineWidth()) * (lignes + 1) + 20 + 25 > panneau) reste -= GetSystemMetrics(SM_CYVSCROLL);
    // The remainder may be negative when the other columns have widened; the last one then keeps
    // the width its content needs.
    l.DefinirLargeurColonne(derniere, std::max(l.DonnerLargeurColonne(derniere), reste));
  };
  const int32_t date = kLargeursDateRPS[size_t(c)], p = kLargeursPunitionRPS[size_t(c)];
  const int32_t personne = kLargeursPersonneRPS[size_t(c)];
  // Five widths here, so the punishments must have six columns; the sanctions below have six
  // widths and need seven. A column added to the recap needs a width here, or disposer leaves the
  // list's widths alone.
  disposer(*ListeRecapPunition, {date, p, p, personne, kLargeursDureeHeureRPS[size_t(c)]}, NombrePunitionsRecap());
  const int32_t s = FModeFicheEleve ? kLargeursSanctionRPS[size_t(c)] : p;
  disposer(*ListeRecapSanction, {date, s, s, personne, s, kLargeursDureeRPS[size_t(c)]}, NombreSanctionsRecap());
  for (TPanel* t : {PanelTotalitePunition, PanelTotaliteSanction}) t->ChangeFont([police](TFont& f) { f.SetSize(police); });
  ReplacerControles(*this);
  // The student list docked under the criteria keeps within the side area and follows them.
  if (listeDockee_ && CoteHote != nullptr) {
    DefinirLimitesListeElevesSelection(CoteHote->ClientWidth() - 10, CoteHote->ClientHeight() - 5);
    DisposerListeElevesSelection();
  }
}

// FPeriodeAffichee means that this form has docked the shared period panel, not merely that the
// panel is visible somewhere. Asking for the state already held does nothing.
void TFicheAffichageRecapPunitionSanction::AfficherPeriode(bool afficher) {
  if (afficher == FPeriodeAffichee) return;
  FPeriodeAffichee = afficher;
  if (!afficher) {
    // The panel is hidden only if it still sits in this form; another screen may have taken it
    // since.
    if (PanneauPeriodeAffiche && FicheAffichagePeriode != nullptr &&
        FicheAffichagePeriode->PanelPeriode->Parent() == PanelPeriode)
      MasquerPanneauPeriode();
    PanelPeriode->SetVisible(false);
    return;
  }
  // Another screen's period panel already docked is left where it is.
  if (PanneauPeriodeAffiche) {
    // Cancels the flag set above, so that a later hide does not act on a panel this form never
    // docked.
    FPeriodeAffichee = false;
    return;
  }
  PanelPeriode->SetVisible(true);
  AfficherPanneauPeriode(PanelPeriode, 0, false);
  PositionnerPanneauPeriode(false);
}

// Gives a cell's text for the hint without disturbing the list: it moves the table to the row,
// reads the text, then reads back the record that was current before.
std::string TFicheAffichageRecapPunitionSanction::TexteCellule(bool punitions, int32_t position, int32_t ligne) {
  if (!TableRecap) return {};
  TLumStringList& l = *(punitions ? ListeRecapPunition : ListeRecapSanction)->Liste();
  std::string nom;
  l.DonnerNomColonneAPosition(position, nom);
  const uint32_t courant = DonnerNumeroCourantXi(TableRecap);
  // Row 2 of the sanctions, with 3 punishments before them, is rank 5. Row 0 is the title row and
  // gives an empty text.
  const uint32_t rang = uint32_t(ligne) + (punitions ? 0u : uint32_t(NombrePunitionsRecap()));
  std::string texte;
  if (ligne >= 1 && PositionnerRecap(rang)) texte = DonnerTexteColonneRecap(nom);
  // Zero means there was no current record to go back to.
  if (courant != 0) LireArticleXi(TableRecap, courant);
  return texte;
}

namespace {
// An event may come from the sorted list or from the inner list it wraps, so both are recognised.
// The result, 0 for punishments and 1 for sanctions, indexes rang_ and rangs_; -1 means neither.
int32_t IndiceListeRPS(const TFicheAffichageRecapPunitionSanction& f, const TComponent* Sender) {
  if (Sender == f.ListeRecapPunition || Sender == f.ListeRecapPunition->Liste()) return 0;
  if (Sender == f.ListeRecapSanction || Sender == f.ListeRecapSanction->Liste()) return 1;
  return -1;
}
}  // namespace

// Positions the table on the first row the list asks for and keeps its rank for ListeSurAvancer.
// With one title row, grid row 1 gives 1 - 1 + 1 = 1; in the sanctions, after 3 punishments, that
// becomes rank 4. A title row or a freed table returns false.
bool TFicheAffichageRecapPunitionSanction::ListeSurAccederAuPremier(TComponent* Sender, TListCoord CelluleRPS) {
  const int32_t i = IndiceListeRPS(*this, Sender);
  if (i < 0 || !TableRecap) return false;
  const int32_t r = CelluleRPS.Y - (i == 0 ? ListeRecapPunition : ListeRecapSanction)->Liste()->FixedRows() + 1;
  if (r < 1) return false;
  rang_[i] = uint32_t(r) + (i == 1 ? uint32_t(NombrePunitionsRecap()) : 0u);
  return PositionnerRecap(rang_[i]);
}
// Goes one rank beyond the last one stored for this list, so ListeSurAccederAuPremier must have
// set the starting point.
bool TFicheAffichageRecapPunitionSanction::ListeSurAvancer(TComponent* Sender, TListCoord) {
  const int32_t i = IndiceListeRPS(*this, Sender);
  return i >= 0 && PositionnerRecap(++rang_[i]);
}
// Ranks are kept on a stack for each list, so nested saves are restored in reverse order.
void TFicheAffichageRecapPunitionSanction::ListeSurSauverPointeurs(TComponent* Sender) {
  if (const int32_t i = IndiceListeRPS(*this, Sender); i >= 0) rangs_[i].push_back(rang_[i]);
}
// Restoring the rank is not enough: both lists share the table's current record, so it is
// positioned again as well. A restore without a matching save is ignored.
void TFicheAffichageRecapPunitionSanction::ListeSurRestaurerPointeurs(TComponent* Sender) {
  const int32_t i = IndiceListeRPS(*this, Sender);
  if (i < 0 || rangs_[i].empty()) return;
  rang_[i] = rangs_[i].back();
  rangs_[i].pop_back();
  PositionnerRecap(rang_[i]);
}
// Sorts the recap by the column the user picked and remembers its name, so the next refresh sorts
// the same way. Only the records of the list concerned are sorted, then that list is redrawn.
void TFicheAffichageRecapPunitionSanction::ListeSurTrierColonnes(TLumSortedStringList* Sender, TypeTrisChanges) {
  const int32_t i = IndiceListeRPS(*this, Sender);
  if (i < 0) return;
  // The name is cut to 30 characters; an empty one, no sort column, leaves the order and the
  // stored choice as they are.
  const std::string colonne = Sender->DonnerColonneTri(1).substr(0, 30);
  if (colonne.empty()) return;
  if (i == 0) {
    ColonneTriPunitions = colonne;
    TrierPunitionsRecap(NumeroColonneRecap(colonne));
  } else {
    ColonneTriSanctions = colonne;
    TrierSanctionsRecap(NumeroColonneRecap(colonne));
  }
  Sender->Liste()->InvaliderListe();
}
// The callback returns the column's name through nom and sets the hint to the full text of the
// cell under the mouse, for cells too narrow to show it.
void TFicheAffichageRecapPunitionSanction::ListeRecapPunitionMouseMove(TComponent*, TShiftState, int32_t X, int32_t Y) {
  AfficherBulleCelluleTronqueeListeTrieeParMethode(ListeRecapPunition, X, Y, [this](int32_t position, int32_t ligne, std::string& nom) {
    ListeRecapPunition->Liste()->DonnerNomColonneAPosition(position, nom);
    ListeRecapPunition->Liste()->Hint = TexteBaseVersEcran(TexteCellule(true, position, ligne));
  });
}
void TFicheAffichageRecapPunitionSanction::ListeRecapSanctionMouseMove(TComponent*, TShiftState, int32_t X, int32_t Y) {
  AfficherBulleCelluleTronqueeListeTrieeParMethode(ListeRecapSanction, X, Y, [this](int32_t position, int32_t ligne, std::string& nom) {
    ListeRecapSanction->Liste()->DonnerNomColonneAPosition(position, nom);
    ListeRecapSanction->Liste()->Hint = TexteBaseVersEcran(TexteCellule(false, position, ligne));
  });
}

// Applies the ticked classes to the side list's students and to both filters, then refreshes. If
// the choice is abandoned, nothing changes.
void TFicheAffichageRecapPunitionSanction::BtnSelectionClassesClick(TComponent*) {
  if (!ChoisirClassesCochees()) return;
  if (ActualiserListeElevesSelection) ActualiserListeElevesSelection(true);
  const std::vector<uint32_t> classes = NumerosRPS(ListesAnnexes[3].Selection);
  // The filters get a sorted copy; the side list keeps the order of its own selection.
  std::vector<uint32_t> triees = classes;
  std::sort(triees.begin(), triees.end());
  FiltrePunitionsDateDemande().Classes = triees;
  FiltreSanctions().Classes = triees;
  Actualiser();
}
// With sanctions alone this button sits beside the sanctions' criterion, so it opens their choice
// instead. Otherwise the page is refreshed only if the choice of natures is accepted.
void TFicheAffichageRecapPunitionSanction::BtnSelectionPunitionClick(TComponent*) {
  if (ChoixPunitionSanction == 2) {
    BtnSelectionSanctionClick(nullptr);
    return;
  }
  if (ChoisirNumerosTries(FiltrePunitionsDateDemande().Natures,
                        [](TListeNumeros& liste) { return ChoisirNaturesPunitions(liste, {0, 1, 2, 3, 4}); }))
    Actualiser();
}
void TFicheAffichageRecapPunitionSanction::BtnSelectionSanctionClick(TComponent*) {
  if (ChoisirNumerosTries(FiltreSanctions().Natures, ChoisirNaturesSanctions)) Actualiser();
}

// ---------------------------------------------------------------- showing and hiding

void AfficherRecapPunitionSanction(TWinControl* Parent) {
  // A page already shown is left as it is, and without a parent there is nowhere to dock it.
  if (RecapAffichee || Parent == nullptr) return;
  // The form hidden last time may still be waiting to be freed; it is taken out of the register
  // and deleted before its pointer is overwritten, so it is neither leaked nor freed twice.
  if (RetirerFicheALiberer(FicheAffichageRecapPunitionSanction)) delete FicheAffichageRecapPunitionSanction;
  RecapAffichee = true;
  FicheAffichageRecapPunitionSanction = new TFicheAffichageRecapPunitionSanction(&Application());
  TFicheAffichageRecapPunitionSanction& f = *FicheAffichageRecapPunitionSanction;
  // Hidden while it is docked and arranged, so the panel appears only when it is in place.
  f.PanelAffichageRecapPunitionSanction->SetVisible(false);
  DockerEmpile(f, *f.PanelAffichageRecapPunitionSanction, *Parent, Empiler().Taille(TPlacement::Reste, TPlacement::Reste));
  if (f.FModeFicheEleve) {
    // The period panel goes with a selection of students; lists of classes (3) and groups (4) do
    // without it.
    f.AfficherPeriode(GenreListeAnnexe != 3 && GenreListeAnnexe != 4);
    f.PanelTitreFicheEleve->SetVisible(true);
    f.PanelComboClasse->SetVisible(false);
    f.PanelCBPunitionSanction->SetVisible(false);
  } else {
    f.PanelTitreFicheEleve->SetVisible(false);
    f.PanelComboClasse->SetVisible(true);
    f.DockerDansHote(Parent);
  }
  f.PanelAffichageRecapPunitionSanction->SetVisible(true);
  f.Actualiser();
}

// Takes the page down in the reverse sense of showing it. The flag is cleared first, so a refresh
// asked for during the teardown returns at once.
void MasquerRecapPunitionSanction() {
  if (!RecapAffichee) return;
  TFicheAffichageRecapPunitionSanction* f = FicheAffichageRecapPunitionSanction;
  RecapAffichee = false;
  LibererTableRecap();
  if (f == nullptr) return;
  // The side list and the student file get back what the list mode took over first, whatever
  // fails after.
  f->RendrePanneauxHote();
  f->RendreSelection();
  f->PanelAffichageRecapPunitionSanction->SetVisible(false);
  delete f->FRecapPunitions;
  delete f->FRecapSanctions;
  // The form outlives this call, and a null pointer is how AfficherRecapClasse and Retailler know
  // that a panel does not exist.
  f->FRecapPunitions = f->FRecapSanctions = nullptr;
  // Freed after the two class panels that display it have been deleted.
  LibererTableRecapitulatif(TableRecapitulatifElevesClasse);
  f->AfficherPeriode(false);
  // The main panel leaves the host for its own form, so the host keeps nothing belonging to a form
  // that is about to be freed.
  DockerEmpile(*f, *f->PanelAffichageRecapPunitionSanction, *f, Empiler().Taille(TPlacement::Reste, TPlacement::Reste));
  f->PanelAffichageRecapPunitionSanction->SetVisible(true);
  // The form is not deleted here but left for later release; the next
  // AfficherRecapPunitionSanction takes it back from the register if it is still there.
  AjouterFicheALiberer(FicheAffichageRecapPunitionSanction, FicheAffichageRecapPunitionSanction);
}

// The hooks can call this at any time, so a refresh while the page is hidden does nothing.
void ActualiserRecapPunitionSanction() {
  if (!RecapAffichee || FicheAffichageRecapPunitionSanction == nullptr) return;
  FicheAffichageRecapPunitionSanction->Actualiser();
}

// Registers the form's description and installs the page's functions in the shared hooks, through
// which other screens show, hide and refresh it. The refresh hook passes a bool that has no use
// here, hence the small lambda.
void EnregistrerFicheRecapPunitionSanction() {
  EnregistrerDescriptionFiche("FicheAffichageRecapPunitionSanction", DescriptionRecapRPS(), GestionnairesRecapRPS());
  TCrochetsEcrans& c = CrochetsEcrans();
  c.PageRecapPunitionSanction.Afficher.Installer(UNITE_RECAPRPS, AfficherRecapPunitionSanction);
  c.PageRecapPunitionSanction.Masquer.Installer(UNITE_RECAPRPS, MasquerRecapPunitionSanction);
  c.PageRecapPunitionSanction.Actualiser.Installer(UNITE_RECAPRPS, [](bool) { ActualiserRecapPunitionSanction(); });
  c.ActualiserRecapPunitionSanctionSurSelection.Installer(UNITE_RECAPRPS, ActualiserRecapPunitionSanction);
}

}  // namespace korvale
