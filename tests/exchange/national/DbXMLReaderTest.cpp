/*
 * Writes XML texts to ecole.xml, has a TDbXMLReader load them into the tables of a base, and
 * checks the resulting records, traces and error statuses. The test classes declare their fields
 * and associations to the reader and create articles that log each conversion, so a test can
 * compare the exact order of the calls. The root reader's associations tie element names to a
 * table or a container, and a student's own associations take over inside the student. Records and
 * traces accumulate in the base between successful reads of one test. The later tests cover
 * refused files, which must give a status with a precise reason and leave no student behind.
 */
#include "exchange/national/DbXMLReader.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "exchange/EchangesDeTest.h"
#include "tests/LecteursHostilesDeTest.h"

namespace korvale {
namespace {

using test::TDossierEchanges;

// A record of the tests: every conversion is kept in order, the last value of each field wins.
class TArticleLecteurEssai : public TArticleDbXML {
 public:
  using TArticleDbXML::TArticleDbXML;
  TErreurStatut* LierAuParent() override;
  void AffecterNoeudRacine(const std::string& racine) override { Racine = racine; }
  TErreurStatut* Convertir(int32_t champ, const std::string& texte) override;
  TErreurStatut* ApresLecture() override {
    ++Terminaisons;
    return nullptr;
  }
  // "<absent>" separates a field that was never converted from one converted to an empty text.
  std::string Champ(const std::string& nom) const {
    auto it = Valeurs.find(nom);
    return it == Valeurs.end() ? "<absent>" : it->second;
  }
  std::map<std::string, std::string> Valeurs;
  // Holds "field=text" entries in call order, so a field given twice shows up twice here while
  // Valeurs keeps just the last text.
  std::vector<std::string> Conversions;
  std::string Racine;
  // Expected to be 1 after a successful read: ApresLecture runs once per record, not once per
  // field.
  int Terminaisons = 0;
};

// The test declaration: a school file "ECOLE" with two tables, the students (ELEVES / ELEVE,
// fields ID, NOM, PRENOM, CLASSE, the last one also declared as a container) and their options
// (OPTION, table and record at once inside a student, field CODE), plus a third class whose
// table the base does not hold (AUTRES).
class TClasseLecteurEssai : public TClasseArticleDbXML {
 public:
  TClasseLecteurEssai(std::string nom, std::vector<std::string> champs,
                      std::vector<TAssociationCleBaseDbXML> associations)
      : nom_(std::move(nom)), champs_(std::move(champs)), associations_(std::move(associations)) {}
  std::string Nom() const override { return nom_; }
  TArticleDbXML* CreerArticle() const override { return new TArticleLecteurEssai(*this); }
  void DeclarerAssociations(TDbXMLReader& lecteur) const override {
    for (const auto& a : associations_) lecteur.AjouterAssociation(a.Nom, a.Genre, a.Classe);
  }
  void DeclarerChamps(TDbXMLReader& lecteur) const override {
    // Field numbers start at 1, so the declared count is one more than the number of names. With
    // the five student fields the count is 6 and the numbers run from 1 to 5.
    lecteur.DefinirNombreChamps(static_cast<int32_t>(champs_.size()) + 1);
    for (size_t i = 0; i < champs_.size(); ++i) lecteur.DefinirNomChamp(static_cast<int32_t>(i + 1), champs_[i]);
  }
  // Undoes the shift made in DeclarerChamps: number 1 gives champs_[0]. A number outside the
  // declared range makes at() throw instead of reading past the vector.
  std::string NomChamp(int32_t i) const { return champs_.at(static_cast<size_t>(i - 1)); }

