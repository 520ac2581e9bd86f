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

namespace champ_evaluation {
enum : int16_t {
  Ident, Eleve, Competence, Periode, Professeur, Evaluation, Reserve1, DemandeValidation, Reserve2,
  CommentValidation, Alignement, DateEvaluation, Observation, Reserve3
};
}

struct TEntiteRelationEleveCompetence {
  static constexpr const char* Extension = ".REC";
  static constexpr uint32_t Module = MODULE_RELATION_ELEVE_COMPETENCE;
  static constexpr int32_t CleUnique = 3;
  static constexpr TParametreEntite ParametresCreation[] = {
      {"NumeroEleve", TTypeParametreEntite::Reference, champ_evaluation::Eleve},
      {"NumeroCompetence", TTypeParametreEntite::Reference, champ_evaluation::Competence},
      {"NumeroPeriode", TTypeParametreEntite::Reference, champ_evaluation::Periode},
      {"NumeroProfesseur", TTypeParametreEntite::Reference, champ_evaluation::Professeur},
      {"DateEvaluation", TTypeParametreEntite::DateHeure, champ_evaluation::DateEvaluation},
      {"_Evaluation", TTypeParametreEntite::Entier, champ_evaluation::Evaluation}};
  static constexpr const char* NomCreerSurModele = "TOrdreCreerRelationEleveCompetenceSurModele";
  static constexpr const char* NomCreer = "TOrdreCreerRelationEleveCompetence";
  static constexpr const char* NomSupprimer = "TOrdreSupprimerRelationEleveCompetence";
  static constexpr const char* NomSupprimerTableau = "TOrdreSupprimerTableauRelationsEleveCompetence";
  static void VerifierReferences(const uint8_t* modele);
  static void NettoyerAvantSuppression(const uint8_t* article);
};

// The evaluation's fields a client changes (their orders and array orders are named in the list).
struct TModifierEvaluationEvaluation {
  static constexpr TParametreEntite Parametre = {"_Evaluation", TTypeParametreEntite::Entier,
                                                 champ_evaluation::Evaluation};
};
struct TModifierDateEvaluation {
  static constexpr TParametreEntite Parametre = {"DateEvaluation", TTypeParametreEntite::DateHeure,
                                                 champ_evaluation::DateEvaluation};
};
struct TModifierProfesseurEvaluation {
  static constexpr TParametreEntite Parametre = {"NumeroProfesseur", TTypeParametreEntite::Reference,
                                                 champ_evaluation::Professeur};
};
struct TModifierObservationEvaluation {
  using Entite = TEntiteRelationEleveCompetence;
  static constexpr const char* Nom = "TOrdreModifierObservationRelationEleveCompetence";
  static constexpr const char* NomNumero = "NumeroObservation";
  static constexpr const char* NomTexte = "Observation";
  static constexpr int16_t Champ = champ_evaluation::Observation;
};
struct TModifierCommentaireValidationEvaluation {
  using Entite = TEntiteRelationEleveCompetence;
  static constexpr const char* Nom = "TOrdreModifierCommentaireValidationEleveRelationEleveCompetence";
  static constexpr const char* NomNumero = "NumeroCommentValidation";
  static constexpr const char* NomTexte = "CommentValidation";
  static constexpr int16_t Champ = champ_evaluation::CommentValidation;
};

// Whether the student asks for the competence's validation.
struct TModifierDemandeValidationEvaluation {
  static constexpr TParametreEntite Parametre = {"DemandeValidation", TTypeParametreEntite::Booleen,
                                                 champ_evaluation::DemandeValidation};
};

#define ORDRES_RELATION_ELEVE_COMPETENCE(ORDRE, CHAMP, PROPRE, LOCAL, t)                                             \
  ORDRE(t, TOrdreCreerRelationEleveCompetenceSurModele,                                                              \
      TOrdreCreerSurModeleEntite<TEntiteRelationEleveCompetence>)                                                    \
  ORDRE(t, TOrdreCreerRelationEleveCompetence, TOrdreCreerEntite<TEntiteRelationEleveCompetence>)                    \
  PROPRE(t, TModifierEvaluationEvaluation, TOrdreModifierEvaluationRelationEleveCompetence,                         \
         TOrdreModifierEvaluationTableauRelationsEleveCompetence)                                                    \
  PROPRE(t, TModifierDateEvaluation, TOrdreModifierDateEvaluationRelationEleveCompetence,                            \
         TOrdreModifierDateEvaluationTableauRelationsEleveCompetence)                                                \
  PROPRE(t, TModifierProfesseurEvaluation, TOrdreModifierProfesseurRelationEleveCompetence,                          \
         TOrdreModifierProfesseurTableauRelationsEleveCompetence)                                                    \
  ORDRE(t, TOrdreModifierObservationRelationEleveCompetence,                                                         \
      TOrdreModifierTexteLongEntite<TModifierObservationEvaluation>)                                                 \
  PROPRE(t, TModifierDemandeValidationEvaluation, TOrdreModifierDemandeValidationEleveRelationEleveCompetence)       \
  ORDRE(t, TOrdreModifierCommentaireValidationEleveRelationEleveCompetence,                                          \
      TOrdreModifierTexteLongEntite<TModifierCommentaireValidationEvaluation>)                                       \
  ORDRE(t, TOrdreSupprimerRelationEleveCompetence, TOrdreSupprimerEntite<TEntiteRelationEleveCompetence>)            \
  ORDRE(t, TOrdreSupprimerTableauRelationsEleveCompetence,                                                           \
      TOrdreSupprimerTableauEntite<TEntiteRelationEleveCompetence>)
KORVALE_DECLARER_ORDRES(ORDRES_RELATION_ELEVE_COMPETENCE, TEntiteRelationEleveCompetence, champ_evaluation)

}  // namespace korvale
