#include "screens/attendance/KorGrilleAbsRetEleve.h"

#include <algorithm>
#include <cmath>

#include "domain/reference/KorLibellesHeures.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "foundation/system/MethodesCalendrier.h"
#include "foundation/system/ReglagesRegionaux.h"
#include "foundation/text/Traduction.h"
#include "screens/attendance/EcnAffRecapAbsRet.h"

namespace korvale {

namespace {

std::string TexteCle(const char* cle, const char* defaut) { return TraduireCleOuDefaut(cle, defaut); }
// "dd/mm" of a date.
std::string JourMois(TDateTime date) { return DateCourteVersTexte(date).substr(0, 5); }
int32_t PlaceDuJour(uint32_t place) {
  const int32_t parJour = ParametresBase().GrilleHoraire.PlacesParJour;
  return parJour > 0 ? int32_t(place % uint32_t(parJour)) : 0;
}

}  // namespace

std::string DonnerTextePeriodeAbsence(bool avecPrefixe) {
  const TLigneAbsRet& l = LigneAbsRetCourante();
  const bool ouverte = l.PlaceFin == PLACE_LIGNE_OUVERTE;
  const TDateTime debut = DonnerDateDePlace(int32_t(l.PlaceDebut));
  const TDateTime fin = ouverte ? debut : DonnerDateDePlace(int32_t(l.PlaceFin));
  const std::string a = " " + TexteCle("EcnAffGrilleAbsRetEleveA", "\xE0") + " ";
  const std::string heureDebut = DonnerLibelleHeurePlace(PlaceDuJour(l.PlaceDebut));
  if (ouverte || std::floor(debut) != std::floor(fin)) {
    std::string texte = (avecPrefixe ? TexteCle("EcnAffGrilleAbsRetEleveDu", "du") + " " : std::string()) +
                        JourMois(debut) + a + heureDebut;
    if (!ouverte)
      texte += " " + TexteCle("EcnAffGrilleAbsRetEleveAu", "au") + " " + JourMois(fin) + a +
               DonnerLibelleFinPlace(PlaceDuJour(l.PlaceFin));
    return texte;
  }
  return (avecPrefixe ? TexteCle("EcnAffGrilleAbsRetEleveLe", "le") + " " : std::string()) + JourMois(debut) + " " +
         TexteCle("EcnAffGrilleAbsRetEleveDe", "de") + " " + heureDebut + a + DonnerLibelleFinPlace(PlaceDuJour(l.PlaceFin));
}

std::string DonnerTexteLigneAbsenceRepas(bool avecPrefixe) {
  const TLigneAbsRet& l = LigneAbsRetCourante();
  std::string texte = (avecPrefixe ? std::string("le ") : std::string()) + JourMois(l.DateDebut) + " ";
  if (l.Repas & 1) texte += TexteCle("KorAbsenceRepasMidi", "midi") + " ";
  if (l.Repas & 2) texte += TexteCle("KorAbsenceRepasSoir", "soir");
  return texte;
}

std::string DonnerTexteLigneAbsenceInternat(bool avecPrefixe) {
  const TLigneAbsRet& l = LigneAbsRetCourante();
  if (std::floor(l.DateDebut) == std::floor(l.DateFin)) return "le " + JourMois(l.DateDebut);
  return (avecPrefixe ? std::string("du ") : std::string()) + JourMois(l.DateDebut) + " au " + JourMois(l.DateFin);
}

std::string DonnerTexteSemaines(const TypeDomaineHebdomadaire& semaines) {
  const int32_t premiere = TMethodesDomaine::DonnerPremiereSemaine(semaines);
  const int32_t derniere = TMethodesDomaine::DonnerDerniereSemaine(semaines);
  if (premiere <= 0 || derniere <= 0) return {};
  const TDateTime debut = DebutPremiereSemaine();
  return "Semaine du " + TMethodesCalendrier::DonnerTexteDateSemaine(premiere - 1, debut) + " au " +
         DateCourteVersTexte(debut + 7.0 * (derniere - 1) + 6);
}

std::string TexteEntreeDemiJourneesBulletin(const std::string& affiche) {
  if (affiche != "-") return affiche;
  return std::string("0") + ReglagesRegionaux().SeparateurDecimal + "00";
}

int32_t DonnerLignesVisiblesGrilleAbsRet(int32_t placesParJour, bool listeSeparee) {
  return std::clamp(placesParJour, 1, listeSeparee ? 48 : 30);
}

TypeDomaineHebdomadaire SemainesEcritesGrille(const TypeDomaineHebdomadaire& affichees, bool modeProfesseur,
                                              int32_t semaineVerifiee) {
  if (!modeProfesseur) return affichees;
  TypeDomaineHebdomadaire une;
  if (affichees.Contient(semaineVerifiee)) une.Ajouter(semaineVerifiee);
  return une;
}

bool EstFermetureAbsencePossible(const TEtatFermetureAbsence& e) {
  if (e.NombreEleves != 1 || !e.AvecDerniereAbsence || e.PlacesParSemaine <= 0) return false;
  if (e.Aujourdhui < e.DebutSemaine1 || e.Aujourdhui > e.FinAnnee) return false;
  const int32_t semaineCourante = int32_t((e.Aujourdhui - e.DebutSemaine1) / 7) + 1;
  const bool ouverte = e.PlaceFin < 0;
  const int32_t semaine = ouverte ? semaineCourante : int32_t(e.PlaceFin / e.PlacesParSemaine) + 1;
  if (!e.Semaines.Contient(semaineCourante) || !e.Semaines.Contient(semaine)) return false;
  if (e.PlaceMaintenant < e.PlaceDebut) return false;
  if (e.Mode != 0 || !e.AbsencesOuvertesAutorisees) return false;
  return e.ModeProfesseur ? e.ProfesseurPeutFermer : e.DroitSaisieAbsences;
}

}  // namespace korvale
