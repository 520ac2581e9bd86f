// The request rows of a table and the engine's dispatcher, over the workshops' test table
// (TableAteliersEssai.h): layouts read through the checked reader, the forms, the rights, the
// answer writer, the supplied keys and a cascade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/structure/ContexteRequete.h"
#include "foundation/values/Octets.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/NetTraitement.h"
#include "netbase/FormatterEssai.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/domain/structure/TableAteliersEssai.h"
#include "tests/network/orders/ServeurFactice.h"

namespace korvale {
namespace {

using essai::TArticleAtelier;

class RequetesTable : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    essai::InitialiserAteliers();
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
    essai::g_ateliersOuverts = true;
  }
  void TearDown() override {
    base.reset();
    essai::OublierDomaineDeTest();
    EnregistrerFamilleRequetes(0x2A0000, 0, nullptr);
  }
  static std::string Creation(const std::string& nom, uint16_t places, uint32_t parent) {
    std::string o;
    TEcrivainOctets e(o);
    e.TexteCourt(nom, 20);
    e.U16(places);
    e.U32(parent);
    return o;
  }
  uint8_t Envoyer(uint16_t operation, uint32_t parametre, const std::string& donnees) {
    DefinirRequeteCourante(0x802A0000u | operation);
    return TraiterRequeteRadirir(0x802A0000u | operation, parametre, uint32_t(donnees.size()), donnees.data());
  }
  uint16_t Places(uint32_t ident) {
    uint16_t places = 0;
    TTableDomaine& t = essai::TableAteliers();
    t.SurIdent(ident, [&] { return places = ArticleDe<TArticleAtelier>(t).Places, true; });
    return places;
  }
  essai::TDossierEssai dossier{"requetestable"};
  essai::PBaseDomaineDeTest base;
};

TEST_F(RequetesTable, TheEngineSuppliesTheIdentAndPositionKeys) {
  const TDescriptionTable& d = essai::DESCRIPTION_ATELIER;
  ASSERT_EQ(NombreClesTable(d), 3u);
  EXPECT_TRUE(CleTable(d, 1).Unique);
  EXPECT_EQ(CleTable(d, 1).Segments[0].Offset, 4);
  EXPECT_EQ(CleTable(d, 2).Segments[0].Offset, offsetof(TArticleAtelier, Nom));
  EXPECT_EQ(ClePositionTable(d), 3);
  EXPECT_FALSE(CleTable(d, 3).Unique);
  ASSERT_TRUE(essai::CreerAtelier("Bois", 4, 0));
  ASSERT_TRUE(essai::CreerAtelier("Fer", 2, 0));
  TTableDomaine& t = essai::TableAteliers();
  ASSERT_TRUE(t.RechercherParIdent(1));
  EXPECT_EQ(ArticleDe<TArticleAtelier>(t).Nom.Lire(), "Bois");
  const int32_t position = ArticleDe<TArticleAtelier>(t).Position;
  ASSERT_TRUE(t.RechercherParPosition(position));
  EXPECT_EQ(int32_t{ArticleDe<TArticleAtelier>(t).Position}, position);
  EXPECT_FALSE(essai::CreerAtelier("BOIS", 1, 0));  // key 2 unique without case
}

TEST_F(RequetesTable, ARowReadsItsLayoutAndRefusesABlockOneByteShort) {
  EtatEnvoiDeTest envoi;
  const std::string donnees = Creation("Bois", 4, 0);
  EXPECT_EQ(Envoyer(0x0100, 0, donnees.substr(0, donnees.size() - 1)), 0);
  EXPECT_EQ(essai::TableAteliers().Nombre(), 0u);
  EXPECT_EQ(Envoyer(0x0100, 0, donnees), 1);
  ASSERT_EQ(envoi.serveur.reponses.size(), 1u);
  EXPECT_EQ(envoi.serveur.reponses[0].donnees, std::string("\x01\x01\0\0\0", 5));
  // A parent named by an ident of no record is refused; a known one is taken as its record.
  EXPECT_EQ(Envoyer(0x0100, 0, Creation("Fer", 2, 9)), 0);
  EXPECT_EQ(Envoyer(0x0100, 0, Creation("Fer", 2, 1)), 1);
  TTableDomaine& t = essai::TableAteliers();
  EXPECT_EQ(uint32_t{ArticleDe<TArticleAtelier>(t).Parent}, t.DonnerReference(1));
}

