#pragma once
// Places of the time grid (current base): a place is one step of the grid, P = `PlacesParJour`
// per day; a place of the school year is (days since F) x P + the place in the day, F the first
// day of the first week (`DebutPremiereSemaine`); a week holds 7 x P places. A worked place
// counts only the worked days of the week (`JoursOuvres`). Weekdays: the week index (0 Monday
// to 6 Sunday) or the run-time day (1 Sunday to 7 Saturday); offsets count days from the
// base's first day of the week (`PremierJourSemaine`).
//
// A grid whose P (or first afternoon place) is 0 or less holds no place: divisions by P answer
// 0 (and the place -1 where a place is looked for) rather than fail.
//
// The process-wide lists the week grid draws from (visible classes, teachers, worked days) and
// its course blocks are kept here too. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/system/DateHeure.h"
#include "netbase/domain/CrochetsDomaine.h"

namespace korvale {

// ---- Weekdays and offsets ----
int32_t ConvertirJourDelphiEnJourSemaine(int32_t jour);   // 0 or 1 gives 6, n >= 2 gives n - 2
int32_t ConvertirJourSemaineEnJourDelphi(int32_t jour);   // above 5 gives 1, else index + 2
int32_t DonnerJourSemaineDeDate(TDateTime date);
int32_t DonnerDecalageJour(int32_t jourSemaine);
int32_t DonnerJourDeDecalage(int32_t decalage);
// The week index of the k-th worked day from the first day of the week (k = 0: that day).
int32_t DonnerJourDeJourOuvre(int32_t k);
int32_t DonnerDecalageDeJourOuvre(int32_t k);
// -1 and false when the day of `decalage` is not worked; else the worked days before it.
int32_t DonnerJourOuvreDeDecalage(int32_t decalage, bool& ouvre);
// The worked days among week indices 1 to n.
int32_t CompterJoursOuvresAvant(int32_t n);

// ---- Places and dates ----
TDateTime DonnerDateDePlace(int32_t place);
int32_t DonnerJourSemaineDePlace(int32_t place);
// The place's date plus the time of its slot's start label (or end label with `fin`).
TDateTime DonnerDateHeureDePlace(int32_t place, bool fin);
int32_t DonnerPlaceDeDate(TDateTime date);
int32_t DonnerPlaceDeDateHeure(TDateTime date);
bool EstPlaceApresMidi(int32_t place);
int32_t DonnerPremierePlaceDemiJournee(int32_t place);
int32_t DonnerDernierePlaceDemiJournee(int32_t place);
// False on a holiday, a day not worked, or a half-day not worked.
bool EstPlaceOuvree(int32_t place);

// ---- Worked places ----
int32_t DonnerPlaceSemaineDePlaceOuvree(int32_t place);
int32_t DonnerPlaceAvecJoursNonOuvres(int32_t place);
// -1 and false when the place's day is not worked.
int32_t DonnerPlaceOuvreeDePlace(int32_t place, bool& ouvre);
// The year's place of worked place `place` in week `semaine` (from 1).
int32_t DonnerPlaceAnnuelle(int32_t place, int32_t semaine);
int32_t DecomposerPlaceAnnuelle(int32_t place, int32_t& semaine, bool& ouvre);
// `nombre` times: the next day, then on while it is not a worked non-holiday day and before
// date + NombreJoursOuvres - 2.
TDateTime AjouterJoursOuvres(int32_t nombre, TDateTime date);

// ---- Colours of the grid (24-bit, red in the low byte) ----
// What the grid's display settings give (the lists of slots 1 to P and the base colour),
// installed by the user-interface library; absent, no slot is in a list.
struct TReglagesAffichageGrille {
  TCrochetUnique<bool(int32_t liste, int32_t creneau)> EstDansListe{
      "TReglagesAffichageGrille::EstDansListe",
      TRempliParRien{"absent, no slot is in a list"}};    // lists 1 to 3
  TCrochetUnique<int32_t(int32_t creneau)> ValeurTroisiemeListe{
      "TReglagesAffichageGrille::ValeurTroisiemeListe",
      TRempliParRien{"absent, no slot is in a list"}};
  TCrochetUnique<uint32_t()> CouleurFondEclaircie{
      "TReglagesAffichageGrille::CouleurFondEclaircie",
      TRempliParRien{"absent, the grid's base colour is the default one"}};
  // The colour field of record `rang` of the .MAP table; absent or no record: none.
  TCrochetUnique<bool(int32_t rang, uint32_t& couleur)> CouleurDeRang{"TReglagesAffichageGrille::CouleurDeRang"};
};
TReglagesAffichageGrille& ReglagesAffichageGrille();
bool EstPlaceDansDeuxiemeListe(int32_t place);
int32_t DonnerValeurPlaceListe(int32_t place);
uint32_t DonnerCouleurPlace(int32_t place);
uint32_t DonnerCouleurDeRang(int32_t rang);

// ---- The grid's lists ----
struct TListesGrille {
  std::vector<int32_t> Classes;     // the visible classes
  std::vector<int32_t> Professeurs; // 1, then the teachers a walk adds
  std::vector<int32_t> JoursOuvres; // week indices of the worked days
};
TListesGrille& ListesGrille();
// The teachers added to the list after its entry 1 (a walk of the teacher table); absent: none.
TCrochetUnique<std::vector<int32_t>()>& ProfesseursListesGrille();
void InitialiserListesGrille();
void ListerJoursOuvres();
void LibererListesGrille();

// ---- Course blocks drawn on the grid ----
// A block as the grid library gives it: whether it holds a course (its search answers >= 0).
class IBlocCours {
 public:
  virtual ~IBlocCours() = default;
  virtual int32_t RechercherCours(uint32_t cours) const = 0;
};
std::vector<IBlocCours*>& BlocsCours();  // owned; null entries are empty slots
void ViderListeBlocs();
// Walks blocks 1 to count (skipping empty ones) until `action` answers non-zero; `indice`
// receives the last block given to it.
int32_t ParcourirBlocs(const std::vector<IBlocCours*>& liste, const std::function<int32_t(IBlocCours&)>& action,
                       int32_t& indice);
// The numbers (from 1) of the blocks that hold `cours`.
void ListerBlocsDuCours(uint32_t cours, const std::vector<IBlocCours*>& liste, std::vector<int32_t>& numeros);

}  // namespace korvale
