// The follow-up list's working table: which rows an event gives (collapsed, expanded, for a user
// who may not change them), their order (student, event start, kind, the event row first, then
// the most recent follow-up), the kind choice, the blank row and the settled test.
#include "screens/attendance/KorAffListeSuivis.h"

#include <gtest/gtest.h>

#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/schoollife/KorAbsenceRepas.h"
#include "domain/schoollife/KorActionDeSuivi.h"
#include "domain/schoollife/KorSuivi.h"
#include "tests/domain/schoollife/PunitionsDeTest.h"
#include "tests/domain/schoollife/RetardsDeTest.h"
#include "tests/screens/attendance/GrilleAbsenceDeTest.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

class ListeSuivisModele : public essai::RetardsDeTest {
 protected:
  void AvantBase() override {
    RetardsDeTest::AvantBase();
    essai::InitialiserTablesSaisieGrilleDeTest();
    InitialiserAbsenceRepas();
  }
  void SetUp() override {
    RetardsDeTest::SetUp();
    CalendrierDeTest();
    horloge.maintenant = EncoderDate(2008, 12, 1);
    DefinirHorlogeCalendrier(&horloge);
    Droits(true);
    eleve = NouvelEleve("DURAND");
    telephone = DonnerActionDeSuiviParDefaut(TIconeActionDeSuivi::Telephone, 1);
    courrier = DonnerActionDeSuiviParDefaut(TIconeActionDeSuivi::Courrier, 0);
  }
  void TearDown() override {
    DetruireListeSuivis();
    SuivreDroitsUtilisateurConnecte();
    DefinirHorlogeCalendrier(nullptr);
    RetardsDeTest::TearDown();
  }
  static void Droits(bool gestion) {
    TDroitsAdministration d;
    d.AccesAbsences = 1;
    d.SaisieAbsence = d.ModifAbsenceRepas = gestion ? 1 : 0;
    ModifierDroitsSession(d);
  }
  // The event's header follow-up (made when the creation made none).
  static uint32_t Entete(uint8_t genre, uint32_t source) {
    if (CompterSuivisDeSource(genre, source) == 0) {
      TArticleSuivi vide{};
      vide.GenreSource = genre;
      vide.Source = source;
      EXPECT_TRUE(CreerSuivi(vide));
    }
    return DonnerPremierSuiviDeSource(source, genre);
  }
  static void Deployer(uint32_t entete, bool deploye) {
    TTableDomaine::TPosition p(TableSuivi());
    ASSERT_TRUE(LireArticleXi(TableSuivi().Xi(), entete));
    TArticleSuivi s = SuiviCourant();
    s.Indicateur = deploye ? 1 : 0;
    ASSERT_TRUE(ModifierSuivi(s));
  }
  uint32_t Action(uint8_t genre, uint32_t source, TDateTime envoi, TDateTime reponse, const char* commentaire) {
    TArticleSuivi s{};
    s.GenreSource = genre;
    s.Source = source;
    s.ActionEnvoi = envoi != 0 ? telephone : 0;
    s.DateEnvoi = envoi;
    s.ActionReponse = reponse != 0 ? courrier : 0;
    s.DateReponse = reponse;
    s.Commentaire.Ecrire(commentaire);
    EXPECT_TRUE(CreerSuivi(s));
    return TableSuivi().NumeroCourant();
  }
  // The rows in display order: (header?, comment).
  struct TRang {
    bool Entete;
    uint8_t Genre;
    std::string Commentaire;
    bool operator==(const TRang&) const = default;
  };
  static std::vector<TRang> Lignes() {
    std::vector<TRang> lignes;
    for (uint32_t i = 1; i <= DonnerNombreArticlesXi(ListeSuivis); ++i) {
      EXPECT_TRUE(PositionnerXi(ListeSuivis, 1, i));
      const TLigneSuivi& l = LigneSuiviCourante();
      lignes.push_back({l.EstEntete != 0, l.Genre, l.Commentaire.Lire()});
    }
    return lignes;
  }
  void Construire(uint8_t choix = 0) { ConstruireListeSuivisEleves({eleve}, choix, {}); }

  essai::THorlogeEssai horloge;
  uint32_t eleve = 0, telephone = 0, courrier = 0;
};

