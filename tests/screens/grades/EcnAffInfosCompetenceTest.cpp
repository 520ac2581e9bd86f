// The student file's competence page and the validation page docked in it, opened through the
// screens' hooks the program's installers fill, driven through real input.
#include "screens/grades/EcnAffInfosCompetence.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "domain/competences/KorRelationClassePilierDeCompetence.h"
#include "domain/competences/KorRelationElevePilierDeCompetence.h"
#include "domain/competences/TraitementsKor_RelationsPiliers.h"
#include "domain/structure/KorAutorisationProfesseur.h"
#include "foundation/system/ListeNumeros.h"
#include "screens/InitialisationEcrans.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/grades/EcnAffInfosEleveCompetence.h"
#include "tests/screens/general/HoteEcransDeTest.h"
#include "tests/screens/general/PageEcranDeTest.h"
#include "tests/screens/grades/CompetencesEcranDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Menus.h"
#include "toolkit/ui/Orthographe.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/controls/LumPanel.h"
#include "ui/entry/ChampsSaisieNote.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/LumStringList.h"

namespace korvale {
namespace {

// Fixed day passed for the evaluations created here, so that nothing drawn from it, the reference
// image included, changes with the day of the run.
constexpr double JOUR_PAGE = 46000;

// Adds the screens to the school data of the base fixture. A test writes the selection into the
// global lists, calls a hook, sends input through the headless session, then checks both the
// page's controls and the stored records. Ouvrir has to come before anything that reaches the
// page's forms.
class PageCompetences : public essai::CompetencesEcranDeTest {
 protected:
  void SetUp() override {
    // The order matters: the base fixture comes first, then the UI components, then the hooks, and
    // last the window the page will be docked in. TearDown undoes these steps in the reverse
    // order.
    CompetencesEcranDeTest::SetUp();
    InitialiserComposantsUI();
    InitialiserEcrans();
    essai::OuvrirPageEcran(hote, fenetre, zone, 900, 560);
    // Each class carries the three special pillars.
    for (uint32_t classe : {classeA, classeB})
      for (uint32_t pilier : {b2iCollege, b2iLycee, a2}) ASSERT_TRUE(CreerRelationClassePilierDeCompetence(classe, pilier));
    // A relation record per student and special pillar lets the tests search for one and modify it
    // without creating it first.
    for (uint32_t eleve : {eleves[0], eleves[1], eleves[2], eleveB})
      for (uint32_t pilier : {b2iCollege, b2iLycee, a2}) RelationPilier(eleve, pilier);
  }
  void TearDown() override {
    // Hidden while the window still exists, because the page's panel sits inside zone. The call
    // also runs after tests that never opened the page or that have already hidden it.
    CrochetsEcrans().PageInfosEleveCompetence.Masquer();
    LibererFichesALiberer();
    // The selection lists are global and outlive the fixture, so both are emptied here to keep one
    // test's selection out of the next.
    for (uint8_t genre : {uint8_t(3), uint8_t(5)}) ReinitialiserListeNumeros(ListesAnnexes[genre].Selection);
    fenetre.reset();
    hote.reset();
    TerminerEcrans();
    FinaliserComposantsUI();
    CompetencesEcranDeTest::TearDown();
  }
  // Replaces the whole selection: list 3 takes the classes and list 5 the students, in the order
  // given, and an empty vector leaves its list empty. Only the lists change; no screen is told, so
  // the caller must then show or refresh the page.
  static void Selectionner(const std::vector<uint32_t>& classes, const std::vector<uint32_t>& selection) {
    for (auto [genre, elements] : {std::pair{uint8_t(3), &classes}, std::pair{uint8_t(5), &selection}}) {
      ReinitialiserListeNumeros(ListesAnnexes[genre].Selection);
      for (uint32_t e : *elements) AjouterEnFinDeListeNumeros(e, ListesAnnexes[genre].Selection);
    }
  }
  // The student file shows its competence page for the selection.
  void Ouvrir(const std::vector<uint32_t>& classes, const std::vector<uint32_t>& selection) {
    // The lists are filled first because the hook receives only the panel: the selection is not
    // among its arguments.
    Selectionner(classes, selection);
    CrochetsEcrans().PageInfosEleveCompetence.Afficher(zone);
    fenetre->Show();
    // Lets the messages raised by showing the window run, so that later clicks meet a page already
    // laid out.
    s.processMessages();
  }
  void Changer(const std::vector<uint32_t>& classes, const std::vector<uint32_t>& selection) {
    Selectionner(classes, selection);
    CrochetsEcrans().ActualiserInfosCompetenceSurSelection();
    s.processMessages();
  }
  // The tab of a pillar chosen as the user does.
  void ChoisirOnglet(uint32_t pilier) {
    TFicheAffichageInfosEleveCompetence& f = *FicheAffichageInfosEleveCompetence;
    // Relies on Onglets and the page control being parallel: entry i of the one describes page i
    // of the other.
    for (size_t i = 0; i < f.Onglets.size(); ++i)
      if (f.Onglets[i].Pilier == pilier) {
        f.TabCompetence->SelectPage(f.TabCompetence->Pages(int(i)));
        s.processMessages();
        return;
      }
    // This failure is not fatal: the test goes on with the tab that was already selected, so later
    // failures may only be consequences of this one.
    ADD_FAILURE() << "no tab for pillar " << pilier;
  }
  // Reads the captions from the page control itself, not from the form's own Onglets, so the
  // result is what the user sees.
  std::vector<std::string> Onglets() {
    std::vector<std::string> t;
    TPageControl& p = *FicheAffichageInfosEleveCompetence->TabCompetence;
    for (int i = 0; i < p.PageCount(); ++i) t.push_back(p.Pages(i)->Caption());
    return t;
  }
  // Dereferences the global form pointer without a check, so call it only once Ouvrir has created
  // the page.
  TFicheAffichageInfosCompetence& Page() { return *FicheAffichageInfosCompetence; }
  // The grid cell of a competence's row in a column, in the list's client coordinates (centre).
  TPoint Cellule(const std::string& colonne, uint32_t competence) {
    TLumStringList& l = *Page().ListeInfosCompetence;
    // Lines of Gestion count from 1, which leaves 0 to mean that no line was found. The competence
    // asked for must be in the list shown.
    uint32_t ligne = 0;
    for (uint32_t p = 1; p <= uint32_t(Page().Gestion.NombreLignes); ++p)
      if (Page().Gestion.DonnerCompetenceLigne(p) == competence) ligne = p;
    // Goes from the column's name to its number, then to its displayed position, since the two may
    // differ. That position counts from 1 and grid columns from 0, hence the subtraction.
    const int32_t col = l.DonnerPositionAffichageColonne(l.DonnerNumeroColonne(colonne)) - 1;
    const TRect r = l.DonnerRectCellule(col, int32_t(ligne) + l.FixedRows() - 1);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  // Sets one right byte in the authorisation profile the teacher refers to, so a teacher sharing
  // that profile would gain or lose the right too. In the tests below, byte 65 opens the two B2I
  // pillars, 66 the A2 pillar and 15 the spelling checker. A failed assertion leaves only this
  // helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
  void DroitPilier(uint32_t professeur, int32_t octet, bool accorde) {
    TArticleProfesseur p;
    ASSERT_TRUE(CopierArticleProfesseur(professeur, p));
    TArticleAutorisationProfesseur profil{};
    ASSERT_TRUE(TAutorisationProfesseur::Lire(p.AutorisationProfesseur, profil));
    // The full profile was read just before and is written back whole, so its other rights keep
    // their values.
    profil.Bloc1[octet] = accorde ? 1 : 0;
    ASSERT_TRUE(TableAutorisationProfesseur().SurReference(p.AutorisationProfesseur,
                                                          [&] { return ModifierAutorisationProfesseur(profil); }));
  }

  // Declared before the host and the window, so it is destroyed after them.
  TSessionHeadless s;
  std::unique_ptr<THoteEcransEssai> hote;
  std::unique_ptr<TForm> fenetre;
  // Not owned: it points to the panel, set by OuvrirPageEcran, that the page is docked in.
  TPanel* zone = nullptr;
};

// The program's installers fill every hook the competence screens answer, and they answer the
// fixture's school; hiding the page gives its panel back.
TEST_F(PageCompetences, TheProgramsInstallersFillTheCompetenceHooks) {
  TCrochetsEcrans& c = CrochetsEcrans();
  // Checked with fatal assertions because the rest of the test calls these hooks without testing
  // them again.
  ASSERT_TRUE(c.PageInfosEleveCompetence.Afficher && c.PageInfosEleveCompetence.Masquer &&
              c.PageInfosEleveCompetence.Actualiser);
  ASSERT_TRUE(c.ActualiserInfosCompetenceSurSelection && c.CompetencesSurPilierLVEA2 && c.EcranCompetencesAffiche &&
              c.EleveConcerneParPilierCompetences);
  // With no page shown yet, both questions must already have an answer, and that answer is no.
  EXPECT_FALSE(c.EcranCompetencesAffiche());
  EXPECT_FALSE(c.CompetencesSurPilierLVEA2());
  Ouvrir({}, {eleves[0]});
  ASSERT_NE(FicheAffichageInfosEleveCompetence, nullptr);
  // The docking has two levels: the student file's panel goes into the window's zone, and the
  // validation page's panel goes into the detail panel of that file.
  EXPECT_EQ(FicheAffichageInfosEleveCompetence->PanelInfosEleveCompetence->Parent(), zone);
  EXPECT_EQ(Page().PanelInfosCompetence->Parent(), FicheAffichageInfosEleveCompetence->PanelDetailCompetence);
  EXPECT_TRUE(c.EcranCompetencesAffiche());
  ChoisirOnglet(a2);
  EXPECT_TRUE(c.CompetencesSurPilierLVEA2());
  // A teacher is concerned by a student on the A2 pillar only through the student's language service.
  ModifierProfesseurConnecte(martin);
  EXPECT_FALSE(c.EleveConcerneParPilierCompetences(eleves[0]));
  // Ties the student's A2 record to a service martin teaches. The same question then changes its
  // answer with no refresh of the page in between.
  ASSERT_TRUE(ModifierServiceRelationElevePilierDeCompetence(TRelationElevePilierDeCompetence::Rechercher(eleves[0], a2),
                                                             serviceA));
  EXPECT_TRUE(c.EleveConcerneParPilierCompetences(eleves[0]));
  // Back to 0, no teacher connected, the value for which DonnerOngletsCompetence applies no
  // teacher's rights.
  ModifierProfesseurConnecte(0);
  c.PageInfosEleveCompetence.Masquer();
  EXPECT_FALSE(c.EcranCompetencesAffiche());
  EXPECT_FALSE(InfosEleveCompetenceActive);
}

// The domain's own installer fills the teacher deletion's step: deleting a teacher takes the
// competence evaluations he gave.
TEST_F(PageCompetences, DeletingATeacherDeletesTheValidationsHeGave) {
  // The argument after the competence is the period: 0 here, for an evaluation outside any period,
  // and 1 for the one entered in column Periode1 further down.
  ASSERT_TRUE(CreerRelationEleveCompetence(eleves[0], C(b2iCollege, 0), 0, TEC_Acquis, JOUR_PAGE, martin));
  ASSERT_TRUE(CreerRelationEleveCompetence(eleves[1], C(b2iCollege, 0), 0, TEC_Acquis, JOUR_PAGE, petit));
  // SupprimerProfesseur takes no argument and works on the row SurReference has made current. The
  // comma makes the lambda return true whatever the deletion did, so the two searches below are
  // the real check.
  ASSERT_TRUE(TableProfesseur().SurReference(martin, [] { return SupprimerProfesseur(), true; }));
  EXPECT_EQ(TRelationEleveCompetence::Rechercher(eleves[0], C(b2iCollege, 0), 0), 0u);
  // The same competence validated by another teacher survives, which shows that the deletion goes
  // by the teacher and not by the competence.
  EXPECT_NE(TRelationEleveCompetence::Rechercher(eleves[1], C(b2iCollege, 0), 0), 0u);
}

TEST_F(PageCompetences, TabsFollowTheSelectionTheRightsAndRepeatALabelWithItsRank) {
  // Two ordinary pillars of one label attached to 3A and its first student.
  uint32_t langues[2] = {};
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(CreerPilierDeCompetence("Langues", "LANGUES" + std::to_string(i)));
    // The number must be read right after the creation, while the new pillar is still the current
    // row of its table.
    langues[i] = TablePilierDeCompetence().NumeroCourant();
    ASSERT_TRUE(CreerRelationClassePilierDeCompetence(classeA, langues[i]));
    RelationPilier(eleves[0], langues[i]);
  }
  // Teacher 0 means no filtering by rights: the three special pillars come first, then the two
  // ordinary ones at indexes 3 and 4.
  const std::vector<TOngletCompetence> onglets = DonnerOngletsCompetence({}, {eleves[0]}, 0);
  std::vector<std::string> textes;
  for (const TOngletCompetence& o : onglets) textes.push_back(o.Texte);
  // Fatal, because the next lines index up to 4.
  ASSERT_EQ(textes.size(), 5u);
  EXPECT_EQ(textes[3], "Langues");
  EXPECT_EQ(textes[4], "Langues (2)");
  // A teacher sees a special pillar only with its right, and the A2 pillar only for a student
  // whose language service he teaches.
  const auto piliers = [&](uint32_t professeur) {
    std::vector<uint32_t> p;
    for (const TOngletCompetence& o : DonnerOngletsCompetence({}, {eleves[0]}, professeur)) p.push_back(o.Pilier);
    return p;
  };
  // Empty although the student also has the two ordinary pillars: martin is not given those
  // either, here or after the rights granted below.
  EXPECT_EQ(piliers(martin), std::vector<uint32_t>{});
  ASSERT_NO_FATAL_FAILURE(DroitPilier(martin, 66, true));
  EXPECT_EQ(piliers(martin), std::vector<uint32_t>{}) << "he does not teach her language service";
  ASSERT_TRUE(ModifierServiceRelationElevePilierDeCompetence(TRelationElevePilierDeCompetence::Rechercher(eleves[0], a2),
                                                             serviceA));
  EXPECT_EQ(piliers(martin), std::vector<uint32_t>{a2});
  ASSERT_NO_FATAL_FAILURE(DroitPilier(martin, 65, true));
  // The tabs keep the order of the pillars, not the order in which the rights were granted.
  EXPECT_EQ(piliers(martin), (std::vector<uint32_t>{b2iCollege, b2iLycee, a2}));
  // Students of two classes: no tab at all, and a red title.
  EXPECT_TRUE(DonnerOngletsCompetence({}, {eleves[0], eleveB}, 0).empty());
  const TTitreInfosEleveCompetence titre = DeciderTitreInfosEleveCompetence({}, {eleves[0], eleveB}, 0, false);
  EXPECT_TRUE(titre.Rouge);
  // A result of 0 from find means that the title begins with the number of students.
  EXPECT_EQ(titre.Texte.find("2 "), 0u);
}

TEST_F(PageCompetences, TheTitleSaysWhoseCompetencesAreShown) {
  struct Cas {
    std::vector<uint32_t> classes, selection;
    uint32_t pilier;
    bool lycee;
    std::string texte;
    bool rouge;
  };
  // The accented letters are single Latin-1 bytes, while the texts read from controls further down
  // are UTF-8. In the last case the literal is cut after \xE9 because the f of "finie" is a
  // hexadecimal digit and would be taken into the escape.
  for (const Cas& cas : {Cas{{classeA}, {}, b2iCollege, false, "Comp\xE9tences de 3A", false},
                         Cas{{}, {eleves[0]}, a2, false, "Comp\xE9tences de Lea ALLAIN", false},
                         Cas{{}, {eleves[0], eleves[1]}, b2iLycee, true,
                             "Comp\xE9tences des 2 \xE9l\xE8ves s\xE9lectionn\xE9s", false},
                         Cas{{}, {}, 0, false, "S\xE9lectionnez un \xE9l\xE8ve", true},
                         Cas{{classeA}, {}, 0, false, "Aucune comp\xE9tence d\xE9" "finie", false}}) {
    const TTitreInfosEleveCompetence t = DeciderTitreInfosEleveCompetence(cas.classes, cas.selection, cas.pilier, cas.lycee);
    EXPECT_EQ(t.Texte, cas.texte);
    // Red marks the empty selection only: a class without any competence to show also gets a
    // message, but not in red.
    EXPECT_EQ(t.Rouge, cas.rouge) << cas.texte;
  }
}

TEST_F(PageCompetences, TwoStudentsOnTheLanguagePillarHideTheListAndTakeThePrintingTitle) {
  Ouvrir({}, {eleves[0], eleves[1]});
  ChoisirOnglet(a2);
  EXPECT_FALSE(Page().PanelListe->Visible()) << "the A2 pillar shows one selected student only";
  // The page keeps no student at all here, rather than just the first of the two.
  EXPECT_TRUE(Page().Gestion.Eleves.empty());
  EXPECT_NE(Page().PanelTitre->Caption().find("pour l'impression"), std::string::npos) << Page().PanelTitre->Caption();
  // On a B2I pillar both are kept and the list shows.
  ChoisirOnglet(b2iCollege);
  // The two students dropped on the A2 tab are back, so each tab change starts again from the
  // selection and not from the students kept before.
  EXPECT_TRUE(Page().PanelListe->Visible());
  EXPECT_EQ(Page().Gestion.Eleves.size(), 2u);
}

TEST_F(PageCompetences, ARightClickOnAPeriodCellEvaluatesItAndLocksTheLaterCells) {
  ASSERT_TRUE(ModifierServiceRelationElevePilierDeCompetence(TRelationElevePilierDeCompetence::Rechercher(eleves[0], a2),
                                                             serviceA));
  Ouvrir({}, {eleves[0]});
  ChoisirOnglet(a2);
  const uint32_t c = C(a2, 0);
  TLumStringList& l = *Page().ListeInfosCompetence;
  s.click(&l, Cellule("Periode1", c), mbRight);
  // The list has no fixed menu to rely on: it is attached according to the cell clicked, so it is
  // checked only after the click.
  ASSERT_EQ(l.PopupMenu(), Page().EvaluationPopUpMenu);
  ASSERT_TRUE(Page().EvaluationPopUpMenu->IsOpen());
  s.chooseMenuItem("Acquis");
  // Searched with period 1, which shows that the column clicked decides the period written.
  const uint32_t r = TRelationEleveCompetence::Rechercher(eleves[0], c, 1);
  ASSERT_NE(r, 0u);
  TArticleRelationEleveCompetence a;
  ASSERT_TRUE(TRelationEleveCompetence::Lire(r, a));
  EXPECT_EQ(a.Evaluation, TEC_Acquis);
  // Looked up again from Gestion because EstCelluleCompetenceModifiable takes its line number,
  // counted from 1, and not a grid row.
  uint32_t ligne = 0;
  for (uint32_t p = 1; p <= uint32_t(Page().Gestion.NombreLignes); ++p)
    if (Page().Gestion.DonnerCompetenceLigne(p) == c) ligne = p;
  // Here Acquis is the name of a column, whereas above it was the label of a menu item.
  for (const char* colonne : {"Periode2", "Periode3", "Acquis"})
    EXPECT_FALSE(Page().Gestion.EstCelluleCompetenceModifiable(colonne, ligne)) << colonne;
  // A right click on the label column attaches no menu.
  s.click(&l, Cellule("Competence", c), mbRight);
  // The earlier click had attached the menu, so a null pointer here proves that it was taken off
  // again.
  EXPECT_EQ(l.PopupMenu(), nullptr);
}

TEST_F(PageCompetences, ATeachersDoubleClickTogglesHisOwnValidationButNotAColleagues) {
  const uint32_t sienne = C(b2iCollege, 0), collegue = C(b2iCollege, 1);
  ASSERT_TRUE(CreerRelationEleveCompetence(eleves[0], sienne, 0, TEC_Acquis, JOUR_PAGE, martin));
  ASSERT_TRUE(CreerRelationEleveCompetence(eleves[0], collegue, 0, TEC_Acquis, JOUR_PAGE, petit));
  // The right must be there before the page opens: without it this teacher gets no B2I tab and
  // ChoisirOnglet would find nothing.
  ASSERT_NO_FATAL_FAILURE(DroitPilier(martin, 65, true));
  ModifierProfesseurConnecte(martin);
  Ouvrir({}, {eleves[0]});
  ChoisirOnglet(b2iCollege);
  TLumStringList& l = *Page().ListeInfosCompetence;
  // Each double click asks Cellule for the point again, so a list rebuilt after the previous one
  // cannot lead to a stale position.
  s.doubleClick(&l, Cellule("ValiderPar", sienne));
  EXPECT_EQ(TRelationEleveCompetence::Rechercher(eleves[0], sienne, 0), 0u) << "his validation is removed";
  s.doubleClick(&l, Cellule("ValiderPar", collegue));
  TArticleRelationEleveCompetence a;
  ASSERT_TRUE(TRelationEleveCompetence::Lire(TRelationEleveCompetence::Rechercher(eleves[0], collegue, 0), a));
  EXPECT_EQ(a.Professeur, petit) << "a colleague's validation stays";
  // A free competence: his double click validates it in his name.
  s.doubleClick(&l, Cellule("ValiderPar", sienne));
  ASSERT_TRUE(TRelationEleveCompetence::Lire(TRelationEleveCompetence::Rechercher(eleves[0], sienne, 0), a));
  EXPECT_EQ(a.Professeur, martin);
  EXPECT_EQ(a.Evaluation, TEC_Acquis);
}

TEST_F(PageCompetences, ABoxSetsThePillarEvaluationOfEveryStudentKeptAndShowsGreyWhereTheyDiffer) {
  Ouvrir({}, {eleves[0], eleves[1]});
  ChoisirOnglet(b2iCollege);
  ASSERT_TRUE(Page().PanelRecapEleve->Visible());
  s.click(Page().CBAcquis);
  for (uint32_t eleve : {eleves[0], eleves[1]}) {
    TArticleRelationElevePilierDeCompetence a;
    ASSERT_TRUE(TRelationElevePilierDeCompetence::Lire(TRelationElevePilierDeCompetence::Rechercher(eleve, b2iCollege), a));
    EXPECT_EQ(a.Evaluation, TEC_Acquis) << eleve;
  }
  EXPECT_EQ(Page().CBAcquis->State(), cbChecked);
  // One of them not acquired: both boxes grey.
  ASSERT_TRUE(ModifierEvaluationRelationElevePilierDeCompetence(
      TRelationElevePilierDeCompetence::Rechercher(eleves[1], b2iCollege), TEC_NonAcquis));
  CrochetsEcrans().ActualiserInfosCompetenceSurSelection();
  // A value held by every student kept gives a checked box, by some of them a grey one, by none an
  // unchecked one. With one Acquis and one NonAcquis, both of those boxes are grey and Absent
  // stays unchecked.
  EXPECT_EQ(Page().CBAcquis->State(), cbGrayed);
  EXPECT_EQ(Page().CBNonAcquis->State(), cbGrayed);
  EXPECT_EQ(Page().CBAbsent->State(), cbUnchecked);
}

// A click never leaves a box grey: from unchecked it gives its value to every student kept, from
// checked or grey it clears every student's evaluation; the boxes then show what was written.
TEST_F(PageCompetences, AClickedBoxWritesItsValueOrNoneToEveryStudentAndNeverShowsGrey) {
  // Avant holds the evaluation of each student before the click, 0 for none, and Apres the one
  // both must have after it. In the first case nobody is absent, so the box is unchecked and the
  // click replaces both 0 and NonAcquis with Absent. The box is a pointer to member because the
  // page is not open yet when the table is built.
  const struct {
    const char* Cas;
    uint8_t Avant[2];
    TCheckBox* TFicheAffichageInfosCompetence::* Case;
    uint8_t Apres;
  } cas[] = {
      {"unchecked box", {0, TEC_NonAcquis}, &TFicheAffichageInfosCompetence::CBAbsent, TEC_Absent},
      {"checked box", {TEC_Acquis, TEC_Acquis}, &TFicheAffichageInfosCompetence::CBAcquis, 0},
      {"grey box", {TEC_Acquis, TEC_NonAcquis}, &TFicheAffichageInfosCompetence::CBNonAcquis, 0},
  };
  Ouvrir({}, {eleves[0], eleves[1]});
  ChoisirOnglet(b2iCollege);
  for (const auto& c : cas) {
    // Both students are set again for each case, since the cases share one open page and the
    // previous click has rewritten the records.
    for (size_t i = 0; i < 2; ++i)
      ASSERT_TRUE(ModifierEvaluationRelationElevePilierDeCompetence(
          TRelationElevePilierDeCompetence::Rechercher(eleves[i], b2iCollege), c.Avant[i]));
    CrochetsEcrans().ActualiserInfosCompetenceSurSelection();
    s.click(Page().*c.Case);
    for (uint32_t eleve : {eleves[0], eleves[1]}) {
      TArticleRelationElevePilierDeCompetence a;
      ASSERT_TRUE(TRelationElevePilierDeCompetence::Lire(TRelationElevePilierDeCompetence::Rechercher(eleve, b2iCollege), a));
      EXPECT_EQ(a.Evaluation, c.Apres) << c.Cas << ", student " << eleve;
    }
    // A box's Tag holds the evaluation it stands for, so the box matching Apres must be checked
    // and the others unchecked.
    for (TCheckBox* b : {Page().CBAcquis, Page().CBNonAcquis, Page().CBAbsent, Page().CBNonEvalue})
      EXPECT_EQ(b->State(), b->Tag == c.Apres ? cbChecked : cbUnchecked) << c.Cas << ", " << b->Name();
  }
}

// The observation memo is bound to the students' pillar records: their common text, the
// "several" text where they differ (left to each while nobody writes), then one text for all.
TEST_F(PageCompetences, TheObservationMemoShowsTheSharedTextAndWritesOneTextToEveryStudent) {
  // Searches and reads the record at each call, so it gives what is stored now and not what the
  // memo shows.
  const auto observation = [&](uint32_t eleve) {
    return TRelationElevePilierDeCompetence::DonnerObservation(TRelationElevePilierDeCompetence::Rechercher(eleve, b2iCollege),
                                                              false);
  };
  Ouvrir({}, {eleves[0], eleves[1]});
  ChoisirOnglet(b2iCollege);
  ASSERT_NE(TRelationElevePilierDeCompetence::Rechercher(eleves[0], b2iCollege), 0u);
  ASSERT_NE(TRelationElevePilierDeCompetence::Rechercher(eleves[1], b2iCollege), 0u);
  // The third text is what the memo must show. Two empty observations count as a shared text, so
  // the memo is empty and not "Multiple".
  const struct {
    const char *premier, *second, *montre;
  } cas[] = {
      {"Bon travail", "Bon travail", "Bon travail"},
      {"Bon travail", "Des efforts", "Multiple"},
      {"", "", ""},
  };
  for (const auto& c : cas) {
    ASSERT_TRUE(ModifierObservationRelationElevePilierDeCompetence(
        TRelationElevePilierDeCompetence::Rechercher(eleves[0], b2iCollege), c.premier));
    ASSERT_TRUE(ModifierObservationRelationElevePilierDeCompetence(
        TRelationElevePilierDeCompetence::Rechercher(eleves[1], b2iCollege), c.second));
    CrochetsEcrans().ActualiserInfosCompetenceSurSelection();
    EXPECT_EQ(Page().MemoObservation->Text(), c.montre) << c.premier << " / " << c.second;
    // Nothing typed: each keeps his text.
    EXPECT_TRUE(EcrireChampLie(Page(), *Page().MemoObservation, Page().MemoObservation->Text()));
    // In the second case the text handed back is "Multiple" itself; had it been stored, both
    // students would have lost their own observation.
    EXPECT_EQ(observation(eleves[0]), c.premier);
    EXPECT_EQ(observation(eleves[1]), c.second);
  }
  EXPECT_TRUE(EcrireChampLie(Page(), *Page().MemoObservation, "Progr\xC3\xA8s r\xC3\xA9guliers"));
  // The memo works in UTF-8 and the record in Latin-1: the two bytes C3 A8 typed for one letter
  // are stored as the single byte E8, and the memo shows them as two again.
  EXPECT_EQ(observation(eleves[0]), "Progr\xE8s r\xE9guliers");
  EXPECT_EQ(observation(eleves[1]), "Progr\xE8s r\xE9guliers");
  EXPECT_EQ(Page().MemoObservation->Text(), "Progr\xC3\xA8s r\xC3\xA9guliers");
}

// A click on the observation opens the rich entry over the memo; it checks its words with the
// page's checker only for a teacher holding the spelling right; it starts from the stored text, and
// leaving it stores what it holds.
TEST_F(PageCompetences, TheObservationIsTypedOverTheMemoWithThePagesCheckerUnderTheSpellingRight) {
  ASSERT_NO_FATAL_FAILURE(DroitPilier(martin, 65, true));
  ModifierProfesseurConnecte(martin);
  Ouvrir({}, {eleves[0]});
  ChoisirOnglet(b2iCollege);
  ASSERT_TRUE(Page().PanelRecapEleve->Visible());
  struct Cas {
    bool droit;
    const char *tape, *stocke;
  };
  // The order of the cases matters: the second types only " et autonome" and expects "Serieux et
  // autonome", so it needs the text stored by the first and a caret placed at its end.
  for (const auto& [droit, tape, stocke] : {Cas{false, "Serieux", "Serieux"}, Cas{true, " et autonome", "Serieux et autonome"}}) {
    SCOPED_TRACE(droit);
    // Changed while the page stays open, so the right has to be read each time the entry opens and
    // not once when the page is shown.
    ASSERT_NO_FATAL_FAILURE(DroitPilier(martin, 15, droit));   // the profile's spelling checker (right 71)
    bool ouverte = false;
    TCorrecteurOrthographique* correcteur = nullptr;
    // Queued before the click because it has to run while the entry is open, inside the click on
    // the memo. Its findings go into variables and are asserted afterwards, since a fatal
    // assertion in the lambda would leave only the lambda.
    s.script("typed", [&](TSessionHeadless& x) {
      ouverte = ChampSaisieTexteRicheCourant() != nullptr;
      if (ouverte) correcteur = ChampSaisieTexteRicheCourant()->Correcteur();
      x.typeText(tape);
      // Clicking another control is how the user leaves the entry, and leaving it is what stores
      // the text.
      x.click(Page().ListeInfosCompetence);
    });
    s.click(Page().MemoObservation);
    // Nothing left pending means that the script did run during the click.
    EXPECT_EQ(s.pendingScripts(), 0u);
    ASSERT_TRUE(ouverte);
    EXPECT_EQ(correcteur, droit ? Page().Correcteur : nullptr);
    EXPECT_EQ(TRelationElevePilierDeCompetence::DonnerObservation(
                  TRelationElevePilierDeCompetence::Rechercher(eleves[0], b2iCollege), false),
              stocke);
  }
}

TEST_F(PageCompetences, AClassShowsItsCountsAndTheTrackBarMovesTheThreshold) {
  // ALLAIN validated on every item, BRUN on half of them.
  for (size_t i = 0; i < 4; ++i)
    ASSERT_TRUE(CreerRelationEleveCompetence(eleves[0], C(b2iCollege, i), 0, TEC_Acquis, JOUR_PAGE, martin));
  for (size_t i = 0; i < 2; ++i)
    ASSERT_TRUE(CreerRelationEleveCompetence(eleves[1], C(b2iCollege, i), 0, TEC_Acquis, JOUR_PAGE, martin));
  // A class alone, with no student selected, brings up the class summary in place of the student
  // one.
  Ouvrir({classeA}, {});
  ChoisirOnglet(b2iCollege);
  ASSERT_TRUE(Page().PanelRecapClasse->Visible());
  EXPECT_FALSE(Page().PanelRecapEleve->Visible());
  // Position 40 for 80 % makes each step of the bar worth 2 %.
  EXPECT_EQ(Page().TauxItemsValides->Position(), 40) << "80 % for a B2I pillar";
  // Ten bytes and not eight characters: the two accented letters take two bytes each in UTF-8. The
  // label keeps the plural even for one student.
  EXPECT_EQ(Page().LabelTitreA2->Caption().substr(0, 10), "1 \xC3\xA9l\xC3\xA8ves") << Page().LabelTitreA2->Caption();
  // Down to 50 %: BRUN reaches it too.
  Page().TauxItemsValides->SetFocus();
  // Fifteen steps to the left go from position 40 to 25, so from 80 % to 50 %.
  for (int i = 0; i < 15; ++i) s.key(VK_LEFT);
  EXPECT_EQ(Page().Gestion.Seuil, 50);
  // BRUN has 2 items out of 4, exactly 50 %, so a student who just reaches the threshold is
  // counted.
  EXPECT_EQ(Page().Gestion.NombreAuSeuil, 2);
  EXPECT_EQ(Page().LabelTitreA2->Caption().substr(0, 10), "2 \xC3\xA9l\xC3\xA8ves") << Page().LabelTitreA2->Caption();
  EXPECT_NE(Page().LabelTitreA2->Caption().find("50%"), std::string::npos);
}

TEST_F(PageCompetences, TheSheetOnTheB2ITabWithThePageDocked) {
  // Two validations by different teachers on different days, with an item left free between them,
  // so the image holds both filled and empty rows.
  ASSERT_TRUE(CreerRelationEleveCompetence(eleves[0], C(b2iCollege, 0), 0, TEC_Acquis, JOUR_PAGE, martin));
  ASSERT_TRUE(CreerRelationEleveCompetence(eleves[0], C(b2iCollege, 2), 0, TEC_Acquis, JOUR_PAGE + 3, petit));
  Ouvrir({}, {eleves[0]});
  ChoisirOnglet(b2iCollege);
  // Checked before the image, so that a wrong set of tabs or a missing panel is reported by name
  // and not only as a difference between pictures.
  EXPECT_EQ(Onglets().size(), 3u);
  EXPECT_TRUE(Page().PanelRecapEleve->Visible());
  VerifierImageReference(s, *fenetre, "infos_eleve_competence_b2i");
}

}  // namespace
}  // namespace korvale
