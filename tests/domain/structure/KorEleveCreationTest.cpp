#include "domain/structure/KorEleveCreation.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "database/xi/Xi.h"
#include "domain/structure/KorEleveLogins.h"
#include "tests/domain/reference/AppartenancesDeTest.h"
#include "tests/domain/structure/EleveDeTest.h"
#include "tests/domain/structure/ResponsableDeTest.h"
#include "tests/network/orders/ServeurFactice.h"

namespace korvale {
namespace {

// Over the class and membership units.
class CycleDeVieEleve : public essai::Eleve {
 protected:
  void AvantBase() override { essai::AppartenancesDeTest::Demarrer(); }
  int32_t& Compteur() { return DonnerInfosBase(0).Compteurs[35]; }
  using TAppartenance = std::tuple<uint32_t, double, double>;
  // The student's memberships: class, first and last day.
  static std::vector<TAppartenance> Appartenances(uint32_t eleve) {
    std::vector<TAppartenance> liste;
    for (uint32_t r : DonnerRelationsDeEleve(eleve, 0, FIN_DES_TEMPS)) {
      const auto a = CopieArticle<TArticleRelationClasseEleve>(TableRelationClasseEleve(), r);
      liste.emplace_back(a.Classe, a.Debut, a.Fin);
    }
    return liste;
  }
  // The 72-byte data of a creation request.
  static std::vector<uint8_t> Creation(const std::string& nom, const std::string& prenom, double naissance,
                                       uint32_t classe) {
    std::vector<uint8_t> d(72, 0);
    EcrireTexteCourt(d.data(), 25, nom);
    EcrireTexteCourt(d.data() + 26, 25, prenom);
    octets_le::EcrireDouble(d.data() + 56, naissance);
    octets_le::EcrireU32(d.data() + 64, classe);
    return d;
  }
  essai::AppartenancesDeTest appartenances;
};

TEST_F(CycleDeVieEleve, ACreationRevivesTheHistoryStudentOfItsIdentityWithoutANewIdent) {
  const uint32_t classe = essai::AppartenancesDeTest::Classe("6A"), autre = essai::AppartenancesDeTest::Classe("6B");
  const double S = DonnerDebutAnneeScolaireClasses();
  ASSERT_TRUE(CreerEleve("  Martin ", "Anne", classe, 40000));
  const uint32_t martin = table->NumeroCourant();
  EXPECT_EQ(EleveCourant().Nom.Lire(), "Martin");
  EXPECT_EQ(EleveCourant().IdentSconetT, -1);
  EXPECT_EQ(DonnerLoginEleve(), "MARTIN");
  EXPECT_EQ(DonnerMotDePasseEleve().size(), 6u);
  EXPECT_EQ(DonnerLogin2Eleve().size(), 16u);
  EXPECT_EQ(Appartenances(martin), (std::vector<TAppartenance>{{classe, S, S + 364}}));
  ASSERT_TRUE(MettreEleveEnHistorique());
  EXPECT_EQ(Lire(1).Historique, 1);
  EXPECT_EQ(Lire(1).MarqueCourant, 0);
  const std::string motDePasse = Lire(1).MotDePasse.Lire();
  // The same identity in other case, into another class: the history student comes back, in
  // that class for the school year.
  EtatEnvoiDeTest envoi;
  EXPECT_EQ(Requete(0x802A0100, 0, Creation("MARTIN", "anne", 40000, TableClasse().DonnerIdent(autre))), 1);
  EXPECT_EQ(Compteur(), 1);
  EXPECT_EQ(DonnerNombreEleves(), 1u);
  EXPECT_EQ(Lire(1).Historique, 0);
  EXPECT_EQ(Lire(1).MarqueCourant, 1);
  EXPECT_NE(Lire(1).MotDePasse.Lire(), motDePasse);
  ASSERT_EQ(envoi.serveur.reponses.size(), 1u);
  EXPECT_EQ(envoi.serveur.reponses[0].donnees, std::string("\x01\x01\0\0\0", 5));
  EXPECT_EQ(Appartenances(martin), (std::vector<TAppartenance>{{autre, S, S + 364}}));
  // A current student's identity: nothing, the counter as it was.
  EXPECT_FALSE(CreerEleve("martin", "ANNE", classe, 40000));
  EXPECT_EQ(Compteur(), 1);
  // A class that does not exist: nothing created.
  EXPECT_EQ(Requete(0x802A0100, 0, Creation("Durand", "Paul", 40000, 99)), 0);
  EXPECT_FALSE(CreerEleve("Durand", "Paul", autre + 50, 40000));
  EXPECT_EQ(DonnerNombreEleves(), 1u);
}

// A base without the membership table: the program's assignment refuses every membership.
class CycleDeVieEleveSansAppartenances : public CycleDeVieEleve {
 protected:
  void AvantBase() override { InitialiserClasse(); }
  void SetUp() override {
    CycleDeVieEleve::SetUp();
    essai::AppartenancesDeTest::Demarrer();
  }
};

TEST_F(CycleDeVieEleveSansAppartenances, ACreationWhoseMembershipFailsIsUndoneAndItsIdentNotGivenAgain) {
  const uint32_t classe = essai::AppartenancesDeTest::Classe("6A");
  ASSERT_NE(classe, 0u);
  ASSERT_EQ(TableRelationClasseEleve().Xi(), nullptr) << "the membership table is in the base";
  EXPECT_FALSE(CreerEleve("Martin", "Anne", classe, 40000));
  EXPECT_EQ(DonnerNombreEleves(), 0u);
  EXPECT_EQ(Compteur(), 1);
  EXPECT_TRUE(CreerEleve("Durand", "Paul", 0, 40000));
  EXPECT_EQ(table->IdentCourant(), 2u);
}

TEST_F(CycleDeVieEleve, AWholeRecordKeepsIdentAndPositionAndAHistoryNamesakeIsReplaced) {
  Creer("Martin", "Anne");
  Creer("Durand", "Paul");
  TArticleEleve h = Modele("Durand", "Luc");
  h.Historique = 1;
  Creer(h);
  Creer("Durand", "Marc");
  std::vector<std::pair<uint32_t, uint32_t>> transferts;
  ServicesEleve().TransfererHistoriqueEleve.Installer("essai", [&](uint32_t de, uint32_t vers) {
    transferts.emplace_back(de, vers);
  });
  ASSERT_NO_FATAL_FAILURE(MettreEnService());
  // A whole record from a client: the ident and file position stay whatever the record holds.
  const int32_t position = Lire(1).Position;
  TArticleEleve a = Modele("Martin", "Anne");
  a.Sexe = 1;
  std::vector<uint8_t> fichier(704);
  ASSERT_TRUE(table->VersFichier(table->DispositionCourante(), reinterpret_cast<const uint8_t*>(&a), fichier.data(), 1));
  octets_le::EcrireU32(fichier.data(), 77);
  EXPECT_EQ(Requete(0x802A0200, 1, fichier), 1);
  EXPECT_EQ(Lire(1).Ident, 1u);
  EXPECT_EQ(Lire(1).Position, position);
  EXPECT_EQ(Lire(1).Sexe, 1);
  // Durand Paul takes the history student Durand Luc's identity: that one goes, its previous
  // years to Paul.
  const uint32_t paul = table->DonnerReference(2), luc = table->DonnerReference(3);
  const auto prenom = [](const std::string& p) {
    std::vector<uint8_t> d(26, 0);
    EcrireTexteCourt(d.data(), 25, p);
    return d;
  };
  EXPECT_EQ(Requete(0x802A0202, 2, prenom("Luc")), 1);
  EXPECT_EQ(Lire(2).Prenom.Lire(), "Luc");
  EXPECT_EQ(DonnerNombreEleves(), 3u);
  EXPECT_EQ(table->DonnerReference(3), 0u);
  EXPECT_EQ(transferts, (std::vector<std::pair<uint32_t, uint32_t>>{{luc, paul}}));
  // A current student's identity is refused and nothing is written.
  EXPECT_EQ(Requete(0x802A0202, 2, prenom("Marc")), 0);
  EXPECT_EQ(Lire(2).Prenom.Lire(), "Luc");
  EXPECT_EQ(DonnerNombreEleves(), 3u);
}

// The guardians' unit beside the students: a guardian record goes with the last student that
// names it.
class CycleDeVieEleveResponsables : public essai::Responsable {
 protected:
  void AvantBase() override {
    essai::Responsable::AvantBase();
    essai::AppartenancesDeTest::Demarrer();
  }
  essai::AppartenancesDeTest appartenances;
};

TEST_F(CycleDeVieEleveResponsables, AListDeletionPutsInHistoryTheStudentsWithPreviousYearsAndDeletesTheOthers) {
  const uint32_t r7 = Reference(CreerResponsableEssai(ModeleResponsable("Martin", "Louis")));
  const uint32_t r8 = Reference(CreerResponsableEssai(ModeleResponsable("Durand", "Marc")));
  ASSERT_NE(r7, 0u);
  ASSERT_NE(r8, 0u);
  TArticleEleve a = Modele("Martin", "Anne");
  a.Responsables = r7;
  Creer(a);
  a = Modele("Martin", "Paul");
  a.Responsables = r7;
  Creer(a);
  a = Modele("Durand", "Luc");
  a.Responsables = r8;
  Creer(a);
  const uint32_t paul = table->DonnerReference(2);
  // Each student's data step notes whether guardian 7 was still there when it ran.
  struct TDonnees {
    uint32_t eleve;
    bool historique, responsable7;
    bool operator==(const TDonnees&) const = default;
  };
  std::vector<TDonnees> donnees;
  ServicesEleve().AHistoriqueAnneesPrecedentes.Installer("essai", [paul](uint32_t e) { return e == paul; });
  ServicesEleve().DonneesEleveSupprimees.Enregistrer(
      "essai", [&](uint32_t e, bool h) { donnees.push_back({e, h, responsables->Existe(r7)}); });
  EtatEnvoiDeTest envoi;
  EXPECT_EQ(Requete(0x802A0301, 0, Liste({1, 2, 3})), 1);
  ASSERT_EQ(envoi.serveur.reponses.size(), 1u);
  EXPECT_EQ(envoi.serveur.reponses[0].donnees, std::string("\x01\0\0\0\0", 5));
  EXPECT_EQ(DonnerNombreEleves(), 1u);
  const TArticleEleve reste = Lire(2);
  EXPECT_EQ(reste.Historique, 1);
  EXPECT_EQ(reste.Responsables, 0u);
  // Anne deleted while Paul still held guardian 7, then Paul's history dropped it; Luc held 8 alone.
  ASSERT_EQ(donnees.size(), 3u);
  EXPECT_TRUE(donnees[0].responsable7);
  EXPECT_EQ(donnees[1], (TDonnees{paul, true, true}));
  EXPECT_FALSE(donnees[2].responsable7);
  EXPECT_FALSE(responsables->Existe(r7));
  EXPECT_FALSE(responsables->Existe(r8));
}

// The new year's cleaning deletes every student, with its dependent data, only when the window
// asked for it; the students' counter then starts again.
TEST_F(CycleDeVieEleve, TheNewYearsCleaningDeletesEveryStudentOnlyWhenAsked) {
  for (const char* prenom : {"Anne", "Paul", "Luc"}) ASSERT_NE(Creer("Martin", prenom), 0u);
  std::vector<uint32_t> supprimes;
  ServicesEleve().DonneesEleveSupprimees.Enregistrer("essai", [&](uint32_t e, bool) { supprimes.push_back(e); });
  essai::NettoyerBaseDeTest();
  EXPECT_EQ(DonnerNombreEleves(), 3u);
  EXPECT_TRUE(supprimes.empty());
  TOptionsNettoyage options;
  options.SupprimerTousEleves = 1;
  essai::NettoyerBaseDeTest(options);
  EXPECT_EQ(DonnerNombreEleves(), 0u);
  EXPECT_EQ(supprimes.size(), 3u);
  EXPECT_EQ(Compteur(), 0);
}

}  // namespace
}  // namespace korvale
