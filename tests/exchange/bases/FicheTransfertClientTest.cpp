/*
 * Checks the window used to hand out copies of a base: the e-mail box, the choice of folder and
 * options, the folder panel and the progress display. Modal dialogs run under a headless session,
 * where scripts queued before the call play the user in order, and an empty queue afterwards
 * proves that each expected dialog appeared. Other tests call the click handlers directly and read
 * the controls. The copy options and the failure flag are global, so the tests set or reset them
 * around their use.
 */
#include "exchange/bases/FicheTransfertClient.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "exchange/bases/FichierAppreciations.h"
#include "exchange/bases/GenerationFichierProf.h"
#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ListeTextes.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/ReferencesImages.h"
#include "ui/controls/LumPanel.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {
namespace {
namespace fs = std::filesystem;

// The box is checked only if sending was asked for and at least one address exists. It is disabled
// only for a teacher's own copy without an address. The caption gives a number only when several
// teachers, but not all, have an address: 3 of 5 says "aux 3 professeurs", while 3 of 3 and 1 of 3
// show no count.
TEST(CaseEmailCopies, CaptionAndStateFollowTheAddressesOfTheListedTeachers) {
  struct Cas {
    int32_t listes, avecEmail;
    bool boite, envoyer;
    const char* libelle;
    bool cochee, active;
  } cas[] = {
      {1, 1, true, true, "Envoyer par e-mail la copie sur votre boîte aux lettres", true, true},
      {1, 0, true, true, "Envoyer par e-mail la copie sur votre boîte aux lettres", false, false},
      {4, 0, false, true, "Envoyer les copies par e-mail", false, true},
      {1, 1, false, true, "Envoyer par e-mail la copie au professeur sélectionné", true, true},
      {3, 1, false, false, "Envoyer par e-mail la copie au professeur sélectionné disposant d'un e-mail", false, true},
      {3, 3, false, true, "Envoyer par e-mail la copie aux professeurs sélectionnés", true, true},
      {5, 3, false, true, "Envoyer par e-mail la copie aux 3 professeurs sélectionnés disposant d'un e-mail", true, true},
  };
  for (const Cas& c : cas) {
    TDemandeRepertoireCopies d;
    d.NombreProfesseurs = c.listes;
    d.NombreAvecEmail = c.avecEmail;
    d.BoiteProfesseur = c.boite;
    const TCaseEmailCopies r = PreparerCaseEmail(d, c.envoyer);
    EXPECT_EQ(r.Libelle, c.libelle) << c.listes << "/" << c.avecEmail;
    EXPECT_EQ(r.Cochee, c.cochee) << c.libelle;
    EXPECT_EQ(r.Active, c.active) << c.libelle;
  }
}

// Gives each test its own temporary folder holding "Copies", and default options before and after,
// because the options outlive a test. The session is a member, so it exists before a test builds
// its windows and outlasts them.
class ChoixRepertoireCopiesTest : public ::testing::Test {
 protected:
  ChoixRepertoireCopiesTest() {
    // The process id and the test name keep runs side by side from sharing a folder.
    racine = fs::temp_directory_path() / ("korvale_copies_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process id can come back, so leftovers of an earlier run are removed first.
    fs::remove_all(racine);
    fs::create_directories(racine / "Copies");
    OptionsCopiesProfesseurs() = {};
  }
  ~ChoixRepertoireCopiesTest() override {
    // The overload with an error code does not throw, which matters in a destructor.
    std::error_code ec;
    fs::remove_all(racine, ec);
    OptionsCopiesProfesseurs() = {};
  }
  fs::path racine;
  TSessionHeadless s;
};

// Nobody listed has an address: pressing the box says so and leaves it unchecked. The options
// are taken on confirmation: renumbering from the highest copy + 1, a long message in two halves.
TEST_F(ChoixRepertoireCopiesTest, TakesTheOptionsAndKeepsTheBoxUncheckedWithoutAddresses) {
  TDemandeRepertoireCopies demande;
  // NombreAvecEmail is left unset, which gives the case of twelve teachers without an address.
  demande.NombreProfesseurs = 12;
  demande.NumeroCopieMaximum = 7;
  const std::string message = std::string(250, 'a') + "é" + std::string(49, 'b');   // 300 characters
  std::string dossier = racine.string();
  TFicheTransfertClient fiche(nullptr);
  // The three scripts follow the dialogs: the click on the box at the end of this one opens a
  // message, the second script closes it, and the third resumes in the main window. Their order
  // must match.
  s.script("options", [&](TSessionHeadless& x) {
    EXPECT_EQ(x.find("LabelTitre").Caption(),
              "Choisissez le répertoire de génération des copies pour les 12 professeurs sélectionnés :");
    // The highest copy is 7, so numbering restarts at 8; the leading space belongs to the caption.
    EXPECT_EQ(x.find("PanelNumeroDepart").Caption(), " 8");
    EXPECT_EQ(x.find<TMemo>("MemoMessageEmail").Text(), "Veuillez trouver ci-joint votre copie de la base.");
    auto& boite = x.find<TCheckBox>("CheckEnvoyerParEmail");
    EXPECT_EQ(boite.Caption(), "Envoyer les copies par e-mail");
    EXPECT_FALSE(boite.Checked());
    x.find<TEdit>("Dossier").SetText("/home/ecole/Copies");   // the test folder's name varies
    VerifierImageReference(x, *x.topModalForm(), "choix_repertoire_copies");
    // The real folder goes back in before validation, since the returned path is compared with it.
    x.find<TEdit>("Dossier").SetText(racine.string());
    x.click(&boite);
  });
  s.script("aucun e-mail", [](TSessionHeadless& x) {
    EXPECT_NE(x.topModalForm()->FindComponent("OK"), nullptr);
    x.click("OK");
  });
  s.script("valider", [&](TSessionHeadless& x) {
    EXPECT_FALSE(x.find<TCheckBox>("CheckEnvoyerParEmail").Checked());
    x.click("RadioRenumerotation");
    x.find<TMemo>("MemoMessageEmail").SetText(message);
    x.click("ButtonAction");
  });
  fiche.ChoisirRepertoireCopies(dossier, demande);
  EXPECT_EQ(s.pendingScripts(), 0u);
  // The accepted folder comes back with a trailing slash.
  EXPECT_EQ(dossier, racine.string() + "/");
  const TOptionsCopiesProfesseurs& o = OptionsCopiesProfesseurs();
  // Choosing renumbering turns automatic numbering off.
  EXPECT_FALSE(o.NumerotationAutomatique);
  EXPECT_EQ(o.NumeroDepartCopies, 8);
  EXPECT_FALSE(o.EnvoyerCopiesParEmail);
  // The text is stored with one byte per character, so "é" becomes E9. The first half takes 250
  // "a", the "é" and 4 "b", which makes 255; the other 45 "b" go to the second half.
  EXPECT_EQ(o.MessageEmailProfesseurs.Premier.size(), 255u);
  EXPECT_EQ(o.MessageEmailProfesseurs.Second.size(), 45u);
  EXPECT_EQ(o.MessageEmailProfesseurs.Texte(), std::string(250, 'a') + "\xE9" + std::string(49, 'b'));
}

// A connected teacher's own copy with its address: the box is checked from the previous choice,
// the title names the teacher, and a cancel empties the folder and keeps the options.
TEST_F(ChoixRepertoireCopiesTest, OwnCopyNamesTheTeacherAndCancelEmptiesTheFolder) {
  // Stands for the choices of a previous run, so it must come after the fixture has reset the
  // options.
  OptionsCopiesProfesseurs().EnvoyerCopiesParEmail = true;
  OptionsCopiesProfesseurs().MessageEmailProfesseurs.Definir("Ancien message");
  TDemandeRepertoireCopies demande;
  demande.NombreProfesseurs = 1;
  demande.NombreAvecEmail = 1;
  demande.BoiteProfesseur = true;
  demande.ProfesseurConnecte = "M. DUPONT";
  std::string dossier = racine.string();
  TFicheTransfertClient fiche(nullptr);
  s.script("annuler", [&](TSessionHeadless& x) {
    EXPECT_EQ(x.find("LabelTitre").Caption(), "Choisissez le répertoire de génération des copies pour M. DUPONT :");
    // A teacher is not offered the message of the previous run.
    EXPECT_EQ(x.find<TMemo>("MemoMessageEmail").Text(), "Copie de la base transmise par M. DUPONT");
    auto& boite = x.find<TCheckBox>("CheckEnvoyerParEmail");
    EXPECT_TRUE(boite.Checked());
    EXPECT_TRUE(boite.Enabled());
    x.click(&boite);   // someone has an address: no message, the box unchecks
    EXPECT_FALSE(boite.Checked());
    x.click("Cancel");
  });
  fiche.ChoisirRepertoireCopies(dossier, demande);
  EXPECT_EQ(s.pendingScripts(), 0u);
  // An empty folder is how the caller learns of the cancel.
  EXPECT_EQ(dossier, "");
  // The box was unchecked in the window, yet the option stays true because only a confirmation
  // writes it back.
  EXPECT_TRUE(OptionsCopiesProfesseurs().EnvoyerCopiesParEmail);
  EXPECT_EQ(OptionsCopiesProfesseurs().MessageEmailProfesseurs.Texte(), "Ancien message");
}

TEST(FicheTransfertClient, CancelFailsTheRunOnlyWhileGenerating) {
  TSessionHeadless s;
  TFicheTransfertClient f(nullptr);
  EXPECT_EQ(f.Caption(), "Génération en cours...");
  // The flag is global, so it is cleared before the first cancel to make the next check
  // meaningful.
  EchecGenerationCopies() = false;
  f.BtnAnnulerClick(nullptr);
  EXPECT_FALSE(EchecGenerationCopies());
  EXPECT_EQ(f.ModalResult, mrCancel);
  // The visible generation panel is what marks a run in progress: the same cancel now sets the
  // failure flag.
  ControleFiche<TPanel>(f, "PanelGeneration").SetVisible(true);
  f.BtnAnnulerClick(nullptr);
  EXPECT_TRUE(EchecGenerationCopies());
  // Cleared again so that the failure does not leak into later tests.
  EchecGenerationCopies() = false;
  f.BtnOuiClick(nullptr);
  EXPECT_EQ(f.ModalResult, mrOk);
}

// The folder panel: the current folder's sub-folders in order, ".." to go up; a new folder is made
// inside the current one only under a plain name; a drive that cannot be read is refused.
TEST_F(ChoixRepertoireCopiesTest, TheFolderPanelWalksFoldersAndMakesOnlyPlainNamesInsideTheCurrentOne) {
  fs::create_directories(racine / "b");
  fs::create_directories(racine / "a");
  TFicheTransfertClient f(nullptr);
  f.PreparerRepertoireDecompression(racine.string());
  EXPECT_TRUE(ControleFiche<TPanel>(f, "PanelRepertoire").Visible());
  EXPECT_FALSE(ControleFiche<TPanel>(f, "PanelGeneration").Visible());
  EXPECT_EQ(ControleFiche<TPanel>(f, "PanelRepertoire").Height(), 215);
  EXPECT_EQ(f.DossierCourant(), racine.string());
  auto& liste = ControleFiche<TListeTextes>(f, "ListeRepertoires");
  // ".." comes first, then the names with capitals before small letters, whatever the order of
  // creation. "Copies" comes from the fixture.
  EXPECT_EQ(liste.Items(), (std::vector<std::string>{"..", "Copies", "a", "b"}));
  // Index 2 is "a", as ".." holds index 0.
  liste.SetItemIndex(2);
  f.ListeRepertoiresDblClick(nullptr);
  EXPECT_EQ(f.DossierCourant(), (racine / "a").string());

  // "x/y" and ".." are asked again; "Notes" is made in "a" and becomes current.
  std::vector<std::string> reponses = {"x/y", "..", " Notes "}, proposes;
  size_t demandes = 0;
  // Replaces the name prompt. The text comes in with the proposed name and goes out with the
  // answer; returning false means cancel. Each call uses up one answer, so the count shows how
  // often the name was asked.
  f.DemanderNomDossier = [&](std::string& nom) {
    proposes.push_back(nom);
    nom = reponses[demandes++];
    return true;
  };
  f.ButtonCreerRepertoireClick(nullptr);
  EXPECT_EQ(demandes, 3u);
  EXPECT_EQ(proposes[0], "Nouveau dossier");
  // The spaces around " Notes " are trimmed before the folder is made.
  EXPECT_TRUE(fs::is_directory(racine / "a" / "Notes"));
  EXPECT_FALSE(fs::exists(racine / "x"));
  EXPECT_EQ(f.DossierCourant(), (racine / "a" / "Notes").string());
  // An empty name or a cancel does nothing.
  f.DemanderNomDossier = [](std::string& nom) { return nom = "  ", true; };
  // Two spaces trim to an empty name, which ends the request instead of asking again; this hook
  // gives the same answer each time, so asking again would never end.
  f.ButtonCreerRepertoireClick(nullptr);
  f.DemanderNomDossier = [](std::string&) { return false; };
  f.ButtonCreerRepertoireClick(nullptr);
  EXPECT_EQ(f.DossierCourant(), (racine / "a" / "Notes").string());
  EXPECT_TRUE(fs::is_empty(racine / "a" / "Notes"));
  // A folder that exists already: the creation fails with its message.
  f.OuvrirDossier((racine / "a").string());
  f.DemanderNomDossier = [](std::string& nom) { return nom = "Notes", true; };
  // Answers the error message; had it not appeared, the script would still be pending below.
  s.script("echec", [](TSessionHeadless& x) { x.click("OK"); });
  f.ButtonCreerRepertoireClick(nullptr);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(f.DossierCourant(), (racine / "a").string());

  // A drive that cannot be read: its message, and the list stays on its own drive.
  auto& lecteurs = ControleFiche<TComboBox>(f, "DriveComboBoxLecteurs");
  // Kept as text to identify the drive that must be selected again after the refusal.
  const std::string lecteur = lecteurs.Items().Strings(lecteurs.ItemIndex());
  // A path that does not exist plays the unreadable drive. It is added last, hence the index
  // Count() - 1.
  lecteurs.Items().Add((racine / "absent").string());
  lecteurs.SetItemIndex(lecteurs.Items().Count() - 1);
  s.script("lecteur non valide", [](TSessionHeadless& x) { x.click("OK"); });
  // The handler is called directly, as a user's change of drive would do.
  f.DriveComboBoxLecteursChange(nullptr);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(f.DossierCourant(), (racine / "a").string());
  // The refusal puts the selection back as well as keeping the folder.
  EXPECT_EQ(lecteurs.Items().Strings(lecteurs.ItemIndex()), lecteur);
}

TEST(NomDossierCopies, APlainNameOnly) {
  // Spaces, accents and dots inside a name are allowed.
  for (const char* nom : {"Notes", "Copies 2024", "é-t.é"}) EXPECT_TRUE(EstNomDossierPermis(nom)) << nom;
  // Refused are the empty name, the two relative folders, and names holding a separator of either
  // kind, a colon, a wildcard, a quote, an angle bracket or a bar.
  for (const char* nom : {"", ".", "..", "a/b", "a\\b", "c:", "x*", "x?", "\"q\"", "<a>", "a|b"})
    EXPECT_FALSE(EstNomDossierPermis(nom)) << nom;
  EXPECT_EQ(DonnerLecteurs().front(), "/");
}

// During a run the window shows the teacher and the progress alone, and the other windows are
// disabled while it shows.
TEST(FicheTransfertClient, TheGenerationPanelShowsTheTeacherAndTheProgress) {
  TSessionHeadless s;
  // A second window, shown beforehand, is needed to observe the disabling.
  TForm autre(nullptr);
  autre.SetBounds(0, 0, 200, 100);
  autre.Show();
  {
    TFicheTransfertClient f(nullptr);
    // The number of teachers becomes the maximum of the bar, and each teacher announced moves it
    // one step: two calls give 2 of 4.
    f.PreparerGeneration(4);
    f.AfficherProfesseurEnCours("ALBERT Paul");
    f.AfficherProfesseurEnCours("BERNARD Lise");
    TProgressBar& barre = ControleFiche<TProgressBar>(f, "ProgressBar");
    EXPECT_EQ(barre.Max(), 4);
    EXPECT_EQ(barre.Position(), 2);
    EXPECT_FALSE(ControleFiche<TButton>(f, "BtnOui").Visible());
    f.Show();
    EXPECT_FALSE(autre.WindowEnabled());
    VerifierImageReference(s, f, "transfert_client_generation");
    // Hiding is enough to enable the other window again, while this one still exists.
    f.Hide();
    EXPECT_TRUE(autre.WindowEnabled());
  }
}

}  // namespace
}  // namespace korvale
