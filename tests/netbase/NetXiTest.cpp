/*
 * Drives a table that lives twice: as records in a keyed memory table and as fixed-size slots in a
 * slice of a file. The fixture stands in for the surroundings, with a control object that keeps
 * the file as a byte vector and a sender that keeps the notices, so one change can be checked in
 * memory, in the file, in the list of holes and in what clients are told. In service, a change
 * goes to memory, to its slot and into a notice; out of service it stays in memory until a save
 * writes a compact file.
 */
#include "netbase/NetXi.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/objects/Flux.h"
#include "foundation/objects/Fondation.h"
#include "foundation/text/BinaryFormatter.h"
#include "foundation/values/Octets.h"
#include "foundation/text/Traduction.h"
#include "netbase/NetXiKor.h"
#include "netbase/NotificationsModification.h"

namespace korvale {
namespace {

// Memory record: position, ident, value. File record (S = 8): ident, value.
struct Rec {
  // File offset of the record's slot, kept in memory only; 0 means that the record has no slot
  // yet.
  uint32_t position;
  uint32_t ident;
  uint32_t valeur;
};
// The conversions copy 8 bytes from offset 4, so ident and value must follow position without
// padding.
static_assert(sizeof(Rec) == 12);
constexpr int32_t S = 8;
constexpr uint32_t H = 316;

// Slot 0 is the header block, so records start at slot 1: Offset(1) = 316 + 8 = 324, Offset(2) =
// 332.
uint32_t Offset(uint32_t slot) { return H + slot * S; }

struct Controle : IControleNetXi {
  // These three switches choose the situation under test: changes written at once or not, a write
  // that fails, and a file that cannot be opened for writing.
  bool enService = true;
  bool echecEcriture = false;
  bool sansFichier = false;
  std::vector<uint8_t> fichier;
  // Offsets of the successful writes in the order they came, so tests can check both where and in
  // what sequence the table wrote.
  std::vector<uint32_t> ecritures;
  // Only the first argument of Journaliser is kept; the second is dropped.
  std::vector<std::string> journal;
  struct Ecrivain : IEcrivainTranche {
    Controle* c;
    bool EcrireA(int64_t offset, const uint8_t* donnees, uint32_t taille) override {
      // Fails before touching the bytes or the list, so a refused write leaves no trace in either.
      if (c->echecEcriture) return false;
      // A record added after the last slot writes past the end; the gap, if there is one, is
      // filled with zeros.
      if (c->fichier.size() < size_t(offset) + taille) c->fichier.resize(size_t(offset) + taille, 0);
      std::memcpy(c->fichier.data() + offset, donnees, taille);
      c->ecritures.push_back(static_cast<uint32_t>(offset));
      return true;
    }
  } ecrivain;
  // The writer points back at its owner. A copied Controle would keep a writer that still points
  // at the first object, so it is used in place.
  Controle() { ecrivain.c = this; }
  bool EstEnService() override { return enService; }
  IEcrivainTranche* OuvrirEcriture() override { return sansFichier ? nullptr : &ecrivain; }
  void Journaliser(const std::string& m, const std::string&) override { journal.push_back(m); }
};

// The server-data component as the send API sees it: notices and packets are kept.
struct EnvoiGarde : IEnvoiServeurDonnees {
  // One entry for each notice sent at once; notices grouped into a packet go to lots instead.
  std::vector<std::vector<uint8_t>> notices;
  std::vector<std::vector<uint8_t>> lots;
  bool EstActif() const override { return true; }
  bool EstEnModeExclusif() const override { return false; }
  void EnvoyerReponseAuClient(uint32_t, uint32_t, const std::string&) override {}
  void EnvoyerRequeteAuxClientsLogues(uint32_t, uint32_t, const std::string&) override {}
  void EnvoyerRequeteAuClient(uint32_t, uint32_t, uint32_t, const std::string&) override {}
  void EnvoyerNotification(const std::string& d) override { notices.emplace_back(d.begin(), d.end()); }
  void EnvoyerPaquetNotifications(const std::string& d) override { lots.emplace_back(d.begin(), d.end()); }
};

// A file: header of H bytes, the header block, then slots (ident 0xFFFFFFFF marks a hole).
std::vector<uint8_t> Fichier(const std::vector<std::pair<uint32_t, uint32_t>>& slots) {
  // An arbitrary non-zero filler, different from the 0xFF of the header block and the holes.
  std::vector<uint8_t> f(H, 0x11);
  f.insert(f.end(), S, 0xFF);
  for (auto [ident, valeur] : slots) {
    uint8_t b[S];
    // The value paired with a hole is ignored: the whole slot is 0xFF, not just its ident.
    if (ident == 0xFFFFFFFF) {
      std::memset(b, 0xFF, S);
    } else {
      std::memcpy(b, &ident, 4);
      std::memcpy(b + 4, &valeur, 4);
    }
    f.insert(f.end(), b, b + S);
  }
  return f;
}
// As this ident marks a hole in the file, the test data gives it to no real record.
constexpr uint32_t TROU = 0xFFFFFFFF;

// A file of `slots` slots, every 997th one a hole, the others ident i + 1, value i; with
// `tronque`, three bytes of a slot after the last one.
std::vector<uint8_t> Grand(uint32_t slots, bool tronque) {
  std::vector<std::pair<uint32_t, uint32_t>> v;
  // The first hole comes at i = 996, which is slot 997, because slot 0 is the header block.
  for (uint32_t i = 0; i < slots; ++i) v.emplace_back(i % 997 == 996 ? TROU : i + 1, i);
  std::vector<uint8_t> f = Fichier(v);
  if (tronque) f.resize(f.size() + 3, 0);
  return f;
}

class NetXi : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserFondation();
    // The level, the queue and the two pointers set below are shared by the whole process, so they
    // are put in a known state here and again in TearDown; a test that raises the level would
    // otherwise affect the next one.
    DefinirNiveauNotification(0, true);
    LibererFileNotifications();
    DefinirServeurDonnees(&envoi);
    DefinirNotificationsEnAttente(&attente);
    CreerTableXi();
    // The table receives the address of the xi pointer, not the memory table itself, so xi must
    // outlive it.
    table = std::make_unique<TNetXi>(&xi, S, "Eleves", H, 0, &controle);
    // This number comes back in bytes 1 to 4 of each notice.
    table->DefinirNumeroTable(7);
    DefinirProcedures(*table);
  }
  // The memory table: key 1 by ident (unique), key 2 by position.
  void CreerTableXi() {
    CreerXi(xi, 0, sizeof(Rec), 2);
    // Key segments are described by addresses inside the record buffer at the start of xi, so the
    // memory table has to be created first.
    Rec* b = reinterpret_cast<Rec*>(xi);
    // Uniqueness of key 1 is what makes a second record with the same ident fail to load.
    DefinirCleXi(xi, 1, 1, true);
    DefinirSegmentCleXi(xi, 1, 1, &b->ident, 4, ComparerCardinaux);
    // Not unique, since several records created out of service can share position 0.
    DefinirCleXi(xi, 2, 1, false);
    DefinirSegmentCleXi(xi, 2, 1, &b->position, 4, ComparerCardinaux);
  }
  void DefinirProcedures(TNetXi& t) {
    // In order: file slot to memory record, memory record to file slot, search by position, search
    // by ident. The last two capture the fixture, so the table must not be used after it.
    t.DefinirProcedures(
        [](const uint8_t* f, uint8_t* m, uint8_t) {
          // Starts at byte 4 because the slot does not hold the position; that field is filled in
          // by the table.
          std::memcpy(m + 4, f, 8);
          return true;
        },
        [](const uint8_t* m, uint8_t* f, uint8_t) {
          std::memcpy(f, m + 4, 8);
          return true;
        },
        [this](uint32_t position) { return Chercher(2, &Rec::position, position); },
        [this](uint32_t ident) { return Chercher(1, &Rec::ident, ident); });
  }
  void TearDown() override {
    DefinirServeurDonnees(nullptr);
    DefinirNotificationsEnAttente(nullptr);
    LibererFileNotifications();
    DefinirNiveauNotification(0, true);
    // The table goes before the memory table whose address it holds.
    table.reset();
    DetruireXi(xi);
  }
  // Searches by filling the key field in the record buffer. On success the found record is in that
  // buffer, which is why Courant can be read right afterwards; in either case the buffer's former
  // content is lost.
  bool Chercher(int32_t cle, uint32_t Rec::*champ, uint32_t valeur) {
    Rec* b = reinterpret_cast<Rec*>(xi);
    *b = Rec{};
    b->*champ = valeur;
    RechercherXi(xi, cle);
    return StatutXi == 1;
  }
  // Gives the same bytes to the control object and to the table, so later slot writes land in the
  // file that was loaded. The ASSERT leaves only this helper: the calling test goes on after a
  // failed load.
  void Charger(const std::vector<uint8_t>& f) {
    controle.fichier = f;
    TErreur* e = table->LireTranche(f.data(), f.size());
    ASSERT_EQ(e, nullptr) << e->DonnerMessage();
  }
  Rec Courant() { return *reinterpret_cast<Rec*>(xi); }
  std::vector<uint32_t> Trous() {
    std::vector<uint32_t> v;
    // The list of holes is numbered from 1. Its own order is kept, so the tests also check that it
    // is ascending.
    for (int32_t i = 1; i <= table->DonnerTrous().DonnerNombre(); ++i) v.push_back(table->DonnerTrous().DonnerIndice(i));
    return v;
  }
  // Creates a record without a position, leaving the choice of the slot to the table, and returns
  // its number in memory. EXPECT is used because ASSERT cannot stand in a function that returns a
  // value.
  uint32_t CreerIdent(uint32_t ident, uint32_t valeur) {
    Rec r{0, ident, valeur};
    uint32_t n = 0;
    TErreur* e = table->Creer(reinterpret_cast<uint8_t*>(&r), n);
    EXPECT_EQ(e, nullptr) << (e ? e->DonnerMessage() : "");
    return n;
  }

