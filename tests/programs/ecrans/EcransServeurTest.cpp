// korvale-server's windows over the demonstration school, headless, through the real input path:
// from the server's main window, the main screen window stands beside it and each screen is two
// clicks away (a command-bar button, a row of the side list).
#include "programs/EcransServeur.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "domain/orientation/homework/KorContenuDeCours.h"
#include "domain/reference/KorRelationCoursProfesseur.h"
#include "domain/structure/KorClasse.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "domain/structure/KorEleve.h"
#include "exchange/bases/FicheBasesGEP1.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "screens/attendance/EcnAffGrilleAbsRetEleve.h"
#include "screens/general/EcnListeClasses.h"
#include "screens/general/EcnMenus.h"
#include "screens/general/EcnParamGeneraux.h"
#include "screens/general/EcnPeriode.h"
#include "screens/general/EcnSelection.h"
#include "screens/general/KorColon.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistreEcrans.h"
#include "screens/grades/EcnAffNote.h"
#include "screens/orientation/EcnAffSaisieCahier.h"
#include "screens/orientation/KorAffSaisieCahier.h"
#include "screens/people/EcnListeProfesseurs.h"
#include "screens/grades/EcnAffResultatClasseGraphique.h"
#include "screens/grades/EcnAffResultatGroupeClasseMoyenne.h"
#include "screens/grades/EcnListeServicesSelection.h"
#include "screens/people/EcnAffInfosEleve.h"
#include "screens/people/EcnAffInfosEleveIdentite.h"
#include "screens/people/EcnAffInfosResponsableIdentite.h"
#include "screens/people/EcnEleve.h"
#include "server/ApplicationRadirir.h"
#include "server/EcnRadirirPrincipal.h"
#include "server/MiseAJourFtp.h"
#include "tests/programs/ecrans/EcransServeurDeTest.h"
#include "tests/DossierEssai.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/Orthographe.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/InitialisationUI.h"
#include "ui/controls/BoutonsGeneraux.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "toolkit/ui/Menus.h"
#include "ui/grids/DonneesGrilleZoom.h"
#include "ui/grids/GrilleZoom.h"
#include "ui/lists/LumSortedStringList.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

using namespace essai;
namespace fs = std::filesystem;

