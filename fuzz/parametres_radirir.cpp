// The server's own settings file ("Radirir.cfg"): fixed header, ports, last base, ranges and
// the list of clients to contact, read as the start-up reads it.
#include <string>
#include <vector>

#include "server/ParametresRadirir.h"
#include "fuzz/CibleFuzz.h"

namespace korvale::fuzz {

void InitialiserCible() {}

std::vector<std::string> Semences() {
  TParametresRadirir p;
  std::vector<std::string> semences = {EcrireParametresRadirir(p)};
  p.Options = OptionRadirirIconifier | OptionRadirirChargerBase;
  p.PortUdp = "55001";
  p.PortTcp = "korvale";
  p.NomBase = "/srv/korvale/Lyc\xE9" "e.KOR";
  p.DrapeauPlages = 1;
  p.Plages.fill(7);
  p.ClientsAContacter.push_back({"poste-12.lycee.fr", "49300", "Vie scolaire"});
  p.ClientsAContacter.push_back({std::string(60, 'm'), std::string(32, '9'), std::string(48, 'l')});
  semences.push_back(EcrireParametresRadirir(p));
  return semences;
}

}  // namespace korvale::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  using namespace korvale;
  TParametresRadirir p;
  LireParametresRadirir(std::string(reinterpret_cast<const char*>(donnees), taille), p);
  return 0;
}
