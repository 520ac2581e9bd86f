/*
 * Pins down the binary layout of the settings file and how it is read back. Most tests build
 * settings, turn them into bytes, sometimes damage those bytes, and read them into another object
 * whose prior contents show what the reader keeps or replaces. The file functions add the handling
 * on disk: a truncated file is moved aside, and a save leaves no temporary file. The last test
 * covers the classing of ports.
 */
#include "server/ParametresRadirir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace korvale;
namespace fs = std::filesystem;

namespace {

// Fills the fields with values unlike the defaults, so that one lost on the way shows up. The
// ranges run from 1 to 16 so that a shifted or swapped byte is visible too.
TParametresRadirir Exemple(int clients) {
  TParametresRadirir p;
  p.Options = OptionRadirirIconifier | OptionRadirirChargerBase;
  p.PortUdp = "55001";
  p.PortTcp = "49301";
  p.NomBase = "/srv/bases/Ecole.KOR";
  p.DrapeauPlages = 1;
  for (int i = 0; i < 16; ++i) p.Plages[i] = static_cast<uint8_t>(i + 1);
  for (int i = 0; i < clients; ++i)
    p.ClientsAContacter.push_back({"poste" + std::to_string(i), "4930" + std::to_string(i), "Salle " + std::to_string(i)});
  return p;
}

TEST(ParametresRadirir, LayoutAndRoundTrip) {
  std::string o = EcrireParametresRadirir(TParametresRadirir{});
  ASSERT_EQ(o.size(), 855u);
  EXPECT_EQ(static_cast<uint8_t>(o[0]), 0xFE);
  EXPECT_EQ(static_cast<uint8_t>(o[1]), 0xFF);
  EXPECT_EQ(o[2], 10);
  EXPECT_EQ(o[6], 1);
  EXPECT_EQ(o[8], 10);
  EXPECT_EQ(o[66], 5);
  // Each text follows a length byte in a fixed area of 256 bytes: the UDP port's length is at 66
  // and its text at 67, so the TCP port's text starts at 67 + 256 = 323.
  EXPECT_EQ(o.substr(67, 5), "55000");
  EXPECT_EQ(o.substr(323, 5), "49300");

  TParametresRadirir p = Exemple(3);
  o = EcrireParametresRadirir(p);
  // Each client adds a fixed 143 bytes whatever its texts hold, so three make 855 + 429 = 1284.
  ASSERT_EQ(o.size(), 855u + 3 * 143);
  EXPECT_EQ(o[10], 1);
  EXPECT_EQ(o[12], 1);
  EXPECT_EQ(o[834], 1);
  EXPECT_EQ(o[851], 3);
  TParametresRadirir l;
  l.Options = 0xF0;  // bits the file does not carry are cleared
  ASSERT_EQ(LireParametresRadirir(o, l), TStatutLectureParametres::Lu);
  EXPECT_EQ(l.Options, p.Options);
  EXPECT_EQ(l.PortUdp, "55001");
  EXPECT_EQ(l.PortTcp, "49301");
  EXPECT_EQ(l.NomBase, p.NomBase);
  EXPECT_EQ(l.Plages, p.Plages);
  ASSERT_EQ(l.ClientsAContacter.size(), 3u);
  EXPECT_EQ(l.ClientsAContacter[2].Libelle, "Salle 2");
}

TEST(ParametresRadirir, EmptyPortsKeepCurrentOnesEmptyBaseClears) {
  TParametresRadirir vide;
  vide.PortUdp.clear();
  vide.PortTcp.clear();
  vide.NomBase.clear();
  // The target starts with ports unlike the defaults, which tells keeping its values from falling
  // back to 55000 and 49300.
  TParametresRadirir l = Exemple(0);
  ASSERT_EQ(LireParametresRadirir(EcrireParametresRadirir(vide), l), TStatutLectureParametres::Lu);
  EXPECT_EQ(l.PortUdp, "55001");
  EXPECT_EQ(l.PortTcp, "49301");
  EXPECT_EQ(l.NomBase, "");
}

TEST(ParametresRadirir, LongTextsAreCutAndWrongSignatureAppliesNothing) {
  TParametresRadirir p;
  p.NomBase = std::string(300, 'b');
  // The limits of 60, 32 and 48 characters, with one length byte each, give the entry size: 61 +
  // 33 + 49 = 143.
  p.ClientsAContacter.push_back({std::string(70, 'm'), std::string(40, '1'), std::string(60, 'l')});
  TParametresRadirir l;
  ASSERT_EQ(LireParametresRadirir(EcrireParametresRadirir(p), l), TStatutLectureParametres::Lu);
  EXPECT_EQ(l.NomBase.size(), 255u);
  EXPECT_EQ(l.ClientsAContacter[0].Machine.size(), 60u);
  EXPECT_EQ(l.ClientsAContacter[0].PortTcp.size(), 32u);
  EXPECT_EQ(l.ClientsAContacter[0].Libelle.size(), 48u);

  std::string o = EcrireParametresRadirir(Exemple(1));
  o[0] = 0;
  TParametresRadirir t;
  EXPECT_EQ(LireParametresRadirir(o, t), TStatutLectureParametres::SignatureInvalide);
  EXPECT_EQ(t.PortTcp, "49300");
  EXPECT_EQ(t.NomBase, "");
}

TEST(ParametresRadirir, HugeCountInShortFileIsTruncatedNotAllocated) {
  std::string o = EcrireParametresRadirir(TParametresRadirir{});
  // The four count bytes become 0x7FFFFFFF, over two billion entries, while the file ends right
  // after them.
  o[851] = o[852] = o[853] = '\xFF';
  o[854] = 0x7F;
  TParametresRadirir l;
  EXPECT_EQ(LireParametresRadirir(o, l), TStatutLectureParametres::Tronque);
  EXPECT_TRUE(l.ClientsAContacter.empty());
}

TEST(ParametresRadirir, TruncatedFileIsKeptAsideAndDefaultsUsed) {
  fs::path d = fs::temp_directory_path() / ("cfg-" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  std::string o = EcrireParametresRadirir(Exemple(3));
  // 855 + 286 + 50 = 1191 bytes: two whole entries, then 50 of the 143 bytes of the third.
  o.resize(855 + 2 * 143 + 50);  // stops inside the third entry
  std::ofstream(d / "Radirir.cfg", std::ios::binary) << o;
  TParametresRadirir p;
  TResultatChargement r = ChargerParametresRadirir(d.string(), p);
  EXPECT_EQ(r.Statut, TStatutLectureParametres::Tronque);
  EXPECT_EQ(p.Options, 0);
  EXPECT_EQ(p.PortUdp, "55000");
  EXPECT_EQ(p.PortTcp, "49300");
  // The options and ports fall back to defaults, but the base name and the two whole clients read
  // before the cut are kept.
  EXPECT_EQ(p.NomBase, "/srv/bases/Ecole.KOR");
  EXPECT_EQ(p.ClientsAContacter.size(), 2u);
  EXPECT_FALSE(fs::exists(d / "Radirir.cfg"));
  ASSERT_FALSE(r.FichierMisDeCote.empty());
  EXPECT_EQ(fs::file_size(r.FichierMisDeCote), o.size());

  // A save goes through a temporary file and leaves a whole file behind.
  ASSERT_TRUE(SauverParametresRadirir(d.string(), Exemple(1)));
  EXPECT_EQ(fs::file_size(d / "Radirir.cfg"), 855u + 143);
  EXPECT_FALSE(fs::exists(d / "Radirir.cfg.tmp"));
  TParametresRadirir relu;
  EXPECT_EQ(ChargerParametresRadirir(d.string(), relu).Statut, TStatutLectureParametres::Lu);
  EXPECT_EQ(relu.PortTcp, "49301");
  fs::remove_all(d);
}

TEST(AnalyserPort, Classes) {
  struct {
    std::string texte;
    int32_t classe, port;
  } cas[] = {
      {"50000", PortAccepte, 50000}, {"49152", PortAccepte, 49152}, {"65535", PortAccepte, 65535},
      {"80", PortReserve, 80},       {"49151", PortReserve, 49151}, {"1", PortReserve, 1},
      {"0", PortInvalide, 0},        {"70000", PortInvalide, 70000}, {"-5", PortInvalide, -5},
      {"pas-un-service-connu", PortServiceNonTrouve, 0},
  };
  for (auto& c : cas) {
    // Starts at -1, so the 0 expected for an unknown name must have been written by the call.
    // Out-of-range numbers such as 70000 and -5 are handed back as typed.
    int32_t port = -1;
    EXPECT_EQ(AnalyserPort(c.texte, "tcp", 6, port), c.classe) << c.texte;
    EXPECT_EQ(port, c.port) << c.texte;
  }
}

}  // namespace
