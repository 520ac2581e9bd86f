// The web usage statistics: tab visits per day (".STP") and the users' days of connection
// (".STU"), through their routines, their request rows and, for the creations, over loopback.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "domain/schoollife/KorStatsPageInternet.h"
#include "domain/schoollife/KorStatsUtilisateurInternet.h"
#include "foundation/values/Octets.h"
#include "tests/domain/structure/DomaineServiDeTest.h"
#include "tests/domain/structure/EleveDeTest.h"

namespace korvale {
namespace {

class StatsInternet : public essai::Eleve {
 protected:
  void AvantBase() override {
    InitialiserStatsPageInternet();
    InitialiserStatsUtilisateurInternet();
  }
  void TearDown() override {
    Eleve::TearDown();
    EnregistrerFamilleRequetes(0x7A0000, 0, nullptr);
    EnregistrerFamilleRequetes(0x7B0000, 0, nullptr);
  }
  static std::vector<TArticleStatsPageInternet> Visites() {
    std::vector<TArticleStatsPageInternet> v;
    TableStatsPageInternet().Parcourir([&] { return v.push_back(StatsPageInternetCourant()), false; });
    return v;
  }
  static std::vector<TArticleStatsUtilisateurInternet> Utilisateurs() {
    std::vector<TArticleStatsUtilisateurInternet> v;
    TableStatsUtilisateurInternet().Parcourir([&] { return v.push_back(StatsUtilisateurInternetCourant()), false; });
    return v;
  }
  static std::vector<uint8_t> Entier(int32_t valeur) {
    std::vector<uint8_t> o(4);
    octets_le::EcrireU32(o.data(), uint32_t(valeur));
    return o;
  }
  // The 60-byte block of 0x807A0100 / 0x807A0202.
  static std::vector<uint8_t> BlocUtilisateur(uint8_t espace, uint32_t ident, int32_t personne, uint32_t masque0 = 0) {
    std::vector<uint8_t> o(60, 0);
    o[0] = espace;
    octets_le::EcrireU32(&o[4], ident);
    octets_le::EcrireU32(&o[8], uint32_t(personne));
    octets_le::EcrireU32(&o[12], masque0);
    return o;
  }
};

TEST_F(StatsInternet, VisitsOfOneTabSpaceAndDayAddUpInOneRecordAndANewDayStartsAnother) {
  const TDateTime jour = EncoderDate(2009, 3, 5);
  for (int i = 0; i < 3; ++i) EnregistrerVisiteOnglet(7, 2, jour + 0.25 * i);
  std::vector<TArticleStatsPageInternet> v = Visites();
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].NombreVisites, 3);
  EXPECT_EQ(+v[0].Date, jour);
  EnregistrerVisiteOnglet(7, 2, jour + 1);
  EnregistrerVisiteOnglet(7, 3, jour);  // another space, the same day
  v = Visites();
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[1].Date, jour + 1);
  EXPECT_EQ(v[1].NombreVisites, 1);
  EXPECT_EQ(v[2].Espace, 3);
  EXPECT_EQ(v[2].NombreVisites, 1);
  EXPECT_EQ(DonnerTailleFluxStatsPageInternet(), 3 * 32);
}

