#pragma once
// The generated orders of the punishments (domain/schoollife/KorPunition): the entity's
// descriptions for the order templates (domain/orders/OrdresEntite.h) and its 30 classes under
// their wire names (29 registered: the nature change runs only inside the server). Coded results
// carry module 171; own codes: 44 student, 110 nature, 111 staff member, 41 teacher, 112 dossier
// subject, 113 letter type, 114 SMS type, 27 subject.
#include <span>

#include "domain/orders/OrdresEntite.h"
#include "domain/schoollife/KorPunition.h"

namespace korvale {

#define CHAMPS_PUNITION(X)                                                                                      \
  X(Ident, champ::Valeur) X(NumeroEleve, champ::Reference(".ELE", "Eleve r\xE9" "f\xE9renc\xE9 inexistant").Effacer())    \
  X(NumeroNaturePunition, champ::Reference(".NAP", "Nature punition inexistante").Effacer()) X(DateDemande, champ::Valeur) \
  X(NumeroAgentDemandeur, champ::Reference(".AGE").Effacer()) X(NumeroProfesseurDemandeur, champ::Reference(".PRO").Effacer())      \
  X(NumeroObjetDossier, champ::Reference(".ODO").Effacer()) X(Circonstance, champ::Texte)                                \
  X(CommentaireDemande, champ::Texte) X(NumeroLettreType, champ::Reference(".LTY").Effacer())                            \
  X(NumeroSMSType, champ::Reference(".STY").Effacer()) X(CourrierEnvoye, champ::Valeur) X(SMSEnvoye, champ::Valeur)       \
  X(PlaceExclusion, champ::Valeur) X(NumeroMatiere, champ::Reference(".MAT").Effacer()) X(DureePunition, champ::Valeur)   \
  X(RetenueMultiple, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampPunition, TArticlePunition, CHAMPS_PUNITION)
#undef CHAMPS_PUNITION

struct TEntitePunition {
  static constexpr const char* Extension = ".PUN";
  static constexpr uint32_t Module = MODULE_PUNITION;
  static constexpr int32_t CleUnique = 0;
  static constexpr const char* NomCreerSurModele = "TOrdreCreerPunitionSurModele";
  static constexpr const char* NomModifierSurModele = "TOrdreModifierPunitionSurModele";
  static constexpr const char* NomSupprimer = "TOrdreSupprimerPunition";
  static constexpr const char* NomSupprimerTableau = "TOrdreSupprimerTableauPunitions";
  static constexpr const char* NomSupprimerTous = "TOrdreSupprimerToutesLesPunitions";
  // The model's references, each with its own code (44, 110, 111, 41, 112, 113, 114, 27).
  static void VerifierReferences(const uint8_t* modele);
  // The schedules, then the dossier elements and dossiers, deleted by their orders.
  static void MettreAJourDependants(uint32_t punition, uint8_t genre);
};
// TOrdreCreerPunition: a whole record and `AffecterDureeSelonCours`; the nature's letter and SMS
// types replace the record's; then the dossier of an automatic subject and the first schedule.
struct TEntiteCreerPunition : TEntitePunition {
  using Modele = TEntitePunition;
  static constexpr TParametreEntite ParametresCreation[] = {{"AffecterDureeSelonCours", TTypeParametreEntite::Booleen}};
  static constexpr const char* NomCreer = "TOrdreCreerPunition";
  static void PreparerModele(TSerializable& ordre, uint8_t* modele);
  static TResultat* ApresCreation(TSerializable& ordre, uint32_t punition, uint8_t genre, TResultat* resultat);
};
// TOrdreDetruirePunition: the schedules only go with the record; no parameter.
struct TEntiteDetruirePunition : TEntitePunition {
  static constexpr const char* NomSupprimer = "TOrdreDetruirePunition";
  static constexpr const char* NomSupprimerTableau = "TOrdreDetruireTableauPunitions";
  static constexpr std::span<const TParametreEntite> ParametresSuppression{};
  static void MettreAJourDependants(uint32_t punition, uint8_t genre);
};
// TOrdreConvertirPunitionsSuivantJoursOuvresEtFeries: a table-wide order that has nothing to do
// (punishments keep their dates whatever the calendar), answered with success.
struct TEntiteConvertirPunitions {
  static constexpr const char* Extension = ".PUN";
  static constexpr uint32_t Module = MODULE_PUNITION;
  static constexpr const char* NomCreerParDefaut = "TOrdreConvertirPunitionsSuivantJoursOuvresEtFeries";
};

// ---- The field changes of the current punishment ----
template <const char* NomOrdre, const char* NomTableauOrdre = nullptr>
using TChangementPunition = TChangementEntite<TEntitePunition, NomOrdre, NomTableauOrdre>;
#define KORVALE_NOMS_CHANGEMENT_PUNITION(Classe, NomOrdre, NomTableauOrdre) \
  inline constexpr char NOM_##Classe[] = NomOrdre;                          \
  inline constexpr char NOM_TABLEAU_##Classe[] = NomTableauOrdre;
#define KORVALE_CHANGEMENT_PUNITION(Classe, NomParametre, Type, Champ)                                            \
  struct Classe : TChangementPunition<NOM_##Classe, NOM_TABLEAU_##Classe> {                                       \
    static constexpr TParametreEntite Parametre = {NomParametre, TTypeParametreEntite::Type, ChampPunition::Champ}; \
  };
