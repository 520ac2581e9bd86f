#include "domain/grades/KorRelationDevoirService.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorReponsesGardees.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPeriodesClasse.h"
#include "domain/reference/KorPeriodesNotees.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorService.h"
#include "domain/reference/KorServiceOperations.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorClasse.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/values/Octets.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/NetTraitement.h"
#include "users/DroitsSession.h"

namespace korvale {

#define CHAMPS_RELATION_DEVOIR_SERVICE(X)                                                                 \
  X(Ident, champ::Valeur) X(Devoir, champ::Reference(".DEV").Effacer()) X(Service, champ::Reference(".SER").Effacer()) \
      X(Periode, champ::Reference(".PER").Effacer()) X(SecondePeriode, champ::Reference(".PER").Effacer())
KORVALE_CHAMPS_TABLE(ChampRelationDevoirService, TArticleRelationDevoirService, CHAMPS_RELATION_DEVOIR_SERVICE)
#undef CHAMPS_RELATION_DEVOIR_SERVICE

namespace {
namespace CRDS = ChampRelationDevoirService;
using ARDS = TArticleRelationDevoirService;

constexpr TDispositionFichier DISPOSITIONS_RDS[] = {{.Taille = 20}};
constexpr TCleTable CLES_RDS[] = {
    {true, {KORVALE_SEGMENT(ARDS, Devoir, ComparerCardinaux), KORVALE_SEGMENT(ARDS, Service, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(ARDS, Service, ComparerCardinaux), KORVALE_SEGMENT(ARDS, Devoir, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(ARDS, Service, ComparerCardinaux), KORVALE_SEGMENT(ARDS, Periode, ComparerCardinaux)}},
    {false,
     {KORVALE_SEGMENT(ARDS, Service, ComparerCardinaux), KORVALE_SEGMENT(ARDS, SecondePeriode, ComparerCardinaux)}}};
// 0x0100: the idents of the assignment, the service, the period (each required) and the second
// period (unknown: none).
constexpr TChampRequete LU_CREATION_RDS[] = {lu::Reference(".DEV"), lu::Reference(".SER"), lu::Reference(".PER"),
                                             lu::Reference(".PER")};
constexpr TChampRequete LU_PERIODE_RDS[] = {lu::Reference(".PER")};
constexpr TChampRequete LU_SERVICE_RDS[] = {lu::Reference(".SER")};
constexpr TRequeteTable REQUETES_RDS[] = {
    {0x0100, LU_CREATION_RDS,
     [](TContexteRequete& r) {
       return CreerRelationDevoirService(r.Reference(0), r.Reference(1), r.Reference(2), r.Reference(3));
     }},
    {0x0201, LU_PERIODE_RDS, [](TContexteRequete& r) { return ModifierPeriodeRelationDevoir(r.Reference(0)); },
     TFormeRequete::Parametre},
    {0x0202, LU_PERIODE_RDS, [](TContexteRequete& r) { return ModifierSecondePeriodeRelationDevoir(r.Reference(0)); },
     TFormeRequete::Parametre},
    {0x0203, LU_SERVICE_RDS, [](TContexteRequete& r) { return ModifierServiceRelationDevoir(r.Reference(0)); },
     TFormeRequete::Parametre},
    {0x0300, {}, RoutineFaite<SupprimerRelationEtNotesDeClasse>, TFormeRequete::Parametre}};

void InitialiserArticleRDS(uint8_t* article) { reinterpret_cast<ARDS*>(article)->Periode = 1; }
void ApresChargementRDS();
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_RELATION_DEVOIR_SERVICE = {
    .Extension = ".RDS", .Nom = "RELATIONDEVOIRSERVICE", .Code = 48, .Compteur = 44, .Famille = 0x35,
    .TailleMemoire = sizeof(ARDS), .Champs = CRDS::CHAMPS, .Dispositions = DISPOSITIONS_RDS, .Cles = CLES_RDS,
    .Initialiser = InitialiserArticleRDS, .ApresChargement = ApresChargementRDS, .Requetes = REQUETES_RDS};
static_assert(EstDescriptionValide(DESCRIPTION_RELATION_DEVOIR_SERVICE));

KORVALE_DEFINIR_ALIAS(ALIAS_RELATION_DEVOIR_SERVICE, TableRelationDevoirService,
                      DESCRIPTION_RELATION_DEVOIR_SERVICE, CRDS)

namespace {

ARDS ModeleRDS(uint32_t service, uint32_t periode, uint32_t seconde) {
  ARDS a{};
  a.Service = service;
  a.Periode = periode;
  a.SecondePeriode = seconde;
  return a;
}
ARDS CopieRDS(uint32_t numero) { return CopieArticle<ARDS>(TableRelationDevoirService(), numero); }
std::vector<uint32_t> RelationsDuDevoir(uint32_t devoir) {
  return NumerosParChamp(TableRelationDevoirService(), 2, &ARDS::Devoir, devoir);
}
std::vector<uint32_t> RelationsDuService(uint32_t service) {
  return NumerosParChamp(TableRelationDevoirService(), 3, &ARDS::Service, service);
}
bool EstServiceVivant(uint32_t service) {
  TArticleService s{};
  return LireService(service, s) && s.Supprime == 0;
}
bool ModifierChampRDS(int16_t champ, uint32_t valeur, uint16_t operation) {
  return TableRelationDevoirService().ModifierChamp(champ, &valeur, operation);
}

// The teacher selection of the walk: empty, or holding the service's teacher, or (a main
// service) one of its sub-services' teachers, or (a sub-service) its parent's or one of the
// parent's sub-services' teachers.
bool EstProfesseurRetenu(const TArticleService& s, uint32_t service, const std::vector<uint32_t>& professeurs) {
  if (professeurs.empty()) return true;
  const auto retenu = [&](uint32_t p) { return std::find(professeurs.begin(), professeurs.end(), p) != professeurs.end(); };
  if (retenu(s.Professeur)) return true;
  const uint32_t principal = EstServicePrincipal(s) ? service : s.Pere;
  TArticleService p{};
  if (principal != service && LireService(principal, p) && retenu(p.Professeur)) return true;
  for (uint32_t sous : ListerSousServices(principal)) {
    TArticleService x{};
    if (LireService(sous, x) && retenu(x.Professeur)) return true;
  }
  return false;
}

// The walk of one service, `vus` the visited assignments shared by the nested walks (none:
// repeats allowed). True when a callback stopped it.
// `services` the services already walked (links never make the walk loop).
bool ParcourirDevoirsDuServiceDans(uint32_t service, const TOptionsDevoirsDuService& o, std::set<uint32_t>* vus,
                                   std::set<uint32_t>& services,
                                   const std::function<bool(const ARDS&)>& traitement) {
  TArticleService s{};
  if (!services.insert(service).second || !LireService(service, s) || s.Supprime != 0) return false;
  const auto suite = [&](uint32_t autre) {
    return ParcourirDevoirsDuServiceDans(autre, o, vus, services, traitement);
  };
  if (s.Classe == 0) {
    for (uint32_t regroupe : ListerServicesRegroupes(service))
      if (suite(regroupe)) return true;
    return false;
  }
  for (uint32_t numero : EstProfesseurRetenu(s, service, o.Professeurs) ? RelationsDuService(service)
                                                                          : std::vector<uint32_t>{}) {
    const ARDS r = CopieRDS(numero);
    if (o.IgnorerVerrouilles && EstRelationVerrouillee(r)) continue;
    if (o.AvecPeriodeCouvrante && !TableDevoir().SurReference(r.Devoir, [&] {
          uint32_t c = s.Classe;
          return ExisteServiceAvecPeriode(&c);
        }))
      continue;
    if (vus != nullptr && !vus->insert(r.Devoir).second) continue;
    if (TableDevoir().SurReference(r.Devoir, [&] { return traitement(r); })) return true;
  }
  if (!EstServicePrincipal(s)) return false;
  if (o.AvecSousServices)
    for (uint32_t sous : ListerSousServices(service))
      if (suite(sous)) return true;
  if (o.AvecServicesLies) {
    std::vector<uint32_t> lies;
    ParcourirServicesLies(service, [&] { return lies.push_back(TableService().NumeroCourant()), false; });
    for (uint32_t lie : lies)
      if (suite(lie)) return true;
  }
  return false;
}

// A period's deletion: the relations of which it is the first period go with their class's
// grades; it leaves those of which it is the second.
void SupprimerRelationsDePeriode(uint32_t periode) {
  TTableDomaine& t = TableRelationDevoirService();
  if (t.Xi() == nullptr) return;
  t.ParcourirNumeros(t.Numeros(0, [&] { return RelationDevoirServiceCourante().Periode == periode; }),
                     SupprimerRelationEtNotesDeClasse);
  t.ParcourirNumeros(t.Numeros(0, [&] { return RelationDevoirServiceCourante().SecondePeriode == periode; }),
                     [] { return ModifierSecondePeriodeRelationDevoir(0), false; });
}

// The assignments of `service` move to its sub-service `sous`: each assignment's own service
// becomes `sous` (unless `sous` has both a class and a group), its relation points to it.
void DeplacerDevoirsVersSousService(uint32_t service, uint32_t sous) {
  TTableDomaine& t = TableRelationDevoirService();
  if (t.Xi() == nullptr) return;
  TArticleService x{};
  LireService(sous, x);
  t.ParcourirNumeros(RelationsDuService(service), [&] {
    const uint32_t devoir = RelationDevoirServiceCourante().Devoir;
    if (x.Classe == 0 || x.Groupe == 0)
      TableDevoir().SurReference(devoir, [&] { return ModifierServiceDevoir(sous); });
    ModifierServiceRelationDevoir(sous);
    return false;
  });
}

// Deletes the current relation. When its service was its assignment's first live service and the
// assignment keeps others, the assignment's results leave the statistics record they were in
// and come to the record of its next one (`ModifierResultats`), as a rebuild would count them.
// False (a walk step).
bool SupprimerRelationSuivantResultats() {
  TTableDomaine& t = TableRelationDevoirService();
  const uint32_t relation = t.NumeroCourant();
  const ARDS r = RelationDevoirServiceCourante();
  const uint32_t premier = DonnerPremierServiceDuDevoir(r.Devoir);
  if (premier == 0 || premier != r.Service) return SupprimerRelationDevoirService();
  RetirerResultatsDevoirDesStatistiques(r.Devoir);
  t.SurReference(relation, SupprimerRelationDevoirService);
  RendreResultatsDevoirAuxStatistiques(r.Devoir);
  return false;
}

// A service's deletion: the assignments whose main service it is go with their grades (a class
// part's only lose their relation to it), then its relations; an assignment that stays counts in
// its next service's statistics.
void SupprimerDevoirsDuService(uint32_t service) {
  TTableDomaine& t = TableRelationDevoirService();
  if (t.Xi() == nullptr) return;
  TArticleService s{};
  if (LireService(service, s) && !EstPartieClasse(s))
    TableDevoir().ParcourirNumeros(
        TableDevoir().Numeros(0, [&] { return DevoirCourant().Service == service; }), SupprimerDevoirEtNotes);
  t.ParcourirNumeros(RelationsDuService(service), SupprimerRelationSuivantResultats);
}

// A class's period system changed: the periods of a system in its relations are converted to
// the new one with the assignment's date.
void ConvertirPeriodesDeClasse(uint32_t classe, uint8_t, uint8_t nouvelle) {
  TTableDomaine& t = TableRelationDevoirService();
  if (t.Xi() == nullptr) return;
  t.ParcourirNumeros(t.Numeros(), [&] {
    ARDS r = RelationDevoirServiceCourante();
    TArticleService s{};
    if (!LireService(r.Service, s) || s.Classe != classe) return false;
    const double date = CopieArticle<TArticleDevoir>(TableDevoir(), r.Devoir).Date;
    const ARDS avant = r;
    for (uint32_t* p : {&r.Periode, &r.SecondePeriode})
      if (*p >= 1 && *p <= 6) ConvertirPeriodeDansDecoupage(*p, nouvelle, date);
    if (r.Periode != avant.Periode || r.SecondePeriode != avant.SecondePeriode) t.ModifierArticle(OctetsArticle(r));
    return false;
  });
}

// The division (1 trimesters, 2 semesters, 3 year) of class `classe`; 0 when it has none.
uint8_t DecoupageDeClasse(uint32_t classe) {
  const auto& decoupage = CrochetsPeriode().DonnerDecoupageClasse;
  const int32_t notation = decoupage ? decoupage(classe) : -1;
  return notation < 0 ? 0 : uint8_t(notation & 0x7F);
}

// A division period (slots 1 to 6) taken into division `decoupage` at the assignment's date; a
// free period, or no division, keeps it.
uint32_t PeriodePourDecoupage(uint32_t periode, uint8_t decoupage, uint32_t devoir) {
  if (periode < 1 || periode > 6 || decoupage == 0) return periode;
  ConvertirPeriodeDansDecoupage(periode, decoupage, CopieArticle<TArticleDevoir>(TableDevoir(), devoir).Date);
  return periode;
}

// Group service `service` has a new class copy `copie`: each of its assignments is linked to the
// copy too, with its periods taken into the copy's class's division (two equal: no second).
void LierDevoirsAuServiceDeClasse(uint32_t service, uint32_t copie) {
  TArticleService c{};
  if (TableRelationDevoirService().Xi() == nullptr || !LireService(copie, c)) return;
  const uint8_t decoupage = DecoupageDeClasse(c.Classe);
  TTableDomaine& t = TableRelationDevoirService();
  std::vector<ARDS> relations;
  for (uint32_t numero : t.Numeros())
    if (const ARDS r = CopieRDS(numero); r.Service == service) relations.push_back(r);
  TTableDomaine::TPosition position(t);
  for (const ARDS& r : relations) {
    if (RechercherRelationDevoirService(r.Devoir, copie)) continue;
    const uint32_t premiere = PeriodePourDecoupage(r.Periode, decoupage, r.Devoir);
    uint32_t seconde = PeriodePourDecoupage(r.SecondePeriode, decoupage, r.Devoir);
    if (seconde == premiere) seconde = 0;
    CreerRelationDevoirService(r.Devoir, copie, premiere, seconde);
  }
}

// Service `service` moved to class `classe`: each of its assignment links takes its first period
// into the class's division and loses its second.
void RecalculerPeriodesDevoirsService(uint32_t service, uint32_t classe) {
  TTableDomaine& t = TableRelationDevoirService();
  if (t.Xi() == nullptr) return;
  const uint8_t decoupage = DecoupageDeClasse(classe);
  t.ParcourirNumeros(t.Numeros(), [&] {
    ARDS r = RelationDevoirServiceCourante();
    if (r.Service != service) return false;
    const ARDS avant = r;
    r.Periode = PeriodePourDecoupage(r.Periode, decoupage, r.Devoir);
    r.SecondePeriode = 0;
    if (r.Periode != avant.Periode || r.SecondePeriode != avant.SecondePeriode) t.ModifierArticle(OctetsArticle(r));
    return false;
  });
}

// A teacher's file names a main service where the base has split it into sub-services: the
// base's service when it is one of them, else the sub-service named after the subject.
uint32_t SousServiceFichierProfesseur(uint32_t service, uint32_t serviceBase) {
  TArticleService s{}, b{};
  if (!LireService(service, s) || !EstServicePrincipal(s) || ListerSousServices(service).empty()) return service;
  if (serviceBase != 0 && LireService(serviceBase, b) && EstSousService(b) && b.Pere == service) return serviceBase;
  const uint32_t sous = DonnerSousServiceNommeDeLaMatiere(service);
  return sous != 0 ? sous : service;
}

// The assignment's relation to a sub-service of main service `service` becomes current: the
// file names the main service where the base has split it and already moved the relation.
bool PositionnerRelationSurSousService(uint32_t devoir, uint32_t service) {
  for (uint32_t numero : RelationsDuDevoir(devoir)) {
    TArticleService x{};
    if (LireService(CopieRDS(numero).Service, x) && EstSousService(x) && x.Pere == service &&
        CopieRDS(numero).Service != service)
      return LireArticleXi(TableRelationDevoirService().Xi(), numero);
  }
  return false;
}

// A teacher's file's relations: matched on (assignment, service) (or on a sub-service of it
// the base holds the relation with), or created unless their
// periods are locked for the service (the first one locked gives way to the second).
void LireRelationsDevoirFichierProfesseur(TFlux& flux, int32_t nombre, const TypeVersion& version) {
  TTableDomaine& t = TableRelationDevoirService();
  t.LireArticlesMonoFichier(flux, nombre, version, [&](const uint8_t* article, uint32_t ident) {
    ARDS lu = ArticleDeOctets<ARDS>(article);
    const int32_t identFichier = int32_t(ident);
    if (lu.Periode == 0 && lu.SecondePeriode != 0) std::swap(lu.Periode, lu.SecondePeriode);
    if (lu.Devoir == 0 || lu.Service == 0 || lu.Periode == 0) return;
    TTableDomaine::TPosition position(t);
    if (t.Rechercher(2, OctetsArticle(lu)) || PositionnerRelationSurSousService(lu.Devoir, lu.Service)) {
      const uint32_t identBase = t.IdentCourant();
      const TArticleDevoir d = CopieArticle<TArticleDevoir>(TableDevoir(), lu.Devoir);
      if (!EstRelationVerrouillee(RelationDevoirServiceCourante()) && !EstRelationVerrouillee(lu) &&
          d.MarqueFichierProfesseur != 0) {
        lu.Service = SousServiceFichierProfesseur(lu.Service, RelationDevoirServiceCourante().Service);
        t.ModifierArticle(OctetsArticle(lu));
      }
      AjouterCorrespondanceIdent(48, identFichier, int32_t(identBase));
      return;
    }
    lu.Service = SousServiceFichierProfesseur(lu.Service, 0);
    if (EstPeriodeVerrouilleePourService(lu.Periode, lu.Service)) {
      lu.Periode = lu.SecondePeriode;
      lu.SecondePeriode = 0;
      if (lu.Periode == 0 || EstPeriodeVerrouilleePourService(lu.Periode, lu.Service)) return;
    }
    if (lu.SecondePeriode != 0 && EstPeriodeVerrouilleePourService(lu.SecondePeriode, lu.Service))
      lu.SecondePeriode = 0;
    const TArticleDevoir d = CopieArticle<TArticleDevoir>(TableDevoir(), lu.Devoir);
    if (d.MarqueFichierProfesseur != 0 || d.Service == 0) {
      if (CreerRelationDevoirService(lu.Devoir, lu.Service, lu.Periode, lu.SecondePeriode))
        AjouterCorrespondanceIdent(48, identFichier, int32_t(t.IdentCourant()));
    } else {
      DeplacerDevoirVersService(lu.Devoir, lu.Service);
    }
  });
}

// After a load: a relation without assignment or service goes; a base opened in repair mode
// has its relations regrouped.
void ApresChargementRDS() {
  TTableDomaine& t = TableRelationDevoirService();
  t.ParcourirNumeros(t.Numeros(0,
                               [] {
                                 const ARDS& r = RelationDevoirServiceCourante();
                                 return r.Devoir == 0 || r.Service == 0;
                               }),
                     SupprimerRelationDevoirService);
  if (EstBaseEnOperation(OP_Reparation)) RegrouperRelationsDevoirService();
}

}  // namespace

bool EstBaseEnOperation(uint8_t operation) {
  const TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  return base != nullptr && base->EstOperationEnCours(operation);
}

void RegrouperRelationsDevoirService() {
  TTableDomaine& t = TableRelationDevoirService();
  if (t.Xi() == nullptr) return;
  const TParametresBase& parametres = ParametresBase();
  std::set<uint32_t> devoirs;
  for (uint32_t numero : t.Numeros()) {
    if (!t.Existe(numero)) continue;
    const ARDS r = CopieRDS(numero);
    TArticleService s{};
    if (!LireService(r.Service, s)) continue;
    if (s.Classe != 0 && s.Groupe != 0 && s.Pere != 0) {
      // A class part's assignment, once: its relations after the first (by ident) move to the
      // grouping's services after the first, each to the first one left of its class.
      if (!devoirs.insert(r.Devoir).second) continue;
      std::vector<uint32_t> regroupes = ListerServicesRegroupes(s.Pere);
      std::sort(regroupes.begin(), regroupes.end());
      if (!regroupes.empty()) regroupes.erase(regroupes.begin());
      std::vector<std::pair<uint32_t, uint32_t>> relations;  // (ident, record)
      for (uint32_t n : RelationsDuDevoir(r.Devoir)) relations.push_back({CopieRDS(n).Ident, n});
      std::sort(relations.begin(), relations.end());
      for (size_t i = 1; i < relations.size(); ++i) {
        TArticleService actuel{};
        LireService(CopieRDS(relations[i].second).Service, actuel);
        const auto cible = std::find_if(regroupes.begin(), regroupes.end(), [&](uint32_t g) {
          TArticleService x{};
          return LireService(g, x) && x.Classe == actuel.Classe;
        });
        if (cible == regroupes.end()) continue;
        const uint32_t service = *cible;
        regroupes.erase(cible);
        t.SurReference(relations[i].second, [&] { return ModifierServiceRelationDevoir(service); });
      }
    } else if (EstServicePrincipal(s)) {
      // A main service whose sub-services cover the relation's period leaves it to them. When it
      // was the assignment's first service, its results go to the record of the next one.
      TDescriptionPeriode periode;
      ConstruireDescriptionPeriode(2, r.Periode, parametres.DebutSelectionDates, parametres.FinSelectionDates, periode);
      if (CompterSousServices(r.Service, true, periode) != 0) t.SurReference(numero, SupprimerRelationSuivantResultats);
    }
  }
}

void InitialiserRelationDevoirService() {
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_RELATION_DEVOIR_SERVICE);
  DonnerServicesDomaineBase().ApresConversion.Enregistrer("KorRelationDevoirService", [](int32_t indice) {
    TIndiceBaseTemporaire courante(indice);
    RegrouperRelationsDevoirService();
  });
  t.DetournerLectureMonoFichier([](const TypeVersion&) { return EstModeFichierProfesseur(); },
                                LireRelationsDevoirFichierProfesseur);
  CrochetsPeriode().SupprimerRelations.Enregistrer("KorRelationDevoirService", SupprimerRelationsDePeriode);
  CrochetsPeriode().EstPeriodeUtilisee.Installer("KorRelationDevoirService", PeriodeEstUtilisee);
  CrochetsService().SupprimerDevoirsService.Enregistrer("KorRelationDevoirService", SupprimerDevoirsDuService);
  CrochetsClasse().NotationChangee.Enregistrer("KorRelationDevoirService", ConvertirPeriodesDeClasse);
  CrochetsService().CompterDevoirsDuService.Installer("KorRelationDevoirService", CompterDevoirsDuService);
  CrochetsService().DeplacerDevoirsVersSousService.Installer("KorRelationDevoirService",
                                                             DeplacerDevoirsVersSousService);
  CrochetsService().LierDevoirsAuServiceDeClasse.Enregistrer("KorRelationDevoirService", LierDevoirsAuServiceDeClasse);
  CrochetsService().RecalculerPeriodesDevoirsService.Enregistrer("KorRelationDevoirService",
                                                                 RecalculerPeriodesDevoirsService);
}

bool CreerRelationDevoirService(uint32_t devoir, uint32_t service, uint32_t periode, uint32_t secondePeriode) {
  TTableDomaine& t = TableRelationDevoirService();
  if (devoir == 0 || service == 0 || periode == 0 || !TableDevoir().Existe(devoir) || !TableService().Existe(service) ||
      !TablePeriode().Existe(periode)) {
    t.RefuserCreation();
    return false;
  }
  ARDS a{};
  a.Devoir = devoir;
  a.Service = service;
  a.Periode = periode;
  a.SecondePeriode = TablePeriode().Existe(secondePeriode) ? secondePeriode : 0;
  return t.Creer(OctetsArticle(a));
}

bool ModifierPeriodeRelationDevoir(uint32_t periode) {
  return periode != 0 && TablePeriode().Existe(periode) && ModifierChampRDS(CRDS::Periode, periode, 0x0201);
}
bool ModifierSecondePeriodeRelationDevoir(uint32_t periode) {
  return ExisteDansTableDomaine(".PER", periode) && ModifierChampRDS(CRDS::SecondePeriode, periode, 0x0202);
}
bool ModifierServiceRelationDevoir(uint32_t service) {
  if (service == 0 || !TableService().Existe(service)) return false;
  TTableDomaine& t = TableRelationDevoirService();
  const ARDS r = RelationDevoirServiceCourante();
  // The relations walk in service order: the first changes when the relation held it, or when
  // the new service is live and comes before it. A pair that exists already refuses the change.
  const uint32_t premier = DonnerPremierServiceDuDevoir(r.Devoir);
  const bool premierChange =
      service != r.Service && (premier == r.Service || (EstServiceVivant(service) && (premier == 0 || service < premier)));
  const bool paireExiste = [&] {
    TTableDomaine::TPosition position(t);
    return RechercherRelationDevoirService(r.Devoir, service);
  }();
  if (!premierChange || paireExiste) return ModifierChampRDS(CRDS::Service, service, 0x0203);
  // The first service after the change: the new one when it comes first, else the first of the
  // assignment's other relations. One of the same teacher, family and level counts the results in
  // the same statistics record: they stay there, the record is neither taken out nor written back.
  uint32_t suivant = EstServiceVivant(service) ? service : 0;
  ParcourirServicesDuDevoir(r.Devoir, [&] {
    const uint32_t autre = TableService().NumeroCourant();
    if (autre == r.Service) return false;
    if (suivant == 0 || autre < suivant) suivant = autre;
    return true;  // in service order: the first other one is the lowest
  });
  if (suivant != 0 && MemesProfesseurFamilleEtNiveau(premier, suivant))
    return ModifierChampRDS(CRDS::Service, service, 0x0203);
  TTraitementEnCours traitement(t.CodeRequete(0x0203));
  TModificationBase modification;
  RetirerResultatsDevoirDesStatistiques(r.Devoir);
  const bool modifie = ModifierChampRDS(CRDS::Service, service, 0x0203);
  RendreResultatsDevoirAuxStatistiques(r.Devoir);
  return modifie;
}

bool SupprimerRelationEtNotesDeClasse() {
  const ARDS r = RelationDevoirServiceCourante();
  TArticleService s{};
  if (LireService(r.Service, s) && s.Classe != 0) {
    CrochetsDevoir().SupprimerNotesDeClasse.Executer(r.Devoir, s.Classe);
    TableDevoir().SurReference(r.Devoir, CalculerStatistiquesDevoir);
  }
  return SupprimerRelationSuivantResultats();
}

bool RechercherRelationDevoirService(uint32_t devoir, uint32_t service) {
  ARDS modele{};
  modele.Devoir = devoir;
  modele.Service = service;
  return TableRelationDevoirService().Rechercher(2, OctetsArticle(modele));
}

bool ParcourirServicesDuDevoir(uint32_t devoir, const std::function<bool()>& traitement) {
  TTableDomaine& t = TableRelationDevoirService();
  if (t.Xi() == nullptr) return false;
  return ParcourirLies(t, RelationsDuDevoir(devoir), TableService(), &ARDS::Service,
                       [&] { return ServiceCourant().Supprime == 0 && traitement(); });
}
uint32_t DonnerPremierServiceDuDevoir(uint32_t devoir) {
  uint32_t premier = 0;
  ParcourirServicesDuDevoir(devoir, [&] { return premier = TableService().NumeroCourant(), true; });
  return premier;
}
uint32_t CompterServicesDuDevoir(uint32_t devoir) {
  uint32_t n = 0;
  ParcourirServicesDuDevoir(devoir, [&] { return ++n, false; });
  return n;
}
bool DevoirAUnServiceValide(uint32_t devoir) {
  return ParcourirServicesDuDevoir(devoir, [] { return true; });
}

bool EstPeriodeVerrouilleePourService(uint32_t periode, uint32_t service) {
  return periode != 0 && EstClotureNotesPourService(periode, service);
}
bool EstRelationVerrouillee(const ARDS& r) {
  return EstPeriodeVerrouilleePourService(r.Periode, r.Service) ||
         EstPeriodeVerrouilleePourService(r.SecondePeriode, r.Service);
}

uint8_t DonnerEtatDevoir(uint32_t devoir) {
  const TArticleDevoir d = CopieArticle<TArticleDevoir>(TableDevoir(), devoir);
  uint8_t etat = d.Verrouille != 0 ? 1 : 0;
  for (uint32_t numero : RelationsDuDevoir(devoir))
    if (EstRelationVerrouillee(CopieRDS(numero))) etat |= 2;
  return etat;
}
bool DevoirEstLibre(uint32_t devoir) { return DonnerEtatDevoir(devoir) == 0; }
bool EstDevoirModifiable(uint32_t devoir) { return DevoirEstLibre(devoir); }

bool PeriodesDuDevoirActives(uint32_t devoir, uint32_t service) {
  const std::vector<uint32_t> relations = RelationsDuDevoir(devoir);
  if (relations.empty()) return false;
  for (uint32_t numero : relations) {
    const ARDS r = CopieRDS(numero);
    if (!EstServiceNoteDansPeriode(service, r.Periode)) return false;
    if (r.SecondePeriode != 0 && !EstServiceNoteDansPeriode(service, r.SecondePeriode)) return false;
  }
  return true;
}

bool PeriodeEstUtilisee(uint32_t periode) {
  TTableDomaine& t = TableRelationDevoirService();
  if (t.Xi() == nullptr || periode == 0) return false;
  return !t.Numeros(0, [&] {
              const ARDS& r = RelationDevoirServiceCourante();
              return r.Periode == periode || r.SecondePeriode == periode;
            }).empty();
}

namespace devoirs_gardes {
// A service's walk as a computation over students repeats it for each student: the relations
// it gives, in order, with a copy of each one's assignment, per service and options. A walk
// that reads the period selection (`AvecPeriodeCouvrante`) is not kept.
using TCle = std::tuple<uint32_t, uint8_t, std::vector<uint32_t>>;  // service, switches, teachers
struct TParcoursGarde {
  std::vector<ARDS> relations;
  std::vector<TArticleDevoir> devoirs;  // each relation's assignment, as the walk met it
};
struct TGardes {
  PXi relations = nullptr, devoirs = nullptr;  // the tables the walks were read from
  std::map<TCle, TParcoursGarde> parcours;
  void Oublier() {
    parcours.clear();
    relations = devoirs = nullptr;
  }
};
thread_local TGardes g_gardes;

bool Parcourir(uint32_t service, const TOptionsDevoirsDuService& options,
               const std::function<bool(const ARDS&)>& traitement) {
  std::set<uint32_t> vus, services;
  return ParcourirDevoirsDuServiceDans(service, options, options.Repetition ? nullptr : &vus, services, traitement);
}

// The walk kept for the scope of the answers (made now when it is not kept yet); null when the
// walk is made afresh (outside a scope, or a walk that reads the selection).
const TParcoursGarde* ParcoursGarde(uint32_t service, const TOptionsDevoirsDuService& options) {
  const PXi relations = TableRelationDevoirService().Xi(), devoirs = TableDevoir().Xi();
  if (!ReponsesGardeesOuvertes() || options.AvecPeriodeCouvrante) return nullptr;
  TGardes& gardes = g_gardes;
  if (gardes.relations != relations || gardes.devoirs != devoirs) {
    gardes.Oublier();
    gardes.relations = relations;
    gardes.devoirs = devoirs;
  }
  const uint8_t interrupteurs = uint8_t((options.AvecSousServices ? 1 : 0) | (options.AvecServicesLies ? 2 : 0) |
                                        (options.IgnorerVerrouilles ? 4 : 0) | (options.Repetition ? 8 : 0));
  TCle cle{service, interrupteurs, options.Professeurs};
  auto it = gardes.parcours.find(cle);
  if (it == gardes.parcours.end()) {
    TParcoursGarde parcours;
    Parcourir(service, options, [&](const ARDS& r) {
      parcours.relations.push_back(r);
      parcours.devoirs.push_back(DevoirCourant());
      return false;
    });
    it = gardes.parcours.emplace(std::move(cle), std::move(parcours)).first;
  }
  return &it->second;
}
}  // namespace devoirs_gardes

bool ParcourirRelationsDevoirsDuService(uint32_t service, const TOptionsDevoirsDuService& options,
                                        const std::function<bool(const ARDS&)>& traitement) {
  using namespace devoirs_gardes;
  if (TableRelationDevoirService().Xi() == nullptr || TableDevoir().Xi() == nullptr) return false;
  const TParcoursGarde* garde = ParcoursGarde(service, options);
  if (garde == nullptr) return Parcourir(service, options, traitement);
  // Each assignment current as the walk makes it (one that no longer exists was not kept).
  for (const ARDS& r : garde->relations)
    if (TableDevoir().SurReference(r.Devoir, [&] { return traitement(r); })) return true;
  return false;
}
bool ParcourirDevoirsDuService(uint32_t service, const TOptionsDevoirsDuService& options,
                               const std::function<bool()>& traitement) {
  return ParcourirRelationsDevoirsDuService(service, options, [&](const ARDS&) { return traitement(); });
}
bool ParcourirArticlesDevoirsDuService(uint32_t service, const TOptionsDevoirsDuService& options,
                                       const std::function<bool(uint32_t, const TArticleDevoir&)>& traitement) {
  using namespace devoirs_gardes;
  if (TableRelationDevoirService().Xi() == nullptr || TableDevoir().Xi() == nullptr) return false;
  const TParcoursGarde* garde = ParcoursGarde(service, options);
  if (garde == nullptr)
    return Parcourir(service, options, [&](const ARDS& r) { return traitement(r.Devoir, DevoirCourant()); });
  for (size_t i = 0; i < garde->relations.size(); ++i)
    if (traitement(garde->relations[i].Devoir, garde->devoirs[i])) return true;
  return false;
}
uint32_t CompterDevoirsDuService(uint32_t service) {
  uint32_t n = 0;
  ParcourirDevoirsDuService(service, {}, [&] { return ++n, false; });
  return n;
}
uint32_t CompterDevoirsServicePeriode(uint32_t service, const TOptionsDevoirsDuService& options) {
  uint32_t n = 0;
  ParcourirRelationsDevoirsDuService(service, options, [&](const ARDS& r) {
    if (EstPeriodeDansSelection(r.Periode, false) || EstPeriodeDansSelection(r.SecondePeriode, false)) ++n;
    return false;
  });
  return n;
}

namespace service_avec_periode {
// What an answer of `ExisteServiceAvecPeriode` depends on besides the records: the assignment,
// the class asked (none: `avecClasse` false) and what `EstPeriodeDansSelection` reads, the
// selection. The answers are kept per selection, then per assignment and class: a computation
// asks many assignments in a row under one selection.
struct TSelectionQuestion {
  uint8_t genre;
  uint16_t decoupageRang;
  uint32_t periode;
  int32_t memorisees[2];
  bool operator==(const TSelectionQuestion&) const = default;
};
struct THachageSelection {
  size_t operator()(const TSelectionQuestion& q) const noexcept {
    uint64_t h = (uint64_t{q.periode} << 32 | uint64_t{q.decoupageRang} << 16 | uint64_t{q.genre} << 8) *
                 0x9E3779B97F4A7C15ull;
    h ^= (uint64_t(uint32_t(q.memorisees[0])) << 32 | uint32_t(q.memorisees[1])) + 0x632BE59BD9B4E019ull + (h << 6) +
         (h >> 2);
    return size_t(h ^ (h >> 29));
  }
};
// One selection's answers: with a class asked, by (assignment, class), the answer and the class
// found; without, by assignment.
struct TReponsesSelection {
  std::unordered_map<uint64_t, std::pair<bool, uint32_t>> avecClasse;
  std::unordered_map<uint32_t, bool> sansClasse;
};
// Whether a class's (`groupe` false) or a group's students include one on a day.
struct TPresence {
  uint32_t proprietaire;
  bool groupe;
  double date;
  bool operator==(const TPresence&) const = default;
};
struct THachagePresence {
  size_t operator()(const TPresence& p) const noexcept {
    const double date = p.date == 0 ? 0.0 : p.date;  // -0 and +0 are one day
    uint64_t bits = 0;
    std::memcpy(&bits, &date, sizeof bits);
    const uint64_t h = (uint64_t{p.proprietaire} << 1 | (p.groupe ? 1u : 0u)) * 0x9E3779B97F4A7C15ull ^ bits;
    return size_t(h ^ (h >> 31));
  }
};
struct TGardees {
  PXi relations = nullptr, devoirs = nullptr;  // the tables the answers were read from
  std::unordered_map<TSelectionQuestion, TReponsesSelection, THachageSelection> reponses;
  // The selection of the last question and its answers (null: none yet).
  TSelectionQuestion derniere{};
  TReponsesSelection* reponsesDerniere = nullptr;
  std::unordered_map<TPresence, bool, THachagePresence> presences;
  void Oublier() {
    reponses.clear();
    reponsesDerniere = nullptr;
    presences.clear();
    relations = devoirs = nullptr;
  }
  TReponsesSelection& De(const TSelectionQuestion& selection) {
    if (reponsesDerniere == nullptr || !(selection == derniere)) {
      reponsesDerniere = &reponses[selection];
      derniere = selection;
    }
    return *reponsesDerniere;
  }
};
thread_local TGardees g_gardees;

bool AElevesALaDate(uint32_t proprietaire, bool groupe, double date) {
  const auto present = [] { return true; };
  const auto lire = [&] {
    return groupe ? ParcourirElevesDeGroupe(proprietaire, false, date, date, present)
                  : ParcourirElevesDeClasse(proprietaire, false, date, date, present);
  };
  if (!ReponsesGardeesOuvertes()) return lire();
  const TPresence question{proprietaire, groupe, date};
  auto it = g_gardees.presences.find(question);
  if (it == g_gardees.presences.end()) it = g_gardees.presences.emplace(question, lire()).first;
  return it->second;
}

bool Calculer(uint32_t devoir, double date, uint32_t* classe) {
  for (uint32_t numero : RelationsDuDevoir(devoir)) {
    const ARDS r = CopieRDS(numero);
    if (!EstPeriodeDansSelection(r.Periode, false) && !EstPeriodeDansSelection(r.SecondePeriode, false)) continue;
    if (classe == nullptr) return true;
    TArticleService s{};
    if (!LireService(r.Service, s) || s.Classe == 0 || (*classe != 0 && s.Classe != *classe)) continue;
    if (!(s.Groupe != 0 ? AElevesALaDate(s.Groupe, true, date) : AElevesALaDate(s.Classe, false, date))) continue;
    *classe = s.Classe;
    return true;
  }
  return false;
}
}  // namespace service_avec_periode

TReponsesServiceAvecPeriode::TReponsesServiceAvecPeriode() { OuvrirReponsesGardees(); }
TReponsesServiceAvecPeriode::~TReponsesServiceAvecPeriode() {
  if (!FermerReponsesGardees()) return;
  service_avec_periode::g_gardees.Oublier();
  devoirs_gardes::g_gardes.Oublier();
}

bool ExisteServiceAvecPeriode(uint32_t* classe) {
  const PXi devoirs = TableDevoir().Xi();
  if (devoirs == nullptr) return false;
  return ExisteServiceAvecPeriodeDuDevoir(TableDevoir().NumeroCourant(), DevoirCourant().Date, classe);
}

bool ExisteServiceAvecPeriodeDuDevoir(uint32_t devoir, double date, uint32_t* classe) {
  using namespace service_avec_periode;
  const PXi relations = TableRelationDevoirService().Xi(), devoirs = TableDevoir().Xi();
  if (relations == nullptr || devoirs == nullptr) return false;
  if (!ReponsesGardeesOuvertes()) return Calculer(devoir, date, classe);
  TGardees& gardees = g_gardees;
  if (gardees.relations != relations || gardees.devoirs != devoirs) {
    gardees.Oublier();
    gardees.relations = relations;
    gardees.devoirs = devoirs;
  }
  const TDescriptionPeriode& selection = DescriptionSelection();
  const int32_t* memorisees = ParametresBase().PeriodeCouranteParDecoupage;
  TReponsesSelection& reponses = gardees.De(
      {selection.Genre, selection.DecoupageRang, PeriodeSelectionnee(), {memorisees[1], memorisees[2]}});
  if (classe == nullptr) {
    auto it = reponses.sansClasse.find(devoir);
    if (it == reponses.sansClasse.end()) it = reponses.sansClasse.emplace(devoir, Calculer(devoir, date, nullptr)).first;
    return it->second;
  }
  const uint64_t question = uint64_t{devoir} << 32 | *classe;
  auto it = reponses.avecClasse.find(question);
  if (it == reponses.avecClasse.end()) {
    uint32_t trouvee = *classe;
    const bool existe = Calculer(devoir, date, &trouvee);
    it = reponses.avecClasse.emplace(question, std::make_pair(existe, trouvee)).first;
  }
  if (it->second.first) *classe = it->second.second;
  return it->second.first;
}

uint32_t DonnerServicePrincipalDuDevoir(uint32_t devoir) {
  const uint32_t propre = CopieArticle<TArticleDevoir>(TableDevoir(), devoir).Service;
  if (propre != 0 && !NumerosParChamp(TableRelationDevoirService(), 2, &ARDS::Devoir, devoir, ModeleRDS(propre, 0, 0),
                                      &ARDS::Service)
                          .empty())
    return propre;
  uint32_t service = 0;
  ParcourirServicesDuDevoir(devoir, [&] {
    service = TableService().NumeroCourant();
    if (PositionnerServiceDeGroupeCorrespondant()) service = TableService().NumeroCourant();
    return true;
  });
  return service;
}
uint32_t DonnerPremierePeriodeRelation(uint32_t devoir, uint32_t service) {
  TTableDomaine::TPosition position(TableRelationDevoirService());
  return RechercherRelationDevoirService(devoir, service) ? RelationDevoirServiceCourante().Periode : 0;
}
bool PositionnerRelationDuDevoirPourClasse(uint32_t devoir, uint32_t classe) {
  for (uint32_t numero : RelationsDuDevoir(devoir)) {
    TArticleService s{};
    if (LireService(CopieRDS(numero).Service, s) && s.Classe == classe)
      return LireArticleXi(TableRelationDevoirService().Xi(), numero);
  }
  return false;
}
bool ServiceADesDevoirsDansPeriode(uint32_t periode, uint32_t service) {
  TArticleService s{};
  if (!LireService(service, s)) return false;
  if (s.Classe == 0) {
    for (uint32_t regroupe : ListerServicesRegroupes(service))
      if (ServiceADesDevoirsDansPeriode(periode, regroupe)) return true;
    return false;
  }
  TTableDomaine& t = TableRelationDevoirService();
  if (!NumerosParChamp(t, 4, &ARDS::Service, service, ModeleRDS(service, periode, 0), &ARDS::Periode).empty() ||
      !NumerosParChamp(t, 5, &ARDS::Service, service, ModeleRDS(service, 0, periode), &ARDS::SecondePeriode).empty())
    return true;
  for (uint32_t sous : ListerSousServices(service))
    if (sous != service && ServiceADesDevoirsDansPeriode(periode, sous)) return true;
  return false;
}
bool ServiceADesDevoirsDansPeriodeVerrouillee(uint32_t service) {
  return ParcourirPeriodes([&] {
    const uint32_t periode = TablePeriode().NumeroCourant();
    return EstPeriodeVerrouilleePourService(periode, service) && ServiceADesDevoirsDansPeriode(periode, service);
  });
}

bool ServiceADesDevoirsVerrouilles(uint32_t service) {
  TOptionsDevoirsDuService options;
  options.AvecServicesLies = true;
  return ParcourirDevoirsDuService(service, options, [] {
    for (uint32_t numero : RelationsDuDevoir(TableDevoir().NumeroCourant()))
      if (EstRelationVerrouillee(CopieRDS(numero))) return true;
    return false;
  });
}
bool ServiceSansDevoirVerrouille(uint32_t service) { return !ServiceADesDevoirsVerrouilles(service); }

bool ProfesseurADesDevoirsDuService(uint32_t service, uint32_t professeur) {
  return ParcourirDevoirsDuService(service, {}, [&] {
    for (uint32_t numero : RelationsDuDevoir(TableDevoir().NumeroCourant()))
      if (EstProfesseurDuService(professeur, CopieRDS(numero).Service)) return true;
    return false;
  });
}

bool PeutModifierServiceDansPeriode(uint32_t service, uint32_t periode) {
  if (periode <= 6) return !ServiceADesDevoirsVerrouilles(service);
  if (!EstPeriodeVerrouilleePourService(periode, service)) return true;
  return !ParcourirDevoirsDuService(service, {}, [&] {
    for (uint32_t numero : RelationsDuDevoir(TableDevoir().NumeroCourant())) {
      const ARDS r = CopieRDS(numero);
      if (r.Periode == periode || r.SecondePeriode == periode) return true;
    }
    return false;
  });
}

bool EstDevoirPourClasseDeEleve(uint32_t eleve, uint32_t devoir) {
  const uint32_t classe = DonnerClasseDeEleveALaDate(eleve, CopieArticle<TArticleDevoir>(TableDevoir(), devoir).Date);
  if (classe == 0) return false;
  for (uint32_t numero : RelationsDuDevoir(devoir)) {
    TArticleService s{};
    if (LireService(CopieRDS(numero).Service, s) && s.Classe == classe) return true;
  }
  return false;
}

bool DeplacerDevoirVersService(uint32_t devoir, uint32_t service) {
  if (!TableDevoir().Existe(devoir) || !EstServiceVivant(service) || !DevoirEstLibre(devoir) ||
      !PeriodesDuDevoirActives(devoir, service))
    return false;
  const uint32_t connecte = DonnerProfesseurConnecte();
  if (connecte != 0 &&
      !EstProfesseurDuService(connecte, CopieArticle<TArticleDevoir>(TableDevoir(), devoir).Service))
    return false;
  if (!TableDevoir().SurReference(devoir, [&] { return ModifierServiceDevoir(service); })) return false;
  TArticleService nouveau{};
  LireService(service, nouveau);
  TTableDomaine& t = TableRelationDevoirService();
  t.ParcourirNumeros(RelationsDuDevoir(devoir), [&] {
    uint32_t cible = service;
    if (nouveau.Groupe != 0) {
      TArticleService ancien{};
      LireService(RelationDevoirServiceCourante().Service, ancien);
      for (uint32_t regroupe : ListerServicesRegroupes(service)) {
        TArticleService g{};
        if (LireService(regroupe, g) && g.Classe == ancien.Classe) cible = regroupe;
      }
    }
    ModifierServiceRelationDevoir(cible);
    return false;
  });
  return true;
}

}  // namespace korvale
