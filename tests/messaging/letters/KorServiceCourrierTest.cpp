// The letter file service: the clients' requests on letter files, the archived letters of a
// student whose identity changed, the documents of deleted and renamed letter types, and the
// import of letter documents.
#include "messaging/letters/KorServiceCourrier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/values/Octets.h"
#include "foundation/values/TexteCourt.h"
#include "messaging/letters/KorCourrier.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/LignesRequetes.h"
#include "platform/AffichageMessage.h"
#include "tests/messaging/letters/CourriersDeTest.h"
#include "tests/network/orders/ServeurFactice.h"
#include "tests/platform/AfficheurMessagesDeTest.h"
#include "toolkit/ui/DialogsFichiers.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

class ServiceCourrier : public essai::Courriers {
 protected:
  void AvantBase() override {
    essai::Courriers::AvantBase();
    InitialiserServiceCourrier();
  }
  void SetUp() override {
    essai::Courriers::SetUp();
    DefinirAfficheurMessages(&afficheur);
  }
  void TearDown() override {
    DefinirAfficheurMessages(nullptr);
    EnregistrerFamilleLignes(FamilleRequete(RequeteEnvoyerFichierCourrier), RequeteOrdinaire, {});
    essai::Courriers::TearDown();
  }
  uint8_t Requete(uint32_t code, uint32_t parametre, const std::string& donnees) {
    return essai::Eleve::Requete(code, parametre, std::vector<uint8_t>(donnees.begin(), donnees.end()));
  }
  const std::string& Reponse() { return envoi.serveur.reponses.back().donnees; }
  // A file block: the name, a header naming the letter type and its category, then for a store
  // the content's length and the content.
  static std::string Bloc(const std::string& nom, const std::string& lettreType = "", uint8_t categorie = 0) {
    std::string b(656, '\0');
    auto* o = reinterpret_cast<uint8_t*>(b.data());
    EcrireTexteCourt(o, 255, nom);
    EcrireTexteCourt(o + 592, 24, lettreType);
    o[617] = categorie;
    return b;
  }
  static std::string BlocContenu(const std::string& nom, const std::string& contenu, const std::string& lettreType = "",
                                 uint8_t categorie = 0, int32_t longueur = -2) {
    std::string b = Bloc(nom, lettreType, categorie) + std::string(4, '\0') + contenu;
    octets_le::EcrireU32(reinterpret_cast<uint8_t*>(b.data()) + 656, uint32_t(longueur == -2 ? int32_t(contenu.size()) : longueur));
    return b;
  }
  static std::string NomShort(const std::string& s) { return std::string(1, char(s.size())) + s; }
  // A 704-byte student record: surname, first name, date of birth.
  static std::string Eleve(const std::string& nom, const std::string& prenom, double naissance) {
    std::string e(TAILLE_ARTICLE_FICHIER_ELEVE, '\0');
    auto* o = reinterpret_cast<uint8_t*>(e.data());
    EcrireTexteCourt(o + 8, 25, nom);
    EcrireTexteCourt(o + 34, 25, prenom);
    octets_le::EcrireDouble(o + 128, naissance);
    return e;
  }
  static std::string Archive(const std::string& nom, const std::string& prenom, double naissance, int32_t version = 9) {
    std::string d = Document(version, 1, "Retenue", CORPS);
    auto* o = reinterpret_cast<uint8_t*>(d.data());
    EcrireTexteCourt(o + 268, 25, nom);
    EcrireTexteCourt(o + 294, 25, prenom);
    octets_le::EcrireDouble(o + 320, naissance);
    return d;
  }
  // The import's message gives the count after its text and a blank.
  bool Compte(int32_t recuperes) const {
    const std::string fin = " " + std::to_string(recuperes);
    return std::any_of(afficheur.messages.begin(), afficheur.messages.end(), [&](const std::string& m) {
      return m.size() >= fin.size() && m.compare(m.size() - fin.size(), fin.size(), fin) == 0;
    });
  }

  essai::TAfficheurMessagesDeTest afficheur;
  EtatEnvoiDeTest envoi;
};

