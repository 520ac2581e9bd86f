/*
 * Computes the grid of averages behind the results screen: columns are services, or subject
 * families when several classes or groups are selected, and rows are students, or those classes or
 * groups. `CalculerResultats` empties the data, fills and prunes the columns, adds and sorts the
 * rows, computes the values and then the ranks; `RecalculerResultats` redoes the values and ranks
 * alone. The column functions read the global `ContexteServicesResultat`, so the row functions
 * point it at `DonneesResultat->Services` before asking for a column order. A column number in the
 * row lists is a place in that order, not an index into `Services.Lignes`.
 */
#include "screens/grades/KorAffResultat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <set>

#include "domain/grades/KorCoefficient.h"
#include "domain/grades/KorHarmonisation.h"
#include "domain/grades/KorMoyennes.h"
#include "domain/grades/KorNote.h"
#include "domain/grades/KorRelationDevoirService.h"
#include "domain/grades/KorRelationEleveJeuCoefficient.h"
#include "domain/grades/KorSousMatiere.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPeriodesClasse.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorRelationNiveauMetaMatiere.h"
#include "domain/reference/KorRelationPeriodeService.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorProfesseur.h"
#include "screens/discipline/EcnAbsRetEleve.h"
#include "ui/wait/Patience.h"

namespace korvale {

// The services table the column functions work on. While it is nil, or its table is not created,
// they do nothing or answer with an empty order, 0 or false.
TypeContexteServicesResultat* ContexteServicesResultat = nullptr;
// The rows, their value lists and their own services context. The public row functions test it for
// nil before use.
TypeDonneesResultat* DonneesResultat = nullptr;

namespace {

// An unset hook counts as a "no". The test must come before the call, since calling an empty
// `std::function` throws.
bool ResultatCrochet(const std::function<bool()>& crochet) { return crochet && crochet(); }

// The 1-based place of a record in key `cle` of its table; 0 for none.
uint32_t RangResultat(const TTableDomaine& table, uint32_t numero, int32_t cle = 2) {
  // The 0 also covers a table without an open index and a number that no longer exists.
  // `EpurerServicesResultat` relies on it: position 0 there means "no class", "no group" or "no
  // sub-subject".
  if (numero == 0 || table.Xi() == nullptr || !table.Existe(numero)) return 0;
  return DonnerPositionArticleXi(table.Xi(), numero, cle);
}

// ---------------------------------------------------------------- keys of the columns

using TCleServiceResultat = std::array<int64_t, 14>;

// The segments of key `cle` (1 or 2); descending bytes are negated, the rest compare as given.
TCleServiceResultat CleServiceResultat(const TypeServiceResultat& r, int cle, bool parFamille) {
  // The keys by family fill at most four segments; the rest of the array is zero, so two of them
  // still compare correctly over its whole length.
  if (parFamille) {
    if (cle == 1) return {-int64_t{r.Affiche}, r.OrdreDansLeNiveau, r.PositionFamille, r.PositionNiveau};
    return {r.PositionFamille, r.PositionNiveau};
  }
  // Key 1 puts the shown columns first: `Affiche` 1 becomes -1 and sorts before 0.
  // `ColonnesCalculResultat` depends on this when it cuts the order after the shown ones. The
  // positions of the main service come before the row's own, which keeps a sub-service beside its
  // parent.
  if (cle == 1)
    return {-int64_t{r.Affiche},          r.OrdreDansLeNiveau,       r.PositionMatierePrincipale,
            r.PositionGroupePrincipal,    r.PositionClassePrincipale, r.PositionProfesseurPrincipal,
            -int64_t{r.Principal},        r.ServicePrincipal,        r.PositionMatiere,
            r.PositionClasse,             r.PositionGroupe,          r.PositionProfesseur,
            r.PositionSousMatiere,        r.PositionRegroupement};
  // Key 2 is the report-card order: block, rank in the block, then grouping. A grouping header
  // copies these three from its block's first row and leaves the later positions at 0, so it sorts
  // ahead of that row.
  return {r.NumeroDeBloc,          r.RangDansLeBloc,         r.PositionRegroupement,
          r.PositionMatierePrincipale, r.PositionGroupePrincipal, r.PositionClassePrincipale,
          r.PositionProfesseurPrincipal, -int64_t{r.Principal}, r.ServicePrincipal,
          r.PositionMatiere,       r.PositionClasse,         r.PositionGroupe,
          r.PositionProfesseur,    r.PositionSousMatiere};
}

// Adds a row unless a unique key already holds its value; false when refused.
bool InsererServiceResultat(TypeContexteServicesResultat& c, const TypeServiceResultat& r) {
  // By family, key 2 is the family and level alone, so the services of one family merge into a
  // single column, the first one inserted, whose `Service` and option are kept. By service, this
  // refuses a record reached twice, such as a parent found through two of its sub-services.
  for (const TypeServiceResultat& x : c.Lignes) {
    if (CleServiceResultat(x, 2, c.ParFamille) == CleServiceResultat(r, 2, c.ParFamille)) return false;
    if (!c.ParFamille && CleServiceResultat(x, 1, false) == CleServiceResultat(r, 1, false)) return false;
  }
  c.Lignes.push_back(r);
  return true;
}

// Gives the context only between `CreerTableServicesResultat` and `DetruireTableServicesResultat`;
// outside of that the callers treat the table as absent.
TypeContexteServicesResultat* ServicesResultatPrets() {
  TypeContexteServicesResultat* c = ContexteServicesResultat;
  return c != nullptr && c->Existe ? c : nullptr;
}

// ---------------------------------------------------------------- the fill

struct TRemplissageResultat {
  uint32_t Niveau = 0;
};

// The common coefficient of the sub-services of `service` in the selected period: -2 none,
// -1 when they differ.
TNote CoefficientSousServicesResultat(uint32_t service) {
  // Two sub-services at 1.00 give 1.00; one at 1.00 and one at 2.00 stop the loop with -1, which
  // the caller turns into `CoefficientsDissemblables`.
  TNote commun = NOTE_AUCUNE;
  for (uint32_t sous : ListerSousServices(service)) {
    const TNote c = DonnerCoefficientSousServiceCourant(sous);
    if (commun == NOTE_AUCUNE)
      commun = c;
    else if (commun != c)
      return NOTE_NON_DEFINIE;
  }
  return commun;
}

// The assignment check of the report-card layout.
bool ServiceAvecDevoirsDansPeriodeResultat(const TArticleService& a, uint32_t service) {
  // Three ways in: a hook that shows services (or sub-services) without assignments, an assignment
  // of the service itself, or, for a service that is not a sub-service, an assignment of one
  // linked to it.
  const bool sous = EstSousService(a);
  if (!sous && ResultatCrochet(CrochetsResultats().ServicesSansDevoirsAffiches)) return true;
  if (sous && ResultatCrochet(CrochetsResultats().SousServicesSansDevoirsAffiches)) return true;
  const uint32_t periode = PeriodeSelectionnee();
  // Within a selected period only that period's assignments count. Otherwise the last line accepts
  // the service as soon as it has one assignment, whatever its period.
  if (periode != 0 && GenreSelectionPeriode() > 1) {
    if (ServiceADesDevoirsDansPeriode(periode, service)) return true;
    if (sous) return false;
    bool lie = false;
    // The callback returns the value it has just stored, so that the walk stops at the first
    // linked service with assignments; going on would let a later one overwrite `lie`.
    ParcourirServicesLies(service, [&] { return lie = ServiceADesDevoirsDansPeriode(periode, TableService().NumeroCourant()); });
    return lie;
  }
  return CompterDevoirsDuService(service) > 0;
}

// The report-card order of the service the row takes it from.
void OrdreBulletinResultat(TypeServiceResultat& r, uint32_t source) {
  // Without the hook the three block fields keep their defaults, and key 2 then orders the rows by
  // its later segments.
  if (!CrochetsResultats().OrdreBulletin) return;
  const TOrdreBulletinService o = CrochetsResultats().OrdreBulletin(source);
  r.NumeroDeBloc = o.NumeroDeBloc;
  r.RangDansLeBloc = o.RangDansLeBloc;
  r.PositionRegroupement = o.PositionRegroupement;
}

// One service of the walks (record `service`); false when it was not added.
bool AjouterServiceResultat(TypeContexteServicesResultat& c, uint32_t service, uint32_t niveau) {
  TArticleService a;
  // Every refusal below leaves the table as it was. The callers ignore the result, so a service
  // that cannot be read or does not concern the period simply gets no column.
  if (!LireService(service, a)) return false;
  if (c.FiltrePeriode) {
    // The divisions are noted before the period test, so a service outside the selected period
    // still adds its own to `Decoupages`. The mask holds one bit per division, hence the bound of
    // 8: division 2 sets the value 4.
    std::set<int32_t> decoupages;
    DonnerDecoupagesService(service, decoupages);
    for (int32_t d : decoupages)
      if (d >= 0 && d < 8) c.Decoupages |= static_cast<uint8_t>(1u << d);
    if (!ServiceConcerneParPeriodeSelectionnee(service)) return false;
    const auto& actif = CrochetsService().SousServiceActifDansPeriode;
    if (EstSousService(a) && actif && !actif(service, DescriptionSelection())) return false;
  }
  const uint32_t matiere = DonnerMatiereService(service);
  TypeServiceResultat r;
  r.OptionDuService = DonnerOptionServicePrincipal(service);
  const uint32_t famille = DonnerMatiereDeReferenceService(service);
  if (c.ParFamille) {
    r.Famille = famille;
    r.PositionFamille = RangResultat(TableMetaMatiere(), famille);
    // With levels, the column is a family within a level, and the level comes from the service's
    // class. A service without a class has none to give and is refused.
    if (c.AvecNiveau) {
      if (a.Classe == 0) return false;
      r.PositionNiveau = RangResultat(TableNiveau(), CopieArticle<TArticleClasse>(TableClasse(), a.Classe).Niveau);
    }
    r.Service = service;
  } else {
    r.Service = service;
    r.PositionMatiere = r.PositionMatiereCopie = RangResultat(TableMatiere(), matiere);
    if (EstSousService(a)) r.PositionSousMatiere = RangResultat(TableSousMatiere(), a.Matiere);
    // The report-card place is taken from the parent for a sub-service and from the linked service
    // for a linked one, so both fall in the same block as their source. A link number that leads
    // to no service falls back on the service itself.
    uint32_t source = service;
    if (EstSousService(a))
      source = a.Pere;
    else if (a.Lien != 0)
      source = DonnerServiceDeNumero(a.Lien) != 0 ? DonnerServiceDeNumero(a.Lien) : service;
    OrdreBulletinResultat(r, source);
    r.PositionProfesseur = RangResultat(TableProfesseur(), a.Professeur);
    r.PositionGroupe = RangResultat(TableGroupe(), a.Groupe);
    r.PositionClasse = RangResultat(TableClasse(), a.Classe);
    r.GroupeMultiClasses = a.Groupe != 0 && ListerClassesDeGroupe(a.Groupe).size() > 1;
    // A sub-service skips this part and keeps the defaults of these fields; its link is looked at
    // through its parent, in `AjouterServiceProfesseurResultat`.
    if (!EstSousService(a)) {
      r.NombreDeSousServices = CompterSousServices(service, true, DescriptionSelection());
      r.ServicesLies = CompterServicesLies(service);
      r.ServiceLie = a.Lien != 0 ? DonnerServiceDeNumero(a.Lien) : 0;
      r.CoefficientDesSousServices = CoefficientSousServicesResultat(service);
      r.CoefficientsDissemblables = r.CoefficientDesSousServices == NOTE_NON_DEFINIE;
    }
    r.Coefficient = DonnerCoefficientDuService(service, 0, PeriodeSelectionnee());
    // The linked service wins over the parent, and a service with neither is its own main service.
    // The four `...Principal` positions below are read from that record and group the related rows
    // together in both keys.
    r.ServicePrincipal = r.ServiceLie != 0 ? r.ServiceLie : (EstSousService(a) ? a.Pere : service);
    TArticleService p;
    if (LireService(r.ServicePrincipal, p)) {
      r.PositionMatierePrincipale = RangResultat(TableMatiere(), DonnerMatiereService(r.ServicePrincipal));
      r.PositionGroupePrincipal = RangResultat(TableGroupe(), p.Groupe);
      r.PositionClassePrincipale = RangResultat(TableClasse(), p.Classe);
      r.PositionProfesseurPrincipal = RangResultat(TableProfesseur(), p.Professeur);
    }
  }
  // The family's order and report-card flag in the level.
  uint8_t afficheNiveau = 1;
  // A level of 0 (classes of different levels, or a fill by group or teacher) skips the search:
  // the family then counts as shown and `OrdreDansLeNiveau` keeps its default. The position object
  // is there because the search moves the table.
  if (niveau != 0 && famille != 0) {
    TTableDomaine::TPosition position(TableRelationNiveauMetaMatiere());
    if (RechercherRelationNiveauMetaMatiere(niveau, famille)) {
      r.OrdreDansLeNiveau = static_cast<int32_t>(RelationNiveauMetaMatiereCourante().Ordre);
      afficheNiveau = RelationNiveauMetaMatiereCourante().Affichage;
    }
  }
  // In the report-card layout a row is either shown or absent, as the assignment check decides. In
  // the other layouts a service hidden by its level is still inserted with `Affiche` 0, and key 1
  // sorts it behind the shown ones.
  if (c.ControleBulletin) {
    r.Affiche = 1;
    if (!ServiceAvecDevoirsDansPeriodeResultat(a, service)) return false;
  } else {
    r.Affiche = afficheNiveau != 0 || ResultatCrochet(CrochetsResultats().ListeAnnexeAffichee) || c.Simulation;
  }
  return InsererServiceResultat(c, r);
}

// A teacher's service, with the parent of a sub-service and the related service of the record
// last filled.
void AjouterServiceProfesseurResultat(TypeContexteServicesResultat& c, uint32_t service, uint32_t niveau) {
  AjouterServiceResultat(c, service, niveau);
  TArticleService a;
  if (!LireService(service, a)) return;
  // `dernier` is the record whose link is followed: the parent when there is one, else the
  // service. A parent or related service already in the table is refused by the unique keys, so
  // repeated calls add it once.
  uint32_t dernier = service;
  if (EstSousService(a) && a.Pere != 0) {
    AjouterServiceResultat(c, a.Pere, niveau);
    dernier = a.Pere;
  }
  TArticleService d;
  if (LireService(dernier, d) && d.Lien != 0) {
    const uint32_t lie = DonnerServiceDeNumero(d.Lien);
    if (lie != 0) AjouterServiceResultat(c, lie, niveau);
  }
}

// The level shared by the classes (0 when they differ).
uint32_t NiveauCommunResultat(const std::vector<uint32_t>& classes) {
  // The first class sets the level and the others must match it: levels 3 and 3 give 3, levels 3
  // and 4 give 0. A class that does not exist counts as level 0, and an empty list gives 0.
  uint32_t niveau = 0;
  for (std::size_t i = 0; i < classes.size(); ++i) {
    const uint32_t n = TableClasse().Existe(classes[i]) ? CopieArticle<TArticleClasse>(TableClasse(), classes[i]).Niveau : 0;
    if (i == 0)
      niveau = n;
    else if (n != niveau)
      return 0;
  }
  return niveau;
}

// ---------------------------------------------------------------- the rows

// The place of a column in the column order, in the row lists.
TypeDonneesResultat* DonneesPretes() { return DonneesResultat; }

// A row refers to its lists by index and not by pointer: `d.Listes` grows while rows are added and
// `d.Lignes` is sorted afterwards, and the index stays right through both.
TListesLigneResultat* ListesResultat(TypeDonneesResultat& d, const TypeLigneResultat& l) {
  return l.Listes < d.Listes.size() ? &d.Listes[l.Listes] : nullptr;
}

// Rows are ordered by name, compared byte by byte, then class, then period, so that a student's
// main row (period 0) comes before his period rows. The "* " put before some names takes part in
// the comparison.
bool ComparerLignesResultat(const TypeLigneResultat& a, const TypeLigneResultat& b) {
  const int n = std::string_view(a.Nom.Lire()).compare(b.Nom.Lire());
  if (n != 0) return n < 0;
  if (a.Classe != b.Classe) return a.Classe < b.Classe;
  return a.Periode < b.Periode;
}

// The shown columns in the column order (every column in simulation or report-card layout).
std::vector<std::size_t> ColonnesCalculResultat(const TypeDonneesResultat& d) {
  // Cutting the order works because key 1 puts the shown columns first: with 8 columns of which 5
  // are shown, the first 5 places remain. Both calls read `ContexteServicesResultat`, which must
  // already point at `d.Services`.
  std::vector<std::size_t> ordre = DonnerOrdreServicesResultat();
  if (!d.Simulation && !d.Services.ControleBulletin) {
    const uint32_t n = DonnerNombreColonnesServices();
    if (ordre.size() > n) ordre.resize(n);
  }
  return ordre;
}

// The class's `Notation` serves as its period division: the code below gives 1 three periods and 2
// two periods. A class that does not exist gives 0, hence no period rows.
uint32_t ClasseDePeriodeResultat(uint32_t classe) {
  return TableClasse().Existe(classe) ? CopieArticle<TArticleClasse>(TableClasse(), classe).Notation : 0;
}

// The highest, lowest and median of a list of averages; -2 when it holds no real grade (a real
// 0.00 stays 0.00).
void StatistiquesResultat(const TListeNotesMoyenne& liste, TNote& haute, TNote& basse, TNote& mediane) {
  const bool reelle = std::any_of(liste.entrees.begin(), liste.entrees.end(), EstEntreeNoteReelle);
  haute = reelle ? DonnerNoteMaximale(liste) : NOTE_AUCUNE;
  basse = reelle ? DonnerNoteMinimale(liste) : NOTE_AUCUNE;
  mediane = reelle ? DonnerNoteMediane(liste) : NOTE_AUCUNE;
}

// Every average enters its list on a scale of 20. `option` is passed as the flag of an optional
// service, distinct from those of an optional or bonus assignment, which stay false.
void AjouterResultat(TListeNotesMoyenne& liste, TNote note, TNote coefficient, bool option) {
  AjouterNoteListeNotesMoyenne(note, coefficient, false, false, option, NOTE_VINGT, false, liste);
}

// The values of a student row (the student table on the student) for the selected period.
void CalculerMoyennesEleveResultat(TypeDonneesResultat& d, TypeLigneResultat& l, TListesLigneResultat& listes,
                                   const std::vector<std::size_t>& colonnes, bool garderChoix) {
  // The value lists are rebuilt from nothing at each computation. The simulation choices may be
  // kept, because `RecalculerResultats` leaves the columns alone and choice `i` still belongs to
  // column `i`.
  ReinitialiserListeNotesMoyenne(listes.MoyennesDesServices);
  ReinitialiserListeNotesMoyenne(listes.MoyennesSimulees);
  if (!garderChoix) listes.ChoixSimules.clear();
  const uint32_t periode = PeriodeSelectionnee();
  const uint32_t jeu = DonnerJeuCoefficientEleve(periode);
  TListeNotesMoyenne generale, zelmark;
  for (std::size_t place = 0; place < colonnes.size(); ++place) {
    // One entry is added per column, even for a grouping header, which gets an empty average for
    // now. Skipping it would shift the later entries and break the match between list index and
    // column place.
    const TypeServiceResultat& col = d.Services.Lignes[colonnes[place]];
    const TMoyennes m = col.EnteteDeRegroupement ? TMoyennes{} : CalculerMoyennesEleveDansService(col.Service, 0, l.Classe);
    // A column that is not main gets the neutral 1.00 and stays out of the general averages below,
    // so a sub-service does not count a second time beside its parent.
    const TNote coefficient = col.Principal ? DonnerCoefficientDuService(col.Service, jeu, periode) : NOTE_UN;
    AjouterResultat(listes.MoyennesDesServices, m.Ponderee, coefficient, col.OptionDuService);
    if (d.Simulation) {
      AjouterResultat(listes.MoyennesSimulees, m.Harmonisee, coefficient, col.OptionDuService);
      if (!garderChoix) listes.ChoixSimules.push_back(0);
    }
    if (col.Principal) {
      AjouterResultat(generale, m.Ponderee, coefficient, col.OptionDuService);
      AjouterResultat(zelmark, m.Harmonisee, coefficient, col.OptionDuService);
    }
  }
  // A grouping header's value: the average of its block's services with their coefficients.
  std::vector<TEntreeNoteMoyenne> entrees = listes.MoyennesDesServices.entrees;
  bool entetes = false;
  for (std::size_t place = 0; place < colonnes.size() && place < entrees.size(); ++place) {
    const TypeServiceResultat& entete = d.Services.Lignes[colonnes[place]];
    if (!entete.EnteteDeRegroupement) continue;
    TListeNotesMoyenne bloc;
    for (std::size_t i = 0; i < colonnes.size() && i < entrees.size(); ++i) {
      const TypeServiceResultat& col = d.Services.Lignes[colonnes[i]];
      // Headers and sub-services are left out of the block's average. With no optional service,
      // 12.00 at coefficient 2 and 15.00 at coefficient 1 give the header 13.00.
      if (!col.EnteteDeRegroupement && col.NumeroDeBloc == entete.NumeroDeBloc && col.Principal)
        AjouterResultat(bloc, entrees[i].note, col.Coefficient, col.OptionDuService);
    }
    entrees[place].note = CalculerMoyenne(bloc, true, NOTE_UN, NOTE_UN, 0);
    entrees[place].coefficient = NOTE_UN;
    entetes = true;
  }
  // The headers' values were set in a copy of the entries; the list is then emptied and refilled
  // through the usual adding function, in the same order, so that places still match columns.
  if (entetes) {
    ReinitialiserListeNotesMoyenne(listes.MoyennesDesServices);
    for (const TEntreeNoteMoyenne& e : entrees)
      AjouterNoteListeNotesMoyenne(e.note, e.coefficient, e.facultatif, e.bonus, e.serviceFacultatif, e.bareme,
                                   e.rameneSur20, listes.MoyennesDesServices);
  }
  // The class's indicator for the period is applied to the general average outside simulation
  // only. The simulated averages are computed with 0 as well, which keeps the two comparable.
  const uint8_t arrondi = d.Simulation ? 0 : DonnerIndicateurPeriodeDeClasse(l.Classe, periode);
  l.MoyenneGenerale = CalculerMoyenne(generale, true, NOTE_UN, NOTE_UN, arrondi);
  // With harmonisation off the value is -2, although the harmonised list was filled.
  l.MoyenneZelmark = ModeHarmonisation() != 0 ? CalculerMoyenne(zelmark, true, NOTE_UN, NOTE_UN, 0) : NOTE_AUCUNE;
}

// The values of a class or group row in the family layout: per family column the mean of the
// students' averages in the row's services of that family; the general average the mean of the
// students' general averages.
void CalculerMoyennesGroupeResultat(TypeDonneesResultat& d, TypeLigneResultat& l, TListesLigneResultat& listes,
                                    const std::vector<std::size_t>& colonnes) {
  ReinitialiserListeNotesMoyenne(listes.MoyennesDesServices);
  const TDescriptionPeriode& p = DescriptionSelection();
  const uint32_t periode = PeriodeSelectionnee();
  // Averages are gathered in two stages: per student in `familles` and `generale`, then one value
  // per student in `parFamille` and `generales`. The student walk at the end runs this lambda with
  // the student table on each student.
  std::vector<TListeNotesMoyenne> parFamille(colonnes.size());
  TListeNotesMoyenne generales;
  const auto eleve = [&] {
    const uint32_t e = TableEleve().NumeroCourant();
    // A group may mix several classes, so the student's class is looked up at the end of the
    // period; a class row simply uses its own record number.
    const uint32_t classe = l.Groupe != 0 ? DonnerClasseDeEleveALaDate(e, p.Fin) : l.Fiche;
    const uint32_t jeu = DonnerJeuCoefficientEleve(periode);
    TListeNotesMoyenne generale;
    std::vector<TListeNotesMoyenne> familles(colonnes.size());
    for (uint32_t service : ListerServicesDeEleve(e, p.Debut, p.Fin)) {
      if (!EstServicePrincipalSansLien(service)) continue;
      // A group row keeps the services of that very group. A class row keeps those of the class
      // and those attached to no class, as long as the student follows them.
      TArticleService a;
      if (!LireService(service, a) || (l.Groupe != 0 ? a.Groupe != l.Groupe : (a.Classe != classe && a.Classe != 0)))
        continue;
      const uint32_t famille = DonnerMatiereDeReferenceService(service);
      // A service enters both the family's list and the general average inside this loop, so one
      // whose family has no column weighs on neither.
      for (std::size_t i = 0; i < colonnes.size(); ++i) {
        const TypeServiceResultat& col = d.Services.Lignes[colonnes[i]];
        if (col.Famille != famille) continue;
        const TMoyennes m = CalculerMoyennesEleveDansService(service, 0, classe);
        const uint8_t option = DonnerOptionServicePrincipal(service);
        AjouterResultat(familles[i], m.Ponderee, NOTE_UN, option);
        AjouterResultat(generale, m.Ponderee, DonnerCoefficientDuService(service, jeu, periode), option);
      }
    }
    // Each student counts once per family, however many services he has in it. If one student has
    // 10.00 and 14.00 and another 16.00, the column gives the mean of 12.00 and 16.00, which is
    // 14.00, and not 13.33.
    for (std::size_t i = 0; i < colonnes.size(); ++i)
      AjouterResultat(parFamille[i], CalculerMoyenne(familles[i], false, NOTE_UN, NOTE_UN, 0), NOTE_UN, false);
    AjouterResultat(generales, CalculerMoyenne(generale, true, NOTE_UN, NOTE_UN, DonnerIndicateurPeriodeDeClasse(classe, periode)),
                    NOTE_UN, false);
    return false;
  };
  if (l.Groupe != 0)
    ParcourirElevesDeGroupe(l.Groupe, false, p.Debut, p.Fin, eleve);
  else
    ParcourirElevesDeClasse(l.Fiche, false, p.Debut, p.Fin, eleve);
  for (std::size_t i = 0; i < colonnes.size(); ++i)
    AjouterResultat(listes.MoyennesDesServices, CalculerMoyenne(parFamille[i], false, NOTE_UN, NOTE_UN, 0), NOTE_UN,
                    d.Services.Lignes[colonnes[i]].OptionDuService);
  l.MoyenneGenerale = CalculerMoyenne(generales, false, NOTE_UN, NOTE_UN, 0);
}

// The simulated general average of a row: -2 unless some choice is set.
TNote MoyenneSimuleeLigneResultat(const TypeDonneesResultat& d, const TListesLigneResultat& listes,
                                  const std::vector<std::size_t>& colonnes) {
  TListeNotesMoyenne liste;
  bool choix = false;
  // The shortest of the four lists bounds the loop, so a row whose simulation lists were not
  // filled gives no choice and the result is -2 instead of a read past the end.
  const std::size_t n = std::min({colonnes.size(), listes.MoyennesDesServices.entrees.size(),
                                  listes.MoyennesSimulees.entrees.size(), listes.ChoixSimules.size()});
  for (std::size_t i = 0; i < n; ++i) {
    const TypeServiceResultat& col = d.Services.Lignes[colonnes[i]];
    if (!col.Principal) continue;
    const bool choisi = listes.ChoixSimules[i] != 0;
    choix = choix || choisi;
    const TEntreeNoteMoyenne& e = (choisi ? listes.MoyennesSimulees : listes.MoyennesDesServices).entrees[i];
    // A chosen column brings its harmonised average, the others their ordinary one. With two
    // columns of coefficient 1.00 at 10.00 and 12.00, choosing the second, harmonised at 14.00,
    // gives 12.00 instead of 11.00. An entry with coefficient 0 falls back on the column's own.
    AjouterResultat(liste, e.note, e.coefficient != 0 ? e.coefficient : col.Coefficient, col.OptionDuService);
  }
  return choix ? CalculerMoyenne(liste, true, NOTE_UN, NOTE_UN, 0) : NOTE_AUCUNE;
}

void CalculerMoyennesSimuleesClasseResultat(TypeDonneesResultat& d) {
  TListeNotesMoyenne simulees, zelmarks;
  bool choix = false;
  for (const TypeLigneResultat& l : d.Lignes) {
    // Period rows are skipped, as they repeat the student of a main row. A row without a choice
    // brings its general average, so the class mean still covers everyone, but it stays at -2
    // until one row has a choice.
    if (l.Periode != 0) continue;
    choix = choix || l.MoyenneSimulee != NOTE_AUCUNE;
    AjouterResultat(simulees, l.MoyenneSimulee != NOTE_AUCUNE ? l.MoyenneSimulee : l.MoyenneGenerale, NOTE_UN, false);
    AjouterResultat(zelmarks, l.MoyenneZelmark, NOTE_UN, false);
  }
  d.MoyenneSimuleeDeLaClasse = choix ? CalculerMoyenne(simulees, false, NOTE_UN, NOTE_UN, 0) : NOTE_AUCUNE;
  d.MoyenneZelmarkDeLaClasse = CalculerMoyenne(zelmarks, false, NOTE_UN, NOTE_UN, 0);
}

// True for the year view of a single class with its period rows. It reads `ModeEleves`, so
// `CalculerResultats` must set that field before asking.
bool AnneeDetailleeResultat(const TypeDonneesResultat& d) {
  return ResultatCrochet(CrochetsResultats().ProfilClasseActif) && GenreSelectionPeriode() <= 1 && d.ModeEleves != 0 &&
         d.GenreListe == GENRE_RESULTAT_CLASSES;
}

// Every row computed, then the class values and the column statistics.
void CalculerResultatsLignes(TypeDonneesResultat& d, bool garderChoix) {
  // The order of the steps matters: the rows first, then the class values drawn from them, then
  // the column statistics, which read the lists the rows have just filled.
  const std::vector<std::size_t> colonnes = ColonnesCalculResultat(d);
  ReinitialiserListeNotesMoyenne(d.ListeDeClassement);
  TListeNotesMoyenne parPeriode[4];
  for (TypeLigneResultat& l : d.Lignes) {
    TListesLigneResultat* listes = ListesResultat(d, l);
    if (listes == nullptr) continue;
    if (d.ModeEleves == 0) {
      CalculerMoyennesGroupeResultat(d, l, *listes, colonnes);
    } else if (l.Periode != 0) {
      // `sauvee` keeps the current selection and gives it back at the end of this block, so the
      // next row starts from the selection the user made.
      TSelectionPeriodeSauvee sauvee;
      // Period rows are numbered from 1 in their class, while the slots of semesters follow those
      // of trimesters: period 1 of a class with division 2 selects slot 4, period 3 of a class
      // with trimesters selects slot 3.
      SelectionnerPeriode(2, (ClasseDePeriodeResultat(l.Classe) == 2 ? 3 : 0) + l.Periode);
      // The row computation reads the student's coefficient set from the current record of the
      // student table, so the table is placed on the student around the call.
      TableEleve().SurReference(l.Fiche, [&] { return CalculerMoyennesEleveResultat(d, l, *listes, colonnes, garderChoix), true; });
    } else {
      TableEleve().SurReference(l.Fiche, [&] { return CalculerMoyennesEleveResultat(d, l, *listes, colonnes, garderChoix), true; });
    }
    l.CleMoyenne = DonnerCleTriNote(l.MoyenneGenerale);
    if (d.Simulation) l.MoyenneSimulee = MoyenneSimuleeLigneResultat(d, *listes, colonnes);
    // Only main rows enter the ranking list; adding the period rows would rank each student
    // against his own periods. In `parPeriode`, slot 0 holds the main rows and slots 1 to 3 the
    // periods.
    if (l.Periode == 0) AjouterResultat(d.ListeDeClassement, l.MoyenneGenerale, NOTE_UN, false);
    AjouterResultat(parPeriode[std::min<uint32_t>(l.Periode, 3)], l.MoyenneGenerale, NOTE_UN, false);
  }
  // When several classes or groups are listed there is no single class to average, so the value
  // stays at -2 outside simulation.
  d.MoyenneGeneraleDeLaClasse =
      d.ModeEleves != 0 || d.Simulation ? CalculerMoyenne(parPeriode[0], false, NOTE_UN, NOTE_UN, 0) : NOTE_AUCUNE;
  StatistiquesResultat(parPeriode[0], d.NoteLaPlusHaute, d.NoteLaPlusBasse, d.NoteMediane);
  // In the year view the ranking list is emptied and refilled with the means of the periods,
  // because `CalculerRangs` then ranks that same value. This needs the general averages of the
  // period rows, so it runs after the row loop.
  if (AnneeDetailleeResultat(d)) {
    // Each student's weighted mean of his period rows.
    ReinitialiserListeNotesMoyenne(d.ListeDeClassement);
    for (TypeLigneResultat& l : d.Lignes) {
      if (l.Periode != 0) continue;
      // Period `p` takes coefficient `p - 1`: averages of 10.00, 12.00 and 14.00 with coefficients
      // 1, 1 and 2 give 12.50, before the class's indicator for the year is applied.
      TListeNotesMoyenne periodes;
      for (const TypeLigneResultat& p : d.Lignes)
        if (p.Fiche == l.Fiche && p.Classe == l.Classe && p.Periode >= 1 && p.Periode <= 3)
          AjouterResultat(periodes, p.MoyenneGenerale, d.CoefficientsDesPeriodes[p.Periode - 1], false);
      l.MoyenneDesPeriodes = CalculerMoyenne(periodes, true, NOTE_UN, NOTE_UN, DonnerIndicateurPeriodeDeClasse(l.Classe, 0));
      // Both values must be real grades, otherwise a code such as -2 would be compared as if it
      // were an average.
      l.PeriodesSuperieures = EstNoteReelle(l.MoyenneDesPeriodes) && EstNoteReelle(l.MoyenneGenerale) &&
                              l.MoyenneDesPeriodes > l.MoyenneGenerale;
      AjouterResultat(d.ListeDeClassement, l.MoyenneDesPeriodes, NOTE_UN, false);
    }
    StatistiquesResultat(d.ListeDeClassement, d.PlusHauteAnnuelle, d.PlusBasseAnnuelle, d.MedianeAnnuelle);
    TListeNotesMoyenne classe;
    for (int i = 0; i < 3; ++i) {
      d.MoyennesGeneralesDesPeriodes[i] = CalculerMoyenne(parPeriode[i + 1], false, NOTE_UN, NOTE_UN, 0);
      AjouterResultat(classe, d.MoyennesGeneralesDesPeriodes[i], d.CoefficientsDesPeriodes[i], false);
    }
    d.MoyenneDesPeriodesDeLaClasse = CalculerMoyenne(classe, true, NOTE_UN, NOTE_UN, 0);
    d.PeriodesSuperieures = EstNoteReelle(d.MoyenneDesPeriodesDeLaClasse) && EstNoteReelle(d.MoyenneGeneraleDeLaClasse) &&
                            d.MoyenneDesPeriodesDeLaClasse > d.MoyenneGeneraleDeLaClasse;
  }
  if (d.Simulation) CalculerMoyennesSimuleesClasseResultat(d);
  // The columns' class values.
  for (std::size_t i = 0; i < colonnes.size(); ++i) {
    TypeServiceResultat& col = d.Services.Lignes[colonnes[i]];
    TListeNotesMoyenne valeurs[4], zelmarks;
    for (const TypeLigneResultat& l : d.Lignes) {
      const TListesLigneResultat* listes = ListesResultat(d, l);
      if (listes == nullptr || i >= listes->MoyennesDesServices.entrees.size()) continue;
      // `i` is the column's place, which is also the index of its entry in each row. The
      // coefficient is 1.00 because each row weighs the same in a class value, unlike in a
      // student's general average.
      AjouterResultat(valeurs[std::min<uint32_t>(l.Periode, 3)], listes->MoyennesDesServices.entrees[i].note, NOTE_UN,
                      col.OptionDuService);
      if (i < listes->MoyennesSimulees.entrees.size())
        AjouterResultat(zelmarks, listes->MoyennesSimulees.entrees[i].note, NOTE_UN, col.OptionDuService);
    }
    col.MoyenneDeClasse = CalculerMoyenne(valeurs[0], false, NOTE_UN, NOTE_UN, 0);
    for (int p = 0; p < 3; ++p) col.MoyennesDesPeriodes[p] = CalculerMoyenne(valeurs[p + 1], false, NOTE_UN, NOTE_UN, 0);
    col.MoyenneSimulee = d.Simulation ? CalculerMoyenne(zelmarks, false, NOTE_UN, NOTE_UN, 0) : NOTE_AUCUNE;
    StatistiquesResultat(valeurs[0], col.NoteLaPlusHaute, col.NoteLaPlusBasse, col.NoteMediane);
    // Reset first, as a recalculation runs on the same columns. The value is filled only for a
    // group that spans several classes, where the class average covers just part of the students.
    col.MoyenneDuGroupe = NOTE_AUCUNE;
    TArticleService a;
    if (col.GroupeMultiClasses && LireService(col.Service, a) && a.Groupe != 0) {
      TListeNotesMoyenne groupe;
      const TDescriptionPeriode& p = DescriptionSelection();
      // The group's own service (a class part's parent), which concerns every student of the group.
      const uint32_t pere = a.Classe != 0 ? DonnerServiceDeNumero(a.Pere) : 0;
      // The class part of a group points to the group's service through `Pere`; when that leads
      // nowhere, the column's own service is used for the whole group.
      const uint32_t service = pere != 0 ? pere : col.Service;
      ParcourirElevesDeGroupe(a.Groupe, false, p.Debut, p.Fin, [&] {
        AjouterResultat(groupe, CalculerMoyennesEleveDansService(service, 0, 0).Ponderee, NOTE_UN, col.OptionDuService);
        return false;
      });
      col.MoyenneDuGroupe = CalculerMoyenne(groupe, false, NOTE_UN, NOTE_UN, 0);
    }
  }
}

// Adds a student row (the student table on the student).
void AjouterLigneEleveResultat(TypeDonneesResultat& d, uint32_t classe, uint32_t groupe, uint32_t periode, bool principale) {
  const uint32_t eleve = TableEleve().NumeroCourant();
  TypeLigneResultat l;
  std::string nom = DonnerNomPrenomEleve();
  // A student with his own coefficient set for the selected period is marked by the "* " before
  // his name, since his general average is not weighted like the others'.
  l.JeuDeCoefficientsPropre = DonnerJeuCoefficientEleve(PeriodeSelectionnee()) != 0;
  if (l.JeuDeCoefficientsPropre) nom = "* " + nom;
  l.Nom.Ecrire(nom);
  const TArticleEleve a = CopieArticle<TArticleEleve>(TableEleve(), eleve);
  l.Code = a.INE;
  l.Classe = classe;
  l.Groupe = groupe;
  l.Periode = periode;
  l.Fiche = eleve;
  l.LignePrincipale = principale;
  l.Redoublant = a.RedoublementCourant != 0;
  l.DateDeNaissance = a.DateNaissance;
  const TDescriptionPeriode& p = DescriptionSelection();
  // Half-days are rounded to the nearest whole number, halves upwards: 2.5 gives 3. A negative
  // lateness count is brought up to 0, as it would become huge once unsigned.
  l.DemiJourneesAbsence = static_cast<uint32_t>(std::lround(CalculerAbsencesPeriode(false, p.Debut, p.Fin)));
  l.Retards = static_cast<uint32_t>(std::max(0, CompterRetardsPeriode(p.Debut, p.Fin)));
  // A student met twice by the walk keeps a single row per class and period. The test comes before
  // a list is added, so no list is left without a row.
  if (std::any_of(d.Lignes.begin(), d.Lignes.end(), [&](const TypeLigneResultat& x) {
        return x.Fiche == eleve && x.Classe == classe && x.Periode == periode;
      }))
    return;
  // The index is taken before the matching list is appended, so it is the place that list is about
  // to get.
  l.Listes = static_cast<uint32_t>(d.Listes.size());
  d.Listes.emplace_back();
  d.Lignes.push_back(l);
}

void AjouterLigneGroupeResultat(TypeDonneesResultat& d, uint32_t fiche, bool groupe) {
  TypeLigneResultat l;
  l.Fiche = fiche;
  // `Fiche` holds the number in both cases; a non-zero `Groupe` is what tells a group row from a
  // class row in `CalculerMoyennesGroupeResultat` and in the sort by name.
  if (groupe) {
    l.Groupe = fiche;
    l.Nom.Ecrire(CopieArticle<TArticleGroupe>(TableGroupe(), fiche).Nom.Lire());
  } else {
    l.Classe = fiche;
    l.Nom.Ecrire(CopieArticle<TArticleClasse>(TableClasse(), fiche).Nom.Lire());
  }
  l.Listes = static_cast<uint32_t>(d.Listes.size());
  d.Listes.emplace_back();
  d.Lignes.push_back(l);
}

void ReinitialiserValeursResultat(TypeDonneesResultat& d) {
  d.MoyenneGeneraleDeLaClasse = d.NoteLaPlusHaute = d.NoteLaPlusBasse = d.NoteMediane = NOTE_AUCUNE;
  std::fill(std::begin(d.MoyennesGeneralesDesPeriodes), std::end(d.MoyennesGeneralesDesPeriodes), NOTE_AUCUNE);
  d.MoyenneDesPeriodesDeLaClasse = d.MedianeAnnuelle = d.PlusHauteAnnuelle = d.PlusBasseAnnuelle = NOTE_AUCUNE;
  d.MoyenneSimuleeDeLaClasse = d.MoyenneZelmarkDeLaClasse = 0;
  d.PeriodesSuperieures = 0;
  // The three period coefficients go back to 1.00 because they are read from the class only in the
  // year view, and a division may fill fewer than three.
  std::fill(std::begin(d.CoefficientsDesPeriodes), std::end(d.CoefficientsDesPeriodes), NOTE_UN);
  d.CoefficientsDePeriodesDifferents = 0;
}

}  // namespace

// ---------------------------------------------------------------- the services table

void CreerTableServicesResultat() {
  // Prepares an empty table and marks it usable. `ParFamille`, `Simulation` and the other settings
  // are not touched, so the caller may set them before or after, as long as it is before the fill.
  TypeContexteServicesResultat* c = ContexteServicesResultat;
  if (c == nullptr) return;
  c->Lignes.clear();
  c->Existe = true;
}

void DetruireTableServicesResultat() {
  TypeContexteServicesResultat* c = ContexteServicesResultat;
  if (c == nullptr) return;
  c->Lignes.clear();
  // `clear` alone keeps the capacity; this asks for the memory back as well.
  c->Lignes.shrink_to_fit();
  c->Existe = false;
}

void RemplirServicesResultat(uint8_t genre, const std::vector<uint32_t>& selection, bool filtrePeriode, bool agrege) {
  // The table must have been created, else nothing is filled. `ParFamille`, `Simulation`,
  // `AvecNiveau` and `AvecSousServices` are read here as the caller set them; the flags reset
  // below are results of the fill.
  TypeContexteServicesResultat* c = ServicesResultatPrets();
  if (c == nullptr) return;
  c->FiltrePeriode = filtrePeriode;
  c->Genre = genre;
  c->ModeClasses = c->ControleBulletin = c->AvecRegroupements = c->AvecEntetes = false;
  c->Decoupages = 0;
  // The walks and reads below move these tables; the position objects keep the caller's records
  // and give them back on return.
  TTableDomaine::TPosition pService(TableService()), pClasse(TableClasse()), pGroupe(TableGroupe()),
      pProfesseur(TableProfesseur()), pMatiere(TableMatiere());
  std::vector<uint32_t> services;
  // The walk only notes the numbers, and the columns are added after it ends, because adding one
  // reads other services and could move the table in the middle of the walk. Returning false lets
  // the walk go on.
  const auto collecter = [&] { return services.push_back(TableService().NumeroCourant()), false; };
  if (genre == GENRE_RESULTAT_PROFESSEURS) {
    for (uint32_t professeur : selection) {
      services.clear();
      ParcourirServicesDeProfesseur(professeur, collecter);
      for (uint32_t s : services) AjouterServiceProfesseurResultat(*c, s, 0);
    }
  } else if (genre == GENRE_RESULTAT_GROUPES) {
    for (uint32_t groupe : selection) {
      // The divisions of the group's classes are noted here as well, so they are known even when
      // the group has no service for the period.
      for (uint32_t classe : ListerClassesDeGroupe(groupe)) {
        const uint8_t d = static_cast<uint8_t>(ClasseDePeriodeResultat(classe));
        if (d < 8) c->Decoupages |= static_cast<uint8_t>(1u << d);
      }
      services.clear();
      ParcourirServicesDeGroupe(groupe, false, collecter);
      for (uint32_t s : services) AjouterServiceResultat(*c, s, 0);
    }
  } else if (genre == GENRE_RESULTAT_CLASSES) {
    c->ModeClasses = true;
    // The report-card layout needs exactly one class and no simulation, since its order and its
    // assignment check are those of one report card.
    c->ControleBulletin = ResultatCrochet(CrochetsResultats().ControleBulletinActif) && selection.size() == 1 && !c->Simulation;
    const uint32_t niveau = NiveauCommunResultat(selection);
    for (uint32_t classe : selection) {
      const uint8_t d = static_cast<uint8_t>(ClasseDePeriodeResultat(classe));
      if (d < 8) c->Decoupages |= static_cast<uint8_t>(1u << d);
      services.clear();
      ParcourirServicesDeClasse(classe, true, collecter);
      for (uint32_t s : services) AjouterServiceResultat(*c, s, agrege && selection.size() == 1 ? niveau : niveau);
    }
    // A rank above 1 means that some block holds at least two services. Without one, neither
    // groupings nor headers are needed.
    c->AvecRegroupements = std::any_of(c->Lignes.begin(), c->Lignes.end(),
                                       [](const TypeServiceResultat& r) { return r.RangDansLeBloc > 1; });
    c->AvecEntetes = c->ControleBulletin && c->AvecRegroupements && CrochetsResultats().OrdreBulletin &&
                     std::any_of(c->Lignes.begin(), c->Lignes.end(), [](const TypeServiceResultat& r) {
                       return CrochetsResultats().OrdreBulletin(r.Service).AvecEntete;
                     });
  }
  if (!c->ParFamille) {
    // Pruning comes first, so headers are made from the rows that remain and a block emptied by it
    // gets none. By family, the class and group positions it tests are not filled, so it is not
    // run.
    EpurerServicesResultat();
    if (c->ControleBulletin && c->AvecRegroupements && c->AvecEntetes) AjouterEntetesRegroupements();
  }
}

void EpurerServicesResultat() {
  TypeContexteServicesResultat* c = ServicesResultatPrets();
  if (c == nullptr) return;
  std::vector<TypeServiceResultat> gardees;
  // The rows are taken by copy because `Principal` and `ServicesLies` may change on the way; the
  // kept copies replace the table in one go at the end.
  for (TypeServiceResultat r : c->Lignes) {
    const bool classe = r.PositionClasse != 0, groupe = r.PositionGroupe != 0, sous = r.PositionSousMatiere != 0;
    bool supprimer = false;
    if (c->ModeClasses) {
      if (sous && c->ControleBulletin && !c->AvecSousServices) {
        supprimer = true;
      } else if ((classe && groupe && !sous && r.ServiceLie != 0) || !classe) {
        // Reached by a linked class part of a group, or by a service without a class. It goes when
        // it has sub-services, or when the report-card layout hides sub-services and the row is
        // linked to another service.
        if (r.NombreDeSousServices > 0)
          supprimer = true;
        else if (c->ControleBulletin && r.ServiceLie != 0 && !c->AvecSousServices)
          supprimer = true;
      }
      // In a class listing the class's own services become main, and so enter the general
      // averages.
      if (!supprimer && classe && !sous) r.Principal = 1;
    } else if (classe && groupe) {
      // Outside class listings, a class part of a group survives only when it is linked, has a
      // subject and has no sub-services, and not at all when groups are listed.
      supprimer = r.ServiceLie == 0 || r.PositionMatiere == 0 || r.NombreDeSousServices > 0 ||
                  c->Genre == GENRE_RESULTAT_GROUPES;
    } else {
      r.ServicesLies = 0;
      if (!sous) r.Principal = 1;
    }
    // Last filter, after `Principal` is settled: a row that is not main stays only outside
    // simulation, and then only if sub-services are asked for or the report-card layout is on.
    if (!supprimer && !r.Principal && (c->Simulation || (!c->AvecSousServices && !c->ControleBulletin))) supprimer = true;
    if (!supprimer) gardees.push_back(r);
  }
  c->Lignes = std::move(gardees);
}

void AjouterEntetesRegroupements() {
  TypeContexteServicesResultat* c = ServicesResultatPrets();
  if (c == nullptr) return;
  // Key 2 keeps the rows of a block next to each other, so remembering the last block that got a
  // header is enough to give it just one.
  const std::vector<std::size_t> ordre = DonnerOrdreServicesResultatSelonCle(2);
  std::vector<TypeServiceResultat> entetes;
  bool dansBloc = false;
  uint32_t bloc = 0;
  for (std::size_t i : ordre) {
    const TypeServiceResultat& r = c->Lignes[i];
    if (dansBloc && r.NumeroDeBloc == bloc) continue;
    dansBloc = false;
    // Rows outside a grouping get no header, nor does a header met in the walk serve as the start
    // of another.
    if (r.PositionRegroupement == 0 || r.EnteteDeRegroupement) continue;
    TypeServiceResultat e{};
    e.EnteteDeRegroupement = 1;
    e.NumeroDeBloc = r.NumeroDeBloc;
    e.RangDansLeBloc = r.RangDansLeBloc;
    e.PositionRegroupement = r.PositionRegroupement;
    // `Affiche` 0 does not hide the header: headers are added in the report-card layout only,
    // where the column count and order take in every row.
    e.Affiche = 0;
    e.Coefficient = e.CoefficientDesSousServices = 0;
    e.MoyenneDeClasse = e.NoteLaPlusHaute = e.NoteLaPlusBasse = e.NoteMediane = e.MoyenneSimulee = e.MoyenneDuGroupe = 0;
    std::fill(std::begin(e.MoyennesDesPeriodes), std::end(e.MoyennesDesPeriodes), TNote{0});
    entetes.push_back(e);
    dansBloc = true;
    bloc = r.NumeroDeBloc;
  }
  // The insertion waits until the walk is over, because growing `Lignes` may move its rows while
  // `r` still refers to one.
  for (const TypeServiceResultat& e : entetes) InsererServiceResultat(*c, e);
}

std::vector<std::size_t> DonnerOrdreServicesResultatSelonCle(int cle) {
  std::vector<std::size_t> ordre;
  const TypeContexteServicesResultat* c = ServicesResultatPrets();
  if (c == nullptr) return ordre;
  // Indices are sorted and the rows themselves stay in place. Equal keys keep their insertion
  // order, so the same table gives the same order at each call.
  ordre.resize(c->Lignes.size());
  std::iota(ordre.begin(), ordre.end(), std::size_t{0});
  std::stable_sort(ordre.begin(), ordre.end(), [&](std::size_t a, std::size_t b) {
    return CleServiceResultat(c->Lignes[a], cle, c->ParFamille) < CleServiceResultat(c->Lignes[b], cle, c->ParFamille);
  });
  return ordre;
}

std::vector<std::size_t> DonnerOrdreServicesResultat() {
  const TypeContexteServicesResultat* c = ServicesResultatPrets();
  // The report-card layout reads key 2 and the others key 1. The places used by the row lists
  // depend on this choice, which must not change between the computation and the reading.
  return DonnerOrdreServicesResultatSelonCle(c != nullptr && c->ControleBulletin ? 2 : 1);
}

uint32_t DonnerNombreColonnesServices() {
  const TypeContexteServicesResultat* c = ServicesResultatPrets();
  if (c == nullptr) return 0;
  // In the report-card layout every row counts, headers included, to match the uncut order in
  // `ColonnesCalculResultat`.
  if (c->ControleBulletin) return static_cast<uint32_t>(c->Lignes.size());
  return static_cast<uint32_t>(
      std::count_if(c->Lignes.begin(), c->Lignes.end(), [](const TypeServiceResultat& r) { return r.Affiche != 0; }));
}

uint32_t CompterServicesDuRegroupement(uint32_t numeroDeBloc) {
  const TypeContexteServicesResultat* c = ServicesResultatPrets();
  if (c == nullptr) return 0;
  return static_cast<uint32_t>(std::count_if(c->Lignes.begin(), c->Lignes.end(), [&](const TypeServiceResultat& r) {
    // A header carries the rank of its block's first row, so it is counted too when that rank is
    // at least 1.
    return r.NumeroDeBloc == numeroDeBloc && r.RangDansLeBloc >= 1;
  }));
}

namespace {
// The rows of the block of the row at `place` in key 2 before it (`sens` -1) or after it (+1).
uint32_t CompterDansRegroupementResultat(std::size_t place, int sens) {
  const TypeContexteServicesResultat* c = ServicesResultatPrets();
  if (c == nullptr) return 0;
  const std::vector<std::size_t> ordre = DonnerOrdreServicesResultatSelonCle(2);
  // `place` is a position in key 2 and not an index into `Lignes`; past the end the count is 0.
  if (place >= ordre.size()) return 0;
  const uint32_t bloc = c->Lignes[ordre[place]].NumeroDeBloc;
  uint32_t n = 0;
  for (std::size_t i = 0; i < ordre.size(); ++i)
    if ((sens < 0 ? i < place : i > place) && c->Lignes[ordre[i]].NumeroDeBloc == bloc) ++n;
  return n;
}
}  // namespace

uint32_t CompterServicesAvantDansRegroupement(std::size_t place) { return CompterDansRegroupementResultat(place, -1); }
uint32_t CompterServicesApresDansRegroupement(std::size_t place) { return CompterDansRegroupementResultat(place, 1); }

bool EstFinDeRegroupement(std::size_t place) {
  const TypeContexteServicesResultat* c = ServicesResultatPrets();
  if (c == nullptr) return false;
  const std::vector<std::size_t> ordre = DonnerOrdreServicesResultatSelonCle(2);
  if (place >= ordre.size()) return false;
  const TypeServiceResultat& r = c->Lignes[ordre[place]];
  if (r.PositionRegroupement == 0) return false;
  // The end of the table is tested first, so the next row is read only when there is one.
  return place + 1 == ordre.size() || c->Lignes[ordre[place + 1]].NumeroDeBloc != r.NumeroDeBloc;
}

// ---------------------------------------------------------------- the rows

void ViderResultats() {
  TypeDonneesResultat* d = DonneesPretes();
  if (d == nullptr) return;
  d->Lignes.clear();
  d->Listes.clear();
  // The destroying function acts on the global context, so the pointer is turned to this data's
  // own services for the call and then given back, in case another table was in use.
  TypeContexteServicesResultat* avant = ContexteServicesResultat;
  ContexteServicesResultat = &d->Services;
  DetruireTableServicesResultat();
  ContexteServicesResultat = avant;
  ReinitialiserValeursResultat(*d);
  LibererListeNotesMoyenne(d->ListeDeClassement);
}

void CalculerResultats(const std::vector<uint32_t>& selection, bool sansPatience) {
  TypeDonneesResultat* dp = DonneesPretes();
  if (dp == nullptr) return;
  TypeDonneesResultat& d = *dp;
  ViderResultats();
  // Without a selection the grid stays empty, with its services table destroyed, and counts as a
  // list of students.
  if (selection.empty()) {
    d.ModeEleves = 1;
    return;
  }
  // The pointer stays on these services after the return, and the column functions called later
  // for display read them through it.
  ContexteServicesResultat = &d.Services;
  // One class or group gives students by service; several give classes or groups by family. These
  // settings must precede the fill, which reads them to choose the keys and the layout.
  d.Services.ParFamille = selection.size() > 1;
  d.Services.Simulation = d.Simulation;
  d.ModeEleves = selection.size() == 1;
  CreerTableServicesResultat();
  RemplirServicesResultat(d.GenreListe, selection, true, sansPatience);
  const bool groupes = d.GenreListe == GENRE_RESULTAT_GROUPES;
  const TDescriptionPeriode& p = DescriptionSelection();
  TTableDomaine::TPosition pEleve(TableEleve());
  if (d.ModeEleves != 0) {
    const uint32_t fiche = selection.front();
    if (!groupes && AnneeDetailleeResultat(d)) {
      const uint8_t division = static_cast<uint8_t>(ClasseDePeriodeResultat(fiche));
      const uint32_t n = division == 1 ? 3 : (division == 2 ? 2 : 0);
      // Semesters start at slot 4: the second semester (`i` = 1) reads slot 5, the second
      // trimester slot 2.
      for (uint32_t i = 0; i < n; ++i) d.CoefficientsDesPeriodes[i] = DonnerValeurPeriodeDeClasse(fiche, (division == 2 ? 4 : 1) + i);
      d.CoefficientsDePeriodesDifferents =
          d.CoefficientsDesPeriodes[0] != d.CoefficientsDesPeriodes[1] || d.CoefficientsDesPeriodes[0] != d.CoefficientsDesPeriodes[2];
      const bool deployees = ResultatCrochet(CrochetsResultats().PeriodesDeployees);
      ParcourirElevesDeClasse(fiche, false, p.Debut, p.Fin, [&] {
        // The period rows are added even when folded, because the mean of the periods is computed
        // from them; the last argument only says whether the row is shown. With three periods a
        // student gets rows 0 to 3.
        for (uint32_t periode = 0; periode <= n; ++periode) AjouterLigneEleveResultat(d, fiche, 0, periode, periode == 0 || deployees);
        return false;
      });
    } else if (groupes) {
      ParcourirElevesDeGroupe(fiche, false, p.Debut, p.Fin, [&] {
        AjouterLigneEleveResultat(d, DonnerClasseDeEleveALaDate(TableEleve().NumeroCourant(), p.Fin), fiche, 0, true);
        return false;
      });
    } else {
      ParcourirElevesDeClasse(fiche, false, p.Debut, p.Fin, [&] { return AjouterLigneEleveResultat(d, fiche, 0, 0, true), false; });
    }
  } else {
    for (uint32_t fiche : selection) AjouterLigneGroupeResultat(d, fiche, groupes);
  }
  // Sorting comes before the computation, and the rows do not move afterwards, so row numbers
  // given out later stay valid until the next call.
  std::stable_sort(d.Lignes.begin(), d.Lignes.end(), ComparerLignesResultat);
  const auto calcul = [&] { CalculerResultatsLignes(d, false); };
  if (sansPatience)
    calcul();
  else
    ExecuterAvecPatience("KorConstTraitementEnCours", calcul);
  // Ranks come last: they need the complete ranking list.
  CalculerRangs();
}

void RecalculerResultats() {
  TypeDonneesResultat* d = DonneesPretes();
  // Nothing is done unless a former `CalculerResultats` left a services table. Rows, columns and
  // simulation choices are kept and only the values are computed again.
  if (d == nullptr || !d->Services.Existe) return;
  ContexteServicesResultat = &d->Services;
  CalculerResultatsLignes(*d, true);
  CalculerRangs();
}

void CalculerRangs() {
  TypeDonneesResultat* d = DonneesPretes();
  if (d == nullptr) return;
  const bool annee = AnneeDetailleeResultat(*d);
  for (TypeLigneResultat& l : d->Lignes) {
    // The value ranked must be the one the ranking list was filled with: the mean of the periods
    // in the year view, else the general average. A negative answer becomes 0, which the sort
    // treats as "no rank".
    const int rang = DonnerRangNote(annee ? l.MoyenneDesPeriodes : l.MoyenneGenerale, NOTE_VINGT, d->ListeDeClassement);
    l.Rang = static_cast<uint32_t>(std::max(rang, 0));
  }
}

bool BasculerMoyenneSimulee(std::size_t ligne, std::size_t colonne) {
  TypeDonneesResultat* d = DonneesPretes();
  if (d == nullptr || !d->Simulation || ligne >= d->Lignes.size()) return false;
  TListesLigneResultat* listes = ListesResultat(*d, d->Lignes[ligne]);
  if (listes == nullptr || colonne >= listes->ChoixSimules.size()) return false;
  listes->ChoixSimules[colonne] = listes->ChoixSimules[colonne] == 0;
  // The column order is read through this pointer, so it is set before the row's simulated average
  // is computed again. Only this row and the class's simulated values change; the other rows keep
  // theirs.
  ContexteServicesResultat = &d->Services;
  d->Lignes[ligne].MoyenneSimulee = MoyenneSimuleeLigneResultat(*d, *listes, ColonnesCalculResultat(*d));
  CalculerMoyennesSimuleesClasseResultat(*d);
  return true;
}

uint32_t DonnerNombreLignesParEleve(uint32_t classe) {
  const TypeDonneesResultat* d = DonneesPretes();
  if (d == nullptr || classe == 0 || !AnneeDetailleeResultat(*d) || d->Simulation ||
      !ResultatCrochet(CrochetsResultats().PeriodesDeployees))
    return 1;
  const uint32_t division = ClasseDePeriodeResultat(classe);
  // The main row plus one per period: 4 with trimesters, 3 with semesters, 1 for another division.
  return division == 1 ? 4 : (division == 2 ? 3 : 1);
}

uint32_t DonnerDecoupageClasseResultat(uint32_t classe) { return ClasseDePeriodeResultat(classe); }

bool EstAnneeDetailleeResultat() {
  const TypeDonneesResultat* d = DonneesPretes();
  return d != nullptr && AnneeDetailleeResultat(*d);
}

uint32_t DonnerNombreElevesResultat() {
  const TypeDonneesResultat* d = DonneesPretes();
  if (d == nullptr) return 0;
  // In the year view the rows shown are counted, so with the periods unfolded a student counts
  // once per row. Elsewhere the total number of rows is given, which are classes or groups when
  // several are listed.
  if (!AnneeDetailleeResultat(*d)) return static_cast<uint32_t>(d->Lignes.size());
  return static_cast<uint32_t>(
      std::count_if(d->Lignes.begin(), d->Lignes.end(), [](const TypeLigneResultat& l) { return l.LignePrincipale != 0; }));
}

int32_t PositionnerLignePeriode(std::size_t ligne, uint32_t periode) {
  const TypeDonneesResultat* d = DonneesPretes();
  if (d == nullptr || ligne >= d->Lignes.size()) return -1;
  const TypeLigneResultat& l = d->Lignes[ligne];
  // Searches by student and class, since the period rows need not follow the main one; -1 when the
  // student has no row for that period.
  for (std::size_t i = 0; i < d->Lignes.size(); ++i)
    if (d->Lignes[i].Fiche == l.Fiche && d->Lignes[i].Classe == l.Classe && d->Lignes[i].Periode == periode)
      return static_cast<int32_t>(i);
  return -1;
}

void CalculerClesTri() {
  TypeDonneesResultat* d = DonneesPretes();
  if (d == nullptr) return;
  const uint32_t fixes = static_cast<uint32_t>(d->ColonnesFixes.size());
  for (TypeLigneResultat& l : d->Lignes) {
    uint32_t v = 0;
    // `ColonneDeTri` numbers the fixed columns first and the service columns after them: with 4
    // fixed columns, 6 is the service column at place 2.
    if (d->ColonneDeTri < fixes) {
      switch (d->ColonnesFixes[d->ColonneDeTri]) {
        case EColonneResultat::Nom:
          v = d->ModeEleves != 0 ? RangResultat(TableEleve(), l.Fiche)
                                 : RangResultat(l.Groupe != 0 ? TableGroupe() : TableClasse(), l.Fiche);
          break;
        case EColonneResultat::Classe: v = RangResultat(TableClasse(), l.Classe); break;
        case EColonneResultat::DateDeNaissance:
          // A missing value gets a large number so that it sorts after the real ones in ascending
          // order; absences, lateness and rank below do the same with their zeros.
          v = l.DateDeNaissance > 0 ? static_cast<uint32_t>(l.DateDeNaissance) : 10000000u;
          break;
        case EColonneResultat::Redoublant: v = l.Redoublant ? 0 : 1; break;
        case EColonneResultat::Absences: v = l.DemiJourneesAbsence != 0 ? l.DemiJourneesAbsence : 1000000u; break;
        case EColonneResultat::Retards: v = l.Retards != 0 ? l.Retards : 1000000u; break;
        case EColonneResultat::Rang: v = l.Rang != 0 ? l.Rang : 10000u; break;
        case EColonneResultat::MoyenneGenerale:
          v = DonnerCleTriNote(AnneeDetailleeResultat(*d) ? l.MoyenneDesPeriodes : l.MoyenneGenerale);
          break;
        case EColonneResultat::MoyenneGeneraleServices: v = DonnerCleTriNote(l.MoyenneGenerale); break;
        case EColonneResultat::MoyenneSimulee: v = DonnerCleTriNote(l.MoyenneSimulee); break;
        case EColonneResultat::MoyenneZelmark: v = DonnerCleTriNote(l.MoyenneZelmark); break;
      }
    } else {
      // The row's number is found from its address in the vector. The displayed value is used, so
      // a column chosen in simulation sorts on its harmonised average.
      v = DonnerCleTriNote(DonnerValeurResultat(static_cast<std::size_t>(&l - d->Lignes.data()), d->ColonneDeTri - fixes));
    }
    l.ValeurDeTri = v;
  }
  // A period row shown takes its student's main row value.
  for (TypeLigneResultat& l : d->Lignes) {
    // This needs a second pass, as the main row's key must be computed first. Sharing it keeps a
    // student's shown period rows level with his main row, whatever column is sorted.
    if (l.Periode == 0 || !l.LignePrincipale) continue;
    const int32_t principale = PositionnerLignePeriode(static_cast<std::size_t>(&l - d->Lignes.data()), 0);
    if (principale >= 0) l.ValeurDeTri = d->Lignes[static_cast<std::size_t>(principale)].ValeurDeTri;
  }
}

bool ExisteServiceGroupeMultiClasses() {
  const TypeDonneesResultat* d = DonneesPretes();
  if (d == nullptr) return false;
  return std::any_of(d->Services.Lignes.begin(), d->Services.Lignes.end(),
                     [](const TypeServiceResultat& r) { return r.GroupeMultiClasses != 0 && r.PositionGroupe != 0; });
}

TNote DonnerValeurZelmarkResultat(std::size_t ligne, std::size_t colonne) {
  TypeDonneesResultat* d = DonneesPretes();
  if (d == nullptr || ligne >= d->Lignes.size()) return NOTE_AUCUNE;
  // The harmonised value is given whether or not it is chosen. The list is filled for student rows
  // in simulation only, so elsewhere the answer is -2.
  const TListesLigneResultat* listes = ListesResultat(*d, d->Lignes[ligne]);
  if (listes == nullptr || colonne >= listes->MoyennesSimulees.entrees.size()) return NOTE_AUCUNE;
  return listes->MoyennesSimulees.entrees[colonne].note;
}

bool EstChoixSimule(std::size_t ligne, std::size_t colonne) {
  TypeDonneesResultat* d = DonneesPretes();
  if (d == nullptr || ligne >= d->Lignes.size()) return false;
  const TListesLigneResultat* listes = ListesResultat(*d, d->Lignes[ligne]);
  return listes != nullptr && colonne < listes->ChoixSimules.size() && listes->ChoixSimules[colonne] != 0;
}

TNote DonnerValeurResultat(std::size_t ligne, std::size_t colonne) {
  TypeDonneesResultat* d = DonneesPretes();
  if (d == nullptr || ligne >= d->Lignes.size()) return NOTE_AUCUNE;
  // The choice is tested first, so the grid shows the same value that entered the row's simulated
  // average.
  if (EstChoixSimule(ligne, colonne)) return DonnerValeurZelmarkResultat(ligne, colonne);
  const TListesLigneResultat* listes = ListesResultat(*d, d->Lignes[ligne]);
  if (listes == nullptr || colonne >= listes->MoyennesDesServices.entrees.size()) return NOTE_AUCUNE;
  return listes->MoyennesDesServices.entrees[colonne].note;
}

// ---------------------------------------------------------------- gap colour

uint32_t DonnerCouleurEcartZelmark(TNote reference, TNote valeur) {
  if (reference == NOTE_AUCUNE || valeur == NOTE_AUCUNE) return 0;
  // A grade holds its whole part above the low byte and its hundredths in it, so two grades cannot
  // be subtracted as they are: 12.50 is stored as 3122 and becomes 1250 here.
  const int64_t r = int64_t{reference >> 8} * 100 + (reference & 0xFF);
  const int64_t v = int64_t{valeur >> 8} * 100 + (valeur & 0xFF);
  // The gap is counted in full quarters of a point: between 12.50 and 13.30 it is 80 hundredths,
  // hence 3. Each direction has its own threshold, and an unchanged value goes with the upward
  // one.
  const int64_t quarts = std::llabs(v - r) / 25;
  if (valeur >= reference && quarts >= EcartZelmarkHaut()) return 0x0000FF;
  if (valeur < reference && quarts >= EcartZelmarkBas()) return 0x008000;
  return 0;
}

}  // namespace korvale
