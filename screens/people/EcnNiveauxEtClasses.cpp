/*
 * Lists levels and classes from one temporary table and lets the selected row drive the level or
 * class table and the current display tab. Showing creates the form, docks its panel and fills it;
 * a fill rebuilds the table, looks for the remembered order and calls the selection handler
 * itself. That order, rather than a row number, carries the selection across rebuilds. The save
 * and restore handlers work as a pair and share one stack, so each restore undoes the latest save.
 */
#include "screens/people/EcnNiveauxEtClasses.h"

#include <algorithm>
#include <vector>

#include "domain/structure/KorClasse.h"
#include "domain/structure/KorNiveau.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/people/KorNiveauxEtClasses.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/ColonnesTexte.h"

namespace korvale {

TFicheListeNiveauxEtClasses* FicheListeNiveauxEtClasses = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheListeNiveauxEtClasses);
PXi TableNiveauxEtClasses = nullptr;
// Holds the `Ordre` value of the row last selected, not its position; it changes only when a
// selected row has been read.
int32_t OrdreSelectionne = 0;

namespace {

bool niveauxEtClassesAffichee = false;
// Record numbers in the temporary table, one per save; 0 stands for a save made without a table.
std::vector<uint32_t> pileNiveauxEtClasses;

// Valid only with a table positioned on a row; it reads the record in place, so the next
// positioning changes what it shows.
const TNiveauOuClasse& LigneNiveauxEtClasses() { return *reinterpret_cast<const TNiveauOuClasse*>(TableNiveauxEtClasses); }

// The rows of the table in key-1 order; a level shows the level's caption and its name.
class TGestionNiveauxEtClasses : public TGestionAffichageTableTravail {
 public:
  TGestionNiveauxEtClasses() : TGestionAffichageTableTravail(TableNiveauxEtClasses, "ColNomNiveauOuClasse") {}

 protected:
  void TexteLigneCourante(std::string& texte) override {
    const TNiveauOuClasse& l = LigneNiveauxEtClasses();
    // `Numero` is a record of the level table or of the class table depending on this flag. The
    // translated caption is converted to the base's encoding before the name is joined to it.
    if (l.EstNiveau)
      texte = TexteEcranVersBase(TraduireCleOuDefaut("EcnNiveauxEtClassesNiveau", "Niveau ")) + DonnerNomNiveauDeReference(l.Numero, false);
    else
      texte = DonnerNomClasseDeReference(l.Numero);
  }
};

const TDescriptionFiche DescriptionListeNiveauxEtClasses = {
    {"FicheListeNiveauxEtClasses", "TForm", "", Bornes(0, 0, 220, 400), {"", "Niveaux et classes"},
     TPoliceFiche(8, 0, "Arial"), clNone, 0, {{"BorderStyle", "bsNone"}}, {}},
    {"PanelFenetreNiveauxEtClasses", "TPanel", "", Bornes(5, 30, 200, 360), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"PanelListeNiveauxEtClasses", "TPanel", "PanelFenetreNiveauxEtClasses", Aligner(alClient), {}, {}, clNone, 0,
     {{"BevelOuter", "bvLowered"}, {"BorderWidth", "1"}}},
    {"ListeNiveauxEtClasses", "TLumSortedStringList", "PanelListeNiveauxEtClasses", Aligner(alClient), {},
     TPoliceFiche(8, 0, "Arial"), clWhite, 0, {{"FixedCols", "0"}, {"DefaultRowHeight", "18"}, {"NombreTris", "0"}},
     {{"SurSelection", "ListeNiveauxEtClassesSurSelection"},
      {"SurSauverPointeurs", "ListeNiveauxEtClassesSurSauverPointeurs"},
      {"SurRestaurerPointeurs", "ListeNiveauxEtClassesSurRestaurerPointeurs"}}},
};

const TGestionnairesFiche& GestionnairesListeNiveauxEtClasses() {
  static const TGestionnairesFiche gestionnaires = {
      {"ListeNiveauxEtClassesSurSelection", &TFicheListeNiveauxEtClasses::ListeNiveauxEtClassesSurSelection},
      {"ListeNiveauxEtClassesSurSauverPointeurs", &TFicheListeNiveauxEtClasses::ListeNiveauxEtClassesSurSauverPointeurs},
      {"ListeNiveauxEtClassesSurRestaurerPointeurs",
       &TFicheListeNiveauxEtClasses::ListeNiveauxEtClassesSurRestaurerPointeurs},
  };
  return gestionnaires;
}

// Reads the level or class of the selected row's order; false when no row holds it.
bool PositionnerOrdreNiveauxEtClasses(int32_t ordre, uint32_t& ligne) {
  if (!TableNiveauxEtClasses) return false;
  // Stops at the first position that fails. `ligne` is written only on success, and the table then
  // stays on the row found: if the third row holds order 5, asking for 5 gives 3.
  for (uint32_t p = 1; PositionnerXi(TableNiveauxEtClasses, 1, p); ++p)
    if (LigneNiveauxEtClasses().Ordre == ordre) return ligne = p, true;
  return false;
}

}  // namespace

