// A class table declared only as a description: its own class name and a versioned subclass for
// its older layout, automatic numbering, an after-read action, a verifier and an operation range.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Flux.h"
#include "foundation/values/Octets.h"
#include "foundation/values/TexteCourt.h"
#include "netbase/FormatterEssai.h"
#include "netbase/domain/OperationsBase.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "tests/domain/structure/DomaineDeTest.h"

namespace korvale {
namespace {

#pragma pack(push, 1)
struct TArticleClasseEssai {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<20> Nom;
  uint32_t Lien;  // record number of another record of the table
  uint8_t Niveau;
};
#pragma pack(pop)
static_assert(sizeof(TArticleClasseEssai) == 34);

#define CHAMPS_CLASSE_ESSAI(X) \
  X(Ident, champ::Valeur) X(Nom, champ::Texte) X(Lien, champ::Reference(".ENU").Effacer()) X(Niveau, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampClasseEssai, TArticleClasseEssai, CHAMPS_CLASSE_ESSAI)
#undef CHAMPS_CLASSE_ESSAI

// Before 10.0.0.0: a 10-character name and no level.
constexpr TPlaceFichier PLACES_CLASSE_ESSAI_9[] = {
    {ChampClasseEssai::Ident}, {ChampClasseEssai::Nom, 11}, {ChampClasseEssai::Lien}};
constexpr TDispositionFichier DISPOSITIONS_CLASSE_ESSAI[] = {
    {.Avant = {10, 0, 0, 0}, .Taille = 19, .Places = PLACES_CLASSE_ESSAI_9, .SuffixeClasse = "9_0_0"}, {{}, 30}};
constexpr TCleTable CLES_CLASSE_ESSAI[] = {
    {true, {KORVALE_SEGMENT(TArticleClasseEssai, Ident, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(TArticleClasseEssai, Position, ComparerEntiers)}},
    {true, {KORVALE_SEGMENT(TArticleClasseEssai, Nom, ComparerChainesSansCasse)}}};
constexpr TVerificateurTable VERIFICATEURS_CLASSE_ESSAI[] = {
    {"V\xE9rification Essai : Perte r\xE9" "f\xE9rence lien ", ChampClasseEssai::Lien}};

int g_apresLectureClasseEssai = 0;
int g_operationsClasseEssai = 0;
void ApresLectureClasseEssai() { ++g_apresLectureClasseEssai; }
constexpr TChampRequete QUATRE_OCTETS_CLASSE_ESSAI[] = {lu::Octets(4)};
constexpr TRequeteTable REQUETES_CLASSE_ESSAI[] = {
    {.Operation = 0x0005,
     .Disposition = QUATRE_OCTETS_CLASSE_ESSAI,
     .Routine = [](TContexteRequete&) { return ++g_operationsClasseEssai, true; }}};

constexpr TDescriptionTable DESCRIPTION_CLASSE_ESSAI = {
    .Extension = ".ENU", .Nom = "ENUMESSAI", .Famille = 0x7E0, .TailleMemoire = sizeof(TArticleClasseEssai),
    .Champs = ChampClasseEssai::CHAMPS, .Dispositions = DISPOSITIONS_CLASSE_ESSAI, .Cles = CLES_CLASSE_ESSAI,
    .ClePosition = 2, .Forme = TFormeDeclaration::Classe, .Classe = "TNetEssaiClasse",
    .NumerotationAutomatique = true, .ApresLecture = ApresLectureClasseEssai,
    .Verificateurs = VERIFICATEURS_CLASSE_ESSAI, .Requetes = REQUETES_CLASSE_ESSAI};
static_assert(EstDescriptionValide(DESCRIPTION_CLASSE_ESSAI));

class TableDomaineClasse : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    g_apresLectureClasseEssai = 0;
    table = &EnregistrerTableDomaine(DESCRIPTION_CLASSE_ESSAI);
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
  }
  void TearDown() override {
    base.reset();
    essai::OublierDomaineDeTest();
    EnregistrerFamilleRequetes(0x7E00000, 0, nullptr);
  }
  uint32_t Creer(const std::string& nom, uint32_t lien = 0) {
    TArticleClasseEssai a{};
    a.Nom.Ecrire(nom);
    a.Lien = lien;
    return table->Creer(reinterpret_cast<const uint8_t*>(&a)) ? table->NumeroCourant() : 0;
  }
  TArticleClasseEssai Lire(uint32_t numero) {
    TArticleClasseEssai a{};
    CopierArticleXi(table->Xi(), numero, reinterpret_cast<uint8_t*>(&a));
    return a;
  }
  // A record of the older layout.
  static std::string Ancien(uint32_t ident, const std::string& nom, uint32_t lien) {
    std::string o(19, '\0');
    octets_le::EcrireU32(reinterpret_cast<uint8_t*>(o.data()), ident);
    o[4] = static_cast<char>(nom.size());
    std::memcpy(o.data() + 5, nom.data(), nom.size());
    octets_le::EcrireU32(reinterpret_cast<uint8_t*>(o.data()) + 15, lien);
    return o;
  }
  essai::TDossierEssai dossier{"tabledomaineclasse"};
  essai::PBaseDomaineDeTest base;
  TTableDomaine* table = nullptr;
};

TEST_F(TableDomaineClasse, TheOlderLayoutIsReadKeepingALostReferenceClearedWithItsErrorAndSavedInTheCurrentOne) {
  EXPECT_EQ(table->DonnerClassePourVersion({"", 9, 5, 0, 0}), "TNetEssaiClasse9_0_0");
  EXPECT_EQ(table->DonnerClassePourVersion({"", 10, 0, 1, 0}), "TNetEssaiClasse");
  const uint32_t a = Creer("A");
  EXPECT_EQ(table->IdentCourant(), 1u);
  EXPECT_EQ(table->Table()->DonnerCompteurIdent(), 1u);
  // Ident 5 links to A (ident 1); ident 7 links to ident 99, which designates nothing.
  TFluxMemoire ancien(Ancien(5, "Ancien", 1) + Ancien(7, "Perdu", 99));
  ASSERT_NE(DonnerTableMonoFichier(".ENU"), nullptr);
  DonnerTableMonoFichier(".ENU")->Lire(ancien, 2, {"", 9, 5, 0, 0});
  ASSERT_TRUE(table->RechercherParIdent(5));
  EXPECT_EQ(uint32_t{Lire(table->NumeroCourant()).Lien}, a);  // a copy: the field is packed
  ASSERT_TRUE(table->RechercherParIdent(7));
  const TArticleClasseEssai perdu = Lire(table->NumeroCourant());
  EXPECT_EQ(perdu.Nom.Lire(), "Perdu");
  EXPECT_EQ(uint32_t{perdu.Lien}, 0u);  // a copy: the field is packed
  TResultat* erreurs = table->PrendreErreursConversion();
  ASSERT_NE(erreurs, nullptr);
  EXPECT_EQ(erreurs->DonnerMessage(), "Erreur conversion d\xE9serialisation ENUMESSAI (TNetEssaiClasse9_0_0)");
  ASSERT_EQ(erreurs->NombreSousResultats(), 1);
  EXPECT_NE(erreurs->SousResultat(0)->DonnerMessage().find("99"), std::string::npos);
  EXPECT_EQ(table->PrendreErreursConversion(), nullptr);
  // The table object's counter followed the idents read: the next record takes 8.
  Creer("B");
  EXPECT_EQ(table->IdentCourant(), 8u);
  TFluxMemoire courant;
  ASSERT_TRUE(DonnerTableMonoFichier(".ENU")->Ecrire(courant, nullptr));
  EXPECT_EQ(courant.Donnees().size(), 4u * 30);
}

TEST_F(TableDomaineClasse, AVerifierClearsALostReferenceAndTheRecordIsSoundAfterwards) {
  const uint32_t a = Creer("A");
  const uint32_t b = Creer("B", a);
  ASSERT_TRUE(LireArticleXi(table->Xi(), a));
  ASSERT_TRUE(SupprimerXi(table->Xi()));  // A leaves without its cascade: B's link is lost
  TOptionsVerification correction(OV_Globale, OptionVerification(OV_AvecCorrection), false);
  TResultat* r = table->Table()->VerifierArticles(&correction);
  ASSERT_NE(r, nullptr);
  EXPECT_NE(r->DonnerMessage().find("Perte r\xE9" "f\xE9rence lien Ident = 2;"), std::string::npos);
  EXPECT_EQ(uint32_t{Lire(b).Lien}, 0u);
  TOptionsVerification seule(OV_Globale, 0x0F, false);
  EXPECT_EQ(table->Table()->VerifierArticles(&seule), nullptr);
}

TEST_F(TableDomaineClasse, TheAfterReadActionWaitsForAReadAndTheUnitServesItsOwnOperation) {
  EXPECT_EQ(g_apresLectureClasseEssai, 0);  // not while the base was created
  TraiterApresChargementTables();
  EXPECT_EQ(g_apresLectureClasseEssai, 1);
  const uint8_t donnees[4] = {1, 2, 3, 4};
  g_operationsClasseEssai = 0;
  EXPECT_EQ(table->TraiterRequete(0x87E00005, 0, 4, donnees), 1);
  EXPECT_EQ(g_operationsClasseEssai, 1);
  EXPECT_EQ(table->TraiterRequete(0x87E00005, 0, 2, donnees), 0);  // shorter than it reads
  EXPECT_EQ(g_operationsClasseEssai, 1);
  EXPECT_EQ(table->TraiterRequete(0x87E00401, 0, 4, donnees), 0);  // no such operation
}

}  // namespace
}  // namespace korvale
