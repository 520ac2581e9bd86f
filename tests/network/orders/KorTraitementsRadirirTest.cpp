#include "network/orders/KorTraitementsRadirir.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "ServeurFactice.h"
#include "foundation/objects/Exception.h"
#include "foundation/objects/ExceptionsExecution.h"

namespace korvale {
namespace {

struct Dispatch : ::testing::Test {
  EtatEnvoiDeTest etat;
  int sauvegardes = 0;
  Dispatch() {
    DefinirClientCourant(std::nullopt);
    SauvegardeParametresBase().Installer("essai", [this] { ++sauvegardes; });
  }
  ~Dispatch() override {
    for (uint32_t c : {0x80010003u, 0x800B0003u, 0x80400001u, 0x80400002u, 0x80400005u, 0x80410000u})
      EnregistrerRequete(c, 0, nullptr);
    EnregistrerFamilleRequetes(0x400000, 0, nullptr);
    SauvegardeParametresBase().Retirer("essai");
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

// The handler runs inside its code's processing bracket and answers once through the request.
TEST_F(Dispatch, UnTraiteurQuiRepondNEstPasReponduDeuxFois) {
  uint32_t recu = 0, traitement = 0;
  EnregistrerRequete(0x80400005, RequeteOrdinaire, [&](TRequeteRecue& r) -> uint8_t {
    recu = r.Parametre() + r.Longueur();
    traitement = DonnerTraitementCourant();
    r.Repondre(1, r.Octets());
    return 1;
  });
  EXPECT_EQ(ExecuterRequeteServeur(3, 0x80400005, 40, 2, "hi"), 1);
  EXPECT_EQ(recu, 42u);
  EXPECT_EQ(traitement, 0x80400005u);
  EXPECT_EQ(DonnerProfondeurTraitement(), 0u);
  ASSERT_EQ(etat.serveur.reponses.size(), 1u);
  EXPECT_EQ(etat.serveur.reponses[0].donnees, std::string("\x01hi", 3));
}

// A code's own handler first; the other codes of its family go to the family's handler, which
// opens its brackets itself when registered so; removing both leaves the family unserved.
TEST_F(Dispatch, UnCodeASonTraiteurLaFamilleServantLesAutres) {
  std::vector<uint32_t> famille, propre;
  EnregistrerFamilleRequetes(0x400000, RequeteTraitementPropre, [&](TRequeteRecue& r) -> uint8_t {
    famille.push_back(r.Code());
    EXPECT_EQ(DonnerProfondeurTraitement(), 0u);
    return r.Code() == 0x80400001 ? 1 : 0;
  });
  EXPECT_TRUE(EstFamilleTraitee(0x400000));
  EnregistrerRequete(0x80400002, RequeteOrdinaire, [&](TRequeteRecue& r) -> uint8_t {
    propre.push_back(r.Code());
    return 3;
  });
  EXPECT_EQ(TraiterRequeteRadirir(0x80400001, 0, 0, nullptr), 1);
  EXPECT_EQ(TraiterRequeteRadirir(0x80400002, 0, 0, nullptr), 3);
  EXPECT_EQ(TraiterRequeteRadirir(0x80400003, 0, 0, nullptr), 0);
  EXPECT_EQ(propre, (std::vector<uint32_t>{0x80400002}));
  EXPECT_EQ(famille, (std::vector<uint32_t>{0x80400001, 0x80400003}));
  EnregistrerFamilleRequetes(0x400000, 0, nullptr);
  EXPECT_TRUE(EstFamilleTraitee(0x400000));  // 0x80400002 still has its handler
  EnregistrerRequete(0x80400002, 0, nullptr);
  EXPECT_FALSE(EstFamilleTraitee(0x400000));
  EXPECT_EQ(TraiterRequeteRadirir(0x80400001, 0, 0, nullptr), 0);
  EXPECT_EQ(famille.size(), 2u);
  // A family handler takes no rights: they are given code by code.
  EXPECT_THROW(EnregistrerFamilleRequetes(0x400000, RequeteDetenteurExclusif, [](TRequeteRecue&) -> uint8_t { return 1; }),
               Exception);
}

TEST_F(Dispatch, LeResultatDuTraiteurDevientLOctetDeLaReponseParDefaut) {
  EnregistrerRequete(0x80410000, RequeteOrdinaire, [](TRequeteRecue&) -> uint8_t { return 2; });
  EXPECT_EQ(ExecuterRequeteServeur(3, 0x80410000, 0, 0, nullptr), 2);
  ASSERT_EQ(etat.serveur.reponses.size(), 1u);
  EXPECT_EQ(etat.serveur.reponses[0].donnees, std::string(1, '\x02'));
}

TEST_F(Dispatch, ToutesLesExceptionsDonnentUnEchecEtUneReponse) {
  int genre = 0;
  EnregistrerRequete(0x80400001, RequeteOrdinaire, [&](TRequeteRecue&) -> uint8_t {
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
    EXPECT_EQ(DonnerProfondeurTraitement(), 0u);  // the bracket left by the unwinding
  }
}

TEST_F(Dispatch, LesParametresDeLaBaseSontSauvesHorsModeExclusif) {
  EnregistrerRequete(0x80010003, RequeteSauveParametres, [](TRequeteRecue&) -> uint8_t { return 1; });
  EnregistrerRequete(0x800B0003, RequeteOrdinaire, [](TRequeteRecue&) -> uint8_t { return 1; });
  ExecuterRequeteServeur(3, 0x80010003, 0, 0, nullptr);
  EXPECT_EQ(sauvegardes, 1);
  ExecuterRequeteServeur(3, 0x800B0003, 0, 0, nullptr);
  EXPECT_EQ(sauvegardes, 1);
  etat.serveur.exclusif = true;
  ExecuterRequeteServeur(3, 0x80010003, 0, 0, nullptr);
  EXPECT_EQ(sauvegardes, 1);
}

// The rights the wire fixes cannot be changed by a registration; others come from it.
TEST_F(Dispatch, UnEnregistrementDonneLesDroitsQueLeProtocoleNeFixePas) {
  const auto traiteur = [](TRequeteRecue&) -> uint8_t { return 1; };
  EXPECT_THROW(EnregistrerRequete(0x80010003, RequeteOrdinaire, traiteur), Exception);
  EXPECT_THROW(EnregistrerRequete(0x80830003, RequeteModeExclusif, traiteur), Exception);
  EXPECT_FALSE(EstFamilleTraitee(0x10000));
  EXPECT_FALSE(EstFamilleTraitee(0x830000));
  EXPECT_EQ(DonnerDroitsRequete(0x80400001), RequeteOrdinaire);
  EnregistrerRequete(0x80400001, RequeteDetenteurExclusif | RequeteTraitementPropre, traiteur);
  EXPECT_EQ(DonnerDroitsRequete(0x80400001), RequeteDetenteurExclusif);
  EXPECT_TRUE(EstRequeteAutorisee(true, true, true, 0x80400001));
  EXPECT_FALSE(EstRequeteAutorisee(true, true, false, 0x80400001));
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
