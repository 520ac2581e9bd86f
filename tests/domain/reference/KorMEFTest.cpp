/*
 * Checks the MEF table together with the programmes and class relations that refer to it: what a
 * deletion clears, how records are laid out in files of different versions, and how a teachers'
 * file is matched with the MEFs already present. Creations return through the current record, and
 * deletion acts on that record too, so tests position the table before they delete or modify.
 */
#include "domain/reference/KorMEF.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orders/KorOrdreReseau.h"
#include "foundation/objects/Flux.h"
#include "foundation/values/Octets.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/OrdreReseau.h"
#include "tests/domain/reference/ServiceDeTest.h"

namespace korvale {
namespace {

// The school set-up (classes, subjects, services, students) with the three MEF tables.
class MEFs : public essai::ScolariteDeTest {
 protected:
  // The inherited set-up runs first, then the network orders, then the MEF unit.
  void AvantBase() override {
    ScolariteDeTest::AvantBase();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserMEF();
  }
  void TearDown() override {
    ScolariteDeTest::TearDown();
    for (uint32_t famille : {0x1C0000u, 0x1D0000u, 0x1E0000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  // Returns the new record's number, read from the current record, or 0 when the creation is
  // refused. The second code is the same "SPE" for every MEF made here, which the searches below
  // rely on.
  static uint32_t MEF(const std::string& formation, const std::string& libelle) {
    return CreerMEF(formation, "SPE", libelle) ? TableMEF().NumeroCourant() : 0;
  }
};

TEST_F(MEFs, DeletingAMEFTakesItsProgrammesRelationsAndReferences) {
  const uint32_t mef = MEF("100", "6EME"), autre = MEF("101", "5EME");
  const uint32_t classe = CreerC("6A"), matiere = CreerM("MATHS");
  ASSERT_NE(classe, 0u);
  ASSERT_TRUE(CreerRelationClasseMEF(classe, mef));
  // The class has two MEFs and the first one linked is given as its own. Once that one is deleted,
  // the second takes its place.
  ASSERT_TRUE(CreerRelationClasseMEF(classe, autre));
  ASSERT_TRUE(CreerProgrammeMEF(matiere, mef, ModaliteProgrammeMEF('S')));
  const uint32_t programme = TableProgrammeMEF().NumeroCourant();
  // Two modalities of one subject and MEF; the same modality twice is refused.
  EXPECT_TRUE(CreerProgrammeMEF(matiere, mef, ModaliteProgrammeMEF('O')));
  EXPECT_FALSE(CreerProgrammeMEF(matiere, mef, ModaliteProgrammeMEF('S')));
  EXPECT_EQ(ModaliteProgrammeMEF('Z'), 0);
  const uint32_t service = CreerS(1, matiere, 0, classe, 0);
  // The record is copied, changed and written back whole while the table is positioned on this
  // service.
  ASSERT_TRUE(TableService().SurReference(service, [&] {
    TArticleService c = ArticleDe<TArticleService>(TableService());
    c.Programme = programme;
    return ModifierArticleService(c);
  }));
  const uint32_t eleve = CreerE("DURAND");
  TArticleEleve e = Lire(DonnerNumeroEleve(eleve));
  // The two fields refer to different MEFs, so the end of the test can show that only the
  // reference to the deleted one is cleared.
  e.MEFCourant = mef;
  e.MEFPrecedent = autre;
  ASSERT_TRUE(table->SurReference(eleve, [&] { return table->ModifierArticle(reinterpret_cast<const uint8_t*>(&e)); }));
  // SupprimerMEF takes no argument and deletes the current record. Without this positioning it
  // could act on the MEF created last, which must survive.
  ASSERT_TRUE(LireArticleXi(TableMEF().Xi(), mef));
  EXPECT_TRUE(MEFEstUtilise());
  EXPECT_EQ(DonnerMEFDeClasse(classe), mef);

  ASSERT_TRUE(SupprimerMEF());
  EXPECT_FALSE(TableMEF().Existe(mef));
  // Both programmes, one for each modality, belonged to the deleted MEF. The service that used one
  // stays, with its reference set to 0.
  EXPECT_EQ(TableProgrammeMEF().Nombre(), 0u);
  EXPECT_EQ(LireS(service).Programme, 0u);
  EXPECT_EQ(DonnerMEFDeClasse(classe), autre);
  const TArticleEleve apres = Lire(DonnerNumeroEleve(eleve));
  EXPECT_EQ(apres.MEFCourant, 0u);
  EXPECT_EQ(apres.MEFPrecedent, autre);
}

TEST_F(MEFs, LayoutsByVersionAndTheNationalCodeOrder) {
  EXPECT_EQ(TableMEF().DispositionDeVersion({"", 10, 0, 0, 5}).Taille, 60);
  // The 12 extra bytes hold the national code, 11 characters after a length byte. The single-file
  // form of the same version does without them.
  EXPECT_EQ(TableMEF().DispositionDeVersion({"", 10, 0, 1, 0}).Taille, 72);
  EXPECT_EQ(TableMEF().DispositionMonoFichierDeVersion({"", 10, 0, 1, 0}).Taille, 60);
  // A 60-byte record reads with an empty national code; written back it stays 60 bytes.
  std::vector<uint8_t> fichier(60, 0);
  octets_le::EcrireU32(fichier.data(), 9);
  EcrireTexteCourt(fichier.data() + 4, 6, "100");
  EcrireTexteCourt(fichier.data() + 18, 40, "SIXIEME");
  TArticleMEF a{};
  const TDispositionFichier& ancienne = TableMEF().DispositionDeVersion({"", 10, 0, 0, 5});
  ASSERT_TRUE(TableMEF().VersMemoire(ancienne, fichier.data(), reinterpret_cast<uint8_t*>(&a), 0));
  EXPECT_EQ(a.Libelle.Lire(), "SIXIEME");
  EXPECT_EQ(a.CodeMEF.Lire(), "");
  // Filled in on purpose: the 60-byte layout has no room for the code, so the guard bytes after
  // the record show whether it was written all the same.
  a.CodeMEF.Ecrire("10010012110");
  std::vector<uint8_t> reecrit(72, 0xEE);
  ASSERT_TRUE(TableMEF().VersFichier(ancienne, reinterpret_cast<const uint8_t*>(&a), reecrit.data(), 1));
  EXPECT_EQ(reecrit[60], 0xEE);  // nothing past the declared size
  // The national code through its order.
  const uint32_t mef = MEF("100", "6EME");
  // The 15 characters are cut to the 11 the field holds.
  EXPECT_TRUE(ModifierCodeMEF("100100121109999"));
  ASSERT_TRUE(LireArticleXi(TableMEF().Xi(), mef));
  EXPECT_EQ(MEFCourant().CodeMEF.Lire(), "10010012110");
  EXPECT_FALSE(ModifierCodeMEFDeNumero(999, "1"));
  // The codes are compared without regard to case.
  EXPECT_TRUE(RechercherMEF("100", "spe"));
  EXPECT_FALSE(RechercherMEF("100", "AUT"));
}

// A teachers' file's MEFs are matched by ident, else by codes and label, else made; none is
// inserted as it stands.
TEST_F(MEFs, ATeachersFileMatchesItsMEFsOrMakesThem) {
  const uint32_t existant = MEF("100", "6EME");
  std::string octets;
  for (const auto& [ident, formation, libelle] : {std::tuple{900u, "100", "6EME"}, std::tuple{901u, "200", "5EME"}}) {
    uint8_t r[60] = {};
    // Each text takes a length byte and its full width, so the fields follow at 4, 4 + 7 = 11 and
    // 11 + 7 = 18, and the last ends within the 60 bytes.
    octets_le::EcrireU32(r, ident);
    EcrireTexteCourt(r + 4, 6, formation);
    EcrireTexteCourt(r + 11, 6, "SPE");
    EcrireTexteCourt(r + 18, 40, libelle);
    octets.append(reinterpret_cast<const char*>(r), sizeof r);
  }
  // The correspondences must exist before the file is read, as the reading notes in them which
  // ident each file ident became; they are destroyed only after the translations below.
  CreerCorrespondances();
  {
    // The mode lasts as long as this object, so the block limits it to the reading.
    TModeFichierProfesseur mode;
    TFluxMemoire flux(octets);
    DonnerTableMonoFichier(".MEF")->Lire(flux, 2, {"", 10, 0, 1, 0});
  }
  // Record 900 has the codes and label of the MEF already there and joins it; only 901 adds a
  // record.
  EXPECT_EQ(TableMEF().Nombre(), 2u);
  int32_t ident = 900;
  // The ident is replaced in place, so the variable is set again before each translation.
  ASSERT_TRUE(TraduireIdentFichier(ident, 23));
  EXPECT_EQ(uint32_t(ident), DonnerIdentMEF(existant));
  ident = 901;
  ASSERT_TRUE(TraduireIdentFichier(ident, 23));
  ASSERT_TRUE(PositionnerMEFSurNumero(uint32_t(ident)));
  EXPECT_EQ(MEFCourant().Libelle.Lire(), "5EME");
  DetruireCorrespondances();
}

}  // namespace
}  // namespace korvale
