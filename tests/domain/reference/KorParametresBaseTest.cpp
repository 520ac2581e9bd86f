#include "domain/reference/KorParametresBase.h"

#include <gtest/gtest.h>

#include <cstring>

#include "netbase/domain/KorCustomNetBase.h"

namespace korvale {
namespace {

TEST(KorParametresBase, DefaultsAndANewBaseNumberWhenTheDataAreInitialised) {
  InstallerParametresBaseDomaine();
  TypeInfosBase& infos = DonnerInfosBase(2);
  infos.P.fill(0x77);
  DonnerServicesDomaineBase().InitialiserDonnees.Executer(2);
  uint32_t v[2];
  std::memcpy(v, infos.P.data() + 2848, 8);
  EXPECT_EQ(v[0], 2560u);
  EXPECT_EQ(v[1], 28160u);
  uint32_t seize;
  std::memcpy(&seize, infos.P.data() + 2488 + 16, 4);
  EXPECT_EQ(seize, 2u);
  EXPECT_EQ(infos.P[48], 0);
  EXPECT_LT(LireNumeroInfosBase(infos), 65535);
  EXPECT_EQ(infos.Tableau1.size(), 21 * 24u);  // P + 1 labels of the day's places
  AffecterNumeroInfosBase(infos, 4321);
  EXPECT_EQ(LireNumeroInfosBase(infos), 4321);
  DonnerServicesDomaineBase().LibererDonnees.Executer(2);
  EXPECT_TRUE(infos.Tableau1.empty());
  EXPECT_TRUE(infos.Tableau2.empty());
}

// The server refuses to start unless the hooks a served base needs are there: these units give
// them all, and giving them again (a start-up run twice) adds nothing.
TEST(KorParametresBase, ItsStartUpGivesEveryHookAServedBaseNeeds) {
  TRestaurationServicesDomaineBase avant;
  DonnerServicesDomaineBase() = {};
  EXPECT_EQ(ServicesDomaineBaseManquants(),
            (std::vector<std::string>{"InitialiserDonnees", "LibererDonnees", "LireParametres", "EcrireParametres",
                                      "VerifierParametres", "DonnerParametres"}));
  InstallerParametresBaseDomaine();
  InstallerParametresBaseDomaine();
  EXPECT_TRUE(ServicesDomaineBaseManquants().empty());
  EXPECT_EQ(DonnerServicesDomaineBase().LibererDonnees.Nombre(), 1u);
  // Another unit cannot take the parameters block over.
  EXPECT_THROW(DonnerServicesDomaineBase().LireParametres.Installer("AutreUnite", [](TNetBase&, IFormatter&) {}),
               Exception);
  EXPECT_EQ(DonnerServicesDomaineBase().LireParametres.Unite(), "KorParametresBase");
}

}  // namespace
}  // namespace korvale

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "foundation/objects/Fondation.h"
#include "foundation/system/ComparateursCles.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/values/Octets.h"
#include "netbase/FormatterEssai.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/DeclarationTablesKor.h"
#include "netbase/VerificationNetBase.h"
#include "netbase/files/FormattersFichierKor.h"
#include "domain/structure/TableDomaine.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/domain/structure/TableEssaiDomaine.h"

