#include "screens/orientation/KorAffSaisieCahier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvale {
namespace {

// The start of the navigation hints by subject: "d'" before an unaccented vowel or Y of either
// case, "de" before anything else, an accented capital E included.
TEST(SaisieCahierTextes, TheNeighbourCourseHintElidesBeforeAVowel) {
  const struct {
    const char* libelle;
    bool suivant;
    const char* attendu;
  } cas[] = {
      {"ANGLAIS : ", true, "Prochain cours d'"},   {"espagnol : ", true, "Prochain cours d'"},
      {"Italien : ", true, "Prochain cours d'"},   {"option : ", true, "Prochain cours d'"},
      {"Um : ", true, "Prochain cours d'"},        {"yoga : ", true, "Prochain cours d'"},
      {"Y : ", false, "Dernier cours d'"},         {"\xC9" "ducation civique : ", true, "Prochain cours de"},
      {"\xE9" "tude : ", false, "Dernier cours de"}, {"MATHS : ", true, "Prochain cours de"},
      {"histoire : ", false, "Dernier cours de"},  {"", true, "Prochain cours de"},
  };
  for (const auto& c : cas) EXPECT_EQ(DebutBulleCoursVoisin(c.libelle, c.suivant), c.attendu) << c.libelle;
}

TEST(SaisieCahierTextes, AHomeworkRowIsAsHighAsItsLongestPart) {
  const struct {
    int32_t description;
    size_t fichiers, sites;
    int32_t lignes;
  } cas[] = {{1, 3, 1, 3}, {0, 0, 0, 1}, {1, 0, 0, 1}, {4, 1, 2, 4}, {2, 0, 5, 5}};
  for (const auto& c : cas)
    EXPECT_EQ(NombreLignesTAF(c.description, c.fichiers, c.sites), c.lignes)
        << c.description << " " << c.fichiers << " " << c.sites;
  EXPECT_EQ(JourEcheanceTAF(46000.75), 46000u);
  EXPECT_EQ(JourEcheanceTAF(0), 0u);
}

// Rows by kind, each kind's title first, then by due day; equal keys keep their order.
TEST(SaisieCahierTextes, HomeworkRowsComeByKindThenDueDay) {
  TTableLignesTAF t;
  InsererLigneTAF(t, {0, 2, 10, 1, 300, {}, {}});
  InsererLigneTAF(t, {0, 1, 11, 1, 200, {}, {}});
  InsererLigneTAF(t, {1, 2, 0, 1, 0, {}, {}});
  InsererLigneTAF(t, {0, 1, 12, 1, 100, {}, {}});
  InsererLigneTAF(t, {1, 1, 0, 1, 0, {}, {}});
  InsererLigneTAF(t, {0, 1, 13, 1, 100, {}, {}});
  std::vector<uint32_t> ordre;
  for (const TLigneTAF& l : t) ordre.push_back(l.Titre ? 1000u + l.Genre : l.TravailAFaire);
  EXPECT_EQ(ordre, (std::vector<uint32_t>{1001, 12, 13, 11, 1002, 10}));
}

// A document's links gather on its row; rows follow the documents' display order.
TEST(SaisieCahierTextes, ContentDocumentsGatherTheirLinksInDisplayOrder) {
  TTableDocumentsContenu t;
  AjouterRelationDocumentContenu(t, 7, 3, 40);
  AjouterRelationDocumentContenu(t, 5, 1, 41);
  AjouterRelationDocumentContenu(t, 7, 3, 39);
  AjouterRelationDocumentContenu(t, 7, 3, 40);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].Document, 5u);
  EXPECT_EQ(t[1].Document, 7u);
  EXPECT_EQ(t[1].Relations, (std::vector<uint32_t>{39, 40}));
}

// The sizes by width class: the detail's width grows past 1380 pixels only, the homework list's
// height with the height left, the fonts with the large-font setting.
TEST(SaisieCahierDisposition, SizesFollowTheWindowClass) {
  const struct {
    int32_t classe, largeur, hauteur;
    bool grande;
    int32_t police, liste, detail, date, document;
  } cas[] = {
      {1, 600, 900, false, 6, 140, 400, 40, 100},   {3, 1000, 900, true, 8, 140, 400, 40, 100},
      {4, 1200, 499, false, 7, 140, 500, 80, 100},  {4, 1200, 500, true, 9, 250, 500, 80, 100},
      {5, 1380, 700, false, 8, 400, 500, 80, 200},  {5, 1381, 699, true, 10, 250, 650, 80, 200},
      {6, 1600, 800, false, 8, 400, 650, 80, 200},  {0, 100, 100, false, 6, 140, 400, 40, 100},
  };
  for (const auto& c : cas) {
    const TDispositionSaisieCahier d = CalculerDispositionSaisieCahier(c.classe, c.largeur, c.hauteur, c.grande);
    EXPECT_EQ(d.TaillePolice, c.police) << c.classe << " " << c.largeur;
    EXPECT_EQ(d.HauteurListeTAF, c.liste) << c.classe << " " << c.hauteur;
    EXPECT_EQ(d.LargeurDetailCDT, c.detail) << c.classe << " " << c.largeur;
    EXPECT_EQ(d.LargeurColDate, c.date) << c.classe;
    EXPECT_EQ(d.LargeurColDocument, c.document) << c.classe;
  }
  const TDispositionSaisieCahier d = CalculerDispositionSaisieCahier(5, 1400, 800, false);
  EXPECT_EQ(LargeurColonneDescriptionTAF(650, d, true, true, 0), 650 - 80 - 200 - 200 - 12);
  EXPECT_EQ(LargeurColonneDescriptionTAF(650, d, false, true, 17), 650 - 80 - 200 - 12 - 17);
}

// Who may change the course: the right, entering one's own book or no teacher connected, a
// course, not cancelled; publication also while the course is not over, whatever cancellation.
TEST(SaisieCahierDroits, ModifiableAndPublicationRules) {
  const struct {
    bool droit;
    uint8_t mode;
    bool professeur, cours, annule;
    bool modifiable, publiable;
  } cas[] = {
      {true, 0, false, true, false, true, true},   {false, 0, false, true, false, false, false},
      {true, 0, true, true, false, false, false},  {true, 1, true, true, false, true, true},
      {true, 1, true, false, false, false, false}, {true, 0, false, true, true, false, true},
  };
  for (const auto& c : cas) {
    TFaitsSaisieCahier f{c.droit, c.mode, c.professeur, c.cours, c.annule};
    EXPECT_EQ(EstSaisieCahierModifiable(f), c.modifiable) << c.droit << int(c.mode) << c.professeur << c.cours << c.annule;
    EXPECT_EQ(EstPublicationModifiable(f, 100.5, 100.4), c.publiable);
    EXPECT_FALSE(EstPublicationModifiable(f, 100.5, 100.6)) << "over";
  }
}

}  // namespace
}  // namespace korvale
