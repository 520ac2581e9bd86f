/*
 * Tests the correspondences, which link a name pair and a kind from an outside source to the ident
 * of an entity in the base. The tests create them directly, through client requests and through
 * the pending list that EnregistrerCorrespondances commits, then look them up by name or by ident.
 * They also check the file record, the removal that follows an entity's deletion, and the ident
 * counter after a reload. The fixture adds classes, groups and correspondences to the teachers'
 * tables, and frees the pending list, which outlives a test otherwise.
 */
#include "domain/reference/KorCorrespondance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/structure/KorClasse.h"
#include "domain/structure/KorGroupe.h"
#include "foundation/values/Octets.h"
#include "foundation/values/TexteCourt.h"
#include "netbase/FormatterEssai.h"
#include "network/orders/NetTraitement.h"
#include "tests/domain/structure/ProfesseurDeTest.h"

namespace korvale {
namespace {

// The teachers' set-up with the classes, the groups and the correspondences.
class Correspondances : public essai::ProfesseurDeTest {
 protected:
  // The class and group hooks are copied before any table is initialised, so that TearDown
  // restores them as they were before this test.
  void InitialiserTables() override {
    crochetsClasse_ = CrochetsClasse();
    crochetsGroupe_ = CrochetsGroupe();
    ProfesseurDeTest::InitialiserTables();
    InitialiserClasse();
    InitialiserGroupe();
    InitialiserCorrespondance();
  }
  void TearDown() override {
    LibererListeCorrespondancesEnAttente();
    ProfesseurDeTest::TearDown();
    for (uint32_t famille : {0x0E0000u, 0x130000u, 0x140000u, 0x4B0000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
    CrochetsClasse() = crochetsClasse_;
    CrochetsGroupe() = crochetsGroupe_;
  }
  // Plays a client's request without a network: the code is made current, then handed to the
  // dispatcher with its data. Returns the handler's answer, 1 for accepted and 0 for refused in
  // the cases below.
  static uint8_t Requete(uint32_t code, const std::vector<uint8_t>& donnees) {
    DefinirRequeteCourante(code);
    return TraiterRequeteRadirir(code, 0, uint32_t(donnees.size()), donnees.data());
  }
  // The creation request's 60 bytes: linked ident, name 1, name 2, kind, three bytes not read.
  static std::vector<uint8_t> Bloc(uint32_t lie, const std::string& nom1, const std::string& nom2, uint8_t genre) {
    // The filler keeps unread bytes from passing as zeros. Each name takes a length byte and 25
    // characters, hence the offsets 4, 30 and 56; bytes 57 to 59 stay 0xEE.
    std::vector<uint8_t> o(60, 0xEE);
    octets_le::EcrireU32(o.data(), lie);
    EcrireTexteCourt(o.data() + 4, 25, nom1);
    EcrireTexteCourt(o.data() + 30, 25, nom2);
    o[56] = genre;
    return o;
  }
  // A line of the pending list. A choisi of 0 means that no entity was chosen, and the commit then
  // leaves an existing link alone.
  static TCorrespondanceEnAttente Ligne(const std::string& nom1, const std::string& nom2, uint32_t choisi) {
    TCorrespondanceEnAttente l{};
    l.Nom1.Ecrire(nom1);
    l.Nom2.Ecrire(nom2);
    l.IdentChoisi = choisi;
    return l;
  }
  // The counter from which correspondences get their idents. It is returned by reference so that a
  // test can also lower it.
  int32_t& Compteur() { return DonnerInfosBase(0).Compteurs[75]; }
  // Saves, then loads the file into a new base. Its assertions only leave this method, so callers
  // wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
  void Recharger() {
    ASSERT_EQ(base->Enregistrer(nullptr, nullptr), nullptr);
    base.reset(new TKorCustomNetBase(0));
    ASSERT_TRUE(base->LireDepuisFichier(dossier / "Base.KOR", {}, nullptr));
  }

 private:
  TCrochetsClasse crochetsClasse_;
  TCrochetsGroupe crochetsGroupe_;
};

TEST_F(Correspondances, NamesAreCutTo25AndCompareWithoutCaseAndTheRefusedCreationGivesTheCounterBack) {
  const std::string longNom(30, 'M'), prenom = "Jean-Baptiste-Alexandre-Marie";
  ASSERT_TRUE(CreerCorrespondance(7, longNom, prenom, GC_Professeur));
  EXPECT_EQ(CorrespondanceCourante().Nom1.Lire(), std::string(25, 'M'));
  EXPECT_EQ(CorrespondanceCourante().Nom2.Lire(), prenom.substr(0, 25));
  // Found from the full names, whatever their case; another kind is another correspondence.
  EXPECT_EQ(DonnerIdentCorrespondant(longNom, prenom, GC_Professeur), 7u);
  EXPECT_EQ(DonnerIdentCorrespondant(std::string(30, 'm'), "JEAN-BAPTISTE-ALEXANDRE-MARIE", GC_Professeur), 7u);
  EXPECT_EQ(DonnerIdentCorrespondant(longNom, prenom, GC_Matiere), 0u);

  const int32_t compteur = Compteur();
  // The 25 m's equal the stored name, which was cut from 30 M's, so this is a duplicate within the
  // same kind. The counter must not keep the ident meant for it.
  EXPECT_FALSE(CreerCorrespondance(9, std::string(25, 'm'), prenom, GC_Professeur));
  EXPECT_EQ(Compteur(), compteur);
  EXPECT_EQ(DonnerNombreCorrespondances(), 1u);
  EXPECT_TRUE(CreerCorrespondance(9, longNom, prenom, GC_Classe));
  EXPECT_EQ(Compteur(), compteur + 1);

  // The 64-byte file record: ident, linked ident, the two names, the kind, three zero bytes.
  std::vector<uint8_t> f(64, 0xAA);
  TTableDomaine& t = TableCorrespondance();
  ASSERT_TRUE(t.VersFichier(t.DispositionCourante(), t.Article(), f.data(), 0));
  EXPECT_EQ(octets_le::LireU32(f.data()), t.IdentCourant());
  EXPECT_EQ(octets_le::LireU32(f.data() + 4), 9u);
  EXPECT_EQ(LireTexteCourt(f.data() + 8, 25), std::string(25, 'M'));
  EXPECT_EQ(LireTexteCourt(f.data() + 34, 25), prenom.substr(0, 25));
  EXPECT_EQ(f[60], GC_Classe);
  EXPECT_EQ(std::vector<uint8_t>(f.begin() + 61, f.end()), std::vector<uint8_t>(3, 0));
}

TEST_F(Correspondances, ClientsOnlyCreateAndAShortBlockChangesNothing) {
  struct Cas {
    const char* nom;
    uint32_t code;
    std::vector<uint8_t> donnees;
    uint8_t attendu;
    uint32_t nombre;
  };
  // One byte short of the 60 that a creation needs.
  std::vector<uint8_t> court = Bloc(3, "6A", "", GC_Classe);
  court.pop_back();
  std::vector<uint8_t> long30 = Bloc(4, "", "", GC_Groupe);
  long30[4] = 30;  // a name length byte above 25
  // Only 25 characters are there although the length byte claims 30. Read as claimed, the name
  // would run on into the second name's field; the lookup at the end of the test shows it was held
  // to 25.
  std::fill(long30.begin() + 5, long30.begin() + 30, 'G');
  // The cases run in order on one base and nombre is the running total: "doublon" is refused only
  // because "creation" came before it.
  const Cas cas[] = {
      {"court", 0x804B0000, court, 0, 0},
      {"creation", 0x804B0000, Bloc(3, "6A", "", GC_Classe), 1, 1},
      {"doublon", 0x804B0000, Bloc(5, "6a", "", GC_Classe), 0, 1},
      {"longueur bornee", 0x804B0000, long30, 1, 2},
      {"creation moteur", 0x804B0100, std::vector<uint8_t>(64, 0), 0, 2},
      {"modification", 0x804B0200, std::vector<uint8_t>(64, 0), 0, 2},
      {"suppression", 0x804B0300, {}, 0, 2},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(Requete(c.code, c.donnees), c.attendu);
    EXPECT_EQ(DonnerNombreCorrespondances(), c.nombre);
  }
  EXPECT_EQ(DonnerIdentCorrespondant(std::string(25, 'G'), "", GC_Groupe), 4u);
  EXPECT_EQ(DonnerIdentCorrespondant("6A", "", GC_Classe), 3u);
}

TEST_F(Correspondances, TheDeletionOfABaseEntityTakesItsCorrespondencesOfItsKindOnly) {
  ASSERT_TRUE(CreerClasse("3B"));
  const uint32_t classe = TableClasse().IdentCourant();
  ASSERT_TRUE(CreerGroupe("Grec"));
  ASSERT_TRUE(CreerGroupe("Latin"));
  const uint32_t groupe = TableGroupe().IdentCourant();
  ASSERT_TRUE(CreerProfesseur("MARTIN", "Paul"));
  const uint32_t professeur = TableProfesseur().IdentCourant();
  // Two groups were created so that the second one's ident differs from the class's. Were they
  // equal, deleting the group would also take the "3B" line of kind GC_Groupe, which must stay to
  // the end.
  ASSERT_NE(classe, groupe);
  ASSERT_TRUE(CreerCorrespondance(classe, "3EME B", "", GC_Classe));
  ASSERT_TRUE(CreerCorrespondance(classe, "3B", "", GC_Classe));
  ASSERT_TRUE(CreerCorrespondance(classe, "3B", "", GC_Groupe));  // another kind, the same ident
  ASSERT_TRUE(CreerCorrespondance(groupe, "LAT", "", GC_Groupe));
  ASSERT_TRUE(CreerCorrespondance(professeur, "MARTIN", "P.", GC_Professeur));
  EXPECT_EQ(DonnerNomSourceCorrespondance(GC_Groupe, groupe), "LAT");

  ASSERT_TRUE(SupprimerClasseDeNumero(classe));
  // Of the five lines, the two of kind GC_Classe went with the class. The group's deletion then
  // takes "LAT" and the teacher's takes "MARTIN", leaving one.
  EXPECT_EQ(DonnerNombreCorrespondances(), 3u);
  EXPECT_EQ(DonnerIdentCorrespondant("3EME B", "", GC_Classe), 0u);
  EXPECT_EQ(DonnerIdentCorrespondant("3B", "", GC_Groupe), classe);

  ASSERT_TRUE(SupprimerGroupeDeNumero(groupe));
  EXPECT_EQ(DonnerNomSourceCorrespondance(GC_Groupe, groupe), "");
  // SupprimerProfesseur takes no ident, so the teacher has to be made the current record first.
  ASSERT_TRUE(TableProfesseur().RechercherParIdent(professeur));
  SupprimerProfesseur();
  EXPECT_EQ(DonnerIdentCorrespondant("MARTIN", "P.", GC_Professeur), 0u);
  EXPECT_EQ(DonnerNombreCorrespondances(), 1u);
}

TEST_F(Correspondances, ThePendingListIsCommittedAndACorrectedLinkIsWrittenLikeAnyChange) {
  ASSERT_TRUE(CreerCorrespondance(11, "DUPONT", "Marie", GC_Professeur));
  ASSERT_TRUE(CreerCorrespondance(12, "DURAND", "Luc", GC_Professeur));
  CreerListeCorrespondancesEnAttente();
  ASSERT_TRUE(AjouterCorrespondanceEnAttente(Ligne("DUPONT", "Marie", 21)));  // corrected
  ASSERT_TRUE(AjouterCorrespondanceEnAttente(Ligne("DURAND", "Luc", 0)));     // no choice: kept
  ASSERT_TRUE(AjouterCorrespondanceEnAttente(Ligne("PETIT", "Anne", 23)));    // new
  // Two source teachers of one name are one line.
  EXPECT_FALSE(AjouterCorrespondanceEnAttente(Ligne("petit", "ANNE", 24)));
  // This local hides the fixture's counter of the same name, which is why the checks below write
  // this->modifications.
  const int32_t modifications = this->modifications;

  EnregistrerCorrespondances(GC_Professeur);
  EXPECT_EQ(DonnerNombreCorrespondances(), 3u);
  EXPECT_EQ(DonnerIdentCorrespondant("DUPONT", "Marie", GC_Professeur), 21u);
  EXPECT_EQ(DonnerIdentCorrespondant("DURAND", "Luc", GC_Professeur), 12u);
  EXPECT_EQ(DonnerIdentCorrespondant("PETIT", "Anne", GC_Professeur), 23u);
  // The corrected link and the new line must each count as a change, so the counter rises by at
  // least two.
  EXPECT_GT(this->modifications, modifications + 1);

  // Committing again changes nothing.
  const int32_t apres = this->modifications;
  // The links already agree with the choices made above, so nothing is left to write.
  EnregistrerCorrespondances(GC_Professeur);
  EXPECT_EQ(this->modifications, apres);

  ASSERT_NO_FATAL_FAILURE(Recharger());
  EXPECT_EQ(DonnerIdentCorrespondant("DUPONT", "Marie", GC_Professeur), 21u);
}

TEST_F(Correspondances, AnEmptySliceLoadsAndALowCounterIsRaisedAtLoad) {
  ASSERT_NO_FATAL_FAILURE(Recharger());
  EXPECT_EQ(DonnerNombreCorrespondances(), 0u);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(CreerCorrespondance(1, "C" + std::to_string(i), "", GC_Classe));
  // Five records exist with idents 1 to 5. Left at 2, the counter would next give 3, which is
  // already taken; loading raises it to the highest ident, 5, and the next creation gets 6.
  Compteur() = 2;
  ASSERT_NO_FATAL_FAILURE(Recharger());
  EXPECT_EQ(Compteur(), 5);
  ASSERT_TRUE(CreerCorrespondance(1, "C9", "", GC_Classe));
  EXPECT_EQ(TableCorrespondance().IdentCourant(), 6u);
}

}  // namespace
}  // namespace korvale
