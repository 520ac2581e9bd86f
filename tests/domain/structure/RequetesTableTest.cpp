// The request rows of a table and the engine's dispatcher, over the workshops' test table
// (TableAteliersEssai.h): layouts read through the checked reader, the forms, the rights, the
// answer writer, the supplied keys and a cascade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/structure/ContexteRequete.h"
#include "foundation/values/Octets.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/NetTraitement.h"
#include "netbase/FormatterEssai.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/domain/structure/TableAteliersEssai.h"
#include "tests/network/orders/ServeurFactice.h"

namespace korvale {
namespace {

using essai::TArticleAtelier;

class RequetesTable : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    essai::InitialiserAteliers();
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
    essai::g_ateliersOuverts = true;
  }
  void TearDown() override {
    base.reset();
    essai::OublierDomaineDeTest();
    EnregistrerFamilleRequetes(0x2A0000, 0, nullptr);
  }
  static std::string Creation(const std::string& nom, uint16_t places, uint32_t parent) {
    std::string o;
    TEcrivainOctets e(o);
    e.TexteCourt(nom, 20);
    e.U16(places);
    e.U32(parent);
    return o;
  }
  uint8_t Envoyer(uint16_t operation, uint32_t parametre, const std::string& donnees) {
    DefinirRequeteCourante(0x802A0000u | operation);
    return TraiterRequeteRadirir(0x802A0000u | operation, parametre, uint32_t(donnees.size()), donnees.data());
  }
  uint16_t Places(uint32_t ident) {
    uint16_t places = 0;
    TTableDomaine& t = essai::TableAteliers();
    t.SurIdent(ident, [&] { return places = ArticleDe<TArticleAtelier>(t).Places, true; });
    return places;
  }
  essai::TDossierEssai dossier{"requetestable"};
  essai::PBaseDomaineDeTest base;
};

TEST_F(RequetesTable, TheEngineSuppliesTheIdentAndPositionKeys) {
  const TDescriptionTable& d = essai::DESCRIPTION_ATELIER;
  ASSERT_EQ(NombreClesTable(d), 3u);
  EXPECT_TRUE(CleTable(d, 1).Unique);
  EXPECT_EQ(CleTable(d, 1).Segments[0].Offset, 4);
  EXPECT_EQ(CleTable(d, 2).Segments[0].Offset, offsetof(TArticleAtelier, Nom));
  EXPECT_EQ(ClePositionTable(d), 3);
  EXPECT_FALSE(CleTable(d, 3).Unique);
  ASSERT_TRUE(essai::CreerAtelier("Bois", 4, 0));
  ASSERT_TRUE(essai::CreerAtelier("Fer", 2, 0));
  TTableDomaine& t = essai::TableAteliers();
  ASSERT_TRUE(t.RechercherParIdent(1));
  EXPECT_EQ(ArticleDe<TArticleAtelier>(t).Nom.Lire(), "Bois");
  const int32_t position = ArticleDe<TArticleAtelier>(t).Position;
  ASSERT_TRUE(t.RechercherParPosition(position));
  EXPECT_EQ(int32_t{ArticleDe<TArticleAtelier>(t).Position}, position);
  EXPECT_FALSE(essai::CreerAtelier("BOIS", 1, 0));  // key 2 unique without case
}

TEST_F(RequetesTable, ARowReadsItsLayoutAndRefusesABlockOneByteShort) {
  EtatEnvoiDeTest envoi;
  const std::string donnees = Creation("Bois", 4, 0);
  EXPECT_EQ(Envoyer(0x0100, 0, donnees.substr(0, donnees.size() - 1)), 0);
  EXPECT_EQ(essai::TableAteliers().Nombre(), 0u);
  EXPECT_EQ(Envoyer(0x0100, 0, donnees), 1);
  ASSERT_EQ(envoi.serveur.reponses.size(), 1u);
  EXPECT_EQ(envoi.serveur.reponses[0].donnees, std::string("\x01\x01\0\0\0", 5));
  // A parent named by an ident of no record is refused; a known one is taken as its record.
  EXPECT_EQ(Envoyer(0x0100, 0, Creation("Fer", 2, 9)), 0);
  EXPECT_EQ(Envoyer(0x0100, 0, Creation("Fer", 2, 1)), 1);
  TTableDomaine& t = essai::TableAteliers();
  EXPECT_EQ(uint32_t{ArticleDe<TArticleAtelier>(t).Parent}, t.DonnerReference(1));
}

