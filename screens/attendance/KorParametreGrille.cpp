/*
 * Edits the hour grid, the open days and a few attendance options, and carries the stored data
 * along when the grid moves. Grid edits reach the parameters at once while most dated records
 * wait: CopierParametreGrille keeps the state before the edits, and
 * AppliquerFermetureParametreGrille compares it with the present one to convert or shift absences,
 * lateness, punishments, schedules and visits. The copy must therefore be taken before the first
 * edit. A new day start is first checked for the records it would lose, and the user confirms that
 * loss before the labels change. Places number the slots day after day: the quotient by the places
 * per day is the day, the remainder the slot.
 */
#include "screens/attendance/KorParametreGrille.h"

#include "domain/orders/KorOrdreReseauParametres.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "domain/orders/KorOrdreReseauParametres.h"
#include "domain/reference/KorLibellesHeures.h"
#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorAbsenceCalendrier.h"
#include "domain/schoollife/KorAbsenceDatee.h"
#include "domain/schoollife/KorPassageInfirmerie.h"
#include "domain/schoollife/KorProgrammationPunition.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/structure/KorCours.h"
#include "foundation/text/Traduction.h"
#include "netbase/NetXiKor.h"
#include "platform/AffichageMessage.h"
#include "screens/attendance/EcnEtatAbsRet.h"
#include "screens/attendance/EcnSaisiePassageInfirmerie.h"  // the time texts
#include "screens/attendance/KorGrilleAbsence.h"

