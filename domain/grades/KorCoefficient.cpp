/*
 * Stores coefficients as records identified by subject, simulation, set, class and period, and
 * finds or changes the one that applies to a service. A lookup first follows the service's link,
 * then searches by subject and simulation, or by subject, class, set and period; a group service
 * has no record of its own and is resolved through the class services it groups. A missing record
 * means 1.00, so the setters delete a record rather than store that value in it. Searches hand
 * over their result as the table's current record, which matters to callers that hold a position
 * there. Start-up also adds a bulk request to the services' family and a separate reading of
 * teachers' files.
 */
#include "domain/grades/KorCoefficient.h"

#include <vector>

#include "domain/grades/KorJeuCoefficient.h"
#include "domain/grades/KorRelationEleveJeuCoefficient.h"
#include "domain/grades/KorSimulation.h"
#include "domain/reference/KorPeriodesNotees.h"
#include "domain/reference/KorService.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorMatiere.h"
#include "foundation/values/Octets.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "users/DroitsSession.h"

namespace korvale {

// Deleting a subject, simulation or period takes its coefficients with it, while deleting a set or
// class only clears the field. SupprimerCoefficientsDeClasse and SupprimerCoefficientsDuJeu find
// records by that field, so they must run while it still names the class or set.
#define CHAMPS_COEFFICIENT(X)                                                                               \
  X(Ident, champ::Valeur) X(Matiere, champ::Reference(".MAT").Cascade()) X(Simulation, champ::Reference(".SIM").Cascade())      \
  X(Jeu, champ::Reference(".JEU").Effacer()) X(Classe, champ::Reference(".CLA").Effacer()) X(Periode, champ::Reference(".PER").Cascade()) \
  X(Coefficient, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampCoefficient, TArticleCoefficient, CHAMPS_COEFFICIENT)
#undef CHAMPS_COEFFICIENT

namespace {
using ACoe = TArticleCoefficient;
namespace CCoe = ChampCoefficient;

// The keys the unit searches and walks.
enum : int32_t { CLE_COE_UNIQUE = 2, CLE_COE_SIMULATION = 3, CLE_COE_SIMULATION_MATIERE = 4, CLE_COE_CLASSE = 5,
                 CLE_COE_DE_CLASSE = 6, CLE_COE_JEU = 7, CLE_COE_PERIODE = 9 };

constexpr TPlaceFichier PLACES_COEFFICIENT[] = {{CCoe::Ident}, {CCoe::Matiere}, {CCoe::Simulation},  {CCoe::Jeu},
                                                {CCoe::Classe}, {CCoe::Periode}, {CCoe::Coefficient}, Bourrage(2)};
// The 28 bytes are the ident and five references of 4 bytes each (24), the coefficient (2) and the
// padding (2). A field added to the places must be matched in this size.
constexpr TDispositionFichier DISPOSITIONS_COEFFICIENT[] = {{{}, 28, PLACES_COEFFICIENT}};
#define SEGMENT_COE(champ) KORVALE_SEGMENT(ACoe, champ, ComparerCardinaux)
// Keys are numbered from 2 in this order, so the first entry is key 2 and the last key 9.
// Inserting or moving an entry shifts the CLE_COE_ constants and ClePosition. The first key allows
// one record per combination of the five fields.
constexpr TCleTable CLES_COEFFICIENT[] = {
    {true, {SEGMENT_COE(Matiere), SEGMENT_COE(Simulation), SEGMENT_COE(Jeu), SEGMENT_COE(Classe), SEGMENT_COE(Periode)}},
    {false, {SEGMENT_COE(Matiere), SEGMENT_COE(Simulation)}},
    {false, {SEGMENT_COE(Simulation), SEGMENT_COE(Matiere)}},
    {false, {SEGMENT_COE(Matiere), SEGMENT_COE(Classe), SEGMENT_COE(Jeu), SEGMENT_COE(Simulation), SEGMENT_COE(Periode)}},
    {false, {SEGMENT_COE(Classe), SEGMENT_COE(Matiere), SEGMENT_COE(Jeu), SEGMENT_COE(Simulation)}},
    {false, {SEGMENT_COE(Jeu), SEGMENT_COE(Matiere)}},
    {false, {KORVALE_SEGMENT(ACoe, Position, ComparerEntiers)}},
    {false, {SEGMENT_COE(Periode), SEGMENT_COE(Classe)}}};
#undef SEGMENT_COE
// Only the coefficient has a field request: the other fields make up the unique key and identify
// the record.
constexpr TRequeteChampTable CHAMPS_MODIFIES_COEFFICIENT[] = {{0x0201, CCoe::Coefficient}};

// 0x0100: the subject's, simulation's, set's, class's and period's idents, the coefficient, 2
// unused bytes. The subject is required; any other ident that is not 0 must name a record.
constexpr TChampRequete LU_CREATION_COEFFICIENT[] = {lu::Reference(".MAT"), lu::Reference(".SIM"),
                                                     lu::Reference(".JEU"), lu::Reference(".CLA"),
                                                     lu::Reference(".PER"), lu::Mot, lu::Bourrage(2)};
bool CreerCoefficientRecu(TContexteRequete& r) {
  // r.Reference(n) follows the order of LU_CREATION_COEFFICIENT, where class is 3 and period 4,
  // but CreerCoefficient takes the period before the coefficient and the class last. The idents
  // share one type, so a swap would compile unnoticed.
  if (r.Reference(0) == 0) return false;
  if (!r.ReferencesConnues({1, 2, 3, 4})) return false;
  return CreerCoefficient(r.Reference(0), r.Reference(1), r.Reference(2), r.Reference(4), r.U16(5), r.Reference(3));
}
constexpr TRequeteTable REQUETES_COEFFICIENT[] = {{0x0100, LU_CREATION_COEFFICIENT, CreerCoefficientRecu},
                                                  {0x0301, {}, Refuser}};

// The services' 0x8031020A: a 32-byte period description (kind, period number, division and
// rank, start, end), then the services; the coefficient is the low 16 bits of the parameter.
constexpr TChampRequete LU_COEFFICIENT_GENERAL_SERVICES[] = {lu::Octet, lu::Bourrage(3), lu::Entier, lu::Mot,
                                                             lu::Bourrage(6), lu::Reel, lu::Reel};
bool ModifierCoefficientGeneralServicesRecu(TContexteRequete& r) {
  // Padding entries count in the field indexes: entry 1 is the 3 unused bytes and entry 4 the 6
  // unused ones, hence the jumps from 0 to 2 and from 3 to 5.
  TDescriptionPeriode periode;
  periode.Genre = r.U8(0);
  periode.NumeroPeriode = r.U32(2);
  periode.DecoupageRang = r.U16(3);
  periode.Debut = r.Reel(5);
  periode.Fin = r.Reel(6);
  ModifierCoefficientGeneralServices(r.Liste(), uint16_t(r.Parametre()), periode);
  return true;
}
constexpr TRequeteTable REQUETES_SERVICE_COEFFICIENT[] = {
    {0x020A, LU_COEFFICIENT_GENERAL_SERVICES, ModifierCoefficientGeneralServicesRecu, TFormeRequete::Liste}};

// Adapts the typed initialiser to the byte pointer the description expects, so blank records made
// by the table also start at 1.00 and not at 0.
void InitialiserOctetsCoefficient(uint8_t* article) {
  InitialiserArticleCoefficient(*reinterpret_cast<ACoe*>(article));
}
}  // namespace

// The code 55 is written again as a literal in LireCoefficientsFichierProfesseur, where the ident
// matches are recorded; change both together.
inline constexpr TDescriptionTable DESCRIPTION_COEFFICIENT = {.Extension = ".COE",
                                                              .Code = 55,
                                                              .Compteur = 51,
                                                              .Famille = 0x3C,
                                                              .RequetesChamps = CHAMPS_MODIFIES_COEFFICIENT,
                                                              .TailleMemoire = sizeof(ACoe),
                                                              .Champs = CCoe::CHAMPS,
                                                              .Dispositions = DISPOSITIONS_COEFFICIENT,
                                                              .Cles = CLES_COEFFICIENT,
                                                              .ClePosition = 8,  // key 9 comes after it
                                                              .Initialiser = InitialiserOctetsCoefficient,
                                                              .Requetes = REQUETES_COEFFICIENT};
static_assert(EstDescriptionValide(DESCRIPTION_COEFFICIENT));

namespace {

// Simulation `simulation` belongs to teacher `professeur` (not 0).
bool EstSimulationDuProfesseur(uint32_t simulation, uint32_t professeur) {
  // The test on 0 keeps a simulation without a teacher from matching when no teacher is connected,
  // since both numbers would then be 0.
  return professeur != 0 && simulation != 0 && TableSimulation().Existe(simulation) &&
         CopieArticle<TArticleSimulation>(TableSimulation(), simulation).Professeur == professeur;
}

// A teachers' file: only the coefficients of the connected teacher's simulations are created,
// the file's ident standing for the new record; the others are ignored.
void LireCoefficientsFichierProfesseur(TFlux& flux, int32_t nombre, const TypeVersion& version) {
  const uint32_t professeur = DonnerProfesseurConnecte();
  TableCoefficient().LireArticlesMonoFichier(flux, nombre, version, [professeur](const uint8_t* article,
                                                                                 uint32_t identFichier) {
    const ACoe lu = ArticleDeOctets<ACoe>(article);
    // The match is recorded only after a successful creation, because IdentCourant() must be that
    // of the new record. A refused creation, such as a combination already present, leaves the
    // file's ident without a match.
    if (EstSimulationDuProfesseur(lu.Simulation, professeur) &&
        CreerCoefficient(lu.Matiere, lu.Simulation, lu.Jeu, lu.Periode, lu.Coefficient, lu.Classe))
      AjouterCorrespondanceIdent(55, int32_t(identFichier), int32_t(TableCoefficient().IdentCourant()));
  });
}

// The records of key `cle` whose leading field `champ` is `valeur` (0: none), walked.
bool ParcourirCoefficientsPar(int32_t cle, uint32_t ACoe::*champ, uint32_t valeur,
                              const std::function<bool()>& traitement) {
  // `champ` must be the first segment of key `cle`. The numbers are gathered before the walk, so
  // `traitement` may delete the record it is on. Refusing 0 matters for the deletions: class 0,
  // for example, would otherwise select every record that has no class.
  TTableDomaine& t = TableCoefficient();
  if (valeur == 0 || t.Xi() == nullptr) return false;
  return t.ParcourirNumeros(NumerosParChamp(t, cle, champ, valeur), traitement);
}

// The service whose coefficient applies to `service`: the one its link names, else itself.
uint32_t ServiceDuCoefficient(uint32_t service) {
  // Only one link is followed: the target's own link is not looked at. A link that leads to no
  // service falls back to `service` itself.
  uint32_t lien = 0;
  if (EstServiceLie(service, &lien) && lien != 0)
    if (const uint32_t cible = DonnerServiceDeNumero(lien); cible != 0) return cible;
  return service;
}

// The key-5 record of the subject and class of class service `service`, in set `jeu`, no
// simulation, period `periode` (normalised); 0 when none or the service has no class. It is
// left current.
uint32_t CoefficientDeServiceDeClasse(uint32_t service, uint32_t jeu, uint32_t periode) {
  TArticleService s{};
  TTableDomaine& t = TableCoefficient();
  if (t.Xi() == nullptr || !LireService(service, s) || s.Classe == 0) return 0;
  // The simulation stays 0 in the model, so simulated coefficients are never found here. All five
  // segments of key 5 are given, and they are the fields of the unique key, so at most one record
  // can match.
  ACoe modele{};
  modele.Matiere = DonnerMatiereService(service);
  modele.Classe = s.Classe;
  modele.Jeu = jeu;
  modele.Periode = periode;
  return t.Rechercher(CLE_COE_CLASSE, OctetsArticle(modele)) ? t.NumeroCourant() : 0;
}

// The record that gives `service` its coefficient (0: the default 1.00 applies).
uint32_t TrouverCoefficientDuService(uint32_t service, uint32_t simulation, uint32_t jeu, uint32_t periode) {
  TTableDomaine& t = TableCoefficient();
  const uint32_t cible = ServiceDuCoefficient(service);
  TArticleService s{};
  if (t.Xi() == nullptr || !LireService(cible, s)) return 0;
  NormaliserNumeroPeriode(periode);
  // A simulation's coefficient depends on subject and simulation alone: set, class and period are
  // ignored, and nothing falls back to the real coefficient when the search fails.
  if (simulation != 0) {
    ACoe modele{};
    modele.Matiere = DonnerMatiereService(cible);
    modele.Simulation = simulation;
    return t.Rechercher(CLE_COE_SIMULATION, OctetsArticle(modele)) ? t.NumeroCourant() : 0;
  }
  if (s.Classe != 0) return CoefficientDeServiceDeClasse(cible, jeu, periode);
  if (jeu != 0) return 0;
  // A group service: each class part has a record of its class, and they all give one value
  // (the records differ as their classes do); the first is the one found.
  const std::vector<uint32_t> regroupes = ListerServicesRegroupes(cible);
  if (regroupes.empty()) return 0;
  const uint32_t premier = CoefficientDeServiceDeClasse(regroupes.front(), 0, periode);
  if (premier == 0) return 0;
  const uint16_t valeur = CopieArticle<ACoe>(t, premier).Coefficient;
  // One differing or missing part makes the whole group fall back to the default. Parts at 2.00,
  // 2.00 and 2.00 give the first record; 2.00, 2.00 and no record give 0, since the third part
  // stands at 1.00.
  for (size_t i = 1; i < regroupes.size(); ++i) {
    const uint32_t autre = CoefficientDeServiceDeClasse(regroupes[i], 0, periode);
    if (autre == 0 || CopieArticle<ACoe>(t, autre).Coefficient != valeur) return 0;
  }
  // The loop left the last part's record current, so the first one is read again to be the current
  // record on return.
  return LireArticleXi(t.Xi(), premier) ? premier : 0;
}

// Class service `service`'s record in set `jeu` and `periode` set to `valeur`: 1.00 deletes it,
// another value changes it or creates it.
void FixerCoefficientDeServiceDeClasse(uint32_t service, uint32_t jeu, uint32_t periode, uint16_t valeur) {
  TArticleService s{};
  if (!LireService(service, s) || s.Classe == 0) return;
  TTableDomaine& t = TableCoefficient();
  // `periode` must already be normalised, as the search compares it unchanged. With no record,
  // 2.00 creates one and 1.00 does nothing; with a record at 2.00, 3.00 changes it and 1.00
  // deletes it.
  if (const uint32_t numero = CoefficientDeServiceDeClasse(service, jeu, periode); numero != 0)
    t.SurReference(numero, [valeur] {
      return valeur == COEFFICIENT_PAR_DEFAUT ? SupprimerCoefficient() : ModifierValeurCoefficient(valeur);
    });
  else if (valeur != COEFFICIENT_PAR_DEFAUT)
    CreerCoefficient(DonnerMatiereService(service), 0, jeu, periode, valeur, s.Classe);
}

}  // namespace

void InitialiserCoefficient() {
  const char* unite = "KorCoefficient";
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_COEFFICIENT);
  // The detour applies only in teachers' file mode; otherwise the table keeps its ordinary
  // reading, which takes every record.
  t.DetournerLectureMonoFichier([](const TypeVersion&) { return EstModeFichierProfesseur(); },
                                LireCoefficientsFichierProfesseur);
  InitialiserJeuCoefficient();
  InitialiserRelationEleveJeuCoefficient();
  EnregistrerFamilleLignes(TableService(), REQUETES_SERVICE_COEFFICIENT);
  // The class field's own rule would only clear the class and leave the record behind, so the
  // deletion is done through this hook.
  CrochetsClasse().QuitterClasse.Enregistrer(unite, SupprimerCoefficientsDeClasse);
}

