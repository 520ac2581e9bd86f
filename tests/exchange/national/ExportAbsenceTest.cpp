/*
 * Exercises the absence export window without a screen, first its table of kinds, then a real
 * export into a folder. Generer hands its work to the waiting callback given to the constructor,
 * returns the names of the files it could not write and posts one end message per run. The same
 * list drives both the return value and the text of that message.
 */
#include "exchange/national/ExportAbsence.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/EchangesDeTest.h"
#include "tests/exchange/national/PresencesDBaseDeTest.h"

namespace korvale {
namespace {

TEST(FenetreExportAbsence, EachKindTakesItsRowOfTheTable) {
  struct TCas {
    uint8_t Genre;
    std::string Titre;
    bool Infos;
    size_t Etapes;
    std::string Fin;
  };
  for (const TCas& cas : std::vector<TCas>{{0, "EcnExportAbsenceTitreFiche", false, 1, "EcnExportAbsenceFichierExp"},
                                           {1, "EcnExportAbsenceTitreFiche2", true, 2, "EcnMenusFinExportAppreciations"},
                                           {2, "EcnExportAbsenceTitreFiche", false, 1, "EcnExportAbsenceFichierExp"},
                                           {3, "EcnExportCahiersDeTextesTitreFiche2", true, 1,
                                            "EcnMenusFinExportCahiersDeTextes"}}) {
    const TGenreExportAbsence* g = DonnerGenreExportAbsence(cas.Genre);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->CleTitre, cas.Titre);
    EXPECT_EQ(g->CleBouton, std::string("EcnExportAbsenceExporter"));
    EXPECT_EQ(g->InfosVisibles, cas.Infos);
    EXPECT_EQ(g->Etapes.size(), cas.Etapes);
    EXPECT_EQ(g->CleFin, cas.Fin);
  }
  // Kinds run from 0 to 3, so 4 is the first value past the table: the lookup answers with null
  // while the constructor throws.
  EXPECT_EQ(DonnerGenreExportAbsence(4), nullptr);
  EXPECT_THROW(TExportAbsence(4), std::out_of_range);
}

class FenetreExportAbsenceBase : public essai::PresencesDBaseDeTest {};

TEST_F(FenetreExportAbsenceBase, GenerateWritesIntoTheFolderAndTheEndMessageNamesTheFilesNotWritten) {
  std::vector<std::string> attentes;
  TExportAbsence fenetre(0, [&](const std::string& message, const std::function<void()>& travail) {
    attentes.push_back(message);
    // The callback receives the work instead of being told about it, so it has to run travail
    // itself for the export to take place.
    travail();
  });
  // Opening the window writes nothing: only "Generer" does.
  EXPECT_TRUE(std::filesystem::is_empty(sortie.Chemin));
  EXPECT_TRUE(fenetre.Generer(sortie.Chemin.string()).empty());
  EXPECT_EQ(attentes.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(sortie.Chemin / "KOR_ABSENCE.DBF"));
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(messages.Messages[0], fenetre.MessageFin({}));

  // A folder in the constants file's place: that file and the ones after it cannot be written.
  std::filesystem::remove(sortie.Chemin / "KOR_CONSTANTE.DBF");
  // A directory holding the name blocks the write whatever the user's rights, which removing write
  // permission would not do for root.
  std::filesystem::create_directory(sortie.Chemin / "KOR_CONSTANTE.DBF");
  const std::vector<std::string> nonEcrits = fenetre.Generer(sortie.Chemin.string());
  ASSERT_FALSE(nonEcrits.empty());
  EXPECT_EQ(nonEcrits.front(), "KOR_CONSTANTE.DBF");
  ASSERT_EQ(messages.Messages.size(), 2u);
  // MessageFin with an empty list is the text of full success, so a partial failure must give
  // another one.
  EXPECT_NE(messages.Messages[1], fenetre.MessageFin({}));
  for (const std::string& fichier : nonEcrits) EXPECT_NE(messages.Messages[1].find(fichier), std::string::npos);
}

}  // namespace
}  // namespace korvale
