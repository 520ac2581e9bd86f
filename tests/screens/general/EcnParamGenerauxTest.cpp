/*
 * Exercises the general settings window, which hosts other screens by moving their panels into its
 * own pages and giving them back on a page change or on hiding. Tests go through Ouvrir, which
 * queues a script, opens the window modally and closes it once the test's lambda has run. What
 * happened is read from the panels' parents, from a journal filled by the Internet page's hooks,
 * from recorded messages and from the shared base parameters. Session rights, hooks and base are
 * global state, so the fixture puts them back after a test.
 */
#include "screens/general/EcnParamGeneraux.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orders/KorOrdreReseau.h"
#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPays.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/OrdreReseau.h"
#include "screens/attendance/EcnParametreGrille.h"
#include "screens/general/EcnParametreEtablissement.h"
#include "screens/general/EcnPing.h"
#include "screens/general/EcnPreference.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "screens/orientation/EcnParametreOrientation.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/platform/AfficheurMessagesDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

// The window over a base with its countries; the screens of later areas are hooks that record
// their openings and closings.
class ParamGeneraux : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserPays();
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
    InitialiserModificationParametresBase();
    InitialiserComposantsUI();
    InitialiserIdentiteEtablissement(0);
    InitialiserEnTeteEtablissement(0);
    DonnerInfosBase(0).Image.clear();
    // Messages are collected in the fixture instead of being shown, so a test can count them and
    // compare their text.
    DefinirAfficheurMessages(&afficheur);
    TCrochetsParamGeneraux& c = CrochetsParamGeneraux();
    // The attendance and orientation pages are the program's own (their units' installers).
    EnregistrerFicheParametreGrille();
    EnregistrerFicheParametreOrientation();
    // These hooks stand for the Internet page: "+internet" marks an opening and "-internet" a
    // closing, in the order the window asks for them.
    c.AfficherParametresInternet.Installer("essai", [this](TWinControl*) { journal.push_back("+internet"); });
    c.FermerParametresInternet.Installer("essai", [this] { journal.push_back("-internet"); });
  }
  void TearDown() override {
    // The forms are freed before the hooks, the interface components and the base are taken down,
    // since they were built on top of them.
    LibererFichesALiberer();
    // The journal hooks capture this fixture, so they must be gone before it is destroyed.
    CrochetsParamGeneraux() = {};
    // This hook and the orientation one below belong to CrochetsEcrans, so resetting the other
    // structure does not clear them.
    CrochetsEcrans().FermerParametresGrilleAbsences.Vider();
    // Undoes the rights a test imposed through ModifierDroitsSession.
    SuivreDroitsUtilisateurConnecte();
    CrochetsEcrans().FermerParametresOrientation.Vider();
    DefinirAfficheurMessages(nullptr);
    FinaliserComposantsUI();
    base.reset();
    essai::OublierDomaineDeTest();
    EnregistrerFamilleRequetes(0x120000u, 0, nullptr);
  }
  // Opens the window modally on `page`; `pendant` runs inside, then the window closes.
  void Ouvrir(int32_t page, const std::function<void(TFicheParamGeneraux&)>& pendant) {
    // The script is queued before the modal call because that call returns only when the window
    // closes. A fatal assertion in the lambda leaves the lambda alone, so the ModalResult line
    // still runs and the window does not stay open.
    s.script("parametres", [&](TSessionHeadless&) {
      pendant(*FicheParamGeneraux);
      FicheParamGeneraux->ModalResult = mrOk;
    });
    AfficherParametresGeneraux(page, 0);
    // Shows that the script ran; otherwise the checks in the lambda would have been skipped
    // silently.
    EXPECT_EQ(s.pendingScripts(), 0u);
  }
  // The session's administration rights with or without the attendance screens.
  static void AccorderDroitAbsences(bool accorde) {
    // Starts from the session's present rights and changes the attendance fields only, so this
    // helper and the orientation one can be called one after the other without undoing each other.
    TDroitsAdministration d = DonnerDroitsSession();
    d.AccesAbsences = d.AccesAbsenceSemaine = d.SaisieAbsencesRestreinte = accorde;
    ModifierDroitsSession(d);
  }
  // The same with or without the orientation screens.
  static void AccorderDroitOrientation(bool accorde) {
    TDroitsAdministration d = DonnerDroitsSession();
    d.AccesOrientation = d.SaisieOrientation = accorde;
    ModifierDroitsSession(d);
  }
  // Finds the tab by its page's name rather than by an index, then clicks 4 pixels inside the
  // tab's corner, as a user would. The return inside the loop means the failure below is reached
  // only for an unknown name.
  void CliquerOnglet(TFicheParamGeneraux& f, const char* page) {
    TPageControl& p = *f.PagesGenerales;
    for (int i = 0; i < p.PageCount(); ++i)
      if (p.Pages(i)->Name() == page) {
        const TRect r = p.TabRect(i);
        // Sets this click apart in time from the previous one, so that two tab clicks in a row
        // remain two single clicks.
        s.advance(600);
        s.click(&p, {r.Left + 4, r.Top + 4});
        return;
      }
    // FAIL returns from this helper only; the calling test goes on to its next line.
    FAIL() << page;
  }
  TSessionHeadless s;
  essai::TDossierEssai dossier{"param_generaux"};
  essai::PBaseDomaineDeTest base;
  essai::TAfficheurMessagesDeTest afficheur;
  std::vector<std::string> journal;
};

