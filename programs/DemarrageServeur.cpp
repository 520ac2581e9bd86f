#include "programs/DemarrageServeur.h"

#include "database/NoyauBase.h"
#include "domain/DemarrageDomaine.h"
#include "domain/grades/KorExamenScolaire.h"
#include "domain/grades/KorRelationDevoirService.h"
#include "domain/orientation/homework/KorDocumentJoint.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPhoto.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorResponsable.h"
#include "domain/structure/KorProfesseur.h"
#include "exchange/DemarrageEchanges.h"
#include "foundation/objects/Fondation.h"
#include "messaging/DemarrageMessagerie.h"
#include "messaging/letters/KorServiceCourrier.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "network/Reseau.h"
#include "programs/VerificationCrochets.h"
#include "programs/ServicesNettoyageServeur.h"
#include "server/ApplicationRadirir.h"
#include "server/EcnRadirirPrincipal.h"
#include "server/FluxBaseRadirir.h"
#include "server/ProfesseursRadirir.h"
#include "users/ModuleUtilisateurs.h"
#include "web/DemarrageWeb.h"
#include "web/streams/FluxBase.h"

namespace korvale {

namespace {

// The served base's teachers as the server's teacher identification reads them: the active
// teachers with an information record, and the teacher-mode right of their profile.
class TProfesseursDuDomaine : public IProfesseursRadirir {
 public:
  std::vector<TProfesseurIdentifiable> DonnerProfesseursIdentifiables() override {
    std::vector<TProfesseurIdentifiable> professeurs;
    ParcourirProfesseurs([&professeurs] {
      const TArticleProfesseur& p = ProfesseurCourant();
      if (p.InfosProfesseur != 0 && p.Historique == 0)
        professeurs.push_back({static_cast<int32_t>(p.Ident), DonnerIdentifiantProfesseur(), DonnerMotDePasseProfesseur()});
      return false;
    });
    return professeurs;
  }
  bool EstAccesProfesseurAutorise(int32_t ident) override {
    return ident > 0 && EstModeEnseignantAutoriseProfesseurDeNumero(static_cast<uint32_t>(ident));
  }
};

// A base the server reads in repair mode runs the repairs of its services, exam relations and
// guardians after the load.
void InstallerReparationsServeur() {
  const auto enReparation = [] { return EstBaseEnOperation(OP_Reparation); };
  CrochetsService().ReparationDemandee.Installer("korvale-server", enReparation);
  CrochetsExamen().ReparationDemandee.Installer("korvale-server", enReparation);
  ServicesResponsable().ReparationsDemandees.Installer("korvale-server", enReparation);
}

}  // namespace

bool DemarrerUnitesServeur(const std::vector<std::string>& arguments, std::ostream& erreurs) {
  // Every unit installs its hooks here; two units installing the same one is a fault of the
  // program's assembly, reported before anything is served.
  InitialiserFondation();
  InitialiserNoyauBase();
  InitialiserReseau();
  InitialiserUtilisateurs();
  // Every domain unit, in the order of the domain's start-up list.
  InitialiserDomaine();
  // The web publication's tables, after the domain's.
  InitialiserTablesWeb();
  // The messaging tables (SMS types), after the domain's.
  InitialiserMessagerie();
  // The web-server settings read from "Client.cfg" and the web input buffer.
  InitialiserReglagesWeb();
  // The exchanges' hooks (the GEP subject file of a new base).
  InitialiserEchanges();
  DefinirRacinePhotos(TApplicationRadirir::ChoisirRepertoireDonnees(arguments));  // photos beside the bases
  DefinirRacineDocumentsJoints(TApplicationRadirir::ChoisirRepertoireDonnees(arguments));  // attached documents too
  CreerRepertoiresCourrier(TApplicationRadirir::ChoisirRepertoireDonnees(arguments));  // the letter folders too
  ImportationCourriers().Installer("korvale-server", ImporterCourriers);
  static TProfesseursDuDomaine professeurs;
  DefinirProfesseursRadirir(&professeurs);
  // A base served without these would be read and saved without its parameters: refuse to start.
  if (const std::vector<std::string> manquants = ServicesDomaineBaseManquants(); !manquants.empty()) {
    erreurs << "Services du domaine manquants :";
    for (const std::string& nom : manquants) erreurs << " " << nom;
    erreurs << "\n";
    return false;
  }
  // A cleaning step or a teacher-file rule named and registered by no unit would leave last
  // year's records in a new base, or records out of a teacher's file: refuse to start.
  if (const std::vector<std::string> fautes = VerifierEtapesEtRegles(); !fautes.empty()) {
    for (const std::string& faute : fautes) erreurs << faute << "\n";
    return false;
  }
  // What the new school year's cleaning needs of the base parameters.
  InstallerServicesNettoyageServeur();
  // The whole base sent to (and taken from) the clients as one stream.
  DonnerServicesFluxBase().EcrireBaseDansFlux.Installer(
      "korvale-server", [](TFlux& f, const std::string& code, int32_t professeur) { EcrireBaseDansFlux(f, code, professeur); });
  DonnerServicesFluxBase().LireBaseDepuisFlux.Installer("korvale-server", [](TFlux& f) { LireBaseDepuisFlux(f); });
  // After a base read from a stream, the first week of its school year.
  DonnerServicesFluxBase().CalculerDebutPremiereSemaine.Installer("korvale-server", [] { CalculerDebutPremiereSemaine(); });
  InstallerReparationsServeur();
  // A guest teacher's stream is written with the teacher table on that teacher.
  InitialiserFluxBase();
  return true;
}

}  // namespace korvale
