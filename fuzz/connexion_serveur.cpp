// What a connected client sends the server before and during the connection phases, read by
// the server-data component: every whole frame of the input is handed to its TCP transport as
// coming from its one connected client (host blocks of every length and kind, identification,
// authentication and login blocks, relayed clients, long processing, client information, text
// messages, stream messages, requests and orders). The blacklist is off, so the one address
// keeps its connection; the client end is drained after each input.
#include <sys/socket.h>

#include <cstring>
#include <string>
#include <vector>

#include "network/orders/VclRadirir.h"
#include "network/transport/BCIPAddress.h"
#include "network/transport/CodecTrame.h"
#include "platform/SocketsIp.h"
#include "tests/network/orders/ClientRadirirDeTest.h"
#include "foundation/objects/ObjetTemporaire.h"
#include "fuzz/CibleFuzz.h"

namespace korvale::fuzz {

namespace {

TBoucleEvenements* g_boucleServeur = nullptr;
TBcRadirirDonnees* g_serveurFuzz = nullptr;
UtilisateursDeTest g_utilisateursFuzz;
int g_clientFuzz = -1;

void ViderClient() {
  uint8_t tampon[65536];
  while (g_clientFuzz >= 0 && ::recv(g_clientFuzz, tampon, sizeof tampon, MSG_DONTWAIT) > 0) {
  }
}

// One connection, number 1 or the next, always there before an input.
void Connecter() {
  TCommunicationTcpRadirir& tcp = g_serveurFuzz->TcpServeur();
  if (tcp.DonnerNombreConnexions() != 0) return;
  if (g_clientFuzz >= 0) FermerSocket(g_clientFuzz);
  int erreur = 0;
  g_clientFuzz = ConnecterTcp(TPointIp{TIPAddress::AdresseBoucle().DonnerValeur(), tcp.DonnerPortEcoute()}, erreur);
  AttendreBorne(*g_boucleServeur, [&] { return tcp.DonnerNombreConnexions() != 0; }, 5);
}

std::string Trame(uint32_t code, const std::vector<uint8_t>& d, uint32_t connexion = 1) {
  TCodecTrame codec;
  std::vector<uint8_t> trame;
  codec.EncoderMessage(code, {connexion, DestConnexion}, d.data(), static_cast<uint32_t>(d.size()), trame);
  return std::string(trame.begin(), trame.end());
}

}  // namespace

void InitialiserCible() {
  InitialiserJusquABaseReseau();
  g_boucleServeur = new TBoucleEvenements();
  g_serveurFuzz = new TBcRadirirDonnees(*g_boucleServeur);
  g_serveurFuzz->DefinirUtilisateurs(&g_utilisateursFuzz);
  g_serveurFuzz->AvecUdp = false;
  g_serveurFuzz->TcpServeur().AdresseLocale = "127.0.0.1";
  g_serveurFuzz->ListeNoire().BlacklistageInactif = true;
  g_serveurFuzz->LimiteurIdentifications().AffecterLimite(1u << 30);
  g_serveurFuzz->ActiverRadirir();
}

std::vector<std::string> Semences() {
  std::vector<std::string> semences;
  std::vector<uint8_t> hote(TailleHostClient, 0);
  for (uint8_t genre : {GP_Client, GP_Relais, GP_RadirirHttp, GP_Radirir}) {
    hote[0] = genre;
    std::memcpy(hote.data() + 2, "poste", 5);
    hote[1] = 5;
    semences.push_back(Trame(CM_ENVOYER_HOST, hote));
  }
  semences.push_back(Trame(CM_ENVOYER_HOST, std::vector<uint8_t>(53, 3)));
  // An identification block of user "ABC" as a client builds it, then an authentication block.
  uint8_t bloc[16];
  for (uint8_t i = 0; i < 16; ++i) bloc[i] = static_cast<uint8_t>(i * 2);
  TClassCryptageClientRadirir cryptage;
  cryptage.AffecterGenre(Genre_Cryptage_AES);
  cryptage.AffecterCle(ConstruireCleIdentification("ABC", ""));
  std::vector<uint8_t> chiffre;
  cryptage.Chiffrer(bloc, 16, chiffre);
  const std::string identification = Trame(CM_DEMANDER_IDENTIFICATION, chiffre);
  semences.push_back(identification);
  uint8_t clair[48] = {};
  cryptage.AffecterCle(ConstruireCleAuthentification("ABC", "secret-abc", "", MotDePasseParDefautIdentification));
  cryptage.Chiffrer(clair, 48, chiffre);
  semences.push_back(identification + Trame(CM_DEMANDER_AUTHENTIFICATION, chiffre) +
                     Trame(CM_DEMANDER_LOGIN, {0, 0, 0, 0, 3, 0, 0, 0}));
  hote[0] = GP_Relais;
  semences.push_back(Trame(CM_ENVOYER_HOST, hote) + Trame(CM_DEMANDER_IDENT_CONNEXION, {7, 0, 0, 0}) +
                     Trame(CM_DEMANDER_IDENT_CONNEXION, {8, 0, 0, 0}) + Trame(CM_DEMANDER_LOGIN, {0, 0, 0, 0, 7, 0, 0, 0}, 2));
  std::vector<uint8_t> traitementLong(202, 0);  // CM_ENVOYER_TRAITEMENT_LONG
  traitementLong[0] = 1;
  semences.push_back(Trame(CM_ENVOYER_TRAITEMENT_LONG, traitementLong));
  std::vector<uint8_t> info(101, 0);  // CM_ENVOYER_INFO_CLIENT_CONNECTE
  info[0] = 4;
  std::memcpy(info.data() + 1, "info", 4);
  semences.push_back(Trame(CM_ENVOYER_INFO_CLIENT_CONNECTE, info));
  semences.push_back(Trame(CM_ENVOYER_MESSAGE, std::vector<uint8_t>(TMessageTexte::Taille, 1)));
  semences.push_back(Trame(CM_STREAM_PRET, {1, 0, 0, 0, 0, 16, 0, 0}) + Trame(CM_DEMANDER_STREAM, {0}));
  semences.push_back(Trame(CM_DEMANDER_INFOS_VERSION, {}) + Trame(CM_DEMANDER_HOST, {}) +
                     Trame(CM_DECONNEXION, std::vector<uint8_t>(16, 0)));
  return semences;
}

}  // namespace korvale::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  using namespace korvale;
  using namespace korvale::fuzz;
  Connecter();
  TBufferDynamique* buffer = TBufferDynamique::Creer();
  buffer->Ajouter(donnees, static_cast<uint32_t>(taille));
  TCodecTrame codec;
  codec.LireTrames(g_serveurFuzz->TcpServeur(), *buffer, "127.0.0.1", ReglageChiffrement{}, nullptr);
  buffer->Relacher();
  g_boucleServeur->TraiterEnAttente();
  ViderClient();
  // Temporary objects (results, errors) go as on the server's next idle turn.
  ExecuterRamasseMiettes();
  return 0;
}