TEST_F(EcransServeur, GradeEntryResultsAndStudentFileAreTwoClicksAway) {
  SurFenetresServeur([&](TSessionHeadless& s, TServeurApplication&, TFormRadirirPrincipal& fenetre) {
    ASSERT_NE(FicheMenus, nullptr);
    // Beside the server's window as far as the screen allows, whole inside the screen: on this
    // 1280-px screen the 1024-px window cannot stand right of the 800-px one, so it ends at the
    // screen's right edge, its top aligned with the server window's.
    EXPECT_EQ(FicheMenus->Left() + FicheMenus->Width(), Screen().Width);
    EXPECT_GE(FicheMenus->Left(), 0);
    EXPECT_EQ(FicheMenus->Top(), fenetre.Top());
    EXPECT_LE(FicheMenus->Top() + FicheMenus->Height(), Screen().Height);
    // The command bar follows the served base; a tab with no screen is disabled. The homework
    // book's is enabled: the demonstration school has courses.
    EXPECT_TRUE(FicheMenus->BarreBoutons->Enabled());
    EXPECT_TRUE(AvecDroitAccesCahierDeTextes());
    for (int32_t b = 0; b < 11; ++b) {
      const TBoutonGeneral& bouton = FicheMenus->BarreBoutons->Bouton(b);
      EXPECT_EQ(bouton.Actif, NombreEcransOnglet(uint8_t(bouton.Tag)) > 0) << bouton.Tag;
    }

    // The homework book, then the teacher of 6A's mathematics: his week grid, and the course
    // that holds a content; that week shown, a click on the course shows its content and its
    // two homework.
    ASSERT_EQ(DonnerNombreContenusDeCours(), 3u * 8u);  // three a class, 6A's mathematics of this week first
    const TArticleContenuDeCours contenu = CopieArticle<TArticleContenuDeCours>(TableContenuDeCours(), 1);
    const std::vector<uint32_t> professeurs = DonnerProfesseursDeCoursDeReference(contenu.Cours);
    ASSERT_EQ(professeurs.size(), 1u);
    const uint32_t professeur = professeurs[0];
    CliquerOnglet(s, 2);
    EXPECT_EQ(OngletCourant, 2);
    EXPECT_EQ(GenreListeAnnexe, 2);
    CliquerLigne(s, LigneProfesseur(professeur));
    ASSERT_NE(FicheAffSaisieCahier, nullptr);
    EXPECT_TRUE(SaisieCahierAffichee);
    FicheAffSaisieCahier->DefinirDomaineCahier(contenu.Semaines);
    CoursSelectionneGrilleZoom() = contenu.Cours;
    ASSERT_TRUE(DonneesGrilleZoom().CoursSelectionneChange);
    DonneesGrilleZoom().CoursSelectionneChange();
    s.processMessages();
    EXPECT_EQ(CoursCahier, contenu.Cours);
    EXPECT_EQ(FicheAffSaisieCahier->FContenu, 1u);
    EXPECT_EQ(FicheAffSaisieCahier->EditTitre->Caption(), "Les nombres d\u00e9" "cimaux");
    EXPECT_NE(FicheAffSaisieCahier->MemoContenu->Text().find("demi-droite gradu\u00e9" "e"), std::string::npos);
    EXPECT_EQ(std::count_if(TableLignesTAF.begin(), TableLignesTAF.end(),
                            [](const TLigneTAF& l) { return l.TravailAFaire != 0; }),
              2);

    // Grades, then 6A: the grade entry of 6A's first service, its 24 students and 2 assignments.
    CliquerOnglet(s, 3);
    EXPECT_EQ(OngletCourant, 3);
    EXPECT_EQ(GenreListeAnnexe, 3);
    const int32_t ligne6A = LigneClasse("6A");
    ASSERT_GT(ligne6A, 0);
    CliquerLigne(s, ligne6A);
    ASSERT_NE(FicheAffichageNote, nullptr);
    EXPECT_EQ(FicheAffichageNote->Donnees.Eleves.size(), 24u);
    EXPECT_EQ(FicheAffichageNote->Donnees.Devoirs.size(), 3u);  // its first service's three of the first trimester
    s.snapshot(*FicheMenus, Image("saisie-notes-6A"));

    // Results, then 6A (selected already: a click keeps it): 24 rows of 6A.
    CliquerOnglet(s, 5);
    EXPECT_EQ(OngletCourant, 5);
    CliquerLigne(s, LigneClasse("6A"));
    ASSERT_NE(FicheAffichageResultatGroupeClasseMoyenne, nullptr);
    EXPECT_EQ(FicheAffichageResultatGroupeClasseMoyenne->Donnees.Lignes.size(), 24u);
    s.snapshot(*FicheMenus, Image("resultats-6A"));
    // The tab's other mode, one click more: the charts of the class selected.
    s.click("BoutonModeGraphesResultats");
    s.processMessages();
    ASSERT_NE(FicheAffichageResultatClasseGraphique, nullptr);
    EXPECT_EQ(OngletsAffichage[5].Valeur, 1);
    s.snapshot(*FicheMenus, Image("graphes-6A"));

    // Resources, then the first student: the student file of that student.
    CliquerOnglet(s, 1);
    EXPECT_EQ(GenreListeAnnexe, 5);
    CliquerLigne(s, 1);
    EXPECT_EQ(ListesAnnexes[5].Selection.nombre, 1u);
    ASSERT_NE(FicheAffichageInfosEleve, nullptr);
    EXPECT_TRUE(FicheInfosEleveAffichee);
    s.snapshot(*FicheMenus, Image("fiche-eleve"));

    // Absences, then the first student: his attendance, the week grid over the list of his events.
    CliquerOnglet(s, 6);
    EXPECT_EQ(OngletCourant, 6);
    EXPECT_EQ(GenreListeAnnexe, 5);
    CliquerLigne(s, 1);
    ASSERT_NE(FicheGrilleAbsRetEleve, nullptr);
    EXPECT_EQ(FicheGrilleAbsRetEleve->Eleves.size(), 1u);
    EXPECT_EQ(FicheGrilleAbsRetEleve->PanelGrilleAbsRetEleve->Parent(), FicheMenus->PanelAffichage);
    EXPECT_TRUE(FicheGrilleAbsRetEleve->PanelGrilleAbsRetEleve->Visible());
    s.snapshot(*FicheMenus, Image("absences-eleve"));
  });
}

