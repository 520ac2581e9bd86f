// SMS to internship masters: the counts over all masters, and the extraction that leaves marked
// only those who accept SMS on a number that cannot receive them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orientation/internships/KorEntreprise.h"
#include "domain/orientation/internships/KorMaitreDeStage.h"
#include "domain/reference/KorTexteLong.h"
#include "messaging/sms/KorEditionEtEnvoiSMS.h"
#include "messaging/sms/KorSMS.h"
#include "messaging/sms/KorSMSType.h"
#include "tests/domain/orientation/internships/StagesDeTest.h"
#include "tests/platform/AfficheurMessagesDeTest.h"

namespace korvale {
namespace {

class SMSMaitres : public essai::Stages {
 protected:
  void AvantBase() override {
    essai::Stages::AvantBase();
    InitialiserTexteLong();
    InitialiserMaitreDeStage();
    InitialiserSMSType();
    InitialiserSMS();
  }
  void SetUp() override {
    essai::Stages::SetUp();
    DefinirAfficheurMessages(&afficheur);
    ASSERT_TRUE(CreerEntreprise("Garage Petit"));
    entreprise = TableEntreprise().NumeroCourant();
  }
  void TearDown() override {
    DefinirAfficheurMessages(nullptr);
    essai::Stages::TearDown();
  }
  // A master accepting SMS (or not) on that mobile.
  uint32_t Maitre(const std::string& nom, const std::string& portable, bool accepte) {
    if (!CreerMaitreDeStage(entreprise, nom, "Eva")) return 0;
    const uint32_t maitre = TableMaitreDeStage().NumeroCourant();
    EXPECT_TRUE(ModifierTexteMaitreDeStage(ChampMaitreDeStage::TelephonePortable, portable));
    EXPECT_TRUE(ModifierIndicateurMaitreDeStage(ChampMaitreDeStage::SMSAutorise, accepte));
    return maitre;
  }
  uint32_t entreprise = 0;
  essai::TAfficheurMessagesDeTest afficheur;
};

TEST_F(SMSMaitres, CountsAndTheExtractionOfBadNumbers) {
  const uint32_t bon = Maitre("BON", "0612345678", true);
  const uint32_t mauvais = Maitre("MAUVAIS", "06 12", true);
  const uint32_t refus = Maitre("REFUS", "0612345678", false);
  const std::vector<uint32_t> tous = ConstituerDestinatairesSMS(10);
  ASSERT_EQ(tous.size(), 3u);
  const TComptesSMS c = CompterSMS(GES_MaitresDeStage, tous);
  EXPECT_EQ(c.AEnvoyer, 1u);
  EXPECT_EQ(c.SansSMS, 1u);
  EXPECT_EQ(c.MauvaisNumero, 1u);

  // The dialog answers "extract": only the master with a bad number stays marked.
  TRestaurationCrochets<TCrochetUnique<int32_t(TEditionSMS&)>> restauration(CrochetEditerSMS());
  CrochetEditerSMS().Installer("essai", [](TEditionSMS&) { return 3; });
  TEtatListeSMS etat;
  etat.Liste = TListeSMS::MaitresDeStage;
  EXPECT_FALSE(EnvoyerSMSListeCourante(etat));
  for (uint32_t m : {bon, mauvais, refus})
    EXPECT_EQ(CopieArticle<TArticleMaitreDeStage>(TableMaitreDeStage(), m).Marque, m == mauvais ? 1 : 0) << m;
}

}  // namespace
}  // namespace korvale
