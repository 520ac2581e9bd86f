/*
 * Checks the preference rules at two levels. Most cases call free functions with plain values,
 * while the fixture case needs a prepared test domain because it reads and writes the live
 * parameter base through its boxes. The general settings sit in one shared object returned by
 * reference, so the case that changes them puts default values back at its end. Tables give the
 * inputs first and the expected results after them, and a failing row prints its inputs.
 */
#include "screens/general/KorAffPreference.h"

#include <gtest/gtest.h>

#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorParametresBase.h"
#include "tests/domain/structure/DomaineDeTest.h"

namespace korvale {
namespace {

TEST(PreferenceRegles, SaveDelayItemsGiveFiveMinuteStepsAndOutOfRangeTheDefault) {
  // Items 0 to 11 give (item + 1) * 300000 ms, so item 2 gives 900000, or fifteen minutes. Both -1
  // and 12 fall outside that range and get the same value as item 2.
  const std::pair<int32_t, int32_t> cas[] = {{0, 300000}, {2, 900000}, {10, 3300000}, {11, 3600000}, {-1, 900000}, {12, 900000}};
  for (auto [item, ms] : cas) EXPECT_EQ(IntervalleSauvegarde(item), ms) << item;
}

TEST(PreferenceRegles, ResetGivesTheDefaultsButKeepsTheZelmarkFlag) {
  TReglagesPreferences& r = ReglagesPreferences();
  // The values differ from those expected after the reset, so a forgotten field would be noticed.
  // MasquerZelmark is the exception: it is set to true here and must still be true afterwards.
  r = {false, 7, true, true, false, false, kCouleurBlanche, 42};
  ReinitialiserReglagesPreferences();
  EXPECT_TRUE(r.SauvegardeActive);
  EXPECT_EQ(r.DelaiSauvegarde, 2);
  EXPECT_FALSE(r.MasquerDonneesAutresProfesseurs);
  EXPECT_TRUE(r.MasquerZelmark);
  EXPECT_TRUE(r.AfficherConfirmations);
  EXPECT_TRUE(r.CorrectionAutomatique);
  EXPECT_EQ(r.CouleurAlternance, 0xBBFFFFu);
  EXPECT_TRUE(AvecAlternanceCouleur());
  EXPECT_EQ(r.PaysParDefaut, 0u);
  // The settings outlive this test, so later tests in the same process would otherwise start from
  // what it left.
  r = {};
}

TEST(PreferenceRegles, NotanetBoxesFollowTheByteAndDriveIt) {
  // From the stored byte.
  const struct { uint8_t octet; bool o1, o2, actif; } lectures[] = {
      {0, false, false, false}, {1, true, false, true}, {2, true, true, true}, {3, false, false, false}};
  // Byte 3 is outside the range in use and reads like 0. The second box is enabled exactly when
  // the first one is ticked.
  for (auto c : lectures) {
    const TOptionsNotanet o = OptionsNotanetDeOctet(c.octet);
    EXPECT_EQ(o.Option1, c.o1) << int(c.octet);
    EXPECT_EQ(o.Option2, c.o2) << int(c.octet);
    EXPECT_EQ(o.Option2Active, c.actif) << int(c.octet);
  }
  // Unticking the first box from 2: 0, the second unticked and disabled.
  TOptionsNotanet o = OptionsNotanetDeOctet(2);
  // The call returns the new byte and also updates o in place, so each step starts from the state
  // left by the step before. The first argument is the number of the box, the second its new tick.
  EXPECT_EQ(OctetNotanetApres(1, false, o), 0);
  EXPECT_FALSE(o.Option2);
  EXPECT_FALSE(o.Option2Active);
  // Ticking it again: 1, the second enabled and still unticked.
  EXPECT_EQ(OctetNotanetApres(1, true, o), 1);
  EXPECT_TRUE(o.Option2Active);
  EXPECT_FALSE(o.Option2);
  EXPECT_EQ(OctetNotanetApres(2, true, o), 2);
  // Unticking the second box goes back to 1 and not to 0, because the first box is still ticked.
  EXPECT_EQ(OctetNotanetApres(2, false, o), 1);
}

TEST(PreferenceRegles, ThresholdTextMustBeANonZeroInteger) {
  // The escape is the single Latin-1 byte for è. It ends before the r, which is not a hexadecimal
  // digit.
  const char* nonEntier = "La saisie d'une valeur autre qu'enti\xE8re est impossible.";
  // A number too large for int32_t, such as 99999999999, gets the same message as text that is no
  // number. Zero has a message of its own, and a negative number is accepted.
  const struct { const char* texte; std::optional<int32_t> valeur; const char* message; } cas[] = {
      {"", std::nullopt, nonEntier},       {"12a", std::nullopt, nonEntier},
      {"1.5", std::nullopt, nonEntier},    {"99999999999", std::nullopt, nonEntier},
      {"0", std::nullopt, "La saisie d'une valeur nulle est impossible."},
      {"250", 250, ""},                    {"-3", -3, ""},
  };
  for (auto c : cas) {
    const TLectureSeuil l = LireSeuilAlarme(c.texte);
    EXPECT_EQ(l.Valeur, c.valeur) << c.texte;
    EXPECT_EQ(l.Message, c.message) << c.texte;
  }
}

class PreferenceCases : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserParametresParDefaut(0);
    InitialiserModificationParametresBase();
  }
  void TearDown() override { essai::OublierDomaineDeTest(); }
};

