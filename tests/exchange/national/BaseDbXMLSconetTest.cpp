/*
 * Checks the general school-file import: choice of files, quick look at their heads, reading into
 * tables, links between records, transfer, messages and cleaning up. A test subclass plays the
 * product, picking files from a map keyed by root element, allowing each step and counting how
 * often its hooks are called. Its tables add to one counter before doing the real transfer, and
 * its student records answer the transfer by name. Tests fill the map, call Importer, then compare
 * counters, records, trace lines and captured messages. The last two bound the processor time for
 * oversized files and the memory for the largest accepted one.
 */
#include "exchange/national/BaseDbXMLSconet.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "exchange/EchangesDeTest.h"
#include "foundation/system/DateHeure.h"
#include "foundation/system/Registre.h"
#include "platform/BaseRegistre.h"
#include "tests/LecteursHostilesDeTest.h"
#include "tests/SourcesEssai.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;
using test::TDossierEchanges;
using test::TMessagesEchanges;

const fs::path& DonneesSconetEssai() {
  static const fs::path dossier = fs::path(essai::CheminSourcesEssai("tests/exchange/data"));
  return dossier;
}

// A table that counts its transfers.
class TTableSconetEssai : public TTableDbXML {
 public:
  // The counter belongs to the test base that makes the table and is held by reference, so it adds
  // up over all the tables of that base, which must outlive them.
  TTableSconetEssai(const TClasseArticleDbXML& classe, TBaseDbXML& base, int& transferts)
      : TTableDbXML(classe, base), transferts_(transferts) {}
  TErreurStatut* Transferer() override {
    // Counted before the real transfer, so a table whose transfer fails is counted too.
    ++transferts_;
    return TTableDbXML::Transferer();
  }

 private:
  int& transferts_;
};

// A product's student record: its transfer answers by the student's name.
class TArticleEleveProduitEssai : public TArticleDbSconet {
 public:
  using TArticleDbSconet::TArticleDbSconet;
  TErreurStatut* TransfererDansBase() override;
  // Static, since the import makes the records and the tests cannot reach them beforehand; a test
  // must empty the list and set NomEnErreur before each import.
  static inline std::vector<std::string> Transferes;
  static inline std::string NomEnErreur;
};

TErreurStatut* TArticleEleveProduitEssai::TransfererDansBase() {
  // The name is noted before the answer is chosen, so a refused student still appears in the list.
  // The error test comes first: when NomEnErreur is DURAND, the status marked
  // kStatutErreurAffichee is returned and the warning of the next line is not reached.
  const std::string nom = Valeur("Nom").Texte;
  Transferes.push_back(nom);
  if (nom == NomEnErreur) return CreerStatut(nom + " refus\xE9", kStatutErreurAffichee);
  if (nom == "DURAND") return ErreurTransfert("fiche incompl\xE8te");
  return nullptr;
}

const TClasseArticleSconet& ClasseEleveProduitEssai() {
  // Takes the description of the registered student class, so that what it describes stays the
  // same and only the C++ record type changes.
  static const TClasseArticleSconetProduit<TArticleEleveProduitEssai> classe(ClasseArticleSconet("EleveEleve").Description);
  return classe;
}

// The product side of the tests: the files chosen are those of `Chemins` (by root element).
class TBaseSconetEssai : public TBaseDbXMLSconet {
 public:
  // Plays the file window. Each file the import proposes is matched by its root element; one
  // without an entry in Chemins is deselected and keeps its name. The proposed folder is noted for
  // the tests to read.
  bool ChoisirFichiers(std::vector<std::unique_ptr<TFichierXML>>& fichiers, const std::string& dossier) override {
    DossierPropose = dossier;
    for (auto& f : fichiers) {
      const auto it = Chemins.find(f->Racine);
      f->Selectionne = it != Chemins.end();
      if (f->Selectionne) f->NomFichier = it->second;
    }
    // Done before the answer is returned, so a cancelled choice also leaves folders to remove and
    // the cleaning can be checked in that case.
    for (const std::string& d : Temporaires) AjouterDossierTemporaire(d);
    return !AnnulerChoix;
  }
  // The product's two conditions are always met here, so a transfer that does not take place was
  // stopped by the import or by the choice of files.
  bool DoitTransferer() override { return true; }
  bool PeutImporter() override { return true; }
  TErreurStatut* ApresTransfertReussi() override {
    ++Reussites;
    return nullptr;
  }
  TTableDbXML* AdapterDefinitionTable(const TClasseArticleSconet& classe) override {
    // The origin ties the product class to the one it replaces, so only the student table gets the
    // product's records, and only if the test asked for them. Every table is of the counting kind
    // whichever class is chosen.
    const bool produit = AvecEleveProduit && classe.Origine() == ClasseEleveProduitEssai().Origine();
    return new TTableSconetEssai(produit ? ClasseEleveProduitEssai() : classe, *this, Transferts);
  }
  void TerminerLecture() override {
    ++FinsDeLecture;
    TBaseDbXMLSconet::TerminerLecture();
  }

