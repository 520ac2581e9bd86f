/*
 * Builds and runs a modal selection window whose rows come from slots its caller fills, and keeps
 * the in-memory tick table behind its tick lists. `ChoisirCoches` is the usual path: the caller's
 * routine fills `XiCoches`, `ChoisirDansListeSelection` builds the window, has its columns and
 * slots declared, sizes and shows it, and the ticked numbers are read back when it is validated.
 * While the list is drawn, the access and advance slots move the table's current record and the
 * painters read that record. Window, table and restricted flag are globals, so one selection runs
 * at a time. Sizing comes after the columns and the row count are known, since it measures both.
 */
#include "screens/general/EcnLstSelection.h"

#include <algorithm>

#include "domain/grades/KorCoefficient.h"
#include "domain/reference/KorAgent.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorRelationNiveauMetaMatiere.h"
#include "domain/schoollife/KorNaturePunition.h"
#include "domain/schoollife/KorNatureSanction.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "foundation/system/ComparateursCles.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

TFicheListeSelection* FicheListeSelection = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheListeSelection);
// When true, rows whose `Modifiable` is 0 keep their tick: `BasculerCoche` and the untick-all
// button pass over them, and a ticked one is drawn with the second image. When false, `Modifiable`
// has no effect.
bool ModeRestreint = false;
PXi XiCoches = nullptr;

// ---------------------------------------------------------------- layout and validation

TDimensionsListeSelection DimensionnerListeSelection(const TMesuresListeSelection& m) {
  // Works on numbers alone, so it needs no window. With 7 rows of height 19, no creation row and
  // no title height, the list is (1 + 7) * 20 + 4 = 164 high; a title row of 30 adds 30 - 19 = 11,
  // giving 175.
  TDimensionsListeSelection d;
  d.LignesFixes = m.AvecCreation ? 2 : 1;
  d.LignesGrille = std::max(1, std::max(0, m.NombreLignes) + d.LignesFixes);
  // Limits only the height: 3 rows still get the room of 5, and 40 rows that of 10, while
  // `LignesGrille` keeps the real count.
  d.LignesAffichees = std::clamp(m.NombreLignes, 5, 10);
  d.HauteurListe = (d.LignesFixes + d.LignesAffichees) * (m.HauteurLigne + 1) + 4 +
                   (m.HauteurTitre > 0 ? m.HauteurTitre - m.HauteurLigne : 0);
  // Columns totalling 100 give the minimum of 160, columns totalling 300 give 306. Neither the
  // comment nor the row count affects the width, which `MesurerCommentaire` relies on.
  d.Largeur = std::max(160, m.LargeurColonnes + 6);
  d.CochesVisibles = m.Mode == 1 || m.Mode == 2;
  d.Hauteur = m.HauteurNonClient + d.HauteurListe + m.HauteurBoutons + (d.CochesVisibles ? m.HauteurCoches : 0) +
              m.HauteurCommentaire;
  d.LargeurBouton = d.Largeur / 2 - 3;
  return d;
}

bool ValidationPermise(uint8_t mode, bool auMoinsUneCoche, bool auMoinsUneLigneSelectionnee) {
  // Mode 0 is a choice by selected row, mode 2 accepts an empty set of ticks, and mode 1 or any
  // other value asks for at least one tick.
  switch (mode) {
    case 0: return auMoinsUneLigneSelectionnee;
    case 2: return true;
    default: return auMoinsUneCoche;
  }
}

TPlaceBoutonsCoches PlacerBoutonsCoches(int32_t w, int32_t h) {
  // The two tick buttons share their panel as the form describes them (`PlacementBoutonsCoches`).
  const TPlaceRepartie cocher = PlacerControleReparti(w, h, 2, 0, PlacementBoutonsCoches());
  // Both buttons get the same top, height and width from the shared placement, so only the left
  // edge is taken from this second one.
  const TPlaceRepartie decocher = PlacerControleReparti(w, h, 2, 1, PlacementBoutonsCoches());
  TPlaceBoutonsCoches p;
  p.Haut = cocher.Haut;
  p.Hauteur = cocher.Hauteur;
  p.Largeur = cocher.Largeur;
  p.GaucheCocher = cocher.Gauche;
  p.GaucheDecocher = decocher.Gauche;
  return p;
}

// ---------------------------------------------------------------- the window