// The screens started a second time in the same process, after a whole stop: each start opens
// the student file of the first student (and its identity page), then the grade entry of 6A.
// A stop that left a form variable on a freed page made the second opening read freed memory.
TEST_F(EcransServeur, TheScreensStartAgainAfterAStopAndOpenTheStudentFile) {
  for (int tour = 1; tour <= 2; ++tour) {
    SCOPED_TRACE("start " + std::to_string(tour));
    SurFenetresServeur([&](TSessionHeadless& s, TServeurApplication&, TFormRadirirPrincipal&) {
      ASSERT_NE(FicheMenus, nullptr);
      CliquerOnglet(s, 1);
      ASSERT_EQ(GenreListeAnnexe, 5);
      CliquerLigne(s, 1);
      ASSERT_NE(FicheAffichageInfosEleve, nullptr);
      EXPECT_TRUE(FicheInfosEleveAffichee);
      ASSERT_NE(FicheAffichageInfosEleveIdentite, nullptr);
      EXPECT_TRUE(FicheIdentiteEleveAffichee);
      EXPECT_TRUE(FicheAffichageInfosEleveIdentite->PanelEleveIdentite->Visible());
      CliquerOnglet(s, 3);
      CliquerLigne(s, LigneClasse("6A"));
      ASSERT_NE(FicheAffichageNote, nullptr);
      EXPECT_EQ(FicheAffichageNote->Donnees.Eleves.size(), 24u);
      // Back to the student file, the screens stay open at the stop.
      CliquerOnglet(s, 1);
      EXPECT_TRUE(FicheIdentiteEleveAffichee);
    });
    // The stop gave back every screen it had shown: no form variable, no shown flag left.
    const struct {
      const char* nom;
      bool reste;
    } restes[] = {{"FicheMenus", FicheMenus != nullptr},
                  {"FicheSelection", FicheSelection != nullptr},
                  {"FicheListeClasses", FicheListeClasses != nullptr},
                  {"FicheListeEleves", FicheListeEleves != nullptr},
                  {"FicheAffichagePeriode", FicheAffichagePeriode != nullptr},
                  {"FicheAffichageNote", FicheAffichageNote != nullptr},
                  {"FicheListeServicesSelection", FicheListeServicesSelection != nullptr},
                  {"FicheAffichageInfosEleve", FicheAffichageInfosEleve != nullptr},
                  {"FicheAffichageInfosEleveIdentite", FicheAffichageInfosEleveIdentite != nullptr},
                  {"FicheAffichageInfosResponsableIdentite", FicheAffichageInfosResponsableIdentite != nullptr},
                  {"FicheInfosEleveAffichee", FicheInfosEleveAffichee},
                  {"FicheIdentiteEleveAffichee", FicheIdentiteEleveAffichee},
                  {"OngletResponsablesAffiche", OngletResponsablesAffiche},
                  {"PanneauPeriodeAffiche", PanneauPeriodeAffiche}};
    for (const auto& r : restes) EXPECT_FALSE(r.reste) << r.nom;
  }
}

