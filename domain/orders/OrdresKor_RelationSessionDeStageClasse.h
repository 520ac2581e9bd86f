#pragma once
// The generated orders of the session-class relations
// (domain/orientation/internships/KorRelationSessionDeStageClasse): the entity's description for
// the order templates (domain/orders/OrdresEntite.h) and its classes under their wire names.
// Coded results carry module 179 (124: no session, 54: no class).
#include "domain/orders/OrdresListe.h"
#include "domain/orientation/internships/KorRelationSessionDeStageClasse.h"

namespace korvale {

struct TEntiteRelationSessionDeStageClasse {
  static constexpr const char* Extension = ".RSC";
  static constexpr uint32_t Module = MODULE_RELATION_SESSION_DE_STAGE_CLASSE;
  static constexpr int32_t CleUnique = 3;  // the session, then the class
  static constexpr TParametreEntite ParametresCreation[] = {
      {"NumeroSessionDeStage", TTypeParametreEntite::Reference, ChampRelationSessionDeStageClasse::NumeroSessionDeStage},
      {"NumeroClasse", TTypeParametreEntite::Reference, ChampRelationSessionDeStageClasse::NumeroClasse}};
  // 124 no session (none included), then 54 no class (none included).
  static void VerifierReferences(const uint8_t* modele);
};

#define ORDRES_RELATION_SESSION_DE_STAGE_CLASSE(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                       \
  ORDRE(t, TOrdreCreerRelationSessionDeStageClasseSurModele,                                                 \
      TOrdreCreerSurModeleEntite<TEntiteRelationSessionDeStageClasse>)                                       \
  ORDRE(t, TOrdreCreerRelationSessionDeStageClasse, TOrdreCreerEntite<TEntiteRelationSessionDeStageClasse>)  \
  ORDRE(t, TOrdreSupprimerRelationSessionDeStageClasse,                                                      \
      TOrdreSupprimerEntite<TEntiteRelationSessionDeStageClasse>)                                            \
  ORDRE(t, TOrdreSupprimerTableauRelationsSessionDeStageClasse,                                              \
      TOrdreSupprimerTableauEntite<TEntiteRelationSessionDeStageClasse>)
KORVALE_DECLARER_ORDRES(ORDRES_RELATION_SESSION_DE_STAGE_CLASSE, TEntiteRelationSessionDeStageClasse,
                        ChampRelationSessionDeStageClasse)

}  // namespace korvale