  std::map<std::string, std::string> Chemins;
  std::vector<std::string> Temporaires;
  bool AnnulerChoix = false, AvecEleveProduit = false;
  std::string DossierPropose;
  int Reussites = 0, Transferts = 0, FinsDeLecture = 0;

  TTableDbXML& Table(const std::string& classe) { return *DonnerTable(&ClasseArticleSconet(classe)); }
  TArticleDbSconet& Article(const std::string& classe, int32_t i) {
    return static_cast<TArticleDbSconet&>(*Table(classe).Article(i));
  }
  // The record of that class whose field reads `valeur`.
  TArticleDbSconet* Trouver(const std::string& classe, const std::string& propriete, const std::string& valeur) {
    // Walks the records in table order and answers the first match, or null if there is none. Null
    // also equals an empty link, so comparing a link with this result proves something only when
    // the record is known to exist.
    TTableDbXML& t = Table(classe);
    for (int32_t i = 0; i < t.Nombre(); ++i)
      if (static_cast<TArticleDbSconet&>(*t.Article(i)).Valeur(propriete).Texte == valeur)
        return static_cast<TArticleDbSconet*>(t.Article(i));
    return nullptr;
  }
  int Traces(const std::string& texte) const {
    return static_cast<int>(std::count(LignesTrace.begin(), LignesTrace.end(), texte));
  }
};

// Root element to file name. The map is ordered alphabetically, not in reading order; the import
// sets that order itself, as the first test checks.
const std::map<std::string, std::string> kFichiersSconetEssai = {
    {"BEE_GEOGRAPHIQUE", "Geographie.xml"},  {"BEE_ETABLISSEMENTS", "Etablissements.xml"},
    {"BEE_COMMUN", "Commun.xml"},            {"BEE_NOMENCLATURES", "Nomenclature.xml"},
    {"BEE_STRUCTURES", "Structures.xml"},    {"BEE_ELEVES", "Eleves.xml"},
    {"BEE_RESPONSABLES", "Responsables.xml"}};

class BaseDbXMLSconetTest : public ::testing::Test {
 protected:
  BaseDbXMLSconetTest() {
    registre_ = std::make_unique<TBaseRegistre>(dossier_ / "registre");
    InitialiserRegistreProduit(
        [](TInfosProduit& i) {
          i.nom = "KORVALE Radirir";
          i.majeur = 10;
        },
        10, registre_.get());
  }
  // The destructor's body runs before the members are destroyed, so the registry is released while
  // registre_ still exists.
  ~BaseDbXMLSconetTest() override { LibererRegistreProduit(); }
  void Choisir(TBaseSconetEssai& base, std::initializer_list<const char*> racines) {
    // at() throws for a root missing from the map, so a misspelt name fails the test instead of
    // leaving a file out.
    for (const char* r : racines) base.Chemins[r] = (DonneesSconetEssai() / kFichiersSconetEssai.at(r)).string();
  }
  void ChoisirTout(TBaseSconetEssai& base) {
    for (const auto& [racine, nom] : kFichiersSconetEssai) base.Chemins[racine] = (DonneesSconetEssai() / nom).string();
  }
  TDossierEchanges dossier_;
  TMessagesEchanges messages_;
  std::unique_ptr<TBaseRegistre> registre_;
};