TFicheListeNiveauxEtClasses::TFicheListeNiveauxEtClasses(TComponent* AOwner)
    : TForm(AOwner), gestion_(std::make_unique<TGestionNiveauxEtClasses>()) {
  ConstruireFiche(*this, DescriptionListeNiveauxEtClasses, GestionnairesListeNiveauxEtClasses());
  PanelFenetreNiveauxEtClasses = &ControleFiche<TPanel>(*this, "PanelFenetreNiveauxEtClasses");
  PanelListeNiveauxEtClasses = &ControleFiche<TPanel>(*this, "PanelListeNiveauxEtClasses");
  ListeNiveauxEtClasses = &ControleFiche<TLumSortedStringList>(*this, "ListeNiveauxEtClasses");
}

TFicheListeNiveauxEtClasses::~TFicheListeNiveauxEtClasses() {
  // Another form may already be in the global pointer, which must then be left alone.
  if (FicheListeNiveauxEtClasses == this) FicheListeNiveauxEtClasses = nullptr;
}

void TFicheListeNiveauxEtClasses::ListeNiveauxEtClassesSurSelection(TComponent*) {
  TLumStringList& l = *ListeNiveauxEtClasses->Liste();
  if (l.DonnerNombreLignesSelectionnees() > 0 && TableNiveauxEtClasses &&
      PositionnerXi(TableNiveauxEtClasses, 1, uint32_t(l.DonnerLigneSelectionnee(1)))) {
    // Copied by value, so the steps below do not depend on the table staying on this row.
    const TNiveauOuClasse ligne = LigneNiveauxEtClasses();
    OrdreSelectionne = ligne.Ordre;
    // Picks the table that `Numero` belongs to; the same number in the other table would be an
    // unrelated record.
    TTableDomaine& table = ligne.EstNiveau ? TableNiveau() : TableClasse();
    if (table.Xi()) LireArticleXi(table.Xi(), ligne.Numero);
  }
  // Runs even when nothing is selected; the order and the domain tables then keep their earlier
  // state.
  ActualiserOngletCourant(false, 0);
}

void TFicheListeNiveauxEtClasses::ListeNiveauxEtClassesSurSauverPointeurs(TComponent*) {
  // Pushes an entry even without a table, so that saves and restores stay balanced.
  pileNiveauxEtClasses.push_back(TableNiveauxEtClasses ? DonnerNumeroCourantXi(TableNiveauxEtClasses) : 0);
  for (TTableDomaine* t : {&TableNiveau(), &TableClasse()})
    if (t->Xi()) EmpilerPositionXi(t->Xi());
}

void TFicheListeNiveauxEtClasses::ListeNiveauxEtClassesSurRestaurerPointeurs(TComponent*) {
  // Restores in the reverse order of the save: the class table first, then the level table.
  for (TTableDomaine* t : {&TableClasse(), &TableNiveau()})
    if (t->Xi()) DepilerPositionXi(t->Xi());
  // A restore without a matching save stops here, as back() needs a non-empty vector.
  if (pileNiveauxEtClasses.empty()) return;
  const uint32_t numero = pileNiveauxEtClasses.back();
  pileNiveauxEtClasses.pop_back();
  // The entry is popped in any case, but read again only if there is a table and the save recorded
  // a row.
  if (TableNiveauxEtClasses && numero) LireArticleXi(TableNiveauxEtClasses, numero);
}

bool ListeNiveauxEtClassesAffichee() { return niveauxEtClassesAffichee; }