// A docked screen stacks under the mode buttons and fills the display area, and follows the area
// when the main screen window is resized; closed, its panel is back in its own form.
TEST_F(EcransServeur, DockedScreensFollowTheDisplayAreaWhenTheWindowResizes) {
  SurFenetresServeur([&](TSessionHeadless& s, TServeurApplication&, TFormRadirirPrincipal&) {
    ASSERT_NE(FicheMenus, nullptr);
    TWinControl& zone = *FicheMenus->PanelAffichage;
    // The mode strip spans the window over the side list and the display area; the area starts under it.
    const TControl& modes = *FicheMenus->PanelModes;
    EXPECT_EQ(modes.Parent(), FicheMenus);
    EXPECT_GE(zone.Top(), modes.Top() + modes.Height());
    const int32_t basModes = 0;
    // Each panel spans the area's width, from `haut` down `hauteur` pixels (0: to the area's bottom).
    const auto verifier = [&](const std::string& quand, TControl& panneau, int32_t haut, int32_t hauteur) {
      EXPECT_EQ(panneau.Parent(), &zone) << quand;
      EXPECT_EQ(panneau.Left(), 0) << quand;
      EXPECT_EQ(panneau.Width(), zone.ClientWidth()) << quand;
      EXPECT_EQ(panneau.Top(), haut) << quand;
      EXPECT_EQ(panneau.Height(), hauteur > 0 ? hauteur : zone.ClientHeight() - haut) << quand;
    };
    CliquerOnglet(s, 3);
    CliquerLigne(s, LigneClasse("6A"));
    ASSERT_NE(FicheListeServicesSelection, nullptr);
    ASSERT_NE(FicheAffichageNote, nullptr);
    TControl& services = *FicheListeServicesSelection->PanelServicesSelection;
    TControl& notes = *FicheAffichageNote->PanelNote;
    const TRect origine = FicheMenus->BoundsRect();
    const struct {
      const char* nom;
      int32_t dl, dh;
    } tailles[] = {{"as opened", 0, 0}, {"wider and taller", 160, 120}, {"narrower and lower", -120, -90}};
    for (const auto& t : tailles) {
      FicheMenus->SetBounds(origine.Left, origine.Top, origine.Width() + t.dl, origine.Height() + t.dh);
      s.processMessages();
      verifier(std::string("services, ") + t.nom, services, basModes, 150);
      verifier(std::string("grades, ") + t.nom, notes, basModes + 150, 0);
    }
    // Another tab: the grade entry's panels go home, the results fill the area.
    CliquerOnglet(s, 5);
    EXPECT_EQ(notes.Parent(), FicheAffichageNote);
    EXPECT_EQ(services.Parent(), FicheListeServicesSelection);
    ASSERT_NE(FicheAffichageResultatGroupeClasseMoyenne, nullptr);
    TControl& resultats =
        ControleFiche<TControl>(*FicheAffichageResultatGroupeClasseMoyenne, "PanelAffichageResultatGroupeClasseMoyenne");
    verifier("results", resultats, basModes, 0);
    FicheMenus->SetBounds(origine.Left, origine.Top, origine.Width() + 80, origine.Height() + 40);
    s.processMessages();
    verifier("results, resized", resultats, basModes, 0);
  });
}

// The results on the class results' tab are the class-profile area's: the coefficient-set
// message shows for a class whose students carry a set of their own (6A's first two students,
// "Latinistes"), not for a class without (3A), and the title choice stands in the name column's
// title cell. The area's switch was left unset, and the message never showed.
TEST_F(EcransServeur, TheResultsTabShowsTheCoefficientSetMessageOfItsClass) {
  SurFenetresServeur([&](TSessionHeadless& s, TServeurApplication&, TFormRadirirPrincipal&) {
    CliquerOnglet(s, 5);
    const struct {
      const char* classe;
      long marques;   // rows of students with a set of their own ("* " before the name)
    } cas[] = {{"3A", 0}, {"6A", 2}};
    for (const auto& c : cas) {
      CliquerLigne(s, LigneClasse(c.classe));
      ASSERT_NE(FicheAffichageResultatGroupeClasseMoyenne, nullptr);
      TFicheAffichageResultatGroupeClasseMoyenne& f = *FicheAffichageResultatGroupeClasseMoyenne;
      const auto& lignes = f.Donnees.Lignes;
      EXPECT_EQ(std::count_if(lignes.begin(), lignes.end(),
                              [](const TypeLigneResultat& l) { return l.JeuDeCoefficientsPropre != 0; }),
                c.marques)
          << c.classe;
      EXPECT_EQ(f.PanelMessageJeuNonStandard->Visible(), c.marques > 0) << c.classe;
      EXPECT_TRUE(f.CBTitreEleve->Visible()) << c.classe;
      s.snapshot(*FicheMenus, Image(std::string("resultats-jeu-") + c.classe));
    }
  });
}

