/*
 * Checks the table aliases, the short functions that macros generate from a list of entries,
 * against a small test table. Two lists are expanded into declarations and definitions: the first
 * gives the basic readers, writers, walks and deletions, the second builds on these with routines
 * that take further parameters. The first tests examine only descriptions, change codes and keys,
 * and need no base. The others run on a fresh base of three records and share the table's current
 * record. Much of what they check is therefore which record is current after a call, and what is
 * answered when no record matches.
 */
#include "domain/structure/AliasTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "netbase/FormatterEssai.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/domain/structure/TableEssaiDomaine.h"

namespace korvale::alias_essai {

using essai::TArticleEssai;
namespace CE = essai::ChampEssai;

void InitialiserTableAliasEssai() { EnregistrerTableDomaine(essai::DESCRIPTION_ESSAI); }
// Declared ahead of the list because its entries name these two functions, while their bodies call
// aliases that the list itself generates.
bool EssaiEstB();
// The records numbered after `numero`, ascending: the walk of the current record's followers.
std::vector<uint32_t> EssaisApres(uint32_t numero);

// Every kind once, over the test table.
#define ALIAS_ESSAI(X, t)                                                           \
  X(t, Table, TableAliasEssai, InitialiserTableAliasEssai)                          \
  X(t, Courant, EssaiCourant, TArticleEssai)                                        \
  X(t, Nombre, DonnerNombreEssais)                                                  \
  X(t, DonnerIdent, DonnerIdentEssai)                                               \
  X(t, DonnerReference, DonnerReferenceEssai)                                       \
  X(t, RechercherParIdent, RechercherEssai)                                         \
  X(t, RechercherParPosition, PositionnerEssai)                                     \
  X(t, Existe, ExisteEssai)                                                         \
  X(t, Parcourir, ParcourirEssais)                                                  \
  X(t, Supprimer, SupprimerEssai)                                                   \
  X(t, SupprimerDeIdent, SupprimerEssaiDeIdent)                                     \
  X(t, SupprimerTous, SupprimerTousEssais, SupprimerEssai)                          \
  X(t, SurReference, SupprimerEssaiDeReference, SupprimerEssai)                     \
  X(t, SurIdent, SupprimerEssaiParIdent, SupprimerEssai)                            \
  X(t, InitialiserArticle, InitialiserArticleAliasEssai)                            \
  X(t, Creer, CreerEssai, TArticleEssai)                                            \
  X(t, ModifierArticle, ModifierEssai, TArticleEssai)                               \
  X(t, Texte, DonnerNomEssai, Nom)                                                  \
  X(t, TexteSiCourant, DonnerNomEssaiSiCourant, Nom)                                \
  X(t, Valeur, DonnerPointsEssai, Points, int32_t)                                  \
  X(t, Modifier, ModifierNomEssai, Nom, std::string_view)                           \
  X(t, Modifier, ModifierTransportEssai, Transport, uint8_t)                        \
  X(t, ModifierCode, ModifierParentEssai, Parent, uint32_t, 0x0202)                 \
  X(t, ModifierCode, ModifierTransportEssaiParCode, Transport, uint8_t, 0x0204)     \
  X(t, SurIdentArticle, ModifierEssaiDeIdent, ModifierEssai, TArticleEssai)         \
  X(t, NumerosPar, EssaisALaPosition, 3, Position, int32_t)                         \
  X(t, NumerosParReference, EssaisDeIdent, 1, Ident)                               \
  X(t, ParcourirParCle, ParcourirEssaisParNom, 2)                                   \
  X(t, ParcourirDuCourant, ParcourirEssaisApresCourant, EssaisApres, TableAliasEssai) \
  X(t, Positionner, LireEssai)                                                      \
  X(t, SupprimerListe, SupprimerListeEssais, SupprimerEssai)                        \
  X(t, SupprimerListe, SupprimerListeEssaisParNumero, SupprimerEssaiDeReference)    \
  X(t, ReferenceRecherchee, ReferenceEssaiRecherchee)                               \
  X(t, ChampDe, PointsDeEssai, Points, int32_t)                                     \
  X(t, ChampDe, NomDeEssai, Nom, std::string)                                      \
  X(t, SurReferenceRepond, EssaiDeReferenceEstB, EssaiEstB)                         \
  X(t, SurIdentRepond, EssaiDeIdentEstB, EssaiEstB)                                \
  X(t, RechercherParTexte, RechercherEssaiParNom, 2, Nom)                           \
  X(t, CourantExiste, EssaiCourantExiste)                                           \
  X(t, ParcourirDe, ParcourirEssaisApres, EssaisApres, uint32_t)                   \
  X(t, SupprimerDe, SupprimerEssaisApres, EssaisApres, SupprimerEssai)
// One list feeds both expansions, so an entry added to it gets its declaration and its definition
// together, with the same parameters.
KORVALE_DECLARER_ALIAS(ALIAS_ESSAI)
KORVALE_DEFINIR_ALIAS(ALIAS_ESSAI, TableAliasEssai, essai::DESCRIPTION_ESSAI, CE)

bool EssaiEstB() { return DonnerNomEssai() == "B"; }

// The kinds that take the entry's own parameters, over the same table.
bool EssaiAAuMoins(int32_t points) { return DonnerPointsEssai() >= points; }
// The two changes are not undone together: a refused name stops before the transport, but a
// refused transport leaves the new name in place.
bool ModifierNomEtTransportEssai(std::string_view nom, uint8_t transport) {
  return ModifierNomEssai(nom) && ModifierTransportEssai(transport);
}
// Takes the raw bytes of a record, the form the alias hands over, and gives for example "1:A" for
// the first record.
std::string TracerEssai(const uint8_t* a) {
  const TArticleEssai& e = *reinterpret_cast<const TArticleEssai*>(a);
  return std::to_string(uint32_t{e.Ident}) + ":" + e.Nom.Lire();
}
// What the readers of a field make of it: a text, a comparison with a value of the caller's.
std::string TexteDesPoints(int32_t points) { return "p" + std::to_string(points); }
// Both bounds are included: 7 lies in 7..7.
bool PointsDansPlage(int32_t points, int32_t de, int32_t a) { return points >= de && points <= a; }
// This list must stay after the first one and after the routines above, since its entries name
// both: CompterEssaisApres, for instance, walks with ParcourirEssaisApres from the first list. The
// types at the end of an entry are the values its caller passes on, as the int32_t threshold of
// CompterEssaisAuMoins.
#define ALIAS_ESSAI_AVEC(X, t)                                                                      \
  X(t, Compter, CompterEssaisAuMoins, uint32_t, ParcourirEssais, EssaiAAuMoins, int32_t)            \
  X(t, Compter, CompterEssaisB, int32_t, ParcourirEssaisParNom, EssaiEstB)                          \
  X(t, CompterDe, CompterEssais, uint32_t, ParcourirEssais)                                         \
  X(t, CompterDe, CompterEssaisApres, uint32_t, ParcourirEssaisApres, uint32_t)                     \
  X(t, SurReferenceAvec, RenommerEssaiDeReference, ModifierNomEssai, std::string_view)              \
  X(t, SurIdentAvec, RenommerEssaiDeIdent, ModifierNomEssai, std::string_view)                      \
  X(t, SurReferenceAvec, ModifierNomEtTransportEssaiDeReference, ModifierNomEtTransportEssai,       \
    std::string_view, uint8_t)                                                                      \
  X(t, SurIdentAvec, ModifierNomEtTransportEssaiDeIdent, ModifierNomEtTransportEssai, std::string_view, uint8_t) \
  X(t, ModifierDeIdent, ModifierNomEssaiDeIdent, Nom, std::string_view)                                          \
  X(t, ModifierDeIdent, ModifierTransportEssaiDeIdent, Transport, uint8_t)                                       \
  X(t, TexteDuCourant, TracerEssaiCourant, TracerEssai)                                                          \
  X(t, ValeurSurReference, NomEssaiDeReference, std::string, DonnerNomEssai)                                     \
  X(t, ValeurSurReference, EssaiAAuMoinsDeReference, bool, EssaiAAuMoins, int32_t)                              \
  X(t, DuChamp, TexteDesPointsEssai, std::string, Points, TexteDesPoints)                                        \
  X(t, DuChamp, PointsEssaiDansPlage, bool, Points, PointsDansPlage, int32_t, int32_t)
KORVALE_DECLARER_ALIAS(ALIAS_ESSAI_AVEC)
KORVALE_DEFINIR_ALIAS(ALIAS_ESSAI_AVEC, TableAliasEssai, essai::DESCRIPTION_ESSAI, CE)

std::vector<uint32_t> EssaisApres(uint32_t numero) {
  // Works on a copy of the numbers taken before the walk, so a step that deletes records does not
  // disturb the list being followed.
  std::vector<uint32_t> numeros = TableAliasEssai().Numeros();
  std::sort(numeros.begin(), numeros.end());
  // The starting record itself is dropped too: from 1, 2, 3 and a start of 1, only 2 and 3 remain.
  // After the last number the list is empty.
  std::erase_if(numeros, [numero](uint32_t n) { return n <= numero; });
  return numeros;
}

// Two plain change codes for one field: no setter can be named for it.
inline constexpr TRequeteChampTable REQUETES_DOUBLES[] = {{0x0201, CE::Nom}, {0x0206, CE::Nom}};
// A copy of the test description with only the change requests replaced, so a different answer can
// come from nothing but the doubled code.
inline constexpr TDescriptionTable DESCRIPTION_DOUBLE = [] {
  TDescriptionTable d = essai::DESCRIPTION_ESSAI;
  d.RequetesChamps = REQUETES_DOUBLES;
  return d;
}();

// The answer is 0 both when a field has no plain code and when it has several, as the caller could
// not tell which of them to use.
TEST(AliasTableCode, ASetterTakesTheFieldsSinglePlainChangeCodeOrNone) {
  struct TCas {
    const TDescriptionTable& Description;
    int16_t Champ;
    uint16_t Attendu;
  };
  const TCas cas[] = {
      {essai::DESCRIPTION_ESSAI, CE::Nom, 0x0201},
      {essai::DESCRIPTION_ESSAI, CE::Parent, 0x0202},
      {essai::DESCRIPTION_ESSAI, CE::Points, 0},          // a list form only
      {essai::DESCRIPTION_ESSAI, CE::Transport, 0x0204},  // its value-in-parameter form skipped
      {essai::DESCRIPTION_ESSAI, CE::Ville, 0},           // no change code
      {DESCRIPTION_DOUBLE, CE::Nom, 0},                   // two: none is the setter's
  };
  // The field's name is added to a failure, since the compared codes alone would not tell which
  // row failed.
  for (const TCas& c : cas)
    EXPECT_EQ(OperationModificationChamp(c.Description, c.Champ), c.Attendu) << CE::CHAMPS[c.Champ].Nom;
}

// Here the entry states its code and the check only confirms it. This is how a field with two
// plain codes can still have a setter, although the search for a single code gives 0 for it.
TEST(AliasTableCode, ASetterGivenItsCodeTakesOnlyAChangeCodeOfItsField) {
  struct TCas {
    int16_t Champ;
    uint16_t Operation;
    bool Attendu;
  };
  const TCas cas[] = {
      {CE::Nom, 0x0201, true},         // the field's single plain code
      {CE::Transport, 0x0204, true},   // its plain form
      {CE::Transport, 0x0205, false},  // its list form
      {CE::Points, 0x0203, false},     // a list form only
      {CE::Nom, 0x0202, false},        // another field's code
      {CE::Ville, 0x0201, false},      // a field without change code
      {CE::Transport, 0x0206, false},  // a code the description does not list
  };
  for (const TCas& c : cas)
    EXPECT_EQ(EstModificationDuChamp(essai::DESCRIPTION_ESSAI, c.Champ, c.Operation), c.Attendu)
        << CE::CHAMPS[c.Champ].Nom << " " << c.Operation;
  EXPECT_TRUE(EstModificationDuChamp(DESCRIPTION_DOUBLE, CE::Nom, 0x0206));  // either of two plain codes
}

// The records of a value are walked along a key from that value: only a key whose first segment
// is the member's bytes meets them all (a key where it comes second, or another member's key,
// would stop at the first record of another value).
TEST(AliasTableCode, TheRecordsOfAValueGoByAKeyThatStartsWithTheirMember) {
  // A member is given by its offset and width in the record, and both must match the key's first
  // segment: the right offset with 4 bytes of a longer name is refused. Keys are numbered from 1,
  // and the test table has three.
  struct TCas {
    int32_t Cle;
    size_t Offset, Largeur;
    bool Attendu;
    const char* Quoi;
  };
  const TCas cas[] = {
      {1, offsetof(TArticleEssai, Ident), sizeof(TArticleEssai::Ident), true, "ident key"},
      {2, offsetof(TArticleEssai, Nom), sizeof(TArticleEssai::Nom), true, "name key's first segment"},
      {2, offsetof(TArticleEssai, Prenom), sizeof(TArticleEssai::Prenom), false, "its second segment"},
      {3, offsetof(TArticleEssai, Position), sizeof(TArticleEssai::Position), true, "position key"},
      {1, offsetof(TArticleEssai, Nom), sizeof(TArticleEssai::Nom), false, "another member's key"},
      {2, offsetof(TArticleEssai, Nom), 4, false, "part of the member"},
      {0, offsetof(TArticleEssai, Ident), sizeof(TArticleEssai::Ident), false, "no key 0"},
      {4, offsetof(TArticleEssai, Position), sizeof(TArticleEssai::Position), false, "past the last key"},
  };
  for (const TCas& c : cas)
    EXPECT_EQ(EstCleDuMembre(essai::DESCRIPTION_ESSAI, c.Cle, c.Offset, c.Largeur), c.Attendu) << c.Quoi;
}

// Each test starts with the same three records: idents 1, 2 and 3, named A, B and C. The expected
// values below rely on this, so another record or another order here changes most of them.
class AliasTable : public ::testing::Test {
 protected:
  // The domain is prepared and the table registered before the base is created, and the records
  // come last because they need both.
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    EnregistrerTableDomaine(essai::DESCRIPTION_ESSAI);
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
    for (const char* nom : {"A", "B", "C"}) {
      TArticleEssai a;
      // The article is initialised before its fields are set, as the declaration alone gives no
      // assurance about the fields this loop leaves out.
      InitialiserArticleAliasEssai(reinterpret_cast<uint8_t*>(&a));
      a.Nom.Ecrire(nom);
      // The points are the letter's character code, 65, 66 and 67, so they rise with the idents
      // and the tests can write them as 'A', 'B' and 'C'.
      a.Points = int32_t(nom[0]);
      ASSERT_TRUE(CreerEssai(a));
    }
  }
  // The base is released while the domain it was made in is still set up; the domain and the
  // request family are cleared afterwards.
  void TearDown() override {
    base.reset();
    essai::OublierDomaineDeTest();
    EnregistrerFamilleRequetes(0x2A0000, 0, nullptr);
  }
  std::vector<uint32_t> Idents() {
    std::vector<uint32_t> v;
    // The comma adds the ident and then answers false, which tells the walk to go on; true would
    // stop it after the first record.
    ParcourirEssais([&] { return v.push_back(uint32_t{EssaiCourant().Ident}), false; });
    return v;
  }