namespace korvale {
namespace {

using PBase = essai::PBaseDomaineDeTest;

std::vector<uint8_t> Lire(const std::string& nom) {
  std::ifstream in(nom, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}
void Ecrire(const std::string& nom, const std::vector<uint8_t>& o) {
  std::ofstream(nom, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(o.data()), static_cast<std::streamsize>(o.size()));
}

class BlocDansLaBase : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    EnregistrerTableDomaine(essai::DESCRIPTION_ESSAI);
  }
  void TearDown() override {
    essai::OublierDomaineDeTest();
    EnregistrerFamilleRequetes(0x2A0000, 0, nullptr);
  }
  std::string Nom() const { return dossier / "Lycee.KOR"; }
  essai::TDossierEssai dossier{"blocbase"};
};

TEST_F(BlocDansLaBase, TheParametersTravelWithTheMainFile) {
  uint16_t numero = 0;
  {
    PBase b(new TKorCustomNetBase(0));
    b->DefinirVersion({"", 10, 0, 1, 0}, true);
    b->CreerBase(Nom(), {}, nullptr);
    TypeInfosBase& infos = DonnerInfosBase(0);
    numero = LireNumeroInfosBase(infos);
    infos.P[48] = 5;
    std::memcpy(infos.P.data() + 49, "Lycee", 5);
    infos.Compteurs[35] = 812;
    infos.Compteurs2[35] = 811;
    infos.Archivage.Dossier = "  /srv/archives  ";
    infos.Image = {'B', 'M', 1, 2, 3};
    ASSERT_EQ(b->Enregistrer(nullptr, nullptr), nullptr);
  }
  const std::vector<uint8_t> kor = Lire(Nom());
  ASSERT_GT(kor.size(), 316u + 64);
  EXPECT_EQ(kor[316], 10);  // w0 of the parameters header follows the file header
  DonnerInfosBase(0).P.fill(0);
  PBase b(new TKorCustomNetBase(0));
  ASSERT_TRUE(b->LireDepuisFichier(Nom(), {}, nullptr));
  const TypeInfosBase& infos = DonnerInfosBase(0);
  EXPECT_EQ(LireNumeroInfosBase(infos), numero);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(infos.P.data() + 49), infos.P[48]), "Lycee");
  EXPECT_EQ(infos.Compteurs[35], 812);
  EXPECT_EQ(infos.Compteurs2[35], 811);
  EXPECT_EQ(infos.Archivage.Dossier, "/srv/archives");
  EXPECT_EQ(infos.Image, (std::vector<uint8_t>{'B', 'M', 1, 2, 3}));
  EXPECT_FALSE(b->EstOperationEnCours(OP_Conversion));
  b->DonnerControle().DefinirParametresModifies(false);
  EXPECT_EQ(b->ForcerEnregistrementParametres(), nullptr);  // out of service, forced: written
  uint32_t v36;
  std::memcpy(&v36, infos.P.data() + 2852, 4);
  EXPECT_EQ(v36, 28160u);
}

TEST_F(BlocDansLaBase, ASavedBaseKeepsItsDiallingCodeOptionBlockAndInitialisedMark) {
  {
    PBase b(new TKorCustomNetBase(0));
    b->DefinirVersion({"", 10, 0, 1, 0}, true);
    b->CreerBase(Nom(), {}, nullptr);
    TParametresBase& p = ParametresBase(0);
    EXPECT_EQ(p.BlocOptionsAbsences[3], 1);  // a new base has the block's defaults
    p.IndicatifTelephonique.Ecrire("+262");
    p.BlocOptionsAbsences[0] = 1;
    p.BlocOptionsAbsences[3] = 0;
    octets_le::EcrireU32(p.BlocOptionsAbsences + 12, 25);
    ASSERT_EQ(b->Enregistrer(nullptr, nullptr), nullptr);
  }
  const TParametresBase avant = ParametresBase(0);
  DonnerInfosBase(0).P.fill(0);
  PBase b(new TKorCustomNetBase(0));
  ASSERT_TRUE(b->LireDepuisFichier(Nom(), {}, nullptr));
  const TParametresBase& p = ParametresBase(0);
  EXPECT_EQ(p.IndicatifTelephonique.Lire(), "+262");
  EXPECT_EQ(p.ParametresInitialises, 1);
  EXPECT_EQ(std::vector<uint8_t>(p.BlocOptionsAbsences, p.BlocOptionsAbsences + 24),
            std::vector<uint8_t>(avant.BlocOptionsAbsences, avant.BlocOptionsAbsences + 24));
  // Every byte from the absence-display byte to the record's end comes back (the logo's reference
  // and the archiving settings before it live beside the record).
  const auto* lu = reinterpret_cast<const uint8_t*>(&p);
  const auto* ecrit = reinterpret_cast<const uint8_t*>(&avant);
  for (size_t i = offsetof(TParametresBase, AfficherMS); i < TAILLE_PARAMETRES_BASE; ++i)
    EXPECT_EQ(lu[i], ecrit[i]) << i;
}

TEST_F(BlocDansLaBase, TheBackupSettingsInForceAreWrittenAndHandedBackAtTheNextRead) {
  // The server's backups: their settings go into the main base's block when it is written, and
  // come back from it when the base is read again.
  TParametresSauvegardeFichier enVigueur;
  enVigueur.Actif = 1;
  enVigueur.NombreSauvegardes = 6;
  enVigueur.Dossier = "/srv/sauv";
  enVigueur.Numero = 2;
  int lectures = 0;
  TParametresSauvegardeFichier lus;
  TServicesSauvegardeBase& services = DonnerServicesSauvegardeBase();
  services.AvantEcriture.Installer("essai", [&](TParametresBaseFichier& p) { p.Sauvegarde = enVigueur; });
  services.ApresLecture.Installer("essai", [&](const TParametresBaseFichier& p, const TypeVersion& v) {
    ++lectures;
    lus = p.Sauvegarde;
    EXPECT_EQ(v.Majeur, 10);
  });
  {
    PBase b(new TKorCustomNetBase(0));
    b->DefinirVersion({"", 10, 0, 1, 0}, true);
    b->CreerBase(Nom(), {}, nullptr);
    ASSERT_EQ(b->Enregistrer(nullptr, nullptr), nullptr);
  }
  DonnerInfosBase(0).Sauvegarde = {};
  {
    PBase b(new TKorCustomNetBase(0));
    ASSERT_TRUE(b->LireDepuisFichier(Nom(), {}, nullptr));
  }
  DonnerServicesSauvegardeBase() = {};
  EXPECT_EQ(lectures, 1);
  EXPECT_EQ(lus.NombreSauvegardes, 6);
  EXPECT_EQ(lus.Dossier, "/srv/sauv");
  EXPECT_EQ(lus.Numero, 2);
  EXPECT_EQ(lus.ProchaineSauvegardeAncienne, 0);
}

