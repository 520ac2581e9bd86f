// Letter documents: every version read, the one-time address replacement, the address block,
// saving as version 9, new file names, the header rewritten in place.
#include "messaging/letters/KorCourrier.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/messaging/letters/CourriersDeTest.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

using Courrier = essai::Courriers;

// Writes one document per row, loads it by its bare name and compares the header and text. Only
// version 9 loads with the header's Modifie at 0; older ones get 1, yet EstModifie() stays false,
// so the header field and the document's unsaved state are separate things.
TEST_F(Courrier, EachVersionReadsItsHeaderAndCorrectsItsCategory) {
  struct TCas {
    int32_t Version;
    uint8_t Stockee;
    const char* LettreType;
    uint8_t Attendue;
    int32_t Enregistrements;
  };
  // In the version 8 rows a known letter type name decides the category whatever number is stored:
  // "Retenue" turns 9 into 4, "TIG" turns 1 into 6. Under the name "Autre" the number itself is
  // converted, 3 to 8, while 2 stays 2.
  const TCas cas[] = {{9, 12, "Lettre", 12, 0},         {8, 9, "Retenue", 4, 0}, {8, 9, "Devoir supl", 3, 0},
                      {8, 1, "Exclusion_cours", 5, 0},  {8, 1, "TIG", 6, 0},     {8, 7, "site internet", 12, 0},
                      {8, 3, "Autre", 8, 0},            {8, 2, "Autre", 2, 0},   {7, 5, "Autre", 10, 0},
                      {7, 2, "Autre", 2, 0},            {6, 5, "Autre", 10, 2},  {3, 1, "Autre", 1, 0},
                      {2, 4, "Autre", 10, 1},           {1, 4, "Autre", 10, 0}};
  for (const TCas& c : cas) {
    Ecrire(DonnerDossierLettres() + "Doc.COU", Document(c.Version, c.Stockee, c.LettreType, CORPS, 1, c.Enregistrements));
    TKorCourrier courrier;
    ASSERT_TRUE(courrier.Charger("Doc.COU")) << c.Version << " " << c.LettreType;
    EXPECT_EQ(courrier.Entete().Categorie, c.Attendue) << c.Version << " " << c.LettreType;
    // Version 1 is expected to give an empty letter type name, even though the name was passed
    // when the document was built.
    EXPECT_EQ(courrier.Entete().NomLettreType.Lire(), c.Version == 1 ? "" : c.LettreType) << c.Version;
    EXPECT_EQ(courrier.Entete().Modifie, c.Version == 9 ? 0 : 1) << c.Version;
    EXPECT_EQ(courrier.Editeur()->Texte(), "Corps\r") << c.Version;
    EXPECT_FALSE(courrier.EstModifie());
  }
}

TEST_F(Courrier, ABrokenDocumentOrANameOutsideItsFolderDoesNotLoad) {
  const std::string dossier = DonnerDossierLettres();
  struct TCas {
    const char* Nom;
    std::string Contenu;
  };
  const std::string v9 = Document(9, 0, "L", CORPS);
  // Each row breaks one thing: a header cut at 399 bytes, a body that is not RTF, a brace left
  // open, a version 6 file announcing 1000 records but ending at byte 500, a count of -1, a
  // version 7 file cut short, an empty file. Counts read from the file therefore have to be
  // checked against its real size.
  const TCas cas[] = {{"Court.COU", v9.substr(0, 399)},
                      {"PasRtf.COU", Document(9, 0, "L", "Bonjour")},
                      {"Ouvert.COU", Document(9, 0, "L", "{\\rtf1 Bonjour")},
                      {"Compte.COU", Document(6, 0, "L", CORPS, 1, 1000).substr(0, 500)},
                      {"Negatif.COU", Document(6, 0, "L", CORPS, 1, -1)},
                      {"V7.COU", Document(7, 0, "L", CORPS).substr(0, 410)},
                      {"Vide.COU", ""}};
  for (const TCas& c : cas) {
    Ecrire(dossier + c.Nom, c.Contenu);
    TKorCourrier courrier;
    EXPECT_FALSE(courrier.Charger(c.Nom)) << c.Nom;
  }
  Ecrire(dossier + "Bon.COU", v9);
  fs::create_directories(dossier + "a");
  Ecrire(dossier + "a/b.COU", v9);
  // "a/b.COU" was written just above, so its refusal comes from the name and not from an absent
  // file. A parent folder, an absolute path, a backslash, another extension and no extension are
  // refused alike, for loading and for saving.
  for (const char* nom : {"../Courrier/Bon.COU", "/etc/x.ACO", "a/b.COU", "Bon.TXT", "Bon", "", "..", "a\\b.COU"}) {
    TKorCourrier courrier;
    EXPECT_FALSE(courrier.Charger(nom)) << nom;
    // Enregistrer writes the final name back through its parameter, so it needs a string variable
    // and not the literal.
    std::string n = nom;
    EXPECT_FALSE(courrier.Enregistrer(n)) << nom;
  }
  // Another case on disk is the same document.
  TKorCourrier courrier;
  EXPECT_TRUE(courrier.Charger("BON.cou"));
}