TEST_F(RequetesTable, EachLayoutFieldTakesItsWidthAndNotOneByteMore) {
  ASSERT_TRUE(essai::CreerAtelier("Bois", 4, 0));
  struct TCas {
    TChampRequete lu;
    std::string octets;  // a whole field
  };
  const TCas cas[] = {
      {lu::Octet, "\x05"},
      {lu::Mot, std::string("\x05\x00", 2)},
      {lu::Entier, std::string("\x05\0\0\0", 4)},
      {lu::Reel, std::string(8, '\0')},
      {lu::Simple, std::string(4, '\0')},
      {lu::Long, std::string(8, '\0')},
      {lu::Texte(3), "\x02" "ab" "x"},
      {lu::TexteTermine(4), std::string("ab\0\0", 4)},
      {lu::Codee(3), "xyz"},
      {lu::TexteCompte(), "\x02" "ab"},
      {lu::Octets(3), "abc"},
      {lu::Bourrage(2), "zz"},
      {lu::Reference(".ELE"), std::string("\x01\0\0\0", 4)},
      {lu::Article, std::string(31, '\0')},
  };
  for (const TCas& c : cas) {
    const TChampRequete disposition[] = {c.lu};
    const TRequeteTable ligne{0x0777, disposition, [](TContexteRequete&) { return true; }};
    for (size_t taille : {c.octets.size(), c.octets.size() - 1}) {
      TContexteRequete r(essai::TableAteliers(), ligne, 0x802A0777, 0, uint32_t(taille), c.octets.data());
      EXPECT_EQ(r.LireDisposition(), taille == c.octets.size()) << c.octets.size() << " " << taille;
      if (taille == c.octets.size()) {
        EXPECT_EQ(r.Lecteur().Reste(), 0u);
      }
    }
  }
  // The values as the routine sees them.
  const TChampRequete disposition[] = {lu::Texte(3), lu::TexteCompte(), lu::Reference(".ELE"), lu::Mot};
  const TRequeteTable ligne{0x0777, disposition, [](TContexteRequete&) { return true; }};
  const std::string octets = std::string("\x09" "abc" "\x02" "de" "\x01\0\0\0" "\x07\x01", 14);
  TContexteRequete r(essai::TableAteliers(), ligne, 0x802A0777, 0, uint32_t(octets.size()), octets.data());
  ASSERT_TRUE(r.LireDisposition());
  EXPECT_EQ(r.Texte(0), "abc");  // the length byte clamped to the capacity
  EXPECT_EQ(r.Texte(1), "de");
  EXPECT_EQ(r.Ident(2), 1u);
  EXPECT_EQ(r.Reference(2), essai::TableAteliers().DonnerReference(1));
  EXPECT_EQ(r.U16(3), 0x0107);
}

