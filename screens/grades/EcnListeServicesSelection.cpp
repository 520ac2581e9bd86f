/*
 * Keeps a docked list of services in step with the side list and passes the rows selected in it to
 * the services model. A refill asks the replaceable functions for the kind and elements, offers
 * the matching period divisions, fills and sorts the model's default context, then selects a first
 * row. `gestion_` stores no rows: it reads them from `ContexteListeServices` whenever the list
 * needs a text. Refreshes work only between `FormShow` and `DoHide`, and the report-card printing
 * hook reaches the window only while it exists.
 */
#include "screens/grades/EcnListeServicesSelection.h"

#include "foundation/text/ChaineUnicode.h"
#include "screens/general/EcnListeClasses.h"
#include "screens/general/EcnPeriode.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/grades/KorAffService.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/ColonnesTexte.h"
#include "users/DroitsSession.h"

namespace korvale {

TFicheListeServicesSelection* FicheListeServicesSelection = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheListeServicesSelection);

namespace {

// In the title bar the selection count takes 30 pixels on the left and the period panel 160 on the
// right; the title gets the rest, 230 of a bar 420 wide. The "0" caption is replaced by the number
// of selected rows.
const TDescriptionFiche DescriptionListeServicesSelection = {
    {"FicheListeServicesSelection", "TForm", "", Bornes(0, 0, 420, 360), {"", "Services"}, {}, clNone, 0,
     {{"BorderStyle", "bsNone"}}, {{"OnShow", "FormShow"}}},
    {"PanelServicesSelection", "TLumPanel", "", Empiler().Taille(TPlacement::Reste, TPlacement::Reste)},
    {"PanelTitreServicesSelection", "TLumPanel", "PanelServicesSelection", Aligner(alTop, 20)},
    {"TitreSelectionListeServicesSelection", "TLumPanel", "PanelTitreServicesSelection", Aligner(alLeft, 30),
     {"", "0"}, TPoliceFiche(8, fsBold)},
    {"PanelPeriode", "TLumPanel", "PanelTitreServicesSelection", Aligner(alRight, 160)},
    {"TitreListeServicesSelection", "TLumPanel", "PanelTitreServicesSelection", Aligner(alClient), {"", "Services"},
     TPoliceFiche(9, fsBold)},
    {"PanelListeServicesSelection", "TLumPanel", "PanelServicesSelection", Aligner(alClient), {}, {}, clNone, 0, {},
     {{"OnPreResize", "PanelListeServicesSelectionPreResize"}}},
    {"ListeServicesSelection", "TLumSortedStringList", "PanelListeServicesSelection", Aligner(alClient), {},
     TPoliceFiche(8), clWhite, 0, {{"FixedCols", "0"}, {"DefaultRowHeight", "19"}},
     {{"SurSelection", "ListeServicesSelectionSelection"}, {"OnListMouseMove", "ListeServicesSelectionMouseMove"}}},
};

// The keys must match the handler names written in the description. The table is built on the
// first call and shared by the constructor and the registration.
const TGestionnairesFiche& GestionnairesListeServicesSelection() {
  using F = TFicheListeServicesSelection;
  static const TGestionnairesFiche gestionnaires = {
      {"FormShow", &F::FormShow},
      {"ListeServicesSelectionSelection", &F::ListeServicesSelectionSelection},
      {"ListeServicesSelectionMouseMove", &F::ListeServicesSelectionMouseMove},
      {"PanelListeServicesSelectionPreResize", &F::PanelListeServicesSelectionPreResize},
  };
  return gestionnaires;
}

// These column names are also the ones tested in `DonnerTexteCelluleAPosition` and used for the
// default sort; a column renamed here alone would show empty cells.
const std::vector<TColonneTexte>& EcnListeServicesSelectionColonnes() {
  static const std::vector<TColonneTexte> colonnes = {
      {"ColServiceMatiere", 150, "EcnListeServicesSelectionMatiere", "Mati\xC3\xA8re"},
      {"ColServiceGroupe", 110, "EcnListeServicesSelectionClasse", "Classe"},
      {"ColServiceProfesseur", 140, "EcnListeServicesSelectionProfesseur", "Professeur"},
  };
  return colonnes;
}

// Kind 0 and kinds past the table give an empty selection, which also keeps the index into
// `ListesAnnexes` within bounds. Elements are numbered from 1 to `nombre` inclusive.
std::vector<uint32_t> EcnListeServicesSelectionElementsAnnexes() {
  std::vector<uint32_t> elements;
  if (GenreListeAnnexe == 0 || GenreListeAnnexe >= NombreListesAnnexes) return elements;
  const TListeNumeros& n = ListesAnnexes[GenreListeAnnexe].Selection;
  for (uint32_t i = 1; i <= n.nombre; ++i) elements.push_back(DonnerElementListeNumeros(n, i));
  return elements;
}

}  // namespace

