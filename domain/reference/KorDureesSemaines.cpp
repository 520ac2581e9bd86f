/*
 * Converts grid places, minutes and day fractions to text, and derives week labels and week kinds
 * from the current base's settings. Place texts multiply by PasHoraire and go through
 * MinutesVersTexteDuree, while NombrePlacesVersMinutes divides the hour by PlacesParHeure instead.
 * Results go to the caller's string or the return value.
 */
#include "domain/reference/KorDureesSemaines.h"

#include <cmath>
#include <cstdio>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "foundation/system/CustomTime.h"
#include "foundation/system/Duree.h"
#include "foundation/system/ReglagesRegionaux.h"
#include "foundation/text/Traduction.h"

namespace korvale {

void MinutesVersTexteDuree(int32_t minutes, std::string& texte) {
  const TFormateurDureeEnHeuresEtMinutes formateur(std::string(1, TCustomTime::DonnerCaractereHeure()), "",
                                                   std::string(1, ReglagesRegionaux().SeparateurMilliers));
  TypeDuree duree = 0;
  // 1440 is the number of minutes in a day, so the count is given in minutes.
  AffecterNombreUnitesDuree(duree, 1440, minutes);
  formateur.DureeEnChaine(duree, texte);
}

void NombrePlacesVersTexteDuree(int32_t nombre, std::string& texte) {
  MinutesVersTexteDuree(nombre * ParametresBase().GrilleHoraire.PasHoraire, texte);
}

int32_t NombrePlacesVersMinutes(int32_t nombre) {
  const int32_t placesParHeure = ParametresBase().GrilleHoraire.PlacesParHeure;
  // The division comes first and truncates: with 4 places per hour, 6 places give 6 x 15 = 90.
  return placesParHeure > 0 ? nombre * (60 / placesParHeure) : 0;
}

void DureeVersTexteHeuresMinutes(std::string& texte, TDateTime duree) {
  const THeureDecodee h = DecoderHeure(duree - std::floor(duree));
  char tampon[32];
  if (h.Heure != 0)
    std::snprintf(tampon, sizeof tampon, "%dh%02d", int(h.Heure), int(h.Minute));
  else
    std::snprintf(tampon, sizeof tampon, "%dmin", int(h.Minute));
  texte = tampon;
}

void DonnerLibelleSemaine(int32_t semaine, std::string& texte) {
  const TDateTime premier = std::floor(DebutPremiereSemaine()) + 7.0 * (semaine - 1);
  // The first day already counts as worked, hence the minus 1: five worked days add four.
  const TDateTime dernier = AjouterJoursOuvres(CompterJoursOuvresSemaine() - 1, premier);
  texte = Traduire("EcnAbsenceEleveSemaine") + " " + std::to_string(semaine) + " (" + Traduire("EcnAbsenceEleveDu") +
          " " + DateCourteVersTexte(premier) + " " + Traduire("EcnAbsenceEleveAu") + " " +
          DateCourteVersTexte(dernier) + ")";
}

uint8_t DonnerTypeSemainesDuDomaine(const TypeDomaineHebdomadaire& domaine) {
  const uint8_t* marques = ParametresBase().GrilleHoraire.SemainesAlternees;
  uint8_t etat = 3;
  for (int32_t semaine = 1; semaine <= 52; ++semaine) {
    if (!domaine.Contient(semaine)) continue;
    const uint8_t type = marques[semaine - 1] != 0 ? 0 : 1;
    // A second kind settles the answer at once: week 1 marked (0), then week 2 unmarked (1),
    // returns 2.
    if (etat != 3 && etat != type) return 2;
    etat = type;
  }
  return etat;
}

}  // namespace korvale
