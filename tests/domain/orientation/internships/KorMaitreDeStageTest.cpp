// Internship masters: their passwords and logins, the e-mail consent, the older layout, and what
// their deletion and their company's take.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "domain/orders/OrdresKor_MaitreDeStage.h"
#include "domain/orientation/internships/KorRelationStageMaitreDeStage.h"
#include "domain/reference/KorTexteLong.h"
#include "foundation/values/Octets.h"
#include "netbase/NotificationsModification.h"
#include "tests/domain/orientation/internships/StagesDeTest.h"
#include "users/Login.h"
#include "users/MotDePasse.h"

namespace korvale {
namespace {

// Checks the rules around an internship master: how his password and login are made, coded and
// kept apart from others', when his e-mail consent changes, how an older record is read, and what
// leaves or stays when he, his company or his civility is deleted. Many of the functions work on
// the table's current record, so the helpers place the table on a master before running the call.
// Lire gives a copy in which login and password are still coded, while the Donner calls answer
// them in clear. Some tests write references that name no record, to see them refused, reported or
// cleared.
class Maitres : public essai::MaitresDeStage {
 protected:
  // With de left at 0 the master joins the fixture's company. The answer is his record number, or
  // 0 when the creation is refused.
  uint32_t Maitre(const std::string& nom, const std::string& prenoms, uint32_t de = 0) {
    return CreerMaitreDeStage(de != 0 ? de : entreprise, nom, prenoms) ? TableMaitreDeStage().NumeroCourant() : 0;
  }
  static std::string Login(uint32_t maitre) {
    std::string login;
    // The comma operator stores the login and then answers true, since SurReference expects a
    // success value from the call.
    TableMaitreDeStage().SurReference(maitre, [&] { return (login = DonnerLoginMaitreDeStage(), true); });
    return login;
  }
  // Answers what f answers, so a test can assert directly on a change made to the given master.
  template <class F>
  static bool Sur(uint32_t maitre, F&& f) {
    return TableMaitreDeStage().SurReference(maitre, std::forward<F>(f));
  }
};

TEST_F(Maitres, ANewMasterHasACodedTwelveCharacterPasswordAndALoginFromHisNames) {
  const uint32_t maitre = Maitre("MARTINEZ", "Paul");
  ASSERT_NE(maitre, 0u);
  const TArticleMaitreDeStage m = Lire(maitre);
  EXPECT_EQ(m.Marque, 1);
  // Held coded: the record never holds the clear text.
  const std::string motDePasse = TMotDePasse::DecoderTexte(m.MotDePasse.Lire());
  EXPECT_NE(m.MotDePasse.Lire(), motDePasse);
  EXPECT_EQ(motDePasse.size(), 12u);
  // Besides small letters, the password must avoid G, I, L, O, 0, 1 and 6.
  EXPECT_EQ(motDePasse.find_first_of("GILO016abcdefghijklmnopqrstuvwxyz"), std::string::npos) << motDePasse;
  // A set drops duplicates: 12 entries for 12 characters means that none is repeated.
  EXPECT_EQ(std::set<char>(motDePasse.begin(), motDePasse.end()).size(), 12u) << motDePasse;
  EXPECT_EQ(Login(maitre), "MARTINEZ");
  // The trace text names him without his secrets.
  ASSERT_TRUE(Sur(maitre, [&] {
    const std::string trace = DonnerTexteTraceMaitreDeStage();
    EXPECT_EQ(trace, "Ident = " + std::to_string(m.Ident) + ";Nom  = MARTINEZ;Prenom = Paul;");
    return DonnerMotDePasseMaitreDeStage() == motDePasse;
  }));
  // Drawn passwords differ from one draw to the next.
  std::set<std::string> tirages;
  // Twenty draws go into a set, and the check passes as soon as two of them differ.
  for (int i = 0; i < 20; ++i) tirages.insert(GenererMotDePasseMaitreDeStage());
  EXPECT_GT(tirages.size(), 1u);
}

TEST_F(Maitres, LoginsByNameComeFromTheNameAndTheFirstNamesThenTakeACounter) {
  struct {
    const char* Nom;
    const char* Prenoms;
    const char* Souche;  // the login's letters
    // Stems come from the name's letters, without apostrophe or hyphen, and a name under five
    // letters is filled from the first names: LI + ANNE gives LIANN, D'ARC + Jeanne gives DARCJ.
    // LI + JO makes only four letters, so a digit completes the five. DURAND, already longer, is
    // kept whole.
    bool Chiffre;        // followed by one digit 0 to 8
  } const CAS[] = {{"LI", "ANNE", "LIANN", false}, {"LI", "JO", "LIJO", true},   {"D'ARC", "Jeanne", "DARCJ", false},
                   {"LE-BON", "Marc", "LEBON", false}, {"DURAND", "Eva", "DURAND", false}};
  for (const auto& c : CAS) {
    const uint32_t maitre = Maitre(c.Nom, c.Prenoms);
    ASSERT_NE(maitre, 0u) << c.Nom;
    const std::string login = Login(maitre);
    ASSERT_EQ(login.substr(0, std::string(c.Souche).size()), c.Souche) << login;
    if (c.Chiffre) {
      ASSERT_EQ(login.size(), 5u) << login;
      EXPECT_TRUE(login[4] >= '0' && login[4] <= '8') << login;
    } else {
      EXPECT_EQ(login, c.Souche);
    }
  }
  // A stem another master holds takes 1, then 2.
  ASSERT_TRUE(CreerEntreprise("Autre"));
  const uint32_t autre = TableEntreprise().NumeroCourant();
  // The same names are accepted because the company is another one, but logins are compared across
  // companies. DURAND is held from the loop above, so these two take the counter.
  EXPECT_EQ(Login(Maitre("DURAND", "Eva", autre)), "DURAND1");
  EXPECT_EQ(Login(Maitre("DURAND", "Luc", autre)), "DURAND2");
}

TEST_F(Maitres, ALoginHeldByAnotherMasterIsRefusedInEveryGenre) {
  const uint32_t premier = Maitre("DURAND", "Eva"), second = Maitre("MOREAU", "Luc");
  const std::string avant = Lire(second).Login.Lire();
  for (uint8_t genre : {uint8_t{0}, uint8_t{1}}) {
    IPtr<IResultatParCode> r;
    // The call is negated: Sur then succeeds when the change is refused, and the code is read from
    // r afterwards.
    ASSERT_TRUE(Sur(second, [&] { return !ModifierLoginCrypteMaitreDeStage(TLogin::CoderTexte("DURAND"), genre, &r); }));
    EXPECT_EQ(Code(false, r), 4u) << int(genre);
    EXPECT_EQ(Lire(second).Login.Lire(), avant);
  }
  // His own login, coded again, is his to keep.
  ASSERT_TRUE(Sur(premier, [] { return ModifierLoginCrypteMaitreDeStage(TLogin::CoderTexte("DURAND")); }));
  // By mode: initials, random, and a mode outside 0 to 2 refused with nothing written.
  IPtr<IResultatParCode> r;
  // The refusal comes before any master is touched, which the unchanged coded login of second
  // shows.
  EXPECT_EQ(Code(ModifierLoginsSelonModeMaitresDeStage({premier, second}, 3, 0, &r), r), 4u);
  EXPECT_EQ(Lire(second).Login.Lire(), avant);
  ASSERT_TRUE(ModifierLoginsSelonModeMaitresDeStage({premier, second}, 1));
  // Mode 1 takes three letters of the name and two of the first names: DUR + EV, then MOR + LU.
  EXPECT_EQ(Login(premier), "DUREV");
  EXPECT_EQ(Login(second), "MORLU");
  ASSERT_TRUE(ModifierLoginsSelonModeMaitresDeStage({premier, second}, 2));
  for (uint32_t m : {premier, second}) {
    const std::string login = Login(m);
    EXPECT_EQ(login.size(), 5u);
    // Mode 2 draws five capitals from an alphabet without G, I, L and O.
    EXPECT_EQ(login.find_first_not_of("ABCDEFHJKMNPQRSTUVWXYZ"), std::string::npos) << login;
  }
  EXPECT_NE(Login(premier), Login(second));
  // New passwords for both.
  const std::string ancien = Lire(premier).MotDePasse.Lire();
  ASSERT_TRUE(AffecterMotsDePasseAleatoiresMaitresDeStage({premier, second}));
  // Compared once decoded, so that a difference means a new password and not merely another coding
  // of the same one.
  EXPECT_NE(TMotDePasse::DecoderTexte(Lire(premier).MotDePasse.Lire()), TMotDePasse::DecoderTexte(ancien));
}

TEST_F(Maitres, TheEmailConsentFollowsTheAddress) {
  const uint32_t maitre = Maitre("DURAND", "Eva");
  struct {
    const char* Adresse;
    uint8_t ConsentementAvant, ConsentementApres;
  } const CAS[] = {{"eva@garage.fr", 0, 1}, {"eva.durand@garage.fr", 0, 0}, {"", 1, 0}, {"", 1, 1}};
  for (const auto& c : CAS) {
    ASSERT_TRUE(Sur(maitre, [&] {
      // The consent is set first because the change of address may alter it; the other order would
      // overwrite the effect being checked.
      return ModifierIndicateurMaitreDeStage(ChampMaitreDeStage::EmailAutorise, c.ConsentementAvant != 0) &&
             ModifierTexteMaitreDeStage(ChampMaitreDeStage::Email, c.Adresse);
    }));
    EXPECT_EQ(Lire(maitre).EmailAutorise, c.ConsentementApres) << c.Adresse << int(c.ConsentementAvant);
  }
}

TEST_F(Maitres, NamesAreUniqueInACompanyAndAModelIsChecked) {
  ASSERT_NE(Maitre("DURAND", "Eva"), 0u);
  IPtr<IResultatParCode> r;
  // The comparison ignores case, but it covers one company: the same names are accepted in "Autre"
  // just below.
  EXPECT_EQ(Code(CreerMaitreDeStage(entreprise, "durand", "EVA", 0, &r), r), 37u);
  ASSERT_TRUE(CreerEntreprise("Autre"));
  EXPECT_NE(Maitre("DURAND", "Eva", TableEntreprise().NumeroCourant()), 0u);
  TArticleMaitreDeStage modele{};
  modele.Nom.Ecrire("PETIT");
  // Each unknown reference is tried alone and has its own code, 60 for the civility and 108 for
  // the company.
  modele.NumeroCivilite = 900;
  EXPECT_EQ(Code(CreerMaitreDeStageSurModele(modele, 0, &r), r), 60u);
  modele.NumeroCivilite = 0;
  modele.NumeroEntreprise = 901;
  EXPECT_EQ(Code(CreerMaitreDeStageSurModele(modele, 0, &r), r), 108u);
  // The search ignores outer spaces, case and accents: \xC9 is a capital E with an acute accent.
  // The refused duplicate left one master in this company, so the expected one is at index 0.
  EXPECT_EQ(RechercherMaitreDeStageParEntrepriseEtNom(entreprise, " durand ", "\xC9va"), DonnerMaitresDeStageDeEntreprise(entreprise)[0]);
}

TEST_F(Maitres, AVersionNineRecordReadsTheFrenchDiallingCodeAndIsWrittenInTheCurrentLayout) {
  TTableDomaine& table = TableMaitreDeStage();
  EXPECT_EQ(table.DonnerClassePourVersion({"", 9, 5, 0, 0}), "TNetMaitreDeStage9_0_0");
  EXPECT_EQ(table.DonnerClassePourVersion({"", 10, 0, 0, 0}), "TNetMaitreDeStage");
  const TDispositionFichier& v9 = table.DispositionDeVersion({"", 9, 0, 0, 0});
  ASSERT_EQ(v9.Taille, 216);
  const std::string login = TLogin::CoderTexte("DURAND"), motDePasse = TMotDePasse::CoderTexte("ABC234");
  std::vector<uint8_t> fichier(216);
  octets_le::EcrireU32(fichier.data(), 7);
  EcrireTexteCourt(fichier.data() + 4, 20, "DURAND");
  EcrireTexteCourt(fichier.data() + 25, 25, "Eva");
  EcrireTexteCourt(fichier.data() + 128, 20, "0612345678");
  fichier[149] = 1;
  // The file names the company by its ident. Reading turns it into the record number expected
  // below, and writing back turns it into the ident again.
  octets_le::EcrireU32(fichier.data() + 152, DonnerNumeroEntreprise(entreprise));
  // The coded texts are copied raw, 16 bytes at 163 and 36 at 180, which ends exactly at the
  // record's 216 bytes. Both must be at least that long for the copies to stay within them.
  std::copy(motDePasse.begin(), motDePasse.begin() + 16, fichier.begin() + 163);
  std::copy(login.begin(), login.begin() + 36, fichier.begin() + 180);
  TArticleMaitreDeStage m{};
  ASSERT_TRUE(table.VersMemoire(v9, fichier.data(), reinterpret_cast<uint8_t*>(&m), CM_Creation));
  EXPECT_EQ(m.Ident, 7u);
  // The older layout has no dialling code and no function: the first is filled with +33, the
  // second stays 0.
  EXPECT_EQ(m.Indicatif.Lire(), "+33");
  EXPECT_EQ(m.TelephonePortable.Lire(), "0612345678");
  EXPECT_EQ(m.SMSAutorise, 1);
  EXPECT_EQ(+m.NumeroEntreprise, entreprise);
  EXPECT_EQ(+m.NumeroFonction, 0u);
  EXPECT_EQ(TLogin::DecoderTexte(m.Login.Lire()), "DURAND");
  EXPECT_EQ(TMotDePasse::DecoderTexte(m.MotDePasse.Lire()), "ABC234");
  // Written back: 260 bytes, the coded password at 183 and login at 200, no mark.
  const TDispositionFichier& courante = table.DispositionDeVersion({"", 10, 0, 0, 0});
  ASSERT_EQ(courante.Taille, 260);
  std::vector<uint8_t> ecrit(260);
  m.Marque = 1;
  ASSERT_TRUE(table.VersFichier(courante, reinterpret_cast<const uint8_t*>(&m), ecrit.data(), CM_Creation));
  EXPECT_EQ(LireTexteCourt(ecrit.data() + 132, 20), "+33");
  EXPECT_EQ(std::string(ecrit.begin() + 183, ecrit.begin() + 199), motDePasse.substr(0, 16));
  EXPECT_EQ(std::string(ecrit.begin() + 200, ecrit.begin() + 236), login.substr(0, 36));
  EXPECT_EQ(octets_le::LireU32(ecrit.data() + 176), DonnerNumeroEntreprise(entreprise));
}

// A master's relations and their texts go with him; a company's masters with it; a civility
// leaves them.
TEST_F(Maitres, DeletingAMasterTakesHisRelationsAndACompanyItsMasters) {
  const uint32_t eleve = DonnerReferenceEleve(Creer("MARTIN", "Lou"));
  ASSERT_TRUE(CreerSessionDeStage("Mai"));
  ASSERT_TRUE(CreerStage(TableSessionDeStage().NumeroCourant(), eleve));
  const uint32_t stage = TableStage().NumeroCourant();
  const uint32_t garde = Maitre("DURAND", "Eva"), parti = Maitre("MOREAU", "Luc");
  for (uint32_t m : {garde, parti}) ASSERT_TRUE(CreerRelationStageMaitreDeStage(stage, m));
  const uint32_t relation = DonnerRelationStageMaitreDeStage(stage, parti);
  ASSERT_TRUE(TableRelationStageMaitreDeStage().SurReference(
      relation, [] { return ModifierAppreciationRelationStageMaitreDeStage(0, "Bon travail"); }));
  // The text's number is copied now, because the relation that holds it disappears with the
  // master.
  const uint32_t texte = CopieArticle<TArticleRelationStageMaitreDeStage>(TableRelationStageMaitreDeStage(), relation)
                             .NumeroAppreciation;
  ASSERT_TRUE(ExisteTexteLong(texte));
  // Genre 1 only checks: the call succeeds and the internship still has its two masters.
  ASSERT_TRUE(Sur(parti, [] { return SupprimerMaitreDeStage(false, 1); }));
  EXPECT_EQ(DonnerMaitresDeStageDuStage(stage).size(), 2u);
  ASSERT_TRUE(Sur(parti, [] { return SupprimerMaitreDeStage(); }));
  EXPECT_FALSE(ExisteMaitreDeStage(parti));
  EXPECT_EQ(DonnerMaitresDeStageDuStage(stage), std::vector<uint32_t>{garde});
  EXPECT_FALSE(ExisteTexteLong(texte));
  // The civility goes from the master; the company takes him and his relation.
  ASSERT_TRUE(CreerCivilite("Docteur"));
  const uint32_t docteur = TableCivilite().NumeroCourant();
  ASSERT_TRUE(Sur(garde, [&] { return ModifierReferenceMaitreDeStage(ChampMaitreDeStage::NumeroCivilite, docteur); }));
  EXPECT_EQ(DonnerCiviliteNomPrenomsMaitreDeStageDeReference(garde, true), "Docteur DURAND Eva");
  // The deletion acts on the current civility, so the table is placed on it first. The master
  // stays and his reference returns to 0.
  ASSERT_TRUE(PositionnerCiviliteSurNumero(DonnerNumeroCivilite(docteur)));
  ASSERT_TRUE(SupprimerCivilite(false));
  EXPECT_EQ(+Lire(garde).NumeroCivilite, 0u);
  // The deletion runs down two levels, from the company to garde, then from him to his last
  // relation, so both tables end empty.
  ASSERT_TRUE(TableEntreprise().SurReference(entreprise, [] { return SupprimerEntreprise(false); }));
  EXPECT_EQ(TableMaitreDeStage().Nombre(), 0u);
  EXPECT_EQ(TableRelationStageMaitreDeStage().Nombre(), 0u);
}

TEST_F(Maitres, TheVerificationReportsALostCompanyAndClearsALostCivility) {
  const uint32_t maitre = Maitre("DURAND", "Eva");
  TArticleMaitreDeStage a = Lire(maitre);
  a.NumeroEntreprise = 800;
  a.NumeroCivilite = 801;
  // Both lost references are written straight into the record, since the creation calls refuse
  // references that name no record.
  ASSERT_TRUE(ModifierArticleXi(TableMaitreDeStage().Xi(), maitre, &a));
  IPtr<IResultat> erreurs = Verifier(TableMaitreDeStage(), false);
  ASSERT_TRUE(erreurs);
  const std::string messages = Messages(erreurs.get());
  // One verification must report both losses, each with the master's trace text. The trailing
  // space belongs to the message searched for.
  for (const char* perte : {"entreprise ", "civilite "})
    EXPECT_NE(messages.find(std::string("V\xE9rification MaitreDeStage : Perte r\xE9" "f\xE9rence ") + perte +
                            "Ident = " + std::to_string(a.Ident) + ";Nom  = DURAND;Prenom = Eva;"),
              std::string::npos)
        << messages;
  Verifier(TableMaitreDeStage(), true);
  EXPECT_EQ(+Lire(maitre).NumeroCivilite, 0u);
  EXPECT_EQ(+Lire(maitre).NumeroEntreprise, 800u);  // reported, kept
}

TEST_F(Maitres, TheBaseDiallingCodeAndTheMarkReachEveryMaster) {
  const uint32_t a = Maitre("DURAND", "Eva"), b = Maitre("MOREAU", "Luc");
  AffecterIndicatifATousLesMaitresDeStage("+212 et un texte trop long");
  // The field holds 20 characters, so the text stops after "tro".
  EXPECT_EQ(Lire(a).Indicatif.Lire(), "+212 et un texte tro");
  EXPECT_EQ(Lire(b).Indicatif.Lire(), "+212 et un texte tro");
  // New masters are created with their mark at 1, hence 2 before anything is marked by hand.
  EXPECT_EQ(CompterMaitresDeStageMarques(), 2u);
  MarquerTousLesMaitresDeStage(0);
  ASSERT_TRUE(Sur(b, [] { return MarquerMaitreDeStage(1); }));
  EXPECT_EQ(CompterMaitresDeStageMarques(), 1u);
  std::vector<uint32_t> marques;
  // The callback receives no argument: the walk makes each matching master current, and his number
  // is read from the table.
  ParcourirMaitresDeStageSelonMarque(1, [&] { return (marques.push_back(TableMaitreDeStage().NumeroCourant()), false); });
  EXPECT_EQ(marques, std::vector<uint32_t>{b});
}

}  // namespace
}  // namespace korvale