  PXi xi = nullptr;
  Controle controle;
  EnvoiGarde envoi;
  TNotificationsEnAttenteBase attente;
  std::unique_ptr<TNetXi> table;
};

TEST_F(NetXi, LoadKeepsHolesAndInServiceCreationsReuseThemLowestFirst) {
  Charger(Fichier({{1, 10}, {TROU, 0}, {3, 30}, {4, 40}, {TROU, 0}, {6, 60}}));
  EXPECT_EQ(table->DonnerNombreArticles(), 4u);
  // The holes are not loaded as records but remembered by offset: 332 for slot 2 and 356 for slot
  // 5.
  EXPECT_EQ(Trous(), (std::vector<uint32_t>{Offset(2), Offset(5)}));
  uint32_t p = 0;
  ASSERT_TRUE(table->PositionDeIdent(4, p));
  EXPECT_EQ(p, Offset(4));

  CreerIdent(20, 200);
  CreerIdent(21, 210);
  CreerIdent(22, 220);
  // The first two creations fill the holes in ascending order; with none left, the third is added
  // after slot 6.
  EXPECT_EQ(controle.ecritures, (std::vector<uint32_t>{Offset(2), Offset(5), Offset(7)}));
  EXPECT_TRUE(Trous().empty());
  ASSERT_EQ(envoi.notices.size(), 3u);
  const auto& n = envoi.notices[2];
  // A notice is one command byte, four bytes of table number, four of position and the slot
  // itself: 1 + 4 + 4 + 8 = 17 bytes.
  ASSERT_EQ(n.size(), 9u + S);
  EXPECT_EQ(n[0], CM_Creation);
  EXPECT_EQ(octets_le::LireU32(n.data() + 1), 7u);
  EXPECT_EQ(octets_le::LireU32(n.data() + 5), Offset(7));
  EXPECT_EQ(octets_le::LireU32(n.data() + 9), 22u);
  EXPECT_EQ(octets_le::LireU32(controle.fichier.data() + Offset(5)), 21u);
  ASSERT_TRUE(table->PositionDeIdent(21, p));
  EXPECT_EQ(p, Offset(5));
}

