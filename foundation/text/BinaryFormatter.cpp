/*
 * Encodes and decodes values on a byte stream, either bare or with each fixed-width value preceded
 * by its width. Numeric values are turned into little-endian bytes, then pass through the virtual
 * EcrireTampon / LireTampon, which is the point where the sized variant adds or checks the width.
 * Strings and stream contents carry their own count and go to the current stream directly.
 * DonnerFlux picks that stream: in the sized variant it is the buffer of the innermost open block,
 * so block openings and closings must pair up. Failures funnel through -1 or EReadError, depending
 * on LeverExceptions.
 */
#include "foundation/text/BinaryFormatter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "foundation/objects/Exception.h"
#include "foundation/text/ChaineUnicode.h"

namespace korvale {
namespace {
const char* const kErreurLecture = "Erreur de lecture du flux";
// The literal is cut after \xE9 because the following "c" is a hexadecimal digit and would be
// absorbed into the escape.
const char* const kErreurEcriture = "Erreur d'\xE9" "criture dans le flux";

// Little-endian bytes of a fixed-width value, and back.
template <class T>
void VersOctets(T valeur, uint8_t* o) {
  using U = std::make_unsigned_t<T>;
  // The shifts work on the unsigned form, so negative values give their two's complement bytes:
  // int32_t -2 becomes FE FF FF FF, and 300 becomes 2C 01 00 00.
  U u = static_cast<U>(valeur);
  for (size_t i = 0; i < sizeof(T); ++i) o[i] = static_cast<uint8_t>(u >> (8 * i));
}
template <class T>
T DepuisOctets(const uint8_t* o) {
  using U = std::make_unsigned_t<T>;
  U u = 0;
  // Each byte is widened to U before its shift; without that, the upper bytes of a 64-bit value
  // would be shifted beyond the width of int.
  for (size_t i = 0; i < sizeof(T); ++i) u = static_cast<U>(u | static_cast<U>(static_cast<U>(o[i]) << (8 * i)));
  return static_cast<T>(u);
}
}  // namespace

bool TBinaryFormatter::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  return OffrirInterface<IBinaryFormatter>(this, iid, sortie) || TCustomFormatter::DonnerInterface(iid, sortie);
}

// Either throws or answers -1, so callers write "return Echec(...)" and need no separate path for
// the two failure modes.
int32_t TBinaryFormatter::Echec(const char* message) {
  if (LeverExceptions) throw EReadError(message);
  return -1;
}

int32_t TBinaryFormatter::EcrireOctets(const void* tampon, int32_t nombre) {
  if (nombre < 0) return Echec(kErreurLecture);
  if (DonnerFlux()->Ecrire(tampon, nombre) == nombre) return nombre;
  return Echec(kErreurLecture);
}

// A short read counts as a failure even though the bytes it obtained are already consumed and sit
// in the buffer.
int32_t TBinaryFormatter::LireOctets(void* tampon, int32_t nombre) {
  if (nombre < 0) return Echec(kErreurLecture);
  if (DonnerFlux()->Lire(tampon, nombre) == nombre) return nombre;
  return Echec(kErreurLecture);
}

// Fixed-width values go through EcrireTampon / LireTampon (sized in the WithSize variant). A
// read starts from the variable's own bytes, so that a short read leaves in it the bytes read so
// far, and a skipped value leaves it unchanged.
template <class T>
int32_t TBinaryFormatter::EcrireValeur(T valeur) {
  uint8_t o[sizeof(T)];
  VersOctets(valeur, o);
  // The call is virtual: an Integer answers 4 here and 8 in the sized variant, without any typed
  // method being overridden.
  return EcrireTampon(o, sizeof(T));
}
template <class T>
int32_t TBinaryFormatter::LireValeur(T& valeur) {
  uint8_t o[sizeof(T)];
  VersOctets(valeur, o);
  const int32_t n = LireTampon(o, sizeof(T));
  // Reached after a -1 as well, which is how partial bytes get into the variable. When failures
  // raise, the exception leaves before this line and the variable keeps its old value.
  valeur = DepuisOctets<T>(o);
  return n;
}

