/*
 * Checks how bound controls show the fields of a record and write them back. A row's Lier call
 * ties a control to a source name, a field number, an operation code and a converter;
 * DefinirSourceChamps then gives the form the functions that read and write that source.
 * AfficherChampsLies fills the controls, and EcrireChampLie, EcrireControleLie and
 * ValiderChampsLies write back what differs from the stored value. The record structures below
 * stand in for the database and keep track of the writes, so a test can check both the result and
 * that nothing needless was written. The source must be defined before the first display.
 */
#include "ui/forms/LiaisonsFiches.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "foundation/system/DateHeure.h"
#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {
namespace {

// A record of four fields held in memory, and the writes it was asked for.
struct TEnregistrementEssai {
  // Two switches for failures: present set to false makes every read fail, refuser makes every
  // write fail and leaves the record as it was.
  bool present = true;
  bool refuser = false;
  // Texts are held in Windows-1252 bytes, as the base stores them, while controls show UTF-8.
  // Flags and whole numbers are int64_t, dates double; the type counts, since TValeurChamp values
  // are compared with it.
  std::map<int32_t, TValeurChamp> champs{
      {1, std::string("\xC9lo\xEFse")}, {2, int64_t(1)}, {3, 45000.0}, {4, int64_t(12)}};
  struct TEcriture {
    int32_t champ;
    uint16_t operation;
    TValeurChamp valeur;
  };
  std::vector<TEcriture> ecritures;

