// The frame codec of the transports: builds, compresses and enciphers the
// frames that carry every message, and reads them back whole from a
// connection's read buffer.
//
// Frame (byte-exact, little-endian):
//   [0] version, always 1   [1] mode: 1 compressed, 2 enciphered (0 read as 1)
//   [2,6) payload length N, at most 0xA00000   [6,6+N) payload
// Mode 1 payload: the message as one zlib stream: one stored block for a
// message of at most 512 bytes or one whose data is already compressed, else deflated by the short-frame encoder
// (DeflateCourt.h) up to 4 KiB (AffecterTailleMaximaleDeflateCourt), by
// libdeflate at its level 1 above. Any inflater reads every form, whichever
// compressor the peer used.
// Mode 2 payload: an enciphered block (Cryptageclientserveur.h) whose plain
// text is a whole mode-1 frame.
// Message: [0]=1 [1]=0 [2,6) order code [6,10) destination connection
//   [10] destination kind [11,15) data length L [15,15+L) data.
//
// Reading: LireTrame marks the buffer, reads the header, and rolls back when
// the frame is not whole yet (nothing consumed); a whole frame is consumed and
// committed. A malformed frame (bad version or mode, a length above 10 MiB,
// a zlib error, an inflated message above 10 MiB of data, a message shorter
// than its header or than its data length) is reported to the blacklist under
// "EchangeDonnées" for the peer's address, and the whole read buffer is
// cleared. A mode-2 frame that cannot be deciphered (receive mode 1, wrong key,
// digest mismatch) is consumed and dropped without report, as order code 0.
//
// The HTTP tunnel (frames in hexadecimal inside HTTP bodies) is in the codec
// but switched off: every transport answers False to ModeTunnelHttp().
//
// Performance: a TCodecTrame keeps one libdeflate compressor, one short-frame
// encoder, one inflate stream and one cipher instance and resets them for each
// message; keep one per transport or connection. Mode-1 payloads are inflated straight from the
// buffer's chunks, without gathering the frame first.
//
// Thread-safety: an instance is single-threaded (the main thread). No copying.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "network/transport/Cryptageclientserveur.h"
#include "network/transport/DeflateCourt.h"
#include "network/transport/VCLBufferDynamique.h"

namespace korvale {

inline constexpr uint8_t VersionTrame = 1;
inline constexpr uint32_t TailleMaximaleTrame = 0xA00000;  // payload, 10 MiB
inline constexpr uint32_t TailleEnteteTrame = 6;
inline constexpr uint32_t TailleEnteteMessage = 15;
// Largest inflated message: a header and 10 MiB of data.
inline constexpr uint32_t TailleMaximaleMessage = TailleMaximaleTrame + TailleEnteteMessage;
// The blacklist reason of a malformed frame (Windows-1252 text).
inline constexpr std::string_view RaisonEchangeDonnees = "EchangeDonn\xE9" "es";

// Destination of a message: a connection number and a destination kind.
struct TypeDestination {
  uint32_t numeroConnexion = 0;
  uint8_t genre = 0;
  friend bool operator==(const TypeDestination&, const TypeDestination&) = default;
};

// Cipher setting of one direction of a connection.
struct ReglageChiffrement {
  static constexpr size_t TailleMaximaleCle = 66;
  uint8_t mode = 1;  // 1 compressed only, 2 enciphered
  std::string texteCle;
  // The key text as the setting stores it: at most 66 bytes.
  void AffecterCle(std::string_view texte) { texteCle.assign(texte.substr(0, TailleMaximaleCle)); }
};

// What the codec needs of the blacklist; the blacklist implements it.
class ISignaleurListeNoire {
public:
  virtual ~ISignaleurListeNoire() = default;
  virtual void SignalerEvenement(std::string_view raison, std::string_view adresseIp,
                                 bool suspect, std::string_view identification) = 0;
};

// What LireTrames needs of the transport that owns the connection.
class IRecepteurTrames {
public:
  virtual ~IRecepteurTrames() = default;
  virtual bool EstActif() const = 0;
  virtual bool ModeTunnelHttp() const { return false; }
  // The longest frame payload taken from the connection being read now; the header of a
  // longer one makes it malformed before its payload is waited for.
  virtual uint32_t DonnerTailleMaximaleTrame() const { return TailleMaximaleTrame; }
  // Handles one message; False stops the reading until the next arrival.
  virtual bool TraiterOrdreReseau(std::string_view adresseIp, const TypeDestination& destination,
                                  uint32_t longueur, const uint8_t* donnees, uint32_t code) = 0;
};

// One message read from a frame. The data points into the message, which the
// caller now owns.
struct TMessageRecu {
  uint32_t code = 0;
  TypeDestination destination;
  std::vector<uint8_t> message;  // the inflated message
  uint32_t longueurDonnees = 0;
  const uint8_t* Donnees() const {
    return longueurDonnees ? message.data() + TailleEnteteMessage : nullptr;
  }
};

enum class ResultatLecture : uint8_t {
  Incomplete,  // not whole yet: nothing consumed
  Lue,         // consumed; code 0 and no data when a keyed frame was dropped
  Malformee,   // reported to the blacklist; the read buffer was cleared
};

// The largest message the short-frame encoder deflates unless told otherwise.
inline constexpr uint32_t TailleMaximaleDeflateCourtParDefaut = 4096;

class TCodecTrame {
public:
  TCodecTrame();
  ~TCodecTrame();
  TCodecTrame(const TCodecTrame&) = delete;
  TCodecTrame& operator=(const TCodecTrame&) = delete;