  // Declared before the base, so the folder is destroyed after it: members go in reverse order.
  essai::TDossierEssai dossier{"aliastable"};
  essai::PBaseDomaineDeTest base;
};

// Covers the lookups in both directions, ident to number and number to ident, and their answers
// for a missing record: 0 for a number or an ident, false for a search.
TEST_F(AliasTable, TheReadersAnswerAsTheTableDoes) {
  EXPECT_EQ(&TableAliasEssai(), DonnerTableDomaine(".ELE"));
  EXPECT_EQ(DonnerNombreEssais(), 3u);
  EXPECT_EQ(Idents(), (std::vector<uint32_t>{1, 2, 3}));
  for (uint32_t ident : {1u, 2u, 3u}) {
    const uint32_t numero = DonnerReferenceEssai(ident);
    ASSERT_NE(numero, 0u);
    EXPECT_EQ(DonnerIdentEssai(numero), ident);
    EXPECT_TRUE(ExisteEssai(numero));
  }
  EXPECT_EQ(DonnerReferenceEssai(9), 0u);
  EXPECT_EQ(DonnerIdentEssai(0), 0u);
  EXPECT_FALSE(ExisteEssai(999));
  EXPECT_FALSE(ExisteEssai(0));  // no record is numbered 0: "none" never exists
  ASSERT_TRUE(RechercherEssai(2));
  // Compares addresses, not contents: the alias must give the table's own current record. With a
  // copy, later changes would not be seen through it.
  EXPECT_EQ(&EssaiCourant(), &ArticleDe<TArticleEssai>(TableAliasEssai()));
  EXPECT_EQ(DonnerNomEssai(), "B");
  EXPECT_EQ(DonnerPointsEssai(), int32_t('B'));
  EXPECT_FALSE(RechercherEssai(9));
  EXPECT_FALSE(PositionnerEssai(12345));  // no record at that file position
}

