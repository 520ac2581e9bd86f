/*
 * Checks long texts stored as chains of records of at most 255 characters, each piece naming the
 * next by its ident in Suite, with 0 at the end. Callers hold the record number of the first
 * piece, so rewriting must keep that number while the chain grows or is emptied. The tests create,
 * rewrite, delete and link chains by direct calls and by requests, then walk the pieces themselves
 * to compare them with what the read function returns. Several of them rely on a new base
 * numbering its pieces from 1, and set the counter by hand to provoke collisions.
 */
#include "domain/reference/KorTexteLong.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "foundation/objects/Fondation.h"
#include "foundation/values/Octets.h"
#include "netbase/FormatterEssai.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/DeclarationTablesKor.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/network/orders/ServeurFactice.h"

namespace korvale {
namespace {

class TexteLong : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserTexteLong();
    // Counts the change notifications, which lets a test prove that a call wrote nothing.
    DonnerServicesDomaineBase().BaseModifiee.Enregistrer("essaiTexteLong", [this] { ++modifications; });
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
  }
  void TearDown() override {
    base.reset();
    // The listener captures this fixture, so it must be removed before the object is destroyed.
    DonnerServicesDomaineBase().BaseModifiee.Retirer("essaiTexteLong");
    essai::OublierDomaineDeTest();
    EnregistrerFamilleRequetes(0x720000, 0, nullptr);
    for (uint32_t code : {0x80720200u, 0x80720201u}) EnregistrerRequete(code, 0, nullptr);
  }
  TTableDomaine& Table() { return TableTexteLong(); }
  TArticleTexteLong Morceau(uint32_t numero) {
    TArticleTexteLong a{};
    CopierArticleXi(Table().Xi(), numero, &a);
    return a;
  }
  // The pieces of the chain at `reference`, in chain order.
  std::vector<TArticleTexteLong> Chaine(uint32_t reference) {
    std::vector<TArticleTexteLong> v;
    // Suite holds an ident, which DonnerReference turns into a record number for the next step.
    // The limit of 10 pieces makes the walk end even on a chain that loops.
    for (uint32_t n = reference; n != 0 && v.size() < 10; n = Table().DonnerReference(v.back().Suite)) {
      v.push_back(Morceau(n));
      // Leaves before the loop's step would look up ident 0.
      if (v.back().Suite == 0) break;
    }
    return v;
  }
  std::string Lire(uint32_t reference) {
    std::string s;
    LireTexteLong(reference, s);
    return s;
  }
  // Slot 110 holds the last ident given to a piece: set to 0, the next piece created asks for
  // ident 1.
  int32_t& Compteur() { return DonnerInfosBase(0).Compteurs[110]; }

  // Declared before the base, so it is destroyed after it and the directory outlives the file
  // opened in it.
  essai::TDossierEssai dossier{"textelong"};
  essai::PBaseDomaineDeTest base;
  int modifications = 0;
};

