/*
 * Shared helpers of the demonstration units: one failure, class names, two date roundings, and
 * walks that turn a class's students or services into lists of record numbers.
 */
#include "programs/demo-base/DemoOutils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "foundation/objects/Exception.h"
#include "foundation/system/DateHeure.h"

namespace korvale::demo {

[[noreturn]] void Echec(const std::string& quoi) {
  throw Exception("Base de d\xE9monstration : " + quoi);
}

TDateTime SamediDepuis(int32_t annee, int32_t mois, int32_t jour) {
  const TDateTime date = EncoderDate(annee, mois, jour);
  // The 7 keeps the remainder positive: a Sunday (7) gives 6 days, a Saturday 0.
  return date + (6 - JourDeSemaineIso(date) + 7) % 7;
}

std::string NomClasseDemonstration(int32_t niveau, uint32_t rang) {
  std::string lettres(1, char('A' + rang % 26));
  // Rank 25 gives Z, 26 gives AA, 52 gives BA.
  if (rang >= 26) lettres.insert(lettres.begin(), char('A' + (rang / 26 - 1) % 26));
  return std::to_string(niveau) + lettres;
}

std::vector<uint32_t> PremiersElevesDeClasse(uint32_t classe, size_t nombre) {
  std::vector<uint32_t> eleves;
  ParcourirElevesDeClasseParOrdre(classe, ParametresBase().DebutAnneeScolaire, ParametresBase().FinAnneeScolaire, [&] {
    eleves.push_back(TableEleve().NumeroCourant());
    // Returning true ends the walk; a class with fewer students gives a shorter list.
    return eleves.size() >= nombre;
  });
  return eleves;
}

std::vector<uint32_t> ServicesDeClasse(uint32_t classe) {
  std::vector<uint32_t> services;
  ParcourirServicesDeClasse(classe, false, [&] { return services.push_back(TableService().NumeroCourant()), false; });
  return services;
}

TDateTime LundiDepuis(TDateTime date) {
  const TDateTime jour = std::floor(date);
  // A Monday gives 7 % 7 = 0 and stays, a Sunday moves one day; the time is dropped first.
  return jour + (8 - JourDeSemaineIso(jour)) % 7;
}

}  // namespace korvale::demo
