/*
 * Exercises the guardians' records, each holding two persons, from conversion of their file
 * layouts to the requests that change them. The layout tests build raw bytes, turn them into
 * memory records with VersMemoire and, for the current layout, write them back with VersFichier.
 * The others create records through the fixture, act on them by ident, by reference or as the
 * current record, then read them again to see what was stored. Idents and references are different
 * numbers: Reference() turns an ident into a reference and DonnerIdent goes back, and students
 * hold the reference. Many calls take no record argument and work on the current one, so a search
 * has to come first.
 */
#include "domain/structure/KorResponsable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "database/xi/Xi.h"
#include "domain/reference/KorProfession.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorEleveMonoFichier.h"
#include "domain/structure/KorEleveParcours.h"
#include "domain/structure/KorEnumeration.h"
#include "domain/structure/KorResponsableOperations.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "foundation/values/Octets.h"
#include "netbase/domain/DeclarationTablesKor.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "tests/domain/structure/ResponsableDeTest.h"
#include "users/Codage.h"
#include "users/Login.h"
#include "users/MotDePasse.h"

namespace korvale {
namespace {

using essai::Responsable;

// ---------------------------------------------------------------- layouts

// An older record: ident 7, the head's counts 2, 1, 1, each person's name, address lines and
// town at the layout's offsets (`ville`: offset of the town in a person block).
std::vector<uint8_t> AncienResponsable(uint16_t taille, uint16_t personne, uint16_t ville, uint16_t profession) {
  // The buffer starts at zero, so every field not written here reads as empty or 0; the expected
  // defaults rely on that. The caller must pass offsets that fit the size: two person blocks
  // follow a 20-byte head, so 20 + 2 * 340 = 700 and 20 + 2 * 468 = 956.
  std::vector<uint8_t> f(taille, 0);
  octets_le::EcrireU32(f.data(), 7);
  octets_le::EcrireU32(f.data() + 8, 2);
  octets_le::EcrireU32(f.data() + 12, 1);
  octets_le::EcrireU32(f.data() + 16, 1);
  // Both persons get the same content, so a test can check them in one loop. With blocks of 340
  // bytes the second one starts at 360.
  for (uint16_t base : {uint16_t(20), uint16_t(20 + personne)}) {
    EcrireTexteCourt(f.data() + base, 20, "MARTIN");
    EcrireTexteCourt(f.data() + base + ville, 30, "LYON");
    // The legacy value 4 is the ident of the enumeration record that
    // OlderLayoutsLoadWithTheirDefaults creates. Without such a record the number has nothing to
    // be converted from.
    octets_le::EcrireU32(f.data() + base + profession, 4);
  }
  return f;
}

// An older base's guardians with its legacy enumeration, whose values become records of their
// newer tables.
class ResponsableAncien : public Responsable {
 protected:
  // Extends the parent's setup rather than replacing it. The enumeration is initialised before the
  // callback that uses TableEnumeration() is registered under its extension.
  void AvantBase() override {
    Responsable::AvantBase();
    essai::InitialiserTablesLibellesSconet();
    InitialiserEnumeration();
    EnregistrerDeclarationTableDomaine(".ENU", [](TKorCustomNetBase& b) { TableEnumeration().Declarer(b); });
  }
};

TEST_F(ResponsableAncien, OlderLayoutsLoadWithTheirDefaults) {
  // The legacy value 4 the persons carry: a profession.
  TArticleEnumeration& valeur = ArticleDe<TArticleEnumeration>(TableEnumeration());
  // The record is built in the table's own buffer, since AjouterXi is given the table's index and
  // not the record. Clearing it first keeps bytes of an earlier record out of the new one.
  std::memset(&valeur, 0, sizeof valeur);
  valeur.Ident = 4;
  valeur.Libelle.Ecrire("Employ\xE9");
  valeur.Genre = ENUMERATION_PROFESSION;
  ASSERT_TRUE(AjouterXi(TableEnumeration().Xi()));
  // 700 bytes: no address lines 3 and 4, office number nor country.
  std::vector<uint8_t> f700 = AncienResponsable(700, 340, 110, 196);
  EcrireTexteCourt(f700.data() + 20 + 221 + 2, 20, "0102");  // landline at 223
  TArticleResponsable a;
  a.Position = 0;
  // The layout is chosen by the version of the base: 8.5 gives the 700-byte record, 9.5 further
  // down the 956-byte one. Its size is asserted before the load, because a larger layout would
  // read past the end of the buffer.
  const TDispositionFichier& d700 = responsables->DispositionDeVersion({"", 8, 5, 0, 0});
  ASSERT_EQ(d700.Taille, 700);
  ASSERT_TRUE(responsables->VersMemoire(d700, f700.data(), reinterpret_cast<uint8_t*>(&a), 0));
  EXPECT_EQ(a.Ident, 7u);
  for (const TPersonneResponsable& p : a.Personnes) {
    EXPECT_EQ(p.Nom.Lire(), "MARTIN");
    EXPECT_EQ(p.Ville.Lire(), "LYON");
    EXPECT_EQ(p.Adresse3.Lire(), "");
    EXPECT_EQ(p.Adresse4.Lire(), "");
    EXPECT_EQ(p.TelephoneBureau.Lire(), "");
    EXPECT_EQ(p.Pays, 0u);
    // The file bytes hold no prefix and no SCONET ident, so +33 and -1 are defaults set by the
    // conversion, not values read.
    EXPECT_EQ(p.IndicatifPortable.Lire(), "+33");
    EXPECT_EQ(p.IdentSconetResp, -1);
    // In the old layout the three counts stand once in the head, for the whole record. The
    // conversion copies them to each person, so both persons show 2, 1 and 1.
    EXPECT_EQ(p.NombreEnfantsACharge, 2);
    EXPECT_EQ(p.NombreEnfantsSecondDegre, 1);
    EXPECT_EQ(p.NombreEnfantsEtablissement, 1);
    EXPECT_EQ(DonnerLibelleLongProfession(p.Profession), "Employ\xE9");  // the legacy value's record
    EXPECT_EQ(p.Marque, 1);
  }
  // The number was written at 20 + 223 = 243, inside the first block, so person 1 alone is checked
  // for it.
  EXPECT_EQ(a.Personnes[0].TelephoneFixe.Lire(), "0102");

  // 956 bytes: four address lines and the country (no country table here: its ident is kept).
  std::vector<uint8_t> f956 = AncienResponsable(956, 468, 195, 300);
  EcrireTexteCourt(f956.data() + 20 + 151, 32, "ligne 4");
  octets_le::EcrireU32(f956.data() + 20 + 228, 9);
  const TDispositionFichier& d956 = responsables->DispositionDeVersion({"", 9, 5, 0, 0});
  ASSERT_EQ(d956.Taille, 956);
  ASSERT_TRUE(responsables->VersMemoire(d956, f956.data(), reinterpret_cast<uint8_t*>(&a), 0));
  EXPECT_EQ(a.Personnes[0].Adresse4.Lire(), "ligne 4");
  EXPECT_EQ(a.Personnes[0].Pays, 9u);
  // Four persons have now been converted with the legacy value 4, two from each file. They must
  // share one profession record, so the conversion has to look for an existing one before it
  // creates another.
  EXPECT_EQ(a.Personnes[1].Profession, a.Personnes[0].Profession);
  EXPECT_EQ(TableProfession().Nombre(), 1u);  // one record for the value, however often it comes
  EXPECT_EQ(a.Personnes[1].NombreEnfantsACharge, 2);

  // Converted from an old file, saved and read back: the same record but for the mark (its
  // references cleared: the tables they name may be registered by another test, without them).
  for (TPersonneResponsable& p : a.Personnes) p.Pays = p.Profession = 0;
  const TDispositionFichier& courante = responsables->DispositionCourante();
  ASSERT_EQ(courante.Taille, 1024);
  std::vector<uint8_t> f1024(1024);
  // The current layout has an 8-byte head and two blocks of 508 bytes: 8 + 2 * 508 = 1024. The
  // counts have left the head, and the comparison at the end shows that they survive within the
  // persons.
  ASSERT_TRUE(responsables->VersFichier(courante, reinterpret_cast<uint8_t*>(&a), f1024.data(), 0));
  EXPECT_EQ(LireTexteCourt(f1024.data() + 8 + 151, 32), "ligne 4");  // person 1's line 4 at 151 of its block
  TArticleResponsable relu;
  // The comparison below covers the whole structure byte by byte, so the position must match too;
  // it is set by hand, as it is before the other loads.
  relu.Position = a.Position;
  ASSERT_TRUE(responsables->VersMemoire(courante, f1024.data(), reinterpret_cast<uint8_t*>(&relu), 0));
  // The mark is the one field allowed to differ after the round trip. Copying it over lets a
  // single memcmp check all the rest, and a new field that the layout forgets would show up here
  // once it holds a value that a load does not restore.
  a.Personnes[0].Marque = relu.Personnes[0].Marque;
  a.Personnes[1].Marque = relu.Personnes[1].Marque;
  EXPECT_EQ(std::memcmp(&a, &relu, sizeof a), 0);
}

// The e-mail-present and no-address-communication flags sit in bytes 293 and 294 of each
// person, in memory and in the current file layout alike; the 956-byte layout has only unused
// bytes there, so whatever they hold reads as both flags clear.
TEST_F(Responsable, TheAddressAndEMailFlagsAreKeptByTheCurrentLayoutOnly) {
  TArticleResponsable a = ModeleResponsable("MARTIN", "Anne", "MARTIN", "Paul");
  a.Position = 0;
  // Each person gets a different flag, so that two flags swapped, or two persons swapped, would be
  // noticed.
  a.Personnes[0].EMailPresent = 1;
  a.Personnes[1].SansCommunicationAdresse = 1;
  const TDispositionFichier& courante = responsables->DispositionCourante();
  ASSERT_EQ(courante.Taille, 1024);
  // Filled with a value that is neither 0 nor 1, so that a byte the writer skips shows up. The
  // zero byte after the flags must therefore be written, not just left alone.
  std::vector<uint8_t> f(1024, 0xEE);
  ASSERT_TRUE(responsables->VersFichier(courante, reinterpret_cast<uint8_t*>(&a), f.data(), 0));
  // Person blocks at 8 and 516: the e-mail's 61 bytes at 232, the two flags, one zero byte.
  const std::vector<uint8_t> attendus[] = {{1, 0, 0}, {0, 1, 0}};
  // For person 1 the three bytes compared start at 8 + 293 = 301, for person 2 at 8 + 508 + 293 =
  // 809.
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(std::vector<uint8_t>(f.begin() + 8 + 508 * i + 293, f.begin() + 8 + 508 * i + 296), attendus[i]) << i;
  TArticleResponsable relu;
  relu.Position = 0;
  ASSERT_TRUE(responsables->VersMemoire(courante, f.data(), reinterpret_cast<uint8_t*>(&relu), 0));
  EXPECT_EQ(relu.Personnes[0].EMailPresent, 1);
  EXPECT_EQ(relu.Personnes[0].SansCommunicationAdresse, 0);
  EXPECT_EQ(relu.Personnes[1].EMailPresent, 0);
  EXPECT_EQ(relu.Personnes[1].SansCommunicationAdresse, 1);

  // Through the base: created, saved, the base read again from its files.
  const uint32_t ident = CreerResponsableEssai(a);
  ASSERT_NE(ident, 0u);
  ASSERT_EQ(base->Enregistrer(nullptr, nullptr), nullptr);
  // Dropping the base and opening a new one makes the record come from the saved file, not from
  // what was still in memory.
  base.reset(new TKorCustomNetBase(0));
  ASSERT_TRUE(base->LireDepuisFichier(dossier / "Base.KOR", {}, nullptr));
  const TArticleResponsable garde = LireResponsable(ident);
  EXPECT_EQ(garde.Personnes[0].EMailPresent, 1);
  EXPECT_EQ(garde.Personnes[1].SansCommunicationAdresse, 1);

  std::vector<uint8_t> f956(956, 0);
  // The blocks start at 20 and 20 + 468 = 488. The bytes are set to 1 on purpose, and relu still
  // holds the flags of the earlier load, so the test fails both if the old bytes are read as flags
  // and if the conversion leaves the flags untouched.
  for (size_t personne : {size_t(20), size_t(488)}) std::fill_n(f956.begin() + personne + 293, 3, uint8_t(1));
  const TDispositionFichier& d956 = responsables->DispositionDeVersion({"", 9, 5, 0, 0});
  ASSERT_EQ(d956.Taille, 956);
  ASSERT_TRUE(responsables->VersMemoire(d956, f956.data(), reinterpret_cast<uint8_t*>(&relu), 0));
  for (const TPersonneResponsable& p : relu.Personnes) {
    EXPECT_EQ(p.EMailPresent, 0);
    EXPECT_EQ(p.SansCommunicationAdresse, 0);
  }
}

TEST_F(Responsable, StudentsCountTheirGuardiansSMSRecipientsByUsableNumbers) {
  // Two recipients, one with a number; one recipient with a number; nobody taking SMS.
  TArticleResponsable deux = ModeleResponsable("DUPONT", "Marc", "DUPONT", "Lea");
  // Person 2 is a recipient without a number, so this student counts as 2 recipients, 1 valid and
  // 1 invalid.
  deux.Personnes[0].DestinataireSMS = deux.Personnes[1].DestinataireSMS = 1;
  deux.Personnes[0].TelephonePortable.Ecrire("0612345678");
  TArticleResponsable un = ModeleResponsable("MARTIN", "Paul");
  un.Personnes[0].DestinataireSMS = 1;
  un.Personnes[0].TelephonePortable.Ecrire("0699999999");
  TArticleResponsable aucun = ModeleResponsable("ROUX", "Anne");
  std::vector<uint32_t> eleves;
  for (const TArticleResponsable* r : {&deux, &un, &aucun}) {
    TArticleEleve e = Modele(r->Personnes[0].Nom.Lire(), "Enfant");
    // A student stores the guardian's reference, not the ident that creation returns. In the same
    // way the student's number from Creer is turned into a reference for the lists.
    e.Responsables = Reference(CreerResponsableEssai(*r));
    eleves.push_back(table->DonnerReference(Creer(e)));
  }
  // The counting functions take no argument and read the current student, so they run inside a
  // function that SurReference calls for that reference. Its return value is what the assertion
  // checks.
  ASSERT_TRUE(table->SurReference(eleves[0], [] {
    EXPECT_EQ(CompterDestinatairesSMSEleve(), 2u);
    EXPECT_EQ(CompterDestinatairesSMSValidesEleve(), 1u);
    EXPECT_EQ(CompterDestinatairesSMSInvalidesEleve(), 1u);
    EXPECT_FALSE(EstEleveSansDestinataireSMS());
    return true;
  }));
  EXPECT_TRUE(EstEleveSansDestinataireSMSDeReference(eleves[2]));
  // Reference 0 names no student, and the answer is false rather than "no recipient".
  EXPECT_FALSE(EstEleveSansDestinataireSMSDeReference(0));
  TListeNumerosLocale liste;
  for (uint32_t e : eleves) AjouterDansListeNumeros(e, liste.liste);
  // The first student counts both as valid and as invalid, since each of his guardians is judged
  // separately; the second is valid and the third is neither.
  EXPECT_EQ(CompterElevesAvecSMSValide(liste.liste), 2u);
  // All three students have a guardian record, so the one counted is not a student lacking that
  // record; the result fits the third, whose guardian takes no SMS.
  EXPECT_EQ(CompterElevesSansResponsable(liste.liste), 1u);
  EXPECT_EQ(CompterElevesAvecSMSInvalide(liste.liste), 1u);
  // The messaging's check refuses the numbers not starting with 06: both become unusable.
  ServicesResponsable().EstNumeroSMSValide.Installer("essai", [](const std::string&, const std::string& numero) {
    return numero.rfind("06", 0) == 0 && numero != "0699999999";
  });
  EXPECT_EQ(CompterElevesAvecSMSInvalide(liste.liste), 2u);
  // New guardians are created marked, so the marks are cleared first; otherwise the final count
  // would include persons whose numbers are fine. Afterwards two remain: person 2 of the first
  // record, who has no number, and person 1 of the second.
  MarquerTousResponsables(0);
  MarquerResponsablesSMSInvalides(liste.liste);
  // The path goes from the student's reference to the number, to the stored record, to the
  // guardian's reference and then to the ident that LireResponsable expects.
  EXPECT_EQ(LireResponsable(responsables->DonnerIdent(Lire(DonnerNumeroEleve(eleves[0])).Responsables)).Personnes[1].Marque, 1);
  EXPECT_EQ(LireResponsable(responsables->DonnerIdent(Lire(DonnerNumeroEleve(eleves[0])).Responsables)).Personnes[0].Marque, 0);
  EXPECT_EQ(DonnerNombrePersonnesMarquees(), 2u);
}

TEST_F(Responsable, AnOldMonoFileRecordGetsAPasswordWhereNoneWasGiven) {
  std::vector<uint8_t> f = AncienResponsable(700, 340, 110, 196);
  // The password is stored coded on 16 bytes at 207 of the block. Person 2's bytes stay zero,
  // which counts as no password, so a 12-character one is made for that person while person 1
  // keeps SECRET.
  std::memcpy(f.data() + 20 + 207, TMotDePasse::CoderTexte("SECRET").data(), 16);  // person 1's own
  f[20 + 265] = 1;  // person 1's SMS consent: not carried from a mono-file
  const TDispositionFichier& d = responsables->DispositionMonoFichierDeVersion({"", 8, 0, 0, 0});
  TArticleResponsable a;
  a.Position = 0;
  ASSERT_TRUE(responsables->VersMemoire(d, f.data(), reinterpret_cast<uint8_t*>(&a), 1));
  EXPECT_EQ(TCustomCodage::DecoderTexte(a.Personnes[0].MotDePasse.Lire()), "SECRET");
  EXPECT_EQ(TCustomCodage::DecoderTexte(a.Personnes[1].MotDePasse.Lire()).size(), 12u);
  EXPECT_EQ(a.Personnes[0].DestinataireSMS, 0);
  EXPECT_EQ(a.Personnes[0].Profession, 0u);
  EXPECT_EQ(a.Personnes[1].Marque, 1);
}

// ---------------------------------------------------------------- creation

TEST_F(Responsable, CreationGivesLoginsAndMovesTheCounterByTwo) {
  const int32_t avant = responsables->Compteur();
  const uint32_t ident = CreerResponsableEssai(ModeleResponsable("Durand", "Paul"));
  ASSERT_NE(ident, 0u);
  // The counter moves by two for each record, and the new ident is the counter's value after the
  // move. Three creations in this test therefore add 6.
  EXPECT_EQ(ident, uint32_t(avant + 2));
  EXPECT_EQ(responsables->Compteur(), avant + 2);
  TArticleResponsable a = LireResponsable(ident);
  EXPECT_EQ(Decode(a.Personnes[0].Identifiant), "DURAND");
  EXPECT_EQ(Decode(a.Personnes[1].Identifiant), "");
  EXPECT_FALSE(a.Personnes[1].Identifiant.Lire().empty());  // an empty login, coded
  for (const TPersonneResponsable& p : a.Personnes) {
    // The second person has no name here, yet still gets an ENT login and a password; the ordinary
    // login is the one that stays empty.
    EXPECT_EQ(Decode(p.IdentifiantENT).size(), 16u);
    EXPECT_EQ(TCustomCodage::DecoderTexte(p.MotDePasse.Lire()).size(), 12u);
    EXPECT_EQ(p.IdentSconetResp, -1);
    EXPECT_EQ(p.Marque, 1);
  }
  EXPECT_EQ(a.Personnes[0].DestinataireBulletin, 1);
  EXPECT_EQ(a.Personnes[0].DestinataireCourrier, 1);
  EXPECT_NE(Decode(a.Personnes[0].IdentifiantENT), Decode(a.Personnes[1].IdentifiantENT));

  // Logins are in capitals and unique across records, so Durand and DURAND compete for the same
  // one. The first holder keeps DURAND and the next ones take the suffixes 1 and 2.
  EXPECT_EQ(Decode(LireResponsable(CreerResponsableEssai(ModeleResponsable("Durand", "Luc"))).Personnes[0].Identifiant),
            "DURAND1");
  EXPECT_EQ(Decode(LireResponsable(CreerResponsableEssai(ModeleResponsable("DURAND", "Eve"))).Personnes[0].Identifiant),
            "DURAND2");
  EXPECT_EQ(responsables->Compteur(), avant + 6);
}

TEST_F(Responsable, ShortNamesAreCompletedFromTheFirstNameThenByDigits) {
  // A login has at least five characters: LI is completed by ANA to LIANA.
  const std::string deux = Decode(LireResponsable(CreerResponsableEssai(ModeleResponsable("Li", "Ana"))).Personnes[0].Identifiant);
  EXPECT_EQ(deux, "LIANA");
  // O and B give two letters, so three digits fill the rest. The digits checked run from 0 to 8; a
  // 9 would fail the test.
  const std::string un = Decode(LireResponsable(CreerResponsableEssai(ModeleResponsable("O", "B"))).Personnes[0].Identifiant);
  ASSERT_EQ(un.size(), 5u);
  EXPECT_EQ(un.substr(0, 2), "OB");
  EXPECT_EQ(un.find_first_not_of("012345678", 2), std::string::npos);
}

TEST_F(Responsable, ALoginHeldByAnotherPersonIsRefused) {
  const uint32_t a = CreerResponsableEssai(ModeleResponsable("Durand", "Paul", "Durand", "Eve"));
  const uint32_t b = CreerResponsableEssai(ModeleResponsable("Martin", "Jean"));
  const std::string durand = TLogin::CoderTexte("DURAND");
  // The change functions receive a login and a rank but no record: they act on the guardian found
  // last, which is why each search comes right before them.
  ASSERT_TRUE(RechercherResponsable(b));
  EXPECT_FALSE(ModifierIdentifiantResponsable(durand, 1));
  EXPECT_EQ(Decode(LireResponsable(b).Personnes[0].Identifiant), "MARTIN");
  ASSERT_TRUE(RechercherResponsable(a));
  EXPECT_TRUE(ModifierIdentifiantResponsable(durand, 1));   // its own
  EXPECT_FALSE(ModifierIdentifiantResponsable(durand, 2));  // the other rank of the same record
  // Both kinds of login share one space of names: an ENT login may not equal the ordinary login of
  // another person.
  EXPECT_FALSE(ModifierIdentifiantENTResponsable(TLogin::CoderTexte("MARTIN"), 2));  // a login of another person
}

// ---------------------------------------------------------------- persons and deletion

TEST_F(Responsable, RemovingPersonOneMovesPersonTwoUp) {
  TArticleResponsable m = ModeleResponsable("Durand", "Paul", "Martin", "Eve");
  // Makes person 2 a recipient before the removal, so that the flag seen in first place afterwards
  // is checked along with the name and password.
  m.Personnes[1].DestinataireBulletin = 1;
  const uint32_t ident = CreerResponsableEssai(m);
  // The password is generated at creation, so it has to be read before the removal to prove that
  // it moved with its person. The freed second place then gets a new one of 12 characters.
  const std::string motDePasse2 = TCustomCodage::DecoderTexte(LireResponsable(ident).Personnes[1].MotDePasse.Lire());
  ASSERT_TRUE(SupprimerPersonneResponsable(Reference(ident), 1));
  const TArticleResponsable a = LireResponsable(ident);
  EXPECT_EQ(a.Personnes[0].Nom.Lire(), "Martin");
  EXPECT_EQ(TCustomCodage::DecoderTexte(a.Personnes[0].MotDePasse.Lire()), motDePasse2);
  EXPECT_EQ(a.Personnes[0].DestinataireBulletin, 1);
  EXPECT_EQ(a.Personnes[0].DestinataireCourrier, 1);
  EXPECT_EQ(a.Personnes[1].Nom.Lire(), "");
  EXPECT_EQ(TCustomCodage::DecoderTexte(a.Personnes[1].MotDePasse.Lire()).size(), 12u);
}

TEST_F(Responsable, RemovingTheOnlyPersonDeletesTheRecordAndFreesItsStudents) {
  const uint32_t ident = CreerResponsableEssai(ModeleResponsable("Durand", "Paul"));
  const uint32_t eleve = Creer("Durand", "Zoe");
  TArticleEleve e = Lire(eleve);
  e.Responsables = Reference(ident);
  e.LienParente1 = 3;
  // The student must be the current one before the change, which receives the new record but no
  // number.
  ASSERT_TRUE(RechercherEleve(eleve));
  ASSERT_TRUE(ModifierArticleEleve(e, false));
  // No named person would be left, so the whole record goes. The students who pointed to it lose
  // both the reference and the family link, so that neither is left naming a deleted guardian.
  ASSERT_TRUE(SupprimerPersonneResponsable(Reference(ident), 1));
  EXPECT_EQ(DonnerNombreResponsables(), 0u);
  EXPECT_EQ(Lire(eleve).Responsables, 0u);
  EXPECT_EQ(Lire(eleve).LienParente1, 0u);
}

TEST_F(Responsable, ClearingARecipientWithTheKeepRuleMovesItToANamedSecondPerson) {
  // One case of the rule: the second person's name, then the recipient flags expected for persons
  // 1 and 2. A named second person takes the role over; without one, person 1 keeps it, so that
  // the record still has a recipient.
  struct Cas {
    std::string nom2;
    uint8_t attendu1, attendu2;
  };
  for (const Cas& cas : {Cas{"Martin", 0, 1}, Cas{"", 1, 0}}) {
    const uint32_t ident = CreerResponsableEssai(ModeleResponsable("Durand" + cas.nom2, "Paul", cas.nom2, "Eve"));
    TListeNumerosLocale liste;
    AjouterDansListeNumeros(Reference(ident), liste.liste);
    // The arguments after the list are the new value 0, the rank 1 and the rule that keeps a
    // recipient.
    ModifierDestinataireBulletinResponsables(liste.liste, 0, 1, true);
    const TArticleResponsable a = LireResponsable(ident);
    EXPECT_EQ(a.Personnes[0].DestinataireBulletin, cas.attendu1) << cas.nom2;
    EXPECT_EQ(a.Personnes[1].DestinataireBulletin, cas.attendu2) << cas.nom2;
  }
}

TEST_F(Responsable, SmsRecipientsNeedAMobileNumber) {
  TArticleResponsable m = ModeleResponsable("Durand", "Paul");
  m.Personnes[0].TelephonePortable.Ecrire("0601020304");
  const uint32_t avec = CreerResponsableEssai(m);
  const uint32_t sans = CreerResponsableEssai(ModeleResponsable("Martin", "Eve"));
  TListeNumerosLocale liste;
  AjouterDansListeNumeros(Reference(avec), liste.liste);
  AjouterDansListeNumeros(Reference(sans), liste.liste);
  ModifierDestinataireSMSResponsables(liste.liste, 1, 1);
  // The list is changed by the call: it went in with two guardians and comes out with one, so a
  // caller who needs the full selection must keep its own copy.
  EXPECT_EQ(liste.liste.nombre, 1u);
  EXPECT_EQ(LireResponsable(avec).Personnes[0].DestinataireSMS, 1);
  EXPECT_EQ(LireResponsable(sans).Personnes[0].DestinataireSMS, 0);
}

// ---------------------------------------------------------------- persons, SCONET, requests

TEST_F(Responsable, PersonValuesCodeARecordAndARank) {
  // The value is 2 * (reference - 1) + rank, so reference 5 gives 9 for person 1 and 10 for person
  // 2. Being static, the check fails at compile time, and decoding must be its exact inverse.
  static_assert(CoderReferencePersonneResponsable(5, 1) == 9 && CoderReferencePersonneResponsable(5, 2) == 10);
  int32_t rang = 0;
  EXPECT_EQ(DecoderReferencePersonneResponsable(9, rang), 5u);
  EXPECT_EQ(rang, 1);
  EXPECT_EQ(DecoderReferencePersonneResponsable(10, rang), 5u);
  EXPECT_EQ(rang, 2);
}

TEST_F(Responsable, ASconetIdentifierIsHeldByOnePersonAtMost) {
  const uint32_t a = Reference(CreerResponsableEssai(ModeleResponsable("Durand", "Paul")));
  const uint32_t b = Reference(CreerResponsableEssai(ModeleResponsable("Martin", "Eve", "Martin", "Luc")));
  AffecterIdentSconetResponsable(1234, a, 1);
  // Giving 1234 to a second person takes it away from the first, whose field returns to -1, the
  // value for no identifier. The search then has a single answer.
  AffecterIdentSconetResponsable(1234, b, 2);
  uint32_t responsable = 0;
  int32_t rang = 0;
  ASSERT_TRUE(RechercherIdentSconetResponsable(1234, responsable, rang));
  EXPECT_EQ(responsable, b);
  EXPECT_EQ(rang, 2);
  EXPECT_EQ(LireResponsable(responsables->DonnerIdent(a)).Personnes[0].IdentSconetResp, -1);
}

TEST_F(Responsable, ARankOtherThanOneOrTwoChangesNothing) {
  const uint32_t ident = CreerResponsableEssai(ModeleResponsable("Durand", "Paul"));
  const TArticleResponsable avant = LireResponsable(ident);
  std::vector<uint8_t> d(21, 0);
  // The request's data are 21 bytes: the rank on four, the coded password on 16, then a byte that
  // tells whether the password is personal.
  octets_le::EcrireU32(d.data(), 3);
  std::memcpy(d.data() + 4, TMotDePasse::CoderTexte("NOUVEAU").data(), 16);
  EXPECT_EQ(Requete(0x80260201, ident, d), 0);
  const TArticleResponsable apres = LireResponsable(ident);
  // The whole record is compared, so a refused request may not leave even one field half changed.
  EXPECT_EQ(std::memcmp(&avant, &apres, sizeof avant), 0);
  // A list form with rank 0: refused whole.
  std::vector<uint8_t> l(8, 0);
  // The list form has the new value in byte 0, the rank at 4 and the list of idents from 8.
  l[0] = 1;
  const std::vector<uint8_t> idents = Liste({ident});
  l.insert(l.end(), idents.begin(), idents.end());
  EXPECT_EQ(Requete(0x80260205, 0, l), 0);
  octets_le::EcrireU32(l.data() + 4, 1);
  EXPECT_EQ(Requete(0x80260205, 0, l), 1);
  EXPECT_EQ(LireResponsable(ident).Personnes[0].AccepteEMailAdministration, 1);
  // Rank 2, the right length: the password changes.
  octets_le::EcrireU32(d.data(), 2);
  d[20] = 1;
  EXPECT_EQ(Requete(0x80260201, ident, d), 1);
  EXPECT_EQ(TCustomCodage::DecoderTexte(LireResponsable(ident).Personnes[1].MotDePasse.Lire()), "NOUVEAU");
  EXPECT_EQ(LireResponsable(ident).Personnes[1].MotDePassePersonnalise, 1);
  // The same data without the last byte are refused: the length must be right, not merely long
  // enough for the password.
  EXPECT_EQ(Requete(0x80260201, ident, std::vector<uint8_t>(d.begin(), d.begin() + 20)), 0);
}

TEST_F(Responsable, ACivilityRequestTakesAnExistingIdentOrNone) {
  const uint32_t ident = CreerResponsableEssai(ModeleResponsable("Durand", "Paul"));
  std::vector<uint8_t> l(8, 0);
  octets_le::EcrireU32(l.data() + 4, 1);
  const std::vector<uint8_t> idents = Liste({ident});
  l.insert(l.end(), idents.begin(), idents.end());
  // Here the second argument of the request carries the civility and not a guardian. An ident that
  // matches no civility is refused, while 0 means none and is accepted.
  EXPECT_EQ(Requete(0x80260209, 5, l), 0);  // no civility table: no civility 5
  EXPECT_EQ(Requete(0x80260209, 0, l), 1);
  EXPECT_EQ(LireResponsable(ident).Personnes[0].Civilite, 0u);
}

// ---------------------------------------------------------------- repairs

TEST_F(Responsable, AfterLoadingAnOlderBaseEveryNamedPersonHasALogin) {
  const uint32_t ident = CreerResponsableEssai(ModeleResponsable("Durand", "Paul", "Martin", "Eve"));
  ASSERT_TRUE(RechercherResponsable(ident));
  TArticleResponsable sans = ResponsableCourant();
  // An empty login is stored as the code of an empty text, so the repair has to decode it to see
  // that it is missing; testing the stored text for emptiness would not find it.
  for (TPersonneResponsable& p : sans.Personnes) p.Identifiant.Ecrire(TLogin::CoderTexte(""));
  ASSERT_TRUE(ModifierArticleResponsable(sans));
  // The check is called directly with the version of an older base, without saving or loading one.
  // Each login is rebuilt from that person's own name.
  VerifierResponsablesApresChargement({"", 10, 0, 0, 3});
  const TArticleResponsable a = LireResponsable(ident);
  EXPECT_EQ(Decode(a.Personnes[0].Identifiant), "DURAND");
  EXPECT_EQ(Decode(a.Personnes[1].Identifiant), "MARTIN");
}

// Opening a base runs the guardians' check: a record without a recipient of report cards gets one.
TEST_F(Responsable, OpeningABaseGivesEveryGuardianARecipientOfReportCards) {
  const uint32_t ident = CreerResponsableEssai(ModeleResponsable("Durand", "Paul"));
  ASSERT_TRUE(RechercherResponsable(ident));
  TArticleResponsable sans = ResponsableCourant();
  sans.Personnes[0].DestinataireBulletin = sans.Personnes[1].DestinataireBulletin = 0;
  ASSERT_TRUE(ModifierArticleResponsable(sans));
  // Shows that the change itself does not restore a recipient, so the 1 read at the end comes from
  // opening the base.
  ASSERT_EQ(LireResponsable(ident).Personnes[0].DestinataireBulletin, 0);
  ASSERT_EQ(base->Enregistrer(nullptr, nullptr), nullptr);
  base.reset(new TKorCustomNetBase(0));
  ASSERT_TRUE(base->LireDepuisFichier(dossier / "Base.KOR", {}, nullptr));
  EXPECT_EQ(LireResponsable(ident).Personnes[0].DestinataireBulletin, 1);
}

TEST_F(Responsable, RepairsMergeIdenticalGuardiansAndDropOrphans) {
  // The merge is asked for through this service, which is installed before the call to
  // ReparerResponsables.
  ServicesResponsable().ReparationsDemandees.Installer("essai", [] { return true; });
  const uint32_t g = CreerResponsableEssai(ModeleResponsable("Durand", "Paul", "Durand", "Eve"));
  // Differs from the first guardian in case alone, so the comparison of names must ignore it.
  const uint32_t double_ = CreerResponsableEssai(ModeleResponsable("DURAND", "paul", "durand", "EVE"));
  CreerResponsableEssai(ModeleResponsable("Orphelin", "Sans"));
  // Each of the two gets a student, otherwise they would be dropped as orphans like the third and
  // the merge would not be seen.
  for (const uint32_t r : {g, double_}) {
    const uint32_t eleve = Creer("Eleve" + std::to_string(r), "A");
    TArticleEleve e = Lire(eleve);
    e.Responsables = Reference(r);
    ASSERT_TRUE(RechercherEleve(eleve));
    ASSERT_TRUE(ModifierArticleEleve(e, false));
  }
  ReparerResponsables();
  EXPECT_EQ(DonnerNombreResponsables(), 1u);
  ASSERT_TRUE(RechercherResponsable(g));
  // The student of the removed duplicate must have been moved to the record that stays, which
  // therefore has two.
  EXPECT_EQ(CompterElevesDuResponsable(Reference(g)), 2u);
}

// ---------------------------------------------------------------- selections and names

TEST_F(Responsable, SelectionsCountNamedPersonsOnly) {
  CreerResponsableEssai(ModeleResponsable("Durand", "Paul", "Durand", "Eve"));
  CreerResponsableEssai(ModeleResponsable("Martin", "Jean"));
  DeselectionnerTousLesResponsables();
  EXPECT_EQ(DonnerNombrePersonnesMarquees(), 0u);
  SelectionnerTousLesResponsables();
  // Three of the four places have a name: two in the first record and one in the second. Marking
  // first persons then leaves one for each record, so 2.
  EXPECT_EQ(DonnerNombrePersonnesMarquees(), 3u);
  EXPECT_TRUE(SelectionResponsablesModifiee());
  MarquerPremieresPersonnes(true);
  EXPECT_EQ(DonnerNombrePersonnesMarquees(), 2u);
}

TEST_F(Responsable, NamesOfAPerson) {
  TArticleResponsable m = ModeleResponsable("Durand", "Paul", "Martin", "");
  const uint32_t ident = CreerResponsableEssai(m);
  // The service would answer M. for any civility, so its absence from the name shows that civility
  // 0 adds nothing even when asked for.
  ServicesResponsable().LibelleCivilite.Installer("essai", [](uint32_t) { return std::string("M."); });
  ASSERT_TRUE(RechercherResponsable(ident));
  EXPECT_EQ(DonnerNomPersonneResponsable(true, 1, true, true), "Paul Durand");  // no civility given
  EXPECT_EQ(DonnerNomPersonneResponsable(false, 1, true, false), "Durand Paul");
  // Person 2 has no first name, and no stray space may remain around the name.
  EXPECT_EQ(DonnerNomPersonneResponsable(true, 2, true, true), "Martin");
  EXPECT_FALSE(EstDoublonSMSResponsable(1));
  EXPECT_FALSE(RechercherResponsableParNumeroGEP(0));
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

using essai::Responsable;

TEST_F(Responsable, TheStudentScreenCreatesThenRewritesTheStudentsGuardian) {
  const uint32_t eleve = Creer("Durand", "Zoe");
  ASSERT_TRUE(RechercherEleve(eleve));
  // The screen's entry goes into the current guardian's buffer after the student is found.
  // EnregistrerResponsableEleve takes no argument and works from these two.
  ResponsableCourant() = ModeleResponsable("Durand", "Paul");
  ASSERT_TRUE(EnregistrerResponsableEleve());
  const uint32_t responsable = Lire(eleve).Responsables;
  ASSERT_NE(responsable, 0u);
  EXPECT_EQ(DonnerNombreResponsables(), 1u);
  ASSERT_TRUE(RechercherEleve(eleve));
  ResponsableCourant() = ModeleResponsable("Durand", "Pierre");
  // The student now has a guardian, so the same call rewrites that record: the number of guardians
  // stays 1 and the reference read earlier still leads to it, with the new first name.
  ASSERT_TRUE(EnregistrerResponsableEleve());
  EXPECT_EQ(DonnerNombreResponsables(), 1u);
  EXPECT_EQ(LireResponsable(responsables->DonnerIdent(responsable)).Personnes[0].Prenom.Lire(), "Pierre");
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

using essai::Responsable;

TEST_F(Responsable, ThePrefixListRequestAndABufferThatRunsShort) {
  const uint32_t a = CreerResponsableEssai(ModeleResponsable("Durand", "Paul"));
  const uint32_t b = CreerResponsableEssai(ModeleResponsable("Martin", "Eve"));
  // Eight bytes of head with the rank at 4, then a 21-byte field for a text of up to 20
  // characters; the list of idents starts at 29.
  std::vector<uint8_t> d(8 + 21, 0);
  octets_le::EcrireU32(d.data() + 4, 2);
  EcrireTexteCourt(d.data() + 8, 20, "+32");
  std::vector<uint8_t> idents = Liste({a, b});
  std::vector<uint8_t> complet = d;
  complet.insert(complet.end(), idents.begin(), idents.end());
  // A count that runs past the data: refused, nothing changed.
  std::vector<uint8_t> court(complet.begin(), complet.end() - 1);
  EXPECT_EQ(Requete(0x8026020C, 0, court), 0);
  EXPECT_NE(LireResponsable(a).Personnes[1].IndicatifPortable.Lire(), "+32");
  EXPECT_EQ(Requete(0x8026020C, 0, complet), 1);
  EXPECT_EQ(LireResponsable(a).Personnes[1].IndicatifPortable.Lire(), "+32");
  EXPECT_EQ(LireResponsable(b).Personnes[1].IndicatifPortable.Lire(), "+32");
  // The rank sent was 2, so person 1 keeps the former prefix.
  EXPECT_NE(LireResponsable(b).Personnes[0].IndicatifPortable.Lire(), "+32");
}

// The students' load-time checks, with the tables of labelled codes (statuses) declared.
class ResponsableEtStatuts : public essai::Responsable {
 protected:
  void AvantBase() override {
    essai::Responsable::AvantBase();
    essai::InitialiserTablesLibellesSconet();
  }
  void TearDown() override {
    // The load options are shared beyond a single test, so they are reset here; a forced check
    // left on would change what later tests see.
    OptionsChargementEleves() = {};
    essai::Responsable::TearDown();
  }
};

TEST_F(ResponsableEtStatuts, ForcedChecksClearACurrentStatusWhereThePreviousYearsExists) {
  TTableDomaine& statuts = *DonnerTableDomaine(".STE");
  // The buffer takes its size from the table's description, as no record type is named here, and
  // InitialiserArticle fills it before creation.
  std::vector<uint8_t> statut(statuts.Description().TailleMemoire);
  statuts.InitialiserArticle(statut.data());
  ASSERT_TRUE(statuts.Creer(statut.data()));
  const uint32_t existant = statuts.NumeroCourant();
  TArticleEleve a = Modele("DUPONT", "Jean");
  a.StatutPrecedent = existant;
  a.StatutCourant = existant;
  const uint32_t avecPrecedent = Creer(a);
  // Starting again from the model drops the previous status set above, so this student has a
  // current status alone and must keep it.
  a = Modele("MARTIN", "Paul");
  a.StatutCourant = existant;
  const uint32_t sansPrecedent = Creer(a);
  const TypeVersion courante{"", 10, 0, 0, 20};
  VerifierElevesApresChargement(courante);
  EXPECT_EQ(Lire(avecPrecedent).StatutCourant, existant);  // no forced checks: nothing
  OptionsChargementEleves().VerificationForcee = true;
  {
    // The mode lasts as long as this object, so the braces end it before the next call. Even with
    // checks forced, nothing changes while it is in force; the same call after the block clears
    // the status.
    TModeFichierProfesseur mode(false);  // never while a teacher's file is read
    VerifierElevesApresChargement(courante);
  }
  EXPECT_EQ(Lire(avecPrecedent).StatutCourant, existant);
  VerifierElevesApresChargement(courante);
  EXPECT_EQ(Lire(avecPrecedent).StatutCourant, 0u);
  EXPECT_EQ(Lire(sansPrecedent).StatutCourant, existant);
}

}  // namespace
}  // namespace korvale
