#pragma once
// The generated orders of the internship offers (domain/orientation/internships/KorOffreDeStage):
// the entity's description for the order templates (domain/orders/OrdresEntite.h,
// OrdreTexteLongEntite.h) and its nine classes under their wire names. Coded results carry module
// 180 (108: no company, 122: no type, 123: no subject, 126: no long text).
#include "domain/orders/OrdreTexteLongEntite.h"
#include "domain/orders/OrdresListe.h"
#include "domain/orientation/internships/KorOffreDeStage.h"

namespace korvale {

struct TEntiteOffreDeStage {
  static constexpr const char* Extension = ".ODS";
  static constexpr uint32_t Module = MODULE_OFFRE_DE_STAGE;
  static constexpr int32_t CleUnique = 0;
  static constexpr TParametreEntite ParametresCreation[] = {
      {"NumeroEntreprise", TTypeParametreEntite::Reference, ChampOffreDeStage::NumeroEntreprise},
      {"NumeroTypeDeStage", TTypeParametreEntite::Reference, ChampOffreDeStage::NumeroTypeDeStage},
      {"NumeroSujetDeStage", TTypeParametreEntite::Reference, ChampOffreDeStage::NumeroSujetDeStage}};
  // A new offer from its references has 1 place.
  static void PreparerModele(TSerializable& ordre, uint8_t* modele);
  // 108 no company, 122 no type (none included), 123 a subject, 126 a text named but absent.
  static void VerifierReferences(const uint8_t* modele);
  // Its two long texts, then its references elsewhere.
  static void NettoyerAvantSuppression(const uint8_t* article);
};

// The subject change follows to the offer's internships.
struct TModifierSujetDeStageOffreDeStage {
  static constexpr TParametreEntite Parametre = {"NumeroSujetDeStage", TTypeParametreEntite::Reference,
                                                 ChampOffreDeStage::NumeroSujetDeStage};
  static void ApresModification(uint32_t offre);
};

#define ORDRES_OFFRE_DE_STAGE(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                                                \
  ORDRE(t, TOrdreCreerOffreDeStageSurModele, TOrdreCreerSurModeleEntite<TEntiteOffreDeStage>)                       \
  ORDRE(t, TOrdreCreerOffreDeStage, TOrdreCreerEntite<TEntiteOffreDeStage>)                                         \
  PROPRE(t, TModifierSujetDeStageOffreDeStage, TOrdreModifierSujetDeStageOffreDeStage)                              \
  TEXTE(t, TModifierSujetDetailleOffreDeStage, TOrdreModifierSujetDetailleOffreDeStage, "NumeroSujetDetaille",      \
        "SujetDetaille", NumeroSujetDetaille)                                                                       \
  CHAMP(t, TModifierNombreOffreDeStage, TOrdreModifierNombreOffreDeStage, "Nombre", Entier, Nombre)                 \
  TEXTE(t, TModifierCommentaireOffreDeStage, TOrdreModifierCommentaireOffreDeStage, "NumeroCommentaire",            \
        "Commentaire", NumeroCommentaire)                                                                           \
  CHAMP(t, TModifierTypeDeStageOffreDeStage, TOrdreModifierTypeDeStageOffreDeStage,                                 \
      "NumeroTypeDeStage", Reference, NumeroTypeDeStage)                                                            \
  ORDRE(t, TOrdreSupprimerOffreDeStage, TOrdreSupprimerEntite<TEntiteOffreDeStage>)                                 \
  ORDRE(t, TOrdreSupprimerTableauOffresDeStage, TOrdreSupprimerTableauEntite<TEntiteOffreDeStage>)
KORVALE_DECLARER_ORDRES(ORDRES_OFFRE_DE_STAGE, TEntiteOffreDeStage, ChampOffreDeStage)

}  // namespace korvale
