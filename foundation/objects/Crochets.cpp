#include "foundation/objects/Crochets.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <set>

namespace korvale {

namespace {

struct TRegistreCrochets {
  std::mutex Verrou;
  std::vector<void (*)()> Detenteurs;  // how to reach each declared holder
  std::set<const TCrochetNomme*> Vivants;
  std::map<std::string, std::string> Remplisseurs;  // name -> the program's first filler
};

// Never destroyed: hooks held by statics may go after it at the end of the process.
TRegistreCrochets& Registre() {
  static TRegistreCrochets* registre = new TRegistreCrochets;
  return *registre;
}

}  // namespace

TCrochetNomme::TCrochetNomme(std::string nom, bool liste, const char* rempliParRien)
    : nom_(std::move(nom)), liste_(liste), rempli_par_rien_(rempliParRien) {
  if (nom_.empty()) return;
  std::lock_guard verrou(Registre().Verrou);
  Registre().Vivants.insert(this);
  liste_au_registre_ = true;
}

TCrochetNomme::~TCrochetNomme() {
  if (!liste_au_registre_) return;
  std::lock_guard verrou(Registre().Verrou);
  Registre().Vivants.erase(this);
}

TDeclarationCrochets::TDeclarationCrochets(void (*atteindre)()) {
  std::lock_guard verrou(Registre().Verrou);
  Registre().Detenteurs.push_back(atteindre);
}

void AtteindreCrochets() {
  std::vector<void (*)()> detenteurs;
  {
    std::lock_guard verrou(Registre().Verrou);
    detenteurs = Registre().Detenteurs;
  }
  for (void (*atteindre)() : detenteurs) atteindre();
}

bool EstUniteEssai(const std::string& unite) {
  static const std::string essai = "essai";
  if (unite.size() < essai.size()) return false;
  for (size_t i = 0; i < essai.size(); ++i)
    if (static_cast<char>(std::tolower(static_cast<unsigned char>(unite[i]))) != essai[i]) return false;
  return true;
}

void TCrochetNomme::NoterInstallation(const std::string& unite, bool remplisseurEnPlace) const {
  std::string remplisseur;
  {
    std::lock_guard verrou(Registre().Verrou);
    std::string& r = Registre().Remplisseurs[nom_];
    if (r.empty() && !EstUniteEssai(unite)) r = unite;
    remplisseur = r;
  }
  if (!EstUniteEssai(unite) || remplisseur.empty() || remplisseurEnPlace) return;
  // Listing mode (finding every test that stands in for a program's step in one run): noted, not
  // refused.
  if (const char* releve = std::getenv("KORVALE_RELEVE_SUBSTITUTS"); releve != nullptr && *releve != '\0') {
    std::ofstream(releve, std::ios::app) << nom_ << "\n";
    return;
  }
  throw ECrochetDejaInstalle("Crochet " + nom_ + " rempli par " + remplisseur + ", substitut refus\xE9 \xE0 " + unite +
                             " : un essai passe par l'installation de " + remplisseur);
}

// A list filled by several units of the program: a test's step beside any of them is beside the
// program's steps, whichever of them the process happened to start first (the first filler
// depends on the order the tests ran in). A single hook has one unit's answer at a time.
bool TCrochetNomme::EstRemplisseur(const std::string& unite) const {
  std::lock_guard verrou(Registre().Verrou);
  auto it = Registre().Remplisseurs.find(nom_);
  return it != Registre().Remplisseurs.end() && !EstUniteEssai(unite);
}

std::string RemplisseurCrochet(const std::string& nom) {
  std::lock_guard verrou(Registre().Verrou);
  auto it = Registre().Remplisseurs.find(nom);
  return it == Registre().Remplisseurs.end() ? std::string() : it->second;
}

std::vector<TEtatCrochet> ListerCrochets() {
  std::map<std::string, TEtatCrochet> parNom;
  std::vector<const TCrochetNomme*> vivants;
  {
    std::lock_guard verrou(Registre().Verrou);
    vivants.assign(Registre().Vivants.begin(), Registre().Vivants.end());
  }
  for (const TCrochetNomme* crochet : vivants) {
    TEtatCrochet& etat = parNom[crochet->Nom()];
    etat.Nom = crochet->Nom();
    etat.Liste = crochet->EstListe();
    if (crochet->RempliParRien() != nullptr) etat.RempliParRien = crochet->RempliParRien();
    if (crochet->EstRempli()) {
      etat.Rempli = true;
      for (std::string& unite : crochet->UnitesEnPlace())
        if (std::find(etat.Unites.begin(), etat.Unites.end(), unite) == etat.Unites.end())
          etat.Unites.push_back(std::move(unite));
    }
  }
  std::vector<TEtatCrochet> etats;
  for (auto& [nom, etat] : parNom) {
    etat.Remplisseur = RemplisseurCrochet(nom);
    etats.push_back(std::move(etat));
  }
  return etats;
}

}  // namespace korvale
