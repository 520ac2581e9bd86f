// A correspondence whose link the correspondence window corrects, on a served base: the change
// reaches the connected clients as a modification notice and the saved base holds it.
#include <gtest/gtest.h>

#include "domain/reference/KorCorrespondance.h"
#include "foundation/values/Octets.h"
#include "netbase/NotificationsModification.h"
#include "tests/domain/structure/DomaineServiDeTest.h"

namespace korvale {
namespace {

class CorrespondanceServie : public essai::DomaineServi {
 protected:
  CorrespondanceServie() : DomaineServi("correspondance-boucle") {}
  // The correspondence table is registered before Servir, so that the served base includes it.
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserCorrespondance();
    ASSERT_NO_FATAL_FAILURE(Servir());
  }
  void TearDown() override {
    LibererListeCorrespondancesEnAttente();
    DomaineServi::TearDown();
  }
};

TEST_F(CorrespondanceServie, ACorrectedLinkReachesTheOtherClientsAndSurvivesTheSave) {
  ASSERT_NO_FATAL_FAILURE(Connecter());
  ASSERT_TRUE(CreerCorrespondance(4, "6EME A", "", GC_Classe));
  // Waiting for the creation's notice here makes the correction's notice the second one, read
  // below as Notice(1).
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return second.Nombre(MessageNotificationModification) == 1; }));

  CreerListeCorrespondancesEnAttente();
  TCorrespondanceEnAttente ligne{};
  // The lower-case name finds the existing "6EME A", so the choice of 9 corrects its link from 4
  // instead of creating a second record.
  ligne.Nom1.Ecrire("6eme a");
  ligne.IdentChoisi = 9;
  ASSERT_TRUE(AjouterCorrespondanceEnAttente(ligne));
  EnregistrerCorrespondances(GC_Classe);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return second.Nombre(MessageNotificationModification) == 2; }));
  const std::vector<uint8_t>& notice = Notice(1);
  ASSERT_EQ(notice.size(), TAILLE_ENTETE_NOTIFICATION + 64u);
  EXPECT_EQ(notice[0], CM_Modification);
  EXPECT_EQ(static_cast<int32_t>(octets_le::LireU32(&notice[1])), TableCorrespondance().NumeroTable());
  // After the header comes the 64-byte file record: its own ident in bytes 0 to 3, then the linked
  // ident at offset 4.
  EXPECT_EQ(octets_le::LireU32(&notice[TAILLE_ENTETE_NOTIFICATION + 4]), 9u);

  ASSERT_EQ(base->Enregistrer(nullptr, nullptr), nullptr);
  // A fresh base is loaded from the file, so the 9 found below can only come from what was saved.
  base.reset(new TKorCustomNetBase(0));
  ASSERT_TRUE(base->LireDepuisFichier(dossier / "Base.KOR", {}, nullptr));
  EXPECT_EQ(DonnerIdentCorrespondant("6EME A", "", GC_Classe), 9u);
}

}  // namespace
}  // namespace korvale
