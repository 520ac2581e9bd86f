#pragma once
// The students' competence evaluations (".REC", class TNetRelationEleveCompetence): one record
// per student, competence and period (period 0: none), with the value given
// (`TypeEvaluationCompetence`), its date, the teacher, an observation and the student's request
// for validation with its comment (both texts in the long-text store). Key 3 (student,
// competence, period) is unique. A class table that numbers its records itself, from base
// version 10.0.0.0 on; no default rows, no protected record. Its generated orders (module 192)
// are in OrdresKor_RelationEleveCompetence.h.
//
// Records and references are record numbers in memory, idents on file and on the wire. Lookups
// keep the table's position. Main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "domain/structure/TableDomaine.h"
#include "foundation/system/DateHeure.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleRelationEleveCompetence {
  int32_t Position;
  uint32_t Ident;
  uint32_t Eleve;
  uint32_t Competence;
  uint32_t Periode;       // 0: no period
  uint32_t Professeur;    // 0: none
  uint8_t Evaluation;     // TypeEvaluationCompetence
  uint8_t Reserve1[3];
  uint8_t DemandeValidation;
  uint8_t Reserve2[3];
  uint32_t CommentValidation;  // long text, 0: none
  uint8_t Alignement[4];       // memory only
  double DateEvaluation;
  uint32_t Observation;        // long text, 0: none
  uint8_t Reserve3[4];
};
#pragma pack(pop)
static_assert(sizeof(TArticleRelationEleveCompetence) == 56 &&
              offsetof(TArticleRelationEleveCompetence, Evaluation) == 24 &&
              offsetof(TArticleRelationEleveCompetence, DemandeValidation) == 28 &&
              offsetof(TArticleRelationEleveCompetence, DateEvaluation) == 40 &&
              offsetof(TArticleRelationEleveCompetence, Observation) == 48);

inline constexpr uint32_t MODULE_RELATION_ELEVE_COMPETENCE = 192;

// Registers the table and its orders (start-up; the referential first).
void InitialiserRelationEleveCompetence();
TTableDomaine& TableRelationEleveCompetence();

bool PositionnerRelationEleveCompetenceSurNumero(uint32_t ident);
bool PositionnerRelationEleveCompetenceSurEleveCompetencePeriode(uint32_t eleve, uint32_t competence, uint32_t periode);

struct TRelationEleveCompetence {
  using TArticle = TArticleRelationEleveCompetence;
  // The student has an evaluation of the competence, whatever its period.
  static bool Existe(uint32_t eleve, uint32_t competence);
  static bool ExistePourPeriode(uint32_t eleve, uint32_t competence, uint32_t periode) {
    return Rechercher(eleve, competence, periode) != 0;
  }
  static bool Lire(uint32_t relation, TArticle& article);
  static void LireArticle(uint32_t relation, TArticle& article) { Lire(relation, article); }
  static void InitialiserArticle(TArticle& article) { article = TArticle{}; }
  static uint32_t Rechercher(uint32_t eleve, uint32_t competence, uint32_t periode);
  // The evaluation without period, else the one of period 5, 4, 3, 2 or 1 (in that order);
  // never another period. 0 when none, or when an argument is 0.
  static uint32_t RechercherDerniere(uint32_t eleve, uint32_t competence);
  // The student's evaluations of the competence, by period.
  static std::vector<uint32_t> DonnerEvaluationsEleveCompetence(uint32_t eleve, uint32_t competence);
  // For each competence of the pillar, the student's evaluations of it.
  static std::vector<uint32_t> DonnerEvaluationsElevePilier(uint32_t eleve, uint32_t pilier);
  // Every evaluation given by the teacher, in record order.
  static std::vector<uint32_t> DonnerEvaluationsProfesseur(uint32_t professeur);
};

// ---- Through the orders (true when the order succeeded) ----
// Creates the evaluation; true when it succeeded and the new record reads.
bool CreerRelationEleveCompetence(uint32_t eleve, uint32_t competence, uint32_t periode, uint8_t evaluation,
                                  TDateTime date, uint32_t professeur);
// The array changes; every relation sent leaves the caller's list.
bool ModifierEvaluationRelationsEleveCompetence(std::vector<uint32_t>& relations, uint8_t evaluation);
bool ModifierDateRelationsEleveCompetence(std::vector<uint32_t>& relations, TDateTime date);
bool ModifierProfesseurRelationsEleveCompetence(std::vector<uint32_t>& relations, uint32_t professeur);
bool SupprimerRelationsEleveCompetence(const std::vector<uint32_t>& relations);
// Appends the student's existing evaluations of the competence for period 0 and for each
// period after `periode` up to 5.
void ListerRelationsPeriodesSuivantes(uint32_t eleve, uint32_t competence, uint32_t periode,
                                      std::vector<uint32_t>& relations);
// The evaluation of the competences for a period: created, changed, or deleted for evaluation 0;
// a competence acquired in a period also drops its final and later evaluations. Nothing without
// a student.
void EvaluerCompetencesEleve(uint32_t eleve, const std::vector<uint32_t>& competences, uint32_t periode,
                             uint8_t evaluation);
// The final validation (period 0) of the competences by a teacher on a date; only what differs
// is sent. Nothing without a student.
void ValiderCompetencesEleve(uint32_t eleve, const std::vector<uint32_t>& competences, uint32_t professeur,
                             uint8_t evaluation, TDateTime date);

}  // namespace korvale
