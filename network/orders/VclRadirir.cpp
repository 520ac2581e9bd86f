#include "network/orders/VclRadirir.h"

namespace korvale {

TDecisionAcces DeciderModeAcces(const TDemandeAcces& d) {
  TDecisionAcces r;
  uint8_t etat = d.EtatDemande == 9 ? 3 : d.EtatDemande;
  const bool invite = d.CodeUtilisateur == "INV";
  auto refus = [&](uint8_t raison) {
    r.Etat = 6;
    r.Raison = raison;
    return r;
  };
  if (etat < 3) return refus(1);
  if (invite && etat != 7) {
    r.SignalerListeNoire = true;
    return refus(3);
  }
  if (!d.UtilisateurTrouve) return refus(4);
  if (etat == 7) {
    const uint8_t g = d.GenreClient;
    if ((g == 2 || g == 4 || g == 5 || g == 6) && !d.AccesServeur) return refus(5);
    if (!invite) {
      r.Etat = 7;  // no own rule outside the guest code: stays asked, hence not granted
      return r;
    }
    uint8_t raison = 3;
    if (d.VerifierAcces && d.VerifierAcces(raison)) {
      r.Etat = 0;
      return r;
    }
    return refus(raison);
  }
  if (d.IdentProfil == 0) {
    r.Etat = 0;
    return r;
  }
  if (!d.GenreGroupe) return refus(5);
  const uint8_t groupe = *d.GenreGroupe;
  if (groupe == 2) etat = 4;
  else if (groupe == 3 && d.EtatDemande == 9) etat = 5;
  if (etat == 3) {
    if (groupe == 3) return refus(3);
    etat = 0;  // the client kind 6 gets the same: never more than the group allows
  }
  if (etat == 4) {
    if (groupe != 2) return refus(8);
    etat = 1;
  } else if (etat == 5) {
    if (groupe == 2 || groupe > 3) return refus(6);
    etat = 2;
  }
  r.Etat = etat;
  return r;
}

}  // namespace korvale