TEST_F(NetXi, InsideAModificationBracketNoticesWaitForTheAnswer) {
  Charger(Fichier({{1, 10}}));
  // A raised level makes the notices queue up instead of leaving one by one.
  DefinirNiveauNotification(2, false);
  CreerIdent(2, 20);
  CreerIdent(3, 30);
  EXPECT_TRUE(envoi.notices.empty());
  EXPECT_EQ(DonnerNombreNotificationsEnFile(), 2u);
  EnvoyerPaquetsNotifications(true);
  ASSERT_EQ(envoi.lots.size(), 1u);
  // In a packet each notice is preceded by its length on 4 bytes, so two of them take 2 * (4 + 17)
  // = 42 bytes.
  ASSERT_EQ(envoi.lots[0].size(), 2 * (4u + 9 + S));
  EXPECT_EQ(octets_le::LireU32(envoi.lots[0].data()), 9u + S);
  // Skips the length (4), the command (1) and the table number (4) to reach the position; the
  // second notice starts 21 bytes later.
  EXPECT_EQ(octets_le::LireU32(envoi.lots[0].data() + 9), Offset(2));
  EXPECT_EQ(octets_le::LireU32(envoi.lots[0].data() + 4 + 9 + S + 9), Offset(3));
  EXPECT_EQ(DonnerNombreNotificationsEnFile(), 0u);
}

// A table whose data header holds its ident counter writes the header again with each creation
// in counter mode 1, so that a base read after the change goes on from the right ident; in mode
// 0 the counter lives in the base parameters and the header is left alone.
TEST_F(NetXi, InCounterModeOneACreationRewritesTheCounterInItsFile) {
  // The fixture's table uses the same xi, which is about to be destroyed and built again.
  table.reset();
  for (uint8_t mode : {uint8_t(1), uint8_t(0)}) {
    // A fresh memory table for each mode.
    DetruireXi(xi);
    CreerTableXi();
    controle.fichier.clear();
    controle.ecritures.clear();
    TNetXiKor kor(&xi, S, "Eleves", H, mode, &controle);
    DefinirProcedures(kor);
    for (uint32_t valeur : {10u, 20u}) {
      // In mode 1 the ident is left at 0 and the table assigns it from its counter; in mode 0 the
      // caller supplies it.
      Rec r{0, mode == 0 ? valeur : 0u, valeur};
      uint32_t n = 0;
      TErreur* e = kor.Creer(reinterpret_cast<uint8_t*>(&r), n);
      ASSERT_EQ(e, nullptr) << e->DonnerMessage();
    }
    // The first record comes after the counter header and the header block, in both modes.
    const uint32_t premier = H + TAILLE_COMPTEUR_TABLE_KOR + S;
    if (mode == 1) {
      // The counter is written before the slot it accounts for, at each creation.
      EXPECT_EQ(controle.ecritures, (std::vector<uint32_t>{H, premier, H, premier + S})) << "mode 1";
      EXPECT_EQ(octets_le::LireU32(controle.fichier.data() + H), 2u);
      for (int i = 0; i < S; ++i) EXPECT_EQ(controle.fichier[H + TAILLE_COMPTEUR_TABLE_KOR + i], 0xFF);
      EXPECT_EQ(octets_le::LireU32(controle.fichier.data() + premier + S), 2u);  // the second ident
    } else {
      EXPECT_EQ(controle.ecritures, (std::vector<uint32_t>{premier, premier + S})) << "mode 0";
    }
  }
}

