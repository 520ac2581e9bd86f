#pragma once
// The generated orders of the internships (domain/orientation/internships/KorStage): the entity's
// description for the order templates (domain/orders/OrdresEntite.h, OrdreTexteLongEntite.h) and
// its fifteen classes under their wire names. Coded results carry module 182 (44: no student,
// 124: no session, 125: no offer, 108: no company, 123: no subject, 41: no teacher, 126: no text).
#include "domain/orders/OrdreTexteLongEntite.h"
#include "domain/orders/OrdresEntite.h"
#include "domain/orientation/internships/KorStage.h"

namespace korvale {

struct TEntiteStage {
  static constexpr const char* Extension = ".STA";
  static constexpr uint32_t Module = MODULE_STAGE;
  static constexpr int32_t CleUnique = 0;
  static constexpr TParametreEntite ParametresCreation[] = {
      {"NumeroSessionDeStage", TTypeParametreEntite::Reference, ChampStage::NumeroSessionDeStage},
      {"NumeroEleve", TTypeParametreEntite::Reference, ChampStage::NumeroEleve}};
  static constexpr const char* NomCreerSurModele = "TOrdreCreerStageSurModele";
  static constexpr const char* NomCreer = "TOrdreCreerStage";
  static constexpr const char* NomSupprimer = "TOrdreSupprimerStage";
  static constexpr const char* NomSupprimerTableau = "TOrdreSupprimerTableauStages";
  static constexpr const char* NomSupprimerTous = "TOrdreSupprimerTousLesStages";
  // The references in their order: 44, 124, 125, 108, 123, 41, 126.
  static void VerifierReferences(const uint8_t* modele);
  // Its master relations and follow-ups first.
  static void MettreAJourDependants(uint32_t numero, uint8_t genre);
  // Its detailed text, then its references elsewhere.
  static void NettoyerAvantSuppression(const uint8_t* article);
};

namespace CS_ = ChampStage;
KORVALE_CHANGEMENT_ENTITE(TModifierOffreDeStageStage, TEntiteStage, CS_::NumeroOffreDeStage,
                          "TOrdreModifierOffreDeStageStage", "NumeroOffreDeStage", Reference)
KORVALE_CHANGEMENT_ENTITE(TModifierEntrepriseStage, TEntiteStage, CS_::NumeroEntreprise, "TOrdreModifierEntrepriseStage",
                          "NumeroEntreprise", Reference)
KORVALE_CHANGEMENT_ENTITE(TModifierSujetDeStageStage, TEntiteStage, CS_::NumeroSujetDeStage,
                          "TOrdreModifierSujetDeStageStage", "NumeroSujetDeStage", Reference)
KORVALE_CHANGEMENT_ENTITE(TModifierDateDebutStage, TEntiteStage, CS_::DateDebut, "TOrdreModifierDateDebutStage",
                          "DateDebut", DateHeure)
KORVALE_CHANGEMENT_ENTITE(TModifierDateFinStage, TEntiteStage, CS_::DateFin, "TOrdreModifierDateFinStage", "DateFin",
                          DateHeure)
KORVALE_CHANGEMENT_ENTITE(TModifierProfesseurReferantStage, TEntiteStage, CS_::NumeroProfesseur,
                          "TOrdreModifierProfesseurReferantStage", "NumeroProfesseur", Reference)
KORVALE_CHANGEMENT_ENTITE(TModifierEtatStage, TEntiteStage, CS_::Etat, "TOrdreModifierEtatStage", "_Etat", Entier)
KORVALE_CHANGEMENT_ENTITE(TModifierSignatureConventionStage, TEntiteStage, CS_::SignatureConvention,
                          "TOrdreModifierSignatureConventionStage", "SignatureConvention", Booleen)
struct TModifierSujetDeStageTableauStages : TModifierSujetDeStageStage {
  static constexpr const char* NomTableau = "TOrdreModifierSujetDeStageTableauStages";
};
struct TModifierSujetDetailleStage {
  using Entite = TEntiteStage;
  static constexpr const char* Nom = "TOrdreModifierSujetDetailleStage";
  static constexpr const char* NomNumero = "NumeroSujetDetaille";
  static constexpr const char* NomTexte = "SujetDetaille";
  static constexpr int16_t Champ = CS_::NumeroSujetDetaille;
};

using TOrdreCreerStageSurModele = TOrdreCreerSurModeleEntite<TEntiteStage>;
using TOrdreCreerStage = TOrdreCreerEntite<TEntiteStage>;
using TOrdreModifierOffreDeStageStage = TOrdreModifierChampEntite<TModifierOffreDeStageStage>;
using TOrdreModifierEntrepriseStage = TOrdreModifierChampEntite<TModifierEntrepriseStage>;
using TOrdreModifierSujetDeStageStage = TOrdreModifierChampEntite<TModifierSujetDeStageStage>;
using TOrdreModifierSujetDeStageTableauStages = TOrdreModifierChampTableauEntite<TModifierSujetDeStageTableauStages>;
using TOrdreModifierDateDebutStage = TOrdreModifierChampEntite<TModifierDateDebutStage>;
using TOrdreModifierDateFinStage = TOrdreModifierChampEntite<TModifierDateFinStage>;
using TOrdreModifierSujetDetailleStage = TOrdreModifierTexteLongEntite<TModifierSujetDetailleStage>;
using TOrdreModifierProfesseurReferantStage = TOrdreModifierChampEntite<TModifierProfesseurReferantStage>;
using TOrdreModifierEtatStage = TOrdreModifierChampEntite<TModifierEtatStage>;
using TOrdreModifierSignatureConventionStage = TOrdreModifierChampEntite<TModifierSignatureConventionStage>;
using TOrdreSupprimerStage = TOrdreSupprimerEntite<TEntiteStage>;
using TOrdreSupprimerTableauStages = TOrdreSupprimerTableauEntite<TEntiteStage>;
using TOrdreSupprimerTousLesStages = TOrdreSupprimerTousEntite<TEntiteStage>;

// The order classes above are compiled once, in KorStage.cpp (the array subject's unitary order
// with them).
#define KORVALE_ORDRES_STAGE(prefixe)                                                  \
  prefixe class TOrdreCreerSurModeleEntite<TEntiteStage>;                              \
  prefixe class TOrdreCreerEntite<TEntiteStage>;                                       \
  prefixe class TOrdreModifierChampEntite<TModifierOffreDeStageStage>;                 \
  prefixe class TOrdreModifierChampEntite<TModifierEntrepriseStage>;                   \
  prefixe class TOrdreModifierChampEntite<TModifierSujetDeStageStage>;                 \
  prefixe class TOrdreModifierChampEntite<TModifierSujetDeStageTableauStages>;         \
  prefixe class TOrdreModifierChampTableauEntite<TModifierSujetDeStageTableauStages>;  \
  prefixe class TOrdreModifierChampEntite<TModifierDateDebutStage>;                    \
  prefixe class TOrdreModifierChampEntite<TModifierDateFinStage>;                      \
  prefixe class TOrdreModifierTexteLongEntite<TModifierSujetDetailleStage>;            \
  prefixe class TOrdreModifierChampEntite<TModifierProfesseurReferantStage>;           \
  prefixe class TOrdreModifierChampEntite<TModifierEtatStage>;                         \
  prefixe class TOrdreModifierChampEntite<TModifierSignatureConventionStage>;          \
  prefixe class TOrdreSupprimerEntite<TEntiteStage>;                                   \
  prefixe class TOrdreSupprimerTableauEntite<TEntiteStage>;                            \
  prefixe class TOrdreSupprimerTousEntite<TEntiteStage>;
KORVALE_ORDRES_STAGE(extern template)

}  // namespace korvale