TEST_F(AliasTable, AGuardedTextReadsTheCurrentRecordAndIsEmptyWhenThereIsNone) {
  ASSERT_TRUE(RechercherEssai(2));
  EXPECT_EQ(DonnerNomEssaiSiCourant(), "B");
  ASSERT_TRUE(RechercherEssai(3));
  EXPECT_EQ(DonnerNomEssaiSiCourant(), "C");
  EXPECT_TRUE(EssaiCourantExiste());
  SupprimerTousEssais();
  // Checks the premise of the lines below: the table may still hold a current number, but no
  // record exists under it.
  ASSERT_FALSE(ExisteEssai(TableAliasEssai().NumeroCourant()));
  EXPECT_FALSE(EssaiCourantExiste());
  EXPECT_EQ(DonnerNomEssaiSiCourant(), "");  // nothing current: no read of a stale buffer
}

// Two ways of writing are checked, one field at a time and the whole record, and each result is
// read back through the current record without a new search.
TEST_F(AliasTable, TheWritersChangeTheCurrentRecordAndRefuseWhatItsFieldRefuses) {
  ASSERT_TRUE(RechercherEssai(2));
  EXPECT_TRUE(ModifierNomEssai("Bis"));
  EXPECT_EQ(DonnerNomEssai(), "Bis");
  EXPECT_TRUE(ModifierTransportEssai(2));
  EXPECT_FALSE(ModifierTransportEssai(5));  // outside the field's values: the record as it was
  EXPECT_EQ(uint8_t{EssaiCourant().Transport}, 2);
  // A copy, so the two assignments below reach the table only through ModifierEssai. The ident 77
  // is there to show that the write ignores it.
  TArticleEssai a = EssaiCourant();
  a.Points = 42;
  a.Ident = 77;
  EXPECT_TRUE(ModifierEssai(a));
  EXPECT_EQ(DonnerPointsEssai(), 42);
  EXPECT_EQ(uint32_t{EssaiCourant().Ident}, 2u);  // a whole record keeps its ident

  // The parent is held as a record number, not as an ident, hence the conversion.
  EXPECT_TRUE(ModifierParentEssai(DonnerReferenceEssai(1)));
  EXPECT_EQ(uint32_t{EssaiCourant().Parent}, DonnerReferenceEssai(1));
  // Same field as ModifierTransportEssai, but through the entry that states code 0x0204 itself.
  // The value 5 must be refused here too, leaving the 1 just written.
  EXPECT_TRUE(ModifierTransportEssaiParCode(1));
  EXPECT_FALSE(ModifierTransportEssaiParCode(5));
  EXPECT_EQ(uint8_t{EssaiCourant().Transport}, 1);
}

