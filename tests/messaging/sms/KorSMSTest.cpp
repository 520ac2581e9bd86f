// The sent SMS: the number rules, the older file layout, the preparation of each recipient, a
// sending against the gateway peer with the states written back or the records removed, and the
// SMS that go with their student or teacher.
#include "messaging/sms/KorSMS.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "domain/orders/KorOrdreReseau.h"
#include "domain/reference/KorAgent.h"
#include "domain/reference/KorCivilite.h"
#include "domain/reference/KorFonction.h"
#include "domain/reference/KorTelephoneEleve.h"
#include "domain/structure/ImportAutreBase.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorProfesseur.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "foundation/text/TranslateurCle.h"
#include "foundation/values/Octets.h"
#include "messaging/sms/KorSMSType.h"
#include "network/orders/OrdreReseau.h"
#include "platform/AffichageMessage.h"
#include "tests/domain/structure/ResponsableDeTest.h"
#include "tests/messaging/sms/PasserelleDeTest.h"
#include "tests/platform/AfficheurMessagesDeTest.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

// A usable number loses its first character and takes the prefix in its place: "+33" with
// "0612345678" gives "+33612345678". With an empty prefix the number stays whole. The result is
// cut to twenty characters, so a prefix of twenty leaves no room for the digits.
TEST(NumerosSMS, UsableNumbersAndTheirGatewayForm) {
  const struct {
    const char* Indicatif;
    const char* Numero;
    bool Utilisable;
    const char* Passerelle;
  } cas[] = {
      {"+33", "0612345678", true, "+33612345678"},
      {"", "0612345678", true, "0612345678"},
      {"+212", "612345678", true, "+21212345678"},
      {"+33", "612345678", false, "612345678"},
      {"+33", "06 1234567", false, "06 1234567"},
      {"+33", "0000000000", false, "0000000000"},
      {"+33", "06123456789", false, "06123456789"},
      {"+33", "-612345678", false, "-612345678"},
      {"+33", "9999999999", true, "+33999999999"},  // beyond a 32-bit integer, still digits
      {"+33", "", false, ""},
      {"+3300000000000000000", "0612345678", true, "+3300000000000000000"},  // cut to 20
  };
  for (const auto& c : cas) {
    // Both functions must agree on each pair: where the first says no, the second hands the number
    // back as typed, without prefix, so its result alone does not tell that a number is usable.
    EXPECT_EQ(EstNumeroSMSUtilisable(c.Indicatif, c.Numero), c.Utilisable) << c.Indicatif << " " << c.Numero;
    EXPECT_EQ(NormaliserNumeroSMS(c.Indicatif, c.Numero), c.Passerelle) << c.Indicatif << " " << c.Numero;
  }
}