// Names that carry a folder, or another extension, never reach the disk.
const char* const NOMS_REFUSES[] = {"..\\x.COU", "../x.COU", "/etc/x.ACO", "a/b.COU", "x.TXT", "..", ""};

TEST_F(ServiceCourrier, ASentFileComesFromTheFolderOfItsNameOnly) {
  Ecrire(DonnerDossierLettres() + "Doc.COU", "lettre");
  Ecrire(DonnerDossierOriginaux() + "Doc.COU", "original");
  Ecrire(DonnerDossierArchives() + "00000001.ACO", "archive");
  Ecrire(dossier.chemin.string() + "/x.COU", "dehors");
  struct TCas {
    const char* Nom;
    uint32_t Parametre;
    std::string Reponse;
  };
  const TCas cas[] = {{"Doc.COU", 0, "\x01lettre"},       {"Doc.COU", 1, "\x01original"}, {"00000001.ACO", 1, "\x01" "archive"},
                      {"Absent.COU", 0, std::string(1, '\0')}, {"../x.COU", 0, std::string(1, '\0')},
                      {"..\\x.COU", 0, std::string(1, '\0')},  {"/etc/x.ACO", 0, std::string(1, '\0')},
                      {"a/b.COU", 0, std::string(1, '\0')}};
  for (const TCas& c : cas) {
    ASSERT_EQ(Requete(RequeteEnvoyerFichierCourrier, c.Parametre, Bloc(c.Nom)), 1) << c.Nom;
    EXPECT_EQ(Reponse(), c.Reponse) << c.Nom;
  }
  EXPECT_EQ(Requete(RequeteEnvoyerFichierCourrier, 0, "\x07" "Doc.C"), 0);
}

TEST_F(ServiceCourrier, AStoredFileGetsANewNameWhenAskedAndIsWrittenWhole) {
  ASSERT_EQ(Requete(RequeteStockerFichierCourrier, 0, BlocContenu(".COU", "texte 1", "Retenue", 4)), 1);
  ASSERT_EQ(Reponse().size(), 665u);
  EXPECT_EQ(Reponse()[0], '\x01');
  EXPECT_EQ(LireTexteCourt(reinterpret_cast<const uint8_t*>(Reponse().data()) + 1, 255), "Retenue.COU");
  EXPECT_EQ(Reponse().substr(1 + 256, 400), BlocContenu(".COU", "texte 1", "Retenue", 4).substr(256, 400));
  EXPECT_EQ(LireFichier(DonnerDossierLettres() + "Retenue.COU"), "texte 1");

  struct TCas {
    std::string Nom;
    uint8_t Categorie;
    std::string Fichier;
  };
  const TCas cas[] = {{".COU", 4, DonnerDossierLettres() + "Retenue-1.COU"},
                      {".ACR", 12, DonnerDossierArchives() + "00000001.ACR"},
                      {".ACR", 12, DonnerDossierArchives() + "00000002.ACR"},
                      {"Retenue.COU", 4, DonnerDossierLettres() + "Retenue.COU"},
                      {"Mot.acp", 11, DonnerDossierArchives() + "Mot.acp"}};
  for (const TCas& c : cas) {
    ASSERT_EQ(Requete(RequeteStockerFichierCourrier, 0, BlocContenu(c.Nom, "contenu " + c.Nom, "Retenue", c.Categorie)), 1);
    EXPECT_EQ(Reponse()[0], '\x01') << c.Nom;
    EXPECT_EQ(LireFichier(c.Fichier), "contenu " + c.Nom) << c.Fichier;
  }
  // A content length beyond the block, a negative one, a name out of its folder: refused, nothing written.
  const std::string avant = LireFichier(DonnerDossierLettres() + "Retenue.COU");
  for (const std::string& bloc : {BlocContenu("Retenue.COU", "abc", "", 0, 4), BlocContenu("Retenue.COU", "abc", "", 0, -1),
                                  Bloc("Retenue.COU")}) {
    ASSERT_EQ(Requete(RequeteStockerFichierCourrier, 0, bloc), 1);
    EXPECT_EQ(Reponse(), std::string(1, '\0'));
  }
  EXPECT_EQ(LireFichier(DonnerDossierLettres() + "Retenue.COU"), avant);
  for (const char* nom : NOMS_REFUSES) {
    ASSERT_EQ(Requete(RequeteStockerFichierCourrier, 0, BlocContenu(nom, "intrus")), 1) << nom;
    EXPECT_EQ(Reponse(), std::string(1, '\0')) << nom;
  }
  EXPECT_FALSE(fs::exists(dossier.chemin / "x.COU"));
  EXPECT_FALSE(fs::exists(fs::path(DonnerDossierLettres()) / "a"));
}

