/*
 * Exercises the dump of a base: its byte layout, its file name and folder, the transport of the
 * command that asks for it, and the refusal of an order that was not accepted. The fixture opens a
 * small two-table base and points the dump root at a temporary folder, so tests can count the
 * files a dump leaves there. Layout and transport are checked in memory by writing to a stream,
 * rewinding it and reading back in the same order.
 */
#include "netbase/domain/EnregistrementBaseClientEtRadirir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/objects/Flux.h"
#include "foundation/text/BinaryFormatter.h"
#include "netbase/domain/BaseDomaineEssai.h"
#include "network/orders/FSModeRequete.h"
#include "network/orders/OrdreReseau.h"
#include "platform/SocketsIp.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

class Vidage : public essai::BaseDomaine {
 protected:
  // Declared with .ELE first on purpose: the dump must still list .CLA before it.
  Vidage() : BaseDomaine({{38, ".ELE"}, {14, ".CLA"}}) {}
  void SetUp() override {
    BaseDomaine::SetUp();
    InitialiserOrdresReseau();
    InitialiserEnregistrementBaseClientEtRadirir();
    DefinirDossierVidages(racine_.chemin.string());
  }
  void TearDown() override {
    // The dump root and the control hook outlive a test, so both are reset before the base goes.
    DefinirDossierVidages("");
    ControleDemandeVidage().Vider();
    BaseDomaine::TearDown();
  }
  static std::string Lire(IFormatter& f) {
    std::string s;
    EXPECT_GT(f.LireString(s), 0);
    return s;
  }
  static int32_t LireEntier(IFormatter& f) {
    int32_t v = 0;
    EXPECT_GT(f.LireInteger(v), 0);
    return v;
  }
  essai::TDossierEssai racine_{"vidages"};
};

TEST_F(Vidage, TheDumpListsEveryRecordThenHoldsTheBaseWithoutIdentifier) {
  Ajouter(38, 5);
  Ajouter(38, 9);
  // Saved before the dump, so that the records have slots in the file and the base has an
  // identifier to compare.
  ASSERT_EQ(base_->Enregistrer(nullptr, nullptr), nullptr);
  const std::string identifiant = base_->DonnerIdentifiantFichier();
  TFluxMemoire flux;
  {
    TBinaryFormatterWithSize f(&flux, false);
    f.LeverExceptions = true;
    EcrireVidageBase(*base_, f);
  }
  EXPECT_FALSE(base_->EstOperationEnCours(OP_SansIdentifiant));
  EXPECT_EQ(base_->DonnerIdentifiantFichier(), identifiant);

  flux.DefinirPosition(0);
  TBinaryFormatterWithSize f(&flux, false);
  f.LeverExceptions = true;
  EXPECT_EQ(Lire(f), "TABLE*************");
  EXPECT_EQ(Lire(f), ".CLA");  // table number order: the fixed declaration order
  EXPECT_EQ(Lire(f), "TABLE*************");
  EXPECT_EQ(Lire(f), ".ELE");
  // .CLA holds no record, so its heading is followed directly by the next table's; only .ELE has
  // articles.
  for (int32_t ident : {5, 9}) {
    EXPECT_EQ(Lire(f), "ARTICLE");
    EXPECT_EQ(Lire(f), "IDENT");
    EXPECT_EQ(LireEntier(f), ident);
    EXPECT_EQ(Lire(f), "POSITION");
    // Slots are 12 bytes apart: ident 5 is at 332 and ident 9 at 344.
    EXPECT_EQ(LireEntier(f), ident == 5 ? 320 + 12 : 320 + 24);
  }
  EXPECT_EQ(Lire(f), std::string(53, '#'));
  EXPECT_GT(flux.Restant(), 316);  // then the base as saved
  const std::string reste(flux.Texte().substr(static_cast<size_t>(flux.Position())));
  EXPECT_EQ(reste.find(identifiant), std::string::npos);
}

