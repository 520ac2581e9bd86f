/*
 * Exercises the docked list of former students: which students it shows and in what order, how a
 * clicked choice survives a refresh, how the button turns chosen students back into current ones,
 * and how typed text finds a row. Tests create records with Ancien, show the list with Afficher,
 * then read rows back with Lignes or click them with Cliquer. The list form, its table, the
 * selection and the available height live outside the fixture, so TearDown has to clean up what a
 * test leaves behind.
 */
#include "screens/people/EcnAnciensEleves.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "domain/structure/KorEleve.h"
#include "screens/general/HoteEcransDeTest.h"
#include "screens/general/SelectionDeTest.h"
#include "ui/ReferencesImages.h"

namespace korvale {
namespace {

// Former students (history flag set) among current ones, the list docked in a host.
class ListeAnciensEleves : public essai::SelectionDeTest {
 protected:
  void SetUp() override {
    SelectionDeTest::SetUp();
    hote = std::make_unique<THoteEcransEssai>();
    // Kept so that TearDown can write it back; otherwise the 300 set next would carry over into
    // later tests.
    hauteur = HauteurDisponibleFenetre;
    HauteurDisponibleFenetre = 300;
    hoteListe = new TForm(&Application());
    hoteListe->SetBounds(0, 0, 420, 420);
    hoteListe->SetColor(clWhite);
    hoteListe->Show();
  }
  void TearDown() override {
    // The list is docked in hoteListe, so it is hidden before that form is deleted. The rest is
    // then undone, with hote and the base fixture last, the reverse of SetUp.
    MasquerListeAnciensEleves();
    delete hoteListe;
    DetruireFichesEnAttente();
    AnciensElevesSelectionnes.clear();
    HauteurDisponibleFenetre = hauteur;
    hote.reset();
    SelectionDeTest::TearDown();
  }
  // With historique false the record is a current student, with flag 0 and exit date 0, used to
  // check that the list leaves it out.
  uint32_t Ancien(const std::string& nom, const std::string& prenom, bool historique = true) {
    TArticleEleve a = Modele(nom, prenom, 38000);
    a.Historique = historique ? 1 : 0;
    a.DateSortie = historique ? 44000 : 0;
    return Creer(a);
  }
  void Afficher() {
    AfficherListeAnciensEleves(hoteListe);
    session->processMessages();
  }
  TLumStringList& Liste() { return *FicheListeAnciensEleves->ListeAnciensEleves; }
  // The students of the list's rows, in row order.
  std::vector<uint32_t> Lignes() {
    std::vector<uint32_t> eleves;
    // Ranks start at 1 and the loop ends at the first one that cannot be reached, so an empty
    // table gives an empty vector. Each successful call moves the table's current record, which
    // the cast below reads.
    for (int32_t l = 1; PositionnerXi(TableAnciensEleves, 1, uint32_t(l)); ++l)
      eleves.push_back(reinterpret_cast<const TLigneAncienEleve*>(TableAnciensEleves)->Eleve);
    return eleves;
  }
  void Cliquer(int32_t ligne, TShiftState etat = 0) {
    TLumStringList& l = Liste();
    session->advance(600);
    // ligne counts data rows from 1, while grid rows count from 0 with the fixed rows first: with
    // one fixed row, data row 3 is grid row 3; with two, it is grid row 4.
    const TRect r = l.DonnerRectCellule(0, ligne + l.FixedRows() - 1);
    session->click(&l, {r.Left + 5, r.Top + 5}, mbLeft, etat);
  }

