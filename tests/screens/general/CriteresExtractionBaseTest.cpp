// The extraction criteria over a test base's classes, groups and memberships.
#include <gtest/gtest.h>

#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorNiveau.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "screens/general/UtilitairesEcrans.h"
#include "tests/domain/structure/EleveDeTest.h"

namespace korvale {
namespace {

class CriteresBase : public essai::Eleve {
 protected:
  void AvantBase() override {
    crochetsClasse_ = CrochetsClasse();
    crochetsGroupe_ = CrochetsGroupe();
    crochetsRelation_ = CrochetsRelationGroupeEleve();
    InitialiserClasse();
    InitialiserRelationClasseEleve();
    InitialiserRelationGroupeEleve();
  }
  void SetUp() override {
    Eleve::SetUp();
    InitialiserCriteresExtraction();
  }
  void TearDown() override {
    LibererCriteresExtraction();
    essai::Eleve::TearDown();
    for (uint32_t famille : {0x0E0000u, 0x130000u, 0x140000u, 0x150000u, 0x170000u, 0x360000u, 0x370000u})
      EnregistrerFamilleRequetes(famille, 0, nullptr);
    CrochetsClasse() = crochetsClasse_;
    CrochetsGroupe() = crochetsGroupe_;
    CrochetsRelationGroupeEleve() = crochetsRelation_;
  }
  static uint32_t Classe(const std::string& nom) { return CreerClasse(nom) ? TableClasse().NumeroCourant() : 0; }
  uint32_t EleveDe(const std::string& nom, uint32_t classe) {
    const uint32_t e = Creer(nom, "P") != 0 ? table->NumeroCourant() : 0;
    const TParametresBase& p = ParametresBase();
    if (classe != 0) {
      EXPECT_TRUE(AffecterEleveAClasse(e, classe, p.DebutAnneeScolaire, p.FinAnneeScolaire));
    }
    return e;
  }
  bool Passe(uint32_t eleve) {
    TTableDomaine::TPosition position(*table);
    LireArticleXi(table->Xi(), eleve);
    return EleveRespecteCriteres();
  }

 private:
  TCrochetsClasse crochetsClasse_;
  TCrochetsGroupe crochetsGroupe_;
  TCrochetsRelationGroupeEleve crochetsRelation_;
};

TEST_F(CriteresBase, AfterAResetEveryStudentOfAClassOutOfHistoryPasses) {
  const uint32_t a = Classe("6A"), b = Classe("6B");
  ASSERT_NE(b, 0u);
  const uint32_t deA = EleveDe("UN", a), deB = EleveDe("DEUX", b), sans = EleveDe("TROIS", 0);
  ASSERT_TRUE(LireArticleXi(TableClasse().Xi(), b));
  ASSERT_TRUE(ModifierHistoriqueClasse(1));
  ReinitialiserCriteresExtraction();
  EXPECT_TRUE(Passe(deA));
  EXPECT_FALSE(Passe(deB));   // a history class is not among the classes
  EXPECT_FALSE(Passe(sans));
  // By groups, a student without any group fails, his class selected or not.
  CriteresExtractionEleves.GenreCritere = 1;
  EXPECT_FALSE(Passe(deA));
}


// A class, a group or a level made later is among the criteria at once, whoever makes it; the
// default records and the other tables' creations leave the user's criteria as they stand.
TEST_F(CriteresBase, ACreatedClassGroupOrLevelPutsTheCriteriaBackToEverything) {
  ASSERT_NE(Classe("6A"), 0u);
  struct Cas {
    const char* nom;
    bool (*creer)();
    TTableDomaine& (*table)();
    TListeNumeros TCriteresExtractionEleves::*liste;
  };
  const Cas cas[] = {
      {"class", [] { return CreerClasse("5B"); }, TableClasse, &TCriteresExtractionEleves::Classes},
      {"group", [] { return CreerGroupe("LATIN"); }, TableGroupe, &TCriteresExtractionEleves::Groupes},
      {"level", [] { return CreerNiveau("BTS1", 1); }, TableNiveau, &TCriteresExtractionEleves::Niveaux},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    ReinitialiserCriteresExtraction();
    CriteresExtractionEleves.GenreCritere = 2;
    CriteresExtractionEleves.MineursSeulement = 1;
    ReinitialiserListeNumeros(CriteresExtractionEleves.*c.liste);
    ASSERT_TRUE(c.creer());
    const uint32_t cree = c.table().NumeroCourant();
    uint32_t position = 0;
    EXPECT_TRUE(RechercherDansListeNumeros(cree, CriteresExtractionEleves.*c.liste, position));
    EXPECT_EQ(CriteresExtractionEleves.GenreCritere, 0);
    EXPECT_EQ(CriteresExtractionEleves.MineursSeulement, 0);
  }
  // While default records are made, and for a student, the criteria stay the user's.
  CriteresExtractionEleves.GenreCritere = 1;
  {
    TGardeCreationParDefaut enCours;
    ASSERT_TRUE(CreerClasse("4C"));
  }
  EXPECT_NE(Creer("QUATRE", "P"), 0u);
  EXPECT_EQ(CriteresExtractionEleves.GenreCritere, 1);
  // Once the criteria are freed (end of the run), a creation no longer reaches them.
  LibererCriteresExtraction();
  ASSERT_TRUE(CreerClasse("3D"));
  EXPECT_EQ(CriteresExtractionEleves.GenreCritere, 1);
  InitialiserCriteresExtraction();
}

// A base opened (read or created) puts the criteria back to its own classes, groups and levels.
TEST_F(CriteresBase, AnOpenedBaseGivesTheCriteriaItsClasses) {
  ASSERT_NE(Classe("6A"), 0u);
  ReinitialiserCriteresExtraction();
  CriteresExtractionEleves.GenreCritere = 2;
  CriteresExtractionEleves.OptionExtraction1 = 1;
  base.reset();
  base = essai::CreerBaseDomaineDeTest(dossier / "Autre.KOR");
  EXPECT_EQ(CriteresExtractionEleves.GenreCritere, 0);
  EXPECT_EQ(CriteresExtractionEleves.OptionExtraction1, 0);
  // The new base's named classes, not the first base's "6A".
  uint32_t nommees = 0;
  TableClasse().Parcourir([&] { return nommees += ClasseCourante().Nom.EstVide() ? 0 : 1, false; });
  EXPECT_EQ(CriteresExtractionEleves.Classes.nombre, nommees);
  // An auxiliary base opened beside the main one, and a class made in it, leave them alone.
  CriteresExtractionEleves.GenreCritere = 2;
  {
    essai::PBaseDomaineDeTest autre(new TKorCustomNetBase(1));
    TIndiceBaseTemporaire indice(1);
    autre->DefinirVersion({"", 10, 0, 1, 0}, true);
    autre->CreerBase(dossier / "Auxiliaire.KOR", {}, nullptr);
    ASSERT_TRUE(CreerClasse("2C"));
  }
  EXPECT_EQ(CriteresExtractionEleves.GenreCritere, 2);
}

}  // namespace
}  // namespace korvale
