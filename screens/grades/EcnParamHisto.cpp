/*
 * Lets the user choose what the grades history shows: the subject families and their order, the
 * number of years, and whether graphs, teacher names and class counts appear. The history mode
 * decides which panels are visible and which stored count the year list edits. The handlers write
 * straight into the settings or the family records, so closing the window has nothing left to
 * save. In the student modes ConstruireFamilles works out the two family lists from the database,
 * then ActualiserSelectionMatiere copies them into the control; the pair runs again when the years
 * change or families move between lists.
 */
#include "screens/grades/EcnParamHisto.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "domain/grades/KorHistorique.h"
#include "domain/grades/KorSuiviHistorique.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveParcours.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "screens/grades/EcnAffNoteHistorique.h"
#include "screens/grades/KorHistoriqueNotes.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "users/DroitsSession.h"

namespace korvale {

TFicheParamHisto* FicheParamHisto = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheParamHisto);

namespace {

// The event names in these rows are matched with the entries of GestionnairesParamHisto, so a
// renamed handler must change in both. The table is filled during static initialisation, so
// another file's static initialiser must not count on it.
const TDescriptionFiche DescriptionParamHisto = {
    {"FicheParamHisto", "TForm", "", Bornes(0, 0, 430, 420), {"", "Paramètres d'affichage"}, TPoliceFiche(8, 0, "Arial"),
     clNone, 0, {{"BorderStyle", "bsDialog"}, {"Position", "poScreenCenter"}, {"ClientHeight", "395"}}, {}},
    {"GBSelectionMatieres", "TGroupBox", "", Aligner(alTop, 230), {"", "Sélection des matières d'équivalence"}, {}, clNone, 0,
     {}},
    {"SelectionMatieres", "TLumSelection", "GBSelectionMatieres", Aligner(alClient), {}, {}, clNone, 0, {},
     {{"SurRequetePassage", "SelectionMatieresSurRequetePassage"},
      {"SurPassageVersDestination", "SelectionMatieresSurPassageVersDestination"},
      {"SurPassageVersOrigine", "SelectionMatieresSurPassageVersOrigine"},
      {"OnClicUp", "SelectionMatieresClicUp"},
      {"OnClicDown", "SelectionMatieresClicDown"}}},
    {"PanelAfficherDernieresAnnees", "TPanel", "", Aligner(alTop, 30), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"LabelAfficherLes", "TLabel", "PanelAfficherDernieresAnnees", EmpilerLigne(10).Centrer(), {"", "Afficher les"}, {}, clNone, 0,
     {}},
    {"ComboAnnees", "TComboBox", "PanelAfficherDernieresAnnees", EmpilerLigne(5).Taille(50, 21).Centrer(), {}, {}, clNone, 0,
     {{"Style", "csDropDownList"}}, {{"OnChange", "ComboAnneesChange"}}},
    {"LabelDernieresAnnees", "TLabel", "PanelAfficherDernieresAnnees", EmpilerLigne(7).Centrer(), {"", "dernières années"}, {},
     clNone, 0, {}},
    {"PanelDerniereAnneeRedoubl", "TPanel", "", Aligner(alTop, 25), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"CBUniquementDerniereAnnee", "TCheckBox", "PanelDerniereAnneeRedoubl", Empiler(4, 10).Taille(0, 17),
     {"", "Uniquement la dernière année en cas de redoublement"}, {}, clNone, 0, {}},
    {"PanelAfficherGraphes", "TPanel", "", Aligner(alTop, 25), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"CBAffichageGraphe", "TCheckBox", "PanelAfficherGraphes", Empiler(4, 10).Taille(0, 17), {"", "Ne pas afficher les graphes"},
     {}, clNone, 0, {}, {{"OnClick", "CBAffichageGrapheClick"}}},
    {"PanelAfficherNomsProfs", "TPanel", "", Aligner(alTop, 25), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"CBAfficherNomProf", "TCheckBox", "PanelAfficherNomsProfs", Empiler(4, 10).Taille(0, 17),
     {"", "Afficher le nom des professeurs"}, {}, clNone, 0, {}, {{"OnClick", "CBAfficherNomProfClick"}}},
    {"PanelAfficherNbrClasses", "TPanel", "", Aligner(alTop, 25), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"CBAfficherNbrClasses", "TCheckBox", "PanelAfficherNbrClasses", Empiler(4, 10).Taille(0, 17),
     {"", "Afficher le nombre de classes par niveau"}, {}, clNone, 0, {}, {{"OnClick", "CBAfficherNbrClassesClick"}}},
    {"PanelBoutonFermer", "TPanel", "", Aligner(alBottom, 35), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"BtnFermer", "TButton", "PanelBoutonFermer", Empiler(5).Taille(90, 25).Centrer(), {"KorConstFermer", "Fermer"}, {}, clNone, 0,
     {{"ModalResult", "mrOk"}}, {{"OnClick", "BtnFermerClick"}}},
};

const TGestionnairesFiche& GestionnairesParamHisto() {
  using F = TFicheParamHisto;
  static const TGestionnairesFiche gestionnaires = {
      {"BtnFermerClick", &F::BtnFermerClick},
      {"ComboAnneesChange", &F::ComboAnneesChange},
      {"CBAffichageGrapheClick", &F::CBAffichageGrapheClick},
      {"CBUniquementDerniereAnneeClick", &F::CBUniquementDerniereAnneeClick},
      {"CBAfficherNomProfClick", &F::CBAfficherNomProfClick},
      {"CBAfficherNbrClassesClick", &F::CBAfficherNbrClassesClick},
      {"SelectionMatieresSurRequetePassage", &F::SelectionMatieresSurRequetePassage},
      {"SelectionMatieresSurPassageVersDestination", &F::SelectionMatieresSurPassageVersDestination},
      {"SelectionMatieresSurPassageVersOrigine", &F::SelectionMatieresSurPassageVersOrigine},
      {"SelectionMatieresClicUp", &F::SelectionMatieresClicUp},
      {"SelectionMatieresClicDown", &F::SelectionMatieresClicDown},
  };
  return gestionnaires;
}

// Gives 0 when the history window does not exist; ConstruireFamilles then leaves both family lists
// empty.
uint32_t ParamHistoEleve() { return FicheAffichageNoteHistorique ? FicheAffichageNoteHistorique->Selection.Eleve : 0; }

// Returns the address of the stored count for the current mode, so the same choice serves reading
// and writing. Modes outside the switch, such as MH_MetaMatiere, have no count and give null,
// which callers must test.
int32_t* ParamHistoCompte() {
  TParametresSuiviHistorique& p = ParametresSuiviHistorique();
  switch (ModeHistorique().Mode) {
    case MH_Eleve:
    case MH_AncienEleve: return &p.NombreAnneesEleve;
    case MH_ClasseOuNiveau: return &p.NombreAnneesClasse;
    case MH_Professeur: return &p.NombreAnneesProfesseur;
    default: return nullptr;
  }
}

}  // namespace