TEST_F(AliasTable, ARewriteByIdentChangesThatRecordAndKeepsTheCurrentOne) {
  ASSERT_TRUE(RechercherEssai(1));
  // The copy carries ident 1 and is then written over the record of ident 3. Finding ident 3 again
  // further down shows that the ident in the copy was not taken over.
  TArticleEssai a = EssaiCourant();
  a.Points = 7;
  a.Nom.Ecrire("Z");
  EXPECT_TRUE(ModifierEssaiDeIdent(3, a));
  EXPECT_EQ(uint32_t{EssaiCourant().Ident}, 1u);  // the position kept
  EXPECT_EQ(DonnerPointsEssai(), int32_t('A'));
  ASSERT_TRUE(RechercherEssai(3));
  EXPECT_EQ(DonnerPointsEssai(), 7);
  EXPECT_EQ(DonnerNomEssai(), "Z");  // the whole record written, its ident kept
  // An ident without a record is refused and not created: the count stays at 3.
  EXPECT_FALSE(ModifierEssaiDeIdent(9, a));
  EXPECT_EQ(DonnerNombreEssais(), 3u);
}

// The lists are compared in order as well: the numbers are collected by ascending ident, and the
// walk along the position key must give them in that same order.
TEST_F(AliasTable, TheRecordsOfAValueAreThoseWhoseFieldHoldsItAndAReferenceZeroHasNone) {
  std::vector<uint32_t> numeros;
  for (uint32_t ident : {1u, 2u, 3u}) {
    numeros.push_back(DonnerReferenceEssai(ident));
    EXPECT_EQ(EssaisDeIdent(ident), (std::vector<uint32_t>{numeros.back()}));
  }
  // Records not yet written to a file share one position: all three hold it.
  ASSERT_TRUE(RechercherEssai(2));
  const int32_t position = EssaiCourant().Position;
  // Three records with one value check that the walk goes on through equal keys and does not stop
  // at the first match.
  EXPECT_EQ(EssaisALaPosition(position), numeros);
  EXPECT_TRUE(EssaisALaPosition(position + 1).empty());
  EXPECT_TRUE(EssaisDeIdent(0).empty());
  EXPECT_TRUE(EssaisDeIdent(9).empty());
}

