/*
 * Reads the constants, hour labels and week flags of an export into the base parameters and one
 * shared calendar, `CalendrierExportLum()`. `LireConstantesLum` has to come first: it clears and
 * fills the time grid, creates the hour labels that `LireLibelleHeure` completes, and computes the
 * week offset that `LirePeriodeExport` applies. It checks the grid whole before writing, so a
 * refusal leaves the base parameters as they were. `LireVersionExportLum` is a separate pass that
 * takes only the version and import date. The week arithmetic works on the dates and numbers it is
 * given and touches no shared state.
 */
#include "exchange/bases/lum/ConstantesLum.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "domain/reference/KorLibellesHeures.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorSequenceGrille.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "exchange/bases/lum/ChampsLum.h"
#include "exchange/bases/lum/PlanImportLum.h"
#include "exchange/bases/lum/VersionImportLum.h"

namespace korvale {
namespace {

using TVersionLum = TGestionVersionImportDonneesExternes;

constexpr int32_t kMinutesParJourLum = 24 * 60;
constexpr int32_t kSemainesAnneeLum = 52;
constexpr int32_t kJoursHorsAnneeLum = 360;

[[noreturn]] void RefuserConstantesLum(const TFichierDBase& f, const char* champ, const std::string& raison) {
  throw EImportLumRefuse("Le fichier " + std::filesystem::path(f.NomFichier).filename().string() +
                         " est refusé : le champ " + champ + " " + raison + ".");
}

// The day of the file's last write, in days since 30/12/1899 (0 when it cannot be read).
TDateTime DateFichierConstantesLum(const std::string& chemin) {
  // The error-code overload keeps an unreadable file from throwing. 25569 is the day number of
  // 01/01/1970 counted from 30/12/1899, where the system clock's count starts, so 86400 seconds
  // after that epoch give 25570.
  std::error_code erreur;
  const auto ecrit = std::filesystem::last_write_time(chemin, erreur);
  if (erreur) return 0;
  const double secondes =
      std::chrono::duration<double>(std::chrono::file_clock::to_sys(ecrit).time_since_epoch()).count();
  return std::floor(25569 + secondes / 86400);
}

// Flooring instead of truncating keeps dates before the start out of week 1: days 0 to 6 give week
// 1, day 7 gives week 2, and day -1 gives floor(-1/7) + 1 = 0.
int32_t SemaineDeDateLum(TDateTime debutPremiereSemaine, TDateTime date) {
  return int32_t(std::floor((std::floor(date) - std::floor(debutPremiereSemaine)) / 7)) + 1;
}

}  // namespace

// Equal dates keep the defaults (offset 0, weeks 1 to 52). An export starting 21 days after the
// base gives offset 3 and weeks 4 to 52; one starting 14 days before it gives -2 and weeks 1 to
// 50. From 52 whole weeks apart, either way, both bounds are 0.
TSemainesExportLum CalculerSemainesExportLum(TDateTime premiereDateExport, TDateTime debutPremiereSemaine) {
  TSemainesExportLum s;
  const int64_t exportJours = int64_t(std::floor(premiereDateExport));
  const int64_t baseJours = int64_t(std::floor(debutPremiereSemaine));
  s.Decalage = int32_t((exportJours - baseJours) / 7);  // truncated toward zero
  if (exportJours == baseJours) return s;
  const int32_t ecart = std::abs(s.Decalage);
  if (baseJours >= exportJours) {
    s.Premiere = ecart > 51 ? 0 : 1;
    s.Derniere = ecart > 51 ? 0 : 52 - ecart;
  } else if (s.Decalage > 51) {
    s.Premiere = s.Derniere = 0;
  } else {
    s.Premiere = s.Decalage + 1;
    s.Derniere = 52;
  }
  return s;
}

void AppliquerPeriodeExportLum(int32_t decalage, int32_t semaine, bool semaineA, uint8_t (&semaines)[52]) {
  const auto marquer = [&](int32_t base, bool a) {
    if (base >= 1 && base <= 52) semaines[base - 1] = a;
  };
  // The base week is the export week plus the offset, kept only inside 1 to 52: with offset 3,
  // export week 49 sets base week 52 and week 50 is dropped; with -3, export week 4 sets base week
  // 1.
  if (decalage == 0 || (decalage > 0 && 52 - decalage >= semaine) || (decalage < 0 && semaine > -decalage))
    marquer(semaine + decalage, semaineA);
  // Export week 1 also fills the base weeks before its own, walking back and alternating: with
  // offset 3 and week 1 in A, base week 4 is A, 3 is not, 2 is and 1 is not. Starting at 52 at
  // most keeps larger offsets inside the array.
  if (decalage > 0 && semaine == 1) {
    bool a = !semaineA;
    for (int32_t s = std::min(decalage, 52); s >= 1; --s, a = !a) marquer(s, a);
  }
  // With offset -3, export week 52 falls on base week 49, and weeks 49 to 52 take its flag.
  if (decalage < 0 && semaine == 52)
    for (int32_t s = std::max(52 + decalage, 1); s <= 52; ++s) marquer(s, semaineA);
}

TypeDomaineHebdomadaire CalculerSemainesImportLum(TDateTime debutPremiereSemaine, TDateTime dateImport,
                                                  TDateTime finAnnee) {
  TypeDomaineHebdomadaire domaine;
  const TDateTime fin = std::min(std::floor(debutPremiereSemaine) + 364, std::floor(finAnnee));
  const int32_t premiere = SemaineDeDateLum(debutPremiereSemaine, dateImport);
  const int32_t derniere = SemaineDeDateLum(debutPremiereSemaine, fin);
  const auto dans = [](int32_t s) { return s >= 1 && s <= 52; };
  if (dans(premiere) && dans(derniere))
    for (int32_t s = std::min(premiere, derniere); s <= std::max(premiere, derniere); ++s) domaine.Ajouter(s);
  // A year that reaches the 364-day limit ends in week 53, so the loop above adds nothing and this
  // one caps the range: an import date 20 days after the start gives weeks 3 to 52. An import date
  // before the first week gives week 0 or less, and the domain stays empty.
  if (domaine.EstVide()) {
    const int32_t debut = std::min(premiere, 52);
    if (debut > 0)
      for (int32_t s = debut; s <= std::min(derniere, 52); ++s) domaine.Ajouter(s);
  }
  return domaine;
}

TServicesConstantesLum& ServicesConstantesLum() {
  static TServicesConstantesLum services;
  return services;
}

TCalendrierExportLum& CalendrierExportLum() {
  static TCalendrierExportLum calendrier;
  return calendrier;
}

bool EstExportHorsAnneeLum() {
  const TCalendrierExportLum& c = CalendrierExportLum();
  return std::abs(std::floor(c.PremiereDateExport) - std::floor(c.DebutPremiereSemaineBase)) > kJoursHorsAnneeLum;
}

void LireVersionConstantes(TFichierDBase& f) {
  // Without VERPROD nothing is defined, and the version stays as `TVersionLum::Initialiser` left
  // it.
  if (!ExisteChampDBase(f, "VERPROD")) return;
  TVersionExport v;
  LireChampDBaseEnChaine(f, "VERPROD", v.Produit, false);
  v.Version = EntierChampLum<int32_t>(f, "VERVERS");
  v.SousVersion = EntierChampLum<int32_t>(f, "VERSOUS");
  v.Realisation = EntierChampLum<int32_t>(f, "VERREAL");
  v.SousRealisation = EntierChampLum<int32_t>(f, ExisteChampDBase(f, "VERSSREA") ? "VERSSREA" : "VERSSRE");
  TVersionLum::DefinirVersion(v);
}

void LireDateImportConstantes(TFichierDBase& f) {
  const TDateTime date = DateChampLum(f, "IMPDATE");
  TVersionLum::DefinirDateImport(date != 0 ? date : DateFichierConstantesLum(f.NomFichier));
}

void LireVersionEtDateLum(TFichierDBase& f) {
  LireVersionConstantes(f);
  if (TVersionLum::AvecAnnulationsCours()) LireDateImportConstantes(f);
}

void LireVersionEtDateQuorvantis(TFichierDBase& f) {
  LireVersionConstantes(f);
  if (TVersionLum::AvecDateImportQuorvantis()) LireDateImportConstantes(f);
}

void LireConstantesLum(TFichierDBase& f) {
  // The grid is checked whole before anything changes.
  const double parHeure = NombreChampLum(f, "PLACEPARH");
  const double parJour = NombreChampLum(f, "PLACEPARJ");
  const double finPension = NombreChampLum(f, "FINPENSION");
  const double duree = NombreChampLum(f, "DUREESEQ", 60);
  // The negated comparisons also refuse a NaN, which `parHeure < 1` would let through. Past these
  // checks the divisor is at least 1 and a place lasts at least one minute.
  if (!(parHeure >= 1)) RefuserConstantesLum(f, "PLACEPARH", "doit être positif");
  if (!(duree >= 1) || duree > kMinutesParJourLum) RefuserConstantesLum(f, "DUREESEQ", "doit être entre 1 et 1440");
  if (parHeure > duree) RefuserConstantesLum(f, "PLACEPARH", "donne des places de moins d'une minute");
  if (!(parJour >= 1)) RefuserConstantesLum(f, "PLACEPARJ", "doit être positif");
  // Sequences of 60 minutes with 4 places an hour give 15 minutes a place, so 96 places fill the
  // day exactly and 97 (1455 minutes) are refused.
  const int32_t minutesParPlace = int32_t(duree) / int32_t(parHeure);
  if (parJour * minutesParPlace > kMinutesParJourLum)
    RefuserConstantesLum(f, "PLACEPARJ", "donne une journée de plus de 24 heures");
  if (!(finPension >= 0) || finPension > parJour)
    RefuserConstantesLum(f, "FINPENSION", "dépasse les places de la journée");

  const uint8_t genre = EtatImportEntites().TypeImportBase;
  const bool construction = genre == 2 || genre == 3;
  TServicesConstantesLum& services = ServicesConstantesLum();
  if (EstOptionImportLum(OIL_EmploisDuTemps) && services.LibererCacheGrilleAbsences)
    services.LibererCacheGrilleAbsences(IndiceBaseCourante());
  TVersionLum::Initialiser(false, genre == 2 || genre == 5 || genre == 11);
  LireVersionConstantes(f);

  TParametresBase& p = ParametresBase();
  static const char* const kJoursLum[7] = {"LUNDI", "MARDI", "MERCREDI", "JEUDI", "VENDREDI", "SAMEDI", "DIMANCHE"};
  // Clearing the grid also clears `SemainesAlternees`, so the week-A flags start from zero before
  // `LirePeriodeExport` sets them.
  std::memset(&p.GrilleHoraire, 0, sizeof(p.GrilleHoraire));
  for (int32_t j = 0; j < 7; ++j) p.JoursOuvres[j] = NombreChampLum(f, kJoursLum[j]) != 0;
  TGrilleHoraire& g = p.GrilleHoraire;
  g.NombreJoursOuvres = CompterJoursOuvresSemaine();
  g.PlacesParJour = int32_t(parJour);
  g.PlacesParHeure = int32_t(parHeure);
  // The first afternoon place has to stay a valid index: with 10 places a day, FINPENSION 10 gives
  // 9.
  g.PremierePlaceApresMidi = int32_t(finPension) == g.PlacesParJour ? g.PlacesParJour - 1 : int32_t(finPension);
  p.MinutesParHeure = int32_t(duree);
  g.PasHoraire = minutesParPlace;
  g.PlacesParSemaine = 7 * g.PlacesParJour;
  g.PlacesParSemaineOuvree = g.NombreJoursOuvres * g.PlacesParJour;
  g.HeuresParJour = g.PlacesParJour / g.PlacesParHeure;
  LibererLibellesHeures(-1);
  CreerLibellesHeures(-1);

  TCalendrierExportLum& c = CalendrierExportLum();
  if (construction) {
    for (int32_t j = 0; j < 7; ++j)
      if (p.JoursOuvres[j]) p.DemiJourneesOuvrees[2 * j] = p.DemiJourneesOuvrees[2 * j + 1] = 1;
    const TDateTime premiere = std::floor(DateChampLum(f, "PREMDATE"));
    // Turns ISO weekdays (1 Monday to 7 Sunday) into 1 Sunday to 7 Saturday: 7 gives 1, and 1
    // gives 2.
    p.PremierJourSemaine = JourDeSemaineIso(premiere) % 7 + 1;
    ModifierDebutAnneeScolaire(-1, false, false, premiere);
    CalculerDebutPremiereSemaine();
    const TDateTime derniere = std::floor(DateChampLum(f, "DERDATE"));
    // The last date counts only after the year's start and within the 52 weeks (days 0 to 363)
    // from the first week start; otherwise the year end is not modified here.
    if (derniere > std::floor(p.DebutAnneeScolaire) && derniere <= DebutPremiereSemaine() + 363)
      ModifierFinAnneeScolaire(-1, derniere);
  } else {
    if (services.ReconstruireCacheGrilleAbsences) services.ReconstruireCacheGrilleAbsences(kSemainesAnneeLum);
    c.DebutPremiereSemaineBase = DebutPremiereSemaine();
    c.PremiereDateExport = std::floor(DateChampLum(f, "PREMDATE"));
    c.PremierJourExport = JourDeSemaineIso(c.PremiereDateExport) % 7 + 1;
    c.DerniereDateExport = std::floor(DateChampLum(f, "DERDATE"));
  }
  const TSemainesExportLum semaines = CalculerSemainesExportLum(c.PremiereDateExport, c.DebutPremiereSemaineBase);
  c.Decalage = semaines.Decalage;
  if (std::floor(c.PremiereDateExport) != std::floor(c.DebutPremiereSemaineBase)) {
    PremiereSemaineExport() = semaines.Premiere;
    DerniereSemaineExport() = semaines.Derniere;
  }

  // A construction, or an export whose version brings no import date, is dated from the first day
  // of the school year. The date is adjusted before the domain is computed, because the domain
  // starts at its week.
  if (construction || !(TVersionLum::AvecAnnulationsCours() || TVersionLum::AvecDateImportQuorvantis()))
    TVersionLum::DefinirDateImport(p.DebutAnneeScolaire);
  else
    LireDateImportConstantes(f);
  TVersionLum::AjusterDateImport();
  TVersionLum::DefinirDomaineImport(
      CalculerSemainesImportLum(DebutPremiereSemaine(), TVersionLum::DonnerDateImport(), p.FinAnneeScolaire));
}

void LireLibelleHeure(TFichierDBase& f) {
  // The running number is shared state and counts records, so the order of the file decides the
  // place. At 0 the sequence table is made again, before the first record adds to it.
  int32_t& k = NumeroLibelleHeureLum();
  if (k == 0) {
    DetruireTableSequences();
    CreerTableSequences();
  }
  const bool sequence = NombreChampLum(f, "AFFICHSEQ") != 0;
  if (ServicesConstantesLum().DefinirAffichageSequences) ServicesConstantesLum().DefinirAffichageSequences(sequence);
  if (sequence)
    CreerSequenceGrille(TexteChampLum(f, "NOMSEQ", 3), NombreChampLum(f, "ECRANSEQ") != 0,
                        NombreChampLum(f, "IMPRSEQ") != 0);
  if (k <= ParametresBase().GrilleHoraire.PlacesParJour) {
    for (const bool fin : {false, true}) {
      TEntreeHeurePlace* e = EntreeHeurePlace(k, fin);
      if (!e) continue;
      const std::string libelle = TexteChampLum(f, fin ? "STRHEURFIN" : "STRHEURDEB", 5);
      e->Libelle.Ecrire(libelle);
      e->Heure = HeureTexteVersDateTime(libelle);
      e->AfficherEcran = NombreChampLum(f, fin ? "ECRANFIN" : "ECRANDEB") != 0;
      e->Imprimer = NombreChampLum(f, fin ? "IMPRFIN" : "IMPRDEB") != 0;
    }
  }
  ++k;
}

void LirePeriodeExport(TFichierDBase& f) {
  const double semaine = NombreChampLum(f, "IDENT");
  // The range is checked before the out-of-year test, so a bad week refuses the export even when
  // its flags would be ignored.
  if (!(semaine >= 1 && semaine <= 52)) RefuserConstantesLum(f, "IDENT", "doit être une semaine de 1 à 52");
  if (EstExportHorsAnneeLum()) return;
  AppliquerPeriodeExportLum(CalendrierExportLum().Decalage, int32_t(semaine), TexteChampLum(f, "PERIODE", 1) == "A",
                            ParametresBase().GrilleHoraire.SemainesAlternees);
}

void LireVersionExportLum(bool estLum) {
  TVersionLum::Initialiser(true, estLum);
  // A temporary plan declares the constants file alone, which gives its path and whether it is
  // selected. The plan is made again only after the read, since `constantes` refers to one of its
  // elements.
  CreerPlanImport();
  CreerRelationsPlanImport();
  DeclarerElementPlanImport(true, "LUM_CONSTANTE.DBF", "", estLum ? LireVersionEtDateLum : LireVersionEtDateQuorvantis,
                            kCategorieConstructionLum);
  const TElementPlanImport& constantes = ElementsPlanImport().front();
  if (constantes.Selectionne) LireFichierDBase(constantes.Chemin, constantes.RoutineLecture);
  CreerPlanImport();
  CreerRelationsPlanImport();
}

void InitialiserLecteursConstantesLum() {
  InstallerLecteurLum("LUM_CONSTANTE.DBF", LireConstantesLum);
  InstallerLecteurLum("LUM_LIBELLEHEURE.DBF", LireLibelleHeure);
  InstallerLecteurLum("LUM_PERIODE.DBF", LirePeriodeExport);
}

KORVALE_ATTEINDRE_CROCHETS(ConstantesLum_ServicesConstantesLum, ServicesConstantesLum())

}  // namespace korvale
