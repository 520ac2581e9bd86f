/*
 * Describes the table of daily absence slots to the table engine and answers questions about them.
 * A slot enters through CreerSequenceAbsence, which turns two short labels into day fractions and
 * hands a complete record to the engine; the default set, the creation request and the rebuild
 * from the time grid share that path. The bounds and durations of a half-day are walks of the key
 * that sorts by kind, then by start, and they depend on that order. The lookups by code or by
 * label search other keys and leave the table on the record they found.
 */
#include "domain/reference/KorSequenceAbsence.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "domain/reference/KorJourFerie.h"
#include "domain/reference/KorLibellesHeures.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/structure/ContexteRequete.h"
#include "foundation/values/Octets.h"

namespace korvale {

// Genre is declared with the range 0 to 3, the four values DonnerGenreSequenceDeLettre can return.
// The other fields carry no such bound here, so the labels and times rely on the checks made in
// CreerSequenceAbsence.
#define CHAMPS_SEQUENCE_ABSENCE(X)                                                                   \
  X(Ident, champ::Valeur) X(Code, champ::Texte) X(Debut, champ::Valeur) X(Fin, champ::Valeur) \
  X(LibelleDebut, champ::Texte) X(LibelleFin, champ::Texte) X(Genre, champ::Plage(0, 3))
KORVALE_CHAMPS_TABLE(ChampSequenceAbsence, TArticleSequenceAbsence, CHAMPS_SEQUENCE_ABSENCE)

namespace {
// Declared ahead because the table description below names it, while its body needs the creation
// function and the table itself.
void CreerSequencesAbsenceDefaut();
}

// The places follow the file record byte for byte: ident 4, code 3 (length and two characters),
// filler 1, two times of 8, two labels of 6, kind 1, filler 3, which makes the 40 bytes given in
// the disposition. The fillers differ from those of the memory record, which takes 48.
inline constexpr TPlaceFichier PLACES_SEQUENCE_ABSENCE[] = {
    {ChampSequenceAbsence::Ident},        {ChampSequenceAbsence::Code},       {AUCUN_CHAMP, 1},
    {ChampSequenceAbsence::Debut},        {ChampSequenceAbsence::Fin},        {ChampSequenceAbsence::LibelleDebut},
    {ChampSequenceAbsence::LibelleFin},   {ChampSequenceAbsence::Genre},      {AUCUN_CHAMP, 3}};
inline constexpr TDispositionFichier DISPOSITIONS_SEQUENCE_ABSENCE[] = {{{}, 40, PLACES_SEQUENCE_ABSENCE}};
// The order of this list fixes the key numbers: the first entry is key 2, the last key 5. The
// second sorts by kind and then by start time, and the bound and duration walks below are wrong
// under any other order.
inline constexpr TCleTable CLES_SEQUENCE_ABSENCE[] = {
    {true, {KORVALE_SEGMENT(TArticleSequenceAbsence, Code, ComparerChainesSansCasse)}},
    {false,
     {KORVALE_SEGMENT(TArticleSequenceAbsence, Genre, ComparerZonesMemoire),
      KORVALE_SEGMENT(TArticleSequenceAbsence, Debut, ComparerReels)}},
    {false, {KORVALE_SEGMENT(TArticleSequenceAbsence, LibelleDebut, ComparerChainesSansCasse)}},
    {false, {KORVALE_SEGMENT(TArticleSequenceAbsence, LibelleFin, ComparerChainesSansCasse)}}};
// Creation takes the code, the two labels and the kind, not a file record.
inline constexpr TChampRequete LU_CREATION_SEQUENCE_ABSENCE[] = {lu::Texte(2), lu::Texte(5), lu::Texte(5), lu::Octet};
inline constexpr TRequeteTable REQUETES_SEQUENCE_ABSENCE[] = {
    {0x0100, LU_CREATION_SEQUENCE_ABSENCE,
     [](TContexteRequete& r) { return CreerSequenceAbsence(r.Texte(0), r.Texte(1), r.Texte(2), r.U8(3)); }}};
inline constexpr TDescriptionTable DESCRIPTION_SEQUENCE_ABSENCE = {
    .Extension = ".SAB", .Code = 58, .Compteur = 56, .Famille = 0x3F,
    .TailleMemoire = sizeof(TArticleSequenceAbsence), .Champs = ChampSequenceAbsence::CHAMPS,
    .Dispositions = DISPOSITIONS_SEQUENCE_ABSENCE, .Cles = CLES_SEQUENCE_ABSENCE,
    .CreerParDefaut = CreerSequencesAbsenceDefaut, .NouveauxIdentsMonoFichier = true,
    .Requetes = REQUETES_SEQUENCE_ABSENCE};
static_assert(EstDescriptionValide(DESCRIPTION_SEQUENCE_ABSENCE));

namespace {

// Positions in CLES_SEQUENCE_ABSENCE plus 2. A key inserted or moved in that list has to be
// followed here.
constexpr int32_t CLE_CODE_SEQUENCE_ABSENCE = 2, CLE_GENRE_SEQUENCE_ABSENCE = 3, CLE_DEBUT_SEQUENCE_ABSENCE = 4, CLE_FIN_SEQUENCE_ABSENCE = 5;


void CreerSequencesAbsenceDefaut() {
  // One record is enough to block the defaults, so a table with a single slot left is not topped
  // up.
  if (TableSequenceAbsence().Nombre() != 0) return;
  // Ten slots of one hour that follow each other without a gap, so each half-day covers five
  // hours. The labels take the same road as those of a request: "08H00" is stored as "08:00" and
  // read as 8/24 of a day.
  static const struct {
    const char *code, *debut, *fin;
    uint8_t genre;
  } DEFAUTS[] = {{"M1", "08H00", "09H00", 0}, {"M2", "09H00", "10H00", 0}, {"M3", "10H00", "11H00", 0},
                 {"M4", "11H00", "12H00", 0}, {"M5", "12H00", "13H00", 0}, {"S0", "13H00", "14H00", 2},
                 {"S1", "14H00", "15H00", 2}, {"S2", "15H00", "16H00", 2}, {"S3", "16H00", "17H00", 2},
                 {"S4", "17H00", "18H00", 2}};
  for (const auto& s : DEFAUTS) CreerSequenceAbsence(s.code, s.debut, s.fin, s.genre);
}

// The whole text has to be a decimal number: "08" gives 8, while "8h" stops before its end and an
// empty text has nothing to read, so both answer false. The range of the number is not tested
// here.
bool NombreSequenceAbsence(std::string_view t, int32_t& valeur) {
  const auto [fin, erreur] = std::from_chars(t.data(), t.data() + t.size(), valeur);
  return !t.empty() && erreur == std::errc() && fin == t.data() + t.size();
}

// "hh:nn:ss" as a time of day; false when it is none.
bool TexteVersHeureSequenceAbsence(std::string_view texte, TDateTime& heure) {
  int32_t valeurs[3] = {0, 0, 0};
  for (int32_t i = 0; i < 3; ++i) {
    // The first two parts end at a colon, the third at the end of the text. "08:30:00" gives 8, 30
    // and 0; a fourth part stays inside the third, "00:00", which is no number and so fails.
    const size_t deuxPoints = i < 2 ? texte.find(':') : texte.size();
    if (deuxPoints == std::string_view::npos || !NombreSequenceAbsence(texte.substr(0, deuxPoints), valeurs[i])) return false;
    // On the last pass the colon position plus one is one past the length, and remove_prefix must
    // not be asked for more than the text holds; hence the minimum.
    texte.remove_prefix(std::min(texte.size(), deuxPoints + 1));
  }
  return EssayerEncoderHeure(valeurs[0], valeurs[1], valeurs[2], 0, heure);
}

// The label as it is stored: normalised, cut to 5, with ":" as its third character.
std::string LibelleStockeSequenceAbsence(std::string_view libelle) {
  // Cut twice because normalising can lengthen the text: "8H00" becomes "08H00", and a label that
  // already had 5 characters could outgrow the field.
  std::string t = NormaliserTexteHeure(libelle.substr(0, 5)).substr(0, 5);
  if (t.size() >= 3) t[2] = ':';
  return t;
}

// The first sequence of `genre` in key 3 order: its start; or the last one: its end (0: none).
TDateTime BornesGenreSequenceAbsence(uint8_t genre, bool fin) {
  TDateTime borne = 0;
  bool premier = true;
  TableSequenceAbsence().Parcourir(
      [&] {
        const TArticleSequenceAbsence& s = SequenceAbsenceCourante();
        // For a start, the first match alone is kept. For an end, each match replaces the one
        // before, so what remains is the end of the slot that starts last.
        if (s.Genre == genre && (premier || fin)) borne = fin ? s.Fin : s.Debut;
        premier = premier && s.Genre != genre;
        // The key sorts by kind first, so a greater kind means that no further match can come and
        // the walk stops.
        return s.Genre > genre;
      },
      CLE_GENRE_SEQUENCE_ABSENCE);
  return borne;
}

// Sweeps the slots of one kind by start time while `atteint` holds the latest end met so far. With
// 08:00 to 10:00 and then 09:00 to 11:00, the first adds two hours and the second only the hour
// after 10:00, which makes three.
TDateTime DureeGenreSequenceAbsence(uint8_t genre) {
  TDateTime couvert = 0, atteint = 0;
  TableSequenceAbsence().Parcourir(
      [&] {
        const TArticleSequenceAbsence& s = SequenceAbsenceCourante();
        if (s.Genre != genre) return s.Genre > genre;
        // A slot that starts at or after the reached time counts whole, one that straddles it
        // counts from there on, and one that lies wholly before it adds nothing.
        if (atteint <= s.Debut)
          couvert += s.Fin - s.Debut;
        else if (atteint < s.Fin)
          couvert += s.Fin - atteint;
        // The maximum keeps a short slot inside a longer one from moving the reached time back,
        // which would count the rest twice.
        atteint = std::max(atteint, s.Fin);
        return false;
      },
      CLE_GENRE_SEQUENCE_ABSENCE);
  return couvert;
}

}  // namespace

void InitialiserSequenceAbsence() {
  EnregistrerTableDomaine(DESCRIPTION_SEQUENCE_ABSENCE);
}

// ---------------------------------------------------------------- operations

bool CreerSequenceAbsence(std::string_view code, std::string_view libelleDebut, std::string_view libelleFin,
                          uint8_t genre) {
  TTableDomaine& t = TableSequenceAbsence();
  if (t.Xi() == nullptr) return false;
  TArticleSequenceAbsence a{};
  a.Code.Ecrire(code.substr(0, 2));
  // Both times are read before any text is stored. The label is cut to 5 and completed with
  // seconds, so "8H00" is read as "08:00:00", or 0.3333 of a day.
  if (!TexteVersHeureSequenceAbsence(ConvertirLibelleHeure(libelleDebut.substr(0, 5)), a.Debut) ||
      !TexteVersHeureSequenceAbsence(ConvertirLibelleHeure(libelleFin.substr(0, 5)), a.Fin)) {
    // Creer is not reached on this path, so the refusal is announced to the table here, besides
    // the false given to the caller.
    t.RefuserCreation();
    return false;
  }
  a.LibelleDebut.Ecrire(LibelleStockeSequenceAbsence(libelleDebut));
  a.LibelleFin.Ecrire(LibelleStockeSequenceAbsence(libelleFin));
  a.Genre = genre;
  // The engine has the last word: a code that is already held, whatever its case, breaks the
  // unique key and gives false.
  return t.Creer(OctetsArticle(a));
}

KORVALE_DEFINIR_ALIAS(ALIAS_SEQUENCE_ABSENCE, TableSequenceAbsence,
                      DESCRIPTION_SEQUENCE_ABSENCE, ChampSequenceAbsence)

void ReconstruireSequencesAbsence() {
  // The deletion works on the current record, and the walk goes on whatever it answers, so the
  // table is empty before the new codes are created. Old codes left in place would make the
  // creations below fail.
  ParcourirSequencesAbsence(SupprimerSequenceAbsenceCourante);
  const TGrilleHoraire& grille = ParametresBase().GrilleHoraire;
  // Places count from 0, so the number of the first afternoon place is also the number of morning
  // places. With 10 places and 5 as the first afternoon one, "1" to "5" are morning and "6" to
  // "10" afternoon.
  const int32_t matin = grille.PremierePlaceApresMidi, places = grille.PlacesParJour;
  // Sequence i is the grid's place i - 1 (places count from 0).
  for (int32_t i = 1; i <= places; ++i)
    CreerSequenceAbsence(std::to_string(i), DonnerLibelleHeurePlace(i - 1), DonnerLibelleFinPlace(i - 1),
                         i <= matin ? GENRE_SEQUENCE_MATIN : GENRE_SEQUENCE_APRES_MIDI);
}

// ---------------------------------------------------------------- queries

bool ParcourirSequencesAbsence(const std::function<bool()>& traitement) {
  bool resultat = false;
  TableSequenceAbsence().Parcourir([&] {
    resultat = traitement();
    return false;
  });
  return resultat;
}

TDateTime DonnerHeureSequenceAbsence(std::string_view code, bool debut) {
  TArticleSequenceAbsence modele{};
  modele.Code.Ecrire(code.substr(0, 2));
  // 0 is also how midnight reads, so a caller that needs to know whether the code exists has to
  // find out in another way.
  if (!TableSequenceAbsence().Rechercher(CLE_CODE_SEQUENCE_ABSENCE, OctetsArticle(modele))) return 0;
  return debut ? SequenceAbsenceCourante().Debut : SequenceAbsenceCourante().Fin;
}

TDateTime DonnerDebutMatinee() { return BornesGenreSequenceAbsence(GENRE_SEQUENCE_MATIN, false); }
TDateTime DonnerFinMatinee() { return BornesGenreSequenceAbsence(GENRE_SEQUENCE_MATIN, true); }
TDateTime DonnerDebutApresMidi() { return BornesGenreSequenceAbsence(GENRE_SEQUENCE_APRES_MIDI, false); }
TDateTime DonnerFinApresMidi() { return BornesGenreSequenceAbsence(GENRE_SEQUENCE_APRES_MIDI, true); }
TDateTime DonnerDureeMatinee() { return DureeGenreSequenceAbsence(GENRE_SEQUENCE_MATIN); }
TDateTime DonnerDureeApresMidi() { return DureeGenreSequenceAbsence(GENRE_SEQUENCE_APRES_MIDI); }

uint8_t DonnerGenreSequenceAbsenceDeHeure(bool debut, TDateTime heure) {
  TTableDomaine& t = TableSequenceAbsence();
  if (t.Xi() == nullptr) return 0;
  std::string texte = FormaterHeure(heure);
  // The key compares the label as text, and stored labels have a colon in third place. A time
  // formatted with another separator would fall at the wrong point among them.
  texte[2] = ':';
  TArticleSequenceAbsence modele{};
  (debut ? modele.LibelleDebut : modele.LibelleFin).Ecrire(texte);
  t.RechercherDepuis(debut ? CLE_DEBUT_SEQUENCE_ABSENCE : CLE_FIN_SEQUENCE_ABSENCE, OctetsArticle(modele));
  return SequenceAbsenceCourante().Genre;
}

uint8_t DonnerGenreSequenceDeLettre(char lettre) {
  switch (lettre) {
    case 'M': return 0;
    case 'S': return 2;
    case 'I': return 3;
    default: return 1;
  }
}

std::string ConvertirLibelleHeure(std::string_view libelle) {
  std::string t = NormaliserTexteHeure(libelle);
  if (t.size() >= 3) t[2] = ':';
  return t + ":00";
}

bool EstDemiJourneeOuvreeDeDate(bool apresMidi, TDateTime date) {
  const TParametresBase& p = ParametresBase();
  // Drops the time of day, so that any moment of a day is judged like its midnight.
  const double jour = std::floor(date);
  if (jour < p.DebutAnneeScolaire || jour - p.DebutAnneeScolaire > 364 || EstJourFerie(jour)) return false;
  const int32_t semaine = JourDeSemaineIso(jour) - 1;  // 0 Monday
  // The flags go by pairs, morning then afternoon, from Monday on: Wednesday afternoon is 2 * 2 +
  // 1, entry 5.
  return p.DemiJourneesOuvrees[2 * semaine + (apresMidi ? 1 : 0)] != 0;
}

}  // namespace korvale
