/*
 * Checks the table of functions, whose records pair a label with an inspector byte. A new base
 * starts with six defaults, among them the inspector and teacher functions, which can be renamed
 * but not deleted. The tests follow uniqueness by label and byte, the conversion of older records
 * that lack the byte, the mono-file read, and the requests. Each test opens a base of its own, and
 * many calls work on the function left current by the one before.
 */
#include "domain/reference/KorFonction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/objects/Flux.h"
#include "foundation/values/Octets.h"
#include "netbase/FormatterEssai.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/NetTraitement.h"
#include "tests/domain/structure/DomaineDeTest.h"

namespace korvale {
namespace {

class Fonctions : public ::testing::Test {
 protected:
  void SetUp() override {
    // The table is registered before the base is created, so that the base includes it and
    // receives its defaults.
    essai::PreparerDomaineDeTest();
    InitialiserFonction();
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
  }
  void TearDown() override {
    // The base is released while the domain it relies on is still set up.
    base.reset();
    essai::OublierDomaineDeTest();
    EnregistrerFamilleRequetes(0x5F0000, 0, nullptr);
  }
  static uint8_t Requete(uint32_t code, uint32_t parametre, const std::vector<uint8_t>& donnees) {
    DefinirRequeteCourante(code);
    return TraiterRequeteRadirir(code, parametre, uint32_t(donnees.size()), donnees.data());
  }
  // Builds a text field of fixed width: a length byte, then up to largeur - 1 characters, the rest
  // zero. A width of 31 gives 30 characters.
  static std::vector<uint8_t> Texte(const std::string& t, size_t largeur) {
    std::vector<uint8_t> o(largeur);
    EcrireTexteCourt(o.data(), largeur - 1, t);
    return o;
  }
  // A reference to the live counter of function idents, not a copy; a test that wants the earlier
  // value has to store it.
  int32_t& Compteur() { return DonnerInfosBase(0).Compteurs[95]; }

