/*
 * Checks the contacts a student can have at ranks 1 to 3, along the two paths that create them:
 * CreerTelephone, which takes the student's record number, and a binary request, which takes the
 * student's ident. The tests first create their students through the fixture, then compare the
 * table, the counter and the captured reply. The last two feed raw little-endian records to the
 * file conversions, where the student is stored as an ident and becomes a record number in memory.
 */
#include "domain/reference/KorTelephoneEleve.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "domain/structure/KorEleveCreation.h"
#include "foundation/objects/Flux.h"
#include "foundation/objects/Version.h"
#include "tests/domain/structure/EleveDeTest.h"
#include "tests/network/orders/ServeurFactice.h"

namespace korvale {
namespace {

class TelephoneEleve : public essai::Eleve {
 protected:
  void AvantBase() override { InitialiserTelephoneEleve(); }
  void TearDown() override {
    essai::Eleve::TearDown();
    // The request handlers are registered outside the fixture object, so they are set back to null
    // here, after the student fixture has been taken down; otherwise they would carry over into
    // the next test of the same process.
    EnregistrerRequete(0x802B0100, 0, nullptr);
    EnregistrerFamilleRequetes(0x2B0000, 0, nullptr);
  }
  // Returned by reference from slot 37 of the base's counters. It stands at 3 after three
  // contacts, which is why the next one created gets ident 4.
  int32_t& Compteur() { return DonnerInfosBase(0).Compteurs[37]; }
};

TEST_F(TelephoneEleve, OneContactOfEachRankAndTheyGoWithTheStudent) {
  Creer("Martin", "Anne");
  const uint32_t anne = table->NumeroCourant();
  Creer("Durand", "Paul");
  for (uint32_t rang : {1u, 2u, 3u}) EXPECT_TRUE(CreerTelephone(anne, rang, "Mere", "0102030405", "", "0612"));
  // Rank 2 is already taken for this student, so the call is refused and the counter below stays
  // at 3.
  EXPECT_FALSE(CreerTelephone(anne, 2, "Encore", "", "", ""));
  EXPECT_EQ(Compteur(), 3);
  EXPECT_FALSE(CreerTelephone(anne + 10, 1, "Personne", "", "", ""));  // no such student
  // By request: the student's ident, then the rank and texts.
  std::vector<uint8_t> d(120, 0);
  // Paul's ident is 2, as the second student created. The request carries this ident, not the
  // record number that CreerTelephone takes.
  octets_le::EcrireU32(d.data(), 2);
  octets_le::EcrireU32(d.data() + 4, 1);
  EcrireTexteCourt(d.data() + 8, 45, "Oncle");
  // Must exist before the request is sent, since the reply is read from its list of captured
  // answers.
  EtatEnvoiDeTest envoi;
  EXPECT_EQ(Requete(0x802B0100, 0, d), 1);
  ASSERT_EQ(envoi.serveur.reponses.size(), 1u);
  // One success byte, then the new ident 4 in little-endian form. The explicit length 5 keeps the
  // three zero bytes, at which a plain literal would stop.
  EXPECT_EQ(envoi.serveur.reponses[0].donnees, std::string("\x01\x04\0\0\0", 5));
  ASSERT_TRUE(RechercherEleve(1));
  EXPECT_EQ(CompterTelephonesEleveCourant(), 3u);
  ASSERT_TRUE(PositionnerTelephoneEleveCourant(2));
  EXPECT_EQ(TelephoneCourant().Portable.Lire(), "0612");
  std::vector<uint32_t> rangs;
  ParcourirTelephonesEleveCourant([&] { return rangs.push_back(TelephoneCourant().Rang), false; });
  EXPECT_EQ(rangs, (std::vector<uint32_t>{1, 2, 3}));
  // Deleted with the student; the other student's contact stays.
  ASSERT_TRUE(RechercherEleve(1));
  // Acts on the current student, hence the search just before it. Of the four contacts, Anne's
  // three go and Paul's one remains.
  SupprimerEleve();
  EXPECT_EQ(TableTelephone().Nombre(), 1u);
  ASSERT_TRUE(RechercherEleve(2));
  EXPECT_EQ(CompterTelephonesEleveCourant(), 1u);
}

// Ranks other than 1 to 3 are refused, by routine and by request: nothing stored, the counter
// unchanged, the answer the failure with the current ident.
TEST_F(TelephoneEleve, ARankOutsideOneToThreeIsRefused) {
  Creer("Martin", "Anne");
  const uint32_t anne = table->NumeroCourant();
  // 0 and 4 sit just outside the two bounds; 0xFFFFFFFF is what -1 becomes as an unsigned value,
  // so a signed comparison with the upper bound alone would let it through.
  for (uint32_t rang : {0u, 4u, 9u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(rang);
    EXPECT_FALSE(CreerTelephone(anne, rang, "Mere", "0102030405", "", ""));
    std::vector<uint8_t> d(120, 0);
    octets_le::EcrireU32(d.data(), 1);
    octets_le::EcrireU32(d.data() + 4, rang);
    EcrireTexteCourt(d.data() + 8, 45, "Oncle");
    // Declared inside the loop so that each rank starts with an empty list of replies and the size
    // of 1 checked below holds on each turn.
    EtatEnvoiDeTest envoi;
    EXPECT_EQ(Requete(0x802B0100, 0, d), 0);
    ASSERT_EQ(envoi.serveur.reponses.size(), 1u);
    EXPECT_EQ(envoi.serveur.reponses[0].donnees.substr(0, 1), std::string("\0", 1));
    EXPECT_EQ(TableTelephone().Nombre(), 0u);
    EXPECT_EQ(Compteur(), 0);
  }
  // The upper bound itself is accepted, and the refusals before it did not block later creations
  // for the same student.
  EXPECT_TRUE(CreerTelephone(anne, 3, "Mere", "0102030405", "", ""));
}

TEST_F(TelephoneEleve, AnOlderContactHasNoMobileNumberAndIsSavedInTheCurrentLayout) {
  Creer("Martin", "Anne");
  // Asks for the layout that applies to version 9.5, whose records take 104 bytes against 124 in
  // the current one.
  const TDispositionFichier& ancienne = TableTelephone().DispositionDeVersion({"", 9, 5, 0, 0});
  ASSERT_EQ(ancienne.Taille, 104);
  std::vector<uint8_t> fichier(104, 0);
  octets_le::EcrireU32(fichier.data(), 6);
  octets_le::EcrireU32(fichier.data() + 4, 1);  // the student's ident
  octets_le::EcrireU32(fichier.data() + 8, 2);
  // A short text takes one length byte plus its capacity: 12 + 1 + 45 = 58, where the next text
  // starts.
  EcrireTexteCourt(fichier.data() + 12, 45, "Voisin");
  EcrireTexteCourt(fichier.data() + 58, 20, "0102");
  fichier[100] = 1;
  fichier[101] = 1;
  TArticleTelephone a;
  a.Position = 0;
  ASSERT_TRUE(TableTelephone().VersMemoire(ancienne, fichier.data(), reinterpret_cast<uint8_t*>(&a), 0));
  // The file held ident 1; the conversion has replaced it with the student's record number.
  // VersFichier does the reverse further down, where offset 4 holds 1 again.
  EXPECT_EQ(a.Eleve, table->DonnerReference(1));
  EXPECT_EQ(a.Identite.Lire(), "Voisin");
  EXPECT_EQ(a.Portable.Lire(), "");
  EXPECT_EQ(a.SMSPersonnel, 1);
  EXPECT_EQ(a.SMSProfessionnel, 1);
  std::vector<uint8_t> courant(TableTelephone().DispositionCourante().Taille);
  ASSERT_EQ(courant.size(), 124u);
  ASSERT_TRUE(TableTelephone().VersFichier(TableTelephone().DispositionCourante(), reinterpret_cast<uint8_t*>(&a),
                                           courant.data(), 1));
  EXPECT_EQ(octets_le::LireU32(courant.data() + 4), 1u);
  // The two flags were at 100 and 101 in the older layout and are now 21 bytes further, at 121 and
  // 122.
  EXPECT_EQ(courant[121], 1);
  EXPECT_EQ(courant[122], 1);
}

TEST_F(TelephoneEleve, AMonoFileContactOfAnUnknownStudentIsDropped) {
  Creer("Martin", "Anne");
  std::string octets;
  for (const uint32_t eleve : {1u, 99u, 0u}) {
    std::vector<uint8_t> f(124, 0);
    // The contact idents become 6, 104 and 5, so the one that survives can be recognised: 6, the
    // contact of student 1.
    octets_le::EcrireU32(f.data(), 5 + eleve);
    octets_le::EcrireU32(f.data() + 4, eleve);
    octets_le::EcrireU32(f.data() + 8, 1);
    octets.append(reinterpret_cast<const char*>(f.data()), f.size());
  }
  TFluxMemoire flux(octets);
  TableTelephone().FormeMonoFichier().Lire(flux, 3, TypeVersion{"", 10, 0, 0, 0});
  EXPECT_EQ(TableTelephone().Nombre(), 1u);
  // Dropping the contacts of students 99 and 0 is a normal outcome of the load and leaves no
  // conversion error behind.
  EXPECT_EQ(TableTelephone().PrendreErreursConversion(), nullptr);
  ASSERT_TRUE(TableTelephone().RechercherParIdent(6));
  EXPECT_EQ(TelephoneCourant().Eleve, table->DonnerReference(1));
}

}  // namespace
}  // namespace korvale
