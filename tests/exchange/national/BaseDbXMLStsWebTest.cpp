/*
 * Runs the reading half of the STS import on a sample file and on refused ones, then checks the
 * records, links and messages it produces. A test subclass picks the file itself and declines the
 * transfer, so a call to Importer leaves XML tables that the tests query by position or by key.
 * Those tables belong to the importer object and outlive the import, so it must stay alive while
 * records are compared by address. The conversion test works without an import, feeding texts to
 * single records that stand outside any table.
 */
#include "exchange/national/BaseDbXMLStsWeb.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "exchange/EchangesDeTest.h"
#include "exchange/national/ConversionBaseDbXML.h"
#include "exchange/national/DbXMLReader.h"
#include "foundation/system/DateHeure.h"
#include "tests/LecteursHostilesDeTest.h"
#include "tests/SourcesEssai.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

// The import tests of TBaseDbXMLStsWebKOR use the same sample file, so a change to it has to be
// matched by the expected values on both sides.
std::string FichierStsWebEssai() {
  return essai::CheminSourcesEssai("tests/exchange/data/StsWeb.xml");
}

// Reads one file into the XML tables, no transfer.
class TBaseStsWebEssai : public TBaseDbXMLStsWeb {
 public:
  // Traces are switched on because Trace() searches LignesTrace, and the reading tests expect
  // warnings and errors there.
  explicit TBaseStsWebEssai(std::string fichier) : fichier_(std::move(fichier)) { AvecTraces = true; }
  // Takes the place of the file dialog: the first entry is ticked and named, and true lets the
  // import go on. The list must already hold an entry, since front() is called unchecked.
  bool ChoisirFichiers(std::vector<std::unique_ptr<TFichierXML>>& fichiers, const std::string&) override {
    fichiers.front()->Selectionne = true;
    fichiers.front()->NomFichier = fichier_;
    return true;
  }
  // False stops the import once the tables are filled, so these tests need no school base behind
  // them.
  bool DoitTransferer() override { return false; }
  bool PeutImporter() override { return true; }
  TErreurStatut* ApresTransfertReussi() override { return nullptr; }

  // Positions start at 0. The result refers to the record held by the table, so its address can be
  // compared with the links of other records.
  TArticleDbSconet& Article(const std::string& classe, int32_t i) {
    return static_cast<TArticleDbSconet&>(*TableStsWeb(classe)->Article(i));
  }
  int32_t Nombre(const std::string& classe) { return TableStsWeb(classe)->Nombre(); }
  // The text goes through the class's own CleDeRecherche before the search, as a raw text need not
  // be a usable key. A status handed back by the search is freed here and its message dropped, so
  // an absent key simply gives null, which callers must test before following the pointer.
  TArticleDbSconet* Cle(const std::string& classe, const std::string& cle) {
    TErreurStatut* statut = nullptr;
    const TClasseArticleSconet& c = ClasseArticleStsWeb(classe);
    TArticleDbXML* a = TConversionBaseDbXML::TrouverArticle(c.CleDeRecherche(cle), c, false, *this, statut);
    if (statut) statut->Free();
    return static_cast<TArticleDbSconet*>(a);
  }
  // rfind from position 0 can match only at the start of the line, so this is a prefix test:
  // callers give the beginning of a message and leave out its variable end.
  bool Trace(const std::string& debut) const {
    return std::any_of(LignesTrace.begin(), LignesTrace.end(),
                       [&debut](const std::string& l) { return l.rfind(debut, 0) == 0; });
  }

 private:
  std::string fichier_;
};

class BaseDbXMLStsWebTest : public ::testing::Test {
 protected:
  // Gathers the message boxes shown during a test. It lasts for the whole test, so a loop over
  // several imports has to empty it between them.
  test::TMessagesEchanges messages_;
};

TEST_F(BaseDbXMLStsWebTest, TheTwentyOneTablesComeInTransferOrder) {
  TBaseStsWebEssai base(FichierStsWebEssai());
  bool annule = true;
  base.Importer(annule);
  ASSERT_EQ(base.Tables().size(), 21u);
  // Indexes 0, 13 and 20 are checked, so a table added or moved ahead of one of them shows up
  // here.
  EXPECT_EQ(base.Tables().front()->Classe.Nom(), "TArticleDbStsWebSTSEDTUaj");
  EXPECT_EQ(base.Tables()[13]->Classe.Nom(), "TArticleDbStsWebSTSEDTEnseignant");
  EXPECT_EQ(base.Tables().back()->Classe.Nom(), "TArticleDbStsWebSTSEDTDivisionAppartenance");
  EXPECT_EQ(base.Fichiers().size(), 0u);  // freed at the end of the import
  EXPECT_EQ(base.TableStsWeb("STSEDTIndividu")->NumeroIndex("IndividuParId"), 2);
}

