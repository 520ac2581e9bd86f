#include "netbase/NetBase.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <tuple>

#include "FormatterEssai.h"
#include "foundation/objects/Fondation.h"
#include "foundation/system/BCFile.h"
#include "foundation/system/EcritureGroupee.h"
#include "foundation/system/ComparateursCles.h"
#include "netbase/ExceptionNet.h"
#include "netbase/NotificationsModification.h"
#include "netbase/VerificationNetBase.h"

namespace korvale {
namespace {

using essai::TDossierEssai;
using essai::TFormatterEssai;
using essai::TFormatterTableEssai;


struct TDescTable {
  std::string nom, code;
  int32_t taille;  // record size on file: ident + payload
};

// A base of tables whose memory record is: position, then the file record (ident, payload).
class TBaseEssai : public TNetBase {
 public:
  explicit TBaseEssai(std::vector<TDescTable> desc) : desc_(std::move(desc)) { handles_.reserve(64); }
  ~TBaseEssai() override {
    for (PXi& h : handles_) DetruireXi(h);
  }
  void DeclarerDonnees() override {
    ++declarations;
    for (PXi& h : handles_) DetruireXi(h);
    handles_.assign(desc_.size(), nullptr);
    for (size_t i = 0; i < desc_.size(); ++i) {
      const TDescTable& d = desc_[i];
      TNetXi* t = CreerNetXi(&handles_[i], 0, d.code, d.nom, d.taille);
      const size_t taille = static_cast<size_t>(d.taille);
      PXi* h = &handles_[i];
      TProceduresNetXi procedures;
      procedures.creation = [taille](TNetXi& table) {
        PXi& xi = *table.DonnerReferenceXi();
        CreerXi(xi, 0, static_cast<int32_t>(taille) + 4, 2);
        DefinirCleXi(xi, 1, 1, true);
        DefinirSegmentCleXi(xi, 1, 1, xi + 4, 4, ComparerCardinaux);
        DefinirCleXi(xi, 2, 1, false);
        DefinirSegmentCleXi(xi, 2, 1, xi, 4, ComparerCardinaux);
      };
      t->DefinirProceduresEvenements(procedures);
      t->DefinirProcedures(
          [taille](const uint8_t* f, uint8_t* m, uint8_t) {
            std::memcpy(m + 4, f, taille);
            return true;
          },
          [taille](const uint8_t* m, uint8_t* f, uint8_t) {
            std::memcpy(f, m + 4, taille);
            return true;
          },
          [h](uint32_t position) { return Chercher(*h, 2, 0, position); },
          [h](uint32_t ident) { return Chercher(*h, 1, 4, ident); });
      if (ajusterProcedures) {
        ajusterProcedures(t, procedures);
        t->DefinirProceduresEvenements(procedures);
      }
    }
  }
  static bool Chercher(PXi xi, int32_t cle, int decalage, uint32_t valeur) {
    std::memset(xi, 0, DonnerTailleArticleXi(xi));
    std::memcpy(xi + decalage, &valeur, 4);
    RechercherXi(xi, cle);
    return StatutXi == 1;
  }
  TNetXi* Table(int32_t i) { return static_cast<TNetXi*>(DonnerTableNetXi(i)); }
  // ident -> payload of every record of table i.
  std::map<uint32_t, std::string> Contenu(int32_t i) {
    std::map<uint32_t, std::string> m;
    PXi xi = Table(i)->DonnerXi();
    const size_t taille = static_cast<size_t>(desc_[static_cast<size_t>(i)].taille) - 4;
    EmpilerPositionXi(xi);
    for (bool ok = LirePremierXi(xi, 1); ok; ok = LireSuivantXi(xi, 1)) {
      uint32_t ident;
      std::memcpy(&ident, xi + 4, 4);
      m[ident] = std::string(reinterpret_cast<char*>(xi + 8), taille);
    }
    DepilerPositionXi(xi);
    return m;
  }
  void SignalerEchecLecture(int32_t genre, const TypeVersion&) override { echecLecture = genre; }
  TNetBase* CreerBaseVide() override { return new TBaseEssai(desc_); }

  int declarations = 0;
  int32_t echecLecture = -1;
  // Completes each table's event procedures as the tables are declared.
  std::function<void(TNetXi*, TProceduresNetXi&)> ajusterProcedures;

 private:
  std::vector<TDescTable> desc_;
  std::vector<PXi> handles_;
};

const TypeVersion kVersion{"", 2, 1, 0, 0};

class NetBase : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserFondation();
    InitialiserBaseReseau();
    DefinirNiveauNotification(0, true);
    TNetBase::DefinirVersionProgramme(kVersion);
    TNetFormatter::EnregistrerClasse(ClasseNetFormatter<TFormatterTableEssai>());
    TNetFormatter::EnregistrerClasse(ClasseNetFormatter<TFormatterEssai>());
  }
  void TearDown() override {
    TFormatterTableEssai::pendantEcriture = nullptr;
    TNetFormatter::RetirerClasse(ClasseNetFormatter<TFormatterTableEssai>());
    TNetFormatter::RetirerClasse(ClasseNetFormatter<TFormatterEssai>());
  }
  using PBase = std::unique_ptr<TBaseEssai, TLibererObjet>;
  PBase Nouvelle() { return PBase(new TBaseEssai(desc)); }
  PBase Creer() {
    PBase b = Nouvelle();
    b->DefinirVersion(kVersion, true);
    b->CreerBase(Nom(), {}, nullptr);
    return b;
  }
  PBase Ouvrir() {
    PBase b = Nouvelle();
    EXPECT_TRUE(b->LireDepuisFichier(Nom(), {}, nullptr));
    return b;
  }
  std::string Nom() const { return dossier / "base.SMP"; }
  static uint32_t CreerArticle(TNetXi* t, uint32_t ident, const std::string& charge) {
    std::vector<uint8_t> r(static_cast<size_t>(t->DonnerTailleArticleFichier()) + 4, 0);
    std::memcpy(r.data() + 4, &ident, 4);
    std::memcpy(r.data() + 8, charge.data(), std::min(charge.size(), r.size() - 8));
    uint32_t numero = 0;
    TErreur* e = t->Creer(r.data(), numero);
    EXPECT_EQ(e, nullptr) << (e ? e->DonnerMessage() : "");
    return numero;
  }

