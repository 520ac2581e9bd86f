/*
 * Converts the base's 32-bit counters between the file and the in-memory array. The size query and
 * the reader choose a version's layout through one shared selection, so they agree on its byte
 * length. Writing takes no version and emits the array in order.
 */
#include "netbase/domain/CompteursBase.h"

#include <initializer_list>
#include <vector>

#include "foundation/values/Octets.h"

namespace korvale {
namespace {

struct TPlage {
  int16_t nouveau, ancien, nombre;  // new words [nouveau, nouveau + nombre) <- old words from ancien
};

// `octets` is the stored length; `compte` is reported to the caller, not read from the file.
struct TDisposition {
  int32_t octets;
  int32_t compte;
  std::vector<TPlage> plages;
};

const TDisposition& Disposition(const TypeVersion& v, bool auxiliaire) {
  auto avant = [&v](uint32_t a, uint32_t b, uint32_t c, uint32_t d) { return EstVersionAnterieureANumeros(v, a, b, c, d, 4); };
  static const TDisposition d584{584, 137, {{0, 0, 5}, {8, 5, 56}, {66, 61, 4}, {72, 65, 21}, {93, 90, 2}, {97, 92, 1},
                                            {99, 93, 20}, {119, 117, 22}, {142, 139, 7}}};
  // Old words 146 and 147 sit at the block's end but belong at 71 and 141.
  static const TDisposition d592{592, 139, {{0, 0, 5}, {8, 5, 28}, {37, 34, 27}, {66, 61, 4}, {72, 65, 21}, {93, 90, 2},
                                            {97, 92, 1}, {99, 93, 20}, {119, 117, 22}, {142, 139, 7}, {71, 146, 1},
                                            {141, 147, 1}}};
  static const TDisposition d600{600, 141, {{0, 0, 6}, {7, 6, 29}, {37, 36, 114}}};
  static const TDisposition d604{604, 142, {{0, 0, 6}, {7, 6, 29}, {37, 36, 114}, {153, 150, 1}}};
  static const TDisposition d616{616, 153, {{0, 0, NOMBRE_COMPTEURS}}};
  if (avant(8, 0, 1, 0)) return d584;
  if (avant(9, 0, 0, 0)) return d592;
  if (avant(9, 0, 1, 0) || (auxiliaire && avant(10, 0, 0, 0))) return d600;
  if (avant(10, 0, 0, 0)) return d604;
  return d616;
}

}  // namespace

void ViderCompteurs(TCompteursBase& compteurs) { compteurs.fill(0); }

int32_t TailleCompteursVersion(const TypeVersion& version, bool auxiliaire) {
  return Disposition(version, auxiliaire).octets;
}

// On a short read, `compteurs` and `nombre` keep their values.
bool LireCompteurs(TFlux& flux, TCompteursBase& compteurs, int32_t& nombre, const TypeVersion& version,
                   bool auxiliaire) {
  const TDisposition& d = Disposition(version, auxiliaire);
  TLecteurOctets lecteur(flux);
  const uint8_t* octets = lecteur.Prendre(static_cast<size_t>(d.octets));
  if (octets == nullptr) return false;
  // Starts zeroed, so places without an old word stay 0: with the 600-byte layout, 6 and 36.
  TCompteursBase lu{};
  for (const TPlage& p : d.plages)
    for (int16_t i = 0; i < p.nombre; ++i)
      lu[static_cast<size_t>(p.nouveau + i)] = static_cast<int32_t>(octets_le::LireU32(octets + 4 * (p.ancien + i)));
  compteurs = lu;
  nombre = d.compte;
  return true;
}

// False when the stream accepts fewer bytes than the full block.
bool EcrireCompteurs(TFlux& flux, const TCompteursBase& compteurs) {
  uint8_t octets[TAILLE_COMPTEURS];
  for (int32_t i = 0; i < NOMBRE_COMPTEURS; ++i)
    octets_le::EcrireU32(octets + 4 * i, static_cast<uint32_t>(compteurs[static_cast<size_t>(i)]));
  return flux.Ecrire(octets, TAILLE_COMPTEURS) == TAILLE_COMPTEURS;
}

}  // namespace korvale