TEST_F(ParamGeneraux, ClickingThePreferencesTabEmbedsThemAndTakesTheEstablishmentBack) {
  Ouvrir(0, [&](TFicheParamGeneraux& f) {
    ASSERT_NE(FicheParametreEtablissement, nullptr);
    CliquerOnglet(f, "Pagepreferences");
    EXPECT_EQ(f.PagesGenerales->ActivePage()->Name(), "Pagepreferences");
    ASSERT_NE(FichePreference, nullptr);
    // The preferences panel itself has changed parent: it is hosted in the page, not copied there.
    EXPECT_EQ(FichePreference->PanelPreference->Parent(), &ControleFiche<TWinControl>(f, "PanelPreferences"));
    EXPECT_EQ(FichePreference->OngletPreference->ActivePage()->Name(), "TabResultats");  // a page change opens tab 1
    // The establishment's screen went back to its form: its page's panel is empty.
    EXPECT_EQ(ControleFiche<TWinControl>(f, "PanelEtablissement").ControlCount(), 0);
    EXPECT_EQ(ControleFiche<TWinControl>(f, "PanelPreferences").ControlCount(), 1);
    // Page 2 is the preferences page; the window remembered it from the click, although it was
    // opened on page 0.
    EXPECT_EQ(PageParamGenerauxMemorisee(), 2);
    VerifierImageReference(s, f, "param_generaux_preferences");
  });
}

TEST_F(ParamGeneraux, APageChangeTakesEveryScreenBackBeforeEmbeddingTheNext) {
  AccorderDroitAbsences(true);
  AccorderDroitOrientation(true);
  // Where the attendance page's panel is: in the window's page, back in its own form, or no form.
  const auto absences = [](TFicheParamGeneraux& f) -> std::string {
    if (FicheParametreGrille == nullptr) return "";
    if (FicheParametreGrille->PanelAbsences->Parent() == &ControleFiche<TWinControl>(f, "PanelAbsences"))
      return "+absences";
    // "?" covers a panel found under some third parent, which would make the comparison of the
    // page states fail.
    return FicheParametreGrille->PanelAbsences->Parent() == FicheParametreGrille ? "-absences" : "?";
  };
  // The same for the orientation page.
  const auto orientation = [](TFicheParamGeneraux& f) -> std::string {
    if (FicheParametreOrientation == nullptr) return "";
    if (FicheParametreOrientation->PanelOrientations->Parent() == &ControleFiche<TWinControl>(f, "PanelOrientation"))
      return "+orientation";
    return FicheParametreOrientation->PanelOrientations->Parent() == FicheParametreOrientation ? "-orientation" : "?";
  };
  std::vector<std::string> pages;
  Ouvrir(2, [&](TFicheParamGeneraux& f) {
    // Drops what the opening on page 2 wrote, so the journal starts with the first tab click.
    journal.clear();
    CliquerOnglet(f, "PageOrientation");
    pages.push_back(orientation(f));
    CliquerOnglet(f, "PageAbsences");
    pages.push_back(orientation(f));
    pages.push_back(absences(f));
    CliquerOnglet(f, "PageInternet");
    pages.push_back(absences(f));
    CliquerOnglet(f, "PageAbsences");
    pages.push_back(absences(f));
    // The window opened on the preferences, so their panel must have gone back to its own form by
    // now.
    EXPECT_EQ(FichePreference == nullptr || FichePreference->PanelPreference->Parent() == FichePreference, true);
  });
  // In click order: orientation shown; orientation returned and attendance shown; attendance
  // returned for the Internet page; attendance shown again.
  EXPECT_EQ(pages, (std::vector<std::string>{"+orientation", "-orientation", "+absences", "-absences", "+absences"}));
  // Each opening comes after the hooked closings; hiding closes them all once more.
  const std::vector<std::string> attendu = {"-internet", "-internet", "-internet", "+internet", "-internet", "-internet"};
  EXPECT_EQ(journal, attendu);
  // Hiding the window took the attendance page back too.
  ASSERT_NE(FicheParametreGrille, nullptr);
  EXPECT_EQ(FicheParametreGrille->PanelAbsences->Parent(), FicheParametreGrille);
}

