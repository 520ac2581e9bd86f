/*
 * Exercises the pupils' meal absences from reading old file records to network orders, requests
 * and texts. Each day's record holds one set of marks per meal: 1 planned, 2 actual, 4 validated,
 * so 3 is planned and actual, and 7 is all of them. The state routines take no student: they work
 * on the one last loaded into the table's Xi, and some writers act on the current meal record, so
 * the order of lookups matters. The clock decides whether a meal is still to come, which changes
 * the marks that come with a validation. Validated meals also drive the follow-ups, counts and
 * texts, while planned and actual marks move the canteen control's figures.
 */
#include "domain/schoollife/KorAbsenceRepas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orders/KorOrdresAbsenceRepas.h"
#include "domain/orders/KorOrdresControleDemiPension.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/schoollife/KorActionDeSuivi.h"
#include "domain/schoollife/KorCategorieSuivi.h"
#include "domain/schoollife/KorControleDemiPension.h"
#include "domain/schoollife/KorEvenementEleve.h"
#include "domain/schoollife/KorEvenementSuivi.h"
#include "domain/schoollife/KorSuivi.h"
#include "foundation/objects/Flux.h"
#include "foundation/text/Traduction.h"
#include "netbase/files/FusionFichier.h"
#include "network/orders/OrdreReseau.h"
#include "network/transport/HorlogeTransport.h"
#include "tests/domain/schoollife/RetardsDeTest.h"

