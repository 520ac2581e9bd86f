/*
 * Checks the service categories on a school base built by the shared test class: label rules,
 * requests, what a deletion does to the services, and the merge of a teacher's file. The tests
 * handle a category by its ident, while a service stores the category's record number, so the
 * helpers convert between the two. They also lean on the current record: a creation leaves its
 * category current, and its ident is read from there. Requests enter through the general
 * dispatcher, and the deletion test then reads the notices sent as a result.
 */
#include "domain/grades/KorCategorieService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/values/Octets.h"
#include "netbase/FormatterEssai.h"
#include "netbase/NetXiKor.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "tests/domain/reference/ServiceDeTest.h"
#include "tests/network/orders/ServeurFactice.h"

namespace korvale {
namespace {

class CategorieService : public essai::ScolariteDeTest {
 protected:
  void AvantBase() override {
    essai::ScolariteDeTest::AvantBase();
    InitialiserCategorieService();
  }
  void TearDown() override {
    essai::ScolariteDeTest::TearDown();
    // The family is the request code without its top bit and its low 16 bits: 0x80160100 belongs
    // to 0x160000. Registering it with no handler keeps later tests from reaching this one's.
    EnregistrerFamilleRequetes(0x160000, 0, nullptr);
  }
  // Gives the new ident, or 0 when the creation is refused, so a test can compare with 0 to check
  // a refusal.
  uint32_t Categorie(const std::string& libelle) {
    return CreerCategorieService(libelle) ? TableCategorieService().IdentCourant() : 0;
  }
  // The service's category (record number) set to that of `categorie` (an ident).
  static void Porter(uint32_t service, uint32_t categorie) {
    // The whole record is read, one field changed and the record written back, so the service's
    // other fields keep their values.
    TArticleService a = LireS(service);
    a.SRM = TableCategorieService().DonnerReference(categorie);
    ASSERT_TRUE(TableService().SurReference(service, [&] { return ModifierArticleService(a); }));
  }
  static uint32_t CategorieDe(uint32_t service) { return LireS(service).SRM; }
  std::string Libelle(uint32_t ident) {
    std::string l;
    TableCategorieService().SurIdent(ident, [&] { return l = DonnerLibelleCategorieService(), true; });
    return l;
  }
  // The request code must be made current before the dispatcher runs; the answer is 1 for success
  // and 0 for failure.
  static uint8_t Requete(uint32_t code, uint32_t parametre, const std::string& donnees = {}) {
    DefinirRequeteCourante(code);
    return TraiterRequeteRadirir(code, parametre, uint32_t(donnees.size()), donnees.data());
  }
};

TEST_F(CategorieService, LabelsAreCutToTwelveAndCollideWithoutRegardToCase) {
  const uint32_t a = Categorie("Enseignement general");
  ASSERT_NE(a, 0u);
  EXPECT_EQ(Libelle(a), "Enseignement");
  EXPECT_EQ(Categorie("ENSEIGNEMENT xyz"), 0u);  // equal in its first 12 characters, case ignored
  const int32_t compteur = TableCategorieService().Compteur();
  EXPECT_EQ(Categorie("enseignement"), 0u);
  EXPECT_EQ(TableCategorieService().Compteur(), compteur);  // the refused creation gave its ident back
  const uint32_t b = Categorie("Options");
  // A renaming follows the same rules as a creation: refused when it meets another label without
  // regard to case, cut to 12 characters otherwise.
  EXPECT_FALSE(ModifierLibelleCategorieServiceDeNumero(b, "enseignemenT"));
  EXPECT_TRUE(ModifierLibelleCategorieServiceDeNumero(b, "Options facultatives"));
  EXPECT_EQ(Libelle(b), "Options facu");

  // Requests: creation from a length-prefixed label, a short block refused, delete-all.
  EXPECT_EQ(Requete(0x80160100, 0, std::string("\x04" "Arts", 5)), 1);
  // The prefix announces nine characters but only four follow it, so nothing is created.
  EXPECT_EQ(Requete(0x80160100, 0, std::string("\x09" "Arts", 5)), 0);
  EXPECT_EQ(Requete(0x80160000, 0), 1);
  // The three are "Enseignement", "Options facu" and "Arts"; the refused requests added none.
  EXPECT_EQ(TableCategorieService().Nombre(), 3u);
  EXPECT_EQ(Requete(0x80160300, 999), 0);
  EXPECT_EQ(Requete(0x80160301, 0), 1);
  EXPECT_EQ(TableCategorieService().Nombre(), 0u);
  EXPECT_EQ(Requete(0x80160301, 0), 1);  // on an empty table: nothing, success
}

TEST_F(CategorieService, DeletingACategoryClearsItFromItsServicesAndTheGroupedOnesFirstEachAnnounced) {
  const uint32_t cat = Categorie("Tronc commun"), autre = Categorie("Options");
  const uint32_t maths = CreerM("MATHS"), francais = CreerM("FRANCAIS"), prof = CreerP("DUPONT");
  const uint32_t a = CreerC("6A"), b = CreerC("6B"), g = CreerG("LATIN");
  const uint32_t s1 = CreerS(1, maths, prof, a, 0), s2 = CreerS(1, maths, prof, b, 0), s3 = CreerS(1, francais, prof, a, 0);
  // A group service carrying the category, its class parts carrying another one and none.
  const uint32_t sg = CreerS(1, maths, prof, 0, g);
  // Both parts name the group service by its ident, which is what ties them to it when the
  // category is cleared.
  const uint32_t pa = CreerS(1, maths, prof, a, g, Numero(sg)), pb = CreerS(1, maths, prof, b, g, Numero(sg));
  ASSERT_NE(pb, 0u);
  for (uint32_t s : {s1, s2, sg}) Porter(s, cat);
  Porter(s3, autre);
  Porter(pa, autre);
  // Notices are collected only from here on, once the services are prepared, so the list below
  // holds just those of the deletion.
  ASSERT_NO_FATAL_FAILURE(MettreEnService());
  EtatEnvoiDeTest envoi;
  EXPECT_EQ(Requete(0x80160300, cat), 1);
  EXPECT_FALSE(PositionnerCategorieServiceSurNumero(cat));
  // `pa` carried the other category and still ends at 0, because its group service carried the
  // deleted one.
  for (uint32_t s : {s1, s2, sg, pa, pb}) EXPECT_EQ(CategorieDe(s), 0u) << s;
  EXPECT_EQ(CategorieDe(s3), TableCategorieService().DonnerReference(autre));
  // Each service changed is announced (the grouped one, then the three that carried it), the
  // deletion last.
  std::vector<uint8_t> commandes;
  for (const auto& n : envoi.serveur.notifications) commandes.push_back(uint8_t(n.donnees[0]));
  // `pb` already held 0, so it gives no notice: `pa`, `s1`, `s2` and `sg` make the four changes.
  EXPECT_EQ(commandes, (std::vector<uint8_t>{CM_Modification, CM_Modification, CM_Modification, CM_Modification,
                                             CM_Suppression}));
}

TEST_F(CategorieService, ATeachersFileMapsACategoryByIdentThenLabelAndCreatesOnlyWhatTheBaseLacks) {
  const uint32_t options = Categorie("Options"), tronc = Categorie("Tronc");
  std::string fichier;
  // A record is 20 bytes: the ident in 4, the label's length in 1, then up to 15 characters padded
  // with zeros.
  const auto record = [&](uint32_t ident, const std::string& libelle) {
    std::string r(20, '\0');
    octets_le::EcrireU32(reinterpret_cast<uint8_t*>(r.data()), ident);
    r[4] = char(libelle.size());
    r.replace(5, libelle.size(), libelle);
    fichier += r;
  };
  record(tronc, "Ancien nom");  // same ident
  record(90, "OPTIONS");        // another ident, a label the base has
  record(91, "Nouvelle");       // neither
  CreerCorrespondances();
  {
    // The teacher's file mode lasts for this block only, so the checks below run outside it.
    TModeFichierProfesseur mode;
    TFluxMemoire flux(fichier);
    DonnerTableMonoFichier(".SRM")->Lire(flux, 3, {"", 10, 0, 1, 0});
  }
  const int32_t table = 17;  // correspondences are kept by table code
  int32_t ident = 90;
  // The ident is translated in place: 90 goes in and the ident of "Options" comes out.
  ASSERT_TRUE(TraduireIdentFichier(ident, table));
  EXPECT_EQ(uint32_t(ident), options);
  ident = int32_t(tronc);
  ASSERT_TRUE(TraduireIdentFichier(ident, table));
  EXPECT_EQ(uint32_t(ident), tronc);
  ident = 91;
  ASSERT_TRUE(TraduireIdentFichier(ident, table));
  EXPECT_EQ(Libelle(uint32_t(ident)), "Nouvelle");
  DetruireCorrespondances();
  EXPECT_EQ(TableCategorieService().Nombre(), 3u);
  // A match by ident keeps the base's label; "Ancien nom" from the file is not taken over.
  EXPECT_EQ(Libelle(tronc), "Tronc");
}

}  // namespace
}  // namespace korvale
