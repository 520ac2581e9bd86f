#pragma once
// The attendance row table's tests' set-up, shared by the tests of what reads the table: the
// lateness tests' base with meal, boarding and infirmary records, the absence grid's calendar,
// two students, the clock on a fixed day, and helpers that make meal and boarding absences.
#include <string>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/schoollife/KorAbsenceInternat.h"
#include "domain/schoollife/KorAbsenceRepas.h"
#include "domain/schoollife/KorControleDemiPension.h"
#include "domain/schoollife/KorPassageInfirmerie.h"
#include "domain/structure/KorEleve.h"
#include "network/transport/HorlogeTransport.h"
#include "screens/attendance/EcnAffRecapAbsRet.h"
#include "screens/attendance/EcnEtatAbsRet.h"
#include "screens/general/OngletsAffichage.h"
#include "tests/domain/schoollife/RetardsDeTest.h"
#include "tests/screens/attendance/GrilleAbsenceDeTest.h"
#include "users/DroitsSession.h"

namespace korvale::essai {

// The absence tests' calendar (week 1 from Monday 01/09/2008) on the grid of 10 places a day: a
// week holds 70 year places, day d of the year the places 10 d to 10 d + 9. Today is Monday
// 01/12/2008, in week 14.
class LignesAbsRetDeTest : public RetardsDeTest {
 protected:
  void AvantBase() override {
    RetardsDeTest::AvantBase();
    InitialiserControleDemiPension();
    InitialiserAbsenceRepas();
    InitialiserAbsenceInternat();
    InitialiserTexteLong();
    InitialiserPassageInfirmerie();
  }
  void SetUp() override {
    RetardsDeTest::SetUp();
    CalendrierDeTest();
    PreparerGrilleAbsenceDeTest();
    ParametresBase().DemiPension[0] = ParametresBase().DemiPension[1] = 1;
    horloge.maintenant = EncoderDate(2008, 12, 1) + 0.4;
    DefinirHorlogeCalendrier(&horloge);
    durand = NouvelEleve("DURAND");
    martin = NouvelEleve("MARTIN");
  }
  void TearDown() override {
    ModifierProfesseurConnecte(0);
    OngletCourant = 0;
    DetruireLignesAbsRet(LignesAbsRet);
    DefinirHorlogeCalendrier(nullptr);
    ViderGrilleAbsenceDeTest();
    RetardsDeTest::TearDown();
  }
  static constexpr int32_t P = PLACES_JOUR_GRILLE;
  static uint32_t Y(int32_t jour, int32_t creneau) { return uint32_t(P * jour + creneau); }
  static TDateTime Jour(int32_t jour) { return EncoderDate(2008, 9, 1) + jour; }
  static void Periode(int32_t premierJour, int32_t dernierJour) {
    EtatAbsRet().PeriodeAbsencesDebut = Jour(premierJour);
    EtatAbsRet().PeriodeAbsencesFin = Jour(dernierJour);
  }
  void Courant(uint32_t eleve) { ASSERT_TRUE(LireArticleXi(TableEleve().Xi(), eleve)); }
  // The rows in key `cle` order.
  static std::vector<TLigneAbsRet> Lignes(int32_t cle = 0) {
    std::vector<TLigneAbsRet> lignes;
    for (bool ok = LirePremierXi(LignesAbsRet, cle); ok; ok = LireSuivantXi(LignesAbsRet, cle))
      lignes.push_back(LigneAbsRetCourante());
    return lignes;
  }
  uint32_t NouvelleAbsenceRepas(uint32_t eleve, int32_t jour, uint8_t midi, uint8_t soir) {
    TArticleAbsenceRepas a{};
    a.Eleve = eleve;
    a.Date = Jour(jour);
    a.Etat[0] = midi;
    a.Etat[1] = soir;
    return TableAbsenceRepas().Creer(reinterpret_cast<const uint8_t*>(&a)) ? TableAbsenceRepas().NumeroCourant() : 0;
  }
  uint32_t NouvelleAbsenceInternat(uint32_t eleve, int32_t premier, int32_t dernier) {
    TArticleAbsenceInternat a{};
    a.Eleve = eleve;
    a.DateDebut = Jour(premier);
    a.DateFin = Jour(dernier);
    return TableAbsenceInternat().Creer(reinterpret_cast<const uint8_t*>(&a)) ? TableAbsenceInternat().NumeroCourant()
                                                                                : 0;
  }
  struct THorloge : IHorlogeMurale {
    TDateTime maintenant = 0;
    TDateTime Maintenant() const override { return maintenant; }
  } horloge;
  uint32_t durand = 0, martin = 0;
};

}  // namespace korvale::essai
