#include "exchange/bases/windows/FicheImportASCII.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "domain/structure/KorMatiere.h"
#include "exchange/bases/ConversionFormatImportExport.h"
#include "exchange/bases/ImportASCIIDeTest.h"
#include "foundation/system/Registre.h"
#include "foundation/text/ChaineUnicode.h"
#include "netbase/domain/GestionnaireFichier.h"
#include "platform/BaseRegistre.h"
#include "toolkit/ui/Clipbrd.h"
#include "toolkit/ui/DialogsFichiers.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/ReferencesImages.h"
#include "ui/controls/BCPopupMenu.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/lists/LumStringList.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

class FicheImportASCIIEssai : public ImportationASCII {
 protected:
  void SetUp() override {
    registre = std::make_unique<TBaseRegistre>(dossier / "registre");
    InitialiserRegistreProduit(
        [](TInfosProduit& i) {
          i.nom = "KORVALE Radirir";
          i.majeur = 10;
        },
        20, registre.get());
    Clipboard().Clear();
  }
  void TearDown() override { LibererRegistreProduit(); }

  std::string Ecrire(const std::string& nom, const std::string& contenu) {
    const std::string chemin = std::string(dossier / nom);
    std::ofstream(chemin, std::ios::binary) << contenu;
    return chemin;
  }
  // The caption of an importer's field in the column menu.
  static std::string Item(TFicheImportASCII& f, const char* champ) {
    return "  " + f.Import().Importeur()->TrouverChamp(champ)->Libelle;
  }
  // A click on the title of the preview's column `col` (from 0).
  void ClicTitre(TFicheImportASCII& f, int32_t col) {
    auto& liste = ControleFiche<TLumStringList>(f, "AffListe");
    const TRect r = liste.DonnerRectCellule(col, 0);
    s.click(&liste, {r.Left + 5, r.Top + 5});
  }
  std::string Manquants(TFicheImportASCII& f) { return ControleFiche<TLabel>(f, "LabelMessageErreur").Caption(); }

  static constexpr const char* kMatieres =
      "CODE;LIBELLE\r\nMATHS;Math\xE9matiques\r\nFRANC;Fran\xE7" "ais\r\nHIST;Histoire\r\n";
  std::unique_ptr<TBaseRegistre> registre;
  TSessionHeadless s;
};

// The user opens the window on the last file, picks the separator, gives both columns their field
// from the column menu and imports: three subjects are created and the base is saved.
TEST_F(FicheImportASCIIEssai, ColumnMenuAssignsTheFieldsThenImporterImportsAndSavesTheBase) {
  const std::string source = Ecrire("matieres.csv", kMatieres);
  EcrireValeurSession("Fichier Import", source);
  const fs::path base = dossier / "Base.KOR";
  TGestionnaireFichier::EnregistrerBaseCourante();
  const auto ancienne = fs::file_time_type::clock::now() - std::chrono::hours(48);
  fs::last_write_time(base, ancienne);

  TFicheImportASCII* fiche = nullptr;
  s.script("source", [&](TSessionHeadless& x) {
    EXPECT_EQ(x.find<TEdit>("NomFichier").Text(), "matieres.csv");
    x.click("OK");
  });
  s.script("fiche", [&](TSessionHeadless& x) {
    fiche = dynamic_cast<TFicheImportASCII*>(x.topModalForm());
    ASSERT_NE(fiche, nullptr);
    TFicheImportASCII& f = *fiche;
    auto& liste = ControleFiche<TLumStringList>(f, "AffListe");
    x.click("SelPointVirgule");
    // The file's final line end makes no row: three subjects, two columns.
    EXPECT_EQ(liste.RowCount(), 4);
    EXPECT_EQ(liste.ColCount(), 2);
    EXPECT_NE(Manquants(f).find('2'), std::string::npos) << Manquants(f);
    EXPECT_FALSE(ControleFiche<TButton>(f, "BtnImporter").Enabled());

    ClicTitre(f, 0);
    ASSERT_NE(OpenPopup(), nullptr);
    x.chooseMenuPath({Item(f, "CODE")});
    EXPECT_EQ(f.Import().ChampsManquants(), 1);
    EXPECT_FALSE(Manquants(f).empty());
    ClicTitre(f, 1);
    x.chooseMenuPath({Item(f, "LIBELLE")});
    EXPECT_EQ(Manquants(f), "");
    EXPECT_TRUE(ControleFiche<TButton>(f, "BtnImporter").Enabled());
    EXPECT_TRUE(f.ParametresModifies());
    // The assigned field is marked and drawn red in the menu.
    auto& menu = ControleFiche<TBCPopupMenu>(f, "PopupChoixColonne");
    TMenuItem* code = menu.Items()->Find(Item(f, "CODE"));
    ASSERT_NE(code, nullptr);
    std::string texte;
    f.PopupChoixColonneCustomText(code, texte);
    EXPECT_EQ(texte.front(), '*');
    EXPECT_EQ(f.PopupChoixColonneCustomFontColorNonSelected(code), static_cast<TColor>(255));
    // An item without field shows its own caption, on the screen in UTF-8.
    f.PopupChoixColonneCustomText(menu.Items()->Items(0), texte);
    EXPECT_EQ(texte, "  Champ ignor\xC3\xA9");

    x.click("BtnImporter");
    x.click("BtnFermer");
  });
  EXPECT_TRUE(OuvrirImportTexte(false, "TImportASCIIMatiere"));
  EXPECT_TRUE(s.failures().empty()) << s.failures().front();
  EXPECT_TRUE(RechercherMatiereParLibelleEtCode("Math\xE9matiques", "MATHS"));
  EXPECT_TRUE(RechercherMatiereParLibelleEtCode("Fran\xE7" "ais", "FRANC"));
  EXPECT_TRUE(RechercherMatiereParLibelleEtCode("Histoire", "HIST"));
  // No rejected line was reported, only the count of three.
  EXPECT_EQ(messages.Compter("Ligne"), 0);
  EXPECT_EQ(messages.Compter("3 KorImportASCIIMatiere"), 1);
  EXPECT_GT(fs::last_write_time(base), ancienne);
  // Closing after an import with changed parameters offers to save them (the answer here: no).
  EXPECT_EQ(messages.Compter("param\xE8tres"), 1);
  EXPECT_EQ(LireValeurSession("Fichier Import"), source);
}

