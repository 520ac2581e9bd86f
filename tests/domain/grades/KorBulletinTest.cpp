#include "domain/grades/KorBulletin.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/text/Traduction.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "tests/domain/structure/ProfesseurDeTest.h"
#include "tests/network/orders/ServeurFactice.h"

namespace korvale {
namespace {

class Bulletin : public essai::ProfesseurDeTest {
 protected:
  void InitialiserTables() override {
    InitialiserProfesseur();
    InitialiserBulletin();
  }
  void TearDown() override {
    EnregistrerFamilleRequetes(0x100000, 0, nullptr);
    essai::ProfesseurDeTest::TearDown();
  }
  static std::set<std::string> Noms() {
    std::set<std::string> noms;
    ParcourirBulletins([&] { return noms.insert(BulletinCourant().Nom.Lire()), false; });
    return noms;
  }
  static uint32_t Numero(const std::string& nom) {
    return RechercherBulletinParNom(nom) ? TableBulletin().NumeroCourant() : 0;
  }
  static uint8_t Requete(uint32_t code, uint32_t parametre, const std::string& donnees = {}) {
    DefinirRequeteCourante(code);
    return TraiterRequeteRadirir(code, parametre, uint32_t(donnees.size()), donnees.data());
  }
  // A memory record through the file layout of `version` and back.
  static TArticleBulletin AllerRetour(const TArticleBulletin& a, const TypeVersion& version, std::vector<uint8_t>* f = nullptr) {
    const TTableDomaine& t = TableBulletin();
    const TDispositionFichier& d = t.DispositionDeVersion(version);
    std::vector<uint8_t> fichier(d.Taille);
    EXPECT_TRUE(t.VersFichier(d, reinterpret_cast<const uint8_t*>(&a), fichier.data(), 1));
    if (f != nullptr) *f = fichier;
    TArticleBulletin lu;
    InitialiserArticleBulletin(lu);
    EXPECT_TRUE(t.VersMemoire(d, fichier.data(), reinterpret_cast<uint8_t*>(&lu), 1));
    return lu;
  }
};

TEST_F(Bulletin, LeBulletinStandardResteEtRevientApresUnChargement) {
  const std::string standard = NomBulletinStandard();
  EXPECT_EQ(Noms(), std::set<std::string>{standard});  // a new base's default row
  ASSERT_TRUE(CreerBulletin("Brevet blanc"));
  EXPECT_FALSE(CreerBulletin("BREVET BLANC"));  // names are unique without case
  ASSERT_TRUE(CreerBulletin("Un nom bien plus long que vingt"));
  EXPECT_NE(Numero("Un nom bien plus lon"), 0u);  // cut to 20

  // Deleting the standard kind does nothing, deleting every kind leaves it.
  TableBulletin().SurReference(Numero(standard), [] { return SupprimerBulletin(), true; });
  EXPECT_NE(Numero(standard), 0u);
  EXPECT_EQ(Requete(0x80100300, TableBulletin().DonnerIdent(Numero(standard))), 1);
  EXPECT_NE(Numero(standard), 0u);
  SupprimerTousBulletins();
  EXPECT_EQ(Noms(), std::set<std::string>{standard});

  // Renamed, the standard kind keeps its content and can go; the next load makes a new one.
  const uint32_t ancien = Numero(standard);
  TableBulletin().SurReference(ancien, [] {
    TArticleBulletin a = BulletinCourant();
    a.ValeurD = 5;
    return ModifierBulletin(a) && RenommerBulletin("Ancien standard");
  });
  EXPECT_EQ(CopieArticle<TArticleBulletin>(TableBulletin(), ancien).ValeurD, 5u);
  EXPECT_EQ(Numero(standard), 0u);
  CreerBulletinsParDefaut();
  EXPECT_EQ(Noms(), (std::set<std::string>{standard, "Ancien standard"}));
  EXPECT_NE(Numero(standard), ancien);
  TableBulletin().SurReference(ancien, [] { return SupprimerBulletin(), true; });
  EXPECT_EQ(Noms(), std::set<std::string>{standard});
}

TEST_F(Bulletin, LesAnciennesDispositionsPartentDesValeursParDefaut) {
  TArticleBulletin a;
  InitialiserArticleBulletin(a);
  EXPECT_EQ(a.ToujoursUn, 1);
  EXPECT_EQ(a.Blocs[7].Texte.Lire(), std::string(Traduire("KorBulletinMention")).substr(0, 127));
  EXPECT_EQ(a.Options7a35[1], 1);  // the general average shown
  a.Blocs[7].Texte.Ecrire("Mention du conseil");
  a.Blocs[7].Affiche = 1;
  a.Blocs[6].Affiche = 0;
  a.Attestation3.Drapeau = 1;
  a.ToujoursUn = 0;

  // Current layout: every field kept; the always-one byte is 1 both ways.
  std::vector<uint8_t> f;
  TArticleBulletin lu = AllerRetour(a, {"", 10, 0, 0, 0}, &f);
  ASSERT_EQ(f.size(), 2008u);
  EXPECT_EQ(f[1497], 1);
  EXPECT_EQ(lu.ToujoursUn, 1);
  EXPECT_EQ(lu.Blocs[7].Texte.Lire(), "Mention du conseil");
  EXPECT_EQ(lu.Attestation3.Drapeau, 1);
  // 9.x: no eighth block (its default comes back, shown 0), the other fields 131 or 132 bytes
  // earlier.
  lu = AllerRetour(a, {"", 9, 5, 0, 0}, &f);
  ASSERT_EQ(f.size(), 1876u);
  EXPECT_EQ(f[1366], 1);
  EXPECT_EQ(f[1395], a.Options7a35[28]);  // option 35
  EXPECT_EQ(lu.Blocs[7].Texte.Lire(), std::string(Traduire("KorBulletinMention")).substr(0, 127));
  EXPECT_EQ(lu.Blocs[7].Affiche, 0);
  EXPECT_EQ(lu.Blocs[6].Affiche, 0);
  EXPECT_EQ(lu.Attestation3.Drapeau, 1);
  // 8.x: no third certificate; the always-one byte read as stored.
  lu = AllerRetour(a, {"", 8, 5, 0, 0}, &f);
  ASSERT_EQ(f.size(), 1744u);
  EXPECT_EQ(f[1366], 0);
  EXPECT_EQ(lu.ToujoursUn, 0);
  EXPECT_EQ(lu.Attestation3.Drapeau, 0);
}

TEST_F(Bulletin, MiseAJourEtAffichageDeLaMoyenneGenerale) {
  ASSERT_TRUE(CreerBulletin("Second"));
  const uint32_t second = Numero("Second");
  TableBulletin().SurReference(second, [] {
    TArticleBulletin a = BulletinCourant();
    a.ToujoursUn = 0;
    a.ValeurA = 9;
    a.ValeurD = 70000;
    a.Sections[1].Affichee = 4;
    a.Attestation3.Texte.Ecrire(Traduire("KorBulletinOldAFPS"));
    return ModifierBulletin(a);
  });
  // A 9.x base: only the always-one byte and the old certificate text.
  MettreAJourBulletins({"", 9, 5, 0, 0}, false);
  TArticleBulletin a = CopieArticle<TArticleBulletin>(TableBulletin(), second);
  EXPECT_EQ(a.ToujoursUn, 0);
  EXPECT_EQ(a.ValeurA, 9);
  EXPECT_EQ(a.Attestation3.Texte.Lire(), std::string(Traduire("KorBulletinAFPS")).substr(0, 127));
  // An 8.0.0.10 base: the values brought back in range, the byte set.
  MettreAJourBulletins({"", 8, 0, 0, 10}, false);
  a = CopieArticle<TArticleBulletin>(TableBulletin(), second);
  EXPECT_EQ(a.ToujoursUn, 1);
  EXPECT_EQ(a.ValeurA, 3);
  EXPECT_EQ(a.ValeurD, 0u);
  EXPECT_EQ(a.Sections[1].Affichee, 1);

  const auto montrees = [] {
    uint32_t n = 0;
    ParcourirBulletins([&] { return n += BulletinCourant().Options7a35[1], false; });
    return n;
  };
  DefinirAffichageMoyenneGenerale(false);
  EXPECT_EQ(montrees(), 0u);
  DefinirAffichageMoyenneGenerale(true);
  EXPECT_EQ(montrees(), 2u);
}

TEST_F(Bulletin, CreationParRequete) {
  std::string nom = "\x05" "Stage";
  EXPECT_EQ(Requete(0x80100100, 0, nom), 1);
  EXPECT_NE(Numero("Stage"), 0u);
  EXPECT_EQ(Requete(0x80100100, 0, nom), 0);  // the name is taken
  EXPECT_EQ(Requete(0x80100301, 0), 1);
  EXPECT_EQ(Numero("Stage"), 0u);
}

// A load in repair mode repairs the kinds even when the base was not converted; a plain load
// leaves them, and a converted base gets them from its conversion step.
TEST_F(Bulletin, UnChargementEnReparationRemetLesValeursDansLeursBornes) {
  ASSERT_TRUE(CreerBulletin("Abime"));
  const uint32_t abime = Numero("Abime");
  TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  ASSERT_NE(base, nullptr);
  struct Cas {
    bool reparation, conversion, repare;
  };
  for (const Cas& c : {Cas{false, false, false}, Cas{true, true, false}, Cas{true, false, true}}) {
    SCOPED_TRACE(testing::Message() << c.reparation << c.conversion);
    TableBulletin().SurReference(abime, [] {
      TArticleBulletin a = BulletinCourant();
      a.ToujoursUn = 0;
      a.ValeurB = 12;
      return ModifierBulletin(a);
    });
    std::optional<TNetBase::TOperation> reparation, conversion;
    if (c.reparation) reparation.emplace(*base, OP_Reparation);
    if (c.conversion) conversion.emplace(*base, OP_Conversion);
    TableBulletin().Table()->ApresChargement();
    const TArticleBulletin a = CopieArticle<TArticleBulletin>(TableBulletin(), abime);
    EXPECT_EQ(a.ToujoursUn, c.repare ? 1 : 0);
    EXPECT_EQ(a.ValeurB, c.repare ? 7 : 12);
  }
}

}  // namespace
}  // namespace korvale
