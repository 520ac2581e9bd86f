#pragma once
// A served base for the timetable imports' tests: the courses, their contents and the
// correspondences registered (and the base information journal unless a
// test says otherwise), the event journal in the test's folder and the messages answered by the
// test; the base's tables and files can be taken whole, to show that a failed import left them
// as they were. The import's state and hooks are put back after each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "domain/orders/KorOrdreReseau.h"
#include "domain/orientation/homework/KorContenuDeCours.h"
#include "domain/reference/KorCorrespondance.h"
#include "domain/reference/KorDiscipline.h"
#include "domain/reference/KorInformationBase.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/structure/KorCours.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "exchange/bases/ImportCoursEmploiDuTemps.h"
#include "exchange/bases/ImportEmploiDuTemps.h"
#include "exchange/bases/ReassociationCahiersDeTextes.h"
#include "foundation/objects/Flux.h"
#include "foundation/text/BinaryFormatter.h"
#include "netbase/NetFichier.h"
#include "network/orders/OrdreReseau.h"
#include "platform/AffichageMessage.h"
#include "server/JournalEvenements.h"
#include "tests/domain/reference/ServiceDeTest.h"
#include "tests/exchange/BaseEnOctetsDeTest.h"

namespace korvale::essai {

class BaseEmploiDuTempsDeTest : public ScolariteDeTest {
 protected:
  struct TAfficheurEssai : IAfficheurMessages {
    int32_t reponse = reponseOui;
    std::vector<std::string> messages;
    int32_t Afficher(const std::string& m, const std::string&, int32_t, uint32_t) override {
      messages.push_back(m);
      return reponse;
    }
    void AfficherDiffere(const std::string&, const std::string&, int32_t, uint8_t) override {}
  };
  void AvantBase() override {
    ScolariteDeTest::AvantBase();
    crochetsCours_ = CrochetsCours();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserCours();
    InitialiserContenuDeCours();
    InitialiserCorrespondance();
    if (avecJournalBase) InitialiserInformationBase();
  }
  void SetUp() override {
    ScolariteDeTest::SetUp();
    std::filesystem::create_directories(dossier.chemin / "journal");
    DefinirDossierJournal(dossier / "journal");
    DeclarerCategorieJournal("Base", "Base", "", 0, true);
    DefinirAfficheurMessages(&afficheur);
  }
  void TearDown() override {
    DetruireTablesImportation();
    ServicesImportEmploiDuTemps().LireSource.Vider();
    ServicesImportEntites().Usage.Vider();
    ServicesFicheCorrespondanceCahierTexte().Executer.Vider();
    EtatImportEntites() = {};
    EtatImportCours() = {};
    MotifsRefusImport() = 0;
    DefinirAfficheurMessages(nullptr);
    LibererJournalEvenements();
    ScolariteDeTest::TearDown();
    for (uint32_t famille : {0x460000u, 0x470000u, 0x670000u, 0x4B0000u, 0x700000u, 0x910000u})
      EnregistrerFamilleRequetes(famille, 0, nullptr);
    CrochetsCours() = crochetsCours_;
  }

  std::string Memoire() const { return BaseEnMemoire(*base); }
  std::map<std::string, std::string> Disque() const { return BaseSurDisque(*base, dossier.chemin); }
  static std::vector<std::string> Informations() {
    std::vector<std::string> codes;
    ParcourirInformationsBase([&] { return codes.push_back(InformationBaseCourante().Code.Lire()), false; });
    return codes;
  }
  static std::string JournalEvenements() {
    DonnerJournalEvenements().Fermer();
    std::ifstream f(DonnerJournalEvenements().DonnerNomFichier(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }

  TAfficheurEssai afficheur;
  // The base information journal: without it, a failed import leaves the base's bytes as they
  // were (with it, its entry is the one change).
  bool avecJournalBase = true;

 private:
  TCrochetsCours crochetsCours_;
};

}  // namespace korvale::essai
