/*
 * Checks generic families and the appreciations filed under them against a small test base.
 * Records are made directly, by request, by merging file records or by importing from a second
 * base, and the tests then count or look up what the tables hold. Direct calls name a record by
 * its table number, while requests and file records name it by ident, so tests convert between the
 * two. Several calls work on the table's current record, which makes the order of calls matter.
 */
#include "domain/grades/KorAppreciationGenerique.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/system/IndiceBaseCourante.h"
#include "netbase/files/FusionFichier.h"
#include "tests/domain/structure/ProfesseurDeTest.h"

namespace korvale {
namespace {

class AppreciationsGeneriques : public essai::ProfesseurDeTest {
 protected:
  void InitialiserTables() override {
    ProfesseurDeTest::InitialiserTables();
    InitialiserAppreciationGenerique();
  }
  void TearDown() override {
    ProfesseurDeTest::TearDown();
    // Codes such as 0x80680300 and 0x80690100 belong to these two families. A null handler leaves
    // neither of them registered for the next test.
    for (uint32_t famille : {0x680000u, 0x690000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  // A successful creation leaves the new record current, so its number must be read before another
  // call moves the table. Zero stands for a refused creation.
  uint32_t Famille(uint8_t genre, const std::string& nom, uint32_t proprietaire = 0) {
    return CreerFamilleGenerique(genre, nom, proprietaire) ? TableFamilleGenerique().NumeroCourant() : 0;
  }
  uint32_t Appreciation(uint32_t famille, const std::string& texte, uint32_t proprietaire = 0) {
    return CreerAppreciationGenerique(famille, texte, proprietaire) ? TableAppreciationGenerique().NumeroCourant() : 0;
  }
  uint32_t IdentFamille(uint32_t f) { return TableFamilleGenerique().DonnerIdent(f); }
  // A 64-byte family file record.
  static std::vector<uint8_t> FichierFamille(uint32_t ident, uint8_t marque, uint8_t genre, const std::string& nom,
                                             uint32_t proprietaire) {
    // Ident at 0, mark at 4, kind at 5, name from 6, owner's ident at 60. The bytes in between
    // stay zero.
    std::vector<uint8_t> f(64, 0);
    octets_le::EcrireU32(f.data(), ident);
    f[4] = marque;
    f[5] = genre;
    EcrireTexteCourt(f.data() + 6, 50, nom);
    octets_le::EcrireU32(f.data() + 60, proprietaire);
    return f;
  }
};

TEST_F(AppreciationsGeneriques, AFamilyGoesWithAllItsAppreciationsWhateverTheirOwner) {
  const uint32_t martin = Creer("MARTIN");
  const uint32_t f = Famille(1, "Travail"), autre = Famille(1, "Conduite");
  Appreciation(f, "Bon travail");
  Appreciation(f, "Bon travail", martin);  // the same text, another owner
  Appreciation(f, "Peut mieux faire", martin);
  Appreciation(autre, "Attitude correcte");
  // Text is compared without regard to case within one family and owner, so this clashes with the
  // first "Bon travail" but not with MARTIN's.
  EXPECT_EQ(Appreciation(f, "BON TRAVAIL"), 0u);
  EXPECT_EQ(Appreciation(99, "Sans famille"), 0u);
  EXPECT_EQ(CompterAppreciationsDeLaFamille(f), 3u);
  // The next check takes no argument and looks at the current family, hence the positioning.
  ASSERT_TRUE(PositionnerFamilleGeneriqueSurNumero(IdentFamille(f)));
  EXPECT_TRUE(FamilleGeneriqueAUneAppreciation());
  EXPECT_EQ(TableFamilleGenerique().TraiterRequete(0x80680300, IdentFamille(f), 0, nullptr), 1);
  // Four appreciations were created and three went with their family, MARTIN's two included.
  EXPECT_EQ(TableAppreciationGenerique().Nombre(), 1u);
  EXPECT_EQ(CompterAppreciationsDeLaFamille(autre), 1u);
}

TEST_F(AppreciationsGeneriques, FamiliesOfOneNameDifferByKindOrOwner) {
  const uint32_t martin = Creer("MARTIN");
  EXPECT_NE(Famille(1, "Travail"), 0u);
  EXPECT_NE(Famille(2, "Travail"), 0u);
  EXPECT_NE(Famille(1, "Travail", martin), 0u);
  // Read just before the refused creation, to show that a refusal leaves this counter as it was.
  const int32_t compteur = DonnerInfosBase(0).Compteurs[105];
  EXPECT_EQ(Famille(1, "TRAVAIL", martin), 0u);
  EXPECT_EQ(DonnerInfosBase(0).Compteurs[105], compteur);
  // Renaming acts on the current family, and a name of 60 characters is cut to the 50 that the
  // field holds.
  EXPECT_TRUE(RenommerFamilleGenerique(std::string(60, 'n')));
  EXPECT_EQ(FamilleGeneriqueCourante().Nom.Lire(), std::string(50, 'n'));
}

TEST_F(AppreciationsGeneriques, ATeachersSessionChangesOnlyItsOwnFamilies) {
  const uint32_t martin = Creer("MARTIN"), durand = Creer("DURAND");
  const uint32_t ecole = Famille(1, "Ecole"), sienne = Famille(1, "A Martin", martin), autre = Famille(1, "A Durand", durand);
  const uint32_t identMartin = TableProfesseur().DonnerIdent(martin), identDurand = TableProfesseur().DonnerIdent(durand);
  // From here until the reset to 0, requests are judged as coming from MARTIN's session.
  ModifierProfesseurConnecte(martin);
  TTableDomaine& t = TableFamilleGenerique();
  std::vector<uint8_t> nom(2, 0);
  // A short text travels as a length byte followed by its characters, so this name is "X" in two
  // bytes.
  nom[0] = 1;
  nom[1] = 'X';
  for (uint32_t f : {ecole, autre}) {
    EXPECT_EQ(t.TraiterRequete(0x80680201, IdentFamille(f), 2, nom.data()), 0);
    EXPECT_EQ(t.TraiterRequete(0x80680300, IdentFamille(f), 0, nullptr), 0);
  }
  EXPECT_EQ(t.TraiterRequete(0x80680301, 0, 0, nullptr), 0);
  EXPECT_EQ(t.TraiterRequete(0x80680201, IdentFamille(sienne), 2, nom.data()), 1);
  // Created only for itself.
  std::vector<uint8_t> creation(56, 0);
  // Creation data: kind at 0, name from 1, owner's ident at 52, 56 bytes in all.
  creation[0] = 1;
  EcrireTexteCourt(creation.data() + 1, 50, "Nouvelle");
  octets_le::EcrireU32(creation.data() + 52, identDurand);
  EXPECT_EQ(t.TraiterRequete(0x80680100, 0, 56, creation.data()), 0);
  octets_le::EcrireU32(creation.data() + 52, identMartin);
  // The owner is now right, so the refusal comes from the size alone, one byte short.
  EXPECT_EQ(t.TraiterRequete(0x80680100, 0, 55, creation.data()), 0);
  EXPECT_EQ(t.TraiterRequete(0x80680100, 0, 56, creation.data()), 1);
  // An appreciation of its own in the school's family, none for another.
  std::vector<uint8_t> appreciation(268, 0);
  // Family ident at 4, text from 8, owner's ident at 264.
  octets_le::EcrireU32(appreciation.data() + 4, IdentFamille(ecole));
  EcrireTexteCourt(appreciation.data() + 8, 255, "Tres bien");
  octets_le::EcrireU32(appreciation.data() + 264, identDurand);
  EXPECT_EQ(TableAppreciationGenerique().TraiterRequete(0x80690100, 0, 268, appreciation.data()), 0);
  octets_le::EcrireU32(appreciation.data() + 264, identMartin);
  EXPECT_EQ(TableAppreciationGenerique().TraiterRequete(0x80690100, 0, 268, appreciation.data()), 1);
  // Three families from the start plus "Nouvelle": the refused deletions removed nothing.
  EXPECT_EQ(t.Nombre(), 4u);
  ModifierProfesseurConnecte(0);
  // The deletion refused to MARTIN passes once no teacher is connected.
  EXPECT_EQ(t.TraiterRequete(0x80680300, IdentFamille(autre), 0, nullptr), 1);
}

TEST_F(AppreciationsGeneriques, ATeachersFileMarkDeletesTheMatchingFamilyWithItsAppreciations) {
  const uint32_t martin = Creer("MARTIN");
  const uint32_t identMartin = TableProfesseur().DonnerIdent(martin);
  const uint32_t sienne = Famille(1, "Travail", martin);
  Appreciation(sienne, "Bien", martin);
  Appreciation(sienne, "Assez bien");
  Famille(1, "Ecole");
  std::vector<uint8_t> fichier;
  // Record 70 matches MARTIN's family and deletes it, 71 matches nothing, and 72 is created
  // because the base's "Ecole" is of kind 1, not 2. That leaves two families.
  for (const auto& r : {FichierFamille(70, 1, 1, "Travail", identMartin), FichierFamille(71, 1, 1, "Absente", 0),
                        FichierFamille(72, 0, 2, "Ecole", 0)})
    fichier.insert(fichier.end(), r.begin(), r.end());
  CreerCorrespondances();
  // MARTIN's ident maps to itself, so the owner in record 70 can be found in the base. The
  // correspondences must exist before the read and last until the idents are checked.
  AjouterCorrespondanceIdent(13, static_cast<int32_t>(identMartin), static_cast<int32_t>(identMartin));
  {
    TModeFichierProfesseur mode;
    TFluxMemoire flux(std::string(fichier.begin(), fichier.end()));
    DonnerTableMonoFichier(".FGN")->Lire(flux, 3, {"", 10, 0, 1, 0});
  }
  int32_t ident = 72;
  EXPECT_TRUE(TraduireIdentFichier(ident, 104));  // created: another kind
  ident = 71;
  EXPECT_FALSE(TraduireIdentFichier(ident, 104));  // a mark on a family the base lacks
  DetruireCorrespondances();
  EXPECT_EQ(TableFamilleGenerique().Nombre(), 2u);
  EXPECT_EQ(TableAppreciationGenerique().Nombre(), 0u);
}

TEST_F(AppreciationsGeneriques, AnAppreciationFileMergesIntoTheSchoolsOrTheTeachersFamilies) {
  const uint32_t martin = Creer("MARTIN"), durand = Creer("DURAND");
  const uint32_t identMartin = TableProfesseur().DonnerIdent(martin);
  const uint32_t ecole = Famille(1, "Ecole"), sienne = Famille(1, "Sienne", martin);
  // A 66-byte header, three families of 64 bytes, one appreciation of 272 and four zero bytes make
  // 534 bytes.
  std::vector<uint8_t> fichier(66, 0);
  octets_le::EcrireU16(fichier.data() + 2, 10);  // the writer's version
  octets_le::EcrireU16(fichier.data() + 10, 3);  // three families
  octets_le::EcrireU16(fichier.data() + 12, 1);  // one appreciation
  for (const auto& r : {FichierFamille(80, 0, 1, "ECOLE", 0), FichierFamille(81, 0, 1, "Sienne", 0),
                        FichierFamille(82, 0, 1, "Autre", TableProfesseur().DonnerIdent(durand))})
    fichier.insert(fichier.end(), r.begin(), r.end());
  std::vector<uint8_t> appreciation(272, 0);
  octets_le::EcrireU32(appreciation.data(), 90);
  // The appreciation names its family by the file's ident, 82, which the merge has to translate to
  // the family it creates.
  octets_le::EcrireU32(appreciation.data() + 8, 82);
  EcrireTexteCourt(appreciation.data() + 12, 255, "Excellent");
  fichier.insert(fichier.end(), appreciation.begin(), appreciation.end());
  fichier.resize(fichier.size() + 4, 0);
  TFluxMemoire flux(std::string(fichier.begin(), fichier.end()));
  // Starts true so that the check below proves the call wrote false.
  bool refusee = true;
  ASSERT_TRUE(LireFichierAppreciations(flux, static_cast<int32_t>(identMartin), true, refusee));
  EXPECT_FALSE(refusee);
  // The first two merged, the third created as MARTIN's (not DURAND's), with its appreciation.
  EXPECT_EQ(TableFamilleGenerique().Nombre(), 3u);
  EXPECT_EQ(CompterAppreciationsDeLaFamille(ecole) + CompterAppreciationsDeLaFamille(sienne), 0u);
  // Returning false lets the walk go on to the next record.
  TableFamilleGenerique().Parcourir([&] {
    if (FamilleGeneriqueCourante().Nom.Lire() == "Autre") {
      EXPECT_EQ(FamilleGeneriqueCourante().Proprietaire, martin);
      EXPECT_EQ(CompterAppreciationsDeLaFamille(TableFamilleGenerique().NumeroCourant()), 1u);
    }
    return false;
  });
  TableAppreciationGenerique().Parcourir([&] {
    EXPECT_EQ(AppreciationGeneriqueCourante().Proprietaire, martin);
    return false;
  });
}

TEST_F(AppreciationsGeneriques, TheImportFromAnotherBaseLeavesTeachersOwnRecordsOut) {
  const uint32_t martin = Creer("MARTIN");
  const uint32_t f = Famille(1, "Travail"), sienne = Famille(1, "A moi", martin);
  Appreciation(f, "Bien");
  Appreciation(f, "Le mien", martin);
  Appreciation(sienne, "Dans la mienne");
  essai::PBaseDomaineDeTest autre(new TKorCustomNetBase(1));
  {
    // While this object lives, the table calls work on base 1, and the import reads from base 0.
    TIndiceBaseTemporaire indice(1);
    autre->DefinirVersion({"", 10, 0, 1, 0}, true);
    autre->CreerBase(dossier / "Autre.KOR", {}, nullptr);
    ASSERT_EQ(TableFamilleGenerique().Nombre(), 0u);
    ImporterAppreciationsGeneriques(0);
    // "A moi" stays out with its appreciation, although that one has no owner, and "Le mien" stays
    // out of the imported family.
    EXPECT_EQ(TableFamilleGenerique().Nombre(), 1u);
    ASSERT_EQ(TableAppreciationGenerique().Nombre(), 1u);
    TableAppreciationGenerique().Parcourir([] {
      EXPECT_EQ(AppreciationGeneriqueCourante().Texte.Lire(), "Bien");
      EXPECT_EQ(AppreciationGeneriqueCourante().Proprietaire, 0u);
      return false;
    });
    ImporterAppreciationsGeneriques(0);  // again: found, not duplicated
    EXPECT_EQ(TableAppreciationGenerique().Nombre(), 1u);
  }
  autre.reset();
}

}  // namespace
}  // namespace korvale
