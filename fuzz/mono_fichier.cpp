// The mono-file (a whole base in one file, as a client sends it): its header, the parameters,
// the counters, the picture and the tables, read into a base record, or refused. What is
// accepted must save: written again as a mono-file, it reopens with the same records and the
// same base and teacher (a fault otherwise: the target aborts).
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "foundation/objects/Flux.h"
#include "foundation/objects/Fondation.h"
#include "netbase/domain/BlocParametresBase.h"
#include "netbase/files/MonoFichier.h"
#include "foundation/objects/ObjetTemporaire.h"
#include "fuzz/CibleFuzz.h"

namespace korvale::fuzz {

namespace {

// One table of 8-byte records (ident, value), enough for the tables' part of the file.
std::map<int32_t, int32_t> g_articlesFuzz;

TParametresBaseFichier ParametresFuzz() {
  TParametresBaseFichier p;
  p.P.fill(0);
  InitialiserBloc360(p);
  p.Tableau1.assign(24, 0);
  p.Tableau2.assign(24, 0);
  return p;
}

}  // namespace

void InitialiserCible() {
  InitialiserFondation();
  TTableMonoFichier table;
  table.Nombre = [] { return static_cast<int32_t>(g_articlesFuzz.size()); };
  table.Taille = [](int32_t nombre) { return int64_t(nombre) * 8; };
  table.Ecrire = [](TFlux& flux, const TListePerimetre*) {
    for (auto& [ident, valeur] : g_articlesFuzz) {
      int32_t r[2] = {ident, valeur};
      if (flux.Ecrire(r, 8) != 8) return false;
    }
    return true;
  };
  table.Lire = [](TFlux& flux, int32_t nombre, const TypeVersion&) {
    for (int32_t i = 0; i < nombre; ++i) {
      int32_t r[2];
      if (flux.Lire(r, 8) != 8) throw Exception("Lecture");
      g_articlesFuzz[r[0]] = r[1];
      VerifierLectureFichier(r[0] > 0 ? 0 : -1);
    }
  };
  table.Instantane = [] {
    std::vector<uint8_t> octets(g_articlesFuzz.size() * 8);
    size_t i = 0;
    for (auto& [ident, valeur] : g_articlesFuzz) {
      std::memcpy(octets.data() + i, &ident, 4);
      std::memcpy(octets.data() + i + 4, &valeur, 4);
      i += 8;
    }
    return octets;
  };
  table.Restaurer = [](const std::vector<uint8_t>& octets) {
    g_articlesFuzz.clear();
    for (size_t i = 0; i + 8 <= octets.size(); i += 8) {
      int32_t r[2];
      std::memcpy(r, octets.data() + i, 8);
      g_articlesFuzz[r[0]] = r[1];
    }
  };
  table.Vider = [] { g_articlesFuzz.clear(); };
  EnregistrerTableMonoFichier(".ELE", table);
}

std::vector<std::string> Semences() {
  std::vector<std::string> semences;
  g_articlesFuzz = {{1, 10}, {2, 20}, {7, -5}};
  for (uint16_t professeur : {0, 3}) {
    TParametresBaseFichier p = ParametresFuzz();
    TBaseMonoFichier base;
    base.Parametres = &p;
    base.NumeroBase = 42;
    base.NombreDonnees = 1;
    base.Professeur = professeur;
    base.Maintenant = 45000.5;
    TFluxMemoire flux;
    if (EcrireMonoFichier(flux, base)) semences.push_back(flux.Texte());
  }
  g_articlesFuzz.clear();
  return semences;
}

}  // namespace korvale::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  using namespace korvale;
  using namespace korvale::fuzz;
  TFluxMemoire flux(std::string(reinterpret_cast<const char*>(donnees), taille));
  TParametresBaseFichier p = ParametresFuzz();
  TBaseMonoFichier base;
  base.Parametres = &p;
  TEnteteMonoFichierLu lu;
  bool accepte = false;
  try {
    accepte = LireMonoFichier(flux, base, lu);
  } catch (const Exception&) {
  }
  if (accepte) {
    const std::map<int32_t, int32_t> lus = g_articlesFuzz;
    TFluxMemoire sauve;
    base.NombreDonnees = 1;
    base.Maintenant = 45000.5;
    if (!EcrireMonoFichier(sauve, base)) std::abort();
    g_articlesFuzz.clear();
    TParametresBaseFichier p2 = ParametresFuzz();
    TBaseMonoFichier rouvert;
    rouvert.Parametres = &p2;
    TEnteteMonoFichierLu lu2;
    sauve.DefinirPosition(0);
    try {
      if (!LireMonoFichier(sauve, rouvert, lu2)) std::abort();
    } catch (const Exception&) {
      std::abort();
    }
    if (g_articlesFuzz != lus || rouvert.NumeroBase != base.NumeroBase || rouvert.Professeur != base.Professeur)
      std::abort();
  }
  g_articlesFuzz.clear();
  // Temporary objects (results, errors) go as on the server's next idle turn.
  ExecuterRamasseMiettes();
  return 0;
}
