/*
 * Stores how each service is graded in a period (graded flag, coefficients, rounding, bonus and
 * sub-service options), one record per (period, service) pair, period 0 being the yearly record. A
 * constant description gives the table engine the layout, keys, defaults and requests, and
 * initialisation registers it and installs the hooks through which services, periods, classes and
 * student relations reach these records. Readers start from a service, swap a class part for its
 * group counterpart, search key 2 with the selected period and fall back to a default when nothing
 * is found. Writers work on the table's current record, so a search, a creation or a walk step
 * must have positioned it first.
 */
#include "domain/reference/KorRelationPeriodeService.h"

#include <vector>

#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPeriodesClasse.h"
#include "domain/reference/KorPeriodesNotees.h"
#include "domain/reference/KorRelationEleveService.h"
#include "domain/reference/KorService.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/values/Octets.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/NetTraitement.h"
#include "users/DroitsSession.h"

namespace korvale {

// Single list of the stored fields, expanded below into the CRPS constants that the file layout
// and the field requests use. Service and Periode are declared as references, so their values are
// idents in a file and record numbers in memory; both roundings are limited to 0 to 6.
#define CHAMPS_RELATION_PERIODE_SERVICE(X)                                                               \
  X(Ident, champ::Valeur) X(Service, champ::Reference(".SER").Cascade()) X(Periode, champ::Reference(".PER").Cascade())      \
  X(Note, champ::Valeur) X(MoyenneDesSousServices, champ::Valeur) X(PrendreEnCompteBonus, champ::Valeur) \
  X(DevoirsOptionnels, champ::Valeur) X(ReferenceElevesMemeClasse, champ::Valeur)                        \
  X(CoefficientSousService, champ::Valeur) X(CoefficientMeilleureNote, champ::Valeur)                    \
  X(CoefficientMoinsBonneNote, champ::Valeur) X(ArrondiEleve, champ::Plage(0, 6)) X(ArrondiClasse, champ::Plage(0, 6)) \
  X(Complement, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampRelationPeriodeService, TArticleRelationPeriodeService, CHAMPS_RELATION_PERIODE_SERVICE)
#undef CHAMPS_RELATION_PERIODE_SERVICE

namespace {
using TArticleRPS = TArticleRelationPeriodeService;
namespace CRPS = ChampRelationPeriodeService;

// Order of the fields in a 32-byte file record. Ident has to stay first: the teachers' file reader
// takes the file ident from the first four bytes. Position has no place here, as it belongs to the
// table in memory.
inline constexpr TPlaceFichier PLACES_RPS[] = {
    {CRPS::Ident},
    {CRPS::Service},
    {CRPS::Periode},
    {CRPS::Note},
    {CRPS::MoyenneDesSousServices},
    {CRPS::PrendreEnCompteBonus},
    {CRPS::DevoirsOptionnels},
    {CRPS::ReferenceElevesMemeClasse},
    Bourrage(1),
    {CRPS::CoefficientSousService},
    {CRPS::CoefficientMeilleureNote},
    {CRPS::CoefficientMoinsBonneNote},
    {CRPS::ArrondiEleve},
    {CRPS::ArrondiClasse},
    Bourrage(2),
    {CRPS::Complement}};
inline constexpr TDispositionFichier DISPOSITIONS_RELATION_PERIODE_SERVICE[] = {{.Taille = 32, .Places = PLACES_RPS}};

// These are keys 2 and 3 of the searches below. Key 2 is unique and refuses a second record for a
// pair; key 3 holds the same pair reversed, so that the records of one service stand together, the
// yearly one (period 0) first.
inline constexpr TCleTable CLES_RELATION_PERIODE_SERVICE[] = {
    {true,
     {KORVALE_SEGMENT(TArticleRPS, Periode, ComparerCardinaux), KORVALE_SEGMENT(TArticleRPS, Service, ComparerCardinaux)}},
    {false,
     {KORVALE_SEGMENT(TArticleRPS, Service, ComparerCardinaux), KORVALE_SEGMENT(TArticleRPS, Periode, ComparerCardinaux)}}};

// Requests that write one field and nothing else. The graded flag also has request 0x020B further
// down, kept apart because its toggle propagates. Service and Periode have no entry: they form the
// keys.
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_RELATION_PERIODE_SERVICE[] = {
    {0x0201, CRPS::Note},
    {0x0202, CRPS::MoyenneDesSousServices},
    {0x0203, CRPS::ReferenceElevesMemeClasse},
    {0x0204, CRPS::PrendreEnCompteBonus},
    {0x0205, CRPS::DevoirsOptionnels},
    {0x0206, CRPS::CoefficientSousService},
    {0x0207, CRPS::CoefficientMeilleureNote},
    {0x0208, CRPS::CoefficientMoinsBonneNote},
    {0x0209, CRPS::ArrondiEleve},
    {0x020A, CRPS::ArrondiClasse}};

// Sets just the fields whose default is not zero, so callers pass a zeroed record. Coefficients
// are in 1/256: 256 is 1.00 and 384 would be 1.50. A new record is therefore graded, with neutral
// weights and rounding 0.
void InitialiserArticleRelationPeriodeService(uint8_t* article) {
  TArticleRPS& a = *reinterpret_cast<TArticleRPS*>(article);
  a.Note = 1;
  a.CoefficientSousService = a.CoefficientMeilleureNote = a.CoefficientMoinsBonneNote = 256;
}

// ---- Requests ----
// Creation: [period ident, 0: the yearly record][service ident]; a service or period that names no
// record answers the failure with the current ident.
inline constexpr TChampRequete LU_CREATION_RPS[] = {lu::Reference(".PER"), lu::Reference(".SER")};
// Reference gives 0 for an ident that names no record, and 0 is also the valid yearly period. The
// raw ident tells the two apart: ident 0 creates the yearly record, while ident 57 without a
// matching period is refused instead of creating a yearly record by mistake.
bool CreerRelationPeriodeServiceRecue(TContexteRequete& r) {
  if (r.Reference(1) == 0 || (r.Ident(0) != 0 && r.Reference(0) == 0)) return r.Table().RefuserCreation(), false;
  return CreerRelationPeriodeService(r.Reference(0), r.Reference(1));
}
inline constexpr TRequeteTable REQUETES_RELATION_PERIODE_SERVICE[] = {
    {0x0100, LU_CREATION_RPS, CreerRelationPeriodeServiceRecue},
    // The toggle of the graded flag, with its propagation.
    {0x020B, {}, Routine<BasculerNoteRelationPeriodeService>, TFormeRequete::Parametre},
};

// A record read from a file whose service the base does not hold is dropped, and so is one that
// names a period the base does not hold: read as period 0, it would stand for (and, key 2 being
// unique, take the place of) the service's yearly record.
bool GarderRelationPeriodeService(const uint8_t* article, const TLectureArticleFichier& lecture) {
  // Service can be tested by its value, since 0 is never valid there. Periode cannot, 0 being the
  // yearly record, so the reading context is asked whether the reference was lost in translation.
  return ArticleDeOctets<TArticleRPS>(article).Service != 0 && !lecture.EstReferencePerdue(CRPS::Periode);
}

void TerminerChargementRelationsPeriodeService() { CorrigerCoefficientsRelationPeriodeService(); }
}  // namespace

// Code 45 is also the table number under which the teachers' file reader registers its ident
// correspondences; the two must stay equal.
inline constexpr TDescriptionTable DESCRIPTION_RELATION_PERIODE_SERVICE = {
    .Extension = ".RPS",
    .Code = 45,
    .Compteur = 41,
    .Famille = 0x32,
    .RequetesChamps = CHAMPS_MODIFIES_RELATION_PERIODE_SERVICE,
    .TailleMemoire = sizeof(TArticleRPS),
    .Champs = CRPS::CHAMPS,
    .Dispositions = DISPOSITIONS_RELATION_PERIODE_SERVICE,
    .Cles = CLES_RELATION_PERIODE_SERVICE,
    .Initialiser = InitialiserArticleRelationPeriodeService,
    .ApresChargement = TerminerChargementRelationsPeriodeService,
    .GarderMonoFichier = GarderRelationPeriodeService,
    .Requetes = REQUETES_RELATION_PERIODE_SERVICE};
static_assert(EstDescriptionValide(DESCRIPTION_RELATION_PERIODE_SERVICE));

namespace {
// The records of a service (key 3) and of a period (key 2).
std::vector<uint32_t> RelationsDuServiceRPS(uint32_t service) {
  return NumerosParChamp(TableRelationPeriodeService(), 3, &TArticleRPS::Service, service);
}
// Both lists are taken before the caller acts on them, so a walk or a deletion loop can remove
// records without disturbing its own iteration.
std::vector<uint32_t> RelationsDeLaPeriodeRPS(uint32_t periode) {
  return NumerosParChamp(TableRelationPeriodeService(), 2, &TArticleRPS::Periode, periode);
}

// The service whose records a service reads: a class part or mirror, its group counterpart.
uint32_t ServiceDesRelations(uint32_t service) {
  // A service carrying both a class and a group is swapped for the matching group service; others,
  // and unreadable ones, come back unchanged. Without a counterpart the result is 0, which the
  // search refuses: the part then reads as having no record, and its own records are not used
  // instead.
  TArticleService s{};
  if (!LireService(service, s) || s.Classe == 0 || s.Groupe == 0) return service;
  uint32_t correspondant = 0;
  TableService().SurReference(service, [&] {
    if (PositionnerServiceDeGroupeCorrespondant()) correspondant = TableService().NumeroCourant();
    return true;
  });
  return correspondant;
}

// One field of the record of `service` for the selected period (`defaut` without one).
template <class T>
T LireSelectionnee(uint32_t service, T TArticleRPS::*champ, T defaut) {
  // The search moves the table's current record, so the guard holds the caller's position; the
  // field is copied out before the guard ends.
  TTableDomaine::TPosition position(TableRelationPeriodeService());
  return RechercherRelationPeriodeServiceSelectionnee(service) ? RelationPeriodeServiceCourante().*champ : defaut;
}

// A teachers' file changes the records of the connected teacher's services, and only where
// grade entry is still open; a record the base lacks is created with the file's settings.
void LireRelationsPeriodeServiceFichierProfesseur(TFlux& flux, int32_t nombre, const TypeVersion& version) {
  // The record size follows the layout of the file's version, and the buffer is sized from it.
  // Each record is read, completed with defaults, translated to record numbers, filtered, then
  // merged.
  TTableDomaine& r = TableRelationPeriodeService();
  const TDispositionFichier& f = r.DispositionMonoFichierDeVersion(version);
  std::vector<uint8_t> fichier(f.Taille);
  const auto fusionner = [&r](const TArticleRPS& lu, uint32_t identFichier) {
    // A record of another teacher's service is skipped without registering its ident.
    if (!EstProfesseurDuService(DonnerProfesseurConnecte(), lu.Service)) return;
    // The yearly record has no entry closure of its own and counts as open.
    const bool ouvert = lu.Periode == 0 || !EstClotureNotesPourService(lu.Periode, lu.Service);
    TTableDomaine::TPosition position(r);
    if (RechercherRelationPeriodeService(lu.Periode, lu.Service)) {
      // The file's settings replace the stored ones, but Position and Ident stay those of the
      // base: they identify the record here, and the file's values belong to another base.
      TArticleRPS copie = lu;
      copie.Position = RelationPeriodeServiceCourante().Position;
      copie.Ident = RelationPeriodeServiceCourante().Ident;
      // When entry is closed the settings stay as they are, yet the correspondence below is still
      // registered, so that the file's ident keeps leading to the existing record.
      if (ouvert) ModifierArticleRelationPeriodeService(copie);
    } else if (!ouvert || !CreerEtCopierRelationPeriodeService(lu)) {
      return;
    }
    // Uses the current record, which is either the one found or the one just created; the closed
    // and missing case has already returned.
    AjouterCorrespondanceIdent(45, int32_t(identFichier), int32_t(RelationPeriodeServiceCourante().Ident));
  };
  std::vector<int16_t> perdues;
  for (int32_t i = 0; i < nombre; ++i) {
    if (flux.Lire(fichier.data(), f.Taille) != f.Taille) VerifierLectureFichier(-1);
    TArticleRPS lu{};
    // Defaults come first, so a field that the version's layout lacks keeps its default value.
    r.InitialiserArticle(reinterpret_cast<uint8_t*>(&lu));
    // Emptied for each record: a reference lost in one record would otherwise make the filter drop
    // the following ones.
    perdues.clear();
    r.VersMemoire(f, fichier.data(), reinterpret_cast<uint8_t*>(&lu), 1, &perdues);
    if (GarderRelationPeriodeService(reinterpret_cast<const uint8_t*>(&lu), {fichier.data(), perdues}))
      fusionner(lu, octets_le::LireU32(fichier.data()));
    VerifierLectureFichier();
  }
}

void InstallerCrochetsRelationPeriodeService() {
  const char* unite = "KorRelationPeriodeService";
  TCrochetsRelationEleveService& bonus = CrochetsRelationEleveService();
  // The hook passes (service, period) while the function expects (period, service). Both are
  // uint32_t, so the compiler would not notice a swap.
  bonus.RelationPeriodeServicePourService.Installer(
      unite, [](uint32_t service, uint32_t periode) { return DonnerRelationPeriodeService(periode, service); });
  bonus.PrendreEnCompteBonus.Installer(unite, [](uint32_t relation) {
    TArticleRPS a{};
    return LireRelationPeriodeService(relation, a) && a.PrendreEnCompteBonus != 0;
  });
  bonus.ServiceDeRelationPeriodeService.Installer(unite, [](uint32_t relation) {
    TArticleRPS a{};
    return LireRelationPeriodeService(relation, a) ? a.Service : 0u;
  });
  bonus.PeriodeDeRelationPeriodeService.Installer(unite, [](uint32_t relation) {
    TArticleRPS a{};
    return LireRelationPeriodeService(relation, a) ? a.Periode : 0u;
  });
  TCrochetsService& services = CrochetsService();
  services.ServiceCree.Enregistrer(unite, CreerRelationsPeriodeDeService);
  services.ActualiserRelationsPeriodesService.Enregistrer(unite, ActualiserRelationsPeriodesService);
  services.SupprimerRelationsElevesNonVerrouillees.Enregistrer(unite, SupprimerRelationsElevesServiceNonVerrouillees);
  services.ServicesActifsMemesPeriodes.Installer(unite, ServicesActifsMemesPeriodes);
  // The graded flag is consulted just for a numbered period of Genre 2 or 4; in the other cases
  // the sub-service counts as active.
  services.SousServiceActifDansPeriode.Installer(unite, [](uint32_t sousService, const TDescriptionPeriode& periode) {
    return periode.NumeroPeriode == 0 || (periode.Genre != 2 && periode.Genre != 4) ||
           EstServiceNoteDansPeriode(sousService, periode.NumeroPeriode);
  });
  // A main service's first sub-service in the selected period turns its averaging by
  // sub-services on in every period. A mirror is left alone: its class part reads the group
  // service's records, which the group's own sub-service sets.
  services.SousServiceCree.Enregistrer(unite, [](uint32_t sousService) {
    TArticleService s{};
    if (!LireService(sousService, s) || (s.Classe != 0 && s.Groupe != 0)) return;
    const uint32_t principal = DonnerServicePere(sousService);
    // The new sub-service is already counted, so 1 means it is the first. With a second one the
    // count is 2 and the setting chosen since then is left alone.
    if (principal == 0 || CompterSousServices(principal, true, DescriptionSelection()) != 1) return;
    TTableDomaine::TPosition position(TableRelationPeriodeService());
    // Answering false keeps the walk going through all the records of the main service, the yearly
    // one included.
    ParcourirPeriodesDeService(principal, [] { return ModifierMoyenneDesSousServicesRelationPeriodeService(1), false; });
  });
  services.FixerCoefficientSousService.Enregistrer(unite, [](uint32_t sousService, uint16_t coefficient) {
    ModifierCoefficientSousServicePourPeriodes(sousService, coefficient, 1, 0);
  });
  CrochetsPeriode().CreerRelations.Enregistrer(unite, CreerRelationsServicesDePeriode);
  // A class turning continuous: the yearly rounding of its services (and their group services).
  CrochetsClasse().NotationChangee.Enregistrer(unite, [](uint32_t classe, uint8_t, uint8_t nouvelle) {
    if (nouvelle != 3) return;
    // The services are collected first and changed afterwards, so that the changes do not run
    // inside the walk of the service table.
    std::vector<uint32_t> liste;
    ParcourirServicesDeClasse(classe, true, [&] { return liste.push_back(TableService().NumeroCourant()), false; });
    for (uint32_t service : liste) ModifierArrondiEleveAnnuel(service, 0);
  });
}
}  // namespace

// The units this table refers to are initialised before it is registered and before hooks are
// installed in them.
void InitialiserRelationPeriodeService() {
  InitialiserService();
  InitialiserPeriode();
  InitialiserRelationEleveService();
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_RELATION_PERIODE_SERVICE);
  // Deleting a record also deletes the student relations attached to it; the cascade finds them
  // through the current record, which must be the one being deleted.
  t.DefinirCascadeSuppression([] { SupprimerRelationsEleveDeRelationPeriodeService(TableRelationPeriodeService().NumeroCourant()); });
  t.DetournerLectureMonoFichier([](const TypeVersion&) { return EstModeFichierProfesseur(); },
                                LireRelationsPeriodeServiceFichierProfesseur);
  InstallerCrochetsRelationPeriodeService();
}

