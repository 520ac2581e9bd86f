/*
 * Lets the user pick one row from a short modal list: natures, cycles, sectors, zones, agents, a
 * student's guardians, countries or departements. `ChoisirSecondeSelection` looks up the kind's
 * description, builds the window, has `Preparer` fill the work table `XiSecondeSelection` and the
 * columns, then places and shows it. Work rows hold a record number and a sort value; the texts
 * are fetched from the domain tables at painting. After a true answer the caller reads the choice
 * through `DonnerNumeroSecondeSelection` or `DonnerTexteSecondeSelection`, which rely on the
 * window and the work table still being there.
 */
#include "screens/general/EcnSecondeSelection.h"

#include <algorithm>

#include "domain/orientation/KorDepartement.h"
#include "domain/orientation/KorNature.h"
#include "domain/orientation/KorSecteurDActivite.h"
#include "domain/orientation/KorZone.h"
#include "domain/reference/KorAgent.h"
#include "domain/reference/KorPays.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorResponsable.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "foundation/text/Traduction.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/wait/Patience.h"
#include "users/DroitsSession.h"

namespace korvale {

// Null means that no work table exists. The editor of the lists reads and refills this same table.
PXi XiSecondeSelection = nullptr;
// Stays set after the window closes, so the choice can still be read; the next opening or the
// release queue ends it.
TFicheSecondeSelection* FicheSecondeSelection = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheSecondeSelection);

// ---------------------------------------------------------------- the work table

