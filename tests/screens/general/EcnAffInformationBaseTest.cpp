/*
 * Checks what the base information window says about the open base: its name, folder, version,
 * record counts and journal of operations. The fixture prepares the interface and the domain, then
 * creates a base that each test may save or give journal entries. One test reads the summary
 * without any window, another looks at the grid and the focus, and the last compares the shown
 * window with a reference image.
 */
#include "screens/general/EcnAffInformationBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "domain/reference/KorInformationBase.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/structure/KorClasse.h"
#include "screens/general/RegistresFiches.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/netbase/FormatterEssai.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"

namespace korvale {
namespace {

// A base with the classes and the journal, saved or not.
class InformationBase : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserComposantsUI();
    essai::PreparerDomaineDeTest();
    InitialiserClasse();
    InitialiserInformationBase();
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
  }
  // Forms go before the base they describe, and the base before the domain tables are forgotten.
  void TearDown() override {
    LibererFichesALiberer();
    base.reset();
    essai::OublierDomaineDeTest();
    FinaliserComposantsUI();
  }
  // A failed ASSERT leaves only this helper, not the calling test; the count of three operations
  // checked in the snapshot test would then fail.
  void Journal() {
    // Texts that need no dictionary: a conversion, an entry without code, a failed one.
    ASSERT_TRUE(AjouterInformationBase(GIB_Conversion, "9.0.0.3", EncoderDate(2026, 8, 28) + EncoderHeure(9, 15, 0, 0)));
    // A date and a time add up to one moment, the whole part being the day and the fraction the
    // time.
    ASSERT_TRUE(AjouterInformationBase(GIB_Sconet, "", EncoderDate(2026, 9, 1) + EncoderHeure(14, 2, 0, 0)));
    ASSERT_TRUE(AjouterInformationBase(GIB_EmploiDuTemps, "-1:x", EncoderDate(2026, 9, 3) + EncoderHeure(10, 40, 0, 0)));
  }

  essai::TDossierEssai dossier{"informationbase"};
  essai::PBaseDomaineDeTest base;
  TSessionHeadless s;
};

TEST_F(InformationBase, ABaseNeverSavedShowsNoLocationAndTheProgramsVersion) {
  std::filesystem::remove(dossier / "Base.KOR");  // no file written yet
  const TResumeInformationsBase r = DonnerResumeInformationsBase();
  EXPECT_EQ(r.Nom, "Base.KOR");
  EXPECT_EQ(r.Emplacement, "");
  EXPECT_EQ(r.Version, FormaterVersion(base->DonnerVersionCourante(), false, 4, ""));
  EXPECT_TRUE(r.Operations.empty());
  // Only the blank class: none counted; tables this base lacks count none.
  EXPECT_EQ(r.Memos[0], (std::vector<std::string>{"- 0 professeurs", "- 0 classes", "- 0 \xC3\xA9l\xC3\xA8ves"}));
  ASSERT_TRUE(CreerClasse("6A"));
  EXPECT_EQ(DonnerResumeInformationsBase().Memos[0][1], "- 1 classes");
  // Saved, the base shows its folder and its file's version.
  ASSERT_EQ(base->Enregistrer(nullptr, nullptr), nullptr);
  // `r` is a copy taken before the save, so a new summary is needed to see the folder and the
  // file's version.
  const TResumeInformationsBase enregistree = DonnerResumeInformationsBase();
  EXPECT_EQ(enregistree.Emplacement, dossier.chemin.string());
  EXPECT_EQ(enregistree.Version, FormaterVersion(base->DonnerVersionFichier(), false, 4, ""));
}

TEST_F(InformationBase, AnEmptyJournalShowsItsColumnsAndAMemoGivesTheFocusAway) {
  TFicheInformationBase f(&Application());
  f.Show();
  s.processMessages();
  TLumStringList* l = f.ListeOperations->Liste();
  EXPECT_EQ(l->DonnerNombreColonnes(), 2);
  // As many rows as fixed rows means headings only, without any operation.
  EXPECT_EQ(l->RowCount(), l->FixedRows());
  f.Memos[2]->SetFocus();
  s.processMessages();
  EXPECT_TRUE(f.BtnFermer->Focused());
}

TEST_F(InformationBase, Snapshot) {
  Journal();
  // Set before the form is built: the summary and captions are checked before Show, so the
  // constructor has already filled them.
  ParametresBase().DateSauvegarde = EncoderDate(2026, 9, 3) + EncoderHeure(18, 5, 0, 0);
  TFicheInformationBase f(&Application());
  ASSERT_EQ(f.Resume.Operations.size(), 3u);
  EXPECT_EQ(f.Resume.Operations[0].first, "28/08/2026 09:15");
  EXPECT_EQ(f.LabelValeurDate->Caption(), "03/09/2026 18:05");
  // Position 0 means the text starts with these words, leading space included; this is the entry
  // made with the code "-1:x".
  EXPECT_EQ(f.Resume.Operations[2].second.find(" Echec de l'op\xC3\xA9ration :"), 0u);
  f.LabelValeurEmplacementKorVale->SetCaption("/srv/korvale/bases");  // the test folder's name varies
  f.Show();
  s.processMessages();
  VerifierImageReference(s, f, "information_base");
}

}  // namespace
}  // namespace korvale
