/*
 * Builds the subject-order panel from a declarative description, paints its list by hand and turns
 * its buttons into calls on the order routines. A refresh reads the class selection, sets `Classe`
 * and the title, then has the form rebuild `Lignes`, resize the list's rows and recompute the
 * arrows. `Lignes` is the state shared by the painters, the selection and the button handlers;
 * list row 1 shows entry 0, because row 0 is the title. The buttons change the order first and
 * rebuild afterwards. The open flag has to be set before a refresh has any effect.
 */
#include "screens/grades/EcnDefinitionOrdreMatiere.h"

#include <algorithm>

#include "domain/structure/KorClasse.h"
#include "foundation/text/Traduction.h"
#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/StdCtrls.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/ConstantesBC.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

TFicheDefinitionOrdreMatiere* FicheDefinitionOrdreMatiere = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheDefinitionOrdreMatiere);

namespace {

// Opening returns at once when this is set; closing and refreshing return at once when it is
// clear.
bool EditeurOuvert = false;


// Indexed directly by the height class; entry 0 only fills the index, since the reader clamps to
// 1..6.
constexpr int32_t kUniteLigne[7] = {14, 14, 14, 14, 16, 19, 23};

// Each row names its parent in the third field. The two arrows take 2 * (2 + 24) = 52 pixels of
// the 55 given to the button panel, so a taller arrow needs a taller panel.
TDescriptionFiche ConstruireDescriptionOrdreMatiere() {
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  const TPlacement fleche = Empiler(2).Taille(26, 24);
  const TPlacement bouton = Empiler(2).Taille(TPlacement::Reste, 24);
  return {
      {"FicheDefinitionOrdreMatiere", "TForm", "", Bornes(0, 0, 320, 420),
       {"EcnDefinitionOrdreMatiereTitre", "Personnalisation des Bulletins"}, TPoliceFiche(8, 0, "Arial"), clNone, 0,
       {{"BorderStyle", "bsNone"}}},
      {"PanelPrincipal", "TPanel", "", Empiler().Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clNone, 0, plat},
      {"PanelTitrePerso", "TLumPanel", "PanelPrincipal", Empiler().Taille(TPlacement::Reste, 24), {}, TPoliceFiche(9, fsBold),
       clWhite, 0, {{"BevelOuter", "bvNone"}, {"Alignment", "taLeftJustify"}}},
      {"PanelPerso", "TPanel", "PanelPrincipal", Empiler(5, 5).Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clNone,
       0, plat},
      {"ListePerso", "TLumStringList", "PanelPerso", Empiler().Taille(TPlacement::Reste, TPlacement::Reste), {},
       TPoliceFiche(8), clNone, 0, {{"LumOptions", "AvecModification,AvecMultiSelec"}, {"FixedRows", "1"}},
       {{"SurSelection", "ListePersoSurSelection"}}},
      {"PanelBoutons", "TPanel", "PanelPerso", Empiler(2).Taille(TPlacement::Reste, 55), {}, {}, clNone, 0, plat},
      {"PanelFleches", "TPanel", "PanelBoutons", EmpilerLigne().Taille(28, TPlacement::Reste), {}, {}, clNone, 0, plat},
      {"BtnFlecheHaut", "TLumSpeedButton", "PanelFleches", fleche, {}, {}, clNone, 0,
       {{"Hint", "Monter la mati\xC3\xA8re"}}, {{"OnClick", "BtnFlecheHautClick"}}},
      {"BtnFlecheBas", "TLumSpeedButton", "PanelFleches", fleche, {}, {}, clNone, 0,
       {{"Hint", "Descendre la mati\xC3\xA8re"}}, {{"OnClick", "BtnFlecheBasClick"}}},
      {"PanelChoix", "TPanel", "PanelBoutons", EmpilerLigne(5).Taille(TPlacement::Reste, TPlacement::Reste), {}, {},
       clNone, 0, plat},
      {"BtnChoixModele", "TButton", "PanelChoix", bouton,
       {"EcnDefinitionOrdreMatiereChoisirModele", "Choisir une classe mod\xC3\xA8le"}, {}, clNone, 0, {},
       {{"OnClick", "BtnChoixModeleClick"}}},
      {"BtnOrdreParDefaut", "TButton", "PanelChoix", bouton,
       {"EcnDefinitionOrdreMatiereOrdreParDefaut", "Ordre alphab\xC3\xA9tique"}, {}, clNone, 0, {},
       {{"OnClick", "BtnOrdreParDefautClick"}}},
  };
}

// Built at the first call and kept, so the registration and every form constructed share one
// description.
const TDescriptionFiche& DescriptionOrdreMatiere() {
  static const TDescriptionFiche d = ConstruireDescriptionOrdreMatiere();
  return d;
}

const TGestionnairesFiche& GestionnairesOrdreMatiere() {
  using F = TFicheDefinitionOrdreMatiere;
  // The keys must match, letter for letter, the handler names written in the description above.
  static const TGestionnairesFiche g = {
      {"BtnFlecheHautClick", &F::BtnFlecheHautClick},
      {"BtnFlecheBasClick", &F::BtnFlecheBasClick},
      {"BtnOrdreParDefautClick", &F::BtnOrdreParDefautClick},
      {"BtnChoixModeleClick", &F::BtnChoixModeleClick},
      {"ListePersoSurSelection", &F::ListePersoSurSelection},
  };
  return g;
}

// The number list counts from 1, hence the loop from 1 to `nombre` included. The result is a copy,
// which a later change of the selection does not touch.
std::vector<uint32_t> ClassesSelectionneesOrdre() {
  std::vector<uint32_t> classes;
  const TListeNumeros& n = ListesAnnexes[3].Selection;
  for (uint32_t i = 1; i <= n.nombre; ++i) classes.push_back(DonnerElementListeNumeros(n, i));
  return classes;
}

// A triangle pointing up or down.
TBitmap GlypheFleche(bool haut) {
  // The points are shifted by `x` and take the colour received, so the same shape can be drawn at
  // several places of the bitmap. With x = 0 the upward triangle has its tip at (8, 3) and its
  // base from (2, 11) to (14, 11).
  return GlyphesRessource(haut ? "FLECHEHAUT" : "FLECHEBAS", 16, 16, clBlack, [haut](TCanvas& c, int32_t x, TColor couleur) {
    c.Brush.Color = couleur;
    c.Pen.Color = couleur;
    if (haut) c.Polygon({{x + 8, 3}, {x + 14, 11}, {x + 2, 11}});
    else c.Polygon({{x + 2, 5}, {x + 14, 5}, {x + 8, 13}});
  });
}

}  // namespace

