// The competence referential: pillars, elements and competences, their orders and cascades.
#include <gtest/gtest.h>

#include <string>

#include "tests/domain/competences/CompetencesDeTest.h"

namespace korvale {
namespace {

using essai::Competences;
using P = TParametragePilierDeCompetence;

// Builds small trees of pillars, elements and competences and checks how records are created,
// found, renamed, deleted and read back. Much of the work goes through an order object: its
// numbered parameters are filled, DefinirArticle ties a change or a deletion to a record, and its
// execution answers success or a result whose module, code and argument VerifierCode compares. A
// creation leaves the new record current on its table, so its number is read from NumeroCourant.
// Long texts live in a shared table, whose count before and after an operation shows whether a
// chain was orphaned.
TEST_F(Competences, PillarNamesAreUniqueWithoutCaseCutTo10AndFoundByteForByte) {
  const uint32_t p = Pilier("Pilier1");
  ASSERT_NE(p, 0u);
  IPtr<IResultatParCode> r;
  // The clash is on the second argument alone: PILIER1 equals Pilier1 once case is ignored, and
  // code 37 carries the record that already holds the name.
  EXPECT_FALSE(CreerPilierDeCompetence("Autre", "PILIER1", 0, &r));
  VerifierCode(r, MODULE_PILIER_DE_COMPETENCE, 37, p);
  // A 12-character name is stored as its first 10.
  const uint32_t long12 = Pilier("ABCDEFGHIJKL");
  ASSERT_NE(long12, 0u);
  EXPECT_EQ(TPilierDeCompetence::DonnerNom(long12), "ABCDEFGHIJ");
  // The searched name is cut to 10 characters as well; compared at its full 12 it would not match
  // the stored one.
  EXPECT_EQ(TPilierDeCompetence::RechercherParNom("ABCDEFGHIJKL"), long12);
  // The lookup by name is exact, the key is not.
  EXPECT_EQ(TPilierDeCompetence::RechercherParNom("pilier1"), 0u);
  EXPECT_TRUE(RechercherPilierDeCompetenceParNom("pilier1"));
  // long12 was created second yet comes first, as ABCDEFGHIJ sorts before Pilier1: list order must
  // not be taken for creation order.
  EXPECT_EQ(TPilierDeCompetence::DonnerListePiliers(), (std::vector<uint32_t>{long12, p}));
  EXPECT_EQ(TPilierDeCompetence::DonnerTexteListePiliers({p, long12}), "Libell\xE9, Libell\xE9");
}

TEST_F(Competences, SpecialPillarsAndWhatTheScreensShowForThem) {
  // No pillar exists yet, so the lookup answers 0, and 0 then passes as the B2I college pillar. A
  // caller holding a pillar number that may be 0 has to rule that out first.
  EXPECT_EQ(P::DonnerPilierB2ICollege(), 0u);
  EXPECT_TRUE(P::EstPilierB2ICollege(0));
  const uint32_t a2 = Pilier(P::NomPilierLVEA2());
  const uint32_t b2i = Pilier(P::NomPilierB2ILycee());
  const uint32_t autre = Pilier("AUTRE");
  // The B2I college pillar, still missing, is left out of the list rather than listed as 0.
  EXPECT_EQ(P::DonnerPiliersParticuliersCollege(), std::vector<uint32_t>{a2});
  EXPECT_EQ(P::DonnerPiliersParticuliersLycee(), std::vector<uint32_t>{b2i});
  EXPECT_TRUE(TPilierDeCompetence::EstPilierParticulier(a2));
  EXPECT_FALSE(TPilierDeCompetence::EstPilierParticulier(autre));
  // The column count depends on the pillar and the second argument together: for A2 the values 1,
  // 2, 3 and 0 give 5, 4, 2 and 1 columns, while the B2I lycée pillar gives 3 for 1.
  EXPECT_EQ(P::DonnerNombreColonnesEvaluation(a2, 1), 5);
  EXPECT_EQ(P::DonnerNombreColonnesEvaluation(a2, 2), 4);
  EXPECT_EQ(P::DonnerNombreColonnesEvaluation(a2, 3), 2);
  EXPECT_EQ(P::DonnerNombreColonnesEvaluation(a2, 0), 1);
  EXPECT_EQ(P::DonnerNombreColonnesEvaluation(b2i, 1), 3);
  EXPECT_EQ(P::DonnerNombreEvaluationsPermises(b2i), 1);
  EXPECT_EQ(P::DonnerNombreEvaluationsPermises(autre), 4);
  // The order of an evaluation does not follow its numeric value: 0x81 gives 0, 0 gives 2 and 9
  // gives 5, so sorting on the raw value would misplace them.
  EXPECT_EQ(P::DonnerOrdreEvaluation(0x81), 0);
  EXPECT_EQ(P::DonnerOrdreEvaluation(0), 2);
  EXPECT_EQ(P::DonnerOrdreEvaluation(9), 5);
  EXPECT_EQ(P::DonnerLibelleEvaluation(0, false), "");
  EXPECT_NE(P::DonnerLibelleEvaluation(0, true), "");
  EXPECT_NE(P::DonnerLibelleEvaluation(2, false), P::DonnerLibelleEvaluation(1, false));
}

TEST_F(Competences, AnElementRankIsUsedOncePerPillarAndAMissingParentAnswersItsCode) {
  const uint32_t p = Pilier("P"), q = Pilier("Q");
  const uint32_t e1 = Element(p, 1, "E1");
  ASSERT_NE(e1, 0u);
  IPtr<IResultatParCode> r;
  // A different code does not help: the key is pillar and rank, so rank 1 under p still belongs to
  // e1, whose number comes back as the argument.
  EXPECT_EQ(Element(p, 1, "AUTRE", &r), 0u);
  VerifierCode(r, MODULE_ELEMENT_PILIER_DE_COMPETENCE, 37, e1);
  EXPECT_NE(Element(q, 1), 0u);  // the same rank under another pillar
  EXPECT_EQ(Element(0, 2, "", &r), 0u);
  VerifierCode(r, MODULE_ELEMENT_PILIER_DE_COMPETENCE, 131, 0);
  TArticleCompetence orpheline{};
  orpheline.Ordre = 1;
  EXPECT_FALSE(CreerCompetenceSurModele(orpheline, 0, &r));
  VerifierCode(r, MODULE_COMPETENCE, 132, 0);
  // Codes may repeat, codes are cut to 10, children come in rank order from 0 on.
  const uint32_t c2 = Competence(e1, 2, "CODE-TROP-LONG"), c0 = Competence(e1, 0, "CODE-TROP-LONG");
  // Rank -1 is accepted at creation, but the two lists below leave this record out because they
  // start at rank 0.
  const uint32_t negatif = Competence(e1, -1);
  ASSERT_NE(negatif, 0u);
  EXPECT_EQ(TCompetence::DonnerCode(c2), "CODE-TROP-");
  EXPECT_EQ(TCompetence::DonnerCompetencesElement(e1), (std::vector<uint32_t>{c0, c2}));
  EXPECT_EQ(TCompetence::DonnerCompetencesPilier(p), (std::vector<uint32_t>{c0, c2}));
  // With neither code nor label the joined text is empty, without a stray " - " separator.
  EXPECT_EQ(TCompetence::DonnerCodeEtLibelle(negatif, false), "");
}

TEST_F(Competences, ACreationFromFieldsStoresTheLabelAndTheLabelOrdersKeepOneChain) {
  const uint32_t p = Pilier("P");
  // Parameter 2 is the parent pillar, 3 the rank and 4 the label; the code is not set, hence the
  // empty DonnerCode below. The genre 0 asks for a real write, where 1 would only check.
  auto* ordre = korvale::Creer<TOrdreCreerElementPilierDeCompetence>(uint8_t{0});
  ordre->EcrireParametreCardinal(2, p);
  ordre->EcrireParametreCardinal(3, 4);
  ordre->EcrireParametreString(4, "Ligne 1\r\nLigne 2");
  ASSERT_TRUE(ExecuterCreationEntite(ordre));
  const uint32_t e = TableElementPilierDeCompetence().NumeroCourant();
  EXPECT_EQ(TElementPilierDeCompetence::DonnerCode(e), "");
  // With true the label is put on one line, its CR LF pair becoming a single space; with false,
  // below, the stored line break is kept.
  EXPECT_EQ(TElementPilierDeCompetence::DonnerCodeEtLibelle(e, true), "Ligne 1 Ligne 2");
  EXPECT_EQ(TElementPilierDeCompetence::DonnerLibelle(e, false), "Ligne 1\r\nLigne 2");

  TArticleElementPilierDeCompetence a;
  ASSERT_TRUE(TElementPilierDeCompetence::Lire(e, a));
  // The baseline is taken while the label already has its chain, so an equal count after the
  // change proves that the chain was reused and not replaced by a new one.
  const uint32_t textes = TableTexteLong().Nombre();
  // Rewritten in place, named by its own text.
  auto* modification = korvale::Creer<TOrdreModifierLibelleElementPilierDeCompetence>(a.Libelle, std::string("Nouveau"), uint8_t{0});
  modification->DefinirArticle(e);
  ASSERT_TRUE(ExecuterOrdreEntite(modification));
  EXPECT_EQ(TElementPilierDeCompetence::DonnerLibelle(e, false), "Nouveau");
  EXPECT_EQ(TableTexteLong().Nombre(), textes);
  // Another record's text is refused: nothing orphaned, nothing overwritten.
  const uint32_t autre = CreerChaineTexteLong("Autre");
  modification = korvale::Creer<TOrdreModifierLibelleElementPilierDeCompetence>(autre, std::string("Vol"), uint8_t{0});
  modification->DefinirArticle(e);
  IPtr<IResultatParCode> r;
  EXPECT_FALSE(ExecuterOrdreEntite(modification, &r));
  // Code 11 carries the text ident that was refused, not the element the order was tied to.
  VerifierCode(r, MODULE_ELEMENT_PILIER_DE_COMPETENCE, 11, autre);
  std::string texte;
  LireTexteLong(autre, texte);
  EXPECT_EQ(texte, "Autre");
  EXPECT_EQ(TElementPilierDeCompetence::DonnerLibelle(e, false), "Nouveau");
}

TEST_F(Competences, RecordsUnderTheA2PillarAreNeitherChangedNorDeletedUnlessForced) {
  const uint32_t a2 = Pilier(P::NomPilierLVEA2());
  const uint32_t e = Element(a2, 1, "E");
  const uint32_t c = Competence(e, 1, "C");
  // The protection is inherited: the element gets it from its pillar, the competence from its
  // element's pillar.
  EXPECT_TRUE(TElementPilierDeCompetence::EstElementParticulier(e));
  EXPECT_TRUE(TCompetence::EstCompetenceParticuliere(c));

  auto* code = korvale::Creer<TOrdreModifierCodeElementPilierDeCompetence>(uint8_t{0});
  code->EcrireParametreString(2, "X");
  code->DefinirArticle(e);
  IPtr<IResultatParCode> r;
  EXPECT_FALSE(ExecuterOrdreEntite(code, &r));
  VerifierCode(r, MODULE_ELEMENT_PILIER_DE_COMPETENCE, 8, e);
  auto* libelle = korvale::Creer<TOrdreModifierLibelleCompetence>(0u, std::string("X"), uint8_t{0});
  libelle->DefinirArticle(c);
  EXPECT_FALSE(ExecuterOrdreEntite(libelle, &r));
  VerifierCode(r, MODULE_COMPETENCE, 8, c);

  auto* suppression = korvale::Creer<TOrdreSupprimerElementPilierDeCompetence>(false, uint8_t{0});
  suppression->DefinirArticle(e);
  EXPECT_FALSE(ExecuterOrdreEntite(suppression, &r));
  // A refused deletion answers 38 where a refused change answers 8, and the refusal comes before
  // the cascade, so the competence is still there.
  VerifierCode(r, MODULE_ELEMENT_PILIER_DE_COMPETENCE, 38, e);
  EXPECT_TRUE(ExisteCompetence(c));
  suppression = korvale::Creer<TOrdreSupprimerElementPilierDeCompetence>(true, uint8_t{0});
  suppression->DefinirArticle(e);
  EXPECT_TRUE(ExecuterOrdreEntite(suppression));
  EXPECT_FALSE(ExisteElementPilier(e));
  EXPECT_FALSE(ExisteCompetence(c));  // the element's competences went with it
}

TEST_F(Competences, DeletingAPillarDeletesItsElementsTheirCompetencesAndTheirLabels) {
  const uint32_t p = Pilier("P"), q = Pilier("Q");
  // Counted before the element's label is created: the cascade has to bring the count back to this
  // value, and a label left behind would make it one higher.
  const uint32_t textes = TableTexteLong().Nombre();
  TArticleElementPilierDeCompetence modele{};
  modele.Parent = p;
  modele.Ordre = 1;
  modele.Libelle = CreerChaineTexteLong("Libell\xE9 de l'\xE9l\xE9ment");
  ASSERT_TRUE(CreerElementPilierDeCompetenceSurModele(modele));
  const uint32_t e = TableElementPilierDeCompetence().NumeroCourant();
  const uint32_t c1 = Competence(e, 1), c2 = Competence(e, 2);
  // The same ranks under the other pillar: this competence must outlive the cascade, which follows
  // parents and not ranks.
  const uint32_t ailleurs = Competence(Element(q, 1), 1);

  // Check only: every test runs, nothing is written.
  auto* verification = korvale::Creer<TOrdreSupprimerPilierDeCompetence>(false, uint8_t{1});
  verification->DefinirArticle(p);
  EXPECT_TRUE(ExecuterOrdreEntite(verification));
  EXPECT_TRUE(ExisteCompetence(c1));

  auto* suppression = korvale::Creer<TOrdreSupprimerPilierDeCompetence>(false, uint8_t{0});
  suppression->DefinirArticle(p);
  ASSERT_TRUE(ExecuterOrdreEntite(suppression));
  EXPECT_FALSE(EstPilierDeCompetence(p));
  EXPECT_FALSE(ExisteElementPilier(e));
  EXPECT_FALSE(ExisteCompetence(c1));
  EXPECT_FALSE(ExisteCompetence(c2));
  EXPECT_TRUE(ExisteCompetence(ailleurs));
  EXPECT_EQ(TableTexteLong().Nombre(), textes);
}

TEST_F(Competences, TheReferentialIsSavedAndReadBackWithItsLabels) {
  const uint32_t p = Pilier("PILIER", "Le pilier");
  const uint32_t e = Element(p, 3, "E3");
  const uint32_t c = Competence(e, 7, "C7");
  // The ident is what gets compared after the reload; record numbers are looked up again from the
  // name and the ranks.
  const uint32_t identC = DonnerNumeroCompetence(c);
  auto* libelle = korvale::Creer<TOrdreModifierLibelleCompetence>(0u, std::string("Savoir lire"), uint8_t{0});
  libelle->DefinirArticle(c);
  ASSERT_TRUE(ExecuterOrdreEntite(libelle));
  // Enregistrer answers a null pointer when there is nothing to report, so null is the success
  // case here.
  ASSERT_EQ(base->Enregistrer(nullptr, nullptr), nullptr);
  base.reset(new TKorCustomNetBase(0));
  ASSERT_TRUE(base->LireDepuisFichier(dossier / "Base.KOR", {}, nullptr));

  const uint32_t pilier = TPilierDeCompetence::RechercherParNom("PILIER");
  ASSERT_NE(pilier, 0u);
  EXPECT_EQ(TPilierDeCompetence::DonnerLibelle(pilier), "Le pilier");
  const uint32_t element = TElementPilierDeCompetence::Rechercher(pilier, 3);
  const uint32_t competence = TCompetence::Rechercher(element, 7);
  EXPECT_EQ(DonnerNumeroCompetence(competence), identC);
  EXPECT_EQ(TCompetence::DonnerCodeEtLibelle(competence, false), "C7 - Savoir lire");
  // The table keeps numbering after the highest ident read.
  EXPECT_GT(DonnerNumeroCompetence(Competence(element, 8)), identC);
}

TEST_F(Competences, AParentLostInTheFileLoadsTheRecordWithoutItAndSaysSo) {
  TTableDomaine& table = TableElementPilierDeCompetence();
  // The file image is zeroed, so setting the low byte of a little-endian field is enough: byte 0
  // makes the ident 5, byte 4 the parent 42 and byte 8 the rank 1.
  uint8_t fichier[28] = {};
  fichier[0] = 5;   // ident
  fichier[4] = 42;  // a pillar that does not exist
  fichier[8] = 1;   // Ordre
  TArticleElementPilierDeCompetence a{};
  ASSERT_TRUE(table.VersMemoire(table.DispositionCourante(), fichier, reinterpret_cast<uint8_t*>(&a), CM_Creation));
  EXPECT_EQ(a.Ident, 5u);
  // The unknown parent 42 is replaced by 0 and the conversion still succeeds; the loss shows in
  // the errors the table has gathered, with one entry for this one field.
  EXPECT_EQ(a.Parent, 0u);
  EXPECT_EQ(a.Ordre, 1);
  TResultat* erreurs = table.PrendreErreursConversion();
  ASSERT_NE(erreurs, nullptr);
  ASSERT_EQ(erreurs->NombreSousResultats(), 1);
  EXPECT_EQ(erreurs->SousResultat(0)->DonnerMessage(), "Pilier Inexistant");
}

}  // namespace
}  // namespace korvale
