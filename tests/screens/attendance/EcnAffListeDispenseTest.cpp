#include "screens/attendance/EcnAffListeDispense.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "domain/reference/KorDureesSemaines.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/schoollife/KorDispense.h"
#include "screens/InitialisationEcrans.h"
#include "screens/attendance/KorGrilleAbsence.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "tests/domain/reference/ServiceDeTest.h"
#include "tests/screens/general/HoteEcransDeTest.h"
#include "tests/screens/general/PageEcranDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/lists/LumSortedStringList.h"
#include "ui/lists/LumStringList.h"

namespace korvale {
namespace {

using essai::JourScolaire;

// Students of 6A with dispensations: ALICE from sport in October; BRUNO, in 6A until December
// then in 6B, from sport in January and from music in October (a student's rows come by subject,
// sport created first); CHLOE none. The page is shown in
// a window through the screens' installers.
class PageListeDispenses : public essai::ScolariteDeTest {
 protected:
  void AvantBase() override {
    ScolariteDeTest::AvantBase();
    InitialiserDispense();
  }
  void SetUp() override {
    ScolariteDeTest::SetUp();
    TParametresBase& p = ParametresBase();
    p.DebutAnneeScolaire = JourScolaire(9, 2);
    p.FinAnneeScolaire = JourScolaire(7, 4);
    c6A = CreerC("6A");
    c6B = CreerC("6B");
    sport = CreerM("SPORT");
    musique = CreerM("MUSIQUE");
    alice = Inscrire("ALICE", c6A, FIN_DES_TEMPS);
    bruno = Inscrire("BRUNO", c6A, JourScolaire(12, 1));
    chloe = Inscrire("CHLOE", c6A, FIN_DES_TEMPS);
    ASSERT_TRUE(alice && bruno && chloe && sport && musique);
    ASSERT_TRUE(AffecterEleveAClasse(bruno, c6B, JourScolaire(12, 2), FIN_DES_TEMPS));
    ASSERT_TRUE(CreerDispense(alice, sport, "Entorse", JourScolaire(10, 1), JourScolaire(10, 20)));
    ASSERT_TRUE(CreerDispense(bruno, musique, "Audition", JourScolaire(10, 5), JourScolaire(10, 9)));
    ASSERT_TRUE(CreerDispense(bruno, sport, "Fracture", JourScolaire(1, 6), JourScolaire(2, 28)));
    InitialiserComposantsUI();
    InitialiserEcrans();
    essai::OuvrirPageEcran(hote, fenetre, zone, 820, 300);
  }
  void TearDown() override {
    MasquerListeDispenses();
    LibererFichesALiberer();
    ReinitialiserListeNumeros(ListesAnnexes[5].Selection);
    fenetre.reset();
    hote.reset();
    TerminerEcrans();
    FinaliserComposantsUI();
    DefinirElevesGrilleAbsences({});
    ScolariteDeTest::TearDown();
  }
  uint32_t Inscrire(const std::string& nom, uint32_t classe, double fin) {
    const uint32_t e = CreerE(nom);
    return e != 0 && AffecterEleveAClasse(e, classe, JourScolaire(9, 2), fin) ? e : 0;
  }
  static void Selectionner(const std::vector<uint32_t>& eleves) {
    ReinitialiserListeNumeros(ListesAnnexes[5].Selection);
    for (uint32_t e : eleves) AjouterEnFinDeListeNumeros(e, ListesAnnexes[5].Selection);
    CrochetsEcrans().ActualiserListeDispenseSurSelection();
  }
  TFicheAffichageListeDispense& Page() { return *FicheAffichageListeDispense; }
  TLumStringList& Liste() { return *Page().ListeDispenses->Liste(); }
  static std::vector<std::string> Matieres() {
    std::vector<std::string> v;
    for (const TLigneDispense& l : LignesDispenses) v.push_back(l.Matiere);
    return v;
  }

