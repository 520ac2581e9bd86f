// A client program's end of the connection phases over its own TCP transport, for loopback
// tests of the server component: host block, identification, authentication (the connection
// key then in force both ways) and access mode, keeping every message received by code; the
// whole handshake in one call (`SeConnecter`); the client's end of stream transfers
// (`FluxClientDeTest`); and a users base as the component sees it (`UtilisateursDeTest`).
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/NetTraitement.h"
#include "network/orders/TransfertStream.h"
#include "network/orders/ParametreSecuriteClientRadirir.h"
#include "network/orders/VclRadirir.h"
#include "network/transport/Cryptageclientserveur.h"
#include "network/transport/VclCommTcp.h"
#include "network/transport/VclCommUdp.h"
#include "tests/network/transport/AttenteBornee.h"

namespace korvale {

// A client program's end of the handshake over its own transport.
class ClientDeTest {
 public:
  explicit ClientDeTest(TBoucleEvenements& boucle) : tcp(boucle) {
    tcp.AdresseLocale = "127.0.0.1";
    for (uint32_t code : {CM_REPONSE_IDENTIFICATION, CM_REPONSE_AUTHENTIFICATION, CM_REPONSE_LOGIN,
                          MessageNotificationModification, MessagePaquetNotifications, CM_DEBUT_TRAITEMENT_LONG,
                          CM_FIN_TRAITEMENT_LONG, CM_COMMUNICATION_PRETE, CM_ENVOYER_MESSAGE, 0x60002u, 0x60004u,
                          CM_NOTIFIER_MODE_EXCLUSIF, CM_NOTIFIER_VERROU, CM_STREAM_PRET, CM_STREAM_REFUSE,
                          CM_DEMANDER_STREAM, CM_DEMANDER_STREAM_SUIVANT, CM_ENVOYER_STREAM, CM_STREAM_BIEN_RECU})
      tcp.DeclarerOrdre(code, "test", [this, code](std::string_view, const TypeDestination&, uint32_t n,
                                                   const uint8_t* p, uint32_t) {
        Recevoir(code, p, n);
        return true;
      }, LongueurMaximaleOrdre, 0);
    tcp.OnReceptionReponseRequete = [this](uint32_t, const uint8_t* p, uint32_t n) {
      recus[CM_REPONDRE_REQUETE].emplace_back(p, p + n);
    };
  }
  ~ClientDeTest() { tcp.Desactiver(0, true); }

  bool Connecter(TBoucleEvenements& boucle, uint16_t port) {
    if (!tcp.Activer()) return false;
    tcp.AjouterRelais("127.0.0.1", std::to_string(port), "serveur");
    tcp.ContacterRelais();
    if (!AttendreBorne(boucle, [&] { return tcp.DonnerTableRelais()[0].numeroConnexion != 0; })) return false;
    cnx = tcp.DonnerTableRelais()[0].numeroConnexion;
    std::array<uint8_t, TailleHostClient> hote{};
    hote[0] = genre;
    tcp.EnvoyerHostClient({cnx, DestConnexion}, hote.data());
    return true;
  }

  // The identification block gives 16 distinct places among the 32 bytes of the scattered blocks.
  // A user of the users base gives its code; a teacher gives the guest code and its login.
  void EnvoyerIdentification(const std::string& code, const std::string& acteur = "") {
    uint8_t places[32], hasard[16];
    for (uint8_t i = 0; i < 32; ++i) places[i] = i;
    TirerOctetsAleatoires(hasard, 16);
    for (int i = 0; i < 16; ++i) {
      std::swap(places[i], places[i + hasard[i] % (32 - i)]);
      bloc_[i] = static_cast<uint8_t>(places[i] | (hasard[i] & 0xE0));
    }
    std::vector<uint8_t> chiffre;
    Cryptage(ConstruireCleIdentification(code, acteur)).Chiffrer(bloc_, 16, chiffre);
    tcp.EnvoyerOrdre({cnx, DestConnexion}, CM_DEMANDER_IDENTIFICATION, 0, static_cast<uint32_t>(chiffre.size()),
                     chiffre.data());
  }

  // After the identification answer: sends the challenge back, scattered, under the key that the
  // password gives (a wrong password cannot read the challenge and sends what it has).
  void EnvoyerAuthentification(const std::string& code, const std::string& motDePasse, const std::string& acteur = "",
                               const std::string& secondTexte = MotDePasseParDefautIdentification) {
    const std::vector<uint8_t>& reponse = recus[CM_REPONSE_IDENTIFICATION].back();
    cle_ = ConstruireCleAuthentification(code, motDePasse, acteur, secondTexte);
    std::vector<uint8_t> defi;
    if (!Cryptage(cle_).Dechiffrer(reponse.data() + 37, 56, defi) || defi.size() != 16) defi.assign(16, 0);
    uint8_t clair[48];
    DisperserBloc(defi.data(), bloc_, clair);
    TirerOctetsAleatoires(clair + 32, 16);
    std::memcpy(attendu_, clair + 32, 16);
    std::vector<uint8_t> chiffre;
    Cryptage(cle_).Chiffrer(clair, 48, chiffre);
    tcp.EnvoyerOrdre({cnx, DestConnexion}, CM_DEMANDER_AUTHENTIFICATION, 0, static_cast<uint32_t>(chiffre.size()),
                     chiffre.data());
  }

