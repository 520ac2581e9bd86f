#include "screens/grades/EcnAffResultatGroupeClasseMoyenne.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/general/RegistresFiches.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "screens/grades/KorAffNote.h"
#include "tests/domain/grades/MoyennesDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/entry/ChampsSaisieNote.h"
#include "ui/lists/LumSortedStringList.h"
#include "ui/lists/LumStringList.h"

namespace korvale {
namespace {

using essai::N;

// The 6A maths service of MARTIN with three students graded in the first trimester, the UI
// started; the results hooks given back after each test.
class GrilleResultats : public essai::MoyennesDeTest {
 protected:
  void SetUp() override {
    MoyennesDeTest::SetUp();
    InitialiserComposantsUI();
    InstallerConversionsNotesEcrans();
    crochets_ = CrochetsResultats();
    for (const char* nom : {"ALAIN", "BRUNO", "CLAIRE"}) eleves.push_back(Eleve(nom, classe));
    ASSERT_NE(Devoir(service, {{eleves[0], N(12)}, {eleves[1], N(9, 50)}, {eleves[2], N(15)}}), 0u);
  }
  void TearDown() override {
    CrochetsResultats() = crochets_;
    LibererFichesALiberer();
    DonnerConversionsNotes() = {};
    FinaliserComposantsUI();
    MoyennesDeTest::TearDown();
  }
  TSessionHeadless s;
  std::vector<uint32_t> eleves;