// Gives each test a base with the SMS tables and the tables they refer to, a recorder for
// displayed messages and a settings registry in the test's own directory. The gateway peer is not
// started here: a test that sends calls Demarrer first, and the others work on the records alone.
class SMSEnvoyes : public essai::Responsable {
 protected:
  // The network orders come first, and the SMS types come before the SMS, whose records name a
  // type.
  void AvantBase() override {
    essai::Responsable::AvantBase();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserCivilite();
    InitialiserFonction();
    InitialiserProfesseur();
    InitialiserTelephoneEleve();
    InitialiserSMSType();
    InitialiserSMS();
  }
  void SetUp() override {
    essai::Responsable::SetUp();
    // From here on, what the code under test displays lands in afficheur.messages, where the tests
    // read it.
    DefinirAfficheurMessages(&afficheur);
    registre = std::make_unique<TBaseRegistre>(dossier / "registre");
  }
  void TearDown() override {
    // The peer was built on a reference to the registry, so it goes first. The message display is
    // unhooked as well before the fixture, which owns the recorder, is destroyed.
    passerelle.reset();
    registre.reset();
    DefinirAfficheurMessages(nullptr);
    essai::Responsable::TearDown();
  }
  // The answers are separated by commas and served in order, one per request. The assertion only
  // leaves this helper, not the test that called it.
  void Demarrer(const std::string& reponses) {
    // The new peer is built before the assignment destroys the old one. A test that starts several
    // must reset the pointer in between, or two would share one log and one registry for a moment.
    passerelle = std::make_unique<essai::TPasserelleDeTest>(dossier / "passerelle.log", *registre, reponses);
    ASSERT_TRUE(passerelle->Pret());
  }
  // A student whose guardian persons take SMS on these mobiles ("": no SMS).
  uint32_t EleveAvecResponsables(const std::string& portable1, const std::string& portable2) {
    TArticleResponsable r = ModeleResponsable("MARTIN", "Paul", "DURAND", "Lea");
    // Person 1 is MARTIN Paul and person 2 is DURAND Lea; the tests recognise by these names whose
    // mobile was used.
    for (auto [rang, portable] : {std::pair{1, portable1}, std::pair{2, portable2}}) {
      TPersonneResponsable& p = PersonneResponsable(r, rang);
      p.IndicatifPortable.Ecrire("+33");
      p.TelephonePortable.Ecrire(portable);
      p.DestinataireSMS = portable.empty() ? 0 : 1;
    }
    // The name is the same at each call, so the count of students is added to 40000 to make the
    // third value differ from one student to the next.
    TArticleEleve e = Modele("MARTIN", "Lou", 40000 + DonnerNombreEleves());
    e.Responsables = Reference(CreerResponsableEssai(r));
    return DonnerReferenceEleve(Creer(e));
  }
  // The set drops duplicates, so its size equals the number of records only if no two share an
  // identifier.
  static std::set<std::string> Identifiants() {
    std::set<std::string> ids;
    // The comma drops the result of the insertion and returns false, which lets the walk go on to
    // the next record. A callback that returns true stops it on the current one.
    ParcourirSMS([&ids] { return ids.insert(SMSCourant().Identifiant.Lire()), false; });
    return ids;
  }

  std::unique_ptr<TBaseRegistre> registre;
  std::unique_ptr<essai::TPasserelleDeTest> passerelle;
  essai::TAfficheurMessagesDeTest afficheur;
};

TEST_F(SMSEnvoyes, AnOlderRecordReadsItsShorterNameAndIsWrittenInTheCurrentForm) {
  TTableDomaine& table = TableSMS();
  const uint32_t eleve = DonnerReferenceEleve(Creer("MARTIN", "Lou"));
  const uint32_t identEleve = TableEleve().DonnerIdent(eleve);
  // In this layout a short text takes its capacity plus one byte. The name at 205 holds 41
  // characters and so ends at 247, where the number starts; the state follows at 268.
  std::vector<uint8_t> ancien(384);
  octets_le::EcrireU32(ancien.data(), 12);
  EcrireTexteCourt(ancien.data() + 4, 15, "261215040506001");
  octets_le::EcrireDouble(ancien.data() + 24, 46371.5);
  ancien[32] = GDS_ResponsableEleve;
  // The file names the student by ident, while the record in memory holds his record number. The
  // conversion is done on reading and undone on writing.
  octets_le::EcrireU32(ancien.data() + 36, identEleve);
  EcrireTexteCourt(ancien.data() + 44, 160, "Absence de Lou");
  // Fills the older field to its last character, so a name cut by one or read with the wrong
  // length would show.
  EcrireTexteCourt(ancien.data() + 205, 41, std::string(41, 'N'));
  EcrireTexteCourt(ancien.data() + 247, 20, "+33612345678");
  octets_le::EcrireU32(ancien.data() + 268, 100);
  EcrireTexteCourt(ancien.data() + 272, 100, "Message vide");
  octets_le::EcrireU32(ancien.data() + 376, 7);
  octets_le::EcrireU32(ancien.data() + 380, 9);

  const TDispositionFichier& v8 = table.DispositionDeVersion({"", 8, 0, 0, 0});
  ASSERT_EQ(v8.Taille, 384);
  TArticleSMS a{};
  ASSERT_TRUE(table.VersMemoire(v8, ancien.data(), reinterpret_cast<uint8_t*>(&a), CM_Creation));
  EXPECT_EQ(a.Ident, 12u);
  EXPECT_EQ(a.Identifiant.Lire(), "261215040506001");
  EXPECT_EQ(a.Destinataire, eleve);
  EXPECT_EQ(a.Nom.Lire(), std::string(41, 'N'));
  EXPECT_EQ(a.Numero.Lire(), "+33612345678");
  EXPECT_EQ(a.Etat, 100);
  EXPECT_EQ(a.LibelleEtat.Lire(), "Message vide");
  EXPECT_EQ(a.DonneeEtat1, 7u);
  EXPECT_EQ(a.DonneeEtat2, 9u);

  // The name now holds 46 characters, five more than before. The number moves from 247 to 252 and
  // ends at 273, so the state is aligned to 276, and the whole record grows from 384 to 392 bytes.
  ASSERT_EQ(table.DispositionCourante().Taille, 392);
  std::vector<uint8_t> ecrit(392);
  ASSERT_TRUE(table.VersFichier(table.DispositionCourante(), reinterpret_cast<const uint8_t*>(&a), ecrit.data(),
                                CM_Modification));
  // The fields up to the name keep their offsets in both layouts; only those behind it move.
  EXPECT_EQ(octets_le::LireU32(ecrit.data() + 36), identEleve);
  EXPECT_EQ(LireTexteCourt(ecrit.data() + 205, 46), std::string(41, 'N'));
  EXPECT_EQ(LireTexteCourt(ecrit.data() + 252, 20), "+33612345678");
  EXPECT_EQ(octets_le::LireU32(ecrit.data() + 276), 100u);
  EXPECT_EQ(octets_le::LireU32(ecrit.data() + 384), 7u);
  EXPECT_EQ(octets_le::LireU32(ecrit.data() + 388), 9u);
  // A recipient whose ident names no student reads as none.
  octets_le::EcrireU32(ancien.data() + 36, 9999);
  // The same variable still holds the student from the first reading, so the zero below can only
  // come from this one.
  ASSERT_TRUE(table.VersMemoire(v8, ancien.data(), reinterpret_cast<uint8_t*>(&a), CM_Creation));
  EXPECT_EQ(a.Destinataire, 0u);
}

