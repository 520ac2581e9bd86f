/*
 * Lists archived averages as a grid of classes against school years, lets the user mark cells and
 * deletes the marked ones. Showing the page creates the form, moves its panel into the host and
 * ends in Remplir, which rereads the archive, discards stale marks, rebuilds the columns and
 * finishes with Disposer. Clicks change CellulesMarquees, the painter reads it, and the purge
 * button turns its class positions into class numbers before deleting. The purgeAffichee flag
 * gates showing, hiding and refreshing, because a hidden form can still exist while it waits in
 * the release queue.
 */
#include "screens/grades/EcnAffPurgeHistorique.h"

#include <algorithm>
#include <array>
#include <vector>

#include "domain/grades/KorHistorique.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/KorListeClasses.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/messages/VclDialogue.h"

namespace korvale {

TFicheAffPurgeHistorique* FicheAffPurgeHistorique = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffPurgeHistorique);

namespace {

// Kept apart from the form pointer: after MasquerPurgeHistorique the pointer can still be set
// while the page no longer counts as shown.
bool purgeAffichee = false;

// A starting width for new columns; Disposer, called at the end of Remplir, replaces it with the
// one of the width class.
constexpr int32_t PurgeLargeurColonne = 80;
// Both tables are indexed through PurgeClasse, so width class 4 reads entry 3: columns of 80
// pixels and rows of 19. They must keep the same length, since one index serves both.
constexpr std::array<int32_t, 9> PurgeLargeursParClasse = {65, 65, 70, 80, 90, 100, 110, 110, 110};
constexpr std::array<int32_t, 9> PurgeHauteursParClasse = {16, 17, 18, 19, 20, 20, 20, 20, 20};
constexpr TColor PurgeCouleurMarquee = TColor(RGB(255, 191, 223));

const TDescriptionFiche DescriptionAffPurgeHistorique = {
    {"FicheAffPurgeHistorique", "TForm", "", Bornes(0, 0, 600, 400), {"", "Suppression des moyennes archivées"},
     TPoliceFiche(8, 0, "Arial"), clNone, 0, {{"BorderStyle", "bsNone"}}, {}},
    {"PanelAffPurgeHistorique", "TLumPanel", "", Aligner(alClient),
     {"EcnAffPurgeHistoriquePasDeHistorique", "Il n'y a pas de moyennes archivées."}, TPoliceFiche(0, fsBold, ""), clWhite,
     0, {{"BevelOuter", "bvNone"}}},
    // The title, the list (as wide as its columns, down to the buttons) and the buttons' row at
    // the bottom, stacked in the page.
    {"PanelEnTete", "TPanel", "PanelAffPurgeHistorique", Empiler(5, 5).Taille(TPlacement::Reste, 20),
     {"EcnAffPurgeHistoriqueEnTete", "  Suppression des moyennes archivées"}, TPoliceFiche(0, fsBold, ""), clNone, 0,
     {{"BevelOuter", "bvNone"}, {"Alignment", "taLeftJustify"}}},
    {"PanelListePurgeHistorique", "TPanel", "PanelAffPurgeHistorique", Empiler(5, 5).Taille(0, TPlacement::Reste), {}, {},
     clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"ListePurgeHistorique", "TLumStringList", "PanelListePurgeHistorique", Empiler().Taille(0, TPlacement::Reste), {},
     TPoliceFiche(8, 0, "Arial"), clWhite, 0, {{"FixedCols", "1"}, {"FixedRows", "1"}, {"ScrollBars", "ssBoth"}},
     {{"OnMouseDown", "ListePurgeHistoriqueMouseDown"}}},
    {"PanelBoutons", "TPanel", "PanelAffPurgeHistorique", Empiler(5, 5).Taille(TPlacement::Reste, 25), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"BtnPurger", "TButton", "PanelBoutons", EmpilerLigne().Taille(150, 25), {"EcnAffPurgeHistoriquePurger", "Supprimer la sélection"},
     {}, clNone, 0, {}, {{"OnClick", "BtnPurgerClick"}}},
};

// The keys must match the handler names written in the description. The static is built on the
// first call, so the returned reference stays valid for every form and for the registration.
const TGestionnairesFiche& GestionnairesAffPurgeHistorique() {
  static const TGestionnairesFiche gestionnaires = {
      {"ListePurgeHistoriqueMouseDown", &TFicheAffPurgeHistorique::ListePurgeHistoriqueMouseDown},
      {"BtnPurgerClick", &TFicheAffPurgeHistorique::BtnPurgerClick},
  };
  return gestionnaires;
}

// Clamps before subtracting, so class 0 gives index 0 instead of wrapping round, and class 12
// gives index 8, the last entry.
size_t PurgeClasse(uint8_t classe) { return std::clamp<size_t>(classe, 1, PurgeLargeursParClasse.size()) - 1; }

}  // namespace

