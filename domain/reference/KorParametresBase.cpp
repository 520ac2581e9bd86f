/*
 * Holds one parameters record per base and does the school-calendar arithmetic that rests on it.
 * The record is a raw byte block, read and written whole with the base file, which the rest of the
 * code views as a typed structure. The first-week date is kept beside the record: it is derived
 * from the year's start and the week's first day, and week numbers, the latest year end and data
 * shifts are computed from it, so it must be recomputed when either changes. Install routines at
 * the end hand these functions to the base, student and class units through hooks.
 */
#include "domain/reference/KorParametresBase.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <ctime>
#include <random>

#include "foundation/system/DateHeure.h"
#include "foundation/system/MethodesCalendrier.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "netbase/ExceptionNet.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "network/transport/HorlogeTransport.h"
#include "domain/reference/KorJourFerie.h"
#include "domain/reference/KorLibellesHeures.h"
#include "domain/reference/KorModificationParametresBase.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveScolarite.h"
#include "domain/structure/TableDomaine.h"
#include "netbase/NetXiKor.h"
#include "users/MotDePasse.h"
#include "foundation/values/Octets.h"
#include "foundation/values/TexteCourt.h"
#include "domain/reference/KorPeriode.h"
#include "domain/schoollife/KorAbsenceDatee.h"

