// The GEP readers of the teaching services, assignments and grades: F_MEN's services of a
// subject, a teacher and a class or a group, F_ENCT's assignments on them and F_ENCN's grades,
// made in the base from what the run read before. Installed in `LecteursGEP` by
// `InstallerLecteursServicesGEP`.
#include <cmath>

#include "domain/grades/KorCoefficient.h"
#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorNote.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/grades/KorSousMatiere.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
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

// The main service of `matiere` and the sub-service of `sousMatiere` (0: none asked) of that
// class and group, as record numbers (0: none).
void ServicesDeClasseGEP(uint32_t classe, uint32_t groupe, uint32_t matiere, uint32_t sousMatiere, uint32_t& principal,
                         uint32_t& sousService) {
  principal = sousService = 0;
  TableService().Parcourir([&] {
    const TArticleService& s = ServiceCourant();
    if (s.Classe != classe || s.Groupe != groupe) return false;
    if (s.ServiceMatiere == 1 && s.Matiere == matiere && principal == 0) principal = TableService().NumeroCourant();
    if (s.ServiceMatiere == 0 && sousMatiere != 0 && s.Matiere == sousMatiere) sousService = TableService().NumeroCourant();
    return false;
  });
}

// The subject MATIDP (`RechercherMatiereGEP`), the sub-subject MATISOU (found or made; 0 when
// none is named), the class DIVCOD and the group `codeGroupe` (0 when empty) of a grading row;
// False when one named is missing.
bool LireCiblesServiceGEP(TFichierDBase& f, const std::string& codeGroupe, uint32_t& matiere, uint32_t& sousMatiere,
                          uint32_t& classe, uint32_t& groupe) {
  if (!RechercherMatiereGEP(LireTexteGEP(f, "MATIDP", 255))) return false;
  matiere = TableMatiere().NumeroCourant();
  sousMatiere = DonnerSousMatiereDeNom(matiere, LireTexteGEP(f, "MATISOU", 20));
  if (!PositionnerClasseSurNom(LireTexteGEP(f, "DIVCOD", 30))) return false;
  classe = TableClasse().NumeroCourant();
  groupe = 0;
  if (codeGroupe.empty()) return true;
  if (!PositionnerGroupeSurNom(codeGroupe)) return false;
  groupe = TableGroupe().NumeroCourant();
  return true;
}

// A MATICOEF: empty 0, ">" 1.00, else its value (a point or the locale's separator);
// NOTE_AUCUNE when it cannot be read.
TNote LireCoefficientGEP(const std::string& texte) {
  if (texte.empty()) return 0;
  if (texte == ">") return NOTE_UN;
  const TNote coefficient = ChaineVersCoefficient(texte, '.');
  return coefficient != NOTE_AUCUNE ? coefficient : ChaineVersCoefficient(texte);
}

// The coefficient of a main service's subject for its class; 1.00, the default, and an
// unreadable value are not written.
void EcrireCoefficientGEP(uint32_t matiere, uint32_t classe, TNote coefficient) {
  if (coefficient == NOTE_AUCUNE || coefficient == NOTE_UN || classe == 0) return;
  CreerCoefficient(matiere, 0, 0, 1, coefficient, classe);
}