TFicheParamHisto::TFicheParamHisto(TComponent* AOwner) : TForm(AOwner) {
  // Raised before any control exists and lowered on the last line: the change handlers return at
  // once meanwhile, so loading the stored values cannot be taken for user input.
  CreationEnCours = true;
  ConstruireFiche(*this, DescriptionParamHisto, GestionnairesParamHisto());
  GBSelectionMatieres = &ControleFiche<TGroupBox>(*this, "GBSelectionMatieres");
  SelectionMatieres = &ControleFiche<TLumSelection>(*this, "SelectionMatieres");
  PanelAfficherDernieresAnnees = &ControleFiche<TPanel>(*this, "PanelAfficherDernieresAnnees");
  PanelAfficherGraphes = &ControleFiche<TPanel>(*this, "PanelAfficherGraphes");
  PanelDerniereAnneeRedoubl = &ControleFiche<TPanel>(*this, "PanelDerniereAnneeRedoubl");
  PanelAfficherNomsProfs = &ControleFiche<TPanel>(*this, "PanelAfficherNomsProfs");
  PanelAfficherNbrClasses = &ControleFiche<TPanel>(*this, "PanelAfficherNbrClasses");
  ComboAnnees = &ControleFiche<TComboBox>(*this, "ComboAnnees");
  CBAffichageGraphe = &ControleFiche<TCheckBox>(*this, "CBAffichageGraphe");
  CBUniquementDerniereAnnee = &ControleFiche<TCheckBox>(*this, "CBUniquementDerniereAnnee");
  CBAfficherNomProf = &ControleFiche<TCheckBox>(*this, "CBAfficherNomProf");
  CBAfficherNbrClasses = &ControleFiche<TCheckBox>(*this, "CBAfficherNbrClasses");
  BtnFermer = &ControleFiche<TButton>(*this, "BtnFermer");

  const TParametresSuiviHistorique& p = ParametresSuiviHistorique();
  // Without an archived year, the year count, the repeated-year box and the graph box have nothing
  // to act on and stay hidden.
  const bool archive = DonnerNombreAnneesHistorique() > 0;
  const uint8_t mode = ModeHistorique().Mode;
  const bool eleve = mode == MH_Eleve || mode == MH_AncienEleve;
  GBSelectionMatieres->SetVisible(eleve);
  PanelDerniereAnneeRedoubl->SetVisible(eleve && archive);
  PanelAfficherNomsProfs->SetVisible(mode == MH_ClasseOuNiveau || mode == MH_MetaMatiere);
  PanelAfficherNbrClasses->SetVisible(mode == MH_Professeur);
  PanelAfficherDernieresAnnees->SetVisible(mode != MH_MetaMatiere && archive);
  PanelAfficherGraphes->SetVisible(archive);
  CBAfficherNomProf->SetChecked(p.AvecNomProfesseurs != 0);
  CBAfficherNbrClasses->SetChecked(p.AvecNombreClasses != 0);
  CBAffichageGraphe->SetChecked(p.SansGraphes != 0);
  if (archive) RemplirComboAnnees();
  if (eleve) {
    // The families must be built first, because InitialiserSelectionMatiere ends by copying them
    // into the control.
    ConstruireFamilles();
    InitialiserSelectionMatiere();
    CBUniquementDerniereAnnee->SetChecked(p.DerniereAnneeSeulementSiRedoublement != 0);
  }
  // The description gives this box no click event, so it is connected here, once the stored state
  // has been loaded.
  CBUniquementDerniereAnnee->OnClick = [this](TComponent* s) { CBUniquementDerniereAnneeClick(s); };
  // Adds up the heights of the panels this mode shows. In teacher mode with archived years, using
  // the described heights: 80 + 30 (years) + 25 (graphs) + 25 (class count) = 160.
  int32_t hauteur = 45 + 35;
  for (TControl* c : std::initializer_list<TControl*>{GBSelectionMatieres, PanelAfficherDernieresAnnees, PanelDerniereAnneeRedoubl,
                                                      PanelAfficherGraphes, PanelAfficherNomsProfs, PanelAfficherNbrClasses})
    if (c->Visible()) hauteur += c->Height();
  // Height minus ClientHeight is the window's frame, so the client area ends up exactly hauteur
  // high.
  SetHeight(Height() - ClientHeight() + hauteur);
  CreationEnCours = false;
}