KORVALE_DEFINIR_ALIAS(ALIAS_RELATION_PERIODE_SERVICE, TableRelationPeriodeService,
                      DESCRIPTION_RELATION_PERIODE_SERVICE, CRPS)
bool LireRelationPeriodeService(uint32_t relation, TArticleRelationPeriodeService& article) {
  // False for number 0 or a missing record, with `article` left untouched; callers here pass a
  // zeroed one.
  TTableDomaine& t = TableRelationPeriodeService();
  return relation != 0 && t.Existe(relation) && CopierArticleXi(t.Xi(), relation, &article);
}

// ---------------------------------------------------------------- positioning and walks

bool RechercherRelationPeriodeService(uint32_t periode, uint32_t service) {
  // Exact search on key 2, without the group swap; creation and file merging need the pair as
  // given. Period 0 is accepted and finds the yearly record, service 0 is refused. It moves the
  // current record.
  TTableDomaine& t = TableRelationPeriodeService();
  if (t.Xi() == nullptr || service == 0) return false;
  TArticleRPS m{};
  m.Periode = periode;
  m.Service = service;
  return t.Rechercher(2, reinterpret_cast<const uint8_t*>(&m));
}

bool RechercherRelationPeriodeServicePourService(uint32_t periode, uint32_t service) {
  return RechercherRelationPeriodeService(periode, ServiceDesRelations(service));
}