int32_t TBinaryFormatter::EcrireBooleen(bool valeur) { return EcrireValeur<uint8_t>(valeur ? 1 : 0); }
int32_t TBinaryFormatter::LireBooleen(bool& valeur) {
  // A bool goes through a whole byte; on reading, any non-zero byte counts as true.
  uint8_t b = valeur ? 1 : 0;
  const int32_t n = LireValeur(b);
  valeur = b != 0;
  return n;
}
int32_t TBinaryFormatter::EcrireChar(char valeur) { return EcrireValeur(valeur); }
int32_t TBinaryFormatter::LireChar(char& valeur) { return LireValeur(valeur); }
int32_t TBinaryFormatter::EcrireShortInt(int8_t valeur) { return EcrireValeur(valeur); }
int32_t TBinaryFormatter::LireShortInt(int8_t& valeur) { return LireValeur(valeur); }
int32_t TBinaryFormatter::EcrireSmallInt(int16_t valeur) { return EcrireValeur(valeur); }
int32_t TBinaryFormatter::LireSmallInt(int16_t& valeur) { return LireValeur(valeur); }
int32_t TBinaryFormatter::EcrireInteger(int32_t valeur) { return EcrireValeur(valeur); }
int32_t TBinaryFormatter::LireInteger(int32_t& valeur) { return LireValeur(valeur); }
int32_t TBinaryFormatter::EcrireInt64(int64_t valeur) { return EcrireValeur(valeur); }
int32_t TBinaryFormatter::LireInt64(int64_t& valeur) { return LireValeur(valeur); }
int32_t TBinaryFormatter::EcrireByte(uint8_t valeur) { return EcrireValeur(valeur); }
int32_t TBinaryFormatter::LireByte(uint8_t& valeur) { return LireValeur(valeur); }
int32_t TBinaryFormatter::EcrireWord(uint16_t valeur) { return EcrireValeur(valeur); }
int32_t TBinaryFormatter::LireWord(uint16_t& valeur) { return LireValeur(valeur); }
int32_t TBinaryFormatter::EcrireCardinal(uint32_t valeur) { return EcrireValeur(valeur); }
int32_t TBinaryFormatter::LireCardinal(uint32_t& valeur) { return LireValeur(valeur); }

int32_t TBinaryFormatter::EcrireReal(double valeur) {
  uint64_t bits;
  // Copying the bits keeps the exact value, NaN payloads and negative zero included, and reuses
  // the integer byte order: 1.0 is written 00 00 00 00 00 00 F0 3F.
  std::memcpy(&bits, &valeur, 8);
  return EcrireValeur(bits);
}
int32_t TBinaryFormatter::LireReal(double& valeur) {
  uint64_t bits;
  std::memcpy(&bits, &valeur, 8);
  const int32_t n = LireValeur(bits);
  std::memcpy(&valeur, &bits, 8);
  return n;
}

// The ten bytes travel as they are held, with no reordering, and a read goes straight into the
// variable.
int32_t TBinaryFormatter::EcrireExtended(const TExtended& valeur) { return EcrireTampon(valeur.octets, 10); }
int32_t TBinaryFormatter::LireExtended(TExtended& valeur) { return LireTampon(valeur.octets, 10); }

int32_t TBinaryFormatter::EcrireGuid(const TGUID& valeur) {
  uint8_t o[16];
  GuidVersOctets(valeur, o);
  return EcrireTampon(o, 16);
}
int32_t TBinaryFormatter::LireGuid(TGUID& valeur) {
  uint8_t o[16];
  // Seeded from the current value for the same reason as in LireValeur: the result is rebuilt from
  // these bytes even when the read fails.
  GuidVersOctets(valeur, o);
  const int32_t n = LireTampon(o, 16);
  valeur = GuidDepuisOctets(o);
  return n;
}

int32_t TBinaryFormatter::OuvrirBlocLecture(std::string& nom) {
  nom.clear();
  return 0;
}

// The count goes through EcrireOctets, not EcrireTampon, so the sized variant adds no width before
// it. "abc" gives 03 00 00 00 61 62 63 and answers 7; an empty content is its count alone and
// answers 4.
int32_t TBinaryFormatter::EcrireCompteEtOctets(const uint8_t* octets, int32_t nombre) {
  uint8_t compte[4];
  VersOctets(nombre, compte);
  const int32_t n = EcrireOctets(compte, 4);
  if (n == -1 || nombre <= 0) return n;
  if (DonnerFlux()->Ecrire(octets, nombre) == nombre) return 4 + nombre;
  return Echec(kErreurEcriture);
}

