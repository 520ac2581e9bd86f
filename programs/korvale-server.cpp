// korvale-server: the school-base server. Runs in the foreground; "-svc" (or "/svc")
// runs it as a daemon (nothing asked). "--installer-service [COMPTE]" prints the systemd
// unit to install, "--desinstaller-service" how to remove it; neither touches the
// service manager. "--help" prints the usage. A command line it cannot take is refused
// (exit 2) before anything is created.
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "database/NoyauBase.h"
#include "domain/competences/KorInfosBrevetEleve.h"
#include "domain/competences/KorPilierDeCompetence.h"
#include "domain/competences/KorRelationEleveCompetence.h"
#include "domain/competences/KorRelationElevePilierDeCompetence.h"
#include "domain/grades/TraitementsNotes.h"
#include "domain/grades/KorAppreciationGenerique.h"
#include "domain/grades/KorCommentaire.h"
#include "domain/grades/KorRelationPeriodeEleve.h"
#include "domain/orders/KorOrdreReseau.h"
#include "domain/orders/KorOrdresEleve.h"
#include "domain/orders/KorOrdresResponsable.h"
#include "domain/orders/KorOrdresInfosProfesseur.h"
#include "domain/orders/KorOrdresProfesseur.h"
#include "domain/reference/KorMotifDeSortie.h"
#include "domain/reference/KorRelationFamille.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorLibellesHeures.h"
#include "domain/orders/KorOrdreReseauParametres.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorJourFerie.h"
#include "domain/reference/KorSequence.h"
#include "domain/reference/KorSequenceAbsence.h"
#include "domain/grades/KorCategorieService.h"
#include "domain/grades/KorExamenScolaire.h"
#include "domain/grades/KorSimulation.h"
#include "domain/reference/KorCivilite.h"
#include "domain/reference/KorAgent.h"
#include "domain/reference/KorCorrespondanceENT.h"
#include "domain/reference/KorEtablissement.h"
#include "domain/reference/KorFiliere.h"
#include "domain/reference/KorRelationAgentDiscipline.h"
#include "domain/reference/KorFonction.h"
#include "domain/reference/KorLienParente.h"
#include "domain/reference/KorPays.h"
#include "domain/reference/KorPhoto.h"
#include "domain/reference/KorRegimeEleve.h"
#include "domain/reference/KorProfession.h"
#include "domain/reference/KorRelationProfessionSituation.h"
#include "domain/reference/KorSituation.h"
#include "domain/reference/KorStatutEleve.h"
#include "domain/reference/KorProvenance.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorRelationMatiereEleve.h"
#include "domain/reference/KorSuiviFichierProfesseur.h"
#include "domain/reference/KorTelephoneEleve.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/structure/DonneesDroitsDomaine.h"
#include "domain/structure/KorClasse.h"
#include "domain/reference/KorRelationCoursSubstitut.h"
#include "domain/structure/KorAnnulationCours.h"
#include "domain/structure/KorCours.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEnumeration.h"
#include "domain/structure/KorResponsable.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/objects/ClasseFinalisable.h"
#include "foundation/objects/Fondation.h"
#include "foundation/text/ChaineUnicode.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "network/Reseau.h"
#include "platform/AffichageMessage.h"
#include "programs/BaseDemonstration.h"
#include "programs/ServicesNettoyageServeur.h"
#include "server/ApplicationRadirir.h"
#include "server/FluxBaseRadirir.h"
#include "server/JournalEvenements.h"
#include "server/LigneCommandeRadirir.h"
#include "server/ProfesseursRadirir.h"
#include "users/ModuleUtilisateurs.h"
#include "web/streams/FluxBase.h"

using namespace korvale;