KORVALE_NOMS_CHANGEMENT_PUNITION(TModifierNaturePunitionPunition, "TOrdreModifierNaturePunitionPunition", "")
KORVALE_CHANGEMENT_PUNITION(TModifierNaturePunitionPunition, "NumeroNaturePunition", Reference, NumeroNaturePunition)
KORVALE_NOMS_CHANGEMENT_PUNITION(TModifierLettreTypePunition, "TOrdreModifierLettreTypePunition",
                                 "TOrdreModifierLettreTypeTableauPunitions")
KORVALE_CHANGEMENT_PUNITION(TModifierLettreTypePunition, "NumeroLettreType", Reference, NumeroLettreType)
KORVALE_NOMS_CHANGEMENT_PUNITION(TModifierSMSTypePunition, "TOrdreModifierSMSTypePunition",
                                 "TOrdreModifierSMSTypeTableauPunitions")
KORVALE_CHANGEMENT_PUNITION(TModifierSMSTypePunition, "NumeroSMSType", Reference, NumeroSMSType)
KORVALE_NOMS_CHANGEMENT_PUNITION(TModifierDateDemandePunition, "TOrdreModifierDateDemandePunition", "")
KORVALE_CHANGEMENT_PUNITION(TModifierDateDemandePunition, "Date", DateHeure, DateDemande)
KORVALE_NOMS_CHANGEMENT_PUNITION(TModifierCommentaireDemandePunition, "TOrdreModifierCommentaireDemandePunition", "")
KORVALE_CHANGEMENT_PUNITION(TModifierCommentaireDemandePunition, "Commentaire", Texte, CommentaireDemande)
KORVALE_NOMS_CHANGEMENT_PUNITION(TModifierCirconstancePunition, "TOrdreModifierCirconstancePunition", "")
KORVALE_CHANGEMENT_PUNITION(TModifierCirconstancePunition, "Circonstance", Texte, Circonstance)
KORVALE_NOMS_CHANGEMENT_PUNITION(TModifierEtatCourrierEnvoyePunition, "TOrdreModifierEtatCourrierEnvoyeDePunition",
                                 "TOrdreModifierEtatCourrierEnvoyeDuTableauPunitions")
KORVALE_CHANGEMENT_PUNITION(TModifierEtatCourrierEnvoyePunition, "CourrierEnvoye", Booleen, CourrierEnvoye)
KORVALE_NOMS_CHANGEMENT_PUNITION(TModifierEtatSMSEnvoyePunition, "TOrdreModifierEtatSMSEnvoyeDePunition",
                                 "TOrdreModifierEtatSMSEnvoyeDuTableauPunitions")
