// The conversion of the old sectioned import and export formats into saved-format documents:
// the kinds' key tables, the general section, the new file's name, the document read back into
// a real importer's mapping.
#include "exchange/bases/ConversionFormatImportExport.h"

#include <gtest/gtest.h>
#include <libxml/tree.h>

#include <fstream>

#include "foundation/system/UtilitaireXML.h"
#include "tests/exchange/bases/ImportASCIIDeTest.h"

namespace korvale {
namespace {

// Checks the conversion of the old sectioned format files into property trees and XML documents. A
// test writes a small sectioned file into a temporary folder, converts it for import or export,
// then reads the resulting tree by kind name and key. Import trees map a column number to a field
// name, and export trees map a field name to its column. The later tests save such a tree as XML
// and read it back, the last one as far as a real teacher importer's mapping. Convertir has to
// succeed before EnregistrerXML has anything to write.
class ConversionFormat : public ::testing::Test {
 protected:
  // Binary mode keeps the line ends exactly as given, since some tests use \r\n and others \n. The
  // stream is a temporary, so it is flushed and closed before the path is returned and the
  // converter opens the file.
  std::string Ecrire(const std::string& nom, const std::string& texte) {
    const std::string chemin = dossier / nom;
    std::ofstream(chemin, std::ios::binary) << texte;
    return chemin;
  }
  // Gives nullptr when the tree has no such entry, so callers assert on the result before reading
  // through it.
  std::shared_ptr<TProprietes> SousArbre(const TProprietes& arbre, const std::string& nom) {
    TypeValeurProp valeur;
    if (!arbre.Chercher(nom, valeur)) return nullptr;
    return DonnerProprietesValeurProp(valeur);
  }
  // Takes the place of the message box for the whole test, so a failed conversion is counted
  // instead of shown.
  test::TMessagesEchanges messages;
  test::TDossierEchanges dossier;
};

TEST_F(ConversionFormat, ImportKeysWithoutFieldArePassedOver) {
  TConversionFormatImportExport conversion(
      Ecrire("Profs.ini", "[GENERAL]\r\nSEPARATEUR=59\r\n[Groupe1]\r\nCol1_0=1\r\nCol3_0=2\r\nCol4_0=0\r\n"), true);
  ASSERT_TRUE(conversion.Convertir());
  const auto profs = SousArbre(conversion.Arbre(), "TImportASCIIProfesseur");
  ASSERT_NE(profs, nullptr);
  // Of the three keys only Col3_0=2 leaves an entry, column 2 as NOM: Col1 stands for no field,
  // and Col4, a field's key in the last test, is given column 0 here.
  ASSERT_EQ(profs->DonnerNombre(), 1);
  EXPECT_EQ(profs->DonnerChaine("2", ""), "NOM");
  EXPECT_EQ(conversion.Arbre().DonnerNombre(), 2);  // GENERAL and the teachers only
  EXPECT_EQ(conversion.Arbre().DonnerEntier("GENERAL.SEPARATEUR", 0), 59);
}

TEST_F(ConversionFormat, ExportColumnsCloseUpOverKeysWithoutField) {
  TConversionFormatImportExport conversion(Ecrire("Resp.ini", "[Groupe9]\nCol1_0=1\nCol2_0=3\nCol3_0=4\n"), false);
  ASSERT_TRUE(conversion.Convertir());
  const auto responsables = SousArbre(conversion.Arbre(), "TExportASCIIResponsable");
  ASSERT_NE(responsables, nullptr);
  EXPECT_EQ(responsables->DonnerEntier("CIVILITE", -1), 1);
  // The file gives columns 1, 3 and 4, yet NOM lands in 2: once a key without field is dropped,
  // the remaining columns are renumbered without a gap.
  EXPECT_EQ(responsables->DonnerEntier("NOM", -1), 2);
  // Without a [GENERAL] section no general node is made; an empty section, as in the next test,
  // does make one, filled with defaults.
  EXPECT_FALSE(conversion.Arbre().Existe("GENERAL"));
}

TEST_F(ConversionFormat, GeneralSectionDefaultsAndDuplicateColumns) {
  // An empty general section gives its defaults; two keys in one column keep the first.
  TConversionFormatImportExport conversion(Ecrire("a.ini", "[GENERAL]\n[Groupe0]\nCol1_0=1\nCol2_0=1\n"), true);
  ASSERT_TRUE(conversion.Convertir());
  // The fallback passed here is the opposite of the expected value, so a missing entry would fail
  // the check.
  EXPECT_TRUE(conversion.Arbre().DonnerBooleen("GENERAL.AVECENTETE", false));
  EXPECT_EQ(conversion.Arbre().DonnerEntier("GENERAL.SEPARATEUR", 0), 9);
  EXPECT_EQ(conversion.Arbre().DonnerChaine("GENERAL.SEPARATEURGROUPE", ""), " ");
  EXPECT_EQ(conversion.Arbre().DonnerChaine("TImportASCIIMatiere.1", ""), "CODE");
  // A file of no known section converts nothing; a missing file is reported.
  TConversionFormatImportExport vide(Ecrire("b.ini", "[Autre]\nCol1_0=1\n"), true);
  EXPECT_FALSE(vide.Convertir());
  TConversionFormatImportExport absent(dossier / "absent.ini", true);
  EXPECT_FALSE(absent.Convertir());
  // Both conversions failed but only the missing file showed a message; the unknown section is
  // passed over silently.
  EXPECT_EQ(messages.Messages.size(), 1u);
  std::string nom = "x";
  absent.EnregistrerXML(nom);
  // After a failed conversion the output name is left as the caller set it.
  EXPECT_EQ(nom, "x");
}

TEST_F(ConversionFormat, KindsTableMatchesTheKeyCounts) {
  for (const TDescriptionFormatImportExport& kind : DescriptionsFormatsImportExport()) {
    for (const bool import : {true, false}) {
      const auto noms = NomsChampsFormat(kind, import);
      // A kind may have no field names in one direction, and the count is then not compared.
      if (!noms.empty()) {
        EXPECT_EQ(static_cast<int32_t>(noms.size()), kind.NombreCles) << kind.Nom << import;
      }
    }
  }
}

TEST_F(ConversionFormat, SavedFormatsReadBackOnlyUnderTheirOwnRoot) {
  TProprietes arbre;
  auto general = std::make_shared<TProprietes>();
  general->Ajouter("SEPARATEUR", CreerValeurPropEntier(59));
  arbre.Ajouter("GENERAL", CreerValeurPropProprietes(general));
  auto classes = std::make_shared<TProprietes>();
  classes->Ajouter("1", CreerValeurPropChaine("NOM"));
  arbre.Ajouter("TImportASCIIClasse", CreerValeurPropProprietes(classes));
  const std::string chemin = dossier / "Format.XML";
  ASSERT_TRUE(EnregistrerFormatImportExport(arbre, chemin, true));
  TProprietes lu;
  // A null status means success; otherwise the caller receives an object it must free, as below.
  ASSERT_EQ(ChargerFormatImportExport(chemin, lu, true), nullptr);
  EXPECT_EQ(lu.DonnerEntier("GENERAL.SEPARATEUR", 0), 59);
  EXPECT_EQ(lu.DonnerChaine("TImportASCIIClasse.1", ""), "NOM");
  // An import format is no export format; a document declaring entities is refused; the tree
  // read before stays.
  const std::string entites = Ecrire(
      "Entites.XML", "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"x\">]><IMPORT_KORVALE>&a;</IMPORT_KORVALE>");
  // The first pair reads a valid import file as an export format, the second reads the entity
  // document in the right direction, so each fails for its own reason. Both reuse the tree already
  // loaded.
  for (const auto& [fichier, import] : {std::pair{chemin, false}, std::pair{entites, true}}) {
    TErreurStatut* statut = ChargerFormatImportExport(fichier, lu, import);
    ASSERT_NE(statut, nullptr) << fichier;
    EXPECT_EQ(statut->Statut(), 132);
    statut->Free();
    EXPECT_EQ(lu.DonnerChaine("TImportASCIIClasse.1", ""), "NOM");
  }
}

// A name already holding the direction's mark only changes extension, as ExpProfs.ini does;
// otherwise _Import or _Export is added. The match is case-sensitive: importProfs.ini still gets
// the suffix.
TEST(ConversionFormatNom, NewFileNames) {
  struct Cas {
    const char* ancien;
    bool import;
    const char* nouveau;
  } cas[] = {
      {"/f/Profs.ini", true, "/f/Profs_Import.XML"},  {"/f/ImportProfs.ini", true, "/f/ImportProfs.XML"},
      {"/f/Profs.ini", false, "/f/Profs_Export.XML"}, {"/f/ExpProfs.ini", false, "/f/ExpProfs.XML"},
      {"/f/importProfs.ini", true, "/f/importProfs_Import.XML"},
  };
  for (const Cas& c : cas) EXPECT_EQ(TConversionFormatImportExport::NomFichierXML(c.ancien, c.import), c.nouveau);
}

TEST_F(ImportationASCII, ConvertedFormatLoadsIntoTheTeacherMapping) {
  test::TDossierEchanges dossierFormat;
  const std::string ancien = dossierFormat / "Profs.ini";
  std::ofstream(ancien) << "[GENERAL]\nAVECENTETE=0\nSEPARATEUR=59\n[Groupe1]\nCol1_0=1\nCol3_0=2\nCol4_0=3\n";
  TConversionFormatImportExport conversion(ancien, true);
  ASSERT_TRUE(conversion.Convertir());
  std::string nouveau;
  conversion.EnregistrerXML(nouveau);
  ASSERT_EQ(nouveau, dossierFormat / "Profs_Import.XML");
  std::ifstream fichier(nouveau);
  std::string declaration;
  std::getline(fichier, declaration);
  // Reading one line also checks that the declaration ends with a line break before the root
  // element.
  EXPECT_EQ(declaration, "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>");

  TDocumentXML document;
  ASSERT_EQ(TUtilitaireXML::ChargerFichier(nouveau, document, nullptr), nullptr);
  ASSERT_NE(document.Racine(), nullptr);
  EXPECT_STREQ(reinterpret_cast<const char*>(document.Racine()->name), "IMPORT_KORVALE");
  TProprietes arbre;
  TSauvegardeurXML::Charger(arbre, document.Racine());
  EXPECT_FALSE(arbre.DonnerBooleen("GENERAL.AVECENTETE", true));
  EXPECT_EQ(arbre.DonnerEntier("GENERAL.SEPARATEUR", 0), 59);
  TypeValeurProp profs;
  ASSERT_TRUE(arbre.Chercher("TImportASCIIProfesseur", profs));
  auto import = CreerImportASCII("TImportASCIIProfesseur");
  std::unique_ptr<TCorrespondanceImport> correspondance;
  import->ChargerCorrespondance(correspondance, DonnerProprietesValeurProp(profs).get());
  ASSERT_NE(correspondance, nullptr);
  EXPECT_EQ(correspondance->ChampDe("2"), import->TrouverChamp("NOM"));
  EXPECT_EQ(correspondance->ChampDe("3"), import->TrouverChamp("PRENOM"));
  // Column 1 was given to the key without field, so only columns 2 and 3 reach the importer.
  EXPECT_EQ(correspondance->Nombre(), 2);
}

}  // namespace
}  // namespace korvale
