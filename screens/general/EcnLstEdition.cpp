/*
 * Shows small editable lists in one shared window and writes accepted entries straight into the
 * domain tables. A work table, XiListeEdition, holds a row per domain record, with its number and
 * a sort value; the list walks that table, and painters and editors go back to the domain record
 * by number. Opening builds the form, fills the work table, lets a preparing function add columns
 * and callbacks, then sizes the window and shows it modally. An edit that can change the order
 * refills the work table before Actualiser, so row numbers taken earlier no longer hold.
 * Half-typed creations wait in two file-level drafts between cells.
 */
#include "screens/general/EcnLstEdition.h"

#include <algorithm>

#include "domain/orientation/KorEtablissementAccueil.h"
#include "domain/orientation/KorZone.h"
#include "domain/schoollife/KorActionDeSuivi.h"
#include "foundation/text/Traduction.h"
#include "netbase/NetXiKor.h"
#include "network/orders/NetTraitement.h"
#include "platform/AffichageMessage.h"
#include "screens/attendance/EcnDoubleSelection.h"
#include "screens/attendance/KorActionsSuivi.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/EcnSecondeSelection.h"
#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/BackendFenetres.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/ConstantesBC.h"
#include "ui/dialogs/VCLSelec.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/messages/VclDialogue.h"

namespace korvale {

// One work table serves the generic editor. A refill destroys and remakes it, and the destructor
// of TFicheListeEdition destroys it, so pointers into it must not be kept across either.
PXi XiListeEdition = nullptr;
TFicheListeEdition* FicheListeEdition = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheListeEdition);

// ---------------------------------------------------------------- geometry

TTailleListeEdition CalculerTailleListeEdition(int32_t lignes, int32_t hauteurLigne, int32_t largeurColonnes,
                                               int32_t largeurBarre) {
  TTailleListeEdition t;
  // The clamp keeps between 8 and 12 rows in view, and the row height gains one pixel per row.
  // With rows of 19, 5 rows give 8 x 20 = 160 and no bar, while 20 rows give 12 x 20 = 240 and a
  // bar, because 20 exceeds the 12 shown. The bar's width is added outside the columns so that it
  // does not cover the last one.
  t.LignesVisibles = std::clamp(lignes, 8, 12);
  t.HauteurListe = t.LignesVisibles * (hauteurLigne + 1);
  t.Barre = lignes > t.LignesVisibles;
  t.LargeurListe = 3 + largeurColonnes + (t.Barre ? largeurBarre : 0);
  return t;
}

// ---------------------------------------------------------------- the shared window

