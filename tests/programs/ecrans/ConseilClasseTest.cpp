// The class council as a user meets it, from korvale-server's screens window over the
// demonstration school saved and opened again (a first start makes and saves the base, the second
// opens it from its file): the report-card tab shows the card of the class chosen there, its
// docked student list gives a student's card, the class card counts the class's school life, the
// class profile covers the year, and the student file's pages show the selection standing when
// they are shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "domain/reference/KorPeriode.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "screens/general/EcnPeriode.h"
#include "screens/general/KorSelectionPeriode.h"
#include "screens/general/RegistresFiches.h"
#include "screens/grades/EcnAffBulletin.h"
#include "screens/grades/EcnAffProfilClasse.h"
#include "screens/grades/KorAffBulletin.h"
#include "screens/grades/KorAffProfilClasse.h"
#include "screens/people/EcnAffEmploiDuTempsFicheEleve.h"
#include "screens/people/EcnAffInfosEleve.h"
#include "screens/people/EcnEleve.h"
#include "screens/people/EcnLstEleve.h"
#include "programs/demo-base/DemoOutils.h"
#include "tests/programs/ecrans/EcransServeurDeTest.h"
#include "tests/ui/ChoixCombo.h"
#include "toolkit/ui/Buttons.h"
#include "toolkit/ui/ComCtrls.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/dialogs/UtilitaireNavigationEtModePleinEcran.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/TableDeTri.h"