TEST_F(BaseDbXMLSconetTest, SevenFilesAreReadInTheFixedOrderAndTiedTogether) {
  TBaseSconetEssai base;
  base.AvecTraces = true;
  ChoisirTout(base);
  bool annule = true;
  base.Importer(annule);
  EXPECT_FALSE(annule);
  EXPECT_EQ(base.Reussites, 1);
  // One transfer per table, 41 in all; the size is then asserted fatally because entries 0 and 40
  // are read next.
  EXPECT_EQ(base.Transferts, 41);
  ASSERT_EQ(base.Tables().size(), 41u);
  EXPECT_EQ(base.Tables()[0]->Classe.Nom(), "TArticleDbSconetBEEParametres");
  EXPECT_EQ(base.Tables()[40]->Classe.Nom(), "TArticleDbSconetBEERespAdresse");
  // Indexes: the school-record number first, then the class's key and second index.
  EXPECT_EQ(base.Table("EleveEleve").NumeroIndex("NumeroArticleTableXi"), 1);
  EXPECT_EQ(base.Table("EleveEleve").NumeroIndex("EleveParCode"), 2);
  EXPECT_EQ(base.Table("EleveEleve").NumeroIndex("EleveParAdresseId"), 3);
  EXPECT_EQ(base.Table("EtabmtEtablissement").Chercher(2, "0750002B").size(), 1u);
  // One parameters record per file, in reading order.
  const std::vector<std::string> ordre = {"BEE_GEOGRAPHIQUE", "BEE_ETABLISSEMENTS", "BEE_COMMUN",     "BEE_NOMENCLATURES",
                                          "BEE_STRUCTURES",   "BEE_ELEVES",         "BEE_RESPONSABLES"};
  ASSERT_EQ(base.Table("Parametres").Nombre(), 7);
  for (int32_t i = 0; i < 7; ++i)
    EXPECT_EQ(base.Article("Parametres", i).Valeur("NoeudRacineParam").Texte, ordre[static_cast<size_t>(i)]);
  EXPECT_EQ(base.Article("Parametres", 5).Valeur("ParametresDateExport").Date, EncoderDate(2008, 9, 15));
  // Date and time of day are two parts of one number, so the expected stamp is their sum: 15
  // September 2008 plus 10:12:13.
  EXPECT_EQ(base.Article("Parametres", 5).Valeur("ParametresHorodatage").Date,
            EncoderDate(2008, 9, 15) + EncoderHeure(10, 12, 13, 0));
  // Links by code to the nomenclatures and the geography.
  TArticleDbSconet* zoe = base.Trouver("EleveEleve", "EleveId", "1001");
  ASSERT_TRUE(zoe);
  EXPECT_EQ(zoe->Valeur("Prenom").Texte, "Zo\xE9");
  EXPECT_EQ(zoe->Valeur("Elenoet").Texte, "501");
  EXPECT_EQ(zoe->Valeur("DateNaiss").Date, EncoderDate(1997, 3, 12));
  EXPECT_EQ(zoe->Valeur("Regime").Lien, base.Trouver("NomencRegime", "CodeRegime", "2"));
  EXPECT_EQ(zoe->Valeur("MEF").Lien, base.Trouver("NomencMEF", "CodeMEF", "10010012110"));
  EXPECT_EQ(zoe->Valeur("Pays").Lien, base.Trouver("GeoPaysNationalite", "CodePays", "100"));
  // Trouver answers null when nothing matches, and null would equal an empty link; this rules that
  // out.
  EXPECT_NE(zoe->Valeur("Pays").Lien, nullptr);
  // Code 9 names no regime: the missing record gives a warning, once, and the import still
  // succeeds.
  EXPECT_EQ(base.Traces("WARNING : L'article de type TArticleDbSconetBEENomencRegime et de cl\xE9 primaire 9 n'existe pas !"),
            1);
  EXPECT_EQ(base.Article("CommunUAJ", 0).Valeur("CommuneInsee").Lien,
            base.Trouver("GeoCommune", "CodeCommuneInsee", "75056"));
  EXPECT_EQ(base.Article("CommunAnneeScolaire", 0).Valeur("DateDebutEleve").Date, EncoderDate(2008, 9, 2));
  EXPECT_EQ(base.Article("NomencProgramme", 0).Valeur("Horaire").Reel, 4.5);
  // The previous year's schooling belongs to its student.
  ASSERT_EQ(base.Table("EleveScolariteAnDernier").Nombre(), 1);
  EXPECT_EQ(base.Article("EleveScolariteAnDernier", 0).Valeur("Eleve").Lien, zoe);
  EXPECT_EQ(base.Article("EleveScolariteAnDernier", 0).Valeur("CodeStructure").Texte, "CM2");
}

