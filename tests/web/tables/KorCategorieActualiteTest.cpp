/*
 * Checks the table of categories and the picture kept for each one: the default entries, the rules
 * on labels and codes, and the image files. Most steps go through Requete, which gives 1 when
 * accepted and 0 when refused, and then read the table, the disk or the messages recorded in
 * envoi.serveur to confirm the effect. The fixture moves the program folder into the test's own
 * folder, so default images are written and looked up there. Requests name a category by ident,
 * which Lu turns into a record number before copying the record.
 */
#include "web/tables/KorCategorieActualite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/system/BCDirectory.h"
#include "foundation/system/BCFile.h"
#include "foundation/text/ModulesRessources.h"
#include "foundation/values/Octets.h"
#include "platform/ImageJpeg.h"
#include "tests/web/tables/TablesWebDeTest.h"

namespace korvale {
namespace {

class CategoriesActualite : public essai::TablesWebDeTest {
 protected:
  void SetUp() override {
    TablesWebDeTest::SetUp();
    ancien_ = DonnerRepertoireProgramme();
    // The program folder is global state, so the old one, saved just before, must be put back in
    // TearDown or later tests would look under this test's folder.
    DefinirRepertoireProgramme(dossier / "programme/");
  }
  void TearDown() override {
    DefinirRepertoireProgramme(ancien_);
    TablesWebDeTest::TearDown();
  }
  static TArticleCategorieActualite Lu(uint32_t ident) {
    TTableDomaine& t = TableCategorieActualite();
    return CopieArticle<TArticleCategorieActualite>(t, t.DonnerReference(ident));
  }
  // The 104-byte creation block: label, code (not used), both flags.
  static std::string Bloc(const std::string& libelle, const std::string& code = "X") {
    // 51 + 51 + 1 + 1 makes the 104 bytes. The flags differ, 0 then 1, so that swapping them would
    // show in IndicateurB.
    return essai::TDonnees().Texte(libelle, 51).Texte(code, 51).U8(0).U8(1).octets;
  }
  static std::string Jpeg(int32_t cote) {
    const std::vector<uint8_t> rgba(size_t(cote) * size_t(cote) * 4, 200);
    const std::vector<uint8_t> j = EncoderJpeg(cote, cote, rgba.data());
    return std::string(j.begin(), j.end());
  }
  // The entries of the last image list: ident and size.
  std::vector<std::pair<uint32_t, uint64_t>> ListeImages() const {
    std::vector<std::pair<uint32_t, uint64_t>> entrees;
    for (const auto& m : envoi.serveur.reponses) {
      if (m.code != 0x80730001) continue;
      // Starting afresh on each matching message leaves just the last list.
      entrees.clear();
      const auto* p = reinterpret_cast<const uint8_t*>(m.donnees.data());
      // Byte 0 is skipped; then each entry is a 4-byte ident, an 8-byte size and that many bytes
      // of image. An entry of size 0 takes 12 bytes, one of size 300 takes 312, and the loop ends
      // when no full 12-byte header is left.
      size_t i = 1;
      while (i + 12 <= m.donnees.size()) {
        const uint64_t taille = octets_le::LireU64(p + i + 4);
        entrees.emplace_back(octets_le::LireU32(p + i), taille);
        i += 12 + taille;
      }
    }
    return entrees;
  }
  std::string DerniereReponse(uint32_t code) const {
    for (auto m = envoi.serveur.reponses.rbegin(); m != envoi.serveur.reponses.rend(); ++m)
      if (m->code == code) return m->donnees;
    return {};
  }
  std::string ancien_;
};

TEST_F(CategoriesActualite, ANewBaseHasTheFourDefaultsWhichComeBackWhenRenamed) {
  ASSERT_EQ(TableCategorieActualite().Nombre(), 4u);
  const std::string libelles[] = {"Sorties", "Ev\xE9nements sportifs", "Ev\xE9nements artistiques", "Divers"};
  for (uint32_t ident = 1; ident <= 4; ++ident) {
    const auto c = Lu(ident);
    EXPECT_EQ(c.Libelle.Lire(), libelles[ident - 1]);
    EXPECT_EQ(c.Code.Lire(), c.Libelle.Lire());
    EXPECT_EQ(c.IndicateurA, 1);
    EXPECT_EQ(c.IndicateurB, 1);
  }
  EXPECT_EQ(Requete(0x80730000, 0), 1);  // the routine every load runs
  EXPECT_EQ(TableCategorieActualite().Nombre(), 4u);
  // A renamed default comes back; its code, held by the renamed one, is then its ident.
  EXPECT_EQ(Requete(0x80730201, 1, essai::TDonnees().U8(6).octets + "Sortir"), 1);
  EXPECT_EQ(Requete(0x80730000, 0), 1);
  ASSERT_EQ(TableCategorieActualite().Nombre(), 5u);
  EXPECT_EQ(Lu(5).Libelle.Lire(), "Sorties");
  EXPECT_EQ(Lu(5).Code.Lire(), "5");
  EXPECT_EQ(Lu(1).Code.Lire(), "Sorties");
}

TEST_F(CategoriesActualite, AClientsCategoryHasItsIdentAsCodeAndLabelsStayUnique) {
  EXPECT_EQ(Requete(0x80730100, 0, Bloc("Voyages", "ignored")), 1);
  const uint32_t ident = TableCategorieActualite().IdentCourant();
  EXPECT_EQ(Lu(ident).Code.Lire(), std::to_string(ident));
  EXPECT_EQ(Lu(ident).IndicateurB, 1);
  // Uniqueness ignores case: VOYAGES collides with Voyages here, and divers with the default
  // Divers on the next line.
  EXPECT_EQ(Requete(0x80730100, 0, Bloc("VOYAGES")), 0);
  EXPECT_EQ(Requete(0x80730201, ident, essai::TDonnees().U8(6).octets + "divers"), 0);
  EXPECT_EQ(Lu(ident).Libelle.Lire(), "Voyages");
  EXPECT_EQ(Requete(0x80730202, ident, essai::TDonnees().U8(7).octets), 1);
  EXPECT_EQ(Lu(ident).IndicateurA, 7);
  EXPECT_EQ(Requete(0x80730301, 0, essai::TDonnees().U32(1).U32(ident).octets), 0);
}

TEST_F(CategoriesActualite, ImagesComeFromTheBaseFolderElseTheDefaultOne) {
  ASSERT_TRUE(TDirectory::Creer(DonnerRepertoireImagesCategoriesParDefaut()));
  const std::string defaut = Jpeg(8);
  ASSERT_TRUE(TFile::EcrireEntier(DonnerRepertoireImagesCategoriesParDefaut() + "2.jpg", defaut.data(), defaut.size()));
  // A stored image is re-encoded in the base's folder and the clients are told.
  EXPECT_EQ(Requete(0x80730002, 3, Jpeg(16)), 1);
  EXPECT_TRUE(TFile::Existe(DonnerRepertoireImagesCategoriesBase() + "3.jpg"));
  ASSERT_FALSE(envoi.serveur.requetes.empty());
  EXPECT_EQ(envoi.serveur.requetes.back().code, 0x80730003u);

  EXPECT_EQ(Requete(0x80730001, 0), 1);
  const auto liste = ListeImages();
  ASSERT_EQ(liste.size(), 4u);
  // Categories without a picture are listed too, with size 0: 1 and 4 have none, 2 takes the
  // default folder's file and 3 the stored one.
  for (const auto& [ident, taille] : liste) EXPECT_EQ(taille > 0, ident == 2 || ident == 3) << ident;
  // One image: the base folder's file alone.
  EXPECT_EQ(Requete(0x80730004, 2), 1);
  // Category 2 has a picture in the default folder alone, so this request succeeds but returns a
  // single byte, where the list above fell back on the default.
  EXPECT_EQ(DerniereReponse(0x80730004), std::string(1, '\1'));
  EXPECT_EQ(Requete(0x80730004, 3), 1);
  EXPECT_GT(DerniereReponse(0x80730004).size(), 100u);
  EXPECT_EQ(Requete(0x80730004, 99), 0);
}

TEST_F(CategoriesActualite, AReceivedImageThatIsNoJpegStoresNothing) {
  const std::string entiere = Jpeg(32);
  // Half a file still starts like a JPEG, so a check of the first bytes alone would let it
  // through.
  const std::string cas[] = {"not a picture", entiere.substr(0, entiere.size() / 2), std::string()};
  for (const std::string& donnees : cas) {
    EXPECT_EQ(Requete(0x80730002, 1, donnees), 0);
    EXPECT_FALSE(TFile::Existe(DonnerRepertoireImagesCategoriesBase() + "1.jpg"));
  }
  // The image is valid here, so the refusal can only come from ident 77.
  EXPECT_EQ(Requete(0x80730002, 77, entiere), 0);  // no such category
}

TEST_F(CategoriesActualite, DeletingACategoryDeletesItsImage) {
  EXPECT_EQ(Requete(0x80730002, 4, Jpeg(8)), 1);
  ASSERT_TRUE(TFile::Existe(DonnerRepertoireImagesCategoriesBase() + "4.jpg"));
  EXPECT_EQ(Requete(0x80730300, 4), 1);
  EXPECT_FALSE(TFile::Existe(DonnerRepertoireImagesCategoriesBase() + "4.jpg"));
  EXPECT_EQ(TableCategorieActualite().Nombre(), 3u);
}

}  // namespace
}  // namespace korvale