KORVALE_DEFINIR_ALIAS(ALIAS_COEFFICIENT, TableCoefficient, DESCRIPTION_COEFFICIENT, CCoe)

void InitialiserArticleCoefficient(ACoe& article) {
  // Zeroing comes first because 0 in a reference means none, and the searches compare these fields
  // exactly.
  article = ACoe{};
  article.Coefficient = COEFFICIENT_PAR_DEFAUT;
}

bool CreerCoefficient(uint32_t matiere, uint32_t simulation, uint32_t jeu, uint32_t periode, uint16_t coefficient,
                      uint32_t classe) {
  TTableDomaine& t = TableCoefficient();
  // Records hold the normalised period, so a search with a number that was not normalised could
  // miss them.
  NormaliserNumeroPeriode(periode);
  // The subject is tested against 0 separately because it is required, whereas the other
  // references may be 0, as when FixerCoefficientDeServiceDeClasse passes no simulation. A value
  // of 1.00 is not filtered out here; only the setters do that.
  if (matiere == 0 || !ExisteDansTableDomaine(".MAT", matiere) || !ExisteDansTableDomaine(".SIM", simulation) ||
      !ExisteDansTableDomaine(".JEU", jeu) || !ExisteDansTableDomaine(".CLA", classe) ||
      !ExisteDansTableDomaine(".PER", periode)) {
    t.RefuserCreation();
    return false;
  }
  ACoe a;
  InitialiserArticleCoefficient(a);
  a.Matiere = matiere;
  a.Simulation = simulation;
  a.Jeu = jeu;
  a.Classe = classe;
  a.Periode = periode;
  a.Coefficient = coefficient;
  return t.Creer(OctetsArticle(a));
}