TEST_F(BaseDbXMLStsWebTest, TheFileIsReadIntoRecordsTiedByCodeAndByNesting) {
  TBaseStsWebEssai base(FichierStsWebEssai());
  bool annule = false;
  base.Importer(annule);
  EXPECT_FALSE(base.Echec);
  // The school, its academy and the year, from attributes and child elements alike.
  TArticleDbSconet& uaj = base.Article("STSEDTUaj", 0);
  EXPECT_EQ(uaj.Valeur("Code").Texte, "0750002B");
  EXPECT_EQ(uaj.Valeur("DenomCompl").Texte, "JEAN MOULIN");
  EXPECT_TRUE(uaj.Valeur("EtablissementSensible").Booleen);
  EXPECT_EQ(base.Article("STSEDTUajAcademie", 0).Valeur("Libelle").Texte, "PARIS");
  EXPECT_EQ(base.Article("STSEDTAnneeScolaire", 0).Valeur("Annee").Cardinal, 2008u);
  EXPECT_EQ(base.Article("STSEDTAnneeScolaire", 0).Valeur("DateFin").Date, EncoderDate(2009, 8, 31));
  // Nomenclatures by code; a MEF naming an unknown statistics code warns, a programme naming
  // an unknown MEF is an error: both are traced and the reading goes on.
  EXPECT_EQ(base.Nombre("STSEDTCivilite"), 2);
  EXPECT_TRUE(base.Cle("STSEDTMefStat4", "2111")->Valeur("IndemnitePP").Booleen);
  TArticleDbSconet* sixieme = base.Cle("STSEDTMef", "10010012110");
  ASSERT_TRUE(sixieme);
  // Lien holds the address of the target record, so this equality proves the very record of the
  // table was linked, not another one with the same code.
  EXPECT_EQ(sixieme->Valeur("Mefstat4").Lien, base.Cle("STSEDTMefStat4", "2111"));
  // An unresolved reference leaves a null link while the record itself stays in its table, so code
  // following Lien must expect null.
  EXPECT_EQ(base.Cle("STSEDTMef", "10110001110")->Valeur("Mefstat4").Lien, nullptr);
  EXPECT_TRUE(base.Trace("WARNING : L'article de type TArticleDbStsWebSTSEDTMefStat4 et de cl\xE9 primaire 2112"));
  EXPECT_TRUE(base.Trace("ERREUR : L'article de type TArticleDbStsWebSTSEDTMef et de cl\xE9 primaire 99999999999"));
  ASSERT_EQ(base.Nombre("STSEDTProgramme"), 2);
  EXPECT_EQ(base.Article("STSEDTProgramme", 0).Valeur("MEF").Lien, sixieme);
  EXPECT_EQ(base.Article("STSEDTProgramme", 0).Valeur("Horaire").Reel, 4.5);
  EXPECT_EQ(base.Article("STSEDTProgramme", 1).Valeur("MEF").Lien, nullptr);
  // Individuals: found by their number; one that is no number gets -1.
  TArticleDbSconet* martin = base.Cle("STSEDTIndividu", "1201");
  ASSERT_TRUE(martin);
  EXPECT_EQ(martin->Valeur("Id").Entier, 1201);
  EXPECT_EQ(martin->Valeur("Civilite").Lien, base.Cle("STSEDTCivilite", "1"));
  EXPECT_EQ(base.Article("STSEDTIndividu", 2).Valeur("Id").Entier, -1);
  EXPECT_EQ(base.Article("STSEDTIndividu", 2).Valeur("Civilite").Lien, nullptr);
  // The third individual carries Id -1, yet a search for -1 finds nothing. The marker must never
  // act as a key, or references with unreadable numbers would all be tied to that individual.
  EXPECT_EQ(base.Cle("STSEDTIndividu", "-1"), nullptr);
  EXPECT_EQ(base.Cle("STSEDTIndividu", "abc"), nullptr);
  // Principal teachers and disciplines belong to their individual; the structure code loses its
  // trailing blanks.
  ASSERT_EQ(base.Nombre("STSEDTProfesseurPrincipal"), 1);
  EXPECT_EQ(base.Article("STSEDTProfesseurPrincipal", 0).Valeur("Individu").Lien, martin);
  EXPECT_EQ(base.Article("STSEDTProfesseurPrincipal", 0).Valeur("CodeStructure").Texte, "6A");
  EXPECT_EQ(base.Article("STSEDTDisciplineProfesseur", 0).Valeur("Individu").Lien, martin);
  EXPECT_EQ(base.Article("STSEDTDisciplineProfesseur", 0).Valeur("Heures").Reel, 18);
  // A division code is kept as read; a group code and a membership's code lose their trailing
  // blanks, and the membership finds the division as read.
  TArticleDbSconet& division = base.Article("STSEDTDivision", 0);
  EXPECT_EQ(base.Article("STSEDTDivision", 1).Valeur("Code").Texte, "5B ");
  EXPECT_EQ(base.Cle("STSEDTDivision", "5B "), &base.Article("STSEDTDivision", 1));
  TArticleDbSconet& groupe = base.Article("STSEDTGroupe", 0);
  EXPECT_EQ(groupe.Valeur("Code").Texte, "ANG_G1");
  EXPECT_EQ(base.Cle("STSEDTGroupe", "ANG_G1"), &groupe);
  ASSERT_EQ(base.Nombre("STSEDTDivisionAppartenance"), 1);
  EXPECT_EQ(base.Article("STSEDTDivisionAppartenance", 0).Valeur("Groupe").Lien, &groupe);
  EXPECT_EQ(base.Article("STSEDTDivisionAppartenance", 0).Valeur("Division").Lien, &division);
  EXPECT_EQ(base.Article("STSEDTMefAppartenance", 0).Valeur("MEF").Lien, sixieme);
  EXPECT_EQ(base.Article("STSEDTMefAppartenance", 0).Valeur("EffectifPrevu").Cardinal, 25u);
  // Services: their structure, whether it is a group, and their teachers in file order.
  ASSERT_EQ(base.Nombre("STSEDTService"), 2);
  TArticleDbSconet& anglais = base.Article("STSEDTService", 0);
  // Structure may point to a division or to a group, and EstGroupe tells which: false here for
  // division 6A, true below for group ANG_G1. Read the flag before treating the link as either
  // type.
  EXPECT_EQ(anglais.Valeur("Structure").Lien, &division);
  EXPECT_FALSE(anglais.Valeur("EstGroupe").Booleen);
  EXPECT_EQ(anglais.Valeur("Heure").Reel, 1.5);
  EXPECT_EQ(anglais.Valeur("Matiere").Lien, base.Cle("STSEDTMatiere", "030201"));
  EXPECT_EQ(anglais.Valeur("ModCours").Lien, base.Cle("STSEDTModCours", "CG"));
  ASSERT_EQ(anglais.Valeur("Enseignants").Liste.size(), 2u);
  // The tie runs both ways: the service lists its teacher records, and each record checked here
  // points back to the service as well as to its individual.
  auto* premier = static_cast<TArticleDbSconet*>(anglais.Valeur("Enseignants").Liste[0]);
  EXPECT_EQ(premier->Valeur("Individu").Lien, martin);
  EXPECT_EQ(premier->Valeur("Service").Lien, &anglais);
  TArticleDbSconet& maths = base.Article("STSEDTService", 1);
  EXPECT_EQ(maths.Valeur("Structure").Lien, &groupe);
  EXPECT_TRUE(maths.Valeur("EstGroupe").Booleen);
  ASSERT_EQ(maths.Valeur("Enseignants").Liste.size(), 1u);
  // Teacher records are counted per service, not per person: two under the first service and one
  // under the second make 3.
  EXPECT_EQ(base.Nombre("STSEDTEnseignant"), 3);
}