TFicheAffPurgeHistorique::TFicheAffPurgeHistorique(TComponent* AOwner) : TForm(AOwner) {
  // Must come first: the lookups below find by name the controls this call builds.
  ConstruireFiche(*this, DescriptionAffPurgeHistorique, GestionnairesAffPurgeHistorique());
  PanelAffPurgeHistorique = &ControleFiche<TLumPanel>(*this, "PanelAffPurgeHistorique");
  PanelEnTete = &ControleFiche<TPanel>(*this, "PanelEnTete");
  PanelListePurgeHistorique = &ControleFiche<TPanel>(*this, "PanelListePurgeHistorique");
  ListePurgeHistorique = &ControleFiche<TLumStringList>(*this, "ListePurgeHistorique");
  PanelBoutons = &ControleFiche<TPanel>(*this, "PanelBoutons");
  BtnPurger = &ControleFiche<TButton>(*this, "BtnPurger");
  // The callback holds a bare pointer to the form, so the panel must not fire it once the form is
  // destroyed.
  PanelAffPurgeHistorique->OnPreResize = [this](TComponent*) { Disposer(); };
}

TFicheAffPurgeHistorique::~TFicheAffPurgeHistorique() {
  // The test keeps the destruction of an older form from clearing a pointer that already
  // designates another one.
  if (FicheAffPurgeHistorique == this) FicheAffPurgeHistorique = nullptr;
}

// Row 0 holds the titles, so row 1 is the first map entry; with three classes, rows 1 to 3 answer
// and row 4 gives null. The pointer leads into Liste and is dead once Remplir reassigns it.
const TClassePurge* TFicheAffPurgeHistorique::ClasseDeLigne(int32_t ligne) const {
  if (ligne < 1 || size_t(ligne) > Liste.Classes.size()) return nullptr;
  return &std::next(Liste.Classes.begin(), ligne - 1)->second;
}

void TFicheAffPurgeHistorique::DessinerAnnee(int32_t col, int32_t row, TRect& r) {
  TCanvas& c = ListePurgeHistorique->Canvas();
  const TClassePurge* classe = ClasseDeLigne(row);
  // Column 0 holds the class names, so column 1 is year 0. A column of 0 would wrap to a huge
  // index and be stopped by the bound test below.
  const size_t a = size_t(col - 1);
  if (!classe || a >= Liste.AnneesArchivees.size()) return;
  const int32_t annee = Liste.AnneesArchivees[a];
  if (!Liste.ContientAnnee(classe->PositionClasse, annee)) return;
  const bool marquee = CellulesMarquees.count({classe->PositionClasse, annee}) != 0;
  c.Brush.Color = marquee ? PurgeCouleurMarquee : clWhite;
  c.FillRect(r);
  c.Font.Style = TFontStyles(marquee ? fsBold : 0);
  c.Font.Color = clBlack;
  DessinerTexteCellule(c, r, 2, 2, marquee ? "X" : "·", DT_CENTER | DT_SINGLELINE);
}

