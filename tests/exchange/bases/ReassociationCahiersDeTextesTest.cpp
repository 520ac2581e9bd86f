/*
 * Checks how homework contents are moved from the courses of an old base to those of a new one,
 * and how copied courses are converted to another time grid. Most tests create courses and
 * contents, copy the courses with CopierCoursDeLaBase, then drive a
 * TFicheCorrespondanceCahierTexte, either directly or through a handler installed in Executer that
 * ReassocierCahiersDeTextes calls. Message boxes are answered by the fixture, which also records
 * their texts. The last test needs no base: it works on plain grids and copied courses.
 */
#include "exchange/bases/ReassociationCahiersDeTextes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorRelationCoursProfesseur.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "tests/domain/orientation/homework/CahierDeTextesDeTest.h"

namespace korvale {
namespace {

using essai::Semaines;

// The homework book with courses; the copy of the courses taken by the test; the user's answers
// from a message box of the test.
class Reassociation : public essai::CahierDeTextesDeTest {
 protected:
  struct TAfficheurEssai : IAfficheurMessages {
    std::vector<int32_t> reponses;  // taken in order; none left: yes
    std::vector<std::string> messages;
    int32_t Afficher(const std::string& m, const std::string&, int32_t, uint32_t) override {
      messages.push_back(m);
      if (reponses.empty()) return reponseOui;
      const int32_t r = reponses.front();
      reponses.erase(reponses.begin());
      return r;
    }
    // Deferred messages are dropped, so the counts checked on messages cover only the boxes that
    // wait for an answer.
    void AfficherDiffere(const std::string&, const std::string&, int32_t, uint8_t) override {}
  };
  void SetUp() override {
    CahierDeTextesDeTest::SetUp();
    DefinirAfficheurMessages(&afficheur);
  }
  void TearDown() override {
    // The displayer is a member of this fixture, so it is unregistered before the fixture is
    // destroyed.
    DefinirAfficheurMessages(nullptr);
    // Handlers installed by the tests capture their locals by reference, and those locals are gone
    // by now. None may remain for the next test.
    ServicesFicheCorrespondanceCahierTexte().Executer.Vider();
    CahierDeTextesDeTest::TearDown();
  }
  // A content that cannot be read gives an empty text, so a comparison with an expected text fails
  // instead of showing another record's text.
  static std::string TexteDe(uint32_t contenu) {
    TTableDomaine::TPosition position(TableContenuDeCours());
    return LireArticleXi(TableContenuDeCours().Xi(), contenu) ? DonnerTexteContenuDeCours() : "";
  }
  // A failed ASSERT leaves this helper only; the calling test goes on and fails later on the text.
  static void DonnerTexte(uint32_t contenu, const std::string& texte) {
    const uint32_t reference = CreerChaineTexteLong(texte);
    ASSERT_NE(reference, 0u);
    ASSERT_TRUE(LireArticleXi(TableContenuDeCours().Xi(), contenu));
    ASSERT_TRUE(ModifierTexteContenuDeCoursCourant(reference));
  }
  static std::vector<std::string> TravauxDe(uint32_t contenu) {
    std::vector<std::string> textes;
    // The comma makes the callback return false after each addition, which lets the walk go on to
    // the next piece of work.
    ParcourirTravauxAFaireDuContenuDeCours(contenu, [&] { return textes.push_back(DonnerTexteTravailAFaireCourant()), false; });
    return textes;
  }

