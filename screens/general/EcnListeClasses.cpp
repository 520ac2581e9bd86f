/*
 * Fills the side list of classes, sorts it, and turns its selected rows into the classes
 * selection. `RemplirListeClasses` chooses a walk from the context, adds one row per kept class to
 * `TableTriClasses`, writes the sort keys and refreshes the lines; the display manager then reads
 * each cell from that table by position. `LireSelectionListeClasses` goes the other way, from
 * selected rows to class numbers, then updates the title and the current tab. The sort table, sort
 * column and statistics are shared state that `LibererFicheListeClasses` resets with the window.
 * Class combos and the navigation panel's source use the same tables.
 */
#include "screens/general/EcnListeClasses.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

#include "domain/competences/KorPilierDeCompetence.h"
#include "domain/competences/KorRelationClassePilierDeCompetence.h"
#include "domain/grades/KorBulletin.h"
#include "domain/reference/KorFiliere.h"
#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationPeriodeClasse.h"
#include "domain/reference/KorStatistiquesClasse.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorAutorisationProfesseur.h"
#include "domain/structure/KorClasseParcours.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "screens/general/EcnPeriode.h"
#include "screens/general/KorColon.h"
#include "screens/general/ListesLaterales.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/general/UtilitairesEcrans.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/ColonnesTexte.h"
#include "users/DroitsSession.h"

namespace korvale {

// One row per listed class: its number in `Numero`, its head count in `Donnees`, its sort texts in
// `Cle1` and `Cle2`. Null until a fill creates it.
PXi TableTriClasses = nullptr;
std::string ColonneTriClasses = "ColClasseNom";
TListeNumeros OrdreSelectionClasses;
TFicheListeClasses* FicheListeClasses = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheListeClasses);

TEtatHoteListeClasses& EtatHoteListeClasses() {
  static TEtatHoteListeClasses etat;
  return etat;
}

TContexteListeClasses ContexteListeClasses() {
  // Works on a copy of the host's page settings, so the fields set below never write back into the
  // host state.
  TContexteListeClasses c = EtatHoteListeClasses().Pages;
  c.Onglet = OngletCourant;
  // A current tab beyond the table gives 0 instead of reading past its end.
  c.Valeur = OngletCourant < NombreOngletsAffichage ? OngletsAffichage[OngletCourant].Valeur : 0;
  c.ModeProfesseur = EstModeProfesseur();
  // True for everyone outside teacher mode, so a test of this field alone shuts out only teachers
  // without a record.
  c.AvecFicheProfesseur = !c.ModeProfesseur || AvecFicheProfesseur();
  c.ProfesseurVoitReleveClasse = c.ModeProfesseur && ProfesseurVoitReleveClasse(DonnerProfesseurConnecte(), false) != 0;
  return c;
}