  TDossierEssai dossier{"netbase"};
  std::vector<TDescTable> desc{{"Eleves", "ELV", 12}, {"Classes", "CLA", 40}, {"Notes", "NOT", 5}};
};

TEST_F(NetBase, FilesAndTablesByNameAndNumber) {
  PBase b = Nouvelle();
  b->ChangerNomFichier(Nom());
  b->DefinirVersion(kVersion, true);
  ASSERT_EQ(b->DonnerNombreTables(), 3);
  EXPECT_EQ(b->DonnerNombreFichiers(), 4);  // control file first
  EXPECT_NE(dynamic_cast<TNetControleBase*>(b->DonnerFichier(0)), nullptr);
  EXPECT_EQ(b->DonnerTableNetXi(1)->DonnerNom(), "Classes");
  EXPECT_EQ(b->DonnerTableNetXi(1)->DonnerNumeroTable(), 1);
  EXPECT_EQ(b->DonnerTableNetXi(3), nullptr);
  EXPECT_EQ(b->RechercherTableNetXi("Notes"), b->DonnerTableNetXi(2));
  EXPECT_EQ(b->RechercherTableNetXi("notes"), nullptr);  // case-sensitive
  EXPECT_EQ(b->RechercherFichier(dossier / "BASE.cla"), b->DonnerFichier(2));  // case-blind
  EXPECT_EQ(b->DonnerFichier(2)->DonnerNomFichier(), dossier / "base.CLA");
  EXPECT_EQ(b->DonnerDonnee("eleves"), b->DonnerTableNetXi(0));
  // Same layout (only the build differs): no new declaration; another release: declared again.
  const int avant = b->declarations;
  b->DefinirVersion(TypeVersion{"", 2, 1, 0, 7}, true);
  EXPECT_EQ(b->declarations, avant);
  EXPECT_EQ(b->DonnerVersion().Construction, 7u);
  b->DefinirVersion(TypeVersion{"", 2, 2, 0, 0}, false);
  EXPECT_EQ(b->declarations, avant + 1);
  EXPECT_EQ(b->DonnerNombreTables(), 3);
  EXPECT_EQ(b->DonnerVersionFichier().Mineur, 1u);
  EXPECT_EQ(b->DonnerFichier(3)->DonnerNomFichier(), dossier / "base.NOT");
}

// Created, changed at random (in service and out), saved, reopened: the same records.
TEST_F(NetBase, RandomRoundTripKeepsEveryRecord) {
  std::mt19937 alea(1234);
  // Tour 1: out of service; tour 2: in service, nothing saved; tour 3: saved while active.
  for (int tour = 0; tour < 4; ++tour) {
    SCOPED_TRACE(tour);
    std::map<uint32_t, std::string> attendu[3];
    {
      PBase b = Creer();
      b->DonnerControle().DefinirEnService(tour != 1);
      if (tour == 3) {
        ASSERT_EQ(b->Activer(), 0);
      }
      uint32_t ident = 1;
      for (int i = 0; i < 300; ++i) {
        const int32_t n = static_cast<int32_t>(alea() % 3);
        TNetXi* t = b->Table(n);
        const int action = static_cast<int>(alea() % 4);
        if (action < 2 || attendu[n].empty()) {
          std::string charge(static_cast<size_t>(t->DonnerTailleArticleFichier() - 4), '\0');
          for (char& c : charge) c = static_cast<char>(alea());
          CreerArticle(t, ident, charge);
          attendu[n][ident++] = charge;
        } else {
          auto it = attendu[n].begin();
          std::advance(it, static_cast<long>(alea() % attendu[n].size()));
          ASSERT_TRUE(t->ChercherParIdent(it->first));
          const uint32_t numero = DonnerNumeroCourantXi(t->DonnerXi());
          if (action == 2) {
            ASSERT_EQ(t->Detruire(numero), nullptr);
            attendu[n].erase(it);
          } else {
            std::vector<uint8_t> r(t->DonnerXi(), t->DonnerXi() + DonnerTailleArticleXi(t->DonnerXi()));
            r[8] ^= 0x5A;
            ASSERT_EQ(t->Modifier(numero, r.data()), nullptr);
            it->second[0] = static_cast<char>(it->second[0] ^ 0x5A);
          }
        }
      }
      if (tour != 2) {
        TResultat* r = b->Enregistrer(nullptr, nullptr);
        ASSERT_EQ(r, nullptr) << r->DonnerMessage();
      }
      // Tour 2: in service, every change is already in its slot; nothing more is saved.
      b->Fermer(false);
    }
    PBase relue = Ouvrir();
    for (int32_t n = 0; n < 3; ++n) EXPECT_EQ(relue->Contenu(n), attendu[n]) << "table " << n;
    EXPECT_EQ(dossier.NombreFichiers(), 4u);
  }
}

