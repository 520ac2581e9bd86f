/*
 * Shows a table of meta-subjects as a docked text list and turns the row picked in it into the
 * current choice. Showing creates a new form, lends its panels to the host and fills the list. A
 * fill rebuilds the table, selects the rows of the earlier choice again, then runs the selection
 * handler, so a refill and a click end in the same code. The table, the shown flag and the mode
 * are shared by the fills, the handlers and the row texts. Hiding frees the table but leaves the
 * choice for the next showing.
 */
#include "screens/people/EcnMetaMatiere.h"

#include <algorithm>

#include "domain/structure/KorMetaMatiere.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "screens/general/EcnListeClasses.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/general/SelectionCourante.h"
#include "screens/people/KorMetaMatieres.h"
#include "screens/people/KorNiveauxEtClasses.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/ColonnesTexte.h"

namespace korvale {

TFicheListeMetaMatiere* FicheListeMetaMatiere = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheListeMetaMatiere);
PXi TableMetaMatieres = nullptr;
std::vector<uint32_t> MetaMatieresSelectionnees;

namespace {

// Both fills do nothing while this is false, so it is set before the first one; showing and hiding
// also use it to ignore a repeated call.
bool metaMatieresAffichee = false;
// Decides the title, the row text and what typing does; each fill sets it again for its own mode.
bool metaMatieresDisciplines = false;

// A view of the table's current record, not a copy: it needs a table and a successful positioning,
// and shows another row after the next one.
const TLigneMetaMatiere& LigneMetaMatiereCourante() { return *reinterpret_cast<const TLigneMetaMatiere*>(TableMetaMatieres); }

// The data row of a meta-subject, 0 when it has none.
int32_t LigneDeMetaMatiere(uint32_t metaMatiere) {
  // Rows count from 1, which leaves 0 free to mean no row.
  if (!TableMetaMatieres) return 0;
  TGardePositionXi position(TableMetaMatieres);
  // Walks key 1 until a positioning fails past the last row; this moves the current row, hence the
  // guard above. With meta-subjects 12, 7 and 30 in key order, 7 gives row 2 and 8 gives 0.
  for (uint32_t p = 1; PositionnerXi(TableMetaMatieres, 1, p); ++p)
    if (LigneMetaMatiereCourante().MetaMatiere == metaMatiere) return int32_t(p);
  return 0;
}

class TGestionMetaMatieres : public TGestionAffichageTableTravail {
 public:
  TGestionMetaMatieres() : TGestionAffichageTableTravail(TableMetaMatieres, "ColLibelleMetaMatiere") {}

 protected:
  // In the disciplines mode an optional subject shows its code after its label.
  void TexteLigneCourante(std::string& texte) override {
    texte = DonnerLibelleMetaMatiereDeReference(LigneMetaMatiereCourante().MetaMatiere, metaMatieresDisciplines);
  }
};

// The names tie the form together: the constructor looks controls up by them, and the events name
// handlers found in the table below.
const TDescriptionFiche DescriptionListeMetaMatiere = {
    {"FicheListeMetaMatiere", "TForm", "", Bornes(0, 0, 220, 400), {"", "Métamatières"}, TPoliceFiche(8, 0, "Arial"),
     clNone, 0, {{"BorderStyle", "bsNone"}}, {}},
    // The title strip, then the list's window under it, in a 5-pixel margin.
    {"PanelTitreMetaMatiere", "TPanel", "", Empiler(5, 5).Taille(200, 20), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"TitreSelectionListeMetaMatiere", "TPanel", "PanelTitreMetaMatiere", Aligner(alLeft, 40), {"", "0"},
     TPoliceFiche(0, fsBold, ""), clHighlight, 0, {{"BevelOuter", "bvNone"}}},
    {"TitreListeMetaMatiere", "TPanel", "PanelTitreMetaMatiere", Aligner(alClient), {}, TPoliceFiche(0, fsBold, ""),
     clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"LabelMetaMatiere", "TLabel", "TitreListeMetaMatiere", EmpilerLigne(4, 3), {"", "Métamatières"},
     TPoliceFiche(0, fsBold, ""), clNone, 0, {{"Transparent", "True"}}},
    {"PanelFenetreMetaMatiere", "TPanel", "", Empiler(5, 5).Taille(200, 360), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"PanelListeMetaMatiere", "TPanel", "PanelFenetreMetaMatiere", Aligner(alClient), {}, {}, clNone, 0,
     {{"BevelOuter", "bvLowered"}, {"BorderWidth", "1"}}},
    {"ListeMetaMatiere", "TLumSortedStringList", "PanelListeMetaMatiere", Aligner(alClient), {},
     TPoliceFiche(8, fsBold, "Arial"), clWhite, 0, {{"FixedCols", "0"}, {"DefaultRowHeight", "18"}, {"NombreTris", "0"}},
     {{"SurSelection", "ListeMetaMatiereSurSelection"}, {"SurParseur", "ListeMetaMatiereSurParseur"}}},
};

const TGestionnairesFiche& GestionnairesListeMetaMatiere() {
  static const TGestionnairesFiche gestionnaires = {
      {"ListeMetaMatiereSurSelection", &TFicheListeMetaMatiere::ListeMetaMatiereSurSelection},
      {"ListeMetaMatiereSurParseur", &TFicheListeMetaMatiere::ListeMetaMatiereSurParseur},
  };
  return gestionnaires;
}

// Selects again the rows of the chosen meta-subjects, then applies the selection.
void SelectionnerMetaMatieres(const std::vector<uint32_t>& choix) {
  // Row numbers do not outlast a rebuild of the table, so the choice comes in as meta-subject
  // numbers and is turned into rows again here.
  TFicheListeMetaMatiere& f = *FicheListeMetaMatiere;
  TLumStringList& liste = *f.ListeMetaMatiere->Liste();
  f.Gestion().CompterLignes();
  ActualiserLignesTexte(liste, f.Gestion());
  liste.ViderSelection();
  // A meta-subject without a row in the new table is passed over: with 7 on row 2 and 9 gone, a
  // choice of 7 and 9 selects row 2 only.
  for (uint32_t m : choix)
    if (const int32_t ligne = LigneDeMetaMatiere(m); ligne > 0) liste.AjouterLigneSelectionnee(ligne);
  liste.RendreSelectionVisible();
  // Called directly so that the choice, the title and the dependent displays follow the new table.
  // Of several rows selected above, only the first stays in the choice.
  f.ListeMetaMatiereSurSelection(nullptr);
}

}  // namespace

