/*
 * Checks how boarding absences are created, changed, searched, saved, adjusted to the calendar and
 * deleted, through direct routines and through client orders. The fixture registers the tables,
 * sets a test calendar and captures messages. Much of the code under test acts on a current
 * record, so the tests position the student or absence before a call that takes no number. Two
 * numbers name an absence: its record number, used by the table and by Lire, and its ident, which
 * orders carry and which is still valid after a reload.
 */
#include "domain/schoollife/KorAbsenceInternat.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "domain/orders/KorOrdresAbsenceInternat.h"
#include "domain/reference/KorJourFerie.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/schoollife/KorActionDeSuivi.h"
#include "domain/schoollife/KorCategorieSuivi.h"
#include "domain/schoollife/KorEvenementEleve.h"
#include "domain/schoollife/KorEvenementSuivi.h"
#include "domain/schoollife/KorMotifAbsence.h"
#include "domain/schoollife/KorSuivi.h"
#include "foundation/objects/Flux.h"
#include "netbase/NetXi.h"
#include "network/orders/OrdreReseau.h"
#include "tests/domain/schoollife/RetardsDeTest.h"
#include "tests/platform/AfficheurMessagesDeTest.h"

namespace korvale {
namespace {

// Each test gets a fresh fixture, so records, messages and hook savers do not carry over from one
// test to the next.
class AbsencesInternat : public essai::RetardsDeTest {
 protected:
  // The parent's registrations come first, then those for the orders, holidays, events, follow-ups
  // and boarding absences.
  void AvantBase() override {
    essai::RetardsDeTest::AvantBase();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserJourFerie();
    InitialiserEvenementEleve();
    InitialiserCategorieSuivi();
    InitialiserEvenementSuivi();
    InitialiserActionDeSuivi();
    InitialiserSuivi();
    InitialiserAbsenceInternat();
  }
  // The calendar is set after the parent's set-up because it goes with the base: the test that
  // replaces the base has to set it again.
  void SetUp() override {
    RetardsDeTest::SetUp();
    CalendrierDeTest();
    DefinirAfficheurMessages(&afficheur);
  }
  // The message display is a member of the fixture, so its global pointer is cleared here, before
  // the fixture is destroyed; otherwise it would dangle.
  void TearDown() override {
    DefinirAfficheurMessages(nullptr);
    RetardsDeTest::TearDown();
    // Registering a family with a zero count and a null table withdraws its handlers, so later
    // tests in the same program do not find them.
    for (uint32_t famille : {0x3E0000u, 0x620000u, 0x630000u, 0x640000u, 0x650000u, 0x660000u})
      EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  // These two members are initialised at construction, before SetUp runs, and are destroyed after
  // TearDown.
  TRestaurationCrochets<TCrochetsEvenementEleve> crochetsEvenements{CrochetsEvenementEleve()};
  TRestaurationCrochets<TCrochetsSuivi> crochetsSuivi{CrochetsSuivi()};
  essai::TAfficheurMessagesDeTest afficheur;

  // Day d of the school year (day 0 Monday 01/09/2008).
  static TDateTime Jour(int32_t d) { return EncoderDate(2008, 9, 1) + d; }
  // A new boarding absence's record number, 0 when refused.
  uint32_t Nouvelle(uint32_t eleve, TDateTime debut, TDateTime fin, uint32_t motif = 0) {
    // A successful creation leaves the new absence current, which is why its record number can be
    // read straight afterwards.
    return CreerAbsenceInternat(eleve, debut, fin, motif) ? TableAbsenceInternat().NumeroCourant() : 0;
  }
  // Takes a record number, not an ident, and returns a copy: a copy read before a change does not
  // show that change.
  TArticleAbsenceInternat Lire(uint32_t numero) { return CopieArticle<TArticleAbsenceInternat>(TableAbsenceInternat(), numero); }
  // The ident counter; comparing it before and after a refused creation shows that no ident was
  // used up.
  int32_t& Compteur() { return TableAbsenceInternat().Compteur(); }
  template <class TOrdre>
  static TOrdre* Ordre(std::initializer_list<std::pair<int32_t, uint32_t>> cardinaux) {
    // Fills the integer parameters by index, so {{2, 999}} writes 999 into parameter 2. Dates and
    // booleans have their own writers, so callers add them to the returned order.
    auto* o = korvale::Creer<TOrdre>();
    for (auto [index, valeur] : cardinaux) o->EcrireParametreCardinal(index, valeur);
    return o;
  }
};

// Builds a record in the older file layout by hand, loads it, then uses it to probe the uniqueness
// of a student's start date.
TEST_F(AbsencesInternat, AnOlderRecordHoldsOneDayAndTheStudentsStartIsUnique) {
  const uint32_t eleve = NouvelEleve("DURAND");
  EXPECT_EQ(TableAbsenceInternat().DonnerClassePourVersion({"", 9, 5, 0, 0}), "TNetAbsenceInternat9_0_0");
  EXPECT_EQ(TableAbsenceInternat().DonnerClassePourVersion({"", 10, 0, 0, 0}), "TNetAbsenceInternat");
  // Bytes left at zero stand for unset fields. The ident goes at offset 0, the student at 4 and
  // the single date at 16.
  std::vector<uint8_t> f(TAILLE_FICHIER_ABSENCE_INTERNAT_AVANT_10, 0);
  const TDateTime douzeMars = EncoderDate(2009, 3, 12);
  octets_le::EcrireU32(f.data(), 7);
  // The file names the student by ident, while the loaded record holds his record number, as the
  // check on Eleve below shows.
  octets_le::EcrireU32(f.data() + 4, table->DonnerIdent(eleve));
  octets_le::EcrireDouble(f.data() + 16, douzeMars);
  TFluxMemoire flux(std::string(f.begin(), f.end()));
  TableAbsenceInternat().FormeMonoFichier().Lire(flux, 1, TypeVersion{"", 9, 0, 0, 0});
  ASSERT_TRUE(RechercherAbsenceInternat(7));
  const TArticleAbsenceInternat a = AbsenceInternatCourante();
  EXPECT_EQ(a.Eleve, eleve);
  EXPECT_EQ(a.DateDebut, douzeMars);
  // The older layout has one date, so it becomes both ends: 12 March gives an absence from 12
  // March to 12 March.
  EXPECT_EQ(a.DateFin, douzeMars);
  // The unary plus yields a value: EXPECT_EQ takes its arguments by reference, which does not suit
  // the fields of a packed record.
  EXPECT_EQ(+a.LettreType, 0u);
  EXPECT_EQ(+a.SMSType, 0u);
  EXPECT_EQ(a.Reglee, 0);

  // Key 2: one start per student; an overlapping absence with another start stands.
  TableAbsenceInternat().MettreAJourCompteur();
  // Read after the counter has caught up with the record loaded under ident 7, so the next refusal
  // can be seen to leave it unchanged.
  const int32_t compteur = Compteur();
  EXPECT_EQ(Nouvelle(eleve, douzeMars, douzeMars + 3), 0u);
  EXPECT_EQ(Compteur(), compteur);
  // 11 to 14 March overlaps the loaded 12 March but starts on another day, so it is accepted.
  EXPECT_NE(Nouvelle(eleve, douzeMars - 1, douzeMars + 2), 0u);
  EXPECT_EQ(DonnerNombreAbsenceInternat(), 2u);
}

// A teachers' file brings no boarding absence: its records are read past, each of the size of the
// file version's layout, and the next table's bytes follow them.
TEST_F(AbsencesInternat, ATeachersFileReadsItsRecordsPastAtTheSizeOfItsVersion) {
  // Pairs a file version with the size its records take in that version.
  struct TCas {
    TypeVersion version;
    uint32_t taille;
  };
  for (const TCas& c : {TCas{{"", 9, 0, 0, 0}, TAILLE_FICHIER_ABSENCE_INTERNAT_AVANT_10},
                        TCas{{"", 10, 0, 1, 0}, TAILLE_FICHIER_ABSENCE_INTERNAT}}) {
    SCOPED_TRACE(c.taille);
    TModeFichierProfesseur mode;
    // Two blank records, then a marker. If the table skipped by the wrong record size, the four
    // bytes read next would not be SUIT.
    TFluxMemoire flux(std::string(2 * c.taille, '\0') + "SUIT");
    DonnerTableMonoFichier(".ABI")->Lire(flux, 2, c.version);
    char suite[4] = {};
    EXPECT_EQ(flux.Lire(suite, 4), 4);
    EXPECT_EQ(std::string(suite, 4), "SUIT");
    EXPECT_EQ(DonnerNombreAbsenceInternat(), 0u);
  }
}

// A base kept in the layout before 10.0.0.0 saves one date per boarding absence and nothing of
// its settlement, letter or SMS: whatever that layout cannot hold is refused with a message (by
// the routines, and by the orders a client sends), never accepted and lost at the save. A
// one-day absence is saved and read back; the current layout keeps every field.
TEST_F(AbsencesInternat, AnOlderBaseRefusesWhatItsLayoutCannotKeepAndReloadsWhatItKept) {
  // One file name per version, so the second pass neither overwrites nor rereads the first one's
  // file.
  const auto Fichier = [](bool ancienne) { return ancienne ? "Ancienne.KOR" : "Courante.KOR"; };
  for (const TypeVersion& version : {TypeVersion{"", 9, 0, 0, 0}, TypeVersion{"", 10, 0, 1, 0}}) {
    SCOPED_TRACE(version.Majeur);
    const bool ancienne = version.Majeur == 9;
    base.reset();
    base = essai::CreerBaseDomaineDeTest(dossier / Fichier(ancienne), version);
    CalendrierDeTest();
    afficheur.messages.clear();
    const uint32_t eleve = NouvelEleve("DURAND");
    // Days 3 to 5 need two different dates, so the older layout refuses the creation with one
    // message and adds no record.
    EXPECT_EQ(Nouvelle(eleve, Jour(3), Jour(5)) != 0, !ancienne);
    EXPECT_EQ(afficheur.messages.size(), ancienne ? 1u : 0u);
    if (ancienne) {
      EXPECT_NE(afficheur.messages[0].find("ant\xE9rieure \xE0 la 10"), std::string::npos) << afficheur.messages[0];
      EXPECT_EQ(DonnerNombreAbsenceInternat(), 0u);
      ASSERT_NE(Nouvelle(eleve, Jour(3), Jour(3)), 0u);
    }
    // In both versions the current absence now starts on day 3: the first creation in the current
    // layout, the one-day retry in the older one.
    const uint32_t ident = AbsenceInternatCourante().Ident;
    // Each change the older layout cannot keep, through its routine.
    struct Cas {
      const char* nom;
      std::function<bool()> modifier;
    };
    // In the current layout these changes accumulate on the same absence, and the values checked
    // after the reload come from them.
    const std::vector<Cas> cas = {
        {"fin", [] { return ModifierDateFinAbsenceInternat(Jour(5)); }},
        {"reglement", [] { return ModifierReglementAbsenceInternat(true); }},
        {"echeance", [] { return ModifierDateEcheanceAbsenceInternat(Jour(20)); }},
        {"selection", [] { return ModifierSelectionneAbsenceInternat(true); }},
        {"selection SMS", [] { return ModifierSMSSelectionneAbsenceInternat(true); }}};
    for (const Cas& c : cas) {
      // The routines take no number and act on the current absence, so it is positioned again
      // before each case.
      ASSERT_TRUE(RechercherAbsenceInternat(ident));
      afficheur.messages.clear();
      EXPECT_EQ(c.modifier(), !ancienne) << c.nom;
      EXPECT_EQ(afficheur.messages.size(), ancienne ? 1u : 0u) << c.nom;
    }
    // The orders a client sends are refused by the server in the same way.
    auto* creation = Ordre<TOrdreCreerAbsenceInternat>({{3, table->DonnerIdent(eleve)}});
    // Parameters 4 and 5 are the start and the end. They differ here, which is what the older
    // layout cannot hold.
    creation->EcrireParametreDateTime(4, Jour(10));
    creation->EcrireParametreDateTime(5, Jour(11));
    // Echec gives back an empty text when the order succeeds.
    EXPECT_EQ(Echec(creation).empty(), !ancienne);
    auto* reglement = Ordre<TOrdreModifierReglementAbsenceInternat>({{2, ident}});
    reglement->EcrireParametreBooleen(3, true);
    EXPECT_EQ(Echec(reglement).empty(), !ancienne);
    // A null result means the save succeeded. It has to come before the next line, which discards
    // the base held in memory.
    ASSERT_EQ(base->Enregistrer(nullptr, nullptr), nullptr);
    base.reset(new TKorCustomNetBase(0));
    ASSERT_TRUE(base->LireDepuisFichier(dossier / Fichier(ancienne), {}, nullptr));
    // The search goes by ident, which is stored in the file and so still names the absence in the
    // new base.
    ASSERT_TRUE(RechercherAbsenceInternat(ident));
    const TArticleAbsenceInternat relue = AbsenceInternatCourante();
    // The record is packed: its fields are compared by value.
    EXPECT_EQ(uint32_t(relue.Eleve), eleve);
    EXPECT_EQ(double(relue.DateDebut), Jour(3));
    EXPECT_EQ(double(relue.DateFin), ancienne ? Jour(3) : Jour(5));
    EXPECT_EQ(relue.Reglee, ancienne ? 0 : 1);
    EXPECT_EQ(double(relue.Echeance), ancienne ? 0 : Jour(20));
    EXPECT_EQ(relue.Selection, ancienne ? 0 : 1);
    EXPECT_EQ(relue.SelectionSMS, ancienne ? 0 : 1);
  }
}

// Weekends and holidays do not count as worked days: Friday 4 to Monday 7 gives 2.
TEST_F(AbsencesInternat, WorkedDaysAndTheCalendarAdjustment) {
  const uint32_t eleve = NouvelEleve("DURAND");
  // Day 4 a Friday, 5 and 6 the weekend, 7 a Monday.
  EXPECT_EQ(CompterJoursAbsenceInternat(Nouvelle(eleve, Jour(4), Jour(7))), 2);
  EXPECT_EQ(CompterJoursAbsenceInternat(0), 0);
  ASSERT_TRUE(AjouterJourFerie(Jour(15)));  // a Tuesday
  // Saturday 12 to Wednesday 16 covers five days; without the weekend and the holiday on the 15th,
  // two are left.
  const uint32_t samediMercredi = Nouvelle(eleve, Jour(12), Jour(16));
  const uint32_t weekEnd = Nouvelle(eleve, Jour(19), Jour(20));
  const uint32_t ferie = Nouvelle(eleve, Jour(15), Jour(15));
  const uint32_t mardi = Nouvelle(eleve, Jour(22), Jour(22));
  EXPECT_EQ(CompterJoursAbsenceInternat(samediMercredi), 2);  // Monday and Wednesday
  // Kept before the adjustment, which deletes this record; its absence is then checked by ident.
  const uint32_t identFerie = Lire(ferie).Ident;
  AjusterAbsencesInternatJoursOuvres();
  // The start moves from Saturday 12 to the next worked day, Monday 14; the end, a worked
  // Wednesday, stays.
  EXPECT_EQ(Lire(samediMercredi).DateDebut, Jour(14));
  EXPECT_EQ(Lire(samediMercredi).DateFin, Jour(16));
  // With no worked day between the 19th and the 20th, moving the start on to Monday 21 would pass
  // the end, so both dates stay.
  EXPECT_EQ(Lire(weekEnd).DateDebut, Jour(19));
  EXPECT_EQ(Lire(weekEnd).DateFin, Jour(20));
  // An absence lying wholly on the holiday is deleted, unlike the one lying wholly on a weekend.
  EXPECT_FALSE(RechercherAbsenceInternat(identFerie));
  EXPECT_EQ(Lire(mardi).DateDebut, Jour(22));
  EXPECT_EQ(afficheur.messages.size(), 2u);  // the weekend's two refused dates
}

// A start may not pass the end nor precede the school year, and an end may not precede the start
// nor pass the year's end.
TEST_F(AbsencesInternat, DateWritersKeepTheRangeInsideTheYear) {
  const uint32_t eleve = NouvelEleve("DURAND");
  ASSERT_NE(Nouvelle(eleve, Jour(10), Jour(12)), 0u);
  const TParametresBase& p = ParametresBase();
  struct Cas {
    // Chooses the writer: true changes the start, false the end.
    bool debut;
    TDateTime date;
    bool accepte;
  };
  // The order matters, since accepted changes stay. The range is 10 to 12 through four refusals,
  // then the start moves to 12, the end is rewritten as 12, and the end moves to 20.
  for (const Cas& c : {Cas{true, Jour(13), false}, Cas{true, p.DebutAnneeScolaire - 1, false},
                       Cas{false, Jour(9), false}, Cas{false, p.FinAnneeScolaire + 1, false},
                       Cas{true, Jour(12), true}, Cas{false, Jour(12), true}, Cas{false, Jour(20), true}}) {
    const bool ok = c.debut ? ModifierDateDebutAbsenceInternat(c.date) : ModifierDateFinAbsenceInternat(c.date);
    EXPECT_EQ(ok, c.accepte) << c.debut << " " << c.date;
  }
  EXPECT_EQ(AbsenceInternatCourante().DateDebut, Jour(12));
  EXPECT_EQ(AbsenceInternatCourante().DateFin, Jour(20));
  // One message for each refused date, none for the accepted ones.
  EXPECT_EQ(afficheur.messages.size(), 4u);
}

TEST_F(AbsencesInternat, SearchesTextsAndWalks) {
  // Starting values that differ from the expected results, so a call that left them untouched
  // would fail.
  TDateTime premier = 0, dernier = 1;
  DonnerBornesDatesAbsencesInternat(premier, dernier);
  // With no absence the first date comes back as 2 to the power 63 and the last as 0: a first
  // after the last marks an empty range.
  EXPECT_EQ(premier, 9223372036854775808.0);
  EXPECT_EQ(dernier, 0);
  const uint32_t durand = NouvelEleve("DURAND"), martin = NouvelEleve("MARTIN");
  const uint32_t avril = Nouvelle(durand, EncoderDate(2009, 4, 3), EncoderDate(2009, 4, 5));
  const uint32_t unJour = Nouvelle(durand, EncoderDate(2009, 4, 5) + 10, EncoderDate(2009, 4, 5) + 10);
  const uint32_t autre = Nouvelle(martin, Jour(2), Jour(2));
  // Several days give both dates; a single day gives its weekday and one date.
  EXPECT_EQ(DonnerTexteDatesAbsenceInternat(avril), "du 03/04 au 05/04");
  EXPECT_EQ(DonnerTexteDatesAbsenceInternat(unJour), "mer. 15/04");
  EXPECT_EQ(DonnerTexteDatesAbsenceInternat(0), "");
  EXPECT_EQ(DonnerNomEleveAbsenceInternat(autre), "MARTIN Paul");
  ASSERT_TRUE(LireArticleXi(TableAbsenceInternat().Xi(), autre));
  // This text is built from the current record, hence the read above. The literal is split after
  // \xE9 because the b that follows is a hexadecimal digit and would be taken into the escape.
  EXPECT_EQ(DonnerTexteIdentificationAbsenceInternat(),
            "Ident = " + std::to_string(Lire(autre).Ident) + ";El\xE8ve = MARTIN Paul;Heure d\xE9" "but = mer. 03/09;");
  DonnerBornesDatesAbsencesInternat(premier, dernier);
  // The bounds span all students: the earliest date is MARTIN's and the latest DURAND's.
  EXPECT_EQ(premier, Jour(2));
  EXPECT_EQ(dernier, EncoderDate(2009, 4, 15));

  // The search by date: inside a range, between two ranges.
  struct Cas {
    TDateTime date;
    uint32_t trouve;
  };
  // Both ends of a range belong to it, so 5 April still finds the absence of 3 to 5 April, while
  // the 8th falls between the two.
  for (const Cas& c : {Cas{EncoderDate(2009, 4, 4), avril}, Cas{EncoderDate(2009, 4, 5), avril},
                       Cas{EncoderDate(2009, 4, 8), 0}, Cas{EncoderDate(2009, 4, 15), unJour}}) {
    // Starts from another student's absence, so that a failed search can be seen to leave the
    // current record where it was.
    ASSERT_TRUE(LireArticleXi(TableAbsenceInternat().Xi(), autre));
    EXPECT_EQ(RechercherAbsenceInternatEleveALaDate(durand, c.date), c.trouve != 0) << c.date;
    EXPECT_EQ(TableAbsenceInternat().NumeroCourant(), c.trouve != 0 ? c.trouve : autre);
  }

  // The current student's walks; nothing from the year's 364th day on.
  ASSERT_TRUE(LireArticleXi(table->Xi(), durand));
  std::vector<uint32_t> vus;
  // The comma operator records the number and then returns false, which lets the walk go on to the
  // next absence.
  const auto noter = [&] { return vus.push_back(TableAbsenceInternat().NumeroCourant()), false; };
  EXPECT_FALSE(ParcourirAbsencesInternatEleveCourant(noter));
  EXPECT_EQ(vus, (std::vector<uint32_t>{avril, unJour}));
  // The absence of 3 to 5 April lies in this window; the one on the 15th does not.
  EXPECT_EQ(CompterAbsencesInternatEleveEntreDates(EncoderDate(2009, 4, 1), EncoderDate(2009, 4, 6)), 1);
  vus.clear();
  ParcourirAbsencesInternatEleveALaDate(noter, EncoderDate(2009, 4, 3));
  EXPECT_EQ(vus, std::vector<uint32_t>{avril});
  // An absence can be created on this day, yet the walk by date below does not visit it.
  ASSERT_NE(Nouvelle(durand, ParametresBase().DebutAnneeScolaire + 364, ParametresBase().DebutAnneeScolaire + 364), 0u);
  ASSERT_TRUE(LireArticleXi(table->Xi(), durand));
  vus.clear();
  EXPECT_FALSE(ParcourirAbsencesInternatEleveALaDate(noter, ParametresBase().DebutAnneeScolaire + 364));
  EXPECT_TRUE(vus.empty());
}

// Sends orders one at a time and checks the text each failure returns, where an empty text means
// success.
TEST_F(AbsencesInternat, TheCreationAndSingleOrders) {
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t motif = NouveauMotif("Maladie");
  const uint32_t identEleve = table->DonnerIdent(eleve);
  // Parameters 3 and 6 carry idents, for the student and the reason, while the stored absence
  // holds record numbers.
  const auto creer = [&](TDateTime debut, TDateTime fin, uint32_t identMotif) {
    auto* o = Ordre<TOrdreCreerAbsenceInternat>({{3, identEleve}, {6, identMotif}});
    o->EcrireParametreDateTime(4, debut);
    o->EcrireParametreDateTime(5, fin);
    return o;
  };
  // A start after the end is created as given; an unknown reason gives none.
  EXPECT_EQ(Echec(creer(Jour(5), Jour(3), 999)), "");
  EXPECT_EQ(Echec(creer(Jour(8), Jour(9), TableMotifAbsence().DonnerIdent(motif))), "");
  ASSERT_EQ(DonnerNombreAbsenceInternat(), 2u);
  // DonnerReference turns an ident into a record number; the two absences took idents 1 and 2 in
  // order of creation.
  const TArticleAbsenceInternat inversee = Lire(TableAbsenceInternat().DonnerReference(1));
  EXPECT_EQ(inversee.DateDebut, Jour(5));
  EXPECT_EQ(inversee.Motif, 0u);
  EXPECT_EQ(Lire(TableAbsenceInternat().DonnerReference(2)).Motif, motif);
  const int32_t compteur = Compteur();
  // Day 5 is already the start of this student's first absence, so the creation is refused and the
  // counter stays the same.
  EXPECT_EQ(Echec(creer(Jour(5), Jour(6), 0)), "Impossible de cr\xE9" "er le AbsenceInternat");
  EXPECT_EQ(Compteur(), compteur);
  EXPECT_EQ(Echec(Ordre<TOrdreCreerAbsenceInternat>({{3, 999}})), "l'\xE9l\xE8ve n'existe pas!");

  // The single changes: an unknown record names its order (the letter type's without "Absence").
  struct Cas {
    TOrdreReseauKorVale* ordre;
    std::string message;
  };
  // The first four cases fail and change nothing. The last is accepted: reason 999 names none, so
  // the second absence loses the reason it was created with.
  for (const Cas& c :
       {Cas{Ordre<TOrdreModifierLettreTypeAbsenceInternat>({{2, 999}, {3, 1}}),
            "Impossible de modifier un article inexistant (TOrdreModifierLettreTypeInternat)"},
        Cas{Ordre<TOrdreModifierMotifAbsenceInternat>({{2, 999}}),
            "Impossible de modifier un article inexistant (TOrdreModifierMotifAbsenceInternat)"},
        Cas{Ordre<TOrdreSupprimerAbsenceInternat>({{2, 999}}),
            "Impossible de supprimer un article inexistant (TOrdreSupprimerAbsenceInternat)"},
        // Moving a start onto the other absence's start meets key 2.
        Cas{korvale::Creer<TOrdreModifierDateAbsenceInternat>(2u, Jour(5)),
            "Impossible de changer l'heure d\xE9part du AbsenceInternat"},
        Cas{Ordre<TOrdreModifierMotifAbsenceInternat>({{2, 2}, {3, 999}}), ""}}) {
    EXPECT_EQ(Echec(c.ordre), c.message);
  }
  EXPECT_EQ(Lire(TableAbsenceInternat().DonnerReference(2)).Motif, 0u);  // an unknown reason is none
  // The refused move onto day 5 left the start at day 8.
  EXPECT_EQ(Lire(TableAbsenceInternat().DonnerReference(2)).DateDebut, Jour(8));
}

// Orders carrying an array of idents apply one change to each absence named.
TEST_F(AbsencesInternat, ArrayOrdersReportOnlyTheirFailures) {
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t a = Nouvelle(eleve, Jour(1), Jour(2)), b = Nouvelle(eleve, Jour(8), Jour(9));
  const uint32_t ia = Lire(a).Ident, ib = Lire(b).Ident;
  // Neither ident exists: the order passes over them without reporting a failure.
  TTableauIndices inconnus;
  inconnus.Ajouter(998);
  inconnus.Ajouter(999);
  auto* seulsInconnus = korvale::Creer<TOrdreModifierReglementTableauAbsenceInternat>();
  seulsInconnus->SetTableauIdent(2, &inconnus);
  seulsInconnus->EcrireParametreBooleen(3, true);
  EXPECT_EQ(Echec(seulsInconnus), "");
  EXPECT_EQ(Lire(a).Reglee, 0);

  // The same two idents serve the selection, due date and deletion orders, so the deletion comes
  // last.
  TTableauIndices deux;
  deux.Ajouter(ia);
  deux.Ajouter(ib);
  auto* selection = korvale::Creer<TOrdreModifierSelectionTableauAbsenceInternat>();
  selection->SetTableauIdent(2, &deux);
  selection->EcrireParametreBooleen(3, true);
  EXPECT_EQ(Echec(selection), "");
  EXPECT_EQ(Lire(a).Selection, 1);
  EXPECT_EQ(Lire(b).Selection, 1);
  auto* echeance = korvale::Creer<TOrdreModifierDateEcheanceTableauAbsenceInternat>();
  echeance->SetTableauIdent(2, &deux);
  echeance->EcrireParametreDateTime(3, Jour(30));
  EXPECT_EQ(Echec(echeance), "");
  EXPECT_EQ(+Lire(b).Echeance, Jour(30));

  auto* suppression = korvale::Creer<TOrdreSupprimerTableauAbsenceInternat>();
  suppression->SetTableauIdent(2, &deux);
  // No sub-message comes back when both deletions succeed.
  EXPECT_TRUE(SousMessages(suppression).empty());
  EXPECT_EQ(DonnerNombreAbsenceInternat(), 0u);
}

// A deleted student's absences go with their follow-ups; another student's stay.
TEST_F(AbsencesInternat, AStudentsDeletionTakesHisAbsences) {
  const uint32_t parti = NouvelEleve("DURAND"), reste = NouvelEleve("MARTIN");
  const uint32_t a = Nouvelle(parti, Jour(1), Jour(2));
  ASSERT_NE(Nouvelle(parti, Jour(8), Jour(8)), 0u);
  const uint32_t identGardee = Lire(Nouvelle(reste, Jour(1), Jour(1))).Ident;
  TArticleSuivi s{};
  s.GenreSource = GSS_AbsenceInternat;
  // The source is the absence's record number, not its ident.
  s.Source = a;
  ASSERT_TRUE(CreerSuivi(s));
  // Confirms that the follow-up is attached, without which the final count of 0 would prove
  // nothing.
  ASSERT_NE(DonnerPremierSuiviDeSource(a, GSS_AbsenceInternat), 0u);
  // Runs the hook for a deleted student's data directly; the student's own record is not removed
  // here.
  ServicesEleve().DonneesEleveSupprimees.Executer(parti, false);
  EXPECT_EQ(DonnerNombreAbsenceInternat(), 1u);
  EXPECT_TRUE(RechercherAbsenceInternat(identGardee));
  EXPECT_EQ(DonnerNombreSuivis(), 0u);
}

// Verifies twice: the first pass reports the orphaned absence, the second corrects it.
TEST_F(AbsencesInternat, TheVerifierDeletesAnAbsenceWhoseStudentIsGone) {
  const uint32_t parti = NouvelEleve("DURAND"), reste = NouvelEleve("MARTIN");
  const uint32_t perdue = Nouvelle(parti, Jour(1), Jour(1)), gardee = Nouvelle(reste, Jour(1), Jour(1));
  // Idents are read while both records exist, since the correction deletes one of them.
  const uint32_t identPerdue = Lire(perdue).Ident, identGardee = Lire(gardee).Ident;
  ASSERT_TRUE(LireArticleXi(table->Xi(), parti));
  // Deletes the student straight from his table, without running the hook that clears his data, so
  // his absence is left pointing at nobody.
  ASSERT_TRUE(SupprimerXi(table->Xi()));
  TOptionsVerification message(OV_Globale, OptionVerification(OV_AvecMessage), false);
  TResultat* r = TableAbsenceInternat().Table()->VerifierArticles(&message);
  ASSERT_NE(r, nullptr);
  // The expected text may sit in the result itself or in one of its sub-results, so all of them
  // are joined before the search.
  std::string messages = r->DonnerMessage();
  for (int32_t i = 0; i < r->NombreSousResultats(); ++i) messages += r->SousResultat(i)->DonnerMessage();
  EXPECT_NE(messages.find("V\xE9rification AbsenceInternat : Perte r\xE9" "f\xE9rence \xE9l\xE8ve (Ident = " +
                          std::to_string(identPerdue) + ";"),
            std::string::npos)
      << messages;
  // The correcting pass deletes the absence whose student is gone and leaves the other student's
  // in place.
  TOptionsVerification correction(OV_Globale, OptionVerification(OV_AvecCorrection), false);
  TableAbsenceInternat().Table()->VerifierArticles(&correction);
  EXPECT_FALSE(RechercherAbsenceInternat(identPerdue));
  EXPECT_TRUE(RechercherAbsenceInternat(identGardee));
}

}  // namespace
}  // namespace korvale
