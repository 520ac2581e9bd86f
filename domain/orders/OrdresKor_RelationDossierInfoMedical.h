#pragma once
// The generated orders of the record-info relations (domain/schoollife/KorRelationDossierInfoMedical):
// the entity's description for the order templates (domain/orders/OrdresEntite.h) and its classes
// under their wire names. Coded results carry module 164.
#include "domain/orders/OrdresListe.h"
#include "domain/schoollife/KorRelationDossierInfoMedical.h"

namespace korvale {

#define CHAMPS_RELATION_DOSSIER_INFO_MEDICAL(X)                                             \
  X(Ident, champ::Valeur) X(NumeroDossierMedical, champ::Reference(".DME", "Dossier m\xE9" "dical inexistant").Effacer()) \
  X(NumeroInfoMedicale, champ::Reference(".IFM", "Info m\xE9" "dicale inexistante").Effacer()) X(DateRappel, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampRelationDossierInfoMedical, TArticleRelationDossierInfoMedical,
                     CHAMPS_RELATION_DOSSIER_INFO_MEDICAL)
#undef CHAMPS_RELATION_DOSSIER_INFO_MEDICAL

struct TEntiteRelationDossierInfoMedical {
  static constexpr const char* Extension = ".RDM";
  static constexpr uint32_t Module = MODULE_RELATION_DOSSIER_INFO_MEDICAL;
  static constexpr int32_t CleUnique = 3;  // the record, then the info
  static constexpr TParametreEntite ParametresCreation[] = {
      {"NumeroDossierMedical", TTypeParametreEntite::Reference, ChampRelationDossierInfoMedical::NumeroDossierMedical},
      {"NumeroInfoMedicale", TTypeParametreEntite::Reference, ChampRelationDossierInfoMedical::NumeroInfoMedicale}};
  // The array creation: its array holds infos, its parameter is the record.
  static constexpr const char* ExtensionTableau = ".IFM";
  static constexpr int16_t ChampTableau = ChampRelationDossierInfoMedical::NumeroInfoMedicale;
  static constexpr TParametreEntite ParametresCreationTableau[] = {ParametresCreation[0]};
  // 106 an absent medical record, 107 an absent info.
  static void VerifierReferences(const uint8_t* modele);
};

// The deletion of a medical record or an info first deletes `relations` (its own) in one array
// order run locally with the same genre; its failure is raised (TExceptionResultatParCode).
void SupprimerRelationsAvant(const std::vector<uint32_t>& relations, uint8_t genre);

#define ORDRES_RELATION_DOSSIER_INFO_MEDICAL(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                              \
  ORDRE(t, TOrdreCreerRelationDossierInfoMedicalSurModele,                                                       \
      TOrdreCreerSurModeleEntite<TEntiteRelationDossierInfoMedical>)                                             \
  ORDRE(t, TOrdreCreerRelationDossierInfoMedical, TOrdreCreerEntite<TEntiteRelationDossierInfoMedical>)          \
  ORDRE(t, TOrdreCreerTableauRelationDossierInfoMedical,                                                         \
      TOrdreCreerTableauEntite<TEntiteRelationDossierInfoMedical>)                                               \
  CHAMP(t, TModifierDateRappelRelationDossierInfoMedical,                                                        \
      TOrdreModifierDateRappelRelationDossierInfoMedical, "DateRappel", DateHeure, DateRappel)                   \
  ORDRE(t, TOrdreSupprimerRelationDossierInfoMedical, TOrdreSupprimerEntite<TEntiteRelationDossierInfoMedical>)  \
  ORDRE(t, TOrdreSupprimerTableauRelationsDossierInfoMedical,                                                    \
      TOrdreSupprimerTableauEntite<TEntiteRelationDossierInfoMedical>)
KORVALE_DECLARER_ORDRES(ORDRES_RELATION_DOSSIER_INFO_MEDICAL, TEntiteRelationDossierInfoMedical,
                        ChampRelationDossierInfoMedical)

}  // namespace korvale