namespace {

// Slot 3 of the side lists belongs to the classes, the same number that `GenreListeAnnexe` is
// compared with below.
TListeAnnexe& ListeAnnexeClasses() { return ListesAnnexes[3]; }

// The head count kept in a row's free data.
int32_t EffectifLigne() {
  int32_t n = 0;
  // Reads the row the table currently stands on: callers position it first. `AjouterLigneClasse`
  // writes the same bytes with the mirror `memcpy`.
  std::memcpy(&n, LigneDeTri(TableTriClasses).Donnees, sizeof n);
  return n;
}

// The dates of the displayed period: the selected notation period's, else the school year.
void DatesPeriodeAffichee(double& debut, double& fin) {
  const TContextePeriodeEcrans& c = ContextePeriodeEcrans();
  const TEtatSelectionPeriode& s = SelectionPeriodeEcrans();
  debut = c.DebutAnnee;
  fin = c.FinAnnee;
  // Before any period selector read the base (a tab without one shown first), the school year
  // is the base's: the head counts never read an empty year.
  if (debut <= 0 && fin <= 0 && TableClasse().Xi() != nullptr) {
    debut = ParametresBase().DebutAnneeScolaire;
    fin = ParametresBase().FinAnneeScolaire;
  }
  if (s.Genre == 2 && s.Numero != 0 && c.DatesPeriode) {
    const auto dates = c.DatesPeriode(s.Numero);
    // A period without a start date keeps the school year. Both ends change together, so a
    // period's start is never paired with the year's end.
    if (dates.first > 0) debut = dates.first, fin = dates.second;
  }
}

// The facts of the current class for its sort texts and cells.
TFaitsClasseTri LireFaitsClasse(int32_t effectif) {
  // Everything below is read from the class record in place, so `TableClasse` must already stand
  // on the wanted class.
  const TArticleClasse& c = ClasseCourante();
  TFaitsClasseTri f;
  f.Nom = c.Nom.Lire();
  f.Effectif = effectif;
  // A zero reference means the class has none, and the field keeps its default.
  if (c.Niveau != 0) TableNiveau().SurReference(c.Niveau, [&f] { return f.Niveau = DonnerNomNiveau(false), true; });
  if (c.Filiere != 0 && TableFiliere().Xi())
    TableFiliere().SurReference(c.Filiere, [&f] { return f.Filiere = DonnerTexteFiliere(true), true; });
  DonnerLibelleTypeDecoupage(c.Notation, f.Decoupage);
  if (c.Professeur1 != 0) f.ProfPrincipal = DonnerNomProfesseurDeReference(c.Professeur1, false, 0);
  const TEtatSelectionPeriode& s = SelectionPeriodeEcrans();
  // The report-card kind the class takes for the selected notation period.
  if (s.Genre == 2 && s.Numero != 0 && TableRelationPeriodeClasse().Xi()) {
    // The search moves the relation table, so its position is held for the length of this block.
    TTableDomaine::TPosition position(TableRelationPeriodeClasse());
    if (RechercherRelationPeriodeClasse(TableClasse().NumeroCourant(), s.Numero))
      f.Bulletin = DonnerNomBulletin(RelationPeriodeClasseCourante().Bulletin);
  }
  if (f.Bulletin.empty()) f.Bulletin = "-";
  // A council date is shown only if the class is marked by the same division of the year as the
  // selected period. Ranks 1 to 3 map to entries 0 to 2: the second period reads
  // `DatesConseil[1]`. Another rank, or a date of 0, leaves the cell empty.
  if (s.Genre == 2 && s.Decoupage == c.Notation) {
    const int32_t rang = DonnerRangDansDecoupage(s.Numero);
    if (rang >= 1 && rang <= 3 && c.DatesConseil[rang - 1] > 0) f.DateConseil = DateCourteVersTexte(c.DatesConseil[rang - 1]);
  }
  if (GenreListeAnnexe == 3) DonnerSousFamilleFiltree(f.SousFamille);
  return f;
}

// The year's absence rate and lateness of the listed classes. Each walks the class's students
// and their school life, so each is read for its own column only, once per fill of the list: the
// cells, their measure and the sort read it here, and a refill reads the base again.
struct TStatistiquesLigneClasse {
  // An empty optional means not read yet, which a plain 0 could not tell from a class with no
  // lateness; such a class would be walked again for each cell.
  std::optional<int32_t> TauxAbsence, NombreRetards;
};
std::map<uint32_t, TStatistiquesLigneClasse>& StatistiquesLignesClasses() {
  static std::map<uint32_t, TStatistiquesLigneClasse> statistiques;
  return statistiques;
}

// The statistic of column `colonne` for the current class, into `f`; other columns read nothing.
void LireStatistiqueClasse(const std::string& colonne, TFaitsClasseTri& f) {
  const bool taux = colonne == "ColClasseTauxAbs", retards = colonne == "ColClasseNbrRet";
  if (!taux && !retards) return;
  // The entry is created empty on first access. The statistics functions take no class, so the one
  // standing in `TableClasse` has to be the one used as the key.
  TStatistiquesLigneClasse& s = StatistiquesLignesClasses()[TableClasse().NumeroCourant()];
  if (taux) {
    if (!s.TauxAbsence) s.TauxAbsence = DonnerTauxAbsenceClasse();
    f.TauxAbsence = *s.TauxAbsence;
  } else {
    if (!s.NombreRetards) s.NombreRetards = DonnerNombreRetardsClasse();
    f.NombreRetards = *s.NombreRetards;
  }
}

// The facts of the current class with the statistic its column shows.
TFaitsClasseTri LireFaitsCellule(const std::string& colonne, int32_t effectif) {
  TFaitsClasseTri f = LireFaitsClasse(effectif);
  LireStatistiqueClasse(colonne, f);
  return f;
}

// A cell of the list: the facts shown as they are (counts in plain numbers, the rate in percent).
std::string TexteCelluleClasse(const std::string& colonne, const TFaitsClasseTri& f) {
  if (colonne == "ColClasseNom") return f.Nom;
  if (colonne == "ColClasseTauxAbs") return std::to_string(f.TauxAbsence) + " %";
  if (colonne == "ColClasseNbrRet") return std::to_string(f.NombreRetards);
  if (colonne == "ColClasseEffectif") return std::to_string(f.Effectif);
  if (colonne == "ColClasseNiveau") return f.Niveau;
  if (colonne == "ColClasseFiliere") return f.Filiere;
  if (colonne == "ColClasseNotation") return f.Decoupage;
  if (colonne == "ColClasseProfPrincipal") return f.ProfPrincipal;
  if (colonne == "ColClasseDateConseil") return f.DateConseil;
  if (colonne == "ColClasseBulletin") return f.Bulletin;
  // Columns that are declared but have no text above, such as `ColClasseCompetence`, show an empty
  // cell.
  return {};
}

// The list's display manager: the rows of `TableTriClasses` in key-1 order; a sort cursor moved
// makes its column the sort column and writes the sort texts again.
class TGestionListeClasses : public TGestionAffichageListe {
 public:
  TGestionListeClasses() : TGestionAffichageListe(ColonnesClasses()) {}
  static std::vector<std::string> ColonnesClasses() {
    // The order matters: the rank in this list is the column number used for the sort keys.
    // `DonnerCleDeTriClasse` relies on 2 being `ColClasseTauxAbs` and 3 `ColClasseNbrRet`, so a
    // column inserted before them would shift the statistics to the wrong ones.
    return {"ColClasseBidon",         "ColClasseNom",           "ColClasseTauxAbs",        "ColClasseNbrRet",
            "ColClasseEffectif",      "ColClasseNiveau",        "ColClasseFiliere",        "ColClasseNotation",
            "ColClasseProfPrincipal", "ColClasseProfPrincipal2", "ColClasseMaquetteReleve", "ColClasseBulletin",
            "ColClasseDateConseil",   "ColClasseOrientation",   "ColClasseExamenScolaire", "ColClasseFamille",
            "ColClasseCompetence"};
  }
  // This manager does not own the table: `RemplirListeClasses` creates and fills it and
  // `LibererFicheListeClasses` frees it, so the create, free and fill steps do nothing here.
  void CreerTable() override {}
  void LibererTable() override {}
  void CompterLignes() override {
    NombreLignes = TableTriClasses ? static_cast<int32_t>(DonnerNombreArticlesXi(TableTriClasses)) : 0;
  }
  void RemplirTable() override {}
  void DonnerTexteCellule(const std::string& nom, uint32_t ident, std::string& texte, bool) override {
    texte.clear();
    if (ExisteClasse(ident))
      TableClasse().SurReference(ident, [&] { return texte = TexteCelluleClasse(nom, LireFaitsCellule(nom, 0)), true; });
  }
  void Trier() override {
    // Cut to 30 characters as in `RemplirListeClasses`, so both places keep the same form of the
    // name.
    ColonneTriClasses = ColonneTri1.substr(0, 30);
    RemplirClesDeTriClasses(TableTriClasses);
  }
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override {
    texte.clear();
    if (!PositionnerSurLigne(position)) return;
    // Class number and head count are taken from the row just positioned, before the lookup in the
    // class table. The count comes from the row because `LireFaitsClasse` does not compute it.
    const uint32_t classe = static_cast<uint32_t>(LigneDeTri(TableTriClasses).Numero);
    const int32_t effectif = EffectifLigne();
    TableClasse().SurReference(classe, [&] { return texte = TexteCelluleClasse(nom, LireFaitsCellule(nom, effectif)), true; });
  }
  bool PositionnerSurLigne(uint32_t position) override {
    return TableTriClasses && PositionnerXi(TableTriClasses, 1, position);
  }
  void EmpilerPosition() override {
    if (TableTriClasses) EmpilerPositionXi(TableTriClasses);
  }
  bool DepilerPosition() override { return TableTriClasses && DepilerPositionXi(TableTriClasses); }
};

const TDescriptionFiche& DescriptionListeClasses() {
  static const TDescriptionFiche d = DescriptionListeLaterale("Classes", "EcnListeClassesTitre", "Listes des classes", "");
  return d;
}

// The walk of the context; each kept class goes through `AjouterLigneClasse`.
void ParcourirClassesDuContexte(const TContexteListeClasses& c) {
  // Every walk below ends in this filter, so blank and historical classes stay out whichever walk
  // is chosen. It acts on the current class, and its false lets the walk go on to the next one.
  auto ajouter = [] {
    if (!EstClasseVierge() && !EstClasseHistorique()) AjouterLigneClasse();
    return false;
  };
  const uint32_t professeur = c.ModeProfesseur ? DonnerProfesseurConnecte() : 0;
  switch (ChoisirParcoursClasses(c)) {
    case TParcoursClasses::ServicesDuProfesseur:
      ParcourirServicesDeProfesseur(professeur, [&] {
        const uint32_t classe = ServiceCourant().Classe;
        // Services without a class, or whose class no longer exists, are passed over.
        // `SurReference` makes the class current, which `ajouter` needs.
        if (classe != 0 && ExisteClasse(classe)) TableClasse().SurReference(classe, ajouter);
        return false;
      });
      break;
    case TParcoursClasses::DuProfesseurPrincipal: ParcourirClassesDuProfesseurPrincipal(professeur, ajouter); break;
    case TParcoursClasses::DeTroisieme: ParcourirClassesDeTroisieme(ajouter); break;
    case TParcoursClasses::AfficheesAvecDroits:
      ParcourirClassesActivesVisibles([&] {
        // A teacher keeps a class only with a record, and then as one of its principal teachers.
        if (!c.ModeProfesseur || (c.AvecFicheProfesseur &&
                                  EstProfesseurPrincipalDeClasse(professeur, TableClasse().NumeroCourant())))
          ajouter();
        return false;
      });
      break;
    case TParcoursClasses::AfficheesAvecPilier: {
      // Classes out of history that carry the pillar chosen in the competence display, and for a
      // teacher, whose pillars its profile lets it evaluate.
      uint32_t pilier = 0;
      // `pilier` stays 0 when no pillar is chosen, when the pillar table is not open or when the
      // name is not found.
      if (TablePilierDeCompetence().Xi() && !EtatHoteListeClasses().PilierChoisi.empty()) {
        TTableDomaine::TPosition position(TablePilierDeCompetence());
        if (RechercherPilierDeCompetenceParNom(EtatHoteListeClasses().PilierChoisi))
          pilier = TablePilierDeCompetence().NumeroCourant();
      }
      // Without a known pillar the list stays empty rather than showing all the visible classes.
      if (pilier == 0) break;
      ParcourirClassesActivesVisibles([&] {
        const uint32_t classe = TableClasse().NumeroCourant();
        if (TRelationClassePilierDeCompetence::Existe(classe, pilier) &&
            (!c.ModeProfesseur || TRelationClassePilierDeCompetence::ClasseAvecPiliers(classe, professeur)))
          ajouter();
        return false;
      });
      break;
    }
    case TParcoursClasses::AfficheesProfesseur:
    case TParcoursClasses::Affichees: ParcourirClassesActivesVisibles(ajouter); break;
  }
}

// The side list's selection is the classes selection, which every reading of the list's rows
// keeps; a refill that fails half-way leaves it as it was.
void SauverSelectionClasses(TListeNumeros& selection) {
  LibererListeNumeros(selection);
  CopierListeNumeros(ListeAnnexeClasses().Selection, selection);
}

// The rows of the classes in `selection` become the list's selected rows.
void RestaurerSelectionClasses(TListeNumeros& selection) {
  // The selection is kept as class numbers, not row numbers, so it finds its classes again after a
  // refill or a sort has moved them.
  if (FicheListeClasses == nullptr || !TableTriClasses) return;
  SelectionnerLignesDeTri(FicheListeClasses->Liste(), TableTriClasses, selection);
}

}  // namespace