TFicheListeMetaMatiere::TFicheListeMetaMatiere(TComponent* AOwner)
    : TForm(AOwner), gestion_(std::make_unique<TGestionMetaMatieres>()) {
  // Builds the controls, so it has to come before the lookups by name.
  ConstruireFiche(*this, DescriptionListeMetaMatiere, GestionnairesListeMetaMatiere());
  PanelFenetreMetaMatiere = &ControleFiche<TPanel>(*this, "PanelFenetreMetaMatiere");
  PanelListeMetaMatiere = &ControleFiche<TPanel>(*this, "PanelListeMetaMatiere");
  ListeMetaMatiere = &ControleFiche<TLumSortedStringList>(*this, "ListeMetaMatiere");
  PanelTitreMetaMatiere = &ControleFiche<TPanel>(*this, "PanelTitreMetaMatiere");
  TitreListeMetaMatiere = &ControleFiche<TPanel>(*this, "TitreListeMetaMatiere");
  LabelMetaMatiere = &ControleFiche<TLabel>(*this, "LabelMetaMatiere");
  TitreSelectionListeMetaMatiere = &ControleFiche<TPanel>(*this, "TitreSelectionListeMetaMatiere");
}

TFicheListeMetaMatiere::~TFicheListeMetaMatiere() {
  // Cleared only when it still points here, so deleting one form cannot erase the pointer to
  // another.
  if (FicheListeMetaMatiere == this) FicheListeMetaMatiere = nullptr;
}

void TFicheListeMetaMatiere::ListeMetaMatiereSurSelection(TComponent*) {
  // Emptied first, so that no selected row, no table or a failed positioning leaves an empty
  // choice.
  MetaMatieresSelectionnees.clear();
  TLumStringList& l = *ListeMetaMatiere->Liste();
  // A list row number is used directly as a position in key 1 of the table; selected rows are
  // themselves numbered from 1.
  if (l.DonnerNombreLignesSelectionnees() > 0 && TableMetaMatieres &&
      PositionnerXi(TableMetaMatieres, 1, uint32_t(l.DonnerLigneSelectionnee(1)))) {
    const uint32_t m = LigneMetaMatiereCourante().MetaMatiere;
    // Also moves the domain table to the chosen record, which becomes its current one for later
    // readers.
    if (TableMetaMatiere().Xi()) LireArticleXi(TableMetaMatiere().Xi(), m);
    MetaMatieresSelectionnees.push_back(m);
  }
  AfficherTitreMetaMatieres();
  AppelerCrochetEcran(CrochetsEcrans().ActualiserHistoriqueNotes, false);
  AppelerCrochetEcran(CrochetsEcrans().ActualiserAppreciationsBrevet);
}

void TFicheListeMetaMatiere::ListeMetaMatiereSurAfficherInfos(TComponent*) { AfficherTitreMetaMatieres(); }

