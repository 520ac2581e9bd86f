// TCommunicationIp: what the TCP and UDP transports have in common.
//
//  - The order table: every order the transport accepts, with its code, its
//    name (at most 50 characters), its data-length bounds (each at most
//    0xA00000) and its handler. An undeclared order, a length outside its
//    bounds, or code 0 with data is an offence reported to the blacklist
//    under "EchangeDonnées"; the message is dropped and reading goes on.
//  - The dispatch (`TraiterOrdreReseau`) of every message read by the frame
//    codec: the hook `AvantTraiterOrdre`, the checks above, the protocol trace,
//    then the handler. A handler answers True to go on reading the frames
//    already received, False to stop until the next arrival; one that throws
//    counts as False.
//  - The sends: a message is built and compressed once (`EnvoyerTrame`) and
//    handed to the derived class (`EnvoyerTrameVers`), which enciphers and
//    writes it for each target of the destination.
//  - Activation and deactivation with their events, and three orders of its
//    own: host information asked (3) and sent (6), and the disconnect notice
//    (0xA0001).
//
// Disconnect notices never block: `EnvoyerDeconnexion` sends and returns; a
// transport that closes the connection afterwards does so from a timer of the
// event loop, so the notice leaves before the close and the main thread never
// sleeps.
//
// Traces: every line goes to the network trace "Reseau" (`DonnerTraceReseau`),
// whose level comes from the settings (0, no line, when absent).
//
// Thread-safety: main thread only (the event loop's thread). The blacklist is
// shared and not owned. No copying.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/values/Octets.h"
#include "foundation/system/Traces.h"
#include "network/transport/BlackListageClientRadirir.h"
#include "network/transport/CodecTrame.h"

namespace korvale {

class TBoucleEvenements;

enum TypeGenreProcess : uint8_t {
  GP_Inconnu = 0,
  GP_Controleur = 1,
  GP_Radirir = 2,
  GP_Client = 3,
  GP_RadirirHttp = 4,
  GP_Relais = 5,
  GP_ServiceWeb = 6,
};

enum TypeModeDeconnexionApplicatif : uint8_t {
  MDA_Aucun = 0,
  MDA_Silencieux = 1,
  MDA_DeconnexionParAdministrateur = 2,
  MDA_ArretFonctionRadirir = 4,
  MDA_VersionsIncompatibles = 5,
  MDA_AdresseIpInterdite = 6,
  MDA_AdresseIpInterditeACeTypeDeClient = 7,
  MDA_AdresseIpBlacklistee = 8,
};

// Destination kinds.
inline constexpr uint8_t DestTousSauf = 0;             // every direct connection but n; every peer (UDP)
inline constexpr uint8_t DestNonIdentifiesSauf = 1;    // every direct connection in phase < 3 but n
inline constexpr uint8_t DestConnexion = 2;            // the one numbered
inline constexpr uint8_t DestTousSauf3 = 3;            // as 0
inline constexpr uint8_t DestNonIdentifiesSauf4 = 4;   // as 1
inline constexpr uint8_t DestDiffusion = 5;            // a broadcast datagram (UDP)

// Order codes of the transports.
inline constexpr uint32_t CM_DEMANDER_PRESENCE = 1;
inline constexpr uint32_t CM_SIGNALER_PRESENCE = 2;
inline constexpr uint32_t CM_DEMANDER_HOST = 3;
inline constexpr uint32_t CM_ENVOYER_HOST = 6;
inline constexpr uint32_t CM_DECONNEXION = 0xA0001;
inline constexpr uint32_t CM_ENVOYER_REQUETE = 0x70001;
inline constexpr uint32_t CM_REPONDRE_REQUETE = 0x70002;
inline constexpr uint32_t CM_ENVOYER_OrdreReseau = 0x70003;
inline constexpr uint32_t CM_REPONDRE_OrdreReseau = 0x70004;

inline constexpr uint32_t LongueurMaximaleOrdre = 0xA00000;

// Capacity of the class-name field of an order's frame.
inline constexpr size_t LongueurMaximaleNomClasse = 128;

// An IPv4 address held as in `sockaddr_in` (first byte lowest), as dotted text.
std::string TexteAdresseIp(uint32_t adresse);

inline constexpr uint32_t TailleHostRadirir = 361;
inline constexpr uint32_t TailleHostClient = 305;
inline constexpr uint32_t TailleHostAncien = 53;
inline constexpr uint32_t TailleHostRadirirAncien = 109;
inline constexpr uint32_t TailleDeconnexion = 16;

// A handler of an order: (sender's address, destination of the message, data
// length, data, order code) -> go on reading.
using TGestionnaireOrdre = std::function<bool(std::string_view adresseIp, const TypeDestination& destination,
                                              uint32_t longueur, const uint8_t* donnees, uint32_t code)>;

struct TOrdreDeclare {
  uint32_t code = 0;
  std::string nom;
  uint32_t longueurMinimale = 0;
  uint32_t longueurMaximale = 0;
  TGestionnaireOrdre gestionnaire;
};

class TCommunicationIp : public IRecepteurTrames {
public:
  explicit TCommunicationIp(TBoucleEvenements& boucle);
  ~TCommunicationIp() override;
  TCommunicationIp(const TCommunicationIp&) = delete;
  TCommunicationIp& operator=(const TCommunicationIp&) = delete;