namespace {
TElementSecondeSelection& ElementSecondeSS() { return *reinterpret_cast<TElementSecondeSelection*>(XiSecondeSelection); }

// Creates the table if need be, so a fill can start with this call. The record starts zeroed,
// which gives a defined value to whatever is not set here.
void AjouterLigneSecondeSS(uint8_t genre, uint32_t numero, int32_t valeurTri) {
  if (!XiSecondeSelection) CreerTableSecondeSelection();
  TElementSecondeSelection e{};
  e.Selectionnable = 1;
  e.Affiche = 1;
  e.Numero = numero;
  e.Genre = genre;
  e.ValeurTri = valeurTri;
  AjouterDepuisXi(XiSecondeSelection, &e);
}

// Every record of `table` in the order of its key `cle`, its cursor kept.
void RemplirDepuisTableSS(uint8_t genre, TTableDomaine& table, int32_t cle) {
  if (!table.Xi()) return;
  TTableDomaine::TPosition position(table);
  // The source order is turned into a sort value 1, 2, 3 and so on, so key 1 of the work table
  // repeats it without knowing the source's key.
  int32_t rang = 0;
  for (bool encore = LirePremierXi(table.Xi(), cle); encore; encore = LireSuivantXi(table.Xi(), cle))
    AjouterLigneSecondeSS(genre, table.NumeroCourant(), ++rang);
}

// The readers below share one signature, record number and line, so that a column can name any of
// them. Most need just the number.
std::string LibelleNatureSS(uint32_t n, int32_t) {
  return DeArticle<TArticleNatureOrientation>(TableNature(), n, [](const auto& a) { return a.Libelle.Lire(); });
}
std::string LibelleSecteurSS(uint32_t n, int32_t) {
  return DeArticle<TArticleSecteurDActivite>(TableSecteurDActivite(), n, [](const auto& a) { return a.Libelle.Lire(); });
}
std::string LibelleZoneSS(uint32_t n, int32_t) {
  return DeArticle<TArticleZone>(TableZone(), n, [](const auto& a) { return a.Libelle.Lire(); });
}
// There is no cycle table: the number is the cycle's value itself.
std::string LibelleCycleSS(uint32_t n, int32_t) { return DonnerLibelleCycle(uint8_t(n)); }
std::string NomAgentSS(uint32_t n, int32_t) { return DonnerNomAgentFormateDeArticle(n, 2, false, false); }
std::string NomResponsableEleveSS(uint32_t, int32_t ligne) {
  if (ligne <= 1) return TraduireCleOuDefaut("EcnSecondeSelectionAutre", "Autre");
  std::string texte;
  DonnerCivilitePrenomNomResponsableEleve(ligne - 1, texte);
  return texte;
}
std::string CodePaysSS(uint32_t n, int32_t) {
  return DeArticle<TArticlePays>(TablePays(), n, [](const auto& a) { return a.Code.Lire(); });
}
std::string LibellePaysSS(uint32_t n, int32_t) { return DonnerLibellePays(n); }
std::string NationalitePaysSS(uint32_t n, int32_t) { return DonnerNationalitePays(n); }
std::string CodeDepartementSS(uint32_t n, int32_t) { return DonnerCodeDepartement(n); }
std::string NomDepartementSS(uint32_t n, int32_t) {
  return DeArticle<TArticleDepartement>(TableDepartement(), n, [](const auto& a) { return a.Nom.Lire(); });
}

void RemplirCyclesSS() {
  // The value serves as both number and sort value, so the lines read none, short, long.
  for (uint32_t cycle = 0; cycle <= 2; ++cycle) AjouterLigneSecondeSS(GenreSecondeCycles, cycle, int32_t(cycle));
}
void RemplirResponsablesSS() {
  if (!TableAgent().Xi()) return;
  // Keeps the agent table's cursor, which the walk below moves, for whoever was using it.
  TTableDomaine::TPosition position(TableAgent());
  int32_t rang = 0;
  ParcourirAgentsNonInspecteurs([&] {
    AjouterLigneSecondeSS(GenreSecondeResponsables, TableAgent().NumeroCourant(), ++rang);
    return false;
  });
}
// No work rows: the list's rows are "Autre" and the current student's guardian persons.
void RemplirResponsablesEleveSS() {}

// The rows of the guardians' list: "Autre", person 1, and person 2 when the record has one.
int32_t LignesResponsablesEleveSS() {
  // Stays false when either table is closed or no guardian record is found, which leaves the two
  // rows "Autre" and person 1.
  bool second = false;
  if (TableEleve().Xi() && TableResponsable().Xi())
    TableResponsable().SurReference(DonnerResponsableEleve(TableEleve().NumeroCourant()), [&] {
      // An empty name is what marks the second person as absent.
      second = !PersonneResponsable(ResponsableCourant(), 2).Nom.Lire().empty();
      return true;
    });
  return second ? 3 : 2;
}

// One entry per kind: title, columns with their text readers, filling function, edit flags and
// placement. The five kinds filled by `RemplirDepuisTableSS` are the ones the list editor handles;
// cycles, agents and guardians are not editable.
const std::vector<TGenreSecondeSelection>& GenresSecondeSelection() {
  using P = TPlaceSecondeSelection;
  static const std::vector<TGenreSecondeSelection> genres = {
      {GenreSecondeNatures, "EcnSecondeSelectionNatures", "Nature de l'orientation", {{"1", 150, LibelleNatureSS}},
       [] { RemplirDepuisTableSS(GenreSecondeNatures, TableNature(), 3); }, true, false, P::Controle},
      {GenreSecondeCycles, "EcnSecondeSelectionCycles", "Cycles", {{"1", 100, LibelleCycleSS}}, RemplirCyclesSS, false, false,
       P::ControleCourt},
      {GenreSecondeSecteurs, "EcnSecondeSelectionSecteurs", "Secteurs d'activit\xE9", {{"1", 200, LibelleSecteurSS}},
       [] { RemplirDepuisTableSS(GenreSecondeSecteurs, TableSecteurDActivite(), 3); }, true, false, P::Droite},
      {GenreSecondeZones, "EcnSecondeSelectionZones", "zones", {{"1", 200, LibelleZoneSS}},
       [] { RemplirDepuisTableSS(GenreSecondeZones, TableZone(), 3); }, true, false, P::Coin},
      {GenreSecondeResponsables, "EcnSecondeSelectionResponsableAdm", "Responsable adm.", {{"1", 220, NomAgentSS}},
       RemplirResponsablesSS, false, false, P::Controle},
      {GenreSecondeResponsablesEleve, "EcnSecondeSelectionResponsableEleve", "Responsable de l'\xE9l\xE8ve",
       {{"1", 250, NomResponsableEleveSS}}, RemplirResponsablesEleveSS, false, false, P::Controle},
      {GenreSecondePays, "KorConstPays", "Pays", {{"0", 70, CodePaysSS}, {"1", 150, LibellePaysSS}, {"2", 150, NationalitePaysSS}},
       [] { RemplirDepuisTableSS(GenreSecondePays, TablePays(), 3); }, true, true, P::Coin},
      {GenreSecondeDepartements, "KorConstDepartement", "D\xE9partement",
       {{"0", 70, CodeDepartementSS}, {"1", 150, NomDepartementSS}},
       [] { RemplirDepuisTableSS(GenreSecondeDepartements, TableDepartement(), 3); }, true, true, P::Coin},
  };
  return genres;
}

}  // namespace