// A creation record laid out field by field: each value at its place, as the routine reads it.
TEST_F(RequetesTable, ARecordLayoutGivesEachValueTypedAtItsPlace) {
  const TChampRequete disposition[] = {lu::Octet,  lu::Bourrage(3),     lu::Entier,       lu::Simple, lu::Long,
                                       lu::Reel,   lu::TexteTermine(5), lu::TexteTermine(3), lu::Codee(4), lu::Mot,
                                       lu::Octet,  lu::Octet,           lu::Octet,        lu::Octet,  lu::Octet,
                                       lu::Octet,  lu::Octet,           lu::Octet,        lu::Octet,  lu::Octet};
  const TRequeteTable ligne{0x0777, disposition, [](TContexteRequete&) { return true; }};
  ASSERT_TRUE(EstRequeteTableValide(ligne));
  std::string o;
  TEcrivainOctets e(o);
  e.U8(7), e.Zeros(3), e.U32(0xFFFFFFFEu), e.U32(0x3FC00000u);  // -2, then 1.5 in single precision
  e.U32(0xFFFFFFFDu), e.U32(0xFFFFFFFFu);                       // -3 on 64 bits
  e.Double(2.25);
  o += std::string("abc\0x", 5);  // a text ended by its 0 byte
  o += "def";                     // no 0 byte: the width less one
  o += std::string("\x01\0\x02\xFF", 4);
  e.U16(0x0102);
  for (uint8_t i = 10; i < 20; ++i) e.U8(i);
  for (size_t taille : {o.size() - 1, o.size()}) {
    TContexteRequete r(essai::TableAteliers(), ligne, 0x802A0777, 0, uint32_t(taille), o.data());
    ASSERT_EQ(r.LireDisposition(), taille == o.size()) << taille;
  }
  TContexteRequete r(essai::TableAteliers(), ligne, 0x802A0777, 0, uint32_t(o.size()), o.data());
  ASSERT_TRUE(r.LireDisposition());
  EXPECT_EQ(r.U8(0), 7);
  EXPECT_EQ(r.I32(2), -2);
  EXPECT_EQ(r.Simple(3), 1.5f);
  EXPECT_EQ(r.Reel(3), 1.5);
  EXPECT_EQ(r.I64(4), -3);
  EXPECT_EQ(r.Reel(5), 2.25);
  EXPECT_EQ(r.Texte(6), "abc");
  EXPECT_EQ(r.Texte(7), "de");
  EXPECT_EQ(r.Texte(8), std::string("\x01\0\x02\xFF", 4));
  EXPECT_EQ(r.U16(9), 0x0102);
  for (size_t i = 10; i < 20; ++i) EXPECT_EQ(r.U8(i), i);
  EXPECT_EQ(r.Lecteur().Reste(), 0u);
}

// A layout of one number refuses a longer block, unless it says what follows may come; the
// widest layout the context holds is valid, one field more is not.
TEST_F(RequetesTable, OnlyALayoutThatSaysSoTakesABlockLongerThanItsValue) {
  struct TCas {
    std::vector<TChampRequete> disposition;
    TFormeRequete forme;
    bool plusLongPris;
  };
  const TCas cas[] = {
      {{lu::Entier}, TFormeRequete::Parametre, false},
      {{lu::Simple}, TFormeRequete::Table, false},
      {{lu::Long}, TFormeRequete::Table, false},
      {{lu::Entier, lu::Suite}, TFormeRequete::Parametre, true},
      {{lu::Long, lu::Suite}, TFormeRequete::Table, true},
      {{lu::Codee(4)}, TFormeRequete::Parametre, true},
  };
  ASSERT_TRUE(essai::CreerAtelier("Bois", 4, 0));
  for (const TCas& c : cas) {
    const TRequeteTable ligne{0x0777, c.disposition, [](TContexteRequete&) { return true; }, c.forme};
    const std::string octets(9, '\x01');
    size_t largeur = 0;
    for (const TChampRequete& champ : c.disposition)
      largeur += champ.Genre == TGenreLu::Long ? 8 : champ.Genre == TGenreLu::Suite ? 0 : 4;
    TContexteRequete juste(essai::TableAteliers(), ligne, 0x802A0777, 1, uint32_t(largeur), octets.data());
    EXPECT_TRUE(juste.LireDisposition()) << largeur;
    TContexteRequete plusLong(essai::TableAteliers(), ligne, 0x802A0777, 1, uint32_t(largeur + 1), octets.data());
    EXPECT_EQ(plusLong.LireDisposition(), c.plusLongPris) << largeur;
  }
  std::vector<TChampRequete> large(CHAMPS_LUS_MAX, lu::Octet);
  EXPECT_TRUE(EstRequeteTableValide({0x0777, large, [](TContexteRequete&) { return true; }}));
  large.push_back(lu::Octet);
  EXPECT_FALSE(EstRequeteTableValide({0x0777, large, [](TContexteRequete&) { return true; }}));
  EXPECT_FALSE(EstRequeteTableValide({0x0777, std::vector{lu::TexteTermine(0)}, [](TContexteRequete&) { return true; }}));
  EXPECT_FALSE(EstRequeteTableValide({0x0777, std::vector{lu::Codee(0)}, [](TContexteRequete&) { return true; }}));
}

