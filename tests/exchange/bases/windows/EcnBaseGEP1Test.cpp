#include "exchange/bases/windows/EcnBaseGEP1.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/text/ChaineUnicode.h"
#include "tests/exchange/EchangesDeTest.h"
#include "tests/exchange/bases/AssistantImportDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/lists/LumStringList.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

// The UI's components first: they install the message boxes that the test's messages replace.
struct ComposantsUI {
  ComposantsUI() { InitialiserComposantsUI(); }
};

// The window of an import kind over a folder of a fixed name (it is shown) holding GEP files and
// one sub-folder; every global the controller writes put back after each test.
class EcranAssistantImport : public ::testing::Test, ComposantsUI {
 protected:
  void SetUp() override {
    EtatGEP() = {};
    EtatImportEntites() = {};
    fs::create_directories(dossier / "annee 2024");
  }
  void TearDown() override {
    delete forme;
    fiche.reset();
    essai::RemettreEtatAssistantImport();
  }
  void Toucher(const std::string& nom) { std::ofstream(dossier / nom) << "x"; }
  TFormBasesGEP1& Ouvrir(uint8_t genre) {
    TypeImportBase() = genre;
    fiche = std::make_unique<TFicheBasesGEP1>(dossier.string());
    fiche->ChangerDossier(dossier.string());
    forme = new TFormBasesGEP1(nullptr, *fiche);
    forme->Show();
    s.processMessages();
    return *forme;
  }
  template <class C = TControl>
  C& Controle(const std::string& nom) {
    return ControleFiche<C>(*forme, nom);
  }
  // The data row of that name, clicked in its column `colonne` (from 1).
  void CliquerLigne(const std::string& nom, int32_t colonne) {
    const std::vector<TLigneAssistant> lignes = fiche->Lignes();
    for (size_t n = 0; n < lignes.size(); ++n)
      if (lignes[n].Nom == nom) {
        TLumStringList& l = *forme->ListFichiers;
        const TRect r = l.DonnerRectCellule(colonne - 1, int32_t(n) + l.FixedRows());
        s.click(&l, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
        s.processMessages();
        return;
      }
    ADD_FAILURE() << nom;
  }
  std::string Utf8(const char* texte) { return PageDeCodeVersUTF8(texte, 1252); }

  // Shown as the window's title: a fixed path, one run at a time.
  essai::TDossierFixeEssai fixe{"/tmp/korvale-ecran-assistant"};
  const fs::path& dossier = fixe.Chemin();
  test::TMessagesEchanges messages;
  TSessionHeadless s;
  std::unique_ptr<TFicheBasesGEP1> fiche;
  TFormBasesGEP1* forme = nullptr;
};

// Taking GEP data into the open base: nothing ticked, nothing to load; the absences box ticked
// with all their files there, every datum found; the row deselected, nothing selected; a file
// removed, a partial load that stays possible.
TEST_F(EcranAssistantImport, TheBoxesAndRowsClickedDriveTheStateShown) {
  for (const char* nom : {"F_UAA.DBF", "F_NOMA.DBF", "F_CALEND.DBF", "F_ELE.DBF", "F_EABS.DBF"}) Toucher(nom);
  Ouvrir(4);
  EXPECT_EQ(forme->Caption(), Utf8("R\xE9" "cup\xE9rer des donn\xE9" "es depuis GEP"));
  EXPECT_TRUE(Controle("PanelFondCBGEP").Visible());
  EXPECT_FALSE(Controle("PanelFondCBLum").Visible());
  EXPECT_FALSE(Controle<TButton>("BoutonCharger").Enabled());
  EXPECT_TRUE(Controle("LabelBasePartielle").Visible());
  EXPECT_EQ(Controle<TLabel>("LabelBasePartielle").Caption(), Utf8("Cochez les donn\xE9" "es \xE0 importer"));

  s.click("CBAbsenceGEP");
  s.processMessages();
  EXPECT_EQ(OptionsImportGEP(), OGEP_Absences);
  EXPECT_TRUE(Controle<TButton>("BoutonCharger").Enabled());
  EXPECT_TRUE(Controle("LabelBaseTrouvee").Visible());
  EXPECT_FALSE(Controle("LabelBasePartielle").Visible());
  EXPECT_EQ(Controle<TLabel>("LabelBaseTrouvee").Caption(), Utf8("R\xE9" "cup\xE9ration de toutes les donn\xE9" "es"));
  ASSERT_GT(forme->ListFichiers->RowCount(), 1);
  VerifierImageReference(s, *forme, "assistant_import_gep_absences");

  // The row's first column deselects it, a second click selects it again.
  CliquerLigne("Absences", 1);
  EXPECT_FALSE(Controle<TButton>("BoutonCharger").Enabled());
  EXPECT_EQ(Controle<TLabel>("LabelBasePartielle").Caption(), Utf8("Aucune donn\xE9" "e s\xE9lectionn\xE9" "e"));
  CliquerLigne("Absences", 1);
  EXPECT_TRUE(Controle<TButton>("BoutonCharger").Enabled());

  fs::remove(dossier / "F_EABS.DBF");
  fiche->ChangerDossier(dossier.string());
  forme->Actualiser();
  EXPECT_TRUE(Controle<TButton>("BoutonCharger").Enabled()) << "a partial import stays possible";
  EXPECT_EQ(Controle<TLabel>("LabelBasePartielle").Caption(), Utf8("Certains fichiers s\xE9lectionn\xE9s sont manquants"));

  // Unticking the box takes its option back.
  s.click("CBAbsenceGEP");
  s.processMessages();
  EXPECT_EQ(OptionsImportGEP(), 0);
}

TEST_F(EcranAssistantImport, ASubFolderOpensWithADoubleClickAndTheParentButtonComesBack) {
  Ouvrir(1);
  ASSERT_EQ(forme->Dossiers().size(), 1u);
  TLumStringList& l = *forme->ShellTreeView1;
  l.SelectionnerLigne({0, 0});
  const TRect r = l.DonnerRectCellule(0, 0);
  s.doubleClick(&l, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  s.processMessages();
  EXPECT_EQ(fs::path(fiche->Dossier()), dossier / "annee 2024");
  EXPECT_EQ(Controle<TLabel>("LabelTitre").Caption(), (dossier / "annee 2024").string());
  EXPECT_TRUE(forme->Dossiers().empty());
  s.click("SbParent");
  s.processMessages();
  EXPECT_EQ(fs::path(fiche->Dossier()), dossier);
}

// Every text the controller gives the window, for every kind, has its French text: no key shows.
TEST_F(EcranAssistantImport, EveryKindShowsItsTextsNeverAKey) {
  for (const TGenreAssistantImport& g : GenresAssistantImport()) {
    TypeImportBase() = g.Genre;
    TFicheBasesGEP1 f(dossier.string());
    for (const std::string& texte : {f.Titre(), f.LibelleBouton(), f.LabelBaseGep(), f.PanelTrouverBase(),
                                     f.LabelChoixDonnees(), f.TexteTrouve(), f.TextePartiel(), f.LibelleCaseLum()})
      EXPECT_EQ(TexteAssistantImport(texte).find("EcnBaseGEP1"), std::string::npos) << int(g.Genre) << " " << texte;
  }
  for (const char* cle : {"EcnBaseGEP1CochezDonneesAImporter", "EcnBaseGEP1AucuneDonneeSelectionnee",
                          "EcnBaseGEP1DonneeEssentielleManque", "EcnBaseGEP1RecuperationToutesDonnees",
                          "EcnBaseGEP1CertainsFichiersSontManquants", "EcnBaseGEP1CBImportLum2007ActualiseVS"})
    EXPECT_NE(TexteAssistantImport(cle), cle);
  EXPECT_EQ(TexteAssistantImport("EcnBaseGEP1LocalisationFichier COBA_MVT.DBF"), "Dossier du fichier COBA_MVT.DBF");
  EXPECT_EQ(TexteAssistantImport("BASE TROUVEE COMPLETE"), "BASE TROUVEE COMPLETE");
}

}  // namespace
}  // namespace korvale