namespace {

// Built once, at the first call, then shared by the windows and by the registration at the end.
// The event names given here must be spelled as in GestionnairesEditeurListe, and the control
// names as in the constructor's lookups, since both are matched by text.
const TDescriptionFiche& DescriptionEditeurListe() {
  static const TDescriptionFiche description = {
      {"FicheListeEdition", "TForm", "", Bornes(0, 0, 211, 330).ReduireAuContenu(), {"", "Edition "},
       TPoliceFiche(10, 0, "Arial"), clNone, 0, {{"BorderStyle", "bsSingle"}}},
      {"PanelListeEdition", "TPanel", "", Empiler(), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
      {"ListeEdition", "TLumSortedStringList", "PanelListeEdition", EmpilerLigne().Taille(211, 168), {},
       TPoliceFiche(9, fsBold, "Arial"), clWhite, 0,
       {{"NombreTris", "0"}, {"FixedCols", "0"}, {"DefaultRowHeight", "19"}, {"ScrollBars", "ssVertical"}},
       {{"SurAccederAuPremier", "ListeEditionSurAccederAuPremier"},
        {"SurAvancer", "ListeEditionSurAvancer"},
        {"SurSelection", "ListeEditionSurSelection"},
        {"SurSuppression", "ListeEditionSurSuppression"},
        {"SurSauverPointeurs", "ListeEditionSurSauverPointeurs"},
        {"SurRestaurerPointeurs", "ListeEditionSurRestaurerPointeurs"},
        {"SurAccederInfoFantome", "ListeEditionSurAccederInfoFantome"},
        {"SurTrierColonnes", "ListeEditionSurTrierColonnes"},
        {"SurParseur", "ListeEditionSurParseur"}}},
      {"PanelBoutonsUpDown", "TPanel", "PanelListeEdition", EmpilerLigne().Taille(26, 0).HauteurDe("ListeEdition"), {}, {},
       clNone, 0, {{"BevelOuter", "bvNone"}}},
      {"PanelUpDown", "TPanel", "PanelBoutonsUpDown", EmpilerLigne().Taille(25, 50).Centrer(), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}}},
      {"BtnUp", "TLumSpeedButton", "PanelUpDown", Empiler(0).Taille(25, 22), {}, {}, clNone, 0, {},
       {{"OnClick", "BtnUpClick"}}},
      {"BtnDown", "TLumSpeedButton", "PanelUpDown", Empiler(2).Taille(25, 22), {}, {}, clNone, 0, {},
       {{"OnClick", "BtnDownClick"}}},
      {"PanelBtn2", "TPanel", "", Empiler().Taille(TPlacement::Reste, 31), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
      {"Button2", "TButton", "PanelBtn2", EmpilerLigne(0, 2).Taille(TPlacement::Reste, TPlacement::Reste), {},
       TPoliceFiche(8, fsBold, "Arial"), clNone, 0, {{"Enabled", "False"}}, {{"OnClick", "Button2Click"}}},
      {"PanelBtn1", "TPanel", "", Empiler().Taille(TPlacement::Reste, 31), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
      {"Button1", "TButton", "PanelBtn1", EmpilerLigne(0, 2).Taille(TPlacement::Reste, TPlacement::Reste), {},
       TPoliceFiche(8, fsBold, "Arial"), clNone, 0, {{"Enabled", "False"}}, {{"OnClick", "Button1Click"}}},
      {"PanelQuitter", "TPanel", "", Empiler().Taille(TPlacement::Reste, 31), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
      {"BtnQuitter", "TButton", "PanelQuitter", EmpilerLigne(0, 2).Taille(TPlacement::Reste, TPlacement::Reste),
       {"EcnLstEditionQuitterLEdition", "Quitter l'\xC3\xA9" "dition"}, TPoliceFiche(10, fsBold, "Arial"), clNone, 0,
       {{"TabStop", "False"}, {"ModalResult", "mrOk"}}, {{"OnClick", "BtnQuitterClick"}}},
  };
  return description;
}

using FEL = TFicheEditeurListe;
// Binds the event names of the description to methods of the base class. The kinds of editor
// differ by the std::function fields those methods call, so a new kind needs no entry here.
const TGestionnairesFiche& GestionnairesEditeurListe() {
  static const TGestionnairesFiche gestionnaires = {
      {"ListeEditionSurAccederAuPremier", &FEL::ListeEditionSurAccederAuPremier},
      {"ListeEditionSurAvancer", &FEL::ListeEditionSurAvancer},
      {"ListeEditionSurSelection", &FEL::ListeEditionSurSelection},
      {"ListeEditionSurSuppression", &FEL::ListeEditionSurSuppression},
      {"ListeEditionSurSauverPointeurs", &FEL::ListeEditionSurSauverPointeurs},
      {"ListeEditionSurRestaurerPointeurs", &FEL::ListeEditionSurRestaurerPointeurs},
      {"ListeEditionSurAccederInfoFantome", &FEL::ListeEditionSurAccederInfoFantome},
      {"ListeEditionSurTrierColonnes", &FEL::ListeEditionSurTrierColonnes},
      {"ListeEditionSurParseur", &FEL::ListeEditionSurParseur},
      {"BtnUpClick", &FEL::BtnUpClick},
      {"BtnDownClick", &FEL::BtnDownClick},
      {"BtnQuitterClick", &FEL::BtnQuitterClick},
      {"Button1Click", &FEL::Button1Click},
      {"Button2Click", &FEL::Button2Click},
  };
  return gestionnaires;
}

// The two arrows: 12 x 12 glyphs (up, disabled).
TBitmap FlecheEdition(bool haut) {
  // The drawing is offset by x because one bitmap carries two images side by side; SetNumGlyphs(2)
  // in the constructor must agree with that count.
  return GlyphesRessource(haut ? "FLECHEHAUTSELEC" : "FLECHEBASSELEC", 12, 12, clBlack, [haut](TCanvas& c, int32_t x, TColor) {
    if (haut) c.Polygon({{x + 1, 9}, {x + 10, 9}, {x + 5, 3}});
    else c.Polygon({{x + 1, 3}, {x + 10, 3}, {x + 5, 9}});
  });
}

}  // namespace

// The controls are built from the description first, then found by name. The pointers kept are
// plain shortcuts to them, and ListeEdition is the inner list of ListeTriee, so it can be read
// after ListeTriee alone.
TFicheEditeurListe::TFicheEditeurListe(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionEditeurListe(), GestionnairesEditeurListe());
  ListeTriee = &ControleFiche<TLumSortedStringList>(*this, "ListeEdition");
  ListeEdition = ListeTriee->Liste();
  PanelBoutonsUpDown = &ControleFiche<TPanel>(*this, "PanelBoutonsUpDown");
  PanelUpDown = &ControleFiche<TPanel>(*this, "PanelUpDown");
  PanelQuitter = &ControleFiche<TPanel>(*this, "PanelQuitter");
  PanelBtn1 = &ControleFiche<TPanel>(*this, "PanelBtn1");
  PanelBtn2 = &ControleFiche<TPanel>(*this, "PanelBtn2");
  BtnUp = &ControleFiche<TLumSpeedButton>(*this, "BtnUp");
  BtnDown = &ControleFiche<TLumSpeedButton>(*this, "BtnDown");
  BtnQuitter = &ControleFiche<TButton>(*this, "BtnQuitter");
  Button1 = &ControleFiche<TButton>(*this, "Button1");
  Button2 = &ControleFiche<TButton>(*this, "Button2");
  for (TLumSpeedButton* b : {BtnUp, BtnDown}) {
    b->SetTransparent(false);
    b->SetGlyph(FlecheEdition(b == BtnUp));
    b->SetNumGlyphs(2);
  }
}

// From here on the handlers relay the list's events to the optional callbacks of the window. One
// that is not installed does nothing or gives a neutral answer: false here means no first row, so
// the list has nothing to read.
bool TFicheEditeurListe::ListeEditionSurAccederAuPremier(TComponent*, TListCoord c) {
  return AccederAuPremier && AccederAuPremier(ListeEdition, c);
}
bool TFicheEditeurListe::ListeEditionSurAvancer(TComponent*, TListCoord c) { return Avancer && Avancer(ListeEdition, c); }
void TFicheEditeurListe::ListeEditionSurSelection(TComponent*) {
  if (Selection) Selection(ListeEdition);
}
void TFicheEditeurListe::ListeEditionSurSuppression(TComponent*) {
  if (Suppression) Suppression(ListeEdition);
}
void TFicheEditeurListe::ListeEditionSurSauverPointeurs(TComponent*) {
  if (SauverPointeurs) SauverPointeurs(ListeEdition);
}
void TFicheEditeurListe::ListeEditionSurRestaurerPointeurs(TComponent*) {
  if (RestaurerPointeurs) RestaurerPointeurs(ListeEdition);
}
std::string TFicheEditeurListe::ListeEditionSurAccederInfoFantome(TComponent*, int32_t, int32_t ARow) {
  return TexteBulle ? TexteBulle(ARow - ListeEdition->FixedRows() + 1) : std::string();
}
void TFicheEditeurListe::ListeEditionSurTrierColonnes(TLumSortedStringList* l, TypeTrisChanges) {
  if (Trier) Trier(l);
}
int32_t TFicheEditeurListe::ListeEditionSurParseur(TComponent*, const std::string& texte) {
  return Rechercher ? Rechercher(texte) : 0;
}
void TFicheEditeurListe::BtnUpClick(TComponent*) {
  if (MonterLigne) MonterLigne();
}
void TFicheEditeurListe::BtnDownClick(TComponent*) {
  if (DescendreLigne) DescendreLigne();
}
void TFicheEditeurListe::BtnQuitterClick(TComponent*) { ModalResult = mrOk; }
void TFicheEditeurListe::Button1Click(TComponent*) {
  if (ActionBouton1) ActionBouton1();
}
void TFicheEditeurListe::Button2Click(TComponent*) {
  if (ActionBouton2) ActionBouton2();
}

void TFicheEditeurListe::Disposer(bool avecHautBas, bool avecBouton1, bool avecBouton2) {
  // Visibility is set before anything is measured or stacked, so that the final placement works
  // from the panels that will really be shown.
  PanelBoutonsUpDown->SetVisible(avecHautBas);
  PanelBtn1->SetVisible(avecBouton1);
  PanelBtn2->SetVisible(avecBouton2);
  TLumStringList& l = *ListeEdition;
  int32_t colonnes = 0;
  // One pixel per column is added for its separator. The follow-up action columns of 50 and 160
  // count 51 + 161 = 212, which makes a list 215 wide once the fixed 3 are added, without a bar.
  for (int32_t c = 1; c <= l.DonnerNombreColonnes(); ++c) colonnes += l.DonnerLargeurColonne(c) + 1;
  // RowCount includes the fixed rows, so the title and creation rows count towards the 8 to 12
  // visible ones.
  Taille = CalculerTailleListeEdition(l.RowCount(), l.DefaultRowHeight(), colonnes);
  const int32_t panneauTri = ListeTriee->NombreTris() > 0 ? ListeTriee->PanneauTri()->Height() : 0;
  DefinirTailleEmpilee(*this, *ListeTriee, Taille.LargeurListe, Taille.HauteurListe + panneauTri);
  // The arrows stand beside the list, so their panel widens the window instead of narrowing the
  // list. The height is passed back unchanged here, and ReplacerControles then stacks the controls
  // at their new sizes.
  SetClientSize(Taille.LargeurListe + (avecHautBas ? PanelBoutonsUpDown->Width() : 0), ClientHeight());
  ReplacerControles(*this);
}

void TFicheEditeurListe::Montrer(TPoint position) {
  SetLeft(position.X);
  SetTop(position.Y);
  ModalResult = mrNone;
  // However it closes (Quitter, the title bar, an exception), the window goes to the deferred
  // release.
  struct TGarde {
    TFicheEditeurListe& fiche;
    ~TGarde() { fiche.Liberer(); }
  } garde{*this};
  ShowModal();
}

void TFicheEditeurListe::Actualiser(int32_t lignes) {
  ListeEdition->DefinirNombreLignes(lignes, 1, 0);
  // A window already on screen is laid out again with the panels it has, since the new row count
  // may change its height or bring in the bar. Before showing, this is skipped because
  // CreerFicheListeEdition calls Disposer itself.
  if (Visible()) Disposer(PanelBoutonsUpDown->Visible(), PanelBtn1->Visible(), PanelBtn2->Visible());
  ListeEdition->InvaliderListe();
}

// Answers 0 with no selection, the row when exactly one is selected, and -1 for several.
// DeplacerAction relies on both special answers being below 1.
int32_t TFicheEditeurListe::LigneSelectionneeUnique() const {
  const int32_t n = ListeEdition->DonnerNombreLignesSelectionnees();
  if (n == 0) return 0;
  return n == 1 ? ListeEdition->DonnerLigneSelectionnee(1) : -1;
}

void TFicheEditeurListe::SelectionnerLigne(int32_t ligne) {
  ListeEdition->ViderSelection();
  // Listeners are told only when the list accepted the row, so a row of 0 simply leaves the
  // selection empty.
  if (ligne >= 1 && ListeEdition->AjouterLigneSelectionnee(ligne)) ListeEdition->NotifierSelection();
  ListeEdition->InvaliderListe();
}

TPeintreColonne PeintreCelluleEdition(std::function<std::string()> texte) { return PeintreTexteListeSelection(std::move(texte)); }

bool EchangerRangsEdition(TTableDomaine& table, int16_t champRang, uint16_t operation, uint32_t p, int32_t rangP,
                          uint32_t q, int32_t rangQ) {
  // Both records must exist before either is written. rangP and rangQ are the new ranks to store,
  // not the present ones, so the caller crosses them: for p at 4 and q at 7 it passes 7 for p and
  // 4 for q.
  if (!table.Xi() || !table.Existe(p) || !table.Existe(q)) return false;
  // These three objects act through their lifetime: the table's position, the processing under way
  // and the modification of the base are held until the function returns, around both writes.
  TTableDomaine::TPosition position(table);
  TTraitementEnCours traitement(table.CodeRequete(operation));
  TModificationBase modification;
  bool fait = true;
  // The write stands to the left of && fait, so the second record is written even when the first
  // write answered false; the result is true only if both succeeded.
  for (const auto& [numero, rang] : {std::pair{p, rangP}, std::pair{q, rangQ}})
    fait = table.SurReference(numero, [&, r = rang] { return table.ModifierChamp(champRang, &r, operation); }) && fait;
  return fait;
}

// ---------------------------------------------------------------- the work table

namespace {

// The table handle is itself the address of the current record's buffer. The reference therefore
// shows whichever row was positioned last, changes with each move, and requires XiListeEdition to
// be non-null.
TElementListeEdition& ElementLE() { return *reinterpret_cast<TElementListeEdition*>(XiListeEdition); }

void CreerTableListeEdition() {
  if (XiListeEdition) DetruireXi(XiListeEdition);
  CreerXi(XiListeEdition, 0, sizeof(TElementListeEdition), 2);
  // The key segments are declared by the addresses of fields inside the table's own record buffer,
  // so the table has to be created first.
  const TElementListeEdition& e = ElementLE();
  // Key 1 is the display order: line n is the n-th record by ValeurTri. Numero comes second so
  // that rows with equal sort values still have a fixed order. Key 2 is by record number alone.
  DefinirCleXi(XiListeEdition, 1, 2, false);
  DefinirSegmentCleXi(XiListeEdition, 1, 1, &e.ValeurTri, 4, ComparerCardinaux);
  DefinirSegmentCleXi(XiListeEdition, 1, 2, &e.Numero, 4, ComparerCardinaux);
  DefinirCleXi(XiListeEdition, 2, 1, false);
  DefinirSegmentCleXi(XiListeEdition, 2, 1, &e.Numero, 4, ComparerCardinaux);
}

// Lines count from 1. The test comes before the cast, as -1 would otherwise turn into 4294967295.
// Success leaves the row current, which is what the painters and editors then read.
bool PositionnerLE(int32_t ligne) { return XiListeEdition && ligne >= 1 && PositionnerXi(XiListeEdition, 1, uint32_t(ligne)); }
uint32_t NumeroCourantLE() { return NumeroCourantListeEdition(); }

// The records of `table` in the order of key `cle` that `garder` keeps, one row each, the sort
// value the record's position in that order.
void RemplirDepuisCleLE(uint8_t genre, TTableDomaine& table, int32_t cle, const std::function<bool()>& garder) {
  if (!table.Xi()) return;
  // The domain table is put back where it stood once the walk ends, so filling the list does not
  // disturb whoever was using its current record.
  TTableDomaine::TPosition position(table);
  uint32_t rang = 0;
  for (bool encore = LirePremierXi(table.Xi(), cle); encore; encore = LireSuivantXi(table.Xi(), cle)) {
    // Counted before the filter, so refused records leave gaps: if the second of three is dropped,
    // the sort values are 1 and 3. Only their order matters. The filter takes no argument because
    // it reads the domain table's current record.
    ++rang;
    if (!garder || garder()) AjouterLigneListeEdition(genre, table.NumeroCourant(), rang);
  }
}

// Key numbers of the domain tables: 3 orders the establishments and 5 the displayed actions, while
// the other 3 is the rank order of the actions, read by DeplacerAction when two rows change
// places.
constexpr int32_t CLE_DEPARTEMENT_NOM_ETC = 3, CLE_LISTE_ORDRE_ADS = 5, CLE_ORDRE_ADS = 3;

}  // namespace

// The work table must have been made by RemplirListeEdition, since it is not checked here. The
// record number is kept rather than the data, so a later change in the domain record shows at the
// next repaint.
void AjouterLigneListeEdition(uint8_t genre, uint32_t numero, uint32_t valeurTri) {
  TElementListeEdition e{};
  e.Numero = numero;
  e.Genre = genre;
  e.ValeurTri = valeurTri;
  AjouterDepuisXi(XiListeEdition, &e);
}

uint32_t NumeroCourantListeEdition() { return XiListeEdition ? ElementLE().Numero : 0; }

// The inverse of DonnerNumeroListeEdition: it walks key 1 and counts, so its cost grows with the
// list. It answers 0 for an absent record, and the guard restores the current row on either way
// out.
int32_t DonnerLigneListeEdition(uint32_t numero) {
  if (!XiListeEdition || numero == 0) return 0;
  TGardePositionXi garde(XiListeEdition);
  int32_t ligne = 0;
  for (bool encore = LirePremierXi(XiListeEdition, 1); encore; encore = LireSuivantXi(XiListeEdition, 1)) {
    ++ligne;
    if (ElementLE().Numero == numero) return ligne;
  }
  return 0;
}

// The table is remade even for a kind without a case below. Such a kind starts empty, and its
// preparing function can add rows with AjouterLigneListeEdition, because CreerFicheListeEdition
// counts them afterwards.
void RemplirListeEdition(uint8_t genre) {
  CreerTableListeEdition();
  switch (genre) {
    case GenreEditionEtablissements:
      RemplirDepuisCleLE(genre, TableEtablissementDAccueil(), CLE_DEPARTEMENT_NOM_ETC, nullptr);
      break;
    case GenreEditionEnvois:
    case GenreEditionReceptions:
      // Compares two truth values so that one filter serves both kinds. For receptions, an action
      // with Envoi 0 gives false == false and is kept, while one with Envoi 1 gives true == false
      // and is dropped.
      RemplirDepuisCleLE(genre, TableActionDeSuivi(), CLE_LISTE_ORDRE_ADS, [genre] {
        return (ActionDeSuiviCourante().Envoi != 0) == (genre == GenreEditionEnvois);
      });
      break;
    default: break;
  }
}

uint32_t DonnerNumeroListeEdition(int32_t ligne) {
  if (!XiListeEdition) return 0;
  // The number is copied into the result before the guard puts the previous row back, so callers
  // can ask for a line in the middle of a drawing pass without moving it.
  TGardePositionXi garde(XiListeEdition);
  return PositionnerLE(ligne) ? ElementLE().Numero : 0;
}

int32_t DonnerNombreLignesListeEdition() { return XiListeEdition ? int32_t(DonnerNombreArticlesXi(XiListeEdition)) : 0; }

// ---------------------------------------------------------------- the generic editor

TFicheListeEdition::TFicheListeEdition(TComponent* AOwner) : TFicheEditeurListe(AOwner) {}

TFicheListeEdition::~TFicheListeEdition() {
  // The global is cleared only if it still points here, so destroying another window leaves it
  // alone. The work table goes with the window in either case.
  if (FicheListeEdition == this) FicheListeEdition = nullptr;
  if (XiListeEdition) DetruireXi(XiListeEdition);
  XiListeEdition = nullptr;
}

// The window is queued rather than deleted on the spot, because Montrer reaches this while the
// form's own method is still running.
void TFicheListeEdition::Liberer() { AjouterFicheALiberer(this, FicheListeEdition); }

void LierLignesListeEdition(TFicheEditeurListe& f) {
  f.AccederAuPremier = [](TLumCustomAbstractList* l, TListCoord c) { return PositionnerLE(c.Y - l->FixedRows() + 1); };
  // Must follow key 1, the key PositionnerLE uses; stepping along another key would draw rows that
  // do not match their line numbers.
  f.Avancer = [](TLumCustomAbstractList*, TListCoord) { return XiListeEdition && LireSuivantXi(XiListeEdition, 1); };
  f.Selection = [](TLumCustomAbstractList* l) {
    // Puts the work table on the first selected row; with an empty selection the current row is
    // left as it was.
    if (l->DonnerNombreLignesSelectionnees() > 0) PositionnerLE(l->DonnerLigneSelectionnee(1));
  };
  // Saving pushes a position and restoring pops it, so the two calls have to stay paired.
  f.SauverPointeurs = [](TLumCustomAbstractList*) { EmpilerPositionXi(XiListeEdition); };
  f.RestaurerPointeurs = [](TLumCustomAbstractList*) { DepilerPositionXi(XiListeEdition); };
}

namespace {

void MessageEdition(const char* cle, const char* defaut) {
  AfficherMessage(true, TraduireCleOuDefaut(cle, defaut), "", kmInformation, bmOk);
}
void RefusEdition(const char* cle, const char* defaut, TypeToucheDeValidation& touche) {
  Bip();
  MessageEdition(cle, defaut);
  // The validating key is withdrawn, so the list does not receive it back as an accepted entry.
  touche = tvAucune;
}

// An entry in cell (`col`, `row`) from `texte`: true when validated with a text.
bool SaisirCelluleEdition(TLumStringList* l, int32_t col, int32_t row, int32_t longueur, TypeToucheDeValidation& touche,
                          std::string& texte) {
  // The domain text is converted for the entry field and back afterwards. On cancel, texte keeps
  // its first value; validated empty, it becomes empty and the answer is false too, so callers
  // handle both cases alike.
  std::string ecran = TexteBaseVersEcran(texte);
  if (!SaisirTexteDansCellule(l, TypeDonneeTexte, col, row, longueur, true, false, nullptr, touche, ecran)) return false;
  texte = TexteEcranVersBase(ecran);
  return !texte.empty();
}

// ---- kind 2: host establishments

TArticleEtablissementDAccueil CreationEtablissement{};

// Draws from the domain record behind the current work row. With no current row the number is 0
// and the cell stays blank.
std::string TexteEtablissement(const std::function<std::string(const TArticleEtablissementDAccueil&)>& texte) {
  const uint32_t n = NumeroCourantLE();
  return n ? DeArticle<TArticleEtablissementDAccueil>(TableEtablissementDAccueil(), n, texte) : std::string();
}

// The establishments' rows again, their sort values shifted by the creation or the renaming.
void ReremplirEtablissements(TFicheListeEdition& f) {
  RemplirListeEdition(GenreEditionEtablissements);
  f.Actualiser(DonnerNombreLignesListeEdition());
}

// champ is 1 for the department, 2 for the name, 3 for the town and 4 for the zone. An existing
// row is written as soon as one cell is validated. A creation runs through cells 1, 2 and 3, with
// continuer asking the list to go on, and writes the record only after the third.
void EditerEtablissement(TFicheListeEdition& f, int32_t champ, TLumStringList* l, int32_t col, int32_t row,
                         TypeToucheDeValidation& touche, bool& continuer) {
  continuer = false;
  const bool creation = l->ModeAction() == ModeCreation;
  TTableDomaine& t = TableEtablissementDAccueil();
  if (!t.Xi()) return;
  // A creation takes up the draft of the earlier cells. An existing row starts from a full copy of
  // its record, so that rewriting it for one field keeps the others.
  TArticleEtablissementDAccueil a = creation ? CreationEtablissement : TArticleEtablissementDAccueil{};
  if (!creation) {
    if (!PositionnerLE(row - l->FixedRows() + 1)) return;
    a = CopieArticle<TArticleEtablissementDAccueil>(t, NumeroCourantLE());
  }
  if (champ == 4) {
    // The zone: chosen in the zone selection window, never typed.
    if (creation) return;
    // Held from before the selection window opens, so the write does not depend on where the work
    // table stands when it closes.
    const uint32_t numero = NumeroCourantLE();
    const bool choisi = ChoisirZone(l);
    // The chosen number is read before the selection table is released, and the release happens
    // whether or not a zone was chosen.
    const uint32_t zone = choisi ? DonnerNumeroSecondeSelection() : 0;
    LibererTableSecondeSelection();
    if (!choisi || zone == 0) return;
    a.Zone = zone;
    t.SurReference(numero, [&] { return ModifierEtablissementDAccueilCourant(a); });
    // The work rows are not refilled here: they keep their order, and the repaint finds the new
    // zone through the record.
    f.Actualiser(DonnerNombreLignesListeEdition());
    return;
  }
  // Maximum lengths indexed by champ; entry 0 only fills the place, and 4 has already returned
  // above.
  const int32_t longueurs[] = {0, 2, 30, 20};
  // A creation's cell starts empty, an existing row's with its value.
  std::string texte = creation ? std::string() : champ == 1 ? a.Departement.Lire() : champ == 2 ? a.Nom.Lire() : a.Ville.Lire();
  if (!SaisirCelluleEdition(l, col, row, longueurs[champ], touche, texte)) {
    // An empty or cancelled entry drops what the creation held.
    if (creation) CreationEtablissement = {};
    l->InvaliderListe();
    return;
  }
  if (champ == 1) a.Departement.Ecrire(texte);
  else if (champ == 2) a.Nom.Ecrire(texte);
  else a.Ville.Ecrire(texte);
  if (creation) {
    // A new department opens a new draft, so a name left from an earlier attempt is not carried
    // over. Typing 44 stores the department and continues, the name is added to the draft, and the
    // town then completes the copy in a.
    if (champ == 1) CreationEtablissement = {};
    if (champ < 3) {
      if (champ == 1) CreationEtablissement.Departement.Ecrire(texte);
      else CreationEtablissement.Nom.Ecrire(texte);
      continuer = true;
      l->InvaliderListe();
      return;
    }
    // The draft can be emptied before the creation is tried because a already holds the three
    // texts. A refused duplicate thus also starts again from an empty creation row.
    CreationEtablissement = {};
    if (!CreerEtablissementDAccueil("", a.Nom.Lire(), a.Departement.Lire(), a.Ville.Lire())) {
      RefusEdition("EcnLstSelectionEtablissementDejaDansListe", "Cet \xE9tablissement est d\xE9j\xE0 dans la liste.", touche);
      return;
    }
    ReremplirEtablissements(f);
    return;
  }
  const uint32_t numero = NumeroCourantLE();
  // A false answer leaves the work rows alone and is reported as a duplicate. After success the
  // list is refilled, since department or name may have moved the row.
  if (!t.SurReference(numero, [&] { return ModifierEtablissementDAccueilCourant(a); })) {
    RefusEdition("EcnLstSelectionEtablissementDejaDansListe", "Cet \xE9tablissement est d\xE9j\xE0 dans la liste.", touche);
    return;
  }
  ReremplirEtablissements(f);
}

// ---- kinds 3 and 4: follow-up actions

TArticleActionDeSuivi CreationAction{};

bool EstPredefinie(uint32_t numero) {
  bool predefinie = false;
  // The callback yields true through the comma whatever it found, so the finding travels in
  // predefinie and not in the result of SurReference. If the callback does not run, the answer is
  // false.
  TableActionDeSuivi().SurReference(numero, [&] { return predefinie = EstActionDeSuiviParDefaut(), true; });
  return predefinie;
}

void ReremplirActions(TFicheListeEdition& f) {
  // Refilled by the window's own kind, so a window of sendings does not pick up receptions.
  RemplirListeEdition(f.Genre);
  f.Actualiser(DonnerNombreLignesListeEdition());
}

// The code, 5 characters, comes first and the label, 25, second. In a creation the code only goes
// into the draft, and validating the label creates the action. For an existing action, each cell
// is written on its own.
void EditerAction(TFicheListeEdition& f, bool libelle, TLumStringList* l, int32_t col, int32_t row,
                  TypeToucheDeValidation& touche, bool& continuer) {
  continuer = false;
  const bool creation = l->ModeAction() == ModeCreation;
  TTableDomaine& t = TableActionDeSuivi();
  if (!t.Xi()) return;
  uint32_t numero = 0;
  std::string texte;
  if (!creation) {
    if (!PositionnerLE(row - l->FixedRows() + 1)) return;
    numero = NumeroCourantLE();
    // A predefined action stays as it is.
    if (EstPredefinie(numero)) return;
    const TArticleActionDeSuivi a = CopieArticle<TArticleActionDeSuivi>(t, numero);
    texte = libelle ? a.Libelle.Lire() : a.Code.Lire();
  }
  if (!SaisirCelluleEdition(l, col, row, libelle ? 25 : 5, touche, texte)) {
    if (creation) CreationAction = {};
    l->InvaliderListe();
    return;
  }
  if (creation && !libelle) {
    CreationAction = {};
    CreationAction.Code.Ecrire(texte);
    continuer = true;
    l->InvaliderListe();
    return;
  }
  bool fait = false;
  if (creation) {
    // The code is copied out before the draft is cleared, which is done ahead of the creation so
    // that a refusal leaves nothing behind.
    const std::string code = CreationAction.Code.Lire();
    CreationAction = {};
    // The count covers the whole table, sendings and receptions together: with 12 actions, 13 is
    // passed. The last argument matches the Envoi test of RemplirListeEdition, so the new action
    // appears in the list it was typed in.
    fait = CreerActionDeSuiviDansListe(texte, code, int32_t(t.Nombre()) + 1, f.Genre == GenreEditionEnvois ? 1 : 0);
  } else {
    fait = t.SurReference(numero, [&] { return libelle ? ModifierLibelleActionDeSuivi(texte) : ModifierCodeActionDeSuivi(texte); });
  }
  if (!fait) {
    RefusEdition("EcnLstSelectionActionDejaDansListe", "Cette action est d\xE9j\xE0 dans la liste.", touche);
    return;
  }
  ReremplirActions(f);
}

void SupprimerAction(TFicheListeEdition& f, TLumCustomAbstractList* l) {
  if (l->DonnerNombreLignesSelectionnees() == 0) return;
  // Acts on the first selected row. The number is taken at once, since the message boxes below let
  // the list repaint.
  const uint32_t numero = DonnerNumeroListeEdition(l->DonnerLigneSelectionnee(1));
  TTableDomaine& t = TableActionDeSuivi();
  if (numero == 0 || !t.Existe(numero)) return;
  bool protegee = false;
  // Asked before the confirmation, so the user is not invited to confirm a deletion that will be
  // refused.
  t.SurReference(numero, [&] { return protegee = EstActionDeSuiviProtegee(), true; });
  if (protegee) {
    MessageEdition("EcnLstSelectionSuppressionImpossibleLibelleOr", "Suppression impossible : ce libell\xE9 est utilis\xE9.");
  } else if (AfficherMessage(true,
                             TraduireCleOuDefaut("EcnLstEditionSupprActionDeSuivi",
                                                 "Voulez-vous supprimer cette action de suivi ?"),
                             "", kmConfirmation, 3) == reponseOui) {
    t.SurReference(numero, [] { return SupprimerActionDeSuivi(); });
    // Once the row is gone, the same line number would designate the following action, hence the
    // selection is emptied before the refill.
    l->ViderSelection();
  }
  ReremplirActions(f);
}

// P the selected row, Q the row `pas` away: their actions swap their positions in the rank order.
void DeplacerAction(TFicheListeEdition& f, int32_t pas) {
  const int32_t p = f.LigneSelectionneeUnique(), q = p + pas;
  const int32_t n = DonnerNombreLignesListeEdition();
  if (p < 1 || q < 1 || q > n) return;
  const uint32_t actionP = DonnerNumeroListeEdition(p), actionQ = DonnerNumeroListeEdition(q);
  PXi xi = TableActionDeSuivi().Xi();
  const int32_t rangP = int32_t(DonnerPositionArticleXi(xi, actionP, CLE_ORDRE_ADS));
  const int32_t rangQ = int32_t(DonnerPositionArticleXi(xi, actionQ, CLE_ORDRE_ADS));
  EchangerRangsEdition(TableActionDeSuivi(), ChampOrdreActionDeSuivi(), 0x0202, actionP, rangQ, actionQ, rangP);
  RemplirListeEdition(f.Genre);
  // After the refill the moved action is on line q. Selecting it there lets repeated clicks on an
  // arrow carry the same action further.
  f.SelectionnerLigne(q);
  f.Actualiser(n);
}

}  // namespace

void PreparerEtablissementsAccueil(TFicheListeEdition& f) {
  TLumStringList& l = *f.ListeEdition;
  LierLignesListeEdition(f);
  // Deletion is left out of the options, and accordingly no Suppression callback is installed for
  // this kind.
  l.SetLumOptions(TLumOptions(AvecCreation | AvecModification));
  l.SetRowCount(std::max(l.RowCount(), 3));
  l.SetFixedRows(2);
  struct Colonne {
    const char* Nom;
    int32_t Largeur;
    const char *Cle, *Titre;
  };
  // The position in this array gives champ, which the painters and EditerEtablissement use as the
  // field number. Reordering the entries would make columns show and write other fields.
  const Colonne colonnes[] = {{"1", 32, "EcnLstEditionDept", "Dept"},
                              {"2", 160, "EcnLstEditionNom", "Nom"},
                              {"3", 140, "EcnLstEditionVille", "Ville"},
                              {"4", 110, "EcnLstEditionZone", "Zone"}};
  for (int32_t i = 0; i < 4; ++i) {
    const int32_t champ = i + 1;
    TPeintreColonne cellule =
        champ == 4 ? PeintreCelluleEdition([] {
          return TexteEtablissement([](const TArticleEtablissementDAccueil& a) {
            return a.Zone ? DeArticle<TArticleZone>(TableZone(), a.Zone, [](const TArticleZone& z) { return z.Libelle.Lire(); })
                          : std::string();
          });
        })
                   : PeintreCelluleEdition([champ] {
                       return TexteEtablissement([champ](const TArticleEtablissementDAccueil& a) {
                         return champ == 1 ? a.Departement.Lire() : champ == 2 ? a.Nom.Lire() : a.Ville.Lire();
                       });
                     });
    // The creation row shows what was typed so far, else "Nouveau" in the name's cell.
    const TPeintreColonne creation =
        champ == 2 ? PeintreCreationListeSelection([] {
          if (CreationEtablissement.Departement.Lire().empty()) return std::string();
          const std::string nom = CreationEtablissement.Nom.Lire();
          // A space and not an empty text: empty is what brings up "Nouveau", which should be gone
          // once a department is held.
          return nom.empty() ? std::string(" ") : nom;
        })
                   : PeintreCelluleEdition([champ] {
                       // The town and zone cells stay blank in the creation row, because
                       // validating the town ends the creation and a zone can be set only on an
                       // existing row.
                       return champ == 1 ? CreationEtablissement.Departement.Lire() : std::string();
                     });
    // The editors capture f by reference. They are stored in the list that f holds, so they do not
    // outlive it.
    l.AjouterColonne(colonnes[i].Nom, colonnes[i].Largeur, PeintreTitreListeSelection(colonnes[i].Cle, colonnes[i].Titre),
                     creation, cellule,
                     [&f, champ](TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer) {
                       EditerEtablissement(f, champ, liste, col, row, touche, continuer);
                     },
                     "");
  }
  f.TexteBulle = [](int32_t ligne) {
    const uint32_t n = DonnerNumeroListeEdition(ligne);
    return n ? DeArticle<TArticleEtablissementDAccueil>(TableEtablissementDAccueil(), n,
                                                        [](const TArticleEtablissementDAccueil& a) {
                                                          return a.Departement.Lire() + " " + a.Nom.Lire() + " " + a.Ville.Lire();
                                                        })
             : std::string();
  };
}

void PreparerActionsDeSuivi(TFicheListeEdition& f) {
  TLumStringList& l = *f.ListeEdition;
  LierLignesListeEdition(f);
  l.SetLumOptions(TLumOptions(AvecCreation | AvecSuppression | AvecModification));
  l.SetRowCount(std::max(l.RowCount(), 3));
  l.SetFixedRows(2);
  // A predefined action's cells on light grey unless drawn selected.
  const auto fond = [](TLumStringList* liste, TRect& r, TListLumDrawState etat) {
    // Works on the current work row, so it is meant for drawing ordinary rows; on number 0 it
    // paints nothing.
    const uint32_t n = NumeroCourantLE();
    if (n == 0 || (etat & gdSelected) || !EstPredefinie(n)) return;
    liste->Canvas().Brush.Color = TColor(0xE1E1E1);
    liste->Canvas().FillRect(r);
  };
  l.AjouterColonne("1", 50, PeintreTitreListeSelection("EcnLstEditionCode", "Code"),
                   PeintreCelluleEdition([] { return CreationAction.Code.Lire(); }),
                   [fond](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState etat) {
                     // The background is filled first, as it would otherwise cover the icon; the
                     // label column keeps the same order.
                     fond(liste, r, etat);
                     DessinerIconeActionDeSuivi(liste->Canvas(), r, NumeroCourantLE());
                   },
                   [&f](TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer) {
                     EditerAction(f, false, liste, col, row, touche, continuer);
                   },
                   "");
  // Local painters are captured by value in the columns, which go on using them after this
  // function has returned.
  const TPeintreColonne libelle = PeintreCelluleEdition([] {
    const uint32_t n = NumeroCourantLE();
    return n ? CopieArticle<TArticleActionDeSuivi>(TableActionDeSuivi(), n).Libelle.Lire() : std::string();
  });
  l.AjouterColonne("2", 160, PeintreTitreListeSelection("EcnLstEditionIntitule", "Intitul\xE9"),
                   PeintreCreationListeSelection([] { return CreationAction.Code.Lire().empty() ? std::string() : std::string(" "); }),
                   [fond, libelle](TLumStringList* liste, int32_t col, int32_t row, TRect& r, TListLumDrawState etat) {
                     fond(liste, r, etat);
                     libelle(liste, col, row, r, etat);
                   },
                   [&f](TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer) {
                     EditerAction(f, true, liste, col, row, touche, continuer);
                   },
                   "");
  f.Suppression = [&f](TLumCustomAbstractList* liste) { SupprimerAction(f, liste); };
  // Up is a step of -1 because lines are numbered from the top.
  f.MonterLigne = [&f] { DeplacerAction(f, -1); };
  f.DescendreLigne = [&f] { DeplacerAction(f, 1); };
  f.TexteBulle = [](int32_t ligne) {
    const uint32_t n = DonnerNumeroListeEdition(ligne);
    return n ? CopieArticle<TArticleActionDeSuivi>(TableActionDeSuivi(), n).Libelle.Lire() : std::string();
  };
}

TFicheListeEdition* CreerFicheListeEdition(const std::string& Titre, bool AvecBoutonsHautBas, bool AvecBouton1,
                                           bool AvecBouton2, const TPreparerListeEdition& Preparer, uint8_t Genre,
                                           bool AvecTri) {
  // The drafts belong to the file and not to the window, so text left by a window closed in
  // mid-creation would otherwise show up in the next one.
  CreationEtablissement = {};
  CreationAction = {};
  auto* f = new TFicheListeEdition(&Application());
  f->SetCaption(TexteBaseVersEcran(Titre));
  f->Genre = Genre;
  // Filled before Preparer runs, so that the preparing function finds an existing table and may
  // add its own rows.
  RemplirListeEdition(Genre);
  f->BtnQuitter->SetCaption(Genre == GenreEditionOptions ? TexteCleVersEcran("EcnLstEditionFermer", "Fermer")
                                                         : TexteCleVersEcran("EcnLstEditionQuitterLEdition", "Quitter l'\xE9" "dition"));
  f->ListeEdition->SupprimerColonnes();
  // Set ahead of Disposer, which adds the height of the sort panel when there is at least one
  // sort.
  f->ListeTriee->SetNombreTris(AvecTri ? 1 : 0);
  Preparer(*f);
  // Counted after Preparer for the rows it may have added. Disposer has to come last, as it
  // measures the final columns and the final row count.
  f->ListeEdition->DefinirNombreLignes(DonnerNombreLignesListeEdition(), 1, 0);
  f->Disposer(AvecBoutonsHautBas, AvecBouton1, AvecBouton2);
  return f;
}

void OuvrirListeEdition(TPoint Position, const std::string& Titre, bool AvecBoutonsHautBas, bool AvecBouton1,
                        bool AvecBouton2, bool AvecTri, const TPreparerListeEdition& Preparer, uint8_t Genre) {
  if (Genre == 0 || !Preparer) return;
  // The former window must go before the new one is built: its destructor destroys XiListeEdition,
  // which would otherwise be the table just filled for the new window.
  if (RetirerFicheALiberer(FicheListeEdition)) delete FicheListeEdition;
  FicheListeEdition =
      CreerFicheListeEdition(Titre, AvecBoutonsHautBas, AvecBouton1, AvecBouton2, Preparer, Genre, AvecTri);
  FicheListeEdition->Montrer(Position);
}

bool EditerEtablissementsAccueil(TControl* Controle) {
  TPoint p{};
  if (Controle) {
    // Opens at the top right corner of the control. Left and Top are relative to the parent, so
    // the parent does the conversion to screen coordinates: a control at 100, 40 and 80 wide gives
    // the local point 180, 40. Without a control the window opens at 0, 0.
    const TPoint local{Controle->Left() + Controle->Width(), Controle->Top()};
    p = Controle->Parent() ? Controle->Parent()->ClientToScreen(local) : local;
  }
  OuvrirListeEdition(p, TraduireCleOuDefaut("EcnLstEditionEtablissementAccueil", "Etablissements d'accueil"), false, false,
                     false, false, PreparerEtablissementsAccueil, GenreEditionEtablissements);
  // True means that the editor was run; it does not tell whether something was changed.
  return true;
}

bool EditerActionsDeSuiviEnvoiReception(TForm* Fiche, bool Envois) {
  // Offset by 20 from the calling form so that its corner stays visible, or 20, 20 on the screen
  // when there is none.
  const TPoint p = Fiche ? TPoint{Fiche->Left() + 20, Fiche->Top() + 20} : TPoint{20, 20};
  const std::string titre = Envois ? TraduireCleOuDefaut("EcnLstEditionEditionDesEnvois", "Edition des envois")
                                   : TraduireCleOuDefaut("EcnLstEditionEditionDesReceptions", "Edition des r\xE9" "ceptions");
  OuvrirListeEdition(p, titre, true, false, false, false, PreparerActionsDeSuivi,
                     Envois ? GenreEditionEnvois : GenreEditionReceptions);
  return true;
}

void EnregistrerFicheListeEdition() {
  EnregistrerDescriptionFiche("FicheListeEdition", DescriptionEditeurListe(), GestionnairesEditeurListe());
  // Screens that cannot call this editor directly reach it through the hook. If the active form is
  // absent or not a TForm, the cast gives null and the window takes its default position.
  CrochetEditerActionsDeSuivi().Installer("EcnLstEdition", [](bool envoi) {
    EditerActionsDeSuiviEnvoiReception(dynamic_cast<TForm*>(Screen().ActiveForm()), envoi);
  });
}

}  // namespace korvale