// Loading replaces the address field by one field per address line, chosen by category. The second
// half saves the document and loads it again to prove that the replacement does not run a second
// time.
TEST_F(Courrier, TheAddressFieldIsReplacedOnceUntilTheDocumentIsSaved) {
  struct TCas {
    uint8_t Categorie;
    const char* Champ;
    const char* Texte;
  };
  // The literals are split after \xAB because a hex escape takes every hex digit that follows:
  // "\xABAdr" would swallow the A and the d. "\xABVille" needs no split, as V is not a hex digit.
  // Category 12 also gains a postal code and town line, which 11 and 17 do not.
  const TCas cas[] = {
      {12, "\\'abAdrResp.\\'bb",
       "\xAB" "AdrLigne1Resp.\xBB\r \xAB" "AdrLigne2Resp.\xBB\r \xAB" "AdrLigne3Resp.\xBB \xAB" "AdrLigne4Resp.\xBB\r "
       "\xAB" "CodePostalResp.\xBB\r \xABVilleResp.\xBB\r"},
      {11, "\\'abadrprofesseur\\'bb",
       "\xAB" "AdrLigne1Prof\xBB\r \xAB" "AdrLigne2Prof\xBB\r \xAB" "AdrLigne3Prof\xBB \xAB" "AdrLigne4Prof\xBB\r"},
      {17, "\\'abAdrPrsn\\'bb",
       "\xAB" "AdrLigne1Prsn\xBB\r \xAB" "AdrLigne2Prsn\xBB\r \xAB" "AdrLigne3Prsn\xBB \xAB" "AdrLigne4Prsn\xBB\r"},
      // another category keeps its fields
      {13, "\\'abAdrResp.\\'bb", "\xAB" "AdrResp.\xBB\r"}};
  for (const TCas& c : cas) {
    Ecrire(DonnerDossierLettres() + "Adr.COU", Document(9, c.Categorie, "L", std::string("{\\rtf1 ") + c.Champ + "\\par}", 0));
    TKorCourrier courrier;
    ASSERT_TRUE(courrier.Charger("Adr.COU"));
    EXPECT_EQ(courrier.Editeur()->Texte(), c.Texte) << int(c.Categorie);
    // Expected for category 13 too, whose text stays as it was, so this field alone does not prove
    // that an address was replaced.
    EXPECT_EQ(courrier.Entete().Modifie, 1);
  }
  // Saved, the document is marked: the field a user writes again stays.
  Ecrire(DonnerDossierLettres() + "Adr.COU", Document(9, 12, "L", "{\\rtf1 \\'abAdrResp.\\'bb\\par}", 0));
  TKorCourrier courrier;
  ASSERT_TRUE(courrier.Charger("Adr.COU"));
  // Stands for a user typing the address field again. The result 1 is the number of replacements:
  // the expanded address holds the town field once.
  ASSERT_EQ(courrier.Editeur()->Remplacer("\xABVilleResp.\xBB", "\xAB" "AdrResp.\xBB"), 1);
  std::string nom = "Adr.COU";
  ASSERT_TRUE(courrier.Enregistrer(nom));
  EXPECT_EQ(nom, "Adr.COU");
  const std::string enregistre = LireFichier(DonnerDossierLettres() + "Adr.COU");
  EXPECT_EQ(Entier(enregistre, 0), 9);
  // The integer at offset 4 is the mark that the address was handled. Without it, the next load of
  // this category 12 letter would expand the field typed again above.
  EXPECT_EQ(Entier(enregistre, 4), 1);
  TKorCourrier relu;
  ASSERT_TRUE(relu.Charger("Adr.COU"));
  EXPECT_EQ(relu.Editeur()->Texte(), courrier.Editeur()->Texte());
  EXPECT_TRUE(relu.Editeur()->Contient("\xAB" "AdrResp.\xBB"));
}

