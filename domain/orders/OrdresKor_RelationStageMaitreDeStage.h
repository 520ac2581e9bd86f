#pragma once
// The generated orders of the internship-master relation
// (domain/orientation/internships/KorRelationStageMaitreDeStage): the entity's description for the
// order templates (domain/orders/OrdresEntite.h, OrdreTexteLongEntite.h) and its five classes
// under their wire names. Coded results carry module 181 (128: no internship, 127: no master,
// 126: no appreciation text, 37: the pair exists).
#include "domain/orders/OrdreTexteLongEntite.h"
#include "domain/orders/OrdresListe.h"
#include "domain/orientation/internships/KorRelationStageMaitreDeStage.h"

namespace korvale {

namespace CRSM_ = ChampRelationStageMaitreDeStage;

struct TEntiteRelationStageMaitreDeStage {
  static constexpr const char* Extension = ".RSM";
  static constexpr uint32_t Module = MODULE_RELATION_STAGE_MAITRE_DE_STAGE;
  static constexpr int32_t CleUnique = 3;  // internship, master
  static constexpr TParametreEntite ParametresCreation[] = {
      {"NumeroStage", TTypeParametreEntite::Reference, CRSM_::NumeroStage},
      {"NumeroMaitreDeStage", TTypeParametreEntite::Reference, CRSM_::NumeroMaitreDeStage}};
  // 128, 127, 126 in that order.
  static void VerifierReferences(const uint8_t* modele);
  // Its appreciation's text.
  static void NettoyerAvantSuppression(const uint8_t* article);
};


#define ORDRES_RELATION_STAGE_MAITRE_DE_STAGE(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                             \
  ORDRE(t, TOrdreCreerRelationStageMaitreDeStageSurModele,                                                       \
      TOrdreCreerSurModeleEntite<TEntiteRelationStageMaitreDeStage>)                                             \
  ORDRE(t, TOrdreCreerRelationStageMaitreDeStage, TOrdreCreerEntite<TEntiteRelationStageMaitreDeStage>)          \
  TEXTE(t, TModifierAppreciationRelationStageMaitreDeStage,                                                      \
        TOrdreModifierAppreciationRelationStageMaitreDeStage, "NumeroAppreciation", "Appreciation",              \
        NumeroAppreciation)                                                                                      \
  ORDRE(t, TOrdreSupprimerRelationStageMaitreDeStage, TOrdreSupprimerEntite<TEntiteRelationStageMaitreDeStage>)  \
  ORDRE(t, TOrdreSupprimerTableauRelationsStageMaitreDeStage,                                                    \
      TOrdreSupprimerTableauEntite<TEntiteRelationStageMaitreDeStage>)
KORVALE_DECLARER_ORDRES(ORDRES_RELATION_STAGE_MAITRE_DE_STAGE, TEntiteRelationStageMaitreDeStage,
                        ChampRelationStageMaitreDeStage)

}  // namespace korvale