TEST_F(PreferenceCases, BoxesShowTheirByteAndInvertedBoxesWriteTheOpposite) {
  // This is a reference to the live parameters, so what a box writes can be read back through p at
  // once.
  TParametresBase& p = ParametresBase();
  p.AfficherMoyenneGenerale = 1;
  p.AvecENT = 0;
  const TCasePreference* moyenne = CasePreference("CheckBoxAfficherMoyenneGenerale");
  const TCasePreference* ent = CasePreference("CheckBoxENT");
  const TCasePreference* alarme = CasePreference("CheckBoxImpAvecAlarmeSurNbPages");
  // An unknown name gives a null pointer, so the three lookups must have succeeded before they are
  // dereferenced below.
  ASSERT_TRUE(moyenne && ent && alarme);
  EXPECT_EQ(CasePreference("Inconnue"), nullptr);
  EXPECT_FALSE(EtatCasePreference(*moyenne));  // checked = not shown
  // The stored byte is 1 and the box is inverted, so ticking it stores 0. The result tells whether
  // the byte changed.
  EXPECT_TRUE(EcrireCasePreference(*moyenne, true));
  EXPECT_EQ(p.AfficherMoyenneGenerale, 0);
  EXPECT_FALSE(EcrireCasePreference(*moyenne, true));  // unchanged: nothing written
  EXPECT_TRUE(EcrireCasePreference(*ent, true));
  EXPECT_EQ(p.AvecENT, 1);
  EXPECT_TRUE(EtatCasePreference(*ent));
  // The print alarm is written directly.
  p.AlarmeNbPagesImpression = 0;
  EXPECT_TRUE(EcrireCasePreference(*alarme, true));
  EXPECT_EQ(p.AlarmeNbPagesImpression, 1);
}

// The masking group is a teacher's, on a base not read in restricted form unless a record is
// connected, and then only without restriction or with a profile that shows the others' data.
TEST(PreferenceRegles, GroupsAndTabsFollowTheSession) {
  const struct {
    bool fiche, mode, restreinte, sansRestriction, voit, masquage;
  } cas[] = {
      {false, false, false, true, true, false},   // administration: never
      {false, true, false, true, false, true},    // teacher mode, base in full, no restriction
      {false, true, true, true, true, false},     // teacher mode on a restricted base
      {true, true, true, false, true, true},      // a record: the restricted base does not matter
      {true, true, false, false, false, false},   // restricted and the profile hides the others
  };
  for (auto c : cas) {
    // A new object for each row leaves the facts that are not listed at their defaults.
    TFaitsVisibilitePreferences f;
    f.AvecFicheProfesseur = c.fiche;
    f.ModeProfesseur = c.mode;
    f.BaseRestreinte = c.restreinte;
    f.SansRestriction = c.sansRestriction;
    f.VoitAutresProfesseurs = c.voit;
    EXPECT_EQ(VisibilitePreferences(f).Masquage, c.masquage)
        << c.fiche << c.mode << c.restreinte << c.sansRestriction << c.voit;
  }
  TFaitsVisibilitePreferences f;
  // The two rights are set one at a time, so a tab tied to the wrong right would fail.
  f.DroitCorrecteur = true;
  EXPECT_TRUE(VisibilitePreferences(f).Correcteur);
  EXPECT_FALSE(VisibilitePreferences(f).Courrier);
  f.DroitCorrecteur = false;
  f.DroitCourrierEtSMS = true;
  EXPECT_FALSE(VisibilitePreferences(f).Correcteur);
  EXPECT_TRUE(VisibilitePreferences(f).Courrier);
  EXPECT_TRUE(VisibilitePreferences(f).General);
}

}  // namespace
}  // namespace korvale
