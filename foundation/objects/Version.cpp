#include "foundation/objects/Version.h"

#include <algorithm>

#include "foundation/objects/ClasseFinalisable.h"

namespace korvale {
namespace {

using TParties = uint32_t[4];

void Parties(const TypeVersion& v, TParties& p) {
  p[0] = v.Majeur;
  p[1] = v.Mineur;
  p[2] = v.Revision;
  p[3] = v.Construction;
}

// -1, 0 or 1 on the first n parts (n already within 0..4).
int Comparer(const TParties& a, const TParties& b, int32_t n) {
  for (int32_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

int32_t Borner(int64_t n) { return static_cast<int32_t>(std::clamp<int64_t>(n, 0, 4)); }

int ComparerANumeros(const TypeVersion& version, std::initializer_list<uint32_t> numeros, int32_t& n) {
  TParties a, b = {0, 0, 0, 0};
  Parties(version, a);
  n = Borner(static_cast<int64_t>(numeros.size()));
  std::copy_n(numeros.begin(), n, b);
  return Comparer(a, b, n);
}

int ComparerVersions(const TypeVersion& x, const TypeVersion& y, int32_t n) {
  TParties a, b;
  Parties(x, a);
  Parties(y, b);
  return Comparer(a, b, n);
}

}  // namespace

bool EstVersionAnterieure(const TypeVersion& version, std::initializer_list<uint32_t> numeros) {
  int32_t n = 0;
  const int r = ComparerANumeros(version, numeros, n);
  return n > 0 && r < 0;
}

bool EstVersionAnterieureAVersion(const TypeVersion& a, const TypeVersion& b, int32_t n) {
  n = Borner(n);
  return n > 0 && ComparerVersions(a, b, n) < 0;
}

bool EstVersionAnterieureANumeros(const TypeVersion& version, uint32_t majeur, uint32_t mineur, uint32_t revision,
                                  uint32_t construction, int32_t n) {
  const TypeVersion b{{}, majeur, mineur, revision, construction};
  return EstVersionAnterieureAVersion(version, b, n);
}

bool EstVersionAnterieureOuEgale(const TypeVersion& a, const TypeVersion& b, int32_t n) {
  n = Borner(n);
  return n > 0 && ComparerVersions(a, b, n) <= 0;
}

bool EstVersionAnterieureOuEgaleANumeros(const TypeVersion& version, std::initializer_list<uint32_t> numeros) {
  int32_t n = 0;
  const int r = ComparerANumeros(version, numeros, n);
  return n > 0 && r <= 0;
}

bool VersionsEgales(const TypeVersion& a, const TypeVersion& b, int32_t n) {
  n = Borner(n);
  return n > 0 && ComparerVersions(a, b, n) == 0;
}

bool EstVersionPosterieure(const TypeVersion& version, uint32_t majeur, uint32_t mineur, uint32_t revision,
                           uint32_t construction) {
  const TypeVersion b{{}, majeur, mineur, revision, construction};
  return ComparerVersions(version, b, 4) > 0;
}

std::string FormaterVersion(const TypeVersion& version, bool avecNom, int32_t n, const std::string& libelle) {
  std::string texte;
  if (avecNom && !version.Nom.empty()) texte = version.Nom + " " + libelle + " ";
  TParties p;
  Parties(version, p);
  n = Borner(n);
  for (int32_t i = 0; i < n; ++i) {
    if (i > 0) texte += ".";
    texte += std::to_string(p[i]);
  }
  return texte;
}

void InitialiserVersion() { TracerModule("Initialisation du module Version."); }

}  // namespace korvale
