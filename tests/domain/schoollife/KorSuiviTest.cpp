/*
 * Checks follow-ups together with the categories, event types and actions they rest on, using
 * direct calls, numbered requests sent through Requete, imports from another base and conversions
 * between file and memory records. Many of the calls act on a table's current record, so a test
 * creates or positions a record first and acts on it next. Record numbers and idents are two
 * different things: a file record or a creation request names its source by ident, while Source in
 * memory holds a record number. The fixture's creation helpers return that number, or 0 on
 * refusal, and its read helpers take it. A number freed by a deletion may be given again, which is
 * why several tests check that references are cleared.
 */
#include "domain/schoollife/KorSuivi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/schoollife/KorAbsenceRepas.h"
#include "domain/schoollife/KorActionDeSuivi.h"
#include "domain/schoollife/KorCategorieSuivi.h"
#include "domain/schoollife/KorEvenementEleve.h"
#include "domain/schoollife/KorEvenementSuivi.h"
#include "domain/structure/ImportAutreBase.h"
#include "foundation/text/TranslateurCle.h"
#include "foundation/values/Octets.h"
#include "tests/domain/schoollife/RetardsDeTest.h"

namespace korvale {
namespace {

// Absences, meal absences and lateness with the follow-up categories, event types, actions and
// follow-ups.
class Suivis : public essai::RetardsDeTest {
 protected:
  // The parent's part runs first. Follow-ups are initialised last, after the meal absences,
  // student events and actions that their records name.
  void AvantBase() override {
    essai::RetardsDeTest::AvantBase();
    InitialiserAbsenceRepas();
    InitialiserEvenementEleve();
    InitialiserCategorieSuivi();
    InitialiserEvenementSuivi();
    InitialiserActionDeSuivi();
    InitialiserSuivi();
  }
  void TearDown() override {
    essai::RetardsDeTest::TearDown();
    // Each family is registered again with 0 and a null pointer once the parent has finished. A
    // request belongs to a family by its middle digits: 0x80630300 falls under 0x630000,
    // 0x80660100 under 0x660000.
    for (uint32_t famille : {0x620000u, 0x630000u, 0x640000u, 0x650000u, 0x660000u})
      EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  static TArticleSuivi Suivi(uint8_t genre, uint32_t source) {
    TArticleSuivi s{};
    s.GenreSource = genre;
    s.Source = source;
    return s;
  }
  // An absence created as the attendance screens do, with its empty follow-up.
  uint32_t AbsenceSuivie(uint32_t eleve, uint32_t debut, uint32_t fin) {
    // InitialiserArticleAbsence fills the whole record, so the three assignments have to come
    // after it. A successful creation leaves the new absence current, and that is where the
    // returned number is read.
    TArticleAbsence a;
    InitialiserArticleAbsence(a);
    a.Eleve = eleve;
    a.PlaceDebut = debut;
    a.PlaceFin = fin;
    return CreerAbsence(a, false) ? TableAbsence().NumeroCourant() : 0;
  }
  // The record comes back by value: a copy taken before a change does not show it, so tests call
  // this again after each step.
  static TArticleSuivi Lu(uint32_t numero) { return CopieArticle<TArticleSuivi>(TableSuivi(), numero); }
  // A meal absence of the student `jour` days into the school year, its midday meal in `etat`.
  static uint32_t AbsenceRepas(uint32_t eleve, int32_t jour, uint8_t etat) {
    TArticleAbsenceRepas a{};
    a.Eleve = eleve;
    a.Date = ParametresBase().DebutAnneeScolaire + jour;
    // Only slot 0 receives the state; the other meals keep the zero of the initialisation, so this
    // one alone decides whether a meal counts as validated.
    a.Etat[0] = etat;
    return TableAbsenceRepas().Creer(reinterpret_cast<const uint8_t*>(&a)) ? TableAbsenceRepas().NumeroCourant() : 0;
  }
  // Refusals by CreerSuivi, such as a collision with an existing follow-up or an action that does
  // not exist, come back as 0. Callers must test for it before using the number.
  static uint32_t Cree(const TArticleSuivi& s) { return CreerSuivi(s) ? TableSuivi().NumeroCourant() : 0; }
  static TArticleCategorieSuivi Categorie(uint32_t n) { return CopieArticle<TArticleCategorieSuivi>(TableCategorieSuivi(), n); }
  static TArticleEvenementSuivi Evenement(uint32_t n) { return CopieArticle<TArticleEvenementSuivi>(TableEvenementSuivi(), n); }
  static TArticleActionDeSuivi Action(uint32_t n) { return CopieArticle<TArticleActionDeSuivi>(TableActionDeSuivi(), n); }

  // Both are members, so they are built before the setup of each test and destroyed after its
  // TearDown. Several tests install their own functions in CrochetsSuivi, which is shared by the
  // whole program.
  TRestaurationCrochets<TCrochetsEvenementEleve> crochetsEvenements{CrochetsEvenementEleve()};
  TRestaurationCrochets<TCrochetsSuivi> crochetsSuivi{CrochetsSuivi()};
};

TEST_F(Suivis, ANewBaseHoldsTheDefaultCategoriesEventTypesAndActionsInOrder) {
  // One colour per default category, in ident order. The unary plus below hands EXPECT_EQ a value
  // instead of a reference into the record, as the uint32_t conversions do in later tests.
  const int32_t couleurs[] = {0x0099FF99, 0x00CC99FF, 0x00FFCC99, 0x0000FFFF};
  ASSERT_EQ(DonnerNombreCategoriesSuivi(), 4u);
  for (uint32_t n = 1; n <= 4; ++n) {
    EXPECT_EQ(Categorie(n).Ident, n);
    EXPECT_EQ(+Categorie(n).Couleur, couleurs[n - 1]) << n;
    // Idents start at 1 and default labels at 0, hence n - 1: category 1 carries default label 0.
    EXPECT_EQ(Categorie(n).Libelle.Lire(), LibelleCategorieSuiviParDefaut(n - 1));
  }
  ASSERT_EQ(DonnerNombreEvenementsSuivi(), 16u);
  // The category of each event type, in ident order: six in category 1, two in 2, two in 3 and six
  // in 4, which makes 16. The next test relies on the six of category 1.
  const uint32_t categories[] = {1, 1, 1, 1, 1, 1, 2, 2, 3, 3, 4, 4, 4, 4, 4, 4};
  for (uint32_t n = 1; n <= 16; ++n) {
    EXPECT_EQ(Evenement(n).Ident, n);
    EXPECT_EQ(Evenement(n).Categorie, categories[n - 1]) << n;
  }
  // The literal is cut in two because a hexadecimal escape swallows every hexadecimal digit after
  // it, and the c of the word is one. No cut is needed after \xE8, since s is not such a digit.
  EXPECT_EQ(Evenement(1).Libelle.Lire(), "D\xE9" "c\xE8s d'un parent");
  EXPECT_EQ(Evenement(16).Libelle.Lire(), "Exclusion de cours");
  // The student events find their course-exclusion type and a type's category.
  EXPECT_EQ(CrochetsEvenementEleve().EvenementSuiviExclusionCours(), 16u);
  // Type 7 is the first one of category 2, at index 6 of the array above.
  EXPECT_EQ(CrochetsEvenementEleve().CategorieEvenementSuivi(7), 2u);

  // Twelve actions: the sending ones first, idents and orders 1 to 6.
  ASSERT_EQ(DonnerNombreActionsDeSuivi(), 12u);
  for (uint32_t n = 1; n <= 12; ++n) {
    EXPECT_EQ(Action(n).Ident, n);
    EXPECT_EQ(Action(n).Ordre, int32_t(n));
    EXPECT_EQ(Action(n).Envoi, n <= 6 ? 1 : 0) << n;
    // Sending and answering actions go in pairs with the same label: 1 with 7, 2 with 8, up to 6
    // with 12. A label alone therefore does not tell which of the two is meant; Envoi does.
    EXPECT_EQ(Action(n).Libelle.Lire(), Action(n <= 6 ? n + 6 : n - 6).Libelle.Lire());
  }
  EXPECT_EQ(Action(1).Libelle.Lire(), "T\xE9l\xE9phone");
  EXPECT_EQ(DonnerActionDeSuiviCourrier(), 2u);
  EXPECT_EQ(DonnerActionSMSDeSuivi(), 6u);
  // Running the defaults again changes nothing.
  TableCategorieSuivi().CreerParDefaut();
  TableEvenementSuivi().CreerParDefaut();
  TableActionDeSuivi().CreerParDefaut();
  EXPECT_EQ(DonnerNombreCategoriesSuivi(), 4u);
  EXPECT_EQ(DonnerNombreEvenementsSuivi(), 16u);
  EXPECT_EQ(DonnerNombreActionsDeSuivi(), 12u);
}

TEST_F(Suivis, ADeletedCategoryTakesItsEventsAndComesBackAloneAtTheNextLoad) {
  EXPECT_EQ(Requete(0x80630300, 1, {}), 1);
  EXPECT_EQ(Requete(0x80630300, 1, {}), 0);  // no longer there
  EXPECT_EQ(DonnerNombreCategoriesSuivi(), 3u);
  // Category 1 held event types 1 to 6, so 16 - 6 = 10 are left.
  EXPECT_EQ(DonnerNombreEvenementsSuivi(), 10u);
  // The course exclusion is deleted too: a load brings it back, not the family events.
  ASSERT_TRUE(TableEvenementSuivi().SurReference(16, [] { return SupprimerEvenementSuivi(), true; }));
  // With type 16 gone the hook answers 0, meaning none, and 9 event types remain.
  EXPECT_EQ(CrochetsEvenementEleve().EvenementSuiviExclusionCours(), 0u);
  TableCategorieSuivi().CreerParDefaut();
  TableEvenementSuivi().CreerParDefaut();
  ASSERT_TRUE(RechercherCategorieSuiviParLibelle(LibelleCategorieSuiviParDefaut(0)));
  EXPECT_EQ(+CategorieSuiviCourante().Couleur, 0x0099FF99);
  // The category returns under ident 5, following the four already given; its former ident 1 is
  // not used again.
  EXPECT_EQ(CategorieSuiviCourante().Ident, 5u);
  // The callback would stop the walk with true at the first event type, so a false result shows
  // that the new category has none.
  EXPECT_FALSE(ParcourirEvenementsSuiviDeCategorieSuivi([] { return true; }));
  // From 9 back to 10: the load created the course exclusion and nothing else. The six family
  // types stay deleted although their category is back.
  EXPECT_EQ(DonnerNombreEvenementsSuivi(), 10u);
  ASSERT_TRUE(RechercherEvenementExclusionCours());
  // The exclusion goes back to category 4, its default one, which was never deleted.
  EXPECT_EQ(EvenementSuiviCourant().Categorie, 4u);
}

// A deleted event type is cleared from the student events that named it, so the next type
// given its record number is not theirs.
TEST_F(Suivis, ADeletedEventTypeLeavesNoStudentEventOnItsNumber) {
  const uint32_t eleve = NouvelEleve("DURAND");
  ASSERT_TRUE(CreerEvenementEleve(eleve, 7, false, "", 0, 46000));
  // Read at once, while the event just created is still the current record of its table.
  const uint32_t evenement = TableEvenementEleve().NumeroCourant();
  ASSERT_TRUE(TableEvenementSuivi().SurReference(7, [] { return SupprimerEvenementSuivi(), true; }));
  ASSERT_TRUE(CreerEvenementSuivi("Nouveau type", 2));
  EXPECT_EQ(TableEvenementSuivi().NumeroCourant(), 7u);  // the number is given again
  EXPECT_EQ(CopieArticle<TArticleEvenementEleve>(TableEvenementEleve(), evenement).EvenementSuivi, 0u);
}

TEST_F(Suivis, LabelsAreUniqueWithoutCaseAndCutToTheirCapacity) {
  ASSERT_TRUE(CreerCategorieSuivi("Autre"));
  EXPECT_FALSE(CreerCategorieSuivi("autre"));
  // Makes sure the accented default exists, so that the refusal on the next line comes from this
  // label and from nothing else.
  ASSERT_EQ(LibelleCategorieSuiviParDefaut(1), "Sant\xE9");
  EXPECT_FALSE(CreerCategorieSuivi("sant\xE9"));
  const std::string long60(60, 'a');
  ASSERT_TRUE(CreerCategorieSuivi(long60));
  // A category label holds 40 characters: the 60 given are cut, not refused. An event type's
  // label, a few lines down, holds 50.
  EXPECT_EQ(CategorieSuiviCourante().Libelle.Lire(), std::string(40, 'a'));
  const uint32_t categorie = TableCategorieSuivi().NumeroCourant();
  ASSERT_TRUE(CreerEvenementSuivi(long60, categorie));
  EXPECT_EQ(EvenementSuiviCourant().Libelle.Lire(), std::string(50, 'a'));
  // Upper case does not make it a new label: it equals the stored 50 letters in this category.
  // Uniqueness of event types is per category, so category 1 accepts the same text just after.
  EXPECT_FALSE(CreerEvenementSuivi(std::string(50, 'A'), categorie));  // same category
  EXPECT_TRUE(CreerEvenementSuivi(std::string(50, 'A'), 1));          // another one
  // A creation request naming an unknown category creates nothing.
  std::vector<uint8_t> o(56, 0);
  // The label travels as a length byte followed by its characters, here 3 and then the three
  // letters. With room for 50 characters it spans offsets 0 to 50, and the category sits at 52, in
  // the last four of the 56 bytes.
  o[0] = 3, o[1] = 'V', o[2] = 'o', o[3] = 'l';
  octets_le::EcrireU32(o.data() + 52, 99);
  const uint32_t avant = DonnerNombreEvenementsSuivi();
  EXPECT_EQ(Requete(0x80640100, 0, o), 0);
  // Only the category changes from the refused request, which shows that 99 was the sole reason
  // for the refusal.
  octets_le::EcrireU32(o.data() + 52, 2);
  EXPECT_EQ(Requete(0x80640100, 0, o), 1);
  EXPECT_EQ(DonnerNombreEvenementsSuivi(), avant + 1);
  EXPECT_EQ(EvenementSuiviCourant().Categorie, 2u);
}

TEST_F(Suivis, AnActionShowsItsIconOnlyForADefaultLabelAndKeepsItsOrderThroughAWholeRecordChange) {
  struct Cas {
    const char* libelle;
    TIconeActionDeSuivi icone;
  };
  // The icon depends on an exact match with a default label. A missing accent, a trailing space or
  // a lower-case first letter is enough to fall back to the code icon, and an empty label has an
  // icon value of its own.
  for (const Cas& c : {Cas{"T\xE9l\xE9phone", TIconeActionDeSuivi::Telephone}, Cas{"SMS", TIconeActionDeSuivi::SMS},
                       Cas{"Telephone ", TIconeActionDeSuivi::Code}, Cas{"t\xE9l\xE9phone", TIconeActionDeSuivi::Code},
                       Cas{"", TIconeActionDeSuivi::Vide}}) {
    // The text is put straight into the current record, with no creation or rename, so duplicate
    // labels are no obstacle here.
    ActionDeSuiviCourante().Libelle.Ecrire(c.libelle);
    EXPECT_EQ(DonnerIconeActionDeSuivi(), c.icone) << c.libelle;
  }
  ASSERT_TRUE(CreerActionDeSuivi("Visite", "VIS", 13));
  const uint32_t visite = TableActionDeSuivi().NumeroCourant(), ident = TableActionDeSuivi().IdentCourant();
  EXPECT_FALSE(EstActionDeSuiviProtegee());
  // This request changes the order alone, from 13 to 20; the ident, not the record number,
  // designates the action.
  EXPECT_EQ(Requete(0x80620202, ident, essai::AbsencesDeTest::Entier(20)), 1);
  EXPECT_EQ(Action(visite).Ordre, 20);
  std::vector<uint8_t> f(40, 0);
  octets_le::EcrireU32(f.data(), ident);
  // A short text takes a length byte plus its capacity: the code at 4 with 5 characters ends at 9,
  // and the label starts at 10 and ends at 35. The bytes from 36 on stay zero, yet the order of 20
  // must survive the request.
  EcrireTexteCourt(f.data() + 4, 5, "VS");
  EcrireTexteCourt(f.data() + 10, 25, "Visite \xE0 domicile");
  EXPECT_EQ(Requete(0x80620200, ident, f), 1);
  EXPECT_EQ(Action(visite).Ordre, 20);
  EXPECT_EQ(Action(visite).Code.Lire(), "VS");
  // A default action is protected; so is one a follow-up sends with, until the follow-up goes.
  EXPECT_TRUE(TableActionDeSuivi().SurReference(1, [] { return EstActionDeSuiviProtegee(); }));
  TArticleSuivi s = Suivi(GSS_EvenementEleve, 0);
  // The follow-up names the action by record number. This single reference is enough to turn an
  // action of the user into a protected one.
  s.ActionEnvoi = visite;
  const uint32_t suivi = Cree(s);
  ASSERT_NE(suivi, 0u);
  EXPECT_TRUE(TableActionDeSuivi().SurReference(visite, [] { return EstActionDeSuiviProtegee(); }));
  // Deleting the action clears the follow-up's reference: the next action takes its number.
  EXPECT_EQ(Requete(0x80620300, ident, {}), 1);
  EXPECT_EQ(+Lu(suivi).ActionEnvoi, 0u);
  ASSERT_TRUE(CreerActionDeSuivi("Visite", "VIS", 13));
  EXPECT_EQ(TableActionDeSuivi().NumeroCourant(), visite);
  EXPECT_EQ(+Lu(suivi).ActionEnvoi, 0u);
}

TEST_F(Suivis, AnOlderBaseReadsTwoHundredByteFollowUpsAndWritesThreeHundredAndTwentyEight) {
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t absence = AbsenceSuivie(eleve, 10, 11);
  ASSERT_NE(absence, 0u);
  const TTableDomaine& t = TableSuivi();
  // The layout is chosen by the version of the base: a major number of 9 gives the 200-byte
  // record, 10 the 328-byte one.
  const TDispositionFichier& ancienne = t.DispositionDeVersion({"", 9, 0, 0, 0});
  ASSERT_EQ(ancienne.Taille, TAILLE_FICHIER_SUIVI_AVANT_10);
  ASSERT_EQ(t.DispositionDeVersion({"", 10, 0, 0, 0}).Taille, TAILLE_FICHIER_SUIVI);
  std::vector<uint8_t> f(200, 0);
  octets_le::EcrireU32(f.data(), 77);
  // On file the source is an ident. Reading turns it into the absence's record number, and writing
  // turns it back, as the checks on Source and on offset 4 show.
  octets_le::EcrireU32(f.data() + 4, TableAbsence().DonnerIdent(absence));
  f[44] = GSS_Absence;
  octets_le::EcrireU32(f.data() + 104, 1);  // the sending telephone
  octets_le::EcrireDouble(f.data() + 112, 40000.5);
  // A name holds 23 characters in this layout: it spans 120 to 143 and the answering action
  // follows at 144. With 80 characters in the current layout the name runs to 200, which moves the
  // answering action to 208 and the mark from 184 to 312.
  EcrireTexteCourt(f.data() + 120, 23, "M. DURAND");
  octets_le::EcrireU32(f.data() + 144, 8);  // the answer by letter
  EcrireTexteCourt(f.data() + 160, 23, "Mme DURAND");
  EcrireTexteCourt(f.data() + 184, 12, "R-12");
  TArticleSuivi a{};
  // The conversion needs the absence to be present in its table, since the source is looked up
  // there by ident.
  ASSERT_TRUE(t.VersMemoire(ancienne, f.data(), reinterpret_cast<uint8_t*>(&a), 0));
  EXPECT_EQ(a.Ident, 77u);
  EXPECT_EQ(a.Source, absence);
  EXPECT_EQ(+a.ActionEnvoi, 1u);
  EXPECT_EQ(a.ActionReponse, 8u);
  EXPECT_EQ(a.InterlocuteurEnvoi.Lire(), "M. DURAND");
  EXPECT_EQ(a.InterlocuteurReponse.Lire(), "Mme DURAND");
  EXPECT_EQ(a.RepereCourrier.Lire(), "R-12");
  // An unknown kind in the older layout leaves the blank record's.
  f[44] = 7;
  TArticleSuivi b{};
  ASSERT_TRUE(t.VersMemoire(ancienne, f.data(), reinterpret_cast<uint8_t*>(&b), 0));
  EXPECT_EQ(b.GenreSource, GSS_Absence);
  // Written in the current layout.
  std::vector<uint8_t> g(TAILLE_FICHIER_SUIVI, 0xEE);
  ASSERT_TRUE(t.ArticleVersFichier(reinterpret_cast<const uint8_t*>(&a), g.data()));
  EXPECT_EQ(octets_le::LireU32(g.data() + 4), TableAbsence().DonnerIdent(absence));
  EXPECT_EQ(LireTexteCourt(g.data() + 120, 80), "M. DURAND");
  EXPECT_EQ(octets_le::LireU32(g.data() + 208), 8u);
  EXPECT_EQ(LireTexteCourt(g.data() + 224, 80), "Mme DURAND");
  EXPECT_EQ(LireTexteCourt(g.data() + 312, 12), "R-12");
  // The sender's name occupies 120 to 200, so this is the byte just past it. The buffer was filled
  // with 0xEE beforehand: finding 0 shows that the writer sets this byte instead of leaving what
  // was there.
  EXPECT_EQ(g[201], 0);
}

TEST_F(Suivis, ANewAbsenceGetsOneEmptyFollowUpAndTheSettledFlagOfASourceWithoutFollowUpIsZero) {
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t absence = AbsenceSuivie(eleve, 10, 11);
  // CreerAbsence made this follow-up by itself; the test has not created any yet.
  ASSERT_EQ(DonnerNombreSuivis(), 1u);
  EXPECT_EQ(Lu(1).Source, absence);
  EXPECT_FALSE(CreerSuiviVide(GSS_Absence, absence));  // a second empty one collides
  // ModifierRegleSuivi acts on the current follow-up, which SurReference sets to record 1 while
  // the function runs.
  ASSERT_TRUE(TableSuivi().SurReference(1, [] { return ModifierRegleSuivi(1); }));
  EXPECT_EQ(EstSuiviDeSourceRegle(GSS_Absence, absence), 1);
  // The next source in key 2 order is settled: a source without follow-ups still answers 0.
  EXPECT_EQ(EstSuiviDeSourceRegle(GSS_Absence, absence - 1), 0);
  EXPECT_EQ(EstSuiviDeSourceRegle(GSS_Retard, 0), 0);
  // Differing only in the settled flag, the indicator or the mark, two creations collide.
  TArticleSuivi s = Suivi(GSS_Absence, absence);
  s.Regle = 1;
  s.Indicateur = 3;
  s.RepereCourrier.Ecrire("X");
  EXPECT_FALSE(CreerSuivi(s));
  // A meal absence gets one only when one of its meals is validated.
  const uint32_t prevu = AbsenceRepas(eleve, 3, REPAS_PREVU | REPAS_EFFECTIF);
  // The same flags as the record before plus REPAS_VALIDE, so the validation alone explains the
  // different outcomes below.
  const uint32_t valide = AbsenceRepas(eleve, 4, REPAS_PREVU | REPAS_EFFECTIF | REPAS_VALIDE);
  ASSERT_NE(prevu, 0u);
  ASSERT_NE(valide, 0u);
  EXPECT_FALSE(CreerSuiviVide(GSS_AbsenceRepas, prevu));
  EXPECT_FALSE(CreerSuiviVide(GSS_AbsenceRepas, valide + 1));  // no such record
  EXPECT_TRUE(CreerSuiviVide(GSS_AbsenceRepas, valide));
  // The absence's deletion takes its follow-ups.
  ASSERT_TRUE(PositionnerAbsence(absence));
  SupprimerAbsence();
  // Two follow-ups existed, the absence's and the validated meal absence's. Only the second is
  // left.
  EXPECT_EQ(DonnerNombreSuivis(), 1u);
}

// A lateness imported from another base in the place of a local one takes over the local one's
// follow-ups that carry a send, under its own number.
TEST_F(Suivis, AnImportedLatenessTakesTheSentFollowUpsOfTheLocalOneItReplaces) {
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t locale = NouveauRetard(eleve, Place(2, 3));
  ASSERT_NE(locale, 0u);
  TArticleSuivi envoye = Suivi(GSS_Retard, locale);
  // The send is what makes this follow-up move to the imported lateness; the mark R-7 serves to
  // recognise it at the end.
  envoye.ActionEnvoi = 2;
  envoye.RepereCourrier.Ecrire("R-7");
  ASSERT_NE(Cree(envoye), 0u);
  TTranslateurCle translateur;
  // Student 70 of the other base is the local student, so the imported record, with the same
  // place, meets the existing lateness.
  translateur.AjouterTraduction(".ELE", 70, eleve);
  TImportateurAutreBase import{TFormeImportateur::AbsencesRetards, translateur};
  TArticleRetard autre{};
  autre.Eleve = 70;
  autre.Place = Place(2, 3);
  autre.Duree = 25;
  ASSERT_TRUE(ImporterArticleAutreBase(".RET", reinterpret_cast<const uint8_t*>(&autre), 12, import));
  // The import records the correspondence of the lateness it handled, number 12 in the other base,
  // so the local number can be asked for here.
  const uint32_t importe = TraduireReferenceImport(translateur, ".RET", 12);
  ASSERT_NE(importe, 0u);
  // Still one lateness: the imported one replaced the local one instead of being added beside it.
  EXPECT_EQ(DonnerNombreRetards(), 1u);
  std::vector<std::string> reperes;
  ParcourirSuivisDeSource(GSS_Retard, importe, TFiltreLettres::Toutes, [&] {
    // The test on the action leaves out any empty follow-up of the lateness. Returning false
    // afterwards lets the walk go on, so a second copy of R-7 would be seen.
    if (SuiviCourant().ActionEnvoi == 2) reperes.push_back(SuiviCourant().RepereCourrier.Lire());
    return false;
  });
  EXPECT_EQ(reperes, std::vector<std::string>{"R-7"});
}

TEST_F(Suivis, ActionsMustExistAndRemovingTheLetterTypeEmptiesTheMark) {
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t absence = AbsenceSuivie(eleve, 10, 11);
  TArticleSuivi s = Suivi(GSS_Absence, absence);
  // A new base has twelve actions, so 40 names none and, with no answer either, the creation is
  // refused.
  s.ActionEnvoi = 40;  // none
  EXPECT_FALSE(CreerSuivi(s));
  // ActionEnvoi is still 40, yet the creation now succeeds: an existing answering action is
  // enough.
  s.ActionReponse = 8;  // the answer exists
  s.LettreType = 3;
  s.RepereCourrier.Ecrire("R-1");
  const uint32_t n = Cree(s);
  ASSERT_NE(n, 0u);
  const uint32_t ident = TableSuivi().DonnerIdent(n);
  // Setting the letter type to 0 has a second effect, as the mark is emptied with it.
  EXPECT_EQ(Requete(0x80660208, ident, essai::AbsencesDeTest::Entier(0)), 1);
  EXPECT_EQ(uint32_t(Lu(n).LettreType), 0u);
  EXPECT_EQ(Lu(n).RepereCourrier.Lire(), "");
  EXPECT_EQ(Requete(0x80660208, ident, essai::AbsencesDeTest::Entier(9)), 1);
  EXPECT_EQ(uint32_t(Lu(n).LettreType), 9u);  // a table no unit serves keeps the ident
  EXPECT_EQ(Requete(0x80660000, 0, {}), 1);
  // The settled flag is sent as a single byte, unlike the letter type, which Entier puts into a
  // whole integer.
  EXPECT_EQ(Requete(0x80660201, ident, {1}), 1);
  EXPECT_EQ(Lu(n).Regle, 1);
}

TEST_F(Suivis, TheCreationRequestNeedsItsSourceActionsAndStaffButDropsUnknownLetterTypes) {
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t retard = NouveauRetard(eleve, 12);
  ASSERT_NE(retard, 0u);
  const uint32_t avant = DonnerNombreSuivis();
  std::vector<uint8_t> o(280, 0);
  o[0] = GSS_Retard;
  // The request gives the source by ident; the follow-up created from it must hold the record
  // number, checked on Source at the end.
  octets_le::EcrireU32(o.data() + 4, TableRetard().DonnerIdent(retard));
  octets_le::EcrireU32(o.data() + 8, 2);  // the letter
  octets_le::EcrireU32(o.data() + 16, 0);
  octets_le::EcrireDouble(o.data() + 32, 40000.25);
  EcrireTexteCourt(o.data() + 48, 80, "M. DURAND");
  // The comment has room for 50 characters and spans 210 to 260, with the settled flag just after
  // at 261. The mark, of 12 characters, runs from 263 to 275.
  EcrireTexteCourt(o.data() + 210, 50, "Appel");
  o[261] = 1;
  EcrireTexteCourt(o.data() + 263, 12, "R-9");
  struct Cas {
    size_t offset;
    uint32_t valeur;
  };
  // Each case starts from a fresh copy of the valid request and spoils one reference, so a refusal
  // can only come from that offset. The valid request is sent last and must pass unchanged.
  for (const Cas& c : {Cas{4, 999}, Cas{8, 999}, Cas{24, 5}, Cas{12, 999}}) {
    std::vector<uint8_t> mauvais = o;
    octets_le::EcrireU32(mauvais.data() + c.offset, c.valeur);
    EXPECT_EQ(Requete(0x80660100, 0, mauvais), 0) << c.offset;
  }
  EXPECT_EQ(DonnerNombreSuivis(), avant);
  ASSERT_EQ(Requete(0x80660100, 0, o), 1);
  const TArticleSuivi s = SuiviCourant();
  EXPECT_EQ(s.GenreSource, GSS_Retard);
  EXPECT_EQ(s.Source, retard);
  EXPECT_EQ(uint32_t(s.ActionEnvoi), 2u);
  EXPECT_EQ(s.InterlocuteurEnvoi.Lire(), "M. DURAND");
  EXPECT_EQ(s.Commentaire.Lire(), "Appel");
  EXPECT_EQ(s.Regle, 1);
  EXPECT_EQ(s.RepereCourrier.Lire(), "R-9");
}

TEST_F(Suivis, CopiesLatestFollowUpsAndCancelledAnswers) {
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t p = AbsenceSuivie(eleve, 10, 11), q = AbsenceSuivie(eleve, 30, 31);
  // P: its empty follow-up, a telephone call and a letter answered.
  TArticleSuivi s = Suivi(GSS_Absence, p);
  s.ActionEnvoi = 1;
  s.DateEnvoi = 40000;
  const uint32_t appel = Cree(s);
  // The same variable is reused, so the letter keeps the date 40000 of the call. The equal dates
  // are what the tie below depends on.
  s.ActionEnvoi = 2;
  s.LettreType = 4;
  s.ActionReponse = 7;
  const uint32_t lettre = Cree(s);
  // One check for both creations: with such small numbers the product is 0 only if one of them
  // failed.
  ASSERT_NE(appel * lettre, 0u);
  EXPECT_EQ(CompterSuivisDeSource(GSS_Absence, p), 3u);
  // With true as last argument the empty follow-up is left out: 3 - 1 = 2.
  EXPECT_EQ(CompterSuivisDeSource(GSS_Absence, p, TFiltreLettres::Toutes, true), 2u);
  // Equal dates: the first in key 2 order (the telephone, action 1) wins.
  EXPECT_EQ(DonnerDernierSuiviDeSource(GSS_Absence, p, TFiltreLettres::Toutes, false), appel);
  // With true, only follow-ups that have an answer are considered, and the letter is the only one.
  EXPECT_EQ(DonnerDernierSuiviDeSource(GSS_Absence, p, TFiltreLettres::Toutes, true), lettre);
  EXPECT_TRUE(SourceASuiviAvecReponse(GSS_Absence, p));
  EXPECT_FALSE(SourceASuiviAvecReponse(GSS_Absence, q));
  const uint32_t identAvant = TableSuivi().DonnerIdent(lettre);
  CopierSuivisAbsence(p, q);
  EXPECT_EQ(CompterSuivisDeSource(GSS_Absence, q), 3u);  // its own empty one and two copies
  EXPECT_EQ(CompterSuivisDeSource(GSS_Absence, q, TFiltreLettres::Toutes, true), 2u);
  // Copies receive new idents, later than that of the original, instead of sharing it.
  EXPECT_GT(TableSuivi().DonnerIdent(DonnerDernierSuiviDeSource(GSS_Absence, q, TFiltreLettres::Toutes, true)),
            identAvant);
  // Letter kinds: a letter of kind 21 is left out of the count that asks so.
  CrochetsSuivi().GenreLettreType.Installer("essai", [](uint32_t) -> uint8_t { return 21; });
  // P has one follow-up with a letter type. The installed function gives it kind 21, so it counts
  // with false and disappears with true.
  EXPECT_EQ(CompterLettresSuivisEvenement(GSS_Absence, p, false), 1u);
  EXPECT_EQ(CompterLettresSuivisEvenement(GSS_Absence, p, true), 0u);
  EXPECT_EQ(CompterLettresSuivisEvenement(5, p, false), 0u);
  // Cancelling the answer: cleared on a follow-up that was sent, the follow-up deleted otherwise.
  ASSERT_TRUE(TableSuivi().SurReference(lettre, [] { return AnnulerReponseSuivi(), true; }));
  EXPECT_EQ(uint32_t(Lu(lettre).ActionReponse), 0u);
  EXPECT_EQ(uint32_t(Lu(lettre).ActionEnvoi), 2u);
  TArticleSuivi reponse = Suivi(GSS_Absence, p);
  // An answer without any send: once the answer is cancelled nothing would remain, so the record
  // itself goes.
  reponse.ActionReponse = 9;
  const uint32_t seule = Cree(reponse);
  ASSERT_NE(seule, 0u);
  ASSERT_TRUE(TableSuivi().SurReference(seule, [] { return AnnulerReponseSuivi(), true; }));
  EXPECT_FALSE(TableSuivi().Existe(seule));
}

TEST_F(Suivis, AnImportKeepsAZeroReferenceAndStopsOnAnUnknownOne) {
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t absence = AbsenceSuivie(eleve, 10, 11);
  TTranslateurCle translateur;
  // Correspondences are kept per table key: 50 is known as an absence and 60 as an action.
  // Everything else in the other base is unknown here.
  translateur.AjouterTraduction(".ABE", 50, absence);
  translateur.AjouterTraduction(".ADS", 60, 1);
  TImportateurAutreBase importateur{.Forme = TFormeImportateur::AbsencesRetards, .Translateur = translateur};
  TArticleSuivi autre = Suivi(GSS_Absence, 50);
  autre.ActionEnvoi = 60;
  autre.LettreType = 70;  // no correspondence: dropped
  autre.DateEnvoi = 40000;
  EXPECT_TRUE(ImporterArticleAutreBase(".SUI", reinterpret_cast<const uint8_t*>(&autre), 1, importateur));
  ASSERT_EQ(DonnerNombreSuivis(), 2u);
  EXPECT_EQ(uint32_t(SuiviCourant().Source), absence);
  EXPECT_EQ(uint32_t(SuiviCourant().ActionEnvoi), 1u);
  // An unknown letter type is reset to 0 and the follow-up kept, whereas an unknown source or
  // action makes the import fail below. The answer, 0 from the start, needs no correspondence.
  EXPECT_EQ(uint32_t(SuiviCourant().LettreType), 0u);
  EXPECT_EQ(uint32_t(SuiviCourant().ActionReponse), 0u);
  struct Cas {
    uint8_t genre;
    uint32_t source, action;
  };
  // One unknown reference per case: 50 is registered for absences but not for student events, 51
  // is no known absence and 61 no known action.
  for (const Cas& c : {Cas{GSS_EvenementEleve, 50, 60}, Cas{GSS_Absence, 51, 60}, Cas{GSS_Absence, 50, 61}}) {
    TArticleSuivi x = Suivi(c.genre, c.source);
    x.ActionEnvoi = c.action;
    // Another date than the follow-up already imported, so that a refusal is not due to a
    // duplicate of it.
    x.DateEnvoi = 40001;
    EXPECT_FALSE(ImporterSuivi(x, importateur)) << int(c.genre) << " " << c.source << " " << c.action;
  }
  EXPECT_EQ(DonnerNombreSuivis(), 2u);
}

TEST_F(Suivis, EachSmsRecipientGetsAFollowUpAndLetterKindsFilterTheWalks) {
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t retard = NouveauRetard(eleve, 12);
  ASSERT_NE(retard, 0u);
  ASSERT_EQ(CompterSuivisDeSource(GSS_Retard, retard), 1u);  // its empty follow-up
  // Two recipients, the second with a text of 90 characters, longer than the 80 a follow-up can
  // hold for a name.
  CrochetsSuivi().DestinatairesSMSEleveCourant.Installer(
      "essai", [] { return std::vector<std::string>{"M. DURAND", std::string(90, '7')}; });
  EnregistrerSMSEnvoyesEleve(GSS_Retard, retard, 5);
  EXPECT_EQ(CompterSuivisSMSDeSource(GSS_Retard, retard), 2u);
  bool long80 = false;
  ParcourirSuivisDeSource(GSS_Retard, retard, TFiltreLettres::Toutes, [&] {
    // The result is accumulated over the whole walk, so the position of the long recipient does
    // not matter.
    long80 |= SuiviCourant().InterlocuteurEnvoi.Lire() == std::string(80, '7');
    return false;
  });
  EXPECT_TRUE(long80);
  // Letters of kinds 15 and 1 (the kind is the letter type's number here).
  CrochetsSuivi().GenreLettreType.Installer("essai", [](uint32_t lettre) { return uint8_t(lettre); });
  for (uint32_t lettre : {15u, 1u}) {
    TArticleSuivi s = Suivi(GSS_Retard, retard);
    s.ActionEnvoi = 2;
    s.LettreType = lettre;
    // Gives 40085 for letter type 15 and 40099 for type 1: the letter outside the filter is the
    // later one, so a search that ignored the filter would return it.
    s.DateEnvoi = 40100 - lettre;
    ASSERT_TRUE(CreerSuivi(s));
  }
  struct Cas {
    TFiltreLettres filtre;
    uint32_t suivis;
  };
  // Five in all: the empty follow-up, two SMS and two letters. The three without a letter count
  // everywhere except among kinds 14 to 16, which leaves 3 + 1 = 4 for each of the last two
  // filters.
  for (const Cas& c : {Cas{TFiltreLettres::Toutes, 5}, Cas{TFiltreLettres::Lettres14A16, 1},
                       Cas{TFiltreLettres::AutresLettres, 4}, Cas{TFiltreLettres::Lettres0A2, 4}})
    EXPECT_EQ(CompterSuivisDeSource(GSS_Retard, retard, c.filtre), c.suivis) << int(c.filtre);
  // The latest letter among kinds 14 to 16 is the one of kind 15, though kind 1 is later.
  const uint32_t dernier = DonnerDernierSuiviDeSource(GSS_Retard, retard, TFiltreLettres::Lettres14A16, false);
  ASSERT_NE(dernier, 0u);
  EXPECT_EQ(uint32_t(Lu(dernier).LettreType), 15u);
  // The lateness' deletion takes all five.
  ASSERT_TRUE(TableRetard().SurReference(retard, [] { return SupprimerRetard(), true; }));
  EXPECT_EQ(CompterSuivisDeSource(GSS_Retard, retard), 0u);
}

}  // namespace
}  // namespace korvale
