/*
 * Tests disciplines together with what refers to them: staff relations, teachers' discipline
 * fields, the orders that change both, and the importers' working tables. The fixture builds a new
 * base for each test and puts the global hooks and request families back afterwards. Its helpers
 * answer record numbers, whereas the orders take idents, so the tests convert with the
 * DonnerNumero functions before sending. Many routines work on the current record of a table, so a
 * test reads the record it wants before it modifies or deletes it. A last test, outside the
 * fixture, checks the merge field names and needs no base.
 */
#include "domain/reference/KorDiscipline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orders/KorOrdreReseau.h"
#include "domain/orders/KorOrdresDiscipline.h"
#include "domain/orders/KorOrdresProfesseur.h"
#include "domain/orders/KorOrdresRelationAgentDiscipline.h"
#include "domain/reference/ChampsFusionIPR.h"
#include "domain/reference/KorAgent.h"
#include "domain/reference/KorRelationAgentDiscipline.h"
#include "domain/structure/KorProfesseur.h"
#include "domain/structure/KorResponsable.h"
#include "foundation/objects/Resultat.h"
#include "foundation/values/Octets.h"
#include "netbase/FormatterEssai.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/OrdreReseau.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "users/Codage.h"

namespace korvale {
namespace {

// The disciplines, the staff and their relations, and the teachers, in a new base.
class Disciplines : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserCodage();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    // The hooks are global, so copies are taken here, before the Initialiser calls below can
    // install their own. Taken later, the copies could hold the very hooks that TearDown has to
    // remove.
    crochetsProfesseur_ = CrochetsProfesseur();
    servicesResponsable_ = ServicesResponsable();
    crochetsAgent_ = CrochetsAgent();
    crochetsDiscipline_ = CrochetsDiscipline();
    InitialiserProfesseur();
    InitialiserRelationAgentDiscipline();
    InitialiserOrdresProfesseur();
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
  }
  void TearDown() override {
    // The base goes first, while the test domain it was created in is still set up.
    base.reset();
    essai::OublierDomaineDeTest();
    // A family registered with 0 and a null handler no longer leads to this domain's routines, so
    // later tests in the same process start without them.
    for (uint32_t famille : {0x110000u, 0x120000u, 0x6A0000u, 0x5F0000u, 0x600000u, 0x610000u})
      EnregistrerFamilleRequetes(famille, 0, nullptr);
    CrochetsProfesseur() = crochetsProfesseur_;
    ServicesResponsable() = servicesResponsable_;
    CrochetsAgent() = crochetsAgent_;
    CrochetsDiscipline() = crochetsDiscipline_;
    // A failed ASSERT leaves the importers' test before its own clean-up, so the tables are
    // destroyed here as well. The call also runs after tests that created none.
    DetruireTablesImportation();
  }
  // Answers the record number, not the ident, and 0 when the creation is refused. The new
  // discipline is left current.
  uint32_t Discipline(const std::string& code, const std::string& libelle = "") {
    return CreerDiscipline(code, libelle) ? TableDiscipline().NumeroCourant() : 0;
  }
  // The discipline is written straight into the record, without the teachers' discipline order, so
  // a test can prepare its data independently of the order it checks. The number must be that of a
  // record, or 0 for none.
  uint32_t Professeur(const std::string& nom, uint32_t discipline) {
    if (!CreerProfesseur(nom, "")) return 0;
    TArticleProfesseur p = ProfesseurCourant();
    p.Discipline = discipline;
    EXPECT_TRUE(TableProfesseur().ModifierArticle(reinterpret_cast<const uint8_t*>(&p)));
    return TableProfesseur().NumeroCourant();
  }
  // Reads by record number from a zeroed copy, so the answer does not depend on which teacher is
  // current.
  uint32_t DisciplineDe(uint32_t professeur) {
    TArticleProfesseur p{};
    CopierArticleXi(TableProfesseur().Xi(), professeur, &p);
    return p.Discipline;
  }
  // Runs the order here and answers its message (empty: success) and its items.
  template <class TOrdre, class... A>
  static std::vector<std::string> Messages(A&&... arguments) {
    auto* ordre = Creer<TOrdre>(std::forward<A>(arguments)...);
    // The result outlives the order: the order is freed at once, and the messages are read from
    // the result, which the caller must free. A null result is a success and gives an empty list.
    // Otherwise the result's own message comes first, then one per item, so a failure with one
    // item gives two strings.
    TResultat* r = ordre->Traiter();
    ordre->Free();
    std::vector<std::string> messages;
    if (r == nullptr) return messages;
    messages.push_back(r->DonnerMessage());
    for (int32_t i = 0; i < r->NombreSousResultats(); ++i) messages.push_back(r->SousResultat(i)->DonnerMessage());
    Free(r);
    return messages;
  }
  static std::vector<uint32_t> Relations(uint32_t agent) {
    std::vector<uint32_t> disciplines;
    // The step answers false to go on; true would stop the walk at the first relation.
    ParcourirDisciplinesDeAgent(agent, [&] {
      disciplines.push_back(RelationAgentDisciplineCourante().Discipline);
      return false;
    });
    return disciplines;
  }

