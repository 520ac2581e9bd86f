#pragma once
// The generated orders of the punishments (domain/schoollife/KorPunition): the entity's
// descriptions for the order templates (domain/orders/OrdresEntite.h) and its 30 classes under
// their wire names (29 registered: the nature change runs only inside the server). Coded results
// carry module 171; own codes: 44 student, 110 nature, 111 staff member, 41 teacher, 112 dossier
// subject, 113 letter type, 114 SMS type, 27 subject.
#include <span>

#include "domain/orders/OrdresListe.h"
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
  static void PreparerModele(TSerializable& ordre, uint8_t* modele);
  static TResultat* ApresCreation(TSerializable& ordre, uint32_t punition, uint8_t genre, TResultat* resultat);
};
// TOrdreDetruirePunition: the schedules only go with the record; no parameter.
struct TEntiteDetruirePunition : TEntitePunition {
  static constexpr std::span<const TParametreEntite> ParametresSuppression{};
  static void MettreAJourDependants(uint32_t punition, uint8_t genre);
};
// TOrdreConvertirPunitionsSuivantJoursOuvresEtFeries: a table-wide order that has nothing to do
// (punishments keep their dates whatever the calendar), answered with success.
struct TEntiteConvertirPunitions {
  static constexpr const char* Extension = ".PUN";
  static constexpr uint32_t Module = MODULE_PUNITION;
};

// ---- The changes written by hand (their orders are named in the list below) ----
// The nature changes only inside the server, with its letter and SMS types following.
struct TModifierNaturePunitionPunition {
  using Entite = TEntitePunition;
  static constexpr TParametreEntite Parametre = {"NumeroNaturePunition", TTypeParametreEntite::Reference,
                                                 ChampPunition::NumeroNaturePunition};
};
// Its dossiers follow the new subject, or go (the former subject noted before the write; main
// thread only).
struct TModifierObjetDossierPunition {
  static constexpr TParametreEntite Parametre = {"NumeroObjetDossier", TTypeParametreEntite::Reference,
                                                 ChampPunition::NumeroObjetDossier};
  static void AvantChangement(const uint8_t* article);
  static void ApresModificationOrdre(TSerializable& ordre, uint32_t punition, uint8_t genre);
};
// A detention with one schedule: that schedule lasts the new minutes.
struct TModifierDureePunition {
  static constexpr TParametreEntite Parametre = {"Duree", TTypeParametreEntite::Cardinal, ChampPunition::DureePunition};
  static void ApresModification(uint32_t punition);
};
// The place, then the subject, teacher and length from the student's course there.
struct TModifierPlaceExclusionPunition {
  static constexpr TParametreEntite Parametre = {"Place", TTypeParametreEntite::Cardinal, ChampPunition::PlaceExclusion};
  static void AvantEcriture(uint8_t* article);
};
// The place and the length as given, with no course lookup.
struct TModifierPlaceEtDureeExclusion {
  static constexpr TParametreEntite Parametres[] = {
      {"Place", TTypeParametreEntite::Cardinal, ChampPunition::PlaceExclusion},
      {"Duree", TTypeParametreEntite::Cardinal, ChampPunition::DureePunition}};
};
// Both requesters, then the subject that the requesting teacher gives.
struct TModifierNumerosDemandeursPunition {
  static constexpr TParametreEntite Parametres[] = {
      {"NoAgentDemandeur", TTypeParametreEntite::Reference, ChampPunition::NumeroAgentDemandeur},
      {"NoProfesseurDemandeur", TTypeParametreEntite::Reference, ChampPunition::NumeroProfesseurDemandeur}};
  static void AvantEcriture(uint8_t* article);
};
// No parameter: the dossiers the punishment takes with it go, then its student.
struct TDepersonnaliserPunition {
  static constexpr std::span<const TParametreEntite> Parametres{};
  static void AvantEcriture(uint8_t* article);
};

