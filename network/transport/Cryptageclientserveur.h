// Frame encryption of the client-server layer: TClassCryptageClientRadirir
// enciphers and deciphers blocks (whole frames of keyed connections and the
// challenge blocks of identification and authentication), plus the key-text
// builders and the scattered 32-byte blocks.
//
// Enciphered block (byte-exact, little-endian):
//   [0,16)  MD5 digest of the plain text
//   [16,20) total length T = 24 + C
//   [20,24) plain length P
//   [24,T)  cipher text, C = (P rounded down to a multiple of 16) + 16: the P
//           plain bytes then C - P padding bytes (random, each 0 to 254)
// Cipher: AES-128 in counter mode, key = MD5(key text), initial counter block
// = AES(key, 16 zero bytes), counter incremented as a 128-bit big-endian
// integer. Every operation restarts the counter, so every block under one key
// text starts from the same counter block: this is the protocol's, clients
// speak it, and it is kept as it is (see docs/architecture.md).
//
// Statuses: Executer answers False on a digest mismatch when deciphering, and
// on a malformed block (shorter than its header, announced total beyond the
// bytes given, plain length beyond the cipher text); nothing is ever read or
// written past the buffers given.
//
// Performance: an instance keeps its OpenSSL cipher and digest contexts and
// the key schedule of its last key text, and only resets the counter for each
// operation. As every operation under one key starts from the same counter,
// the key stream of the first 4 KiB is kept with the key: a block that fits
// is enciphered by one XOR with it. Keep one instance per connection or
// transport, not one per block. An instance that serves many keys in turn (a
// server's transport enciphering a notice for each of its clients) keeps the
// prepared state of up to `NombreClesGardees` keys besides the current one, so
// going back to a key costs no digest, key schedule or key stream again;
// `OublierCle` wipes the state kept for a key that is no longer used.
//
// Thread-safety: an instance is single-threaded. No copying.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace korvale {

enum TypeGenreCryptage : uint8_t { Genre_Cryptage_Aucun = 0, Genre_Cryptage_AES = 1 };
enum TypeActionCryptage : uint8_t { Action_Cryptage = 0, Action_Decryptage = 1 };

class TClassCryptageClientRadirir {
public:
  static constexpr uint32_t TailleEntete = 24;

  TClassCryptageClientRadirir();
  ~TClassCryptageClientRadirir();
  TClassCryptageClientRadirir(const TClassCryptageClientRadirir&) = delete;
  TClassCryptageClientRadirir& operator=(const TClassCryptageClientRadirir&) = delete;

  void AffecterGenre(TypeGenreCryptage genre) { genre_ = genre; }
  TypeGenreCryptage DonnerGenre() const { return genre_; }
  void AffecterAction(TypeActionCryptage action) { action_ = action; }
  TypeActionCryptage DonnerAction() const { return action_; }
  void AffecterCle(std::string_view texteCle);
  const std::string& DonnerCle() const { return texteCle_; }
  // Wipes what is kept for that key (the current key stays usable).
  void OublierCle(std::string_view texteCle);
  static constexpr size_t NombreClesGardees = 1024;

  // Gives the input (not copied: it must stay valid until Executer).
  void AffecterDonnees(const uint8_t* entree, uint32_t longueur);
  // Enciphering: the block's size (P rounded down to 16, plus 40).
  // Deciphering: the plain length P read from the block (0 for a malformed
  // block, which Executer then refuses).
  uint32_t DonnerTailleResultat();
  // Runs the action into an output of DonnerTailleResultat() bytes.
  bool Executer(uint8_t* sortie);

  // One-call forms: the key text and genre as set; the output is resized.
  bool Chiffrer(const uint8_t* clair, uint32_t longueur, std::vector<uint8_t>& bloc);
  bool Dechiffrer(const uint8_t* bloc, uint32_t longueur, std::vector<uint8_t>& clair);

  static constexpr uint32_t DonnerTailleBloc(uint32_t longueurClaire) {
    return (longueurClaire & ~15u) + 40;
  }

private:
  // Makes the key ready and restarts the counter for an operation of `total` bytes.
  void PreparerCle(uint32_t total);
  void Chiffrer(const uint8_t* entree, uint32_t n, uint8_t* sortie);
  bool ExecuterCryptage(uint8_t* sortie);
  bool ExecuterDecryptage(uint8_t* sortie);
  void TirerRemplissage(uint8_t remplissage[16]);

  void* chiffre_ = nullptr;   // EVP_CIPHER_CTX, AES-128-CTR
  void* algorithme_ = nullptr;// EVP_CIPHER fetched once
  void* condense_ = nullptr;  // EVP_MD_CTX
  void* md5_ = nullptr;       // EVP_MD fetched once
  TypeGenreCryptage genre_ = Genre_Cryptage_Aucun;
  TypeActionCryptage action_ = Action_Cryptage;
  std::string texteCle_;
  bool clePrete_ = false;
  uint8_t cle_[16] = {};
  uint8_t compteurInitial_[16] = {};
  uint8_t condenseBloc_[16] = {};
  uint8_t condenseControle_[16] = {};
  const uint8_t* entree_ = nullptr;
  uint32_t longueurEntree_ = 0;
  uint32_t longueurSortie_ = 0;
  bool blocValide_ = false;
  // Padding bytes (0 to 254) drawn ahead from OpenSSL's generator, so that a
  // small block does not cost a call into the generator each time.
  uint8_t reserve_[512];
  uint32_t reserveRestante_ = 0;
  // The key stream's first bytes under the current key (grown on demand, at
  // most TailleMaximaleFlux), and the place of the operation in progress in it
  // (parFlux_: the operation fits in it).
  static constexpr uint32_t TailleMaximaleFlux = 4096;
  std::vector<uint8_t> flux_;
  uint32_t positionFlux_ = 0;
  bool parFlux_ = false;
  // Whether the OpenSSL context holds the current key's schedule (a key taken back from the
  // kept states has its key stream, not its schedule).
  bool contexteAJour_ = false;
  // Prepared states of the keys used before, by key text.
  struct TEtatCle {
    uint8_t cle[16];
    uint8_t compteurInitial[16];
    std::vector<uint8_t> flux;
  };
  std::unordered_map<std::string, TEtatCle> clesGardees_;
  void Effacer(TEtatCle& etat);
};

// Key texts of the identification and authentication exchanges: the pieces in
// order, joined by SeparateurCle and enclosed by DelimiteurCle at each end.
// Both ends of the exchange must use the same two characters.
inline constexpr char DelimiteurCle = '#';
inline constexpr char SeparateurCle = '|';
// User code cut to 3 characters, acting code to 30.
std::string ConstruireCleIdentification(std::string_view codeUtilisateur,
                                        std::string_view codeActeur);
std::string ConstruireCleAuthentification(std::string_view codeUtilisateur,
                                          std::string_view premierTexte,
                                          std::string_view codeActeur,
                                          std::string_view secondTexte);

// Fills the 32-byte block with random bytes, then writes octet i at position
// (positions[i] mod 32).
void DisperserBloc(const uint8_t octets[16], const uint8_t positions[16], uint8_t bloc[32]);
// True when every octet i equals the block's byte at (positions[i] mod 32).
bool VerifierBlocDisperse(const uint8_t octets[16], const uint8_t positions[16],
                          const uint8_t bloc[32]);

// Random bytes from OpenSSL's generator; each in 0..maximum.
void TirerOctetsAleatoires(uint8_t* destination, uint32_t count, uint8_t maximum = 255);

}  // namespace korvale
