/*
 * Checks what is derived from a student's record: formatted names, class labels, a spaced mobile
 * number, the mark that makes up the current roll, list collectors and canteen days. Most tests
 * create students through the shared fixture and then call functions that take no student, so they
 * work on whichever record is current at that moment. Tests that need memberships or regimes use a
 * derived fixture whose AvantBase starts those units ahead of the base. Steps passed to the walks
 * answer false to go on to the next student.
 */
#include "domain/structure/KorEleveNoms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorRegimeEleve.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorEleveParcours.h"
#include "database/xi/Xi.h"
#include "tests/domain/reference/AppartenancesDeTest.h"
#include "tests/domain/structure/EleveDeTest.h"
#include "tests/network/orders/ServeurFactice.h"

namespace korvale {
namespace {

using essai::Eleve;

// One student is created per row and named while still current. The rows cover an absent first
// name, several words in one first name, a second first name and a format with no output.
TEST_F(Eleve, NamesInEveryFormat) {
  struct Cas {
    const char *nom, *prenom, *prenom2;
    uint8_t format;
    const char* attendu;
  };
  // An absent first name leaves no separator behind in formats 2, 3, 4, 6 and 7, while format 5
  // gives "D.". Format 8 takes the first word after the leading spaces, format 9 the last word of
  // the second first name, and format 10 joins both first names. Format 11 gives an empty text.
  // "MARIE ANNE" is reduced to "Marie" in format 2, but "LI NA" keeps both words in format 3 and
  // becomes "Li na".
  const Cas cas[] = {
      {"DUPONT", "jean-pierre", "", 2, "DUPONT Jean-Pierre"}, {"DUPONT", "jean-pierre", "", 3, "Jean-Pierre DUPONT"},
      {"DUPONT", "jean-pierre", "", 4, "DUPONT J."},          {"DUPONT", "jean-pierre", "", 5, "DJ"},
      {"DUPONT", "jean-pierre", "", 6, "DUPONT.jean-pierre"}, {"DUPONT", "jean-pierre", "", 7, "DUPONT_jean-pierre"},
      {"DUPONT", "", "", 2, "DUPONT"},                        {"DUPONT", "", "", 3, "DUPONT"},
      {"DUPONT", "", "", 4, "DUPONT"},                        {"DUPONT", "", "", 5, "D."},
      {"DUPONT", "", "", 6, "DUPONT"},                        {"DUPONT", "", "", 7, "DUPONT"},
      {"DUPONT", "jean", "", 11, ""},                         {"DUPONT", "  Anne Marie ", "", 8, "Anne"},
      {"DUPONT", "Eva", "Anne Sophie", 9, "Sophie"},          {"DUPONT", "Eva", "Anne", 9, "Anne"},
      {"DUPONT", "Eva", "Anne", 10, "Eva Anne"},              {"DUPONT", "MARIE ANNE", "", 2, "DUPONT Marie"},
      {"DUPONT", "LI NA", "", 3, "Li na DUPONT"}};
  double naissance = 40000;
  for (const Cas& c : cas) {
    // Name, first name and birth date together must be unique, so the date moves on by one for
    // each row. Without it the second DUPONT jean-pierre would be refused.
    TArticleEleve a = Modele(c.nom, c.prenom, ++naissance);
    a.Prenom2.Ecrire(c.prenom2);
    ASSERT_NE(Creer(a), 0u);
    EXPECT_EQ(DonnerNomEleve(c.format), c.attendu) << c.prenom << " " << int(c.format);
  }
  std::string p1, p2, p3;
  // The first two words go to p1 and p2 and all that remains goes to p3, so four words give "Marie
  // Louis" in the third. A leading space is not a separator: " Jean" stays whole in p1 and the
  // other two are emptied of the earlier result.
  SeparerPrenoms("Jean Paul Marie Louis", p1, p2, p3);
  EXPECT_EQ(std::vector<std::string>({p1, p2, p3}), (std::vector<std::string>{"Jean", "Paul", "Marie Louis"}));
  SeparerPrenoms(" Jean", p1, p2, p3);
  EXPECT_EQ(std::vector<std::string>({p1, p2, p3}), (std::vector<std::string>{" Jean", "", ""}));
}

// Class names over the class and membership units: at a date, the last one over a window, a
// history student's kept label (the group labels, over the whole domain, are in
// tests/domain/CrochetsDomaineTest.cpp).
class ClassesEleve : public Eleve {
 protected:
  // The membership units have to be started before the base is made, since a table registered
  // afterwards does not belong to it.
  void AvantBase() override { essai::AppartenancesDeTest::Demarrer(); }
  essai::AppartenancesDeTest appartenances;
};

TEST_F(ClassesEleve, ClassLabelsAtADateOverAWindowAndOfAHistoryStudent) {
  const uint32_t sixieme = essai::AppartenancesDeTest::Classe("6A");
  const uint32_t cinquieme = essai::AppartenancesDeTest::Classe("5B");
  ASSERT_NE(Creer("DUPONT", "Jean"), 0u);
  const uint32_t eleve = table->NumeroCourant();
  // In 6A for the first hundred days of the year, in 5B for the rest.
  const double S = DonnerDebutAnneeScolaireClasses();
  // Both ends of a period are included. The first ends on S + 99 and the second begins on S + 100,
  // so no day is without a class and none has two.
  ASSERT_TRUE(AffecterEleveAClasse(eleve, sixieme, S, S + 99));
  ASSERT_TRUE(AffecterEleveAClasse(eleve, cinquieme, S + 100, S + 364));
  // The label functions below take no student. They answer for the record read here.
  ASSERT_TRUE(LireArticleXi(table->Xi(), eleve));
  struct {
    double Date;
    const char* Attendu;
  } const ALaDate[] = {{S, "6A"}, {S + 99, "6A"}, {S + 100, "5B"}, {S + 364, "5B"}, {S - 1, ""}, {S + 365, ""}};
  // The rows sit on both sides of each limit: S + 99 is still 6A, S + 100 is already 5B, and S - 1
  // and S + 365 fall outside both periods and give an empty text. A failure prints the offset from
  // S.
  for (const auto& c : ALaDate) EXPECT_EQ(DonnerNomClasseEleveALaDate(c.Date), c.Attendu) << c.Date - S;
  // A membership counts as soon as it touches the window. From S + 99 to S + 100 each class has
  // one day, and the later one, 5B, is the answer. A window ending at S + 50 never reaches 5B.
  struct {
    double Debut, Fin;
    const char* Attendu;
  } const Derniere[] = {{S, S + 364, "5B"}, {S, S + 50, "6A"}, {S + 99, S + 100, "5B"}, {S + 400, S + 500, ""}};
  for (const auto& c : Derniere) EXPECT_EQ(DonnerNomDerniereClasseEleve(c.Debut, c.Fin), c.Attendu) << c.Debut - S;
  // The order is that of the periods, not of the alphabet, which would put 5B first.
  EXPECT_EQ(DonnerClassesEleve(S, S + 364), "6A, 5B");
  // A history student: the label kept for him, whatever his memberships.
  ServicesEleve().LibelleClasseHistorique.Installer("essai", [](uint32_t) { return std::string("3EME A 2023"); });
  // The whole record is copied, changed and written back. The same window answered 5B above, so
  // the new result can only come from the history mark and the label service.
  TArticleEleve h = EleveCourant();
  h.Historique = 1;
  ASSERT_TRUE(table->ModifierArticle(reinterpret_cast<const uint8_t*>(&h)));
  EXPECT_EQ(DonnerNomDerniereClasseEleve(S, S + 364), "3EME A 2023");
}

// Ten digits are cut into five pairs. With "061234" the four separators are still written, which
// leaves two spaces after the third pair. The twelve characters of "+33612345678" come back
// unchanged.
TEST_F(Eleve, TheMobileNumberInPairs) {
  for (const auto& [numero, attendu] : std::vector<std::pair<std::string, std::string>>{
           {"0612345678", "06 12 34 56 78"}, {"061234", "06 12 34  "}, {"+33612345678", "+33612345678"}, {"", ""}}) {
    // The number doubles as the first name, which keeps the four students distinct for the
    // uniqueness rule.
    TArticleEleve a = Modele("Martin", numero.empty() ? "vide" : numero);
    a.Portable.Ecrire(numero);
    ASSERT_NE(Creer(a), 0u);
    EXPECT_EQ(DonnerTelephonePortableEleveFormate(), attendu);
  }
}

TEST_F(Eleve, TheCurrentRollMarkCountsAndWalks) {
  for (int i = 0; i < 10; ++i) Creer("Eleve", std::string(1, char('A' + i)));
  EXPECT_EQ(CompterElevesCourants(), 10u);
  // SurIdent runs the step with the given student as the current one. New students start marked,
  // so clearing three of ten leaves seven.
  for (uint32_t ident : {8u, 9u, 10u}) ASSERT_TRUE(table->SurIdent(ident, [] { return MarquerEleveCourant(0); }));
  EXPECT_EQ(CompterElevesCourants(), 7u);
  std::vector<uint32_t> vus;
  // The comma expression notes the ident and then yields false, which keeps the walk going. The
  // walk itself answers false when no step stopped it.
  EXPECT_FALSE(ParcourirElevesCourants([&] { return vus.push_back(table->IdentCourant()), false; }));
  EXPECT_EQ(vus, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7}));
  MarquerTousElevesCourants(false);
  EXPECT_EQ(CompterElevesCourants(), 0u);
  // Restricted to three students, one of them in history: two marked.
  ASSERT_TRUE(table->SurIdent(2, [] { return ModifierHistoriqueEleve(1); }));
  TListeNumerosLocale liste;
  // The list holds record references, not idents, hence the conversion.
  for (uint32_t ident : {1u, 2u, 3u}) AjouterDansListeNumeros(table->DonnerReference(ident), liste.liste);
  RestreindreElevesCourants(liste.liste);
  EXPECT_EQ(CompterElevesCourants(), 2u);
  // The history counts look at the whole table and not at the mark: one student of ten is in
  // history and nine are not, although only two are marked.
  EXPECT_EQ(CompterElevesHistorique(), 1u);
  EXPECT_EQ(CompterElevesNonHistorique(), 9u);
  EXPECT_FALSE(ParcourirElevesSelonCourrierResponsables([] { return true; }, 3));
  // The same-value family: equal values, one different, an empty list.
  EXPECT_TRUE(OntElevesMemeSexe(liste.liste));
  ASSERT_TRUE(table->SurIdent(3, [&] { return table->ModifierChamp(ChampEleve::Sexe, "\x01", 0x0206); }));
  EXPECT_FALSE(OntElevesMemeSexe(liste.liste));
  TListeNumerosLocale vide;
  // An empty list has no common value, so the answer is false rather than true.
  EXPECT_FALSE(OntElevesMemeSexe(vide.liste));
}

