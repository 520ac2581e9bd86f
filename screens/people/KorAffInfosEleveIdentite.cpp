/*
 * Turns a student's stored values into the texts of an identity page. The functions are free and
 * share no state except a fixed table of day names, so they can be called in any order. Dates are
 * day numbers held in doubles, and a school year is its first day plus 364. DateReferenceAnnee
 * picks the day that ClassesAffichees can take as its reference, and LignesRepasEleve builds its
 * lines from NomCourtJourSemaine. Missing values shorten a text or leave it empty.
 */
#include "screens/people/KorAffInfosEleveIdentite.h"

#include <algorithm>
#include <cmath>

#include "foundation/system/DateHeure.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/text/Traduction.h"

namespace korvale {

namespace {

// "dd/mm" of a date.
std::string JourMoisIdentite(double date) { return DateCourteVersTexte(date).substr(0, 5); }

}  // namespace

std::string TexteTelephoneEleve(const std::string& numero) {
  if (numero.size() > 10) return numero;
  if (numero.empty()) return {};
  std::string texte;
  // Five pairs are walked whatever the length, so a short number keeps its separators: "0123456"
  // gives "01 23 45 6 " with a blank at the end. The size test on the piece matters because substr
  // throws when it starts past the end.
  for (size_t debut = 0; debut < 10; debut += 2) {
    if (debut != 0) texte += ' ';
    if (debut < numero.size()) texte += numero.substr(debut, 2);
  }
  return texte;
}

std::string TexteAdresseEleve(const TAdresseEleve& adresse) {
  std::string texte;
  for (size_t i = 0; i < adresse.Lignes.size(); ++i) {
    const std::string& ligne = adresse.Lignes[i];
    if (ligne.empty()) continue;
    // The 32 character limit belongs to slot 0, not to the first line that has text: when slot 0
    // is empty, slot 1 is written in full.
    texte += (i == 0 ? ligne.substr(0, 32) : ligne) + kFinLigneIdentite;
  }
  if (!adresse.CodePostal.empty() || !adresse.Ville.empty()) {
    if (adresse.CodePostal.empty()) texte += adresse.Ville;
    else if (adresse.Ville.empty()) texte += adresse.CodePostal;
    else texte += adresse.CodePostal + " " + adresse.Ville;
    texte += kFinLigneIdentite;
  }
  if (!adresse.Pays.empty()) texte += TMethodesChaine::EnMajuscules(adresse.Pays);
  return texte;
}

double DateReferenceAnnee(double aujourdhui, double premierJour) {
  const double jour = std::floor(aujourdhui);
  // With a first day of 1000, day 1100.6 gives 1100, while 999 and 1365 both give 1364.
  return jour >= premierJour && jour <= premierJour + 364 ? jour : premierJour + 364;
}

std::string TextePeriodeScolarisation(double debut, double fin) {
  // A date counts as given only when it is above 0.
  if (debut > 0 && fin > 0)
    return TraduireCleOuDefaut("EcnAffInfosEleveIdentiteScolariseDu", "Scolaris\xE9 du ") + DateCourteVersTexte(debut) +
           TraduireCleOuDefaut("EcnAffInfosEleveIdentiteScolariseAu", " au ") + DateCourteVersTexte(fin);
  if (debut > 0)
    return TraduireCleOuDefaut("EcnAffInfosEleveIdentiteScolariseAPrtirDu", "Scolaris\xE9 \xE0 partir du ") +
           DateCourteVersTexte(debut);
  if (fin > 0)
    return TraduireCleOuDefaut("EcnAffInfosEleveIdentiteScolariseJusquAu", "Scolaris\xE9 jusqu'au ") +
           DateCourteVersTexte(fin);
  return {};
}

TClassesAffichees ClassesAffichees(const std::vector<TAppartenanceAffichee>& parFin, double reference,
                                   double premierJour, bool classeALaDate) {
  std::vector<const TAppartenanceAffichee*> retenues;
  for (const TAppartenanceAffichee& a : parFin)
    if (a.Debut <= reference && a.Fin >= premierJour) retenues.push_back(&a);
  TClassesAffichees classes;
  // The kept memberships stay in end date order, so the current class can only be the last one.
  // Taking it out of this count keeps it from also being written as a former line.
  size_t anciennes = retenues.size();
  if (!retenues.empty() && classeALaDate) {
    classes.Courante = retenues.back()->Classe;
    --anciennes;
  }
  const std::string du = TraduireCleOuDefaut("KorConstDu", "du"), au = TraduireCleOuDefaut("KorConstAu", "au");
  for (size_t i = 0; i < anciennes; ++i) {
    const TAppartenanceAffichee& a = *retenues[i];
    // Clipping keeps the shown days inside the year: a membership begun on 20/08 in a year that
    // starts on 01/09 is written from 01/09.
    classes.Anciennes.push_back(a.Classe + " " + du + " " + JourMoisIdentite(std::max(a.Debut, premierJour)) + " " +
                                au + " " + JourMoisIdentite(std::min(a.Fin, premierJour + 364)));
  }
  return classes;
}

const std::string& NomCourtJourSemaine(int32_t jour) {
  static const std::array<std::string, 7> noms = {"lun.", "mar.", "mer.", "jeu.", "ven.", "sam.", "dim."};
  // The second modulo brings negative indexes back into range: -1 gives 6, "dim.".
  return noms[size_t(((jour % 7) + 7) % 7)];
}

TLignesRepas LignesRepasEleve(const std::array<uint8_t, 7>& cantine, bool regimeMidi, bool regimeSoir,
                              int32_t premierJour, const std::array<bool, 7>& ouvres) {
  TLignesRepas l;
  l.Midi = regimeMidi;
  l.Soir = regimeSoir;
  if (!l.Midi && !l.Soir) return l;
  const int32_t premier = ((premierJour % 7) + 7) % 7;
  // The first day is taken without looking at `ouvres`, and without a leading blank. If the
  // student does not eat that day, the line begins with the blank of the next name, as in " mar.".
  if (cantine[size_t(premier)] & 1) l.JoursMidi = NomCourtJourSemaine(premier);
  if (cantine[size_t(premier)] & 2) l.JoursSoir = NomCourtJourSemaine(premier);
  for (int32_t k = 1; k < 7; ++k) {
    const int32_t jour = (premier + k) % 7;
    if (!ouvres[size_t(jour)]) continue;
    if (cantine[size_t(jour)] & 1) l.JoursMidi += " " + NomCourtJourSemaine(jour);
    if (cantine[size_t(jour)] & 2) l.JoursSoir += " " + NomCourtJourSemaine(jour);
  }
  // Only a visible line gets the dash. A hidden line may still hold day names, so callers must go
  // by Midi and Soir, not by the text.
  if (l.Midi && l.JoursMidi.empty()) l.JoursMidi = " - ";
  if (l.Soir && l.JoursSoir.empty()) l.JoursSoir = " - ";
  return l;
}

std::string TexteTitulaireEleve(const std::string& b2i, const std::string& assr, bool afps) {
  std::string texte;
  if (!b2i.empty())
    texte += TraduireCleOuDefaut("EcnAffInfosEleveIdentiteDuB2i", "du B2i") + " " + b2i + kFinLigneIdentite;
  if (!assr.empty())
    texte += TraduireCleOuDefaut("EcnAffInfosEleveIdentiteDeLASSR", "de l'ASSR") + " " + assr + kFinLigneIdentite;
  // This last part has no line break, so the text ends with one only when the AFPS is absent and a
  // level is present.
  if (afps) texte += TraduireCleOuDefaut("EcnAffInfosEleveIdentiteDeLAFPS", "de l'AFPS");
  return texte;
}

}  // namespace korvale