TEST_F(TexteLong, ATextIsCutInto255CharacterPiecesCreatedFromTheLast) {
  struct Cas {
    size_t longueur;
    std::vector<size_t> morceaux;
  };
  // The number of pieces is length / 255 + 1: 254 gives 1, 600 gives 3 and an empty text still
  // gives 1. A text of exactly 255 fills one piece and is followed by an empty one.
  for (const Cas& c : std::vector<Cas>{{254, {254}}, {255, {255, 0}}, {600, {255, 255, 90}}, {0, {0}}}) {
    const int32_t avant = Compteur();
    std::string texte;
    // The alphabet does not divide 255, so the pieces start with different letters (the second
    // with 'v', as 255 % 26 = 21) and a wrong order would show.
    for (size_t i = 0; i < c.longueur; ++i) texte += char('a' + i % 26);
    const uint32_t reference = CreerChaineTexteLong(texte);
    ASSERT_NE(reference, 0u) << c.longueur;
    EXPECT_EQ(Table().NumeroCourant(), reference);  // the first piece is current
    const std::vector<TArticleTexteLong> chaine = Chaine(reference);
    ASSERT_EQ(chaine.size(), c.morceaux.size()) << c.longueur;
    for (size_t k = 0; k < chaine.size(); ++k) {
      EXPECT_EQ(chaine[k].Texte.Lire().size(), c.morceaux[k]);
      // A piece can only name a successor that already has an ident, hence creation from the end.
      // For 600 characters with the counter at 3, the chain reads 6, 5, 4.
      EXPECT_EQ(chaine[k].Ident, uint32_t(avant) + uint32_t(chaine.size() - k));  // the last piece made first
    }
    EXPECT_EQ(Lire(reference), texte);
    EXPECT_EQ(DonnerNumeroTexteLong(reference), chaine[0].Ident);
    EXPECT_EQ(RechercherTexteLongParNumero(chaine[0].Ident), reference);
  }
  // 0 stands for "no text" in both directions and reads back as an empty string.
  EXPECT_EQ(DonnerNumeroTexteLong(0), 0u);
  EXPECT_EQ(RechercherTexteLongParNumero(0), 0u);
  EXPECT_EQ(Lire(0), "");
}

TEST_F(TexteLong, RewritesKeepTheChainsLengthOrGrowItAndKeepTheReference) {
  // Three pieces rewritten with 10 characters stay three, the last still ending the chain.
  const uint32_t trois = CreerChaineTexteLong(std::string(600, 'x'));
  EXPECT_EQ(AffecterTexteLong(trois, "0123456789"), trois);
  std::vector<TArticleTexteLong> chaine = Chaine(trois);
  ASSERT_EQ(chaine.size(), 3u);
  EXPECT_EQ(chaine[0].Texte.Lire(), "0123456789");
  EXPECT_TRUE(chaine[1].Texte.EstVide());
  EXPECT_TRUE(chaine[2].Texte.EstVide());
  EXPECT_EQ(chaine[2].Suite, 0u);
  EXPECT_EQ(Lire(trois), "0123456789");
  // One piece rewritten with 300 characters gains one piece of 45, its first piece's Suite.
  const uint32_t un = CreerChaineTexteLong("court");
  const std::string long300(300, 'y');
  EXPECT_EQ(AffecterTexteLong(un, long300), un);
  chaine = Chaine(un);
  ASSERT_EQ(chaine.size(), 2u);
  EXPECT_EQ(chaine[0].Texte.Lire().size(), 255u);
  EXPECT_EQ(chaine[1].Texte.Lire().size(), 45u);
  // The link is the ident of the added piece, not its record number.
  EXPECT_EQ(chaine[0].Suite, chaine[1].Ident);
  EXPECT_EQ(Lire(un), long300);
  // The same text again writes nothing.
  const int avant = modifications;
  EXPECT_EQ(AffecterTexteLong(un, long300), un);
  EXPECT_EQ(modifications, avant);
}

TEST_F(TexteLong, AnEmptyTextDeletesTheChainAndANewReferenceMakesOne) {
  const uint32_t n = Table().Nombre();
  EXPECT_EQ(AffecterTexteLong(0, ""), 0u);
  EXPECT_EQ(Table().Nombre(), n);
  const uint32_t reference = AffecterTexteLong(0, std::string(300, 'z'));
  ASSERT_NE(reference, 0u);
  EXPECT_EQ(Table().Nombre(), 2u);
  // The returned 0 replaces the reference the caller held, which no longer designates a text.
  EXPECT_EQ(AffecterTexteLong(reference, ""), 0u);
  EXPECT_EQ(Table().Nombre(), 0u);
  EXPECT_FALSE(ExisteTexteLong(reference));
}