namespace korvale {
namespace {

// Supplies a base with both meals managed, a clock the tests can set, and helpers that work on the
// current student. Two kinds of number circulate: NouvelEleve returns a record number, while
// files, lists and order parameters carry idents, obtained with DonnerIdent and turned back with
// DonnerReference.
class AbsencesRepas : public essai::RetardsDeTest {
 protected:
  // Besides the meal absences, this sets up the tables that their routines write to or that the
  // tests create records in: follow-ups, canteen controls and the network orders.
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
    // Both meals must be managed here, because planning is refused for a meal whose entry is 0.
    // One test switches the evening off, and this line puts it back for the next.
    ParametresBase().DemiPension[0] = ParametresBase().DemiPension[1] = 1;
    horloge.maintenant = AVANT_ANNEE;
    // The calendar receives the address of a fixture member, so TearDown has to take it back
    // before the fixture is destroyed; otherwise the pointer would dangle.
    DefinirHorlogeCalendrier(&horloge);
  }
  void TearDown() override {
    DefinirHorlogeCalendrier(nullptr);
    RetardsDeTest::TearDown();
    // Registering a family with no handler clears it, so that requests registered during one test
    // do not reach into the next.
    for (uint32_t famille : {0x480000u, 0x620000u, 0x630000u, 0x640000u, 0x650000u, 0x660000u})
      EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  TRestaurationCrochets<TCrochetsEvenementEleve> crochetsEvenements{CrochetsEvenementEleve()};
  TRestaurationCrochets<TCrochetsSuivi> crochetsSuivi{CrochetsSuivi()};
  // Time stands still at the value last assigned. A test passes from meals to come to past meals
  // by setting maintenant, not by waiting.
  struct THorloge : IHorlogeMurale {
    TDateTime maintenant = 0;
    TDateTime Maintenant() const override { return maintenant; }
  } horloge;
  // Before the school year every meal is still to come; after it, none is.
  static inline const TDateTime AVANT_ANNEE = EncoderDate(2008, 8, 1) + 0.4;
  // Dates count in days, so the 0.4 is a time of day: 0.4 x 24 = 9.6 hours, or 9:36.
  static inline const TDateTime APRES_ANNEE = EncoderDate(2009, 8, 1) + 0.4;
  // A Tuesday inside the year, between the two clock settings. Tests write JOUR + n for separate
  // days, which keeps their records apart, since a student has one record per day.
  static inline const TDateTime JOUR = EncoderDate(2008, 9, 2);

  // The current student's meal states on the day ({0, 0} without a record).
  std::vector<int> Etats(TDateTime date) {
    TTableDomaine::TPosition position(TableAbsenceRepas());
    // A missing record and a record without marks both give {0, 0}. A test that needs to know the
    // record is really gone must also check DonnerNombreAbsenceRepas.
    if (!RechercherAbsenceRepasEleveALaDate(date)) return {0, 0};
    return {AbsenceRepasCourante().Etat[0], AbsenceRepasCourante().Etat[1]};
  }
  // Creates the student and makes it the current one by reading its record into Xi. Calling it
  // again for another name changes the student that Etats and the state routines use. The record
  // number is returned, not the ident.
  uint32_t EleveCourantNouveau(const std::string& nom) {
    const uint32_t eleve = NouvelEleve(nom);
    EXPECT_TRUE(table->Existe(eleve));
    LireArticleXi(table->Xi(), eleve);
    return eleve;
  }
  // Creates a midday control for JOUR through its order and returns its ident, or 0 if the order
  // failed. The ident has to be read before Free, as the order holds the answer.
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
  // Builds an order from pairs of parameter index and value, cardinals first and booleans second.
  // Indexes left out are not written, and some tests count on that: an unwritten mark ends up
  // cleared.
  template <class TOrdre>
  static TOrdre* Ordre(std::initializer_list<std::pair<int32_t, uint32_t>> cardinaux,
                       std::initializer_list<std::pair<int32_t, bool>> marques = {}) {
    auto* o = korvale::Creer<TOrdre>();
    for (auto [index, valeur] : cardinaux) o->EcrireParametreCardinal(index, valeur);
    for (auto [index, valeur] : marques) o->EcrireParametreBooleen(index, valeur);
    return o;
  }
  // One record of `taille` bytes read from a file or stream of version `majeure`.0.0.
  void LireFichier(std::vector<uint8_t> f, uint32_t majeure) {
    // The string is built from a pair of iterators, so the many zero bytes of a record are kept;
    // building it from a character pointer would stop at the first one.
    TFluxMemoire flux(std::string(f.begin(), f.end()));
    TableAbsenceRepas().FormeMonoFichier().Lire(flux, 1, TypeVersion{"", majeure, 0, 0, 0});
  }
};

// Before version 10 the record has one byte of meal flags at offset 16, bit 0 for midday and bit 1
// for evening. Each flag set becomes a validated mark: 3 reads as {4, 4}, 2 as {0, 4} and 1 as {4,
// 0}.
TEST_F(AbsencesRepas, OlderLayoutsReadTheirMealFlagsAsValidatedMeals) {
  const uint32_t eleve = NouvelEleve("DURAND");
  struct Cas {
    uint32_t majeure, taille;
    uint8_t drapeaux, reglee;
    int midi, soir, regleeLue;
  };
  // Incremented before each use, so the records get idents 11, 12 and 13. The ident is also added
  // to the date, which gives each record its own day for the same student.
  uint32_t ident = 10;
  // The version 8 case sets the settled byte to 1 and still expects 0, which shows that the byte
  // is ignored for that version and not merely absent.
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
    // The unary plus hands the macro a value instead of a reference to the record's field.
    EXPECT_EQ(+a.Date, JOUR + ident);
    EXPECT_EQ(a.Etat[0], c.midi) << c.majeure << " " << int(c.drapeaux);
    EXPECT_EQ(a.Etat[1], c.soir) << c.majeure << " " << int(c.drapeaux);
    EXPECT_EQ(a.Reglee, c.regleeLue) << c.majeure;
    EXPECT_EQ(+a.LettreType, c.taille == TAILLE_FICHIER_ABSENCE_REPAS ? 7u : 0u);
  }
}

// Follow-ups are created for a base older than 9 only, for records with a validated meal only, and
// once however often the conversion runs.
TEST_F(AbsencesRepas, ABaseOlderThan9GivesItsValidatedMealAbsencesAFollowUpOnce) {
  const uint32_t eleve = NouvelEleve("DURAND");
  for (uint8_t drapeaux : {uint8_t(2), uint8_t(0)}) {
    std::vector<uint8_t> f(TAILLE_FICHIER_ABSENCE_REPAS_AVANT_9, 0);
    // The flags choose the ident and the day: flags 2 give ident 22 with a validated evening meal,
    // flags 0 give ident 20 with nothing validated.
    octets_le::EcrireU32(f.data(), 20u + drapeaux);
    octets_le::EcrireU32(f.data() + 4, table->DonnerIdent(eleve));
    octets_le::EcrireDouble(f.data() + 8, JOUR + drapeaux);
    f[16] = drapeaux;
    LireFichier(f, 8);
  }
  const uint32_t valide = TableAbsenceRepas().DonnerReference(22), vide = TableAbsenceRepas().DonnerReference(20);
  CreerSuivisAbsencesRepasAvant9(TypeVersion{"", 9, 0, 0, 0});  // a 9.0 base: nothing
  EXPECT_EQ(DonnerPremierSuiviDeSource(valide, GSS_AbsenceRepas), 0u);
  // The second pass must find the follow-up made by the first and add none. The total of 1 checked
  // below would be 2 if it did not.
  for (int passe = 0; passe < 2; ++passe) CreerSuivisAbsencesRepasAvant9(TypeVersion{"", 8, 0, 0, 0});
  EXPECT_NE(DonnerPremierSuiviDeSource(valide, GSS_AbsenceRepas), 0u);
  EXPECT_EQ(DonnerPremierSuiviDeSource(vide, GSS_AbsenceRepas), 0u);
  EXPECT_EQ(DonnerNombreSuivis(), 1u);
}

// A record read from a teacher's file is matched to the base by student and day. If the base
// already has one, the file's ident is mapped to it and its marks are dropped; if not, a new
// record is made by replaying the marks.
TEST_F(AbsencesRepas, ATeachersFileMatchesTheBasesMealAbsencesAndReplaysTheOthers) {
  const uint32_t martin = NouvelEleve("MARTIN"), durand = EleveCourantNouveau("DURAND");
  ASSERT_TRUE(ValiderAbsenceRepas(REPAS_MIDI, JOUR));
  const uint32_t existante = AbsenceRepasCourante().Ident;
  // The file's 500 is the base's record of that student and day; 501 a new one of the other.
  std::vector<uint8_t> f(2 * TAILLE_FICHIER_ABSENCE_REPAS, 0);
  // In this layout bytes 16 and 17 each hold a full set of marks, one byte per meal, instead of
  // the single flags byte of the older versions. So 5 at offset 17 is an evening meal planned and
  // validated.
  const struct {
    uint32_t ident, eleve;
    uint8_t midi, soir;
  } lus[] = {{500, durand, 0, 4}, {501, martin, 0, 5}};
  for (size_t i = 0; i < 2; ++i) {
    uint8_t* r = f.data() + i * TAILLE_FICHIER_ABSENCE_REPAS;
    octets_le::EcrireU32(r, lus[i].ident);
    octets_le::EcrireU32(r + 4, 700 + uint32_t(i));  // the file's students
    octets_le::EcrireDouble(r + 8, JOUR);
    r[16] = lus[i].midi, r[17] = lus[i].soir;
  }
  CreerCorrespondances();
  // Destroys the correspondences on leaving the test, including when a failed ASSERT returns
  // early, so that the next test does not inherit them.
  struct TFin {
    ~TFin() { DetruireCorrespondances(); }
  } fin;
  // The file's students 700 and 701 must be tied to the base's idents before the records are read,
  // because the records name their student by the file's ident. Family 38 is used for students,
  // and 71 below for meal absences.
  for (size_t i = 0; i < 2; ++i)
    ASSERT_TRUE(AjouterCorrespondanceIdent(38, 700 + int32_t(i), int32_t(table->DonnerIdent(lus[i].eleve))));
  {
    // The teacher's file mode lasts as long as this object, so the block confines it to the read
    // and the checks that follow run without it.
    TModeFichierProfesseur mode;
    TFluxMemoire flux(std::string(f.begin(), f.end()));
    DonnerTableMonoFichier(".ABR")->Lire(flux, 2, TypeVersion{"", 10, 0, 0, 0});
  }
  EXPECT_EQ(DonnerNombreAbsenceRepas(), 2u);
  EXPECT_EQ(Etats(JOUR), (std::vector<int>{6, 0}));  // the base's record stands as it was
  // Etats reads the current student, which was still DURAND, so MARTIN has to be loaded first. His
  // evening went in as 5 and comes out as 7: the actual mark comes from the replay, not from the
  // file.
  LireArticleXi(table->Xi(), martin);
  EXPECT_EQ(Etats(JOUR), (std::vector<int>{0, 7}));  // validated then planned, still to come
  int32_t ident = 500;
  // The ident is translated in place: 500 goes in and the base's own ident comes out.
  ASSERT_TRUE(TraduireIdentFichier(ident, 71));
  EXPECT_EQ(uint32_t(ident), existante);
  ident = 501;
  ASSERT_TRUE(TraduireIdentFichier(ident, 71));
  ASSERT_TRUE(RechercherAbsenceRepasEleveALaDate(JOUR));
  EXPECT_EQ(uint32_t(ident), AbsenceRepasCourante().Ident);
}

// The second argument of 0 toggles the planned mark and 2 the validated one. Setting one may bring
// others with it, depending on the clock and on what the meal already holds, and each group below
// uses its own day so that no earlier marks interfere.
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
  // Meals are indexes 0 and 1, so 2 is the first value out of range and 7 one well beyond it.
  EXPECT_FALSE(ValiderAbsenceRepas(7, JOUR + 4));
}

