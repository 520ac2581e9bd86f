// Loading XML documents from files: the missing file, the syntax error with its line, the
// refused entity declarations and sizes, the new document written and read back.
#include "foundation/system/UtilitaireXML.h"

#include <gtest/gtest.h>
#include <libxml/tree.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "foundation/objects/Flux.h"
#include "foundation/objects/MetaInfo.h"
#include "foundation/text/Traceur.h"
#include "tests/LecteursHostilesDeTest.h"

namespace korvale {
namespace {

// Each test gets a new folder, an empty document and its own trace. ChargerFichier fills the
// document on success and returns null; on failure it returns a status that the test must release
// with Free.
class UtilitaireXML : public ::testing::Test {
 protected:
  void SetUp() override {
    char modele[] = "/tmp/korvale-xml-XXXXXX";
    dossier = ::mkdtemp(modele);
  }
  void TearDown() override {
    // The overload taking an error code is used so that a failed removal doesn't throw out of
    // TearDown.
    std::error_code e;
    std::filesystem::remove_all(dossier, e);
  }
  std::string Ecrire(const std::string& nom, const std::string& texte) {
    const std::string chemin = (dossier / nom).string();
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before its path is returned.
    std::ofstream(chemin, std::ios::binary) << texte;
    return chemin;
  }
  // The lines the trace received.
  std::vector<std::string> Lignes() {
    std::string texte;
    // Reading starts from the beginning of the same stream the trace writes to, so the result
    // covers everything received so far.
    traceur.Flux().DefinirPosition(0);
    texte.resize(static_cast<size_t>(traceur.Flux().Taille()));
    traceur.Flux().Lire(texte.data(), static_cast<int32_t>(texte.size()));
    std::vector<std::string> lignes;
    for (size_t debut = 0; debut < texte.size();) {
      const size_t fin = texte.find("\r\n", debut);
      lignes.push_back(texte.substr(debut, fin - debut));
      // A last line without \r\n is still kept, as the oversized length passed to substr stops at
      // the end of the text. A final \r\n adds no empty line.
      debut = fin == std::string::npos ? texte.size() : fin + 2;
    }
    return lignes;
  }

