#include "exchange/bases/windows/FicheImportAutoLum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "domain/reference/KorParametresBase.h"
#include "exchange/bases/FicheBasesGEP1.h"
#include "exchange/bases/lum/ImportAutomatiqueLum.h"
#include "foundation/system/BCFile.h"
#include "foundation/system/Registre.h"
#include "foundation/values/Octets.h"
#include "network/transport/HorlogeTransport.h"
#include "platform/BaseRegistre.h"
#include "tests/netbase/FormatterEssai.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/ReferencesImages.h"
#include "ui/controls/LumPanel.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

class THorlogeFicheImportAuto : public IHorlogeMurale {
 public:
  TDateTime maintenant = 0;
  TDateTime Maintenant() const override { return maintenant; }
};

// The window over the current base's block, on a clock at 10:20 and a settings store of the test;
// the block, the unit's state and the hooks are put back after each test.
class FicheImportAutoLum : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memcpy(blocAvant_, ParametresBase().ImportAutomatique, sizeof blocAvant_);
    EtatImportAutomatique() = {};
    horloge.maintenant = EncoderDate(2026, 12, 15) + EncoderHeure(10, 20, 0, 0);
    DefinirHorlogeCalendrier(&horloge);
    registre = std::make_unique<TBaseRegistre>(dossier.chemin / "registre");
    InitialiserRegistreProduit([](TInfosProduit& i) { i.nom = "KORVALE Radirir"; }, 20, registre.get());
    InitialiserFicheImportAutoLum();
  }
  void TearDown() override {
    ServicesImportAutomatique().EstFenetreOuverte.Retirer("FicheImportAutoLum");
    LibererRegistreProduit();
    DefinirHorlogeCalendrier(nullptr);
    EtatImportAutomatique() = {};
    std::memcpy(ParametresBase().ImportAutomatique, blocAvant_, sizeof blocAvant_);
  }
  static TParametresImportAutomatique Lus() { return LireParametresImportAutomatique(); }
  TDateTime Aujourdhui() const { return std::floor(horloge.maintenant); }
  template <class T = TControl>
  static T& Controle(TForm& f, const std::string& nom) {
    return ControleFiche<T>(f, nom);
  }

  essai::TDossierEssai dossier{"fiche_import_auto_lum"};
  THorlogeFicheImportAuto horloge;
  std::unique_ptr<TBaseRegistre> registre;
  TSessionHeadless s;
  uint8_t blocAvant_[360];
};