void TFicheAffPurgeHistorique::Remplir() {
  Liste = ConstruireListePurge();
  // Marks of cells that no longer hold averages go.
  for (auto i = CellulesMarquees.begin(); i != CellulesMarquees.end();)
    i = Liste.ContientAnnee(i->first, i->second) ? std::next(i) : CellulesMarquees.erase(i);
  TLumStringList& l = *ListePurgeHistorique;
  // Done even when nothing is archived, because the year columns depend on the list just read.
  l.SupprimerColonnes();
  const bool donnees = !Liste.Classes.empty() && !Liste.AnneesArchivees.empty();
  if (donnees) {
    // Returns a painter that owns a copy of its title, since painting happens long after the
    // string passed here is gone.
    const auto titre = [](std::string texte) {
      return [texte](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
        TCanvas& c = liste->Canvas();
        c.Font.Style = fsBold;
        DessinerTexteCentre(c, r, texte, true);
      };
    };
    l.AjouterColonne("Classe", PurgeLargeurColonne, titre(TraduireCleOuDefaut("EcnAffPurgeHistoriqueClasse", "Classe")), {},
                     [this](TLumStringList* liste, int32_t, int32_t row, TRect& r, TListLumDrawState) {
                       if (const TClassePurge* c = ClasseDeLigne(row))
                         DessinerTexteCellule(liste->Canvas(), r, 5, 2, TexteBaseVersEcran(c->NomClasse),
                                              DT_LEFT | DT_SINGLELINE);
                     },
                     {}, "");
    // The year painter finds its year from the column number alone, so these columns must follow
    // the class column and keep the order of AnneesArchivees.
    for (int32_t annee : Liste.AnneesArchivees)
      l.AjouterColonne(std::to_string(annee), PurgeLargeurColonne, titre(TexteAnneeHistorique(annee)), {},
                       [this](TLumStringList*, int32_t col, int32_t row, TRect& r, TListLumDrawState) { DessinerAnnee(col, row, r); },
                       {}, "");
    l.SetRowCount(int32_t(Liste.Classes.size()) + 1);
    l.SetFixedRows(1);
    l.SetFixedCols(1);
  }
  PanelListePurgeHistorique->SetVisible(donnees);
  PanelBoutons->SetVisible(donnees);
  PanelAffPurgeHistorique->SetCaption(
      donnees ? std::string() : TexteCleVersEcran("EcnAffPurgeHistoriquePasDeHistorique", "Il n'y a pas de moyennes archiv\xE9" "es."));
  // Evaluated again here because the filtering above may have removed the last mark.
  BtnPurger->SetEnabled(!CellulesMarquees.empty());
  Disposer();
}

void TFicheAffPurgeHistorique::Disposer() {
  TLumStringList& l = *ListePurgeHistorique;
  const size_t k = PurgeClasse(IndiceClasseLargeur);
  TFont police = l.Font();
  police.SetSize(TailleFonteListeClasses(IndiceClasseLargeur));
  l.SetFont(police);
  l.SetDefaultColWidth(PurgeLargeursParClasse[k]);
  l.SetDefaultRowHeight(PurgeHauteursParClasse[k]);
  // Columns are numbered from 1 in this call, whereas the painting callbacks receive them from 0.
  for (int32_t n = 1; n <= l.DonnerNombreColonnes(); ++n) l.DefinirLargeurColonne(n, PurgeLargeursParClasse[k]);
  // Comes last because the list is as wide as its columns, whose widths have just changed.
  ReplacerControles(*this);
}

void TFicheAffPurgeHistorique::ListePurgeHistoriqueMouseDown(TComponent*, TMouseButton Button, TShiftState, int32_t X,
                                                             int32_t Y) {
  if (Button != mbLeft) return;
  // With these starting values ClasseDeLigne returns null and the click is ignored.
  int32_t col = -1, row = -1;
  ListePurgeHistorique->DonnerCelluleSouris(X, Y, col, row);
  const TClassePurge* classe = ClasseDeLigne(row);
  if (!classe || col < 1 || size_t(col) > Liste.AnneesArchivees.size()) return;
  const int32_t annee = Liste.AnneesArchivees[size_t(col - 1)];
  if (!Liste.ContientAnnee(classe->PositionClasse, annee)) return;
  const std::pair<uint32_t, int32_t> cellule{classe->PositionClasse, annee};
  // erase returns the number of marks removed: 0 means the cell was unmarked, so it is inserted
  // instead.
  if (!CellulesMarquees.erase(cellule)) CellulesMarquees.insert(cellule);
  BtnPurger->SetEnabled(!CellulesMarquees.empty());
  ListePurgeHistorique->Invalidate();
}

