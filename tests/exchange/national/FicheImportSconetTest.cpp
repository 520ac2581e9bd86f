/*
 * Drives the SCONET import window through its model, without a screen: choosing XML or zip files,
 * placing them in rows by root element, checking that they agree, and deciding whether import may
 * go on. The fixture writes small export files, selects and validates them, then reads cells,
 * colours and recorded messages. Chosen files stay from one validation to the next until removed
 * or reset, so later steps of a test build on earlier ones. The last tests go through
 * AfficherFicheImportSconet, where an installed function plays the user.
 */
#include "exchange/national/FicheImportSconet.h"

#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "exchange/EchangesDeTest.h"
#include "foundation/system/DateHeure.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;
using test::TDossierEchanges;

// Answers the questions of the base with fixed values, so that the tests depend on the window
// alone; ChoisirFichiers returns false because the tests choose files through the window itself.
class TBaseFenetreEssai : public TBaseDbXMLSconet {
 public:
  bool ChoisirFichiers(std::vector<std::unique_ptr<TFichierXML>>&, const std::string&) override { return false; }
  bool DoitTransferer() override { return true; }
  bool PeutImporter() override { return true; }
  TErreurStatut* ApresTransfertReussi() override { return nullptr; }
};

// Builds the smallest export the window can place and compare: the root gives the row, UAJ and
// DATE_EXPORT feed the agreement check, and donnees fills DONNEES, for instance with kAdresse for
// guardians.
std::string Tete(const std::string& racine, const std::string& uaj, const std::string& date,
                 const std::string& donnees = "") {
  return "<" + racine + "><PARAMETRES><UAJ>" + uaj + "</UAJ><DATE_EXPORT>" + date + "</DATE_EXPORT></PARAMETRES><DONNEES>" +
         donnees + "</DONNEES></" + racine + ">";
}
const char* const kAdresse = "<ADRESSES><ADRESSE>1 rue</ADRESSE></ADRESSES>";

// Rows: 1 students, 2 guardians, 3 structures.
class FicheImportSconetTest : public ::testing::Test {
 protected:
  // The folder is opened before Afficher, and this first opening leaves nothing to go back to:
  // RetourActif is still false when a test starts.
  FicheImportSconetTest() : fichiers_(base_.DeclarerFichiers()), fiche_(base_, fichiers_, dossier_ / "donnees") {
    fiche_.OuvrirDossier(dossier_ / "export");
    fiche_.Afficher();
  }
  std::string Ecrire(const std::string& nom, const std::string& contenu) {
    // An ofstream does not create missing directories, and repeating this call for a folder that
    // exists does no harm.
    fs::create_directories(dossier_.Chemin / "export");
    const std::string chemin = dossier_ / ("export/" + nom);
    // The temporary stream closes at the end of the statement, so the file is complete before its
    // path is returned. Writing the same name again replaces the content, as the second r.xml does
    // below.
    std::ofstream(chemin, std::ios::binary) << contenu;
    return chemin;
  }
  // Follows the two steps of the user, selection then validation. It adds to the files already
  // chosen: students validated after guardians leave both in place.
  void Valider(std::vector<std::string> elements) {
    fiche_.SelectionnerElements(std::move(elements));
    fiche_.ValiderSelection();
  }
  // Gives an empty string when nothing was said, since back() on an empty vector is undefined.
  std::string DernierMessage() const { return fiche_.Messages.empty() ? std::string() : fiche_.Messages.back().Texte; }

  // Members are built in this order, whatever the initializer list says: fiche_ needs the other
  // three and must stay last, and fichiers_ needs base_.
  TDossierEchanges dossier_;
  TBaseFenetreEssai base_;
  std::vector<std::unique_ptr<TFichierXML>> fichiers_;
  TFicheImportSconet fiche_;
};