bool RechercherRelationPeriodeServiceSelectionnee(uint32_t service) {
  // Without a selected period the answer is false: the yearly record is not offered as a
  // substitute.
  const uint32_t periode = PeriodeSelectionnee();
  return periode != 0 && RechercherRelationPeriodeServicePourService(periode, service);
}

// Gives the record number, 0 when there is none, and keeps the caller's current record, unlike the
// searches above.
uint32_t DonnerRelationPeriodeService(uint32_t periode, uint32_t service) {
  TTableDomaine& t = TableRelationPeriodeService();
  if (t.Xi() == nullptr) return 0;
  TTableDomaine::TPosition position(t);
  return RechercherRelationPeriodeServicePourService(periode, service) ? t.NumeroCourant() : 0;
}

// Walks the service's own records, without the group swap, and places the period table on each
// record's period. The yearly record leaves that table where it was, so a step must check Periode
// before reading the current period. A step that answers true ends the walk.
bool ParcourirPeriodesDeService(uint32_t service, const std::function<bool()>& traitement) {
  TTableDomaine& t = TableRelationPeriodeService();
  TTableDomaine::TPosition periodes(TablePeriode());
  return t.ParcourirNumeros(RelationsDuServiceRPS(service), [&] {
    const uint32_t periode = RelationPeriodeServiceCourante().Periode;
    if (periode != 0 && TablePeriode().Existe(periode)) LireArticleXi(TablePeriode().Xi(), periode);
    return traitement();
  });
}

