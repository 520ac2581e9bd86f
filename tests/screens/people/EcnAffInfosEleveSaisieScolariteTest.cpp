#include "screens/people/EcnAffInfosEleveSaisieScolarite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "domain/reference/KorRegimeEleve.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorRelationMatiereEleve.h"
#include "domain/reference/KorStatutEleve.h"
#include "domain/schoollife/KorDossierMedical.h"
#include "domain/schoollife/KorInfoMedicale.h"
#include "domain/schoollife/KorRelationDossierInfoMedical.h"
#include "domain/structure/KorEleveRequetes.h"
#include "foundation/system/DateHeure.h"
#include "screens/general/AffichageTableEnComboBox.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/people/EcnChangementClasse.h"
#include "screens/people/EcnChangementGroupe.h"
#include "screens/people/EcnEleve.h"
#include "screens/people/KorAffRepasHebdomadaires.h"
#include "tests/domain/reference/ServiceDeTest.h"
#include "tests/domain/structure/ResponsableDeTest.h"
#include "tests/platform/AfficheurMessagesDeTest.h"
#include "tests/screens/general/HoteEcransDeTest.h"
#include "tests/screens/general/SelectionDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"
#include "ui/controls/Fantome.h"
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

// The tables the schooling window reads besides the students, classes and groups.
void InitialiserTablesSaisieScolarite() {
  essai::InitialiserTablesLibellesSconet();
  InitialiserRegimeEleve();
  InitialiserDossierMedical();
  InitialiserInfoMedicale();
  InitialiserRelationDossierInfoMedical();
  InitialiserRelationMatiereEleve();
}

void DroitsSaisieScolarite(bool modifier) {
  TDroitsAdministration droits{};
  droits.ModifFicheEleve = modifier ? 1 : 0;
  ModifierDroitsSession(droits);
}