// Ticking the box, typing hours in the time panel, choosing a frequency, then cancelling: the
// block comes back byte for byte (the import was on for the other product before).
TEST_F(FicheImportAutoLum, TheBoxTheTimeAndTheFrequencyThenCancelPutsTheBlockBack) {
  uint8_t avant[360];
  for (size_t i = 0; i < sizeof avant; ++i) avant[i] = uint8_t(i * 11 + 5);
  TParametresImportAutomatique autre = TParametresImportAutomatique::Lire(avant);
  autre.Mode = kModeImportAutoFrequence;
  autre.NombreHeures = 5;
  autre.Source = kSourceImportAutoQuorvantis;
  autre.Repertoire = "/srv/planning";
  autre.Ecrire(avant);
  std::memcpy(ParametresBase().ImportAutomatique, avant, sizeof avant);
  EcrireValeurSession("Base Lum", "/srv/lum");

  TFicheImportAutoLum f(nullptr, true);
  // On for the other product: unticked here, the folder is this product's last one.
  EXPECT_FALSE(Controle<TCheckBox>(f, "CBActivationImportAuto").Checked());
  EXPECT_EQ(Controle<TLumPanel>(f, "PanelRepertoire").Caption(), "/srv/lum");
  for (const char* nom : {"PanelRepertoire", "BtnParcourir", "RBHeureFixe", "PanelHeureImport", "CBFrequence"})
    EXPECT_FALSE(Controle(f, nom).Enabled()) << nom;

  s.script("fiche", [&](TSessionHeadless& x) {
    x.click("CBActivationImportAuto");
    TParametresImportAutomatique p = Lus();
    EXPECT_EQ(p.Contenu, kContenuImportAutoLum);
    EXPECT_EQ(p.Mode, kModeImportAutoHeureFixe);
    EXPECT_NEAR(p.HeureFixe, EncoderHeure(11, 20, 0, 0), 1e-9);
    EXPECT_NEAR(p.ProchaineVerification, Aujourdhui() + EncoderHeure(11, 20, 0, 0), 1e-9);
    EXPECT_TRUE(Controle<TRadioButton>(f, "RBHeureFixe").Checked());
    EXPECT_TRUE(Controle(f, "PanelHeureImport").Enabled());
    EXPECT_TRUE(Controle(f, "BtnParcourir").Enabled());
    EXPECT_FALSE(Controle(f, "CBFrequence").Enabled());
    EXPECT_EQ(Controle(f, "PanelHeureImport").Caption(), "11:20");

    // A time still to come today, then one already gone (tomorrow).
    x.click("PanelHeureImport");
    p = Lus();
    EXPECT_NEAR(p.HeureFixe, 14.5 / 24, 1e-9);
    EXPECT_NEAR(p.ProchaineVerification, Aujourdhui() + 14.5 / 24, 1e-9);
    EXPECT_EQ(Controle(f, "PanelHeureImport").Caption(), "14:30");
    x.click("PanelHeureImport");
    p = Lus();
    EXPECT_NEAR(p.HeureFixe, 9.25 / 24, 1e-9);
    EXPECT_NEAR(p.ProchaineVerification, Aujourdhui() + 1 + 9.25 / 24, 1e-9);

    // Every N hours: the list follows, its third item is 3 hours, checked from now.
    x.click("RBFrequenceFixe");
    EXPECT_EQ(Lus().Mode, kModeImportAutoFrequence);
    EXPECT_EQ(Lus().NombreHeures, 1);
    EXPECT_FALSE(Controle(f, "PanelHeureImport").Enabled());
    TComboBox& frequence = Controle<TComboBox>(f, "CBFrequence");
    ASSERT_TRUE(frequence.Enabled());
    EXPECT_EQ(frequence.Items().Count(), 12);
    EXPECT_EQ(frequence.Items()[2], "3 heures");
    frequence.SetFocus();
    x.key(VK_DOWN);
    x.key(VK_DOWN);
    EXPECT_EQ(Lus().NombreHeures, 3);
    EXPECT_NEAR(Lus().ProchaineVerification, horloge.maintenant, 1e-9);
    x.click("RBPermanence");
    EXPECT_EQ(Lus().Mode, kModeImportAutoPermanent);
    EXPECT_EQ(Lus().ProchaineVerification, 0);
    x.click("BtnAnnuler");
  });
  // The in-place time entries: "14h30" and "09h15" typed, the "h" passed over by the time mask.
  for (const char* heure : {"14h30", "09h15"})
    s.script(std::string("heure ") + heure, [heure](TSessionHeadless& x) {
      x.typeText(heure);
      x.key(VK_RETURN);
    });
  EXPECT_EQ(f.ShowModal(), mrCancel);
  EXPECT_TRUE(s.failures().empty());
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(std::memcmp(ParametresBase().ImportAutomatique, avant, sizeof avant), 0);
}

// A window closed from its title bar, without either button, puts the block back too.
TEST_F(FicheImportAutoLum, ClosingWithoutValidatingPutsTheBlockBack) {
  std::memset(ParametresBase().ImportAutomatique, 0, 360);
  uint8_t avant[360];
  std::memcpy(avant, ParametresBase().ImportAutomatique, sizeof avant);
  TFicheImportAutoLum f(nullptr, false);
  s.script("fiche", [&](TSessionHeadless& x) {
    x.click("CBActivationImportAuto");
    EXPECT_EQ(Lus().Contenu, kContenuImportAutoQuorvantis);
    f.Close();
  });
  EXPECT_EQ(f.ShowModal(), mrCancel);
  EXPECT_EQ(std::memcmp(ParametresBase().ImportAutomatique, avant, sizeof avant), 0);
}