bool RechercherCoefficientDuService(uint32_t simulation, uint32_t jeu, uint32_t periode) {
  TTableDomaine& services = TableService();
  if (services.Xi() == nullptr) return false;
  // Restores the services' current record on return. The coefficient table is deliberately not
  // held, since the record found there is the result.
  TTableDomaine::TPosition position(services);
  const uint32_t numero = TrouverCoefficientDuService(services.NumeroCourant(), simulation, jeu, periode);
  return numero != 0 && LireArticleXi(TableCoefficient().Xi(), numero);
}

uint16_t DonnerCoefficientDuService(uint32_t service, uint32_t jeu, uint32_t periode) {
  TTableDomaine& t = TableCoefficient();
  if (t.Xi() == nullptr || TableService().Xi() == nullptr) return COEFFICIENT_PAR_DEFAUT;
  // Puts the coefficient table back on its former record, so reading a value does not disturb a
  // caller's walk, unlike RechercherCoefficientDuService.
  TTableDomaine::TPosition position(t);
  const uint32_t numero = TrouverCoefficientDuService(service, 0, jeu, periode);
  return numero != 0 ? CopieArticle<ACoe>(t, numero).Coefficient : COEFFICIENT_PAR_DEFAUT;
}

void DefinirCoefficientDuService(uint32_t jeu, uint16_t valeur) {
  FixerCoefficientDuService(DonnerNumeroCourantTableDomaine(".SER"), jeu, PeriodeSelectionnee(), valeur);
}