int32_t TBinaryFormatter::EcrireContenuFlux(TFlux& source) {
  const int64_t taille = source.Taille();
  // Checked before anything is written, since the count is a signed 32-bit value and the narrowing
  // below would change a larger size.
  if (taille > INT32_MAX) return Echec(kErreurEcriture);
  const int32_t nombre = static_cast<int32_t>(taille);
  uint8_t compte[4];
  VersOctets(nombre, compte);
  const int32_t n = EcrireOctets(compte, 4);
  if (n == -1 || nombre <= 0) return n;
  // A count of 0 asks for the whole source from its start. FermerBlocEcriture depends on this, as
  // its buffer is positioned after the last write.
  if (DonnerFlux()->CopierDepuis(source, 0) == nombre) return 4 + nombre;
  return Echec(kErreurEcriture);
}

int32_t TBinaryFormatter::LireContenuFlux(TFlux& destination) {
  uint8_t compte[4];
  if (LireOctets(compte, 4) == -1) return -1;
  const int32_t nombre = DepuisOctets<int32_t>(compte);
  // The destination is left untouched here; only the count was consumed.
  if (nombre <= 0) return 4;
  TFlux* flux = DonnerFlux();
  if (nombre > flux->Restant()) return Echec(kErreurLecture);  // never trust a count past the end
  if (destination.CopierDepuis(*flux, nombre) == nombre) return 4 + nombre;
  return Echec(kErreurEcriture);
}

int32_t TBinaryFormatter::EcrireString(const std::string& valeur) {
  if (valeur.size() > static_cast<size_t>(INT32_MAX)) return Echec(kErreurEcriture);
  return EcrireCompteEtOctets(reinterpret_cast<const uint8_t*>(valeur.data()), static_cast<int32_t>(valeur.size()));
}

int32_t TBinaryFormatter::LireString(std::string& valeur) {
  // Emptied first, so every failure leaves an empty string, unlike fixed-width values, which may
  // keep their old content.
  valeur.clear();
  uint8_t compte[4];
  if (LireOctets(compte, 4) == -1) return -1;
  const int32_t nombre = DepuisOctets<int32_t>(compte);
  if (nombre <= 0) return 4;
  TFlux* flux = DonnerFlux();
  if (nombre > flux->Restant()) return Echec(kErreurLecture);
  // Allocated only once the count is known to fit in the rest of the stream, and filled apart so
  // that a partial text does not reach the caller.
  std::string texte(static_cast<size_t>(nombre), '\0');
  if (flux->Lire(texte.data(), nombre) != nombre) return Echec(kErreurLecture);
  valeur = std::move(texte);
  return 4 + nombre;
}

int32_t TBinaryFormatter::EcrireWideString(const std::u16string& valeur) { return EcrireString(EncoderUTF8(valeur)); }

int32_t TBinaryFormatter::LireWideString(std::u16string& valeur) {
  valeur.clear();
  std::string utf8;
  const int32_t n = LireString(utf8);
  // The status stays that of the string read: a malformed text gives an empty value while n still
  // tells the bytes consumed.
  valeur = Utf8VersUtf16(utf8);
  return n;
}

// --- sized variant ---
TBinaryFormatterWithSize::~TBinaryFormatterWithSize() {
  // The buffers belong to this object and are kept from block to block, so they are released only
  // here.
  for (TFluxMemoire* t : tampons_) delete t;
}

TFlux* TBinaryFormatterWithSize::DonnerFlux() {
  // Depth d uses the buffer at index d - 1.
  return profondeur_ > 0 ? tampons_[static_cast<size_t>(profondeur_ - 1)] : TBinaryFormatter::DonnerFlux();
}

TFluxMemoire* TBinaryFormatterWithSize::TamponDuNiveau() {
  // Prepares the level about to open, at index profondeur_, so it must run before the depth is
  // raised. Buffers are never removed, so at most one is lacking; an existing one is emptied and
  // reused.
  if (tampons_.size() == static_cast<size_t>(profondeur_)) {
    tampons_.push_back(new TFluxMemoire);
    return tampons_.back();
  }
  TFluxMemoire* t = tampons_[static_cast<size_t>(profondeur_)];
  t->Vider();
  return t;
}

