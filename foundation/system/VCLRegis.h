// The registry component: reads 32-bit values under a root path (trace levels)
// and writes texts, on the settings store (platform/BaseRegistre).
//
// Failures: no operation throws; each clears then sets the component's error flag
// and error text ("OpenKey failed for path \"...\"", "Key \"...\" not found in
// path \"...\"", "CreateKey failed for path \"...\"", "RegSetValueEx failed for
// path \"...\" key \"...\""). Callers test the flag right after the call.
//
// Threads: one component per user; the store underneath is locked.
// Named apart (vclregis) from the product's settings class `TRegistre` of Registre.h.
#pragma once

#include <cstdint>
#include <string>

#include "platform/BaseRegistre.h"

namespace korvale {

// What both registry classes share: the store they work on, their error flag and text, opening
// a key for reading and writing a text value (creating its key).
class TAccesRegistre {
public:
  bool Erreur() const { return FErreur; }
  const std::string& TexteErreur() const { return FTexteErreur; }

protected:
  // `base`: the store to use (not owned); none means the process-wide store.
  explicit TAccesRegistre(TBaseRegistre* base) : FBase(base) {}
  TBaseRegistre& Base() const { return FBase ? *FBase : DonnerBaseRegistre(); }
  // Clears the error; false (with "OpenKey failed ...") when the key does not exist.
  bool OuvrirCle(TRuche ruche, const std::string& chemin);
  void SignalerValeurAbsente(const std::string& chemin, const std::string& nom);
  // Clears the error, creates the key when missing and writes a text value.
  void EcrireTexte(TRuche ruche, const std::string& chemin, const std::string& nom, const std::string& valeur);

  TBaseRegistre* FBase;
  bool FErreur = false;
  std::string FTexteErreur;
};

}  // namespace korvale

namespace korvale::vclregis {

class TRegistre : public TAccesRegistre {
public:
  // `base`: the store to use (not owned); none means the process-wide store.
  explicit TRegistre(TBaseRegistre* base = nullptr) : TAccesRegistre(base) {}

  std::string Racine;  // root key path, relative to the hive (at most 255 characters)

  // The value under HKEY_LOCAL_MACHINE (resp. HKEY_CURRENT_USER) and `Racine`;
  // `defaut` when it cannot be read.
  int32_t LireEntierMachine(const std::string& nom, int32_t defaut);
  int32_t LireEntierUtilisateur(const std::string& nom, int32_t defaut);
  void EcrireChaineUtilisateur(const std::string& chemin, const std::string& nom, const std::string& valeur);

  // Reads a 32-bit value; on failure `valeur` is unchanged.
  void LireEntier(TRuche ruche, const std::string& chemin, const std::string& nom, int32_t& valeur);
  void EcrireChaine(TRuche ruche, const std::string& chemin, const std::string& nom, const std::string& valeur) {
    EcrireTexte(ruche, chemin, nom, valeur);
  }
};

}  // namespace korvale::vclregis
