// The GEP readers of the teaching services: F_MEN's services of a subject, a teacher and a class
// or a group, made in the base from the subjects and persons the run read before. Installed in
// `LecteursGEP` by `InstallerLecteursServicesGEP`.
#include "domain/reference/KorService.h"
#include "domain/reference/KorServiceOperations.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "exchange/bases/LecteursGEP.h"
#include "exchange/bases/StructuresGEP.h"

namespace korvale {

namespace {

TTablesGEP& TablesServicesGEP() {
  if (!TablesGEP()) CreerTablesGEP();
  return *TablesGEP();
}

// The teacher of an F_IND person the school keeps, current; False when there is none.
bool RechercherProfesseurGEP(const std::string& numind) {
  if (numind.empty()) return false;
  const auto individu = TablesServicesGEP().Individus.find(numind);
  if (individu == TablesServicesGEP().Individus.end()) return false;
  individu->second.Conserve = true;
  return RechercherProfesseurParNom(individu->second.Nom.substr(0, 30), individu->second.Prenom.substr(0, 16));
}

// F_MEN: a service of the subject MATIMN, the teacher NUMIND and the class (ELSTTY "D") or the
// group named ELSTCO; a class service is its own parent.
bool LireServicesGEP(TFichierDBase& f) {
  TArticleService service;
  InitialiserArticleService(service);
  if (!RechercherMatiereGEP(LireTexteGEP(f, "MATIMN", 255))) return false;
  service.ServiceMatiere = 1;
  service.Matiere = TableMatiere().NumeroCourant();
  if (!RechercherProfesseurGEP(LireTexteGEP(f, "NUMIND", 10))) return false;
  service.Professeur = TableProfesseur().NumeroCourant();
  const std::string code = LireTexteGEP(f, "ELSTCO", 30);
  if (LireTexteGEP(f, "ELSTTY", 255) == "D") {
    if (!PositionnerClasseSurNom(code)) return false;
    service.Classe = TableClasse().NumeroCourant();
    if (CreerService(service, {}, false)) {
      TArticleService cree = ServiceCourant();
      cree.Pere = cree.Ident;
      ModifierArticleService(cree);
    }
  } else {
    if (!PositionnerGroupeSurNom(code.substr(0, 16))) return false;
    service.Groupe = TableGroupe().NumeroCourant();
    CreerService(service, {}, false);
  }
  return false;
}

}  // namespace

bool RechercherMatiereGEP(std::string code) {
  const TTablesGEP& tables = TablesServicesGEP();
  const auto trouver = [&tables](const std::string& c) {
    const auto matiere = tables.Matieres.find(c);
    return matiere != tables.Matieres.end() && RechercherMatiereParLibelleEtCode(matiere->second, c);
  };
  if (trouver(code)) return true;
  // GEP writes some option subjects with a trailing "O": tried once without it (and the blanks
  // before it).
  if (code.empty() || code.back() != 'O') return false;
  code.pop_back();
  code.erase(code.find_last_not_of(' ') + 1);
  return trouver(code);
}

void InstallerLecteursServicesGEP() { LecteursGEP()["LireServicesGEP"] = LireServicesGEP; }

}  // namespace korvale
