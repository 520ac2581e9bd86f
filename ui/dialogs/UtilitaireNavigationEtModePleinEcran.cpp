/*
 * Lays out and drives a row of period, class and student controls, and supplies the handlers that
 * connect its lists to the installed source. A refill runs from Actualiser through the panel's
 * events to those handlers, which read the source; a choice runs the other way and ends in a
 * selection call on the source. The two sides share only list positions, so the extra leading
 * entries decide how a row maps to a class or a student.
 */
#include "ui/dialogs/UtilitaireNavigationEtModePleinEcran.h"

#include <algorithm>

#include "toolkit/ui/Dialogs.h"
#include "toolkit/ui/Images.h"
#include "ui/controls/ConstantesBC.h"
#include "ui/entry/ChampsSaisie.h"

namespace korvale {

namespace {

// Borrowed, not owned: nothing here deletes it, and panels use it until their destructor, so it
// has to outlive them or be reset to null first.
ISourceNavigationEleve* source_ = nullptr;

// The arrows' pictures: two 20 x 16 glyphs (normal, disabled) of a double arrow.
TBitmap Glyphe(const char* nom, bool gauche) {
  return GlyphesRessource(nom, 20, 16, clNavy, [gauche](TCanvas& c, int32_t x0, TColor) {
    for (int32_t x : {x0 + 3, x0 + 10}) {
      if (gauche) c.Polygon({{x, 8}, {x + 6, 2}, {x + 6, 14}});
      else c.Polygon({{x + 6, 8}, {x, 2}, {x, 14}});
    }
  });
}

void StylerPanel(TPanel* p) {
  p->Hide();
  p->SetCaption("");
  p->SetBevelInner(bvNone);
  p->SetBevelOuter(bvNone);
  p->SetBorderWidth(0);
  p->SetParentColor(true);
  p->ChangeFont([](TFont& f) {
    f.Name = "Arial";
    f.Style = fsBold;
    f.SetSize(8);
  });
}

}  // namespace

std::string TexteEntreeMultiple() { return DialogsTexte("KorConstMultiple", "< Multiple >"); }
std::string TexteEntreeTous() { return DialogsTexte("KorConstTousMAJ", "< TOUS >"); }

void DefinirSourceNavigationEleve(ISourceNavigationEleve* source) { source_ = source; }
ISourceNavigationEleve* SourceNavigationEleve() { return source_; }

// ---------------------------------------------------------------- TPanelNavigationEleve
TPanelNavigationEleve::TPanelNavigationEleve(TComponent* AOwner, bool avecClasse, bool avecEleve, bool avecPeriode)
    : TPanel(AOwner), AvecPeriode(avecPeriode), AvecClasse(avecClasse), AvecEleve(avecEleve) {
  CreerControles();
  StylerPanel(this);
}

// The destructor body runs before the base class's, so the selector leaves PanelPeriode while that
// panel still exists.
TPanelNavigationEleve::~TPanelNavigationEleve() { RetirerPeriode(); }

TLabel* TPanelNavigationEleve::CreerLibelle(const std::string& texte) {
  TLabel* l = new TLabel(this);
  l->SetParent(this);
  l->SetFont([] {
    TFont f;
    f.Name = "Arial";
    f.Style = fsBold;
    f.SetSize(10);
    return f;
  }());
  l->SetAutoSize(true);
  l->SetCaption(texte + ":");
  l->SetTop(2);
  return l;
}

// The event is passed as a pointer to member and read only when Escape is pressed, so a handler
// assigned after construction is still found.
TComboBox* TPanelNavigationEleve::CreerListe(const char* nom, TEchapEvent TPanelNavigationEleve::*echap) {
  TComboBox* c = new TComboBox(this);
  c->SetName(nom);
  c->SetParent(this);
  c->SetStyle(csDropDownList);
  c->SetParentFont(true);
  c->SetHeight(24);
  c->OnKeyDown = [this, echap](TComponent* s, uint16_t& key, TShiftState) {
    if (key == VK_ESCAPE && this->*echap) (this->*echap)(s, key);
  };
  return c;
}

// Sections switched off get no controls and their pointers stay null, which is why AvecClasse or
// AvecEleve is tested before they are used.
void TPanelNavigationEleve::CreerControles() {
  PanelPeriode = new TPanel(this);
  PanelPeriode->SetName("PanelPeriode");
  PanelPeriode->SetParent(this);
  StylerPanel(PanelPeriode);
  PanelPeriode->SetHeight(20);
  if (AvecClasse) {
    LabelClasse = CreerLibelle(DialogsTexte("KorConstClasse", "Classe"));
    ComboClasses = CreerListe("ComboClasses", &TPanelNavigationEleve::SurEchapClasse);
    ComboClasses->OnChange = [this](TComponent*) { SurChangementClasse(); };
  }
  if (AvecEleve) {
    auto bouton = [this](const char* nom, const char* ressource, bool gauche, void (TPanelNavigationEleve::*action)()) {
      TSpeedButton* b = new TSpeedButton(this);
      b->SetName(nom);
      b->SetParent(this);
      b->SetBounds(0, 0, 20, 20);
      b->Glyph() = Glyphe(ressource, gauche);
      b->OnClick = [this, action](TComponent*) { (this->*action)(); };
      return b;
    };
    BoutonPrecedent = bouton("BoutonElevePrecedent", "DOUBLEGAUCHE", true, &TPanelNavigationEleve::ElevePrecedent);
    BoutonSuivant = bouton("BoutonEleveSuivant", "DOUBLEDROITE", false, &TPanelNavigationEleve::EleveSuivant);
    LabelEleve = CreerLibelle(DialogsTexte("KorConstMAJEleve", "ÉLÈVE"));
    ComboEleves = CreerListe("ComboEleves", &TPanelNavigationEleve::SurEchapEleve);
    ComboEleves->OnChange = [this](TComponent*) { SurChangementEleve(); };
  }
  DisposerControles();
}

// Places the sections left to right and sets the panel's width to the total. Without the period, a
// class label 50 wide sits at 10, its list at 70, and the student section starts at 190.
void TPanelNavigationEleve::DisposerControles() {
  // The source arranges its selector before PanelPeriode's width is read on the next line. The
  // constructor also comes through here, so the source must accept this call before any selector
  // was inserted.
  if (AvecPeriode && source_) source_->DisposerSelecteurPeriodeCompact();
  int32_t x = (AvecPeriode ? PanelPeriode->Left() + PanelPeriode->Width() + 10 : 0) + 10;
  if (AvecClasse) {
    LabelClasse->SetLeft(x);
    ComboClasses->SetBounds(x + LabelClasse->Width() + 10, 0, 100, Height());
    x = ComboClasses->Left() + 120;
  }
  if (AvecEleve) {
    LabelEleve->SetLeft(x);
    const int32_t xb = x + LabelEleve->Width() + 10;
    BoutonPrecedent->SetBounds(xb, 0, 20, 20);
    ComboEleves->SetBounds(xb + 25, 0, 200, Height());
    BoutonSuivant->SetBounds(xb + 230, 0, 20, 20);
    x = xb + 265;
  }
  SetWidth(x);
}

// Order matters: filling the classes can select the first class in the source, and the student
// list is read after that.
void TPanelNavigationEleve::Actualiser() {
  if (AvecPeriode) AfficherPeriode();
  if (AvecClasse) RemplirClasses();
  if (AvecEleve) RemplirEleves();
  DisposerControles();
}

// A screen's own SurAfficherPeriode replaces the insertion and leaves periodeInseree_ false, so
// RetirerPeriode then does nothing. Otherwise the selector is inserted once, however often
// Actualiser runs; with no source yet, a later call can still do it.
void TPanelNavigationEleve::AfficherPeriode() {
  if (SurAfficherPeriode) {
    SurAfficherPeriode(this);
  } else if (source_ && !periodeInseree_) {
    source_->InsererSelecteurPeriode(PanelPeriode);
    periodeInseree_ = true;
  }
  PanelPeriode->Show();
}

void TPanelNavigationEleve::RetirerPeriode() {
  if (!periodeInseree_) return;
  periodeInseree_ = false;
  if (source_) source_->RetirerSelecteurPeriode();
}

void TPanelNavigationEleve::RemplirClasses() {
  if (SurRemplirClasses) SurRemplirClasses(ComboClasses);
  // Detected by its text, whichever handler filled the list; SurChangementClasse relies on the
  // entry being at position 0.
  AvecEntreeMultiple = ComboClasses->Items().IndexOf(TexteEntreeMultiple()) >= 0;
}

void TPanelNavigationEleve::SurChangementClasse() {
  // The event must come before the entry is deleted, because ChoisirClasse compares the list's
  // length with the table's. With the multiple entry, A and B, picking B gives row 2 and rank 1;
  // the deletion then moves the selection to row 1.
  if (SurClasseChoisie) SurClasseChoisie(ComboClasses);
  if (AvecEntreeMultiple) {
    // Once a single class is chosen the multiple entry goes.
    const int32_t i = ComboClasses->ItemIndex();
    ComboClasses->Items().Delete(0);
    ComboClasses->SetItemIndex(i > 0 ? i - 1 : -1);
    AvecEntreeMultiple = false;
  }
  if (AvecEleve) RemplirEleves();
}

void TPanelNavigationEleve::RemplirEleves() {
  if (SurRemplirEleves) SurRemplirEleves(ComboEleves);
  MettreAJourBoutonsEleve();
}

// Position 0 is the leading entry, so going back from the first student reaches it. An empty list
// with index -1 disables both arrows.
void TPanelNavigationEleve::MettreAJourBoutonsEleve() {
  const int32_t i = ComboEleves->ItemIndex();
  BoutonSuivant->SetEnabled(i + 1 < ComboEleves->Items().Count());
  BoutonPrecedent->SetEnabled(i > 0);
}

void TPanelNavigationEleve::ElevePrecedent() {
  if (TerminerSaisieEnCours(false) || ComboEleves->ItemIndex() <= 0) return;
  ComboEleves->SetItemIndex(ComboEleves->ItemIndex() - 1);
  MettreAJourBoutonsEleve();
  SurChangementEleve();
}

void TPanelNavigationEleve::EleveSuivant() {
  if (TerminerSaisieEnCours(false) || ComboEleves->ItemIndex() + 1 >= ComboEleves->Items().Count()) return;
  ComboEleves->SetItemIndex(ComboEleves->ItemIndex() + 1);
  MettreAJourBoutonsEleve();
  SurChangementEleve();
}

// Entry 0 may read as the multiple entry; after a choice it is rewritten as the all-students one.
// Deleting and inserting can disturb the current row, so the index taken at the start is put back.
void TPanelNavigationEleve::SurChangementEleve() {
  const int32_t i = ComboEleves->ItemIndex();
  if (SurEleveChoisi) SurEleveChoisi(ComboEleves);
  if (ComboEleves->Items().Count() > 0) {
    ComboEleves->Items().Delete(0);
    ComboEleves->Items().Insert(0, TexteEntreeTous());
  }
  ComboEleves->SetItemIndex(i);
  MettreAJourBoutonsEleve();
}

void LierNavigationPleinEcran(TPanelNavigationEleve& panneau, const std::function<void()>& fermer) {
  panneau.SurRemplirClasses = TUtilitaireModePleinEcran::RemplirClasses;
  panneau.SurClasseChoisie = [](TComponent* c) { TUtilitaireModePleinEcran::ChoisirClasse(static_cast<TComboBox*>(c)); };
  panneau.SurRemplirEleves = TUtilitaireModePleinEcran::RemplirEleves;
  panneau.SurEleveChoisi = [](TComponent* c) { TUtilitaireModePleinEcran::ChoisirEleve(static_cast<TComboBox*>(c)); };
  const TEchapEvent echap = [fermer](TComponent*, uint16_t& touche) {
    if (touche != 27 || !fermer) return;
    touche = 0;
    fermer();
  };
  panneau.SurEchapClasse = echap;
  panneau.SurEchapEleve = echap;
}

// ---------------------------------------------------------------- TUtilitaireModePleinEcran
int32_t TUtilitaireModePleinEcran::DonnerPositionClasse() {
  if (!source_) return -1;
  const std::vector<uint32_t> choisies = source_->ClassesSelectionnees();
  const std::vector<ISourceNavigationEleve::TClasse> classes = source_->Classes();
  // Several classes map to row 0, the multiple entry. With exactly one there is no such entry, so
  // the table rank is also the list row; an ident not found falls back to row 0, or -1 when the
  // table is empty.
  if (choisies.size() > 1) return 0;
  if (choisies.size() == 1) {
    auto it = std::find_if(classes.begin(), classes.end(),
                           [&](const ISourceNavigationEleve::TClasse& c) { return c.Ident == choisies[0]; });
    if (it != classes.end()) return static_cast<int32_t>(it - classes.begin());
  }
  return classes.empty() ? -1 : 0;
}

void TUtilitaireModePleinEcran::RemplirClasses(TComboBox* combo) {
  combo->Items().Clear();
  if (!source_) return;
  const size_t choisies = source_->ClassesSelectionnees().size();
  if (choisies > 1) combo->Items().Add(TexteEntreeMultiple());
  for (const ISourceNavigationEleve::TClasse& c : source_->Classes()) combo->Items().Add(c.Nom);
  combo->SetItemIndex(DonnerPositionClasse());
  // With no class selected yet, the row just set is the first class, and applying it gives the
  // source a class before students are read.
  if (choisies == 0) ChoisirClasse(combo);
}

void TUtilitaireModePleinEcran::ChoisirClasse(TComboBox* combo) {
  if (!source_ || combo->ItemIndex() < 0) return;
  const std::vector<ISourceNavigationEleve::TClasse> classes = source_->Classes();
  // With the multiple entry the list holds one entry more than the table.
  const int32_t rang = static_cast<int32_t>(classes.size()) < combo->Items().Count() ? combo->ItemIndex() - 1
                                                                                   : combo->ItemIndex();
  if (rang < 0 || rang >= static_cast<int32_t>(classes.size())) return;
  source_->SelectionnerClasse(classes[static_cast<size_t>(rang)].Ident);
}

// The leading entry shifts the students by one: rank 0 is row 1. No student or several give row 0.
int32_t TUtilitaireModePleinEcran::DonnerPositionEleve() {
  if (!source_ || source_->NombreElevesSelectionnes() != 1) return 0;
  return source_->RangEleveCourant() + 1;
}

void TUtilitaireModePleinEcran::RemplirEleves(TComboBox* combo) {
  combo->Items().Clear();
  if (!source_) return;
  combo->Items().Add(source_->NombreElevesSelectionnes() > 1 ? TexteEntreeMultiple() : TexteEntreeTous());
  for (const std::string& nom : source_->Eleves()) combo->Items().Add(nom);
  combo->SetItemIndex(DonnerPositionEleve());
}

void TUtilitaireModePleinEcran::ChoisirEleve(TComboBox* combo) {
  if (source_) source_->SelectionnerEleve(std::max(0, combo->ItemIndex()));
}

}  // namespace korvale
