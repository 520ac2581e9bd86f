#include "foundation/text/ModulesRessources.h"

#include <unistd.h>

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace korvale {

namespace {

constexpr size_t kTailleMaxModule = 64u << 20;

struct TModule {
  std::string chemin;
  std::map<std::string, std::string> ressources;
  THandleModule ressourcesDe = 0;  // its resource module (0: itself)
};

struct TEtat {
  std::mutex verrou;
  std::map<THandleModule, TModule> modules;
  THandleModule dernier = kModuleProgramme;
  std::string repertoire;
  TEtat() { modules[kModuleProgramme].chemin = "<programme>"; }
};

TEtat& Etat() {
  static TEtat e;
  return e;
}

}  // namespace

THandleModule ChargerModuleDonnees(const std::string& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  if (!f) return 0;
  f.seekg(0, std::ios::end);
  std::streamoff taille = f.tellg();
  if (taille < 0 || static_cast<uint64_t>(taille) > kTailleMaxModule) return 0;
  f.seekg(0);
  std::string contenu(static_cast<size_t>(taille), '\0');
  if (!f.read(contenu.data(), taille)) return 0;
  TEtat& e = Etat();
  std::lock_guard<std::mutex> v(e.verrou);
  THandleModule h = ++e.dernier;
  TModule& m = e.modules[h];
  m.chemin = chemin;
  m.ressources["CHAINES"] = std::move(contenu);
  return h;
}

void LibererModule(THandleModule module) {
  if (module == kModuleProgramme || module == 0) return;
  TEtat& e = Etat();
  std::lock_guard<std::mutex> v(e.verrou);
  e.modules.erase(module);
}

bool ModuleCharge(THandleModule module) {
  TEtat& e = Etat();
  std::lock_guard<std::mutex> v(e.verrou);
  return e.modules.count(module) != 0;
}

std::string NomFichierModule(THandleModule module) {
  TEtat& e = Etat();
  std::lock_guard<std::mutex> v(e.verrou);
  auto it = e.modules.find(module);
  return it == e.modules.end() ? std::string() : it->second.chemin;
}

std::optional<std::string> DonnerRessource(THandleModule module, const std::string& nom) {
  TEtat& e = Etat();
  std::lock_guard<std::mutex> v(e.verrou);
  auto it = e.modules.find(module);
  if (it == e.modules.end()) return std::nullopt;
  auto r = it->second.ressources.find(nom);
  if (r == it->second.ressources.end()) return std::nullopt;
  return r->second;
}

void DefinirRessourceProgramme(const std::string& nom, const std::string& contenu) {
  TEtat& e = Etat();
  std::lock_guard<std::mutex> v(e.verrou);
  e.modules[kModuleProgramme].ressources[nom] = contenu;
}

std::vector<THandleModule> ListerModules() { return {kModuleProgramme}; }

THandleModule DonnerModuleRessources(THandleModule module) {
  TEtat& e = Etat();
  std::lock_guard<std::mutex> v(e.verrou);
  auto it = e.modules.find(module);
  if (it == e.modules.end()) return 0;
  return it->second.ressourcesDe ? it->second.ressourcesDe : module;
}

void AffecterModuleRessources(THandleModule module, THandleModule ressources) {
  TEtat& e = Etat();
  std::lock_guard<std::mutex> v(e.verrou);
  auto it = e.modules.find(module);
  if (it == e.modules.end()) return;
  THandleModule ancien = it->second.ressourcesDe;
  it->second.ressourcesDe = ressources == module ? 0 : ressources;
  if (ancien && ancien != ressources && ancien != module) e.modules.erase(ancien);
}

std::string DonnerCheminProgramme() {
  char chemin[4096];
  const ssize_t n = readlink("/proc/self/exe", chemin, sizeof chemin - 1);
  return n > 0 ? std::string(chemin, static_cast<size_t>(n)) : std::string();
}

std::string DonnerRepertoireProgramme() {
  TEtat& e = Etat();
  {
    std::lock_guard<std::mutex> v(e.verrou);
    if (!e.repertoire.empty()) return e.repertoire;
  }
  const std::string p = DonnerCheminProgramme();
  const std::string r = p.empty() ? "./" : p.substr(0, p.find_last_of('/') + 1);
  std::lock_guard<std::mutex> v(e.verrou);
  e.repertoire = r;
  return r;
}

void DefinirRepertoireProgramme(const std::string& dossier) {
  TEtat& e = Etat();
  std::lock_guard<std::mutex> v(e.verrou);
  e.repertoire = dossier;
  if (!e.repertoire.empty() && e.repertoire.back() != '/') e.repertoire += '/';
}

}  // namespace korvale
