/*
 * Keeps the points a student receives for a service in a period, one record per pair of student
 * and period-service record. The service and the period behind such a record are reached through
 * hooks, and where a hook is absent the functions here answer 0 or do nothing. Points arrive by
 * request, from a teacher's file merged into the base, or through the set and create functions.
 * They then follow events announced elsewhere: a class changing its division, the new school year,
 * a student's removal. Several functions work on the table's current record, which the caller must
 * have positioned.
 */
#include "domain/reference/KorRelationEleveService.h"

#include <algorithm>
#include <vector>

#include "domain/reference/KorPeriodesClasse.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorService.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/values/Octets.h"
#include "netbase/domain/NettoyageBase.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "netbase/NotificationsModification.h"
#include "network/orders/NetTraitement.h"
#include "users/DroitsSession.h"

namespace korvale {

#define CHAMPS_RELATION_ELEVE_SERVICE(X)                                                                  \
  X(Ident, champ::Valeur) X(Eleve, champ::Reference(".ELE").Effacer())                                              \
      X(RelationPeriodeService, champ::Reference(".RPS").Effacer()) X(Bonus, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampRelationEleveService, TArticleRelationEleveService, CHAMPS_RELATION_ELEVE_SERVICE)
#undef CHAMPS_RELATION_ELEVE_SERVICE

namespace {
namespace CRES = ChampRelationEleveService;
using TArticleRES = TArticleRelationEleveService;

// A file record is 4 + 4 + 4 bytes of numbers, 2 of points and 2 of padding, 16 in all.
inline constexpr TPlaceFichier PLACES_RELATION_ELEVE_SERVICE[] = {
    {CRES::Ident}, {CRES::Eleve}, {CRES::RelationPeriodeService}, {CRES::Bonus}, Bourrage(2)};
inline constexpr TDispositionFichier DISPOSITIONS_RELATION_ELEVE_SERVICE[] = {
    {.Taille = 16, .Places = PLACES_RELATION_ELEVE_SERVICE}};
// Completes a record read from a single file by capping its points; the layout of the base itself
// has no such step.
bool PlafonnerBonusLu(const uint8_t*, uint8_t* memoire) {
  auto& a = *reinterpret_cast<TArticleRES*>(memoire);
  a.Bonus = PlafonnerBonus(a.Bonus);
  return true;
}
inline constexpr TDispositionFichier DISPOSITIONS_MONO_RELATION_ELEVE_SERVICE[] = {
    {.Taille = 16, .Places = PLACES_RELATION_ELEVE_SERVICE, .Completer = PlafonnerBonusLu}};
// Key 2 admits one record per student and period-service pair and also lists a student's records;
// key 3 starts from the period-service record.
inline constexpr TCleTable CLES_RELATION_ELEVE_SERVICE[] = {
    {true,
     {KORVALE_SEGMENT(TArticleRES, Eleve, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleRES, RelationPeriodeService, ComparerCardinaux)}},
    {false,
     {KORVALE_SEGMENT(TArticleRES, RelationPeriodeService, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleRES, Eleve, ComparerCardinaux)}}};
// These codes are repeated as literals in the ModifierChamp calls below, so a change here must be
// made there too.
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_RELATION_ELEVE_SERVICE[] = {{0x0201, CRES::Bonus},
                                                                               {0x0202, CRES::RelationPeriodeService}};
// 0x0100: student ident, period-service ident, positive points.
bool CreerRelationEleveServiceRecue(TContexteRequete& r);
// The order and widths must match the reads in CreerRelationEleveServiceRecue: U32(0), U32(1),
// then U16(2).
inline constexpr TChampRequete LU_CREATION_RELATION_ELEVE_SERVICE[] = {lu::Entier, lu::Entier, lu::Mot};
inline constexpr TRequeteTable REQUETES_RELATION_ELEVE_SERVICE[] = {
    {OP_CREER, LU_CREATION_RELATION_ELEVE_SERVICE, CreerRelationEleveServiceRecue}};
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_RELATION_ELEVE_SERVICE = {
    .Extension = ".RES",
    .Code = 46,
    .Compteur = 42,
    .Famille = 0x33,
    .RequetesChamps = CHAMPS_MODIFIES_RELATION_ELEVE_SERVICE,
    .TailleMemoire = sizeof(TArticleRES),
    .Champs = CRES::CHAMPS,
    .Dispositions = DISPOSITIONS_RELATION_ELEVE_SERVICE,
    .Cles = CLES_RELATION_ELEVE_SERVICE,
    .DispositionsMonoFichier = DISPOSITIONS_MONO_RELATION_ELEVE_SERVICE,
    .Requetes = REQUETES_RELATION_ELEVE_SERVICE};
static_assert(EstDescriptionValide(DESCRIPTION_RELATION_ELEVE_SERVICE));

namespace {
// Both values count as no points: DefinirBonusEleveServicePeriode creates no record for them and
// deletes the one that exists.
bool SansPoints(uint16_t bonus) { return bonus == 0 || bonus == 0xFFFE; }
// Answers 0 when the hook is absent or an argument is 0, and callers take 0 to mean that no
// period-service record exists.
uint32_t RelationPeriodeServiceDe(uint32_t service, uint32_t periode) {
  const auto& chercher = CrochetsRelationEleveService().RelationPeriodeServicePourService;
  return chercher && service != 0 && periode != 0 ? chercher(service, periode) : 0;
}
// The record of the pair made current (key 2).
bool RechercherPaire(uint32_t eleve, uint32_t relationPeriodeService) {
  // Only the two key fields are compared, so the others stay zero.
  TArticleRES m{};
  m.Eleve = eleve;
  m.RelationPeriodeService = relationPeriodeService;
  return TableRelationEleveService().Rechercher(2, reinterpret_cast<const uint8_t*>(&m));
}
// The records of a student (key 2).
std::vector<uint32_t> RelationsEleveServiceDeEleve(uint32_t eleve) {
  return NumerosParChamp(TableRelationEleveService(), 2, &TArticleRES::Eleve, eleve);
}
}  // namespace

// Merges the points of a teacher's file into the base instead of loading them as they are. Each
// record is read in full before it is judged, so a refused one still leaves the stream at the
// start of the next.
void FusionnerBonusFichierProfesseur(TFlux& flux, int32_t nombre, const TypeVersion& version) {
  TTableDomaine& t = TableRelationEleveService();
  const TDispositionFichier& f = t.DispositionMonoFichierDeVersion(version);
  std::vector<uint8_t> tampon(f.Taille);
  // The teacher the file is merged for (outside a merge request: the connected one).
  const int32_t fusion = DonnerProfesseurFusion();
  const int32_t identProfesseur = fusion != 0 ? fusion : DonnerIdentProfesseurConnecte();
  // Without a valid teacher ident this is 0, and the test in the loop then refuses every record.
  const uint32_t professeur = identProfesseur > 0 ? DonnerReferenceProfesseur(uint32_t(identProfesseur)) : 0;
  const TCrochetsRelationEleveService& crochets = CrochetsRelationEleveService();
  for (int32_t i = 0; i < nombre; ++i) {
    if (flux.Lire(tampon.data(), f.Taille) != f.Taille) VerifierLectureFichier(-1);
    TArticleRES lu{};
    // Converts the file record to memory form, after which the student and period-service fields
    // can be used as record numbers in this base.
    t.VersMemoire(f, tampon.data(), reinterpret_cast<uint8_t*>(&lu), CM_Creation);
    // The ident is the first place of the layout, so it is read from the first four bytes, as the
    // file numbers it.
    const int32_t identFichier = int32_t(octets_le::LireU32(tampon.data()));
    const uint32_t rps = lu.RelationPeriodeService;
    const uint32_t service = rps != 0 && crochets.ServiceDeRelationPeriodeService ? crochets.ServiceDeRelationPeriodeService(rps) : 0;
    const uint32_t periode = rps != 0 && crochets.PeriodeDeRelationPeriodeService ? crochets.PeriodeDeRelationPeriodeService(rps) : 0;
    // Only the merging teacher's services, in periods still open to grades, for known students.
    if (service != 0 && professeur != 0 && lu.Eleve != 0 && ExisteEleve(lu.Eleve) &&
        EstProfesseurDuService(professeur, service) && !EstClotureNotesPourService(periode, service)) {
      // Creation is tried first and fails if the pair already exists; the existing record is then
      // found and takes the file's points. Either way the file's ident is tied to the base's: if
      // file record 12 matches base record 40, 12 is mapped to 40.
      if (CreerRelationEleveService(lu.Eleve, rps, lu.Bonus)) {
        AjouterCorrespondanceIdent(DESCRIPTION_RELATION_ELEVE_SERVICE.Code, identFichier, int32_t(t.IdentCourant()));
      } else if (RechercherPaire(lu.Eleve, rps)) {
        // Equal points are left alone, so merging the same file again modifies nothing.
        if (RelationEleveServiceCourante().Bonus != lu.Bonus) ModifierBonusRelationEleveService(lu.Bonus);
        AjouterCorrespondanceIdent(DESCRIPTION_RELATION_ELEVE_SERVICE.Code, identFichier, int32_t(t.IdentCourant()));
      }
    }
    VerifierLectureFichier();
  }
}

void InitialiserRelationEleveService() {
  InitialiserEleve();
  // Only a teacher's file goes through the merge; other single files use the layout that caps the
  // points.
  EnregistrerTableDomaine(DESCRIPTION_RELATION_ELEVE_SERVICE)
      .DetournerLectureMonoFichier([](const TypeVersion&) { return EstModeFichierProfesseur(); },
                                   FusionnerBonusFichierProfesseur);
  // A class's new division: its students' points follow.
  CrochetsClasse().NotationChangee.Enregistrer("KorRelationEleveService", [](uint32_t classe, uint8_t, uint8_t nouvelle) {
    TTableDomaine& t = TableRelationEleveService();
    if (t.Xi() == nullptr) return;
    TModificationBase modification;
    // Each student's relations are listed before they are converted, so the copies a conversion
    // creates are not visited in the same walk.
    for (uint32_t eleve : ListerElevesDeClasse(classe, DonnerDebutAnneeScolaireClasses(), DonnerFinAnneeScolaireClasses()))
      t.ParcourirNumeros(RelationsEleveServiceDeEleve(eleve),
                         [nouvelle] { return ConvertirBonusSelonDecoupage(nouvelle), false; });
  });
  // A new school year starts without last year's points.
  EnregistrerEtapeNettoyage("KorNettoyageBonus", "KorRelationEleveService", [] {
    TTableDomaine& t = TableRelationEleveService();
    // The comma drops the result of the deletion and answers false, so the walk reaches the last
    // record.
    if (t.Xi() != nullptr) t.Parcourir([&t] { return t.Supprimer(), false; });
  });
  // A student deleted or put in history loses its points.
  ServicesEleve().DonneesEleveSupprimees.Enregistrer("KorRelationEleveService", [](uint32_t eleve, bool) {
    TTableDomaine& t = TableRelationEleveService();
    ParcourirRelationsDeEleve(eleve, [&t] { return t.Supprimer(); });
  });
}

KORVALE_DEFINIR_ALIAS(ALIAS_RELATION_ELEVE_SERVICE, TableRelationEleveService,
                      DESCRIPTION_RELATION_ELEVE_SERVICE, CRES)

void SupprimerRelationsEleveDeRelationPeriodeService(uint32_t relationPeriodeService) {
  TTableDomaine& t = TableRelationEleveService();
  if (t.Xi() == nullptr || relationPeriodeService == 0) return;
  t.ParcourirNumeros(NumerosParChamp(t, 3, &TArticleRES::RelationPeriodeService, relationPeriodeService),
                     [&t] { return t.Supprimer(); });
}

// A value with its top bit set is not an amount and passes unchanged, as 0xFFFE does; any other is
// limited to BONUS_MAXIMUM.
uint16_t PlafonnerBonus(uint16_t bonus) { return (bonus & 0x8000) == 0 && bonus > BONUS_MAXIMUM ? BONUS_MAXIMUM : bonus; }

// Fails when the student or the period-service record does not exist, or when the pair is already
// present under key 2. Callers such as the file merge rely on that last refusal.
bool CreerRelationEleveService(uint32_t eleve, uint32_t relationPeriodeService, uint16_t bonus) {
  TTableDomaine& t = TableRelationEleveService();
  if (t.Xi() == nullptr) return false;
  TTraitementEnCours traitement(t.CodeRequete(OP_CREER));
  bool cree = false;
  // While no unit serves the period-service records, their numbers are taken as they stand.
  const TTableDomaine* periodes = DonnerTableDomaine(".RPS");
  if (eleve != 0 && relationPeriodeService != 0 && ExisteEleve(eleve) &&
      (periodes == nullptr || periodes->Existe(relationPeriodeService))) {
    TArticleRES a{};
    a.Eleve = eleve;
    a.RelationPeriodeService = relationPeriodeService;
    a.Bonus = bonus;
    cree = t.Creer(reinterpret_cast<const uint8_t*>(&a));
  }
  // The request is answered for a refusal as well as for a success.
  t.RepondreCreation(cree);
  return cree;
}

// Brings the stored points to `bonus`. An existing record is deleted for an empty value, left
// alone with a false result if equal, and otherwise modified; a missing one is created only for
// real points. So 0 over a stored 150 deletes the record, while 0 with no record does nothing.
bool DefinirBonusEleveServicePeriode(uint32_t eleve, uint32_t service, uint16_t bonus, uint32_t periode) {
  TTableDomaine& t = TableRelationEleveService();
  const uint32_t rps = RelationPeriodeServiceDe(service, periode);
  if (t.Xi() == nullptr || rps == 0) return false;
  // Gives the table back its current record on each way out, since the search below moves it.
  TTableDomaine::TPosition position(t);
  if (!RechercherPaire(eleve, rps)) return !SansPoints(bonus) && CreerRelationEleveService(eleve, rps, bonus);
  if (RelationEleveServiceCourante().Bonus == bonus) return false;
  if (SansPoints(bonus)) {
    t.Supprimer();
    return true;
  }
  t.ModifierChamp(CRES::Bonus, &bonus, 0x0201);
  return true;
}

// A result of 0 can mean no record, a service that does not qualify, or points that are not taken
// into account; callers cannot tell these apart.
uint16_t DonnerBonusEleveService(uint32_t eleve, uint32_t service, uint32_t periode, bool forcer) {
  TTableDomaine& t = TableRelationEleveService();
  TArticleService s{};
  if (t.Xi() == nullptr || periode == 0 || !LireService(service, s) || s.ServiceMatiere == 0 || s.Lien != 0) return 0;
  const uint32_t rps = RelationPeriodeServiceDe(service, periode);
  if (rps == 0) return 0;
  const auto& prendre = CrochetsRelationEleveService().PrendreEnCompteBonus;
  // Unless `forcer` is set, the hook must confirm that points count for this period-service
  // record, and an absent hook counts as a refusal.
  if (!forcer && !(prendre && prendre(rps))) return 0;
  TTableDomaine::TPosition position(t);
  return RechercherPaire(eleve, rps) ? RelationEleveServiceCourante().Bonus : 0;
}

// Moves the current record's points to the periods of the new division: 1 to 3 for division 1, 4
// and 5 for division 2, 6 for division 3.
void ConvertirBonusSelonDecoupage(uint8_t decoupage) {
  TTableDomaine& t = TableRelationEleveService();
  const TCrochetsRelationEleveService& c = CrochetsRelationEleveService();
  if (t.Xi() == nullptr || !t.Existe(t.NumeroCourant()) || !c.ServiceDeRelationPeriodeService ||
      !c.PeriodeDeRelationPeriodeService)
    return;
  // A copy, because the record may be deleted or moved before its student and points are used for
  // the copies.
  const TArticleRES a = RelationEleveServiceCourante();
  const uint32_t service = c.ServiceDeRelationPeriodeService(a.RelationPeriodeService);
  const uint32_t periode = c.PeriodeDeRelationPeriodeService(a.RelationPeriodeService);
  // For each period and division: where the points move (0: deleted, periode: kept) and the
  // periods that get a copy.
  struct TConversion {
    uint32_t Vers;
    std::vector<uint32_t> Copies;
  };
  // By default the record stays where it is, which covers periods that already belong to the new
  // division and unknown divisions.
  TConversion conversion{periode, {}};
  if (decoupage == 1) {
    if (periode == 4) conversion = {1, {}};
    // Example: points in period 5 move to period 2 and are copied to period 3, so one record
    // becomes two.
    if (periode == 5) conversion = {2, {3}};
    if (periode == 6) conversion = {1, {2, 3}};
  } else if (decoupage == 2) {
    if (periode == 1) conversion = {4, {}};
    if (periode == 2) conversion = {5, {}};
    // Periods 1 and 2 already fill 4 and 5, so the points of the third period have no place and
    // are deleted.
    if (periode == 3) conversion = {0, {}};
    if (periode == 6) conversion = {4, {5}};
  } else if (decoupage == 3) {
    if (periode == 1 || periode == 4) conversion = {6, {}};
    // Only the first period of the old division carries over to period 6; the points of the later
    // ones are dropped.
    if (periode == 2 || periode == 3 || periode == 5) conversion = {0, {}};
  }
  const uint32_t relation = t.NumeroCourant();
  if (conversion.Vers == 0) {
    t.Supprimer();
  } else if (conversion.Vers != periode) {
    const uint32_t vers = RelationPeriodeServiceDe(service, conversion.Vers);
    // With no period-service record for the target period, the relation keeps its present one.
    if (vers != 0) ModifierRelationPeriodeServiceRelationEleveService(vers);
  }
  for (uint32_t copie : conversion.Copies) {
    // Each creation moves the table, so the position is restored before the next copy.
    TTableDomaine::TPosition position(t);
    CreerRelationEleveServicePourPeriode(a.Eleve, service, copie, a.Bonus);
  }
  // Puts the table back on the converted record for the caller's walk, unless it has just been
  // deleted.
  if (t.Existe(relation)) LireArticleXi(t.Xi(), relation);
}

namespace {
bool CreerRelationEleveServiceRecue(TContexteRequete& r) {
  TTableDomaine& t = r.Table();
  // The request carries idents while the record stores references, so both are translated before
  // creation; an unknown student gives 0 and is refused.
  const uint32_t eleve = DonnerReferenceEleve(r.U32(0));
  const uint32_t identRps = r.U32(1);
  uint8_t rps[4];
  // The field conversion expects the value as file bytes, hence the ident written out as four
  // little-endian bytes.
  octets_le::EcrireU32(rps, identRps);
  TArticleRES a{};
  // The period-service ident through the engine's reference rule (kept while that table is not served).
  if (eleve == 0 || identRps == 0 ||
      !t.ChampVersMemoire(CRES::RelationPeriodeService, rps, 4, reinterpret_cast<uint8_t*>(&a)))
    return false;
  return CreerRelationEleveService(eleve, a.RelationPeriodeService, r.U16(2));
}
}  // namespace

bool CreerRelationEleveServicePourPeriode(uint32_t eleve, uint32_t service, uint32_t periode, uint16_t bonus) {
  const uint32_t rps = RelationPeriodeServiceDe(service, periode);
  return rps != 0 && CreerRelationEleveService(eleve, rps, bonus);
}

// Meant as a walk step: it answers false in every case, so the walk goes on whether or not the
// current record was deleted. Points in a period closed to grades, or whose service is not found,
// are kept.
bool SupprimerBonusSiPeriodeOuverte() {
  TTableDomaine& t = TableRelationEleveService();
  const TCrochetsRelationEleveService& c = CrochetsRelationEleveService();
  if (t.Xi() == nullptr || !t.Existe(t.NumeroCourant()) || !c.ServiceDeRelationPeriodeService ||
      !c.PeriodeDeRelationPeriodeService)
    return false;
  const uint32_t rps = RelationEleveServiceCourante().RelationPeriodeService;
  const uint32_t service = c.ServiceDeRelationPeriodeService(rps);
  if (service != 0 && !EstClotureNotesPourService(c.PeriodeDeRelationPeriodeService(rps), service)) t.Supprimer();
  return false;
}

bool ParcourirElevesDeRelationPeriodeService(uint32_t relationPeriodeService, const std::function<bool()>& traitement) {
  TTableDomaine& t = TableRelationEleveService();
  if (t.Xi() == nullptr || relationPeriodeService == 0) return false;
  // Key 3 gives the relations, and each one's Eleve field links it to the student table during the
  // walk.
  return ParcourirLies(t, NumerosParChamp(t, 3, &TArticleRES::RelationPeriodeService, relationPeriodeService),
                       TableEleve(), &TArticleRES::Eleve, traitement);
}

bool ModifierRelationPeriodeServiceRelationEleveService(uint32_t relationPeriodeService) {
  // While no unit serves the period-service records, their numbers are taken as they stand.
  const TTableDomaine* periodes = DonnerTableDomaine(".RPS");
  // Refuses 0 and, when the table is served, a number it does not hold, so the relation is never
  // pointed at a missing record.
  if (relationPeriodeService == 0 || (periodes != nullptr && !periodes->Existe(relationPeriodeService))) return false;
  return TableRelationEleveService().ModifierChamp(CRES::RelationPeriodeService, &relationPeriodeService, 0x0202);
}

bool ParcourirRelationsDeEleve(uint32_t eleve, const std::function<bool()>& traitement) {
  TTableDomaine& t = TableRelationEleveService();
  if (t.Xi() == nullptr || eleve == 0) return false;
  std::vector<uint32_t> relations = RelationsEleveServiceDeEleve(eleve);
  // Key 2 would give the order of the period-service records; sorting makes the walk follow the
  // relations' own record numbers.
  std::sort(relations.begin(), relations.end());
  return t.ParcourirNumeros(relations, traitement);
}

// Takes an ident, not a record number, and answers false when the table is not there.
bool SupprimerRelationEleveServiceDeNumero(uint32_t ident) {
  TTableDomaine& t = TableRelationEleveService();
  return t.Xi() != nullptr && t.SupprimerDeIdent(ident);
}

}  // namespace korvale
