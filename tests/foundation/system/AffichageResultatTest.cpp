#include "foundation/system/AffichageResultat.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/objects/Fondation.h"
#include "foundation/system/ErreurStatut.h"
#include "foundation/text/BinaryFormatter.h"
#include "platform/AffichageMessage.h"

namespace korvale {
namespace {

// Records every box asked for and answers a chosen button.
class TAfficheurEnregistreur : public IAfficheurMessages {
 public:
  struct Boite {
    std::string message, titre;
    int32_t genre;
    uint32_t boutons;
  };
  std::vector<Boite> boites;
  int32_t Afficher(const std::string& m, const std::string& t, int32_t g, uint32_t b) override {
    boites.push_back({m, t, g, b});
    return reponseOk;
  }
  void AfficherDiffere(const std::string&, const std::string&, int32_t, uint8_t) override {}
};

class AffichageResultat : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserFondation();
    DefinirAfficheurMessages(&afficheur);
  }
  void TearDown() override {
    DefinirAfficheurMessages(nullptr);
    ExecuterRamasseMiettes();
  }
  TAfficheurEnregistreur afficheur;
};

TEST_F(AffichageResultat, TextsWithAndWithoutSubResults) {
  auto* seul = Creer<TErreur>("Echec");
  EXPECT_EQ(DonnerTexteResultat(seul), "Echec");
  EXPECT_EQ(DonnerTexteResultatSimple(seul), "Echec");

  auto* racine = Creer<TErreur>("Import");
  racine->AjouterSousResultat(Creer<TErreur>("ligne 3"));
  racine->AjouterSousResultat(Creer<TErreur>("ligne 9"));
  EXPECT_EQ(DonnerTexteResultat(racine), "Import\r\n\r\nD\xE9tail :\r\n\r\nligne 3\r\nligne 9");
  EXPECT_EQ(DonnerTexteResultatSimple(racine), "Import\r\nligne 3\r\nligne 9");
  EXPECT_EQ(DonnerTexteResultat(nullptr), "");
}

TEST_F(AffichageResultat, BoxKindFollowsTheResultAndCancellationCanBeSkipped) {
  EXPECT_EQ(AfficherResultat(Creer<TErreur>("x"), "Titre", false), reponseOk);
  auto* information = Creer<TResultat>(true, nullptr, false);
  AfficherResultatObjet(information, "Info", false);
  ASSERT_EQ(afficheur.boites.size(), 2u);
  EXPECT_EQ(afficheur.boites[0].genre, kmInformationOuConfirmation);
  EXPECT_EQ(afficheur.boites[0].titre, "Titre");
  EXPECT_EQ(afficheur.boites[0].boutons, bmOk);
  EXPECT_EQ(afficheur.boites[1].genre, kmInformation);

  auto* annulation = Creer<TErreurAnnulation>("annule");
  EXPECT_EQ(AfficherResultat(annulation, "", true), reponseOk);
  EXPECT_EQ(afficheur.boites.size(), 2u);  // nothing shown
  AfficherResultat(annulation, "", false);
  EXPECT_EQ(afficheur.boites.size(), 3u);
}

TEST_F(AffichageResultat, HeadlessBoxAnswersNotShownAndHiddenOkAnswersOne) {
  DefinirAfficheurMessages(nullptr);
  EXPECT_EQ(AfficherMessage(true, "texte", "titre", kmInformation, bmOk), reponseNonAffiche);
  EXPECT_EQ(AfficherMessage(false, "texte", "titre", kmInformation, bmOk), reponseOk);
  EXPECT_EQ(AfficherMessage(false, "texte", "titre", kmInformation, 0), reponseOui);
}

TEST_F(AffichageResultat, StatusFlags) {
  struct Cas {
    TypeStatutErreur statut;
    bool erreur, avertissement, annulation, aTracer, aAfficher;
  };
  const Cas cas[] = {
      {4, true, false, false, false, false},   {8, false, true, false, false, false},
      {16, false, false, true, false, false},  {64, false, false, false, true, false},
      {128, false, false, false, true, true},  {192, false, false, false, true, true},
      {0x23, false, false, false, false, false},
  };
  for (const Cas& c : cas) {
    auto* e = Creer<TErreurStatut>("m", c.statut);
    SCOPED_TRACE(static_cast<int>(c.statut));
    EXPECT_EQ(e->EstErreur(), c.erreur);
    EXPECT_EQ(e->EstAvertissement(), c.avertissement);
    EXPECT_EQ(e->EstAnnulation(), c.annulation);
    EXPECT_EQ(e->EstATracer(), c.aTracer);
    EXPECT_EQ(e->EstAAfficher(), c.aAfficher);
  }
}

TEST_F(AffichageResultat, ErrorFromTheDatabaseSystem) {
  EXPECT_EQ(TErreurStatut::CreerDepuisSystemeBaseDeDonnees(nullptr, 4), nullptr);
  auto* origine = new TErreur(false, nullptr, false);
  TErreurStatut* e = TErreurStatut::CreerDepuisSystemeBaseDeDonnees(origine, 4);
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->EstErreur());
  EXPECT_EQ(e->Statut(), 4);
}

TEST_F(AffichageResultat, StatusErrorTravelsAsItsClassWithTheMessage) {
  auto* e = Creer<TErreurStatut>("lu", 4);
  TBinaryFormatter f;
  f.EcrireObjet(e, Mode<TFSComplet>());
  f.DonnerFlux()->DefinirPosition(0);
  auto* lu = dynamic_cast<TErreurStatut*>(f.LireObjetInstance(Mode<TFSComplet>()));
  ASSERT_NE(lu, nullptr);
  EXPECT_EQ(lu->DonnerMessage(), "lu");
}

}  // namespace
}  // namespace korvale