TEST_F(Vidage, NamesFromOutsideStayBareNames) {
  struct Cas {
    std::string nom, attendu;
  };
  // Separators, colons and line breaks each become an underscore while dots stay, but a name that
  // is empty or just ".." becomes "_".
  for (const Cas& c : std::vector<Cas>{{"Base", "Base"}, {"../../etc/passwd", ".._.._etc_passwd"}, {"..", "_"},
                                       {"", "_"}, {"a\\b:c", "a_b_c"}, {"x\ny", "x_y"}})
    EXPECT_EQ(NomDeFichierSur(c.nom), c.attendu) << c.nom;
  EXPECT_EQ(DonnerNomFichierVidage("/bases/Lycee.KOR", "poste1"), "Lycee_poste1.SAV");
  EXPECT_EQ(DonnerNomFichierVidage("/bases/Lycee.KOR", "../x"), "Lycee_.._x.SAV");
}

TEST_F(Vidage, TheServerWritesIntoItsOwnFolderOfTheDayWhateverTheClientNamed) {
  Ajouter(38, 5);
  TCommandeEnregistrerBaseClientEtRadirir commande("../../../tmp/ailleurs", nullptr);
  for (int fois = 0; fois < 2; ++fois) {  // a second dump the same day replaces the first
    TResultat* r = commande.Traiter();
    ASSERT_EQ(r, nullptr) << r->DonnerMessage();
  }
  TOrdreDemanderEnregistrementBaseClientEtRadirir demande("x", nullptr);
  // The order was given "x", yet the last part of its folder is the ten-character day name.
  const std::string jour = fs::path(demande.Dossier()).filename().string();
  ASSERT_EQ(jour.size(), 10u);
  const fs::path fichier = racine_.chemin / jour / DonnerNomFichierVidage("Base.KOR", DonnerNomHote());
  EXPECT_TRUE(fs::is_regular_file(fichier)) << fichier;
  size_t fichiers = 0;
  for (auto& e : fs::recursive_directory_iterator(racine_.chemin)) fichiers += e.is_regular_file();
  EXPECT_EQ(fichiers, 1u);  // no test file, no temporary file left
}

TEST_F(Vidage, AnUnusableDumpFolderFallsBackToTemp) {
  const std::string fichier = racine_ / "pas-un-dossier";
  std::ofstream(fichier) << "x";
  DefinirDossierVidages(fichier);
  essai::TDossierEssai temp{"vidages-temp"};
  const char* ancien = std::getenv("TEMP");
  // Copied before setenv, which may invalidate the pointer getenv returned.
  const std::string sauve = ancien ? ancien : "";
  ::setenv("TEMP", temp.chemin.c_str(), 1);
  // EXPECT rather than ASSERT, so a failure still reaches the line that restores TEMP.
  EXPECT_EQ(DonnerDossierVidageDuJour(), temp.chemin.string());
  if (ancien) ::setenv("TEMP", sauve.c_str(), 1); else ::unsetenv("TEMP");
}

TEST_F(Vidage, TheCommandTravelsWithItsFolderAsAString) {
  TCommandeEnregistrerBaseClientEtRadirir commande("C:\\Dumps", nullptr);
  TFluxMemoire flux;
  {
    TBinaryFormatter f(&flux, false);
    commande.EcrireRequete(f, Mode<TFSModeRequete>());
  }
  // Four length bytes, low byte first, hold 8, then come the 8 characters of the path. The
  // explicit size 12 is needed because the literal contains zero bytes.
  const std::string dossier("\x08\0\0\0C:\\Dumps", 12);  // after the order's own part: the folder
  ASSERT_GE(flux.Texte().size(), dossier.size());
  EXPECT_EQ(flux.Texte().substr(flux.Texte().size() - dossier.size()), dossier);
  flux.DefinirPosition(0);
  TCommandeEnregistrerBaseClientEtRadirir lue(true, nullptr, false);
  TBinaryFormatter f(&flux, false);
  lue.LireRequete(f, Mode<TFSModeRequete>());
  EXPECT_EQ(lue.Dossier(), "C:\\Dumps");
}

TEST_F(Vidage, OnlyAnAcceptedSenderMayAskForADump) {
  TOrdreDemanderEnregistrementBaseClientEtRadirir demande("dossier", nullptr);
  TResultat* r = demande.Traiter();
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->EstErreur());
  size_t fichiers = 0;
  // An error result is not enough: the refusal must also leave the dump root without a file.
  for (auto& e : fs::recursive_directory_iterator(racine_.chemin)) fichiers += e.is_regular_file();
  EXPECT_EQ(fichiers, 0u);
}

}  // namespace
}  // namespace korvale
