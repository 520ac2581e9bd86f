/*
 * Exercises the record that holds one day's meal counts, kept in arrays indexed by meal kind. A
 * control is created through an order, the stored record is read again by ident, then it is
 * changed through further orders or through the absence update. An order is executed, asked for
 * its ident or message, and released with Free last, so anything needed from it is taken first. A
 * day accepts one control, which is why the tests delete theirs before going on.
 */
#include "domain/schoollife/KorControleDemiPension.h"

#include <gtest/gtest.h>

#include <string>

#include "domain/orders/KorOrdresControleDemiPension.h"
#include "network/orders/OrdreReseau.h"
#include "tests/domain/structure/EleveDeTest.h"

namespace korvale {
namespace {

class ControleDemiPension : public essai::Eleve {
 protected:
  void AvantBase() override {
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserControleDemiPension();
  }
  static constexpr TDateTime JOUR = 40000;
  // The message of an order's failure (empty on success).
  static std::string Echec(TOrdreReseauKorVale* ordre) {
    const bool ok = ordre->ExecuterAvecSucces();
    // A result may be absent, hence the null test. The text is copied into a string here because
    // the order cannot be read after Free.
    std::string message = ok || ordre->ResultatTraiter() == nullptr ? "" : ordre->ResultatTraiter()->DonnerMessage();
    ordre->Free();
    return message;
  }
  // The day's control with `inscrits` registered and `aPreparer`, `servis` for meal `genre`.
  static uint32_t Controle(uint8_t genre, uint32_t inscrits, uint32_t aPreparer, uint32_t servis, bool verrouille = false) {
    TArticleControleDemiPension a{};
    a.Date = JOUR;
    // The integer part is the day and the fraction the time, so 0.5 is noon. Slots of the other
    // meal kind stay at the zero given by the initializer.
    a.Heure = JOUR + 0.5;
    a.Verrouille[genre] = verrouille ? 1 : 0;
    a.NbInscrits[genre] = inscrits;
    a.NbAPreparer[genre] = aPreparer;
    a.NbServis[genre] = servis;
    auto* ordre = korvale::Creer<TOrdreCreerControleDemiPension>(a, genre);
    const bool ok = ordre->ExecuterAvecSucces();
    const uint32_t ident = ordre->IdentControleDemiPension();
    ordre->Free();
    // 0 stands for a refused creation, which lets a test check the refusal in one comparison.
    return ok ? ident : 0;
  }
  static TArticleControleDemiPension Lu(uint32_t ident) {
    TTableDomaine::TPosition position(TableControleDemiPension());
    // The search makes the found record current, and the next line returns it. EXPECT does not
    // stop on failure, so after a failed search the value returned is not the requested control.
    EXPECT_TRUE(RechercherControleDemiPension(ident));
    return ControleDemiPensionCourant();
  }
};

TEST_F(ControleDemiPension, AnEveningControlLeavesTheMiddayAloneAndADayHoldsOneControl) {
  const uint32_t ident = Controle(REPAS_SOIR, 12, 10, 9, true);
  ASSERT_NE(ident, 0u);
  const TArticleControleDemiPension a = Lu(ident);
  EXPECT_EQ(+a.NbInscrits[REPAS_SOIR], 12u);
  EXPECT_EQ(a.Verrouille[REPAS_SOIR], 1);
  EXPECT_EQ(a.Verrouille[REPAS_MIDI] + a.NbInscrits[REPAS_MIDI] + a.NbAPreparer[REPAS_MIDI] + a.NbServis[REPAS_MIDI], 0u);
  EXPECT_EQ(EstRepasVerrouille(REPAS_SOIR, JOUR), 1);
  EXPECT_EQ(EstRepasVerrouille(REPAS_MIDI, JOUR), 0);
  EXPECT_EQ(EstRepasVerrouille(REPAS_SOIR, JOUR + 1), 0);  // no control that day
  // The day alone is the key: a midday control is refused although the existing one was created
  // for the evening.
  EXPECT_EQ(Controle(REPAS_MIDI, 1, 1, 1), 0u);             // the same day again
  EXPECT_EQ(DonnerNombreControleDemiPension(), 1u);
  // A meal kind other than 0 or 1 names no count: refused, nothing written.
  TArticleControleDemiPension b = a;
  // The 99 is a marker: had a refused order still written its record, the later reading would give
  // 99 instead of 10.
  b.NbAPreparer[REPAS_SOIR] = 99;
  EXPECT_EQ(Echec(korvale::Creer<TOrdreModifierNombreRepasAPreparerDemiPension>(b, uint8_t(2), 99u)),
            "Impossible de changer le NombreRepasRectifies");
  // 129 becomes -127 when taken as a signed byte, so a check for "at most 1" made on a signed
  // value would let it through.
  EXPECT_EQ(Echec(korvale::Creer<TOrdreModifierNombreRepasAPreparerDemiPension>(b, uint8_t(129), 99u)),
            "Impossible de changer le NombreRepasRectifies");
  EXPECT_EQ(+Lu(ident).NbAPreparer[REPAS_SOIR], 10u);
  b.Ident = 77;
  EXPECT_EQ(Echec(korvale::Creer<TOrdreModifierNombreIRepasServisDemiPension>(b, REPAS_SOIR, 3u)),
            "Impossible de modifier un article inexistant (TOrdreModifierNombreIRepasServisDemiPension)");
  EXPECT_EQ(Echec(korvale::Creer<TOrdreSupprimerControleDemiPension>(ident)), "");
  EXPECT_EQ(DonnerNombreControleDemiPension(), 0u);
}

TEST_F(ControleDemiPension, MealAbsencesMoveTheDaysCounts) {
  struct Cas {
    bool verrouille;
    uint32_t inscrits, aPreparer;
    // Both are bit sets: 1 is a planned absence, 2 an actual one, 3 both. The update works on the
    // difference, so 3 to 0 gives back one meal to prepare (10 to 11) and one served (9 to 10).
    uint8_t ancien, nouveau;
    uint32_t aPreparerApres, servisApres;
  };
  // Served 9 before each case.
  for (const Cas& c : {Cas{true, 12, 10, 0, 1, 10, 9},   // locked: planned changes nothing
                       Cas{true, 12, 10, 0, 2, 10, 8},   // actual lowers the served
                       Cas{false, 12, 10, 0, 1, 9, 9},   // planned lowers what to prepare
                       Cas{false, 12, 0, 0, 1, 0, 9},    // never below 0
                       Cas{false, 12, 10, 3, 0, 11, 10}, // a planned and actual absence deleted
                       Cas{false, 0, 0, 0, 3, 0, 9}}) {  // nobody registered: left alone
    const uint32_t ident = Controle(REPAS_MIDI, c.inscrits, c.aPreparer, 9, c.verrouille);
    ASSERT_NE(ident, 0u);
    MettreAJourControleDemiPensionSelonAbsence(REPAS_MIDI, c.ancien, c.nouveau, JOUR);
    const TArticleControleDemiPension a = Lu(ident);
    EXPECT_EQ(+a.NbAPreparer[REPAS_MIDI], c.aPreparerApres) << int(c.ancien) << "->" << int(c.nouveau);
    EXPECT_EQ(+a.NbServis[REPAS_MIDI], c.servisApres) << int(c.ancien) << "->" << int(c.nouveau);
    // Without this deletion the next pass would be refused its control for the same day and stop
    // at the ASSERT.
    EXPECT_EQ(Echec(korvale::Creer<TOrdreSupprimerControleDemiPension>(ident)), "");
  }
}

}  // namespace
}  // namespace korvale
