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

namespace champ_relation_eleve_pilier {
enum : int16_t { Ident, Eleve, Pilier, Service, Evaluation, Reserve, Observation };
}
namespace champ_relation_classe_pilier {
enum : int16_t { Ident, Classe, Pilier };
}

// ------------------------------------------------------------------ student-pillar relations

struct TEntiteRelationElevePilierDeCompetence {
  static constexpr const char* Extension = ".REI";
  static constexpr uint32_t Module = MODULE_RELATION_ELEVE_PILIER;
  static constexpr int32_t CleUnique = 3;
  static constexpr TParametreEntite ParametresCreation[] = {
      {"NumeroEleve", TTypeParametreEntite::Reference, champ_relation_eleve_pilier::Eleve},
      {"NumeroPilierDeCompetence", TTypeParametreEntite::Reference, champ_relation_eleve_pilier::Pilier},
      {"NumeroService", TTypeParametreEntite::Reference, champ_relation_eleve_pilier::Service}};
  static constexpr const char* NomCreerSurModele = "TOrdreCreerRelationElevePilierDeCompetenceSurModele";
  static constexpr const char* NomCreer = "TOrdreCreerRelationElevePilierDeCompetence";
  static constexpr const char* NomSupprimer = "TOrdreSupprimerRelationElevePilierDeCompetence";
  static constexpr const char* NomSupprimerTableau = "TOrdreSupprimerTableauRelationsElevePilierDeCompetence";
  static void VerifierReferences(const uint8_t* modele);
  // The student's evaluations of the pillar's competences.
  static void MettreAJourDependants(uint32_t relation, uint8_t genre);
  static void NettoyerAvantSuppression(const uint8_t* article);
};
struct TModifierServiceRelationElevePilier {
  static constexpr TParametreEntite Parametre = {"NumeroService", TTypeParametreEntite::Reference,
                                                 champ_relation_eleve_pilier::Service};
};
struct TModifierEvaluationRelationElevePilier {
  static constexpr TParametreEntite Parametre = {"_Evaluation", TTypeParametreEntite::Entier,
                                                 champ_relation_eleve_pilier::Evaluation};
  // The B2I level of the relation's student.
  static void ApresModification(uint32_t relation);
};
struct TModifierObservationRelationElevePilier {
  using Entite = TEntiteRelationElevePilierDeCompetence;
  static constexpr const char* Nom = "TOrdreModifierObservationRelationElevePilierDeCompetence";
  static constexpr const char* NomNumero = "NumeroObservation";
  static constexpr const char* NomTexte = "Observation";
  static constexpr int16_t Champ = champ_relation_eleve_pilier::Observation;
};

#define ORDRES_RELATION_ELEVE_PILIER(ORDRE, CHAMP, PROPRE, LOCAL, t)                                               \
  ORDRE(t, TOrdreCreerRelationElevePilierDeCompetenceSurModele,                                                     \
        TOrdreCreerSurModeleEntite<TEntiteRelationElevePilierDeCompetence>)                                         \
  ORDRE(t, TOrdreCreerRelationElevePilierDeCompetence, TOrdreCreerEntite<TEntiteRelationElevePilierDeCompetence>)   \
  PROPRE(t, TModifierServiceRelationElevePilier, TOrdreModifierServiceRelationElevePilierDeCompetence,              \
         TOrdreModifierServiceTableauRelationsElevePilierDeCompetence)                                              \
  PROPRE(t, TModifierEvaluationRelationElevePilier, TOrdreModifierEvaluationRelationElevePilierDeCompetence,        \
         TOrdreModifierEvaluationTableauRelationsElevePilierDeCompetence)                                           \
  ORDRE(t, TOrdreModifierObservationRelationElevePilierDeCompetence,                                                \
        TOrdreModifierTexteLongEntite<TModifierObservationRelationElevePilier>)                                     \
  ORDRE(t, TOrdreSupprimerRelationElevePilierDeCompetence, TOrdreSupprimerEntite<TEntiteRelationElevePilierDeCompetence>) \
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
  static constexpr const char* NomCreerSurModele = "TOrdreCreerRelationClassePilierDeCompetenceSurModele";
  static constexpr const char* NomCreer = "TOrdreCreerRelationClassePilierDeCompetence";
  static constexpr const char* NomSupprimer = "TOrdreSupprimerRelationClassePilierDeCompetence";
  static constexpr const char* NomSupprimerTableau = "TOrdreSupprimerTableauRelationsClassePilierDeCompetence";
  static void VerifierReferences(const uint8_t* modele);
  // The students of the class receive their relation with the pillar.
  static TResultat* ApresCreation(TSerializable& ordre, uint32_t relation, uint8_t genre, TResultat* resultat);
  // Those students' relations with the pillar.
  static void MettreAJourDependants(uint32_t relation, uint8_t genre);
};
#define ORDRES_RELATION_CLASSE_PILIER(ORDRE, CHAMP, PROPRE, LOCAL, t)                                              \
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
