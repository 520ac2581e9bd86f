#include "screens/exchange/EcnCorrespondanceCahierTexte.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationCoursProfesseur.h"
#include "domain/structure/KorEleveParcours.h"
#include "exchange/bases/ChangementsClasse.h"
#include "exchange/bases/LecteursGEP.h"
#include "exchange/bases/windows/EcnMAJElevesPostImportGEP.h"
#include "screens/InitialisationEcrans.h"
#include "tests/domain/reference/ServiceDeTest.h"
#include "tests/exchange/FrancaisDeTest.h"
#include "tests/platform/AfficheurMessagesDeTest.h"
#include "toolkit/print/ImprimanteFichier.h"
#include "toolkit/print/LumPrinter.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "tests/domain/orientation/homework/CahierDeTextesDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"
#include "ui/forms/AjustementFiches.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/lists/LumStringList.h"

namespace korvale {
namespace {

using essai::Semaines;

// Two contents of an old course of teacher MARTIN and a content of another old course, in the
// homework book; the copy of the courses taken before the import; the user's answers to the
// questions from a message box of the test.
class EcnCorrespondanceCahierTexteTest : public essai::CahierDeTextesDeTest {
 protected:
  struct TAfficheurEssai : IAfficheurMessages {
    std::vector<int32_t> reponses;  // taken in order; none left: yes
    std::vector<std::string> messages;
    int32_t Afficher(const std::string& m, const std::string&, int32_t, uint32_t) override {
      messages.push_back(m);
      if (reponses.empty()) return reponseOui;
      const int32_t r = reponses.front();
      reponses.erase(reponses.begin());
      return r;
    }
    void AfficherDiffere(const std::string&, const std::string&, int32_t, uint8_t) override {}
  };
  void SetUp() override {
    InitialiserComposantsUI();
    CahierDeTextesDeTest::SetUp();
    DefinirAfficheurMessages(&afficheur);
    ancien = NouveauCours(2);
    ASSERT_TRUE(CreerProfesseur("MARTIN", "Paul"));
    ASSERT_TRUE(CreerRelationCoursProfesseur(ancien, TableProfesseur().NumeroCourant()));
    premier = Contenu(ancien, Semaines({1}), "Chapitre 1");
    second = Contenu(ancien, Semaines({2}), "Chapitre 2");
    ASSERT_NE(Travail(second, "Exercice 3", 45000), 0u);
    autre = Contenu(NouveauCours(6), Semaines({1}), "Seul");
    copie = CopierCoursDeLaBase();
    nouveau = NouveauCours(4, 1);
  }
  void TearDown() override {
    DefinirAfficheurMessages(nullptr);
    CrochetChoixCoursCahierTexte().Vider();
    ServicesFicheCorrespondanceCahierTexte().Executer.Vider();
    CahierDeTextesDeTest::TearDown();
  }
  // The client point of the middle of the cell of column `nom` on list row `row`.
  static TPoint Point(TLumStringList& liste, const std::string& nom, int32_t row) {
    const TRect r = liste.DonnerRectCellule(liste.DonnerPositionAffichageColonne(liste.DonnerNumeroColonne(nom)) - 1, row);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  // The list row of the old-course line of `cours`.
  static int32_t RangeeAncienCours(const TFicheCorrespondanceCahierTexte& fiche, uint32_t cours) {
    for (int32_t rang = 0; rang < fiche.NombreLignes(); ++rang)
      if (fiche.Ligne(rang).LigneAncienCours && fiche.Ligne(rang).AncienCours == cours) return rang + 2;
    return -1;
  }

  TAfficheurEssai afficheur;
  uint32_t ancien = 0, premier = 0, second = 0, autre = 0, nouveau = 0;
  TCopieCoursImport copie;
};

TEST_F(EcnCorrespondanceCahierTexteTest, ClicksOpenAnOldCourseAndChooseItsNewCourse) {
  TSessionHeadless s;
  TFicheCorrespondanceCahierTexte fiche(copie, {premier, second, autre});
  TFormCorrespondanceCahierTexte forme(nullptr, fiche);
  TLumStringList& liste = *forme.Liste;
  forme.Show();
  s.processMessages();
  // Two headers (MARTIN's and the one of no teacher), two old courses; the contents folded.
  ASSERT_EQ(fiche.NombreLignes(), 4);
  EXPECT_EQ(liste.RowCount(), 4 + 2);
  const int32_t rangee = RangeeAncienCours(fiche, ancien);
  ASSERT_GE(rangee, 2);
  // The rows leave room below them: the title column takes the scroll bar's width.
  EXPECT_EQ(liste.DonnerLargeurColonneParNom("TitreCDT"), 97 + LargeurBarreDefilement);

  // A click on the old course's description shows its two contents under it.
  s.click(&liste, Point(liste, "TitreCDT", rangee));
  ASSERT_EQ(fiche.NombreLignes(), 6);
  EXPECT_EQ(liste.RowCount(), 6 + 2);
  EXPECT_TRUE(fiche.Ligne(rangee - 2).Ouverte);
  EXPECT_EQ(fiche.TexteCellule(rangee - 2 + 2, "TravailCDT"), "1");  // "Chapitre 2" has one homework
  EXPECT_EQ(fiche.TexteCellule(rangee - 2, "ClasseNouveauCours"), "Ajouter un cours");

  // A click on a new-course cell chooses through the course list, the proposed course first.
  std::vector<uint32_t> proposes;
  CrochetChoixCoursCahierTexte().Installer("essai", [&](uint32_t propose) {
    proposes.push_back(propose);
    return nouveau;
  });
  s.click(&liste, Point(liste, "PlaceNouveauCours", rangee));
  EXPECT_EQ(proposes, std::vector<uint32_t>{ancien});
  for (int32_t rang : {rangee - 2, rangee - 1, rangee})
    EXPECT_EQ(fiche.Ligne(rang).NouveauCours, nouveau) << rang;
  EXPECT_EQ(fiche.TexteCellule(rangee - 2, "ClasseNouveauCours"), "6A");
  EXPECT_EQ(fiche.TexteCellule(rangee - 2, "DureeNouveauCours"), "0h30");
  // A content line's cell does nothing.
  proposes.clear();
  s.click(&liste, Point(liste, "ClasseNouveauCours", rangee + 1));
  EXPECT_TRUE(proposes.empty());
  s.processMessages();
  VerifierImageReference(s, forme, "fiche_correspondance_cahier_texte");
}

// A longer explanation (another language's) takes the lines it needs: the title and the list
// move down under it, and no text is cut.
TEST_F(EcnCorrespondanceCahierTexteTest, ALongerExplanationMovesTheListDownAndStaysWhole) {
  TSessionHeadless s;
  TFicheCorrespondanceCahierTexte fiche(copie, {premier, second, autre});
  TFormCorrespondanceCahierTexte forme(nullptr, fiche);
  forme.Show();
  s.processMessages();
  TLabel& explication = ControleFiche<TLabel>(forme, "Label1");
  TLabel& titre = ControleFiche<TLabel>(forme, "LabelTitre");
  TLumStringList& liste = *forme.Liste;
  const int32_t hauteur = explication.Height(), hautListe = liste.Top();
  const std::string texte = explication.Caption();
  explication.SetCaption(texte + " " + texte + " " + texte + " " + texte);
  ReplacerControles(forme);
  s.processMessages();
  EXPECT_GE(explication.Height(), 3 * hauteur);
  EXPECT_GE(titre.Top(), explication.Top() + explication.Height());
  EXPECT_GE(liste.Top(), titre.Top() + titre.Height());
  EXPECT_EQ(liste.Top() - hautListe, explication.Height() - hauteur);
  EXPECT_EQ(ControlerAjustementFiche(forme), std::vector<std::string>{});
}

TEST_F(EcnCorrespondanceCahierTexteTest, ValidatingWithAnOldCourseLeftAsksAndCancellingCancelsTheImport) {
  TSessionHeadless s;
  InitialiserEcranCorrespondanceCahierTexte();
  // "Valider" asks whether the contents left without new course may go: "no" keeps the window
  // open, which then waits again.
  afficheur.reponses = {7};  // no
  s.scriptClick("BtnValider");
  s.script("annuler", [&](TSessionHeadless& x) {
    ASSERT_EQ(afficheur.messages.size(), 1u);
    EXPECT_EQ(afficheur.messages[0], Traduire("EcnCorrespondanceCahierTexteConfirmeSuppression"));
    EXPECT_EQ(x.topModalForm()->ModalResult, mrNone);
    x.click("BtnAnnuler");
  });
  EXPECT_FALSE(ReassocierCahiersDeTextes(copie, {premier, autre}));
  ASSERT_EQ(afficheur.messages.size(), 2u);
  EXPECT_EQ(afficheur.messages[1], Traduire("EcnCorrespondanceCahierTexteAnnulationImport"));
  // Nothing changed.
  EXPECT_EQ(LireContenu(premier).Cours, ancien);
  EXPECT_TRUE(TableContenuDeCours().Existe(autre));

  // Validated with "yes": the contents without new course go.
  s.script("valider", [&](TSessionHeadless& x) { x.click("BtnValider"); });
  EXPECT_TRUE(ReassocierCahiersDeTextes(copie, {premier, autre}));
  EXPECT_FALSE(TableContenuDeCours().Existe(premier));
  EXPECT_FALSE(TableContenuDeCours().Existe(autre));
}

// What the screens' start-up gives the imports: the printout of the window after a GEP import of
// new students (on a PDF printer) and the students list's extraction.
class ImpressionsEtExtractionImport : public essai::ScolariteDeTest {
 protected:
  void SetUp() override {
    ScolariteDeTest::SetUp();
    InitialiserComposantsUI();
    InitialiserEcrans();
    InitialiserModuleImpression(false);
    sortie = std::filesystem::temp_directory_path() /
             ("korvale-import-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(sortie);
    LumPrinter()->AjouterImprimante(std::make_shared<TImprimanteFichier>("Fichier PDF", sortie.string()));
    DefinirAfficheurMessages(&afficheur);
  }
  void TearDown() override {
    DefinirAfficheurMessages(nullptr);
    FinaliserModuleImpression();
    std::filesystem::remove_all(sortie);
    ElevesPresentsAvantImport().clear();
    DetruireTablesChangementsClasse();
    ScolariteDeTest::TearDown();
  }
  // The text of each PDF printed, in name order.
  std::vector<std::string> TextesImprimes() const {
    std::vector<std::string> noms;
    for (const auto& e : std::filesystem::directory_iterator(sortie)) noms.push_back(e.path().string());
    std::sort(noms.begin(), noms.end());
    std::vector<std::string> textes;
    for (const std::string& nom : noms) {
      std::string texte;
      if (FILE* p = ::popen(("pdftotext -layout '" + nom + "' - 2>/dev/null").c_str(), "r")) {
        char b[4096];
        for (size_t n; (n = std::fread(b, 1, sizeof b, p)) > 0;) texte.append(b, n);
        ::pclose(p);
      }
      textes.push_back(texte);
    }
    return textes;
  }
  // The printed line that holds `texte` (empty when none).
  static std::string LigneDe(const std::string& imprime, const std::string& texte) {
    const size_t i = imprime.find(texte);
    if (i == std::string::npos) return "";
    const size_t debut = imprime.rfind('\n', i);
    return imprime.substr(debut == std::string::npos ? 0 : debut + 1, imprime.find('\n', i) - (debut + 1));
  }
  // The texts a French user reads.
  essai::TFrancaisCharge francais;
  std::filesystem::path sortie;
  essai::TAfficheurMessagesDeTest afficheur;
};

// The window after a GEP import of new students, through real clicks: the ticks and the delete
// button mark the former students, "Imprimer" prints both lists with the marks, "Fermer" deletes
// the marked ones.
TEST_F(ImpressionsEtExtractionImport, TheNewStudentsWindowPrintsBothListsAndDeletesTheMarkedFormerStudents) {
  const uint32_t durand = CreerE("DURAND"), petit = CreerE("PETIT");
  ElevesPresentsAvantImport() = {table->DonnerIdent(durand), table->DonnerIdent(petit)};
  TSessionHeadless session;
  std::vector<std::vector<bool>> marques;
  session.script("apres import", [&](TSessionHeadless& x) {
    auto& forme = static_cast<TFormMAJElevesPostImportGEP&>(*x.topModalForm());
    TLumStringList& liste = x.find<TLumStringList>("ListeAnciensEleves");
    const auto cocher = [&](int32_t ancien) {
      const TRect r = liste.DonnerRectCellule(1, liste.FixedRows() + ancien);
      x.click(&liste, TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    };
    const auto lire = [&] {
      std::vector<bool> m;
      for (const auto& a : forme.Fiche.Anciens()) m.push_back(a.Marque);
      marques.push_back(m);
    };
    x.click("BtnSupprimer");  // every former student without data
    lire();
    x.click("BtnSupprimer");  // none
    lire();
    cocher(0);  // DURAND
    lire();
    // A click on a name marks nothing.
    const TRect nom = liste.DonnerRectCellule(0, liste.FixedRows() + 1);
    x.click(&liste, TPoint{(nom.Left + nom.Right) / 2, (nom.Top + nom.Bottom) / 2});
    lire();
    x.processMessages();
    VerifierImageReference(x, forme, "maj_eleves_post_import_gep");
    x.click("BtnImprimer");
    x.click("BtnValider");
  });
  EXPECT_EQ(AfficherTraitementsElevesPostImport({"MARTIN Paul", "BERNARD L\xE9" "a"}), 1);
  EXPECT_EQ(marques, (std::vector<std::vector<bool>>{{true, true}, {false, false}, {true, false}, {true, false}}));
  EXPECT_FALSE(table->Existe(durand));
  EXPECT_TRUE(table->Existe(petit));

  std::vector<std::string> textes = TextesImprimes();
  ASSERT_EQ(textes.size(), 1u) << "one document";
  const std::string& t = textes[0];
  EXPECT_NE(t.find("MARTIN Paul"), std::string::npos) << t;
  EXPECT_NE(t.find("BERNARD L\xC3\xA9" "a"), std::string::npos) << t;
  EXPECT_NE(LigneDe(t, "import\xC3\xA9" "s").find(": 2"), std::string::npos) << t;
  EXPECT_NE(LigneDe(t, "absents de GEP").find(": 2"), std::string::npos) << t;
  // The marked student is to be deleted; the other one is only listed.
  EXPECT_NE(LigneDe(t, "DURAND P").find("\xC3\xA0 supprimer"), std::string::npos) << t;
  EXPECT_NE(LigneDe(t, "PETIT P"), "");
  EXPECT_EQ(LigneDe(t, "PETIT P").find("supprimer"), std::string::npos) << t;
  // The new students come before the former ones.
  EXPECT_LT(t.find("BERNARD"), t.find("DURAND"));

  // Once the window is gone, nothing of it is printed any more.
  std::filesystem::remove_all(sortie);
  std::filesystem::create_directories(sortie);
  ServicesChangementsClasse().Imprimer("ImportNouveauxElevesGEP");
  textes = TextesImprimes();
  ASSERT_EQ(textes.size(), 1u);
  EXPECT_EQ(textes[0].find("MARTIN"), std::string::npos) << textes[0];
  EXPECT_NE(LigneDe(textes[0], "absents de GEP").find(": 0"), std::string::npos) << textes[0];
}

// The class-change window through real clicks: the selected students' changes are applied and,
// with the box ticked, those students alone stay in the students list.
TEST_F(ImpressionsEtExtractionImport, TheStudentsOfTheSelectedChangesBecomeTheExtractionOfTheStudentsList) {
  const uint32_t a = CreerC("6A"), b = CreerC("6B");
  std::vector<uint32_t> eleves;
  for (const char* nom : {"ALLARD", "BLANC", "COLIN"}) {
    eleves.push_back(CreerE(nom));
    ASSERT_TRUE(AffecterEleveAClasse(eleves.back(), a, essai::JourScolaire(9, 2), DonnerFinAnneeScolaireClasses()));
  }
  // ALLARD and BLANC change class.
  const auto changements = [&] {
    CreerTablesChangementsClasse();
    for (uint32_t eleve : {eleves[0], eleves[1]}) {
      TChangementClasseEleve entete{};
      entete.Eleve = table->DonnerIdent(eleve);
      entete.Entete = 1;
      TChangementClasseEleve classe = entete;
      classe.Entete = 0;
      classe.EstClasse = 1;
      classe.Ancien = a;
      classe.Nouveau = b;
      classe.DateEntree = essai::JourScolaire(9, 10);
      ASSERT_TRUE(AjouterChangementClasse(entete));
      ASSERT_TRUE(AjouterChangementClasse(classe));
    }
  };
  afficheur.Reponse = [](const std::string&) { return reponseOui; };
  struct Cas {
    bool extraire;
    std::vector<bool> courants;
  };
  TSessionHeadless session;
  for (const Cas& c : {Cas{false, {true, true, true}}, Cas{true, {true, false, false}}}) {
    SCOPED_TRACE(c.extraire);
    MarquerTousElevesCourants(true);
    changements();
    session.script("changements", [&](TSessionHeadless& x) {
      TLumStringList& liste = x.find<TLumStringList>("ListeEleves");
      // ALLARD's heading is the first line: its tick selects its change.
      const TRect r = liste.DonnerRectCellule(0, liste.FixedRows());
      x.click(&liste, TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
      if (c.extraire) {
        x.click("CBExtraire");
        x.processMessages();
        VerifierImageReference(x, *x.topModalForm(), "maj_classe_post_import");
      }
      x.click("BtnValider");
    });
    EXPECT_EQ(AfficherChangementsClasse(true, SCC_Autre, false), 1);
    std::vector<bool> courants;
    for (uint32_t eleve : eleves) {
      EXPECT_TRUE(LireArticleXi(table->Xi(), eleve));
      courants.push_back(EleveCourant().MarqueCourant != 0);
    }
    EXPECT_EQ(courants, c.courants);
    EXPECT_EQ(CompterElevesCourants(), uint32_t(std::count(c.courants.begin(), c.courants.end(), true)));
    // Only the selected change was applied.
    EXPECT_EQ(DonnerClasseDeEleveALaDate(eleves[0], essai::JourScolaire(9, 20)), b);
    EXPECT_EQ(DonnerClasseDeEleveALaDate(eleves[1], essai::JourScolaire(9, 20)), a);
  }
}

// The GEP student reader's question: not importing is chosen at first; the second choice imports.
TEST_F(ImpressionsEtExtractionImport, TheNewStudentsQuestionAnswersTheChoiceMadeInItsWindow) {
  ASSERT_TRUE(ServicesGEP().ImporterClassesInconnues);
  TSessionHeadless session;
  for (const bool importer : {false, true}) {
    SCOPED_TRACE(importer);
    session.script("question", [&](TSessionHeadless& x) {
      EXPECT_TRUE(x.find<TRadioButton>("RBChoix1").Checked());
      if (importer) x.click("RBChoix2");
      x.click("BtnFermer");
    });
    EXPECT_EQ(ServicesGEP().ImporterClassesInconnues(), importer);
  }
}

}  // namespace
}  // namespace korvale
