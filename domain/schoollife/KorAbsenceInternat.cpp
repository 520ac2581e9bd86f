/*
 * Describes the boarding-absence table to the domain layer and gives the routines that create,
 * change, find, count, print and walk its records. The constant tables at the top (fields, file
 * layouts, keys, verifier) feed one description, which InitialiserAbsenceInternat registers along
 * with the student and calendar hooks. The field writers, except the reason's, first try the
 * change on a copy of the current record, show a message if the base's file could not hold it, and
 * otherwise run an order addressed by ident. The table's current record is shared state: searches
 * and walks set it, writers and texts read it.
 */
#include "domain/schoollife/KorAbsenceInternat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "domain/orders/KorOrdresAbsenceInternat.h"
#include "domain/reference/KorJourFerie.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/schoollife/MotifsCommuns.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorEleve.h"
#include "foundation/text/Traduction.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/files/MonoFichier.h"
#include "platform/AffichageMessage.h"

namespace korvale {

// Position is left out of the list, so no file layout below can name it. KORVALE_CHAMPS_TABLE
// makes the CAI:: names from these entries; a new field of the record needs its entry here before
// a layout can place it.
#define CHAMPS_ABSENCE_INTERNAT(X)                                                                             \
  X(Ident, champ::Valeur) X(Eleve, champ::Reference(".ELE").Effacer()) X(Motif, champ::Reference(".MOS").Effacer())               \
  X(DateDebut, champ::Valeur) X(DateFin, champ::Valeur) X(Reglee, champ::Valeur)                                \
  X(LettreType, champ::Reference(".LTY").Effacer()) X(Echeance, champ::Valeur) X(Selection, champ::Valeur)                \
  X(SMSType, champ::Reference(".STY").Effacer()) X(SelectionSMS, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampAbsenceInternat, TArticleAbsenceInternat, CHAMPS_ABSENCE_INTERNAT)
#undef CHAMPS_ABSENCE_INTERNAT

namespace {
namespace CAI = ChampAbsenceInternat;
using TAAI = TArticleAbsenceInternat;
// These numbers follow the order of CLES_ABSENCE_INTERNAT, whose first entry is key 2 and whose
// third is key 4; reordering that list means changing them here.
constexpr int32_t CLE_ELEVE_DEBUT_INTERNAT = 2, CLE_ELEVE_FIN_INTERNAT = 4;

// Before 10.0.0.0 a record holds one date: the absence's first and last day.
bool CompleterInternatAvant10(const uint8_t*, uint8_t* memoire) {
  // Reads the memory record and not the file bytes, so DateDebut must be filled before this runs.
  TAAI& a = *reinterpret_cast<TAAI*>(memoire);
  a.DateFin = a.DateDebut;
  return true;
}

// Ident, Eleve and Motif take 12 bytes, the filler of 4 brings DateDebut to offset 16, and its 8
// bytes close the record at 24.
inline constexpr TPlaceFichier PLACES_ABSENCE_INTERNAT_AVANT_10[] = {
    {CAI::Ident}, {CAI::Eleve}, {CAI::Motif}, Bourrage(4), {CAI::DateDebut}};
// The fillers keep the 8-byte dates on multiples of 8: DateDebut at 16, DateFin at 24, Reglee at
// 32, LettreType at 36, Echeance at 40, Selection at 48, SMSType at 52, SelectionSMS at 56, then 7
// bytes up to 64. The memory record is packed into 51 bytes, so the two cannot be copied as one
// block.
inline constexpr TPlaceFichier PLACES_ABSENCE_INTERNAT[] = {
    {CAI::Ident},     {CAI::Eleve},    {CAI::Motif},     Bourrage(4), {CAI::DateDebut}, {CAI::DateFin},
    {CAI::Reglee},    Bourrage(3),     {CAI::LettreType}, {CAI::Echeance}, {CAI::Selection}, Bourrage(3),
    {CAI::SMSType},   {CAI::SelectionSMS}, Bourrage(7)};
// The entry without an Avant bound serves the versions the first does not take.
// RefusAbsenceInternatDansBase tells the layouts apart by Taille, so their sizes must stay
// different.
inline constexpr TDispositionFichier DISPOSITIONS_ABSENCE_INTERNAT[] = {
    {.Avant = {10, 0, 0, 0},
     .Taille = TAILLE_FICHIER_ABSENCE_INTERNAT_AVANT_10,
     .Places = PLACES_ABSENCE_INTERNAT_AVANT_10,
     .Completer = CompleterInternatAvant10,
     .SuffixeClasse = "9_0_0"},
    {.Taille = TAILLE_FICHIER_ABSENCE_INTERNAT, .Places = PLACES_ABSENCE_INTERNAT}};
// Both date keys put the student first, so one student's records lie side by side and can be read
// until the student changes. The end-date key is not unique because two absences may end on the
// same day.
inline constexpr TCleTable CLES_ABSENCE_INTERNAT[] = {
    {true, {KORVALE_SEGMENT(TAAI, Eleve, ComparerCardinaux), KORVALE_SEGMENT(TAAI, DateDebut, ComparerReels)}},
    CLE_POSITION_TABLE,
    {false, {KORVALE_SEGMENT(TAAI, Eleve, ComparerCardinaux), KORVALE_SEGMENT(TAAI, DateFin, ComparerReels)}}};

// The student must exist (none counts as lost); the repair deletes the record with its follow-ups.
bool SupprimerAbsenceInternatVerifiee() { return !SupprimerAbsenceInternat(); }
// The added parenthesis closes the one opened at the end of the verifier's Texte.
std::string TracerAbsenceInternat(const uint8_t*) { return DonnerTexteIdentificationAbsenceInternat() + ")"; }
// The literal is split after \xE9 because a hexadecimal escape takes in the hex digits that follow
// it: joined, \xE9f would be read as one longer escape. The message literals below are split for
// the same reason.
inline constexpr TVerificateurTable VERIFICATEURS_ABSENCE_INTERNAT[] = {
    {.Texte = "V\xE9rification AbsenceInternat : Perte r\xE9" "f\xE9rence \xE9l\xE8ve (",
     .Champ = CAI::Eleve,
     .Supprimer = SupprimerAbsenceInternatVerifiee,
     .ZeroPerdu = true}};
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_ABSENCE_INTERNAT = {
    .Extension = ".ABI",
    .Code = 149,
    .Compteur = 150,
    .TailleMemoire = sizeof(TAAI),
    .Champs = CAI::CHAMPS,
    .Dispositions = DISPOSITIONS_ABSENCE_INTERNAT,
    .Cles = CLES_ABSENCE_INTERNAT,
    .ClePosition = 3,
    .Forme = TFormeDeclaration::Classe,
    .Classe = "TNetAbsenceInternat",
    .Verificateurs = VERIFICATEURS_ABSENCE_INTERNAT,
    .TexteTrace = TracerAbsenceInternat,
    // A teachers' file brings no boarding absences: its records are read past.
    .FichierProfesseur = TFichierProfesseur::Passes};
// A description that the check rejects stops the build here.
static_assert(EstDescriptionValide(DESCRIPTION_ABSENCE_INTERNAT));

namespace {
// A weekday the base works (Monday first) that is no holiday.
bool EstJourOuvreInternat(TDateTime date) {
  // The + 5 turns a day number into an index with Monday at 0: day 2 gives 7 % 7 = 0 and day 8
  // gives 13 % 7 = 6, a Sunday. floor drops the time of day first.
  const int64_t jour = (int64_t(std::floor(date)) + 5) % 7;
  return ParametresBase().JoursOuvres[jour] != 0 && !EstJourFerie(date);
}
// Seeks the student and start date in key 2 and collects numbers while the student stays the same,
// so they come out by start date. The list is complete before a caller's walk begins, so a step
// that deletes records does not disturb the collecting.
std::vector<uint32_t> AbsencesInternatDepuis(uint32_t eleve, TDateTime debut) {
  TAAI modele{};
  modele.Eleve = eleve;
  modele.DateDebut = debut;
  return TableAbsenceInternat().NumerosDepuis(CLE_ELEVE_DEBUT_INTERNAT, &modele, [eleve](const uint8_t* octets) {
    return ArticleDeOctets<TAAI>(octets).Eleve == eleve;
  });
}
// Runs the single order `TOrdre` on the current record with `valeur`.
template <class TOrdre, class V>
bool OrdreSurCourante(const V& valeur) {
  // The order names the record by its ident. With no current record nothing is sent and the answer
  // is false.
  const TTableDomaine& t = TableAbsenceInternat();
  return t.Existe(t.NumeroCourant()) && ExecuterOrdreKorVale<TOrdre>(t.IdentCourant(), valeur);
}
bool DateDansAnneeInternat(TDateTime date) {
  const TParametresBase& p = ParametresBase();
  return date >= p.DebutAnneeScolaire && date <= p.FinAnneeScolaire;
}
// True (the message shown) when the current record changed by `changer` cannot be kept.
template <class F>
bool RefuserAbsenceInternatNonTenue(F changer) {
  // `changer` works on a copy, so the table is untouched whatever the outcome; without a current
  // record the copy is blank.
  TAAI a = TableAbsenceInternat().Existe(TableAbsenceInternat().NumeroCourant()) ? AbsenceInternatCourante() : TAAI{};
  changer(a);
  const std::string refus = RefusAbsenceInternatDansBase(a);
  if (!refus.empty()) AfficherMessage(true, refus, "", kmInformation, bmOk);
  return !refus.empty();
}
void SignalerDateImpossible() {
  AfficherMessage(true,
                  TraduireCleOuDefaut("KorAbsenceInternatModifDateImpossible",
                                      "Modification de la date impossible : elle doit rester dans l'ann\xE9" "e scolaire "
                                      "et le d\xE9" "but ne peut suivre la fin."),
                  "", kmInformation, bmOk);
}
}  // namespace

void InitialiserAbsenceInternat() {
  EnregistrerTableDomaine(DESCRIPTION_ABSENCE_INTERNAT);
  // Its follow-ups go with it, by their kind's deletion rule (".SUI").
  ServicesEleve().DonneesEleveSupprimees.Enregistrer("KorAbsenceInternat",
                                                     [](uint32_t eleve, bool) { SupprimerAbsencesInternatEleve(eleve); });
  CrochetsCalendrier().AjusterDonnees.Enregistrer("KorAbsenceInternat", AjusterAbsencesInternatJoursOuvres);
  // With no records the bounds come back as 2^63 and 0, which min and max leave without effect on
  // the caller's range. When `devoirs` is true the range is left alone.
  CrochetsCalendrier().PlageDates.Enregistrer("KorAbsenceInternat", [](bool devoirs, TDateTime& premier, TDateTime& dernier) {
    if (devoirs) return;
    TDateTime debut = 0, fin = 0;
    DonnerBornesDatesAbsencesInternat(debut, fin);
    premier = std::min(premier, debut), dernier = std::max(dernier, fin);
  });
  InitialiserOrdresAbsenceInternat();
}

KORVALE_DEFINIR_ALIAS(ALIAS_ABSENCE_INTERNAT, TableAbsenceInternat, DESCRIPTION_ABSENCE_INTERNAT, CAI)

// ---------------------------------------------------------------- changes through the orders

std::string RefusAbsenceInternatDansBase(const TArticleAbsenceInternat& a) {
  // The layout is found from the base's version and recognised by its 24-byte size. Without a
  // current base nothing is refused.
  const TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  if (base == nullptr ||
      TableAbsenceInternat().DispositionDeVersion(base->DonnerVersion()).Taille != TAILLE_FICHIER_ABSENCE_INTERNAT_AVANT_10)
    return {};
  // These are the fields that the 24-byte record has no place for; Motif is not tested because
  // that layout holds it. One day with a reason passes, while 45000 to 45002, or one day with
  // Reglee = 1, is refused. A field added to the current layout alone belongs in this test too.
  if (a.DateFin == a.DateDebut && a.Reglee == 0 && a.LettreType == 0 && a.Echeance == 0 && a.Selection == 0 &&
      a.SMSType == 0 && a.SelectionSMS == 0)
    return {};
  return TraduireCleOuDefaut("KorAbsenceInternatBaseAncienne",
                             "Cette base est enregistr\xE9" "e au format d'une version ant\xE9rieure \xE0 la 10 : "
                             "une absence internat n'y garde qu'un jour, sans r\xE8glement, courrier ni SMS. "
                             "Modification refus\xE9" "e.");
}

bool CreerAbsenceInternat(uint32_t eleve, TDateTime debut, TDateTime fin, uint32_t motif) {
  TTableDomaine& t = TableAbsenceInternat();
  if (t.Xi() == nullptr || !TableEleve().Existe(eleve)) return false;
  // The copy is reset first because it may come from the record now current, whose settled mark or
  // letter type must not count against the new one.
  if (RefuserAbsenceInternatNonTenue([&](TAAI& a) { a = TAAI{}, a.DateDebut = debut, a.DateFin = fin; })) return false;
  uint32_t ident = 0;
  // The order of the && matters: the reader fills `ident` once the order has run, and the search
  // then uses it to make the new record current.
  return ExecuterOrdreKorValeEtLire<TOrdreCreerAbsenceInternat>(
             [&ident](TOrdreCreerAbsenceInternat& o) { ident = o.IdentAbsenceInternat(); }, eleve, debut, fin, motif) &&
         t.RechercherParIdent(ident);
}

bool EstDateDebutAbsenceInternatValide(TDateTime date) {
  // The end compared is the one still stored, so moving a whole range takes two calls in the right
  // order. To bring 10-12 to 20-22, change the end first, since a start of 20 would fall after 12;
  // to move a range earlier, change the start first.
  return DateDansAnneeInternat(date) && date <= AbsenceInternatCourante().DateFin;
}
bool EstDateFinAbsenceInternatValide(TDateTime date) {
  return DateDansAnneeInternat(date) && date >= AbsenceInternatCourante().DateDebut;
}
bool ModifierDateDebutAbsenceInternat(TDateTime date) {
  // The comma shows the message and then yields false. The range is tested before the base's
  // format, so a refused date shows one message, not two.
  if (!EstDateDebutAbsenceInternatValide(date)) return SignalerDateImpossible(), false;
  if (RefuserAbsenceInternatNonTenue([date](TAAI& a) { a.DateDebut = date; })) return false;
  return OrdreSurCourante<TOrdreModifierDateAbsenceInternat>(date);
}
bool ModifierDateFinAbsenceInternat(TDateTime date) {
  if (!EstDateFinAbsenceInternatValide(date)) return SignalerDateImpossible(), false;
  // On a base in the 24-byte layout, moving either end of a one-day absence makes the two dates
  // differ, so the change is refused.
  if (RefuserAbsenceInternatNonTenue([date](TAAI& a) { a.DateFin = date; })) return false;
  return OrdreSurCourante<TOrdreModifierDateFinAbsenceInternat>(date);
}
// No format test is needed, as both file layouts hold the reason. The record number is turned into
// an ident, the form in which the order receives it.
bool ModifierMotifAbsenceInternat(uint32_t motif) {
  return OrdreSurCourante<TOrdreModifierMotifAbsenceInternat>(DonnerIdentTableServie(".MOS", motif));
}
// The format test sees the record number, the order gets the ident. On an old base 0 still passes
// if the other fields that layout lacks are blank, so a reference can be cleared.
bool ModifierLettreTypeAbsenceInternat(uint32_t lettreType) {
  if (RefuserAbsenceInternatNonTenue([lettreType](TAAI& a) { a.LettreType = lettreType; })) return false;
  return OrdreSurCourante<TOrdreModifierLettreTypeAbsenceInternat>(DonnerIdentTableServie(".LTY", lettreType));
}
bool ModifierSMSTypeAbsenceInternat(uint32_t smsType) {
  if (RefuserAbsenceInternatNonTenue([smsType](TAAI& a) { a.SMSType = smsType; })) return false;
  return OrdreSurCourante<TOrdreModifierSMSTypeAbsenceInternat>(DonnerIdentTableServie(".STY", smsType));
}
bool ModifierSelectionneAbsenceInternat(bool selectionne) {
  if (RefuserAbsenceInternatNonTenue([selectionne](TAAI& a) { a.Selection = selectionne ? 1 : 0; })) return false;
  return OrdreSurCourante<TOrdreModifierSelectionneAbsenceInternat>(selectionne);
}
bool ModifierSMSSelectionneAbsenceInternat(bool selectionne) {
  if (RefuserAbsenceInternatNonTenue([selectionne](TAAI& a) { a.SelectionSMS = selectionne ? 1 : 0; })) return false;
  return OrdreSurCourante<TOrdreModifierSMSSelectionneAbsenceInternat>(selectionne);
}
bool ModifierReglementAbsenceInternat(bool reglement) {
  if (RefuserAbsenceInternatNonTenue([reglement](TAAI& a) { a.Reglee = reglement ? 1 : 0; })) return false;
  return OrdreSurCourante<TOrdreModifierReglementAbsenceInternat>(reglement);
}
// With an echeance of 0, EstAbsenceInternatSelonCriteres no longer counts the record as having a
// letter due.
bool ModifierDateEcheanceAbsenceInternat(TDateTime echeance) {
  if (RefuserAbsenceInternatNonTenue([echeance](TAAI& a) { a.Echeance = echeance; })) return false;
  return OrdreSurCourante<TOrdreModifierDateEcheanceAbsenceInternat>(echeance);
}
KORVALE_DEFINIR_ALIAS(ALIAS_ABSENCE_INTERNAT_DE_NUMERO, TableAbsenceInternat, DESCRIPTION_ABSENCE_INTERNAT, CAI)
bool SupprimerAbsenceInternat() {
  // Having no current record answers true, as a failed order does, and the || then keeps the order
  // from being run.
  const TTableDomaine& t = TableAbsenceInternat();
  return !t.Existe(t.NumeroCourant()) || !ExecuterOrdreKorVale<TOrdreSupprimerAbsenceInternat>(t.IdentCourant());
}

// Deletes through the table and not by orders. The step hands back what Supprimer answers, and a
// step answering true ends the walk.
void SupprimerAbsencesInternatEleve(uint32_t eleve) {
  TTableDomaine& t = TableAbsenceInternat();
  if (t.Xi() != nullptr) t.ParcourirNumeros(AbsencesInternatDepuis(eleve, 0), [&t] { return t.Supprimer(); });
}

// ---------------------------------------------------------------- searches and counts

bool RechercherAbsenceInternatEleveALaDate(uint32_t eleve, TDateTime date) {
  const TTableDomaine& t = TableAbsenceInternat();
  if (t.Xi() == nullptr) return false;
  TAAI modele{};
  modele.Eleve = eleve;
  // Key 4 sorts by student, then end date, so the seek lands on the first entry whose end is not
  // before `date`.
  modele.DateFin = date;
  // The counter accepts one entry, the first from the seek point, which may already belong to the
  // next student.
  const std::vector<uint32_t> premier =
      t.NumerosDepuis(CLE_ELEVE_FIN_INTERNAT, &modele, [n = 0](const uint8_t*) mutable { return n++ == 0; });
  if (premier.empty()) return false;
  const TAAI a = CopieArticle<TAAI>(t, premier.front());
  // Hence the student is compared again. Reading the record into the current position comes last,
  // so a failed test leaves the current record as it was.
  return a.Eleve == eleve && a.DateDebut <= date && date <= a.DateFin && LireArticleXi(t.Xi(), premier.front());
}

namespace {
// The current boarding absence lies within [debut, fin].
bool EstAbsenceInternatEntreDates(TDateTime debut, TDateTime fin) {
  // Both ends must lie inside: an absence from 10 to 14 is not counted for [12, 20].
  const TAAI& a = AbsenceInternatCourante();
  return a.DateDebut >= debut && a.DateFin <= fin;
}
}  // namespace
KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_ABSENCE_INTERNAT_COMPTES, TableAbsenceInternat)

int32_t CompterJoursAbsenceInternat(uint32_t numero) {
  const TTableDomaine& t = TableAbsenceInternat();
  if (!t.Existe(numero)) return 0;
  const TAAI a = CopieArticle<TAAI>(t, numero);
  int32_t jours = 0;
  // Both ends are included: Friday to Monday gives 2 when the base works neither Saturday nor
  // Sunday and no holiday falls in between.
  for (TDateTime d = a.DateDebut; d <= a.DateFin; d += 1) jours += EstJourOuvreInternat(d) ? 1 : 0;
  return jours;
}

bool EstAbsenceInternatSelonCriteres(const TCriteresRetards& c) {
  const TAAI& a = AbsenceInternatCourante();
  if (a.DateDebut < c.Premier || a.DateFin > c.Dernier) return false;
  // In Reglement, 1 asks for settled absences and 2 for unsettled ones, so 3 keeps both and 0
  // keeps none.
  if ((c.Reglement & (a.Reglee != 0 ? 1 : 2)) == 0) return false;
  // Days are compared without their time, so a letter due today counts from midnight on.
  return !c.CourrierDu || (a.Echeance != 0 && std::floor(MaintenantCalendrier()) >= std::floor(a.Echeance));
}

void DonnerBornesDatesAbsencesInternat(TDateTime& premier, TDateTime& dernier) {
  premier = 9223372036854775808.0, dernier = 0;
  ParcourirAbsencesInternat([&] {
    premier = std::min(premier, AbsenceInternatCourante().DateDebut);
    dernier = std::max(dernier, AbsenceInternatCourante().DateFin);
    return false;
  });
}

// ---------------------------------------------------------------- texts

std::string DonnerNomEleveAbsenceInternat(uint32_t numero) {
  const TTableDomaine& t = TableAbsenceInternat();
  if (!t.Existe(numero)) return {};
  const uint32_t eleve = CopieArticle<TAAI>(t, numero).Eleve;
  if (!TableEleve().Existe(eleve)) return {};
  const TArticleEleve e = CopieArticle<TArticleEleve>(TableEleve(), eleve);
  // The cut comes after joining: a name of 40 and a first name of 15 make 56 with the space, and
  // the first name loses its last 5.
  return (e.Nom.Lire() + " " + e.Prenom.Lire()).substr(0, 51);
}

std::string DonnerTexteDatesAbsenceInternat(uint32_t numero) {
  const TTableDomaine& t = TableAbsenceInternat();
  if (!t.Existe(numero)) return {};
  const TAAI a = CopieArticle<TAAI>(t, numero);
  if (a.DateDebut != a.DateFin)
    return "du " + DonnerTexteJourDate(a.DateDebut, false) + " au " + DonnerTexteJourDate(a.DateFin, false);
  return DonnerTexteJourDate(a.DateDebut, true);
}

std::string DonnerTexteIdentificationAbsenceInternat() {
  const TTableDomaine& t = TableAbsenceInternat();
  const uint32_t numero = t.NumeroCourant();
  char ident[32];
  // The largest ident, 4294967295, gives 19 characters plus the terminator, which the 32 bytes
  // hold.
  std::snprintf(ident, sizeof ident, "Ident = %u;", AbsenceInternatCourante().Ident);
  return ident + std::string("El\xE8ve = ") + DonnerNomEleveAbsenceInternat(numero) + ";Heure d\xE9" "but = " +
         DonnerTexteDatesAbsenceInternat(numero) + ";";
}

// ---------------------------------------------------------------- walks

bool ParcourirAbsencesInternatEleve(uint32_t eleve, const std::function<bool()>& traitement) {
  // A closed table answers false, the same as a walk that no step stopped.
  return TableAbsenceInternat().Xi() != nullptr &&
         TableAbsenceInternat().ParcourirNumeros(AbsencesInternatDepuis(eleve, 0), traitement);
}
// The student's number is read once, before the walk, so a step that moves the student position
// does not change which absences follow.
bool ParcourirAbsencesInternatEleveCourant(const std::function<bool()>& traitement) {
  return ParcourirAbsencesInternatEleve(TableEleve().NumeroCourant(), traitement);
}

bool ParcourirAbsencesInternatEleveALaDate(const std::function<bool()>& traitement, TDateTime date) {
  const double debutAnnee = ParametresBase().DebutAnneeScolaire;
  // With a school year starting on 45000, dates from 45000 up to 45363 are walked and 45364 is
  // not.
  if (date < debutAnnee || date >= debutAnnee + 364 || TableAbsenceInternat().Xi() == nullptr) return false;
  const uint32_t eleve = TableEleve().NumeroCourant();
  std::vector<uint32_t> numeros = AbsencesInternatDepuis(eleve, date);
  // The list holds starts from `date` onward; as key 2 is unique, at most one number remains.
  std::erase_if(numeros, [date](uint32_t n) { return CopieArticle<TAAI>(TableAbsenceInternat(), n).DateDebut != date; });
  return TableAbsenceInternat().ParcourirNumeros(numeros, traitement);
}

// The dates go to the class walk alone. Each student's absences are taken from the school year's
// first day, so a step that cares about debut and fin must compare them itself.
bool ParcourirAbsencesInternatClasseEntreDates(const std::function<bool()>& traitement, TDateTime debut, TDateTime fin) {
  return ParcourirElevesClasseEntreDates(debut, fin, [&] {
    return TableAbsenceInternat().ParcourirNumeros(
        AbsencesInternatDepuis(TableEleve().NumeroCourant(), ParametresBase().DebutAnneeScolaire), traitement);
  });
}

bool ParcourirAbsencesInternatEleveSelonCriteres(const TCriteresRetards& criteres, const std::function<bool()>& traitement) {
  TTableDomaine::TPosition eleves(TableEleve());
  // A record that fails the criteria answers false, which lets the walk go on to the next.
  return ParcourirAbsencesInternatEleveCourant([&] { return EstAbsenceInternatSelonCriteres(criteres) && traitement(); });
}

// ---------------------------------------------------------------- the calendar

void AjusterAbsencesInternatJoursOuvres() {
  ParcourirAbsencesInternat([] {
    // A copy, because the writers below change the record while its old dates are still needed.
    const TAAI a = AbsenceInternatCourante();
    if (a.DateDebut == a.DateFin) {
      if (!EstJourOuvreInternat(a.DateDebut)) SupprimerAbsenceInternat();
      return false;
    }
    // The start moves first. With weekends not worked, Saturday 6 to Tuesday 9 becomes Monday 8 to
    // Tuesday 9. Saturday 6 to Monday 8 shrinks to the Monday and stops there, its last day being
    // already known as worked.
    TDateTime d = a.DateDebut;
    while (!EstJourOuvreInternat(d) && d <= a.DateFin) d += 1;
    ModifierDateDebutAbsenceInternat(d);
    if (d == a.DateFin) return false;
    // The lower bound is read from the live record, since the start may just have moved. Thursday
    // 4 to Sunday 7 then ends on Friday 5.
    TDateTime e = a.DateFin;
    while (!EstJourOuvreInternat(e) && e >= AbsenceInternatCourante().DateDebut) e -= 1;
    ModifierDateFinAbsenceInternat(e);
    return false;
  });
}

}  // namespace korvale
