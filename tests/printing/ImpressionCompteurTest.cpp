/*
 * Runs whole print jobs through a file printer that writes PDFs into a temporary directory, then
 * reads their text back to judge pages, headers and names. The fixture sets up the global printer
 * and the global counter sources and takes them down again, so one test's changes don't reach the
 * next. Message boxes are answered by scripts, which must be given to the headless session before
 * the call that opens the box. The derived fixture adds a report bound to a printer target, and
 * its tests hook into the blocks being printed to look at the printer in mid-run.
 */
#include "printing/ImpressionCompteur.h"

#include "toolkit/print/ImprimanteFichier.h"
#include "toolkit/print/LumPrinter.h"
#include "toolkit/print/OutilsTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "printing/ImpressionEssai.h"
#include "printing/ImprimableListe.h"
#include "ui/InitialisationUI.h"

#include <gtest/gtest.h>

#include <ctime>

namespace korvale {
namespace {

// The global printer with the file printer only (no CUPS), and the message boxes.
class ImpressionImprimanteTest : public ::testing::Test {
 protected:
  // The order matters: the printer is added only after the printing module is initialised, and
  // TearDown undoes the steps in reverse.
  void SetUp() override {
    InitialiserComposantsUI();
    InitialiserModuleImpression(false);
    fichier = std::make_shared<TImprimanteFichier>("Fichier PDF", dossier.Chemin());
    LumPrinter()->AjouterImprimante(fichier);
    // Gives each column a recognisable text: counter 4 has "1004", "4" and "7", while odd counters
    // show "NC" in the third column.
    DonnerSourceCompteursImpression().ligne.Installer("essai", [](int32_t i) {
      return TLigneCompteurImpression{"Compteur numero " + std::to_string(i), std::to_string(1000 + i),
                                      i % 2 ? "NC" : std::to_string(i), "7"};
    });
    DonnerSourceCompteursImpression().nomBase.Installer("essai", [] { return std::string("Lycee.KOR"); });
  }
  void TearDown() override {
    // Assigning an empty value drops both sources installed in SetUp at once.
    DonnerSourceCompteursImpression() = {};
    FinaliserModuleImpression();
    FinaliserComposantsUI();
  }
  std::string TexteDuPdf(const std::string& nom) {
    // The quotes keep file names with spaces whole, and "-" sends the text to standard output. As
    // error output is dropped, a failure of the tool shows up only as missing text.
    return test::Executer("pdftotext -layout '" + dossier.Chemin() + "/" + nom + "' - 2>/dev/null");
  }
  test::TDossierTemporaire dossier;
  std::shared_ptr<TImprimanteFichier> fichier;
  // As a member it is built before SetUp runs and destroyed after TearDown, so it spans the whole
  // life of the UI components.
  TSessionHeadless session;
};

TEST_F(ImpressionImprimanteTest, LeRapportDesCompteursSurLImprimanteFichier) {
  TDefinitionImpression definitions;
  ASSERT_TRUE(definitions.Executer("ImpressionCompteur"));
  // One job, named after its title.
  ASSERT_EQ(dossier.Fichiers(), (std::vector<std::string>{"KORVALE - Compteurs.pdf"}));
  const std::string texte = TexteDuPdf("KORVALE - Compteurs.pdf");
  char date[16];
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  std::strftime(date, sizeof date, "%d/%m/%Y", &local);
  size_t pages = 0;
  size_t debut = 0;
  // pdftotext ends each page with a form feed, so the text is cut there; a last piece without one
  // runs to the end of the text.
  while (debut < texte.size()) {
    size_t fin = texte.find('\f', debut);
    if (fin == std::string::npos) fin = texte.size();
    const std::string page = texte.substr(debut, fin - debut);
    debut = fin + 1;
    // Blank pieces are skipped before the count goes up, which keeps pages in step with the
    // printed "Page n".
    if (page.find_first_not_of(" \n") == std::string::npos) continue;
    ++pages;
    // Every page: the heading, and the header's date, page and base name.
    EXPECT_NE(page.find("Valeur des compteurs"), std::string::npos) << page;
    EXPECT_NE(page.find(date), std::string::npos) << page;
    EXPECT_NE(page.find("Page " + std::to_string(pages)), std::string::npos) << page;
    EXPECT_NE(page.find("Lycee.KOR"), std::string::npos) << page;
  }
  EXPECT_GE(pages, 2u);
  // The space after the number matters: without it, "Compteur numero 1" would also be found inside
  // "Compteur numero 10".
  for (int32_t i = 0; i < kNombreCompteursImpression; ++i)
    EXPECT_NE(texte.find("Compteur numero " + std::to_string(i) + " "), std::string::npos) << i;
  EXPECT_EQ(texte.find("Compteur numero 110"), std::string::npos);
  // 1109 is 1000 + 109, the value of the last counter, as number 110 must not appear.
  EXPECT_NE(texte.find("1109"), std::string::npos);
}

TEST_F(ImpressionImprimanteTest, UnLibelleTropLargeFinitParLePoint) {
  // Clears the fixture's sources, so this report is also printed without a base name source.
  DonnerSourceCompteursImpression() = {};
  // 200 wide letters cannot fit the column; the label must be cut and end with a point, and the
  // full run must not appear anywhere.
  DonnerSourceCompteursImpression().ligne.Installer(
      "essai", [](int32_t) { return TLigneCompteurImpression{std::string(200, 'W'), "1", "2", "3"}; });
  ASSERT_TRUE(TImpressionCompteur::Imprimer());
  const std::string texte = TexteDuPdf("KORVALE - Compteurs.pdf");
  EXPECT_NE(texte.find("WWW."), std::string::npos);
  EXPECT_EQ(texte.find(std::string(200, 'W')), std::string::npos);
}

TEST_F(ImpressionImprimanteTest, ActionsSansImprimanteEtNomsInconnus) {
  TDefinitionImpression definitions;
  EXPECT_FALSE(definitions.Executer("impressioncompteur"));  // names are exact
  EXPECT_FALSE(definitions.Executer("Inconnue"));
  // The support mail asks no printer; messaging has not installed it.
  FinaliserModuleImpression();
  EXPECT_FALSE(definitions.Executer("MailAssistance"));
  bool appele = false;
  // The assignment both records the call and supplies the true that Executer is expected to pass
  // on.
  CrochetMailAssistance().Installer("essai", [&] { return appele = true; });
  EXPECT_TRUE(definitions.Executer("MailAssistance"));
  EXPECT_TRUE(appele);
  // The hook holds a reference to the local variable appele, so it must be gone before the test
  // ends.
  CrochetMailAssistance().Retirer("essai");
  // No printer: the message, then false.
  session.script("aucune imprimante", [](TSessionHeadless& s) {
    EXPECT_EQ(s.find("LabelTexte").Caption(), "Aucune imprimante n'est disponible");
    s.click("BoutonMDBOk");
  });
  EXPECT_FALSE(definitions.Executer("ImpressionCompteur"));
  // Initialised again, but the file printer is not added back: the module is there with an empty
  // list, which must lead to the same refusal.
  InitialiserModuleImpression(false);
  session.script("liste vide", [](TSessionHeadless& s) { s.click("BoutonMDBOk"); });
  EXPECT_FALSE(TDefinitionImpression::VerifierImprimante());
  EXPECT_TRUE(dossier.Fichiers().empty());
}

// A report of text lines on the printer target.
class ImpressionCibleTest : public ImpressionImprimanteTest {
 protected:
  // The body runs once both members exist, so the report receives the address of a finished
  // target.
  ImpressionCibleTest() { rapport.DefinirCible(&cible); }
  // Must come before cible, which is built with its address.
  TRapport rapport;
  TCibleRapportImprimante cible{&rapport};
};

TEST_F(ImpressionCibleTest, LesReglagesAZeroGardentCeuxDeLImprimanteQuiSontRestaures) {
  TModeImprimante mode = LumPrinter()->DonnerMode();
  mode.copies = 3;
  mode.qualite = 300;
  LumPrinter()->DefinirMode(mode);
  auto& o = cible.DonnerOptionsImprimante();
  // Zero in these three options means that the printer's own setting is kept, so 3 copies and
  // quality 300 must still be in force during the run.
  o.Copies = 0;
  o.FormatPapier = 0;
  o.QualiteImpression = 0;
  rapport.DonnerOptions().Orientation = 1;
  TModeImprimante pendant;
  auto* i = new test::TImprimableLignesEssai(&rapport, {{"une ligne"}});
  // Reads the mode while a block is being printed, because the user's settings are back once
  // Imprimer returns.
  i->avantBloc = [&](TBlocImpression&) { pendant = LumPrinter()->DonnerMode(); };
  ASSERT_TRUE(rapport.Imprimer());
  EXPECT_EQ(pendant.copies, 3);
  EXPECT_EQ(pendant.qualite, 300);
  EXPECT_EQ(pendant.formatPapier, mode.formatPapier);
  EXPECT_EQ(pendant.orientation, kOrientationPaysage);
  // Back as the user had it.
  EXPECT_EQ(LumPrinter()->DonnerMode(), mode);
  EXPECT_FALSE(cible.AModeSauve());
}

TEST_F(ImpressionCibleTest, UneImprimanteChangeePendantLaGenerationGardeSesReglages) {
  auto autre = std::make_shared<TImprimanteFichier>("Autre PDF", dossier.Chemin());
  LumPrinter()->AjouterImprimante(autre);
  // Selects the starting printer explicitly, so that the switch made in the callback is a real
  // change.
  LumPrinter()->DefinirImprimante("Fichier PDF");
  auto* i = new test::TImprimableLignesEssai(&rapport, {{"une ligne"}});
  TModeImprimante reglee;
  // Switches printers in mid-run. Restoring the settings saved at the start would now overwrite
  // those of the new printer, so its 5 copies must survive the end of the run.
  i->avantBloc = [&](TBlocImpression&) {
    LumPrinter()->DefinirImprimante("Autre PDF");
    reglee = LumPrinter()->DonnerMode();
    reglee.copies = 5;
    LumPrinter()->DefinirMode(reglee);
  };
  ASSERT_TRUE(rapport.Imprimer());
  EXPECT_EQ(LumPrinter()->DonnerPeripherique().peripherique, "Autre PDF");
  EXPECT_EQ(LumPrinter()->DonnerMode().copies, 5);
}

TEST_F(ImpressionCibleTest, UneSeulePageSansSautEtConfirmation) {
  new test::TImprimableLignesEssai(&rapport, {{"seule"}});
  ASSERT_TRUE(rapport.Imprimer());
  const std::string texte = TexteDuPdf(dossier.Fichiers().at(0));
  EXPECT_EQ(std::count(texte.begin(), texte.end(), '\f'), 1) << texte;  // one page

  // Asked above the threshold; "Non" refuses and the run ends silently.
  auto& o = cible.DonnerOptionsImprimante();
  o.ConfirmationDemandee = true;
  o.SeuilConfirmation = 0;
  // True means that the user refused, false that printing goes on. A threshold of 0 asks nothing
  // even for 50, and 1 is not above a threshold of 1; only 2 opens the box, where "Non" gives
  // true.
  EXPECT_FALSE(cible.ConfirmerImpression(50));
  o.SeuilConfirmation = 1;
  EXPECT_FALSE(cible.ConfirmerImpression(1));
  session.script("confirmer", [](TSessionHeadless& s) { s.click("BoutonMDBNo"); });
  EXPECT_TRUE(cible.ConfirmerImpression(2));
}

// Lists that start a document each: the page numbers restart.
class TListeDocumentEssai : public TListeSimple {
 public:
  TListeDocumentEssai(int32_t lignes, std::string nom) : TListeSimple(lignes), nom_(std::move(nom)) {}
  void DonnerNomDocument(std::string& nom) override { nom = nom_; }
  // Two lists belong to the same document when their names are equal; this comparison decides
  // where numbering starts again.
  bool MemeDocument(TListe* autre) override {
    std::string n;
    autre->DonnerNomDocument(n);
    return n == nom_;
  }