// Inserts the block above one bold paragraph and checks margins, paragraph count, tab stop and
// font; then checks the lines of each kind of recipient.
TEST_F(Courrier, TheAddressBlockFollowsTheMarginsAndTheCategory) {
  struct TCas {
    int32_t MargeHaute, MargeGauche;
    int32_t Vides;
    int32_t HauteAttendue, GaucheAttendue;
  };
  // 4.42 cm = 2506 twips; 4.4 cm = 2494; 10.9 cm = 6180; the tab stop at 10.92 cm = 6191.
  const TCas cas[] = {{2506, 1134, 0, 2494, 1134}, {3000, 7000, 0, 2494, 6180}, {2494, 6180, 0, 2494, 6180},
                      {1440, 1800, 4, 1440, 1800}, {2000, 1800, 2, 2000, 1800}, {2277, 1800, 0, 2277, 1800},
                      {2276, 1800, 1, 2276, 1800}};
  for (const TCas& c : cas) {
    TKorCourrier courrier;
    const std::string rtf = "{\\rtf1\\margl" + std::to_string(c.MargeGauche) + "\\margt" + std::to_string(c.MargeHaute) +
                            "\\pard\\b Objet\\par}";
    ASSERT_TRUE(courrier.Editeur()->Lire(rtf));
    courrier.InsererBlocAdresse(12);
    EXPECT_EQ(courrier.Editeur()->MargeHaute(), c.HauteAttendue) << c.MargeHaute;
    EXPECT_EQ(courrier.Editeur()->MargeGauche(), c.GaucheAttendue) << c.MargeGauche;
    const std::vector<TParagrapheRiche> p = courrier.Editeur()->Paragraphes();
    // Empty paragraphs, four address lines, five spacers and the original paragraph: with a top
    // margin of 1440 that is 4 + 4 + 5 + 1 = 14.
    ASSERT_EQ(p.size(), size_t(c.Vides) + 4 + 5 + 1) << c.MargeHaute;
    for (int32_t i = 0; i < c.Vides; ++i) EXPECT_EQ(p[size_t(i)].Texte(), "") << c.MargeHaute;
    const TParagrapheRiche& premiere = p[size_t(c.Vides)];
    EXPECT_EQ(premiere.Texte(), "\t\xAB" "CivResp.\xBB \xABNomFamResp.\xBB \xABPr\xE9nomResp.\xBB") << c.MargeHaute;
    // Tab stops count from the left margin, so the same place on the page gives 6191 - 1134 = 5057
    // in the first row and 11 at the cap. With a margin left at 7000 the stop would be negative,
    // at -809.
    EXPECT_EQ(premiere.Tabulations, std::vector<int32_t>{6191 - c.GaucheAttendue});
    EXPECT_EQ(premiere.Segments[0].Police, "Arial");
    EXPECT_EQ(premiere.Segments[0].Taille, 20);
    // The block has its own font and does not pick up the bold of the paragraph it is put before;
    // that paragraph, checked last, keeps its bold.
    EXPECT_FALSE(premiere.Segments[0].Gras);
    // The spacers after the address hold one blank, unlike the empty paragraphs before it, whose
    // text is "".
    for (size_t i = size_t(c.Vides) + 4; i < size_t(c.Vides) + 9; ++i) EXPECT_EQ(p[i].Texte(), " ");
    EXPECT_EQ(p.back().Texte(), "Objet");
    EXPECT_TRUE(p.back().Segments[0].Gras);
  }

  struct TCategorie {
    uint8_t Categorie;
    std::vector<std::string> Lignes;
  };
  // Categories 15 and 21 share a five-line block with the company's name; category 0 gets the same
  // name line as category 12 above. Field spellings are uneven, AdrLigne1Prof beside
  // CodePostalProfesseur, and have to match to the letter.
  const TCategorie categories[] = {
      {11, {"\xAB" "CivProf\xBB \xABNomProf\xBB \xABPr\xE9nomProf\xBB", "\xAB" "AdrLigne1Prof\xBB", "\xAB" "AdrLigne2Prof\xBB",
            "\xAB" "CodePostalProfesseur\xBB \xABVilleProfesseur\xBB"}},
      {15, {"\xAB" "CivMStg.\xBB \xABNomMStg.\xBB \xABPr\xE9nomMStg.\xBB", "\xABNomEntreprise\xBB", "\xAB" "AdrLigne1Entreprise\xBB",
            "\xAB" "AdrLigne2Entreprise\xBB", "\xAB" "CodePostalEntreprise\xBB \xABVilleEntreprise\xBB"}},
      {21, {"\xAB" "CivMStg.\xBB \xABNomMStg.\xBB \xABPr\xE9nomMStg.\xBB", "\xABNomEntreprise\xBB", "\xAB" "AdrLigne1Entreprise\xBB",
            "\xAB" "AdrLigne2Entreprise\xBB", "\xAB" "CodePostalEntreprise\xBB \xABVilleEntreprise\xBB"}},
      {17, {"\xAB" "CivPrsn\xBB \xABNomPrsn\xBB \xABPr\xE9nomPrsn\xBB", "\xAB" "AdrLigne1Prsn\xBB", "\xAB" "AdrLigne2Prsn\xBB",
            "\xAB" "CodePostalPrsn\xBB \xABVillePrsn\xBB"}},
      {18, {"\xAB" "CivIPR\xBB \xABNomIPR\xBB \xABPr\xE9nomIPR\xBB", "\xAB" "AdrLigne1IPR\xBB", "\xAB" "AdrLigne2IPR\xBB",
            "\xAB" "CodePostalIPR\xBB \xABVilleIPR\xBB"}},
      {0, {"\xAB" "CivResp.\xBB \xABNomFamResp.\xBB \xABPr\xE9nomResp.\xBB", "\xAB" "AdrLigne1Resp.\xBB", "\xAB" "AdrLigne2Resp.\xBB",
           "\xAB" "CodePostalResp.\xBB \xABVilleResp.\xBB"}}};
  for (const TCategorie& c : categories) {
    TKorCourrier courrier;
    ASSERT_TRUE(courrier.Editeur()->Lire("{\\rtf1\\margt2506 Objet\\par}"));
    courrier.InsererBlocAdresse(c.Categorie);
    const std::vector<TParagrapheRiche> p = courrier.Editeur()->Paragraphes();
    // The top margin of 2506 calls for no empty paragraph, so the 6 are the five spacers and
    // "Objet": 10 paragraphs for four address lines, 11 for five.
    ASSERT_EQ(p.size(), c.Lignes.size() + 6) << int(c.Categorie);
    for (size_t i = 0; i < c.Lignes.size(); ++i) EXPECT_EQ(p[i].Texte(), "\t" + c.Lignes[i]) << int(c.Categorie);
  }
}

