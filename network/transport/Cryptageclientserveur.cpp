/*
 * Turns plain bytes into digest-headed, padded blocks and back, enciphering them when the genre
 * asks for it, and builds the key texts and scattered blocks used beside them. An operation runs
 * in steps over shared members: action and input are set, the size is asked for, then Executer
 * fills the caller's output. PreparerCle must run before the private Chiffrer, which then
 * continues one key stream from call to call. The current key lives in the members and earlier
 * prepared keys in a map; AffecterCle moves states between the two.
 */
#include "network/transport/Cryptageclientserveur.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

#include "foundation/values/Octets.h"

namespace korvale {

namespace {

EVP_CIPHER_CTX* Ctx(void* p) { return static_cast<EVP_CIPHER_CTX*>(p); }
EVP_MD_CTX* MdCtx(void* p) { return static_cast<EVP_MD_CTX*>(p); }

}  // namespace

void TirerOctetsAleatoires(uint8_t* destination, uint32_t count, uint8_t maximum) {
  if (count == 0) return;
  if (maximum == 255) {
    if (RAND_bytes(destination, static_cast<int>(count)) != 1)
      throw std::runtime_error("RAND_bytes");
    return;
  }
  // Uniform in 0..maximum: draw bytes and keep those below the largest
  // multiple of (maximum + 1) that fits in a byte.
  const unsigned etendue = maximum + 1u;
  // With maximum 254, etendue is 255 and limite 255, so only the byte 255 is redrawn. With maximum
  // 99, limite is 200: keeping 200 to 255 would make the results 0 to 55 more frequent than the
  // others.
  const unsigned limite = 256u - 256u % etendue;
  uint8_t reserve[64];
  uint32_t fait = 0;
  while (fait < count) {
    if (RAND_bytes(reserve, sizeof reserve) != 1) throw std::runtime_error("RAND_bytes");
    for (uint8_t o : reserve) {
      if (o >= limite) continue;
      destination[fait++] = static_cast<uint8_t>(o % etendue);
      if (fait == count) break;
    }
  }
}

TClassCryptageClientRadirir::TClassCryptageClientRadirir() {
  algorithme_ = EVP_CIPHER_fetch(nullptr, "AES-128-CTR", nullptr);
  md5_ = EVP_MD_fetch(nullptr, "MD5", nullptr);
  chiffre_ = EVP_CIPHER_CTX_new();
  condense_ = EVP_MD_CTX_new();
  // The destructor does not run when a constructor throws, so whatever was obtained is released
  // here; OpenSSL's free functions accept the null pointers among them.
  if (!algorithme_ || !md5_ || !chiffre_ || !condense_) {
    EVP_CIPHER_free(static_cast<EVP_CIPHER*>(algorithme_));
    EVP_MD_free(static_cast<EVP_MD*>(md5_));
    EVP_CIPHER_CTX_free(Ctx(chiffre_));
    EVP_MD_CTX_free(MdCtx(condense_));
    throw std::bad_alloc();
  }
}

TClassCryptageClientRadirir::~TClassCryptageClientRadirir() {
  OPENSSL_cleanse(cle_, sizeof cle_);
  OPENSSL_cleanse(compteurInitial_, sizeof compteurInitial_);
  OPENSSL_cleanse(reserve_, sizeof reserve_);
  OPENSSL_cleanse(flux_.data(), flux_.size());
  OPENSSL_cleanse(texteCle_.data(), texteCle_.size());
  for (auto& [texte, etat] : clesGardees_) Effacer(etat);
  EVP_CIPHER_CTX_free(Ctx(chiffre_));
  EVP_MD_CTX_free(MdCtx(condense_));
  EVP_CIPHER_free(static_cast<EVP_CIPHER*>(algorithme_));
  EVP_MD_free(static_cast<EVP_MD*>(md5_));
}

void TClassCryptageClientRadirir::Effacer(TEtatCle& etat) {
  OPENSSL_cleanse(etat.cle, sizeof etat.cle);
  OPENSSL_cleanse(etat.compteurInitial, sizeof etat.compteurInitial);
  OPENSSL_cleanse(etat.flux.data(), etat.flux.size());
}

void TClassCryptageClientRadirir::AffecterCle(std::string_view texteCle) {
  if (clePrete_ && texteCle == texteCle_) return;
  // Only a prepared key has a state to keep. This must come before texteCle_ is replaced, since
  // the old text is the map key.
  if (clePrete_) {
    // The key left is kept prepared: a server comes back to each client's key in turn.
    if (clesGardees_.size() >= NombreClesGardees) {
      for (auto& [texte, etat] : clesGardees_) Effacer(etat);
      clesGardees_.clear();
    }
    TEtatCle& etat = clesGardees_[texteCle_];
    std::memcpy(etat.cle, cle_, 16);
    std::memcpy(etat.compteurInitial, compteurInitial_, 16);
    etat.flux.swap(flux_);
    OPENSSL_cleanse(flux_.data(), flux_.size());
    flux_.clear();
  }
  OPENSSL_cleanse(texteCle_.data(), texteCle_.size());
  texteCle_.assign(texteCle);
  clePrete_ = false;
  // A state taken back leaves the map, so the current key is held in one place only and OublierCle
  // cannot touch it.
  if (auto it = clesGardees_.find(texteCle_); it != clesGardees_.end()) {
    std::memcpy(cle_, it->second.cle, 16);
    std::memcpy(compteurInitial_, it->second.compteurInitial, 16);
    flux_.swap(it->second.flux);
    Effacer(it->second);
    clesGardees_.erase(it);
    clePrete_ = true;
    // The context still carries another key's schedule. PreparerCle loads the right one only if
    // the recovered stream is too short.
    contexteAJour_ = false;
  }
}

void TClassCryptageClientRadirir::OublierCle(std::string_view texteCle) {
  if (auto it = clesGardees_.find(std::string(texteCle)); it != clesGardees_.end()) {
    Effacer(it->second);
    clesGardees_.erase(it);
  }
}

void TClassCryptageClientRadirir::AffecterDonnees(const uint8_t* entree, uint32_t longueur) {
  entree_ = entree;
  longueurEntree_ = longueur;
  // A size check made on the previous input must not vouch for this one.
  blocValide_ = false;
}

// Key = MD5(key text); initial counter block = AES(key, 0^16), which is what
// counter mode with a zero counter gives on 16 zero bytes. The key schedule
// is kept in the context; each operation only resets the counter, or reads
// the kept key stream when it fits there.
void TClassCryptageClientRadirir::PreparerCle(uint32_t total) {
  if (!clePrete_) {
    unsigned int n = 0;
    EVP_DigestInit_ex2(MdCtx(condense_), static_cast<EVP_MD*>(md5_), nullptr);
    EVP_DigestUpdate(MdCtx(condense_), texteCle_.data(), texteCle_.size());
    EVP_DigestFinal_ex(MdCtx(condense_), cle_, &n);
    const uint8_t zero[16] = {};
    EVP_EncryptInit_ex2(Ctx(chiffre_), static_cast<EVP_CIPHER*>(algorithme_), cle_, zero, nullptr);
    int sortie = 0;
    EVP_EncryptUpdate(Ctx(chiffre_), compteurInitial_, &sortie, zero, 16);
    // These bytes belong to the previous key; left in place, they would be taken for the new key's
    // stream.
    OPENSSL_cleanse(flux_.data(), flux_.size());
    flux_.clear();
    clePrete_ = true;
    contexteAJour_ = true;
  }
  positionFlux_ = 0;
  parFlux_ = total <= TailleMaximaleFlux;
  // A recovered key whose stream already covers the operation skips the schedule altogether, and
  // contexteAJour_ stays false until a longer block needs it.
  if (!contexteAJour_ && (!parFlux_ || flux_.size() < total)) {
    // A key taken back from the kept states: its schedule again, for what its stream lacks.
    const uint8_t zero[16] = {};
    EVP_EncryptInit_ex2(Ctx(chiffre_), static_cast<EVP_CIPHER*>(algorithme_), cle_, zero, nullptr);
    contexteAJour_ = true;
  }
  if (parFlux_ && flux_.size() < total) {
    // The stream is the cipher of zero bytes from the initial counter; it grows by doubling.
    const size_t taille = std::min<size_t>(TailleMaximaleFlux, std::max<size_t>({total, 2 * flux_.size(), 256}));
    OPENSSL_cleanse(flux_.data(), flux_.size());
    flux_.assign(taille, 0);
    int ecrit = 0;
    // Null cipher and key arguments keep the loaded schedule and replace only the counter. The
    // stream is rebuilt from its start, in place over the zeros, not extended.
    EVP_EncryptInit_ex2(Ctx(chiffre_), nullptr, nullptr, compteurInitial_, nullptr);
    EVP_EncryptUpdate(Ctx(chiffre_), flux_.data(), &ecrit, flux_.data(), static_cast<int>(taille));
  }
  if (!parFlux_) EVP_EncryptInit_ex2(Ctx(chiffre_), nullptr, nullptr, compteurInitial_, nullptr);
}

// Counter mode is an XOR with the key stream, so this serves both directions. Successive calls
// carry on where the last one stopped, through positionFlux_ or through the context's own counter;
// together they must not exceed the total given to PreparerCle, or the kept stream would be read
// past its end.
void TClassCryptageClientRadirir::Chiffrer(const uint8_t* entree, uint32_t n, uint8_t* sortie) {
  if (n == 0) return;
  if (parFlux_) {
    const uint8_t* f = flux_.data() + positionFlux_;
    positionFlux_ += n;
    uint32_t i = 0;
    // Eight bytes at a time, through memcpy because the pointers may be unaligned. For n = 20, two
    // such steps leave four bytes to the loop below.
    for (; i + 8 <= n; i += 8) {
      uint64_t a, b;
      std::memcpy(&a, entree + i, 8);
      std::memcpy(&b, f + i, 8);
      a ^= b;
      std::memcpy(sortie + i, &a, 8);
    }
    for (; i < n; ++i) sortie[i] = static_cast<uint8_t>(entree[i] ^ f[i]);
    return;
  }
  int ecrit = 0;
  EVP_EncryptUpdate(Ctx(chiffre_), sortie, &ecrit, entree, static_cast<int>(n));
}

uint32_t TClassCryptageClientRadirir::DonnerTailleResultat() {
  if (action_ == Action_Cryptage) {
    longueurSortie_ = DonnerTailleBloc(longueurEntree_);
    return longueurSortie_;
  }
  blocValide_ = false;
  longueurSortie_ = 0;
  if (longueurEntree_ < TailleEntete) return 0;
  const uint32_t total = octets_le::LireU32(entree_ + 16);
  const uint32_t clair = octets_le::LireU32(entree_ + 20);
  // The order of the tests matters: once total is known to be at least 24, total - TailleEntete
  // cannot wrap. With total 40, a plain length of 16 passes and 17 is refused.
  if (total < TailleEntete || total > longueurEntree_ || clair > total - TailleEntete) return 0;
  // Bytes after the announced total are ignored, so the input may be longer than its block.
  longueurEntree_ = total;
  longueurSortie_ = clair;
  blocValide_ = true;
  return clair;
}

bool TClassCryptageClientRadirir::Executer(uint8_t* sortie) {
  return action_ == Action_Cryptage ? ExecuterCryptage(sortie) : ExecuterDecryptage(sortie);
}

// Slices are handed out from the end of the reserve and wiped there once copied, so none serves
// twice. The 512 bytes make 32 slices, with no remainder before a refill.
void TClassCryptageClientRadirir::TirerRemplissage(uint8_t remplissage[16]) {
  if (reserveRestante_ < 16) {
    TirerOctetsAleatoires(reserve_, sizeof reserve_, 254);
    reserveRestante_ = sizeof reserve_;
  }
  reserveRestante_ -= 16;
  std::memcpy(remplissage, reserve_ + reserveRestante_, 16);
  OPENSSL_cleanse(reserve_ + reserveRestante_, 16);
}

// The header is written before the plain text is enciphered, so the output must not overlap the
// input.
bool TClassCryptageClientRadirir::ExecuterCryptage(uint8_t* sortie) {
  const uint32_t p = longueurEntree_;
  const uint32_t total = DonnerTailleBloc(p);
  const uint32_t c = total - TailleEntete;
  // For p = 20, total is 56, c is 32 and the padding 12 bytes. For p = 16 it is a full 16, and an
  // empty input still gives a 40-byte block.
  const uint32_t bourrage = c - p;  // 1 to 16
  uint8_t remplissage[16];
  TirerRemplissage(remplissage);

  unsigned int n = 0;
  EVP_DigestInit_ex2(MdCtx(condense_), static_cast<EVP_MD*>(md5_), nullptr);
  if (p > 0) EVP_DigestUpdate(MdCtx(condense_), entree_, p);
  EVP_DigestFinal_ex(MdCtx(condense_), condenseBloc_, &n);
  std::memcpy(sortie, condenseBloc_, 16);
  octets_le::EcrireU32(sortie + 16, total);
  octets_le::EcrireU32(sortie + 20, p);

  uint8_t* texte = sortie + TailleEntete;
  if (genre_ == Genre_Cryptage_AES) {
    // The padded plain text is the P input bytes followed by the last C - P
    // padding bytes; counter mode lets both pieces be enciphered in turn.
    PreparerCle(p + bourrage);
    Chiffrer(entree_, p, texte);
    Chiffrer(remplissage + 16 - bourrage, bourrage, texte + p);
  } else {
    if (p > 0) std::memcpy(texte, entree_, p);
    std::memcpy(texte + p, remplissage + 16 - bourrage, bourrage);
  }
  OPENSSL_cleanse(remplissage, sizeof remplissage);
  return true;
}

bool TClassCryptageClientRadirir::ExecuterDecryptage(uint8_t* sortie) {
  // Executer may be called without asking for the size first; the header is then checked here,
  // before anything is written.
  if (!blocValide_) {
    DonnerTailleResultat();
    if (!blocValide_) return false;
  }
  // One check serves one run; a second run on the same input reads the header again.
  blocValide_ = false;
  const uint32_t p = longueurSortie_;
  std::memcpy(condenseBloc_, entree_, 16);
  // Only the first P bytes of the cipher text matter: the digest covers the
  // plain bytes, never the padding, so the padding is not deciphered.
  if (genre_ == Genre_Cryptage_AES) {
    PreparerCle(p);
    Chiffrer(entree_ + TailleEntete, p, sortie);
  } else if (p > 0) {
    std::memcpy(sortie, entree_ + TailleEntete, p);
  }
  unsigned int n = 0;
  EVP_DigestInit_ex2(MdCtx(condense_), static_cast<EVP_MD*>(md5_), nullptr);
  if (p > 0) EVP_DigestUpdate(MdCtx(condense_), sortie, p);
  EVP_DigestFinal_ex(MdCtx(condense_), condenseControle_, &n);
  // The output is already filled when the digests are compared, so the caller must discard it on
  // false. CRYPTO_memcmp takes the same time wherever the bytes differ.
  return CRYPTO_memcmp(condenseBloc_, condenseControle_, 16) == 0;
}

bool TClassCryptageClientRadirir::Chiffrer(const uint8_t* clair, uint32_t longueur,
                                           std::vector<uint8_t>& bloc) {
  AffecterAction(Action_Cryptage);
  AffecterDonnees(clair, longueur);
  // The size depends on the action and input set just above. The plain bytes must not lie in bloc
  // itself, as resizing may move them while entree_ still points to the old place.
  bloc.resize(DonnerTailleResultat());
  return Executer(bloc.data());
}

bool TClassCryptageClientRadirir::Dechiffrer(const uint8_t* bloc, uint32_t longueur,
                                             std::vector<uint8_t>& clair) {
  AffecterAction(Action_Decryptage);
  AffecterDonnees(bloc, longueur);
  const uint32_t p = DonnerTailleResultat();
  // A size of 0 is also that of a valid empty block, so the flag, not the size, tells a malformed
  // one.
  if (!blocValide_) {
    clair.clear();
    return false;
  }
  clair.resize(p);
  return Executer(clair.data());
}

namespace {

// Counts bytes; a shorter text is taken whole.
std::string Couper(std::string_view s, size_t n) { return std::string(s.substr(0, n)); }

}  // namespace

// "ABCDE" and "XY" give "#ABC|XY#".
std::string ConstruireCleIdentification(std::string_view codeUtilisateur,
                                        std::string_view codeActeur) {
  std::string cle(1, DelimiteurCle);
  cle += Couper(codeUtilisateur, 3);
  cle += SeparateurCle;
  cle += Couper(codeActeur, 30);
  cle += DelimiteurCle;
  return cle;
}

// Only the two codes are cut; premierTexte and secondTexte go in whole.
std::string ConstruireCleAuthentification(std::string_view codeUtilisateur,
                                          std::string_view premierTexte,
                                          std::string_view codeActeur,
                                          std::string_view secondTexte) {
  std::string cle(1, DelimiteurCle);
  cle += Couper(codeUtilisateur, 3);
  cle += SeparateurCle;
  cle += premierTexte;
  cle += SeparateurCle;
  cle += Couper(codeActeur, 30);
  cle += SeparateurCle;
  cle += secondTexte;
  cle += DelimiteurCle;
  return cle;
}

void DisperserBloc(const uint8_t octets[16], const uint8_t positions[16], uint8_t bloc[32]) {
  TirerOctetsAleatoires(bloc, 32);
  // Position 35 means slot 3. Positions should differ modulo 32: when two share a slot the later
  // octet replaces the earlier, and VerifierBlocDisperse then fails unless both are equal.
  for (int i = 0; i < 16; ++i) bloc[positions[i] % 32] = octets[i];
}

bool VerifierBlocDisperse(const uint8_t octets[16], const uint8_t positions[16],
                          const uint8_t bloc[32]) {
  for (int i = 0; i < 16; ++i)
    if (bloc[positions[i] % 32] != octets[i]) return false;
  return true;
}

}  // namespace korvale
