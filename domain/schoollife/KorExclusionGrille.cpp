/*
 * Finds, places, resizes, merges and removes the course exclusions held as punishments, as seen on
 * the weekly grid. `PlacerExclusionsEleves` drives it: for a group of students it either toggles
 * the exclusions already at a place or creates new ones, joined to a neighbour where there is one.
 * Places come in two forms, annual (what a punishment stores) and within a week (what the grid
 * passes), converted at each boundary. The searches use the current student and leave the
 * punishment they find current, so callers set the first and guard the second. The last two
 * routines rewrite stored places and dates after the grid or the start of the year changes.
 */
#include "domain/schoollife/KorExclusionGrille.h"

#include <algorithm>
#include <cmath>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/schoollife/KorNaturePunition.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorEleve.h"
#include "netbase/NetXiKor.h"

namespace korvale {

namespace {
int32_t PlaceSemaine(int32_t annuelle) {
  int32_t semaine = 0;
  bool ouvre = false;
  return DecomposerPlaceAnnuelle(annuelle, semaine, ouvre);
}
// The student's course at the annual place (0: none) and its first annual place.
uint32_t CoursA(uint32_t eleve, int32_t place, int32_t* debut = nullptr) {
  // `decalage` is how far the place lies inside the course: for a course starting at 10, place 12
  // gives 2 and so a start of 10. The start means something only when a course is returned.
  int32_t decalage = 0;
  const uint32_t cours = eleve == 0 ? 0 : DonnerCoursEleveALaPlace(eleve, place, decalage);
  if (debut != nullptr) *debut = place - decalage;
  return cours;
}
bool LirePunition(uint32_t punition) { return punition != 0 && LireArticleXi(TablePunition().Xi(), punition); }
// The first exclusion of the student that `garder` accepts, current; 0 when none.
template <class F>
uint32_t PremiereExclusion(uint32_t eleve, F&& garder) {
  // Candidates are tested on copies, and only the accepted one is read as current. If that read
  // fails the answer is 0; later candidates are not tried.
  for (uint32_t n : DonnerExclusionsEleve(eleve))
    if (garder(CopiePunition(n))) return LirePunition(n) ? n : 0;
  return 0;
}
// Runs `f` with the punishment current (the table's position kept).
template <class F>
bool SurPunition(uint32_t punition, F&& f) {
  // The guard outlives `f`, so changes made inside it apply to `punition` while the caller keeps
  // its own current punishment. False when the record cannot be read or when `f` answers false.
  TTableDomaine::TPosition position(TablePunition());
  return LirePunition(punition) && f();
}
}  // namespace

// Works on the current student and leaves the exclusion found current. Inside a course, any
// exclusion starting during that course matches, even one starting after `place`: for a course on
// 10 to 13, an exclusion at 12 is found from place 10. Outside a course, an exact start wins over
// an exclusion that merely covers the place.
bool RechercherExclusionALaPlace(int32_t place) {
  const uint32_t eleve = TableEleve().NumeroCourant();
  int32_t debut = 0;
  if (const uint32_t cours = CoursA(eleve, place, &debut)) {
    const int32_t fin = debut + int32_t(CopieArticle<TArticleCours>(TableCours(), cours).Duree) - 1;
    return PremiereExclusion(eleve, [&](const TArticlePunition& p) {
             return p.PlaceExclusion >= debut && p.PlaceExclusion <= fin;
           }) != 0;
  }
  if (PremiereExclusion(eleve, [&](const TArticlePunition& p) { return p.PlaceExclusion == place; }) != 0) return true;
  // An exclusion covers places of its own day only. One at 20 lasting 3 covers 20 to 22, but if 21
  // opens the next day it is not found there. A duration below 1 counts as 1.
  const double jour = std::floor(DonnerDateDePlace(place));
  return PremiereExclusion(eleve, [&](const TArticlePunition& p) {
           return std::floor(DonnerDateDePlace(p.PlaceExclusion)) == jour && p.PlaceExclusion <= place &&
                  place <= p.PlaceExclusion + std::max(p.DureePunition, 1) - 1;
         }) != 0;
}

bool ExisteExclusionALaPlacePourEleves(const std::vector<uint32_t>& eleves, int32_t place, bool dansDuree) {
  TTableDomaine::TPosition positionEleve(TableEleve());
  TTableDomaine::TPosition positionPunition(TablePunition());
  for (uint32_t eleve : eleves) {
    // The search reads the current student, so each one must be loaded first; one that cannot be
    // read is passed over.
    if (!LireArticleXi(TableEleve().Xi(), eleve) || !RechercherExclusionALaPlace(place)) continue;
    const TArticlePunition& p = PunitionCourante();
    // The search may return an exclusion that starts elsewhere in the same course. `dansDuree`
    // asks that it really cover the place: one at 12 does not count for 10.
    if (!dansDuree || (p.PlaceExclusion <= place && place < p.PlaceExclusion + std::max(p.DureePunition, 1))) return true;
  }
  return false;
}

bool DonnerPlaceEtDureeExclusionDansCours(uint32_t cours, uint32_t eleve, int32_t semaine, int32_t& place,
                                          int32_t& duree) {
  if (!TableCours().Existe(cours)) return false;
  const TArticleCours c = CopieArticle<TArticleCours>(TableCours(), cours);
  // The course stores a place within the week; it is carried to week `semaine` before being
  // compared with the annual places of the punishments. `fin` is inclusive.
  const int32_t debut = DonnerPlaceAnnuelle(int32_t(c.Place), semaine), fin = debut + int32_t(c.Duree) - 1;
  TTableDomaine::TPosition position(TablePunition());
  if (PremiereExclusion(eleve, [&](const TArticlePunition& p) {
        return p.PlaceExclusion >= debut && p.PlaceExclusion <= fin;
      }) == 0)
    return false;
  // The outputs are written only on success, the place being turned back into one within the week.
  // Both are read before the guard restores the previous punishment.
  place = PlaceSemaine(PunitionCourante().PlaceExclusion);
  duree = PunitionCourante().DureePunition;
  return true;
}

namespace {
// The exclusion covering an annual place where the current student has no course; 0 otherwise.
uint32_t ExclusionSansCoursA(int32_t place) {
  // A place where the student has a course is never offered as a neighbour, so a free-time
  // exclusion is not joined to one given in a lesson.
  if (CoursA(TableEleve().NumeroCourant(), place) != 0) return 0;
  TTableDomaine::TPosition position(TablePunition());
  return RechercherExclusionALaPlace(place) ? TablePunition().NumeroCourant() : 0;
}
}  // namespace

uint32_t DonnerExclusionPrecedente(int32_t placeSemaine, int32_t semaine) {
  return placeSemaine <= 0 ? 0 : ExclusionSansCoursA(DonnerPlaceAnnuelle(placeSemaine - 1, semaine));
}
uint32_t DonnerExclusionSuivante(int32_t placeSemaine, int32_t semaine) {
  const int32_t p = DonnerPlacesParJour();
  // The next place must belong to the same day. With 10 places a day, place 8 looks at 9, but 9
  // would look at 10, where 10 / 10 differs from 9 / 10, and answers 0.
  if (p <= 0 || (placeSemaine + 1) / p != placeSemaine / p) return 0;
  return ExclusionSansCoursA(DonnerPlaceAnnuelle(placeSemaine + 1, semaine));
}
void DonnerExclusionsAdjacentes(int32_t placeSemaine, int32_t semaine, uint32_t& precedente, uint32_t& suivante) {
  const int32_t p = DonnerPlacesParJour();
  // The first place of a day has no neighbour before it, unless `EstPlaceApresMidi` accepts it.
  // With 10 places a day, place 20 is such a first place.
  const bool premiereDuJour = p > 0 && placeSemaine % p == 0;
  precedente = !premiereDuJour || EstPlaceApresMidi(DonnerPlaceAnnuelle(placeSemaine, semaine))
                   ? DonnerExclusionPrecedente(placeSemaine, semaine)
                   : 0;
  suivante = DonnerExclusionSuivante(placeSemaine, semaine);
}

void BasculerExclusionALaPlace(int32_t placeSemaine, uint32_t objetDossier, int32_t semaine, bool retirer) {
  // Copied because the calls below change the current punishment. The exclusion must lie in week
  // `semaine`, since its place is compared with `placeSemaine` within the week.
  const TArticlePunition p = PunitionCourante();
  if (objetDossier != p.NumeroObjetDossier) {
    ModifierObjetDossierPunition(objetDossier, 0);
    return;
  }
  const int32_t e = PlaceSemaine(p.PlaceExclusion), d = p.DureePunition;
  // For an exclusion at 4 lasting 3 (4 to 6): place 4 deletes it; place 2 moves its start there
  // with duration 4 + 3 - 2 = 5, so its end stays at 6; place 5 cuts it to duration 1, dropping 5
  // and 6; place 8 stretches it to 5, up to 8.
  if (retirer || placeSemaine == e)
    SupprimerPunition(false, 0);
  else if (placeSemaine < e)
    ModifierPlaceEtDureeExclusion(DonnerPlaceAnnuelle(placeSemaine, semaine), e + d - placeSemaine, 0);
  else if (placeSemaine < e + d)
    ModifierDureePunition(placeSemaine - e, 0);
  else
    ModifierDureePunition(placeSemaine - e + 1, 0);
}

void FusionnerExclusions(uint32_t precedente, uint32_t suivante, int32_t place, uint32_t objetDossier) {
  uint32_t gardee = precedente;
  if (precedente != 0 && suivante != 0) {
    // The gap at `place` is filled by adding 1: 3 to 4 (2 places) and 6 to 8 (3) around place 5
    // become one exclusion of 2 + 3 + 1 = 6, from 3 to 8. The second duration is read before its
    // record is deleted.
    const int32_t duree = CopiePunition(suivante).DureePunition;
    SurPunition(precedente, [&] { return ModifierDureePunition(PunitionCourante().DureePunition + duree + 1, 0); });
    SurPunition(suivante, [] { return SupprimerPunition(false, 0); });
  } else if (precedente != 0) {
    SurPunition(precedente, [] { return ModifierDureePunition(PunitionCourante().DureePunition + 1, 0); });
  } else if (suivante != 0) {
    // With only a following neighbour, the start moves back to `place` and the duration grows by
    // 1, so its end does not move.
    gardee = suivante;
    SurPunition(suivante,
                [&] { return ModifierPlaceEtDureeExclusion(place, PunitionCourante().DureePunition + 1, 0); });
  }
  if (gardee != 0 && CopiePunition(gardee).NumeroObjetDossier != objetDossier)
    SurPunition(gardee, [&] { return ModifierObjetDossierPunition(objetDossier, 0); });
}

namespace {
// A new exclusion of the current student at an annual place.
void CreerExclusion(int32_t place, int32_t duree, uint32_t objetDossier, bool selonCours) {
  TArticlePunition p{};
  p.NumeroEleve = TableEleve().NumeroCourant();
  p.NumeroNaturePunition = DonnerNaturePunitionExclusionCours();
  p.NumeroObjetDossier = objetDossier;
  p.PlaceExclusion = place;
  p.DateDemande = std::floor(DonnerDateDePlace(place));
  p.DureePunition = std::max(duree, 1);
  // The creation may move the current punishment; the caller's is restored.
  TTableDomaine::TPosition position(TablePunition());
  CreerPunition(p, selonCours, 0);
}
}  // namespace

void PlacerExclusionsEleves(const std::vector<uint32_t>& eleves, int32_t placeSemaine, int32_t finSemaine,
                            uint32_t objetDossier, bool retirer, int32_t semaine) {
  const int32_t place = DonnerPlaceAnnuelle(placeSemaine, semaine);
  TTableDomaine::TPosition positionEleve(TableEleve());
  TTableDomaine::TPosition positionPunition(TablePunition());
  // Decided once for the group, before any change, because the loop itself alters the answer. If
  // one student has an exclusion here, those who have one are toggled and the others get nothing
  // new.
  const bool existe = ExisteExclusionALaPlacePourEleves(eleves, place, false);
  for (uint32_t eleve : eleves) {
    if (!LireArticleXi(TableEleve().Xi(), eleve)) continue;
    if (existe) {
      if (RechercherExclusionALaPlace(place)) BasculerExclusionALaPlace(placeSemaine, objetDossier, semaine, retirer);
      continue;
    }
    uint32_t precedente = 0, suivante = 0;
    DonnerExclusionsAdjacentes(placeSemaine, semaine, precedente, suivante);
    const bool adjacente = precedente != 0 || suivante != 0;
    // `finSemaine` is exclusive and 0 means a single place: from 4 to 7 a new exclusion lasts 3
    // places, and an end at or before the start gives 1.
    if (finSemaine != 0) {
      if (adjacente)
        FusionnerExclusions(precedente, suivante, place, objetDossier);
      else
        CreerExclusion(place, finSemaine > placeSemaine ? finSemaine - placeSemaine : 1, objetDossier, false);
    } else if (adjacente && CoursA(eleve, place) == 0) {
      FusionnerExclusions(precedente, suivante, place, objetDossier);
    } else {
      // In a lesson, or without a neighbour, a separate exclusion is made and `CreerPunition` is
      // told to follow the course.
      CreerExclusion(place, 1, objetDossier, true);
    }
  }
}

void ConvertirPlacesExclusions(int32_t ancienPasHoraire, int32_t anciennesPlacesParJour) {
  const TGrilleHoraire& g = ParametresBase().GrilleHoraire;
  // `ParametresBase` must already hold the new grid, only the old one being passed in. These
  // values are divisors below, so zero or less ends the conversion.
  if (anciennesPlacesParJour <= 0 || g.PasHoraire <= 0 || g.PlacesParJour <= 0) return;
  TModificationBase modification;
  TTableDomaine& t = TablePunition();
  t.ParcourirNumeros(t.Numeros(), [&] {
    if (DonnerGenrePunitionCourante() != GNP_ExclusionCours) return false;
    const int32_t place = PunitionCourante().PlaceExclusion;
    // The place is split into day and minutes since the day's start. From 10 places of 60 minutes
    // to 20 of 30, place 23 is day 2, minute 180, and becomes 180 / 30 + 2 * 20 = 46. The minutes
    // are capped at the start of the new last place, so a shorter day never pushes an exclusion
    // into the next one.
    const int32_t minutes =
        std::min(ancienPasHoraire * (place % anciennesPlacesParJour), g.PasHoraire * (g.PlacesParJour - 1));
    const int32_t nouvelle = minutes / g.PasHoraire + (place / anciennesPlacesParJour) * g.PlacesParJour;
    if (nouvelle != place) ModifierPlaceExclusionPunition(nouvelle, 0);
    return false;
  });
}

void DecalerPunitionsDebutAnnee(TDateTime ancienneDate) {
  TTableDomaine& t = TablePunition();
  const TDateTime debut = ParametresBase().DebutAnneeScolaire, premiereSemaine = DebutPremiereSemaine();
  // `ancienneDate` is the former first-week date; `DebutPremiereSemaine` must already give the new
  // one, and equal dates mean no shift.
  if (t.Xi() == nullptr || t.Nombre() == 0 || premiereSemaine == ancienneDate) return;
  const int32_t p = DonnerPlacesParJour();
  TModificationBase modification;
  t.ParcourirNumeros(t.Numeros(), [&] {
    const TArticlePunition& u = PunitionCourante();
    if (u.DateDemande < debut) {
      ModifierDateDemandePunition(debut, 0);
    } else if (DonnerGenrePunitionCourante() == GNP_ExclusionCours) {
      // Places count from the first week, so they move against it to keep their calendar day: a
      // start 7 days later with 10 places a day turns 123 into 53. Rounding absorbs fractions in
      // the date difference. A result outside 0 to p * 364 becomes 0.
      int32_t place = u.PlaceExclusion - int32_t(std::lround((premiereSemaine - ancienneDate) * p));
      if (place < 0 || place > p * 364) place = 0;
      ModifierPlaceExclusionPunition(place, 0);
    }
    return false;
  });
}

}  // namespace korvale