// The side lists' columns come from the column table the screens' start builds and each opening
// of the main base resets: the shown ones, in their order, with their translated titles. What
// the user changed meanwhile goes back to the defaults at the next opening; the rights of the
// session (an administration user here) and the base's ENT setting decide what may be shown.
TEST_F(EcransServeur, TheSideListsShowTheColumnsTheTableGivesAfterTheBaseOpened) {
  SurFenetresServeur([&](TSessionHeadless& s, TServeurApplication&, TFormRadirirPrincipal&) {
    ASSERT_NE(ColonnesListes, nullptr);
    auto titre = [](uint8_t genre, const char* nom) {
      return RechercherColonneListe(genre, nom) ? ColonneListeCourante().TitreLong.Lire() : std::string("?");
    };
    auto drapeaux = [](uint8_t genre, const char* nom) {
      return RechercherColonneListe(genre, nom) ? int(ColonneListeCourante().Drapeaux) : -1;
    };
    // What a list shows: its visible columns' names, in their order.
    auto montrees = [](TLumSortedStringList& liste) {
      TLumStringList& l = *liste.Liste();
      std::vector<std::string> noms;
      for (int32_t position = 1; position <= l.DonnerNombreColonnes(); ++position) {
        std::string nom;
        l.DonnerNomColonneAPosition(position, nom);
        if (l.EstColonneVisibleParNom(nom)) noms.push_back(nom);
      }
      return noms;
    };
    const std::vector<std::string> identite = {"ColEleveNom",    "ColElevePrenom",   "ColEleveNaissance", "ColEleveSexe",
                                               "ColEleveClasse", "ColEleveMajeur",   "ColEleveNoNation",  "ColEleveFormation",
                                               "ColEleveGroupes", "ColEleveOptions"};
    // The students lists' shown columns (kind 8), in their order.
    std::vector<std::pair<int32_t, std::string>> eleves;
    for (bool ok = LirePremierXi(ColonnesListes, 2); ok; ok = LireSuivantXi(ColonnesListes, 2))
      if (ColonneListeCourante().GenreListe == 8 && (ColonneListeCourante().Drapeaux & ColonneAffichee))
        eleves.emplace_back(+ColonneListeCourante().Ordre, ColonneListeCourante().NomColonne.Lire());
    std::vector<std::string> noms;
    for (const auto& e : eleves) noms.push_back(e.second);
    EXPECT_EQ(noms, identite);
    EXPECT_EQ(titre(8, "ColEleveNom"), "Nom");
    EXPECT_NE(titre(6, "ColClasseEffectif"), "");
    EXPECT_EQ(drapeaux(6, "ColClasseFamille") & (ColonneAffichable | ColonneAffichee), ColonneAffichable | ColonneAffichee);

    // The user's changes and the base's ENT setting, met by the next opening of the main base
    // (the steps the base runs once it is read).
    const uint8_t ent = ParametresBase().AvecENT;
    DefinirDrapeauxColonne(8, "ColEleveVille", true, ColonneAffichee);
    DefinirDrapeauxColonne(8, "ColEleveNom", false, ColonneAffichee);
    ParametresBase().AvecENT = 1;
    DonnerServicesDomaineBase().ApresOuverture.Executer(0);
    EXPECT_EQ(drapeaux(8, "ColEleveVille") & ColonneAffichee, 0);
    EXPECT_EQ(drapeaux(8, "ColEleveNom") & ColonneAffichee, ColonneAffichee);
    EXPECT_EQ(drapeaux(2, "ColProfLoginENT") & ColonneAffichable, ColonneAffichable);
    EXPECT_EQ(drapeaux(8, "ColEleveLoginENT") & ColonneAffichable, ColonneAffichable);
    ParametresBase().AvecENT = 0;
    DonnerServicesDomaineBase().ApresOuverture.Executer(0);
    EXPECT_EQ(drapeaux(2, "ColProfLoginENT") & ColonneAffichable, 0);
    EXPECT_EQ(drapeaux(8, "ColEleveLoginENT") & ColonneAffichable, 0);
    ParametresBase().AvecENT = ent;

    // Grades: the classes side list, every available column of kind 6 shown.
    CliquerOnglet(s, 3);
    ASSERT_EQ(GenreListeAnnexe, 3);
    const std::vector<std::string> classes = montrees(*ListesAnnexes[3].Liste);
    ASSERT_GE(classes.size(), 2u);
    EXPECT_EQ(classes.front(), "ColClasseNom");
    EXPECT_NE(std::find(classes.begin(), classes.end(), "ColClasseFamille"), classes.end());
    EXPECT_EQ(std::find(classes.begin(), classes.end(), "ColClasseBidon"), classes.end());
    EXPECT_EQ(std::find(classes.begin(), classes.end(), "ColClasseOrientation"), classes.end());
    s.snapshot(*FicheMenus, Image("liste-classes-colonnes"));

  });
}

