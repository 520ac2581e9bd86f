#include "netbase/domain/GestionnaireFichier.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "foundation/system/EcritureGroupee.h"
#include "foundation/system/Registre.h"
#include "foundation/text/Traduction.h"
#include "netbase/NetControleBase.h"
#include "netbase/VerificationNetBase.h"
#include "netbase/domain/BaseDomaineEssai.h"
#include "netbase/domain/NettoyageBase.h"
#include "netbase/domain/BlocParametresBase.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "foundation/values/TexteCourt.h"
#include "platform/AffichageMessage.h"
#include "platform/BaseRegistre.h"
#include "netbase/domain/TableKorEssai.h"
#include "netbase/files/EnteteFichierBase.h"

namespace korvale {
namespace {

std::string ContenuFichier(const std::string& nom) {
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
  const std::string eleves = ContenuFichier(dossier_ / "Base.ELE");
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
  EXPECT_EQ(ContenuFichier(dossier_ / "Base.ELE"), eleves);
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
      cliche_[e.path().filename().string()] = ContenuFichier(e.path().string());
    }
    EXPECT_EQ(NomsDuDossier(), FichiersDeLaBase());
  }
  void TearDown() override {
    TEcritureGroupee::CrochetEssai().Vider();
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
      TEcritureGroupee::CrochetEssai().Installer("essai", [&n, etape](TEcritureGroupee::TEtape, const std::string&) {
        if (++n == etape) ::_exit(0);  // the process dies right before this call
        return 0;
      });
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
    TEcritureGroupee::CrochetEssai().Installer("essai", [&n, etape](TEcritureGroupee::TEtape, const std::string&) {
      return ++n == etape ? ENOSPC : 0;
    });
    const bool ok = TGestionnaireFichier("", base_.get()).EnregistrerBase();
    TEcritureGroupee::CrochetEssai().Vider();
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
  TEcritureGroupee::CrochetEssai().Installer("essai", [](TEcritureGroupee::TEtape e, const std::string&) {
    return e == TEcritureGroupee::TEtape::Ecriture ? ENOSPC : 0;
  });
  const std::string identifiant = base_->DonnerIdentifiantFichier();
  EXPECT_FALSE(TGestionnaireFichier("", base_.get()).EnregistrerBase());
  EXPECT_EQ(base_->DonnerIdentifiantFichier(), identifiant);
  EXPECT_EQ(NomsDuDossier(), FichiersDeLaBase());
  // The control file alone, written with the base's identifier, still matches the tables.
  ASSERT_EQ(base_->DonnerControle().EnregistrerParametres(true), nullptr);
  TEcritureGroupee::CrochetEssai().Vider();
  base_.reset();
  EXPECT_EQ(Relire("Base.KOR"), b_);
  OuvrirEtAjouterC();
  EXPECT_TRUE(TGestionnaireFichier("", base_.get()).EnregistrerBase());
  base_.reset();
  EXPECT_EQ(Relire("Base.KOR"), c_);
  EXPECT_EQ(Relire("Base_ancien.KOR"), b_);
}

// A save whose renames fail twice once its journal is written leaves that journal pending; the
// next save finishes it before keeping its "_ancien" copies, so "_ancien" is the save just before
// and no temporary stays.
TEST_F(SauvegardeInterrompue, AJournalLeftPendingIsFinishedBeforeTheNextSaveKeepsItsCopies) {
  OuvrirEtAjouterC();
  int echecs = 0;
  TEcritureGroupee::CrochetEssai().Installer("essai", [&echecs](TEcritureGroupee::TEtape e, const std::string& f) {
    const bool cible = e == TEcritureGroupee::TEtape::Renommage && f.find(".journal") == std::string::npos;
    return cible && echecs++ < 2 ? EIO : 0;
  });
  EXPECT_FALSE(TGestionnaireFichier("", base_.get()).EnregistrerBase());
  TEcritureGroupee::CrochetEssai().Vider();
  EXPECT_EQ(echecs, 2);
  EXPECT_TRUE(fs::exists(dossier_ / "Base.journal"));
  Ajouter(38, 4, 40);
  ASSERT_TRUE(TGestionnaireFichier("", base_.get()).EnregistrerBase());
  const TContenu d = Contenu();
  EXPECT_EQ(NomsDuDossier(), FichiersDeLaBase());
  base_.reset();
  EXPECT_EQ(Relire("Base.KOR"), d);
  EXPECT_EQ(Relire("Base_ancien.KOR"), c_);
}

// The journal a save leaves pending (its renames failed) is carried out at the next opening only
// as it was written: marked by that save and naming only the base's files. Any other is set aside
// (not carried out, not deleted) and the base opens as its last whole save.
TEST_F(SauvegardeInterrompue, OnlyTheBasesOwnJournalIsCarriedOut) {
  using TLignes = std::vector<std::string>;  // the journal's lines between its head and its end
  // The first renaming line with its temporary and target replaced.
  auto renommage = [](const TLignes& l, const std::string& temporaire, const std::string& cible) {
    std::string ligne = "R\t" + temporaire + "\t" + cible;
    for (const std::string& r : l)
      if (r.rfind("R\t", 0) == 0) {
        size_t p = r.find('\t', r.find('\t', 2) + 1);
        return ligne + (p == std::string::npos ? std::string() : r.substr(p));
      }
    return ligne;
  };
  struct Cas {
    const char* nom;
    std::function<void(std::string& entete, TLignes& lignes)> modifier;  // null: as written
    bool execute;
  };
  const std::string victime = "une autre base";
  const Cas cas[] = {
      {"as written", nullptr, true},
      {"a new file changed after the save",
       [this](std::string&, TLignes&) {
         for (auto& e : fs::directory_iterator(dossier_.chemin))
           if (e.path().filename().string().rfind("Base.ELE.", 0) == 0) std::ofstream(e.path(), std::ios::app) << 'x';
       },
       false},
      {"unmarked, as earlier versions wrote it",
       [](std::string& entete, TLignes& lignes) {
         entete = "KORVALE ECRITURE GROUPEE 1";
         TLignes sansMarque;
         for (const std::string& l : lignes) {
           if (l.rfind("MARQUE\t", 0) == 0) continue;
           const size_t p = l.rfind("R\t", 0) == 0 ? l.find('\t', l.find('\t', 2) + 1) : std::string::npos;
           sansMarque.push_back(l.substr(0, p));
         }
         lignes = sansMarque;
       },
       false},
      {"removing another base's file", [](std::string&, TLignes& l) { l.push_back("S\tAutre.KOR"); }, false},
      {"renaming a planted file over another base",
       [this, &renommage](std::string&, TLignes& l) {
         for (auto& e : fs::directory_iterator(dossier_.chemin))
           if (e.path().filename().string().rfind("Base.ELE.", 0) == 0)
             fs::copy_file(e.path(), dossier_ / "Autre.KOR.abc123~");
         l.push_back(renommage(l, "Autre.KOR.abc123~", "Autre.KOR"));
       },
       false},
      {"renaming over the base's journal",
       [&renommage](std::string&, TLignes& l) { l.push_back(renommage(l, "Base.journal.abc123~", "Base.journal")); },
       false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    RemettreCliche();
    std::ofstream(dossier_ / "Autre.KOR", std::ios::binary) << victime;
    OuvrirEtAjouterC();
    TEcritureGroupee::CrochetEssai().Installer("essai", [](TEcritureGroupee::TEtape e, const std::string& f) {
      return e == TEcritureGroupee::TEtape::Renommage && f.find(".journal") == std::string::npos ? EIO : 0;
    });
    EXPECT_FALSE(TGestionnaireFichier("", base_.get()).EnregistrerBase());
    TEcritureGroupee::CrochetEssai().Vider();
    base_.reset();
    ASSERT_TRUE(fs::exists(dossier_ / "Base.journal"));
    if (c.modifier) {
      std::istringstream texte(ContenuFichier(dossier_ / "Base.journal"));
      std::string entete;
      std::getline(texte, entete);
      TLignes lignes;
      for (std::string l; std::getline(texte, l);)
        if (l.rfind("FIN\t", 0) != 0) lignes.push_back(l);
      c.modifier(entete, lignes);
      size_t nombre = 0;
      std::ofstream journal(dossier_ / "Base.journal", std::ios::binary | std::ios::trunc);
      journal << entete << "\n";
      for (const std::string& l : lignes) {
        journal << l << "\n";
        nombre += l.rfind("MARQUE\t", 0) == 0 ? 0 : 1;
      }
      journal << "FIN\t" << nombre << "\n";
    }
    EXPECT_EQ(Relire("Base.KOR"), c.execute ? c_ : b_);
    EXPECT_EQ(ContenuFichier(dossier_ / "Autre.KOR"), victime);
    std::set<std::string> attendus = FichiersDeLaBase();
    attendus.insert("Autre.KOR");
    if (!c.execute) attendus.insert("Base.journal-ecarte");
    std::set<std::string> noms = NomsDuDossier();
    noms.erase("Autre.KOR.abc123~");  // another base's name: not this base's to clean
    EXPECT_EQ(noms, attendus);
  }
}

// ---------------------------------------------------------------- saves that keep a table's file

// A base saved by this process, then one record of table 38 added: the next save writes the
// student table's file again, and of the class table's file only the header bytes that change
// (the base identifier), in place, its body kept.
class EnregistrementPartiel : public SauvegardeInterrompue {
 protected:
  struct TFichierDisque {
    ino_t inode = 0;
    std::string octets;
  };
  static TFichierDisque Etat(const fs::path& nom) {
    struct stat st {};
    EXPECT_EQ(::stat(nom.c_str(), &st), 0) << nom;
    return {st.st_ino, ContenuFichier(nom)};
  }
  // The base opened from the snapshot and saved whole by this process (keeping "_ancien").
  void OuvrirEtEnregistrer() {
    RemettreCliche();
    base_.reset(new TKorCustomNetBase(0));
    ASSERT_TRUE(base_->LireDepuisFichier(dossier_ / "Base.KOR", {}, nullptr));
    ASSERT_TRUE(TGestionnaireFichier("", base_.get()).EnregistrerBase());
    EXPECT_FALSE(Table(14)->DonnerFichier()->ACorpsGarde());  // nothing is known of a file only read
  }
  // b_ with one more student.
  TContenu C1() const {
    TContenu c = b_;
    c[38][3] = 30;
    return c;
  }
  // Record `ident` of the student table gets `valeur` at `offset`, written to its slot through
  // the table (in service, to the file at once) or changed in memory only.
  void ModifierEleve(int32_t ident, size_t offset, int32_t valeur, bool parLaTable) {
    bool ok = LirePremierXi(Xi(38), 1);
    for (int32_t i = 0; ok && (std::memcpy(&i, Xi(38) + 4, 4), i != ident);) ok = LireSuivantXi(Xi(38), 1);
    ASSERT_TRUE(ok) << ident;
    std::memcpy(Xi(38) + offset, &valeur, 4);
    if (parLaTable)
      ASSERT_EQ(Table(38)->ModifierArticleCourant(), nullptr);
    else
      ASSERT_TRUE(ModifierXi(Xi(38)));
  }
  static constexpr size_t kIdentifiant = POSITION_IDENTIFIANT_BASE;
  static constexpr size_t kFinIdentifiant = POSITION_IDENTIFIANT_BASE + 1 + LONGUEUR_IDENTIFIANT_BASE;
};

TEST_F(EnregistrementPartiel, ASaveAfterOneChangeWritesThatTablesFileAndTheOtherFilesHeaderOnly) {
  for (const bool conserverAncien : {false, true}) {
    SCOPED_TRACE(conserverAncien ? "keeping _ancien" : "without _ancien");
    OuvrirEtEnregistrer();
    const std::string premier = base_->DonnerIdentifiantFichier();
    const TFichierDisque classes = Etat(dossier_ / "Base.CLA");
    const TFichierDisque eleves = Etat(dossier_ / "Base.ELE");
    const TFichierDisque ancienClasses = Etat(dossier_ / "Base_ancien.CLA");
    ASSERT_EQ(LireIdentifiantBase(reinterpret_cast<const uint8_t*>(classes.octets.data())), premier);
    Ajouter(38, 3, 30);
    if (conserverAncien)
      ASSERT_TRUE(TGestionnaireFichier("", base_.get()).EnregistrerBase());
    else
      ASSERT_EQ(base_->Enregistrer(nullptr, nullptr), nullptr);
    const std::string second = base_->DonnerIdentifiantFichier();
    ASSERT_NE(second, premier);
    EXPECT_TRUE(Table(14)->DonnerFichier()->ACorpsGarde());
    EXPECT_FALSE(Table(38)->DonnerFichier()->ACorpsGarde());

    // The class file: the same file, the same bytes but for the identifier, the new one.
    const TFichierDisque classesApres = Etat(dossier_ / "Base.CLA");
    EXPECT_EQ(classesApres.inode, classes.inode);
    ASSERT_EQ(classesApres.octets.size(), classes.octets.size());
    for (size_t i = 0; i < classes.octets.size(); ++i) {
      if (i < kIdentifiant || i >= kFinIdentifiant) {
        ASSERT_EQ(classesApres.octets[i], classes.octets[i]) << "byte " << i;
      }
    }
    EXPECT_EQ(LireIdentifiantBase(reinterpret_cast<const uint8_t*>(classesApres.octets.data())), second);
    // The student file: the record added after the others in the writing order, the file is
    // extended in place by its slot (the same file, larger by one record, the rest of its body
    // kept).
    const TFichierDisque elevesApres = Etat(dossier_ / "Base.ELE");
    EXPECT_EQ(elevesApres.inode, eleves.inode);
    EXPECT_EQ(elevesApres.octets.size(), eleves.octets.size() + 12);
    EXPECT_EQ(elevesApres.octets.substr(kFinIdentifiant, eleves.octets.size() - kFinIdentifiant),
              eleves.octets.substr(kFinIdentifiant));
    if (conserverAncien) {
      // The kept copy of the class file is the file before the save, its identifier the first;
      // it held the same body already (and another identifier, which two identifiers drawn at
      // random may make differ over more bytes than the class file's own change), so it was
      // written in place, not copied.
      EXPECT_EQ(ContenuFichier(dossier_ / "Base_ancien.CLA"), classes.octets);
      EXPECT_EQ(Etat(dossier_ / "Base_ancien.CLA").inode, ancienClasses.inode);
      EXPECT_EQ(ContenuFichier(dossier_ / "Base_ancien.ELE"), eleves.octets);
    }

    // Every file is read back with the new identifier, and matches memory.
    EXPECT_EQ(Relire("Base.KOR"), C1());
    if (conserverAncien) {
      EXPECT_EQ(Relire("Base_ancien.KOR"), b_);
    }
    // A base that only read the files writes every file whole: the class file it writes is the
    // one kept but for the identifier.
    base_.reset(new TKorCustomNetBase(0));
    ASSERT_TRUE(base_->LireDepuisFichier(dossier_ / "Base.KOR", {}, nullptr));
    ASSERT_EQ(base_->Enregistrer(nullptr, nullptr), nullptr);
    EXPECT_FALSE(Table(14)->DonnerFichier()->ACorpsGarde());
    const std::string entier = ContenuFichier(dossier_ / "Base.CLA");
    ASSERT_EQ(entier.size(), classesApres.octets.size());
    EXPECT_EQ(entier.substr(0, kIdentifiant), classesApres.octets.substr(0, kIdentifiant));
    EXPECT_EQ(entier.substr(kFinIdentifiant), classesApres.octets.substr(kFinIdentifiant));
    // And the student file it writes whole is the one extended but for the identifier.
    const std::string elevesEntier = ContenuFichier(dossier_ / "Base.ELE");
    ASSERT_EQ(elevesEntier.size(), elevesApres.octets.size());
    EXPECT_EQ(elevesEntier.substr(0, kIdentifiant), elevesApres.octets.substr(0, kIdentifiant));
    EXPECT_EQ(elevesEntier.substr(kFinIdentifiant), elevesApres.octets.substr(kFinIdentifiant));
    base_.reset();
  }
}

// After a save, whatever changes a table's records or its counter makes the next save write its
// file again; the other table keeps its body.
TEST_F(EnregistrementPartiel, EveryChangeOfATableMakesTheNextSaveWriteItsFile) {
  struct Cas {
    const char* nom;
    std::function<void()> changer;
  };
  const Cas cas[] = {
      {"a record added", [this] { Ajouter(38, 3, 30); }},
      {"a record changed",
       [this] {
         ASSERT_TRUE(LirePremierXi(Xi(38), 1));
         const int32_t charge = 21;
         std::memcpy(Xi(38) + 8, &charge, 4);
         ASSERT_EQ(Table(38)->ModifierArticleCourant(), nullptr);
       }},
      {"a record changed to the same bytes",
       [this] {
         ASSERT_TRUE(LirePremierXi(Xi(38), 1));
         ASSERT_TRUE(ModifierXi(Xi(38)));
       }},
      {"a record deleted", [this] {
         ASSERT_TRUE(LirePremierXi(Xi(38), 1));
         ASSERT_EQ(Table(38)->DetruireArticleCourant(), nullptr);
       }},
      {"the table emptied and filled again", [this] {
         Table(38)->CreerTableXi();
         Ajouter(38, 1, 10);
         Ajouter(38, 2, 20);
       }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    OuvrirEtEnregistrer();
    EXPECT_TRUE(Table(38)->EstInchangeDepuisEnregistrement());
    c.changer();
    EXPECT_FALSE(Table(38)->EstInchangeDepuisEnregistrement());
    EXPECT_TRUE(Table(14)->EstInchangeDepuisEnregistrement());
    const TContenu attendu = Contenu();
    ASSERT_TRUE(TGestionnaireFichier("", base_.get()).EnregistrerBase());
    EXPECT_FALSE(Table(38)->DonnerFichier()->ACorpsGarde());
    EXPECT_TRUE(Table(14)->DonnerFichier()->ACorpsGarde());
    EXPECT_TRUE(Table(38)->EstInchangeDepuisEnregistrement());
    EXPECT_EQ(Relire("Base.KOR"), attendu);
  }
  // A file changed on disk behind the base's back is written whole at the next save.
  OuvrirEtEnregistrer();
  std::ofstream(dossier_ / "Base.CLA", std::ios::binary | std::ios::app) << std::string(12, '\xFF');
  Ajouter(38, 3, 30);
  ASSERT_TRUE(TGestionnaireFichier("", base_.get()).EnregistrerBase());
  EXPECT_FALSE(Table(14)->DonnerFichier()->ACorpsGarde());
  EXPECT_EQ(Relire("Base.KOR"), C1());
}

// In service each change of a record is written to its slot at once. A table changed only so,
// its records still in the writing order, keeps its file's body at the next save (nothing built
// again); any other change makes the save build the file again. Either way the file then holds
// what a full save of the same records writes, each file is flushed once, and the base reopens.
TEST_F(EnregistrementPartiel, ATableChangedOnlyByRecordsWrittenToTheirSlotsKeepsItsFile) {
  auto modifier = [this](int32_t ident, size_t offset, int32_t valeur, bool parLaTable) {
    ModifierEleve(ident, offset, valeur, parLaTable);
  };
  struct Cas {
    const char* nom;
    bool enService;
    std::function<void()> changer;
    bool garde;
  };
  const Cas cas[] = {
      {"one record changed", true, [&] { modifier(1, 8, 11, true); }, true},
      {"two records changed, one twice", true,
       [&] {
         modifier(1, 8, 11, true);
         modifier(2, 8, 21, true);
         modifier(1, 8, 12, true);
       },
       true},
      {"a record changed again in memory only", true,
       [&] {
         modifier(1, 8, 11, true);
         modifier(1, 8, 12, false);
       },
       false},
      {"a record moved in the writing order", true, [&] { modifier(1, 4, 5, true); }, false},
      {"out of service, nothing written to the file", false, [&] { modifier(1, 8, 11, true); }, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    OuvrirEtEnregistrer();
    base_->DonnerControle().DefinirEnService(c.enService);
    c.changer();
    const TContenu attendu = Contenu();
    const ino_t inode = Etat(dossier_ / "Base.ELE").inode;
    std::map<std::string, int> vidages;
    TEcritureGroupee::CrochetEssai().Installer("essai", [&](TEcritureGroupee::TEtape e, const std::string& f) {
      if (e == TEcritureGroupee::TEtape::Synchronisation && fs::path(f) != dossier_.chemin) ++vidages[f];
      return 0;
    });
    ASSERT_TRUE(TGestionnaireFichier("", base_.get()).EnregistrerBase());
    TEcritureGroupee::CrochetEssai().Vider();
    EXPECT_EQ(Table(38)->DonnerFichier()->ACorpsGarde(), c.garde);
    EXPECT_TRUE(Table(14)->DonnerFichier()->ACorpsGarde());
    EXPECT_FALSE(vidages.empty());
    for (const auto& [fichier, n] : vidages) EXPECT_EQ(n, 1) << fichier;
    // The same size: written in place either way.
    EXPECT_EQ(Etat(dossier_ / "Base.ELE").inode, inode);
    const std::string ecrit = ContenuFichier(dossier_ / "Base.ELE");
    EXPECT_EQ(Relire("Base.KOR"), attendu);
    base_.reset(new TKorCustomNetBase(0));
    ASSERT_TRUE(base_->LireDepuisFichier(dossier_ / "Base.KOR", {}, nullptr));
    ASSERT_EQ(base_->Enregistrer(nullptr, nullptr), nullptr);
    const std::string entier = ContenuFichier(dossier_ / "Base.ELE");
    ASSERT_EQ(entier.size(), ecrit.size());
    EXPECT_EQ(entier.substr(0, kIdentifiant), ecrit.substr(0, kIdentifiant));
    EXPECT_EQ(entier.substr(kFinIdentifiant), ecrit.substr(kFinIdentifiant));
    base_.reset();
  }
}

// Save after save in one process, whatever changed in between (records written to their slots,
// a record changed in memory, one added, nothing), each "_ancien" copy holds its file as the
// save found it, though a copy is compared with its file only where the last save and the
// record writes since changed the file. A copy changed behind the base's back is compared whole;
// one whose change hides its trace (its time put back) shows that the rest is not read.
TEST_F(EnregistrementPartiel, EachKeptCopyHoldsItsFormerFileThoughComparedOnlyWhereItCanDiffer) {
  const char* const fichiers[] = {"Base.KOR", "Base.ELE", "Base.CLA"};
  auto ancien = [](const std::string& nom) { return nom.substr(0, 4) + "_ancien" + nom.substr(4); };
  // A byte of the student copy's last record, far from its header.
  auto octetEloigne = [this] { return fs::file_size(dossier_ / "Base_ancien.ELE") - 2; };
  auto alterer = [&](bool remettreHeure) {
    const fs::path copie = dossier_ / "Base_ancien.ELE";
    struct stat st {};
    ASSERT_EQ(::stat(copie.c_str(), &st), 0);
    std::string octets = ContenuFichier(copie);
    octets[octetEloigne()] ^= 0x5A;
    {
      std::fstream f(copie, std::ios::binary | std::ios::in | std::ios::out);
      f.seekp(0);
      f.write(octets.data(), std::streamsize(octets.size()));
    }
    // Its time put back, or set a second earlier (a write within the clock's tick may leave the
    // time as it was).
    struct timespec heures[2] = {st.st_atim, st.st_mtim};
    if (!remettreHeure) heures[1].tv_sec -= 1;
    ASSERT_EQ(::utimensat(AT_FDCWD, copie.c_str(), heures, 0), 0);
  };
  struct Etape {
    const char* nom;
    std::function<void()> changer;
    bool copieAltereeReste;  // the student copy keeps a change made behind the base's back
  };
  const Etape etapes[] = {
      {"nothing", [] {}, false},
      {"a record written to its slot", [&] { ModifierEleve(1, 8, 11, true); }, false},
      {"two records written, one twice", [&] {
         ModifierEleve(1, 8, 12, true);
         ModifierEleve(2, 8, 22, true);
         ModifierEleve(1, 8, 13, true);
       }, false},
      {"nothing again", [] {}, false},
      {"a record changed in memory only", [&] { ModifierEleve(2, 8, 23, false); }, false},
      {"a record written after a save that wrote the file in place", [&] { ModifierEleve(2, 8, 24, true); }, false},
      {"a record added", [&] { Ajouter(38, 3, 30); }, false},
      {"a record written after a save that replaced the file", [&] { ModifierEleve(3, 8, 31, true); }, false},
      {"the copy changed behind the base's back", [&] { alterer(false); }, false},
      {"the copy changed and its time put back", [&] { alterer(true); }, true},
  };
  OuvrirEtEnregistrer();
  base_->DonnerControle().DefinirEnService(true);
  for (const Etape& e : etapes) {
    SCOPED_TRACE(e.nom);
    e.changer();
    std::map<std::string, std::string> avant;
    for (const char* f : fichiers) avant[f] = ContenuFichier(dossier_ / f);
    const std::string copieAvant = ContenuFichier(dossier_ / "Base_ancien.ELE");
    ASSERT_TRUE(TGestionnaireFichier("", base_.get()).EnregistrerBase());
    for (const char* f : fichiers) {
      const std::string copie = ContenuFichier(dossier_ / ancien(f));
      if (e.copieAltereeReste && std::string(f) == "Base.ELE") {
        // Its header compared and written, not its far byte.
        ASSERT_EQ(copie.size(), avant[f].size());
        EXPECT_NE(copie, avant[f]);
        EXPECT_EQ(copie[octetEloigne()], copieAvant[octetEloigne()]);
        std::string attendu = avant[f];
        attendu[octetEloigne()] = copieAvant[octetEloigne()];
        EXPECT_EQ(copie, attendu);
      } else {
        EXPECT_EQ(copie, avant[f]) << f;
      }
    }
  }
  // The base and its copy read back.
  const TContenu attendu = Contenu();
  base_.reset();
  EXPECT_EQ(Relire("Base.KOR"), attendu);
}

// Out of service, save after save with a record added after the others each time: the student
// file is extended in place (its inode kept), and so is its "_ancien" copy (shorter than its
// file after the first extension, it gains the slots past its end): each copy holds its file as
// the save found it, and the file holds what a whole save of the same records writes.
TEST_F(EnregistrementPartiel, SavesAfterRecordsAddedExtendTheFileAndItsKeptCopyInPlace) {
  OuvrirEtEnregistrer();
  // One save more: the copies are then ones this process wrote and knows.
  ASSERT_TRUE(TGestionnaireFichier("", base_.get()).EnregistrerBase());
  const ino_t fichier = Etat(dossier_ / "Base.ELE").inode, copie = Etat(dossier_ / "Base_ancien.ELE").inode;
  for (int32_t ident = 3; ident <= 5; ++ident) {
    SCOPED_TRACE(ident);
    const std::string avant = ContenuFichier(dossier_ / "Base.ELE");
    Ajouter(38, ident, 10 * ident);
    ASSERT_TRUE(TGestionnaireFichier("", base_.get()).EnregistrerBase());
    const TFichierDisque apres = Etat(dossier_ / "Base.ELE");
    EXPECT_EQ(apres.inode, fichier);
    EXPECT_EQ(apres.octets.size(), avant.size() + 12);
    EXPECT_EQ(apres.octets.substr(kFinIdentifiant, avant.size() - kFinIdentifiant), avant.substr(kFinIdentifiant));
    EXPECT_EQ(Etat(dossier_ / "Base_ancien.ELE").inode, copie);
    EXPECT_EQ(ContenuFichier(dossier_ / "Base_ancien.ELE"), avant);
  }
  const TContenu attendu = Contenu();
  const std::string etendu = ContenuFichier(dossier_ / "Base.ELE");
  // A base that only read the files holds the same records and writes the same bytes whole
  // (but for the identifier).
  base_.reset(new TKorCustomNetBase(0));
  ASSERT_TRUE(base_->LireDepuisFichier(dossier_ / "Base.KOR", {}, nullptr));
  EXPECT_EQ(Contenu(), attendu);
  ASSERT_EQ(base_->Enregistrer(nullptr, nullptr), nullptr);
  const std::string entier = ContenuFichier(dossier_ / "Base.ELE");
  ASSERT_EQ(entier.size(), etendu.size());
  EXPECT_EQ(entier.substr(0, kIdentifiant), etendu.substr(0, kIdentifiant));
  EXPECT_EQ(entier.substr(kFinIdentifiant), etendu.substr(kFinIdentifiant));
  base_.reset();
}

// A table changed while its base is saved, after this save took its file (here by a subscriber
// of the next file's writing): the disk does not hold the change, so the next save writes that
// file whole and the change reaches the disk.
TEST_F(EnregistrementPartiel, ATableChangedDuringASaveAfterItsFileWasTakenIsWrittenWholeNextTime) {
  struct TEcouteFichiers : TObjetAbonne {
    TEcouteFichiers() : TObjetAbonne(nullptr, false) {}
    std::function<void(TNetFichier*)> surFichier;
    bool TraiterEvenement(TObject*, TypeEventId, void* donnees) override {
      surFichier(static_cast<TNetFichier*>(donnees));
      return true;
    }
  };
  for (const bool changerAvant : {false, true}) {
    SCOPED_TRACE(changerAvant ? "both tables changed before the save" : "no change before the save");
    OuvrirEtEnregistrer();
    if (changerAvant) {
      Ajouter(38, 3, 30);
      Ajouter(14, 3, 300);
    }
    TNetFichier* eleves = Table(38)->DonnerFichier();
    TNetFichier* classes = Table(14)->DonnerFichier();
    std::vector<TNetFichier*> pris;
    TEcouteFichiers ecoute;
    ecoute.surFichier = [&](TNetFichier* f) {
      if (f != eleves && f != classes) return;
      pris.push_back(f);
      // The table whose file this save took first changes.
      if (pris.size() == 2) Ajouter(pris[0] == eleves ? 38 : 14, 9, 90);
    };
    base_->Abonner(&ecoute, {EvtNetBase::EcritureFichier});
    ASSERT_TRUE(TGestionnaireFichier("", base_.get()).EnregistrerBase());
    base_->Desabonner(&ecoute);
    ASSERT_EQ(pris.size(), 2u);
    const TContenu attendu = Contenu();
    ASSERT_TRUE(TGestionnaireFichier("", base_.get()).EnregistrerBase());
    EXPECT_FALSE(pris[0]->ACorpsGarde());
    EXPECT_TRUE(pris[1]->ACorpsGarde());
    EXPECT_EQ(Relire("Base.KOR"), attendu);
  }
}

// The save that keeps the class file's body, interrupted at each step that changes the disk (a
// crash there, or the disk full there): the base always reopens whole, as the save before or as
// the new one, its "_ancien" the save before, nothing left behind. The student file is written
// in place either way, keeping its inode: extended by the slot of a record added, or its
// changed slot written again (a record changed in memory).
TEST_F(EnregistrementPartiel, KilledOrDiskFullAtEveryStepOfASaveThatKeepsAFilesBody) {
  struct Cas {
    const char* nom;
    std::function<void()> changer;
    TContenu attendu;
  };
  TContenu change = b_;
  change[38][1] = 11;
  const Cas cas[] = {
      {"a record added", [this] { Ajouter(38, 3, 30); }, C1()},
      {"a record changed",
       [this] {
         ASSERT_TRUE(LirePremierXi(Xi(38), 1));
         const int32_t charge = 11;
         std::memcpy(Xi(38) + 8, &charge, 4);
         ASSERT_TRUE(ModifierXi(Xi(38)));
       },
       change},
  };
  for (const Cas& c : cas) {
    for (const bool tuer : {true, false}) {
      SCOPED_TRACE(std::string(c.nom) + (tuer ? ", killed" : ", disk full"));
      std::set<bool> sorties;  // which saves were found in place
      int etape = 1;
      for (;; ++etape) {
        SCOPED_TRACE("step " + std::to_string(etape));
        bool fini = false;
        if (tuer) {
          const pid_t fils = ::fork();
          ASSERT_GE(fils, 0);
          if (fils == 0) {
            OuvrirEtEnregistrer();
            c.changer();
            int n = 0;
            TEcritureGroupee::CrochetEssai().Installer("essai", [&n, etape](TEcritureGroupee::TEtape, const std::string&) {
              if (++n == etape) ::_exit(0);  // the process dies right before this call
              return 0;
            });
            const bool ok = TGestionnaireFichier("", base_.get()).EnregistrerBase();
            ::_exit(!ok ? 4 : Table(14)->DonnerFichier()->ACorpsGarde() ? 3 : 5);
          }
          int statut = 0;
          ::waitpid(fils, &statut, 0);
          ASSERT_TRUE(WIFEXITED(statut));
          const int code = WEXITSTATUS(statut);
          ASSERT_TRUE(code == 0 || code == 3) << "code " << code;  // 4: the save failed; 5: the body was not kept
          fini = code == 3;
        } else {
          OuvrirEtEnregistrer();
          c.changer();
          const ino_t inode = Etat(dossier_ / "Base.ELE").inode;
          int n = 0;
          TEcritureGroupee::CrochetEssai().Installer("essai", [&n, etape](TEcritureGroupee::TEtape, const std::string&) {
            return ++n == etape ? ENOSPC : 0;
          });
          const bool ok = TGestionnaireFichier("", base_.get()).EnregistrerBase();
          TEcritureGroupee::CrochetEssai().Vider();
          fini = n < etape;
          if (fini) {
            EXPECT_TRUE(ok);
            EXPECT_TRUE(Table(14)->DonnerFichier()->ACorpsGarde());
            EXPECT_EQ(Etat(dossier_ / "Base.ELE").inode, inode);
          }
          base_.reset();
        }
        const TContenu principal = Relire("Base.KOR");
        EXPECT_TRUE(principal == b_ || principal == c.attendu);
        EXPECT_EQ(Relire("Base_ancien.KOR"), b_);
        EXPECT_EQ(NomsDuDossier(), FichiersDeLaBase());
        sorties.insert(principal == c.attendu);
        if (fini) break;
      }
      EXPECT_GT(etape, 10);
      EXPECT_EQ(sorties, (std::set<bool>{false, true}));
    }
  }
}

// ---------------------------------------------------------------- build from last year

// Last year's base (two students, one class) saved as Base.KOR and closed; the cleaning deletes
// the students and moves the school year; the services record what the windows were asked.
class AnneePrecedente : public GestionnaireFichier {
 protected:
  void SetUp() override {
    GestionnaireFichier::SetUp();
    eleves_ = {Ajouter(38, 1, 10), Ajouter(38, 2, 20)};
    Ajouter(14, 1, 100);
    ASSERT_TRUE(TGestionnaireFichier("", base_.get()).EnregistrerBase());
    base_.reset();
    for (const char* nom : {"Base.KOR", "Base.ELE", "Base.CLA"}) ancien_[nom] = ContenuFichier(dossier_ / nom);
    base_.reset(new TKorCustomNetBase(0));
    OublierNettoyage();
    DonnerOptionsNettoyage().SupprimerTousEleves = 1;
    DonnerOptionsNettoyage().DebutAnneeScolaire = 46997;
    EnregistrerEtapeNettoyage("KorNettoyageEleve", "essai", [this] {
      for (uint32_t n : eleves_) ASSERT_EQ(Table(38)->Detruire(n), nullptr);
    });
    // The other steps belong to the domain's units, not started here.
    for (const std::string& cle : EtapesNettoyageNonEnregistrees()) EnregistrerEtapeNettoyage(cle, "essai", [] {});
    TServicesNettoyage& nettoyage = DonnerServicesNettoyage();
    nettoyage.ModifierDebutAnneeScolaire.Installer("essai", [this](double d) { debut_ = d; });
    DonnerServicesGestionnaireFichier() = {};
    TServicesGestionnaireFichier& s = DonnerServicesGestionnaireFichier();
    s.ConfirmerOptionsNettoyage.Installer("essai", [this] { return ++confirmations_, confirme_; });
    s.AjouterInformationBase.Installer("essai", [this](uint8_t genre, const std::string& code, double date) {
      informations_.push_back(std::to_string(genre) + "/" + code);
      EXPECT_GT(date, 40000);
    });
    s.MarquerBaseNonChargee.Installer("essai", [this](int32_t indice) { nonChargees_.push_back(indice); });
  }
  void TearDown() override {
    DonnerServicesGestionnaireFichier() = {};
    OublierNettoyage();
    GestionnaireFichier::TearDown();
  }
  void VerifierAnneePrecedenteIntacte() {
    for (auto& [nom, octets] : ancien_) EXPECT_EQ(ContenuFichier(dossier_ / nom), octets) << nom;
  }

  std::vector<uint32_t> eleves_;
  std::map<std::string, std::string> ancien_;
  bool confirme_ = true;
  int confirmations_ = 0;
  double debut_ = 0;
  std::vector<std::string> informations_;
  std::vector<int32_t> nonChargees_;
};

TEST_F(AnneePrecedente, BuildsThisYearsBaseFromLastYearsCleanedBase) {
  TGestionnaireFichier gestionnaire(dossier_ / "Base.KOR", base_.get());
  ASSERT_TRUE(gestionnaire.ConstruireDepuisAnneePrecedente(dossier_ / "Nouvelle.KOR"));
  EXPECT_EQ(confirmations_, 1);
  EXPECT_EQ(base_->DonnerNomFichier(), dossier_ / "Nouvelle.KOR");
  EXPECT_EQ(informations_, std::vector<std::string>{"0/1"});
  EXPECT_EQ(debut_, 46997);
  EXPECT_TRUE(nonChargees_.empty());
  VerifierAnneePrecedenteIntacte();
  // The new base, read again: the class kept, the students gone.
  base_.reset(new TKorCustomNetBase(0));
  ASSERT_TRUE(base_->LireDepuisFichier(dossier_ / "Nouvelle.KOR", {}, nullptr));
  EXPECT_EQ(Table(38)->DonnerNombreArticles(), 0u);
  EXPECT_EQ(essai::ContenuTableKorEssai(Xi(14)), (std::map<int32_t, int32_t>{{1, 100}}));
}

TEST_F(AnneePrecedente, ACancelledWindowACleaningThatRaisesOrAFailedSaveBuildsNothing) {
  struct TCas {
    const char* Nom;
    std::function<void()> Preparer;
    std::string NouveauNom;
  };
  const std::vector<TCas> cas = {
      {"cancelled", [this] { confirme_ = false; }, "Nouvelle.KOR"},
      {"cleaning raises",
       [] { EnregistrerEtapeNettoyage("KorNettoyageEleve", "essai", [] { throw Exception("panne"); }); },
       "Nouvelle.KOR"},
      {"save fails", [this] { EnregistrerEtapeNettoyage("KorNettoyageEleve", "essai", [] {}); }, "absent/dossier/Nouvelle.KOR"},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    c.Preparer();
    base_.reset(new TKorCustomNetBase(0));
    TGestionnaireFichier gestionnaire(dossier_ / "Base.KOR", base_.get());
    EXPECT_FALSE(gestionnaire.ConstruireDepuisAnneePrecedente(dossier_ / c.NouveauNom));
    EXPECT_TRUE(informations_.empty());
    EXPECT_FALSE(fs::exists(dossier_ / "Nouvelle.KOR"));
    // The cleaned data never reach last year's files.
    VerifierAnneePrecedenteIntacte();
    confirme_ = true;
  }
  // Each failure leaves the entry marked not loaded.
  EXPECT_EQ(nonChargees_, (std::vector<int32_t>{0, 0, 0}));
}

// ---------------------------------------------------------------- name recorded at save

TEST_F(GestionnaireFichier, ASaveRecordsTheBaseNameInTheParametersUnlessATeacherSaves) {
  TParametresBaseFichier parametres;
  TRestaurationServicesDomaineBase restauration;
  DonnerServicesDomaineBase().DonnerParametres.Installer("essai", [&](int32_t) { return &parametres; });
  bool professeur = false;
  DonnerServicesGestionnaireFichier() = {};
  TServicesGestionnaireFichier& s = DonnerServicesGestionnaireFichier();
  s.EstProfesseurConnecte.Installer("essai", [&] { return professeur; });
  auto nom = [&] { return LireTexteCourt(parametres.P.data() + P_NOM_BASE, CAPACITE_NOM_BASE); };
  const struct {
    std::string Fichier, Attendu;
  } cas[] = {
      {"Lycee.KOR", "Lycee.KOR"},
      {"Sans_Nom.KOR", ""},
      {"SANS_NOM.kor", ""},
      {std::string(45, 'x') + ".KOR", std::string(40, 'x')},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Fichier);
    ASSERT_TRUE(TGestionnaireFichier("", base_.get()).EnregistrerSous(dossier_ / c.Fichier));
    ASSERT_TRUE(TGestionnaireFichier("", base_.get()).EnregistrerBase());
    EXPECT_EQ(nom(), c.Attendu);
  }
  EXPECT_EQ(NomBaseParametres("/un/dossier/Lycee.KOR"), "Lycee.KOR");
  // A teacher's save leaves the school's recorded name alone.
  professeur = true;
  ASSERT_TRUE(TGestionnaireFichier("", base_.get()).EnregistrerSous(dossier_ / "Dupont.KOR"));
  ASSERT_TRUE(TGestionnaireFichier("", base_.get()).EnregistrerBase());
  EXPECT_EQ(nom(), std::string(40, 'x'));
  DonnerServicesGestionnaireFichier() = {};
}

// ---------------------------------------------------------------- save prompt

// Answers a message box with a fixed button and counts the boxes.
struct TAfficheurReponse : IAfficheurMessages {
  int32_t reponse = 0;
  int boites = 0;
  std::string texte;
  int32_t Afficher(const std::string& m, const std::string&, int32_t, uint32_t) override {
    ++boites;
    texte = m;
    return reponse;
  }
  void AfficherDiffere(const std::string&, const std::string&, int32_t, uint8_t) override {}
};

// Closing a base: nothing when the list holds it as not loaded; otherwise its steps in order, the
// connection state back to 0 and the application asked to free the base object.
TEST_F(GestionnaireFichier, ClosingABaseRunsItsStepsInOrder) {
  std::vector<std::string> etapes;
  bool chargee = false;
  DonnerServicesGestionnaireFichier() = {};
  TServicesGestionnaireFichier& s = DonnerServicesGestionnaireFichier();
  s.EstBaseChargee.Installer("essai", [&](int32_t) { return chargee; });
  s.ArreterVerificateur.Installer("essai", [&] { etapes.push_back("verificateur"); });
  s.MarquerBaseNonChargee.Installer("essai", [&](int32_t i) { etapes.push_back("non chargee " + std::to_string(i)); });
  s.LibererNetBase.Installer("essai", [&](int32_t i) { etapes.push_back("liberee " + std::to_string(i)); });
  TRestaurationServicesDomaineBase restauration;
  DonnerServicesDomaineBase().PositionnerUtilisateurConnecte.Enregistrer("essai", [&] {
    etapes.push_back("utilisateur");
  });
  Ajouter(38, 7);
  TGestionnaireFichier pasChargee("", base_.get());
  EXPECT_TRUE(pasChargee.FermerBase());
  EXPECT_TRUE(etapes.empty());
  EXPECT_EQ(pasChargee.DonnerBase(), base_.get());
  chargee = true;
  DefinirEtatConnexion(1);
  TGestionnaireFichier gestionnaire("", base_.get());
  EXPECT_TRUE(gestionnaire.FermerBase());
  EXPECT_EQ(etapes, (std::vector<std::string>{"verificateur", "utilisateur", "non chargee 0", "liberee 0"}));
  EXPECT_EQ(DonnerEtatConnexion(), 0);
  EXPECT_EQ(gestionnaire.DonnerBase(), nullptr);
  DonnerServicesGestionnaireFichier() = {};
}

// The teacher check: free without a connected teacher; otherwise the perimeter computation,
// given its two options, decides (refused when there is none).
TEST(ModificationProfesseur, TheConnectedTeachersPerimeterDecidesWithItsTwoOptions) {
  uint32_t professeur = 0;
  bool principal = false, masquer = false, voit = false;
  std::vector<std::pair<bool, bool>> options;
  DonnerServicesGestionnaireFichier() = {};
  TServicesGestionnaireFichier& s = DonnerServicesGestionnaireFichier();
  s.DonnerProfesseurConnecte.Installer("essai", [&] { return professeur; });
  s.EstProfesseurConnectePrincipal.Installer("essai", [&] { return principal; });
  s.MasquerDonneesAutresProfesseurs.Installer("essai", [&] { return masquer; });
  s.ProfilVoitDonneesAutresProfesseurs.Installer("essai", [&] { return voit; });
  EXPECT_TRUE(EstModificationPermiseProfesseur(false));  // administration
  professeur = 12;
  EXPECT_FALSE(EstModificationPermiseProfesseur(false));  // no computation: refused
  s.CalculerPerimetreProfesseur.Installer("essai", [&](bool a, bool b) {
    options.emplace_back(a, b);
    return a || b;
  });
  const struct {
    bool Principal, Masquer, Voit, Drapeau;
    bool A, B;
  } cas[] = {
      {true, false, false, false, true, false},  // a principal teacher
      {true, false, true, true, false, false},   // the flag removes both for a principal teacher
      {false, false, true, true, false, true},   // the flag does not concern the others
      {true, true, true, false, false, false},   // the hiding preference removes both
  };
  for (const auto& c : cas) {
    principal = c.Principal;
    masquer = c.Masquer;
    voit = c.Voit;
    options.clear();
    EXPECT_EQ(EstModificationPermiseProfesseur(c.Drapeau), c.A || c.B);
    ASSERT_EQ(options.size(), 1u);
    EXPECT_EQ(options[0], std::make_pair(c.A, c.B));
  }
  DonnerServicesGestionnaireFichier() = {};
}

TEST(DemanderEnregistrement, AsksOnlyWhenSomethingIsToBeSavedAndFollowsTheAnswer) {
  TAfficheurReponse afficheur;
  DefinirAfficheurMessages(&afficheur);
  bool modifiee = false, exclusif = false, sauvegardeReussie = true;
  int sauvegardes = 0, fermetures = 0;
  DonnerServicesGestionnaireFichier() = {};
  TServicesGestionnaireFichier& s = DonnerServicesGestionnaireFichier();
  s.EstBaseCouranteModifiee.Installer("essai", [&] { return modifiee; });
  s.EstModeExclusif.Installer("essai", [&] { return exclusif; });
  s.EnregistrerModifications.Installer("essai", [&] { return ++sauvegardes, sauvegardeReussie; });
  s.FermerBaseCourante.Installer("essai", [&] { return ++fermetures, true; });
  DefinirToutesBasesModifiees(false);

  // Nothing modified, or a client holding the base: no question.
  EXPECT_TRUE(DemanderEnregistrementModifications());
  modifiee = exclusif = true;
  EXPECT_TRUE(DemanderEnregistrementModifications());
  EXPECT_EQ(afficheur.boites, 0);
  exclusif = false;
  const struct {
    int32_t Reponse;
    bool Reussie, Attendu;
    int Sauvegardes;
  } cas[] = {
      {6, true, true, 1},    // yes: saved
      {6, false, false, 1},  // yes, but the save failed: stop
      {7, true, true, 0},    // no: go on without saving
      {2, true, false, 0},   // cancel
      {0, true, false, 0},   // not shown (headless): nothing is dropped
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Reponse);
    afficheur.reponse = c.Reponse;
    sauvegardeReussie = c.Reussie;
    sauvegardes = 0;
    EXPECT_EQ(DemanderEnregistrementModifications(), c.Attendu);
    EXPECT_EQ(sauvegardes, c.Sauvegardes);
  }
  // The all-bases flag asks the all-bases question, and closing clears it.
  modifiee = false;
  DefinirToutesBasesModifiees(true);
  afficheur.reponse = 2;
  EXPECT_FALSE(DemanderEnregistrementPuisFermer());
  EXPECT_EQ(fermetures, 0);
  EXPECT_TRUE(EstToutesBasesModifiees());
  afficheur.reponse = 7;
  EXPECT_TRUE(DemanderEnregistrementPuisFermer());
  EXPECT_EQ(fermetures, 1);
  EXPECT_FALSE(EstToutesBasesModifiees());
  // Without a save command the question is not asked and nothing is dropped.
  modifiee = true;
  s.EnregistrerModifications.Vider();
  const int boites = afficheur.boites;
  EXPECT_FALSE(DemanderEnregistrementModifications());
  EXPECT_EQ(afficheur.boites, boites);
  DonnerServicesGestionnaireFichier() = {};
  DefinirAfficheurMessages(nullptr);
}

// The dialog of the file menu, scripted: the folder and name it answers, or a cancel.
struct TChoixMenuEssai : IChoixNomFichier {
  bool accepter = true;
  std::string dossierRendu, nomRendu, titre, propose, initial;
  bool ChoisirFichier(const std::string& t, const std::string& p, const std::string& i, std::string& d,
                      std::string& n) override {
    titre = t, propose = p, initial = i, d = dossierRendu, n = nomRendu;
    return accepter;
  }
  std::string DonnerNomBaseListe(int32_t) override { return "Lycee"; }
  std::string DonnerDossierBaseListe(int32_t) override { return "/dossier/de/la/base"; }
};

// The menu's new base and copy of the base on a base index: the name comes from the dialog,
// ".KOR" is added, an existing file is replaced only when the user agrees, and its base is kept
// under "_remplacee" names (the new base's first save rewrites the "_ancien" copy).
TEST_F(GestionnaireFichier, TheMenuCommandsOfABaseIndexTakeTheirNameFromTheDialog) {
  Ajouter(38, 7);
  ASSERT_TRUE(TGestionnaireFichier("", base_.get()).EnregistrerBase());
  DonnerServicesGestionnaireFichier() = {};
  TServicesGestionnaireFichier& s = DonnerServicesGestionnaireFichier();
  s.DonnerNetBase.Installer("essai", [this](int32_t indice) -> TNetBase* { return indice == 0 ? base_.get() : nullptr; });
  TAfficheurReponse afficheur;
  DefinirAfficheurMessages(&afficheur);
  TChoixMenuEssai choix;
  TBaseRegistre registre(dossier_ / "registre");
  InitialiserRegistreProduit([](TInfosProduit& i) { i.nom = "KORVALE Radirir", i.majeur = 10; }, 20, &registre);
  DefinirRepertoireRacineBases(dossier_.chemin.string());

  // Headless (no dialog), or a base index without base: nothing happens.
  EXPECT_FALSE(TGestionnaireFichier::CreerCopieBase(0));
  EXPECT_FALSE(TGestionnaireFichier::CreerNouvelleBaseSous(0));
  DefinirChoixNomFichier(&choix);
  EXPECT_FALSE(TGestionnaireFichier::CreerCopieBase(1));

  // A copy: proposed from the recorded name, in the base's folder the first time, then in the
  // folder last used.
  choix.dossierRendu = dossier_.chemin.string();
  choix.nomRendu = "Copie";
  ASSERT_TRUE(TGestionnaireFichier::CreerCopieBase(0));
  EXPECT_EQ(choix.titre, TraduireCleOuDefaut("KorFichierCreerCopieBase", "Cr\xE9" "er une copie de la base"));
  EXPECT_EQ(choix.propose, TraduireCleOuDefaut("KorFichierCopie", "Copie de ") + "Lycee.KOR");
  EXPECT_EQ(choix.initial, "/dossier/de/la/base");
  EXPECT_TRUE(fs::exists(dossier_ / "Copie.KOR"));
  EXPECT_EQ(base_->DonnerNomFichier(), dossier_ / "Base.KOR");
  choix.accepter = false;
  EXPECT_FALSE(TGestionnaireFichier::CreerCopieBase(0));
  EXPECT_EQ(choix.initial, dossier_.chemin.string());
  // Over the base's own file: refused even when the user agrees to replace it.
  choix.accepter = true;
  choix.nomRendu = "Base.KOR";
  afficheur.reponse = 6;
  EXPECT_FALSE(TGestionnaireFichier::CreerCopieBase(0));
  EXPECT_EQ(Table(38)->DonnerNombreArticles(), 1u);

  // A new base over an existing file, refused then agreed.
  choix.nomRendu = "Copie";
  afficheur.reponse = 7;
  EXPECT_FALSE(TGestionnaireFichier::CreerNouvelleBaseSous(0));
  EXPECT_EQ(base_->DonnerNomFichier(), dossier_ / "Base.KOR");
  afficheur.reponse = 6;
  const std::string copie = ContenuFichier(dossier_ / "Copie.ELE");
  ASSERT_TRUE(TGestionnaireFichier::CreerNouvelleBaseSous(0));
  EXPECT_EQ(choix.titre, TraduireCleOuDefaut("KorFichierEnregistrerNouveauSous", "Enregistrer la nouvelle base sous"));
  EXPECT_EQ(choix.propose, "Sans_Nom");
  EXPECT_EQ(base_->DonnerNomFichier(), dossier_ / "Copie.KOR");
  EXPECT_EQ(Table(38)->DonnerNombreArticles(), 0u);
  EXPECT_EQ(ContenuFichier(dossier_ / "Copie_remplacee.ELE"), copie);
  // Without an extension, ".KOR" is added.
  choix.nomRendu = "Neuve";
  ASSERT_TRUE(TGestionnaireFichier::CreerNouvelleBaseSous(0));
  EXPECT_EQ(base_->DonnerNomFichier(), dossier_ / "Neuve.KOR");
  EXPECT_TRUE(fs::exists(dossier_ / "Neuve.KOR"));

  DefinirChoixNomFichier(nullptr);
  DefinirAfficheurMessages(nullptr);
  DonnerServicesGestionnaireFichier() = {};
  LibererRegistreProduit();
  DefinirRepertoireRacineBases("");
}

}  // namespace
}  // namespace korvale
