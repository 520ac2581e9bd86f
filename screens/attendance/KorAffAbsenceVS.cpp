/*
 * Computes half-days of absence and lateness for the current student, by month and by period, into
 * global arrays. `CalculerAbsencesVS` first settles the period scheme from the student's class,
 * then fills the twelve months, then the periods. Both fills share one totalling helper, which
 * takes separate intervals for absences and for lateness. The arrays are overwritten in place at
 * each run, so a reader must use them before the student changes or the computation runs again.
 */
#include "screens/attendance/KorAffAbsenceVS.h"

#include <algorithm>
#include <cmath>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "screens/discipline/EcnAbsRetEleve.h"

namespace korvale {

std::array<TypeAffichageAbsencesVS, 3> PeriodesAbsencesVS;
int32_t NombrePeriodesAbsencesVS = 0;
std::array<TypeAffichageAbsencesVS, 12> MoisAbsencesVS;
std::array<int32_t, 12> RangDuMois{};

void DonnerNomMois(int32_t mois, std::string& texte) {
  // The last literal is split because "c" is a hexadecimal digit and would otherwise be read as
  // part of the \xE9 escape.
  static constexpr const char* NOMS[12] = {"Janvier", "F\xE9vrier", "Mars",      "Avril",   "Mai",      "Juin",
                                           "Juillet", "Ao\xFBt",    "Septembre", "Octobre", "Novembre", "D\xE9" "cembre"};
  if (mois >= 0 && mois < 12) texte = NOMS[mois];
}

namespace {

// The first day of calendar month `mois` (0 January) of `annee`, the months past December going
// on into the next years.
TDateTime PremierJourMoisVS(int32_t annee, int32_t mois) { return EncoderDate(annee + mois / 12, mois % 12 + 1, 1); }

// The four values of one interval: absences over [debut, fin], lateness over [debutRetards, finRetards].
void TotaliserVS(TypeAffichageAbsencesVS& e, TDateTime debut, TDateTime fin, TDateTime debutRetards, TDateTime finRetards) {
  e.Total = TotaliserDemiJourneesBulletinEleve(false, debut, fin);
  e.Recevables = TotaliserDemiJourneesBulletinEleve(true, debut, fin);
  e.NonRecevables = e.Total - e.Recevables;
  // Days are compared whole, so an interval left empty by clipping counts 0 without asking for a
  // count.
  e.Retards = std::floor(debutRetards) > std::floor(finRetards) || TableRetard().Xi() == nullptr
                  ? 0.0f
                  : float(CompterRetardsEleveEntreDates(debutRetards, finRetards));
}

}  // namespace

void DonnerBornesMois(int32_t decalage, TDateTime& debut, TDateTime& fin) {
  const TParametresBase& b = ParametresBase();
  const TDateDecodee d = DecoderDate(b.DebutAnneeScolaire);
  // For a year starting on 3 September, offset 0 gives 3 to 30 September, as the start is clipped.
  // Offset 4 gives month 8 + 4 = 12, which becomes January of the next year, 1 to 31.
  const int32_t mois = d.Mois - 1 + decalage;
  debut = std::max<TDateTime>(PremierJourMoisVS(d.Annee, mois), std::floor(b.DebutAnneeScolaire));
  fin = std::min<TDateTime>(PremierJourMoisVS(d.Annee, mois + 1) - 1, std::floor(b.FinAnneeScolaire));
}

float TotaliserDemiJourneesBulletinEleve(bool seulementRecevables, TDateTime debut, TDateTime fin) {
  if (std::floor(debut) > std::floor(fin)) return 0;
  return CalculerAbsencesPeriode(seulementRecevables, debut, fin);
}

void CalculerAbsencesVS() {
  const TParametresBase& b = ParametresBase();
  const TDateTime premier = std::floor(b.DebutAnneeScolaire), dernier = std::floor(b.FinAnneeScolaire);
  // The period scheme of the student's class; without one, the previous scheme stays.
  uint8_t notation = 0;
  if (TableEleve().Xi() != nullptr && TableClasse().Xi() != nullptr) {
    const uint32_t classe = DonnerDerniereClasseDeEleve(TableEleve().NumeroCourant(), premier, premier + 364);
    if (classe != 0 && TableClasse().Existe(classe)) notation = CopieArticle<TArticleClasse>(TableClasse(), classe).Notation;
  }
  // Only the count and the labels are set here. A `notation` outside 1 to 3 changes neither.
  switch (notation) {
    case 1:
      NombrePeriodesAbsencesVS = 3;
      for (int32_t i = 0; i < 3; ++i) PeriodesAbsencesVS[size_t(i)].Libelle = "Trimestre " + std::to_string(i + 1);
      break;
    case 2:
      NombrePeriodesAbsencesVS = 2;
      for (int32_t i = 0; i < 2; ++i) PeriodesAbsencesVS[size_t(i)].Libelle = "Semestre " + std::to_string(i + 1);
      break;
    case 3:
      NombrePeriodesAbsencesVS = 1;
      PeriodesAbsencesVS[0].Libelle = "Ann\xE9" "e";
      break;
    default: break;
  }
  // The months from the year's first one.
  const int32_t m0 = DecoderDate(premier).Mois - 1;
  for (int32_t k = 0; k < 12; ++k) {
    // With a September start `m0` is 8: entry 0 is September and `RangDuMois[8]` is 1, while entry
    // 4 is January and `RangDuMois[0]` is 5.
    const int32_t mois = (m0 + k) % 12;
    TypeAffichageAbsencesVS& e = MoisAbsencesVS[size_t(k)];
    DonnerNomMois(mois, e.Libelle);
    RangDuMois[size_t(mois)] = k + 1;
    TDateTime debut = 0, fin = 0;
    DonnerBornesMois(k, debut, fin);
    TotaliserVS(e, debut, fin, debut, fin);
  }
  // The periods.
  const double* B = b.BornesDecoupage;
  // The choice rests on the count, not on `notation`, so a scheme kept from an earlier run still
  // gets the present student's totals. Trimesters end at bounds 0 to 2 and semesters at bounds 3
  // and 4, each later period starting the day after the bound before it.
  switch (NombrePeriodesAbsencesVS) {
    // Here the two intervals differ: absences stop at the school year's last day, lateness runs
    // over 365 days from the first.
    case 1: TotaliserVS(PeriodesAbsencesVS[0], premier, dernier, premier, premier + 364); break;
    case 2:
      TotaliserVS(PeriodesAbsencesVS[0], premier, B[3], premier, B[3]);
      TotaliserVS(PeriodesAbsencesVS[1], B[3] + 1, B[4], B[3] + 1, B[4]);
      break;
    case 3:
      TotaliserVS(PeriodesAbsencesVS[0], premier, B[0], premier, B[0]);
      TotaliserVS(PeriodesAbsencesVS[1], B[0] + 1, B[1], B[0] + 1, B[1]);
      TotaliserVS(PeriodesAbsencesVS[2], B[1] + 1, B[2], B[1] + 1, B[2]);
      break;
    default: break;
  }
}

}  // namespace korvale
