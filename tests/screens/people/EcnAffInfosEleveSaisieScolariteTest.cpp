#include "screens/people/EcnAffInfosEleveSaisieScolarite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorRegimeEleve.h"
#include "domain/schoollife/KorDossierMedical.h"
#include "domain/schoollife/KorInfoMedicale.h"
#include "domain/schoollife/KorRelationDossierInfoMedical.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/structure/KorEleveRequetes.h"
#include "foundation/system/DateHeure.h"
#include "screens/general/AffichageTableEnComboBox.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/people/EcnChangementClasse.h"
#include "screens/people/KorAffRepasHebdomadaires.h"
#include "tests/domain/reference/ServiceDeTest.h"
#include "tests/domain/structure/ResponsableDeTest.h"
#include "tests/platform/AfficheurMessagesDeTest.h"
#include "tests/screens/general/HoteEcransDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

using essai::JourScolaire;

TEST(EtatsSaisieScolarite, EditingNeedsTheRightASelectionAndNoTeacherMode) {
  const struct {
    bool droit, professeur, sansFiche;
    uint32_t nombre;
    double sortie;
    TEtatsSaisieScolarite attendu;
  } cas[] = {
      {true, false, true, 3, 0, {true, false, true, true}},
      {true, false, true, 1, 45000, {true, true, true, true}},
      // Without the right the values stay visible but nothing is editable.
      {false, false, true, 1, 45000, {false, false, true, true}},
      {true, false, true, 0, 45000, {false, false, true, true}},
      // A teacher: no editing whatever the right, no status row, no transport box, no regime.
      {true, true, false, 1, 45000, {false, false, false, false}},
  };
  for (const auto& c : cas) {
    const TEtatsSaisieScolarite e = DonnerEtatsSaisieScolarite(c.droit, c.professeur, c.sansFiche, c.nombre, c.sortie);
    EXPECT_EQ(e.Modifiable, c.attendu.Modifiable);
    EXPECT_EQ(e.MotifModifiable, c.attendu.MotifModifiable);
    EXPECT_EQ(e.AvecTransport, c.attendu.AvecTransport);
    EXPECT_EQ(e.AvecQualite, c.attendu.AvecQualite);
  }
}

TEST(OptionsListesScolarite, NoListEditsWithoutTheRight) {
  for (auto l : {TListeScolarite::Classes, TListeScolarite::Groupes, TListeScolarite::Options,
                 TListeScolarite::OptionsAnneePrecedente, TListeScolarite::RegimeHebdomadaire})
    EXPECT_EQ(OptionsListeScolarite(l, false) & (AvecSuppression | AvecModification | AvecCreation), 0);
  EXPECT_EQ(OptionsListeScolarite(TListeScolarite::Classes, true), AvecSuppression | AvecModification);
  EXPECT_EQ(OptionsListeScolarite(TListeScolarite::Options, true), AvecModification);
}

TEST(FenetreDateSortie, OpensOnTheYearsLastDayAndNeverBeforeTheDayBeforeEntry) {
  const double S = 46000;
  const struct {
    double sortie, entree;
    double depart, minimum;
  } cas[] = {
      {0, 0, S + 364, S},
      {0, S + 10, S + 364, S + 9},
      {S + 100, S + 10, S + 100, S + 9},
  };
  for (const auto& c : cas) {
    const TFenetreDateSortie f = DonnerFenetreDateSortie(c.sortie, c.entree, S);
    EXPECT_EQ(f.Depart, c.depart);
    EXPECT_EQ(f.Minimum, c.minimum);
  }
}

TEST(LargeursScolarite, AnExcessIsTakenHalfFromEachListButTheWiderKeepsItsValue) {
  const struct {
    int32_t a, g, o, panneau;
    TLargeursScolarite attendu;
  } cas[] = {
      {240, 200, 300, 600, {240, 200, 300, 240}},
      // 300 + 240 + 32 - 500 = 72: 36 from each.
      {240, 200, 300, 500, {204, 164, 264, 240}},
      // An odd excess of 73 rounds (73 + 1) / 2 = 37.
      {240, 200, 300, 499, {203, 163, 263, 240}},
  };
  for (const auto& c : cas) {
    const TLargeursScolarite l = AjusterLargeursScolarite(c.a, c.g, c.o, c.panneau);
    EXPECT_EQ(l.Classes, c.attendu.Classes);
    EXPECT_EQ(l.Groupes, c.attendu.Groupes);
    EXPECT_EQ(l.Options, c.attendu.Options);
    EXPECT_EQ(l.Large, c.attendu.Large);
  }
}

