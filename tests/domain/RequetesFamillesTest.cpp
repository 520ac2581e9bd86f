// Every request row of every table the domain registers, sent with its data one byte short:
// refused (False), and no record of any table changed. The rows are walked as registered, so a
// family that moves onto rows is covered without a line here.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "database/NoyauBase.h"
#include "domain/DemarrageDomaine.h"
#include "domain/structure/ContexteRequete.h"
#include "foundation/values/Octets.h"
#include "netbase/FormatterEssai.h"
#include "network/Reseau.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/NetTraitement.h"
#include "tests/domain/LignesRequetesDeTest.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/domain/structure/DomaineEntierDeTest.h"
#include "tests/network/orders/ServeurFactice.h"
#include "users/ModuleUtilisateurs.h"
#include "web/DemarrageWeb.h"

namespace korvale {
namespace {

// Every record of every registered table of the current base, as bytes, by table.
std::map<std::string, std::vector<std::vector<uint8_t>>> Photographier() {
  std::map<std::string, std::vector<std::vector<uint8_t>>> photo;
  for (TTableDomaine* t : TablesDomaineEnregistrees()) {
    if (t->Xi() == nullptr) continue;
    auto& articles = photo[t->Description().Extension];
    const size_t taille = t->Description().TailleMemoire;
    t->Parcourir([&] { return articles.emplace_back(t->Article(), t->Article() + taille), false; });
  }
  return photo;
}

class RequetesFamilles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // From the start, whatever ran before in this process: the set-up forgot the declarations.
    essai::InitialiserDomaineEntierDeTest();
    // The web publication's tables are domain tables too, started after the domain.
    InitialiserTablesWeb();
  }
  static void TearDownTestSuite() { FinaliserDomaine(); }
  essai::TDossierEssai dossier{"requetesfamilles"};
};

TEST_F(RequetesFamilles, EveryRowOfEveryFamilyRefusesDataOneByteShortAndChangesNothing) {
  essai::PBaseDomaineDeTest base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
  // Each table holds a record for the rows to aim at (the parameter, the ident buffer).
  essai::UnArticleParTable();
  EtatEnvoiDeTest envoi;
  const auto avant = Photographier();
  size_t familles = 0, lignes = 0;
  for (TTableDomaine* t : TablesDomaineEnregistrees()) {
    if (t->Xi() == nullptr || t->Description().Famille == 0) continue;
    ++familles;
    uint32_t ident = 0;
    t->Parcourir([&] { return ident = t->IdentCourant(), true; });
    for (const TRequeteTable* ligne : t->RequetesServies()) {
      const std::string donnees = essai::DonneesLigne(*t, *ligne, ident);
      if (donnees.empty()) continue;  // nothing to cut
      ++lignes;
      const uint32_t code = t->CodeRequete(ligne->Operation);
      DefinirRequeteCourante(code);
      EXPECT_EQ(TraiterRequeteRadirir(code, ident, uint32_t(donnees.size() - 1), donnees.data()), 0)
          << t->Nom() << " " << std::hex << code;
      ViderPileTraitement();
    }
  }
  RecordProperty("familles", int(familles));
  RecordProperty("lignes", int(lignes));
  EXPECT_GT(familles, 20u);
  EXPECT_GT(lignes, 100u);
  EXPECT_TRUE(Photographier() == avant);
}