// Counting and follow-ups look at the validated mark alone. The day with two validated meals
// counts 2, the planned day counts 0, and a range over both still gives 2.
TEST_F(AbsencesRepas, OnlyValidatedMealsCountAndHaveAFollowUp) {
  EleveCourantNouveau("DURAND");
  ASSERT_TRUE(ValiderAbsenceRepas(REPAS_MIDI, JOUR));
  ASSERT_TRUE(ValiderAbsenceRepas(REPAS_SOIR, JOUR));
  ASSERT_TRUE(BasculerEtatRepas(REPAS_MIDI, 0, JOUR + 1));  // planned only
  EXPECT_EQ(CompterRepasAbsentsEleveEntreDates(JOUR, JOUR), 2);
  EXPECT_EQ(CompterRepasAbsentsEleveEntreDates(JOUR + 1, JOUR + 1), 0);
  EXPECT_EQ(CompterRepasAbsentsEleveEntreDates(JOUR - 1, JOUR + 1), 2);
  ASSERT_TRUE(RechercherAbsenceRepasEleveALaDate(JOUR));
  // The follow-up's source is given by record number, not by ident, hence NumeroCourant right
  // after the lookup.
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

TEST_F(AbsencesRepas, CriteriaAndTheDaysWalkKeepValidatedMealAbsencesOnly) {
  EleveCourantNouveau("DURAND");
  ASSERT_TRUE(ValiderAbsenceRepas(REPAS_MIDI, JOUR));
  // Acts on the current record, which is the one ValiderAbsenceRepas has just left; it must come
  // before the next toggle, which moves to another day.
  ASSERT_TRUE(ModifierRegleAbsenceRepas(1));
  ASSERT_TRUE(BasculerEtatRepas(REPAS_SOIR, 0, JOUR + 1));  // planned only
  const auto jour = [](TDateTime date) {
    int32_t n = 0;
    // The comma expression counts the record and then returns false, which lets the walk go on.
    ParcourirAbsencesRepasEleveALaDate([&] { return ++n, false; }, date);
    return n;
  };
  EXPECT_EQ(jour(JOUR), 1);
  EXPECT_EQ(jour(JOUR + 1), 0);
  EXPECT_EQ(jour(JOUR - 400), 0);  // outside the year
  struct Cas {
    TDateTime premier, dernier;
    uint8_t reglement;
    int32_t attendu;
  };
  // The only validated record is the settled one on JOUR. The first case finds it, the second has
  // the same dates but a Reglement that leaves out settled records, and the third has a Reglement
  // that would accept it but dates that start a day later.
  for (const Cas& c : {Cas{JOUR, JOUR + 1, 3, 1}, Cas{JOUR, JOUR + 1, 2, 0}, Cas{JOUR + 1, JOUR + 5, 3, 0}}) {
    TCriteresRetards criteres;
    criteres.Premier = c.premier, criteres.Dernier = c.dernier, criteres.Reglement = c.reglement;
    int32_t n = 0;
    ParcourirAbsencesRepasEleveSelonCriteres(criteres, [&] { return ++n, false; });
    EXPECT_EQ(n, c.attendu) << c.premier << " " << int(c.reglement);
  }
}

TEST_F(AbsencesRepas, TextsNameTheValidatedMealsOnly) {
  EleveCourantNouveau("DURAND");
  const std::string midi = Traduire("KorAbsenceRepasMidi"), soir = Traduire("KorAbsenceRepasSoir");
  ASSERT_TRUE(BasculerEtatRepas(REPAS_MIDI, 0, JOUR));  // planned only: no text
  ASSERT_TRUE(RechercherAbsenceRepasEleveALaDate(JOUR));
  EXPECT_EQ(DonnerTexteRepasAbsenceRepas(), "");
  // Midday is still planned on this record, yet only the evening is named, so the text depends on
  // the validated mark of each meal and not on the record having marks.
  ASSERT_TRUE(ValiderAbsenceRepas(REPAS_SOIR, JOUR));
  EXPECT_EQ(DonnerTexteRepasAbsenceRepas(), soir);
  EXPECT_EQ(DonnerTexteAbsenceRepas(), "mar. 02/09 " + soir + " ");
  ASSERT_TRUE(ValiderAbsenceRepas(REPAS_MIDI, JOUR));
  EXPECT_EQ(DonnerTexteRepasAbsenceRepas(), midi + " " + Traduire("KorConstEt") + " " + soir);
  // The full text puts a plain space between the meals and one after the last, whereas the
  // meals-only text joins them with the translated conjunction and ends without a space.
  EXPECT_EQ(DonnerTexteAbsenceRepas(), "mar. 02/09 " + midi + " " + soir + " ");
}

// Planning a meal takes one off the number to prepare, and the actual mark takes one off the
// number served. Here 10 and 9 become 9 and 8, and deleting the record must bring back 10 and 9.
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
  // The call answers false here although the record goes, so the record count and the control's
  // figures are what show the deletion.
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
  // A 17-byte body with the due date as a double at offset 8 and a byte set to 1 at offset 16; the
  // first eight bytes stay zero.
  std::vector<uint8_t> courrier(17, 0);
  octets_le::EcrireDouble(courrier.data() + 8, JOUR + 3);
  courrier[16] = 1;
  // The cases share one record and run in order, with their combined effect checked after the
  // loop. The deleting request comes last because it removes the record they all need.
  for (const Cas& c : {Cas{0x80480100, {}, 0}, Cas{0x80480201, {}, 0}, Cas{0x80480208, courrier, 1},
                       Cas{0x8048020D, {1}, 1}}) {
    EXPECT_EQ(Requete(c.code, ident, c.donnees), c.attendu) << std::hex << c.code;
  }
  ASSERT_TRUE(RechercherAbsenceRepas(ident));
  EXPECT_EQ(AbsenceRepasCourante().Reglee, 1);
  EXPECT_EQ(AbsenceRepasCourante().Selection, 1);
  EXPECT_EQ(+AbsenceRepasCourante().Echeance, JOUR + 3);
  EXPECT_EQ(Requete(0x80480300, ident, {}), 1);
  EXPECT_FALSE(RechercherAbsenceRepas(ident));
}