TFicheParamHisto::~TFicheParamHisto() {
  // Leaves the global alone when it already points to another window.
  if (FicheParamHisto == this) FicheParamHisto = nullptr;
}

// Handlers call this after storing a new setting, so that the database is known to have changed.
void TFicheParamHisto::Modifie() { SignalerBaseModifiee(); }

void TFicheParamHisto::BtnFermerClick(TComponent*) { Close(); }

// Rebuilds the year items from the number of archived years and selects the one matching the
// stored count. A count of zero or less leaves nothing selected.
void TFicheParamHisto::RemplirComboAnnees() {
  const int32_t archivees = DonnerNombreAnneesHistorique();
  ComboAnnees->Items().Clear();
  for (const std::string& item : ItemsComboAnnees(archivees)) ComboAnnees->Items().Add(item);
  const uint8_t mode = ModeHistorique().Mode;
  // The comparison relies on the order of the mode constants: modes beyond MH_Professeur are not
  // looked up.
  if (mode <= MH_Professeur)
    if (const int32_t* compte = ParamHistoCompte(); compte && *compte > 0)
      ComboAnnees->SetItemIndex(ItemComboAnnees(archivees, *compte));
}

void TFicheParamHisto::ComboAnneesChange(TComponent*) {
  // An index below 0 means no item is selected, so there is no count to store.
  if (CreationEnCours || ComboAnnees->ItemIndex() < 0) return;
  int32_t* compte = ParamHistoCompte();
  if (!compte) return;
  *compte = CompteItemComboAnnees(ComboAnnees->Items().Count(), ComboAnnees->ItemIndex());
  Modifie();
  // In the student modes the year count also limits which history records supply families, so both
  // lists are worked out again.
  if (ModeHistorique().Mode == MH_Eleve || ModeHistorique().Mode == MH_AncienEleve) {
    ConstruireFamilles();
    ActualiserSelectionMatiere();
  }
}