// Frees any earlier table first, so every fill starts from an empty one.
void CreerTableSecondeSelection() {
  LibererTableSecondeSelection();
  CreerXi(XiSecondeSelection, 0, sizeof(TElementSecondeSelection), 3);
  // The key segments are given as addresses inside the record buffer, so this reference must be
  // taken after `CreerXi` has set the pointer.
  const TElementSecondeSelection& e = ElementSecondeSS();
  DefinirCleXi(XiSecondeSelection, 1, 3, true);
  // Key 1 is the display order: shown rows first through the descending comparison, then the sort
  // value, then the record number to settle ties. Rows (shown, 2, number 7), (shown, 1, number 9)
  // and (hidden, 1, number 4) come out as 9, 7, 4.
  DefinirSegmentCleXi(XiSecondeSelection, 1, 1, &e.Affiche, 1, ComparerOctetsDecroissant);
  DefinirSegmentCleXi(XiSecondeSelection, 1, 2, &e.ValeurTri, 4, ComparerEntiers);
  DefinirSegmentCleXi(XiSecondeSelection, 1, 3, &e.Numero, 4, ComparerCardinaux);
  DefinirCleXi(XiSecondeSelection, 2, 1, false);
  DefinirSegmentCleXi(XiSecondeSelection, 2, 1, &e.Numero, 4, ComparerCardinaux);
  DefinirCleXi(XiSecondeSelection, 3, 1, false);
  DefinirSegmentCleXi(XiSecondeSelection, 3, 1, &e.ValeurTri, 4, ComparerEntiers);
}

void LibererTableSecondeSelection() {
  if (XiSecondeSelection) DetruireXi(XiSecondeSelection);
  // The other functions test this pointer to know whether there is a table, so it must not outlive
  // it.
  XiSecondeSelection = nullptr;
}

// Key 1 puts hidden rows last, so the first one met ends the count: with ten rows and the eighth
// hidden the result is 7. The work table's cursor is moved and not put back.
int32_t DonnerNombreLignesVisiblesSecondeSelection() {
  if (!XiSecondeSelection) return 0;
  const int32_t nombre = int32_t(DonnerNombreArticlesXi(XiSecondeSelection));
  for (int32_t position = 1; position <= nombre; ++position) {
    if (!PositionnerXi(XiSecondeSelection, 1, uint32_t(position))) return position - 1;
    if (ElementSecondeSS().Affiche == 0) return position - 1;
  }
  return nombre;
}

const TGenreSecondeSelection* DonnerGenreSecondeSelection(uint8_t genre) {
  for (const TGenreSecondeSelection& g : GenresSecondeSelection())
    if (g.Genre == genre) return &g;
  return nullptr;
}

// An unknown kind still replaces the table, leaving it empty instead of showing the former list.
void RemplirSecondeSelection(uint8_t genre) {
  CreerTableSecondeSelection();
  if (const TGenreSecondeSelection* g = DonnerGenreSecondeSelection(genre)) g->Remplir();
}