TGestionAffichageServicesSelection::TGestionAffichageServicesSelection()
    : TGestionAffichageEnMemoire({"ColServiceMatiere", "ColServiceGroupe", "ColServiceProfesseur"}) {}

void TGestionAffichageServicesSelection::CompterLignes() {
  NombreLignes = ContexteListeServices ? int32_t(ContexteListeServices->Lignes.size()) : 0;
}

// Hands both sort columns to the model, then counts the lines again. Without a context it leaves
// the previous count as it is.
void TGestionAffichageServicesSelection::Trier() {
  if (ContexteListeServices == nullptr) return;
  CalculerClesTriListeServices(ColonneTri1, ColonneTri2);
  CompterLignes();
}

// Positions start at 1, so position 1 reads `Lignes[0]`. A position out of range, a missing
// context or an unknown column name gives an empty text. Labels are built as screen text and
// converted to the base's encoding at the end.
void TGestionAffichageServicesSelection::DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position,
                                                                     std::string& texte) {
  texte.clear();
  if (ContexteListeServices == nullptr || position < 1 || position > ContexteListeServices->Lignes.size()) return;
  const TLigneService& l = ContexteListeServices->Lignes[position - 1];
  std::string utf8;
  if (nom == "ColServiceMatiere")
    utf8 = DonnerLibelleMatiereLigne(l, false);
  else if (nom == "ColServiceGroupe")
    utf8 = DonnerLibelleClasseGroupeLigne(l, false);
  else if (nom == "ColServiceProfesseur")
    utf8 = DonnerLibelleProfesseurLigne(l, false);
  texte = TexteEcranVersBase(utf8);
}

// Builds the controls, looks them up, then sets the sort and the default sources. `construite_` is
// set last because a resize may reach its handler during the building, before
// `ListeServicesSelection` is known.
TFicheListeServicesSelection::TFicheListeServicesSelection(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionListeServicesSelection, GestionnairesListeServicesSelection());
  // Its main panel fills the form (a display area takes it when it docks there).
  ReplacerPile(*this, *this);
  auto lum = [this](const char* nom) { return &ControleFiche<TLumPanel>(*this, nom); };
  PanelServicesSelection = lum("PanelServicesSelection");
  PanelListeServicesSelection = lum("PanelListeServicesSelection");
  PanelTitreServicesSelection = lum("PanelTitreServicesSelection");
  TitreListeServicesSelection = lum("TitreListeServicesSelection");
  PanelPeriode = lum("PanelPeriode");
  TitreSelectionListeServicesSelection = lum("TitreSelectionListeServicesSelection");
  ListeServicesSelection = &ControleFiche<TLumSortedStringList>(*this, "ListeServicesSelection");
  DeclarerColonnesTexte(*ListeServicesSelection, gestion_, EcnListeServicesSelectionColonnes());
  ListeServicesSelection->SetNombreTris(2);
  // The default sort, subject then class or group, is given both to the list and to `gestion_`;
  // the two must agree, since `gestion_` passes its own copy to the model.
  ListeServicesSelection->DefinirColonneTri(1, "ColServiceMatiere");
  ListeServicesSelection->DefinirColonneTri(2, "ColServiceGroupe");
  gestion_.ColonneTri1 = "ColServiceMatiere";
  gestion_.ColonneTri2 = "ColServiceGroupe";
  GenreSelection = [] { return GenreListeAnnexe; };
  ElementsSelection = EcnListeServicesSelectionElementsAnnexes;
  // The `korvale::` prefix is required: inside the class the bare name means the member being
  // assigned here, not the free function.
  AvecFicheProfesseur = [] { return korvale::AvecFicheProfesseur(); };
  // Does nothing while the period window does not exist, so the services can be listed without it.
  DefinirModesNotation = [](const std::set<int32_t>& modes) {
    if (FicheAffichagePeriode == nullptr) return;
    const TDecoupagesProposes d = DonnerDecoupagesProposes(modes);
    FicheAffichagePeriode->DefinirDecoupagesProposes(d.Trimestre, d.Semestre, d.Continu);
  };
  FicheListeServicesSelection = this;
  // The hook captures `this`, so it must not outlive the window; the destructor clears it.
  CrochetsImpressionBulletins().ActualiserListeServicesSelection = [this](bool recharger) {
    ActualiserListeServicesSelection(recharger);
  };
  construite_ = true;
}

