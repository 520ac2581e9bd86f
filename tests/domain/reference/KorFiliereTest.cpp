/*
 * Checks the tracks, a table that always regains its forty national entries after a read and also
 * holds the school's own. The tests cover how a label makes a track national, what a deletion with
 * confirmation spares, and the creation and deletion requests. Classes are set up as well, because
 * a track designated by a class may not be deleted by those routes. Message boxes go to an object
 * of the fixture that records the text and gives a prepared answer.
 */
#include "domain/reference/KorFiliere.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/structure/KorClasse.h"
#include "netbase/FormatterEssai.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/NetTraitement.h"
#include "platform/AffichageMessage.h"
#include "tests/domain/structure/ProfesseurDeTest.h"

namespace korvale {
namespace {

// The teachers' set-up with the classes and the tracks; message boxes answered by the test.
class Filieres : public essai::ProfesseurDeTest {
 protected:
  void InitialiserTables() override {
    ProfesseurDeTest::InitialiserTables();
    InitialiserClasse();
    InitialiserFiliere();
  }
  void TearDown() override {
    // The display is removed first: it points to a member of this fixture and must not outlive it.
    DefinirAfficheurMessages(nullptr);
    ProfesseurDeTest::TearDown();
    for (uint32_t famille : {0x0E0000u, 0x130000u, 0x6B0000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  // The code is declared as the current request before the handler runs, as the handler receives
  // the call outside the usual dispatch.
  static uint8_t Requete(uint32_t code, uint32_t parametre, const std::vector<uint8_t>& donnees) {
    DefinirRequeteCourante(code);
    return TraiterRequeteRadirir(code, parametre, uint32_t(donnees.size()), donnees.data());
  }
  uint32_t Filiere(uint8_t genre, const std::string& libelle) {
    return CreerFiliere(genre, libelle, "") ? TableFiliere().NumeroCourant() : 0;
  }
  // The label alone does not tell the kind, so kinds 0, 1 and 2 are tried in turn and the first
  // match is answered, or 0 if there is none.
  uint32_t Nationale(const char* libelle) {
    TTableDomaine::TPosition position(TableFiliere());
    for (uint8_t genre = 0; genre < 3; ++genre)
      if (RechercherFiliere(genre, libelle)) return TableFiliere().NumeroCourant();
    return 0;
  }
  // Takes the place of the message box: keeps each text and returns reponse, which is yes unless a
  // test changes it.
  struct TAfficheurFilieres : IAfficheurMessages {
    std::vector<std::string> messages;
    int32_t reponse = reponseOui;
    int32_t Afficher(const std::string& m, const std::string&, int32_t, uint32_t) override {
      messages.push_back(m);
      return reponse;
    }
    void AfficherDiffere(const std::string&, const std::string&, int32_t, uint8_t) override {}
  } afficheur;
};

TEST_F(Filieres, TheFortyNationalTracksComeBackAfterARead) {
  ASSERT_EQ(TableFiliere().Nombre(), 40u);
  const uint32_t segpa = Nationale("Total des SEGPA");
  ASSERT_NE(segpa, 0u);
  // SupprimerFiliere works on the current record, hence this read.
  ASSERT_TRUE(LireArticleXi(TableFiliere().Xi(), segpa));
  EXPECT_TRUE(EstFiliereNationale());
  EXPECT_EQ(FiliereCourante().Genre, 0);
  // The plain deletion does not refuse a national track; the protection tested further down
  // belongs to the confirmed deletion.
  ASSERT_TRUE(SupprimerFiliere());
  EXPECT_EQ(TableFiliere().Nombre(), 39u);
  // Only the missing track is created again: the count goes from 39 to 40 and not beyond.
  TableFiliere().TraiterApresLecture();  // what a read of the table runs
  EXPECT_EQ(TableFiliere().Nombre(), 40u);
  EXPECT_NE(Nationale("Total des SEGPA"), 0u);
  EXPECT_NE(Nationale("3\xE8me technologique et \xE0 voie professionnelle"), 0u);
}

TEST_F(Filieres, NationalLabelsAreProtectedWhateverTheKind) {
  // The label already exists in kind 0, but uniqueness applies within a kind, so kind 2 accepts
  // it. National status goes by label, so this new record is protected as well.
  const uint32_t autre = Filiere(2, "6\xE8me");
  ASSERT_NE(autre, 0u);
  EXPECT_TRUE(EstFiliereNationale());
  EXPECT_TRUE(FiliereProtegeeDeNumero(autre));
  // \xc8 is the capital of \xE8: the comparison ignores case for accented letters too.
  EXPECT_EQ(Filiere(0, "6\xc8ME"), 0u);  // same kind, same label but for case
  const uint32_t ancienne = Filiere(1, "4\xE8me (y.c. technologiques");
  EXPECT_TRUE(FiliereProtegeeDeNumero(ancienne));
  const uint32_t libre = Filiere(1, "Option danse");
  EXPECT_FALSE(FiliereProtegeeDeNumero(libre));
  EXPECT_EQ(FiliereCourante().Creee, 1);
}

TEST_F(Filieres, DeletionWithConfirmation) {
  DefinirAfficheurMessages(&afficheur);
  // Only national tracks: the message, nothing deleted.
  TListeNumerosLocale nationales;
  AjouterEnFinDeListeNumeros(Nationale("5\xE8me"), nationales.liste);
  AjouterEnFinDeListeNumeros(Nationale("1\xE8re S"), nationales.liste);
  // With nothing left to delete the call answers false, after a single message.
  EXPECT_FALSE(SupprimerFilieresAvecConfirmation(nationales.liste));
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_EQ(TableFiliere().Nombre(), 40u);
  // A mixed selection asks, then deletes the rest; the list keeps the protected ones.
  const uint32_t danse = Filiere(1, "Option danse"), utilisee = Filiere(1, "Option cirque");
  ASSERT_TRUE(CreerClasse("6A"));
  // Designates the track in the class just created, which is the current one. That is enough to
  // protect a track that is not national.
  ASSERT_TRUE(ModifierFiliereClasse(utilisee));
  TListeNumerosLocale mixte;
  for (uint32_t f : {danse, utilisee, Nationale("5\xE8me")}) AjouterEnFinDeListeNumeros(f, mixte.liste);
  // Forgets the earlier message, so that the count of 1 below concerns this call alone.
  afficheur.messages.clear();
  EXPECT_TRUE(SupprimerFilieresAvecConfirmation(mixte.liste));
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_EQ(afficheur.messages[0].substr(0, 2), "2 ");
  EXPECT_NE(afficheur.messages[0].find("\r\n"), std::string::npos);
  EXPECT_FALSE(TableFiliere().Existe(danse));
  EXPECT_TRUE(TableFiliere().Existe(utilisee));
  // Of the three tracks only danse was free to go. The caller's list is changed: it now holds the
  // used track and the national one.
  EXPECT_EQ(mixte.liste.nombre, 2u);
  // Answered no: nothing deleted.
  const uint32_t jazz = Filiere(1, "Option jazz");
  TListeNumerosLocale une;
  AjouterEnFinDeListeNumeros(jazz, une.liste);
  // An answer other than reponseOui stops the deletion.
  afficheur.reponse = 7;
  EXPECT_FALSE(SupprimerFilieresAvecConfirmation(une.liste));
  EXPECT_TRUE(TableFiliere().Existe(jazz));
}

TEST_F(Filieres, Requests) {
  // Layout: the kind at 0, the label's length byte and 80 characters from 1 to 81, the second text
  // from 82 to 162, so 163 bytes. One byte fewer is refused.
  std::vector<uint8_t> creation(163);
  creation[0] = 1;
  EcrireTexteCourt(creation.data() + 1, 80, "Option danse");
  EcrireTexteCourt(creation.data() + 82, 80, "Danse");
  EXPECT_EQ(Requete(0x806B0100, 0, std::vector<uint8_t>(creation.begin(), creation.begin() + 162)), 0);
  EXPECT_EQ(Requete(0x806B0100, 0, creation), 1);
  // With false, the second text of the request is the one returned.
  EXPECT_EQ(DonnerTexteFiliere(false), "Danse");
  const uint32_t ident = TableFiliere().IdentCourant(), numero = TableFiliere().NumeroCourant();
  // A track a class designates is refused by the deletion request.
  ASSERT_TRUE(CreerClasse("6A"));
  ASSERT_TRUE(ModifierFiliereClasse(numero));
  EXPECT_EQ(Requete(0x806B0300, ident, {}), 0);
  EXPECT_TRUE(TableFiliere().Existe(numero));
  // Record number 0 removes the designation, after which the same deletion request succeeds.
  ASSERT_TRUE(ModifierFiliereClasse(0));
  EXPECT_EQ(Requete(0x806B0300, ident, {}), 1);
  EXPECT_FALSE(TableFiliere().Existe(numero));
  // The list form of the deletion refuses empty data, since there is no count to read.
  EXPECT_EQ(Requete(0x806B0301, 0, {}), 0);
}

}  // namespace
}  // namespace korvale
