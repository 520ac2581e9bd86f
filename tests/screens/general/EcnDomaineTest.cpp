#include "screens/general/EcnDomaine.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "screens/general/RegistresFiches.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/netbase/FormatterEssai.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"
#include "ui/calendar/PanelDomaine.h"

namespace korvale {
namespace {

TypeDomaineHebdomadaire Semaines(std::initializer_list<int32_t> semaines) {
  TypeDomaineHebdomadaire d;
  for (int32_t w : semaines) d.Ajouter(w);
  return d;
}
std::vector<int32_t> ListeSemaines(const TypeDomaineHebdomadaire& d) {
  std::vector<int32_t> v;
  for (int32_t w = 0; w <= 55; ++w)
    if (d.Contient(w)) v.push_back(w);
  return v;
}

TEST(BandeSemaines, TheNumberOfWeeksStopsAtFiftyTwo) {
  const TDateTime f = EncoderDate(2008, 9, 1);
  const struct {
    TDateTime fin;
    int32_t semaines;
  } cas[] = {{f + 6, 1}, {f + 7, 2}, {f + 307.5, 44}, {f + 363, 52}, {f + 364, 52}, {f + 400, 52}};
  for (const auto& c : cas) EXPECT_EQ(NombreSemainesStrip(f, c.fin), c.semaines) << c.fin - f;
}

// A user's change always gives one range; an empty one gives back the saved week.
TEST(BandeSemaines, AChangeGivesOneRange) {
  const struct {
    TypeDomaineHebdomadaire domaine, sauve;
    std::vector<int32_t> attendu;
  } cas[] = {
      {Semaines({3, 7}), {}, {3, 4, 5, 6, 7}},
      {Semaines({5}), Semaines({9}), {5}},
      {{}, Semaines({9}), {9}},
      {Semaines({1, 20, 52}), {}, std::vector<int32_t>{}},
  };
  std::vector<int32_t> tout;
  for (int32_t w = 1; w <= 52; ++w) tout.push_back(w);
  for (size_t i = 0; i < std::size(cas); ++i) {
    const auto attendu = i == 3 ? tout : cas[i].attendu;
    EXPECT_EQ(ListeSemaines(DomaineApresModification(cas[i].domaine, cas[i].sauve)), attendu) << i;
  }
  EXPECT_EQ(ListeSemaines(DerniereSemaineDomaine(Semaines({4, 11, 12}))), (std::vector<int32_t>{12}));
  EXPECT_TRUE(DerniereSemaineDomaine({}).EstVide());
}

TEST(BandeSemaines, ColoursOfTheWeeks) {
  EXPECT_EQ(CouleurSemaineActive(false), clLime);
  EXPECT_EQ(CouleurSemaineActive(true), clYellow);
  EXPECT_EQ(CouleurSemaineInerte(false, true), clSilver);
  EXPECT_EQ(CouleurSemaineInerte(true, false), clGreen);
  EXPECT_EQ(CouleurSemaineInerte(true, true), clOlive);
}

// The strip docked into a host panel over a test base.
class BandeDocked : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserComposantsUI();
    essai::PreparerDomaineDeTest();
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
    Annee(EncoderDate(2008, 9, 1), EncoderDate(2009, 7, 4));
    hote = new TForm(&Application());
    hote->SetName("FicheHote");
    hote->SetBounds(10, 10, 700, 90);
    panneau = new TPanel(hote);
    panneau->SetParent(hote);
    panneau->SetAlign(alTop);
    panneau->SetHeight(48);
    hote->Show();
  }
  void TearDown() override {
    MasquerPanneauDomaine();
    delete hote;
    LibererFichesALiberer();
    base.reset();
    essai::OublierDomaineDeTest();
    FinaliserComposantsUI();
  }
  static void Annee(TDateTime debut, TDateTime fin) {
    ParametresBase().DebutAnneeScolaire = debut;
    ParametresBase().FinAnneeScolaire = fin;
    CalculerDebutPremiereSemaine();
  }
  TCustomDomaine& Strip() { return *FicheDomaine->DomaineGeneral; }
  TPoint Ecran(int32_t w) {
    TCustomPanelDomaine* bande = Strip().BandeSemaines();
    const TRect r = bande->DonnerRectSemaine(w);
    return bande->ClientToScreen({(r.Left + r.Right) / 2, r.Height() * 3 / 4});
  }
  void Glisser(int32_t de, int32_t a, TShiftState shift = 0) {
    s.mouseMove(Ecran(de), shift);
    s.mouseDown(Ecran(de), mbLeft, shift);
    for (int32_t w = de; w != a; w += a > de ? 1 : -1) s.mouseMove(Ecran(w), shift);
    s.mouseMove(Ecran(a), shift);
    s.mouseUp(Ecran(a), mbLeft, shift);
  }

  essai::TDossierEssai dossier{"bandesemaines"};
  essai::PBaseDomaineDeTest base;
  TSessionHeadless s;
  TForm* hote = nullptr;
  TPanel* panneau = nullptr;
};

