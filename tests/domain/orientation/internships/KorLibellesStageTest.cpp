// The label tables of the internship data: internship types (with their three default records),
// internship subjects and professional domains.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orders/OrdresKor_TypeDeStage.h"
#include "tests/domain/orientation/internships/StagesDeTest.h"

namespace korvale {
namespace {

const char* const TYPES_PAR_DEFAUT[] = {"Domaine professionnel", "Ouvrier", "En entreprise"};

class LibellesStage : public essai::Stages {
 protected:
  static std::vector<std::string> Types() {
    std::vector<std::string> libelles;
    TableTypeDeStage().Parcourir([&] { return libelles.push_back(DonnerLibelleTypeDeStage()), false; }, 1);
    return libelles;
  }
  static uint32_t Type(const std::string& libelle) {
    return RechercherTypeDeStageParLibelle(libelle) ? TableTypeDeStage().NumeroCourant() : 0;
  }
};

TEST_F(LibellesStage, TheDefaultTypesAreMadeAgainByEachReadAndKeptFromChanges) {
  EXPECT_EQ(Types(), std::vector<std::string>(std::begin(TYPES_PAR_DEFAUT), std::end(TYPES_PAR_DEFAUT)));
  EXPECT_EQ(TableSujetDeStage().Nombre() + TableDomaineProfessionnel().Nombre(), 0u);
  const uint32_t ouvrier = Type("Ouvrier");
  ASSERT_TRUE(RechercherTypeDeStageParLibelle("OUVRIER"));
  EXPECT_EQ(TableTypeDeStage().NumeroCourant(), ouvrier);
  // The object search is exact: another case finds nothing.
  EXPECT_EQ(TTypeDeStage::RechercherParLibelle("OUVRIER"), 0u);
  EXPECT_EQ(TTypeDeStage::RechercherParLibelle("Ouvrier"), ouvrier);
  EXPECT_EQ(DonnerTypeDeStageParDefaut(), Type("En entreprise"));

  IPtr<IResultatParCode> r;
  ASSERT_TRUE(RechercherTypeDeStage(DonnerNumeroTypeDeStage(ouvrier)));
  EXPECT_TRUE(EstTypeDeStageParDefaut());
  EXPECT_EQ(Code(ModifierLibelleTypeDeStage("Apprenti", 0, &r), r), 8u);
  EXPECT_EQ(Code(SupprimerTypeDeStage(false, 0, &r), r), 38u);
  EXPECT_EQ(Numero(r), ouvrier);
  // Genre 1 checks the forced deletion and keeps the type.
  EXPECT_TRUE(SupprimerTypeDeStage(true, 1));
  EXPECT_TRUE(ExisteTypeDeStage(ouvrier));
  EXPECT_TRUE(SupprimerTypeDeStage(true));
  EXPECT_FALSE(ExisteTypeDeStage(ouvrier));
  // The default order alone, in genre 1, creates nothing; the next read creates the type again.
  EXPECT_TRUE(CreerTypesDeStageParDefaut(1));
  EXPECT_EQ(TableTypeDeStage().Nombre(), 2u);
  TableTypeDeStage().TraiterApresLecture();
  EXPECT_EQ(TableTypeDeStage().Nombre(), 3u);
  EXPECT_EQ(DonnerNumeroTypeDeStage(Type("Ouvrier")), 4u);
  // With the three there, the default order creates nothing and succeeds.
  EXPECT_TRUE(CreerTypesDeStageParDefaut());
  EXPECT_EQ(TableTypeDeStage().Nombre(), 3u);
  // A type of a default label in another case is an ordinary one, and cannot be made (37).
  EXPECT_EQ(Code(CreerTypeDeStage("en ENTREPRISE", 0, &r), r), 37u);
  EXPECT_EQ(Numero(r), Type("En entreprise"));
}

// Labels are unique whatever their case and cut to the table's capacity; genre 1 checks only.
TEST_F(LibellesStage, LabelsAreUniqueWhateverTheirCaseAndCutToTheirCapacity) {
  enum TTable { Type, Sujet, Domaine };
  struct {
    TTable Table;
    std::string Libelle;
    uint8_t Genre;
    uint32_t Code;
    std::string Stocke;  // the label read back when created
  } const CAS[] = {
      {Type, "ouvrier", 0, 37, ""},
      {Type, "Stage d'observation", 1, 0, ""},  // checked, not created
      {Type, "Stage d'observation", 0, 0, "Stage d'observation"},
      {Sujet, std::string(300, 's'), 0, 0, std::string(255, 's')},
      {Sujet, std::string(256, 'S'), 0, 37, ""},
      {Sujet, "Ouvrier", 0, 0, "Ouvrier"},  // a type's label is free for a subject
      {Domaine, std::string(46, 'd'), 0, 0, std::string(45, 'd')},
      {Domaine, std::string(45, 'D'), 1, 37, ""},  // genre 1 still answers the existing label
      {Domaine, "B\xE2timent", 0, 0, "B\xE2timent"},
  };
  for (const auto& c : CAS) {
    IPtr<IResultatParCode> r;
    const size_t avant = TableTypeDeStage().Nombre() + TableSujetDeStage().Nombre() + TableDomaineProfessionnel().Nombre();
    const bool cree = c.Table == Type    ? CreerTypeDeStage(c.Libelle, c.Genre, &r)
                      : c.Table == Sujet ? CreerSujetDeStage(c.Libelle, c.Genre, &r)
                                         : CreerDomaineProfessionnel(c.Libelle, c.Genre, &r);
    EXPECT_EQ(Code(cree, r), c.Code) << c.Libelle;
    const size_t apres = TableTypeDeStage().Nombre() + TableSujetDeStage().Nombre() + TableDomaineProfessionnel().Nombre();
    EXPECT_EQ(apres, avant + (c.Code == 0 && c.Genre == 0 ? 1 : 0)) << c.Libelle;
    if (c.Code == 0 && c.Genre == 0) {
      const std::string lu = c.Table == Type    ? DonnerLibelleTypeDeStage()
                             : c.Table == Sujet ? DonnerLibelleSujetDeStage()
                                                : DonnerLibelleDomaineProfessionnel();
      EXPECT_EQ(lu, c.Stocke) << c.Libelle;
    }
  }
  // A rename onto another label is refused by the table (code 4); no subject is a default one.
  IPtr<IResultatParCode> r;
  ASSERT_TRUE(RechercherSujetDeStageParLibelle("OUVRIER"));
  EXPECT_FALSE(EstSujetDeStageParDefaut());
  EXPECT_EQ(Code(ModifierLibelleSujetDeStage(std::string(255, 's'), 0, &r), r), 4u);
  EXPECT_TRUE(ModifierLibelleSujetDeStage("Menuiserie"));
  EXPECT_EQ(DonnerLibelleSujetDeStageDeReference(TableSujetDeStage().NumeroCourant()), "Menuiserie");
}

// Genre 2: the whole array is checked first; the default type fails and stays alone in the array.
TEST_F(LibellesStage, AnArrayDeletionKeepsTheDefaultTypeAndAnswersItsNumber) {
  ASSERT_TRUE(CreerTypeDeStage("Alternance"));
  const uint32_t alternance = TableTypeDeStage().NumeroCourant();
  ASSERT_TRUE(CreerTypeDeStage("Observation"));
  const uint32_t observation = TableTypeDeStage().NumeroCourant();
  const uint32_t ouvrier = Type("Ouvrier");
  TPossede<TArrayOfNumero> tableau(ordres_entite::TableauDeNumeros({alternance, ouvrier, observation}));
  auto* ordre = korvale::Creer<TOrdreSupprimerTableauTypesDeStage>(tableau.get(), uint8_t{2});
  IPtr<IResultat> resultat(ordre->Executer(Comportement<TComportementLocal>()));
  ASSERT_TRUE(resultat && resultat->EstErreur());
  auto* parCode = dynamic_cast<TResultatParCode*>(resultat.get());
  ASSERT_NE(parCode, nullptr);
  EXPECT_EQ(parCode->DonnerCodeSecondaire(), 9u);
  EXPECT_EQ(parCode->DonnerNumero(), ouvrier);
  ASSERT_EQ(ordre->DonnerArticles()->DonnerNombreElements(), 1);
  EXPECT_EQ(ordre->DonnerArticles()->DonnerElement(0), ouvrier);
  ordre->Free();
  EXPECT_FALSE(ExisteTypeDeStage(alternance));
  EXPECT_FALSE(ExisteTypeDeStage(observation));
  EXPECT_TRUE(ExisteTypeDeStage(ouvrier));
}

// A record that others name goes only when none needs it, and leaves no number behind.
TEST_F(LibellesStage, DeletingALabelClearsItsOptionalReferencesAndIsRefusedWhileNeeded) {
  ASSERT_TRUE(CreerTypeDeStage("Alternance"));
  const uint32_t alternance = TableTypeDeStage().NumeroCourant();
  ASSERT_TRUE(CreerSessionDeStage("Mai"));
  const uint32_t session = TableSessionDeStage().NumeroCourant();
  ASSERT_TRUE(ModifierTypeDeStageSessionDeStage(alternance));
  ASSERT_TRUE(CreerDomaineProfessionnel("Commerce"));
  const uint32_t commerce = TableDomaineProfessionnel().NumeroCourant();
  ASSERT_TRUE(CreerEntreprise("Boulangerie Martin"));
  const uint32_t entreprise = TableEntreprise().NumeroCourant();
  ASSERT_TRUE(ModifierDomaineProfessionnelEntreprise(commerce));
  ASSERT_TRUE(RechercherDomaineProfessionnelParLibelle("commerce"));
  EXPECT_TRUE(EstDomaineProfessionnelUtilise());

  // A later table that needs the type refuses its deletion, forced or not.
  CrochetsStages().Necessaire.Enregistrer("essai", [&](std::string_view extension, uint32_t numero, bool& necessaire) {
    if (extension == ".TDS" && numero == alternance) necessaire = true;
  });
  IPtr<IResultatParCode> r;
  ASSERT_TRUE(RechercherTypeDeStageParLibelle("Alternance"));
  EXPECT_EQ(Code(SupprimerTypeDeStage(true, 0, &r), r), 38u);
  EXPECT_TRUE(ExisteTypeDeStage(alternance));
  CrochetsStages().Necessaire = {};

  // Genre 1 leaves the session's type; genre 0 clears it with the type.
  EXPECT_TRUE(SupprimerTypeDeStage(false, 1));
  EXPECT_EQ(DonnerTypeDeStageSessionDeStageDeReference(session), alternance);
  EXPECT_TRUE(SupprimerTypeDeStage(false));
  EXPECT_EQ(DonnerTypeDeStageSessionDeStageDeReference(session), 0u);
  // A new type takes the freed record number: the session does not come to name it.
  ASSERT_TRUE(CreerTypeDeStage("Alternance bis"));
  EXPECT_EQ(DonnerTypeDeStageSessionDeStageDeReference(session), 0u);

  ASSERT_TRUE(RechercherDomaineProfessionnelParLibelle("commerce"));
  EXPECT_TRUE(SupprimerDomaineProfessionnel(false));
  EXPECT_EQ(+CopieArticle<TArticleEntreprise>(TableEntreprise(), entreprise).NumeroDomaineProfessionnel, 0u);
}

TEST_F(LibellesStage, TheStaffMergeFieldsAreNamedBetweenGuillemets) {
  struct {
    uint8_t Numero;
    std::string Texte;
  } const CAS[] = {{8, "\xABNomPrsn\xBB"},
                   {6, "\xAB--- Personnel ---\xBB"},
                   {9, "\xABPr\xE9nomPrsn\xBB"},
                   {17, "\xAB" "AdresseEnveloppePrsn\xBB"},
                   {18, ""}};
  for (const auto& c : CAS) EXPECT_EQ(DonnerLibelleChampFusionPersonnel(c.Numero), c.Texte) << int(c.Numero);
}

}  // namespace
}  // namespace korvale
