#include "network/orders/TransfertStream.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/values/Octets.h"

namespace korvale {

namespace {

std::string EnTete(uint8_t genre) {
  std::string s(4, '\0');
  s[0] = static_cast<char>(genre);
  return s;
}

// "CM_STREAM_REFUSE": the kind and 7 zero bytes.
std::string DonneesRefus(uint8_t genre) { return EnTete(genre) + std::string(4, '\0'); }

// Inflates a whole zlib stream; false when it is broken, incomplete, or inflates beyond the cap.
bool Decompresser(const std::vector<uint8_t>& entree, uint64_t maximum, TFluxMemoire& sortie) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  z.next_in = const_cast<Bytef*>(entree.data());
  z.avail_in = static_cast<uInt>(entree.size());
  std::vector<uint8_t> tampon(64 * 1024);
  uint64_t total = 0;
  int r = Z_OK;
  while (r == Z_OK) {
    z.next_out = tampon.data();
    z.avail_out = static_cast<uInt>(tampon.size());
    r = inflate(&z, Z_NO_FLUSH);
    const size_t produits = tampon.size() - z.avail_out;
    total += produits;
    if (total > maximum) r = Z_MEM_ERROR;
    else if (produits) sortie.Ecrire(tampon.data(), static_cast<int32_t>(produits));
    if (r == Z_BUF_ERROR && produits) r = Z_OK;  // more output room needed
  }
  inflateEnd(&z);
  sortie.DefinirPosition(0);
  return r == Z_STREAM_END && z.avail_in == 0;
}

// The bytes a received stream holds, counted in the transfer's running total until the
// stream is freed.
struct TOctetsEnReception {
  std::shared_ptr<uint64_t> total;
  uint64_t octets = 0;
  explicit TOctetsEnReception(std::shared_ptr<uint64_t> t) : total(std::move(t)) {}
  ~TOctetsEnReception() { *total -= octets; }
  TOctetsEnReception(const TOctetsEnReception&) = delete;
  TOctetsEnReception& operator=(const TOctetsEnReception&) = delete;
};

// An announced stream being sent holds the verifications off until it is freed, whoever
// frees it: the peer's acknowledgement, a new request replacing it, or the connection's
// removal. Tied to the stream rather than to the acknowledgement, a peer that refuses or
// leaves cannot keep the verifications off for the rest of the run, and an acknowledgement
// with no stream gives back nothing.
struct TSuspensionVerifications {
  std::weak_ptr<IConnexionsFlux*> connexions;
  explicit TSuspensionVerifications(const std::shared_ptr<IConnexionsFlux*>& c) : connexions(c) {
    (*c)->AjusterSuspensionVerifications(+1);
  }
  ~TSuspensionVerifications() {
    if (std::shared_ptr<IConnexionsFlux*> c = connexions.lock()) (*c)->AjusterSuspensionVerifications(-1);
  }
  TSuspensionVerifications(const TSuspensionVerifications&) = delete;
  TSuspensionVerifications& operator=(const TSuspensionVerifications&) = delete;
};

}  // namespace

// A stream being deflated for one connection: its plain bytes, how far the deflate has read
// them, and the sending stream it writes into (a stream that replaced it is not its own).
struct TCompressionFlux {
  uint32_t connexion = 0;
  uint8_t genre = 0;
  bool annonce = true;
  TFluxMemoire clair;
  size_t lus = 0;
  const TFluxMemoire* cible = nullptr;
  z_stream z{};
  bool ouvert = false;
  ~TCompressionFlux() {
    if (ouvert) deflateEnd(&z);
  }
};

TTransfertStream::TTransfertStream(IConnexionsFlux& connexions) : connexions_(connexions) {}

TTransfertStream::~TTransfertStream() = default;

bool TTransfertStream::TraiterMessage(uint32_t c, uint32_t code, const uint8_t* d, uint32_t n) {
  switch (code) {
    case CM_DEMANDER_STREAM:
      if (n == 1) TraiterDemandeStream(c, d[0]);
      return true;
    case CM_STREAM_PRET:
      if (n == 8) TraiterStreamPret(c, d[0], octets_le::LireU32(d + 4));
      return true;
    case CM_STREAM_REFUSE:
      if (n == 8) TraiterStreamRefuse(d[0]);
      return true;
    case CM_DEMANDER_STREAM_SUIVANT:
      if (n == 12) TraiterDemandeStreamSuivant(c, d[0], octets_le::LireU32(d + 4), octets_le::LireU32(d + 8));
      return true;
    case CM_ENVOYER_STREAM:
      if (n == TailleBlocFlux) TraiterEnvoiStream(c, d[0], octets_le::LireU32(d + 4), d + 8);
      return true;
    case CM_STREAM_BIEN_RECU:
      if (n == 1) TraiterStreamBienRecu(c, d[0]);
      return true;
    default:
      return false;
  }
}

void TTransfertStream::DemanderStream(uint32_t c, uint8_t genre) {
  connexions_.Envoyer(c, CM_DEMANDER_STREAM, std::string(1, static_cast<char>(genre)));
}