// ---------------------------------------------------------------- the window

TFicheListeClasses::TFicheListeClasses(TComponent* AOwner)
    : TFicheListeLaterale(AOwner, "Classes", DescriptionListeClasses(), GestionnairesListeLaterale()),
      PanelFenetreClasses(PanelFenetre),
      PanelTitreClasses(PanelTitre),
      SButtonEditerColonnesClasses(SButtonEditerColonnes),
      TitreListeClasses(TitreListe),
      LabelClasses(Libelle),
      TitreSelectionListeClasses(TitreSelectionListe),
      ListeClasses(ListeTriee),
      gestion_(std::make_unique<TGestionListeClasses>()) {
  // The handler reaches the window through the global `FicheListeClasses`, which is assigned only
  // after this constructor has returned.
  SurSelectionListe = [] { LireSelectionListeClasses(); };
  std::vector<TColonneTexte> colonnes;
  for (const char* nom : {"ColClasseNom", "ColClasseEffectif", "ColClasseNiveau", "ColClasseProfPrincipal"})
    colonnes.push_back({nom, 60, nom, ""});
  // The indexes follow the order of the names in the loop above: 0 the name, 1 the head count, 2
  // the level, 3 the principal teacher.
  colonnes[0].TitreDefaut = "Classe";
  colonnes[1].TitreDefaut = "Eff.";
  colonnes[2].TitreDefaut = "Niveau";
  colonnes[3].TitreDefaut = "Professeur principal";
  colonnes[3].TitreCourt = "P.P.";
  colonnes[1].AlignementCellule = DT_RIGHT;
  DeclarerColonnesTexte(*ListeClasses, *gestion_, colonnes);
  // List kind 6's columns replace those once the column table exists.
  AppliquerGenreListe(*ListeClasses, 6, *gestion_);
}