  std::unique_ptr<THoteEcransEssai> hote;
  TForm* hoteListe = nullptr;
  int32_t hauteur = 0;
};

TEST_F(ListeAnciensEleves, NoFormerStudentGivesAnEmptyListAndNoButton) {
  Ancien("MARTIN", "Paul", false);
  Afficher();
  EXPECT_EQ(DonnerNombreArticlesXi(TableAnciensEleves), 0u);
  EXPECT_EQ(Liste().RowCount(), Liste().FixedRows());
  EXPECT_FALSE(FicheListeAnciensEleves->BoutonReintegration->Enabled());
  EXPECT_EQ(FicheListeAnciensEleves->TitreSelectionListeAnciensEleves->Caption(), "0");
}

TEST_F(ListeAnciensEleves, RowsFollowTheNameOrderAndKeepTheChoiceAcrossRefreshes) {
  const uint32_t zola = Ancien("ZOLA", "Emile");
  Ancien("MARTIN", "Paul", false);
  const uint32_t blanc = Ancien("BLANC", "Lea");
  const uint32_t dupont = Ancien("DUPONT", "Anne");
  Afficher();
  EXPECT_EQ(Lignes(), (std::vector<uint32_t>{blanc, dupont, zola}));
  Cliquer(3);
  EXPECT_EQ(AnciensElevesSelectionnes, std::vector<uint32_t>{zola});
  // A new former student before it in the name order moves its row; the choice follows.
  const uint32_t adam = Ancien("ADAM", "Jean");
  ActualiserListeAnciensEleves();
  EXPECT_EQ(Lignes(), (std::vector<uint32_t>{adam, blanc, dupont, zola}));
  EXPECT_EQ(AnciensElevesSelectionnes, std::vector<uint32_t>{zola});
  EXPECT_EQ(Liste().DonnerNombreLignesSelectionnees(), 1);
  // ADAM sorts first, so ZOLA goes from row 3 to row 4 and the highlighted row must move with it.
  EXPECT_EQ(Liste().DonnerLigneSelectionnee(1), 4);
}

TEST_F(ListeAnciensEleves, ClickAndCtrlClickThenTheButtonMakeThemCurrentStudents) {
  const uint32_t blanc = Ancien("BLANC", "Lea");
  const uint32_t dupont = Ancien("DUPONT", "Anne");
  const uint32_t zola = Ancien("ZOLA", "Emile");
  Afficher();
  Cliquer(1);
  // Ctrl adds row 3 and keeps row 1; DUPONT in row 2 stays unchosen, to show later that the button
  // leaves it alone.
  Cliquer(3, ssCtrl);
  EXPECT_EQ(AnciensElevesSelectionnes, (std::vector<uint32_t>{blanc, zola}));
  EXPECT_TRUE(FicheListeAnciensEleves->BoutonReintegration->Enabled());
  EXPECT_EQ(FicheListeAnciensEleves->TitreSelectionListeAnciensEleves->Caption(), "2");
  VerifierImageReference(*session, *hoteListe, "liste_anciens_eleves");
  const TRect b = FicheListeAnciensEleves->BoutonReintegration->ClientRect();
  session->click(FicheListeAnciensEleves->BoutonReintegration, {b.Right / 2, b.Bottom / 2});
  session->processMessages();
  // The records are read again, so this checks the stored flags and not just the display.
  EXPECT_EQ(Lire(blanc).Historique, 0);
  EXPECT_EQ(Lire(zola).Historique, 0);
  EXPECT_EQ(Lire(dupont).Historique, 1);
  EXPECT_EQ(Lignes(), std::vector<uint32_t>{dupont});
  EXPECT_TRUE(AnciensElevesSelectionnes.empty());
  EXPECT_FALSE(FicheListeAnciensEleves->BoutonReintegration->Enabled());
}

TEST_F(ListeAnciensEleves, TypingGoesToTheFirstFormerStudentAtOrAfterTheText) {
  Ancien("AARON", "Pierre", false);  // ident 1, never a target
  Ancien("BLANC", "Lea");
  Ancien("DUPONT", "Anne", false);
  Ancien("DURAND", "Marc");
  Ancien("ZOLA", "Emile", false);
  Afficher();
  const int32_t f = Liste().FixedRows() - 1;
  struct Cas {
    const char* texte;
    int32_t ligne;  // data row, 0: none
  };
  // Only BLANC (row 1) and DURAND (row 2) are listed. "C" and "DUP" both reach DUPONT first in
  // name order, but she is a current student, so the answer moves on to DURAND.
  for (const Cas c : {Cas{"B", 1}, Cas{"bl", 1}, Cas{"C", 2}, Cas{"DUP", 2}, Cas{"DURAND", 2},
                      // Past the last former student: the last student of the name order, not listed.
                      Cas{"E", 0}, Cas{"ZZ", 0}})
    EXPECT_EQ(FicheListeAnciensEleves->ListeAnciensElevesSurParseur(nullptr, c.texte), c.ligne > 0 ? c.ligne + f : -1)
        << c.texte;
}

}  // namespace
}  // namespace korvale
