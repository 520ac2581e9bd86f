#include "network/transport/CodecTrame.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>

#include "foundation/values/Octets.h"
#include "network/transport/DeflateCourt.h"

namespace korvale {

namespace {

z_stream* Z(void* p) { return static_cast<z_stream*>(p); }

constexpr std::string_view MotifLongueur = "Content-Length: ";
constexpr std::string_view MotifFinEntetes = "\r\n\r\n";
constexpr uint32_t TaillePrefixeCorps = 8;  // the form-field prefix, not checked
// Longest tunnel headers read before the frame is taken as malformed.
constexpr uint32_t TailleMaximaleEntetesHttp = 64 * 1024;
// Longest tunnel body: the prefix and a whole frame in hexadecimal.
constexpr uint64_t TailleMaximaleCorpsHttp =
    TaillePrefixeCorps + 2ull * (TailleEnteteTrame + TailleMaximaleTrame);

// A length field of the frame header is valid when, read as a signed 32-bit
// number, it is neither negative nor above 10 MiB.
bool LongueurValide(uint32_t n) {
  return static_cast<int32_t>(n) >= 0 && n <= TailleMaximaleTrame;
}

// Messages up to this size travel as one stored deflate block: compressing them saves a few
// bytes at most, and costs far more than enciphering them. Any zlib reader takes either form.
constexpr uint32_t TailleMaximaleMessageStocke = 512;
// A message whose data is already compressed is stored whole when one stored block holds it.
constexpr uint32_t TailleMaximaleFluxStocke = TDeflateCourt::TailleMaximale;

// The deflated frames above 4 KiB are made by libdeflate at its level 1, a standard zlib stream
// any zlib reader inflates. Measured on a large school's base files cut in frames of 1 KiB to 1 MiB:
// 1.4 times faster than zlib's level 1 at 1 KiB and 2.4 to 3.6 times from 4 KiB, zlib's output
// being 4 to 10 % larger; 2 to 9 % above zlib's default level in bytes, at a third of its time
// at 1 KiB and a tenth or less from 4 KiB.
// Below 4 KiB most of libdeflate's time is a cost it pays for every call whatever the size
// (its hash table of 32 K buckets cleared, Huffman codes built and weighed), 6 to 7 us, three to
// four times an AES-128-CTR and MD5 pass over 1 KiB. TDeflateCourt has none of it (a table sized
// to the frame, fixed codes): on the demonstration base's stream cut in frames, each deflated
// alone, it takes 1.1 us at 513 B, 2.1 us at 1 KiB, 4.2 us at 2 KiB and 8.3 us at 4 KiB where
// libdeflate takes 7.0, 8.8, 11.9 and 17.7 us, for 7, 8.5, 10 and 12 % more bytes than zlib's
// default level (libdeflate: 3.5 %), and its fixed codes inflate faster. Above 4 KiB its bytes
// grow (13 % at 8 KiB, 15 % at 16 KiB) while its lead in time shrinks (half at 8 KiB, none at
// 16 KiB). zlib's level 1 with a small window (9 to 11 bits, memLevel 1 to 4) was measured too:
// slower than libdeflate at every size, for more bytes.
constexpr int NiveauCompressionTrame = 1;

int ValeurChiffreHexa(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  throw std::invalid_argument("Format hexa incorrect !");
}

}  // namespace

TCodecTrame::TCodecTrame() {
  auto* i = new z_stream{};
  if (inflateInit(i) != Z_OK) {
    delete i;
    throw std::bad_alloc();
  }
  libdeflate_compressor* d = libdeflate_alloc_compressor(NiveauCompressionTrame);
  if (d == nullptr) {
    inflateEnd(i);
    delete i;
    throw std::bad_alloc();
  }
  deflate_ = d;
  inflate_ = i;
  cryptage_.AffecterGenre(Genre_Cryptage_AES);
}

TCodecTrame::~TCodecTrame() {
  libdeflate_free_compressor(static_cast<libdeflate_compressor*>(deflate_));
  inflateEnd(Z(inflate_));
  delete Z(inflate_);
}

void TCodecTrame::ConstruireMessage(uint32_t code, const TypeDestination& destination,
                                    const uint8_t* donnees, uint32_t longueur,
                                    std::vector<uint8_t>& message, uint8_t premierOctet) {
  message.resize(TailleEnteteMessage + static_cast<size_t>(longueur));
  uint8_t* m = message.data();
  m[0] = premierOctet ? premierOctet : VersionTrame;
  m[1] = 0;
  octets_le::EcrireU32(m + 2, code);
  octets_le::EcrireU32(m + 6, destination.numeroConnexion);
  m[10] = destination.genre;
  octets_le::EcrireU32(m + 11, longueur);
  if (longueur) std::memcpy(m + TailleEnteteMessage, donnees, longueur);
}

bool TCodecTrame::CompresserTrame(const uint8_t* message, uint32_t longueur,
                                  std::vector<uint8_t>& trame, bool stocke) {
  if (longueur <= TailleMaximaleMessageStocke || (stocke && longueur <= TailleMaximaleFluxStocke)) {
    const uint32_t n = longueur + 11;
    trame.resize(TailleEnteteTrame + n);
    trame[0] = VersionTrame;
    trame[1] = 1;
    octets_le::EcrireU32(trame.data() + 2, n);
    EcrireFluxStocke(message, longueur, trame.data() + TailleEnteteTrame);
    return true;
  }
  size_t ecrits = 0;
  if (longueur <= tailleMaximaleCourt_) {
    trame.resize(TailleEnteteTrame + TDeflateCourt::Borne(longueur));
    ecrits = court_->Compresser(message, longueur, trame.data() + TailleEnteteTrame);
  } else {
    auto* compresseur = static_cast<libdeflate_compressor*>(deflate_);
    const size_t borne = libdeflate_zlib_compress_bound(compresseur, longueur);
    trame.resize(TailleEnteteTrame + borne);
    ecrits = libdeflate_zlib_compress(compresseur, message, longueur, trame.data() + TailleEnteteTrame, borne);
  }
  if (ecrits == 0 || ecrits > TailleMaximaleTrame) {
    trame.clear();
    return false;
  }
  const uint32_t n = static_cast<uint32_t>(ecrits);
  trame[0] = VersionTrame;
  trame[1] = 1;
  octets_le::EcrireU32(trame.data() + 2, n);
  trame.resize(TailleEnteteTrame + n);
  return true;
}

bool TCodecTrame::EncoderMessage(uint32_t code, const TypeDestination& destination,
                                 const uint8_t* donnees, uint32_t longueur,
                                 std::vector<uint8_t>& trame) {
  if (longueur > TailleMaximaleTrame) {
    trame.clear();
    return false;
  }
  ConstruireMessage(code, destination, donnees, longueur, message_);
  return CompresserTrame(message_.data(), static_cast<uint32_t>(message_.size()), trame);
}

std::span<const uint8_t> TCodecTrame::ChiffrerTrame(std::span<const uint8_t> trame,
                                                    const ReglageChiffrement& reglage,
                                                    std::vector<uint8_t>& copie) {
  if (reglage.mode != 2) return trame;
  if (trame.size() > TailleMaximaleTrame + TailleEnteteTrame) return {};
  const uint32_t longueur = static_cast<uint32_t>(trame.size());
  const uint32_t bloc = TClassCryptageClientRadirir::DonnerTailleBloc(longueur);
  if (bloc > TailleMaximaleTrame) return {};
  copie.resize(TailleEnteteTrame + bloc);
  copie[0] = VersionTrame;
  copie[1] = 2;
  octets_le::EcrireU32(copie.data() + 2, bloc);
  cryptage_.AffecterGenre(Genre_Cryptage_AES);
  cryptage_.AffecterCle(reglage.texteCle);
  cryptage_.AffecterAction(Action_Cryptage);
  cryptage_.AffecterDonnees(trame.data(), longueur);
  cryptage_.DonnerTailleResultat();
  cryptage_.Executer(copie.data() + TailleEnteteTrame);
  return copie;
}

bool TCodecTrame::DechiffrerTrame(uint8_t mode, std::span<const uint8_t> charge,
                                  const ReglageChiffrement& reglage,
                                  std::vector<uint8_t>& trameInterne) {
  if (mode != reglage.mode || mode != 2) return false;
  cryptage_.AffecterGenre(Genre_Cryptage_AES);
  cryptage_.AffecterCle(reglage.texteCle);
  return cryptage_.Dechiffrer(charge.data(), static_cast<uint32_t>(charge.size()), trameInterne);
}

// ---- Inflation, capped at TailleMaximaleMessage ----

void TCodecTrame::CommencerInflation(uint32_t longueurCompressee, std::vector<uint8_t>& message) {
  z_stream* z = Z(inflate_);
  inflationFinie_ = false;
  inflationErreur_ = inflateReset(z) != Z_OK;
  const uint64_t estimation = std::max<uint64_t>(256, 4ull * longueurCompressee);
  message.resize(static_cast<size_t>(std::min<uint64_t>(estimation, TailleMaximaleMessage + 1ull)));
  z->next_out = message.data();
  z->avail_out = static_cast<uInt>(message.size());
}

bool TCodecTrame::NourrirInflation(const uint8_t* octets, uint32_t count,
                                   std::vector<uint8_t>& message) {
  if (inflationFinie_ || inflationErreur_) return !inflationErreur_;  // bytes after the end are ignored
  z_stream* z = Z(inflate_);
  z->next_in = const_cast<Bytef*>(octets);
  z->avail_in = count;
  for (;;) {
    if (z->avail_out == 0) {
      // One byte of room beyond the cap tells a message of exactly the cap
      // from a bigger one.
      const size_t produit = z->total_out;
      if (produit > TailleMaximaleMessage) {
        inflationErreur_ = true;
        return false;
      }
      const size_t taille = std::min<size_t>(TailleMaximaleMessage + 1ull, message.size() * 2);
      message.resize(taille);
      z->next_out = message.data() + produit;
      z->avail_out = static_cast<uInt>(taille - produit);
    }
    const int r = inflate(z, Z_NO_FLUSH);
    if (r == Z_STREAM_END) {
      inflationFinie_ = true;
      return true;
    }
    if (r == Z_BUF_ERROR && z->avail_in == 0) return true;  // wants more input
    if (r != Z_OK && r != Z_BUF_ERROR) {
      inflationErreur_ = true;
      return false;
    }
    if (z->avail_in == 0 && z->avail_out != 0) return true;
  }
}

bool TCodecTrame::TerminerInflation(std::vector<uint8_t>& message) {
  if (inflationErreur_ || !inflationFinie_ || Z(inflate_)->total_out > TailleMaximaleMessage) {
    message.clear();
    return false;
  }
  message.resize(Z(inflate_)->total_out);
  return true;
}

bool TCodecTrame::DecouperMessage(TMessageRecu& recu) {
  const std::vector<uint8_t>& m = recu.message;
  if (m.size() < TailleEnteteMessage) return false;
  const uint32_t l = octets_le::LireU32(m.data() + 11);
  if (l > m.size() - TailleEnteteMessage) return false;
  recu.code = octets_le::LireU32(m.data() + 2);
  recu.destination.numeroConnexion = octets_le::LireU32(m.data() + 6);
  recu.destination.genre = m[10];
  recu.longueurDonnees = l;
  return true;
}

// ---- Reading ----

// Decodes a whole payload held in memory (mode 2, or any mode of the tunnel).
ResultatLecture TCodecTrame::DecoderCharge(uint8_t mode, std::span<const uint8_t> charge,
                                           const ReglageChiffrement& reception,
                                           TMessageRecu& recu) {
  if (mode == 2) {
    if (!DechiffrerTrame(mode, charge, reception, interne_)) {
      recu.message.clear();  // dropped without report: order code 0, no data
      return ResultatLecture::Lue;
    }
    // Only the length field of the inner header is used.
    if (interne_.size() < TailleEnteteTrame) return ResultatLecture::Malformee;
    const uint32_t n = octets_le::LireU32(interne_.data() + 2);
    if (!LongueurValide(n) || n > interne_.size() - TailleEnteteTrame)
      return ResultatLecture::Malformee;
    charge = std::span<const uint8_t>(interne_.data() + TailleEnteteTrame, n);
  }
  CommencerInflation(static_cast<uint32_t>(charge.size()), recu.message);
  NourrirInflation(charge.data(), static_cast<uint32_t>(charge.size()), recu.message);
  if (!TerminerInflation(recu.message) || !DecouperMessage(recu)) return ResultatLecture::Malformee;
  return ResultatLecture::Lue;
}

ResultatLecture TCodecTrame::LireTrameBinaire(TBufferDynamique& buffer,
                                              const ReglageChiffrement& reception,
                                              TMessageRecu& recu, uint32_t tailleMaximale) {
  uint8_t entete[TailleEnteteTrame];
  if (!buffer.Lire(entete, 1)) return ResultatLecture::Incomplete;
  if (entete[0] != VersionTrame) return ResultatLecture::Malformee;
  if (!buffer.Lire(entete + 1, 1)) return ResultatLecture::Incomplete;
  const uint8_t mode = entete[1];
  if (mode > 2) return ResultatLecture::Malformee;
  if (!buffer.Lire(entete + 2, 4)) return ResultatLecture::Incomplete;
  const uint32_t n = octets_le::LireU32(entete + 2);
  if (!LongueurValide(n) || n > tailleMaximale) return ResultatLecture::Malformee;
  if (buffer.DonnerTailleDisponible() < n) return ResultatLecture::Incomplete;

  if (mode == 2) {
    charge_.resize(n);
    buffer.Lire(charge_.data(), n);
    return DecoderCharge(mode, charge_, reception, recu);
  }
  // Modes 0 and 1: inflate straight from the buffer's chunks.
  CommencerInflation(n, recu.message);
  buffer.LireParMorceaux(n, [this, &recu](const uint8_t* p, uint32_t k) {
    NourrirInflation(p, k, recu.message);
  });
  if (!TerminerInflation(recu.message) || !DecouperMessage(recu)) return ResultatLecture::Malformee;
  return ResultatLecture::Lue;
}

ResultatLecture TCodecTrame::LireTrameHttp(TBufferDynamique& buffer,
                                           const ReglageChiffrement& reception,
                                           TMessageRecu& recu) {
  size_t posLongueur = 0, posFin = 0;
  bool longueurTrouvee = false, dansChiffres = false;
  uint64_t longueur = 0;
  uint32_t lus = 0;
  for (;;) {
    uint8_t o;
    if (!buffer.Lire(&o, 1)) return ResultatLecture::Incomplete;
    if (++lus > TailleMaximaleEntetesHttp) return ResultatLecture::Malformee;
    const char c = static_cast<char>(o);
    if (dansChiffres) {
      if (c >= '0' && c <= '9') {
        longueur = longueur * 10 + static_cast<unsigned>(c - '0');
        if (longueur > TailleMaximaleCorpsHttp) return ResultatLecture::Malformee;
      } else {
        dansChiffres = false;
      }
    }
    if (!longueurTrouvee) {
      posLongueur = (c == MotifLongueur[posLongueur]) ? posLongueur + 1 : 0;
      if (posLongueur == MotifLongueur.size()) longueurTrouvee = dansChiffres = true;
    }
    posFin = (c == MotifFinEntetes[posFin]) ? posFin + 1 : 0;
    if (posFin == MotifFinEntetes.size()) break;
  }
  const uint32_t corps = static_cast<uint32_t>(longueur);
  if (buffer.DonnerTailleDisponible() < corps) return ResultatLecture::Incomplete;
  charge_.resize(corps);
  buffer.Lire(charge_.data(), corps);
  if (corps < TaillePrefixeCorps || (corps - TaillePrefixeCorps) % 2 != 0)
    return ResultatLecture::Malformee;
  std::vector<uint8_t> trame;
  try {
    trame = DecoderHexa(std::string_view(reinterpret_cast<const char*>(charge_.data()) +
                                             TaillePrefixeCorps,
                                         corps - TaillePrefixeCorps));
  } catch (const std::invalid_argument&) {
    return ResultatLecture::Malformee;
  }
  if (trame.size() < TailleEnteteTrame || trame[0] != VersionTrame || trame[1] > 2)
    return ResultatLecture::Malformee;
  const uint32_t n = octets_le::LireU32(trame.data() + 2);
  if (!LongueurValide(n) || n > trame.size() - TailleEnteteTrame) return ResultatLecture::Malformee;
  return DecoderCharge(trame[1], std::span<const uint8_t>(trame.data() + TailleEnteteTrame, n),
                       reception, recu);
}

ResultatLecture TCodecTrame::LireTrame(TBufferDynamique& buffer, std::string_view adresseIp,
                                       const ReglageChiffrement& reception, TMessageRecu& recu,
                                       ISignaleurListeNoire* listeNoire, bool tunnelHttp,
                                       uint32_t tailleMaximale) {
  recu.code = 0;
  recu.destination = {};
  recu.longueurDonnees = 0;
  recu.message.clear();  // keeps its capacity for the next frame
  buffer.Marquer();
  ResultatLecture r = tunnelHttp ? LireTrameHttp(buffer, reception, recu)
                                 : LireTrameBinaire(buffer, reception, recu, tailleMaximale);
  switch (r) {
    case ResultatLecture::Incomplete:
      buffer.Revenir();
      break;
    case ResultatLecture::Lue:
      buffer.Valider();
      break;
    case ResultatLecture::Malformee:
      recu.code = 0;
      recu.destination = {};
      recu.longueurDonnees = 0;
      recu.message.clear();
      buffer.Vider();
      if (listeNoire) listeNoire->SignalerEvenement(RaisonEchangeDonnees, adresseIp, true, {});
      break;
  }
  return r;
}

uint32_t TCodecTrame::LireTrames(IRecepteurTrames& transport, TBufferDynamique& buffer,
                                 std::string_view adresseIp, const ReglageChiffrement& reception,
                                 ISignaleurListeNoire* listeNoire) {
  uint32_t traites = 0;
  TMessageRecu recu;
  dernierResultat_ = ResultatLecture::Incomplete;
  while (transport.EstActif()) {
    // Asked for each frame: a handler may have changed what the connection may send.
    dernierResultat_ = LireTrame(buffer, adresseIp, reception, recu, listeNoire, transport.ModeTunnelHttp(),
                                 transport.DonnerTailleMaximaleTrame());
    if (dernierResultat_ != ResultatLecture::Lue) break;
    ++traites;
    if (!transport.TraiterOrdreReseau(adresseIp, recu.destination, recu.longueurDonnees,
                                      recu.Donnees(), recu.code))
      break;
  }
  return traites;
}

// ---- Hexadecimal and the HTTP answer ----

std::vector<uint8_t> DecoderHexa(std::string_view texte) {
  if (texte.size() % 2 != 0) throw std::invalid_argument("Format hexa incorrect !");
  std::vector<uint8_t> octets(texte.size() / 2);
  for (size_t i = 0; i < octets.size(); ++i)
    octets[i] = static_cast<uint8_t>(ValeurChiffreHexa(texte[2 * i]) * 16 +
                                     ValeurChiffreHexa(texte[2 * i + 1]));
  return octets;
}

std::string CoderHexa(const uint8_t* octets, uint32_t count) {
  static constexpr char chiffres[] = "0123456789ABCDEF";
  std::string texte(2 * static_cast<size_t>(count), '\0');
  for (uint32_t i = 0; i < count; ++i) {
    texte[2 * i] = chiffres[octets[i] >> 4];
    texte[2 * i + 1] = chiffres[octets[i] & 15];
  }
  return texte;
}

bool FormaterReponseHttp(bool modeTunnelHttp, const uint8_t* trame, uint32_t longueur,
                         std::string& texte) {
  if (!modeTunnelHttp) return false;
  const std::string hexa = CoderHexa(trame, longueur);
  texte = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nPragma: no-cache\r\n"
          "Cache-Control: no-cache\r\nContent-Length: ";
  texte += std::to_string(hexa.size() + 8);
  texte += "\r\n\r\nReponse=";
  texte += hexa;
  return true;
}

}  // namespace korvale