int32_t TFicheListeMetaMatiere::ListeMetaMatiereSurParseur(TComponent*, const std::string& Texte) {
  PXi t = TableMetaMatiere().Xi();
  if (!t) return -1;
  if (!metaMatieresDisciplines) {
    // The first code from the typed text on (30 characters at most), else the last one.
    auto& modele = *reinterpret_cast<TArticleMetaMatiere*>(t);
    // The typed text goes into the table's own record, which serves as the search key. Converting
    // before the cut makes the 30 count single-byte characters.
    modele.Code.Ecrire(TexteEcranVersBase(Texte).substr(0, 30));
    const uint32_t position = RechercherXi(t, 2);
    if (position == 0 || position > DonnerNombreArticlesXi(t)) LireDernierXi(t, 2);
    if (TableMetaMatiere().IdentCourant() <= 1) return -1;
  }
  // In the disciplines mode the text is not used, and the domain table's current record gives the
  // row. A record that is not listed gives -1 rather than the lookup's 0.
  const int32_t ligne = LigneDeMetaMatiere(TableMetaMatiere().NumeroCourant());
  return ligne > 0 ? ligne : -1;
}

bool ListeMetaMatieresAffichee() { return metaMatieresAffichee; }

void AfficherListeMetaMatieres(TWinControl* Parent, bool Disciplines, TWinControl* ParentTitre) {
  if (metaMatieresAffichee) return;
  // A form hidden earlier may still await its deferred release; it is taken off that register
  // before being deleted here, so it is not released twice.
  if (FicheListeMetaMatiere && RetirerFicheALiberer(FicheListeMetaMatiere)) {
    delete FicheListeMetaMatiere;
    FicheListeMetaMatiere = nullptr;
  }
  metaMatieresAffichee = true;
  metaMatieresDisciplines = Disciplines;
  FicheListeMetaMatiere = new TFicheListeMetaMatiere(&Application());
  TFicheListeMetaMatiere& f = *FicheListeMetaMatiere;
  f.PanelFenetreMetaMatiere->Hide();
  TLumStringList& liste = *f.ListeMetaMatiere->Liste();
  // With multiple selection the list gets a fixed header row and the title strip is hidden;
  // otherwise the strip is the heading.
  const bool multiple = OptionsListesLaterales().SelectionMultiple != 0;
  liste.SetLumOptions(multiple ? AvecMultiSelec : 0);
  liste.SetFixedRows(multiple ? 1 : 0);
  TOptionsColonnesTexte options;
  options.PreparerTitre = [](TCanvas& c) { c.Font.Style = fsBold; };
  options.PreparerCellule = [&liste](TCanvas& c, const std::string&, uint32_t position) {
    c.Font.Style = fsBold;
    // White is set on unselected rows only, since painting it everywhere would cover the selection
    // colour.
    if (!liste.EstLigneDonneeSelectionnee(int32_t(position))) c.Brush.Color = clWhite;
  };
  DeclarerColonnesTexte(*f.ListeMetaMatiere, f.Gestion(),
                        {{"ColLibelleMetaMatiere", 90, "EcnMetaMatiereLibelle", "Libellé"}}, options);
  f.PanelFenetreMetaMatiere->SetParent(Parent);
  TWinControl* parentTitre = ParentTitre ? ParentTitre : Parent;
  f.PanelTitreMetaMatiere->SetParent(parentTitre);
  // The current tab is checked against the table's size before it is used as an index.
  if (OngletCourant < NombreOngletsAffichage) f.TitreListeMetaMatiere->SetColor(OngletsAffichage[OngletCourant].CouleurTitre);
  f.PanelTitreMetaMatiere->SetVisible(!multiple);
  f.TitreSelectionListeMetaMatiere->Hide();
  // Done after docking because the width comes from the panel; the 90 declared above is only a
  // starting width.
  DimensionnerListeMetaMatieres();
  if (Disciplines) {
    // Set before the fill, which returns at once when this option is off.
    OptionsListesLaterales().ModeDisciplines = 1;
    RemplirListeDisciplines(SelectionCourante().Classes);
  } else {
    RemplirListeMetaMatieres();
  }
  f.PanelFenetreMetaMatiere->Show();
}

void MasquerListeMetaMatieres() {
  if (!metaMatieresAffichee) return;
  TFicheListeMetaMatiere* f = FicheListeMetaMatiere;
  metaMatieresAffichee = false;
  if (TableMetaMatieres) DetruireXi(TableMetaMatieres);
  TableMetaMatieres = nullptr;
  if (!f) return;
  f->PanelFenetreMetaMatiere->Hide();
  f->PanelTitreMetaMatiere->Hide();
  // The panels go back to the form before it is registered for release, so the host no longer
  // holds controls that belong to it.
  f->PanelFenetreMetaMatiere->SetParent(f);
  f->PanelTitreMetaMatiere->SetParent(f);
  AjouterFicheALiberer(f, FicheListeMetaMatiere);
}

