/*
 * Runs the product's import of the seven school files from the file window to the transfer, the
 * save and the journal. The fixture writes edited copies of the test data into its own folder and
 * installs handlers that answer the windows in place of a user. The base under test swaps two
 * record classes for ones that only note an ordering field, so the transfer order can be read
 * back. Those notes sit in a static map that outlives each import and each fixture, so it has to
 * be emptied before every test.
 */
#include "exchange/national/BaseDbXMLSconetKOR.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "domain/reference/KorInformationBase.h"
#include "exchange/EchangesDeTest.h"
#include "exchange/national/FicheImportSconet.h"
#include "foundation/system/Registre.h"
#include "netbase/domain/GestionnaireFichier.h"
#include "netbase/domain/NettoyageBase.h"
#include "platform/BaseRegistre.h"
#include "tests/exchange/BaseEnOctetsDeTest.h"
#include "tests/exchange/CorrespondancesDeTest.h"
#include "tests/SourcesEssai.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;
using test::TDossierEchanges;
using test::TMessagesEchanges;

// A product record that notes the field its table is ordered on as it is transferred.
class TArticleOrdreEssai : public TArticleDbSconet {
 public:
  using TArticleDbSconet::TArticleDbSconet;
  // Answers success without calling the parent's transfer, so rows of these two tables are noted
  // and go no further. The field read depends on the table: TypeStructure for EleveStructures,
  // RespLegal for the other class.
  TErreurStatut* TransfererDansBase() override {
    const std::string nom = ClasseSconet().Description.Nom;
    Ordres[nom].push_back(Valeur(nom == "EleveStructures" ? "TypeStructure" : "RespLegal").Texte);
    return nullptr;
  }
  static inline std::map<std::string, std::vector<std::string>> Ordres;
};

// Both class objects are built once and reuse the registered descriptions, so only the record type
// differs from the real class. A name other than EleveStructures gets the guardian link class,
// which is why the caller filters names first.
const TClasseArticleSconet& ClasseOrdreEssai(const std::string& nom) {
  static const TClasseArticleSconetProduit<TArticleOrdreEssai> structures(ClasseArticleSconet("EleveStructures").Description);
  static const TClasseArticleSconetProduit<TArticleOrdreEssai> liens(ClasseArticleSconet("RespResponsableEleve").Description);
  return nom == "EleveStructures" ? structures : liens;
}

class TBaseKOREssai : public TBaseDbXMLSconetKOR {
 public:
  using TBaseDbXMLSconetKOR::TBaseDbXMLSconetKOR;
  // Only the record class is replaced; the table is still made by the tested base, so any ordering
  // it sets up applies to the noting records as well.
  TTableDbXML* AdapterDefinitionTable(const TClasseArticleSconet& classe) override {
    const std::string nom = classe.Description.Nom;
    if (nom == "EleveStructures" || nom == "RespResponsableEleve")
      return TBaseDbXMLSconetKOR::AdapterDefinitionTable(ClasseOrdreEssai(nom));
    return TBaseDbXMLSconetKOR::AdapterDefinitionTable(classe);
  }
};

