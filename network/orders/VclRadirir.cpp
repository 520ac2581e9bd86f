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

#include "network/transport/Cryptageclientserveur.h"

namespace korvale {

std::string MotDePasseParDefautIdentification = "%pelinaxe84&";

uint8_t IdentifierClient(uint8_t genre, const uint8_t* bloc, uint32_t longueur, uint32_t tentativesEchouees,
                         const std::vector<TCandidatIdentification>& utilisateurs, const std::string& motDePasseInvite,
                         TIdentiteClient& identite, uint32_t* dechiffrements) {
  if (dechiffrements) *dechiffrements = 0;
  if (tentativesEchouees >= 10) return 4;
  int trouves = 0;
  TIdentiteClient resultat;
  TClassCryptageClientRadirir cryptage;
  cryptage.AffecterGenre(Genre_Cryptage_AES);
  for (const TCandidatIdentification& u : utilisateurs) {
    std::string cle;
    TIdentiteClient id;
    id.IdentUtilisateur = u.Ident;
    switch (genre) {
      case 2:
      case 4:
        if (u.Code == "INV" || !u.AccesServeur) continue;
        cle = ConstruireCleIdentification("INV", u.Code);
        id.CodeUtilisateur = "INV";
        id.CodeActeur = u.Code;
        id.SecondTexte = u.MotDePasse;
        break;
      case 3:
      case 6:
        if (u.Code == "INV") continue;
        cle = ConstruireCleIdentification(u.Code, "");
        id.CodeUtilisateur = u.Code;
        id.PremierTexte = u.MotDePasse;
        break;
      case 5:
        if (u.Code != "SPR") continue;
        cle = ConstruireCleIdentification("INV", "SPR");
        id.CodeUtilisateur = "INV";
        id.PremierTexte = motDePasseInvite;
        id.CodeActeur = "SPR";
        id.SecondTexte = u.MotDePasse;
        break;
      default:
        return 4;
    }
    cryptage.AffecterCle(cle);
    std::vector<uint8_t> clair;
    if (dechiffrements) ++*dechiffrements;
    if (!cryptage.Dechiffrer(bloc, longueur, clair) || clair.size() != 16) continue;
    std::copy(clair.begin(), clair.end(), id.Bloc.begin());
    resultat = id;
    if (++trouves >= 2) break;
  }
  if (trouves != 1) return 4;
  if (resultat.PremierTexte.empty()) resultat.PremierTexte = MotDePasseParDefautIdentification;
  if (resultat.SecondTexte.empty()) resultat.SecondTexte = MotDePasseParDefautIdentification;
  identite = resultat;
  return 0;
}

bool VerifierAuthentification(const std::vector<uint8_t>& clair, const std::array<uint8_t, 16>& blocClient,
                              const std::array<uint8_t, 16>& defi, uint8_t reponse[32]) {
  if (clair.size() != 48) return false;
  for (int i = 0; i < 16; ++i)
    if (clair[blocClient[i] & 0x1F] != defi[i]) return false;
  TirerOctetsAleatoires(reponse, 32);
  for (int i = 0; i < 16; ++i) reponse[blocClient[i] & 0x1F] = clair[32 + i];
  return true;
}

}  // namespace korvale