// Starts with every flag off and turns on what the count allows: 0 or less gives the prompt alone,
// 1 gives everything, 3 gives `Modele` alone. `nomClasse` is used for a single class only.
TEtatEditeurOrdreMatieres DeciderEtatEditeurOrdreMatieres(int32_t classes, const std::string& nomClasse) {
  TEtatEditeurOrdreMatieres e;
  if (classes <= 0) {
    e.Titre = TexteCleVersEcran("EcnDefinitionOrdreMatiereSelectionnerClasse", "S\xE9lectionnez une classe");
    return e;
  }
  e.Modele = true;
  if (classes == 1) {
    e.Titre = TexteCleVersEcran("EcnDefinitionOrdreMatiereTitreSansListeClasse", "Ordre des mati\xE8res du relev\xE9 de") +
              " " + nomClasse;
    e.Liste = e.Fleches = e.OrdreParDefaut = true;
    return e;
  }
  // The literal is cut before "es" because a hexadecimal escape takes every hex digit that
  // follows: "\xE9es" would read the e as part of the escape.
  e.Titre = TexteCleVersEcran("EcnPersoBulletinAppliquez", "Appliquez l'ordre d'une classe mod\xE8le aux classes s\xE9lectionn\xE9" "es");
  return e;
}

// Clamping keeps the index inside the table: 0 gives class 1 and 14 pixels, 9 gives class 6 and 23
// pixels.
int32_t UniteLigneOrdreMatieres(int32_t classeHauteur) { return kUniteLigne[std::clamp(classeHauteur, 1, 6)]; }

