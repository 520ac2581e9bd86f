// The GEP readers of the school structure and staff: subjects, functions and persons, classes,
// groups, regimes and places. Each is a record callback of the dBase reader, installed in
// `LecteursGEP` under its name; each fills the work tables of StructuresGEP.h that later readers
// resolve GEP codes through, and writes the base through the domain's operations (each its own
// order). A row whose lookups fail adds nothing; a creation the base refuses is ignored.
#include "exchange/bases/LecteursGEP.h"

#include "domain/reference/KorRegimeEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "exchange/bases/Gep.h"
#include "exchange/bases/StructuresGEP.h"
#include "foundation/text/Traduction.h"

namespace korvale {

namespace {

TTablesGEP& TablesLecteursGEP() {
  if (!TablesGEP()) CreerTablesGEP();
  return *TablesGEP();
}

bool LireMatieresGEP(TFichierDBase& f) {
  const std::string code = LireTexteGEP(f, "MATIMN", 16), libelle = LireTexteGEP(f, "MATILC", 30);
  if (TablesLecteursGEP().Matieres.emplace(code, libelle).second) CreerMatiere(libelle, code, 0, true, 65535);
  return false;
}

bool LireFonctionsGEP(TFichierDBase& f) {
  const std::string numind = LireTexteGEP(f, "NUMIND", 10), fonction = LireTexteGEP(f, "FONCCO", 3);
  if (numind.empty() && fonction != "ENS") return false;
  const auto [place, nouveau] = TablesLecteursGEP().Fonctions.emplace(numind, fonction);
  if (!nouveau && fonction == "ENS") place->second = "ENS";
  return false;
}

bool LireIndividusGEP(TFichierDBase& f) {
  TIndividuGEP individu{LireTexteGEP(f, "AINOMU", 30), LireTexteGEP(f, "AIPREN", 30), LireTexteGEP(f, "NUMIND", 10)};
  bool pris = !individu.NumInd.empty();
  if (EtatGEP().OptionsImportGEP & OGEP_NouveauxProfesseurs)
    pris = !RechercherProfesseurParNom(individu.Nom.substr(0, 30), individu.Prenom.substr(0, 16));
  if (!pris) return false;
  TTablesGEP& tables = TablesLecteursGEP();
  if (tables.Individus.emplace(individu.NumInd, individu).second) tables.OrdreIndividus.push_back(individu.NumInd);
  const auto fonction = tables.Fonctions.find(individu.NumInd);
  if (fonction != tables.Fonctions.end() && fonction->second != "ENS") return false;
  CreerProfesseurGEP(f, individu);
  return false;
}

bool LirePersonnelGEP(TFichierDBase& f) {
  const std::string numind = LireTexteGEP(f, "NUMIND", 10);
  const auto individu = TablesLecteursGEP().Individus.find(numind);
  if (!numind.empty() && individu != TablesLecteursGEP().Individus.end()) individu->second.Conserve = true;
  return false;
}

bool LireDivisionsGEP(TFichierDBase& f) {
  const std::string code = LireTexteGEP(f, "DIVCOD", 30);
  TablesLecteursGEP().Divisions.emplace(code, true);
  CreerClasse(code);
  return false;
}

bool LireGroupesGEP(TFichierDBase& f) {
  const std::string code = LireTexteGEP(f, "GROCOD", 16);
  TablesLecteursGEP().Groupes.emplace(code, true);
  CreerGroupe(code);
  return false;
}

bool LireNomenclaturesGEP(TFichierDBase& f) {
  const std::string nature = LireTexteGEP(f, "TABNAT", 2), code = LireTexteGEP(f, "TABCOD", 2);
  if (nature != "RG") return false;  // the kinships, professions and statuses are read elsewhere
  const std::string libelle = RaccourcirRegimeGEP(LireTexteGEP(f, "TABLIL", 50));
  if (!RechercherRegimeEleveParLibelle(libelle) &&
      !CreerRegimeEleve(libelle, 0, libelle == TraduireCleOuDefaut("KorRegimeEleveInterne", "INTERNE")))
    return false;
  ModifierCodeSconetRegimeEleve(code);
  TablesLecteursGEP().Nomenclatures[{nature, code}] = {TableRegimeEleve().NumeroCourant()};
  return false;
}

bool LireLieuxGEP(TFichierDBase& f) {
  std::string nature = LireTexteGEP(f, "CDPNAT", 1);
  const std::string pays = LireTexteGEP(f, "CDPCOP", 3), departement = LireTexteGEP(f, "CDPDPT", 3),
                    libelle = LireTexteGEP(f, "CDPLIB", 30);
  TTablesGEP& tables = TablesLecteursGEP();
  const auto lieu = [&](const std::string& nom) { tables.Lieux.emplace(nom.substr(0, 30), TLieuGEP{nom.substr(0, 30)}); };
  if (nature == "C") {
    lieu(libelle + " (" + departement.substr(1, 2) + ")");
  } else if (nature == "D") {
    if (departement > "970" && departement < "990")
      lieu(libelle);
    else
      tables.Departements[departement.substr(1, 2)] = libelle;
  } else if (nature == "P") {
    tables.Pays[pays] = {pays, libelle, libelle};
    lieu(libelle);
  }
  return false;
}

}  // namespace

std::string LireTexteGEP(TFichierDBase& f, const std::string& champ, size_t longueur) {
  std::string texte;
  if (ExisteChampDBase(f, champ)) LireChampDBaseEnChaine(f, champ, texte, true);
  const size_t debut = texte.find_first_not_of(' ');
  if (debut == std::string::npos) return {};
  texte = texte.substr(debut, texte.find_last_not_of(' ') - debut + 1);
  return texte.substr(0, longueur);
}

std::string RaccourcirRegimeGEP(const std::string& libelle) {
  if (libelle == "DEMI-PENSIONNAIRE DANS L'ETABLISSEM") return "DEMI-PENSIONNAIRE DANS L'ETAB.";
  if (libelle == "DEMI-PENSIONNAIRE HORS L'ETABLISSEM") return "DEMI-PENSIONNAIRE HORS L'ETAB.";
  return libelle;
}

bool CreerProfesseurGEP(TFichierDBase& f, const TIndividuGEP& individu) {
  if (!CreerProfesseur(individu.Nom.substr(0, 30), individu.Prenom.substr(0, 16))) return false;
  const std::string civilite = LireTexteGEP(f, "AICIVI", 2);
  ModifierCiviliteProfesseur(civilite == "M." ? 2 : civilite == "ML" ? 3 : civilite == "MM" ? 4 : 0);
  return true;
}

uint8_t DonnerRangLienGEP(const std::string& code) {
  if (code == "0") return 5;
  if (code == "1") return 2;
  if (code == "2") return 4;
  return 1;
}

std::string NettoyerTelephoneGEP(const std::string& numero) {
  std::string net;
  for (char c : numero)
    if (c != ' ' && c != '-' && c != '/' && c != '.') net += c;
  return net;
}

void InstallerLecteursStructureGEP() {
  auto& lecteurs = LecteursGEP();
  lecteurs["LireMatieresGEP"] = LireMatieresGEP;
  lecteurs["LireFonctionsGEP"] = LireFonctionsGEP;
  lecteurs["LireIndividusGEP"] = LireIndividusGEP;
  lecteurs["LirePersonnelGEP"] = LirePersonnelGEP;
  lecteurs["LireDivisionsGEP"] = LireDivisionsGEP;
  lecteurs["LireGroupesGEP"] = LireGroupesGEP;
  lecteurs["LireNomenclaturesGEP"] = LireNomenclaturesGEP;
  lecteurs["LireLieuxGEP"] = LireLieuxGEP;
}

}  // namespace korvale