// A value above 2 gives an empty text.
std::string DonnerLibelleCycle(uint8_t cycle) {
  switch (cycle) {
    case 0: return TraduireCleOuDefaut("KorOrientationAucun", "Aucun");
    case 1: return TraduireCleOuDefaut("KorOrientationCourtCC", "Court (CC)");
    case 2: return TraduireCleOuDefaut("KorOrientationLongCL", "Long (CL)");
    default: return {};
  }
}

// ---------------------------------------------------------------- geometry

TTailleSecondeSelection CalculerTailleSecondeSelection(const TFaitsTailleSecondeSelection& f) {
  // Pure arithmetic on the measured facts, with no access to the window. The height comes first,
  // then the list's share of it, then the scroll bar, and last the width, each step needing the
  // one before.
  TTailleSecondeSelection t;
  // A list of 3 rows still gets room for 8, and one of 40 stops at 12.
  t.LignesVisibles = std::clamp(f.Lignes, 8, 12);
  // Each row takes one pixel more than its height, for the line under it.
  int32_t h = 2 * f.CadreY + t.LignesVisibles * (f.HauteurLigne + 1) + f.HauteurBoutons + f.HauteurNouveau + f.HauteurTitre + 8;
  const int32_t deuxTiers = f.HauteurEcran * 2 / 3;
  // The height is cut when it passes two thirds of the screen and also runs off the bottom. On a
  // 600 pixel screen, a window of 450 at top 180 is cut to 400, since 180 + 400 fits. At top 300
  // it gets the room left less 10, so 290. At top 450 just 140 would remain, which is too little,
  // so 330 is used and `Afficher` moves the window up.
  if (h > deuxTiers && f.Haut + h > f.HauteurEcran) {
    if (f.Haut + deuxTiers < f.HauteurEcran) h = deuxTiers;
    else h = f.HauteurEcran - f.Haut - 10 > 150 ? f.HauteurEcran - f.Haut - 10 : 330;
  }
  t.Hauteur = h;
  t.HauteurListe = h - f.HauteurBoutons - f.HauteurNouveau - f.HauteurTitre - 10;
  // The scroll bar when the list cannot show every row.
  t.Barre = f.Lignes * (f.HauteurLigne + 1) > t.HauteurListe - 4;
  // The bar's width is added to the columns rather than taken from them, so no text is covered.
  t.LargeurListe = f.LargeurColonnes + (t.Barre ? f.LargeurBarre : 0) + 4;
  t.Largeur = t.LargeurListe + 2 * f.CadreX;
  return t;
}

// Tries the right of the control, then its left, and answers -1 when neither has room. With a 1000
// pixel screen and a window of 200, a control at 700-780 gives 780, one at 850-950 gives 650 and
// one at 100-900 gives -1.
int32_t PlacerSecondeSelection(const TRect& controle, int32_t largeur, int32_t largeurEcran) {
  if (controle.Right + largeur < largeurEcran) return controle.Right;
  if (controle.Left - largeur <= 0) return -1;
  return controle.Left - largeur;
}

// ---------------------------------------------------------------- the window

