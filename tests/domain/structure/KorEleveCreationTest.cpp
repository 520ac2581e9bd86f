#include "domain/structure/KorEleveCreation.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "database/xi/Xi.h"
#include "domain/structure/KorEleveLogins.h"
#include "tests/domain/structure/EleveDeTest.h"
#include "tests/network/orders/ServeurFactice.h"

namespace korvale {
namespace {

// A class table reduced to what a student's creation looks at, for when no class unit has
// registered one.
#pragma pack(push, 1)
struct TArticleClasseEleveEssai {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<30> Nom;
};
#pragma pack(pop)
#define CHAMPS_CLASSE_ELEVE_ESSAI(X) X(Ident, champ::Valeur) X(Nom, champ::Texte)
KORVALE_CHAMPS_TABLE(ChampClasseEleveEssai, TArticleClasseEleveEssai, CHAMPS_CLASSE_ELEVE_ESSAI)
inline constexpr TDispositionFichier DISPOSITIONS_CLASSE_ELEVE_ESSAI[] = {{{}, 35}};
inline constexpr TCleTable CLES_CLASSE_ELEVE_ESSAI[] = {{true, {KORVALE_SEGMENT(TArticleClasseEleveEssai, Ident, ComparerCardinaux)}},
                                                  {false, {KORVALE_SEGMENT(TArticleClasseEleveEssai, Position, ComparerEntiers)}}};
inline constexpr TDescriptionTable DESCRIPTION_CLASSE_ELEVE_ESSAI = {
    .Extension = ".CLA", .Code = 14, .TailleMemoire = sizeof(TArticleClasseEleveEssai), .Champs = ChampClasseEleveEssai::CHAMPS,
    .Dispositions = DISPOSITIONS_CLASSE_ELEVE_ESSAI, .Cles = CLES_CLASSE_ELEVE_ESSAI, .ClePosition = 2};
static_assert(EstDescriptionValide(DESCRIPTION_CLASSE_ELEVE_ESSAI));

class CycleDeVieEleve : public essai::Eleve {
 protected:
  void AvantBase() override {
    const TTableDomaine* classes = DonnerTableDomaine(".CLA");
    EnregistrerTableDomaine(classes ? classes->Description() : DESCRIPTION_CLASSE_ELEVE_ESSAI);
  }
  // A class of the base (the first one, created when there is none).
  uint32_t UneClasse() {
    TTableDomaine& classes = *DonnerTableDomaine(".CLA");
    if (classes.Nombre() == 0) {
      std::vector<uint8_t> a(classes.Description().TailleMemoire);
      classes.InitialiserArticle(a.data());
      EXPECT_TRUE(classes.Creer(a.data()));
    }
    LirePremierXi(classes.Xi(), 0);
    return classes.NumeroCourant();
  }
  int32_t& Compteur() { return DonnerInfosBase(0).Compteurs[35]; }
  std::vector<std::tuple<uint32_t, uint32_t, double, double>> inscriptions;
  void SuivreInscriptions(bool reussir = true) {
    ServicesEleve().DebutAnneeScolaire.Installer("essai", [] { return 46000.0; });
    ServicesEleve().AffecterEleveAClasse.Installer("essai", [this, reussir](uint32_t e, uint32_t c, double d, double f) {
      inscriptions.emplace_back(e, c, d, f);
      return reussir;
    });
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
};

TEST_F(CycleDeVieEleve, ACreationRevivesTheHistoryStudentOfItsIdentityWithoutANewIdent) {
  SuivreInscriptions();
  const uint32_t classe = UneClasse();
  ASSERT_TRUE(CreerEleve("  Martin ", "Anne", classe, 40000));
  const uint32_t martin = table->NumeroCourant();
  EXPECT_EQ(EleveCourant().Nom.Lire(), "Martin");
  EXPECT_EQ(EleveCourant().IdentSconetT, -1);
  EXPECT_EQ(DonnerLoginEleve(), "MARTIN");
  EXPECT_EQ(DonnerMotDePasseEleve().size(), 6u);
  EXPECT_EQ(DonnerLogin2Eleve().size(), 16u);
  ASSERT_TRUE(MettreEleveEnHistorique());
  EXPECT_EQ(Lire(1).Historique, 1);
  EXPECT_EQ(Lire(1).MarqueCourant, 0);
  const std::string motDePasse = Lire(1).MotDePasse.Lire();
  // The same identity in other case: the history student comes back.
  EtatEnvoiDeTest envoi;
  EXPECT_EQ(Requete(0x802A0100, 0, Creation("MARTIN", "anne", 40000, DonnerTableDomaine(".CLA")->DonnerIdent(classe))), 1);
  EXPECT_EQ(Compteur(), 1);
  EXPECT_EQ(DonnerNombreEleves(), 1u);
  EXPECT_EQ(Lire(1).Historique, 0);
  EXPECT_EQ(Lire(1).MarqueCourant, 1);
  EXPECT_NE(Lire(1).MotDePasse.Lire(), motDePasse);
  ASSERT_EQ(envoi.serveur.reponses.size(), 1u);
  EXPECT_EQ(envoi.serveur.reponses[0].donnees, std::string("\x01\x01\0\0\0", 5));
  ASSERT_EQ(inscriptions.size(), 2u);
  EXPECT_EQ(inscriptions[1], std::make_tuple(martin, classe, 46000.0, 46364.0));
  // A current student's identity: nothing, the counter as it was.
  EXPECT_FALSE(CreerEleve("martin", "ANNE", classe, 40000));
  EXPECT_EQ(Compteur(), 1);
  // A class that does not exist: nothing created.
  EXPECT_EQ(Requete(0x802A0100, 0, Creation("Durand", "Paul", 40000, 99)), 0);
  EXPECT_FALSE(CreerEleve("Durand", "Paul", classe + 50, 40000));
  EXPECT_EQ(DonnerNombreEleves(), 1u);
}

TEST_F(CycleDeVieEleve, ACreationWhoseMembershipFailsIsUndoneAndItsIdentNotGivenAgain) {
  SuivreInscriptions(false);
  const uint32_t classe = UneClasse();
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

TEST_F(CycleDeVieEleve, AListDeletionPutsInHistoryTheStudentsWithPreviousYearsAndDeletesTheOthers) {
  TArticleEleve a = Modele("Martin", "Anne");
  a.Responsables = 7;  // no guardian unit here: the record number is kept as it stands
  Creer(a);
  a = Modele("Martin", "Paul");
  a.Responsables = 7;
  Creer(a);
  a = Modele("Durand", "Luc");
  a.Responsables = 8;
  Creer(a);
  const uint32_t paul = table->DonnerReference(2);
  std::vector<uint32_t> responsablesSupprimes;
  std::vector<std::pair<uint32_t, bool>> donnees;
  ServicesEleve().AHistoriqueAnneesPrecedentes.Installer("essai", [paul](uint32_t e) { return e == paul; });
  ServicesEleve().SupprimerResponsable.Installer("essai", [&](uint32_t r) { responsablesSupprimes.push_back(r); });
  ServicesEleve().DonneesEleveSupprimees.Enregistrer("essai", [&](uint32_t e, bool h) { donnees.emplace_back(e, h); });
  EtatEnvoiDeTest envoi;
  EXPECT_EQ(Requete(0x802A0301, 0, Liste({1, 2, 3})), 1);
  ASSERT_EQ(envoi.serveur.reponses.size(), 1u);
  EXPECT_EQ(envoi.serveur.reponses[0].donnees, std::string("\x01\0\0\0\0", 5));
  EXPECT_EQ(DonnerNombreEleves(), 1u);
  const TArticleEleve reste = Lire(2);
  EXPECT_EQ(reste.Historique, 1);
  EXPECT_EQ(reste.Responsables, 0u);
  // Anne deleted while Paul still held guardian 7, then Paul's history dropped it; Luc held 8 alone.
  EXPECT_EQ(responsablesSupprimes, (std::vector<uint32_t>{7, 8}));
  ASSERT_EQ(donnees.size(), 3u);
  EXPECT_EQ(donnees[1], std::make_pair(paul, true));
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