// In versions 7 and 5 one field stood for the whole address. Loading takes it out and puts the
// block at the top, so no call to InsererBlocAdresse is needed here.
TEST_F(Courrier, TheAutomaticAddressOfAnOlderDocumentBecomesTheStudentsAddressBlock) {
  for (int32_t version : {7, 5}) {
    Ecrire(DonnerDossierLettres() + "Auto.COU",
           Document(version, 1, "L", "{\\rtf1\\margt2506\\margl1800 \\'abAdresse auto.\\'bb Objet\\par}"));
    TKorCourrier courrier;
    ASSERT_TRUE(courrier.Charger("Auto.COU"));
    EXPECT_FALSE(courrier.Editeur()->Contient("\xAB" "Adresse auto.\xBB"));
    const std::vector<TParagrapheRiche> p = courrier.Editeur()->Paragraphes();
    ASSERT_EQ(p.size(), 10u);
    EXPECT_EQ(p[0].Texte(), "\t\xAB" "CivResp.\xBB \xABNomFamResp.\xBB \xABPr\xE9nomResp.\xBB");
    // The field alone is removed. In RTF a blank after \'bb is text and not a delimiter, so it
    // stays in front of "Objet".
    EXPECT_EQ(p[9].Texte(), " Objet");
  }
}