// Period 0 is accepted and walks the yearly records of the services, each with its service made
// current when it exists.
bool ParcourirServicesDePeriode(uint32_t periode, const std::function<bool()>& traitement) {
  TTableDomaine& t = TableRelationPeriodeService();
  TTableDomaine::TPosition services(TableService());
  return t.ParcourirNumeros(RelationsDeLaPeriodeRPS(periode), [&] {
    const uint32_t service = RelationPeriodeServiceCourante().Service;
    if (TableService().Existe(service)) LireArticleXi(TableService().Xi(), service);
    return traitement();
  });
}

// ---------------------------------------------------------------- readers

uint8_t DonnerArrondiElevePeriodeServiceCourant(uint32_t service) {
  return LireSelectionnee<uint8_t>(service, &TArticleRPS::ArrondiEleve, 0);
}
uint8_t DonnerArrondiClassePeriodeServiceCourant(uint32_t service) {
  return LireSelectionnee<uint8_t>(service, &TArticleRPS::ArrondiClasse, 0);
}
uint8_t DonnerArrondiEleveAnnuel(uint32_t service) {
  // Goes through the record number because the selected-period reader refuses period 0.
  TArticleRPS a{};
  return LireRelationPeriodeService(DonnerRelationPeriodeService(0, service), a) ? a.ArrondiEleve : 0;
}
uint16_t DonnerCoefficientSousServiceCourant(uint32_t service) {
  // Without a record the weight is 256, that is 1.00, so a missing setting does not alter an
  // average; 0 would cancel the sub-service.
  return LireSelectionnee<uint16_t>(service, &TArticleRPS::CoefficientSousService, 256);
}
uint16_t DonnerCoefficientMeilleureNoteCourant(uint32_t service) {
  return LireSelectionnee<uint16_t>(service, &TArticleRPS::CoefficientMeilleureNote, 256);
}
uint16_t DonnerCoefficientMoinsBonneNoteCourant(uint32_t service) {
  return LireSelectionnee<uint16_t>(service, &TArticleRPS::CoefficientMoinsBonneNote, 256);
}
uint8_t DonnerParametrePeriodeServiceCourant(uint32_t service) {
  return LireSelectionnee<uint8_t>(service, &TArticleRPS::DevoirsOptionnels, 0);
}
uint8_t DonnerReferenceElevesMemeClasseCourant(uint32_t service) {
  return LireSelectionnee<uint8_t>(service, &TArticleRPS::ReferenceElevesMemeClasse, 0);
}
uint8_t DonnerPrendreEnCompteBonusCourant(uint32_t service) {
  TArticleService s{};
  // A service without ServiceMatiere, or with a Lien, answers 0 whatever its record holds.
  if (!LireService(service, s) || s.ServiceMatiere == 0 || s.Lien != 0) return 0;
  return LireSelectionnee<uint8_t>(service, &TArticleRPS::PrendreEnCompteBonus, 0);
}
bool DonnerMoyenneDesSousServicesCourant(uint32_t service) {
  TArticleService s{};
  if (!LireService(service, s)) return false;
  const auto lire = [](const TArticleService& a, uint32_t numero) {
    // The flag is read on the linked service if there is a link, otherwise on the parent, and on
    // the service itself when neither resolves. A sub-service thus answers with its parent's
    // setting.
    const uint32_t cible = DonnerServiceDeNumero(a.Lien != 0 ? a.Lien : a.Pere);
    return LireSelectionnee<uint8_t>(cible != 0 ? cible : numero, &TArticleRPS::MoyenneDesSousServices, 0) != 0;
  };
  // For a service with neither ServiceMatiere nor class, one regrouped service with the flag set
  // is enough; if none has it, the service's own reading below decides.
  if (s.ServiceMatiere == 0 && s.Classe == 0) {
    for (uint32_t regroupe : ListerServicesRegroupes(service)) {
      TArticleService r{};
      if (LireService(regroupe, r) && lire(r, regroupe)) return true;
    }
  }
  return lire(s, service);
}

