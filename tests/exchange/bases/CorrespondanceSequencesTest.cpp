/*
 * Drives the matching window by simulated mouse drags and checks both what it displays and what it
 * stores. Each test first puts sequences in the import's table, then builds the window, selects a
 * list row and drags over the rows of column 0. The marking stays in the window until Valider
 * writes it to the sequence records, which the tests read back as a first place and a number of
 * places.
 */
#include "exchange/bases/CorrespondanceSequences.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/exchange/bases/SequencesGEPDeTest.h"
#include "tests/network/orders/ServeurFactice.h"
#include "tests/platform/AfficheurMessagesDeTest.h"

namespace korvale {
namespace {

// The day of 20 places, the import's table and the reader's hooks (SequencesGEPDeTest.h).
class CorrespondanceSequences : public essai::TSequencesGEPDeTest {
 protected:
  // Finds the list row by its code, so the tests do not depend on the display order. Rows count
  // from 1, which leaves 0 for a code that is not listed.
  static int32_t Ligne(TFicheCorrespondanceSequence& fiche, const std::string& code) {
    for (int32_t l = 1; l <= fiche.NombreLignes(); ++l)
      if (fiche.Ligne(l)[0] == code) return l;
    return 0;
  }
  static void Glisser(TFicheCorrespondanceSequence& fiche, int32_t de, int32_t a) {
    // The button goes down on the anchor and passes through a middle row before the end row: from
    // 2 to 5, the move goes through row 3. Both end rows belong to the range.
    fiche.SourisEnfoncee(0, de);
    fiche.SourisDeplacee(0, (de + a) / 2);
    fiche.SourisDeplacee(0, a);
    fiche.SourisRelachee(0, a);
  }
  static std::pair<int32_t, int32_t> Plage(const std::string& code) {
    // Reading a range moves the current sequence, which the next line relies on.
    EXPECT_TRUE(PositionnerSequenceSurCode(code)) << code;
    return {SequenceCourante().PremierePlace, SequenceCourante().NombrePlaces};
  }
};

TEST_F(CorrespondanceSequences, DraggingEitherWayMarksTheSameRangeAndTheSameRangeAgainClearsIt) {
  ImporterSequenceGEP("S1", "07h00", "07h55", "Matin");
  ImporterSequenceGEP("S2", "19h00", "20h00", "Soir");
  TFicheCorrespondanceSequence fiche;
  ASSERT_EQ(fiche.NombreLignes(), 2);
  fiche.Selectionner(Ligne(fiche, "S1"));
  for (const auto& [de, a] : {std::pair{2, 5}, std::pair{5, 2}, std::pair{7, 8}, std::pair{8, 7}}) {
    Glisser(fiche, de, a);
    // The end is exclusive: a drag from 5 to 2 gives debut 2 and fin 6, so rows 2 to 5 must be
    // marked.
    const int32_t debut = std::min(de, a), fin = std::max(de, a) + 1;
    EXPECT_EQ(fiche.Ligne(Ligne(fiche, "S1"))[3].substr(0, 5), DonnerLibelleHeurePlace(debut).substr(0, 5)) << de << a;
    for (int32_t r = 0; r < fiche.NombreRangees(); ++r)
      EXPECT_EQ(fiche.EstCelluleMarquee(0, r), r >= debut && r < fin) << de << a << " " << r;
    // Dragging the same rows again, in the other direction, clears the marking.
    Glisser(fiche, a, de);
    EXPECT_TRUE(fiche.Ligne(Ligne(fiche, "S1"))[3].empty()) << de << a;
  }
  // While the mouse is held the rows between the anchor and the mouse are painted.
  fiche.SourisEnfoncee(0, 6);
  fiche.SourisDeplacee(0, 4);
  EXPECT_TRUE(fiche.EnGlissement());
  EXPECT_TRUE(fiche.EstCelluleMarquee(0, 4) && fiche.EstCelluleMarquee(0, 6));
  EXPECT_FALSE(fiche.EstCelluleMarquee(0, 7));
}

TEST_F(CorrespondanceSequences, ValidatingWithARowUnmarkedAsksAndNoKeepsEveryMarking) {
  ImporterSequenceGEP("S1", "07h00", "07h55", "Matin");
  ImporterSequenceGEP("S2", "19h00", "20h00", "Soir");
  TFicheCorrespondanceSequence fiche;
  fiche.Selectionner(Ligne(fiche, "S1"));
  Glisser(fiche, 0, 1);
  essai::TAfficheurMessagesDeTest afficheur;
  int32_t reponse = 7;  // no
  int questions = 0;
  // The answer is captured by reference, so changing reponse below changes what the next Valider
  // receives.
  afficheur.Reponse = [&](const std::string&) { return ++questions, reponse; };
  DefinirAfficheurMessages(&afficheur);
  EXPECT_EQ(fiche.Valider(), 0);
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(Plage("S1"), (std::pair<int32_t, int32_t>{0, 0}));
  EXPECT_FALSE(fiche.Ligne(Ligne(fiche, "S1"))[3].empty());
  reponse = reponseOui;
  EXPECT_EQ(fiche.Valider(), 1);
  // Rows 0 and 1 were dragged, hence first place 0 and two places.
  EXPECT_EQ(Plage("S1"), (std::pair<int32_t, int32_t>{0, 2}));
  EXPECT_EQ(Plage("S2"), (std::pair<int32_t, int32_t>{0, 0}));
}

TEST_F(CorrespondanceSequences, ASequenceThatHadARangeOpensWithItAndLosesItWhenCleared) {
  ASSERT_TRUE(CreerSequence("S3", 4, 3));
  AjouterSequenceGEPNonComprise("07h00", "07h30", "S3", "Une sequence au long libelle");
  TFicheCorrespondanceSequence fiche;
  ASSERT_EQ(fiche.NombreLignes(), 1);
  // The label is shown cut to its first 15 characters.
  EXPECT_EQ(fiche.Ligne(1)[2], "Une sequence au");
  fiche.Selectionner(1);
  for (int32_t r = 0; r < fiche.NombreRangees(); ++r) EXPECT_EQ(fiche.EstCelluleMarquee(0, r), r >= 4 && r < 7) << r;
  Glisser(fiche, 6, 4);  // the range shown: cleared
  EXPECT_TRUE(fiche.Ligne(1)[3].empty());
  essai::TAfficheurMessagesDeTest afficheur;
  // Clearing left the single row unmarked, so Valider needs a yes to go through.
  afficheur.Reponse = [](const std::string&) { return reponseOui; };
  DefinirAfficheurMessages(&afficheur);
  EXPECT_EQ(fiche.Valider(), 1);
  EXPECT_EQ(Plage("S3"), (std::pair<int32_t, int32_t>{0, 0}));
}

}  // namespace
}  // namespace korvale
