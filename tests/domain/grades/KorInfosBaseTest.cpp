/*
 * Tests the settings record kept for each base: how the index stack selects a base, how binary
 * blocks are read by version, and how a copy is edited without touching the stored record. A
 * served loop with two clients then checks how display flags sent by one of them are stored and
 * answered. The records are global and reached by base index, so several tests pin the index with
 * a scoped object first.
 */
#include "domain/grades/KorInfosBase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "domain/reference/KorModificationParametresBase.h"
#include "foundation/objects/Exception.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/values/Octets.h"
#include "tests/domain/structure/DomaineServiDeTest.h"

namespace korvale {
namespace {

TEST(InfosBase, TheBaseIndexStackPopsOnEveryWayOutAndAnEmptyStackLeavesTheBase) {
  TIndiceBaseTemporaire depart(0);
  DepilerIndiceBase();  // empty: nothing
  EXPECT_EQ(IndiceBaseCourante(), 0);
  // The inner object leaves by the normal end of its block, the outer one by stack unwinding. Both
  // must pop, or the index and depth checked after the throw would be wrong.
  EXPECT_THROW(
      {
        TBaseEmpilee autre(2);
        EXPECT_EQ(IndiceBaseCourante(), 2);
        {
          TBaseEmpilee principale(0);
          EXPECT_EQ(IndiceBaseCourante(), 0);
        }
        EXPECT_EQ(IndiceBaseCourante(), 2);
        throw std::runtime_error("sortie");
      },
      std::runtime_error);
  EXPECT_EQ(IndiceBaseCourante(), 0);
  EXPECT_EQ(ProfondeurPileIndicesBase(), 0);
}

TEST(InfosBase, TheRawReadersTakeTheirBlocksByVersionAndRefuseAShortStream) {
  TIndiceBaseTemporaire depart(0);
  const double premierJour = EncoderDate(2008, 9, 1);
  ParametresBase().DebutAnneeScolaire = premierJour;
  // A non-zero filler shows which bytes really came from the stream, since the target block starts
  // at zero.
  std::string octets(48, '\x07');
  struct Cas {
    TypeVersion version;
    int64_t lus;
    double fin;  // the block's last field
  };
  // Version 8.5 supplies 40 bytes, and the last 8 are computed as the school year's start plus 364
  // days. Version 9 reads all 48, so the final byte is the filler 7.
  const Cas cas[] = {{{"", 8, 5, 0, 0}, 40, premierJour + 364}, {{"", 9, 0, 0, 0}, 48, 0}};
  for (const Cas& c : cas) {
    TFluxMemoire flux(octets);
    uint8_t bloc[48] = {};
    LireBlocInfosBase48(flux, bloc, c.version);
    EXPECT_EQ(flux.Position(), c.lus);
    if (c.lus == 40)
      EXPECT_EQ(octets_le::LireDouble(bloc + 40), c.fin);
    else
      EXPECT_EQ(bloc[47], 7);
  }
  // The older display options: 6 bytes skipped before 9.0.0 only.
  TFluxMemoire options(std::string(6, '\0'));
  // Run first because it must consume nothing, leaving the six bytes for the older version below.
  LireParametresAffichageAbsenceAvant9(options, {"", 9, 0, 0, 0});
  EXPECT_EQ(options.Position(), 0);
  LireParametresAffichageAbsenceAvant9(options, {"", 8, 9, 9, 9});
  EXPECT_EQ(options.Position(), 6);
  // A stream that ends early raises the read error.
  TFluxMemoire court(std::string(55, '\0'));
  uint8_t bloc56[56];
  EXPECT_THROW(LireBlocInfosBase56(court, bloc56), EReadError);
  // One byte short of the 40 that a version before 9 needs; the 55 bytes above are likewise one
  // short of 56.
  TFluxMemoire court48(std::string(39, '\0'));
  uint8_t bloc48[48];
  EXPECT_THROW(LireBlocInfosBase48(court48, bloc48, {"", 8, 0, 0, 0}), EReadError);
}

TEST(InfosBase, ACopyOfTheRecordTakesTheTeacherDeletionOptionDirectly) {
  TypeInfosBase copie = DonnerInfosBase(0);
  const uint8_t avant = DonnerParametreAffichageAbsence(DonnerInfosBase(0));
  // Flipping the low bit gives a value different from the stored one whatever that was, so a write
  // reaching base 0 would show.
  ModifierParametreAffichageAbsence(copie, uint8_t(avant ^ 1));
  EXPECT_EQ(DonnerParametreAffichageAbsence(copie), avant ^ 1);
  EXPECT_EQ(DonnerParametreAffichageAbsence(DonnerInfosBase(0)), avant);
}

class InfosBaseServie : public essai::DomaineServi {
 protected:
  InfosBaseServie() : DomaineServi("infos-base-boucle") {}
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserModificationParametresBase();
    InitialiserInfosBase();
    ASSERT_NO_FATAL_FAILURE(Servir());
  }
  // The served base is shut down before the hooks and the request family are emptied, so that
  // later tests don't inherit them.
  void TearDown() override {
    DomaineServi::TearDown();
    CrochetsParametresBase() = {};
    EnregistrerFamilleRequetes(0x060000, 0, nullptr);
  }
};

TEST_F(InfosBaseServie, TheDisplayFlagsGoBackToTheSenderAndToNoOtherClient) {
  ASSERT_NO_FATAL_FAILURE(Connecter());
  for (ClientDeTest* c : {&premier, &second})
    c->tcp.ExecuterRequete = [c](TCommunicationTcp&, uint32_t, uint32_t n, const uint8_t* p, uint32_t, uint32_t code) {
      c->recus[code].emplace_back(p, p + n);
    };
  // Alternating 0 and 1 makes a shift by one byte visible. The first flag is 0, which the refusal
  // check at the end relies on.
  std::vector<uint8_t> drapeaux(17);
  for (size_t i = 0; i < drapeaux.size(); ++i) drapeaux[i] = uint8_t(i % 2);
  premier.tcp.EnvoyerRequete({premier.cnx, DestConnexion}, 0x80060016, uint32_t(drapeaux.size()), drapeaux.data(), 0);
  // The sender gets two messages: a reply whose first byte is 1 for accepted, then the flags under
  // the request's own code.
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return premier.Nombre(CM_REPONDRE_REQUETE) == 1; }));
  EXPECT_EQ(premier.recus[CM_REPONDRE_REQUETE][0][0], 1);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return premier.Nombre(0x80060016) == 1; }));
  EXPECT_EQ(premier.recus[0x80060016][0], drapeaux);
  EXPECT_EQ(second.Nombre(0x80060016), 0u);
  EXPECT_EQ(std::memcmp(ParametresBase(0).ParametresAffichageAbsence, drapeaux.data(), 17), 0);

  // Sixteen bytes are refused and change nothing.
  const std::vector<uint8_t> court(16, 1);
  premier.tcp.EnvoyerRequete({premier.cnx, DestConnexion}, 0x80060016, uint32_t(court.size()), court.data(), 0);
  // Replies accumulate under one code, so the refusal is the second entry, at index 1.
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return premier.Nombre(CM_REPONDRE_REQUETE) == 2; }));
  EXPECT_EQ(premier.recus[CM_REPONDRE_REQUETE][1][0], 0);
  // Still the 0 stored earlier; applying the short block would have put 1 here.
  EXPECT_EQ(ParametresBase(0).ParametresAffichageAbsence[0], 0);
}

TEST(InfosBase, ANewBaseShowsEveryAbsenceDisplayFlag) {
  TIndiceBaseTemporaire depart(0);
  // Saved by value, as the defaults overwrite base 1 in place. The checks are EXPECT, which don't
  // leave the test, so the restore below runs even when one fails.
  TypeInfosBase sauve = DonnerInfosBase(1);
  InitialiserOptionsParDefaut(1);
  for (uint8_t drapeau : ParametresBase(1).ParametresAffichageAbsence) EXPECT_EQ(drapeau, 1);
  DonnerInfosBase(1) = sauve;
}

}  // namespace
}  // namespace korvale
