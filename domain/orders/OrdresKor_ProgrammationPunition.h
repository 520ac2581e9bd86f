#pragma once
// The generated orders of the punishment schedules (domain/schoollife/KorProgrammationPunition):
// the entity's description for the order templates (domain/orders/OrdresEntite.h) and its 14
// classes under their wire names. Coded results carry module 170.
#include "domain/orders/OrdresListe.h"
#include "domain/schoollife/KorProgrammationPunition.h"

namespace korvale {

#define CHAMPS_PROGRAMMATION_PUNITION(X)                                                                   \
  X(Ident, champ::Valeur) X(NumeroPunition, champ::Reference(".PUN", "Punition inexistante").Effacer())              \
  X(DateExecution, champ::Valeur) X(Place, champ::Valeur) X(Duree, champ::Valeur)                          \
  X(NumeroLieuDossier, champ::Reference(".LDO", "Lieu inexistant").Effacer())                                        \
  X(NoAgentSurveillant, champ::Reference(".AGE", "Agent inexistant").Effacer())                                      \
  X(NoProfesseurSurveillant, champ::Reference(".PRO", "Professeur inexistant").Effacer())                            \
  X(DateRealisation, champ::Valeur) X(_Etat, champ::Valeur) X(Commentaire, champ::Texte) X(DateReport, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampProgrammationPunition, TArticleProgrammationPunition, CHAMPS_PROGRAMMATION_PUNITION)
#undef CHAMPS_PROGRAMMATION_PUNITION

struct TEntiteProgrammationPunition {
  static constexpr const char* Extension = ".PRP";
  static constexpr uint32_t Module = MODULE_PROGRAMMATION_PUNITION;
  static constexpr int32_t CleUnique = 0;
  static constexpr TParametreEntite ParametresCreation[] = {
      {"NumeroPunition", TTypeParametreEntite::Reference, ChampProgrammationPunition::NumeroPunition}};
  // The punishment (109), a place of execution (72), a supervising staff member (111) or teacher
  // (41) that no longer exists.
  static void VerifierReferences(const uint8_t* modele);
};

// The changes written by hand (their orders are named in the list below).
struct TModifierDateRealisationProgrammationPunition {
  static constexpr TParametreEntite Parametre = {"DateRealisation", TTypeParametreEntite::DateHeure,
                                                 ChampProgrammationPunition::DateRealisation};
  // A positive date: carried out; none: a carried-out schedule goes back to state 0.
  static void AvantEcriture(uint8_t* article);
};
struct TModifierEtatProgrammationPunition {
  static constexpr TParametreEntite Parametre = {"_Etat", TTypeParametreEntite::Entier, ChampProgrammationPunition::_Etat};
  // Carried out on its execution date, else no realisation date.
  static void AvantEcriture(uint8_t* article);
};
// Both supervisors at once.
struct TModifierNumerosSurveillantsProgrammationPunition {
  static constexpr TParametreEntite Parametres[] = {
      {"NoAgentSurveillant", TTypeParametreEntite::Reference, ChampProgrammationPunition::NoAgentSurveillant},
      {"NoProfesseurSurveillant", TTypeParametreEntite::Reference, ChampProgrammationPunition::NoProfesseurSurveillant}};
};

#define ORDRES_PROGRAMMATION_PUNITION(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                                         \
  ORDRE(t, TOrdreCreerProgrammationPunitionSurModele, TOrdreCreerSurModeleEntite<TEntiteProgrammationPunition>)      \
  ORDRE(t, TOrdreCreerProgrammationPunition, TOrdreCreerEntite<TEntiteProgrammationPunition>)                        \
  CHAMP(t, TModifierDateExecutionProgrammationPunition, TOrdreModifierDateExecutionProgrammationPunition,            \
        "DateExecution", DateHeure, DateExecution)                                                                   \
  CHAMP(t, TModifierPlaceExecutionProgrammationPunition, TOrdreModifierPlaceExecutionProgrammationPunition, "Place", \
        Cardinal, Place)                                                                                             \
  CHAMP(t, TModifierDureeExecutionProgrammationPunition, TOrdreModifierDureeExecutionProgrammationPunition, "Duree", \
        Reel, Duree)                                                                                                 \
  CHAMP(t, TModifierLieuProgrammationPunition, TOrdreModifierLieuProgrammationPunition, "NumeroLieuDossier",         \
        Reference, NumeroLieuDossier)                                                                                \
  PROPRE(t, TModifierNumerosSurveillantsProgrammationPunition, TOrdreModifierNumerosSurveillantsProgrammationPunition, \
         TOrdreModifierNumerosSurveillantsTableauProgrammationsPunition)                                             \
  PROPRE(t, TModifierDateRealisationProgrammationPunition, TOrdreModifierDateRealisationProgrammationPunition)       \
  PROPRE(t, TModifierEtatProgrammationPunition, TOrdreModifierEtatProgrammationPunition)                             \
  CHAMP(t, TModifierCommentaireProgrammationPunition, TOrdreModifierCommentaireProgrammationPunition, "Commentaire",  \
        Texte, Commentaire)                                                                                          \
  CHAMP(t, TModifierDateReportProgrammationPunition, TOrdreModifierDateReportProgrammationPunition, "DateReport",    \
        DateHeure, DateReport)                                                                                       \
  ORDRE(t, TOrdreSupprimerProgrammationPunition, TOrdreSupprimerEntite<TEntiteProgrammationPunition>)                \
  ORDRE(t, TOrdreSupprimerTableauProgrammationsPunition, TOrdreSupprimerTableauEntite<TEntiteProgrammationPunition>)
KORVALE_DECLARER_ORDRES(ORDRES_PROGRAMMATION_PUNITION, TEntiteProgrammationPunition, ChampProgrammationPunition)

}  // namespace korvale