TEST_F(FicheImportSconetTest, RowsShowTheChosenFilesAndTheirKinds) {
  // The literal is cut after \xE9 where a hexadecimal digit follows: left whole, "\xE9cup" would
  // take the c into the escape.
  EXPECT_EQ(fiche_.Titre(), "R\xE9" "cup\xE9ration des \xE9l\xE8ves et de leurs donn\xE9" "es depuis SCONET");
  EXPECT_EQ(fiche_.Cellule(TFicheImportSconet::ColFichier, 0), "Fichier s\xE9lectionn\xE9");
  EXPECT_FALSE(fiche_.ReinitialisationActive());
  // Files are placed by their root element whatever their names; a file of another kind and
  // a text file are left out without a word.
  Valider({Ecrire("b.xml", Tete("BEE_STRUCTURES", "0750001a", "15/09/2008")),
           Ecrire("a.XML", Tete("BEE_ELEVES", "0750001A", "15/09/2008")),
           Ecrire("c.xml", "<AUTRE/>"), Ecrire("notes.txt", "x"),
           Ecrire("g.xml", Tete("BEE_GEOGRAPHIQUE", "9999999Z", "01/01/2001"))});
  EXPECT_TRUE(fiche_.Messages.empty()) << DernierMessage();
  EXPECT_EQ(fiche_.FichierDeLigne(3)->Racine, "BEE_STRUCTURES");
  // The structures were given first yet sit in row 3, and row 2 stays empty because no guardians
  // file was given.
  const std::pair<int32_t, const char*> noms[] = {{1, "a.XML"}, {2, ""}, {3, "b.xml"}, {7, "g.xml"}};
  for (const auto& [ligne, nom] : noms) EXPECT_EQ(fiche_.Cellule(TFicheImportSconet::ColFichier, ligne), nom) << ligne;
  EXPECT_EQ(fiche_.Cellule(TFicheImportSconet::ColDate, 1), "15/09/2008");
  EXPECT_EQ(fiche_.Cellule(TFicheImportSconet::ColUAJ, 1), "0750001A");
  // Geography takes no part in the check: another school there changes nothing.
  EXPECT_EQ(fiche_.Cellule(TFicheImportSconet::ColUAJ, 7), "Ignor\xE9");
  // The structures file says 0750001a and the students file 0750001A: the school numbers are
  // compared without regard to case, so this is no disagreement.
  EXPECT_EQ(fiche_.Incoherences(), 0);
  EXPECT_TRUE(fiche_.ImporterActif());
  // Row 1 holds a file and row 2 does not, which the background and the grey data text make
  // visible.
  EXPECT_EQ(fiche_.CouleurFond(0, 1), kCouleurBlanc);
  EXPECT_EQ(fiche_.CouleurFond(0, 2), kCouleurFondSconet);
  EXPECT_EQ(fiche_.CouleurTexte(TFicheImportSconet::ColDonnees, 2), kCouleurGris);
  EXPECT_EQ(fiche_.Cellule(TFicheImportSconet::ColDonnees, 3), "Classes\nGroupes");
  EXPECT_EQ(fiche_.Cellule(TFicheImportSconet::ColFormatsLies, 5), "-");
  EXPECT_EQ(fiche_.Bulle(TFicheImportSconet::ColFichier, 1), dossier_ / "export/a.XML");
  EXPECT_TRUE(fiche_.ReinitialisationActive());
}