void TFicheParamHisto::CBAffichageGrapheClick(TComponent*) {
  if (CreationEnCours) return;
  // The box is worded in the negative: checked stores 1 in SansGraphes, which hides the graphs.
  // The state is copied, not flipped, so a repeated event does no harm.
  ParametresSuiviHistorique().SansGraphes = CBAffichageGraphe->Checked() ? 1 : 0;
  Modifie();
}

void TFicheParamHisto::CBUniquementDerniereAnneeClick(TComponent*) {
  if (CreationEnCours) return;
  uint8_t& b = ParametresSuiviHistorique().DerniereAnneeSeulementSiRedoublement;
  // The stored byte is flipped without looking at the box. The two stay in step because the
  // constructor loads the box from this byte and CreationEnCours blocks the handler until then.
  // The two handlers below work the same way.
  b = b != 0 ? 0 : 1;
  Modifie();
}

void TFicheParamHisto::CBAfficherNomProfClick(TComponent*) {
  if (CreationEnCours) return;
  uint8_t& b = ParametresSuiviHistorique().AvecNomProfesseurs;
  b = b != 0 ? 0 : 1;
  Modifie();
}

void TFicheParamHisto::CBAfficherNbrClassesClick(TComponent*) {
  if (CreationEnCours) return;
  uint8_t& b = ParametresSuiviHistorique().AvecNombreClasses;
  b = b != 0 ? 0 : 1;
  Modifie();
}

// The student's years (and the current one unless the student is kept for history only), the
// last of them as many as the stored count; then the families met in them and in the services.
void TFicheParamHisto::ConstruireFamilles() {
  const uint32_t eleve = ParamHistoEleve();
  std::vector<int32_t> annees;
  std::set<uint32_t> familles;
  TTableDomaine::TPosition positionEleve(TableEleve());
  // The read makes the student the current record, which EstEleveSansInformation relies on below
  // since it takes no argument.
  const bool existe = eleve != 0 && TableEleve().Existe(eleve) && LireArticleXi(TableEleve().Xi(), eleve);
  if (existe) {
    // The callback returns false so that the walk goes on through the remaining records; the comma
    // expression does the push first.
    ParcourirHistoriquesEleve([&] { return annees.push_back(HistoriqueCourant().Annee), false; }, TOUTES_ANNEES, true);
    if (!EstEleveSansInformation()) annees.push_back(AnneeCouranteHistorique());
  }
  // The result must be in ascending order, because the walk below looks years up with
  // binary_search.
  AnneesParametres = GarderDernieresAnnees(annees, ParametresSuiviHistorique().NombreAnneesEleve);
  if (existe) {
    // A teacher session lists only the families of the classes it leads or teaches them in.
    const uint32_t professeur = EstModeProfesseur() ? DonnerProfesseurConnecte() : 0;
    const uint32_t classeEleve = DonnerClasseAnnuelleDeEleve(eleve);
    ParcourirHistoriquesEleve(
        [&] {
          // A record supplies its family only if its year was kept and the teacher filter accepts
          // it. With years 2021, 2022 and 2023 and a count of 2, a record of 2021 is passed over.
          // The set absorbs families met several times.
          const TArticleHistorique& h = HistoriqueCourant();
          if (std::binary_search(AnneesParametres.begin(), AnneesParametres.end(), h.Annee) &&
              PasseFiltreProfesseurHistorique(professeur, h.NumeroMetaMatiere, h.NumeroClasse))
            familles.insert(h.NumeroMetaMatiere);
          return false;
        },
        TOUTES_ANNEES, true);
    // The range covers 365 days, both ends included. These services are not tested against
    // AnneesParametres.
    const double debut = ParametresBase().DebutAnneeScolaire;
    ParcourirServicesDeEleve(eleve, debut, debut + 364, [&] {
      const TArticleService& s = ServiceCourant();
      if (!EstServicePrincipal(s)) return false;
      // A group's service is taken in the student's class.
      const uint32_t meta = DonnerMetaMatiereDeMatiere(s.Matiere);
      if (PasseFiltreProfesseurHistorique(professeur, meta, s.Classe != 0 ? s.Classe : classeEleve)) familles.insert(meta);
      return false;
    });
  }
  // Sorting the tuples puts displayed families first, then orders by rank, then by number when
  // ranks are equal. A displayed family of rank 5 thus comes before a hidden one of rank 1.
  std::vector<std::tuple<int, uint32_t, uint32_t>> ordre;
  // A family number met in the history may no longer have a record; it is dropped here.
  for (uint32_t f : familles)
    if (TableMetaMatiere().Existe(f)) {
      const TArticleMetaMatiere m = CopieArticle<TArticleMetaMatiere>(TableMetaMatiere(), f);
      ordre.emplace_back(m.Affichage != 0 ? 0 : 1, m.Rang, f);
    }
  std::sort(ordre.begin(), ordre.end());
  FamillesAffichees.clear();
  FamillesDisponibles.clear();
  // Both lists receive their families already in rank order, since ordre is walked from start to
  // end.
  for (const auto& [cache, rang, f] : ordre) (cache == 0 ? FamillesAffichees : FamillesDisponibles).push_back(f);
}