// Three students E1, E2, E3 selected; E1 in class A over the year with group G.
class SaisieScolarite : public essai::ScolariteDeTest {
 protected:
  void AvantBase() override {
    ScolariteDeTest::AvantBase();
    InitialiserTablesSaisieScolarite();
  }
  void SetUp() override {
    ScolariteDeTest::SetUp();
    InitialiserComposantsUI();
    EnregistrerFicheChangementClasse();
    EnregistrerFicheChangementGroupe();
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
    ModifierProfesseurConnecte(0);
    CrochetsEcrans().ActualiserFicheInfosEleveIdentite.Vider();
    ListeSelectionEleves() = {};
    SuivreDroitsUtilisateurConnecte();
    ScolariteDeTest::TearDown();
  }
  static void Droits(bool modifier) { DroitsSaisieScolarite(modifier); }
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
  // A control's top and bottom, its left and right on screen.
  static int32_t Haut(const TControl& c) { return Ecran(c).Y; }
  static int32_t Bas(const TControl& c) { return Ecran(c).Y + c.Height(); }
  static int32_t Gauche(const TControl& c) { return Ecran(c).X; }
  static int32_t Droite(const TControl& c) { return Ecran(c).X + c.Width(); }
  static TPoint Ecran(const TControl& c) {
    return c.Parent() ? c.Parent()->ClientToScreen({c.Left(), c.Top()}) : TPoint{c.Left(), c.Top()};
  }
  // The first student in a regime with meals, shown in a main window of 1280 by 900: the lists
  // take that size class's fonts, rows and column widths.
  TFicheAffichageInfosEleveSaisieScolarite& MontrerAvecRepas() {
    hoteEcrans.Largeur = 1280;
    hoteEcrans.Hauteur = 900;
    AdapterTaillesALaFenetre(true);
    EXPECT_TRUE(CreerRegimeEleve("Essai avec repas", 1, false));
    const uint32_t regime = TableRegimeEleve().NumeroCourant();
    Selectionner(1);
    {
      TListeNumerosLocale l(Selection());
      ModifierRegimeEleves(l.liste, regime);
    }
    TFicheAffichageInfosEleveSaisieScolarite& f = Montrer();
    s.processMessages();
    return f;
  }
  // The middle of a data cell (row from 1) of the column named `colonne`, in the list's client area.
  static TPoint Cellule(TLumStringList& l, const char* colonne, int32_t ligne) {
    const TRect r =
        l.DonnerRectCellule(l.DonnerPositionAffichageColonne(l.DonnerNumeroColonne(colonne)) - 1, l.FixedRows() + ligne - 1);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  // Writes a schooling field of one student alone.
  static void EcrireUn(uint32_t eleve, TChampScolariteEleve champ, uint32_t valeur) {
    TListeNumerosLocale un;
    AjouterDansListeNumeros(eleve, un.liste);
    EcrireChampScolariteEleves(un.liste, champ, valeur);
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

// The first selected student is the first selected row of the student list shown (here the
// docked selection list, rows in its own order), not the lowest record number: the header and
// the schooling period are that student's.
TEST_F(SaisieScolarite, TheFirstStudentIsTheFirstRowOfTheListShown) {
  {
    TListeNumerosLocale un;
    AjouterDansListeNumeros(eleves[2], un.liste);
    ASSERT_EQ(ModifierChampEleves<double>(un.liste, ChampEleve::DateEntree, &TArticleEleve::DateEntree, S + 5, 0x023D), 0);
  }
  TListeElevesActive& docked = ListeSelectionEleves();
  docked.Affichee = [] { return true; };
  docked.PositionnerLigne = [this](int32_t ligne) {
    if (ligne == 1) LireArticleXi(table->Xi(), eleves[2]);
  };
  TFicheAffichageInfosEleveSaisieScolarite& f = Montrer();
  EXPECT_EQ(f.LumPanelDateDEntree->Caption(), DateCourteVersTexte(S + 5));
  s.script("debut", [](TSessionHeadless& x) { x.click("BtnOk"); });
  s.doubleClick(f.PanelDebutScolarite);
  EXPECT_EQ(Lire(eleves[0]).DebutScolariteCourante, 0);
  EXPECT_GT(Lire(eleves[2]).DebutScolariteCourante, 0);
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
  s.script("restrictions", [restrictions](TSessionHeadless& x) {
    // Every restriction ticked by a double click in its tick cell.
    TLumStringList& l = x.find<TFicheListeSelection>("FicheListeSelection").Liste();
    for (int32_t ligne = l.FixedRows(); ligne < l.FixedRows() + int32_t(restrictions); ++ligne) {
      x.advance(600);
      const TRect r = l.DonnerRectCellule(0, ligne);
      x.doubleClick(&l, {r.Left + 5, r.Top + 5});
    }
    x.click("BtnValider");
  });
  s.doubleClick(f.PanelRestrictions);
  EXPECT_EQ(s.pendingScripts(), 0u);
  const uint32_t dossier = Lire(eleves[0]).DossierMedical;
  ASSERT_NE(dossier, 0u);
  EXPECT_EQ(DonnerRelationsDeDossierMedical(dossier).size(), restrictions);
  EXPECT_FALSE(f.PanelRestrictions->Caption().empty());
}

// A selected student that can no longer be read (removed meanwhile) is reported as refused and
// stays selected; the three others take the regime chosen in the combo.
TEST_F(SaisieScolarite, ARefusedStudentIsReportedAndStaysSelected) {
  ASSERT_TRUE(CreerRegimeEleve("Essai avec repas", 1, false));
  const uint32_t absent = *std::max_element(eleves.begin(), eleves.end()) + 100;
  AjouterDansListeNumeros(absent, ListesAnnexes[5].Selection);
  essai::TAfficheurMessagesDeTest afficheur;
  DefinirAfficheurMessages(&afficheur);
  TFicheAffichageInfosEleveSaisieScolarite& f = Montrer();
  f.CBQualite->SetFocus();
  s.key(VK_DOWN);
  s.key(VK_DOWN);
  const uint32_t regime = TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(*f.CBQualite);
  ASSERT_NE(regime, 0u);
  for (uint32_t e : eleves) EXPECT_EQ(Lire(e).RegimeCourant, regime);
  // The empty item, then the regime: each write reports the one student it could not reach.
  ASSERT_EQ(afficheur.messages.size(), 2u);
  for (const std::string& m : afficheur.messages) EXPECT_EQ(m.substr(0, 2), "1 ") << m;
  ASSERT_EQ(Selection().nombre, 4u);
  uint32_t rang = 0;
  EXPECT_TRUE(RechercherDansListeNumeros(absent, Selection(), rang));
}

// The previous-year status button writes the chosen status into the previous year of every
// selected student; the current-year status stays.
TEST_F(SaisieScolarite, ThePreviousYearStatusButtonChangesOnlyThePreviousYear) {
  ASSERT_TRUE(CreerStatutEleve("Scolaire"));
  const uint32_t statut = TableStatutEleve().NumeroCourant();
  TFicheAffichageInfosEleveSaisieScolarite& f = Montrer();
  s.clickTab(*f.PageControlAnnees, 1);  // the previous year's tab
  s.processMessages();
  s.script("statut", [](TSessionHeadless& x) {
    TLumStringList& l = x.find<TFicheListeSelection>("FicheListeSelection").Liste();
    x.advance(600);
    const TRect r = l.DonnerRectCellule(0, 2);  // row 1 creates, the status follows
    x.click(&l, {r.Left + 5, r.Top + 5});
    x.click("BtnValider");
  });
  s.click(&ControleFiche<TControl>(f, "BtnStatutEleveAP"));
  EXPECT_EQ(s.pendingScripts(), 0u);
  for (uint32_t e : eleves) {
    EXPECT_EQ(Lire(e).StatutPrecedent, statut);
    EXPECT_EQ(Lire(e).StatutCourant, 0u);
  }
  EXPECT_EQ(TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(*f.CBStatutEleveAP), statut);
}

// A teacher with his record sees neither the status row, the regime row, the previous-year status
// nor the transport box, and edits nothing; the options move up into the status row's place.
TEST_F(SaisieScolarite, ATeacherSeesNoStatusRegimeOrTransport) {
  ModifierProfesseurConnecte(2);
  TFicheAffichageInfosEleveSaisieScolarite& f = Montrer();
  for (const char* nom : {"LabelStatutEleve", "CBStatutEleve", "BtnStatutEleve", "LabelQualite", "CBQualite", "BtnQualite",
                          "CBAdhesionTransport", "CBStatutEleveAP", "BtnStatutEleveAP"})
    EXPECT_FALSE(ControleFiche<TControl>(f, nom).Visible()) << nom;
  EXPECT_TRUE(f.CBFormationAC->Visible());
  EXPECT_FALSE(f.CBFormationAC->Enabled());
  // The options take the status row's place, right under the formation, as the status label
  // stands for anyone else; the regime row gives its place to nothing.
  const int32_t sousFormation = Bas(*f.CBFormationAC) + 4;
  EXPECT_EQ(Haut(ControleFiche<TControl>(f, "LabelOptions")), sousFormation);
  s.click(f.CBEleveRedoublant);
  EXPECT_EQ(Lire(eleves[0]).RedoublementCourant, 0);
  ModifierProfesseurConnecte(0);
  TFicheAffichageInfosEleveSaisieScolarite& g = Montrer();
  EXPECT_EQ(Haut(ControleFiche<TControl>(g, "LabelStatutEleve")), sousFormation);
  EXPECT_EQ(Haut(ControleFiche<TControl>(g, "LabelOptions")), Bas(*g.CBStatutEleve) + 4);
  EXPECT_EQ(Haut(ControleFiche<TControl>(g, "LabelQualite")), Bas(*g.ListeOptions) + 2);
}

// The previous-year class shows when every selected student has it, nothing when they differ;
// one chosen in the combo goes to all of them.
TEST_F(SaisieScolarite, ThePreviousYearClassShowsOnlyWhenCommon) {
  const uint32_t b = CreerC("B");
  EcrireUn(eleves[0], TChampScolariteEleve::ClassePrecedente, a);
  EcrireUn(eleves[1], TChampScolariteEleve::ClassePrecedente, a);
  EcrireUn(eleves[2], TChampScolariteEleve::ClassePrecedente, b);
  Selectionner(2);
  TFicheAffichageInfosEleveSaisieScolarite& f = Montrer();
  EXPECT_EQ(f.CBClasseAP->Text(), "A");
  Selectionner(3);
  f.Actualiser();
  EXPECT_EQ(f.CBClasseAP->ItemIndex(), -1);
  EXPECT_EQ(f.CBClasseAP->Text(), "");
  s.clickTab(*f.PageControlAnnees, 1);  // the previous year's tab
  f.CBClasseAP->SetFocus();
  s.key(VK_DOWN);  // the first class, "A"
  for (uint32_t e : eleves) EXPECT_EQ(Lire(e).ClassePrecedente, a);
  EXPECT_EQ(f.CBClasseAP->Text(), "A");
}

// A regime with the midday meal only: the evening cells are grey and a double click leaves the
// evenings; a midday cell double-clicked switches that lunch.
TEST_F(SaisieScolarite, AMealTheRegimeDoesNotOfferIsGreyAndStays) {
  ASSERT_TRUE(CreerRegimeEleve("Midi seulement", 1, false));
  const uint32_t regime = TableRegimeEleve().NumeroCourant();
  Selectionner(1);
  {
    TListeNumerosLocale l(Selection());
    ModifierRegimeEleves(l.liste, regime);
  }
  TFicheAffichageInfosEleveSaisieScolarite& f = Montrer();
  TLumStringList& l = *f.ListeRegimeHebdomadaire;
  ASSERT_TRUE(l.Visible());
  ASSERT_GT(l.RowCount() - l.FixedRows(), 0);
  ASSERT_TRUE(RechercherLigneRepas(1));
  const int32_t jour = (LigneRepasHebdomadaire().Jour + 5) % 7;  // 0 Monday .. 6 Sunday
  const uint8_t avant = Lire(eleves[0]).Cantine[jour];
  ASSERT_EQ(avant & 2, 0);
  const TPoint soir = Cellule(l, "3", 1), midi = Cellule(l, "2", 1);
  auto pixel = [&](TPoint p) {
    TBitmap image = s.render(f);
    const TPoint o = l.ClientToScreen({p.X - 12, p.Y});
    return image.Canvas().GetPixel(o.X - f.Left(), o.Y - f.Top());
  };
  EXPECT_EQ(pixel(soir), TColor(0xE1E1E1));
  EXPECT_NE(pixel(midi), TColor(0xE1E1E1));
  s.advance(600);
  s.doubleClick(&l, soir);
  EXPECT_EQ(Lire(eleves[0]).Cantine[jour], avant);
  s.advance(600);
  s.doubleClick(&l, midi);
  EXPECT_EQ(Lire(eleves[0]).Cantine[jour], (avant & 1) ^ 1);
}

// Delete on the class row takes the student out of the class after the question; a dragged group
// row shows the group's name and, dropped outside, takes the student out of the group.
TEST_F(SaisieScolarite, DeleteOnAClassOrGroupRowEndsTheMembership) {
  Selectionner(1);
  essai::TAfficheurMessagesDeTest afficheur;
  afficheur.Reponse = [](const std::string&) { return 6; };  // Yes
  DefinirAfficheurMessages(&afficheur);
  TFicheAffichageInfosEleveSaisieScolarite& f = Montrer();
  ASSERT_EQ(f.Groupes.size(), 1u);
  TLumStringList& g = *f.ListeGroupes;
  s.advance(600);
  const TPoint p = g.ClientToScreen(Cellule(g, "1", 1));
  s.mouseMove(p);
  s.mouseDown(p);
  s.advance(400);
  ASSERT_NE(FantomeCourant, nullptr);
  EXPECT_EQ(FantomeCourant->Caption(), "G");
  s.mouseUp(g.ClientToScreen({g.Width() + 200, 10}));
  EXPECT_FALSE(EstEleveDansGroupe(eleves[0], this->g, S + 100, S + 100));
  ASSERT_EQ(f.Classes.size(), 1u);
  TLumStringList& c = *f.ListeClasses;
  s.advance(600);
  s.click(&c, Cellule(c, "1", 1));
  s.scriptResult(mrYes);  // the class removal's own question
  s.key(VK_DELETE);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(DonnerClasseDeEleveALaDate(eleves[0], S + 100), 0u);
  EXPECT_TRUE(f.Classes.empty());
  EXPECT_EQ(afficheur.messages.size(), 1u);
}

// A group's exit date moved through its change window: the lists are rebuilt and the same group
// is selected again, at its new row.
TEST_F(SaisieScolarite, AGroupDateChangeSelectsTheGroupAgain) {
  const uint32_t h = CreerG("H");
  AffecterEleveAGroupe(eleves[0], h, S + 10, S + 364);
  Selectionner(1);
  TFicheAffichageInfosEleveSaisieScolarite& f = Montrer();
  ASSERT_EQ(f.Groupes.size(), 2u);
  ASSERT_EQ(f.Groupes[1].Reference, h);
  TLumStringList& l = *f.ListeGroupes;
  s.advance(600);
  s.click(&l, Cellule(l, "1", 2));
  ASSERT_EQ(l.DonnerLigneSelectionnee(1), 2);
  s.script("sortie", [&](TSessionHeadless& x) {
    TFicheChangementGroupe& c = x.find<TFicheChangementGroupe>("FicheChangementGroupe");
    c.SaisieDateChangement->SetDate(S + 100);
    c.SaisieDateChangementChange();
    x.click(c.BtnCreerValider);
  });
  s.advance(600);
  s.doubleClick(&l, Cellule(l, "3", 2));
  EXPECT_EQ(s.pendingScripts(), 0u);
  ASSERT_EQ(f.Groupes.size(), 2u);
  EXPECT_EQ(f.Groupes[0].Reference, h);
  EXPECT_EQ(f.Groupes[0].Fin, S + 100);
  EXPECT_EQ(l.DonnerNombreLignesSelectionnees(), 1);
  EXPECT_EQ(l.DonnerLigneSelectionnee(1), 1);
}

// A class name wider than its column shows whole in the list's hint; a short one gives none; the
// date columns never hint.
TEST_F(SaisieScolarite, ACutClassNameShowsWholeInTheHint) {
  const uint32_t longue = CreerC("Terminale sciences techno");
  ASSERT_TRUE(CreerRelationClasseEleve(longue, eleves[1], S, FIN_DES_TEMPS));
  TLumStringList* l = nullptr;
  const struct {
    uint32_t eleve;
    const char* colonne;
    std::string bulle;
  } cas[] = {{eleves[1], "1", "Terminale sciences techno"}, {eleves[1], "2", ""}, {eleves[0], "1", ""}};
  for (const auto& c : cas) {
    ReinitialiserListeNumeros(ListesAnnexes[5].Selection);
    AjouterDansListeNumeros(c.eleve, ListesAnnexes[5].Selection);
    TFicheAffichageInfosEleveSaisieScolarite& f = Montrer();
    l = f.ListeClasses;
    s.advance(600);
    s.mouseMove(l->ClientToScreen(Cellule(*l, c.colonne, 1)));
    EXPECT_EQ(l->Hint, c.bulle) << c.colonne;
  }
}

// The opening: 2 while the window is open, the caption names the first student, the tab asked
// for is shown; "Fermer" answers 1, a closing from outside ends the modal loop; each closing
// hands the panel back to its window, frees the weekly meal table and refreshes the identity page.
TEST_F(SaisieScolarite, TheOpeningAnswersTwoWhenOpenAndTheClosingRefreshesTheIdentityPage) {
  int32_t actualisations = 0;
  CrochetsEcrans().ActualiserFicheInfosEleveIdentite.Installer("essai", [&] { ++actualisations; });
  int32_t seconde = 0;
  std::string titre, onglet;
  s.script("ouverte", [&](TSessionHeadless& x) {
    auto& f = x.find<TFicheAffichageInfosEleveSaisieScolarite>("FicheAffichageInfosEleveSaisieScolarite");
    seconde = OuvrirSaisieScolarite(true);
    titre = f.Caption();
    onglet = f.PageControlAnnees->ActivePage()->Name();
    EXPECT_NE(XiRepasHebdomadaires, nullptr);
    x.click("BtnFermer");
  });
  EXPECT_EQ(OuvrirSaisieScolarite(false), mrOk);
  EXPECT_EQ(seconde, 2);
  EXPECT_NE(titre.find("E1"), std::string::npos) << titre;
  EXPECT_EQ(onglet, "TabSheetAnneePrecedente");
  EXPECT_EQ(actualisations, 1);
  EXPECT_EQ(XiRepasHebdomadaires, nullptr);
  TFicheAffichageInfosEleveSaisieScolarite* premiere = FicheAffichageInfosEleveSaisieScolarite;
  ASSERT_NE(premiere, nullptr);
  EXPECT_EQ(premiere->PanelInfosEleveIdent->Parent(), premiere);
  s.script("fermee du dehors", [](TSessionHeadless&) { FermerSaisieScolarite(); });
  EXPECT_EQ(OuvrirSaisieScolarite(true), mrCancel);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(actualisations, 2);
  // Closed, the routines do nothing.
  FermerSaisieScolarite();
  ActualiserSaisieScolarite();
  EXPECT_EQ(actualisations, 2);
}

// The designed state in a main window of 1280 by 900, both years, and a teacher's.
TEST_F(SaisieScolarite, Snapshot) {
  TFicheAffichageInfosEleveSaisieScolarite& f = MontrerAvecRepas();
  VerifierImageReference(s, f, "saisie_scolarite_eleve");
  s.clickTab(*f.PageControlAnnees, 1);  // the previous year's tab
  s.processMessages();
  VerifierImageReference(s, f, "saisie_scolarite_eleve_annee_precedente");
  ModifierProfesseurConnecte(2);
  VerifierImageReference(s, Montrer(), "saisie_scolarite_eleve_professeur");
}

// The columns stand side by side inside the tab, the restrictions whole under the weekly meals;
// the combos are as wide as the options list less their button, the previous year's right block
// right of its separator.
TEST_F(SaisieScolarite, TheLayoutFollowsTheListsAndKeepsEverythingInsideTheTab) {
  TFicheAffichageInfosEleveSaisieScolarite& f = MontrerAvecRepas();
  const auto& ac = ControleFiche<TTabSheet>(f, "TabSheetAnneeEnCours");
  const TControl& separateur = ControleFiche<TControl>(f, "Separateur1");
  for (const TControl* c : std::initializer_list<const TControl*>{f.ListeClasses, f.ListeGroupes, f.CBB2I, f.CBASSR})
    EXPECT_LT(Droite(*c), Gauche(separateur)) << c->Name();
  const TControl& restrictions = *f.PanelRestrictions;
  EXPECT_TRUE(restrictions.Visible());
  EXPECT_GT(Haut(restrictions), Bas(*f.ListeRegimeHebdomadaire));
  EXPECT_LE(Bas(restrictions), ac.ClientToScreen({0, ac.ClientHeight()}).Y);
  EXPECT_LE(Droite(restrictions) + 24, ac.ClientToScreen({ac.ClientWidth(), 0}).X);
  EXPECT_EQ(Gauche(*f.CBB2I), Gauche(*f.CBASSR));
  for (const char* nom : {"CBFormationAC", "CBStatutEleve", "CBQualite"}) {
    const TControl& c = ControleFiche<TControl>(f, nom);
    EXPECT_GT(Gauche(c), Droite(separateur)) << nom;
    EXPECT_EQ(Gauche(c), Gauche(*f.ListeOptions)) << nom;
    EXPECT_EQ(Droite(c) + 24, Droite(*f.ListeOptions)) << nom;
  }
  s.clickTab(*f.PageControlAnnees, 1);  // the previous year's tab
  s.processMessages();
  const TControl& separateurAP = ControleFiche<TControl>(f, "Separateur3");
  const TControl& optionsAP = *f.ListeOptionsAnneePrecedente;
  EXPECT_LT(Droite(optionsAP), Gauche(separateurAP));
  EXPECT_LT(Droite(*f.CBFormationAP), Gauche(separateurAP));
  EXPECT_GT(Haut(optionsAP), Bas(*f.CBFormationAP));
  int32_t haut = 0;
  for (const TControl* c : std::initializer_list<const TControl*>{f.CBClasseAP, f.CBEtablissementAP, f.CBStatutEleveAP}) {
    EXPECT_GT(Gauche(*c), Droite(separateurAP)) << c->Name();
    EXPECT_EQ(c->Width() + 24, optionsAP.Width()) << c->Name();
    EXPECT_GT(Haut(*c), haut) << c->Name();
    haut = Bas(*c);
  }
}

// One student selected, the window shown, the subject choice window ready.
class OptionsSaisieScolarite : public essai::SelectionDeTest {
 protected:
  void AvantBase() override {
    SelectionDeTest::AvantBase();
    InitialiserTablesSaisieScolarite();
  }
  void SetUp() override {
    SelectionDeTest::SetUp();
    EnregistrerFicheSaisieScolariteEleve();
    DroitsSaisieScolarite(true);
    eleve = CreerE("E1");
    ReinitialiserListeNumeros(ListesAnnexes[5].Selection);
    AjouterDansListeNumeros(eleve, ListesAnnexes[5].Selection);
    CreerTableRepasHebdomadaires();
    fiche = std::make_unique<TFicheAffichageInfosEleveSaisieScolarite>(&Application());
    fiche->Show();
    fiche->Actualiser();
    session->processMessages();
  }
  void TearDown() override {
    fiche.reset();
    LibererTableRepasHebdomadaires();
    ReinitialiserListeNumeros(ListesAnnexes[5].Selection);
    SuivreDroitsUtilisateurConnecte();
    SelectionDeTest::TearDown();
  }
  // A double click on option row `rang`, answered in the subject choice by its row `choix`.
  void Choisir(int32_t rang, int32_t choix) {
    session->script("matiere", [choix](TSessionHeadless& x) {
      TLumStringList& l = *FicheSelection->ListeSelection->Liste();
      x.advance(600);
      const TRect r = l.DonnerRectCellule(0, choix - 1 + l.FixedRows());
      x.doubleClick(&l, {r.Left + 5, r.Top + 5});
    });
    TLumStringList& o = *fiche->ListeOptions;
    const TRect r = o.DonnerRectCellule(o.DonnerPositionAffichageColonne(o.DonnerNumeroColonne("3")) - 1,
                                        o.FixedRows() + rang - 1);
    session->advance(600);
    session->doubleClick(&o, {r.Left + 10, r.Top + 5});
    EXPECT_EQ(session->pendingScripts(), 0u);
  }
  uint32_t eleve = 0;
  std::unique_ptr<TFicheAffichageInfosEleveSaisieScolarite> fiche;
};

// A subject chosen on an empty option row creates that option; the none entry removes it again.
TEST_F(OptionsSaisieScolarite, ASubjectOnAnEmptyRowCreatesTheOptionAndNoneRemovesIt) {
  const uint32_t maths = CreerM("MATHS");
  OptionsGenresSelection[5].Options[0].Coche = 0;  // every subject offered
  Choisir(2, 2);  // the choice's row 1 is none, row 2 the subject
  EXPECT_EQ(DonnerOptionsEleve(eleve, 1)[1], maths);
  EXPECT_EQ(DonnerOptionsEleve(eleve, 1)[0], 0u);
  EXPECT_EQ(fiche->OptionsAC[1], int64_t(maths));
  Choisir(2, 1);
  EXPECT_EQ(DonnerOptionsEleve(eleve, 1)[1], 0u);
  EXPECT_EQ(fiche->OptionsAC[1], 0);
}

}  // namespace
}  // namespace korvale