TEST_F(RequetesTable, AListRowRunsOnEachRecordUnderItsRightsAndAnswersTheIdents) {
  EtatEnvoiDeTest envoi;
  ASSERT_TRUE(essai::CreerAtelier("Bois", 4, 0));
  ASSERT_TRUE(essai::CreerAtelier("Fer", 2, 0));
  ASSERT_TRUE(essai::CreerAtelier("Verre", 1, 0));
  std::string donnees;
  TEcrivainOctets e(donnees);
  e.U16(3);
  e.U16(0);
  e.U32(3);  // idents 1, 3 and one of no record
  e.U32(1);
  e.U32(3);
  e.U32(40);
  // A count that runs past the block, then no rights: refused, nothing changed.
  EXPECT_EQ(Envoyer(0x0205, 0, donnees.substr(0, donnees.size() - 1)), 0);
  essai::g_ateliersOuverts = false;
  EXPECT_EQ(Envoyer(0x0205, 0, donnees), 0);
  EXPECT_EQ(Places(1), 4);
  essai::g_ateliersOuverts = true;
  EXPECT_EQ(Envoyer(0x0205, 0, donnees), 1);
  EXPECT_EQ(Places(1), 7);
  EXPECT_EQ(Places(2), 2);
  EXPECT_EQ(Places(3), 4);
  ASSERT_FALSE(envoi.serveur.reponses.empty());
  EXPECT_EQ(envoi.serveur.reponses.back().donnees, std::string("\x01\x02\0\0\0\x01\0\0\0\x03\0\0\0", 13));
}

TEST_F(RequetesTable, TheAnswerWriterAndTheParameterForm) {
  ASSERT_TRUE(essai::CreerAtelier("Bois", 0x0104, 0));
  EtatEnvoiDeTest envoi;
  EXPECT_EQ(Envoyer(0x0206, 1, ""), 1);
  ASSERT_EQ(envoi.serveur.reponses.size(), 1u);
  EXPECT_EQ(envoi.serveur.reponses[0].donnees, std::string("\x01\x04\x01", 3));
  EXPECT_EQ(Envoyer(0x0206, 8, ""), 0);  // no such workshop
  // The description's field change, its text in the short form.
  EXPECT_EQ(Envoyer(0x0201, 1, "\x03" "Fe"), 0);
  EXPECT_EQ(Envoyer(0x0201, 1, "\x03" "Fer"), 1);
  ASSERT_TRUE(essai::TableAteliers().RechercherParIdent(1));
  EXPECT_EQ(ArticleDe<TArticleAtelier>(essai::TableAteliers()).Nom.Lire(), "Fer");
}

TEST_F(RequetesTable, RowsAddedBesideTheDescriptionAndTheirRightsInExclusiveMode) {
  static constexpr TRequeteTable AJOUTEES[] = {
      {0x0207, {}, [](TContexteRequete&) { return true; }, TFormeRequete::Table, nullptr, RequeteDetenteurExclusif},
      {0x0206, {}, Refuser}};  // replaces the description's row
  TTableDomaine& t = essai::TableAteliers();
  EnregistrerFamilleLignes(t, AJOUTEES);
  ASSERT_TRUE(essai::CreerAtelier("Bois", 4, 0));
  EXPECT_EQ(DonnerDroitsRequete(0x802A0207), RequeteDetenteurExclusif);
  EXPECT_EQ(Envoyer(0x0207, 0, ""), 1);
  EXPECT_EQ(Envoyer(0x0206, 1, ""), 0);
  t.OublierRequetes();
  EXPECT_EQ(DonnerDroitsRequete(0x802A0207), 0);
  EXPECT_EQ(Envoyer(0x0207, 0, ""), 0);  // no row names it any more
  EXPECT_EQ(Envoyer(0x0206, 1, ""), 1);
}

