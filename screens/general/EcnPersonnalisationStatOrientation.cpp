/*
 * Lets the user split the orientation statistics' columns between hidden and shown, order the
 * shown ones, and carry the result to the statistics lists. The current model holds the state: the
 * constructor fills the selector from it, and each selector event copies it, edits the copy and
 * writes it back. List changes touch the shown flags, while the arrows touch the ranks. The close
 * button's handler then applies the model's flags to the lists supplied by the services hook.
 * Columns are numbered 0 to 14 in the model and the title table, but 1 to 15 as selector elements.
 */
#include "screens/general/EcnPersonnalisationStatOrientation.h"

#include <algorithm>
#include <numeric>

#include "foundation/text/Traduction.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {

// Still points to the last window after it has closed; the next opening disposes of that one
// before making another.
TFicheParamOrientation* FicheParamOrientation = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheParamOrientation);

// The index is the column number used in Rangs and Visibles, so the order must follow the model.
// The titles also serve as lookup keys in the statistics lists, so a changed title must change
// there too. Some literals are split in two because a hex escape swallows every hex digit after
// it, such as the "c" of "cialit".
const std::array<const char*, COLONNES_MODELE_ORIENTATION> TitresColonnesStatOrientation = {
    "Niveau", "Classe", "Nature", "Orientation", "Sp\xC3\xA9" "cialit\xC3\xA9", "El\xC3\xA8ve", "Sexe",
    "Dernier \xC3\xA9tab fr\xC3\xA9q", "Zone", "Secteur Activit\xC3\xA9", "CSP", "Options", "Cycle", "Etab Accueil",
    "Origine"};

// The static is built on the first call, so other code can reach the hook whatever the order of
// static initialisation.
TServicesPersonnalisationStatOrientation& ServicesPersonnalisationStatOrientation() {
  static TServicesPersonnalisationStatOrientation services;
  return services;
}

// Gives each column a sort key, sorts the column numbers by key, then renumbers from 1 while
// sharing the columns out between the two lists.
bool RangerColonnesStatOrientation(TArticleModeleOrientation& modele, TColonnesStatOrientation& colonnes) {
  // A column keeps its place when its rank is 1 to 15 and no lower column holds it; the others
  // follow in column order.
  constexpr int32_t N = COLONNES_MODELE_ORIENTATION;
  std::array<uint32_t, N> cle{};
  // One entry more than there are columns, so that a rank from 1 to 15 is its own index.
  std::array<bool, N + 1> pris{};
  for (int32_t c = 0; c < N; ++c) {
    const uint32_t r = modele.Rangs[c];
    // The range test must come before pris[r], which a stray rank would read out of bounds.
    const bool propre = r >= 1 && r <= uint32_t(N) && !pris[r];
    if (propre) pris[r] = true;
    // The fallback keys start at 16, above every valid rank, and differ by column. With rank 3 on
    // columns 0 and 1 and rank 0 on column 2, the keys are 3, 17 and 18.
    cle[size_t(c)] = propre ? r : uint32_t(N + 1 + c);
  }
  std::array<int32_t, N> ordre{};
  std::iota(ordre.begin(), ordre.end(), 0);
  // No two keys are equal, so the unstable sort still gives one definite order.
  std::sort(ordre.begin(), ordre.end(), [&](int32_t a, int32_t b) { return cle[size_t(a)] < cle[size_t(b)]; });
  bool change = false;
  colonnes = {};
  for (int32_t i = 0; i < N; ++i) {
    const int32_t c = ordre[size_t(i)];
    // Compared before the rank is overwritten on the next line; each column comes up once, so this
    // still sees the rank the caller passed in.
    change |= modele.Rangs[c] != uint32_t(i + 1);
    modele.Rangs[c] = uint32_t(i + 1);
    (modele.Visibles[c] != 0 ? colonnes.Affichees : colonnes.Cachees).push_back(c);
  }
  return change;
}

namespace {
// The shown columns after `colonne` take one rank more.
void DecalerApres(TArticleModeleOrientation& modele, const std::vector<int32_t>& affichees, int32_t colonne) {
  // Relies on the list order, not on the ranks: whatever stands below the column in the list is
  // shifted, and hidden columns keep their ranks.
  const auto it = std::find(affichees.begin(), affichees.end(), colonne);
  if (it == affichees.end()) return;
  for (auto suivante = it + 1; suivante != affichees.end(); ++suivante) ++modele.Rangs[*suivante];
}
// Swaps two columns' ranks by value: the ranks are not aligned in the packed record, so no
// reference may bind to them.
void EchangerRangs(TArticleModeleOrientation& modele, int32_t a, int32_t b) {
  const uint32_t rangA = modele.Rangs[a];
  modele.Rangs[a] = modele.Rangs[b];
  modele.Rangs[b] = rangA;
}

}  // namespace

