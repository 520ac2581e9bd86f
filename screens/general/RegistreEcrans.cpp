/*
 * Keeps the screens in one vector, in registration order, and counts a tab's modes from it on each
 * call; pointers handed out point into that vector and may not outlast a later registration or
 * clearing.
 */
#include "screens/general/RegistreEcrans.h"

#include "screens/general/OngletsAffichage.h"

namespace korvale {

namespace {
std::vector<TEcranEnregistre>& Ecrans() {
  static std::vector<TEcranEnregistre> ecrans;
  return ecrans;
}
}  // namespace

bool EnregistrerEcran(TEcranEnregistre ecran) {
  if (ecran.Nom.empty() || EcranEnregistre(ecran.Nom) || ecran.Onglet < 1 || ecran.Onglet >= NombreOngletsAffichage ||
      ecran.ListeAnnexe >= NombreListesAnnexes || !ecran.Afficher || !ecran.Fermer || !ecran.Actualiser)
    return false;
  Ecrans().push_back(std::move(ecran));
  return true;
}

const std::vector<TEcranEnregistre>& EcransEnregistres() { return Ecrans(); }

const TEcranEnregistre* EcranEnregistre(const std::string& nom) {
  for (const TEcranEnregistre& e : Ecrans())
    if (e.Nom == nom) return &e;
  return nullptr;
}

const TEcranEnregistre* EcranOnglet(uint8_t onglet, int32_t mode) {
  // Only entries of this tab count mode down: with tabs 1, 2, 1 registered, tab 1 mode 1 gives the
  // third entry.
  for (const TEcranEnregistre& e : Ecrans())
    if (e.Onglet == onglet && mode-- == 0) return &e;
  return nullptr;
}

int32_t ModeEcran(const TEcranEnregistre& ecran) {
  int32_t mode = 0;
  for (const TEcranEnregistre& e : Ecrans()) {
    // Compared by address, so a copy of a registered entry gives -1.
    if (&e == &ecran) return mode;
    if (e.Onglet == ecran.Onglet) ++mode;
  }
  return -1;
}

int32_t NombreEcransOnglet(uint8_t onglet) {
  int32_t n = 0;
  for (const TEcranEnregistre& e : Ecrans()) n += e.Onglet == onglet;
  return n;
}

void ViderEcransEnregistres() { Ecrans().clear(); }

}  // namespace korvale