TEST_F(FicheImportASCIIEssai, SourcesThatCannotBeShownKeepTheWindowClosed) {
  struct Cas {
    const char* nom;
    bool pressePapiers;
    const char* fichier;
    const char* message;
  } cas[] = {
      {"a .dat file", false, "matieres.dat", "doit \xEAtre .TXT ou .CSV"},
      {"an empty clipboard", true, nullptr, "presse-papiers"},
  };
  for (const Cas& c : cas) {
    messages.Messages.clear();
    if (c.fichier != nullptr) {
      const std::string chemin = Ecrire(c.fichier, kMatieres);
      s.script("source", [chemin](TSessionHeadless& x) {
        x.find<TEdit>("NomFichier").SetText(chemin);
        x.click("OK");
      });
    }
    EXPECT_FALSE(OuvrirImportTexte(c.pressePapiers, "TImportASCIIMatiere")) << c.nom;
    EXPECT_EQ(messages.Compter(c.message), 1) << c.nom;
    EXPECT_EQ(s.pendingScripts(), 0u) << c.nom;
  }
  // The window never shrinks below its separators, source button, options and buttons.
  {
    TFicheImportASCII petite(nullptr);
    petite.SetBounds(10, 20, 100, 100);
    EXPECT_EQ(petite.Left(), 10);
    EXPECT_EQ(petite.ClientWidth(), 420 + 106 + 16);
    EXPECT_EQ(petite.ClientHeight(), 41 + 50 + 178 + 16);
    petite.SetBounds(10, 20, 900, 700);
    EXPECT_EQ(petite.Width(), 900);
  }
  // A ".csv" of any case is taken.
  const std::string csv = Ecrire("MATIERES.CSV", kMatieres);
  TFicheImportASCII f(nullptr);
  EcrireValeurSession("Fichier Import", csv);
  s.scriptClick("OK");
  EXPECT_TRUE(f.PreparerImport("TImportASCIIMatiere"));
  EXPECT_EQ(f.Import().NomFichierSource(), csv);
}