  void DemanderLogin(uint8_t etat, uint32_t profil = 0) {
    uint8_t d[8] = {};
    EcrireU32(d, profil);
    d[4] = etat;
    tcp.EnvoyerOrdre({cnx, DestConnexion}, CM_DEMANDER_LOGIN, 0, 8, d);
  }

  // The whole handshake against the server listening on `port`; answers the access state, -2
  // when not identified, -3 when not authenticated, -1 when an answer is missing.
  // A teacher gives the guest code, the default password, its login and its password.
  int SeConnecter(TBoucleEvenements& boucle, uint16_t port, const std::string& code, const std::string& motDePasse,
                  uint8_t etat = 3, uint32_t profil = 0, const std::string& acteur = "",
                  const std::string& secondTexte = MotDePasseParDefautIdentification) {
    if (!Connecter(boucle, port)) return -1;
    EnvoyerIdentification(code, acteur);
    if (!AttendreBorne(boucle, [&] { return Nombre(CM_REPONSE_IDENTIFICATION) == 1; })) return -1;
    if (recus[CM_REPONSE_IDENTIFICATION][0][36] != 0) return -2;
    EnvoyerAuthentification(code, motDePasse, acteur, secondTexte);
    if (!AttendreBorne(boucle, [&] { return Nombre(CM_REPONSE_AUTHENTIFICATION) == 1; })) return -1;
    if (recus[CM_REPONSE_AUTHENTIFICATION][0][0] != 0) return -3;
    DemanderLogin(etat, profil);
    if (!AttendreBorne(boucle, [&] { return Nombre(CM_REPONSE_LOGIN) == 1; })) return -1;
    return recus[CM_REPONSE_LOGIN][0][0];
  }

  size_t Nombre(uint32_t code) { return recus[code].size(); }

  TCommunicationTcpRadirir tcp;
  uint8_t genre = GP_Client;  // the process kind the host block announces
  uint32_t cnx = 0;
  bool serveurProuve = false;  // the server scattered our random bytes back
  std::map<uint32_t, std::vector<std::vector<uint8_t>>> recus;
  // Told of every declared message as it arrives (after it is kept), as a client program acts on it.
  std::function<void(uint32_t code, const uint8_t* donnees, uint32_t longueur)> SurReception;

 private:
  TClassCryptageClientRadirir& Cryptage(const std::string& cle) {
    cryptage_.AffecterGenre(Genre_Cryptage_AES);
    cryptage_.AffecterCle(cle);
    return cryptage_;
  }
  void Recevoir(uint32_t code, const uint8_t* p, uint32_t n) {
    if (code == CM_REPONSE_AUTHENTIFICATION && n == 115 && p[0] == 0) {
      // The key of the connection, then both directions enciphered with it.
      serveurProuve = VerifierBlocDisperse(attendu_, bloc_, p + 1);
      std::vector<uint8_t> cle;
      if (Cryptage(cle_).Dechiffrer(p + 56, 56, cle) && cle.size() == 16) {
        ReglageChiffrement r;
        r.mode = 2;
        r.AffecterCle(std::string(cle.begin(), cle.end()));
        tcp.EcrireReglagesConnexion(cnx, r, r);
      }
    }
    recus[code].emplace_back(p, p + n);
    if (SurReception) SurReception(code, p, n);
  }
  TClassCryptageClientRadirir cryptage_;
  uint8_t bloc_[16] = {};
  uint8_t attendu_[16] = {};
  std::string cle_;
};

// The users base as the component sees it: coded texts are the plain texts reversed.
struct UtilisateursDeTest : IServicesUtilisateursRadirir {
  std::vector<TCandidatIdentification> utilisateurs = {
      {1, "ABC", "secret-abc", true}, {2, "DEF", "secret-def", false}, {3, "INV", "", false}};
  std::map<uint32_t, uint8_t> groupes;  // user -> group kind for every profile
  std::string codeCourant;
  std::vector<std::string> codesVus;
  std::vector<uint32_t> profilsLiberes;
  bool LibererProfilRadirir(uint32_t profil) override {
    profilsLiberes.push_back(profil);
    return false;
  }
  std::string DonnerTexte(const std::string& v) override { return {v.rbegin(), v.rend()}; }
  std::string CoderTexte(const std::string& t) override { return {t.rbegin(), t.rend()}; }
  std::vector<TCandidatIdentification> DonnerUtilisateurs() override { return utilisateurs; }
  std::optional<TCandidatIdentification> RechercherUtilisateurParCode(const std::string& code) override {
    for (const auto& u : utilisateurs)
      if (u.Code == code) return u;
    return std::nullopt;
  }
  bool EstAccesWebAutorise(uint32_t, uint32_t) override { return false; }
  std::optional<uint8_t> DonnerGenreGroupe(uint32_t u, uint32_t) override {
    auto it = groupes.find(u);
    return it == groupes.end() ? std::nullopt : std::optional<uint8_t>(it->second);
  }
  std::string DonnerCodeUtilisateurCourant() override { return codeCourant; }
  void DefinirCodeUtilisateurCourant(const std::string& c) override {
    codeCourant = c;
    codesVus.push_back(c);
  }
};

// The client's end of stream transfers over its transport, in both roles: it pulls a stream
// (`DemanderStream`, the content then in `recu`) and hands one over (`Sauver`: the server asks
// for it and is sent `aEnvoyer`).
class FluxClientDeTest : public IConnexionsFlux {
 public:
  explicit FluxClientDeTest(ClientDeTest& c) : c_(c), transfert(*this) {
    c_.SurReception = [this](uint32_t code, const uint8_t* p, uint32_t n) { transfert.TraiterMessage(c_.cnx, code, p, n); };
    transfert.SurPreparerStream = [this](TFlux& f, uint8_t, const std::string&) {
      f.Ecrire(aEnvoyer.data(), static_cast<int32_t>(aEnvoyer.size()));
      return true;
    };
    transfert.SurLireStream = [this](TFlux& f, uint8_t, const std::string&) {
      recu.assign(static_cast<size_t>(f.Taille()), '\0');
      f.Lire(recu.data(), static_cast<int32_t>(recu.size()));
      ++lus;
      return true;
    };
  }
  ~FluxClientDeTest() override { c_.SurReception = nullptr; }
  void DemanderStream(uint8_t genre) { transfert.DemanderStream(c_.cnx, genre); }
  void Sauver(uint8_t genre) { c_.tcp.EnvoyerOrdre({c_.cnx, DestConnexion}, CM_SAUVER_STREAM, 0, 1, &genre); }