TEST_F(AliasTable, TheDeletionsTakeTheRecordTheyNameAndSayWhenThereIsNone) {
  EXPECT_TRUE(SupprimerEssaiDeReference(DonnerReferenceEssai(3)));
  // The same number a second time: the record is gone, so the answer turns to false. The deletion
  // by ident is checked in the same way below.
  EXPECT_FALSE(SupprimerEssaiDeReference(DonnerReferenceEssai(3)));
  EXPECT_TRUE(SupprimerEssaiParIdent(1));
  EXPECT_FALSE(SupprimerEssaiParIdent(1));
  EXPECT_EQ(Idents(), (std::vector<uint32_t>{2}));
  EXPECT_FALSE(SupprimerEssaiDeIdent(9));
  ASSERT_TRUE(RechercherEssai(2));
  // Deletes whichever record is current, which is why ident 2 is searched for just before. The
  // count shows the result.
  SupprimerEssai();
  EXPECT_EQ(DonnerNombreEssais(), 0u);
  TArticleEssai a;
  // One initialised article serves for both creations, with only the name changed between them.
  InitialiserArticleAliasEssai(reinterpret_cast<uint8_t*>(&a));
  for (const char* nom : {"D", "E"}) {
    a.Nom.Ecrire(nom);
    ASSERT_TRUE(CreerEssai(a));
  }
  // Emptying the table does not restart the idents: after 1, 2 and 3, the record D gets 4 and E
  // gets 5.
  EXPECT_TRUE(SupprimerEssaiDeIdent(4));  // the idents go on from the counter
  SupprimerTousEssais();
  EXPECT_EQ(DonnerNombreEssais(), 0u);
}

