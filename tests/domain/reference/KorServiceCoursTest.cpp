#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "domain/orders/KorOrdreReseau.h"
#include "domain/reference/KorRelationCoursProfesseur.h"
#include "domain/reference/KorService.h"
#include "domain/reference/KorServiceOperations.h"
#include "domain/structure/KorCours.h"
#include "network/orders/OrdreReseau.h"
#include "platform/AffichageMessage.h"
#include "tests/domain/reference/ServiceDeTest.h"

namespace korvale {
namespace {

using essai::JourScolaire;

// The services with the timetable's courses and their teachers; the user's answers to the
// questions come from a message box of the test (none: a server without screen).
class CoursService : public essai::ScolariteDeTest {
 protected:
  struct TAfficheurEssai : IAfficheurMessages {
    int32_t reponse = reponseOui;
    std::vector<std::string> questions;
    int32_t Afficher(const std::string& m, const std::string&, int32_t, uint32_t) override {
      questions.push_back(m);
      return reponse;
    }
    void AfficherDiffere(const std::string&, const std::string&, int32_t, uint8_t) override {}
  };
  void AvantBase() override {
    essai::ScolariteDeTest::AvantBase();
    crochetsCours_ = CrochetsCours();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserCours();
  }
  void TearDown() override {
    DefinirAfficheurMessages(nullptr);
    essai::ScolariteDeTest::TearDown();
    for (uint32_t famille : {0x460000u, 0x470000u, 0x670000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
    CrochetsCours() = crochetsCours_;
  }
  // A course of the subject for the class or the group, taught by `professeurs`.
  static uint32_t NouveauCours(uint32_t matiere, uint32_t classe, uint32_t groupe, std::vector<uint32_t> professeurs,
                               uint32_t duree = 2, uint8_t alternance = 2) {
    TArticleCours a{};
    a.Matiere = matiere;
    a.Classe = classe;
    a.Groupe = groupe;
    a.Place = 10;
    a.Duree = duree;
    a.Alternance = alternance;
    a.Domaine.Ajouter(1);
    if (!CreerCours(a)) return 0;
    const uint32_t cours = TableCours().NumeroCourant();
    for (uint32_t p : professeurs) EXPECT_TRUE(CreerRelationCoursProfesseur(cours, p));
    return cours;
  }
  static TArticleCours LireCours(uint32_t cours) {
    TArticleCours a{};
    CopierArticleXi(TableCours().Xi(), cours, &a);
    return a;
  }
  static std::vector<uint32_t> Professeurs(uint32_t cours) { return DonnerProfesseursDeCoursDeReference(cours); }

 private:
  TCrochetsCours crochetsCours_;
};

TEST_F(CoursService, ATeacherChangeMovesTheCoursesOnlyWhenTheUserSaysYes) {
  struct {
    const char* Nom;
    bool Ecran;
    int32_t Reponse;
    bool Contenu;
    bool Question, Suit;
  } const CAS[] = {
      {"yes", true, reponseOui, false, true, true},
      {"no", true, 2, false, true, false},
      {"no screen", false, 0, false, false, false},
      {"homework", true, reponseOui, true, false, false},
  };
  const uint32_t ancien = CreerP("ANCIEN"), nouveau = CreerP("NOUVEAU"), autre = CreerP("AUTRE");
  int n = 0;
  for (const auto& c : CAS) {
    SCOPED_TRACE(c.Nom);
    const uint32_t classe = CreerC("C" + std::to_string(++n)), matiere = CreerM("M" + std::to_string(n));
    const uint32_t s = CreerS(1, matiere, ancien, classe, 0);
    const uint32_t cours = NouveauCours(matiere, classe, 0, {ancien, autre});
    const uint32_t ailleurs = NouveauCours(matiere, classe, 0, {autre});  // not the service's teacher's
    ASSERT_NE(cours, 0u);
    CrochetsCours().AContenu.Installer("essai", [&c](uint32_t, const TypeDomaineHebdomadaire&) { return c.Contenu; });
    TAfficheurEssai afficheur;
    afficheur.reponse = c.Reponse;
    DefinirAfficheurMessages(c.Ecran ? &afficheur : nullptr);
    ASSERT_TRUE(TableService().SurReference(s, [&] { return ChangerProfesseurService(nouveau, true, false); }));
    DefinirAfficheurMessages(nullptr);
    EXPECT_EQ(LireS(s).Professeur, nouveau);
    EXPECT_EQ(afficheur.questions.size(), c.Question ? 1u : 0u);
    std::vector<uint32_t> attendus = {c.Suit ? nouveau : ancien, autre};
    std::sort(attendus.begin(), attendus.end());
    std::vector<uint32_t> lus = Professeurs(cours);
    std::sort(lus.begin(), lus.end());
    EXPECT_EQ(lus, attendus);
    EXPECT_EQ(Professeurs(ailleurs), std::vector<uint32_t>{autre});
  }
}

TEST_F(CoursService, ASubjectChangeCarriesTheCoursesOnYes) {
  const uint32_t prof = CreerP("PROF"), c = CreerC("6A"), maths = CreerM("MATHS"), physique = CreerM("PHYSIQUE");
  const uint32_t s = CreerS(1, maths, prof, c, 0);
  const uint32_t cours = NouveauCours(maths, c, 0, {prof});
  // Without screen the courses keep their subject.
  ASSERT_TRUE(TableService().SurReference(s, [&] { return ChangerMatiereService(physique); }));
  EXPECT_EQ(LireS(s).Matiere, physique);
  EXPECT_EQ(LireCours(cours).Matiere, maths);
  // Back to the old subject: the service has no course of physics, nothing asked.
  TAfficheurEssai afficheur;
  DefinirAfficheurMessages(&afficheur);
  ASSERT_TRUE(TableService().SurReference(s, [&] { return ChangerMatiereService(maths); }));
  EXPECT_TRUE(afficheur.questions.empty());
  ASSERT_TRUE(TableService().SurReference(s, [&] { return ChangerMatiereService(physique); }));
  EXPECT_EQ(afficheur.questions.size(), 1u);
  EXPECT_EQ(LireCours(cours).Matiere, physique);
}

TEST_F(CoursService, CoTeachingGivesTheCoursesTheServicesTeachersWithoutAsking) {
  const uint32_t p = CreerP("P"), q = CreerP("Q"), r = CreerP("R"), c = CreerC("6A"), maths = CreerM("MATHS");
  const uint32_t s = CreerS(1, maths, p, c, 0);
  const uint32_t cours = NouveauCours(maths, c, 0, {p});
  TAfficheurEssai afficheur;
  DefinirAfficheurMessages(&afficheur);
  ASSERT_TRUE(TableService().SurReference(s, [&] { return PasserEnCoEnseignement({q}); }));
  EXPECT_EQ(Professeurs(cours), (std::vector<uint32_t>{p, q}));
  ASSERT_TRUE(TableService().SurReference(s, [&] { return ModifierCoEnseignants({r}, {q}); }));
  EXPECT_EQ(Professeurs(cours), (std::vector<uint32_t>{p, r}));
  ASSERT_TRUE(TableService().SurReference(s, [&] { return QuitterCoEnseignement({r}, p); }));
  EXPECT_EQ(Professeurs(cours), std::vector<uint32_t>{p});
  EXPECT_TRUE(afficheur.questions.empty());
}

TEST_F(CoursService, DeletionTakesTheCoursesExceptInAListAndUnlinksTheLinkedServices) {
  const uint32_t p = CreerP("P"), c = CreerC("6A"), g = CreerG("LATIN"), maths = CreerM("MATHS"), latin = CreerM("LATIN");
  const uint32_t e = CreerE("ELEVE");
  ASSERT_TRUE(AffecterEleveAClasse(e, c, JourScolaire(9, 2), FIN_DES_TEMPS));
  AffecterEleveAGroupe(e, g, JourScolaire(9, 2), JourScolaire(6, 30));
  const uint32_t classe = CreerS(1, maths, p, c, 0);
  TArticleService modele;
  InitialiserArticleService(modele);
  modele.Matiere = latin;
  modele.Professeur = p;
  modele.Groupe = g;
  ASSERT_TRUE(CreerService(modele, {}, false));
  const uint32_t groupe = TableService().NumeroCourant();
  const std::vector<uint32_t> parties = ListerServicesRegroupes(groupe);
  ASSERT_EQ(parties.size(), 1u);
  ASSERT_TRUE(TableService().SurReference(parties[0], [&] { return LierService(classe); }));
  const uint32_t coursClasse = NouveauCours(maths, c, 0, {p});
  const uint32_t coursGroupe = NouveauCours(latin, 0, g, {p});
  // The list deletion leaves the courses; the class service's linked part loses its link.
  TListeNumerosLocale liste;
  AjouterEnFinDeListeNumeros(classe, liste.liste);
  SupprimerServices(liste.liste);
  EXPECT_TRUE(ExisteCours(coursClasse));
  EXPECT_EQ(LireS(parties[0]).Lien, 0u);
  // The deletion by number takes the group service's courses.
  EXPECT_TRUE(SupprimerServiceDeNumero(Numero(groupe)));
  EXPECT_FALSE(ExisteCours(coursGroupe));
  EXPECT_TRUE(ExisteCours(coursClasse));
}

TEST_F(CoursService, CourseVolumesCountAlternateWeeksByHalf) {
  const uint32_t p = CreerP("P"), c = CreerC("6A"), g = CreerG("LATIN"), maths = CreerM("MATHS"), latin = CreerM("LATIN");
  const uint32_t s = CreerS(1, maths, p, c, 0);
  const uint32_t groupe = CreerS(1, latin, p, 0, g);
  const uint32_t partie = CreerS(1, latin, p, c, g, Numero(groupe));
  ASSERT_NE(CreerS(0, CreerSM(maths, "Oral"), p, c, 0, Numero(s)), 0u);
  NouveauCours(maths, c, 0, {p}, 2, 2);     // every week: 2
  NouveauCours(maths, c, 0, {p}, 3, 0);     // week A: 1.5
  NouveauCours(maths, c, 0, {CreerP("Q")}, 4, 2);  // another teacher's
  NouveauCours(latin, 0, g, {p}, 1, 1);     // the group's, week B: 0.5
  EXPECT_DOUBLE_EQ(CalculerVolumeCoursService(s), 3.5);
  EXPECT_DOUBLE_EQ(CalculerVolumeCoursService(groupe), 0.5);
  EXPECT_DOUBLE_EQ(CalculerVolumeCoursService(partie), 0.5);
  EXPECT_DOUBLE_EQ(CalculerVolumeCoursClasse(c), 4.0);  // the sub-service repeats its main service
}

TEST_F(CoursService, HourlyVolumesFollowThePlacedCourses) {
  const uint32_t p = CreerP("P"), c = CreerC("6A"), g = CreerG("LATIN"), maths = CreerM("MATHS"), latin = CreerM("LATIN");
  const uint32_t s = CreerS(1, maths, p, c, 0);
  const uint32_t groupe = CreerS(1, latin, p, 0, g);
  const uint32_t partie = CreerS(1, latin, p, c, g, Numero(groupe));
  const uint32_t sous = CreerS(0, CreerSM(maths, "Oral"), p, c, 0, Numero(s));
  // A volume entered by hand on a service that no course places any more.
  const uint32_t sansCours = CreerS(1, CreerM("EPS"), p, c, 0);
  ASSERT_TRUE(TableService().SurReference(sansCours, [] {
    TArticleService a = ServiceCourant();
    a.VolumeHoraire = 6;
    return TableService().ModifierArticle(OctetsArticle(a), 0x0207);
  }));
  NouveauCours(maths, c, 0, {p}, 2, 2);  // every week: 2
  NouveauCours(maths, c, 0, {p}, 3, 0);  // week A: 1.5
  NouveauCours(latin, 0, g, {p}, 1, 1);  // week B: 0.5
  MettreAJourVolumesHorairesServices();
  EXPECT_EQ(LireS(s).VolumeHoraire, 4);  // 3.5 rounded
  EXPECT_EQ(LireS(groupe).VolumeHoraire, 1);
  EXPECT_EQ(DonnerVolumeHoraireService(partie), 1);  // the class part reads its group service
  EXPECT_EQ(LireS(sous).VolumeHoraire, 0);
  EXPECT_EQ(LireS(sansCours).VolumeHoraire, 0);
  EXPECT_EQ(DonnerTexteVolumeHoraireService(sansCours), "");
}

}  // namespace
}  // namespace korvale