KORVALE_CHANGEMENT_PUNITION(TModifierEtatSMSEnvoyePunition, "SMSEnvoye", Booleen, SMSEnvoye)
KORVALE_NOMS_CHANGEMENT_PUNITION(TModifierRetenueMultiplePunition, "TOrdreModifierRetenueMultipleDePunition", "")
KORVALE_CHANGEMENT_PUNITION(TModifierRetenueMultiplePunition, "RetenueMultiple", Booleen, RetenueMultiple)
KORVALE_NOMS_CHANGEMENT_PUNITION(TModifierPlaceEtDureeExclusion, "TOrdreModifierPlaceEtDureeExclusion", "")
KORVALE_NOMS_CHANGEMENT_PUNITION(TModifierObjetDossierPunition, "TOrdreModifierObjetDossierPunition", "")
KORVALE_NOMS_CHANGEMENT_PUNITION(TModifierDureePunition, "TOrdreModifierDureePunition", "")
KORVALE_NOMS_CHANGEMENT_PUNITION(TModifierPlaceExclusionPunition, "TOrdreModifierPlaceExclusionPunition", "")
KORVALE_NOMS_CHANGEMENT_PUNITION(TModifierNumerosDemandeursPunition, "TOrdreModifierNumerosDemandeursPunition",
                                 "TOrdreModifierNumerosDemandeursTableauPunitions")
KORVALE_NOMS_CHANGEMENT_PUNITION(TDepersonnaliserPunition, "TOrdreDepersonnaliserPunition",
                                 "TOrdreDepersonnaliserTableauPunitions")
#undef KORVALE_CHANGEMENT_PUNITION
#undef KORVALE_NOMS_CHANGEMENT_PUNITION

// Its dossiers follow the new subject, or go (the former subject noted before the write; main
// thread only).
struct TModifierObjetDossierPunition
    : TChangementPunition<NOM_TModifierObjetDossierPunition, NOM_TABLEAU_TModifierObjetDossierPunition> {
  static constexpr TParametreEntite Parametre = {"NumeroObjetDossier", TTypeParametreEntite::Reference,
                                                 ChampPunition::NumeroObjetDossier};
  static void AvantChangement(const uint8_t* article);
  static void ApresModificationOrdre(TSerializable& ordre, uint32_t punition, uint8_t genre);
};
// A detention with one schedule: that schedule lasts the new minutes.
struct TModifierDureePunition : TChangementPunition<NOM_TModifierDureePunition, NOM_TABLEAU_TModifierDureePunition> {
  static constexpr TParametreEntite Parametre = {"Duree", TTypeParametreEntite::Cardinal, ChampPunition::DureePunition};
  static void ApresModification(uint32_t punition);
};
// The place, then the subject, teacher and length from the student's course there.
struct TModifierPlaceExclusionPunition
    : TChangementPunition<NOM_TModifierPlaceExclusionPunition, NOM_TABLEAU_TModifierPlaceExclusionPunition> {
  static constexpr TParametreEntite Parametre = {"Place", TTypeParametreEntite::Cardinal, ChampPunition::PlaceExclusion};
  static void AvantEcriture(uint8_t* article);
};
// The place and the length as given, with no course lookup.
struct TModifierPlaceEtDureeExclusion
    : TChangementPunition<NOM_TModifierPlaceEtDureeExclusion, NOM_TABLEAU_TModifierPlaceEtDureeExclusion> {
  static constexpr TParametreEntite Parametres[] = {
      {"Place", TTypeParametreEntite::Cardinal, ChampPunition::PlaceExclusion},
      {"Duree", TTypeParametreEntite::Cardinal, ChampPunition::DureePunition}};
};
// Both requesters, then the subject that the requesting teacher gives.
struct TModifierNumerosDemandeursPunition
    : TChangementPunition<NOM_TModifierNumerosDemandeursPunition, NOM_TABLEAU_TModifierNumerosDemandeursPunition> {
  static constexpr TParametreEntite Parametres[] = {
      {"NoAgentDemandeur", TTypeParametreEntite::Reference, ChampPunition::NumeroAgentDemandeur},
      {"NoProfesseurDemandeur", TTypeParametreEntite::Reference, ChampPunition::NumeroProfesseurDemandeur}};
  static void AvantEcriture(uint8_t* article);
};
// No parameter: the dossiers the punishment takes with it go, then its student.
struct TDepersonnaliserPunition
    : TChangementPunition<NOM_TDepersonnaliserPunition, NOM_TABLEAU_TDepersonnaliserPunition> {
  static constexpr std::span<const TParametreEntite> Parametres{};
  static void AvantEcriture(uint8_t* article);
};