  // Builds a message: first byte (VersionTrame when 0), 0, code, destination, data.
  static void ConstruireMessage(uint32_t code, const TypeDestination& destination,
                                const uint8_t* donnees, uint32_t longueur,
                                std::vector<uint8_t>& message, uint8_t premierOctet = 0);
  // Deflates the message into a mode-1 frame. False (frame emptied) when
  // compression fails or the compressed payload would exceed 10 MiB. `stocke`: the
  // message's data is already compressed (a stream's block): it travels as stored
  // blocks, since deflating it again costs time and saves nothing.
  bool CompresserTrame(const uint8_t* message, uint32_t longueur, std::vector<uint8_t>& trame,
                       bool stocke = false);
  // Messages above the stored size and up to `taille` bytes (at most TDeflateCourt::TailleMaximale)
  // are deflated by TDeflateCourt, larger ones by libdeflate; 0: libdeflate for every deflated
  // message. From 513 B to 4 KiB the short encoder takes a sixth to a half of libdeflate's time
  // for 4 to 8 % more bytes (see CodecTrame.cpp): the default is the measured bound, 4096.
  void AffecterTailleMaximaleDeflateCourt(uint32_t taille) {
    tailleMaximaleCourt_ = taille < TDeflateCourt::TailleMaximale ? taille : TDeflateCourt::TailleMaximale;
  }
  // ConstruireMessage then CompresserTrame, reusing the codec's scratch buffer.
  bool EncoderMessage(uint32_t code, const TypeDestination& destination, const uint8_t* donnees,
                      uint32_t longueur, std::vector<uint8_t>& trame);
  // The frame to send with this setting: the frame itself for mode 1; for
  // mode 2 the enciphered frame, written into copie. Empty span when the
  // enciphered frame would exceed 10 MiB (the message is then not sent).
  std::span<const uint8_t> ChiffrerTrame(std::span<const uint8_t> trame,
                                         const ReglageChiffrement& reglage,
                                         std::vector<uint8_t>& copie);
  // Deciphers the payload of a mode-2 frame into the inner mode-1 frame.
  // False when the frame's mode differs from the setting's, or the block is
  // malformed or fails its digest check.
  bool DechiffrerTrame(uint8_t mode, std::span<const uint8_t> charge,
                       const ReglageChiffrement& reglage, std::vector<uint8_t>& trameInterne);

  // Reads at most one frame from the buffer (binary form, or the HTTP tunnel
  // form when tunnelHttp). The blacklist may be null. A binary frame whose
  // payload length is above `tailleMaximale` (at most 10 MiB) is malformed as
  // soon as its header is read.
  ResultatLecture LireTrame(TBufferDynamique& buffer, std::string_view adresseIp,
                            const ReglageChiffrement& reception, TMessageRecu& recu,
                            ISignaleurListeNoire* listeNoire, bool tunnelHttp = false,
                            uint32_t tailleMaximale = TailleMaximaleTrame);
  // While the transport is active, reads frames and hands each to
  // TraiterOrdreReseau; stops at an incomplete or malformed frame or at a
  // handler that answers False. Answers the number of messages dispatched;
  // `DonnerDernierResultat` tells how the last frame read ended.
  uint32_t LireTrames(IRecepteurTrames& transport, TBufferDynamique& buffer,
                      std::string_view adresseIp, const ReglageChiffrement& reception,
                      ISignaleurListeNoire* listeNoire);
  ResultatLecture DonnerDernierResultat() const { return dernierResultat_; }

  TClassCryptageClientRadirir& DonnerCryptage() { return cryptage_; }

private:
  ResultatLecture LireTrameBinaire(TBufferDynamique& buffer, const ReglageChiffrement& reception,
                                   TMessageRecu& recu, uint32_t tailleMaximale);
  ResultatLecture LireTrameHttp(TBufferDynamique& buffer, const ReglageChiffrement& reception,
                                TMessageRecu& recu);
  ResultatLecture DecoderCharge(uint8_t mode, std::span<const uint8_t> charge,
                                const ReglageChiffrement& reception, TMessageRecu& recu);
  void CommencerInflation(uint32_t longueurCompressee, std::vector<uint8_t>& message);
  bool NourrirInflation(const uint8_t* octets, uint32_t count, std::vector<uint8_t>& message);
  bool TerminerInflation(std::vector<uint8_t>& message);
  static bool DecouperMessage(TMessageRecu& recu);

  void* deflate_ = nullptr;  // libdeflate_compressor
  std::unique_ptr<TDeflateCourt> court_ = std::make_unique<TDeflateCourt>();
  uint32_t tailleMaximaleCourt_ = TailleMaximaleDeflateCourtParDefaut;
  void* inflate_ = nullptr;  // z_stream
  bool inflationFinie_ = false;
  bool inflationErreur_ = false;
  ResultatLecture dernierResultat_ = ResultatLecture::Incomplete;
  TClassCryptageClientRadirir cryptage_;
  std::vector<uint8_t> message_;  // scratch message for EncoderMessage
  std::vector<uint8_t> charge_;   // gathered payload (mode 2, tunnel)
  std::vector<uint8_t> interne_;  // deciphered inner frame
};

// Hexadecimal of the HTTP tunnel.
// Two digits per byte, high digit first; throws std::invalid_argument
// "Format hexa incorrect !" on any other character or an odd length.
std::vector<uint8_t> DecoderHexa(std::string_view texte);
// Two upper-case digits per byte, high digit first.
std::string CoderHexa(const uint8_t* octets, uint32_t count);
// The HTTP/1.1 answer carrying the frame in hexadecimal, when the tunnel is on;
// otherwise leaves the text alone and answers False.
bool FormaterReponseHttp(bool modeTunnelHttp, const uint8_t* trame, uint32_t longueur,
                         std::string& texte);

}  // namespace korvale
