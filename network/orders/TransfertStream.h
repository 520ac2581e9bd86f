// Stream transfer between the two ends of a TCP connection: the sender
// compresses a whole stream with zlib, announces its size ("CM_STREAM_PRET"), and the receiver pulls it in blocks of 4096 bytes, one
// block in flight at a time, acknowledges it, inflates it and hands it to
// the application.
//
// `TTransfertStream` runs both roles for a component; what it needs of the
// component and its TCP transport is `IConnexionsFlux` (the per-connection
// transfer streams, sending = StreamBase slot, receiving =
// StreamInfosUtilisateur slot, and the sends). The component passes the six
// stream messages to `TraiterMessage`.
//
// Safety: an announced total above `TailleMaximale`, or above what the
// largest stream of its kind compresses to (`SurTailleMaximaleFlux`), or an
// announcement the component does not take (`EstReceptionAutorisee`), is
// refused (the transfer is dropped and `SurStreamRefuse` told); a block count
// above 4096 or past the announced total drops the transfer. Nothing is
// reserved on an announcement: a received stream grows as its blocks arrive,
// the bytes held by all the streams being received together stay within
// `TailleMaximaleEnReception`, and one connection's stream within a quarter of
// it (the block that would pass either drops its transfer). With
// `SignalerRefusAuPair`, every refused announcement and dropped transfer is
// answered "CM_STREAM_REFUSE" (the kind, 7 zero bytes), so the peer stops
// waiting for a pull that will not come. A received stream is
// inflated whole and checked (complete zlib stream, inflated size within
// `TailleMaximaleDecompressee`) before `SurLireStream` sees it: a broken
// stream never reaches the application. A wrong data length is ignored.
//
// Long streams: the sender fills the plain stream in one call (the application
// reads the base there), then deflates it in pieces of `TaillePortion` bytes,
// one piece per turn of the loop (`IConnexionsFlux::Reporter`), and announces
// it once the zlib stream is complete, so the other connections' messages are
// handled between two pieces. A new request on the connection, or its sending
// stream freed meanwhile, drops the compression under way. The level
// (`NiveauCompression`) only changes the deflate work: every zlib reader takes
// any level.
//
// Thread-safety: main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "network/transport/VclCommTcp.h"

namespace korvale {

class IConnexionsFlux {
public:
  virtual ~IConnexionsFlux() = default;
  // Slot StreamBase: the sending stream; slot StreamInfosUtilisateur: the
  // receiving stream. Null for a connection that is not recorded.
  virtual TFluxConnexion* CreerFlux(uint32_t connexion, TypeGenreStream slot) = 0;
  virtual TFluxConnexion* DonnerFlux(uint32_t connexion, TypeGenreStream slot) = 0;
  virtual void LibererFlux(uint32_t connexion, TypeGenreStream slot) = 0;
  virtual std::string DonnerCodeUtilisateur(uint32_t connexion) = 0;
  virtual bool EstStreamAutorise(uint32_t connexion, uint8_t genre) = 0;
  // Whether a stream of that kind that the peer announces is taken (pulled).
  virtual bool EstReceptionAutorisee(uint32_t, uint8_t) { return true; }
  virtual void AjusterSuspensionVerifications(int32_t delta) = 0;
  virtual void Envoyer(uint32_t connexion, uint32_t code, const std::string& donnees) = 0;
  // Runs the work at a later turn of the loop, after the messages waiting; by default at
  // once (an end without a loop compresses its stream in one go).
  virtual void Reporter(std::function<void()> travail) { travail(); }
};

struct TCompressionFlux;

class TTransfertStream {
public:
  static constexpr uint32_t TailleBloc = 4096;

  explicit TTransfertStream(IConnexionsFlux& connexions);
  ~TTransfertStream();
  TTransfertStream(const TTransfertStream&) = delete;
  TTransfertStream& operator=(const TTransfertStream&) = delete;