  essai::TDossierEssai dossier{"fonction"};
  essai::PBaseDomaineDeTest base;
};

TEST_F(Fonctions, ANewBaseHoldsTheSixReservedDefaults) {
  EXPECT_EQ(TableFonction().Nombre(), 6u);
  const uint32_t ipr = DonnerFonctionIPR();
  ASSERT_NE(ipr, 0u);
  EXPECT_NE(DonnerFonctionProfesseur(), 0u);
  // The inspector label with the ordinary byte is another function.
  EXPECT_FALSE(RechercherFonction(TexteFonction("KorFonctionIPR"), 0));
  for (uint32_t reservee : {ipr, DonnerFonctionProfesseur()}) {
    // SupprimerFonctionCourante acts on the current record, so each reserved function is read
    // first.
    ASSERT_TRUE(LireArticleXi(TableFonction().Xi(), reservee));
    EXPECT_FALSE(SupprimerFonctionCourante());
    EXPECT_TRUE(EstArticleFonction(reservee));
  }
  // Reserved functions can be renamed; a school's own function can be deleted.
  EXPECT_TRUE(RenommerFonction(DonnerNumeroFonction(ipr), "Inspecteur"));
  EXPECT_EQ(DonnerLibelleFonction(ipr), "Inspecteur");
  ASSERT_TRUE(CreerFonction("Documentaliste", 0));
  const uint32_t doc = TableFonction().NumeroCourant();
  EXPECT_TRUE(SupprimerFonctionCourante());
  EXPECT_FALSE(EstArticleFonction(doc));
}

// The key is the label, compared without regard for case, together with the inspector byte. A
// refused creation leaves the counter as it was; the same label with byte 1 is accepted and raises
// it by one.
TEST_F(Fonctions, ALabelExistsOncePerInspectorByte) {
  const int32_t compteur = Compteur();
  EXPECT_FALSE(CreerFonction(TexteFonction("KorFonctionCPE"), 0));
  EXPECT_FALSE(CreerFonction("cpe", 0));
  EXPECT_EQ(Compteur(), compteur);
  EXPECT_TRUE(CreerFonction(TexteFonction("KorFonctionCPE"), 1));
  EXPECT_EQ(Compteur(), compteur + 1);
  // The current function is the one just created with byte 1, so "IPR" is already taken for that
  // byte.
  EXPECT_FALSE(RenommerFonctionCourante("IPR"));  // the inspector function's label
  // Labels are cut, not refused, when too long: 40 characters are stored as 30.
  EXPECT_TRUE(CreerFonction(std::string(40, 'x'), 0));
  EXPECT_EQ(FonctionCourante().Libelle.Lire(), std::string(30, 'x'));
}

TEST_F(Fonctions, OldRecordsTakeTheInspectorByteFromTheLabel) {
  const TDispositionFichier& ancienne = TableFonction().DispositionDeVersion({"", 9, 5, 0, 0});
  // An old record is the ident (4), the length byte (1) and 30 characters, 35 bytes held in 36,
  // with no inspector byte.
  ASSERT_EQ(ancienne.Taille, 36);
  // The byte is deduced by an exact comparison with the inspector label: "ipr" in small letters
  // gives 0, unlike the search for duplicates, which ignores case.
  for (const auto& [libelle, inspecteur] : std::vector<std::pair<std::string, uint8_t>>{
           {TexteFonction("KorFonctionIPR"), 1}, {"ipr", 0}, {"Professeur", 0}}) {
    std::vector<uint8_t> fichier(36);
    octets_le::EcrireU32(fichier.data(), 7);
    EcrireTexteCourt(fichier.data() + 4, 30, libelle);
    TArticleFonction a{};
    ASSERT_TRUE(TableFonction().VersMemoire(ancienne, fichier.data(), reinterpret_cast<uint8_t*>(&a), 0));
    EXPECT_EQ(a.Ident, 7u);
    EXPECT_EQ(a.Inspecteur, inspecteur) << libelle;
  }
  EXPECT_EQ(TableFonction().DispositionDeVersion({"", 10, 0, 0, 0}).Taille, 40);
}

TEST_F(Fonctions, AMonoFileOlderThan9GivesExactlyTheDefaults) {
  // Added so that the last check can show that nothing but the defaults is there after the read.
  ASSERT_TRUE(CreerFonction("Documentaliste", 0));
  const TTableMonoFichier* forme = DonnerTableMonoFichier(".FCT");
  ASSERT_NE(forme, nullptr);
  // A mono-file is read into an empty table.
  forme->Vider();
  ASSERT_EQ(TableFonction().Nombre(), 0u);
  TFluxMemoire flux;
  // No record is announced and the stream is empty; for version 8 the read itself puts the six
  // defaults in place.
  forme->Lire(flux, 0, {"", 8, 0, 0, 0});
  EXPECT_EQ(TableFonction().Nombre(), 6u);
  EXPECT_NE(DonnerFonctionIPR(), 0u);
  EXPECT_FALSE(RechercherFonction("Documentaliste", 0));
}

TEST_F(Fonctions, Requests) {
  // 31 bytes of label followed by the inspector byte make 32; without the last one the creation is
  // refused.
  std::vector<uint8_t> creation = Texte("Documentaliste", 31);
  creation.push_back(0);
  EXPECT_EQ(Requete(0x805F0100, 0, std::vector<uint8_t>(creation.begin(), creation.end() - 1)), 0);  // short
  EXPECT_EQ(TableFonction().Nombre(), 6u);
  EXPECT_EQ(Requete(0x805F0100, 0, creation), 1);
  const uint32_t ident = TableFonction().IdentCourant();
  EXPECT_EQ(Requete(0x805F0200, ident, Texte("Documentaliste CDI", 31)), 1);
  EXPECT_EQ(DonnerLibelleFonctionCourante(), "Documentaliste CDI");
  // The length byte says 10 and only two characters follow. The handler has to check this before
  // reading the text.
  std::vector<uint8_t> court = {10, 'a', 'b'};  // the length runs past the data
  EXPECT_EQ(Requete(0x805F0200, ident, court), 0);
  // A reserved function is refused by request just as by the direct call; the school's own is
  // deleted, which brings the table back to six.
  EXPECT_EQ(Requete(0x805F0300, DonnerNumeroFonction(DonnerFonctionIPR()), {}), 0);
  EXPECT_EQ(Requete(0x805F0300, ident, {}), 1);
  EXPECT_EQ(TableFonction().Nombre(), 6u);
}

}  // namespace
}  // namespace korvale