// A walk answers true when a step stopped it and false when it ran to its end, so the answer and
// the idents collected are checked together.
TEST_F(AliasTable, AWalkByKeyOrOverTheCurrentRecordsFollowersMeetsTheirRecordsInTurn) {
  ASSERT_TRUE(RechercherEssai(1));
  // Renaming the first record makes name order differ from ident order; with A, B, C a walk in the
  // wrong order would give the same result.
  ASSERT_TRUE(ModifierNomEssai("Z"));  // by name: B, C, then Z (ident 1)
  std::vector<uint32_t> idents;
  EXPECT_FALSE(ParcourirEssaisParNom([&] { return idents.push_back(uint32_t{EssaiCourant().Ident}), false; }));
  EXPECT_EQ(idents, (std::vector<uint32_t>{2, 3, 1}));
  idents.clear();
  EXPECT_TRUE(ParcourirEssaisParNom([&] { return idents.push_back(uint32_t{EssaiCourant().Ident}), idents.size() == 2; }));
  EXPECT_EQ(idents, (std::vector<uint32_t>{2, 3}));  // stopped where the step answered true

  ASSERT_TRUE(RechercherEssai(2));
  const uint32_t numero = TableAliasEssai().NumeroCourant();
  idents.clear();
  EXPECT_FALSE(ParcourirEssaisApresCourant([&] { return idents.push_back(uint32_t{EssaiCourant().Ident}), false; }));
  EXPECT_EQ(idents, (std::vector<uint32_t>{3}));
  EXPECT_EQ(TableAliasEssai().NumeroCourant(), numero);  // the owner's record current again
  ASSERT_TRUE(RechercherEssai(3));
  // The step would stop at once by answering true, so a false answer shows it was not run at all.
  EXPECT_FALSE(ParcourirEssaisApresCourant([] { return true; }));  // none after the last

  const uint32_t premier = DonnerReferenceEssai(1);
  idents.clear();
  // This walk starts from a given number and not from the current record, which is ident 3 here:
  // starting from the current one would meet nothing.
  EXPECT_FALSE(ParcourirEssaisApres(premier, [&] { return idents.push_back(uint32_t{EssaiCourant().Ident}), false; }));
  EXPECT_EQ(idents, (std::vector<uint32_t>{2, 3}));
  EXPECT_EQ(uint32_t{EssaiCourant().Ident}, 3u);  // the current record kept
  // Stops at ident 3, the second record met, as ident 2 is still named B.
  EXPECT_TRUE(ParcourirEssaisApres(premier, [] { return DonnerNomEssai() == "C"; }));
}

// Two kinds of reading are set against each other: LireEssai and ReferenceEssaiRecherchee move the
// current record when they succeed, while the field readers by number leave it alone.
TEST_F(AliasTable, ARecordReadByNumberOrIdentIsMadeCurrentAndAFieldReadByNumberLeavesTheCurrentOne) {
  const uint32_t a = DonnerReferenceEssai(1), c = DonnerReferenceEssai(3);
  EXPECT_TRUE(LireEssai(c));
  EXPECT_EQ(DonnerNomEssai(), "C");
  EXPECT_FALSE(LireEssai(0));  // 0 is no record: the current one stays
  EXPECT_EQ(DonnerNomEssai(), "C");
  EXPECT_FALSE(LireEssai(999));

  EXPECT_EQ(ReferenceEssaiRecherchee(1), a);
  EXPECT_EQ(DonnerNomEssai(), "A");  // found and made current
  EXPECT_EQ(ReferenceEssaiRecherchee(9), 0u);

  struct TCas {
    uint32_t Numero;
    int32_t Points;
    std::string Nom;
  };
  // For the numbers 0 and 999 no record exists, and the answer is the blank of the field's type: 0
  // for the points, an empty text for the name.
  const TCas cas[] = {{a, 'A', "A"}, {c, 'C', "C"}, {0, 0, ""}, {999, 0, ""}};
  // Ident 2 is in none of the cases, so a reader that moved the current record, or read it by
  // mistake, would show.
  ASSERT_TRUE(RechercherEssai(2));
  for (const TCas& k : cas) {
    EXPECT_EQ(PointsDeEssai(k.Numero), k.Points) << k.Numero;
    EXPECT_EQ(NomDeEssai(k.Numero), k.Nom) << k.Numero;
    EXPECT_EQ(DonnerNomEssai(), "B") << k.Numero;  // the current record untouched
  }
}

TEST_F(AliasTable, TheRecordsOfAValueAreDeletedAndTheOthersStay) {
  // The list of followers is empty, and an empty list must delete nothing. From ident 1 the list
  // holds 2 and 3, and the starting record itself stays.
  SupprimerEssaisApres(DonnerReferenceEssai(3));  // none after the last
  EXPECT_EQ(Idents(), (std::vector<uint32_t>{1, 2, 3}));
  SupprimerEssaisApres(DonnerReferenceEssai(1));
  EXPECT_EQ(Idents(), (std::vector<uint32_t>{1}));
}

TEST_F(AliasTable, ARoutineRunOnARecordByNumberOrIdentAnswersItsOwnAnswerAndKeepsTheCurrentOne) {
  ASSERT_TRUE(RechercherEssai(1));
  struct TCas {
    uint32_t Ident;
    bool Attendu;
  };
  // A false answer has two causes the caller cannot tell apart: the routine said no, as for C, or
  // there is no record, as for ident 9.
  const TCas cas[] = {{2, true}, {3, false}, {9, false}};  // B, C (the routine says no), none
  for (const TCas& k : cas) {
    EXPECT_EQ(EssaiDeIdentEstB(k.Ident), k.Attendu) << k.Ident;
    // For ident 9 the lookup gives 0, so this line also tries the form by number without a record.
    EXPECT_EQ(EssaiDeReferenceEstB(DonnerReferenceEssai(k.Ident)), k.Attendu) << k.Ident;
    EXPECT_EQ(DonnerNomEssai(), "A") << k.Ident;  // the position kept
  }
  EXPECT_FALSE(EssaiDeReferenceEstB(0));
}

