/*
 * Reads 32-bit integers and writes texts in a keyed store, leaving the outcome of each operation
 * in a shared error flag and text. A read first checks that the key exists, which also clears the
 * previous error, then fetches the value. The readers that take a default choose between value and
 * default by that flag.
 */
#include "foundation/system/VCLRegis.h"

namespace korvale {

bool TAccesRegistre::OuvrirCle(TRuche ruche, const std::string& chemin) {
  FErreur = false;
  FTexteErreur.clear();
  // Only existence is tested and nothing stays open, so a reader passes the same hive and path to
  // the store again.
  if (Base().CleExiste(ruche, chemin) == TStatutRegistre::srOk) return true;
  FErreur = true;
  FTexteErreur = "OpenKey failed for path \"" + chemin + "\"";
  return false;
}

void TAccesRegistre::SignalerValeurAbsente(const std::string& chemin, const std::string& nom) {
  FErreur = true;
  FTexteErreur = "Key \"" + nom + "\" not found in path \"" + chemin + "\"";
}

void TAccesRegistre::EcrireTexte(TRuche ruche, const std::string& chemin, const std::string& nom,
                                 const std::string& valeur) {
  FErreur = false;
  FTexteErreur.clear();
  TBaseRegistre& base = Base();
  // When the key cannot be created the write is not attempted, and the error names the creation
  // step.
  if (base.CreerCle(ruche, chemin) != TStatutRegistre::srOk) {
    FErreur = true;
    FTexteErreur = "CreateKey failed for path \"" + chemin + "\"";
    return;
  }
  if (base.EcrireChaine(ruche, chemin, nom, valeur) != TStatutRegistre::srOk) {
    FErreur = true;
    FTexteErreur = "RegSetValueEx failed for path \"" + chemin + "\" key \"" + nom + "\"";
  }
}

}  // namespace korvale

namespace korvale::vclregis {

int32_t TRegistre::LireEntierMachine(const std::string& nom, int32_t defaut) {
  int32_t v = defaut;
  // `LireEntier` answers nothing, so failure is known only from the flag it leaves. A 300-byte
  // root is looked up by its first 255 bytes.
  LireEntier(TRuche::Machine, Racine.substr(0, 255), nom, v);
  return FErreur ? defaut : v;
}

int32_t TRegistre::LireEntierUtilisateur(const std::string& nom, int32_t defaut) {
  int32_t v = defaut;
  LireEntier(TRuche::UtilisateurCourant, Racine.substr(0, 255), nom, v);
  return FErreur ? defaut : v;
}

void TRegistre::EcrireChaineUtilisateur(const std::string& chemin, const std::string& nom, const std::string& valeur) {
  EcrireChaine(TRuche::UtilisateurCourant, chemin, nom, valeur);
}

void TRegistre::LireEntier(TRuche ruche, const std::string& chemin, const std::string& nom, int32_t& valeur) {
  if (!OuvrirCle(ruche, chemin)) return;
  uint32_t lu = 0;
  if (Base().LireEntier(ruche, chemin, nom, lu) != TStatutRegistre::srOk) {
    SignalerValeurAbsente(chemin, nom);
    return;
  }
  // The bits are kept, so a stored 0xFFFFFFFF reads as -1.
  valeur = static_cast<int32_t>(lu);
}

}  // namespace korvale::vclregis