// Booleans and numbers as the file may write them.
TEST_F(BaseDbXMLStsWebTest, ConversionsOfTheFamilysFieldKinds) {
  TBaseStsWebEssai base("");
  const TClasseArticleSconet& uaj = ClasseArticleStsWeb("STSEDTUaj");
  const int32_t sensible = uaj.NumeroChamp("EtablissementSensible");
  // An unrecognised text is not an error: "oui" and the empty text give false with a null status,
  // just as "false" does.
  for (const auto& [texte, attendu] : std::vector<std::pair<std::string, bool>>{
           {"true", true}, {"TRUE", true}, {"1", true}, {"false", false}, {"0", false}, {"oui", false}, {"", false}}) {
    // A new record for each text keeps a true set by one case from showing through in the next.
    TPossede<TArticleDbXML> article(uaj.CreerArticle());
    EXPECT_EQ(article->Convertir(sensible, texte), nullptr);
    EXPECT_EQ(static_cast<TArticleDbSconet&>(*article).Valeur("EtablissementSensible").Booleen, attendu) << texte;
  }
  const TClasseArticleSconet& individu = ClasseArticleStsWeb("STSEDTIndividu");
  // Valid numbers start at 0. "-4" is a well-formed integer but ends as -1, like "abc" and the
  // empty text.
  for (const auto& [texte, attendu] :
       std::vector<std::pair<std::string, int32_t>>{{"12", 12}, {"abc", -1}, {"-4", -1}, {"", -1}, {"0", 0}}) {
    TPossede<TArticleDbXML> article(individu.CreerArticle());
    // Field 2 is Id, as the check below shows; renumbering the fields of this class would make the
    // literal point elsewhere.
    EXPECT_EQ(article->Convertir(2, texte), nullptr);
    EXPECT_EQ(static_cast<TArticleDbSconet&>(*article).Valeur("Id").Entier, attendu) << texte;
    // The key is built from the converted number, not from the text read, so "abc" gives the key
    // "-1".
    EXPECT_EQ(article->DonnerCle(), std::to_string(attendu));
  }
  // A field the class does not read, and a child record without its enclosing record.
  TPossede<TArticleDbXML> academie(ClasseArticleStsWeb("STSEDTUajAcademie").CreerArticle());
  // A failing Convertir returns a status that the caller must release with Free, after reading its
  // message.
  TErreurStatut* statut = academie->Convertir(3, "x");
  ASSERT_TRUE(statut);
  EXPECT_EQ(statut->Statut(), kStatutErreurTracee);
  EXPECT_EQ(statut->DonnerMessage(), "TArticleDbStsWebSTSEDTUajAcademie.Convertir : Champ inconnu !");
  statut->Free();
  TPossede<TArticleDbXML> service(ClasseArticleStsWeb("STSEDTService").CreerArticle());
  // A record created directly has no enclosing record, so the link to a parent must fail with a
  // status instead of following a null pointer.
  statut = service->LierAuParent();
  ASSERT_TRUE(statut);
  EXPECT_EQ(statut->DonnerMessage(), "TArticleDbStsWebSTSEDTService - Impossible de lier au parent");
  statut->Free();
}