TEST_F(BaseDbXMLSconetTest, RecordsAreTiedAsTheirFilesSay) {
  TBaseSconetEssai base;
  base.AvecTraces = true;
  ChoisirTout(base);
  bool annule = false;
  base.Importer(annule);
  // A division code with trailing blanks is stored without them and found from a group.
  TArticleDbSconet* sixiemeA = base.Trouver("StructDivision", "CodeStructure", "6A");
  TArticleDbSconet* sixiemeB = base.Trouver("StructDivision", "CodeStructure", "6B");
  ASSERT_TRUE(sixiemeA && sixiemeB);
  ASSERT_EQ(base.Table("StructDivisionsAppartenance").Nombre(), 2);
  EXPECT_EQ(base.Article("StructDivisionsAppartenance", 0).Valeur("Structure").Lien, sixiemeA);
  EXPECT_EQ(base.Article("StructDivisionsAppartenance", 1).Valeur("Structure").Lien, sixiemeB);
  TArticleDbSconet* groupe = base.Trouver("StructGroupe", "CodeStructure", "G_ANG1");
  EXPECT_EQ(base.Article("StructDivisionsAppartenance", 0).Valeur("Groupe").Lien, groupe);
  // MEF memberships: the division's and the group's; the one straight under DONNEES refused.
  ASSERT_EQ(base.Table("StructMEFAppartenace").Nombre(), 2);
  EXPECT_EQ(base.Article("StructMEFAppartenace", 0).Valeur("Structure").Lien, sixiemeA);
  EXPECT_FALSE(base.Article("StructMEFAppartenace", 0).Valeur("EstGroupe").Booleen);
  EXPECT_EQ(base.Article("StructMEFAppartenace", 1).Valeur("Structure").Lien, groupe);
  EXPECT_TRUE(base.Article("StructMEFAppartenace", 1).Valeur("EstGroupe").Booleen);
  EXPECT_EQ(base.Traces("ERREUR : TArticleDbSconetBEEStructMEFAppartenace - Impossible de lier au parent"), 1);
  // Establishments know their academy's record number; the one outside any academy is refused.
  ASSERT_EQ(base.Table("EtabmtEtablissement").Nombre(), 3);
  // Here the tie is the number of the academy's record, not a pointer, so Cardinal is read instead
  // of Lien.
  EXPECT_EQ(base.Article("EtabmtEtablissement", 1).Valeur("NumeroAcademie").Cardinal, 1u);
  EXPECT_EQ(base.Article("EtabmtEtablissement", 2).Valeur("NumeroAcademie").Cardinal, 2u);
  EXPECT_EQ(base.Traces("ERREUR : TArticleDbSconetBEEEtabmtEtablissement - Impossible de lier au parent"), 1);
  // Addresses after the fact: two students share one, a third names none that exists.
  TArticleDbXML* adresse = base.Trouver("EleveAdresse", "AdresseId", "700");
  ASSERT_TRUE(adresse);
  EXPECT_EQ(base.Trouver("EleveEleve", "EleveId", "1001")->Valeur("Adresse").Lien, adresse);
  EXPECT_EQ(base.Trouver("EleveEleve", "EleveId", "1002")->Valeur("Adresse").Lien, adresse);
  EXPECT_EQ(base.Trouver("EleveEleve", "EleveId", "1003")->Valeur("Adresse").Lien, nullptr);
  TArticleDbXML* adressePersonnes = base.Trouver("RespAdresse", "AdresseId", "800");
  EXPECT_EQ(base.Trouver("RespPersonne", "PersonneId", "2001")->Valeur("Adresse").Lien, adressePersonnes);
  EXPECT_EQ(base.Trouver("RespPersonne", "PersonneId", "2002")->Valeur("Adresse").Lien, adressePersonnes);
  // An option of an unknown student: the warning, then the refusal.
  ASSERT_EQ(base.Table("EleveOptionEleve").Nombre(), 1);
  EXPECT_EQ(base.Article("EleveOptionEleve", 0).Valeur("Eleve").Lien, base.Trouver("EleveEleve", "EleveId", "1001"));
  const auto& lignes = base.LignesTrace;
  // Both searches give positions in the same list. The two fatal checks must pass first, because
  // an end position would make the order comparison meaningless.
  const auto avertissement = std::find(lignes.begin(), lignes.end(),
      "WARNING : L'article de type TArticleDbSconetBEEEleveEleve et de cl\xE9 primaire 4242 n'existe pas !");
  const auto refus = std::find(lignes.begin(), lignes.end(),
                               "ERREUR : TArticleDbSconetBEEEleveOptionEleve - Impossible de lier au parent");
  ASSERT_NE(avertissement, lignes.end());
  ASSERT_NE(refus, lignes.end());
  EXPECT_LT(avertissement, refus);
  // Student structures: linked to the student, codes right-trimmed.
  ASSERT_EQ(base.Table("EleveStructures").Nombre(), 2);
  EXPECT_EQ(base.Article("EleveStructures", 0).Valeur("CodeStructure").Texte, "6A");
  EXPECT_EQ(base.Article("EleveStructures", 0).Valeur("Eleve").Lien, base.Trouver("EleveEleve", "EleveId", "1001"));
  // A programme naming an unknown MEF: an error (132) traced and shown, the link left empty.
  ASSERT_EQ(base.Table("NomencProgramme").Nombre(), 2);
  EXPECT_EQ(base.Article("NomencProgramme", 1).Valeur("MEF").Lien, nullptr);
  EXPECT_EQ(base.Traces("ERREUR : L'article de type TArticleDbSconetBEENomencMEF et de cl\xE9 primaire 99999999999 "
                        "n'existe pas !"),
            1);
  // Guardians tied to their students.
  EXPECT_EQ(base.Article("RespResponsableEleve", 0).Valeur("Eleve").Lien, base.Trouver("EleveEleve", "EleveId", "1001"));
  EXPECT_EQ(base.Article("RespResponsableEleve", 1).Valeur("Personne").Lien,
            base.Trouver("RespPersonne", "PersonneId", "2002"));
}