std::string LireTexteEssai(const fs::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Changes the first occurrence only. A missing `avant` marks the test failed but returns the text
// unchanged, because a fatal assertion cannot be used in a function that returns a value.
std::string Remplacer(std::string texte, const std::string& avant, const std::string& apres) {
  const auto p = texte.find(avant);
  EXPECT_NE(p, std::string::npos) << avant;
  if (p != std::string::npos) texte.replace(p, avant.size(), apres);
  return texte;
}

class BaseDbXMLSconetKORTest : public essai::CorrespondancesDeTest {
 protected:
  void InitialiserTables() override {
    CorrespondancesDeTest::InitialiserTables();
    InitialiserInformationBase();
    registre_ = std::make_unique<TBaseRegistre>(dossier_ / "registre");
    InitialiserRegistreProduit([](TInfosProduit& i) { i.nom = "KORVALE Radirir"; }, 10, registre_.get());
    EcrireFichiers();
    TArticleOrdreEssai::Ordres.clear();
  }
  // The base knows the classes and the group of the files: no correspondence to make.
  void SetUp() override {
    CorrespondancesDeTest::SetUp();
    ASSERT_TRUE(CreerClasse("6A") && CreerClasse("6B") && CreerGroupe("G_ANG1"));
  }
  void TearDown() override {
    DonnerServicesGestionnaireFichier().AjouterInformationBase.Retirer("KorInformationBase");
    DonnerServicesNettoyage().NettoyerInformationsBase.Retirer("KorInformationBase");
    EnregistrerFamilleRequetes(0x700000, 0, nullptr);
    LibererRegistreProduit();
    ServicesFicheImportSconet().Executer.Vider();
    CorrespondancesDeTest::TearDown();
  }
  // The seven files of the test data (every student with its ELENOET), with a student's group
  // row before its class row and the guardian links given as legal guardian 1, legal guardian 2,
  // then a contact.
  void EcrireFichiers() {
    const fs::path donnees = fs::path(essai::CheminSourcesEssai("tests/exchange/data"));
    // The order matters to the tests: Eleves.xml is sixth, so it is later reached as fichiers_[5].
    for (const char* nom : {"Geographie.xml", "Etablissements.xml", "Commun.xml", "Nomenclature.xml", "Structures.xml",
                            "Eleves.xml", "Responsables.xml"}) {
      std::string texte = LireTexteEssai(donnees / nom);
      if (std::string(nom) == "Eleves.xml")
        texte = Remplacer(texte, "<ELEVE ELEVE_ID=\"1003\"><NOM>", "<ELEVE ELEVE_ID=\"1003\"><ELENOET>503</ELENOET><NOM>");
      if (std::string(nom) == "Eleves.xml")
        texte = Remplacer(texte,
                          "<STRUCTURE><CODE_STRUCTURE>6A  </CODE_STRUCTURE><TYPE_STRUCTURE>D</TYPE_STRUCTURE></STRUCTURE>\n"
                          "        <STRUCTURE CODE_STRUCTURE=\"G_ANG1\" TYPE_STRUCTURE=\"G\"/>",
                          "<STRUCTURE CODE_STRUCTURE=\"G_ANG1\" TYPE_STRUCTURE=\"G\"/><STRUCTURE><CODE_STRUCTURE>6A  "
                          "</CODE_STRUCTURE><TYPE_STRUCTURE>D</TYPE_STRUCTURE></STRUCTURE>");
      // The edit turns one link into two, so with the link already ahead of it the file reads 1,
      // 2, 0. The import is expected to give 0, 1, 2, an order that neither the file nor its
      // reverse (0, 2, 1) would produce.
      if (std::string(nom) == "Responsables.xml")
        texte = Remplacer(texte, "<RESPONSABLE_ELEVE ELEVE_ID=\"1002\" PERSONNE_ID=\"2002\" RESP_LEGAL=\"1\"/>",
                          "<RESPONSABLE_ELEVE ELEVE_ID=\"1001\" PERSONNE_ID=\"2002\" RESP_LEGAL=\"2\"/>"
                          "<RESPONSABLE_ELEVE ELEVE_ID=\"1002\" PERSONNE_ID=\"2002\" RESP_LEGAL=\"0\"/>");
      const std::string chemin = dossier_ / nom;
      std::ofstream(chemin, std::ios::binary) << texte;
      fichiers_.push_back(chemin);
    }
  }
  // The file window takes the seven files; `pendant` runs while it is open.
  void ChoisirLesFichiers(std::function<void()> pendant = {}) {
    // The handler runs later, when the import opens its window, hence the copy of `pendant`. It
    // answers OK only if Importer succeeds and PeutFermer then agrees; a refusal by the first
    // skips the second call and yields the cancelled answer.
    ServicesFicheImportSconet().Executer.Installer("essai", [this, pendant](TFicheImportSconet& fiche) {
      fiche.Afficher();
      fiche.SelectionnerElements(fichiers_);
      fiche.ValiderSelection();
      EXPECT_TRUE(fiche.Messages.empty()) << fiche.Messages.front().Texte;
      if (pendant) pendant();
      return fiche.Importer() == TFicheImportSconet::ResultatOK && fiche.PeutFermer(TFicheImportSconet::ResultatOK)
                 ? int32_t(TFicheImportSconet::ResultatOK)
                 : int32_t(TFicheImportSconet::ResultatAnnule);
    });
  }
  void CompterCorrespondances(int32_t reponse) {
    ServicesFicheCorrespondance().Executer.Installer("essai", [this, reponse](TFicheCorrespondanceLum& fiche) {
      genres_.push_back(fiche.Genre());
      return reponse;
    });
  }

  // The base information journal's entries: family and code.
  static std::vector<std::pair<int, std::string>> Journal() {
    std::vector<std::pair<int, std::string>> entrees;
    ParcourirInformationsBase([&] {
      entrees.emplace_back(InformationBaseCourante().Genre, InformationBaseCourante().Code.Lire());
      return false;
    });
    return entrees;
  }

  TDossierEchanges dossier_;
  TMessagesEchanges messages_;
  std::unique_ptr<TBaseRegistre> registre_;
  std::vector<std::string> fichiers_;
  std::vector<uint8_t> genres_;
};

TEST_F(BaseDbXMLSconetKORTest, ClassRowsComeBeforeGroupRowsAndContactsBeforeGuardiansWithNoWindowForAKnownSet) {
  ChoisirLesFichiers();
  CompterCorrespondances(RESULTAT_VALIDE);
  TBaseKOREssai base(dossier_ / "donnees");
  base.AvecTraces = true;
  // Starts at the opposite of the expected answer, so the check fails if Importer leaves it
  // untouched; the next two tests do the same.
  bool annule = true;
  base.Importer(annule);
  EXPECT_FALSE(annule);
  EXPECT_TRUE(messages_.Messages.empty()) << messages_.Messages.front();
  EXPECT_EQ(TArticleOrdreEssai::Ordres["EleveStructures"], (std::vector<std::string>{"D", "G"}));
  EXPECT_EQ(TArticleOrdreEssai::Ordres["RespResponsableEleve"], (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_TRUE(genres_.empty());
  // The window's options reached the base; the traces are off whatever was asked.
  EXPECT_TRUE(base.ImporterNouveauxEleves && base.MettreAJourEleves);
  EXPECT_FALSE(base.AvecTraces);
  // The work tables live only for the import.
  EXPECT_EQ(TableImportation(TABLE_DIVISIONS_A_RAPPROCHER), nullptr);
}

TEST_F(BaseDbXMLSconetKORTest, ADivisionWindowCancelledStopsTheTransferAsAFailure) {
  // Division 77 is added while the file window is open, because the table lives only during the
  // import. Being unknown to the base, it makes the correspondence window for classes open, and
  // that window is answered with a cancel.
  ChoisirLesFichiers([] {
    TDivisionARapprocher d{};
    d.Ident = 77;
    d.Nom.Ecrire("6Z");
    ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_DIVISIONS_A_RAPPROCHER), &d), 0u);
  });
  CompterCorrespondances(RESULTAT_ANNULE);
  TBaseKOREssai base(dossier_ / "donnees");
  bool annule = true;
  base.Importer(annule);
  // Not a cancelled import (the base may have changed): a failed one, reported.
  EXPECT_FALSE(annule);
  ASSERT_EQ(messages_.Messages.size(), 1u);
  EXPECT_EQ(messages_.Messages[0], "Import annul\xE9");
  // Only the classes' window opened, and nothing after the divisions was transferred.
  EXPECT_EQ(genres_, (std::vector<uint8_t>{GFC_Classes}));
  EXPECT_TRUE(TArticleOrdreEssai::Ordres.empty());
  EXPECT_EQ(EtatImportEntites().OptionsImportLum, OIL_MajEleves);
}