TEST_F(RequetesTable, ADeletionTakesTheSubWorkshopsWithIt) {
  ASSERT_TRUE(essai::CreerAtelier("Bois", 1, 0));
  const uint32_t bois = essai::TableAteliers().NumeroCourant();
  ASSERT_TRUE(essai::CreerAtelier("Chene", 1, bois));
  ASSERT_TRUE(essai::CreerAtelier("Gland", 1, essai::TableAteliers().NumeroCourant()));
  ASSERT_TRUE(essai::CreerAtelier("Fer", 1, 0));
  EXPECT_EQ(Envoyer(0x0300, 1, ""), 1);
  std::vector<std::string> restent;
  essai::TableAteliers().Parcourir(
      [&] { return restent.push_back(ArticleDe<TArticleAtelier>(essai::TableAteliers()).Nom.Lire()), false; });
  EXPECT_EQ(restent, std::vector<std::string>{"Fer"});
}

// A family no table owns: each row runs under the dispatcher of the table it names (the
// parameter's record, the ident buffer of that table's records); a code no row names, a block
// one byte short, or a table the base does not hold is refused; a row of the list-each form is
// refused at registration.
inline constexpr TChampRequete LU_PLACES_FAMILLE[] = {lu::Mot};
inline constexpr TRequeteFamille LIGNES_FAMILLE_SANS_TABLE[] = {
    {".ELE",
     {.Operation = 0x0001,
      .Disposition = LU_PLACES_FAMILLE,
      .Routine =
          [](TContexteRequete& r) {
            r.Reponse().U16(uint16_t(ArticleDe<TArticleAtelier>(r.Table()).Places + r.U16(0)));
            r.Repondre(1);
            return true;
          },
      .Forme = TFormeRequete::Parametre}},
    {".ELE", {.Operation = 0x0002, .Routine = [](TContexteRequete& r) { return r.Liste().nombre == 2; },
              .Forme = TFormeRequete::Liste}},
    {".XYZ", {.Operation = 0x0003, .Routine = [](TContexteRequete&) { return true; }}}};
inline constexpr TRequeteFamille LIGNE_CHAQUE_DE_LISTE[] = {
    {".ELE", {.Operation = 0x0001, .Routine = [](TContexteRequete&) { return true; }, .Forme = TFormeRequete::ChaqueDeListe}}};

TEST_F(RequetesTable, AFamilyWithoutItsTableRunsEachRowUnderTheTableItNames) {
  ASSERT_TRUE(essai::CreerAtelier("Bois", 4, 0));
  ASSERT_TRUE(essai::CreerAtelier("Fer", 2, 0));
  EnregistrerFamilleLignes(0x7D0000, RequeteTraitementPropre, LIGNES_FAMILLE_SANS_TABLE);
  EtatEnvoiDeTest envoi;
  const auto envoyer = [](uint16_t operation, uint32_t parametre, const std::string& donnees) {
    DefinirRequeteCourante(0x807D0000u | operation);
    const uint8_t r = TraiterRequeteRadirir(0x807D0000u | operation, parametre, uint32_t(donnees.size()), donnees.data());
    ViderPileTraitement();
    return r;
  };
  std::string mot, liste, trois;
  TEcrivainOctets(mot).U16(3);
  TEcrivainOctets e(liste);
  e.U32(3), e.U32(1), e.U32(2), e.U32(99);  // 99 names no workshop
  EXPECT_EQ(envoyer(0x0001, 1, mot), 1);
  ASSERT_FALSE(envoi.serveur.reponses.empty());
  EXPECT_EQ(envoi.serveur.reponses.back().code, 0x807D0001u);
  EXPECT_EQ(octets_le::LireU16(reinterpret_cast<const uint8_t*>(envoi.serveur.reponses.back().donnees.data()) + 1), 7);  // 4 places + 3
  EXPECT_EQ(envoyer(0x0001, 1, mot.substr(0, 1)), 0);
  EXPECT_EQ(envoyer(0x0001, 99, mot), 0);
  EXPECT_EQ(envoyer(0x0002, 0, liste), 1);
  EXPECT_EQ(envoyer(0x0002, 0, liste.substr(0, liste.size() - 1)), 0);
  EXPECT_EQ(envoyer(0x0003, 0, ""), 0);  // its table is not served
  EXPECT_EQ(envoyer(0x0004, 0, ""), 0);  // no row
  size_t lignes = 0;
  for (const auto& entree : LignesFamillesEnregistrees()) lignes += (entree.first & 0x0FFF0000u) == 0x007D0000u;
  EXPECT_EQ(lignes, 3u);
  EXPECT_THROW(EnregistrerFamilleLignes(0x7D0000, RequeteTraitementPropre, LIGNE_CHAQUE_DE_LISTE), std::logic_error);
  EnregistrerFamilleLignes(0x7D0000, 0, {});
  EXPECT_EQ(envoyer(0x0001, 1, mot), 0);
  for (const auto& entree : LignesFamillesEnregistrees()) EXPECT_NE(entree.first & 0x0FFF0000u, 0x007D0000u);
}

