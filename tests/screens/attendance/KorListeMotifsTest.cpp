// The rules of the reason lists of the attendance parameters page, without a window: the reasons
// made from the creation row, codes and labels refused, the colour order, the flags that absences
// follow, the templates and the deletion of reasons in use.
#include "screens/attendance/KorListeMotifs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/schoollife/KorAbsence.h"
#include "tests/domain/schoollife/RetardsDeTest.h"
#include "tests/screens/attendance/GrilleAbsenceDeTest.h"
#include "ui/lists/TableDeTri.h"

namespace korvale {
namespace {

constexpr TGenreListeMotifs kAbs = TGenreListeMotifs::Absences;
constexpr TGenreListeMotifs kRet = TGenreListeMotifs::Retards;

class ListeMotifs : public essai::RetardsDeTest {
 protected:
  void SetUp() override {
    RetardsDeTest::SetUp();
    CalendrierDeTest();
    essai::ViderMotifsDeTest();
  }
  void TearDown() override {
    LibererTableDeTri(tri);
    RetardsDeTest::TearDown();
  }
  uint32_t MotifAbsence(const std::string& libelle, const std::string& code, uint32_t couleur = 0) {
    const uint32_t m = NouveauMotif(libelle);
    EXPECT_NE(m, 0u) << libelle;
    EXPECT_TRUE(ModifierCodeMotif(kAbs, m, code));
    EXPECT_TRUE(ModifierCouleurMotif(kAbs, m, couleur));
    return m;
  }
  // The absence reasons in the sort table's order for column `colonne`.
  std::vector<uint32_t> Ordre(TGenreListeMotifs genre, const char* colonne) {
    RemplirTableTriMotifs(tri, genre, colonne);
    std::vector<uint32_t> ordre;
    for (int32_t rang = 1; const uint32_t m = MotifDuRangDeTri(tri, rang); ++rang) ordre.push_back(m);
    return ordre;
  }
  static bool Oui(uint32_t) { return true; }
  static bool Non(uint32_t) { return false; }
  PXi tri = nullptr;
};

TEST_F(ListeMotifs, TheCreationRowMakesAReasonWithTheNewReasonsValues) {
  TMotifEnAttente attente{"MC", "Maladie chronique"};
  const uint32_t absence = CreerMotifEnAttente(kAbs, attente);
  ASSERT_NE(absence, 0u);
  EXPECT_TRUE(attente.Code.empty() && attente.Libelle.empty());
  const TMotifListe a = LireMotif(kAbs, absence);
  EXPECT_EQ(a.Code, "MC");
  EXPECT_EQ(a.Libelle, "Maladie chronique");
  EXPECT_EQ(a.Couleur, 65535u);
  EXPECT_EQ(a.Recevable, 1);
  EXPECT_EQ(a.HE, 1);
  EXPECT_EQ(a.Sante, 0);
  EXPECT_EQ(a.Disp, 0);
  attente = {"BU", "Bus en retard"};
  const uint32_t retard = CreerMotifEnAttente(kRet, attente);
  ASSERT_NE(retard, 0u);
  EXPECT_EQ(LireMotif(kRet, retard).Code, "BU");
  EXPECT_EQ(LireMotif(kRet, retard).Couleur, 65535u);
  // A label another reason holds, in any case, makes nothing; the pending row is emptied.
  for (TGenreListeMotifs genre : {kAbs, kRet}) {
    const uint32_t avant = CompterMotifs(genre);
    attente = {"XX", genre == kAbs ? "MALADIE CHRONIQUE" : "bus en retard"};
    EXPECT_EQ(CreerMotifEnAttente(genre, attente), 0u);
    EXPECT_EQ(CompterMotifs(genre), avant);
    EXPECT_TRUE(attente.Code.empty() && attente.Libelle.empty());
  }
}

TEST_F(ListeMotifs, ACodeAnotherReasonHoldsIsRefused) {
  const uint32_t a = MotifAbsence("Maladie", "MA");
  const uint32_t b = MotifAbsence("Famille", "FA");
  struct Cas {
    const char* code;
    bool accepte;
    const char* stocke;
  } cas[] = {
      {"MA", false, "FA"},  // another reason's
      {"ma", false, "FA"},  // whatever its case
      {"FA", true, "FA"},   // its own
      {"", true, ""},       // none
      {"XYZ", true, "XY"},  // cut to two characters
      {"xy", true, "xy"},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(ModifierCodeMotif(kAbs, b, c.code), c.accepte) << c.code;
    EXPECT_EQ(LireMotif(kAbs, b).Code, c.stocke) << c.code;
  }
  EXPECT_EQ(LireMotif(kAbs, a).Code, "MA");
  // The lists do not mix: a lateness reason may take an absence reason's code.
  const uint32_t r = NouveauMotifRetard("Bus");
  EXPECT_TRUE(ModifierCodeMotif(kRet, r, "MA"));
  // A label another reason holds is refused as well.
  EXPECT_FALSE(ModifierLibelleMotif(kAbs, b, "maladie"));
  EXPECT_EQ(LireMotif(kAbs, b).Libelle, "Famille");
}

TEST_F(ListeMotifs, TheColourColumnSortsByDecreasingValueOverTheWholeRange) {
  // Values above 99999 and of different lengths: a text of the value itself would misplace them.
  const uint32_t blanc = MotifAbsence("Blanc", "BL", 0xFFFFFF);
  const uint32_t jaune = MotifAbsence("Jaune", "JA", 65535);
  const uint32_t vert = MotifAbsence("Vert", "VE", 200000);
  const uint32_t rouge = MotifAbsence("Rouge", "RO", 255);
  const uint32_t noir = MotifAbsence("Noir", "NO", 0);
  EXPECT_EQ(Ordre(kAbs, COLONNE_MOTIF_COULEUR), (std::vector<uint32_t>{blanc, vert, jaune, rouge, noir}));
  EXPECT_EQ(Ordre(kAbs, COLONNE_MOTIF_CODE), (std::vector<uint32_t>{blanc, jaune, noir, rouge, vert}));
  EXPECT_EQ(RangDeTriDuMotif(tri, rouge), 4);
  EXPECT_EQ(RangDeTriDuMotif(tri, 999), 0);
  // The flags sort by their text; the lateness list has no flag to sort by.
  ASSERT_TRUE(BasculerDrapeauMotifAbsence(rouge, TDrapeauMotif::Sante, Oui));
  EXPECT_EQ(Ordre(kAbs, COLONNE_MOTIF_SANTE).back(), rouge);  // "OUI" after "NON"
  EXPECT_EQ(CleDeTriMotif(kRet, NouveauMotifRetard("Bus"), COLONNE_MOTIF_SANTE), "");
}

TEST_F(ListeMotifs, AFlagGoesToTheReasonsAbsencesOnlyWhenTheUserSaysSo) {
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t motif = MotifAbsence("Maladie", "MA");
  const uint32_t libre = MotifAbsence("Sport", "SP");
  const uint32_t absence = NouvelleAbsence(eleve, 0, 2, motif);
  ASSERT_NE(absence, 0u);
  const auto sante = [&] { return CopieArticle<TArticleAbsence>(TableAbsence(), absence).Sante; };
  ASSERT_EQ(sante(), 0);
  // No: the reason changes, its absence keeps its value.
  EXPECT_TRUE(BasculerDrapeauMotifAbsence(motif, TDrapeauMotif::Sante, Non));
  EXPECT_EQ(LireMotif(kAbs, motif).Sante, 1);
  EXPECT_EQ(sante(), 0);
  // Yes (the reason off, then on again): the absence takes the reason's value.
  EXPECT_TRUE(BasculerDrapeauMotifAbsence(motif, TDrapeauMotif::Sante, Non));
  EXPECT_TRUE(BasculerDrapeauMotifAbsence(motif, TDrapeauMotif::Sante, Oui));
  EXPECT_EQ(sante(), 1);
  // A reason no absence carries is not asked about.
  EXPECT_TRUE(BasculerDrapeauMotifAbsence(libre, TDrapeauMotif::Recevable, Non));
  EXPECT_EQ(LireMotif(kAbs, libre).Recevable, 1);
  // The dispensed flag waits for its confirmation.
  EXPECT_FALSE(BasculerDispenseMotifAbsence(motif, [] { return false; }));
  EXPECT_EQ(LireMotif(kAbs, motif).Disp, 0);
  EXPECT_TRUE(BasculerDispenseMotifAbsence(motif, [] { return true; }));
  EXPECT_EQ(LireMotif(kAbs, motif).Disp, 1);
}

TEST_F(ListeMotifs, AReasonInUseIsNeverDeleted) {
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t absence = MotifAbsence("Maladie", "MA");
  const uint32_t libre = MotifAbsence("Sport", "SP");
  ASSERT_NE(NouvelleAbsence(eleve, 0, 2, absence), 0u);
  const uint32_t retard = NouveauMotifRetard("Bus");
  ASSERT_NE(NouveauRetard(eleve, 3, retard), 0u);
  EXPECT_EQ(SupprimerMotifLibre(kAbs, absence), mrsUtilise);
  EXPECT_EQ(SupprimerMotifLibre(kRet, retard), mrsUtilise);
  EXPECT_EQ(LireMotif(kAbs, absence).Libelle, "Maladie");
  EXPECT_EQ(SupprimerMotifLibre(kAbs, libre), mrsSupprime);
  EXPECT_EQ(LireMotif(kAbs, libre).Libelle, "");
  EXPECT_EQ(SupprimerMotifLibre(kAbs, libre), mrsAbsent);
  EXPECT_EQ(SupprimerMotifLibre(kAbs, 0), mrsAbsent);
}

}  // namespace
}  // namespace korvale