int32_t TBinaryFormatterWithSize::OuvrirBlocEcriture() {
  TamponDuNiveau();
  ++profondeur_;
  return 0;
}

int32_t TBinaryFormatterWithSize::FermerBlocEcriture() {
  if (profondeur_ == 0) return -1;
  TFluxMemoire* tampon = tampons_[static_cast<size_t>(profondeur_ - 1)];
  // Lowered before the copy so that DonnerFlux designates the enclosing level; otherwise the block
  // would be written into its own buffer. A block holding one Integer has 8 bytes in its buffer
  // and goes out as 12.
  --profondeur_;
  return EcrireContenuFlux(*tampon);
}

int32_t TBinaryFormatterWithSize::OuvrirBlocLecture(std::string& nom) {
  nom.clear();
  TFluxMemoire* tampon = TamponDuNiveau();
  // Read at the old depth, hence from the enclosing level. The depth rises only on success, so a
  // failed opening must not be matched by a FermerBlocLecture.
  const int32_t n = LireContenuFlux(*tampon);
  if (n != -1) {
    ++profondeur_;
    // The copy left the position at the end of the buffer; reading starts from its beginning.
    tampon->DefinirPosition(0);
  }
  return n;
}

int32_t TBinaryFormatterWithSize::FermerBlocLecture() {
  if (profondeur_ == 0) return -1;
  // The enclosing stream moved past the whole block when it was opened, so dropping the level is
  // enough to skip unread bytes.
  --profondeur_;
  return 0;
}

int32_t TBinaryFormatterWithSize::EcrireTampon(const void* tampon, int32_t nombre) {
  uint8_t compte[4];
  VersOctets(nombre, compte);
  int32_t total = EcrireOctets(compte, 4);
  if (total == -1) return -1;
  // If the value fails after its width was written, the total becomes -1 though those 4 bytes are
  // already in the stream.
  AjouterResultat(total, EcrireOctets(tampon, nombre));
  return total;
}

int32_t TBinaryFormatterWithSize::LireTampon(void* tampon, int32_t nombre) {
  uint8_t compte[4];
  int32_t total = LireOctets(compte, 4);
  if (total == -1) return -1;
  const int32_t stocke = DepuisOctets<int32_t>(compte);
  if (stocke == nombre) {
    AjouterResultat(total, LireOctets(tampon, nombre));
    return total;
  }
  // Thrown before the skip, so the stream then stands just after the stored width.
  if (LeverExceptions) throw EReadError(kErreurLecture);
  // Another width: the value is skipped (never backwards, never past the end).
  TFlux* flux = DonnerFlux();
  // With 4 expected and 8 stored, the position advances by 8 to the next value, or by 5 if only 5
  // bytes remain. A zero or negative width moves nothing.
  if (stocke > 0) flux->DefinirPosition(flux->Position() + std::min<int64_t>(stocke, flux->Restant()));
  return -1;
}

// --- UTF-8 of wide strings ---
std::u16string Utf8VersUtf16(const std::string& texte) {
  std::u16string r;
  r.reserve(texte.size());
  const size_t n = texte.size();
  for (size_t i = 0; i < n;) {
    uint32_t c = static_cast<uint8_t>(texte[i++]);
    if (c & 0x80) {
      c &= 0x3F;
      // After the mask, bit 0x20 tells a three-byte lead from a two-byte one: E2 leaves 22, which
      // has it, while C3 leaves 03, which does not.
      if (c & 0x20) {  // three bytes
        if (i >= n) return {};
        const uint32_t suite = static_cast<uint8_t>(texte[i++]);
        if ((suite & 0xC0) != 0x80) return {};
        c = (c << 6) | (suite & 0x3F);
      }
      if (i >= n) return {};
      const uint32_t suite = static_cast<uint8_t>(texte[i++]);
      if ((suite & 0xC0) != 0x80) return {};
      c = (c << 6) | (suite & 0x3F);
    }
    // The mask drops the marker bit left over from a three-byte lead: E2 82 AC accumulates to
    // 0x220AC and gives 0x20AC.
    r += static_cast<char16_t>(c & 0xFFFF);
  }
  return r;
}

}  // namespace korvale