TEST_F(AliasTable, ASearchByTextFindsTheRecordOfThatTextCutToTheField) {
  ASSERT_TRUE(RechercherEssai(2));
  ASSERT_TRUE(ModifierNomEssai("ABCDEFGHIJKLMNOPQRST"));  // as long as the field
  // Leaves the renamed record, so that finding ident 2 below has to move the current record.
  ASSERT_TRUE(RechercherEssai(1));
  struct TCas {
    std::string Texte;
    uint32_t Ident;  // 0: not found
  };
  const TCas cas[] = {{"C", 3},
                      {"A", 1},
                      {"ABCDEFGHIJKLMNOPQRST", 2},
                      {"ABCDEFGHIJKLMNOPQRSTUVW", 2},  // cut to the field's 20 characters
                      {"ABCDEFGHIJKLMNOPQRS", 0},      // a shorter text is another text
                      {"c", 3},                        // the key compares without case
                      {"D", 0},
                      {"", 0}};
  for (const TCas& k : cas) {
    // The answer is checked for each text, but the current record only after a success: nothing is
    // required of it when the search fails.
    EXPECT_EQ(RechercherEssaiParNom(k.Texte), k.Ident != 0) << k.Texte;
    if (k.Ident != 0) {
      EXPECT_EQ(uint32_t{EssaiCourant().Ident}, k.Ident) << k.Texte;
    }
  }
}

// The list is changed by the deletion: numbers that were dealt with leave it, and those left over
// tell the caller what could not be deleted.
TEST_F(AliasTable, AListDeletionTakesTheListedRecordsAndKeepsInTheListWhatItCouldNotTake) {
  const uint32_t a = DonnerReferenceEssai(1), b = DonnerReferenceEssai(2), c = DonnerReferenceEssai(3);
  {
    TListeNumerosLocale liste;
    AjouterDansListeNumeros(a, liste.liste);
    AjouterDansListeNumeros(c, liste.liste);
    SupprimerListeEssaisParNumero(liste.liste);
    EXPECT_EQ(liste.liste.nombre, 0u);  // both named a record: none kept
  }
  EXPECT_EQ(Idents(), (std::vector<uint32_t>{2}));
  {
    TListeNumerosLocale liste;
    AjouterDansListeNumeros(a, liste.liste);  // already gone
    SupprimerListeEssaisParNumero(liste.liste);
    ASSERT_EQ(liste.liste.nombre, 1u);
    // Elements of the list are counted from 1, so 1 is the first element here.
    EXPECT_EQ(DonnerElementListeNumeros(liste.liste, 1), a);
  }
  {
    TListeNumerosLocale liste;
    AjouterDansListeNumeros(b, liste.liste);
    // This alias is built on SupprimerEssai, which deletes the current record, while the one above
    // is built on a deletion by number. Both must leave the list empty after a success.
    SupprimerListeEssais(liste.liste);
    EXPECT_EQ(liste.liste.nombre, 0u);
  }
  EXPECT_EQ(DonnerNombreEssais(), 0u);
}

TEST_F(AliasTable, ACountWalksEveryRecordAndCountsThoseItsConditionRetainsTheCurrentOneKept) {
  ASSERT_TRUE(RechercherEssai(2));
  struct TCas {
    int32_t Points;
    uint32_t Attendu;
  };
  // The threshold is included: 'B' retains the points 66 and 67, which makes 2, and 'D', one above
  // the highest, retains none.
  const TCas cas[] = {{0, 3}, {'B', 2}, {'C', 1}, {'D', 0}};  // points 'A', 'B', 'C'
  for (const TCas& k : cas) EXPECT_EQ(CompterEssaisAuMoins(k.Points), k.Attendu) << k.Points;
  EXPECT_EQ(CompterEssaisB(), 1);
  EXPECT_EQ(CompterEssais(), 3u);
  EXPECT_EQ(CompterEssaisApres(DonnerReferenceEssai(1)), 2u);  // the walk given the count's value
  EXPECT_EQ(CompterEssaisApres(DonnerReferenceEssai(3)), 0u);
  EXPECT_EQ(uint32_t{EssaiCourant().Ident}, 2u);
  // Removes the only record named B, which is also the current one; the counts must still work and
  // follow the change.
  ASSERT_TRUE(SupprimerEssaiParIdent(2));
  EXPECT_EQ(CompterEssaisB(), 0);
  EXPECT_EQ(CompterEssais(), 2u);
}

