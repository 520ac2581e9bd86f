/*
 * Exercises the logic behind the connection settings page without any window. The tests fill a
 * TParametresRadirir, pass it to the function behind one page action, then check both the returned
 * state or message key and the settings themselves. A flag saying that the server is in service
 * blocks edits to the ports and the reset. The last test follows the settings through to the
 * configuration file and reads them back.
 */
#include "server/ParametresConnexion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace korvale {
namespace {

TEST(ParametresConnexion, ThePageShowsTheSettingsAndTheAddresses) {
  TParametresRadirir p;
  p.Options = OptionRadirirChargerBase | OptionRadirirIconifier;
  p.PortUdp = "55001";
  p.PortTcp = "49301";
  // The first octet sits in the low byte: 0x0A01A8C0 read from its low end gives C0, A8, 01, 0A,
  // that is 192.168.1.10.
  const uint32_t boucle = 0x0100007F, autre = 0x0A01A8C0;  // 127.0.0.1, 192.168.1.10
  TEtatParametresConnexion e = DonnerEtatParametresConnexion(p, false, {boucle});
  EXPECT_TRUE(e.ChargerBase);
  EXPECT_EQ(e.PortUdp, "55001");
  EXPECT_EQ(e.PortTcp, "49301");
  EXPECT_TRUE(e.Modifiable);
  EXPECT_EQ(e.AdressesIp, std::vector<std::string>{"127.0.0.1"});
  EXPECT_EQ(e.CleLibelleAdresses, "EcnParametresConnexionAdresseIp");
  // The flag turns the page read-only, and a second address switches the label key from its
  // singular to its plural form.
  e = DonnerEtatParametresConnexion(p, true, {boucle, autre});
  EXPECT_FALSE(e.Modifiable);
  EXPECT_EQ(e.AdressesIp, (std::vector<std::string>{"127.0.0.1", "192.168.1.10"}));
  EXPECT_EQ(e.CleLibelleAdresses, "EcnParametresConnexionAdressesIp");
  p.Options = OptionRadirirIconifier;
  EXPECT_FALSE(DonnerEtatParametresConnexion(p, false, {}).ChargerBase);
  // The machine's own addresses hold the loopback one.
  const auto propres = DonnerEtatParametresConnexion(p, false).AdressesIp;
  // Searched for rather than compared as a whole list, since the other addresses depend on the
  // machine running the test.
  EXPECT_NE(std::find(propres.begin(), propres.end(), "127.0.0.1"), propres.end());
}

// The rows in service: the port listened on, the configured one after it when they differ (a
// name that no service has differs from any port); nothing listened on, the configured port alone.
TEST(ParametresConnexion, ThePortsInServiceAndTheirDifferenceFromTheConfiguredOnes) {
  // The \xE9 in the expected texts is a single Latin-1 byte, so the same text encoded in UTF-8
  // would not compare equal.
  const struct {
    const char* configure;
    uint16_t ecoute;
    TGenrePortConnexion genre;
    const char* texte;
    bool different;
  } cas[] = {
      {"49300", 49300, TGenrePortConnexion::Tcp, "49300", false},
      {"49300", 52408, TGenrePortConnexion::Tcp, "52408 (configur\xE9 : 49300)", true},
      {"55000", 41234, TGenrePortConnexion::Udp, "41234 (configur\xE9 : 55000)", true},
      {"55000", 0, TGenrePortConnexion::Udp, "55000", false},
      {"49300", 0, TGenrePortConnexion::Tcp, "49300", false},
      {"pas-un-service", 49300, TGenrePortConnexion::Tcp, "49300 (configur\xE9 : pas-un-service)", true},
  };
  for (const auto& c : cas) {
    const TPortEnService r = DecrirePortEnService(c.configure, c.ecoute, c.genre);
    EXPECT_EQ(r.Texte, c.texte) << c.configure << " " << c.ecoute;
    EXPECT_EQ(r.Different, c.different) << c.configure << " " << c.ecoute;
  }
}

TEST(ParametresConnexion, TypedPortsAreClassedAndOnlyAcceptedOnesBecomeTheSetting) {
  // Acceptance and message are separate: a reserved port or an unknown service name is stored but
  // still carries a message key, while an invalid port is refused. Spaces are dropped before
  // storing, so "  50 000 " becomes "50000". A null valeur means the setting must keep its
  // default.
  const struct {
    const char* saisie;
    TGenrePortConnexion genre;
    bool accepte;
    int32_t classe, port;
    const char* cle;
    const char* valeur;
  } cas[] = {
      {"  50 000 ", TGenrePortConnexion::Tcp, true, PortAccepte, 50000, "", "50000"},
      {"80", TGenrePortConnexion::Tcp, true, PortReserve, 80, "VclSaisiePortFormatPortReserve", "80"},
      {"0", TGenrePortConnexion::Tcp, false, PortInvalide, 0, "VclSaisiePortFormatPortInvalide", nullptr},
      {"70000", TGenrePortConnexion::Udp, false, PortInvalide, 70000, "VclSaisiePortFormatPortInvalide", nullptr},
      {"pas-un-service-connu", TGenrePortConnexion::Udp, true, PortServiceNonTrouve, 0,
       "VclSaisiePortFormatServiceNonTrouve", "pas-un-service-connu"},
      {"65535", TGenrePortConnexion::Udp, true, PortAccepte, 65535, "", "65535"},
  };
  for (const auto& c : cas) {
    TParametresRadirir p;
    const TSaisiePort r = ModifierPortConnexion(p, c.genre, c.saisie, false);
    EXPECT_EQ(r.Accepte, c.accepte) << c.saisie;
    EXPECT_EQ(r.Classe, c.classe) << c.saisie;
    // For a name that resolves to no service, the port number in the row is only a filler and is
    // not compared.
    if (c.classe != PortServiceNonTrouve) {
      EXPECT_EQ(r.Port, c.port) << c.saisie;
    }
    EXPECT_EQ(r.CleMessage, c.cle) << c.saisie;
    // A message text must be present exactly when there is a message key.
    EXPECT_EQ(r.Message.empty(), std::string(c.cle).empty()) << c.saisie;
    // The port of the other protocol is checked too, so that a value written to the wrong field is
    // caught.
    const std::string& modifie = c.genre == TGenrePortConnexion::Tcp ? p.PortTcp : p.PortUdp;
    const std::string& autre = c.genre == TGenrePortConnexion::Tcp ? p.PortUdp : p.PortTcp;
    EXPECT_EQ(modifie, c.valeur ? c.valeur
                                : (c.genre == TGenrePortConnexion::Tcp ? PortTcpParDefaut : PortUdpParDefaut))
        << c.saisie;
    EXPECT_EQ(autre, c.genre == TGenrePortConnexion::Tcp ? PortUdpParDefaut : PortTcpParDefaut) << c.saisie;
  }
  // In service nothing changes, whatever is typed.
  TParametresRadirir p;
  const TSaisiePort r = ModifierPortConnexion(p, TGenrePortConnexion::Tcp, "50000", true);
  EXPECT_FALSE(r.Accepte);
  EXPECT_EQ(r.CleMessage, "EcnParametresConnexionLeRadirirDoitEtreArrete");
  EXPECT_EQ(p.PortTcp, PortTcpParDefaut);
}

TEST(ParametresConnexion, LoadOptionResetAndClose) {
  TParametresRadirir p;
  p.Options = OptionRadirirIconifier;
  TChoixOption o = ModifierOptionChargerBase(p, true, false);
  EXPECT_TRUE(o.Coche);
  // Only the load bit is added; the iconify bit set beforehand must survive, here and when the
  // load bit is removed again below.
  EXPECT_EQ(p.Options, OptionRadirirIconifier | OptionRadirirChargerBase);
  // An installed service keeps the option on and says why.
  o = ModifierOptionChargerBase(p, false, true);
  EXPECT_TRUE(o.Coche);
  EXPECT_EQ(o.CleMessage, "EcnParametresConnexionActionImpossibleSiServiceNTCree");
  EXPECT_EQ(o.CleTitre, "EcnParametresConnexionTitreActionImpossibleSiServiceNTCree");
  EXPECT_FALSE(o.Message.empty());
  EXPECT_EQ(p.Options, OptionRadirirIconifier | OptionRadirirChargerBase);
  o = ModifierOptionChargerBase(p, false, false);
  EXPECT_FALSE(o.Coche);
  EXPECT_TRUE(o.CleMessage.empty());
  EXPECT_EQ(p.Options, OptionRadirirIconifier);

  // Values unlike the defaults, so that a refused reset can be told from one that ran.
  p.PortUdp = "1";
  p.PortTcp = "2";
  p.NomBase = "/srv/korvale/base.kor";
  EXPECT_FALSE(ReinitialiserParametresConnexion(p, true));
  EXPECT_EQ(p.PortTcp, "2");
  // The reset clears the options and restores both ports but leaves the base name, so the user's
  // base is not lost with the connection settings.
  EXPECT_TRUE(ReinitialiserParametresConnexion(p, false));
  EXPECT_EQ(p.Options, 0);
  EXPECT_EQ(p.PortUdp, "55000");
  EXPECT_EQ(p.PortTcp, "49300");
  EXPECT_EQ(p.NomBase, "/srv/korvale/base.kor");

  // Closing the page writes the configuration file.
  const std::filesystem::path dossier =
      std::filesystem::temp_directory_path() / ("korvale-cnx-" + std::to_string(::getpid()));
  // The process id in the folder name keeps test runs going on at the same time apart.
  std::filesystem::create_directories(dossier);
  p.PortTcp = "50123";
  ASSERT_TRUE(FermerParametresConnexion(dossier.string(), p));
  // A fresh object, so the port and base name compared below can only come from the file.
  TParametresRadirir relu;
  EXPECT_TRUE(ChargerParametresRadirir(dossier.string(), relu).FichierPresent);
  EXPECT_EQ(relu.PortTcp, "50123");
  EXPECT_EQ(relu.NomBase, "/srv/korvale/base.kor");
  std::filesystem::remove_all(dossier);
}

}  // namespace
}  // namespace korvale
