#pragma once
// The generated orders of the punishment schedules (domain/schoollife/KorProgrammationPunition):
// the entity's description for the order templates (domain/orders/OrdresEntite.h) and its 14
// classes under their wire names. Coded results carry module 170.
#include "domain/orders/OrdresEntite.h"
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
  static constexpr const char* NomCreerSurModele = "TOrdreCreerProgrammationPunitionSurModele";
  static constexpr const char* NomCreer = "TOrdreCreerProgrammationPunition";
  static constexpr const char* NomSupprimer = "TOrdreSupprimerProgrammationPunition";
  static constexpr const char* NomSupprimerTableau = "TOrdreSupprimerTableauProgrammationsPunition";
  // The punishment (109), a place of execution (72), a supervising staff member (111) or teacher
  // (41) that no longer exists.
  static void VerifierReferences(const uint8_t* modele);
};

// One field (or two) of the current schedule.
template <const char* NomOrdre, const char* NomTableauOrdre = nullptr>
using TChangementProgrammationPunition = TChangementEntite<TEntiteProgrammationPunition, NomOrdre, NomTableauOrdre>;
#define KORVALE_CHANGEMENT_PROGRAMMATION(Classe, NomParametre, Type, Champ)                                  \
  inline constexpr char NOM_##Classe[] = "TOrdre" #Classe "ProgrammationPunition";                         \
  struct T##Classe##ProgrammationPunition : TChangementProgrammationPunition<NOM_##Classe> {                \
    static constexpr TParametreEntite Parametre = {NomParametre, TTypeParametreEntite::Type,                \
                                                   ChampProgrammationPunition::Champ};                    \
  };
KORVALE_CHANGEMENT_PROGRAMMATION(ModifierDateExecution, "DateExecution", DateHeure, DateExecution)
KORVALE_CHANGEMENT_PROGRAMMATION(ModifierPlaceExecution, "Place", Cardinal, Place)
KORVALE_CHANGEMENT_PROGRAMMATION(ModifierDureeExecution, "Duree", Reel, Duree)
KORVALE_CHANGEMENT_PROGRAMMATION(ModifierLieu, "NumeroLieuDossier", Reference, NumeroLieuDossier)
KORVALE_CHANGEMENT_PROGRAMMATION(ModifierCommentaire, "Commentaire", Texte, Commentaire)
KORVALE_CHANGEMENT_PROGRAMMATION(ModifierDateReport, "DateReport", DateHeure, DateReport)
#undef KORVALE_CHANGEMENT_PROGRAMMATION
inline constexpr char NOM_ModifierDateRealisation[] = "TOrdreModifierDateRealisationProgrammationPunition";
struct TModifierDateRealisationProgrammationPunition : TChangementProgrammationPunition<NOM_ModifierDateRealisation> {
  static constexpr TParametreEntite Parametre = {"DateRealisation", TTypeParametreEntite::DateHeure,
                                                 ChampProgrammationPunition::DateRealisation};
  // A positive date: carried out; none: a carried-out schedule goes back to state 0.
  static void AvantEcriture(uint8_t* article);
};
inline constexpr char NOM_ModifierEtat[] = "TOrdreModifierEtatProgrammationPunition";
struct TModifierEtatProgrammationPunition : TChangementProgrammationPunition<NOM_ModifierEtat> {
  static constexpr TParametreEntite Parametre = {"_Etat", TTypeParametreEntite::Entier, ChampProgrammationPunition::_Etat};
  // Carried out on its execution date, else no realisation date.
  static void AvantEcriture(uint8_t* article);
};
inline constexpr char NOM_ModifierNumerosSurveillants[] = "TOrdreModifierNumerosSurveillantsProgrammationPunition";
inline constexpr char NOM_ModifierNumerosSurveillantsTableau[] =
    "TOrdreModifierNumerosSurveillantsTableauProgrammationsPunition";
