#pragma once
// Coded logins and passwords. A coded value is a clear prefix of 4 bytes followed by a scrambled
// payload of `LongueurCodee` bytes (12 for a password, 16 bytes stored; 32 for a login, 36
// stored). The prefix comes from the current time, so coding the same text twice gives two
// different values; decoding needs only the value. Every comparison therefore goes through the
// decoded texts (`Comparer`, `ComparerChainesCodees`).
//
// The coded form is what stored users files and clients hold: it is an obfuscation, not a
// cipher. Its fixed values (the generator's start values, the two default keys, the default
// password) are settings (`TParametresCodage`), defaulting to the values every peer uses.
// Random codes come from the system's cryptographic source.
//
// Ownership: a coder owns its value. Decoding never fails: any bytes decode to some text.
// Thread-safety: the coder uses the process-wide generator; main thread only.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/objects/Comparable.h"
#include "foundation/objects/ObjetSerialisable.h"

namespace korvale {

class TBaseRegistre;

// The coder's fixed values, the same in every component that codes or decodes.
struct TParametresCodage {
  std::array<uint16_t, 4> ValeursInitiales{0x5A17, 0xC3E9, 0x2B84, 0x9D06};
  std::string CleCodage = "Kv8q";           // default key of passwords (4 characters)
  std::string CleLogin = "Lz3w";            // default key of logins (4 characters)
  std::string MotDePasseParDefaut = "%pelinaxe84&";
};

const TParametresCodage& DonnerParametresCodage();
// Replaces the settings (keys shorter than 4 characters are refused: False, nothing changes).
bool DefinirParametresCodage(const TParametresCodage& parametres);
// Reads the settings kept under "Software\Belcroft\KORVALE\Codage" of the machine hive (values
// "ValeurInitiale1".."ValeurInitiale4", "CleCodage", "CleLogin", "MotDePasseParDefaut"); a value
// that is absent keeps its default. Never logged.
void ChargerParametresCodage(TBaseRegistre& registre);

class TCustomCodage : public TObjetSerialisable, public virtual IComparable {
  KORVALE_CLASSE(TCustomCodage, TObjetSerialisable)

  // The factory constructor (re-creation from a stream): holds the coding of the empty text.
  TCustomCodage(bool temporaire, IInterface* conteneur, bool detruireAZero);
  // value := the coding of `clair` (an empty text gives a full-length value).
  explicit TCustomCodage(const std::string& clair = std::string());

  // The coded value as one string (a 32-bit length, then the bytes); nothing else.
  void Ecrire(IFormatter& formatter, TModeSerialisation mode) override;
  // Clears the value, then reads it back as one string.
  void Lire(IFormatter& formatter, TModeSerialisation mode) override;

  virtual int32_t LongueurCodee() const { return 12; }
  // Codes `clair` (an empty key takes the class's default key).
  virtual void Coder(const std::string& clair, const std::string& cle, std::string& codee) const;
  virtual void Decoder(const std::string& codee, std::string& clair) const;

  // The same operations on the class, with no object.
  static std::string CoderTexte(const std::string& clair, const std::string& cle = std::string());
  static std::string DecoderTexte(const std::string& codee);
  // Codes the whole text with the default key: the payload is the class's length, or the text's
  // when longer, so nothing is cut (`DecoderTexte` reads either). For secrets kept in settings.
  static std::string CoderTexteEntier(const std::string& clair);

  void DonnerTexte(std::string& clair) const { Decoder(Valeur, clair); }
  std::string DonnerTexte() const;
  void ModifierTexte(const std::string& clair);
  const std::string& DonnerValeurCodee() const { return Valeur; }
  // Replaces the value when the two strings differ.
  void ModifierValeurCodee(const std::string& codee);
  // The value becomes LongueurCodee + 4 bytes, bytes 0..haut copied from `octets` (the rest 0).
  void AffecterOctetsCodes(const uint8_t* octets, int32_t haut);
  static void CopierChaine(const std::string& texte, std::string& copie) { copie.assign(texte.data(), texte.size()); }

  // IComparable: the decoded values compared case-sensitively: -1, 0 or 1 (2 when `autre` is
  // not a coder).
  int8_t Comparer(TObject* autre, int32_t option) override;

  // The coded string made of bytes 0..haut of a fixed-size record field.
  static std::string LireChaineCodee(const uint8_t* octets, int32_t haut);
  // A random code of `longueur` characters from "ABCDEFHJKMNPQRSTUVWXYZ" (+ "2345789" with
  // digits, + the lower-case letters with small letters); look-alike characters never appear.
  // With `sansRepetition`, no character repeats when the alphabet is long enough.
  static std::string GenererCodeAleatoire(int32_t longueur, bool sansRepetition, bool avecChiffres,
                                          bool avecMinuscules);
  // Empty values first; otherwise the decoded texts compared case-sensitively: -1, 0 or 1.
  static int32_t ComparerChainesCodees(const std::string& a, const std::string& b);
  static std::string DonnerMotDePasseParDefaut();
  static bool EstMotDePasseParDefaut(const std::string& codee);
  bool EstValeurParDefaut() const;

 protected:
  struct TValeurDonnee {};
  TCustomCodage(TValeurDonnee, std::string valeur, bool temporaire, IInterface* conteneur, bool detruireAZero);
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;
  // Codes with a payload of `longueur` bytes and `cle` (already defaulted).
  static std::string CoderAvec(const std::string& clair, const std::string& cle, int32_t longueur);

  std::string Valeur;
};

// Key comparer of coded logins held as short strings of `longueur` - 1 characters: the decoded
// texts compared as `ComparerChainesCodees` does (empty values first).
int32_t ComparerLoginsCodes(const void* premier, const void* second, int32_t longueur);
// The same on at most 16 (36) characters of each value, whatever longer field holds them.
int32_t ComparerChainesCodees16(const void* premier, const void* second, int32_t longueur = 0);
int32_t ComparerChainesCodees36(const void* premier, const void* second, int32_t longueur = 0);

// Start-up of the coder units: seeds the generator with the empty text and makes the three coder
// classes known by name.
void InitialiserCodage();

}  // namespace korvale
