/*
 * Holds the table of school periods and the process-wide selection of the period being worked on,
 * and turns both into date ranges. Much of the arithmetic rests on fixed record numbers: 1 to 3
 * are the trimesters, 4 and 5 the semesters, 6 the year, and higher numbers are taken as free
 * periods. Selecting a period also stores it per division in the base parameters and caches its
 * description, so a later change of the base's dates shows only after a new selection. Lookups
 * move the table's current record and put it back through TPosition, while the functions on the
 * current period need the caller to have positioned it.
 */
#include "domain/reference/KorPeriode.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/structure/ContexteRequete.h"
#include "foundation/text/Traduction.h"
#include "foundation/values/Octets.h"
#include "netbase/domain/NettoyageBase.h"
#include "network/orders/KorTraitementsRadirir.h"

namespace korvale {

#define CHAMPS_PERIODE(X)                                                                          \
  X(Ident, champ::Valeur) X(Libelle, champ::Texte) X(Decoupage, champ::Valeur) X(Rang, champ::Valeur) \
  X(Libre, champ::Valeur) X(DateDebut, champ::Valeur) X(DateFin, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampPeriode, TArticlePeriode, CHAMPS_PERIODE)

namespace {
// Declared ahead of its body because DESCRIPTION_PERIODE needs its address.
void CreerPeriodesDefautTable();
}

inline constexpr TPlaceFichier PLACES_PERIODE_28[] = {{ChampPeriode::Ident},     {ChampPeriode::Libelle},
                                                      {ChampPeriode::Decoupage}, {ChampPeriode::Rang},
                                                      {ChampPeriode::Libre}};
// The padding puts the two 8-byte dates at offset 32: 28 bytes of fields, 4 of padding and 16 of
// dates make the 48.
inline constexpr TPlaceFichier PLACES_PERIODE_48[] = {
    {ChampPeriode::Ident}, {ChampPeriode::Libelle}, {ChampPeriode::Decoupage}, {ChampPeriode::Rang},
    {ChampPeriode::Libre}, Bourrage(4),            {ChampPeriode::DateDebut}, {ChampPeriode::DateFin}};
inline constexpr TDispositionFichier DISPOSITIONS_PERIODE[] = {{{9, 0, 0, 0}, 28, PLACES_PERIODE_28},
                                                               {{}, 48, PLACES_PERIODE_48}};
// The order of the rows is part of the interface: the first row is key 2, the next key 3, and the
// CLE_ constants below repeat those positions. The third row compares two bytes from Decoupage,
// which covers Rang as well only while Rang directly follows it in TArticlePeriode.
inline constexpr TCleTable CLES_PERIODE[] = {
    {true, {KORVALE_SEGMENT(TArticlePeriode, Libelle, ComparerChainesSansCasse)}},
    {false,
     {KORVALE_SEGMENT(TArticlePeriode, Libre, ComparerOctetsDecroissant),
      KORVALE_SEGMENT(TArticlePeriode, Libelle, ComparerChainesSansCasse)}},
    {false, {TSegmentCle{offsetof(TArticlePeriode, Decoupage), 2, ComparerZonesMemoire}}},
    {false,
     {KORVALE_SEGMENT(TArticlePeriode, Libre, ComparerOctets),
      KORVALE_SEGMENT(TArticlePeriode, Libelle, ComparerChainesSansCasse)}}};
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_PERIODE[] = {
    {0x0201, ChampPeriode::Libelle}, {0x0202, ChampPeriode::DateDebut}, {0x0203, ChampPeriode::DateFin}};
// Creation: label (21), division and rank (2), free flag (1). Deletions keep the protected
// periods.
inline constexpr TChampRequete LU_CREATION_PERIODE[] = {lu::Texte(20), lu::Mot, lu::Octet};
// The second creation field is one word with the division in its low byte and the rank in its high
// byte, as CreerPeriode splits it.
inline constexpr TRequeteTable REQUETES_PERIODE[] = {
    {OP_CREER, LU_CREATION_PERIODE, [](TContexteRequete& r) { return CreerPeriode(r.Texte(0), r.U16(1), r.U8(2)); }},
    {OP_SUPPRIMER, {}, [](TContexteRequete& r) { return SupprimerPeriode(r.Parametre()); }},
    {OP_SUPPRIMER_LISTE, {}, RoutineFaite<SupprimerPeriodesLibres>}};
// A base read starts on its first period: without it the process-wide selection stays the
// standard kind with no period, whose dates hold no grade (an empty class profile after a start).
void SelectionnerPremierePeriodeAuChargement();
inline constexpr TDescriptionTable DESCRIPTION_PERIODE = {
    .Extension = ".PER", .Code = 36, .Compteur = 33, .Famille = 0x2E, .RequetesChamps = CHAMPS_MODIFIES_PERIODE,
    .TailleMemoire = sizeof(TArticlePeriode), .Champs = ChampPeriode::CHAMPS, .Dispositions = DISPOSITIONS_PERIODE,
    .Cles = CLES_PERIODE, .CreerParDefaut = CreerPeriodesDefautTable,
    .ApresChargement = SelectionnerPremierePeriodeAuChargement, .Requetes = REQUETES_PERIODE};
static_assert(EstDescriptionValide(DESCRIPTION_PERIODE));

namespace {

// Positions in CLES_PERIODE counted from 2; moving a row there means changing these too.
constexpr int32_t CLE_LIBELLE_PERIODE = 2, CLE_LIBRE_PERIODE = 3, CLE_DECOUPAGE_PERIODE = 4;

// Null until the table is registered. TablePeriode registers it on demand, whereas
// AjusterPeriodesAFinAnnee reads the pointer itself to avoid doing so.
TTableDomaine* g_periode = nullptr;

// Genre 2 is a standard period, 4 a free one, 3 a pair of dates, 0 and 1 the whole school year.
// Description is computed from the other fields and the base parameters, so every writer of this
// state has to refresh it last.
struct TSelectionPeriode {
  uint8_t Genre = 2;
  uint32_t Periode = 0;
  uint8_t Decoupage = 1;
  TDescriptionPeriode Description;
};
TSelectionPeriode& SelectionPeriode() {
  static TSelectionPeriode selection;
  return selection;
}

struct TPeriodeParDefaut {
  const char *cle, *defaut;
  uint8_t decoupage, rang, libre;
};
// The order of the rows matters: the label functions index rows 0 to 2 for trimesters, 3 and 4 for
// semesters and 5 for the year, and EstPeriodeSpeciale takes the rows from 6 on. The split literal
// in "Ann\xE9" "e" keeps the final e out of the hexadecimal escape.
constexpr TPeriodeParDefaut PERIODES_PAR_DEFAUT[] = {
    {"KorConstTrimestre1", "Trimestre 1", 1, 0, 0},   {"KorConstTrimestre2", "Trimestre 2", 1, 1, 0},
    {"KorConstTrimestre3", "Trimestre 3", 1, 2, 0},   {"KorConstSemestre1", "Semestre 1", 2, 0, 0},
    {"KorConstSemestre2", "Semestre 2", 2, 1, 0},     {"KorPeriodeAnnuelle", "Ann\xE9" "e", 3, 0, 0},
    {"KorPeriodeBacBlanc", "Bac blanc", 0, 0, 1},     {"KorPeriodeBrevetBlanc", "Brevet blanc", 0, 0, 1},
    {"KorPeriodeHorsPeriode", "Hors p\xE9riode", 0, 0, 1}};

std::string TextePeriodeParDefaut(size_t i) {
  // Cut to 20 characters like the labels CreerPeriode stores, so that a long translation still
  // compares equal to its record.
  return TraduireCleOuDefaut(PERIODES_PAR_DEFAUT[i].cle, PERIODES_PAR_DEFAUT[i].defaut).substr(0, 20);
}

void CreerPeriodesDefautTable() {
  for (size_t i = 0; i < std::size(PERIODES_PAR_DEFAUT); ++i) {
    const std::string libelle = TextePeriodeParDefaut(i);
    // Testing the label first lets this run on a partly filled table without creating a period a
    // second time.
    if (!ExistePeriodeDeLibelle(libelle))
      CreerPeriode(libelle, DecoupageRang(PERIODES_PAR_DEFAUT[i].decoupage, PERIODES_PAR_DEFAUT[i].rang),
                   PERIODES_PAR_DEFAUT[i].libre);
  }
}

// Runs `lire` on the record `periode` (position kept); `defaut` when it does not exist.
template <class T, class Lire>
T SurPeriode(uint32_t periode, T defaut, Lire lire) {
  TTableDomaine& t = TablePeriode();
  if (!t.Existe(periode)) return defaut;
  TTableDomaine::TPosition position(t);
  // Makes `periode` the current record for `lire`; `position` restores the caller's record after
  // the result has been computed. The result is returned by value, so it does not depend on the
  // record that was read.
  LireArticleXi(t.Xi(), periode);
  return lire(PeriodeCourante());
}

// The first record of key 4 at or after (decoupage, rang) when it is of `decoupage`; 0 otherwise.
uint32_t ChercherPeriodeDecoupage(uint8_t decoupage, uint8_t rang) {
  TTableDomaine& t = TablePeriode();
  if (t.Xi() == nullptr) return 0;
  TTableDomaine::TPosition position(t);
  TArticlePeriode modele{};
  modele.Decoupage = decoupage;
  modele.Rang = rang;
  // The search stops on the next key when the exact one is absent, hence the check of the
  // division. With the default periods, (2, 2) lands on (3, 0), the year, and the answer is 0.
  if (!t.RechercherDepuis(CLE_DECOUPAGE_PERIODE, OctetsArticle(modele)) || PeriodeCourante().Decoupage != decoupage)
    return 0;
  return t.NumeroCourant();
}

int32_t Signe(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }
// The whole part of a date is the day and the fraction the time, so this drops the time.
double JourPeriode(TDateTime date) { return std::floor(date); }

}  // namespace

void InitialiserPeriode() {
  g_periode = &EnregistrerTableDomaine(DESCRIPTION_PERIODE);
  // The hook is given the number of the table's current record, which must therefore be the one
  // being deleted.
  g_periode->DefinirCascadeSuppression([] { CrochetsPeriode().SupprimerRelations.Executer(TablePeriode().NumeroCourant()); });
  // The last step of a change of year: the session's period comes back from the base parameters.
  DonnerServicesNettoyage().ReinitialiserPeriodeCourante.Installer("KorPeriode", ReinitialiserPeriodeSelectionnee);
}

void ReinitialiserPeriodeSelectionnee() {
  const TParametresBase& p = ParametresBase();
  // The base stores rank + 2 for trimesters and semesters. A trimester's number is thus the stored
  // value less 1 (3 gives period 2) and a semester's the stored value plus 2 (3 gives period 5).
  const int32_t* memorise = p.PeriodeCouranteParDecoupage;
  uint32_t periode = 1;
  switch (p.DecoupageParDefaut) {
    // The clamp keeps a stored value that is out of range inside the division: 0 would give -1 and
    // becomes period 1. SelectionnerPeriode then writes the corrected value back.
    case 1: periode = uint32_t(std::clamp(memorise[1] - 1, 1, 3)); break;
    case 2: periode = uint32_t(std::clamp(memorise[2] + 2, 4, 5)); break;
    case 3: periode = 6; break;
    default: break;
  }
  SelectionnerPeriode(2, periode);
}

TTableDomaine& TablePeriode() {
  // Registers the table on first use, so callers do not depend on the start-up order.
  if (g_periode == nullptr) InitialiserPeriode();
  return *g_periode;
}

KORVALE_DEFINIR_ALIAS(ALIAS_PERIODE, TablePeriode, DESCRIPTION_PERIODE, ChampPeriode)

// ---------------------------------------------------------------- reading

bool ExistePeriodeDeLibelle(std::string_view libelle) {
  TTableDomaine& t = TablePeriode();
  if (t.Xi() == nullptr) return false;
  TTableDomaine::TPosition position(t);
  TArticlePeriode modele{};
  // Cut as CreerPeriode cuts it, so a longer label is compared with the form that was stored. Key
  // 2 ignores case.
  modele.Libelle.Ecrire(libelle.substr(0, 20));
  return t.Rechercher(CLE_LIBELLE_PERIODE, OctetsArticle(modele));
}

uint32_t RechercherPeriodeParLibelle(std::string_view libelle) {
  TTableDomaine& t = TablePeriode();
  if (t.Xi() == nullptr) return 0;
  TTableDomaine::TPosition position(t);
  TArticlePeriode modele{};
  modele.Libelle.Ecrire(libelle.substr(0, 20));
  // Returns 0 when no period has the label; the number is read before `position` restores the
  // caller's record.
  return t.Rechercher(CLE_LIBELLE_PERIODE, OctetsArticle(modele)) ? t.NumeroCourant() : 0;
}

std::string DonnerLibellePeriode(uint32_t periode) {
  return SurPeriode(periode, std::string(), [](const TArticlePeriode& p) { return p.Libelle.Lire(); });
}
uint16_t DonnerDecoupageRangPeriode(uint32_t periode) {
  // Division in the low byte, rank in the high byte: the second semester (2, 1) is 0x0102. A
  // period that does not exist gives 0, the same value as a period with no division.
  return SurPeriode(periode, uint16_t(0), [](const TArticlePeriode& p) { return DecoupageRang(p.Decoupage, p.Rang); });
}
int32_t DonnerRangPeriode(uint32_t periode) {
  // Counts from 1, unlike the stored rank: the third trimester gives 3. The year, free periods and
  // unknown numbers all give 1.
  return SurPeriode(periode, 1, [](const TArticlePeriode& p) {
    return p.Decoupage == 1 || p.Decoupage == 2 ? p.Rang + 1 : 1;
  });
}
bool EstDernierePeriodeDuDecoupage(uint32_t periode) {
  const uint16_t dr = DonnerDecoupageRangPeriode(periode);
  // Only the third trimester and the second semester qualify; the year period gives false although
  // it is alone in its division.
  return dr == DecoupageRang(1, 2) || dr == DecoupageRang(2, 1);
}
bool EstPeriodeDeDecoupageNumero(uint32_t periode) {
  // The free flag decides, not the division. An unknown number gives false.
  return SurPeriode(periode, false, [](const TArticlePeriode& p) { return p.Libre == 0; });
}
bool PeriodeADateDebut(uint32_t periode) {
  return SurPeriode(periode, false, [](const TArticlePeriode& p) { return p.DateDebut > 0; });
}
bool PeriodeADateFin(uint32_t periode) {
  return SurPeriode(periode, false, [](const TArticlePeriode& p) { return p.DateFin > 0; });
}
TDateTime DonnerDebutPeriodeCourante() {
  const double d = PeriodeCourante().DateDebut;
  // A start of zero or less means that the period has none of its own, and the school year's start
  // stands in.
  return d > 0 ? d : ParametresBase().DebutAnneeScolaire;
}
TDateTime DonnerFinPeriodeCourante() {
  const double f = PeriodeCourante().DateFin;
  return f > 0 ? f : ParametresBase().FinAnneeScolaire;
}

uint32_t CompterPeriodesLibres() {
  TTableDomaine& t = TablePeriode();
  if (t.Xi() == nullptr) return 0;
  TTableDomaine::TPosition position(t);
  const TArticlePeriode modele{};  // the first standard period in key 3 (free ones first)
  // Finding no standard period means that all the records are free.
  if (!t.RechercherDepuis(CLE_LIBRE_PERIODE, OctetsArticle(modele))) return t.Nombre();
  // Key 3 puts free periods first, so the ones before the first standard period are the free ones:
  // with the nine default periods it stands at position 4, which gives 3.
  return DonnerPositionXi(t.Xi(), CLE_LIBRE_PERIODE) - 1;
}

bool ParcourirPeriodesDeDecoupage(const std::function<bool()>& action) {
  // A free period answers false without running `action`.
  return TablePeriode().Parcourir([&] { return PeriodeCourante().Libre == 0 && action(); });
}

std::string DonnerLibelleTrimestre(int32_t rang) {
  return rang >= 0 && rang <= 2 ? TextePeriodeParDefaut(size_t(rang)) : std::string();
}
std::string DonnerLibelleSemestre(int32_t rang) {
  // The semesters come right after the three trimesters in the table of defaults, hence the 3.
  return rang >= 0 && rang <= 1 ? TextePeriodeParDefaut(size_t(3 + rang)) : std::string();
}
std::string DonnerLibellePeriodeParDefaut(std::string_view cle) {
  for (size_t i = 0; i < std::size(PERIODES_PAR_DEFAUT); ++i)
    if (cle == PERIODES_PAR_DEFAUT[i].cle) return TextePeriodeParDefaut(i);
  return {};
}

std::string DonnerLibellePeriodeStandard(uint32_t numero) {
  return numero >= 1 && numero <= 6 ? TextePeriodeParDefaut(numero - 1) : std::string();
}
void DonnerLibelleTypeDecoupage(uint8_t type, std::string& libelle) {
  static const char* const CLES[][2] = {{"KorPeriodeIndetermine", "Ind\xE9termin\xE9"},
                                        {"KorPeriodeTrimestrielle", "Trimestrielle"},
                                        {"KorPeriodeSemestrielle", "Semestrielle"},
                                        {"KorPeriodeContinue", "Continue"},
                                        {"KorPeriodeMultiple", "Multiple"}};
  // The high bit is ignored: 0x82 reads as 2, "Semestrielle". A type beyond the table leaves the
  // caller's `libelle` as it was.
  const uint8_t t = type & 0x7F;
  if (t < std::size(CLES)) libelle = TraduireCleOuDefaut(CLES[t][0], CLES[t][1]);
}

// ---------------------------------------------------------------- writers

bool CreerPeriode(std::string_view libelle, uint16_t decoupageRang, uint8_t libre) {
  TArticlePeriode a{};
  a.Libelle.Ecrire(libelle.substr(0, 20));
  a.Decoupage = uint8_t(decoupageRang);
  a.Rang = uint8_t(decoupageRang >> 8);
  a.Libre = libre;
  TTableDomaine& t = TablePeriode();
  if (!t.Creer(OctetsArticle(a))) return false;
  // The number is kept because the hooks run next and may move the current record; reading it
  // again afterwards leaves the new period current for the caller.
  const uint32_t numero = t.NumeroCourant();
  CrochetsPeriode().CreerRelations.Executer(numero);
  LireArticleXi(t.Xi(), numero);
  return true;
}

bool ModifierLibellePeriodeCourante(std::string_view libelle) {
  return TablePeriode().ModifierTexte(ChampPeriode::Libelle, libelle.substr(0, 20), 0x0201);
}

bool EstPeriodeSpeciale() {
  // A special period is recognised by its label alone, compared exactly with the default texts of
  // rows 6 to 8, so one that is renamed loses its protection.
  const std::string libelle = PeriodeCourante().Libelle.Lire();
  for (size_t i = 6; i < std::size(PERIODES_PAR_DEFAUT); ++i)
    if (libelle == TextePeriodeParDefaut(i)) return true;
  return false;
}
bool EstPeriodeProtegee() { return PeriodeCourante().Libre == 0 || EstPeriodeSpeciale(); }
bool EstPeriodeNonSupprimable() {
  const TCrochetsPeriode& c = CrochetsPeriode();
  // When no EstPeriodeUtilisee hook is installed, a period counts as unused and only the
  // protection decides.
  return EstPeriodeProtegee() ||
         (c.EstPeriodeUtilisee && c.EstPeriodeUtilisee(TablePeriode().NumeroCourant()));
}

bool SupprimerPeriodeCourante() {
  TTableDomaine& t = TablePeriode();
  // The protection is tested here as well, so standard and special periods stay whichever request
  // leads to the deletion.
  if (t.Xi() == nullptr || !t.Existe(t.NumeroCourant()) || EstPeriodeProtegee()) return false;
  return t.Supprimer();
}

void SupprimerPeriodesLibres() { ParcourirPeriodes(SupprimerPeriodeCourante); }

void AjusterPeriodesAFinAnnee(TDateTime fin) {
  if (g_periode == nullptr || g_periode->Xi() == nullptr || g_periode->Nombre() == 0) return;
  ParcourirPeriodes([fin] {
    // A copy, because the calls below modify the current record while the tests still need its
    // former dates.
    const TArticlePeriode p = PeriodeCourante();
    // With an end of year at day 100, a period from 110 to 120 becomes 100 to 100 and one from 90
    // to 120 becomes 90 to 100. The start is moved first, so the period does not end before it
    // starts between the two writes.
    if (p.DateDebut > 0 && p.DateDebut >= fin) {
      ModifierDebutPeriodeCourante(fin);
      ModifierFinPeriodeCourante(fin);
    } else if (p.DateFin > fin) {
      ModifierFinPeriodeCourante(fin);
    }
    return false;
  });
}

// ---------------------------------------------------------------- descriptions and selection

void LirePeriode(uint32_t periode, TDescriptionPeriode& d) {
  d = {};
  const TParametresBase& b = ParametresBase();
  TTableDomaine& t = TablePeriode();
  // Period 0 or an unknown one is described as the whole school year, genre 1, with the period
  // number left at its default.
  if (t.Xi() == nullptr || periode == 0 || !t.Existe(periode)) {
    d.Genre = 1;
    d.Debut = b.DebutAnneeScolaire;
    d.Fin = b.FinAnneeScolaire;
    return;
  }
  TTableDomaine::TPosition position(t);
  LireArticleXi(t.Xi(), periode);
  const TArticlePeriode& p = PeriodeCourante();
  d.Genre = p.Libre != 0 ? 4 : 2;
  d.NumeroPeriode = periode;
  d.DecoupageRang = DecoupageRang(p.Decoupage, p.Rang);
  // Only a free period uses the dates of its own record; a standard one takes its dates from the
  // base's boundaries below.
  if (p.Libre != 0) {
    d.Debut = DonnerDebutPeriodeCourante();
    d.Fin = DonnerFinPeriodeCourante();
    return;
  }
  const double s = b.DebutAnneeScolaire, e = b.FinAnneeScolaire;
  // B[0] and B[1] are the first days of trimesters 2 and 3, and B[2] is the end of trimester 3;
  // B[3] is the first day of semester 2 and B[4] its end. Each earlier period stops the day before
  // the next one starts.
  const double* B = b.BornesDecoupage;
  switch (p.Decoupage) {
    case 1:
      d.Debut = p.Rang == 0 ? s : (p.Rang == 1 ? B[0] : B[1]);
      d.Fin = p.Rang == 0 ? B[0] - 1 : (p.Rang == 1 ? B[1] - 1 : B[2]);
      break;
    case 2:
      d.Debut = p.Rang == 0 ? s : B[3];
      d.Fin = p.Rang == 0 ? B[3] - 1 : B[4];
      break;
    case 3:
      d.Debut = s;
      d.Fin = e;
      break;
    default:
      break;
  }
}

void ConstruireDescriptionPeriode(uint8_t genre, uint32_t periode, TDateTime debut, TDateTime fin,
                                  TDescriptionPeriode& d) {
  d = {};
  switch (genre) {
    case 0:
    case 1:
      d.Debut = ParametresBase().DebutAnneeScolaire;
      d.Fin = ParametresBase().FinAnneeScolaire;
      break;
    case 2:
    case 4:
      LirePeriode(periode, d);
      break;
    case 3:
      d.Debut = debut;
      d.Fin = fin;
      break;
    default:
      break;
  }
  // Written last because LirePeriode sets a genre of its own: a request of genre 2 for an unknown
  // period keeps genre 2 but carries the school year's dates.
  d.Genre = genre;
}

void DonnerDatesPeriodeSelectionnee(TDescriptionPeriode& d) {
  const TSelectionPeriode& s = SelectionPeriode();
  // The two dates from the base parameters are used only when the selected genre is 3.
  ConstruireDescriptionPeriode(s.Genre, s.Periode, ParametresBase().DebutSelectionDates,
                               ParametresBase().FinSelectionDates, d);
}

void InitialiserSelectionPeriode(const std::vector<uint32_t>& periodes) {
  // Starting values in the stored form: 2 stands for trimester 1 and, in the next place, for
  // semester 1 (period 4).
  static constexpr int32_t DEFAUTS[5] = {0, 2, 2, 1, 0};
  int32_t* memorise = ParametresBase().PeriodeCouranteParDecoupage;
  std::copy(std::begin(DEFAUTS), std::end(DEFAUTS), memorise);
  TSelectionPeriode& s = SelectionPeriode();
  // Walked backwards so that the first period of the list is the one left selected, while the
  // later ones still set the memory of their divisions. The list {5, 3} remembers trimester 3,
  // then selects semester 2. An empty list resets the memory but leaves the selected period alone.
  for (auto it = periodes.rbegin(); it != periodes.rend(); ++it) {
    const uint32_t n = *it;
    s.Genre = 2;
    // Period 1 or a free period selects trimester 1 and discards what the later entries of the
    // list had stored: {1, 5} ends with semester 1 remembered, not semester 2.
    if (n == 1 || n > 6) {
      s.Decoupage = 1;
      s.Periode = 1;
      std::copy(std::begin(DEFAUTS), std::end(DEFAUTS), memorise);
      continue;
    }
    s.Periode = n;
    if (n <= 3) {
      s.Decoupage = 1;
      memorise[1] = int32_t(n) + 1;
    } else if (n <= 5) {
      s.Decoupage = 2;
      memorise[2] = int32_t(n) - 2;
    } else {
      s.Decoupage = 3;
      memorise[3] = 1;
    }
  }
  DonnerDatesPeriodeSelectionnee(s.Description);
}

// The first trimester, the periods the base remembers per division left as they were read.
void SelectionnerPremierePeriodeAuChargement() {
  TSelectionPeriode& s = SelectionPeriode();
  s.Genre = 2;
  s.Periode = 1;
  s.Decoupage = 1;
  DonnerDatesPeriodeSelectionnee(s.Description);
}

uint8_t GenreSelectionPeriode() { return SelectionPeriode().Genre; }
uint32_t PeriodeSelectionnee() { return SelectionPeriode().Periode; }
uint8_t DecoupageSelection() { return SelectionPeriode().Decoupage; }
const TDescriptionPeriode& DescriptionSelection() { return SelectionPeriode().Description; }

void SelectionnerPeriode(uint8_t genre, uint32_t periode) {
  TSelectionPeriode& s = SelectionPeriode();
  int32_t* memorise = ParametresBase().PeriodeCouranteParDecoupage;
  s.Genre = genre;
  s.Periode = periode;
  // A number outside 1 to 6 changes the selected period but neither the division nor the
  // remembered periods, so leaving a free period can return to the former ones.
  if (periode >= 1 && periode <= 3) {
    s.Decoupage = 1;
    memorise[1] = int32_t(periode) + 1;
  } else if (periode == 4 || periode == 5) {
    s.Decoupage = 2;
    memorise[2] = int32_t(periode) - 2;
  } else if (periode == 6) {
    s.Decoupage = 3;
    memorise[3] = 1;
  }
  // Refreshed after the other fields, from which it is computed.
  DonnerDatesPeriodeSelectionnee(s.Description);
}

TSelectionPeriodeSauvee::TSelectionPeriodeSauvee() {
  const TSelectionPeriode& s = SelectionPeriode();
  genre_ = s.Genre;
  decoupage_ = s.Decoupage;
  periode_ = s.Periode;
  description_ = s.Description;
  // The five remembered values are saved too, because SelectionnerPeriode overwrites them; the
  // destructor puts them back into the parameters that ParametresBase() returns at that moment.
  std::copy_n(ParametresBase().PeriodeCouranteParDecoupage, 5, memorise_);
}

TSelectionPeriodeSauvee::~TSelectionPeriodeSauvee() {
  TSelectionPeriode& s = SelectionPeriode();
  s.Genre = genre_;
  s.Decoupage = decoupage_;
  s.Periode = periode_;
  // The saved description is put back as it was, not computed again.
  s.Description = description_;
  std::copy_n(memorise_, 5, ParametresBase().PeriodeCouranteParDecoupage);
}

uint32_t DonnerNumeroPeriodeDeDecoupage(uint8_t decoupage) {
  const TSelectionPeriode& s = SelectionPeriode();
  // Outside the standard genre, a selected number is returned whatever the division asked for.
  // Otherwise the period remembered for that division answers.
  if (s.Genre != 2 && s.Periode != 0) return s.Periode;
  const int32_t* memorise = ParametresBase().PeriodeCouranteParDecoupage;
  switch (decoupage) {
    case 1: return uint32_t(memorise[1] - 1);
    case 2: return uint32_t(memorise[2] + 2);
    case 3: return 6;
    default: return 0;
  }
}

bool EstPeriodeCouranteDansSelection(bool strict) {
  const TSelectionPeriode& s = SelectionPeriode();
  const TArticlePeriode& p = PeriodeCourante();
  switch (s.Description.Genre) {
    case 0:
      return true;
    case 1:
      // The whole year takes in the standard periods only.
      return p.Libre == 0 && p.Decoupage != 0;
    case 2: {
      const uint8_t decoupage = uint8_t(s.Description.DecoupageRang), rang = uint8_t(s.Description.DecoupageRang >> 8);
      // In the selection's own division the rank must match; the year has no rank to compare, so
      // the selected number is tested instead.
      if (p.Decoupage == decoupage) return decoupage == 3 ? s.Periode == 6 : p.Rang == rang;
      // From here on the period belongs to another division than the selection: a strict test
      // refuses it, a loose one compares it with the period remembered for its own division.
      if (strict) return false;
      const int32_t* memorise = ParametresBase().PeriodeCouranteParDecoupage;
      // The memory holds rank + 2, so a stored 3 accepts rank 1, the second trimester.
      if (p.Decoupage == 1) return p.Rang == memorise[1] - 2;
      if (p.Decoupage == 2) return memorise[2] >= 2 && memorise[2] == p.Rang + 2;
      return p.Decoupage == 3 && s.Periode == 6;
    }
    default:
      // Dates of assessments and their relations belong to the grades' tables.
      return false;
  }
}

bool EstPeriodeDansSelection(uint32_t periode, bool strict) {
  if (periode == 0) return false;
  return SurPeriode(periode, false, [strict](const TArticlePeriode&) { return EstPeriodeCouranteDansSelection(strict); });
}

int32_t ComparerDecoupageRang(uint16_t a, uint16_t b) {
  const uint8_t da = uint8_t(a), db = uint8_t(b);
  if (da != db) return da < db ? -1 : 1;
  // Ranks count only within trimesters or semesters; two periods of any other common division
  // compare equal.
  if (da != 1 && da != 2) return 0;
  const uint8_t ra = uint8_t(a >> 8), rb = uint8_t(b >> 8);
  return ra < rb ? -1 : (ra > rb ? 1 : 0);
}

int32_t ComparerDescriptionsPeriode(const TDescriptionPeriode& a, const TDescriptionPeriode& b) {
  // The genre orders first. Two descriptions of genre 0, or two of genre 1, are equal whatever
  // their dates.
  if (a.Genre != b.Genre) return a.Genre < b.Genre ? -1 : 1;
  switch (a.Genre) {
    case 2:
      return ComparerDecoupageRang(a.DecoupageRang, b.DecoupageRang);
    case 3:
      return a.Debut != b.Debut ? Signe(a.Debut, b.Debut) : Signe(a.Fin, b.Fin);
    case 4:  // free periods: by their period numbers
      return a.NumeroPeriode < b.NumeroPeriode ? -1 : (a.NumeroPeriode > b.NumeroPeriode ? 1 : 0);
    default:
      return 0;
  }
}

// ---------------------------------------------------------------- period numbers

uint32_t DonnerPremierNumeroDecoupage(uint8_t decoupage) { return decoupage == 2 ? 4 : (decoupage == 3 ? 6 : 1); }
void NormaliserNumeroPeriode(uint32_t& periode) {
  // Merges all standard periods, and 0, into 1; free periods keep their number.
  if (periode <= 6) periode = 1;
}
bool EstNumeroPeriodeUnOuLibre(uint32_t periode) { return periode == 1 || periode > 6; }

int32_t DonnerRangDansDecoupage(uint32_t periode) {
  if (periode == 6) return 1;
  // This is a code rather than the stored rank: periods 1, 2 and 3 give 2, 3 and 1, and periods 4
  // and 5 give 2 and 3. DonnerNumeroDeRangDansDecoupage is its inverse and has to change with it.
  return periode >= 1 && periode <= 5 ? int32_t(periode % 3) + 1 : 0;
}

uint32_t DonnerNumeroDeRangDansDecoupage(int32_t code, uint8_t decoupage) {
  switch (decoupage) {
    case 1: return code == 1 ? 3 : (code == 2 ? 1 : (code == 3 ? 2 : 0));
    case 2: return code == 2 ? 4 : (code == 3 ? 5 : 0);
    case 3: return code == 1 ? 6 : 0;
    default: return 0;
  }
}

int32_t DonnerCodeDecoupageRang(uint16_t decoupageRang) {
  const uint8_t decoupage = uint8_t(decoupageRang), rang = uint8_t(decoupageRang >> 8);
  if (decoupage == 1 && rang <= 2) return rang + 1;
  if (decoupage == 2 && rang <= 1) return rang + 5;
  // Trimesters give 1 to 3 and semesters 5 and 6; everything else, the year included, gives 8.
  return 8;
}

uint32_t DonnerPeriodeDansDecoupage(uint32_t p, uint8_t decoupage) {
  // Numbers not listed come back unchanged, free periods among them.
  switch (decoupage) {
    case 1: return p == 4 || p == 6 ? 1 : p == 5 ? 2 : p;
    case 2: return p == 1 || p == 6 ? 4 : p == 2 ? 5 : p;
    case 3: return p == 1 || p == 4 ? 6 : p;
    default: return p;
  }
}

void AdapterNumeroPeriodeAuDecoupageClasse(uint32_t& periode, uint32_t classe) {
  const TCrochetsPeriode& c = CrochetsPeriode();
  // The high bit of the class's division is dropped. A hook result of -1 becomes 127, which
  // matches no division and leaves the number as it is.
  if (c.DonnerDecoupageClasse) periode = DonnerPeriodeDansDecoupage(periode, uint8_t(c.DonnerDecoupageClasse(classe) & 0x7F));
}

uint16_t DonnerDecoupageRangDeDate(uint8_t decoupage, TDateTime date) {
  const TParametresBase& b = ParametresBase();
  // The result 0 means no division: the date is before the school year, or on or after its end.
  if (date < b.DebutAnneeScolaire || date >= b.FinAnneeScolaire) return 0;
  const double* B = b.BornesDecoupage;
  switch (decoupage) {
    case 1: return DecoupageRang(1, date <= B[0] ? 0 : (date <= B[1] ? 1 : 2));
    case 2: return DecoupageRang(2, date <= B[3] ? 0 : 1);
    default: return DecoupageRang(decoupage, 0);
  }
}

bool ConvertirPeriodeDansDecoupage(uint32_t& periode, uint8_t decoupage, TDateTime date) {
  const uint16_t actuel = DonnerDecoupageRangPeriode(periode);
  if (date > 0) {
    const uint16_t dr = DonnerDecoupageRangDeDate(decoupage, date);
    if (const uint32_t n = ChercherPeriodeDecoupage(uint8_t(dr), uint8_t(dr >> 8))) {
      periode = n;
      return true;
    }
  }
  // Without a usable date the rank is carried over: trimester 3 and semester 2 correspond to each
  // other, and everything else goes to the first period of the target division. When that one is
  // missing too, `periode` is left untouched.
  const uint8_t de = uint8_t(actuel), rang = uint8_t(actuel >> 8);
  uint8_t equivalent = 0;
  if (de == 1 && decoupage == 2) equivalent = rang == 2 ? 1 : 0;
  if (de == 2 && decoupage == 1) equivalent = rang == 1 ? 2 : 0;
  if (const uint32_t n = ChercherPeriodeDecoupage(decoupage, equivalent)) {
    periode = n;
    return true;
  }
  return false;
}

void DonnerDatesPeriodePourClasse(uint32_t classe, const TDescriptionPeriode& description, TDateTime& debut,
                                  TDateTime& fin) {
  const TCrochetsPeriode& c = CrochetsPeriode();
  // A missing hook counts as a class without a known division, which gets the whole school year.
  const int32_t type = c.DonnerDecoupageClasse ? c.DonnerDecoupageClasse(classe) : -1;
  if (type < 0) {
    debut = ParametresBase().DebutAnneeScolaire;
    fin = ParametresBase().FinAnneeScolaire;
  } else {
    TDescriptionPeriode d = description;
    uint32_t n = d.NumeroPeriode;
    if (n >= 1 && n <= 6) {
      const int32_t t = type & 0x7F;
      // Brings a standard period into the class's division: for trimesters 5 gives 2, and 4 and 6
      // give 1; for semesters 3 gives 5, and 1, 2 and 6 give 4.
      if (t == 1 && n >= 4) n = n == 5 ? 2 : 1;
      else if (t == 2) n = n == 3 ? 5 : (n == 4 || n == 5 ? n : 4);
      else if (t == 3) n = 6;
      // Read again only when the number changed, so the caller's dates are kept otherwise.
      if (n != d.NumeroPeriode) LirePeriode(n, d);
    }
    const bool propres = d.Genre == 4 && (PeriodeADateDebut(n) || PeriodeADateFin(n));
    // A free period with no date of its own keeps these zeros, as neither branch below applies to
    // it.
    debut = fin = 0;
    if (n >= 1 && n <= 6) {
      // The class's own boundaries when its table gives them, else the base's.
      const auto borne = [&](uint32_t numero, TDateTime sinon) {
        const TDateTime b = c.DonnerFinPeriodeClasse ? c.DonnerFinPeriodeClasse(classe, numero) : 0;
        return b != 0 ? b : sinon;
      };
      // A period starts the day after the class's previous one ends: if period 1 ends on day 100,
      // period 2 starts on 101. Without a class boundary the -1 and +1 cancel out and d.Debut
      // remains. Periods 1, 4 and 6 open their division and have no previous one.
      debut = n == 1 || n == 4 || n == 6 ? d.Debut : borne(n - 1, d.Debut - 1) + 1;
      fin = borne(n, d.Fin);
    } else if (n == 0 || propres) {
      debut = d.Debut;
      fin = d.Fin;
    }
  }
  // Class and base boundaries can be mixed, so the end is raised to the start when it falls before
  // it.
  if (fin < debut) fin = debut;
}

// ---------------------------------------------------------------- calendar

TDateTime DonnerDebutSemaineCourante(int32_t indice) {
  double jour = JourPeriode(MaintenantCalendrier());
  const int32_t premier = ParametresBase(indice).PremierJourSemaine;
  // The ISO day is renumbered so that Sunday is 1 and Monday 2. With a first day of 2, a Wednesday
  // (4) goes back two days. The limit of seven steps ends the loop when the parameter matches no
  // day.
  for (int32_t pas = 0; pas < 7 && JourDeSemaineIso(jour) % 7 + 1 != premier; ++pas) --jour;
  return jour;
}

void DonnerSemaineCourante(int32_t indice, TDateTime& debut, TDateTime& fin) {
  const TParametresBase& b = ParametresBase(indice);
  // The length of the school year counted from the start of its first week; past this limit the
  // last seven days before it are returned.
  const double limite = (b.FinAnneeScolaire - b.DebutAnneeScolaire) + DebutPremiereSemaine(indice);
  if (JourPeriode(MaintenantCalendrier()) <= limite)
    debut = std::max(DonnerDebutSemaineCourante(indice), b.DebutAnneeScolaire);
  else
    debut = limite - 7;
  // Stops the week on the day before the limit.
  fin = std::min(debut + 6, limite - 1);
}

void DonnerSemainePrecedente(TDateTime& debut, TDateTime& fin) {
  const double s = ParametresBase().DebutAnneeScolaire, f = DebutPremiereSemaine();
  const double semaine = DonnerDebutSemaineCourante();
  debut = semaine - 7;
  if (debut > s) {
    fin = semaine - 1;
  } else {
    debut = s;
    // At the start of the year the range runs from the first school day to the end of the first
    // week: with s = 100 and f = 98 it is 100 to 104. If that week ends by s, seven days are added
    // to s instead.
    fin = f + 6 > s ? f + 6 : debut + 7;
  }
}

TDateTime DonnerPremierJourMoisCourant() {
  const TDateDecodee d = DecoderDate(MaintenantCalendrier());
  return EncoderDate(d.Annee, d.Mois, 1);
}

void DonnerMoisCourant(TDateTime& debut, TDateTime& fin) {
  const double s = ParametresBase().DebutAnneeScolaire, e = ParametresBase().FinAnneeScolaire;
  const double mois = DonnerPremierJourMoisCourant();
  if (mois < e) {
    debut = std::max(mois, s);
  } else {
    const TDateDecodee d = DecoderDate(e);
    debut = EncoderDate(d.Annee, d.Mois, 1);
  }
  // Decoded from `debut`, not from today: before the school year starts, `debut` has been moved to
  // its first day and the month's end must follow it.
  const TDateDecodee d = DecoderDate(debut);
  fin = std::min(EncoderDate(d.Annee, d.Mois, NombreJoursDuMois(d.Annee, d.Mois)), e);
}

void DonnerJourCourant(TDateTime& debut, TDateTime& fin) {
  const double s = ParametresBase().DebutAnneeScolaire, e = ParametresBase().FinAnneeScolaire;
  const double jour = JourPeriode(MaintenantCalendrier());
  // Both ends are the same day, brought to the nearest end of the school year when today lies
  // outside it.
  debut = fin = jour < s ? s : (jour > e ? e : jour);
}

}  // namespace korvale
