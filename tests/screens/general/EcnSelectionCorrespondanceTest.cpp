// The choices the import windows make in the selection window: the base record that stands for
// an imported one, and the new course of a homework-book entry after a timetable import.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationCoursProfesseur.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "exchange/bases/FicheCorrespondanceLum.h"
#include "exchange/bases/ReassociationCahiersDeTextes.h"
#include "foundation/text/Traduction.h"
#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/RegistresFiches.h"
#include "screens/general/SelectionDeTest.h"
#include "tests/domain/orientation/homework/CahierDeTextesDeTest.h"
#include "tests/exchange/CorrespondancesDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"

namespace korvale {
namespace {

using essai::Semaines;

class ChoixCorrespondance : public essai::SelectionDeTest {};

// Each kind of imported item: its caption, the proposed record chosen first and handed back by
// "Valider" (the correspondence flag leaves it enabled), the flag down once the choice ends.
TEST_F(ChoixCorrespondance, TheProposedRecordIsChosenFirstUnderTheCorrespondenceFlag) {
  const uint32_t maths = CreerM("MATHS"), zola = CreerP("ZOLA"), sixieme = CreerC("6A"), latin = CreerG("LATIN");
  CreerM("ANGLAIS");
  CreerP("BALZAC");
  CreerC("5B");
  CreerG("GREC");
  struct Cas {
    uint8_t genre;
    uint32_t propose;
    const char* titre;
    const char* colonne;  // the name's column, and what the blank record shows there
    const char* aucun;
  };
  const Cas cas[] = {{0, maths, "Mati\xC3\xA8res de KORVALE", "2", "Aucune"},
                     {1, zola, "Professeurs de KORVALE", "1", "Aucun"},
                     {2, sixieme, "Classes de KORVALE", "1", "Aucune"},
                     {3, latin, "Groupe de KORVALE", "1", "Aucun"}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.titre);
    for (int g : {5, 8, 12, 13}) OptionsGenresSelection[g].Options[0].Coche = 0;
    bool extraitsDemandes = true;
    session->script("the proposal", [&](TSessionHeadless& s) {
      EXPECT_TRUE(CorrespondanceEnCours);
      EXPECT_EQ(FicheSelection->Caption(), c.titre);
      EXPECT_EQ(DonnerTexteCelluleChoix(c.colonne, 1), c.aucun);
      EXPECT_EQ(DonnerNumeroChoisi(), c.propose);
      EXPECT_TRUE(FicheSelection->BoutonValider->Enabled());
      s.click(FicheSelection->BoutonValider);
    });
    EXPECT_TRUE(ChoisirCorrespondance(nullptr, c.genre, [&](bool extraits) {
      extraitsDemandes = extraits;
      return c.propose;
    }));
    EXPECT_FALSE(extraitsDemandes);
    EXPECT_FALSE(CorrespondanceEnCours);
    EXPECT_EQ(DonnerNumeroChoisi(), c.propose);
    // The none choice is offered: the blank record is the first row.
    ASSERT_TRUE(PositionnerLigneSelection(1));
    EXPECT_EQ(+ElementSelection().Numero, 1u);
  }
  // Escape: False, and the flag down as well.
  session->script("escape", [](TSessionHeadless& s) { s.key(VK_ESCAPE); });
  EXPECT_FALSE(ChoisirCorrespondance(nullptr, 0, nullptr));
  EXPECT_FALSE(CorrespondanceEnCours);
  EXPECT_EQ(session->pendingScripts(), 0u);
}

// The shared selection window and its fillers in a headless session, over a base of another
// set-up: made once the base stands, gone before it goes.
struct TFenetreSelectionEssai {
  TFenetreSelectionEssai() : session(std::make_unique<TSessionHeadless>()) {
    InitialiserComposantsUI();
    InitialiserOptionsGenresSelection();
    InitialiserRemplisseursSelection();
    CreerFicheSelection();
    ContexteSelection() = {};
  }
  ~TFenetreSelectionEssai() {
    RemplisseursSelection = {};
    ParseursSelection = {};
    NombresArticlesSelection = {};
    ContexteSelection() = {};
    if (FicheSelection) LibererFicheMemorisee(FicheSelection);
    DetruireFichesEnAttente();
    DetruireTableSelection();
  }
  TFenetreSelectionEssai(const TFenetreSelectionEssai&) = delete;
  TFenetreSelectionEssai& operator=(const TFenetreSelectionEssai&) = delete;
  std::unique_ptr<TSessionHeadless> session;
};

// The correspondence window's controller over the base's classes.
class ChoixCorrespondant : public essai::CorrespondancesDeTest {
 protected:
  void InitialiserTables() override {
    CorrespondancesDeTest::InitialiserTables();
    CreerTablesImportation();
  }
  void SetUp() override {
    CorrespondancesDeTest::SetUp();
    fenetre = std::make_unique<TFenetreSelectionEssai>();
  }
  void TearDown() override {
    fenetre.reset();
    CorrespondancesDeTest::TearDown();
  }
  static void Division(uint32_t source, const std::string& nom) {
    TDivisionARapprocher d{};
    d.Ident = source;
    d.Nom.Ecrire(nom);
    ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_DIVISIONS_A_RAPPROCHER), &d), 0u);
  }
  std::unique_ptr<TFenetreSelectionEssai> fenetre;
};