TEST_F(TexteLong, AChainWhoseCreationFailsIsDeletedAndTheCountersGoBack) {
  SupprimerTexteLong(CreerChaineTexteLong("libre"));  // ident 1, free again
  ASSERT_NE(CreerChaineTexteLong("occupe"), 0u);     // ident 2
  // For 300 characters the last piece takes ident 1, then the first piece asks for ident 2, which
  // "occupe" already holds.
  Compteur() = 0;  // the counter behind: the chain's second piece meets ident 2
  EXPECT_EQ(CreerChaineTexteLong(std::string(300, 'c')), 0u);
  EXPECT_EQ(Table().Nombre(), 1u);  // its first piece made (ident 1) is deleted again
  EXPECT_FALSE(Table().RechercherParIdent(1));
  // The counter went from 0 to 1 for the piece that was made, and only the failed creation's step
  // was taken back. Deleting the made piece does not return its ident.
  EXPECT_EQ(Compteur(), 1);
  // A create request whose insertion fails answers failure and leaves the counter.
  EtatEnvoiDeTest envoi;
  DefinirRequeteCourante(0x80720100);
  Compteur() = 2;
  uint8_t morceau[264] = {};
  EXPECT_EQ(TraiterRequeteRadirir(0x80720100, 0, 264, morceau), 1);  // ident 3: accepted
  Compteur() = 1;
  EXPECT_EQ(TraiterRequeteRadirir(0x80720100, 0, 264, morceau), 0);  // ident 2 again: refused
  EXPECT_EQ(Compteur(), 1);
  ASSERT_EQ(envoi.serveur.reponses.size(), 2u);
  EXPECT_EQ(envoi.serveur.reponses[1].donnees[0], 0);
}

TEST_F(TexteLong, ASuiteLeadingBackIntoItsChainIsRefusedAndAnOldCycleStillEnds) {
  const uint32_t reference = CreerChaineTexteLong(std::string(600, 'q'));  // pieces 3 -> 2 -> 1
  const uint32_t autre = CreerChaineTexteLong("autre");                   // piece 4
  uint8_t suite[4];
  octets_le::EcrireU32(suite, 3);
  // Ident 1 is the end of the chain 3 -> 2 -> 1; linking it to 3 would close a loop, so the
  // request answers 0.
  EXPECT_EQ(TraiterRequeteRadirir(0x80720201, 1, 4, suite), 0);  // the last piece back to the first
  EXPECT_EQ(TraiterRequeteRadirir(0x80720201, 1, 3, suite), 0);  // a block too short
  octets_le::EcrireU32(suite, 1);
  EXPECT_EQ(TraiterRequeteRadirir(0x80720201, 1, 4, suite), 0);  // onto itself
  EXPECT_EQ(Chaine(reference).back().Suite, 0u);
  octets_le::EcrireU32(suite, DonnerNumeroTexteLong(autre));
  EXPECT_EQ(TraiterRequeteRadirir(0x80720201, 1, 4, suite), 1);  // onto another chain: allowed
  // The chain is now 3 -> 2 -> 1 -> 4, and reading simply continues into the other text.
  EXPECT_EQ(Lire(reference), std::string(600, 'q') + "autre");
  const uint8_t texte[] = {3, 'a', 'b', 'c'};
  EXPECT_EQ(TraiterRequeteRadirir(0x80720200, 4, 4, texte), 1);
  // The length byte announces 3 characters but a block of 3 bytes has room for only 2, so the text
  // stays "abc".
  EXPECT_EQ(TraiterRequeteRadirir(0x80720200, 4, 3, texte), 0);  // the length byte overruns
  EXPECT_EQ(Lire(autre), "abc");
  // A cycle an older file left (written here past the check) ends after one turn.
  const uint32_t premier = 3;
  // Field 2 of piece 4 receives ident 3, giving 3 -> 2 -> 1 -> 4 -> 3. This goes straight to the
  // table, since the request would refuse it.
  ASSERT_TRUE(Table().ModifierChampDeIdent(4, 2, &premier, 0x0201));
  EXPECT_EQ(Lire(reference), std::string(600, 'q') + "abc");
  SupprimerTexteLong(reference);
  // Deletion follows the loop once as well and removes all four pieces, including the one created
  // as a separate text.
  EXPECT_EQ(Table().Nombre(), 0u);
}

}  // namespace
}  // namespace korvale
