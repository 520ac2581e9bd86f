// The rows of the transcript-appreciation screen: their sort keys, and their building for a
// class service, per sub-service when the class's template asks for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/grades/KorAppreciation.h"
#include "domain/grades/KorBulletin.h"
#include "domain/grades/KorMaquetteReleve.h"
#include "domain/grades/KorSousMatiere.h"
#include "domain/orders/KorOrdresClasse.h"
#include "domain/orders/KorOrdresMaquetteReleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorGroupe.h"
#include "tests/domain/grades/MoyennesDeTest.h"

namespace korvale {
namespace {

using essai::N;

// Lines of ten characters, as an editor of that width would wrap them.
class EditeurDixCaracteres : public IEditeurAppreciationReleve {
 public:
  std::vector<std::string> Lignes(const std::string& texte) override {
    std::vector<std::string> lignes;
    for (size_t i = 0; i < texte.size(); i += 10) lignes.push_back(texte.substr(i, 10));
    return lignes;
  }
};

TEST(LignesReleve, LesClesDeTri) {
  TLigneReleve l;
  l.PositionEleve = 3;
  l.PositionSousMatiere = 2;
  l.DevoirsNotes = 4;
  l.Moyenne = N(12);
  struct Cas {
    const char* colonne;
    uint32_t attendue;
  };
  for (const Cas& c : {Cas{"ColNomEleve", 0u - 3003u}, Cas{"Inconnue", 0u - 3003u}, Cas{"ColNomClasse", 0u - 5001u},
                       Cas{"ColNbDevoirs", 4}, Cas{"ColMoyenneEleve", N(12)}, Cas{"ColAffichageAppreciation", 0}})
    EXPECT_EQ(CalculerCleLigneReleve(l, c.colonne, 5), c.attendue) << c.colonne;

  // Sorted larger key first: names ascending, counts and averages descending, a code before
  // every real average.
  struct Tri {
    const char* colonne;
    std::vector<uint32_t> eleves;  // student positions in the order expected
  };
  const auto ligne = [](uint32_t position, uint32_t devoirs, TNote moyenne) {
    TLigneReleve x;
    x.PositionEleve = position, x.DevoirsNotes = devoirs, x.Moyenne = moyenne, x.Principal = 1, x.Service = 1;
    return x;
  };
  for (const Tri& t : {Tri{"ColNomEleve", {1, 2, 3, 4}}, Tri{"ColNbDevoirs", {2, 4, 1, 3}},
                       Tri{"ColMoyenneEleve", {3, 4, 1, 2}}}) {
    TResumeReleve resume;
    resume.ColonneTri = t.colonne;
    resume.Lignes = {ligne(1, 3, N(9, 50)), ligne(2, 7, N(8)), ligne(3, 0, NOTE_ABSENT), ligne(4, 5, N(15))};
    DefinirResumeReleve(&resume);
    TrierLignesReleve();
    std::vector<uint32_t> ordre;
    for (const TLigneReleve& x : resume.Lignes) ordre.push_back(x.PositionEleve);
    EXPECT_EQ(ordre, t.eleves) << t.colonne;
  }
  DefinirResumeReleve(nullptr);
  // No screen: nothing to do, no crash.
  ConstruireLignesReleve(1, 1, true);
  CalculerLignesAppreciation(1, 1);
  EXPECT_EQ(RechercherLigneReleve(1, 1), nullptr);
}

class LignesReleveServies : public essai::MoyennesDeTest {
 protected:
  void AvantBase() override {
    MoyennesDeTest::AvantBase();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserOrdresClasse();
    InitialiserMaquetteReleve();
    InitialiserBulletin();
    InitialiserAppreciation();
  }
  void TearDown() override {
    DefinirResumeReleve(nullptr);
    for (uint32_t famille : {0x100000u, 0x390000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
    MoyennesDeTest::TearDown();
  }
};

TEST_F(LignesReleveServies, LesLignesDUnServiceDeClasse) {
  const uint32_t albert = Eleve("ALBERT", classe), bruno = Eleve("BRUNO", classe);
  ASSERT_NE(Devoir(service, {{albert, N(14)}, {bruno, NOTE_ABSENT}}), 0u);
  ASSERT_NE(Devoir(service, {{albert, N(10)}, {bruno, N(8)}}), 0u);
  ASSERT_TRUE(CreerAppreciation(albert, classe, service, "Tres bon trimestre", 1, 0));
  EditeurDixCaracteres editeur;
  TResumeReleve resume;
  resume.ColonneTri = "ColMoyenneEleve";
  resume.Editeur = &editeur;
  DefinirResumeReleve(&resume);
  ConstruireLignesReleve(service, 1, true);
  ASSERT_EQ(resume.Lignes.size(), 2u);
  EXPECT_EQ(resume.Professeur, prof);
  EXPECT_EQ(resume.SousMatiere, 0u);
  // ALBERT first (12.00 over 8.00), with his two lines; BRUNO one real grade.
  const TLigneReleve& a = resume.Lignes[0];
  EXPECT_EQ(a.Moyenne, N(12));
  EXPECT_EQ(a.DevoirsNotes, 2u);
  EXPECT_EQ(a.Lignes, 2u);
  EXPECT_EQ(a.Appreciation, (std::vector<std::string>{"Tres bon t", "rimestre"}));
  EXPECT_EQ(a.Modifiable, 1);  // the administration, a main service without sub-service
  EXPECT_EQ(resume.Lignes[1].DevoirsNotes, 1u);
  EXPECT_EQ(resume.Lignes[1].Lignes, 1u);
  EXPECT_TRUE(resume.Lignes[1].Appreciation.empty());
  // The class's average and the year's (the only grades are the first trimester's).
  EXPECT_EQ(resume.MoyenneClasse, N(10));
  EXPECT_EQ(resume.ValeurF, N(10));
  std::string moyenne, e, f;
  FormaterValeursReleve(moyenne, e, f);
  EXPECT_EQ(moyenne, NoteVersChaine(N(10), false, false));
  EXPECT_EQ(f, NoteVersChaine(N(10), false, false));
  // Without an editor, the whole text is one line and the minimum stands.
  resume.Editeur = nullptr;
  CalculerLignesAppreciation(1, 1);
  EXPECT_EQ(resume.Lignes[0].Lignes, 1u);
  EXPECT_EQ(resume.Lignes[0].Appreciation, std::vector<std::string>{"Tres bon trimestre"});
}

// The class's template shows the appreciations per sub-service: a row per sub-service after its
// main row, sorting with its student's main row, and only the sub-service rows editable.
TEST_F(LignesReleveServies, LesLignesParSousService) {
  const uint32_t albert = Eleve("ALBERT", classe), bruno = Eleve("BRUNO", classe);
  const uint32_t algebre = SousService(service, CreerSM(maths, "Algebre"));
  ASSERT_NE(algebre, 0u);
  ASSERT_NE(Devoir(service, {{albert, N(9)}, {bruno, N(15)}}), 0u);
  ASSERT_TRUE(CreerMaquetteReleve("Par sous-service"));
  const uint32_t maquette = TableMaquetteReleve().NumeroCourant();
  ASSERT_TRUE(ExecuterOrdreChampParIdent<TOrdreModifierAfficherAppreciationParSousServiceMaquetteReleve>(
      TableMaquetteReleve(), maquette, true));
  ASSERT_TRUE(TableClasse().SurReference(classe, [&] { return ModifierMaquetteReleveClasse(maquette); }));
  TResumeReleve resume;
  resume.ColonneTri = "ColMoyenneEleve";
  DefinirResumeReleve(&resume);
  ConstruireLignesReleve(service, 1, false);
  ASSERT_EQ(resume.Lignes.size(), 4u);
  std::vector<std::pair<uint32_t, uint32_t>> ordre;
  for (const TLigneReleve& l : resume.Lignes) ordre.emplace_back(l.Service, l.Modifiable);
  // BRUNO (15.00) then ALBERT (9.00), each main row before its sub-service's.
  EXPECT_EQ(ordre, (std::vector<std::pair<uint32_t, uint32_t>>{{service, 0}, {algebre, 1}, {service, 0}, {algebre, 1}}));
  EXPECT_EQ(resume.Lignes[0].PositionEleve, resume.Lignes[1].PositionEleve);
  EXPECT_EQ(resume.Lignes[1].Cle, resume.Lignes[0].Cle);
  EXPECT_EQ(resume.Lignes[1].Classe, classe);
}

// A group service: the rows of each class part's students, each with its part's class.
TEST_F(LignesReleveServies, LesLignesDUnServiceDeGroupe) {
  const uint32_t autre = CreerC("6B"), g = CreerG("LATIN");
  const uint32_t albert = Eleve("ALBERT", classe), bruno = Eleve("BRUNO", autre);
  for (uint32_t e : {albert, bruno}) AffecterEleveAGroupe(e, g, essai::JourScolaire(9, 2), FIN_DES_TEMPS);
  const uint32_t latin = Service(CreerM("LATIN"), prof, 0, g);
  ASSERT_NE(latin, 0u);
  ASSERT_EQ(ListerServicesRegroupes(latin).size(), 2u);
  TResumeReleve resume;
  resume.ColonneTri = "ColNomClasse";
  DefinirResumeReleve(&resume);
  ConstruireLignesReleve(latin, 1, false);
  ASSERT_EQ(resume.Lignes.size(), 2u);
  // 6A before 6B in the class order.
  EXPECT_EQ(resume.Lignes[0].Classe, classe);
  EXPECT_EQ(resume.Lignes[1].Classe, autre);
  EXPECT_NE(resume.Lignes[0].Service, resume.Lignes[1].Service);
  EXPECT_EQ(resume.Professeur, prof);
}

}  // namespace
}  // namespace korvale