TFicheListeClasses::~TFicheListeClasses() {
  // Clears the global only when it designates this very window, so that destroying another
  // instance leaves it alone. It also covers a deletion that does not pass through
  // `LibererFicheListeClasses`.
  if (FicheListeClasses == this) FicheListeClasses = nullptr;
}

TFicheListeClasses* CreerFicheListeClasses() {
  // There is one list at a time, and the release also drops the previous rows, statistics and sort
  // column.
  LibererFicheListeClasses();
  FicheListeClasses = new TFicheListeClasses(&Application());
  TListeAnnexe& annexe = ListeAnnexeClasses();
  annexe.Liste = FicheListeClasses->ListeClasses;
  // The comma expression fills the list, then gives the 0 that the hook has to return.
  annexe.Actualiser = [] { return RemplirListeClasses(), 0; };
  annexe.SauverSelection = SauverSelectionClasses;
  annexe.RestaurerSelection = RestaurerSelectionClasses;
  return FicheListeClasses;
}

void LibererFicheListeClasses() {
  TListeAnnexe& annexe = ListeAnnexeClasses();
  // The hooks are detached before the window is deleted, so the side list code cannot call into a
  // destroyed control.
  annexe.Liste = nullptr;
  annexe.Actualiser = nullptr;
  annexe.SauverSelection = nullptr;
  annexe.RestaurerSelection = nullptr;
  delete FicheListeClasses;
  FicheListeClasses = nullptr;
  // What was computed for the window goes with it, and the next one starts sorted by name. The
  // side list's own `Selection` is not touched here.
  LibererTableDeTri(TableTriClasses);
  StatistiquesLignesClasses().clear();
  LibererListeNumeros(OrdreSelectionClasses);
  ColonneTriClasses = "ColClasseNom";
}