// Browsing starts at the nearest existing folder (none is made for it); "Valider" stores the
// block and keeps the chosen folder as the product's last one.
TEST_F(FicheImportAutoLum, BrowseThenValidateStoresTheBlockAndTheLastFolder) {
  const fs::path exports = dossier.chemin / "exports";
  fs::create_directories(exports / "lum");
  const fs::path absent = exports / "ancien" / "lum";
  TParametresImportAutomatique p;
  p.Repertoire = absent.string();
  std::memset(ParametresBase().ImportAutomatique, 0, 360);
  p.Ecrire(ParametresBase().ImportAutomatique);

  TFicheImportAutoLum f(nullptr, true);
  s.script("fiche", [&](TSessionHeadless& x) {
    x.click("CBActivationImportAuto");
    x.click("BtnParcourir");
    EXPECT_EQ(Controle(f, "PanelRepertoire").Caption(), exports.string() + "/");
    x.click("BtnValider");
  });
  s.script("dossier", [&](TSessionHeadless& x) {
    EXPECT_FALSE(fs::exists(absent.parent_path()));
    x.click("ButtonAction");
  });
  EXPECT_EQ(f.ShowModal(), mrOk);
  EXPECT_TRUE(s.failures().empty());
  p = Lus();
  EXPECT_EQ(p.Mode, kModeImportAutoHeureFixe);
  EXPECT_EQ(p.Contenu, kContenuImportAutoLum);
  EXPECT_EQ(p.Source, kSourceImportAutoLum);
  EXPECT_EQ(p.Repertoire, exports.string() + "/");
  EXPECT_EQ(LireValeurSession("Base Lum"), exports.string() + "/");
  EXPECT_EQ(LireValeurSession("Base QV"), "");
}

// While the window shows, and while the import assistant is open, a due check does nothing;
// once they are closed the same check finds the export.
TEST_F(FicheImportAutoLum, ACheckWhileTheWindowOrTheAssistantIsOpenDoesNothing) {
  std::ofstream(dossier.chemin / "LUM_COURS.DBF") << "export";
  horloge.maintenant = TFile::DonnerDate((dossier.chemin / "LUM_COURS.DBF").string()) + 0.01;
  TParametresImportAutomatique p;
  p.Mode = kModeImportAutoPermanent;
  p.Repertoire = dossier.chemin.string();
  std::memset(ParametresBase().ImportAutomatique, 0, 360);
  p.Ecrire(ParametresBase().ImportAutomatique);

  TFicheImportAutoLum f(nullptr, true);
  s.script("fiche", [&](TSessionHeadless& x) {
    EXPECT_TRUE(EstFicheImportAutoLumOuverte());
    VerifierImportAutomatique();
    EXPECT_FALSE(EtatImportAutomatique().ExportTrouve);
    x.click("BtnAnnuler");
  });
  f.ShowModal();
  EXPECT_FALSE(EstFicheImportAutoLumOuverte());

  ServicesImportAutomatique().EstAssistantOuvert.Installer("essai", &EstAssistantImportOuvert);
  bool trouvePendantAssistant = true;
  AfficherAssistantImport().Installer("essai", [&](TFicheBasesGEP1&) {
    EXPECT_TRUE(EstAssistantImportOuvert());
    VerifierImportAutomatique();
    trouvePendantAssistant = EtatImportAutomatique().ExportTrouve;
    return false;
  });
  ExecuterAssistantImport(5, dossier.chemin.string());
  AfficherAssistantImport().Retirer("essai");
  EXPECT_FALSE(trouvePendantAssistant);
  EXPECT_FALSE(EstAssistantImportOuvert());

  VerifierImportAutomatique();
  ServicesImportAutomatique().EstAssistantOuvert.Retirer("essai");
  EXPECT_TRUE(EtatImportAutomatique().ExportTrouve);
}

TEST_F(FicheImportAutoLum, SnapshotAtAFixedHour) {
  TParametresImportAutomatique p;
  p.Mode = kModeImportAutoHeureFixe;
  p.HeureFixe = EncoderHeure(18, 45, 0, 0);
  p.Contenu = kContenuImportAutoLum;
  p.Repertoire = "/srv/lum/exports";
  std::memset(ParametresBase().ImportAutomatique, 0, 360);
  p.Ecrire(ParametresBase().ImportAutomatique);
  TFicheImportAutoLum f(nullptr, true);
  EXPECT_TRUE(Controle<TCheckBox>(f, "CBActivationImportAuto").Checked());
  EXPECT_EQ(Controle(f, "CBActivationImportAuto").Width(), 260);
  EXPECT_EQ(Controle(f, "PanelHeureImport").Caption(), "18:45");
  VerifierImageReference(s, f, "fiche_import_auto_lum");
  // The planning product's box is wider.
  TFicheImportAutoLum qv(nullptr, false);
  EXPECT_EQ(Controle(qv, "CBActivationImportAuto").Width(), 333);
  EXPECT_FALSE(Controle<TCheckBox>(qv, "CBActivationImportAuto").Checked());
}

}  // namespace
}  // namespace korvale
