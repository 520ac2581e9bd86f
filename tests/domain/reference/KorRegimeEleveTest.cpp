/*
 * Exercises the regime table through a small base that also holds students. The fixture empties
 * the table, each test creates its own regimes, and the checks cover default rows, label rules,
 * conversion of older records, orders, deletion and the merge of a file section. Much of the state
 * is the table's current record: a creation or a search moves it, and calls without a regime
 * argument then act on it. A regime has two numbers, a stored ident and a record number, and the
 * calls are not interchangeable between them.
 */
#include "domain/reference/KorRegimeEleve.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "domain/orders/KorOrdresEleve.h"
#include "domain/orders/KorOrdresRegimeEleve.h"
#include "foundation/objects/Flux.h"
#include "netbase/domain/OperationsBase.h"
#include "netbase/files/MonoFichier.h"
#include "tests/domain/structure/EleveDeTest.h"

namespace korvale {
namespace {

// Students and regimes in one base; the regime table starts empty.
class RegimeEleve : public essai::Eleve {
 protected:
  void AvantBase() override {
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserRegimeEleve();
    InitialiserOrdresEleve();
  }
  void SetUp() override {
    essai::Eleve::SetUp();
    // The defaults test depends on this: loading adds regimes only when the table holds none.
    ParcourirRegimesEleve([] { return TableRegimeEleve().Supprimer(); });
  }
  void TearDown() override {
    essai::Eleve::TearDown();
    EnregistrerFamilleRequetes(0x240000, 0, nullptr);
  }
  std::vector<std::string> Libelles() {
    std::vector<std::string> l;
    // Returning false keeps the walk going, so the list has one label per regime, in the walk's
    // order.
    ParcourirRegimesEleve([&] {
      l.push_back(RegimeEleveCourant().Libelle.Lire());
      return false;
    });
    return l;
  }
  essai::TDossierEssai dossier{"regimeeleve"};
};

TEST_F(RegimeEleve, AnEmptyTableGetsTheThreeDefaultsAfterARead) {
  TraiterApresChargementTables();
  ASSERT_EQ(Libelles(), (std::vector<std::string>{"Demi-pensionnaire", "Externe", "Interne"}));
  // The label search ignores case and gives an ident; the predicates below take a record number,
  // hence the conversion.
  const uint32_t interne = TableRegimeEleve().DonnerReference(DonnerIdentRegimeEleveDeLibelle("interne"));
  EXPECT_TRUE(EstRegimeInternat(interne));
  EXPECT_TRUE(EstRegimeAvecHebergement(interne));
  EXPECT_TRUE(EstRegimeAvecDemiPension(interne));
  EXPECT_EQ(DonnerCodeInternatRegimeEleve(interne), "I");
  EXPECT_FALSE(EstRegimeEleveAvecPrestation(interne, 8));
  // A table holding any regime is left alone.
  SupprimerRegimeEleveDeNumero(DonnerIdentRegimeEleve(interne));
  // With two of the three gone, one regime remains, so the second load step must not bring the
  // others back.
  SupprimerRegimeEleveDeNumero(DonnerIdentRegimeEleveDeLibelle("Externe"));
  TraiterApresChargementTables();
  EXPECT_EQ(Libelles(), (std::vector<std::string>{"Demi-pensionnaire"}));
}

TEST_F(RegimeEleve, LabelsAreCutUniqueAndTheOldLayoutDerivesBoarding) {
  // Read first so that the checks are relative: one successful creation adds 1, a refused one adds
  // nothing.
  const int32_t compteur = DonnerInfosBase(0).Compteurs[28];
  ASSERT_TRUE(CreerRegimeEleve(std::string(60, 'R'), 1, false));
  EXPECT_EQ(RegimeEleveCourant().Libelle.Lire(), std::string(50, 'R'));
  EXPECT_EQ(DonnerInfosBase(0).Compteurs[28], compteur + 1);
  // Uniqueness is tested against the stored label: 60 letters were cut to 50, and these 50 match
  // them.
  EXPECT_FALSE(CreerRegimeEleve(std::string(50, 'r'), 0, false));  // the same label, case aside
  EXPECT_EQ(DonnerInfosBase(0).Compteurs[28], compteur + 1);

  // A 44-byte record of a 9.x file: boarding when its label is the boarders' text exactly.
  const TDispositionFichier& ancienne = TableRegimeEleve().DispositionDeVersion({"", 9, 5, 0, 0});
  ASSERT_EQ(ancienne.Taille, 44);
  for (auto [libelle, internat] : std::vector<std::pair<std::string, uint8_t>>{{"Interne", 1}, {"interne", 0}}) {
    // The ident fills bytes 0 to 3 and the label field 36 bytes from 4 (a length byte and 35
    // characters), which puts the services at byte 40.
    uint8_t fichier[44] = {};
    octets_le::EcrireU32(fichier, 7);
    EcrireTexteCourt(fichier + 4, 35, libelle);
    fichier[40] = 3;
    TArticleRegimeEleve a{};
    ASSERT_TRUE(TableRegimeEleve().VersMemoire(ancienne, fichier, reinterpret_cast<uint8_t*>(&a), 0));
    EXPECT_EQ(a.Internat, internat) << libelle;
    EXPECT_EQ(a.Prestations, 3);
    EXPECT_EQ(a.Ident, 7u);
  }

  ASSERT_TRUE(CreerRegimeEleve("INTERNE du soir", 3, false));
  // The call reads the current regime, the one just created. With true, it gives this label but an
  // empty text for the next regime; with false, that label comes back.
  EXPECT_EQ(DonnerLibelleRegimeEleveCourant(true), "INTERNE du soir");
  ASSERT_TRUE(CreerRegimeEleve("Externe", 0, false));
  EXPECT_EQ(DonnerLibelleRegimeEleveCourant(true), "");
  EXPECT_EQ(DonnerLibelleRegimeEleveCourant(false), "Externe");
}

TEST_F(RegimeEleve, OrdersSetTheBoardingFlagAndTheCode) {
  ASSERT_TRUE(CreerRegimeEleve("Externe", 0, false));
  const uint32_t ident = TableRegimeEleve().IdentCourant();
  EXPECT_TRUE(ModifierInternatRegimeEleve(true));
  // A code that is too long is accepted and cut to two characters, so "123" is stored as "12".
  EXPECT_TRUE(ModifierCodeSconetRegimeEleve("123"));
  ASSERT_TRUE(RechercherRegimeEleve(ident));
  EXPECT_EQ(RegimeEleveCourant().Internat, 1);
  EXPECT_EQ(RegimeEleveCourant().CodeSconet.Lire(), "12");
  // The table holds a single regime, so ident + 50 matches none and the order must fail with a
  // message instead of creating one.
  auto* ordre = korvale::Creer<TOrdreModifierInternatRegimeEleve>(ident + 50, false);
  EXPECT_FALSE(ordre->ExecuterAvecSucces());
  ASSERT_NE(ordre->ResultatTraiter(), nullptr);
  EXPECT_EQ(ordre->ResultatTraiter()->DonnerMessage(), "Impossible de modifier un article inexistant ");
  ordre->Free();
}

TEST_F(RegimeEleve, DeletingARegimeClearsItFromEveryStudent) {
  ASSERT_TRUE(CreerRegimeEleve("Demi", 1, false));
  // Students refer to a regime by record number, so that is kept here rather than the ident.
  const uint32_t demi = TableRegimeEleve().NumeroCourant();
  ASSERT_TRUE(CreerRegimeEleve("Externe", 0, false));
  const uint32_t externe = TableRegimeEleve().NumeroCourant();
  TArticleEleve a = Modele("Durand", "Paul");
  a.RegimePrecedent = demi;
  a.RegimeCourant = externe;
  const uint32_t paul = Creer(a);
  a = Modele("Durand", "Anne");
  a.RegimeCourant = demi;
  const uint32_t anne = Creer(a);
  a = Modele("Martin", "Jean");
  const uint32_t jean = Creer(a);
  // The product is 0 as soon as one creation returned 0, so one check covers the three students.
  ASSERT_NE(paul * anne * jean, 0u);

  EXPECT_TRUE(EstRegimeEleveUtilise(demi));
  EXPECT_TRUE(EstRegimeEleveUtilise(0));  // Jean has none
  // The count includes 0, "no regime", beside the two real ones.
  EXPECT_EQ(CompterRegimesEleveUtilises(), 3);
  EXPECT_EQ(ActualiserRegimesUtilises(true), (std::vector<uint32_t>{0, demi, externe}));
  bool trouve = false;
  // 99 is used by no student and is passed over. The flag reports success separately because 0 can
  // itself be a regime in use.
  EXPECT_EQ(DonnerPremierRegimeEleveUtilise({99, externe}, trouve), externe);
  EXPECT_TRUE(trouve);
  ASSERT_TRUE(RechercherRegimeEleve(DonnerIdentRegimeEleve(demi)));
  EXPECT_TRUE(EstRegimeEleveReference());
  // The students' services read the regimes.
  EXPECT_EQ(ServicesEleve().RepasRegime(demi), 1);
  EXPECT_EQ(ServicesEleve().LibelleRegime(externe), "Externe");
  // The regime's midday meals given to its students (Paul's previous regime, Anne's current).
  AppliquerRepasMidiRegimeAuxEleves();
  EXPECT_EQ(Cantine(paul), std::vector<uint8_t>(7, 1));
  EXPECT_EQ(Cantine(anne), std::vector<uint8_t>(7, 1));
  EXPECT_EQ(Cantine(jean), std::vector<uint8_t>(7, 0));
  // The deletion takes no argument and removes the current regime, so the table is placed on it
  // again after the calls above.
  ASSERT_TRUE(RechercherRegimeEleve(DonnerIdentRegimeEleve(demi)));

  SupprimerRegimeEleve();
  EXPECT_EQ(Lire(paul).RegimePrecedent, 0u);
  // Only references to the deleted regime become 0; Paul's other one stays.
  EXPECT_EQ(Lire(paul).RegimeCourant, externe);
  EXPECT_EQ(Lire(anne).RegimeCourant, 0u);
  EXPECT_EQ(CompterRegimesEleveUtilisesDeListe({demi, externe}), 1);
}

TEST_F(RegimeEleve, TheSingleFileSectionMergesByLabel) {
  ASSERT_TRUE(CreerRegimeEleve("Externe", 0, false));
  const uint32_t externe = TableRegimeEleve().IdentCourant();
  const TTableMonoFichier* forme = DonnerTableMonoFichier(".RGM");
  ASSERT_NE(forme, nullptr);
  const auto enregistrement = [](uint32_t ident, const std::string& libelle, uint8_t prestations, uint8_t internat) {
    // 60 bytes: ident at 0, label field of 51 bytes at 4, two single bytes at 55 and 56, then a
    // code field of 3 bytes at 57.
    std::string r(60, '\0');
    auto* o = reinterpret_cast<uint8_t*>(r.data());
    octets_le::EcrireU32(o, ident);
    EcrireTexteCourt(o + 4, 50, libelle);
    o[55] = prestations;
    o[56] = internat;
    EcrireTexteCourt(o + 57, 2, "AB");
    return r;
  };
  TFluxMemoire flux;
  for (const std::string& r : {enregistrement(900, "EXTERNE", 1, 0), enregistrement(901, "Nouveau", 3, 1)})
    flux.Ecrire(r.data(), int32_t(r.size()));
  // Writing left the position at the end; the section is read from the start.
  flux.DefinirPosition(0);
  forme->Lire(flux, 2, {"", 10, 0, 1, 0});
  ASSERT_TRUE(RechercherRegimeEleve(externe));  // merged: its own ident kept
  // The match ignores case, yet the file's spelling replaces the base's, as do its services and
  // code.
  EXPECT_EQ(RegimeEleveCourant().Libelle.Lire(), "EXTERNE");
  EXPECT_EQ(RegimeEleveCourant().Prestations, 1);
  EXPECT_EQ(RegimeEleveCourant().CodeSconet.Lire(), "AB");
  ASSERT_TRUE(RechercherRegimeEleve(901));  // inserted with its own ident
  EXPECT_EQ(RegimeEleveCourant().Internat, 1);
  EXPECT_FALSE(RechercherRegimeEleve(900));
  // One regime before, two read, one of them merged: 2 remain.
  EXPECT_EQ(TableRegimeEleve().Nombre(), 2u);
}

}  // namespace
}  // namespace korvale