// Student E: class A from before the year to mid-year, then class B to the end of time.
class ClassesEleveAnnee : public essai::ScolariteDeTest {
 protected:
  static inline const double S = JourScolaire(9, 2);
};

TEST_F(ClassesEleveAnnee, RowsAreClippedToTheYearAndAnOpenEndShowsNothing) {
  const uint32_t a = CreerC("A"), b = CreerC("B"), e = CreerE("E");
  ASSERT_TRUE(CreerRelationClasseEleve(a, e, S - 200, S + 99));
  ASSERT_TRUE(CreerRelationClasseEleve(b, e, S + 100, FIN_DES_TEMPS));
  const std::vector<TAppartenanceAnnee> lignes = DonnerClassesEleveAnnee(e, S);
  ASSERT_EQ(lignes.size(), 2u);
  EXPECT_EQ(lignes[0].Debut, S);  // begun before the year
  EXPECT_EQ(lignes[0].Fin, S + 99);
  EXPECT_EQ(lignes[1].Debut, S + 100);
  EXPECT_EQ(lignes[1].Fin, S + 364);
  EXPECT_EQ(TexteFinAppartenance(lignes[0].Fin, S), DateCourteVersTexte(S + 99));
  EXPECT_EQ(TexteFinAppartenance(lignes[1].Fin, S), "");
  EXPECT_NE(lignes[0].Reference, lignes[1].Reference);
}

// Three students E1, E2, E3 selected; E1 in class A over the year with group G.
class SaisieScolarite : public essai::ScolariteDeTest {
 protected:
  void AvantBase() override {
    ScolariteDeTest::AvantBase();
    essai::InitialiserTablesLibellesSconet();
    InitialiserRegimeEleve();
    InitialiserDossierMedical();
    InitialiserInfoMedicale();
    InitialiserRelationDossierInfoMedical();
  }
  void SetUp() override {
    ScolariteDeTest::SetUp();
    InitialiserComposantsUI();
    EnregistrerFicheChangementClasse();
    EnregistrerFicheSaisieScolariteEleve();
    Droits(true);
    a = CreerC("A");
    g = CreerG("G");
    for (const char* nom : {"E1", "E2", "E3"}) eleves.push_back(CreerE(nom));
    ASSERT_TRUE(CreerRelationClasseEleve(a, eleves[0], S, FIN_DES_TEMPS));
    AffecterEleveAGroupe(eleves[0], g, S, S + 364);
    Selectionner(3);
  }
  void TearDown() override {
    delete fiche;
    LibererTableRepasHebdomadaires();
    DefinirAfficheurMessages(nullptr);
    LibererFichesALiberer();
    ReinitialiserOngletsAffichage();
    FinaliserComposantsUI();
    SuivreDroitsUtilisateurConnecte();
    ScolariteDeTest::TearDown();
  }
  static void Droits(bool modifier) {
    TDroitsAdministration droits{};
    droits.ModifFicheEleve = modifier ? 1 : 0;
    ModifierDroitsSession(droits);
  }
  void Selectionner(size_t nombre) {
    ReinitialiserListeNumeros(ListesAnnexes[5].Selection);
    for (size_t i = 0; i < nombre; ++i) AjouterDansListeNumeros(eleves[i], ListesAnnexes[5].Selection);
  }
  const TListeNumeros& Selection() const { return ListesAnnexes[5].Selection; }
  TArticleEleve Lire(uint32_t e) {
    TTableDomaine::TPosition position(*table);
    EXPECT_TRUE(LireArticleXi(table->Xi(), e));
    return EleveCourant();
  }
  TFicheAffichageInfosEleveSaisieScolarite& Montrer() {
    delete fiche;
    CreerTableRepasHebdomadaires();
    fiche = new TFicheAffichageInfosEleveSaisieScolarite(&Application());
    fiche->Show();
    fiche->Actualiser();
    s.processMessages();
    return *fiche;
  }
  static inline const double S = JourScolaire(9, 2);
  TSessionHeadless s;
  THoteEcransEssai hoteEcrans;
  TFicheAffichageInfosEleveSaisieScolarite* fiche = nullptr;
  uint32_t a = 0, g = 0;
  std::vector<uint32_t> eleves;
};

