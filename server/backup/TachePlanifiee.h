#pragma once
// Scheduled tasks: an operation run at a start date and then every period, or once.
//
// A task is driven either by a timer of its own on an event loop (timer mode) or by the
// idle-time pass of a `TServiceTachesPlanifiees` (idle mode, `sansMinuterie` true). Dates are
// TDateTime values read from the task's wall clock (`IHorlogeMurale`); the timer waits on the
// loop's clock, so a test drives both from one `THorlogeTest` (see tests/server/backup).
//
// Invariants: an inactive task never runs and, in timer mode, has no timer armed; after a run of
// a periodic task `ProchaineExecution` is the first occurrence after the run's now.
// Results: `Executer` answers nullptr when all went well, else a temporary TResultat that the
// caller frees (or hands on). The framework catches nothing: a failure travels as the result.
// Thread-safety: the thread of the event loop only. No copying.
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/objects/Resultat.h"
#include "foundation/objects/ServicesApplication.h"
#include "network/transport/HorlogeTransport.h"
#include "platform/BoucleEvenements.h"

namespace korvale {

class TServiceTachesPlanifiees;

class TCustomTachePlanifiee {
 public:
  // Receives the result of a run made by the timer (it takes it over).
  using TSurResultat = std::function<void(TResultat*)>;

  // Timer mode: `boucle` carries the timer. Idle mode: the task joins `service`, by default the
  // application's (`DonnerServiceTachesPlanifiees()`).
  // Clocks and loop are not owned and must outlive the task.
  TCustomTachePlanifiee(TBoucleEvenements& boucle, const IHorlogeMurale& horloge, bool sansMinuterie,
                        TServiceTachesPlanifiees* service = nullptr);
  virtual ~TCustomTachePlanifiee();
  TCustomTachePlanifiee(const TCustomTachePlanifiee&) = delete;
  TCustomTachePlanifiee& operator=(const TCustomTachePlanifiee&) = delete;

  // Runs the task when it is due; nullptr when nothing ran or nothing went wrong.
  TResultat* ExecuterSiNecessaire();
  TDateTime DonnerDateDebut() const { return FDateDebut; }
  // Sets the start date and the next-run date.
  void DefinirDateDebut(TDateTime date);
  TDateTime DonnerProchaineExecution() const { return FProchaineExecution; }
  bool EstActif() const { return FActif; }
  virtual void SetActif(bool actif);
  bool EstExecutionImmediate() const { return FExecutionImmediate; }
  void DefinirExecutionImmediate(bool valeur);
  bool EstExecutionUnique() const { return FExecutionUnique; }
  void DefinirExecutionUnique(bool valeur);
  double DonnerPeriode() const { return FPeriode; }
  void DefinirPeriode(double periode) { FPeriode = periode; }
  bool EstSansMinuterie() const { return FSansMinuterie; }
  // The task's work.
  virtual TResultat* Executer() = 0;

  // Where the timer's runs send a non-null result (by default it is freed).
  void DefinirSurResultat(TSurResultat surResultat) { FSurResultat = std::move(surResultat); }
  // Interval of the armed timer in ms, 0 when none is armed.
  int64_t DonnerIntervalleMinuterie() const { return FIntervalle; }
  // Interval in ms for a wait of `attente` days: the wait plus 5 % (of whole 100 ms), at most
  // one minute more, so that the tick finds the task past its due time.
  static int64_t CalculerIntervalle(double attente);
  // The task's wall-clock now.
  TDateTime DonnerDateCourante() const { return FHorloge.Maintenant(); }

 protected:
  TBoucleEvenements& Boucle() const { return FBoucle; }
  TDateTime Maintenant() const { return FHorloge.Maintenant(); }

 private:
  void ArmerMinuterie();
  void ArreterMinuterie();
  void SurMinuterie();

  TBoucleEvenements& FBoucle;
  const IHorlogeMurale& FHorloge;
  TServiceTachesPlanifiees* FService;
  TDateTime FDateDebut = 0;
  TDateTime FProchaineExecution = 0;
  bool FActif = false;
  bool FExecutionImmediate = false;
  bool FExecutionUnique = false;
  double FPeriode = 0;
  bool FSansMinuterie;
  TIdentTimer FMinuterie = 0;
  int64_t FIntervalle = 0;
  TSurResultat FSurResultat;
};

// The idle-time pass over the tasks of idle mode; tasks join and leave it by their construction
// and destruction (not owned). The application's own pass is `DonnerServiceTachesPlanifiees()`,
// run by the application's idle services (see `TSingletonTachesPlanifiees`).
class TServiceTachesPlanifiees {
 public:
  void Ajouter(TCustomTachePlanifiee* tache);
  void Retirer(TCustomTachePlanifiee* tache);
  size_t Nombre() const { return FTaches.size(); }
  // One pass, in list order: each task's result is gathered under one TErreur "Erreur de
  // TServiceTachesPlanifiees" (answered, nullptr when every task answered nothing). A pass
  // started from inside a pass does nothing.
  TResultat* Traiter();

 private:
  std::vector<TCustomTachePlanifiee*> FTaches;
  bool FEnCours = false;
};

// The application's pass over the main thread's idle-mode tasks.
TServiceTachesPlanifiees& DonnerServiceTachesPlanifiees();

// The application service "TSingletonTachesPlanifiees" (idle kind 0, the second of its three
// priorities, active from its creation): each run is one pass of `DonnerServiceTachesPlanifiees()`,
// its gathered error published to the service's subscribers. Created on first use (an idle-mode
// task made without a service of its own creates it); unregistered and freed by `Finaliser`.
class TSingletonTachesPlanifiees : public TSingletonService {
 public:
  static IPtr<IServiceBelcroft> DonnerService(bool creer);
  static void Finaliser();
};

}  // namespace korvale