// The controls exist only once `ConstruireFiche` has run, so the lookups by name come after it.
// The names must be those of the description.
TFicheDefinitionOrdreMatiere::TFicheDefinitionOrdreMatiere(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionOrdreMatiere(), GestionnairesOrdreMatiere());
  PanelPrincipal = &ControleFiche<TPanel>(*this, "PanelPrincipal");
  PanelTitrePerso = &ControleFiche<TLumPanel>(*this, "PanelTitrePerso");
  PanelPerso = &ControleFiche<TPanel>(*this, "PanelPerso");
  PanelBoutons = &ControleFiche<TPanel>(*this, "PanelBoutons");
  ListePerso = &ControleFiche<TLumStringList>(*this, "ListePerso");
  BtnFlecheHaut = &ControleFiche<TLumSpeedButton>(*this, "BtnFlecheHaut");
  BtnFlecheBas = &ControleFiche<TLumSpeedButton>(*this, "BtnFlecheBas");
  BtnChoixModele = &ControleFiche<TButton>(*this, "BtnChoixModele");
  BtnOrdreParDefaut = &ControleFiche<TButton>(*this, "BtnOrdreParDefaut");
  BtnFlecheHaut->SetGlyph(GlypheFleche(true));
  BtnFlecheHaut->SetNumGlyphs(2);
  BtnFlecheBas->SetGlyph(GlypheFleche(false));
  BtnFlecheBas->SetNumGlyphs(2);
  TLumStringList& l = *ListePerso;
  // The painters below fill the whole cell themselves, background included.
  l.DefaulTLumDrawing = false;
  // Column "1": the visibility, toggled by an entry that does not go on.
  l.AjouterColonne(
      "1", 20,
      [this](TLumStringList*, int32_t, int32_t, TRect& r, TListLumDrawState) {
        TCanvas& c = ListePerso->Canvas();
        c.Brush.Color = clBtnFace;
        c.FillRect(r);
        // Row -1 asks for the tick alone, over the grey background just filled.
        PeindreVisibilite(-1, r);
      },
      {}, [this](TLumStringList*, int32_t, int32_t row, TRect& r, TListLumDrawState) { PeindreVisibilite(row, r); },
      [this](TLumStringList* liste, int32_t, int32_t row, TypeToucheDeValidation&, bool& continuer) {
        continuer = false;
        // The title row gives a negative index and is turned away by the test that follows.
        const int32_t indice = row - liste->FixedRows();
        if (indice < 0 || size_t(indice) >= Lignes.size()) return;
        BasculerVisibiliteLigneOrdreMatiere(Lignes[size_t(indice)]);
        // The toggle changes no height and no order, so a repaint is enough and the rows are not
        // rebuilt.
        liste->InvaliderListe();
      },
      TexteCleVersEcran("EcnDefinitionOrdreMatiereVisibiliteDansReleve", "Visibilit\xE9 dans le relev\xE9"));
  l.AjouterColonne(
      "2", 270,
      [this](TLumStringList*, int32_t, int32_t, TRect& r, TListLumDrawState) {
        TCanvas& c = ListePerso->Canvas();
        c.Brush.Color = clBtnFace;
        c.FillRect(r);
        c.Font.Style = fsBold;
        c.Font.SetSize(10);
        c.Font.Color = clBlack;
        c.DrawText(TexteCleVersEcran("KorConstMatieres", "Mati\xE8res"), r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        // The list's cells share one canvas. `PeindreMatiere` sets the style but not the size, so
        // size 10 left here would carry over into the subject rows.
        c.Font.Style = 0;
        c.Font.SetSize(8);
      },
      {}, [this](TLumStringList*, int32_t, int32_t row, TRect& r, TListLumDrawState) { PeindreMatiere(row, r); }, {},
      TexteCleVersEcran("EcnDefinitionOrdreMatiereMatieresDuReleve", "Mati\xE8res du relev\xE9"));
  // This column has no entry callback: a subject row is there to be selected, not typed in.
  l.DefinirColonneEditableParNom("2", false);
}