using TOrdreCreerPunitionSurModele = TOrdreCreerSurModeleEntite<TEntitePunition>;
using TOrdreCreerPunition = TOrdreCreerModeleEntite<TEntiteCreerPunition>;
using TOrdreModifierPunitionSurModele = TOrdreModifierSurModeleEntite<TEntitePunition>;
using TOrdreModifierNaturePunitionPunition = TOrdreModifierChampEntite<TModifierNaturePunitionPunition>;
using TOrdreModifierObjetDossierPunition = TOrdreModifierChampEntite<TModifierObjetDossierPunition>;
using TOrdreModifierLettreTypePunition = TOrdreModifierChampEntite<TModifierLettreTypePunition>;
using TOrdreModifierSMSTypePunition = TOrdreModifierChampEntite<TModifierSMSTypePunition>;
using TOrdreModifierLettreTypeTableauPunitions = TOrdreModifierChampTableauEntite<TModifierLettreTypePunition>;
using TOrdreModifierSMSTypeTableauPunitions = TOrdreModifierChampTableauEntite<TModifierSMSTypePunition>;
using TOrdreModifierDureePunition = TOrdreModifierChampEntite<TModifierDureePunition>;
using TOrdreModifierPlaceEtDureeExclusion = TOrdreModifierChampEntite<TModifierPlaceEtDureeExclusion>;
using TOrdreModifierPlaceExclusionPunition = TOrdreModifierChampEntite<TModifierPlaceExclusionPunition>;
using TOrdreModifierDateDemandePunition = TOrdreModifierChampEntite<TModifierDateDemandePunition>;
using TOrdreModifierCommentaireDemandePunition = TOrdreModifierChampEntite<TModifierCommentaireDemandePunition>;
using TOrdreModifierNumerosDemandeursPunition = TOrdreModifierChampEntite<TModifierNumerosDemandeursPunition>;
using TOrdreModifierNumerosDemandeursTableauPunitions =
    TOrdreModifierChampTableauEntite<TModifierNumerosDemandeursPunition>;
using TOrdreModifierCirconstancePunition = TOrdreModifierChampEntite<TModifierCirconstancePunition>;
using TOrdreModifierEtatCourrierEnvoyeDePunition = TOrdreModifierChampEntite<TModifierEtatCourrierEnvoyePunition>;
using TOrdreModifierEtatCourrierEnvoyeDuTableauPunitions =
    TOrdreModifierChampTableauEntite<TModifierEtatCourrierEnvoyePunition>;