// Lowers `construite_` first so that a resize during destruction leaves the list alone. The global
// pointer and the hook are cleared only if they still belong to this window, so a newer one keeps
// its own.
TFicheListeServicesSelection::~TFicheListeServicesSelection() {
  construite_ = false;
  if (FicheListeServicesSelection == this) {
    FicheListeServicesSelection = nullptr;
    CrochetsImpressionBulletins().ActualiserListeServicesSelection = nullptr;
  }
}

// With `recharger` the rows are rebuilt; without it the current selection is simply taken again
// and the list redrawn. Both do nothing while the window is hidden, as the next `FormShow` reloads
// everything.
void TFicheListeServicesSelection::ActualiserListeServicesSelection(bool recharger) {
  if (!ListeServicesAffichee) return;
  TLumStringList* l = ListeServicesSelection->Liste();
  if (recharger) {
    const uint8_t genre = GenreSelection ? GenreSelection() : 0;
    const std::vector<uint32_t> elements = ElementsSelection ? ElementsSelection() : std::vector<uint32_t>{};
    if (DefinirModesNotation) DefinirModesNotation(DonnerModesNotationSelection(genre, elements));
    // The selection is cleared before the rows change, because it consists of line numbers that
    // would point at other services afterwards.
    l->ViderSelection();
    // `gestion_` reads its rows through this pointer, so it is set before the sort and the line
    // update below.
    ContexteListeServices = &ListeServicesParDefaut;
    // The third argument is true without a teacher record; an unset `AvecFicheProfesseur` counts
    // as having none.
    RemplirListeServices(genre, elements, !(AvecFicheProfesseur && AvecFicheProfesseur()), 0);
    gestion_.Trier();
    ActualiserLignesTexte(*l, gestion_);
    // Line numbers start at 1 and 0 means that no row is found, in which case nothing is selected.
    if (const std::size_t premiere = PremiereLigneServiceSelectionne(); premiere != 0)
      l->AjouterLigneSelectionnee(int32_t(premiere));
    RetaillerOngletCourant();
  }
  // Taken after a refill too, so that the model's selection and the count in the title match the
  // rows now selected.
  PrendreSelectionServices();
  l->InvaliderListe();
}

// Selected lines are read by rank, from 1. With nothing selected the model receives an empty list
// and the title shows "0".
void TFicheListeServicesSelection::PrendreSelectionServices() {
  TLumStringList* l = ListeServicesSelection->Liste();
  std::vector<std::size_t> lignes;
  for (int32_t n = 1; n <= l->DonnerNombreLignesSelectionnees(); ++n) lignes.push_back(std::size_t(l->DonnerLigneSelectionnee(n)));
  PrendreSelectionServicesDeLignes(lignes);
  TitreSelectionListeServicesSelection->SetCaption(std::to_string(lignes.size()));
}

void TFicheListeServicesSelection::ListeServicesSelectionSelection(TComponent*) { PrendreSelectionServices(); }

void TFicheListeServicesSelection::FormShow(TComponent*) {
  // The flag must be raised before the refresh, which returns at once while it is false.
  ListeServicesAffichee = true;
  ActualiserListeServicesSelection(true);
}

void TFicheListeServicesSelection::DoHide() {
  TForm::DoHide();
  ListeServicesAffichee = false;
}

void TFicheListeServicesSelection::ListeServicesSelectionMouseMove(TComponent*, TShiftState, int32_t X, int32_t Y) {
  TLumStringList* l = ListeServicesSelection->Liste();
  // Starting from -1 gives a negative place when no cell is found under the mouse, hence the
  // default cursor. Over a title row `place` is negative too; with one title row, row 3 gives
  // place 2, the third service.
  int32_t col = -1, row = -1;
  l->DonnerCelluleSouris(X, Y, col, row);
  const int32_t place = row - l->FixedRows();
  const bool inactif = ContexteListeServices != nullptr && place >= 0 &&
                       size_t(place) < ContexteListeServices->Lignes.size() &&
                       ContexteListeServices->Lignes[size_t(place)].Inactif;
  l->SetCursor(inactif ? crNoDrop : crDefault);
}

void TFicheListeServicesSelection::PanelListeServicesSelectionPreResize(TComponent*) {
  // The panel can be resized while the window is being built or destroyed, when the list may not
  // be usable.
  if (construite_) AppliquerClassesTailleListe(*ListeServicesSelection->Liste());
}

void EnregistrerFicheListeServicesSelection() {
  EnregistrerDescriptionFiche("FicheListeServicesSelection", DescriptionListeServicesSelection,
                              GestionnairesListeServicesSelection());
}

}  // namespace korvale