void TTransfertStream::TraiterDemandeStream(uint32_t c, uint8_t genre) {
  if (!connexions_.EstStreamAutorise(c, genre)) {
    connexions_.Envoyer(c, CM_STREAM_REFUSE, DonneesRefus(genre));
    return;
  }
  compressions_.erase(c);  // a compression under way for the stream this one replaces stops
  connexions_.CreerFlux(c, StreamBase);
  TFluxConnexion* f = connexions_.DonnerFlux(c, StreamBase);
  if (!f) return;
  auto travail = std::make_shared<TCompressionFlux>();
  travail->connexion = c;
  travail->genre = genre;
  travail->annonce = SurPreparerStream
                         ? SurPreparerStream(travail->clair, genre, connexions_.DonnerCodeUtilisateur(c))
                         : true;
  f->flux->DefinirTaille(0);
  travail->cible = f->flux.get();
  travail->ouvert = deflateInit(&travail->z, NiveauCompression) == Z_OK;
  compressions_[c] = travail;
  ContinuerCompression(travail);
}

void TTransfertStream::ContinuerCompression(const std::shared_ptr<TCompressionFlux>& travail) {
  const uint32_t c = travail->connexion;
  TFluxConnexion* f = connexions_.DonnerFlux(c, StreamBase);
  auto en = compressions_.find(c);
  if (en == compressions_.end() || en->second != travail) return;
  if (!f || f->flux.get() != travail->cible) {
    compressions_.erase(en);  // the sending stream went (acknowledged, replaced or the connection gone)
    return;
  }
  const std::vector<uint8_t>& clair = travail->clair.Donnees();
  const size_t n = std::min<size_t>(std::max<uint32_t>(TaillePortion, 1), clair.size() - travail->lus);
  const bool dernier = travail->lus + n == clair.size();
  z_stream& z = travail->z;
  z.next_in = const_cast<Bytef*>(clair.data() + travail->lus);
  z.avail_in = static_cast<uInt>(n);
  uint8_t sortie[64 * 1024];
  bool bon = travail->ouvert;
  f->flux->DefinirPosition(f->flux->Taille());
  while (bon) {
    z.next_out = sortie;
    z.avail_out = sizeof sortie;
    const int r = deflate(&z, dernier ? Z_FINISH : Z_NO_FLUSH);
    const size_t produits = sizeof sortie - z.avail_out;
    if (produits) bon = f->flux->Ecrire(sortie, static_cast<int32_t>(produits)) == static_cast<int32_t>(produits);
    if (r == Z_STREAM_ERROR) bon = false;
    // Without flushing, room left in the output means the piece was taken whole.
    if (dernier ? r == Z_STREAM_END : z.avail_out != 0) break;
  }
  travail->lus += n;
  if (!bon) {
    // Nothing half-made is announced; the peer is told rather than left waiting.
    compressions_.erase(c);
    connexions_.LibererFlux(c, StreamBase);
    connexions_.Envoyer(c, CM_STREAM_REFUSE, DonneesRefus(travail->genre));
    return;
  }
  if (!dernier) {
    std::weak_ptr<TCompressionFlux> suite = travail;
    connexions_.Reporter([this, suite] {
      if (std::shared_ptr<TCompressionFlux> t = suite.lock()) ContinuerCompression(t);
    });
    return;
  }
  compressions_.erase(c);
  AnnoncerStream(*f, *travail);
}

void TTransfertStream::AnnoncerStream(TFluxConnexion& f, const TCompressionFlux& travail) {
  f.valeur2 = 0;
  f.valeur1 = static_cast<uint32_t>(f.flux->Taille());
  f.jeton.reset();  // a stream this one replaces no longer holds the verifications off
  if (travail.annonce) {
    std::string d = EnTete(travail.genre);
    TEcrivainOctets(d).U32(f.valeur1);
    connexions_.Envoyer(travail.connexion, CM_STREAM_PRET, d);
    f.jeton = std::make_shared<TSuspensionVerifications>(suspension_);
  }
  f.flux->DefinirPosition(0);
}

void TTransfertStream::TraiterDemandeStreamSuivant(uint32_t c, uint8_t genre, uint32_t position,
                                                   uint32_t nombre) {
  TFluxConnexion* f = connexions_.DonnerFlux(c, StreamBase);
  if (!f) return;
  if (nombre > TailleBloc) nombre = TailleBloc;
  std::string d = EnTete(genre);
  std::string bloc(TailleBlocFlux - 8, '\0');  // 4096 bytes and 4 of padding
  int32_t lus = 0;
  if (position < f->flux->Taille()) {
    f->flux->DefinirPosition(position);
    lus = f->flux->Lire(bloc.data(), static_cast<int32_t>(nombre));
    if (lus < 0) lus = 0;
  }
  TEcrivainOctets(d).U32(static_cast<uint32_t>(lus));
  d += bloc;
  connexions_.Envoyer(c, CM_ENVOYER_STREAM, d);
  f->valeur2 = position + nombre;
}

