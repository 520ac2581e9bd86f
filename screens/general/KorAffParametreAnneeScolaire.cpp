/*
 * Computes the dates of a school year without touching the holiday table: limits for its first and
 * last day, month tabs, a month grid of holiday flags, and the bounds that divide the year into
 * periods. For the grid, PremierJourGrilleMois gives the date `d0` of cell 0, a drag flips flags,
 * ValiderGrilleMois turns the flags into operations on the holiday periods, and
 * AppliquerOperationsFeriees plays them on a list. A drag has to be started before it can be
 * extended, and the same `d0` must serve throughout, since cells are plain offsets from it.
 */
#include "screens/general/KorAffParametreAnneeScolaire.h"

#include <algorithm>
#include <cmath>

#include "domain/reference/KorPlacesGrille.h"

namespace korvale {

// Turns ISO numbering into one that starts on Sunday: Sunday 7 gives 1, Monday 1 gives 2, Saturday
// 6 gives 7.
int32_t JourSemaineDeDate(TDateTime date) { return JourDeSemaineIso(date) % 7 + 1; }

int32_t ColonneVersJour(int32_t colonne, int32_t premierJourSemaine) {
  int32_t jour = premierJourSemaine + colonne;
  // One subtraction is enough for columns 0 to 6: with a week starting on 2, column 6 gives 8,
  // hence 1.
  if (jour > 7) jour -= 7;
  return ConvertirJourDelphiEnJourSemaine(jour);
}

TLimitesDate LimitesPremierJour(TDateTime premierJour, int32_t premierJourSemaine, TDateTime plusAncienne,
                                TDateTime plusRecente) {
  if (!(plusAncienne < std::ldexp(1.0, 63))) return {};
  // From 365 days before the latest date, moves forward to the first day of a week. The bound of 7
  // steps ends the loop even for a weekday number outside 1 to 7. The result is then widened so
  // that the current first day stays within the limits.
  TDateTime a = std::floor(plusRecente) - 365;
  for (int32_t pas = 0; pas < 7 && JourSemaineDeDate(a) != premierJourSemaine; ++pas) a += 1;
  return {std::min(a, premierJour), std::max(premierJour, plusAncienne)};
}

TLimitesDate LimitesDernierJour(TDateTime premierJour, TDateTime debutPremiereSemaine, TDateTime plusAncienne,
                                TDateTime plusRecente) {
  TLimitesDate l{premierJour + 7, debutPremiereSemaine + 363};
  // With a positive oldest date, the year may not end before the latest one.
  if (plusAncienne > 0) l.Min = std::max(l.Min, plusRecente);
  return l;
}

std::vector<int32_t> MoisDesOnglets(TDateTime premierJour, TDateTime dernierJour) {
  const TDateDecodee p = DecoderDate(premierJour), d = DecoderDate(dernierJour);
  // September 2023 to August 2024 gives 12 + 8 - 9 + 1 = 12 tabs, numbered 9 to 12 and then 1 to
  // 8.
  const int32_t nombre = (d.Annee - p.Annee) * 12 + d.Mois - p.Mois + 1;
  std::vector<int32_t> mois;
  for (int32_t i = 0; i < nombre; ++i) mois.push_back((p.Mois - 1 + i) % 12 + 1);
  return mois;
}

int32_t OngletMoisAMontrer(int32_t choisi, TDateTime premierJour, int32_t nombreOnglets, TDateTime aujourdhui) {
  const int32_t dernier = std::max(0, nombreOnglets - 1);
  // A tab already chosen wins, cut to the last one if the year has become shorter; otherwise
  // today's month is shown, or the nearest end of the year.
  if (choisi >= 0) return std::min(choisi, dernier);
  const TDateDecodee p = DecoderDate(premierJour), t = DecoderDate(aujourdhui);
  return std::clamp((t.Annee - p.Annee) * 12 + t.Mois - p.Mois, 0, dernier);
}

TDateTime PremierJourGrilleMois(TDateTime premierJour, int32_t onglet, int32_t premierJourSemaine) {
  const TDateDecodee p = DecoderDate(premierJour);
  // Counted from 0 so that the division carries the year: a start in September with tab 4 gives
  // 12, which is January of the next year. The loop then steps back to the start of that week.
  const int32_t mois = p.Mois - 1 + std::max(0, onglet);
  TDateTime d0 = EncoderDate(p.Annee + mois / 12, mois % 12 + 1, 1);
  for (int32_t pas = 0; pas < 7 && JourSemaineDeDate(d0) != premierJourSemaine; ++pas) d0 -= 1;
  return d0;
}

namespace {
bool AffAnneeDansAnnee(int32_t i, TDateTime d0, TDateTime premier, TDateTime dernier) {
  const TDateTime jour = d0 + i;
  return jour >= std::floor(premier) && jour <= std::floor(dernier);
}
}  // namespace

bool CommencerGlisserGrilleMois(TGlisserGrilleMois& g, const TJoursGrilleMois& jours, int32_t ancre, TDateTime d0,
                                TDateTime premier, TDateTime dernier) {
  g.Jours = jours;
  g.Ancre = ancre;
  g.Dernier = -1;
  g.EnCours = false;
  if (ancre < 0 || ancre >= kJoursGrilleMois || !AffAnneeDansAnnee(ancre, d0, premier, dernier)) return false;
  // Saved before the anchor is flipped: each extension starts again from this copy.
  g.Sauves = g.Jours;
  g.Jours[ancre] = !g.Jours[ancre];
  g.EnCours = true;
  return true;
}

bool EtendreGlisserGrilleMois(TGlisserGrilleMois& g, int32_t cellule, TDateTime d0, TDateTime premier,
                              TDateTime dernier) {
  if (!g.EnCours || cellule == g.Dernier) return false;
  cellule = std::clamp(cellule, 0, kJoursGrilleMois - 1);
  g.Dernier = cellule;
  // The whole range takes the anchor's new value rather than flipping cell by cell. Restoring the
  // saved flags first means that a range drawn back from cell 9 to cell 5 gives cells 6 to 9 their
  // former state.
  const bool valeur = !g.Sauves[g.Ancre];
  g.Jours = g.Sauves;
  for (int32_t i = std::min(g.Ancre, cellule); i <= std::max(g.Ancre, cellule); ++i)
    if (AffAnneeDansAnnee(i, d0, premier, dernier)) g.Jours[i] = valeur;
  return true;
}

std::vector<TOperationFeriee> ValiderGrilleMois(const std::vector<TPeriodeFeriee>& feries, TDateTime d0,
                                               const TJoursGrilleMois& jours) {
  const TDateTime d41 = d0 + kJoursGrilleMois - 1;
  // The runs of flagged days, as [first, last] cell indices.
  std::vector<std::pair<int32_t, int32_t>> suites;
  for (int32_t i = 0; i < kJoursGrilleMois;) {
    if (!jours[i]) {
      ++i;
      continue;
    }
    int32_t j = i;
    while (j + 1 < kJoursGrilleMois && jours[j + 1]) ++j;
    suites.emplace_back(i, j);
    i = j + 1;
  }
  const TPeriodeFeriee* gauche = nullptr;  // holds d0 - 1 and goes on into the view or beyond
  const TPeriodeFeriee* droite = nullptr;  // holds d41 + 1
  for (const TPeriodeFeriee& f : feries) {
    if (f.Debut <= d0 - 1 && f.Fin >= d0 - 1) gauche = &f;
    if (f.Debut <= d41 + 1 && f.Fin >= d41 + 1) droite = &f;
  }
  std::vector<TOperationFeriee> suppressions, fins, creations;
  // Periods that start in the view are dropped and rebuilt from the flags. The one running past
  // the right edge is spared, since its hidden part must survive.
  for (const TPeriodeFeriee& f : feries)
    if (f.Debut >= d0 && f.Debut <= d41 && &f != droite)
      suppressions.push_back({TOperationFeriee::Supprimer, f.Ident, f.Debut, f.Fin, {}});
  const bool joindreGauche = !suites.empty() && suites.front().first == 0 && gauche;
  const bool joindreDroite = !suites.empty() && suites.back().second == kJoursGrilleMois - 1 && droite;
  size_t premiereSuite = 0, finSuites = suites.size();
  if (gauche && droite == gauche) {
    // One period covers the whole view and both edges.
    if (joindreGauche && suites.front().second == kJoursGrilleMois - 1) return {};  // unchanged
    // The period is cut around the gap: with cells 0 to 9 and 20 to the last flagged, it now ends
    // on d0 + 9, and a new one with the same label runs from d0 + 20 to the old end. Without a run
    // at an edge, the cut falls just outside the view.
    const TDateTime finGauche = joindreGauche ? d0 + suites.front().second : d0 - 1;
    fins.push_back({TOperationFeriee::ModifierFin, gauche->Ident, gauche->Debut, finGauche, {}});
    if (joindreGauche) ++premiereSuite;
    const TDateTime debutDroite = joindreDroite ? d0 + suites.back().first : d41 + 1;
    if (joindreDroite) --finSuites;
    for (size_t k = premiereSuite; k < finSuites; ++k)
      creations.push_back({TOperationFeriee::Creer, 0, d0 + suites[k].first, d0 + suites[k].second, {}});
    creations.push_back({TOperationFeriee::Creer, 0, debutDroite, gauche->Fin, gauche->Libelle});
  } else if (joindreGauche && joindreDroite && suites.size() == 1) {
    // The whole view flagged between two periods: one period from the first's start to the
    // second's end.
    suppressions.push_back({TOperationFeriee::Supprimer, droite->Ident, droite->Debut, droite->Fin, {}});
    fins.push_back({TOperationFeriee::ModifierFin, gauche->Ident, gauche->Debut, droite->Fin, {}});
  } else {
    // A run touching an edge extends the outside period instead of creating one, so it is taken
    // out of the runs still to create.
    if (gauche) {
      const TDateTime fin = joindreGauche ? d0 + suites.front().second : d0 - 1;
      if (joindreGauche) ++premiereSuite;
      if (fin != gauche->Fin) fins.push_back({TOperationFeriee::ModifierFin, gauche->Ident, gauche->Debut, fin, {}});
    }
    if (droite) {
      const TDateTime debut = joindreDroite ? d0 + suites.back().first : d41 + 1;
      if (joindreDroite) --finSuites;
      if (debut != droite->Debut)
        fins.push_back({TOperationFeriee::ModifierDebut, droite->Ident, debut, droite->Fin, {}});
    }
    for (size_t k = premiereSuite; k < finSuites; ++k)
      creations.push_back({TOperationFeriee::Creer, 0, d0 + suites[k].first, d0 + suites[k].second, {}});
  }
  // The order matters: a merged right-hand period is gone before the left one is extended over it,
  // and a split period is shortened before its second half is created.
  std::vector<TOperationFeriee> operations = std::move(suppressions);
  operations.insert(operations.end(), fins.begin(), fins.end());
  operations.insert(operations.end(), creations.begin(), creations.end());
  return operations;
}

std::vector<TPeriodeFeriee> AppliquerOperationsFeriees(std::vector<TPeriodeFeriee> feries,
                                                       const std::vector<TOperationFeriee>& operations,
                                                       uint32_t identSuivant) {
  for (const TOperationFeriee& o : operations) {
    // Looked up again for each operation because additions and deletions invalidate iterators. An
    // unknown Ident makes a change or deletion do nothing.
    auto f = std::find_if(feries.begin(), feries.end(), [&](const TPeriodeFeriee& p) { return p.Ident == o.Ident; });
    switch (o.Genre) {
      case TOperationFeriee::Creer: feries.push_back({identSuivant++, o.Debut, o.Fin, o.Libelle}); break;
      case TOperationFeriee::ModifierDebut:
        if (f != feries.end()) f->Debut = o.Debut;
        break;
      case TOperationFeriee::ModifierFin:
        if (f != feries.end()) f->Fin = o.Fin;
        break;
      case TOperationFeriee::Supprimer:
        if (f != feries.end()) feries.erase(f);
        break;
    }
  }
  std::sort(feries.begin(), feries.end(), [](const TPeriodeFeriee& a, const TPeriodeFeriee& b) { return a.Debut < b.Debut; });
  return feries;
}

TJoursOuvres JoursOuvresDesDemiJournees(const TJoursOuvres& jours, const TDemiJourneesOuvrees& demiJournees,
                                        int32_t premierJour, bool emploiDuTempsImporte) {
  TJoursOuvres resultat = jours;
  for (int32_t d = 0; d < 7; ++d) {
    // Half-days 2d and 2d + 1 belong to day d. With an imported timetable, days already worked
    // stay so; in either case `premierJour` can be switched on but not off.
    if (emploiDuTempsImporte && jours[d]) continue;
    if (demiJournees[2 * d] || demiJournees[2 * d + 1])
      resultat[d] = 1;
    else if (d != premierJour)
      resultat[d] = 0;
  }
  return resultat;
}

TLimitesDate LimitesBorneDecoupage(int32_t indice, TDateTime premier, TDateTime dernier) {
  // The margins leave room for the pushes of PousserBornesDecoupage: bound 0 at its maximum, last
  // day - 3, pushes bounds 1 and 2 to at most last day - 2 and last day - 1.
  static constexpr int32_t kDecalages[6][2] = {{1, -3}, {2, -2}, {3, 0}, {1, -2}, {2, 0}, {2, 0}};
  if (indice < 0 || indice > 5) return {};
  return {premier + kDecalages[indice][0], dernier + kDecalages[indice][1]};
}

TBornesDecoupage PousserBornesDecoupage(TBornesDecoupage b, int32_t indice, TDateTime date) {
  if (indice < 0 || indice > 5) return b;
  b[indice] = date;
  switch (indice) {
    case 0:
      // Bounds 0 to 2 stay strictly increasing, the push passing from one to the next: moving
      // bound 0 to 10 over 8 and 9 gives 10, 11, 12.
      if (b[0] >= b[1]) b[1] = b[0] + 1;
      if (b[1] >= b[2]) b[2] = b[1] + 1;
      break;
    case 1:
      if (b[1] <= b[0]) b[0] = b[1] - 1;
      if (b[1] >= b[2]) b[2] = b[1] + 1;
      break;
    case 2:
      if (b[2] <= b[1]) b[1] = b[2] - 1;
      if (b[1] <= b[0]) b[0] = b[1] - 1;
      break;
    case 3:
      if (b[3] >= b[4]) b[4] = b[3] + 1;
      break;
    case 4:
      if (b[4] <= b[3]) b[3] = b[4] - 1;
      break;
    default:  // the continuous period stands alone
      break;
  }
  return b;
}

TDatesPeriode ChoisirDebutPeriode(TDatesPeriode dates, TDateTime jour, TDateTime premier, TDateTime dernier) {
  // The inner max keeps the upper limit from falling below the lower one, which std::clamp does
  // not allow.
  jour = std::clamp(std::floor(jour), premier, std::max(premier, dernier));
  // A start chosen after the end drags the end along; an end of 0 is unset and stays so.
  if (dates.Fin > 0 && jour > dates.Fin) dates.Fin = jour;
  dates.Debut = jour;
  return dates;
}

TDatesPeriode ChoisirFinPeriode(TDatesPeriode dates, TDateTime jour, TDateTime premier, TDateTime dernier) {
  // Here the start does not move: an end chosen before it is raised to the start, giving a one-day
  // period.
  const TDateTime min = dates.Debut > 0 ? dates.Debut : premier;
  dates.Fin = std::clamp(std::floor(jour), min, std::max(min, dernier));
  return dates;
}

TVerificationNomFamille VerifierLibellePeriode(std::string_view saisi, const std::function<bool(std::string_view)>& existe) {
  return VerifierNomSaisi(saisi, 20, "EcnParametreLibellePeriodeVide", "EcnParametreLibelleDejaDansListe", existe);
}

}  // namespace korvale