void EnregistrerFicheListeClasses() {
  EnregistrerDescriptionFiche("FicheListeClasses", DescriptionListeClasses(), GestionnairesListeLaterale());
  // The track option shows or hides the list's track column at once.
  CrochetsParametresBase().GestionFilieresModifiee.Enregistrer("EcnListeClasses", [](uint8_t valeur) {
    AdapterColonneFiliere(valeur != 0);
    AppliquerColonnesListeClasses();
  });
}

void AppliquerColonnesListeClasses() {
  if (FicheListeClasses == nullptr) return;
  // Columns first, then widths, then rows: the refill asks the list for its sort column, so the
  // new columns have to be in place.
  AppliquerGenreListe(*FicheListeClasses->ListeClasses, 6, FicheListeClasses->Gestion());
  DimensionnerColonnesClasses();
  RemplirListeClasses();
}

// ---------------------------------------------------------------- operations

void RemplirListeClasses() {
  if (FicheListeClasses == nullptr) return;
  const TContexteListeClasses contexte = ContexteListeClasses();
  TLumSortedStringList& liste = *FicheListeClasses->ListeClasses;
  {
    // The inner block ends before `LireSelectionListeClasses`: the guard puts the selection back
    // on the new rows first, otherwise the reading would find them unselected and empty the
    // classes selection.
    TGardeSelectionListeAnnexe garde;
    StatistiquesLignesClasses().clear();
    CreerTableDeTri(TableTriClasses);
    if (TableClasse().Xi()) ParcourirClassesDuContexte(contexte);
    // The list's own first sort column wins over the remembered one, which serves only when the
    // list gives none.
    const std::string colonne = liste.DonnerColonneTri(1);
    if (!colonne.empty()) ColonneTriClasses = colonne.substr(0, 30);
    FicheListeClasses->Gestion().ColonneTri1 = ColonneTriClasses;
    // When the context asks for no sort texts, the keys stay zeroed as `AjouterLigneClasse` left
    // them.
    if (AvecClesDeTriClasses(contexte)) RemplirClesDeTriClasses(TableTriClasses);
    FicheListeClasses->Gestion().CompterLignes();
    ActualiserLignesTexte(FicheListeClasses->Liste(), FicheListeClasses->Gestion());
    AjusterColonnesListeLaterale(*FicheListeClasses);
  }
  LireSelectionListeClasses();
}

bool AjouterLigneClasse() {
  if (!TableTriClasses) return false;
  TLigneDeTri& ligne = LigneDeTri(TableTriClasses);
  // The record buffer is reused from one row to the next, so it is cleared to keep the keys and
  // data of the previous class out of this one.
  std::memset(&ligne, 0, sizeof ligne);
  ligne.Numero = static_cast<int32_t>(TableClasse().NumeroCourant());
  double debut = 0, fin = 0;
  DatesPeriodeAffichee(debut, fin);
  // Students are counted over the displayed period, so the same class can show another head count
  // after a change of period and a refill. The number is stored in the row, which spares the cells
  // and the sort a new count.
  const int32_t effectif = static_cast<int32_t>(CompterElevesDeClasse(TableClasse().NumeroCourant(), debut, fin));
  std::memcpy(ligne.Donnees, &effectif, sizeof effectif);
  AjouterXi(TableTriClasses);
  return false;
}