TEST_F(SMSEnvoyes, TheGuardiansOfAStudentGetOneSMSPerMobile) {
  const struct {
    const char* Portable1;
    const char* Portable2;
    std::vector<int32_t> Personnes;
  } cas[] = {
      {"0612345678", "0612345678", {1}},     // one mobile shared
      {"0612345678", "0698765432", {1, 2}},  // two mobiles
      {"", "0612345678", {2}},               // person 1 takes none
      {"06 1234567", "0000000000", {}},      // neither number usable
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.Portable1) + " / " + c.Portable2);
    const uint32_t eleve = EleveAvecResponsables(c.Portable1, c.Portable2);
    ASSERT_NE(eleve, 0u);
    // The cases share one base and their SMS pile up, so the count is compared with the one taken
    // just before.
    const uint32_t avant = DonnerNombreSMS();
    TypeListeSMSAEnvoyer liste;
    uint32_t nombre = 0;
    std::vector<int32_t> personnes;
    // The result is true when at least one SMS was prepared. With no usable mobile it is false,
    // and both the list and the table stay as they were.
    EXPECT_EQ(CreerSMSResponsablesEleve(eleve, 0, "Absence", personnes, liste, nombre), !c.Personnes.empty());
    EXPECT_EQ(personnes, c.Personnes);
    ASSERT_EQ(nombre, c.Personnes.size());
    EXPECT_EQ(DonnerNombreSMS(), avant + nombre);
    // The list and the persons run in parallel: entry i was prepared for person personnes[i]. Each
    // entry finds its record through the identifier they share.
    for (uint32_t i = 0; i < nombre; ++i) {
      ASSERT_TRUE(RechercherSMSParIdentifiant(liste[i].Identifiant));
      const TArticleSMS& s = SMSCourant();
      EXPECT_EQ(s.Genre, GDS_ResponsableEleve);
      EXPECT_EQ(s.Destinataire, eleve);
      // A record is created with state -1 and keeps it until a sending writes another one back.
      EXPECT_EQ(s.Etat, -1);
      EXPECT_EQ(s.Numero.Lire(), liste[i].Telephone);
      // The list and the record both hold the gateway form, "+33612345678" for "0612345678", not
      // the number as typed.
      EXPECT_EQ(liste[i].Telephone.rfind("+336", 0), 0u) << liste[i].Telephone;
      EXPECT_EQ(s.Nom.Lire(), c.Personnes[i] == 1 ? "MARTIN" : "DURAND");
    }
  }
}