void TFicheParamHisto::InitialiserSelectionMatiere() {
  TLumSelection& s = *SelectionMatieres;
  // Shared by both columns; the caller passes the elements of its own side. It is copied into the
  // column callbacks because they outlive this method.
  const auto peintre = [](TLumStringList* liste, int32_t, int32_t row, TRect& r, TListLumDrawState, const TypeTableauIndices& e) {
    // Row 0 is the title, so row n shows element n - 1: with 3 elements, rows 1 to 3 read indices
    // 0 to 2. Testing row < 1 first keeps a negative row out of the unsigned conversion.
    if (row < 1 || uint32_t(row) > e.nombre) return;
    TCanvas& c = liste->Canvas();
    c.Font.Style = fsBold;
    DessinerTexteCellule(c, r, 2, 2,
                         TexteBaseVersEcran(DonnerLibelleMetaMatiereDeReference(e.valeurs[row - 1], false)),
                         DT_LEFT | DT_SINGLELINE);
  };
  const auto titre = [](const std::string& texte) {
    // The text is captured by value, as the column paints its title long after the argument is
    // gone.
    return [texte](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
      TCanvas& c = liste->Canvas();
      c.Font.Style = fsBold;
      DessinerTexteCentre(c, r, texte, true);
    };
  };
  // Existing columns are removed first, so each list ends with the single column added below.
  s.ListeOrigine()->SupprimerColonnes();
  s.ListeDestination()->SupprimerColonnes();
  s.ListeOrigine()->AjouterColonne(
      "1", 150, titre(TraduireCleOuDefaut("EcnParamAffichageHistoDisponibles", "Disponibles")), {},
      [this, peintre](TLumStringList* l, int32_t c, int32_t r, TRect& rc, TListLumDrawState e) {
        // The elements are fetched at each paint, so the column follows families moved from one
        // side to the other.
        peintre(l, c, r, rc, e, SelectionMatieres->ElementsOrigine());
      },
      {}, "");
  // The literal is split after \xE9 because the following "e" is a hexadecimal digit and would be
  // read as part of the escape.
  s.ListeDestination()->AjouterColonne(
      "2", 150, titre(TexteCleVersEcran("EcnParamAffichageHistoAffichees", "Affich\xE9" "es")), {},
      [this, peintre](TLumStringList* l, int32_t c, int32_t r, TRect& rc, TListLumDrawState e) {
        peintre(l, c, r, rc, e, SelectionMatieres->ElementsDestination());
      },
      {}, "");
  s.ListeOrigine()->SetFixedRows(1);
  s.ListeDestination()->SetFixedRows(1);
  s.SetPanelUpDownVisible(true);
  ActualiserSelectionMatiere();
  s.DisposerControles();
}