// A regime chosen in the combo goes to the three students, who stay selected.
TEST_F(SaisieScolarite, ARegimeIsWrittenForEverySelectedStudent) {
  ASSERT_TRUE(CreerRegimeEleve("Essai avec repas", 1, false));
  TFicheAffichageInfosEleveSaisieScolarite& f = Montrer();
  f.CBQualite->SetFocus();
  s.key(VK_DOWN);
  s.key(VK_DOWN);
  const uint32_t regime = TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(*f.CBQualite);
  ASSERT_NE(regime, 0u);
  for (uint32_t e : eleves) EXPECT_EQ(Lire(e).RegimeCourant, regime);
  EXPECT_EQ(Selection().nombre, 3u);
  EXPECT_TRUE(ControleFiche<TControl>(f, "PanelListeRegimeHebdomadaire").Visible());
}

// Without the right every control and list is read-only and the buttons hidden; the exit reason
// needs an exit date even with the right.
TEST_F(SaisieScolarite, WithoutTheRightNothingIsEditable) {
  for (const bool droit : {true, false}) {
    Droits(droit);
    TFicheAffichageInfosEleveSaisieScolarite& f = Montrer();
    for (TControl* c : std::initializer_list<TControl*>{f.CBQualite, f.CBB2I, f.CBEleveRedoublant, f.LumPanelDateDeSortie,
                                                         f.PanelDebutScolarite, f.CBClasseAP, f.ListeClasses,
                                                         f.ListeOptionsAnneePrecedente})
      EXPECT_EQ(c->Enabled(), droit) << c->Name();
    for (const char* bouton : {"BtnQualite", "BtnStatutEleveAP", "BtnClasseAP", "BtnProvenance"})
      EXPECT_EQ(ControleFiche<TControl>(f, bouton).Visible(), droit) << bouton;
    EXPECT_FALSE(f.CBMotifDeSortie->Enabled());
    EXPECT_FALSE(ControleFiche<TControl>(f, "BtnMotifDeSortie").Visible());
    EXPECT_EQ(f.ListeClasses->LumOptions() & (AvecSuppression | AvecModification), droit ? 12 : 0);
  }
}