TEST_F(BlocDansLaBase, ANewerBlockOrACutBlockFailsTheOpenAndChangesNothing) {
  {
    PBase b(new TKorCustomNetBase(0));
    b->DefinirVersion({"", 10, 0, 1, 0}, true);
    b->CreerBase(Nom(), {}, nullptr);
    DonnerInfosBase(0).P[48] = 3;
    DonnerInfosBase(0).Compteurs[35] = 812;
    ASSERT_EQ(b->Enregistrer(nullptr, nullptr), nullptr);
  }
  const std::vector<uint8_t> kor = Lire(Nom());
  // A failed open leaves the record as the data's initialisation made it: nothing of the file.
  std::vector<uint8_t> plusRecent = kor;
  plusRecent[316 + 4] = 2;  // w2: 10.0.2
  Ecrire(Nom(), plusRecent);
  DonnerInfosBase(0).P.fill(0x5A);
  {
    PBase b(new TKorCustomNetBase(0));
    EXPECT_FALSE(b->LireDepuisFichier(Nom(), {}, nullptr));
  }
  EXPECT_EQ(DonnerInfosBase(0).P[48], 0);  // nothing copied before the refusal
  EXPECT_EQ(DonnerInfosBase(0).Compteurs[35], 0);
  EXPECT_EQ(Lire(Nom()), plusRecent);       // and the file is left as it was

  std::vector<uint8_t> coupe(kor.begin(), kor.begin() + 316 + 64 + 500);
  Ecrire(Nom(), coupe);
  DonnerInfosBase(0).P.fill(0x5A);
  {
    PBase b(new TKorCustomNetBase(0));
    EXPECT_FALSE(b->LireDepuisFichier(Nom(), {}, nullptr));
  }
  EXPECT_EQ(DonnerInfosBase(0).P[48], 0);
  EXPECT_EQ(DonnerInfosBase(0).Compteurs[35], 0);
  EXPECT_EQ(Lire(Nom()), coupe);
}

bool Contient(IResultat* r, const std::string& texte) {
  if (r == nullptr) return false;
  if (r->DonnerMessage().find(texte) != std::string::npos) return true;
  if (auto* t = dynamic_cast<TResultat*>(r))
    for (int32_t i = 0; i < t->NombreSousResultats(); ++i)
      if (Contient(t->SousResultat(i).get(), texte)) return true;
  return false;
}

TEST_F(BlocDansLaBase, TheMainFileIsVerifiedAgainstMemory) {
  {
    PBase b(new TKorCustomNetBase(0));
    b->DefinirVersion({"", 10, 0, 1, 0}, true);
    b->CreerBase(Nom(), {}, nullptr);
    DonnerInfosBase(0).Compteurs[35] = 12;
    ASSERT_EQ(b->Enregistrer(nullptr, nullptr), nullptr);
  }
  PBase b(new TKorCustomNetBase(0));
  ASSERT_TRUE(b->LireDepuisFichier(Nom(), {}, nullptr));
  TVerificateurNetFichiers verificateur(b.get(), nullptr);
  TNetFichier& principal = *b->DonnerFichier(0);
  TResultat* r = verificateur.Verifier(principal);
  EXPECT_EQ(r, nullptr) << (r ? TexteTraceResultat(*r) : "");
  DonnerInfosBase(0).P[49] ^= 1;
  DonnerInfosBase(0).Compteurs[35] = 13;
  r = verificateur.Verifier(principal);
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(Contient(r, "G_InfosBase non synchronis\xE9"));
  EXPECT_TRUE(Contient(r, "compteur num\xE9ro 35 non synchronis\xE9"));
  EXPECT_FALSE(Contient(r, "compteur num\xE9ro 34 "));
}

}  // namespace
}  // namespace korvale

#include "netbase/files/MonoFichier.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