// Rows of a family with no table: each runs on its layout alone, read by the checked reader
// before its routine (a block one byte short refused, a one-number layout refusing one byte
// more unless it says `Suite`), a range row serves each operation of its range, only the wire's
// form of a code (0x8FFFyyyy) is served, `Autorise` and the routine's answer give the result.
bool g_ligneAutorisee = true;
inline constexpr TChampRequete LU_NUMERO_NOM[] = {lu::Entier, lu::Texte(5)};
inline constexpr TChampRequete LU_NUMERO_SUITE[] = {lu::Entier, lu::Suite};
inline constexpr TRequeteFamille LIGNES_SANS_TABLE[] = {
    {.Ligne = {.Operation = 0x0001,
               .Disposition = LU_NUMERO_NOM,
               .Routine =
                   [](TContexteRequete& r) {
                     r.Reponse().U32(r.U32(0) + 1);
                     r.Reponse().TexteCourt(r.Texte(1), 5);
                     r.Repondre(1);
                     return true;
                   }}},
    {.Ligne = {.Operation = 0x0002, .Disposition = lu::UN_ENTIER, .Routine = [](TContexteRequete& r) { return r.U32(0) == 7; }}},
    {.Ligne = {.Operation = 0x0003,
               .Disposition = LU_NUMERO_SUITE,
               .Routine = [](TContexteRequete& r) { return r.Suite() == std::string_view("xyz"); }}},
    {.Ligne = {.Operation = 0x0004, .Routine = [](TContexteRequete&) { return true; }, .Autorise = [] { return g_ligneAutorisee; }}},
    {.Ligne = {.Operation = 0x0010, .Routine = [](TContexteRequete& r) { return (r.Operation() & 1) == 0; }}, .Jusqua = 0x001F},
};

