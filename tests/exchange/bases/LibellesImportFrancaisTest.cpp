// The French dictionary shipped with the program has a text for every key the text importers
// declare (field captions and column titles, sets, data labels, type names, resolver labels)
// and for the report labels of the value-list import: a missing one shows the raw key in the
// column menu, the import reports and the titles.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "domain/reference/KorParametresBase.h"
#include "exchange/bases/ImportDonneesAutreBase.h"
#include "foundation/text/Traduction.h"
#include "tests/exchange/bases/ImportASCIIDeTest.h"

namespace korvale {
namespace {

std::string LireDictionnaireFrancais() {
  const std::string source = __FILE__;
  std::ifstream fichier(source.substr(0, source.rfind("/tests/")) + "/resources/langues/Francais.lng",
                        std::ios::binary);
  std::ostringstream contenu;
  contenu << fichier.rdbuf();
  return contenu.str();
}

// Every key an importer declares. The tests run without a dictionary, so each caption, title
// and label is its key.
void AjouterClesImport(const TImportationASCII& import, std::set<std::string>& cles) {
  const auto ajouter = [&](const std::string& cle) {
    if (!cle.empty()) cles.insert(cle);
  };
  ajouter(import.LibelleDonnees);
  ajouter(import.DonnerLibelleType());
  const std::function<void(const TChampImportExport&)> parcourir = [&](const TChampImportExport& champ) {
    ajouter(champ.Libelle);
    ajouter(champ.TitreColonne);
    for (const std::string& etape : champ.Chemin) ajouter(etape);
    if (const auto* multi = dynamic_cast<const TChampStdStringMulti*>(&champ))
      for (const std::string& nom : multi->NomsSousChamps) ajouter(nom);
    if (const auto* ensemble = dynamic_cast<const TChampImportExportComposite*>(&champ))
      for (int32_t i = 0; i < ensemble->NombreSousChamps(); ++i) parcourir(*ensemble->SousChamp(i));
  };
  for (int32_t i = 0; i < import.NombreChamps(); ++i) parcourir(*import.Champ(i));
}

TEST_F(ImportationASCII, EveryDeclaredKeyHasAFrenchText) {
  std::set<std::string> cles;
  // With the ENT identifiers, so that their fields are declared as well.
  const uint8_t avecENT = ParametresBase().AvecENT;
  ParametresBase().AvecENT = 1;
  for (const TClasseImportASCII& classe : ClassesImportASCII()) AjouterClesImport(*classe.Creer(), cles);
  ParametresBase().AvecENT = avecENT;
  for (int32_t r = 0; r < NombreResolveurs; ++r) cles.insert(CleLibelleResolveur(static_cast<TResolveur>(r)));
  const TImportateurDonneesListesValeurs listes;
  for (const auto& [nom, declaration] : listes.Declarations())
    if (!declaration.Libelle.empty()) cles.insert(declaration.Libelle);

  // The keys built from a guardian's or a contact's digit are gathered with their digit.
  for (const char* cle : {"KorImportExportCivResp2Std", "KorImportExportResp1VilleEleveStd",
                          "KorImportExportResp2VilleStd", "KorImportASCIIDATAContact3",
                          "KorImportExportTelProfCONTACT3Std", "KorImportExportIdentifiantENTStd"})
    EXPECT_EQ(cles.count(cle), 1u) << cle;

  TTableTraductions francais;
  LireChaines(francais, LireDictionnaireFrancais());
  ASSERT_GT(francais.Nombre(), 0);
  for (const std::string& cle : cles) {
    int32_t ident = 0;
    const TypeTraduction* traduction = nullptr;
    EXPECT_TRUE(francais.ChercherParCle(cle, ident, traduction)) << cle;
  }
}

}  // namespace
}  // namespace korvale
