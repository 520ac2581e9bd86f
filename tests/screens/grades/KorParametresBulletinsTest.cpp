/*
 * Checks the default values of the report-card parameters and the e-mail texts built from the
 * school's identity. The record is static and outlives a test, so the fixture clears it before and
 * after each one. Initialising again resets some switches and keeps others, and it rebuilds both
 * texts from the identity stored in the parameters of base 0.
 */
#include "screens/grades/KorParametresBulletins.h"

#include <gtest/gtest.h>

#include <string>

#include "domain/reference/KorParametresBase.h"
#include "foundation/text/Traduction.h"
#include "tests/domain/structure/EleveDeTest.h"

namespace korvale {
namespace {

// The size test must come first: with a shorter text the subtraction would wrap around and compare
// would throw.
bool FinitPar(const std::string& texte, const std::string& fin) {
  return texte.size() >= fin.size() && texte.compare(texte.size() - fin.size(), fin.size(), fin) == 0;
}

// Writes the five identity fields straight into the parameters of base 0. The tests initialise the
// report-card parameters again afterwards, so that the texts pick up the new values.
void DefinirIdentite(const std::string& nom, const std::string& adresse, const std::string& cp,
                     const std::string& ville, const std::string& email) {
  TParametresBase& p = ParametresBase(0);
  p.IdentiteEtablissement1.Ecrire(nom);
  p.IdentiteEtablissement2.Ecrire(adresse);
  p.IdentiteEtablissement3.Ecrire(cp);
  p.IdentiteEtablissement4.Ecrire(ville);
  p.EMailEtablissement.Ecrire(email);
}

// The record starts zero-filled and takes its defaults when base 0 is created (its parameters'
// defaults first, so the school name is the new base's).
class ParametresBulletins : public essai::Eleve {
 protected:
  void SetUp() override {
    // Comes before the base set-up, since AvantBase expects a record without the Arial default
    // that an earlier test may have left.
    TParametresBulletins::Vider();
    essai::Eleve::SetUp();
  }
  void AvantBase() override {
    EXPECT_FALSE(TParametresBulletins::Parametres().Police[0].Lire() == "Arial");
    // Has to be installed before base 0 exists, or its creation would not fill in the defaults.
    InstallerParametresBulletins();
  }
  void TearDown() override {
    LibererParametresBulletins();
    essai::Eleve::TearDown();
    TParametresBulletins::Vider();
  }
};

TEST_F(ParametresBulletins, BaseCreationSetsDefaultsAndSwitchesFourToSixKeepTheirValue) {
  const TEnregistrementParametresBulletins& r = TParametresBulletins::Parametres();
  EXPECT_FALSE(TParametresBulletins::Interrupteur(5));
  for (int32_t e = 0; e < NOMBRE_ENTREES_BULLETIN; ++e) {
    EXPECT_EQ(r.Police[e].Lire(), "Arial");
    EXPECT_TRUE(r.PremierInterrupteur[e]);
    EXPECT_EQ(r.Valeurs[4][e], 20);
    EXPECT_EQ(r.Valeurs[5][e], 12);
    EXPECT_EQ(r.Valeurs[7][e], 6);
  }
  EXPECT_EQ(r.Reglage2, 6);
  const std::string nom = ParametresBase(0).IdentiteEtablissement1.Lire();
  EXPECT_FALSE(nom.empty());
  EXPECT_NE(TParametresBulletins::TexteEmail().find(nom + " - "), std::string::npos);

  // Interrupteur counts from 1 while the array counts from 0: index 4 is switch 5, which survives
  // the new initialisation, and index 2 is switch 3, which goes back to false.
  TParametresBulletins::Parametres().Interrupteurs[4] = true;
  TParametresBulletins::Parametres().Interrupteurs[2] = true;
  TParametresBulletins::InitialiserParametresBulletins(0);
  EXPECT_TRUE(TParametresBulletins::Interrupteur(5));
  EXPECT_FALSE(TParametresBulletins::Interrupteur(3));
}

TEST_F(ParametresBulletins, EmailTextsCarryTheIdentityOfTheLastInitialisation) {
  DefinirIdentite("N", "A", "P", "T", "E");
  TParametresBulletins::InitialiserParametresBulletins(0);
  // Both texts open with the same greeting and a blank line, and both close with the identity
  // line; only the body between them differs.
  const std::string entete = Traduire("EcnPrBulCherMonsieur") + "\r\n\r\n";
  for (const std::string& texte : {TParametresBulletins::TexteEmail(), TParametresBulletins::TexteEmailEntreprise()}) {
    EXPECT_EQ(texte.substr(0, entete.size()), entete);
    EXPECT_TRUE(FinitPar(texte, "\r\nN - A - P - T - E")) << texte;
  }
  EXPECT_NE(TParametresBulletins::TexteEmail().find(Traduire("EcnPrBulEnteteEmail")), std::string::npos);
  EXPECT_NE(TParametresBulletins::TexteEmailEntreprise().find(Traduire("EcnPrBulEMailEntreprise")), std::string::npos);

  // Empty fields are not skipped: five empty values still leave the four " - " separators on the
  // last line.
  DefinirIdentite("", "", "", "", "");
  TParametresBulletins::InitialiserParametresBulletins(0);
  EXPECT_TRUE(FinitPar(TParametresBulletins::TexteEmail(), "\r\n -  -  -  - "));
  EXPECT_TRUE(FinitPar(TParametresBulletins::TexteEmailEntreprise(), "\r\n -  -  -  - "));
}

}  // namespace
}  // namespace korvale
