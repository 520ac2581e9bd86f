#include <gtest/gtest.h>
#include <utime.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "screens/server/EcnRech.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"

namespace korvale {
namespace {

namespace fsr = std::filesystem;

// A fixed folder (the snapshot shows it), one run at a time: x.KOR, a deeper y.KOR, a zip and a
// text file.
struct DossierRecherche {
  essai::TDossierFixeEssai fixe{"/tmp/korvale-recherche-essai"};
  const fsr::path& racine = fixe.Chemin();
  DossierRecherche() {
    fsr::create_directories(racine / "a" / "b");
    Ecrire(racine / "x.KOR", 2);
    Ecrire(racine / "a" / "b" / "y.KOR", 1);
    Ecrire(racine / "a" / "base.zip", 3);
    Ecrire(racine / "a" / "notes.txt", 4);
  }
  // Modified on 1, 2 ... March 2026 at noon by `jour`.
  static void Ecrire(const fsr::path& p, int jour) {
    std::ofstream(p) << "contenu";
    const auto t = std::chrono::sys_days{std::chrono::year{2026} / 3 / jour} + std::chrono::hours{12};
    const time_t secondes = std::chrono::system_clock::to_time_t(t);
    const utimbuf temps{secondes, secondes};
    ::utime(p.c_str(), &temps);
  }
};

struct RechercheEssai {
  std::vector<std::string> ouverts, decompactes;
  TSourceRecherche Source(const fsr::path& racine) {
    TSourceRecherche s;
    s.Lecteurs = {racine.string()};
    s.OuvrirBase = [this](const std::string& c) {
      ouverts.push_back(c);
      return true;
    };
    s.DecompacterEtOuvrir = [this](const std::string& c) {
      decompactes.push_back(c);
      return true;
    };
    return s;
  }
};

// The window shown over the fixed folder.
struct FenetreRecherche {
  TSessionHeadless s;
  DossierRecherche d;
  RechercheEssai r;
  TFicheRechercheFichiers* f;
  FenetreRecherche() {
    InitialiserComposantsUI();
    f = new TFicheRechercheFichiers(&Application(), r.Source(d.racine));
    f->Show();
  }
  ~FenetreRecherche() { delete f; }
  void ChoisirPremier() {
    f->ListeRecherche->Liste()->SelectionnerLigne({0, f->ListeRecherche->Liste()->FixedRows()});
    f->ListeRechercheClick(nullptr);
  }
};

std::vector<std::string> NomsTrouves(const TFicheRechercheFichiers& f) {
  std::vector<std::string> n;
  for (const TFichierTrouve& t : f.Recherche.Resultats()) n.push_back(t.Nom);
  return n;
}

TEST(FicheRechercheFichiers, FindsBasesAtEveryDepthSortsAndDeletesOnlyWhenConfirmed) {
  FenetreRecherche w;
  auto& s = w.s;
  auto& f = *w.f;
  auto& d = w.d;
  auto& r = w.r;
  s.click("Rechercher");
  EXPECT_EQ(NomsTrouves(f), (std::vector<std::string>{"x.KOR", "y.KOR"}));   // level by level
  f.TrierPar(TColonneRecherche::Modifie);
  EXPECT_EQ(NomsTrouves(f), (std::vector<std::string>{"y.KOR", "x.KOR"}));   // 1 March before 2 March
  s.processMessages();
  VerifierImageReference(s, f, "recherche_fichiers");

  // Delete answered No keeps the file.
  w.ChoisirPremier();
  EXPECT_TRUE(f.OuvrirFichier->Enabled());
  s.scriptResult(mrNo);
  uint16_t touche = VK_DELETE;
  f.ListeRechercheKeyDown(nullptr, touche, 0);
  EXPECT_TRUE(fsr::exists(d.racine / "a" / "b" / "y.KOR"));
  EXPECT_EQ(f.Recherche.NombreTrouves(), 2u);
  // Open loads the base, never runs it.
  s.click("OuvrirFichier");
  EXPECT_EQ(r.ouverts, std::vector<std::string>{(d.racine / "a" / "b" / "y.KOR").string()});
  EXPECT_EQ(f.ModalResult, mrOk);
}

// Two runs at once on one machine: the window's picture goes to this run's own folder, under its
// name; the fixed folder the picture shows is held by one run at a time, the other waiting until
// it is let go, then finding it empty.
TEST(FicheRechercheFichiers, TwoRunsAtOnceKeepTheirPicturesAndTakeTheFixedFolderInTurn) {
  const fsr::path vu = essai::DossierEssai() / "korvale_ui_recherche_fichiers.png";
  fsr::remove(vu);
  std::optional<FenetreRecherche> w(std::in_place);
  w->s.click("Rechercher");
  w->f->TrierPar(TColonneRecherche::Modifie);
  w->s.processMessages();
  VerifierImageReference(w->s, *w->f, "recherche_fichiers");
  EXPECT_TRUE(fsr::is_regular_file(vu));
  EXPECT_NE(fsr::weakly_canonical(essai::DossierEssai()), fsr::weakly_canonical(fsr::temp_directory_path()));

  std::atomic<bool> pris = false;
  std::thread autre([&] {
    const essai::TDossierFixeEssai second{"/tmp/korvale-recherche-essai"};
    pris = true;
    EXPECT_TRUE(fsr::is_empty(second.Chemin()));
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(pris) << "the other run took the folder this one holds";
  EXPECT_TRUE(fsr::exists(w->d.racine / "x.KOR"));
  w.reset();
  autre.join();
  EXPECT_TRUE(pris);
}

TEST(FicheRechercheFichiers, TheZipKindExtractsThenLoads) {
  FenetreRecherche w;
  auto& s = w.s;
  auto& f = *w.f;
  auto& d = w.d;
  auto& r = w.r;
  f.ComboRech->SetItemIndex(4);
  f.ComboRechChange(nullptr);
  EXPECT_EQ(f.EditNom->Text(), "*.zip");
  s.click("Rechercher");
  ASSERT_EQ(NomsTrouves(f), std::vector<std::string>{"base.zip"});
  w.ChoisirPremier();
  s.click("OuvrirFichier");
  EXPECT_EQ(r.decompactes, std::vector<std::string>{(d.racine / "a" / "base.zip").string()});
  EXPECT_TRUE(r.ouverts.empty());
}

TEST(FicheRechercheFichiers, PlacesAreRealFileSystemsAndNamesShowEscaped) {
  const std::string montages =
      "/dev/sda1 / ext4 rw 0 0\n"
      "proc /proc proc rw 0 0\n"
      "tmpfs /run tmpfs rw 0 0\n"
      "/dev/sdb1 /media/cl\\303\\251 vfat rw 0 0\n"
      "/dev/sdc1 /mnt/mes\\040bases ext4 rw 0 0\n"
      "sysfs /sys sysfs rw 0 0\n";
  EXPECT_EQ(LecteursRecherche(montages),
            (std::vector<std::string>{"/", "/media/cl\xC3\xA9", "/mnt/mes bases"}));
  EXPECT_EQ(TexteAfficheNom("a\nb\x1b[31m.KOR"), "a\\x0Ab\\x1B[31m.KOR");
}

}  // namespace
}  // namespace korvale
