/*
 * Supplies the texts, sizes, date limits and yes-or-no rules of a student attendance page without
 * touching a control. The row texts take no row argument: they read whatever row
 * `LigneAbsRetCourante` gives, so the caller places that row first. Most other functions work from
 * their arguments alone, while the infirmary and mark functions also query or change the base.
 * Week numbers count from 1 and places from 0, and the conversions between them below depend on
 * that.
 */
#include "screens/attendance/KorGrilleAbsRetEleve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "domain/reference/KorLibellesHeures.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorSequenceAbsence.h"
#include "domain/schoollife/KorExclusionGrille.h"
#include "domain/schoollife/KorPassageInfirmerie.h"
#include "foundation/system/MethodesCalendrier.h"
#include "foundation/system/ReglagesRegionaux.h"
#include "foundation/text/Traduction.h"
#include "screens/attendance/EcnAffRecapAbsRet.h"
#include "screens/attendance/KorGrilleAbsence.h"

namespace korvale {

namespace {

std::string TexteCle(const char* cle, const char* defaut) { return TraduireCleOuDefaut(cle, defaut); }
// "dd/mm" of a date.
std::string JourMois(TDateTime date) { return DateCourteVersTexte(date).substr(0, 5); }
// Reduces a year place to its slot in the day, which the time labels are indexed by: with 10
// places a day, place 23 gives slot 3. A grid without places gives 0 instead of dividing by zero.
int32_t PlaceDuJour(uint32_t place) {
  const int32_t parJour = ParametresBase().GrilleHoraire.PlacesParJour;
  return parJour > 0 ? int32_t(place % uint32_t(parJour)) : 0;
}

}  // namespace

std::string DonnerTextePeriodeAbsence(bool avecPrefixe) {
  const TLigneAbsRet& l = LigneAbsRetCourante();
  // An open row holds a marker in `PlaceFin`, not a place, so it must not be converted to a date.
  // The start stands in for the end below, and the open case is tested before the dates are
  // compared.
  const bool ouverte = l.PlaceFin == PLACE_LIGNE_OUVERTE;
  const TDateTime debut = DonnerDateDePlace(int32_t(l.PlaceDebut));
  const TDateTime fin = ouverte ? debut : DonnerDateDePlace(int32_t(l.PlaceFin));
  const std::string a = " " + TexteCle("EcnAffGrilleAbsRetEleveA", "\xE0") + " ";
  const std::string heureDebut = DonnerLibelleHeurePlace(PlaceDuJour(l.PlaceDebut));
  // Days are compared by whole date, so an absence from 08h00 to 10h00 on one day takes the "le
  // ... de ... à" form. An open absence takes the "du" form even though both dates are equal here,
  // and then stops after its start time.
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
  // `Repas` is a set of bits, 1 for midday and 2 for evening, so a value of 3 writes both words.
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
  // A first or last week of 0 or less means that no week is chosen, and the title stays empty.
  if (premiere <= 0 || derniere <= 0) return {};
  const TDateTime debut = DebutPremiereSemaine();
  // Weeks count from 1, so both ends subtract one before counting from the start of week 1. For
  // weeks 3 to 4 the last day is start + 7 * 3 + 6, which is 27 days after the first day of week
  // 1.
  return "Semaine du " + TMethodesCalendrier::DonnerTexteDateSemaine(premiere - 1, debut) + " au " +
         DateCourteVersTexte(debut + 7.0 * (derniere - 1) + 6);
}

std::string TexteEntreeDemiJourneesBulletin(const std::string& affiche) {
  if (affiche != "-") return affiche;
  return std::string("0") + ReglagesRegionaux().SeparateurDecimal + "00";
}

namespace {

// A column's widths by width class 1 to 6, with one student and with several (none: the same).
struct TLargeursColonneAbsRet {
  int8_t Mode;  // -1: every mode
  const char* Colonne;
  std::array<int16_t, 6> Seul, Plusieurs;
};

// All zeros, which the lookup reads as "no separate width with several students", because it uses
// `Plusieurs` only where the value is above 0.
constexpr std::array<int16_t, 6> kSans{};
constexpr std::array<int16_t, 6> kNom = {100, 106, 110, 120, 130, 140};
constexpr std::array<int16_t, 6> kDemiJournees = {38, 40, 40, 42, 44, 46};
constexpr std::array<int16_t, 6> kDuree = {40, 44, 48, 52, 56, 60};
constexpr std::array<int16_t, 6> kMarque = {26, 28, 30, 32, 34, 36};
constexpr std::array<int16_t, 6> kLettre = {70, 80, 90, 95, 100, 110};
constexpr std::array<int16_t, 6> kEcheance = {46, 48, 52, 56, 60, 62};
constexpr std::array<int16_t, 6> kImage = {24, 24, 24, 24, 24, 24};
constexpr std::array<int16_t, 6> kTypeSMS = {64, 72, 80, 88, 94, 100};

const TLargeursColonneAbsRet kLargeursListeAbsRet[] = {
    // Absences: the name only with several students.
    {0, "1", kNom, kSans},
    {0, "2", {135, 145, 155, 170, 185, 195}, {130, 140, 150, 165, 185, 190}},
    {0, "3", {80, 90, 100, 115, 130, 150}, {70, 80, 90, 100, 115, 130}},
    {0, "4", {40, 44, 48, 52, 56, 58}, kSans},
    {0, "5", kMarque, kSans},
    {0, "7", kDemiJournees, kSans},
    {0, "8", kDemiJournees, kSans},
    {0, "9", kDemiJournees, kSans},
    {0, "10", {24, 25, 26, 27, 28, 30}, kSans},
    {0, "11", {24, 25, 26, 27, 28, 30}, kSans},
    {0, "12", {30, 32, 34, 36, 38, 40}, kSans},
    {0, "6", kMarque, kSans},
    {0, "13", kLettre, kSans},
    {0, "14", kEcheance, kSans},
    // Lateness.
    {1, "1", kNom, kSans},
    {1, "2", {135, 135, 140, 145, 150, 155}, kSans},
    {1, "3", kDuree, kSans},
    {1, "4", {80, 90, 100, 110, 120, 130}, kSans},
    {1, "5", {100, 110, 125, 140, 155, 170}, kSans},
    {1, "6", kMarque, kSans},
    {1, "7", kLettre, kSans},
    {1, "8", kEcheance, kSans},
    // Exclusions.
    {2, "1", {110, 115, 120, 130, 140, 150}, kSans},
    {2, "2", {125, 130, 140, 150, 160, 165}, kSans},
    {2, "3", kDuree, kSans},
    {2, "4", {120, 140, 160, 175, 190, 200}, kSans},
    // Infirmary visits.
    {3, "ColInfNom", {100, 110, 120, 130, 140, 150}, kSans},
    {3, "ColInfDate", {130, 145, 160, 175, 190, 200}, kSans},
    {3, "ColInfDuree", kDuree, kSans},
    {3, "ColInfAccomp", {120, 140, 160, 175, 190, 200}, kSans},
    {3, "ColInfComm", {120, 140, 160, 175, 190, 200}, kSans},
    // The letter and SMS columns of the absence and lateness modes.
    {-1, "ColPubli", kImage, kSans},
    {-1, "16", kTypeSMS, kSans},
    {-1, "ColPubliSMS", kImage, kSans},
};

// The summary keeps its font (size 8) and the width of its panel beside the grid.
const TLargeursColonneAbsRet kLargeursResumeAbsRet[] = {
    {0, "ColDate", {80, 80, 82, 84, 84, 84}, kSans},
    {0, "ColMotif", {34, 34, 36, 36, 36, 36}, kSans},
    {0, "03", {26, 26, 26, 26, 26, 26}, kSans},
    {0, "04", {18, 18, 18, 18, 18, 18}, kSans},
    {1, "ColDate", {96, 96, 98, 100, 100, 100}, kSans},
    {1, "ColMotif", {36, 36, 36, 36, 36, 36}, kSans},
    {1, "03", {26, 26, 26, 26, 26, 26}, kSans},
    {2, "ColDate", {96, 96, 98, 100, 100, 100}, kSans},
    {2, "ColMatiere", {60, 60, 62, 64, 64, 64}, kSans},
    {3, "ColDate", {160, 160, 162, 164, 164, 164}, kSans},
};

// Returns the first row that fits both mode and column, a row of mode -1 fitting whichever mode is
// asked. The class is brought into 1 to 6 before indexing, so class 9 reads the sixth width. For
// mode 0, column "2", class 3, the result is 155 with one student and 150 with several; column "4"
// gives 48 in both cases.
template <size_t N>
int32_t LireLargeurAbsRet(const TLargeursColonneAbsRet (&table)[N], uint8_t mode, bool plusieurs,
                          const std::string& colonne, int32_t classe) {
  const size_t i = size_t(std::clamp(classe, 1, 6) - 1);
  for (const TLargeursColonneAbsRet& l : table) {
    if ((l.Mode >= 0 && l.Mode != mode) || colonne != l.Colonne) continue;
    return plusieurs && l.Plusieurs[i] > 0 ? l.Plusieurs[i] : l.Seul[i];
  }
  return -1;
}

}  // namespace

int32_t LargeurColonneListeAbsRet(uint8_t mode, bool plusieurs, const std::string& colonne, int32_t classe) {
  return LireLargeurAbsRet(kLargeursListeAbsRet, mode, plusieurs, colonne, classe);
}

int32_t LargeurColonneResumeAbsRet(uint8_t mode, const std::string& colonne, int32_t classe) {
  return LireLargeurAbsRet(kLargeursResumeAbsRet, mode, false, colonne, classe);
}

int32_t DonnerLignesVisiblesGrilleAbsRet(int32_t placesParJour, bool listeSeparee) {
  // The lower bound of 1 keeps a row even when the grid has no places. A day of 40 places gives 30
  // rows beside the list and 40 in a separate panel.
  return std::clamp(placesParJour, 1, listeSeparee ? 48 : 30);
}

TypeDomaineHebdomadaire SemainesEcritesGrille(const TypeDomaineHebdomadaire& affichees, bool modeProfesseur,
                                              int32_t semaineVerifiee) {
  if (!modeProfesseur) return affichees;
  TypeDomaineHebdomadaire une;
  // A checked week that is not displayed yields an empty set, so a teacher's gesture then writes
  // to no week.
  if (affichees.Contient(semaineVerifiee)) une.Ajouter(semaineVerifiee);
  return une;
}

bool EstFermetureAbsencePossible(const TEtatFermetureAbsence& e) {
  // The test on `PlacesParSemaine` must come first, since the week of the absence is found below
  // by dividing by it.
  if (e.NombreEleves != 1 || !e.AvecDerniereAbsence || e.PlacesParSemaine <= 0) return false;
  if (e.Aujourdhui < e.DebutSemaine1 || e.Aujourdhui > e.FinAnnee) return false;
  // The date test above keeps this difference from being negative. Day 13 after the start of week
  // 1 gives 13 / 7 = 1, plus 1, so week 2.
  const int32_t semaineCourante = int32_t((e.Aujourdhui - e.DebutSemaine1) / 7) + 1;
  const bool ouverte = e.PlaceFin < 0;
  // A closed absence is placed by its end, not its start: with 70 places a week, end place 69 is
  // in week 1 and 70 in week 2. An open one has no end to divide and counts as being in today's
  // week.
  const int32_t semaine = ouverte ? semaineCourante : int32_t(e.PlaceFin / e.PlacesParSemaine) + 1;
  if (!e.Semaines.Contient(semaineCourante) || !e.Semaines.Contient(semaine)) return false;
  if (e.PlaceMaintenant < e.PlaceDebut) return false;
  if (e.Mode != 0 || !e.AbsencesOuvertesAutorisees) return false;
  return e.ModeProfesseur ? e.ProfesseurPeutFermer : e.DroitSaisieAbsences;
}

}  // namespace korvale

