/*
 * Checks how a student is recognised by various identifiers, how an exit date is set, and what
 * happens to memberships when the school year is moved. Matching is tried on the local table and
 * on records from another base, whose idents are noted in a translator. Exit dates are sent mostly
 * as binary requests, with services replaced by small functions that supply a date or record the
 * calls. The year tests refill the same memberships before each move and compare what the student
 * belongs to around the limits.
 */
#include "domain/structure/KorEleveScolarite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "domain/structure/KorEleveIdentification.h"
#include "foundation/text/TranslateurCle.h"
#include "tests/domain/reference/AppartenancesDeTest.h"
#include "tests/domain/structure/EleveDeTest.h"
#include "tests/network/orders/ServeurFactice.h"

namespace korvale {
namespace {

using essai::Eleve;

// ---------------------------------------------------------------- identification

TEST_F(Eleve, IdentityNationalIdentifierAndRegistryNumbersFindTheirStudent) {
  TArticleEleve a = Modele("Martin", "Anne", 40000);
  a.INE.Ecrire("1234567890123");
  a.ELENOET = 77;
  a.CodeRNE.Ecrire("0750001A");
  Creer(a);
  Creer("Durand", "Paul");
  // Names are compared without regard to case, but the birth date must be equal: one day more
  // finds nobody. A successful search also makes the student found the current one, which the next
  // line relies on.
  EXPECT_TRUE(RechercherEleveParIdentite("MARTIN", "anne", 40000));
  EXPECT_EQ(table->IdentCourant(), 1u);
  EXPECT_FALSE(RechercherEleveParIdentite("Martin", "Anne", 40001));
  EXPECT_TRUE(RechercherEleveParIdentifiantNational("1234567890123XY"));  // its first 13
  EXPECT_EQ(table->IdentCourant(), 1u);
  // Another base's records: by identity, then national identifier, then ELENOET and school.
  TTranslateurCle translateur;
  // Same identity in other capitals, so the first criterion is enough. The translator then maps
  // ident 501 of the other base to Anne's record reference here.
  TArticleEleve autre = Modele("MARTIN", "ANNE", 40000);
  TrouverEleveCorrespondant(autre, 501, translateur);
  // The changed name defeats the identity search, which leaves the national identifier to decide.
  autre = Modele("Martin-Dupuis", "Anne", 40000);
  autre.INE.Ecrire("1234567890123");
  TrouverEleveCorrespondant(autre, 502, translateur);
  autre = Modele("Inconnu", "", 40000);
  // Neither name nor national identifier helps here. The number 77 is matched together with the
  // school code.
  autre.ELENOET = 77;
  autre.CodeRNE.Ecrire("0750001A");
  TrouverEleveCorrespondant(autre, 503, translateur);
  // Nothing in this record matches, so no translation is entered for 504. That absence is how a
  // caller learns that the student is unknown here.
  autre = Modele("Personne", "", 40000);
  TrouverEleveCorrespondant(autre, 504, translateur);
  const uint32_t anne = table->DonnerReference(1);
  for (uint32_t ident : {501u, 502u, 503u}) {
    uint32_t trouve = 0;
    EXPECT_TRUE(translateur.ChercherTraduction(".ELE", ident, trouve)) << ident;
    EXPECT_EQ(trouve, anne);
  }
  uint32_t rien = 0;
  EXPECT_FALSE(translateur.ChercherTraduction(".ELE", 504, rien));
}

TEST_F(Eleve, ARegistryIdentIsHeldByOneStudentAtMost) {
  Creer("Martin", "Anne");
  Creer("Durand", "Paul");
  const uint32_t a = table->DonnerReference(1), b = table->DonnerReference(2);
  AffecterIdentSconetEleve(1234, a);
  // Giving 1234 to the second student takes it away from the first, whose field falls back to -1.
  // A search by this ident therefore has one possible answer.
  AffecterIdentSconetEleve(1234, b);
  EXPECT_EQ(Lire(1).IdentSconetT, -1);
  EXPECT_EQ(Lire(2).IdentSconetT, 1234);
  uint32_t detenteur = 0;
  EXPECT_TRUE(DonnerEleveDeIdentSconet(1234, detenteur));
  EXPECT_EQ(detenteur, b);
  // The value -1 stands for no ident and may be shared. Once the second student gives up 1234,
  // nobody is found for it.
  AffecterIdentSconetEleve(-1, b);
  AffecterIdentSconetEleve(-1, a);
  EXPECT_EQ(Lire(1).IdentSconetT, -1);
  EXPECT_FALSE(DonnerEleveDeIdentSconet(1234, detenteur));
}

// ---------------------------------------------------------------- exit date

TEST_F(Eleve, AnExitDateIsNeverBeforeTheLastGradedAssignment) {
  const double dixMars = 46091, premierMars = 46082, vingtMars = 46101;
  // Any student's last graded assignment is on 10 March, and the closing service only records its
  // calls, so both the limit and the date passed on can be checked.
  ServicesEleve().DateDernierDevoirEleve.Installer("essai", [=](uint32_t) { return dixMars; });
  std::vector<std::pair<uint32_t, double>> clotures;
  ServicesEleve().CloturerAppartenancesEleve.Installer("essai", [&](uint32_t e, double d) { clotures.emplace_back(e, d); });
  TArticleEleve a = Modele("Martin", "Anne");
  a.MotifSortie = 3;  // no leaving-reason unit: kept as it stands
  Creer(a);
  // The body is a little-endian double for the date followed by one byte.
  std::vector<uint8_t> d(9, 0);
  octets_le::EcrireDouble(d.data(), premierMars);
  d[8] = 1;
  // 1 March (46082) lies before the assignment, so 10 March (46091) is stored. The memberships are
  // closed at that same corrected date and not at the one requested.
  EXPECT_EQ(Requete(0x802A0208, 1, d), 1);
  EXPECT_EQ(Lire(1).DateSortie, dixMars);
  ASSERT_EQ(clotures.size(), 1u);
  EXPECT_EQ(clotures[0].second, dixMars);
  // 20 March is after the assignment and is stored unchanged. The leaving reason is kept.
  octets_le::EcrireDouble(d.data(), vingtMars);
  EXPECT_EQ(Requete(0x802A0208, 1, d), 1);
  EXPECT_EQ(Lire(1).DateSortie, vingtMars);
  EXPECT_EQ(Lire(1).MotifSortie, 3u);
  // Zero means no exit: it is not raised to the assignment's date, and it also clears the leaving
  // reason, from 3 to 0.
  octets_le::EcrireDouble(d.data(), 0);
  EXPECT_EQ(Requete(0x802A0208, 1, d), 1);
  EXPECT_EQ(Lire(1).DateSortie, 0);
  EXPECT_EQ(Lire(1).MotifSortie, 0u);
  // On the server's own screens the user is asked; without an answer nothing changes.
  ASSERT_TRUE(RechercherEleve(1));
  EXPECT_EQ(ControlerDateSortieEleve(false, premierMars), -1);
  EXPECT_FALSE(ModifierDateSortieEleve(false, false, premierMars));
  EXPECT_EQ(Lire(1).DateSortie, 0);
  // The list form answers the students written.
  Creer("Durand", "Paul");
  EtatEnvoiDeTest envoi;
  std::vector<uint8_t> liste(9, 0);
  octets_le::EcrireDouble(liste.data(), vingtMars);
  const std::vector<uint8_t> idents = Liste({1, 2, 9});
  // The list form has the same nine bytes, followed by the list of idents.
  liste.insert(liste.end(), idents.begin(), idents.end());
  EXPECT_EQ(Requete(0x802A023B, 0, liste), 1);
  ASSERT_EQ(envoi.serveur.reponses.size(), 1u);
  // After its first byte the reply holds a 32-bit count and the idents: 2, then 1 and 2. Student 9
  // does not exist and is left out. The length 12 is needed because the text contains zero bytes.
  EXPECT_EQ(envoi.serveur.reponses[0].donnees.substr(1), std::string("\x02\0\0\0\x01\0\0\0\x02\0\0\0", 12));
  EXPECT_EQ(Lire(2).DateSortie, vingtMars);
}

// ---------------------------------------------------------------- the school year moves

// Over the class and group membership units.
class ScolariteEleve : public Eleve {
 protected:
  // The class and group tables must be registered before the base is made.
  void AvantBase() override { essai::AppartenancesDeTest::Demarrer(); }
  // What `eleve` is in at `date` (class, then groups).
  static std::vector<uint32_t> A(uint32_t eleve, double date) {
    // The class is 0 when there is none, so a result of {0} means neither class nor group on that
    // day.
    std::vector<uint32_t> v{DonnerClasseDeEleveALaDate(eleve, date)};
    for (uint32_t groupe : ServicesEleve().GroupesDeEleve(eleve, date, date)) v.push_back(groupe);
    return v;
  }
  essai::AppartenancesDeTest appartenances;
};

TEST_F(ScolariteEleve, MovingTheYearsStartMovesEveryStudentsMemberships) {
  const uint32_t a = essai::AppartenancesDeTest::Classe("6A"), b = essai::AppartenancesDeTest::Classe("6B");
  ASSERT_TRUE(CreerGroupe("G1"));
  const uint32_t g1 = TableGroupe().NumeroCourant();
  ASSERT_TRUE(CreerGroupe("G2"));
  const uint32_t g2 = TableGroupe().NumeroCourant();
  Creer("Martin", "Anne");
  const uint32_t e = table->DonnerReference(1);
  const double O = 46000;
  // Class 6A and group G1 from O to O + 100, class 6B and group G2 from O + 101 to O + 364.
  const auto remplir = [&] {
    // Class 0 over the whole of time removes the class memberships. With both groups withdrawn
    // too, each scenario starts from the same state whatever the previous move left.
    ASSERT_TRUE(AffecterEleveAClasse(e, 0, 0, FIN_DES_TEMPS));
    RetirerEleveDeGroupe(e, g1, 0, FIN_DES_TEMPS);
    RetirerEleveDeGroupe(e, g2, 0, FIN_DES_TEMPS);
    ASSERT_TRUE(AffecterEleveAClasse(e, a, O, O + 100));
    ASSERT_TRUE(AffecterEleveAClasse(e, b, O + 101, O + 364));
    AffecterEleveAGroupe(e, g1, O, O + 100);
    AffecterEleveAGroupe(e, g2, O + 101, O + 364);
    // A failed ASSERT leaves only this lambda, which is why its callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(A(e, O), (std::vector<uint32_t>{a, g1}));
    ASSERT_EQ(A(e, O + 364), (std::vector<uint32_t>{b, g2}));
  };
  // One week earlier: the new first week in 6A and G1; the old last week left.
  ASSERT_NO_FATAL_FAILURE(remplir());
  // The new start comes first, the old one second. The year now runs from O - 7 to O + 357: the
  // added days take what was held on O, and from O + 358 nothing is left.
  DeplacerAnneeScolaireEleves(O - 7, O);
  EXPECT_EQ(A(e, O - 7), (std::vector<uint32_t>{a, g1}));
  EXPECT_EQ(A(e, O - 1), (std::vector<uint32_t>{a, g1}));
  EXPECT_EQ(A(e, O + 357), (std::vector<uint32_t>{b, g2}));
  EXPECT_EQ(A(e, O + 358), (std::vector<uint32_t>{0}));
  EXPECT_EQ(A(e, O + 364), (std::vector<uint32_t>{0}));
  // One week later: the old first week left; the new last week in 6B and G2.
  ASSERT_NO_FATAL_FAILURE(remplir());
  // The year now runs from O + 7 to O + 371. Days O to O + 6 are emptied, and the membership that
  // ended on O + 364 is carried on through the seven added days.
  DeplacerAnneeScolaireEleves(O + 7, O);
  EXPECT_EQ(A(e, O), (std::vector<uint32_t>{0}));
  EXPECT_EQ(A(e, O + 6), (std::vector<uint32_t>{0}));
  EXPECT_EQ(A(e, O + 7), (std::vector<uint32_t>{a, g1}));
  EXPECT_EQ(A(e, O + 365), (std::vector<uint32_t>{b, g2}));
  EXPECT_EQ(A(e, O + 371), (std::vector<uint32_t>{b, g2}));
  EXPECT_EQ(A(e, O + 372), (std::vector<uint32_t>{0}));
  // The same start: nothing.
  ASSERT_NO_FATAL_FAILURE(remplir());
  DeplacerAnneeScolaireEleves(O, O);
  EXPECT_EQ(DonnerRelationsDeEleve(e, 0, FIN_DES_TEMPS).size(), 2u);
}

}  // namespace
}  // namespace korvale
