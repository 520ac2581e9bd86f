/*
 * Stores the links between classes and simulations as pairs of record numbers and walks them from
 * either side. Client requests and teachers' files both create links through
 * CreerRelationClasseSimulation, which checks the two ends before anything is written. The two
 * public walks share one helper and start from whichever class or simulation is current, so the
 * caller must select that record first. During a walk the relation is current, and so is the
 * record at its other end when it exists.
 */
#include "domain/grades/KorRelationClasseSimulation.h"

#include <vector>

#include "domain/grades/KorSimulation.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorClasse.h"
#include "foundation/values/Octets.h"
#include "netbase/NotificationsModification.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/NetTraitement.h"

namespace korvale {

#define CHAMPS_RELATION_CLASSE_SIMULATION(X) \
  X(Ident, champ::Valeur) X(Simulation, champ::Reference(".SIM").Effacer()) X(Classe, champ::Reference(".CLA").Cascade())
KORVALE_CHAMPS_TABLE(ChampRelationClasseSimulation, TArticleRelationClasseSimulation, CHAMPS_RELATION_CLASSE_SIMULATION)
#undef CHAMPS_RELATION_CLASSE_SIMULATION

namespace {
using ARcs = TArticleRelationClasseSimulation;

constexpr TDispositionFichier DISPOSITIONS_RCS[] = {{{}, 12}};
// The order matters: the walks name these keys by number, 2 for the one led by Classe and 3 for
// the one led by Simulation.
constexpr TCleTable CLES_RCS[] = {
    {true, {KORVALE_SEGMENT(ARcs, Classe, ComparerCardinaux), KORVALE_SEGMENT(ARcs, Simulation, ComparerCardinaux)}},
    {true, {KORVALE_SEGMENT(ARcs, Simulation, ComparerCardinaux), KORVALE_SEGMENT(ARcs, Classe, ComparerCardinaux)}}};
// 0x0100: a 12-byte file record (its ident ignored) whose simulation and class must exist; the
// list deletion is refused.
constexpr TChampRequete LU_CREATION_RCS[] = {lu::Bourrage(4), lu::Reference(".SIM"), lu::Reference(".CLA")};
constexpr TRequeteTable REQUETES_RCS[] = {
    {0x0100, LU_CREATION_RCS,
     [](TContexteRequete& r) {
       // Field 0 is the skipped ident, so 1 is the simulation and 2 the class; the creation
       // function takes them the other way round. A zero reference answers false before that
       // function is reached.
       return r.Reference(1) != 0 && r.Reference(2) != 0 && CreerRelationClasseSimulation(r.Reference(2), r.Reference(1));
     }},
    {0x0301, {}, Refuser}};
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_RELATION_CLASSE_SIMULATION = {
    .Extension = ".RCS", .Code = 56, .Compteur = 52, .Famille = 0x3D, .TailleMemoire = sizeof(ARcs),
    .Champs = ChampRelationClasseSimulation::CHAMPS, .Dispositions = DISPOSITIONS_RCS, .Cles = CLES_RCS,
    .Requetes = REQUETES_RCS};
static_assert(EstDescriptionValide(DESCRIPTION_RELATION_CLASSE_SIMULATION));

namespace {

// Null both when the class table is not registered and when it has no open Xi, so callers test one
// pointer for the two cases.
TTableDomaine* ClassesPresentes() {
  TTableDomaine* t = DonnerTableDomaine(".CLA");
  return t != nullptr && t->Xi() != nullptr ? t : nullptr;
}

// A teachers' file: a relation is kept only when its simulation is known and has a teacher.
void LireRelationsFichierProfesseur(TFlux& flux, int32_t nombre, const TypeVersion& version) {
  TTableDomaine& t = TableRelationClasseSimulation();
  const TDispositionFichier& f = t.DispositionMonoFichierDeVersion(version);
  std::vector<uint8_t> tampon(f.Taille);
  for (int32_t i = 0; i < nombre; ++i) {
    // A short read is reported as -1 before the partly filled buffer is decoded.
    if (flux.Lire(tampon.data(), f.Taille) != f.Taille) VerifierLectureFichier(-1);
    ARcs lu{};
    t.VersMemoire(f, tampon.data(), reinterpret_cast<uint8_t*>(&lu), CM_Modification);
    bool avecProfesseur = false;
    // The flag starts false, so a simulation that is not found drops the relation just as one with
    // Professeur 0 does.
    TableSimulation().SurReference(lu.Simulation, [&] { return avecProfesseur = SimulationCourante().Professeur != 0; });
    // The file's ident is taken from the first four raw bytes and paired with the ident of the
    // current record, so this must directly follow a successful creation. 56 is this table's code.
    if (avecProfesseur && CreerRelationClasseSimulation(lu.Classe, lu.Simulation))
      AjouterCorrespondanceIdent(56, int32_t(octets_le::LireU32(tampon.data())), int32_t(t.IdentCourant()));
    VerifierLectureFichier();
  }
}

// A walk of key `cle` over the relations whose first segment is the current record of `table`,
// the other table (`autre`, field `champ`) on each relation's record.
bool ParcourirRelations(int32_t cle, const TTableDomaine* table, uint32_t ARcs::*premier, const TTableDomaine* autre,
                        uint32_t ARcs::*second, const std::function<bool()>& traitement) {
  TTableDomaine& t = TableRelationClasseSimulation();
  if (table == nullptr || t.Xi() == nullptr) return false;
  return t.ParcourirNumeros(NumerosParChamp(t, cle, premier, table->NumeroCourant()), [&] {
    // The callback still runs when the other table is null or lacks the record; nothing is loaded
    // for it then. From class 7, the relation (7, 3) makes simulation 3 current before the
    // callback.
    if (autre != nullptr && autre->Existe(RelationClasseSimulationCourante().*second))
      LireArticleXi(autre->Xi(), RelationClasseSimulationCourante().*second);
    return traitement();
  });
}

}  // namespace

void InitialiserRelationClasseSimulation() {
  // The filtering reader replaces the ordinary one only while the teacher's file mode is on.
  EnregistrerTableDomaine(DESCRIPTION_RELATION_CLASSE_SIMULATION)
      .DetournerLectureMonoFichier([](const TypeVersion&) { return EstModeFichierProfesseur(); },
                                   LireRelationsFichierProfesseur);
}

KORVALE_DEFINIR_ALIAS(ALIAS_RELATION_CLASSE_SIMULATION, TableRelationClasseSimulation,
                      DESCRIPTION_RELATION_CLASSE_SIMULATION, ChampRelationClasseSimulation)

void InitialiserArticleRelationClasseSimulation(ARcs& article) { article = ARcs{}; }

bool CreerRelationClasseSimulation(uint32_t classe, uint32_t simulation) {
  TTableDomaine& t = TableRelationClasseSimulation();
  // The null test must come before Existe, which is called through that pointer.
  if (classe == 0 || simulation == 0 || ClassesPresentes() == nullptr || !ClassesPresentes()->Existe(classe) ||
      !TableSimulation().Existe(simulation)) {
    t.RefuserCreation();
    return false;
  }
  ARcs a{};
  a.Classe = classe;
  a.Simulation = simulation;
  return t.Creer(reinterpret_cast<const uint8_t*>(&a));
}
bool ParcourirSimulationsDeClasse(const std::function<bool()>& traitement) {
  return ParcourirRelations(2, ClassesPresentes(), &ARcs::Classe, &TableSimulation(), &ARcs::Simulation, traitement);
}
bool ParcourirClassesDeSimulation(const std::function<bool()>& traitement) {
  return ParcourirRelations(3, &TableSimulation(), &ARcs::Simulation, ClassesPresentes(), &ARcs::Classe, traitement);
}

}  // namespace korvale
