/*
 * Checks IPv4 addresses and end points as text, as numbers, as socket bytes and in serialised
 * form. The address tests parse dotted text and compare both the normalised text and the stored
 * value. The end point tests build on a parsed address, add a port, and follow it through a binary
 * formatter and back. End points are created with Creer and released by hand with Detruire or
 * Free.
 */
#include "network/transport/BCIPAddress.h"
#include "network/transport/BCIPEndPoint.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/objects/FormatSerialisation.h"
#include "foundation/objects/Flux.h"
#include "foundation/text/BinaryFormatter.h"

namespace korvale {
namespace {

TEST(IPAddress, ParsesDottedTexts) {
  struct Cas {
    const char* texte;
    const char* attendu;  // nullptr: refused
  };
  // Spaces around and between the numbers are dropped, while a host name, an empty text, a number
  // above 255 or a fifth part is refused.
  for (Cas c : {Cas{"10.0.0.1", "10.0.0.1"}, Cas{" 192 .168.1. 20 ", "192.168.1.20"},
                Cas{"255.255.255.255", "255.255.255.255"}, Cas{"255. 255.255.255", "255.255.255.255"},
                Cas{"0.0.0.0", "0.0.0.0"}, Cas{"serveur.lycee", nullptr}, Cas{"", nullptr},
                Cas{"1.2.3.256", nullptr}, Cas{"1.2.3.4.5", nullptr}}) {
    SCOPED_TRACE(c.texte);
    auto a = TIPAddress::DepuisTexte(c.texte);
    if (c.attendu) {
      ASSERT_TRUE(a.has_value());
      EXPECT_EQ(a->EnTexte(), c.attendu);
      EXPECT_EQ(a->DonnerFamille(), 2u);
    } else {
      EXPECT_FALSE(a.has_value());
    }
  }
  EXPECT_EQ(TIPAddress::AdresseDiffusion().DonnerValeur(), 0xFFFFFFFFu);
  EXPECT_EQ(TIPAddress::AdresseBoucle().EnTexte(), "127.0.0.1");
  EXPECT_EQ(TIPAddress::AdresseNulle().EnTexte(), "0.0.0.0");
  // Octets in wire order: the first octet is the lowest byte of the value.
  EXPECT_EQ(TIPAddress::DepuisTexte("10.0.0.1")->DonnerValeur(), 0x0100000Au);
}

TEST(IPAddress, TryParse) {
  // The result tests false for a good address: it is an error status and must not be read as
  // success.
  EXPECT_FALSE(TIPAddress::TryParse("10.1.2.3"));
  StatutAdresse s = TIPAddress::TryParse("serveur.lycee");
  EXPECT_TRUE(s.erreur);
  // The expected message holds the single byte 0xEE for the accented letter, so it is not UTF-8
  // text.
  EXPECT_EQ(s.message, "la cha\xEEne serveur.lycee n'est pas une adresse valide");
}

TEST(IPAddress, PortByteOrder) {
  EXPECT_EQ(TIPAddress::VersOrdreReseau(0x1F90), 0x901F);
  EXPECT_EQ(TIPAddress::VersOrdreHote(0x901F), 0x1F90);
}

TEST(IPEndPoint, SocketAddressAndText) {
  TIPEndPoint* e = Creer<TIPEndPoint>(*TIPAddress::DepuisTexte("10.0.0.1"), uint16_t{8080});
  EXPECT_EQ(e->EnTexte(), "10.0.0.1:8080");
  // Two bytes of family, low byte first, then port 8080 (0x1F90) high byte first, the four address
  // bytes and eight zeros.
  const std::array<uint8_t, 16> s = {2, 0, 0x1F, 0x90, 10, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(e->DonnerAdresseSocket(), s);
  EXPECT_EQ(e->DonnerFamille(), 2u);
  e->Detruire();
}

TEST(IPEndPoint, SerialisedFormThroughTheFormatter) {
  TIPEndPoint* e = Creer<TIPEndPoint>(*TIPAddress::DepuisTexte("10.0.0.1"), uint16_t{8080});
  TBinaryFormatter f;
  e->Ecrire(f, Mode<TFSComplet>());
  const auto& octets = static_cast<TFluxMemoire*>(f.DonnerFlux())->Donnees();
  // Six bytes in all: the address, then the port high byte first. The family is not written.
  EXPECT_EQ(std::vector<uint8_t>(octets.begin(), octets.end()),
            (std::vector<uint8_t>{10, 0, 0, 1, 0x1F, 0x90}));

  // Read back into a fresh end point; a short stream leaves it unchanged.
  f.DonnerFlux()->DefinirPosition(0);
  TIPEndPoint* relu = Creer<TIPEndPoint>(false, nullptr, false);
  relu->Lire(f, Mode<TFSComplet>());
  EXPECT_EQ(relu->EnTexte(), "10.0.0.1:8080");
  // Starting at 1 leaves five of the six bytes. The port of 1 given to the next end point would
  // reveal a partial read.
  f.DonnerFlux()->DefinirPosition(1);
  TIPEndPoint* court = Creer<TIPEndPoint>(uint32_t{0}, uint16_t{1});
  court->Lire(f, Mode<TFSComplet>());
  EXPECT_EQ(court->EnTexte(), "0.0.0.0:1");

  // As an object inside a stream: its class name, then its content.
  TIPEndPoint::DonnerMetaInfo(TIPEndPoint::ClasseStatique());
  TBinaryFormatter g;
  g.EcrireObjet(e, Mode<TFSComplet>());
  g.DonnerFlux()->DefinirPosition(0);
  TObject* objet = g.LireObjetInstance(Mode<TFSComplet>());
  auto* recree = dynamic_cast<TIPEndPoint*>(objet);
  ASSERT_NE(recree, nullptr);
  EXPECT_EQ(recree->EnTexte(), "10.0.0.1:8080");
  Free(objet);
  e->Detruire();
  relu->Detruire();
  court->Detruire();
}

}  // namespace
}  // namespace korvale