TEST_F(FicheImportSconetTest, FilesOfTwoSchoolsOrTwoDatesMarkTheirCellsAndDisableImport) {
  struct TCas {
    const char* Nom;
    std::string UAJ, Date;
    uint8_t Bits;
    const char* Message;
  };
  const TCas cas[] = {
      {"same", "0750001a", "15/09/2008", 0, ""},
      {"other school", "0750002B", "15/09/2008", kIncoherenceUAJ, "Les fichiers doivent concerner le m\xEAme \xE9tablissement."},
      {"other date", "0750001A", "16/09/2008", kIncoherenceDate, "La date d'export des fichiers doit \xEAtre identique."},
  };
  for (const TCas& c : cas) {
    // Without the reset the files of the previous case would still be chosen. Messages are emptied
    // separately so that the count of one below belongs to this case.
    fiche_.Reinitialiser();
    fiche_.Messages.clear();
    Valider({Ecrire("e.xml", Tete("BEE_ELEVES", "0750001A", "15/09/2008")),
             Ecrire("r.xml", Tete("BEE_RESPONSABLES", c.UAJ, c.Date, kAdresse))});
    EXPECT_EQ(fiche_.Incoherences(), c.Bits) << c.Nom;
    EXPECT_EQ(fiche_.ImporterActif(), c.Bits == 0) << c.Nom;
    // A disagreement marks both rows, not just the file that came second, and it colours only the
    // column concerned: a date difference leaves the UAJ cells black.
    for (int32_t ligne : {1, 2}) {
      EXPECT_EQ(fiche_.CouleurTexte(TFicheImportSconet::ColUAJ, ligne),
                c.Bits & kIncoherenceUAJ ? kCouleurRouge : kCouleurNoir) << c.Nom;
      EXPECT_EQ(fiche_.CouleurTexte(TFicheImportSconet::ColDate, ligne),
                c.Bits & kIncoherenceDate ? kCouleurRouge : kCouleurNoir) << c.Nom;
    }
    if (c.Bits) {
      ASSERT_EQ(fiche_.Messages.size(), 1u) << c.Nom;
      EXPECT_EQ(fiche_.Messages[0].Texte, std::string(c.Message) + "\r\n");
      EXPECT_EQ(fiche_.Messages[0].Legende, "Fichiers incorrects");
    } else {
      EXPECT_TRUE(fiche_.Messages.empty()) << c.Nom;
    }
  }
  // Removing the odd file clears the marks.
  fiche_.Supprimer(2);
  // The last case is still loaded here: students of 15/09 and guardians of 16/09. With row 2 gone
  // a single date remains.
  EXPECT_EQ(fiche_.Incoherences(), 0);
  EXPECT_TRUE(fiche_.ImporterActif());
}

TEST_F(FicheImportSconetTest, OptionsGuardiansAddressesAndTheStudentsFileGateImport) {
  // Guardians exported without addresses are refused.
  Valider({Ecrire("r.xml", Tete("BEE_RESPONSABLES", "0750001A", "15/09/2008"))});
  // A refused file does not stay in its row: the guardians row is unselected as if nothing had
  // been chosen.
  EXPECT_FALSE(fiche_.FichierDeLigne(2)->Selectionne);
  EXPECT_EQ(DernierMessage(), "Le fichier des responsables doit comporter les adresses.\r\n");
  // Guardians with addresses, no students: their data drawn red, "Importer" refused.
  Valider({Ecrire("r.xml", Tete("BEE_RESPONSABLES", "0750001A", "15/09/2008", kAdresse))});
  ASSERT_TRUE(fiche_.FichierDeLigne(2)->Selectionne);
  EXPECT_EQ(fiche_.CouleurTexte(TFicheImportSconet::ColDonnees, 2), kCouleurRouge);
  // The missing students file stops Importer itself, which returns ResultatAucun and posts the
  // message; the red text was there before the attempt.
  EXPECT_EQ(fiche_.Importer(), TFicheImportSconet::ResultatAucun);
  EXPECT_FALSE(fiche_.ImporterActif());
  EXPECT_EQ(DernierMessage(), "Import impossible !\rLe fichier xml contenant les \xE9l\xE8ves est obligatoire.");
  Valider({Ecrire("e.xml", Tete("BEE_ELEVES", "0750001A", "15/09/2008"))});
  // Adding the students is enough to enable import again, as the guardians chosen earlier are
  // still there.
  EXPECT_TRUE(fiche_.ImporterActif());
  // Both boxes unchecked: nothing to import.
  fiche_.CocherImporterNouveaux(false);
  // One checked box is enough, whichever it is; import is disabled once both are off.
  EXPECT_TRUE(fiche_.ImporterActif());
  fiche_.CocherMiseAJour(false);
  EXPECT_FALSE(fiche_.ImporterActif());
  fiche_.CocherMiseAJour(true);
  EXPECT_TRUE(fiche_.ImporterActif());
  EXPECT_EQ(fiche_.Importer(), TFicheImportSconet::ResultatOK);
}