// A first exit date is written silently, on the window's default of the year's last day; the
// exit reason opens. Changing it asks; No keeps the class while the date is written.
TEST_F(SaisieScolarite, AFirstExitDateIsSilentAndAChangeAsksToCarryOver) {
  Selectionner(1);
  essai::TAfficheurMessagesDeTest afficheur;
  afficheur.Reponse = [](const std::string&) { return 7; };  // No
  DefinirAfficheurMessages(&afficheur);
  TFicheAffichageInfosEleveSaisieScolarite& f = Montrer();
  s.script("sortie", [](TSessionHeadless& x) { x.click("BtnOk"); });
  s.doubleClick(f.LumPanelDateDeSortie);
  EXPECT_TRUE(afficheur.messages.empty());
  EXPECT_EQ(Lire(eleves[0]).DateSortie, S + 364);
  EXPECT_TRUE(f.CBMotifDeSortie->Enabled());
  s.script("aucune", [](TSessionHeadless& x) { x.click("PanelAucune"); });
  s.doubleClick(f.LumPanelDateDeSortie);
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_NE(afficheur.messages[0].find("int\xE9grer"), std::string::npos);
  EXPECT_EQ(Lire(eleves[0]).DateSortie, 0);
  EXPECT_EQ(DonnerClasseDeEleveALaDate(eleves[0], S + 364), a);
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// The start of schooling goes to the first selected student only.
TEST_F(SaisieScolarite, TheStartOfSchoolingChangesTheFirstStudentOnly) {
  TFicheAffichageInfosEleveSaisieScolarite& f = Montrer();
  s.script("debut", [](TSessionHeadless& x) { x.click("BtnOk"); });
  s.doubleClick(f.PanelDebutScolarite);
  EXPECT_GT(Lire(eleves[0]).DebutScolariteCourante, 0);
  EXPECT_EQ(Lire(eleves[1]).DebutScolariteCourante, 0);
  EXPECT_EQ(Lire(eleves[2]).DebutScolariteCourante, 0);
}

// One student: its class row and the group of that class; a double click on the end-date cell
// opens the class change window, and the list is rebuilt from the new memberships.
TEST_F(SaisieScolarite, TheEndDateCellOfAClassOpensTheClassChangeWindow) {
  Selectionner(1);
  TFicheAffichageInfosEleveSaisieScolarite& f = Montrer();
  ASSERT_EQ(f.Classes.size(), 1u);
  EXPECT_EQ(f.Classes[0].Reference, a);
  EXPECT_EQ(f.Classes[0].Fin, S + 364);
  ASSERT_EQ(f.Groupes.size(), 1u);
  EXPECT_EQ(f.Groupes[0].Reference, g);
  s.script("sortie", [&](TSessionHeadless& x) {
    TFicheChangementClasse& c = x.find<TFicheChangementClasse>("FicheChangementClasse");
    c.SaisieDateChangement->SetDate(S + 80);
    c.SaisieDateChangementChange();
    x.click(c.BtnCreerValider);
  });
  TLumStringList& l = *f.ListeClasses;
  const TRect r = l.DonnerRectCellule(l.DonnerPositionAffichageColonne(l.DonnerNumeroColonne("3")) - 1, l.FixedRows());
  s.advance(600);
  s.doubleClick(&l, {r.Left + 10, r.Top + 5});
  EXPECT_EQ(s.pendingScripts(), 0u);
  ASSERT_EQ(f.Classes.size(), 1u);
  EXPECT_EQ(f.Classes[0].Fin, S + 80);
}

// Restrictions validated for a student without medical record create the record, link it to the
// student and add the restrictions, which the panel then shows.
TEST_F(SaisieScolarite, ARestrictionForAStudentWithoutRecordCreatesAndLinksIt) {
  ASSERT_TRUE(CreerRegimeEleve("Essai avec repas", 1, false));
  const uint32_t regime = TableRegimeEleve().NumeroCourant();
  const uint32_t restrictions = CompterInfosMedicalesDeType(2);  // the base's default ones
  ASSERT_GT(restrictions, 0u);
  Selectionner(1);
  {
    TListeNumerosLocale l(Selection());
    ModifierRegimeEleves(l.liste, regime);
  }
  ASSERT_EQ(Lire(eleves[0]).DossierMedical, 0u);
  TFicheAffichageInfosEleveSaisieScolarite& f = Montrer();
  s.script("restrictions", [](TSessionHeadless& x) {
    x.click("BtnCocher");
    x.click("BtnValider");
  });
  s.doubleClick(f.PanelRestrictions);
  EXPECT_EQ(s.pendingScripts(), 0u);
  const uint32_t dossier = Lire(eleves[0]).DossierMedical;
  ASSERT_NE(dossier, 0u);
  EXPECT_EQ(DonnerRelationsDeDossierMedical(dossier).size(), restrictions);
  EXPECT_FALSE(f.PanelRestrictions->Caption().empty());
}

TEST_F(SaisieScolarite, Snapshot) {
  ASSERT_TRUE(CreerRegimeEleve("Essai avec repas", 1, false));
  const uint32_t regime = TableRegimeEleve().NumeroCourant();
  Selectionner(1);
  {
    TListeNumerosLocale l(Selection());
    ModifierRegimeEleves(l.liste, regime);
  }
  TFicheAffichageInfosEleveSaisieScolarite& f = Montrer();
  s.processMessages();
  VerifierImageReference(s, f, "saisie_scolarite_eleve");
}

}  // namespace
}  // namespace korvale
