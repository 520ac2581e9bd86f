/*
 * Imports the grade history of another base into the main one and checks the result code, the
 * messages shown and the rows that arrive. Each test works on a main base whose school year starts
 * in 2010, and most write a second base file for a chosen year, with or without history rows. The
 * import describes that file to an installed confirmation callback, whose answer decides whether
 * the rows are copied. After each import the tests also check that the auxiliary base has been
 * released, whether the import succeeded, was cancelled or was refused.
 */
#include "exchange/bases/ImportMoyennesAnneePrecedente.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "domain/grades/KorHistorique.h"
#include "domain/grades/KorSuiviHistorique.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "exchange/EchangesDeTest.h"
#include "tests/domain/orientation/OrientationDeTest.h"
#include "tests/exchange/bases/AutreBaseDeTest.h"

namespace korvale {
namespace {

class MoyennesAnneePrecedente : public essai::OrientationDeTest {
 protected:
  void SetUp() override {
    OrientationDeTest::SetUp();
    // This year sets the limit used below: with a start in 2010, the latest year that can be
    // imported is 2009-2010.
    ParametresBase(0).DebutAnneeScolaire = EncoderDate(2010, 9, 1);
  }
  void TearDown() override {
    // The confirmation is shared between tests, and the installed callbacks capture local
    // variables of the test by reference. Left in place, one could be called after those variables
    // are gone.
    ConfirmationTransfertHistorique().Vider();
    OrientationDeTest::TearDown();
  }
  std::string Chemin(const std::string& nom) { return dossier / nom; }
  // A base of the school year starting on 01/09 of `annee`, whose history holds `historique`.
  std::string Base(int32_t annee, const std::vector<int32_t>& historique = {}) {
    const std::string chemin = Chemin("Annee" + std::to_string(annee) + ".KOR");
    // The lambda fills the other base, not the main one. An ASSERT that fails inside it leaves the
    // lambda alone: Base still returns the path and the test goes on.
    essai::EcrireAutreBase(chemin, [&] {
      ParametresBase().DebutAnneeScolaire = EncoderDate(annee, 9, 1);
      // Without history years the file carries just its school year, which is enough for the
      // refusal tests.
      if (historique.empty()) return;
      TArticleEleve e;
      InitialiserArticleEleve(e);
      e.Nom.Ecrire("ALBERT");
      e.Prenom.Ecrire("Paul");
      e.DateNaissance = 40000;
      ASSERT_TRUE(TableEleve().Creer(OctetsArticle(e)));
      const uint32_t eleve = TableEleve().NumeroCourant();
      ASSERT_TRUE(CreerMetaMatiere("ZHIST", "ZHIST", 1));
      const uint32_t meta = TableMetaMatiere().NumeroCourant();
      TArticleNiveau n{};
      n.Nom.Ecrire("3EME");
      // The level is looked up, not created, so the new base must already contain 3EME.
      ASSERT_TRUE(TableNiveau().Rechercher(2, OctetsArticle(n)));
      const uint32_t niveau = TableNiveau().NumeroCourant();
      // The rows share one pupil, one subject and one level and differ by year, so two years give
      // two rows.
      for (int32_t a : historique) {
        TArticleHistorique h{};
        h.Annee = a;
        h.NumeroEleve = eleve;
        h.NumeroMetaMatiere = meta;
        h.NumeroNiveau = niveau;
        // Read before Creer, so that the row can name its own identifier as its parent, in keeping
        // with EstPere = 1.
        h.IdentHistoriquePere = TableHistorique().ProchainIdent();
        h.EstPere = 1;
        h.Occurrence = 1;
        h.MoyenneEleve = 1200;
        h.MoyenneClasse = 1100;
        ASSERT_TRUE(TableHistorique().Creer(OctetsArticle(h)));  // the writers serve the main base alone
      }
    });
    return chemin;
  }
  test::TMessagesEchanges messages;
};

TEST_F(MoyennesAnneePrecedente, TheSameOrALaterYearIsRefusedNamingTheYearsThatCanBe) {
  // The same year as the main base and a later one. Both messages end with the same limit,
  // 2009-2010, which depends on the main base and not on the file.
  const struct {
    int32_t Annee;
    const char* Nomme;
  } cas[] = {{2010, "2010-2011"}, {2012, "2012-2013"}};
  bool montree = false;
  // The callback would accept the import and leave a trace in montree. Since montree stays false,
  // the year is refused before the confirmation is asked for.
  ConfirmationTransfertHistorique().Installer("essai", [&](const TContenuTransfertHistorique&) { return montree = true; });
  for (const auto& c : cas) {
    // Cleared for each case, since exactly one message is expected per refusal.
    messages.Messages.clear();
    EXPECT_EQ(ImporterMoyennesAnneePrecedente(Base(c.Annee)), TResultatImportMoyennes::AnneeRefusee);
    essai::VerifierBaseAuxiliaireLiberee();
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0], "Impossible d'importer les moyennes de l'ann\xE9" "e " + std::string(c.Nomme) +
                                        " dans votre base. Seules les ann\xE9" "es 2009-2010 et ant\xE9rieures peuvent "
                                        "\xEAtre import\xE9" "es.");
  }
  EXPECT_FALSE(montree);
  EXPECT_EQ(TableHistorique().Nombre(), 0u);
}