  TFluxConnexion* CreerFlux(uint32_t n, TypeGenreStream s) override { return c_.tcp.CreerFlux(n, s); }
  TFluxConnexion* DonnerFlux(uint32_t n, TypeGenreStream s) override { return c_.tcp.DonnerFlux(n, s); }
  void LibererFlux(uint32_t n, TypeGenreStream s) override { c_.tcp.LibererFlux(n, s); }
  std::string DonnerCodeUtilisateur(uint32_t) override { return {}; }
  bool EstStreamAutorise(uint32_t, uint8_t) override { return true; }
  void AjusterSuspensionVerifications(int32_t) override {}
  void Envoyer(uint32_t n, uint32_t code, const std::string& d) override {
    c_.tcp.EnvoyerOrdre({n, DestConnexion}, code, 0, static_cast<uint32_t>(d.size()),
                        reinterpret_cast<const uint8_t*>(d.data()));
  }

  std::string aEnvoyer, recu;
  int lus = 0;

 private:
  ClientDeTest& c_;

 public:
  TTransfertStream transfert;
};

// The server-data component as the loopback tests serve it: the security settings kept in
// `dossier` (no file: the default level), the users `utilisateurs`, TCP only on 127.0.0.1, each
// request run by `executer` (none: the dispatch, ExecuterRequeteServeur), the send API and the
// notices queue pointing at it. The caller then activates it.
using TExecutionRequeteDeTest = void (*)(uint32_t connexion, uint32_t code, uint32_t parametre, uint32_t longueur,
                                         const uint8_t* donnees);
inline void PreparerServeurDonneesDeTest(TBcRadirirDonnees& serveur, TClassParametreSecuriteClientRadirir& securite,
                                         IServicesUtilisateursRadirir& utilisateurs, TNotificationsEnAttente& attente,
                                         const std::string& dossier, TExecutionRequeteDeTest executer = nullptr) {
  securite.RepertoireBase = dossier;
  securite.NomFichier = "radirir.txt";
  securite.AttacherProtections(serveur.ListeNoire(), serveur.UdpServeur().DonnerLimiteur());
  securite.ChargerParametres();
  serveur.DefinirUtilisateurs(&utilisateurs);
  serveur.AvecUdp = false;
  serveur.TcpServeur().AdresseLocale = "127.0.0.1";
  serveur.ExecuterRequete = [executer](TBcClientRadirir&, uint32_t connexion, uint32_t n, const uint8_t* p,
                                       uint32_t parametre, uint32_t code) {
    if (executer != nullptr)
      executer(connexion, code, parametre, n, p);
    else
      ExecuterRequeteServeur(connexion, code, parametre, n, p);
  };
  ViderPileTraitement();
  DefinirServeurDonnees(&serveur);
  DefinirNotificationsEnAttente(&attente);
}

}  // namespace korvale