TEST_F(Eleve, CollectorStepsAndTheDeletionOfACountry) {
  for (const char* nom : {"Carre", "Alain", "Bernard"}) {
    TArticleEleve a = Modele(nom, "X");
    a.Nationalite = std::string(nom) == "Alain" ? 6 : 5;  // no country unit: kept as they stand
    Creer(a);
  }
  TListeNumerosLocale numeros, rangs;
  // Both collectors must answer false here. If the first answered true, the || would skip the
  // second for that student.
  ParcourirEleves([&] { return AjouterEleveCourantDansListe(numeros.liste) || AjouterRangEleveCourantDansListe(rangs.liste); });
  EXPECT_EQ(numeros.liste.nombre, 3u);
  ASSERT_EQ(rangs.liste.nombre, 3u);
  // Positions in a list start at 1, so 3 is the last of three elements.
  EXPECT_EQ(DonnerElementListeNumeros(rangs.liste, 3), 3u);
  std::vector<uint32_t> vus;
  // The step clears the very field the walk selects on. Students 1 and 3 are both still visited,
  // so changing the current record does not make the walk lose its place, and student 2 with
  // nationality 6 is left alone.
  ParcourirElevesDeNationalite(5, [&] { return vus.push_back(table->IdentCourant()), EffacerNationaliteEleveCourant(); });
  EXPECT_EQ(vus, (std::vector<uint32_t>{1, 3}));
  EXPECT_EQ(Lire(1).Nationalite, 0u);
  EXPECT_EQ(Lire(2).Nationalite, 6u);
  EXPECT_EQ(Lire(3).Nationalite, 0u);
}