  TSessionHeadless s;
  std::unique_ptr<THoteEcransEssai> hote;
  std::unique_ptr<TForm> fenetre;
  TPanel* zone = nullptr;
  uint32_t c6A = 0, c6B = 0, sport = 0, musique = 0, alice = 0, bruno = 0, chloe = 0;
};

// Through the program's hook: nothing while the page is hidden; no student hides the list and
// asks for one; one student hides the name column, names him and shows no total for one row;
// two students follow the selection's order, show the names and the total; a student without
// dispensation adds nothing.
TEST_F(PageListeDispenses, TheListFollowsTheSelectedStudents) {
  ASSERT_TRUE(CrochetsEcrans().ActualiserListeDispenseSurSelection);
  Selectionner({alice});
  EXPECT_EQ(FicheAffichageListeDispense, nullptr) << "a hidden page does nothing";
  EXPECT_TRUE(LignesDispenses.empty());

  AfficherListeDispenses(zone, nullptr);
  ASSERT_NE(FicheAffichageListeDispense, nullptr);
  EXPECT_EQ(Page().PanelListeDispense->Parent(), zone);
  Selectionner({});
  EXPECT_FALSE(Page().ListeDispenses->Visible());
  EXPECT_EQ(Page().TitreListeDispense->Caption(), "  S\xC3\xA9lectionnez un \xC3\xA9l\xC3\xA8ve");
  EXPECT_TRUE(LignesDispenses.empty());
  EXPECT_TRUE(ElevesGrilleAbsences().empty());

  Selectionner({alice});
  EXPECT_TRUE(Page().ListeDispenses->Visible());
  EXPECT_NE(Page().TitreListeDispense->Caption().find("ALICE"), std::string::npos);
  EXPECT_FALSE(Liste().EstColonneVisibleParNom("ColNomEleve"));
  EXPECT_EQ(Matieres(), std::vector<std::string>{"SPORT"});
  EXPECT_EQ(Liste().RowCount(), Liste().FixedRows() + 1);
  EXPECT_FALSE(Page().LabelTotalDispenses->Visible()) << "one row shows no total";
  EXPECT_EQ(ElevesGrilleAbsences(), std::vector<uint32_t>{alice});

  Selectionner({bruno, chloe, alice});
  EXPECT_EQ(Matieres(), (std::vector<std::string>{"SPORT", "MUSIQUE", "SPORT"}));
  EXPECT_EQ(LignesDispenses[0].Libelle, "Fracture");
  EXPECT_EQ(LignesDispenses[2].Libelle, "Entorse");
  EXPECT_TRUE(Liste().EstColonneVisibleParNom("ColNomEleve"));
  EXPECT_TRUE(Page().LabelTotalDispenses->Visible());
  std::string total;
  int32_t places = 0;
  for (const TLigneDispense& l : LignesDispenses) places += l.Places;
  NombrePlacesVersTexteDuree(places, total);
  EXPECT_EQ(Page().LabelTotalDispenses->Caption(), TexteBaseVersEcran(total));
  EXPECT_EQ(Page().TitreListeDispense->Caption(),
            "  Dispenses des \xC3\xA9l\xC3\xA8ves s\xC3\xA9lectionn\xC3\xA9s");
  fenetre->Show();
  s.processMessages();
  VerifierImageReference(s, *fenetre, "liste_dispenses");

  MasquerListeDispenses();
  Selectionner({alice});
  EXPECT_TRUE(LignesDispenses.empty()) << "hidden again, the refresh does nothing";
}

// A row names the student's class when the dispensation starts, not the class he is in now nor
// the class record that happens to be current.
TEST_F(PageListeDispenses, ARowNamesTheClassAtTheDispensationsStart) {
  AfficherListeDispenses(zone, nullptr);
  TableClasse().SurReference(c6A, [] { return true; });
  Selectionner({bruno});
  ASSERT_EQ(LignesDispenses.size(), 2u);
  EXPECT_EQ(LignesDispenses[0].Matiere, "SPORT");
  EXPECT_EQ(LignesDispenses[0].NomClasse, "6B");
  EXPECT_EQ(LignesDispenses[1].Matiere, "MUSIQUE");
  EXPECT_EQ(LignesDispenses[1].NomClasse, "6A");
}

// A long subject and a long comment widen their columns to their texts (the comment as the base
// keeps it); in a window narrower than the columns the list's sideways bar reaches the rest.
TEST_F(PageListeDispenses, LongTextsWidenTheirColumnsAndTheListScrollsSideways) {
  const uint32_t eps = CreerM("EDUCATION PHYSIQUE ET SPORTIVE");
  ASSERT_TRUE(eps && CreerDispense(chloe, eps, "Certificat m\xE9" "dical annuel remis par la famille",
                                   JourScolaire(9, 10), JourScolaire(6, 30)));
  AfficherListeDispenses(zone, nullptr);
  fenetre->SetWidth(480);
  fenetre->Show();
  s.processMessages();
  Selectionner({chloe});
  s.processMessages();
  ASSERT_EQ(LignesDispenses.size(), 1u);
  TCanvas& c = Liste().Canvas();
  for (const auto& [colonne, texte] : {std::pair{"ColMatiere", LignesDispenses[0].Matiere},
                                       std::pair{"ColLibelle", LignesDispenses[0].Libelle}})
    EXPECT_GE(Liste().DonnerLargeurColonneParNom(colonne), c.TextWidth(TexteBaseVersEcran(texte)) + 4) << colonne;
  ASSERT_LT(Liste().ClientWidth(), Liste().CalculerLargeurTotale());
  EXPECT_TRUE(Liste().BarresVisibles() == ssHorizontal || Liste().BarresVisibles() == ssBoth);
}

// The period column sorts by the dates (not by the text, whose day comes first), the hours
// column by the number of places; the rows start in the selection's order.
TEST_F(PageListeDispenses, EachColumnSortsByTheValueItShows) {
  AfficherListeDispenses(zone, nullptr);
  Selectionner({bruno, alice});
  TGestionAffichageListe& g = Page().Gestion();
  const auto ordre = [&g] {
    std::vector<std::string> v;
    for (uint32_t position = 1; position <= 3; ++position) {
      std::string texte;
      g.DonnerTexteCelluleAPosition("ColLibelle", position, texte);
      v.push_back(texte);
    }
    return v;
  };
  EXPECT_EQ(ordre(), (std::vector<std::string>{"Fracture", "Audition", "Entorse"}));
  g.ColonneTri1 = "ColPeriode";
  g.Trier();
  EXPECT_EQ(ordre(), (std::vector<std::string>{"Entorse", "Audition", "Fracture"}));
  std::string cle;
  g.DonnerTexteCellule("ColHeures", 1, cle, true);
  EXPECT_EQ(cle, "0000000" + std::to_string(LignesDispenses[0].Places));
}

}  // namespace
}  // namespace korvale