// The import windows from the server's window over the demonstration school: the construction
// assistant's GEP choice opens the import assistant of a GEP build; the import menu's GEP data
// opens it for the open base, its boxes ticked by clicks; the SCONET menu opens its file window.
// Each is looked at, then closed with "Annuler": nothing is imported.
TEST_F(EcransServeur, TheImportWindowsOpenFromTheConstructionAssistantAndTheImportMenu) {
  std::vector<std::string> titres;
  SurFenetresServeur([&](TSessionHeadless& s, TServeurApplication& serveur, TFormRadirirPrincipal& fenetre) {
    Screen().ActivateForm(&fenetre);  // its menu bar is the one a path starts on
    s.processMessages();
    // The imports build or change the base: their commands serve out of service only. The
    // demonstration's supervisor password is drawn at random, so the service is stopped here
    // rather than through the supervisor's login.
    serveur.Desactiver();
    fenetre.ActualiserMenus();
    s.processMessages();
    s.script("the construction assistant: GEP, then Construire", [](TSessionHeadless& x) {
      x.click("RBConstructionGEP");
      x.click("BtnConstruire");
    });
    s.script("the import assistant of a GEP build", [&](TSessionHeadless& x) {
      TCustomForm* f = x.topModalForm();
      ASSERT_NE(f, nullptr);
      titres.push_back(f->Caption());
      EXPECT_EQ(TypeImportBase(), 1);
      x.snapshot(*f, Image("assistant-import-construction-gep"));
      x.click("BtnAnnuler");
    });
    s.chooseMenuPath({"Fichier", "Assistant de construction de base"});
    s.processMessages();

    s.script("the import assistant of GEP data", [&](TSessionHeadless& x) {
      TCustomForm* f = x.topModalForm();
      ASSERT_NE(f, nullptr);
      titres.push_back(f->Caption());
      EXPECT_FALSE(x.find<TButton>("BoutonCharger").Enabled()) << "nothing ticked, nothing to load";
      x.click("CBEleveGEP");
      EXPECT_EQ(OptionsImportGEP(), 1 << 2);
      EXPECT_TRUE(x.find("CBImportGroupesGEP").Visible());
      x.snapshot(*f, Image("assistant-import-donnees-gep"));
      x.click("BtnAnnuler");
    });
    s.chooseMenuPath({"Importer", "GEP", "R\xC3\xA9" "cup\xC3\xA9rer des donn\xC3\xA9" "es depuis GEP"});
    s.processMessages();

    s.script("the SCONET file window", [&](TSessionHeadless& x) {
      TCustomForm* f = x.topModalForm();
      ASSERT_NE(f, nullptr);
      titres.push_back(f->Caption());
      EXPECT_FALSE(x.find<TButton>("BoutonCharger").Enabled());
      EXPECT_EQ(fs::path(x.find<TComboBox>("ShellComboBox1").Text()), dossier / "") << "opened on the data folder";
      x.snapshot(*f, Image("import-sconet"));
      x.click("BtnAnnuler");
    });
    s.chooseMenuPath({"Importer", "SCONET", "R\xC3\xA9" "cup\xC3\xA9rer les donn\xC3\xA9" "es des \xC3\xA9l\xC3\xA8ves"});
    s.processMessages();
    EXPECT_EQ(s.pendingScripts(), 0u);
  });
  EXPECT_EQ(titres, (std::vector<std::string>{"Construire une base \xC3\xA0 partir de GEP",
                                               "R\xC3\xA9" "cup\xC3\xA9rer des donn\xC3\xA9" "es depuis GEP",
                                               "R\xC3\xA9" "cup\xC3\xA9ration des \xC3\xA9l\xC3\xA8ves et de leurs donn\xC3\xA9" "es depuis SCONET"}));
}