// The regimes' unit beside the students': it says which meals a regime serves.
class EleveRegime : public essai::Eleve {
 protected:
  // Started before the base so that the regime table is one of its tables and a student's
  // reference can be resolved.
  void AvantBase() override { InitialiserRegimeEleve(); }
};

TEST_F(EleveRegime, AStudentEatsOnTheDaysItsRegimeAndItsCanteenDaysSay) {
  ASSERT_TRUE(CreerRegimeEleve("Midi seulement", PRESTATION_DEMI_PENSION, false));  // lunch only
  TArticleEleve a = Modele("Martin", "Anne");
  // The regime just created is the current record of its table, and its number is what the student
  // refers to.
  a.RegimeCourant = TableRegimeEleve().NumeroCourant();
  a.Cantine[2] = 3;     // Wednesday, lunch and evening
  Creer(a);
  const uint32_t e = table->NumeroCourant();
  const double mercredi = 46008;  // Wednesday 17 December 2025
  // The weekday of the date picks the canteen entry, with Monday at 0. Wednesday reads Cantine[2],
  // and so does the date seven days later, while Thursday reads Cantine[3], which holds nothing.
  EXPECT_TRUE(EleveMangeLeJour(e, 0, mercredi));
  EXPECT_TRUE(EleveMangeLeJour(e, 0, mercredi + 7));
  EXPECT_FALSE(EleveMangeLeJour(e, 0, mercredi + 1));
  // Regime and canteen day must both allow the meal: Wednesday's 3 includes the evening, yet the
  // answer is no.
  EXPECT_FALSE(EleveMangeLeJour(e, 1, mercredi));  // the regime serves no evening meal
  EXPECT_FALSE(EleveMangeLeJour(e, 8, mercredi));
}

}  // namespace
}  // namespace korvale