void TFicheAffPurgeHistorique::BtnPurgerClick(TComponent*) {
  if (CellulesMarquees.empty()) return;
  if (AfficherMessage(true,
                      TraduireCleOuDefaut("EcnAffPurgeHistoriqueConfirmation",
                                          "Voulez-vous supprimer les moyennes archiv\xE9" "es s\xE9lectionn\xE9" "es ?"),
                      "", kmConfirmation, mdbOuiNon, nullptr, 0, 0, 0, true) != mrYes)
    return;
  // Marks hold positions in name order, while the purge wants class numbers; a position absent
  // from the current list is skipped.
  std::vector<std::pair<uint32_t, int32_t>> cellules;
  for (const auto& [position, annee] : CellulesMarquees)
    if (const auto c = Liste.Classes.find(position); c != Liste.Classes.end()) cellules.emplace_back(c->second.Classe, annee);
  PurgerCellulesHistorique(cellules);
  // Emptied before Remplir so that the rebuilt page comes up with its button disabled.
  CellulesMarquees.clear();
  Remplir();
}

bool PurgeHistoriqueAffichee() { return purgeAffichee; }

void AfficherPurgeHistorique(TWinControl* Hote) {
  if (purgeAffichee) return;
  // A form left waiting by an earlier hide is taken off the release queue before being deleted
  // here, so the queue cannot free it a second time.
  if (FicheAffPurgeHistorique && RetirerFicheALiberer(FicheAffPurgeHistorique)) {
    delete FicheAffPurgeHistorique;
    FicheAffPurgeHistorique = nullptr;
  }
  // Must be set before ActualiserPurgeHistorique, which returns at once while the flag is false.
  purgeAffichee = true;
  FicheAffPurgeHistorique = new TFicheAffPurgeHistorique(&Application());
  TFicheAffPurgeHistorique& f = *FicheAffPurgeHistorique;
  f.PanelAffPurgeHistorique->Hide();
  f.PanelAffPurgeHistorique->SetParent(Hote);
  f.PanelAffPurgeHistorique->Show();
  ActualiserPurgeHistorique();
}

void MasquerPurgeHistorique() {
  if (!purgeAffichee) return;
  purgeAffichee = false;
  TFicheAffPurgeHistorique* f = FicheAffPurgeHistorique;
  if (!f) return;
  f->PanelAffPurgeHistorique->Hide();
  // The panel returns to its own form, so the host no longer holds a control of a form about to be
  // released.
  f->PanelAffPurgeHistorique->SetParent(f);
  f->PanelAffPurgeHistorique->Show();
  AjouterFicheALiberer(f, FicheAffPurgeHistorique);
}

void ActualiserPurgeHistorique() {
  if (!purgeAffichee || !FicheAffPurgeHistorique) return;
  FicheAffPurgeHistorique->Remplir();
}

void EnregistrerFicheAffPurgeHistorique() {
  EnregistrerDescriptionFiche("FicheAffPurgeHistorique", DescriptionAffPurgeHistorique, GestionnairesAffPurgeHistorique());
}

void TerminerPurgeHistorique() {
  purgeAffichee = false;
  if (FicheAffPurgeHistorique) {
    // Off the queue first, so that it is not freed twice; the destructor then clears the global
    // pointer.
    RetirerFicheALiberer(FicheAffPurgeHistorique);
    delete FicheAffPurgeHistorique;
  }
}

}  // namespace korvale