TEST_F(NetBase, VerifyingFilesAgainstMemory) {
  PBase b = Creer();
  uint32_t dernier = 0;
  for (uint32_t i = 1; i <= 5; ++i) dernier = CreerArticle(b->Table(0), i, "abcdefgh");
  ASSERT_EQ(b->Table(0)->Detruire(dernier), nullptr);
  TTraceurTexte traceur;
  {
    TVerificateurNetFichiers v(b.get(), &traceur);
    EXPECT_TRUE(v.VerifierFichiers("Synchro"));
    EXPECT_EQ(traceur.Flux().Taille(), 0);
  }
  // One byte of slot 3 changed on disk.
  b->FermerFichiers();
  {
    std::fstream f(dossier / "base.ELV", std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(14 + 3 * 12 + 6);
    f.put('Z');
  }
  std::string trace;
  {
    TVerificateurNetFichiers v(b.get(), &traceur);
    bool appele = false;
    v.SurEchec = [&](const std::string&) { appele = true; };
    EXPECT_FALSE(v.VerifierFichiers("Synchro"));
    EXPECT_TRUE(appele);
    auto& m = static_cast<TFluxMemoire&>(traceur.Flux());
    trace = m.Texte();
  }
  EXPECT_NE(trace.find("Articles diff\xE9rents"), std::string::npos) << trace;
  EXPECT_NE(trace.find("Position = 3"), std::string::npos) << trace;
  EXPECT_NE(trace.find("D\xE9tail :"), std::string::npos) << trace;
}

TEST_F(NetBase, DetectionFailures) {
  const TClasseNetFormatter* classe = nullptr;
  TypeVersion v;
  struct Cas {
    std::string contenu, message;
  };
  std::string plusRecent("TT");
  for (uint32_t n : {2u, 2u, 0u}) plusRecent.append(reinterpret_cast<const char*>(&n), 4);
  const Cas cas[] = {
      {"", "Le fichier n'existe pas !"},
      {"ZZZZ", "Fichier invalide"},
      {plusRecent, "Lecture de base ult\xE9rieure impossible"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.message);
    std::remove(Nom().c_str());
    if (!c.contenu.empty()) std::ofstream(Nom(), std::ios::binary) << c.contenu;
    PBase b = Nouvelle();
    try {
      b->DetecterFormat(Nom(), classe, v);
      FAIL() << "no exception";
    } catch (const EExceptionNet& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    EXPECT_THROW(b->LireDepuisFichier(Nom(), {}, nullptr), EExceptionNet);
  }
}

TEST_F(NetBase, MissingTableFileIsNoErrorUnknownTableFormatAbandons) {
  {
    PBase b = Creer();
    CreerArticle(b->Table(0), 1, "x");
    b->Fermer(false);
  }
  std::remove((dossier / "base.CLA").c_str());
  {
    PBase b = Ouvrir();
    EXPECT_EQ(b->Contenu(0).size(), 1u);
    EXPECT_TRUE(b->Contenu(1).empty());
    b->Fermer(false);
  }
  std::ofstream(dossier / "base.NOT", std::ios::binary | std::ios::trunc) << "QQQQQQ";
  PBase b = Nouvelle();
  EXPECT_FALSE(b->LireDepuisFichier(Nom(), {}, nullptr));
  EXPECT_EQ(b->echecLecture, 7);
  EXPECT_FALSE(b->DonnerFichier(1)->EstOuvert());
}

// A save stopped half-way (the process dies while the second table is being written) leaves
// every file whole and the table being written as it was.
TEST_F(NetBase, SaveKilledHalfWayLeavesThePreviousBaseReadable) {
  {
    PBase b = Creer();
    CreerArticle(b->Table(0), 1, "avant");
    CreerArticle(b->Table(1), 2, "avant");
    b->Fermer(false);
  }
  const pid_t fils = ::fork();
  ASSERT_GE(fils, 0);
  if (fils == 0) {
    PBase b = Ouvrir();
    b->DonnerControle().DefinirEnService(false);
    CreerArticle(b->Table(0), 3, "apres");
    CreerArticle(b->Table(1), 4, "apres");
    TFormatterTableEssai::pendantEcriture = [](TNetXi* t) {
      if (t->DonnerNom() == "Classes") ::_exit(0);
    };
    b->Enregistrer(nullptr, nullptr);
    ::_exit(1);
  }
  int statut = 0;
  ::waitpid(fils, &statut, 0);
  ASSERT_TRUE(WIFEXITED(statut));
  ASSERT_EQ(WEXITSTATUS(statut), 0);
  PBase b = Ouvrir();
  EXPECT_EQ(b->Contenu(0).count(1), 1u);  // written whole before the stop, with its old record
  EXPECT_EQ(b->Contenu(1).size(), 1u);
  EXPECT_EQ(b->Contenu(1).count(2), 1u);
  EXPECT_EQ(dossier.NombreFichiers(), 4u);  // no temporary file left behind
}

// A save killed at each of its two stages, then the base opened again: the opening finishes or
// drops the save and leaves one entry in the base's journal naming what it did (an anomaly when
// a journal that is not the base's was in the way); an opening with nothing to recover leaves
// none.
TEST_F(NetBase, OpeningAfterAnInterruptedSaveLeavesOneJournalEntry) {
  struct TCas {
    const char* nom;
    void (*arreter)(const std::string& journal);  // in the child, before its save
    const char* attendu;                          // in the entry's detail
    const char* contenuTable0;                    // table 0's record 3 after the reopening
    TGraviteJournal gravite = TGraviteJournal::Avertissement;
    const char* description = "Reprise d'un enregistrement interrompu";
    size_t fichiers = 4;  // in the folder after the reopening
  };
  static std::string journalCas;
  static auto tuerPendantEcriture = [] {
    TFormatterTableEssai::pendantEcriture = [](TNetXi* t) {
      if (t->DonnerNom() == "Classes") ::_exit(0);
    };
  };
  const TCas cas[] = {
      {"killed while the files are written", [](const std::string&) { tuerPendantEcriture(); },
       // The main file holds the same bytes already: it is not written again, no temporary.
       "1 fichier temporaire supprim\xE9 : base.ELV.", nullptr},
      {"killed while the files are written, another program's journal beside", [](const std::string& journal) {
         // The unmarked form of earlier versions: nothing ties it to a save of this base.
         const std::string etranger = "KORVALE ECRITURE GROUPEE 1\nS\tbase.SMP\nFIN\t1\n";
         ASSERT_TRUE(TFile::EcrireEntier(journal, etranger.data(), etranger.size()));
         tuerPendantEcriture();
       }, "mis de c\xF4t\xE9 sous", nullptr, TGraviteJournal::Anomalie, "Reprise de l'enregistrement", 5},
      {"killed once the journal decided the save", [](const std::string& journal) {
         journalCas = journal;
         TEcritureGroupee::CrochetEssai().Installer("essai", [](TEcritureGroupee::TEtape etape, const std::string& fichier) {
           if (etape == TEcritureGroupee::TEtape::Renommage && fichier != journalCas) ::_exit(0);
           return 0;
         });
       }, "enregistrement interrompu termin\xE9 d'apr\xE8s le journal base.journal (2 fichiers remplac\xE9s)", "apres"},
      {"not killed", [](const std::string&) {}, nullptr, "apres"},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.nom);
    std::filesystem::remove_all(dossier.chemin);
    std::filesystem::create_directories(dossier.chemin);
    {
      PBase b = Creer();
      CreerArticle(b->Table(0), 1, "avant");
      b->Fermer(false);
    }
    const pid_t fils = ::fork();
    ASSERT_GE(fils, 0);
    if (fils == 0) {
      PBase b = Ouvrir();
      b->DonnerControle().DefinirEnService(false);
      CreerArticle(b->Table(0), 3, "apres");
      CreerArticle(b->Table(1), 4, "apres");
      c.arreter(TNetBase::DonnerNomJournal(Nom()));
      b->Enregistrer(nullptr, nullptr);
      ::_exit(0);
    }
    int statut = 0;
    ::waitpid(fils, &statut, 0);
    ASSERT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0);
    std::vector<std::tuple<TGraviteJournal, std::string, std::string>> entrees;
    PBase b = Nouvelle();
    b->SurJournal = [&](TGraviteJournal g, const std::string& d, const std::string& t) { entrees.emplace_back(g, d, t); };
    ASSERT_TRUE(b->LireDepuisFichier(Nom(), {}, nullptr));
    if (c.attendu) {
      ASSERT_EQ(entrees.size(), 1u);
      EXPECT_EQ(std::get<0>(entrees[0]), c.gravite);
      EXPECT_EQ(std::get<1>(entrees[0]), c.description);
      EXPECT_NE(std::get<2>(entrees[0]).find(c.attendu), std::string::npos) << std::get<2>(entrees[0]);
      // It names the base, and every temporary removal in the same entry.
      EXPECT_EQ(std::get<2>(entrees[0]).rfind(Nom() + " : ", 0), 0u) << std::get<2>(entrees[0]);
      if (!c.contenuTable0) {
        EXPECT_NE(std::get<2>(entrees[0]).find(" temporaire"), std::string::npos);
      }
    } else {
      EXPECT_TRUE(entrees.empty());
    }
    const std::map<uint32_t, std::string> table0 = b->Contenu(0);
    EXPECT_EQ(table0.count(3), c.contenuTable0 ? 1u : 0u);
    EXPECT_EQ(dossier.NombreFichiers(), c.fichiers);  // nothing left of the interrupted save
    b->Fermer(false);
  }
}