// F_ENMEN: the grading services. A service of the row's class and group with its subject (or
// sub-subject) and, when known, its teacher gets the coefficient; without one, the main service
// or the sub-service under the subject's main service is made.
bool LireServicesNotationGEP(TFichierDBase& f) {
  uint32_t matiere = 0, sousMatiere = 0, classe = 0, groupe = 0;
  if (!LireCiblesServiceGEP(f, LireTexteGEP(f, "GROCOD", 16), matiere, sousMatiere, classe, groupe)) return false;
  uint32_t professeur = 0;
  const std::string numind = LireTexteGEP(f, "NUMIND", 10);
  if (!numind.empty()) {
    if (!RechercherProfesseurGEP(numind)) return false;
    professeur = TableProfesseur().NumeroCourant();
  }
  const TNote coefficient = LireCoefficientGEP(LireTexteGEP(f, "MATICOEF", 255));
  const bool principal = sousMatiere == 0;
  bool trouve = false;
  uint32_t pere = 0, sousService = 0;
  for (const uint32_t numero : TableService().Numeros()) {
    TableService().SurReference(numero, [&] {
      const TArticleService& s = ServiceCourant();
      if (s.Classe != classe || s.Groupe != groupe) return false;
      const bool memeGenre = principal ? s.ServiceMatiere == 1 && s.Matiere == matiere
                                       : s.ServiceMatiere == 0 && s.Matiere == sousMatiere;
      if (memeGenre && (professeur == 0 || s.Professeur == professeur)) {
        trouve = true;
        if (principal) EcrireCoefficientGEP(matiere, s.Classe, coefficient);
      } else if (s.ServiceMatiere == 1 && s.Matiere == matiere) {
        pere = numero;
        if (professeur == 0) professeur = s.Professeur;
      } else if (!principal && s.ServiceMatiere == 0 && s.Matiere == sousMatiere) {
        sousService = numero;
      }
      return false;
    });
  }
  if (trouve || professeur == 0) return false;
  if (principal) {
    TArticleService service;
    InitialiserArticleService(service);
    service.ServiceMatiere = 1;
    service.Matiere = matiere;
    service.Professeur = professeur;
    service.Classe = groupe == 0 ? classe : 0;
    service.Groupe = groupe;
    if (CreerService(service, {}, false)) EcrireCoefficientGEP(matiere, classe, coefficient);
  } else if (pere != 0 && sousService == 0) {
    CreerSousService(pere, sousMatiere, coefficient != NOTE_AUCUNE ? coefficient : NOTE_UN, false, professeur, false,
                     true);
  }
  return false;
}

// The period of an ENPPNO: "Tn" trimester n, "Sn" semester n, anything else the year; with the
// class's notation it implies (1 trimesters, 2 semesters, 3 the year).
uint32_t PeriodeGEP(const std::string& code, uint8_t& notation) {
  const bool rang = code.size() == 2 && code[1] >= '1' && code[1] <= '3';
  if (rang && code[0] == 'T') return notation = 1, uint32_t(code[1] - '0');
  if (rang && code[0] == 'S' && code[1] <= '2') return notation = 2, uint32_t(3 + code[1] - '0');
  notation = 3;
  return 6;
}