namespace {

std::string CheminProgramme(const char* argument0) {
  char b[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", b, sizeof b - 1);
  return n > 0 ? std::string(b, static_cast<size_t>(n)) : std::string(argument0);
}

// The program a service runs: this one once installed; the build tree's program is never
// named in a unit (the installed one, `cmake --install`, is).
std::string ProgrammeDuService(const char* argument0) {
  const std::string programme = CheminProgramme(argument0);
  const std::string construction = KORVALE_DOSSIER_CONSTRUCTION "/";
  if (programme.compare(0, construction.size(), construction) == 0) return KORVALE_PROGRAMME_INSTALLE;
  return programme;
}

// The system's texts are Windows-1252; the terminal and the journal read UTF-8.
std::string Utf8(const std::string& texte) { return PageDeCodeVersUTF8(texte, 1252); }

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

}  // namespace

int main(int argc, char** argv) {
  // Before any thread exists, so that none of them takes SIGTERM, SIGINT or SIGHUP.
  TApplicationRadirir::BloquerSignaux();
  std::vector<std::string> arguments(argv, argv + argc);
  const TLigneCommande ligne = AnalyserLigneCommande(arguments);
  switch (ligne.Demande) {
    case TDemandeLigneCommande::Refus:
      std::cerr << "korvale-server : " << Utf8(ligne.Message) << "\n"
                << Utf8("Essayez \xAB korvale-server --help \xBB.") << "\n";
      return 2;
    case TDemandeLigneCommande::Aide:
      std::cout << Utf8(DonnerUsage("korvale-server"));
      return 0;
    case TDemandeLigneCommande::InstallerService:
    case TDemandeLigneCommande::DesinstallerService: {
      TServiceNTBelcroft service;
      service.Nom = "RadirirVALE100Service";
      service.NomAffiche = "Radirir VALE100";
      service.Description = "Service du Radirir Korvale";
      if (ligne.Demande == TDemandeLigneCommande::DesinstallerService) {
        std::cout << "sudo systemctl disable --now " << service.Nom << "\n"
                  << "sudo rm /etc/systemd/system/" << service.Nom << ".service\n"
                  << "sudo systemctl daemon-reload\n";
        return 0;
      }
      // A folder given for the service is written absolute, as systemd wants it.
      std::string donnees = ligne.Donnees.empty() ? std::string() : std::filesystem::absolute(ligne.Donnees).string();
      if (!donnees.empty() && donnees.back() != '/') donnees += '/';
      std::cout << Utf8(service.DonnerUniteSystemd(ProgrammeDuService(argv[0]), donnees, ligne.Utilisateur));
      return 0;
    }
    case TDemandeLigneCommande::Executer:
      break;
  }
  DefinirConvertisseurSortieMessages(Utf8);
  InitialiserFondation();
  InitialiserNoyauBase();
  InitialiserReseau();
  InitialiserUtilisateurs();
  // The base parameters record of each base, read from and written to the main base file.
  InstallerParametresBaseDomaine();
  // The domain orders' base classes, then the domain tables built so far.
  InitialiserOrdreReseauKorVale();
  InitialiserTexteLong();
  InitialiserEleve();
  InitialiserResponsable();
  InitialiserTelephoneEleve();
  InitialiserPeriode();
  InitialiserJourFerie();
  InitialiserSequenceAbsence();
  InitialiserSequence();
  InitialiserProfesseur();  // and the rights-profile and teacher information tables
  InitialiserClasse();      // and the level table
  InitialiserSuiviFichierProfesseur();
  static TProfesseursDuDomaine professeurs;
  DefinirProfesseursRadirir(&professeurs);
  InstallerDonneesDroitsDomaine();  // the session's rights read the teachers, profiles and classes
  InitialiserPays();
  InitialiserCivilite();  // and the teachers' and guardians' civility labels
  InitialiserAgent();  // and the functions and the staff information records
  InitialiserRelationAgentDiscipline();  // and the disciplines
  InitialiserOrdresProfesseur();  // the teachers' discipline goes through its orders
  InitialiserOrdresResponsable();  // the guardians' order-based fields go through their orders
  InitialiserFiliere();
  InitialiserEtablissement();
  InitialiserStatutEleve();
  InitialiserLienParente();
  InitialiserProfession();
  InitialiserSituation();
  InitialiserRelationProfessionSituation();
  InitialiserEnumeration();
  InitialiserProvenance();
  InitialiserMotifDeSortie();
  InitialiserRelationFamille();  // and the family and sub-family tables
  InitialiserRelationPeriodeEleve();  // and the mentions
  InitialiserCommentaire();
  InitialiserAppreciationGenerique();  // and their families
  InitialiserRegimeEleve();  // and its orders
  InitialiserOrdresEleve();  // the students' order-based fields go through their orders
  InitialiserModificationParametresBase();  // the setters of the base parameters
  InitialiserLibellesHeuresEtLogo();        // the print header and the logo
  InitialiserOrdresParametres();            // the broadcast parameter orders
  InitialiserRelationMatiereEleve();  // and the families, subjects and reference subjects
  InitialiserRelationGroupeEleve();   // and the groups and the group-class relation
  InitialiserOrdresInfosProfesseur();  // teacher addresses and countries, subject labels and codes
  InitialiserCours();  // and the course-teacher relation and the course orders
  InitialiserAnnulationCours();  // and its orders
  InitialiserRelationCoursSubstitut();  // and its orders
  InitialiserService();               // and the class memberships of students
  InitialiserReferentielCompetences();  // pillars, their elements and competences
  InitialiserRelationEleveCompetence();
  InitialiserRelationsPiliers();  // class-pillar and student-pillar relations, and their rules
  InitialiserInfosBrevetEleve();
  InitialiserCorrespondanceENT();
  InitialiserCategorieService();
  InitialiserExamenScolaire();  // exams and their subjects (after the subject families)
  InitialiserSimulation();      // coefficient simulations and their classes
  InitialiserPhoto();  // the photo store (family 0x0083) and the students' and teachers' photo hooks
  // A base served without these would be read and saved without its parameters: refuse to start.
  if (const std::vector<std::string> manquants = ServicesDomaineBaseManquants(); !manquants.empty()) {
    std::cerr << "Services du domaine manquants :";
    for (const std::string& nom : manquants) std::cerr << " " << nom;
    std::cerr << "\n";
    return 1;
  }
  // What the new school year's cleaning needs of the base parameters.
  InstallerServicesNettoyageServeur();
  // The request handlers of the domain's families.
  EnregistrerTraitementsNotes();
  // The whole base sent to (and taken from) the clients as one stream.
  DefinirServicesFluxBase({[](TFlux& f, const std::string& code, int32_t professeur) { EcrireBaseDansFlux(f, code, professeur); },
                           [](TFlux& f) { LireBaseDepuisFlux(f); }, nullptr});
  int code;
  {
    TApplicationRadirir application(arguments);
    // "--demo": a start that finds no base makes the demonstration school's.
    application.RemplirBaseDemonstration = [] { return DecrireContenuBase(RemplirBaseDemonstration()); };
    code = application.Executer();
  }
  LibererJournalEvenements();
  FinaliserClasses();
  return code;
}