TEST_F(RequetesTable, EachLayoutFieldTakesItsWidthAndNotOneByteMore) {
  ASSERT_TRUE(essai::CreerAtelier("Bois", 4, 0));
  struct TCas {
    TChampRequete lu;
    std::string octets;  // a whole field
  };
  const TCas cas[] = {
      {lu::Octet, "\x05"},
      {lu::Mot, std::string("\x05\x00", 2)},
      {lu::Entier, std::string("\x05\0\0\0", 4)},
      {lu::Reel, std::string(8, '\0')},
      {lu::Texte(3), "\x02" "ab" "x"},
      {lu::TexteCompte(), "\x02" "ab"},
      {lu::Octets(3), "abc"},
      {lu::Bourrage(2), "zz"},
      {lu::Reference(".ELE"), std::string("\x01\0\0\0", 4)},
      {lu::Article, std::string(31, '\0')},
  };
  for (const TCas& c : cas) {
    const TChampRequete disposition[] = {c.lu};
    const TRequeteTable ligne{0x0777, disposition, [](TContexteRequete&) { return true; }};
    for (size_t taille : {c.octets.size(), c.octets.size() - 1}) {
      TContexteRequete r(essai::TableAteliers(), ligne, 0x802A0777, 0, uint32_t(taille), c.octets.data());
      EXPECT_EQ(r.LireDisposition(), taille == c.octets.size()) << c.octets.size() << " " << taille;
      if (taille == c.octets.size()) {
        EXPECT_EQ(r.Lecteur().Reste(), 0u);
      }
    }
  }
  // The values as the routine sees them.
  const TChampRequete disposition[] = {lu::Texte(3), lu::TexteCompte(), lu::Reference(".ELE"), lu::Mot};
  const TRequeteTable ligne{0x0777, disposition, [](TContexteRequete&) { return true; }};
  const std::string octets = std::string("\x09" "abc" "\x02" "de" "\x01\0\0\0" "\x07\x01", 14);
  TContexteRequete r(essai::TableAteliers(), ligne, 0x802A0777, 0, uint32_t(octets.size()), octets.data());
  ASSERT_TRUE(r.LireDisposition());
  EXPECT_EQ(r.Texte(0), "abc");  // the length byte clamped to the capacity
  EXPECT_EQ(r.Texte(1), "de");
  EXPECT_EQ(r.Ident(2), 1u);
  EXPECT_EQ(r.Reference(2), essai::TableAteliers().DonnerReference(1));
  EXPECT_EQ(r.U16(3), 0x0107);
}

TEST_F(RequetesTable, AListRowRunsOnEachRecordUnderItsRightsAndAnswersTheIdents) {
  EtatEnvoiDeTest envoi;
  ASSERT_TRUE(essai::CreerAtelier("Bois", 4, 0));
  ASSERT_TRUE(essai::CreerAtelier("Fer", 2, 0));
  ASSERT_TRUE(essai::CreerAtelier("Verre", 1, 0));
  std::string donnees;
  TEcrivainOctets e(donnees);
  e.U16(3);
  e.U16(0);
  e.U32(3);  // idents 1, 3 and one of no record
  e.U32(1);
  e.U32(3);
  e.U32(40);
  // A count that runs past the block, then no rights: refused, nothing changed.
  EXPECT_EQ(Envoyer(0x0205, 0, donnees.substr(0, donnees.size() - 1)), 0);
  essai::g_ateliersOuverts = false;
  EXPECT_EQ(Envoyer(0x0205, 0, donnees), 0);
  EXPECT_EQ(Places(1), 4);
  essai::g_ateliersOuverts = true;
  EXPECT_EQ(Envoyer(0x0205, 0, donnees), 1);
  EXPECT_EQ(Places(1), 7);
  EXPECT_EQ(Places(2), 2);
  EXPECT_EQ(Places(3), 4);
  ASSERT_FALSE(envoi.serveur.reponses.empty());
  EXPECT_EQ(envoi.serveur.reponses.back().donnees, std::string("\x01\x02\0\0\0\x01\0\0\0\x03\0\0\0", 13));
}