// ---- The punishment's orders ----
#define ORDRES_PUNITION(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                                                   \
  ORDRE(t, TOrdreCreerPunitionSurModele, TOrdreCreerSurModeleEntite<TEntitePunition>)                              \
  ORDRE(t, TOrdreCreerPunition, TOrdreCreerModeleEntite<TEntiteCreerPunition>)                                    \
  ORDRE(t, TOrdreModifierPunitionSurModele, TOrdreModifierSurModeleEntite<TEntitePunition>)                        \
  LOCAL(t, TOrdreModifierNaturePunitionPunition, TOrdreModifierChampEntite<TModifierNaturePunitionPunition>)      \
  PROPRE(t, TModifierObjetDossierPunition, TOrdreModifierObjetDossierPunition)                                    \
  CHAMP(t, TModifierLettreTypePunition, TOrdreModifierLettreTypePunition, "NumeroLettreType", Reference,           \
        NumeroLettreType, TOrdreModifierLettreTypeTableauPunitions)                                               \
  CHAMP(t, TModifierSMSTypePunition, TOrdreModifierSMSTypePunition, "NumeroSMSType", Reference, NumeroSMSType,     \
        TOrdreModifierSMSTypeTableauPunitions)                                                                    \
  PROPRE(t, TModifierDureePunition, TOrdreModifierDureePunition)                                                  \
  PROPRE(t, TModifierPlaceEtDureeExclusion, TOrdreModifierPlaceEtDureeExclusion)                                  \
  PROPRE(t, TModifierPlaceExclusionPunition, TOrdreModifierPlaceExclusionPunition)                                \
  CHAMP(t, TModifierDateDemandePunition, TOrdreModifierDateDemandePunition, "Date", DateHeure, DateDemande)         \
  CHAMP(t, TModifierCommentaireDemandePunition, TOrdreModifierCommentaireDemandePunition, "Commentaire", Texte,     \
        CommentaireDemande)                                                                                       \
  PROPRE(t, TModifierNumerosDemandeursPunition, TOrdreModifierNumerosDemandeursPunition,                          \
         TOrdreModifierNumerosDemandeursTableauPunitions)                                                         \
  CHAMP(t, TModifierCirconstancePunition, TOrdreModifierCirconstancePunition, "Circonstance", Texte, Circonstance)  \
  CHAMP(t, TModifierEtatCourrierEnvoyePunition, TOrdreModifierEtatCourrierEnvoyeDePunition, "CourrierEnvoye",       \
        Booleen, CourrierEnvoye, TOrdreModifierEtatCourrierEnvoyeDuTableauPunitions)                              \
  CHAMP(t, TModifierEtatSMSEnvoyePunition, TOrdreModifierEtatSMSEnvoyeDePunition, "SMSEnvoye", Booleen, SMSEnvoye,   \
        TOrdreModifierEtatSMSEnvoyeDuTableauPunitions)                                                            \
  CHAMP(t, TModifierRetenueMultiplePunition, TOrdreModifierRetenueMultipleDePunition, "RetenueMultiple", Booleen,  \
        RetenueMultiple)                                                                                          \
  ORDRE(t, TOrdreConvertirPunitionsSuivantJoursOuvresEtFeries, TOrdreCreerParDefautEntite<TEntiteConvertirPunitions>) \
  PROPRE(t, TDepersonnaliserPunition, TOrdreDepersonnaliserPunition, TOrdreDepersonnaliserTableauPunitions)        \
  ORDRE(t, TOrdreDetruirePunition, TOrdreSupprimerEntite<TEntiteDetruirePunition>)                                \
  ORDRE(t, TOrdreDetruireTableauPunitions, TOrdreSupprimerTableauEntite<TEntiteDetruirePunition>)                 \
  ORDRE(t, TOrdreSupprimerPunition, TOrdreSupprimerEntite<TEntitePunition>)                                       \
  ORDRE(t, TOrdreSupprimerToutesLesPunitions, TOrdreSupprimerTousEntite<TEntitePunition>)                         \
  ORDRE(t, TOrdreSupprimerTableauPunitions, TOrdreSupprimerTableauEntite<TEntitePunition>)
KORVALE_DECLARER_ORDRES(ORDRES_PUNITION, TEntitePunition, ChampPunition)

}  // namespace korvale