  essai::TDossierEssai dossier{"discipline"};
  essai::PBaseDomaineDeTest base;

 private:
  TCrochetsProfesseur crochetsProfesseur_;
  TServicesResponsable servicesResponsable_;
  TCrochetsAgent crochetsAgent_;
  TCrochetsDiscipline crochetsDiscipline_;
};

TEST_F(Disciplines, CodesAreUniqueWhateverTheirCaseAndTextsAreCut) {
  EXPECT_EQ(TableDiscipline().Nombre(), 0u);
  const uint32_t maths = Discipline("MATH", "Mathematiques");
  ASSERT_NE(maths, 0u);
  // Counter 7 numbers the disciplines. It is kept here to show that a refused creation uses up no
  // ident: the next discipline accepted must get this value plus 1.
  const int32_t compteur = DonnerInfosBase(0).Compteurs[7];
  // "math" collides with "MATH", as codes are compared without case. The expected text is split
  // after \xE9 because the hex escape would otherwise take in the following e, itself a hex digit.
  EXPECT_EQ(Messages<TOrdreCreerDiscipline>(std::string_view("math"), std::string_view("")),
            std::vector<std::string>{"Impossible de cr\xE9" "er le Discipline"});
  EXPECT_EQ(DonnerInfosBase(0).Compteurs[7], compteur);
  // Ten characters of code are cut to 8 and twenty of label to 15; a text that is too long is
  // shortened, not refused.
  ASSERT_NE(Discipline("ABCDEFGHIJ", std::string(20, 'l')), 0u);
  EXPECT_EQ(DonnerNumeroDiscipline(TableDiscipline().NumeroCourant()), uint32_t(compteur) + 1);
  EXPECT_EQ(DonnerCodeDiscipline(), "ABCDEFGH");
  EXPECT_EQ(DisciplineCourante().Libelle.Lire(), std::string(15, 'l'));
  // Created without a label, a discipline takes its code as label.
  ASSERT_NE(Discipline("EPS"), 0u);
  EXPECT_EQ(DonnerLibelleDiscipline(), "EPS");
  EXPECT_EQ(DonnerLibelleDisciplineDeReference(0), "");
  // EPS is current from here on. Neither the lookup that misses nor the one that finds MATH moves
  // the position, which is why the label change further down still lands on EPS.
  const uint32_t courante = TableDiscipline().NumeroCourant();
  EXPECT_EQ(DonnerReferenceDisciplineParCode("XYZ"), 0u);
  EXPECT_EQ(TableDiscipline().NumeroCourant(), courante);
  EXPECT_EQ(DonnerReferenceDisciplineParCode("math"), maths);
  // EPS cannot take this code, since MATH holds it but for case.
  EXPECT_FALSE(ModifierCodeDisciplineCourante("Math"));
  EXPECT_TRUE(ModifierLibelleDisciplineCourante("Sport"));
  EXPECT_EQ(DonnerLibelleDisciplineDeReference(courante), "Sport");
}

TEST_F(Disciplines, DeletionTakesTheRelationsAndEveryTeacherLosesIt) {
  const uint32_t maths = Discipline("MATH"), eps = Discipline("EPS");
  const uint32_t actif = Professeur("MARTIN", maths);
  const uint32_t archive = Professeur("DURAND", maths);
  // The history routine acts on the current teacher, so the record is read first. This teacher
  // then shows that the deletion also reaches those marked as history.
  ASSERT_TRUE(LireArticleXi(TableProfesseur().Xi(), archive));
  ASSERT_TRUE(ModifierHistoriqueProfesseur(1));
  ASSERT_TRUE(CreerAgent("LEBRUN", "Anne"));
  const uint32_t agent = TableAgent().NumeroCourant();
  // Relations are created from idents but store record numbers, which is what Relations answers
  // below.
  ASSERT_TRUE(CreerRelationsAgentDiscipline(DonnerNumeroAgent(agent), {DonnerNumeroDiscipline(maths), DonnerNumeroDiscipline(eps)}));
  EXPECT_EQ(Relations(agent), (std::vector<uint32_t>{maths, eps}));
  // The use check and the deletion both act on the current discipline.
  ASSERT_TRUE(LireArticleXi(TableDiscipline().Xi(), maths));
  EXPECT_TRUE(EstDisciplineCouranteUtilisee());
  EXPECT_FALSE(SupprimerDisciplineCourante());  // false: it went
  EXPECT_FALSE(ExisteDiscipline(maths));
  EXPECT_EQ(Relations(agent), std::vector<uint32_t>{eps});
  EXPECT_EQ(DisciplineDe(actif), 0u);
  EXPECT_EQ(DisciplineDe(archive), 0u);
  // The next discipline takes the record number; nobody names it.
  EXPECT_EQ(Discipline("HIST"), maths);
  // Had the deletion left the old number in this teacher, it would now point at HIST, which has
  // taken over the record of MATH.
  EXPECT_EQ(DisciplineDe(archive), 0u);
}