// The same for the families no table owns, each row over the records of the table it names (or
// over its layout alone).
TEST_F(RequetesFamilles, EveryRowOfAFamilyWithoutItsTableRefusesDataOneByteShort) {
  essai::PBaseDomaineDeTest base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
  essai::UnArticleParTable();
  EtatEnvoiDeTest envoi;
  const auto avant = Photographier();
  size_t lignes = 0;
  for (const auto& [code, ligne] : LignesFamillesEnregistrees()) {
    // A row with no table lays out no field of a table: any table builds its data.
    TTableDomaine* t = ligne->Table != nullptr ? DonnerTableDomaine(ligne->Table) : TablesDomaineEnregistrees().front();
    ASSERT_NE(t, nullptr) << std::hex << code;
    const uint32_t ident = ligne->Table != nullptr ? essai::DernierIdent(*t) : 0;
    const std::string donnees = essai::DonneesLigne(*t, ligne->Ligne, ident);
    if (donnees.empty()) continue;
    ++lignes;
    DefinirRequeteCourante(code);
    EXPECT_EQ(TraiterRequeteRadirir(code, ident, uint32_t(donnees.size() - 1), donnees.data()), 0) << std::hex << code;
    ViderPileTraitement();
  }
  EXPECT_GT(lignes, 0u);
  EXPECT_TRUE(Photographier() == avant);
}

// The enumerated fields of the domain's tables: each takes the values of its list and refuses
// the others (False, the record as it was).
TEST_F(RequetesFamilles, EachEnumeratedFieldTakesTheValuesOfItsListAndRefusesTheOthers) {
  essai::PBaseDomaineDeTest base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
  struct TCas {
    const char* extension;
    const char* champ;
    std::vector<uint8_t> valeurs;
  };
  const TCas cas[] = {
      {".CLA", "Notation", {1, 2, 3}},       {".ELE", "Sexe", {0, 1}},           {".GRO", "Notation", {0, 1, 2, 3, 4}},
      {".MAP", "Genre", {0, 1}},             {".SAB", "Genre", {0, 1, 2, 3}},    {".RPC", "Arrondi", {0, 1, 2, 3, 4, 5, 6}},
      {".RPS", "ArrondiEleve", {0, 1, 2, 3, 4, 5, 6}}, {".RPS", "ArrondiClasse", {0, 1, 2, 3, 4, 5, 6}},
      {".FIL", "Genre", {0, 1, 2}},
  };
  for (const TCas& c : cas) {
    TTableDomaine* t = DonnerTableDomaine(c.extension);
    ASSERT_NE(t, nullptr) << c.extension;
    ASSERT_NE(t->Xi(), nullptr) << c.extension;
    const auto& champs = t->Description().Champs;
    int16_t champ = AUCUN_CHAMP;
    for (size_t i = 0; i < champs.size(); ++i)
      if (std::string(champs[i].Nom) == c.champ) champ = int16_t(i);
    ASSERT_NE(champ, AUCUN_CHAMP) << c.extension << " " << c.champ;
    if (t->Nombre() == 0) {
      std::vector<uint8_t> vide(t->Description().TailleMemoire);
      t->InitialiserArticle(vide.data());
      ASSERT_TRUE(t->Creer(vide.data())) << c.extension;
    }
    uint32_t numero = 0;
    t->Parcourir([&] { return numero = t->NumeroCourant(), true; });
    const uint16_t offset = champs[size_t(champ)].Offset;
    // From the last value of the list down, so that the stored value is always one of the list.
    for (int v = 255; v >= 0; --v) {
      const uint8_t valeur = uint8_t(v);
      const bool permise = std::find(c.valeurs.begin(), c.valeurs.end(), valeur) != c.valeurs.end();
      std::vector<uint8_t> avant(t->Description().TailleMemoire);
      CopierArticleXi(t->Xi(), numero, avant.data());
      EXPECT_EQ(t->ModifierChampDeReference(numero, champ, &valeur, 0x0200), permise)
          << c.extension << " " << c.champ << " " << v;
      std::vector<uint8_t> apres(avant.size());
      CopierArticleXi(t->Xi(), numero, apres.data());
      if (permise) {
        EXPECT_EQ(apres[offset], valeur) << c.extension << " " << c.champ << " " << v;
      } else {
        EXPECT_TRUE(apres == avant) << c.extension << " " << c.champ << " " << v;
      }
    }
  }
}

}  // namespace
}  // namespace korvale