TFicheDefinitionOrdreMatiere::~TFicheDefinitionOrdreMatiere() {
  // Clears the global only if it still names this form, so that destroying an old form does not
  // lose a newer one.
  if (FicheDefinitionOrdreMatiere == this) FicheDefinitionOrdreMatiere = nullptr;
}

// Draws the tick of one cell. A negative row is the title: no white background and no look at
// `Lignes`. A hidden subject, or a row past the data, stays a blank white cell.
void TFicheDefinitionOrdreMatiere::PeindreVisibilite(int32_t row, TRect r) {
  TCanvas& c = ListePerso->Canvas();
  const int32_t indice = row - ListePerso->FixedRows();
  const bool titre = row < 0;
  if (!titre) {
    c.Brush.Color = clWhite;
    c.FillRect(r);
    if (indice < 0 || size_t(indice) >= Lignes.size() || !Lignes[size_t(indice)].Visible) return;
  }
  // The green tick.
  const int32_t x = r.Left + (r.Right - r.Left - 10) / 2, y = r.Top + (r.Bottom - r.Top - 8) / 2;
  // The tick is 10 wide and 8 high. In a cell 20 wide and 34 high with its corner at (0, 0), x = 5
  // and y = 13, so it runs through (5, 17), (8, 20) and (15, 13).
  c.Pen.Color = TColor(0x00A000);
  c.Pen.Width = 2;
  c.MoveTo(x, y + 4);
  c.LineTo(x + 3, y + 7);
  c.LineTo(x + 10, y);
  // Puts the pen back to one pixel for whatever is drawn next on the same canvas.
  c.Pen.Width = 1;
}

