#include "screens/orientation/KorAffSaisieStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orientation/internships/KorRelationSessionDeStageClasse.h"
#include "domain/orientation/internships/KorRelationStageMaitreDeStage.h"
#include "domain/orientation/internships/KorSessionDeStage.h"
#include "domain/structure/KorProfesseur.h"
#include "tests/domain/orientation/internships/StagesDeTest.h"

namespace korvale {
namespace {

// The save's orders as the test sees them: the fields written, in order, and a field whose order
// the base refuses.
class SaisieEnregistree : public TSaisieDeStage {
 public:
  std::vector<int> Ecrits;
  int Refuse = -1;

 protected:
  bool EcrireChamp(TChampSaisieStage champ) override {
    Ecrits.push_back(champ);
    return champ != Refuse && TSaisieDeStage::EcrireChamp(champ);
  }
};

class SaisieStage : public essai::MaitresDeStage {
 protected:
  void AvantBase() override {
    essai::MaitresDeStage::AvantBase();
    InitialiserProfesseur();
  }
  void SetUp() override {
    essai::MaitresDeStage::SetUp();
    eleve = DonnerReferenceEleve(Creer("MARTIN", "Lou"));
    classe = Classe("3A");
    session = Session("Mai", DonnerTypeDeStageParDefaut());
    ASSERT_TRUE(CreerSujetDeStage("Vente"));
    sujet = TableSujetDeStage().NumeroCourant();
    ASSERT_TRUE(CreerSujetDeStage("Accueil"));
    autreSujet = TableSujetDeStage().NumeroCourant();
    ASSERT_TRUE(CreerEntreprise("Menuiserie"));
    autre = TableEntreprise().NumeroCourant();
    martin = Maitre(entreprise, "MARTIN", "Jean");
    durand = Maitre(entreprise, "DURAND", "Luc");
    perrin = Maitre(autre, "PERRIN", "Marc");
  }
  static uint32_t Session(const std::string& libelle, uint32_t type) {
    return CreerSessionDeStage(libelle) && ModifierTypeDeStageSessionDeStage(type) ? TableSessionDeStage().NumeroCourant() : 0;
  }
  static uint32_t Maitre(uint32_t societe, const std::string& nom, const std::string& prenoms) {
    return CreerMaitreDeStage(societe, nom, prenoms) ? TableMaitreDeStage().NumeroCourant() : 0;
  }
  // An internship of the student in the company on the subject, with its masters.
  uint32_t Stage(std::vector<uint32_t> maitres, double debut = 0) {
    TArticleStage s{};
    s.NumeroEleve = eleve;
    s.NumeroSessionDeStage = session;
    s.NumeroEntreprise = entreprise;
    s.NumeroSujetDeStage = sujet;
    s.DateDebut = debut;
    if (!CreerStageSurModele(s)) return 0;
    const uint32_t stage = TableStage().NumeroCourant();
    for (uint32_t m : maitres)
      if (!CreerRelationStageMaitreDeStage(stage, m)) return 0;
    return stage;
  }
  uint32_t eleve = 0, classe = 0, session = 0, sujet = 0, autreSujet = 0, autre = 0, martin = 0, durand = 0, perrin = 0;
};

// Edits mark their field while it differs from the base: a value edited back is no change, a
// detailed subject retyped in another case or with other accents is none, a company change empties
// the masters.
TEST_F(SaisieStage, EditsMarkTheirFieldWhileTheyDiffer) {
  const uint32_t stage = Stage({martin, durand}, 45000);
  TSaisieDeStage s;
  s.Initialiser(stage, eleve, classe, 0);
  EXPECT_FALSE(s.EstModifie());
  EXPECT_EQ(s.MaitresDeStageSaisis, (std::vector<uint32_t>{std::min(martin, durand), std::max(martin, durand)}));
  s.DefinirSujet(autreSujet);
  EXPECT_TRUE(s.EstModifie());
  s.DefinirSujet(sujet);
  EXPECT_FALSE(s.EstModifie()) << "edited back";
  ASSERT_TRUE(LireArticleXi(TableStage().Xi(), stage));
  ASSERT_TRUE(ModifierSujetDetailleStage(0, "Vente en boutique"));
  s.Initialiser(stage, eleve, classe, 0);
  ASSERT_EQ(s.SujetDetaille, "Vente en boutique");
  s.DefinirSujetDetaille("  VENTE EN BOUTIQUE ");
  EXPECT_FALSE(s.EstChampModifie(CSS_SujetDetaille));
  s.DefinirSujetDetaille("Vente en atelier");
  EXPECT_TRUE(s.EstChampModifie(CSS_SujetDetaille));
  s.SupprimerMaitreDeStage(5);
  EXPECT_EQ(s.DonnerNombreMaitresDeStage(), 2);
  s.AjouterMaitreDeStage(martin);
  EXPECT_EQ(s.DonnerNombreMaitresDeStage(), 2) << "a master already there is not added again";
  s.DefinirEntreprise(autre);
  EXPECT_EQ(s.DonnerNombreMaitresDeStage(), 0);
  EXPECT_TRUE(s.EstModifie());
  EXPECT_TRUE(s.EstChampModifie(CSS_Maitres));
}

// The changed fields go out in the order 0, 1, 2, 3, 4, 5, 7, the masters, 8, 9; a refused end date
// keeps that field alone marked, and a second save sends it alone.
TEST_F(SaisieStage, TheSaveSendsOneOrderPerFieldInItsOrder) {
  ASSERT_TRUE(CreerOffreDeStage(autre, DonnerTypeDeStageParDefaut(), sujet));
  const uint32_t offre = TableOffreDeStage().NumeroCourant();
  ASSERT_TRUE(CreerProfesseur("DUPONT", "Anne"));
  const uint32_t professeur = TableProfesseur().NumeroCourant();
  const uint32_t stage = Stage({martin});
  SaisieEnregistree s;
  s.Initialiser(stage, eleve, classe, 0);
  s.DefinirEtat(ES_EnCours);
  s.DefinirSignatureConvention(true);
  s.DefinirProfesseurReferent(professeur);
  s.DefinirDateFin(45010);
  s.DefinirDateDebut(45000);
  s.DefinirOffre(offre);  // its company and subject
  s.DefinirSujet(autreSujet);
  s.DefinirSujetDetaille("Accueil des clients");
  s.AjouterMaitreDeStage(perrin);
  s.Refuse = CSS_DateFin;
  const auto erreur = s.Enregistrer();
  ASSERT_TRUE(erreur.has_value());
  EXPECT_EQ(s.Ecrits, (std::vector<int>{0, 1, 2, 3, 4, 5, 7, 6, 8, 9}));
  EXPECT_EQ(s.Modifications, 1u << CSS_DateFin);
  const TArticleStage ecrit = CopieArticle<TArticleStage>(TableStage(), stage);
  EXPECT_EQ(ecrit.DateDebut, 45000);
  EXPECT_EQ(ecrit.DateFin, 0);
  EXPECT_EQ(ecrit.NumeroOffreDeStage, offre);
  EXPECT_EQ(ecrit.NumeroEntreprise, autre);
  EXPECT_EQ(ecrit.NumeroSujetDeStage, autreSujet);
  EXPECT_EQ(ecrit.NumeroProfesseur, professeur);
  EXPECT_EQ(+ecrit.Etat, +ES_EnCours);
  EXPECT_EQ(+ecrit.SignatureConvention, 1);
  // The offer's company emptied the masters: the one added replaces the former one.
  EXPECT_EQ(DonnerMaitresDeStageDuStage(stage), (std::vector<uint32_t>{perrin}));

  s.Ecrits.clear();
  s.Refuse = -1;
  EXPECT_FALSE(s.Enregistrer().has_value());
  EXPECT_EQ(s.Ecrits, (std::vector<int>{1}));
  EXPECT_FALSE(s.EstModifie());
}

// A company change empties the masters; the save removes the former relations; a start date of 0
// with the four references saves and sends no date order.
TEST_F(SaisieStage, ACompanyChangeRemovesTheFormerMasters) {
  const uint32_t stage = Stage({martin, durand});
  SaisieEnregistree s;
  s.Initialiser(stage, eleve, classe, 0);
  s.DefinirEntreprise(autre);
  s.AjouterMaitreDeStage(perrin);
  EXPECT_FALSE(s.Enregistrer().has_value());
  EXPECT_EQ(s.Ecrits, (std::vector<int>{CSS_Entreprise, CSS_Maitres}));
  EXPECT_EQ(DonnerMaitresDeStageDuStage(stage), (std::vector<uint32_t>{perrin}));
  EXPECT_EQ(CopieArticle<TArticleStage>(TableStage(), stage).DateDebut, 0);
}

// A new internship without a session: the class's one session is taken; with two the caller is
// offered both; with none the save is refused for want of a session, the other lacks listed too.
TEST_F(SaisieStage, ANewInternshipTakesItsClassSession) {
  ASSERT_TRUE(CreerRelationSessionDeStageClasse(session, classe));
  SaisieEnregistree s;
  s.Initialiser(0, eleve, classe, 0);
  EXPECT_EQ(s.Saisie.NumeroSessionDeStage, session);
  EXPECT_EQ(s.DonnerLibelleSession(), "Mai");
  EXPECT_TRUE(s.EstChampModifie(CSS_DateDebut) && s.EstChampModifie(CSS_DateFin)) << "the session's dates";
  s.DefinirEntreprise(entreprise);
  s.DefinirSujet(sujet);
  s.AjouterMaitreDeStage(martin);
  EXPECT_FALSE(s.Enregistrer().has_value());
  ASSERT_NE(s.Stage, 0u);
  EXPECT_EQ(DonnerMaitresDeStageDuStage(s.Stage), (std::vector<uint32_t>{martin}));

  const uint32_t juin = Session("Juin", DonnerTypeDeStageParDefaut());
  ASSERT_TRUE(CreerRelationSessionDeStageClasse(juin, classe));
  s.Initialiser(0, eleve, classe, 0);
  EXPECT_EQ(s.Saisie.NumeroSessionDeStage, 0u);
  EXPECT_EQ(s.SessionsProposees, (std::vector<uint32_t>{session, juin}));

  const uint32_t seule = Classe("3B");
  s.Ecrits.clear();
  s.Initialiser(0, eleve, seule, 0);
  s.DefinirEntreprise(entreprise);
  s.DefinirSujet(sujet);
  const auto erreur = s.Enregistrer();
  ASSERT_TRUE(erreur.has_value());
  EXPECT_EQ(erreur->Details, (std::vector<std::string>{" - session de stage absente", " - date de d\xE9" "but absente",
                                                         " - date de fin absente"}));
  EXPECT_TRUE(s.Ecrits.empty());
}

// Of two class sessions the one chosen gives the new internship its dates, which then saves; a
// session the class does not offer, or a stored internship, keeps its session.
TEST_F(SaisieStage, TheChosenSessionOfANewInternshipIsSaved) {
  const uint32_t juin = Session("Juin", DonnerTypeDeStageParDefaut());
  ASSERT_TRUE(ModifierDateDebutSessionDeStage(46900) && ModifierDateFinSessionDeStage(46904));
  ASSERT_TRUE(CreerRelationSessionDeStageClasse(session, classe));
  ASSERT_TRUE(CreerRelationSessionDeStageClasse(juin, classe));
  SaisieEnregistree s;
  s.Initialiser(0, eleve, classe, 0);
  ASSERT_EQ(s.Saisie.NumeroSessionDeStage, 0u);
  s.DefinirSession(Session("Hors classe", DonnerTypeDeStageParDefaut()));
  EXPECT_EQ(s.Saisie.NumeroSessionDeStage, 0u) << "not a session of the class";
  s.DefinirSession(juin);
  EXPECT_EQ(s.Saisie.NumeroSessionDeStage, juin);
  EXPECT_EQ(double{s.Saisie.DateDebut}, 46900);
  EXPECT_EQ(double{s.Saisie.DateFin}, 46904);
  s.DefinirEntreprise(entreprise);
  s.DefinirSujet(sujet);
  EXPECT_FALSE(s.Enregistrer().has_value());
  ASSERT_NE(s.Stage, 0u);
  EXPECT_EQ(CopieArticle<TArticleStage>(TableStage(), s.Stage).NumeroSessionDeStage, juin);
  s.Initialiser(s.Stage, eleve, classe, 0);
  s.DefinirSession(session);
  EXPECT_EQ(s.Saisie.NumeroSessionDeStage, juin) << "a stored internship keeps its session";
}

// No offer of the session's type with a free place: none available.
TEST_F(SaisieStage, OffersAvailableByType) {
  TSaisieDeStage s;
  s.Initialiser(0, eleve, classe, session);
  EXPECT_TRUE(s.AucuneOffreDisponible());
  ASSERT_TRUE(CreerOffreDeStage(entreprise, DonnerTypeDeStageParDefaut(), sujet));
  EXPECT_FALSE(s.AucuneOffreDisponible());
}

}  // namespace
}  // namespace korvale