TEST_F(BaseDbXMLStsWebTest, AHostileFileStopsTheReadingAtOnceWithNothingKeptAndSaysWhy) {
  // The body holds one individual, so a reader that carried on past the refused declaration could
  // store a record and break the count of 0 checked below.
  const std::string corps = "<STS_VAD><DONNEES><INDIVIDUS><INDIVIDU ID=\"1\"><NOM_USAGE>&x;</NOM_USAGE></INDIVIDU>"
                            "</INDIVIDUS></DONNEES></STS_VAD>";
  std::string attributs = "<STS_VAD><DONNEES><INDIVIDUS>\n<INDIVIDU";
  for (int i = 0; i < 300; ++i) attributs += " A" + std::to_string(i) + "=\"1\"";
  attributs += "/></INDIVIDUS></DONNEES></STS_VAD>";
  // The literals are cut after \xE9 because a hexadecimal escape takes in all the hex digits that
  // follow: the "c" or "e" coming next would become part of the character.
  const std::string defauts = "d\xE9" "claration d'attributs (ATTLIST) refus\xE9" "e \xE0 la ligne 2";
  struct Cas {
    const char* nom;
    std::string contenu;
    std::string raison;
  };
  const Cas cas[] = {
      {"an outside entity", "<?xml version=\"1.0\"?>\n<!DOCTYPE STS_VAD [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n" + corps,
       "d\xE9" "claration d'entit\xE9 (ENTITY) refus\xE9" "e \xE0 la ligne 2"},
      {"200,000 declared defaults",
       "<?xml version=\"1.0\"?>\n" + essai::DefautsAttributsXml("STS_VAD", "INDIVIDU", 200'000, false) + corps, defauts},
      {"200,000 defaults in one declaration",
       "<?xml version=\"1.0\"?>\n" + essai::DefautsAttributsXml("STS_VAD", "INDIVIDU", 200'000, true) + corps, defauts},
      {"300 attributes", attributs, "plus de 256 attributs sur INDIVIDU \xE0 la ligne 2"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    test::TDossierEchanges dossier;
    const std::string chemin = dossier / "sts.xml";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the importer opens it. Binary mode keeps the bytes as written.
    std::ofstream(chemin, std::ios::binary) << c.contenu;
    TBaseStsWebEssai base(chemin);
    base.AvecTraces = false;  // as the import runs: the failure is shown in a message box
    messages_.Messages.clear();
    bool annule = false;
    // Processor time of this thread is measured, not elapsed time, so a busy machine does not use
    // up the 100 ms allowed.
    const auto debut = essai::TempsProcesseurFil();
    base.Importer(annule);
    EXPECT_LT(essai::TempsProcesseurFil() - debut, std::chrono::milliseconds(100));
    EXPECT_TRUE(base.Echec);
    EXPECT_EQ(base.Nombre("STSEDTIndividu"), 0);
    // Comparing the whole list also proves that a single box was shown. It names the file without
    // its folder, so the temporary path does not matter.
    EXPECT_EQ(messages_.Messages, std::vector<std::string>{"sts.xml est corrompu : " + c.raison + "."});
  }
}

}  // namespace
}  // namespace korvale