TEST_F(RequetesTable, TheAnswerWriterAndTheParameterForm) {
  ASSERT_TRUE(essai::CreerAtelier("Bois", 0x0104, 0));
  EtatEnvoiDeTest envoi;
  EXPECT_EQ(Envoyer(0x0206, 1, ""), 1);
  ASSERT_EQ(envoi.serveur.reponses.size(), 1u);
  EXPECT_EQ(envoi.serveur.reponses[0].donnees, std::string("\x01\x04\x01", 3));
  EXPECT_EQ(Envoyer(0x0206, 8, ""), 0);  // no such workshop
  // The description's field change, its text in the short form.
  EXPECT_EQ(Envoyer(0x0201, 1, "\x03" "Fe"), 0);
  EXPECT_EQ(Envoyer(0x0201, 1, "\x03" "Fer"), 1);
  ASSERT_TRUE(essai::TableAteliers().RechercherParIdent(1));
  EXPECT_EQ(ArticleDe<TArticleAtelier>(essai::TableAteliers()).Nom.Lire(), "Fer");
}

TEST_F(RequetesTable, RowsAddedBesideTheDescriptionAndTheirRightsInExclusiveMode) {
  static constexpr TRequeteTable AJOUTEES[] = {
      {0x0207, {}, [](TContexteRequete&) { return true; }, TFormeRequete::Table, nullptr, RequeteDetenteurExclusif},
      {0x0206, {}, Refuser}};  // replaces the description's row
  TTableDomaine& t = essai::TableAteliers();
  t.AjouterRequetes(AJOUTEES);
  ASSERT_TRUE(essai::CreerAtelier("Bois", 4, 0));
  EXPECT_EQ(DonnerDroitsRequete(0x802A0207), RequeteDetenteurExclusif);
  EXPECT_EQ(Envoyer(0x0207, 0, ""), 1);
  EXPECT_EQ(Envoyer(0x0206, 1, ""), 0);
  t.OublierRequetes();
  EXPECT_EQ(DonnerDroitsRequete(0x802A0207), 0);
  EXPECT_EQ(Envoyer(0x0207, 0, ""), 0);  // no row names it any more
  EXPECT_EQ(Envoyer(0x0206, 1, ""), 1);
}

TEST_F(RequetesTable, ADeletionTakesTheSubWorkshopsWithIt) {
  ASSERT_TRUE(essai::CreerAtelier("Bois", 1, 0));
  const uint32_t bois = essai::TableAteliers().NumeroCourant();
  ASSERT_TRUE(essai::CreerAtelier("Chene", 1, bois));
  ASSERT_TRUE(essai::CreerAtelier("Gland", 1, essai::TableAteliers().NumeroCourant()));
  ASSERT_TRUE(essai::CreerAtelier("Fer", 1, 0));
  EXPECT_EQ(Envoyer(0x0300, 1, ""), 1);
  std::vector<std::string> restent;
  essai::TableAteliers().Parcourir(
      [&] { return restent.push_back(ArticleDe<TArticleAtelier>(essai::TableAteliers()).Nom.Lire()), false; });
  EXPECT_EQ(restent, std::vector<std::string>{"Fer"});
}

}  // namespace
}  // namespace korvale
