#pragma once
// The punishment schedules (class table ".PRP", "PROGRAMMATIONPUNITION", class
// TNetProgrammationPunition, from base files 10.0.0.0, self-numbering): when, where and under
// whose supervision a part of a punishment is served, and whether it was. Every punishment gets
// one when it is created; a detention served in several parts has one per part.
//
// Invariants:
//   1. Changed only through the orders of domain/orders/OrdresKor_ProgrammationPunition.h
//      (module 170). A realisation date > 0 sets the state to 1 (carried out); clearing it turns
//      a state 1 back to 0; setting state 1 copies the execution date as realisation date, any
//      other state clears it.
//   2. The duration is a fraction of a day (minutes / 1440); the slot a place of the day.
//   3. A punishment's combined state: 2 when any schedule is in state 2 (or it has none), else 0
//      when any is in state 0, else 1.
// Keys: 1 ident, 2 file position, 3 punishment, execution date and slot. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/ResultatParCode.h"
#include "foundation/system/DateHeure.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleProgrammationPunition {
  int32_t Position;
  uint32_t Ident;
  uint32_t NumeroPunition;  // ".PUN"
  double DateExecution;     // 0: not scheduled
  int32_t Place;            // slot of the day
  double Duree;             // fraction of a day
  uint32_t NumeroLieuDossier;        // ".LDO", 0: none
  uint32_t NoAgentSurveillant;       // ".AGE", 0: none
  uint32_t NoProfesseurSurveillant;  // ".PRO", 0: none
  double DateRealisation;            // 0: not carried out
  uint8_t _Etat;                     // 1 carried out; 0 and 2 the others
  TTexteCourt<255> Commentaire;
  double DateReport;  // 0: none
};
#pragma pack(pop)
static_assert(sizeof(TArticleProgrammationPunition) == 317 && offsetof(TArticleProgrammationPunition, _Etat) == 52 &&
              offsetof(TArticleProgrammationPunition, DateReport) == 309);

inline constexpr uint32_t MODULE_PROGRAMMATION_PUNITION = 170;

void InitialiserProgrammationPunition();
#define ALIAS_PROGRAMMATION_PUNITION(X, t)                                  \
  X(t, Table, TableProgrammationPunition, InitialiserProgrammationPunition) \
  X(t, RechercherParIdent, RechercherProgrammationPunition)                 \
  X(t, Parcourir, ParcourirProgrammationsPunition)                          \
  X(t, Courant, ProgrammationPunitionCourante, TArticleProgrammationPunition) \
  X(t, NumerosPar, DonnerProgrammationsDePunition, CLE_PUNITION, NumeroPunition, uint32_t)  /* key 3 order */ \
  X(t, ParcourirDe, ParcourirProgrammationsDePunition, DonnerProgrammationsDePunition, uint32_t) \
  X(t, ChampDe, DonnerDateReportProgrammation, DateReport, TDateTime)
KORVALE_DECLARER_ALIAS(ALIAS_PROGRAMMATION_PUNITION)
void InitialiserArticleProgrammationPunition(TArticleProgrammationPunition& article);
std::string DonnerTexteIdentificationProgrammation(const TArticleProgrammationPunition& programmation);

// ---- Walks (stopped by a callback answering true; position restored) ----
bool ParcourirProgrammationsDeSurveillantProfesseur(uint32_t professeur, const std::function<bool()>& traitement);
bool ParcourirProgrammationsDeLieu(uint32_t lieu, const std::function<bool()>& traitement);
std::vector<uint32_t> DonnerProgrammationsDeSurveillantProfesseur(uint32_t professeur);

// ---- Questions on a punishment's schedules ----
bool ExisteProgrammationEntreDates(uint32_t punition, TDateTime debut, TDateTime fin);
bool ExisteProgrammationSansDate(uint32_t punition);
bool ExisteProgrammationNonRealisee(uint32_t punition);
bool ExisteProgrammationRealisee(uint32_t punition);
// Its only schedule; 0 when none, -1 when several.
int64_t DonnerProgrammationUniquePunition(uint32_t punition);
uint8_t DonnerEtatPunition(uint32_t punition);
// Sort keys of the lists, 0 without schedule.
TDateTime DonnerPremiereDateExecutionPunition(uint32_t punition);
TDateTime DonnerPremiereDateRealisationPunition(uint32_t punition);
TDateTime DonnerPremiereDateReportPunition(uint32_t punition);
int32_t DonnerPremierePlaceExecutionPunition(uint32_t punition);
int32_t DonnerRangLieuPunition(uint32_t punition);
int32_t DonnerRangSurveillantPunition(uint32_t punition);
// ", "-joined comments (with `uneLigne`, line breaks become blanks) and positive execution dates.
std::string DonnerCommentairesProgrammations(uint32_t punition, bool uneLigne);
std::string DonnerDatesExecutionProgrammations(uint32_t punition);
bool EstProgrammationNonModifiable();  // always false

// Slots scaled by old / new minutes per place (capped at places per day + 1), through the orders.
void ConvertirPlacesExecutionProgrammations(int32_t ancienPasHoraire);

// ---- Through the orders (genre 0 execute, 1 check only; true on success) ----
// The new schedule is then current.
bool CreerProgrammationPunitionSurModele(const TArticleProgrammationPunition& modele,
                                         IPtr<IResultatParCode>* resultat, uint8_t genre);
bool CreerProgrammationPunition(uint32_t punition, IPtr<IResultatParCode>* resultat, uint8_t genre);
// On the current schedule.
bool ModifierPlaceExecutionProgrammationPunition(int32_t place, IPtr<IResultatParCode>* resultat, uint8_t genre);
bool ModifierLieuProgrammationPunition(uint32_t lieu, IPtr<IResultatParCode>* resultat, uint8_t genre);
bool ModifierNumerosSurveillantsProgrammationPunition(uint32_t agent, uint32_t professeur,
                                                      IPtr<IResultatParCode>* resultat, uint8_t genre);
bool ModifierDureeExecutionProgrammationPunition(double duree, IPtr<IResultatParCode>* resultat, uint8_t genre);
bool ModifierDateRealisationProgrammationPunition(TDateTime date, IPtr<IResultatParCode>* resultat, uint8_t genre);
bool ModifierEtatProgrammationPunition(int32_t etat, IPtr<IResultatParCode>* resultat, uint8_t genre);
bool SupprimerProgrammationPunition(bool forcer, IPtr<IResultatParCode>* resultat, uint8_t genre);
// The punishment's schedules deleted by one array order run locally (its error result, none).
TResultat* SupprimerProgrammationsDePunition(uint32_t punition, uint8_t genre);

}  // namespace korvale
