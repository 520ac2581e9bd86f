/*
 * Exercises the links between periods and school levels: the defaults restored after a load, the
 * state of a group that spans several levels, and creation through a binary request. The fixture
 * adds the relation module to the averages test base and restores the coefficient hooks it saved.
 * The tests find periods and levels by label or name, change links through the module's functions,
 * then look them up in the relation table. References, positions and identifiers are three
 * different numbers here, and each function expects a particular one.
 */
#include "domain/grades/KorRelationNiveauPeriode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/grades/KorCoefficient.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorNiveau.h"
#include "foundation/values/Octets.h"
#include "tests/domain/grades/MoyennesDeTest.h"
#include "tests/network/orders/ServeurFactice.h"

namespace korvale {
namespace {

class RelationsNiveauPeriode : public essai::MoyennesDeTest {
 protected:
  // The hooks are copied after the base setup and before the relation module is initialised, so
  // the copy holds the state without that module.
  void AvantBase() override {
    MoyennesDeTest::AvantBase();
    crochetsCoefficient_ = CrochetsCoefficient();
    InitialiserRelationNiveauPeriode();
  }
  // The request family is registered again with a null pointer so that no handler stays behind for
  // the next test. The hooks go back last, once the base fixture has finished with them.
  void TearDown() override {
    EnregistrerFamilleRequetes(0x2F0000, 0, nullptr);
    MoyennesDeTest::TearDown();
    CrochetsCoefficient() = crochetsCoefficient_;
  }
  // The search uses the default label, so it stops finding a period once that period is renamed;
  // tests fetch the reference first.
  static uint32_t PeriodeDeCle(const char* cle) { return RechercherPeriodeParLibelle(DonnerLibellePeriodeParDefaut(cle)); }
  static uint32_t Niveau(const char* nom) { return DonnerReferenceNiveauDeNom(nom); }
  static bool Lie(uint32_t periode, uint32_t niveau) {
    TTableDomaine::TPosition position(TableRelationNiveauPeriode());
    return RechercherRelationDePeriodeEtNiveau(periode, niveau);
  }
  // Runs the table's after-load step directly, which is where missing defaults are put back,
  // without reading a base.
  static void Recharger() { TableRelationNiveauPeriode().Table()->ApresChargement(); }
  // The lambda stores the position and then returns true through the comma operator. The result
  // stays 0 if the lambda is never run.
  static uint32_t PositionGroupe(uint32_t groupe) {
    uint32_t position = 0;
    TableGroupe().SurReference(groupe, [&] { return position = DonnerPositionXi(TableGroupe().Xi(), 2), true; });
    return position;
  }
  static uint32_t PositionClasse(uint32_t c) {
    uint32_t position = 0;
    TableClasse().SurReference(c, [&] { return position = DonnerPositionXi(TableClasse().Xi(), 2), true; });
    return position;
  }