TEST_F(NetBase, CopiesAndSaveAs) {
  PBase b = Creer();
  CreerArticle(b->Table(0), 1, "un");
  TErreur* e = b->EnregistrerUneCopieSous(dossier / "base.SMP");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->DonnerMessage(), "Appel EnregistrerUneCopieSous avec m\xEAme fichier que la base source");
  ASSERT_EQ(b->EnregistrerUneCopieSous(dossier / "copie.SMP"), nullptr);
  EXPECT_EQ(b->DonnerNomFichier(), Nom());
  ASSERT_EQ(b->CopierSous(dossier / "ancien"), nullptr);
  b->EnregistrerSous({}, nullptr, dossier / "autre.SMP");
  EXPECT_EQ(b->DonnerNomFichier(), dossier / "autre.SMP");
  EXPECT_TRUE(b->DonnerFichier(1)->EstOuvert());
  b->Fermer(false);
  EXPECT_THROW(b->EnregistrerSous({}, nullptr, ""), EExceptionAbandonUtilisateur);
  // Each copy switched its files at once: no journal nor temporary file is left.
  for (auto& f : std::filesystem::directory_iterator(dossier.chemin)) {
    const std::string n = f.path().filename().string();
    EXPECT_TRUE(n.find(".journal") == std::string::npos && n.back() != '~') << n;
  }
  for (const char* nom : {"copie.SMP", "ancien.SMP", "autre.SMP"}) {
    SCOPED_TRACE(nom);
    PBase c = Nouvelle();
    ASSERT_TRUE(c->LireDepuisFichier(dossier / nom, {}, nullptr));
    EXPECT_EQ(c->Contenu(0).size(), 1u);
  }
}

TEST_F(NetBase, OpenModesFallBackInOrder) {
  { PBase b = Creer(); }
  PBase tenue = Ouvrir();  // holds every file read-write
  struct TBaseModes : TBaseEssai {
    using TBaseEssai::TBaseEssai;
    std::vector<std::pair<uint8_t, uint8_t>> echecs;
    void SignalerEchecOuverture(uint8_t mode, uint8_t suivant, const std::vector<TNetFichier*>&) override {
      echecs.emplace_back(mode, suivant);
    }
  };
  std::unique_ptr<TBaseModes, TLibererObjet> b(new TBaseModes(desc));
  EXPECT_TRUE(b->LireDepuisFichier(Nom(), {GOF_LectureEcriture, GOF_LectureSeule}, nullptr));
  EXPECT_EQ(b->DonnerModeOuverture(), GOF_LectureSeule);
  ASSERT_EQ(b->echecs.size(), 1u);
  EXPECT_EQ(b->echecs[0], std::make_pair(uint8_t(GOF_LectureEcriture), uint8_t(GOF_LectureSeule)));
}