struct TModifierNumerosSurveillantsProgrammationPunition
    : TChangementProgrammationPunition<NOM_ModifierNumerosSurveillants, NOM_ModifierNumerosSurveillantsTableau> {
  static constexpr TParametreEntite Parametres[] = {
      {"NoAgentSurveillant", TTypeParametreEntite::Reference, ChampProgrammationPunition::NoAgentSurveillant},
      {"NoProfesseurSurveillant", TTypeParametreEntite::Reference, ChampProgrammationPunition::NoProfesseurSurveillant}};
};

using TOrdreCreerProgrammationPunitionSurModele = TOrdreCreerSurModeleEntite<TEntiteProgrammationPunition>;
using TOrdreCreerProgrammationPunition = TOrdreCreerEntite<TEntiteProgrammationPunition>;
using TOrdreModifierDateExecutionProgrammationPunition =
    TOrdreModifierChampEntite<TModifierDateExecutionProgrammationPunition>;
using TOrdreModifierPlaceExecutionProgrammationPunition =
    TOrdreModifierChampEntite<TModifierPlaceExecutionProgrammationPunition>;
using TOrdreModifierDureeExecutionProgrammationPunition =
    TOrdreModifierChampEntite<TModifierDureeExecutionProgrammationPunition>;
using TOrdreModifierLieuProgrammationPunition = TOrdreModifierChampEntite<TModifierLieuProgrammationPunition>;
using TOrdreModifierNumerosSurveillantsProgrammationPunition =
    TOrdreModifierChampEntite<TModifierNumerosSurveillantsProgrammationPunition>;
using TOrdreModifierNumerosSurveillantsTableauProgrammationsPunition =
    TOrdreModifierChampTableauEntite<TModifierNumerosSurveillantsProgrammationPunition>;
using TOrdreModifierDateRealisationProgrammationPunition =
    TOrdreModifierChampEntite<TModifierDateRealisationProgrammationPunition>;
using TOrdreModifierEtatProgrammationPunition = TOrdreModifierChampEntite<TModifierEtatProgrammationPunition>;
using TOrdreModifierCommentaireProgrammationPunition =
    TOrdreModifierChampEntite<TModifierCommentaireProgrammationPunition>;
using TOrdreModifierDateReportProgrammationPunition = TOrdreModifierChampEntite<TModifierDateReportProgrammationPunition>;
using TOrdreSupprimerProgrammationPunition = TOrdreSupprimerEntite<TEntiteProgrammationPunition>;
using TOrdreSupprimerTableauProgrammationsPunition = TOrdreSupprimerTableauEntite<TEntiteProgrammationPunition>;

// The order classes above are compiled once, in KorProgrammationPunition.cpp.
#define KORVALE_ORDRES_PROGRAMMATION_PUNITION(prefixe)                                                 \
  prefixe class TOrdreCreerSurModeleEntite<TEntiteProgrammationPunition>;                              \
  prefixe class TOrdreCreerEntite<TEntiteProgrammationPunition>;                                       \
  prefixe class TOrdreModifierChampEntite<TModifierDateExecutionProgrammationPunition>;                \
  prefixe class TOrdreModifierChampEntite<TModifierPlaceExecutionProgrammationPunition>;               \
  prefixe class TOrdreModifierChampEntite<TModifierDureeExecutionProgrammationPunition>;               \
  prefixe class TOrdreModifierChampEntite<TModifierLieuProgrammationPunition>;                         \
  prefixe class TOrdreModifierChampEntite<TModifierNumerosSurveillantsProgrammationPunition>;          \
  prefixe class TOrdreModifierChampTableauEntite<TModifierNumerosSurveillantsProgrammationPunition>;   \
  prefixe class TOrdreModifierChampEntite<TModifierDateRealisationProgrammationPunition>;              \
  prefixe class TOrdreModifierChampEntite<TModifierEtatProgrammationPunition>;                         \
  prefixe class TOrdreModifierChampEntite<TModifierCommentaireProgrammationPunition>;                  \
  prefixe class TOrdreModifierChampEntite<TModifierDateReportProgrammationPunition>;                   \
  prefixe class TOrdreSupprimerEntite<TEntiteProgrammationPunition>;                                   \
  prefixe class TOrdreSupprimerTableauEntite<TEntiteProgrammationPunition>;
KORVALE_ORDRES_PROGRAMMATION_PUNITION(extern template)

}  // namespace korvale
