#pragma once
// The generated orders of the session-class relations
// (domain/orientation/internships/KorRelationSessionDeStageClasse): the entity's description for
// the order templates (domain/orders/OrdresEntite.h) and its classes under their wire names.
// Coded results carry module 179 (124: no session, 54: no class).
#include "domain/orders/OrdresEntite.h"
#include "domain/orientation/internships/KorRelationSessionDeStageClasse.h"

namespace korvale {

struct TEntiteRelationSessionDeStageClasse {
  static constexpr const char* Extension = ".RSC";
  static constexpr uint32_t Module = MODULE_RELATION_SESSION_DE_STAGE_CLASSE;
  static constexpr int32_t CleUnique = 3;  // the session, then the class
  static constexpr TParametreEntite ParametresCreation[] = {
      {"NumeroSessionDeStage", TTypeParametreEntite::Reference, ChampRelationSessionDeStageClasse::NumeroSessionDeStage},
      {"NumeroClasse", TTypeParametreEntite::Reference, ChampRelationSessionDeStageClasse::NumeroClasse}};
  static constexpr const char* NomCreerSurModele = "TOrdreCreerRelationSessionDeStageClasseSurModele";
  static constexpr const char* NomCreer = "TOrdreCreerRelationSessionDeStageClasse";
  static constexpr const char* NomSupprimer = "TOrdreSupprimerRelationSessionDeStageClasse";
  static constexpr const char* NomSupprimerTableau = "TOrdreSupprimerTableauRelationsSessionDeStageClasse";
  // 124 no session (none included), then 54 no class (none included).
  static void VerifierReferences(const uint8_t* modele);
};

using TOrdreCreerRelationSessionDeStageClasseSurModele = TOrdreCreerSurModeleEntite<TEntiteRelationSessionDeStageClasse>;
using TOrdreCreerRelationSessionDeStageClasse = TOrdreCreerEntite<TEntiteRelationSessionDeStageClasse>;
using TOrdreSupprimerRelationSessionDeStageClasse = TOrdreSupprimerEntite<TEntiteRelationSessionDeStageClasse>;
using TOrdreSupprimerTableauRelationsSessionDeStageClasse =
    TOrdreSupprimerTableauEntite<TEntiteRelationSessionDeStageClasse>;

// The order classes above are compiled once, in KorRelationSessionDeStageClasse.cpp.
#define KORVALE_ORDRES_RELATION_SESSION_DE_STAGE_CLASSE(prefixe)                \
  prefixe class TOrdreCreerSurModeleEntite<TEntiteRelationSessionDeStageClasse>; \
  prefixe class TOrdreCreerEntite<TEntiteRelationSessionDeStageClasse>;          \
  prefixe class TOrdreSupprimerEntite<TEntiteRelationSessionDeStageClasse>;      \
  prefixe class TOrdreSupprimerTableauEntite<TEntiteRelationSessionDeStageClasse>;
KORVALE_ORDRES_RELATION_SESSION_DE_STAGE_CLASSE(extern template)

}  // namespace korvale
