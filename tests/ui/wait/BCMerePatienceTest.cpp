/*
 * Drives a TPatienceKorvale window in a headless session and checks how its value is clamped, when
 * its bar repaints, how its size follows its texts, and how it is hidden, interrupted and freed.
 * The tests hold the window through an IPtr<IProgression> and downcast that same pointer to read
 * its widgets, so the downcast pointer is valid only while a reference remains.
 */
#include <gtest/gtest.h>

#include <limits>

#include "toolkit/ui/SessionHeadless.h"
#include "ui/ReferencesImages.h"
#include "ui/wait/BCMerePatience.h"

namespace korvale {
namespace {

class PatienceTest : public ::testing::Test {
 protected:
  // Returns a raw pointer that the caller must put in an IPtr at once: although Application() is
  // passed as owner, the last release is what frees the window.
  TPatienceKorvale* Fenetre(TBCPatienceOptions options, const std::string& message = "Compression de la base") {
    return new TPatienceKorvale(&Application(), options, message);
  }
  TSessionHeadless s;
};

TEST_F(PatienceTest, ValuesStayWithinTheBounds) {
  struct Cas {
    TBCPatienceOptions options;
    uint32_t min, max, valeur, pas, attendu;
  } cas[] = {
      {BCPODecroissant, 0, 100, 30, 50, 0},                               // never below 0
      {BCPODecroissant, 10, 100, 30, 50, 10},                             // then the minimum
      {0, 0, 100, 90, 50, 100},                                           // the maximum
      {0, 0, 4'000'000'000u, 4'000'000'000u, 500'000'000u, 4'000'000'000u},   // no wrap past 2^32 - 1
      {0, 50, 20, 0, 1, 20},                                              // minimum above maximum
  };
  for (const Cas& c : cas) {
    IPtr<IProgression> p(Fenetre(c.options));
    auto* f = static_cast<TPatienceKorvale*>(p.get());
    // The maximum goes in before the minimum, so the last row brings a minimum of 50 to a maximum
    // that is already 20.
    f->DefinirValeurMax(c.max);
    f->DefinirValeurMin(c.min);
    // A countdown starts at its maximum, so the starting value is reached by stepping down: 100 -
    // 70 = 30 in the first row. The tested step of 50 would then wrap an unsigned value.
    if (!(c.options & BCPODecroissant)) f->DefinirValeur(c.valeur);
    else if (c.valeur < f->Valeur()) f->Progresser(f->Valeur() - c.valeur);
    p->Progresser(c.pas);
    EXPECT_EQ(f->Valeur(), c.attendu) << c.min << " " << c.max << " " << c.valeur << " " << c.pas;
  }
  // Counting down starts from the maximum.
  IPtr<IProgression> p(Fenetre(BCPODecroissant));
  p->DefinirValeurMax(8);
  EXPECT_EQ(static_cast<TPatienceKorvale*>(p.get())->Valeur(), 8u);
}

TEST_F(PatienceTest, ValuesRepaintTheBarAtMostEveryHalfSecond) {
  IPtr<IProgression> p(Fenetre(BCPOActualisationSurTimer));
  auto* f = static_cast<TPatienceKorvale*>(p.get());
  s.advance(600);
  p->DefinirValeur(10);
  EXPECT_EQ(f->Barre->Position(), 10);
  s.advance(100);
  // The value is taken but the bar keeps 10, as only 100 of the 500 ms have passed; the next
  // forced repaint brings out the 20.
  p->DefinirValeur(20);
  EXPECT_EQ(f->Barre->Position(), 10);
  p->DefinirValeurMax(50);   // always repaints
  EXPECT_EQ(f->Barre->Position(), 20);
  EXPECT_EQ(f->Barre->Max(), 50);
  s.advance(500);
  p->Progresser(5);
  EXPECT_EQ(f->Barre->Position(), 25);
}

TEST_F(PatienceTest, SizeFollowsTheTextsButNotTheOptions) {
  IPtr<IProgression> p(Fenetre(0, "Ligne 1\nLigne 2\nLigne 3\nLigne 4\nLigne 5\nLigne 6\nLigne 7"));
  auto* f = static_cast<TPatienceKorvale*>(p.get());
  EXPECT_GE(f->Width(), 400);
  EXPECT_GE(f->Height(), 80);
  const int32_t largeur = f->Width();
  // The secondary label is hidden here, yet its text still counts in the width, so switching it on
  // later does not resize the window.
  p->DefinirTexteInfoProgression("Un texte secondaire bien plus long que le message principal, masqué");
  EXPECT_FALSE(f->LabelSecondaire->Visible());
  EXPECT_GT(f->Width(), largeur);
  const int32_t w = f->Width(), h = f->Height();
  f->SetOptions(BCPOInfoSecondaire | BCPOAvecInterruption | BCPOInfinie);
  EXPECT_EQ(f->Width(), w);
  EXPECT_EQ(f->Height(), h);
  EXPECT_TRUE(f->LabelSecondaire->Visible());
  EXPECT_TRUE(f->Jauge->Visible());
  EXPECT_FALSE(f->Barre->Visible());
  EXPECT_EQ(f->Bouton->Left(), f->LabelAttente->Left() + f->LabelAttente->Width() + 4);
  IPtr<IProgression> petit(Fenetre(0, "."));
  EXPECT_EQ(static_cast<TPatienceKorvale*>(petit.get())->Width(), 400);
  EXPECT_EQ(static_cast<TPatienceKorvale*>(petit.get())->Height(), 80);
}

TEST_F(PatienceTest, EscapeHidesTheButtonInterruptsAndTheLastReleaseFrees) {
  TForm* principale = new TForm(&Application());
  principale->SetBounds(0, 0, 200, 100);
  principale->Show();
  IPtr<IProgression> p(Fenetre(BCPOAvecInterruption));
  auto* f = static_cast<TPatienceKorvale*>(p.get());
  // Kept because f dangles after the last release, while a lookup by identifier never touches the
  // freed window.
  const uint64_t ident = f->Ident();
  p->Afficher();
  EXPECT_FALSE(principale->WindowEnabled());
  // Escape hides the window without marking the work as interrupted; the button does the reverse.
  s.key(VK_ESCAPE);
  EXPECT_FALSE(f->Visible());
  EXPECT_FALSE(p->Interrompu());
  EXPECT_TRUE(principale->WindowEnabled());
  p->Afficher();
  s.click("Interrompre");
  EXPECT_TRUE(p->Interrompu());
  EXPECT_TRUE(f->Visible());
  p->Masquer();
  {
    IPtr<IProgression> autre = p;
  }
  EXPECT_NE(TComponent::FromIdent(ident), nullptr);
  p = nullptr;
  EXPECT_EQ(TComponent::FromIdent(ident), nullptr);
}

TEST_F(PatienceTest, ReferenceImage) {
  IPtr<IProgression> p(Fenetre(BCPOInfoSecondaire | BCPOAvecInterruption, "Sauvegarde de la base Lycee.KOR"));
  p->DefinirTexteInfoProgression("Photos des élèves : 120 sur 300");
  p->DefinirValeur(40);
  p->Afficher();
  VerifierImageReference(s, *static_cast<TPatienceKorvale*>(p.get()), "patience_korvale");
  p->Masquer();
}

}  // namespace
}  // namespace korvale