TEST_F(StatsInternet, PageRequestsKeepTheSpaceInRangeAndCarryTheRecordAt32Bytes) {
  std::vector<uint8_t> creation(32, 0);
  creation[0] = 4;
  creation[1] = 6;  // no such space
  octets_le::EcrireDouble(&creation[8], 40000);
  EXPECT_EQ(Requete(0x807B0100, 0, creation), 0);
  EXPECT_EQ(DonnerNombreStatsPageInternet(), 0u);
  creation[1] = 5;
  octets_le::EcrireU32(&creation[16], 2);
  octets_le::EcrireU32(&creation[24], 0xAABBCCDD);
  ASSERT_EQ(Requete(0x807B0100, 0, creation), 1);
  const uint32_t ident = TableStatsPageInternet().IdentCourant();
  EXPECT_EQ(Requete(0x807B0202, ident, {6}), 0);
  EXPECT_EQ(Requete(0x807B0202, ident, {1}), 1);
  EXPECT_EQ(Requete(0x807B0205, ident, Entier(-3)), 1);
  ASSERT_TRUE(TableStatsPageInternet().RechercherParIdent(ident));
  const TArticleStatsPageInternet a = StatsPageInternetCourant();
  EXPECT_EQ(a.Onglet, 4);
  EXPECT_EQ(a.Espace, 1);
  EXPECT_EQ(+a.Date, 40000);
  EXPECT_EQ(a.NombreVisites, 2);
  EXPECT_EQ(a.Valeur1, -3);
  EXPECT_EQ(uint32_t(a.Valeur2[0]), 0xAABBCCDDu);
  std::vector<uint8_t> fichier(32);
  ASSERT_TRUE(TableStatsPageInternet().ArticleVersFichier(OctetsArticle(a), fichier.data()));
  EXPECT_EQ(octets_le::LireU32(&fichier[0]), ident);
  EXPECT_EQ(fichier[4], 4);
  EXPECT_EQ(fichier[5], 1);
  EXPECT_EQ(octets_le::LireDouble(&fichier[8]), 40000);
  EXPECT_EQ(octets_le::LireU32(&fichier[24]), 0xAABBCCDDu);
  EXPECT_EQ(Requete(0x807B0300, ident, {}), 1);
  EXPECT_EQ(DonnerNombreStatsPageInternet(), 0u);
}

TEST_F(StatsInternet, AConnectionMarksItsDayOnceWhateverTheYear) {
  const uint32_t eleve = table->DonnerReference(Creer("Martin", "Paul"));
  EnregistrerConnexionUtilisateurInternet(EI_Eleves, eleve, 0, EncoderDate(2009, 3, 5) + 0.4);
  std::vector<TArticleStatsUtilisateurInternet> v = Utilisateurs();
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].Utilisateur, eleve);
  EXPECT_EQ(v[0].JoursConnexion.Masques[2], 1u << 5);
  const uint32_t ident = v[0].Ident;
  EnregistrerConnexionUtilisateurInternet(EI_Eleves, eleve, 0, EncoderDate(2010, 3, 5));
  v = Utilisateurs();
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].Ident, ident);
  EXPECT_EQ(v[0].JoursConnexion.Masques[2], 1u << 5);
  EnregistrerConnexionUtilisateurInternet(EI_Eleves, eleve, 0, EncoderDate(2010, 1, 31));
  EnregistrerConnexionUtilisateurInternet(EI_Eleves, eleve, 0, EncoderDate(2010, 1, 1));
  v = Utilisateurs();
  EXPECT_EQ(v[0].JoursConnexion.Masques[0], 0x80000002u);  // days 31 and 1; bit 0 never
  // A guardian record's two persons are two users.
  EnregistrerConnexionUtilisateurInternet(EI_Responsables, 4, 1, EncoderDate(2010, 1, 1));
  EnregistrerConnexionUtilisateurInternet(EI_Responsables, 4, 2, EncoderDate(2010, 1, 1));
  EXPECT_EQ(Utilisateurs().size(), 3u);
  EXPECT_EQ(DonnerTailleFluxStatsUtilisateurInternet(), 3 * 64);
}