TEST_F(BaseDbXMLSconetTest, GuardiansWithoutStudentsLinkNobody) {
  TBaseSconetEssai base;
  base.AvecTraces = true;
  // Without the students' file the links find no student. Both guardian rows are kept all the
  // same, each with an empty link and one warning for the number it names.
  Choisir(base, {"BEE_NOMENCLATURES", "BEE_RESPONSABLES"});
  bool annule = false;
  base.Importer(annule);
  ASSERT_EQ(base.Table("RespResponsableEleve").Nombre(), 2);
  for (int32_t i = 0; i < 2; ++i) EXPECT_EQ(base.Article("RespResponsableEleve", i).Valeur("Eleve").Lien, nullptr);
  for (const char* id : {"1001", "1002"})
    EXPECT_EQ(base.Traces(std::string("WARNING : L'article de type TArticleDbSconetBEEEleveEleve et de cl\xE9 primaire ") +
                          id + " n'existe pas !"),
              1);
}

TEST_F(BaseDbXMLSconetTest, FilesOfAnotherEstablishmentStopTheImportBeforeAnyTransfer) {
  // Geography and establishments name other UAJ without stopping anything.
  {
    TBaseSconetEssai base;
    Choisir(base, {"BEE_GEOGRAPHIQUE", "BEE_ETABLISSEMENTS", "BEE_ELEVES"});
    bool annule = false;
    base.Importer(annule);
    EXPECT_EQ(base.Reussites, 1);
    EXPECT_TRUE(messages_.Messages.empty());
  }
  // A students' file of another establishment.
  std::ifstream source(DonneesSconetEssai() / "Eleves.xml", std::ios::binary);
  std::string texte((std::istreambuf_iterator<char>(source)), {});
  // Both codes have eight characters, so the text keeps its length. Only the first occurrence
  // changes, and replace throws if the code is absent, which stops the test rather than comparing
  // files that agree.
  texte.replace(texte.find("0750001A"), 8, "0930001Z");
  const std::string autre = dossier_ / "Eleves.xml";
  std::ofstream(autre, std::ios::binary) << texte;
  TBaseSconetEssai base;
  Choisir(base, {"BEE_STRUCTURES"});
  base.Chemins["BEE_ELEVES"] = autre;
  bool annule = false;
  base.Importer(annule);
  EXPECT_EQ(base.Transferts, 0);
  EXPECT_EQ(base.Reussites, 0);
  ASSERT_EQ(messages_.Messages.size(), 1u);
  EXPECT_EQ(messages_.Messages[0], "Tous les fichiers ne concernent pas le m\xEAme \xE9tablissement !");
}

