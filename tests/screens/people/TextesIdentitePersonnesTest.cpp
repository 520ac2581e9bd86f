#include "screens/people/TextesIdentitePersonnes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/people/EcnAffInfosProfesseurIdentite.h"
#include "screens/people/EcnAffInfosResponsableIdentite.h"

namespace korvale {
namespace {

// Every hint, message and question of the two cards reads French without the dictionary, and
// every question names the person it is about.
TEST(TextesIdentitePersonnes, EveryKeyOfTheCardsHasItsText) {
  std::vector<const char*> textes, questions;
  for (const TGenreDrapeauResponsable& g : GenresDrapeauxResponsable()) {
    textes.insert(textes.end(), {g.CleIndiceOui, g.CleIndiceNon});
    if (*g.CleAuMoinsUn != '\0') textes.push_back(g.CleAuMoinsUn);
    questions.push_back(g.CleQuestion);
  }
  for (const TBasculeProfesseur& b : BasculesProfesseur()) {
    textes.insert(textes.end(), {b.CleIndiceOui, b.CleIndiceNon});
    questions.push_back(b.CleQuestion);
  }
  for (const char* cle : textes) EXPECT_NE(TexteIdentitePersonne(cle), cle);
  for (const char* cle : questions) {
    const std::string q = QuestionIdentitePersonne(cle, "  DUPONT Marc");
    EXPECT_NE(q.find(" DUPONT Marc"), std::string::npos) << cle << ": " << q;
    EXPECT_EQ(q.back(), '?') << cle;
    EXPECT_EQ(q.find("  DUPONT"), std::string::npos) << "the blanks of a missing civility go";
  }
}

}  // namespace
}  // namespace korvale