void DonnerCleDeTriClasse(uint32_t Ligne, uint8_t Colonne, TTexteCourt<40>& Cle) {
  // `Ligne` is a record number, not a position in key order. The read makes that record the
  // table's current row, so a caller holding unsaved changes in the buffer loses them.
  if (!TableTriClasses || !LireArticleXi(TableTriClasses, Ligne)) return;
  std::string texte;
  TFaitsClasseTri faits = LireFaitsClasse(EffectifLigne());
  if (Colonne == 2 || Colonne == 3) LireStatistiqueClasse(TGestionListeClasses::ColonnesClasses()[Colonne], faits);
  // When the column has no sort text, `Cle` keeps what it held.
  if (TexteCleDeTriClasse(Colonne, faits, texte)) ChaineVersCleDeTri(texte, Cle);
}

void RemplirClesDeTriClasses(PXi Table) {
  if (!Table || ColonneTriClasses.empty() || Table != TableTriClasses) return;
  // New keys move the rows, so the selection is saved before the loop and put back by class
  // afterwards.
  TGardeSelectionListeAnnexe garde;
  TTableDomaine::TPosition position(TableClasse());
  const uint8_t colonne = DonnerRangColonneClasse(ColonneTriClasses);
  const uint32_t nombre = DonnerNombreArticlesXi(Table);
  // Walks by record number, not in key 1 order: each `ModifierXi` can change key 1 and move the
  // row, and a walk along that key could then meet a row twice or miss one.
  for (uint32_t numero = 1; numero <= nombre; ++numero) {
    if (!LireArticleXi(Table, numero)) continue;
    const uint32_t classe = static_cast<uint32_t>(LigneDeTri(Table).Numero);
    // The class must be current in its own table, since the sort texts are read from there. A row
    // whose class has gone keeps its old keys.
    if (!ExisteClasse(classe) || !LireArticleXi(TableClasse().Xi(), classe)) continue;
    // The keys are built in a copy because `DonnerCleDeTriClasse` reads the record again into the
    // shared buffer and would wipe a key written there. The record is then read once more,
    // replaced by the copy and saved.
    TLigneDeTri ligne = LigneDeTri(Table);
    DonnerCleDeTriClasse(numero, colonne, ligne.Cle1);
    DonnerCleDeTriClasse(numero, 0, ligne.Cle2);
    LireArticleXi(Table, numero);
    LigneDeTri(Table) = ligne;
    ModifierXi(Table);
  }
  if (GenreListeAnnexe == 3 && FicheListeClasses != nullptr)
    FicheListeClasses->Liste().DefinirNombreLignes(static_cast<int32_t>(nombre), 0, 0);
}

void LireSelectionListeClasses() {
  TListeNumeros& selection = ListeAnnexeClasses().Selection;
  // The selection is rebuilt from the selected rows on every call, so numbers left from an earlier
  // one do not remain.
  ReinitialiserListeNumeros(selection);
  if (FicheListeClasses != nullptr && TableTriClasses) {
    TLumStringList& l = FicheListeClasses->Liste();
    for (int32_t k = 1; k <= l.DonnerNombreLignesSelectionnees(); ++k) {
      // Selected lines are ranks in key 1 order; one that the table can no longer reach is
      // skipped.
      if (!PositionnerXi(TableTriClasses, 1, uint32_t(l.DonnerLigneSelectionnee(k)))) continue;
      const uint32_t classe = static_cast<uint32_t>(LigneDeTri(TableTriClasses).Numero);
      AjouterDansListeNumeros(classe, selection);
      // Only the first selected row decides the division of the year used for the periods, even
      // when the other classes have a different one.
      if (k == 1 && ExisteClasse(classe)) ChangerDecoupagePeriode(DonnerNotationClasseDeReference(classe));
    }
  }
  // With nothing selected, a class is still made current in `TableClasse`, while the selection
  // itself stays empty.
  if (selection.nombre == 0 && TableClasse().Xi()) {
    // The first class of key 2 after the blank one.
    if (LirePremierXi(TableClasse().Xi(), 2) && EstClasseVierge()) LireSuivantXi(TableClasse().Xi(), 2);
  }
  // The current tab is refreshed last, once the selection, its order and the title are up to date.
  MettreAJourOrdreSelectionClasses();
  AfficherNombreClasses();
  ActualiserOngletCourant(false, 1);
}

void MettreAJourOrdreSelectionClasses() {
  MettreAJourOrdreSelection(ListeAnnexeClasses().Selection, OrdreSelectionClasses);
}

