#include "ui/forms/LiaisonsFiches.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "foundation/system/DateHeure.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {
namespace {

// A record of four fields held in memory, and the writes it was asked for.
struct TEnregistrementEssai {
  bool present = true;
  bool refuser = false;
  std::map<int32_t, TValeurChamp> champs{
      {1, std::string("\xC9lo\xEFse")}, {2, int64_t(1)}, {3, 45000.0}, {4, int64_t(12)}};
  struct TEcriture {
    int32_t champ;
    uint16_t operation;
    TValeurChamp valeur;
  };
  std::vector<TEcriture> ecritures;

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

const TDescriptionFiche DescriptionLiee = {
    {"FicheLiee", "TForm", "", Bornes(0, 0, 300, 200)},
    TLigneFiche{"EditNom", "TEdit", "", Bornes(8, 8, 150, 21)}.Lier(LierChamp("Essai", 1, 0x0201)),
    TLigneFiche{"CBMajeur", "TCheckBox", "", Bornes(8, 34, 150, 17)}.Lier(LierChamp("Essai", 2, 0x0202, "Booleen")),
    TLigneFiche{"PanelNaissance", "TPanel", "", Bornes(8, 56, 150, 21)}.Lier(LierChamp("Essai", 3, 0x0203, "Date")),
    TLigneFiche{"EditRang", "TEdit", "", Bornes(8, 82, 60, 21)}.Lier(LierChamp("Essai", 4, 0x0204, "Entier")),
    {"EditLibre", "TEdit", "", Bornes(8, 108, 60, 21)},
};

class LiaisonsFiches : public ::testing::Test {
 protected:
  TSessionHeadless session;
  TForm fiche{nullptr};
  TEnregistrementEssai enregistrement;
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
  enregistrement.present = false;
  AfficherChampsLies(fiche);
  EXPECT_EQ(Nom().Text(), "");
  EXPECT_FALSE(Majeur().Checked());
  EXPECT_EQ(Naissance().Caption(), "");
  EXPECT_EQ(Rang().Text(), "");
  EXPECT_TRUE(enregistrement.ecritures.empty());
}

TEST_F(LiaisonsFiches, AValidatedEntryWritesTheStoredFormUnderItsOperationOnlyWhenItDiffers) {
  AfficherChampsLies(fiche);
  EXPECT_TRUE(EcrireChampLie(fiche, Nom(), "Éloïse"));   // the same: nothing written
  EXPECT_TRUE(enregistrement.ecritures.empty());
  EXPECT_TRUE(EcrireChampLie(fiche, Nom(), "Hélène"));
  ASSERT_EQ(enregistrement.ecritures.size(), 1u);
  EXPECT_EQ(enregistrement.ecritures[0].champ, 1);
  EXPECT_EQ(enregistrement.ecritures[0].operation, 0x0201);
  EXPECT_EQ(enregistrement.ecritures[0].valeur, TValeurChamp(std::string("H\xE9l\xE8ne")));
  EXPECT_EQ(Nom().Text(), "Hélène");
  EXPECT_TRUE(EcrireChampLie(fiche, Naissance(), "02/03/2024"));
  EXPECT_EQ(enregistrement.champs[3], TValeurChamp(EncoderDate(2024, 3, 2)));
  EXPECT_EQ(enregistrement.ecritures.back().operation, 0x0203);
  std::string texte;
  ASSERT_TRUE(LireChampLie(fiche, Rang(), texte));
  EXPECT_EQ(texte, "12");
  EXPECT_FALSE(LireChampLie(fiche, ControleFiche<TEdit>(fiche, "EditLibre"), texte));
  EXPECT_FALSE(EcrireChampLie(fiche, ControleFiche<TEdit>(fiche, "EditLibre"), "x"));
}

TEST_F(LiaisonsFiches, ATextTheConverterRefusesWritesNothingAndTheStoredValueComesBack) {
  const struct {
    const char* controle;
    const char* saisi;
  } cas[] = {
      {"EditRang", "12a"}, {"EditRang", "1 2"}, {"PanelNaissance", "31/02/2024"}, {"PanelNaissance", "2024-03-02"},
      {"CBMajeur", "oui"},
  };
  AfficherChampsLies(fiche);
  for (const auto& c : cas) {
    auto& controle = ControleFiche<TControl>(fiche, c.controle);
    EXPECT_FALSE(EcrireChampLie(fiche, controle, c.saisi)) << c.saisi;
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
  EXPECT_EQ(Nom().Text(), "Éloïse");
  enregistrement.refuser = false;
  enregistrement.present = false;   // no record: nothing to write into
  EXPECT_FALSE(EcrireChampLie(fiche, Nom(), "Autre"));
  EXPECT_TRUE(enregistrement.ecritures.empty());
}

TEST_F(LiaisonsFiches, ValidationWritesEveryChangedControlAndOnlyThose) {
  AfficherChampsLies(fiche);
  Majeur().SetChecked(false);
  Rang().SetText("7");
  EXPECT_TRUE(ValiderChampsLies(fiche));
  ASSERT_EQ(enregistrement.ecritures.size(), 2u);
  EXPECT_EQ(enregistrement.ecritures[0].operation, 0x0202);
  EXPECT_EQ(enregistrement.ecritures[0].valeur, TValeurChamp(int64_t(0)));
  EXPECT_EQ(enregistrement.ecritures[1].operation, 0x0204);
  EXPECT_EQ(enregistrement.ecritures[1].valeur, TValeurChamp(int64_t(7)));
  Rang().SetText("sept");
  EXPECT_FALSE(ValiderChampsLies(fiche));
  EXPECT_EQ(enregistrement.ecritures.size(), 2u);
  EXPECT_EQ(Rang().Text(), "7");
}

TEST_F(LiaisonsFiches, AValueItsTextRoundsIsKeptWholeUnlessTheTextChanges) {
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
  EXPECT_THROW(ConstruireFiche(f, inconnu), EDescriptionFiche);
  TForm g(nullptr);
  ConstruireFiche(g, DescriptionLiee);
  EXPECT_THROW(AfficherChampsLies(g), EDescriptionFiche);
  // A converter a program adds is found by name.
  EnregistrerConvertisseurChamp("Majuscules", {TGenreValeurChamp::Texte,
                                               [](const TValeurChamp& v) { return TexteBaseVersEcran(std::get<std::string>(v)); },
                                               [](const std::string& e, TValeurChamp& v) {
                                                 std::string s = TexteEcranVersBase(e);
                                                 for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
                                                 v = s;
                                                 return true;
                                               }});
  EXPECT_NE(ChercherConvertisseurChamp("Majuscules"), nullptr);
}

TEST(LiaisonsFichesTextes, TheCodePagePairRoundTripsWindows1252AndMarksWhatItLacks) {
  const struct {
    const char *base, *ecran;
  } cas[] = {
      {"", ""}, {"abc", "abc"}, {"\xC9t\xE9", "Été"}, {"\x80 \x9C", "€ œ"}, {"l'\xE9l\xE8ve", "l'élève"},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(TexteBaseVersEcran(c.base), c.ecran) << c.ecran;
    EXPECT_EQ(TexteEcranVersBase(c.ecran), c.base) << c.ecran;
  }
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
  for (int tag : {10, 12, 14})
    d.push_back(TLigneFiche{"RB" + std::to_string(tag), "TRadioButton", "", Bornes(8, 8 + tag * 2, 150, 17), {}, {}, clNone, tag}
                    .Lier(LierChamp("Essai", 4, 0x0204, "Entier")));
  ConstruireFiche(fiche, d);
  TEnregistrementEssai enregistrement;
  DefinirSourceChamps(fiche, "Essai", enregistrement.Source());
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
  quatorze.SetChecked(true);
  EXPECT_EQ(coches(), "--x");
  EXPECT_TRUE(EcrireControleLie(fiche, ControleFiche<TRadioButton>(fiche, "RB12")));   // unchecked: nothing
  EXPECT_TRUE(enregistrement.ecritures.empty());
  EXPECT_TRUE(EcrireControleLie(fiche, quatorze));
  ASSERT_EQ(enregistrement.ecritures.size(), 1u);
  EXPECT_EQ(enregistrement.ecritures[0].operation, 0x0204);
  EXPECT_EQ(enregistrement.ecritures[0].valeur, TValeurChamp(int64_t(14)));
  EXPECT_TRUE(ValiderChampsLies(fiche));
  EXPECT_EQ(enregistrement.ecritures.size(), 1u);
  EXPECT_EQ(coches(), "--x");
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
  enregistrement.champs[5] = int64_t(9);
  DefinirSourceChamps(fiche, "Essai", enregistrement.Source());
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
  EXPECT_TRUE(ValiderChampsLies(fiche));
  EXPECT_EQ(enregistrement.champs[5], TValeurChamp(int64_t(0)));
  // A refused write shows the record the base kept.
  enregistrement.refuser = true;
  combo.SetItemIndex(2);
  EXPECT_FALSE(EcrireControleLie(fiche, combo));
  EXPECT_EQ(combo.ItemIndex(), 0);
}

}  // namespace
}  // namespace korvale
