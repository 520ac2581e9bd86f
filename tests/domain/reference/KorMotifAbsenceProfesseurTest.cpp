/*
 * Checks the table of teacher absence reasons, first by direct calls and then by raw request codes
 * given to the handler. A successful creation leaves the new reason current, and the tests read it
 * back through that current record, so the order of calls matters.
 */
#include "domain/reference/KorMotifAbsenceProfesseur.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorPlacesGrille.h"
#include "foundation/values/Octets.h"
#include "foundation/values/TexteCourt.h"
#include "network/orders/NetTraitement.h"
#include "tests/domain/structure/ProfesseurDeTest.h"

namespace korvale {
namespace {

class MotifAbsenceProfesseur : public essai::ProfesseurDeTest {
 protected:
  void InitialiserTables() override {
    ProfesseurDeTest::InitialiserTables();
    InitialiserMotifAbsenceProfesseur();
  }
  // The request family and the colour hook are registered outside the fixture and would outlive
  // it, so the family gets an empty table and the hook is removed by name.
  void TearDown() override {
    ProfesseurDeTest::TearDown();
    EnregistrerFamilleRequetes(0x980000, 0, nullptr);
    ReglagesAffichageGrille().CouleurDeRang.Retirer("KorMotifAbsenceProfesseur");
  }
  // Sets the code as the current request before the handler runs. The tests read an answer of 1 as
  // accepted and 0 as refused.
  static uint8_t Requete(uint32_t code, const std::vector<uint8_t>& donnees, uint32_t parametre = 0) {
    DefinirRequeteCourante(code);
    return TraiterRequeteRadirir(code, parametre, uint32_t(donnees.size()), donnees.data());
  }
  // The creation request's block: colour, kind, label (26), one byte not read.
  static std::vector<uint8_t> Bloc(uint32_t couleur, uint8_t genre, const std::string& libelle) {
    // Colour 4, kind 1, label 26 (a length byte and 25 characters) and the last byte make 32.
    std::vector<uint8_t> o(32, 0);
    octets_le::EcrireU32(o.data(), couleur);
    o[4] = genre;
    EcrireTexteCourt(o.data() + 5, 25, libelle);
    o[31] = 0xEE;
    return o;
  }
  // This is a reference to the live counter: copy the value first to compare before and after.
  int32_t& Compteur() { return DonnerInfosBase(0).Compteurs[139]; }
};

TEST_F(MotifAbsenceProfesseur, ALabelIsUniqueWhateverItsCaseAndCutTo25Characters) {
  ASSERT_TRUE(CreerMotifAbsenceProfesseur("Maladie", 0x0000FF, GMA_Personnel));
  const uint32_t maladie = TableMotifAbsenceProfesseur().NumeroCourant();
  const int32_t compteur = Compteur();
  EXPECT_FALSE(CreerMotifAbsenceProfesseur("MALADIE", 0x00FF00, GMA_Administratif));
  EXPECT_EQ(Compteur(), compteur);
  EXPECT_EQ(DonnerNombreMotifsAbsenceProfesseur(), 1u);

  ASSERT_TRUE(CreerMotifAbsenceProfesseur(std::string(30, 'F'), 0x123456, GMA_Administratif));
  EXPECT_EQ(MotifAbsenceProfesseurCourant().Libelle.Lire(), std::string(25, 'F'));
  EXPECT_EQ(Compteur(), compteur + 1);
  // Looks at the first reason by its record number; the file record checked further down is again
  // that of the second one, colour 0x123456.
  ASSERT_TRUE(TableMotifAbsenceProfesseur().SurReference(maladie, [] {
    const TArticleMotifAbsenceProfesseur& m = MotifAbsenceProfesseurCourant();
    return m.Libelle.Lire() == "Maladie" && m.Couleur == 0x0000FFu && m.Genre == GMA_Personnel;
  }));
  // The week grid draws an absence in its reason's colour, grey without one.
  EXPECT_EQ(DonnerCouleurDeRang(int32_t(maladie)), 0x0000FFu);
  EXPECT_EQ(DonnerCouleurDeRang(0), 0x949494u);

  // The 36-byte file record: ident, colour, kind, label, one byte of padding.
  std::vector<uint8_t> f(36, 0xAA);
  // The buffer is prefilled with 0xAA, so the zero expected at offset 35 shows that the padding
  // byte is really written.
  TTableDomaine& t = TableMotifAbsenceProfesseur();
  ASSERT_TRUE(t.VersFichier(t.DispositionCourante(), t.Article(), f.data(), 0));
  EXPECT_EQ(octets_le::LireU32(f.data()), t.IdentCourant());
  EXPECT_EQ(octets_le::LireU32(f.data() + 4), 0x123456u);
  EXPECT_EQ(f[8], GMA_Administratif);
  EXPECT_EQ(LireTexteCourt(f.data() + 9, 25), std::string(25, 'F'));
  EXPECT_EQ(f[35], 0);
}

TEST_F(MotifAbsenceProfesseur, ClientsMayCreateReasonsAndNothingElse) {
  EXPECT_EQ(Requete(0x80980000, {}), 1);
  EXPECT_EQ(DonnerNombreMotifsAbsenceProfesseur(), 0u);
  EXPECT_EQ(Requete(0x80980100, Bloc(0x0080FF, GMA_Personnel, "Stage")), 1);
  ASSERT_EQ(DonnerNombreMotifsAbsenceProfesseur(), 1u);
  const uint32_t ident = TableMotifAbsenceProfesseur().IdentCourant();
  EXPECT_EQ(MotifAbsenceProfesseurCourant().Couleur, 0x0080FFu);
  EXPECT_EQ(MotifAbsenceProfesseurCourant().Libelle.Lire(), "Stage");
  std::vector<uint8_t> court = Bloc(0, 0, "Court");
  // Two bytes short of the 32-byte block, which is enough for a refusal.
  court.resize(30);
  std::vector<uint8_t> fichier(36, 0);
  octets_le::EcrireU32(fichier.data(), ident);
  EcrireTexteCourt(fichier.data() + 9, 25, "Autre");
  const std::vector<uint8_t> idents = Tampon({ident});
  // The first two cases are bad creations, one cut short and one a duplicate but for case. The
  // other three target the existing reason by its real ident, so an unknown record cannot explain
  // their refusal.
  for (const auto& [code, donnees, parametre] :
       {std::tuple{0x80980100u, court, 0u}, std::tuple{0x80980100u, Bloc(0, 0, "STAGE"), 0u},
        std::tuple{0x80980200u, fichier, ident}, std::tuple{0x80980300u, std::vector<uint8_t>{}, ident},
        std::tuple{0x80980301u, idents, 0u}}) {
    EXPECT_EQ(Requete(code, donnees, parametre), 0) << std::hex << code;
    EXPECT_EQ(DonnerNombreMotifsAbsenceProfesseur(), 1u) << std::hex << code;
  }
  // Both the reading and the deletion below act on the current record, so it is set explicitly
  // first.
  ASSERT_TRUE(PositionnerMotifAbsenceProfesseurSurNumero(ident));
  EXPECT_EQ(MotifAbsenceProfesseurCourant().Libelle.Lire(), "Stage");
  // The server deletes them (the year's cleaning).
  SupprimerMotifAbsenceProfesseurCourant();
  EXPECT_EQ(DonnerNombreMotifsAbsenceProfesseur(), 0u);
}

}  // namespace
}  // namespace korvale