TEST_F(SMSEnvoyes, TwoSendingsInOneSecondGetDistinctIdentifiersAndAllGo) {
  Demarrer("0");
  const uint32_t eleve = EleveAvecResponsables("0612345678", "0698765432");
  ASSERT_TRUE(CreerProfesseur("DUPONT", "Anne"));
  const uint32_t professeur = TableProfesseur().NumeroCourant();
  // The two changes act on the current teacher, so they run inside SurReference, which sets the
  // table on his record.
  ASSERT_TRUE(TableProfesseur().SurReference(professeur, [] {
    return ModifierSMSAutoriseProfesseur(1) && ModifierTelephonePortableProfesseur("0611223344");
  }));
  // The count starts again at zero in each round, so both rounds ask for identifiers with the same
  // numbers 1 to 3, usually within the same second. The generator has to tell them apart, or the
  // second creation would be refused.
  for (int envoi = 0; envoi < 2; ++envoi) {
    TypeListeSMSAEnvoyer liste;
    uint32_t nombre = 0;
    std::vector<int32_t> personnes;
    ASSERT_TRUE(CreerSMSResponsablesEleve(eleve, 0, "Absence", personnes, liste, nombre));
    // The teacher's SMS joins the same list and count as those of the guardians: two mobiles and
    // one teacher make three entries.
    ASSERT_TRUE(CreerSMSProfesseur(professeur, 0, "Conseil de classe", liste, nombre));
    ASSERT_EQ(nombre, 3u);
    EXPECT_TRUE(EnvoyerSMSEtAfficherResultat(nombre, liste, *registre));
    ASSERT_FALSE(afficheur.messages.empty());
    // The last message displayed opens with the number of SMS sent.
    EXPECT_EQ(afficheur.messages.back().rfind("3 ", 0), 0u) << afficheur.messages.back();
  }
  EXPECT_EQ(DonnerNombreSMS(), 6u);
  EXPECT_EQ(Identifiants().size(), 6u);
  size_t envoyes = 0;
  // Adds up the SMS over the requests, because the test does not depend on how many requests
  // carried them.
  for (const essai::TRequeteRecue& r : passerelle->Requetes()) envoyes += r.SMS.size();
  EXPECT_EQ(envoyes, 6u);
  // The teacher's record: his kind, his name, his number in gateway form.
  ASSERT_TRUE(ParcourirSMSDe(GDS_Professeur, professeur, [] { return true; }));
  EXPECT_EQ(SMSCourant().Numero.Lire(), "+33611223344");
  EXPECT_EQ(SMSCourant().Nom.Lire(), DonnerNomProfesseurDeReference(professeur, false, 0));
}