TEST_F(FicheImportSconetTest, AMissingChosenFileHoldsImportButNeverCancel) {
  const std::string eleves = Ecrire("e.xml", Tete("BEE_ELEVES", "0750001A", "15/09/2008"));
  Valider({eleves});
  fs::remove(eleves);
  // Cancel does not look at the files, so a user whose file has vanished can still leave the
  // window.
  EXPECT_TRUE(fiche_.PeutFermer(TFicheImportSconet::ResultatAnnule));
  EXPECT_FALSE(fiche_.PeutFermer(TFicheImportSconet::ResultatOK));
  // The message gives the full path, whereas the grid cell shows just the file name.
  EXPECT_EQ(DernierMessage(), "Le fichier " + eleves + " n'existe pas !");
  ASSERT_TRUE(fiche_.PeutSupprimer(1));
  // Row 2 has no file, so there is nothing to remove from it.
  EXPECT_FALSE(fiche_.PeutSupprimer(2));
  fiche_.Supprimer(1);
  EXPECT_EQ(fiche_.Cellule(TFicheImportSconet::ColFichier, 1), "");
  // PeutFermer checks that the chosen files exist, not that there are some: with the row emptied
  // it accepts OK, and the need for a students file is left to Importer.
  EXPECT_TRUE(fiche_.PeutFermer(TFicheImportSconet::ResultatOK));
}

