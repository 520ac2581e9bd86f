/*
 * Tests the teachers' information records: reading and writing their file layouts, building
 * logins, and changing e-mails, telephones and passwords. File tests fill a byte buffer and
 * convert it through the layout that a version selects. Most of the changes bear on the current
 * record, so a test first reads the teacher's record and then calls the functions or sends the
 * requests. The last tests cover who may change a login or password, and the removal of records
 * that no teacher refers to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/structure/KorInfosProfesseur.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/system/DateHeure.h"
#include "foundation/values/Octets.h"
#include "tests/domain/structure/ProfesseurDeTest.h"
#include "users/Login.h"
#include "users/MotDePasse.h"

namespace korvale {
namespace {

using InfosProfesseur = essai::ProfesseurDeTest;

// A file record of `taille` bytes with the ident and the given texts at their offsets.
std::vector<uint8_t> Fichier564(const std::string& adresse) {
  // The fields sit at fixed offsets: ident at 0, e-mail at 4, its flag at 55, coded login at 60,
  // address at 113, town at 180, mobile number at 232. The bytes between them stay zero.
  std::vector<uint8_t> f(564, 0);
  octets_le::EcrireU32(f.data(), 77);
  EcrireTexteCourt(f.data() + 4, 50, "prof@ecole.fr");
  f[55] = 9;  // any non-zero flag
  const std::string login = TLogin::CoderTexte("ANCIEN");
  // The coded login is copied without a length byte, unlike the short texts around it.
  std::copy(login.begin(), login.end(), f.begin() + 60);
  EcrireTexteCourt(f.data() + 113, 55, adresse);
  EcrireTexteCourt(f.data() + 180, 30, "Lyon");
  EcrireTexteCourt(f.data() + 232, 20, "0612345678");
  return f;
}

TArticleInfosProfesseur Convertir(const std::vector<uint8_t>& f, const TypeVersion& version) {
  // The record starts zeroed, and the version alone decides how the bytes are cut up. The buffer
  // must therefore have the size of that version's layout: 564, 752 or 804 bytes in these tests.
  TArticleInfosProfesseur a{};
  TableInfosProfesseur().VersMemoire(TableInfosProfesseur().DispositionDeVersion(version), f.data(),
                                     reinterpret_cast<uint8_t*>(&a), 0);
  return a;
}

TEST_F(InfosProfesseur, TheOldestLayoutCutsTheAddressIntoLinesAndLosesNone) {
  struct Cas {
    std::string adresse;
    std::vector<std::string> lignes;
  };
  const std::string a32 = "12 rue des Lilas, batiment B-3 A";  // 32 characters
  // Each case pairs an address with its expected lines. The space at which a line is cut belongs
  // to neither line: "Residence des Grands Chenes" has 27 characters, the space is the 28th, and
  // the next line starts with "Appartement".
  const std::vector<Cas> cas = {
      {"12 rue des Lilas", {"12 rue des Lilas", "", "", ""}},
      // 40 characters, the 33rd a space: 32 + 7.
      {a32 + " 69003 L", {a32, "69003 L", "", ""}},
      // The first space after 32 is at 40: cut at the last space within 33 (at 28).
      {"Residence des Grands Chenes Appartement 12 Lyon",
       {"Residence des Grands Chenes", "Appartement 12 Lyon", "", ""}},
      // No space at all: cut at 32.
      {std::string(40, 'x'), {std::string(32, 'x'), std::string(8, 'x'), "", ""}},
  };
  for (const Cas& c : cas) {
    const TArticleInfosProfesseur a = Convertir(Fichier564(c.adresse), {"", 8, 0, 0, 0});
    EXPECT_EQ(a.Adresse1.Lire(), c.lignes[0]) << c.adresse;
    EXPECT_EQ(a.Adresse2.Lire(), c.lignes[1]) << c.adresse;
    EXPECT_EQ(a.Adresse3.Lire(), c.lignes[2]) << c.adresse;
    EXPECT_EQ(a.Ident, 77u);
    EXPECT_EQ(a.EMails[0].Adresse.Lire(), "prof@ecole.fr");
    // The flag was written as 9 but is read as 1: any value other than zero becomes the first
    // usage bit alone.
    EXPECT_EQ(a.EMails[0].Usages, 1);
    EXPECT_EQ(DonnerIdentifiantInfosProfesseur(a), "ANCIEN");
    EXPECT_EQ(a.Ville.Lire(), "Lyon");
    EXPECT_EQ(a.TelephonePortable.Lire(), "0612345678");
    // The oldest layout has no telephone prefix, so the conversion supplies the default one.
    EXPECT_EQ(a.IndicatifPortable.Lire(), "+33");
  }
}

TEST_F(InfosProfesseur, The752LayoutHasNoPrefixAndTheCurrentOneRoundTrips) {
  TArticleInfosProfesseur a;
  InitialiserArticleInfosProfesseur(a);
  EXPECT_EQ(a.IndicatifPortable.Lire(), "+33");
  a.Ident = 5;
  a.Identifiant.Ecrire(TLogin::CoderTexte("DURAND"));
  a.MotDePasse.Ecrire(TMotDePasse::CoderTexte("ABCDEF"));
  a.IndicatifPortable.Ecrire("+41");
  a.TelephonePortable.Ecrire("0799999999");
  a.TexteLibre.Ecrire("libre");
  // The third entry is the last one the tests use; reading it back from both layouts shows that
  // the earlier entries have kept their places too.
  a.EMails[2].Adresse.Ecrire("c@d.fr");
  TTableDomaine& t = TableInfosProfesseur();
  std::vector<uint8_t> f804(804), f752(752);
  ASSERT_TRUE(t.VersFichier(t.DispositionCourante(), reinterpret_cast<uint8_t*>(&a), f804.data(), 1));
  // The coded login fills bytes 8 to 43, 36 characters in all.
  EXPECT_EQ(std::string(f804.begin() + 8, f804.begin() + 44), a.Identifiant.Lire());  // no length byte
  const TArticleInfosProfesseur relu = Convertir(f804, {"", 10, 0, 1, 0});
  EXPECT_EQ(DonnerIdentifiantInfosProfesseur(relu), "DURAND");
  EXPECT_EQ(DonnerMotDePasseInfosProfesseur(relu), "ABCDEF");
  EXPECT_EQ(relu.IndicatifPortable.Lire(), "+41");
  EXPECT_EQ(relu.TexteLibre.Lire(), "libre");
  EXPECT_EQ(relu.EMails[2].Adresse.Lire(), "c@d.fr");
  // The same record written in the older layout loses its "+41" prefix and its free text. Read
  // again, it gets the default prefix and an empty text, while the number and the third e-mail
  // survive.
  ASSERT_TRUE(t.VersFichier(t.DispositionDeVersion({"", 9, 5, 0, 0}), reinterpret_cast<uint8_t*>(&a), f752.data(), 1));
  const TArticleInfosProfesseur ancien = Convertir(f752, {"", 9, 5, 0, 0});
  EXPECT_EQ(ancien.IndicatifPortable.Lire(), "+33");
  EXPECT_EQ(ancien.TelephonePortable.Lire(), "0799999999");
  EXPECT_TRUE(ancien.TexteLibre.EstVide());
  EXPECT_EQ(ancien.EMails[2].Adresse.Lire(), "c@d.fr");
  // An all-zero coded field reads as no value (two such records never collide on the login key).
  std::vector<uint8_t> vide(804, 0);
  EXPECT_TRUE(Convertir(vide, {"", 10, 0, 1, 0}).Identifiant.EstVide());
}

TEST_F(InfosProfesseur, LoginSchemesBuildTheirBaseAndStepPastLoginsInUse) {
  // Without the last argument the surname is used, stripped of its apostrophe and hyphen. A short
  // one is filled up to five letters from the first name: "LI" and "ANNE" give "LIANN". With the
  // argument set, three letters of the surname and two of the first name are taken, in capitals.
  EXPECT_EQ(TexteBaseIdentifiantProfesseur("O'NEIL-SMITH", "Kate", false), "ONEILSMITH");
  EXPECT_EQ(TexteBaseIdentifiantProfesseur("LI", "ANNE", false), "LIANN");
  EXPECT_EQ(TexteBaseIdentifiantProfesseur("Dupont", "Marie", true), "DUPMA");
  for (int i = 0; i < 20; ++i) {
    // With no first name to draw on, three digits from 0 to 8 complete the two letters. Only the
    // length, the start and the range are checked, over twenty calls, because the digits
    // themselves are not fixed.
    const std::string li = TexteBaseIdentifiantProfesseur("LI", "", false);
    ASSERT_EQ(li.size(), 5u);
    EXPECT_EQ(li.substr(0, 2), "LI");
    for (char c : li.substr(2)) EXPECT_TRUE(c >= '0' && c <= '8') << li;
  }
  // A base already held by another teacher gets 1, then 2.
  const uint32_t premier = Creer("MARTIN", "Anne");
  const uint32_t second = Creer("MARTIN", "Paul");
  const uint32_t troisieme = Creer("MARTIN", "Zoe");
  EXPECT_EQ(DonnerIdentifiantInfosProfesseur(Infos(premier)), "MARTIN");
  EXPECT_EQ(DonnerIdentifiantInfosProfesseur(Infos(second)), "MARTIN1");
  EXPECT_EQ(DonnerIdentifiantInfosProfesseur(Infos(troisieme)), "MARTIN2");
  // The teacher's own login is not "used by another".
  LireArticleXi(Table().Xi(), premier);
  EXPECT_FALSE(IdentifiantUtiliseParAutreProfesseur(TLogin::CoderTexte("MARTIN")));
  EXPECT_TRUE(IdentifiantUtiliseParAutreProfesseur(TLogin::CoderTexte("MARTIN1")));
  EXPECT_FALSE(IdentifiantUtiliseParAutreProfesseur(TLogin::CoderTexte("PERSONNE")));
  // Two records never hold the same login: the creation fails and gives the ident back.
  TArticleInfosProfesseur doublon;
  InitialiserArticleInfosProfesseur(doublon);
  doublon.Identifiant.Ecrire(TLogin::CoderTexte("MARTIN1"));
  // Read before the attempt: a creation that fails must not use up a number.
  const int32_t compteur = DonnerInfosBase(0).Compteurs[9];
  EXPECT_FALSE(CreerInfosProfesseur(doublon));
  EXPECT_EQ(DonnerInfosBase(0).Compteurs[9], compteur);
}

TEST_F(InfosProfesseur, EMailEntriesAndTheirUsages) {
  const uint32_t p = Creer("COURRIEL");
  // Makes the teacher's information record current; the modifying functions below take no ident
  // and work on that record.
  LireArticleXi(TableInfosProfesseur().Xi(), Lire(p).InfosProfesseur);
  // Entries are numbered from 1, so entry 2 is `EMails[1]`. Giving an address to an empty entry
  // also sets its first usage bit.
  EXPECT_TRUE(ModifierEMailInfosProfesseur("deux@ecole.fr", 2));
  EXPECT_EQ(InfosProfesseurCourant().EMails[1].Usages, 1);
  // Setting bit 3 adds 8 to the 1 already there, which gives 9. Emptying the address afterwards
  // brings all the usages back to 0.
  EXPECT_TRUE(ModifierUsageEMailInfosProfesseur(3, 2, 1));
  EXPECT_EQ(InfosProfesseurCourant().EMails[1].Usages, 9);
  EXPECT_TRUE(ModifierEMailInfosProfesseur("", 2));
  EXPECT_EQ(InfosProfesseurCourant().EMails[1].Usages, 0);
  // A usage bit on an entry without address is cleared, not set.
  EXPECT_TRUE(ModifierUsageEMailInfosProfesseur(0, 3, 1));
  EXPECT_EQ(InfosProfesseurCourant().EMails[2].Usages, 0);
  // Entries other than 1 to 3 and bits other than 0 to 7 are refused, nothing written.
  const int avant = modifications;
  EXPECT_FALSE(ModifierEMailInfosProfesseur("x@y.fr", 4));
  EXPECT_FALSE(ModifierEMailInfosProfesseur("x@y.fr", 0));
  EXPECT_FALSE(ModifierUsageEMailInfosProfesseur(8, 1, 1));
  EXPECT_FALSE(ModifierUsagesEMailInfosProfesseur(1, 4));
  EXPECT_EQ(modifications, avant);
  // The same through the requests, the entry at byte 52 of 56.
  const uint32_t ident = TableInfosProfesseur().IdentCourant();
  // The block has the address as a short text at 0 and the entry number at 52. Entry 4 is refused,
  // and so is a block of 55 bytes even with a valid entry.
  std::vector<uint8_t> donnees(56, 0);
  EcrireTexteCourt(donnees.data(), 50, "trois@ecole.fr");
  octets_le::EcrireU32(donnees.data() + 52, 4);
  EXPECT_EQ(TableInfosProfesseur().TraiterRequete(0x8011020A, ident, 56, donnees.data()), 0);
  octets_le::EcrireU32(donnees.data() + 52, 3);
  EXPECT_EQ(TableInfosProfesseur().TraiterRequete(0x8011020A, ident, 55, donnees.data()), 0);
  EXPECT_EQ(TableInfosProfesseur().TraiterRequete(0x8011020A, ident, 56, donnees.data()), 1);
  EXPECT_EQ(DonnerEMailInfosProfesseur(InfosProfesseurCourant(), 3), "trois@ecole.fr");
  // Three numbers of 4 bytes: the usage bit, the entry and the value. Bit 8 lies just past the
  // last valid one, 7.
  uint8_t usage[12] = {};
  octets_le::EcrireU32(usage, 8);
  octets_le::EcrireU32(usage + 4, 3);
  octets_le::EcrireU32(usage + 8, 1);
  EXPECT_EQ(TableInfosProfesseur().TraiterRequete(0x8011020C, ident, 12, usage), 0);
}

TEST_F(InfosProfesseur, LastConnectionPasswordShownAndTelephones) {
  const double date = EncoderDate(2009, 3, 5) + EncoderHeure(14, 7, 2, 0);
  EXPECT_EQ(TexteDerniereConnexion(date, ""), "05/03/2009 14:07:02");
  // The date text takes the first 19 characters and what follows is kept. A date without a time
  // gives 10 characters and 9 blanks, so the old time disappears and "suite" stays.
  EXPECT_EQ(TexteDerniereConnexion(EncoderDate(2009, 3, 5), "01/01/2000 00:00:01suite"), "05/03/2009         suite");
  const uint32_t p = Creer("HEURE");
  LireArticleXi(TableInfosProfesseur().Xi(), Lire(p).InfosProfesseur);
  ASSERT_TRUE(ModifierDerniereConnexionTexteInfosProfesseur("xxxxxxxxxxxxxxxxxxxKEEP"));
  ASSERT_TRUE(ModifierDerniereConnexionInfosProfesseur(date));
  EXPECT_EQ(InfosProfesseurCourant().DerniereConnexion.Lire(), "05/03/2009 14:07:02KEEP");
  // The second argument marks a password chosen by the teacher, shown as five asterisks whatever
  // its length: "CHOISI" has six letters. With 0 the password is shown in clear.
  ASSERT_TRUE(ModifierMotDePasseInfosProfesseur(TMotDePasse::CoderTexte("CHOISI"), 1));
  EXPECT_EQ(DonnerMotDePasseAfficheInfosProfesseur(InfosProfesseurCourant()), "*****");
  ASSERT_TRUE(ModifierMotDePasseInfosProfesseur(TMotDePasse::CoderTexte("DONNE1"), 0));
  EXPECT_EQ(DonnerMotDePasseAfficheInfosProfesseur(InfosProfesseurCourant()), "DONNE1");
  // Digits are grouped in pairs from the left, so an odd number of them leaves the last one alone.
  // The prefix appears only when asked for.
  ASSERT_TRUE(ModifierTelephonePortableInfosProfesseur("612345678"));
  EXPECT_EQ(DonnerTelephonePortableInfosProfesseur(InfosProfesseurCourant(), true), "(+33) 61 23 45 67 8");
  EXPECT_EQ(DonnerTelephonePortableInfosProfesseur(InfosProfesseurCourant(), false), "61 23 45 67 8");
}

TEST_F(InfosProfesseur, EntLoginsTooCloseToAStoredOneAreRefused) {
  const uint32_t p = Creer("ENT");
  LireArticleXi(TableInfosProfesseur().Xi(), Lire(p).InfosProfesseur);
  const std::string stocke = "ABCDEFGHJKMNPQRS";
  ASSERT_TRUE(ModifierIdentifiantENTInfosProfesseur(TLogin::CoderTexte(stocke)));
  std::string quatre = stocke, cinq = stocke;
  // Each step replaces one character by the next one, so four changed characters still count as
  // too close and five are enough.
  for (size_t i = 0; i < 4; ++i) ++quatre[i];  // D = 4, S = 4
  for (size_t i = 0; i < 5; ++i) ++cinq[i];    // D = 5
  EXPECT_FALSE(EstIdentifiantENTAcceptable(quatre));
  EXPECT_TRUE(EstIdentifiantENTAcceptable(cinq));
  EXPECT_FALSE(EstIdentifiantENTAcceptable(stocke));
  // The generated login comes coded and must be decoded before the comparison; it has to pass the
  // same test as one supplied from outside.
  EXPECT_TRUE(EstIdentifiantENTAcceptable(TLogin::DecoderTexte(GenererIdentifiantENTProfesseur())));
}

TEST_F(InfosProfesseur, LoginsAndPasswordsComeOnlyFromAManagingSessionOrTheTeachersOwn) {
  const uint32_t a = Creer("AUBRY");
  const uint32_t b = Creer("BARRE");
  const uint32_t infosA = TableInfosProfesseur().DonnerIdent(Lire(a).InfosProfesseur);
  const uint32_t infosB = TableInfosProfesseur().DonnerIdent(Lire(b).InfosProfesseur);
  // The password block has the coded text from byte 0 and, at byte 16, the mark of a password
  // chosen by its owner.
  std::vector<uint8_t> mdp(17, 0);
  const std::string code = TMotDePasse::CoderTexte("PERSO42");
  std::copy(code.begin(), code.end(), mdp.begin());
  mdp[16] = 1;
  std::vector<uint8_t> login(36, 0);
  const std::string codeLogin = TLogin::CoderTexte("PIRATE");
  std::copy(codeLogin.begin(), codeLogin.end(), login.begin());
  // Connected as the first teacher, the session may change that teacher's password but neither his
  // login nor another teacher's password.
  ModifierProfesseurConnecte(a);
  EXPECT_EQ(TableInfosProfesseur().TraiterRequete(0x80110202, infosB, 17, mdp.data()), 0);
  EXPECT_EQ(TableInfosProfesseur().TraiterRequete(0x80110201, infosA, 36, login.data()), 0);
  EXPECT_EQ(TableInfosProfesseur().TraiterRequete(0x80110202, infosA, 17, mdp.data()), 1);
  EXPECT_EQ(DonnerMotDePasseInfosProfesseur(Infos(a)), "PERSO42");
  EXPECT_EQ(Infos(a).MotDePassePersonnalise, 1);
  // With no teacher connected, the right to manage decides alone: the same login request is
  // refused without it and accepted with it.
  ModifierProfesseurConnecte(0);
  DonnerGestion(false);
  EXPECT_EQ(TableInfosProfesseur().TraiterRequete(0x80110201, infosB, 36, login.data()), 0);
  DonnerGestion(true);
  EXPECT_EQ(TableInfosProfesseur().TraiterRequete(0x80110201, infosB, 36, login.data()), 1);
  EXPECT_EQ(DonnerIdentifiantInfosProfesseur(Infos(b)), "PIRATE");
  // A text field may come as its length byte and its characters.
  const uint8_t ville[] = {4, 'N', 'i', 'c', 'e'};
  EXPECT_EQ(TableInfosProfesseur().TraiterRequete(0x80110205, infosB, 5, ville), 1);
  EXPECT_EQ(Infos(b).Ville.Lire(), "Nice");
  // Cut to 3 bytes, the block still announces 4 characters, so it is refused.
  EXPECT_EQ(TableInfosProfesseur().TraiterRequete(0x80110205, infosB, 3, ville), 0);
  // Information records leave only with their teachers.
  const std::vector<uint8_t> tampon = Tampon({infosB});
  EXPECT_EQ(TableInfosProfesseur().TraiterRequete(0x80110301, 0, uint32_t(tampon.size()), tampon.data()), 0);
  EXPECT_TRUE(TableInfosProfesseur().Existe(Lire(b).InfosProfesseur));
}

TEST_F(InfosProfesseur, TheCleaningRemovesOnlyUnreferencedRecordsAndOnlyWhenAsked) {
  Creer("GARDE");
  // A record created directly, with no teacher referring to it, is what the cleaning is meant to
  // find.
  TArticleInfosProfesseur orphelin;
  InitialiserArticleInfosProfesseur(orphelin);
  orphelin.Identifiant.Ecrire(TLogin::CoderTexte("ORPHELIN"));
  ASSERT_TRUE(CreerInfosProfesseur(orphelin));
  const uint32_t nombre = DonnerNombreInfosProfesseurs();
  VerifierInfosProfesseursApresChargement();
  EXPECT_EQ(DonnerNombreInfosProfesseurs(), nombre);
  // The setting is global and goes back to false right after the call, so that later loads keep
  // their unreferenced records.
  DefinirNettoyageInfosProfesseurApresChargement(true);
  VerifierInfosProfesseursApresChargement();
  DefinirNettoyageInfosProfesseurApresChargement(false);
  EXPECT_EQ(DonnerNombreInfosProfesseurs(), nombre - 1);
  // Every teacher must still find his record, which shows that the one removed was the
  // unreferenced one.
  Table().Parcourir([] {
    EXPECT_TRUE(TableInfosProfesseur().Existe(ProfesseurCourant().InfosProfesseur));
    return false;
  });
}

}  // namespace
}  // namespace korvale