// The school year of 2008 is over: an empty domain opens on the last week; a year of more than
// 52 weeks shows 52.
TEST_F(BandeDocked, AnEmptyDomainAfterTheYearOpensOnTheLastWeek) {
  Annee(EncoderDate(2008, 9, 1), EncoderDate(2009, 10, 30));
  TCustomDomaine* cree = nullptr;
  EXPECT_TRUE(AfficherPanneauDomaine(panneau, {}, {}, [&](TCustomDomaine* d) { cree = d; }));
  EXPECT_TRUE(PanneauDomaineAncre);
  EXPECT_EQ(cree, &Strip());
  EXPECT_EQ(Strip().Parent(), panneau);
  EXPECT_EQ(Strip().NombreSemaines(), 52);
  EXPECT_EQ(Strip().PremierJour(), "01/09/2008");
  EXPECT_EQ(ListeSemaines(Strip().Domaine), (std::vector<int32_t>{52}));
  // A week's hint names it and its first day.
  const std::string bulle = FicheDomaine->DomaineGeneralSurAccederInfoFantome(&Strip(), 3);
  EXPECT_NE(bulle.find(" 3 "), std::string::npos) << bulle;
  EXPECT_NE(bulle.find("15/09/2008"), std::string::npos) << bulle;
  // Docking again changes nothing.
  EXPECT_TRUE(AfficherPanneauDomaine(panneau, {}, Semaines({3}), {}));
  EXPECT_EQ(ListeSemaines(Strip().Domaine), (std::vector<int32_t>{52}));
  MasquerPanneauDomaine();
  EXPECT_FALSE(PanneauDomaineAncre);
  EXPECT_EQ(NombreFichesALiberer(), 1);
  // The next docking frees the waiting form; a domain given is shown as it is.
  Annee(EncoderDate(2008, 9, 1), EncoderDate(2009, 7, 4));
  AfficherPanneauDomaine(panneau, {}, Semaines({5, 6}));
  EXPECT_EQ(NombreFichesALiberer(), 0);
  EXPECT_EQ(Strip().NombreSemaines(), 44);
  EXPECT_EQ(ListeSemaines(Strip().Domaine), (std::vector<int32_t>{5, 6}));
}

// Pressing on week 3 and releasing on week 7 hands weeks 3 to 7 to the caller; a change that
// empties the selection gives back the last week.
TEST_F(BandeDocked, TheUsersChangesReachTheCaller) {
  std::vector<std::vector<int32_t>> recus;
  AfficherPanneauDomaine(panneau, [&](const TypeDomaineHebdomadaire& d) { recus.push_back(ListeSemaines(d)); },
                         Semaines({10}));
  s.processMessages();
  Glisser(3, 7);
  ASSERT_FALSE(recus.empty());
  EXPECT_EQ(recus.back(), (std::vector<int32_t>{3, 4, 5, 6, 7}));
  EXPECT_EQ(ListeSemaines(Strip().Domaine), (std::vector<int32_t>{3, 4, 5, 6, 7}));
  // Deselecting every week through the strip's own change gives back week 7.
  Strip().SurPreModificationDomaine(&Strip());
  Strip().SetDomaine({});
  Strip().SurPostModificationDomaine(&Strip());
  EXPECT_EQ(recus.back(), (std::vector<int32_t>{7}));
  EXPECT_EQ(ListeSemaines(Strip().Domaine), (std::vector<int32_t>{7}));
}

TEST_F(BandeDocked, LimitingKeepsTheDomainInsideTheActiveWeeks) {
  AfficherPanneauDomaine(panneau, {}, Semaines({10}));
  TypeDomaineHebdomadaire domaine = Semaines({10, 11});
  LimiterDomaine(Semaines({11, 12, 13}), domaine);
  EXPECT_EQ(ListeSemaines(domaine), (std::vector<int32_t>{10, 11}));  // week 11 is shared: unchanged
  LimiterDomaine(Semaines({20, 21}), domaine);
  EXPECT_EQ(ListeSemaines(domaine), (std::vector<int32_t>{20}));
  EXPECT_EQ(ListeSemaines(Strip().Domaine), (std::vector<int32_t>{20}));
  EXPECT_EQ(Strip().DomaineActif, Semaines({20, 21}));
  AffecterDomaine(Semaines({21}));
  EXPECT_EQ(ListeSemaines(Strip().Domaine), (std::vector<int32_t>{21}));
}

// Weeks of kind A (every other week) in yellow when selected and olive when not, the other weeks
// lime and green, the weeks outside the active ones silver.
TEST_F(BandeDocked, Snapshot) {
  for (int32_t w = 1; w <= 52; w += 2) ParametresBase().GrilleHoraire.SemainesAlternees[w - 1] = 1;
  TypeDomaineHebdomadaire domaine = Semaines({6, 7, 8, 9});
  AfficherPanneauDomaine(panneau, {}, domaine);
  TypeDomaineHebdomadaire actives;
  for (int32_t w = 1; w <= 40; ++w) actives.Ajouter(w);
  LimiterDomaine(actives, domaine);
  s.processMessages();
  VerifierImageReference(s, *hote, "bande_semaines");
}

}  // namespace
}  // namespace korvale