// Writes an archive from name and content pairs. An ASSERT that fails here leaves this helper but
// not the calling test.
void EcrireZip(const std::string& chemin, const std::vector<std::pair<std::string, std::string>>& entrees) {
  int code = 0;
  zip_t* z = zip_open(chemin.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  ASSERT_NE(z, nullptr);
  // The sources point into entrees without copying (last argument 0), and libzip reads them in
  // zip_close. The loop therefore binds references, and entrees must outlive that call.
  for (const auto& [nom, contenu] : entrees)
    ASSERT_GE(zip_file_add(z, nom.c_str(), zip_source_buffer(z, contenu.data(), contenu.size(), 0), 0), 0);
  ASSERT_EQ(zip_close(z), 0);
}

TEST_F(FicheImportSconetTest, ArchivesOfOneXmlFileAreUnpackedIntoTheDataFolder) {
  const std::string eleves = Tete("BEE_ELEVES", "0750001A", "15/09/2008");
  fs::create_directories(dossier_.Chemin / "export");
  EcrireZip(dossier_ / "export/deux.zip", {{"a.xml", eleves}, {"b.xml", eleves}});
  EcrireZip(dossier_ / "export/texte.ZIP", {{"a.txt", eleves}});
  // Two XML entries in one archive and none in the other: neither holds exactly one, so both are
  // passed over silently.
  Valider({dossier_ / "export/deux.zip", dossier_ / "export/texte.ZIP"});
  EXPECT_TRUE(fiche_.Messages.empty());
  EXPECT_FALSE(fiche_.FichierDeLigne(1)->Selectionne);

  // Archives are unpacked in a folder of their own under donnees/TEMPORAIRE, so "../x.xml" would
  // land in TEMPORAIRE itself. The archive is refused with a message, no file appears there or one
  // level higher, and no temporary folder stays registered.
  EcrireZip(dossier_ / "export/piege.zip", {{"../x.xml", eleves}});
  Valider({dossier_ / "export/piege.zip"});
  ASSERT_EQ(fiche_.Messages.size(), 1u);
  EXPECT_EQ(fiche_.Messages[0].Texte, "Fichier zip corrompu.");
  EXPECT_FALSE(fiche_.FichierDeLigne(1)->Selectionne);
  EXPECT_FALSE(fs::exists(dossier_.Chemin / "donnees/TEMPORAIRE/x.xml"));
  EXPECT_FALSE(fs::exists(dossier_.Chemin / "donnees/x.xml"));
  EXPECT_TRUE(base_.DossiersTemporaires().empty());

  EcrireZip(dossier_ / "export/eleves.zip", {{"ElevesSansAdresses.xml", eleves}});
  Valider({dossier_ / "export/eleves.zip"});
  const TFichierXMLSconet& f = *fiche_.FichierDeLigne(1);
  ASSERT_TRUE(f.Selectionne);
  ASSERT_EQ(base_.DossiersTemporaires().size(), 1u);
  EXPECT_EQ(fs::path(base_.DossiersTemporaires()[0]).parent_path(), dossier_.Chemin / "donnees/TEMPORAIRE");
  // The entry is written as Sconet.xml whatever its name in the archive, while the grid goes on
  // showing the name of the archive.
  EXPECT_EQ(f.NomFichier, (fs::path(base_.DossiersTemporaires()[0]) / "Sconet.xml").string());
  EXPECT_EQ(fiche_.Cellule(TFicheImportSconet::ColFichier, 1), "eleves.zip");
  EXPECT_EQ(f.UAJ, "0750001A");
}

TEST_F(FicheImportSconetTest, FolderHistoryGoesBackAndNavigationDisablesValidation) {
  EXPECT_FALSE(fiche_.RetourActif());
  fiche_.SelectionnerElements({"/x/a.txt"});
  EXPECT_FALSE(fiche_.ValidationActive());
  // One usable file in the selection is enough, and the extension is matched without regard to
  // case. The test creates no /x, so names alone decide here.
  fiche_.SelectionnerElements({"/x/a.txt", "/x/b.Zip"});
  EXPECT_TRUE(fiche_.ValidationActive());
  fiche_.OuvrirDossier("/x/y");
  EXPECT_FALSE(fiche_.ValidationActive());
  fiche_.DossierParent();
  EXPECT_EQ(fiche_.DossierCourant(), "/x");
  // Two moves were made, export to /x/y and then to its parent /x, so two returns lead through
  // /x/y back to export.
  fiche_.Retour();
  fiche_.Retour();
  EXPECT_EQ(fiche_.DossierCourant(), dossier_ / "export");
  EXPECT_FALSE(fiche_.RetourActif());
}

TEST(AfficherFicheImportSconet, OptionsReachTheBaseOnlyWhenValidated) {
  TDossierEchanges dossier;
  TBaseFenetreEssai base;
  auto fichiers = base.DeclarerFichiers();
  bool traces = true;
  // This slot is shared by the whole program. The functions installed here capture locals by
  // reference, hence the Vider at the end of the test; the check without a screen also needs it
  // empty.
  auto& executer = ServicesFicheImportSconet().Executer;
  // No screen: cancelled.
  EXPECT_FALSE(AfficherFicheImportSconet(base, fichiers, dossier.Chemin.string(), dossier / "d", traces));
  // Cancel goes first because it must find MettreAJourEleves still true and leave it so; OK then
  // changes the base for good.
  for (const int32_t resultat : {TFicheImportSconet::ResultatAnnule, TFicheImportSconet::ResultatOK}) {
    executer.Installer("essai", [&](TFicheImportSconet& fiche) {
      EXPECT_EQ(fiche.DossierCourant(), dossier.Chemin.string());
      fiche.CocherMiseAJour(false);
      return resultat;
    });
    EXPECT_EQ(AfficherFicheImportSconet(base, fichiers, dossier.Chemin.string(), dossier / "d", traces),
              resultat == TFicheImportSconet::ResultatOK);
    // The box is unchecked in both runs, and the value reaches the base just with OK. The other
    // option, left untouched, stays true.
    EXPECT_EQ(base.MettreAJourEleves, resultat != TFicheImportSconet::ResultatOK);
    EXPECT_TRUE(base.ImporterNouveauxEleves);
  }
  EXPECT_TRUE(traces);
  executer.Vider();
}

// The window opens on the folder last used; without one, or when it is gone, on the data folder.
TEST(AfficherFicheImportSconet, TheWindowOpensOnTheLastFolderElseOnTheDataFolder) {
  TDossierEchanges dossier;
  std::filesystem::create_directories(dossier / "donnees");
  std::filesystem::create_directories(dossier / "export");
  TBaseFenetreEssai base;
  auto fichiers = base.DeclarerFichiers();
  bool traces = false;
  std::string ouvert;
  auto& executer = ServicesFicheImportSconet().Executer;
  executer.Installer("essai", [&](TFicheImportSconet& fiche) {
    ouvert = fiche.DossierCourant();
    return int32_t(TFicheImportSconet::ResultatAnnule);
  });
  struct Cas {
    std::string dernier, attendu;
  };
  for (const Cas& c : {Cas{dossier / "export", dossier / "export"}, Cas{"", dossier / "donnees"},
                       Cas{dossier / "disparu", dossier / "donnees"}}) {
    // Two cases in a row expect the data folder, so a window that failed to open could pass on the
    // value left by the previous one; "?" matches no expected folder.
    ouvert = "?";
    AfficherFicheImportSconet(base, fichiers, c.dernier, dossier / "donnees", traces);
    EXPECT_EQ(ouvert, c.attendu) << c.dernier;
  }
  executer.Vider();
}

}  // namespace
}  // namespace korvale