TEST_F(Courrier, NewLetterNamesFollowTheLetterTypeAndNeverOverwriteAnother) {
  const std::string lettres = DonnerDossierLettres();
  TKorCourrier courrier;
  ASSERT_TRUE(courrier.Editeur()->Lire(CORPS));
  courrier.Entete().NomLettreType.Ecrire("Certificat de scolarit\xE9");
  // A name made of the extension alone asks Enregistrer for a new name. The lambda takes its own
  // copy and returns what Enregistrer wrote into it.
  auto enregistrer = [&](std::string nom = ".COU") {
    EXPECT_TRUE(courrier.Enregistrer(nom));
    return nom;
  };

  // Short names keep 8 characters. With a number the stem drops to 5, which leaves room for the
  // longest suffix: "Certi" and "-99" make 8.
  ParametresBase().NomFichierDOS = 1;
  EXPECT_EQ(enregistrer(), "Certific.COU");
  EXPECT_EQ(enregistrer(), "Certi-1.COU");
  EXPECT_EQ(enregistrer(), "Certi-2.COU");

  ParametresBase().NomFichierDOS = 0;
  EXPECT_EQ(enregistrer(), "Certificat de scolarit\xE9.COU");
  EXPECT_EQ(enregistrer(), "Certificat de scolarit\xE9-1.COU");
  // The name returned is cut to the caller's length; the file has the whole name.
  std::string coupe = ".COU";
  ASSERT_TRUE(courrier.Enregistrer(coupe, 10));
  // The cut name has lost its extension, and Charger refuses a name without one, like "Bon" in the
  // test above. It cannot serve to open the letter again.
  EXPECT_EQ(coupe, "Certificat");
  EXPECT_TRUE(fs::exists(lettres + "Certificat de scolarit\xE9-2.COU"));

  // A letter type's name holding a folder stays in the letters folder.
  courrier.Entete().NomLettreType.Ecrire("../a/b");
  // Each slash becomes an underscore and the dots stay: with no separator left, ".." is just part
  // of a file name.
  EXPECT_EQ(enregistrer(), ".._a_b.COU");
  EXPECT_TRUE(fs::exists(lettres + ".._a_b.COU"));

  // When "-1" to "-99" are all taken, the save fails and no document is overwritten.
  courrier.Entete().NomLettreType.Ecrire("Plein");
  Ecrire(lettres + "Plein.COU", "autre");
  for (int32_t i = 1; i <= 99; ++i) Ecrire(lettres + "Plein-" + std::to_string(i) + ".COU", "autre");
  // An empty string means that no name is free. Enregistrer then returns false and leaves the
  // caller's ".COU" as it was.
  EXPECT_EQ(DonnerNomFichierCourrier(false, 0, "Plein"), "");
  std::string nom = ".COU";
  EXPECT_FALSE(courrier.Enregistrer(nom));
  EXPECT_EQ(nom, ".COU");
  EXPECT_EQ(LireFichier(lettres + "Plein-99.COU"), "autre");
}

