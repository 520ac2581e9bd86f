/*
 * Exercises the transcript templates through their direct routines, through their orders and
 * through the classes that refer to them, reading the table or the class back after each change.
 * The fixture saves the shared class hooks before the initialisers run and restores them after the
 * test. One template goes by two numbers: the table and class routines take its record number,
 * while the label and option orders take its ident, which Ident() gets from the first. Several
 * routines act on the current record, so the tests position the table with SurReference before
 * calling them.
 */
#include "domain/grades/KorMaquetteReleve.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "domain/orders/KorOrdreReseau.h"
#include "domain/orders/KorOrdresClasse.h"
#include "domain/orders/KorOrdresMaquetteReleve.h"
#include "domain/structure/KorClasse.h"
#include "foundation/objects/Resultat.h"
#include "network/orders/OrdreReseau.h"
#include "tests/domain/structure/ProfesseurDeTest.h"

namespace korvale {
namespace {

// The teachers' set-up with the classes, their transcript orders and the templates.
class MaquettesReleve : public essai::ProfesseurDeTest {
 protected:
  void InitialiserTables() override {
    // Copied before any initialiser runs, since CrochetsClasse() gives access to one shared object
    // that outlives the fixture; a copy taken later could already hold this test's hooks.
    crochetsClasse_ = CrochetsClasse();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    ProfesseurDeTest::InitialiserTables();
    InitialiserClasse();
    InitialiserOrdresClasse();
    InitialiserMaquetteReleve();
  }
  void TearDown() override {
    ProfesseurDeTest::TearDown();
    CrochetsClasse() = crochetsClasse_;
    // These registrations also outlive the fixture, so both families are overwritten with 0 and
    // null once the parent has finished its own teardown.
    for (uint32_t famille : {0x0E0000u, 0x130000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  static std::set<std::string> Libelles() {
    std::set<std::string> libelles;
    // The callback yields false so that the walk goes on to the next template. Gathering the
    // labels in a set keeps the comparisons independent of the order of the records.
    ParcourirMaquettesReleve([&] { return libelles.insert(DonnerLibelleMaquetteReleve()), false; });
    return libelles;
  }
  static uint32_t Maquette(const std::string& libelle) {
    // A successful creation leaves the table positioned on the new record, so its current number
    // is the result; 0 stands for a refusal.
    return CreerMaquetteReleve(libelle) ? TableMaquetteReleve().NumeroCourant() : 0;
  }
  static uint32_t Ident(uint32_t numero) { return DonnerNumeroMaquetteReleve(numero); }
  static TArticleMaquetteReleve Lire(uint32_t numero) {
    // Returned by value: a record read before a change can still be compared after it.
    return CopieArticle<TArticleMaquetteReleve>(TableMaquetteReleve(), numero);
  }
  // The order run in place: its failure's message, empty on success.
  template <class TOrdre, class... A>
  static std::string Executer(A&&... arguments) {
    // Qualified so that a member named Creer in a parent fixture cannot hide the factory.
    auto* ordre = ::korvale::Creer<TOrdre>(std::forward<A>(arguments)...);
    const bool ok = ordre->ExecuterAvecSucces();
    // The text is copied out before Free(), after which the order must not be used. A failure that
    // leaves no result also gives an empty string, so the callers that expect one also read the
    // table.
    std::string message = ok || ordre->ResultatTraiter() == nullptr ? "" : ordre->ResultatTraiter()->DonnerMessage();
    ordre->Free();
    return message;
  }

 private:
  TCrochetsClasse crochetsClasse_;
};

TEST_F(MaquettesReleve, LeModeleStandardExisteToujoursAvecSesValeursParDefaut) {
  const std::string standard = NomMaquetteReleveStandard();
  EXPECT_EQ(Libelles(), std::set<std::string>{standard});  // a new base's default row
  const uint32_t numero = DonnerMaquetteReleveStandard();
  ASSERT_NE(numero, 0u);
  const TArticleMaquetteReleve a = Lire(numero);
  // This comparison follows the constant table and would accept a changed default; the two checks
  // below pin two options to literal values.
  EXPECT_TRUE(std::equal(std::begin(a.Options), std::end(a.Options), OPTIONS_MAQUETTE_RELEVE_DEFAUT.begin()));
  EXPECT_EQ(a.Options[OptionOrientationPortrait], 1);
  EXPECT_EQ(a.Options[OptionAfficherRegime], 0);
  // Gone from the table (not through its order), it is back after the next load.
  TableMaquetteReleve().SurReference(numero, [] { return TableMaquetteReleve().Supprimer(), true; });
  ASSERT_EQ(DonnerMaquetteReleveStandard(), 0u);
  // Calling the after-load step directly stands in for a reload. The number is then looked up
  // again, because the record made here need not reuse the old one.
  TableMaquetteReleve().Table()->ApresChargement();
  const uint32_t recree = DonnerMaquetteReleveStandard();
  ASSERT_NE(recree, 0u);
  const TArticleMaquetteReleve b = Lire(recree);
  EXPECT_TRUE(std::equal(std::begin(b.Options), std::end(b.Options), OPTIONS_MAQUETTE_RELEVE_DEFAUT.begin()));
}

TEST_F(MaquettesReleve, LesLibellesSontUniquesSansCasseEtCoupesA16) {
  ASSERT_NE(Maquette("Seconde"), 0u);
  const int32_t compteur = TableMaquetteReleve().Compteur();
  EXPECT_EQ(Maquette("SECONDE"), 0u);
  EXPECT_EQ(TableMaquetteReleve().Compteur(), compteur);  // given back
  // The literal is split after \xE9 because a hex escape takes every hex digit that follows, and
  // the "e" of "er" is one.
  EXPECT_EQ(Executer<TOrdreCreerMaquetteReleve>(std::string("seconde")), "Impossible de cr\xE9" "er la MaquetteReleve");
  const uint32_t longue = Maquette("Un libelle de plus de seize");
  ASSERT_NE(longue, 0u);
  // Sixteen characters are kept, spaces included: "Un libelle de " makes 14 and "pl" completes
  // them. A label too long is cut, not refused.
  EXPECT_EQ(DonnerLibelleMaquetteReleveDe(longue), "Un libelle de pl");
  EXPECT_EQ(DonnerLibelleMaquetteReleveDe(9999), "");
}

TEST_F(MaquettesReleve, LesOptionsGardentLeurOrdreDansLeFichier) {
  TArticleMaquetteReleve a;
  InitialiserArticleMaquetteReleve(a);
  a.Ident = 7;
  a.Libelle.Ecrire("Terminales");
  // By this pattern alone, index 5 would hold 0 and index 6 would hold 1. The file checks below
  // expect the reverse at those places, so they depend on the two named options set next.
  for (size_t i = 0; i < NOMBRE_OPTIONS_MAQUETTE_RELEVE; ++i) a.Options[i] = uint8_t(i % 3 == 0);
  a.Options[OptionAfficherRedoublant] = 1;
  a.Options[OptionAfficherRegime] = 0;
  const TTableDomaine& t = TableMaquetteReleve();
  const TDispositionFichier& d = t.DispositionDeVersion({"", 10, 0, 0, 0});
  // The 44 bytes are 4 ahead of the label, 1 for its length, 16 for its characters and 23 options,
  // which run from offset 21 to 43.
  ASSERT_EQ(d.Taille, 44u);
  std::vector<uint8_t> fichier(d.Taille);
  ASSERT_TRUE(t.VersFichier(d, reinterpret_cast<const uint8_t*>(&a), fichier.data(), 1));
  // Options 6 (the repeater) and 7 (the board regime) at 26 and 27; the portrait last.
  EXPECT_EQ(fichier[4], 10);
  EXPECT_EQ(fichier[21 + 5], 1);
  EXPECT_EQ(fichier[21 + 6], 0);
  EXPECT_EQ(fichier[43], a.Options[22]);
  // Zeroed first, so the label and the options set to 1 can match only if they were read from the
  // bytes.
  TArticleMaquetteReleve lu{};
  ASSERT_TRUE(t.VersMemoire(d, fichier.data(), reinterpret_cast<uint8_t*>(&lu), 1));
  EXPECT_EQ(lu.Libelle.Lire(), "Terminales");
  EXPECT_TRUE(std::equal(std::begin(a.Options), std::end(a.Options), std::begin(lu.Options)));
}

// The orders: the standard template keeps its label and its record, its options change; the
// unknown idents have their messages.
TEST_F(MaquettesReleve, LesOrdresEtLeModeleStandard) {
  const uint32_t standard = DonnerMaquetteReleveStandard();
  const uint32_t autre = Maquette("Autre");
  ASSERT_NE(autre, 0u);
  // Renaming the standard template, like deleting it below, reports no error and changes nothing;
  // only reading the table back shows the refusal.
  EXPECT_EQ(Executer<TOrdreModifierLibelleMaquetteReleve>(Ident(standard), std::string("Renomme")), "");
  EXPECT_EQ(DonnerLibelleMaquetteReleveDe(standard), NomMaquetteReleveStandard());
  EXPECT_EQ(Executer<TOrdreSupprimerMaquetteReleve>(standard), "");
  EXPECT_TRUE(TableMaquetteReleve().Existe(standard));
  EXPECT_EQ(Executer<TOrdreModifierOrientationPortraitMaquetteReleve>(Ident(standard), false), "");
  EXPECT_EQ(Lire(standard).Options[OptionOrientationPortrait], 0);
  EXPECT_EQ(Executer<TOrdreModifierAfficherRegimeMaquetteReleve>(Ident(autre), true), "");
  EXPECT_EQ(Lire(autre).Options[OptionAfficherRegime], 1);
  // The neighbouring option is still 0, so the order wrote the one option it is meant for.
  EXPECT_EQ(Lire(autre).Options[OptionAfficherRedoublant], 0);
  EXPECT_EQ(Executer<TOrdreModifierLibelleMaquetteReleve>(Ident(autre), std::string("Nouveau")), "");
  EXPECT_EQ(DonnerLibelleMaquetteReleveDe(autre), "Nouveau");

  struct Cas {
    std::string message, attendu;
  };
  const uint32_t inconnu = 999;
  // All four orders run while this list is built, before the first comparison. Texts must match to
  // the character, including the space that ends the option order's message.
  for (const Cas& c : {
           // Refused because the standard template already holds that label: uniqueness applies to
           // renaming as well as to creation.
           Cas{Executer<TOrdreModifierLibelleMaquetteReleve>(Ident(autre), NomMaquetteReleveStandard()),
               "Impossible de renommer la MaquetteReleve"},
           Cas{Executer<TOrdreModifierLibelleMaquetteReleve>(inconnu, std::string("X")),
               "Impossible de modifier un article inexistant (TOrdreModifierNomMaquetteReleve)"},
           Cas{Executer<TOrdreModifierAfficherDateMaquetteReleve>(inconnu, true),
               "Impossible de modifier un article inexistant "},
           Cas{Executer<TOrdreSupprimerMaquetteReleve>(uint32_t{0}),
               "Impossible de supprimer un article inexistant (TOrdreSupprimerMaquetteReleve)"},
       })
    EXPECT_EQ(c.message, c.attendu);
}

// The list mixes a template that must stay, an ident that designates nothing and an ordinary
// template. "A" comes last and still goes, so neither of the first two stops the order, and no
// error is answered.
TEST_F(MaquettesReleve, SupprimerUneListeNeSupprimeQueLesModelesSupprimables) {
  const uint32_t standard = DonnerMaquetteReleveStandard(), a = Maquette("A"), b = Maquette("B");
  TTableauIndices idents;
  idents.Ajouter(Ident(standard));
  idents.Ajouter(424242);
  idents.Ajouter(Ident(a));
  auto* ordre = ::korvale::Creer<TOrdreSupprimerTableauMaquetteReleve>(&idents);
  EXPECT_EQ(ordre->Traiter(), nullptr);
  ordre->Free();
  EXPECT_EQ(Libelles(), (std::set<std::string>{NomMaquetteReleveStandard(), "B"}));
  // The current template deleted through its order: false when it went.
  ASSERT_TRUE(TableMaquetteReleve().SurReference(b, [] { return !SupprimerMaquetteReleveCourante(); }));
  EXPECT_FALSE(TableMaquetteReleve().Existe(b));
}

// A new class takes the standard template; the class's order names another, and a template
// deleted leaves the class without one.
TEST_F(MaquettesReleve, LaClasseEtSonModele) {
  ASSERT_TRUE(CreerClasse("6A"));
  const uint32_t classe = TableClasse().NumeroCourant();
  EXPECT_EQ(DonnerMaquetteReleveClasse(classe), DonnerMaquetteReleveStandard());
  const uint32_t college = Maquette("College");
  // Both the class and the template travel as idents, yet the class is read back below with a
  // record number.
  auto* ordre = ::korvale::Creer<TOrdreModifierMaquetteReleveClasse>(TableClasse().DonnerIdent(classe), Ident(college));
  EXPECT_EQ(ordre->Traiter(), nullptr);
  ordre->Free();
  EXPECT_EQ(DonnerMaquetteReleveClasse(classe), college);
  // Through the classes' routine, on the current class.
  ASSERT_TRUE(TableClasse().SurReference(classe, [&] { return ModifierMaquetteReleveClasse(DonnerMaquetteReleveStandard()); }));
  EXPECT_EQ(DonnerMaquetteReleveClasse(classe), DonnerMaquetteReleveStandard());
  // The class was just put back on the standard template, so it must name this one again for the
  // deletion to concern it.
  ASSERT_TRUE(TableClasse().SurReference(classe, [&] { return ModifierMaquetteReleveClasse(college); }));
  ASSERT_TRUE(TableMaquetteReleve().SurReference(college, [] { return !SupprimerMaquetteReleveCourante(); }));
  // 0 means no template: the class does not fall back on the standard one.
  EXPECT_EQ(DonnerMaquetteReleveClasse(classe), 0u);
}

// The transcripts read a class's template through the class: its name and two settings, and
// the settings' values without a template.
TEST_F(MaquettesReleve, TheTemplateOfAClassReadThroughTheClass) {
  ASSERT_TRUE(CreerClasse("6A"));
  const uint32_t avec = TableClasse().NumeroCourant();
  ASSERT_TRUE(CreerClasse("6B"));
  const uint32_t sans = TableClasse().NumeroCourant();
  const uint32_t college = Maquette("College");
  ASSERT_TRUE(TableMaquetteReleve().SurReference(college, [] {
    // Both options are set to the reverse of what a class without a template answers (1 for the
    // first setting, 0 for the second), so the two cases cannot be confused.
    return EcrireOptionMaquetteReleve(OptionOrientationPortrait, false) &&
           EcrireOptionMaquetteReleve(OptionAppliquerOrdreMatiereBulletin, true);
  }));
  ASSERT_TRUE(TableClasse().SurReference(avec, [&] { return ModifierMaquetteReleveClasse(college); }));
  // A class whose template was deleted has none.
  const uint32_t autre = Maquette("Autre");
  // A new class starts with the standard template, so it is given another one first, whose
  // deletion then leaves it with none.
  ASSERT_TRUE(TableClasse().SurReference(sans, [&] { return ModifierMaquetteReleveClasse(autre); }));
  ASSERT_TRUE(TableMaquetteReleve().SurReference(autre, [] { return !SupprimerMaquetteReleveCourante(); }));
  ASSERT_EQ(DonnerMaquetteReleveClasse(sans), 0u);
  std::string nom;
  EXPECT_TRUE(ClasseAvecMaquetteReleve(avec));
  // The question has a side effect: when the answer is yes, the template table is left positioned
  // on the class's template.
  EXPECT_EQ(TableMaquetteReleve().NumeroCourant(), college);
  DonnerNomMaquetteReleveClasse(avec, nom);
  EXPECT_EQ(nom, "College");
  EXPECT_EQ(DonnerReglageMaquetteReleveClasse(avec), 0);
  EXPECT_EQ(DonnerSecondReglageMaquetteReleveClasse(avec), 1);
  EXPECT_FALSE(ClasseAvecMaquetteReleve(sans));
  DonnerNomMaquetteReleveClasse(sans, nom);
  // The string still held "College" from the other class, so this shows that the routine empties
  // it when there is no template.
  EXPECT_EQ(nom, "");
  EXPECT_EQ(DonnerReglageMaquetteReleveClasse(sans), 1);
  EXPECT_EQ(DonnerSecondReglageMaquetteReleveClasse(sans), 0);
  // One class answering 1 is enough here: 0 and 1 give 1, and 0 alone gives 0. An empty list gives
  // 0, unlike a class without a template, which gives 1.
  EXPECT_EQ(DonnerReglageMaquetteReleveClasses({avec, sans}), 1);
  EXPECT_EQ(DonnerReglageMaquetteReleveClasses({avec}), 0);
  EXPECT_EQ(DonnerReglageMaquetteReleveClasses({}), 0);
}

}  // namespace
}  // namespace korvale