// Entries of a slice the gateway took keep their records; those of a refused slice and of the
// slices never sent are removed; a slice the gateway received whole and did not refuse (a close
// without answer, a stalled gateway, a server error, an answer that does not read) keeps its
// records: it may have been sent.
TEST_F(SMSEnvoyes, AfterAFailureOnlyWhatWasNotTransmittedIsRemoved) {
  // The 250 entries go out in slices of 100, 100 and 50. With "0,2" the first slice is taken and
  // the second refused, which leaves 100 records; with "0,close" the second may have been sent,
  // which leaves 200. With "2" the first slice is refused and nothing stays.
  const struct {
    const char* Reponses;
    uint32_t Restants;
  } cas[] = {{"0,2", 100}, {"0,close", 200}, {"0,stall", 200}, {"0,http500", 200}, {"0,noxml", 200}, {"2", 0}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Reponses);
    Demarrer(c.Reponses);
    // A stalled gateway is given up after the settings' delay (one second here).
    ASSERT_EQ(registre->EcrireEntier(TRuche::UtilisateurCourant, CLE_PASSERELLE_SMS, "Delai", 1),
              TStatutRegistre::srOk);
    TypeListeSMSAEnvoyer liste;
    uint32_t nombre = 0;
    for (uint32_t i = 0; i < 250; ++i) {
      // Raised before the identifier is made, so the numbers run from 1 to 250 and end as the
      // count handed to the sending.
      ++nombre;
      const std::string id = GenererIdentifiantSMS(nombre);
      ASSERT_TRUE(CreerSMS(id, GDS_PersonneResponsable, 0, "+3361234" + std::to_string(1000 + i), "X", "Bonjour", 0,
                           MaintenantCalendrier()));
      TypeSMSAEnvoyer e;
      e.Identifiant = id;
      e.Telephone = SMSCourant().Numero.Lire();
      e.Message = "Bonjour";
      // CreerSMS is not given this value. Finding it in the record afterwards shows that the
      // sending copied it from the list.
      e.DonneeEtat1 = i;
      liste.push_back(e);
    }
    // Entry 3 lies in the first slice, so its record survives in each case that keeps anything,
    // and its state can be checked.
    liste[3].Message.clear();
    // The result is false as soon as one slice fails, even when 200 records are kept.
    EXPECT_FALSE(EnvoyerSMSEtAfficherResultat(nombre, liste, *registre));
    EXPECT_EQ(DonnerNombreSMS(), c.Restants);
    // After a refusal of the first slice no record is left to look up.
    if (c.Restants > 0) {
      ASSERT_TRUE(RechercherSMSParIdentifiant(liste[3].Identifiant));
      EXPECT_EQ(SMSCourant().Etat, 100);
      EXPECT_EQ(SMSCourant().LibelleEtat.Lire(), "Message vide");
      // Entry 99 is the last of the first slice and had a text: it keeps state -1, which here goes
      // with a message the gateway took.
      ASSERT_TRUE(RechercherSMSParIdentifiant(liste[99].Identifiant));
      EXPECT_EQ(SMSCourant().Etat, -1);
      EXPECT_EQ(SMSCourant().DonneeEtat1, 99u);
    }
    // Entry 249 belongs to the third slice, which is not sent after a failure, so its record is
    // gone in each case.
    EXPECT_FALSE(RechercherSMSParIdentifiant(liste[249].Identifiant));
    // The next case counts from an empty table.
    SupprimerTousLesSMS();
    EXPECT_EQ(DonnerNombreSMS(), 0u);
    passerelle.reset();
  }
}

TEST_F(SMSEnvoyes, AnIdentifierIsNeverCreatedTwiceAndAMissingRecordIsCreatedAgainWithItsState) {
  ASSERT_TRUE(CreerSMS("261215040506001", GDS_PersonneResponsable, 0, "+33612345678", "A", "Bonjour", 0, 1.0));
  const uint32_t ident = SMSCourant().Ident;
  // The identifier alone decides: another number and another name do not make it a new SMS.
  EXPECT_FALSE(CreerSMS("261215040506001", GDS_PersonneResponsable, 0, "+33698765432", "B", "Bonjour", 0, 1.0));
  EXPECT_EQ(DonnerNombreSMS(), 1u);
  // The counter was given back: the next creation takes the next ident.
  ASSERT_TRUE(CreerSMS("261215040506002", GDS_PersonneResponsable, 0, "+33698765432", "B", "Bonjour", 0, 1.0));
  EXPECT_EQ(SMSCourant().Ident, ident + 1);

  // No record bears this identifier, so writing the states back has to create one from the entry.
  TypeListeSMSAEnvoyer liste(1);
  liste[0].Identifiant = "261215040507009";
  liste[0].Telephone = "+33611111111";
  liste[0].Message = "Rappel";
  liste[0].Etat = 100;
  liste[0].LibelleEtat = "Refus";
  // An entry marked as taken by the gateway is one whose record has to exist, so the missing one
  // is made again instead of being passed over.
  liste[0].Transmission = TS_Accepte;
  EnregistrerEtatsSMS(1, liste);
  ASSERT_TRUE(RechercherSMSParIdentifiant("261215040507009"));
  EXPECT_EQ(SMSCourant().Etat, 100);
  EXPECT_EQ(SMSCourant().LibelleEtat.Lire(), "Refus");
  // Nothing set in the entry tells the kind or the recipient, so the new record takes the
  // guardians' kind with no student, and its date is read from the identifier.
  EXPECT_EQ(SMSCourant().Genre, GDS_ResponsableEleve);
  EXPECT_EQ(SMSCourant().Destinataire, 0u);
  EXPECT_NEAR(SMSCourant().Date, DonnerDateIdentifiantSMS("261215040507009"), 1e-9);
}

