/*
 * Checks the validators that a save-as dialog calls on the typed name: two turn it into a text
 * file's name and path, a third also copies the teacher base there. The first two tests need no
 * base. The fixture adds a settings store, where a copy leaves its path, and answers the
 * replacement question through a recorder of messages.
 */
#include "exchange/bases/EnregistrerSousCommente.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "domain/orientation/KorOrientation.h"
#include "exchange/EchangesDeTest.h"
#include "foundation/system/DateHeure.h"
#include "foundation/system/Registre.h"
#include "platform/BaseRegistre.h"
#include "tests/domain/orientation/OrientationDeTest.h"

namespace korvale {
namespace {

TEST(EnregistrerSousCommente, ExportNamesWithoutExtensionGetTxt) {
  const struct {
    const char *Saisi, *Nom;
  } cas[] = {{"notanet", "notanet.Txt"}, {"notanet.csv", "notanet.csv"}, {"x.TXT", "x.TXT"}};
  // A name without extension gains ".Txt"; "notanet.csv" and "x.TXT" come back unchanged, letter
  // case included.
  for (const auto& c : cas)
    for (auto valider : {ValiderNomFichierNotanet, ValiderNomFichierCandisup}) {
      std::string chemin;
      TSaisieEnregistrerSous s{c.Saisi, "/exports", &chemin};
      EXPECT_TRUE(valider(s));
      EXPECT_EQ(s.NomFichier, c.Nom);
      EXPECT_EQ(chemin, std::string("/exports/") + c.Nom);
    }
}

TEST(EnregistrerSousCommente, FourDescriptorsFromOneTable) {
  InitialiserEnregistrerSousCommente();
  const auto& d = DescripteursEnrSousCommente();
  EXPECT_EQ(d[0].Filtre, "");
  EXPECT_EQ(d[1].Filtre, "*.Txt");
  EXPECT_EQ(d[2].Filtre, "*.qzt");
  EXPECT_EQ(d[3].Filtre, "*.Txt");
  EXPECT_EQ(d[2].NomParDefaut, "Base Professeur lue depuis disquette");
  EXPECT_EQ(d[1].Valider, &ValiderNomFichierNotanet);
  EXPECT_EQ(d[2].Valider, &ValiderCopieBaseProfesseur);
  EXPECT_EQ(d[3].Valider, &ValiderNomFichierCandisup);
  for (const auto& e : d) {
    // Stops the test here on a null pointer, since Second is called through it below.
    ASSERT_NE(e.Valider, nullptr);
    ASSERT_NE(e.Second, nullptr);
    TSaisieEnregistrerSous vide{};
    EXPECT_TRUE(e.Second(vide));
    EXPECT_TRUE(vide.NomFichier.empty());
  }
}

class CopieBaseProfesseur : public essai::OrientationDeTest {
 protected:
  // A settings store of its own.
  void SetUp() override {
    // First, because the store below is created under the base fixture's dossier.
    OrientationDeTest::SetUp();
    registre = std::make_unique<TBaseRegistre>(dossier / "registre");
    InitialiserRegistreProduit(
        [](TInfosProduit& i) {
          i.nom = "KORVALE Radirir";
          i.majeur = 10;
        },
        20, registre.get());
  }
  void TearDown() override {
    // Comes while registre still exists: the store was handed over as a raw pointer, and the
    // member dies after TearDown.
    LibererRegistreProduit();
    OrientationDeTest::TearDown();
  }
  std::unique_ptr<TBaseRegistre> registre;
  class TReponses : public test::TMessagesEchanges {
   public:
    int32_t Afficher(const std::string& m, const std::string& t, int32_t g, uint32_t b) override {
      TMessagesEchanges::Afficher(m, t, g, b);
      // With bit 0 of b set, oui picks between reponseOui and 7, which CopierBaseSous takes as a
      // refusal; other messages get reponseOk.
      return (b & 1) != 0 ? (oui ? reponseOui : 7) : reponseOk;
    }
    bool oui = false;
  } messages;
};

TEST_F(CopieBaseProfesseur, TheExtensionIsQztWhateverItsCaseAndReplacingAsksWithTheDate) {
  const std::string dossierCopies = dossier / "copies";
  std::filesystem::create_directory(dossierCopies);
  const struct {
    const char *Saisi, *Ecrit;
  } cas[] = {{"Copie.QZT", "Copie.QZT"}, {"x.txt", "x.txt.qzt"}, {"prof", "prof.qzt"}};
  // An extension other than qzt is kept and completed, not replaced: "x.txt" becomes "x.txt.qzt".
  for (const auto& c : cas) {
    TSaisieEnregistrerSous s{c.Saisi, dossierCopies, nullptr};
    EXPECT_TRUE(ValiderCopieBaseProfesseur(s)) << c.Saisi;
    EXPECT_EQ(s.NomFichier, c.Ecrit);
    EXPECT_TRUE(std::filesystem::is_regular_file(dossierCopies + "/" + c.Ecrit)) << c.Saisi;
  }
  // Both hold the loop's last copy, so "prof" has to stay the last case.
  EXPECT_EQ(LireValeurSession("BaseProfesseurSurDisquette"), dossierCopies + "/prof.qzt");
  EXPECT_EQ(LireBaseRecente(1), dossierCopies + "/prof.qzt");
  EXPECT_TRUE(messages.Messages.empty()) << "no file was there: nothing asked";

  // The file is there: the question names its date and time; No leaves it as it was.
  const std::string cible = dossierCopies + "/prof.qzt";
  const std::chrono::sys_seconds date =
      std::chrono::sys_days{std::chrono::year{2009} / 3 / 7} + std::chrono::hours{14} + std::chrono::minutes{5};
  // Goes through file_clock because last_write_time does not take a system_clock time.
  std::filesystem::last_write_time(cible, std::chrono::file_clock::from_sys(date));
  const auto taille = std::filesystem::file_size(cible);
  // Grows the base after the copy was written, so the file size tells a refused replacement from a
  // completed one.
  ASSERT_TRUE(CreerOrientation("BAC PRO", 1));
  messages.oui = false;
  EXPECT_FALSE(CopierBaseSous(cible));
  ASSERT_EQ(messages.Messages.size(), 1u);
  // The time is a fraction of a day: 14/24 + 5/1440, about 0.5868, for 14:05.
  EXPECT_EQ(messages.Messages[0], TexteRemplacementCopie(EncoderDate(2009, 3, 7) + 14.0 / 24 + 5.0 / 1440));
  EXPECT_NE(messages.Messages[0].find(" 7 mars 2009 \xE0 14:05 "), std::string::npos);
  EXPECT_EQ(std::filesystem::file_size(cible), taille);
  messages.oui = true;
  EXPECT_TRUE(CopierBaseSous(cible));
  EXPECT_GT(std::filesystem::file_size(cible), taille) << "the new copy holds the new orientation";
}

}  // namespace
}  // namespace korvale