// The list codes run the array writers: the listed records that exist are changed, the others
// left; the single writers' forms by ident and by record number keep the current record.
TEST_F(AbsencesRepas, TheListWritersAndTheFormsByIdentOrNumber) {
  // Idents and record numbers are kept side by side, since the writers come in both forms and
  // mixing them would address another record.
  std::vector<uint32_t> idents, numeros;
  for (const char* nom : {"DURAND", "MARTIN"}) {
    EleveCourantNouveau(nom);
    ASSERT_TRUE(ValiderAbsenceRepas(REPAS_MIDI, JOUR));
    idents.push_back(AbsenceRepasCourante().Ident);
    numeros.push_back(TableAbsenceRepas().NumeroCourant());
  }
  // Builds a list body: a 4-byte count followed by one 4-byte ident each, so three idents take 16
  // bytes.
  const auto liste = [&](std::vector<uint32_t> ids) {
    std::vector<uint8_t> o(4 + 4 * ids.size());
    octets_le::EcrireU32(o.data(), uint32_t(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i) octets_le::EcrireU32(o.data() + 4 + 4 * i, ids[i]);
    return o;
  };
  const auto lire = [&](size_t i) { return CopieArticle<TArticleAbsenceRepas>(TableAbsenceRepas(), numeros[i]); };
  // Ident 999 does not exist. It is skipped, the idents on both sides of it are still written, and
  // the request answers 1.
  EXPECT_EQ(Requete(0x8048020E, 1, liste({idents[0], 999, idents[1]})), 1);
  // The value 0x101 keeps only its low byte, so the field receives 1. Only the second record is
  // listed, and the first must stay at 0.
  EXPECT_EQ(Requete(0x80480207, 0x101, liste({idents[1]})), 1);  // the value's low byte
  EXPECT_EQ(Requete(0x80480205, 40000, liste({idents[0]})), 1);
  EXPECT_EQ(lire(0).Reglee, 1);
  EXPECT_EQ(lire(1).Reglee, 1);
  EXPECT_EQ(lire(1).Selection, 1);
  EXPECT_EQ(lire(0).Selection, 0);
  EXPECT_EQ(+lire(0).Echeance, 40000);

  // Record 1 current: the forms on record 0 leave it current.
  ASSERT_TRUE(RechercherAbsenceRepas(idents[1]));
  EXPECT_TRUE(ModifierSMSSelectionAbsenceRepasDeIdent(idents[0], 1));
  EXPECT_TRUE(ModifierEcheanceAbsenceRepasDeNumero(numeros[0], JOUR + 9));
  // Both calls must fail without falling back on the current record. That record is settled and
  // the value written would be 0, so the later check that Reglee is still 1 would catch it.
  EXPECT_FALSE(ModifierRegleAbsenceRepasDeIdent(999, 0));
  EXPECT_FALSE(ModifierRegleAbsenceRepasDeNumero(0, 0));
  EXPECT_EQ(TableAbsenceRepas().NumeroCourant(), numeros[1]);
  EXPECT_EQ(lire(0).SelectionSMS, 1);
  EXPECT_EQ(+lire(0).Echeance, JOUR + 9);
  EXPECT_EQ(lire(1).Reglee, 1);
  EXPECT_TRUE(SupprimerAbsenceRepasDeIdent(idents[0]));
  // The second deletion of the same ident is refused because the record no longer exists.
  EXPECT_FALSE(SupprimerAbsenceRepasDeIdent(idents[0]));
}

TEST_F(AbsencesRepas, AnAbsencePlansTheMealsOfEveryDayItCoversAndItsRemovalClearsThem) {
  TArticleEleve pensionnaire = Modele("DURAND", "Paul");
  // The value is a set of bits, one per meal, so 3 registers the student for both. Without it
  // there would be no meals for the absence to plan.
  for (int jour = 0; jour < 5; ++jour) pensionnaire.Cantine[jour] = 3;  // both meals, Monday to Friday
  const uint32_t eleve = table->DonnerReference(Creer(pensionnaire));
  ASSERT_NE(eleve, 0u);
  // Monday 9:00 to Wednesday 9:00 of the first week (day d holds places 20d to 20d + 19).
  TArticleAbsence a;
  InitialiserArticleAbsence(a);
  a.Eleve = eleve, a.PlaceDebut = Place(0, 2), a.PlaceFin = Place(2, 2);
  ASSERT_TRUE(CreerAbsence(a, false));  // as the attendance screens create it
  const uint32_t absence = TableAbsence().NumeroCourant();
  LireArticleXi(table->Xi(), eleve);
  const TDateTime lundi = ParametresBase().DebutAnneeScolaire;
  EXPECT_EQ(Etats(lundi), (std::vector<int>{3, 3}));
  EXPECT_EQ(Etats(lundi + 1), (std::vector<int>{3, 3}));  // the middle day's evening meal too
  EXPECT_EQ(Etats(lundi + 2), (std::vector<int>{0, 3}));  // ends before the midday meal
  EXPECT_EQ(Etats(lundi + 3), (std::vector<int>{0, 0}));
  // The update works on the current absence, so that absence must be positioned again after the
  // meal lookups. Passing false takes away the meal marks it had brought, and records left without
  // marks are deleted.
  ASSERT_TRUE(PositionnerAbsence(absence));
  MettreAJourAbsencesRepasAbsence(false);
  EXPECT_EQ(DonnerNombreAbsenceRepas(), 0u);
}

// These orders write exactly the marks they are given. Creating with the validated mark alone
// stores 4, where BasculerEtatRepas would have added the marks that go with it.
TEST_F(AbsencesRepas, TheSingleOrdersWriteOneMealAndRefuseAnUnknownOne) {
  const uint32_t eleve = EleveCourantNouveau("DURAND");
  // Validated only, evening: the ident comes back in the answer.
  auto* creer = korvale::Creer<TOrdreCreerAbsenceRepas>(eleve, REPAS_VALIDE, REPAS_SOIR, JOUR);
  ASSERT_TRUE(creer->ExecuterAvecSucces());
  const uint32_t ident = creer->IdentAbsenceRepas();
  creer->Free();
  ASSERT_NE(ident, 0u);
  EXPECT_EQ(Etats(JOUR), (std::vector<int>{0, 4}));
  // One per student and day; the student must exist; no third meal.
  EXPECT_EQ(Echec(korvale::Creer<TOrdreCreerAbsenceRepas>(eleve, REPAS_VALIDE, REPAS_MIDI, JOUR)),
            "Impossible de cr\xE9" "er le AbsenceRepas");
  // Uses a day without a record, so the meal index 2 is the only ground for refusal.
  EXPECT_EQ(Echec(korvale::Creer<TOrdreCreerAbsenceRepas>(eleve, REPAS_VALIDE, 2, JOUR + 1)),
            "Impossible de cr\xE9" "er le AbsenceRepas");
  EXPECT_EQ(DonnerNombreAbsenceRepas(), 1u);
  auto* inconnu = korvale::Creer<TOrdreCreerAbsenceRepas>(eleve, REPAS_VALIDE, REPAS_MIDI, JOUR + 1);
  // Overwrites the student parameter of an otherwise valid order, so that the missing student is
  // what the order reports.
  inconnu->EcrireParametreCardinal(3, 9999);
  EXPECT_EQ(Echec(inconnu), "l'\xE9l\xE8ve n'existe pas!");
  struct Cas {
    uint32_t genre, bit;
    int soir;
    std::string echec;
  };
  // Marks set one by one, then the toggle of one bit alone (no dependent marks).
  ASSERT_EQ(Echec(Ordre<TOrdreModifierGenresAbsenceRepas>({{2, ident}, {3, REPAS_SOIR}}, {{4, true}, {5, true}})), "");
  EXPECT_EQ(Etats(JOUR), (std::vector<int>{0, 3}));
  // Toggling bit 1 turns 3 into 1. Bit 9 matches no mark: the order succeeds and the meal stays at
  // 1. Meal 2 is refused with a message and again leaves the evening at 1.
  for (const Cas& c : {Cas{REPAS_SOIR, 1, 1, ""}, Cas{REPAS_SOIR, 9, 1, ""},
                       Cas{2, 0, 1, "Impossible de changer l'heure d\xE9part du AbsenceRepas"}}) {
    EXPECT_EQ(Echec(Ordre<TOrdreModifierGenreAbsenceRepas>({{2, ident}, {3, c.genre}, {4, c.bit}})), c.echec) << c.genre;
    EXPECT_EQ(Etats(JOUR)[1], c.soir) << c.genre << " " << c.bit;
  }
  EXPECT_EQ(Echec(Ordre<TOrdreModifierGenreAbsenceRepas>({{2, ident + 50}, {3, 0}, {4, 0}})),
            "Impossible de modifier un article inexistant (TOrdreModifierGenreAbsenceRepas)");
}

TEST_F(AbsencesRepas, TheArrayOrdersGoThroughTheStateRoutines) {
  const uint32_t durand = EleveCourantNouveau("DURAND");
  const uint32_t martin = NouvelEleve("MARTIN");
  TTableauIndices eleves;
  for (uint32_t e : {durand, martin}) eleves.Ajouter(table->DonnerIdent(e));
  eleves.Ajouter(9999);  // unknown: skipped
  auto* creer = Ordre<TOrdreCreerAbsencRepasTableauEleve>({{5, REPAS_MIDI}}, {{6, true}, {7, true}});
  creer->EcrireParametreDateTime(4, JOUR);
  creer->SetTableauIdent(3, &eleves);
  EXPECT_EQ(Echec(creer), "");
  EXPECT_EQ(DonnerNombreAbsenceRepas(), 2u);
  // Setting the only meal to 0 deletes the record, reported as not modified.
  TTableauIndices absences;
  // Collects the idents of all the records. The callback returns false after each one so that the
  // walk continues, and the array is then read from index 1, not 0.
  ParcourirAbsencesRepas([&] { return absences.Ajouter(AbsenceRepasCourante().Ident), false; });
  ASSERT_EQ(absences.DonnerNombre(), 2);
  TTableauIndices premiere;
  premiere.Ajouter(absences.DonnerIndice(1));
  // The number in the expected message is the absence's record number. It has to be looked up
  // before the order runs, because the order deletes that record.
  const uint32_t numero = TableAbsenceRepas().DonnerReference(absences.DonnerIndice(1));
  // No boolean is written, so all the marks of the midday meal go to 0, and the evening has none
  // to keep the record alive.
  auto* vider = Ordre<TOrdreModifierGenresTableauAbsenceRepas>({{3, REPAS_MIDI}});
  vider->SetTableauIdent(2, &premiere);
  EXPECT_EQ(SousMessages(vider),
            (std::vector<std::string>{"L'\xE9l\xE8ve " + std::to_string(numero) + " n'a pas \xE9t\xE9 modifi\xE9!"}));
  EXPECT_EQ(DonnerNombreAbsenceRepas(), 1u);
  // The deletion order: unknown idents change nothing; the others go.
  TTableauIndices toutes;
  // This first ident was deleted by the previous order, so it now plays the unknown one; the order
  // still succeeds and removes the second.
  toutes.Ajouter(absences.DonnerIndice(1));
  toutes.Ajouter(absences.DonnerIndice(2));
  auto* supprimer = korvale::Creer<TOrdreSupprimerTableauAbsenceRepas>();
  supprimer->SetTableauIdent(2, &toutes);
  EXPECT_EQ(Echec(supprimer), "");
  EXPECT_EQ(DonnerNombreAbsenceRepas(), 0u);
}

}  // namespace
}  // namespace korvale
