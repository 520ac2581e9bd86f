/*
 * Exercises the stream transfer engine without a network, through connection classes that own the
 * streams and record or queue what is sent. First, two engines can talk over two queues pumped
 * until both are empty: request, announcement, block requests, blocks, acknowledgement. Then one
 * receiving engine is fed handmade messages on several connections to check its memory bounds.
 * Last, a sending engine deflates in pieces, as deferred work that a test can run step by step.
 * Because the slots belong to the connection classes, a test can free a stream without telling the
 * engine and check what follows.
 */
#include "network/orders/TransfertStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <random>

#include <zlib.h>

#include "OrdresTestCommun.h"

namespace korvale {
namespace {

size_t CompresseTaille(const std::string& s) {
  // On input this is the room available, the worst case for this length; compress2 replaces it
  // with the bytes really written, which is what gets returned.
  uLongf taille = compressBound(static_cast<uLong>(s.size()));
  std::vector<Bytef> sortie(taille);
  compress2(sortie.data(), &taille, reinterpret_cast<const Bytef*>(s.data()),
            static_cast<uLong>(s.size()), Z_DEFAULT_COMPRESSION);
  return taille;
}

struct Message {
  uint32_t code;
  std::string donnees;
};

// One end: its connection 1 leads to the other end's queue.
struct Bout : IConnexionsFlux {
  TFluxConnexion envoi, reception;
  // Not owned: the fixture points it at the queue the other end reads. Envoyer follows it
  // unchecked, so it must be set before the first message.
  std::deque<Message>* versLAutre = nullptr;
  std::vector<Message> envoyes;
  bool autorise = true;
  int32_t suspension = 0;
  // StreamBase picks the sending slot and any other value the receiving one. Connection numbers
  // are ignored throughout, so an end models exactly one connection.
  TFluxConnexion& Slot(TypeGenreStream s) { return s == StreamBase ? envoi : reception; }
  TFluxConnexion* CreerFlux(uint32_t, TypeGenreStream s) override {
    // The old slot is reset before the new stream is made, so whatever the replaced stream held is
    // given back first.
    Slot(s) = {};
    Slot(s).flux = std::make_unique<TFluxMemoire>();
    return &Slot(s);
  }
  TFluxConnexion* DonnerFlux(uint32_t, TypeGenreStream s) override {
    // The slot itself exists for the whole life of the end, so a null stream pointer is what marks
    // it as free.
    return Slot(s).flux ? &Slot(s) : nullptr;
  }
  void LibererFlux(uint32_t, TypeGenreStream s) override { Slot(s) = {}; }
  std::string DonnerCodeUtilisateur(uint32_t) override { return "ABC"; }
  bool EstStreamAutorise(uint32_t, uint8_t) override { return autorise; }
  // Sums the signed changes, so a balanced run of suspending and resuming ends at 0.
  void AjusterSuspensionVerifications(int32_t d) override { suspension += d; }
  void Envoyer(uint32_t, uint32_t code, const std::string& d) override {
    envoyes.push_back({code, d});
    // Only queued, not handled: Pomper delivers it later, so one engine's handler never runs
    // inside the other's.
    versLAutre->push_back({code, d});
  }
};

struct Transfert : ::testing::Test {
  std::deque<Message> versServeur, versClient;
  Bout serveur, client;
  // Declared after the two ends because each engine is built on a reference to its end; members
  // die in reverse order, so the ends also outlive the engines.
  TTransfertStream cServeur{serveur}, cClient{client};
  std::string contenu, lu;
  bool refuse = false;
  Transfert() {
    serveur.versLAutre = &versClient;
    client.versLAutre = &versServeur;
    // Reads `contenu` when the request is handled, so a test must fill it before pumping.
    cServeur.SurPreparerStream = [this](TFlux& f, uint8_t, const std::string& code) {
      EXPECT_EQ(code, "ABC");
      f.Ecrire(contenu.data(), static_cast<int32_t>(contenu.size()));
      return true;
    };
    cClient.SurLireStream = [this](TFlux& f, uint8_t, const std::string&) {
      // Sized from the stream first, because Lire writes straight into the string's buffer; an
      // empty stream leaves `lu` empty.
      lu.resize(static_cast<size_t>(f.Taille()));
      f.Lire(lu.data(), static_cast<int32_t>(lu.size()));
      return true;
    };
    cClient.SurStreamRefuse = [this](uint8_t) { refuse = true; };
  }
  void Pomper() {
    // Handling a message on one side may queue an answer for the other, so both queues are looked
    // at again until neither holds anything.
    while (!versServeur.empty() || !versClient.empty()) {
      while (!versServeur.empty()) {
        // Copied before the pop, which destroys the queued element: the pointer passed below must
        // stay valid for the whole call.
        Message m = versServeur.front();
        versServeur.pop_front();
        cServeur.TraiterMessage(1, m.code, reinterpret_cast<const uint8_t*>(m.donnees.data()),
                                static_cast<uint32_t>(m.donnees.size()));
      }
      while (!versClient.empty()) {
        Message m = versClient.front();
        versClient.pop_front();
        cClient.TraiterMessage(1, m.code, reinterpret_cast<const uint8_t*>(m.donnees.data()),
                               static_cast<uint32_t>(m.donnees.size()));
      }
    }
  }
};

TEST_F(Transfert, UnFluxEstTireParBlocsDe4096) {
  // Incompressible content whose zlib stream is exactly 10,000 bytes.
  for (size_t n = 9900; n < 10000 && CompresseTaille(contenu) != 10000; ++n) {
    // Reseeded with the same value on each pass, so a given length gives the same bytes on every
    // run; only the length varies while the search looks for the wanted compressed size.
    std::mt19937 alea(7);
    contenu.resize(n);
    for (char& c : contenu) c = static_cast<char>(alea());
  }
  // The search also stops when it runs out of lengths, so the size has to be confirmed before the
  // figures below mean anything.
  ASSERT_EQ(CompresseTaille(contenu), 10000u);
  cClient.DemanderStream(1, StreamBase);
  Pomper();
  EXPECT_EQ(lu, contenu);
  std::vector<uint32_t> positions;
  uint32_t total = 0, dernier = 0;
  for (const Message& m : serveur.envoyes) {
    // Bytes 4 to 7 hold a little-endian number whose meaning depends on the code: the total in an
    // announcement, the useful length in a block, the position in a block request.
    if (m.code == CM_STREAM_PRET) total = LE32(m.donnees, 4);
    if (m.code == CM_ENVOYER_STREAM) {
      // Block messages have a fixed size, even the last one, so only the length field tells how
      // much of it counts.
      ASSERT_EQ(m.donnees.size(), 4108u);
      dernier = LE32(m.donnees, 4);
    }
  }
  for (const Message& m : client.envoyes)
    if (m.code == CM_DEMANDER_STREAM_SUIVANT) positions.push_back(LE32(m.donnees, 4));
  EXPECT_EQ(total, 10000u);
  EXPECT_EQ(positions, (std::vector<uint32_t>{0, 4096, 8192}));
  // Two full blocks cover 8192 bytes of the 10000, which leaves 1808 for the third.
  EXPECT_EQ(dernier, 1808u);
  EXPECT_EQ(client.envoyes.back().code, CM_STREAM_BIEN_RECU);
  // The acknowledgement is what makes the server free its stream and resume the verifications, so
  // these hold only once the pump has delivered it.
  EXPECT_EQ(serveur.suspension, 0);
  EXPECT_FALSE(serveur.envoi.flux);
  EXPECT_FALSE(client.reception.flux);
}

TEST_F(Transfert, UnMultipleExactDe4096NeDemandeAucunBlocVide) {
  for (size_t n = 8100; n < 8192 && CompresseTaille(contenu) != 8192; ++n) {
    std::mt19937 alea(3);
    contenu.resize(n);
    for (char& c : contenu) c = static_cast<char>(alea());
  }
  ASSERT_EQ(CompresseTaille(contenu), 8192u);
  cClient.DemanderStream(1, StreamBase);
  Pomper();
  EXPECT_EQ(lu, contenu);
  std::vector<uint32_t> positions;
  for (const Message& m : client.envoyes)
    if (m.code == CM_DEMANDER_STREAM_SUIVANT) positions.push_back(LE32(m.donnees, 4));
  // The second block brings the count to 4096 + 4096 = 8192, the announced total, so the client
  // acknowledges instead of asking for position 8192.
  EXPECT_EQ(positions, (std::vector<uint32_t>{0, 4096}));
}

TEST_F(Transfert, SansPreparationUnFluxVide) {
  cServeur.SurPreparerStream = nullptr;
  // A value the transfer must overwrite: finding it empty afterwards proves that the reading
  // handler did run, with a stream of no bytes.
  lu = "x";
  cClient.DemanderStream(1, StreamInfosUtilisateur);
  Pomper();
  EXPECT_EQ(lu, "");
  EXPECT_FALSE(refuse);
}

// The verifications stay off while an announced stream is being sent, and come back however
// that stream ends: acknowledged, replaced by a new request, or dropped with its connection.
// An acknowledgement with no stream gives back nothing.
TEST_F(Transfert, LaSuspensionDesVerificationsSuitLeFluxEnvoye) {
  contenu = "abc";
  const uint8_t genre = StreamBase;
  // These steps feed the server engine directly and nothing is pumped, so the client never
  // acknowledges by itself and each case controls exactly what the server sees.
  auto demander = [&] { cServeur.TraiterMessage(1, CM_DEMANDER_STREAM, &genre, 1); };
  auto bienRecu = [&] { cServeur.TraiterMessage(1, CM_STREAM_BIEN_RECU, &genre, 1); };
  auto deconnecter = [&] { serveur.LibererFlux(1, StreamBase); };
  struct Cas {
    const char* nom;
    std::vector<std::function<void()>> pas;
    int32_t attendue;
  };
  // In the replacement cases each announcement adds 1 and the replaced stream gives 1 back: two
  // requests leave 1, not 2, and a single acknowledgement then brings it to 0.
  const Cas cas[] = {
      {"annonce", {demander}, 1},
      {"acquitte", {demander, bienRecu}, 0},
      {"acquitte deux fois", {demander, bienRecu, bienRecu}, 0},
      {"acquittement sans flux", {bienRecu}, 0},
      {"remplace", {demander, demander}, 1},
      {"remplace puis acquitte", {demander, demander, bienRecu}, 0},
      {"connexion perdue", {demander, deconnecter}, 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // The slot must be reset before the count. After the first case the count is 1; dropping the
    // stream takes 1 off, so zeroing first would start the next case at -1.
    serveur.envoi = {};
    serveur.suspension = 0;
    for (const auto& pas : c.pas) pas();
    EXPECT_EQ(serveur.suspension, c.attendue);
  }
  serveur.envoi = {};
  EXPECT_EQ(serveur.suspension, 0);
}

TEST_F(Transfert, RefusDuServeur) {
  serveur.autorise = false;
  cClient.DemanderStream(1, StreamBase);
  Pomper();
  EXPECT_TRUE(refuse);
  // The refusal is the whole answer: no announcement comes before it and no block after.
  ASSERT_EQ(serveur.envoyes.size(), 1u);
  EXPECT_EQ(serveur.envoyes[0].code, CM_STREAM_REFUSE);
  EXPECT_EQ(serveur.envoyes[0].donnees.size(), 8u);
}

TEST_F(Transfert, UnTotalAnnonceTropGrandEstRefuse) {
  cClient.TailleMaximale = 1000;
  std::string pret(8, '\0');
  // The total starts at byte 4, low byte first: 1 here plus 1 * 65536 from byte 6, far over the
  // limit of 1000.
  pret[4] = '\x01';
  pret[6] = '\x01';  // 65537
  cClient.TraiterMessage(1, CM_STREAM_PRET, reinterpret_cast<const uint8_t*>(pret.data()), 8);
  EXPECT_TRUE(refuse);
  // The refusal comes before any block is asked for, and by default the peer is not told of it.
  EXPECT_TRUE(client.envoyes.empty());
  EXPECT_FALSE(client.reception.flux);
}

TEST_F(Transfert, UnBlocQuiDepasseLeTotalAbandonneLeTransfert) {
  std::string pret(8, '\0');
  pret[4] = 10;
  cClient.TraiterMessage(1, CM_STREAM_PRET, reinterpret_cast<const uint8_t*>(pret.data()), 8);
  std::string bloc(4108, '\0');
  // The block claims 11 useful bytes where 10 were announced; accepting it would write past the
  // agreed total.
  bloc[4] = 11;
  cClient.TraiterMessage(1, CM_ENVOYER_STREAM, reinterpret_cast<const uint8_t*>(bloc.data()), 4108);
  EXPECT_TRUE(refuse);
  EXPECT_FALSE(client.reception.flux);
}

TEST_F(Transfert, UnFluxCorrompuNAtteintPasLApplication) {
  std::string pret(8, '\0');
  pret[4] = 4;
  cClient.TraiterMessage(1, CM_STREAM_PRET, reinterpret_cast<const uint8_t*>(pret.data()), 8);
  std::string bloc(4108, '\0');
  // These 4 bytes complete the announced total, so the engine goes on to inflate them. That must
  // fail, since a zlib stream needs more than its 2-byte header and 4-byte checksum.
  bloc[4] = 4;
  bloc[8] = 'x';
  // Stays as it is only if the reading handler is not called at all.
  lu = "inchange";
  cClient.TraiterMessage(1, CM_ENVOYER_STREAM, reinterpret_cast<const uint8_t*>(bloc.data()), 4108);
  EXPECT_EQ(lu, "inchange");
  EXPECT_TRUE(refuse);
}

// Several connections receiving (or sending) at once, each with its own slot.
struct Connexions : IConnexionsFlux {
  // One slot per connection, whatever the kind. A map keeps its elements in place, so a slot
  // pointer handed out stays good while other connections come and go.
  std::map<uint32_t, TFluxConnexion> reception;
  TFluxConnexion* CreerFlux(uint32_t c, TypeGenreStream) override {
    TFluxConnexion& f = reception[c] = {};
    f.flux = std::make_unique<TFluxMemoire>();
    return &f;
  }
  TFluxConnexion* DonnerFlux(uint32_t c, TypeGenreStream) override {
    auto it = reception.find(c);
    return it != reception.end() && it->second.flux ? &it->second : nullptr;
  }
  void LibererFlux(uint32_t c, TypeGenreStream) override { reception.erase(c); }
  std::string DonnerCodeUtilisateur(uint32_t) override { return "ABC"; }
  bool EstStreamAutorise(uint32_t, uint8_t) override { return true; }
  void AjusterSuspensionVerifications(int32_t) override {}
  void Envoyer(uint32_t, uint32_t, const std::string&) override {}
};

TEST(TransfertEnReception, AnAnnouncementReservesNothingAndAllReceivedStreamsStayWithinTheirBound) {
  Connexions connexions;
  TTransfertStream t(connexions);
  // Room for five full blocks over all connections together. A quarter of it is 5120 bytes, so a
  // single block of 4096 still fits within one connection's share.
  t.TailleMaximaleEnReception = 5 * 4096;
  std::vector<uint32_t> refus;
  uint32_t courante = 0;
  // The handler receives only the stream's kind, so `envoyer` notes the connection before each
  // message to tell whose transfer was refused.
  t.SurStreamRefuse = [&](uint8_t) { refus.push_back(courante); };
  std::string pret(8, '\0');
  pret[7] = 16;  // 256 MiB announced
  std::string bloc(4108, '\0');
  bloc[5] = 16;  // 4096 bytes
  const auto envoyer = [&](uint32_t c, uint32_t code, const std::string& d) {
    courante = c;
    t.TraiterMessage(c, code, reinterpret_cast<const uint8_t*>(d.data()), static_cast<uint32_t>(d.size()));
  };
  for (uint32_t c = 1; c <= 10; ++c) {
    envoyer(c, CM_STREAM_PRET, pret);
    // Capacity is checked rather than size, because memory reserved from the announcement would
    // leave the size at 0 and go unnoticed.
    ASSERT_EQ(connexions.reception.at(c).flux->Donnees().capacity(), 0u) << c;
  }
  for (uint32_t c = 1; c <= 10; ++c) envoyer(c, CM_ENVOYER_STREAM, bloc);
  // Each holds its block; past the bound for all of them together, the transfers are dropped.
  EXPECT_EQ(refus, (std::vector<uint32_t>{6, 7, 8, 9, 10}));
  ASSERT_EQ(connexions.reception.size(), 5u);
  // The buffer may grow to twice its content, but not towards the announced 256 MiB.
  for (auto& [c, f] : connexions.reception) EXPECT_LE(f.flux->Donnees().capacity(), 2u * 4096) << c;
  EXPECT_EQ(t.DonnerTailleEnReception(), 5u * 4096);
  // A stream that goes, whoever frees it, gives its bytes back.
  connexions.reception.erase(1);
  // The entry was erased straight from the map, without a call to the engine, so the count has to
  // follow the stream's own destruction.
  EXPECT_EQ(t.DonnerTailleEnReception(), 4u * 4096);
  // Connection 6 was dropped earlier for lack of room; with one block given back, 4 + 1 fits the
  // bound of 5 again.
  envoyer(6, CM_STREAM_PRET, pret);
  envoyer(6, CM_ENVOYER_STREAM, bloc);
  EXPECT_EQ(refus.size(), 5u);
  EXPECT_EQ(connexions.reception.at(6).valeur2, 4096u);
  connexions.reception.clear();
  EXPECT_EQ(t.DonnerTailleEnReception(), 0u);
}

// One connection holds at most a quarter of the budget: the block that would pass it drops that
// transfer, which the peer is told, and the others go on.
TEST(TransfertEnReception, OneConnectionHoldsAtMostAQuarterOfTheBudgetAndThePeerIsToldWhenDropped) {
  struct Refus : Connexions {
    std::vector<std::pair<uint32_t, std::string>> refus;
    void Envoyer(uint32_t c, uint32_t code, const std::string& d) override {
      if (code == CM_STREAM_REFUSE) refus.emplace_back(c, d);
    }
  } connexions;
  TTransfertStream t(connexions);
  t.SignalerRefusAuPair = true;
  // Sixteen blocks in all, hence four for one connection.
  t.TailleMaximaleEnReception = 16 * 4096;
  std::string pret(8, '\0');
  pret[0] = StreamInfosUtilisateur;
  pret[7] = 1;  // 16 MiB announced
  std::string bloc(4108, '\0');
  bloc[0] = StreamInfosUtilisateur;
  bloc[5] = 16;  // 4096 bytes
  const auto envoyer = [&](uint32_t c, uint32_t code, const std::string& d) {
    t.TraiterMessage(c, code, reinterpret_cast<const uint8_t*>(d.data()), static_cast<uint32_t>(d.size()));
  };
  envoyer(1, CM_STREAM_PRET, pret);
  envoyer(2, CM_STREAM_PRET, pret);
  for (int i = 0; i < 4; ++i) envoyer(1, CM_ENVOYER_STREAM, bloc);
  EXPECT_TRUE(connexions.refus.empty());
  envoyer(1, CM_ENVOYER_STREAM, bloc);  // a fifth block: past 16 * 4096 / 4
  ASSERT_EQ(connexions.refus.size(), 1u);
  EXPECT_EQ(connexions.refus[0].first, 1u);
  // The message is the stream's kind followed by seven zero bytes; the explicit length keeps the
  // string from ending at the first of them.
  EXPECT_EQ(connexions.refus[0].second, std::string("\x01\0\0\0\0\0\0\0", 8));
  EXPECT_EQ(connexions.reception.count(1), 0u);
  // Dropping the transfer frees its four blocks at once, and connection 2 has announced a stream
  // but holds no byte yet.
  EXPECT_EQ(t.DonnerTailleEnReception(), 0u);
  for (int i = 0; i < 4; ++i) envoyer(2, CM_ENVOYER_STREAM, bloc);
  EXPECT_EQ(connexions.refus.size(), 1u);
  EXPECT_EQ(t.DonnerTailleEnReception(), 4u * 4096);
  // The largest stream of a kind bounds its announcement (zlib's bound of that size); a refused
  // announcement is told too.
  t.SurTailleMaximaleFlux = [](uint8_t genre) -> uint64_t { return genre == StreamInfosUtilisateur ? 1000 : 0; };
  EXPECT_EQ(t.DonnerTailleMaximaleAnnoncee(StreamInfosUtilisateur), compressBound(1000));
  // A handler that returns 0 sets no limit for that kind, so the general maximum applies.
  EXPECT_EQ(t.DonnerTailleMaximaleAnnoncee(StreamBase), t.TailleMaximale);
  // The same 16 MiB announcement that passed for connections 1 and 2 is now over the bound for a
  // 1000-byte stream of this kind.
  envoyer(3, CM_STREAM_PRET, pret);
  EXPECT_EQ(connexions.refus.size(), 2u);
  EXPECT_EQ(connexions.reception.count(3), 0u);
}

// A sender with several connections whose deferred work waits in a queue, as the server's
// waits in its event loop: `Tourner` runs the oldest.
struct EnvoiEnTours : Connexions {
  std::map<uint32_t, TFluxConnexion>& envoi = reception;  // the one slot of each connection: sending here
  std::vector<std::pair<uint32_t, Message>> envoyes;
  std::deque<std::function<void()>> reportes;
  int32_t suspension = 0;
  // The connection number serves as user code, which lets a preparing handler find the content
  // meant for that connection.
  std::string DonnerCodeUtilisateur(uint32_t c) override { return std::to_string(c); }
  void AjusterSuspensionVerifications(int32_t d) override { suspension += d; }
  void Envoyer(uint32_t c, uint32_t code, const std::string& d) override { envoyes.push_back({c, {code, d}}); }
  void Reporter(std::function<void()> travail) override { reportes.push_back(std::move(travail)); }
  bool Tourner() {
    if (reportes.empty()) return false;
    // Taken off the queue before it runs, because the work may queue its next piece, which then
    // waits behind whatever else is pending.
    std::function<void()> t = std::move(reportes.front());
    reportes.pop_front();
    t();
    return true;
  }
  size_t Nombre(uint32_t c, uint32_t code) const {
    return static_cast<size_t>(std::count_if(envoyes.begin(), envoyes.end(), [&](const auto& e) {
      return e.first == c && e.second.code == code;
    }));
  }
  // The connection's sending stream inflated.
  std::string Inflater(uint32_t c) {
    const std::vector<uint8_t>& z = envoi.at(c).flux->Donnees();
    // uncompress needs its whole output buffer up front: `n` goes in as the room and comes back as
    // the real length. Content over 8 MiB would fail the check below.
    std::string clair(8u << 20, '\0');
    uLongf n = static_cast<uLongf>(clair.size());
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(clair.data()), &n, z.data(), static_cast<uLong>(z.size())), Z_OK);
    clair.resize(n);
    return clair;
  }
};

// Text that deflates as a base does: repeated shapes with changing figures.
std::string TexteDeBase(size_t taille) {
  std::string s;
  // Depends only on the index, so equal sizes give equal text. For example, index 1 gives 7919 and
  // index 13 gives 102947 - 100003 = 2944.
  for (uint32_t i = 0; s.size() < taille; ++i) s += "eleve " + std::to_string(i * 7919u % 100003u) + ";note 12,5;";
  s.resize(taille);
  return s;
}

struct EnvoiParPortions : ::testing::Test {
  EnvoiEnTours connexions;
  TTransfertStream t{connexions};
  std::map<std::string, std::string> contenus;  // by user code, i.e. connection
  EnvoiParPortions() {
    t.TaillePortion = 64u << 10;
    // A connection with no entry gets an empty string from the map, hence an empty stream.
    t.SurPreparerStream = [this](TFlux& f, uint8_t, const std::string& code) {
      const std::string& s = contenus[code];
      f.Ecrire(s.data(), static_cast<int32_t>(s.size()));
      return true;
    };
  }
  void Demander(uint32_t c) {
    const uint8_t genre = StreamBase;
    t.TraiterMessage(c, CM_DEMANDER_STREAM, &genre, 1);
  }
};

// A long stream is deflated one piece per turn and announced when whole; a short one asked for
// meanwhile by another connection is announced at once, long before it.
TEST_F(EnvoiParPortions, ALongStreamIsDeflatedOnePiecePerTurnWhileOthersAreServed) {
  contenus["1"] = TexteDeBase(3u << 20);
  contenus["2"] = "petit";
  Demander(1);
  // The request itself deflates only the first of the 48 pieces, and the verifications are not
  // suspended before the announcement.
  EXPECT_EQ(connexions.Nombre(1, CM_STREAM_PRET), 0u);
  EXPECT_EQ(connexions.suspension, 0);
  ASSERT_TRUE(connexions.Tourner());
  Demander(2);
  // Five bytes fit in one piece, so this stream is finished and announced within the request,
  // without waiting for a turn.
  EXPECT_EQ(connexions.Nombre(2, CM_STREAM_PRET), 1u);
  EXPECT_EQ(connexions.Nombre(1, CM_STREAM_PRET), 0u);
  size_t tours = 2;  // the request's own piece and the one above
  while (connexions.Tourner()) ++tours;
  // 3 MiB in pieces of 64 KiB makes 48, counting the one done by the request.
  EXPECT_EQ(tours, (3u << 20) / (64u << 10));
  ASSERT_EQ(connexions.Nombre(1, CM_STREAM_PRET), 1u);
  const Message& pret = connexions.envoyes.back().second;
  EXPECT_EQ(LE32(pret.donnees, 4), connexions.envoi.at(1).flux->Taille());
  // Back at the start after the deflating, ready for the first block request.
  EXPECT_EQ(connexions.envoi.at(1).flux->Position(), 0);
  EXPECT_EQ(connexions.Inflater(1), contenus["1"]);
  EXPECT_EQ(connexions.Inflater(2), "petit");
  // One for each announced stream, since neither has been acknowledged.
  EXPECT_EQ(connexions.suspension, 2);
}

// Whatever ends the sending stream while it is being deflated stops the work: nothing is
// announced for it, the verifications are not held off, and a new request's stream is the
// one announced.
TEST_F(EnvoiParPortions, TheWorkStopsWhenItsStreamGoesOrIsReplaced) {
  const uint8_t genre = StreamBase;
  struct Cas {
    const char* nom;
    // Called when 2 of the 16 pieces are done, so the stream is still unfinished and unannounced
    // when it is taken away.
    std::function<void(EnvoiParPortions&)> pendant;
    size_t annonces;
    const char* annonce;
  };
  const Cas cas[] = {
      {"acquitte", [&](EnvoiParPortions& e) { e.t.TraiterMessage(1, CM_STREAM_BIEN_RECU, &genre, 1); }, 0, nullptr},
      {"connexion perdue", [](EnvoiParPortions& e) { e.connexions.LibererFlux(1, StreamBase); }, 0, nullptr},
      {"remplace", [](EnvoiParPortions& e) {
         e.contenus["1"] = "second";
         e.Demander(1);
       }, 1, "second"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    connexions.envoyes.clear();
    connexions.suspension = 0;
    contenus["1"] = TexteDeBase(1u << 20);
    Demander(1);
    ASSERT_TRUE(connexions.Tourner());
    c.pendant(*this);
    // Also runs the piece left over from the old stream, which must notice that its stream is gone
    // and not carry on with the new one.
    while (connexions.Tourner()) {
    }
    EXPECT_EQ(connexions.Nombre(1, CM_STREAM_PRET), c.annonces);
    EXPECT_EQ(connexions.suspension, static_cast<int32_t>(c.annonces));
    if (c.annonce) {
      EXPECT_EQ(connexions.Inflater(1), c.annonce);
    }
    // Leaves the slot free for the next case. It comes before that case zeroes the count, as
    // dropping an announced stream changes it.
    connexions.envoi.clear();
  }
}

// A piece still waiting when the engine is gone does nothing.
TEST(EnvoiParPortionsSansMoteur, APieceLeftBehindByTheEngineDoesNothing) {
  EnvoiEnTours connexions;
  // Held by pointer so that the engine can be destroyed while its queued work lives on in
  // `connexions`.
  auto t = std::make_unique<TTransfertStream>(connexions);
  t->TaillePortion = 1024;
  const std::string contenu = TexteDeBase(100000);
  t->SurPreparerStream = [&](TFlux& f, uint8_t, const std::string&) {
    f.Ecrire(contenu.data(), static_cast<int32_t>(contenu.size()));
    return true;
  };
  const uint8_t genre = StreamBase;
  t->TraiterMessage(1, CM_DEMANDER_STREAM, &genre, 1);
  ASSERT_EQ(connexions.reportes.size(), 1u);
  t.reset();
  // True only says that a piece was there and ran; the two checks below show that it neither
  // queued another nor sent anything.
  EXPECT_TRUE(connexions.Tourner());
  EXPECT_TRUE(connexions.reportes.empty());
  EXPECT_TRUE(connexions.envoyes.empty());
}

// Every level gives a stream that inflates to the content; an end without a loop deflates it in
// one go (the pieces run at once).
TEST(EnvoiParPortionsNiveaux, EveryLevelInflatesToTheContent) {
  struct Immediat : EnvoiEnTours {
    void Reporter(std::function<void()> travail) override { travail(); }
  } connexions;
  TTransfertStream t(connexions);
  t.TaillePortion = 4096;
  const std::string contenu = TexteDeBase(300000);
  t.SurPreparerStream = [&](TFlux& f, uint8_t, const std::string&) {
    f.Ecrire(contenu.data(), static_cast<int32_t>(contenu.size()));
    return true;
  };
  const uint8_t genre = StreamBase;
  // Level 0 stores without compressing, so its stream is longer than the content. Each request
  // replaces the previous stream of connection 1, so the one inflated belongs to the current
  // level.
  for (int niveau : {0, 1, 6, 9}) {
    SCOPED_TRACE(niveau);
    t.NiveauCompression = niveau;
    t.TraiterMessage(1, CM_DEMANDER_STREAM, &genre, 1);
    EXPECT_EQ(connexions.Inflater(1), contenu);
  }
  EXPECT_EQ(connexions.Nombre(1, CM_STREAM_PRET), 4u);
}

}  // namespace
}  // namespace korvale
