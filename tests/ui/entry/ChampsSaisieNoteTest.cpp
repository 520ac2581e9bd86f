/*
 * Checks the in-place entry of grades, coefficients and rich text, and the refusal messages that
 * go with them, on a session without a screen. An entry routine waits for input until its field
 * closes, so a test queues its script first; the script plays during that wait, types into the
 * current field and ends it. What the entry did is then read from the returned boolean, from the
 * value passed in and from captions or texts the script copied out. Conversions and hooks are
 * global, so whatever a fixture or test installs has to be emptied before the next test runs.
 */
#include <gtest/gtest.h>

#include "domain/grades/KorNote.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/entry/ChampsSaisieNote.h"
#include "ui/lists/LumStringList.h"

namespace korvale {
namespace {

// The whole part goes in the high byte and the hundredths in the low one: Mot(12, 50) is 12 * 256
// + 50 = 3122. The result is not a count of hundredths, so two words can't be subtracted to get a
// difference in points.
constexpr TNoteMot Mot(int entier, int centiemes = 0) { return static_cast<TNoteMot>(entier * 256 + centiemes); }

// Fixture for the grade and coefficient entries. The session is a member, so it exists before the
// constructor body shows the form and is destroyed after the destructor body has run both
// finalisers.
class SaisieNoteTest : public ::testing::Test {
 protected:
  SaisieNoteTest() {
    InitialiserComposantsUI();
    InitialiserSaisieNote();
    TConversionsNotes& c = DonnerConversionsNotes();
    // The conversions to and from text are installed with a comma as separator, which is why the
    // expected texts below read 12,50 and not 12.50.
    c.NoteVersChaine.Installer("essai", [](TNoteMot n) { return NoteVersChaine(n, false, false, ','); });
    c.CoefficientVersChaine.Installer("essai", [](TNoteMot n) { return CoefficientVersChaine(n, false, ','); });
    c.BaremeVersChaine.Installer("essai", [](TNoteMot n) { return BaremeVersChaine(n, false, ','); });
    c.ChaineVersNote.Installer("essai", [](const std::string& s) { return ChaineVersNote(s, ','); });
    c.ChaineVersCoefficient.Installer("essai", [](const std::string& s) { return ChaineVersCoefficient(s, ','); });
    c.ChaineVersBareme.Installer("essai", [](const std::string& s) { return ChaineVersBareme(s, ','); });
    c.NoteSigneeVersReel.Installer("essai", [](TNoteMot n) { return NoteSigneeVersReel(n); });
    c.NoteVersReel.Installer("essai", [](TNoteMot n) { return NoteVersReel(n); });
    f = new TForm(&Application());
    f->SetBounds(0, 0, 300, 200);
    f->Show();
  }
  ~SaisieNoteTest() override {
    // These slots are global: left filled, they would still be there for the next test.
    DonnerConversionsNotes() = {};
    FinaliserSaisieNote();
    FinaliserComposantsUI();
  }
  // The field's text after a script of typing on a grade entry starting from `note`.
  std::string Taper(TNoteMot note, TNoteMot maximum, const std::function<void(TSessionHeadless&, TEdit&)>& frappe) {
    std::string vu;
    s.script("frappe", [&](TSessionHeadless& x) {
      TEdit& e = *ChampSaisieNoteCourant();
      frappe(x, e);
      // Read before Escape, because Escape closes the field. The entry's result is ignored, as an
      // abandoned entry returns no grade and only the displayed text matters here.
      vu = e.Text();
      x.key(VK_ESCAPE);
    });
    TypeToucheDeValidation touche{};
    SaisirNoteDansRect(f, Rect(10, 10, 80, 30), false, 1, 0, maximum, nullptr, touche, note);
    return vu;
  }
  TSessionHeadless s;
  TForm* f;
};

TEST_F(SaisieNoteTest, TypedKeys) {
  // Codes cast from negative numbers, not amounts built with Mot: a grade word can also stand for
  // a state without a value.
  const TNoteMot vide = static_cast<TNoteMot>(-2), abs = static_cast<TNoteMot>(-3);
  // Each case opens a fresh entry on `depart`, plays `frappe` and compares the text left in the
  // field. A letter can bring up a whole label, and a digit typed over a label replaces it.
  struct Cas {
    const char* nom;
    TNoteMot depart, maximum;
    std::function<void(TSessionHeadless&, TEdit&)> frappe;
    std::string attendu;
  } cas[] = {
      {"a", vide, Mot(20), [](TSessionHeadless& x, TEdit&) { x.typeText("a"); }, "Abs"},
      {"r", vide, Mot(20), [](TSessionHeadless& x, TEdit&) { x.typeText("r"); }, "N.Rdu"},
      {"5", vide, Mot(20), [](TSessionHeadless& x, TEdit&) { x.typeText("5"); }, "5,00"},
      {"espace", Mot(12, 50), Mot(20), [](TSessionHeadless& x, TEdit&) { x.typeText(" "); }, ""},
      {"Abs puis 7", abs, Mot(20), [](TSessionHeadless& x, TEdit&) { x.typeText("7"); }, "7,00"},
      {"Abs puis Suppr", abs, Mot(20), [](TSessionHeadless& x, TEdit&) { x.key(VK_DELETE); }, ""},
      {"+ et -", Mot(12, 50), Mot(20), [](TSessionHeadless& x, TEdit&) { x.typeText("+-"); }, "12,50"},
      {"100", Mot(10), Mot(100),
       [](TSessionHeadless& x, TEdit& e) {
         // Caret just before the comma of 10,00. The new zero gives three whole digits, and one
         // decimal is dropped to keep five characters.
         e.SetSelStart(2);
         x.typeText("0");
       },
       "100,0"},
      {"100 retour", Mot(100), Mot(100),
       [](TSessionHeadless& x, TEdit& e) {
         // Back to two whole digits, so the second decimal reappears: 10,00.
         e.SetSelStart(3);
         x.key(VK_BACK);
       },
       "10,00"},
      {"100 retour debut", Mot(100), Mot(100),
       [](TSessionHeadless& x, TEdit& e) {
         // Removes the leading 1. The remaining zeros are kept as 00,00 and not reduced to 0,00.
         e.SetSelStart(1);
         x.key(VK_BACK);
       },
       "00,00"},
      {"virgule", Mot(12, 50), Mot(20),
       [](TSessionHeadless& x, TEdit& e) {
         // The typed comma jumps over the one already there instead of adding another, so the 7
         // overwrites the first decimal: 12,50 becomes 12,70.
         e.SetSelStart(0);
         x.typeText(",7");
       },
       "12,70"},
      {"chiffre au bout", Mot(12, 50), Mot(20),
       [](TSessionHeadless& x, TEdit& e) {
         // With both decimals present there is no place after the last one, and the digit is
         // dropped.
         e.SetSelStart(5);
         x.typeText("9");
       },
       "12,50"},
  };
  for (const Cas& c : cas) EXPECT_EQ(Taper(c.depart, c.maximum, c.frappe), c.attendu) << c.nom;
}

// A value above the maximum shows a message, then the entry returns false and leaves the caller's
// word alone. Typing 25 at the start of 12,00 overwrites the whole part and exceeds 20.
TEST_F(SaisieNoteTest, OutOfRangeValuesAreNeverReturned) {
  // Zero is no key here: it selects the branch that sends Tab as a character.
  for (uint16_t touche : {static_cast<uint16_t>(VK_RETURN), static_cast<uint16_t>(0)}) {
    std::string message;
    s.script("25", [&](TSessionHeadless& x) {
      ChampSaisieNoteCourant()->SetSelStart(0);
      x.typeText("25");
      if (touche) x.key(touche);
      else x.typeText("\t");   // Tab typed as a character: the same check
    });
    // The message box waits for input too, so it needs its own script, queued behind the one that
    // types.
    s.script("message", [&](TSessionHeadless& x) {
      message = x.find("LabelTexte").Caption();
      x.click("BoutonMDBOk");
    });
    TypeToucheDeValidation t{};
    TNoteMot note = Mot(12);
    EXPECT_FALSE(SaisirNoteDansRect(f, Rect(10, 10, 80, 30), false, 1, 0, Mot(20), nullptr, t, note));
    EXPECT_EQ(note, Mot(12));
    EXPECT_NE(message.find("0,00"), std::string::npos) << message;
    EXPECT_NE(message.find("20,00"), std::string::npos) << message;
  }
  // A coefficient above 99.00.
  s.script("coefficient", [](TSessionHeadless& x) {
    ChampSaisieNoteCourant()->SetSelStart(0);
    x.typeText("99,5");
    // Sets the full text directly, so the value checked is 99 * 256 + 50 = 25394, above the limit
    // 0x6300 = 25344, which is 99,00.
    ChampSaisieNoteCourant()->SetText("99,50");
    x.key(VK_RETURN);
  });
  s.scriptClick("BoutonMDBOk");
  TypeToucheDeValidation t{};
  TNoteMot coefficient = Mot(1);
  EXPECT_FALSE(SaisirCoefficientDansRect(f, Rect(10, 10, 80, 30), false, 1, 0, 0x6300, false, nullptr, t, coefficient));
  // A script still pending would mean the message never opened.
  EXPECT_EQ(s.pendingScripts(), 0u);
}

TEST_F(SaisieNoteTest, AValidGradeComesBackAndASecondEntryIsRefused) {
  s.script("15", [&](TSessionHeadless& x) {
    EXPECT_TRUE(EstSaisieNoteEnCours());
    TypeToucheDeValidation t{};
    TNoteMot autre = Mot(3);
    // Called from inside the first entry's script, so that entry is still open. The second call
    // returns false at once and the first field goes on taking input.
    EXPECT_FALSE(SaisirNoteDansRect(f, Rect(100, 10, 180, 30), false, 1, 0, Mot(20), nullptr, t, autre));
    ChampSaisieNoteCourant()->SetSelStart(0);
    x.typeText("15");
    x.key(VK_RETURN);
  });
  TypeToucheDeValidation t{};
  TNoteMot note = Mot(12, 50);
  EXPECT_TRUE(SaisirNoteDansRect(f, Rect(10, 10, 80, 30), false, 1, 0, Mot(20), nullptr, t, note));
  // Only the whole part was typed over; the decimals of 12,50 stay, giving 15 * 256 + 50 = 3890.
  EXPECT_EQ(note, Mot(15, 50));
  EXPECT_FALSE(EstSaisieNoteEnCours());
  // Without the conversions: nothing opens.
  DonnerConversionsNotes() = {};
  // No script is queued, so a field that opened here would have nothing to answer its wait.
  EXPECT_FALSE(SaisirNoteDansRect(f, Rect(10, 10, 80, 30), false, 1, 0, Mot(20), nullptr, t, note));
}

TEST_F(SaisieNoteTest, RefusalMessagesNameTheServiceKindAndThePeriods) {
  // Service 7 is a sub-service; the period selection holds a closed period while `cloturee`.
  std::vector<int32_t> lus;
  // Captured by reference below. The last case of the table sets it and nothing resets it, so a
  // case added after that one would see a closed period.
  bool cloturee = false;
  // The hook also records each service it is asked about, which lets the test check who consults
  // it.
  CrochetsRefusSaisie().EstSousService.Installer("essai", [&](int32_t service) {
    lus.push_back(service);
    return service == 7;
  });
  CrochetsRefusSaisie().GenreSelectionPeriodes.Installer("essai", [&] { return cloturee ? 1 : 0; });
  struct Cas {
    std::function<void()> signaler;
    const char* attendu;
  } cas[] = {
      {[] { SignalerDevoirNoteFacultatifNonModifiable(3); },
       "Ce service comporte au moins un devoir noté. Le caractère facultatif de ses devoirs ne peut plus être modifié."},
      {[] { SignalerDevoirNoteCoefficientNonModifiable(7); },
       "Ce sous-service comporte au moins un devoir noté. Le coefficient de ses devoirs ne peut plus être modifié."},
      {[] { SignalerCoefficientNonSaisissable(7); },
       "Ce sous-service  n'est constitué d'aucun élève. Son coefficient ne peut pas être saisi."},
      {[] { SignalerCoefficientSousServiceNonEditable(); },
       "La période active est clôturée. Le coefficient du sous-service ne peut pas être modifié sur cette période."},
      {[&] {
         cloturee = true;
         SignalerCoefficientSousServiceNonEditable();
       },
       "Au moins une des périodes sélectionnées est clôturée. Le coefficient du sous-service ne peut pas être "
       "modifié sur cette période."},
  };
  for (const Cas& c : cas) {
    std::string vu;
    // Queued before the call, since the message holds up the caller until its button is clicked.
    s.script("refus", [&](TSessionHeadless& x) {
      vu = x.find("LabelTexte").Caption();
      x.click("BoutonMDBOk");
    });
    c.signaler();
    EXPECT_EQ(vu, c.attendu);
  }
  // Three questions for five messages: the two about a sub-service's coefficient already know the
  // kind and don't ask.
  EXPECT_EQ(lus, (std::vector<int32_t>{3, 7, 7}));
  // Unfilled hooks: a service, the active period.
  CrochetsRefusSaisie() = {};
  std::string vu;
  s.script("refus", [&](TSessionHeadless& x) {
    vu = x.find("LabelTexte").Caption();
    x.click("BoutonMDBOk");
  });
  // The emptied hooks also drop their references to `lus` and `cloturee`, which end with this
  // test. Service 7 now falls back to the wording for a plain service.
  SignalerCoefficientNonSaisissable(7);
  EXPECT_EQ(vu, "Ce service  n'est constitué d'aucun élève. Son coefficient ne peut pas être saisi.");
  EXPECT_EQ(s.pendingScripts(), 0u);
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

// Fixture for the rich text entry. `autre` is a second control on the form, there to receive the
// click that takes the focus away from the field.
class SaisieRicheTest : public ::testing::Test {
 protected:
  SaisieRicheTest() {
    InitialiserSaisieNote();
    f = new TForm(&Application());
    f->SetBounds(0, 0, 400, 200);
    autre = new TEdit(f);
    autre->SetParent(f);
    autre->SetBounds(10, 150, 100, 20);
    f->Show();
  }
  ~SaisieRicheTest() override {
    // Both hooks are global and a test fills them, so they go back to null here.
    CrochetDroitCorrecteurOrthographique = nullptr;
    CrochetCorrectionAutomatique = nullptr;
    FinaliserSaisieNote();
  }
  // Wraps the rectangle entry and exposes what the tests vary. `entreeValide` makes Enter end the
  // entry instead of breaking the line, and `validerSurPerte` decides whether losing the focus
  // keeps the text.
  bool Saisir(std::string& texte, bool entreeValide, bool validerSurPerte, TFonctionToucheDeValidation fonction,
              TCorrecteurOrthographique* correcteur = nullptr) {
    TypeToucheDeValidation touche{};
    return SaisirTexteRicheDansRect(f, Rect(10, 10, 300, 100), 255, false, validerSurPerte, fonction, touche, texte,
                                    correcteur, entreeValide);
  }
  TSessionHeadless s;
  TForm* f;
  TEdit* autre;
};

TEST_F(SaisieRicheTest, EnterBreaksTheLineTabValidatesAndLeavingValidatesWhenAsked) {
  s.script("texte", [](TSessionHeadless& x) {
    EXPECT_TRUE(SaisieEnCoursSelonTest());   // TerminerSaisieEnCours would see it
    x.typeText("Bon travail");
    x.key(VK_RETURN);
    x.typeText("Continuez");
    x.key(VK_TAB);
  });
  std::string texte;
  EXPECT_TRUE(Saisir(texte, false, false, ValiderParTabulation));
  // A line break typed with Enter comes back as a carriage return and a line feed.
  EXPECT_EQ(texte, "Bon travail\r\nContinuez");
  EXPECT_FALSE(SaisieEnCoursSelonTest());
  // Leaving by a click elsewhere: validated only with validate on focus loss.
  for (bool valider : {true, false}) {
    s.script("quitter", [this](TSessionHeadless& x) {
      x.typeText("Absent");
      x.click(autre);
    });
    std::string t;
    EXPECT_EQ(Saisir(t, true, valider, nullptr), valider);
    if (valider) {
      EXPECT_EQ(t, "Absent");
    }
  }
}

TEST_F(SaisieRicheTest, TheCheckerNeedsTheRightAndThePreference) {
  TCorrecteurOrthographique correcteur(nullptr);
  // Three of the four combinations: one where both conditions hold, and one for each condition
  // missing alone.
  for (auto [droit, preference] : {std::pair{true, true}, {true, false}, {false, true}}) {
    // The value is copied under a new name because C++17 doesn't let a lambda capture a structured
    // binding.
    CrochetDroitCorrecteurOrthographique = [d = droit] { return d; };
    CrochetCorrectionAutomatique = [p = preference] { return p; };
    // Starts as the checker's address, so a null found later was really read from the field by the
    // script.
    TCorrecteurOrthographique* vu = &correcteur;
    s.script("correcteur", [&](TSessionHeadless& x) {
      vu = ChampSaisieTexteRicheCourant()->Correcteur();
      x.key(VK_ESCAPE);
    });
    std::string t;
    EXPECT_FALSE(Saisir(t, true, false, nullptr, &correcteur));
    EXPECT_EQ(vu, droit && preference ? &correcteur : nullptr) << droit << preference;
  }
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

// Column 1 is 200 pixels wide and column 0 is 100, so a width of 200 proves that the field took
// the size of the right cell. No key function is given, and Enter still ends the entry.
TEST(SaisieRicheListe, ACellEntryTakesItsColumnsWidth) {
  TSessionHeadless s;
  TForm* f = new TForm(&Application());
  f->SetBounds(0, 0, 400, 300);
  auto* l = new TLumStringList(f);
  l->SetParent(f);
  l->SetBounds(0, 0, 380, 250);
  l->SetRowCount(6);
  l->AjouterColonne("Eleve", 100, {}, {}, {}, {}, "Eleve");
  l->AjouterColonne("Appreciation", 200, {}, {}, {}, {}, "Appreciation");
  f->Show();
  int32_t largeur = 0;
  s.script("appreciation", [&](TSessionHeadless& x) {
    // Copied while the field is open; it is compared once the entry has returned.
    largeur = ChampSaisieTexteRicheCourant()->Width();
    EXPECT_TRUE(EstSaisieNoteEnCours() || SaisieEnCoursSelonTest());
    x.typeText("Bon trimestre");
    x.key(VK_RETURN);
  });
  TypeToucheDeValidation touche{};
  std::string texte;
  EXPECT_TRUE(SaisirTexteRicheDansCellule(l, 1, 2, 255, false, false, true, nullptr, touche, texte, nullptr, 0));
  EXPECT_EQ(texte, "Bon trimestre");
  EXPECT_EQ(largeur, 200);
}

}  // namespace
}  // namespace korvale