TEST_F(ParamGeneraux, PagesFollowTheRightsAndTheMode) {
  // Neither right, then one at a time, so a page that followed the wrong right would be caught.
  const struct { bool absences, orientation; } cas[] = {{false, false}, {true, false}, {false, true}};
  for (auto c : cas) {
    AccorderDroitAbsences(c.absences);
    AccorderDroitOrientation(c.orientation);
    Ouvrir(0, [&](TFicheParamGeneraux& f) {
      auto visible = [&](const char* page) { return ControleFiche<TTabSheet>(f, page).TabVisible(); };
      EXPECT_EQ(visible("PageAbsences"), c.absences);
      EXPECT_EQ(visible("PageOrientation"), c.orientation);
      // This page and PageDossier are compared with the session's own functions, so the
      // expectation follows the current mode and rights instead of a fixed value.
      EXPECT_EQ(visible("PageGeneraux"), !EstModeProfesseur());
      EXPECT_EQ(visible("PageDossier"), AvecDroitAccesPunitions() || AvecDroitAccesSanctions());
      for (const char* p : {"PageEtablissement", "Pagepreferences", "PageInternet", "PageAnneeScolaire", "PageFamille"})
        EXPECT_TRUE(visible(p)) << p;
    });
  }
}

TEST_F(ParamGeneraux, ANewFirstDayMovesTheStudentsClassesOnceOnClosing) {
  std::vector<std::pair<TDateTime, TDateTime>> recalages;
  CrochetsParamGeneraux().RecalerClassesEleves.Installer(
      "essai", [&](TDateTime nouveau, TDateTime ancien) { recalages.emplace_back(nouveau, ancien); });
  TParametresBase& p = ParametresBase();
  const TDateTime ancien = p.DebutAnneeScolaire;
  Ouvrir(0, [&](TFicheParamGeneraux&) {});
  EXPECT_TRUE(recalages.empty());  // unchanged: nothing moved
  Ouvrir(0, [&](TFicheParamGeneraux& f) {
    // Dates count in days, so this is one week later. The Hide and Show that follow make the
    // window close twice with the new date, once here and once at the end of Ouvrir, yet a single
    // move is expected: the second closing must find nothing changed.
    p.DebutAnneeScolaire = ancien + 7;
    f.Hide();
    f.Show();
  });
  ASSERT_EQ(recalages.size(), 1u);
  // The hook receives the new first day first and the old one second.
  EXPECT_EQ(recalages[0].first, ancien + 7);
  EXPECT_EQ(recalages[0].second, ancien);
  p.DebutAnneeScolaire = ancien;
}

// A transport whose site answers `statut` and whose server refuses every upload at its end.
class TTransportPingEnPanne : public ITransportPing {
 public:
  int32_t statut = 503;
  std::vector<std::string> adresses;
  TReponseHttpPing Lire(const std::string& adresse) override {
    // Recorded before the status is looked at, so failed attempts are counted too.
    adresses.push_back(adresse);
    if (statut != 200) return {true, statut, "Service Unavailable", ""};
    return {true, 200, "OK", "<S PORT_FTP_SFTPN=\"21\" PORT_UDP_SFTPN=\"1\" FTP_SFTPS=\"2\" PORT_UDP_SFTPS=\"3\"/>"};
  }
  // Accepting the start while AvancerEnvoi and EnvoiReussi both return false gives an upload that
  // begins, then ends without success.
  bool DemarrerEnvoi(const TRequeteFtp&, const std::string&, const std::string&,
                     const std::function<void(const std::string&)>&) override {
    return true;
  }
  bool AvancerEnvoi(int64_t&, int64_t&) override { return false; }
  bool EnvoiReussi() const override { return false; }
  void AnnulerEnvoi() override {}
};

