/*
 * Holds the services of the school, that is, who teaches which subject to which class or group,
 * and answers the questions other units ask about them. One record type serves four kinds: main
 * services, sub-services, and the copies of both made for each class of a group. Parents and links
 * are stored as idents, while functions take record numbers, and ServiceDeNumero goes from the
 * first to the second. Most queries gather a list of numbers first and then visit it, so that a
 * treatment may change the table. InitialiserService registers the table and fills the hooks
 * through which other units reach it.
 */
#include "domain/reference/KorService.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "domain/competences/KorRelationElevePilierDeCompetence.h"
#include "domain/competences/TraitementsKor_RelationsPiliers.h"
#include "domain/grades/KorSousMatiere.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationNiveauMetaMatiere.h"
#include "domain/reference/KorServiceOperations.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorAutorisationProfesseur.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/system/Duree.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/values/Octets.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/GestionnaireFichier.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/domain/NettoyageBase.h"
#include "netbase/domain/OperationsBase.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/NetTraitement.h"
#include "users/DroitsSession.h"

namespace korvale {

// The subject is a plain value and not a reference like the teacher, the class or the group,
// because the table it points to depends on ServiceMatiere. The converters below translate it by
// hand.
#define CHAMPS_SERVICE(X)                                                                                   \
  X(Ident, champ::Valeur) X(ServiceMatiere, champ::Valeur) X(Supprime, champ::Valeur)                        \
      X(Reglage10, champ::Valeur) X(Reglage11, champ::Valeur) X(Reglage12, champ::Valeur)                   \
          X(Reglage13, champ::Valeur) X(Reglage14, champ::Valeur) X(Reglage15, champ::Valeur)               \
              X(Reglage16, champ::Valeur) X(Reglage17, champ::Valeur) X(Reglage18, champ::Valeur)           \
                  X(Reglage19, champ::Valeur) X(Reglage20, champ::Valeur) X(Facultatif, champ::Valeur)      \
                      X(Perimetre, champ::MemoireSeule) X(ReglagesPropres, champ::Valeur)                   \
                          X(Pere, champ::Valeur) X(Lien, champ::Valeur) X(SRM, champ::Reference(".SRM").Effacer())    \
                              X(Matiere, champ::Valeur) X(Professeur, champ::Reference(".PRO").Effacer())             \
                                  X(Classe, champ::Reference(".CLA").Effacer()) X(Groupe, champ::Reference(".GRO").Effacer())   \
                                      X(Programme, champ::Reference(".RMM").Effacer()) X(Valeur1, champ::Valeur)      \
                                          X(Valeur2, champ::Valeur) X(RangBulletin, champ::Valeur)          \
                                              X(VolumeHoraire, champ::Valeur) X(CoEnseigne, champ::Valeur)  \
                                                  X(IndicateurBulletin, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampService, TArticleService, CHAMPS_SERVICE)
#undef CHAMPS_SERVICE

namespace {
namespace CSe = ChampService;
using TArticleSer = TArticleService;

// The subject (or sub-subject) travels as an ident whose table depends on the kind of service,
// so every layout is a field map without it (filler at offset 32) completed by the converters.
#define KORVALE_PLACES_TETE_SERVICE(reglagesPropres)                                                        \
  {CSe::Ident}, {CSe::ServiceMatiere}, {CSe::Supprime}, {CSe::Reglage10}, {CSe::Reglage11}, {CSe::Reglage12}, \
      {CSe::Reglage13}, {CSe::Reglage14}, {CSe::Reglage15}, {CSe::Reglage16}, {CSe::Reglage17},                 \
      {CSe::Reglage18}, {CSe::Reglage19}, {CSe::Reglage20}, {CSe::Facultatif}, reglagesPropres, {CSe::Pere},    \
      {CSe::Lien}, {CSe::SRM}, Bourrage(4), {CSe::Professeur}, {CSe::Classe}, {CSe::Groupe}, {CSe::Programme},  \
      {CSe::Valeur1}, {CSe::Valeur2}
// Table files: byte 18 the own-settings flag, byte 19 filler.
#define KORVALE_REGLAGES_FICHIER_SERVICE {CSe::ReglagesPropres}, Bourrage(1)
// Sections: memory bytes 8 to 23 (the perimeter mark, memory only, as a filler byte).
#define KORVALE_REGLAGES_SECTION_SERVICE Bourrage(1), {CSe::ReglagesPropres}
// The shared head ends at byte 60 and the hourly volume takes 60 to 63. The last four bytes are
// filler for the map only: LireArticleService and EcrireArticleService handle the 32-bit
// co-teaching value there.
inline constexpr TPlaceFichier PLACES_SERVICE_68[] = {KORVALE_PLACES_TETE_SERVICE(KORVALE_REGLAGES_FICHIER_SERVICE),
                                                      {CSe::VolumeHoraire}, Bourrage(4)};
// After the head come the rank at 60, the volume at 64, the co-teaching flag at 68, the
// report-card flag at 69 and two bytes of filler, 72 in all.
inline constexpr TPlaceFichier PLACES_SERVICE_72[] = {KORVALE_PLACES_TETE_SERVICE(KORVALE_REGLAGES_FICHIER_SERVICE),
                                                      {CSe::RangBulletin},      {CSe::VolumeHoraire},
                                                      {CSe::CoEnseigne},        {CSe::IndicateurBulletin},
                                                      Bourrage(2)};
inline constexpr TPlaceFichier PLACES_SECTION_SERVICE_68[] = {
    KORVALE_PLACES_TETE_SERVICE(KORVALE_REGLAGES_SECTION_SERVICE), {CSe::VolumeHoraire}, Bourrage(4)};
// Four bytes longer than the table record: the co-teacher's ident sits at 68, so the co-teaching
// flag moves to 72 and the report-card flag to 73.
inline constexpr TPlaceFichier PLACES_SECTION_SERVICE_76[] = {
    KORVALE_PLACES_TETE_SERVICE(KORVALE_REGLAGES_SECTION_SERVICE),
    {CSe::RangBulletin},
    {CSe::VolumeHoraire},
    Bourrage(4),  // the co-teacher of a teacher's file
    {CSe::CoEnseigne},
    {CSe::IndicateurBulletin},
    Bourrage(2)};
#undef KORVALE_REGLAGES_SECTION_SERVICE
#undef KORVALE_REGLAGES_FICHIER_SERVICE
#undef KORVALE_PLACES_TETE_SERVICE
// The four layouts are named objects because the converters take them as template reference
// parameters, which needs objects of static storage.
inline constexpr TDispositionFichier CARTE_SERVICE_68{.Taille = 68, .Places = PLACES_SERVICE_68};
inline constexpr TDispositionFichier CARTE_SERVICE_72{.Taille = 72, .Places = PLACES_SERVICE_72};
inline constexpr TDispositionFichier CARTE_SECTION_SERVICE_68{.Taille = 68, .Places = PLACES_SECTION_SERVICE_68};
inline constexpr TDispositionFichier CARTE_SECTION_SERVICE_76{.Taille = 76, .Places = PLACES_SECTION_SERVICE_76};
// Four bytes of ident, sixteen of flags, settings and filler, then parent, link and SRM at four
// bytes each: 4 + 16 + 12 = 32, where the layouts leave their four bytes of filler.
inline constexpr uint32_t OFFSET_MATIERE_FICHIER_SERVICE = 32;

// A subject ident of a file to a record number of its table (sub-subjects for a sub-service):
// translated first while a file is merged; kept as it stands while that table is not served.
uint32_t MatiereServiceVersMemoire(uint8_t serviceMatiere, uint32_t ident) {
  const TTableDomaine* ref = DonnerTableDomaine(serviceMatiere != 0 ? ".MAT" : ".SSM");
  if (ref == nullptr) return ident;
  int32_t i = static_cast<int32_t>(ident);
  // The translation changes `i` in place. An ident with no counterpart in this base becomes 0, so
  // the service is left without subject and does not point to an unrelated one.
  if (i != 0 && ExistentCorrespondances() && !TraduireIdentFichier(i, ref->Description().Code)) i = 0;
  return i != 0 ? ref->DonnerReference(static_cast<uint32_t>(i)) : 0;
}
uint32_t MatiereServiceVersFichier(uint8_t serviceMatiere, uint32_t numero) {
  // The same choice of table as on reading; the two have to agree, or a service written and read
  // back would change subject. 0 stays 0.
  const TTableDomaine* ref = DonnerTableDomaine(serviceMatiere != 0 ? ".MAT" : ".SSM");
  return ref == nullptr || numero == 0 ? numero : ref->DonnerIdent(numero);
}

// Every layout of a service: its field map, then the subject and what the layout holds its own
// way (a 68-byte record has no rank nor report-card flag and a 32-bit co-teaching value).
template <const TDispositionFichier& Carte, bool Ancien>
bool LireArticleService(const uint8_t* fichier, uint8_t* memoire) {
  // The mapped fields come first, because ServiceMatiere has to be filled before the next line can
  // choose the table of the subject.
  TableService().VersMemoire(Carte, fichier, memoire, 0);
  auto& a = *reinterpret_cast<TArticleSer*>(memoire);
  a.Matiere = MatiereServiceVersMemoire(a.ServiceMatiere, octets_le::LireU32(fichier + OFFSET_MATIERE_FICHIER_SERVICE));
  // Parent and link are idents of this very table, code 44, and the engine takes them as plain
  // values. While a file is merged they are translated here, and one without a counterpart becomes
  // 0. Only a sub-service has its parent translated; a main service keeps the ident it came with.
  if (ExistentCorrespondances()) {
    int32_t pere = static_cast<int32_t>(a.Pere), lien = static_cast<int32_t>(a.Lien);
    if (a.ServiceMatiere == 0 && pere != 0 && !TraduireIdentFichier(pere, 44)) pere = 0;
    if (lien != 0 && !TraduireIdentFichier(lien, 44)) lien = 0;
    a.Pere = static_cast<uint32_t>(pere);
    a.Lien = static_cast<uint32_t>(lien);
  }
  if (Ancien) {
    // -1 means that the service has no rank of its own, and DonnerRangBulletinService then works
    // one out from the order of the subjects.
    a.RangBulletin = -1;
    a.IndicateurBulletin = 1;
    // The last four bytes of the old record, at 68 - 4 = 64, hold the co-teaching value in 32
    // bits. Whatever is not 0 becomes 1.
    a.CoEnseigne = octets_le::LireU32(fichier + Carte.Taille - 4) != 0 ? 1 : 0;
  }
  // The perimeter mark is not read from the file, so a service that has just been read starts
  // inside the perimeter.
  a.Perimetre = 1;
  return true;
}
template <const TDispositionFichier& Carte, bool Ancien>
bool EcrireArticleService(const uint8_t* memoire, uint8_t* fichier) {
  // The map writes the whole record first; the subject, and the co-teaching value of the old
  // layout, then go over its filler bytes.
  TableService().VersFichier(Carte, memoire, fichier, 0);
  const TArticleSer a = ArticleDeOctets<TArticleSer>(memoire);
  octets_le::EcrireU32(fichier + OFFSET_MATIERE_FICHIER_SERVICE, MatiereServiceVersFichier(a.ServiceMatiere, a.Matiere));
  if (Ancien) octets_le::EcrireU32(fichier + Carte.Taille - 4, a.CoEnseigne);
  return true;
}
// The place lists are empty because the two converters do all the work. Files before version 9
// take the 68-byte form, the others the 72-byte one.
inline constexpr TDispositionFichier DISPOSITIONS_SERVICE[] = {
    {{9, 0, 0, 0}, 68, {}, LireArticleService<CARTE_SERVICE_68, true>, EcrireArticleService<CARTE_SERVICE_68, true>},
    {{}, 72, {}, LireArticleService<CARTE_SERVICE_72, false>, EcrireArticleService<CARTE_SERVICE_72, false>}};
// A section record of a co-taught service, in the file of a teacher who teaches it without
// being its main teacher, names that teacher at offset 68 (the merge then knows the teacher is
// concerned by the record).
inline constexpr uint32_t OFFSET_CO_ENSEIGNANT_SECTION_SERVICE = 68;
// Declared ahead for the list below; its body needs the queries on main services and teachers
// defined further down.
bool EcrireSectionService(const uint8_t* memoire, uint8_t* fichier);
inline constexpr TDispositionFichier DISPOSITIONS_SECTION_SERVICE[] = {
    {{9, 0, 0, 0},
     68,
     {},
     LireArticleService<CARTE_SECTION_SERVICE_68, true>,
     EcrireArticleService<CARTE_SECTION_SERVICE_68, true>},
    {{}, 76, {}, LireArticleService<CARTE_SECTION_SERVICE_76, false>, EcrireSectionService}};

// Key numbers start at 2 in the order of this list, up to 7. Supprime leads each key, so the live
// records stand together at the front and a walk can stop at the first deleted one. Key 3 is the
// unique one: two live services cannot share kind, subject, class, group and teacher. In key 2 the
// kind is sorted downwards, which puts main services before sub-services.
inline constexpr TCleTable CLES_SERVICE[] = {
    {false,
     {KORVALE_SEGMENT(TArticleSer, Supprime, ComparerOctets), KORVALE_SEGMENT(TArticleSer, Lien, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleSer, ServiceMatiere, ComparerOctetsDecroissant),
      KORVALE_SEGMENT(TArticleSer, Pere, ComparerCardinaux), KORVALE_SEGMENT(TArticleSer, Ident, ComparerCardinaux)}},
    {true,
     {KORVALE_SEGMENT(TArticleSer, Supprime, ComparerOctets),
      KORVALE_SEGMENT(TArticleSer, ServiceMatiere, ComparerOctets),
      KORVALE_SEGMENT(TArticleSer, Matiere, ComparerCardinaux), KORVALE_SEGMENT(TArticleSer, Classe, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleSer, Groupe, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleSer, Professeur, ComparerCardinaux)}},
    {false,
     {KORVALE_SEGMENT(TArticleSer, Supprime, ComparerOctets),
      KORVALE_SEGMENT(TArticleSer, Professeur, ComparerCardinaux)}},
    {false,
     {KORVALE_SEGMENT(TArticleSer, Supprime, ComparerOctets), KORVALE_SEGMENT(TArticleSer, Groupe, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleSer, Classe, ComparerCardinaux)}},
    {false,
     {KORVALE_SEGMENT(TArticleSer, Supprime, ComparerOctets), KORVALE_SEGMENT(TArticleSer, Classe, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleSer, Groupe, ComparerCardinaux)}},
    {false,
     {KORVALE_SEGMENT(TArticleSer, Supprime, ComparerOctets), KORVALE_SEGMENT(TArticleSer, Pere, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleSer, ServiceMatiere, ComparerOctets)}}};
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_SERVICE[] = {
    {0x0201, CSe::Valeur1},
    {0x0202, CSe::Valeur2},
    {0x0203, CSe::Reglage19},
    {0x0204, CSe::Reglage20},
    {0x0205, CSe::Facultatif},
    {0x0207, CSe::VolumeHoraire},
    {0x020B, CSe::Reglage19, true, true},
    {0x020D, CSe::RangBulletin},
    {0x020E, CSe::RangBulletin, true},
    {0x0210, CSe::IndicateurBulletin},
    {0x0211, CSe::IndicateurBulletin, true}};

void InitialiserOctetsService(uint8_t* article) {
  InitialiserArticleService(*reinterpret_cast<TArticleSer*>(article));
}
// A section's record without teacher that is not a class part, or a sub-service without
// sub-subject, is dropped.
bool GarderServiceSection(const uint8_t* article) {
  const TArticleSer a = ArticleDeOctets<TArticleSer>(article);
  if (a.Professeur == 0 && !EstPartieClasse(a)) return false;
  return !(a.ServiceMatiere == 0 && a.Matiere == 0);
}

// ---- Requests ---- (the creations: KorServiceOperations)
bool ModifierReglagesServicesRecus(TContexteRequete& r);
bool ModifierLienServiceRecu(TContexteRequete& r);
bool CopierRangsBulletinRecus(TContexteRequete& r);
// 0x0209: the 24-byte block: the two setting values, the .SRM ident, then setting bytes 10, 11,
// 12, 18, 19, 20, 13, 14, 15, 16, 17 and the own-settings flag; then the services.
inline constexpr TChampRequete LU_REGLAGES_SERVICES[] = {lu::Entier, lu::Entier, lu::Entier, lu::Octet, lu::Octet,
                                                        lu::Octet,  lu::Octet,  lu::Octet,  lu::Octet, lu::Octet,
                                                        lu::Octet,  lu::Octet,  lu::Octet,  lu::Octet, lu::Octet};
// 0x020F: the source class, then the classes whose report-card ranks it gives.
inline constexpr TChampRequete LU_COPIE_RANGS_SERVICE[] = {lu::Reference(".CLA")};
// The length has to match the 11 bytes that the handler of 0x0208 copies into the base parameters.
inline constexpr TChampRequete LU_REGLAGES_DEFAUT_SERVICES[] = {lu::Octets(11)};
// Several handlers end with a comma and true, since the routine they call answers nothing useful
// as a result. The services of 0x0301 are deleted through SupprimerService and not by emptying the
// table, so that what depends on them goes too.
inline constexpr TRequeteTable REQUETES_SERVICE[] = {
    {0x0100, {}, CreerServiceRecu},
    {0x0101, LU_CREATION_SOUS_SERVICE, CreerSousServiceRecu},
    {0x0206, {}, [](TContexteRequete& r) { return ModifierFacultatifServices(r.Liste(), uint8_t(r.Parametre())), true; },
     TFormeRequete::Liste},
    // The 11 default setting bytes, then every service that keeps the defaults.
    {0x0208, LU_REGLAGES_DEFAUT_SERVICES,
     [](TContexteRequete& r) {
       std::memcpy(ParametresBase().ReglagesServicesParDefaut, r.Octets(0), 11);
       return RemettreReglagesParDefautServices();
     }},
    {0x0209, LU_REGLAGES_SERVICES, ModifierReglagesServicesRecus, TFormeRequete::Liste},
    {0x020C, lu::UN_ENTIER, ModifierLienServiceRecu, TFormeRequete::Parametre},
    {0x020F, LU_COPIE_RANGS_SERVICE, CopierRangsBulletinRecus},
    {0x0300, {}, RoutineFaite<SupprimerService>, TFormeRequete::Parametre},
    {0x0301, {}, [](TContexteRequete& r) { return r.Table().SupprimerTous(SupprimerService), true; }},
    {0x0302, {}, [](TContexteRequete& r) { return SupprimerServices(r.Liste()), true; }, TFormeRequete::Liste},
};
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_SERVICE = {.Extension = ".SER",
                                                          .Code = 44,
                                                          .Compteur = 40,
                                                          .Famille = 0x31,
                                                          .RequetesChamps = CHAMPS_MODIFIES_SERVICE,
                                                          .TailleMemoire = sizeof(TArticleSer),
                                                          .Champs = CSe::CHAMPS,
                                                          .Dispositions = DISPOSITIONS_SERVICE,
                                                          .Cles = CLES_SERVICE,
                                                          .Initialiser = InitialiserOctetsService,
                                                          .DispositionsMonoFichier = DISPOSITIONS_SECTION_SERVICE,
                                                          .GarderMonoFichier = GarderServiceSection,
                                                          .Requetes = REQUETES_SERVICE};
static_assert(EstDescriptionValide(DESCRIPTION_SERVICE));

namespace {
// Gives a record of zeros when the number is 0 or cannot be read. The functions below rely on it:
// they test Ident against 0 to know that there is no such service, and need no other error path.
TArticleSer LireSer(uint32_t service) {
  TArticleSer a{};
  if (service != 0 && TableService().Xi() != nullptr) CopierArticleXi(TableService().Xi(), service, &a);
  return a;
}
bool ServiceVivant(uint32_t service) {
  return service != 0 && TableService().Existe(service) && LireSer(service).Supprime == 0;
}

// The live records of key `cle` from the model's key fields while `tantQue` holds, key order.
std::vector<uint32_t> ServicesDepuis(int32_t cle, const TArticleSer& modele,
                                     const std::function<bool(const TArticleSer&)>& tantQue) {
  if (TableService().Xi() == nullptr) return {};
  // The walk ends at the first record that fails the test and does not skip it, so `tantQue` may
  // only test what the key sorts by. The model's Supprime is 0, which starts the walk among the
  // live records. What comes back is a list of numbers, unaffected by later moves of the current
  // record.
  return TableService().NumerosDepuis(cle, &modele, [&](const uint8_t* octets) {
    const TArticleSer a = ArticleDeOctets<TArticleSer>(octets);
    return a.Supprime == 0 && tantQue(a);
  });
}
// Calls back on each listed record still live, the service current, the position restored.
bool ParcourirListeServices(const std::vector<uint32_t>& services, const std::function<bool()>& traitement) {
  TTableDomaine& t = TableService();
  if (t.Xi() == nullptr) return false;
  TTableDomaine::TPosition position(t);
  bool resultat = false;
  // Each number is checked again when its turn comes, because a treatment may have deleted
  // services further on in the list. The first true ends the visit, so the answer is true exactly
  // when a treatment gave true.
  for (uint32_t s : services)
    if (ServiceVivant(s) && LireArticleXi(t.Xi(), s) && (resultat = traitement())) return true;
  return resultat;
}
// Removes duplicates as well as sorting. EstProfesseurDuService runs a binary search on such a
// list, so the order is more than a matter of display.
std::vector<uint32_t> Trier(std::vector<uint32_t> v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}
// Every live record whose fields `filtre` accepts, record-number order.
std::vector<uint32_t> ServicesFiltres(const std::function<bool(const TArticleSer&)>& filtre) {
  std::vector<uint32_t> liste;
  TTableDomaine& t = TableService();
  if (t.Xi() == nullptr) return liste;
  // Goes through the whole table, with no key to shorten it; meant for conditions that no key
  // starts with.
  t.Parcourir([&] {
    const TArticleSer& a = ServiceCourant();
    if (a.Supprime == 0 && filtre(a)) liste.push_back(t.NumeroCourant());
    return false;
  });
  return Trier(std::move(liste));
}
std::vector<uint32_t> ServicesDeClasse(uint32_t classe, bool avecGroupes) {
  TArticleSer m{};
  m.Classe = classe;
  // Key 6 sorts by class and then by group, so the services without group come first in their
  // class. Stopping at the first one with a group therefore loses nothing when `avecGroupes` is
  // false.
  return ServicesDepuis(6, m, [&](const TArticleSer& a) { return a.Classe == classe && (avecGroupes || a.Groupe == 0); });
}
std::vector<uint32_t> ServicesDeGroupe(uint32_t groupe, bool avecClasses) {
  TArticleSer m{};
  m.Groupe = groupe;
  // The same reasoning as for classes, with key 5: within a group, the records without class come
  // first.
  return ServicesDepuis(5, m, [&](const TArticleSer& a) { return a.Groupe == groupe && (avecClasses || a.Classe == 0); });
}
// The records of key 7 under parent number `pere` of kind `serviceMatiere`.
std::vector<uint32_t> EnfantsDe(uint32_t pere, uint8_t serviceMatiere) {
  // `pere` is an ident, not a record number as in most functions here. The parent itself can come
  // back among its children when its own Pere names it, which is why callers filter it out.
  TArticleSer m{};
  m.Pere = pere;
  m.ServiceMatiere = serviceMatiere;
  return ServicesDepuis(7, m, [&](const TArticleSer& a) { return a.Pere == pere && a.ServiceMatiere == serviceMatiere; });
}
// The bridge between the two ways of naming a service: Pere, Lien and Ident hold idents, while a
// variable called `service` holds a record number. Mixing them up compiles without a word, as both
// are uint32_t.
uint32_t ServiceDeNumero(uint32_t numero) {
  return numero != 0 && TableService().Xi() != nullptr ? TableService().DonnerReference(numero) : 0;
}
// The sub-services of a main service (a class part: the mirrors of its class under the group
// service's sub-services).
std::vector<uint32_t> SousServicesDe(uint32_t service) {
  const TArticleSer a = LireSer(service);
  // A sub-service has no sub-services of its own in this sense, and a number that names nothing
  // gives a zero record; both answer an empty list.
  if (a.ServiceMatiere == 0 || a.Ident == 0) return {};
  if (!EstPartieClasse(a)) {
    std::vector<uint32_t> liste = EnfantsDe(a.Ident, 0);
    std::erase_if(liste, [&](uint32_t s) { return s == service; });
    return liste;
  }
  // A class part has no direct sub-services, so they are reached through its group service. If the
  // group service has two sub-services and covers classes A and B, there are four mirrors, and the
  // class part of A gets the two whose class is A.
  std::vector<uint32_t> miroirs;
  for (uint32_t s : EnfantsDe(a.Pere, 0))
    for (uint32_t m : EnfantsDe(LireSer(s).Ident, 0))
      if (LireSer(m).Classe == a.Classe) miroirs.push_back(m);
  return miroirs;
}
// The main service a record depends on: itself, or for a sub-service its parent (for a mirror,
// the class part of its class).
uint32_t ServicePrincipalDe(uint32_t service) {
  TArticleSer a = LireSer(service);
  // A main service is its own answer, and so is a number that names nothing, which comes back
  // unchanged. Callers that care compare the result with what they gave or test its Ident.
  if (a.Ident == 0 || a.ServiceMatiere != 0) return service;
  const uint32_t pere = ServiceDeNumero(a.Pere);
  // Three cases remain distinct: a plain sub-service stops at its parent, while a mirror goes up
  // two levels, to the group's sub-service and to the group service, then down to the class part
  // of its own class.
  if (!EstMiroir(a)) return pere;
  // A mirror: its parent is the group's sub-service, whose parent is the group service; the
  // class part of the mirror's class is one of the group service's grouped services.
  const uint32_t groupe = ServiceDeNumero(LireSer(pere).Pere);
  for (uint32_t p : EnfantsDe(LireSer(groupe).Ident, 1))
    if (LireSer(p).Classe == a.Classe && p != groupe) return p;
  // The group service has no class part for this class, so the mirror has no main service, and
  // callers have to expect 0.
  return 0;
}
std::vector<uint32_t> ServicesLies(uint32_t service) {
  const uint32_t numero = LireSer(service).Ident;
  if (numero == 0) return {};
  TArticleSer m{};
  m.Lien = numero;
  m.ServiceMatiere = 1;
  // Key 2 sorts by link and then main services first, so the walk begins at the first linked main
  // service and stops at the first linked sub-service or at the next link. It comes back in
  // record-number order, not in key order.
  return Trier(ServicesDepuis(2, m, [&](const TArticleSer& a) { return a.Lien == numero && a.ServiceMatiere == 1; }));
}
std::vector<uint32_t> SousServicesFiltres(uint32_t service, bool filtrePeriode, const TDescriptionPeriode& periode) {
  std::vector<uint32_t> liste = SousServicesDe(service);
  const auto& actif = CrochetsService().SousServiceActifDansPeriode;
  // Without the hook the period cannot be judged, and the full list is returned as if no period
  // had been asked for.
  if (filtrePeriode && actif) std::erase_if(liste, [&](uint32_t s) { return !actif(s, periode); });
  return liste;
}
// The teachers found in the sub-services, each once and in record-number order. Sub-services
// without teacher add nothing.
std::vector<uint32_t> ProfesseursSousServices(uint32_t service) {
  std::vector<uint32_t> profs;
  for (uint32_t s : SousServicesDe(service))
    if (const uint32_t p = LireSer(s).Professeur) profs.push_back(p);
  return Trier(std::move(profs));
}

// Records of other tables that name a service follow its deletion.
void SupprimerServicesOu(const std::function<bool(const TArticleSer&)>& filtre) {
  // The list is drawn up before the first deletion, as deleting moves the current record. Each
  // service is then tested again, because one deletion also takes its sub-services and class
  // parts, which may stand further on in the same list.
  TTableDomaine& t = TableService();
  for (uint32_t s : ServicesFiltres(filtre))
    if (ServiceVivant(s)) t.SurReference(s, SupprimerService);
}

// ---------------------------------------------------------------- sections

// The teacher whose file is being written (ident): the file's, or the connected one in a base
// restricted to a teacher; 0 outside a teacher's file.
uint32_t ProfesseurFichierEcrit() {
  if (!EstModeFichierProfesseur() && !EstBaseRestreinteProfesseur()) return 0;
  const TBaseMonoFichier* base = DonnerBaseMonoFichierEnEcriture();
  if (base != nullptr && base->Professeur != 0) return base->Professeur;
  return EstBaseRestreinteProfesseur() ? static_cast<uint32_t>(DonnerIdentProfesseurConnecte()) : 0;
}

bool EcrireSectionService(const uint8_t* memoire, uint8_t* fichier) {
  // Comes first because the layout has filler at the co-teacher's place; the ident goes over it
  // afterwards.
  EcrireArticleService<CARTE_SECTION_SERVICE_76, false>(memoire, fichier);
  const uint32_t ident = ProfesseurFichierEcrit();
  if (ident == 0) return true;
  const uint32_t professeur = DonnerReferenceProfesseur(ident);
  const uint32_t service = ServiceDeNumero(ArticleDeOctets<TArticleSer>(memoire).Ident);
  const uint32_t principal = ServicePrincipalDe(service);
  // The mark is written only for a co-taught service whose main teacher is someone else and which
  // this teacher does teach. LireServicesFichierProfesseur reads it back to decide that the record
  // concerns the teacher, whose name is not in the Professeur field.
  if (professeur != 0 && principal != 0 && LireSer(principal).CoEnseigne != 0 &&
      LireSer(principal).Professeur != professeur && EstProfesseurDuService(professeur, service))
    octets_le::EcrireU32(fichier + OFFSET_CO_ENSEIGNANT_SECTION_SERVICE, ident);
  return true;
}

// A file's record and a base's record designate the same service.
bool EstMemeService(const TArticleSer& a, const TArticleSer& b) {
  // The fields compared are those of the unique key 3 without Supprime, so a service deleted on
  // one side is still recognised as the same.
  return a.ServiceMatiere == b.ServiceMatiere && a.Professeur == b.Professeur && a.Matiere == b.Matiere &&
         a.Classe == b.Classe && a.Groupe == b.Groupe;
}

// One record of a teacher's file merged (see `LireServicesFichierProfesseur`).
void FusionnerServiceFichierProfesseur(const TArticleSer& a, uint32_t identFichier, bool concerne) {
  // Decides what a record of the file does to the base, in three steps: the same service under the
  // same ident is updated or deleted; otherwise one that is deleted or does not concern the
  // teacher creates nothing; the rest is found or created. The ident correspondence noted on the
  // way lets later records of the file that name this service be translated.
  TTableDomaine& t = TableService();
  std::array<int32_t, 10>& statistiques = DonnerStatistiquesFusion();
  // The ident alone is not enough: it may since have been given to another service in the base,
  // and the fields have to agree too.
  if (t.RechercherParIdent(identFichier) && EstMemeService(ServiceCourant(), a)) {
    const uint32_t service = t.NumeroCourant();
    if (concerne && a.Supprime != 0) {
      SupprimerService();
      ++statistiques[StatistiqueFusionServicesSupprimes];
      return;
    }
    // The ident maps to itself, which is noted even when the record does not concern the teacher,
    // since other records may still refer to it.
    AjouterCorrespondanceIdent(44, int32_t(identFichier), int32_t(identFichier));
    if (!concerne || a.Supprime != 0) return;
    if (a.ServiceMatiere == 0) {
      // A sub-service takes the contents of the file but keeps its place in the base: position,
      // ident, parent and link stay those of the current record. For a main service the branch
      // below leaves the fields alone and runs a hook.
      TArticleSer b = a;
      const TArticleSer& c = ServiceCourant();
      b.Position = c.Position;
      b.Ident = c.Ident;
      b.Pere = c.Pere;
      b.Lien = c.Lien;
      b.Perimetre = 1;
      ModifierArticleService(b);
    } else {
      CrochetsService().SupprimerRelationsElevesNonVerrouillees.Executer(service);
    }
    return;
  }
  // Deleted in the file and not found here: there is nothing to delete, and no correspondence is
  // noted.
  if (a.Supprime != 0) return;
  if (!concerne) {
    // Noted with 0, so that what refers to this service in the file finds no service in the base.
    AjouterCorrespondanceIdent(44, int32_t(identFichier), 0);
    return;
  }
  bool existait = false, ok = false;
  // A class part is looked up and not created here. A main service is created first and, when that
  // is refused, looked up, since key 3 allows it only once. A sub-service needs its parent,
  // already translated when the record was read.
  if (EstPartieClasse(a)) {
    ok = existait = RechercherService(1, a.Matiere, a.Classe, a.Professeur, a.Groupe);
  } else if (a.ServiceMatiere != 0) {
    ok = CreerService(a, {}, false);
    if (!ok) ok = existait = RechercherService(1, a.Matiere, a.Classe, a.Professeur, a.Groupe);
  } else {
    const uint32_t principal = ServiceDeNumero(a.Pere);
    // Searched before the creation call only to know whether the service was there, which keeps it
    // out of the count of services created.
    existait = principal != 0 && RechercherService(0, a.Matiere, a.Classe, a.Professeur, a.Groupe);
    ok = principal != 0 && CreerSousService(principal, a.Matiere, 256, false, a.Professeur, true, true);
  }
  // Relies on the creation or the search having left the table on the service, whose ident is read
  // here. A failure notes 0.
  AjouterCorrespondanceIdent(44, int32_t(identFichier), ok ? int32_t(t.IdentCourant()) : 0);
  if (ok && !existait) ++statistiques[StatistiqueFusionServicesCrees];
}

// Fills the hooks declared by the units for teachers, groups, subjects, classes and pillars, so
// that those units can delete or question services without including this one. Each hook is
// entered under the same unit name.
void InstallerCrochetsService() {
  const char* unite = "KorService";
  CrochetsProfesseur().SupprimerServices.Enregistrer(
      unite, [](uint32_t professeur) { SupprimerServicesOu([=](const TArticleSer& a) { return a.Professeur == professeur; }); });
  CrochetsGroupe().SupprimerServices.Enregistrer(
      unite, [](uint32_t groupe) { SupprimerServicesOu([=](const TArticleSer& a) { return a.Groupe == groupe; }); });
  CrochetsMatiere().SupprimerServices.Enregistrer(unite, [](uint32_t matiere) {
    // The test on the kind is needed because Matiere holds a sub-subject's number in a
    // sub-service, and that number can equal the one of an unrelated subject.
    SupprimerServicesOu([=](const TArticleSer& a) { return a.ServiceMatiere != 0 && a.Matiere == matiere; });
  });
  // A class made history or deleted loses its services.
  CrochetsClasse().QuitterClasse.Enregistrer(
      unite, [](uint32_t classe) { SupprimerServicesOu([=](const TArticleSer& a) { return a.Classe == classe; }); });
  // The group's class parts (and their mirrors) of a class none of whose students is in the group.
  CrochetsRelationGroupeEleve().SupprimerServicesClasseDeGroupe.Enregistrer(unite, [](uint32_t groupe, uint32_t classe) {
    SupprimerServicesOu(
        [=](const TArticleSer& a) { return a.ServiceMatiere != 0 && a.Groupe == groupe && a.Classe == classe; });
  });
  // A student joining a group gives its class the copies of the group's services; a student
  // changing class moves them to the new class.
  CrochetsRelationGroupeEleve().CreerServicesClasseDeGroupe.Enregistrer(unite, CreerServicesClasseDeGroupe);
  CrochetsRelationClasseEleve().DeplacerPartiesClasseDuGroupe.Installer(unite, DeplacerServicesClasseDeGroupe);
  // The callback answers true at once, so the visit ends on the first service and its result says
  // whether the teacher has one.
  CrochetsProfesseur().AServices.Installer(
      unite, [](uint32_t professeur) { return ParcourirServicesDeProfesseur(professeur, [] { return true; }); });
  CrochetsProfesseur().CollecterProfesseursDeClasse.Enregistrer(
      unite, [](uint32_t classe, std::vector<uint32_t>& professeurs) {
        // Adds one entry per service: the same teacher can come back several times, and 0 is added
        // for a service without teacher.
        for (uint32_t s : ServicesDeClasse(classe, true)) professeurs.push_back(LireSer(s).Professeur);
      });
  TCrochetsPiliers& piliers = CrochetsPiliers();
  piliers.MatiereDeService.Installer(unite, DonnerMatiereService);
  piliers.EstProfesseurDuService.Installer(unite, EstProfesseurDuService);
  piliers.ServicesPrincipauxDeProfesseur.Installer(unite, [](uint32_t professeur) {
    std::vector<uint32_t> services;
    ParcourirServicesDeProfesseur(professeur, [&] {
      uint32_t s = TableService().NumeroCourant();
      TArticleSer a = ServiceCourant();
      // A sub-service is replaced by its parent, in both `s` and `a`. For a mirror that parent is
      // the group's sub-service, still not a main service, and the next line leaves it out.
      if (a.ServiceMatiere == 0) a = LireSer(s = ServiceDeNumero(a.Pere));
      if (s == 0 || a.ServiceMatiere == 0) return false;
      services.push_back(s);
      // Link targets are added beside the service itself, so the list can hold the same number
      // twice.
      if (const uint32_t lie = ServiceDeNumero(a.Lien)) services.push_back(lie);
      return false;
    });
    return services;
  });
  piliers.ServiceLV1DeEleve.Installer(unite, [](uint32_t eleve) {
    // The list is in record-number order, so with several matching services the one with the
    // lowest number is given.
    for (uint32_t s : ListerServicesDeEleve(eleve, DonnerDebutAnneeScolaireClasses(), DonnerFinAnneeScolaireClasses())) {
      const TArticleSer a = LireSer(s);
      if (a.ServiceMatiere != 0 && EstMatiereLV1(a.Matiere)) return s;
    }
    return 0u;
  });
  piliers.ServiceEleveDansMatiere.Installer(unite, [](uint32_t eleve, uint32_t matiere) {
    for (uint32_t s : ListerServicesDeEleve(eleve, DonnerDebutAnneeScolaireClasses(), DonnerFinAnneeScolaireClasses())) {
      const TArticleSer a = LireSer(s);
      if (a.ServiceMatiere == 0 || a.Matiere != matiere) continue;
      // A linked service answers with the service it is linked to, and with itself only when the
      // link names nothing.
      const uint32_t lie = ServiceDeNumero(a.Lien);
      return lie != 0 ? lie : s;
    }
    return 0u;
  });
}
}  // namespace

// Starts from zeros, then takes the base's default bytes by index. Bytes 4, 5 and 6 are not used
// here: they are the three choices for Reglage13, and which one applies depends on sub-services
// that a new service does not have yet. RemettreReglagesParDefautServices makes that choice later.
void InitialiserArticleService(TArticleService& a) {
  a = TArticleSer{};
  const uint8_t* d = ParametresBase().ReglagesServicesParDefaut;
  a.ServiceMatiere = 1;
  a.Reglage11 = d[0];
  a.Reglage12 = d[1];
  a.Reglage18 = d[2];
  a.Reglage20 = d[3];
  a.Reglage13 = 1;
  a.Reglage15 = d[7];
  a.Reglage14 = d[8];
  a.Reglage17 = d[9];
  a.Reglage16 = d[10];
  a.Perimetre = 1;
  a.IndicateurBulletin = 1;
  a.RangBulletin = -1;
}

// The indices are a contract shared with InitialiserArticleService,
// RemettreReglagesParDefautServices and the 11 bytes of request 0x0208; a change of order has to
// be made in all of them.
void InitialiserReglagesServicesParDefaut(TParametresBase& p) {
  uint8_t* d = p.ReglagesServicesParDefaut;
  d[0] = 1, d[1] = 1, d[2] = 1, d[3] = 0, d[4] = 1, d[7] = 0, d[8] = 1, d[9] = 1, d[10] = 0;
}

// Takes the place of the normal reading when a teacher's file is merged. Each record is converted,
// judged as concerning the teacher or not, and handed to FusionnerServiceFichierProfesseur.
// Parents have to come before their sub-services in the stream, since a parent's ident is
// translated when the child is read; the writer set up in InitialiserService gives that order.
void LireServicesFichierProfesseur(TFlux& flux, int32_t nombre, const TypeVersion& version) {
  TTableDomaine& t = TableService();
  const TDispositionFichier& f = t.DispositionMonoFichierDeVersion(version);
  std::vector<uint8_t> tampon(f.Taille);
  // The teacher the file is merged for (outside a merge request: the connected one).
  const int32_t fusion = DonnerProfesseurFusion();
  // Two forms of the same teacher are kept: the ident, to compare with the co-teacher's mark, and
  // the record number, to compare with the Professeur field.
  const uint32_t identConnecte = static_cast<uint32_t>(fusion != 0 ? fusion : DonnerIdentProfesseurConnecte());
  const uint32_t connecte = identConnecte != 0 ? DonnerReferenceProfesseur(identConnecte) : 0;
  for (int32_t i = 0; i < nombre; ++i) {
    if (flux.Lire(tampon.data(), f.Taille) != f.Taille) VerifierLectureFichier(-1);
    TArticleSer a{};
    t.VersMemoire(f, tampon.data(), reinterpret_cast<uint8_t*>(&a), CM_Creation);
    // A main service of no subject stands for the first subject of the base it comes from.
    if (a.ServiceMatiere != 0 && octets_le::LireU32(tampon.data() + OFFSET_MATIERE_FICHIER_SERVICE) == 0 &&
        ExistentCorrespondances())
      a.Matiere = MatiereServiceVersMemoire(1, 1);
    // Only the 76-byte layout has this field. For the 68-byte one the test 68 > 68 is false, which
    // avoids a read past the end of the buffer.
    int32_t coEnseignant = f.Taille > OFFSET_CO_ENSEIGNANT_SECTION_SERVICE
                               ? static_cast<int32_t>(octets_le::LireU32(tampon.data() + OFFSET_CO_ENSEIGNANT_SECTION_SERVICE))
                               : 0;
    // The mark holds an ident of the file; it is translated in place so that it can be compared
    // with the teacher's ident in this base.
    if (coEnseignant != 0) TraduireIdentFichier(coEnseignant, 13);
    // Either the teacher is named in the record, or the record carries the teacher's co-teaching
    // mark. Without a known teacher nothing concerns anyone, and services absent from the base are
    // not created.
    const bool concerne =
        connecte != 0 && (a.Professeur == connecte || (coEnseignant != 0 && uint32_t(coEnseignant) == identConnecte));
    if (GarderServiceSection(reinterpret_cast<const uint8_t*>(&a)))
      FusionnerServiceFichierProfesseur(a, octets_le::LireU32(tampon.data()), concerne);
    VerifierLectureFichier();
  }
  // Runs once, after the last record, because it looks at main services whose sub-services may
  // have been deleted anywhere in the file.
  TerminerChargementServices(version);
}

void InitialiserService() {
  // The tables that services refer to are set up first, and the hooks are installed after the
  // service table has been registered.
  InitialiserMatiere();
  InitialiserSousMatiere();
  InitialiserProfesseur();
  InitialiserRelationClasseEleve();
  TTableDomaine& table = EnregistrerTableDomaine(DESCRIPTION_SERVICE);
  // The special reading is chosen at each read by the mode, so an ordinary file still goes through
  // the engine's own reading.
  table.DetournerLectureMonoFichier([](const TypeVersion&) { return EstModeFichierProfesseur(); },
                                    LireServicesFichierProfesseur);
  // A teacher's file carries its services in key 2 order (unlinked before linked, main services
  // before their sub-services, by parent), whatever the order of the perimeter's idents.
  const TTableMonoFichier* inscrite = DonnerTableMonoFichier(".SER");
  // Works on a copy of the registered form, or on the table's own when there is none yet, and
  // registers the copy again at the end.
  TTableMonoFichier forme = inscrite != nullptr ? *inscrite : table.FormeMonoFichier();
  // The previous writer is captured before the assignment replaces it, so the new one calls the
  // old one and not itself.
  forme.Ecrire = [ecrire = forme.Ecrire](TFlux& flux, const TListePerimetre* liste) {
    // No list means the whole table, which is left to the previous writer and its own order.
    if (liste == nullptr) return ecrire(flux, nullptr);
    std::vector<int32_t> ordre;
    TableService().Parcourir(
        [&] {
          if (const int32_t ident = int32_t(ServiceCourant().Ident); liste->count(ident) != 0) ordre.push_back(ident);
          return false;
        },
        2);
    for (int32_t ident : ordre) {
      // One call per service, with a list of a single ident: this is what imposes the order, since
      // one call with the full list would leave it to the writer.
      const TListePerimetre un{ident};
      if (!ecrire(flux, &un)) return false;
    }
    return true;
  };
  EnregistrerTableMonoFichier(".SER", std::move(forme));
  InitialiserRelationNiveauMetaMatiere();
  InstallerCrochetsService();
  // The upgrades need the version of the file read: the after-read step gives it (the after-load
  // step runs with none, and would take every base for the oldest).
  // A teacher's file merged into a live base upgrades nothing of the base by the file's version.
  EnregistrerEtapeBase(TGenreEtapeBase::ApresLecture, [](const TypeVersion& version, TNetBase*) {
    if (!EstModeFichierProfesseur()) TerminerChargementServicesBase(version);
  });
  // The new year's cleaning: every service (with what depends on it), or every sub-service. The
  // services are listed first: deleting one takes its sub-services and class parts with it.
  auto supprimerServices = [](bool sousServicesSeulement) {
    TTableDomaine& t = TableService();
    if (t.Xi() == nullptr) return;
    std::vector<uint32_t> services;
    t.Parcourir([&] {
      if (!sousServicesSeulement || EstSousService(ServiceCourant())) services.push_back(t.NumeroCourant());
      return false;
    });
    for (uint32_t s : services) t.SurReference(s, [] { return SupprimerService(), true; });
  };
  EnregistrerEtapeNettoyage("KorNettoyageServices", "KorService", [supprimerServices] { supprimerServices(false); });
  EnregistrerEtapeNettoyage("KorNettoyageSousServices", "KorService", [supprimerServices] { supprimerServices(true); });
  // The teacher check of the classes and groups: the session's teacher, whether the profile
  // shows the other teachers' data, and the perimeter marks computed with the two options.
  // This unit owns the check's hooks: the server's engine and file commands use them as they stand.
  TServicesGestionnaireFichier& s = DonnerServicesGestionnaireFichier();
  s.DonnerProfesseurConnecte.Installer("KorService", [] { return DonnerProfesseurConnecte(); });
  s.EstProfesseurConnectePrincipal.Installer("KorService", [] { return EstProfesseurConnectePrincipalSession(); });
  s.ProfilVoitDonneesAutresProfesseurs.Installer("KorService", [] {
    return ProfesseurVoitDonneesAutresProfesseurs(DonnerProfesseurConnecte(), false) != 0;
  });
  s.CalculerPerimetreProfesseur.Installer("KorService", [](bool classesPrincipales, bool classesVisibles) {
    MarquerPerimetreProfesseur(DonnerProfesseurConnecte(), classesPrincipales, classesVisibles);
    return true;
  });
  // The subject families a teacher teaches in a class: the subjects of the class's main services
  // (its class parts and mirrors of group services too) that the teacher gives.
  CrochetsMetaMatiere().MatieresDuProfesseurDansClasse.Installer("KorService", [](uint32_t professeur, uint32_t classe) {
    std::vector<uint32_t> matieres;
    // Without this guard a teacher number of 0 would match the services that have no teacher.
    if (professeur == 0 || classe == 0) return matieres;
    ParcourirServicesDeClasse(classe, true, [&] {
      const TArticleService& a = ServiceCourant();
      if (a.ServiceMatiere != 0 && a.Professeur == professeur && a.Matiere != 0)
        matieres.push_back(uint32_t(a.Matiere));
      return false;
    });
    return matieres;
  });
}

KORVALE_DEFINIR_ALIAS(ALIAS_SERVICE, TableService, DESCRIPTION_SERVICE, CSe)
bool LireService(uint32_t service, TArticleService& article) {
  return service != 0 && TableService().Xi() != nullptr && CopierArticleXi(TableService().Xi(), service, &article);
}

// Two tests make the four kinds. ServiceMatiere separates main services from sub-services; a class
// and a group set together mark the copy of a group's service for one class, called a class part
// when it is main and a mirror when it is a sub-service.
bool EstServicePrincipal(const TArticleService& a) { return a.ServiceMatiere != 0; }
bool EstPartieClasse(const TArticleService& a) { return a.ServiceMatiere != 0 && a.Classe != 0 && a.Groupe != 0; }
bool EstSousService(const TArticleService& a) { return a.ServiceMatiere == 0; }
bool EstMiroir(const TArticleService& a) { return a.ServiceMatiere == 0 && a.Classe != 0 && a.Groupe != 0; }

// ---------------------------------------------------------------- positioning and queries

uint32_t DonnerServiceDeNumero(uint32_t numero) { return ServiceDeNumero(numero); }
KORVALE_DEFINIR_ALIAS(ALIAS_SERVICE_PERE, TableService, DESCRIPTION_SERVICE, CSe)
uint32_t DonnerServicePere(uint32_t service) { return ServiceDeNumero(LireSer(service).Pere); }

// Moves to the linked service. A service without link stays current and answers true; a link that
// names nothing puts the starting record back and answers false, so the table is not left astray.
bool PositionnerServiceLie() {
  TTableDomaine& t = TableService();
  const uint32_t lien = ServiceCourant().Lien, courant = t.NumeroCourant();
  if (lien == 0) return true;
  if (PositionnerServiceSurNumero(lien)) return true;
  LireArticleXi(t.Xi(), courant);
  return false;
}

bool PositionnerServiceDeGroupeCorrespondant() {
  const TArticleSer a = ServiceCourant();
  if (a.Classe == 0 || a.Groupe == 0) return false;
  // The group's own record differs from its class copy only by a class of 0, so the same fields
  // with that class find it through the unique key.
  return RechercherService(a.ServiceMatiere, a.Matiere, 0, a.Professeur, a.Groupe);
}

// Moves to the main service of the current one: a sub-service's parent, a mirror's class part, or
// the main service itself. Answers false without moving when there is none.
bool PositionnerSousServiceDeClasse() {
  TTableDomaine& t = TableService();
  const uint32_t partie = ServicePrincipalDe(t.NumeroCourant());
  return partie != 0 && LireArticleXi(t.Xi(), partie);
}

// A search of the unique key, so the five values have to match exactly; the model leaves Supprime
// at 0, which excludes deleted services. On success the service found becomes current, and several
// callers depend on that.
bool RechercherService(uint8_t serviceMatiere, uint32_t matiere, uint32_t classe, uint32_t professeur,
                       uint32_t groupe) {
  TTableDomaine& t = TableService();
  if (t.Xi() == nullptr) return false;
  TArticleSer m{};
  m.ServiceMatiere = serviceMatiere;
  m.Matiere = matiere;
  m.Classe = classe;
  m.Groupe = groupe;
  m.Professeur = professeur;
  return t.Rechercher(3, OctetsArticle(m));
}

// The subject of a main service is in its record. A sub-service holds a sub-subject, whose table
// gives the subject.
uint32_t DonnerMatiereService(uint32_t service) {
  const TArticleSer a = LireSer(service);
  if (a.ServiceMatiere != 0) return a.Matiere;
  if (DonnerTableDomaine(".SSM") != nullptr) return DonnerMatiereDeSousMatiere(a.Matiere);
  // Without the sub-subjects, a sub-service's subject is its main service's.
  const uint32_t principal = ServicePrincipalDe(service);
  // The two numbers are equal when the service does not exist, since ServicePrincipalDe hands such
  // a number back; 0 is the answer then.
  return principal != 0 && principal != service ? LireSer(principal).Matiere : 0;
}
uint32_t DonnerMatiereDeReferenceService(uint32_t service) {
  return DonnerMetaMatiereDeMatiere(DonnerMatiereService(service));
}

uint32_t DonnerNiveauDeService(uint32_t service) {
  const TArticleSer a = LireSer(service);
  auto niveau = [](uint32_t classe) {
    TArticleClasse c{};
    return classe != 0 && CopierArticleXi(TableClasse().Xi(), classe, &c) ? c.Niveau : 0u;
  };
  // Taken as soon as there is a class, and also when there is neither class nor group, which gives
  // 0.
  if (a.Classe != 0 || a.Groupe == 0) return niveau(a.Classe);
  const double s = DonnerDebutAnneeScolaireClasses(), e = DonnerFinAnneeScolaireClasses();
  const auto& eleves = CrochetsGroupe().ElevesDeGroupe;
  // A group has no level of its own. It takes the one shared by all the classes its students
  // attend during the school year, and 0 when they differ: students in levels 4, 4 and 5 give 0,
  // three in level 4 give 4. Without the hook there are no students, and 0 as well.
  uint32_t commun = 0;
  bool premier = true;
  for (uint32_t eleve : eleves ? eleves(a.Groupe, s, e) : std::vector<uint32_t>())
    for (uint32_t classe : ListerClassesDeEleve(eleve, s, e)) {
      const uint32_t n = niveau(classe);
      if (!premier && n != commun) return 0;
      commun = n;
      premier = false;
    }
  return commun;
}

bool MemesProfesseurFamilleEtNiveau(uint32_t service, uint32_t autre) {
  const TArticleSer a = LireSer(service), b = LireSer(autre);
  // The idents are tested first because two missing services are both records of zeros and would
  // otherwise pass for alike.
  return a.Ident != 0 && b.Ident != 0 && a.Professeur == b.Professeur &&
         DonnerMatiereDeReferenceService(service) == DonnerMatiereDeReferenceService(autre) &&
         DonnerNiveauDeService(service) == DonnerNiveauDeService(autre);
}

std::vector<uint32_t> ListerClassesDeGroupe(uint32_t groupe) {
  const double s = DonnerDebutAnneeScolaireClasses(), e = DonnerFinAnneeScolaireClasses();
  const auto& eleves = CrochetsGroupe().ElevesDeGroupe;
  // Classes are kept in the order they are met, student by student, each once; they are not
  // sorted.
  std::vector<uint32_t> classes;
  for (uint32_t eleve : eleves ? eleves(groupe, s, e) : std::vector<uint32_t>())
    for (uint32_t classe : ListerClassesDeEleve(eleve, s, e))
      if (std::find(classes.begin(), classes.end(), classe) == classes.end()) classes.push_back(classe);
  return classes;
}

std::string DonnerNomMatiereService(uint32_t service) {
  const TArticleSer a = LireSer(service);
  if (a.Matiere == 0) return {};
  // Without the table of sub-subjects the number in Matiere cannot be read as a name, so the text
  // is empty and no subject name is borrowed.
  if (a.ServiceMatiere == 0) return DonnerTableDomaine(".SSM") != nullptr ? DonnerNomSousMatiere(a.Matiere) : std::string();
  TArticleMatiere m{};
  return CopierArticleXi(TableMatiere().Xi(), a.Matiere, &m) ? m.Code.Lire() : std::string();
}
std::string DonnerLibelleMatiereService(uint32_t service) {
  const TArticleSer a = LireSer(service);
  TArticleMatiere m{};
  // A sub-service, a service without subject and an unreadable subject all fall back on the short
  // name function.
  if (a.ServiceMatiere == 0 || a.Matiere == 0 || !CopierArticleXi(TableMatiere().Xi(), a.Matiere, &m))
    return DonnerNomMatiereService(service);
  const std::string libelle = m.LibelleLong.Lire();
  return libelle.empty() ? m.Code.Lire() : libelle;
}
uint32_t DonnerCouleurMatiereService(uint32_t service) { return DonnerCouleurMatiereDeReference(DonnerMatiereService(service)); }
uint8_t DonnerOptionServicePrincipal(uint32_t service) {
  const TArticleSer a = LireSer(service);
  // The option counts only for an unlinked main service; a linked one and a sub-service answer 0
  // whatever their field holds.
  return a.ServiceMatiere != 0 && a.Lien == 0 ? a.Facultatif : 0;
}

int32_t DonnerVolumeHoraireService(uint32_t service) {
  const TArticleSer a = LireSer(service);
  // The copies made for a class do not answer with their own volume: a class part takes the group
  // service's and a mirror the group sub-service's, each being its parent.
  if (a.Classe != 0 && a.Groupe != 0) return LireSer(ServiceDeNumero(a.Pere)).VolumeHoraire;
  return a.VolumeHoraire;
}

std::string DonnerTexteVolumeHoraireService(uint32_t service) {
  const int32_t places = DonnerVolumeHoraireService(service);
  if (places == 0) return {};
  std::string texte;
  // The volume is a number of grid places. Multiplied by the step in minutes and divided by the
  // 1440 minutes of a day it becomes a day fraction: 3 places of 30 minutes are 90 / 1440 =
  // 0.0625, or one hour and a half.
  TFormateurDureeEnHeuresEtMinutes::ParDefaut().DureeEnChaine(
      double(places) * ParametresBase().GrilleHoraire.PasHoraire / 1440.0, texte);
  return texte;
}

std::vector<uint32_t> ListerCoursDuService(uint32_t service) {
  const TArticleSer a = LireSer(service);
  std::vector<uint32_t> cours;
  // Courses may not be served at all, so their table is looked up by extension before it is
  // touched; the answer is then an empty list.
  if (a.Ident == 0 || DonnerTableDomaine(".COU") == nullptr || TableCours().Xi() == nullptr) return cours;
  const uint32_t matiere = DonnerMatiereService(service);
  auto ajouter = [&cours] { return cours.push_back(TableCours().NumeroCourant()), false; };
  // The group decides first, so a class part, which has both, finds the courses of its group and
  // not those of the class.
  if (a.Groupe != 0)
    ParcourirCoursServiceGroupe(matiere, a.Groupe, a.Professeur, ajouter);
  else
    ParcourirCoursServiceClasse(matiere, a.Classe, a.Professeur, ajouter);
  return Trier(std::move(cours));
}

double CalculerVolumeCoursService(uint32_t service) {
  double volume = 0;
  for (uint32_t c : ListerCoursDuService(service)) {
    TArticleCours cours{};
    if (!CopierArticleXi(TableCours().Xi(), c, &cours)) continue;
    // A course counts in full when Alternance is 2 and for half otherwise: durations of 4 with
    // Alternance 2 and of 3 with another value make 4 + 1.5 = 5.5. The division is done in double
    // so that the half is kept.
    volume += cours.Alternance == 2 ? double(cours.Duree) : double(cours.Duree) / 2;
  }
  return volume;
}

double CalculerVolumeCoursClasse(uint32_t classe) {
  double volume = 0;
  // Class parts are included, so the courses of the groups count for the class. Sub-services are
  // left out, which keeps a main service's courses from being added a second time through them.
  for (uint32_t s : ServicesDeClasse(classe, true))
    if (LireSer(s).ServiceMatiere != 0) volume += CalculerVolumeCoursService(s);
  return volume;
}

int32_t DonnerRangBulletinService(uint32_t service) {
  const TArticleSer a = LireSer(service);
  // A rank set on the service wins. Otherwise the rank is the position of its subject in key 2
  // order of the subject table, counted from 1, and -1 when the subject is not there.
  if (a.RangBulletin != -1) return a.RangBulletin;
  const uint32_t matiere = DonnerMatiereService(service);
  int32_t rang = 0, place = -1;
  TableMatiere().Parcourir(
      [&] {
        ++rang;
        if (TableMatiere().NumeroCourant() != matiere) return false;
        place = rang;
        return true;
      },
      2);
  return place;
}

bool EstServiceCoEnseigne(uint32_t service) { return LireSer(ServicePrincipalDe(service)).CoEnseigne != 0; }

bool EstProfesseurDuService(uint32_t professeur, uint32_t service) {
  const TArticleSer a = LireSer(service);
  if (a.Ident == 0 || professeur == 0) return false;
  // The service's own teacher is accepted before anything else, co-taught or not.
  if (a.Professeur == professeur) return true;
  // A main service is its own main service; a sub-service reaches its own (a mirror's: its
  // class part).
  const uint32_t principal = ServicePrincipalDe(service);
  const TArticleSer p = LireSer(principal);
  // Without co-teaching, the main teacher also teaches the sub-services. With it, the teachers
  // named in the sub-services count, and a main teacher without any is not accepted for them.
  if (p.CoEnseigne == 0) return p.Professeur == professeur;
  const std::vector<uint32_t> profs = ProfesseursSousServices(principal);
  return std::binary_search(profs.begin(), profs.end(), professeur);
}

std::vector<uint32_t> DonnerProfesseursService(uint32_t service, bool avecPrincipal) {
  const TArticleSer a = LireSer(service);
  if (a.Ident == 0) return {};
  // A sub-service has one teacher at most, given whatever `avecPrincipal` says.
  if (a.ServiceMatiere == 0) return a.Professeur != 0 ? std::vector<uint32_t>{a.Professeur} : std::vector<uint32_t>{};
  std::vector<uint32_t> profs;
  if (avecPrincipal && a.Professeur != 0) profs.push_back(a.Professeur);
  if (a.CoEnseigne != 0)
    for (uint32_t p : ProfesseursSousServices(service))
      if (p != a.Professeur) profs.push_back(p);
  return Trier(std::move(profs));
}

uint32_t CompterProfesseursSousServices(uint32_t service) {
  // Starts from the main service, so a sub-service answers for all its siblings. Teachers are
  // counted once each.
  return uint32_t(ProfesseursSousServices(ServicePrincipalDe(service)).size());
}
bool ServiceAPlusieursProfesseurs(uint32_t service) { return CompterProfesseursSousServices(service) > 1; }

std::string DonnerTexteProfesseursService(uint32_t service, bool avecPrincipal, const std::string& separateur,
                                          int32_t format, bool avecCivilite) {
  std::string texte;
  for (uint32_t p : DonnerProfesseursService(service, avecPrincipal)) {
    if (!texte.empty()) texte += separateur;
    texte += DonnerNomProfesseurDeReference(p, avecCivilite, format);
  }
  return texte;
}

uint32_t DonnerAutreCoEnseignant(uint32_t service) {
  const uint32_t principal = ServicePrincipalDe(service);
  const TArticleSer p = LireSer(principal);
  if (p.CoEnseigne == 0) return 0;
  const uint32_t professeur = LireSer(service).Professeur;
  // The list is sorted, so with teachers 4, 7 and 9 the service of 4 gives 7, and that of 7 or 9
  // gives 4.
  for (uint32_t autre : ProfesseursSousServices(principal))
    if (autre != professeur) return autre;
  return 0;
}

uint32_t CompterSousServicesDuProfesseur(uint32_t service, uint32_t professeur, bool filtrePeriode,
                                         const TDescriptionPeriode& periode) {
  uint32_t n = 0;
  // The count covers the whole main service, even when it is asked about one of its sub-services.
  for (uint32_t s : SousServicesFiltres(ServicePrincipalDe(service), filtrePeriode, periode))
    n += LireSer(s).Professeur == professeur ? 1 : 0;
  return n;
}

bool ServiceSansDevoir(uint32_t service) {
  const auto& compter = CrochetsService().CompterDevoirsDuService;
  // With no unit to count the assignments there are none known, and the service is taken to have
  // none.
  if (!compter) return true;
  if (compter(service) != 0) return false;
  for (uint32_t s : SousServicesDe(service))
    if (compter(s) != 0) return false;
  return true;
}

bool ProfesseurAUnSeulServiceNiveauMatiere(uint32_t service) {
  const TArticleSer a = LireSer(service);
  if (a.Professeur == 0) return true;
  const uint32_t niveau = DonnerNiveauDeService(service), famille = DonnerMatiereDeReferenceService(service);
  TArticleSer m{};
  m.Professeur = a.Professeur;
  uint32_t n = 0;
  // The service itself is in the list and makes one; the search ends at the second with the same
  // level and subject family. Teachers are compared by the Professeur field, so co-teaching
  // through a sub-service counts as that sub-service.
  for (uint32_t s : ServicesDepuis(4, m, [&](const TArticleSer& x) { return x.Professeur == a.Professeur; }))
    if (DonnerNiveauDeService(s) == niveau && DonnerMatiereDeReferenceService(s) == famille && ++n >= 2) return false;
  return true;
}

// ---------------------------------------------------------------- links

bool EstServiceLie(uint32_t service, uint32_t* lien) {
  const TArticleSer a = LireSer(service);
  if (a.Ident == 0) return false;
  // A sub-service answers for its main service, a mirror for its class part.
  // Its grouping: a class part's is its group service's.
  uint32_t principal = ServicePrincipalDe(service);
  // The first candidate with a link wins, in a fixed order: the main service, the group service
  // when the main one is a class part, then the other services grouped under it. What goes into
  // `lien` is an ident.
  std::vector<uint32_t> candidats = {principal};
  if (EstPartieClasse(LireSer(principal))) candidats.push_back(principal = ServiceDeNumero(LireSer(principal).Pere));
  for (uint32_t r : ListerServicesRegroupes(principal)) candidats.push_back(r);
  for (uint32_t c : candidats)
    if (const uint32_t l = LireSer(c).Lien; l != 0) {
      if (lien != nullptr) *lien = l;
      return true;
    }
  return false;
}
uint32_t CompterPartiesLiees(uint32_t service) {
  const TArticleSer a = LireSer(service);
  // Only a group service has class parts to count: it is a main service with a group and no class.
  if (a.ServiceMatiere == 0 || a.Classe != 0 || a.Groupe == 0) return 0;
  uint32_t n = 0;
  for (uint32_t p : ListerServicesRegroupes(service)) n += LireSer(p).Lien != 0 ? 1 : 0;
  return n;
}
bool EstServicePrincipalSansLien(uint32_t service) {
  return LireSer(service).ServiceMatiere != 0 && CompterPartiesLiees(service) == 0;
}

// ---------------------------------------------------------------- divisions of the year

namespace {
// The classes whose division a service follows: its own; a group service's grouped services';
// an unlinked main class service's linked services' too.
std::vector<uint32_t> ClassesDesDecoupagesDuService(uint32_t service) {
  const TArticleSer a = LireSer(service);
  std::vector<uint32_t> classes;
  if (a.Ident == 0) return classes;
  if (a.Classe != 0) classes.push_back(a.Classe);
  // The three cases do not overlap: a group service has no class of its own and brings those of
  // its class parts, while linked services are looked at only when there is no group.
  if (a.ServiceMatiere != 0 && a.Classe == 0 && a.Groupe != 0)
    for (uint32_t r : ListerServicesRegroupes(service)) classes.push_back(LireSer(r).Classe);
  if (a.ServiceMatiere != 0 && a.Groupe == 0 && a.Lien == 0)
    for (uint32_t l : ServicesLies(service)) classes.push_back(LireSer(l).Classe);
  std::erase(classes, 0u);
  return Trier(std::move(classes));
}
}  // namespace

void DonnerDecoupagesService(uint32_t service, std::set<int32_t>& decoupages) {
  const auto& decoupage = CrochetsPeriode().DonnerDecoupageClasse;
  if (!decoupage) return;
  // Adds to the caller's set without clearing it, so the divisions of several services can be
  // gathered in one.
  for (uint32_t classe : ClassesDesDecoupagesDuService(service)) decoupages.insert(decoupage(classe));
}

bool ServiceConcerneParPeriodeSelectionnee(uint32_t service) {
  // Selections of another kind do not depend on the division of a class, and then every service is
  // concerned.
  if (GenreSelectionPeriode() != 2) return true;
  std::set<int32_t> decoupages;
  DonnerDecoupagesService(service, decoupages);
  return !CrochetsPeriode().DonnerDecoupageClasse || decoupages.contains(DecoupageSelection());
}

// ---------------------------------------------------------------- teachers and subject families

namespace {
// Whether one of `services`, a main service of family `famille`, is taught by `professeur`.
bool UnServiceDeFamilleDuProfesseur(const std::vector<uint32_t>& services, uint32_t famille, uint32_t professeur) {
  return std::any_of(services.begin(), services.end(), [&](uint32_t s) {
    return LireSer(s).ServiceMatiere != 0 && DonnerMatiereDeReferenceService(s) == famille &&
           EstProfesseurDuService(professeur, s);
  });
}
}  // namespace

bool ProfesseurEnseigneMatiereDansClasse(uint32_t famille, uint32_t professeur, uint32_t classe) {
  return classe != 0 && UnServiceDeFamilleDuProfesseur(ServicesDeClasse(classe, true), famille, professeur);
}

bool ProfesseurEnseigneMatiereAEleve(uint32_t famille, uint32_t professeur, uint32_t eleve, uint32_t classe) {
  // Goes through the student's stays in classes and keeps those in the class asked for. The
  // services are listed for the dates of each stay, so a group the student belonged to at another
  // time does not count.
  for (uint32_t r : DonnerRelationsDeEleve(eleve, 0, FIN_DES_TEMPS)) {
    TArticleRelationClasseEleve m{};
    if (!CopierArticleXi(TableRelationClasseEleve().Xi(), r, &m) || m.Classe != classe) continue;
    std::vector<uint32_t> services = ListerServicesDeEleve(eleve, m.Debut, m.Fin);
    std::erase_if(services, [classe](uint32_t s) { return LireSer(s).Classe != classe; });
    if (UnServiceDeFamilleDuProfesseur(services, famille, professeur)) return true;
  }
  return false;
}

bool EstServicePrincipalSansLienRetenu(uint32_t service, const TFiltreServicesPrincipaux& filtre) {
  const TArticleSer a = LireSer(service);
  // The criteria run from the cheapest to the dearest. A class of 0 and an empty list of families
  // or teachers each mean no restriction.
  if (a.Ident == 0 || a.Supprime != 0 || a.ServiceMatiere == 0 || a.Lien != 0) return false;
  if (filtre.Classe != 0 && a.Classe != filtre.Classe) return false;
  if (!filtre.Familles.empty() && std::find(filtre.Familles.begin(), filtre.Familles.end(),
                                            DonnerMatiereDeReferenceService(service)) == filtre.Familles.end())
    return false;
  if (filtre.Professeurs.empty()) return true;
  auto retenu = [&filtre](uint32_t s) {
    return std::find(filtre.Professeurs.begin(), filtre.Professeurs.end(), LireSer(s).Professeur) !=
           filtre.Professeurs.end();
  };
  // A teacher is matched on the service itself, then on its sub-services, then on the services
  // linked to it. The last step does not apply to a service with a group.
  if (retenu(service)) return true;
  const std::vector<uint32_t> sous = SousServicesDe(service);
  if (std::any_of(sous.begin(), sous.end(), retenu)) return true;
  if (a.Groupe != 0) return false;
  const std::vector<uint32_t> lies = ServicesLies(service);
  return std::any_of(lies.begin(), lies.end(), retenu);
}

uint32_t DonnerServiceDeEleveParMatiereDeReference(uint32_t relation, uint32_t famille) {
  TArticleRelationClasseEleve m{};
  if (relation == 0 || TableRelationClasseEleve().Xi() == nullptr ||
      !CopierArticleXi(TableRelationClasseEleve().Xi(), relation, &m))
    return 0;
  // `relation` is a stay in a class: it gives the student, the dates and the class at once. The
  // test on the class is needed because, within the same dates, the student can also have services
  // of another class.
  for (uint32_t s : ListerServicesDeEleve(m.Eleve, m.Debut, m.Fin)) {
    const TArticleSer a = LireSer(s);
    if (a.ServiceMatiere != 0 && a.Classe == m.Classe && DonnerMatiereDeReferenceService(s) == famille) return s;
  }
  return 0;
}

std::vector<uint32_t> ListerServicesDeProfesseur(uint32_t professeur) {
  std::vector<uint32_t> services;
  ParcourirServicesDeProfesseur(professeur, [&services] { return services.push_back(TableService().NumeroCourant()), false; });
  return services;
}

void RepartirServicesDeEleve(uint32_t eleve, std::vector<uint32_t>& lv1, std::vector<uint32_t>& lv2,
                             std::vector<uint32_t>& lv3) {
  lv1.clear(), lv2.clear(), lv3.clear();
  for (uint32_t s : ListerServicesDeEleve(eleve, DonnerDebutAnneeScolaireClasses(), DonnerFinAnneeScolaireClasses())) {
    const TArticleSer a = LireSer(s);
    if (a.ServiceMatiere == 0) continue;
    // The tests are chained, so a service goes into one list at most, in the order LV1, LV2, LV3.
    if (EstMatiereLV1(a.Matiere))
      lv1.push_back(s);
    else if (EstMatiereLV2(a.Matiere))
      lv2.push_back(s);
    else if (EstMatiereLV3(a.Matiere))
      lv3.push_back(s);
  }
}

// ---------------------------------------------------------------- walks

bool ParcourirServicesDeClasse(uint32_t classe, bool avecGroupes, const std::function<bool()>& traitement) {
  return classe != 0 && ParcourirListeServices(ServicesDeClasse(classe, avecGroupes), traitement);
}
bool ParcourirServicesDeGroupe(uint32_t groupe, bool avecClasses, const std::function<bool()>& traitement) {
  return groupe != 0 && ParcourirListeServices(ServicesDeGroupe(groupe, avecClasses), traitement);
}

// A teacher's services are those that name the teacher and, for each one that is co-taught, the
// whole service around it: the main service, its class parts and all its sub-services, including
// those of the other teachers.
bool ParcourirServicesDeProfesseur(uint32_t professeur, const std::function<bool()>& traitement) {
  if (professeur == 0) return false;
  TArticleSer m{};
  m.Professeur = professeur;
  std::vector<uint32_t> liste =
      ServicesDepuis(4, m, [&](const TArticleSer& a) { return a.Professeur == professeur; });
  // The loop runs on a copy because `liste` grows inside it, which would invalidate the iterators.
  // The additions need no expansion of their own.
  const std::vector<uint32_t> siens = liste;
  for (uint32_t s : siens) {
    const uint32_t principal = ServicePrincipalDe(s);
    if (principal == 0 || LireSer(principal).CoEnseigne == 0) continue;
    liste.push_back(principal);
    for (uint32_t r : EnfantsDe(LireSer(principal).Ident, 1))
      if (r != principal) liste.push_back(r);
    for (uint32_t ss : SousServicesDe(principal)) liste.push_back(ss);
  }
  // The additions repeat a main service for each sub-service the teacher holds; sorting without
  // duplicates has the treatment run once per service.
  return ParcourirListeServices(Trier(std::move(liste)), traitement);
}

bool ParcourirServicesDeMatiere(uint32_t matiere, const std::function<bool()>& traitement) {
  // No key helps here: the subject of a sub-service is known only through its sub-subject, so each
  // live service is asked for its subject.
  const std::vector<uint32_t> liste = ServicesFiltres([](const TArticleSer&) { return true; });
  std::vector<uint32_t> retenus;
  for (uint32_t s : liste)
    if (DonnerMatiereService(s) == matiere) retenus.push_back(s);
  return matiere != 0 && ParcourirListeServices(retenus, traitement);
}
bool ParcourirServicesDeSousMatiere(uint32_t sousMatiere, const std::function<bool()>& traitement) {
  // The kind is tested along with the number, for a main service could hold the same number as a
  // subject.
  return sousMatiere != 0 &&
         ParcourirListeServices(ServicesFiltres([=](const TArticleSer& a) {
                                  return a.ServiceMatiere == 0 && a.Matiere == sousMatiere;
                                }),
                                traitement);
}
bool ParcourirServicesDeSRM(uint32_t srm, const std::function<bool()>& traitement) {
  return srm != 0 && ParcourirListeServices(ServicesFiltres([=](const TArticleSer& a) { return a.SRM == srm; }), traitement);
}
bool ParcourirServicesDeMEF(uint32_t programme, const std::function<bool()>& traitement) {
  return programme != 0 &&
         ParcourirListeServices(ServicesFiltres([=](const TArticleSer& a) { return a.Programme == programme; }),
                                traitement);
}
bool ParcourirTousLesServices(const std::function<bool()>& traitement) {
  return ParcourirListeServices(ServicesFiltres([](const TArticleSer&) { return true; }), traitement);
}

std::vector<uint32_t> ListerServicesDeEleve(uint32_t eleve, double debut, double fin) {
  std::vector<uint32_t> liste;
  const auto& groupesDe = ServicesEleve().GroupesDeEleve;
  for (uint32_t r : DonnerRelationsDeEleve(eleve, debut, fin)) {
    TArticleRelationClasseEleve m{};
    CopierArticleXi(TableRelationClasseEleve().Xi(), r, &m);
    // The dates asked for are cut to the stay in the class: a request from day 100 to 200 with a
    // stay from 150 to 300 looks at the groups from 150 to 200.
    const double s = std::max(debut, m.Debut), e = std::min(fin, m.Fin);
    // Class services only; those that also have a group depend on the student's groups and are
    // added below.
    for (uint32_t service : ServicesDeClasse(m.Classe, false)) liste.push_back(service);
    if (!groupesDe) continue;
    for (uint32_t groupe : groupesDe(eleve, s, e))
      for (uint32_t service : ServicesDeGroupe(groupe, true))
        if (LireSer(service).Classe == m.Classe) liste.push_back(service);
  }
  return Trier(std::move(liste));
}
bool ParcourirServicesDeEleve(uint32_t eleve, double debut, double fin, const std::function<bool()>& traitement) {
  // Listing the services reads the classes and the students, so their current records are kept
  // too, besides that of the services.
  TTableDomaine::TPosition classes(TableClasse()), eleves(TableEleve());
  return ParcourirListeServices(ListerServicesDeEleve(eleve, debut, fin), traitement);
}

bool ParcourirSousServices(uint32_t service, bool filtrePeriode, const TDescriptionPeriode& periode,
                           const std::function<bool()>& traitement) {
  if (LireSer(service).ServiceMatiere == 0) return false;
  const uint32_t numero = LireSer(service).Ident;
  // The mirrors of a class part have the group's sub-service as parent, so the parent test in the
  // loop cannot apply to them.
  const bool partie = EstPartieClasse(LireSer(service));
  TTableDomaine& t = TableService();
  TTableDomaine::TPosition position(t);
  bool resultat = false;
  for (uint32_t s : SousServicesFiltres(service, filtrePeriode, periode)) {
    // A sub-service moved meanwhile to another service is no longer visited.
    if (!ServiceVivant(s) || (!partie && LireSer(s).Pere != numero)) continue;
    // The first true ends the visit. The guard above puts the current service back in either case.
    if (LireArticleXi(t.Xi(), s) && (resultat = traitement())) return true;
  }
  return resultat;
}
uint32_t CompterSousServices(uint32_t service, bool filtrePeriode, const TDescriptionPeriode& periode) {
  return uint32_t(SousServicesFiltres(service, filtrePeriode, periode).size());
}
std::vector<uint32_t> ListerSousServices(uint32_t service) { return SousServicesDe(service); }

std::vector<uint32_t> ListerServicesRegroupes(uint32_t service) {
  const TArticleSer a = LireSer(service);
  if (a.Ident == 0) return {};
  // The children asked for are of the service's own kind: for a group service that gives its class
  // parts, for a group sub-service its mirrors. The service itself is taken out, in case its own
  // Pere names it.
  std::vector<uint32_t> liste = EnfantsDe(a.Ident, a.ServiceMatiere);
  std::erase_if(liste, [service](uint32_t s) { return s == service; });
  return liste;
}
bool ParcourirServicesRegroupes(uint32_t service, const std::function<bool()>& traitement) {
  return ParcourirListeServices(ListerServicesRegroupes(service), traitement);
}
bool ParcourirServicesRegroupesEtSousServices(uint32_t service, bool avecSousServices,
                                              const std::function<bool()>& traitement) {
  if (!avecSousServices) return ParcourirServicesRegroupes(service, traitement);
  return ParcourirServicesRegroupes(service, [&] {
    // Noted before the treatment runs, because the treatment may move the current record.
    const uint32_t partie = TableService().NumeroCourant();
    if (traitement()) return true;
    // The mirrors of the class part's class.
    return ParcourirListeServices(SousServicesDe(partie), traitement);
  });
}

namespace {
std::vector<uint32_t> ServicesDeClasseDuService(uint32_t service) {
  const TArticleSer a = LireSer(service);
  if (a.Ident == 0 || a.ServiceMatiere == 0 || a.Classe == 0) return {};
  const auto& memesPeriodes = CrochetsService().ServicesActifsMemesPeriodes;
  std::vector<uint32_t> liste = ServicesDeClasse(a.Classe, false);
  // Sub-services are taken out, and so are services that are not active in the same periods, when
  // a unit can tell. The service itself is not excluded by name, so it can be counted with the
  // others.
  std::erase_if(liste, [&](uint32_t s) {
    return LireSer(s).ServiceMatiere == 0 || (memesPeriodes && !memesPeriodes(service, s));
  });
  return liste;
}
}  // namespace
bool ParcourirServicesDeClasseDuService(uint32_t service, const std::function<bool()>& traitement) {
  return ParcourirListeServices(ServicesDeClasseDuService(service), traitement);
}
uint32_t CompterServicesDeClasseDuService(uint32_t service) { return uint32_t(ServicesDeClasseDuService(service).size()); }

bool ParcourirServicesLies(uint32_t service, const std::function<bool()>& traitement) {
  return ParcourirListeServices(ServicesLies(service), traitement);
}
uint32_t CompterServicesLies(uint32_t service) { return uint32_t(ServicesLies(service).size()); }

// ---------------------------------------------------------------- changes

bool ModifierArticleService(const TArticleService& article) {
  // Changes the current record, whatever position or ident the article carries; callers place the
  // table first, often through SurReference. The base is marked as changed only on success.
  const bool ok = TableService().ModifierArticle(OctetsArticle(article));
  if (ok) SignalerBaseModifiee();
  return ok;
}

namespace {
// Deletes the current service with what depends on it, from the outside in: courses, links held by
// other services, dependent services, records of other tables, and last the record itself. The
// later steps still read the service, so it has to stay in place until the end.
bool SupprimerServiceAvecCours(bool supprimerCours) {
  TTableDomaine& t = TableService();
  if (t.Xi() == nullptr || !t.Existe(t.NumeroCourant())) return false;
  // The number and a copy of the record are taken at once, as the steps below move the current
  // record many times.
  const uint32_t service = t.NumeroCourant();
  const TArticleSer a = ServiceCourant();
  TTraitementEnCours traitement(t.CodeRequete(0x0300));
  TModificationBase modification;
  // The timetable's courses of a class or group service go with it, through their order; the
  // first that fails ends them.
  if (supprimerCours && a.ServiceMatiere != 0 && !EstPartieClasse(a))
    for (uint32_t cours : ListerCoursDuService(service))
      if (!TableCours().SurReference(cours, [] { return !SupprimerCours(); })) break;
  // The deletion of courses may have moved the table or taken the service away; it is read again,
  // and the work stops if it is gone.
  if (!LireArticleXi(t.Xi(), service)) return false;
  // The services linked to a class service lose their link.
  if (a.ServiceMatiere != 0 && a.Groupe == 0)
    for (uint32_t lie : ServicesLies(service)) {
      TArticleSer l = LireSer(lie);
      l.Lien = 0;
      t.SurReference(lie, [&l] { return ModifierArticleService(l); });
    }
  // The dependants first: sub-services (and their mirrors), then a group service's class parts.
  std::vector<uint32_t> dependants;
  // Sub-services go before class parts. Deleting a group's sub-service takes its mirrors along
  // through the same function, so the class parts come to their turn with no mirrors left.
  if (a.ServiceMatiere != 0 && !EstPartieClasse(a)) {
    for (uint32_t s : EnfantsDe(a.Ident, 0)) dependants.push_back(s);
    for (uint32_t s : EnfantsDe(a.Ident, 1)) dependants.push_back(s);
  } else if (a.ServiceMatiere != 0) {
    for (uint32_t s : SousServicesDe(service)) dependants.push_back(s);
  } else {
    for (uint32_t s : EnfantsDe(a.Ident, 0)) dependants.push_back(s);  // a group sub-service's mirrors
  }
  for (uint32_t s : dependants)
    if (s != service && ServiceVivant(s)) t.SurReference(s, SupprimerService);
  if (!LireArticleXi(t.Xi(), service)) return false;
  // Its assignments, then its report-card and brevet appreciations and its period-service
  // relations (with their bonus points).
  CrochetsService().SupprimerDevoirsService.Executer(service);
  // References to the service in these tables are dealt with while its number still names a
  // record; after the deletion they would point to nothing.
  for (const char* dans : {".APS", ".APA", ".RPS"}) LibererReferencesDans(".SER", service, dans);
  // Then what it counted for: its teacher's statistics, its level and family relation when it was
  // the last of them, the student-pillar relations evaluated through it (they lose it).
  CrochetsService().SupprimerStatistiquesService.Executer(service);
  // Reads the service to find its level and subject family, which is one reason why the record is
  // deleted after this step.
  SupprimerRelationNiveauMetaMatiereDuService(service);
  DetacherServiceRelationsElevePilier(service);
  if (!LireArticleXi(t.Xi(), service)) return false;
  // The engine deletes the current record, so the read just above is what guarantees that it is
  // this service.
  t.Supprimer();
  SignalerBaseModifiee();
  return false;
}
}  // namespace

// False on each path, success included: this lets the function serve as a callback of walks that
// go on until they get true. The result says nothing about whether the service was deleted.
bool SupprimerService() { return SupprimerServiceAvecCours(true); }
bool SupprimerServiceSansCours() { return SupprimerServiceAvecCours(false); }

bool RemettreReglagesParDefautServices() {
  TTableDomaine& t = TableService();
  if (t.Xi() == nullptr) return false;
  TTraitementEnCours traitement(t.CodeRequete(0x0208));
  TModificationBase modification;
  const uint8_t* d = ParametresBase().ReglagesServicesParDefaut;
  const TDescriptionPeriode& periode = DescriptionSelection();
  // Services with settings of their own are left alone, and so are sub-services. The numbers are
  // listed first, since the changes move the current record.
  for (uint32_t s : ServicesFiltres([](const TArticleSer& a) { return a.ServiceMatiere != 0 && a.ReglagesPropres == 0; })) {
    TArticleSer a = LireSer(s);
    a.Reglage11 = d[0];
    a.Reglage12 = d[1];
    a.Reglage18 = d[2];
    a.Reglage20 = d[3];
    // Reglage13 has three defaults: d[5] without sub-services in the selected period, d[6] when
    // they have one teacher at most, d[4] when they have several. Reglage14 and Reglage15 are
    // reset only in the last case and otherwise keep their values.
    if (CompterSousServices(s, true, periode) == 0) {
      a.Reglage13 = d[5];
    } else if (ProfesseursSousServices(s).size() <= 1) {
      a.Reglage13 = d[6];
    } else {
      a.Reglage13 = d[4];
      a.Reglage15 = d[7];
      a.Reglage14 = d[8];
    }
    a.Reglage17 = d[9];
    a.Reglage16 = d[10];
    t.SurReference(s, [&a] { return ModifierArticleService(a); });
  }
  return true;
}

// ---------------------------------------------------------------- load

void TerminerChargementServices(const TypeVersion&) {
  TTableDomaine& t = TableService();
  if (t.Xi() == nullptr) return;
  // The base in service is current: an older teacher's file brings no upgrade of its data.
  const auto& reparation = CrochetsService().ReparationDemandee;
  // The repair comes first, so that the search for services to adjust works on the repaired table.
  if (reparation && reparation()) ReparerServices();
  // What follows matters only after the merge of a teacher's file that deleted services: a main
  // service may have lost its last sub-service.
  if (!EstModeFichierProfesseur() || DonnerStatistiquesFusion()[StatistiqueFusionServicesSupprimes] == 0) return;
  const TDescriptionPeriode& periode = DescriptionSelection();
  for (uint32_t s : ServicesFiltres([](const TArticleSer& a) { return a.ServiceMatiere != 0 && a.Reglage18 == 0; })) {
    // A main service that still has sub-services in the selected period keeps its 0; the others
    // get 1 again.
    if (CompterSousServices(s, true, periode) != 0) continue;
    TArticleSer a = LireSer(s);
    a.Reglage18 = 1;
    t.SurReference(s, [&a] { return ModifierArticleService(a); });
  }
}

void TerminerChargementServicesBase(const TypeVersion& version) {
  TTableDomaine& t = TableService();
  if (t.Xi() == nullptr) return;
  const auto& reparation = CrochetsService().ReparationDemandee;
  if (reparation && reparation()) ReparerServices();
  // Compares the version of the file read with a threshold. The steps below run from the oldest
  // threshold to the newest, and a base older than both goes through both.
  auto avant = [&version](uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    return EstVersionAnterieure(version, {a, b, c, d});
  };
  if (avant(8, 0, 0, 12)) {
    for (uint32_t s : ServicesFiltres([](const TArticleSer& a) { return a.ServiceMatiere != 0 && a.Reglage13 == 0; })) {
      TArticleMatiere m{};
      CopierArticleXi(TableMatiere().Xi(), LireSer(s).Matiere, &m);
      std::string nom = m.Code.Lire();
      // toupper takes an int that has to be a valid unsigned char value, so the lambda's parameter
      // type keeps accented bytes from arriving as negative numbers.
      std::transform(nom.begin(), nom.end(), nom.begin(), [](unsigned char c) { return char(std::toupper(c)); });
      // The service of that name and those shared by at least two teachers keep their Reglage13 of
      // 0; the others get 1.
      if (nom == "VIE SCOLAIRE" || ProfesseursSousServices(s).size() >= 2) continue;
      TArticleSer a = LireSer(s);
      a.Reglage13 = 1;
      t.SurReference(s, [&a] { return ModifierArticleService(a); });
    }
  }
  if (avant(9, 0, 0, 0)) {
    // Report-card ranks by class, in the order of the subjects' key 2.
    std::vector<uint32_t> ordre;
    TableMatiere().Parcourir([&] { return ordre.push_back(TableMatiere().NumeroCourant()), false; }, 2);
    auto place = [&ordre](uint32_t matiere) {
      // A subject that is not in the list gets the length of the list as its place, and so sorts
      // after all the known ones.
      return int32_t(std::find(ordre.begin(), ordre.end(), matiere) - ordre.begin());
    };
    std::set<uint32_t> classes;
    for (uint32_t s : ServicesFiltres([](const TArticleSer& a) { return a.Classe != 0; })) classes.insert(LireSer(s).Classe);
    for (uint32_t classe : classes) {
      std::vector<uint32_t> services = ServicesDeClasse(classe, false);
      // The ranks are given to unlinked main services of the class alone, without its groups.
      std::erase_if(services, [](uint32_t s) { return LireSer(s).ServiceMatiere == 0 || LireSer(s).Lien != 0; });
      std::vector<uint32_t> matieres;
      for (uint32_t s : services) matieres.push_back(LireSer(s).Matiere);
      // Sorted once by number to drop duplicates, then again by place. Two services of the same
      // subject thus share a rank, and the next subject follows without a gap: subjects at places
      // 2, 2 and 7 give ranks 1, 1 and 2.
      matieres = Trier(std::move(matieres));
      std::sort(matieres.begin(), matieres.end(), [&](uint32_t x, uint32_t y) { return place(x) < place(y); });
      for (uint32_t s : services) {
        TArticleSer a = LireSer(s);
        // Ranks start at 1. The subject is sure to be found, as the list was built from these same
        // services.
        a.RangBulletin = int32_t(std::find(matieres.begin(), matieres.end(), a.Matiere) - matieres.begin()) + 1;
        t.SurReference(s, [&a] { return ModifierArticleService(a); });
      }
    }
    // Unlike the steps before, this one takes every live service, sub-services included.
    for (uint32_t s : ServicesFiltres([](const TArticleSer& a) { return a.Reglage11 == 0; })) {
      TArticleSer a = LireSer(s);
      a.Reglage17 = 0;
      a.Reglage14 = 0;
      a.Reglage13 = 1;
      t.SurReference(s, [&a] { return ModifierArticleService(a); });
    }
  }
}

// ---------------------------------------------------------------- requests

namespace {
bool ModifierReglagesServicesRecus(TContexteRequete& r) {
  const TTableDomaine* srm = DonnerTableDomaine(".SRM");
  const uint32_t identSrm = r.U32(2);
  // Three cases: without the SRM table the ident is kept as it came, with it the ident becomes a
  // record number, and 0 clears the field.
  const uint32_t numeroSrm = srm == nullptr ? identSrm : identSrm != 0 ? srm->DonnerReference(identSrm) : 0;
  auto appliquer = [&](TArticleSer a) {
    a.Valeur1 = r.U32(0);
    a.Valeur2 = r.U32(1);
    a.SRM = numeroSrm;
    // The order is that of the bytes in the request, which is not that of the fields: Reglage18 to
    // Reglage20 come before Reglage13. Entry i takes request field 3 + i, after the three
    // integers.
    uint8_t* cibles[] = {&a.Reglage10, &a.Reglage11, &a.Reglage12, &a.Reglage18, &a.Reglage19, &a.Reglage20,
                         &a.Reglage13, &a.Reglage14, &a.Reglage15, &a.Reglage16, &a.Reglage17, &a.ReglagesPropres};
    for (size_t i = 0; i < std::size(cibles); ++i) *cibles[i] = r.U8(3 + i);
    return a;
  };
  bool differe = false;
  for (uint32_t i = 1; i <= r.Liste().nombre; ++i) {
    const TArticleSer a = LireSer(DonnerElementListeNumeros(r.Liste(), i));
    const TArticleSer b = appliquer(a);
    // A first pass compares the records as they are with what they would become. If none differs,
    // the request answers true without touching the table.
    differe = differe || std::memcmp(&a, &b, sizeof a) != 0;
  }
  // The settings are applied again to the current record and not taken from the first pass, so
  // each service keeps its other fields.
  return !differe || r.PourChaque([&] { return ModifierArticleService(appliquer(ServiceCourant())); });
}

// The service the current one is linked to: a number that names no service links none.
bool ModifierLienServiceRecu(TContexteRequete& r) {
  TArticleSer a = ServiceCourant();
  const uint32_t cible = r.U32(0);
  // The test looks up a record number, but what is stored is the ident itself, as in the other
  // uses of Lien.
  a.Lien = cible != 0 && ServiceDeNumero(cible) != 0 ? cible : 0;
  return r.Table().ModifierArticle(OctetsArticle(a), r.Operation());
}

bool CopierRangsBulletinRecus(TContexteRequete& r) {
  TListeNumerosLocale liste;
  if (!r.LireListe(TableClasse(), liste.liste)) return false;
  std::vector<uint32_t> classes;
  // The elements of a number list are counted from 1 up to and including its length.
  for (uint32_t i = 1; i <= liste.liste.nombre; ++i) classes.push_back(DonnerElementListeNumeros(liste.liste, i));
  // A source class that is not known here gives 0: nothing is copied, and the request still
  // answers true.
  if (r.Reference(0) != 0) CopierRangsBulletinClasse(r.Reference(0), classes);
  return true;
}
}  // namespace

}  // namespace korvale