TEST_F(StatsInternet, TheDayMasksReadAndWriteOnlyInsideTheMonthsAndDays) {
  TFixedArrayOfDomaineJour jours{};
  jours.EcrireMasque(12, 7);
  jours.EcrireMasque(-1, 7);
  jours.AjouterJour(13, 1);
  jours.AjouterJour(2, 32);
  jours.AjouterJour(2, 0);
  for (uint32_t m : jours.Masques) EXPECT_EQ(m, 0u);
  jours.EcrireMasque(11, 0xF0);
  struct {
    int32_t Mois, Jour;
    bool Attendu;
  } const CAS[] = {{12, 4, true}, {12, 3, false}, {12, 36, false}, {0, 4, false}, {13, 4, false}};
  for (const auto& c : CAS) EXPECT_EQ(jours.EstJour(c.Mois, c.Jour), c.Attendu) << c.Mois << "/" << c.Jour;
  EXPECT_EQ(jours.LireMasque(11), 0xF0u);
  EXPECT_EQ(jours.LireMasque(12), 0u);
  EXPECT_EQ(jours.LireMasque(-1), 0u);
}

TEST_F(StatsInternet, TheUserTravelsAsItsIdentInItsSpacesTableAndTheSpaceStaysInRange) {
  const uint32_t identEleve = Creer("Martin", "Paul");
  const uint32_t eleve = table->DonnerReference(identEleve);
  EXPECT_EQ(Requete(0x807A0100, 0, BlocUtilisateur(6, identEleve, 0)), 0);
  EXPECT_EQ(DonnerNombreStatsUtilisateurInternet(), 0u);
  ASSERT_EQ(Requete(0x807A0100, 0, BlocUtilisateur(EI_Eleves, identEleve, 0, 0x10)), 1);
  const uint32_t ident = TableStatsUtilisateurInternet().IdentCourant();
  TArticleStatsUtilisateurInternet a = StatsUtilisateurInternetCourant();
  EXPECT_EQ(a.Utilisateur, eleve);
  EXPECT_EQ(a.JoursConnexion.Masques[0], 0x10u);
  // On file the user is its ident; back in memory its record number.
  std::vector<uint8_t> fichier(64);
  ASSERT_TRUE(TableStatsUtilisateurInternet().ArticleVersFichier(OctetsArticle(a), fichier.data()));
  EXPECT_EQ(fichier[4], EI_Eleves);
  EXPECT_EQ(octets_le::LireU32(&fichier[8]), identEleve);
  EXPECT_EQ(octets_le::LireU32(&fichier[16]), 0x10u);
  TArticleStatsUtilisateurInternet relu{};
  ASSERT_TRUE(TableStatsUtilisateurInternet().FichierVersArticle(fichier.data(), reinterpret_cast<uint8_t*>(&relu)));
  EXPECT_EQ(relu.Utilisateur, eleve);
  EXPECT_EQ(relu.JoursConnexion.Masques[0], 0x10u);
  // The space: 1 to 5 only, as the creation.
  EXPECT_EQ(Requete(0x807A0201, ident, {6}), 0);
  EXPECT_EQ(Requete(0x807A0201, ident, {0}), 0);
  EXPECT_EQ(Requete(0x807A0202, ident, BlocUtilisateur(EI_Eleves, 999, 0)), 1);  // unknown: none
  ASSERT_TRUE(TableStatsUtilisateurInternet().RechercherParIdent(ident));
  EXPECT_EQ(StatsUtilisateurInternetCourant().Utilisateur, 0u);
  EXPECT_EQ(StatsUtilisateurInternetCourant().GenreUtilisateur, EI_Eleves);
  std::vector<uint8_t> masques(48, 0);
  masques[44] = 0x08;
  EXPECT_EQ(Requete(0x807A0203, ident, masques), 1);
  ASSERT_TRUE(TableStatsUtilisateurInternet().RechercherParIdent(ident));
  EXPECT_TRUE(StatsUtilisateurInternetCourant().JoursConnexion.EstJour(12, 3));
  EXPECT_EQ(StatsUtilisateurInternetCourant().JoursConnexion.Masques[0], 0u);
  // A space whose table the base does not serve (internship masters) keeps the ident.
  ASSERT_EQ(Requete(0x807A0100, 0, BlocUtilisateur(EI_MaitresDeStage, 77, 0)), 1);
  a = StatsUtilisateurInternetCourant();
  EXPECT_EQ(a.Utilisateur, 77u);
  ASSERT_TRUE(TableStatsUtilisateurInternet().ArticleVersFichier(OctetsArticle(a), fichier.data()));
  EXPECT_EQ(octets_le::LireU32(&fichier[8]), 77u);
  // The whole record: the user's ident looked up again, the record's own ident kept.
  std::vector<uint8_t> entier(64, 0);
  octets_le::EcrireU32(&entier[0], 555);
  entier[4] = EI_Eleves;
  octets_le::EcrireU32(&entier[8], identEleve);
  octets_le::EcrireU32(&entier[16 + 4 * 5], 0x4);
  EXPECT_EQ(Requete(0x807A0200, ident, entier), 1);
  ASSERT_TRUE(TableStatsUtilisateurInternet().RechercherParIdent(ident));
  EXPECT_EQ(StatsUtilisateurInternetCourant().Utilisateur, eleve);
  EXPECT_TRUE(StatsUtilisateurInternetCourant().JoursConnexion.EstJour(6, 2));
  EXPECT_FALSE(StatsUtilisateurInternetCourant().JoursConnexion.EstJour(12, 3));
  EXPECT_EQ(Requete(0x807A0300, ident, {}), 1);
  EXPECT_EQ(DonnerNombreStatsUtilisateurInternet(), 1u);
}