TEST_F(BaseDbXMLSconetKORTest, LeavingTheFileWindowReadsNothing) {
  ServicesFicheImportSconet().Executer.Installer("essai", [](TFicheImportSconet&) {
    return int32_t(TFicheImportSconet::ResultatAnnule);
  });
  TBaseKOREssai base(dossier_ / "donnees");
  bool annule = false;
  base.Importer(annule);
  EXPECT_TRUE(annule);
  EXPECT_TRUE(messages_.Messages.empty());
  EXPECT_FALSE(base.ImporterNouveauxEleves || base.MettreAJourEleves);
}

TEST_F(BaseDbXMLSconetKORTest, TheCommandSavesAndJournalsOnlyWhatWasImportedAndMarksAFailure) {
  struct TCas {
    const char* Nom;
    bool Quitter;           // the file window is left
    bool DivisionInconnue;  // and its correspondence window cancelled
    bool Change;
    std::vector<std::pair<int, std::string>> Journal;
  };
  // Change is the expected answer of the command and also decides whether one save or none is
  // expected. A cancelled division window still counts as a change, since the transfer had begun:
  // one save, and the journal code 0 becomes -1:0. Leaving the file window saves nothing and
  // writes no entry.
  const TCas cas[] = {
      {"left", true, false, false, {}},
      {"imported", false, false, true, {{GIB_Sconet, "0"}}},
      {"division window cancelled", false, true, true, {{GIB_Sconet, "-1:0"}}},
  };
  for (const TCas& c : cas) {
    ViderInformationsBase();
    if (c.Quitter) {
      ServicesFicheImportSconet().Executer.Installer("essai", [](TFicheImportSconet&) {
        return int32_t(TFicheImportSconet::ResultatAnnule);
      });
    } else {
      ChoisirLesFichiers([&c] {
        if (!c.DivisionInconnue) return;
        TDivisionARapprocher d{};
        d.Ident = 77;
        ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_DIVISIONS_A_RAPPROCHER), &d), 0u);
      });
    }
    // The cancel answer is installed for the successful case too; it goes unused there, because
    // the classes and the group are already known.
    CompterCorrespondances(RESULTAT_ANNULE);
    int sauvegardes = 0;
    EXPECT_EQ(ExecuterImportSconet(dossier_ / "donnees", [&] { return ++sauvegardes > 0; }), c.Change) << c.Nom;
    EXPECT_EQ(sauvegardes, c.Change ? 1 : 0) << c.Nom;
    EXPECT_EQ(Journal(), c.Journal) << c.Nom;
  }
}