 private:
  std::string nom_;
};

class TImprimableDocumentsEssai : public TImprimableListe {
 public:
  using TImprimableListe::TImprimableListe;
  // The sources must be in place before the base class's Debut, which begins the run on them.
  void Debut() override {
    Sources().Vider();
    Sources().Ajouter(std::make_unique<TListeDocumentEssai>(1, "\xC9l\xE8ve: 2/3"), false);
    Sources().Ajouter(std::make_unique<TListeDocumentEssai>(1, ""), false);
    // This list has no lines, so it must produce neither a page nor a document name; only two
    // names are expected at the end.
    Sources().Ajouter(std::make_unique<TListeDocumentEssai>(0, "vide"), true);
    TImprimableListe::Debut();
  }
  // Prints one line for each call. The rectangle is taken from the lines counted so far, before
  // Avancer counts this one, and the list must move on too or it would never end.
  bool ImprimerLignes(TBlocImpression& bloc, bool) override {
    TListe* l = ListeCourante();
    std::string nom;
    l->DonnerNomDocument(nom);
    DessinerTexte(*bloc.canevas, bloc.DonnerRectLignes(bloc.lignesComptees, 1), "Document " + nom, alHGauche,
                  alVCentre, true, ".");
    bloc.Avancer(1, true);
    l->Avancer();
    return true;
  }
  std::vector<std::string> noms;
  bool DonnerNomDocument(int32_t page, std::string& nom) override {
    // The base class answers true when a page opens a new document, so noms gets one entry for
    // each document and not for each page.
    const bool nouveau = TImprimableListe::DonnerNomDocument(page, nom);
    if (nouveau) noms.push_back(nom);
    return nouveau;
  }
};

TEST_F(ImpressionCibleTest, ChaqueDocumentRecommenceSaNumerotation) {
  auto* imprimable = new TImprimableDocumentsEssai(&rapport);
  ASSERT_TRUE(rapport.Imprimer());
  const std::string texte = TexteDuPdf(dossier.Fichiers().at(0));
  const size_t saut = texte.find('\f');
  ASSERT_NE(saut, std::string::npos);
  EXPECT_NE(texte.substr(0, saut).find("Page 1"), std::string::npos);
  EXPECT_NE(texte.substr(saut).find("Page 1"), std::string::npos) << texte;
  // Two documents of one page each: both show "Page 1", and continuous numbering would betray
  // itself by a "Page 2".
  EXPECT_EQ(texte.find("Page 2"), std::string::npos) << texte;
  // The names are bare file names; a nameless document gets the default one.
  TListeDocuments documents;
  documents.AjouterDocument("  \xC9l\xE8ve: 2/3 ");
  documents.AjouterDocument("");
  // Outer spaces go, accents are removed, and ":" and "/" are dropped because they cannot stand in
  // file names: "2/3" becomes "23".
  EXPECT_EQ(documents.DonnerDocument(0).Nom, "Eleve 23");
  EXPECT_EQ(documents.DonnerDocument(1).Nom, "Document sans nom");
  // Page 4 is added twice on purpose; it must count as a single page.
  documents.AjouterPage(4);
  documents.AjouterPage(4);
  EXPECT_EQ(documents.DonnerNombrePagesDocument(), 1);
  EXPECT_EQ(documents.PremierePage(), 1);
  EXPECT_EQ(documents.DernierePage(), 4);
  EXPECT_EQ(imprimable->noms.size(), 2u);
}

}  // namespace
}  // namespace korvale