// The moved column now stands directly above `dessous`. With ranks 5 for the moved column and 4
// for the other, the swap gives 4 and 5, and no other column changes.
void MonterColonneStatOrientation(TArticleModeleOrientation& modele, const std::vector<int32_t>& affichees,
                                  int32_t deplacee, int32_t dessous) {
  if (modele.Rangs[dessous] < modele.Rangs[deplacee]) {
    EchangerRangs(modele, dessous, deplacee);
    return;
  }
  // Reached when the ranks are equal, which a swap could not separate, or already in the new
  // order. With both at 3, `dessous` becomes 4 and each shown column after it gains one.
  modele.Rangs[dessous] = modele.Rangs[deplacee] + 1;
  DecalerApres(modele, affichees, dessous);
}

// Mirror of MonterColonneStatOrientation: here the moved column is the lower one. With ranks 4 for
// it and 5 for the column now above, the swap gives 5 and 4.
void DescendreColonneStatOrientation(TArticleModeleOrientation& modele, const std::vector<int32_t>& affichees,
                                     int32_t dessus, int32_t deplacee) {
  if (modele.Rangs[deplacee] < modele.Rangs[dessus]) {
    EchangerRangs(modele, deplacee, dessus);
    return;
  }
  modele.Rangs[deplacee] = modele.Rangs[dessus] + 1;
  DecalerApres(modele, affichees, deplacee);
}

namespace {

// The event entries name handlers by the keys of GestionnairesParamOrientation, and the
// constructor fetches the selector, the button and the coloured panels by the names given here, so
// a rename must be made on both sides.
const TDescriptionFiche DescriptionParamOrientation = {
    {"FicheParamOrientation", "TForm", "", Bornes(0, 0, 420, 420),
     {"EcnPersonnalisationStatOrientationTitre", "Personnalisation des listes"}, {}, clNone, 0,
     {{"BorderStyle", "bsDialog"}, {"BorderIcons", "biSystemMenu"}, {"Position", "poScreenCenter"},
      {"ClientWidth", "400"}, {"ClientHeight", "392"}}},
    // The list's title beside its picture, the explanations, the selector's column titles over its
    // two lists, the selector taking the rest, the notes under it and the button.
    {"LigneTitreListe", "TPanel", "", Empiler(10, 12).Taille(TPlacement::Reste, 22), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"PanelImage", "TPanel", "LigneTitreListe", EmpilerLigne().Taille(26, 22), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"PanelTitreListe", "TPanel", "LigneTitreListe", EmpilerLigne(4).Taille(TPlacement::Reste, 22), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"TitreEditionListe", "TLabel", "PanelTitreListe", EmpilerLigne(10, 2).Taille(TPlacement::Reste, 16).EcartApres(6),
     {"EcnPersonnalisationStatOrientationListeStat", "Liste des statistiques d'orientation"}, TPoliceFiche(0, fsBold)},
    {"Label1", "TLabel", "", Empiler(8, 12).Taille(TPlacement::Reste, 16),
     {"EcnColonAffichageDansListe", "Choisissez les colonnes affich\xC3\xA9" "es dans la liste."}},
    {"Label2", "TLabel", "", Empiler(2, 12).Taille(TPlacement::Reste, 16),
     {"EcnColonSelectionnez", "S\xC3\xA9lectionnez une colonne et d\xC3\xA9placez-la."}},
    {"LigneTitresColonnes", "TPanel", "", Empiler(6).Taille(TPlacement::Reste, 20), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"PanelTitreOrigine", "TPanel", "LigneTitresColonnes", EmpilerLigne(77).Taille(141, 20),
     {"EcnColonCachees", "Colonnes cach\xC3\xA9" "es"}},
    {"PanelTitreDestination", "TPanel", "LigneTitresColonnes", EmpilerLigne(3).Taille(141, 20),
     {"EcnColonAffichees", "Colonnes affich\xC3\xA9" "es"}},
    {"LumSelectionColonnes", "TLumSelection", "", Empiler(0, 12).Taille(TPlacement::Reste, TPlacement::Reste), {}, {},
     clNone, 0, {},
     {{"OnListeChange", "LumSelectionColonnesListeChange"},
      {"OnClicUp", "LumSelectionColonnesClicUp"},
      {"OnClicDown", "LumSelectionColonnesClicDown"}}},
    {"Label3", "TLabel", "", Empiler(6, 12).Taille(TPlacement::Reste, 16),
     {"EcnColonOrdreDansListe", "Les fl\xC3\xA8" "ches changent l'ordre des colonnes affich\xC3\xA9" "es."}},
    {"Label4", "TLabel", "", Empiler(2, 12).Taille(TPlacement::Reste, 16),
     {"EcnColonSi1SeuleColonne", "S\xC3\xA9lectionnez une seule colonne pour la d\xC3\xA9placer."}},
    {"PanelBoutons", "TPanel", "", Empiler(2, 12).Taille(TPlacement::Reste, 25).EcartApres(5), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"BtnFermer", "TButton", "PanelBoutons", Aligner(alRight, 75), {"KorConstFermer", "Fermer"}, {}, clNone, 0,
     {{"ModalResult", "mrOk"}, {"Cancel", "True"}}, {{"OnClick", "BtnFermerClick"}}},
};

const TGestionnairesFiche& GestionnairesParamOrientation() {
  static const TGestionnairesFiche gestionnaires = {
      {"LumSelectionColonnesListeChange", &TFicheParamOrientation::LumSelectionColonnesListeChange},
      {"LumSelectionColonnesClicUp", &TFicheParamOrientation::LumSelectionColonnesClicUp},
      {"LumSelectionColonnesClicDown", &TFicheParamOrientation::LumSelectionColonnesClicDown},
      {"BtnFermerClick", &TFicheParamOrientation::BtnFermerClick},
  };
  return gestionnaires;
}

// Elements of the selector are column numbers plus one.
int32_t ColonneDe(uint32_t element) { return int32_t(element) - 1; }

}  // namespace

