// The creations and changes of the relation and grade tables, sent as a client writes them
// through the dispatch of the whole domain: each field of the block lands in its field of the
// record, and an ident that names no record is refused with nothing created.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/NoyauBase.h"
#include "domain/DemarrageDomaine.h"
#include "domain/grades/KorExamenScolaire.h"
#include "domain/grades/KorRelationClasseSimulation.h"
#include "domain/grades/KorSimulation.h"
#include "domain/reference/KorRelationMatiereEleve.h"
#include "domain/reference/KorRelationNiveauMetaMatiere.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "foundation/values/Octets.h"
#include "netbase/FormatterEssai.h"
#include "network/Reseau.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/NetTraitement.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/domain/structure/DomaineEntierDeTest.h"
#include "tests/network/orders/ServeurFactice.h"
#include "users/ModuleUtilisateurs.h"

namespace korvale {
namespace {

// Sends hand-built blocks through TraiterRequeteRadirir and reads the stored record back to check
// where each value went. A test first creates the records to link directly, and takes each ident
// at once, because Ident reads whichever record of the table is current. Blocks carry idents while
// relation records hold references, so the checks pass each ident through DonnerReference before
// comparing. The domain is set up once for the suite, but the folder, base and sending state are
// members, built anew for each test.
class RequetesRelations : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    essai::InitialiserDomaineEntierDeTest();
  }
  static void TearDownTestSuite() { FinaliserDomaine(); }

  // Names the current request before the dispatch and empties the processing stack after it, so
  // that each request of a test starts from the same state. The result is 1 when the request is
  // accepted and 0 when it is refused.
  static uint8_t Envoyer(uint32_t code, uint32_t parametre, const std::string& donnees) {
    DefinirRequeteCourante(code);
    const uint8_t resultat = TraiterRequeteRadirir(code, parametre, uint32_t(donnees.size()), donnees.data());
    ViderPileTraitement();
    return resultat;
  }
  // The ident of the current record of `t` (after a creation).
  static uint32_t Ident(TTableDomaine& t) { return t.IdentCourant(); }

  // Declaration order matters: the folder must exist before the base whose path lies in it, and
  // destruction in reverse order lets the base go before its folder.
  essai::TDossierEssai dossier{"requetesrelations"};
  essai::PBaseDomaineDeTest base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
  EtatEnvoiDeTest envoi;
};

TEST_F(RequetesRelations, ALevelAndASubjectFamilyAreLinkedThenOrderedAndHidden) {
  ASSERT_TRUE(CreerNiveau("6EME BIS", 1));
  const uint32_t niveau = Ident(TableNiveau());
  ASSERT_TRUE(CreerMetaMatiere("SCI", "SCIENCES", 1));
  const uint32_t famille = Ident(TableMetaMatiere());
  TTableDomaine& t = TableRelationNiveauMetaMatiere();
  const uint32_t nombre = t.Nombre();
  std::string bloc;
  TEcrivainOctets e(bloc);
  e.U32(niveau);
  // The level is a real one, so the refusal can only come from 9999, an ident no subject family
  // has here.
  e.U32(9999);
  EXPECT_EQ(Envoyer(0x80190100, 0, bloc), 0);
  EXPECT_EQ(t.Nombre(), nombre);
  // The writer appends to `bloc`, so clearing the string is enough to start a new block with the
  // same writer.
  bloc.clear();
  e.U32(niveau);
  e.U32(famille);
  ASSERT_EQ(Envoyer(0x80190100, 0, bloc), 1);
  const uint32_t relation = Ident(t);
  // Copies the record anew at each call, so that every check sees what the latest request left in
  // the table.
  auto lire = [&] { return CopieArticle<TArticleRelationNiveauMetaMatiere>(t, t.DonnerReference(relation)); };
  EXPECT_EQ(lire().Niveau, TableNiveau().DonnerReference(niveau));
  EXPECT_EQ(lire().MetaMatiere, TableMetaMatiere().DonnerReference(famille));
  bloc.clear();
  e.U32(7);
  EXPECT_EQ(Envoyer(0x80190201, relation, bloc), 1);
  EXPECT_EQ(lire().Ordre, 7u);
  // The data is one byte of value 0. Its length has to be given, as a string made from a "\0"
  // literal would be empty.
  EXPECT_EQ(Envoyer(0x80190202, relation, std::string(1, '\0')), 1);
  EXPECT_EQ(lire().Affichage, 0);
}

