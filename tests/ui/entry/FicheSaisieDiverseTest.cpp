/*
 * Checks the dialog that edits one value of varying type, and the layer that feeds property values
 * to it. The caller passes a variant and a kind; these, with the optional list of texts, decide
 * which control is visible: a combo box, a numeric, text or date field, or a column of check
 * boxes. A queued script works on that control while the dialog is open, then confirms or cancels.
 * Confirming parses the control back into the variant, and a refusal leaves the variant as it was.
 */
#include <gtest/gtest.h>

#include "toolkit/ui/SessionHeadless.h"
#include "ui/entry/FicheSaisieDiverse.h"

namespace korvale {
namespace {

// The texts are given in a one-byte encoding, as the dialog's callers hold them.
TListeString Liste(std::initializer_list<std::string> textes) {
  TListeString l;
  AffecterListeString(l, textes);
  return l;
}

// Member m is bit m % 8 of byte m / 8. Member 200 is bit 0 of byte 25; member 9 is bit 1 of byte
// 1, the value 2.
TypeEnsembleOctets Ensemble(std::initializer_list<int> membres) {
  TypeEnsembleOctets e{};
  for (int m : membres) e[m / 8] = static_cast<uint8_t>(e[m / 8] | (1 << (m % 8)));
  return e;
}

TEST(FicheSaisieDiverse, IntegersWithAListAreAChoice) {
  TSessionHeadless s;
  s.script("choisir", [](TSessionHeadless& x) {
    auto& combo = x.find<TComboBox>("ComboSaisie");
    EXPECT_TRUE(combo.Visible());
    EXPECT_FALSE(x.find("EditNumerique").Visible());
    EXPECT_EQ(combo.BoundsRect(), Rect(10, 10, 10 + 324, 10 + 25));
    EXPECT_EQ(combo.ItemIndex(), 1);
    // The controls hold UTF-8: the single byte E8 of the list has become C3 A8.
    EXPECT_EQ(combo.Items()[2], "Troisi\xC3\xA8me");
    EXPECT_TRUE(combo.Focused());
    combo.SetItemIndex(2);
    // Despite its name, this button confirms the value.
    x.click("BtnFermer");
  });
  const TListeString textes = Liste({"Premier", "Second", "Troisi\xE8me"});
  TValeurDiverse v = uint32_t{1};
  EXPECT_TRUE(SaisirValeurDiverse(v, nullptr, sdCardinal, textes, -1));
  // What comes back is the position chosen in the list, not its text.
  EXPECT_EQ(std::get<uint32_t>(v), 2u);
  // A value that is no position selects nothing; OK without a choice is refused.
  s.script("rien", [](TSessionHeadless& x) {
    // Seven is no position in a list of three.
    EXPECT_EQ(x.find<TComboBox>("ComboSaisie").ItemIndex(), -1);
    x.key(VK_RETURN);
  });
  v = int32_t{7};
  EXPECT_FALSE(SaisirValeurDiverse(v, nullptr, sdEntier, textes, -1));
  EXPECT_EQ(std::get<int32_t>(v), 7);
  // Cancel writes nothing.
  s.script("annuler", [](TSessionHeadless& x) { x.key(VK_ESCAPE); });
  v = int32_t{0};
  EXPECT_FALSE(SaisirValeurDiverse(v, nullptr, sdEntier, textes, -1));
  // A kind that is not the value's opens nothing.
  EXPECT_FALSE(SaisirValeurDiverse(v, nullptr, sdChaine, textes, -1));
  EXPECT_EQ(s.pendingScripts(), 0u);
}

TEST(FicheSaisieDiverse, TypedValuesIgnoreTheList) {
  TSessionHeadless s;
  const TListeString textes = Liste({"a", "b"});
  s.script("entier", [](TSessionHeadless& x) {
    auto& e = x.find<TEditNumerique>("EditNumerique");
    EXPECT_TRUE(e.Visible());
    EXPECT_EQ(e.Text(), "-42");
    e.SelectAll();
    x.typeText("17");
    x.click("BtnFermer");
  });
  TValeurDiverse v = int32_t{-42};
  EXPECT_TRUE(SaisirValeurDiverse(v, nullptr, sdEntier, TListeString{}, -1));
  EXPECT_EQ(std::get<int32_t>(v), 17);

  // For a refused text, `apres` repeats `avant`: the caller's value must not change.
  struct Cas {
    TValeurDiverse avant;
    uint8_t genre;
    const char* controle;
    const char* tape;   // replaces the text (null: OK as it is)
    bool ok;
    TValeurDiverse apres;
  };
  // 64-bit integers go through the text field, with values beyond 32 bits, and 12x is refused
  // because it isn't a whole number. Strings come back in one byte per character: C3 AB typed as
  // UTF-8 returns as EB. The real 3.75 has an exact binary form, so comparing with == is sound.
  const Cas cas[] = {
      {int64_t{-5000000000}, sdInt64, "EditChaine", "123456789012", true, int64_t{123456789012}},
      {int64_t{3}, sdInt64, "EditChaine", "12x", false, int64_t{3}},
      {(long double)2.5, sdReel, "EditNumerique", "3.75", true, (long double)3.75},
      {std::string("\xE9t\xE9"), sdChaine, "EditChaine", nullptr, true, std::string("\xE9t\xE9")},
      {std::string("a"), sdChaine, "EditChaine", "No\xC3\xABl", true, std::string("No\xEBl")},
      {TDateTime(46000), sdDate, "EditDate", nullptr, true, TDateTime(46000)},
  };
  for (const Cas& c : cas) {
    s.script("saisir", [&c](TSessionHeadless& x) {
      // Exactly one of the four controls may be visible, whichever kind is edited.
      for (const char* nom : {"EditChaine", "EditNumerique", "EditDate", "ComboSaisie"})
        EXPECT_EQ(x.find(nom).Visible(), std::string(nom) == c.controle) << nom;
      if (c.tape) {
        auto& e = x.find<TEdit>(c.controle);
        e.SelectAll();
        x.typeText(c.tape);
      }
      x.click("BtnFermer");
    });
    TValeurDiverse v2 = c.avant;
    EXPECT_EQ(SaisirValeurDiverse(v2, nullptr, c.genre, textes, -1), c.ok) << c.controle;
    EXPECT_EQ(v2, c.apres) << c.controle;
  }
}

// With a list, a set is shown as one check box per text; without one, as text between brackets.
TEST(FicheSaisieDiverse, SetsAsCheckBoxesOrAsText) {
  TSessionHeadless s;
  s.script("cases", [](TSessionHeadless& x) {
    auto* f = dynamic_cast<TFicheDeSaisieDiverse*>(x.topModalForm());
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->CasesACocher().size(), 3u);
    std::vector<int32_t> tops;
    for (TCheckBox* c : f->CasesACocher()) tops.push_back(c->Top());
    EXPECT_EQ(tops, (std::vector<int32_t>{10, 30, 50}));
    EXPECT_TRUE(f->CasesACocher()[0]->Checked());
    EXPECT_FALSE(f->CasesACocher()[1]->Checked());
    EXPECT_TRUE(f->CasesACocher()[2]->Checked());
    x.click(f->CasesACocher()[1]);
    x.click(f->CasesACocher()[2]);
    x.click("BtnFermer");
  });
  TValeurDiverse v = Ensemble({0, 2, 200});
  // Box 1 is switched on and box 2 off, leaving members 0 and 1. Member 200 has no box and is
  // lost, because all 32 bytes are rewritten.
  EXPECT_TRUE(SaisirValeurDiverse(v, nullptr, sdEnsemble, Liste({"x", "y", "z"}), 32));
  EXPECT_EQ(std::get<TypeEnsembleOctets>(v), Ensemble({0, 1}));