TEST_F(BaseDbXMLSconetTest, ImportFlowRemembersFoldersAndCleansTemporaryFolders) {
  const std::string temporaire = dossier_ / "archive";
  // Each case alters a base already set up with two good files, then states what must remain
  // afterwards: the cancel answer, the number of messages, whether the session keeps the new
  // folder, and how many times the end of reading was reached.
  struct TCasImport {
    const char* nom;
    std::function<void(TBaseSconetEssai&)> preparer;
    bool annule;
    int messages;
    bool dossierRetenu;  // the last folder read is remembered
    int finsDeLecture;
  };
  const std::string corrompu = (dossier_.Chemin / "corrompu" / "Eleves.xml").string();
  fs::create_directories(fs::path(corrompu).parent_path());
  // Elements are left open: the file exists, so reading begins, its folder is remembered and the
  // end of reading is reached, unlike with the absent file, for which neither happens.
  std::ofstream(corrompu) << "<BEE_ELEVES><DONNEES>";
  const std::vector<TCasImport> cas = {
      {"success", [](TBaseSconetEssai&) {}, false, 0, true, 1},
      {"a file not selected is skipped even when missing",
       [](TBaseSconetEssai& b) { b.Chemins.erase("BEE_COMMUN"); }, false, 0, true, 1},
      {"missing file", [this](TBaseSconetEssai& b) { b.Chemins["BEE_ELEVES"] = dossier_ / "absent.xml"; }, false, 1,
       false, 0},
      {"read error", [&corrompu](TBaseSconetEssai& b) { b.Chemins["BEE_ELEVES"] = corrompu; }, false, 1, true, 1},
      {"choice cancelled", [](TBaseSconetEssai& b) { b.AnnulerChoix = true; }, true, 0, false, 1},
  };
  for (const TCasImport& k : cas) {
    SCOPED_TRACE(k.nom);
    // A known earlier value tells the two outcomes apart: it must be proposed to the window, then
    // be replaced by the folder read or stay as it was.
    EcrireValeurSession("Import Sconet", "/precedent/");
    messages_.Messages.clear();
    fs::create_directories(temporaire);
    TBaseSconetEssai base;
    Choisir(base, {"BEE_COMMUN", "BEE_ELEVES"});
    base.Temporaires = {temporaire};
    k.preparer(base);
    bool annule = !k.annule;
    base.Importer(annule);
    EXPECT_EQ(base.DossierPropose, "/precedent/");
    EXPECT_EQ(annule, k.annule);
    EXPECT_EQ(static_cast<int>(messages_.Messages.size()), k.messages);
    EXPECT_EQ(LireValeurSession("Import Sconet"),
              k.dossierRetenu ? fs::path(base.Chemins["BEE_ELEVES"]).parent_path().string() + "/" : "/precedent/");
    EXPECT_EQ(base.FinsDeLecture, k.finsDeLecture);
    EXPECT_FALSE(fs::exists(temporaire));
    EXPECT_EQ(base.Reussites, k.messages == 0 && !k.annule ? 1 : 0);
  }
  // With `ClassesRetenues` present but empty, nothing is transferred.
  TBaseSconetEssai base;
  Choisir(base, {"BEE_ELEVES"});
  // emplace() makes the option present with an empty list, which differs from leaving it absent:
  // in the other tests it is absent and the tables are transferred. Reading is unaffected, as the
  // three students show.
  base.ClassesRetenues.emplace();
  bool annule = false;
  base.Importer(annule);
  EXPECT_EQ(base.Transferts, 0);
  EXPECT_EQ(base.Reussites, 1);
  EXPECT_EQ(base.Table("EleveEleve").Nombre(), 3);
}

TEST_F(BaseDbXMLSconetTest, ProductRecordsAreTransferredInTableOrder) {
  // `transferes` is the order in which students were asked. In the second case it stops at DURAND,
  // so PETIT is never reached.
  struct TCasTransfert {
    const char* nomEnErreur;
    std::vector<std::string> transferes;
    int reussites;
    std::vector<std::string> traces;
  };
  const std::vector<TCasTransfert> cas = {
      // A warning not shown is traced, and the table ends with its summary warning.
      {"",
       {"MARTIN", "DURAND", "PETIT"},
       1,
       {"WARNING : TArticleDbSconetBEEEleveEleve - Erreur lors du transfert vers VozedivoDED - fiche incompl\xE8te",
        "WARNING : Des avertissements ont \xE9t\xE9 \xE9mis lors du transfert de la table TArticleDbSconetBEEEleveEleve",
        "Le traitement s'est termin\xE9 avec succ\xE8s"}},
      // An error stops the walk, the transfer and the import.
      {"DURAND", {"MARTIN", "DURAND"}, 0, {"ERREUR : DURAND refus\xE9", "ERREUR : Le traitement a \xE9" "chou\xE9"}},
  };
  for (const TCasTransfert& k : cas) {
    SCOPED_TRACE(k.nomEnErreur);
    TArticleEleveProduitEssai::Transferes.clear();
    TArticleEleveProduitEssai::NomEnErreur = k.nomEnErreur;
    TBaseSconetEssai base;
    base.AvecTraces = true;
    base.AvecEleveProduit = true;
    Choisir(base, {"BEE_ELEVES"});
    bool annule = false;
    base.Importer(annule);
    EXPECT_EQ(TArticleEleveProduitEssai::Transferes, k.transferes);
    EXPECT_EQ(base.Reussites, k.reussites);
    for (const std::string& t : k.traces) EXPECT_EQ(base.Traces(t), 1) << t;
    // With traces, the window waits to be closed; nothing else is shown.
    EXPECT_EQ(static_cast<TPatienceImportSansFenetre&>(base.DonnerFichePatience()).Attentes, 1);
    EXPECT_TRUE(messages_.Messages.empty());
    // The product's records stand for the family's: links and look-ups find them.
    EXPECT_EQ(base.Article("EleveStructures", 0).Valeur("Eleve").Lien, base.Trouver("EleveEleve", "EleveId", "1001"));
    EXPECT_NE(base.Article("EleveStructures", 0).Valeur("Eleve").Lien, nullptr);
  }
}

