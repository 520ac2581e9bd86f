#include "domain/schoollife/KorAbsenceRepas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orders/KorOrdresControleDemiPension.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/schoollife/KorActionDeSuivi.h"
#include "domain/schoollife/KorCategorieSuivi.h"
#include "domain/schoollife/KorControleDemiPension.h"
#include "domain/schoollife/KorEvenementEleve.h"
#include "domain/schoollife/KorEvenementSuivi.h"
#include "domain/schoollife/KorSuivi.h"
#include "foundation/objects/Flux.h"
#include "network/orders/OrdreReseau.h"
#include "tests/domain/schoollife/RetardsDeTest.h"

namespace korvale {
namespace {

class AbsencesRepas : public essai::RetardsDeTest {
 protected:
  void AvantBase() override {
    essai::RetardsDeTest::AvantBase();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserEvenementEleve();
    InitialiserCategorieSuivi();
    InitialiserEvenementSuivi();
    InitialiserActionDeSuivi();
    InitialiserSuivi();
    InitialiserControleDemiPension();
    InitialiserAbsenceRepas();
  }
  void SetUp() override {
    RetardsDeTest::SetUp();
    CalendrierDeTest();
    ParametresBase().DemiPension[0] = ParametresBase().DemiPension[1] = 1;
    horloge.maintenant = AVANT_ANNEE;
    DefinirHorlogeCalendrier(&horloge);
  }
  void TearDown() override {
    DefinirHorlogeCalendrier(nullptr);
    RetardsDeTest::TearDown();
    for (uint32_t famille : {0x480000u, 0x620000u, 0x630000u, 0x640000u, 0x650000u, 0x660000u})
      EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  struct THorloge : IHorlogeMurale {
    TDateTime maintenant = 0;
    TDateTime Maintenant() const override { return maintenant; }
  } horloge;
  // Before the school year every meal is still to come; after it, none is.
  static inline const TDateTime AVANT_ANNEE = EncoderDate(2008, 8, 1) + 0.4;
  static inline const TDateTime APRES_ANNEE = EncoderDate(2009, 8, 1) + 0.4;
  static inline const TDateTime JOUR = EncoderDate(2008, 9, 2);

  // The current student's meal states on the day ({0, 0} without a record).
  std::vector<int> Etats(TDateTime date) {
    TTableDomaine::TPosition position(TableAbsenceRepas());
    if (!RechercherAbsenceRepasEleveALaDate(date)) return {0, 0};
    return {AbsenceRepasCourante().Etat[0], AbsenceRepasCourante().Etat[1]};
  }
  uint32_t EleveCourantNouveau(const std::string& nom) {
    const uint32_t eleve = NouvelEleve(nom);
    EXPECT_TRUE(table->Existe(eleve));
    LireArticleXi(table->Xi(), eleve);
    return eleve;
  }
  uint32_t ControleMidi(uint32_t inscrits, uint32_t aPreparer, uint32_t servis) {
    TArticleControleDemiPension a{};
    a.Date = JOUR;
    a.NbInscrits[REPAS_MIDI] = inscrits;
    a.NbAPreparer[REPAS_MIDI] = aPreparer;
    a.NbServis[REPAS_MIDI] = servis;
    auto* ordre = korvale::Creer<TOrdreCreerControleDemiPension>(a, REPAS_MIDI);
    const bool ok = ordre->ExecuterAvecSucces();
    const uint32_t ident = ordre->IdentControleDemiPension();
    ordre->Free();
    return ok ? ident : 0;
  }
  // One record of `taille` bytes read from a file or stream of version `majeure`.0.0.
  void LireFichier(std::vector<uint8_t> f, uint32_t majeure) {
    TFluxMemoire flux(std::string(f.begin(), f.end()));
    TableAbsenceRepas().FormeMonoFichier().Lire(flux, 1, TypeVersion{"", majeure, 0, 0, 0});
  }
};

TEST_F(AbsencesRepas, OlderLayoutsReadTheirMealFlagsAsValidatedMeals) {
  const uint32_t eleve = NouvelEleve("DURAND");
  struct Cas {
    uint32_t majeure, taille;
    uint8_t drapeaux, reglee;
    int midi, soir, regleeLue;
  };
  uint32_t ident = 10;
  for (const Cas& c : {Cas{8, TAILLE_FICHIER_ABSENCE_REPAS_AVANT_9, 3, 1, 4, 4, 0},  // no settled mark before 9
                       Cas{9, TAILLE_FICHIER_ABSENCE_REPAS, 2, 1, 0, 4, 1},          // 9.x keeps its settled mark
                       Cas{9, TAILLE_FICHIER_ABSENCE_REPAS, 1, 0, 4, 0, 0}}) {
    std::vector<uint8_t> f(c.taille, 0);
    octets_le::EcrireU32(f.data(), ++ident);
    octets_le::EcrireU32(f.data() + 4, table->DonnerIdent(eleve));
    octets_le::EcrireDouble(f.data() + 8, JOUR + ident);
    f[16] = c.drapeaux, f[17] = c.reglee;
    if (c.taille == TAILLE_FICHIER_ABSENCE_REPAS) octets_le::EcrireU32(f.data() + 20, 7);  // a letter type
    LireFichier(f, c.majeure);
    ASSERT_TRUE(RechercherAbsenceRepas(ident)) << c.majeure;
    const TArticleAbsenceRepas a = AbsenceRepasCourante();
    EXPECT_EQ(a.Eleve, eleve);
    EXPECT_EQ(a.Date, JOUR + ident);
    EXPECT_EQ(a.Etat[0], c.midi) << c.majeure << " " << int(c.drapeaux);
    EXPECT_EQ(a.Etat[1], c.soir) << c.majeure << " " << int(c.drapeaux);
    EXPECT_EQ(a.Reglee, c.regleeLue) << c.majeure;
    EXPECT_EQ(a.LettreType, c.taille == TAILLE_FICHIER_ABSENCE_REPAS ? 7u : 0u);
  }
}

TEST_F(AbsencesRepas, TogglingAndValidatingFollowTheMarksDependencies) {
  EleveCourantNouveau("DURAND");
  // Planned on an empty meal: planned and actual; again: cleared and the record goes.
  ASSERT_TRUE(BasculerEtatRepas(REPAS_MIDI, 0, JOUR));
  EXPECT_EQ(Etats(JOUR), (std::vector<int>{3, 0}));
  ASSERT_TRUE(BasculerEtatRepas(REPAS_MIDI, 0, JOUR));
  EXPECT_EQ(Etats(JOUR), (std::vector<int>{0, 0}));
  EXPECT_EQ(DonnerNombreAbsenceRepas(), 0u);
  // Validated on a meal still to come: every mark.
  ASSERT_TRUE(BasculerEtatRepas(REPAS_SOIR, 2, JOUR + 1));
  EXPECT_EQ(Etats(JOUR + 1), (std::vector<int>{0, 7}));
  // Validating: actual and validated on a new record; planned too on a meal still to come.
  ASSERT_TRUE(ValiderAbsenceRepas(REPAS_MIDI, JOUR + 2));
  EXPECT_EQ(Etats(JOUR + 2), (std::vector<int>{6, 0}));
  ASSERT_TRUE(ValiderAbsenceRepas(REPAS_SOIR, JOUR + 2));
  EXPECT_EQ(Etats(JOUR + 2), (std::vector<int>{6, 5}));
  // Validated on a past meal: actual with it.
  horloge.maintenant = APRES_ANNEE;
  ASSERT_TRUE(BasculerEtatRepas(REPAS_MIDI, 2, JOUR + 3));
  EXPECT_EQ(Etats(JOUR + 3), (std::vector<int>{6, 0}));
  // Planning refused for a meal the base does not manage.
  ParametresBase().DemiPension[REPAS_SOIR] = 0;
  EXPECT_FALSE(BasculerEtatRepas(REPAS_SOIR, 0, JOUR + 4));
  EXPECT_EQ(Etats(JOUR + 4), (std::vector<int>{0, 0}));
  // No third meal.
  EXPECT_FALSE(BasculerEtatRepas(2, 2, JOUR + 4));
  EXPECT_FALSE(ValiderAbsenceRepas(7, JOUR + 4));
}

TEST_F(AbsencesRepas, OnlyValidatedMealsCountAndHaveAFollowUp) {
  EleveCourantNouveau("DURAND");
  ASSERT_TRUE(ValiderAbsenceRepas(REPAS_MIDI, JOUR));
  ASSERT_TRUE(ValiderAbsenceRepas(REPAS_SOIR, JOUR));
  ASSERT_TRUE(BasculerEtatRepas(REPAS_MIDI, 0, JOUR + 1));  // planned only
  EXPECT_EQ(CompterRepasAbsentsEleveEntreDates(JOUR, JOUR), 2);
  EXPECT_EQ(CompterRepasAbsentsEleveEntreDates(JOUR + 1, JOUR + 1), 0);
  EXPECT_EQ(CompterRepasAbsentsEleveEntreDates(JOUR - 1, JOUR + 1), 2);
  ASSERT_TRUE(RechercherAbsenceRepasEleveALaDate(JOUR));
  const uint32_t valide = TableAbsenceRepas().NumeroCourant();
  EXPECT_NE(DonnerPremierSuiviDeSource(valide, GSS_AbsenceRepas), 0u);
  ASSERT_TRUE(RechercherAbsenceRepasEleveALaDate(JOUR + 1));
  EXPECT_EQ(DonnerPremierSuiviDeSource(TableAbsenceRepas().NumeroCourant(), GSS_AbsenceRepas), 0u);
  // Both meals unvalidated: the follow-up goes with the last validated mark.
  ASSERT_TRUE(BasculerEtatRepas(REPAS_MIDI, 2, JOUR));
  EXPECT_NE(DonnerPremierSuiviDeSource(valide, GSS_AbsenceRepas), 0u);
  ASSERT_TRUE(BasculerEtatRepas(REPAS_SOIR, 2, JOUR));
  EXPECT_EQ(DonnerPremierSuiviDeSource(valide, GSS_AbsenceRepas), 0u);
}

TEST_F(AbsencesRepas, DeletingAPlannedAndActualMealGivesTheDaysCountsBack) {
  EleveCourantNouveau("DURAND");
  const uint32_t controle = ControleMidi(12, 10, 9);
  ASSERT_NE(controle, 0u);
  ASSERT_TRUE(BasculerEtatRepas(REPAS_MIDI, 0, JOUR));  // planned and actual
  auto compte = [&] {
    TTableDomaine::TPosition position(TableControleDemiPension());
    EXPECT_TRUE(RechercherControleDemiPension(controle));
    return std::vector<uint32_t>{ControleDemiPensionCourant().NbAPreparer[0], ControleDemiPensionCourant().NbServis[0]};
  };
  EXPECT_EQ(compte(), (std::vector<uint32_t>{9, 8}));
  ASSERT_TRUE(RechercherAbsenceRepasEleveALaDate(JOUR));
  EXPECT_FALSE(SupprimerAbsenceRepas());
  EXPECT_EQ(DonnerNombreAbsenceRepas(), 0u);
  EXPECT_EQ(compte(), (std::vector<uint32_t>{10, 9}));
}

TEST_F(AbsencesRepas, RequestsOfTheFamily) {
  EleveCourantNouveau("DURAND");
  ASSERT_TRUE(ValiderAbsenceRepas(REPAS_MIDI, JOUR));
  const uint32_t ident = AbsenceRepasCourante().Ident;
  struct Cas {
    uint32_t code;
    std::vector<uint8_t> donnees;
    uint8_t attendu;
  };
  std::vector<uint8_t> courrier(17, 0);
  octets_le::EcrireDouble(courrier.data() + 8, JOUR + 3);
  courrier[16] = 1;
  for (const Cas& c : {Cas{0x80480100, {}, 0}, Cas{0x80480201, {}, 0}, Cas{0x80480208, courrier, 1},
                       Cas{0x8048020D, {1}, 1}}) {
    EXPECT_EQ(Requete(c.code, ident, c.donnees), c.attendu) << std::hex << c.code;
  }
  ASSERT_TRUE(RechercherAbsenceRepas(ident));
  EXPECT_EQ(AbsenceRepasCourante().Reglee, 1);
  EXPECT_EQ(AbsenceRepasCourante().Selection, 1);
  EXPECT_EQ(AbsenceRepasCourante().Echeance, JOUR + 3);
  EXPECT_EQ(Requete(0x80480300, ident, {}), 1);
  EXPECT_FALSE(RechercherAbsenceRepas(ident));
}

}  // namespace
}  // namespace korvale
