/*
 * Runs an operation at a start date and then at a fixed period, or once, under one of two drivers.
 * With a timer, `SurMinuterie` calls `ExecuterSiNecessaire` and arms the next one-shot timer; in
 * idle mode `TServiceTachesPlanifiees::Traiter` calls the same method on the tasks that joined it.
 * That method alone decides whether a run is due, so a tick that comes too early just leads to
 * another timer. `FDateDebut` anchors the series of dates and `FProchaineExecution` moves along it
 * after a run. Dates, periods and waits are in days.
 */
#include "server/backup/TachePlanifiee.h"

#include <algorithm>
#include <cmath>

namespace korvale {

namespace {

constexpr double kMsParJour = 86400000.0;
constexpr double kUneSeconde = 1.0 / 86400.0;
constexpr double kTolerance = 1e-6;  // a task is due once now is past its date by more than this

int64_t VersMs(double jours) { return static_cast<int64_t>(std::floor(jours * kMsParJour + 0.5)); }

}  // namespace

TCustomTachePlanifiee::TCustomTachePlanifiee(TBoucleEvenements& boucle, const IHorlogeMurale& horloge,
                                             bool sansMinuterie, TServiceTachesPlanifiees* service)
    : FBoucle(boucle), FHorloge(horloge), FService(nullptr), FSansMinuterie(sansMinuterie) {
  if (!sansMinuterie) return;
  if (!service) {
    TSingletonTachesPlanifiees::DonnerService(true);
    service = &DonnerServiceTachesPlanifiees();
  }
  FService = service;
  FService->Ajouter(this);
}

// The timer's callback holds `this`, so the timer must not outlive the task. `FService` is null in
// timer mode.
TCustomTachePlanifiee::~TCustomTachePlanifiee() {
  if (FService) FService->Retirer(this);
  ArreterMinuterie();
}

// A wait of 1 s gives 1000 + 10 * 5 = 1050 ms. For 6 h, 5 % of 21600000 ms would be 1080000 ms, so
// the cap applies: 21660000 ms.
int64_t TCustomTachePlanifiee::CalculerIntervalle(double attente) {
  const int64_t ms = VersMs(attente);
  const int64_t marge = std::min<int64_t>((ms / 100) * 5, 60000);
  return ms + marge;
}

void TCustomTachePlanifiee::ArreterMinuterie() {
  if (FMinuterie) FBoucle.SupprimerTimer(FMinuterie);
  FMinuterie = 0;
  FIntervalle = 0;
}

void TCustomTachePlanifiee::ArmerMinuterie() {
  if (FSansMinuterie || !FActif || !(FDateDebut > 0)) return;
  const TDateTime maintenant = Maintenant();
  // A task without a period keeps this wait: it looks again about once a second until its start
  // date is past.
  double attente = kUneSeconde;
  if (FPeriode != 0 && FProchaineExecution != 0) {
    TDateTime cible = FDateDebut;
    if (cible < maintenant) {
      // Start 10.0, period 0.25, now 10.6: trunc(2.4 + 1) = 3, so the target is 10.75. The + 1
      // makes a now that falls exactly on an occurrence wait for the following one.
      const double k = std::trunc((maintenant - FDateDebut) / FPeriode + 1);
      cible = FDateDebut + k * FPeriode;
    }
    attente = cible - maintenant;
    if (attente == 0) attente = kUneSeconde;
  }
  ArreterMinuterie();
  FIntervalle = CalculerIntervalle(attente);
  FMinuterie = FBoucle.AjouterTimer(FIntervalle, [this] { SurMinuterie(); });
}

void TCustomTachePlanifiee::SurMinuterie() {
  FMinuterie = 0;  // a one-shot timer: it is gone once fired
  FIntervalle = 0;
  TResultat* resultat = ExecuterSiNecessaire();
  ArmerMinuterie();
  if (!resultat) return;
  if (FSurResultat)
    FSurResultat(resultat);
  else
    resultat->Free();
}

TResultat* TCustomTachePlanifiee::ExecuterSiNecessaire() {
  if (!FActif) return nullptr;
  if (!(FProchaineExecution > FDateDebut)) FProchaineExecution = FDateDebut;
  const TDateTime maintenant = Maintenant();
  if (!(maintenant - FProchaineExecution > kTolerance)) return nullptr;
  TResultat* resultat = Executer();
  if (FPeriode == 0) {
    SetActif(false);
  } else {
    // `maintenant` was read before the run. With a next run of 10.0, a period of 0.25 and a now of
    // 10.6, k is 3 and the next run is 10.75: the occurrences at 10.25 and 10.5 are not made up.
    const double k = std::trunc((maintenant - FProchaineExecution) / FPeriode + 1);
    FProchaineExecution += k * FPeriode;
  }
  return resultat;
}

void TCustomTachePlanifiee::DefinirDateDebut(TDateTime date) {
  FDateDebut = date;
  FProchaineExecution = date;
}

void TCustomTachePlanifiee::SetActif(bool actif) {
  FActif = actif;
  if (actif)
    ArmerMinuterie();
  else
    ArreterMinuterie();
}

void TCustomTachePlanifiee::DefinirExecutionUnique(bool valeur) {
  FExecutionUnique = valeur;
  if (!valeur) return;
  FPeriode = 0;
  SetActif(true);
}

void TCustomTachePlanifiee::DefinirExecutionImmediate(bool valeur) {
  FExecutionImmediate = valeur;
  if (!valeur) return;
  SetActif(true);
  DefinirExecutionUnique(true);
  DefinirDateDebut(Maintenant());
  // Armed again with the new start date: a task whose start date was still 0 would
  // otherwise never run the immediate execution asked of it.
  ArmerMinuterie();
}

void TServiceTachesPlanifiees::Ajouter(TCustomTachePlanifiee* tache) {
  if (tache && std::find(FTaches.begin(), FTaches.end(), tache) == FTaches.end()) FTaches.push_back(tache);
}

void TServiceTachesPlanifiees::Retirer(TCustomTachePlanifiee* tache) {
  FTaches.erase(std::remove(FTaches.begin(), FTaches.end(), tache), FTaches.end());
}

TResultat* TServiceTachesPlanifiees::Traiter() {
  if (FEnCours) return nullptr;
  FEnCours = true;
  TResultat* cumul = nullptr;
  // A copy: a task may leave the list while it runs.
  const std::vector<TCustomTachePlanifiee*> taches = FTaches;
  for (TCustomTachePlanifiee* tache : taches) {
    // A task destroyed during the pass has left `FTaches`, and its pointer in the copy must not be
    // used. A task added during the pass waits for the next one.
    if (std::find(FTaches.begin(), FTaches.end(), tache) == FTaches.end()) continue;
    CumulerErreur(tache->ExecuterSiNecessaire(), cumul, "Erreur de TServiceTachesPlanifiees");
  }
  FEnCours = false;
  return cumul;
}

TServiceTachesPlanifiees& DonnerServiceTachesPlanifiees() {
  static TServiceTachesPlanifiees service;
  return service;
}

namespace {

class TServiceApplicationTaches : public TServiceInterfaces {
  KORVALE_CLASSE(TServiceApplicationTaches, TServiceInterfaces)
  using TServiceInterfaces::TServiceInterfaces;

 protected:
  TObject* Traiter() override { return DonnerServiceTachesPlanifiees().Traiter(); }
};

TServiceApplicationTaches* GServiceTaches = nullptr;

}  // namespace

IPtr<IServiceBelcroft> TSingletonTachesPlanifiees::DonnerService(bool creer) {
  if (creer && !GServiceTaches) {
    InitialiserServicesApplication();
    GServiceTaches = new TServiceApplicationTaches("TSingletonTachesPlanifiees", nullptr);
    TServicesApplication::AjouterService(GServiceTaches, 0, true, 1);
    InscrireFinalisation<TSingletonTachesPlanifiees>();
  }
  return IPtr<IServiceBelcroft>(GServiceTaches);
}

void TSingletonTachesPlanifiees::Finaliser() {
  if (!GServiceTaches) return;
  TServicesApplication::RetirerService(GServiceTaches);
  TServiceApplicationTaches* service = GServiceTaches;
  // Cleared before the service is freed, so that a later `DonnerService(true)` makes a new one.
  GServiceTaches = nullptr;
  service->Free();
}

}  // namespace korvale
