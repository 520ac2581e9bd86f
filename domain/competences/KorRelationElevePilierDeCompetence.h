#pragma once
// The students' pillar validations (".REI", class TNetRelationElevePilierDeCompetence): one
// relation per student and competence pillar, with its value (`TypeEvaluationCompetence`;
// `TEC_Acquis` validates the pillar), the teaching service through which it is evaluated (for the
// A2 pillar, the student's LV1 service) and an observation (long text). Key 3 (student, pillar)
// is unique; key 4 (pillar, student), key 5 (service). A class table that numbers its records
// itself, from base version 10.0.0.0 on; no default rows, no protected record. Its orders (module
// 191) are in OrdresKor_RelationsPiliers.h; the rules that keep the relations in step with the
// classes are in TraitementsKor_RelationsPiliers.h.
//
// What the relations need of tables other units build (teaching services, class memberships)
// comes through `CrochetsPiliers()`, installed by their owners; absent, a rule answers none.
// Records and references are record numbers in memory, idents on file and on the wire. Lookups
// keep the table's position. Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "netbase/domain/CrochetsDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleRelationElevePilierDeCompetence {
  int32_t Position;
  uint32_t Ident;
  uint32_t Eleve;
  uint32_t Pilier;
  uint32_t Service;     // 0: none
  uint8_t Evaluation;   // TypeEvaluationCompetence
  uint8_t Reserve[3];
  uint32_t Observation;  // long text, 0: none
};
#pragma pack(pop)
static_assert(sizeof(TArticleRelationElevePilierDeCompetence) == 28 &&
              offsetof(TArticleRelationElevePilierDeCompetence, Evaluation) == 20 &&
              offsetof(TArticleRelationElevePilierDeCompetence, Observation) == 24);

inline constexpr uint32_t MODULE_RELATION_ELEVE_PILIER = 191;

// The services the pillar relations need of other units (record numbers; absent: none).
struct TCrochetsPiliers {
  // The student's first main service of the school year whose subject is of kind "LV1".
  TCrochetUnique<uint32_t(uint32_t eleve)> ServiceLV1DeEleve{"TCrochetsPiliers::ServiceLV1DeEleve"};
  // The student's service in a subject over the school year (the linked service when it has one).
  TCrochetUnique<uint32_t(uint32_t eleve, uint32_t matiere)> ServiceEleveDansMatiere{"TCrochetsPiliers::ServiceEleveDansMatiere"};
  // The subject of a service.
  TCrochetUnique<uint32_t(uint32_t service)> MatiereDeService{"TCrochetsPiliers::MatiereDeService"};
  // The default A2 subject of a student for the brevet record (its LV1 subject).
  TCrochetUnique<uint32_t(uint32_t eleve)> MatiereA2ParDefaut{
      "TCrochetsPiliers::MatiereA2ParDefaut",
      TRempliParRien{"absent, the brevet record proposes no default A2 subject"}};
  // The students of a class over the school year (memberships overlapping it); absent: the
  // students whose last class of the year is the class.
  TCrochetUnique<std::vector<uint32_t>(uint32_t classe)> ElevesDeClasseSurAnnee{"TCrochetsPiliers::ElevesDeClasseSurAnnee"};
  // Whether the teacher teaches the service (its own, or as a co-teacher of its main service).
  TCrochetUnique<bool(uint32_t professeur, uint32_t service)> EstProfesseurDuService{"TCrochetsPiliers::EstProfesseurDuService"};
  // The main services a relation of the teacher's may name: for each of its services that
  // service (its parent for a sub-service) and the service linked to it; record numbers.
  TCrochetUnique<std::vector<uint32_t>(uint32_t professeur)> ServicesPrincipauxDeProfesseur{"TCrochetsPiliers::ServicesPrincipauxDeProfesseur"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsPiliers, CrochetsPiliers)

// Registers the relation tables (class-pillar, then student-pillar), their orders and their
// rules' hooks into the classes, students and base steps (start-up; the referential first).
void InitialiserRelationsPiliers();
TTableDomaine& TableRelationElevePilierDeCompetence();

bool PositionnerRelationElevePilierSurNumero(uint32_t ident);
bool PositionnerRelationElevePilierSurElevePilier(uint32_t eleve, uint32_t pilier);

// The students whose last class of the school year is `classe` (through the students' service
// `DerniereClasseSurAnnee`; none when it is absent).
std::vector<uint32_t> ListerElevesDontDerniereClasseEst(uint32_t classe);

struct TRelationElevePilierDeCompetence {
  using TArticle = TArticleRelationElevePilierDeCompetence;
  static bool EstValide(uint32_t relation);
  static bool Existe(uint32_t eleve, uint32_t pilier) { return Rechercher(eleve, pilier) != 0; }
  static uint32_t Rechercher(uint32_t eleve, uint32_t pilier);
  static bool Lire(uint32_t relation, TArticle& article);
  static void InitialiserArticle(TArticle& article) { article = TArticle{}; }
  static std::vector<uint32_t> DonnerRelationsEleve(uint32_t eleve);
  static std::vector<uint32_t> DonnerRelationsPilier(uint32_t pilier);
  static std::vector<uint32_t> DonnerRelationsService(uint32_t service);
  // The relations with the pillar of the students whose last class of the year is the class.
  static std::vector<uint32_t> DonnerRelationsClassePilier(uint32_t classe, uint32_t pilier);
  static std::vector<uint32_t> DonnerRelationsElevesPilier(const std::vector<uint32_t>& eleves, uint32_t pilier);
  static std::vector<uint32_t> DonnerTousPiliersEleve(uint32_t eleve);
  // The pillars worked on: an evaluated competence, an observation or a value.
  static std::vector<uint32_t> DonnerPiliersEleve(uint32_t eleve);
  static bool AUneCompetenceEvaluee(uint32_t relation);
  static std::vector<uint32_t> DonnerDernieresEvaluationsPilier(uint32_t eleve, uint32_t pilier);
  static int32_t CompterEvaluationsPilier(uint32_t eleve, uint32_t pilier, uint8_t valeur);
  static std::string DonnerObservation(uint32_t relation, bool uneLigne);
  // The A2 pillar: the student's LV1 service; any other pillar: none.
  static uint32_t DonnerServiceParDefaut(uint32_t pilier, uint32_t eleve);
  static bool ExisteRelationService(uint32_t service) { return !DonnerRelationsService(service).empty(); }
  // The B2I level a value gives for the relation's pillar: college 2 (acquired) or 1, lycée 3 or 2;
  // false (level untouched) for another pillar or no student.
  static bool DonnerNiveauB2I(uint32_t eleve, uint32_t relation, uint8_t& niveau, uint8_t valeur);