 private:
  TCrochetsResultats crochets_;
};

// No class selected: only the title; the lists are hidden and the sub-services button disabled.
TEST_F(GrilleResultats, NoClassShowsOnlyTheTitle) {
  TFicheAffichageResultatGroupeClasseMoyenne f(&Application());
  f.ActualiserResultats(GENRE_RESULTAT_CLASSES, {}, false);
  EXPECT_EQ(f.PanelTitre->Caption(), "S\xC3\xA9lectionnez une classe");
  EXPECT_FALSE(f.PanelGrilleNote->Visible());
  EXPECT_FALSE(f.PanelAffichageMoyenne->Visible());
  EXPECT_FALSE(f.CmdOptionSousService->Enabled());
}

// One class: a line per student, the name and average columns and one per service; several
// classes: class lines and one column per subject family.
TEST_F(GrilleResultats, OneClassThenSeveralClasses) {
  TFicheAffichageResultatGroupeClasseMoyenne f(&Application());
  f.ActualiserResultats(GENRE_RESULTAT_CLASSES, {classe}, false);
  EXPECT_TRUE(f.PanelGrilleNote->Visible());
  EXPECT_EQ(f.ListeEleves->Liste()->RowCount() - f.ListeEleves->Liste()->FixedRows(), 3);
  EXPECT_EQ(f.ListeEleves->Liste()->DonnerNombreColonnes(), 3);
  EXPECT_EQ(f.PanelTitre->Caption(), "\xC3\x89l\xC3\xA8ves de la classe 6A");
  const uint32_t b = CreerC("6B");
  Eleve("DENIS", b);
  f.ActualiserResultats(GENRE_RESULTAT_CLASSES, {classe, b}, false);
  EXPECT_EQ(f.ListeEleves->Liste()->RowCount() - f.ListeEleves->Liste()->FixedRows(), 2);
  EXPECT_TRUE(f.Donnees.Services.ParFamille);
  EXPECT_EQ(f.Donnees.ModeEleves, 0);
}

// The optional columns of one class: the rank (empty without an average) and the lateness count
// (empty when 0) come before the general average; several classes show none of them.
TEST_F(GrilleResultats, OptionalColumnsOfOneClass) {
  Eleve("DENIS", classe);
  TFicheAffichageResultatGroupeClasseMoyenne f(&Application());
  f.AvecRang = f.AvecRetards = true;
  f.ActualiserResultats(GENRE_RESULTAT_CLASSES, {classe}, false);
  ASSERT_EQ(f.Donnees.ColonnesFixes,
            (std::vector<EColonneResultat>{EColonneResultat::Nom, EColonneResultat::Retards, EColonneResultat::Rang,
                                           EColonneResultat::MoyenneGenerale}));
  EXPECT_EQ(f.ListeEleves->Liste()->DonnerNombreColonnes(), 5);
  std::vector<std::string> rangs, retards;
  for (uint32_t ligne = 1; ligne <= 4; ++ligne) {
    rangs.push_back(f.TexteEleve("3", ligne));
    retards.push_back(f.TexteEleve("2", ligne));
  }
  EXPECT_EQ(rangs, (std::vector<std::string>{"2", "3", "1", ""}));  // 12, 9.50, 15, none
  EXPECT_EQ(retards, (std::vector<std::string>{"", "", "", ""}));
  EXPECT_EQ(f.TexteEleve("4", 3), NoteVersChaine(N(15), false, true));
  EXPECT_EQ(f.TexteEleve("5", 3), NoteVersChaine(N(15), false, true));
  f.ActualiserResultats(GENRE_RESULTAT_CLASSES, {classe, CreerC("6B")}, false);
  EXPECT_EQ(f.Donnees.ColonnesFixes.size(), 2u);
}

// A group service of students of two classes: the group-average line shows, under the profile
// panel, the whole group's average beside the class's own.
TEST_F(GrilleResultats, GroupAverageOfAGroupSpanningTwoClasses) {
  const uint32_t b = CreerC("6B"), groupe = CreerG("Latin");
  const uint32_t deA = eleves[0], deB = Eleve("DENIS", b);
  for (uint32_t e : {deA, deB}) AffecterEleveAGroupe(e, groupe, essai::JourScolaire(9, 2), FIN_DES_TEMPS);
  const uint32_t latin = Service(CreerM("LATIN"), prof, 0, groupe);
  ASSERT_NE(latin, 0u);
  TDescriptionDevoir devoir;
  devoir.Service = latin;
  devoir.Date = essai::JourScolaire(10, 1);
  std::vector<TElementServiceDevoir> parties;
  for (uint32_t partie : ListerServicesRegroupes(latin)) parties.push_back({partie, 1, 0});
  ASSERT_EQ(parties.size(), 2u);
  ASSERT_TRUE(CreerDevoirAvecServices(devoir, parties));
  const uint32_t d = TableDevoir().NumeroCourant();
  ASSERT_TRUE(CreerNoteDEleve(N(10), deA, d, false));
  ASSERT_TRUE(CreerNoteDEleve(N(16), deB, d, false));
  TFicheAffichageResultatGroupeClasseMoyenne f(&Application());
  f.ActualiserResultats(GENRE_RESULTAT_CLASSES, {classe}, false);
  EXPECT_FALSE(f.ListeMoyennesDesGroupes->Visible());  // no profile panel
  CrochetsResultats().ProfilClasseActif = [] { return true; };
  f.ActualiserResultats(GENRE_RESULTAT_CLASSES, {classe}, false);
  EXPECT_TRUE(f.ListeMoyennesDesGroupes->Visible());
  const std::vector<std::size_t> ordre = DonnerOrdreServicesResultat();
  std::size_t place = ordre.size();
  for (std::size_t i = 0; i < ordre.size(); ++i)
    if (f.Donnees.Services.Lignes[ordre[i]].GroupeMultiClasses) place = i;
  ASSERT_LT(place, ordre.size());
  const std::string colonne = std::to_string(f.Donnees.ColonnesFixes.size() + place + 1);
  EXPECT_EQ(f.TexteMoyenneGroupe(colonne), NoteVersChaine(N(13), false, true));
  EXPECT_EQ(f.TexteMoyenne(colonne, 1), NoteVersChaine(N(10), false, true));
}

// An optional subject's average of exactly 10.00 is shown between parentheses, 10.01 not.
TEST_F(GrilleResultats, OptionalSubjectUpToTenInParentheses) {
  Facultatif(service);
  const uint32_t d = Eleve("DENIS", classe), e = Eleve("EMILE", classe);
  ASSERT_NE(Devoir(service, {{d, N(10)}, {e, N(10, 1)}}, 1, essai::JourScolaire(10, 2)), 0u);
  TFicheAffichageResultatGroupeClasseMoyenne f(&Application());
  f.ActualiserResultats(GENRE_RESULTAT_CLASSES, {classe}, false);
  ASSERT_TRUE(f.Donnees.Services.Lignes.front().OptionDuService);
  std::vector<std::string> textes;
  for (uint32_t ligne = 1; ligne <= 5; ++ligne) textes.push_back(f.TexteEleve("3", ligne));
  EXPECT_NE(std::find(textes.begin(), textes.end(), "(" + NoteVersChaine(N(10), false, true) + ")"), textes.end()) << ::testing::PrintToString(textes);
  EXPECT_NE(std::find(textes.begin(), textes.end(), NoteVersChaine(N(10, 1), false, true)), textes.end()) << ::testing::PrintToString(textes);
}

// In simulation an edit request (a double click) on a service cell whose Zelmark value is a real grade toggles its choice
// (the cell's value becomes the Zelmark one) and refreshes the averages list; no editor opens.
TEST_F(GrilleResultats, SimulationEditRequestTogglesTheChoice) {
  TFicheAffichageResultatGroupeClasseMoyenne f(&Application());
  f.SetBounds(0, 0, 500, 300);
  f.Show();
  f.ActualiserResultats(GENRE_RESULTAT_CLASSES, {classe}, true);
  s.processMessages();
  // The Zelmark values as a harmonisation would give them.
  for (TListesLigneResultat& l : f.Donnees.Listes) {
    ASSERT_EQ(l.MoyennesSimulees.entrees.size(), 1u);
    l.MoyennesSimulees.entrees[0].note = N(11);
    l.MoyennesSimulees.entrees[0].coefficient = NOTE_UN;
  }
  TLumStringList& l = *f.ListeEleves->Liste();
  const int32_t row = l.FixedRows();
  // The service column follows the leading ones (name, general, simulated and Zelmark averages).
  const int32_t colonne = static_cast<int32_t>(f.Donnees.ColonnesFixes.size());
  const std::string nomColonne = std::to_string(colonne + 1);
  const TRect r = l.DonnerRectCellule(colonne, row);
  s.advance(600);
  s.doubleClick(&l, {r.Left + 5, r.Top + 5});
  s.processMessages();
  EXPECT_TRUE(EstChoixSimule(0, 0));
  EXPECT_EQ(DonnerValeurResultat(0, 0), N(11));
  EXPECT_EQ(f.Donnees.Lignes[0].MoyenneSimulee, N(11));
  EXPECT_EQ(f.TexteEleve(nomColonne, 1), NoteVersChaine(N(11), false, true));
  EXPECT_EQ(f.TexteMoyenne(nomColonne, 1), NoteVersChaine(f.Donnees.Services.Lignes.front().MoyenneDeClasse, false, true));
  EXPECT_FALSE(EditionListeEnCours);
  // A double click on the name column changes nothing.
  const TRect nom = l.DonnerRectCellule(0, row);
  s.advance(600);
  s.doubleClick(&l, {nom.Left + 5, nom.Top + 5});
  s.processMessages();
  EXPECT_TRUE(EstChoixSimule(0, 0));
}

// The designed state: one class with a grouping of two services and the statistics lines.
TEST_F(GrilleResultats, Snapshot) {
  const uint32_t physique = Service(CreerM("PHYSIQUE"), prof, classe, 0);
  const uint32_t dessin = Service(CreerM("DESSIN"), prof, classe, 0);
  ASSERT_NE(Devoir(physique, {{eleves[0], N(14)}, {eleves[1], N(7)}, {eleves[2], N(16, 50)}}), 0u);
  ASSERT_NE(Devoir(dessin, {{eleves[0], N(13)}, {eleves[2], N(18)}}), 0u);
  CrochetsResultats().ControleBulletinActif = [] { return true; };
  CrochetsResultats().OrdreBulletin = [=, this](uint32_t s) {
    if (s == service) return TOrdreBulletinService{1, 1, 1, true};
    if (s == physique) return TOrdreBulletinService{1, 2, 1, true};
    return TOrdreBulletinService{2, 0, 0, false};
  };
  CrochetsResultats().NomRegroupement = [](uint32_t) { return std::string("Sciences"); };
  TFicheAffichageResultatGroupeClasseMoyenne f(&Application());
  f.SetBounds(0, 0, 440, 320);
  f.ActualiserResultats(GENRE_RESULTAT_CLASSES, {classe}, false);
  ASSERT_TRUE(f.Donnees.Services.AvecEntetes);
  EXPECT_EQ(f.ListeEleves->Liste()->DonnerNombreColonnes(), 6);
  // The grouping header comes first; its value is the average of its block (12 and 14).
  EXPECT_EQ(f.TexteEleve("3", 1), NoteVersChaine(N(13), false, true));
  f.Show();
  s.processMessages();
  VerifierImageReference(s, f, "resultats_classe");
}

}  // namespace
}  // namespace korvale