  struct Cas {
    TypeEnsembleOctets avant;
    // Size of the set in bytes, eight members to each: 1 covers members 0 to 7, 32 covers 0 to
    // 255.
    int32_t taille;
    const char* montre;
    const char* tape;
    bool ok;
    TypeEnsembleOctets apres;
  };
  // Neighbouring members are shown as a range, so 1, 2, 3 and 7 give [1..3,7], and ranges can be
  // typed back. Brackets are required: 0,4 is refused while [] is the empty set. In the one-byte
  // case, member 12 lies in the second byte and is dropped.
  const Cas cas[] = {
      {Ensemble({1, 2, 3, 7}), 32, "[1..3,7]", "[0,4..6]", true, Ensemble({0, 4, 5, 6})},
      {Ensemble({1}), 32, "[1]", "0,4", false, Ensemble({1})},
      {Ensemble({1, 9}), 32, "[1,9]", "[]", true, Ensemble({})},
      // A one-byte set writes its byte only: member 9 of the caller's value stays.
      {Ensemble({1, 9}), 1, "[1]", "[2,12]", true, Ensemble({2, 9})},
  };
  for (const Cas& c : cas) {
    s.script("texte", [&c](TSessionHeadless& x) {
      auto& e = x.find<TEdit>("EditChaine");
      EXPECT_EQ(e.Text(), c.montre);
      e.SelectAll();
      x.typeText(c.tape);
      x.click("BtnFermer");
    });
    TValeurDiverse v2 = c.avant;
    EXPECT_EQ(SaisirValeurDiverse(v2, nullptr, sdEnsemble, TListeString{}, c.taille), c.ok) << c.tape;
    EXPECT_EQ(std::get<TypeEnsembleOctets>(v2), c.apres) << c.tape;
  }
  // A set size outside 1..32 opens nothing and writes nothing.
  for (int32_t taille : {0, -1, 33, 256}) {
    TValeurDiverse v2 = Ensemble({4});
    EXPECT_FALSE(SaisirValeurDiverse(v2, nullptr, sdEnsemble, TListeString{}, taille)) << taille;
    EXPECT_EQ(std::get<TypeEnsembleOctets>(v2), Ensemble({4}));
  }
  EXPECT_EQ(s.pendingScripts(), 0u);
}

TEST(FicheSaisieDiverse, TheWindowIsCentredOnTheControl) {
  TSessionHeadless s;
  TForm hote(&Application());
  TPanel controle(&hote);
  controle.SetParent(&hote);
  controle.SetBounds(100, 50, 615, 326);
  TFicheDeSaisieDiverse f(&Application());
  EXPECT_EQ(f.ClientWidth(), 415);
  EXPECT_EQ(f.ClientHeight(), 126);
  EXPECT_EQ(f.ScrollBoxSaisie->Width(), 415);
  EXPECT_EQ(f.ScrollBoxSaisie->Height(), 85);
  f.SetBounds(0, 0, 431, 164);
  f.Placer(&controle);
  // The window is 431 by 164. Left is 100 + (615 - 431) / 2 = 192 and top is 50 + (326 - 164) / 2
  // = 131.
  EXPECT_EQ(f.Left(), 192);
  EXPECT_EQ(f.Top(), 131);
  f.Placer(nullptr);
  // Without a control the window stays where it was.
  EXPECT_EQ(f.Left(), 192);
  // Wider than the control: the halves are truncated toward zero.
  controle.SetBounds(10, 10, 100, 100);
  f.Placer(&controle);
  // (100 - 431) / 2 is -165 and not -166, so the left edge is at -155, partly outside the screen.
  EXPECT_EQ(f.Left(), 10 + (100 - 431) / 2);
  EXPECT_EQ(f.Top(), 10 + (100 - 164) / 2);
}

// SaisirValeurProp picks the kind of entry from the property's Genre and writes the result back
// under the same Genre.
TEST(FicheSaisieDiverse, PropertyValues) {
  TSessionHeadless s;
  s.script("entier", [](TSessionHeadless& x) {
    x.find<TComboBox>("ComboSaisie").SetItemIndex(0);
    x.click("BtnFermer");
  });
  TypeValeurProp v = CreerValeurPropEntier(2);
  EXPECT_TRUE(SaisirValeurProp(v, Liste({"a", "b", "c"}), nullptr));
  EXPECT_EQ(v.Genre, tvInteger);
  EXPECT_EQ(DonnerEntierValeurProp(v), 0);

  s.script("ensemble", [](TSessionHeadless& x) {
    auto& e = x.find<TEdit>("EditChaine");
    EXPECT_EQ(e.Text(), "[3,255]");
    e.SelectAll();
    x.typeText("[5]");
    x.click("BtnFermer");
  });
  v.Genre = tvSet;
  // Member 255 is the last bit of the 32nd byte, so seeing it in the text shows that the full set
  // size is used.
  v.Ensemble = Ensemble({3, 255});
  EXPECT_TRUE(SaisirValeurProp(v, TListeString{}, nullptr));
  EXPECT_EQ(v.Genre, tvSet);
  EXPECT_EQ(v.Ensemble, Ensemble({5}));

  s.script("texte annule", [](TSessionHeadless& x) { x.click("BtnAnnuler"); });
  v = CreerValeurPropChaine("garde");
  EXPECT_FALSE(SaisirValeurProp(v, TListeString{}, nullptr));
  EXPECT_EQ(DonnerChaineValeurProp(v), "garde");

  s.script("date", [](TSessionHeadless& x) { x.click("BtnFermer"); });
  v = CreerValeurPropDateTime(45000.5);
  EXPECT_TRUE(SaisirValeurProp(v, TListeString{}, nullptr));
  EXPECT_EQ(v.Genre, tvDateTime);
  // The time survives: the date field shows a day, yet confirming it untouched keeps the half day.
  EXPECT_DOUBLE_EQ(DonnerDateTimeValeurProp(v), 45000.5);

  // Kinds without an entry open nothing.
  for (TypeValeurProp autre : {CreerValeurPropBooleen(true), CreerValeurPropProprietes(nullptr)})
    EXPECT_FALSE(SaisirValeurProp(autre, TListeString{}, nullptr));
  // Each queued script was used, so the four supported kinds did open the dialog.
  EXPECT_EQ(s.pendingScripts(), 0u);
}

}  // namespace
}  // namespace korvale