TEST_F(SMSEnvoyes, TheSMSOfADeletedStudentOrTeacherGoWithHim) {
  const uint32_t eleve = EleveAvecResponsables("0612345678", "");
  ASSERT_TRUE(CreerProfesseur("DUPONT", "Anne"));
  // Both keys are needed: the SMS names the teacher by record number, while the deletion below
  // takes his ident.
  const uint32_t professeur = TableProfesseur().NumeroCourant();
  const uint32_t identProfesseur = TableProfesseur().IdentCourant();
  ASSERT_TRUE(CreerSMS("261215040506001", GDS_ResponsableEleve, eleve, "+33612345678", "M", "a", 0, 1.0));
  ASSERT_TRUE(CreerSMS("261215040506002", GDS_Professeur, professeur, "+33612345678", "D", "b", 0, 1.0));
  ASSERT_TRUE(CreerSMS("261215040506003", GDS_Professeur, professeur, "+33612345678", "D", "c", 0, 1.0));
  // This one names no recipient, so neither deletion may take it.
  ASSERT_TRUE(CreerSMS("261215040506004", GDS_PersonneResponsable, 0, "+33612345678", "P", "d", 0, 1.0));
  EXPECT_TRUE(SupprimerProfesseurDeNumero(identProfesseur));
  // Of the four SMS, the teacher's two are gone and the student's is still there; his own deletion
  // then brings the count to one.
  EXPECT_EQ(DonnerNombreSMS(), 2u);
  EXPECT_TRUE(SupprimerEleveDeNumero(TableEleve().DonnerIdent(eleve)));
  EXPECT_EQ(DonnerNombreSMS(), 1u);
  EXPECT_TRUE(RechercherSMSParIdentifiant("261215040506004"));
}

TEST_F(SMSEnvoyes, RequestsCreateChangeAndDeleteWithIdentsTurnedIntoRecords) {
  TTableDomaine& table = TableSMS();
  const uint32_t eleve = DonnerReferenceEleve(Creer("MARTIN", "Lou"));
  ASSERT_TRUE(RechercherSMSTypeParLibelle("Absence", CST_Responsables));
  const uint32_t type = SMSTypeCourant().Ident;
  // The request carries no ident, so the identifier starts at 0. From the date on, the fields
  // written here sit 8 bytes lower than in the file record of 392 bytes: the date goes from 24 to
  // 16, the number from 252 to 244.
  std::vector<uint8_t> d(384);
  EcrireTexteCourt(d.data(), 15, "261215040506001");
  octets_le::EcrireDouble(d.data() + 16, 46371.25);
  d[24] = GDS_ResponsableEleve;
  // The request names the student by ident, as the file does; the record created must hold his
  // record number.
  octets_le::EcrireU32(d.data() + 28, TableEleve().DonnerIdent(eleve));
  octets_le::EcrireU32(d.data() + 32, 777);  // no such SMS type
  EcrireTexteCourt(d.data() + 36, 160, "Absence de Lou");
  EcrireTexteCourt(d.data() + 197, 46, "MARTIN Paul");
  EcrireTexteCourt(d.data() + 244, 20, "+33612345678");
  EXPECT_EQ(table.TraiterRequete(0x806D0100, 0, 200, d.data()), 0);  // short: nothing created
  EXPECT_EQ(DonnerNombreSMS(), 0u);
  EXPECT_EQ(table.TraiterRequete(0x806D0100, 0, uint32_t(d.size()), d.data()), 1);
  ASSERT_TRUE(RechercherSMSParIdentifiant("261215040506001"));
  const uint32_t ident = SMSCourant().Ident;
  EXPECT_EQ(SMSCourant().Destinataire, eleve);
  // An unknown type does not stop the creation: the SMS is kept and its type becomes none.
  EXPECT_EQ(SMSCourant().SMSType, 0u);
  EXPECT_EQ(SMSCourant().Nom.Lire(), "MARTIN Paul");
  EXPECT_DOUBLE_EQ(SMSCourant().Date, 46371.25);

  std::vector<uint8_t> etat(120);
  octets_le::EcrireU32(etat.data(), 100);
  EcrireTexteCourt(etat.data() + 4, 100, "Refus");
  octets_le::EcrireU32(etat.data() + 112, 5);
  octets_le::EcrireU32(etat.data() + 116, 6);
  // One byte short of the 120 expected is enough for a refusal, and the record is left alone.
  EXPECT_EQ(table.TraiterRequete(0x806D0203, ident, 119, etat.data()), 0);
  EXPECT_EQ(table.TraiterRequete(0x806D0203, ident, 120, etat.data()), 1);
  uint8_t identType[4];
  octets_le::EcrireU32(identType, type);
  EXPECT_EQ(table.TraiterRequete(0x806D0204, ident, 4, identType), 1);
  // Sets the table on the SMS again, so the checks read the stored record after both changes.
  ASSERT_TRUE(RechercherSMS(ident));
  EXPECT_EQ(SMSCourant().Etat, 100);
  EXPECT_EQ(SMSCourant().LibelleEtat.Lire(), "Refus");
  EXPECT_EQ(SMSCourant().DonneeEtat1, 5u);
  EXPECT_EQ(SMSCourant().DonneeEtat2, 6u);
  // The type was sent as an ident and is stored as a record number, like the student.
  EXPECT_EQ(SMSCourant().SMSType, DonnerReferenceSMSType(type));
  EXPECT_EQ(table.TraiterRequete(0x806D0203, ident + 50, 120, etat.data()), 0);  // no such SMS
  EXPECT_EQ(table.TraiterRequete(0x806D0300, ident, 0, nullptr), 1);
  EXPECT_EQ(DonnerNombreSMS(), 0u);
}

