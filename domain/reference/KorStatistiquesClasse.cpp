/*
 * Computes a class's absence rate and lateness count from nested walks: the class's students, then
 * each student's absences or lateness. The window, the accumulation state and the absence hooks
 * are process-wide, and the steps read them along with the current class, student and record. A
 * caller therefore opens the window and makes the class current before a calculation. The two
 * yearly results instead install their own window and put the previous state back. The list
 * filters at the end are independent of all this.
 */
#include "domain/reference/KorStatistiquesClasse.h"

#include <algorithm>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorAbsenceCalculs.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "foundation/values/MethodesMathematique.h"

namespace korvale {

// A local static is built at the first call, so other units may use it during start-up whatever
// their initialisation order; the same holds for the two accessors below.
std::optional<TFenetreStatistique>& FenetreStatistique() {
  static std::optional<TFenetreStatistique> fenetre;
  return fenetre;
}
TServicesStatistiquesAbsences& ServicesStatistiquesAbsences() {
  static TServicesStatistiquesAbsences services;
  return services;
}
TCumulStatistiques& CumulStatistiques() {
  static TCumulStatistiques cumul;
  return cumul;
}

namespace {

// Nearest integer, halves to even.
int32_t ArrondirStatistique(double valeur) { return TMethodesMathematique::Arrondir(3, valeur); }

// Membership is judged on the date of the place, not today: a student who changes class in January
// still counts for the old class in December.
bool EstEleveDansClasseCourante(uint32_t eleve, int32_t place) {
  return DonnerClasseDeEleveALaDate(eleve, DonnerDateDePlace(place)) == TableClasse().NumeroCourant();
}

bool EstEleveSuivi(const TFenetreStatistique& f, uint32_t eleve) {
  return std::find(f.ElevesSuivis.begin(), f.ElevesSuivis.end(), eleve) != f.ElevesSuivis.end();
}

// Adds `montant` under reason `motif` (or the number of the records without one), and to the
// followed totals for a followed student.
void CumulerParMotif(uint32_t motif, double montant, bool suivi) {
  TCumulStatistiques& c = CumulStatistiques();
  // Reason 0 is redirected to NumeroMotifSansMotif: if that is 7, the amount goes to index 6. If
  // it is 0 too, the amount is dropped.
  const uint32_t r = motif != 0 ? motif : c.NumeroMotifSansMotif;
  if (r == 0) return;
  // Both arrays grow together, even for a student who is not followed, so index r - 1 exists in
  // each; growing keeps the totals already there.
  for (std::vector<double>* totaux : {&c.TotauxParMotif, &c.TotauxParMotifSuivis})
    if (totaux->size() < r) totaux->resize(r, 0.0);
  c.TotauxParMotif[r - 1] += montant;
  if (suivi) c.TotauxParMotifSuivis[r - 1] += montant;
}

// The class has a student over the school year and a window is open (rule 3).
bool EstClasseStatistiquable() {
  const double debut = ParametresBase().DebutAnneeScolaire;
  return FenetreStatistique().has_value() && TableClasse().NumeroCourant() != 0 &&
         CompterElevesDeClasse(TableClasse().NumeroCourant(), debut, debut + 364) != 0;
}

// Each student of the current class whose membership meets the window's dates, current in turn.
bool ParcourirElevesFenetre(const std::function<bool()>& traitement) {
  // The window is read without a test, so callers must have passed EstClasseStatistiquable first.
  const TFenetreStatistique& f = *FenetreStatistique();
  return ParcourirElevesDeClasse(TableClasse().NumeroCourant(), false, DonnerDateDePlace(f.PremierePlace),
                                 DonnerDateDePlace(f.DernierePlace), traitement);
}

}  // namespace

double CalculerDureeAbsenceFenetre() {
  if (!FenetreStatistique()) return 0;
  const TFenetreStatistique& f = *FenetreStatistique();
  const TArticleAbsence& a = AbsenceCourante();
  // Only the first place is checked: an absence that begins before a change of class counts for
  // the old class alone, even if it runs past the change.
  if (CumulStatistiques().VerifierClasseALaDate && !EstEleveDansClasseCourante(a.Eleve, int32_t(a.PlaceDebut)))
    return 0;
  const int64_t fin = DonnerFinEffectiveAbsence();
  // The end is compared in 64 bits and narrowed only once it is capped by the window's last place.
  if (int64_t(a.PlaceDebut) > f.DernierePlace || fin < f.PremierePlace) return 0;
  if (f.Mode > 3 || !ServicesStatistiquesAbsences().DureeAbsence) return 0;
  // Keeps the part shared with the window: an absence over places 15 to 30 in a window 10 to 20 is
  // measured from 15 to 20, both included.
  const int32_t de = std::max(int32_t(a.PlaceDebut), f.PremierePlace);
  const int32_t jusque = int32_t(std::min<int64_t>(f.DernierePlace, fin));
  return ServicesStatistiquesAbsences().DureeAbsence(f.Mode, de, jusque);
}

// In per-reason mode `total` is left untouched and the amount goes to the shared arrays and
// counters instead.
bool CumulerAbsenceEleve(double& total) {
  const double montant = CalculerDureeAbsenceFenetre();
  TCumulStatistiques& c = CumulStatistiques();
  if (!c.CumulerParMotif) {
    total += montant;
    return false;
  }
  TFenetreStatistique& f = *FenetreStatistique();
  const bool suivi = EstEleveSuivi(f, TableEleve().NumeroCourant());
  CumulerParMotif(AbsenceCourante().Motif, montant, suivi);
  const uint8_t drapeaux = ServicesStatistiquesAbsences().DrapeauxAbsence ? ServicesStatistiquesAbsences().DrapeauxAbsence() : 0;
  const bool comptes[3] = {(drapeaux & 1) != 0, (drapeaux & 2) == 0, (drapeaux & 4) == 0};
  // The hook is tested again because the default of 0 would read as second and third flags clear
  // and feed counters 5 to 8. With flags equal to 1, all three conditions hold and counters 4, 6
  // and 8 grow, plus 3, 5 and 7 for a followed student.
  if (ServicesStatistiquesAbsences().DrapeauxAbsence)
    for (int32_t i = 0; i < 3; ++i)
      if (comptes[i]) {
        f.Compteurs[size_t(4 + 2 * i)] += montant;
        if (suivi) f.Compteurs[size_t(3 + 2 * i)] += montant;
      }
  return false;
}

bool CalculerTauxAbsenceEleve(int64_t& somme) {
  const TFenetreStatistique& f = *FenetreStatistique();
  double total = 0;
  ParcourirAbsencesEleve([&total] { return CumulerAbsenceEleve(total); });
  // Counted before any test on the expected amount, so a student without absences still weighs in
  // the class mean with a rate of 0.
  ++CumulStatistiques().NombreEleves;
  const TServicesStatistiquesAbsences& s = ServicesStatistiquesAbsences();
  double attendu = 0, echelle = 100;
  if (f.Mode == 0) {
    echelle = 10000;
    // When DonnerNombreAbsences gives 0 the expected amount is not asked for; it stays 0 and the
    // student adds nothing to the sum.
    if (DonnerNombreAbsences() != 0 && s.AttenduEleve)
      attendu = s.AttenduEleve(TableEleve().NumeroCourant(), f.PremierePlace, f.DernierePlace);
  } else if (f.Mode <= 3) {
    echelle = f.Mode == 1 ? 10000 : 100;
    if (s.AttenduMode) attendu = s.AttenduMode(f.Mode, f.PremierePlace, f.DernierePlace);
  }
  // Also avoids a division by 0. Each rate is rounded before it is summed: in mode 3, 5 missed out
  // of 200 expected is 2.5, which adds 2.
  if (attendu != 0) somme += ArrondirStatistique(total / attendu * echelle);
  return false;
}

int32_t CalculerTauxAbsenceClasse() {
  if (!EstClasseStatistiquable()) return 0;
  TCumulStatistiques& c = CumulStatistiques();
  c.NombreEleves = 0;
  c.VerifierClasseALaDate = true;
  // Accumulating per reason would leave each student's total at 0, and so the rate. These settings
  // remain in force after the call.
  c.CumulerParMotif = false;
  int64_t somme = 0;
  ParcourirElevesFenetre([&somme] { return CalculerTauxAbsenceEleve(somme); });
  // The window may meet no student even though the school year does, hence the test. Rates 2, 0
  // and 5 give 7 / 3, rounded to 2.
  return c.NombreEleves == 0 ? 0 : ArrondirStatistique(double(somme) / c.NombreEleves);
}

int32_t EstRetardDansFenetre() {
  if (!FenetreStatistique()) return 0;
  const TFenetreStatistique& f = *FenetreStatistique();
  const TArticleRetard& r = RetardCourant();
  const int64_t place = r.Place;
  if (place < f.PremierePlace || place > f.DernierePlace) return 0;
  if (CumulStatistiques().VerifierClasseALaDate && !EstEleveDansClasseCourante(r.Eleve, int32_t(r.Place))) return 0;
  return 1;
}

int32_t CompterRetardsClasse() {
  if (!EstClasseStatistiquable()) return 0;
  TCumulStatistiques& c = CumulStatistiques();
  c.VerifierClasseALaDate = true;
  const TFenetreStatistique& f = *FenetreStatistique();
  int32_t nombre = 0;
  ParcourirElevesFenetre([&] {
    const bool suivi = EstEleveSuivi(f, TableEleve().NumeroCourant());
    ParcourirRetardsEleve([&] {
      // Lateness on a place that is not worked is ignored in both modes.
      if (!EstPlaceOuvree(int32_t(RetardCourant().Place))) return false;
      const int32_t compte = EstRetardDansFenetre();
      // Unlike the absence rate, the count respects the caller's flag; when it is set, the result
      // is 0 and the counts are in the per-reason arrays.
      if (c.CumulerParMotif) {
        if (compte != 0) CumulerParMotif(RetardCourant().Motif, compte, suivi);
      } else {
        nombre += compte;
      }
      return false;
    });
    return false;
  });
  return nombre;
}

namespace {

// Runs `calcul` with the window over the school year in report-card half-days (mode 3), nothing
// accumulated per reason.
int32_t SurAnneeScolaire(int32_t (*calcul)()) {
  // Full copies, not references, since both shared objects are overwritten below.
  const std::optional<TFenetreStatistique> fenetre = FenetreStatistique();
  const TCumulStatistiques cumul = CumulStatistiques();
  const double debut = ParametresBase().DebutAnneeScolaire;
  TFenetreStatistique annee;
  annee.PremierePlace = DonnerPlaceDeDate(debut);
  // One place before the first of day S + 365 is the last place of S + 364, so the window covers
  // 365 days.
  annee.DernierePlace = DonnerPlaceDeDate(debut + 365) - 1;
  annee.Mode = 3;
  FenetreStatistique() = annee;
  // A fresh state turns per-reason accumulation off, so the lateness count comes back as the
  // result and the caller's totals are not touched.
  CumulStatistiques() = TCumulStatistiques{};
  int32_t resultat = 0;
  try {
    resultat = calcul();
  } catch (...) {
    // A failed calculation must not leave the yearly window in place for whoever opened the
    // previous one.
    FenetreStatistique() = fenetre;
    CumulStatistiques() = cumul;
    throw;
  }
  FenetreStatistique() = fenetre;
  CumulStatistiques() = cumul;
  return resultat;
}

}  // namespace

int32_t DonnerTauxAbsenceClasse() { return SurAnneeScolaire(&CalculerTauxAbsenceClasse); }
int32_t DonnerNombreRetardsClasse() { return SurAnneeScolaire(&CompterRetardsClasse); }

TFiltresStatistiques& FiltresStatistiques() {
  static TFiltresStatistiques filtres;
  return filtres;
}

// Replaces all earlier choices. With `nombreFamilles3` at 4, kind 13 gets 5 entries.
void InitialiserFiltresStatistiques(std::optional<uint32_t> nombreFamilles3) {
  TFiltresStatistiques& filtres = FiltresStatistiques();
  for (size_t genre = 0; genre < filtres.size(); ++genre) {
    size_t nombre = 1;
    if (genre == 12) nombre = 13;
    if (genre == 13 && nombreFamilles3) nombre = *nombreFamilles3 + 1;
    filtres[genre].assign(nombre, true);
  }
  // Must follow the loop, which sets this entry to true.
  filtres[0][0] = false;
}

KORVALE_ATTEINDRE_CROCHETS(KorStatistiquesClasse_ServicesStatistiquesAbsences, ServicesStatistiquesAbsences())

}  // namespace korvale
