// The gesture of absence entry on the week grid: entering, removing, re-motivating and
// splitting absences, the students refused, the offer to leave a new absence open, and closing
// an open one by a click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorJourFerie.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/schoollife/KorActionDeSuivi.h"
#include "domain/schoollife/KorCategorieSuivi.h"
#include "domain/schoollife/KorDossier.h"
#include "domain/schoollife/KorEvenementEleve.h"
#include "domain/schoollife/KorEvenementSuivi.h"
#include "domain/schoollife/KorNatureSanction.h"
#include "domain/schoollife/KorSanction.h"
#include "domain/schoollife/KorSuivi.h"
#include "network/transport/HorlogeTransport.h"
#include "platform/AffichageMessage.h"
#include "screens/attendance/EcnEtatAbsRet.h"
#include "screens/attendance/KorGrilleAbsence.h"
#include "tests/screens/attendance/GrilleAbsenceDeTest.h"
#include "tests/domain/schoollife/PunitionsDeTest.h"
#include "tests/domain/schoollife/RetardsDeTest.h"

namespace korvale {
namespace {

// The absence tests' calendar (Monday 01/09/2008 starts week 1, Monday to Friday worked,
// Wednesday afternoon not) on a grid of 10 places a day whose afternoon starts at place 5: week
// 2 holds the year places 70 to 139, its week place 10 d + c is Y(7 + d, c). Week 2 shown.
class SaisieGrilleAbsence : public essai::RetardsDeTest {
 protected:
  void AvantBase() override {
    RetardsDeTest::AvantBase();
    essai::InitialiserTablesSaisieGrilleDeTest();
  }
  void SetUp() override {
    RetardsDeTest::SetUp();
    CalendrierDeTest();
    essai::PreparerGrilleAbsenceDeTest();
    CreerArticlesParDefautNatureSanction();
    essai::AfficherSemaines({2});
    horloge.maintenant = EncoderDate(2008, 12, 1);
    DefinirHorlogeCalendrier(&horloge);
    DefinirAfficheurMessages(&afficheur);
    m = NouveauMotif("Maladie");
    n = NouveauMotif("Famille");
  }
  void TearDown() override {
    DefinirAfficheurMessages(nullptr);
    DefinirHorlogeCalendrier(nullptr);
    essai::ViderGrilleAbsenceDeTest();
    RetardsDeTest::TearDown();
  }
  static constexpr int32_t P = essai::PLACES_JOUR_GRILLE;
  static uint32_t Y(int32_t jour, int32_t creneau) { return uint32_t(P * jour + creneau); }
  // The gesture with the reason `motif`, on the cache of the selected students, as the grid does.
  void Saisir(uint32_t motif, int32_t debut, int32_t fin) {
    EtatAbsRet().MotifAbsenceCourant = motif;
    RemplirCacheGrilleAbsences();
    SaisirAbsencesGrille(debut, fin, debut == fin);
    RemplirCacheGrilleAbsences();
  }
  struct TPlage {
    uint32_t Debut, Fin, Motif;
    bool operator==(const TPlage&) const = default;
  };
  std::vector<TPlage> Plages(uint32_t eleve) {
    std::vector<TPlage> plages;
    for (uint32_t a : AbsencesDeEleve(eleve)) {
      const TArticleAbsence x = Absence(a);
      plages.push_back({x.PlaceDebut, x.PlaceFin, x.Motif});
    }
    return plages;
  }
  uint32_t AbsenceDebutant(uint32_t eleve, uint32_t debut) {
    for (uint32_t a : AbsencesDeEleve(eleve))
      if (Absence(a).PlaceDebut == debut) return a;
    return 0;
  }
  static uint32_t Suivis(uint32_t absence) { return CompterSuivisDeSource(GSS_Absence, absence); }
  static bool NouveauSuivi(uint32_t absence, const char* commentaire) {
    TArticleSuivi s{};
    s.GenreSource = GSS_Absence;
    s.Source = absence;
    s.Commentaire.Ecrire(commentaire);
    return CreerSuivi(s);
  }
  uint32_t m = 0, n = 0;
  essai::TAfficheurEssai afficheur;
  essai::THorlogeEssai horloge;
  TRestaurationCrochets<TCrochetsEvenementEleve> crochetsEvenements{CrochetsEvenementEleve()};
  TRestaurationCrochets<TCrochetsSuivi> crochetsSuivi{CrochetsSuivi()};
  TRestaurationCrochets<TCrochetsNatureSanction> crochetsNatures{CrochetsNatureSanction()};
  TRestaurationCrochets<TCrochetsDossier> crochetsDossier{CrochetsDossier()};
};

TEST_F(SaisieGrilleAbsence, ADragEntersAnAbsencePerStudentAndTheSameDragRemovesThem) {
  const uint32_t a = NouvelEleve("DURAND"), b = NouvelEleve("MARTIN");
  DefinirElevesGrilleAbsences({a, b});
  // Monday morning to Tuesday's last place: the worked places of the range.
  Saisir(m, 0, 19);
  EXPECT_EQ(Plages(a), (std::vector<TPlage>{{Y(7, 0), Y(8, 9), m}}));
  EXPECT_EQ(Plages(b), (std::vector<TPlage>{{Y(7, 0), Y(8, 9), m}}));
  EXPECT_EQ(DonnerMotifASaisir(0), -1);
  Saisir(m, 0, 19);
  EXPECT_TRUE(Plages(a).empty());
  EXPECT_TRUE(Plages(b).empty());
  EXPECT_TRUE(afficheur.messages.empty());
}

TEST_F(SaisieGrilleAbsence, ARangeOnAnAfternoonOffStartsThatMorning) {
  const uint32_t a = NouvelEleve("DURAND");
  DefinirElevesGrilleAbsences({a});
  // From Wednesday's afternoon (not worked) to Thursday's third place.
  Saisir(m, 25, 32);
  EXPECT_EQ(Plages(a), (std::vector<TPlage>{{Y(9, 0), Y(10, 2), m}}));
  // Wholly on a holiday (Thursday 11/09): the first worked place after it comes after the last
  // one before it, nothing is entered.
  ASSERT_TRUE(CreerJourFerie(EncoderDate(2008, 9, 11), EncoderDate(2008, 9, 11)));
  DefinirElevesGrilleAbsences({NouvelEleve("MARTIN")});
  Saisir(m, 31, 35);
  EXPECT_TRUE(Plages(ElevesGrilleAbsences().front()).empty());
}

TEST_F(SaisieGrilleAbsence, AnotherReasonOverWednesdaySplitsAnAbsenceOfTheWeek) {
  const uint32_t a = NouvelEleve("DURAND");
  const uint32_t absence = NouvelleAbsence(a, Y(7, 0), Y(11, 9), m);
  ASSERT_NE(absence, 0u);
  ASSERT_TRUE(PositionnerAbsence(absence));
  ASSERT_TRUE(ModifierRegleeAbsence(1));
  ASSERT_TRUE(NouveauSuivi(absence, "appel"));
  ASSERT_TRUE(NouveauSuivi(absence, "courrier"));
  DefinirElevesGrilleAbsences({a});
  Saisir(n, 20, 29);
  EXPECT_EQ(Plages(a), (std::vector<TPlage>{{Y(7, 0), Y(8, 9), m}, {Y(9, 0), Y(9, 4), n}, {Y(10, 0), Y(11, 9), m}}));
  // Monday-Tuesday keeps the fields and the follow-ups; Thursday-Friday is a new absence.
  const TArticleAbsence avant = Absence(AbsenceDebutant(a, Y(7, 0)));
  EXPECT_EQ(avant.Reglee, 1);
  EXPECT_EQ(Suivis(AbsenceDebutant(a, Y(7, 0))), 2u);
  const TArticleAbsence apres = Absence(AbsenceDebutant(a, Y(10, 0)));
  TArticleAbsence defaut;
  InitialiserArticleAbsence(defaut);
  EXPECT_EQ(apres.Reglee, defaut.Reglee);
  EXPECT_EQ(Suivis(AbsenceDebutant(a, Y(10, 0))), 1u);
  // Exactly over Wednesday's part with the first reason: the reason changes back, nothing split.
  Saisir(m, 20, 24);
  EXPECT_EQ(Plages(a), (std::vector<TPlage>{{Y(7, 0), Y(11, 9), m}}));
}

TEST_F(SaisieGrilleAbsence, WithNoPartBeforeTheFollowUpsGoToThePartAfter) {
  const uint32_t a = NouvelEleve("DURAND");
  const uint32_t absence = NouvelleAbsence(a, Y(7, 0), Y(11, 9), m);
  for (const char* commentaire : {"appel", "courrier", "rendez-vous"}) ASSERT_TRUE(NouveauSuivi(absence, commentaire));
  DefinirElevesGrilleAbsences({a});
  // The first reason over Monday: removed there.
  Saisir(m, 0, 9);
  EXPECT_EQ(Plages(a), (std::vector<TPlage>{{Y(8, 0), Y(11, 9), m}}));
  EXPECT_EQ(Suivis(AbsenceDebutant(a, Y(8, 0))), 3u);
}

TEST_F(SaisieGrilleAbsence, StudentsExcludedInTwoWeeksAreToldOnceAWeek) {
  const uint32_t a = NouvelEleve("DURAND"), b = NouvelEleve("MARTIN"), c = NouvelEleve("PETIT");
  for (uint32_t eleve : {a, b}) {
    TArticleSanction s;
    InitialiserArticleSanction(s);
    s.NumeroEleve = eleve;
    s.NumeroNatureSanction = essai::NatureSanctionDeGenre(GNS_ExclusionTemporaire);
    s.DateSanction = s.DateDebut = EncoderDate(2008, 9, 8);
    s.DateFin = EncoderDate(2008, 9, 19);
    s.DureeSanction = 12;
    ASSERT_TRUE(CreerSanction(s));
  }
  essai::AfficherSemaines({2, 3});
  DefinirElevesGrilleAbsences({a, b, c});
  Saisir(m, 0, 4);
  const std::string attendu =
      "2 \xE9l\xE8ves sont exclus dans cet intervalle, l'absence ne leur sera pas attribu\xE9" "e";
  EXPECT_EQ(afficheur.messages, (std::vector<std::string>{attendu, attendu}));
  EXPECT_TRUE(Plages(a).empty());
  EXPECT_EQ(Plages(c), (std::vector<TPlage>{{Y(7, 0), Y(7, 4), m}, {Y(14, 0), Y(14, 4), m}}));
  // One student late at a place of the range: the lateness message for him alone.
  afficheur.messages.clear();
  ASSERT_NE(NouveauRetard(c, Y(9, 1)), 0u);
  DefinirElevesGrilleAbsences({c});
  essai::AfficherSemaines({2});
  Saisir(n, 20, 24);
  EXPECT_EQ(afficheur.messages,
            std::vector<std::string>{"L'\xE9l\xE8ve a d\xE9j\xE0 un retard dans cet intervalle"});
}

TEST_F(SaisieGrilleAbsence, AClickMakingTheLatestAbsenceOffersToLeaveItOpen) {
  ParametresBase().AutoriserAbsenceOuverte = 1;
  const uint32_t a = NouvelEleve("DURAND");
  DefinirElevesGrilleAbsences({a});
  // Refused: the absence stays closed on the clicked place.
  afficheur.reponse = 7;  // No
  Saisir(m, 12, 12);
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_EQ(Plages(a), (std::vector<TPlage>{{Y(8, 2), Y(8, 2), m}}));
  // Accepted on a later click: that absence is open.
  afficheur.reponse = reponseOui;
  Saisir(m, 40, 40);
  EXPECT_EQ(afficheur.messages.size(), 2u);
  EXPECT_EQ(Plages(a).back(), (TPlage{Y(11, 0), PLACE_ABSENCE_OUVERTE, m}));
  // A drag, or a click with an absence just before: no offer.
  afficheur.messages.clear();
  const uint32_t b = NouvelEleve("MARTIN");
  DefinirElevesGrilleAbsences({b});
  Saisir(m, 30, 32);
  Saisir(n, 33, 33);
  EXPECT_TRUE(afficheur.messages.empty());
}

TEST_F(SaisieGrilleAbsence, AClickInsideAnOpenAbsenceClosesItThere) {
  ParametresBase().AutoriserAbsenceOuverte = 1;
  const uint32_t a = NouvelEleve("DURAND");
  ASSERT_NE(NouvelleAbsence(a, Y(7, 0), PLACE_ABSENCE_OUVERTE, m), 0u);
  DefinirElevesGrilleAbsences({a});
  // Refused: closed before the clicked place, open again after it.
  afficheur.reponse = 7;  // No
  Saisir(m, 12, 12);
  EXPECT_EQ(Plages(a), (std::vector<TPlage>{{Y(7, 0), Y(8, 1), m}, {Y(8, 3), PLACE_ABSENCE_OUVERTE, m}}));
  // Accepted: it ends before the clicked place.
  afficheur.reponse = reponseOui;
  Saisir(m, 31, 31);
  EXPECT_EQ(Plages(a), (std::vector<TPlage>{{Y(7, 0), Y(8, 1), m}, {Y(8, 3), Y(10, 0), m}}));
}

}  // namespace
}  // namespace korvale
