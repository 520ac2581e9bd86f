// The settings store that stands in for the Windows registry: two hives (current
// user, local machine) of keys named by paths such as "Software\Belcroft\KORVALE",
// each key holding named values of the registry's kinds (text, 32-bit and 64-bit
// numbers, bytes, lists of texts).
//
// Storage: one text file per hive under a root folder ("HKEY_CURRENT_USER.reg",
// "HKEY_LOCAL_MACHINE.reg"), written whole to a temporary file in the same folder,
// flushed, then renamed over the old one: a failed save leaves the previous file.
// The file is read again whenever it changed on disk, so two stores on one root,
// or a store created after a restart, see every value written before.
//
// Names: key paths are split at "\" (empty parts are ignored, so leading,
// trailing and doubled separators do not matter); key and value names compare
// without regard to case (Windows-1252 letters), and keep the case they were
// created with. Texts are 8-bit (Windows-1252) bytes stored as they are.
//
// Failures: every operation answers a status, never throws. A file that cannot be
// read or parsed makes reads and writes of its hive fail with
// `srFichierIllisible`, so a damaged file is never overwritten; `DerniereErreur`
// then names the file and line.
//
// Threads: every operation takes the store's lock; a store may be shared.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace korvale {

enum class TRuche : uint8_t { UtilisateurCourant, Machine };  // HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE

// Value kinds, with the registry's numbers (they are stored in the files).
enum TTypeValeurRegistre : uint32_t {
  tvrAucun = 0,
  tvrChaine = 1,             // REG_SZ: text bytes, no terminating zero
  tvrChaineExpansible = 2,   // REG_EXPAND_SZ
  tvrBinaire = 3,            // REG_BINARY
  tvrEntier32 = 4,           // REG_DWORD: 4 bytes, little-endian
  tvrMultiChaine = 7,        // REG_MULTI_SZ: texts each ended by a zero byte
  tvrEntier64 = 11,          // REG_QWORD: 8 bytes, little-endian
};

struct TValeurRegistre {
  uint32_t type = tvrAucun;
  std::string donnees;  // the value's bytes as the registry holds them
};

enum class TStatutRegistre : uint8_t {
  srOk,
  srCleAbsente,         // the key path does not exist
  srValeurAbsente,      // the key exists, the value does not
  srTypeDifferent,      // a typed read met a value of another kind
  srValeurInvalide,     // a number whose data is not 4 (or 8) bytes, an unknown kind
  srFichierIllisible,   // the hive's file cannot be read or parsed
  srEcritureImpossible, // the hive's file cannot be written
};

const char* TexteStatutRegistre(TStatutRegistre statut);

class TBaseRegistre {
public:
  // `racine`: folder of the hive files; created (with its parents) on first write.
  explicit TBaseRegistre(std::string racine);
  TBaseRegistre(const TBaseRegistre&) = delete;
  TBaseRegistre& operator=(const TBaseRegistre&) = delete;

  std::string Racine();
  // Moves the store to another root folder (the next operation reads there).
  void ChangerRacine(const std::string& racine);
  std::string NomFichier(TRuche ruche) const;

  TStatutRegistre CleExiste(TRuche ruche, const std::string& chemin);
  // Creates the key and every missing parent; Ok when it exists already.
  TStatutRegistre CreerCle(TRuche ruche, const std::string& chemin);
  // Deletes the key, its values and its sub-keys.
  TStatutRegistre SupprimerCle(TRuche ruche, const std::string& chemin);

  TStatutRegistre LireValeur(TRuche ruche, const std::string& chemin, const std::string& nom,
                             TValeurRegistre& valeur);
  // Creates the key when missing, then sets the value.
  TStatutRegistre EcrireValeur(TRuche ruche, const std::string& chemin, const std::string& nom,
                               const TValeurRegistre& valeur);
  TStatutRegistre SupprimerValeur(TRuche ruche, const std::string& chemin, const std::string& nom);

  // Names of the values (in creation order) / of the direct sub-keys (in name order).
  TStatutRegistre ListerValeurs(TRuche ruche, const std::string& chemin, std::vector<std::string>& noms);
  TStatutRegistre ListerSousCles(TRuche ruche, const std::string& chemin, std::vector<std::string>& noms);

  // Typed forms. A text read accepts the two text kinds; an integer read wants a
  // 32-bit value. On failure the output is left unchanged.
  TStatutRegistre LireChaine(TRuche ruche, const std::string& chemin, const std::string& nom, std::string& texte);
  TStatutRegistre EcrireChaine(TRuche ruche, const std::string& chemin, const std::string& nom,
                               const std::string& texte);
  TStatutRegistre LireEntier(TRuche ruche, const std::string& chemin, const std::string& nom, uint32_t& entier);
  TStatutRegistre EcrireEntier(TRuche ruche, const std::string& chemin, const std::string& nom, uint32_t entier);

  // Text of the last failure of this store (file and line for a damaged file).
  std::string DerniereErreur();

private:
  struct TRucheChargee;
  TStatutRegistre Charger(TRuche ruche, TRucheChargee*& r);
  TStatutRegistre Enregistrer(TRuche ruche, TRucheChargee& r);
  std::string NomFichierSansVerrou(TRuche ruche) const;

  std::string FRacine;
  mutable std::mutex FVerrou;
  std::string FErreur;
  struct TEtat;
  std::shared_ptr<TEtat> FEtat;
};

// The process-wide store. Its root is the one given to `DefinirRacineRegistre`,
// else the environment variable KORVALE_REGISTRE, else "$HOME/.config/korvale/registre".
// `DefinirRacineRegistre` moves that one store (`ChangerRacine`).
TBaseRegistre& DonnerBaseRegistre();
void DefinirRacineRegistre(const std::string& racine);

}  // namespace korvale