TEST_F(Courrier, ArchiveNamesCountPerExtensionFromTheEightDigitNames) {
  const std::string archives = DonnerDossierArchives();
  EXPECT_EQ(DonnerNomFichierCourrier(true, 11, {}), "00000001.ACP");
  // Decoys for the count: "123.ACP" is too short, "0000000A.ACP" is not all digits,
  // "99999999.ACR.old" has another extension. The next number follows the highest one and fills no
  // gap, hence 8 after 7 although 1 is free.
  for (const char* nom : {"notes.ACP", "00000007.ACP", "00000003.acp", "123.ACP", "0000000A.ACP", "00000012.ACO", "99999999.ACR.old"})
    Ecrire(archives + nom, "x");
  struct TCas {
    uint8_t Categorie;
    const char* Nom;
  };
  // Several categories share an extension: 14 and 21 give ACM, 1 and 22 give ACO. Both of the
  // latter get 13, since asking for a name writes no file and reserves nothing.
  const TCas cas[] = {{11, "00000008.ACP"}, {1, "00000013.ACO"}, {12, "00000001.ACR"}, {14, "00000001.ACM"},
                      {21, "00000001.ACM"}, {17, "00000001.ACN"}, {18, "00000001.ACI"}, {22, "00000013.ACO"}};
  for (const TCas& c : cas) EXPECT_EQ(DonnerNomFichierCourrier(true, c.Categorie, {}), c.Nom) << int(c.Categorie);

  // Saved under an archive extension, the letter goes to the archives with the next name.
  TKorCourrier courrier;
  ASSERT_TRUE(courrier.Editeur()->Lire(CORPS));
  courrier.Entete().Categorie = 11;
  std::string nom = ".ACP";
  ASSERT_TRUE(courrier.Enregistrer(nom));
  EXPECT_EQ(nom, "00000008.ACP");
  EXPECT_TRUE(fs::exists(archives + "00000008.ACP"));
  // The saved file is what moves the count on, from 8 to 9.
  EXPECT_EQ(DonnerNomFichierCourrier(true, 11, {}), "00000009.ACP");
}

TEST_F(Courrier, RewritingTheHeaderKeepsTheTextAndTheFilesOwnLayout) {
  const std::string archives = DonnerDossierArchives();
  for (int32_t version : {9, 7, 2}) {
    const std::string original = Document(version, 1, "L", CORPS);
    Ecrire(archives + "Lettre.ACO", original);
    TKorCourrier courrier;
    ASSERT_TRUE(courrier.Charger("Lettre.ACO"));
    courrier.Entete().NomEleve.Ecrire("Martin");
    // Takes a full path, where Charger and Enregistrer take a bare name and find the folder from
    // its extension.
    ASSERT_TRUE(courrier.EnregistrerEntete(archives + "Lettre.ACO"));
    const std::string reecrit = LireFichier(archives + "Lettre.ACO");
    ASSERT_EQ(reecrit.size(), original.size()) << version;
    // Outside the names, every byte stays.
    EXPECT_EQ(reecrit.substr(0, 268), original.substr(0, 268)) << version;
    EXPECT_EQ(reecrit.substr(294), original.substr(294)) << version;
    TKorCourrier relu;
    ASSERT_TRUE(relu.Charger("Lettre.ACO"));
    EXPECT_EQ(relu.Entete().NomEleve.Lire(), "Martin") << version;
    EXPECT_EQ(relu.Entete().Categorie, courrier.Entete().Categorie) << version;
    EXPECT_EQ(relu.Editeur()->Texte(), "Corps\r") << version;
  }
  TKorCourrier courrier;
  EXPECT_FALSE(courrier.EnregistrerEntete(archives + "Absent.ACO"));
}

TEST_F(Courrier, OptionAndToggleMarkTheDocumentModified) {
  TKorCourrier courrier;
  ASSERT_TRUE(courrier.Editeur()->Lire(CORPS));
  EXPECT_FALSE(courrier.EstModifie());
  courrier.AffecterOption(7);
  EXPECT_TRUE(courrier.EstModifie());
  Ecrire(DonnerDossierLettres() + "Doc.COU", Document(9, 0, "L", CORPS));
  // Loading clears the modified state left by AffecterOption on the same object; otherwise the
  // check after AffecterBascule would prove nothing.
  ASSERT_TRUE(courrier.Charger("Doc.COU"));
  EXPECT_FALSE(courrier.EstModifie());
  courrier.AffecterBascule(1);
  EXPECT_EQ(courrier.Entete().Bascule, 1);
  EXPECT_TRUE(courrier.EstModifie());
  // Without an editor nothing loads.
  TKorCourrier sans(nullptr, false);
  EXPECT_EQ(sans.Editeur(), nullptr);
  // "Doc.COU" exists and was loaded just above, so the missing editor is the cause of this
  // failure.
  EXPECT_FALSE(sans.Charger("Doc.COU"));
}

}  // namespace
}  // namespace korvale