TEST_F(BaseDbXMLSconetTest, QuickLookReadsOnlyTheHeadOfAFile) {
  std::vector<const TDescriptionFichierSconet*> fichiers;
  for (const auto& d : DescriptionsFichiersSconet()) fichiers.push_back(&d);
  struct TCasInfos {
    const char* nom;
    std::string contenu;
    std::string racine, uaj;
    TDateTime date;
    bool adresses;
  };
  const std::string tete = "<PARAMETRES><UAJ>0750001A</UAJ><DATE_EXPORT>15/09/2008</DATE_EXPORT></PARAMETRES>";
  // An address counts only in a guardians' file and only if it has content; cases without an
  // export date expect 0. In the case of the UAJ in two chunks, a numeric character reference for
  // the digit 0 interrupts the text, so 0750 arrives as a piece of its own and is all that is
  // kept.
  const std::vector<TCasInfos> cas = {
      // The students' file stops after the export date: the malformed rest is never read.
      {"students", "<BEE_ELEVES>" + tete + "<DONNEES><<<", "BEE_ELEVES", "0750001A", EncoderDate(2008, 9, 15), false},
      {"guardians with an address",
       "<BEE_RESPONSABLES>" + tete + "<DONNEES><ADRESSES><ADRESSE>x</ADRESSE></ADRESSES></DONNEES></BEE_RESPONSABLES>",
       "BEE_RESPONSABLES", "0750001A", EncoderDate(2008, 9, 15), true},
      {"guardians with an address written as its lines",
       "<BEE_RESPONSABLES>" + tete +
           "<DONNEES><ADRESSES><ADRESSE ADRESSE_ID=\"8\"><LIGNE1_ADRESSE>3 PLACE</LIGNE1_ADRESSE></ADRESSE>"
           "</ADRESSES></DONNEES></BEE_RESPONSABLES>",
       "BEE_RESPONSABLES", "0750001A", EncoderDate(2008, 9, 15), true},
      {"guardians with empty addresses beside other elements",
       "<BEE_RESPONSABLES>" + tete + "<DONNEES><ADRESSES><ADRESSE/><AUTRE>x</AUTRE></ADRESSES></DONNEES></BEE_RESPONSABLES>",
       "BEE_RESPONSABLES", "0750001A", EncoderDate(2008, 9, 15), false},
      {"students' file with an address element",
       "<BEE_ELEVES><PARAMETRES><UAJ>0750001A</UAJ></PARAMETRES><ADRESSE><L>x</L></ADRESSE></BEE_ELEVES>",
       "BEE_ELEVES", "0750001A", 0, false},
      {"guardians with an empty address",
       "<BEE_RESPONSABLES>" + tete + "<DONNEES><ADRESSES><ADRESSE/></ADRESSES></DONNEES></BEE_RESPONSABLES>",
       "BEE_RESPONSABLES", "0750001A", EncoderDate(2008, 9, 15), false},
      {"UAJ in two chunks keeps the first",
       "<BEE_COMMUN><PARAMETRES><UAJ>0750&#48;01A</UAJ></PARAMETRES></BEE_COMMUN>", "BEE_COMMUN", "0750", 0, false},
      {"unknown root", "<AUTRE><UAJ>1</UAJ></AUTRE>", "AUTRE", "", 0, false},
  };
  for (const TCasInfos& k : cas) {
    SCOPED_TRACE(k.nom);
    const std::string chemin = dossier_ / "infos.xml";
    std::ofstream(chemin, std::ios::binary) << k.contenu;
    TInfosFichierSconet infos;
    std::string erreur;
    // True even for the unknown root: that case is told by its root name and empty code, not by a
    // failure.
    EXPECT_TRUE(TBaseDbXMLSconet::TrouverInfosFichier(chemin, fichiers, infos, erreur));
    EXPECT_EQ(infos.Racine, k.racine);
    EXPECT_EQ(infos.UAJ, k.uaj);
    EXPECT_EQ(infos.DateExport, k.date);
    EXPECT_EQ(infos.AdressesTrouvees, k.adresses);
  }
}

// The students' file of the test data, its students replaced by `eleves`, a document type
// before its root when `type` is not empty.
std::string FichierElevesEssai(const std::string& eleves, const std::string& type = {}) {
  std::ifstream source(DonneesSconetEssai() / "Eleves.xml", std::ios::binary);
  std::string texte((std::istreambuf_iterator<char>(source)), {});
  // Eight is the length of the opening tag, so only what lies between the two tags is replaced.
  const size_t debut = texte.find("<ELEVES>") + 8, fin = texte.find("</ELEVES>");
  texte.replace(debut, fin - debut, eleves);
  // Inserted last and at a position searched afresh; doing it before the replacement would shift
  // the offsets computed above.
  texte.insert(texte.find("<BEE_ELEVES"), type);
  return texte;
}

