/*
 * Checks the shared attendance state, EtatAbsRet(), together with the hooks that the started
 * screens install for other parts of the program. The tests set a date through a replaceable
 * clock, call a reset or a hook, then read the state, the absence grid's cache or the displayed
 * time grid. All of these are globals, so the fixture clears the state before each test and undoes
 * the rest afterwards. InitialiserEcrans must run before any hook is used, which is why several
 * tests first assert that the hook is set.
 */
#include "screens/attendance/EcnEtatAbsRet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorSequenceGrille.h"
#include "domain/schoollife/KorMotifAbsence.h"
#include "domain/schoollife/KorRetard.h"
#include "exchange/bases/lum/ConstantesLum.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "network/transport/HorlogeTransport.h"
#include "screens/InitialisationEcrans.h"
#include "screens/attendance/KorGrilleAbsence.h"
#include "screens/general/HoteEcrans.h"
#include "tests/domain/schoollife/AbsencesDeTest.h"
#include "ui/grids/DonneesGrilleZoom.h"

namespace korvale {
namespace {

struct THorlogeEtat : IHorlogeMurale {
  TDateTime maintenant = 0;
  TDateTime Maintenant() const override { return maintenant; }
};

// The absence tests' base and calendar (year from Monday 01/09/2008 to 05/07/2009), the
// program's screens started so that their hooks are in place.
class EtatAbsRetEcrans : public essai::AbsencesDeTest {
 protected:
  void AvantBase() override {
    AbsencesDeTest::AvantBase();
    InitialiserSequenceGrille();
  }
  void SetUp() override {
    AbsencesDeTest::SetUp();
    CalendrierDeTest();
    InitialiserEcrans();
    EtatAbsRet() = {};
  }
  // Assertions can stop a test halfway, so everything a test may have changed is put back here and
  // not at the end of the test.
  void TearDown() override {
    EtatAbsRet() = {};
    DefinirElevesGrilleAbsences({});
    LibererCacheGrilleAbsences(0);
    AffichageSequencesGrille() = false;
    // The calendar holds a pointer to the fixture's own clock, so it has to be withdrawn before
    // the fixture is destroyed.
    DefinirHorlogeCalendrier(nullptr);
    AbsencesDeTest::TearDown();
  }
  void Aujourdhui(TDateTime date) {
    // 0.4 of a day is 09:36. The tests expect whole dates, so they also show that the time of day
    // is dropped.
    horloge.maintenant = date + 0.4;
    DefinirHorlogeCalendrier(&horloge);
  }
  THorlogeEtat horloge;
};

TEST_F(EtatAbsRetEcrans, AResetClearsTheReasonsAndBringsTheWeeksToToday) {
  const uint32_t m = NouveauMotif("Maladie"), n = NouveauMotif("Famille");
  TEtatAbsRet& e = EtatAbsRet();
  // Values other than the defaults, so that the zeros expected below can only come from the reset.
  e.MotifAbsenceCourant = m;
  e.MotifRetardCourant = 4;
  e.CriteresAbsences.Tous = true;
  e.CriteresAbsences.Reglee = 3;
  Aujourdhui(EncoderDate(2008, 9, 17));  // Wednesday of week 3
  ASSERT_TRUE(CrochetsEcrans().ReinitialiserSelectionsAbsences);
  CrochetsEcrans().ReinitialiserSelectionsAbsences();
  EXPECT_EQ(e.MotifAbsenceCourant, 0u);
  EXPECT_EQ(e.MotifRetardCourant, 0u);
  // Week 1 starts on Monday 01/09, week 2 on 08/09 and week 3 on 15/09, so the 17th gives week 3
  // and a period starting on the 15th.
  TypeDomaineHebdomadaire semaine3;
  semaine3.Ajouter(3);
  EXPECT_EQ(e.SemainesAffichees, semaine3);
  EXPECT_EQ(e.CriteresAbsences.PeriodeDebut, EncoderDate(2008, 9, 15));
  EXPECT_EQ(e.CriteresAbsences.DateDuJour, EncoderDate(2008, 9, 17));
  // Settled absences no longer pass; every reason does, no reason included; `Tous` kept.
  EXPECT_EQ(e.CriteresAbsences.Reglee, 2);
  EXPECT_TRUE(e.CriteresAbsences.AvecFiltreMotifs);
  // A reference, not a copy: the creation and deletion at the end of the test are observed through
  // it.
  const std::vector<uint32_t>& motifs = e.CriteresAbsences.Motifs;
  // One more than the reasons of the base, for the 0 that stands for no reason.
  EXPECT_EQ(motifs.size(), DonnerNombreMotifsAbsence() + 1);
  EXPECT_EQ(motifs.front(), 0u);
  // The binary searches below are meaningful only on a sorted list.
  EXPECT_TRUE(std::is_sorted(motifs.begin(), motifs.end()));
  EXPECT_TRUE(std::binary_search(motifs.begin(), motifs.end(), m));
  EXPECT_TRUE(std::binary_search(motifs.begin(), motifs.end(), n));
  EXPECT_TRUE(e.CriteresAbsences.Tous);
  EXPECT_EQ(e.CriteresRetards.Motifs, std::vector<uint32_t>{0});
  EXPECT_EQ(e.CriteresRetards.Reserve, 1);
  EXPECT_EQ(e.CriteresRetards.Reglee, 2);
  // A reason created or deleted afterwards follows in the criteria.
  const size_t avant = motifs.size();
  const uint32_t o = NouveauMotif("Sport");
  // The new reason has the highest number, so in a sorted list it comes last.
  EXPECT_EQ(motifs.back(), o);
  ASSERT_TRUE(SupprimerMotifAbsenceNumero(o));
  EXPECT_EQ(motifs.size(), avant);
  EXPECT_FALSE(std::binary_search(motifs.begin(), motifs.end(), o));
}

TEST_F(EtatAbsRetEcrans, AfterTheYearTheDayOfTheCriteriaIsItsLastDay) {
  Aujourdhui(EncoderDate(2009, 8, 20));
  ReinitialiserEtatAbsences();
  EXPECT_EQ(EtatAbsRet().CriteresAbsences.DateDuJour, EncoderDate(2009, 7, 5));
  EXPECT_EQ(EtatAbsRet().CriteresRetards.DateDuJour, EncoderDate(2009, 7, 5));
  // The other bound: a date before the year is brought up to its first day.
  Aujourdhui(EncoderDate(2008, 8, 1));
  ReinitialiserEtatAbsences();
  EXPECT_EQ(EtatAbsRet().CriteresAbsences.DateDuJour, EncoderDate(2008, 9, 1));
}

TEST_F(EtatAbsRetEcrans, ThePeriodOfTheListsIncludesItsBounds) {
  double debut = 1, fin = 1;
  ASSERT_TRUE(CrochetsEcrans().PeriodeAffichageAbsences);
  EXPECT_FALSE(CrochetsEcrans().PeriodeAffichageAbsences(debut, fin));  // none yet
  Aujourdhui(EncoderDate(2008, 9, 17));
  ReinitialiserPeriodeAbsences();
  ASSERT_TRUE(CrochetsEcrans().PeriodeAffichageAbsences(debut, fin));
  EXPECT_EQ(debut, EtatAbsRet().PeriodeAbsencesDebut);
  EXPECT_EQ(fin, EtatAbsRet().PeriodeAbsencesFin);
  struct Cas {
    double debut, fin;
    bool attendu;
  };
  // The first case is reversed on purpose: it starts exactly at the period's end and ends exactly
  // at its start, so it passes only if both comparisons accept equality. The next two miss the
  // period by half a day on either side, and the last one encloses it.
  for (const Cas& c : {Cas{fin, debut, true}, Cas{fin + 0.5, fin + 2, false}, Cas{debut - 3, debut - 0.5, false},
                       Cas{debut - 3, fin + 3, true}})
    EXPECT_EQ(ChevauchePeriodeAbsences(c.debut, c.fin), c.attendu) << c.debut << " " << c.fin;
}

TEST_F(EtatAbsRetEcrans, TheKindComboOffersTheKindsTheBaseHolds) {
  EtatAbsRet().ChoixAbsRet = carAbsencesInternat;
  // No boarding absence: four labels, or five with the infirmary, the last selected.
  TChoixComboAbsRet choix = DonnerChoixComboAbsRet(false);
  EXPECT_EQ(choix.Libelles.size(), 4u);
  EXPECT_EQ(choix.Selection, 3);
  choix = DonnerChoixComboAbsRet(true);
  EXPECT_EQ(choix.Libelles.size(), 5u);
  EXPECT_EQ(choix.Selection, 4);
  // Falling back to the last label is a matter of display; the stored kind is not overwritten.
  EXPECT_EQ(EtatAbsRet().ChoixAbsRet, carAbsencesInternat);
  ChoisirAbsRetParLibelle(choix.Libelles[2]);
  EXPECT_EQ(EtatAbsRet().ChoixAbsRet, carRetards);
  // A label that matches no kind leaves the previous choice in place.
  ChoisirAbsRetParLibelle("rien");
  EXPECT_EQ(EtatAbsRet().ChoixAbsRet, carRetards);
}

TEST_F(EtatAbsRetEcrans, TheProgramsInstallersPutTheGridsHooksInPlace) {
  const uint32_t a = NouvelEleve("DURAND"), b = NouvelEleve("MARTIN");
  DefinirElevesGrilleAbsences({b, a});
  EtatAbsRet().MotifRetardCourant = 7;
  TCrochetsRetard& retards = CrochetsRetard();
  ASSERT_TRUE(retards.ElevesSelection && retards.MotifCourant && retards.MotifCommunSelection);
  // The pupils were given as b then a, but the hook returns them in ascending number.
  EXPECT_EQ(retards.ElevesSelection(), (std::vector<uint32_t>{std::min(a, b), std::max(a, b)}));
  EXPECT_EQ(retards.MotifCourant(), 7u);
  EXPECT_EQ(retards.MotifCommunSelection(3), 0u);  // nobody late there
  TServicesConstantesLum& lum = ServicesConstantesLum();
  ASSERT_TRUE(lum.LibererCacheGrilleAbsences && lum.ReconstruireCacheGrilleAbsences);
  lum.ReconstruireCacheGrilleAbsences(52);
  EXPECT_EQ(CacheGrilleAbsences().size(), 52u);
  // With 1 the 52 entries stay; only the call with 0 below empties the cache.
  lum.LibererCacheGrilleAbsences(1);
  EXPECT_EQ(CacheGrilleAbsences().size(), 52u);
  lum.LibererCacheGrilleAbsences(0);
  EXPECT_TRUE(CacheGrilleAbsences().empty());
  // Closing or reloading base 0 frees it too.
  InitialiserCacheGrilleAbsences(2);
  // The cache was just refilled with two entries, so finding it empty shows that this event
  // reached it.
  DonnerServicesDomaineBase().LibererDonnees.Executer(0);
  EXPECT_TRUE(CacheGrilleAbsences().empty());
  // So does a change of the time grid, and of it only.
  InitialiserCacheGrilleAbsences(2);
  ParametresBase().AfficherMoyenneGenerale = 0;
  // The result must be Modifie: if nothing had changed, a cache left intact would prove nothing.
  EXPECT_EQ(ModifierParametreOctet(0x80060003, 1), TResultatModification::Modifie);
  EXPECT_EQ(CacheGrilleAbsences().size(), 2u);
  const int32_t places = ParametresBase().GrilleHoraire.PlacesParJour;
  // Adding to the current count guarantees a different value whatever grid the base starts with.
  EXPECT_EQ(ModifierParametreEntier(CodeModifierPlacesParJour, places + 2), TResultatModification::Modifie);
  EXPECT_TRUE(CacheGrilleAbsences().empty());
}

TEST_F(EtatAbsRetEcrans, TheImportedGridTitlesTheWeekGridsRowsBySequences) {
  MettreEnService();
  ASSERT_TRUE(CreerSequenceGrille("M1", 1, 1));
  ASSERT_TRUE(CreerSequenceGrille("M2", 0, 1));
  ASSERT_TRUE(CreerSequenceGrille("S1", 1, 0));
  EXPECT_FALSE(SourceGrilleHoraire().Grille().TitresParSequences);
  ASSERT_TRUE(ServicesConstantesLum().DefinirAffichageSequences);
  ServicesConstantesLum().DefinirAffichageSequences(true);
  // A copy taken while the sequences are displayed; switching them off later does not alter it.
  const TGrilleHoraireAffichage g = SourceGrilleHoraire().Grille();
  EXPECT_TRUE(g.TitresParSequences);
  ASSERT_EQ(g.Sequences.size(), 3u);
  std::vector<std::string> noms;
  // A trailing "-" marks a sequence not shown on screen. M2, created with 0, becomes "M2-": it
  // stays in the list with its flag and is not left out.
  for (const TSequenceGrille& sequence : g.Sequences) noms.push_back(sequence.Nom + (sequence.AfficherEcran ? "" : "-"));
  EXPECT_EQ(noms, (std::vector<std::string>{"M1", "M2-", "S1"}));
  ServicesConstantesLum().DefinirAffichageSequences(false);
  EXPECT_FALSE(SourceGrilleHoraire().Grille().TitresParSequences);
  EXPECT_TRUE(SourceGrilleHoraire().Grille().Sequences.empty());
}

}  // namespace
}  // namespace korvale