void TTransfertStream::TraiterStreamBienRecu(uint32_t c, uint8_t genre) {
  connexions_.LibererFlux(c, StreamBase);  // its token lifts the suspension
  if (SurStreamBienRecu) SurStreamBienRecu(c, genre);
}

uint64_t TTransfertStream::DonnerTailleMaximaleDecompressee(uint8_t genre) const {
  const uint64_t propre = SurTailleMaximaleFlux ? SurTailleMaximaleFlux(genre) : 0;
  return propre ? propre : TailleMaximaleDecompressee;
}

uint32_t TTransfertStream::DonnerTailleMaximaleAnnoncee(uint8_t genre) const {
  const uint64_t propre = SurTailleMaximaleFlux ? SurTailleMaximaleFlux(genre) : 0;
  if (propre == 0) return TailleMaximale;
  // No zlib stream of that many bytes, at any level, is longer than its bound.
  return static_cast<uint32_t>(std::min<uint64_t>(TailleMaximale, compressBound(static_cast<uLong>(propre))));
}

void TTransfertStream::TraiterStreamPret(uint32_t c, uint8_t genre, uint32_t total) {
  if (total > DonnerTailleMaximaleAnnoncee(genre) || !connexions_.EstReceptionAutorisee(c, genre)) {
    // Refused before any memory is reserved for it.
    Abandonner(c, genre);
    return;
  }
  connexions_.CreerFlux(c, StreamInfosUtilisateur);
  TFluxConnexion* f = connexions_.DonnerFlux(c, StreamInfosUtilisateur);
  if (!f) return;
  if (SurProgressionStream)
    SurProgressionStream(genre, static_cast<int32_t>(f->valeur2), static_cast<int32_t>(total));
  f->valeur1 = total;
  f->valeur2 = 0;
  f->jeton = std::make_shared<TOctetsEnReception>(enReception_);
  DemanderSuivant(c, genre, 0);
}

void TTransfertStream::TraiterStreamRefuse(uint8_t genre) {
  if (SurStreamRefuse) SurStreamRefuse(genre);
}

void TTransfertStream::DemanderSuivant(uint32_t c, uint8_t genre, uint32_t position) {
  std::string d = EnTete(genre);
  TEcrivainOctets e(d);
  e.U32(position);
  e.U32(TailleBloc);
  connexions_.Envoyer(c, CM_DEMANDER_STREAM_SUIVANT, d);
}

void TTransfertStream::Abandonner(uint32_t c, uint8_t genre) {
  connexions_.LibererFlux(c, StreamInfosUtilisateur);
  if (SignalerRefusAuPair) connexions_.Envoyer(c, CM_STREAM_REFUSE, DonneesRefus(genre));
  if (SurStreamRefuse) SurStreamRefuse(genre);
}

void TTransfertStream::TraiterEnvoiStream(uint32_t c, uint8_t genre, uint32_t nombre,
                                          const uint8_t* bloc) {
  TFluxConnexion* f = connexions_.DonnerFlux(c, StreamInfosUtilisateur);
  if (!f) return;
  if (nombre > TailleBloc || nombre > f->valeur1 - f->valeur2) {
    Abandonner(c, genre);
    return;
  }
  if (nombre != 0) {
    auto* compte = static_cast<TOctetsEnReception*>(f->jeton.get());
    if (!compte || *enReception_ + nombre > TailleMaximaleEnReception ||
        compte->octets + nombre > TailleMaximaleEnReception / PartMaximaleParConnexion) {
      Abandonner(c, genre);
      return;
    }
    f->flux->Ecrire(bloc, static_cast<int32_t>(nombre));
    compte->octets += nombre;
    *enReception_ += nombre;
    f->valeur2 += nombre;
    if (SurProgressionStream)
      SurProgressionStream(genre, static_cast<int32_t>(f->valeur2), static_cast<int32_t>(f->valeur1));
  } else if (f->valeur2 < f->valeur1) {
    // The sender has nothing more although the total is not reached.
    Abandonner(c, genre);
    return;
  }
  if (f->valeur2 < f->valeur1) {
    DemanderSuivant(c, genre, f->valeur2);
    return;
  }
  connexions_.Envoyer(c, CM_STREAM_BIEN_RECU, std::string(1, static_cast<char>(genre)));
  const std::string code = connexions_.DonnerCodeUtilisateur(c);
  TFluxMemoire* memoire = f->flux.get();
  TFluxMemoire clair;
  const bool entier = memoire && Decompresser(memoire->Donnees(), DonnerTailleMaximaleDecompressee(genre), clair);
  connexions_.LibererFlux(c, StreamInfosUtilisateur);
  if (!entier) {
    if (SurStreamRefuse) SurStreamRefuse(genre);
    return;
  }
  if (SurLireStream) SurLireStream(clair, genre, code);
  if (SurStreamLu) SurStreamLu(c, genre);
}

}  // namespace korvale