TEST_F(RequetesRelations, AStudentsSubjectTakesItsOrderAndYear) {
  ASSERT_TRUE(CreerMatiere("LATIN", "LAT", 0, false, 0));
  const uint32_t matiere = Ident(TableMatiere());
  ASSERT_TRUE(CreerEleve("DURAND", "Paul", 0, 0));
  const uint32_t eleve = Ident(TableEleve());
  TTableDomaine& t = TableRelationMatiereEleve();
  std::string bloc;
  TEcrivainOctets e(bloc);
  // The block is subject, student, order, year, each on 4 bytes; here only the student's ident
  // names nothing.
  for (uint32_t v : {matiere, 9999u, 3u, 1u}) e.U32(v);
  EXPECT_EQ(Envoyer(0x802C0100, 0, bloc), 0);
  EXPECT_EQ(t.Nombre(), 0u);
  bloc.clear();
  for (uint32_t v : {matiere, eleve, 3u, 1u}) e.U32(v);
  ASSERT_EQ(Envoyer(0x802C0100, 0, bloc), 1);
  // Reads the current record, which the creation just accepted has left on the new relation.
  const TArticleRelationMatiereEleve a = ArticleDe<TArticleRelationMatiereEleve>(t);
  EXPECT_EQ(a.Matiere, TableMatiere().DonnerReference(matiere));
  EXPECT_EQ(a.Eleve, TableEleve().DonnerReference(eleve));
  EXPECT_EQ(a.Ordre, 3u);
  EXPECT_EQ(a.Annee, 1);
}

TEST_F(RequetesRelations, AnExamsSubjectTakesEachFieldOfItsBlock) {
  ASSERT_TRUE(CreerExamenScolaire("EXAMEN", "SERIE", "DESCRIPTION", "OPTION"));
  const uint32_t examen = Ident(TableExamenScolaire());
  ASSERT_TRUE(CreerMetaMatiere("HG", "HISTOIRE", 1));
  const uint32_t famille = Ident(TableMetaMatiere());
  TTableDomaine& t = TableExamenMatiere();
  std::string bloc;
  TEcrivainOctets e(bloc);
  // The fields follow each other in the order the block expects, with their widths: three of 4
  // bytes, a short text of at most 3 characters, one of 2 bytes, then two single bytes. Option is
  // 1 and Exclu 0, so swapping the last two would show.
  e.U32(examen);
  e.U32(famille);
  e.U32(2);
  e.TexteCourt("AB", 3);
  e.U16(512);
  e.U8(1);
  e.U8(0);
  ASSERT_EQ(Envoyer(0x801A0100, 0, bloc), 1);
  const TArticleExamenMatiere a = ArticleDe<TArticleExamenMatiere>(t);
  EXPECT_EQ(a.Examen, TableExamenScolaire().DonnerReference(examen));
  EXPECT_EQ(a.MetaMatiere, TableMetaMatiere().DonnerReference(famille));
  EXPECT_EQ(a.Ordre, 2);
  EXPECT_EQ(a.Code.Lire(), "AB");
  EXPECT_EQ(a.Coefficient, 512);
  EXPECT_EQ(a.Option, 1);
  EXPECT_EQ(a.Exclu, 0);
  // The list deletion is refused.
  const uint32_t nombre = t.Nombre();
  bloc.clear();
  // A count of 1, then the ident of the relation just created: the list is well formed and names a
  // real record, so the refusal is not due to an unknown ident.
  e.U32(1);
  e.U32(Ident(t));
  EXPECT_EQ(Envoyer(0x801A0301, 0, bloc), 0);
  EXPECT_EQ(t.Nombre(), nombre);
}

TEST_F(RequetesRelations, AClassJoinsASimulationFromAFileRecordWhoseIdentIsIgnored) {
  ASSERT_TRUE(CreerSimulation(0, "SIMUL"));
  const uint32_t simulation = Ident(TableSimulation());
  ASSERT_TRUE(CreerClasse("6Z"));
  const uint32_t classe = Ident(TableClasse());
  TTableDomaine& t = TableRelationClasseSimulation();
  std::string bloc;
  TEcrivainOctets e(bloc);
  // The block starts with the file record's own ident, 4242, followed by the simulation and the
  // class. Only the class is unknown in this first try.
  for (uint32_t v : {4242u, simulation, 9999u}) e.U32(v);
  EXPECT_EQ(Envoyer(0x803D0100, 0, bloc), 0);
  EXPECT_EQ(t.Nombre(), 0u);
  bloc.clear();
  for (uint32_t v : {4242u, simulation, classe}) e.U32(v);
  ASSERT_EQ(Envoyer(0x803D0100, 0, bloc), 1);
  const TArticleRelationClasseSimulation a = ArticleDe<TArticleRelationClasseSimulation>(t);
  EXPECT_EQ(a.Simulation, TableSimulation().DonnerReference(simulation));
  EXPECT_EQ(a.Classe, TableClasse().DonnerReference(classe));
  // The new relation has an ident of its own, not the one read from the block.
  EXPECT_NE(Ident(t), 4242u);
}

}  // namespace
}  // namespace korvale