TEST_F(MoyennesAnneePrecedente, AnEarlierYearIsDescribedThenImportedOnceHoweverOften) {
  const std::string ancienne = Base(2008, {2006, 2007});
  std::vector<TContenuTransfertHistorique> fiches;
  bool valider = false;
  // The answer is read through a reference, so changing valider later switches the same callback
  // from refusing to accepting.
  ConfirmationTransfertHistorique().Installer("essai", [&](const TContenuTransfertHistorique& f) {
    fiches.push_back(f);
    return valider;
  });
  EXPECT_EQ(ImporterMoyennesAnneePrecedente(ancienne), TResultatImportMoyennes::Annule);
  essai::VerifierBaseAuxiliaireLiberee();
  EXPECT_EQ(TableHistorique().Nombre(), 0u);
  // Taken after the cancelled attempt, so the counts below cover the accepted imports alone.
  const size_t journal = essai::CodesJournal().size();

  valider = true;
  // The second pass finds the rows already there and the count stays at 2, so an import can be
  // repeated without duplicates. The journal still gains one entry per pass.
  for (int fois = 1; fois <= 2; ++fois) {
    EXPECT_EQ(ImporterMoyennesAnneePrecedente(ancienne), TResultatImportMoyennes::Importe) << fois;
    essai::VerifierBaseAuxiliaireLiberee();
    EXPECT_EQ(TexteAnneesHistorique(), "2006 - 2007, 2007 - 2008") << fois;
    EXPECT_EQ(TableHistorique().Nombre(), 2u) << fois;
    EXPECT_EQ(essai::CodesJournal().size(), journal + size_t(fois));
    EXPECT_EQ(ParametresSuiviHistorique(0).NombreAnneesEleve, 3);
    EXPECT_EQ(ParametresSuiviHistorique(0).NombreAnneesProfesseur, 3);
  }
  // One cancelled call and two accepted ones: the confirmation is asked each time, even for a file
  // already imported. The first description comes from the cancelled call.
  ASSERT_EQ(fiches.size(), 3u);
  const TContenuTransfertHistorique& f = fiches[0];
  EXPECT_EQ(f.LabelAnnee, "2008-2009");
  ASSERT_EQ(f.ListeInfos.size(), 7u);
  EXPECT_EQ(f.ListeInfos[0].second, "Annee2008.KOR") << "the name the save recorded";
  EXPECT_EQ(f.ListeInfos[2].second, "2008-2009");
  // The years held in the history, not the year of the base itself, which is in the third entry. A
  // history year is named by its start: 2006 reads "2006 - 2007".
  EXPECT_EQ(f.ListeInfos[6].second, "2006 - 2007, 2007 - 2008");
}

TEST_F(MoyennesAnneePrecedente, AnEmptyAnalysisReadsAucunAndAucune) {
  // Decrire takes no argument: it reads this shared analysis, so the test can set the contents
  // without opening a file.
  RubriquesInfos() = {};
  const TContenuTransfertHistorique f = TContenuTransfertHistorique::Decrire();
  ASSERT_EQ(f.ListeInfos.size(), 7u);
  // The word for zero agrees with its label: "Aucun" for the levels, "Aucune" for the three
  // entries after it.
  EXPECT_EQ(f.ListeInfos[3], std::make_pair(std::string("Nombre de niveaux"), std::string("Aucun")));
  EXPECT_EQ(f.ListeInfos[4].second, "Aucune");
  EXPECT_EQ(f.ListeInfos[5].second, "Aucune");
  EXPECT_EQ(f.ListeInfos[6].second, "Aucune");
  // The entries do not follow the order of these values: the second, 4, appears at index 3 and the
  // first, 12, at index 4.
  RubriquesInfos() = {12, 4, 0, ""};
  EXPECT_EQ(TContenuTransfertHistorique::Decrire().ListeInfos[3].second, "4");
  EXPECT_EQ(TContenuTransfertHistorique::Decrire().ListeInfos[4].second, "12");
}

TEST_F(MoyennesAnneePrecedente, AnUnreadableFileSaysSoAndImportsNothing) {
  {
    // The inner block closes the stream, so the bytes are on disk before the import opens the
    // file.
    std::ofstream f(Chemin("Illisible.KOR"), std::ios::binary);
    f << std::string(300, '\x07');
  }
  EXPECT_EQ(ImporterMoyennesAnneePrecedente(Chemin("Illisible.KOR")), TResultatImportMoyennes::FichierIllisible);
  essai::VerifierBaseAuxiliaireLiberee();
  // Fatal when the list is empty, because back() needs an element. The last message alone is
  // compared, so others may come before it.
  ASSERT_FALSE(messages.Messages.empty());
  EXPECT_EQ(messages.Messages.back(), "L'import des donn\xE9" "es de cette base a \xE9" "chou\xE9 !");
}

}  // namespace
}  // namespace korvale
