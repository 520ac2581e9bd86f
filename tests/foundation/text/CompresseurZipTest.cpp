/*
 * Checks what the base class TCompresseurZip does by itself, through a small derived class, and
 * the two callbacks handed to a walk over records.
 */
#include "foundation/text/CompresseurZip.h"

#include <gtest/gtest.h>

namespace korvale {

class TZipEssai : public TCompresseurZip {
  KORVALE_CLASSE(TZipEssai, TCompresseurZip)
  explicit TZipEssai(const std::string& nom) { DefinirNomFichier(nom); }
  void DefinirNomFichier(const std::string& nom) override { archive = nom; }
  bool AjouterFichier(const std::string&) override { return true; }
  std::string archive;
};

namespace {

// A walk as the tables do it: the callback for each record, stopping on True.
int Parcourir(int nombre, bool (*rappel)(void*), void* argument) {
  // The record that stops the walk is counted too, so a stop at the first record returns 1.
  int visites = 0;
  for (int i = 0; i < nombre; ++i) {
    ++visites;
    if (rappel(argument)) break;
  }
  return visites;
}

TEST(CompresseurZip, BaseAddsNoStreamAndCallbacksCountOrStop) {
  TZipEssai zip("sauvegarde.zip");
  EXPECT_EQ(zip.archive, "sauvegarde.zip");
  EXPECT_FALSE(zip.EstTemporaire());
  TFluxMemoire flux;
  EXPECT_FALSE(zip.AjouterFlux("x", flux));
  zip.AjouterALaListeArchive("b.KOR");
  zip.AjouterALaListeArchive("b.ELV");
  EXPECT_EQ(zip.DonnerListeArchive(), (std::vector<std::string>{"b.KOR", "b.ELV"}));

  int32_t compteur = 4;
  Parcourir(0, CompterEnregistrement, &compteur);
  EXPECT_EQ(compteur, 4);
  // The callback adds one to the int32_t behind the untyped pointer and returns false, so all
  // three records are visited and 4 becomes 7.
  Parcourir(3, CompterEnregistrement, &compteur);
  EXPECT_EQ(compteur, 7);
  EXPECT_EQ(Parcourir(5, ArreterAuPremier, nullptr), 1);
}

}  // namespace
}  // namespace korvale
