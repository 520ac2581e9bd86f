/*
 * Runs the registered backups at their due times and writes each copy of the base into a numbered
 * file. A due time goes through Executer to TenterSauvegarde, which either waits on a retry timer
 * or advances the number and calls Sauvegarder on the registered backups. The number lives in two
 * places: FNumeroSauvegarde is the one being tried, FParametres.Numero the one last made.
 * Sauvegarder brings the two together on success and sets the first back to the second on failure.
 * New settings must go through AffecterParametres or RecalculerProchaineExecution to reach the
 * schedule.
 */
#include "server/backup/Sauvegarde.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/system/BCDirectory.h"
#include "foundation/system/BCPath.h"
#include "foundation/system/Traces.h"
#include "netbase/files/FichierSemaphore.h"
#include "server/JournalEvenements.h"

namespace korvale {

namespace {

TTraceSimple* GTrace = nullptr;

const char* const kCategorieSauvegarde = "Sauvegarde";
const char* const kPrefixeErreur = "Erreur TSauvegardeBase.Sauvegarder : ";

// The settings and their stored form carry the same fields under the same names: one copy serves
// both ways, the flag brought to 0 or 1.
template <class Source, class Cible>
void CopierParametresSauvegarde(const Source& s, Cible& c) {
  // The old next-backup date of the stored form has no counterpart in the settings, so it is not
  // copied; LireParametresSauvegarde deals with it separately.
  c.Actif = s.Actif ? 1 : 0;
  c.NombreSauvegardes = s.NombreSauvegardes;
  c.Dossier = s.Dossier;
  c.Numero = s.Numero;
  c.DateDerniereSauvegarde = s.DateDerniereSauvegarde;
}

}  // namespace

// Only the pointer is kept: whoever installs a trace must withdraw it with nullptr before deleting
// it.
void DefinirTraceArchiEtSauv(TTraceSimple* trace) { GTrace = trace; }
TTraceSimple* DonnerTraceArchiEtSauv() { return GTrace; }

// ---- TTacheSauvegarde ----

TTacheSauvegarde::TTacheSauvegarde(TBoucleEvenements& boucle, const IHorlogeMurale& horloge, bool sansMinuterie,
                                   TServiceTachesPlanifiees* service)
    : TCustomTachePlanifiee(boucle, horloge, sansMinuterie, service) {}

// The retry timer's callback captures this object, so the timer must not outlive it.
TTacheSauvegarde::~TTacheSauvegarde() { ArreterRelance(); }

// Null and an already registered backup are refused, so that one due time never runs the same
// backup twice.
bool TTacheSauvegarde::AjouterSauvegarde(ISauvegardeBase* sauvegarde) {
  if (!sauvegarde || std::find(FSauvegardes.begin(), FSauvegardes.end(), sauvegarde) != FSauvegardes.end())
    return false;
  FSauvegardes.push_back(sauvegarde);
  return true;
}

bool TTacheSauvegarde::RetirerSauvegarde(ISauvegardeBase* sauvegarde) {
  const auto it = std::find(FSauvegardes.begin(), FSauvegardes.end(), sauvegarde);
  if (it == FSauvegardes.end()) return false;
  FSauvegardes.erase(it);
  return true;
}

void TTacheSauvegarde::ArreterRelance() {
  if (FRelance) Boucle().SupprimerTimer(FRelance);
  FRelance = 0;
}

// A waiting retry is dropped on deactivation; otherwise it would still make a backup once a base
// is loaded.
void TTacheSauvegarde::SetActif(bool actif) {
  TCustomTachePlanifiee::SetActif(actif);
  if (!actif) ArreterRelance();
}

// The answer is nullptr even when a backup failed: TenterSauvegarde has by then reported the error
// and freed it.
TResultat* TTacheSauvegarde::Executer() {
  TenterSauvegarde();
  return nullptr;
}

void TTacheSauvegarde::TenterSauvegarde() {
  if (!EstSauvegardeNecessaire()) {
    // A second due time may arrive while the retry is waiting; testing FRelance keeps a single
    // timer.
    if (!EstSansMinuterie() && !FRelance)
      FRelance = Boucle().AjouterTimer(kDelaiRelanceMs, [this] { TenterSauvegarde(); }, true);
    return;
  }
  ArreterRelance();
  // The number moves on before the backups run and may go one past the count here; Sauvegarder
  // brings it back to 1. With 4 backups and the last one numbered 4, it becomes 5, then 1.
  ++FNumeroSauvegarde;
  TResultat* cumul = nullptr;
  // The loop runs over a copy, so a backup that registers or withdraws during the run does not
  // invalidate the iteration.
  const std::vector<ISauvegardeBase*> sauvegardes = FSauvegardes;
  for (ISauvegardeBase* s : sauvegardes) CumulerErreur(s->Sauvegarder(), cumul, "Erreur de Sauvegarde");
  if (!cumul) return;
  TraiterErreurSauvegarde(cumul);
  cumul->Free();
}

// The result is only read here; TenterSauvegarde frees it afterwards, so an override must not keep
// the pointer.
void TTacheSauvegarde::TraiterErreurSauvegarde(TResultat* resultat) {
  if (!resultat) return;
  std::string texte = resultat->DonnerMessage();
  const int32_t n = resultat->NombreSousResultats();
  if (n > 0) {
    texte += "\r\n\r\nD\xE9tail :\r\n";
    for (int32_t i = 0; i < n; ++i) {
      IPtr<IResultat> sous = resultat->SousResultat(i);
      texte += "\r\n" + (sous ? sous->DonnerMessage() : std::string());
    }
  }
  if (FSurErreur) FSurErreur(texte);
}

void TTacheSauvegarde::ExecuterEnAttente() {
  if (EstSansMinuterie()) {
    if (TResultat* r = ExecuterSiNecessaire()) r->Free();
  } else if (FRelance) {
    // Goes through the same path as the timer: if there is still no base, the waiting timer is
    // left as it is.
    Executer();
  }
}

// ---- Settings ----

void EcrireParametresSauvegarde(const TypeParametresSauvegarde& p, TParametresSauvegardeFichier& stockes) {
  // Clears what the copy does not set, above all ProchaineSauvegardeAncienne: a value left there
  // would make the next reading take the old form's path and reset the number to 1.
  stockes = {};
  CopierParametresSauvegarde(p, stockes);
}

// ---- TTacheSauvegardeKorvale ----

TTacheSauvegardeKorvale::TTacheSauvegardeKorvale(TBoucleEvenements& boucle, const IHorlogeMurale& horloge,
                                                 IGestionnaireBaseSauvegarde& gestionnaire)
    : TTacheSauvegarde(boucle, horloge, false), FGestionnaire(gestionnaire) {
  // The defaults have Actif at 1, so computing the schedule activates the task; it is switched off
  // again just after and stays idle until settings are applied or recomputed.
  InitialiserParDefaut();
  SetActif(false);
  FEnErreur = false;
}

std::string TTacheSauvegardeKorvale::DossierParDefaut(const std::string& cheminBase) {
  if (cheminBase.empty()) return {};
  const std::string nom = cheminBase.substr(TPath::DonnerDossier(cheminBase).size());
  return TPath::DonnerDossier(cheminBase) + "Sauvegardes_" + TPath::ChangerExtension(nom, "");
}

std::string TTacheSauvegardeKorvale::NomFichierSauvegarde(const std::string& cheminBase, int32_t numero) {
  // What follows the folder part is the file name. The new ending needs no leading dot: "Base.KOR"
  // with number 2 gives "Base_SAUV2.KOR".
  const std::string nom = cheminBase.substr(TPath::DonnerDossier(cheminBase).size());
  return TPath::ChangerExtension(nom, "_SAUV" + std::to_string(numero) + ".KOR");
}

void TTacheSauvegardeKorvale::InitialiserParDefaut() {
  FParametres = TypeParametresSauvegarde{};
  FParametres.Dossier = DossierParDefaut(FGestionnaire.DonnerCheminBase());
  RecalculerProchaineExecution();
}

void TTacheSauvegardeKorvale::AffecterParametres(const TypeParametresSauvegarde& parametres) {
  // Identical settings leave the running schedule and a waiting retry untouched.
  if (parametres == FParametres) return;
  FParametres = parametres;
  RecalculerProchaineExecution();
}

void TTacheSauvegardeKorvale::AppliquerParametres(const TypeParametresSauvegarde& parametres) {
  AffecterParametres(parametres);
  // An empty folder discards all the settings given, number and date included, not just the
  // folder.
  if (parametres.Dossier.empty()) InitialiserParDefaut();
}

// Works out the first due time from midnight today, in fractions of a day. With 4 backups the
// interval is 0.25, so the first candidate is 06:00; if the last backup was at 13:00 today, 06:00
// and 12:00 are passed over and 18:00 is kept. A last backup at exactly 12:00 also gives 18:00,
// since the start must be strictly later. The task is inactive while its period and start change.
// A count of zero or less is spread as 4.
void TTacheSauvegardeKorvale::RecalculerProchaineExecution() {
  SetActif(false);
  const int32_t nombre = FParametres.NombreSauvegardes > 0 ? FParametres.NombreSauvegardes : 4;
  const double intervalle = FPeriodeReference / nombre;
  DefinirPeriode(intervalle);
  DefinirNumeroSauvegarde(FParametres.Numero);
  TDateTime debut = std::floor(Maintenant()) + intervalle;
  while (!(debut > FParametres.DateDerniereSauvegarde)) debut += intervalle;
  DefinirDateDebut(debut);
  SetActif(FParametres.Actif != 0);
}

int32_t TTacheSauvegardeKorvale::DonnerIntervalleEnHeures() const {
  // Rounded to whole hours: 4 backups a day give 6, and 5 give 5 for a real interval of 4.8.
  return static_cast<int32_t>(std::nearbyint(DonnerPeriode() * 24));
}

TypeParametresSauvegarde TTacheSauvegardeKorvale::LireParametresSauvegarde(const TParametresSauvegardeFichier& s) const {
  TypeParametresSauvegarde p;
  CopierParametresSauvegarde(s, p);
  if (s.ProchaineSauvegardeAncienne != 0) {
    p.Numero = 1;
    // The period is the one the task has at the time of the call. With 0.25, a stored next date of
    // 45000.5 gives a last backup at 45000.25.
    p.DateDerniereSauvegarde = std::max(0.0, s.ProchaineSauvegardeAncienne - DonnerPeriode());
  }
  return p;
}

// ---- TSauvegardeBase ----

TSauvegardeBase::TSauvegardeBase(TTacheSauvegardeKorvale& tache) : FTache(tache) { FTache.AjouterSauvegarde(this); }

// The task keeps a bare pointer to this object, so it must be withdrawn here, and the task must
// outlive it.
TSauvegardeBase::~TSauvegardeBase() { FTache.RetirerSauvegarde(this); }

bool TSauvegardeBase::EffectuerCopie(std::string& erreur) {
  const bool ok = FTache.Gestionnaire().EnregistrerUneCopieSous(FFichier, erreur);
  if (ok)
    AjouterEvenementJournal(kCategorieSauvegarde, JournalEvenements_RS_PrioriteInfo, "Succ\xE8s sauvegarde", FFichier);
  else
    AjouterEvenementJournal(kCategorieSauvegarde, JournalEvenements_RS_PrioriteErreur, "Echec sauvegarde\r\n" + FFichier, erreur);
  return ok;
}

TResultat* TSauvegardeBase::Sauvegarder() {
  Tracer(GTrace, "Sauvegarder() >>> Pour sauvegarde.", 1);
  Indenter(GTrace);
  TypeParametresSauvegarde& p = FTache.ParametresModifiables();
  // Kept as the number to return to if this backup fails.
  const int32_t numeroAvant = p.Numero;
  if (FTache.DonnerNumeroSauvegarde() <= 0 || FTache.DonnerNumeroSauvegarde() > p.NombreSauvegardes)
    FTache.DefinirNumeroSauvegarde(1);
  const int32_t numero = FTache.DonnerNumeroSauvegarde();
  const std::string cheminBase = FTache.Gestionnaire().DonnerCheminBase();
  const std::string nom = TTacheSauvegardeKorvale::NomFichierSauvegarde(cheminBase, numero);
  TResultat* resultat = nullptr;
  if (!TDirectory::Creer(p.Dossier)) {
    // The literals are cut after \xE9 because a hexadecimal escape would otherwise swallow the
    // letters "de" or "e" that follow.
    const std::string message = "Impossible d'acc\xE9" "der ou de cr\xE9" "er le  r\xE9pertoire de sauvegarde '" + p.Dossier + "'.";
    resultat = new TErreur(kPrefixeErreur + message);
    AjouterEvenementJournal(kCategorieSauvegarde, JournalEvenements_RS_PrioriteErreur, message, "");
    Tracer(GTrace, message, 1);
  } else {
    FFichier = TPath::Combiner(p.Dossier, nom);
    TypeFichierSemaphore verrou;
    if (CreerFichierSemaphore(verrou, FFichier)) {
      const TDateTime dateAvant = p.DateDerniereSauvegarde;
      // Number and date are set before the copy, so that settings read while it is written already
      // describe this backup.
      p.Numero = numero;
      p.DateDerniereSauvegarde = FTache.DonnerDateCourante();
      std::string erreur;
      if (!EffectuerCopie(erreur)) {
        // The rotation stays on the last good backup: this number is made again next time.
        p.Numero = numeroAvant;
        p.DateDerniereSauvegarde = dateAvant;
        resultat = new TErreur(std::string(kPrefixeErreur) + "Echec sauvegarde " + FFichier + " : " + erreur);
      } else {
        std::string erreurParametres;
        FTache.Gestionnaire().EnregistrerParametres(erreurParametres);
      }
      // Released after a failed copy too, else the next attempt on this file would find the lock
      // held.
      LibererFichierSemaphore(verrou);
    } else {
      resultat = new TErreur(kPrefixeErreur + verrou.Message);
      Tracer(GTrace, "Impossible de cr\xE9" "er le fichier s\xE9maphore '" + TPath::ChangerExtension(FFichier, ".sem") + "'.", 1);
    }
  }
  if (resultat) {
    FTache.SignalerEnErreur();
    // An automatic run adds 1 before calling, so going back to the last good number makes the next
    // run try the failed one again: after 2, a failed 3 returns to 2 and then gives 3.
    FTache.DefinirNumeroSauvegarde(numeroAvant);
  }
  Desindenter(GTrace);
  Tracer(GTrace, "Sauvegarder() <<<", 1);
  return resultat;
}

}  // namespace korvale
