/*
 * Checks the student table itself: its file layouts, uniqueness, saving and reloading, the
 * requests that change a record, and the making of logins and passwords. Layout tests convert
 * between a memory record and raw file bytes. Request tests send a number, an ident or value and a
 * byte body, then compare the stored record with the replies and notifications caught by a fake
 * server. A result of 1 means the request was carried out and 0 that it was refused. Getters
 * without a student read the current one, so a search comes first where a request may have moved
 * it.
 */
#include "domain/structure/KorEleve.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "domain/reference/KorStatutEleve.h"
#include "domain/structure/KorEleveLogins.h"
#include "domain/structure/KorEleveRequetes.h"
#include "foundation/values/Octets.h"
#include "netbase/FormatterEssai.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/NetTraitement.h"
#include "tests/domain/structure/EleveDeTest.h"
#include "tests/domain/structure/EnumerationDeTest.h"
#include "tests/network/orders/ServeurFactice.h"
#include "users/Codage.h"
#include "users/Login.h"

namespace korvale {
namespace {

using essai::Eleve;

// ---------------------------------------------------------------- layouts

TEST_F(Eleve, EveryStoredFieldOfTheCurrentLayoutSurvivesAWriteAndARead) {
  // The record is zeroed first so that the fields skipped by the loop below have a known value.
  TArticleEleve a;
  std::memset(&a, 0, sizeof a);
  auto* octets = reinterpret_cast<uint8_t*>(&a);
  // Each field its own bytes: texts full, references 0 (no referenced table here).
  for (const TChampTable& c : ChampEleve::CHAMPS) {
    // References stay 0 because there is no table here to resolve them, and memory-only fields
    // have no place in the file.
    if (c.Offset == 4 || c.Nature.Genre == TGenreChamp::Reference || c.Nature.Genre == TGenreChamp::MemoireSeule)
      continue;
    // Each byte depends on its own offset, for example 'B' at offset 27, so a field copied a few
    // bytes out of place gives a different text.
    for (uint16_t i = 0; i < c.Largeur; ++i) octets[c.Offset + i] = uint8_t('A' + (c.Offset + i) % 26);
    // Texts begin with a length byte. It is set to the full capacity, the width less one: a text
    // of 37 bytes announces 36 characters.
    if (c.Nature.Genre != TGenreChamp::Valeur) octets[c.Offset] = uint8_t(c.Largeur - 1);
  }
  // Set after the loop, which would otherwise overwrite it with letters.
  a.Ident = 12;
  const TDispositionFichier& f = table->DispositionCourante();
  // The size of a record on disk is part of the format. A new field that changes it would make
  // existing files unreadable with this layout.
  ASSERT_EQ(f.Taille, 704);
  std::vector<uint8_t> fichier(704);
  ASSERT_TRUE(table->VersFichier(f, octets, fichier.data(), 1));
  // A few file offsets that differ from memory: the raw logins and password, the canteen days.
  EXPECT_EQ(std::memcmp(fichier.data() + 584, a.Login.Octets + 1, 36), 0);
  EXPECT_EQ(std::memcmp(fichier.data() + 620, a.MotDePasse.Octets + 1, 16), 0);
  EXPECT_EQ(std::memcmp(fichier.data() + 637, a.Login2.Octets + 1, 36), 0);
  EXPECT_EQ(std::memcmp(fichier.data() + 673, a.Cantine, 7), 0);
  EXPECT_EQ(fichier[564], a.Appel);
  EXPECT_EQ(fichier[565], a.Historique);
  EXPECT_EQ(std::memcmp(fichier.data() + 700, &a.IdentSconetT, 4), 0);
  TArticleEleve lu;
  ASSERT_TRUE(table->VersMemoire(f, fichier.data(), reinterpret_cast<uint8_t*>(&lu), 0));
  // Compared field by field and not as one block, because memory-only fields are not restored from
  // the file.
  for (const TChampTable& c : ChampEleve::CHAMPS) {
    if (c.Nature.Genre == TGenreChamp::MemoireSeule) continue;
    EXPECT_EQ(std::memcmp(reinterpret_cast<uint8_t*>(&lu) + c.Offset, octets + c.Offset, c.Largeur), 0) << c.Nom;
  }
  // Loading gives both marks their starting values: 0 for the first, and 1 for the one that puts a
  // student in the current roll.
  EXPECT_EQ(lu.Marque, 0);
  EXPECT_EQ(lu.MarqueCourant, 1);
}

// The students beside the older bases' enumeration: a legacy status or kinship value becomes a
// record of its newer table.
class EleveAncien : public Eleve {
 protected:
  // The enumeration must be there before the base is made, so that the old values can be looked up
  // while records are converted.
  void AvantBase() override { essai::DemarrerEnumerationDeTest(); }
};

// A raw record is built by hand for each of two older layouts and then loaded. What the old layout
// holds must arrive in its present field, and what it lacks must get a default.
TEST_F(EleveAncien, OlderLayoutsLoadWithTheirDefaultsAndLegacyValues) {
  essai::AjouterEnumerationDeTest(3, "Scolaire", ENUMERATION_STATUT);
  essai::AjouterEnumerationDeTest(4, "Tuteur", ENUMERATION_LIEN_PARENTE);
  // Apart from the size, the numbers are offsets in the old file record. The 304-byte layout is
  // given no canteen offset, and prenomsEtAdresse says whether those extra fields are filled.
  struct Cas {
    TypeVersion version;
    uint16_t taille, statut, lien1, cantine, login;
    bool prenomsEtAdresse;
  };
  for (const Cas& cas : {Cas{{"", 9, 5, 0, 0}, 624, 464, 480, 616, 516, true}, Cas{{"", 8, 5, 0, 0}, 304, 144, 160, 0, 200, false}}) {
    const TDispositionFichier& f = table->DispositionDeVersion(cas.version);
    ASSERT_EQ(f.Taille, cas.taille);
    std::vector<uint8_t> fichier(f.Taille, 0);
    // The record starts with the ident on four bytes, then the name as a length byte and its
    // characters.
    octets_le::EcrireU32(fichier.data(), 5);
    fichier[4] = 6;
    std::memcpy(fichier.data() + 5, "MARTIN", 6);
    // These are idents of the enumeration entries added above: 3 for the status and 4 for the
    // kinship.
    octets_le::EcrireU32(fichier.data() + cas.statut, 3);
    octets_le::EcrireU32(fichier.data() + cas.lien1, 4);
    // The login is 36 raw characters with no length byte, as in the current layout.
    std::memset(fichier.data() + cas.login, 'L', 36);
    if (cas.prenomsEtAdresse) {
      fichier[56] = 4;
      std::memcpy(fichier.data() + 57, "Anne", 4);
      fichier[393] = 2;
      std::memcpy(fichier.data() + 394, "06", 2);  // the mobile number, without its prefix
      std::memset(fichier.data() + cas.cantine, 3, 7);
    }
    TArticleEleve a;
    a.Position = 0;
    ASSERT_TRUE(table->VersMemoire(f, fichier.data(), reinterpret_cast<uint8_t*>(&a), 0));
    EXPECT_EQ(a.Ident, 5u);
    EXPECT_EQ(a.Nom.Lire(), "MARTIN");
    // Not a copy of zeros: a student without a registry ident must hold -1, and a number stored
    // without a prefix gets "+33".
    EXPECT_EQ(a.IdentSconetT, -1);
    EXPECT_EQ(a.IndicatifPortable.Lire(), "+33");
    EXPECT_EQ(a.DossierMedical, 0u);
    EXPECT_EQ(a.Provenance, 0u);
    EXPECT_EQ(a.MotifSortie, 0u);
    // Checked through the label, because the field now refers to a record of the status table and
    // its number need not be the old 3. The second layout meets the same old values again and must
    // reach the same labels.
    EXPECT_EQ(DonnerLibelleLongStatutEleve(a.StatutCourant), "Scolaire");
    EXPECT_EQ(DonnerLibelleLongLienParente(a.LienParente1), "Tuteur");
    EXPECT_EQ(a.Login.Lire(), std::string(36, 'L'));
    EXPECT_EQ(a.Prenom2.Lire(), cas.prenomsEtAdresse ? "Anne" : "");
    EXPECT_EQ(a.Portable.Lire(), cas.prenomsEtAdresse ? "06" : "");
    // The last of the seven days shows that the whole week was copied. The shorter layout leaves
    // it at 0.
    EXPECT_EQ(a.Cantine[6], cas.prenomsEtAdresse ? 3 : 0);
    EXPECT_EQ(a.Marque, 0);
    EXPECT_EQ(a.MarqueCourant, 1);
  }
}

// A table another unit registered after this base was made is no table of the base: a reference
// to it is kept as it stands both ways, as when no unit serves it.
TEST_F(Eleve, AReferenceToATableTheBaseDoesNotHoldIsKeptAsItStands) {
  // Called after the fixture has made its base, so the table is known to the program but has no
  // file in this base, as the null Xi shows.
  InitialiserStatutEleve();
  ASSERT_NE(DonnerTableDomaine(".STE"), nullptr);
  ASSERT_EQ(DonnerTableDomaine(".STE")->Xi(), nullptr);
  TArticleEleve a = Modele("Durand", "Paul");
  // No such status exists. A conversion that tried to resolve it would lose the number, so 77 must
  // come through both directions unchanged.
  a.StatutCourant = 77;
  const TDispositionFichier& f = table->DispositionCourante();
  std::vector<uint8_t> fichier(f.Taille, 0);
  ASSERT_TRUE(table->VersFichier(f, reinterpret_cast<const uint8_t*>(&a), fichier.data(), 0));
  TArticleEleve lu;
  ASSERT_TRUE(table->VersMemoire(f, fichier.data(), reinterpret_cast<uint8_t*>(&lu), 0));
  EXPECT_EQ(lu.StatutCourant, 77u);
}

TEST_F(Eleve, NameFirstNameAndBirthDateAreUniqueWithoutRegardToCase) {
  // Creation returns the new ident, or 0 when refused. The refused student uses up no ident: the
  // next one accepted, born a day later, gets 2.
  EXPECT_EQ(Creer("Martin", "Anne", 40000), 1u);
  EXPECT_EQ(Creer("MARTIN", "anne", 40000), 0u);
  EXPECT_EQ(Creer("MARTIN", "anne", 40001), 2u);
  EXPECT_EQ(DonnerNombreEleves(), 2u);
}

TEST_F(Eleve, ABaseSavedAndReadBackKeepsItsStudentsWithTheirMarksSet) {
  TArticleEleve a = Modele("Durand", "Paul");
  a.Cantine[2] = 3;
  a.StatutCourant = 77;  // no student-status unit here: the ident is kept as it stands
  ASSERT_EQ(Creer(a), 1u);
  // Cleared on purpose before saving. The reloaded student has the mark at 1 again, which shows
  // that the mark is not carried by the file.
  ASSERT_TRUE(ModifierMarqueCouranteEleve(0));
  // A null result means success.
  ASSERT_EQ(base->Enregistrer(nullptr, nullptr), nullptr);
  // A new base object is filled from the file, so what is read afterwards cannot come from the
  // memory of the old one.
  base.reset(new TKorCustomNetBase(0));
  ASSERT_TRUE(base->LireDepuisFichier(dossier / "Base.KOR", {}, nullptr));
  const TArticleEleve lu = Lire(1);
  EXPECT_EQ(lu.Nom.Lire(), "Durand");
  EXPECT_EQ(lu.Cantine[2], 3);
  EXPECT_EQ(lu.StatutCourant, 77u);
  EXPECT_EQ(lu.MarqueCourant, 1);
  // No password was given at creation, so the default one is expected after reloading too.
  EXPECT_EQ(DonnerMotDePasseEleve(), TCustomCodage::DonnerMotDePasseParDefaut());
}

// ---------------------------------------------------------------- requests

TEST_F(Eleve, NamesAreCutThenTrimmed) {
  Creer("Martin", "Anne");
  // The body is a length byte and 30 characters, more than the 25 a name can take.
  std::vector<uint8_t> nom{30};
  const std::string texte = "  Abcdefghijklmnopqrstuvw  xyzab";  // 25 first: "  Abcdefghijklmnopqrstuvw"
  nom.insert(nom.end(), texte.begin(), texte.begin() + 30);
  EXPECT_EQ(Requete(0x802A0201, 1, nom), 1);
  // The order of the two steps shows in the result. Cutting first keeps two spaces and 23 letters,
  // and trimming then leaves the letters. Trimming first would let the two spaces after "w" into
  // the 25 characters kept.
  EXPECT_EQ(Lire(1).Nom.Lire(), "Abcdefghijklmnopqrstuvw");
}

TEST_F(Eleve, CanteenDaysOfOpenWeekdaysAndOfOneWeekday) {
  // Days count from 0 for Monday, so Saturday and Sunday are closed here.
  ServicesEleve().EstJourOuvert.Installer("essai", [](int32_t jour) { return jour < 5; });
  Creer("Martin", "Anne");
  EtatEnvoiDeTest envoi;
  // This form has no weekday: the value 3 is written on each open day, and the closed ones keep
  // their 0.
  EXPECT_EQ(Requete(0x802A0234, 1, {3}), 1);
  EXPECT_EQ(Cantine(1), (std::vector<uint8_t>{3, 3, 3, 3, 3, 0, 0}));
  // One weekday: 32 bits from the client; outside Monday..Sunday it is refused, single or list.
  std::vector<uint8_t> jour{1, 6, 0, 0, 0};
  EXPECT_EQ(Requete(0x802A0232, 1, jour), 1);
  EXPECT_EQ(Lire(1).Cantine[6], 1);
  // Seven is the first number past Sunday. It would index beyond the seven stored days, so it has
  // to be refused before any write.
  jour[1] = 7;
  EXPECT_EQ(Requete(0x802A0232, 1, jour), 0);
  const std::vector<uint8_t> liste = Liste({1});
  jour.insert(jour.end(), liste.begin(), liste.end());
  // Counted beforehand because earlier requests may have answered. The refused list must add no
  // reply.
  const size_t reponses = envoi.serveur.reponses.size();
  EXPECT_EQ(Requete(0x802A0233, 0, jour), 0);
  EXPECT_EQ(envoi.serveur.reponses.size(), reponses);
  EXPECT_EQ(Cantine(1), (std::vector<uint8_t>{3, 3, 3, 3, 3, 0, 1}));
}

TEST_F(Eleve, AnUnchangedB2ILevelIsRefusedAndLevelTwoMarksTheBrevet) {
  std::vector<std::pair<uint32_t, uint16_t>> brevets;
  // The services stand in for the brevet unit: one says that a brevet exists, the other records
  // who was touched and with which operation.
  ServicesEleve().ExisteBrevet.Installer("essai", [](uint32_t) { return true; });
  ServicesEleve().OperationBrevet.Installer("essai", [&](uint32_t eleve, uint16_t op, uint32_t) {
    brevets.emplace_back(eleve, op);
    return true;
  });
  Creer("Martin", "Anne");
  ASSERT_NO_FATAL_FAILURE(MettreEnService());
  EtatEnvoiDeTest envoi;
  // A new student is at level 0, so asking for 0 changes nothing. It is refused and no
  // notification goes out.
  EXPECT_EQ(Requete(0x802A021E, 1, {0}), 0);  // the stored level
  EXPECT_TRUE(envoi.serveur.notifications.empty());
  EXPECT_EQ(Requete(0x802A021E, 1, {2}), 1);
  EXPECT_EQ(envoi.serveur.notifications.size(), 1u);
  // One single entry: the refused request did not reach the brevet, and level 2 did so once, with
  // the student's record reference and not the ident.
  EXPECT_EQ(brevets, (std::vector<std::pair<uint32_t, uint16_t>>{{table->DonnerReference(1), 0x0252}}));
}

TEST_F(Eleve, ListChangesOfAReferenceRefuseAnUnknownRecordAndClearWithZero) {
  TArticleEleve a = Modele("Martin", "Anne");
  a.StatutCourant = 5;
  Creer(a);
  a = Modele("Durand", "Paul");
  a.StatutCourant = 6;
  Creer(a);
  EtatEnvoiDeTest envoi;
  // For this request the second argument is the status to set, and the students come in the body.
  EXPECT_EQ(Requete(0x802A0216, 9, Liste({1, 2})), 0);  // no status 9: nothing, no answer
  EXPECT_TRUE(envoi.serveur.reponses.empty());
  EXPECT_EQ(Lire(1).StatutCourant, 5u);
  // Zero needs no status record, as it only removes the reference. Student 3 does not exist, so
  // the reply counts two and names 1 and 2.
  EXPECT_EQ(Requete(0x802A0216, 0, Liste({1, 2, 3})), 1);
  ASSERT_EQ(envoi.serveur.reponses.size(), 1u);
  EXPECT_EQ(envoi.serveur.reponses[0].donnees.substr(1), std::string("\x02\0\0\0\x01\0\0\0\x02\0\0\0", 12));
  EXPECT_EQ(Lire(1).StatutCourant, 0u);
  EXPECT_EQ(Lire(2).StatutCourant, 0u);
}

TEST_F(Eleve, TheCurrentStudentMarkStaysInMemory) {
  Creer("Martin", "Anne");
  ASSERT_NO_FATAL_FAILURE(MettreEnService());
  const int32_t position = Lire(1).Position;
  // The files are closed before each reading so that the bytes compared are those on disk, then
  // opened again for the request to run on a working base.
  base->FermerFichiers();
  std::ifstream avant(dossier / "Base.ELE", std::ios::binary);
  const std::vector<char> fichierAvant((std::istreambuf_iterator<char>(avant)), {});
  ASSERT_TRUE(base->OuvrirFichiers({GOF_LectureEcriture}));
  EtatEnvoiDeTest envoi;
  EXPECT_EQ(Requete(0x802A0213, 1, {0}), 1);
  EXPECT_EQ(Lire(1).MarqueCourant, 0);
  // The request succeeds and the mark changes, yet the record keeps its place and nothing is sent
  // out. Clients are not told of this change.
  EXPECT_EQ(Lire(1).Position, position);
  EXPECT_TRUE(envoi.serveur.notifications.empty());
  EXPECT_TRUE(envoi.serveur.paquets.empty());
  base->FermerFichiers();
  std::ifstream apres(dossier / "Base.ELE", std::ios::binary);
  // The whole file is compared, so a write to any other field of the record would show as well.
  EXPECT_EQ(std::vector<char>((std::istreambuf_iterator<char>(apres)), {}), fichierAvant);
}

TEST_F(Eleve, TheMobileNumberAndItsPrefixAndThePasswordAndItsFlagAreOneWriteEach) {
  Creer("Martin", "Anne");
  // The body is two texts of 21 bytes, each with its length first: the prefix at 0 and the number
  // at 21.
  std::vector<uint8_t> portable(42, 0);
  portable[0] = 3;
  std::memcpy(portable.data() + 1, "+32", 3);
  portable[21] = 4;
  std::memcpy(portable.data() + 22, "0612", 4);
  EXPECT_EQ(Requete(0x802A0247, 1, portable), 1);
  EXPECT_EQ(Lire(1).IndicatifPortable.Lire(), "+32");
  EXPECT_EQ(Lire(1).Portable.Lire(), "0612");
  const std::string code = TCustomCodage::CoderTexte("SECRET");
  // The password travels in coded form on 16 bytes, and the flag saying that it was chosen makes a
  // seventeenth.
  std::vector<uint8_t> mot(code.begin(), code.begin() + 16);
  mot.push_back(1);
  EXPECT_EQ(Requete(0x802A0221, 1, mot), 1);
  // The getters below read the current student, hence the search.
  ASSERT_TRUE(RechercherEleve(1));
  EXPECT_EQ(DonnerMotDePasseEleve(), "SECRET");
  EXPECT_TRUE(EstMotDePasseChoisiEleve());
  mot.pop_back();
  EXPECT_EQ(Requete(0x802A0221, 1, mot), 0);  // the flag is missing
}

// ---------------------------------------------------------------- logins

TEST_F(Eleve, LoginsFromNames) {
  struct Cas {
    const char *nom, *prenom, *attendu;
  };
  // A name shorter than five letters is completed from the first name: LI and ANNE give LIANN. If
  // that is taken, a number is added, and "Li", "anne marie" meets the same root and gets 2. The
  // apostrophe of O'NEIL is dropped, while a long name is kept whole, spaces included.
  for (const Cas& cas : {Cas{"LI", "ANNE-MARIE", "LIANN"}, Cas{"LI", "ANNE-MARIE", "LIANN1"}, Cas{"O'NEIL", "Sean", "ONEIL"},
                         Cas{"DE LA FONTAINE", "Jean", "DE LA FONTAINE"}, Cas{"Li", "anne marie", "LIANN2"}}) {
    // Static so that the date goes on rising from one turn to the next. Two rows share the same
    // name and would otherwise be refused as duplicates.
    static double naissance = 40000;
    ASSERT_NE(Creer(cas.nom, cas.prenom, ++naissance), 0u);
    std::string login;
    GenererLoginEleve(login);
    EXPECT_EQ(TCustomCodage::DecoderTexte(login), cas.attendu) << cas.nom;
    // Storing the login matters for the rows that follow: the number added to LIANN depends on
    // those already held.
    EXPECT_TRUE(ModifierLoginEleve(login));
    EXPECT_FALSE(EstLoginEleveUtilise(login));  // its own login
  }
  // Name and first name give only three letters, so two digits from 0 to 8 complete the login to
  // five characters. They are checked by range because their values are not fixed.
  ASSERT_NE(Creer("WU", "Y"), 0u);
  std::string login;
  GenererLoginEleve(login);
  const std::string texte = TCustomCodage::DecoderTexte(login);
  ASSERT_EQ(texte.size(), 5u);
  EXPECT_EQ(texte.substr(0, 3), "WUY");
  EXPECT_TRUE(texte[3] >= '0' && texte[3] <= '8' && texte[4] >= '0' && texte[4] <= '8') << texte;
  ASSERT_NE(Creer("DUPONT", "JEAN"), 0u);
  // The short form takes three letters of the name and two of the first name, DUP and JE.
  GenererLoginCourtEleve(login);
  EXPECT_EQ(TCustomCodage::DecoderTexte(login), "DUPJE");
  GenererLoginAleatoireEleve(login);
  EXPECT_EQ(TCustomCodage::DecoderTexte(login).size(), 5u);
  // Another student's login is refused.
  ASSERT_TRUE(RechercherEleve(1));
  // This is the coded LIANN of the first student. With the second one current it counts as used,
  // whereas a student's own login did not above.
  const std::string lianN = EleveCourant().Login.Lire();
  ASSERT_TRUE(RechercherEleve(2));
  EXPECT_TRUE(EstLoginEleveUtilise(lianN));
  EXPECT_FALSE(ModifierLoginEleve(lianN));
}

TEST_F(Eleve, CredentialListsAnswerEveryListedStudentThatExists) {
  Creer("Martin", "Anne");
  Creer("Durand", "Paul");
  const std::string avant = Lire(1).Login.Lire();
  EtatEnvoiDeTest envoi;
  EXPECT_EQ(Requete(0x802A0222, 3, Liste({1, 2, 9})), 1);  // kind 3: no login changed
  ASSERT_EQ(envoi.serveur.reponses.size(), 1u);
  // The reply lists the students that exist, even though this kind changed none of their logins.
  EXPECT_EQ(envoi.serveur.reponses[0].donnees.substr(1), std::string("\x02\0\0\0\x01\0\0\0\x02\0\0\0", 12));
  EXPECT_EQ(Lire(1).Login.Lire(), avant);
  // Kind 0 builds the login from the name, here DURAND, which needs no completion.
  EXPECT_EQ(Requete(0x802A0222, 0, Liste({1, 2})), 1);
  ASSERT_TRUE(RechercherEleve(2));
  EXPECT_EQ(DonnerLoginEleve(), "DURAND");
  EXPECT_EQ(Requete(0x802A0223, 0, Liste({2})), 1);
  ASSERT_TRUE(RechercherEleve(2));
  // A generated password has six characters and leaves the flag off, since the student did not
  // choose it.
  EXPECT_EQ(DonnerMotDePasseEleve().size(), 6u);
  EXPECT_FALSE(EstMotDePasseChoisiEleve());
  EXPECT_EQ(Requete(0x802A0230, 0, Liste({2})), 1);
  ASSERT_TRUE(RechercherEleve(2));
  EXPECT_EQ(DonnerLogin2Eleve().size(), 16u);
  // The web change: the old password, a new one other than the login.
  const std::string ancien = DonnerMotDePasseEleve();
  EXPECT_FALSE(ModifierMotDePasseWebEleve("faux", "neuf"));
  // The new password is compared with the login without regard to case, so "durand" is refused for
  // DURAND. The correct old password is given, which leaves this as the only reason.
  EXPECT_FALSE(ModifierMotDePasseWebEleve(ancien, "durand"));
  EXPECT_TRUE(ModifierMotDePasseWebEleve(ancien, "neuf"));
  // Passwords are kept in capitals, so "neuf" is read back as "NEUF". The change also sets the
  // flag that the generated password had left off.
  EXPECT_EQ(DonnerMotDePasseEleve(), "NEUF");
  EXPECT_TRUE(EstMotDePasseChoisiEleve());
}

}  // namespace
}  // namespace korvale
