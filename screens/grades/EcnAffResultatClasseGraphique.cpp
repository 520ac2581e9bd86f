/*
 * Builds the form that charts the results of the selected classes and drives its four charts:
 * histogram, profile, deviations and evolution. A refresh takes the selected classes and students,
 * has the shared chart data calculated, filters the chosen chart kinds by the rules, fills the
 * charts and lays the chosen ones out in up to four panels. The histogram pulls its values through
 * callbacks and the other three hold a pointer to the same data, so the calculation has to come
 * before the filling. Choosing charts by button or double click redoes only the filtering and the
 * layout, without a new calculation.
 */
#include "screens/grades/EcnAffResultatClasseGraphique.h"

#include <algorithm>

#include "domain/reference/KorPeriode.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/text/ChaineUnicode.h"
#include "screens/general/EcnListeClasses.h"
#include "screens/general/EcnPeriode.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/grades/EcnAffResultatGroupeClasseMoyenne.h"
#include "screens/grades/VclGraphesResultatClasse.h"
#include "screens/people/EcnLstEleve.h"
#include "toolkit/ui/Dialogs.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/grids/VclGrapheBarre.h"
#include "ui/wait/Patience.h"
#include "users/DroitsSession.h"

namespace korvale {

// Set at the end of the constructor and cleared by `FormDestroy`; the free functions below test it
// before they touch the form.
TFicheAffichageResultatClasseGraphique* FicheAffichageResultatClasseGraphique = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffichageResultatClasseGraphique);
// When set, it replaces `SelectionGraphesClasseParDefaut` in both refresh paths,
// `ActualiserResultatClasseGraphique` and `ActualiserGraphesResultats`.
std::function<TSelectionGraphesClasse()> CrochetSelectionGraphesClasse;
// A function-local static, so the hook exists from its first use, whatever order the program's
// globals are initialised in. It tells which display is current; while nothing is installed, the
// refreshes go ahead.
TCrochetUnique<uint8_t()>& CrochetAffichageGraphesClasse() {
  static TCrochetUnique<uint8_t()> crochet{"CrochetAffichageGraphesClasse"};
  return crochet;
}
// Receives the class and 4 when the photo is wanted, 3 when it is not.
std::function<void(uint32_t classe, uint8_t genre)> CrochetAfficherFichePhoto;