TEST_F(NetXi, InServiceDeletionWritesAHoleAndAnnouncesIt) {
  Charger(Fichier({{1, 10}, {2, 20}, {3, 30}}));
  uint32_t numero = 0;
  // Deletion takes the number of the record in memory, so the ident is converted first.
  ASSERT_TRUE(table->NumeroDeIdent(2, numero));
  ASSERT_EQ(table->Detruire(numero), nullptr);
  EXPECT_EQ(controle.ecritures, (std::vector<uint32_t>{Offset(2)}));
  for (int i = 0; i < S; ++i) EXPECT_EQ(controle.fichier[Offset(2) + i], 0xFF);
  ASSERT_EQ(envoi.notices.size(), 1u);
  EXPECT_EQ(envoi.notices[0][0], CM_Suppression);
  EXPECT_EQ(octets_le::LireU32(envoi.notices[0].data() + 5), Offset(2));
  // The notice of a deletion carries the emptied slot, the same bytes that went to the file.
  EXPECT_EQ(std::vector<uint8_t>(envoi.notices[0].begin() + 9, envoi.notices[0].end()), std::vector<uint8_t>(S, 0xFF));
  // The freed slot joins the holes, ready for a later creation.
  EXPECT_EQ(Trous(), (std::vector<uint32_t>{Offset(2)}));
  EXPECT_EQ(table->DonnerNombreArticles(), 2u);
}

TEST_F(NetXi, OutOfServiceChangesTouchMemoryOnlyAndTheSaveIsCompact) {
  Charger(Fichier({{1, 10}, {TROU, 0}, {3, 30}, {4, 40}}));
  controle.enService = false;
  uint32_t n3 = 0;
  // Starting from idents 1, 3 and 4 in slots 1, 3 and 4, the steps below drop 3, add 9 and change
  // the value of 1 to 11.
  ASSERT_TRUE(table->NumeroDeIdent(3, n3));
  ASSERT_EQ(table->Detruire(n3), nullptr);
  CreerIdent(9, 90);
  Rec r{0, 1, 11};
  uint32_t n1 = 0;
  ASSERT_TRUE(table->NumeroDeIdent(1, n1));
  ASSERT_EQ(table->Modifier(n1, reinterpret_cast<uint8_t*>(&r)), nullptr);
  EXPECT_TRUE(controle.ecritures.empty());
  EXPECT_TRUE(envoi.notices.empty());

  // The process number keeps runs that go on at the same time out of each other's folder.
  const auto dossier = std::filesystem::temp_directory_path() / ("netxi_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dossier);
  const std::string chemin = (dossier / "Base.ELE").string();
  // The header passed in must be exactly H bytes long; the refusal further down uses 3.
  ASSERT_EQ(table->EnregistrerFichier(chemin, std::vector<uint8_t>(H, 0x11)), nullptr);
  EXPECT_TRUE(Trous().empty());
  EXPECT_FALSE(std::filesystem::exists(chemin + ".tmp"));
  std::ifstream in(chemin, std::ios::binary);
  std::vector<uint8_t> f((std::istreambuf_iterator<char>(in)), {});
  // The survivors are packed from slot 1 with no hole between them.
  EXPECT_EQ(f, Fichier({{1, 11}, {4, 40}, {9, 90}}));
  uint32_t p = 0;
  // Record 9 had no slot before the save and now has slot 3, so memory follows the new file.
  ASSERT_TRUE(table->PositionDeIdent(9, p));
  EXPECT_EQ(p, Offset(3));
  // A header of the wrong size is refused and leaves the file as it was.
  TErreur* e = table->EnregistrerFichier(chemin, std::vector<uint8_t>(3));
  EXPECT_NE(e, nullptr);
  // Comparing the size is enough to notice a file replaced by one with the 3-byte header.
  EXPECT_EQ(std::filesystem::file_size(chemin), f.size());
  std::filesystem::remove_all(dossier);
}

// A save converts each record once: the records the compact slice moved take its slots from
// that one conversion once the file is written, and the holes are gone; a second save moves
// nothing and converts each record once again.
TEST_F(NetXi, ASaveConvertsEachRecordOnceAndTheMovedRecordsTakeTheSlotsItGave) {
  Charger(Fichier({{1, 10}, {TROU, 0}, {3, 30}, {TROU, 0}, {4, 40}}));
  controle.enService = false;
  int conversions = 0;
  // The same four procedures as in the fixture, except that the conversion towards the file counts
  // its calls.
  table->DefinirProcedures(
      [](const uint8_t* f, uint8_t* m, uint8_t) {
        std::memcpy(m + 4, f, 8);
        return true;
      },
      [&conversions](const uint8_t* m, uint8_t* f, uint8_t) {
        ++conversions;
        std::memcpy(f, m + 4, 8);
        return true;
      },
      [this](uint32_t position) { return Chercher(2, &Rec::position, position); },
      [this](uint32_t ident) { return Chercher(1, &Rec::ident, ident); });
  const auto dossier = std::filesystem::temp_directory_path() / ("netxi_une_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dossier);
  const std::string chemin = (dossier / "Base.ELE").string();
  for (int sauvegarde = 1; sauvegarde <= 2; ++sauvegarde) {
    SCOPED_TRACE(sauvegarde);
    conversions = 0;
    ASSERT_EQ(table->EnregistrerFichier(chemin, std::vector<uint8_t>(H, 0x11)), nullptr);
    // Three records, three conversions: a second pass to find the moved records would make it
    // more.
    EXPECT_EQ(conversions, 3);
    EXPECT_TRUE(Trous().empty());
    // The records of slots 1, 3 and 5 end up in slots 1, 2 and 3. The second save must find them
    // there and leave them.
    for (const auto& [ident, slot] : {std::pair{1u, 1u}, {3u, 2u}, {4u, 3u}}) {
      uint32_t p = 0;
      ASSERT_TRUE(table->PositionDeIdent(ident, p));
      EXPECT_EQ(p, Offset(slot)) << ident;
    }
    std::ifstream in(chemin, std::ios::binary);
    EXPECT_EQ(std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {}), Fichier({{1, 10}, {3, 30}, {4, 40}}));
  }
  std::filesystem::remove_all(dossier);
}

TEST_F(NetXi, InServiceWritesNeverLeaveTheSlice) {
  Charger(Fichier({{1, 10}, {TROU, 0}, {3, 30}}));
  // A record created out of service has no slot yet (position 0).
  controle.enService = false;
  // Kept with its number so that each case below can plant another position in the same record.
  const uint32_t nouveau = CreerIdent(5, 50);
  controle.enService = true;
  struct Cas {
    const char* nom;
    uint32_t position;
    const char* journal;
  } cas[] = {
      {"no slot yet", 0, "Position hors de la tranche"},
      {"header block", Offset(0), "Position hors de la tranche"},
      {"inside a slot", Offset(1) + 3, "Position hors de la tranche"},
      {"past the slots", Offset(40), "Position hors de la tranche"},
      {"a hole", Offset(2), "Probl\xE8me de trous"},
  };
  // The slice ends at 316 + 4 * 8 = 348. Offset(0) = 316 is the header block, Offset(1) + 3 = 327
  // falls between slot starts and Offset(40) = 636 is past the end. Offset(2) = 332 is a proper
  // slot start, but it is listed as a hole, hence its own message.
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    controle.journal.clear();
    Rec r{c.position, 5, 51};
    // Written straight into the memory table, without passing through the table under test, to
    // give the stored record the bad position.
    ASSERT_TRUE(ModifierArticleXi(xi, nouveau, &r));
    Rec m{c.position, 5, 52};
    TErreur* e = table->Modifier(nouveau, reinterpret_cast<uint8_t*>(&m));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(controle.journal, std::vector<std::string>{c.journal});
    // The position is checked before anything leaves memory: neither the file nor the clients see
    // the change.
    EXPECT_TRUE(controle.ecritures.empty());
    EXPECT_TRUE(envoi.notices.empty());
  }
}

