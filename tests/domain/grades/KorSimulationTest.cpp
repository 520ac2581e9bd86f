/*
 * These tests drive the simulations table through direct calls, through request codes and through
 * a teacher's file. Helpers hand back record numbers, with 0 for a refusal, while requests and
 * files carry idents, so the tests convert with DonnerIdent before crossing over. A creation
 * leaves the new record current in its table, and the helpers read its number from there. The
 * second fixture adds coefficients, so that the order in which a deletion removes and announces
 * dependent records can be observed.
 */
#include "domain/grades/KorSimulation.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "domain/grades/KorRelationClasseSimulation.h"
#include "domain/structure/KorClasse.h"
#include "foundation/values/Octets.h"
#include "netbase/NotificationsModification.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "tests/domain/grades/CoefficientsDeTest.h"
#include "tests/domain/structure/ProfesseurDeTest.h"
#include "tests/network/orders/ServeurFactice.h"

namespace korvale {
namespace {

class Simulation : public essai::ProfesseurDeTest {
 protected:
  void InitialiserTables() override {
    InitialiserProfesseur();
    InitialiserClasse();
    InitialiserSimulation();
  }
  // The request families are cleared before the base fixture undoes its own set-up, so that no
  // handler stays registered for a later test.
  void TearDown() override {
    for (uint32_t famille : {0x3B0000u, 0x3D0000u, 0x130000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
    essai::ProfesseurDeTest::TearDown();
  }
  // The new simulation's record number, 0 when refused.
  uint32_t Sim(uint32_t professeur, const std::string& libelle) {
    // The number has to be read straight after the creation, because it is that of the table's
    // current record, which the next creation moves.
    return CreerSimulation(professeur, libelle) ? TableSimulation().NumeroCourant() : 0;
  }
  uint32_t Classe(const std::string& nom) { return CreerClasse(nom) ? TableClasse().NumeroCourant() : 0; }
  std::string Libelle(uint32_t numero) {
    std::string l;
    // The comma expression copies the label while the record is current, then reports success; if
    // the record is not reached, the label stays empty.
    TableSimulation().SurReference(numero, [&] { return l = SimulationCourante().Libelle.Lire(), true; });
    return l;
  }
  static uint8_t Requete(uint32_t code, uint32_t parametre, const std::string& donnees = {}) {
    // The code is needed twice: once as the current request and once as the argument of the
    // dispatch.
    DefinirRequeteCourante(code);
    return TraiterRequeteRadirir(code, parametre, uint32_t(donnees.size()), donnees.data());
  }
};

TEST_F(Simulation, LabelsAreCutToTwelveAndCollideWithoutCaseForOneTeacherAndFlagOnly) {
  const uint32_t martin = Creer("MARTIN"), durand = Creer("DURAND");
  // Thirteen characters: the cut drops the final "b" and keeps the space before it, so the stored
  // label ends with a space, and the labels below must carry that space to collide.
  const uint32_t s = Sim(martin, "Trimestre 1 b");
  ASSERT_NE(s, 0u);
  EXPECT_EQ(Libelle(s), "Trimestre 1 ");
  EXPECT_EQ(Sim(martin, "TRIMESTRE 1 "), 0u);
  EXPECT_NE(Sim(durand, "TRIMESTRE 1 "), 0u);  // another teacher
  EXPECT_NE(Sim(0, "trimestre 1 "), 0u);       // nobody's
  TArticleSimulation autreDrapeau = {};
  const uint32_t t = Sim(martin, "Autre");
  // The stored record is copied first, so that only the label and the flag differ in the change.
  // With its flag left alone, this label would collide with that of the first simulation.
  TableSimulation().SurReference(t, [&] { return autreDrapeau = SimulationCourante(), true; });
  autreDrapeau.Libelle.Ecrire("trimestre 1 ");
  autreDrapeau.Drapeau = 1;
  EXPECT_TRUE(ModifierSimulationDeNumero(TableSimulation().DonnerIdent(t), autreDrapeau));  // another flag
  const uint32_t u = Sim(martin, "Brouillon");
  // Renaming cuts as creation does: nine letters, the space and "de" make twelve.
  EXPECT_TRUE(ModifierLibelleSimulationDeNumero(TableSimulation().DonnerIdent(u), "Brouillon definitif"));
  EXPECT_EQ(Libelle(u), "Brouillon de");
  // This record still has the teacher and the flag of the first simulation, so the comparison
  // without case refuses the label.
  EXPECT_FALSE(ModifierLibelleSimulationDeNumero(TableSimulation().DonnerIdent(u), "trimestre 1 "));

  // Creation requests: a 16-byte label block then the teacher's ident; an unknown teacher
  // creates nothing and gives its ident back.
  std::string donnees(20, '\0');
  // The label block starts with its length, 3, followed by the text; the bytes up to offset 16
  // stay zero, and the ident fills the last four of the twenty.
  donnees[0] = 3;
  donnees.replace(1, 3, "Bac");
  octets_le::EcrireU32(reinterpret_cast<uint8_t*>(donnees.data()) + 16, 999);
  // The counter is compared, not the number of records, which shows that a refused request uses up
  // no ident.
  const int32_t compteur = TableSimulation().Compteur();
  EXPECT_EQ(Requete(0x803B0100, 0, donnees), 0);
  EXPECT_EQ(TableSimulation().Compteur(), compteur);
  octets_le::EcrireU32(reinterpret_cast<uint8_t*>(donnees.data()) + 16, TableProfesseur().DonnerIdent(martin));
  EXPECT_EQ(Requete(0x803B0100, 0, donnees), 1);
  EXPECT_EQ(Requete(0x803B0100, 0, donnees.substr(0, 19)), 0);
  EXPECT_EQ(Requete(0x803B0302, 0), 0);
}

TEST_F(Simulation, ATeachersFileAddsOnlyTheSimulationsOfATeacherThatItsCounterHandedOut) {
  const uint32_t martin = Creer("MARTIN");
  const uint32_t identMartin = TableProfesseur().DonnerIdent(martin);
  const uint32_t existante = Sim(martin, "Existante");
  std::string fichier;
  // Builds one 28-byte record: ident at 0, label length at 4, text from 5, teacher's ident at 20,
  // flag at 24, the rest zero. The text replaces as many bytes as it has, so the size stays fixed
  // for labels of up to fifteen characters.
  const auto record = [&](uint32_t ident, const std::string& libelle, uint32_t professeur, uint8_t drapeau) {
    std::string r(28, '\0');
    auto* p = reinterpret_cast<uint8_t*>(r.data());
    octets_le::EcrireU32(p, ident);
    p[4] = uint8_t(libelle.size());
    r.replace(5, libelle.size(), libelle);
    octets_le::EcrireU32(p + 20, professeur);
    p[24] = drapeau;
    fichier += r;
  };
  record(40, "Sans prof", 0, 0);
  record(41, "Nouvelle", 7, 0);
  record(42, "EXISTANTE", 7, 0);  // matched on key 2
  record(43, "Drapeau ok", 7, 1);  // handed out by the file's counter
  record(44, "Drapeau", 7, 1);     // above the file's counter: dropped
  // A relation takes 12 bytes, with its own ident first and the simulation's at offset 4. As
  // simulation 40 is not taken from the file, this relation has nothing to attach to and must not
  // be added.
  std::string relations(12, '\0');
  octets_le::EcrireU32(reinterpret_cast<uint8_t*>(relations.data()), 90);
  octets_le::EcrireU32(reinterpret_cast<uint8_t*>(relations.data()) + 4, 40);  // a simulation without teacher
  const size_t avant = TableSimulation().Nombre();
  // The correspondences must be open before the load: the file knows the teacher as 7, and this
  // entry turns that into MARTIN's ident in the base.
  CreerCorrespondances();
  AjouterCorrespondanceIdent(13, 7, int32_t(identMartin));
  {
    // The mode lasts for this block only. The correspondences are closed separately, which is why
    // idents can still be translated after it.
    TModeFichierProfesseur mode;
    TEnteteMonoFichierLu lu;
    lu.Version = {"", 10, 0, 1, 0};
    // The counts must match the stream, where five simulations of 28 bytes are followed by one
    // relation of 12, 152 bytes in all. The counter of 43 is what separates the last two
    // simulations, 43 and 44.
    lu.NombresArticles[50] = 5;
    lu.NombresArticles[52] = 1;
    lu.CompteursIdents[50] = 43;
    lu.CompteursIdents[52] = 90;
    TFluxMemoire flux(fichier + relations);
    EXPECT_TRUE(ChargerTablesMonoFichier(flux, lu));
  }
  // The translation rewrites its argument in place, so the file's ident is set again before each
  // call.
  int32_t ident = 41;
  EXPECT_TRUE(TraduireIdentFichier(ident, 54));
  ident = 42;
  ASSERT_TRUE(TraduireIdentFichier(ident, 54));
  EXPECT_EQ(uint32_t(ident), TableSimulation().DonnerIdent(existante));
  ident = 40;
  EXPECT_FALSE(TraduireIdentFichier(ident, 54));
  DetruireCorrespondances();
  ident = 44;
  EXPECT_FALSE(TraduireIdentFichier(ident, 54));
  EXPECT_EQ(TableSimulation().Nombre(), avant + 2);  // "Nouvelle" and "Drapeau ok"
  EXPECT_EQ(TableRelationClasseSimulation().Nombre(), 0u);
}

// With the coefficients' unit started (its sets and periods too): a simulation's deletion takes
// its own coefficients first, while its class relations still stand, then those and itself.
class SimulationCoefficients : public essai::CoefficientsDeTest {
 protected:
  static uint32_t Sim(uint32_t professeur, const std::string& libelle) {
    return CreerSimulation(professeur, libelle) ? TableSimulation().NumeroCourant() : 0;
  }
  static uint8_t Requete(uint32_t code, uint32_t parametre) {
    DefinirRequeteCourante(code);
    return TraiterRequeteRadirir(code, parametre, 0, nullptr);
  }
  // The deletions announced, as the numbers of their tables.
  static std::vector<int32_t> TablesSupprimees(const EtatEnvoiDeTest& envoi) {
    std::vector<int32_t> tables;
    for (const auto& n : envoi.serveur.notifications) {
      EXPECT_EQ(uint8_t(n.donnees[0]), CM_Suppression);
      // The table's number follows the kind byte, as four little-endian bytes. Numbers are kept in
      // the order sent, so a test can compare the sequence of deletions.
      tables.push_back(int32_t(octets_le::LireU32(reinterpret_cast<const uint8_t*>(n.donnees.data()) + 1)));
    }
    return tables;
  }
};

TEST_F(SimulationCoefficients, DeletingASimulationTakesItsCoefficientsAndClassRelationsFirstEachAnnounced) {
  const uint32_t durand = CreerP("DURAND");
  const uint32_t s = Sim(durand, "Essai"), garde = Sim(durand, "Garde");
  const uint32_t c1 = CreerC("3A"), c2 = CreerC("3B");
  ASSERT_TRUE(CreerRelationClasseSimulation(c1, s));
  EXPECT_FALSE(CreerRelationClasseSimulation(c1, s));  // a class once per simulation
  ASSERT_TRUE(CreerRelationClasseSimulation(c2, s));
  ASSERT_TRUE(CreerRelationClasseSimulation(c2, garde));
  EXPECT_FALSE(CreerRelationClasseSimulation(c2, 999));
  const uint32_t coeS = Coe(maths, s, 0, 1, 768, 0), coeGarde = Coe(maths, garde, 0, 1, 1024, 0);
  ASSERT_NE(coeS, 0u);
  ASSERT_NE(coeGarde, 0u);
  // What stands when a coefficient goes: (its simulation, the class relations still there). The
  // coefficients' table has no cascade of its own: the test's one sees each go.
  std::vector<std::tuple<uint32_t, size_t>> coefficients;
  // The cascade captures a local vector by reference, so it must be removed even when an ASSERT
  // leaves the test early. Declared after the vector, this guard is destroyed before it.
  struct TSansCascade {
    ~TSansCascade() { TableCoefficient().DefinirCascadeSuppression(nullptr); }
  } sansCascade;
  TableCoefficient().DefinirCascadeSuppression([&] {
    coefficients.emplace_back(CoefficientCourant().Simulation, TableRelationClasseSimulation().Nombre());
  });
  MettreEnService();
  // The capture starts once the records exist, so that the notifications hold deletions alone, as
  // TablesSupprimees expects.
  EtatEnvoiDeTest envoi;
  EXPECT_EQ(Requete(0x803B0300, TableSimulation().DonnerIdent(s)), 1);
  // The coefficients first, the relations after.
  EXPECT_EQ(coefficients, (std::vector<std::tuple<uint32_t, size_t>>{{s, 3}}));
  // Three relations stood when the coefficient went; the two of the deleted simulation are gone
  // and the one of "Garde" remains.
  EXPECT_EQ(TableRelationClasseSimulation().Nombre(), 1u);
  EXPECT_FALSE(TableSimulation().Existe(s));
  EXPECT_FALSE(TableCoefficient().Existe(coeS));
  EXPECT_TRUE(TableCoefficient().Existe(coeGarde));
  const int32_t coe = TableCoefficient().NumeroTable(), relation = TableRelationClasseSimulation().NumeroTable();
  // Four announcements: one coefficient, the relations of 3A and 3B, and the simulation last.
  EXPECT_EQ(TablesSupprimees(envoi), (std::vector<int32_t>{coe, relation, relation, TableSimulation().NumeroTable()}));

  // The class's deletion takes its relations; the teacher's, his simulations and their
  // coefficients.
  ASSERT_TRUE(TableClasse().SurReference(c2, [] { return SupprimerClasse(), true; }));
  EXPECT_EQ(TableRelationClasseSimulation().Nombre(), 0u);
  // A simulation without a teacher must outlive the teacher's deletion, which makes it the one
  // record counted below.
  Sim(0, "Commune");
  ASSERT_TRUE(SupprimerProfesseurDeNumero(TableProfesseur().DonnerIdent(durand)));
  EXPECT_EQ(TableSimulation().Nombre(), 1u);
  ASSERT_FALSE(coefficients.empty());
  // The count is 0 here because the class's deletion had already taken the last relation, not
  // because the order of the cascade changed.
  EXPECT_EQ(coefficients.back(), (std::tuple<uint32_t, size_t>{garde, 0}));
  EXPECT_FALSE(TableCoefficient().Existe(coeGarde));
  SupprimerToutesSimulations();
  EXPECT_EQ(TableSimulation().Nombre(), 0u);
  EXPECT_EQ(Requete(0x803B0301, 0), 1);  // on an empty table: nothing, success
}

}  // namespace
}  // namespace korvale