// The header's teacher word names no one: the session keeps the teacher it authenticated as (or
// none), and the read does not restrict the served base to a teacher's share.
TEST_F(BlocDansLaBase, TheTeacherWordOfTheFileNamesNoOne) {
  {
    PBase b(new TKorCustomNetBase(0));
    b->DefinirVersion({"", 10, 0, 1, 0}, true);
    b->CreerBase(Nom(), {}, nullptr);
    ASSERT_EQ(b->Enregistrer(nullptr, nullptr), nullptr);
  }
  std::vector<uint8_t> kor = Lire(Nom());
  ASSERT_GT(kor.size(), 316u + 64);
  kor[316 + 8] = 9;  // w4: "teacher 9"
  Ecrire(Nom(), kor);
  EXPECT_EQ(DonnerServicesDomaineBase().DonnerParametres(0), &DonnerInfosBase(0));
  {
    PBase b(new TKorCustomNetBase(0));
    ASSERT_TRUE(b->LireDepuisFichier(Nom(), {}, nullptr));
    EXPECT_TRUE(EstModeAdministration());
    EXPECT_FALSE(EstBaseRestreinteProfesseur());
  }
  AppliquerProfesseurSession(5);
  {
    PBase b(new TKorCustomNetBase(0));
    ASSERT_TRUE(b->LireDepuisFichier(Nom(), {}, nullptr));
    EXPECT_EQ(DonnerIdentProfesseurConnecte(), 5);
    EXPECT_EQ(DonnerProfesseurConnecte(), 1u);  // no teacher data: a teacher without a record
    EXPECT_FALSE(EstBaseRestreinteProfesseur());
  }
  AppliquerProfesseurSession(0);
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

// The block of the main file names the version its table files are read in, so a block naming
// another version than the file's header declares the tables again half-way through the read:
// the tables are then read whole in the block's version. A block naming no version is refused.
TEST_F(BlocDansLaBase, ABlockNamingAnotherVersionThanTheHeaderIsReadWholeOrRefused) {
  TNetBase::DefinirVersionProgramme({"", 10, 0, 1, 10});
  TTableDomaine& table = *DonnerTableDomaine(".ELE");
  const auto idents = [&] {
    std::vector<uint32_t> v;
    table.Parcourir([&] { return v.push_back(table.IdentCourant()), false; }, 1);
    return v;
  };
  {
    PBase b = essai::CreerBaseDomaineDeTest(Nom(), {"", 10, 0, 1, 10});
    for (const char* nom : {"Durand", "Martin"}) {
      essai::TArticleEssai a;
      table.InitialiserArticle(reinterpret_cast<uint8_t*>(&a));
      a.Nom.Ecrire(nom);
      ASSERT_TRUE(table.Creer(reinterpret_cast<const uint8_t*>(&a))) << nom;
    }
    ASSERT_EQ(idents().size(), 2u);
    ASSERT_EQ(b->Enregistrer(nullptr, nullptr), nullptr);
  }
  const std::vector<uint8_t> kor = Lire(Nom());
  ASSERT_GT(kor.size(), 316u + 64);
  ASSERT_EQ(std::vector<uint8_t>(kor.begin() + 316, kor.begin() + 324), (std::vector<uint8_t>{10, 0, 0, 0, 1, 0, 10, 0}));
  // 10.0.0.5 keeps the tables' file layout, 10.0.0.0 has an older one (the files, written in the
  // current layout, may then be refused or read as that layout says: never a fault).
  enum class TAttendu { LuEntier, LuOuRefuse, Refuse };
  const struct {
    const char* nom;
    std::vector<uint8_t> version;
    TAttendu attendu;
  } cas[] = {{"10.0.0.5", {10, 0, 0, 0, 0, 0, 5, 0}, TAttendu::LuEntier},
             {"10.0.0.0", {10, 0, 0, 0, 0, 0, 0, 0}, TAttendu::LuOuRefuse},
             {"no version", std::vector<uint8_t>(8, 0), TAttendu::Refuse}};
  for (const auto& c : cas) {
    std::vector<uint8_t> modifie = kor;
    std::copy(c.version.begin(), c.version.end(), modifie.begin() + 316);
    Ecrire(Nom(), modifie);
    PBase b(new TKorCustomNetBase(0));
    const bool lu = b->LireDepuisFichier(Nom(), {}, nullptr);
    if (c.attendu == TAttendu::Refuse) {
      EXPECT_FALSE(lu) << c.nom;
    }
    if (c.attendu != TAttendu::LuEntier) continue;
    ASSERT_TRUE(lu) << c.nom;
    EXPECT_EQ(idents().size(), 2u) << c.nom;
  }
}

}  // namespace
}  // namespace korvale