  // Both functions capture this, so the record must stay in place as long as the form may use the
  // source. The read uses at(), which throws for a field number absent from the map. The write
  // looks only at refuser, not at present: with no record it is up to the binding code not to call
  // it.
  TSourceChamps Source() {
    return {[this](int32_t champ, TGenreValeurChamp, TValeurChamp& v) {
              if (!present) return false;
              v = champs.at(champ);
              return true;
            },
            [this](int32_t champ, uint16_t operation, const TValeurChamp& v) {
              if (refuser) return false;
              ecritures.push_back({champ, operation, v});
              champs[champ] = v;
              return true;
            }};
  }
};

// Four bound controls and a free one. The first binding names no converter and is treated as text;
// the others name theirs. The operation codes differ from row to row, so a write can be traced to
// the control it came from.
const TDescriptionFiche DescriptionLiee = {
    {"FicheLiee", "TForm", "", Bornes(0, 0, 300, 200)},
    TLigneFiche{"EditNom", "TEdit", "", Bornes(8, 8, 150, 21)}.Lier(LierChamp("Essai", 1, 0x0201)),
    TLigneFiche{"CBMajeur", "TCheckBox", "", Bornes(8, 34, 150, 17)}.Lier(LierChamp("Essai", 2, 0x0202, "Booleen")),
    TLigneFiche{"PanelNaissance", "TPanel", "", Bornes(8, 56, 150, 21)}.Lier(LierChamp("Essai", 3, 0x0203, "Date")),
    TLigneFiche{"EditRang", "TEdit", "", Bornes(8, 82, 60, 21)}.Lier(LierChamp("Essai", 4, 0x0204, "Entier")),
    {"EditLibre", "TEdit", "", Bornes(8, 108, 60, 21)},
};

// Builds a fresh form and record for each test. The session is the first member, so it exists
// before the form and is destroyed after it.
class LiaisonsFiches : public ::testing::Test {
 protected:
  TSessionHeadless session;
  TForm fiche{nullptr};
  TEnregistrementEssai enregistrement;
  // The controls must exist, with their bindings, before a source is attached; the name "Essai" is
  // the one their bindings use.
  void SetUp() override {
    ConstruireFiche(fiche, DescriptionLiee);
    DefinirSourceChamps(fiche, "Essai", enregistrement.Source());
  }
  TEdit& Nom() { return ControleFiche<TEdit>(fiche, "EditNom"); }
  TCheckBox& Majeur() { return ControleFiche<TCheckBox>(fiche, "CBMajeur"); }
  TPanel& Naissance() { return ControleFiche<TPanel>(fiche, "PanelNaissance"); }
  TEdit& Rang() { return ControleFiche<TEdit>(fiche, "EditRang"); }
};

TEST_F(LiaisonsFiches, TheRecordIsCopiedInThroughEachConverterAndEmptiedWithoutRecord) {
  ControleFiche<TEdit>(fiche, "EditLibre").SetText("libre");
  AfficherChampsLies(fiche);
  EXPECT_EQ(Nom().Text(), "Éloïse");
  EXPECT_TRUE(Majeur().Checked());
  EXPECT_EQ(Naissance().Caption(), DateCourteVersTexte(45000.0));
  EXPECT_EQ(Rang().Text(), "12");
  EXPECT_EQ(ControleFiche<TEdit>(fiche, "EditLibre").Text(), "libre");   // not bound: left alone
  // The stored values are still in the map; only the read now answers false. The controls must be
  // emptied rather than keep the values of the record shown before.
  enregistrement.present = false;
  AfficherChampsLies(fiche);
  EXPECT_EQ(Nom().Text(), "");
  EXPECT_FALSE(Majeur().Checked());
  EXPECT_EQ(Naissance().Caption(), "");
  EXPECT_EQ(Rang().Text(), "");
  // Setting the controls during a display must not count as an entry by the user, so no write is
  // expected, not even when they are emptied.
  EXPECT_TRUE(enregistrement.ecritures.empty());
}

TEST_F(LiaisonsFiches, AValidatedEntryWritesTheStoredFormUnderItsOperationOnlyWhenItDiffers) {
  AfficherChampsLies(fiche);
  // Success here means that the record holds what was asked for, not that a write took place.
  EXPECT_TRUE(EcrireChampLie(fiche, Nom(), "Éloïse"));   // the same: nothing written
  EXPECT_TRUE(enregistrement.ecritures.empty());
  EXPECT_TRUE(EcrireChampLie(fiche, Nom(), "Hélène"));
  ASSERT_EQ(enregistrement.ecritures.size(), 1u);
  EXPECT_EQ(enregistrement.ecritures[0].champ, 1);
  EXPECT_EQ(enregistrement.ecritures[0].operation, 0x0201);
  // What arrives at the source is the stored form, one byte per accented letter, and not the UTF-8
  // text that was passed in.
  EXPECT_EQ(enregistrement.ecritures[0].valeur, TValeurChamp(std::string("H\xE9l\xE8ne")));
  EXPECT_EQ(Nom().Text(), "Hélène");
  // Day first: the text means 2 March, so the expected value is built with month 3 and day 2.
  EXPECT_TRUE(EcrireChampLie(fiche, Naissance(), "02/03/2024"));
  EXPECT_EQ(enregistrement.champs[3], TValeurChamp(EncoderDate(2024, 3, 2)));
  EXPECT_EQ(enregistrement.ecritures.back().operation, 0x0203);
  std::string texte;
  ASSERT_TRUE(LireChampLie(fiche, Rang(), texte));
  EXPECT_EQ(texte, "12");
  // A control without a binding answers false to both reading and writing, and this is no
  // exception.
  EXPECT_FALSE(LireChampLie(fiche, ControleFiche<TEdit>(fiche, "EditLibre"), texte));
  EXPECT_FALSE(EcrireChampLie(fiche, ControleFiche<TEdit>(fiche, "EditLibre"), "x"));
}

TEST_F(LiaisonsFiches, ATextTheConverterRefusesWritesNothingAndTheStoredValueComesBack) {
  // Partly valid texts must be refused whole: "12a" is not 12, "1 2" is not 12 either. 31 February
  // has the right shape but is no date, and a year-first date is not the order expected. A check
  // box takes no such word as "oui".
  const struct {
    const char* controle;
    const char* saisi;
  } cas[] = {
      {"EditRang", "12a"}, {"EditRang", "1 2"}, {"PanelNaissance", "31/02/2024"}, {"PanelNaissance", "2024-03-02"},
      {"CBMajeur", "oui"},
  };
  AfficherChampsLies(fiche);
  for (const auto& c : cas) {
    // TControl is the common base, so one lookup serves an edit, a panel and a check box alike.
    auto& controle = ControleFiche<TControl>(fiche, c.controle);
    EXPECT_FALSE(EcrireChampLie(fiche, controle, c.saisi)) << c.saisi;
    // After a refusal the control is filled again from the record, so the refused text must be
    // gone from it.
    EXPECT_NE(TexteControleLie(controle), c.saisi) << c.saisi;
  }
  EXPECT_EQ(Rang().Text(), "12");
  EXPECT_EQ(Naissance().Caption(), DateCourteVersTexte(45000.0));
  EXPECT_TRUE(enregistrement.ecritures.empty());
}

TEST_F(LiaisonsFiches, ARefusedWriteReportsFailureAndShowsWhatTheRecordHolds) {
  AfficherChampsLies(fiche);
  enregistrement.refuser = true;
  EXPECT_FALSE(EcrireChampLie(fiche, Nom(), "Autre"));
  // The control goes back to the stored value and so does not show a name that was not saved.
  EXPECT_EQ(Nom().Text(), "Éloïse");
  enregistrement.refuser = false;
  // The record's write function would accept this one; the failure has to come from the binding
  // code, which finds no record to read.
  enregistrement.present = false;   // no record: nothing to write into
  EXPECT_FALSE(EcrireChampLie(fiche, Nom(), "Autre"));
  EXPECT_TRUE(enregistrement.ecritures.empty());
}

TEST_F(LiaisonsFiches, ValidationWritesEveryChangedControlAndOnlyThose) {
  AfficherChampsLies(fiche);
  Majeur().SetChecked(false);
  Rang().SetText("7");
  EXPECT_TRUE(ValiderChampsLies(fiche));
  // Four controls are bound but two were changed, and the writes follow the order of the rows: the
  // check box, then the rank.
  ASSERT_EQ(enregistrement.ecritures.size(), 2u);
  EXPECT_EQ(enregistrement.ecritures[0].operation, 0x0202);
  EXPECT_EQ(enregistrement.ecritures[0].valeur, TValeurChamp(int64_t(0)));
  EXPECT_EQ(enregistrement.ecritures[1].operation, 0x0204);
  EXPECT_EQ(enregistrement.ecritures[1].valeur, TValeurChamp(int64_t(7)));
  // A single refused text makes the whole validation answer false. The rank returns to 7, the
  // value written just before, not to the 12 it had at first.
  Rang().SetText("sept");
  EXPECT_FALSE(ValiderChampsLies(fiche));
  EXPECT_EQ(enregistrement.ecritures.size(), 2u);
  EXPECT_EQ(Rang().Text(), "7");
}

TEST_F(LiaisonsFiches, AValueItsTextRoundsIsKeptWholeUnlessTheTextChanges) {
  // The short date shows only the day, so 45000.75 and 45000.0 give the same text. The comparison
  // is therefore made on texts: comparing values would write 45000.0 and lose the time. Once
  // another day is typed, the new value replaces the whole field and the 0.75 goes with it.
  enregistrement.champs[3] = 45000.75;   // a date with a time of day
  AfficherChampsLies(fiche);
  EXPECT_TRUE(ValiderChampsLies(fiche));
  EXPECT_TRUE(EcrireChampLie(fiche, Naissance(), DateCourteVersTexte(45000.0)));
  EXPECT_TRUE(enregistrement.ecritures.empty());
  EXPECT_EQ(enregistrement.champs[3], TValeurChamp(45000.75));
  EXPECT_TRUE(EcrireChampLie(fiche, Naissance(), DateCourteVersTexte(45001.0)));
  EXPECT_EQ(enregistrement.champs[3], TValeurChamp(45001.0));
}

TEST(LiaisonsFichesErreurs, AnUnknownConverterOrAMissingSourceIsAFaultOfTheForm) {
  TSessionHeadless session;
  const TDescriptionFiche inconnu = {
      {"FicheInconnue", "TForm", "", Bornes(0, 0, 100, 100)},
      TLigneFiche{"EditX", "TEdit", "", Bornes(0, 0, 50, 21)}.Lier(LierChamp("Essai", 1, 0, "Monnaie")),
  };
  TForm f(nullptr);
  // An unknown converter is found while building. A missing source can only show later, because
  // sources are attached after the build: the second form is built without trouble and fails at
  // its first display.
  EXPECT_THROW(ConstruireFiche(f, inconnu), EDescriptionFiche);
  TForm g(nullptr);
  ConstruireFiche(g, DescriptionLiee);
  EXPECT_THROW(AfficherChampsLies(g), EDescriptionFiche);
  // A converter a program adds is found by name.
  EnregistrerConvertisseurChamp("Majuscules", {TGenreValeurChamp::Texte,
                                               [](const TValeurChamp& v) { return TexteBaseVersEcran(std::get<std::string>(v)); },
                                               [](const std::string& e, TValeurChamp& v) {
                                                 // The text is brought to one byte per character
                                                 // first, because toupper works byte by byte. The
                                                 // cast is needed as well: an accented letter may be
                                                 // negative as a char, and toupper is undefined for
                                                 // that.
                                                 std::string s = TexteEcranVersBase(e);
                                                 for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
                                                 v = s;
                                                 return true;
                                               }});
  EXPECT_NE(ChercherConvertisseurChamp("Majuscules"), nullptr);
}

TEST(LiaisonsFichesTextes, TheCodePagePairRoundTripsWindows1252AndMarksWhatItLacks) {
  // The pairs hold in both directions. The euro sign and the oe ligature sit at 0x80 and 0x9C,
  // where Windows-1252 differs from Latin-1, so a plain Latin-1 conversion would fail on that row.
  const struct {
    const char *base, *ecran;
  } cas[] = {
      {"", ""}, {"abc", "abc"}, {"\xC9t\xE9", "Été"}, {"\x80 \x9C", "€ œ"}, {"l'\xE9l\xE8ve", "l'élève"},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(TexteBaseVersEcran(c.base), c.ecran) << c.ecran;
    EXPECT_EQ(TexteEcranVersBase(c.ecran), c.base) << c.ecran;
  }
  // Kept out of the table because it works one way only: a letter the code page lacks becomes "?"
  // and cannot be recovered.
  EXPECT_EQ(TexteEcranVersBase("Ω"), "?");
  // A key the dictionary does not hold: its built-in text, converted.
  EXPECT_EQ(TexteCleVersEcran("CleInconnueDesEssais", "l'\xE9l\xE8ve"), "l'élève");
}

// Radio buttons of one group bound to one field, a value each (their tags): the one whose value
// the field holds is checked, none when it holds another; only the checked one writes.
TEST(LiaisonsFichesRadios, TheButtonOfTheStoredValueIsCheckedAndOnlyTheCheckedOneWrites) {
  TSessionHeadless session;
  TForm fiche(nullptr);
  TDescriptionFiche d = {{"FicheRadios", "TForm", "", Bornes(0, 0, 300, 200)}};
  // All three rows share field 4 and the same operation; only the tag, the last value before Lier,
  // tells them apart.
  for (int tag : {10, 12, 14})
    d.push_back(TLigneFiche{"RB" + std::to_string(tag), "TRadioButton", "", Bornes(8, 8 + tag * 2, 150, 17), {}, {}, clNone, tag}
                    .Lier(LierChamp("Essai", 4, 0x0204, "Entier")));
  ConstruireFiche(fiche, d);
  TEnregistrementEssai enregistrement;
  DefinirSourceChamps(fiche, "Essai", enregistrement.Source());
  // Draws the three buttons as one string in tag order, so "-x-" means that only the button of 12
  // is checked.
  const auto coches = [&] {
    std::string s;
    for (int tag : {10, 12, 14}) s += ControleFiche<TRadioButton>(fiche, "RB" + std::to_string(tag)).Checked() ? "x" : "-";
    return s;
  };
  const struct {
    const char* nom;
    bool present;
    int64_t valeur;
    const char* attendu;
  } cas[] = {
      {"the stored value's button", true, 12, "-x-"},
      {"a value no button stands for", true, 13, "---"},
      {"no record", false, 12, "---"},
  };
  for (const auto& c : cas) {
    // The last case keeps 12 in the field but makes the read fail, which shows that a failed read
    // checks no button even if a matching value lies there.
    enregistrement.present = c.present;
    enregistrement.champs[4] = c.valeur;
    AfficherChampsLies(fiche);
    EXPECT_EQ(coches(), c.attendu) << c.nom;
    // Nothing the user did: validating writes nothing, the unchecked buttons included.
    EXPECT_TRUE(ValiderChampsLies(fiche)) << c.nom;
    EXPECT_TRUE(enregistrement.ecritures.empty()) << c.nom;
  }
  enregistrement.present = true;
  enregistrement.champs[4] = int64_t(12);
  AfficherChampsLies(fiche);
  auto& quatorze = ControleFiche<TRadioButton>(fiche, "RB14");
  // Checking one radio button unchecks the others beside it, so 12 is cleared without a separate
  // call.
  quatorze.SetChecked(true);
  EXPECT_EQ(coches(), "--x");
  // Being unchecked is no value for a radio button. If it wrote something, the result would depend
  // on which button of the group was handled last.
  EXPECT_TRUE(EcrireControleLie(fiche, ControleFiche<TRadioButton>(fiche, "RB12")));   // unchecked: nothing
  EXPECT_TRUE(enregistrement.ecritures.empty());
  EXPECT_TRUE(EcrireControleLie(fiche, quatorze));
  ASSERT_EQ(enregistrement.ecritures.size(), 1u);
  EXPECT_EQ(enregistrement.ecritures[0].operation, 0x0204);
  EXPECT_EQ(enregistrement.ecritures[0].valeur, TValeurChamp(int64_t(14)));
  // The field now holds 14 and the checked button stands for 14, so a full validation finds
  // nothing left to write.
  EXPECT_TRUE(ValiderChampsLies(fiche));
  EXPECT_EQ(enregistrement.ecritures.size(), 1u);
  EXPECT_EQ(coches(), "--x");
}

// Several records shown at once (students selected together): field 1 a text, 2 a flag, 3 an
// evaluation (0 none, else 1 to 3), the writes each record took.
struct TSelectionEssai {
  // One map per selected record, all with the same three fields; an empty vector stands for no
  // selection.
  std::vector<std::map<int32_t, TValeurChamp>> fiches;
  // Counts calls of the write function, not records touched: one write over two records adds 1.
  int ecritures = 0;
  TSourceChamps Source() {
    TSourceChamps s;
    // This source fills LireValeurs, which appends one value per record, instead of a read of a
    // single value. The binding code can then see whether the values agree; with no record the
    // list simply stays empty.
    s.LireValeurs = [this](int32_t champ, TGenreValeurChamp, std::vector<TValeurChamp>& v) {
      for (const auto& f : fiches) v.push_back(f.at(champ));
    };
    s.Ecrire = [this](int32_t champ, uint16_t, const TValeurChamp& v) {
      for (auto& f : fiches) f[champ] = v;
      ++ecritures;
      return true;
    };
    // Shown by a text control when the records do not agree; a check box turns grey instead.
    s.TexteDifferents = "(plusieurs)";
    return s;
  }
  static std::map<int32_t, TValeurChamp> Fiche(const char* texte, int64_t drapeau, int64_t evaluation) {
    return {{1, std::string(texte)}, {2, drapeau}, {3, evaluation}};
  }
};

class LiaisonsFichesSelection : public ::testing::Test {
 protected:
  TSessionHeadless session;
  TForm fiche{nullptr};
  TSelectionEssai selection;
  void SetUp() override {
    // The three numbered boxes share field 3 through the "Choix" converter, each standing for the
    // value in its tag. Unlike radio buttons they can all be cleared, which stands for 0.
    TDescriptionFiche d = {
        {"FicheSelection", "TForm", "", Bornes(0, 0, 300, 200)},
        TLigneFiche{"MemoTexte", "TMemo", "", Bornes(8, 8, 150, 40)}.Lier(LierChamp("Eleves", 1, 0x0301)),
        TLigneFiche{"CBDrapeau", "TCheckBox", "", Bornes(8, 52, 150, 17)}.Lier(LierChamp("Eleves", 2, 0x0302, "Booleen")),
    };
    // One box per evaluation, its value in its tag.
    for (int tag : {1, 2, 3})
      d.push_back(TLigneFiche{"CB" + std::to_string(tag), "TCheckBox", "", Bornes(8, 52 + 20 * tag, 150, 17), {}, {},
                              clNone, tag}
                      .Lier(LierChamp("Eleves", 3, 0x0303, "Choix")));
    ConstruireFiche(fiche, d);
    DefinirSourceChamps(fiche, "Eleves", selection.Source());
    fiche.Show();   // the boxes take clicks
  }
  TCheckBox& Case(int tag) { return ControleFiche<TCheckBox>(fiche, "CB" + std::to_string(tag)); }
  TCheckBox& Drapeau() { return ControleFiche<TCheckBox>(fiche, "CBDrapeau"); }
  TMemo& Memo() { return ControleFiche<TMemo>(fiche, "MemoTexte"); }
  // The evaluation boxes as "x" checked, "?" grey, "-" unchecked.
  std::string Cases() {
    std::string s;
    for (int tag : {1, 2, 3}) s += Case(tag).State() == cbChecked ? "x" : Case(tag).State() == cbGrayed ? "?" : "-";
    return s;
  }
  // Reads the records directly, not the controls, so it shows what was really stored.
  std::vector<int64_t> Evaluations() {
    std::vector<int64_t> v;
    for (const auto& f : selection.fiches) v.push_back(std::get<int64_t>(f.at(3)));
    return v;
  }
};

// What the selection holds shows in each control; a validation with nothing changed writes none
// of them, the differing values included.
TEST_F(LiaisonsFichesSelection, TheSharedValueShowsAndDifferingValuesShowGreyOrNothingAndStayUntouched) {
  using F = TSelectionEssai;
  // A box is grey when some but not all records hold its value. With 1 and 3 the first and last
  // boxes are grey and the middle one is plain, as no record holds 2. With 0, 2 and 2 the box of 2
  // is grey too, since one record has no evaluation.
  const struct {
    const char* nom;
    std::vector<std::map<int32_t, TValeurChamp>> fiches;
    const char *memo, *cases;
    TCheckBoxState drapeau;
  } cas[] = {
      {"one record", {F::Fiche("a", 1, 2)}, "a", "-x-", cbChecked},
      {"the same values", {F::Fiche("a", 0, 2), F::Fiche("a", 0, 2)}, "a", "-x-", cbUnchecked},
      {"differing values", {F::Fiche("a", 1, 1), F::Fiche("b", 0, 3)}, "(plusieurs)", "?-?", cbGrayed},
      {"a value beside none", {F::Fiche("a", 1, 0), F::Fiche("a", 1, 2), F::Fiche("a", 1, 2)}, "a", "-?-", cbChecked},
      {"none", {F::Fiche("", 0, 0), F::Fiche("", 0, 0)}, "", "---", cbUnchecked},
      {"no record", {}, "", "---", cbUnchecked},
  };
  for (const auto& c : cas) {
    selection.fiches = c.fiches;
    selection.ecritures = 0;
    AfficherChampsLies(fiche);
    EXPECT_EQ(Memo().Text(), c.memo) << c.nom;
    EXPECT_EQ(Cases(), c.cases) << c.nom;
    EXPECT_EQ(Drapeau().State(), c.drapeau) << c.nom;
    // The text "(plusieurs)" and the grey boxes are only signs of disagreement. Taken for values,
    // they would overwrite every record with the same content.
    EXPECT_TRUE(ValiderChampsLies(fiche)) << c.nom;
    // The boxes are also written one at a time, as a click handler would do, and must be just as
    // harmless when unchanged.
    for (int tag : {1, 2, 3}) EXPECT_TRUE(EcrireControleLie(fiche, Case(tag))) << c.nom;
    EXPECT_EQ(selection.ecritures, 0) << c.nom;
    EXPECT_EQ(selection.fiches, c.fiches) << c.nom;
  }
}

// A control the user changed writes its one value to every record: a box checked, a grey box
// cleared, a flag, a text typed over differing ones.
TEST_F(LiaisonsFichesSelection, AChangedControlWritesItsValueToEveryRecord) {
  using F = TSelectionEssai;
  // Clearing a box stores 0 in every record, also in those that held another value: with 1 and 2,
  // clearing the grey box of 1 gives 0 and 0. Checking box 3 over the same pair gives 3 and 3, and
  // the grey boxes beside it must be redrawn unchecked.
  const struct {
    const char* nom;
    int tag;            // the box the user clicks
    std::vector<int64_t> avant, apres;
    const char* cases;  // shown after the write
  } cas[] = {
      {"an unchecked box checked", 3, {1, 2}, {3, 3}, "--x"},
      {"a grey box cleared", 1, {1, 2}, {0, 0}, "---"},
      {"a checked box cleared", 2, {2, 2}, {0, 0}, "---"},
      {"another value over a shared one", 1, {2, 2}, {1, 1}, "x--"},
  };
  for (const auto& c : cas) {
    selection.fiches.clear();
    for (int64_t e : c.avant) selection.fiches.push_back(F::Fiche("", 0, e));
    selection.ecritures = 0;
    AfficherChampsLies(fiche);
    // A real click, so the box itself decides its next state; the second case relies on a grey box
    // becoming unchecked.
    session.click(&Case(c.tag));
    EXPECT_TRUE(EcrireControleLie(fiche, Case(c.tag))) << c.nom;
    EXPECT_EQ(Evaluations(), c.apres) << c.nom;
    // One write serves the whole selection, however many records it holds.
    EXPECT_EQ(selection.ecritures, 1) << c.nom;
    EXPECT_EQ(Cases(), c.cases) << c.nom;
    EXPECT_TRUE(ValiderChampsLies(fiche)) << c.nom;   // nothing more to write
    EXPECT_EQ(selection.ecritures, 1) << c.nom;
  }
  selection.fiches = {F::Fiche("a", 1, 0), F::Fiche("b", 0, 0)};
  AfficherChampsLies(fiche);
  // Both controls showed disagreement before, a placeholder text and a grey box. Once changed they
  // count as entries and reach both records in one validation.
  Memo().SetText("commun");
  Drapeau().SetChecked(true);
  EXPECT_TRUE(ValiderChampsLies(fiche));
  for (const auto& f : selection.fiches) {
    EXPECT_EQ(f.at(1), TValeurChamp(std::string("commun")));
    EXPECT_EQ(f.at(2), TValeurChamp(int64_t(1)));
  }
}

// One record on a form validated at once: the boxes of a group write only what the user changed,
// whatever their order in the form.
TEST_F(LiaisonsFichesSelection, AValidationWritesOnlyTheBoxesTheUserChanged) {
  using F = TSelectionEssai;
  // What counts is the change since the display, not the state. With 2 shown and box 3 checked as
  // well, box 2 is still checked but unchanged, so 3 wins. With 3 shown, box 3 cleared and box 1
  // checked, the later box 3 must not put 0 over the 1 just written. With 1 shown and box 3
  // checked instead, the cleared box 1 comes first and must not write a 0 of its own: one write is
  // expected, not two.
  const struct {
    const char* nom;
    int64_t avant;
    std::vector<std::pair<int, bool>> clics;   // box, checked after
    int64_t apres;
    int ecritures;
  } cas[] = {
      {"the shown box cleared", 2, {{2, false}}, 0, 1},
      {"another box checked, the shown one left", 2, {{3, true}}, 3, 1},
      {"the shown box cleared and an earlier one checked", 3, {{3, false}, {1, true}}, 1, 1},
      {"the shown box cleared and a later one checked", 1, {{1, false}, {3, true}}, 3, 1},
      {"a box checked then cleared", 0, {{2, true}, {2, false}}, 0, 0},
  };
  for (const auto& c : cas) {
    selection.fiches = {F::Fiche("", 0, c.avant)};
    selection.ecritures = 0;
    AfficherChampsLies(fiche);
    // The states are set without writing in between, so that all changes wait together for the
    // single validation. Setting a box and clearing it again leaves no change.
    for (const auto& [tag, coche] : c.clics) Case(tag).SetChecked(coche);
    EXPECT_TRUE(ValiderChampsLies(fiche)) << c.nom;
    EXPECT_EQ(Evaluations(), std::vector<int64_t>{c.apres}) << c.nom;
    EXPECT_EQ(selection.ecritures, c.ecritures) << c.nom;
  }
}

// A track bar shows a whole number as its position and writes the position it is moved to.
TEST(LiaisonsFichesCurseurs, ATrackBarShowsTheNumberAsItsPositionAndWritesWhereItIsMoved) {
  TSessionHeadless session;
  TForm fiche(nullptr);
  // The maximum of 50 leaves room for both positions used below, 12 from the record and 30 from
  // the move.
  ConstruireFiche(fiche, {{"FicheCurseur", "TForm", "", Bornes(0, 0, 300, 100)},
                          TLigneFiche{"Curseur", "TTrackBar", "", Bornes(8, 8, 200, 30), {}, {}, clNone, 0, {{"Max", "50"}}}
                              .Lier(LierChamp("Essai", 4, 0x0204, "Entier"))});
  TEnregistrementEssai enregistrement;
  DefinirSourceChamps(fiche, "Essai", enregistrement.Source());
  auto& curseur = ControleFiche<TTrackBar>(fiche, "Curseur");
  AfficherChampsLies(fiche);
  EXPECT_EQ(curseur.Position(), 12);
  // Showing the value moves the bar to 12, and that move must not be taken for one made by the
  // user.
  EXPECT_TRUE(ValiderChampsLies(fiche));
  EXPECT_TRUE(enregistrement.ecritures.empty());
  curseur.SetPosition(30);
  EXPECT_TRUE(EcrireControleLie(fiche, curseur));
  ASSERT_EQ(enregistrement.ecritures.size(), 1u);
  EXPECT_EQ(enregistrement.champs[4], TValeurChamp(int64_t(30)));
}

// A combo box of references: its items carry the records of another table (0: the empty item).
TEST(LiaisonsFichesReferences, AComboShowsTheItemCarryingTheRecordAndWritesTheChosenOne) {
  TSessionHeadless session;
  const TDescriptionFiche description = {
      {"FicheReference", "TForm", "", Bornes(0, 0, 300, 100)},
      TLigneFiche{"CBPays", "TComboBox", "", Bornes(8, 8, 150, 21), {}, {}, clNone, 0, {{"Style", "csDropDownList"}}}.Lier(
          LierChamp("Essai", 5, 0x0205, "Reference")),
  };
  TForm fiche(nullptr);
  ConstruireFiche(fiche, description);
  TEnregistrementEssai enregistrement;
  // Field 5 is not among the four the record starts with, and reading an absent field throws, so
  // it is added before the first display.
  enregistrement.champs[5] = int64_t(9);
  DefinirSourceChamps(fiche, "Essai", enregistrement.Source());
  // The items are added after the build and before the first display, since the stored record is
  // found by looking through them. The number beside each text is the record it stands for.
  auto& combo = ControleFiche<TComboBox>(fiche, "CBPays");
  combo.Items().Add("", 0);
  combo.Items().Add("France", 7);
  combo.Items().Add("Belgique", 9);
  // Shown: the item that carries the stored record, whatever its rank or text.
  const struct {
    int64_t stocke;
    int index;
  } montres[] = {{9, 2}, {7, 1}, {0, 0}, {42, -1}};
  for (const auto& m : montres) {
    enregistrement.champs[5] = m.stocke;
    AfficherChampsLies(fiche);
    EXPECT_EQ(combo.ItemIndex(), m.index) << m.stocke;
  }
  // A record no item carries is kept while nothing is chosen, by a validation too.
  EXPECT_TRUE(EcrireControleLie(fiche, combo));
  // No selection is different from the empty item: index -1 leaves 42 in place, whereas index 0
  // would write 0 over it.
  EXPECT_TRUE(ValiderChampsLies(fiche));
  EXPECT_TRUE(enregistrement.ecritures.empty());
  EXPECT_EQ(enregistrement.champs[5], TValeurChamp(int64_t(42)));
  // Chosen: the item's record is written under the binding's operation; the empty item clears it.
  combo.SetItemIndex(1);
  EXPECT_TRUE(EcrireControleLie(fiche, combo));
  ASSERT_EQ(enregistrement.ecritures.size(), 1u);
  EXPECT_EQ(enregistrement.ecritures[0].operation, 0x0205);
  EXPECT_EQ(enregistrement.champs[5], TValeurChamp(int64_t(7)));
  EXPECT_TRUE(EcrireControleLie(fiche, combo));   // unchanged: nothing more
  EXPECT_EQ(enregistrement.ecritures.size(), 1u);
  combo.SetItemIndex(0);
  // Choosing the empty item is a real entry: it replaces the 7 written before with 0.
  EXPECT_TRUE(ValiderChampsLies(fiche));
  EXPECT_EQ(enregistrement.champs[5], TValeurChamp(int64_t(0)));
  // A refused write shows the record the base kept.
  enregistrement.refuser = true;
  combo.SetItemIndex(2);
  EXPECT_FALSE(EcrireControleLie(fiche, combo));
  // Index 2 would have stored 9. The write failed, the field still holds 0, and the combo box goes
  // back to the empty item.
  EXPECT_EQ(combo.ItemIndex(), 0);
}

}  // namespace
}  // namespace korvale
