#pragma once
// The generated orders of the pillar relations: student-pillar relations (module 191) and
// class-pillar relations (module 190). A model's student (44), pillar (131), service (134),
// observation (126) and class (54) are checked before the conversion error (11) and the duplicate
// (37). Creating a class-pillar relation gives the students whose last class of the year is the
// class their relation with the pillar (each refusal attached under code 6); deleting it deletes
// those students' relations, and deleting a student relation deletes the student's evaluations
// of the pillar's competences. Writing the value of a B2I relation stores the student's B2I level.
// The service change refuses a service that does not resolve (11) rather than clearing it.
#include <cstdint>

#include "domain/competences/KorRelationClassePilierDeCompetence.h"
#include "domain/competences/KorRelationElevePilierDeCompetence.h"
#include "domain/orders/OrdreTexteLongEntite.h"
#include "domain/orders/OrdresListe.h"

namespace korvale {

#define CHAMPS_REI(X)                                                                                         \
  X(Ident, champ::Valeur) X(Eleve, champ::Reference(".ELE", "Eleve r\xE9" "f\xE9renc\xE9 inexistant").Effacer()) X(Pilier, champ::Reference(".PIL", "Pilier Inexistant").Effacer())             \
  X(Service, champ::Reference(".SER", "Service Inexistant").Effacer()) X(Evaluation, champ::Valeur) X(Reserve, champ::Valeur)                 \
  X(Observation, champ::Reference(".TLG", "Texte inexistant").Effacer())
KORVALE_CHAMPS_TABLE(champ_relation_eleve_pilier, TArticleRelationElevePilierDeCompetence, CHAMPS_REI)
#undef CHAMPS_REI
#define CHAMPS_RCI(X) X(Ident, champ::Valeur) X(Classe, champ::Reference(".CLA", "Classe pr\xE9visionnelle inexistante").Effacer()) X(Pilier, champ::Reference(".PIL", "Pilier Inexistant").Effacer())
KORVALE_CHAMPS_TABLE(champ_relation_classe_pilier, TArticleRelationClassePilierDeCompetence, CHAMPS_RCI)
#undef CHAMPS_RCI

// ------------------------------------------------------------------ student-pillar relations

struct TEntiteRelationElevePilierDeCompetence {
  static constexpr const char* Extension = ".REI";
  static constexpr uint32_t Module = MODULE_RELATION_ELEVE_PILIER;
  static constexpr int32_t CleUnique = 3;
  static constexpr TParametreEntite ParametresCreation[] = {
      {"NumeroEleve", TTypeParametreEntite::Reference, champ_relation_eleve_pilier::Eleve},
      {"NumeroPilierDeCompetence", TTypeParametreEntite::Reference, champ_relation_eleve_pilier::Pilier},
      {"NumeroService", TTypeParametreEntite::Reference, champ_relation_eleve_pilier::Service}};
  static void VerifierReferences(const uint8_t* modele);
  // The student's evaluations of the pillar's competences.
  static void MettreAJourDependants(uint32_t relation, uint8_t genre);
  static void NettoyerAvantSuppression(const uint8_t* article);
};
struct TModifierEvaluationRelationElevePilier {
  static constexpr TParametreEntite Parametre = {"_Evaluation", TTypeParametreEntite::Entier,
                                                 champ_relation_eleve_pilier::Evaluation};
  // The B2I level of the relation's student.
  static void ApresModification(uint32_t relation);
};

#define ORDRES_RELATION_ELEVE_PILIER(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                                        \
  ORDRE(t, TOrdreCreerRelationElevePilierDeCompetenceSurModele,                                                     \
        TOrdreCreerSurModeleEntite<TEntiteRelationElevePilierDeCompetence>)                                         \
  ORDRE(t, TOrdreCreerRelationElevePilierDeCompetence, TOrdreCreerEntite<TEntiteRelationElevePilierDeCompetence>)   \
  CHAMP(t, TModifierServiceRelationElevePilier, TOrdreModifierServiceRelationElevePilierDeCompetence,               \
        "NumeroService", Reference, Service, TOrdreModifierServiceTableauRelationsElevePilierDeCompetence)          \
  PROPRE(t, TModifierEvaluationRelationElevePilier, TOrdreModifierEvaluationRelationElevePilierDeCompetence,        \
         TOrdreModifierEvaluationTableauRelationsElevePilierDeCompetence)                                           \
  TEXTE(t, TModifierObservationRelationElevePilier, TOrdreModifierObservationRelationElevePilierDeCompetence,       \
        "NumeroObservation", "Observation", Observation)                                                            \
  ORDRE(t, TOrdreSupprimerRelationElevePilierDeCompetence,                                                          \
        TOrdreSupprimerEntite<TEntiteRelationElevePilierDeCompetence>)                                              \
  ORDRE(t, TOrdreSupprimerTableauRelationsElevePilierDeCompetence,                                                  \
        TOrdreSupprimerTableauEntite<TEntiteRelationElevePilierDeCompetence>)
KORVALE_DECLARER_ORDRES(ORDRES_RELATION_ELEVE_PILIER, TEntiteRelationElevePilierDeCompetence,
                        champ_relation_eleve_pilier)

// ------------------------------------------------------------------ class-pillar relations

struct TEntiteRelationClassePilierDeCompetence {
  static constexpr const char* Extension = ".RCI";
  static constexpr uint32_t Module = MODULE_RELATION_CLASSE_PILIER;
  static constexpr int32_t CleUnique = 3;
  static constexpr TParametreEntite ParametresCreation[] = {
      {"NumeroClasse", TTypeParametreEntite::Reference, champ_relation_classe_pilier::Classe},
      {"NumeroPilierDeCompetence", TTypeParametreEntite::Reference, champ_relation_classe_pilier::Pilier}};
  static void VerifierReferences(const uint8_t* modele);
  // The students of the class receive their relation with the pillar.
  static TResultat* ApresCreation(TSerializable& ordre, uint32_t relation, uint8_t genre, TResultat* resultat);
  // Those students' relations with the pillar.
  static void MettreAJourDependants(uint32_t relation, uint8_t genre);
};
#define ORDRES_RELATION_CLASSE_PILIER(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                                       \
  ORDRE(t, TOrdreCreerRelationClassePilierDeCompetenceSurModele,                                                    \
        TOrdreCreerSurModeleEntite<TEntiteRelationClassePilierDeCompetence>)                                        \
  ORDRE(t, TOrdreCreerRelationClassePilierDeCompetence, TOrdreCreerEntite<TEntiteRelationClassePilierDeCompetence>) \
  ORDRE(t, TOrdreSupprimerRelationClassePilierDeCompetence,                                                         \
        TOrdreSupprimerEntite<TEntiteRelationClassePilierDeCompetence>)                                             \
  ORDRE(t, TOrdreSupprimerTableauRelationsClassePilierDeCompetence,                                                 \
        TOrdreSupprimerTableauEntite<TEntiteRelationClassePilierDeCompetence>)
KORVALE_DECLARER_ORDRES(ORDRES_RELATION_CLASSE_PILIER, TEntiteRelationClassePilierDeCompetence,
                        champ_relation_classe_pilier)

}  // namespace korvale
