// The base parameters block that follows the main base file's header, read into a record of
// its own (as the verification of the main file does) in both layouts of the counters.
#include <string>
#include <vector>

#include "foundation/objects/Flux.h"
#include "foundation/objects/Fondation.h"
#include "netbase/domain/BlocParametresBase.h"
#include "fuzz/CibleFuzz.h"

namespace korvale::fuzz {

void InitialiserCible() { InitialiserFondation(); }

std::vector<std::string> Semences() {
  std::vector<std::string> semences;
  for (const TypeVersion& v : {TypeVersion{"", 10, 0, 1, 10}, TypeVersion{"", 10, 0, 0, 0}, TypeVersion{"", 9, 0, 0, 5}}) {
    TParametresBaseFichier p;
    p.P.fill(0);
    InitialiserBloc360(p);
    p.Tableau1.assign(24, 1);
    p.Tableau2.assign(24, 2);
    p.Image = {'B', 'M', 1, 2, 3};
    p.Archivage.Dossier = "/srv/archives";
    TFluxMemoire flux;
    if (EcrireBlocParametres(flux, p, v, 3, 45000.5)) semences.push_back(flux.Texte());
  }
  return semences;
}

}  // namespace korvale::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  using namespace korvale;
  for (bool auxiliaire : {false, true}) {
    TFluxMemoire flux(std::string(reinterpret_cast<const char*>(donnees), taille));
    TParametresBaseFichier p;
    p.P.fill(0);
    TypeVersion version;
    uint16_t professeur = 0;
    std::string erreur;
    LireBlocParametres(flux, p, version, professeur, auxiliaire, erreur);
  }
  return 0;
}