TEST_F(Disciplines, ArrayDeletionSkipsUnknownIdentsAndUnusedOnesGo) {
  const uint32_t a = Discipline("A"), b = Discipline("B"), c = Discipline("C");
  TTableauIndices idents;
  idents.Ajouter(DonnerNumeroDiscipline(a));
  // No discipline has ident 999. It sits between two good ones to show that the deletion goes on
  // past it: A and B both go, leaving C alone of the three.
  idents.Ajouter(999);
  idents.Ajouter(DonnerNumeroDiscipline(b));
  EXPECT_TRUE(Messages<TOrdreSupprimerTableauDiscipline>(&idents).empty());
  EXPECT_EQ(TableDiscipline().Nombre(), 1u);
  // An empty array is a success, not a failure.
  EXPECT_TRUE(SupprimerTableauDisciplines({}));
  // The teacher makes C a used discipline. D, created next, has no user, so the purge takes the
  // count from 2 back to 1.
  Professeur("MARTIN", c);
  ASSERT_NE(Discipline("D"), 0u);
  SupprimerDisciplinesInutilisees();
  EXPECT_EQ(TableDiscipline().Nombre(), 1u);
  EXPECT_TRUE(ExisteDiscipline(c));
}

TEST_F(Disciplines, StaffRelations) {
  const uint32_t a = Discipline("A"), b = Discipline("B"), c = Discipline("C");
  ASSERT_TRUE(CreerAgent("LEBRUN", "Anne"));
  const uint32_t agent = TableAgent().NumeroCourant();
  TTableauIndices une;
  une.Ajouter(DonnerNumeroDiscipline(a));
  // The staff member is checked first: an unknown one gives a single message with no item, and no
  // relation is created for the good discipline.
  EXPECT_EQ(Messages<TOrdreCreerRelationAgentDiscipline>(uint32_t{999}, &une),
            std::vector<std::string>{"l'agent n'existe pas!"});
  EXPECT_EQ(TableRelationAgentDiscipline().Nombre(), 0u);
  EXPECT_TRUE(Messages<TOrdreCreerRelationAgentDiscipline>(DonnerNumeroAgent(agent), &une).empty());
  // Read after the first relation, so that the next order's use of idents can be measured.
  const int32_t compteur = DonnerInfosBase(0).Compteurs[98];
  TTableauIndices trois;
  for (uint32_t d : {a, b, c}) trois.Ajouter(DonnerNumeroDiscipline(d));
  trois.Ajouter(777);  // designates nothing: left out silently
  // The order holds A, B, C and 777. A is already related and gives the one item, B and C are
  // created, and 777 gives no message. The order is thus partly carried out although it answers a
  // failure, and the counter rises by 2, not 3 or 4. The item names A by its record number, not
  // its ident.
  EXPECT_EQ(Messages<TOrdreCreerRelationAgentDiscipline>(DonnerNumeroAgent(agent), &trois),
            (std::vector<std::string>{"TOrdreCreerRelationAgentDiscipline",
                                      "la relation n'a pas \xE9t\xE9 cr\xE9" "e avec la discipline No " +
                                          std::to_string(a) + " !"}));
  EXPECT_EQ(DonnerInfosBase(0).Compteurs[98], compteur + 2);
  EXPECT_EQ(Relations(agent), (std::vector<uint32_t>{a, b, c}));
  // The trace text of a relation whose staff member and discipline are gone has empty names.
  TArticleRelationAgentDiscipline perdue{0, 12, 4242, 4343};
  EXPECT_EQ(DonnerTexteTraceRelationAgentDiscipline(perdue), "Ident = 12;Agent = ;Discipline = ;");
  // Deleting an inspector deletes its relations.
  ASSERT_TRUE(LireArticleXi(TableAgent().Xi(), agent));
  // The change of function and the deletion act on the staff member read just above.
  ASSERT_TRUE(ModifierFonctionAgentCourant(DonnerFonctionIPR()));
  EXPECT_TRUE(SupprimerAgentCourant());
  EXPECT_EQ(TableRelationAgentDiscipline().Nombre(), 0u);
}