void FixerCoefficientDuService(uint32_t service, uint32_t jeu, uint32_t periode, uint16_t valeur) {
  if (TableCoefficient().Xi() == nullptr || TableService().Xi() == nullptr) return;
  // Normalised once here for every class part, as FixerCoefficientDeServiceDeClasse relies on it.
  NormaliserNumeroPeriode(periode);
  const uint32_t cible = ServiceDuCoefficient(service);
  TArticleService s{};
  if (!LireService(cible, s)) return;
  // Writing the same value to each part is what lets TrouverCoefficientDuService find a single
  // value for the group afterwards.
  if (s.Classe != 0) return FixerCoefficientDeServiceDeClasse(cible, jeu, periode, valeur);
  // A group service's coefficient is its class parts'.
  for (uint32_t regroupe : ListerServicesRegroupes(cible)) FixerCoefficientDeServiceDeClasse(regroupe, jeu, periode, valeur);
}

bool PeriodeConcerneNiveauDeClasse(uint32_t periode, uint32_t classe) {
  // Numbers up to 6 are accepted without looking at the class, even an unknown one. From 7 on, the
  // hook decides from the class's level, and a missing hook, class table or class means no.
  if (periode <= 6) return true;
  const auto& blanc = CrochetsCoefficient().PeriodeExamenBlancDuNiveau;
  const TTableDomaine* classes = DonnerTableDomaine(".CLA");
  if (!blanc || classes == nullptr || !classes->Existe(classe)) return false;
  return blanc(periode, CopieArticle<TArticleClasse>(*classes, classe).Niveau);
}