// The assistance menu's automatic-update item says what a click would do, whoever turned the
// automatic update on or off meanwhile (the update window's box as well as the item); once the
// window is gone nothing answers the change.
TEST_F(EcransServeur, TheAutomaticUpdateItemFollowsTheSettingWhoeverChangesIt) {
  SurFenetresServeur([&](TSessionHeadless& s, TServeurApplication&, TFormRadirirPrincipal& fenetre) {
    const bool avant = EstMiseAJourAutomatique();
    for (bool actif : {!avant, avant}) {
      ModifierMiseAJourAutomatique(actif);
      s.processMessages();
      EXPECT_EQ(ControleFiche<TMenuItem>(fenetre, "CmdActivationMiseAJourAuto").Caption,
                TexteBaseVersEcran(LibelleMiseAJourAutomatique(actif)));
    }
    EXPECT_NE(LibelleMiseAJourAutomatique(true), LibelleMiseAJourAutomatique(false));
  });
  EXPECT_FALSE(CrochetEtatMiseAJour());
}

// A first day of the school year a week later, chosen while the general parameters show, moves
// the students' class memberships with the year once the window closes: the old first week
// leaves the year, the new last week keeps the class of the old last day.
TEST_F(EcransServeur, ANewFirstDayInTheGeneralParametersMovesTheStudentsClassesWithTheYear) {
  SurFenetresServeur([&](TSessionHeadless& s, TServeurApplication& serveur, TFormRadirirPrincipal&) {
    serveur.Desactiver();
    const TDateTime ancien = std::floor(ParametresBase().DebutAnneeScolaire);
    const TDateTime fin = ancien + 364;
    ASSERT_TRUE(LirePremierXi(TableEleve().Xi(), 0));
    const uint32_t eleve = TableEleve().NumeroCourant();
    const uint32_t premiere = DonnerClasseDeEleveALaDate(eleve, ancien), derniere = DonnerClasseDeEleveALaDate(eleve, fin);
    ASSERT_NE(premiere, 0u);
    ASSERT_NE(derniere, 0u);
    s.script("the general parameters: the first day a week later, then closed", [&](TSessionHeadless&) {
      ASSERT_NE(FicheParamGeneraux, nullptr);
      TOptionsDebutAnnee options;
      options.RecalculerFin = true;
      options.ParOrdres = true;
      ModifierDebutAnneeScolaire(IndiceBaseCourante(), options, ancien + 7);
      FicheParamGeneraux->ModalResult = mrOk;
    });
    AfficherParametresGeneraux(0, 0);
    s.processMessages();
    EXPECT_EQ(s.pendingScripts(), 0u);
    EXPECT_EQ(std::floor(ParametresBase().DebutAnneeScolaire), ancien + 7);
    EXPECT_EQ(DonnerClasseDeEleveALaDate(eleve, ancien), 0u) << "the old first week left the year";
    EXPECT_EQ(DonnerClasseDeEleveALaDate(eleve, ancien + 7), premiere);
    EXPECT_EQ(DonnerClasseDeEleveALaDate(eleve, fin + 7), derniere) << "the new last day";
  });
}

}  // namespace
}  // namespace korvale