TEST_F(NetXi, FailedDiskWriteIsReportedAndMissingFileSendsNothing) {
  Charger(Fichier({{1, 10}}));
  controle.echecEcriture = true;
  Rec r{0, 2, 20};
  uint32_t n = 0;
  TErreur* e = table->Creer(reinterpret_cast<uint8_t*>(&r), n);
  ASSERT_NE(e, nullptr);
  // The number is filled in despite the error, because the record was created in memory before the
  // disk write failed.
  EXPECT_NE(n, 0u);
  EXPECT_EQ(controle.journal, std::vector<std::string>{"Erreur \xE9" "criture article mode client/radirir"});
  EXPECT_EQ(envoi.notices.size(), 1u);  // memory changed: clients still learn it

  controle.echecEcriture = false;
  controle.sansFichier = true;
  r = {0, 3, 30};
  EXPECT_NE(table->Creer(reinterpret_cast<uint8_t*>(&r), n), nullptr);
  // Still the one from the failed write: without a file to write to, no notice is sent.
  EXPECT_EQ(envoi.notices.size(), 1u);
}

TEST_F(NetXi, BadSlotsAreReportedAndNeverLoaded) {
  // The middle slot has ident 0, which is refused as a record and is not a hole either.
  auto f = Fichier({{1, 10}, {0, 5}, {3, 30}});
  f.resize(f.size() + 3, 0);  // a truncated last slot
  TErreur* e = table->LireTranche(f.data(), f.size());
  ASSERT_NE(e, nullptr);
  // Both faults are reported together, yet the good records before and after the bad slot are
  // loaded.
  EXPECT_EQ(table->DonnerNombreArticles(), 2u);
  // Long enough for the header, but the header block after it is cut to 2 of its 8 bytes.
  std::vector<uint8_t> court(H + 2, 0);
  EXPECT_NE(table->LireTranche(court.data(), court.size()), nullptr);
}

