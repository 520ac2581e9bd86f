/*
 * Brings the backup task, the archiving and its timer, and restoring together around one file
 * manager, and ties their settings to the base's parameters block. Demarrer installs two hooks:
 * one takes the settings from a block that has been read, the other fills the block before it is
 * written. SurBaseChargee must be called after a base is loaded: FParametresLus tells it whether
 * the read hook supplied settings or the defaults are needed. It then schedules the next
 * archiving.
 */
#include "server/backup/SauvegardesRadirir.h"

#include "foundation/system/Traces.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "server/EcnRadirirPrincipal.h"
#include "server/FicheGlobale.h"
#include "server/JournalEvenements.h"

namespace korvale {

namespace {

// Not owned: Demarrer sets it, and the destructor clears it only if it still points to the object
// being destroyed.
TSauvegardesRadirir* GSauvegardes = nullptr;

}  // namespace

TSauvegardesRadirir* DonnerSauvegardesRadirir() { return GSauvegardes; }

TSauvegardesRadirir::TSauvegardesRadirir(TBoucleEvenements& boucle, const IHorlogeMurale& horloge,
                                         std::string dossierProgramme)
    : FBoucle(boucle),
      FHorloge(horloge),
      FDossierProgramme(std::move(dossierProgramme)),
      FTache(boucle, horloge, FGestionnaire),
      FSauvegarde(FTache),
      FArchivage(FGestionnaire, horloge, FDossierProgramme),
      FMinuterie(std::make_unique<TMinuterieArchivage>(boucle, horloge, FArchivage, FGestionnaire)) {
  // An automatic backup that failed is reported as the application reports its errors: in the
  // journal, with the text the task built.
  FTache.DefinirSurErreur([](const std::string& texte) {
    AjouterEvenementJournal("Sauvegarde", JournalEvenements_RS_PrioriteErreur, texte,
                            "TTacheSauvegarde.TraiterErreurSauvegarde");
  });
  auto message = [](const std::string& cle, int32_t duree) {
    // A key without a translation is shown as it is, so the message is never blank for lack of
    // one.
    const std::string texte = Traduire(cle);
    AfficherMessageDiffere(texte.empty() ? cle : texte, "Archivage", duree, 0);
  };
  FArchivage.DefinirSurMessage(message);
  FMinuterie->DefinirSurMessage(message);
}

TSauvegardesRadirir::~TSauvegardesRadirir() {
  if (FDemarre) {
    TServicesSauvegardeBase& services = DonnerServicesSauvegardeBase();
    // The hooks capture this object, so they must go before it does. They exist only after
    // Demarrer, hence the test.
    RetirerCrochets("SauvegardesRadirir", services.ApresLecture, services.AvantEcriture);
  }
  if (GSauvegardes == this) GSauvegardes = nullptr;
  if (FTrace) {
    // The shared trace is withdrawn before the delete, and only if it is still this one; a trace
    // installed by someone else is left in place.
    if (DonnerTraceArchiEtSauv() == FTrace) DefinirTraceArchiEtSauv(nullptr);
    delete FTrace;
  }
}

void TSauvegardesRadirir::Demarrer() {
  // A second call does nothing, so the hooks and the trace are set up once.
  if (FDemarre) return;
  FDemarre = true;
  GSauvegardes = this;
  // A trace already installed is used as it stands: FTrace then stays unset and the destructor has
  // nothing to delete.
  if (!DonnerTraceArchiEtSauv()) {
    std::string dossier = FDossierProgramme;
    if (!dossier.empty() && dossier.back() != '/') dossier += '/';
    FTrace = new TTraceSimple("ArchivSauv", dossier + "ArchiEtSauv.TRC", true, 1, false);
    FTrace->Activer(1);
    DefinirTraceArchiEtSauv(FTrace);
  }
  TServicesSauvegardeBase& services = DonnerServicesSauvegardeBase();
  services.ApresLecture.Installer("SauvegardesRadirir", [this](const TParametresBaseFichier& p, const TypeVersion& v) {
    AppliquerParametresBase(p, v);
  });
  services.AvantEcriture.Installer("SauvegardesRadirir", [this](TParametresBaseFichier& p) { RemplirParametresBase(p); });
}

void TSauvegardesRadirir::AppliquerParametresBase(const TParametresBaseFichier& p, const TypeVersion&) {
  FTache.AppliquerParametres(FTache.LireParametresSauvegarde(p.Sauvegarde));
  TypeParametresArchivage archivage = LireParametresArchivage(p.Archivage);
  // A block without an archive folder counts as having no archiving settings: all of them are
  // replaced by the defaults for the current base, not the folder alone.
  if (archivage.Dossier.empty())
    archivage = ParametresArchivageParDefaut(FGestionnaire.DonnerCheminBase(), FHorloge.Maintenant(), false);
  FArchivage.Parametres() = archivage;
  // Tells the next SurBaseChargee to keep these settings instead of putting the defaults over
  // them.
  FParametresLus = true;
}

// Writes the live settings, so a number and date changed by Sauvegarder reach the block at the
// next write without any other step.
void TSauvegardesRadirir::RemplirParametresBase(TParametresBaseFichier& p) const {
  EcrireParametresSauvegarde(FTache.Parametres(), p.Sauvegarde);
  EcrireParametresArchivage(FArchivage.Parametres(), p.Archivage);
}

void TSauvegardesRadirir::SurBaseChargee() {
  if (!FParametresLus) ReprendreParametresParDefaut();
  // The flag serves for one load only: the next base, if its settings are not read, gets the
  // defaults rather than those of this one.
  FParametresLus = false;
  ProgrammerProchainArchivage();
}

void TSauvegardesRadirir::InitialiserParDefaut() {
  ReprendreParametresParDefaut();
  ProgrammerProchainArchivage();
}

void TSauvegardesRadirir::ReprendreParametresParDefaut() {
  FTache.InitialiserParDefaut();
  FArchivage.Parametres() = ParametresArchivageParDefaut(FGestionnaire.DonnerCheminBase(), FHorloge.Maintenant(), false);
}

// Bypasses TenterSauvegarde, so the number does not advance: after backup 3, "_SAUV3" is written
// again. An error comes back to the caller, who must free it, and is not sent to the task's error
// handler.
TResultat* TSauvegardesRadirir::SauvegarderMaintenant() { return FSauvegarde.Sauvegarder(); }

// Without a loaded base there is nothing to write, which counts as success. Otherwise the answer
// and the error text are those of writing the parameters alone.
bool TSauvegardesRadirir::ValiderModification(std::string& erreur) {
  if (!FGestionnaire.EstBaseChargee()) return true;
  ProgrammerProchainArchivage();
  const bool ecrit = FGestionnaire.EnregistrerParametres(erreur);
  FArchivage.DetruireAnciennesArchivesSiBesoin();
  return ecrit;
}

void TSauvegardesRadirir::ProgrammerProchainArchivage() {
  if (!FGestionnaire.EstBaseChargee()) return;
  FMinuterie->ProgrammerProchainArchivage();
}

// Zero stands for no archiving planned: either the timer is not running or archiving is switched
// off in the settings.
int64_t TSauvegardesRadirir::DonnerIntervalleArchivage() const {
  return FMinuterie->EstActive() && FArchivage.Parametres().Actif ? FMinuterie->DonnerIntervalle() : 0;
}

std::vector<TypeInfosArchive> TSauvegardesRadirir::ListerSauvegardesEtArchives() const {
  // The search gives backups before archives and the ordering keeps the first of two equal dates,
  // so a backup wins over an archive of the same date.
  return OrdonnerInfosArchives(
      RechercherInfosArchives(FGestionnaire, FTache.Parametres().Dossier, FArchivage.Parametres().Dossier));
}

bool TSauvegardesRadirir::Restaurer(const TypeInfosArchive& entree, const std::string& cible, std::string& erreur) {
  if (FGestionnaire.EstBaseEnService()) {
    erreur = "Pour effectuer une restauration de base, le serveur doit-\xEA" "tre d\xE9" "sactiv\xE9.";
    return false;
  }
  // Both folders as they are now: opening the entry's base brings the settings it carries.
  const std::string sauvegardes = FTache.Parametres().Dossier;
  const std::string archives = FArchivage.Parametres().Dossier;
  const std::string fichier = CheminInfosArchive(entree, sauvegardes, archives);
  // The backup or archive is only read: recorded as the base being opened, the server's file
  // manager does not rewrite it in place (nor leave an "_ancien" copy beside it in the list).
  const std::string recense = TFicheGlobale::DonnerEntree(0).NomFichier;
  if (!fichier.empty()) TFicheGlobale::DonnerEntree(0).NomFichier = fichier;
  // Cleared so that the flag reflects this opening only: left set by an earlier read, it would
  // make SurBaseChargee take the settings in place for those of the restored base.
  FParametresLus = false;
  const bool ok = RestaurerBase(FGestionnaire, entree, sauvegardes, archives, cible, erreur);
  // If the entry was opened but saving it under the target failed, the entry's file is still the
  // current base and its recorded name must stay. In the other failures the former name is put
  // back.
  if (!ok && FGestionnaire.DonnerCheminBase() != fichier) TFicheGlobale::DonnerEntree(0).NomFichier = recense;
  if (FGestionnaire.EstBaseChargee()) SurBaseChargee();
  return ok;
}

}  // namespace korvale