// ---------------------------------------------------------------- writers

bool CreerRelationPeriodeService(uint32_t periode, uint32_t service) {
  TTableDomaine& t = TableRelationPeriodeService();
  if (t.Xi() == nullptr) return false;
  TTraitementEnCours traitement(t.CodeRequete(OP_CREER));
  bool cree = false;
  // A missing service or period is refused here; an existing pair is refused by unique key 2
  // inside Creer. Both outcomes go through RepondreCreation, so the request is answered either
  // way.
  if (service != 0 && TableService().Existe(service) && (periode == 0 || ExistePeriode(periode))) {
    TArticleRPS a{};
    t.InitialiserArticle(reinterpret_cast<uint8_t*>(&a));
    a.Service = service;
    a.Periode = periode;
    cree = t.Creer(reinterpret_cast<const uint8_t*>(&a));
  }
  t.RepondreCreation(cree);
  return cree;
}

bool CreerEtCopierRelationPeriodeService(const TArticleRelationPeriodeService& modele) {
  // Relies on creation leaving the new record current: its Position and Ident are put into the
  // copy before the model's settings overwrite the defaults.
  if (!CreerRelationPeriodeService(modele.Periode, modele.Service)) return false;
  TArticleRPS copie = modele;
  copie.Position = RelationPeriodeServiceCourante().Position;
  copie.Ident = RelationPeriodeServiceCourante().Ident;
  return ModifierArticleRelationPeriodeService(copie);
}