void RemplirListeMetaMatieres() {
  if (!metaMatieresAffichee || !FicheListeMetaMatiere) return;
  metaMatieresDisciplines = false;
  TSourceMetaMatieres source;
  CreerTableMetaMatieres(TableMetaMatieres);
  for (uint32_t m : source.MetaMatieres()) AjouterLigneMetaMatiere(TableMetaMatieres, source, m);
  // Passes a copy, because the selection handler clears the global vector that the choice comes
  // from.
  SelectionnerMetaMatieres(std::vector<uint32_t>(MetaMatieresSelectionnees));
}

void RemplirListeDisciplines(const std::vector<uint32_t>& Classes) {
  if (!metaMatieresAffichee || !FicheListeMetaMatiere || !OptionsListesLaterales().ModeDisciplines) return;
  metaMatieresDisciplines = true;
  // The current choice: the meta-subjects of the selected rows, or the kept ones without table.
  std::vector<uint32_t> choix = MetaMatieresSelectionnees;
  // Read before the rebuild, while the selected rows still match the table's positions. It takes
  // each selected row, whereas the handler keeps only the first.
  if (TableMetaMatieres) {
    choix.clear();
    TLumStringList& l = *FicheListeMetaMatiere->ListeMetaMatiere->Liste();
    for (int32_t k = 1; k <= l.DonnerNombreLignesSelectionnees(); ++k)
      if (PositionnerXi(TableMetaMatieres, 1, uint32_t(l.DonnerLigneSelectionnee(k))))
        choix.push_back(LigneMetaMatiereCourante().MetaMatiere);
  }
  TSourceMetaMatieres source;
  CreerTableMetaMatieres(TableMetaMatieres);
  // Without a class the table stays empty and front() is not called on an empty vector. The
  // teacher comes from the first class alone.
  if (!Classes.empty())
    for (uint32_t m : ChoisirDisciplines(source.DisciplinesDesClasses(Classes), source.Professeur(Classes.front())))
      AjouterLigneMetaMatiere(TableMetaMatieres, source, m);
  SelectionnerMetaMatieres(choix);
}

void DimensionnerListeMetaMatieres() {
  if (!FicheListeMetaMatiere) return;
  TLumStringList& liste = *FicheListeMetaMatiere->ListeMetaMatiere->Liste();
  const int32_t largeur = std::min(EtatHoteListeClasses().LargeurAutorisee,
                                   FicheListeMetaMatiere->PanelFenetreMetaMatiere->Width());
  // With 180 allowed and a panel of 200, the column gets 174; a width of 22 would give 16 and is
  // raised to 20.
  liste.DefinirLargeurColonneParNom("ColLibelleMetaMatiere", std::max(20, largeur - 6));
  liste.SetDefaultRowHeight(IndiceClasseLargeur <= 1 ? 16 : 18);
}

void AfficherTitreMetaMatieres() {
  if (!FicheListeMetaMatiere) return;
  TFicheListeMetaMatiere& f = *FicheListeMetaMatiere;
  f.LabelMetaMatiere->SetCaption(metaMatieresDisciplines
                                     ? TraduireCleOuDefaut("EcnMetaMatiereDisciplines", "Disciplines")
                                     : TexteCleVersEcran("EcnMetaMatiereMatiereDEquivalence", "Mati\xE8res d'\xE9quivalence"));
  // Counts the rows selected in the view, so it can read 3 while the choice holds one
  // meta-subject.
  f.TitreSelectionListeMetaMatiere->SetCaption(
      std::to_string(f.ListeMetaMatiere->Liste()->DonnerNombreLignesSelectionnees()));
}

void EnregistrerFicheListeMetaMatiere() {
  EnregistrerDescriptionFiche("FicheListeMetaMatiere", DescriptionListeMetaMatiere, GestionnairesListeMetaMatiere());
}

void TerminerListeMetaMatieres() {
  metaMatieresAffichee = false;
  if (TableMetaMatieres) DetruireXi(TableMetaMatieres);
  TableMetaMatieres = nullptr;
  if (FicheListeMetaMatiere) {
    // Taken off the register whether or not it was waiting, so no deferred release is left with a
    // deleted form. The destructor then resets the global pointer.
    RetirerFicheALiberer(FicheListeMetaMatiere);
    delete FicheListeMetaMatiere;
  }
  MetaMatieresSelectionnees.clear();
}

}  // namespace korvale