  std::filesystem::path dossier;
  TCustomTraceur traceur;
  TDocumentXML document;
};

TEST_F(UtilitaireXML, MissingFileGivesItsStatusAndTwoTraceLines) {
  // The document gets a known root first, so the end of the test can show that a failed load
  // didn't touch it.
  TUtilitaireXML::CreerDocument(document, "AVANT", "1.0", "UTF-8");
  TErreurStatut* statut = TUtilitaireXML::ChargerFichier((dossier / "absent.xml").string(), document, &traceur);
  ASSERT_NE(statut, nullptr);
  EXPECT_EQ(statut->Statut(), 132);
  EXPECT_NE(statut->LeMessage().find("absent.xml"), std::string::npos);
  const auto lignes = Lignes();
  // The count is asserted, not just expected, because the next lines index into the vector.
  ASSERT_EQ(lignes.size(), 2u);
  EXPECT_EQ(lignes[0], statut->LeMessage());
  // The literal is split because a hex escape takes as many hex digits as it can, and the c of
  // "chou" is one.
  EXPECT_EQ(lignes[1], "L'initialisation du document a \xE9" "chou\xE9");
  statut->Free();
  // The document is left as it was.
  ASSERT_NE(document.Racine(), nullptr);
  EXPECT_STREQ(reinterpret_cast<const char*>(document.Racine()->name), "AVANT");
}

TEST_F(UtilitaireXML, SyntaxErrorGivesItsReasonAndLine) {
  std::string texte = "<?xml version=\"1.0\"?>\n<racine>\n";
  for (int i = 3; i < 12; ++i) texte += "<a>" + std::to_string(i) + "</a>\n";
  texte += "<b></c>\n</racine>\n";  // line 12
  TErreurStatut* statut = TUtilitaireXML::ChargerFichier(Ecrire("faux.xml", texte), document, &traceur);
  ASSERT_NE(statut, nullptr);
  EXPECT_EQ(statut->Statut(), 132);
  const auto lignes = Lignes();
  ASSERT_EQ(lignes.size(), 3u);
  EXPECT_EQ(lignes[0], "ErreurStatut ligne 12");
  // rfind from position 0 only matches at the start, so this is a prefix test. It is asserted
  // because the reason is cut out after these 7 characters.
  ASSERT_EQ(lignes[1].rfind("Raison ", 0), 0u);
  const std::string raison = lignes[1].substr(7);
  EXPECT_FALSE(raison.empty());
  EXPECT_EQ(lignes[2].rfind("Code ", 0), 0u);
  EXPECT_NE(statut->LeMessage().find(raison), std::string::npos);
  EXPECT_NE(statut->LeMessage().find("12"), std::string::npos);
  EXPECT_FALSE(document.EstCharge());
  statut->Free();
  // Without a trace the status is the same.
  statut = TUtilitaireXML::ChargerFichier((dossier / "faux.xml").string(), document, nullptr);
  ASSERT_NE(statut, nullptr);
  statut->Free();
}

TEST_F(UtilitaireXML, EntitiesAndOversizedFilesAreRefused) {
  // A nested internal entity, an external one, and an external parameter entity that is never
  // used. The first expands to only 4 x 10 = 40 letters and the last isn't referenced at all, so
  // the refusal depends neither on the expanded size nor on use.
  const std::string cas[] = {
      "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]><r>&b;</r>",
      "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r>&x;</r>",
      "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY % p SYSTEM \"http://127.0.0.1/x.dtd\">]><r/>",
  };
  for (const std::string& texte : cas) {
    TErreurStatut* statut = TUtilitaireXML::ChargerFichier(Ecrire("entites.xml", texte), document, nullptr);
    ASSERT_NE(statut, nullptr) << texte;
    EXPECT_EQ(statut->Statut(), 132);
    EXPECT_FALSE(document.EstCharge());
    statut->Free();
  }
  std::string grand = "<r>";
  // The two tags add 3 + 4 = 7 bytes to the spaces, so the file is just over the limit although
  // its XML is well formed.
  grand.append(TUtilitaireXML::TAILLE_MAXIMALE, ' ');
  grand += "</r>";
  TErreurStatut* statut = TUtilitaireXML::ChargerFichier(Ecrire("grand.xml", grand), document, nullptr);
  ASSERT_NE(statut, nullptr);
  EXPECT_EQ(statut->Statut(), 132);
  EXPECT_FALSE(document.EstCharge());
  statut->Free();
}

TEST_F(UtilitaireXML, WhatWouldKeepTheParserForMinutesIsRefusedBeforeItRunsSayingWhy) {
  std::string attributs = "<r>\n<a";
  for (int i = 0; i < 200'000; ++i) attributs += " a" + std::to_string(i) + "=\"1\"";
  attributs += "/></r>";
  // The literals are split after each escape, as the c and the e that follow would be read as hex
  // digits.
  const std::string defauts = "d\xE9" "claration d'attributs (ATTLIST) refus\xE9" "e (ligne 2)";
  const std::pair<std::string, std::string> cas[] = {
      {"<?xml version=\"1.0\"?>\n" + essai::DefautsAttributsXml("r", "a", 200'000, false) + "<r><a/></r>", defauts},
      {"<?xml version=\"1.0\"?>\n" + essai::DefautsAttributsXml("r", "a", 200'000, true) + "<r><a/></r>", defauts},
      {attributs, "plus de 256 attributs sur a (ligne 2)"},
  };
  for (const auto& [texte, raison] : cas) {
    const std::string chemin = Ecrire("hostile.xml", texte);
    // The clock starts once the file is written, so the 100 ms covers the load alone and not the
    // building of the large text.
    const auto debut = essai::TempsProcesseurFil();
    TErreurStatut* statut = TUtilitaireXML::ChargerFichier(chemin, document, nullptr);
    EXPECT_LT(essai::TempsProcesseurFil() - debut, std::chrono::milliseconds(100));
    ASSERT_NE(statut, nullptr);
    // The whole message is compared, so each case must be refused for its own reason and not for
    // some later parser error.
    EXPECT_EQ(statut->LeMessage(), "Le document n'a pas pu \xEAtre charg\xE9 : " + raison);
    EXPECT_FALSE(document.EstCharge());
    statut->Free();
  }
}

TEST_F(UtilitaireXML, NewDocumentIsWrittenAndReadBack) {
  xmlNode* racine = TUtilitaireXML::CreerDocument(document, "IMPORT_KORVALE", "1.0", "UTF-8");
  // libxml2 takes text in UTF-8, hence two bytes for each accented letter, unlike the one-byte
  // letters in the messages above.
  xmlNewTextChild(racine, nullptr, reinterpret_cast<const xmlChar*>("String"), reinterpret_cast<const xmlChar*>("\xC3\xA9t\xC3\xA9"));
  // This is what puts standalone="yes" in the declaration checked below.
  document.Autonome = true;
  const std::string chemin = (dossier / "nouveau.xml").string();
  ASSERT_TRUE(document.Enregistrer(chemin));
  std::ifstream fichier(chemin);
  std::string premiere;
  std::getline(fichier, premiere);
  EXPECT_EQ(premiere, "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>");
  // A separate document is used, so what is checked can only come from the file.
  TDocumentXML relu;
  ASSERT_EQ(TUtilitaireXML::ChargerFichier(chemin, relu, nullptr), nullptr);
  ASSERT_NE(relu.Racine(), nullptr);
  EXPECT_STREQ(reinterpret_cast<const char*>(relu.Racine()->name), "IMPORT_KORVALE");
  ASSERT_NE(relu.Racine()->children, nullptr);
  // The element is the very first child, so no whitespace text node comes before it after the
  // round trip.
  EXPECT_STREQ(reinterpret_cast<const char*>(relu.Racine()->children->name), "String");
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

TEST(FSExportXML, IsKnownByNameAndAsItsMode) {
  InitialiserFSExportXML();
  EXPECT_TRUE(TSingletonMetaInfo::DonnerMetaInfoParNom("TFSExportXML"));
  // The class reference and the template must lead to the same mode, so code that finds the class
  // at run time and code that names it agree.
  EXPECT_EQ(TCustomFormatSerialisation::ModeDeClasse(TFSExportXML::ClasseStatique()), Mode<TFSExportXML>());
}

}  // namespace
}  // namespace korvale