  // ---- Settings ----
  std::string AdresseLocale = "0.0.0.0";
  std::string Port = "0";
  std::string SecondPort = "0";
  TypeGenreProcess GenreProcess = GP_Client;
  // At most 10 characters (cut when sent).
  std::string CodeApplication;
  // The server component's blacklist (shared, not owned); may be null.
  TClassBlackListageClientRadirir* ListeNoire = nullptr;

  // ---- Events (unassigned by default) ----
  std::function<bool(TCommunicationIp&)> SurAvantActiver;
  std::function<bool(TCommunicationIp&)> SurAvantDesactiver;
  std::function<void(TCommunicationIp&)> SurActive;
  std::function<void(TCommunicationIp&)> SurDesactive;
  std::function<bool(std::string_view adresseIp)> SurFiltrerAdresse;
  std::function<void(uint32_t numeroConnexion, uint32_t numeroClient)> SurClientDeconnecte;
  std::function<void(TCommunicationIp&, uint32_t numeroConnexion, uint8_t* bloc361)> SurDonnerInfosHost;
  std::function<void(TCommunicationIp&, uint32_t numeroConnexion, const std::array<uint8_t, TailleHostClient>&)>
      SurInfosHostRecues;

  // ---- Order table ----
  // Adds an order; the name is cut to 50 characters and each bound to 0xA00000.
  // False (first declaration kept) when the code is already declared.
  bool DeclarerOrdre(uint32_t code, std::string_view nom, TGestionnaireOrdre gestionnaire,
                     uint32_t longueurMaximale, uint32_t longueurMinimale);
  bool EstOrdreDeclare(uint32_t code) const { return ordres_.count(code) != 0; }
  // Removes a declared order (its messages then count as undeclared).
  void RetirerOrdre(uint32_t code) { ordres_.erase(code); }
  const TOrdreDeclare* TrouverOrdre(uint32_t code) const;
  // The declared name, or the code in hexadecimal ("12345").
  std::string DonnerNomOrdre(uint32_t code) const;

  // ---- Activation ----
  bool Activer();
  bool Desactiver(uint8_t raison, bool forcer);
  bool EstActif() const override { return actif_; }
  uint8_t DonnerGenreTransport() const { return genreTransport_; }
  std::string DonnerNomTransport() const;
  virtual std::string DonnerPort() const { return Port; }

  bool FiltrerAdresse(std::string_view adresseIp) { return !SurFiltrerAdresse || SurFiltrerAdresse(adresseIp); }
  void SignalerDeconnexionClient(uint32_t numeroConnexion, uint32_t numeroClient);

  // ---- Dispatch ----
  bool TraiterOrdreReseau(std::string_view adresseIp, const TypeDestination& destination, uint32_t longueur,
                          const uint8_t* donnees, uint32_t code) override;

