// References by kind (DescriptionTable.h, `TReferenceParGenre`): records that name a workshop
// (TableAteliersEssai.h) by a kind byte and a record number, in two small tables, one with a key
// that begins with the kind and the number (".ENV" slot) and one without (".SMS" slot, found by a
// walk). The owner's deletion applies each kind's rule, whichever route deletes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "domain/structure/TableDomaine.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/domain/structure/TableAteliersEssai.h"
#include "tests/network/orders/ServeurFactice.h"

namespace korvale {
namespace {

#pragma pack(push, 1)
// Packed, so the record is 13 bytes in memory with Numero at offset 9, unaligned.
struct TArticleEnvoiEssai {
  int32_t Position;
  uint32_t Ident;
  uint8_t Genre;    // 0, 1: a workshop; 2: a teacher (no such table here); 3: a kind without rule
  uint32_t Numero;  // the record of the kind's table
};
#pragma pack(pop)

// Position is left out of the list, so the declared fields add up to 4 + 1 + 4 = 9 bytes, the size
// given in DISPOSITIONS_ENVOI_ESSAI. The generated names also serve as indexes into CHAMPS, so the
// order here matters.
#define CHAMPS_ENVOI_ESSAI(X) X(Ident, champ::Valeur) X(Genre, champ::Valeur) X(Numero, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampEnvoiEssai, TArticleEnvoiEssai, CHAMPS_ENVOI_ESSAI)
#undef CHAMPS_ENVOI_ESSAI

inline constexpr TGenreReference GENRES_ESSAI[] = {{0, ".ELE", TRegleSuppression::Cascade},
                                                   {1, ".ELE", TRegleSuppression::Effacer},
                                                   {2, ".PRO", TRegleSuppression::Cascade}};
// Ties the two fields to the rules: Genre selects the line of GENRES_ESSAI, Numero is then a
// record of that line's table. Kinds 0 and 1 lead to the same table under different rules, and
// kind 3 has no line.
inline constexpr TReferenceParGenre PAR_GENRE_ESSAI = {ChampEnvoiEssai::Genre, ChampEnvoiEssai::Numero, GENRES_ESSAI};
inline constexpr TDispositionFichier DISPOSITIONS_ENVOI_ESSAI[] = {{.Taille = 9}};
// The kind comes before the number, so records of one kind naming one record are neighbours in the
// key and can be found without reading the whole table.
inline constexpr TCleTable CLES_ENVOI_ESSAI[] = {
    {false,
     {KORVALE_SEGMENT(TArticleEnvoiEssai, Genre, ComparerOctets), KORVALE_SEGMENT(TArticleEnvoiEssai, Numero, ComparerCardinaux)}}};
// The empty CreerParDefaut leaves a new table without records, which the exact counts in the tests
// rely on.
inline constexpr TDescriptionTable DESCRIPTION_ENVOI_CLE = {
    .Extension = ".ENV", .Code = 97, .Compteur = 58, .TailleMemoire = sizeof(TArticleEnvoiEssai),
    .Champs = ChampEnvoiEssai::CHAMPS, .Dispositions = DISPOSITIONS_ENVOI_ESSAI, .Cles = CLES_ENVOI_ESSAI,
    .CreerParDefaut = [] {}, .ReferenceParGenre = &PAR_GENRE_ESSAI};
// Same fields and rules as the keyed table but no Cles, which forces the search by a walk.
// Extension, code and counter differ so that both tables can stand in one base.
inline constexpr TDescriptionTable DESCRIPTION_ENVOI_PARCOURU = {
    .Extension = ".SMS", .Code = 61, .Compteur = 60, .TailleMemoire = sizeof(TArticleEnvoiEssai),
    .Champs = ChampEnvoiEssai::CHAMPS, .Dispositions = DISPOSITIONS_ENVOI_ESSAI, .CreerParDefaut = [] {},
    .ReferenceParGenre = &PAR_GENRE_ESSAI};
// Both descriptions must be valid to begin with: the tests below change one member of a copy, so a
// refusal there can only come from that change.
static_assert(EstDescriptionValide(DESCRIPTION_ENVOI_CLE) && EstDescriptionValide(DESCRIPTION_ENVOI_PARCOURU));

class ReferencesParGenre : public ::testing::Test {
 protected:
  // The three tables are declared before the base is created, and the base is released before the
  // domain is forgotten in TearDown.
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    essai::InitialiserAteliers();
    cle = &EnregistrerTableDomaine(DESCRIPTION_ENVOI_CLE);
    parcouru = &EnregistrerTableDomaine(DESCRIPTION_ENVOI_PARCOURU);
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
  }
  void TearDown() override {
    base.reset();
    essai::OublierDomaineDeTest();
  }
  // Gives the new workshop's record number, or 0 when creation is refused. The number is read from
  // the table's current record, so it must be taken before another operation moves it.
  static uint32_t Atelier(const char* nom) {
    return essai::CreerAtelier(nom, 1, 0) ? essai::TableAteliers().NumeroCourant() : 0;
  }
  // Ident and Position stay at zero in the record handed over, and several such records are
  // accepted in one table.
  static uint32_t Envoi(TTableDomaine& t, uint8_t genre, uint32_t numero) {
    TArticleEnvoiEssai a{};
    a.Genre = genre;
    a.Numero = numero;
    return t.Creer(OctetsArticle(a)) ? t.NumeroCourant() : 0;
  }
  essai::TDossierEssai dossier{"referencesgenre"};
  essai::PBaseDomaineDeTest base;
  EtatEnvoiDeTest envoi;
  // Set by SetUp and not owned here.
  TTableDomaine* cle = nullptr;
  TTableDomaine* parcouru = nullptr;
};

TEST_F(ReferencesParGenre, AnOwnersDeletionAppliesEachKindsRuleOnAKeyAndByAWalk) {
  const uint32_t w = Atelier("TOUR"), autre = Atelier("FRAISE");
  ASSERT_NE(w, 0u);
  ASSERT_NE(autre, 0u);
  enum TAttendu { Supprime, Efface, Garde };
  struct TCas {
    uint8_t genre;
    bool nommeW;
    TAttendu attendu;
  };
  // The order counts: numeros[0] to numeros[2] below are the records of the first three lines.
  const TCas cas[] = {
      {0, true, Supprime}, {1, true, Efface},   // the workshop's two kinds
      {2, true, Garde},                         // the same number, in the kind of another table
      {3, true, Garde},                         // a kind without rule
      {0, false, Garde},   {1, false, Garde},   // another workshop's
  };
  for (TTableDomaine* t : {cle, parcouru}) {
    std::vector<uint32_t> numeros;
    for (const TCas& c : cas) {
      numeros.push_back(Envoi(*t, c.genre, c.nommeW ? w : autre));
      ASSERT_NE(numeros.back(), 0u);
    }
    // The records naming it, kind by kind in the description's order.
    EXPECT_EQ(t->NumerosReferantParGenre(".ELE", w), (std::vector<uint32_t>{numeros[0], numeros[1]}))
        << t->Description().Extension;
    EXPECT_EQ(t->NumerosReferantParGenre(".PRO", w), std::vector<uint32_t>{numeros[2]});
    // 0 stands for no record, so asking for it names nobody.
    EXPECT_TRUE(t->NumerosReferantParGenre(".ELE", 0).empty());
  }
  // One deletion, outside the loops, has to reach both tables.
  essai::TableAteliers().SupprimerDeIdent(essai::TableAteliers().DonnerIdent(w));
  ASSERT_FALSE(essai::TableAteliers().Existe(w));
  for (TTableDomaine* t : {cle, parcouru}) {
    std::vector<TArticleEnvoiEssai> restants;
    // The comma expression returns false after each record so that the walk goes on to the end.
    t->Parcourir([&] { return restants.push_back(ArticleDe<TArticleEnvoiEssai>(*t)), false; }, 1);
    for (const TCas& c : cas) {
      const uint32_t numero = c.nommeW ? w : autre;
      size_t tels = 0, effaces = 0;
      for (const TArticleEnvoiEssai& a : restants) {
        // An erased reference no longer matches its old number: for {1, true} tels is 0 and
        // effaces is 1, the record kept with Numero at 0.
        tels += a.Genre == c.genre && a.Numero == numero ? 1 : 0;
        effaces += a.Genre == c.genre && a.Numero == 0 ? 1 : 0;
      }
      const char* ext = t->Description().Extension;
      EXPECT_EQ(tels, c.attendu == Garde ? 1u : 0u) << ext << " kind " << int(c.genre) << " " << c.nommeW;
      if (c.attendu == Efface) {
        EXPECT_EQ(effaces, 1u) << ext;
      }
    }
    // Of six records only the cascaded one goes, so five remain.
    EXPECT_EQ(restants.size(), std::size(cas) - 1) << t->Description().Extension;
  }
}

TEST_F(ReferencesParGenre, AStepOfTheDeletionAppliesTheRulesOfOneTableOnly) {
  const uint32_t w = Atelier("TOUR");
  const uint32_t dansCle = Envoi(*cle, 0, w), efface = Envoi(*cle, 1, w), dansParcouru = Envoi(*parcouru, 0, w);
  ASSERT_NE(dansCle, 0u);
  ASSERT_NE(efface, 0u);
  ASSERT_NE(dansParcouru, 0u);
  // Limited to ".ENV": one record deleted for kind 0, one rewritten for kind 1. The ".SMS" record
  // still names the workshop, and the workshop itself is not deleted by this step.
  const TBilanEffacementReferences bilan = LibererReferencesDans(".ELE", w, ".ENV");
  EXPECT_EQ(bilan.Supprimes, 1u);
  EXPECT_EQ(bilan.Reecrits, 1u);
  EXPECT_TRUE(cle->NumerosReferantParGenre(".ELE", w).empty());
  // The braces make a copy, since a reference cannot be bound to a packed member.
  EXPECT_EQ(uint32_t{CopieArticle<TArticleEnvoiEssai>(*cle, efface).Numero}, 0u);
  EXPECT_EQ(parcouru->NumerosReferantParGenre(".ELE", w), std::vector<uint32_t>{dansParcouru});
  EXPECT_TRUE(essai::TableAteliers().Existe(w));
}

TEST_F(ReferencesParGenre, ADeclarationThatCannotBeAppliedIsRefused) {
  // Refuser and Conserver are valid rules of the enumeration but are not accepted for a reference
  // by kind.
  static constexpr TGenreReference REFUSE[] = {{0, ".ELE", TRegleSuppression::Refuser}};
  static constexpr TGenreReference CONSERVE[] = {{0, ".ELE", TRegleSuppression::Conserver}};
  // Kind 0 would lead to two tables, so one byte would no longer tell which one the number belongs
  // to.
  static constexpr TGenreReference DEUX_FOIS[] = {{0, ".ELE", TRegleSuppression::Cascade},
                                                  {0, ".PRO", TRegleSuppression::Cascade}};
  static constexpr TGenreReference SANS_TABLE[] = {{0, nullptr, TRegleSuppression::Cascade}};
  const TReferenceParGenre cas[] = {
      {ChampEnvoiEssai::Numero, ChampEnvoiEssai::Numero, GENRES_ESSAI},  // a kind of 4 bytes
      {ChampEnvoiEssai::Genre, ChampEnvoiEssai::Genre, GENRES_ESSAI},    // a number of 1 byte
      {ChampEnvoiEssai::Genre, ChampEnvoiEssai::Ident, GENRES_ESSAI},    // the ident
      {ChampEnvoiEssai::Genre, AUCUN_CHAMP, GENRES_ESSAI},
      {ChampEnvoiEssai::Genre, ChampEnvoiEssai::Numero, {}},             // no kind
      {ChampEnvoiEssai::Genre, ChampEnvoiEssai::Numero, REFUSE},
      {ChampEnvoiEssai::Genre, ChampEnvoiEssai::Numero, CONSERVE},
      {ChampEnvoiEssai::Genre, ChampEnvoiEssai::Numero, DEUX_FOIS},
      {ChampEnvoiEssai::Genre, ChampEnvoiEssai::Numero, SANS_TABLE},
  };
  for (size_t i = 0; i < std::size(cas); ++i) {
    // A fresh copy each time, so that one case's change does not carry into the next.
    TDescriptionTable d = DESCRIPTION_ENVOI_CLE;
    d.ReferenceParGenre = &cas[i];
    EXPECT_FALSE(EstDescriptionValide(d)) << i;
  }
}

// The kind field is any one-byte value field, whatever values it permits: plain, a list of values
// or a range (the web users' space, 1 to 5).
TEST_F(ReferencesParGenre, AKindFieldMayPermitAListOrARangeOfValues) {
  // The list omits 2 although GENRES_ESSAI has a rule for it, and the description is still valid.
  const std::pair<const char*, TNatureChamp> cas[] = {
      {"any value", champ::Valeur}, {"a list of values", champ::Parmi(0, 1, 3)}, {"a range of values", champ::Plage(0, 3)}};
  for (const auto& [quoi, nature] : cas) {
    // CHAMPS is constant, so the changed nature goes into a local copy, which must live until the
    // check on d is done.
    std::array<TChampTable, std::size(ChampEnvoiEssai::CHAMPS)> champs;
    std::copy(std::begin(ChampEnvoiEssai::CHAMPS), std::end(ChampEnvoiEssai::CHAMPS), champs.begin());
    champs[ChampEnvoiEssai::Genre].Nature = nature;
    TDescriptionTable d = DESCRIPTION_ENVOI_CLE;
    d.Champs = champs;
    EXPECT_TRUE(EstDescriptionValide(d)) << quoi;
  }
}

}  // namespace
}  // namespace korvale
