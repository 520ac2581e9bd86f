#include "exchange/national/EcnImportSconetKOR.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "exchange/EchangesDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/InitialisationUI.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/lists/LumStringList.h"
#include "ui/ReferencesImages.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

class TBaseEcranEssai : public TBaseDbXMLSconet {
 public:
  bool ChoisirFichiers(std::vector<std::unique_ptr<TFichierXML>>&, const std::string&) override { return false; }
  bool DoitTransferer() override { return true; }
  bool PeutImporter() override { return true; }
  TErreurStatut* ApresTransfertReussi() override { return nullptr; }
};

std::string Fichier(const std::string& racine, const std::string& uaj, const std::string& donnees = "") {
  return "<" + racine + "><PARAMETRES><UAJ>" + uaj + "</UAJ><DATE_EXPORT>15/09/2024</DATE_EXPORT></PARAMETRES><DONNEES>" +
         donnees + "</DONNEES></" + racine + ">";
}

// The window over a folder of a fixed name (it is shown) holding a students file of one school
// and a guardians file of another.
// The UI's components first: they install the message boxes that the test's messages replace.
struct ComposantsUI {
  ComposantsUI() { InitialiserComposantsUI(); }
};

struct EcranImportSconet : ComposantsUI {
  EcranImportSconet() {
    fs::create_directories(dossier / "annee 2024");
    std::ofstream(dossier / "Eleves.xml") << Fichier("BEE_ELEVES", "0750001A");
    std::ofstream(dossier / "Responsables.xml")
        << Fichier("BEE_RESPONSABLES", "0750002B", "<ADRESSES><ADRESSE>1 rue</ADRESSE></ADRESSES>");
    std::ofstream(dossier / "notes.txt") << "x";
    fiche.OuvrirDossier(dossier.string());
    forme = new TFormImportSconet(nullptr, fiche);
  }
  ~EcranImportSconet() {
    delete forme;
  }
  template <class C>
  C& Controle(const std::string& nom) {
    return ControleFiche<C>(*forme, nom);
  }
  // Shown in the folder combo: a fixed path, one run at a time.
  essai::TDossierFixeEssai fixe{"/tmp/korvale-ecran-sconet"};
  const fs::path& dossier = fixe.Chemin();
  test::TMessagesEchanges messages;
  TBaseEcranEssai base;
  std::vector<std::unique_ptr<TFichierXML>> fichiers = base.DeclarerFichiers();
  TFicheImportSconet fiche{base, fichiers, essai::CheminEssai("korvale-ecran-sconet-donnees")};
  TFormImportSconet* forme = nullptr;
};

TEST(EcnImportSconetKOR, FilesOfTwoSchoolsAreShownInTheirRowsAndImportStaysOff) {
  TSessionHeadless s;
  EcranImportSconet e;
  e.forme->Show();
  s.processMessages();
  // The folder's sub-folder first, then its XML files; the text file is not listed.
  ASSERT_EQ(e.forme->Elements().size(), 3u);
  EXPECT_EQ(fs::path(e.forme->Elements()[0]).filename(), "annee 2024");
  EXPECT_FALSE(e.Controle<TButton>("BtnAssociation").Enabled());
  // Choosing an XML file in the list enables the validation.
  e.forme->ShellListView1->SelectionnerLigne({0, 1});
  EXPECT_TRUE(e.Controle<TButton>("BtnAssociation").Enabled());
  e.fiche.SelectionnerElements({e.forme->Elements()[1], e.forme->Elements()[2]});
  s.click("BtnAssociation");
  EXPECT_EQ(e.fiche.Cellule(TFicheImportSconet::ColFichier, 1), "Eleves.xml");
  EXPECT_EQ(e.fiche.Incoherences(), kIncoherenceUAJ);
  ASSERT_EQ(e.messages.Messages.size(), 1u);
  EXPECT_NE(e.messages.Messages[0].find("Les fichiers doivent concerner le m\xEAme \xE9tablissement."), std::string::npos);
  EXPECT_FALSE(e.Controle<TButton>("BoutonCharger").Enabled());
  EXPECT_TRUE(e.Controle<TButton>("BtnReinit").Enabled());
  // The table is as wide as its columns; the window as the table.
  EXPECT_EQ(e.forme->ClientWidth(), 671 + 16 + 6);
  s.processMessages();
  VerifierImageReference(s, *e.forme, "fiche_import_sconet");
  // A double-click on the sub-folder opens it; back returns.
  e.forme->ShellListView1->DeplacerCourant(0, 0, true);
  e.forme->ShellListView1DblClick(nullptr);
  EXPECT_EQ(e.fiche.DossierCourant(), (e.dossier / "annee 2024").string());
  EXPECT_TRUE(e.forme->Elements().empty());
  s.click("SBBack");
  EXPECT_EQ(e.fiche.DossierCourant(), e.dossier.string());
  // Removing the guardians' row makes the set consistent again.
  e.forme->ListFichiersSurRequeteSuppression(nullptr, {0, 2});
  EXPECT_EQ(e.fiche.Incoherences(), 0);
  EXPECT_TRUE(e.Controle<TButton>("BoutonCharger").Enabled());
  // Both options off: no import.
  s.click("CBImporterNouvellesDonnees");
  s.click("CBMiseAJour");
  EXPECT_FALSE(e.Controle<TButton>("BoutonCharger").Enabled());
}

TEST(EcnImportSconetKOR, CancelAlwaysClosesAndImportNeedsTheFilesToExist) {
  TSessionHeadless s;
  EcranImportSconet e;
  e.forme->Show();
  s.processMessages();
  e.forme->ShellListView1->SelectionnerLigne({0, 1});  // the students file
  s.click("BtnAssociation");
  ASSERT_TRUE(e.Controle<TButton>("BoutonCharger").Enabled());
  fs::remove(e.dossier / "Eleves.xml");
  s.click("BoutonCharger");
  EXPECT_EQ(e.forme->ModalResult, mrNone);
  ASSERT_EQ(e.messages.Messages.size(), 1u);
  EXPECT_NE(e.messages.Messages.back().find("n'existe pas"), std::string::npos);
  s.click("BtnAnnuler");
  EXPECT_EQ(e.forme->ModalResult, mrCancel);
}

}  // namespace
}  // namespace korvale