TEST_F(BaseDbXMLSconetTest, AHostileStudentsFileIsRefusedAtOnceSayingWhy) {
  std::string attributs = "\n<ELEVE";
  for (int i = 0; i < 300; ++i) attributs += " A" + std::to_string(i) + "=\"1\"";
  attributs += "/>";
  std::string eleves;
  for (int i = 0; i < 200'001; ++i) eleves += "<ELEVE/>";
  // The declaration stands on the file's second line, the students from its eleventh.
  const std::string defauts = "d\xE9" "claration d'attributs (ATTLIST) refus\xE9" "e \xE0 la ligne 2";
  using std::chrono::milliseconds;
  struct Cas {
    const char* nom;
    std::string contenu;
    std::string raison;
    milliseconds processeur;  // at most, the file read three times over
  };
  const Cas cas[] = {
      // Defaults on every student: 21.2 s for 100,000 of them and one student when parsed.
      {"200,000 declared defaults", FichierElevesEssai("<ELEVE/>", essai::DefautsAttributsXml("BEE_ELEVES", "ELEVE", 200'000, false)),
       defauts, milliseconds(100)},
      {"200,000 defaults in one declaration",
       FichierElevesEssai("<ELEVE/>", essai::DefautsAttributsXml("BEE_ELEVES", "ELEVE", 200'000, true)), defauts,
       milliseconds(100)},
      {"300 attributes", FichierElevesEssai(attributs), "plus de 256 attributs sur ELEVE \xE0 la ligne 11", milliseconds(100)},
      {"200,001 students", FichierElevesEssai(eleves), "plus de 200000 \xE9l\xE9ments dans ELEVES \xE0 la ligne 10",
       milliseconds(1000)},
  };
  std::vector<const TDescriptionFichierSconet*> fichiers;
  for (const auto& d : DescriptionsFichiersSconet()) fichiers.push_back(&d);
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string chemin = dossier_ / "Eleves.xml";
    std::ofstream(chemin, std::ios::binary) << c.contenu;
    TBaseSconetEssai base;
    base.Chemins["BEE_ELEVES"] = chemin;
    messages_.Messages.clear();
    bool annule = false;
    // Measured after the file is written, and in processor time of this thread, so disk waits and
    // other programs do not weigh on the limit.
    const auto debut = essai::TempsProcesseurFil();
    base.Importer(annule);
    // The quick look at the file's head too.
    TInfosFichierSconet infos;
    std::string erreur;
    // The quick look still succeeds on a file the import has refused; it is inside the measured
    // time because it opens the same hostile text.
    EXPECT_TRUE(TBaseDbXMLSconet::TrouverInfosFichier(chemin, fichiers, infos, erreur));
    EXPECT_LT(essai::TempsProcesseurFil() - debut, c.processeur);
    EXPECT_EQ(base.Transferts, 0);
    EXPECT_EQ(messages_.Compter("Eleves.xml est corrompu : " + c.raison + "."), 1)
        << (messages_.Messages.empty() ? std::string("(no message)") : messages_.Messages.back());
  }
}

// The peak of the process's resident memory, in bytes.
int64_t PicMemoireSconet() {
  // ru_maxrss is in kilobytes on Linux, hence the factor 1024. It is a high-water mark that never
  // falls, so freeing memory does not lower it. The zeroed structure gives 0 if the call fails.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return int64_t{usage.ru_maxrss} * 1024;
}

TEST_F(BaseDbXMLSconetTest, AStudentsFileAtTheBoundIsReadWithinAFewHundredBytesAStudent) {
  // 200,000 students directly inside ELEVES: the most a file may hold.
  std::string eleves;
  // Exactly the bound, one less than the refused file of the test before, so a limit shifted by
  // one breaks one of the two.
  for (int i = 0; i < 200'000; ++i) eleves += "<ELEVE/>";
  const std::string chemin = dossier_ / "Eleves.xml";
  std::ofstream(chemin, std::ios::binary) << FichierElevesEssai(eleves);
  eleves = {};
  // Taken once the text is built, so its cost lies outside the difference; the import can only
  // raise the peak. The limit of 150 MiB is 157,286,400 bytes, about 786 for each of the 200,000
  // students.
  const int64_t avant = PicMemoireSconet();
  {
    TBaseSconetEssai base;
    base.Chemins["BEE_ELEVES"] = chemin;
    bool annule = false;
    base.Importer(annule);
    EXPECT_TRUE(messages_.Messages.empty()) << messages_.Messages.front();
    EXPECT_EQ(base.Table("EleveEleve").Nombre(), 200'000);
  }
  // Every record held an empty value of each of its fields: 633 MB, 711 MB at the peak.
  EXPECT_LT(PicMemoireSconet() - avant, int64_t{150} << 20);
}

}  // namespace
}  // namespace korvale