namespace korvale {
namespace {

using namespace essai;

uint32_t Classe(const std::string& nom) {
  uint32_t numero = 0;
  TableClasse().Parcourir([&] {
    if (ClasseCourante().Nom.Lire() == nom) numero = TableClasse().NumeroCourant();
    return numero != 0;
  });
  return numero;
}

// The students side list's row of a student (0: none).
int32_t LigneEleve(const std::string& nom, const std::string& prenom) {
  for (uint32_t ligne = 1; PositionnerXi(TableTriEleves, 1, ligne); ++ligne) {
    bool trouve = false;
    TableEleve().SurReference(uint32_t(LigneDeTri(TableTriEleves).Numero), [&] {
      trouve = EleveCourant().Nom.Lire() == nom && EleveCourant().Prenom.Lire() == prenom;
      return true;
    });
    if (trouve) return int32_t(ligne);
  }
  return 0;
}

// A data row (from 1) of the docked student selection list, clicked.
void CliquerLigneSelectionEleves(TSessionHeadless& s, int32_t ligne) {
  ASSERT_NE(FicheListeElevesSelection, nullptr);
  TLumStringList& l = *FicheListeElevesSelection->ListeElevesSelection->Liste();
  ASSERT_LE(ligne, l.RowCount() - l.FixedRows());
  s.advance(600);
  const TRect r = l.DonnerRectCellule(1, ligne + l.FixedRows() - 1);
  s.click(&l, {r.Left + 5, (r.Top + r.Bottom) / 2});
  s.processMessages();
}

// The sum of the grid's shown column widths.
int32_t LargeurColonnesVisibles(TLumStringList& l) {
  int32_t total = 0;
  for (const TColonneBulletin& c : ColonnesBulletin())
    if (l.EstColonneVisibleParNom(c.Nom)) total += l.DonnerLargeurColonneParNom(c.Nom);
  return total;
}

// The tab of page `page` of the student file, clicked (scrolled into the row first).
void CliquerPageFiche(TSessionHeadless& s, int32_t page) {
  ASSERT_NE(FicheAffichageInfosEleve, nullptr);
  TPageControl& onglets = *FicheAffichageInfosEleve->OngletInfosEleve;
  TTabSheet* feuille = FicheAffichageInfosEleve->Onglets[size_t(page)];
  int32_t i = 0;
  while (i < onglets.PageCount() && onglets.Pages(i) != feuille) ++i;
  ASSERT_LT(i, onglets.PageCount());
  for (int32_t essai = 0; essai < onglets.PageCount() && onglets.TabRect(i).Width() <= 0; ++essai) onglets.ScrollTabs(1);
  const TRect r = onglets.TabRect(i);
  ASSERT_GT(r.Width(), 0);
  s.click(&onglets, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  s.processMessages();
  ASSERT_EQ(onglets.ActivePage(), feuille);
}

class ConseilClasse : public EcransServeur {
 protected:
  // The demonstration base made and saved by a first start; the steps run over the second.
  // The screens window is `largeur` x `hauteur` (560 x 420: the smallest width class).
  void SurBaseRouverte(const std::function<void(TSessionHeadless&)>& etapes, int32_t largeur = 1024, int32_t hauteur = 720) {
    SurFenetresServeur([](TSessionHeadless&, TServeurApplication&, TFormRadirirPrincipal&) {});
    ASSERT_TRUE(fs::exists(dossier));
    SurFenetresServeur([&](TSessionHeadless& s, TServeurApplication&, TFormRadirirPrincipal&) {
      ASSERT_NE(FicheMenus, nullptr);
      FicheMenus->SetBounds(FicheMenus->Left(), FicheMenus->Top(), largeur, hauteur);
      s.processMessages();
      etapes(s);
    });
  }
};

TEST_F(ConseilClasse, TheReportCardTabShowsTheChosenClassThenAStudentOfItsDockedList) {
  for (const bool petite : {false, true}) {
    SCOPED_TRACE(petite ? "smallest window" : "1024 x 720");
    const std::string taille = petite ? "-petite" : "";
    SurBaseRouverte([&](TSessionHeadless& s) {
      if (petite) {
        EXPECT_EQ(ClasseLargeurFenetre, 1);
      }
      const uint32_t c6A = Classe("6A"), c3A = Classe("3A");
      ASSERT_NE(c6A * c3A, 0u);
      // A 6A student looked at in the student file.
      CliquerOnglet(s, 1);
      const int32_t nathan = LigneEleve("ANDRE", "Nathan");
      ASSERT_GT(nathan, 0);
      CliquerLigne(s, nathan);
      ASSERT_EQ(ListesAnnexes[5].Selection.nombre, 1u);

      // The report cards, then 3A: the class's card, its students listed under the classes.
      CliquerOnglet(s, 4);
      s.click("BoutonModeBulletins");
      s.processMessages();
      CliquerLigne(s, LigneClasse("3A"));
      ASSERT_NE(FicheAffichageBulletin, nullptr);
      TFicheAffichageBulletin& f = *FicheAffichageBulletin;
      ASSERT_TRUE(EtatListeElevesSelection().Affichee);
      EXPECT_EQ(ListesAnnexes[5].Selection.nombre, 0u);
      ASSERT_NE(ContenuBulletinAffiche(), nullptr);
      EXPECT_EQ(ContenuBulletinAffiche()->Classe, c3A);
      EXPECT_EQ(ContenuBulletinAffiche()->Eleve, 0u);
      EXPECT_EQ(f.PanelTitre->Caption(), "Bulletin g\u00e9n\u00e9ral de la classe 3A");
      s.snapshot(*FicheMenus, Image("bulletin-classe-3A" + taille));

      // A 3A student of the docked list: his card, in 3A, the grid within its page.
      CliquerLigneSelectionEleves(s, 1);
      ASSERT_EQ(ListesAnnexes[5].Selection.nombre, 1u);
      const uint32_t eleve = DonnerElementListeNumeros(ListesAnnexes[5].Selection, 1);
      EXPECT_EQ(ContenuBulletinAffiche()->Eleve, eleve);
      EXPECT_EQ(ContenuBulletinAffiche()->Classe, c3A);
      EXPECT_EQ(f.PanelTitre->Caption(), "Bulletin de " + TexteBaseVersEcran(DonnerNomEleveDeReference(eleve, 3)));
      // At the smallest width the appreciations keep their least width and the grid scrolls.
      if (!petite) {
        EXPECT_LE(LargeurColonnesVisibles(*f.BulletinEleve), f.BulletinEleve->ClientWidth());
      }
      s.snapshot(*FicheMenus, Image("bulletin-eleve-3A" + taille));

      // Full screen: the navigation panel's boxes hold the class and the student; Escape leaves.
      s.click(f.BtnPleinEcran);
      s.processMessages();
      ASSERT_TRUE(f.PleinEcran);
      ASSERT_NE(f.PanneauNavigation, nullptr);
      EXPECT_GT(f.PanneauNavigation->ComboClasses->Items().Count(), 0);
      EXPECT_EQ(f.PanneauNavigation->ComboClasses->Text(), "3A");
      EXPECT_GT(f.PanneauNavigation->ComboEleves->Items().Count(), 1);
      EXPECT_EQ(f.PanneauNavigation->ComboEleves->Text(), TexteBaseVersEcran(DonnerNomEleveDeReference(eleve, 3)));
      s.snapshot(f, Image("bulletin-plein-ecran" + taille));
      s.click(f.BtnPleinEcran);
      s.processMessages();
      EXPECT_FALSE(f.PleinEcran);
    }, petite ? 560 : 1024, petite ? 420 : 720);
    fs::remove_all(dossier);
  }
}

// The class card counts the school life of the class's students over the period: in term 1 the
// demonstration's 6A students have 7 half-days of absence, four lateness (three students of the
// first weeks, one of them twice) and one sanction.
TEST_F(ConseilClasse, TheClassCardCountsTheClassesSchoolLife) {
  SurBaseRouverte([&](TSessionHeadless& s) {
    CliquerOnglet(s, 4);
    s.click("BoutonModeBulletins");
    s.processMessages();
    CliquerLigne(s, LigneClasse("6A"));
    ASSERT_NE(ContenuBulletinAffiche(), nullptr);
    const TContenuBulletin& c = *ContenuBulletinAffiche();
    ASSERT_EQ(c.Classe, Classe("6A"));
    ASSERT_EQ(c.Eleve, 0u);
    EXPECT_EQ(PeriodeSelectionnee(), 1u);
    // The first students' own events (7 half-days, 4 lateness) and, of the class's later students, a
    // morning's absence and a lateness in the first term.
    EXPECT_FLOAT_EQ(c.DemiJourneesAbsence, 8.0f);
    EXPECT_EQ(c.Retards, 5);
    EXPECT_EQ(c.Sanctions, 1);
    s.snapshot(*FicheMenus, Image("bulletin-classe-6A"));
  });
}

// The class profile opens on a level that has classes and, over the whole year, shows the
// students' annual averages.
TEST_F(ConseilClasse, TheClassProfileOpensOnALevelWithClassesAndCoversTheYear) {
  SurBaseRouverte([&](TSessionHeadless& s) {
    CliquerOnglet(s, 5);
    s.click("BoutonModeProfilClasses");
    s.processMessages();
    ASSERT_NE(FicheProfilClasse, nullptr);
    EXPECT_GT(DonnerNombreClassesDuNiveau(FicheProfilClasse->NiveauChoisi()), 0u);
    EXPECT_FALSE(ProfilCourant.Rubriques.empty());
    ASSERT_NE(FicheAffichagePeriode, nullptr);
    ChoisirDansCombo(s, *FicheAffichagePeriode->CBPeriode, 0);
    EXPECT_EQ(GenreSelectionPeriode(), 1);
    EXPECT_FALSE(ProfilCourant.Rubriques.empty());
    s.snapshot(*FicheMenus, Image("profil-classes-annee"));
    // Back to the first term, as the other journeys of the run expect it.
    ChoisirDansCombo(s, *FicheAffichagePeriode->CBPeriode, 1);
    EXPECT_EQ(PeriodeSelectionnee(), 1u);
  });
}

// The student file's pages show the selection standing when they are shown: the class file
// after the student file shows the class chosen, a student's timetable page his week.
TEST_F(ConseilClasse, TheClassFileAndTheStudentsTimetableShowTheSelection) {
  SurBaseRouverte([&](TSessionHeadless& s) {
    CliquerOnglet(s, 1);
    const int32_t nathan = LigneEleve("ANDRE", "Nathan");
    ASSERT_GT(nathan, 0);
    CliquerLigne(s, nathan);
    CliquerPageFiche(s, PageFicheEmploiDuTemps);
    ASSERT_NE(FicheAffEmploiDuTpsFicheEleve, nullptr);
    EXPECT_EQ(ModeEleve, 1);
    EXPECT_EQ(FicheAffEmploiDuTpsFicheEleve->LabelTitreGrille->Caption(), "   Emploi du temps de Nathan ANDRE");
    s.snapshot(*FicheMenus, Image("emploi-du-temps-eleve"));

    s.click("BoutonModeFicheClasse");
    s.processMessages();
    CliquerLigne(s, LigneClasse("6A"));
    ASSERT_NE(FicheAffichageInfosEleve, nullptr);
    EXPECT_FALSE(FicheAffichageInfosEleve->AvecDispositionEleve);
    s.snapshot(*FicheMenus, Image("fiche-classe-6A"));
    // The student file again, its remembered page back on the identity, where the other
    // journeys of the run open it.
    s.click("BoutonModeFicheEleve");
    s.processMessages();
    CliquerLigne(s, LigneEleve("ANDRE", "Nathan"));
    CliquerPageFiche(s, PageFicheIdentite);
  });
}

// The classes list's head counts are read from the base even when the first screen shown has no
// period selector (the sanctions' list over the classes): 24 for each class.
TEST_F(ConseilClasse, TheClassesHeadCountsDoNotWaitForAPeriodSelector) {
  SurBaseRouverte([&](TSessionHeadless& s) {
    CliquerOnglet(s, 7);
    s.click("BoutonModeListeSanctions");
    s.processMessages();
    ASSERT_EQ(GenreListeAnnexe, 3);
    ASSERT_NE(TableTriClasses, nullptr);
    int32_t lignes = 0;
    for (uint32_t ligne = 1; PositionnerXi(TableTriClasses, 1, ligne); ++ligne, ++lignes) {
      int32_t effectif = 0;
      std::memcpy(&effectif, LigneDeTri(TableTriClasses).Donnees, sizeof effectif);
      EXPECT_EQ(effectif, 24) << ligne;
    }
    EXPECT_EQ(lignes, 8);
  });
}

// The classes list's absence-rate and lateness cells show each class's school year, as its sort
// reads it, counted by hand: 6A's first students' four lateness and two of its later students',
// two for each other class; a few half-days of absence among 24 students round to 0 %. A refill
// after a new lateness reads it.
TEST_F(ConseilClasse, TheClassesListShowsEachClassesAbsenceRateAndLateness) {
  SurBaseRouverte([&](TSessionHeadless& s) {
    CliquerOnglet(s, 5);
    s.click("BoutonModeResultats");
    s.processMessages();
    ASSERT_EQ(GenreListeAnnexe, 3);
    ASSERT_NE(FicheListeClasses, nullptr);
    TGestionAffichageListe& g = FicheListeClasses->Gestion();
    auto cellule = [&g](const char* colonne, const std::string& classe) {
      std::string t;
      g.DonnerTexteCelluleAPosition(colonne, uint32_t(LigneClasse(classe)), t);
      return t;
    };
    for (const char* classe : {"3A", "3B", "4A", "4B", "5A", "5B", "6A", "6B"}) {
      SCOPED_TRACE(classe);
      ASSERT_GT(LigneClasse(classe), 0);
      EXPECT_EQ(cellule("ColClasseTauxAbs", classe), "0 %");
      EXPECT_EQ(cellule("ColClasseNbrRet", classe), std::string(classe) == "6A" ? "6" : "2");
    }
    // Sorted on its lateness, the list shows 6A first.
    g.ColonneTri1 = "ColClasseNbrRet";
    g.Trier();
    ASSERT_TRUE(PositionnerXi(TableTriClasses, 1, 1));
    EXPECT_EQ(DonnerNomClasseDeReference(uint32_t(LigneDeTri(TableTriClasses).Numero)), "6A");
    // Another of 3A's students late at the place of a 3A lateness: the list's next fill counts it.
    const std::vector<uint32_t> eleves = demo::PremiersElevesDeClasse(Classe("3A"), SIZE_MAX);
    ASSERT_GE(eleves.size(), 17u);
    uint32_t place = 0, motif = 0;
    TableRetard().Parcourir([&] {
      if (RetardCourant().Eleve == eleves[15]) place = RetardCourant().Place, motif = RetardCourant().Motif;
      return place != 0;
    });
    ASSERT_NE(place, 0u);
    ASSERT_TRUE(CreerRetard(eleves[16], place, motif, 0, "", 10));
    RemplirListeClasses();
    EXPECT_EQ(cellule("ColClasseNbrRet", "3A"), "3");
    EXPECT_EQ(cellule("ColClasseNbrRet", "3B"), "2");
  });
}

// The classes list kept from the classes file (tab 1, the columns' stored widths) to the results
// takes the results' widths, those it has when the results are the first screen shown.
TEST_F(ConseilClasse, TheClassesListKeptFromOneTabToAnotherTakesTheNewTabsWidths) {
  SurBaseRouverte([&](TSessionHeadless& s) {
    const std::vector<std::string> colonnes = {"ColClasseNom", "ColClasseTauxAbs", "ColClasseNbrRet", "ColClasseEffectif"};
    auto largeurs = [&colonnes] {
      std::vector<int32_t> l;
      for (const std::string& c : colonnes) l.push_back(FicheListeClasses->Liste().DonnerLargeurColonneParNom(c));
      return l;
    };
    CliquerOnglet(s, 5);
    s.click("BoutonModeResultats");
    s.processMessages();
    ASSERT_NE(FicheListeClasses, nullptr);
    const std::vector<int32_t> resultats = largeurs();
    CliquerOnglet(s, 1);
    s.click("BoutonModeFicheClasse");
    s.processMessages();
    ASSERT_NE(FicheListeClasses, nullptr);
    EXPECT_NE(largeurs(), resultats);   // the stored widths of the classes file
    CliquerOnglet(s, 5);
    s.click("BoutonModeResultats");
    s.processMessages();
    ASSERT_NE(FicheListeClasses, nullptr);
    EXPECT_EQ(largeurs(), resultats);
    // The student file's remembered page back on the identity, where the other tests open it.
    CliquerOnglet(s, 1);
    s.click("BoutonModeFicheEleve");
    s.processMessages();
    CliquerLigne(s, LigneEleve("ANDRE", "Nathan"));
    CliquerPageFiche(s, PageFicheIdentite);
  });
}

}  // namespace
}  // namespace korvale
