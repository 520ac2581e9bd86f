// The base written for a guest teacher over the domain's own teacher table: the slices of sent
// items go out empty, the teacher table stands on that teacher while the base is written, and
// is back where it was afterwards.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "domain/structure/KorProfesseur.h"
#include "foundation/objects/Flux.h"
#include "foundation/text/BinaryFormatter.h"
#include "netbase/FormatterEssai.h"
#include "netbase/NetFichier.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/netbase/domain/TableKorEssai.h"
#include "web/streams/FluxBase.h"

namespace korvale {
namespace {

PXi g_tables[NOMBRE_BASES][3];

class FluxBaseProfesseur : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserProfesseur();
    EnregistrerDeclarationTableDomaine(".ENV", [](TKorCustomNetBase& b) {
      essai::DeclarerTableKorEssai(b, 97, ".ENV", &g_tables[b.DonnerIndex()][0]);
    });
    EnregistrerDeclarationTableDomaine(".SMS", [](TKorCustomNetBase& b) {
      essai::DeclarerTableKorEssai(b, 61, ".SMS", &g_tables[b.DonnerIndex()][1]);
    });
    EnregistrerDeclarationTableDomaine(".SUI", [](TKorCustomNetBase& b) {
      essai::DeclarerTableKorEssai(b, 102, ".SUI", &g_tables[b.DonnerIndex()][2]);
    });
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
    InitialiserFluxBase();
  }
  void TearDown() override {
    PositionneurProfesseurFluxBase().Retirer("FluxBase");
    base.reset();
    essai::OublierDomaineDeTest();
  }
  // The size of each file's content in the stream, by extension.
  std::map<std::string, int64_t> Tailles(const std::string& code, int32_t professeur) {
    TFluxMemoire flux;
    EcrireBaseDansFlux(*base, flux, code, professeur);
    flux.DefinirPosition(0);
    TBinaryFormatterWithSize f(&flux, false);
    std::string nom;
    EXPECT_GT(f.LireString(nom), 0);
    std::map<std::string, int64_t> tailles;
    for (int32_t i = 0; i < base->DonnerNombreFichiers(); ++i) {
      TFluxMemoire contenu;
      EXPECT_NE(f.LireContenuFlux(contenu), -1);
      tailles[base->DonnerFichier(i)->DonnerExtension()] = contenu.Taille();
    }
    return tailles;
  }

  essai::TDossierEssai dossier{"fluxbase-professeur"};
  essai::PBaseDomaineDeTest base;
};

TEST_F(FluxBaseProfesseur, AGuestTeachersBaseIsWrittenOnThatTeacherAndTheTableIsPutBack) {
  TableProfesseur().Compteur() = 40;
  ASSERT_TRUE(CreerProfesseur("MARTIN", "Anne"));
  ASSERT_EQ(TableProfesseur().IdentCourant(), 41u);
  ASSERT_TRUE(CreerProfesseur("DURAND", "Paul"));
  const uint32_t durand = TableProfesseur().NumeroCourant();

  // While held, the teacher of that ident is current; then the table is where it was.
  const std::function<void()> retablir = PositionneurProfesseurFluxBase()(41);
  EXPECT_EQ(ProfesseurCourant().Ident, 41u);
  retablir();
  EXPECT_EQ(TableProfesseur().NumeroCourant(), durand);

  // Only the guest code with a teacher is that teacher's view; the table is back on the record
  // it stood on after every write.
  const std::map<std::string, int64_t> entiere = Tailles("INV", 0);
  EXPECT_EQ(TableProfesseur().NumeroCourant(), durand);
  EXPECT_EQ(entiere.count(".ENV") + entiere.count(".SMS") + entiere.count(".SUI"), 3u);
  struct TCas {
    const char* code;
    int32_t professeur;
    bool vueProfesseur;
  } cas[] = {{"INV", 41, true}, {"ABC", 41, false}, {"ABC", 0, false}};
  for (const TCas& c : cas) {
    SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.professeur));
    const std::map<std::string, int64_t> vue = Tailles(c.code, c.professeur);
    EXPECT_EQ(TableProfesseur().NumeroCourant(), durand);
    ASSERT_EQ(entiere.size(), vue.size());
    for (const auto& [extension, taille] : entiere) {
      SCOPED_TRACE(extension);
      EXPECT_GT(taille, 0);
      EXPECT_EQ(vue.at(extension), c.vueProfesseur && EstFichierMasqueProfesseur(extension) ? 0 : taille);
    }
  }
}

}  // namespace
}  // namespace korvale