namespace {

// Control names here are looked up again in the constructor, and event names in
// `GestionnairesSecondeSelection`; a name must be changed in both places. The two buttons close
// the window by their `ModalResult`, without a handler.
const TDescriptionFiche& DescriptionSecondeSelection() {
  static const TDescriptionFiche description = {
      {"FicheSecondeSelection", "TForm", "", Bornes(0, 0, 200, 300).ReduireAuContenu(), {"", "S\xC3\xA9lectionner"},
       TPoliceFiche(8, fsBold, "Arial"), clNone, 0,
       {{"BorderStyle", "bsSingle"}, {"FormStyle", "fsStayOnTop"}},
       {{"OnShow", "FormShow"}}},
      {"PanelNouveau", "TLumPanel", "", Empiler(0, 1).Taille(TPlacement::Reste, 17), {"", "Modifier"}, {}, TColor(0xF0C8A4),
       0, {{"BevelOuter", "bvNone"}, {"BevelInner", "bvRaised"}}, {{"OnMouseUp", "PanelNouveauMouseUp"}}},
      {"ListeSecondeSelection", "TLumStringList", "", Empiler().Taille(200, 160), {}, TPoliceFiche(9, fsBold, "Arial"),
       clWhite, 0,
       {{"FixedCols", "0"}, {"FixedRows", "0"}, {"DefaultRowHeight", "19"}, {"ScrollBars", "ssVertical"}},
       {{"SurRequeteModification", "ListeSecondeSelectionSurRequeteModification"},
        {"SurAccederAuPremier", "ListeSecondeSelectionSurAccederAuPremier"},
        {"SurAvancer", "ListeSecondeSelectionSurAvancer"}}},
      {"PanelBoutons", "TPanel", "", Empiler().Taille(TPlacement::Reste, 34), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
      {"BoutonAnnuler", "TButton", "PanelBoutons", EmpilerLigne(0, 1).Taille(TPlacement::Reste, TPlacement::Reste),
       {"KorConstAnnuler", "Annuler"}, TPoliceFiche(9, fsBold, "Arial"), clNone, 0, {{"ModalResult", "mrCancel"}, {"Cancel", "True"}}},
      {"BoutonValider", "TButton", "PanelBoutons", EmpilerLigne(0, 1).Taille(TPlacement::Reste, TPlacement::Reste),
       {"KorConstValider", "Valider"}, TPoliceFiche(9, fsBold, "Arial"), clNone, 0, {{"ModalResult", "mrOk"}}},
  };
  return description;
}

using FSS = TFicheSecondeSelection;
const TGestionnairesFiche& GestionnairesSecondeSelection() {
  static const TGestionnairesFiche gestionnaires = {
      {"FormShow", &FSS::FormShow},
      {"ListeSecondeSelectionSurRequeteModification", &FSS::ListeSecondeSelectionSurRequeteModification},
      {"ListeSecondeSelectionSurAccederAuPremier", &FSS::ListeSecondeSelectionSurAccederAuPremier},
      {"ListeSecondeSelectionSurAvancer", &FSS::ListeSecondeSelectionSurAvancer},
      {"PanelNouveauMouseUp", &FSS::PanelNouveauMouseUp},
  };
  return gestionnaires;
}

// The work row at position `rang` of key 1.
bool PositionnerSecondeSS(int32_t rang) {
  // Refuses 0 before the cast to unsigned; 0 is what `DonnerLigneChoisie` gives when nothing is
  // selected.
  return XiSecondeSelection && rang >= 1 && PositionnerXi(XiSecondeSelection, 1, uint32_t(rang));
}

}  // namespace

TFicheSecondeSelection::TFicheSecondeSelection(TComponent* AOwner) : TForm(AOwner) {
  // The controls exist only once the form has been built, so the lookups by name must follow.
  ConstruireFiche(*this, DescriptionSecondeSelection(), GestionnairesSecondeSelection());
  ListeSecondeSelection = &ControleFiche<TLumStringList>(*this, "ListeSecondeSelection");
  PanelNouveau = &ControleFiche<TLumPanel>(*this, "PanelNouveau");
  PanelBoutons = &ControleFiche<TPanel>(*this, "PanelBoutons");
  BoutonAnnuler = &ControleFiche<TButton>(*this, "BoutonAnnuler");
  BoutonValider = &ControleFiche<TButton>(*this, "BoutonValider");
}

TFicheSecondeSelection::~TFicheSecondeSelection() {
  // A new window may already have taken the global, hence the test.
  if (FicheSecondeSelection == this) FicheSecondeSelection = nullptr;
}

// Can run again on the same window, as after an edit: the work table, columns, selection and row
// count are all set anew. The table is filled before the rows are counted.
void TFicheSecondeSelection::Preparer(uint8_t genre, bool avecEdition) {
  Genre = genre;
  AvecEdition = avecEdition;
  ExecuterAvecPatience(TraduireCleOuDefaut("EcnSecondeSelectionEnCours", "Recherche en cours..."),
                       [genre] { RemplirSecondeSelection(genre); });
  const TGenreSecondeSelection* g = DonnerGenreSecondeSelection(genre);
  TLumStringList& l = *ListeSecondeSelection;
  l.SupprimerColonnes();
  if (g) {
    SetCaption(TexteCleVersEcran(g->CleTitre, g->TitreDefaut));
    for (size_t i = 0; i < g->Colonnes.size(); ++i) {
      const TColonneSecondeSelection& c = g->Colonnes[i];
      // The painter keeps the column's index and reads `rang_` at painting time; the two walk
      // callbacks keep that rank in step with the row being drawn.
      l.AjouterColonne(c.Nom, c.Largeur, nullptr, nullptr,
                       PeintreTexteListeSelection([this, i] { return DonnerTexteSecondeSelection(int32_t(i) + 1, rang_); }),
                       [this](TLumStringList*, int32_t, int32_t, TypeToucheDeValidation&, bool& continuer) {
                         // The edit of a cell validates the row, as "Valider" does.
                         continuer = false;
                         if (BoutonValider->Enabled()) ModalResult = mrOk;
                       },
                       "");
    }
  }
  l.SetLumOptions(AvecModification);
  l.SetOptions(TListOptions(goHorzLine | goFixedHorzLine | goThumbTracking));
  PanelNouveau->SetVisible(AvecEdition);
  l.ViderSelection();
  // The guardians' list has no work rows, so its lines are counted from the student's record.
  const int32_t lignes = genre == GenreSecondeResponsablesEleve ? LignesResponsablesEleveSS()
                                                                : DonnerNombreLignesVisiblesSecondeSelection();
  l.DefinirNombreLignes(lignes, 1, 0);
}

// Uses the window's current `Top`, so `Afficher` must set it first: how far the height is cut
// depends on where the window starts.
void TFicheSecondeSelection::Dimensionner() {
  TFaitsTailleSecondeSelection f;
  TLumStringList& l = *ListeSecondeSelection;
  f.Lignes = l.RowCount() - l.FixedRows();
  f.HauteurLigne = l.DefaultRowHeight();
  // Each column counts one pixel more, for its separating line.
  for (int32_t c = 1; c <= l.DonnerNombreColonnes(); ++c) f.LargeurColonnes += l.DonnerLargeurColonne(c) + 1;
  // A hidden panel takes no height.
  f.HauteurNouveau = AvecEdition ? PanelNouveau->Height() : 0;
  f.Haut = Top();
  f.HauteurEcran = Screen().Height;
  Taille = CalculerTailleSecondeSelection(f);
  DefinirTailleEmpilee(*this, l, Taille.LargeurListe, Taille.HauteurListe);
  SetClientSize(Taille.LargeurListe, ClientHeight());
  // Comes last, so the controls are laid out again for the final width.
  ReplacerControles(*this);
}

// Sets the top, sizes the window, corrects the top, chooses the left side, then runs the modal
// loop. A rectangle of zeros leaves the position as it is.
TModalResult TFicheSecondeSelection::Afficher(const TRect& rectangle) {
  const int32_t hauteurEcran = Screen().Height, largeurEcran = Screen().Width;
  if (rectangle.Top > 0) SetTop(rectangle.Top - 12);
  Dimensionner();
  // A window still too low is centred: a height of 330 on a 600 pixel screen gives a top of 135.
  if (Top() + Height() > hauteurEcran) SetTop(std::max(0, (hauteurEcran - Height()) / 2));
  if (rectangle.Left != 0) {
    const int32_t gauche = PlacerSecondeSelection(rectangle, Width(), largeurEcran);
    // A negative answer means no room on either side of the control, so the window is centred,
    // never left of the screen's edge.
    SetLeft(gauche >= 0 ? gauche : std::max(0, (largeurEcran - Width()) / 2));
  }
  // The first row starts selected, so "Valider" has a choice to return without a click.
  if (ListeSecondeSelection->RowCount() > 0 && ListeSecondeSelection->AjouterLigneSelectionnee(1))
    ListeSecondeSelection->NotifierSelection();
  ModalResult = mrNone;
  const TModalResult resultat = ShowModal();
  // Queued, not deleted, because the caller reads the chosen line and number after this returns.
  AjouterFicheALiberer(this, FicheSecondeSelection);
  return resultat;
}

int32_t TFicheSecondeSelection::DonnerLigneChoisie() const {
  return ListeSecondeSelection->DonnerNombreLignesSelectionnees() > 0 ? ListeSecondeSelection->DonnerLigneSelectionnee(1) : 0;
}

// Runs each time the window is shown, so also on its return from the editor.
void TFicheSecondeSelection::FormShow(TComponent*) {
  ListeSecondeSelection->InvaliderListe();
  if (ListeSecondeSelection->CanFocus()) ListeSecondeSelection->SetFocus();
  BoutonValider->SetEnabled(true);
}

// A request to edit a cell counts as choosing its row. The answer is false in either case, since
// the texts are not editable here.
bool TFicheSecondeSelection::ListeSecondeSelectionSurRequeteModification(TLumCustomAbstractList*, TListCoord) {
  if (BoutonValider->Enabled()) ModalResult = mrOk;
  return false;
}

// Grid row 0 is rank 1, as the list has no fixed row. For the guardians the rank is enough and
// there is nothing to position.
bool TFicheSecondeSelection::ListeSecondeSelectionSurAccederAuPremier(TLumCustomAbstractList* l, TListCoord c) {
  rang_ = c.Y - l->FixedRows() + 1;
  return Genre == GenreSecondeResponsablesEleve || PositionnerSecondeSS(rang_);
}

bool TFicheSecondeSelection::ListeSecondeSelectionSurAvancer(TLumCustomAbstractList*, TListCoord) {
  // Positions by rank instead of reading the next record, because painting a cell moves the work
  // cursor too. Past the last row the positioning fails, which ends the walk.
  ++rang_;
  return Genre == GenreSecondeResponsablesEleve || PositionnerSecondeSS(rang_);
}

void TFicheSecondeSelection::PanelNouveauMouseUp(TComponent*, TMouseButton, TShiftState, int32_t, int32_t) {
  if (!AvecEdition) return;
  const TGenreSecondeSelection* g = DonnerGenreSecondeSelection(Genre);
  // The entry-in-progress test answers false while the editor runs; the window, hidden meanwhile,
  // shows again however the editor ends (its modal loop goes on: it is shown, not made modal
  // again).
  struct TGarde {
    // The guard keeps the former entry test, which `DefinirFonctionSaisieEnCours` returns when the
    // new one is set, and its destructor puts it back before showing the window.
    TFicheSecondeSelection& fiche;
    TFonctionSaisieEnCours avant;
    ~TGarde() {
      DefinirFonctionSaisieEnCours(avant);
      fiche.Show();
    }
  } garde{*this, DefinirFonctionSaisieEnCours([] { return false; })};
  Hide();
  AppelerCrochetEcran(CrochetsSecondeSelection().EditerListe, Genre);
  // Done while the window is still hidden; the guard shows it afterwards with its new content. The
  // kinds without this flag rely on the work table the editor has refilled.
  if (g && g->ReafficherApresEdition) Preparer(Genre, AvecEdition);
}

// ---------------------------------------------------------------- openers

bool ChoisirSecondeSelection(uint8_t genre, TControl* Controle) {
  const TGenreSecondeSelection* g = DonnerGenreSecondeSelection(genre);
  // Leaves before the previous window and its table are touched.
  if (!g) return false;
  // Deletes the previous window if it was still waiting for release, so that it is not freed
  // twice.
  if (RetirerFicheALiberer(FicheSecondeSelection)) delete FicheSecondeSelection;
  LibererTableSecondeSelection();
  FicheSecondeSelection = new TFicheSecondeSelection(&Application());
  // The "Modifier" panel appears for an editable kind, and not in teacher mode.
  FicheSecondeSelection->Preparer(genre, g->AvecEdition && !EstModeProfesseur());
  // Without a control this stays zero, which `Afficher` takes as "do not move".
  TRect r{};
  if (Controle) {
    // A control's position is relative to its parent, while the window is placed on the screen.
    const TPoint p = Controle->Parent() ? Controle->Parent()->ClientToScreen({Controle->Left(), Controle->Top()})
                                        : TPoint{Controle->Left(), Controle->Top()};
    int32_t gauche = p.X, hauteur = Controle->Height();
    TPoint haut = p;
    // For `Droite`, a control 100 wide at 300 gives a rectangle from 600 to 700. For `Coin` the
    // control's place is ignored: the same width gives 20 to 120, so the window opens at left 120
    // if it fits, and at top 20 - 12 = 8.
    switch (g->Place) {
      case TPlaceSecondeSelection::Controle: break;
      case TPlaceSecondeSelection::ControleCourt: hauteur -= 50; break;
      case TPlaceSecondeSelection::Droite: gauche += Controle->Width() + 200; hauteur -= 50; break;
      case TPlaceSecondeSelection::Coin: gauche = 20; haut = {20, 20}; hauteur -= 50; break;
    }
    r = {gauche, haut.Y, gauche + Controle->Width(), haut.Y + std::max(0, hauteur)};
  }
  return FicheSecondeSelection->Afficher(r) == mrOk;
}

bool ChoisirNatureOrientation(TControl* Controle) { return ChoisirSecondeSelection(GenreSecondeNatures, Controle); }
bool ChoisirCycle(TControl* Controle) { return ChoisirSecondeSelection(GenreSecondeCycles, Controle); }
bool ChoisirSecteurDActivite(TControl* Controle) { return ChoisirSecondeSelection(GenreSecondeSecteurs, Controle); }
bool ChoisirZone(TControl* Controle) { return ChoisirSecondeSelection(GenreSecondeZones, Controle); }
bool ChoisirResponsableAdministratif(TControl* Controle) { return ChoisirSecondeSelection(GenreSecondeResponsables, Controle); }
bool ChoisirResponsableEleve(TControl* Controle) { return ChoisirSecondeSelection(GenreSecondeResponsablesEleve, Controle); }
bool ChoisirPaysSecondeSelection(TControl* Controle) { return ChoisirSecondeSelection(GenreSecondePays, Controle); }
bool ChoisirDepartement(TControl* Controle) { return ChoisirSecondeSelection(GenreSecondeDepartements, Controle); }

int32_t DonnerLigneChoisieSecondeSelection() {
  return FicheSecondeSelection ? FicheSecondeSelection->DonnerLigneChoisie() : 0;
}

// 0 without a window, without a selection or for the guardians' list, which has no work rows;
// there the chosen line tells which person it is.
uint32_t DonnerNumeroSecondeSelection() {
  const int32_t ligne = DonnerLigneChoisieSecondeSelection();
  return PositionnerSecondeSS(ligne) ? ElementSecondeSS().Numero : 0;
}

// Columns and lines count from 1, and anything out of range gives an empty text. The number passed
// is 0 when there is no work row, as for the guardians, whose reader goes by the line. The work
// cursor is left on the line read.
std::string DonnerTexteSecondeSelection(int32_t colonne, int32_t ligne) {
  const TGenreSecondeSelection* g = FicheSecondeSelection ? DonnerGenreSecondeSelection(FicheSecondeSelection->Genre) : nullptr;
  if (!g || colonne < 1 || colonne > int32_t(g->Colonnes.size()) || ligne < 1) return {};
  const uint32_t numero = PositionnerSecondeSS(ligne) ? ElementSecondeSS().Numero : 0;
  return g->Colonnes[size_t(colonne) - 1].Texte(numero, ligne);
}

// Registers the same description and handlers that the constructor builds from.
void EnregistrerFicheSecondeSelection() {
  EnregistrerDescriptionFiche("FicheSecondeSelection", DescriptionSecondeSelection(), GestionnairesSecondeSelection());
}

}  // namespace korvale