  // ---- Sending ----
  // Compresses the message once and hands the frame to EnvoyerTrameVers (`stocke`: the
  // message's data is already compressed and is stored, not deflated again).
  void EnvoyerTrame(const TypeDestination& destination, const uint8_t* message, uint32_t longueur,
                    bool stocke = false);
  // Whether the data of the messages of that code is already compressed.
  virtual bool EstDonneeCompressee(uint32_t) const { return false; }
  void EnvoyerOrdre(const TypeDestination& destination, uint32_t code, uint8_t premierOctet = 0) {
    EnvoyerOrdre(destination, code, premierOctet, 0, nullptr);
  }
  void EnvoyerOrdre(const TypeDestination& destination, uint32_t code, uint8_t premierOctet, uint32_t longueur,
                    const uint8_t* donnees);
  void EnvoyerRequete(const TypeDestination& destination, uint32_t codeRequete, uint32_t longueur,
                      const uint8_t* donnees, uint32_t etiquette);
  void EnvoyerOrdreReseau(const TypeDestination& destination, std::string_view nomClasse, uint32_t longueur,
                          const uint8_t* donnees);
  // Sends the 16-byte notice; never waits (see the header).
  void EnvoyerDeconnexion(const TypeDestination& destination, uint8_t raison, uint32_t valeur1, uint32_t valeur2);
  void DemanderHost(const TypeDestination& destination) { EnvoyerOrdre(destination, CM_DEMANDER_HOST); }
  void EnvoyerHostClient(const TypeDestination& destination, const uint8_t* bloc305) {
    EnvoyerOrdre(destination, CM_ENVOYER_HOST, 0, TailleHostClient, bloc305);
  }
  void EnvoyerHostRadirir(const TypeDestination& destination, const uint8_t* bloc361) {
    EnvoyerOrdre(destination, CM_ENVOYER_HOST, 0, TailleHostRadirir, bloc361);
  }
  // The 361-byte block: zeros, SurDonnerInfosHost, the machine's host name at 51.
  std::array<uint8_t, TailleHostRadirir> PreparerInfosHost(uint32_t numeroConnexion);
  void EnvoyerInfosHost(const TypeDestination& destination);
  void SignalerHostRecu(uint32_t numeroConnexion, const uint8_t* bloc305);

  virtual TypeDestination DonnerDestinationAucune() const { return {0, 0}; }
  // A message that breaks the protocol (an undeclared order, a length out of its order's bounds,
  // data with order 0, an inner length past the data, an authentication block of the wrong
  // size): reported to the blacklist as a data-exchange offence. The server's TCP transport
  // also ends the connection it came on when that connection had identified.
  virtual void SignalerEchangeMalforme(std::string_view adresseIp);

  TCodecTrame& DonnerCodec() { return codec_; }
  TBoucleEvenements& DonnerBoucle() { return boucle_; }

protected:
  virtual void AvantTraiterOrdre(std::string_view, const TypeDestination&, uint32_t) {}
  // Writes the compressed frame to every target of the destination.
  virtual void EnvoyerTrameVers(const TypeDestination&, const uint8_t*, uint32_t) {}
  virtual bool TraiterEnvoyerHost(std::string_view, const TypeDestination&, uint32_t, const uint8_t*) { return true; }
  virtual bool TraiterDeconnexion(std::string_view, const TypeDestination&, uint32_t, const uint8_t*) { return false; }
  virtual bool TraiterDemanderHost(std::string_view, const TypeDestination&) { return true; }
  virtual bool ActiverCommunication();
  // Answers True when the transport is now inactive.
  virtual bool DesactiverCommunication(uint8_t raison);

  // "%x" of the trace lines: the component's identity.
  std::string Identite() const;
  void Tracer(int32_t niveau, const std::string& ligne) const;

  TBoucleEvenements& boucle_;
  TCodecTrame codec_;
  bool actif_ = false;
  uint8_t genreTransport_ = 0;  // 0 UDP, 1 TCP

private:
  std::map<uint32_t, TOrdreDeclare> ordres_;
  std::vector<uint8_t> trame_;  // scratch compressed frame
  std::vector<uint8_t> message_;
};

// The network trace "Reseau" (the program's path with ".Reseau.traces"),
// created on first use with its level read from the settings: the value
// "Reseau" under HKEY_LOCAL_MACHINE "Software\Belcroft\Traces".
TTraceSimple* DonnerTraceReseau();

// Little-endian helpers of the order layouts.
using octets_le::EcrireU32;
using octets_le::LireU32;
// Texts of the order layouts: EcrireTexteCourt / LireTexteCourt (foundation/values/TexteCourt.h).

}  // namespace korvale