namespace korvale {
namespace {

// A function-local static is built on first use, so the records can be reached even while other
// units are still initialising their globals.
std::array<TypeInfosBase, NOMBRE_BASES>& Infos() {
  static std::array<TypeInfosBase, NOMBRE_BASES> infos;
  return infos;
}

// Draws from 0 to 65534, so 65535 is never returned. The generator is static and is therefore
// seeded once per run.
uint16_t NumeroAuHasard() {
  static std::mt19937 generateur{std::random_device{}()};
  return static_cast<uint16_t>(std::uniform_int_distribution<int>(0, 65534)(generateur));
}

// The local date and time as a day count.
TDateTime Maintenant() {
  const time_t t = ::time(nullptr);
  std::tm l{};
  TDateTime date = 0, heure = 0;
  if (localtime_r(&t, &l) == nullptr || !EssayerEncoderDate(l.tm_year + 1900, l.tm_mon + 1, l.tm_mday, date)) return 0;
  // A leap second can make tm_sec 60, so it is brought back to 59 before encoding. A failed
  // conversion has already returned 0.
  EssayerEncoderHeure(l.tm_hour, l.tm_min, l.tm_sec > 59 ? 59 : l.tm_sec, 0, heure);
  return date + heure;
}

void EcrireBloc(TNetBase& base, IFormatter& formatter) {
  TFlux* flux = formatter.DonnerFlux();
  const TServicesSauvegardeBase& sauvegarde = DonnerServicesSauvegardeBase();
  // The hook runs before the block is written, so what it changes in the record of base 0 is part
  // of what goes to the file.
  if (flux != nullptr && base.DonnerIndex() == 0 && sauvegarde.AvantEcriture)
    sauvegarde.AvantEcriture(DonnerInfosBase(0));
  if (flux == nullptr ||
      !EcrireBlocParametres(*flux, DonnerInfosBase(base.DonnerIndex()), base.DonnerVersion(), base.DonnerNombreTables(),
                            Maintenant()))
    throw EExceptionEcritureFichier(
        IPtr<IResultat>(new TErreur("Erreur \xE9" "criture du bloc de param\xE8tres de " + base.DonnerNomFichier())));
}

void LireBloc(TNetBase& base, IFormatter& formatter) {
  TFlux* flux = formatter.DonnerFlux();
  // Without a stream the read is skipped and the record stays as it is, whereas EcrireBloc throws
  // in the same case.
  if (flux == nullptr) return;
  TypeVersion version;
  uint16_t professeur = 0;
  std::string erreur;
  // Result 3 means that the file comes from a later version and abandons the read; 0 is a read
  // error with its text in erreur. Other results carry on.
  switch (LireBlocParametres(*flux, DonnerInfosBase(base.DonnerIndex()), version, professeur, base.DonnerIndex() != 0,
                             erreur)) {
    case 3:
      throw EExceptionAbandonLecture(
          IPtr<IResultat>(new TErreur("Lecture de base ult\xE9rieure impossible : " +
                                      FormaterVersion(version, false, 4, ""))),
          3);
    case 0:
      throw EExceptionLectureStream(IPtr<IResultat>(new TErreur(erreur + " (" + base.DonnerNomFichier() + ")")));
    default:
      break;
  }
  // The tables are declared for the block's version: a block naming none would leave a base
  // without its tables.
  if (version.Majeur == 0)
    throw EExceptionLectureStream(IPtr<IResultat>(
        new TErreur("Version de base invalide : " + FormaterVersion(version, false, 4, "") + " (" +
                    base.DonnerNomFichier() + ")")));
  // The header's teacher word (w4) names no one: the session's teacher comes from its
  // authenticated connection only, and the base this server reads is the whole base it serves to
  // every session, never one teacher's share (so the read does not restrict it).
  const TServicesSauvegardeBase& sauvegarde = DonnerServicesSauvegardeBase();
  if (base.DonnerIndex() == 0 && sauvegarde.ApresLecture) sauvegarde.ApresLecture(DonnerInfosBase(0), version);
  // The tables are declared for the version the block gives; an older file is converted.
  if (!VersionsEgales(version, base.DonnerVersion(), 4)) {
    // The versions differ at depth 4 here; the tables' data are made again only if they also
    // differ at depth 3. The comparison must come before DefinirVersion, which replaces the base's
    // version.
    const bool autreDisposition = !VersionsEgales(version, base.DonnerVersion(), 3);
    base.DefinirVersion(version, true);
    // Tables declared again are new ones, without data: the files read after this one fill
    // them. Only the tables' data are made (the parameters just read stay as read).
    if (autreDisposition) base.TNetBase::InitialiserDonnees();
  }
  if (EstVersionAnterieureANumeros(version, 10, 0, 1, 0, 4)) base.CommencerOperation(OP_Conversion);
}

// The block read from the file into a scratch record (defaults first) against the base's record:
// the whole parameters record, then each ident counter.
TErreur* VerifierBloc(TNetBase& base, IFormatter& formatter) {
  const std::string titre = "VerifierDonneeFichierAmorce : Erreur de synchronisation";
  TFlux* flux = formatter.DonnerFlux();
  // A null result means that nothing differs, and also that there was no stream to compare with.
  if (flux == nullptr) return nullptr;
  // Read over a copy of the live record: what the file does not keep (the dialling code, the
  // initialised mark, the references beside the record) keeps its live value.
  const TypeInfosBase& vivant = DonnerInfosBase(base.DonnerIndex());
  // A copy, so that reading the file cannot disturb the live record.
  TypeInfosBase lu = vivant;
  TypeVersion version;
  uint16_t professeur = 0;
  std::string erreur;
  // Only result 1 counts as a full read. A failure with no error text is reported as a file of a
  // later version.
  if (LireBlocParametres(*flux, lu, version, professeur, base.DonnerIndex() != 0, erreur) != 1) {
    TErreur* e = new TErreur(titre);
    e->AjouterSousResultat(new TErreur(erreur.empty() ? "Lecture de base ult\xE9rieure impossible" : erreur));
    return e;
  }
  const TypeInfosBase& memoire = vivant;
  TErreur* r = nullptr;
  // The parameters are compared as one block and give a single error, whatever the number of
  // differing bytes; each counter gives its own error with its index.
  if (lu.P != memoire.P) CumulerErreur(new TErreur("G_InfosBase non synchronis\xE9"), r, titre);
  for (int32_t i = 0; i < NOMBRE_COMPTEURS; ++i)
    if (lu.Compteurs[size_t(i)] != memoire.Compteurs[size_t(i)])
      CumulerErreur(new TErreur(FormaterTexte("compteur num\xE9ro %d non synchronis\xE9", {TArgFormat(i)})), r, titre);
  return r;
}

}  // namespace

TypeInfosBase& DonnerInfosBase(int32_t indice) {
  // An index outside the array, such as -1, stands for the current base. Every accessor built on
  // this one inherits that rule.
  if (indice < 0 || indice >= NOMBRE_BASES) indice = IndiceBaseCourante();
  return Infos()[static_cast<size_t>(indice)];
}

namespace {
const IHorlogeMurale* g_horlogeCalendrier = nullptr;
std::array<TDateTime, NOMBRE_BASES> g_debutPremiereSemaine{};
// Drops the time of day: 45000.75 becomes 45000. Dates must pass through it before being compared
// as whole days.
double JourCalendrier(TDateTime date) { return std::floor(date); }
}  // namespace

// The pointer is kept, not owned: the clock must outlive its use here. Null goes back to the
// system clock.
void DefinirHorlogeCalendrier(const IHorlogeMurale* horloge) { g_horlogeCalendrier = horloge; }
TDateTime MaintenantCalendrier() {
  return (g_horlogeCalendrier ? *g_horlogeCalendrier : HorlogeMuraleSysteme()).Maintenant();
}

// Returns a reference that CalculerDebutPremiereSemaine fills; it is 0 until then. The index
// follows the same rule as DonnerInfosBase.
TDateTime& DebutPremiereSemaine(int32_t indice) {
  if (indice < 0 || indice >= NOMBRE_BASES) indice = IndiceBaseCourante();
  return g_debutPremiereSemaine[size_t(indice)];
}

bool EstDemiJourneeOuvreeDate(int32_t demiJournee, bool feries, TDateTime date) {
  const TParametresBase& p = ParametresBase();
  const double jour = JourCalendrier(date);
  // Both ends of the school year are included, and a half-day other than 0 (morning) or 1
  // (afternoon) is answered as not worked.
  if (jour < p.DebutAnneeScolaire || jour > p.FinAnneeScolaire || demiJournee < 0 || demiJournee > 1) return false;
  // Two entries per day from Monday: Tuesday afternoon is 2 * (2 - 1) + 1 = 3.
  if (p.DemiJourneesOuvrees[2 * (JourDeSemaineIso(jour) - 1) + demiJournee] == 0) return false;
  return !feries || !EstJourFerie(jour);
}

bool EstJourOuvre(bool feries, TDateTime date) {
  const TParametresBase& p = ParametresBase();
  const double jour = JourCalendrier(date);
  if (jour < p.DebutAnneeScolaire || jour > p.FinAnneeScolaire) return false;
  if (p.JoursOuvres[JourDeSemaineIso(jour) - 1] == 0) return false;
  // With feries true a public holiday counts as not worked; with false only the year's limits and
  // the weekly pattern decide.
  return !feries || !EstJourFerie(jour);
}

int32_t CompterJoursOuvresSemaine(int32_t indice) {
  int32_t n = 0;
  for (uint8_t j : ParametresBase(indice).JoursOuvres) n += j != 0 ? 1 : 0;
  return n;
}

int32_t CompterJoursOuvresEntre(TDateTime premier, TDateTime dernier) {
  int32_t n = 0;
  // Both days are included and holidays are left out. If premier falls after dernier the loop does
  // not run and the count is 0.
  for (double jour = JourCalendrier(premier); jour <= JourCalendrier(dernier); ++jour) n += EstJourOuvre(true, jour);
  return n;
}

TDateTime DonnerDateReference(bool debutAnnee) {
  const TDateTime s = ParametresBase().DebutAnneeScolaire;
  if (debutAnnee) return s;
  const double aujourdhui = JourCalendrier(MaintenantCalendrier());
  // Today serves as reference only within the 364 days (52 weeks) that begin at the year's start;
  // before or after them the start itself is returned.
  return s <= aujourdhui && aujourdhui < s + 364 ? aujourdhui : s;
}

void CalculerDebutPremiereSemaine(int32_t indice) {
  TParametresBase& p = ParametresBase(indice);
  double f = JourCalendrier(p.DebutAnneeScolaire);
  // Run-time weekday: 1 Sunday to 7 Saturday.
  for (int32_t pas = 0; pas < 7 && JourDeSemaineIso(f) % 7 + 1 != p.PremierJourSemaine; ++pas) --f;
  // Stored before the year's end is touched, because ModifierFinAnneeScolaire checks its date
  // against this value.
  DebutPremiereSemaine(indice) = f;
  // 52 weeks are 364 days, so the last usable day is f + 363; a year that runs past it is cut
  // there.
  if (f + 363 < p.FinAnneeScolaire) ModifierFinAnneeScolaire(indice, f + 363);
}

bool ModifierFinAnneeScolaire(int32_t indice, TDateTime date) {
  TParametresBase& p = ParametresBase(indice);
  // The end must fall strictly after the start and no later than the last day of week 52.
  // Otherwise nothing is written and the answer is false.
  if (!(p.DebutAnneeScolaire < date && date <= DebutPremiereSemaine(indice) + 363)) return false;
  p.FinAnneeScolaire = date;
  // Called after the new end is stored, since the adjustment reads it from the record.
  AjusterDatesDecoupageAFinAnnee(indice);
  return true;
}

namespace {
// The free range and the boundaries: through their setters (the current base) or directly.
// `selection` null: only the range's end, E.
void EcrireDatesDecoupage(int32_t indice, bool parOrdres, const double* selection, const double (&bornes)[6],
                          const bool (&lesquelles)[6]) {
  TParametresBase& p = ParametresBase(indice);
  // The setters act on the current base only, so any other base is written directly even when
  // orders were asked for.
  const bool ordres = parOrdres && (indice < 0 || indice == IndiceBaseCourante());
  // Without a selection the start keeps its stored value and the end follows the year's end.
  const double debut = selection ? selection[0] : p.DebutSelectionDates;
  const double fin = selection ? selection[1] : p.FinAnneeScolaire;
  if (ordres) {
    if (selection) ModifierParametreDate(CodeModifierDebutSelectionDates, debut);
    ModifierParametreDate(CodeModifierFinSelectionDates, fin);
  } else {
    p.DebutSelectionDates = debut;
    p.FinSelectionDates = fin;
  }
  for (int32_t i = 0; i < 6; ++i) {
    // A boundary whose flag is false keeps its date.
    if (!lesquelles[i]) continue;
    if (ordres)
      ModifierBorneDecoupage(i, bornes[i]);
    else
      p.BornesDecoupage[i] = bornes[i];
  }
}

// The default boundaries of the year S to E.
void BornesParDefaut(const TParametresBase& p, double (&bornes)[6]) {
  const double s = p.DebutAnneeScolaire, e = p.FinAnneeScolaire;
  const int32_t l = static_cast<int32_t>(std::trunc(e - s));
  // Ends of trimesters 1 to 3, of semesters 1 and 2, then of the year. The divisions are on
  // integers: for l = 363 the dates are s + 90, s + 180, e, s + 181, e, e.
  const double defauts[6] = {s + l / 4, s + 2 * (l / 4), e, s + l / 2, e, e};
  std::copy(std::begin(defauts), std::end(defauts), bornes);
}
}  // namespace

void InitialiserDatesDecoupage(int32_t indice, bool parOrdres) {
  const TParametresBase& p = ParametresBase(indice);
  const double selection[2] = {p.DebutAnneeScolaire, p.FinAnneeScolaire};
  double bornes[6];
  BornesParDefaut(p, bornes);
  // Every boundary is replaced, so dates chosen by hand are lost; AjusterDatesDecoupageAFinAnnee
  // is the variant that keeps those still valid.
  EcrireDatesDecoupage(indice, parOrdres, selection, bornes, {true, true, true, true, true, true});
}

void AjusterDatesDecoupageAFinAnnee(int32_t indice, bool parOrdres) {
  const TParametresBase& p = ParametresBase(indice);
  const double e = p.FinAnneeScolaire;
  double bornes[6];
  BornesParDefaut(p, bornes);
  // The ends of trimesters 1 and 2 and of semester 1 go back to their default only when they fall
  // after the new year end. The other three coincide with that end and follow it each time.
  const bool lesquelles[6] = {p.BornesDecoupage[0] > e, p.BornesDecoupage[1] > e, true, p.BornesDecoupage[3] > e, true,
                              true};
  EcrireDatesDecoupage(indice, parOrdres, nullptr, bornes, lesquelles);
  // AjusterPeriodesAFinAnnee takes no base index, so the target base is made current for the rest
  // of this scope.
  TIndiceBaseTemporaire courante(indice < 0 || indice >= NOMBRE_BASES ? IndiceBaseCourante() : indice);
  AjusterPeriodesAFinAnnee(e);
}

void ModifierDebutAnneeScolaire(int32_t indice, const TOptionsDebutAnnee& options, TDateTime date) {
  TParametresBase& p = ParametresBase(indice);
  // Both old values are saved first: the steps below overwrite them, and the shifts at the end
  // need them.
  const double ancienDebut = p.DebutAnneeScolaire, ancienneSemaine = DebutPremiereSemaine(indice);
  const bool ordres = options.ParOrdres && (indice < 0 || indice == IndiceBaseCourante());
  if (ordres)
    ModifierParametreDate(CodeModifierDebutAnnee, date);
  else
    p.DebutAnneeScolaire = date;
  // The label is written again when the calendar year of the start changes, so moving the start
  // within one year keeps a label entered by hand unless it is forced.
  if (options.ForcerLibelle || DecoderDate(ancienDebut).Annee != DecoderDate(date).Annee) {
    const std::string libelle = TMethodesCalendrier::DonnerTexteAnneeScolaire(date);
    if (ordres)
      ModifierParametreTexte(CodeModifierLibelleAnneeScolaire, libelle);
    else
      p.LibelleAnneeScolaire.Ecrire(libelle);
  }
  // Must follow the new start and precede the end and the boundaries, which are computed from the
  // first week.
  CalculerDebutPremiereSemaine(indice);
  // The end is also recomputed when it falls before the new start or lies 364 days or more after
  // it, whatever the options say.
  if (options.RecalculerFin || p.FinAnneeScolaire < date || date + 364 <= p.FinAnneeScolaire)
    ModifierFinAnneeScolaire(indice, DebutPremiereSemaine(indice) + 363);
  InitialiserDatesDecoupage(indice, options.ParOrdres);
  CrochetsCalendrier().RafraichirCalendrier.Executer();
  // A start of 0 is a base that had no calendar yet, so there is nothing to shift.
  if (options.DecalerEleves && DonnerTableDomaine(".ELE") != nullptr && ancienDebut != 0 && ancienDebut != date)
    DeplacerAnneeScolaireEleves(date, ancienDebut);
  // Data are shifted by first week, not by start date: with weeks beginning on Monday, moving the
  // start from Tuesday to Thursday of one week shifts nothing.
  if (options.DecalerDonnees && ancienneSemaine != 0 && ancienneSemaine != DebutPremiereSemaine(indice))
    CrochetsCalendrier().DecalerDonnees.Executer(ancienneSemaine, DebutPremiereSemaine(indice));
}

void DecalerDonneesSurPremiereSemaine(TDateTime nouvelle) {
  TModificationBase modification;
  // The current first week is the origin of the shift, so this must run before that date is
  // replaced; the function does not store nouvelle itself.
  const TDateTime ancienne = DebutPremiereSemaine();
  CrochetsCalendrier().DecalerDonnees.Executer(ancienne, nouvelle);
  CrochetsCalendrier().DecalerCours.Executer(ancienne, nouvelle);
}

int32_t AjusterDonneesAuCalendrier(int32_t indice) {
  // The hook receives no index, so the base is made current while its subscribers run.
  TIndiceBaseTemporaire courante(indice < 0 || indice >= NOMBRE_BASES ? IndiceBaseCourante() : indice);
  CrochetsCalendrier().AjusterDonnees.Executer();
  return 0;
}

void AppliquerCalendrierAuxDonnees(int32_t indice) {
  TIndiceBaseTemporaire courante(indice < 0 || indice >= NOMBRE_BASES ? IndiceBaseCourante() : indice);
  CrochetsCalendrier().AppliquerCalendrier.Executer();
}

namespace {
constexpr double kDateOuverteCalendrier = 9223372036854775808.0;  // 2^63: an open end
TSemaineCourante g_semaineCourante;
}  // namespace

void DonnerPlageDatesDonnees(TDateTime& premier, TDateTime& dernier) {
  // Starts as an empty, inverted range, so that any real date can lower the first bound or raise
  // the second. With no data both values come back unchanged.
  premier = kDateOuverteCalendrier;
  dernier = 0;
  CrochetsCalendrier().PlageDates.Executer(false, premier, dernier);
}

void DonnerPlageDatesDonneesEtDevoirs(TDateTime& premier, TDateTime& dernier) {
  DonnerPlageDatesDonnees(premier, dernier);
  // The second pass, with true, widens the range found by the first instead of starting again.
  CrochetsCalendrier().PlageDates.Executer(true, premier, dernier);
}

void DonnerPlageDatesDonneesOuAnnee(TDateTime& premier, TDateTime& dernier) {
  DonnerPlageDatesDonnees(premier, dernier);
  // Both starting values still in place mean that no data were found. The exact comparison holds
  // because 2^63 is represented exactly in a double.
  if (premier == kDateOuverteCalendrier && dernier == 0) {
    premier = 0;
    dernier = DebutPremiereSemaine() + 363;
  }
}

void CalculerSemaineCourante(int32_t indice) {
  const TParametresBase& p = ParametresBase(indice);
  const double maintenant = MaintenantCalendrier(), f = DebutPremiereSemaine(indice);
  int32_t k = 0;
  // The + 1 keeps the whole last day inside the year, whatever the time. Ten and a half days after
  // f, 10.5 / 7 gives k = 1, the week from f + 7 to f + 13. Outside the year k stays 0.
  if (p.DebutAnneeScolaire <= maintenant && maintenant < p.FinAnneeScolaire + 1)
    k = static_cast<int32_t>(std::trunc((maintenant - f) / 7));
  // One value shared by all bases: it describes the base last computed, and does not follow the
  // clock until the next call.
  g_semaineCourante = {k, f + 7 * k, f + 7 * k + 6};
}

const TSemaineCourante& SemaineCourante() { return g_semaineCourante; }

TypeDomaineHebdomadaire DonnerDomaineSemaineCourante(int32_t indice) {
  const double aujourdhui = JourCalendrier(MaintenantCalendrier()), f = JourCalendrier(DebutPremiereSemaine(indice));
  const double fin = JourCalendrier(ParametresBase(indice).FinAnneeScolaire);
  // Weeks count from 1 here, unlike the k of CalculerSemaineCourante. Today at f + 10 gives week
  // 2; before f it is week 1, and after the year's end it is the week of that end, at most 52.
  int32_t semaine = 1;
  if (aujourdhui > fin)
    semaine = std::min(static_cast<int32_t>((fin - f) / 7) + 1, 52);
  else if (aujourdhui >= f)
    semaine = static_cast<int32_t>((aujourdhui - f) / 7) + 1;
  TypeDomaineHebdomadaire domaine;
  domaine.Ajouter(semaine);
  return domaine;
}

void DonnerDatesDuDomaine(int32_t indice, const TypeDomaineHebdomadaire& domaine, TDateTime& debut, TDateTime& fin) {
  const TParametresBase& p = ParametresBase(indice);
  debut = JourCalendrier(p.DebutAnneeScolaire);
  fin = JourCalendrier(p.FinAnneeScolaire);
  const int32_t premiere = TMethodesDomaine::DonnerPremiereSemaine(domaine);
  // An empty domain gives the whole school year.
  if (premiere == 0) return;
  const double f = JourCalendrier(DebutPremiereSemaine(indice));
  // Weeks 3 to 5 run from f + 14 to f + 34. The limits are then held within the year, since week 1
  // may begin before the year's start.
  debut = std::max(debut, f + 7.0 * (premiere - 1));
  fin = std::min(fin, f + 7.0 * TMethodesDomaine::DonnerDerniereSemaine(domaine) - 1);
}

TParametresBase& ParametresBase(int32_t indice) {
  // A typed view of the record's bytes, not a copy: writing through it changes what is saved, and
  // the structure's layout must match the file's block.
  return *reinterpret_cast<TParametresBase*>(DonnerInfosBase(indice).P.data());
}

TEntreeHeurePlace* EntreeHeurePlace(int32_t i, bool fin, int32_t indice) {
  std::vector<uint8_t>& tableau = fin ? DonnerInfosBase(indice).Tableau2 : DonnerInfosBase(indice).Tableau1;
  // Null when the entry does not exist. A valid pointer leads into the vector and must not be kept
  // across a resize or release of the table.
  if (i < 0 || (size_t(i) + 1) * sizeof(TEntreeHeurePlace) > tableau.size()) return nullptr;
  return reinterpret_cast<TEntreeHeurePlace*>(tableau.data() + size_t(i) * sizeof(TEntreeHeurePlace));
}

uint16_t LireNumeroInfosBase(const TypeInfosBase& infos) {
  // Low byte first: bytes 0x34 and 0x12 give 0x1234.
  return static_cast<uint16_t>(infos.P[4] | infos.P[5] << 8);
}

void AffecterNumeroInfosBase(TypeInfosBase& infos, uint16_t numero) {
  infos.P[4] = static_cast<uint8_t>(numero);
  infos.P[5] = static_cast<uint8_t>(numero >> 8);
}

void InitialiserParametresParDefaut(int32_t indice) {
  // Clears the whole record, so it comes first. The later steps depend on each other: the week's
  // first day before the calendar, the worked days before the half-days and the grid, and the grid
  // before the hour labels.
  DonnerDefauts(DonnerInfosBase(indice));
  TParametresBase& p = ParametresBase(indice);
  p.IdentiteEtablissement1.Ecrire("BELCROFT");
  p.NomEtablissement.Ecrire("BELCROFT");
  p.PremierJourSemaine = 2;
  p.MinutesParHeure = 60;
  ModifierDebutAnneeScolaire(indice, true, true, TMethodesCalendrier::DonnerDebutAnneeScolaire(MaintenantCalendrier()));
  InitialiserJoursOuvres(indice);
  DeduireDemiJourneesOuvrees(indice, true);
  InitialiserGrilleHoraire(indice, true);
  InitialiserLibellesHeures(indice, 1.0 / 3);
  InitialiserOptionsParDefaut(indice);
}

const uint8_t (&OptionsAbsencesParDefaut())[24] {
  static uint8_t bloc[24];
  // The static initialiser runs the lambda once, on the first call; later calls return the same
  // shared block.
  static const bool pret = [] {
    InitialiserBlocOptions24(bloc);
    bloc[0] = 1;
    return true;
  }();
  (void)pret;
  return bloc;
}

void InitialiserOptionsContenuBulletin(uint8_t (&bloc)[19]) { std::fill(std::begin(bloc), std::end(bloc), uint8_t(1)); }

void InitialiserPlagesSuspension(int32_t indice) {
  TParametresBase& p = ParametresBase(indice);
  p.ParametreDate900 = 0;
  std::memset(p.PlagesSuspensionImport, 0, sizeof p.PlagesSuspensionImport);
  // Hours are fractions of a day: 8:00 to 12:00, then 14:00 to 18:00. The other fields of both
  // ranges stay at zero from the memset.
  p.PlagesSuspensionImport[0].De = 1.0 / 3;
  p.PlagesSuspensionImport[0].A = 0.5;
  p.PlagesSuspensionImport[1].De = 7.0 / 12;
  p.PlagesSuspensionImport[1].A = 0.75;
}

void InitialiserImportAutomatique(int32_t indice) { InitialiserBloc360(DonnerInfosBase(indice)); }

void InitialiserBlocsAccesBase(int32_t indice) {
  TParametresBase& p = ParametresBase(indice);
  const std::string vide = TMotDePasse(std::string()).DonnerValeurCodee();
  const auto remplir = [&](uint8_t (&motDePasse)[20], uint8_t (&bloc)[24], uint8_t jours, uint8_t drapeau) {
    EcrireTexteCourt(motDePasse, 16, vide);
    // Bytes 7 to 11 and 21 to 23 are not written here and keep what the record held.
    std::fill(bloc, bloc + 7, jours);
    octets_le::EcrireU32(bloc + 12, 0);
    octets_le::EcrireU32(bloc + 16, 1);
    bloc[20] = drapeau;
  };
  remplir(p.MotDePasseCode1, p.BlocOptions1, 1, 1);
  remplir(p.MotDePasseCode2, p.BlocOptions2, 0, 0);
}

void InitialiserParametresAuDemarrage() {
  // Assumes that the current base already has its calendar: the current week is computed from its
  // stored first-week date.
  InitialiserSelectionPeriode({1});
  CalculerSemaineCourante();
}

void InitialiserOptionsParDefaut(int32_t indice) {
  TParametresBase& p = ParametresBase(indice);
  p.ParametresInitialises = 1;
  p.NomFichierDOS = 0;
  p.CompresserFichierDeNotes = p.AfficherMoyenneGenerale = p.ImprimerMoyenneGenerale = 1;
  p.DemiJourneesBrutes = p.GestionFilieres = 1;
  p.Entier1C = 0;
  p.AvecCours = p.OptionParametre2A = 0;
  p.ArrondiSuperieurBrevet = p.DecoupageParDefaut = 1;
  p.Octets2E[0] = p.Octets2E[1] = 0;
  // One current period per kind of division, by index; ModifierPeriodeCouranteDecoupage later
  // changes a single entry.
  const int32_t periodes[5] = {0, 2, 2, 1, 0};
  std::copy(std::begin(periodes), std::end(periodes), p.PeriodeCouranteParDecoupage);
  InitialiserBlocOptions24(p.BlocOptionsAbsences);
  InitialiserPlagesSuspension(indice);
  std::fill(std::begin(p.ModelesCourriersEtSMS), std::end(p.ModelesCourriersEtSMS), 0u);
  p.ParametreEntier968 = 0;
  p.GestionEntreprise = p.AfficherAppelsNonFaits = 1;
  p.AvecENT = p.AlarmeNbPagesImpression = 0;
  p.SeuilAlarmeNbPagesEleve = 100;
  p.ParametreAffichageAbsence = 0;
  p.DemiPension[0] = 1;
  p.DemiPension[1] = 0;
  p.OptionsBrevet[0] = p.OptionsBrevet[1] = 0;
  InitialiserParametresAffichageAbsence(indice);
  InitialiserOptionsContenuBulletin(p.OptionsContenuBulletin);
  p.DureeRetardParDefaut = 5;
  InitialiserImportAutomatique(indice);
  InitialiserBlocsAccesBase(indice);
  p.AfficherMS = 0;
  p.IndicatifTelephonique.Ecrire("+33");
}

void InitialiserParametresAffichageAbsence(int32_t indice) {
  uint8_t(&bloc)[17] = ParametresBase(indice).ParametresAffichageAbsence;
  std::fill(std::begin(bloc), std::end(bloc), uint8_t(1));
}

void InitialiserJoursOuvres(int32_t indice) {
  uint8_t* j = ParametresBase(indice).JoursOuvres;
  // Index 0 is Monday, so Monday to Saturday are worked and Sunday is not.
  std::fill(j, j + 6, uint8_t(1));
  j[6] = 0;
}

void DeduireDemiJourneesOuvrees(int32_t indice, bool mercrediSamediMatin) {
  TParametresBase& p = ParametresBase(indice);
  for (int32_t jour = 0; jour < 7; ++jour) {
    const bool ouvre = p.JoursOuvres[jour] != 0;
    p.DemiJourneesOuvrees[2 * jour] = ouvre;
    // Indices 2 and 5 are Wednesday and Saturday: with the option their afternoons are closed
    // while their mornings follow the day.
    p.DemiJourneesOuvrees[2 * jour + 1] = ouvre && !(mercrediSamediMatin && (jour == 2 || jour == 5));
  }
}

void InitialiserGrilleHoraire(int32_t indice, bool semainesAlternees) {
  TParametresBase& p = ParametresBase(indice);
  TGrilleHoraire& g = p.GrilleHoraire;
  // Needs MinutesParHeure and the worked days already set. With 60 minutes and six worked days:
  // steps of 30 minutes, 20 places a day, 120 in the worked week, 140 in seven days, and the
  // afternoon from place 10.
  g.PasHoraire = p.MinutesParHeure / 2;
  g.PlacesParHeure = 2;
  g.HeuresParJour = 10;
  g.PlacesParJour = 20;
  g.NombreJoursOuvres = CompterJoursOuvresSemaine(indice);
  g.PlacesParSemaineOuvree = g.NombreJoursOuvres * g.PlacesParJour;
  g.PlacesParSemaine = 7 * g.PlacesParJour;
  g.PremierePlaceApresMidi = g.PlacesParJour / 2;
  // Odd weeks get 1 and even weeks 0. Without the option the existing pattern is left alone.
  if (semainesAlternees)
    for (int32_t i = 1; i <= 52; ++i) g.SemainesAlternees[i - 1] = uint8_t(i % 2);
}

void InitialiserLibellesHeures(int32_t indice, TDateTime premiere) {
  TypeInfosBase& infos = DonnerInfosBase(indice);
  const TGrilleHoraire& g = ParametresBase(indice).GrilleHoraire;
  // The lower limits prevent a negative table size and a division by zero when the grid is not yet
  // filled.
  const int32_t places = std::max(g.PlacesParJour, 0), parHeure = std::max(g.PlacesParHeure, 1);
  const double pas = double(ParametresBase(indice).MinutesParHeure / parHeure) / (24 * 60);
  // One entry more than there are places: 20 places give 21. Both tables must be sized before the
  // loop, or EntreeHeurePlace would return null.
  infos.Tableau1.assign(size_t(places + 1) * sizeof(TEntreeHeurePlace), 0);
  infos.Tableau2.assign(size_t(places + 1) * sizeof(TEntreeHeurePlace), 0);
  for (int32_t i = 0; i <= places; ++i) {
    TEntreeHeurePlace* debut = EntreeHeurePlace(i, false, indice);
    TEntreeHeurePlace* fin = EntreeHeurePlace(i, true, indice);
    debut->Heure = premiere + i * pas;
    fin->Heure = premiere + (i + 1) * pas;
    debut->Libelle.Ecrire(FormaterHeure(debut->Heure));
    fin->Libelle.Ecrire(FormaterHeure(fin->Heure));
    // Only whole hours counted from the first one are shown. From 8:00 with two places an hour,
    // entry 1 starts at 8:30, hidden, and ends at 9:00, shown.
    debut->AfficherEcran = debut->Imprimer = i % parHeure == 0;
    fin->AfficherEcran = fin->Imprimer = (i + 1) % parHeure == 0;
  }
}

void DonnerDefauts(TypeInfosBase& infos) {
  infos.P.fill(0);
  InitialiserBloc360(infos);
  const uint32_t defauts[2] = {2560, 28160};
  // Writes the two values as 32-bit integers, low byte first, at offsets 2848 and 2852; 2560 is
  // stored as 00 0A 00 00.
  for (int i = 0; i < 2; ++i)
    for (int o = 0; o < 4; ++o) infos.P[2848 + 4 * i + o] = static_cast<uint8_t>(defauts[i] >> (8 * o));
  infos.Tableau1.assign(TAILLE_ENTREE_TABLEAU_PARAMETRES, 0);
  infos.Tableau2.assign(TAILLE_ENTREE_TABLEAU_PARAMETRES, 0);
  ViderCompteurs(infos.Compteurs);
  ViderCompteurs(infos.Compteurs2);
  infos.Sauvegarde = {};
  infos.Archivage = {};
  infos.Image.clear();
}

void LibererTableauxParametres(int32_t indice) {
  TypeInfosBase& infos = DonnerInfosBase(indice);
  infos.Tableau1.clear();
  // Clearing alone keeps the capacity; this asks for the memory back. EntreeHeurePlace then
  // returns null until the tables are filled again.
  infos.Tableau1.shrink_to_fit();
  infos.Tableau2.clear();
  infos.Tableau2.shrink_to_fit();
}

void InstallerParametresBaseDomaine() {
  const std::string unite = "KorParametresBase";
  TServicesDomaineBase& services = DonnerServicesDomaineBase();
  services.InitialiserDonnees.Enregistrer(unite, [](int32_t indice) {
    InitialiserParametresParDefaut(indice);
    // Drawn after the defaults, which reset the number's bytes to zero with the rest of the
    // record.
    AffecterNumeroInfosBase(DonnerInfosBase(indice), NumeroAuHasard());
  });
  services.LibererDonnees.Enregistrer(unite, &LibererTableauxParametres);
  services.LireParametres.Installer(unite, &LireBloc);
  services.EcrireParametres.Installer(unite, &EcrireBloc);
  services.VerifierParametres.Installer(unite, &VerifierBloc);
  services.DonnerParametres.Installer(unite, [](int32_t indice) { return &DonnerInfosBase(indice); });
  // Whether the current base keeps its absences and lateness by date: the record's flag.
  CrochetsAbsenceDatee().BaseParDates.Installer(unite, [] { return ParametresBase().AbsencesDatees != 0; });
}

void InstallerParametresBaseEleves() {
  const std::string unite = "KorParametresBase";
  // Read at each call, so the answer follows later changes of the code and of the current base.
  ServicesEleve().IndicatifParDefaut.Installer(unite, [] { return ParametresBase().IndicatifTelephonique.Lire(); });
  ServicesEleve().EstJourOuvert.Installer(unite, [](int32_t jour) {
    // Days run from 0 for Monday to 6; any other value is answered as closed instead of reading
    // past the array.
    return jour >= 0 && jour < 7 && ParametresBase().JoursOuvres[jour] != 0;
  });
}

void InstallerParametresBaseClasses() {
  // The six boundaries are the ends of trimesters 1 to 3, of semesters 1 and 2 and of the year,
  // each the start of the next period.
  CrochetsClasse().Parametres.Installer("KorParametresBase", [] {
    const TParametresBase& b = ParametresBase();
    TParametresPeriodesClasse p;
    p.Debut = b.DebutAnneeScolaire;
    p.T1 = b.BornesDecoupage[0];
    p.T2 = b.BornesDecoupage[1];
    p.T3 = b.BornesDecoupage[2];
    p.S1 = b.BornesDecoupage[3];
    p.S2 = b.BornesDecoupage[4];
    p.NotationParDefaut = b.DecoupageParDefaut;
    // Evaluated when it is called, against the base current at that moment, with public holidays
    // counted as not worked.
    p.EstJourOuvre = [](double date) { return EstJourOuvre(true, date); };
    return p;
  });
}

}  // namespace korvale