TEST_F(ParamGeneraux, TheSendSwitchStaysTickedOnlyWhenTheFileWasSent) {
  ParametresBase().AdresseInternet.Ecrire("http://etab.example/korvale");
  FormPing = new TFormPing(&Application());
  auto transport = std::make_unique<TTransportPingEnPanne>();
  // The reference is taken before ownership moves to FormPing. It stays valid until FormPing is
  // deleted, which is why the addresses are checked before that.
  TTransportPingEnPanne& t = *transport;
  FormPing->Transport = std::move(transport);
  // Replaces the file choice: the comma expression stores the path, then returns true for a file
  // chosen.
  FormPing->ChoisirFichier = [](std::string& f) { return f = "/tmp/notes.zip", true; };
  Ouvrir(6, [&](TFicheParamGeneraux& f) {
    EXPECT_EQ(f.PanelAdresseHTTP->Caption(), "http://etab.example/korvale");
    s.advance(600);
    s.click(f.CheckBox1);
    EXPECT_FALSE(f.CheckBox1->Checked());  // the site failed: nothing started
    // The site answers, the upload starts and the box stays ticked until the server refuses it.
    t.statut = 200;
    s.advance(600);
    s.click(f.CheckBox1);
    EXPECT_TRUE(f.CheckBox1->Checked());
    // Lets the upload advance: the transport reports its end without success, and the box is
    // unticked.
    s.advance(100);
    EXPECT_FALSE(f.CheckBox1->Checked());
  });
  // One address per click: the site is asked again on the second attempt, not remembered as
  // failed.
  EXPECT_EQ(t.adresses, (std::vector<std::string>{"http://etab.example/korvale", "http://etab.example/korvale"}));
  // The single message comes from the 503 answer; the refused upload adds none here.
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_EQ(afficheur.messages[0], "Failed : 503 Service Unavailable");
  delete FormPing;
  FormPing = nullptr;
}

TEST_F(ParamGeneraux, ALongSiteAddressIsEnteredInFullButKeptToTwoHundredCharacters) {
  // 20 characters of address plus 230 letters make 250, so the last 50 must be dropped.
  const std::string longue = "http://etab.example/" + std::string(230, 'a');
  Ouvrir(6, [&](TFicheParamGeneraux& f) {
    // Queued from inside the running window: the click on the address panel opens the entry, and
    // this script types into it.
    s.script("site", [&](TSessionHeadless& x) {
      x.typeText(longue);
      x.key(VK_RETURN);
    });
    s.advance(600);
    s.click(f.PanelAdresseHTTP);
    EXPECT_EQ(f.PanelAdresseHTTP->Caption(), longue.substr(0, 200));
  });
  EXPECT_EQ(ParametresBase().AdresseInternet.Lire(), longue.substr(0, 200));
}

TEST_F(ParamGeneraux, ChoisirPageIgnoresValuesOutsideThePages) {
  // Starting on page 7 makes a wrong fallback visible: neither a return to page 0 nor a clamp to
  // page 8 would leave PageAnneeScolaire active.
  Ouvrir(7, [&](TFicheParamGeneraux& f) {
    EXPECT_EQ(f.PagesGenerales->ActivePage()->Name(), "PageAnneeScolaire");
    for (int32_t page : {-1, 9, 42}) {
      f.ChoisirPage(page);
      EXPECT_EQ(f.PagesGenerales->ActivePage()->Name(), "PageAnneeScolaire") << page;
    }
    // Page 8 is the last one accepted; 9, tried above, is the first value past it.
    f.ChoisirPage(8);
    EXPECT_EQ(f.PagesGenerales->ActivePage()->Name(), "PageFamille");
  });
}

}  // namespace
}  // namespace korvale
