#pragma once
// Version numbers: four unsigned 32-bit parts (major, minor, release, build) and a name.
//
// Comparisons are lexicographic on the first n parts (major first), as unsigned numbers; the
// first part that differs decides. n (or the count of numbers given) is taken between 0 and 4:
// above 4 means 4, and 0 answers False. Pure functions; any thread.
#include <cstdint>
#include <initializer_list>
#include <string>

namespace korvale {

struct TypeVersion {
  std::string Nom;  // at most 255 characters where it is stored
  uint32_t Majeur = 0;
  uint32_t Mineur = 0;
  uint32_t Revision = 0;
  uint32_t Construction = 0;
};

// The version's first k parts below the k numbers given (k = their count, 1 to 4).
bool EstVersionAnterieure(const TypeVersion& version, std::initializer_list<uint32_t> numeros);
bool EstVersionAnterieureAVersion(const TypeVersion& a, const TypeVersion& b, int32_t n);
bool EstVersionAnterieureANumeros(const TypeVersion& version, uint32_t majeur, uint32_t mineur, uint32_t revision,
                                  uint32_t construction, int32_t n);
bool EstVersionAnterieureOuEgale(const TypeVersion& a, const TypeVersion& b, int32_t n);
bool EstVersionAnterieureOuEgaleANumeros(const TypeVersion& version, std::initializer_list<uint32_t> numeros);
bool VersionsEgales(const TypeVersion& a, const TypeVersion& b, int32_t n);
// All four parts above the four numbers, lexicographically.
bool EstVersionPosterieure(const TypeVersion& version, uint32_t majeur, uint32_t mineur, uint32_t revision,
                           uint32_t construction);
// "Nom label 8.0.1.12": the name and label only when asked and the name is not empty, then the
// first n parts joined by ".".
std::string FormaterVersion(const TypeVersion& version, bool avecNom, int32_t n, const std::string& libelle);

// Start-up of the unit: its trace line.
void InitialiserVersion();

}  // namespace korvale