// Nothing is searched for again after the first line, so the final check on A covers all the calls
// between, the refused ones included.
TEST_F(AliasTable, ARoutineWithValuesRunOnARecordByNumberOrIdentChangesThatOneAndAnswersItsAnswer) {
  ASSERT_TRUE(RechercherEssai(1));
  const uint32_t b = DonnerReferenceEssai(2), c = DonnerReferenceEssai(3);
  EXPECT_TRUE(RenommerEssaiDeReference(b, "Bis"));
  EXPECT_TRUE(RenommerEssaiDeIdent(3, "Ter"));
  EXPECT_EQ(NomDeEssai(b), "Bis");
  EXPECT_EQ(NomDeEssai(c), "Ter");
  EXPECT_FALSE(RenommerEssaiDeReference(0, "X"));
  EXPECT_FALSE(RenommerEssaiDeIdent(9, "X"));

  EXPECT_TRUE(ModifierNomEtTransportEssaiDeIdent(2, "Quater", 2));
  EXPECT_EQ(NomDeEssai(b), "Quater");
  EXPECT_EQ(uint8_t{CopieArticle<TArticleEssai>(TableAliasEssai(), b).Transport}, 2);
  // The name is written before the transport is refused, so the call answers false and the record
  // still takes the name "Quinque". A false answer does not mean that nothing changed.
  EXPECT_FALSE(ModifierNomEtTransportEssaiDeReference(c, "Quinque", 5));  // the transport refused
  EXPECT_EQ(NomDeEssai(c), "Quinque");
  EXPECT_NE(uint8_t{CopieArticle<TArticleEssai>(TableAliasEssai(), c).Transport}, 5);
  EXPECT_FALSE(ModifierNomEtTransportEssaiDeReference(999, "X", 1));

  // A field of the record of an ident, by its change code: refused as the current record's setter is.
  EXPECT_TRUE(ModifierNomEssaiDeIdent(3, "Sextus"));
  EXPECT_EQ(NomDeEssai(c), "Sextus");
  EXPECT_TRUE(ModifierTransportEssaiDeIdent(3, 1));
  EXPECT_FALSE(ModifierTransportEssaiDeIdent(3, 5));
  EXPECT_EQ(uint8_t{CopieArticle<TArticleEssai>(TableAliasEssai(), c).Transport}, 1);
  EXPECT_FALSE(ModifierNomEssaiDeIdent(9, "X"));

  EXPECT_EQ(DonnerNomEssai(), "A");  // the position kept throughout
  EXPECT_EQ(DonnerNombreEssais(), 3u);
}

TEST_F(AliasTable, ATextOfTheCurrentRecordIsWhatItsRoutineMakesOfThatRecordsBytes) {
  // Two different records, so a text kept from the first one would be noticed: "1:A" is expected,
  // then "3:C".
  for (uint32_t ident : {1u, 3u}) {
    ASSERT_TRUE(RechercherEssai(ident));
    EXPECT_EQ(TracerEssaiCourant(), std::to_string(ident) + ":" + DonnerNomEssai());
  }
}

TEST_F(AliasTable, AReaderRunOnARecordByNumberGivesThatRecordsValueAndBlankForNone) {
  ASSERT_TRUE(RechercherEssai(2));
  const uint32_t a = DonnerReferenceEssai(1), c = DonnerReferenceEssai(3);
  struct TCas {
    uint32_t Numero;
    int32_t Points;
    const char* Nom;
    bool AuMoins;
  };
  // The rows without a record ask for at least 0 points. A blank record with 0 points would meet
  // that, so the expected false shows the routine is not run on one.
  const TCas cas[] = {
      {a, 'A', "A", true},  {a, 'B', "A", false}, {c, 'C', "C", true},
      {c, 'D', "C", false}, {0, 0, "", false},     {999, 0, "", false},  // none: the blank value
  };
  for (const TCas& k : cas) {
    EXPECT_EQ(NomEssaiDeReference(k.Numero), k.Nom) << k.Numero;
    EXPECT_EQ(EssaiAAuMoinsDeReference(k.Numero, k.Points), k.AuMoins) << k.Numero << " " << k.Points;
    EXPECT_EQ(DonnerNomEssai(), "B");  // the current record kept
  }
}

TEST_F(AliasTable, AReaderOfAFieldOfTheCurrentRecordIsGivenThatRecordsValueAndTheCallersParameters) {
  struct TCas {
    uint32_t Ident;
    int32_t De, A;
    bool Dedans;
  };
  // Ranges of a single value, such as 'A' to 'A', check that both bounds count; 'A' to 'B' for the
  // record of 'C' falls just short at the upper end.
  const TCas cas[] = {
      {1, 'A', 'A', true}, {1, 'B', 'C', false}, {2, 'A', 'C', true}, {3, 'A', 'B', false}, {3, 'C', 'Z', true},
  };
  for (const TCas& k : cas) {
    // These readers take no number, so the record has to be made current before each case.
    ASSERT_TRUE(RechercherEssai(k.Ident));
    EXPECT_EQ(TexteDesPointsEssai(), "p" + std::to_string(DonnerPointsEssai())) << k.Ident;
    EXPECT_EQ(PointsEssaiDansPlage(k.De, k.A), k.Dedans) << k.Ident << " " << k.De << ".." << k.A;
  }
  // The field as the record holds it now, not as it was read before the change.
  ASSERT_TRUE(RechercherEssai(2));
  // The record is changed through a copy and a whole write, not through a setter of the points,
  // and the readers must still see the 7 at once.
  TArticleEssai b = EssaiCourant();
  b.Points = 7;
  ASSERT_TRUE(ModifierEssai(b));
  EXPECT_EQ(TexteDesPointsEssai(), "p7");
  EXPECT_TRUE(PointsEssaiDansPlage(7, 7));
}

}  // namespace korvale::alias_essai
