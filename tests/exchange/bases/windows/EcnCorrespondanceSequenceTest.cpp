#include "exchange/bases/windows/EcnCorrespondanceSequence.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/text/ChaineUnicode.h"
#include "tests/exchange/bases/SequencesGEPDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/lists/LumStringList.h"

namespace korvale {
namespace {

struct ComposantsUISequence {
  ComposantsUISequence() { InitialiserComposantsUI(); }
};

// The day of 20 places and two GEP sequences the reader could not map (SequencesGEPDeTest.h),
// and the window over them.
class EcranCorrespondanceSequence : public essai::TSequencesGEPDeTest, ComposantsUISequence {
 protected:
  void SetUp() override {
    TSequencesGEPDeTest::SetUp();
    DefinirAfficheurMessages(&afficheur);
  }
  void TearDown() override {
    delete forme;
    TSequencesGEPDeTest::TearDown();
  }
  void Ouvrir() {
    fiche = std::make_unique<TFicheCorrespondanceSequence>();
    forme = new TFormCorrespondanceSequence(nullptr, *fiche);
    forme->Show();
    s.processMessages();
  }
  // The centre of the grid's row `rangee` (from 0), in the grid's coordinates.
  TPoint Rangee(int32_t rangee) {
    TLumStringList& g = *forme->GrilleSequence;
    const TRect r = g.DonnerRectCellule(1, rangee + g.FixedRows());
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  void ChoisirLigne(int32_t ligne) {
    TLumStringList& l = *forme->ListeSequence;
    const TRect r = l.DonnerRectCellule(0, ligne + l.FixedRows() - 1);
    s.click(&l, {r.Left + 5, (r.Top + r.Bottom) / 2});
    s.processMessages();
  }
  static std::string Utf8(const std::string& t) { return PageDeCodeVersUTF8(t, 1252); }

  essai::TAfficheurMessagesDeTest afficheur;
  TSessionHeadless s;
  std::unique_ptr<TFicheCorrespondanceSequence> fiche;
  TFormCorrespondanceSequence* forme = nullptr;
};

// A line chosen, a drag upwards over the grid marks that range on the line; the same drag again
// clears it; validating with a line unmarked asks first, and "no" keeps the window open.
TEST_F(EcranCorrespondanceSequence, ADragOnTheGridMarksTheChosenLinesRangeAndValidationAsksForTheUnmarked) {
  ImporterSequenceGEP("S1", "07h00", "07h55", "Matin");
  ImporterSequenceGEP("S2", "13h10", "14h05", "Apres-midi");
  Ouvrir();
  EXPECT_EQ(forme->Caption(), Utf8("Correspondance des s\xE9quences GEP"));
  ASSERT_EQ(forme->ListeSequence->RowCount(), 3);
  EXPECT_EQ(forme->GrilleSequence->RowCount(), 21);
  EXPECT_EQ(fiche->Ligne(1)[1], "07h00 \xE0 07h55");

  ChoisirLigne(1);
  EXPECT_EQ(fiche->LigneSelectionnee(), 1);
  s.drag(forme->GrilleSequence, Rangee(5), Rangee(2));
  s.processMessages();
  EXPECT_EQ(fiche->Ligne(1)[3], DonnerLibelleHeurePlace(2) + " \xE0 " + DonnerLibelleHeurePlace(6));
  for (int32_t r = 0; r < 20; ++r) EXPECT_EQ(fiche->EstCelluleMarquee(0, r), r >= 2 && r <= 5) << r;
  VerifierImageReference(s, *forme, "correspondance_sequences_marquee");

  // The same range downwards clears it; marked again, then validated with S2 still unmarked.
  s.drag(forme->GrilleSequence, Rangee(2), Rangee(5));
  s.processMessages();
  EXPECT_TRUE(fiche->Ligne(1)[3].empty());
  s.drag(forme->GrilleSequence, Rangee(2), Rangee(5));
  s.processMessages();
  afficheur.Reponse = [](const std::string&) { return 7; };  // "no"
  s.click("BtnValider");
  s.processMessages();
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_NE(afficheur.messages[0].find("Voulez-vous valider"), std::string::npos) << afficheur.messages[0];
  EXPECT_NE(forme->ModalResult, mrOk);
  EXPECT_FALSE(fiche->Ligne(1)[3].empty()) << "no keeps every marking";
  afficheur.Reponse = [](const std::string&) { return reponseOui; };
  s.click("BtnValider");
  s.processMessages();
  EXPECT_EQ(forme->ModalResult, mrOk);
  ASSERT_TRUE(PositionnerSequenceSurCode("S1"));
  EXPECT_EQ(int32_t{SequenceCourante().PremierePlace}, 2);  // by value: the record is packed
  EXPECT_EQ(int32_t{SequenceCourante().NombrePlaces}, 4);
}

}  // namespace
}  // namespace korvale
