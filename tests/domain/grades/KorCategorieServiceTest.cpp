#include "domain/grades/KorCategorieService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/values/Octets.h"
#include "netbase/FormatterEssai.h"
#include "netbase/NetXiKor.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/network/orders/ServeurFactice.h"

namespace korvale {
namespace {

// A stand-in for the teaching services: a record that carries a category.
#pragma pack(push, 1)
struct TServiceEssai {
  int32_t Position;
  uint32_t Ident;
  uint32_t Categorie;
};
#pragma pack(pop)
#define CHAMPS_SERVICE_ESSAI(X) X(Ident, champ::Valeur) X(Categorie, champ::Reference(".SRM"))
KORVALE_CHAMPS_TABLE(ChampServiceEssai, TServiceEssai, CHAMPS_SERVICE_ESSAI)
constexpr TDispositionFichier DISPOSITIONS_SERVICE_ESSAI[] = {{{}, 8}};
constexpr TCleTable CLES_SERVICE_ESSAI[] = {{true, {KORVALE_SEGMENT(TServiceEssai, Ident, ComparerCardinaux)}},
                                            {false, {KORVALE_SEGMENT(TServiceEssai, Position, ComparerEntiers)}}};
constexpr TDescriptionTable DESCRIPTION_SERVICE_ESSAI = {
    .Extension = ".SER", .Code = 44, .TailleMemoire = sizeof(TServiceEssai), .Champs = ChampServiceEssai::CHAMPS,
    .Dispositions = DISPOSITIONS_SERVICE_ESSAI, .Cles = CLES_SERVICE_ESSAI, .ClePosition = 2};
static_assert(EstDescriptionValide(DESCRIPTION_SERVICE_ESSAI));

class CategorieService : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserCategorieService();
    services = &EnregistrerTableDomaine(DESCRIPTION_SERVICE_ESSAI);
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
  }
  void TearDown() override {
    base.reset();
    essai::OublierDomaineDeTest();
    EnregistrerFamilleRequetes(0x160000, 0, nullptr);
  }
  uint32_t Categorie(const std::string& libelle) {
    return CreerCategorieService(libelle) ? TableCategorieService().IdentCourant() : 0;
  }
  uint32_t Service(uint32_t categorie) {
    TServiceEssai s{};
    s.Categorie = TableCategorieService().DonnerReference(categorie);
    return services->Creer(reinterpret_cast<const uint8_t*>(&s)) ? services->NumeroCourant() : 0;
  }
  uint32_t CategorieDe(uint32_t service) {
    std::vector<uint8_t> a(sizeof(TServiceEssai));
    CopierArticleXi(services->Xi(), service, a.data());
    return reinterpret_cast<TServiceEssai*>(a.data())->Categorie;
  }
  std::string Libelle(uint32_t ident) {
    std::string l;
    TableCategorieService().SurIdent(ident, [&] { return l = DonnerLibelleCategorieService(), true; });
    return l;
  }
  static uint8_t Requete(uint32_t code, uint32_t parametre, const std::string& donnees = {}) {
    DefinirRequeteCourante(code);
    return TraiterRequeteRadirir(code, parametre, uint32_t(donnees.size()), donnees.data());
  }

  essai::TDossierEssai dossier{"categorieservice"};
  essai::PBaseDomaineDeTest base;
  TTableDomaine* services = nullptr;
};