void AfficherNombreClasses() {
  if (FicheListeClasses == nullptr) return;
  TFicheListeClasses& f = *FicheListeClasses;
  const TContexteListeClasses c = ContexteListeClasses();
  // The total is narrowed to the classes of troisième only when the context asks for it and at
  // least one exists; otherwise it counts the visible classes.
  const uint32_t total = TotalDeClassesDeTroisieme(c) && ExisteClasseDeTroisieme()
                             ? DonnerNombreClassesDeTroisieme(c.ModeProfesseur)
                             : DonnerNombreClassesVisibles();
  const TLumStringList& l = f.Liste();
  // Heading rows are taken off the count: 13 rows of which 1 is fixed give 12 classes.
  AfficherTitreListeLaterale(f, TexteCleVersEcran("KorConstClasses", "Classes"),
                             c.ModeProfesseur, l.RowCount() - l.FixedRows(), static_cast<int32_t>(total), " / ");
}

void AppliquerClassesTailleListe(TLumStringList& liste) {
  // The width class sets the font and the height class the row height. Both are held within 1 to
  // 10, so 0 is treated as 1 and 14 as 10.
  const int32_t taille = TailleFonteListeClasses(uint8_t(std::clamp<int32_t>(ClasseLargeurFenetre, 1, 10)));
  liste.ChangeFont([taille](TFont& f) { f.SetSize(taille); });
  liste.SetDefaultRowHeight(HauteurLigneListeClasses(uint8_t(std::clamp<int32_t>(ClasseHauteurFenetre, 1, 10))));
}

void AppliquerClasseTaillePolices(const std::vector<TControl*>& controles) {
  const int32_t taille = TailleFonteListeClasses(uint8_t(std::clamp<int32_t>(ClasseLargeurFenetre, 1, 10)));
  for (TControl* c : controles) {
    // Only the size changes: the font is copied, altered and set back, so each control keeps its
    // own typeface and style.
    TFont police = c->Font();
    police.SetSize(taille);
    c->SetFont(police);
  }
}

void DimensionnerColonnesClasses() {
  if (FicheListeClasses == nullptr) return;
  TLumStringList& l = FicheListeClasses->Liste();
  // The list is hidden while its widths change one by one, and its earlier state is restored at
  // the end, so a list that was hidden stays hidden.
  const bool visible = l.Visible();
  l.SetVisible(false);
  const uint8_t largeur = static_cast<uint8_t>(ClasseLargeurFenetre), hauteur = static_cast<uint8_t>(ClasseHauteurFenetre);
  TFont police = l.Font();
  police.SetSize(TailleFonteListeClasses(largeur));
  l.SetFont(police);
  l.Canvas().Font = police;
  const TContexteListeClasses c = ContexteListeClasses();
  // A negative width means that the list does not have the column. This one is read before the
  // loop, so every fixed width is computed from the same value even after the loop has resized it.
  const int32_t bulletin = l.DonnerLargeurColonneParNom("ColClasseBulletin");
  for (const std::string& nom : TGestionListeClasses::ColonnesClasses()) {
    if (l.DonnerLargeurColonneParNom(nom) < 0) continue;
    int32_t w = -1;
    if (c.Onglet == 1) {
      // On tab 1 the widths come from the column records of list kind 6, one per width class:
      // class 4 reads `Largeurs[3]`. Without a record `w` stays -1 and the column keeps its width.
      if (RechercherColonneListe(6, nom)) w = ColonneListeCourante().Largeurs[std::clamp<int32_t>(largeur, 1, 10) - 1];
    } else {
      w = LargeurFixeColonneClasse(nom, largeur, c, bulletin >= 0, std::max(bulletin, 0));
    }
    if (w >= 0) l.DefinirLargeurColonneParNom(nom, w);
  }
  l.SetDefaultRowHeight(HauteurLigneListeClasses(hauteur));
  l.SetVisible(visible);
  AjusterColonnesListeLaterale(*FicheListeClasses);
}

void DisposerListeClasses() {
  if (GenreListeAnnexe != 3 || FicheListeClasses == nullptr) return;
  TFicheListeClasses& f = *FicheListeClasses;
  DimensionnerColonnesClasses();
  // Width limit and docking order are set before the title and controls are placed.
  f.LargeurMaximum = EtatHoteListeClasses().LargeurAutorisee;
  f.OrdreAccroche = EtatHoteListeClasses().Pages.OrdreMatiereAccroche;
  DisposerTitreListeLaterale(f, OngletCourant == 1 && !EstModeProfesseurSansFiche() && PanneauPeriodeAffiche);
  ReplacerControles(f);
  AfficherNombreClasses();
}