void ModifierCoefficientGeneralService(uint32_t service, uint16_t coefficient, const TDescriptionPeriode& periode) {
  TArticleService s{};
  if (!LireService(service, s)) return;
  // Each part goes through the call again so that its own class is tested against the period: in a
  // group of mixed levels, only the parts the period concerns change. `s` is reused for each part,
  // and the test on its class keeps the recursion to one level.
  if (s.Classe == 0) {
    for (uint32_t regroupe : ListerServicesRegroupes(service))
      if (LireService(regroupe, s) && s.Classe != 0) ModifierCoefficientGeneralService(regroupe, coefficient, periode);
    return;
  }
  uint32_t numero = periode.NumeroPeriode;
  NormaliserNumeroPeriode(numero);
  if (PeriodeConcerneNiveauDeClasse(numero, s.Classe)) FixerCoefficientDuService(service, 0, numero, coefficient);
}

void ModifierCoefficientGeneralServices(TListeNumeros& liste, uint16_t coefficient, const TDescriptionPeriode& periode) {
  uint32_t numero = periode.NumeroPeriode;
  NormaliserNumeroPeriode(numero);
  // Tested once for the whole list; when the period does not exist, each service is reported as
  // not done and nothing is written.
  const bool existe = ExistePeriode(numero);
  TableService().TraiterListe(liste, 0x020A, [&] {
    if (!existe) return false;
    const uint32_t service = TableService().NumeroCourant();
    if (ServiceCourant().ServiceMatiere != 0)
      ModifierCoefficientGeneralService(service, coefficient, periode);
    else  // a sub-service's weight is on its period-service records (kind of the description as mode)
      ModifierCoefficientSousServicePourPeriodes(service, coefficient, periode.Genre, periode.NumeroPeriode);
    return true;
  });
}