TEST_F(RequetesTable, ARowWithNoTableRunsOnItsLayoutAlone) {
  EnregistrerFamilleLignes(0x7E0000, RequeteOrdinaire, LIGNES_SANS_TABLE);
  EtatEnvoiDeTest envoi;
  const auto envoyer = [](uint32_t code, const std::string& donnees) {
    DefinirRequeteCourante(code);
    const uint8_t r = TraiterRequeteRadirir(code, 0, uint32_t(donnees.size()), donnees.data());
    ViderPileTraitement();
    return r;
  };
  std::string numeroNom, sept;
  TEcrivainOctets e(numeroNom);
  e.U32(41), e.TexteCourt("ABC", 5);
  TEcrivainOctets(sept).U32(7);
  struct TCas {
    uint32_t code;
    std::string donnees;
    bool autorisee;
    uint8_t attendu;
  };
  const TCas cas[] = {
      {0x807E0001, numeroNom, true, 1},
      {0x807E0001, numeroNom.substr(0, numeroNom.size() - 1), true, 0},  // one byte short: the routine never runs
      {0x807E0001, numeroNom + "z", true, 1},                           // a text layout keeps what follows
      {0x807E0002, sept, true, 1},
      {0x807E0002, std::string(3, '\7'), true, 0},
      {0x807E0002, sept + "z", true, 0},  // a one-number layout takes no byte more
      {0x807E0003, sept + "xyz", true, 1},  // ... unless it says `Suite`: the rest is the routine's
      {0x807E0003, sept + "xy", true, 0},
      {0x807E0004, "", true, 1},
      {0x807E0004, "", false, 0},  // not allowed to the session
      {0x807E0010, "", true, 1},
      {0x807E0011, "", true, 0},  // the routine's answer
      {0x807E001E, "", true, 1},
      {0x807E0020, "", true, 0},  // past the range: no row
      {0x807E0005, "", true, 0},
      {0x007E0004, "", true, 0},  // not the wire's form of the code
  };
  for (const TCas& c : cas) {
    g_ligneAutorisee = c.autorisee;
    envoi.serveur.reponses.clear();
    EXPECT_EQ(envoyer(c.code, c.donnees), c.attendu) << std::hex << c.code << " " << c.donnees.size();
    if (c.code == 0x807E0001 && c.attendu == 1) {
      ASSERT_EQ(envoi.serveur.reponses.size(), 1u);
      std::string attendue(1, '\1');
      TEcrivainOctets a(attendue);
      a.U32(42), a.TexteCourt("ABC", 5);
      EXPECT_EQ(envoi.serveur.reponses[0].donnees, attendue);
    } else {
      EXPECT_TRUE(envoi.serveur.reponses.empty()) << std::hex << c.code;
    }
  }
  g_ligneAutorisee = true;
  EnregistrerFamilleLignes(0x7E0000, 0, {});
  EXPECT_EQ(envoyer(0x807E0004, ""), 0);
}

// What a row of a family may not be is refused when the family is registered, before any code
// of it is served.
inline constexpr TChampRequete LU_ARTICLE_SEUL[] = {lu::Article};
inline constexpr TRequeteFamille SANS_TABLE_PARAMETRE[] = {
    {.Ligne = {.Operation = 1, .Routine = Refuser, .Forme = TFormeRequete::Parametre}}};
inline constexpr TRequeteFamille SANS_TABLE_LISTE[] = {{.Ligne = {.Operation = 1, .Routine = Refuser, .Forme = TFormeRequete::Liste}}};
inline constexpr TRequeteFamille SANS_TABLE_ARTICLE[] = {{.Ligne = {.Operation = 1, .Disposition = LU_ARTICLE_SEUL, .Routine = Refuser}}};
inline constexpr TRequeteFamille SANS_ROUTINE[] = {{.Ligne = {.Operation = 1}}};
inline constexpr TRequeteFamille AVEC_DROITS[] = {{.Ligne = {.Operation = 1, .Routine = Refuser, .Droits = RequeteModeExclusif}}};
inline constexpr TRequeteFamille PLAGE_A_L_ENVERS[] = {{.Ligne = {.Operation = 0x10, .Routine = Refuser}, .Jusqua = 0x0F}};
inline constexpr TRequeteFamille TABLE_ARTICLE[] = {{".ELE", {.Operation = 1, .Disposition = LU_ARTICLE_SEUL, .Routine = Refuser}}};

TEST_F(RequetesTable, AFamilyRowThatCannotRunIsRefusedAtRegistration) {
  const std::span<const TRequeteFamille> refusees[] = {SANS_TABLE_PARAMETRE, SANS_TABLE_LISTE, SANS_TABLE_ARTICLE,
                                                       SANS_ROUTINE,         AVEC_DROITS,      PLAGE_A_L_ENVERS};
  for (size_t i = 0; i < std::size(refusees); ++i) {
    EXPECT_THROW(EnregistrerFamilleLignes(0x7E0000, 0, refusees[i]), std::logic_error) << i;
    EXPECT_FALSE(EstFamilleTraitee(0x7E0000)) << i;
  }
  // A table's record layout is for a row that names its table.
  EXPECT_NO_THROW(EnregistrerFamilleLignes(0x7E0000, 0, TABLE_ARTICLE));
  EnregistrerFamilleLignes(0x7E0000, 0, {});
}

}  // namespace
}  // namespace korvale