// A table file read from the disk (its pages mapped) and the same bytes from a memory stream (a
// base sent over the network) give the same records in the same slots, the same holes and the
// same errors, and leave the stream at its end.
TEST_F(NetXi, AFileOnDiskReadsAsTheSameBytesInMemory) {
  const struct {
    const char* Nom;
    std::vector<uint8_t> Octets;
    size_t Articles;
    bool Erreur;
  } CAS[] = {
      {"records and holes", Fichier({{1, 10}, {TROU, 0}, {3, 30}, {4, 40}, {TROU, 0}, {6, 60}}), 4, false},
      {"a truncated last slot", [] {
         auto f = Fichier({{1, 10}, {2, 20}});
         f.resize(f.size() + 3, 0);
         return f;
       }(), 2, true},
      {"a repeated ident", Fichier({{4, 40}, {2, 20}, {4, 41}}), 2, true},
      {"the header block only", Fichier({}), 0, false},
      {"shorter than its header", std::vector<uint8_t>(H - 1, 0x11), 0, true},
      // A file is read from the disk in chunks of 1 MiB: records and holes on both sides of
      // each chunk's edges, the last chunk short, then the same file with its last slot cut.
      {"records over several chunks of the read", Grand(300000, false), 300000 - 300000 / 997, false},
      {"a truncated last slot after several chunks", Grand(300000, true), 300000 - 300000 / 997, true},
  };
  const std::string chemin = testing::TempDir() + "netxi-lecture-" + std::to_string(getpid()) + ".dat";
  for (const auto& c : CAS) {
    SCOPED_TRACE(c.Nom);
    // The temporary stream closes at the end of this statement, so all the bytes are on disk
    // before the file is opened for reading.
    std::ofstream(chemin, std::ios::binary).write(reinterpret_cast<const char*>(c.Octets.data()),
                                                  std::streamsize(c.Octets.size()));
    // Each record as (slot, ident, value) in key 1's order, the holes, whether an error came.
    using TLecture = std::tuple<std::vector<std::vector<uint32_t>>, std::vector<uint32_t>, bool>;
    // Builds an empty memory table and a new table for each reading, so that nothing from the
    // first can make the second look right. The old table is dropped before the xi it refers to.
    const auto lire = [&](TFlux& flux) {
      table.reset();
      DetruireXi(xi);
      CreerTableXi();
      table = std::make_unique<TNetXi>(&xi, S, "Eleves", H, 0, &controle);
      DefinirProcedures(*table);
      TBinaryFormatter formatter(&flux, false);
      TResultat* erreur = nullptr;
      table->LireDonnees(formatter, erreur);
      // Holds for the damaged inputs too: after an error the stream must still be at its end, so
      // whatever follows is not read from the middle of a table.
      EXPECT_EQ(flux.Position(), int64_t(c.Octets.size()));
      std::vector<std::vector<uint32_t>> articles;
      // Walks the records in ident order, which makes the two lists comparable whatever order they
      // were inserted in.
      for (bool ok = LirePremierXi(xi, 1); ok; ok = LireSuivantXi(xi, 1))
        articles.push_back({Courant().position, Courant().ident, Courant().valeur});
      const bool avecErreur = erreur != nullptr;
      return TLecture{articles, Trous(), avecErreur};
    };
    TFluxFichier fichier(chemin, fmOpenRead);
    const TLecture disque = lire(fichier);
    TFluxMemoire memoire(std::string(c.Octets.begin(), c.Octets.end()));
    const TLecture enMemoire = lire(memoire);
    EXPECT_EQ(disque, enMemoire);
    // For the large files, 300000 / 997 gives 300 holes and so 299700 records. Comparing with a
    // fixed count also catches a mistake that both ways of reading would share.
    EXPECT_EQ(std::get<0>(disque).size(), c.Articles);
    EXPECT_EQ(std::get<2>(disque), c.Erreur);
  }
  std::filesystem::remove(chemin);
}

TEST_F(NetXi, ARepeatedIdentIsRefusedAndReported) {
  // Slots 3 and 5 repeat idents 4 and 2, already taken by slots 1 and 2.
  const auto f = Fichier({{4, 40}, {2, 20}, {4, 41}, {1, 10}, {2, 21}});
  TErreur* e = table->LireTranche(f.data(), f.size());
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->NombreSousResultats(), 2);  // one per refused record
  for (int32_t i = 0; i < 2; ++i) EXPECT_EQ(e->SousResultat(i)->DonnerMessage(), "LireArticle Eleves : Erreur de cr\xE9" "ation");
  ASSERT_EQ(table->DonnerNombreArticles(), 3u);
  // The first of each ident stays, with its slot.
  ASSERT_TRUE(Chercher(1, &Rec::ident, 4));
  EXPECT_EQ(Courant().valeur, 40u);
  EXPECT_EQ(Courant().position, Offset(1));
  ASSERT_TRUE(Chercher(1, &Rec::ident, 2));
  EXPECT_EQ(Courant().valeur, 20u);
  // Ident 1 stays at slot 4: a refused record before it does not shift the ones that follow.
  ASSERT_TRUE(Chercher(2, &Rec::position, Offset(4)));
  EXPECT_EQ(Courant().ident, 1u);
}

TEST_F(NetXi, SavedCopyRestoresRecordsAndHoles) {
  Charger(Fichier({{1, 10}, {TROU, 0}}));
  ASSERT_EQ(table->SauverTable(), nullptr);
  controle.enService = false;
  CreerIdent(8, 80);
  // With true the saved copy is kept, which allows the second restore below.
  ASSERT_EQ(table->RestaurerTable(true), nullptr);
  EXPECT_EQ(table->DonnerNombreArticles(), 1u);
  // Ident 8 can be created again only because the restore removed it; the unique key would refuse
  // it otherwise.
  CreerIdent(8, 80);
  ASSERT_EQ(table->RestaurerTable(true), nullptr);
  EXPECT_EQ(table->DonnerNombreArticles(), 1u);
  EXPECT_EQ(Trous(), (std::vector<uint32_t>{Offset(2)}));
  // With false the copy is given up, so restoring again or releasing it both return an error.
  ASSERT_EQ(table->RestaurerTable(false), nullptr);
  EXPECT_NE(table->RestaurerTable(false), nullptr);
  EXPECT_NE(table->LibererTableSauvee(), nullptr);
}

