/*
 * Answers questions about a class's periods from the period-class relation, and keeps the dates,
 * report-card kinds and roundings stored there consistent. The readers go through copies of the
 * records, so they can run inside another walk of the table. The changers work on the relation's
 * current record, so they need a traversal or a search before them. InstallerPeriodesClasse ties
 * them to two events: a class getting a new division and an official end date moving. Closure for
 * a service is resolved through its class, or through the classes of its grouped services.
 */
#include "domain/reference/KorPeriodesClasse.h"

#include <cmath>
#include <string>
#include <vector>

#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPeriodesNotees.h"
#include "domain/reference/KorRelationPeriodeClasse.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorClasse.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "netbase/NetXiKor.h"
#include "netbase/domain/KorCustomNetBase.h"

namespace korvale {

namespace {
using TArticlePC = TArticleRelationPeriodeClasse;

// A copy of the (class, slot) record; false when there is none.
bool LireRelationPC(uint32_t classe, uint32_t periode, TArticlePC& article) {
  TTableDomaine& t = TableRelationPeriodeClasse();
  if (t.Xi() == nullptr) return false;
  // Restores the table's position on leaving, so a caller in the middle of a traversal keeps its
  // current record. The article must therefore be copied out before the return.
  TTableDomaine::TPosition position(t);
  if (!RechercherRelationPeriodeClasse(classe, periode)) return false;
  article = RelationPeriodeClasseCourante();
  return true;
}
// One field of the (class, slot) record, or `defaut` when there is none.
template <typename TValeur>
TValeur ChampRelationPC(uint32_t classe, uint32_t periode, TValeur TArticlePC::*champ, TValeur defaut) {
  TArticlePC a{};
  return LireRelationPC(classe, periode, a) ? a.*champ : defaut;
}
std::vector<TArticlePC> RelationsPCDeClasse(uint32_t classe) {
  std::vector<TArticlePC> liste;
  // The comma expression yields false, which lets the traversal go on. Working on the resulting
  // copies leaves callers free to move the cursor while they loop.
  ParcourirPeriodesDeClasse(classe, [&] { return liste.push_back(RelationPeriodeClasseCourante()), false; });
  return liste;
}

// The council date a record gets again from its period's label (a custom period: 0).
void RecalculerDateConseilPC() {
  const uint32_t periode = RelationPeriodeClasseCourante().Periode;
  const std::string libelle = ExistePeriode(periode) ? DonnerLibellePeriode(periode) : std::string();
  ModifierDateConseilRelationPeriodeClasse(DonnerDateOfficielleDePeriodeParLibelle(libelle));
}

// Whether a slot is outside a division, in the stricter sense of the report-card kinds (the
// slot without period included).
bool EstHorsDecoupageStrict(uint32_t periode, uint8_t decoupage) {
  // Differs from the negation of EstPeriodeDuDecoupage on slot 0: with division 1, slot 0 fits
  // there but counts as outside here. Slots 4 to 6 are outside division 1 for both.
  if (periode >= 7) return false;
  switch (decoupage) {
    case 1: return periode == 0 || periode >= 4;
    case 2: return periode <= 3 || periode == 6;
    case 3: return periode <= 5;
    default: return false;
  }
}

// The class flag `champ` of a service's period: its class's, or for a group service without
// class one of its grouped services' classes'.
bool ClotureParClasses(uint32_t periode, uint32_t service, bool notes, bool appreciations) {
  TArticleService s{};
  if (!LireService(service, s)) return false;
  // `notes` and `appreciations` choose which flags count; with both set, either flag closes the
  // period. A class without a record for the period counts as open.
  const auto cloture = [&](uint32_t classe) {
    TArticlePC a{};
    return LireRelationPC(classe, periode, a) &&
           ((notes && a.ClotureNotes != 0) || (appreciations && a.ClotureAppreciations != 0));
  };
  if (s.Classe != 0) return cloture(s.Classe);
  if (s.Groupe == 0) return false;
  // One closed class is enough to close the period for the whole group service. Grouped services
  // that can't be read or have no class are passed over.
  for (uint32_t regroupe : ListerServicesRegroupes(service)) {
    TArticleService r{};
    if (LireService(regroupe, r) && r.Classe != 0 && cloture(r.Classe)) return true;
  }
  return false;
}
}  // namespace

void InstallerPeriodesClasse() {
  const char* unite = "KorPeriodesClasse";
  // A new division: the report-card kinds of the class's records, and its roundings when continuous.
  CrochetsClasse().NotationChangee.Enregistrer(unite, [](uint32_t classe, uint8_t, uint8_t nouvelle) {
    // The reset looks up the class's division itself instead of using `nouvelle`, so it relies on
    // that lookup already giving the new division.
    ParcourirPeriodesDeClasse(classe, [] { return ReinitialiserBulletinSelonDecoupage(), false; });
    if (nouvelle == 3) AnnulerArrondisPeriodesDeClasse(classe);
  });
  CrochetsParametresBase().BorneDecoupageModifiee.Enregistrer(
      unite, [](int32_t indice, TDateTime nouvelle, TDateTime ancienne) {
        // The hook delivers the new date before the old one, while ReporterDateFinOfficielle takes
        // the old one first, hence the swap.
        ReporterDateFinOfficielle(uint8_t(indice), ancienne, nouvelle);
      });
}

bool EstPeriodeDuDecoupage(uint32_t periode, uint8_t decoupage) {
  // Tested before the slot, so that even slot 0 and custom periods are refused for a division
  // outside 1 to 3.
  if (decoupage < 1 || decoupage > 3) return false;
  if (periode == 0 || periode >= 7) return true;
  switch (decoupage) {
    case 1: return periode <= 3;
    case 2: return periode == 4 || periode == 5;
    default: return periode == 6;
  }
}

// ---------------------------------------------------------------- per class

uint32_t DonnerBulletinPeriodeDeClasseCourante(uint32_t periode) {
  const uint32_t classe = TableClasse().NumeroCourant();
  TArticlePC a{};
  if (!EstPeriodeDuDecoupage(periode, DonnerNotationClasseDeReference(classe)) || !LireRelationPC(classe, periode, a))
    return 0;
  return a.Bulletin;
}
uint16_t DonnerValeurPeriodeDeClasse(uint32_t classe, uint32_t periode) {
  return ChampRelationPC(classe, periode, &TArticlePC::Coefficient, uint16_t(256));
}
uint8_t DonnerIndicateurPeriodeDeClasse(uint32_t classe, uint32_t periode) {
  return ChampRelationPC(classe, periode, &TArticlePC::Arrondi, uint8_t(0));
}
uint8_t DonnerIndicateur2PeriodeDeClasse(uint32_t periode, uint32_t classe) {
  return ChampRelationPC(classe, periode, &TArticlePC::ClotureNotes, uint8_t(0));
}
uint8_t DonnerClotureAppreciationsPeriodeDeClasse(uint32_t periode, uint32_t classe) {
  return ChampRelationPC(classe, periode, &TArticlePC::ClotureAppreciations, uint8_t(0));
}

TDateTime DonnerDatePeriodeDeClasse(uint32_t classe, uint32_t periode) {
  if (periode >= 7) {
    TArticlePeriode p{};
    // The existence test comes first, so the article is copied only for a known period; a missing
    // period or a failed copy gives 0.
    return ExistePeriode(periode) && CopierArticleXi(TablePeriode().Xi(), periode, &p) ? p.DateFin : 0;
  }
  return ChampRelationPC(classe, periode, &TArticlePC::DateConseil, TDateTime(0));
}

uint32_t DonnerNumeroPeriodeDeRang(uint32_t classe, int32_t rang) {
  switch (DonnerNotationClasseDeReference(classe)) {
    case 1: return rang >= 1 && rang <= 3 ? uint32_t(rang) : 0;
    // Semesters occupy slots 4 and 5, so rank 1 gives 1 + 3 = 4 and rank 2 gives 5; rank 3 has no
    // slot in this division.
    case 2: return rang >= 1 && rang <= 2 ? uint32_t(rang + 3) : 0;
    case 3: return rang == 1 ? 6 : 0;
    default: return 0;
  }
}

bool EstMemeBulletinPourPeriodesDeClasse(uint32_t classe) {
  uint32_t commun = 0;
  bool premier = true;
  for (const TArticlePC& a : RelationsPCDeClasse(classe)) {
    // The year and custom periods don't take part, but a record of slot 0 does.
    if (a.Periode >= 6) continue;
    // The first record sets the common kind and the later ones must match it: 2, 2, 3 fails on the
    // third. A kind of 0 fails at once, and a class with no record to compare gives true.
    if (a.Bulletin == 0 || (!premier && a.Bulletin != commun)) return false;
    commun = a.Bulletin;
    premier = false;
  }
  return true;
}

// Either flag on one record is enough, slot 0 and custom periods included. This is not the
// opposite of ClasseAUnePeriodeNonCloturee: a class with one closed and one open period answers
// true to both, and a class without records false to both.
bool ClasseAUnePeriodeCloturee(uint32_t classe) {
  for (const TArticlePC& a : RelationsPCDeClasse(classe))
    if (a.ClotureNotes != 0 || a.ClotureAppreciations != 0) return true;
  return false;
}
bool ClasseAUnePeriodeNonCloturee(uint32_t classe) {
  for (const TArticlePC& a : RelationsPCDeClasse(classe))
    if (a.ClotureNotes == 0 && a.ClotureAppreciations == 0) return true;
  return false;
}

void AnnulerArrondisPeriodesDeClasse(uint32_t classe) {
  ParcourirPeriodesDeClasse(classe, [] {
    // Records already at 0 are left alone, which avoids needless writes.
    if (RelationPeriodeClasseCourante().Arrondi != 0) ModifierArrondiRelationPeriodeClasse(0);
    return false;
  });
}

void ReinitialiserBulletinSelonDecoupage() {
  const TArticlePC& a = RelationPeriodeClasseCourante();
  if (EstHorsDecoupageStrict(a.Periode, DonnerNotationClasseDeReference(a.Classe)))
    ModifierBulletinRelationPeriodeClasse(1);  // refused, harmlessly, when already 1
}

// ---------------------------------------------------------------- closure through a service

bool EstClotureNotesPourService(uint32_t periode, uint32_t service) {
  // Requires the service to be graded in the period, so an ungraded service is never reported as
  // closed for grades, whatever its class's flag says.
  return EstServiceNoteDansPeriode(service, periode) && ClotureParClasses(periode, service, true, false);
}
bool EstClotureAppreciationsPourService(uint32_t periode, uint32_t service) {
  return ClotureParClasses(periode, service, false, true);
}
bool EstNotesOuAppreciationsClotureesPourService(uint32_t periode, uint32_t service) {
  return ClotureParClasses(periode, service, true, true);
}
bool EstPeriodeClotureePourService(uint32_t periode, uint32_t service) {
  // Not the same as EstNotesOuAppreciationsClotureesPourService: for an ungraded service whose
  // class has closed only the grades, this gives false and the other true.
  return EstClotureNotesPourService(periode, service) || EstClotureAppreciationsPourService(periode, service);
}

// ---------------------------------------------------------------- dates

void ReporterDateFinOfficielle(uint8_t genre, TDateTime ancienne, TDateTime nouvelle) {
  static const char* const LIBELLES[] = {"Trimestre 1", "Trimestre 2", "Trimestre 3", "Semestre 1", "Semestre 2"};
  // The top bit is dropped before the range test, so 0x83 is handled like 3 and selects "Semestre
  // 1".
  const uint8_t g = genre & 0x7F;
  if (g > 4) return;
  const uint32_t periode = RechercherPeriodeParLibelle(LIBELLES[g]);
  if (periode == 0) return;
  ParcourirClassesDePeriode(periode, [&] {
    // Only the day is compared, so 45000.75 matches an old date of 45000. Council dates set to
    // another day are left as they are.
    if (std::floor(RelationPeriodeClasseCourante().DateConseil) == std::floor(ancienne))
      ModifierDateConseilRelationPeriodeClasse(nouvelle);
    return false;
  });
}

void VerifierRelationsPeriodeClasseApresChargement() {
  TTableDomaine& t = TableRelationPeriodeClasse();
  if (t.Xi() == nullptr) return;
  // The first day plus 364 gives a span of 365 days, both ends included: a start of 45000 ends on
  // 45364.
  const TDateTime debut = DonnerParametresPeriodesClasse().Debut, fin = debut + 364;
  t.Parcourir([&] {
    const TArticlePC& a = RelationPeriodeClasseCourante();
    if (a.Periode < 1 || a.Periode > 5) return false;
    const TDateTime officielle = DonnerDateOfficielleDePeriode(a.Periode);
    if (a.DateB == fin) ModifierDateBRelationPeriodeClasse(officielle);
    // The current record is fetched again because the line above may just have modified it.
    if (RelationPeriodeClasseCourante().DateC == fin) ModifierDateCRelationPeriodeClasse(officielle);
    return false;
  });
  // The repairs run while a base read from an older file is converted, unless a hook says otherwise.
  const auto& reparer = CrochetsPeriodesClasse().ReparationsDemandees;
  const TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  // The conditional binds more loosely than `&&`: an installed hook decides alone, and the test on
  // the base applies only without one.
  if (reparer ? reparer() : base != nullptr && base->EstOperationEnCours(OP_Conversion)) {
    t.Parcourir([] { return ReinitialiserBulletinSelonDecoupage(), false; });
    const std::string annuelle = DonnerLibellePeriodeStandard(6);
    t.Parcourir([&] {
      const TArticlePC& a = RelationPeriodeClasseCourante();
      if (a.Periode == 0) {
        if (a.ClotureNotes != 0) ModifierClotureNotesRelationPeriodeClasse(0);
        if (RelationPeriodeClasseCourante().ClotureAppreciations != 0) ModifierClotureAppreciationsRelationPeriodeClasse(0);
      } else if (a.DateConseil == 0 && ExistePeriode(a.Periode) && DonnerLibellePeriode(a.Periode) == annuelle) {
        RecalculerDateConseilPC();
      }
      return false;
    });
  }
  // Runs last so that dates filled in by the repairs are checked too. An unset date (0) is not out
  // of range and stays unset.
  t.Parcourir([&] {
    const TDateTime d = RelationPeriodeClasseCourante().DateConseil;
    if (d > 0 && (d < debut || d > fin)) RecalculerDateConseilPC();
    return false;
  });
}

}  // namespace korvale
