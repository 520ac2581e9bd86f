/*
 * Takes the text import through its whole course without a window: a source file or text, a
 * separator, an importer class, columns assigned to fields, then the run and the messages it
 * gives. The order matters: the parameters are set and the source defined before the importer is
 * chosen, and fields can be assigned only once the importer exists. The remaining tests save a
 * format, load it into another object and convert one in the old layout. What was imported is
 * looked up in the subjects' table, and refusals are read from the list of messages.
 */
#include "exchange/bases/windows/ImportTexte.h"

#include <gtest/gtest.h>

#include <fstream>

#include "domain/structure/KorMatiere.h"
#include "exchange/bases/ConversionFormatImportExport.h"
#include "exchange/bases/ImportASCIIDeTest.h"

namespace korvale {
namespace {

class ImportTexteEssai : public ImportationASCII {
 protected:
  // Binary mode keeps the CR LF pairs and the Latin-1 bytes of the content exactly as the test
  // wrote them.
  std::string Ecrire(const std::string& nom, const std::string& contenu) {
    const std::string chemin = std::string(dossier / nom);
    std::ofstream(chemin, std::ios::binary) << contenu;
    return chemin;
  }
  // The field is looked up in the importer in use, so ChoisirImporteur has to succeed first.
  void Assigner(TImportTexte& t, const char* colonne, const char* champ) {
    t.AssignerChamp(colonne, t.Importeur()->TrouverChamp(champ));
  }
  // The literal is split after \xE7 because the "a" that follows is a hexadecimal digit and would
  // be taken into the escape. The text has a header, three subjects and no final line end.
  static constexpr const char* kMatieres = "CODE;LIBELLE\r\nMATHS;Math\xE9matiques\r\nFRANC;Fran\xE7" "ais\r\nHIST;Histoire";
};

TEST_F(ImportTexteEssai, SourceExtensionAndMissingSources) {
  TImportTexte t;
  EXPECT_TRUE(t.DefinirSourceFichier(Ecrire("matieres.csv", kMatieres)));
  const std::string dat = Ecrire("matieres.dat", kMatieres);
  EXPECT_FALSE(t.DefinirSourceFichier(dat));
  // The message may show up as its resource key or as the translated text, so the two counts are
  // added and one is expected in total.
  EXPECT_EQ(messages.Compter("EcnNewImportExtensionDuFichierIncorrecte") + messages.Compter(".TXT ou .CSV"), 1);
  EXPECT_EQ(t.NomFichierSource(), std::string(dossier / "matieres.csv"));  // unchanged
  EXPECT_FALSE(t.DefinirSourceFichier(std::string(dossier / "absent.txt")));
  EXPECT_FALSE(t.DefinirSourceTexte(""));
  // One message for each of the three refusals; the accepted file gave none.
  EXPECT_EQ(messages.Messages.size(), 3u);
}

TEST_F(ImportTexteEssai, ColumnsAssignedUpdateTheCountThenTheRunImports) {
  TImportTexte t;
  t.Parametres.Separateur = ';';
  ASSERT_TRUE(t.DefinirSourceFichier(Ecrire("matieres.csv", kMatieres)));
  ASSERT_TRUE(t.ChoisirImporteur("TImportASCIIMatiere"));
  ASSERT_NE(t.Apercu(), nullptr);
  // The header line is not a row: four lines in the file make three here.
  EXPECT_EQ(t.Apercu()->NombreLignes(), 3);
  // Code and label are mandatory and nothing is assigned yet.
  EXPECT_EQ(t.ChampsManquants(), 2);
  EXPECT_FALSE(t.PeutImporter());
  EXPECT_NE(TexteChampsManquants(t.ChampsManquants()).find('2'), std::string::npos);
  Assigner(t, "1", "CODE");
  EXPECT_EQ(t.ChampsManquants(), 1);
  EXPECT_EQ(t.TitreColonne("1").front(), '*');
  Assigner(t, "2", "LIBELLE");
  EXPECT_EQ(t.ChampsManquants(), 0);
  ASSERT_TRUE(t.PeutImporter());
  EXPECT_TRUE(t.Importer());
  EXPECT_TRUE(RechercherMatiereParLibelleEtCode("Math\xE9matiques", "MATHS"));
  EXPECT_TRUE(RechercherMatiereParLibelleEtCode("Histoire", "HIST"));
  // The closing message gives the number of subjects imported next to the importer's name.
  EXPECT_NE(messages.Messages.back().find("3 KorImportASCIIMatiere"), std::string::npos) << messages.Messages.back();

  // Again with a rejected line: the others are imported and the rejected one is told.
  TImportTexte encore;
  encore.Parametres.Separateur = ';';
  // The row without a code is the third line of the text, header included, and that is the number
  // the message must give.
  ASSERT_TRUE(encore.DefinirSourceTexte("CODE;LIBELLE\r\nPHYS;Physique\r\n;Sans code"));
  ASSERT_TRUE(encore.ChoisirImporteur("TImportASCIIMatiere"));
  Assigner(encore, "1", "CODE");
  Assigner(encore, "2", "LIBELLE");
  EXPECT_TRUE(encore.Importer());
  EXPECT_TRUE(RechercherMatiereParLibelleEtCode("Physique", "PHYS"));
  EXPECT_NE(messages.Messages.back().find("Ligne 3"), std::string::npos) << messages.Messages.back();
}

TEST_F(ImportTexteEssai, FinalLineEndMakesNoRowWhileAnEmptyLineInsideIsRejected) {
  // Expected rows and rejected lines for each text. A final line end closes the last row without
  // opening another, while the blank line between CHIM and BIO is a row of its own that lacks its
  // mandatory fields: 3 rows, 1 rejected.
  struct Cas {
    const char* nom;
    std::string texte;
    int32_t lignes;
    int rejets;
  } cas[] = {
      {"CR LF at the end", std::string(kMatieres) + "\r\n", 3, 0},
      {"LF at the end", "CODE;LIBELLE\nPHYS;Physique\n", 1, 0},
      {"an empty line inside", "CODE;LIBELLE\r\nCHIM;Chimie\r\n\r\nBIO;Biologie\r\n", 3, 1},
  };
  for (const Cas& c : cas) {
    // The messages belong to the fixture, so those of the previous case would otherwise be counted
    // again.
    messages.Messages.clear();
    TImportTexte t;
    t.Parametres.Separateur = ';';
    ASSERT_TRUE(t.DefinirSourceTexte(c.texte)) << c.nom;
    ASSERT_TRUE(t.ChoisirImporteur("TImportASCIIMatiere")) << c.nom;
    EXPECT_EQ(t.Apercu()->NombreLignes(), c.lignes) << c.nom;
    Assigner(t, "1", "CODE");
    Assigner(t, "2", "LIBELLE");
    EXPECT_TRUE(t.Importer()) << c.nom;
    EXPECT_EQ(messages.Compter("Ligne "), c.rejets) << c.nom;
  }
  EXPECT_TRUE(RechercherMatiereParLibelleEtCode("Biologie", "BIO"));
}

TEST_F(ImportTexteEssai, ColumnsComeInTheFilesOrderPastNine) {
  TImportTexte t;
  t.Parametres.Separateur = ';';
  ASSERT_TRUE(t.DefinirSourceTexte("a;b;c;d;e;f;g;h;i;j;k\r\n1;2;3;4;5;6;7;8;9;10;11\r\n"));
  ASSERT_TRUE(t.ChoisirImporteur("TImportASCIIMatiere"));
  // Columns are named by their number as text; sorted as text, "10" and "11" would come before
  // "2".
  EXPECT_EQ(t.ColonnesSource(),
            (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
}

TEST_F(ImportTexteEssai, SavedFormatKeepsParametersAndColumns) {
  TImportTexte t;
  t.Parametres.Separateur = ';';
  t.Parametres.SeparateurGroupe = '/';
  ASSERT_TRUE(t.DefinirSourceTexte(kMatieres));
  ASSERT_TRUE(t.ChoisirImporteur("TImportASCIIMatiere"));
  Assigner(t, "1", "CODE");
  Assigner(t, "2", "LIBELLE");
  const std::string format = std::string(dossier / "Format.XML");
  ASSERT_TRUE(t.EnregistrerFormat(format));

  TProprietes lu;
  ASSERT_EQ(ChargerFormatImportExport(format, lu, true), nullptr);  // root "IMPORT_KORVALE"
  EXPECT_EQ(lu.DonnerEntier("GENERAL.SEPARATEUR", 0), ';');
  EXPECT_EQ(lu.DonnerChaine("GENERAL.SEPARATEURGROUPE", ""), "/");
  // A column is stored under the importer's class name and its number, so one format can hold
  // assignments for several importers.
  EXPECT_EQ(lu.DonnerChaine("TImportASCIIMatiere.1", ""), "CODE");

  // Another window loads it: the columns come back assigned.
  TImportTexte autre;
  ASSERT_TRUE(autre.ChargerFormat(format, false));
  EXPECT_EQ(autre.Parametres.Separateur, ';');
  ASSERT_TRUE(autre.DefinirSourceTexte(kMatieres));
  ASSERT_TRUE(autre.ChoisirImporteur("TImportASCIIMatiere"));
  // No field was assigned by hand here: both mandatory ones come from the loaded format, applied
  // when the importer is chosen.
  EXPECT_EQ(autre.ChampsManquants(), 0);
}

TEST_F(ImportTexteEssai, OldFormatIsConvertedAndRemembered) {
  // 59 is the code of the semicolon. The old layout is converted to an XML file, and that file's
  // name is the one kept afterwards.
  const std::string fim = Ecrire("Profs.FIM", "[GENERAL]\r\nSEPARATEUR=59\r\n[Groupe1]\r\nCol1_0=1\r\n");
  TImportTexte t;
  ASSERT_TRUE(t.ChargerFormat(fim, false));
  EXPECT_EQ(t.NomFichierFormat(), TConversionFormatImportExport::NomFichierXML(fim, true));
  EXPECT_EQ(t.Parametres.Separateur, 59);
  // An unreadable format gives the defaults, silently when asked.
  const size_t avant = messages.Messages.size();
  EXPECT_FALSE(t.ChargerFormat(Ecrire("casse.XML", "<pas du xml"), true));
  EXPECT_EQ(messages.Messages.size(), avant);
  // The failed load does not leave the 59 read before: the separator is the default tab again.
  EXPECT_EQ(t.Parametres.Separateur, 9);
}

}  // namespace
}  // namespace korvale
