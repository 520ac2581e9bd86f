#pragma once
// The generated orders of the internship sessions (domain/orientation/internships/KorSessionDeStage):
// the entity's description for the order templates (domain/orders/OrdresEntite.h) and its classes
// under their wire names. Coded results carry module 178 (122: the model's type is absent).
#include "domain/orders/OrdresEntite.h"
#include "domain/orientation/internships/KorSessionDeStage.h"

namespace korvale {

struct TEntiteSessionDeStage {
  static constexpr const char* Extension = ".SDS";
  static constexpr uint32_t Module = MODULE_SESSION_DE_STAGE;
  static constexpr int32_t CleUnique = 0;  // sessions may repeat
  static constexpr TParametreEntite ParametresCreation[] = {
      {"Libelle", TTypeParametreEntite::Texte, ChampSessionDeStage::Libelle}};
  static constexpr const char* NomCreerSurModele = "TOrdreCreerSessionDeStageSurModele";
  static constexpr const char* NomCreer = "TOrdreCreerSessionDeStage";
  static constexpr const char* NomSupprimer = "TOrdreSupprimerSessionDeStage";
  static constexpr const char* NomSupprimerTableau = "TOrdreSupprimerTableauSessionsDeStage";
  // A new session from its label takes the default type.
  static void PreparerModele(TSerializable& ordre, uint8_t* modele);
  // 122: the model names a type the base does not hold.
  static void VerifierReferences(const uint8_t* modele);
  // Refused (38) while needed; its relations go first.
  static void MettreAJourDependants(uint32_t numero, uint8_t genre);
};
KORVALE_CHANGEMENT_ENTITE(TModifierLibelleSessionDeStage, TEntiteSessionDeStage, ChampSessionDeStage::Libelle,
                          "TOrdreModifierLibelleSessionDeStage", "Libelle", Texte)
KORVALE_CHANGEMENT_ENTITE(TModifierDateDebutSessionDeStage, TEntiteSessionDeStage, ChampSessionDeStage::DateDebut,
                          "TOrdreModifierDateDebutSessionDeStage", "DateDebut", DateHeure)
KORVALE_CHANGEMENT_ENTITE(TModifierDateFinSessionDeStage, TEntiteSessionDeStage, ChampSessionDeStage::DateFin,
                          "TOrdreModifierDateFinSessionDeStage", "DateFin", DateHeure)
KORVALE_CHANGEMENT_ENTITE(TModifierTypeDeStageSessionDeStage, TEntiteSessionDeStage,
                          ChampSessionDeStage::NumeroTypeDeStage, "TOrdreModifierTypeDeStageSessionDeStage",
                          "NumeroTypeDeStage", Reference)

using TOrdreCreerSessionDeStageSurModele = TOrdreCreerSurModeleEntite<TEntiteSessionDeStage>;
using TOrdreCreerSessionDeStage = TOrdreCreerEntite<TEntiteSessionDeStage>;
using TOrdreModifierLibelleSessionDeStage =
    TOrdreModifierChampEntite<TModifierLibelleSessionDeStage>;
using TOrdreModifierDateDebutSessionDeStage =
    TOrdreModifierChampEntite<TModifierDateDebutSessionDeStage>;
using TOrdreModifierDateFinSessionDeStage =
    TOrdreModifierChampEntite<TModifierDateFinSessionDeStage>;
using TOrdreModifierTypeDeStageSessionDeStage =
    TOrdreModifierChampEntite<TModifierTypeDeStageSessionDeStage>;
using TOrdreSupprimerSessionDeStage = TOrdreSupprimerEntite<TEntiteSessionDeStage>;
using TOrdreSupprimerTableauSessionsDeStage = TOrdreSupprimerTableauEntite<TEntiteSessionDeStage>;

// The order classes above are compiled once, in KorSessionDeStage.cpp.
#define KORVALE_ORDRES_SESSION_DE_STAGE(prefixe)                                                          \
  prefixe class TOrdreCreerSurModeleEntite<TEntiteSessionDeStage>;                                        \
  prefixe class TOrdreCreerEntite<TEntiteSessionDeStage>;                                                 \
  prefixe class TOrdreModifierChampEntite<TModifierLibelleSessionDeStage>;    \
  prefixe class TOrdreModifierChampEntite<TModifierDateDebutSessionDeStage>;  \
  prefixe class TOrdreModifierChampEntite<TModifierDateFinSessionDeStage>;    \
  prefixe class TOrdreModifierChampEntite<TModifierTypeDeStageSessionDeStage>; \
  prefixe class TOrdreSupprimerEntite<TEntiteSessionDeStage>;                                             \
  prefixe class TOrdreSupprimerTableauEntite<TEntiteSessionDeStage>;
KORVALE_ORDRES_SESSION_DE_STAGE(extern template)

}  // namespace korvale
