/*
 * Describes one record type to generic order templates, so the orders that create, change and
 * delete a student's competence evaluation need almost no code of their own. A field list yields
 * the constants in `champ_evaluation`; the entity struct uses them to map creation parameters to
 * fields, and the order list uses them to tie each change to its field. The templates call back
 * into the entity's two hooks, for reference checks and for text cleanup. The declarations must
 * therefore stay in this sequence: fields, entity, order list.
 */
#pragma once
// The generated orders of the students' competence evaluations (module 192): the entity's
// description for the order templates (domain/orders/OrdresEntite.h) and its thirteen classes
// under their wire names. A model's student (44), competence (133), period (28), teacher (41) and
// observation (126) are checked before the conversion error (11) and the duplicate (37). The
// changes of the teacher and of the two texts refuse a reference that does not resolve (11)
// rather than clearing the teacher or orphaning a text. A deletion takes its two texts with it.
#include <cstdint>

#include "domain/competences/KorRelationEleveCompetence.h"
#include "domain/orders/OrdreTexteLongEntite.h"
#include "domain/orders/OrdresListe.h"

namespace korvale {

// The student's message is split into two literals because a hex escape takes every hex digit that
// follows: `\xE9` directly before an `f` would be read as `\xE9F`, which does not fit a char.
// `P\xE9riode` needs no split, since `r` is not a hex digit.
#define CHAMPS_EVALUATION(X)                                                                              \
  X(Ident, champ::Valeur) X(Eleve, champ::Reference(".ELE", "Eleve r\xE9" "f\xE9renc\xE9 inexistant").Effacer())                                \
  X(Competence, champ::Reference(".COP", "Competence Inexistante").Cascade())                                      \
  X(Periode, champ::Reference(".PER", "P\xE9riode Inexistante").Cascade())                                         \
  X(Professeur, champ::Reference(".PRO", "Professeur inexistant").Effacer()) X(Evaluation, champ::Valeur)          \
  X(Reserve1, champ::Valeur) X(DemandeValidation, champ::Valeur) X(Reserve2, champ::Valeur)               \
  X(CommentValidation, champ::Reference(".TLG", "Texte inexistant").Effacer()) X(Alignement, champ::MemoireSeule)   \
  X(DateEvaluation, champ::Valeur) X(Observation, champ::Reference(".TLG", "Texte inexistant").Effacer())          \
  X(Reserve3, champ::Valeur)
// Must come before the `#undef` that follows, and before the entity and the order list, which both
// use the `champ_evaluation` constants.
KORVALE_CHAMPS_TABLE(champ_evaluation, TArticleRelationEleveCompetence, CHAMPS_EVALUATION)
#undef CHAMPS_EVALUATION

struct TEntiteRelationEleveCompetence {
  static constexpr const char* Extension = ".REC";
  static constexpr uint32_t Module = MODULE_RELATION_ELEVE_COMPETENCE;
  // This is the number of a table key, not a count of fields; a creation that collides on it is
  // the duplicate case.
  static constexpr int32_t CleUnique = 3;
  // Neither the validation request nor the two texts are parameters here, so a record created from
  // its fields receives them through their own change orders. `_Evaluation` and `DateEvaluation`
  // keep the same wire name and type in those change orders.
  static constexpr TParametreEntite ParametresCreation[] = {
      {"NumeroEleve", TTypeParametreEntite::Reference, champ_evaluation::Eleve},
      {"NumeroCompetence", TTypeParametreEntite::Reference, champ_evaluation::Competence},
      {"NumeroPeriode", TTypeParametreEntite::Reference, champ_evaluation::Periode},
      {"NumeroProfesseur", TTypeParametreEntite::Reference, champ_evaluation::Professeur},
      {"DateEvaluation", TTypeParametreEntite::DateHeure, champ_evaluation::DateEvaluation},
      {"_Evaluation", TTypeParametreEntite::Entier, champ_evaluation::Evaluation}};
  // Returns nothing, so a refusal has to leave as an exception carrying the result code. The
  // argument is the raw bytes of a record.
  static void VerifierReferences(const uint8_t* modele);
  // Works from the record's bytes before the deletion, because they hold the only numbers given
  // here for finding the observation and validation comment texts.
  static void NettoyerAvantSuppression(const uint8_t* article);
};



// The optional last argument of `CHAMP` names a second class that applies the change to an array
// of records. That gives the thirteen classes: two creations, six from the three `CHAMP` entries
// with an array form, one for `DemandeValidation`, two `TEXTE` and two deletions. `PROPRE` and
// `LOCAL` go unused but stay in the parameter list, which the other order lists share.
#define ORDRES_RELATION_ELEVE_COMPETENCE(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                                      \
  ORDRE(t, TOrdreCreerRelationEleveCompetenceSurModele,                                                              \
      TOrdreCreerSurModeleEntite<TEntiteRelationEleveCompetence>)                                                    \
  ORDRE(t, TOrdreCreerRelationEleveCompetence, TOrdreCreerEntite<TEntiteRelationEleveCompetence>)                    \
  CHAMP(t, TModifierEvaluationEvaluation, TOrdreModifierEvaluationRelationEleveCompetence, "_Evaluation", Entier,    \
        Evaluation, TOrdreModifierEvaluationTableauRelationsEleveCompetence)                                         \
  CHAMP(t, TModifierDateEvaluation, TOrdreModifierDateEvaluationRelationEleveCompetence, "DateEvaluation",           \
        DateHeure, DateEvaluation, TOrdreModifierDateEvaluationTableauRelationsEleveCompetence)                      \
  CHAMP(t, TModifierProfesseurEvaluation, TOrdreModifierProfesseurRelationEleveCompetence, "NumeroProfesseur",       \
        Reference, Professeur, TOrdreModifierProfesseurTableauRelationsEleveCompetence)                              \
  TEXTE(t, TModifierObservationEvaluation, TOrdreModifierObservationRelationEleveCompetence, "NumeroObservation",    \
        "Observation", Observation)                                                                                  \
  CHAMP(t, TModifierDemandeValidationEvaluation, TOrdreModifierDemandeValidationEleveRelationEleveCompetence,        \
        "DemandeValidation", Booleen, DemandeValidation)                                                             \
  TEXTE(t, TModifierCommentaireValidationEvaluation,                                                                 \
        TOrdreModifierCommentaireValidationEleveRelationEleveCompetence, "NumeroCommentValidation",                  \
        "CommentValidation", CommentValidation)                                                                      \
  ORDRE(t, TOrdreSupprimerRelationEleveCompetence, TOrdreSupprimerEntite<TEntiteRelationEleveCompetence>)            \
  ORDRE(t, TOrdreSupprimerTableauRelationsEleveCompetence,                                                           \
      TOrdreSupprimerTableauEntite<TEntiteRelationEleveCompetence>)
// The third argument supplies the scope for the bare field names in the list, such as
// `Evaluation`. The list macro stays defined afterwards, so its name must remain unique among
// including units.
KORVALE_DECLARER_ORDRES(ORDRES_RELATION_ELEVE_COMPETENCE, TEntiteRelationEleveCompetence, champ_evaluation)

}  // namespace korvale
