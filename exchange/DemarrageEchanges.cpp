#include "exchange/DemarrageEchanges.h"

#include "exchange/bases/AbsencesGEP.h"
#include "exchange/bases/ChangementsClasse.h"
#include "exchange/bases/CorrespondanceSequences.h"
#include "exchange/bases/EnregistrerSousCommente.h"
#include "exchange/bases/FicheBasesGEP1.h"
#include "exchange/bases/Gep.h"
#include "exchange/bases/ImportationASCII.h"
#include "exchange/bases/ImportCoursEmploiDuTemps.h"
#include "exchange/bases/ImportEmploiDuTemps.h"
#include "exchange/bases/LecteursGEP.h"
#include "exchange/bases/VoeuxGEP.h"
#include "exchange/bases/lum/ConstantesLum.h"
#include "exchange/bases/lum/ElevesLum.h"
#include "exchange/bases/lum/ImportAutomatiqueLum.h"
#include "exchange/bases/lum/PlanImportLum.h"
#include "exchange/bases/lum/ReferencesLum.h"
#include "exchange/bases/lum/StructureLum.h"
#include "exchange/national/ImportAbsencesAutreBase.h"
#include "exchange/national/ImportAbsencesMouvements.h"
#include "server/EcnRadirirPrincipal.h"
#include "server/backup/SauvegardesRadirir.h"

#include "exchange/bases/DBase.h"

namespace korvale {

void InitialiserEchanges() {
  // The GEP subject file read into the reference subjects of a new base.
  InitialiserLecteurMatieresGEP();
  // The GEP import's readers.
  InstallerLecteursStructureGEP();
  InstallerLecteursElevesGEP();
  InstallerLecteursCalendrierGEP();
  InstallerLecteursServicesGEP();
  InstallerCorrespondanceSequences();
  InstallerAbsencesGEP();
  // A build's worked days: the files' own, or the base's when the files give none.
  ServicesAssistantImport().MettreDeCoteJoursOuvres.Installer("Gep", &MettreDeCoteJoursOuvresGEP);
  ServicesAssistantImport().RetablirJoursOuvres.Installer("Gep", &RetablirJoursOuvresGEP);
  // A base the assistant built takes the backup and archiving defaults of its own file.
  ServicesAssistantImport().InitialiserSauvegardeParDefaut.Installer("SauvegardesRadirir", [] {
    if (TSauvegardesRadirir* sauvegardes = DonnerSauvegardesRadirir()) sauvegardes->InitialiserParDefaut();
  });
  InstallerVoeuxGEP();
  // The absence imports from the movement files of the attendance systems and from another base.
  InitialiserImportAbsencesMouvements();
  InitialiserImportAbsencesAutreBase();
  // The text import's report-card and transcript columns name the base's models.
  InstallerModelesImportASCII();
  // The commented save-as window's descriptors, translated.
  InitialiserEnregistrerSousCommente();
  // What the timetable import's courses and absences name, for its entity matching.
  InitialiserImportCoursEmploiDuTemps();
  // The class-change window's refusal of a scheduled import goes into the base parameters.
  ServicesChangementsClasse().AjouterMotifsRefusImport.Installer("ImportEmploiDuTemps", &AjouterMotifsRefusImport);
  // The timetable and planning exports' readers of the import plan.
  InitialiserLecteursConstantesLum();
  InitialiserLecteursReferencesLum();
  InitialiserLecteursStructureLum();
  InitialiserLecteursElevesLum();
  InstallerAssistantImportLum();
  // The import units' start-up values, after the domain's start-up list (the dBase reader's
  // message mode among them).
  InitialiserImportAutomatiqueLum();
  // The scheduled import waits while the import assistant is open; the server window's periodic
  // refresh runs its check.
  ServicesImportAutomatique().EstAssistantOuvert.Installer("FicheBasesGEP1", &EstAssistantImportOuvert);
  VerificationImportAutomatique().Installer("ImportAutomatiqueLum", &VerifierImportAutomatique);
}

}  // namespace korvale