void EnregistrerFicheParamOrientation() {
  EnregistrerDescriptionFiche("FicheParamOrientation", DescriptionParamOrientation, GestionnairesParamOrientation());
}

TFicheParamOrientation::TFicheParamOrientation(TComponent* AOwner) : TForm(AOwner) {
  // Must come first, since the lookups below find the controls by name among those built here.
  ConstruireFiche(*this, DescriptionParamOrientation, GestionnairesParamOrientation());
  LumSelectionColonnes = &ControleFiche<TLumSelection>(*this, "LumSelectionColonnes");
  BtnFermer = &ControleFiche<TButton>(*this, "BtnFermer");
  // A current tab beyond the table falls back to the colours of tab 0 instead of reading past the
  // end.
  const TColor titre = OngletsAffichage[OngletCourant < NombreOngletsAffichage ? OngletCourant : 0].CouleurTitre;
  for (const char* panneau : {"PanelTitreListe", "PanelImage", "PanelTitreOrigine", "PanelTitreDestination"})
    ControleFiche<TPanel>(*this, panneau).SetColor(titre);
  LumSelectionColonnes->BtnAjouter->SetCaption(" >>");
  LumSelectionColonnes->BtnEnlever->SetCaption("<<");
  LumSelectionColonnes->BtnTous->SetCaption(TraduireCleOuDefaut("EcnColonTous", "Tous"));
  LumSelectionColonnes->BtnAucun->SetCaption(TraduireCleOuDefaut("EcnColonAucun", "Aucun"));
  // Accepts every request, so no column is held back from changing sides.
  LumSelectionColonnes->SurRequetePassage = [](TComponent*, uint32_t) { return true; };
  RemplirSelectionColonnes();
}

// Sets up one drawn column per list, then loads the elements from the model. The cells store no
// text: the drawing routine looks up the title from the selector's elements at each painting, so
// it follows moves without further work.
void TFicheParamOrientation::RemplirSelectionColonnes() {
  LumSelectionColonnes->Vider();
  for (TLumStringList* l : {LumSelectionColonnes->ListeOrigine(), LumSelectionColonnes->ListeDestination()}) {
    l->SupprimerColonnes();
    const bool origine = l == LumSelectionColonnes->ListeOrigine();
    // `origine` is captured by value because the routine runs long after this loop has ended.
    l->AjouterColonne(origine ? "1" : "2", 140, {}, {},
                      [this, origine](TLumStringList* liste, int32_t, int32_t row, TRect& r, TListLumDrawState) {
                        const TypeTableauIndices& e = origine ? LumSelectionColonnes->ElementsOrigine()
                                                              : LumSelectionColonnes->ElementsDestination();
                        // Grid rows count the fixed ones: with one fixed row, row 3 is element 2.
                        // Fixed rows give a negative index and rows past the end exceed the count,
                        // and both are left undrawn.
                        const int32_t i = row - liste->FixedRows();
                        if (i < 0 || i >= int32_t(e.nombre)) return;
                        liste->Canvas().Font.Style = fsBold;
                        DessinerTexteCellule(liste->Canvas(), r, 2, 2,
                                             TitresColonnesStatOrientation[size_t(ColonneDe(e.valeurs[i]))],
                                             DT_SINGLELINE);
                      },
                      {}, "");
  }
  TArticleModeleOrientation modele = ModeleOrientationCourant();
  TColonnesStatOrientation colonnes;
  // Writes to the model only when some rank had to be corrected.
  if (RangerColonnesStatOrientation(modele, colonnes)) ModifierModeleOrientationCourant(modele);
  // Both vectors are already in rank order, so adding the elements in turn gives the lists their
  // order.
  for (int32_t c : colonnes.Cachees) LumSelectionColonnes->AjouterElement(uint32_t(c + 1), false);
  for (int32_t c : colonnes.Affichees) LumSelectionColonnes->AjouterElement(uint32_t(c + 1), true);
  LumSelectionColonnes->DisposerControles();
  LumSelectionColonnes->MettreAJour();
}

