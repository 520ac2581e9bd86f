/*
 * Builds and reads the fixed-layout headers of base files, and tells file kinds apart by their
 * first bytes. The builders fill a zeroed buffer and share EcrireEnregistrementVersion for the
 * version record at offset 4. Recognition of current files compares the signature alone, while
 * older kinds also need the stream, read through LireA so that its position is kept. The functions
 * working on raw pointers check no buffer size: the caller must supply the full record or header.
 */
#include "netbase/files/EnteteFichierBase.h"

#include "foundation/values/Octets.h"
#include <algorithm>
#include <cstring>

namespace korvale {
namespace {

using namespace octets_le;


// Reads `taille` bytes at `offset` and puts the position back; false on a short read.
bool LireA(TFlux& flux, int64_t offset, uint8_t* tampon, int32_t taille) {
  // The position is put back on a short read as well, so a caller can try one test after another
  // on the same stream.
  const int64_t position = flux.Position();
  flux.DefinirPosition(offset);
  const bool lu = flux.Lire(tampon, taille) == taille;
  flux.DefinirPosition(position);
  return lu;
}

// The five words of an older parameters header at `offset`; `professeur` is what w4 must be.
bool EstEnteteParametresAncien(TFlux& flux, int64_t offset, bool professeur) {
  uint8_t m[10];
  if (!LireA(flux, offset, m, sizeof m)) return false;
  // These ranges stand in for a signature the older header lacks. Words 8, 0, 3, 12, 0 pass as a
  // whole base and 8, 0, 3, 12, 5 as a teacher's file, while 11 in the first word or 1 in the
  // second fails both.
  if (LireU16(m) > 10 || LireU16(m + 2) != 0 || LireU16(m + 4) > 99 || LireU16(m + 6) > 99) return false;
  return (LireU16(m + 8) != 0) == professeur;
}

}  // namespace

void EcrireEnregistrementVersion(uint8_t* destination, const TypeVersion& version) {
  // Clears just the 256-byte name part; the four numbers then fill bytes 256 to 271. version.Nom
  // is not stored, so reading this record back gives an empty name.
  std::memset(destination, 0, 256);
  EcrireU32(destination + 256, version.Majeur);
  EcrireU32(destination + 260, version.Mineur);
  EcrireU32(destination + 264, version.Revision);
  EcrireU32(destination + 268, version.Construction);
}

TypeVersion LireEnregistrementVersion(const uint8_t* source) {
  TypeVersion v;
  // The length is a single byte, so at most 255 characters follow it and the read ends within the
  // 256-byte name part.
  v.Nom.assign(reinterpret_cast<const char*>(source + 1), source[0]);
  v.Majeur = LireU32(source + 256);
  v.Mineur = LireU32(source + 260);
  v.Revision = LireU32(source + 264);
  v.Construction = LireU32(source + 268);
  return v;
}

std::vector<uint8_t> ConstruireEnteteFichierBase(uint16_t signature, uint8_t genre, const TypeVersion& version,
                                                 const std::string& identifiantBase) {
  std::vector<uint8_t> e(TAILLE_ENTETE_FICHIER_BASE, 0);
  EcrireU16(e.data(), signature);
  e[2] = genre;
  // The record covers bytes 4 to 275 and so ends right where the identifier's length byte begins.
  EcrireEnregistrementVersion(e.data() + 4, version);
  // With the cut at 38, the text ends at byte 314 at the latest, inside the 316-byte header. The
  // stored length is the cut one, so it agrees with the bytes copied.
  const size_t n = std::min<size_t>(identifiantBase.size(), LONGUEUR_IDENTIFIANT_BASE);
  e[POSITION_IDENTIFIANT_BASE] = static_cast<uint8_t>(n);
  std::memcpy(e.data() + POSITION_IDENTIFIANT_BASE + 1, identifiantBase.data(), n);
  return e;
}

std::vector<uint8_t> ConstruireEnteteFichierAgrege(const TypeVersion& version) {
  std::vector<uint8_t> e(TAILLE_ENTETE_FICHIER_AGREGE, 0);
  EcrireU16(e.data(), SIGNATURE_FICHIER_KOR_AGREGE);
  e[2] = 2;
  EcrireEnregistrementVersion(e.data() + 4, version);
  return e;
}

std::string LireIdentifiantBase(const uint8_t* entete) {
  // The length byte comes from the file and may exceed the field: 200 is read as 38, which keeps
  // the read inside the header.
  const uint8_t n = std::min<uint8_t>(entete[POSITION_IDENTIFIANT_BASE], LONGUEUR_IDENTIFIANT_BASE);
  return std::string(reinterpret_cast<const char*>(entete + POSITION_IDENTIFIANT_BASE + 1), n);
}

// Takes 8 bytes, two per number, where the version record uses four per number. Nom keeps its
// default value.
TypeVersion VersionDeMots(const uint8_t* mots) {
  TypeVersion v;
  v.Majeur = LireU16(mots);
  v.Mineur = LireU16(mots + 2);
  v.Revision = LireU16(mots + 4);
  v.Construction = LireU16(mots + 6);
  return v;
}

bool EstFichierKor(uint16_t signature) { return signature == SIGNATURE_FICHIER_KOR; }
bool EstFichierKorAgrege(uint16_t signature) { return signature == SIGNATURE_FICHIER_KOR_AGREGE; }
bool EstFichierTable(uint16_t signature) { return signature == SIGNATURE_FICHIER_TABLE; }

// No signature is needed: the first word must be at most 10, which none of the signature constants
// satisfies.
bool EstFichierKorAncien(TFlux& flux) { return EstEnteteParametresAncien(flux, 0, false); }

bool EstFichierTableSansEntete(uint16_t signature, TFlux& flux) {
  if (signature != SIGNATURE_MONO_FICHIER) return false;
  uint8_t o[4];
  if (!LireA(flux, 0, o, sizeof o)) return false;
  // The signature already accounts for the first two bytes; the next two must be 0xFF as well. A
  // file shorter than four bytes was turned down above.
  return std::all_of(o, o + 4, [](uint8_t b) { return b == 0xFF; });
}

// Differs from EstMonoFichierAncien in the fifth word alone, which must be non-zero here and zero
// there, so the same bytes cannot pass both tests.
bool EstFichierProfesseurAncien(uint16_t signature, TFlux& flux) {
  return signature == SIGNATURE_MONO_FICHIER && EstEnteteParametresAncien(flux, 4, true);
}

bool EstMonoFichierAncien(uint16_t signature, TFlux& flux) {
  return signature == SIGNATURE_MONO_FICHIER && EstEnteteParametresAncien(flux, 4, false);
}

}  // namespace korvale