namespace {

// Controls are looked up by these names in the constructor, and the event and placement names must
// match the entries of `GestionnairesListeSelection`. A panel stands before the buttons that name
// it as parent. The caption of `BtnDecocher` is cut in two literals because the `c` that follows
// is a hexadecimal digit and would otherwise be read as part of the escape.
const TDescriptionFiche DescriptionListeSelection = {
    {"FicheListeSelection", "TForm", "", Calculer("PlacerFenetreListeSelection", 0, 0, 200, 300), {}, TPoliceFiche(10, 0, "Arial"), clNone, 0,
     {{"BorderStyle", "bsSingle"}, {"BorderIcons", "biSystemMenu"}, {"Position", "poScreenCenter"}},
     {{"OnShow", "FormShow"}, {"OnActivate", "FormActivate"}, {"OnClose", "FormClose"}}},
    {"MemoCommentaire", "TMemo", "", Aligner(alTop, 20).HauteurSelonContenu(), {}, {}, clNone, 0,
     {{"ReadOnly", "True"}, {"TabStop", "False"}, {"WantReturns", "False"}, {"WordWrap", "True"}, {"Visible", "False"}}},
    {"PanelBtnCoche", "TLumPanel", "", Aligner(alTop, 33), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
    {"BtnCocher", "TButton", "PanelBtnCoche", PlacementBoutonsCoches(), {"EcnLstSelectionToutCocher", "Tout cocher"},
     TPoliceFiche(0, fsBold, "Arial"), clNone, 0, {{"TabStop", "False"}}, {{"OnClick", "BtnCocherClick"}}},
    {"BtnDecocher", "TButton", "PanelBtnCoche", PlacementBoutonsCoches(),
     {"EcnLstSelectionToutDecocher", "Tout d\xC3\xA9" "cocher"}, TPoliceFiche(0, fsBold, "Arial"), clNone, 0,
     {{"TabStop", "False"}}, {{"OnClick", "BtnDecocherClick"}}},
    {"PanelBouton", "TPanel", "", Aligner(alBottom, 31), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    // The two buttons share the bar's width.
    {"BtnAnnuler", "TButton", "PanelBouton", Repartir(0, 25, 5), {"KorConstAnnuler", "Annuler"}, {}, clNone, 0,
     {{"ModalResult", "mrCancel"}, {"Cancel", "True"}, {"TabStop", "False"}}},
    {"BtnValider", "TButton", "PanelBouton", Repartir(0, 25, 5), {"KorConstValider", "Valider"}, {}, clNone, 0,
     {{"ModalResult", "mrOk"}, {"TabStop", "False"}}},
    {"ListeSelection", "TLumSortedStringList", "", Aligner(alClient), {}, TPoliceFiche(9, fsBold, "Arial"), clWhite, 0,
     {{"FixedCols", "0"}, {"DefaultRowHeight", "19"}},
     {{"SurSelection", "ListeSelectionSurSelection"},
      {"SurAccederAuPremier", "ListeSelectionSurAccederAuPremier"},
      {"SurAvancer", "ListeSelectionSurAvancer"},
      {"SurSauverPointeurs", "ListeSelectionSurSauverPointeurs"},
      {"SurRestaurerPointeurs", "ListeSelectionSurRestaurerPointeurs"},
      {"SurSuppression", "ListeSelectionSurSuppression"},
      {"SurAccederInfoFantome", "ListeSelectionSurAccederInfoFantome"},
      {"SurParseur", "ListeSelectionSurParseur"},
      {"OnListKeyDown", "ListeSelectionKeyDown"},
      {"OnListMouseMove", "ListeSelectionMouseMove"}}},
};

using F = TFicheListeSelection;
// One table serves both the registration and each window built. A handler added to the description
// needs its entry here under the same name.
const TGestionnairesFiche& GestionnairesListeSelection() {
  static const TGestionnairesFiche gestionnaires = {
      {"FormShow", &F::FormShow},
      {"FormActivate", &F::FormActivate},
      {"FormClose", &F::FormClose},
      {"ListeSelectionSurSelection", &F::ListeSelectionSurSelection},
      {"ListeSelectionSurAccederAuPremier", &F::ListeSelectionSurAccederAuPremier},
      {"ListeSelectionSurAvancer", &F::ListeSelectionSurAvancer},
      {"ListeSelectionSurSauverPointeurs", &F::ListeSelectionSurSauverPointeurs},
      {"ListeSelectionSurRestaurerPointeurs", &F::ListeSelectionSurRestaurerPointeurs},
      {"ListeSelectionSurSuppression", &F::ListeSelectionSurSuppression},
      {"ListeSelectionSurAccederInfoFantome", &F::ListeSelectionSurAccederInfoFantome},
      {"ListeSelectionSurParseur", &F::ListeSelectionSurParseur},
      {"ListeSelectionKeyDown", &F::ListeSelectionKeyDown},
      {"ListeSelectionMouseMove", &F::ListeSelectionMouseMove},
      {"BtnCocherClick", &F::BtnCocherClick},
      {"BtnDecocherClick", &F::BtnDecocherClick},
      PlaceurFenetre<F>("PlacerFenetreListeSelection", [](F& f) { return f.PlaceFenetre(); }),
  };
  return gestionnaires;
}


}  // namespace

void EnregistrerFicheListeSelection() {
  EnregistrerDescriptionFiche("FicheListeSelection", DescriptionListeSelection, GestionnairesListeSelection());
}

TFicheListeSelection::TFicheListeSelection(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionListeSelection, GestionnairesListeSelection());
  MemoCommentaire = &ControleFiche<TMemo>(*this, "MemoCommentaire");
  PanelBtnCoche = &ControleFiche<TLumPanel>(*this, "PanelBtnCoche");
  BtnCocher = &ControleFiche<TButton>(*this, "BtnCocher");
  BtnDecocher = &ControleFiche<TButton>(*this, "BtnDecocher");
  ListeSelection = &ControleFiche<TLumSortedStringList>(*this, "ListeSelection");
  PanelBouton = &ControleFiche<TPanel>(*this, "PanelBouton");
  BtnAnnuler = &ControleFiche<TButton>(*this, "BtnAnnuler");
  BtnValider = &ControleFiche<TButton>(*this, "BtnValider");
  Liste().SetDefaultMinColWidth(19);
  Liste().SetLumOptions(SansSelection);
  // Each new window starts unrestricted, so a caller that wants the restriction must set it after
  // the construction, as `ChoisirCoches` does in its fill routine.
  ModeRestreint = false;
}

// Runs once the columns, `NombreLignes`, `Mode` and the creation option are set, since all of them
// are read here. The measures stay in `mesures_`, from which `ElargirAuxColonnes` later works out
// a new size.
void TFicheListeSelection::Dimensionner(TPoint Point, const std::string& Commentaire) {
  TLumStringList& l = Liste();
  TMesuresListeSelection& m = mesures_;
  m = {};
  m.NombreLignes = NombreLignes;
  m.AvecCreation = (l.LumOptions() & AvecCreation) != 0;
  m.HauteurLigne = l.DefaultRowHeight();
  m.HauteurTitre = HauteurTitre;
  // The columns as the list lays them out: widths, lines and its frame.
  m.LargeurColonnes = l.CalculerLargeurTotale();
  m.Mode = Mode;
  m.HauteurNonClient = Height() - ClientHeight();
  m.HauteurBoutons = PanelBouton->Height();
  m.HauteurCoches = PanelBtnCoche->Height();
  // Visibility and text are set before `MesurerCommentaire`, which skips a hidden memo and
  // otherwise measures the height this text takes.
  MemoCommentaire->SetVisible(!Commentaire.empty());
  MemoCommentaire->SetText(Commentaire.empty() ? std::string() : " " + Commentaire);
  const TDimensionsListeSelection d = MesurerCommentaire();
  l.ViderSelection();
  // The fixed rows drop to none while the row count changes, so that a smaller count never meets
  // the fixed rows of the earlier layout; the real number is set once the count is in place.
  l.SetFixedRows(0);
  l.SetRowCount(d.LignesGrille);
  l.SetFixedRows(d.LignesFixes);
  if (HauteurTitre > 0) l.DefinirHauteurLigne(0, HauteurTitre);
  l.DefinirNombreLignes(NombreLignes, 1, 0);
  PanelBtnCoche->SetVisible(d.CochesVisibles);
  // The screen-centred placement centres the window once its size is known.
  const TPoint coin = Position == poScreenCenter ? TPoint{(Screen().Width - d.Largeur) / 2, (Screen().Height - d.Hauteur) / 2}
                                                 : Point;
  Placer(Bounds(coin.X, coin.Y, d.Largeur, d.Hauteur));
  // Mode 1 needs a tick, so its button takes its first state from the table here. Mode 2 has
  // nothing to check, and mode 0 gets its state from the selection when the window is shown.
  if (Mode == 1) ActualiserBoutonValiderCoches();
}

TDimensionsListeSelection TFicheListeSelection::MesurerCommentaire() {
  // The comment's height is cleared first, so that a height measured earlier does not enter the
  // new one. One pass at the final width is enough, because the height found cannot change the
  // width.
  mesures_.HauteurCommentaire = 0;
  TDimensionsListeSelection d = DimensionnerListeSelection(mesures_);
  if (!MemoCommentaire->Visible()) return d;
  // The memo wraps at the window's width: that width first, then as high as the rows it shows.
  Placer(Bounds(Left(), Top(), d.Largeur, Height()));
  ReplacerControles(*this);
  mesures_.HauteurCommentaire = MemoCommentaire->Height();
  return DimensionnerListeSelection(mesures_);
}

void TFicheListeSelection::Placer(const TRect& bornes) {
  // The window's placement is a computed one in the description, so the bounds are stored before
  // the placement is asked for again.
  BornesFenetre = bornes;
  ReplacerControle(*this, *this);
}

// Needs an earlier `Dimensionner`: only the column width and the comment height are measured
// again, the rows, mode and button heights being those kept in `mesures_`. The top-left corner
// stays where it is.
void TFicheListeSelection::ElargirAuxColonnes() {
  mesures_.LargeurColonnes = Liste().CalculerLargeurTotale();
  // At its new width the comment may take more or fewer rows: the window's height follows, the
  // list keeping its own.
  const TDimensionsListeSelection d = MesurerCommentaire();
  Placer(Bounds(Left(), Top(), d.Largeur, d.Hauteur));
}

void TFicheListeSelection::FormShow(TComponent*) {
  Liste().DefinirNombreLignes(NombreLignes, 1, 0);
  // Runs the selection handler once by hand, so that in mode 0 the validation button is disabled
  // from the start when no row is selected. The caller's `Selection` slot therefore also gets a
  // first call with no click.
  ListeSelectionSurSelection(ListeSelection);
}

// The list takes the focus once the window is shown (it cannot before).
void TFicheListeSelection::FormActivate(TComponent*) {
  if (Liste().CanFocus()) Liste().SetFocus();
}

void TFicheListeSelection::FormClose(TComponent*, TCloseAction&) {
  // The caller's validation runs while the window is closing, so it can still read the list and
  // its selection. Cancelling does not call it.
  if (ModalResult == mrOk && SurValidation) SurValidation(this);
}

void TFicheListeSelection::ListeSelectionSurSelection(TComponent*) {
  // Only mode 0 ties the validation button to the selection; in the tick modes it belongs to
  // `ActualiserBoutonValiderCoches`. Once a row is chosen the button becomes the default one and
  // takes the focus, so Enter validates.
  if (Mode == 0) {
    const bool choisi = Liste().DonnerNombreLignesSelectionnees() > 0;
    BtnValider->SetEnabled(ValidationPermise(0, false, choisi));
    BtnValider->SetDefault(choisi);
    if (choisi && BtnValider->CanFocus()) BtnValider->SetFocus();
  }
  if (Selection) Selection(&Liste());
}

bool TFicheListeSelection::ListeSelectionSurAccederAuPremier(TComponent*, TListCoord Cellule) {
  return AccederPremier ? AccederPremier(&Liste(), Cellule) : false;
}

bool TFicheListeSelection::ListeSelectionSurAvancer(TComponent*, TListCoord Cellule) {
  return Avancer ? Avancer(&Liste(), Cellule) : false;
}

void TFicheListeSelection::ListeSelectionSurSauverPointeurs(TComponent*) {
  if (SauverPositions) SauverPositions(&Liste());
}

void TFicheListeSelection::ListeSelectionSurRestaurerPointeurs(TComponent*) {
  if (RestaurerPositions) RestaurerPositions(&Liste());
}

void TFicheListeSelection::ListeSelectionSurSuppression(TComponent*) {
  if (Suppression) Suppression(&Liste());
}

std::string TFicheListeSelection::ListeSelectionSurAccederInfoFantome(TComponent*, int32_t ACol, int32_t ARow) {
  return InfoFantome ? InfoFantome(&Liste(), ACol, ARow) : std::string();
}

int32_t TFicheListeSelection::ListeSelectionSurParseur(TComponent*, const std::string& Texte) {
  // Without a search slot the answer is -1, as 0 and above could be taken for a row.
  return Parseur ? Parseur(&Liste(), Texte) : -1;
}

void TFicheListeSelection::ListeSelectionKeyDown(TComponent*, uint16_t& Key, TShiftState) {
  TLumStringList& l = Liste();
  // Works in data rows counted from 1, 0 meaning no move. With nothing selected, Up goes to the
  // first row and Down to the last; at either end the selection stays.
  const int32_t derniere = l.RowCount() - l.FixedRows();
  const int32_t courante = l.DonnerNombreLignesSelectionnees() > 0 ? l.DonnerLigneSelectionnee(1) : 0;
  int32_t cible = 0;
  if (Key == VK_UP) cible = courante == 0 ? 1 : (courante >= 2 ? courante - 1 : 0);
  else if (Key == VK_DOWN) cible = courante == 0 ? derniere : (courante < derniere ? courante + 1 : 0);
  else return;
  // The key is consumed even when the selection cannot move, so the list does not act on it a
  // second time.
  Key = 0;
  if (cible < 1 || cible > derniere) return;
  l.ViderSelection();
  // Turns a data row into a grid row: with 2 fixed rows, data row 4 is grid row 4 + 2 - 1 = 5.
  l.SelectionnerLigne({0, cible + l.FixedRows() - 1});
  l.RendreSelectionVisible();
  l.InvaliderListe();
}

void TFicheListeSelection::ListeSelectionMouseMove(TComponent*, TShiftState, int32_t X, int32_t Y) {
  TLumStringList& l = Liste();
  const TListCoord cellule = l.CelluleSouris(X, Y);
  std::string nom;
  l.DonnerNomColonneAPosition(1, nom);
  // The pointer changes only over a data row of the leftmost column shown, and only if the first
  // column is named "Select". Renaming the tick column in `ChoisirCoches` would lose this.
  l.Cursor = cellule.X == l.LeftCol() && cellule.X >= 0 && cellule.Y >= l.FixedRows() && nom == "Select" ? 1 : crDefault;
}

namespace {

// Sets `Coche` on every row of the tick table, or clears it on every row the user may change.
void ChangerToutesCoches(bool coche) {
  if (!XiCoches) return;
  // Walks by number and not by tick: `ModifierXi` changes the tick, which would move the row
  // within key 3 in the middle of the walk.
  if (LirePremierXi(XiCoches, 1))
    do {
      TArticleCoche& a = ArticleCoche();
      if (!coche && ModeRestreint && !a.Modifiable) continue;
      if (a.Coche == (coche ? 1 : 0)) continue;
      a.Coche = coche ? 1 : 0;
      ModifierXi(XiCoches);
    } while (LireSuivantXi(XiCoches, 1));
}

}  // namespace

void TFicheListeSelection::BtnCocherClick(TComponent*) {
  ChangerToutesCoches(true);
  Liste().InvaliderListe();
  ActualiserBoutonValiderCoches();
}

void TFicheListeSelection::BtnDecocherClick(TComponent*) {
  ChangerToutesCoches(false);
  Liste().InvaliderListe();
  ActualiserBoutonValiderCoches();
}

// Answers only `mrOk` or `mrCancel`, whatever the window returned. `Remplir` runs with
// `FicheListeSelection` already set and reaches the window through it to declare columns, slots,
// row count and mode.
int32_t ChoisirDansListeSelection(TPoint Point, const std::string& Titre, const std::string& Commentaire,
                                  const std::function<void()>& Remplir,
                                  const std::function<void(TFicheListeSelection*)>& SurValidation,
                                  const std::function<void()>&, TPosition Placement) {
  if (!Remplir) return mrCancel;
  // A previous window still waiting for its release is deleted now, before the global is given the
  // new one.
  if (RetirerFicheALiberer(FicheListeSelection)) delete FicheListeSelection;
  FicheListeSelection = new TFicheListeSelection(&Application());
  TFicheListeSelection* f = FicheListeSelection;
  f->SetCaption(Titre);
  f->BtnAnnuler->SetCaption(TexteCleVersEcran("KorConstAnnuler", "Annuler"));
  f->BtnValider->SetCaption(TexteCleVersEcran("KorConstValider", "Valider"));
  f->SurValidation = nullptr;
  f->Liste().SupprimerColonnes();
  int32_t resultat = mrCancel;
  try {
    // The mode is set before `Remplir`, so a routine that says nothing gets a choice by row and
    // one that sets a mode keeps it.
    f->Mode = 0;
    Remplir();
    // Added after `Remplir`, which may replace the whole option set, as `ChoisirCoches` does with
    // `SetLumOptions(0)`; set earlier, the option would be lost.
    f->Liste().SetLumOptions(f->Liste().LumOptions() | AvecModification);
    f->Position = Placement;
    f->Dimensionner(Point, Commentaire);
    if (SurValidation) f->SurValidation = SurValidation;
    f->ModalResult = mrNone;
    resultat = f->ShowModal();
    // An application that is ending counts as a cancel, so the caller does not go on with the
    // choice.
    if (Application().Terminated()) resultat = mrCancel;
  } catch (...) {
    // The window is queued for release on a failure too, and the exception goes on to the caller.
    AjouterFicheALiberer(f, FicheListeSelection);
    throw;
  }
  AjouterFicheALiberer(f, FicheListeSelection);
  return resultat == mrOk ? mrOk : mrCancel;
}

// ---------------------------------------------------------------- painters

namespace {
void DessinerTexte(TLumStringList* l, TRect& r, const std::string& texte) {
  // The conversion to screen text is made here, so painters hand over text in the base's encoding,
  // translated titles included; converting it before the call would do it twice.
  DessinerTexteCellule(l->Canvas(), r, 2, 2, TexteBaseVersEcran(texte), DT_LEFT | DT_SINGLELINE);
}
}  // namespace

TPeintreColonne PeintreTexteListeSelection(std::function<std::string()> texte) {
  // The text function is called at each paint and not when the column is declared, so it answers
  // for the record current at that moment.
  return [texte](TLumStringList* l, int32_t, int32_t, TRect& r, TListLumDrawState) { DessinerTexte(l, r, texte()); };
}

TPeintreColonne PeintreTitreListeSelection(const char* cle, const char* defaut) {
  // Only the two pointers are captured, so the key and the default text must outlive the list's
  // columns; string literals do.
  return [cle, defaut](TLumStringList* l, int32_t, int32_t, TRect& r, TListLumDrawState) {
    TCanvas& c = l->Canvas();
    c.Font.Style = c.Font.Style | fsBold;
    c.Font.Color = clBlack;
    DessinerTexte(l, r, TraduireCleOuDefaut(cle, defaut));
  };
}

TPeintreColonne PeintreCreationListeSelection(std::function<std::string()> texte) {
  return [texte](TLumStringList* l, int32_t, int32_t, TRect& r, TListLumDrawState) {
    const std::string t = texte ? texte() : std::string();
    TCanvas& c = l->Canvas();
    // An empty creation cell shows the "Nouveau" prompt in bold navy; once the function gives a
    // text, that text is drawn in the list's own font.
    if (t.empty()) {
      c.Font.Style = c.Font.Style | fsBold;
      c.Font.Color = clNavy;
    }
    DessinerTexte(l, r, t.empty() ? TraduireCleOuDefaut("KorConstNouveau", "Nouveau") : t);
  };
}

TGardeSaisieListeSelection::TGardeSaisieListeSelection() {
  if (FicheListeSelection == nullptr) return;
  // While this guard lives, Escape and Enter no longer press the two buttons, so they can end a
  // cell's entry without closing the window. The destructor puts back the values kept here.
  annuler_ = FicheListeSelection->BtnAnnuler->Cancel;
  valider_ = FicheListeSelection->BtnValider->Default();
  FicheListeSelection->BtnAnnuler->Cancel = false;
  FicheListeSelection->BtnValider->SetDefault(false);
}

TGardeSaisieListeSelection::~TGardeSaisieListeSelection() {
  if (FicheListeSelection == nullptr) return;
  FicheListeSelection->BtnAnnuler->Cancel = annuler_;
  FicheListeSelection->BtnValider->SetDefault(valider_);
}

// ---------------------------------------------------------------- the tick table

namespace {
// Holds a single record number, 0 for none, so a second save overwrites the first: saves and
// restores cannot be nested.
uint32_t PositionSauvee = 0;
}

void CreerTableCoches() {
  DetruireTableCoches();
  CreerXi(XiCoches, 0, sizeof(TArticleCoche), 3);
  // The key segments are declared from field addresses inside the table's current record, hence
  // after `CreerXi`. Key 1 is the number, key 2 the display order and key 3 the tick, which puts
  // the ticked rows last.
  const TArticleCoche& a = ArticleCoche();
  DefinirCleXi(XiCoches, 1, 1, true);
  DefinirSegmentCleXi(XiCoches, 1, 1, &a.Numero, 4, ComparerCardinaux);
  DefinirCleXi(XiCoches, 2, 1, false);
  DefinirSegmentCleXi(XiCoches, 2, 1, &a.Rang, 4, ComparerEntiers);
  DefinirCleXi(XiCoches, 3, 1, false);
  DefinirSegmentCleXi(XiCoches, 3, 1, &a.Coche, 1, ComparerOctets);
  PositionSauvee = 0;
}

void DetruireTableCoches() {
  if (XiCoches) DetruireXi(XiCoches);
  XiCoches = nullptr;
  PositionSauvee = 0;
}

bool AjouterCoche(const TListeNumeros& liste, bool modifiable, int32_t rang, uint32_t numero, const std::string& libelle) {
  if (!XiCoches) return false;
  TArticleCoche a{};
  uint32_t position = 0;
  // A row starts ticked when its number is already in `liste`. The position found is required by
  // the search but not used.
  a.Coche = RechercherDansListeNumeros(numero, liste, position) ? 1 : 0;
  a.Modifiable = modifiable ? 1 : 0;
  a.Rang = rang;
  a.Numero = numero;
  a.Libelle.Ecrire(libelle);
  return AjouterDepuisXi(XiCoches, &a) != 0;
}

uint32_t CompterCoches() {
  uint32_t n = 0;
  // Ticked rows end key 3, so the count goes backwards and stops at the first unticked row: ticks
  // 0, 0, 1, 1 give 2 after three reads.
  if (XiCoches && LireDernierXi(XiCoches, 3))
    do {
      if (!ArticleCoche().Coche) break;
      ++n;
    } while (LirePrecedentXi(XiCoches, 3));
  return n;
}

void LireTableCoches(TListeNumeros& Liste) {
  // The list is emptied first, then filled in ascending number order, so it holds exactly the
  // ticked rows. A "none" row gives the number 0.
  ReinitialiserListeNumeros(Liste);
  if (XiCoches && LirePremierXi(XiCoches, 1))
    do {
      if (ArticleCoche().Coche) AjouterDansListeNumeros(ArticleCoche().Numero, Liste);
    } while (LireSuivantXi(XiCoches, 1));
}

bool AccederLigneCoches(TLumStringList* Liste, TListCoord Cellule) {
  // Turns a grid row into a position in key 2: grid row 4 under 2 fixed rows is position 3. A
  // fixed row gives 0 or less and is refused. Without a list, no fixed rows are counted.
  const int32_t position = Cellule.Y - (Liste ? Liste->FixedRows() : 0) + 1;
  return XiCoches && position >= 1 && PositionnerXi(XiCoches, 2, static_cast<uint32_t>(position));
}

// Has to follow the same key as `AccederLigneCoches`, otherwise the rows drawn after the first
// would not be those found by position.
bool AvancerCoches(TLumStringList*, TListCoord) { return XiCoches && LireSuivantXi(XiCoches, 2); }

void SauverPositionCoches(TLumStringList*) { PositionSauvee = XiCoches ? DonnerNumeroCourantXi(XiCoches) : 0; }

void RestaurerPositionCoches(TLumStringList*) {
  if (XiCoches && PositionSauvee != 0) LireArticleXi(XiCoches, PositionSauvee);
}

void ActualiserBoutonValiderCoches() {
  if (FicheListeSelection == nullptr) return;
  // Key 3 orders the rows by their tick: the last one is ticked when any is.
  const bool coche = XiCoches && LireDernierXi(XiCoches, 3) && ArticleCoche().Coche != 0;
  FicheListeSelection->BtnValider->SetEnabled(ValidationPermise(FicheListeSelection->Mode == 2 ? 2 : 1, coche, false));
}

void BasculerCoche(TLumStringList* Liste, int32_t, int32_t Row, TypeToucheDeValidation&, bool& Continuer) {
  Continuer = false;
  // The clicked row is made current first, since the table may stand on another one after a paint
  // or a button update.
  if (!AccederLigneCoches(Liste, {0, Row})) return;
  TArticleCoche& a = ArticleCoche();
  if (ModeRestreint && !a.Modifiable) return;
  a.Coche = a.Coche ? 0 : 1;
  // Written before the button is updated: `ActualiserBoutonValiderCoches` looks the tick up
  // through key 3 and replaces the current record.
  ModifierXi(XiCoches);
  if (Liste) Liste->InvaliderLigne(Row);
  ActualiserBoutonValiderCoches();
}

void DessinerCoche(TLumStringList* Liste, int32_t, int32_t, TRect& Rect, TListLumDrawState) {
  // Draws for the table's current record, not for the row number received, so it depends on the
  // access and advance slots having run. An unticked row is left blank.
  if (!XiCoches || !ArticleCoche().Coche || Liste == nullptr) return;
  // The window's mark and the screens' two marks (may change, locked) are one image list.
  TImageList& images = ImagesCochesEcrans();
  const int32_t image = ModeRestreint && !ArticleCoche().Modifiable ? 1 : 0;
  DessinerImageCentree(Liste->Canvas(), Rect, images, image);
}

// ---------------------------------------------------------------- fill routines

namespace {

// The 1-based position of the current record of `table` in its key `cle`.
int32_t RangCourant(TTableDomaine& table, int32_t cle) {
  // Used as a row's rank, so the tick list follows the order of the domain table's key. Gaps do no
  // harm: records at positions 1, 3 and 4 show as rows 1, 2 and 3, because the list counts
  // positions in key 2 and not rank values.
  return static_cast<int32_t>(DonnerPositionArticleXi(table.Xi(), table.NumeroCourant(), cle));
}

}  // namespace

void RemplirCochesNiveaux(const TListeNumeros& Liste, bool AvecVerrou, uint32_t Periode) {
  TTableDomaine& t = TableNiveau();
  if (!t.Xi()) return;
  // Period 0 means the selected one. It only matters with `AvecVerrou`, where the level is locked
  // if the coefficient hook answers true for it; without a hook every level stays changeable.
  const uint32_t periode = Periode ? Periode : PeriodeSelectionnee();
  ParcourirNiveaux([&] {
    const std::string nom = DonnerNomNiveau(false);
    if (nom.empty()) return false;
    const uint32_t niveau = t.NumeroCourant();
    bool modifiable = true;
    const auto& examenBlanc = CrochetsCoefficient().PeriodeExamenBlancDuNiveau;
    if (AvecVerrou && examenBlanc) modifiable = !examenBlanc(periode, niveau);
    AjouterCoche(Liste, modifiable, RangCourant(t, 2), niveau, nom);
    return false;
  });
}

void RemplirCochesClasses(const TListeNumeros& Liste, bool SeulementAffichees) {
  TTableDomaine& t = TableClasse();
  if (!t.Xi()) return;
  auto ajouter = [&] {
    const std::string nom = DonnerNomClasse();
    // Historical classes and classes without a name get no row, whichever walk is used.
    if (!EstClasseHistorique() && !nom.empty()) AjouterCoche(Liste, true, RangCourant(t, 2), t.NumeroCourant(), nom);
    return false;
  };
  if (SeulementAffichees) ParcourirClassesActivesVisibles(ajouter);
  else ParcourirClassesVisibles(ajouter);
}

void RemplirCochesNaturesSanctions(const TListeNumeros& Liste) {
  // The "none" row has number 0 and rank 0, so it comes before the records, whose ranks start at
  // 1. It is added before the table is tested and is therefore offered even without one.
  AjouterCoche(Liste, true, 0, 0, TraduireCleOuDefaut("KorConstAucune", "Aucune"));
  TTableDomaine& t = TableNatureSanction();
  if (!t.Xi()) return;
  ParcourirNaturesSanction([&] {
    AjouterCoche(Liste, true, RangCourant(t, 2), t.NumeroCourant(), DonnerNomNatureSanctionCourante());
    return false;
  });
}

void RemplirCochesDecideursSanctions(const TListeNumeros& Liste) {
  AjouterCoche(Liste, true, 0, 0, TraduireCleOuDefaut("KorConstAucun", "Aucun"));
  if (!TableAgent().Xi()) return;
  int32_t rang = 0;
  ParcourirAgentsParNom([&] {
    // The rank is a counter of the walk, not a key position, so the list keeps the order of the
    // walk by name.
    AjouterCoche(Liste, true, ++rang, TableAgent().NumeroCourant(), DonnerNomAgentFormate(2, false, false));
    return false;
  });
}

void RemplirCochesNaturesPunitions(const TListeNumeros& Liste, const std::set<uint8_t>& Genres) {
  TTableDomaine& t = TableNaturePunition();
  if (!t.Xi()) return;
  auto ajouter = [&] {
    AjouterCoche(Liste, true, RangCourant(t, 2), t.NumeroCourant(), DonnerLibelleNaturePunitionCourante());
    return false;
  };
  if (Genres.empty()) {
    ParcourirNaturesPunition(ajouter);
    return;
  }
  // The searches by kind move the table's current record, hence the position object. Each kind
  // from 0 to 4 that is asked for and found adds one row, ranked by its place in key 2 and not by
  // its kind.
  TTableDomaine::TPosition position(t);
  for (uint8_t genre = 0; genre <= 4; ++genre)
    if (Genres.count(genre) && RechercherNaturePunitionDuGenre(genre)) ajouter();
}

void RemplirCochesMetaMatieres(const TListeNumeros& Liste) {
  TTableDomaine& niveaux = TableNiveau();
  TTableDomaine& t = TableMetaMatiere();
  if (!niveaux.Xi() || !t.Xi()) return;
  // Works for the level the level table currently stands on, so the caller must have positioned
  // that table first.
  ParcourirMetaMatieresDeNiveau(niveaux.NumeroCourant(), [&] {
    const std::string nom = MetaMatiereCourante().Libelle.Lire();
    if (!nom.empty()) AjouterCoche(Liste, true, RangCourant(t, 2), t.NumeroCourant(), nom);
    return false;
  });
}

// ---------------------------------------------------------------- the usual tick list

int32_t ChoisirCoches(TPoint Point, const std::string& Titre, const std::string& Commentaire,
                      const std::function<void()>& Remplir, uint8_t Mode, bool Restreint, TListeNumeros& Liste,
                      int32_t largeur) {
  TGardeTableCoches garde;
  // The table is filled before the window exists, because the window's own fill routine takes the
  // row count from it. `AjouterCoche` refuses rows while there is no table, so the guard comes
  // first.
  if (Remplir) Remplir();
  const int32_t resultat = ChoisirDansListeSelection(Point, Titre, Commentaire, [&] {
    TFicheListeSelection& f = *FicheListeSelection;
    TLumStringList& l = f.Liste();
    l.SetLumOptions(0);
    l.AjouterColonne("Select", 20, nullptr, nullptr, DessinerCoche, BasculerCoche, "");
    l.AjouterColonne("Libelle", largeur, nullptr, nullptr, PeintreTexteListeSelection([] {
                       return XiCoches ? ArticleCoche().Libelle.Lire() : std::string();
                     }),
                     nullptr, "");
    f.AccederPremier = AccederLigneCoches;
    f.Avancer = AvancerCoches;
    f.SauverPositions = SauverPositionCoches;
    f.RestaurerPositions = RestaurerPositionCoches;
    f.NombreLignes = static_cast<int32_t>(DonnerNombreArticlesXi(XiCoches));
    f.Mode = Mode;
    // Set here and not before the call, because the window's constructor clears the flag.
    ModeRestreint = Restreint;
  });
  // `Liste` changes only on validation; after a cancel the caller finds it as it was. The ticks
  // are read before the guard goes out of scope.
  if (resultat == mrOk) LireTableCoches(Liste);
  ModeRestreint = false;
  return resultat;
}

}  // namespace korvale