 private:
  TCrochetsCoefficient crochetsCoefficient_;
};

TEST_F(RelationsNiveauPeriode, LesRelationsParDefautReviennentTantQueLeurPeriodeEtLeurNiveauExistent) {
  const uint32_t brevet = PeriodeDeCle("KorPeriodeBrevetBlanc"), bac = PeriodeDeCle("KorPeriodeBacBlanc");
  const uint32_t troisieme = Niveau("3EME"), terminale = Niveau("TERMINALE");
  // One zero reference makes the whole product 0, so this checks all four lookups at once.
  ASSERT_NE(brevet * bac * troisieme * terminale, 0u);
  Recharger();
  EXPECT_TRUE(Lie(brevet, troisieme));
  EXPECT_TRUE(Lie(bac, terminale));
  EXPECT_TRUE(EstRelationParDefautDePeriodeEtNiveau(bac, terminale));
  EXPECT_EQ(DonnerNomsNiveauxDePeriode(brevet), "3EME");
  // Deleted, the brevet's default comes back at the next load...
  EXPECT_FALSE(SupprimerRelationDePeriodeEtNiveau(brevet, troisieme));
  EXPECT_TRUE(SupprimerRelationDePeriodeEtNiveau(brevet, troisieme));  // none left
  Recharger();
  EXPECT_TRUE(Lie(brevet, troisieme));
  // ...but not once the period is renamed away from its label.
  ASSERT_TRUE(TablePeriode().SurReference(brevet, [] { return ModifierLibellePeriodeCourante("DNB blanc"); }));
  EXPECT_FALSE(EstRelationParDefautDePeriodeEtNiveau(brevet, troisieme));
  // The link restored by the previous reload must go first; otherwise it would still be found and
  // hide whether the default was created again.
  SupprimerRelationDePeriodeEtNiveau(brevet, troisieme);
  Recharger();
  EXPECT_FALSE(Lie(brevet, troisieme));
  // A base whose "TERMINALE" level is named otherwise gets no baccalaureate default.
  SupprimerRelationDePeriodeEtNiveau(bac, terminale);
  ASSERT_TRUE(TableNiveau().SurReference(terminale, [] { return ModifierNomNiveau("TLE"); }));
  Recharger();
  EXPECT_FALSE(ExisteRelationDePeriode(bac));
}

// A group whose students come from classes of two levels: both related, and its state follows
// how many of them are.
TEST_F(RelationsNiveauPeriode, UnGroupeDeDeuxNiveaux) {
  const uint32_t bac = PeriodeDeCle("KorPeriodeBacBlanc");
  // Removes the default link with TERMINALE, so that the group starts with neither of its levels
  // related.
  SupprimerRelationsEtCoefficientsDePeriode(bac);
  const uint32_t premiere = Niveau("1ERE"), terminale = Niveau("TERMINALE");
  const uint32_t p1 = CreerC("1A", premiere), t1 = CreerC("TA", terminale);
  const uint32_t g = CreerG("OPTION");
  for (auto [nom, c] : {std::pair{"ALBERT", p1}, std::pair{"BERNARD", t1}})
    AffecterEleveAGroupe(Eleve(nom, c), g, essai::JourScolaire(9, 2), FIN_DES_TEMPS);
  const uint32_t groupe = PositionGroupe(g);
  ASSERT_NE(groupe, 0u);
  // The state is 1 when no level of the group is related, partial when one of the two is, and 0
  // when both are.
  EXPECT_EQ(EtatRelationPeriodePourGroupe(bac, groupe), 1);
  ASSERT_TRUE(CreerRelationPeriodePourClasse(PositionClasse(t1), bac));
  EXPECT_EQ(EtatRelationPeriodePourGroupe(bac, groupe), ETAT_RELATION_PARTIELLE);
  EXPECT_EQ(EtatRelationPeriodePourRessource(bac, PositionClasse(t1), 0), 0);
  EXPECT_EQ(EtatRelationPeriodePourRessource(bac, PositionClasse(p1), 0), 1);
  // The terminale level already related makes the group's creation fail (1ERE made before it).
  EXPECT_FALSE(CreerRelationPeriodePourGroupe(groupe, bac));
  EXPECT_TRUE(Lie(bac, premiere));
  SupprimerRelationsEtCoefficientsDePeriode(bac);
  // The first argument is a class position and the second a group position, with 0 for the one not
  // used. The links were cleared just above, so no existing one makes this fail.
  ASSERT_TRUE(CreerRelationPeriodePourRessource(0, groupe, bac));
  EXPECT_EQ(DonnerNiveauxDePeriode(bac), (std::vector<uint32_t>{premiere, terminale}));
  EXPECT_EQ(EtatRelationPeriodePourGroupe(bac, groupe), 0);
  // Only a free period asks for relations; the coefficients see the mock exams.
  EXPECT_EQ(EtatRelationPeriodePourGroupe(1, groupe), 0);
  // These calls take class references, whereas the state functions above take positions.
  EXPECT_TRUE(PeriodeConcerneNiveauDeClasse(bac, t1));
  EXPECT_FALSE(PeriodeConcerneNiveauDeClasse(bac, classe));
}

TEST_F(RelationsNiveauPeriode, CreationParRequete) {
  ASSERT_TRUE(CreerPeriode("Examen blanc", DecoupageRang(0, 0), 1));
  const uint32_t brevet = TablePeriode().NumeroCourant(), sixieme = Niveau("6EME");
  // The body is eight bytes, two little-endian 32-bit numbers: the level at offset 0 and the
  // period at offset 4. Both are identifiers, not the references used elsewhere in these tests.
  const auto requete = [](uint32_t niveau, uint32_t periode) {
    std::string donnees(8, '\0');
    octets_le::EcrireU32(reinterpret_cast<uint8_t*>(donnees.data()), niveau);
    octets_le::EcrireU32(reinterpret_cast<uint8_t*>(donnees.data()) + 4, periode);
    DefinirRequeteCourante(0x802F0100);
    return TraiterRequeteRadirir(0x802F0100, 0, uint32_t(donnees.size()), donnees.data());
  };
  const uint32_t identNiveau = TableNiveau().DonnerIdent(sixieme), identPeriode = TablePeriode().DonnerIdent(brevet);
  struct Cas {
    uint32_t niveau, periode;
    uint8_t reponse;
  };
  // The order matters: an unknown period and a zero level are refused, the third request creates
  // the link, and the fourth, identical to it, is refused because the link now exists.
  for (const Cas& c : {Cas{identNiveau, 9999, 0}, Cas{0, identPeriode, 0}, Cas{identNiveau, identPeriode, 1},
                       Cas{identNiveau, identPeriode, 0}})
    EXPECT_EQ(requete(c.niveau, c.periode), c.reponse) << c.niveau << " " << c.periode;
  EXPECT_TRUE(Lie(brevet, sixieme));
  // A period going takes its relations.
  TablePeriode().SurReference(brevet, [] { return SupprimerPeriodeCourante(), true; });
  ASSERT_FALSE(TablePeriode().Existe(brevet));
  // The callback accepts whatever it is given, so false means that no relation was left to visit
  // for this level.
  EXPECT_FALSE(ParcourirRelationsDeNiveau(sixieme, [] { return true; }));
}

}  // namespace
}  // namespace korvale