TEST_F(NetXi, DesignationConversions) {
  // Idents 7, 3 and 12 sit in slots 1, 3 and 4, so ident, slot and ident order all differ and a
  // mixed-up conversion shows.
  Charger(Fichier({{7, 70}, {TROU, 0}, {3, 30}, {12, 120}}));
  uint32_t n7 = 0, n3 = 0, n12 = 0;
  ASSERT_TRUE(table->NumeroDeIdent(7, n7));
  ASSERT_TRUE(table->NumeroDeIdent(3, n3));
  ASSERT_TRUE(table->NumeroDeIdent(12, n12));
  // Makes ident 3 the current record. Conversions search the same memory table, and each must put
  // this record back.
  LireArticleXi(xi, n3);
  using Conv = bool (TNetXi::*)(uint32_t, uint32_t&);
  struct Cas {
    const char* nom;
    Conv conv;
    uint32_t entree, attendu;
    bool trouve;
  } cas[] = {
      {"PositionDeIdent", &TNetXi::PositionDeIdent, 12, Offset(4), true},
      {"PositionDeIdent unknown", &TNetXi::PositionDeIdent, 99, 0, false},
      {"IdentDePosition", &TNetXi::IdentDePosition, Offset(1), 7, true},
      {"IdentDePosition hole", &TNetXi::IdentDePosition, Offset(2), 0, false},
      {"PositionDeNumero", &TNetXi::PositionDeNumero, n3, Offset(3), true},
      {"PositionDeNumero unknown", &TNetXi::PositionDeNumero, 50, 0, false},
      {"NumeroDePosition", &TNetXi::NumeroDePosition, Offset(4), n12, true},
      {"NumeroDePosition unknown", &TNetXi::NumeroDePosition, Offset(9), 0, false},
      {"IdentDeNumero", &TNetXi::IdentDeNumero, n7, 7, true},
      {"IdentDeNumero unknown", &TNetXi::IdentDeNumero, 0, 0, false},
      {"NumeroDeIdent", &TNetXi::NumeroDeIdent, 3, n3, true},
      {"NumeroDeIdent unknown", &TNetXi::NumeroDeIdent, 4, 0, false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    // A value no case expects: for an unknown input the output must be set to 0, not left as it
    // was.
    uint32_t sortie = 1234;
    EXPECT_EQ((table.get()->*c.conv)(c.entree, sortie), c.trouve);
    EXPECT_EQ(sortie, c.attendu);
    // Number and buffer are checked separately, since a search may change either.
    EXPECT_EQ(DonnerNumeroCourantXi(xi), n3);
    EXPECT_EQ(Courant().ident, 3u);
  }

  // Builds a list that the caller has to release with LibererListeNumeros.
  auto Liste = [](std::vector<uint32_t> v) {
    TListeNumeros l;
    InitialiserListeNumeros(l);
    for (uint32_t x : v) AjouterEnFinDeListeNumeros(x, l);
    return l;
  };
  auto Vecteur = [](const TListeNumeros& l) { return std::vector<uint32_t>(l.valeurs, l.valeurs + l.nombre); };
  // Takes over the array it is given and frees it once copied, so each result can be passed
  // straight in.
  auto VecteurT = [](TTableauIndices* t) {
    std::vector<uint32_t> v;
    for (int32_t i = 1; i <= t->DonnerNombre(); ++i) v.push_back(t->DonnerIndice(i));
    t->Free();
    return v;
  };
  using ConvListe = void (TNetXi::*)(const TListeNumeros&, TListeNumeros&);
  struct CasListe {
    const char* nom;
    ConvListe conv;
    std::vector<uint32_t> entree, attendu;
  } listes[] = {
      {"NumerosDeIdents", &TNetXi::NumerosDeIdents, {7, 99, 3}, {n7, n3}},
      {"IdentsDeNumeros", &TNetXi::IdentsDeNumeros, {n12, 77, n7}, {12, 7}},
      {"NumerosDePositions", &TNetXi::NumerosDePositions, {Offset(3), Offset(2), Offset(1)}, {n3, n7}},
      {"PositionsDeNumeros", &TNetXi::PositionsDeNumeros, {n7, n12, 0}, {Offset(1), Offset(4)}},
  };
  for (const auto& c : listes) {
    SCOPED_TRACE(c.nom);
    // The output starts with a 42 that must be gone afterwards: the result replaces the list
    // instead of being added to it.
    TListeNumeros entree = Liste(c.entree), sortie = Liste({42});
    (table.get()->*c.conv)(entree, sortie);
    // Unknown entries are left out and the rest keep the input order, {7, 99, 3} giving {n7, n3};
    // the places in the two lists therefore do not match up.
    EXPECT_EQ(Vecteur(sortie), c.attendu);
    LibererListeNumeros(entree);
    LibererListeNumeros(sortie);
  }
  TTableauIndices idents(16);
  for (uint32_t x : {12u, 5u, 7u}) idents.Ajouter(x);
  TListeNumeros sortie = Liste({});
  table->NumerosDeTableauIdents(idents, sortie);
  EXPECT_EQ(Vecteur(sortie), (std::vector<uint32_t>{n12, n7}));
  LibererListeNumeros(sortie);
  EXPECT_EQ(VecteurT(table->TableauNumerosDeIdents(idents)), (std::vector<uint32_t>{n12, n7}));
  TTableauIndices numeros(16);
  for (uint32_t x : {n3, 66u, n12}) numeros.Ajouter(x);
  EXPECT_EQ(VecteurT(table->TableauIdentsDeNumeros(numeros)), (std::vector<uint32_t>{3, 12}));
  TListeNumeros l = Liste({n7, 66, n3});
  EXPECT_EQ(VecteurT(table->TableauIdentsDeListeNumeros(l)), (std::vector<uint32_t>{7, 3}));
  LibererListeNumeros(l);

  auto VecteurA = [](TArrayOfNumero* a) {
    std::vector<uint32_t> v;
    for (int32_t i = 0; i < a->DonnerNombreElements(); ++i) v.push_back(a->DonnerElement(i));
    a->Free();
    return v;
  };
  TArrayOfNumero entree(true, false);
  for (uint32_t x : {3u, 8u, 12u}) entree.Ajouter(x);
  TArrayOfNumero* sortieA = nullptr;
  // False says that some ident was not found, here 8; the numbers of the others are still
  // delivered.
  EXPECT_FALSE(table->TableauNumerosDeIdentsArray(entree, sortieA));
  EXPECT_EQ(VecteurA(sortieA), (std::vector<uint32_t>{n3, n12}));
  TArrayOfNumero nums(true, false);
  for (uint32_t x : {n12, n7}) nums.Ajouter(x);
  // All the numbers are known, so the answer is true. sortieA receives a new array; the former one
  // was freed by VecteurA.
  EXPECT_TRUE(table->TableauIdentsDeNumerosArray(nums, sortieA));
  EXPECT_EQ(VecteurA(sortieA), (std::vector<uint32_t>{12, 7}));
  EXPECT_EQ(DonnerNumeroCourantXi(xi), n3);
}

TEST_F(NetXi, AppliedChangesTouchMemoryAndHolesOnly) {
  Charger(Fichier({{1, 10}, {TROU, 0}, {3, 30}, {TROU, 0}}));
  TEnregistrementModification m;
  m.origine = "client";
  // Round trip of the 2080-byte form.
  m.commande = CM_Creation;
  m.designation = Offset(2);
  // A slot as it stands in the file: ident 5, then value 50, each on four bytes, low byte first.
  m.donnees = {5, 0, 0, 0, 50, 0, 0, 0};
  TEnregistrementModification lu;
  const auto octets = m.VersOctets();
  ASSERT_EQ(octets.size(), 2080u);
  ASSERT_TRUE(lu.DepuisOctets(octets.data(), octets.size()));
  EXPECT_EQ(lu.origine, "client");
  // One byte short is refused.
  EXPECT_FALSE(lu.DepuisOctets(octets.data(), 2079));

  ASSERT_EQ(table->AppliquerModif(lu), nullptr);
  // Creating at Offset(2) uses up that hole; only the one at Offset(4) is left.
  EXPECT_EQ(Trous(), (std::vector<uint32_t>{Offset(4)}));
  uint32_t p = 0;
  ASSERT_TRUE(table->PositionDeIdent(5, p));
  EXPECT_EQ(p, Offset(2));

  m.commande = CM_Suppression;
  // The slice has four slots, so no record can be found at this position.
  m.designation = Offset(9);
  TErreur* e = table->AppliquerModif(m);
  ASSERT_NE(e, nullptr);
  EXPECT_NE(e->DonnerMessage().find(Traduire("netmodifImpo")), std::string::npos);
  EXPECT_EQ(table->DonnerNombreArticles(), 3u);

  m.designation = Offset(1);
  ASSERT_EQ(table->AppliquerModif(m), nullptr);
  // Deleting slot 1 adds its offset ahead of the existing hole, which keeps the list ascending.
  EXPECT_EQ(Trous(), (std::vector<uint32_t>{Offset(1), Offset(4)}));
  EXPECT_EQ(table->DonnerNombreArticles(), 2u);

  // In ident mode a modification of an unknown ident is dropped without error; a creation
  // takes the lowest hole.
  table->DefinirModeIdent(true);
  m.commande = CM_Modification;
  m.designation = 44;
  EXPECT_EQ(table->AppliquerModif(m), nullptr);
  m.commande = CM_Creation;
  m.designation = 44;
  m.donnees = {44, 0, 0, 0, 1, 0, 0, 0};
  ASSERT_EQ(table->AppliquerModif(m), nullptr);
  ASSERT_TRUE(table->PositionDeIdent(44, p));
  EXPECT_EQ(p, Offset(1));
  // The control object is in service throughout, and still an applied change is neither written to
  // the file nor announced again.
  EXPECT_TRUE(controle.ecritures.empty());
  EXPECT_TRUE(envoi.notices.empty());
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

TEST(EcrivainFichierTranche, WritesInPlaceAndReportsFailures) {
  const auto dossier = std::filesystem::temp_directory_path() / ("ecrivain_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dossier);
  const std::string chemin = (dossier / "Base.ELE").string();
  { std::ofstream(chemin, std::ios::binary) << std::string(16, 'a'); }
  {
    TEcrivainFichierTranche ecrivain(chemin);
    ASSERT_TRUE(ecrivain.EstOuvert());
    const uint8_t b[3] = {'x', 'y', 'z'};
    // Replaces bytes 4 to 6 only; the file keeps its 16 bytes, as the text compared below shows.
    EXPECT_TRUE(ecrivain.EcrireA(4, b, 3));
    EXPECT_FALSE(ecrivain.EcrireA(-1, b, 3));
  }
  // Read after the block has destroyed the writer, so that its file is closed by then.
  std::ifstream in(chemin, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "aaaaxyzaaaaaaaaa");
  // Opening does not create a missing file; the writer exists but stays closed, and its writes
  // answer false.
  TEcrivainFichierTranche absent((dossier / "absent").string());
  const uint8_t b = 0;
  EXPECT_FALSE(absent.EstOuvert());
  EXPECT_FALSE(absent.EcrireA(0, &b, 1));
  std::filesystem::remove_all(dossier);
}

}  // namespace
}  // namespace korvale