// Fills the background before the range test, so a row without data is still wiped clean.
void TFicheDefinitionOrdreMatiere::PeindreMatiere(int32_t row, TRect r) {
  TCanvas& c = ListePerso->Canvas();
  const int32_t indice = row - ListePerso->FixedRows();
  const bool choisie = ListePerso->EstLigneSelectionnee(row);
  c.Brush.Color = choisie ? clHighlight : clWhite;
  c.FillRect(r);
  if (indice < 0 || size_t(indice) >= Lignes.size()) return;
  const TLigneOrdreMatiere& l = Lignes[size_t(indice)];
  // Selection wins over visibility: a hidden subject is written in the button grey, except while
  // its row is selected.
  c.Font.Color = choisie ? clHighlightText : l.Visible ? clBlack : clBtnFace;
  const int32_t unite = UniteLigneOrdreMatieres(ClasseHauteurFenetre);
  // Line 1: the subject in bold, its groups in italics at the right; line 2: the teachers.
  c.Font.Style = fsBold;
  const std::string matiere = DonnerLibelleMatiereOrdre(l);
  TRect z{r.Left + 10, r.Top + 1, r.Right - 4, r.Top + 1 + unite};
  c.DrawText(matiere, z, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  // Measured while the font is still bold; after the switch to italics the width would no longer
  // be that of the text drawn.
  const int32_t apres = r.Left + 10 + c.TextWidth(matiere) + 10;
  c.Font.Style = fsItalic;
  TRect g{apres, z.Top, r.Right - 4, z.Bottom};
  // When the subject leaves no room the zone is empty or reversed, and the groups are left out.
  if (g.Right > g.Left) c.DrawText(DonnerGroupesOrdre(l), g, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  c.Font.Style = 0;
  // Cut at the cell's bottom. With a unit of 16, a one-line row is 18 high: the second zone then
  // runs from 17 to 18 only.
  TRect p{r.Left + 10, z.Bottom, r.Right - 4, std::min(z.Bottom + unite, r.Bottom)};
  c.DrawText(DonnerProfesseursOrdre(l), p, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  c.Font.Color = clBlack;
}

int32_t TFicheDefinitionOrdreMatiere::LigneSelectionnee() const {
  if (ListePerso->DonnerNombreLignesSelectionnees() != 1) return -1;
  const int32_t indice = ListePerso->DonnerLigneSelectionnee(1) - 1;  // data rows from 1
  // A selected row lying past the rebuilt rows also counts as no selection.
  return indice >= 0 && size_t(indice) < Lignes.size() ? indice : -1;
}

// The handler is notified only when the list accepted the row. The arrows are recomputed in any
// case, as an index out of range leaves the selection empty.
void TFicheDefinitionOrdreMatiere::Selectionner(size_t indice) {
  ListePerso->ViderSelection();
  if (indice < Lignes.size() && ListePerso->AjouterLigneSelectionnee(int32_t(indice) + 1))
    ListePerso->NotifierSelection();
  ActualiserFleches();
}

// With three rows, index 0 allows down only, 1 both, 2 up only, and -1 neither. Adding 1 to `a`
// rather than taking 1 from the size avoids wrapping around on an empty list.
void TFicheDefinitionOrdreMatiere::ActualiserFleches() {
  const int32_t a = Classe != 0 ? LigneSelectionnee() : -1;
  BtnFlecheHaut->SetEnabled(a > 0);
  BtnFlecheBas->SetEnabled(a >= 0 && size_t(a) + 1 < Lignes.size());
}

// The row count must be set before the heights, which address rows 1 to n. `Classe` is read here,
// so a caller changing class sets it first.
void TFicheDefinitionOrdreMatiere::ActualiserOrdreMatieres(bool renumeroter) {
  Lignes = ConstruireLignesOrdreMatieres(Classe);
  if (renumeroter) RenumeroterOrdreMatieres(Lignes);
  const int32_t unite = UniteLigneOrdreMatieres(ClasseHauteurFenetre);
  TLumStringList& l = *ListePerso;
  l.SetRowCount(1 + int32_t(Lignes.size()));
  l.DefinirHauteurLigne(0, 2 * unite);
  // Each row is as high as its own text: two lines of 16 pixels give 34, the title row 32.
  for (size_t i = 0; i < Lignes.size(); ++i) l.DefinirHauteurLigne(int32_t(i) + 1, Lignes[i].NombreLignes * unite + 2);
  l.InvaliderListe();
  ActualiserFleches();
}

void TFicheDefinitionOrdreMatiere::ListePersoSurSelection(TLumCustomAbstractList*) {
  ActualiserFleches();
  // The subject cells are coloured by selection state, so they must be redrawn when it changes.
  ListePerso->InvaliderListe();
}

// The index is read before the move, because the rebuild replaces the rows. Selecting a - 1
// afterwards follows the subject, so repeated clicks keep moving the same one: from index 2 to 1,
// then to 0.
void TFicheDefinitionOrdreMatiere::BtnFlecheHautClick() {
  const int32_t a = LigneSelectionnee();
  if (Classe == 0 || a < 1) return;
  MonterLigneOrdreMatiere(Lignes, size_t(a), Classe);
  ActualiserOrdreMatieres(false);
  Selectionner(size_t(a - 1));
}

// Mirror of the upward move: the last row is refused, and the selection follows the subject to a +
// 1.
void TFicheDefinitionOrdreMatiere::BtnFlecheBasClick() {
  const int32_t a = LigneSelectionnee();
  if (Classe == 0 || a < 0 || size_t(a) + 1 >= Lignes.size()) return;
  DescendreLigneOrdreMatiere(Lignes, size_t(a), Classe);
  ActualiserOrdreMatieres(false);
  Selectionner(size_t(a + 1));
}

void TFicheDefinitionOrdreMatiere::BtnOrdreParDefautClick() {
  if (Classe == 0) return;
  OrdreParDefautMatieres(Lignes, Classe);
  // No renumbering, so the orders just laid down are shown as they stand.
  ActualiserOrdreMatieres(false);
}

void TFicheDefinitionOrdreMatiere::BtnChoixModeleClick() {
  // Taken before the chooser opens: the order is copied onto the classes selected at the moment of
  // the click.
  const std::vector<uint32_t> classes = ClassesSelectionneesOrdre();
  if (classes.empty() || !ChoisirClasse(BtnChoixModele)) return;
  const uint32_t modele = DonnerNumeroChoisi();
  if (modele == 0) return;
  CopierOrdreMatieresModele(modele, classes);
  // Goes through the full refresh, which reads the selection again and also covers the case of
  // several classes.
  ActualiserEditeurOrdreMatieres();
}

// ---------------------------------------------------------------- opening and closing

void AfficherEditeurOrdreMatieres(TWinControl* Conteneur) {
  if (EditeurOuvert || Conteneur == nullptr) return;
  // Set before the refresh at the end, which would otherwise return without filling anything.
  EditeurOuvert = true;
  CreerFicheMemorisee(FicheDefinitionOrdreMatiere);
  TFicheDefinitionOrdreMatiere& f = *FicheDefinitionOrdreMatiere;
  // Only the main panel moves into the container; the form itself is not shown here and keeps the
  // data and the handlers.
  DockerEmpile(f, *f.PanelPrincipal, *Conteneur, Empiler().Taille(TPlacement::Reste, TPlacement::Reste));
  f.PanelPrincipal->Show();
  ActualiserEditeurOrdreMatieres();
}

void FermerEditeurOrdreMatieres() {
  if (!EditeurOuvert) return;
  // Cleared first, so a refresh arriving during the closing does nothing.
  EditeurOuvert = false;
  TFicheDefinitionOrdreMatiere* f = FicheDefinitionOrdreMatiere;
  if (f == nullptr) return;
  f->Lignes.clear();
  // The panel must leave the container before the form is released, or the container would be left
  // with a control whose form is going away.
  DockerEmpile(*f, *f->PanelPrincipal, *f, Empiler().Taille(TPlacement::Reste, TPlacement::Reste));
  LibererFicheMemorisee(FicheDefinitionOrdreMatiere);
}

void ActualiserEditeurOrdreMatieres() {
  if (!EditeurOuvert || FicheDefinitionOrdreMatiere == nullptr) return;
  TFicheDefinitionOrdreMatiere& f = *FicheDefinitionOrdreMatiere;
  const std::vector<uint32_t> classes = ClassesSelectionneesOrdre();
  // With several classes this is 0, which also makes the arrow and default-order handlers return
  // at once.
  f.Classe = classes.size() == 1 ? classes.front() : 0;
  const TEtatEditeurOrdreMatieres e = DeciderEtatEditeurOrdreMatieres(
      int32_t(classes.size()), f.Classe != 0 ? TexteBaseVersEcran(DonnerNomClasseDeReference(f.Classe)) : std::string());
  f.PanelTitrePerso->SetCaption(e.Titre);
  // Disabling this panel covers the list and all the buttons it contains.
  f.PanelPerso->SetEnabled(e.Modele);
  f.ListePerso->SetVisible(e.Liste);
  f.BtnOrdreParDefaut->SetEnabled(e.OrdreParDefaut);
  f.ActualiserOrdreMatieres(true);
  // Comes after the rebuild, which sets the arrows from the selected row and would undo an earlier
  // setting.
  if (!e.Fleches) {
    f.BtnFlecheHaut->SetEnabled(false);
    f.BtnFlecheBas->SetEnabled(false);
  }
  ReplacerControles(f);
}

void InitialiserDefinitionOrdreMatiere() {
  // Registers the very tables the constructor uses, so the two cannot differ.
  EnregistrerDescriptionFiche("FicheDefinitionOrdreMatiere", DescriptionOrdreMatiere(), GestionnairesOrdreMatiere());
}

}  // namespace korvale