void ReporterClassesDesElevesSelectionnes() {
  const TListeNumeros& eleves = ListesAnnexes[5].Selection;
  // Does nothing while the classes list is the one shown, since its selection then comes from its
  // own rows; nor without selected students, which would only empty it.
  if (GenreListeAnnexe == 3 || eleves.nombre == 0 || !TableEleve().Xi()) return;
  TTableDomaine::TPosition position(TableEleve());
  TListeNumeros& classes = ListeAnnexeClasses().Selection;
  // Old rows and numbers are cleared together before the students' classes go in, so an earlier
  // selection does not mix with them.
  if (FicheListeClasses != nullptr) FicheListeClasses->Liste().ViderSelection();
  ReinitialiserListeNumeros(classes);
  const TContexteListeClasses& pages = EtatHoteListeClasses().Pages;
  double debut = 0, fin = 0;
  if (OngletCourant == 1 && (pages.ReleveAccroche || pages.BulletinAccroche)) {
    DatesPeriodeAffichee(debut, fin);
  } else {
    debut = DonnerDebutAnneeScolaireClasses();
    // The first day plus 364 covers 365 days: from 1 September it reaches 31 August when no 29
    // February falls between.
    fin = debut + 364;
  }
  for (uint32_t i = 1; i <= eleves.nombre; ++i)
    ParcourirClassesDeEleve(DonnerElementListeNumeros(eleves, i), false, debut, fin, [&classes] {
      AjouterDansListeNumeros(TableClasse().NumeroCourant(), classes);
      return false;
    });
  // With the mark history docked, the first class found also becomes the current record of
  // `TableClasse`. Elements of a number list count from 1.
  if (pages.NoteHistoriqueAccroche && classes.nombre > 0 && TableClasse().Xi())
    LireArticleXi(TableClasse().Xi(), DonnerElementListeNumeros(classes, 1));
}

// ---------------------------------------------------------------- class combos

void RemplirComboClasses(TComboBox& Combo) {
  Combo.Items().Clear();
  TTableDomaine& t = TableClasse();
  if (!t.Xi()) return;
  TTableDomaine::TPosition position(t);
  // The first record of key 2 is the blank class. It is read but not added, so the loop starts
  // with the class after it.
  if (!LirePremierXi(t.Xi(), 2)) return;
  while (LireSuivantXi(t.Xi(), 2)) Combo.Items().Add(TexteBaseVersEcran(DonnerNomClasse()));
}

void SelectionnerClasseDansCombo(uint32_t Classe, TComboBox& Combo) {
  if (Classe == 0) {
    Combo.SetText("");
    return;
  }
  TTableDomaine& t = TableClasse();
  if (!t.Xi() || !t.Existe(Classe)) return;
  // Positions count from 1 and the blank class takes the first, while items count from 0, hence
  // the 2: the class at position 5 is item 3. This holds as long as `RemplirComboClasses` filled
  // the combo in the same key order.
  Combo.SetItemIndex(static_cast<int>(DonnerPositionArticleXi(t.Xi(), Classe, 2)) - 2);
}

// ---------------------------------------------------------------- navigation panel

TSourceNavigationEcrans& SourceNavigationEcrans() {
  static TSourceNavigationEcrans source;
  return source;
}

std::vector<ISourceNavigationEleve::TClasse> TSourceNavigationEcrans::Classes() {
  std::vector<TClasse> classes;
  if (!TableTriClasses || !TableClasse().Xi()) return classes;
  // The walk moves the current row of the table the visible list also reads, so the position is
  // held until the function returns.
  TGardePositionXi position(TableTriClasses);
  // Follows key 1, so the panel gets the classes in the order of the list; the loop ends at the
  // first rank that cannot be reached.
  for (uint32_t ligne = 1; PositionnerXi(TableTriClasses, 1, ligne); ++ligne) {
    const uint32_t classe = static_cast<uint32_t>(LigneDeTri(TableTriClasses).Numero);
    classes.push_back({classe, TexteBaseVersEcran(DonnerNomClasseDeReference(classe))});
  }
  return classes;
}

std::vector<uint32_t> TSourceNavigationEcrans::ClassesSelectionnees() {
  const TListeNumeros& s = ListeAnnexeClasses().Selection;
  // Gives a copy, so the caller can go through it while the selection changes.
  return std::vector<uint32_t>(s.valeurs, s.valeurs + s.nombre);
}

void TSourceNavigationEcrans::SelectionnerClasse(uint32_t ident) {
  if (FicheListeClasses == nullptr) return;
  TListeNumeros seule;
  InitialiserListeNumeros(seule);
  AjouterDansListeNumeros(ident, seule);
  // Selects the row first and then reads the selection back from the list, so the selection order,
  // the title and the current tab follow as they do after a user's selection.
  RestaurerSelectionClasses(seule);
  LibererListeNumeros(seule);
  LireSelectionListeClasses();
}

// Opens the file's own rule to other screens, so their dates agree with those of the head counts.
void DonnerDatesPeriodeAffichee(double& debut, double& fin) { DatesPeriodeAffichee(debut, fin); }

}  // namespace korvale
