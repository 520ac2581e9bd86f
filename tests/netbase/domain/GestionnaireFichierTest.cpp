#include "netbase/domain/GestionnaireFichier.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/system/EcritureGroupee.h"
#include "netbase/VerificationNetBase.h"
#include "netbase/domain/BaseDomaineEssai.h"
#include "netbase/domain/TableKorEssai.h"

namespace korvale {
namespace {

std::string Octets(const std::string& nom) {
  std::ifstream f(nom, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// Calls `surEvenement` at each event it hears.
struct TEcoute : TObjetAbonne {
  TEcoute() : TObjetAbonne(nullptr, false) {}
  std::function<void()> surEvenement;
  bool TraiterEvenement(TObject*, TypeEventId, void*) override {
    surEvenement();
    return true;
  }
};

class GestionnaireFichier : public essai::BaseDomaine {
 protected:
  GestionnaireFichier() : BaseDomaine({{38, ".ELE"}, {14, ".CLA"}}) {}
};

TEST_F(GestionnaireFichier, NewBaseStartsEmptyAndLeavesThePreviousOneWhole) {
  Ajouter(38, 7);
  Ajouter(38, 8);
  Ajouter(14, 3);
  ASSERT_EQ(base_->Enregistrer(nullptr, nullptr), nullptr);
  const std::string ancien = base_->DonnerNomFichier();
  const std::string eleves = Octets(dossier_ / "Base.ELE");
  ASSERT_FALSE(eleves.empty());

  // Every file the new base writes, from the first, holds no record of the previous base.
  std::vector<uint32_t> articlesEcrits;
  TEcoute ecoute;
  ecoute.surEvenement = [&] {
    articlesEcrits.push_back(Table(38)->DonnerNombreArticles() + Table(14)->DonnerNombreArticles());
  };
  base_->Abonner(&ecoute, {EvtNetBase::EcritureFichier});
  TGestionnaireFichier gestionnaire("", base_.get());
  const std::string nouveau = dossier_ / "Nouvelle.KOR";
  EXPECT_TRUE(gestionnaire.CreerNouvelleBase(nouveau));
  base_->Desabonner(&ecoute);

  EXPECT_EQ(base_->DonnerNomFichier(), nouveau);
  ASSERT_FALSE(articlesEcrits.empty());
  EXPECT_EQ(articlesEcrits, std::vector<uint32_t>(articlesEcrits.size(), 0u));
  EXPECT_EQ(Table(38)->DonnerNombreArticles(), 0u);
  EXPECT_EQ(base_->DonnerVersionFichier().Revision, 1u);
  // The previous base's files are as they were.
  EXPECT_NE(ancien, nouveau);
  EXPECT_EQ(Octets(dossier_ / "Base.ELE"), eleves);
}

namespace fs = std::filesystem;

// A save of a base of several files, interrupted at each step that changes the disk (a crash
// there, or the disk full there): the base always reopens whole, with its files matching one
// save, the previous one or the new one, and "_ancien" is always the save before it.
class SauvegardeInterrompue : public GestionnaireFichier {
 protected:
  using TContenu = std::map<uint8_t, std::map<int32_t, int32_t>>;  // table -> ident -> payload

  void SetUp() override {
    GestionnaireFichier::SetUp();
    // Three saves' worth of records: A, then B saved over it (A becomes "_ancien"), C to come.
    Ajouter(38, 1, 10);
    Ajouter(14, 1, 100);
    ASSERT_TRUE(TGestionnaireFichier("", base_.get()).EnregistrerBase());
    a_ = Contenu();
    Ajouter(38, 2, 20);
    ASSERT_TRUE(TGestionnaireFichier("", base_.get()).EnregistrerBase());
    b_ = Contenu();
    c_ = b_;
    c_[38][3] = 30;
    c_[14][2] = 200;
    base_.reset();
    for (auto& e : fs::directory_iterator(dossier_.chemin)) {
      ASSERT_TRUE(e.is_regular_file()) << e.path();
      cliche_[e.path().filename().string()] = Octets(e.path().string());
    }
    EXPECT_EQ(NomsDuDossier(), FichiersDeLaBase());
  }
  void TearDown() override {
    TEcritureGroupee::CrochetEssai() = nullptr;
    GestionnaireFichier::TearDown();
  }

  TContenu Contenu() {
    return {{38, essai::ContenuTableKorEssai(Xi(38))}, {14, essai::ContenuTableKorEssai(Xi(14))}};
  }
  static std::set<std::string> FichiersDeLaBase() {
    return {"Base.KOR", "Base.ELE", "Base.CLA", "Base_ancien.KOR", "Base_ancien.ELE", "Base_ancien.CLA"};
  }
  std::set<std::string> NomsDuDossier() const {
    std::set<std::string> noms;
    for (auto& e : fs::directory_iterator(dossier_.chemin)) noms.insert(e.path().filename().string());
    return noms;
  }
  // The folder as it was after B.
  void RemettreCliche() {
    for (auto& e : fs::directory_iterator(dossier_.chemin)) fs::remove(e.path());
    for (auto& [nom, octets] : cliche_) std::ofstream(dossier_ / nom, std::ios::binary) << octets;
  }
  void OuvrirEtAjouterC() {
    base_.reset(new TKorCustomNetBase(0));
    ASSERT_TRUE(base_->LireDepuisFichier(dossier_ / "Base.KOR", {}, nullptr));
    Ajouter(38, 3, 30);
    Ajouter(14, 2, 200);
  }
  // Opens the base `nom`, checks its files against memory, gives its records.
  TContenu Relire(const std::string& nom) {
    base_.reset(new TKorCustomNetBase(0));
    TContenu contenu;
    EXPECT_TRUE(base_->LireDepuisFichier(dossier_ / nom, {}, nullptr))
        << nom << " : " << (base_->DonnerCompteRendu() ? base_->DonnerCompteRendu()->DonnerMessage() : "");
    if (!Table(38) || !Table(14)) return contenu;
    contenu = Contenu();
    TTraceurTexte traceur;
    TVerificateurNetFichiers verificateur(base_.get(), &traceur);
    EXPECT_TRUE(verificateur.VerifierFichiers("Synchro")) << nom << " : "
                                                          << static_cast<TFluxMemoire&>(traceur.Flux()).Texte();
    base_.reset();
    return contenu;
  }
  // After an interrupted save of C: B or C, and "_ancien" the save before the one in place.
  void VerifierApresInterruption(int etape, bool ancienPeutRester) {
    SCOPED_TRACE("step " + std::to_string(etape));
    const TContenu principal = Relire("Base.KOR");
    EXPECT_TRUE(principal == b_ || principal == c_);
    const TContenu ancien = Relire("Base_ancien.KOR");
    if (principal == b_)
      EXPECT_TRUE(ancien == a_);
    else
      EXPECT_TRUE(ancien == b_ || (ancienPeutRester && ancien == a_));
    EXPECT_EQ(NomsDuDossier(), FichiersDeLaBase());
    sortiesPrincipal_.insert(principal == c_);
  }

  TContenu a_, b_, c_;
  std::map<std::string, std::string> cliche_;
  std::set<bool> sortiesPrincipal_;  // which saves were found in place
};

TEST_F(SauvegardeInterrompue, KilledAtEveryWriteSyncAndRename) {
  int etape = 1;
  for (;; ++etape) {
    RemettreCliche();
    const pid_t fils = ::fork();
    ASSERT_GE(fils, 0);
    if (fils == 0) {
      OuvrirEtAjouterC();
      int n = 0;
      TEcritureGroupee::CrochetEssai() = [&n, etape](TEcritureGroupee::TEtape, const std::string&) {
        if (++n == etape) ::_exit(0);  // the process dies right before this call
        return 0;
      };
      const bool ok = TGestionnaireFichier("", base_.get()).EnregistrerBase();
      ::_exit(ok ? 3 : 4);
    }
    int statut = 0;
    ::waitpid(fils, &statut, 0);
    ASSERT_TRUE(WIFEXITED(statut));
    const int code = WEXITSTATUS(statut);
    ASSERT_TRUE(code == 0 || code == 3) << "step " << etape << ": the save failed";
    VerifierApresInterruption(etape, false);
    if (code == 3) break;  // the save ran to its end before reaching this step
  }
  EXPECT_GT(etape, 10);
  EXPECT_EQ(sortiesPrincipal_, (std::set<bool>{false, true}));
}

TEST_F(SauvegardeInterrompue, DiskFullAtEveryWriteSyncAndRename) {
  int etape = 1;
  for (;; ++etape) {
    RemettreCliche();
    OuvrirEtAjouterC();
    int n = 0;
    TEcritureGroupee::CrochetEssai() = [&n, etape](TEcritureGroupee::TEtape, const std::string&) {
      return ++n == etape ? ENOSPC : 0;
    };
    const bool ok = TGestionnaireFichier("", base_.get()).EnregistrerBase();
    TEcritureGroupee::CrochetEssai() = nullptr;
    base_.reset();
    VerifierApresInterruption(etape, true);
    if (n < etape) {
      EXPECT_TRUE(ok);
      break;
    }
  }
  EXPECT_GT(etape, 10);
}

// A save refused by a full disk leaves the base as it was in memory, its identifier included:
// the next save writes every file again, matching.
TEST_F(SauvegardeInterrompue, AFailedSaveCanBeDoneAgain) {
  OuvrirEtAjouterC();
  TEcritureGroupee::CrochetEssai() = [](TEcritureGroupee::TEtape e, const std::string&) {
    return e == TEcritureGroupee::TEtape::Ecriture ? ENOSPC : 0;
  };
  const std::string identifiant = base_->DonnerIdentifiantFichier();
  EXPECT_FALSE(TGestionnaireFichier("", base_.get()).EnregistrerBase());
  EXPECT_EQ(base_->DonnerIdentifiantFichier(), identifiant);
  EXPECT_EQ(NomsDuDossier(), FichiersDeLaBase());
  // The control file alone, written with the base's identifier, still matches the tables.
  ASSERT_EQ(base_->DonnerControle().EnregistrerParametres(true), nullptr);
  TEcritureGroupee::CrochetEssai() = nullptr;
  base_.reset();
  EXPECT_EQ(Relire("Base.KOR"), b_);
  OuvrirEtAjouterC();
  EXPECT_TRUE(TGestionnaireFichier("", base_.get()).EnregistrerBase());
  base_.reset();
  EXPECT_EQ(Relire("Base.KOR"), c_);
  EXPECT_EQ(Relire("Base_ancien.KOR"), b_);
}

}  // namespace
}  // namespace korvale
