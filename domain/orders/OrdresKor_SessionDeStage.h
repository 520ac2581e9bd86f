#pragma once
// The generated orders of the internship sessions (domain/orientation/internships/KorSessionDeStage):
// the entity's description for the order templates (domain/orders/OrdresEntite.h) and its classes
// under their wire names. Coded results carry module 178 (122: the model's type is absent).
#include "domain/orders/OrdresListe.h"
#include "domain/orientation/internships/KorSessionDeStage.h"

namespace korvale {

struct TEntiteSessionDeStage {
  static constexpr const char* Extension = ".SDS";
  static constexpr uint32_t Module = MODULE_SESSION_DE_STAGE;
  static constexpr int32_t CleUnique = 0;  // sessions may repeat
  static constexpr TParametreEntite ParametresCreation[] = {
      {"Libelle", TTypeParametreEntite::Texte, ChampSessionDeStage::Libelle}};
  // A new session from its label takes the default type.
  static void PreparerModele(TSerializable& ordre, uint8_t* modele);
  // 122: the model names a type the base does not hold.
  static void VerifierReferences(const uint8_t* modele);
  // Refused (38) while needed; its relations go first.
  static void MettreAJourDependants(uint32_t numero, uint8_t genre);
};

#define ORDRES_SESSION_DE_STAGE(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                                          \
  ORDRE(t, TOrdreCreerSessionDeStageSurModele, TOrdreCreerSurModeleEntite<TEntiteSessionDeStage>)               \
  ORDRE(t, TOrdreCreerSessionDeStage, TOrdreCreerEntite<TEntiteSessionDeStage>)                                 \
  CHAMP(t, TModifierLibelleSessionDeStage, TOrdreModifierLibelleSessionDeStage, "Libelle", Texte, Libelle)      \
  CHAMP(t, TModifierDateDebutSessionDeStage, TOrdreModifierDateDebutSessionDeStage, "DateDebut",                \
      DateHeure, DateDebut)                                                                                     \
  CHAMP(t, TModifierDateFinSessionDeStage, TOrdreModifierDateFinSessionDeStage, "DateFin", DateHeure, DateFin)  \
  CHAMP(t, TModifierTypeDeStageSessionDeStage, TOrdreModifierTypeDeStageSessionDeStage,                         \
      "NumeroTypeDeStage", Reference, NumeroTypeDeStage)                                                        \
  ORDRE(t, TOrdreSupprimerSessionDeStage, TOrdreSupprimerEntite<TEntiteSessionDeStage>)                         \
  ORDRE(t, TOrdreSupprimerTableauSessionsDeStage, TOrdreSupprimerTableauEntite<TEntiteSessionDeStage>)
KORVALE_DECLARER_ORDRES(ORDRES_SESSION_DE_STAGE, TEntiteSessionDeStage, ChampSessionDeStage)

}  // namespace korvale
