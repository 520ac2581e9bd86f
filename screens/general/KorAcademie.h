// KorAcademie: the academies and their school-holiday zones, the reading of the school holidays
// of a zone from "vacances.xml" (next to the program), and the computation of the French national
// public holidays of the school year into the holiday table.
//
// - "vacances.xml": root `calendrier`, `zone` elements (attribute `libelle`, the zone label),
//   each holding `vacances` elements in chronological order with `debut` (the last day of classes)
//   and `fin` (the day classes resume), written "yyyy-mm-dd". A file the parser refuses throws
//   `Exception` with the parser's message; a date that is not four, two and two digits in those
//   places (or no such day) throws `EConvertError`: the reading then hands back no holiday.
// - A zone file is of the calendar-year kind (zones whose school year runs within one calendar
//   year) when the first holiday's `fin` is before July; holidays are kept and clipped to the
//   school year that starts in the given year, and a zone with two holidays or fewer for that
//   year counts as having none.
// - The national holidays: 1 January, Easter Monday, 1 May, 8 May, Ascension, Whit Sunday and
//   Monday, 14 July, 15 August, 1 November, 11 November, 25 December, and Easter Sunday, Easter
//   computed for every year. They are added day by day, each joining a period it touches.
// Academy names and zone labels are UTF-8 (they meet only the file and the screen). The table
// operations are the holiday table's (domain/reference/KorJourFerie.h). Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/system/DateHeure.h"

namespace korvale {

struct TypeAcademie {
  const char* Nom;
  int32_t Zone;
};
// The 35 academies in list order.
const std::array<TypeAcademie, 35>& Academies();
// Zone label by zone number 0 to 13 ("" for 0 and outside).
std::string LibelleZone(int32_t zone);
// Zones 10 and 13 follow a school year that runs within one calendar year.
bool EstZoneAnneeCivile(int32_t zone);

// A school holiday read from the file: `Debut` its last day of classes, `Fin` the day classes resume.
struct TypeVacancesScolaires {
  TDateTime Debut = 0, Fin = 0;
  bool operator==(const TypeVacancesScolaires&) const = default;
};
using TypeTableauVacancesScolaires = std::vector<TypeVacancesScolaires>;

// The holidays of `zone` in the file `chemin` for the school year that starts in `annee`; empty
// when the file does not exist. Throws as the header says (Vacances then empty).
void LireVacancesScolairesFichier(const std::string& chemin, int32_t annee, int32_t zone,
                                  TypeTableauVacancesScolaires& vacances);
// The same from "vacances.xml" in the program's folder.
void LireVacancesScolaires(int32_t annee, int32_t zone, TypeTableauVacancesScolaires& vacances);
std::string CheminFichierVacances();

// The calendar year whose holidays a school year [debut, fin] reads: zones 10 and 13, the year of
// the start, plus 1 when the start is nearer to the next 1 January; other zones, the year of the
// start, minus 1 when 1 August of that year is on or after the end.
int32_t AnneeVacancesScolaires(int32_t zone, TDateTime debut, TDateTime fin);
// True when the file covers the current base's school year for the zone (0: any zone).
bool VacancesDisponibles(int32_t zone);
// The same over given holidays and school year (one zone).
bool VacancesCouvrentAnnee(int32_t zone, const TypeTableauVacancesScolaires& vacances, TDateTime debut, TDateTime fin);

// The national public holidays of a calendar year, in date order.
std::vector<TDateTime> JoursFeriesNationaux(int32_t annee);

// The yes/no question with two exclusive choices; answers 6 (yes) or 7 (no); on yes,
// `supprimerExistants` takes the choice (the first choice: delete the existing holidays).
int32_t ConfirmerCalculJoursFeries(const std::string& question, const std::string& choix1, const std::string& choix2,
                                   bool& supprimerExistants);
using TConfirmationCalculJoursFeries =
    std::function<int32_t(const std::string&, const std::string&, const std::string&, bool&)>;
// Adds the national holidays of the current base's school year (its 364 days from the start) to
// the holiday table, in one modification of the base. With holidays already there, asks first
// (through `confirmer`): no ends with false; yes with the first choice deletes them first.
bool CalculerJoursFeriesNationaux(const TConfirmationCalculJoursFeries& confirmer = ConfirmerCalculJoursFeries);
// Adds the single day `date` to the holiday table: nothing when it lies in a period; joins the
// period ending the day before or starting the day after (merging the two when it joins both);
// else a one-day period.
void AjouterJourFerieNational(TDateTime date);
// True when a period starts the day after `date` (`avantDebut` true) or ends the day before it
// (`avantDebut` false, looked at when none starts the day after); the table is left on it.
bool ChercherJourFerieContigu(bool& avantDebut, TDateTime date);
// True when `date` lies within a period (start <= date <= end); the table is left on it.
bool EstDansJourFerie(TDateTime date);

// The academy fill of the holiday table (the window's validation), its questions asked through
// `demanderSuppression` (6 yes, 7 no, 2 cancel) and `confirmer`. `zone` < 0: no academy selected.
struct TChoixRemplissageJoursFeries {
  int32_t Zone = -1;
  bool FeriesNationaux = true, VacancesZone = true;
};
void RemplirJoursFeriesAcademie(const TChoixRemplissageJoursFeries& choix,
                                const std::function<int32_t()>& demanderSuppression,
                                const TConfirmationCalculJoursFeries& confirmer = ConfirmerCalculJoursFeries);

}  // namespace korvale
