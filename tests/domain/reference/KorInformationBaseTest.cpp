/*
 * Checks the journal of the base, whose entries hold a kind, a short code and a date. Entries
 * arrive through the file manager's service, a direct call or a client's request, and are walked
 * by date. A label is worked out from kind and code when asked for, so the first test needs no
 * base. The others look at idents, rewriting, deletion, the emptying by the cleaning service, and
 * the counter that hands out idents.
 */
#include "domain/reference/KorInformationBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/system/DateHeure.h"
#include "foundation/text/Traduction.h"
#include "foundation/values/Octets.h"
#include "foundation/values/TexteCourt.h"
#include "netbase/FormatterEssai.h"
#include "netbase/domain/GestionnaireFichier.h"
#include "network/orders/NetTraitement.h"
#include "tests/domain/structure/ProfesseurDeTest.h"

namespace korvale {
namespace {

class InformationsBase : public essai::ProfesseurDeTest {
 protected:
  void InitialiserTables() override {
    ProfesseurDeTest::InitialiserTables();
    InitialiserInformationBase();
  }
  void TearDown() override {
    // Both services were added under this name during the set-up. They are withdrawn so that later
    // tests do not call into a table that is gone.
    DonnerServicesGestionnaireFichier().AjouterInformationBase.Retirer("KorInformationBase");
    DonnerServicesNettoyage().NettoyerInformationsBase.Retirer("KorInformationBase");
    ProfesseurDeTest::TearDown();
    EnregistrerFamilleRequetes(0x700000, 0, nullptr);
  }
  static uint8_t Requete(uint32_t code, const std::vector<uint8_t>& donnees, uint32_t parametre = 0) {
    DefinirRequeteCourante(code);
    return TraiterRequeteRadirir(code, parametre, uint32_t(donnees.size()), donnees.data());
  }
  // The add request's 24 bytes: kind, code (13), two bytes not read, date.
  static std::vector<uint8_t> Ajout(uint8_t genre, const std::string& code, double date) {
    // The 0xEE filling leaves meaningless values in bytes 14 and 15; the additions still succeed,
    // which shows that they do not matter.
    std::vector<uint8_t> o(24, 0xEE);
    o[0] = genre;
    EcrireTexteCourt(o.data() + 1, 12, code);
    octets_le::EcrireDouble(o.data() + 16, date);
    return o;
  }
  int32_t& Compteur() { return DonnerInfosBase(0).Compteurs[108]; }
};

TEST(LibelleInformationBase, ByKindAndCode) {
  // The expected texts come from Traduire, so the foundation is set up first, without the fixture.
  InitialiserFondation();
  const std::string echec = " Echec de l'op\xE9ration :";
  struct Cas {
    uint8_t genre;
    const char* code;
    std::string attendu;
  };
  // The code is a text that has to be parsed. "-1: 3" means a failure with code 3: the failure
  // prefix, then the label of 3. Spaces around a number are accepted, as in " 2 ". In kind 0 an
  // unreadable or empty code gives "Information non disponible"; an unknown number in kind 2, or
  // an unknown kind, gives a single space. Kind 3 shows the code itself, a version.
  const Cas cas[] = {
      {0, "-1: 3", echec + Traduire("EcnAffInformationBaseImportAbsDBF")},
      {0, "22", Traduire("EcnAffInformationBaseImportAbsBase")},
      {0, "abc", "Information non disponible"},
      {0, "", "Information non disponible"},
      {0, "-1:x", echec + "Information non disponible"},
      {2, "9", " "},
      {2, "7", Traduire("EcnAffInformationBaseImportAutoLUM")},
      {9, "0", " "},
      {3, "9.0.0.9", "Conversion de la base 9.0.0.9"},
      {6, " 2 ", Traduire("EcnAffInformationBaseSconetMAJ")},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::to_string(c.genre) + " " + c.code);
    EXPECT_EQ(DonnerLibelleInformation(c.genre, c.code), c.attendu);
  }
  // A date of zero or below means no date and gives an empty text. Seconds are dropped, not
  // rounded: 08:07:59 reads 08:07.
  EXPECT_EQ(TexteDateInformation(0), "");
  EXPECT_EQ(TexteDateInformation(-3), "");
  EXPECT_EQ(TexteDateInformation(EncoderDate(2026, 3, 5) + EncoderHeure(8, 7, 59, 0)), "05/03/2026 08:07");
}

TEST_F(InformationsBase, AddedByTheFileManagersServiceAndByClientsWithTheCodeCutTo12) {
  const double date = EncoderDate(2026, 9, 1) + EncoderHeure(10, 30, 0, 0);
  DonnerServicesGestionnaireFichier().AjouterInformationBase(0, "1", date);
  ASSERT_EQ(DonnerNombreInformationsBase(), 1u);
  EXPECT_EQ(InformationBaseCourante().Code.Lire(), "1");
  EXPECT_EQ(DonnerDateInformation(), "01/09/2026 10:30");

  // 23 bytes instead of 24: the date would be incomplete, so nothing is added.
  std::vector<uint8_t> court = Ajout(6, "1", date);
  court.pop_back();
  EXPECT_EQ(Requete(0x80700100, court), 0);
  EXPECT_EQ(DonnerNombreInformationsBase(), 1u);
  // The code of 15 characters is cut to 12 rather than refused.
  EXPECT_EQ(Requete(0x80700100, Ajout(3, "123456789012345", date + 1)), 1);
  ASSERT_EQ(DonnerNombreInformationsBase(), 2u);
  const uint32_t ident = TableInformationBase().IdentCourant();
  EXPECT_EQ(InformationBaseCourante().Code.Lire(), "123456789012");
  EXPECT_EQ(InformationBaseCourante().Date, date + 1);
  // Two entries, two idents: the refused request took none.
  EXPECT_EQ(Compteur(), 2);

  // A client rewrites the whole entry of its ident (file layout) and deletes it.
  std::vector<uint8_t> f(32, 0);
  // The entry to rewrite is designated by the request's parameter; the 999 in the data does not
  // replace its ident, as the search below shows. In this 32-byte layout the kind is at 4, the
  // code at 5 and the date at 24.
  octets_le::EcrireU32(f.data(), 999);
  f[4] = 7;
  EcrireTexteCourt(f.data() + 5, 12, "1");
  octets_le::EcrireDouble(f.data() + 24, date + 2);
  EXPECT_EQ(Requete(0x80700200, f, ident), 1);
  ASSERT_TRUE(TableInformationBase().RechercherParIdent(ident));
  EXPECT_EQ(DonnerLibelleInformation(), Traduire("EcnAffInformationBaseStsWebMAJ"));
  EXPECT_EQ(Requete(0x80700300, {}, ident), 1);
  EXPECT_EQ(DonnerNombreInformationsBase(), 1u);
  // This request is answered 1 and leaves the journal unchanged.
  EXPECT_EQ(Requete(0x80700000, {}), 1);
  EXPECT_EQ(DonnerNombreInformationsBase(), 1u);
}

TEST_F(InformationsBase, WalkedByDateTheCurrentOneDeletableAndEmptiedByTheCleaning) {
  // Added out of date order, as 300, 100, 200, so that a walk in creation order would be noticed.
  // The idents are 1, 2 and 3.
  ASSERT_TRUE(AjouterInformationBase(2, "1", 300));
  ASSERT_TRUE(AjouterInformationBase(6, "0", 100));
  ASSERT_TRUE(AjouterInformationBase(0, "5", 200));
  std::vector<double> dates;
  ParcourirInformationsBase([&] {
    dates.push_back(InformationBaseCourante().Date);
    // Deletes the entry dated 200 during the walk; the walk must still reach 300, neither skipping
    // it nor stopping.
    if (InformationBaseCourante().Genre == 0) SupprimerInformationBase(TableInformationBase().IdentCourant());
    return false;
  });
  EXPECT_EQ(dates, (std::vector<double>{100, 200, 300}));
  EXPECT_EQ(DonnerNombreInformationsBase(), 2u);
  TArticleInformationBase e{};
  e.Genre = 5;
  e.Code.Ecrire("4");
  e.Date = 50;
  // Ident 1 is the first entry added, the one dated 300. An ident that no entry holds, 77, is
  // refused.
  ASSERT_TRUE(ModifierInformationBase(1, e));
  EXPECT_FALSE(ModifierInformationBase(77, e));
  ASSERT_TRUE(TableInformationBase().RechercherParIdent(1));
  EXPECT_EQ(InformationBaseCourante().Genre, 5);

  // The cleaning's service of the unit empties the journal.
  DonnerServicesNettoyage().NettoyerInformationsBase();
  EXPECT_EQ(DonnerNombreInformationsBase(), 0u);
}

TEST_F(InformationsBase, ALowCounterIsRaisedToTheHighestIdentHeld) {
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(AjouterInformationBase(0, "1", i));
  // The entries hold idents 1 to 40. With the counter at 35 the next one given would be 36, which
  // is already taken.
  Compteur() = 35;
  // The local copy has the same name as the fixture's counter of changes, hence this-> below.
  const int modifications = this->modifications;
  EXPECT_TRUE(RecalerCompteurInformationBase());
  EXPECT_EQ(Compteur(), 40);
  EXPECT_GT(this->modifications, modifications);
  // A second call finds the counter at 40 already and answers false, as there is nothing to raise.
  EXPECT_FALSE(RecalerCompteurInformationBase());
}

}  // namespace
}  // namespace korvale