namespace {

constexpr uint8_t AFFICHAGE_GRAPHES_CLASSE = 2;  // the class-profile area's display of the charts
// Indexed by chart kind, slot 0 standing for no chart. Each name ends the component names of its
// kind ("BtnGrapheBarre", "BtnPlusBarre"), which the description writes and the constructor looks
// up, so both follow a change made here.
const char* const NomsGenresGraphesClasse[5] = {"", "Barre", "Araignee", "Bloc", "Evolution"};
// A group of two chart kinds' buttons: each kind's chart button (74), "+" and "-" (20 each) and
// its gap (8).
constexpr int32_t LargeurGroupeGraphes = 2 * (74 + 20 + 20 + 8);

using TLigneGraphesClasse = TLigneFiche;

// The chart kind's three buttons in their group of the strip: the chart (its kind as the tag),
// "+" and "-".
void AjouterBoutonsGenreGraphesClasse(TDescriptionFiche& d, uint8_t genre, const char* cle, const char* texte,
                                      const char* groupe) {
  const std::string n = NomsGenresGraphesClasse[genre];
  // Each kind has a GroupIndex of its own, so pressing one chart button does not release the
  // others and several charts can be chosen together; AllowAllUp lets a pressed one be released.
  d.push_back(TLigneGraphesClasse("BtnGraphe" + n, "TLumSpeedButton", groupe, Aligner(alLeft, 74), {cle, texte}, {}, clNone,
                     genre, {{"Flat", "True"}, {"GroupIndex", std::to_string(genre)}, {"AllowAllUp", "True"}},
                     {{"OnClick", "BtnGrapheClick"}}));
  // No GroupIndex here: "+" and "-" do not stay down. They carry the kind as their tag too, so a
  // single handler serves the four kinds.
  d.push_back(TLigneGraphesClasse("BtnPlus" + n, "TLumSpeedButton", groupe, Aligner(alLeft, 20), {"", "+"}, {}, clNone, genre,
                     {{"Flat", "True"}}, {{"OnClick", "BtnPlusClick"}}));
  d.push_back(TLigneGraphesClasse("BtnMoins" + n, "TLumSpeedButton", groupe, Aligner(alLeft, 20), {"", "-"}, {}, clNone, genre,
                     {{"Flat", "True"}}, {{"OnClick", "BtnMoinsClick"}}));
  // The spacer completes the kind's 122 pixels (74 + 20 + 20 + 8), two of which fill a group's
  // width of 244.
  d.push_back(TLigneGraphesClasse("EspaceGraphe" + n, "TPanel", groupe, Aligner(alLeft, 8), {}, {}, clNone, 0,
                     {{"BevelOuter", "bvNone"}}));
}

// The form as a table of rows, each giving a name, a class and a parent, then placement, texts,
// font, colour, tag, properties and events. A parent's row stands before its children's. The event
// and placement names are resolved through `GestionnairesResultatClasseGraphique`, the controls
// through their names in the constructor.
TDescriptionFiche DecrireResultatClasseGraphique() {
  TDescriptionFiche d = {
      {"FicheAffichageResultatClasseGraphique", "TForm", "", Bornes(0, 0, 760, 560), {"", "R\xC3\xA9sultats graphiques"},
       {}, clNone, 0, {{"KeyPreview", "True"}}, {{"OnKeyDown", "FormKeyDown"}}},
      {"PanelAffichageResultatClasseGraphique", "TLumPanel", "", Empiler().Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clWhite, 0,
       {{"BevelOuter", "bvNone"}}, {{"OnPreResize", "PanelAffichageResultatClasseGraphiquePreResize"}}},
      {"PanelTitreMoyenne", "TPanel", "PanelAffichageResultatClasseGraphique", Aligner(alTop, 26), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}}},
      {"PanelParametre", "TPanel", "PanelTitreMoyenne", Aligner(alRight, 100), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
      {"BtnPhoto", "TLumSpeedButton", "PanelParametre", Aligner(alRight, 25), {"", "Ph"}, {}, clNone, 0,
       {{"Flat", "True"}, {"ShowHint", "True"}, {"Hint", "Param\xC3\xA8tres des services et sous-services"}},
       {{"OnClick", "BtnPhotoClick"}}},
      {"BtnAbsRet", "TLumSpeedButton", "PanelParametre", Aligner(alRight, 25), {"", "Ab"}, {}, clNone, 0,
       {{"Flat", "True"}}, {{"OnClick", "BtnAbsRetClick"}}},
      {"BtnParam", "TLumSpeedButton", "PanelParametre", Aligner(alRight, 25), {"", "..."}, {}, clNone, 0,
       {{"Flat", "True"}}, {{"OnClick", "BtnParamClick"}}},
      {"BtnPleinEcran", "TLumSpeedButton", "PanelParametre", Aligner(alRight, 25), {"", "[ ]"}, {}, clNone, 0,
       {{"Flat", "True"}}, {{"OnClick", "BtnPleinEcranClick"}}},
      {"LabelTitre", "TLabel", "PanelTitreMoyenne", Aligner(alClient), {}, {10, fsBold}, clNone, 0,
       {{"AutoSize", "False"}, {"Transparent", "True"}}},
      // The chart kinds' buttons, two kinds a group: the groups in a row, under each other where
      // the display is narrower than the row (`DisposerBoutonsGraphes`).
      {"PanelBtnGraphe", "TPanel", "PanelAffichageResultatClasseGraphique", Aligner(alTop, 26).HauteurSelonContenu(), {},
       {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
      {"PanelGroupeGraphes1", "TPanel", "PanelBtnGraphe", EmpilerLigne().Taille(LargeurGroupeGraphes, 26), {}, {}, clNone,
       0, {{"BevelOuter", "bvNone"}}},
      {"PanelGroupeGraphes2", "TPanel", "PanelBtnGraphe", EmpilerLigne().Taille(LargeurGroupeGraphes, 26), {}, {}, clNone,
       0, {{"BevelOuter", "bvNone"}}},
  };
  AjouterBoutonsGenreGraphesClasse(d, GenreGrapheHistogramme, "EcnAffResultatClasseGraphiqueBoutonHistogramme", "Histogramme",
                                   "PanelGroupeGraphes1");
  AjouterBoutonsGenreGraphesClasse(d, GenreGrapheProfil, "EcnAffResultatClasseGraphiqueBoutonProfil", "Profil",
                                   "PanelGroupeGraphes1");
  // The literal is cut after \x89 because "c" and "a" are hexadecimal digits: in one piece, the
  // escape would swallow them.
  AjouterBoutonsGenreGraphesClasse(d, GenreGrapheEcarts, "EcnAffResultatClasseGraphiqueBoutonEcarts", "\xC3\x89" "carts",
                                   "PanelGroupeGraphes2");
  AjouterBoutonsGenreGraphesClasse(d, GenreGrapheEvolution, "EcnAffResultatClasseGraphiqueBoutonEvolution", "\xC3\x89volution",
                                   "PanelGroupeGraphes2");
  // Takes the room left under the title and the button strip; its resize is what lays the button
  // groups and the charts out again.
  d.push_back(TLigneGraphesClasse("PanelFondGraphe", "TPanel", "PanelAffichageResultatClasseGraphique", Aligner(alClient), {}, {},
                     clWhite, 0, {{"BevelOuter", "bvNone"}}, {{"OnResize", "PanelFondGrapheResize"}}));
  // The four places start hidden and have no fixed bounds: each asks its `PlacerGraphe` method for
  // them at every layout. The empty entry 0 lets `k` index the names directly.
  for (int32_t k = 1; k <= 4; ++k) {
    static const char* const placeurs[] = {"", "PlacerGraphe1", "PlacerGraphe2", "PlacerGraphe3", "PlacerGraphe4"};
    d.push_back(TLigneGraphesClasse("PanelGraphe" + std::to_string(k), "TPanel", "PanelFondGraphe", Calculer(placeurs[k], 0, 0, 100, 100),
                       {}, {}, clWhite, 0, {{"BevelOuter", "bvNone"}, {"Visible", "False"}}));
  }
  // All four charts are created in the first place; `DisposerGraphes` moves each chosen one to its
  // own panel before showing it.
  d.push_back(TLigneGraphesClasse("GrapheBarre", "TLumGrapheBarre", "PanelGraphe1", Aligner(alClient), {}, {}, clNone, 0,
                     {{"LargeurColonne", "120"}}, {{"OnDblClickObjet", "GrapheBarreDblClickObjet"}}));
  d.push_back(TLigneGraphesClasse("GrapheSecteur", "TLumGrapheSecteur", "PanelGraphe1", Aligner(alClient), {}, {}, clNone, 0, {},
                     {{"OnDblClickObjet", "GrapheSecteurDblClick"}}));
  d.push_back(TLigneGraphesClasse("GrapheBloc", "TLumGrapheBloc", "PanelGraphe1", Aligner(alClient), {}, {}, clNone, 0, {},
                     {{"OnDblClickObjet", "GrapheBlocDblClickObjet"}}));
  d.push_back(TLigneGraphesClasse("GrapheEvolution", "TLumGrapheEvolution", "PanelGraphe1", Aligner(alClient), {}, {}, clNone, 0, {},
                     {{"OnDblClickObjet", "GrapheEvolutionDblClickObjet"}}));
  return d;
}

// Built at the first call and kept, so the constructor and the registration share one description.
const TDescriptionFiche& DescriptionResultatClasseGraphique() {
  static const TDescriptionFiche d = DecrireResultatClasseGraphique();
  return d;
}

using TFicheGraphesClasse = TFicheAffichageResultatClasseGraphique;
// Ties the names written in the description to the form's methods. A new event or `Calculer` name
// in the description needs its entry here, with the same spelling.
const TGestionnairesFiche GestionnairesResultatClasseGraphique = {
    {"FormKeyDown", &TFicheGraphesClasse::FormKeyDown},
    {"PanelAffichageResultatClasseGraphiquePreResize", &TFicheGraphesClasse::PanelAffichageResultatClasseGraphiquePreResize},
    {"PanelFondGrapheResize", &TFicheGraphesClasse::PanelFondGrapheResize},
    {"BtnGrapheClick", &TFicheGraphesClasse::BtnGrapheClick},
    {"BtnPlusClick", &TFicheGraphesClasse::BtnPlusClick},
    {"BtnMoinsClick", &TFicheGraphesClasse::BtnMoinsClick},
    {"BtnPleinEcranClick", &TFicheGraphesClasse::BtnPleinEcranClick},
    {"BtnParamClick", &TFicheGraphesClasse::BtnParamClick},
    {"BtnAbsRetClick", &TFicheGraphesClasse::BtnAbsRetClick},
    {"BtnPhotoClick", &TFicheGraphesClasse::BtnPhotoClick},
    {"GrapheBarreDblClickObjet", &TFicheGraphesClasse::GrapheBarreDblClickObjet},
    {"GrapheSecteurDblClick", &TFicheGraphesClasse::GrapheSecteurDblClick},
    {"GrapheBlocDblClickObjet", &TFicheGraphesClasse::GrapheBlocDblClickObjet},
    {"GrapheEvolutionDblClickObjet", &TFicheGraphesClasse::GrapheEvolutionDblClickObjet},
    {"PlacerGraphe1", &TFicheGraphesClasse::PlacerGraphe1},
    {"PlacerGraphe2", &TFicheGraphesClasse::PlacerGraphe2},
    {"PlacerGraphe3", &TFicheGraphesClasse::PlacerGraphe3},
    {"PlacerGraphe4", &TFicheGraphesClasse::PlacerGraphe4},
};

// The current side list has a selected row.
bool ListeAnnexeAvecSelectionGraphesClasse() {
  // The range test comes first because it guards the array access, then the pointer test guards
  // the call; a kind outside the table counts as no selection.
  return GenreListeAnnexe < NombreListesAnnexes && ListesAnnexes[GenreListeAnnexe].Liste &&
         ListesAnnexes[GenreListeAnnexe].Liste->Liste()->DonnerNombreLignesSelectionnees() > 0;
}

// The default selection: the classes side list's classes in the order they were selected.
TSelectionGraphesClasse SelectionGraphesClasseParDefaut() {
  // The ordered class list is counted from 1. Zeros are dropped from both lists, so the places
  // close up: compared students 12, 0, 7 become {12, 7}.
  TSelectionGraphesClasse s;
  for (uint32_t i = 1; i <= OrdreSelectionClasses.nombre; ++i)
    if (const uint32_t c = DonnerElementListeNumeros(OrdreSelectionClasses, i); c != 0) s.Classes.push_back(c);
  // The students compared in the docked student list (a place left empty is 0).
  for (uint32_t e : ElevesComparesGraphique())
    if (e != 0) s.Eleves.push_back(e);
  return s;
}

}  // namespace

// Builds the controls from the description, keeps pointers to them, wires the histogram's
// callbacks, then publishes the form and runs a first refresh on an empty selection. The refresh
// comes last since it uses all the rest.
TFicheAffichageResultatClasseGraphique::TFicheAffichageResultatClasseGraphique(TComponent* AOwner) : TForm(AOwner) {
  // The builder can only create the chart controls once their classes are registered. One class is
  // looked up on behalf of the whole set, so the set is not registered again when it is already
  // there.
  if (!ChercherClasseFiche("TLumGrapheSecteur")) EnregistrerClassesGraphesResultat();
  ConstruireFiche(*this, DescriptionResultatClasseGraphique(), GestionnairesResultatClasseGraphique);
  // Its main panel fills the form (a display area takes it when it docks there).
  ReplacerPile(*this, *this);
  PanelAffichageResultatClasseGraphique = &ControleFiche<TLumPanel>(*this, "PanelAffichageResultatClasseGraphique");
  PanelTitreMoyenne = &ControleFiche<TPanel>(*this, "PanelTitreMoyenne");
  LabelTitre = &ControleFiche<TLabel>(*this, "LabelTitre");
  PanelParametre = &ControleFiche<TPanel>(*this, "PanelParametre");
  BtnPleinEcran = &ControleFiche<TLumSpeedButton>(*this, "BtnPleinEcran");
  BtnParam = &ControleFiche<TLumSpeedButton>(*this, "BtnParam");
  BtnAbsRet = &ControleFiche<TLumSpeedButton>(*this, "BtnAbsRet");
  BtnPhoto = &ControleFiche<TLumSpeedButton>(*this, "BtnPhoto");
  PanelBtnGraphe = &ControleFiche<TPanel>(*this, "PanelBtnGraphe");
  // These arrays are indexed by chart kind, the same value as the buttons' tag.
  for (uint8_t g = GenreGrapheHistogramme; g <= GenreGrapheEvolution; ++g) {
    const std::string n = NomsGenresGraphesClasse[g];
    BtnGraphe[g] = &ControleFiche<TLumSpeedButton>(*this, "BtnGraphe" + n);
    BtnPlus[g] = &ControleFiche<TLumSpeedButton>(*this, "BtnPlus" + n);
    BtnMoins[g] = &ControleFiche<TLumSpeedButton>(*this, "BtnMoins" + n);
  }
  PanelFondGraphe = &ControleFiche<TPanel>(*this, "PanelFondGraphe");
  // The panels are named from 1 and stored from 0: "PanelGraphe1" is `PanelGraphe[0]`.
  for (std::size_t k = 0; k < 4; ++k) PanelGraphe[k] = &ControleFiche<TPanel>(*this, "PanelGraphe" + std::to_string(k + 1));
  GrapheBarre = &ControleFiche<TLumGrapheBarre>(*this, "GrapheBarre");
  GrapheSecteur = &ControleFiche<TLumGrapheSecteur>(*this, "GrapheSecteur");
  GrapheBloc = &ControleFiche<TLumGrapheBloc>(*this, "GrapheBloc");
  GrapheEvolution = &ControleFiche<TLumGrapheEvolution>(*this, "GrapheEvolution");
  // The charts keep the address of the shared data, so a new calculation reaches them without
  // handing the data over again. The explicit list type gives the three different pointer types
  // their common base.
  for (TLumGrapheResultat* g : std::initializer_list<TLumGrapheResultat*>{GrapheSecteur, GrapheBloc, GrapheEvolution})
    g->Donnees = &DonneesGraphesClasse();
  GrapheBloc->DefinirOption(1, false);

  // The histogram asks its data of the family table, column k being the k-th family shown.
  TLumGrapheBarre* b = GrapheBarre;
  // Turns a histogram column into a family through the profile chart's `Lignes`: with rows {0, 2},
  // column 1 is `Familles[2]`. Null outside the columns, and also when a row kept from an earlier
  // filling lies past the families of the present data. The callbacks below all rely on that null.
  auto famille = [this](int32_t k) -> const TLigneFamilleGraphe* {
    const auto& lignes = GrapheSecteur->Lignes;
    const auto& d = DonneesGraphesClasse();
    return k >= 0 && static_cast<std::size_t>(k) < lignes.size() && lignes[static_cast<std::size_t>(k)] < d.Familles.size()
               ? &d.Familles[lignes[static_cast<std::size_t>(k)]]
               : nullptr;
  };
  // The j-th service of column k's family, or null when either is out of range. `famille` is
  // captured by value because the callbacks outlive this constructor.
  auto service = [famille](int32_t k, int32_t j) -> const TInfosServiceGraphe* {
    const TLigneFamilleGraphe* f = famille(k);
    if (!f) return nullptr;
    const auto services = DonnerServicesFamilleGraphe(*f);
    return j >= 0 && static_cast<std::size_t>(j) < services.size() ? services[static_cast<std::size_t>(j)] : nullptr;
  };
  // How many objects a column holds: one mark per student when flag 2 is on, one distribution per
  // service when flag 0 is on. With both flags, 3 students and 5 services give 3 and 5; a column
  // without a family gives 0 and 0.
  b->SurAccederNombreObjets = [this, famille](TLumGrapheBarre*, int32_t k, int32_t& notes, int32_t& histogrammes) {
    const TLigneFamilleGraphe* f = famille(k);
    notes = f && OptionsBarre[2] ? static_cast<int32_t>(DonneesGraphesClasse().Eleves.size()) : 0;
    histogrammes = f && OptionsBarre[0] ? static_cast<int32_t>(DonnerServicesFamilleGraphe(*f).size()) : 0;
  };
  b->SurAccederTitreColonne = [famille](TLumGrapheBarre*, int32_t k, int32_t) {
    const TLigneFamilleGraphe* f = famille(k);
    return f ? f->NomFamille : std::string();
  };
  b->SurAccederCouleurTitreColonne = [famille](TLumGrapheBarre*, int32_t k, int32_t) {
    const TLigneFamilleGraphe* f = famille(k);
    return f ? f->CouleurFamille : clSilver;
  };
  // Over each column's title, the family's average.
  b->SurAccederLibelleObjet = [famille](TLumGrapheBarre*, int32_t k, int32_t) -> std::string {
    // A family without a usable average gets an empty label rather than the word alone.
    const TLigneFamilleGraphe* f = famille(k);
    const TNote m = f ? DonnerMoyenneFamilleGraphe(*f) : NOTE_AUCUNE;
    return EstNoteGraphe(m) ? DialogsTexte("EcnAffResultatClasseGraphiqueMoyenneFamille", "Moyenne") + " " + TexteNoteGraphe(m)
                            : std::string();
  };
  b->SurAccederLibelleLigne = [](TLumGrapheBarre* g, int32_t i) {
    // Rows count down from the top and one in five is labelled: with 20 rows, row 0 reads "20",
    // row 5 "15", row 10 "10" and row 15 "5".
    return i % 5 == 0 ? std::to_string(g->NombreLignes() - i) : std::string();
  };
  // Mark i is the average of the i-th charted student in column k's family, and `NOTE_AUCUNE` when
  // the family or the student does not exist.
  b->SurAccederNote = [famille](TLumGrapheBarre*, int32_t k, int32_t i) -> TNoteMot {
    const TLigneFamilleGraphe* f = famille(k);
    const auto& eleves = DonneesGraphesClasse().Eleves;
    return f && i >= 0 && static_cast<std::size_t>(i) < eleves.size()
               ? DonnerMoyenneEleveFamilleGraphe(*f, eleves[static_cast<std::size_t>(i)])
               : NOTE_AUCUNE;
  };
  b->SurAccederCouleurNote = [](TLumGrapheBarre*, int32_t, int32_t i) {
    // Students are numbered from 0 and their colours from 1, so the first student takes colour 1.
    return DonnerCouleurGrapheClasse(static_cast<std::size_t>(i) + 1);
  };
  b->SurAccederLibelleNote = [](TLumGrapheBarre*, int32_t, int32_t i) -> std::string {
    const auto& eleves = DonneesGraphesClasse().Eleves;
    if (i < 0 || static_cast<std::size_t>(i) >= eleves.size()) return "";
    std::string nom;
    // The name is read inside the callback because it comes from the table's current record. The
    // comma expression assigns the name and then returns true; if the callback does not run, the
    // name stays empty.
    TableEleve().SurReference(eleves[static_cast<std::size_t>(i)], [&] { return nom = TexteBaseVersEcran(DonnerNomPrenomEleve()), true; });
    return nom;
  };
  b->SurAccederTrancheMinimale = [service](TLumGrapheBarre*, int32_t k, int32_t j) {
    const TInfosServiceGraphe* s = service(k, j);
    return s ? static_cast<int32_t>(s->Histogramme.Minimum) : 0;
  };
  b->SurAccederTrancheMaximale = [service](TLumGrapheBarre*, int32_t k, int32_t j) {
    const TInfosServiceGraphe* s = service(k, j);
    return s ? static_cast<int32_t>(s->Histogramme.Maximum) : 0;
  };
  // The slice comes before the service here, unlike in the neighbouring callbacks. A slice beyond
  // the counters counts as 0.
  b->SurAccederEffectifTranche = [service](TLumGrapheBarre*, int32_t k, int32_t tranche, int32_t j) {
    const TInfosServiceGraphe* s = service(k, j);
    return s && tranche >= 0 && static_cast<std::size_t>(tranche) < s->Histogramme.Compteurs.size()
               ? static_cast<int32_t>(s->Histogramme.Compteurs[static_cast<std::size_t>(tranche)])
               : 0;
  };
  b->SurAccederEffectifMaximal = [service](TLumGrapheBarre*, int32_t k, int32_t j) {
    const TInfosServiceGraphe* s = service(k, j);
    return s ? static_cast<int32_t>(s->Histogramme.PlusHauteBarre) : 0;
  };
  // A missing service answers `NOTE_AUCUNE`, not 0, which would read as a real mark.
  b->SurAccederMoyenneObjet = [service](TLumGrapheBarre*, int32_t k, int32_t j) -> TNoteMot {
    const TInfosServiceGraphe* s = service(k, j);
    return s ? s->Histogramme.MoyenneService : NOTE_AUCUNE;
  };
  // Finds the short subject name of service j by counting services across resources and subjects:
  // if the first subject has two services and the second one, j = 0 and 1 give the first subject
  // and j = 2 the second. The count has to run in the order of `DonnerServicesFamilleGraphe`,
  // which the other callbacks use for j.
  b->SurAccederLibelleRepartition = [famille](TLumGrapheBarre*, int32_t k, int32_t j) -> std::string {
    const TLigneFamilleGraphe* f = famille(k);
    if (!f) return "";
    int32_t n = 0;
    for (const auto& r : f->Ressources)
      for (const auto& m : r.Matieres)
        for (std::size_t s = 0; s < m.Services.size(); ++s)
          if (n++ == j) return m.MatiereCourte;
    return "";
  };
  // The average and name of the level behind each column, switched on by `AvecMoyenneFond` in
  // `RemplirGraphes`.
  b->SurAccederMoyenneFond = [famille](TLumGrapheBarre*, int32_t k) -> TNoteMot {
    const TLigneFamilleGraphe* f = famille(k);
    return f ? f->MoyenneNiveau : NOTE_AUCUNE;
  };
  b->SurAccederLibelleMoyenneFond = [famille](TLumGrapheBarre*, int32_t k) {
    const TLigneFamilleGraphe* f = famille(k);
    return f ? f->NomNiveau : std::string();
  };
  b->DefinirNombreLignes(20);  // one row per grade point
  // From here on the free functions and the refresh hook can reach this form, so its controls must
  // all exist by now.
  FicheAffichageResultatClasseGraphique = this;
  CrochetActualiserGraphesResultats = ActiverBoutonsGraphesResultats;
  // With nothing selected, this still sets the buttons, the title and the layout, unless another
  // display is current, in which case `Actualiser` returns at once.
  Actualiser({});
}

TFicheAffichageResultatClasseGraphique::~TFicheAffichageResultatClasseGraphique() { FormDestroy(this); }

// Lets go of what the constructor published and empties the shared data. The test makes a second
// call harmless and keeps a form that is no longer the published one from clearing another form's
// pointer, hook and data.
void TFicheAffichageResultatClasseGraphique::FormDestroy(TComponent*) {
  if (FicheAffichageResultatClasseGraphique != this) return;
  FicheAffichageResultatClasseGraphique = nullptr;
  CrochetActualiserGraphesResultats = nullptr;
  ViderDonneesGraphesClasse();
}

// The chart control of a kind, null for a value that is none of the four. `DisposerGraphes` uses
// the result untested, so it passes valid kinds only.
TControl* TFicheAffichageResultatClasseGraphique::Graphe(uint8_t genre) const {
  switch (genre) {
    case GenreGrapheHistogramme: return GrapheBarre;
    case GenreGrapheProfil: return GrapheSecteur;
    case GenreGrapheEcarts: return GrapheBloc;
    case GenreGrapheEvolution: return GrapheEvolution;
    default: return nullptr;
  }
}

void TFicheAffichageResultatClasseGraphique::ActualiserResultatClasseGraphique() {
  Actualiser(CrochetSelectionGraphesClasse ? CrochetSelectionGraphesClasse() : SelectionGraphesClasseParDefaut());
}

void TFicheAffichageResultatClasseGraphique::Actualiser(const TSelectionGraphesClasse& selection) {
  // While another display is current, nothing changes, not even the stored selection. Without a
  // hook the refresh goes on.
  if (CrochetAffichageGraphesClasse() && CrochetAffichageGraphesClasse()() != AFFICHAGE_GRAPHES_CLASSE) return;
  selection_ = selection;
  ExecuterAvecPatience(DialogsTexte("KorConstTraitementEnCours", "Traitement en cours..."), [&] {
    // The columns go to 0 before the data is replaced, so that neither chart has a column to ask
    // for during the calculation; `RemplirGraphes` gives them back.
    GrapheBarre->DefinirNombreColonnes(0);
    GrapheSecteur->DefinirNombreColonnes(0);
    // The order matters: the button rules count the students just calculated, and the layout needs
    // the number of charts those rules leave.
    CalculerDonneesGraphesClasse(selection_.Classes, selection_.Eleves);
    ActiverBoutonsGraphes();
    RemplirGraphes();
    DisposerGraphes();
  });
  const bool uneClasse = selection_.Classes.size() == 1;
  BtnAbsRet->SetEnabled(uneClasse && AvecDroitAbsencesToutesDates());
  BtnPhoto->SetEnabled(uneClasse && AvecDroitPhotosEleves());
  // The button is enabled only for exactly one class, so `front()` has an element here. The photo
  // follows the new class in the mode last chosen with the button.
  if (BtnPhoto->Visible() && BtnPhoto->Enabled() && CrochetAfficherFichePhoto)
    CrochetAfficherFichePhoto(selection_.Classes.front(), AvecPhotoEleve ? 4 : 3);
}

void TFicheAffichageResultatClasseGraphique::ActiverBoutonsGraphes() {
  // Gathers the facts the chart rules need, starting from a blank context so nothing remains from
  // the previous selection. The student count comes from the calculated data, not from the
  // selection.
  contexte_ = {};
  contexte_.Classes = selection_.Classes.size();
  contexte_.Eleves = DonneesGraphesClasse().Eleves.size();
  contexte_.ModeProfesseur = EstModeProfesseur();
  // The emptiness test has to come first, as `front()` needs an element; with no class, the
  // teacher counts as not authorised.
  contexte_.ProfesseurAutorise = !selection_.Classes.empty() &&
                                 ProfesseurVoitResultatsClasse(DonnerProfesseurConnecte(), selection_.Classes.front());
  contexte_.PeriodeStandard = GenreSelectionPeriode() == 2;
  contexte_.DecoupageTrimestresOuSemestres = DecoupageSelection() == 1 || DecoupageSelection() == 2;
  AppliquerChoix();
}

// Passes the wanted charts through the rules and writes the result back, so the buttons, the title
// and the layout all use the filtered choice. It calculates no data, so it can follow each click.
void TFicheAffichageResultatClasseGraphique::AppliquerChoix() {
  const TChoixGraphes c = ChoisirGraphes(GraphesChoisis, contexte_);
  GraphesChoisis = c.Choisis;
  NombreGraphesChoisis = c.Nombre;
  for (uint8_t g = GenreGrapheHistogramme; g <= GenreGrapheEvolution; ++g) {
    const bool choisi = std::find(GraphesChoisis.begin(), GraphesChoisis.end(), g) != GraphesChoisis.end();
    for (TLumSpeedButton* bouton : {BtnGraphe[g], BtnPlus[g], BtnMoins[g]}) bouton->SetEnabled(c.Actifs[g]);
    // The pressed state is set from the filtered choice, not from the click: a button whose kind
    // the rules turned down comes up again.
    BtnGraphe[g]->SetDown(choisi);
  }
  // The evolution shows every period: the period panel's combo is off while it is the one chart.
  if (FicheAffichagePeriode) FicheAffichagePeriode->CBPeriode->SetEnabled(c.ComboPeriodeActif);
  // The title.
  TContexteTitreGraphes t;
  t.Classes = selection_.Classes.size();
  t.Eleves = DonneesGraphesClasse().Eleves.size();
  t.Choisis = GraphesChoisis;
  t.Nombre = NombreGraphesChoisis;
  if (!selection_.Classes.empty())
    TableClasse().SurReference(selection_.Classes.front(), [&] {
      // Names are read while their record is the current one. The level's number is copied out of
      // the class before the level table is entered, and the level's name is read inside that
      // second callback.
      t.Classe = TexteBaseVersEcran(ClasseCourante().Nom.Lire());
      const uint32_t niveau = ClasseCourante().Niveau;
      TableNiveau().SurReference(niveau, [&] { return t.Niveau = TexteBaseVersEcran(NiveauCourant().Nom.Lire()), true; });
      return true;
    });
  if (!DonneesGraphesClasse().Eleves.empty())
    TableEleve().SurReference(DonneesGraphesClasse().Eleves.front(),
                              [&] { return t.Eleve = TexteBaseVersEcran(DonnerNomPrenomEleve()), true; });
  LabelTitre->SetCaption(DonnerTitreGraphes(t));
}

// Gives the charts their rows, options and column counts from data already calculated. It sets the
// chart options again from the stored ones, so what "+" or "-" changed on the profile lasts until
// the next refresh.
void TFicheAffichageResultatClasseGraphique::RemplirGraphes() {
  const TDonneesGraphesClasse& d = DonneesGraphesClasse();
  const TOptionsGraphesClasse& o = OptionsGraphesClasse();
  const std::vector<std::size_t> familles = LignesAffichees(d.Familles);
  const int32_t n = static_cast<int32_t>(familles.size());
  // The histogram's three flags, kept in its tag: distributions, the level's band, the students.
  const bool niveau = o.ComparerAuNiveau && d.NombreNiveaux > 1 && EstSansFicheProfesseur();
  OptionsBarre = {o.OptionGraphe1 != 0, niveau, o.OptionGraphe2 && !d.Eleves.empty()};
  GrapheBarre->AvecMoyenneFond = niveau;
  // The rows go in before the column counts: the histogram's callbacks translate a column through
  // the profile chart's rows.
  for (TLumGrapheResultat* g : std::initializer_list<TLumGrapheResultat*>{GrapheSecteur, GrapheBloc}) g->Lignes = familles;
  GrapheBarre->DefinirNombreColonnes(n);
  // Done once the flags and the columns are both in place, since the number of objects in a column
  // depends on `OptionsBarre`.
  GrapheBarre->ReconstruireObjets();
  const int32_t echelle = CalculerEchelleEcartsGraphe(d);
  GrapheBloc->DefinirEchelle(echelle);
  // The range is centred on zero: a scale of 10 gives -5 to 5. Integer division rounds towards
  // zero, so 7 gives -3 to 3.
  GrapheBloc->DefinirPlage(-echelle / 2, echelle / 2);
  GrapheBloc->DefinirNombreColonnes(n);
  // The evolution chart has rows of its own, taken from `Evolutions`, so its column count can
  // differ from the other charts'.
  GrapheEvolution->Lignes = LignesAffichees(d.Evolutions);
  GrapheEvolution->DefinirNombreColonnes(static_cast<int32_t>(GrapheEvolution->Lignes.size()));
  const uint32_t valeurs = CompterValeursElevesGraphe(d, ListeAnnexeAvecSelectionGraphesClasse());
  GrapheSecteur->Legende = DialogsTexte("EcnAffResultatClasseGraphiqueLegendeClasse", "Classe");
  GrapheSecteur->LegendeNiveau = DialogsTexte("EcnAffResultatClasseGraphiqueLegendeNiveau", "Niveau");
  GrapheSecteur->NomsEleves.clear();
  for (uint32_t e : d.Eleves) {
    std::string nom;
    TableEleve().SurReference(e, [&] { return nom = TexteBaseVersEcran(DonnerNomPrenomEleve()), true; });
    // A name is added even when it is empty, which keeps each name at the same index as its
    // student.
    GrapheSecteur->NomsEleves.push_back(nom);
  }
  // The numbers are shifted by one: the profile's options 1 to 3 come from `OptionGraphe2` to
  // `OptionGraphe4`, while `OptionGraphe1` drives the histogram's distributions.
  GrapheSecteur->DefinirOption(1, o.OptionGraphe2);
  GrapheSecteur->DefinirOption(2, o.OptionGraphe3);
  GrapheSecteur->DefinirOption(3, o.OptionGraphe4);
  // The profile is a single figure, so it has one column, and the n families are its values, set
  // on the next line. It has no column when students are compared but none has a value: 2 students
  // with 0 values give 0, no student at all gives 1.
  GrapheSecteur->DefinirNombreColonnes(valeurs > 0 || d.Eleves.empty() ? 1 : 0);
  DefinirNombreValeursGraphe(*GrapheSecteur, n);
}

TRect TFicheAffichageResultatClasseGraphique::PlaceGraphe(int32_t position) const {
  // The prefix is required: the member `DisposerGraphes` hides the free function of the same name.
  // `position` indexes the returned places, so it counts from 0.
  return korvale::DisposerGraphes(NombreGraphesChoisis, PanelFondGraphe->ClientWidth(),
                                  PanelFondGraphe->ClientHeight())[static_cast<std::size_t>(position)];
}

void TFicheAffichageResultatClasseGraphique::DisposerGraphes() {
  // All charts are hidden first, because one that is no longer chosen stays a child of the panel
  // it last stood in.
  for (uint8_t g = GenreGrapheHistogramme; g <= GenreGrapheEvolution; ++g) Graphe(g)->SetVisible(false);
  for (std::size_t k = 0; k < 4; ++k) {
    // Places past the number of chosen charts count as empty, and their panels are hidden.
    const uint8_t g = k < NombreGraphesChoisis ? GraphesChoisis[k] : uint8_t{GenreGrapheAucun};
    PanelGraphe[k]->SetVisible(g != GenreGrapheAucun);
    if (g == GenreGrapheAucun) continue;
    TControl* c = Graphe(g);
    c->SetParent(PanelGraphe[k]);
    c->SetVisible(true);
  }
  // Comes last: the panels' bounds are worked out from the number of chosen charts, and the moved
  // charts have to fill their new panels.
  ReplacerControles(*this);
}

void TFicheAffichageResultatClasseGraphique::FormKeyDown(TComponent*, uint16_t& Key, TShiftState) {
  if (Key == VK_F5) {
    ActualiserResultatClasseGraphique();
    // Clearing the key marks F5 as handled, so it goes no further.
    Key = 0;
  }
}

// The charts follow the background panel's own resize (`PanelFondGrapheResize`): nothing to do before.
void TFicheAffichageResultatClasseGraphique::PanelAffichageResultatClasseGraphiquePreResize(TComponent*) {}
void TFicheAffichageResultatClasseGraphique::PanelFondGrapheResize(TComponent*) {
  // The groups come first: stacking them makes the button strip taller, which changes the height
  // left for the charts.
  DisposerBoutonsGraphes();
  ReplacerControles(*this);
}

// The buttons' groups side by side, or under each other where the display is narrower than their row.
void TFicheAffichageResultatClasseGraphique::DisposerBoutonsGraphes() {
  // Two groups of 244 need 488 pixels: at 488 they share one row, at 487 they stand one above the
  // other.
  const bool enLigne = PanelBtnGraphe->ClientWidth() >= 2 * LargeurGroupeGraphes;
  DefinirSensPile(*this, *PanelBtnGraphe, enLigne ? alLeft : alTop);
}

void TFicheAffichageResultatClasseGraphique::BtnGrapheClick(TComponent* Sender) {
  const auto genre = static_cast<uint8_t>(static_cast<TControl*>(Sender)->Tag);
  const bool choisi = std::find(GraphesChoisis.begin(), GraphesChoisis.end(), genre) != GraphesChoisis.end();
  // The button works as a switch: a kind already chosen is removed, another is added.
  GraphesChoisis = choisi ? RetirerGraphe(GraphesChoisis, genre) : AjouterGraphe(GraphesChoisis, genre);
  // Choosing by hand drops the choice saved by a double click, so a later double click cannot
  // bring back an outdated one.
  choixAvantSeul_ = {};
  AppliquerChoix();
  DisposerGraphes();
}

// Narrows the view of the chart named by the button's tag, or turns on the profile's option 3.
// Nothing is recalculated.
void TFicheAffichageResultatClasseGraphique::BtnPlusClick(TComponent* Sender) {
  switch (static_cast<uint8_t>(static_cast<TControl*>(Sender)->Tag)) {
    // Five rows fewer at each click, down to 5: 20, 15, 10, 5.
    case GenreGrapheHistogramme: GrapheBarre->DefinirNombreLignesVisibles(std::max(5, GrapheBarre->NombreLignesVisibles() - 5)); break;
    case GenreGrapheProfil:
      GrapheSecteur->DefinirOption(3, true);
      GrapheSecteur->Actualiser();
      break;
    // Each end moves one step towards zero and stops at -1 and 1, so the range cannot close: -5 to
    // 5 becomes -4 to 4.
    case GenreGrapheEcarts: GrapheBloc->DefinirPlage(std::min(-1, GrapheBloc->Minimum() + 1), std::max(1, GrapheBloc->Maximum() - 1)); break;
    // The top stays at 20 and only the bottom rises, by 2 and no higher than 16: from 15 it goes
    // to 16, not 17.
    case GenreGrapheEvolution: GrapheEvolution->DefinirPlage(std::min(GrapheEvolution->Minimum() + 2, 16), 20); break;
    default: break;
  }
}

// The reverse of `BtnPlusClick`, with limits at the full views: 20 rows, deviations from -20 to
// 20, evolution from 0 to 20.
void TFicheAffichageResultatClasseGraphique::BtnMoinsClick(TComponent* Sender) {
  switch (static_cast<uint8_t>(static_cast<TControl*>(Sender)->Tag)) {
    case GenreGrapheHistogramme: GrapheBarre->DefinirNombreLignesVisibles(std::min(20, GrapheBarre->NombreLignesVisibles() + 5)); break;
    case GenreGrapheProfil:
      GrapheSecteur->DefinirOption(3, false);
      GrapheSecteur->Actualiser();
      break;
    case GenreGrapheEcarts: GrapheBloc->DefinirPlage(std::max(-20, GrapheBloc->Minimum() - 1), std::min(20, GrapheBloc->Maximum() + 1)); break;
    // The bottom falls by 2 and stops at 0: from 1 it goes to 0, not -1.
    case GenreGrapheEvolution: GrapheEvolution->DefinirPlage(std::max(GrapheEvolution->Minimum() - 2, 0), 20); break;
    default: break;
  }
}

void TFicheAffichageResultatClasseGraphique::BtnPleinEcranClick(TComponent*) {
  // The action belongs to whoever installed the hook; without one the click does nothing. The next
  // two buttons work the same way.
  if (CrochetsBoutonsGraphesClasse().PleinEcran) CrochetsBoutonsGraphesClasse().PleinEcran();
}
void TFicheAffichageResultatClasseGraphique::BtnParamClick(TComponent*) {
  if (CrochetsBoutonsGraphesClasse().Parametres) CrochetsBoutonsGraphesClasse().Parametres();
}
void TFicheAffichageResultatClasseGraphique::BtnAbsRetClick(TComponent*) {
  if (CrochetsBoutonsGraphesClasse().AbsencesRetards) CrochetsBoutonsGraphesClasse().AbsencesRetards();
}
void TFicheAffichageResultatClasseGraphique::BtnPhotoClick(TComponent*) {
  // The mode flips even when the hook is absent or the selection is not a single class;
  // `Actualiser` passes it on at the next refresh that allows it.
  AvecPhotoEleve = !AvecPhotoEleve;
  if (CrochetAfficherFichePhoto && selection_.Classes.size() == 1)
    CrochetAfficherFichePhoto(selection_.Classes.front(), AvecPhotoEleve ? 4 : 3);
}

// A double click on a chart shows that chart alone; another one gives back the charts chosen before.
void TFicheAffichageResultatClasseGraphique::BasculerGrapheSeul(uint8_t genre) {
  // A filled first slot means that a choice is saved, so this double click restores it, whichever
  // chart was hit. Clearing the saved choice lets the next double click isolate a chart again.
  if (choixAvantSeul_[0] != GenreGrapheAucun) {
    GraphesChoisis = choixAvantSeul_;
    choixAvantSeul_ = {};
  } else if (NombreGraphesChoisis > 1) {
    // With the histogram and the deviations shown, a double click on the deviations saves both and
    // keeps the deviations; the next one brings both back. With a single chart and nothing saved,
    // the choice stays as it is.
    choixAvantSeul_ = GraphesChoisis;
    GraphesChoisis = {genre, 0, 0, 0};
  }
  // A restored choice goes through the rules again, so a kind that has become unavailable in the
  // meantime does not come back.
  AppliquerChoix();
  DisposerGraphes();
}
void TFicheAffichageResultatClasseGraphique::GrapheBarreDblClickObjet(TLumGrapheBarre*, int32_t, int32_t) {
  BasculerGrapheSeul(GenreGrapheHistogramme);
}
void TFicheAffichageResultatClasseGraphique::GrapheSecteurDblClick(TComponent*, int32_t) { BasculerGrapheSeul(GenreGrapheProfil); }
void TFicheAffichageResultatClasseGraphique::GrapheBlocDblClickObjet(TComponent*, int32_t) { BasculerGrapheSeul(GenreGrapheEcarts); }
void TFicheAffichageResultatClasseGraphique::GrapheEvolutionDblClickObjet(TComponent*, int32_t) {
  BasculerGrapheSeul(GenreGrapheEvolution);
}

// The constructor installs this as `CrochetActualiserGraphesResultats`. It updates only the
// buttons' availability or the choice, from the data already calculated; it neither refills nor
// lays out the charts.
void ActiverBoutonsGraphesResultats() {
  TFicheAffichageResultatClasseGraphique* f = FicheAffichageResultatClasseGraphique;
  if (!f) return;
  if (ListeAnnexeAvecSelectionGraphesClasse()) {
    // The chart rules still hold: a right the teacher lacks is not given back by a selection.
    f->ActiverBoutonsGraphes();
    return;
  }
  // Without a selected row, the histogram, profile and deviations buttons are disabled; the loop
  // ends before the evolution, whose buttons keep their state. The charts on display and the
  // choice do not change.
  for (uint8_t g = GenreGrapheHistogramme; g <= GenreGrapheEcarts; ++g)
    for (TLumSpeedButton* b : {f->BtnGraphe[g], f->BtnPlus[g], f->BtnMoins[g]}) b->SetEnabled(false);
}

// Refreshes through the averages form, which receives the classes, rather than calling this form's
// `Actualiser`. It needs both forms to exist and the charts to be the current display; otherwise
// it does nothing.
void ActualiserGraphesResultats() {
  if (!FicheAffichageResultatClasseGraphique || !FicheAffichageResultatGroupeClasseMoyenne) return;
  if (CrochetAffichageGraphesClasse() && CrochetAffichageGraphesClasse()() != AFFICHAGE_GRAPHES_CLASSE) return;
  const TSelectionGraphesClasse s =
      CrochetSelectionGraphesClasse ? CrochetSelectionGraphesClasse() : SelectionGraphesClasseParDefaut();
  FicheAffichageResultatGroupeClasseMoyenne->ActualiserResultats(GENRE_RESULTAT_CLASSES, s.Classes, true);
}

// Prepares what the form needs before one is created: the chart classes, the rule for each
// family's flag and order, the level comparison's link to the session, and the description with
// its handlers. As the classes are registered here, the constructor's own check then finds them.
void EnregistrerFicheAffichageResultatClasseGraphique() {
  EnregistrerClassesGraphesResultat();
  // Each family's chart flag and order: those its level gives it.
  CrochetsGraphesClasse().ReglageFamille = DonnerReglageGrapheFamilleDuNiveau;
  // The comparison with the level follows the session: on outside a teacher session, off in one.
  CrochetsProfesseur().OptionGraphesResultats.Enregistrer(
      "EcnAffResultatClasseGraphique", [](bool valeur) { OptionsGraphesClasse().ComparerAuNiveau = valeur ? 1 : 0; });
  // Registers the same description and handler table that the constructor builds from, so the two
  // cannot differ.
  EnregistrerDescriptionFiche("FicheAffichageResultatClasseGraphique", DescriptionResultatClasseGraphique(),
                              GestionnairesResultatClasseGraphique);
}

KORVALE_ATTEINDRE_CROCHETS(EcnAffResultatClasseGraphique_CrochetAffichageGraphesClasse, CrochetAffichageGraphesClasse())

}  // namespace korvale
