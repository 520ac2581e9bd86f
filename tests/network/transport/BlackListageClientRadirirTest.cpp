/*
 * Checks how suspect events turn into refused addresses, and how address lists, lifetimes and
 * reports work around that. Events add or remove points under a declared reason; reaching the
 * threshold blacklists the address for a time, after which an admission test releases it with part
 * of its points. Ranges in numbered lists can admit or forbid an address apart from its points.
 * The tests share one fixture whose clock is moved by hand, so suspensions and expiry are tested
 * without waiting. The last tests feed the list from the frame codec and check the address text
 * parser.
 */
#include "network/transport/BlackListageClientRadirir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HorlogeFactice.h"
#include "network/transport/CodecTrame.h"

namespace korvale {
namespace {

// The literal is split because a hexadecimal escape takes as many hex digits as follow, and the
// next letter, e, is one. The codec reports malformed frames under exactly this text.
const std::string kRaisonEchange = "EchangeDonn\xE9" "es";

class ListeNoire : public ::testing::Test {
protected:
  HorlogeFactice horloge;
  // One fake clock fills both clock parameters, so the two readings move together. It is declared
  // first so that it is built before this object and destroyed after it.
  TClassBlackListageClientRadirir bl{horloge, horloge};

  ListeNoire() {
    // As the server component declares them, with the thresholds of a
    // security level.
    bl.DeclarerRaison("Connexion", 25, 0);
    bl.DeclarerRaison("Identification", 100, 0);
    bl.DeclarerRaison("Authentification", 330, 25);
    bl.DeclarerRaison(kRaisonEchange, 500, 0);
    bl.SeuilAdresse = 500;
    bl.SeuilIdentification = 500;
    bl.PointsGardesAdresse = 300;
  }
  // Answers -1 for an address without a record, which keeps that case apart from a record at zero
  // points.
  int32_t Points(const char* a) { return bl.DonnerEtatAdresse(a) ? bl.DonnerEtatAdresse(a)->points : -1; }
};

struct Evenement {
  std::string raison;
  bool suspect;
};

TEST_F(ListeNoire, PointSequencesThatJustCrossTheThresholdThenRelease) {
  struct Cas {
    const char* nom;
    std::vector<Evenement> evenements;  // the last one crosses the threshold
  };
  // With a threshold of 500, the last event of each row must be the one that crosses it. The
  // second row stands at 475 before its last event and 500 after, so reaching the threshold is
  // enough. The third goes from 480 to 505. In the fourth, 330 - 25 + 100 + 100 gives 505. In the
  // last, two successes leave 0, so one offence of 500 still suffices.
  const std::vector<Cas> cas = {
      {"one protocol offence", {{kRaisonEchange, true}}},
      {"exactly the threshold",
       {{"Identification", true}, {"Identification", true}, {"Identification", true},
        {"Identification", true}, {"Connexion", true}, {"Connexion", true}, {"Connexion", true},
        {"Connexion", true}}},
      {"one point beyond",
       {{"Authentification", true}, {"Identification", true}, {"Connexion", true},
        {"Connexion", true}, {"Connexion", true}}},
      {"a success removes points",
       {{"Authentification", true}, {"Authentification", false}, {"Identification", true},
        {"Identification", true}}},
      {"successes never go below zero",
       {{"Authentification", false}, {"Authentification", false}, {kRaisonEchange, true}}},
  };
  int numero = 1;
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // A new address per row keeps points and suspension counts from carrying over between rows.
    const std::string ip = "192.168.0." + std::to_string(numero++);
    for (size_t i = 0; i < c.evenements.size(); ++i) {
      EXPECT_TRUE(bl.EstAdresseAutorisee(ip)) << "before event " << i;
      bl.SignalerEvenement(c.evenements[i].raison, ip, c.evenements[i].suspect, {});
    }
    auto etat = bl.DonnerEtatAdresse(ip);
    ASSERT_TRUE(etat.has_value());
    EXPECT_TRUE(etat->blackliste);
    EXPECT_EQ(etat->suspensions, 1);
    EXPECT_FALSE(bl.EstAdresseAutorisee(ip));

    // Blacklisted records ignore events; refused for the whole duration.
    bl.SignalerEvenement("Authentification", ip, false, {});
    // At exactly 60 seconds the address is still refused; the elapsed time has to exceed the
    // duration, hence the extra half second below.
    horloge.Avancer(60.0);
    EXPECT_FALSE(bl.EstAdresseAutorisee(ip));
    horloge.Avancer(0.5);
    EXPECT_TRUE(bl.EstAdresseAutorisee(ip));  // released with the points kept
    EXPECT_EQ(Points(ip.c_str()), 300);
    EXPECT_FALSE(bl.DonnerEtatAdresse(ip)->blackliste);

    // The release left 300 points (PointsGardesAdresse), so this event makes 400 and the next one
    // 500: a released address needs fewer offences to be suspended again.
    bl.SignalerEvenement("Identification", ip, true, {});
    EXPECT_TRUE(bl.EstAdresseAutorisee(ip));
    bl.SignalerEvenement("Identification", ip, true, {});  // 500 again
    EXPECT_FALSE(bl.EstAdresseAutorisee(ip));
    EXPECT_EQ(bl.DonnerEtatAdresse(ip)->suspensions, 2);
    horloge.Avancer(120.0);
  }
}

TEST_F(ListeNoire, TimesOfDayThatWrapAtMidnightDoNotKeepAnAddressBlacklisted) {
  // A suspension that compared times of day alone would see the clock go backwards here, from
  // 23:59:40 to 00:00:20.
  horloge.dateHeure = 46000.0 + (86400.0 - 20) / 86400.0;  // 23:59:40
  bl.SignalerEvenement(kRaisonEchange, "10.1.1.1", true, {});
  EXPECT_FALSE(bl.EstAdresseAutorisee("10.1.1.1"));
  horloge.Avancer(40.0);  // 00:00:20 the next day
  EXPECT_FALSE(bl.EstAdresseAutorisee("10.1.1.1"));
  horloge.Avancer(30.0);  // 70 s after the offence
  EXPECT_TRUE(bl.EstAdresseAutorisee("10.1.1.1"));
}

TEST_F(ListeNoire, PrivilegedAddressesAreAlwaysAdmittedAndReset) {
  bl.SignalerEvenement(kRaisonEchange, "10.0.0.7", true, {});
  ASSERT_FALSE(bl.EstAdresseAutorisee("10.0.0.7"));
  ASSERT_TRUE(bl.AjouterPlage("10.0.0.1", "10.0.0.9", ListeAdressesPrivilegiees));
  EXPECT_TRUE(bl.DonnerEtatAdresse("10.0.0.7")->blackliste);  // the record still says so
  EXPECT_TRUE(bl.EstAdresseAutorisee("10.0.0.7"));
  // A new event on a privileged address clears its record instead of adding points. Before it, the
  // admission test had let the address in without touching the record.
  bl.SignalerEvenement(kRaisonEchange, "10.0.0.7", true, "prof1");
  auto etat = bl.DonnerEtatAdresse("10.0.0.7");
  EXPECT_FALSE(etat->blackliste);
  EXPECT_EQ(etat->points, 0);
  EXPECT_EQ(bl.DonnerEtatIdentification("prof1")->points, 0);

  // Blacklisting off resets every address too.
  bl.BlacklistageInactif = true;
  bl.SignalerEvenement(kRaisonEchange, "10.9.9.9", true, {});
  EXPECT_EQ(Points("10.9.9.9"), 0);
  EXPECT_TRUE(bl.EstAdresseAutorisee("10.9.9.9"));
}

TEST_F(ListeNoire, ControlledModeAdmitsOnlyListTwo) {
  bl.GererParInterdiction = false;
  EXPECT_FALSE(bl.EstAdresseAutorisee("172.16.0.5"));  // no points, not in list 2
  bl.AjouterPlage("172.16.0.1", "172.16.0.100", ListeAdressesControlees);
  EXPECT_TRUE(bl.EstAdresseAutorisee("172.16.0.5"));
  EXPECT_FALSE(bl.EstAdresseAutorisee("172.16.0.101"));
  // List 4 holds nothing in this mode.
  bl.AjouterPlage("172.16.0.5", "172.16.0.5", ListeAdressesInterdites);
  EXPECT_FALSE(bl.EstDansListe("172.16.0.5", ListeAdressesInterdites));
  EXPECT_TRUE(bl.EstAdresseAutorisee("172.16.0.5"));
  // Being in list 2 does not protect an address from its points: the blacklist still applies in
  // this mode.
  bl.SignalerEvenement(kRaisonEchange, "172.16.0.5", true, {});
  EXPECT_FALSE(bl.EstAdresseAutorisee("172.16.0.5"));
}

TEST_F(ListeNoire, ForbiddenRangeComparesWholeAddresses) {
  bl.AjouterPlage("10.0.1.5", "10.0.0.200", ListeAdressesInterdites);  // either order
  struct Cas {
    const char* ip;
    bool admise;
  };
  for (Cas c : {Cas{"10.0.0.200", false}, Cas{"10.0.1.5", false}, Cas{"10.0.0.250", false},
                Cas{"10.0.1.0", false}, Cas{"10.0.0.199", true}, Cas{"10.0.1.6", true},
                Cas{"10.0.2.100", true}, Cas{"9.255.255.255", true}}) {
    EXPECT_EQ(bl.EstAdresseAutorisee(c.ip), c.admise) << c.ip;
  }
  // Several ranges in one list, and lists cleared.
  bl.AjouterPlage("192.168.5.1", "192.168.5.1", ListeAdressesInterdites);
  EXPECT_FALSE(bl.EstAdresseAutorisee("192.168.5.1"));
  EXPECT_FALSE(bl.EstAdresseAutorisee("10.0.0.250"));
  bl.ViderListes();
  EXPECT_TRUE(bl.EstAdresseAutorisee("192.168.5.1"));
  EXPECT_TRUE(bl.EstAdresseAutorisee("10.0.0.250"));
  // A bound with three parts is refused and the call answers false. In the same way, a text that
  // is not an address is not admitted.
  EXPECT_FALSE(bl.AjouterPlage("10.0.0", "10.0.0.1", ListeAdressesInterdites));
  EXPECT_FALSE(bl.EstAdresseAutorisee("not an address"));
}

TEST_F(ListeNoire, ApplicationKinds) {
  bl.AjouterPlage("10.5.0.1", "10.5.0.10", ListeAdressesRelais);
  bl.AjouterPlage("10.6.0.1", "10.6.0.10", ListeAdressesServeursHttp);
  // These references act as exclusions: an address found in the relay or HTTP server list is
  // refused as a client, while one in neither is accepted.
  bl.AjouterReferenceListe(ListeAdressesRelais, ListeAdressesClients);
  bl.AjouterReferenceListe(ListeAdressesServeursHttp, ListeAdressesClients);
  EXPECT_TRUE(bl.EstAdresseAutoriseePourListe("1.1.1.1", ListeAdressesRelais));  // filtering off
  bl.FiltrageDesApplications = true;
  EXPECT_FALSE(bl.EstAdresseAutoriseePourListe("1.1.1.1", ListeAdressesRelais));
  EXPECT_TRUE(bl.EstAdresseAutoriseePourListe("10.5.0.3", ListeAdressesRelais));
  EXPECT_TRUE(bl.EstAdresseAutoriseePourListe("10.6.0.3", ListeAdressesServeursHttp));
  // No range was added to this list, so it accepts the address even with filtering on, unlike the
  // relay list, which has a range.
  EXPECT_TRUE(bl.EstAdresseAutoriseePourListe("1.1.1.1", ListeAdressesServeurs));
  EXPECT_TRUE(bl.EstAdresseAutoriseePourListe("1.1.1.1", ListeAdressesClients));
  EXPECT_FALSE(bl.EstAdresseAutoriseePourListe("10.5.0.3", ListeAdressesClients));
  EXPECT_FALSE(bl.EstAdresseAutoriseePourListe("10.6.0.10", ListeAdressesClients));
}

TEST_F(ListeNoire, IdentificationsCountAddressChanges) {
  // The address goes 1, 1, 2, 2, 1, which makes two changes. Five events at 25 points give 100,
  // because the first one counts for nothing.
  for (const char* ip : {"10.0.0.1", "10.0.0.1", "10.0.0.2", "10.0.0.2", "10.0.0.1"})
    bl.SignalerEvenement("Connexion", ip, true, "DUPONT");
  auto etat = bl.DonnerEtatIdentification("dupont");  // without case
  ASSERT_TRUE(etat.has_value());
  EXPECT_EQ(etat->changementsAdresse, 2u);
  EXPECT_EQ(etat->derniereAdresse, "10.0.0.1");
  EXPECT_EQ(etat->points, 100);  // the first event creates it with no points
  EXPECT_EQ(bl.DonnerNombreIdentifications(), 1u);
}

// The two lookups differ: an event must match the declared name exactly, while a declaration
// matches an existing one without regard to case. An event with an unknown reason does not even
// create a record.
TEST_F(ListeNoire, UndeclaredReasonsAreIgnoredAndNamesAreExact) {
  bl.SignalerEvenement("Inconnue", "10.0.0.1", true, {});
  bl.SignalerEvenement("connexion", "10.0.0.1", true, {});
  EXPECT_EQ(bl.DonnerNombreAdresses(), 0u);
  bl.DeclarerRaison("CONNEXION", 40, 0);  // replaces the values of "Connexion"
  bl.SignalerEvenement("Connexion", "10.0.0.1", true, {});
  EXPECT_EQ(Points("10.0.0.1"), 40);
}

TEST_F(ListeNoire, TablesAreTrimmedAndPurged) {
  // The same maximum bounds the address table and the identification table.
  bl.MaximumEntrees = 3;
  for (int i = 1; i <= 5; ++i) {
    bl.SignalerEvenement("Connexion", "10.0.0." + std::to_string(i), true, "id" + std::to_string(i));
    // The one-second step gives the records distinct ages, so the two oldest, 1 and 2, are the
    // ones dropped.
    horloge.Avancer(1.0);
  }
  EXPECT_EQ(bl.DonnerNombreAdresses(), 3u);
  EXPECT_FALSE(bl.DonnerEtatAdresse("10.0.0.2").has_value());
  EXPECT_TRUE(bl.DonnerEtatAdresse("10.0.0.3").has_value());
  EXPECT_EQ(bl.DonnerNombreIdentifications(), 3u);

  // Past the entry lifetime, one record goes per blacklist test.
  horloge.Avancer(10 * 60.0);
  // The address tested here is unknown and gains no record; the call serves to remove the oldest
  // expired one. The other two have expired as well but stay until later tests.
  bl.EstBlackliste("10.0.0.99");
  EXPECT_EQ(bl.DonnerNombreAdresses(), 2u);
  EXPECT_FALSE(bl.DonnerEtatAdresse("10.0.0.3").has_value());
}

TEST_F(ListeNoire, ExportsAndHtmlReportsEscapePeerTexts) {
  horloge.dateHeure = 46000.0 + (9 * 3600 + 30 * 60 + 5) / 86400.0;
  // The identification text contains HTML characters. The semicolon export writes it unchanged,
  // while the HTML report escapes it. Being new, the identification has 0 points and stays off the
  // blacklist, while the address gets its 500.
  bl.SignalerEvenement(kRaisonEchange, "10.0.0.1", true, "<b>&\"x");
  EXPECT_EQ(bl.ExporterAdresses(), "En Black-Liste;10.0.0.1;09:30:05;1;500;");
  EXPECT_EQ(bl.ExporterIdentifications(), "No Black-Liste;<b>&\"x;09:30:05;0;0;10.0.0.1;0;");
  EXPECT_EQ(bl.RapportAdressesHtml(),
            "<TABLE cellspacing=\"0\" cellpadding=\"0\"><TR align=center>"
            "<TD class=titre width=74px>Heure</TD><TD class=titre width=100px>IP</TD>"
            "<TD class=titre width=34px>Etat</TD><TD class=titre width=48px>Nb. sus.</TD>"
            "<TD class=titreborddroit width=48px>Points</TD></TR>"
            "<TR><TD class=contenubordgauche>09:30:05</TD><TD class=contenu>10.0.0.1</TD>"
            "<TD align=\"center\" bgcolor=\"#FF0000\" class=contenu>S</TD>"
            "<TD align=\"center\" class=contenu>1</TD>"
            "<TD align=\"center\" class=contenuborddroit>500</TD></TR></TABLE>");
  EXPECT_EQ(bl.RapportIdentificationsHtml(),
            "<TABLE cellspacing=\"0\" cellpadding=\"0\"><TR>"
            "<TD class=titre width=74px>Heure</TD><TD class=titre width=120px>identification</TD>"
            "<TD class=titre width=100px>Der.IP</TD><TD class=titre width=45px>Nb IP</TD>"
            "<TD class=titre width=33px>Etat</TD><TD class=titreborddroit width=47px>Nb. sus.</TD></TR>"
            "<TR><TD class=contenuborddroit>09:30:05</TD><TD class=contenu>&lt;b&gt;&amp;&quot;x</TD>"
            "<TD class=contenu>10.0.0.1</TD><TD class=contenu>0</TD><TD class=contenu>&nbsp;</TD>"
            "<TD class=contenubordgauche>0</TD></TR></TABLE>");
}

TEST_F(ListeNoire, MalformedFramesFromTheCodecBlacklistThePeer) {
  TCodecTrame codec;
  auto buffer = IPtr<TBufferDynamique>::Adopter(TBufferDynamique::Creer());
  // The first byte is the frame version, and 2 is not accepted. The codec reports the offence to
  // the list itself, and its 500 points blacklist the address at once.
  const uint8_t mauvais[] = {2, 1, 0, 0, 0, 0};
  buffer->Ajouter(mauvais, sizeof mauvais);
  TMessageRecu recu;
  EXPECT_EQ(codec.LireTrame(*buffer, "10.3.3.3", ReglageChiffrement{}, recu, &bl),
            ResultatLecture::Malformee);
  EXPECT_FALSE(bl.EstAdresseAutorisee("10.3.3.3"));
}

// This parser is stricter than TIPAddress: a trailing space is refused. Leading zeros are allowed
// and read as decimal, so 010 is 10 and not 8. The number with eleven digits checks that overflow
// does not wrap into the valid range.
TEST(TexteAdresseIPv4, Table) {
  struct Cas {
    const char* texte;
    bool valide;
  };
  for (Cas c : {Cas{"255.255.255.255", true}, Cas{"0.0.0.0", true}, Cas{"010.001.000.255", true},
                Cas{"1.2.3", false}, Cas{"1.2.3.4.5", false}, Cas{"1..3.4", false},
                Cas{"1.2.3.", false}, Cas{".1.2.3", false}, Cas{"1.2.3.256", false},
                Cas{"1.2.3.4 ", false}, Cas{"a.b.c.d", false}, Cas{"", false},
                Cas{"99999999999.1.1.1", false}}) {
    EXPECT_EQ(EstTexteAdresseIPv4(c.texte), c.valide) << c.texte;
  }
  EXPECT_EQ(DecouperAdresse("010.1.20.255"), (TOctetsAdresse{10, 1, 20, 255}));
}

}  // namespace
}  // namespace korvale