// Empties the control and refills it from the two vectors, without reading the database: call
// ConstruireFamilles first if the records or the years have changed. The flag true puts a family
// on the destination side, the displayed ones.
void TFicheParamHisto::ActualiserSelectionMatiere() {
  TLumSelection& s = *SelectionMatieres;
  s.Vider();
  for (uint32_t f : FamillesAffichees) s.AjouterElement(f, true);
  for (uint32_t f : FamillesDisponibles) s.AjouterElement(f, false);
  // One row is added for the title: 4 families give 5 rows, and an empty list keeps its title row.
  s.ListeOrigine()->SetRowCount(int32_t(s.ElementsOrigine().nombre) + 1);
  s.ListeDestination()->SetRowCount(int32_t(s.ElementsDestination().nombre) + 1);
  s.MettreAJour();
  s.Invalidate();
}

// Accepts the passage of any element, in either direction.
bool TFicheParamHisto::SelectionMatieresSurRequetePassage(TComponent*, uint32_t) { return true; }

// Marks the moved families as displayed, then rebuilds both lists from the records, so the
// families take the place their rank gives them and not the place where they were dropped.
void TFicheParamHisto::SelectionMatieresSurPassageVersDestination(TComponent*, const TypeTableauIndices& Elements) {
  // Elements is read to the end before the refresh empties the control.
  // AffecterAffichageMetaMatiere receives only the value, so it depends on SurReference having
  // made the family current.
  for (uint32_t i = 0; i < Elements.nombre; ++i)
    TableMetaMatiere().SurReference(Elements.valeurs[i], [] { return AffecterAffichageMetaMatiere(1), true; });
  ConstruireFamilles();
  ActualiserSelectionMatiere();
}

// The reverse passage: the families are marked as not displayed and the lists are rebuilt in the
// same way.
void TFicheParamHisto::SelectionMatieresSurPassageVersOrigine(TComponent*, const TypeTableauIndices& Elements) {
  for (uint32_t i = 0; i < Elements.nombre; ++i)
    TableMetaMatiere().SurReference(Elements.valeurs[i], [] { return AffecterAffichageMetaMatiere(0), true; });
  ConstruireFamilles();
  ActualiserSelectionMatiere();
}

// Passes the two families concerned on to the rank update. FamillesAffichees and
// FamillesDisponibles are not touched here; they take up the ranks the next time
// ConstruireFamilles runs.
void TFicheParamHisto::SelectionMatieresClicUp(TComponent*, uint32_t NouvelElementInf, uint32_t NouvelElementSup) {
  MonterRangMetaMatiere(NouvelElementInf, NouvelElementSup);
}

void TFicheParamHisto::SelectionMatieresClicDown(TComponent*, uint32_t NouvelElementInf, uint32_t NouvelElementSup) {
  DescendreRangMetaMatiere(NouvelElementInf, NouvelElementSup);
}

void AfficherParametresHistorique() {
  // When this answers true the window does not open, and the existing one is left as it is.
  if (TerminerSaisieEnCours(false)) return;
  // A window from an earlier opening is deleted only if it was still in the release queue, from
  // which this call removes it.
  if (FicheParamHisto && RetirerFicheALiberer(FicheParamHisto)) {
    delete FicheParamHisto;
    FicheParamHisto = nullptr;
  }
  FicheParamHisto = new TFicheParamHisto(&Application());
  FicheParamHisto->ShowModal();
  AjouterFicheALiberer(FicheParamHisto, FicheParamHisto);
  // Runs however the window was closed, because the handlers have already stored their changes by
  // then.
  ActualiserHistoriqueNotes(false);
}

// Registers the description with its handlers, and installs the opening function as a hook so that
// other screens can call it through CrochetsEcrans.
void EnregistrerFicheParamHisto() {
  EnregistrerDescriptionFiche("FicheParamHisto", DescriptionParamHisto, GestionnairesParamHisto());
  CrochetsEcrans().AfficherParametresHistorique.Installer("EcnParamHisto", AfficherParametresHistorique);
}

}  // namespace korvale