namespace korvale {

bool EstJourCompletGrille(const std::vector<int32_t>& valeurs, int32_t motif) {
  if (valeurs.empty() || valeurs.front() != motif) return false;
  // Only the first place has to carry `motif`; the others may have another reason, 0 included.
  // With `motif` 3, the values 3, 5, 0 make a full day, while 3, -1 do not.
  return std::all_of(valeurs.begin(), valeurs.end(), [](int32_t v) { return v >= 0 && v != VALEUR_ABSENCE_MIXTE; });
}

bool DecalerSemainesAffichees(TypeDomaineHebdomadaire& semaines, int32_t decalage, int32_t derniere) {
  if (semaines.EstVide()) return false;
  // The moved weeks go to a second set so that `semaines` stays untouched on failure, and so that
  // a week just added is not met again by the loop. Weeks 10 and 11 moved by 1 become 11 and 12;
  // with `derniere` at 11 the call returns false.
  TypeDomaineHebdomadaire decalees;
  for (int32_t s = 1; s <= NOMBRE_SEMAINES_GRILLE; ++s) {
    if (!semaines.Contient(s)) continue;
    const int32_t n = s + decalage;
    if (n < 1 || n > derniere) return false;
    decalees.Ajouter(n);
  }
  semaines = decalees;
  return true;
}

TypeDomaineHebdomadaire SemainesOuverture(const TypeDomaineHebdomadaire& courantes, int32_t derniere) {
  if (courantes.EstVide()) return courantes;
  for (int32_t s = 1; s <= derniere; ++s)
    if (courantes.Contient(s)) return courantes;
  TypeDomaineHebdomadaire premiere;
  premiere.Ajouter(1);
  return premiere;
}

int32_t LireDemiJourneesBulletinSaisies(const std::string& texte) {
  std::string t;
  // Spaces are dropped and a comma becomes a point, so "1,5" and "1.5" read alike.
  for (char c : texte)
    if (c != ' ') t += c == ',' ? '.' : c;
  if (t.empty() || t == "-") return 0;
  char* fin = nullptr;
  const double v = std::strtod(t.c_str(), &fin);
  // Refuses a text with no number, one with anything after the number, and values outside 0 to 99.
  // Written as `!(v >= 0)`, the test also refuses a NaN, which `strtod` can return.
  if (fin == t.c_str() || *fin != 0 || !(v >= 0) || v > 99) return -1;
  // The small addition offsets binary rounding before truncation: 1.15 * 100 falls just under 115
  // and would otherwise give 114. A third decimal is still cut, so 2.259 gives 225.
  return int32_t(std::floor(v * 100 + 1e-6));
}

std::vector<uint32_t> PassagesInfirmerieALaPlace(const std::vector<uint32_t>& eleves, int32_t place) {
  std::vector<uint32_t> passages;
  if (TablePassageInfirmerie().Xi() == nullptr) return passages;
  TTableDomaine::TPosition position(TablePassageInfirmerie());
  for (uint32_t eleve : eleves)
    ParcourirPassagesInfirmerieDeEleve(eleve, [&] {
      const TArticlePassageInfirmerie& p = PassageInfirmerieCourant();
      const int32_t depart = DonnerPlaceDeDateHeure(p.HeureDepart);
      // A return time that is not later than the departure means the student is still out, and the
      // visit then covers the departure's place alone.
      const int32_t retour = p.HeureRetour > p.HeureDepart ? DonnerPlaceDeDateHeure(p.HeureRetour) : depart;
      if (depart <= place && place <= std::max(depart, retour)) passages.push_back(TablePassageInfirmerie().NumeroCourant());
      return false;
    });
  return passages;
}

void BasculerPassageInfirmerie(const std::vector<uint32_t>& eleves, int32_t place) {
  const std::vector<uint32_t> passages = PassagesInfirmerieALaPlace(eleves, place);
  // A visit by one student of the group is enough to make the click a removal. The students
  // without a visit get none on that click; a second click creates one for each.
  if (!passages.empty()) {
    SupprimerPassagesInfirmerie(passages);
    return;
  }
  for (uint32_t eleve : eleves) CreerPassageInfirmerieAUnePlace(eleve, place, place);
}

// `jour` loses its time of day so that the hours of `h` can be added as fractions of a day. With
// both half-days closed, the two bounds meet at the start of the afternoon.
void DonnerBornesPassageInfirmerie(TDateTime jour, const THorairesJournee& h, TDateTime& inf, TDateTime& sup) {
  jour = std::floor(jour);
  inf = jour + (h.MatinOuvre ? h.DebutJournee : h.DebutApresMidi);
  sup = jour + (h.ApresMidiOuvre ? h.FinJournee : h.DebutApresMidi);
}

void DonnerBornesPassageInfirmerieDuJour(TDateTime jour, TDateTime& inf, TDateTime& sup) {
  const TGrilleHoraire& g = ParametresBase().GrilleHoraire;
  THorairesJournee h;
  // Keeps only the fraction of the stored hour, as the bounds add it to another date. A place
  // without an hour entry counts as midnight.
  const auto heure = [](int32_t place, bool fin) {
    const TEntreeHeurePlace* e = EntreeHeurePlace(place, fin);
    return e ? e->Heure - std::floor(e->Heure) : 0.0;
  };
  h.DebutJournee = heure(0, false);
  h.FinJournee = heure(std::max(0, g.PlacesParJour - 1), true);
  h.DebutApresMidi = heure(std::max(0, g.PremierePlaceApresMidi), false);
  h.MatinOuvre = EstDemiJourneeOuvreeDeDate(false, jour);
  h.ApresMidiOuvre = EstDemiJourneeOuvreeDeDate(true, jour);
  DonnerBornesPassageInfirmerie(jour, h, inf, sup);
}

uint32_t LireDureeRetardSaisie(const std::string& texte) {
  char* fin = nullptr;
  const long v = std::strtol(texte.c_str(), &fin, 10);
  // Leading digits are enough, so "15 min" gives 15. The upper limit also catches numbers too
  // large for `strtol`, which come back as the largest long.
  if (fin == texte.c_str() || v <= 0) return 0;
  return uint32_t(std::min<long>(v, 65535));
}

bool EstDansFenetreProfesseur(TFenetreProfesseur genre, TDateTime debut, TDateTime fin, TDateTime aujourdhui,
                              TDateTime veille) {
  // Times are removed first because lateness is compared by equality. With today a Monday and
  // `veille` the Friday before, a meal absence dated Saturday lies in its window, but a lateness
  // dated Saturday does not.
  debut = std::floor(debut), fin = std::floor(fin), aujourdhui = std::floor(aujourdhui), veille = std::floor(veille);
  switch (genre) {
    case TFenetreProfesseur::Absence:
    case TFenetreProfesseur::AbsenceInternat: return debut <= aujourdhui && fin >= veille;
    case TFenetreProfesseur::AbsenceRepas: return debut <= aujourdhui && debut >= veille;
    case TFenetreProfesseur::Retard: return debut == aujourdhui || debut == veille;
    case TFenetreProfesseur::SansFenetre: return true;
  }
  return false;
}

TMarquesPlaceAbsRet DonnerMarquesPlaceAbsRet(const std::vector<uint32_t>& eleves, int32_t placeSemaine,
                                             int32_t semaine) {
  TMarquesPlaceAbsRet m;
  if (eleves.empty() || semaine <= 0) return m;
  // Lateness is read from the grid's own selected students and first displayed week, whereas the
  // exclusion and visit below use `eleves` and `semaine`. The marks describe one situation when
  // the caller passes that same selection and week.
  m.Retard = DonnerRetardCommunPlace(placeSemaine) != -1;
  const int32_t annuelle = DonnerPlaceAnnuelle(placeSemaine, semaine);
  m.Exclusion = ExisteExclusionALaPlacePourEleves(eleves, annuelle, true);
  const std::vector<uint32_t> passages = PassagesInfirmerieALaPlace(eleves, annuelle);
  if (!passages.empty()) m.Passage = passages.front();
  return m;
}

}  // namespace korvale
