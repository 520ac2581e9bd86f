// The import framework: the run and its report, the correspondence, sets and dotted names.
#include <gtest/gtest.h>

#include "exchange/bases/ImportEssai.h"
#include "foundation/system/Proprietes.h"

namespace korvale {
namespace {

using test::TImportEssai;
using test::TPassageTexte;

// A source without records that writes its calls into a list it is given. Passing the importer's
// own Appels puts both objects' calls in one sequence, so their relative order can be checked. The
// list is held by reference and must outlive the source.
class TSourceVide : public TSourceImport {
 public:
  explicit TSourceVide(std::vector<std::string>& appels) : appels_(appels) {}
  // Recorded so that a read made although ResteDesDonnees answers false would show up in the
  // sequence.
  void LireEnregistrement(TCorrespondanceImport&) override { appels_.push_back("Lire"); }
  void Initialiser() override { appels_.push_back("Initialiser"); }
  bool ResteDesDonnees() override { return false; }

 private:
  std::vector<std::string>& appels_;
};

TEST(ImportGenerique, EmptySourceCallsTheBracketsAndAnswersZero) {
  auto import = TImport::Creer<TImportEssai>();
  TSourceVide source(import->Appels);
  TCorrespondanceImport correspondance;
  EXPECT_EQ(import->Importer(source, correspondance), 0);
  // The importer is prepared before the source is initialised, and both closing calls are made
  // even though no record was read.
  EXPECT_EQ(import->Appels,
            (std::vector<std::string>{"AvantImport", "Initialiser", "TerminerImport", "ApresImport"}));
}

TEST(ImportGenerique, RejectedRecordEndsOnlyItselfAndReachesTheReport) {
  // The first record lacks the mandatory C1 and the second is complete. The report makes Importer
  // throw, so the 1 returned by Executer is the number of lines received.
  TPassageTexte passage(";x\r\na;y", ';', 0, true);
  EXPECT_EQ(passage.Executer(), 1);
  // The accepted record gets rank 0 although it is second in the text: the rejected one uses up no
  // rank. The report, by contrast, counts from 1.
  EXPECT_EQ(passage.Import->Rangs, std::vector<int32_t>{0});
  EXPECT_EQ(passage.Import->Lignes, (std::vector<std::vector<std::string>>{{"a", "y", ""}}));
  ASSERT_EQ(passage.Rapport.size(), 1u);
  EXPECT_EQ(passage.Rapport[0], "Ligne 1 : Champ 1 import\xE9 incorrect : Le champ obligatoire \"Colonne 1\" est vide");
  // The closing call is made even when the run ends by throwing its report.
  EXPECT_EQ(passage.Import->Appels.back(), "ApresImport");
}

TEST(ImportGenerique, CorrespondenceMovesAFieldAndSavesItsNames) {
  auto import = TImport::Creer<TImportEssai>();
  TCorrespondanceImport correspondance;
  correspondance.Associer("b", import->Champ(0));
  // A field belongs to one column at a time, so mapping it to "A" takes it away from "b". Column
  // "b" stays in the correspondence without a field, which is why the count is 3. "A" comes first
  // although it was added second, so the index does not follow the order of insertion.
  correspondance.Associer("A", import->Champ(0));
  correspondance.Associer("c", import->Champ(1));
  ASSERT_EQ(correspondance.Nombre(), 3);
  EXPECT_EQ(correspondance.NomColonne(0), "A");
  EXPECT_EQ(correspondance.ChampDe("b"), nullptr);
  EXPECT_EQ(correspondance.ChampDe("a"), import->Champ(0));
  // The result tells whether the value reached a field: "b" has none left. Column names are
  // matched without regard to case.
  EXPECT_FALSE(correspondance.ImporterValeur("B", "x"));
  EXPECT_TRUE(correspondance.ImporterValeur("a", "x"));
  EXPECT_EQ(correspondance.NomColonneDe(import->Champ(2)), "");

  // Saved and loaded again; a saved name that matches no field leaves its column unmapped.
  correspondance.Associer("b", import->Champ(2));
  TProprietes proprietes;
  correspondance.Enregistrer(proprietes);
  // Two entries that cannot be mapped: one names an unknown field, the other holds an integer
  // instead of a name.
  proprietes.Ajouter("z", CreerValeurPropChaine("INCONNU"));
  proprietes.Ajouter("y", CreerValeurPropEntier(3));
  std::unique_ptr<TCorrespondanceImport> relue;
  import->ChargerCorrespondance(relue, &proprietes);
  // The pointer was null before loading, so the call created the correspondence. Neither "z" nor
  // "y" adds to the three valid columns.
  ASSERT_EQ(relue->Nombre(), 3);
  EXPECT_EQ(relue->ChampDe("A"), import->Champ(0));
  EXPECT_EQ(relue->ChampDe("b"), import->Champ(2));
  EXPECT_EQ(relue->ChampDe("c"), import->Champ(1));
}

// Two optional sets: RESP (mandatory NOM, optional TEL and VILLE) and a nested one.
class TImportEnsembles : public TImportEssai {
 public:
  void DeclarerChamps() override {
    TImportEssai::DeclarerChamps();
    AjouterChaine("NOM", true, "", "Nom", -1, false);
    AjouterChaine("TEL", false, "", "T\xE9l\xE9phone", -1, false);
    AjouterChaine("VILLE", false, "", "Ville", -1, false);
    // The fields are declared first and then moved into the set by name. ABSENT matches no
    // declared field and is passed over without an error.
    AjouterEnsemble("RESP", "Responsable", {"NOM", "TEL", "VILLE", "ABSENT"}, true);
  }
  void ImporterLigne(int32_t rang, TCorrespondanceImport& c) override {
    TImportEssai::ImporterLigne(rang, c);
    Villes.push_back(ValeurChaine("RESP.VILLE"));
  }
  std::vector<std::string> Villes;
};

TEST(ImportGenerique, SetsAreCheckedAsAWhole) {
  auto import = TImport::Creer<TImportEnsembles>();
  TCorrespondanceImport correspondance;
  // TEL and VILLE are mapped without NOM, which the set requires as soon as one of its fields is
  // used.
  correspondance.Associer("1", import->TrouverChamp("RESP.TEL"));
  correspondance.Associer("2", import->TrouverChamp("resp.ville"));
  try {
    import->VerifierCorrespondance(correspondance);
    FAIL() << "no report";
  } catch (const ERapportErreurCorrespondance& e) {
    // Errors are counted per mapped field, and each one takes two lines of the report: hence 2
    // errors and 4 lines.
    EXPECT_EQ(e.NbErreurs, 2);
    // The literal is split after \xE9 because the "c" that follows is a hexadecimal digit and
    // would be read as part of the escape.
    const std::string champ = "Le champ sp\xE9" "cifi\xE9 \"%s\" fait partie d'un ensemble de champs nomm\xE9 \"Responsable\".";
    const std::string exige =
        "L'utilisation de l'ensemble de champs \"Responsable\" exige de sp\xE9" "cifier le champ obligatoire \"Nom\".";
    EXPECT_EQ(e.Lignes, (std::vector<std::string>{FormaterTexte(champ, {"T\xE9l\xE9phone"}), exige,
                                                 FormaterTexte(champ, {"Ville"}), exige}));
  }
  correspondance.Associer("3", import->TrouverChamp("RESP.NOM"));
  EXPECT_NO_THROW(import->VerifierCorrespondance(correspondance));

  // A record whose set lacks its mandatory value reaches the importer with the set emptied.
  TFluxMemoire flux("0;Paris;\r\n0;Lyon;Martin");
  // The columns are TEL, VILLE, NOM. The first record has no NOM, so its Paris is discarded with
  // the rest of the set, yet the record is still imported and counted. A missing mandatory value
  // outside a set would reject the record.
  TSourceImportTxt source(&flux, ';', 0);
  std::unique_ptr<TCorrespondanceImport> colonnes;
  source.DefinirColonnes(colonnes);
  EXPECT_EQ(import->Importer(source, correspondance), 2);
  EXPECT_EQ(import->Villes, (std::vector<std::string>{"", "Lyon"}));
}

TEST(ImportGenerique, DottedNames) {
  auto import = TImport::Creer<TImportEnsembles>();
  // Fatal on failure, because the next line dereferences the same lookup.
  ASSERT_NE(import->TrouverChamp("RESP.NOM"), nullptr);
  EXPECT_EQ(import->TrouverChamp("Resp.Nom")->DonnerNomComplet(), "RESP.NOM");
  EXPECT_EQ(import->TrouverChamp("NOM"), nullptr);  // moved into the set
  // An unknown set or an unknown member answers null, but using the plain field C1 as if it were a
  // set raises an exception.
  EXPECT_EQ(import->TrouverChamp("AUTRE.NOM"), nullptr);
  EXPECT_EQ(import->TrouverChamp("RESP.AUTRE"), nullptr);
  EXPECT_THROW(import->TrouverChamp("C1.NOM"), EExceptionImportExport);
  std::vector<std::string> chemin;
  import->TrouverChamp("RESP.NOM")->DonnerChemin(chemin);
  // The path holds the label of the enclosing set, not its name RESP, and leaves out the field
  // itself.
  EXPECT_EQ(chemin, std::vector<std::string>{"Responsable"});
}

}  // namespace
}  // namespace korvale
