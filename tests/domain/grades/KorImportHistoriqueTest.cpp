#include "domain/grades/KorImportHistorique.h"

#include <gtest/gtest.h>

#include <vector>

#include "domain/grades/KorAppreciationBrevet.h"
#include "domain/grades/KorExamenScolaire.h"
#include "domain/grades/KorHistorique.h"
#include "domain/grades/KorInfosBase.h"
#include "domain/reference/KorEtablissement.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "tests/domain/grades/MoyennesDeTest.h"

namespace korvale {
namespace {

using essai::N;

// A year archived from the averages of the main base: class 6A (level SIXIEME) with its maths
// service under meta-subject ZMATHS, and class 6B with another maths service.
class ImportHistorique : public essai::MoyennesDeTest {
 protected:
  void AvantBase() override {
    MoyennesDeTest::AvantBase();
    crochetsNiveau_ = CrochetsNiveau();
    crochetsMetaMatiere_ = CrochetsMetaMatiere();
    crochetsProfesseur_ = CrochetsProfesseur();
    InitialiserExamenScolaire();
    InitialiserAppreciationBrevet();
    InitialiserHistorique();
  }
  void SetUp() override {
    MoyennesDeTest::SetUp();
    niveau = CreerN("SIXIEME");
    TableClasse().SurReference(classe, [&] { return ModifierNiveauClasse(niveau), true; });
    ASSERT_TRUE(CreerMetaMatiere("ZMATHS", "ZMATHS", 1));
    meta = TableMetaMatiere().NumeroCourant();
    ASSERT_TRUE(TableMatiere().SurReference(maths, [&] { return ModifierMetaMatiereDeMatiere(meta); }));
    autre = CreerC("6B", niveau);
    serviceB = Service(maths, prof, autre, 0);
    annee = AnneeDeDate(ParametresBase().DebutAnneeScolaire);
  }
  void TearDown() override {
    MoyennesDeTest::TearDown();
    CrochetsNiveau() = crochetsNiveau_;
    CrochetsMetaMatiere() = crochetsMetaMatiere_;
    CrochetsProfesseur() = crochetsProfesseur_;
    EtablissementDansHistorique().Vider();
    for (uint32_t famille : {0x3A0000u, 0x5E0000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  std::vector<TArticleHistorique> DeEleve(uint32_t eleve, int32_t an) {
    std::vector<TArticleHistorique> r;
    TableHistorique().Parcourir([&] {
      const TArticleHistorique& h = HistoriqueCourant();
      if (h.NumeroEleve == eleve && h.Annee == an) r.push_back(h);
      return false;
    });
    return r;
  }
  // A plain result of `an` for the student in 6A.
  bool Ancien(uint32_t eleve, int32_t an, TNote moyenne) {
    TArticleHistorique h{};
    h.Annee = an;
    h.NumeroEleve = eleve;
    h.NumeroMetaMatiere = meta;
    h.NumeroNiveau = niveau;
    h.NumeroMatiere = maths;
    h.NumeroProfesseur = prof;
    h.NumeroClasse = classe;
    h.MoyenneEleve = h.MoyenneClasse = moyenne;
    return AjouterHistorique(h, true);
  }

  uint32_t niveau = 0, meta = 0, autre = 0, serviceB = 0;
  int32_t annee = 0;

 private:
  TCrochetsNiveau crochetsNiveau_;
  TCrochetsMetaMatiere crochetsMetaMatiere_;
  TCrochetsProfesseur crochetsProfesseur_;
};

TEST_F(ImportHistorique, ArchivingTheMainBaseYearRebuildsItFromTheAveragesAndKeepsEarlierYears) {
  const uint32_t a1 = Eleve("A1", classe), a2 = Eleve("A2", classe);
  // PARTI leaves 6A for 6B in November: his class of the year is 6B, whose service has no grade.
  const uint32_t parti = Eleve("PARTI", classe, essai::JourScolaire(11, 1));
  ASSERT_TRUE(AffecterEleveAClasse(parti, autre, essai::JourScolaire(11, 2), FIN_DES_TEMPS));
  ASSERT_NE(Devoir(service, {{a1, N(10)}, {a2, N(14)}, {parti, N(18)}}), 0u);
  ASSERT_TRUE(Ancien(a1, annee, N(2)));      // an earlier archiving of this year: replaced
  ASSERT_TRUE(Ancien(a1, annee - 1, N(7)));  // an earlier year: kept, nothing copied over it

  for (int fois = 1; fois <= 2; ++fois) {
    ASSERT_TRUE(ImporterHistorique(0)) << fois;
    EXPECT_EQ(ProfondeurPileIndicesBase(), 0);
    const auto r1 = DeEleve(a1, annee), r2 = DeEleve(a2, annee);
    ASSERT_EQ(r1.size(), 1u) << fois;
    ASSERT_EQ(r2.size(), 1u) << fois;
    EXPECT_EQ(r1[0].MoyenneEleve, N(10));
    EXPECT_EQ(r2[0].MoyenneEleve, N(14));
    EXPECT_EQ(r1[0].Occurrence, 1);
    EXPECT_EQ(std::tie(r1[0].NumeroMatiere, r1[0].NumeroProfesseur, r1[0].NumeroClasse, r1[0].NumeroNiveau,
                       r1[0].NumeroMetaMatiere),
              std::tie(maths, prof, classe, niveau, meta));
    EXPECT_TRUE(EstNoteReelle(r1[0].MoyenneClasse));
    EXPECT_EQ(r1[0].MoyenneClasse, r2[0].MoyenneClasse);
    // The 6A service of a student whose class of the year is 6B adds nothing.
    for (const auto& h : DeEleve(parti, annee)) EXPECT_NE(h.NumeroClasse, classe) << fois;
    const auto avant = DeEleve(a1, annee - 1);
    ASSERT_EQ(avant.size(), 1u);
    EXPECT_EQ(avant[0].MoyenneEleve, N(7));
  }
  EXPECT_EQ(ParametresBase().DecoupageParDefaut, 1) << "the division comes back after each class";
}

}  // namespace
}  // namespace korvale