void SupprimerRelationsPeriodeDeService(uint32_t service) {
  TTableDomaine& t = TableRelationPeriodeService();
  if (t.Xi() == nullptr) return;
  // Removes the yearly record along with those of the periods, and each deletion takes its student
  // relations through the cascade.
  for (uint32_t r : RelationsDuServiceRPS(service)) t.SurReference(r, SupprimerRelationPeriodeService);
}
void SupprimerRelationsServicesDePeriode(uint32_t periode) {
  TTableDomaine& t = TableRelationPeriodeService();
  // Period 0 is refused because it would match the yearly record of every service.
  if (t.Xi() == nullptr || periode == 0) return;
  for (uint32_t r : RelationsDeLaPeriodeRPS(periode)) t.SurReference(r, SupprimerRelationPeriodeService);
}

void SupprimerRelationsElevesServiceNonVerrouillees(uint32_t service) {
  if (TableRelationPeriodeService().Xi() == nullptr) return;
  ParcourirRelationsEleveServiceDeService(service, SupprimerBonusSiPeriodeOuverte);
}

void CorrigerCoefficientsRelationPeriodeService() {
  TTableDomaine& t = TableRelationPeriodeService();
  if (t.Xi() == nullptr) return;
  // 0xFFFF and 0xFFFE mark an unset coefficient. Taken as a weight, 0xFFFF would be 65535 / 256,
  // almost 256 times the normal one, so it is replaced by 256, which is 1.00.
  const auto nonDefini = [](uint16_t c) { return c == 0xFFFF || c == 0xFFFE; };
  // The rewritten fields belong to neither key, so the records keep their order during the walk.
  t.Parcourir([&] {
    if (nonDefini(RelationPeriodeServiceCourante().CoefficientMeilleureNote))
      ModifierCoefficientMeilleureNoteRelationPeriodeService(256);
    if (nonDefini(RelationPeriodeServiceCourante().CoefficientMoinsBonneNote))
      ModifierCoefficientMoinsBonneNoteRelationPeriodeService(256);
    return false;
  });
}

bool ParcourirRelationsEleveServiceDeService(uint32_t service, const std::function<bool()>& traitement) {
  TTableDomaine& t = TableRelationPeriodeService();
  if (t.Xi() == nullptr || service == 0) return false;
  // Two nested walks: the service's period records, then the student relations of each. A true
  // answer from `traitement` ends the inner walk, whose result ends the outer one.
  return ParcourirPeriodesDeService(
      service, [&] { return ParcourirElevesDeRelationPeriodeService(t.NumeroCourant(), traitement); });
}

}  // namespace korvale