TEST_F(FicheImportASCIIEssai, SeparatorControlsAndFormats) {
  Clipboard().SetAsText("CODE,LIBELLE\nPHYS,Physique\nCHIM,Chimie\n");
  TFicheImportASCII f(nullptr);
  f.DepuisPressePapiers = true;
  ASSERT_TRUE(f.PreparerImport("TImportASCIIMatiere"));
  EXPECT_EQ(f.Import().Parametres.Separateur, 9);  // the clipboard starts from the defaults
  EXPECT_TRUE(ControleFiche<TRadioButton>(f, "SelTab").Checked());
  EXPECT_FALSE(f.ParametresModifies());
  s.script("fiche", [&](TSessionHeadless& x) {
    // "Autre" with a comma typed: two columns.
    x.click("SelAutre");
    EXPECT_EQ(f.Import().Parametres.Separateur, 0);
    x.click("EditAutre");
    x.typeText(",");
    EXPECT_EQ(f.Import().Parametres.Separateur, ',');
    EXPECT_EQ(ControleFiche<TLumStringList>(f, "AffListe").ColCount(), 2);
    // The group separator emptied falls back to a blank.
    x.click("EditSeparateurGroupe");
    x.key(VK_END);
    x.key(VK_BACK);
    x.typeText("/");
    EXPECT_EQ(f.Import().Parametres.SeparateurGroupe, '/');
    x.key(VK_BACK);
    EXPECT_EQ(f.Import().Parametres.SeparateurGroupe, ' ');
    EXPECT_TRUE(f.ParametresModifies());
    EXPECT_TRUE(ControleFiche<TButton>(f, "BtnSaveFormat").Enabled());
    x.click("ChampsPremiereLigne");
    EXPECT_FALSE(f.Import().Parametres.AvecEntete);
    EXPECT_EQ(ControleFiche<TLumStringList>(f, "AffListe").RowCount(), 1 + 3);
    x.click("BtnSaveFormat");
    x.click("BtnSaveFormat");
    x.click("BtnFermer");
  });
  // Another existing file is replaced only on a "yes" (the answer here is no): the dialog stays.
  const std::string autre = Ecrire("Autre.XML", "garde");
  s.script("remplacement", [&](TSessionHeadless& x) {
    x.find<TEdit>("NomFichier").SetText(autre);
    x.click("OK");
    EXPECT_EQ(messages.Compter("remplacer"), 1);
    x.click("Cancel");
  });
  const std::string format = std::string(dossier / "Matieres.XML");
  s.script("enregistrement", [&](TSessionHeadless& x) {
    x.find<TEdit>("NomFichier").SetText(format);
    x.click("OK");
  });
  f.ShowModal();
  EXPECT_TRUE(s.failures().empty()) << s.failures().front();
  TProprietes lu;
  ASSERT_EQ(ChargerFormatImportExport(format, lu, true), nullptr);
  EXPECT_EQ(lu.DonnerEntier("GENERAL.SEPARATEUR", 0), ',');
  EXPECT_FALSE(lu.DonnerBooleen("GENERAL.AVECENTETE", true));
  EXPECT_EQ(lu.DonnerChaine("GENERAL.SEPARATEURGROUPE", ""), " ");
  EXPECT_TRUE(lu.Existe("TImportASCIIMatiere"));
  EXPECT_EQ(LireValeurSession("Format Import"), format);
  std::ifstream garde(autre);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(garde), {}), "garde");

  // An older ".FIM" format is converted on loading and the converted file remembered.
  const std::string fim = Ecrire("Profs.FIM", "[GENERAL]\r\nSEPARATEUR=59\r\n[Groupe1]\r\nCol1_0=1\r\n");
  s.script("fiche", [&](TSessionHeadless& x) {
    x.click("BtnLoadFormat");
    x.click("BtnFermer");
  });
  s.script("chargement", [&](TSessionHeadless& x) {
    x.find<TEdit>("NomFichier").SetText(fim);
    x.click("OK");
  });
  f.ShowModal();
  EXPECT_TRUE(s.failures().empty()) << s.failures().front();
  EXPECT_EQ(LireValeurSession("Format Import"), TConversionFormatImportExport::NomFichierXML(fim, true));
  EXPECT_EQ(f.Import().Parametres.Separateur, 59);
  EXPECT_TRUE(ControleFiche<TRadioButton>(f, "SelPointVirgule").Checked());
}

// The designed state with a preview: a rejected line's cells in red, and its hint in two parts.
TEST_F(FicheImportASCIIEssai, PreviewWithARedCellAndItsHint) {
  Clipboard().SetAsText("CODE\tLIBELLE\nMATHS\tMath\u00e9matiques\n\tSans code\nHIST\tHistoire\n");
  TFicheImportASCII f(nullptr);
  f.DepuisPressePapiers = true;
  ASSERT_TRUE(f.PreparerImport("TImportASCIIMatiere"));
  f.Import().AssignerChamp("1", f.Import().Importeur()->TrouverChamp("CODE"));
  f.Import().AssignerChamp("2", f.Import().Importeur()->TrouverChamp("LIBELLE"));
  f.InitialiserLaListeImport();
  EXPECT_EQ(f.Import().ChampsManquants(), 0);
  EXPECT_EQ(f.AffecterHintPourLaCellule(1, 1), "");
  const std::string hint = f.AffecterHintPourLaCellule(1, 2);
  EXPECT_NE(hint.find('\n'), std::string::npos) << hint;
  VerifierImageReference(s, f, "fiche_import_ascii");

  s.script("fiche", [&](TSessionHeadless& x) {
    auto& liste = ControleFiche<TLumStringList>(f, "AffListe");
    const TRect r = liste.DonnerRectCellule(0, 2);
    x.mouseMove(liste.ClientToScreen({r.Left + 5, r.Top + 5}));
    ASSERT_TRUE(f.FenetreHint()->Ouverte());
    EXPECT_EQ(f.FenetreHint()->Texte(), PageDeCodeVersUTF8(hint, kPageDeCode1252));
    const TRect taille = f.FenetreHint()->CalcHintRect(TErreurHintWindow::kLargeurMax, f.FenetreHint()->Texte());
    EXPECT_EQ(f.FenetreHint()->Width(), taille.Width());
    // Away from the cells the hint goes.
    const TRect titre = liste.DonnerRectCellule(0, 0);
    x.mouseMove(liste.ClientToScreen({titre.Left + 5, titre.Top + 5}));
    EXPECT_FALSE(f.FenetreHint()->Ouverte());
    x.click("BtnFermer");
  });
  f.ShowModal();
  EXPECT_TRUE(s.failures().empty()) << s.failures().front();
  EXPECT_FALSE(Application().HintWindow);
}

}  // namespace
}  // namespace korvale
