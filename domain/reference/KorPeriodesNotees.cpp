/*
 * Keeps the flag telling whether a service is graded in a period, with the sub-service and
 * rounding settings held in the same period-service records. New records take their first values
 * from the closure state and the parent service's record. A toggle starts from the relation's
 * current record, spreads to the service's other periods through HarmoniserServiceNotes, then to
 * sub-services and linked services, and finally drops links with no graded period in common.
 * PeutModifierNotePeriodeService has to be asked beforehand, since the toggle does not call it.
 * Services with both a class and a group get no record from the creation functions here and are
 * judged by their parent's.
 */
#include "domain/reference/KorPeriodesNotees.h"

#include <algorithm>
#include <vector>

#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPeriodesClasse.h"
#include "domain/reference/KorRelationPeriodeService.h"
#include "domain/reference/KorService.h"
#include "domain/reference/KorServiceOperations.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorGroupe.h"
#include "netbase/NotificationsModification.h"
#include "network/orders/NetTraitement.h"

namespace korvale {

namespace {
using TArticleRPSN = TArticleRelationPeriodeService;
// The year as a period that can be graded, slot 6. It is distinct from the record of slot 0, which
// CreerRelationAnnuelleDeService makes and which stands for no period.
inline constexpr uint32_t PERIODE_ANNUELLE_NOTES = 6;

TArticleService LireServiceNotes(uint32_t service) {
  TArticleService s{};
  // The result of the read is dropped; callers that must recognise a missing service test `Ident`
  // against 0.
  LireService(service, s);
  return s;
}
bool AClasseEtGroupeNotes(const TArticleService& s) { return s.Classe != 0 && s.Groupe != 0; }
// The service whose flags stand for it: a class part's or mirror's parent.
uint32_t ServiceJugeNotes(uint32_t service) {
  return AClasseEtGroupeNotes(LireServiceNotes(service)) ? DonnerServicePere(service) : service;
}
// The (period, service) record, exact; false without one.
bool LireRelationNotes(uint32_t periode, uint32_t service, TArticleRPSN& a) {
  TTableDomaine& t = TableRelationPeriodeService();
  if (t.Xi() == nullptr) return false;
  TTableDomaine::TPosition position(t);
  // Searches for exactly this pair, unlike LireRelationPourServiceNotes, which lets
  // DonnerRelationPeriodeService choose the record that stands for the service. Use this one where
  // a service's own record matters.
  if (!RechercherRelationPeriodeService(periode, service)) return false;
  a = RelationPeriodeServiceCourante();
  return true;
}
// The same, a class part or mirror reading its group counterpart's record.
bool LireRelationPourServiceNotes(uint32_t periode, uint32_t service, TArticleRPSN& a) {
  return LireRelationPeriodeService(DonnerRelationPeriodeService(periode, service), a);
}
// Returns copies, so callers can modify or delete records and move the cursor while they go
// through the list.
std::vector<TArticleRPSN> RelationsDeServiceNotes(uint32_t service) {
  std::vector<TArticleRPSN> liste;
  ParcourirPeriodesDeService(service, [&] { return liste.push_back(RelationPeriodeServiceCourante()), false; });
  return liste;
}
bool ADesDevoirsNotes(uint32_t service) {
  // Without an installed hook, a service counts as having no assignments.
  const auto& compter = CrochetsService().CompterDevoirsDuService;
  return compter && compter(service) > 0;
}
// The slots of a division (1 trimesters, 2 semesters, 3 the year).
std::vector<uint32_t> SlotsDeDecoupageNotes(uint8_t decoupage) {
  switch (decoupage) {
    case 1: return {1, 2, 3};
    case 2: return {4, 5};
    case 3: return {6};
    default: return {};
  }
}
std::vector<uint32_t> PeriodesLibresNotes() {
  std::vector<uint32_t> liste;
  TTableDomaine& t = TablePeriode();
  if (t.Xi() == nullptr) return liste;
  ParcourirPeriodes([&] {
    // Slots 1 to 6 are left out because SlotsDeDecoupageNotes supplies them by division; callers
    // append this list to those slots.
    if (t.NumeroCourant() >= 7) liste.push_back(t.NumeroCourant());
    return false;
  });
  std::sort(liste.begin(), liste.end());
  return liste;
}
// The divisions of the classes of the group's students over the school year.
std::vector<uint8_t> DecoupagesDuGroupeNotes(uint32_t groupe) {
  std::vector<uint8_t> liste;
  for (uint32_t classe : ListerClassesDeGroupe(groupe)) liste.push_back(DonnerNotationClasseDeReference(classe));
  return liste;
}
bool ContientDecoupageNotes(const std::vector<uint8_t>& liste, uint8_t valeur) {
  return std::find(liste.begin(), liste.end(), valeur) != liste.end();
}
// `Note` of the (period, service) record when it exists and differs; true when written.
bool PoserNoteNotes(uint32_t periode, uint32_t service, uint8_t note) {
  TTableDomaine& t = TableRelationPeriodeService();
  TTableDomaine::TPosition position(t);
  if (!RechercherRelationPeriodeService(periode, service)) return false;
  // False covers three cases: no record, a flag already at the value, and a refused write. It
  // can't be read as an error on its own.
  return RelationPeriodeServiceCourante().Note != note && ModifierNoteRelationPeriodeService(note);
}
// Some record of the service other than `sauf`, of a period of kind `genre`, is graded.
bool AutreNoteDeGenreNotes(uint32_t service, uint8_t genre, uint32_t sauf) {
  for (const TArticleRPSN& a : RelationsDeServiceNotes(service))
    if (a.Periode != sauf && a.Periode != 0 && DonnerGenrePeriode(a.Periode) == genre && a.Note != 0) return true;
  return false;
}
// Every open record of the service whose period kind is 1 or 2 and neither `d` nor `k` gets `note`.
void PropagerNoteNotes(uint32_t service, uint8_t d, uint8_t k, uint8_t note) {
  for (const TArticleRPSN& a : RelationsDeServiceNotes(service)) {
    const uint8_t g = DonnerGenrePeriode(a.Periode);
    // Leaves out the service's own division and the kind just changed. With division 1 and a
    // trimester changed, `d` and `k` are both 1 and only the periods of kind 2 follow. The flags
    // are set directly, without harmonising again, so the spreading can't loop.
    if ((g == 1 || g == 2) && g != d && g != k && !EstPeriodeClotureePourService(a.Periode, service))
      PoserNoteNotes(a.Periode, service, note);
  }
}

// The service's other periods and its annual period follow the record of `periode` just changed.
void HarmoniserServiceNotes(uint32_t service, uint32_t periode) {
  TArticleRPSN r{};
  if (!LireRelationNotes(periode, service, r)) return;
  // `t` is read back from the table, so the flag must already be written when this is called.
  const uint8_t t = r.Note, k = DonnerGenrePeriode(periode), dv = DonnerDecoupageService(service);
  // A custom period stands outside the divisions: its flag carries to no other period.
  if (k == 0) return;
  const TArticleService s = LireServiceNotes(service);
  // The simple case: one division holds for the service. Only a group whose division is 4 goes on
  // to the second half, where the divisions of its students' classes are looked at.
  if (s.Groupe == 0 || dv != 4) {
    // Only a change inside the service's own division moves the annual flag. For a trimester
    // service, setting one trimester to graded makes the year graded and passes the flag on to the
    // semesters.
    if (dv == k && k != 3) {
      if (t != 0) {
        ModifierNotePeriodeAnnuelle(service, 1);
      } else {
        // While another period of the division is still graded, clearing this one changes nothing
        // else: with trimesters 1 and 2 graded, clearing 1 leaves the year graded. Clearing 2
        // afterwards clears the year and the semesters.
        if (AutreNoteDeGenreNotes(service, dv, periode)) return;
        ModifierNotePeriodeAnnuelle(service, 0);
      }
    }
    PropagerNoteNotes(service, dv, k, t);
    return;
  }
  if (t != 0) {
    if (k != 3) ModifierNotePeriodeAnnuelle(service, 1);
    const std::vector<uint8_t> d = DecoupagesDuGroupeNotes(s.Groupe);
    const uint8_t autre = k == 1 ? 2 : (k == 2 ? 1 : 0);
    // When some classes of the group use the other division and one of its periods is already
    // graded, those flags are kept as they are. Otherwise they follow the period just graded.
    if (autre != 0 && ContientDecoupageNotes(d, autre) && AutreNoteDeGenreNotes(service, autre, 0)) return;
  } else if (k != 3) {
    // The same rule as for a single division: the year and the other kind are cleared only with
    // the last graded period of this kind.
    if (AutreNoteDeGenreNotes(service, k, periode)) return;
    ModifierNotePeriodeAnnuelle(service, 0);
  }
  // Passing 4 as the service's division excludes nothing, since only kinds 1 and 2 are spread;
  // just the changed kind `k` is left out.
  PropagerNoteNotes(service, 4, k, t);
}

// `Note` of the (periode, service) record set to `note`, then harmonised.
void ImposerNoteNotes(uint32_t periode, uint32_t service, uint8_t note) {
  PoserNoteNotes(periode, service, note);
  // Harmonises even when the flag already had the value, so the other periods are brought in line
  // as well.
  HarmoniserServiceNotes(service, periode);
}
}  // namespace

uint8_t DonnerDecoupageService(uint32_t service) {
  const TArticleService s = LireServiceNotes(service);
  if (s.Groupe != 0) {
    TArticleGroupe g{};
    // The group takes precedence over the class, so a service with both gets the group's division.
    // This is where 4 can come from; a missing group gives 0.
    return TableGroupe().Existe(s.Groupe) && CopierArticleXi(TableGroupe().Xi(), s.Groupe, &g) ? g.Notation : 0;
  }
  return s.Classe != 0 ? DonnerNotationClasseDeReference(s.Classe) : 0;
}

uint8_t DonnerGenrePeriode(uint32_t periode) {
  if (periode == 0 || !ExistePeriode(periode)) return 0;
  // A rank outside 1 to 3 is turned into 0, the same answer as for a missing period. Callers treat
  // 0 as a period bound to no division.
  const uint8_t genre = uint8_t(DonnerDecoupageRangPeriode(periode));
  return genre >= 1 && genre <= 3 ? genre : 0;
}

// ---------------------------------------------------------------- records of a new service or period

bool InitialiserRelationPeriodeServiceNouvelle(uint32_t periode, uint32_t service) {
  const TArticleService s = LireServiceNotes(service);
  if (s.Ident == 0 || AClasseEtGroupeNotes(s)) return false;
  // Asks for the class flags directly. EstPeriodeClotureePourService would test whether the
  // service is graded, which needs the very record about to be created.
  const bool cloture = EstNotesOuAppreciationsClotureesPourService(periode, service);
  TTableDomaine& t = TableRelationPeriodeService();
  TTableDomaine::TPosition position(t);
  if (!CreerRelationPeriodeService(periode, service)) return false;
  // A main service starts graded unless the period is closed for it; it has no parent to follow.
  if (s.ServiceMatiere != 0) {
    ModifierNoteRelationPeriodeService(cloture ? 0 : 1);
    return true;
  }
  TArticleRPSN pere{};
  const bool avecPere = LireRelationNotes(periode, DonnerServicePere(service), pere);
  // A sub-service starts graded only if the period is open and its parent is graded there. Without
  // a parent record it is treated like a main service: graded if open, with 0 for the optional
  // assignments.
  ModifierNoteRelationPeriodeService(!cloture && (!avecPere || pere.Note != 0) ? 1 : 0);
  ModifierDevoirsOptionnelsRelationPeriodeService(avecPere ? pere.DevoirsOptionnels : 0);
  return true;
}

bool CreerRelationAnnuelleDeService(uint32_t service) {
  const TArticleService s = LireServiceNotes(service);
  // Only main services get the record of slot 0; sub-services and services with both a class and a
  // group are refused.
  if (s.Ident == 0 || s.ServiceMatiere == 0 || AClasseEtGroupeNotes(s)) return false;
  TTableDomaine::TPosition position(TableRelationPeriodeService());
  return CreerRelationPeriodeService(0, service);
}

void CreerRelationsPeriodeDeService(uint32_t service) {
  if (TableRelationPeriodeService().Xi() == nullptr) return;
  CreerRelationAnnuelleDeService(service);
  TTableDomaine::TPosition position(TablePeriode());
  std::vector<uint32_t> periodes;
  // The period numbers are gathered before anything is created, since the creation reads other
  // tables and must not disturb the walk.
  ParcourirPeriodes([&] { return periodes.push_back(TablePeriode().NumeroCourant()), false; });
  for (uint32_t periode : periodes) InitialiserRelationPeriodeServiceNouvelle(periode, service);
}

void ActualiserRelationsPeriodesService(uint32_t service) {
  TTableDomaine& t = TableRelationPeriodeService();
  if (t.Xi() == nullptr) return;
  const TArticleService s = LireServiceNotes(service);
  if (s.Ident == 0 || s.Supprime != 0) return;
  // Both cursors are restored at the end, as the deletions, searches and walks below move them.
  TTableDomaine::TPosition position(t), periodes(TablePeriode());
  // The records of periods gone (the yearly record stays).
  for (const TArticleRPSN& a : RelationsDeServiceNotes(service))
    if (a.Periode != 0 && !ExistePeriode(a.Periode)) SupprimerRelationPeriodeServiceDeNumero(a.Ident);
  // Placed after the clean-up, so a service with both a class and a group still loses its records
  // of vanished periods but gains no new ones.
  if (AClasseEtGroupeNotes(s)) return;
  // Only the missing ones are made: a creation over an existing pair would be refused.
  TArticleRPSN lu{};
  if (s.ServiceMatiere != 0 && !LireRelationNotes(0, service, lu)) CreerRelationAnnuelleDeService(service);
  std::vector<uint32_t> manquantes;
  ParcourirPeriodes([&] {
    const uint32_t periode = TablePeriode().NumeroCourant();
    // Missing periods are only noted during the walk and created after it. Existing records keep
    // their flags, so calling this again is harmless to settings already made.
    if (!LireRelationNotes(periode, service, lu)) manquantes.push_back(periode);
    return false;
  });
  for (uint32_t periode : manquantes) InitialiserRelationPeriodeServiceNouvelle(periode, service);
}

void CreerRelationsServicesDePeriode(uint32_t periode) {
  if (TableRelationPeriodeService().Xi() == nullptr) return;
  std::vector<uint32_t> services;
  ParcourirTousLesServices([&] { return services.push_back(TableService().NumeroCourant()), false; });
  for (uint32_t service : services) InitialiserRelationPeriodeServiceNouvelle(periode, service);
}

// ---------------------------------------------------------------- graded flag

bool BasculerNoteRelationPeriodeService() {
  TTableDomaine& t = TableRelationPeriodeService();
  if (t.Xi() == nullptr || !t.Existe(t.NumeroCourant())) return false;
  TTraitementEnCours traitement(t.CodeRequete(0x020B));
  TModificationBase modification;
  // A copy rather than a reference: the write and the searches below change or move the current
  // record, while its service and period are needed to the end.
  const TArticleRPSN r = RelationPeriodeServiceCourante();
  const uint8_t note = r.Note != 0 ? 0 : 1;
  const bool ok = ModifierNoteRelationPeriodeService(note);
  TTableDomaine::TPosition services(TableService()), periodes(TablePeriode()), relations(t);
  const uint32_t v = r.Service, p = r.Periode;
  HarmoniserServiceNotes(v, p);
  const TArticleService s = LireServiceNotes(v);
  if (s.ServiceMatiere != 0) {
    // Sub-services take the new flag in the same period, and each then harmonises its own other
    // periods.
    for (uint32_t sous : ListerSousServices(v)) ImposerNoteNotes(p, sous, note);
    if (note == 0) {
      // A group service has its grouped services' links checked directly. Another main service
      // instead reaches the parents of the services linked to it, which lose the flag too.
      if (s.Classe == 0 && s.Groupe != 0) {
        VerifierLiensServicesRegroupes(v);
      } else {
        std::vector<uint32_t> lies;
        // The numbers are collected first because the loop below works through other services and
        // would move the table being walked.
        ParcourirServicesLies(v, [&] { return lies.push_back(TableService().NumeroCourant()), false; });
        for (uint32_t lie : lies) {
          const uint32_t pere = DonnerServicePere(lie);
          if (pere == 0) continue;
          ImposerNoteNotes(p, pere, 0);
          for (uint32_t sous : ListerSousServices(pere)) ImposerNoteNotes(p, sous, 0);
          // Comes after the parent and its sub-services are cleared, since the check compares the
          // flags as they now stand.
          VerifierLiensServicesRegroupes(pere);
        }
      }
    }
  }
  // Reports only the first write, that of the current record; refusals while spreading don't show
  // in it.
  return ok;
}

bool ModifierNotePeriodeAnnuelle(uint32_t service, uint8_t valeur) {
  // A closed annual period keeps its flag, so the spreading in HarmoniserServiceNotes can't alter
  // it.
  if (EstPeriodeClotureePourService(PERIODE_ANNUELLE_NOTES, service)) return false;
  return PoserNoteNotes(PERIODE_ANNUELLE_NOTES, service, valeur);
}

void VerifierLiensServicesRegroupes(uint32_t service) {
  for (uint32_t regroupe : ListerServicesRegroupes(service)) {
    const TArticleService g = LireServiceNotes(regroupe);
    if (g.Lien == 0) continue;
    const uint32_t pere = DonnerServicePere(regroupe), lie = DonnerServiceDeNumero(g.Lien);
    std::vector<uint32_t> periodes = SlotsDeDecoupageNotes(DonnerNotationClasseDeReference(g.Classe));
    for (uint32_t libre : PeriodesLibresNotes()) periodes.push_back(libre);
    // The link survives if the linked service and the parent are both graded in at least one
    // period. With the linked service graded only in slot 1 and the parent only in slot 2, it is
    // removed.
    const bool ensemble = std::any_of(periodes.begin(), periodes.end(), [&](uint32_t p) {
      return EstServiceNoteDansPeriode(lie, p) && EstServiceNoteDansPeriode(pere, p);
    });
    // LierService acts on the current service, so SurReference makes the grouped service current
    // for the call.
    if (!ensemble) TableService().SurReference(regroupe, [] { return LierService(0); });
  }
}

bool PeutModifierNotePeriodeService(uint32_t service, uint32_t periode) {
  const TArticleService s = LireServiceNotes(service);
  if (s.Ident == 0 || EstPeriodeClotureePourService(periode, service)) return false;
  if (s.ServiceMatiere == 0) {
    TArticleRPSN pere{};
    // A sub-service can't be changed in a period where its parent is not graded. Without a parent
    // record this does not block it.
    if (LireRelationNotes(periode, DonnerServicePere(service), pere) && pere.Note == 0) return false;
  }
  const std::vector<uint32_t> regroupes = ListerServicesRegroupes(service);
  if (s.Groupe != 0) {
    // For a service with a group, assignments of one grouped service are enough to refuse;
    // otherwise the service's own assignments and those of its linked services count.
    if (std::any_of(regroupes.begin(), regroupes.end(), ADesDevoirsNotes)) return false;
  } else {
    if (ADesDevoirsNotes(service)) return false;
    bool lieAvecDevoirs = false;
    // The assignment is also the returned value, so the walk stops at the first linked service
    // with assignments.
    ParcourirServicesLies(service, [&] { return lieAvecDevoirs = ADesDevoirsNotes(TableService().NumeroCourant()); });
    if (lieAvecDevoirs) return false;
  }
  TArticleRPSN r{};
  // Concerns only switching the flag back on, when it is now 0: each linked service of the grouped
  // ones must already be graded in the period, so the link keeps its meaning.
  if (s.Classe == 0 && s.Groupe != 0 && LireRelationNotes(periode, service, r) && r.Note == 0) {
    for (uint32_t regroupe : regroupes) {
      const TArticleService g = LireServiceNotes(regroupe);
      if (g.Lien != 0 && !EstServiceNoteDansPeriode(DonnerServiceDeNumero(g.Lien), periode)) return false;
    }
  }
  return true;
}

// ---------------------------------------------------------------- questions

bool EstServiceNoteDansPeriode(uint32_t service, uint32_t periode) {
  // Slot 0 counts as graded without a look at the table, even for a service that does not exist.
  if (periode == 0) return true;
  TArticleRPSN a{};
  return LireRelationNotes(periode, ServiceJugeNotes(service), a) && a.Note != 0;
}

bool ServicesActifsMemesPeriodes(uint32_t service, uint32_t autre) {
  TTableDomaine::TPosition position(TablePeriode());
  // The walk stops at the first period where the two services differ and then returns true, hence
  // the negation. Without periods the services count as alike.
  return !ParcourirPeriodes([&] {
    const uint32_t periode = TablePeriode().NumeroCourant();
    return EstServiceNoteDansPeriode(service, periode) != EstServiceNoteDansPeriode(autre, periode);
  });
}

bool SontServicesNotesDansPeriode(const std::vector<uint32_t>& services, uint32_t periode) {
  return std::all_of(services.begin(), services.end(), [periode](uint32_t s) { return EstServiceNoteDansPeriode(s, periode); });
}

bool EstServiceNoteDansSelection(uint32_t service) {
  const uint32_t juge = ServiceJugeNotes(service);
  // Selection 1 accepts a graded flag on one of slots 1 to 6, leaving custom periods aside.
  // Selection 2 reads the record itself, so a selected period of 0 does not get the automatic true
  // of EstServiceNoteDansPeriode.
  switch (GenreSelectionPeriode()) {
    case 1:
      for (uint32_t p = 1; p <= 6; ++p)
        if (EstServiceNoteDansPeriode(juge, p)) return true;
      return false;
    case 2: {
      TArticleRPSN a{};
      return LireRelationNotes(PeriodeSelectionnee(), juge, a) && a.Note != 0;
    }
    default: return true;
  }
}

uint8_t DonnerNoteModifiable(uint32_t service, uint32_t periode) {
  // A period closed for grades gives 0 like an ungraded one, so 0 means "not editable" and not
  // simply "not graded".
  if (periode == 0 || EstClotureNotesPourService(periode, service)) return 0;
  TArticleRPSN a{};
  return LireRelationNotes(periode, service, a) ? a.Note : 0;
}

bool EstPeriodeCompatibleAvecService(uint32_t service, uint32_t periode) {
  const uint8_t e = DonnerDecoupageService(service), k = DonnerGenrePeriode(periode);
  if (k == 0 || k == e) return true;
  // Only division 4 allows several kinds: a period of kind 2 suits such a group if the class of
  // one of its students works in semesters.
  if (e != 4) return false;
  return ContientDecoupageNotes(DecoupagesDuGroupeNotes(LireServiceNotes(service).Groupe), k);
}

bool SontPeriodesCompatiblesAvecServices(const std::vector<uint32_t>& services, uint32_t periode) {
  return std::all_of(services.begin(), services.end(),
                     [periode](uint32_t s) { return EstPeriodeCompatibleAvecService(s, periode); });
}

bool EstMemeModeCalculSurDecoupage(uint32_t service) {
  const TArticleService s = LireServiceNotes(service);
  const uint32_t lu = s.ServiceMatiere == 0 ? DonnerServicePere(service) : service;
  const uint8_t notation = DonnerNotationClasseDeReference(s.Classe);
  const auto egaux = [lu](std::vector<uint32_t> slots) {
    int32_t commun = -1;
    for (uint32_t p : slots) {
      TArticleRPSN a{};
      // A missing record counts as 0, so slots at 1, 1 and missing are not equal. The initial -1
      // lets the first slot set the value to compare with.
      const int32_t v = LireRelationNotes(p, lu, a) ? a.MoyenneDesSousServices : 0;
      if (commun >= 0 && v != commun) return false;
      commun = v;
    }
    return true;
  };
  // A trimester class is checked on slots 1 to 3 only and a semester class on 4 and 5 only; with
  // another division both groups must be uniform, each on its own.
  return (notation == 2 || egaux({1, 2, 3})) && (notation == 1 || egaux({4, 5}));
}

namespace {
// The periods the sub-service settings are read over: the class division's slots when the
// whole division is selected, else the selected period.
std::vector<uint32_t> PeriodesDeReglageNotes(uint32_t service) {
  if (GenreSelectionPeriode() == 1) return SlotsDeDecoupageNotes(DonnerNotationClasseDeReference(LireServiceNotes(service).Classe));
  const uint32_t p = PeriodeSelectionnee();
  return p != 0 ? std::vector<uint32_t>{p} : std::vector<uint32_t>{};
}
}  // namespace

int32_t DonnerCoefficientSousServiceCommun(uint32_t service) {
  const TArticleService s = LireServiceNotes(service);
  std::vector<uint32_t> services{service};
  if (s.Classe == 0 && s.Groupe != 0) services = ListerServicesRegroupes(service);
  // -2 stays when no record was read, and -1 is returned as soon as two values differ. Reading 100
  // and 100 gives 100, while 100 and then 200 gives -1.
  int32_t commun = -2;
  for (uint32_t sv : services)
    for (uint32_t p : PeriodesDeReglageNotes(sv)) {
      TArticleRPSN a{};
      if (!LireRelationPourServiceNotes(p, sv, a)) continue;
      if (commun >= 0 && a.CoefficientSousService != commun) return -1;
      commun = a.CoefficientSousService;
    }
  return commun;
}

void DonnerEtatMoyenneDesSousServices(uint32_t service, bool& unActif, bool& unInactif) {
  unActif = unInactif = false;
  const uint32_t principal = LireServiceNotes(service).ServiceMatiere == 0 ? DonnerServicePere(service) : service;
  for (uint32_t p : PeriodesDeReglageNotes(service)) {
    TArticleRPSN a{};
    // A period without a record sets neither flag, so both can stay false; mixed settings set both
    // to true.
    if (!LireRelationPourServiceNotes(p, principal, a)) continue;
    (a.MoyenneDesSousServices != 0 ? unActif : unInactif) = true;
  }
}

bool EstNoteCoherenteAvecPere(uint32_t service) {
  const TArticleService s = LireServiceNotes(service);
  const uint32_t pere = DonnerServicePere(service);
  std::vector<uint32_t> periodes = SlotsDeDecoupageNotes(DonnerNotationClasseDeReference(s.Classe));
  // Tested before the custom periods are added, so a class without a usable division gives false
  // even if custom periods exist.
  if (periodes.empty()) return false;
  for (uint32_t libre : PeriodesLibresNotes()) periodes.push_back(libre);
  return std::all_of(periodes.begin(), periodes.end(), [&](uint32_t p) {
    // Only the periods where the parent is graded matter: there the service must be graded as
    // well, and being graded elsewhere does not break the rule.
    return !EstServiceNoteDansPeriode(pere, p) || EstServiceNoteDansPeriode(service, p);
  });
}

bool ServiceAUnePeriodeOuverte(uint32_t service) {
  for (const TArticleRPSN& a : RelationsDeServiceNotes(service))
    if (a.Periode != 0 && !EstPeriodeClotureePourService(a.Periode, service)) return true;
  return false;
}

bool ServiceSansPeriodeCloturee(uint32_t service) {
  for (const TArticleRPSN& a : RelationsDeServiceNotes(service))
    if (a.Periode != 0 && EstPeriodeClotureePourService(a.Periode, service)) return false;
  return true;
}

bool PositionnerServiceDeReferenceBulletin(uint32_t service) {
  TTableDomaine& t = TableService();
  // The position is deliberately not restored: the caller gets the answer as the current record of
  // the service table.
  if (!t.Existe(service) || !LireArticleXi(t.Xi(), service)) return false;
  if (!AClasseEtGroupeNotes(ServiceCourant())) return true;
  // A service with both a class and a group stays current if it has a pupil reference for the same
  // class; otherwise its parent takes its place, and without a parent the result is false.
  if (DonnerReferenceElevesMemeClasseCourant(service) != 0) return true;
  const uint32_t pere = DonnerServicePere(service);
  return pere != 0 && LireArticleXi(t.Xi(), pere);
}

bool ExisteRelationPeriodeServiceDeLien(uint32_t service, uint32_t periode) {
  return DonnerRelationPeriodeService(periode, service) != 0;
}

// ---------------------------------------------------------------- settings over periods

void ModifierCoefficientSousServicePourPeriodes(uint32_t service, uint16_t valeur, uint8_t mode, uint32_t periode) {
  const TArticleService s = LireServiceNotes(service);
  if (s.Ident == 0) return;
  // A group service without class passes the change on to its grouped services, where each class's
  // own division then decides the slots.
  if (s.Classe == 0 && s.Groupe != 0) {
    for (uint32_t regroupe : ListerServicesRegroupes(service))
      ModifierCoefficientSousServicePourPeriodes(regroupe, valeur, mode, periode);
    return;
  }
  // Modes 1 and 2 go through the whole division; with another mode only the given period is
  // handled.
  const std::vector<uint32_t> slots = mode == 1 || mode == 2 ? SlotsDeDecoupageNotes(DonnerNotationClasseDeReference(s.Classe))
                                                             : std::vector<uint32_t>{periode};
  const bool sansDevoirs = !ADesDevoirsNotes(service);
  TTableDomaine::TPosition position(TableRelationPeriodeService());
  for (uint32_t p : slots) {
    if (p == 0 || EstClotureNotesPourService(p, service) || !RechercherRelationPeriodeServicePourService(p, service)) continue;
    // The given period is always written and mode 1 writes the rest too, while mode 2 does so only
    // without assignments. For a trimester service with assignments, mode 2 on period 2 changes
    // slot 2 alone.
    if ((p == periode || mode == 1 || sansDevoirs) && RelationPeriodeServiceCourante().CoefficientSousService != valeur)
      ModifierCoefficientSousServiceRelationPeriodeService(valeur);
  }
}

bool ModifierArrondiEleveAnnuel(uint32_t service, uint8_t valeur) {
  const uint32_t cible = ServiceJugeNotes(service);
  TTableDomaine::TPosition position(TableRelationPeriodeService());
  if (!RechercherRelationPeriodeService(0, cible)) return false;
  // The setting sits in the record of slot 0 of the service that stands for this one. A value
  // already in place counts as success, without a write.
  return RelationPeriodeServiceCourante().ArrondiEleve == valeur || ModifierArrondiEleveRelationPeriodeService(valeur);
}

}  // namespace korvale