void AfficherListeNiveauxEtClasses(TWinControl* Parent) {
  if (niveauxEtClassesAffichee) return;
  // Showing again before the deferred release has run: the old form leaves the register and is
  // deleted at once, then replaced by a new one.
  if (FicheListeNiveauxEtClasses && RetirerFicheALiberer(FicheListeNiveauxEtClasses)) {
    delete FicheListeNiveauxEtClasses;
    FicheListeNiveauxEtClasses = nullptr;
  }
  // Must come before the fill at the end, which returns while this is false.
  niveauxEtClassesAffichee = true;
  FicheListeNiveauxEtClasses = new TFicheListeNiveauxEtClasses(&Application());
  TFicheListeNiveauxEtClasses& f = *FicheListeNiveauxEtClasses;
  f.PanelFenetreNiveauxEtClasses->Hide();
  TLumStringList& liste = *f.ListeNiveauxEtClasses->Liste();
  liste.SetLumOptions(OptionsListesLaterales().SelectionMultiple ? AvecMultiSelec : 0);
  TOptionsColonnesTexte options;
  options.PreparerTitre = [](TCanvas& c) { c.Font.Style = fsBold; };
  options.PreparerCellule = [&liste](TCanvas& c, const std::string&, uint32_t position) {
    // The cell's row decides its style, so the table is moved to that row first; if that fails,
    // the canvas is left as it was.
    if (!TableNiveauxEtClasses || !PositionnerXi(TableNiveauxEtClasses, 1, position)) return;
    const bool niveau = LigneNiveauxEtClasses().EstNiveau != 0;
    c.Font.Style = niveau ? fsBold : 0;
    // The background is set for unselected rows only, which keeps the selection colour visible on
    // both kinds of row.
    if (!liste.EstLigneDonneeSelectionnee(int32_t(position))) c.Brush.Color = niveau ? clYellow : clWhite;
  };
  DeclarerColonnesTexte(*f.ListeNiveauxEtClasses, f.Gestion(), {{"ColNomNiveauOuClasse", 90, "EcnNiveauxEtClassesNom", "Nom"}},
                        options);
  f.PanelFenetreNiveauxEtClasses->SetParent(Parent);
  // Sizing follows docking because it reads the panel's width, and the panel is shown only once
  // the rows are in place.
  DimensionnerListeNiveauxEtClasses();
  RemplirListeNiveauxEtClasses();
  f.PanelFenetreNiveauxEtClasses->Show();
}

void MasquerListeNiveauxEtClasses() {
  if (!niveauxEtClassesAffichee) return;
  TFicheListeNiveauxEtClasses* f = FicheListeNiveauxEtClasses;
  niveauxEtClassesAffichee = false;
  // Freed even when no form exists. `OrdreSelectionne` is left as it is, so the next showing can
  // find the row again.
  if (TableNiveauxEtClasses) DetruireXi(TableNiveauxEtClasses);
  TableNiveauxEtClasses = nullptr;
  if (!f) return;
  f->PanelFenetreNiveauxEtClasses->Hide();
  // Handed back before the form is registered, so the panel is no longer a child of the host when
  // the form is released.
  f->PanelFenetreNiveauxEtClasses->SetParent(f);
  AjouterFicheALiberer(f, FicheListeNiveauxEtClasses);
}

void RemplirListeNiveauxEtClasses() {
  if (!niveauxEtClassesAffichee || !FicheListeNiveauxEtClasses) return;
  TFicheListeNiveauxEtClasses& f = *FicheListeNiveauxEtClasses;
  TSourceNiveauxEtClasses source;
  ConstruireTableNiveauxEtClasses(TableNiveauxEtClasses, source);
  // The count has to follow the rebuild, since the view's rows are refreshed from it next.
  f.Gestion().CompterLignes();
  TLumStringList& liste = *f.ListeNiveauxEtClasses->Liste();
  ActualiserLignesTexte(liste, f.Gestion());
  liste.ViderSelection();
  uint32_t ligne = 0;
  // Selects one row at most, even with multiple selection. If no row has the order any more,
  // nothing is selected and the order is kept for a later fill.
  if (PositionnerOrdreNiveauxEtClasses(OrdreSelectionne, ligne)) {
    liste.AjouterLigneSelectionnee(int32_t(ligne));
    liste.RendreSelectionVisible();
  }
  // Called directly so that the domain table and the display tab follow the rebuilt list.
  f.ListeNiveauxEtClassesSurSelection(nullptr);
}

void DimensionnerListeNiveauxEtClasses() {
  if (!FicheListeNiveauxEtClasses) return;
  TLumStringList& liste = *FicheListeNiveauxEtClasses->ListeNiveauxEtClasses->Liste();
  const int32_t largeur = FicheListeNiveauxEtClasses->PanelFenetreNiveauxEtClasses->Width();
  // A panel of 200 gives a column of 194; anything under 26 gives the minimum of 20.
  liste.DefinirLargeurColonneParNom("ColNomNiveauOuClasse", std::max(20, largeur - 6));
  // Size classes up to 1 use rows of 16, the larger ones rows of 18.
  liste.SetDefaultRowHeight(IndiceClasseLargeur <= 1 ? 16 : 18);
}

void EnregistrerFicheListeNiveauxEtClasses() {
  // Uses the same description and handlers as the constructor, so both stay in step when a control
  // is added.
  EnregistrerDescriptionFiche("FicheListeNiveauxEtClasses", DescriptionListeNiveauxEtClasses,
                              GestionnairesListeNiveauxEtClasses());
}

}  // namespace korvale
