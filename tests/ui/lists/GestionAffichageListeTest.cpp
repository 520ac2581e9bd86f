/*
 * Tests the manager that feeds a list its sorted rows, and the sort table beneath it.
 * TGestionEleves answers text and value requests from a map of students; the tests fill
 * IdentsSource or IdentsLignes, call Initialiser, Reconstruire or Trier, then read the rows back
 * by position. Changing a student in the map moves no row until the manager sorts again.
 */
#include <gtest/gtest.h>

#include <map>

#include "ui/lists/GestionAffichageListe.h"
#include "ui/lists/TableDeTri.h"

namespace korvale {
namespace {

struct Eleve {
  std::string nom, classe;
};

// A secondary manager over fixture students: columns "Nom" (sorted on) and "Classe".
class TGestionEleves : public TGestionAffichageListeSecondaire {
 public:
  explicit TGestionEleves(std::map<uint32_t, Eleve> eleves, std::vector<std::string> colonnes = {"Nom", "Classe"})
      : TGestionAffichageListeSecondaire(std::move(colonnes)), eleves_(std::move(eleves)) {}
  void DonnerTexteCellule(const std::string& nom, uint32_t ident, std::string& texte, bool) override {
    // Counts the requests, so that a test can show that a lookup was answered without reaching
    // this method.
    ++demandes;
    auto it = eleves_.find(ident);
    texte = it == eleves_.end() ? "" : nom == "Nom" ? it->second.nom : nom == "Classe" ? it->second.classe : "";
  }
  int32_t DonnerValeur(uint32_t ident) override { return static_cast<int32_t>(ident * 10); }
  std::map<uint32_t, Eleve> eleves_;
  int demandes = 0;
};

// Reads the names in sorted order; row positions start at 1, not 0.
std::vector<std::string> Noms(TGestionAffichageListe& g) {
  std::vector<std::string> noms;
  for (int32_t p = 1; p <= g.NombreLignes; ++p) {
    std::string t;
    g.DonnerTexteCelluleAPosition("Nom", static_cast<uint32_t>(p), t);
    noms.push_back(t);
  }
  return noms;
}

// Case does not count, so "aubert" comes before "Bernard". An empty name gets the key "zzzz",
// which places it after "Zola".
TEST(GestionAffichageListe, RowsSortByTheFirstColumnAndEmptyValuesComeLast) {
  TGestionEleves g({{1, {"Martin", "3A"}}, {2, {"", "3B"}}, {3, {"aubert", "4A"}}, {4, {"Zola", ""}}, {5, {"Bernard", "3A"}}});
  g.IdentsSource = {1, 2, 3, 4, 5};
  g.Initialiser();
  EXPECT_EQ(g.ColonneTri1, "Nom");
  EXPECT_EQ(g.ColonneTri2, "");
  EXPECT_EQ(g.NombreLignes, 5);
  EXPECT_EQ(Noms(g), (std::vector<std::string>{"aubert", "Bernard", "Martin", "Zola", ""}));
  EXPECT_EQ(g.DonnerCleTri1(2), "zzzz");
  // The row at a position, through the list's cursor operations.
  ASSERT_TRUE(g.PositionnerSurLigne(2));
  // Position 2 is Bernard, ident 5, whose value is 5 * 10 = 50.
  EXPECT_EQ(LigneDeTri(g.Table()).Numero, 5);
  EXPECT_EQ(LigneDeTri(g.Table()).Valeur, 50);
  // The saved position must survive a move to another row: after the move to row 4, popping brings
  // the table back to ident 5.
  g.EmpilerPosition();
  g.PositionnerSurLigne(4);
  ASSERT_TRUE(g.DepilerPosition());
  EXPECT_EQ(LigneDeTri(g.Table()).Numero, 5);
  // A name changes: sorting again moves the row.
  g.eleves_[4].nom = "Adam";
  g.Trier();
  EXPECT_EQ(Noms(g).front(), "Adam");
}

TEST(GestionAffichageListe, AnUndeclaredColumnGivesAnEmptyTextWithoutAsking) {
  TGestionEleves g({{1, {"Martin", "3A"}}});
  g.IdentsSource = {1};
  g.Initialiser();
  const int avant = g.demandes;
  std::string t = "x";
  g.DonnerTexteCelluleAPosition("Prenom", 1, t);
  EXPECT_EQ(t, "");
  g.DonnerTexteCelluleAPosition("Nom", 7, t);   // no such position
  EXPECT_EQ(t, "");
  EXPECT_EQ(g.demandes, avant);
  g.DonnerTexteCelluleAPosition("Classe", 1, t);
  EXPECT_EQ(t, "3A");
}

// IdentsSource stays empty here; the rows come from IdentsLignes, which Trier rewrites in sorted
// order.
TEST(GestionAffichageListe, TheRowIdentsFollowTheSortAndLoseTheAbsentOnes) {
  TGestionEleves g({{1, {"Martin", ""}}, {2, {"Dupont", ""}}, {3, {"Blanc", ""}}});
  g.Initialiser();
  // Zero or one row: nothing to order, the idents stay as they are (even an unknown one).
  g.IdentsLignes = {9};
  g.Trier();
  EXPECT_EQ(g.IdentsLignes, (std::vector<uint32_t>{9}));
  g.IdentsLignes = {1, 2, 3};
  g.Reconstruire();
  EXPECT_EQ(g.NombreLignes, 3);
  EXPECT_EQ(g.IdentsLignes, (std::vector<uint32_t>{3, 2, 1}));
  // Ident 9 has no row in the table, so sorting drops it from the list. Ident 3 is left out of the
  // list but keeps its row, which is why Blanc still appears in the names below.
  g.IdentsLignes = {1, 9, 2};
  g.Trier();
  EXPECT_EQ(g.IdentsLignes, (std::vector<uint32_t>{2, 1}));
  g.eleves_[1].nom = "Albert";
  g.RafraichirValeurs();
  g.Trier();
  EXPECT_EQ(Noms(g), (std::vector<std::string>{"Albert", "Blanc", "Dupont"}));
}

TEST(GestionAffichageListe, FewerThanTwoColumnsAreRefused) {
  EXPECT_THROW(TGestionEleves({}, {"Nom"}), std::out_of_range);
}

TEST(TableDeTri, KeysCutAndDatesSortAsTexts) {
  TTexteCourt<40> cle;
  ChaineVersCleDeTri(std::string(50, 'a'), cle);
  EXPECT_EQ(cle.Lire().size(), 40u);
  // Year, month and day are zero-padded in that order, so comparing the keys as texts also
  // compares the dates.
  DateVersCleDeTri(cle, EncoderDate(2026, 3, 7));
  EXPECT_EQ(cle.Lire(), "20260307");
  // Key 3: descending, letters lowered.
  PXi t = nullptr;
  CreerTableDeTri(t);
  for (auto [n, c] : {std::pair{1, "b"}, {2, "A"}, {3, "c"}}) {
    // t is both the table's handle and its current row buffer, so the buffer is cleared before
    // each row to keep the previous row's values out.
    std::memset(t, 0, sizeof(TLigneDeTri));
    LigneDeTri(t).Numero = n;
    LigneDeTri(t).Cle1.Ecrire(c);
    ASSERT_TRUE(AjouterXi(t));
  }
  std::vector<int32_t> ordre;
  // Each read loads the row into t, where its number is picked up; the loop ends when a read finds
  // no further row.
  for (bool ok = LirePremierXi(t, 3); ok; ok = LireSuivantXi(t, 3)) ordre.push_back(LigneDeTri(t).Numero);
  EXPECT_EQ(ordre, (std::vector<int32_t>{3, 1, 2}));
  LigneDeTri(t).Numero = 1;
  EXPECT_FALSE(AjouterXi(t));   // the ident is unique
  LibererTableDeTri(t);
  EXPECT_EQ(t, nullptr);
}

}  // namespace
}  // namespace korvale