TEST_F(ListeSuivisModele, AnEventGivesItsRowsByTheExpandedMarkAndTheRight) {
  const uint32_t absence = NouvelleAbsence(eleve, 70, 71);
  const uint32_t entete = Entete(GSS_Absence, absence);
  Construire();
  ASSERT_EQ(Lignes(), (std::vector<TRang>{{true, GSS_Absence, ""}}));
  EXPECT_TRUE(EstEvenementSansSuivi());
  EXPECT_EQ(LigneSuiviCourante().Suivi, entete);
  EXPECT_EQ(LigneSuiviCourante().SuiviEntete, entete);
  EXPECT_EQ(double{LigneSuiviCourante().DateEnvoi}, DonnerDateDePlace(70));
  // Three actions, the one with a response only sorting by its response date.
  Action(GSS_Absence, absence, EncoderDate(2008, 9, 10), 0, "premier");
  Action(GSS_Absence, absence, 0, EncoderDate(2008, 9, 20), "reponse");
  Action(GSS_Absence, absence, EncoderDate(2008, 9, 15), EncoderDate(2008, 9, 16), "second");
  Construire();
  EXPECT_EQ(Lignes().size(), 1u);  // collapsed
  EXPECT_FALSE(EstEvenementSansSuivi());
  Deployer(entete, true);
  Construire();
  const std::vector<TRang> deployees = {
      {true, GSS_Absence, ""}, {false, GSS_Absence, "reponse"}, {false, GSS_Absence, "second"},
      {false, GSS_Absence, "premier"}};
  EXPECT_EQ(Lignes(), deployees);
  ASSERT_TRUE(PositionnerXi(ListeSuivis, 1, 3));
  EXPECT_EQ(uint32_t{LigneSuiviCourante().ActionEnvoi}, PositionDeNumeroSuivis(".ADS", 1, telephone));
  EXPECT_NE(uint32_t{LigneSuiviCourante().ActionEnvoi}, 0u);
  EXPECT_EQ(LigneSuiviCourante().SuiviEntete, entete);
  // Collapsed again, but for a user who may not change follow-ups: every row shows.
  Deployer(entete, false);
  Droits(false);
  EXPECT_FALSE(AvecModificationSuivis());
  Construire();
  EXPECT_EQ(Lignes(), deployees);
  // Infirmary visits have no follow-ups.
  Construire(4);
  EXPECT_TRUE(Lignes().empty());
}

TEST_F(ListeSuivisModele, KindsComeByStartThenKindAndTheChoiceKeepsOne) {
  const uint32_t absence = NouvelleAbsence(eleve, 70, 71);
  const uint32_t retard = NouveauRetard(eleve, 72);
  ASSERT_NE(retard, 0u);
  TArticleAbsenceRepas midi{};
  midi.Eleve = eleve;
  midi.Date = ParametresBase().DebutAnneeScolaire + 2;
  midi.Etat[0] = 1;
  ASSERT_TRUE(TableAbsenceRepas().Creer(reinterpret_cast<const uint8_t*>(&midi)));
  const uint32_t repas = TableAbsenceRepas().NumeroCourant();
  for (auto [genre, source] : {std::pair{GSS_Absence, absence}, std::pair{GSS_Retard, retard},
                               std::pair{GSS_AbsenceRepas, repas}}) {
    Entete(genre, source);
    Action(genre, source, EncoderDate(2008, 9, 10), 0, "x");
  }
  Construire();
  // Places come before dates: the absence and the lateness first, the meal absence after.
  EXPECT_EQ(Lignes(), (std::vector<TRang>{{true, GSS_Absence, ""}, {true, GSS_Retard, ""}, {true, GSS_AbsenceRepas, ""}}));
  const struct {
    uint8_t choix;
    uint8_t genre;
  } cas[] = {{1, GSS_Absence}, {2, GSS_Retard}, {3, GSS_AbsenceRepas}};
  for (const auto& c : cas) {
    Construire(c.choix);
    EXPECT_EQ(Lignes(), (std::vector<TRang>{{true, c.genre, ""}})) << int(c.choix);
  }
  // A period that leaves the meal absence (3 September) out: the absence and the lateness are on
  // the 4th.
  ConstruireListeSuivisEleves({eleve}, 0, {false, EncoderDate(2008, 9, 4), EncoderDate(2008, 9, 5)});
  EXPECT_EQ(Lignes(), (std::vector<TRang>{{true, GSS_Absence, ""}, {true, GSS_Retard, ""}}));
  // No student: an empty table.
  ConstruireListeSuivisEleves({}, 0, {});
  ASSERT_NE(ListeSuivis, nullptr);
  EXPECT_EQ(DonnerNombreArticlesXi(ListeSuivis), 0u);
}

TEST_F(ListeSuivisModele, ABlankRowFollowsItsEventAndTheSettledMarkIsTheEvents) {
  const uint32_t absence = NouvelleAbsence(eleve, 70, 71);
  const uint32_t entete = Entete(GSS_Absence, absence);
  Deployer(entete, true);
  Action(GSS_Absence, absence, EncoderDate(2008, 9, 10), 0, "appel");
  Construire();
  ASSERT_TRUE(PositionnerXi(ListeSuivis, 1, 1));
  EXPECT_FALSE(EstEvenementRegle());
  AjouterLigneSuiviVide();
  // Dated now, it comes right after the event row, before the older follow-up.
  EXPECT_EQ(Lignes(), (std::vector<TRang>{{true, GSS_Absence, ""}, {false, GSS_Absence, ""}, {false, GSS_Absence, "appel"}}));
  ASSERT_TRUE(PositionnerXi(ListeSuivis, 1, 2));
  EXPECT_EQ(LigneSuiviCourante().Suivi, 0u);
  EXPECT_EQ(LigneSuiviCourante().SuiviEntete, entete);
  EXPECT_EQ(double{LigneSuiviCourante().DateEnvoi}, EncoderDate(2008, 12, 1));
  {
    TModificationBase m;
    TTableDomaine::TPosition p(TableAbsence());
    ASSERT_TRUE(LireArticleXi(TableAbsence().Xi(), absence) && ModifierRegleeAbsence(1));
  }
  EXPECT_TRUE(EstEvenementRegle());
}

}  // namespace
}  // namespace korvale