TEST_F(NetBase, ActivationAndOperations) {
  PBase b = Creer();
  EXPECT_EQ(b->Activer(), 0);
  EXPECT_TRUE(b->EstActivee());
  EXPECT_TRUE(b->Table(2)->EstActif());
  EXPECT_EQ(b->Desactiver(), 0);
  EXPECT_FALSE(b->Table(2)->EstActif());
  b->CommencerOperation(OP_SansIdentifiant);
  EXPECT_EQ(b->DonnerIdentifiantFichier(), "");
  b->TerminerOperation(OP_SansIdentifiant);
  EXPECT_FALSE(b->DonnerIdentifiantFichier().empty());  // set by the creation's save
  // Only the declared files are deleted.
  std::ofstream(dossier / "base.ZZ") << "x";
  b->Fermer(false);
  EXPECT_TRUE(b->SupprimerFichiers());
  EXPECT_EQ(dossier.NombreFichiers(), 1u);
}

// --- Control object and work session ---

struct TCompteur : TObjetAbonne {
  TCompteur() : TObjetAbonne(nullptr, false) {}
  std::vector<TypeEventId> recus;
  bool TraiterEvenement(TObject*, TypeEventId id, void*) override {
    recus.push_back(id);
    return true;
  }
};

TEST_F(NetBase, ModificationCountPublishesOnlyAtTheEdges) {
  TNetControleBase controle(nullptr, nullptr);
  TCompteur abonne;
  controle.Abonner(&abonne, {EvtControleBase::DebutModification, EvtControleBase::FinModification});
  controle.CommencerModification(0, false, 2);
  controle.CommencerModification(0, false, 1);
  EXPECT_EQ(DonnerNiveauNotification(), 2);  // never lowered
  EXPECT_EQ(controle.DonnerNombreModifications(), 2);
  controle.TerminerModification(false);
  EXPECT_EQ(abonne.recus, std::vector<TypeEventId>{EvtControleBase::DebutModification});
  controle.TerminerModification(false);
  EXPECT_EQ(abonne.recus.size(), 2u);
  EXPECT_EQ(DonnerNiveauNotification(), 0);
  controle.TerminerModification(false);  // unbalanced: ignored
  EXPECT_EQ(abonne.recus.size(), 2u);
  for (int i = 0; i < 3; ++i) controle.CommencerModification(0, false, 0);
  controle.TerminerModification(true);
  EXPECT_EQ(controle.DonnerNombreModifications(), 0);
  EXPECT_EQ(abonne.recus.size(), 4u);
  controle.Desabonner(&abonne);
}

TEST_F(NetBase, SessionOpensOnlyWhenItsClassAllows) {
  struct TSessionOuvrable : TNetSessionDeTravail {
    using TNetSessionDeTravail::TNetSessionDeTravail;
    bool PeutOuvrir() const override { return true; }
  };
  TNetSessionDeTravail generique(nullptr);
  generique.Ouvrir();
  EXPECT_FALSE(generique.EstOuverte());
  TSessionOuvrable session(nullptr);
  TCompteur abonne;
  session.Abonner(&abonne, {EvtControleBase::Session});
  session.Ouvrir();
  session.Ouvrir();
  EXPECT_TRUE(session.EstOuverte());
  session.Fermer();
  EXPECT_EQ(abonne.recus.size(), 2u);
  session.Desabonner(&abonne);
  EXPECT_EQ(DefinirEtatConnexion(1), 1);
  EXPECT_EQ(DonnerEtatConnexion(), 1);
  DefinirEtatConnexion(0);
}

TEST_F(NetBase, ActivationOperationSuspendsAndResumesTheFiles) {
  PBase b = Creer();
  ASSERT_EQ(b->Activer(), 0);
  // The tables were activated by the base, not through their files.
  for (int32_t i = 0; i < 3; ++i) ASSERT_TRUE(b->Table(i)->EstActif());
  b->CommencerOperation(OP_Activation);
  for (int32_t i = 0; i < 3; ++i) EXPECT_FALSE(b->Table(i)->EstActif()) << i;
  for (int32_t i = 0; i < b->DonnerNombreFichiers(); ++i) EXPECT_FALSE(b->DonnerFichier(i)->EstActif()) << i;
  b->CommencerOperation(OP_Activation);  // already running: nothing
  b->TerminerOperation(OP_Activation);
  for (int32_t i = 0; i < 3; ++i) EXPECT_TRUE(b->Table(i)->EstActif()) << i;
  for (int32_t i = 0; i < b->DonnerNombreFichiers(); ++i) EXPECT_TRUE(b->DonnerFichier(i)->EstActif()) << i;
  b->TerminerOperation(OP_Activation);  // not running: nothing
  EXPECT_TRUE(b->Table(0)->EstActif());
  EXPECT_EQ(b->Desactiver(), 0);
  b->Fermer(false);
}