TEST_F(SMSEnvoyes, AnImportTakesTheGuardiansSMSOfStudentsItKnowsAndNeverAnIdentifierTwice) {
  const uint32_t eleve = DonnerReferenceEleve(Creer("MARTIN", "Lou"));
  TTranslateurCle translateur;
  // Student 31 of the other base is this student here. Number 32 has no translation, which is what
  // rules out the third case.
  translateur.AjouterTraduction(".ELE", 31, eleve);
  TImportateurAutreBase importateur{TFormeImportateur::ListesValeurs, translateur};
  const struct {
    uint8_t Genre;
    uint32_t Destinataire;
    const char* Identifiant;
    bool Importe;
  } cas[] = {
      {GDS_ResponsableEleve, 31, "261215040506001", true},
      {GDS_ResponsableEleve, 31, "261215040506001", false},  // already there
      {GDS_ResponsableEleve, 32, "261215040506002", false},  // a student not imported
      {GDS_Professeur, 31, "261215040506003", false},        // only the guardians' SMS
  };
  // Raised before each use, so the four cases bear the idents 71 to 74 of the other base.
  uint32_t identAutre = 70;
  for (const auto& c : cas) {
    TArticleSMS autre{};
    autre.Identifiant.Ecrire(c.Identifiant);
    autre.Genre = c.Genre;
    autre.Destinataire = c.Destinataire;
    autre.SMSType = 5;  // no translation: none
    autre.Date = 46371.5;
    autre.Message.Ecrire("Absence");
    const uint32_t avant = DonnerNombreSMS();
    // The import returns true for a skipped record too. A refusal shows only in the unchanged
    // count and in the missing translation.
    ASSERT_TRUE(ImporterArticleAutreBase(".SMS", reinterpret_cast<const uint8_t*>(&autre), ++identAutre, importateur));
    EXPECT_EQ(DonnerNombreSMS(), avant + (c.Importe ? 1 : 0)) << c.Identifiant;
    EXPECT_EQ(TraduireReferenceImport(translateur, ".SMS", identAutre) != 0, c.Importe) << c.Identifiant;
  }
  ASSERT_TRUE(RechercherSMSParIdentifiant("261215040506001"));
  // Ident 71 leads to the record created by the first case. The second case, with ident 72 and the
  // same identifier, gets no translation to it.
  EXPECT_EQ(TraduireReferenceImport(translateur, ".SMS", 71), TableSMS().NumeroCourant());
  EXPECT_EQ(SMSCourant().Destinataire, eleve);
  EXPECT_EQ(SMSCourant().SMSType, 0u);
  EXPECT_DOUBLE_EQ(SMSCourant().Date, 46371.5);
}