 private:
  std::string nom_;
  std::vector<std::string> champs_;
  std::vector<TAssociationCleBaseDbXML> associations_;
};

// The static local gives one object with a fixed address for the whole run. LierAuParent
// recognises the option class by comparing that address, so returning a copy would break the test
// of the parent.
const TClasseLecteurEssai& ClasseOptionEssai() {
  static const TClasseLecteurEssai classe("TArticleOptionEssai", {"CODE"}, {});
  return classe;
}
const TClasseLecteurEssai& ClasseAutreEssai() {
  static const TClasseLecteurEssai classe("TArticleAutreEssai", {"X"}, {});
  return classe;
}
TClasseLecteurEssai& ClasseEleveEssai() {
  // ELEVE and CLASSE are deliberately both field names and associations, to show which one the
  // reader prefers. With <CLASSE>6A</CLASSE> the association wins, and no "CLASSE=6A" conversion
  // is logged. OPTION carries its own class because its records go to another table than the
  // student around it.
  static TClasseLecteurEssai classe("TArticleEleveEssai", {"ID", "NOM", "PRENOM", "CLASSE", "ELEVE"},
                                    {{"ELEVE", gnArticle, nullptr},
                                     {"CLASSE", gnConteneur, nullptr},
                                     {"OPTION", gnTableArticle, &ClasseOptionEssai()}});
  return classe;
}

// Refuses an option that has no student around it and accepts anything else. The returned status
// makes the reader drop the record, which RefusedRecordIsNotInsertedAndItsFieldsAreNotRead relies
// on.
TErreurStatut* TArticleLecteurEssai::LierAuParent() {
  if (&Classe == &ClasseOptionEssai() && !Parent) return CreerStatut("sans \xE9l\xE8ve", kStatutErreurTracee);
  return nullptr;
}

TErreurStatut* TArticleLecteurEssai::Convertir(int32_t champ, const std::string& texte) {
  // The cast holds because these articles are created by TClasseLecteurEssai::CreerArticle, which
  // passes itself as the class.
  const std::string nom = static_cast<const TClasseLecteurEssai&>(Classe).NomChamp(champ);
  Conversions.push_back(nom + "=" + texte);
  Valeurs[nom] = texte;
  return nullptr;
}

// An import base that only holds tables (its import steps are not used here).
class TBaseLecteurEssai : public TBaseDbXML {
 public:
  // These overrides do as little as possible: no files, no tables of their own and a refusal of
  // each import step. The fixture adds the tables by hand instead.
  std::vector<std::unique_ptr<TFichierXML>> DeclarerFichiers() override { return {}; }
  void DeclarerTables() override {}
  bool ChoisirFichiers(std::vector<std::unique_ptr<TFichierXML>>&, const std::string&) override { return false; }
  bool DoitTransferer() override { return false; }
  bool PeutImporter() override { return false; }
  TErreurStatut* ApresTransfertReussi() override { return nullptr; }
};

class DbXMLReaderTest : public ::testing::Test {
 protected:
  DbXMLReaderTest() {
    // Turned on before anything is read, because the tests count lines in LignesTrace.
    base_.AvecTraces = true;
    // Only students and options get a table. AUTRES is associated with a class below but has no
    // table here, which is what the missing-table test needs.
    eleves_ = base_.AjouterTable(new TTableDbXML(ClasseEleveEssai(), base_));
    options_ = base_.AjouterTable(new TTableDbXML(ClasseOptionEssai(), base_));
    racine_ = TPossede<TDbXMLReader>(Creer<TDbXMLReader>(base_));
    racine_->AjouterAssociation("ECOLE", gnRacine);
    racine_->AjouterAssociation("ELEVES", gnTable, &ClasseEleveEssai());
    racine_->AjouterAssociation("AUTRES", gnTable, &ClasseAutreEssai());
    racine_->AjouterAssociation("DONNEES", gnConteneur);
  }
  // Reads the text as a file; true when no status came back.
  bool Lire(const std::string& contenu, std::string* message = nullptr) {
    // The name ecole.xml matters: the progress message and the corruption messages quote it. Each
    // call overwrites the previous content.
    const std::string chemin = dossier_ / "ecole.xml";
    // The stream is a temporary, so it is closed and its data written at the end of this
    // statement, before LireFichier opens the file. Binary mode keeps the ISO-8859-1 bytes and
    // line ends as given.
    std::ofstream(chemin, std::ios::binary) << contenu;
    TErreurStatut* statut = racine_->LireFichier(chemin);
    if (!statut) return true;
    // The message is taken before Free, since the status must not be used afterwards. On success
    // the caller's string is left untouched.
    if (message) *message = statut->DonnerMessage();
    EXPECT_EQ(statut->Statut(), kStatutErreur);
    statut->Free();
    return false;
  }
  // The cast is valid because this table was built with ClasseEleveEssai. The index counts from 0
  // over the students of all reads so far in the test.
  TArticleLecteurEssai& Eleve(int32_t i) { return static_cast<TArticleLecteurEssai&>(*eleves_->Article(i)); }
  // Compares whole lines, so a trace that merely contains the text is not counted.
  int Traces(const std::string& texte) const {
    return static_cast<int>(std::count(base_.LignesTrace.begin(), base_.LignesTrace.end(), texte));
  }
  TDossierEchanges dossier_;
  TBaseLecteurEssai base_;
  TTableDbXML* eleves_ = nullptr;
  TTableDbXML* options_ = nullptr;
  TPossede<TDbXMLReader> racine_;
};

TEST_F(DbXMLReaderTest, RecordsAndFieldsAreReadFromAttributesAndChildren) {
  ASSERT_TRUE(Lire("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                   "<ECOLE><DONNEES><ELEVES>\n"
                   "  <ELEVE ID=\"1\"><NOM>DUPONT</NOM><PRENOM>Zo\xE9</PRENOM>\n"
                   "    <OPTION CODE=\"ANG\"/><OPTION><CODE>ESP</CODE></OPTION></ELEVE>\n"
                   "  <ELEVE ID=\"2\" INCONNU=\"x\"><NOM>MARTIN</NOM></ELEVE>\n"
                   "</ELEVES></DONNEES></ECOLE>"));
  ASSERT_EQ(eleves_->Nombre(), 2);
  // Attributes come first, then child elements in document order. The options' CODE values are
  // absent because they belong to the option records.
  EXPECT_EQ(Eleve(0).Conversions, (std::vector<std::string>{"ID=1", "NOM=DUPONT", "PRENOM=Zo\xE9"}));
  EXPECT_EQ(Eleve(0).Racine, "ECOLE");
  EXPECT_EQ(Eleve(0).Terminaisons, 1);
  EXPECT_EQ(Eleve(0).Parent, nullptr);
  EXPECT_EQ(Eleve(1).Conversions, (std::vector<std::string>{"ID=2", "NOM=MARTIN"}));
  // Options: one record per element, tied to the student around it.
  ASSERT_EQ(options_->Nombre(), 2);
  for (int32_t i = 0; i < 2; ++i) {
    auto& option = static_cast<TArticleLecteurEssai&>(*options_->Article(i));
    EXPECT_EQ(option.Parent, &Eleve(0));
    EXPECT_EQ(option.Terminaisons, 1);
    EXPECT_EQ(option.Champ("CODE"), i == 0 ? "ANG" : "ESP");
  }
  // The literal is cut after \xE9 because a hexadecimal escape swallows the hex digits that follow
  // it, and the "e" of "es" is one.
  EXPECT_EQ(Traces("Lecture des donn\xE9" "es ELEVES."), 1);
  EXPECT_EQ(Traces("WARNING : Attribut non g\xE9r\xE9 INCONNU"), 1);
  // Progress: every element and attribute counted, the window at 100 % at the end.
  auto& patience = static_cast<TPatienceImportSansFenetre&>(base_.DonnerFichePatience());
  // Eleven elements: ECOLE, DONNEES and ELEVES, six for the first student (ELEVE, NOM, PRENOM, two
  // OPTION, CODE) and two for the second (ELEVE, NOM). Four attributes: two ID, one CODE and
  // INCONNU, so unknown attributes count too.
  EXPECT_EQ(patience.Maximum(), 11 + 4);
  EXPECT_EQ(patience.Pourcentage, 100);
  EXPECT_EQ(patience.Message, "Lecture du fichier ecole.xml");
}

struct TCasLecteur {
  const char* nom;
  const char* eleves;  // the content of <ELEVES>
  std::vector<std::string> conversions;  // of the first student
  std::vector<std::string> traces;  // lines expected among the traces
};

TEST_F(DbXMLReaderTest, ElementsAreReadAsDeclared) {
  // Each case must yield exactly one student. A trace listed twice is expected twice: one unknown
  // element such as <nom> produces two identical lines.
  const std::vector<TCasLecteur> cas = {
      {"names are case-sensitive", "<ELEVE><nom>a</nom><NOM>b</NOM></ELEVE>", {"NOM=b"},
       {"WARNING : Table TArticleEleveEssai = Noeud nom non connu",
        "WARNING : Table TArticleEleveEssai = Noeud nom non connu"}},
      {"an association wins over a field", "<ELEVE><CLASSE>6A</CLASSE><NOM>b</NOM></ELEVE>", {"NOM=b"}, {}},
      {"text after the last child", "<ELEVE><NOM>avant<X/>apr\xE8s</NOM></ELEVE>", {"NOM=apr\xE8s"}, {}},
      {"blanks kept around a text, a blank text empty", "<ELEVE><NOM>  Zo\xE9 </NOM><PRENOM>  \n </PRENOM></ELEVE>",
       {"NOM=  Zo\xE9 ", "PRENOM="}, {}},
      {"blanks between entity references kept", "<ELEVE><NOM>&lt; &gt;</NOM><PRENOM>a &amp; b</PRENOM></ELEVE>",
       {"NOM=< >", "PRENOM=a & b"}, {}},
      {"an unknown wrapper is transparent", "<ELEVE><BLOC><NOM>X</NOM></BLOC></ELEVE>", {"NOM=X"},
       {"WARNING : Table TArticleEleveEssai = Noeud BLOC non connu",
        "WARNING : Table TArticleEleveEssai = Noeud BLOC non connu"}},
      {"attribute then child: the later wins", "<ELEVE NOM=\"un\"><NOM>deux</NOM></ELEVE>", {"NOM=un", "NOM=deux"}, {}},
      {"a field outside any record is left out", "<NOM>seul</NOM><ELEVE><PRENOM>p</PRENOM></ELEVE>", {"PRENOM=p"},
       {"WARNING : Champ NOM hors article"}},
  };
  for (const TCasLecteur& k : cas) {
    SCOPED_TRACE(k.nom);
    // Traces pile up from one case to the next, so without this the counts would include lines of
    // earlier cases.
    base_.LignesTrace.clear();
    // The students of earlier cases stay in the table, so the old count is also the index of the
    // student about to be read.
    const int32_t avant = eleves_->Nombre();
    ASSERT_TRUE(Lire(std::string("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><ECOLE><ELEVES>") + k.eleves +
                     "</ELEVES></ECOLE>"));
    ASSERT_EQ(eleves_->Nombre(), avant + 1);
    EXPECT_EQ(Eleve(avant).Conversions, k.conversions);
    // Compares the number of occurrences on both sides. Traces that a case does not list are not
    // checked, so an empty list does not demand silence.
    for (const std::string& t : k.traces)
      EXPECT_EQ(Traces(t), static_cast<int>(std::count(k.traces.begin(), k.traces.end(), t))) << t;
  }
}

TEST_F(DbXMLReaderTest, TablesMetTwiceAddUpAndMissingTablesAreTraced) {
  ASSERT_TRUE(Lire("<ECOLE><ELEVES><ELEVE ID=\"1\"/></ELEVES>"
                   "<AUTRES><X>1</X></AUTRES>"
                   "<ELEVES><ELEVE ID=\"2\"/><ELEVE ID=\"3\"/></ELEVES></ECOLE>"));
  // One student from the first ELEVES block and two from the second. The table without a home in
  // the base did not fail the read, and the block after it was still loaded.
  EXPECT_EQ(eleves_->Nombre(), 3);
  EXPECT_EQ(Eleve(2).Champ("ID"), "3");
  EXPECT_EQ(Traces("ERREUR : La Table AUTRES n'est pas ouverte"), 2);  // the trace and its status
  EXPECT_EQ(Traces("Lecture des donn\xE9" "es ELEVES."), 2);
}

TEST_F(DbXMLReaderTest, RefusedRecordIsNotInsertedAndItsFieldsAreNotRead) {
  // An option outside any student cannot be tied to its parent.
  racine_->AjouterAssociation("OPTION", gnTableArticle, &ClasseOptionEssai());
  // No ELEVE surrounds the option, so its Parent is null and LierAuParent refuses it. The read as
  // a whole still succeeds: a refused record is a traced error, not a corrupt file.
  ASSERT_TRUE(Lire("<ECOLE><OPTION CODE=\"ANG\"><CODE>ESP</CODE></OPTION></ECOLE>"));
  EXPECT_EQ(options_->Nombre(), 0);
  EXPECT_EQ(Traces("ERREUR : sans \xE9l\xE8ve"), 1);
  // CODE is present both as an attribute and as a child element, yet this warning is expected just
  // once.
  EXPECT_EQ(Traces("WARNING : Champ CODE hors article"), 1);
}

TEST_F(DbXMLReaderTest, DamagedAndHostileFilesAreCorruptSayingWhyAndKeepNoRecord) {
  const std::string entite = "d\xE9" "claration d'entit\xE9 (ENTITY) refus\xE9" "e \xE0 la ligne 1";
  struct TCasCorrompu {
    const char* nom;
    std::string contenu;
    std::string raison;
  };
  // The reason is the part between "ecole.xml est corrompu : " and the final full stop. Columns
  // count from 1: in "cut short" the second line has 27 characters, so the error is at 28, just
  // past its end. In "a tag left open" column 15 is the "<" met where the tag of ELEVE should have
  // gone on or closed.
  const std::vector<TCasCorrompu> cas = {
      {"billion laughs",
       "<!DOCTYPE ECOLE [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
       "<ECOLE><ELEVES><ELEVE><NOM>&b;</NOM></ELEVE></ELEVES></ECOLE>",
       entite},
      {"system entity",
       "<!DOCTYPE ECOLE [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
       "<ECOLE><ELEVES><ELEVE><NOM>&x;</NOM></ELEVE></ELEVES></ECOLE>",
       entite},
      {"external DTD", "<!DOCTYPE ECOLE SYSTEM \"ecole.dtd\"><ECOLE><ELEVES><ELEVE/></ELEVES></ECOLE>",
       "DTD externe ecole.dtd refus\xE9" "e \xE0 la ligne 1"},
      {"cut short", "<ECOLE><ELEVES>\n<ELEVE><NOM>A</NOM></ELEVE>", "document mal form\xE9 \xE0 la ligne 2, colonne 28"},
      {"a tag left open", "<ECOLE>\n<ELEVES>\n<ELEVE NOM=\"A\"</ELEVES></ECOLE>",
       "document mal form\xE9 \xE0 la ligne 3, colonne 15"},
  };
  for (const TCasCorrompu& k : cas) {
    SCOPED_TRACE(k.nom);
    std::string message;
    EXPECT_FALSE(Lire(k.contenu, &message));
    EXPECT_EQ(message, "ecole.xml est corrompu : " + k.raison + ".");
    // In "cut short" the student itself is complete before the text ends, and it still must not
    // reach the table.
    EXPECT_EQ(eleves_->Nombre(), 0);
  }
  // More nodes than the limit: refused after the count, before any record.
  racine_->LimiteNoeuds = 5;
  std::string message;
  // Eight nodes against a limit of 5: the elements ECOLE, ELEVES and three ELEVE, plus three ID
  // attributes. The elements alone would just fit, so this also shows that attributes are counted.
  EXPECT_FALSE(Lire("<ECOLE><ELEVES><ELEVE ID=\"1\"/><ELEVE ID=\"2\"/><ELEVE ID=\"3\"/></ELEVES></ECOLE>", &message));
  EXPECT_EQ(message, "ecole.xml est corrompu : plus de 5 \xE9l\xE9ments et attributs.");
  EXPECT_EQ(eleves_->Nombre(), 0);
  // A missing file.
  EXPECT_FALSE(Lire("", &message));
  // LireFichier is called directly because Lire would create the file first. TPossede takes charge
  // of the returned status, so no Free is needed.
  TPossede<TErreurStatut> absent(racine_->LireFichier(dossier_ / "absent.xml"));
  EXPECT_EQ(absent->DonnerMessage(), "absent.xml est corrompu : le fichier ne peut pas \xEAtre ouvert.");
  EXPECT_EQ(base_.DateFichier, 0);
}

// The peak of the process's resident memory, in bytes.
int64_t PicMemoire() {
  // Linux gives ru_maxrss in kilobytes, hence the factor 1024. The peak never goes down, so the
  // difference of two calls shows only growth beyond the highest level already reached.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return int64_t{usage.ru_maxrss} * 1024;
}

TEST_F(DbXMLReaderTest, FilesLargerThanARealExportAreRefusedInSecondsAndFewMegabytes) {
  const auto repeter = [](const std::string& debut, const std::string& motif, size_t n, const std::string& fin) {
    std::string t = debut;
    t.reserve(debut.size() + motif.size() * n + fin.size());
    for (size_t i = 0; i < n; ++i) t += motif;
    return t + fin;
  };
  std::string attributs = "<ECOLE><ELEVES><ELEVE";
  // The names are numbered because XML forbids the same attribute twice on one element. Repeated
  // names would make the file malformed and hide the limit under test.
  for (int i = 0; i < 200'000; ++i) attributs += " A" + std::to_string(i) + "=\"1\"";
  attributs += "/></ELEVES></ECOLE>";
  std::string niveaux = "<ECOLE>";
  // One hundred DONNEES inside ECOLE make 101 levels, well past the 64 allowed. DONNEES is a known
  // container, so the names themselves give no reason to refuse.
  for (int i = 0; i < 100; ++i) niveaux += "<DONNEES>";
  for (int i = 0; i < 100; ++i) niveaux += "</DONNEES>";
  niveaux += "</ECOLE>";
  const std::string enfants = "plus de 200000 \xE9l\xE9ments dans ELEVES \xE0 la ligne 1";
  const std::string defauts = "d\xE9" "claration d'attributs (ATTLIST) refus\xE9" "e \xE0 la ligne 1";
  const std::string eleve = "<ECOLE><ELEVES><ELEVE/></ELEVES></ECOLE>";
  struct Cas {
    const char* nom;
    std::string contenu;
    std::string raison;
    std::chrono::milliseconds processeur;  // at most
  };
  // The second case has 200,001 students, the smallest number over the limit. The declared
  // defaults get a budget of 100 ms instead of 10 s, so they must be refused at the declaration,
  // before any work per attribute.
  const std::vector<Cas> cas = {
      // 1.9 million empty students (40 MB): under the 4,000,000 nodes, far over any school.
      {"1.9 million records", repeter("<ECOLE><ELEVES>", "<ELEVE ID=\"1\" NOM=\"\"/>", 1'900'000, "</ELEVES></ECOLE>"),
       enfants, std::chrono::seconds(10)},
      {"200,001 records", repeter("<ECOLE><ELEVES>", "<ELEVE/>", 200'001, "</ELEVES></ECOLE>"), enfants,
       std::chrono::seconds(10)},
      {"200,000 attributes", attributs, "plus de 256 attributs sur ELEVE \xE0 la ligne 1", std::chrono::seconds(10)},
      {"100 levels", niveaux, "plus de 64 niveaux d'\xE9l\xE9ments \xE0 la ligne 1", std::chrono::seconds(10)},
      // Attributes a document type defaults on every student: 21.2 s for 100,000 when parsed.
      {"200,000 declared defaults", essai::DefautsAttributsXml("ECOLE", "ELEVE", 200'000, false) + eleve, defauts,
       std::chrono::milliseconds(100)},
      {"200,000 defaults in one declaration", essai::DefautsAttributsXml("ECOLE", "ELEVE", 200'000, true) + eleve,
       defauts, std::chrono::milliseconds(100)},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    const std::string chemin = dossier_ / "ecole.xml";
    std::ofstream(chemin, std::ios::binary) << k.contenu;
    // Both readings are taken after the text is built and written, so the budgets cover the call
    // to LireFichier and not the making of the input.
    const int64_t memoire = PicMemoire();
    const auto debut = essai::TempsProcesseurFil();
    TPossede<TErreurStatut> statut(racine_->LireFichier(chemin));
    EXPECT_LT(essai::TempsProcesseurFil() - debut, k.processeur);
    // Stops here if the file was accepted, since the next line dereferences the status.
    ASSERT_TRUE(statut);
    EXPECT_EQ(statut->DonnerMessage(), "ecole.xml est corrompu : " + k.raison + ".");
    EXPECT_EQ(eleves_->Nombre(), 0);
    // 300 << 20 is 300 MiB, or 314,572,800 bytes.
    EXPECT_LT(PicMemoire() - memoire, int64_t{300} << 20);
  }
  // The bounds themselves: records of one table, attributes of one element.
  racine_->Limites.EnfantsParElement = 3;
  EXPECT_TRUE(Lire("<ECOLE><ELEVES><ELEVE ID=\"1\"/><ELEVE ID=\"2\"/><ELEVE ID=\"3\"/></ELEVES></ECOLE>"));
  EXPECT_EQ(eleves_->Nombre(), 3);
  EXPECT_FALSE(Lire("<ECOLE><ELEVES><ELEVE/><ELEVE/><ELEVE/><ELEVE/></ELEVES></ECOLE>"));
  racine_->Limites.AttributsParElement = 2;
  // ELEVES has a single child here, so the limit of 3 set earlier is not in play: the three
  // attributes against 2 cause the refusal.
  EXPECT_FALSE(Lire("<ECOLE><ELEVES><ELEVE ID=\"1\" NOM=\"A\" PRENOM=\"B\"/></ELEVES></ECOLE>"));
}

}  // namespace
}  // namespace korvale