// The creations sent by a client over loopback.
class StatsInternetServies : public essai::DomaineServi {
 protected:
  StatsInternetServies() : DomaineServi("stats-internet-boucle") {}
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserStatsPageInternet();
    InitialiserStatsUtilisateurInternet();
    ASSERT_NO_FATAL_FAILURE(Servir());
  }
  void TearDown() override {
    DomaineServi::TearDown();
    EnregistrerFamilleRequetes(0x7A0000, 0, nullptr);
    EnregistrerFamilleRequetes(0x7B0000, 0, nullptr);
  }
  std::vector<uint8_t> Requete(uint32_t code, const std::vector<uint8_t>& donnees) {
    const size_t avant = premier.Nombre(CM_REPONDRE_REQUETE);
    premier.tcp.EnvoyerRequete({premier.cnx, DestConnexion}, code, uint32_t(donnees.size()), donnees.data(), 0);
    EXPECT_TRUE(AttendreBorne(boucle, [&] { return premier.Nombre(CM_REPONDRE_REQUETE) == avant + 1; }));
    return premier.recus[CM_REPONDRE_REQUETE].back();
  }
};

TEST_F(StatsInternetServies, ACreationAnswersTheNewIdentAndASpaceOutOfRangeAnswersFailure) {
  ASSERT_NO_FATAL_FAILURE(Connecter());
  std::vector<uint8_t> visite(32, 0);
  visite[0] = 2;
  visite[1] = 3;
  octets_le::EcrireDouble(&visite[8], 40000);
  octets_le::EcrireU32(&visite[16], 1);
  std::vector<uint8_t> reponse = Requete(0x807B0100, visite);
  ASSERT_EQ(reponse.size(), 5u);
  EXPECT_EQ(reponse[0], 1);
  EXPECT_EQ(octets_le::LireU32(&reponse[1]), 1u);
  reponse = Requete(0x807B0100, visite);  // the same tab, space and day: one record only
  EXPECT_EQ(reponse[0], 0);
  std::vector<uint8_t> utilisateur(60, 0);
  utilisateur[0] = 6;
  reponse = Requete(0x807A0100, utilisateur);
  ASSERT_FALSE(reponse.empty());
  EXPECT_EQ(reponse[0], 0);
  EXPECT_EQ(TableStatsUtilisateurInternet().Nombre(), 0u);
  EXPECT_EQ(TableStatsPageInternet().Nombre(), 1u);
}

}  // namespace
}  // namespace korvale
