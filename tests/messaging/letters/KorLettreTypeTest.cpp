// Letter types: the default ones, chains, the older unmodified flag, document names, the sort
// key, and a deletion refused or clearing what names the letter type.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "domain/orders/KorOrdreReseau.h"
#include "domain/orientation/internships/KorSessionDeStage.h"
#include "domain/orientation/internships/KorStage.h"
#include "domain/orientation/internships/KorSuiviStage.h"
#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/schoollife/KorMotifRetard.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "foundation/values/Octets.h"
#include "messaging/letters/KorLettreType.h"
#include "messaging/letters/KorServiceCourrier.h"
#include "netbase/NotificationsModification.h"
#include "network/orders/OrdreReseau.h"
#include "platform/AffichageMessage.h"
#include "tests/platform/AfficheurMessagesDeTest.h"
#include "tests/domain/structure/EleveDeTest.h"
#include "tests/messaging/letters/CourriersDeTest.h"

namespace korvale {
namespace {

// The letter types with the mail service: their documents are renamed and deleted in the
// letters folder of the test's folder.
class LettresTypes : public essai::Courriers {
 protected:
  // Does not call the inherited AvantBase, so the orders and tables these tests use are set up
  // here: late reasons, internship follow-ups and letter types, then the mail service that handles
  // the documents.
  void AvantBase() override {
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserMotifRetard();
    InitialiserSuiviStage();
    InitialiserLettreType();
    InitialiserServiceCourrier();
  }
  void SetUp() override {
    essai::Courriers::SetUp();
    DefinirAfficheurMessages(&afficheur);
  }
  // Undoes SetUp in reverse. The message display goes first because it points to a member of this
  // object; the letter requests then lose their handlers but keep their rights, as registrations
  // outlast the test object.
  void TearDown() override {
    DefinirAfficheurMessages(nullptr);
    for (uint32_t code : {RequeteEnvoyerFichierCourrier, RequeteMettreAJourArchivesEleve, RequeteSupprimerDocumentLettre,
                          RequeteStockerFichierCourrier})
      EnregistrerRequete(code, DonnerDroitsRequete(code), nullptr);
    essai::Courriers::TearDown();
  }
  static bool ExisteDocument(const std::string& nom) { return std::filesystem::exists(DonnerDossierLettres() + nom); }
  // Returns the new record's number, or 0 when the creation is refused, which the tests use to
  // check a refusal. The document flag follows the name: an empty name gives 0.
  static uint32_t Lettre(const std::string& libelle, uint8_t categorie = 10, const std::string& document = "") {
    TArticleLettreType a{};
    a.Libelle.Ecrire(libelle);
    a.Categorie = categorie;
    a.NomFichier.Ecrire(document);
    a.AvecDocument = document.empty() ? 0 : 1;
    return CreerLettreType(a) ? TableLettreType().NumeroCourant() : 0;
  }
  static TArticleLettreType Lire(uint32_t numero) { return CopieArticle<TArticleLettreType>(TableLettreType(), numero); }
  // Runs f with the given letter type as the current one and passes on its result. The Modifier...
  // and SupprimerLettreTypeCourante calls take no letter type number, so they need this.
  template <class F>
  static bool Sur(uint32_t numero, F&& f) {
    return TableLettreType().SurReference(numero, std::forward<F>(f));
  }
  essai::TAfficheurMessagesDeTest afficheur;
};

TEST_F(LettresTypes, ANewBaseHoldsTheDefaultLetterTypesWhichNeverGo) {
  ASSERT_EQ(DonnerNombreLettresTypes(), 23u);
  // E2 is the small accented letter in a single-byte character set. The last check writes C2, its
  // capital, and is refused as the same name, so the comparison ignores case on accented letters
  // too.
  ASSERT_TRUE(RechercherLettreTypeParLibelle("Bl\xE2me"));
  EXPECT_EQ(LettreTypeCourante().Categorie, 9);
  EXPECT_EQ(LettreTypeCourante().NomFichier.Lire(), "BLAME.COU");
  // One sum checks three flags at once: it is 3 when each of them is 1.
  EXPECT_EQ(LettreTypeCourante().AvecDocument + LettreTypeCourante().NonModifiee + LettreTypeCourante().EnUsage, 3);
  // Creating the defaults again adds nothing, so the count stays at 23.
  CreerLettresTypesParDefaut();
  EXPECT_EQ(DonnerNombreLettresTypes(), 23u);
  const uint32_t blame = TableLettreType().NumeroCourant();
  // A default letter type refuses its deletion: the result is false, the record stays and one
  // message is shown.
  EXPECT_FALSE(Sur(blame, [] { return SupprimerLettreTypeCourante(); }));
  EXPECT_TRUE(ExisteLettreType(blame));
  ASSERT_EQ(afficheur.messages.size(), 1u);
  // A name repeated in another case is refused.
  EXPECT_EQ(Lettre("BL\xC2ME"), 0u);
}

TEST_F(LettresTypes, DeletingTheSecondOfAChainClearsTheFirstsNextAndDelay) {
  const uint32_t premier = Lettre("Relance 1"), second = Lettre("Relance 2", 10, "REL2.COU");
  ASSERT_TRUE(Sur(premier, [&] {
    // The link holds the letter type's own number and not the table's record number, hence the
    // conversion.
    return ModifierLettreTypeSuivante(int32_t(DonnerNumeroLettreType(second))) && ModifierDelaiLettreType(8);
  }));
  Ecrire(DonnerDossierLettres() + "REL2.COU", CORPS);
  Ecrire(DonnerDossierLettres() + "REL1.COU", CORPS);
  ASSERT_TRUE(Sur(second, [] { return SupprimerLettreTypeCourante(); }));
  EXPECT_FALSE(ExisteLettreType(second));
  EXPECT_EQ(+Lire(premier).LettreTypeSuivante, 0);  // by value: the record is packed
  // The delay goes back to 0 with the link, so the first letter type is left neither pointing to a
  // deleted one nor waiting for it.
  EXPECT_EQ(+Lire(premier).Delai, 0);
  // Its document goes with it; another stays.
  EXPECT_FALSE(ExisteDocument("REL2.COU"));
  EXPECT_TRUE(ExisteDocument("REL1.COU"));
  EXPECT_TRUE(afficheur.messages.empty());
}

// The byte at offset 305 had the opposite meaning in the older layout. The test converts a
// hand-made record to memory with that layout, then back to file form with the current one.
TEST_F(LettresTypes, AnOlderUnmodifiedByteReadsInTodaysMeaning) {
  TTableDomaine& table = TableLettreType();
  for (uint8_t octet : {uint8_t{0}, uint8_t{1}}) {
    std::vector<uint8_t> fichier(312);
    // The record by offsets: number at 0, name at 4 as a length byte and up to 20 characters,
    // category at 25, flag at 305.
    octets_le::EcrireU32(fichier.data(), 40);
    EcrireTexteCourt(fichier.data() + 4, 20, "Ancienne");
    fichier[25] = 20;
    fichier[305] = octet;
    TArticleLettreType a{};
    ASSERT_TRUE(table.VersMemoire(table.DispositionDeVersion({"", 8, 5, 0, 0}), fichier.data(),
                                  reinterpret_cast<uint8_t*>(&a), CM_Creation));
    EXPECT_EQ(a.NonModifiee, octet == 0 ? 1 : 0);
    std::vector<uint8_t> ecrit(312);
    ASSERT_TRUE(table.VersFichier(table.DispositionCourante(), reinterpret_cast<const uint8_t*>(&a), ecrit.data(),
                                  CM_Creation));
    // Writing does not invert: an older 0 becomes 1 in memory and 1 in the file. The inversion
    // must stay tied to the older layout, or a record saved today would flip at its next reading.
    EXPECT_EQ(ecrit[305], a.NonModifiee);
    EXPECT_EQ(ecrit[25], 20);
  }
  // Category 20 ranks 0: its letter types come first.
  const uint32_t internat = Lettre("Internat", 20);
  // The category's rank leads the key, not its number: category 20 stays below 10000 while
  // category 1 is above 20000.
  EXPECT_LT(DonnerCleTriLettreType(internat), 10000u);
  EXPECT_GT(DonnerCleTriLettreType(Lettre("Absences", 1)), 20000u);
  struct {
    uint8_t Categorie;
    bool PourMaitre, AbsenceMaitre;
    uint8_t Genre, SousGenre;
  } const CAS[] = {{13, true, false, 2, 1}, {15, true, true, 2, 3}, {21, true, false, 2, 5},
                   {11, false, false, 1, 1}, {19, false, false, 0, 4}, {30, false, false, 0, 23}};
  for (const auto& c : CAS) {
    // Both start at 9, a value no row expects, so an output left unwritten would fail the test.
    uint8_t genre = 9, sousGenre = 9;
    DonnerGenreListeLettreType(c.Categorie, genre, sousGenre);
    EXPECT_EQ(EstLettreTypePourMaitreDeStage(c.Categorie), c.PourMaitre) << int(c.Categorie);
    EXPECT_EQ(EstLettreTypeAbsenceMaitreDeStage(c.Categorie), c.AbsenceMaitre) << int(c.Categorie);
    EXPECT_EQ(genre, c.Genre) << int(c.Categorie);
    EXPECT_EQ(sousGenre, c.SousGenre) << int(c.Categorie);
  }
}

// The document is renamed and deleted in the letters folder: only a bare ".COU" name is taken.
TEST_F(LettresTypes, ADocumentNameIsABareCouName) {
  struct {
    const char* Nom;
    bool Accepte;
  } const CAS[] = {{"LETTRE.COU", true}, {"lettre.cou", true}, {"", true},          {"../LETTRE.COU", false},
                   {"C:LETTRE.COU", false}, {"sous\\LETTRE.COU", false}, {"LETTRE.DOC", false}, {".COU", false}};
  int i = 0;
  for (const auto& c : CAS) {
    EXPECT_EQ(EstNomDocumentLettreValide(c.Nom), c.Accepte) << c.Nom;
    // Creation applies the same rule as the check above. The counter makes each label different,
    // since a repeated label would be refused for a reason of its own.
    EXPECT_EQ(Lettre("Essai " + std::to_string(i++), 10, c.Nom) != 0, c.Accepte) << c.Nom;
  }
  const uint32_t lettre = Lettre("Convocation");
  Ecrire(DonnerDossierLettres() + "CONVOC.COU", CORPS);
  // A refused name must leave the record alone: the next call still counts as giving the first
  // name.
  EXPECT_FALSE(Sur(lettre, [] { return ModifierNomFichierLettreType("/etc/passwd"); }));
  ASSERT_TRUE(Sur(lettre, [] { return ModifierNomFichierLettreType("CONVOC.COU"); }));
  EXPECT_EQ(LireFichier(DonnerDossierLettres() + "CONVOC.COU"), CORPS);  // a first name renames nothing
  ASSERT_TRUE(Sur(lettre, [] { return ModifierNomFichierLettreType("CONVOC2.COU"); }));
  EXPECT_EQ(Lire(lettre).NomFichier.Lire(), "CONVOC2.COU");
  // The letter type was created without a document, so with the flag at 0; giving it a name has
  // set it.
  EXPECT_EQ(Lire(lettre).AvecDocument, 1);
  // The document took the new name in the letters folder.
  EXPECT_FALSE(ExisteDocument("CONVOC.COU"));
  EXPECT_EQ(LireFichier(DonnerDossierLettres() + "CONVOC2.COU"), CORPS);
}

// The clients' requests: the creation block, the document's new name and the document flag.
TEST_F(LettresTypes, RequestsCarryOnlyBareDocumentNames) {
  // Builds the creation block: label at 0, category 10 at 21, document name at 32 as a length byte
  // and up to 255 characters, document flag at 296.
  const auto bloc = [](const std::string& libelle, const std::string& document) {
    std::vector<uint8_t> d(304);
    EcrireTexteCourt(d.data(), 20, libelle);
    d[21] = 10;
    EcrireTexteCourt(d.data() + 32, 255, document);
    d[296] = 1;  // with its document
    return d;
  };
  TTableDomaine& table = TableLettreType();
  struct {
    const char* Libelle;
    const char* Document;
    uint8_t Resultat;
  } const CAS[] = {{"Bonne", "BONNE.COU", 1}, {"Remonte", "..\\..\\Radirir.cfg", 0}, {"Absolue", "/tmp/x.COU", 0}};
  for (const auto& c : CAS) {
    const std::vector<uint8_t> d = bloc(c.Libelle, c.Document);
    EXPECT_EQ(table.TraiterRequete(0x806C0100, 0, uint32_t(d.size()), d.data()), c.Resultat) << c.Document;
    // A refused block must leave no letter type behind, so the label is searched as well as the
    // result checked.
    EXPECT_EQ(RechercherLettreTypeParLibelle(c.Libelle), c.Resultat == 1) << c.Document;
  }
  ASSERT_TRUE(RechercherLettreTypeParLibelle("Bonne"));
  const uint32_t ident = LettreTypeCourante().Ident;
  EXPECT_EQ(LettreTypeCourante().NomFichier.Lire(), "BONNE.COU");
  std::vector<uint8_t> nom(256);
  EcrireTexteCourt(nom.data(), 255, "../BONNE.COU");
  EXPECT_EQ(table.TraiterRequete(0x806C0205, ident, 256, nom.data()), 0);
  EcrireTexteCourt(nom.data(), 255, "BONNE2.COU");
  // This test wrote no BONNE.COU to disk, and the new name is still accepted: a missing document
  // does not block the change.
  EXPECT_EQ(table.TraiterRequete(0x806C0205, ident, 256, nom.data()), 1);
  const uint8_t sans = 0;
  EXPECT_EQ(table.TraiterRequete(0x806C0207, ident, 1, &sans), 1);
  ASSERT_TRUE(RechercherLettreType(ident));
  // Clearing the document flag leaves the name in place; the two are separate fields.
  EXPECT_EQ(LettreTypeCourante().NomFichier.Lire(), "BONNE2.COU");
  EXPECT_EQ(LettreTypeCourante().AvecDocument, 0);
}

// A letter type that goes leaves the reasons, the base's templates and the internship follow-ups
// that named it; an unknown letter type is now refused.
TEST_F(LettresTypes, ADeletionClearsWhatNamesTheLetterTypeAndUnknownOnesAreRefused) {
  const uint32_t lettre = Lettre("Convocation", 21);
  ASSERT_TRUE(CreerMotifRetard("TRANSPORT"));
  const uint32_t motif = TableMotifRetard().NumeroCourant();
  ASSERT_TRUE(ModifierLettreTypeMotifRetard(lettre));
  // The template is given by record number but kept in the base's settings under the letter type's
  // own number, as the next check shows.
  ASSERT_EQ(ModifierModeleCourrierOuSMS(0x8001000E, lettre), TResultatModification::Modifie);
  EXPECT_EQ(ParametresBase().ModelesCourriersEtSMS[1], DonnerNumeroLettreType(lettre));
  TArticleSuiviStage modele{};
  modele.NumeroEleve = DonnerReferenceEleve(Creer("MARTIN", "Lou"));
  ASSERT_TRUE(CreerSessionDeStage("Mai"));
  ASSERT_TRUE(CreerStage(TableSessionDeStage().NumeroCourant(), modele.NumeroEleve));
  modele.NumeroStage = TableStage().NumeroCourant();
  modele.NumeroObjetDossier = DonnerObjetDossierCourrierEnvoye();
  // No letter type has the number 900. The same model is accepted below once this field holds a
  // real one, which shows that nothing else in it caused the refusal.
  modele.NumeroLettreType = 900;
  IPtr<IResultatParCode> r;
  EXPECT_FALSE(CreerSuiviStageSurModele(modele, 0, &r));
  ASSERT_TRUE(r);
  EXPECT_EQ(dynamic_cast<TResultatParCode*>(r.get())->DonnerCodeSecondaire(), 113u);
  modele.NumeroLettreType = lettre;
  ASSERT_TRUE(CreerSuiviStageSurModele(modele));
  const uint32_t suivi = TableSuiviStage().NumeroCourant();
  EXPECT_NE(DonnerCommentaireSuiviStageDeReference(suivi).find("Convocation"), std::string::npos);
  // Being named elsewhere does not block the deletion: the late reason, the template and the
  // follow-up are each set back to 0, so none keeps the number of a letter type that is gone.
  ASSERT_TRUE(Sur(lettre, [] { return SupprimerLettreTypeCourante(); }));
  EXPECT_EQ(CopieArticle<TArticleMotifRetard>(TableMotifRetard(), motif).LettreType, 0u);
  EXPECT_EQ(ParametresBase().ModelesCourriersEtSMS[1], 0u);
  EXPECT_EQ(CopieArticle<TArticleSuiviStage>(TableSuiviStage(), suivi).NumeroLettreType, 0u);
}

}  // namespace
}  // namespace korvale