  // Fills the stream to send; false: built but not announced. Unset: empty stream.
  std::function<bool(TFlux& flux, uint8_t genre, const std::string& code)> SurPreparerStream;
  // Reads a received stream (already inflated and checked).
  std::function<bool(TFlux& flux, uint8_t genre, const std::string& code)> SurLireStream;
  std::function<void(uint8_t genre, int32_t position, int32_t taille)> SurProgressionStream;
  std::function<void(uint8_t genre)> SurStreamRefuse;
  // Called after a stream was read whole (the data server marks the base changed).
  std::function<void(uint32_t connexion, uint8_t genre)> SurStreamLu;
  // Called once the peer acknowledged a stream this end sent.
  std::function<void(uint32_t connexion, uint8_t genre)> SurStreamBienRecu;

  uint32_t TailleMaximale = 256u << 20;             // compressed, announced
  uint64_t TailleMaximaleDecompressee = 1024ull << 20;
  uint64_t TailleMaximaleEnReception = 512ull << 20;  // held by all received streams together
  // One connection's received stream holds at most this fraction of TailleMaximaleEnReception
  // (a quarter: 128 MiB by default), so no peer takes the whole budget from the others.
  static constexpr uint32_t PartMaximaleParConnexion = 4;
  // The largest stream of a kind this end takes, inflated (0: TailleMaximaleDecompressee); an
  // announcement above zlib's bound for that size is refused at once. Unset: every kind 0.
  std::function<uint64_t(uint8_t genre)> SurTailleMaximaleFlux;
  // Refused announcements and dropped transfers are told to the peer (the server sets it).
  bool SignalerRefusAuPair = false;
  // The zlib level of the streams this end sends (1: the fastest; its stream is a few per
  // cent longer than the default level's, at a fraction of its time).
  int NiveauCompression = 1;
  // Plain bytes deflated in one turn of the loop.
  uint32_t TaillePortion = 256u << 10;

  // The largest total an announcement of that kind may give.
  uint32_t DonnerTailleMaximaleAnnoncee(uint8_t genre) const;

  // Bytes held now by the streams being received.
  uint64_t DonnerTailleEnReception() const { return *enReception_; }

  // The six stream messages; false for any other code.
  bool TraiterMessage(uint32_t connexion, uint32_t code, const uint8_t* donnees, uint32_t longueur);

  // Asks the peer for a stream of that kind (this end becomes the receiver).
  void DemanderStream(uint32_t connexion, uint8_t genre);

private:
  void TraiterDemandeStream(uint32_t c, uint8_t genre);
  void TraiterDemandeStreamSuivant(uint32_t c, uint8_t genre, uint32_t position, uint32_t nombre);
  void TraiterStreamBienRecu(uint32_t c, uint8_t genre);
  void TraiterStreamPret(uint32_t c, uint8_t genre, uint32_t total);
  void TraiterEnvoiStream(uint32_t c, uint8_t genre, uint32_t nombre, const uint8_t* bloc);
  void TraiterStreamRefuse(uint8_t genre);
  void DemanderSuivant(uint32_t c, uint8_t genre, uint32_t position);
  // Drops the connection's received stream, tells the peer (when asked) and the application.
  void Abandonner(uint32_t c, uint8_t genre);
  uint64_t DonnerTailleMaximaleDecompressee(uint8_t genre) const;
  // Deflates the next piece of the connection's stream; announces it once whole.
  void ContinuerCompression(const std::shared_ptr<TCompressionFlux>& travail);
  void AnnoncerStream(TFluxConnexion& f, const TCompressionFlux& travail);

  IConnexionsFlux& connexions_;
  // Shared with the tokens of the received streams, which give their bytes back when the
  // stream goes, whoever frees it (the end of the transfer, or the connection's removal).
  std::shared_ptr<uint64_t> enReception_ = std::make_shared<uint64_t>(0);
  // Seen weakly by the tokens of the announced streams being sent, which lift the
  // verifications' suspension when their stream goes (and do nothing once this end is gone).
  std::shared_ptr<IConnexionsFlux*> suspension_ = std::make_shared<IConnexionsFlux*>(&connexions_);
  // The compressions under way, by connection; a posted piece holds its work weakly.
  std::map<uint32_t, std::shared_ptr<TCompressionFlux>> compressions_;
};

}  // namespace korvale
