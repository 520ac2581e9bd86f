#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorDureesSemaines.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/schoollife/KorDispense.h"
#include "domain/schoollife/KorNaturePunition.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/schoollife/KorSanction.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorMatiere.h"
#include "screens/InitialisationEcrans.h"
#include "screens/discipline/EcnAbsRetEleve.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "tests/screens/discipline/VieScolaireDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/controls/LumPanel.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {
namespace {

// One student of class 6A with the subjects MATHS (Mondays, places 2 and 3) and EPS (Mondays,
// place 10), the punishment natures "Exclusion de cours" and "Retenue", the punishments, sanctions
// and exemptions served. The displayed period is days 7 to 13 (the second week).
class RecapAbsRetEleve : public essai::DossiersDeTest {
 protected:
  void AvantBase() override {
    DossiersDeTest::AvantBase();
    InitialiserNaturePunition();
    InitialiserPunition();
    InitialiserSanction();
    InitialiserDispense();
  }
  void SetUp() override {
    DossiersDeTest::SetUp();
    classe = NouvelleClasse("6A");
    eleve = NouvelEleve("DURAND");
    Inscrire(classe, eleve, Jour(0), Jour(300));
    maths = Matiere("MATHS", "MA");
    eps = Matiere("EPS", "EP");
    Cours(maths, 2, 2);
    Cours(eps, 10, 1);
    CreerArticlesParDefautNaturePunition();
    exclusion = DonnerNaturePunitionDuGenre(GNP_ExclusionCours);
    retenue = DonnerNaturePunitionDuGenre(GNP_Retenue);
    ASSERT_NE(exclusion * retenue, 0u);
    ASSERT_NE(exclusion, retenue);
    TParametresBase& p = ParametresBase();
    debutAvant = p.DebutSelectionDates;
    finAvant = p.FinSelectionDates;
    p.DebutSelectionDates = Jour(7);
    p.FinSelectionDates = Jour(13);
    SelectionnerPeriode(3, 0);
  }
  void TearDown() override {
    ParametresBase().DebutSelectionDates = debutAvant;
    ParametresBase().FinSelectionDates = finAvant;
    for (uint32_t famille : {0x8C0000u, 0x8E0000u, 0x710000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
    DossiersDeTest::TearDown();
  }
  static uint32_t Matiere(const std::string& libelle, const std::string& code) {
    return CreerMatiere(libelle, code, 0, false, 0) ? TableMatiere().NumeroCourant() : 0;
  }
  // A course of the class in `matiere` at weekly `place` for `duree` places, every week.
  void Cours(uint32_t matiere, uint32_t place, uint32_t duree) { CoursHebdomadaire(classe, matiere, place, duree); }
  uint32_t Punition(uint32_t nature, double date, uint32_t matiere, int32_t place) {
    TArticlePunition p{};
    p.NumeroEleve = eleve;
    p.NumeroNaturePunition = nature;
    p.DateDemande = date;
    p.NumeroMatiere = matiere;
    p.PlaceExclusion = place;
    p.DureePunition = 1;
    return TablePunition().Creer(OctetsArticle(p)) ? TablePunition().NumeroCourant() : 0;
  }
  uint32_t Sanction(double date) {
    TArticleSanction s;
    InitialiserArticleSanction(s);
    s.NumeroEleve = eleve;
    s.DateSanction = date;
    return TableSanction().Creer(OctetsArticle(s)) ? TableSanction().NumeroCourant() : 0;
  }
  static uint32_t Ordre(uint32_t matiere) { return DonnerPositionArticleXi(TableMatiere().Xi(), matiere, 2); }

  uint32_t classe = 0, eleve = 0, maths = 0, eps = 0, exclusion = 0, retenue = 0;
  double debutAvant = 0, finAvant = 0;
  TSelectionPeriodeSauvee selection;
};

// The rows: the absence's lesson time per subject and the rest of its day in the row without
// subject; a lateness in a lesson in its subject, one outside any lesson in the row without subject;
// an exclusion from an EPS course in EPS, a detention in the school-life row and nowhere else; an
// exemption's lost lesson time in its subject. What lies outside the period counts nowhere, and a
// period upside down gives no row.
TEST_F(RecapAbsRetEleve, EachEventCountsInItsSubjectOrInTheRowsWithoutOne) {
  ASSERT_NE(NouvelleAbsence(eleve, Place(7, 0), Place(7, 19)), 0u);  // Monday of the second week
  ASSERT_NE(NouvelleAbsence(eleve, Place(0, 0), Place(0, 19)), 0u);  // the week before: out
  ASSERT_NE(NouveauRetard(eleve, Place(7, 2)), 0u);                  // in MATHS
  ASSERT_NE(NouveauRetard(eleve, Place(7, 15)), 0u);                 // no lesson
  ASSERT_NE(Punition(exclusion, Jour(7), eps, int32_t(Place(7, 10))), 0u);
  ASSERT_NE(Punition(retenue, Jour(8), 0, 0), 0u);
  ASSERT_NE(Punition(retenue, Jour(20), 0, 0), 0u);  // after the period
  ASSERT_TRUE(CreerDispense(eleve, eps, "", Jour(7), Jour(13)));

  const TTableMatieres t = ConstruireTableMatieres(eleve, Jour(7), Jour(13));
  std::vector<uint32_t> ordres;
  for (const auto& [ordre, ligne] : t) ordres.push_back(ordre);
  const uint32_t ordreMaths = Ordre(maths), ordreEps = Ordre(eps);
  std::vector<uint32_t> attendus{0, std::min(ordreMaths, ordreEps), std::max(ordreMaths, ordreEps), kOrdreSansMatiere};
  ASSERT_EQ(ordres, attendus);
  const TLigneMatiereAbsRet& vieScolaire = t.at(0);
  EXPECT_EQ(vieScolaire.NombrePunitions, 1);
  EXPECT_EQ(vieScolaire.MinutesAbsence + vieScolaire.NombreRetards + vieScolaire.MinutesDispense, 0);
  const TLigneMatiereAbsRet& m = t.at(ordreMaths);
  EXPECT_EQ(m.Libelle, "MATHS");
  EXPECT_EQ(m.MinutesAbsence, NombrePlacesVersMinutes(2));
  EXPECT_EQ(m.NombreRetards, 1);
  EXPECT_EQ(m.NombrePunitions, 0);
  EXPECT_EQ(m.MinutesDispense, 0);
  const TLigneMatiereAbsRet& e = t.at(ordreEps);
  EXPECT_EQ(e.MinutesAbsence, NombrePlacesVersMinutes(1));
  EXPECT_EQ(e.NombreRetards, 0);
  EXPECT_EQ(e.NombrePunitions, 1);
  EXPECT_EQ(e.MinutesDispense, NombrePlacesVersMinutes(1));
  const TLigneMatiereAbsRet& sans = t.at(kOrdreSansMatiere);
  EXPECT_EQ(sans.NombreRetards, 1);
  EXPECT_EQ(sans.NombrePunitions, 0);
  EXPECT_GT(sans.MinutesAbsence, 0);

  EXPECT_TRUE(ConstruireTableMatieres(eleve, Jour(13), Jour(7)).empty());
  EXPECT_TRUE(ConstruireTableMatieres(0, Jour(7), Jour(13)).empty());
}

// Two subjects of one label keep a row each: an exclusion from the second counts in its own row,
// not in the first's.
TEST_F(RecapAbsRetEleve, TwoSubjectsOfOneLabelKeepTwoRows) {
  const uint32_t autre = Matiere("MATHS", "M2");
  ASSERT_NE(autre, 0u);
  ASSERT_NE(autre, maths);
  ASSERT_NE(Punition(exclusion, Jour(7), maths, int32_t(Place(7, 2))), 0u);
  ASSERT_NE(Punition(exclusion, Jour(8), autre, int32_t(Place(8, 2))), 0u);
  ASSERT_NE(Punition(exclusion, Jour(9), autre, int32_t(Place(9, 2))), 0u);
  const TTableMatieres t = ConstruireTableMatieres(eleve, Jour(7), Jour(13));
  ASSERT_EQ(t.count(Ordre(maths)), 1u);
  ASSERT_EQ(t.count(Ordre(autre)), 1u);
  EXPECT_EQ(t.at(Ordre(maths)).NombrePunitions, 1);
  EXPECT_EQ(t.at(Ordre(autre)).NombrePunitions, 2);
  EXPECT_EQ(t.at(Ordre(autre)).Libelle, "MATHS");
}

// The window, through the screens' installers: the hook answers the students list's selection
// while the window shows and nothing otherwise.
class FenetreAbsRetEleve : public RecapAbsRetEleve {
 protected:
  void SetUp() override {
    RecapAbsRetEleve::SetUp();
    InitialiserComposantsUI();
    InitialiserEcrans();
  }
  void TearDown() override {
    ReinitialiserListeNumeros(ListesAnnexes[5].Selection);
    if (FicheAbsRetEleve != nullptr) {
      FicheAbsRetEleve->Close();
      delete FicheAbsRetEleve;
      FicheAbsRetEleve = nullptr;
    }
    LibererFichesALiberer();
    TerminerEcrans();
    FinaliserComposantsUI();
    RecapAbsRetEleve::TearDown();
  }
  TFicheAbsRetEleve& Ouvrir() {
    OuvrirAbsRetEleve(eleve);
    session.processMessages();
    EXPECT_NE(FicheAbsRetEleve, nullptr);
    return *FicheAbsRetEleve;
  }
  TSessionHeadless session;
};

TEST_F(FenetreAbsRetEleve, NoEventShowsOnlyTheNoEventLine) {
  TFicheAbsRetEleve& f = Ouvrir();
  EXPECT_TRUE(f.Visible());
  EXPECT_FALSE(f.ListeAbsRet->Visible());
  EXPECT_FALSE(f.PanelRecapitulatif->Visible());
  EXPECT_TRUE(f.LabelDetail->Visible());
  EXPECT_EQ(f.LabelDetail->Caption(), TexteCleVersEcran("EcnAbsRetEleveAucunEvenement", "Aucun \xE9v\xE8nement sur la p\xE9riode"));
  EXPECT_NE(f.LabelTitre->Caption().find("DURAND"), std::string::npos) << f.LabelTitre->Caption();
}

// Sanctions only: the counts show, the list and its title line do not.
TEST_F(FenetreAbsRetEleve, SanctionsOnlyHideTheList) {
  ASSERT_NE(Sanction(Jour(8)), 0u);
  TFicheAbsRetEleve& f = Ouvrir();
  EXPECT_TRUE(f.PanelRecapitulatif->Visible());
  EXPECT_FALSE(f.ListeAbsRet->Visible());
  EXPECT_FALSE(f.LabelDetail->Visible());
  EXPECT_EQ(f.PanelRecapSanction->Caption().rfind("1 ", 0), 0u) << f.PanelRecapSanction->Caption();
}

// Eleven rows: the list shows ten and a vertical scroll bar, the window widening by the bar.
TEST_F(FenetreAbsRetEleve, ElevenRowsShowTenWithAScrollBar) {
  ASSERT_NE(NouveauRetard(eleve, Place(7, 2)), 0u);
  TFicheAbsRetEleve& f = Ouvrir();
  ASSERT_TRUE(f.ListeAbsRet->Visible());
  const int32_t largeurListe = f.ListeAbsRet->Width(), largeurFenetre = f.ClientWidth();
  const int32_t hauteurLigne = f.ListeAbsRet->DefaultRowHeight() + 1;
  EXPECT_EQ(f.ListeAbsRet->Height(), 2 * hauteurLigne + 4);
  for (int32_t i = 0; i < 11; ++i) {
    const uint32_t m = Matiere("MATIERE " + std::to_string(i), "X" + std::to_string(i));
    ASSERT_NE(m, 0u);
    ASSERT_NE(Punition(exclusion, Jour(7), m, int32_t(Place(7, 2))), 0u);
  }
  ActualiserRecapitulatifVieScolaireEleve(eleve);
  ASSERT_EQ(f.TableMatieres.size(), 12u);
  EXPECT_EQ(f.ListeAbsRet->RowCount(), 13);
  EXPECT_EQ(f.ListeAbsRet->Height(), 11 * hauteurLigne + 4);
  const int32_t barre = GetSystemMetrics(SM_CXVSCROLL);
  EXPECT_EQ(f.ListeAbsRet->Width(), largeurListe + barre);
  EXPECT_EQ(f.ClientWidth(), largeurFenetre + barre);
}

// The hook the class-council display calls is this window's: it follows the students list's
// selection while the window shows; once closed it does nothing. The picture of the fixture
// student's week.
TEST_F(FenetreAbsRetEleve, TheHookFollowsTheSelectedStudentWhileShown) {
  auto& crochet = CrochetsEcrans().ActualiserRecapitulatifEleve;
  ASSERT_TRUE(crochet.EstRempli());
  EXPECT_EQ(crochet.Unite(), "EcnAbsRetEleve");
  ASSERT_NE(NouvelleAbsence(eleve, Place(7, 0), Place(7, 19), 0, 200), 0u);
  ASSERT_NE(NouveauRetard(eleve, Place(7, 2)), 0u);
  ASSERT_NE(NouveauRetard(eleve, Place(7, 15)), 0u);
  ASSERT_NE(Punition(exclusion, Jour(7), eps, int32_t(Place(7, 10))), 0u);
  ASSERT_NE(Punition(retenue, Jour(8), 0, 0), 0u);
  ASSERT_NE(Sanction(Jour(9)), 0u);
  ASSERT_TRUE(CreerDispense(eleve, eps, "", Jour(7), Jour(13)));
  const uint32_t autre = NouvelEleve("MARTIN");
  TFicheAbsRetEleve& f = Ouvrir();
  ASSERT_EQ(f.TableMatieres.size(), 4u);
  VerifierImageReference(session, f, "recapitulatif_vie_scolaire_eleve");

  AjouterEnFinDeListeNumeros(autre, ListesAnnexes[5].Selection);
  crochet(0);
  EXPECT_NE(f.LabelTitre->Caption().find("MARTIN"), std::string::npos) << f.LabelTitre->Caption();
  EXPECT_TRUE(f.TableMatieres.empty());
  f.Close();
  session.processMessages();
  ReinitialiserListeNumeros(ListesAnnexes[5].Selection);
  AjouterEnFinDeListeNumeros(eleve, ListesAnnexes[5].Selection);
  crochet(0);
  EXPECT_NE(f.LabelTitre->Caption().find("MARTIN"), std::string::npos) << "closed: not refreshed";
}

}  // namespace
}  // namespace korvale