TEST_F(ServiceCourrier, ADeletedDocumentIsOnlyOneOfTheLetterFolders) {
  Ecrire(DonnerDossierLettres() + "Doc.COU", "lettre");
  Ecrire(DonnerDossierArchives() + "00000001.ACO", "archive");
  Ecrire(dossier.chemin.string() + "/x.COU", "dehors");
  EXPECT_EQ(Requete(RequeteSupprimerDocumentLettre, 0, NomShort("Doc.COU")), 1);
  EXPECT_EQ(Requete(RequeteSupprimerDocumentLettre, 0, NomShort("00000001.ACO")), 1);
  EXPECT_FALSE(fs::exists(DonnerDossierLettres() + "Doc.COU"));
  EXPECT_FALSE(fs::exists(DonnerDossierArchives() + "00000001.ACO"));
  EXPECT_EQ(Requete(RequeteSupprimerDocumentLettre, 0, NomShort("Doc.COU")), 0);
  for (const char* nom : NOMS_REFUSES) EXPECT_EQ(Requete(RequeteSupprimerDocumentLettre, 0, NomShort(nom)), 0) << nom;
  EXPECT_TRUE(fs::exists(dossier.chemin / "x.COU"));
  // A length byte running past the data is refused.
  EXPECT_EQ(Requete(RequeteSupprimerDocumentLettre, 0, "\x20" "Doc.COU"), 0);
}

// The family's codes as the server dispatches them: its four codes are served, each by its own
// row (the sending answers the file, the deletion takes the document it names, the store answers
// its block); any other code, of the family or not, or one without the wire's top byte, is not
// served and runs nothing. The data is one block each row can read: a file block naming the
// document, as long as the two student records of the archives' code.
TEST_F(ServiceCourrier, TheFamilysFourCodesAreServedEachByItsRowAndNoOther) {
  struct TCas {
    uint32_t Code;
    uint8_t Resultat;
    size_t Reponse;  // the bytes the row answers itself (0: none)
  };
  const TCas cas[] = {
      {RequeteEnvoyerFichierCourrier, 1, 7},  // [1]"lettre"
      {RequeteMettreAJourArchivesEleve, 1, 0},
      {RequeteSupprimerDocumentLettre, 1, 0},
      {RequeteStockerFichierCourrier, 1, 665},  // [1][the block's first 664 bytes]
      {0x80090002, 0, 0},                       // no row
      {0x80090006, 0, 0},                       // past the last row
      {0x00090004, 0, 0},                       // the deletion's operation, not the wire's form
      {0x800A0004, 0, 0},                       // another family
  };
  std::string bloc = Bloc("Doc.COU");
  bloc.resize(2 * TAILLE_ARTICLE_FICHIER_ELEVE, '\0');
  for (const TCas& c : cas) {
    Ecrire(DonnerDossierLettres() + "Doc.COU", "lettre");
    const size_t reponses = envoi.serveur.reponses.size();
    EXPECT_EQ(Requete(c.Code, 0, bloc), c.Resultat) << std::hex << c.Code;
    ASSERT_EQ(envoi.serveur.reponses.size(), reponses + (c.Reponse != 0 ? 1 : 0)) << std::hex << c.Code;
    if (c.Reponse != 0) {
      EXPECT_EQ(Reponse().size(), c.Reponse) << std::hex << c.Code;
    }
    EXPECT_EQ(fs::exists(DonnerDossierLettres() + "Doc.COU"), c.Code != RequeteSupprimerDocumentLettre)
        << std::hex << c.Code;
  }
}

