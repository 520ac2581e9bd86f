/*
 * Checks the conversion of times between text and fractions of a day, the labels at the edges of a
 * day's places, and the requests that store the school's header and logo. Labels live in two
 * arrays of base 0's infos, one for the starts and one for the ends of places. The tests that
 * change these infos copy them first and put them back, since they are shared by the whole
 * program.
 */
#include "domain/reference/KorLibellesHeures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "foundation/objects/Flux.h"
#include "foundation/values/Octets.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/LignesRequetes.h"
#include "tests/network/orders/ServeurFactice.h"

namespace korvale {
namespace {

// Times are fractions of a day, so 1/3 is 08h00. Normalising pads the hour and turns H or a colon
// into h; a text it cannot read, such as "8X", comes back unchanged.
TEST(LibellesHeures, TimeTextsAreWrittenAndReadWithAnH) {
  EXPECT_EQ(FormaterHeure(1.0 / 3), "08h00");
  EXPECT_EQ(FormaterHeure(0.75 + 0.5 / 24), "18h30");
  for (auto [texte, normal] : std::vector<std::pair<std::string, std::string>>{
           {"8h30", "08h30"}, {"08:30", "08h30"}, {"8H00", "08h00"}, {"08h30", "08h30"}, {"8X", "8X"}, {"", ""}})
    EXPECT_EQ(NormaliserTexteHeure(texte), normal) << texte;
  struct Cas {
    std::string texte;
    int32_t heures, minutes;
  };
  // A space before the h loses the minutes, so " 8 h 05" gives 8 and 0, while letters after the h
  // lose the hour as well.
  for (const Cas& c : std::vector<Cas>{{"9h", 9, 0}, {"9h15", 9, 15}, {" 8 h 05", 8, 0}, {"14", 14, 0},
                                       {"ab", 0, 0}, {"9hxx", 0, 0}}) {
    // Starting from -1 shows that both results are written even when the text holds no number.
    int32_t h = -1, m = -1;
    DecomposerTexteHeure(c.texte, h, m);
    EXPECT_EQ(h, c.heures) << c.texte;
    EXPECT_EQ(m, c.minutes) << c.texte;
  }
  EXPECT_NEAR(HeureTexteVersDateTime("10h30"), 10.5 / 24, 1e-9);
  EXPECT_EQ(HeureTexteVersDateTime(""), 0);
  // An hour beyond the day gives 0 like an empty text, which is also the value of midnight.
  EXPECT_EQ(HeureTexteVersDateTime("99h00"), 0);
}

TEST(LibellesHeures, LabelsOfTheDaysPlacesAreBoundedByTheArrays) {
  TypeInfosBase sauve = DonnerInfosBase(0);
  TypeInfosBase& infos = DonnerInfosBase(0);
  ParametresBase(0).GrilleHoraire.PlacesParJour = 20;
  // One entry more than there are places: entry 20 of the starts holds the label that closes the
  // day.
  infos.Tableau1.assign(21 * sizeof(TEntreeHeurePlace), 0);
  infos.Tableau2.assign(21 * sizeof(TEntreeHeurePlace), 0);
  for (int32_t i = 0; i <= 20; ++i) {
    // Counted in half-hours: the start of place 3 is 19/48 of a day, 09h30, and entry 20 is 36/48,
    // 18h00. The ends array runs one half-hour later, so its entry 19 is also 18h00.
    EntreeHeurePlace(i, false, 0)->Libelle.Ecrire(FormaterHeure((16 + i) / 48.0));
    EntreeHeurePlace(i, true, 0)->Libelle.Ecrire(FormaterHeure((17 + i) / 48.0));
  }
  EXPECT_EQ(DonnerLibelleHeurePlace(0), "08h00");
  EXPECT_EQ(DonnerLibelleHeurePlace(20), "18h00");
  EXPECT_EQ(DonnerLibelleFinPlace(0), "08h30");
  EXPECT_EQ(DonnerLibelleFinPlace(19), "18h00");
  EXPECT_EQ(RechercherPlaceDeLibelleHoraire("09h30"), 3);
  // The searched text is normalised before the comparison, so the hour may lack its leading zero.
  EXPECT_EQ(RechercherPlaceDeLibelleHoraire("9h30"), 3);
  EXPECT_EQ(RechercherPlaceDeLibelleHoraire("18h00"), 20);
  // 18h30 is present, but only in entry 20 of the ends; the search looks at the starts.
  EXPECT_EQ(RechercherPlaceDeLibelleHoraire("18h30"), -1);
  EXPECT_EQ(RechercherPlaceDeLibelleHoraire(""), -1);
  // A grid that claims more places than its arrays hold reads nothing past them.
  ParametresBase(0).GrilleHoraire.PlacesParJour = 40;
  EXPECT_EQ(DonnerLibelleHeurePlace(40), "");
  EXPECT_EQ(DonnerLibelleHeurePlace(-1), "");
  EXPECT_EQ(RechercherPlaceDeLibelleHoraire("17h30"), 19);
  // The test uses no ASSERT, so a failed expectation does not skip this restoration.
  DonnerInfosBase(0) = sauve;
}

// A grid of 20 places of 30 minutes from 08h00 on base 0, restored after the test; the header
// and logo family served by its rows as the server dispatches it (`Requete`).
class LibellesHeuresGrille : public ::testing::Test {
 protected:
  void SetUp() override {
    sauve = DonnerInfosBase(0);
    ParametresBase(0).MinutesParHeure = 60;
    InitialiserGrilleHoraire(0, false);
    CreerLibellesHeures(0);
    InitialiserLibellesHeuresEtLogo();
  }
  // Registers the family again with no rows, so that requests of later tests do not reach these
  // handlers.
  void TearDown() override {
    EnregistrerFamilleLignes(0x00030000, RequeteOrdinaire, {});
    DonnerInfosBase(0) = sauve;
  }
  static uint8_t Requete(uint32_t code, const uint8_t* donnees, uint32_t longueur) {
    DefinirRequeteCourante(code);
    return TraiterRequeteRadirir(code, 0, longueur, donnees);
  }
  TypeInfosBase sauve;
};

TEST_F(LibellesHeuresGrille, SlotsOfTimesLimitsAndCompletion) {
  EXPECT_EQ(DonnerLibelleHeurePlace(20), "18h00");
  // A limit is the end of the place before it. Positions run on across days of 20 places, so 0 and
  // 40 fall between two days and give the closing 18h00, while 23 is place 3 of the second day,
  // 09h30.
  EXPECT_EQ(DonnerLibelleHeureLimitePlace(0), "18h00");
  EXPECT_EQ(DonnerLibelleHeureLimitePlace(40), "18h00");
  EXPECT_EQ(DonnerLibelleHeureLimitePlace(23), "09h30");
  // Only the time counts; the 45000 whole days are ignored. Times outside the grid are brought to
  // its first or last place.
  EXPECT_EQ(DonnerPlaceDeHeure(45000 + 7.0 / 24), 0);            // before the first start
  EXPECT_EQ(DonnerPlaceDeHeure(45000 + 9.25 / 24), 2);           // 09h15
  // Half a millisecond before the limit already counts as the next place, which absorbs the
  // rounding of times computed as fractions.
  EXPECT_EQ(DonnerPlaceDeHeure(9.5 / 24 - 0.5 / 86400000), 3);   // within a millisecond of 09h30
  EXPECT_EQ(DonnerPlaceDeHeure(19.0 / 24), 19);                  // after the last end
  // Entries with no time are filled from their neighbours.
  EntreeHeurePlace(4, false)->Heure = 0;
  EntreeHeurePlace(4, true)->Heure = 0;
  EntreeHeurePlace(0, false)->Heure = 0;
  CompleterLibellesHeures();
  EXPECT_EQ(EntreeHeurePlace(4, false)->Libelle.Lire(), "10h00");
  EXPECT_EQ(EntreeHeurePlace(4, true)->Libelle.Lire(), "10h30");
  EXPECT_EQ(EntreeHeurePlace(0, false)->Libelle.Lire(), "08h00");
  EXPECT_EQ(EntreeHeurePlace(20, false)->Libelle.Lire(), "18h00");
  // A new time for slot 3 moves the end of slot 2 with it.
  ModifierHeurePlace(3, 9.75 / 24);
  EXPECT_EQ(DonnerLibelleFinPlace(2), "09h45");
  EXPECT_EQ(EntreeHeurePlace(2, true)->Libelle.Lire(), "09h45");
  // Hour marks restart at the afternoon with the version-10 option.
  ParametresBase().GrilleHoraire.PremierePlaceApresMidi = 11;
  ParametresBase().GrilleHoraire.OptionVersion10 = 1;
  RecalculerReperesHeures();
  EXPECT_EQ(EntreeHeurePlace(11, false)->AfficherEcran, 1);
  EXPECT_EQ(EntreeHeurePlace(12, false)->AfficherEcran, 0);
  EXPECT_EQ(EntreeHeurePlace(10, false)->AfficherEcran, 1);
  // Resized arrays keep their first entries.
  RedimensionnerLibellesHeures(21 * 24, 11 * 24);
  EXPECT_EQ(DonnerInfosBase(0).Tableau1.size(), 11 * 24u);
  EXPECT_EQ(EntreeHeurePlace(1, false)->Libelle.Lire(), "08h30");
  EXPECT_EQ(EntreeHeurePlace(11, false), nullptr);
}

// Builds the least a bitmap needs here: the BM signature, its total size of 30 at offset 2 and the
// start of its pixels, 26, at offset 10. The last byte tells one test logo from another.
std::string BitmapEssai(uint8_t pixel) {
  std::string b(30, '\0');
  b[0] = 'B';
  b[1] = 'M';
  octets_le::EcrireU32(reinterpret_cast<uint8_t*>(b.data()) + 2, 30);
  octets_le::EcrireU32(reinterpret_cast<uint8_t*>(b.data()) + 10, 26);
  b[29] = char(pixel);
  return b;
}

TEST_F(LibellesHeuresGrille, TheLogoIsKeptUnlessAWholeBitmapComes) {
  EtatEnvoiDeTest envoi;
  const std::string logo = BitmapEssai(7);
  EXPECT_TRUE(Requete(0x80030001, reinterpret_cast<const uint8_t*>(logo.data()), uint32_t(logo.size())));
  EXPECT_EQ(DonnerTailleLogo(), 30);
  ASSERT_EQ(envoi.serveur.requetes.size(), 1u);
  EXPECT_EQ(envoi.serveur.requetes[0].donnees, logo);
  // A bitmap claiming more bytes than it holds, or no bitmap: refused, the logo kept.
  std::string coupe = BitmapEssai(8);
  // The header still announces 30 bytes, so the 28 that remain are not a whole bitmap.
  coupe.resize(28);
  EXPECT_FALSE(Requete(0x80030001, reinterpret_cast<const uint8_t*>(coupe.data()), uint32_t(coupe.size())));
  EXPECT_FALSE(Requete(0x80030001, reinterpret_cast<const uint8_t*>("XY"), 2));
  EXPECT_EQ(std::string(DonnerInfosBase(0).Image.begin(), DonnerInfosBase(0).Image.end()), logo);

  // The stream form: written, read back; a stream cut short leaves the logo.
  TFluxMemoire flux;
  EcrireLogo(0, flux);
  // The 30 bytes of the logo after a 4-byte length.
  EXPECT_EQ(flux.Taille(), 34);
  LibererLogo(0);
  flux.DefinirPosition(0);
  LireLogo(0, flux);
  EXPECT_EQ(DonnerTailleLogo(), 30);
  TFluxMemoire court;
  // Announces 1000 bytes and supplies none, so the read must give up before it replaces the logo.
  TEcrivainOctets(court).I32(1000);
  court.DefinirPosition(0);
  LireLogo(0, court);
  EXPECT_EQ(DonnerTailleLogo(), 30);

  // The header: always stored and sent whole.
  std::string entete(624, 'e');
  EXPECT_TRUE(Requete(0x80030000, reinterpret_cast<const uint8_t*>(entete.data()), 624));
  EXPECT_TRUE(Requete(0x80030000, reinterpret_cast<const uint8_t*>(entete.data()), 624));
  EXPECT_EQ(ParametresBase().EnteteEtablissement[623], 'e');
  // One logo and two headers: the identical second header is sent again, and the refused bitmaps
  // sent nothing.
  EXPECT_EQ(envoi.serveur.requetes.size(), 3u);
  EXPECT_FALSE(Requete(0x80030000, reinterpret_cast<const uint8_t*>(entete.data()), 600));
  EXPECT_FALSE(Requete(0x80030002, nullptr, 0));
  // Leaves no request in progress, or later local calls would be taken for a client's.
  DefinirRequeteCourante(0);
}

}  // namespace
}  // namespace korvale
