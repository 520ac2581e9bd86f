#include "network/orders/KorTraitementsRadirir.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "ServeurFactice.h"
#include "foundation/objects/ExceptionsExecution.h"

namespace korvale {
namespace {

struct Dispatch : ::testing::Test {
  EtatEnvoiDeTest etat;
  int sauvegardes = 0;
  Dispatch() {
    DefinirClientCourant(std::nullopt);
    DefinirSauvegardeParametresBase([this] { ++sauvegardes; });
  }
  ~Dispatch() override {
    for (uint32_t f : {0x10000u, 0x0B0000u, 0x950000u, 0x400000u, 0x410000u})
      EnregistrerTraiteurFamille(f, nullptr);
    DefinirSauvegardeParametresBase(nullptr);
  }
};

TEST_F(Dispatch, UneFamilleSansTraiteurRecoitLaReponseParDefaut) {
  EXPECT_EQ(ExecuterRequeteServeur(3, 0x800B0001, 0, 0, nullptr), 0);
  ASSERT_EQ(etat.serveur.reponses.size(), 1u);
  EXPECT_EQ(etat.serveur.reponses[0].code, 0x800B0001u);
  EXPECT_EQ(etat.serveur.reponses[0].donnees, std::string(1, '\0'));
  EXPECT_FALSE(DonnerClientCourant());
  EXPECT_EQ(DonnerRequeteCourante(), 0u);
}

TEST_F(Dispatch, LaRequete80950402NaJamaisDeReponseParDefaut) {
  EXPECT_EQ(ExecuterRequeteServeur(3, RequeteSansReponseParDefaut, 0, 0, nullptr), 0);
  EXPECT_TRUE(etat.serveur.reponses.empty());
}

TEST_F(Dispatch, UnTraiteurQuiRepondNEstPasReponduDeuxFois) {
  uint32_t recu = 0;
  EnregistrerTraiteurFamille(0x400000, [&](uint32_t code, uint32_t parametre, uint32_t longueur,
                                           const void* donnees) -> uint8_t {
    TTraitementEnCours t(code);
    recu = parametre + longueur;
    EnvoyerReponseRequete(code, 1, longueur, donnees, false);
    return 1;
  });
  EXPECT_EQ(ExecuterRequeteServeur(3, 0x80400005, 40, 2, "hi"), 1);
  EXPECT_EQ(recu, 42u);
  ASSERT_EQ(etat.serveur.reponses.size(), 1u);
  EXPECT_EQ(etat.serveur.reponses[0].donnees, std::string("\x01hi", 3));
}

// Two handlers of one family: the later is asked first, what it leaves goes to the earlier;
// removing the family drops both.
TEST_F(Dispatch, LesTraiteursDUneFamilleSEnchainent) {
  std::vector<uint32_t> premier, second;
  EnregistrerTraiteurFamille(0x400000, [&](uint32_t code, uint32_t, uint32_t, const void*) -> uint8_t {
    premier.push_back(code);
    return code == 0x80400001 ? 1 : 0;
  });
  EnregistrerTraiteurFamille(0x400000, [&](uint32_t code, uint32_t, uint32_t, const void*) -> uint8_t {
    second.push_back(code);
    return code == 0x80400002 ? 3 : 0;
  });
  EXPECT_EQ(TraiterRequeteRadirir(0x80400001, 0, 0, nullptr), 1);
  EXPECT_EQ(TraiterRequeteRadirir(0x80400002, 0, 0, nullptr), 3);
  EXPECT_EQ(TraiterRequeteRadirir(0x80400003, 0, 0, nullptr), 0);
  EXPECT_EQ(second, (std::vector<uint32_t>{0x80400001, 0x80400002, 0x80400003}));
  EXPECT_EQ(premier, (std::vector<uint32_t>{0x80400001, 0x80400003}));
  EnregistrerTraiteurFamille(0x400000, nullptr);
  EXPECT_FALSE(EstFamilleTraitee(0x400000));
  EXPECT_EQ(TraiterRequeteRadirir(0x80400001, 0, 0, nullptr), 0);
  EXPECT_EQ(premier.size(), 2u);
}

TEST_F(Dispatch, LeResultatDuTraiteurDevientLOctetDeLaReponseParDefaut) {
  EnregistrerTraiteurFamille(0x410000, [](uint32_t, uint32_t, uint32_t, const void*) -> uint8_t {
    return 2;
  });
  EXPECT_EQ(ExecuterRequeteServeur(3, 0x80410000, 0, 0, nullptr), 2);
  ASSERT_EQ(etat.serveur.reponses.size(), 1u);
  EXPECT_EQ(etat.serveur.reponses[0].donnees, std::string(1, '\x02'));
}

TEST_F(Dispatch, ToutesLesExceptionsDonnentUnEchecEtUneReponse) {
  int genre = 0;
  EnregistrerTraiteurFamille(0x400000, [&](uint32_t code, uint32_t, uint32_t, const void*) -> uint8_t {
    TTraitementEnCours t(code);  // left by the unwinding
    if (genre == 0) throw EConvertError("mauvais");
    if (genre == 1) throw std::runtime_error("std");
    throw 5;
  });
  for (genre = 0; genre < 3; ++genre) {
    SCOPED_TRACE(genre);
    etat.serveur.reponses.clear();
    EXPECT_EQ(ExecuterRequeteServeur(3, 0x80400001, 0, 0, nullptr), 0);
    ASSERT_EQ(etat.serveur.reponses.size(), 1u);
    EXPECT_EQ(etat.serveur.reponses[0].donnees, std::string(1, '\0'));
    EXPECT_EQ(DonnerProfondeurTraitement(), 0u);
  }
}

TEST_F(Dispatch, LesParametresDeLaBaseSontSauvesHorsModeExclusif) {
  EnregistrerTraiteurFamille(0x10000, [](uint32_t, uint32_t, uint32_t, const void*) -> uint8_t {
    return 1;
  });
  EnregistrerTraiteurFamille(0x0B0000, [](uint32_t, uint32_t, uint32_t, const void*) -> uint8_t {
    return 1;
  });
  ExecuterRequeteServeur(3, 0x80010003, 0, 0, nullptr);
  EXPECT_EQ(sauvegardes, 1);
  ExecuterRequeteServeur(3, 0x800B0003, 0, 0, nullptr);
  EXPECT_EQ(sauvegardes, 1);
  etat.serveur.exclusif = true;
  ExecuterRequeteServeur(3, 0x80010003, 0, 0, nullptr);
  EXPECT_EQ(sauvegardes, 1);
}

TEST(ModeExclusif, RequetesAutorisees) {
  struct Cas {
    uint32_t code;
    bool detenteur, autre;
  };
  const Cas cas[] = {
      {0x80830000, true, true},  {0x80830002, true, true},  {0x80830003, true, false},
      {0x80830304, true, false}, {0x80830305, false, false}, {0x80090000, true, false},
      {0x80090001, true, true},  {0x80090002, true, false}, {0x80090006, true, false},
      {0x80090007, false, false}, {0x80730001, true, true}, {0x80730002, true, false},
      {0x80730000, false, false}, {0x80010000, false, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(EstRequeteAutorisee(true, true, true, c.code), c.detenteur);
    EXPECT_EQ(EstRequeteAutorisee(true, true, false, c.code), c.autre);
    EXPECT_TRUE(EstRequeteAutorisee(true, false, false, c.code));
    EXPECT_FALSE(EstRequeteAutorisee(false, false, false, c.code));
  }
}

}  // namespace
}  // namespace korvale
