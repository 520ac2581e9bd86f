/*
 * Checks the docked meta-subject list in two ways: selecting several rows by click, and finding a
 * row from a typed code. The fixture shows the list in a form it builds itself, and the tests
 * compare it with MetaMatieresDesLignes, whose entry i belongs to data row i + 1. The options and
 * MetaMatieresSelectionnees are shared beyond the fixture, so TearDown has to put back what SetUp
 * and the clicks changed.
 */
#include "screens/people/EcnMetaMatiere.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "domain/structure/KorMetaMatiere.h"
#include "screens/general/HoteEcransDeTest.h"
#include "screens/general/SelectionDeTest.h"
#include "screens/people/KorMetaMatieres.h"
#include "screens/people/KorNiveauxEtClasses.h"
#include "ui/ReferencesImages.h"

namespace korvale {
namespace {

// The meta-subject list docked in a host over the selection tests' base (its standard
// meta-subjects), with several rows allowed.
class ListeMetaMatieres : public essai::SelectionDeTest {
 protected:
  void SetUp() override {
    SelectionDeTest::SetUp();
    hote = std::make_unique<THoteEcransEssai>();
    // The copy is taken before multiple selection is switched on, so that TearDown can restore the
    // earlier options.
    options = OptionsListesLaterales();
    OptionsListesLaterales().SelectionMultiple = 1;
    hoteListe = new TForm(&Application());
    hoteListe->SetBounds(0, 0, 220, 420);
    hoteListe->SetColor(clWhite);
    hoteListe->Show();
    AfficherListeMetaMatieres(hoteListe, false);
    session->processMessages();
  }
  void TearDown() override {
    MasquerListeMetaMatieres();
    delete hoteListe;
    DetruireFichesEnAttente();
    MetaMatieresSelectionnees.clear();
    OptionsListesLaterales() = options;
    hote.reset();
    SelectionDeTest::TearDown();
  }
  TLumStringList& Liste() { return *FicheListeMetaMatiere->ListeMetaMatiere->Liste(); }
  void Cliquer(int32_t ligne, TShiftState etat = 0) {
    TLumStringList& l = Liste();
    session->advance(600);
    // ligne counts data rows from 1, while the grid counts from 0 with its fixed rows included:
    // with one fixed row, data row 3 is grid row 3. Scrolling comes first because the cell's
    // rectangle depends on the scroll position.
    l.RendreCelluleVisible({0, ligne + l.FixedRows() - 1});
    session->processMessages();
    const TRect r = l.DonnerRectCellule(0, ligne + l.FixedRows() - 1);
    session->click(&l, {r.Left + 5, r.Top + 5}, mbLeft, etat);
  }

  std::unique_ptr<THoteEcransEssai> hote;
  TOptionsListesLaterales options;
  TForm* hoteListe = nullptr;
};

TEST_F(ListeMetaMatieres, SeveralSelectedRowsChooseTheFirst) {
  const std::vector<uint32_t> lignes = MetaMatieresDesLignes(TableMetaMatieres);
  ASSERT_GE(lignes.size(), 3u);
  EXPECT_EQ(lignes.size(), DonnerNombreArticlesMetaMatiere());
  Cliquer(3);
  // Row 3 is clicked before row 2, yet the entry of row 2, lignes[1], is expected: the choice
  // follows row order, not click order.
  Cliquer(2, ssCtrl);
  EXPECT_EQ(Liste().DonnerNombreLignesSelectionnees(), 2);
  EXPECT_EQ(MetaMatieresSelectionnees, std::vector<uint32_t>{lignes[1]});
  EXPECT_EQ(FicheListeMetaMatiere->TitreSelectionListeMetaMatiere->Caption(), "2");
  VerifierImageReference(*session, *hoteListe, "liste_metamatieres");
  // The choice survives a refill: its row alone is selected again.
  RemplirListeMetaMatieres();
  EXPECT_EQ(Liste().DonnerNombreLignesSelectionnees(), 1);
  EXPECT_EQ(MetaMatieresSelectionnees, std::vector<uint32_t>{lignes[1]});
}

TEST_F(ListeMetaMatieres, TypingACodeFindsItsRow) {
  const std::vector<uint32_t> lignes = MetaMatieresDesLignes(TableMetaMatieres);
  ASSERT_GE(lignes.size(), 2u);
  TFicheListeMetaMatiere& f = *FicheListeMetaMatiere;
  // The second and the last rows are tried; i = 1 expects row 2.
  for (size_t i : {size_t{1}, lignes.size() - 1}) {
    const TArticleMetaMatiere m = CopieArticle<TArticleMetaMatiere>(TableMetaMatiere(), lignes[i]);
    // The first meta-subject made (ident 1) is never a target.
    EXPECT_EQ(f.ListeMetaMatiereSurParseur(nullptr, m.Code.Lire()), m.Ident > 1 ? int32_t(i) + 1 : -1) << m.Code.Lire();
  }
}

}  // namespace
}  // namespace korvale