TEST_F(NetBase, ReinitialiserEmptiesTheTablesForTheProgramVersion) {
  PBase b = Creer();
  CreerArticle(b->Table(0), 1, "Xa");
  CreerArticle(b->Table(2), 2, "N");
  const int declarees = b->declarations;

  // Same version: the tables stay declared and are emptied.
  b->Reinitialiser();
  EXPECT_EQ(b->declarations, declarees);
  for (int32_t i = 0; i < 3; ++i) {
    ASSERT_NE(b->Table(i)->DonnerXi(), nullptr) << i;
    EXPECT_TRUE(b->Contenu(i).empty()) << i;
  }

  // A newer program: the tables are declared again for it, and it becomes the file version.
  const TypeVersion nouvelle{"", 2, 2, 0, 0};
  TNetBase::DefinirVersionProgramme(nouvelle);
  b->Reinitialiser();
  EXPECT_EQ(b->declarations, declarees + 1);
  EXPECT_EQ(b->DonnerVersion().Mineur, 2u);
  EXPECT_EQ(b->DonnerVersionFichier().Mineur, 2u);
  EXPECT_NE(b->Table(1)->DonnerXi(), nullptr);

  // A table that cannot be made: the others' data are released and the failure goes on.
  TProceduresNetXi echec;
  echec.creation = [](TNetXi&) { throw Exception("creation impossible"); };
  b->Table(2)->DefinirProceduresEvenements(echec);
  EXPECT_THROW(b->Reinitialiser(), Exception);
  TNetBase::DefinirVersionProgramme(kVersion);
  EXPECT_EQ(b->declarations, declarees + 1);
  EXPECT_EQ(b->Table(0)->DonnerXi(), nullptr);
  EXPECT_EQ(b->Table(1)->DonnerXi(), nullptr);
  b->Fermer(false);
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

// Flags records whose payload starts with 'X'; counts its calls.
struct TVerifX : TVerificationArticle {
  TNetXi* table;
  std::string nom;
  int* appels;
  TVerifX(TNetXi* t, std::string n, int* a) : table(t), nom(std::move(n)), appels(a) {}
  TResultat* Verifier(TOptionsVerification*) override {
    ++*appels;
    return table->DonnerXi()[8] == 'X' ? new TErreur(nom + " faux") : nullptr;
  }
};

TEST_F(NetBase, ArticleVerificationRuns) {
  PBase b = Creer();
  TNetXi* t = b->Table(0);
  int appelsA = 0, appelsB = 0;
  t->AjouterVerification(new TVerifX(t, "A", &appelsA));
  t->AjouterVerification(new TVerifX(t, "B", &appelsB));
  CreerArticle(t, 1, "Xa");
  CreerArticle(t, 2, "ok");
  CreerArticle(t, 3, "Xc");
  TOptionsVerification globale(OV_Globale, 0x0F, false);
  TResultat* r = t->VerifierArticles(&globale);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->DonnerMessage(), "Erreur Verification Articles : Eleves\r\nA faux\r\nA faux");
  EXPECT_EQ(appelsB, 1);  // stop on error: B runs only on the sound record
  EXPECT_EQ(appelsA, 3);
  EXPECT_EQ(t->DonnerArticlesAVerifier(), nullptr);  // a full run keeps no list
  // Partial runs: the first sees everything, the next only what changed since.
  TOptionsVerification partielle(OV_Partielle, OptionVerification(OV_AvecTrace), false);
  r = t->VerifierArticles(&partielle);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(appelsB, 4);
  ASSERT_NE(t->DonnerArticlesAVerifier(), nullptr);
  EXPECT_TRUE(t->DonnerArticlesAVerifier()->empty());
  const uint32_t n4 = CreerArticle(t, 4, "Xd");
  ASSERT_TRUE(t->ChercherParIdent(3));
  ASSERT_EQ(t->Detruire(DonnerNumeroCourantXi(t->DonnerXi())), nullptr);
  EXPECT_EQ(*t->DonnerArticlesAVerifier(), std::set<uint32_t>{n4});
  appelsA = 0;
  r = t->VerifierArticles(&partielle);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(appelsA, 1);
  EXPECT_EQ(r->DonnerMessage(), "Erreur Verification Articles : Eleves\r\nA faux\r\nB faux");
  TOptionsVerification autre(2, 0x0F, false);
  EXPECT_EQ(t->VerifierArticles(&autre), nullptr);
}

