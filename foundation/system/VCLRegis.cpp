#include "foundation/system/VCLRegis.h"

namespace korvale::vclregis {

TRegistre::TRegistre(TBaseRegistre* base) : FBase(base) {}

TBaseRegistre& TRegistre::Base() const { return FBase ? *FBase : DonnerBaseRegistre(); }

int32_t TRegistre::LireEntierMachine(const std::string& nom, int32_t defaut) {
  int32_t v = defaut;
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
  FErreur = false;
  FTexteErreur.clear();
  TBaseRegistre& base = Base();
  if (base.CleExiste(ruche, chemin) != TStatutRegistre::srOk) {
    FErreur = true;
    FTexteErreur = "OpenKey failed for path \"" + chemin + "\"";
    return;
  }
  uint32_t lu = 0;
  if (base.LireEntier(ruche, chemin, nom, lu) != TStatutRegistre::srOk) {
    FErreur = true;
    FTexteErreur = "Key \"" + nom + "\" not found in path \"" + chemin + "\"";
    return;
  }
  valeur = static_cast<int32_t>(lu);
}

void TRegistre::EcrireChaine(TRuche ruche, const std::string& chemin, const std::string& nom,
                             const std::string& valeur) {
  FErreur = false;
  FTexteErreur.clear();
  TBaseRegistre& base = Base();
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

}  // namespace korvale::vclregis
