#include "netbase/domain/GestionnaireFichier.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "netbase/domain/BaseDomaineEssai.h"

namespace korvale {
namespace {

std::string ContenuFichier(const std::string& nom) {
  std::ifstream f(nom, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// Calls `surEvenement` at each event it hears.
struct TEcoute : TObjetAbonne {
  TEcoute() : TObjetAbonne(nullptr, false) {}
  std::function<void()> surEvenement;
  bool TraiterEvenement(TObject*, TypeEventId, void*) override {
    surEvenement();
    return true;
  }
};

class GestionnaireFichier : public essai::BaseDomaine {
 protected:
  GestionnaireFichier() : BaseDomaine({{38, ".ELE"}, {14, ".CLA"}}) {}
};

TEST_F(GestionnaireFichier, NewBaseStartsEmptyAndLeavesThePreviousOneWhole) {
  Ajouter(38, 7);
  Ajouter(38, 8);
  Ajouter(14, 3);
  ASSERT_EQ(base_->Enregistrer(nullptr, nullptr), nullptr);
  const std::string ancien = base_->DonnerNomFichier();
  const std::string eleves = ContenuFichier(dossier_ / "Base.ELE");
  ASSERT_FALSE(eleves.empty());

  // Every file the new base writes, from the first, holds no record of the previous base.
  std::vector<uint32_t> articlesEcrits;
  TEcoute ecoute;
  ecoute.surEvenement = [&] {
    articlesEcrits.push_back(Table(38)->DonnerNombreArticles() + Table(14)->DonnerNombreArticles());
  };
  base_->Abonner(&ecoute, {EvtNetBase::EcritureFichier});
  TGestionnaireFichier gestionnaire("", base_.get());
  const std::string nouveau = dossier_ / "Nouvelle.KOR";
  EXPECT_TRUE(gestionnaire.CreerNouvelleBase(nouveau));
  base_->Desabonner(&ecoute);

  EXPECT_EQ(base_->DonnerNomFichier(), nouveau);
  ASSERT_FALSE(articlesEcrits.empty());
  EXPECT_EQ(articlesEcrits, std::vector<uint32_t>(articlesEcrits.size(), 0u));
  EXPECT_EQ(Table(38)->DonnerNombreArticles(), 0u);
  EXPECT_EQ(base_->DonnerVersionFichier().Revision, 1u);
  // The previous base's files are as they were.
  EXPECT_NE(ancien, nouveau);
  EXPECT_EQ(ContenuFichier(dossier_ / "Base.ELE"), eleves);
}

}  // namespace
}  // namespace korvale