// Read afresh from the right-hand list, so an arrow handler gets the order as the selector holds
// it at that moment.
std::vector<int32_t> TFicheParamOrientation::Affichees() const {
  std::vector<int32_t> v;
  const TypeTableauIndices& e = LumSelectionColonnes->ElementsDestination();
  for (uint32_t i = 0; i < e.nombre; ++i) v.push_back(ColonneDe(e.valeurs[i]));
  return v;
}

// Rewrites the flags of all columns in both lists rather than working out which one moved. Ranks
// stay as they were, so a column that has just changed sides may hold a rank that does not match
// its place; the arrow rules allow for that.
void TFicheParamOrientation::LumSelectionColonnesListeChange(TComponent*) {
  TArticleModeleOrientation modele = ModeleOrientationCourant();
  const TypeTableauIndices& cachees = LumSelectionColonnes->ElementsOrigine();
  for (uint32_t i = 0; i < cachees.nombre; ++i) modele.Visibles[ColonneDe(cachees.valeurs[i])] = 0;
  for (int32_t c : Affichees()) modele.Visibles[c] = 1;
  ModifierModeleOrientationCourant(modele);
}

void TFicheParamOrientation::LumSelectionColonnesClicUp(TComponent*, uint32_t Dessus, uint32_t Dessous) {
  TArticleModeleOrientation modele = ModeleOrientationCourant();
  // After an upward move the upper column is the one that moved, hence Dessus is passed as
  // `deplacee`.
  MonterColonneStatOrientation(modele, Affichees(), ColonneDe(Dessus), ColonneDe(Dessous));
  ModifierModeleOrientationCourant(modele);
}

void TFicheParamOrientation::LumSelectionColonnesClicDown(TComponent*, uint32_t Dessus, uint32_t Dessous) {
  TArticleModeleOrientation modele = ModeleOrientationCourant();
  // After a downward move it is the lower column that moved, so Dessous goes in last, as
  // `deplacee`.
  DescendreColonneStatOrientation(modele, Affichees(), ColonneDe(Dessus), ColonneDe(Dessous));
  ModifierModeleOrientationCourant(modele);
}

void TFicheParamOrientation::ActualiserListeSurPeronnalisationStatOrientation() {
  const auto& listes = ServicesPersonnalisationStatOrientation().ListesStatistiques;
  // Without a supplier there is no list to update; the choices are already in the model.
  if (!listes) return;
  // Reading the model is enough because every selector event has already written its change there.
  const TArticleModeleOrientation& modele = ModeleOrientationCourant();
  std::vector<int32_t> colonnes;
  const TypeTableauIndices& cachees = LumSelectionColonnes->ElementsOrigine();
  for (uint32_t i = 0; i < cachees.nombre; ++i) colonnes.push_back(ColonneDe(cachees.valeurs[i]));
  for (int32_t c : Affichees()) colonnes.push_back(c);
  // Columns are matched by title, not by position, and only their visibility is set here.
  for (TLumStringList* liste : listes())
    for (int32_t c : colonnes) liste->DefinirColonneVisibleParNom(TitresColonnesStatOrientation[size_t(c)], modele.Visibles[c] != 0);
}

void TFicheParamOrientation::BtnFermerClick(TComponent*) { ActualiserListeSurPeronnalisationStatOrientation(); }

void OuvrirPersonnalisationStatOrientation() {
  if (TerminerSaisieEnCours(false)) return;
  // The previous window was handed over after its modal run, and is deleted here only if
  // RetirerFicheALiberer answers true for it.
  if (RetirerFicheALiberer(FicheParamOrientation)) delete FicheParamOrientation;
  FicheParamOrientation = new TFicheParamOrientation(&Application());
  FicheParamOrientation->ShowModal();
  // The window is not deleted on return from ShowModal but handed over for later release.
  AjouterFicheALiberer(FicheParamOrientation, FicheParamOrientation);
}

KORVALE_ATTEINDRE_CROCHETS(EcnPersonnalisationStatOrientation_ServicesPersonnalisationStatOrientation, ServicesPersonnalisationStatOrientation())

}  // namespace korvale
