#include "network/orders/LignesRequetes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServeurFactice.h"
#include "network/orders/ContexteRequete.h"
#include "network/orders/KorTraitementsRadirir.h"

namespace korvale {
namespace {

// A family served by rows in this library alone (no table engine installed): what the file
// merges and the connected clients' list rely on under the domain.
constexpr uint32_t FAMILLE = 0x00440000;

constexpr TChampRequete LU_NOMBRE_TEXTE[] = {lu::Entier, lu::Texte(3)};
constexpr TChampRequete LU_REFERENCE_SUITE[] = {lu::Reference(".XYZ"), lu::Suite};

inline constexpr TRequeteFamille LIGNES[] = {
    // The number and the text read back.
    {.Ligne = {.Operation = 1,
               .Disposition = LU_NOMBRE_TEXTE,
               .Routine = [](TContexteRequete& r) {
                 r.Reponse().U32(r.U32(0) + 1);
                 r.Reponse().Ecrire(r.Texte(1).data(), r.Texte(1).size());
                 r.Repondre(1);
                 return true;
               }}},
    // A row naming a table: no table engine, so nothing serves it.
    {.Table = ".XYZ", .Ligne = {.Operation = 2, .Routine = [](TContexteRequete&) { return true; }}},
    // A reference to a table no engine serves names no record; what follows is handed whole.
    {.Ligne = {.Operation = 3,
               .Disposition = LU_REFERENCE_SUITE,
               .Routine = [](TContexteRequete& r) {
                 r.Reponse().U32(r.Reference(0));
                 r.Reponse().Ecrire(r.Suite().data(), r.Suite().size());
                 r.Repondre(1);
                 return true;
               }}},
    // A range: the even operations done, the odd refused.
    {.Ligne = {.Operation = 0x10, .Routine = [](TContexteRequete& r) { return (r.Operation() & 1) == 0; }},
     .Jusqua = 0x12},
};

struct LignesSansTables : ::testing::Test {
  EtatEnvoiDeTest etat;
  TTablesDesLignes installees = TablesDesLignes();
  LignesSansTables() {
    DefinirClientCourant(std::nullopt);
    DefinirTablesDesLignes({});
    EnregistrerFamilleLignes(FAMILLE, RequeteOrdinaire, LIGNES);
  }
  ~LignesSansTables() override {
    EnregistrerFamilleLignes(FAMILLE, RequeteOrdinaire, {});
    DefinirTablesDesLignes(installees);
  }
};

TEST_F(LignesSansTables, RowsRunOnTheirLayoutWithoutAnyTableEngine) {
  using namespace std::string_literals;
  const struct {
    uint32_t code;
    std::string donnees;
    uint8_t resultat;
    std::string reponse;  // the answer sent, success byte first
  } cas[] = {
      {0x80440001, "\x29\0\0\0\x02" "ab\0"s, 1, "\x01\x2A\0\0\0ab"s},
      {0x80440001, "\x29\0\0\0\x02" "ab"s, 0, "\0"s},                 // one byte short: not run
      {0x80440001, ""s, 0, "\0"s},                                     // no data
      {0x00440001, "\x29\0\0\0\x02" "ab\0"s, 0, "\0"s},               // not the wire's form
      {0x80440002, ""s, 0, "\0"s},                                     // its table is not served
      {0x80440003, "\x07\0\0\0" "reste"s, 1, "\x01\0\0\0\0reste"s},    // no record, the rest whole
      {0x80440003, "\x07\0\0"s, 0, "\0"s},                             // a short reference
      {0x80440010, ""s, 1, "\x01"s},
      {0x80440011, ""s, 0, "\0"s},
      {0x80440012, ""s, 1, "\x01"s},
      {0x80440013, ""s, 0, "\0"s},                                     // past the range
      {0x80440004, ""s, 0, "\0"s},                                     // no row
  };
  for (const auto& c : cas) {
    etat.serveur.reponses.clear();
    EXPECT_EQ(ExecuterRequeteServeur(3, c.code, 0, uint32_t(c.donnees.size()), c.donnees.data()), c.resultat)
        << std::hex << c.code << " " << c.donnees.size();
    ASSERT_EQ(etat.serveur.reponses.size(), 1u) << std::hex << c.code;
    EXPECT_EQ(etat.serveur.reponses[0].donnees, c.reponse) << std::hex << c.code << " " << c.donnees.size();
  }
}

// The rows' codes are theirs, as a code's own handler: a handler of the same family serves the
// codes no row names, whichever was registered last.
TEST_F(LignesSansTables, AFamilyHandlerServesOnlyTheCodesNoRowNames) {
  std::vector<uint32_t> famille;
  EnregistrerFamilleRequetes(FAMILLE, RequeteOrdinaire, [&](TRequeteRecue& r) -> uint8_t {
    famille.push_back(r.Code());
    return 2;
  });
  EXPECT_EQ(TraiterRequeteRadirir(0x80440010, 0, 0, nullptr), 1);
  EXPECT_EQ(TraiterRequeteRadirir(0x80440011, 0, 0, nullptr), 0);  // a row's, which refuses
  EXPECT_EQ(TraiterRequeteRadirir(0x80440013, 0, 0, nullptr), 2);
  EXPECT_EQ(TraiterRequeteRadirir(0x80440004, 0, 0, nullptr), 2);
  EXPECT_EQ(famille, (std::vector<uint32_t>{0x80440013, 0x80440004}));
  EnregistrerFamilleRequetes(FAMILLE, 0, nullptr);
  EXPECT_TRUE(EstFamilleTraitee(FAMILLE));
  EXPECT_EQ(TraiterRequeteRadirir(0x80440004, 0, 0, nullptr), 0);
  EXPECT_EQ(TraiterRequeteRadirir(0x80440012, 0, 0, nullptr), 1);
}

// Registration refuses rows that cannot run and leaves the family as it was.
TEST_F(LignesSansTables, ARowThatCannotRunIsRefusedAndTheFamilyKeepsItsRows) {
  static constexpr TRequeteFamille SANS_ROUTINE[] = {{.Ligne = {.Operation = 1}}};
  EXPECT_THROW(EnregistrerFamilleLignes(FAMILLE, RequeteOrdinaire, SANS_ROUTINE), std::logic_error);
  EXPECT_EQ(TraiterRequeteRadirir(0x80440010, 0, 0, nullptr), 1);
  EnregistrerFamilleLignes(FAMILLE, RequeteOrdinaire, {});
  EXPECT_FALSE(EstFamilleTraitee(FAMILLE));
  EXPECT_EQ(TraiterRequeteRadirir(0x80440010, 0, 0, nullptr), 0);
}

}  // namespace
}  // namespace korvale