TEST_F(ServiceCourrier, AStudentsNewIdentityReachesOnlyHisArchivedLettersToFamilies) {
  const std::string archives = DonnerDossierArchives();
  Ecrire(archives + "00000001.ACO", Archive("Durand", "Luc", 40000));
  Ecrire(archives + "00000002.ACO", Archive("Durand", "Luc", 40000, 7));
  Ecrire(archives + "00000003.ACO", Archive("Durand", "Luc", 40001));  // another Luc Durand
  Ecrire(archives + "00000004.ACO", Archive("Durand", "Lucas", 40000));
  Ecrire(archives + "00000001.ACP", Archive("Durand", "Luc", 40000));
  const std::string autres[] = {LireFichier(archives + "00000003.ACO"), LireFichier(archives + "00000004.ACO"),
                                LireFichier(archives + "00000001.ACP")};
  ASSERT_EQ(Requete(RequeteMettreAJourArchivesEleve, 0, Eleve("Durand", "Luc", 40000) + Eleve("Durand-Petit", "Luc Paul", 40002)), 1);
  for (const char* nom : {"00000001.ACO", "00000002.ACO"}) {
    TKorCourrier courrier;
    ASSERT_TRUE(courrier.Charger(nom));
    EXPECT_EQ(courrier.Entete().NomEleve.Lire(), "Durand-Petit") << nom;
    EXPECT_EQ(courrier.Entete().PrenomEleve.Lire(), "Luc Paul") << nom;
    EXPECT_EQ(courrier.Entete().DateNaissance, 40002) << nom;
    EXPECT_EQ(courrier.Editeur()->Texte(), "Corps\r") << nom;
  }
  EXPECT_EQ(LireFichier(archives + "00000003.ACO"), autres[0]);
  EXPECT_EQ(LireFichier(archives + "00000004.ACO"), autres[1]);
  EXPECT_EQ(LireFichier(archives + "00000001.ACP"), autres[2]);
  // Short data changes nothing.
  EXPECT_EQ(Requete(RequeteMettreAJourArchivesEleve, 0, Eleve("Durand-Petit", "Luc Paul", 40002)), 0);
}

TEST_F(ServiceCourrier, ALetterTypesDocumentGoesAndIsRenamedWithIt) {
  TArticleLettreType a{};
  a.Libelle.Ecrire("Convocation");
  a.Categorie = 10;
  a.NomFichier.Ecrire("CONVOC.COU");
  a.AvecDocument = 1;
  ASSERT_TRUE(CreerLettreType(a));
  const uint32_t numero = TableLettreType().NumeroCourant();
  Ecrire(DonnerDossierLettres() + "CONVOC.COU", "texte");
  ASSERT_TRUE(TableLettreType().SurReference(numero, [] { return ModifierNomFichierLettreType("CONV2.COU"); }));
  EXPECT_FALSE(fs::exists(DonnerDossierLettres() + "CONVOC.COU"));
  EXPECT_EQ(LireFichier(DonnerDossierLettres() + "CONV2.COU"), "texte");
  ASSERT_TRUE(TableLettreType().SurReference(numero, [] { return SupprimerLettreTypeCourante(); }));
  EXPECT_FALSE(fs::exists(DonnerDossierLettres() + "CONV2.COU"));
}

