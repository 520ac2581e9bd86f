// The import of the referential from "competences.xml".
#include "domain/competences/KorImportCompetence.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/text/ModulesRessources.h"
#include "tests/domain/competences/CompetencesDeTest.h"

namespace korvale {
namespace {

using essai::Competences;

// Writes XML documents to the test's folder, imports them and checks the pillars, elements,
// competences and long texts left in the tables. The import merges: a pillar is matched by its
// Code and an element by its Ordre under that pillar, what the base already holds is kept, and
// only what is missing is added. Several tests therefore import twice over one base and compare
// the counts. The last test reaches the import by reading a saved base instead of calling it.
const char* const REFERENTIEL = R"(<?xml version="1.0" encoding="UTF-8"?>
<Referentiel>
  <PillierDeCompetence Code="PILIER1" Libelle="La ma&#238;trise de la langue">
    <Element Ordre="1" CodeReference="LIRE" Libelle="Lire">
      <Competence Ordre="1" CodeReference="L1" LibelleEtendu="Lire &#224; haute voix"/>
      <Competence Ordre="2" CodeReference="L2" LibelleEtendu="Comprendre"/>
    </Element>
    <Element Ordre="2" CodeReference="ECRIRE" Libelle="&#201;crire">
      <Competence Ordre="x" CodeReference="E0" LibelleEtendu="Copier"/>
    </Element>
  </PillierDeCompetence>
  <Groupe><PillierDeCompetence Code="PILIER2" Libelle="Second"/></Groupe>
</Referentiel>
)";

class ImportCompetence : public Competences {
 protected:
  std::string Chemin() const { return dossier / "competences.xml"; }
  uint32_t Nombre(TTableDomaine& table) { return table.Nombre(); }
  // Each call overwrites the file, so a second import sees only the new document while the base
  // keeps what the first one brought. Here nullptr means no error; the test of a malformed file
  // calls the import itself because it needs the result.
  void Importer(const std::string& texte) {
    EcrireFichier(Chemin(), texte);
    EXPECT_EQ(ImporterReferentielCompetences(Chemin()), nullptr);
  }
};

TEST_F(ImportCompetence, WithoutTheFileNothingChanges) {
  // A missing file is not an error: the result is nullptr, as for a successful import.
  EXPECT_EQ(ImporterReferentielCompetences(Chemin()), nullptr);
  EXPECT_EQ(TablePilierDeCompetence().Nombre(), 0u);
}

TEST_F(ImportCompetence, TheFileIsImportedOnceWithItsTextsAndRanks) {
  Importer(REFERENTIEL);
  const uint32_t p1 = TPilierDeCompetence::RechercherParNom("PILIER1");
  ASSERT_NE(p1, 0u);
  EXPECT_NE(TPilierDeCompetence::RechercherParNom("PILIER2"), 0u);  // found at any depth
  // Character references become single bytes in the base: &#238; is 0xEE, stored as that one byte
  // and not as the two of UTF-8.
  EXPECT_EQ(TPilierDeCompetence::DonnerLibelle(p1), "La ma\xEEtrise de la langue");
  const uint32_t lire = TElementPilierDeCompetence::Rechercher(p1, 1);
  EXPECT_EQ(TElementPilierDeCompetence::DonnerCodeEtLibelle(lire, false), "LIRE - Lire");
  EXPECT_EQ(TCompetence::DonnerLibelle(TCompetence::Rechercher(lire, 1), false), "Lire \xE0 haute voix");
  // A rank that is not a number counts as 0.
  const uint32_t ecrire = TElementPilierDeCompetence::Rechercher(p1, 2);
  EXPECT_EQ(TCompetence::DonnerCode(TCompetence::Rechercher(ecrire, 0)), "E0");

  // Counts taken before the same file is imported again. The long texts are counted too, since
  // labels created again for nothing would show there even if the other tables stayed the same.
  const uint32_t piliers = TablePilierDeCompetence().Nombre(), elements = TableElementPilierDeCompetence().Nombre(),
                 competences = TableCompetence().Nombre(), textes = TableTexteLong().Nombre();
  // L1, L2 and E0: the competence with the unreadable rank is counted as well.
  EXPECT_EQ(competences, 3u);
  Importer(REFERENTIEL);
  EXPECT_EQ(TablePilierDeCompetence().Nombre(), piliers);
  EXPECT_EQ(TableElementPilierDeCompetence().Nombre(), elements);
  EXPECT_EQ(TableCompetence().Nombre(), competences);
  EXPECT_EQ(TableTexteLong().Nombre(), textes);
}

TEST_F(ImportCompetence, ANewRankUnderAnExistingPillarAddsOnlyThatElementAndItsCompetences) {
  Importer(REFERENTIEL);
  const uint32_t elements = TableElementPilierDeCompetence().Nombre(), competences = TableCompetence().Nombre();
  // The existing element's label changes in the file: the base keeps its own.
  Importer(R"(<R><PillierDeCompetence Code="PILIER1" Libelle="Autre">
      <E Ordre="1" CodeReference="LIRE" Libelle="Lire autrement"/>
      <E Ordre="3" CodeReference="PARLER" Libelle="Parler"><C Ordre="1" LibelleEtendu="Dire"/></E>
    </PillierDeCompetence></R>)");
  // Only rank 3 is new, so the elements go from 2 to 3 and the competences from 3 to 4. Below the
  // pillar the tags are E and C here, not Element and Competence: the level counts, not the tag's
  // name.
  EXPECT_EQ(TableElementPilierDeCompetence().Nombre(), elements + 1);
  EXPECT_EQ(TableCompetence().Nombre(), competences + 1);
  const uint32_t p1 = TPilierDeCompetence::RechercherParNom("PILIER1");
  EXPECT_EQ(TPilierDeCompetence::DonnerLibelle(p1), "La ma\xEEtrise de la langue");
  EXPECT_EQ(TElementPilierDeCompetence::DonnerLibelle(TElementPilierDeCompetence::Rechercher(p1, 1), false), "Lire");
  // This competence has no CodeReference in the file; it is still created and found by its rank.
  EXPECT_NE(TCompetence::Rechercher(TElementPilierDeCompetence::Rechercher(p1, 3), 1), 0u);
}

TEST_F(ImportCompetence, ALongCodeIsFoundAgainAndARefusedPillarTakesNothingWithIt) {
  Importer(R"(<R><PillierDeCompetence Code="CODE-DE-12-C" Libelle="Long"><E Ordre="1"/></PillierDeCompetence></R>)");
  Importer(R"(<R><PillierDeCompetence Code="CODE-DE-12-C" Libelle="Long"><E Ordre="1"/></PillierDeCompetence></R>)");
  // The code has 12 characters and is stored cut to its first 10, "CODE-DE-12". The second import
  // must still recognise it, or the pillar would be created again or refused.
  EXPECT_EQ(TablePilierDeCompetence().Nombre(), 1u);
  EXPECT_EQ(TableElementPilierDeCompetence().Nombre(), 1u);
  // Differs only by case from a stored name: its creation is refused, its children skipped.
  const uint32_t textes = TableTexteLong().Nombre();
  Importer(R"(<R><PillierDeCompetence Code="code-de-12" Libelle="Casse">
      <E Ordre="5" Libelle="Ne doit pas arriver"><C Ordre="1" LibelleEtendu="Non plus"/></E>
    </PillierDeCompetence></R>)");
  EXPECT_EQ(TablePilierDeCompetence().Nombre(), 1u);
  // Had the pillar been matched without regard to case, its element of rank 5 would have been
  // added here and the count would be 2.
  EXPECT_EQ(TableElementPilierDeCompetence().Nombre(), 1u);
  EXPECT_EQ(TableCompetence().Nombre(), 0u);
  EXPECT_EQ(TableTexteLong().Nombre(), textes);
}

TEST_F(ImportCompetence, AFileThatDoesNotParseIsReportedAndChangesNothing) {
  // The E element is never closed, so the error comes after the pillar's opening tag; the count of
  // 0 below shows that nothing read before the error is kept.
  EcrireFichier(Chemin(), "<R><PillierDeCompetence Code=\"P\" Libelle=\"L\"><E Ordre=\"1\"></R>");
  TResultat* r = ImporterReferentielCompetences(Chemin());
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->EstErreur());
  EXPECT_EQ(TablePilierDeCompetence().Nombre(), 0u);
  // An external entity is not resolved.
  const std::string secret = dossier / "secret.txt";
  EcrireFichier(secret, "SECRET");
  EcrireFichier(Chemin(), "<?xml version=\"1.0\"?><!DOCTYPE R [<!ENTITY x SYSTEM \"file://" + secret +
                             "\">]><R><PillierDeCompetence Code=\"P\" Libelle=\"&x;\"/></R>");
  // The result is left unchecked: what matters is that the other file's text does not reach a
  // label, whether or not the pillar is created.
  ImporterReferentielCompetences(Chemin());
  EXPECT_EQ(TPilierDeCompetence::DonnerLibelle(TPilierDeCompetence::RechercherParNom("P")).find("SECRET"),
            std::string::npos);
}

TEST_F(ImportCompetence, ReadingABaseImportsTheFileOfTheProgramFolder) {
  // The base is saved before competences.xml is written, so the saved file holds no competence and
  // the 3 found at the end can only come from the import made while reading.
  ASSERT_EQ(base->Enregistrer(nullptr, nullptr), nullptr);
  const std::string avant = DonnerRepertoireProgramme();
  DefinirRepertoireProgramme(dossier.chemin.string() + "/");
  EcrireFichier(Chemin(), REFERENTIEL);
  base.reset(new TKorCustomNetBase(0));
  const bool lu = base->LireDepuisFichier(dossier / "Base.KOR", {}, nullptr);
  // The program folder outlives this test, so it is put back before the assertion, which would
  // leave the function on failure.
  DefinirRepertoireProgramme(avant);
  ASSERT_TRUE(lu);
  EXPECT_EQ(TableCompetence().Nombre(), 3u);
}

}  // namespace
}  // namespace korvale
