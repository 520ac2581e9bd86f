/*
 * Describes the holiday table to the table engine and carries out the changes and lookups on it.
 * Requests arrive through the description's rows and end in engine calls on the table's current
 * record, so a routine first moves to a record, then reads or changes it. The date searches walk
 * in end order, because a period ending before a day cannot hold it. Adding a day relies on the
 * merge to join the periods it brought into contact.
 */
#include "domain/reference/KorJourFerie.h"

#include <cmath>

#include "domain/reference/KorParametresBase.h"
#include "domain/structure/ContexteRequete.h"
#include "foundation/text/Traduction.h"
#include "foundation/values/Octets.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "netbase/domain/NettoyageBase.h"

namespace korvale {

#define CHAMPS_JOUR_FERIE(X) \
  X(Ident, champ::Valeur) X(Debut, champ::Valeur) X(Fin, champ::Valeur) X(Libelle, champ::Texte)
KORVALE_CHAMPS_TABLE(ChampJourFerie, TArticleJourFerie, CHAMPS_JOUR_FERIE)

inline constexpr TPlaceFichier PLACES_JOUR_FERIE[] = {
    {ChampJourFerie::Ident}, {AUCUN_CHAMP, 4},  {ChampJourFerie::Debut},
    {ChampJourFerie::Fin},   {ChampJourFerie::Libelle}, {AUCUN_CHAMP, 7}};
// Both forms take 112 bytes but differ at the start: memory holds Position then Ident, the file
// Ident then 4 bytes bound to no field. The dates, the label and the 7 padding bytes follow alike.
inline constexpr TDispositionFichier DISPOSITIONS_JOUR_FERIE[] = {{{}, 112, PLACES_JOUR_FERIE}};
inline constexpr TCleTable CLES_JOUR_FERIE[] = {
    {true, {KORVALE_SEGMENT(TArticleJourFerie, Debut, ComparerReels)}},
    {true, {KORVALE_SEGMENT(TArticleJourFerie, Fin, ComparerReels)}}};
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_JOUR_FERIE[] = {
    {0x0201, ChampJourFerie::Debut}, {0x0202, ChampJourFerie::Fin}, {0x0203, ChampJourFerie::Libelle}};
// Creation takes two dates, not a file record.
inline constexpr TChampRequete LU_CREATION_JOUR_FERIE[] = {lu::Reel, lu::Reel};
inline constexpr TRequeteTable REQUETES_JOUR_FERIE[] = {
    {OP_CREER, LU_CREATION_JOUR_FERIE, [](TContexteRequete& r) { return CreerJourFerie(r.Reel(0), r.Reel(1)); }}};
inline constexpr TDescriptionTable DESCRIPTION_JOUR_FERIE = {
    .Extension = ".JFE", .Code = 57, .Compteur = 53, .Famille = 0x3E, .RequetesChamps = CHAMPS_MODIFIES_JOUR_FERIE,
    .TailleMemoire = sizeof(TArticleJourFerie), .Champs = ChampJourFerie::CHAMPS,
    .Dispositions = DISPOSITIONS_JOUR_FERIE, .Cles = CLES_JOUR_FERIE, .Requetes = REQUETES_JOUR_FERIE};
static_assert(EstDescriptionValide(DESCRIPTION_JOUR_FERIE));

namespace {

// These numbers follow the order of CLES_JOUR_FERIE, counted from 2, so reordering that table
// would swap the two walks.
constexpr int32_t CLE_DEBUT_JOUR_FERIE = 2, CLE_FIN_JOUR_FERIE = 3;

TTableDomaine* g_jourFerie = nullptr;

// The school year's first and last day of the current base.
TDateTime PremierJourAnneeJourFerie() { return ParametresBase().DebutAnneeScolaire; }
TDateTime DernierJourAnneeJourFerie() { return ParametresBase().FinAnneeScolaire; }
bool EstDansAnneeJourFerie(TDateTime date) { return date > PremierJourAnneeJourFerie() && date <= DernierJourAnneeJourFerie(); }

// Moves to the first period of `cle` whose date is at or after `date`.
bool PositionnerJourFerieDepuis(int32_t cle, TDateTime date) {
  // The other fields stay zero, since each date key has a single segment and compares only its own
  // date.
  TArticleJourFerie modele{};
  (cle == CLE_DEBUT_JOUR_FERIE ? modele.Debut : modele.Fin) = date;
  return TableJourFerie().RechercherDepuis(cle, reinterpret_cast<const uint8_t*>(&modele));
}

}  // namespace

void InitialiserJourFerie() {
  g_jourFerie = &EnregistrerTableDomaine(DESCRIPTION_JOUR_FERIE);
  // A new school year starts without last year's holidays.
  EnregistrerEtapeNettoyage("KorNettoyageJoursFeries", "KorJourFerie", SupprimerTousJoursFeries);
}

TTableDomaine& TableJourFerie() {
  if (g_jourFerie == nullptr) InitialiserJourFerie();
  return *g_jourFerie;
}

void DonnerLibelleJourFerieParDefaut(std::string& libelle, TDateTime debut, TDateTime fin) {
  const TDateDecodee d = DecoderDate(debut), f = DecoderDate(fin);
  // Months and days are tested, not years. 20 October to 3 November gets the first label, 20
  // December to 5 January the second; 25 December alone also gets the second, 24 December alone
  // neither.
  if ((d.Mois == 10 && f.Mois == 11) || (d.Mois == 11 && d.Jour == 1 && f.Mois == 11))
    libelle = TraduireCleOuDefaut("KorJourFerieVacancesDeLaToussaint", "Vacances de la Toussaint");
  else if (d.Mois == 12 && d.Jour <= 25 && ((f.Mois == 12 && f.Jour >= 25) || (f.Mois == 1 && f.Jour <= 25)))
    libelle = TraduireCleOuDefaut("KorJourFerieVacancesDeNoel", "Vacances de No\xEBl");
}

// ---------------------------------------------------------------- operations

bool CreerJourFerie(TDateTime debut, TDateTime fin) {
  TArticleJourFerie a{};
  a.Debut = debut;
  a.Fin = fin;
  std::string libelle;
  DonnerLibelleJourFerieParDefaut(libelle, debut, fin);
  a.Libelle.Ecrire(libelle);
  return TableJourFerie().Creer(reinterpret_cast<const uint8_t*>(&a));
}

KORVALE_DEFINIR_ALIAS(ALIAS_JOUR_FERIE, TableJourFerie, DESCRIPTION_JOUR_FERIE, ChampJourFerie)

bool ModifierJourFerieDeReference(uint32_t numero, const TArticleJourFerie& article) {
  TTableDomaine& t = TableJourFerie();
  if (t.Xi() == nullptr) return false;
  TTableDomaine::TPosition position(t);
  return LireArticleXi(t.Xi(), numero) && ModifierJourFerieCourant(article);
}

void SupprimerTousJoursFeries() { TableJourFerie().Parcourir(SupprimerJourFerieCourant); }

void FusionnerJoursFeriesContigus() {
  TTableDomaine& t = TableJourFerie();
  if (t.Xi() == nullptr || t.Nombre() < 2) return;
  TTableDomaine::TPosition position(t);
  if (!LirePremierXi(t.Xi(), CLE_FIN_JOUR_FERIE)) return;
  uint32_t precedent = t.NumeroCourant();
  double finPrecedente = JourFerieCourant().Fin;
  while (LireSuivantXi(t.Xi(), CLE_FIN_JOUR_FERIE)) {
    const TArticleJourFerie suivant = JourFerieCourant();
    // Days are whole numbers, so adjacency is exact: [10,12] and [13,15] give 12 + 1 == 13 and
    // become [10,15]. `suivant` is a copy because its record is deleted before its end and label
    // are used.
    if (finPrecedente + 1 == suivant.Debut) {
      // The later period is absorbed: the earlier one ends where it ended, with its label.
      SupprimerJourFerieCourant();
      // The later period must be gone before the end is changed: end dates are unique, so moving
      // this one to 15 while the other still ended there would be refused.
      LireArticleXi(t.Xi(), precedent);
      ModifierFinJourFerieCourant(suivant.Fin);
      if (!suivant.Libelle.EstVide()) ModifierLibelleJourFerieCourant(suivant.Libelle.Lire());
      // Walk on from the merged period in end order.
      PositionnerJourFerieDepuis(CLE_FIN_JOUR_FERIE, JourFerieCourant().Fin);
    } else {
      precedent = t.NumeroCourant();
    }
    finPrecedente = JourFerieCourant().Fin;
  }
}

bool AjouterJourFerie(TDateTime date) {
  TTableDomaine& t = TableJourFerie();
  if (t.Xi() == nullptr) return false;
  bool fait = false;
  {
    TTableDomaine::TPosition position(t);
    if (PositionnerJourFerieDepuis(CLE_FIN_JOUR_FERIE, date)) {
      const double debut = JourFerieCourant().Debut;
      // The period found is the first ending on or after the date. With [10,12], day 8 leaves a
      // gap and creates [8,8], day 9 moves the start to 9, and days 10 to 12 match neither test
      // and change nothing.
      if (date + 1 < debut && EstDansAnneeJourFerie(date))
        fait = CreerJourFerie(date, date);
      else if (date + 1 == debut)
        fait = ModifierDebutJourFerieCourant(date);
    } else {
      // No period ends on or after the date, so only the last one can touch it. With an end of 12,
      // day 13 extends it and day 14 creates a new period.
      const bool vide = !LireDernierXi(t.Xi(), CLE_FIN_JOUR_FERIE);
      if ((vide || date - 1 > JourFerieCourant().Fin) && EstDansAnneeJourFerie(date))
        fait = CreerJourFerie(date, date);
      else if (!vide && date - 1 == JourFerieCourant().Fin)
        fait = ModifierFinJourFerieCourant(date);
    }
  }
  // Needed when the day fills a gap: with [10,12] and [14,16], day 13 moves the second start to
  // 13, and the merge then gives [10,16].
  if (fait) FusionnerJoursFeriesContigus();
  return fait;
}

void AjusterJoursFeriesAnneeScolaire() {
  TTableDomaine& t = TableJourFerie();
  if (t.Xi() == nullptr) return;
  const TDateTime premier = PremierJourAnneeJourFerie(), dernier = DernierJourAnneeJourFerie();
  // Each change restarts the walk; each pass either changes a period for good or ends it.
  for (bool change = true; change;) {
    change = false;
    TTableDomaine::TPosition position(t);
    // Key 1 is used because the trims alter the dates that keys 2 and 3 sort by. A refused trim
    // leaves `change` false, so the walk passes on instead of looping.
    for (bool lu = LirePremierXi(t.Xi(), 1); lu && !change; lu = LireSuivantXi(t.Xi(), 1)) {
      const TArticleJourFerie a = JourFerieCourant();
      if (a.Fin < premier || a.Debut > dernier) {
        SupprimerJourFerieCourant();
        change = true;
      } else if (a.Debut < premier) {
        // One side is trimmed per pass: in a year from 100 to 300, [90,310] becomes [100,310],
        // then [100,300] on the next walk.
        change = ModifierDebutJourFerieCourant(premier);
      } else if (a.Fin > dernier) {
        change = ModifierFinJourFerieCourant(dernier);
      }
    }
  }
}

// ---------------------------------------------------------------- queries

bool PositionnerJourFerieSurDate(TDateTime date) {
  TTableDomaine& t = TableJourFerie();
  if (t.Xi() == nullptr) return false;
  // The time of day counts here: with [10,12], 12.5 is after the end and finds nothing, whereas
  // EstJourFerie floors it to 12 and answers true.
  for (bool lu = LirePremierXi(t.Xi(), CLE_FIN_JOUR_FERIE); lu; lu = LireSuivantXi(t.Xi(), CLE_FIN_JOUR_FERIE))
    if (JourFerieCourant().Debut <= date && date <= JourFerieCourant().Fin) return true;
  return false;
}

bool EstJourFerie(TDateTime date) {
  // Asked by every count of school days: a process without the table has no holiday.
  if (g_jourFerie == nullptr) return false;
  // Read through the pointer, as TableJourFerie() would register the table here.
  TTableDomaine& t = *g_jourFerie;
  if (t.Xi() == nullptr || t.Nombre() == 0) return false;
  TTableDomaine::TPosition position(t);
  // Only the periods ending on or after the day can hold it (in end order from there).
  const double jour = std::floor(date);
  // The walk cannot stop at the first period, since periods may overlap: for day 7, [10,12] comes
  // before [5,20] in end order, and only the second holds it.
  for (bool lu = PositionnerJourFerieDepuis(CLE_FIN_JOUR_FERIE, jour); lu; lu = LireSuivantXi(t.Xi(), CLE_FIN_JOUR_FERIE))
    if (JourFerieCourant().Debut <= jour) return true;
  return false;
}

}  // namespace korvale