// F_ENCT: an assignment on the service of its subject (or sub-subject) in its class or group,
// made once for one ENCTNO and ENPPNO in one class or group.
bool LireDevoirsGEP(TFichierDBase& f) {
  uint32_t matiere = 0, sousMatiere = 0, classe = 0, groupe = 0;
  const std::string codeGroupe = LireTexteGEP(f, "ELSTTY", 255) == "G" ? LireTexteGEP(f, "ELSTCO", 16) : "";
  if (!LireCiblesServiceGEP(f, codeGroupe, matiere, sousMatiere, classe, groupe)) return false;
  uint32_t principal = 0, sousService = 0;
  ServicesDeClasseGEP(classe, groupe, matiere, sousMatiere, principal, sousService);
  if (sousMatiere != 0 && sousService == 0) {
    if (principal == 0) {
      TArticleService service;
      InitialiserArticleService(service);
      service.ServiceMatiere = 1;
      service.Matiere = matiere;
      service.Classe = groupe == 0 ? classe : 0;
      service.Groupe = groupe;
      if (CreerService(service, {}, false)) principal = TableService().NumeroCourant();
    }
    if (principal != 0 && CreerSousService(principal, sousMatiere, 256, false, 0, false, true))
      sousService = TableService().NumeroCourant();
  }
  uint32_t service = sousMatiere != 0 ? sousService : principal;
  if (service == 0) return false;
  TTablesGEP& tables = TablesServicesGEP();
  const std::string numero = LireTexteGEP(f, "ENCTNO", 4), periode = LireTexteGEP(f, "ENPPNO", 3);
  const auto cle = std::make_tuple(numero, periode, groupe != 0, groupe != 0 ? groupe : classe);
  if (tables.Devoirs.count(cle)) return false;
  if (groupe != 0 && TableService().SurReference(service, PositionnerServiceDeGroupeCorrespondant))
    service = TableService().NumeroCourant();
  uint8_t notation = 0;
  const uint32_t periodeBase = PeriodeGEP(periode, notation);
  TableClasse().SurReference(classe, [&] { return ModifierNotationClasse(notation); });
  double coefficient = 0;
  if (ExisteChampDBase(f, "ENCTCOEF")) LireChampDBaseEnNombre(f, "ENCTCOEF", coefficient);
  TDateTime date = 0;
  if (ExisteChampDBase(f, "ENCTDAT")) LireChampDBaseEnDate(f, "ENCTDAT", date);
  TDescriptionDevoir devoir;
  devoir.Service = service;
  devoir.Coefficient = ReelVersNote(std::isfinite(coefficient) ? coefficient : 0);
  devoir.Date = date;
  devoir.Bareme = 5120;
  if (!CreerDevoirAvecServices(devoir, {{service, periodeBase, 0}})) return false;
  tables.Devoirs.emplace(cle, TableDevoir().NumeroCourant());
  return false;
}

// F_ENCN: a grade of a student the run met, on the assignment of its class or group.
bool LireNotesGEP(TFichierDBase& f) {
  uint32_t numero = 0;
  if (!LireEntierGEP(LireTexteGEP(f, "ELENOET", 255), numero)) return false;
  const TEleveGEP* eleve = TablesServicesGEP().Eleves.Rechercher(numero);
  if (eleve == nullptr || eleve->Eleve == 0 || eleve->Entrant) return false;
  uint32_t devoir = 0;
  if (!RechercherDevoirEleveGEP(eleve->Eleve, LireTexteGEP(f, "ENCTNO", 4), LireTexteGEP(f, "ENPPNO", 3), devoir))
    return false;
  const std::string texte = LireTexteGEP(f, "ENCNOTE", 255);
  TNote note = 0;
  // GEP writes its grades with a point whatever the locale.
  if (texte.empty() || !EssayerChaineVersNote(texte, note, '.')) return false;
  CreerNoteDEleve(note, eleve->Eleve, devoir, false);
  return false;
}

}  // namespace

bool RechercherDevoirEleveGEP(uint32_t eleve, const std::string& numero, const std::string& periode, uint32_t& devoir) {
  if (!TablesGEP()) return false;
  const double debut = DonnerDebutAnneeScolaireClasses();
  const auto& devoirs = TablesGEP()->Devoirs;
  for (auto it = devoirs.lower_bound(std::make_tuple(numero, periode, false, 0u));
       it != devoirs.end() && std::get<0>(it->first) == numero && std::get<1>(it->first) == periode; ++it) {
    const bool groupe = std::get<2>(it->first);
    const uint32_t cible = std::get<3>(it->first);
    if (groupe ? EstEleveDansGroupe(eleve, cible, debut, debut + 364) : DonnerClasseDeEleveALaDate(eleve, debut) == cible) {
      devoir = it->second;
      return true;
    }
  }
  return false;
}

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

void InstallerLecteursServicesGEP() {
  LecteursGEP()["LireServicesGEP"] = LireServicesGEP;
  LecteursGEP()["LireServicesNotationGEP"] = LireServicesNotationGEP;
  LecteursGEP()["LireDevoirsGEP"] = LireDevoirsGEP;
  LecteursGEP()["LireNotesGEP"] = LireNotesGEP;
}

}  // namespace korvale