TEST_F(BaseDbXMLSconetKORTest, AStudentOrOptionNumberThatIsNoNumberRefusesTheSetBeforeAnyTransfer) {
  const std::pair<const char*, const char*> cas[] = {
      {"ELENOET=\"501\"", "ELENOET=\"12a\""},
      {"<NUM_OPTION>1</NUM_OPTION><CODE_MODALITE_ELECT>", "<NUM_OPTION>un</NUM_OPTION><CODE_MODALITE_ELECT>"},
      {"ELENOET=\"501\"", "ELENOET=\"-7\""},
  };
  for (const auto& [avant, apres] : cas) {
    // The good content is kept and written back at the end of the turn, so every case carries
    // exactly one bad number.
    std::string texte = LireTexteEssai(fichiers_[5]);
    std::ofstream(fichiers_[5], std::ios::binary) << Remplacer(texte, avant, apres);
    messages_.Messages.clear();
    ChoisirLesFichiers();
    CompterCorrespondances(RESULTAT_VALIDE);
    // Here `base` is the fixture's database; the import object bears another name so as not to
    // hide it. Both pictures are taken before the import, one of memory and one of the disk, and
    // compared after it.
    const std::string memoire = essai::BaseEnMemoire(*base);
    const auto disque = essai::BaseSurDisque(*base, dossier.chemin);
    TBaseKOREssai import(dossier_ / "donnees");
    bool annule = true;
    import.Importer(annule);
    EXPECT_TRUE(import.Echec) << apres;
    ASSERT_EQ(messages_.Messages.size(), 1u) << apres;
    EXPECT_NE(messages_.Messages[0].find("MARTIN"), std::string::npos) << messages_.Messages[0];
    // Nothing was transferred: the saved base is byte for byte what it was.
    EXPECT_TRUE(TArticleOrdreEssai::Ordres.empty()) << apres;
    EXPECT_EQ(essai::BaseEnMemoire(*base), memoire) << apres;
    EXPECT_EQ(essai::BaseSurDisque(*base, dossier.chemin), disque) << apres;
    std::ofstream(fichiers_[5], std::ios::binary) << texte;
  }
  // White space around the digits is accepted, and so are zero and 2147483647, the largest signed
  // 32-bit value.
  for (const char* texte : {"501", " 42 ", "\n      42\r\n    ", "\t0", "2147483647"})
    EXPECT_TRUE(EstNombreSconet(texte)) << texte;
  // One above that limit is refused, as is 4294967296, which would wrap to 0 in 32 bits. So are an
  // empty or blank text, a space between digits, a sign of either kind and hexadecimal notation.
  for (const char* texte : {"", " ", "\r\n", "12a", "4294967296", "2147483648", "1 2", "-7", "+7", "- 7", "0x1A"})
    EXPECT_FALSE(EstNombreSconet(texte)) << texte;
}

}  // namespace
}  // namespace korvale