  // ---- Rights: who may evaluate what (teacher 0 is a user who is not a teacher: allowed) ----
  // The student's A2 relation has a service that the teacher teaches; for one student of the
  // class over the school year.
  static bool ProfesseurLVEA2DeEleve(uint32_t eleve, uint32_t professeur);
  static bool ProfesseurLVEA2DeClasse(uint32_t classe, uint32_t professeur);
  // A2 pillar: the teacher teaches the student's A2 service; a B2I pillar: yes; any other: the
  // profile's right for the pillar (none for an ordinary pillar).
  static bool ProfesseurPeutEvaluerPilierEleve(uint32_t eleve, uint32_t professeur, uint32_t pilier);
  static bool PeutEvaluerPilierEleve(uint32_t eleve, uint32_t professeur, uint32_t pilier);
  static bool PeutEvaluerPilierClasse(uint32_t classe, uint32_t professeur, uint32_t pilier);
  // What the competence screens and the web inputs ask before any entry: the teacher's rights
  // profile allows the pillar (the special pillars only; teacher 0: no), and the teacher
  // evaluates the student (`PeutEvaluerPilierEleve`) or the class (`PeutEvaluerPilierClasse`) on it.
  static bool ProfesseurAutoriseSurPilier(uint32_t professeur, uint32_t pilier);
  static bool ProfesseurEvalueEleveSurPilier(uint32_t eleve, uint32_t professeur, uint32_t pilier) {
    return PeutEvaluerPilierEleve(eleve, professeur, pilier);
  }
  static bool ProfesseurEvalueEleveA2(uint32_t classe, uint32_t professeur, uint32_t pilier) {
    return PeutEvaluerPilierClasse(classe, professeur, pilier);
  }
  // The number of the student's competence evaluations in the pillar (every period) with the value.
  static int32_t DonnerNombreCompetencesEvalueesEleve(uint32_t eleve, uint32_t pilier, uint8_t valeur);
  // A relation names one of the teacher's main services or the service linked to it.
  static bool ProfesseurAvecServiceDeRelation(uint32_t professeur);
  // The student has a relation whose pillar the teacher may evaluate (only the special pillars
  // pass with a teacher).
  static bool EleveAvecPiliersEvaluables(uint32_t eleve, uint32_t professeur);
  // The first student with a class of the school year that passes: of a list of idents, of a
  // list of record numbers, of the groups' students over the school year (group record numbers).
  static bool UnEleveAvecPiliersEvaluables(const std::vector<uint32_t>& idents, uint32_t professeur);
  static bool UnEleveDeListeAvecPiliersEvaluables(const std::vector<uint32_t>& eleves, uint32_t professeur);
  static bool UnGroupeAvecPiliersEvaluables(const std::vector<uint32_t>& groupes, uint32_t professeur);
};

}  // namespace korvale