TEST_F(ServiceCourrier, ImportedLettersBecomeLetterTypesWithTheirDocuments) {
  const fs::path ailleurs = dossier.chemin / "import";
  fs::create_directories(ailleurs);
  const std::string lettres = DonnerDossierLettres();
  Ecrire((ailleurs / "Lettre perso.COU").string(), Document(8, 5, "Lettre perso", CORPS));
  Ecrire(lettres + "Sur place.COU", Document(9, 10, "Sur place", CORPS));
  // "Retenue" is a default letter type; without its document it takes the imported one.
  ASSERT_TRUE(RechercherLettreTypeParLibelle("Retenue"));
  ASSERT_TRUE(ModifierAvecDocumentLettreType(0));
  const uint32_t retenue = TableLettreType().NumeroCourant();
  Ecrire((ailleurs / "RET2.COU").string(), Document(9, 4, "Retenue", CORPS));
  const uint32_t nombre = DonnerNombreLettresTypes();

  ASSERT_TRUE(ImporterLettresTypes({(ailleurs / "Lettre perso.COU").string(), lettres + "Sur place.COU",
                                    (ailleurs / "RET2.COU").string()}));
  EXPECT_TRUE(Compte(3));
  EXPECT_EQ(DonnerNombreLettresTypes(), nombre + 2);
  struct TCas {
    const char* Libelle;
    const char* Fichier;
    uint8_t Categorie;
    uint8_t NonModifiee;
  };
  const TCas cas[] = {{"Lettre perso", "Lettre perso.COU", 10, 0}, {"Sur place", "Sur place.COU", 10, 1}, {"Retenue", "RET2.COU", 4, 1}};
  for (const TCas& c : cas) {
    ASSERT_TRUE(RechercherLettreTypeParLibelle(c.Libelle)) << c.Libelle;
    EXPECT_EQ(LettreTypeCourante().NomFichier.Lire(), c.Fichier) << c.Libelle;
    EXPECT_EQ(LettreTypeCourante().AvecDocument, 1) << c.Libelle;
    EXPECT_EQ(LettreTypeCourante().Categorie, c.Categorie) << c.Libelle;
    EXPECT_EQ(LettreTypeCourante().NonModifiee, c.NonModifiee) << c.Libelle;
    // Each document is saved as version 9 in the letters folder.
    EXPECT_EQ(Entier(LireFichier(lettres + c.Fichier), 0), 9) << c.Fichier;
  }
  EXPECT_EQ(TableLettreType().NumeroCourant(), retenue);
  EXPECT_TRUE(fs::exists(ailleurs / "Lettre perso.COU")) << "the chosen file is copied, not moved";
  // The file in place was neither copied nor renamed.
  EXPECT_EQ(std::distance(fs::directory_iterator(lettres), fs::directory_iterator()), 3);

  // Again: each name is taken by a letter type with its document, or already in the folder.
  afficheur.messages.clear();
  EXPECT_FALSE(ImporterLettresTypes({(ailleurs / "Lettre perso.COU").string(), lettres + "Sur place.COU"}));
  EXPECT_TRUE(Compte(0));
  EXPECT_EQ(DonnerNombreLettresTypes(), nombre + 2);
  EXPECT_EQ(std::distance(fs::directory_iterator(lettres), fs::directory_iterator()), 3);

  // Short names: the copy is renamed to the first 8 characters.
  ParametresBase().NomFichierDOS = 1;
  Ecrire((ailleurs / "Convocation parents.COU").string(), Document(9, 10, "Convocation parents", CORPS));
  ASSERT_TRUE(ImporterLettresTypes({(ailleurs / "Convocation parents.COU").string()}));
  EXPECT_TRUE(fs::exists(lettres + "Convocat.COU"));
  EXPECT_FALSE(fs::exists(lettres + "Convocation parents.COU"));
  ASSERT_TRUE(RechercherLettreTypeParLibelle("Convocation parents"));
  EXPECT_EQ(LettreTypeCourante().NomFichier.Lire(), "Convocat.COU");
  // An unreadable document is not imported.
  Ecrire((ailleurs / "Casse.COU").string(), "pas une lettre");
  EXPECT_FALSE(ImporterLettresTypes({(ailleurs / "Casse.COU").string()}));
  // Nothing chosen, nothing shown.
  afficheur.messages.clear();
  EXPECT_FALSE(ImporterLettresTypes({}));
  EXPECT_TRUE(afficheur.messages.empty());
}

TEST(DialogueImportCourrier, ChoosesSeveralExistingLetterDocuments) {
  TOpenDialog dialogue(nullptr);
  PreparerDialogueImportCourrier(dialogue);
  EXPECT_EQ(dialogue.Filter, "LettresType|*.COU");
  EXPECT_EQ(dialogue.Options & (ofAllowMultiSelect | ofFileMustExist), ofAllowMultiSelect | ofFileMustExist);
  EXPECT_FALSE(dialogue.Title.empty());
}

}  // namespace
}  // namespace korvale