using TOrdreModifierEtatSMSEnvoyeDePunition = TOrdreModifierChampEntite<TModifierEtatSMSEnvoyePunition>;
using TOrdreModifierEtatSMSEnvoyeDuTableauPunitions = TOrdreModifierChampTableauEntite<TModifierEtatSMSEnvoyePunition>;
using TOrdreModifierRetenueMultipleDePunition = TOrdreModifierChampEntite<TModifierRetenueMultiplePunition>;
using TOrdreConvertirPunitionsSuivantJoursOuvresEtFeries = TOrdreCreerParDefautEntite<TEntiteConvertirPunitions>;
using TOrdreDepersonnaliserPunition = TOrdreModifierChampEntite<TDepersonnaliserPunition>;
using TOrdreDepersonnaliserTableauPunitions = TOrdreModifierChampTableauEntite<TDepersonnaliserPunition>;
using TOrdreDetruirePunition = TOrdreSupprimerEntite<TEntiteDetruirePunition>;
using TOrdreDetruireTableauPunitions = TOrdreSupprimerTableauEntite<TEntiteDetruirePunition>;
using TOrdreSupprimerPunition = TOrdreSupprimerEntite<TEntitePunition>;
using TOrdreSupprimerToutesLesPunitions = TOrdreSupprimerTousEntite<TEntitePunition>;
using TOrdreSupprimerTableauPunitions = TOrdreSupprimerTableauEntite<TEntitePunition>;

// The order classes above are compiled once, in KorPunition.cpp.
#define KORVALE_ORDRES_PUNITION(prefixe)                                                  \
  prefixe class TOrdreCreerSurModeleEntite<TEntitePunition>;                              \
  prefixe class TOrdreCreerModeleEntite<TEntiteCreerPunition>;                            \
  prefixe class TOrdreModifierSurModeleEntite<TEntitePunition>;                           \
  prefixe class TOrdreModifierChampEntite<TModifierNaturePunitionPunition>;               \
  prefixe class TOrdreModifierChampEntite<TModifierObjetDossierPunition>;                 \
  prefixe class TOrdreModifierChampEntite<TModifierLettreTypePunition>;                   \
  prefixe class TOrdreModifierChampEntite<TModifierSMSTypePunition>;                      \
  prefixe class TOrdreModifierChampTableauEntite<TModifierLettreTypePunition>;            \
  prefixe class TOrdreModifierChampTableauEntite<TModifierSMSTypePunition>;               \
  prefixe class TOrdreModifierChampEntite<TModifierDureePunition>;                        \
  prefixe class TOrdreModifierChampEntite<TModifierPlaceEtDureeExclusion>;                \
  prefixe class TOrdreModifierChampEntite<TModifierPlaceExclusionPunition>;               \
  prefixe class TOrdreModifierChampEntite<TModifierDateDemandePunition>;                  \
  prefixe class TOrdreModifierChampEntite<TModifierCommentaireDemandePunition>;           \
  prefixe class TOrdreModifierChampEntite<TModifierNumerosDemandeursPunition>;            \
  prefixe class TOrdreModifierChampTableauEntite<TModifierNumerosDemandeursPunition>;     \
  prefixe class TOrdreModifierChampEntite<TModifierCirconstancePunition>;                 \
  prefixe class TOrdreModifierChampEntite<TModifierEtatCourrierEnvoyePunition>;           \
  prefixe class TOrdreModifierChampTableauEntite<TModifierEtatCourrierEnvoyePunition>;    \
  prefixe class TOrdreModifierChampEntite<TModifierEtatSMSEnvoyePunition>;                \
  prefixe class TOrdreModifierChampTableauEntite<TModifierEtatSMSEnvoyePunition>;        \
  prefixe class TOrdreModifierChampEntite<TModifierRetenueMultiplePunition>;              \
  prefixe class TOrdreCreerParDefautEntite<TEntiteConvertirPunitions>;                    \
  prefixe class TOrdreModifierChampEntite<TDepersonnaliserPunition>;                      \
  prefixe class TOrdreModifierChampTableauEntite<TDepersonnaliserPunition>;               \
  prefixe class TOrdreSupprimerEntite<TEntiteDetruirePunition>;                           \
  prefixe class TOrdreSupprimerTableauEntite<TEntiteDetruirePunition>;                    \
  prefixe class TOrdreSupprimerEntite<TEntitePunition>;                                   \
  prefixe class TOrdreSupprimerTousEntite<TEntitePunition>;                               \
  prefixe class TOrdreSupprimerTableauEntite<TEntitePunition>;
KORVALE_ORDRES_PUNITION(extern template)

}  // namespace korvale
