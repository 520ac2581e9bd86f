#pragma once
// Automatic backups of the base: a task on the event loop copies the base several times a day
// into rotating files "<base>_SAUV<n>.KOR" of a folder "Sauvegardes_<base>".
//
// `TTacheSauvegarde` runs its registered backups (`ISauvegardeBase`, not owned) at each due time;
// while no base is loaded it retries every 10 seconds. `TTacheSauvegardeKorvale` holds the
// settings and the fixed times of day (N a day: 24/N h, 2×24/N h, ... 24 h). `TSauvegardeBase`
// writes one copy through the base's file manager (`IGestionnaireBaseSauvegarde`) under the
// backup file's lock (".sem"), then has the base's parameters written (number and date).
//
// Failures: a folder that cannot be made, a lock that is held, or a copy that fails skip the
// backup: the run answers an error, `EnErreur` is set for good, the rotation stays on the number
// of the last good backup (the failed number is made again next time) and the date of the last
// backup is unchanged. An automatic failure is reported through the task's error handler; the
// task stays on its schedule, so the next due time tries again.
// Thread-safety: the event loop's thread only. No copying.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "netbase/domain/BlocParametresBase.h"
#include "server/backup/GestionnaireBaseSauvegarde.h"
#include "server/backup/TachePlanifiee.h"

namespace korvale {

class TTraceSimple;

// The trace shared by backups and archiving ("ArchiEtSauv.TRC"); none by default.
void DefinirTraceArchiEtSauv(TTraceSimple* trace);
TTraceSimple* DonnerTraceArchiEtSauv();

class ISauvegardeBase {
 public:
  virtual ~ISauvegardeBase() = default;
  // nullptr on success, else a temporary TErreur owned by the caller.
  virtual TResultat* Sauvegarder() = 0;
};

class TTacheSauvegarde : public TCustomTachePlanifiee {
 public:
  static constexpr int64_t kDelaiRelanceMs = 10000;
  using TSurErreur = std::function<void(const std::string& texte)>;

  TTacheSauvegarde(TBoucleEvenements& boucle, const IHorlogeMurale& horloge, bool sansMinuterie,
                   TServiceTachesPlanifiees* service = nullptr);
  ~TTacheSauvegarde() override;

  bool AjouterSauvegarde(ISauvegardeBase* sauvegarde);
  bool RetirerSauvegarde(ISauvegardeBase* sauvegarde);
  int32_t DonnerNumeroSauvegarde() const { return FNumeroSauvegarde; }
  void DefinirNumeroSauvegarde(int32_t numero) { FNumeroSauvegarde = numero; }

  void SetActif(bool actif) override;
  TResultat* Executer() override;
  virtual bool EstSauvegardeNecessaire() { return true; }
  // Reports the error's text (message, then "Détail :" and each sub-result's message).
  virtual void TraiterErreurSauvegarde(TResultat* resultat);
  // Idle mode: the task's own due check; timer mode: runs now when a retry is waiting.
  void ExecuterEnAttente();
  // Where `TraiterErreurSauvegarde` sends its text (the application's error report).
  void DefinirSurErreur(TSurErreur surErreur) { FSurErreur = std::move(surErreur); }
  bool EstRelanceEnCours() const { return FRelance != 0; }

 protected:
  void TenterSauvegarde();

 private:
  void ArreterRelance();

  std::vector<ISauvegardeBase*> FSauvegardes;
  int32_t FNumeroSauvegarde = 0;
  TIdentTimer FRelance = 0;
  TSurErreur FSurErreur;
};

struct TypeParametresSauvegarde {
  uint8_t Actif = 1;
  int32_t NombreSauvegardes = 4;
  std::string Dossier;
  int32_t Numero = 0;
  TDateTime DateDerniereSauvegarde = 0;
  bool operator==(const TypeParametresSauvegarde&) const = default;
};

// The settings as the base parameters block stores them (the block writes the stored form).
void EcrireParametresSauvegarde(const TypeParametresSauvegarde& parametres, TParametresSauvegardeFichier& stockes);

class TTacheSauvegardeKorvale : public TTacheSauvegarde {
 public:
  TTacheSauvegardeKorvale(TBoucleEvenements& boucle, const IHorlogeMurale& horloge,
                          IGestionnaireBaseSauvegarde& gestionnaire);

  bool EstSauvegardeNecessaire() override { return FGestionnaire.EstBaseChargee(); }
  const TypeParametresSauvegarde& Parametres() const { return FParametres; }
  TypeParametresSauvegarde& ParametresModifiables() { return FParametres; }
  bool EstEnErreur() const { return FEnErreur; }
  void SignalerEnErreur() { FEnErreur = true; }
  IGestionnaireBaseSauvegarde& Gestionnaire() const { return FGestionnaire; }

  // The defaults for the current base file, then the schedule.
  void InitialiserParDefaut();
  // Copies the settings and recomputes the schedule, unless all five are unchanged.
  void AffecterParametres(const TypeParametresSauvegarde& parametres);
  // `AffecterParametres`, then the defaults when the folder given is empty.
  void AppliquerParametres(const TypeParametresSauvegarde& parametres);
  // The fixed times of day: first one after the last backup, from today 00:00.
  void RecalculerProchaineExecution();
  int32_t DonnerIntervalleEnHeures() const;
  // The settings the block read. A file before 9.0.0.0 stored the next backup's date: number 1
  // and the last backup one period of this task before it (0 when that is negative).
  TypeParametresSauvegarde LireParametresSauvegarde(const TParametresSauvegardeFichier& stockes) const;
  // The backup folder by default: "<base folder>/Sauvegardes_<base name>" (none without a base).
  static std::string DossierParDefaut(const std::string& cheminBase);
  // "<base name>_SAUV<n>.KOR".
  static std::string NomFichierSauvegarde(const std::string& cheminBase, int32_t numero);

 private:
  IGestionnaireBaseSauvegarde& FGestionnaire;
  TypeParametresSauvegarde FParametres;
  bool FEnErreur = false;
  double FPeriodeReference = 1.0;
};

class TSauvegardeBase : public ISauvegardeBase {
 public:
  explicit TSauvegardeBase(TTacheSauvegardeKorvale& tache);
  ~TSauvegardeBase() override;
  TSauvegardeBase(const TSauvegardeBase&) = delete;
  TSauvegardeBase& operator=(const TSauvegardeBase&) = delete;

  // One backup with the task's current number (0 or past the count: 1). A manual backup calls
  // it directly and so rewrites the last backup's file.
  TResultat* Sauvegarder() override;
  const std::string& Fichier() const { return FFichier; }

 private:
  bool EffectuerCopie(std::string& erreur);

  TTacheSauvegardeKorvale& FTache;
  std::string FFichier;
};

}  // namespace korvale