// The window opens on the controller's proposal; the class chosen, then the blank record, go to
// the controller's current line as a correspondent and as none.
TEST_F(ChoixCorrespondant, TheChoiceGoesToTheControllersCurrentLine) {
  // The base holds the blank class (record 1), the none choice.
  ASSERT_TRUE(DonnerNomClasseDeReference(1).empty() && TableClasse().Existe(1));
  ASSERT_TRUE(CreerClasse("3A"));
  ASSERT_TRUE(CreerClasse("4B"));
  const uint32_t quatrieme = TableClasse().NumeroCourant();
  Division(1, "4EME2");
  TFicheCorrespondanceLum fiche(GFC_Classes, SC_Sconet);
  ASSERT_EQ(fiche.NombreLignes(), 2);
  ASSERT_TRUE(fiche.SelectionnerLigne(1));
  const uint32_t propose = fiche.PositionnerSurEntiteProche(false);
  TSessionHeadless& s = *fenetre->session;
  const auto cliquer = [](TSessionHeadless& session, int32_t ligne) {
    TLumStringList& l = *FicheSelection->ListeSelection->Liste();
    session.advance(600);
    const TRect r = l.DonnerRectCellule(0, ligne - 1 + l.FixedRows());
    session.doubleClick(&l, {r.Left + 5, r.Top + 5});
  };
  s.script("the proposal, then 4B", [&](TSessionHeadless& session) {
    EXPECT_EQ(DonnerNumeroChoisi(), propose);
    cliquer(session, LigneDeNumeroSelection(quatrieme));
  });
  ASSERT_TRUE(ChoisirCorrespondant(nullptr, fiche));
  EXPECT_EQ(fiche.Cellule(1, 1), "4B");
  s.script("the blank class", [&](TSessionHeadless& session) { cliquer(session, 1); });
  ASSERT_TRUE(ChoisirCorrespondant(nullptr, fiche));
  EXPECT_EQ(fiche.Cellule(1, 1), Traduire("EcnCorrespondanceLumAjouterClasse"));
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// The homework book with courses, and the shared selection window over them.
class ChoixCoursCahierTexte : public essai::CahierDeTextesDeTest {
 protected:
  void SetUp() override {
    CahierDeTextesDeTest::SetUp();
    fenetre = std::make_unique<TFenetreSelectionEssai>();
    session = fenetre->session.get();
  }
  void TearDown() override {
    fenetre.reset();
    CahierDeTextesDeTest::TearDown();
  }
  // A course of `classe` taught by `professeur`.
  uint32_t CoursDe(uint32_t professeur, uint32_t place, uint32_t matiere, uint32_t classe = 0, bool avecSemaines = true) {
    TArticleCours a{};
    a.Classe = classe != 0 ? classe : Sixieme();
    a.Place = place;
    a.Duree = 2;
    a.Matiere = matiere;
    if (avecSemaines)
      for (int32_t s = 1; s <= 10; ++s) a.Domaine.Ajouter(s);
    if (!CreerCours(a)) return 0;
    const uint32_t cours = TableCours().NumeroCourant();
    EXPECT_TRUE(CreerRelationCoursProfesseur(cours, professeur));
    return cours;
  }
  uint32_t Sixieme() {
    if (sixieme_ == 0) sixieme_ = Classe("6A");
    return sixieme_;
  }
  static std::vector<uint32_t> Numeros() {
    std::vector<uint32_t> numeros;
    for (int32_t l = 1; l <= DonnerNombreLignesAffichees(); ++l)
      if (PositionnerLigneSelection(l)) numeros.push_back(+ElementSelection().Numero);
    std::sort(numeros.begin(), numeros.end());
    return numeros;
  }

  std::unique_ptr<TFenetreSelectionEssai> fenetre;
  TSessionHeadless* session = nullptr;

 private:
  uint32_t sixieme_ = 0;
};

// The courses offered for an entry: the entry's teacher's courses with weeks, narrowed to its
// subject, its former course's class and group and its former course's day unless options 4, 1
// and 3 widen them.
TEST_F(ChoixCoursCahierTexte, TheTeachersCoursesFollowTheSubjectClassAndDayOfTheFormerCourse) {
  ASSERT_TRUE(CreerProfesseur("MARTIN", "Paul"));
  const uint32_t martin = TableProfesseur().NumeroCourant();
  ASSERT_TRUE(CreerProfesseur("DURAND", "Anne"));
  const uint32_t durand = TableProfesseur().NumeroCourant();
  const uint32_t maths = Matiere("MATHS"), physique = Matiere("PHYS");
  const uint32_t jour = static_cast<uint32_t>(ParametresBase().GrilleHoraire.PlacesParJour);
  ASSERT_GT(jour, 4u);
  const uint32_t ancien = CoursDe(martin, 2, maths);
  const uint32_t autreJour = CoursDe(martin, 2 + jour, maths);
  const uint32_t autreMatiere = CoursDe(martin, 4, physique);
  const uint32_t autreClasse = CoursDe(martin, 4, maths, Classe("5B"));
  CoursDe(martin, 6, maths, 0, false);  // no weeks: never offered
  CoursDe(durand, 6, maths);            // another teacher's
  const uint32_t contenu = Contenu(ancien, Semaines({1, 2}), "Chapitre 1");
  const TCopieCoursImport copie = CopierCoursDeLaBase();
  TFicheCorrespondanceCahierTexte fiche(copie, {contenu});
  ASSERT_EQ(fiche.NombreLignes(), 2);
  ASSERT_TRUE(fiche.Ligne(1).LigneAncienCours);

  struct Cas {
    const char* quoi;
    bool classes, jours, matieres;
    std::vector<uint32_t> cours;
  };
  const Cas cas[] = {{"as the former course", false, false, false, {ancien}},
                     {"every subject", false, false, true, {ancien, autreMatiere}},
                     {"every class", true, false, false, {ancien, autreClasse}},
                     {"every day", false, true, false, {ancien, autreJour}},
                     {"everything", true, true, true, {ancien, autreJour, autreMatiere, autreClasse}}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    OptionsGenresSelection[56].Options[0].Coche = c.classes;
    OptionsGenresSelection[56].Options[2].Coche = c.jours;
    OptionsGenresSelection[56].Options[3].Coche = c.matieres;
    std::vector<uint32_t> offerts;
    session->script("the courses", [&](TSessionHeadless& s) {
      offerts = Numeros();
      s.key(VK_ESCAPE);
    });
    EXPECT_FALSE(ChoisirCoursCahierTexte(nullptr, fiche, 1));
    std::vector<uint32_t> attendus = c.cours;
    attendus.insert(attendus.begin(), 0);  // the none row
    std::sort(attendus.begin(), attendus.end());
    EXPECT_EQ(offerts, attendus);
  }
  // Once the choice is over, the entry is no longer the filler's.
  EXPECT_TRUE(ContexteSelection().EntreeReliee.Professeurs.empty());
  EXPECT_EQ(session->pendingScripts(), 0u);
}

// The proposed course is chosen first; its cells read the course; "Valider" gives it.
TEST_F(ChoixCoursCahierTexte, TheProposedCourseIsChosenFirstAndItsCellsReadTheCourse) {
  ASSERT_TRUE(CreerProfesseur("MARTIN", "Paul"));
  const uint32_t martin = TableProfesseur().NumeroCourant();
  const uint32_t maths = Matiere("MATHS");
  const uint32_t ancien = CoursDe(martin, 2, maths);
  ASSERT_TRUE(LireArticleXi(TableCours().Xi(), ancien));
  const uint32_t contenu = Contenu(ancien, Semaines({1}), "Chapitre 1");
  const TCopieCoursImport copie = CopierCoursDeLaBase();
  TFicheCorrespondanceCahierTexte fiche(copie, {contenu});
  ASSERT_EQ(fiche.DonnerNouveauCoursPropose(1), ancien);
  for (auto& option : OptionsGenresSelection[56].Options) option.Coche = 0;
  session->script("the proposal", [&](TSessionHeadless& s) {
    EXPECT_EQ(DonnerNumeroChoisi(), ancien);
    TLumStringList& l = *FicheSelection->ListeSelection->Liste();
    EXPECT_EQ(l.FixedRows(), 1);
    EXPECT_EQ(l.DonnerNombreColonnes(), 6);  // one teacher: no teachers' column
    EXPECT_EQ(DonnerTexteCelluleChoix("1", 1), "Aucun");
    EXPECT_EQ(DonnerTexteCelluleChoix("1", 2), "6A");
    EXPECT_EQ(DonnerTexteCelluleChoix("2", 2), DonnerLibelleMatiereDeReference(maths, false));
    EXPECT_EQ(DonnerTexteCelluleChoix("Place", 2), DonnerTextePlaceCours(2));
    EXPECT_EQ(DonnerTexteCelluleChoix("Statut", 2), " - ");
    VerifierImageReference(s, *FicheSelection, "selection_cours_cahier_texte");
    s.click(FicheSelection->BoutonValider);
  });
  EXPECT_TRUE(ChoisirCoursCahierTexte(nullptr, fiche, 1));
  EXPECT_EQ(DonnerNumeroChoisi(), ancien);
  EXPECT_EQ(session->pendingScripts(), 0u);
}

// An entry of two teachers adds their column, the names joined by ",".
TEST_F(ChoixCoursCahierTexte, AnEntryOfTwoTeachersShowsTheirNames) {
  ASSERT_TRUE(CreerProfesseur("MARTIN", "Paul"));
  const uint32_t martin = TableProfesseur().NumeroCourant();
  ASSERT_TRUE(CreerProfesseur("DURAND", "Anne"));
  const uint32_t durand = TableProfesseur().NumeroCourant();
  const uint32_t cours = CoursDe(martin, 2, Matiere("MATHS"));
  ASSERT_TRUE(CreerRelationCoursProfesseur(cours, durand));
  const TCopieCoursImport copie = CopierCoursDeLaBase();
  TFicheCorrespondanceCahierTexte fiche(copie, {Contenu(cours, Semaines({1}), "Chapitre 1")});
  session->script("the teachers' column", [&](TSessionHeadless& s) {
    EXPECT_EQ(FicheSelection->ListeSelection->Liste()->DonnerNombreColonnes(), 7);
    const std::string noms = DonnerTexteCelluleChoix("Prof", LigneDeNumeroSelection(cours));
    EXPECT_NE(noms.find(DonnerNomProfesseurDeReference(martin, false, 0)), std::string::npos) << noms;
    EXPECT_NE(noms.find(DonnerNomProfesseurDeReference(durand, false, 0)), std::string::npos) << noms;
    EXPECT_NE(noms.find(','), std::string::npos) << noms;
    s.key(VK_ESCAPE);
  });
  EXPECT_FALSE(ChoisirCoursCahierTexte(nullptr, fiche, 1));
  EXPECT_EQ(session->pendingScripts(), 0u);
}

}  // namespace
}  // namespace korvale
