/*
 * Recognises which predefined range a pair of dates is and keeps the current chooser's list,
 * selection and pickers in step with it. ActualiserChoixPlageDates takes a new range: it sets the
 * pickers, then rebuilds the list, whose selection comes from DonnerCodePlage. The chooser is
 * shared through ChoixPlageDatesCourant(), so recognising a range also reads its student and
 * records the period found. ChoisirEleveChoixPlageDates uses that recorded period to move the
 * pickers to the new student's class dates.
 */
#include "domain/reference/KorChoixPlageDates.h"

#include <cmath>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/structure/KorAutorisationProfesseur.h"
#include "users/DroitsSession.h"

namespace korvale {

// Returned by reference so that callers can set it through the call. Nothing here owns or deletes
// the chooser, and null means there is none.
TChoixPlageDates*& ChoixPlageDatesCourant() {
  static TChoixPlageDates* courant = nullptr;
  return courant;
}
bool& ChoixPlageDatesAffiche() {
  static bool affiche = false;
  return affiche;
}
TServicesChoixPlageDates& ServicesChoixPlageDates() {
  static TServicesChoixPlageDates services;
  return services;
}

const std::vector<std::string>& TextesPlagesPredefinies() {
  // A hexadecimal escape takes in all the hex digits after it, so a literal is cut where the next
  // letter is one, as with the c after \xE9. The texts follow the codes 0 to 9.
  static const std::vector<std::string> textes = {
      "Aujourd'hui",  "Semaine pr\xE9" "c\xE9" "dente", "Semaine en cours", "Mois en cours", "Ann\xE9" "e compl\xE8" "te",
      "Trimestre 1",  "Trimestre 2",                   "Trimestre 3",      "Semestre 1",    "Semestre 2"};
  return textes;
}

namespace {

// Must equal the number of predefined texts, since the months are appended right after them.
constexpr int32_t CODE_MOIS = 10;

const char* const NOMS_MOIS[12] = {"janvier", "f\xE9vrier", "mars",      "avril",   "mai",      "juin",
                                   "juillet", "ao\xFBt",    "septembre", "octobre", "novembre", ("d\xE9" "cembre")};

TDateTime Jour(TDateTime date) { return std::floor(date); }
bool EstPlage(TDateTime debut, TDateTime fin, TDateTime d, TDateTime f) { return Jour(debut) == d && Jour(fin) == f; }

// The base's dates of period n (1 to 5): S, B0 - 1; B0, B1 - 1; B1, B2; the semesters' start,
// B3 - 1; B3, B4.
TPlageDates DatesPeriodeBase(uint32_t n) {
  const TParametresBase& p = ParametresBase();
  const double* b = p.BornesDecoupage;
  switch (n) {
    case 1: return {p.DebutAnneeScolaire, b[0] - 1};
    case 2: return {b[0], b[1] - 1};
    case 3: return {b[1], b[2]};
    case 4: return {p.DebutSelectionDates, b[3] - 1};
    case 5: return {b[3], b[4]};
    default: return {-1, -1};
  }
}

bool EstAnnee(TDateTime debut, TDateTime fin) {
  return EstPlage(debut, fin, ParametresBase().DebutAnneeScolaire, ParametresBase().FinAnneeScolaire);
}

}  // namespace

bool EstSemaineCourante(const TPlageDates& plage) {
  TPlageDates s;
  DonnerSemaineCourante(-1, s.Debut, s.Fin);
  return EstPlage(plage.Debut, plage.Fin, s.Debut, s.Fin);
}
bool EstSemainePrecedente(const TPlageDates& plage) {
  TPlageDates s;
  DonnerSemainePrecedente(s.Debut, s.Fin);
  return EstPlage(plage.Debut, plage.Fin, s.Debut, s.Fin);
}
bool EstMoisCourant(const TPlageDates& plage) {
  TPlageDates s;
  DonnerMoisCourant(s.Debut, s.Fin);
  return EstPlage(plage.Debut, plage.Fin, s.Debut, s.Fin);
}

// S and E are matched by day and month, not by year. With S on 4 September, 4 to 30 September is a
// month; with E on 5 July, 1 to 5 July is one too.
bool EstMoisComplet(TDateTime debut, TDateTime fin) {
  const TDateDecodee d = DecoderDate(debut), f = DecoderDate(fin);
  if (d.Annee != f.Annee || d.Mois != f.Mois) return false;
  const bool dernierJour = f.Jour == NombreJoursDuMois(f.Annee, f.Mois);
  const TDateDecodee s = DecoderDate(ParametresBase().DebutAnneeScolaire);
  const TDateDecodee e = DecoderDate(ParametresBase().FinAnneeScolaire);
  if (d.Jour == s.Jour && d.Mois == s.Mois) return dernierJour;
  if (f.Jour == e.Jour && f.Mois == e.Mois) return d.Jour == 1;
  return d.Jour == 1 && dernierJour;
}

// Adding 12 carries the rank past New Year: with a September start, January gives 1 - 9 = -8, so
// 4.
int32_t DonnerRangMois(TDateTime date) {
  const int32_t rang = DecoderDate(date).Mois - DecoderDate(ParametresBase().DebutAnneeScolaire).Mois;
  return rang < 0 ? rang + 12 : rang;
}

bool EstPeriodeClasseChoixPlageDates(const TChoixPlageDates& choix, uint32_t periode, TDateTime debut, TDateTime fin) {
  const uint32_t classe = choix.Eleve != 0 ? DonnerClasseDeEleveALaDate(choix.Eleve, choix.DernierJour.Date) : 0;
  if (classe == 0) {
    const TPlageDates p = DatesPeriodeBase(periode);
    return EstPlage(debut, fin, p.Debut, p.Fin);
  }
  TDescriptionPeriode description;
  LirePeriode(periode, description);
  TPlageDates p;
  DonnerDatesPeriodePourClasse(classe, description, p.Debut, p.Fin);
  // Without the hook the division is -1 and no class period matches. Periods 1 to 3 need division
  // 1, periods 4 and 5 need division 2, so equal dates alone are not enough.
  const int32_t decoupage = CrochetsPeriode().DonnerDecoupageClasse ? CrochetsPeriode().DonnerDecoupageClasse(classe) : -1;
  return EstPlage(debut, fin, p.Debut, p.Fin) && decoupage == (periode <= 3 ? 1 : 2);
}

// The first match wins, so the current month answers 3 and not its own month entry. A period
// recognised with a current chooser is also stored in PeriodeClasse, which otherwise keeps its
// former value.
int32_t DonnerCodePlage(TDateTime debut, TDateTime fin) {
  const TDateTime aujourdhui = Jour(MaintenantCalendrier());
  if (EstPlage(debut, fin, aujourdhui, aujourdhui)) return 0;
  const TPlageDates plage{debut, fin};
  if (EstSemaineCourante(plage)) return 2;
  if (EstSemainePrecedente(plage)) return 1;
  if (EstMoisCourant(plage)) return 3;
  if (EstAnnee(debut, fin)) return 4;
  TChoixPlageDates* choix = ChoixPlageDatesCourant();
  for (uint32_t n = 1; n <= 5; ++n) {
    if (choix != nullptr ? EstPeriodeClasseChoixPlageDates(*choix, n, debut, fin)
                         : EstPlage(debut, fin, DatesPeriodeBase(n).Debut, DatesPeriodeBase(n).Fin)) {
      if (choix != nullptr) choix->PeriodeClasse = uint8_t(n);
      return int32_t(4 + n);
    }
  }
  return EstMoisComplet(debut, fin) ? CODE_MOIS + DonnerRangMois(debut) : -1;
}

void RemplirChoixPlages(TChoixPlageDates& choix, const TPlageDates& plage) {
  choix.Liste = TextesPlagesPredefinies();
  const TDateDecodee s = DecoderDate(ParametresBase().DebutAnneeScolaire);
  const TDateDecodee e = DecoderDate(ParametresBase().FinAnneeScolaire);
  for (int32_t annee = s.Annee, mois = s.Mois; annee < e.Annee || (annee == e.Annee && mois <= e.Mois);) {
    std::string texte = std::string(NOMS_MOIS[mois - 1]) + " " + std::to_string(annee);
    if (texte[0] >= 'a' && texte[0] <= 'z') texte[0] = char(texte[0] - 'a' + 'A');
    choix.Liste.push_back(texte);
    if (++mois > 12) mois = 1, ++annee;
  }
  const int32_t code = DonnerCodePlage(plage.Debut, plage.Fin);
  // From September 2023 to July 2024 the loop adds 11 months, codes 10 to 20. A whole August has
  // rank 11, hence code 21, which is past the end of the 21 entries and selects nothing.
  choix.Selection = code >= 0 && size_t(code) < choix.Liste.size() ? code : -1;
}

void InitialiserCalendriersChoixPlageDates(TChoixPlageDates& choix, TPlageDates& plage) {
  const TDateTime s = ParametresBase().DebutAnneeScolaire, e = ParametresBase().FinAnneeScolaire;
  const uint32_t professeur = DonnerProfesseurConnecte();
  const bool enseignant = professeur > 1 && !choix.DatesLibres && DonnerDroitPeriodeProfesseur(professeur) == 0;
  const bool restreint = enseignant && ServicesChoixPlageDates().RestrictionDatesProfesseur &&
                         ServicesChoixPlageDates().RestrictionDatesProfesseur(professeur);
  // Zero dates fall outside the school year, so the test below disables the pickers. The caller's
  // range is cleared too, as plage is a reference.
  if (enseignant && !restreint) plage = {};
  const auto dansAnnee = [&](TDateTime d) { return s <= d && d <= e; };
  if (!dansAnnee(plage.Debut) || !dansAnnee(plage.Fin)) {
    choix.PremierJour.Date = s;
    choix.DernierJour.Date = e;
    choix.PremierJour.Actif = choix.DernierJour.Actif = false;
    return;
  }
  TPlageDates bornes{s, e};
  if (restreint && ServicesChoixPlageDates().DomaineProfesseur)
    DonnerDatesDuDomaine(-1, ServicesChoixPlageDates().DomaineProfesseur(professeur), bornes.Debut, bornes.Fin);
  for (TCalendrierChoix* c : {&choix.PremierJour, &choix.DernierJour}) {
    // Minimum drops to 0 first so that it does not stand above the new Maximum between the two
    // assignments.
    c->Minimum = 0;
    c->Maximum = bornes.Fin;
    c->Minimum = bornes.Debut;
    c->Actif = true;
  }
  choix.PremierJour.Date = plage.Debut;
  choix.DernierJour.Date = plage.Fin;
}

void ActualiserChoixPlageDates(TPlageDates plage) {
  TChoixPlageDates* choix = ChoixPlageDatesCourant();
  if (!ChoixPlageDatesAffiche() || choix == nullptr) return;
  // Must come first: it may clear plage, and RemplirChoixPlages finds the student's class from the
  // last-day picker's date.
  InitialiserCalendriersChoixPlageDates(*choix, plage);
  RemplirChoixPlages(*choix, plage);
  if (choix->NotifierChangement && choix->Changement) choix->Changement(plage);
}

void ChoisirEleveChoixPlageDates(uint32_t eleve, const TPlageDates& plage) {
  TChoixPlageDates* choix = ChoixPlageDatesCourant();
  if (choix == nullptr) return;
  choix->Eleve = eleve;
  if (choix->PeriodeClasse != 0 && eleve != 0) {
    // The class is looked up on the last day shown, before that date is replaced below.
    const uint32_t classe = DonnerClasseDeEleveALaDate(eleve, choix->DernierJour.Date);
    TDescriptionPeriode description;
    LirePeriode(choix->PeriodeClasse, description);
    TPlageDates dates;
    DonnerDatesPeriodePourClasse(classe, description, dates.Debut, dates.Fin);
    choix->PremierJour.Date = dates.Debut;
    choix->DernierJour.Date = dates.Fin;
  }
  RemplirChoixPlages(*choix, plage);
}

KORVALE_ATTEINDRE_CROCHETS(KorChoixPlageDates_ServicesChoixPlageDates, ServicesChoixPlageDates())

}  // namespace korvale