TEST_F(Disciplines, TheImportersWorkingTables) {
  DetruireTablesImportation();
  EXPECT_EQ(TableImportation(1), nullptr);
  CreerTablesImportation();
  // A second creation without a destruction in between must leave a full set of empty tables.
  CreerTablesImportation();
  // Tables are numbered from 1, and the last number is included.
  for (int32_t i = 1; i <= NOMBRE_TABLES_IMPORTATION; ++i) {
    ASSERT_NE(TableImportation(i), nullptr) << i;
    EXPECT_EQ(DonnerNombreArticlesXi(TableImportation(i)), 0u) << i;
  }
  std::vector<uint8_t> article(32);
  // The 32-byte record is zero but for a little-endian 5 at its start. Table 1 accepts it once and
  // answers 0 to the same record again.
  octets_le::EcrireU32(article.data(), 5);
  EXPECT_NE(AjouterDepuisXi(TableImportation(1), article.data()), 0u);
  EXPECT_EQ(AjouterDepuisXi(TableImportation(1), article.data()), 0u);
  // In table 20 the number at offset 16 also counts: records 5/1 and 5/2 live side by side, and
  // only the repeated 5/2 is refused.
  octets_le::EcrireU32(article.data() + 16, 1);
  EXPECT_NE(AjouterDepuisXi(TableImportation(20), article.data()), 0u);
  octets_le::EcrireU32(article.data() + 16, 2);
  EXPECT_NE(AjouterDepuisXi(TableImportation(20), article.data()), 0u);
  EXPECT_EQ(AjouterDepuisXi(TableImportation(20), article.data()), 0u);
  DetruireTablesImportation();
  EXPECT_EQ(TableImportation(20), nullptr);
}

TEST_F(Disciplines, TheTeachersDisciplineOrders) {
  const uint32_t maths = Discipline("MATH"), eps = Discipline("EPS");
  const uint32_t martin = Professeur("MARTIN", 0), durand = Professeur("DURAND", 0);
  // The teachers' routine runs the order.
  EXPECT_TRUE(ModifierDisciplineProfesseurDeReference(martin, maths));
  EXPECT_EQ(DisciplineDe(martin), maths);
  // A single order with an unknown discipline clears it.
  EXPECT_TRUE(Messages<TOrdreModifierDisciplineProfesseur>(DonnerNumeroProfesseur(martin), uint32_t{999}).empty());
  EXPECT_EQ(DisciplineDe(martin), 0u);
  // An unknown teacher, unlike an unknown discipline, is a failure: one message without items.
  EXPECT_EQ(Messages<TOrdreModifierDisciplineProfesseur>(uint32_t{999}, DonnerNumeroDiscipline(eps)).size(), 1u);
  TTableauIndices tous;
  for (uint32_t p : {martin, durand}) tous.Ajouter(DonnerNumeroProfesseur(p));
  EXPECT_TRUE(Messages<TOrdreModifierDisciplineTableauProf>(&tous, DonnerNumeroDiscipline(eps)).empty());
  EXPECT_EQ(DisciplineDe(martin), eps);
  EXPECT_EQ(DisciplineDe(durand), eps);
  // The array order with an unknown discipline changes nothing; with 0 it clears them all.
  EXPECT_TRUE(Messages<TOrdreModifierDisciplineTableauProf>(&tous, uint32_t{999}).empty());
  EXPECT_EQ(DisciplineDe(martin), eps);
  // Ident 0 means no discipline and is carried out, while 999 above is an unknown ident and left
  // both teachers on EPS.
  EXPECT_TRUE(Messages<TOrdreModifierDisciplineTableauProf>(&tous, uint32_t{0}).empty());
  EXPECT_EQ(DisciplineDe(martin), 0u);
  EXPECT_EQ(DisciplineDe(durand), 0u);
}

TEST(ChampsFusionIPR, NamesBetweenGuillemets) {
  // The literals are split where the next letter is a hex digit, as A and e are. The N of NomIPR
  // is not one, so that name needs no split.
  EXPECT_EQ(DonnerChampFusionIPR(2), "\xAB" "Ann\xE9" "e Scolaire\xBB");
  EXPECT_EQ(DonnerChampFusionIPR(8), "\xABNomIPR\xBB");
  EXPECT_EQ(DonnerChampFusionIPR(6), "\xAB--- IPR ---\xBB");
  // A number without a field gives an empty text, not an empty pair of guillemets.
  EXPECT_EQ(DonnerChampFusionIPR(20), "");
}

}  // namespace
}  // namespace korvale
