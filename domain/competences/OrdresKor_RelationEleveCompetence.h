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
#include "domain/orders/OrdresEntite.h"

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

#define KORVALE_CHAMP_EVALUATION(Struct, nom, parametre, type, champ)                              \
  struct Struct {                                                                                  \
    using Entite = TEntiteRelationEleveCompetence;                                                 \
    static constexpr const char* Nom = "TOrdreModifier" #nom "RelationEleveCompetence";            \
    static constexpr const char* NomTableau = "TOrdreModifier" #nom "TableauRelationsEleveCompetence"; \
    static constexpr TParametreEntite Parametre = {parametre, TTypeParametreEntite::type, champ_evaluation::champ}; \
  };
KORVALE_CHAMP_EVALUATION(TModifierEvaluationEvaluation, Evaluation, "_Evaluation", Entier, Evaluation)
KORVALE_CHAMP_EVALUATION(TModifierDateEvaluation, DateEvaluation, "DateEvaluation", DateHeure, DateEvaluation)
KORVALE_CHAMP_EVALUATION(TModifierProfesseurEvaluation, Professeur, "NumeroProfesseur", Reference, Professeur)
#undef KORVALE_CHAMP_EVALUATION
struct TModifierDemandeValidationEvaluation {
  using Entite = TEntiteRelationEleveCompetence;
  static constexpr const char* Nom = "TOrdreModifierDemandeValidationEleveRelationEleveCompetence";
  static constexpr TParametreEntite Parametre = {"DemandeValidation", TTypeParametreEntite::Booleen,
                                                 champ_evaluation::DemandeValidation};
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

using TOrdreCreerRelationEleveCompetenceSurModele = TOrdreCreerSurModeleEntite<TEntiteRelationEleveCompetence>;
using TOrdreCreerRelationEleveCompetence = TOrdreCreerEntite<TEntiteRelationEleveCompetence>;
using TOrdreModifierEvaluationRelationEleveCompetence = TOrdreModifierChampEntite<TModifierEvaluationEvaluation>;
using TOrdreModifierEvaluationTableauRelationsEleveCompetence =
    TOrdreModifierChampTableauEntite<TModifierEvaluationEvaluation>;
using TOrdreModifierDateEvaluationRelationEleveCompetence = TOrdreModifierChampEntite<TModifierDateEvaluation>;
using TOrdreModifierDateEvaluationTableauRelationsEleveCompetence =
    TOrdreModifierChampTableauEntite<TModifierDateEvaluation>;
using TOrdreModifierProfesseurRelationEleveCompetence = TOrdreModifierChampEntite<TModifierProfesseurEvaluation>;
using TOrdreModifierProfesseurTableauRelationsEleveCompetence =
    TOrdreModifierChampTableauEntite<TModifierProfesseurEvaluation>;
using TOrdreModifierObservationRelationEleveCompetence = TOrdreModifierTexteLongEntite<TModifierObservationEvaluation>;
using TOrdreModifierDemandeValidationEleveRelationEleveCompetence =
    TOrdreModifierChampEntite<TModifierDemandeValidationEvaluation>;
using TOrdreModifierCommentaireValidationEleveRelationEleveCompetence =
    TOrdreModifierTexteLongEntite<TModifierCommentaireValidationEvaluation>;
using TOrdreSupprimerRelationEleveCompetence = TOrdreSupprimerEntite<TEntiteRelationEleveCompetence>;
using TOrdreSupprimerTableauRelationsEleveCompetence = TOrdreSupprimerTableauEntite<TEntiteRelationEleveCompetence>;

// The order classes above are compiled once, in KorRelationEleveCompetence.cpp
// (KORVALE_ORDRES_RELATION_ELEVE_COMPETENCE(template)); the other units that include this header
// use those instances.
#define KORVALE_ORDRES_RELATION_ELEVE_COMPETENCE(prefixe)                                 \
  prefixe class TOrdreCreerSurModeleEntite<TEntiteRelationEleveCompetence>;               \
  prefixe class TOrdreCreerEntite<TEntiteRelationEleveCompetence>;                        \
  prefixe class TOrdreModifierChampEntite<TModifierEvaluationEvaluation>;                 \
  prefixe class TOrdreModifierChampTableauEntite<TModifierEvaluationEvaluation>;          \
  prefixe class TOrdreModifierChampEntite<TModifierDateEvaluation>;                       \
  prefixe class TOrdreModifierChampTableauEntite<TModifierDateEvaluation>;                \
  prefixe class TOrdreModifierChampEntite<TModifierProfesseurEvaluation>;                 \
  prefixe class TOrdreModifierChampTableauEntite<TModifierProfesseurEvaluation>;          \
  prefixe class TOrdreModifierTexteLongEntite<TModifierObservationEvaluation>;            \
  prefixe class TOrdreModifierChampEntite<TModifierDemandeValidationEvaluation>;          \
  prefixe class TOrdreModifierTexteLongEntite<TModifierCommentaireValidationEvaluation>;  \
  prefixe class TOrdreSupprimerEntite<TEntiteRelationEleveCompetence>;                    \
  prefixe class TOrdreSupprimerTableauEntite<TEntiteRelationEleveCompetence>;
KORVALE_ORDRES_RELATION_ELEVE_COMPETENCE(extern template)

}  // namespace korvale