namespace korvale {

// The shift of `DecalerDonneesHoraires`; without `places` only the visits follow the new start.
void DecalerDonnees(TDateTime nouveau, TDateTime ancien, bool places);

namespace {

// This is a reference to the live parameters: after a write it shows the new values, so a caller
// needing the old grid must copy it first.
TGrilleHoraire& PgGrille() { return ParametresBase().GrilleHoraire; }

TDateTime PgDebutPlace(int32_t place) {
  const TEntreeHeurePlace* e = EntreeHeurePlace(place, false);
  // A slot without an entry gives 0, which is also the value of a label at midnight.
  return e ? e->Heure : 0;
}

void PgEcrireGrille(uint32_t code, int32_t valeur) { ModifierParametreEntier(code, valeur); }

constexpr uint32_t kPgPasHoraire = 0x80050000, kPgPlacesParHeure = 0x80050001, kPgHeuresParJour = 0x80050002,
                   kPgPlacesParJour = 0x80050003, kPgJoursOuvres = 0x80050004, kPgPlacesSemaineOuvree = 0x80050005,
                   kPgPlacesParSemaine = 0x80050006, kPgMiJournee = 0x80050007;

// The day's slot of a time of day among the current labels, -1 when none has that start.
int32_t PgPlaceDeDebut(TDateTime heure) {
  const int32_t p = PgGrille().PlacesParJour;
  // Times are fractions of a day and rarely exact in binary, so they are compared as whole
  // minutes: 8:30 is 510 on both sides.
  for (int32_t i = 0; i < p; ++i)
    if (std::llround(PgDebutPlace(i) * 1440) == std::llround(heure * 1440)) return i;
  return -1;
}

}  // namespace

// ---------------------------------------------------------------- the grid

int32_t DonnerPasHoraireGrille() {
  // The result is an index into PLACES_PAR_HEURE_PAS, with 3 for a grid that matches none of its
  // first three entries.
  for (int32_t i = 0; i < 3; ++i)
    if (PgGrille().PlacesParHeure == PLACES_PAR_HEURE_PAS[i]) return i;
  return 3;
}

bool ChangerTailleGrilleHoraire(int32_t sequences, int32_t placesParHeure) {
  // Both sizes are checked before anything is written, so a refusal leaves the grid whole. The
  // largest day accepted has 24 * 6 = 144 places.
  if (sequences < 2 || sequences > 24 || placesParHeure < 1 || placesParHeure > 6) return false;
  const TGrilleHoraire avant = PgGrille();
  // Both times are read while the old labels stand. Midday is kept as a clock time because its
  // slot number changes with the step: slot 4 becomes slot 8 when each slot is split in two.
  const TDateTime premiere = PgDebutPlace(0), midi = PgDebutPlace(avant.PremierePlaceApresMidi);
  // The cache is released before the first size changes and made again after the last write, so
  // that it never spans two grids.
  LibererCacheGrilleAbsences(IndiceBaseCourante());
  const int32_t p = sequences * placesParHeure;
  PgEcrireGrille(kPgPlacesParHeure, placesParHeure);
  PgEcrireGrille(kPgPasHoraire, MINUTES_SEQUENCE / placesParHeure);
  PgEcrireGrille(kPgHeuresParJour, sequences);
  PgEcrireGrille(kPgPlacesParJour, p);
  // The week sizes derive from the day's and must be written with it: 10 sequences of 4 places
  // give 40 a day, 200 for 5 open days and 280 for the full week.
  PgEcrireGrille(kPgPlacesSemaineOuvree, p * PgGrille().NombreJoursOuvres);
  PgEcrireGrille(kPgPlacesParSemaine, p * 7);
  // The labels hold one entry more than the day has places: entry p is the end of the last slot.
  // They must be laid out again before the search for midday, which reads them.
  ReinitialiserLibellesHeures((p + 1) * int32_t(sizeof(TEntreeHeurePlace)), premiere);
  int32_t miJournee = PgPlaceDeDebut(midi);
  // The search gives -1 when no new label starts at the old midday, and slot 0 would leave no
  // morning; both fall back to the middle of the day, slot 20 of 40.
  if (miJournee <= 0 || miJournee >= p) miJournee = p / 2;
  PgEcrireGrille(kPgMiJournee, miJournee);
  RecalculerReperesHeures();
  InitialiserCacheGrilleAbsences(NOMBRE_SEMAINES_GRILLE);
  return true;
}

int32_t JourDeColonneGrille(int32_t colonne) {
  const TParametresBase& b = ParametresBase();
  int32_t n = 0;
  for (int32_t k = 0; k < 7; ++k) {
    // The walk starts at the week's first day and wraps round, and closed days do not count as
    // columns because `n` advances on open days only. With days 0, 1 and 3 open and a week
    // starting at index 1, columns 0, 1 and 2 give days 1, 3 and 0. A column outside the open days
    // gives -1.
    const int32_t jour = (ConvertirJourDelphiEnJourSemaine(b.PremierJourSemaine) + k) % 7;
    if (b.JoursOuvres[jour] != 0 && n++ == colonne) return jour;
  }
  return -1;
}

void ChoisirPremierJourSemaineGrille(int32_t jour) {
  // The parameter keeps the day in its Delphi numbering; only the array accesses below use the
  // converted index. The first week's start is computed after this write because it depends on the
  // day chosen.
  ModifierParametreEntier(CodeModifierPremierJourSemaine, jour);
  CalculerDebutPremiereSemaine();
  const int32_t index = ConvertirJourDelphiEnJourSemaine(jour);
  TParametresBase& b = ParametresBase();
  // The week cannot start on a closed day, so the chosen day is opened along with both its
  // half-days, at 2 * index for the morning and 2 * index + 1 for the afternoon.
  if (b.JoursOuvres[index] == 0) {
    uint8_t jours[7];
    std::memcpy(jours, b.JoursOuvres, sizeof jours);
    jours[index] = 1;
    ModifierParametreBase(CodeModifierJoursOuvres, jours, sizeof jours);
    uint8_t demi[14];
    std::memcpy(demi, b.DemiJourneesOuvrees, sizeof demi);
    demi[2 * index] = demi[2 * index + 1] = 1;
    ModifierParametreBase(CodeModifierDemiJourneesOuvrees, demi, sizeof demi);
  }
  // The count comes after the possible opening, so that a day just opened is included in the
  // stored totals.
  const int32_t ouvres = CompterJoursOuvresSemaine();
  PgEcrireGrille(kPgJoursOuvres, ouvres);
  PgEcrireGrille(kPgPlacesSemaineOuvree, PgGrille().PlacesParJour * ouvres);
}

bool BasculerDemiJourneeGrille(int32_t colonne, bool matin, bool (*confirmerCours)()) {
  const int32_t jour = JourDeColonneGrille(colonne);
  if (jour < 0) return false;
  const TParametresBase& b = ParametresBase();
  const int32_t indice = 2 * jour + (matin ? 0 : 1);
  // Only closing an open half-day can hurt courses; opening one goes straight to the write.
  if (b.DemiJourneesOuvrees[indice] != 0 && b.AvecCours != 0) {
    bool avecCours = false;
    // The course search takes the day's rank among the open days, not its weekday index, so a
    // closed day earlier in the week shifts it.
    const int32_t jourOuvre = CompterJoursOuvresAvant(jour), demi = matin ? 0 : 1;
    // Textbook content forbids the closing outright, and the user is only informed. Courses
    // without content merely need a confirmation, and there a missing callback counts as a
    // refusal.
    if (ExisteCoursAvecContenuDemiJournee(jourOuvre, demi, avecCours)) {
      AfficherMessage(true,
                      TraduireCleOuDefaut("EcnParametreCahierDeTexteSurDemiJournee",
                                          "Des cours de cette demi-journ\xE9" "e ont un contenu dans le cahier de "
                                          "textes : elle ne peut pas \xEAtre ferm\xE9" "e."),
                      "", kmInformation, bmOk);
      return false;
    }
    if (avecCours && (confirmerCours == nullptr || !confirmerCours())) return false;
  }
  uint8_t demi[14];
  std::memcpy(demi, b.DemiJourneesOuvrees, sizeof demi);
  demi[indice] = demi[indice] != 0 ? 0 : 1;
  ModifierParametreBase(CodeModifierDemiJourneesOuvrees, demi, sizeof demi);
  return true;
}

bool ModifierMiJourneeGrille(int32_t place) {
  // Midday cannot be slot 0, which would leave the morning empty, nor lie past the last slot.
  if (place < 1 || place >= PgGrille().PlacesParJour) return false;
  PgEcrireGrille(kPgMiJournee, place);
  RecalculerReperesHeures();
  return true;
}

TResultatDebutJournee ModifierDebutJourneeGrille(const std::string& texte, TDateTime ancien, bool (*repercuter)()) {
  const double heure = LireHeurePassage(texte);
  if (heure < 0) return rdjNonValide;
  // The date part is dropped, so only the time of day is compared, to the minute.
  const auto minutes = [](TDateTime t) { return std::llround((t - std::floor(t)) * 1440); };
  if (minutes(heure) == minutes(PgDebutPlace(0))) return rdjInchange;
  // The loss is weighed from `ancien`, whereas "unchanged" above is judged against the present
  // label. Refusing here leaves everything untouched, since nothing is written yet.
  if (!ConfirmerDecalageHoraire(heure, ancien)) return rdjAbandonne;
  // Slot 0 can move alone only while it stays before slot 1. With labels at 8:00 and 9:00, a start
  // of 8:30 raises the question, but 9:30 would break their order, so all labels are laid out
  // again without asking. A null `repercuter` also moves them all.
  const bool avantSecond = PgGrille().PlacesParJour < 2 || minutes(heure) < minutes(PgDebutPlace(1));
  if (avantSecond && repercuter != nullptr && !repercuter()) {
    ModifierHeurePlace(0, heure);
    SignalerBaseModifiee();
    return rdjModifie;
  }
  // The midday time must be read before the labels are rebuilt, since its slot is then searched
  // again by that time.
  const TDateTime midi = PgDebutPlace(PgGrille().PremierePlaceApresMidi);
  const int32_t p = PgGrille().PlacesParJour;
  ReinitialiserLibellesHeures((p + 1) * int32_t(sizeof(TEntreeHeurePlace)), heure);
  int32_t miJournee = PgPlaceDeDebut(midi);
  if (miJournee <= 0 || miJournee >= p) miJournee = p / 2;
  PgEcrireGrille(kPgMiJournee, miJournee);
  RecalculerReperesHeures();
  SignalerBaseModifiee();
  return rdjModifie;
}

TResultatDebutJournee ModifierHeurePlaceGrille(int32_t place, const std::string& texte, bool& finAvancee) {
  const int32_t p = PgGrille().PlacesParJour;
  // Slot 0 is refused because ModifierDebutJourneeGrille handles it with its own checks. Entry p
  // is accepted: it is the end of the day's last slot.
  if (place <= 0 || place > p) return rdjNonValide;
  const double heure = LireHeurePassage(texte);
  if (heure < 0) return rdjNonValide;
  const auto minutes = [](TDateTime t) { return std::llround((t - std::floor(t)) * 1440); };
  const int64_t m = minutes(heure);
  if (m == minutes(PgDebutPlace(place))) return rdjInchange;
  // Labels must stay strictly increasing: between neighbours at 9:00 and 11:00, only 9:01 to 10:59
  // is accepted. The day's end has no upper neighbour.
  if (m <= minutes(PgDebutPlace(place - 1)) || (place < p && m >= minutes(PgDebutPlace(place + 1))))
    return rdjNonValide;
  // The flag is only ever raised here, so the caller must set it to false beforehand.
  if (place == p && m < minutes(PgDebutPlace(p))) finAvancee = true;
  ModifierHeurePlace(place, heure);
  SignalerBaseModifiee();
  return rdjModifie;
}

// ---------------------------------------------------------------- the shift

int64_t DecalerPlaceDansJour(int64_t place, int32_t delta, bool fin) {
  const int64_t p = PgGrille().PlacesParJour;
  if (p <= 0) return place;
  const int64_t debutJour = place / p * p;
  int64_t s = place % p + delta;
  // With 40 places a day, place 85 is slot 5 of day 2. Moved by -7, a start is held at place 80,
  // while an end goes to 79, in the day before, which tells the caller that it left its day. A
  // slot pushed past the day's end is not held either: it runs into the next day, and callers
  // compare the days.
  if (delta < 0 && s < 0) s = fin ? -1 : 0;
  return debutJour + s;
}

int32_t DonnerDecalagePlaces(TDateTime nouveau, TDateTime ancien) {
  const int64_t avant = std::llround((ancien - std::floor(ancien)) * 1440);
  const int64_t apres = std::llround((nouveau - std::floor(nouveau)) * 1440);
  const int32_t pas = PgGrille().PasHoraire;
  if (pas <= 0) return 0;
  // From 8:00 to 9:00 with a step of 30 minutes, the shift is (480 - 540) / 30 = -2 places. The
  // division drops the remainder, so moving the start by 20 minutes shifts no place.
  return int32_t((avant - apres) / pas);  // an earlier start: later places
}

namespace {

int64_t PgJourDePlace(int64_t place) {
  const int64_t p = PgGrille().PlacesParJour;
  // Negative places need their own day: integer division truncates towards 0, so -1 / 40 would
  // pass for day 0.
  return p <= 0 ? 0 : (place < 0 ? -1 : place / p);
}

// A single place shifted: false when it leaves its day.
bool PgPlaceRestee(int64_t place, int32_t delta, int64_t& nouvelle) {
  // Asking for an end lets a place pushed before its day fall into the previous one, where the day
  // test sees it; on day 0 it becomes -1, caught by the sign test.
  nouvelle = DecalerPlaceDansJour(place, delta, true);
  return nouvelle >= 0 && PgJourDePlace(nouvelle) == PgJourDePlace(place);
}

// An absence's places shifted: its places that left their days are dropped (a start past its
// day's end moves to the next day's first place, an end past it stays at its day's last place);
// false when none is left.
bool PgAbsenceRestee(const TArticleAbsence& a, int32_t delta, int64_t& debut, int64_t& fin) {
  const int64_t p = PgGrille().PlacesParJour;
  // With 40 places a day, places 2 to 7 moved by -5 become 0 to 2. Places 0 to 3 moved by -5 give
  // 0 and -1, and places 36 to 39 moved by 5 give 40 and 39: in both the end falls before the
  // start, and the absence is lost.
  debut = DecalerPlaceDansJour(a.PlaceDebut, delta, false);
  if (PgJourDePlace(debut) != PgJourDePlace(a.PlaceDebut)) debut = (PgJourDePlace(a.PlaceDebut) + 1) * p;
  // An open end is a marker, not a place: it must come through unshifted, and such an absence is
  // never lost.
  if (a.PlaceFin == PLACE_ABSENCE_OUVERTE) {
    fin = int64_t(PLACE_ABSENCE_OUVERTE);
    return true;
  }
  fin = DecalerPlaceDansJour(a.PlaceFin, delta, true);
  if (fin > int64_t(PgJourDePlace(a.PlaceFin) + 1) * p - 1) fin = (PgJourDePlace(a.PlaceFin) + 1) * p - 1;
  return fin >= debut;
}

// The day's new start as a date-time of the visit's day.
TDateTime PgDebutJourPassage(const TArticlePassageInfirmerie& v, TDateTime nouveau) {
  // The visit keeps its own date and takes only the time of day from the new start.
  return std::floor(v.HeureDepart) + (nouveau - std::floor(nouveau));
}

// A visit ends before the new start of its day: by its return, or by its departure while it is
// not back.
bool PgPassagePerdu(const TArticlePassageInfirmerie& v, TDateTime nouveau) {
  const TDateTime fin = v.HeureRetour != 0 ? v.HeureRetour : v.HeureDepart;
  // A visit ending exactly at the new start is lost too, the comparison being "less or equal" in
  // whole minutes.
  return std::llround(fin * 1440) <= std::llround(PgDebutJourPassage(v, nouveau) * 1440);
}

bool PgAvecPlaceExclusion(const TArticlePunition& p) { return p.PlaceExclusion > 0; }

// Record `numero` made current; false when it no longer exists (an earlier step deleted it).
bool PgPositionner(const TTableDomaine& table, uint32_t numero) {
  return table.Existe(numero) && LireArticleXi(table.Xi(), numero);
}

}  // namespace

// This only counts, using the same tests as DecalerDonnees, so the question and the deletions
// agree when places are shifted. The two must change together. Punishment schedules are not
// counted because the shift clamps their place instead of deleting them.
TBilanDecalage EvaluerDecalageHoraire(TDateTime nouveau, TDateTime ancien) {
  TBilanDecalage bilan;
  const int32_t delta = DonnerDecalagePlaces(nouveau, ancien);
  int64_t n = 0, m = 0;
  if (TablePunition().Xi())
    ParcourirPunitions([&] {
      const TArticlePunition& p = PunitionCourante();
      if (delta != 0 && PgAvecPlaceExclusion(p) && !PgPlaceRestee(p.PlaceExclusion, delta, n)) ++bilan.Punitions;
      return false;
    });
  if (TableAbsence().Xi())
    ParcourirAbsences([&] {
      if (delta != 0 && !PgAbsenceRestee(AbsenceCourante(), delta, n, m)) ++bilan.Absences;
      return false;
    });
  if (TableRetard().Xi())
    ParcourirRetards([&] {
      if (delta != 0 && !PgPlaceRestee(RetardCourant().Place, delta, n)) ++bilan.Retards;
      return false;
    });
  if (TablePassageInfirmerie().Xi())
    ParcourirPassagesInfirmerie([&] {
      // Visits are judged by clock time, so they count even when the shift is less than one place
      // and the other tables stay still.
      if (PgPassagePerdu(PassageInfirmerieCourant(), nouveau)) ++bilan.Passages;
      return false;
    });
  return bilan;
}

std::string DonnerQuestionDecalage(const TBilanDecalage& bilan) {
  // An empty question means that nothing would be lost, and ConfirmerDecalageHoraire then answers
  // yes without showing a message.
  if (bilan.EstVide()) return "";
  std::string genres;
  const auto ajouter = [&](int32_t nombre, const char* cle, const char* defaut) {
    if (nombre == 0) return;
    // Only the kinds that lose records are named, for example "punitions/retards".
    if (!genres.empty()) genres += "/";
    genres += TraduireCleOuDefaut(cle, defaut);
  };
  ajouter(bilan.Punitions, "EcnParametreGrilleMessagePunition", "punitions");
  ajouter(bilan.Absences, "EcnParametreGrilleMessageAbsence", "absences");
  ajouter(bilan.Retards, "EcnParametreGrilleMessageRetard", "retards");
  ajouter(bilan.Passages, "EcnParametreGrilleMessageInfirmerie", "passages \xE0 l'infirmerie");
  return TraduireCleOuDefaut("EcnParametreGrilleMessageSup", "Ce changement supprimera des") + " " + genres + "\r\n" +
         TraduireCleOuDefaut("EcnParametreGrilleMessageConfirmezVous", "Confirmez-vous ?");
}

bool ConfirmerDecalageHoraire(TDateTime nouveau, TDateTime ancien) {
  const std::string question = DonnerQuestionDecalage(EvaluerDecalageHoraire(nouveau, ancien));
  return question.empty() || AfficherMessage(true, question, "", kmConfirmation, 1 | 2) == reponseOui;
}

void DecalerDonneesHoraires(TDateTime nouveau, TDateTime ancien) { DecalerDonnees(nouveau, ancien, true); }

void DecalerDonnees(TDateTime nouveau, TDateTime ancien, bool places) {
  // A shift of 0 skips the four tables that store places, and the visits, which store times, are
  // still handled.
  const int32_t delta = places ? DonnerDecalagePlaces(nouveau, ancien) : 0;
  TModificationBase modification;
  int64_t n = 0, m = 0;
  // The record numbers are listed before the loop, which may then delete or rewrite records as it
  // goes; each record is made current again before use.
  if (delta != 0 && TableAbsence().Xi())
    for (uint32_t numero : TableAbsence().Numeros())
      if (PositionnerAbsence(numero)) {
        TArticleAbsence a = AbsenceCourante();
        if (!PgAbsenceRestee(a, delta, n, m)) {
          SupprimerAbsence();
        } else if (uint32_t(n) != a.PlaceDebut || uint32_t(m) != a.PlaceFin) {
          a.PlaceDebut = uint32_t(n);
          a.PlaceFin = uint32_t(m);
          ModifierAbsence(a);
        }
      }
  if (delta != 0 && TableRetard().Xi())
    for (uint32_t numero : TableRetard().Numeros())
      if (PositionnerRetard(numero)) {
        // The test also leaves the shifted place in `n`, which the write below uses.
        if (!PgPlaceRestee(RetardCourant().Place, delta, n)) SupprimerRetard();
        else ModifierPlaceRetard(uint32_t(n));
      }
  if (delta != 0 && TablePunition().Xi())
    for (uint32_t numero : TablePunition().Numeros())
      if (PgPositionner(TablePunition(), numero)) {
        const TArticlePunition& p = PunitionCourante();
        if (!PgAvecPlaceExclusion(p)) continue;
        if (!PgPlaceRestee(p.PlaceExclusion, delta, n)) SupprimerPunition(true, 0);
        else ModifierPlaceExclusionPunition(int32_t(n), 0);
      }
  if (delta != 0 && TableProgrammationPunition().Xi()) {
    const int32_t p = PgGrille().PlacesParJour;
    for (uint32_t numero : TableProgrammationPunition().Numeros())
      if (PgPositionner(TableProgrammationPunition(), numero)) {
        const int32_t e = ProgrammationPunitionCourante().Place;
        if (e == 0) continue;  // no place of execution
        // This place counts from 1, with 0 meaning none. The result is held between 0 and p + 1:
        // place 2 moved by -3 becomes 0, and thus reads as no place afterwards.
        ModifierPlaceExecutionProgrammationPunition(std::clamp(e + delta, 0, p + 1), nullptr, 0);
      }
  }
  if (TablePassageInfirmerie().Xi())
    for (uint32_t numero : TablePassageInfirmerie().Numeros())
      if (PgPositionner(TablePassageInfirmerie(), numero)) {
        const TArticlePassageInfirmerie v = PassageInfirmerieCourant();
        if (PgPassagePerdu(v, nouveau)) {
          SupprimerPassageInfirmerie(true);
        } else if (v.HeureDepart < PgDebutJourPassage(v, nouveau)) {
          // Not before the new start of the day; its return (when back) is after that start.
          ModifierHeureDepartPassageInfirmerie(true, PgDebutJourPassage(v, nouveau));
        }
      }
}

// ---------------------------------------------------------------- the page's close

TCopieParametreGrille CopierParametreGrille() {
  TCopieParametreGrille c;
  const TParametresBase& b = ParametresBase();
  // The closing step ignores a copy without this mark, so closing before a copy was taken does
  // nothing.
  c.Prise = true;
  c.PremierDebut = PgDebutPlace(0);
  c.SecondDebut = PgDebutPlace(1);
  c.DebutMiJournee = PgDebutPlace(b.GrilleHoraire.PremierePlaceApresMidi);
  c.DebutPremiereSemaine = DebutPremiereSemaine();
  std::memcpy(c.DemiJourneesOuvrees, b.DemiJourneesOuvrees, sizeof c.DemiJourneesOuvrees);
  c.PasHoraire = b.GrilleHoraire.PasHoraire;
  c.PlacesParJour = b.GrilleHoraire.PlacesParJour;
  c.PlaceMiJournee = b.GrilleHoraire.PremierePlaceApresMidi;
  return c;
}

namespace {

// A place of the old grid at the same clock time in the new one (the day's start unchanged), its
// slot kept within the day.
int64_t PgConvertirPlace(int64_t place, int32_t ancienPas, int32_t anciennesPlaces) {
  const TGrilleHoraire& g = PgGrille();
  if (anciennesPlaces <= 0 || g.PasHoraire <= 0 || g.PlacesParJour <= 0) return place;
  // From 10 slots of 60 minutes to 20 of 30, place 23 is day 2, slot 3, at 180 minutes, and
  // becomes 2 * 20 + 6 = 46. A time inside a longer new slot goes to that slot's start. Beyond the
  // new day's end the last slot is taken: with only 12 new slots, slot 9 would be 18 and is held
  // at 11.
  const int64_t jour = place / anciennesPlaces, minutes = place % anciennesPlaces * ancienPas;
  return jour * g.PlacesParJour + std::min<int64_t>(minutes / g.PasHoraire, g.PlacesParJour - 1);
}

// The lateness, exclusions and schedules of the old grid at their clock times in the new one
// (the absences convert themselves).
void ConvertirDonneesGrilleHoraire(const TCopieParametreGrille& c) {
  ConvertirAbsencesNouvelleGrille(c.PasHoraire, c.PlacesParJour);
  // The timetable's courses keep their clock time and length (one that no longer fits its day goes).
  if (DonnerTableDomaine(".COU") != nullptr && TableCours().Xi()) {
    // The parameters already hold the new grid, so the old one is rebuilt for the courses from the
    // present values, with the copied step and places per day put back.
    TGrilleHoraire ancienne = ParametresBase().GrilleHoraire;
    ancienne.PasHoraire = c.PasHoraire;
    ancienne.PlacesParJour = c.PlacesParJour;
    RecalculerPlacesCours(ancienne);
  }
  TModificationBase modification;
  if (TableRetard().Xi())
    for (uint32_t numero : TableRetard().Numeros())
      if (PositionnerRetard(numero)) {
        const int64_t place = PgConvertirPlace(RetardCourant().Place, c.PasHoraire, c.PlacesParJour);
        // Records whose place comes out the same are not rewritten.
        if (place != int64_t(RetardCourant().Place)) ModifierPlaceRetard(uint32_t(place));
      }
  if (TablePunition().Xi())
    for (uint32_t numero : TablePunition().Numeros())
      if (PgPositionner(TablePunition(), numero) && PgAvecPlaceExclusion(PunitionCourante())) {
        const int64_t place = PgConvertirPlace(PunitionCourante().PlaceExclusion, c.PasHoraire, c.PlacesParJour);
        if (place != PunitionCourante().PlaceExclusion) ModifierPlaceExclusionPunition(int32_t(place), 0);
      }
  if (TableProgrammationPunition().Xi())
    for (uint32_t numero : TableProgrammationPunition().Numeros())
      if (PgPositionner(TableProgrammationPunition(), numero)) {
        const int32_t e = ProgrammationPunitionCourante().Place;
        if (e == 0) continue;
        // The stored place counts from 1 and the conversion from 0, hence the -1 and +1: when the
        // step is halved, place 5 is slot 4, becomes slot 8 and is stored as 9.
        const int32_t converti = int32_t(PgConvertirPlace(e - 1, c.PasHoraire, c.PlacesParJour)) + 1;
        if (converti != e) ModifierPlaceExecutionProgrammationPunition(converti, nullptr, 0);
      }
}

}  // namespace

void AppliquerFermetureParametreGrille(const TCopieParametreGrille& c) {
  if (!c.Prise) return;
  const TParametresBase& b = ParametresBase();
  if (std::memcmp(c.DemiJourneesOuvrees, b.DemiJourneesOuvrees, sizeof c.DemiJourneesOuvrees) != 0 &&
      TableAbsence().Xi())
    RecalculerDemiJourneesApresParametres(c.DemiJourneesOuvrees);
  // A new step or day length converts everything by clock time; the midday and day-start
  // adjustments below apply only to an unchanged grid size, so that no record is moved twice.
  const bool grille = b.GrilleHoraire.PasHoraire != c.PasHoraire || b.GrilleHoraire.PlacesParJour != c.PlacesParJour;
  if (grille) ConvertirDonneesGrilleHoraire(c);
  // The same grid with another midday: the half-days the absences count follow it.
  if (!grille && b.GrilleHoraire.PremierePlaceApresMidi != c.PlaceMiJournee) {
    RecalculerDemiJourneesApresMiJournee(c.PlaceMiJournee);
    RecalculerDemiJourneesAbsencesDatees();
  }
  if (DebutPremiereSemaine() != c.DebutPremiereSemaine) {
    // The new date is set aside because DebutPremiereSemaine() gives the stored value itself,
    // which is overwritten during the shift and must be put back after it.
    const TDateTime nouvelle = DebutPremiereSemaine();
    // The displayed weeks and the lists' period are put back on the week holding today.
    ReinitialiserSemainesEtPeriodeAbsences();
    DebutPremiereSemaine() = c.DebutPremiereSemaine;  // the shift moves from the old first week
    DecalerDonneesSurPremiereSemaine(nouvelle);
    DebutPremiereSemaine() = nouvelle;
  }
  const auto minutes = [](TDateTime t) { return std::llround(t * 1440); };
  if (!grille && minutes(PgDebutPlace(0)) != minutes(c.PremierDebut)) {
    // Every label moved by the same time: the places shift; place 0 alone: they keep their places.
    const bool tout = minutes(PgDebutPlace(1)) - minutes(c.SecondDebut) == minutes(PgDebutPlace(0)) - minutes(c.PremierDebut);
    // Labels going from 8:00 and 9:00 to 8:30 and 9:30 both move by 30 minutes, so the places
    // shift. With 8:30 and 9:00 only the first moved: places stay put and the visits alone follow
    // the new start.
    DecalerDonnees(PgDebutPlace(0), c.PremierDebut, tout);
  }
}

// ---------------------------------------------------------------- options

bool ModifierDureeRetardDefaut(int64_t minutes) {
  // The range is that of an unsigned 16-bit value, checked before the narrowing cast.
  if (minutes < 0 || minutes > 65535) return false;
  ModifierParametreEntier(0x80060012, int32_t(minutes));
  return true;
}

bool& AfficherSalleGrilleAbsences() {
  // The setting lasts as long as the program and starts at false; callers change it through the
  // returned reference.
  static bool afficher = false;
  return afficher;
}

bool& ArchiverCourriersEnvoyes() {
  static bool archiver = false;
  return archiver;
}

bool ModifierGestionRepas(int32_t repas, bool gere) {
  if (repas < 0 || repas > 1) return false;
  // Both meals are stored by one call, so the other meal's byte has to be read and sent back
  // unchanged. With both managed the word is 257, with the evening meal alone 256.
  uint8_t octets[2] = {ParametresBase().DemiPension[0], ParametresBase().DemiPension[1]};
  octets[repas] = gere ? 1 : 0;
  // Nothing is written when the setting already has this value, and that still counts as a
  // success.
  if (octets[0] == ParametresBase().DemiPension[0] && octets[1] == ParametresBase().DemiPension[1]) return true;
  // The word: the midday meal in its low byte, the evening meal in its high byte.
  ModifierParametresDemiPension(uint16_t(octets[0] | octets[1] << 8));
  return true;
}

}  // namespace korvale