// The base, its tables and its files answer IVerifiable through their own lists: a disabled
// list or options it does not accept verify nothing, and a run that finds errors disables the
// base's verification until someone enables it again.
TEST_F(NetBase, VerificationFollowsTheVerifiableLists) {
  PBase b = Creer();
  TNetXi* t = b->Table(0);
  int appels = 0;
  t->AjouterVerification(new TVerifX(t, "V", &appels));
  CreerArticle(t, 1, "Xa");
  auto verifiable = [](TObjetInterfacable* o) { return Supports<IVerifiable>(static_cast<IInterface*>(o)); };
  IPtr<IVerifiable> deBase = verifiable(b.get());
  ASSERT_TRUE(deBase);
  EXPECT_TRUE(verifiable(t));
  EXPECT_TRUE(verifiable(b->DonnerFichier(1)));
  // The control object's and the session's interfaces answer through the base as well.
  EXPECT_EQ(Supports<IControleBase>(static_cast<IInterface*>(b.get())).get(),
            static_cast<IControleBase*>(&b->DonnerControle()));
  EXPECT_EQ(Supports<ISessionDeTravail>(static_cast<IInterface*>(b.get())).get(), &b->DonnerSession());
  // A table hands out the control object it was made with.
  EXPECT_EQ(Supports<IControleBase>(static_cast<IInterface*>(t)).get(),
            static_cast<IControleBase*>(&b->DonnerControle()));
  // The base joined the verification service for its life.
  EXPECT_FALSE(AjouterAuServiceInterfaces<TSingletonVerifiables>(static_cast<IInterface*>(b.get())));

  TOptionsVerification toutes(OV_Globale, 0x0F, false);
  deBase->DefinirOptions(OV_Globale, OptionVerification(OV_AvecMessage));
  TOptionsVerification sansMessage(OV_Globale, 0x07, false);
  EXPECT_EQ(b->Verifier(&sansMessage), nullptr);
  EXPECT_EQ(appels, 0);
  deBase->DefinirOptions(OV_Globale, 0x0F);

  // The table's own list: disabled, or not accepting the bits asked, verifies nothing.
  t->AnnulerVerification();
  EXPECT_EQ(t->VerifierArticles(&toutes), nullptr);
  t->DonnerVerifiable().DefinirVerificationActive(true);
  t->DonnerVerifiable().DefinirOptions(OV_Globale, OptionVerification(OV_AvecMessage));
  EXPECT_EQ(t->VerifierArticles(&sansMessage), nullptr);
  EXPECT_EQ(appels, 0);
  t->DonnerVerifiable().DefinirOptions(OV_Globale, 0x0F);

  std::vector<int32_t> enErreur;
  TResultat* r = b->Verifier(&toutes, &enErreur);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(appels, 1);
  EXPECT_EQ(enErreur, std::vector<int32_t>{0});
  EXPECT_FALSE(deBase->EstVerificationActive());
  EXPECT_EQ(b->Verifier(&toutes), nullptr);
  EXPECT_EQ(appels, 1);
  deBase->DefinirVerificationActive(true);
  EXPECT_NE(b->Verifier(&toutes), nullptr);
  EXPECT_EQ(appels, 2);
  b->Fermer(false);
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

struct TCibleFusion : TNetXi {
  using TNetXi::TNetXi;
  std::vector<uint32_t> vus;
  TErreur* FusionnerArticle(uint32_t numero, TOptionsFusion&) override {
    vus.push_back(numero);
    return numero == 2 ? new TErreur("deux") : nullptr;
  }
};

TEST_F(NetBase, MergeWalkAndPendingWrites) {
  PBase b = Creer();
  TNetXi* source = b->Table(0);
  std::vector<uint32_t> numeros;
  for (uint32_t i = 1; i <= 3; ++i) numeros.push_back(CreerArticle(source, i, "m"));
  // The in-service writes left one pending file: the table's.
  EXPECT_EQ(b->DonnerFichiersEnAttente(), std::vector<TNetFichier*>{source->DonnerFichier()});
  EXPECT_TRUE(b->ViderEcrituresEnAttente());
  EXPECT_TRUE(b->DonnerFichiersEnAttente().empty());

  PXi sansTable = nullptr;
  TCibleFusion cible(&sansTable, 8, "Cible", 14, 0, nullptr);
  for (uint8_t mode : {uint8_t{0}, uint8_t{2}, uint8_t{9}}) {
    TOptionsFusion options{mode, nullptr, source, &cible};
    EXPECT_EQ(source->TraiterFusion(options), nullptr);
  }
  EXPECT_TRUE(cible.vus.empty());  // modes outside {1, 3} do nothing
  TOptionsFusion options{1, nullptr, source, &cible};
  TResultat* r = source->TraiterFusion(options);
  EXPECT_EQ(cible.vus, numeros);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->DonnerMessage(), "Erreur pendant la fusion");
  EXPECT_EQ(r->NombreSousResultats(), 1);
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

TEST_F(NetBase, TablesBoundByClassAndPlainHandles) {
  PBase b = Nouvelle();
  b->ChangerNomFichier(Nom());
  PXi table = nullptr, simple = nullptr;
  auto* t = new TNetXi(b.get(), &table, 16, "Versionnee", "VER", 0, b.get());
  EXPECT_EQ(b->CreerNetXiDeClasse(t, &table), t);  // owned by the base from now on
  EXPECT_EQ(b->RechercherTableNetXi("Versionnee"), t);
  EXPECT_EQ(t->DonnerFichier()->DonnerNomFichier(), dossier / "base.VER");
  CreerXi(simple, 0, 8, 1);
  EXPECT_EQ(b->CreerNetXiDeClasse(nullptr, &simple), nullptr);
  b->LibererDonnees();
  EXPECT_EQ(simple, nullptr);
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

// Reactivation gives the tables back what they held when the base was activated; deactivation
// drops that snapshot, so a later reactivation has nothing to give back.
TEST_F(NetBase, ReactivationRestoresTheActivationSnapshot) {
  PBase b = Creer();
  TNetXi* t = b->Table(1);
  auto compteur = [t](uint32_t valeur) {
    TInfoNetXi info;
    info.compteur = valeur;
    t->LireInfoTable(&info);
  };
  compteur(17);
  ASSERT_EQ(b->Activer(), 0);
  compteur(99);
  TCompteur abonne;
  b->Abonner(&abonne, {EvtNetBase::AvantReactivation, EvtNetBase::ApresReactivation});
  b->Reactiver(true);
  EXPECT_EQ(t->DonnerCompteurIdent(), 17u);
  EXPECT_TRUE(b->EstActivee());
  EXPECT_EQ(abonne.recus, (std::vector<TypeEventId>{EvtNetBase::AvantReactivation, EvtNetBase::ApresReactivation}));
  compteur(42);
  b->Reactiver(true);  // the snapshot went with the first reactivation
  EXPECT_EQ(t->DonnerCompteurIdent(), 42u);
  b->Reactiver(false);
  EXPECT_FALSE(b->EstActivee());
  b->Reactiver(true);  // not activated: nothing happens
  EXPECT_FALSE(b->EstActivee());
  b->Desabonner(&abonne);
  b->Fermer(false);
}

// The item-treatment events carry the item and let a subscriber answer a result.
TEST_F(NetBase, ItemTreatmentEventsAnswerTheSubscribersResult) {
  struct TRefus : TObjetAbonne {
    TRefus() : TObjetAbonne(nullptr, false) {}
    TCustomNetDonnee* vu = nullptr;
    bool TraiterEvenement(TObject*, TypeEventId id, void* donnees) override {
      auto* t = static_cast<TTraitementDonnee*>(donnees);
      vu = t->Donnee;
      if (id == EvtNetBase::AvantTraitementDonnee) t->Resultat = 3;
      return true;
    }
  } abonne;
  PBase b = Creer();
  b->Abonner(&abonne, {EvtNetBase::AvantTraitementDonnee, EvtNetBase::ApresTraitementDonnee});
  TTraitementDonnee avant{b->Table(0), 0};
  EXPECT_EQ(b->SignalerAvantTraitementDonnee(avant), 3);
  EXPECT_EQ(abonne.vu, b->Table(0));
  TTraitementDonnee apres{b->Table(2), 0};
  EXPECT_EQ(b->SignalerApresTraitementDonnee(apres), 0);
  EXPECT_EQ(abonne.vu, b->Table(2));
  b->Desabonner(&abonne);
  b->Fermer(false);
}

// Verification yields between tables when messages wait, unless a full run is asked.
TEST_F(NetBase, VerificationStopsEarlyWhenMessagesWait) {
  PBase b = Creer();
  std::vector<int> appels(3, 0);
  for (int32_t i = 0; i < 3; ++i) {
    TNetXi* t = b->Table(i);
    t->AjouterVerification(new TVerifX(t, "V", &appels[static_cast<size_t>(i)]));
    CreerArticle(t, 1, "ok");
  }
  int sondages = 0;
  b->MessagesEnAttente = [&] { return ++sondages >= 2; };  // a message arrives during table 1
  TOptionsVerification partielle(OV_Globale, OptionVerification(OV_AvecTrace), false);
  EXPECT_EQ(b->Verifier(&partielle), nullptr);
  EXPECT_EQ(appels, (std::vector<int>{1, 1, 0}));
  // Bit 0x10 counts only once the base's verifiable list accepts it.
  b->DonnerVerifiable().AjouterOptions(OV_Globale, 0x10);
  for (const uint8_t complete : {uint8_t{0x01}, uint8_t{0x14}}) {
    appels.assign(3, 0);
    TOptionsVerification options(OV_Globale, complete, false);
    EXPECT_EQ(b->Verifier(&options), nullptr);
    EXPECT_EQ(appels, (std::vector<int>{1, 1, 1})) << int(complete);
  }
  b->Fermer(false);
}

// A read from the disk holds the change notices while the base is served and gives the level
// back; tables of which nothing was read get their after-load treatment, the others do not.
TEST_F(NetBase, ReadHoldsNoticesAndTreatsTablesWithoutData) {
  {
    PBase b = Creer();
    CreerArticle(b->Table(0), 1, "x");
    b->Fermer(false);
  }
  std::remove((dossier / "base.CLA").c_str());
  PBase b = Nouvelle();
  std::vector<std::string> traitees;
  uint8_t niveauPendantLecture = 0xFF;
  b->ajusterProcedures = [&](TNetXi* t, TProceduresNetXi& p) {
    p.apresChargementFichier = [&traitees, t] {
      traitees.push_back(t->DonnerNom());
      return false;
    };
    p.apresLecture = [&](const uint8_t*, const uint8_t*) { niveauPendantLecture = DonnerNiveauNotification(); };
  };
  ASSERT_TRUE(b->DonnerControle().EstEnService());
  DefinirNiveauNotification(1, true);
  ASSERT_TRUE(b->LireDepuisFichier(Nom(), {}, nullptr));
  EXPECT_EQ(niveauPendantLecture, 2);
  EXPECT_EQ(DonnerNiveauNotification(), 1);
  EXPECT_EQ(b->Contenu(0).size(), 1u);
  // The open reads inside the read-with-operation, whose caller treats the tables itself.
  EXPECT_TRUE(traitees.empty());
  b->Fermer(false);
  // A read of its own treats them.
  PBase c = Nouvelle();
  c->ajusterProcedures = b->ajusterProcedures;
  c->DefinirVersion(kVersion, true);
  c->ChangerNomFichier(Nom(), false);
  ASSERT_TRUE(c->OuvrirFichiers({GOF_LectureEcriture}));
  c->InitialiserDonnees();
  niveauPendantLecture = 0xFF;
  TResultat* r = c->LireBase(nullptr, nullptr);
  EXPECT_EQ(r, nullptr) << (r ? r->DonnerMessage() : "");
  EXPECT_EQ(niveauPendantLecture, 2);
  EXPECT_EQ(DonnerNiveauNotification(), 1);
  EXPECT_EQ(c->Contenu(0).size(), 1u);
  EXPECT_EQ(traitees, std::vector<std::string>{"Classes"});
  DefinirNiveauNotification(0, true);
  c->Fermer(false);
}

// A modification left open before a creation is closed, so the creation's saves are no saves
// in service.
TEST_F(NetBase, CreationStartsWithNoModificationOpen) {
  PBase b = Nouvelle();
  b->DefinirVersion(kVersion, true);
  std::vector<std::string> anomalies;
  b->SurJournal = [&](TGraviteJournal, const std::string&, const std::string& texte) { anomalies.push_back(texte); };
  b->DonnerControle().CommencerModification(0, false, 0);
  b->CreerBase(Nom(), {}, nullptr);
  EXPECT_FALSE(b->DonnerControle().EstEnModification());
  EXPECT_TRUE(anomalies.empty());
  b->Fermer(false);
}

// The connected user's parameters go to "base.<code>" at each save with parameters and at a
// close that asks for it; a code that could not name a file of the folder writes nothing.
TEST_F(NetBase, UserParametersFileIsNamedAfterTheConnectedUser) {
  struct TBaseParametres : TBaseEssai {
    using TBaseEssai::TBaseEssai;
    bool AvecParametresUtilisateurs() override { return true; }
    int32_t EcrireParametresUtilisateur(IFormatter& f) override {
      ++ecritures;
      return dynamic_cast<IBinaryFormatter&>(f).EcrireInteger(ecritures);
    }
    int32_t ecritures = 0;
  };
  std::string code = "ABCDE";
  TNetBase::FournisseurCodeUtilisateur().Installer("essai", [&] { return code; });
  std::unique_ptr<TBaseParametres, TLibererObjet> b(new TBaseParametres(desc));
  b->DefinirVersion(kVersion, true);
  b->CreerBase(Nom(), {}, nullptr);  // saves twice, with the parameters
  EXPECT_EQ(b->DonnerNomFichierParametres(), dossier / "base.ABCD");
  std::string contenu;
  ASSERT_TRUE(TFile::LireContenu(dossier / "base.ABCD", contenu));
  EXPECT_EQ(contenu, std::string("\x02\0\0\0", 4));
  for (const std::string mauvais : {"", ".", "..", "a/b", "a\\b"}) {
    code = mauvais;
    EXPECT_EQ(b->DonnerNomFichierParametres(), "") << mauvais;
    EXPECT_FALSE(b->EcrireParametresUtilisateurs()) << mauvais;
  }
  const size_t fichiers = dossier.NombreFichiers();
  code = "XY";
  b->Fermer(true);
  EXPECT_EQ(dossier.NombreFichiers(), fichiers + 1);
  EXPECT_TRUE(TFile::LireContenu(dossier / "base.XY", contenu));
  TNetBase::FournisseurCodeUtilisateur().Retirer("essai");
}

}  // namespace
}  // namespace korvale
