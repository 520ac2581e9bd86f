#include "domain/grades/TraitementsNotes.h"

#include <gtest/gtest.h>

#include "network/orders/KorTraitementsRadirir.h"
#include "tests/network/orders/ServeurFactice.h"

namespace korvale {
namespace {

// Family 0x040000 is accepted and nothing is done: the default answer says success.
TEST(TraitementsNotes, EveryRequestOfFamily04IsAcceptedWithTheDefaultAnswerOfSuccess) {
  EtatEnvoiDeTest etat;
  EnregistrerFamilleRequetes(FamilleRequetes04, 0, nullptr);
  EnregistrerTraitementsNotes();
  EnregistrerTraitementsNotes();  // once is enough: a second start-up adds nothing
  for (uint32_t code : {0x80040000u, 0x80040100u, 0x8004FFFFu}) {
    etat.serveur.reponses.clear();
    EXPECT_EQ(ExecuterRequeteServeur(3, code, 0, 0, nullptr), 1) << std::hex << code;
    ASSERT_EQ(etat.serveur.reponses.size(), 1u) << std::hex << code;
    EXPECT_EQ(etat.serveur.reponses[0].code, code);
    EXPECT_EQ(etat.serveur.reponses[0].donnees, std::string(1, '\1'));
  }
  EnregistrerFamilleRequetes(FamilleRequetes04, 0, nullptr);
}

}  // namespace
}  // namespace korvale
