/*
 * Drives the comment table along two paths: raw requests made of bytes, and the merge of a
 * teacher's file. The first test takes one comment from refused requests through creation,
 * reading, truncation and deletion; the second feeds hand-built file records to a base that
 * already holds two comments. The merge needs its correspondences created before the read, the
 * teacher mode alive during it, and the correspondences kept until the translated idents have been
 * checked.
 */
#include "domain/grades/KorCommentaire.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "netbase/files/FusionFichier.h"
#include "tests/domain/structure/EleveDeTest.h"

namespace korvale {
namespace {

class Commentaires : public essai::Eleve {
 protected:
  void AvantBase() override { InitialiserCommentaire(); }
  void TearDown() override {
    essai::Eleve::TearDown();
    // The request family is registered globally, so it is set back to null for the tests that
    // follow.
    EnregistrerFamilleRequetes(0x510000, 0, nullptr);
  }
  int32_t& Compteur() { return DonnerInfosBase(0).Compteurs[81]; }
  // A 268-byte file record.
  static std::vector<uint8_t> Fichier(uint32_t ident, uint8_t marque, const std::string& texte, uint32_t eleve) {
    // Ident at 0, mark at 4, text from 5, student at 264; the zero fill covers whatever lies
    // between text and student.
    std::vector<uint8_t> f(268, 0);
    octets_le::EcrireU32(f.data(), ident);
    f[4] = marque;
    EcrireTexteCourt(f.data() + 5, 255, texte);
    octets_le::EcrireU32(f.data() + 264, eleve);
    return f;
  }
};

TEST_F(Commentaires, ACommentNeedsItsStudentAndKeepsItsLineBreaksOnlyWhenAsked) {
  const uint32_t eleve = Creer("DURAND", "Paul");
  std::vector<uint8_t> donnees(260, 0);
  EcrireTexteCourt(donnees.data(), 255, "Bon travail.\r\nContinuez\r\n");
  // No student has ident 999: the request answers 0, creates nothing and leaves the counter alone.
  octets_le::EcrireU32(donnees.data() + 256, 999);
  const int32_t compteur = Compteur();
  EXPECT_EQ(TableCommentaire().TraiterRequete(0x80510100, 0, 260, donnees.data()), 0);
  EXPECT_EQ(Compteur(), compteur);
  EXPECT_EQ(TableCommentaire().Nombre(), 0u);
  octets_le::EcrireU32(donnees.data() + 256, eleve);
  EXPECT_EQ(TableCommentaire().TraiterRequete(0x80510100, 0, 259, donnees.data()), 0);
  ASSERT_EQ(TableCommentaire().TraiterRequete(0x80510100, 0, 260, donnees.data()), 1);
  EXPECT_EQ(DonnerTexteCommentaire(true), "Bon travail.\r\nContinuez\r\n");
  // Each CR LF pair turns into one space, hence the trailing one.
  EXPECT_EQ(DonnerTexteCommentaire(false), "Bon travail. Continuez ");
  EXPECT_EQ(CommentaireCourant().Eleve, table->DonnerReference(eleve));
  const uint32_t ident = TableCommentaire().IdentCourant();
  // A text of 300 characters is accepted, then cut to 255.
  EXPECT_TRUE(ModifierTexteCommentaire(ident, std::string(300, 'a')));
  EXPECT_EQ(DonnerTexteCommentaire(true).size(), 255u);
  EXPECT_EQ(TableCommentaire().TraiterRequete(0x80510300, 999, 0, nullptr), 0);
  EXPECT_EQ(TableCommentaire().TraiterRequete(0x80510300, ident, 0, nullptr), 1);
  EXPECT_EQ(TableCommentaire().Nombre(), 0u);
}

TEST_F(Commentaires, ATeachersFileDeletesTheCommentsItMarksAndIgnoresMarksOnCommentsTheBaseLacks) {
  const uint32_t eleve = Creer("DURAND", "Paul");
  ASSERT_TRUE(CreerCommentaire("A garder", table->DonnerReference(eleve)));
  const uint32_t garde = TableCommentaire().IdentCourant();
  ASSERT_TRUE(CreerCommentaire("A supprimer", table->DonnerReference(eleve)));
  const uint32_t supprime = TableCommentaire().IdentCourant();
  std::vector<uint8_t> fichier;
  // Ident 77 matches no comment and 78 has to be created, so two comments remain at the end.
  for (const auto& r : {Fichier(supprime, 1, "", eleve), Fichier(77, 1, "Absent", eleve),
                        Fichier(garde, 0, "Modifie", eleve), Fichier(78, 0, "Nouveau", eleve)})
    fichier.insert(fichier.end(), r.begin(), r.end());
  CreerCorrespondances();
  AjouterCorrespondanceIdent(38, static_cast<int32_t>(eleve), static_cast<int32_t>(eleve));  // read before
  {
    TModeFichierProfesseur mode;
    TFluxMemoire flux(std::string(fichier.begin(), fichier.end()));
    DonnerTableMonoFichier(".CMT")->Lire(flux, 4, {"", 10, 0, 1, 0});
  }
  EXPECT_FALSE(PositionnerCommentaireSurNumero(supprime));
  ASSERT_TRUE(PositionnerCommentaireSurNumero(garde));
  EXPECT_EQ(DonnerTexteCommentaire(true), "Modifie");
  int32_t ident = 78;
  // Translation rewrites the file's 78 in place with the base's own ident; 77 created nothing, so
  // it has no translation.
  ASSERT_TRUE(TraduireIdentFichier(ident, 80));
  ASSERT_TRUE(PositionnerCommentaireSurNumero(static_cast<uint32_t>(ident)));
  EXPECT_EQ(DonnerTexteCommentaire(true), "Nouveau");
  ident = 77;
  EXPECT_FALSE(TraduireIdentFichier(ident, 80));
  DetruireCorrespondances();
  EXPECT_EQ(TableCommentaire().Nombre(), 2u);
}

}  // namespace
}  // namespace korvale