TEST_F(CategorieService, LabelsAreCutToTwelveAndCollideWithoutRegardToCase) {
  const uint32_t a = Categorie("Enseignement general");
  ASSERT_NE(a, 0u);
  EXPECT_EQ(Libelle(a), "Enseignement");
  EXPECT_EQ(Categorie("ENSEIGNEMENT xyz"), 0u);  // equal in its first 12 characters, case ignored
  const int32_t compteur = TableCategorieService().Compteur();
  EXPECT_EQ(Categorie("enseignement"), 0u);
  EXPECT_EQ(TableCategorieService().Compteur(), compteur);  // the refused creation gave its ident back
  const uint32_t b = Categorie("Options");
  EXPECT_FALSE(ModifierLibelleCategorieServiceDeNumero(b, "enseignemenT"));
  EXPECT_TRUE(ModifierLibelleCategorieServiceDeNumero(b, "Options facultatives"));
  EXPECT_EQ(Libelle(b), "Options facu");

  // Requests: creation from a length-prefixed label, a short block refused, delete-all.
  EXPECT_EQ(Requete(0x80160100, 0, std::string("\x04" "Arts", 5)), 1);
  EXPECT_EQ(Requete(0x80160100, 0, std::string("\x09" "Arts", 5)), 0);
  EXPECT_EQ(Requete(0x80160000, 0), 1);
  EXPECT_EQ(TableCategorieService().Nombre(), 3u);
  EXPECT_EQ(Requete(0x80160300, 999), 0);
  EXPECT_EQ(Requete(0x80160301, 0), 1);
  EXPECT_EQ(TableCategorieService().Nombre(), 0u);
  EXPECT_EQ(Requete(0x80160301, 0), 1);  // on an empty table: nothing, success
}

TEST_F(CategorieService, DeletingACategoryClearsItFromEveryServiceFirstEachChangeAnnounced) {
  const uint32_t cat = Categorie("Tronc commun"), autre = Categorie("Options");
  const uint32_t s1 = Service(cat), s2 = Service(cat), s3 = Service(autre);
  ASSERT_EQ(base->Enregistrer(nullptr, nullptr), nullptr);
  base->DonnerControle().DefinirEnService(true);
  ASSERT_TRUE(base->OuvrirFichiers({GOF_LectureEcriture}));
  EtatEnvoiDeTest envoi;
  EXPECT_EQ(Requete(0x80160300, cat), 1);
  EXPECT_FALSE(PositionnerCategorieServiceSurNumero(cat));
  EXPECT_EQ(CategorieDe(s1), 0u);
  EXPECT_EQ(CategorieDe(s2), 0u);
  EXPECT_EQ(CategorieDe(s3), TableCategorieService().DonnerReference(autre));
  std::vector<uint8_t> commandes;
  for (const auto& n : envoi.serveur.notifications) commandes.push_back(uint8_t(n.donnees[0]));
  EXPECT_EQ(commandes, (std::vector<uint8_t>{CM_Modification, CM_Modification, CM_Suppression}));
}

TEST_F(CategorieService, ATeachersFileMapsACategoryByIdentThenLabelAndCreatesOnlyWhatTheBaseLacks) {
  const uint32_t options = Categorie("Options"), tronc = Categorie("Tronc");
  std::string fichier;
  const auto record = [&](uint32_t ident, const std::string& libelle) {
    std::string r(20, '\0');
    octets_le::EcrireU32(reinterpret_cast<uint8_t*>(r.data()), ident);
    r[4] = char(libelle.size());
    r.replace(5, libelle.size(), libelle);
    fichier += r;
  };
  record(tronc, "Ancien nom");  // same ident
  record(90, "OPTIONS");        // another ident, a label the base has
  record(91, "Nouvelle");       // neither
  CreerCorrespondances();
  {
    TModeFichierProfesseur mode;
    TFluxMemoire flux(fichier);
    DonnerTableMonoFichier(".SRM")->Lire(flux, 3, {"", 10, 0, 1, 0});
  }
  const int32_t table = 17;  // correspondences are kept by table code
  int32_t ident = 90;
  ASSERT_TRUE(TraduireIdentFichier(ident, table));
  EXPECT_EQ(uint32_t(ident), options);
  ident = int32_t(tronc);
  ASSERT_TRUE(TraduireIdentFichier(ident, table));
  EXPECT_EQ(uint32_t(ident), tronc);
  ident = 91;
  ASSERT_TRUE(TraduireIdentFichier(ident, table));
  EXPECT_EQ(Libelle(uint32_t(ident)), "Nouvelle");
  DetruireCorrespondances();
  EXPECT_EQ(TableCategorieService().Nombre(), 3u);
  EXPECT_EQ(Libelle(tronc), "Tronc");
}

}  // namespace
}  // namespace korvale
