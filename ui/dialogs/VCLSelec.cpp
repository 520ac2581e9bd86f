/*
 * Moves elements, held as numbers, between an origin list and a destination list, and lets the
 * arrows reorder the destination. The two number lists are the data; the two visible lists only
 * hold rows, counted from 1, and forward their requests to the selector's events. The transfer
 * buttons go through Transferer, which updates the numbers, rebuilds the selections by element and
 * ends in MettreAJour. That method is the common step after a change: it sets the row counts and
 * enables the buttons.
 */
#include "ui/dialogs/VCLSelec.h"

#include <algorithm>

#include "foundation/text/Traduction.h"
#include "toolkit/ui/Dialogs.h"
#include "toolkit/ui/Images.h"
#include "ui/controls/ConstantesBC.h"

namespace korvale {

namespace {

constexpr int32_t LargeurOrigineParDefaut = 113, LargeurBoutons = 60, LargeurFleches = 26;

// The arrows: two 12 x 12 glyphs (up, disabled).
TBitmap FlecheSelection(bool haut) {
  return GlyphesRessource(haut ? "FLECHEHAUTSELEC" : "FLECHEBASSELEC", 12, 12, clBlack,
                          [haut](TCanvas& c, int32_t x, TColor) {
                            if (haut) c.Polygon({{x + 1, 9}, {x + 10, 9}, {x + 5, 3}});
                            else c.Polygon({{x + 1, 3}, {x + 10, 3}, {x + 5, 9}});
                          });
}

// A number list freed on every path.
struct TListeLocale {
  TListeNumeros l{};
  TListeLocale() { InitialiserListeNumeros(l); }
  ~TListeLocale() { LibererListeNumeros(l); }
  TListeLocale(const TListeLocale&) = delete;
  TListeLocale& operator=(const TListeLocale&) = delete;
};

// ligne counts from 1, as rows do: row 1 is valeurs[0].
uint32_t Element(const TListeNumeros& l, int32_t ligne) {
  return DonnerElementListeNumeros(l, static_cast<uint32_t>(ligne));
}

}  // namespace

TLumSelection::TLumSelection(TComponent* AOwner) : TLumPanel(AOwner) {
  InitialiserListeNumeros(origine_);
  InitialiserListeNumeros(destination_);
  SetCaption("");
  // These bounds may trigger Resize before the panels exist; its parent test keeps the layout from
  // running then. At 314 wide, the other panels leave the destination about 115 (314 - 113 - 60 -
  // 26).
  SetBounds(Left(), Top(), 314, 174);
  coteOrigine_ = CreerPanelInterne(this, alLeft, LargeurOrigineParDefaut);
  panelBoutons_ = CreerPanelInterne(this, alLeft, LargeurBoutons);
  panelFleches_ = CreerPanelInterne(this, alRight, LargeurFleches);
  coteDestination_ = CreerPanelInterne(this, alClient, 0);
  listeOrigine_ = CreerListe(coteOrigine_, true);
  listeOrigine_->SetName("ListeOrigine");
  listeDestination_ = CreerListe(coteDestination_, false);
  listeDestination_->SetName("ListeDestination");
  auto bouton = [this](const char* nom, const std::string& libelle, int32_t haut, void (TLumSelection::*action)()) {
    TButton* b = new TButton(this);
    b->SetName(nom);
    b->SetParent(panelBoutons_);
    b->SetCaption(libelle);
    b->ChangeFont([](TFont& f) { f.Style |= fsBold; });
    b->SetBounds(1, haut, 58, 25);
    b->OnClick = [this, action](TComponent*) { (this->*action)(); };
    return b;
  };
  BtnAjouter = bouton("BtnAjouter", ">>", 0, &TLumSelection::TransfererVersDestination);
  BtnEnlever = bouton("BtnEnlever", "<<", 33, &TLumSelection::TransfererVersOrigine);
  BtnTous = bouton("BtnTous", DialogsTexte("VCLSelecT", "Tous"), 63, &TLumSelection::TransfererToutVersDestination);
  BtnAucun = bouton("BtnAucun", DialogsTexte("VCLSelec<", "Aucun"), 93, &TLumSelection::TransfererToutVersOrigine);
  auto fleche = [this](const char* nom, bool versLeHaut, int32_t haut, void (TLumSelection::*action)()) {
    TLumSpeedButton* b = new TLumSpeedButton(this);
    b->SetName(nom);
    b->SetParent(panelFleches_);
    b->SetTransparent(false);
    b->SetGlyph(FlecheSelection(versLeHaut));
    b->SetNumGlyphs(2);
    b->SetGlyphAlign(baCenter);
    b->SetBounds(2, haut, 22, 22);
    b->OnClick = [this, action](TComponent*) { (this->*action)(); };
    return b;
  };
  BtnHaut = fleche("BtnHaut", true, 0, &TLumSelection::MonterElement);
  BtnBas = fleche("BtnBas", false, 24, &TLumSelection::DescendreElement);
  // Comes last, because it reads both lists and enables buttons that have to exist by then.
  MettreAJour();
}

TLumSelection::~TLumSelection() {
  LibererListeNumeros(origine_);
  LibererListeNumeros(destination_);
}

// The selector owns the panel whatever its parent is. A width of 0 keeps the default one, for
// panels whose alignment decides it.
TLumPanel* TLumSelection::CreerPanelInterne(TWinControl* parent, TAlign align, int32_t largeur) {
  TLumPanel* p = new TLumPanel(this);
  p->SetParent(parent);
  p->SetBevelInner(bvNone);
  p->SetBevelOuter(bvNone);
  p->SetBorderWidth(0);
  p->SetCaption("");
  p->SetParentColor(true);
  p->SetParentFont(true);
  p->ParentShowHint = true;
  if (largeur > 0) p->SetWidth(largeur);
  p->SetAlign(align);
  return p;
}

TLumStringList* TLumSelection::CreerListe(TLumPanel* cote, bool origine) {
  CreerPanelInterne(cote, alTop, 0)->SetHeight(10);
  CreerPanelInterne(cote, alBottom, 0)->SetHeight(10);
  TLumPanel* support = CreerPanelInterne(cote, alClient, 0);
  TLumStringList* l = new TLumStringList(this);
  l->SetParent(support);
  l->SetDefaultRowHeight(16);
  l->SetRowCount(2);
  l->SetColCount(1);
  l->SetFixedCols(0);
  l->SetFixedRows(1);
  l->SupprimerColonnes();
  l->SetAlign(alClient);
  l->DefinirNombreLignes(0, 0, 0);
  // These adapters capture a reference to the selector's event member, not its present value, so a
  // handler assigned after construction is used. An unset event does nothing, or yields false or
  // an empty text.
  auto relais = [this](TListeSelecteur& e) {
    return [this, &e](TLumCustomAbstractList*) {
      if (e) e(this);
    };
  };
  auto requete = [this](TRequeteSelecteur& e) {
    return [this, &e](TLumCustomAbstractList*, TListCoord c) { return e ? e(this, c) : false; };
  };
  auto chaine = [this](TChaineSelecteur& e) {
    return [this, &e](TLumCustomAbstractList*, int32_t col, int32_t row) { return e ? e(this, col, row) : std::string(); };
  };
  l->SurAvancer = requete(origine ? SurAvancerOrigine : SurAvancerDestination);
  l->SurAccederAuPremier = requete(origine ? SurAccederAuPremierOrigine : SurAccederAuPremierDestination);
  l->SurSauverPointeurs = relais(origine ? SurSauverOrigine : SurSauverDestination);
  l->SurRestaurerPointeurs = relais(origine ? SurRestaurerOrigine : SurRestaurerDestination);
  l->SurSuppression = relais(origine ? SurSuppressionOrigine : SurSuppressionDestination);
  l->SurAccederInfoFantome = chaine(origine ? SurAccederInfoFantomeOrigine : SurAccederInfoFantomeDestination);
  // A selection in one list clears the other's.
  auto selection = [this, origine] {
    // Looked up when the selection happens: while the origin list is being created,
    // listeDestination_ is not set yet.
    TLumStringList* autre = origine ? listeDestination_ : listeOrigine_;
    autre->ViderSelection();
    autre->InvaliderListe();
    MettreAJour();
    TListeSelecteur& e = origine ? SurSelectionOrigine : SurSelectionDestination;
    if (e) e(this);
  };
  l->SurSelection = [selection](TLumCustomAbstractList*) { selection(); };
  l->OnListDblClick = [this, origine, selection](TComponent*) {
    if (!validerSurDblClick_) selection();
    else if (origine) TransfererVersDestination();
    else TransfererVersOrigine();
  };
  return l;
}

// The destination takes the element at its end, keeping the order of arrival, while the origin
// finds the place itself. The display is refreshed only when the list reports an addition, and
// OnListeChange is not raised.
void TLumSelection::AjouterElement(uint32_t element, bool dansDestination) {
  const bool ajoute =
      dansDestination ? AjouterEnFinDeListeNumeros(element, destination_) : AjouterDansListeNumeros(element, origine_);
  if (ajoute) MettreAJour();
}

void TLumSelection::Vider() {
  for (TLumStringList* l : {listeOrigine_, listeDestination_}) {
    l->ViderSelection();
    l->DefinirNombreLignes(0, 0, 0);
    l->SupprimerColonnes();
  }
  ReinitialiserListeNumeros(origine_);
  ReinitialiserListeNumeros(destination_);
  MettreAJour();
}

bool TLumSelection::Passe(uint32_t element) const { return !SurRequetePassage || SurRequetePassage(const_cast<TLumSelection*>(this), element); }

// Asked with the number of elements requested and the number the filter let through; false cancels
// the whole move, not just some elements.
bool TLumSelection::AccepterTransfert(uint32_t demandes, uint32_t accordes) {
  return !SurRequeteTransfert || SurRequeteTransfert(this, demandes, accordes);
}

// Turns elements back into rows after a list changed. The destination is in arrival or arrow
// order, so it needs the sequential search; the origin uses the ordinary one. An element absent
// from the list is skipped.
void TLumSelection::SelectionnerElements(TLumStringList* liste, const TypeTableauIndices& elements,
                                         const TypeTableauIndices& ensemble, bool sequentiel) {
  for (uint32_t i = 0; i < elements.nombre; ++i) {
    uint32_t position = 0;
    const bool trouve = sequentiel ? RechercherSequentiellementDansListeNumeros(elements.valeurs[i], ensemble, position)
                                   : RechercherDansListeNumeros(elements.valeurs[i], ensemble, position);
    if (trouve) liste->AjouterLigneSelectionnee(static_cast<int32_t>(position));
  }
}

void TLumSelection::TransfererVersDestination() { Transferer(false, false); }
void TLumSelection::TransfererVersOrigine() { Transferer(true, false); }
void TLumSelection::TransfererToutVersDestination() { Transferer(false, true); }
void TLumSelection::TransfererToutVersOrigine() { Transferer(true, true); }

// Splits the requested elements into passent and restent, moves the first and leaves the second
// selected where they were. Say the origin holds 3, 5, 8 with 3 and 8 selected and the filter
// refuses 8: the request is 2 against 1, 3 goes to the end of the destination and is selected
// there, and 8 stays selected in the origin, now on row 2.
void TLumSelection::Transferer(bool versOrigine, bool tout) {
  TListeNumeros& depuis = versOrigine ? destination_ : origine_;
  TListeNumeros& vers = versOrigine ? origine_ : destination_;
  TLumStringList* listeDepuis = versOrigine ? listeDestination_ : listeOrigine_;
  TLumStringList* listeVers = versOrigine ? listeOrigine_ : listeDestination_;
  if (tout && depuis.nombre == 0) return;
  // Returns to the origin need the permission, except for the all-to-origin button (which that
  // permission disables).
  const bool autorise = !versOrigine || tout || BtnEnleverAutorise;
  TListeLocale passent, restent, selectionVers;
  const uint32_t demandes = tout ? depuis.nombre : static_cast<uint32_t>(listeDepuis->DonnerNombreLignesSelectionnees());
  for (uint32_t i = 1; i <= demandes; ++i) {
    // The elements are copied out before anything moves, since a removal shifts the rows that
    // follow.
    const uint32_t e = tout ? depuis.valeurs[i - 1] : Element(depuis, listeDepuis->DonnerLigneSelectionnee(static_cast<int32_t>(i)));
    AjouterDansListeNumeros(e, autorise && Passe(e) ? passent.l : restent.l);
  }
  // A refusal skips the move and keeps both selections, but MettreAJour and OnListeChange still
  // run.
  if (autorise && AccepterTransfert(demandes, passent.l.nombre)) {
    // The whole-list buttons add to the receiving list's selection, the others replace it; kept
    // by element, since insertions into the origin move its rows.
    if (tout)
      for (int32_t i = 1; i <= listeVers->DonnerNombreLignesSelectionnees(); ++i)
        AjouterDansListeNumeros(Element(vers, listeVers->DonnerLigneSelectionnee(i)), selectionVers.l);
    for (uint32_t i = 0; i < passent.l.nombre; ++i) {
      const uint32_t e = passent.l.valeurs[i];
      if (versOrigine) {
        SupprimerSequentiellementDeListeNumeros(e, destination_);
        AjouterDansListeNumeros(e, origine_);
      } else {
        SupprimerDeListeNumeros(e, origine_);
        AjouterEnFinDeListeNumeros(e, destination_);
      }
      AjouterDansListeNumeros(e, selectionVers.l);
    }
    listeVers->ViderSelection();
    SelectionnerElements(listeVers, selectionVers.l, vers, !versOrigine);
    // Raised when both number lists are already up to date, but before the giving list's selection
    // is rebuilt and the row counts are refreshed.
    TPassageEvent& passage = versOrigine ? SurPassageVersOrigine : SurPassageVersDestination;
    if (passage) passage(this, passent.l);
    listeDepuis->ViderSelection();
    SelectionnerElements(listeDepuis, restent.l, depuis, versOrigine);
  }
  MettreAJour();
  if (OnListeChange) OnListeChange(this);
}

// Row r is valeurs[r - 1]. On row 3, indices 2 and 1 are swapped and the selection follows the
// element to row 2.
void TLumSelection::MonterElement() {
  if (listeDestination_->DonnerNombreLignesSelectionnees() != 1) return;
  const int32_t r = listeDestination_->DonnerLigneSelectionnee(1);
  if (r <= 1) return;
  std::swap(destination_.valeurs[r - 1], destination_.valeurs[r - 2]);
  listeDestination_->ViderSelection();
  listeDestination_->AjouterLigneSelectionnee(r - 1);
  // After the swap the moved element is at r - 2: the event receives the pair from top to bottom,
  // the moved one first.
  if (OnClicUp) OnClicUp(this, destination_.valeurs[r - 2], destination_.valeurs[r - 1]);
  MettreAJour();
  if (OnListeChange) OnListeChange(this);
}

void TLumSelection::DescendreElement() {
  if (listeDestination_->DonnerNombreLignesSelectionnees() != 1) return;
  const int32_t r = listeDestination_->DonnerLigneSelectionnee(1);
  // The last row cannot go down: with 3 elements, row 3 stops here and row 2 swaps indices 1 and
  // 2.
  if (r < 1 || r >= static_cast<int32_t>(destination_.nombre)) return;
  std::swap(destination_.valeurs[r - 1], destination_.valeurs[r]);
  listeDestination_->ViderSelection();
  listeDestination_->AjouterLigneSelectionnee(r + 1);
  // Also top to bottom after the swap, so here the moved element comes second, unlike in OnClicUp.
  if (OnClicDown) OnClicDown(this, destination_.valeurs[r - 1], destination_.valeurs[r]);
  MettreAJour();
  if (OnListeChange) OnListeChange(this);
}

void TLumSelection::MettreAJour() {
  // With a filter set, a button needs at least one element that would pass, not merely a non-empty
  // list or selection; the search stops at the first one found.
  auto unPasse = [this](TLumStringList* liste, const TListeNumeros& ensemble, bool selectionSeule) {
    if (!SurRequetePassage) return selectionSeule ? liste->DonnerNombreLignesSelectionnees() > 0 : ensemble.nombre > 0;
    if (selectionSeule) {
      for (int32_t i = 1; i <= liste->DonnerNombreLignesSelectionnees(); ++i)
        if (Passe(Element(ensemble, liste->DonnerLigneSelectionnee(i)))) return true;
      return false;
    }
    for (uint32_t i = 0; i < ensemble.nombre; ++i)
      if (Passe(ensemble.valeurs[i])) return true;
    return false;
  };
  BtnAjouter->SetEnabled(unPasse(listeOrigine_, origine_, true));
  BtnEnlever->SetEnabled(BtnEnleverAutorise && unPasse(listeDestination_, destination_, true));
  BtnTous->SetEnabled(unPasse(listeOrigine_, origine_, false));
  BtnAucun->SetEnabled(BtnEnleverAutorise && unPasse(listeDestination_, destination_, false));
  for (auto [liste, ensemble] : {std::pair{listeOrigine_, &origine_}, {listeDestination_, &destination_}}) {
    liste->DefinirNombreLignes(static_cast<int32_t>(ensemble->nombre), 0, 0);
    liste->RendreSelectionVisible();
    liste->InvaliderListe();
  }
  const bool un = listeDestination_->DonnerNombreLignesSelectionnees() == 1;
  const int32_t r = un ? listeDestination_->DonnerLigneSelectionnee(1) : 0;
  // The position decides first and the events can only withdraw the permission. With 3 elements,
  // row 1 can get only the down arrow and row 3 only the up arrow; no selected row, or several,
  // gets neither.
  bool haut = un && r > 1;
  if (haut && SurAutoriserBoutonHaut) haut = SurAutoriserBoutonHaut(this);
  bool bas = un && r < static_cast<int32_t>(destination_.nombre);
  if (bas && SurAutoriserBoutonBas) bas = SurAutoriserBoutonBas(this);
  BtnHaut->SetEnabled(haut);
  BtnBas->SetEnabled(bas);
}

// A width that would leave 15 pixels or less beside the buttons is ignored: at a width of 314 with
// 60 for the buttons, 239 is refused and 238 taken.
void TLumSelection::SetFenetreOrigineWidth(int32_t v) {
  if (v == fenetreOrigineWidth_ || v >= Width() - panelBoutons_->Width() - 15) return;
  fenetreOrigineWidth_ = v;
  coteOrigine_->SetWidth(v);
  listeOrigine_->SetWidth(v);
}

void TLumSelection::Resize() {
  TLumPanel::Resize();
  if (Parent()) DisposerControles();
}

void TLumSelection::DisposerControles() {
  // The origin takes half the room once the selector has some: a layout while its parent has no
  // size yet (a form's stacks not laid out) would leave the origin no width.
  if (!premiereDisposition_ && ClientWidth() > LargeurOrigineParDefaut + LargeurBoutons + LargeurFleches) {
    premiereDisposition_ = true;
    // A width set earlier to anything but 113 is kept. Otherwise 86, the button strip plus the
    // arrow strip, is taken off first: a client width of 314 gives 114 to the origin and leaves
    // 114 to the destination.
    if (fenetreOrigineWidth_ == LargeurOrigineParDefaut) {
      fenetreOrigineWidth_ = (ClientWidth() - 86) / 2;
      coteOrigine_->SetWidth(fenetreOrigineWidth_);
    }
  }
  if (AvecRetaillage) {
    for (TLumStringList* l : {listeOrigine_, listeDestination_}) {
      l->SetScrollBars(ssVertical);
      const int32_t colonnes = std::max(1, l->ColCount());
      // One pixel per column is set aside, and 4 for a single border: 200 wide with two columns
      // gives (200 - 2 - 4) / 2 = 97. colonnes is at least 1, which avoids dividing by zero when
      // the list has no column.
      const int32_t largeur = (l->Width() - colonnes - (l->BorderStyle() == bsSingle ? 4 : 0)) / colonnes;
      l->SetDefaultColWidth(largeur);
      for (int32_t c = 0; c < l->ColCount(); ++c) l->DefinirLargeurColonneGrille(c, largeur);
    }
  }
  // Centres both groups, and pins them to the top when the height is too small. A client height of
  // 174 gives m = 87: the four buttons start at 34, 27 apart, and the arrows sit at 64 and 88.
  const int32_t m = ClientHeight() / 2;
  const int32_t t = m < 54 ? 0 : m - 53;
  int32_t y = t;
  for (TButton* b : {BtnAjouter, BtnEnlever, BtnTous, BtnAucun}) {
    b->SetBounds(2, y, 58, 25);
    y += 27;
  }
  const int32_t a = m < 24 ? 0 : m - 23;
  BtnHaut->SetBounds(2, a, 22, 22);
  BtnBas->SetBounds(2, a + 24, 22, 22);
}

}  // namespace korvale