  TAfficheurEssai afficheur;
};

TEST_F(Reassociation, TwoContentsOfAnOldCourseGiveOneLineOfTwoShownOnAClick) {
  const uint32_t ancien = NouveauCours(2);
  ASSERT_TRUE(CreerProfesseur("MARTIN", "Paul"));
  ASSERT_TRUE(CreerRelationCoursProfesseur(ancien, TableProfesseur().NumeroCourant()));
  const uint32_t premier = Contenu(ancien, Semaines({1}), "Chapitre 1"), second = Contenu(ancien, Semaines({2}), "Chapitre 2");
  const TCopieCoursImport copie = CopierCoursDeLaBase();

  TFicheCorrespondanceCahierTexte fiche(copie, {premier, second});
  ASSERT_EQ(fiche.NombreLignes(), 2);
  EXPECT_TRUE(fiche.Ligne(0).Entete);
  EXPECT_EQ(fiche.Ligne(0).NomsProfesseurs, DonnerNomProfesseurDeReference(TableProfesseur().NumeroCourant(), false, 0));
  ASSERT_TRUE(fiche.Ligne(1).LigneAncienCours);
  EXPECT_EQ(fiche.TexteDescription(1), "2 cahiers de textes li\xE9s \xE0");
  // The click opens the line and inserts one line per content below it, 2 + 2 = 4; the second
  // click takes them out again.
  fiche.CliquerDescription(1);
  ASSERT_EQ(fiche.NombreLignes(), 4);
  EXPECT_TRUE(fiche.Ligne(1).Ouverte);
  EXPECT_EQ(fiche.TexteDescription(2), "Chapitre 1");
  EXPECT_EQ(fiche.TexteDescription(3), "Chapitre 2");
  fiche.CliquerDescription(1);
  EXPECT_EQ(fiche.NombreLignes(), 2);
  // The proposed course: the base's course alike in place and duration that has weeks.
  EXPECT_EQ(fiche.DonnerNouveauCoursPropose(1), ancien);
  const uint32_t ailleurs = NouveauCours(7);
  EXPECT_EQ(fiche.DonnerNouveauCoursPropose(1), ancien);
  ASSERT_TRUE(LireArticleXi(TableCours().Xi(), ancien));
  // The change applies to the current record, hence the read just before. Without weeks the course
  // is no longer a candidate, and 0 means that nothing is proposed.
  ASSERT_TRUE(ModifierDomaineCours({}));
  EXPECT_EQ(fiche.DonnerNouveauCoursPropose(1), 0u);
  (void)ailleurs;
}

TEST_F(Reassociation, AnOldCourseLeftWithoutNewCourseAsksAndNoKeepsTheWindowOpen) {
  const uint32_t ancien = NouveauCours(2), nouveau = NouveauCours(4);
  const uint32_t garde = Contenu(ancien, Semaines({1}), "garde"), perdu = Contenu(NouveauCours(6), Semaines({1}), "perdu");
  const TCopieCoursImport copie = CopierCoursDeLaBase();
  TFicheCorrespondanceCahierTexte fiche(copie, {garde, perdu});
  ASSERT_EQ(fiche.NombreLignes(), 3);  // one header (no teachers, no subject), two old courses
  // The order of the two old courses is not taken for granted: the header holds rank 0, so the
  // course to keep is at 1 or 2.
  int32_t rangGarde = 1;
  if (fiche.Ligne(1).AncienCours != ancien) rangGarde = 2;
  ASSERT_TRUE(fiche.ChoisirNouveauCours(rangGarde, nouveau));

  afficheur.reponses = {6 + 1};  // anything but yes
  EXPECT_FALSE(fiche.Fermer(1));
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_EQ(afficheur.messages[0], Traduire("EcnCorrespondanceCahierTexteConfirmeSuppression"));
  // The queued answer was used up by the first attempt, so this one gets the default yes and the
  // window closes.
  EXPECT_TRUE(fiche.Fermer(1));
  // The choices take effect here: the content with a new course moves to it, and the one left
  // without is deleted.
  AppliquerReassociation(fiche.Lignes());
  EXPECT_EQ(LireContenu(garde).Cours, nouveau);
  EXPECT_FALSE(TableContenuDeCours().Existe(perdu));

  // Cancelling tells that the import is cancelled; the run answers false and changes nothing.
  TFicheCorrespondanceCahierTexte autre(copie, {garde});
  EXPECT_TRUE(autre.Fermer(2));
  EXPECT_EQ(afficheur.messages.back(), Traduire("EcnCorrespondanceCahierTexteAnnulationImport"));
  EXPECT_FALSE(ReassocierCahiersDeTextes(copie, {garde}));
  EXPECT_EQ(LireContenu(garde).Cours, nouveau);
}

TEST_F(Reassociation, AContentMovedOntoACourseWithAContentOfItsWeeksIsMergedIntoIt) {
  const uint32_t ancien = NouveauCours(2), nouveau = NouveauCours(4);
  // Both contents are on week 5, which makes the move collide with an existing content.
  const uint32_t deplace = Contenu(ancien, Semaines({5}), "ancien"), existant = Contenu(nouveau, Semaines({5}), "nouveau");
  DonnerTexte(deplace, "Exercices 3 et 4");
  DonnerTexte(existant, "Lire le chapitre");
  ASSERT_NE(Travail(deplace, "Exercice 3", 45000), 0u);
  ASSERT_NE(Travail(existant, "Lecture", 45001), 0u);
  const uint32_t document = Document("fiche");
  ASSERT_TRUE(CreerLienDocumentJoint(document, 0, deplace));
  const TCopieCoursImport copie = CopierCoursDeLaBase();

  // The new course already has a content for those weeks: the choice is confirmed first.
  ServicesFicheCorrespondanceCahierTexte().Executer.Installer("essai", [&](TFicheCorrespondanceCahierTexte& f) {
    // No answer is queued, so the confirmation raised by this choice gets yes.
    EXPECT_TRUE(f.ChoisirNouveauCours(1, nouveau));
    return f.Fermer(1) ? f.Resultat() : 2;
  });
  ASSERT_TRUE(ReassocierCahiersDeTextes(copie, {deplace}));
  EXPECT_EQ(afficheur.messages, std::vector<std::string>{Traduire("EcnCorrespondanceCahierTexteConfirmeNouveauCours")});
  EXPECT_FALSE(TableContenuDeCours().Existe(deplace));
  // The text already there comes first and the moved one is added after a space.
  EXPECT_EQ(TexteDe(existant), "Lire le chapitre Exercices 3 et 4");
  std::vector<std::string> travaux = TravauxDe(existant);
  // Sorted because the test does not depend on the order in which the merged work is listed.
  std::sort(travaux.begin(), travaux.end());
  EXPECT_EQ(travaux, (std::vector<std::string>{"Exercice 3", "Lecture"}));
  // The content's document followed it and is still there.
  EXPECT_TRUE(RechercherLienDocumentContenu(document, existant));
  EXPECT_TRUE(TableDocumentJoint().Existe(document));
}

TEST_F(Reassociation, NoOrphanedContentOpensNoWindow) {
  bool ouverte = false;
  // This handler would set the flag if the window were run. With an empty list the call succeeds
  // without it.
  ServicesFicheCorrespondanceCahierTexte().Executer.Installer("essai", [&](TFicheCorrespondanceCahierTexte&) {
    ouverte = true;
    return 2;
  });
  EXPECT_TRUE(ReassocierCahiersDeTextes(CopierCoursDeLaBase(), {}));
  EXPECT_FALSE(ouverte);
}

TEST(ConversionCoursCopie, FiftyFiveToSixtyMinutesMovesAndShortensAndAZeroGridIsRefused) {
  TGrilleHoraire ancienne{}, nouvelle{};
  ancienne.PasHoraire = 55;
  ancienne.PlacesParJour = 10;
  nouvelle = ancienne;
  nouvelle.PasHoraire = 60;
  std::vector<TCoursCopie> copie(2);
  copie[0].Article.Place = 23;  // third day, slot 3
  copie[0].Article.Duree = 1;
  copie[1].Article.Place = 0;
  copie[1].Article.Duree = 2;

  // The loop works on copies, so each field can be zeroed in turn without spoiling the two grids
  // used below. Every refusal must leave the copied courses as they were.
  for (TGrilleHoraire nulle : {ancienne, nouvelle}) {
    nulle.PasHoraire = 0;
    EXPECT_FALSE(ConvertirCoursCopieNouvelleGrille(copie, nulle, nouvelle));
    EXPECT_FALSE(ConvertirCoursCopieNouvelleGrille(copie, ancienne, nulle));
    nulle.PasHoraire = 55;
    nulle.PlacesParJour = 0;
    EXPECT_FALSE(ConvertirCoursCopieNouvelleGrille(copie, nulle, nouvelle));
    EXPECT_FALSE(ConvertirCoursCopieNouvelleGrille(copie, ancienne, nulle));
  }
  ASSERT_EQ(copie.size(), 2u);
  EXPECT_EQ(copie[0].Article.Place, 23u);

  ASSERT_TRUE(ConvertirCoursCopieNouvelleGrille(copie, ancienne, nouvelle));
  ASSERT_EQ(copie.size(), 2u);
  // Place 23 is slot 3 of day 2, counted from 0, and starts at 3 x 55 = 165 minutes. 165 / 60
  // rounds down to slot 2, giving 2 x 10 + 2 = 22.
  EXPECT_EQ(copie[0].Article.Place, 22u);
  EXPECT_EQ(copie[1].Article.Place, 0u);
  // Two places of 55 minutes make 110 minutes, which hold one whole place of 60.
  EXPECT_EQ(copie[1].Article.Duree, 1u);

  // Shorter places and fewer per day: a course at the end of the day no longer fits and leaves.
  nouvelle.PasHoraire = 50;
  nouvelle.PlacesParJour = 9;
  copie[1].Article.Place = 8;
  copie[1].Article.Duree = 2;
  ASSERT_TRUE(ConvertirCoursCopieNouvelleGrille(copie, ancienne, nouvelle));
  // Place 8 starts at 440 minutes, which is slot 8 of 50 minutes, the last of 9. Its 110 minutes
  // need two places, so the course is removed.
  ASSERT_EQ(copie.size(), 1u);
  // Place 22 is read again in the 55-minute grid: slot 2 starts at 110 minutes, still slot 2 at 50
  // minutes, and days now have 9 places, so 2 x 9 + 2 = 20.
  EXPECT_EQ(copie[0].Article.Place, 20u);
}

}  // namespace
}  // namespace korvale
