#pragma once
// What the absence grid's tests share: the absence tests' calendar (week 1 from Monday
// 01/09/2008, Monday to Friday worked, Wednesday afternoon not) on a grid of 10 places a day
// whose afternoon starts at place 5, so that day d of the year holds the year places 10d to
// 10d + 9 and a week 70 places, of which the worked days' 50 are week places; and the grid's
// state emptied around each test; the default reasons taken out for the tests that list theirs.
#include <cstdint>
#include <initializer_list>

#include "domain/reference/KorJourFerie.h"
#include "domain/reference/KorLibellesHeures.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/schoollife/KorActionDeSuivi.h"
#include "domain/schoollife/KorCategorieSuivi.h"
#include "domain/schoollife/KorEvenementEleve.h"
#include "domain/schoollife/KorEvenementSuivi.h"
#include "domain/schoollife/KorNatureSanction.h"
#include "domain/schoollife/KorSanction.h"
#include "domain/schoollife/KorSuivi.h"
#include "screens/attendance/EcnEtatAbsRet.h"
#include "screens/attendance/KorGrilleAbsence.h"
#include "screens/attendance/KorListeMotifs.h"

namespace korvale::essai {

inline constexpr int32_t PLACES_JOUR_GRILLE = 10;

// No selected student, displayed week nor cache.
inline void ViderGrilleAbsenceDeTest() {
  LibererCacheGrilleAbsences(0);
  DefinirElevesGrilleAbsences({});
  EtatAbsRet() = {};
}

// The grid of 10 places a day (the calendar is the fixture's `CalendrierDeTest`), emptied.
inline void PreparerGrilleAbsenceDeTest() {
  TGrilleHoraire& g = ParametresBase().GrilleHoraire;
  g.PlacesParJour = PLACES_JOUR_GRILLE;
  g.PremierePlaceApresMidi = 5;
  g.PlacesParSemaine = 7 * PLACES_JOUR_GRILLE;
  g.NombreJoursOuvres = 5;
  ViderGrilleAbsenceDeTest();
}

// The weeks the week grids show and the attendance lists select := `semaines`.
inline void AfficherSemaines(std::initializer_list<int32_t> semaines) {
  EtatAbsRet().SemainesAffichees = {};
  for (int32_t s : semaines) EtatAbsRet().SemainesAffichees.Ajouter(s);
}

// A time grid of `parJour` places of `pas` minutes a day from 08:00 (one place an hour when
// `pas` is 60), its afternoon from place `miJournee`, over `joursOuvres` worked days, the hour
// marks computed.
inline void DefinirGrilleHoraireDeTest(int32_t pas, int32_t parJour, int32_t miJournee, int32_t joursOuvres) {
  TGrilleHoraire& g = ParametresBase().GrilleHoraire;
  const int32_t avant = (g.PlacesParJour + 1) * int32_t(sizeof(TEntreeHeurePlace));
  g.PasHoraire = pas;
  g.PlacesParHeure = 60 / pas;
  g.HeuresParJour = parJour / g.PlacesParHeure;
  g.PlacesParJour = parJour;
  g.PremierePlaceApresMidi = miJournee;
  g.NombreJoursOuvres = joursOuvres;
  g.PlacesParSemaineOuvree = joursOuvres * parJour;
  g.PlacesParSemaine = 7 * parJour;
  g.OptionVersion10 = 0;
  ReinitialiserLibellesHeures(avant, 8.0 / 24);
  RecalculerReperesHeures();
}

// The record number of the first sanction nature of a kind, 0 when none.
inline uint32_t NatureSanctionDeGenre(uint8_t genre) {
  uint32_t trouvee = 0;
  ParcourirNaturesSanction([&] {
    if (NatureSanctionCourante().Genre == genre) trouvee = TableNatureSanction().NumeroCourant();
    return trouvee != 0;
  });
  return trouvee;
}

// The tables the absence entry on the grid reaches besides the absences and lateness: students'
// events, follow-ups and their actions, sanctions, holidays (run before the base is made).
inline void InitialiserTablesSaisieGrilleDeTest() {
  InitialiserEvenementEleve();
  InitialiserCategorieSuivi();
  InitialiserEvenementSuivi();
  InitialiserActionDeSuivi();
  InitialiserSuivi();
  InitialiserSanction();
  InitialiserJourFerie();
}

// Both reason lists emptied of the new base's default reasons, so that a test lists its own.
inline void ViderMotifsDeTest() {
  for (TGenreListeMotifs genre : {TGenreListeMotifs::Absences, TGenreListeMotifs::Retards})
    for (uint32_t numero : NumerosMotifs(genre)) SupprimerMotifLibre(genre, numero);
}

}  // namespace korvale::essai