// These walks start from the current record of the other table and return false without calling
// `traitement` when there is none.
bool ParcourirCoefficientsDeClasse(const std::function<bool()>& traitement) {
  return ParcourirCoefficientsPar(CLE_COE_DE_CLASSE, &ACoe::Classe, DonnerNumeroCourantTableDomaine(".CLA"), traitement);
}
bool ParcourirCoefficientsDeMatiere(const std::function<bool()>& traitement) {
  return ParcourirCoefficientsPar(CLE_COE_UNIQUE, &ACoe::Matiere, DonnerNumeroCourantTableDomaine(".MAT"), traitement);
}
bool ParcourirCoefficientsDeSimulation(const std::function<bool()>& traitement) {
  return ParcourirCoefficientsPar(CLE_COE_SIMULATION_MATIERE, &ACoe::Simulation,
                                  DonnerNumeroCourantTableDomaine(".SIM"), traitement);
}
bool ParcourirCoefficientsDuJeu(const std::function<bool()>& traitement) {
  return ParcourirCoefficientsPar(CLE_COE_JEU, &ACoe::Jeu, DonnerNumeroCourantTableDomaine(".JEU"), traitement);
}
bool ParcourirCoefficientsDePeriode(const std::function<bool()>& traitement) {
  return ParcourirCoefficientsPar(CLE_COE_PERIODE, &ACoe::Periode, DonnerNumeroCourantTableDomaine(".PER"), traitement);
}
// The deletions take their number as a parameter and so do not depend on which class, subject,
// simulation, set or period is current.
void SupprimerCoefficientsDeClasse(uint32_t classe) {
  ParcourirCoefficientsPar(CLE_COE_DE_CLASSE, &ACoe::Classe, classe, SupprimerCoefficient);
}
// Removes the subject's coefficients across all simulations, sets, classes and periods, since only
// the first segment of the key is compared.
void SupprimerCoefficientsDeMatiere(uint32_t matiere) {
  ParcourirCoefficientsPar(CLE_COE_UNIQUE, &ACoe::Matiere, matiere, SupprimerCoefficient);
}
void SupprimerCoefficientsDeSimulation(uint32_t simulation) {
  ParcourirCoefficientsPar(CLE_COE_SIMULATION_MATIERE, &ACoe::Simulation, simulation, SupprimerCoefficient);
}
void SupprimerCoefficientsDuJeu(uint32_t jeu) { ParcourirCoefficientsPar(CLE_COE_JEU, &ACoe::Jeu, jeu, SupprimerCoefficient); }
// Key 9 is the only key that begins with the period, so this deletion and
// ParcourirCoefficientsDePeriode both depend on it.
void SupprimerCoefficientsDePeriode(uint32_t periode) {
  ParcourirCoefficientsPar(CLE_COE_PERIODE, &ACoe::Periode, periode, SupprimerCoefficient);
}

}  // namespace korvale