TEST_F(SMSEnvoyes, AGuardianPersonOfTheListAndTheNamesAStudentsSMSReach) {
  const uint32_t eleve = EleveAvecResponsables("0612345678", "0612345678");
  // The student's record gives the guardian list; the calls below take that list and the rank of
  // the person in it.
  const uint32_t responsable = CopieArticle<TArticleEleve>(TableEleve(), eleve).Responsables;
  TypeListeSMSAEnvoyer liste;
  uint32_t nombre = 0;
  // Person 2 shares person 1's mobile: only person 1 is reached.
  EXPECT_FALSE(CreerSMSResponsable(responsable, 2, 0, "Sortie", liste, nombre));
  ASSERT_TRUE(CreerSMSResponsable(responsable, 1, 0, "Sortie", liste, nombre));
  // The refusal for person 2 added nothing, so the only entry is person 1's.
  ASSERT_EQ(nombre, 1u);
  ASSERT_TRUE(RechercherSMSParIdentifiant(liste[0].Identifiant));
  EXPECT_EQ(SMSCourant().Genre, GDS_PersonneResponsable);
  EXPECT_EQ(SMSCourant().Destinataire, 0u);
  // An SMS to a person of the list bears surname and first name, with no student as recipient. One
  // prepared from the student bears the surname alone.
  EXPECT_EQ(SMSCourant().Nom.Lire(), "MARTIN Paul");
  EXPECT_EQ(liste[0].Telephone, "+33612345678");

  ASSERT_TRUE(CreerTelephone(eleve, 1, "Mme ROUX (voisine)", "0145454545", "", "0611111111"));
  TArticleTelephone t = TelephoneCourant();
  // The two marks are set on a copy, which reaches the table only through ModifierArticle.
  t.SMSPersonnel = 1;
  t.SMSProfessionnel = 1;
  ASSERT_TRUE(TableTelephone().ModifierArticle(OctetsArticle(t)));
  ASSERT_TRUE(CreerTelephone(eleve, 2, "M. BLANC", "0145454546", "", ""));
  TTableDomaine::TPosition position(TableEleve());
  // The list of names is made for the current student and takes no argument, so the table must
  // stand on him first.
  ASSERT_TRUE(TableEleve().RechercherParIdent(TableEleve().DonnerIdent(eleve)));
  const std::vector<std::string> noms = DonnerDestinatairesSMSEleve();
  // Both guardians are listed although they share a mobile. The neighbour appears once for each of
  // her two marks, and M. BLANC, who has none, is left out.
  ASSERT_EQ(noms.size(), 4u);
  EXPECT_NE(noms[0].find("MARTIN"), std::string::npos) << noms[0];
  EXPECT_NE(noms[1].find("DURAND"), std::string::npos) << noms[1];
  EXPECT_EQ(noms[2], "Mme ROUX (voisine)");
  EXPECT_EQ(noms[3], "Mme ROUX (voisine)");
}

TEST_F(SMSEnvoyes, TheSMSNumberRuleServesTheGuardiansAndTheStaff) {
  // The guardians and the staff each reach the rule through a hook of their own, so both are tried
  // with the same numbers.
  for (const auto& regle : {ServicesResponsable().EstNumeroSMSValide, CrochetsAgent().EstNumeroSMSValide}) {
    // Checks that the hook is filled before it is called, so a missing one fails the test instead
    // of breaking the calls below.
    ASSERT_TRUE(regle);
    EXPECT_TRUE(regle("+33", "0612345678"));
    EXPECT_FALSE(regle("+33", "0000000000"));
    EXPECT_FALSE(regle("+33", "06123"));
  }
  EXPECT_FALSE(EstNumeroSMSValide("+33", "06 1234567"));
}

}  // namespace
}  // namespace korvale
