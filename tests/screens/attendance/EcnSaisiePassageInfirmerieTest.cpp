// The infirmary visit's entry: its times within their bounds, the classmates who may come with
// the student, what validating sends, and the form driven through real input.
#include "screens/attendance/EcnSaisiePassageInfirmerie.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/schoollife/KorPassageInfirmerie.h"
#include "screens/InitialisationEcrans.h"
#include "tests/domain/reference/ServiceDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/Orthographe.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/controls/LumPanel.h"
#include "ui/entry/ChampsSaisie.h"

namespace korvale {
namespace {

using essai::JourScolaire;

// TDateTime counts in days, so a minute is 1/1440 and 10 * 60 * MINUTE is 10:00. The fraction
// isn't exact in binary, so stored times are compared as rounded minutes.
constexpr double MINUTE = 1.0 / 1440;

// Students of class 6A over the 2024-2025 school year; a visit on Tuesday 08/10/2024 from 10:00.
class SaisiePassageInfirmerie : public essai::ScolariteDeTest {
 protected:
  // The visit's comment is kept as a long text, so that table is set up along with the visits,
  // before the base is made.
  void AvantBase() override {
    ScolariteDeTest::AvantBase();
    InitialiserTexteLong();
    InitialiserPassageInfirmerie();
  }
  void SetUp() override {
    ScolariteDeTest::SetUp();
    TParametresBase& p = ParametresBase();
    p.DebutAnneeScolaire = JourScolaire(9, 2);
    p.FinAnneeScolaire = JourScolaire(7, 4);
    classe = CreerC("6A");
    martin = Inscrire("MARTIN");
    durand = Inscrire("DURAND");
    // The visit belongs to DURAND and has a departure at 10:00 only, so MARTIN is free to be the
    // companion.
    ASSERT_TRUE(CreerPassageInfirmerie(durand, JOUR + 10 * 60 * MINUTE));
    // The number is taken at once, while the record just created is still the current one.
    passage = TablePassageInfirmerie().NumeroCourant();
  }
  // The enrolment spans the whole school year, so the student belongs to the class on the day of
  // the visit.
  uint32_t Inscrire(const std::string& nom) {
    const uint32_t eleve = CreerE(nom);
    CreerRelationClasseEleve(classe, eleve, JourScolaire(9, 2), JourScolaire(7, 4));
    return eleve;
  }
  // Reads the visit back from the table by its number, so the checks see what was stored and not
  // the working entry.
  TArticlePassageInfirmerie Visite() const { return CopieArticle<TArticlePassageInfirmerie>(TablePassageInfirmerie(), passage); }
  // Builds an entry without going through the table: times are given as fractions of a day, within
  // bounds of 08:00 to 18:00. A return of 0 must stay 0, meaning none; adding the day would turn
  // it into midnight.
  static TSaisiePassage Saisie(double depart, double retour) {
    TSaisiePassage s;
    s.Jour = JOUR;
    s.Depart = JOUR + depart;
    s.Retour = retour == 0 ? 0 : JOUR + retour;
    s.BorneInf = JOUR + 8 * 60 * MINUTE;
    s.BorneSup = JOUR + 18 * 60 * MINUTE;
    return s;
  }
  static inline const TDateTime JOUR = JourScolaire(10, 8);
  uint32_t classe = 0, martin = 0, durand = 0, passage = 0;
};

TEST_F(SaisiePassageInfirmerie, TimesStayWithinTheirBounds) {
  const double dix = 10 * 60 * MINUTE, onze = 11 * 60 * MINUTE;
  struct Cas {
    const char* nom;
    bool retour;
    double depart, retourStocke;
    std::string texte;
    TResultatHeurePassage attendu;
    double valeur;  // the working time afterwards (minutes of the day, -1: 0)
  };
  // The two times must stay strictly apart, but the upper bound itself is allowed: with a return
  // at 11:00 a departure at 10:59 gives 659 and one at 11:00 leaves 600, while 18:00 without a
  // return gives 1080. Text that is not a time leaves the old value, here 660.
  const std::vector<Cas> cas = {
      {"a return equal to the departure", true, dix, 0, "10:00", rhpHorsLimite, -1},
      {"a return a minute later", true, dix, 0, "10:01", rhpAcceptee, 601},
      {"a return past the upper bound", true, dix, 0, "18:01", rhpHorsLimite, -1},
      {"a blank return", true, dix, onze, "__:__", rhpVidee, -1},
      {"not a time", true, dix, onze, "25:00", rhpNonValide, 660},
      {"half a time", true, dix, onze, "10:3_", rhpNonValide, 660},
      {"a departure a minute before the return", false, dix, onze, "10:59", rhpAcceptee, 659},
      {"a departure at the return", false, dix, onze, "11:00", rhpHorsLimite, 600},
      {"a departure before the lower bound", false, dix, 0, "07:59", rhpHorsLimite, 600},
      {"a departure up to the upper bound without return", false, dix, 0, "18:00", rhpAcceptee, 1080},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // Each case starts from a fresh entry, so an accepted time can't carry over into the next one.
    TSaisiePassage s = Saisie(c.depart, c.retourStocke);
    EXPECT_EQ(c.retour ? SaisirRetourPassage(s, c.texte) : SaisirDepartPassage(s, c.texte), c.attendu);
    const TDateTime apres = c.retour ? s.Retour : s.Depart;
    if (c.valeur < 0)
      EXPECT_EQ(apres, c.retour ? (c.attendu == rhpVidee ? 0 : s.Retour) : s.Depart);
    else
      EXPECT_EQ(std::llround((apres - JOUR) * 1440), std::llround(c.valeur));
  }
  EXPECT_EQ(TexteHeurePassage(JOUR + 615 * MINUTE), "10:15");
  EXPECT_EQ(TexteHeurePassage(0), "");
}

TEST_F(SaisiePassageInfirmerie, TheClassmatesInNameOrderAfterAucun) {
  // Labels and student numbers run in parallel, with 0 standing for "Aucun". MARTIN was enrolled
  // first but sorts after DURAND, so the chosen index is 2.
  TAccompagnateursPassage a = DonnerAccompagnateursPassage(classe, 0, martin);
  EXPECT_EQ(a.Libelles, (std::vector<std::string>{"Aucun", "DURAND  P", "MARTIN  P"}));
  EXPECT_EQ(a.Eleves, (std::vector<uint32_t>{0, durand, martin}));
  EXPECT_EQ(a.Choisi, 2);
  // Neither class nor group: "Aucun" alone.
  a = DonnerAccompagnateursPassage(0, 0, martin);
  EXPECT_EQ(a.Libelles, std::vector<std::string>{"Aucun"});
  // The student asked for is not in this list, so the choice falls back to index 0.
  EXPECT_EQ(a.Choisi, 0);
}

TEST_F(SaisiePassageInfirmerie, ValidatingSendsWhatChanged) {
  // No record number is passed: the entry starts from the current visit, which SetUp left in
  // place.
  TSaisiePassage s = DebuterSaisiePassage(JOUR + 8 * 60 * MINUTE, JOUR + 18 * 60 * MINUTE);
  ASSERT_EQ(SaisirRetourPassage(s, "10:30"), rhpAcceptee);
  EXPECT_EQ(EnregistrerSaisiePassage(s, martin, "Mal de t\xEAte"), "");
  TArticlePassageInfirmerie v = Visite();
  EXPECT_EQ(std::llround((v.HeureRetour - JOUR) * 1440), 630);
  EXPECT_EQ(v.NumeroAccompagnateur, martin);
  std::string commentaire;
  // The visit holds only the number of its comment; the text itself has to be read from the long
  // texts.
  LireTexteLong(v.NumeroCommentaire, commentaire);
  EXPECT_EQ(commentaire, "Mal de t\xEAte");
  // "Aucun" takes the companion off; a blank return clears it.
  ASSERT_TRUE(LireArticleXi(TablePassageInfirmerie().Xi(), passage));
  // Starting again from the reread visit brings in the 10:30 return, so the blank below has
  // something to clear.
  s = DebuterSaisiePassage(JOUR + 8 * 60 * MINUTE, JOUR + 18 * 60 * MINUTE);
  // Spaces around the colon count as blank, just as the underscores of the mask do.
  ASSERT_EQ(SaisirRetourPassage(s, "  :  "), rhpVidee);
  EXPECT_EQ(EnregistrerSaisiePassage(s, 0, "Mal de t\xEAte"), "");
  v = Visite();
  EXPECT_EQ(v.NumeroAccompagnateur, 0u);
  EXPECT_EQ(v.HeureRetour, 0);
}

TEST_F(SaisiePassageInfirmerie, TheFormEntersTheTimesOneAfterTheOther) {
  TSessionHeadless session;
  InitialiserEcrans();
  bool retourOuvert = false, listeOuverte = false, secondAppel = false;
  // The departure's entry opens as the form shows: 10:15 typed, Enter moves on to the return.
  session.script("departure", [](TSessionHeadless& x) {
    x.typeText("1015");
    x.key(VK_RETURN);
  });
  // The return's entry is open: 10:40, Tab.
  session.script("return", [&](TSessionHeadless& x) {
    // Noted before any typing, to show that Enter alone opened this entry.
    retourOuvert = EstSaisieEnCours();
    x.typeText("1040");
    x.key(VK_TAB);
  });
  // Then the companion's list drops down: closed, the second classmate chosen by keyboard (an
  // Enter there would validate the form).
  session.script("companion", [&](TSessionHeadless& x) {
    TFicheSaisiePassageInfirmerie* f = FicheSaisiePassageInfirmerieOuverte();
    listeOuverte = f != nullptr && f->CBAccompagnateur->DroppedDown();
    // Escape closes the list first; from "Aucun" at index 0, two Downs then reach index 2, MARTIN.
    x.key(VK_ESCAPE);
    x.key(VK_DOWN);
    x.key(VK_DOWN);
  });
  // Back on the form: a comment, the picture, a second call, then Valider.
  session.script("form", [&](TSessionHeadless& x) {
    TFicheSaisiePassageInfirmerie* f = FicheSaisiePassageInfirmerieOuverte();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->CBAccompagnateur->ItemIndex(), 2);
    // The control takes UTF-8, two bytes for the accented letter, where the direct save above
    // passes a single byte.
    f->EditCommentaire->SetText("Mal de t\xC3\xAAte, revenu en classe");
    x.processMessages();
    VerifierImageReference(x, *f, "saisie_passage_infirmerie");
    // Called while the form is still open, this answers 2 at once; the outer call answers 1 after
    // Valider.
    secondAppel = SaisirPassageInfirmerie(0, 0, 0, classe, "Deux", true, true) == 2;
    x.click("BtnValider");
  });
  EXPECT_EQ(SaisirPassageInfirmerie(0, JOUR + 8 * 60 * MINUTE, JOUR + 18 * 60 * MINUTE, classe,
                                    "DURAND Paul - mardi 8 octobre", false, true),
            1);
  EXPECT_TRUE(retourOuvert);
  EXPECT_TRUE(listeOuverte);
  EXPECT_TRUE(secondAppel);
  const TArticlePassageInfirmerie v = Visite();
  EXPECT_EQ(std::llround((v.HeureDepart - JOUR) * 1440), 615);
  EXPECT_EQ(std::llround((v.HeureRetour - JOUR) * 1440), 640);
  EXPECT_EQ(v.NumeroAccompagnateur, martin);
  EXPECT_EQ(FicheSaisiePassageInfirmerieOuverte(), nullptr);
  // Nothing left pending shows that all four scripts were played, so none of their checks was
  // skipped for want of a turn.
  EXPECT_EQ(session.pendingScripts(), 0u);
}

}  // namespace
}  // namespace korvale
