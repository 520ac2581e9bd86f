/*
 * Covers communications and sent letters: how older file records are converted, how a letter gives
 * rise to a communication, and what each deletion takes with it. Most tests call the request
 * dispatcher directly, and the last one repeats the deletions over loopback to count the notices
 * another client receives. Two kinds of number run through the code: table numbers link records in
 * memory, while files and requests carry idents. Several helpers leave the record they create
 * current, and the calls that follow may work on it without naming it.
 */
#include "domain/schoollife/KorCommunication.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orders/OrdresKor_Dossier.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorDispense.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/schoollife/KorChampsFusionCourrier.h"
#include "domain/schoollife/KorCourrierEnvoye.h"
#include "domain/schoollife/KorActeurDossier.h"
#include "domain/schoollife/KorDossier.h"
#include "domain/schoollife/KorLieuDossier.h"
#include "domain/schoollife/KorElementDossier.h"
#include "domain/schoollife/KorNatureSanction.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "domain/schoollife/KorSanction.h"
#include "domain/structure/KorProfesseur.h"
#include "domain/structure/KorResponsable.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "foundation/objects/Flux.h"
#include "foundation/values/Octets.h"
#include "netbase/files/MonoFichier.h"
#include "tests/domain/schoollife/PunitionsDeTest.h"
#include "tests/domain/schoollife/DossiersServisDeTest.h"

namespace korvale {
namespace {

TEST(ChampsFusionCourrier, EachListGivesItsPlaceholdersAndNothingOutsideIt) {
  // Indexes start at 0, so 63 is the first one past the general list of 63 names and 77 the first
  // past the student list of 77. Outside a list the answer is an empty text, without even the
  // surrounding marks.
  const struct {
    bool eleve;
    int32_t numero;
    // The literal is split after \xAB where the next letter is a hexadecimal digit, as in
    // AdresseEnveloppe. In one piece, the escape would swallow the A.
    std::string attendu;
  } cas[] = {{false, 33, "\xAB\xBDj Abs.\xBB"},
             {false, 6, "\xAB--- Entreprise ---\xBB"},
             {false, 62, "\xAB" "AdresseEnveloppeM\xBB"},
             {false, 63, ""},
             {false, -1, ""},
             {true, 22, "\xAB\xBDj Abs.\xBB"},
             {true, 33, "\xAB" "NAbsInternat\xBB"},
             {true, 32, "\xAB-- Absences internat --\xBB"},
             {true, 8, "\xAB--- El\xE8ve ---\xBB"},
             {true, 76, "\xAB" "AdresseEnveloppe\xBB"},
             {true, 77, ""}};
  for (const auto& c : cas)
    EXPECT_EQ(c.eleve ? DonnerChampFusionCourrierEleve(uint8_t(c.numero)) : DonnerChampFusionCourrier(c.numero), c.attendu)
        << c.eleve << " " << c.numero;
  // The bytes of the Windows-1252 placeholder, one byte per character.
  const std::string demiJournees = DonnerChampFusionCourrier(33);
  EXPECT_EQ(std::vector<uint8_t>(demiJournees.begin(), demiJournees.end()),
            (std::vector<uint8_t>{0xAB, 0xBD, 0x6A, 0x20, 0x41, 0x62, 0x73, 0x2E, 0xBB}));
  EXPECT_EQ(ChampsFusionCourrier().size(), 63u);
  EXPECT_EQ(ChampsFusionCourrierEleve().size(), 77u);
  for (auto liste : {ChampsFusionCourrier(), ChampsFusionCourrierEleve()})
    for (const char* nom : liste) EXPECT_LE(std::string(nom).size(), 25u) << nom;
  // The student list's headings are made of dashes.
  for (int32_t titre : {8, 20, 25, 29, 32, 36, 41, 45, 48, 51, 54, 57, 75})
    EXPECT_EQ(ChampsFusionCourrierEleve()[size_t(titre)][0], '-') << titre;
}

// The communications and sent letters over the punishments' base, with the guardians, the
// dossiers, their elements and the sanctions.
class Communications : public essai::PunitionsDeTest {
 protected:
  // The hooks are copied before any table is initialised, because the initialisers below may
  // replace them and the teardown has to put back the earlier state. The dossier subjects come
  // before the dossiers, since a dossier names one of them.
  void InitialiserTables() override {
    crochetsDossier_ = CrochetsDossier();
    crochetsNatures_ = CrochetsNatureSanction();
    responsables_ = ServicesResponsable();
    absence_ = CrochetsAbsence();
    retard_ = CrochetsRetard();
    dispense_ = CrochetsDispense();
    essai::PunitionsDeTest::InitialiserTables();
    InitialiserResponsable();
    InitialiserObjetDossier();
    InitialiserDossier();
    InitialiserElementDossier();
    InitialiserSanction();
    InitialiserCommunication();
  }
  // Hooks and request families are shared by the whole process. They are put back after the base
  // teardown, which may still need the ones installed for the test.
  void TearDown() override {
    essai::PunitionsDeTest::TearDown();
    for (uint32_t famille : {0x260000u, 0x890000u, 0x8D0000u, 0x8E0000u, 0x8F0000u, 0x860000u})
      EnregistrerFamilleRequetes(famille, 0, nullptr);
    CrochetsDossier() = crochetsDossier_;
    CrochetsNatureSanction() = crochetsNatures_;
    ServicesResponsable() = responsables_;
    CrochetsAbsence() = absence_;
    CrochetsRetard() = retard_;
    CrochetsDispense() = dispense_;
  }
  // Calls the dispatcher without a network, after making the code the current request. The byte
  // returned is the answer: 1 when the request was carried out, 0 when its parameter names
  // nothing, as with ident 999999.
  static uint8_t Requete(uint32_t code, uint32_t parametre, const std::vector<uint8_t>& donnees = {}) {
    DefinirRequeteCourante(code);
    return TraiterRequeteRadirir(code, parametre, uint32_t(donnees.size()), donnees.data());
  }
  // Gives the table number, or 0 if the table refuses the record. Requests want the ident instead,
  // which the tests obtain with DonnerNumeroCommunication.
  static uint32_t Communication(uint32_t eleve, const std::string& interlocuteur = "M. DURAND") {
    TArticleCommunication c{};
    c.Eleve = eleve;
    c.Date = 46000;
    c.Interlocuteur.Ecrire(interlocuteur);
    return CreerCommunication(c) ? TableCommunication().NumeroCourant() : 0;
  }
  static TArticleCommunication Lire(uint32_t communication) {
    return CopieArticle<TArticleCommunication>(TableCommunication(), communication);
  }
  // Leaves the new letter current, which CreerCommunicationCourrierEnvoye relies on as it takes no
  // argument.
  static uint32_t Courrier(uint8_t genre, uint32_t destinataire, uint32_t lettreType = 0, const std::string& titre = "") {
    TArticleCourrierEnvoye c{};
    c.GenreDestinataire = genre;
    c.Destinataire = destinataire;
    c.Date = 46010;
    c.LettreType = lettreType;
    c.Titre.Ecrire(titre);
    return CreerCourrierEnvoye(c) ? TableCourrierEnvoye().NumeroCourant() : 0;
  }
  static TArticleCourrierEnvoye LireCourrier(uint32_t courrier) {
    return CopieArticle<TArticleCourrierEnvoye>(TableCourrierEnvoye(), courrier);
  }
  uint32_t Dossier(uint32_t eleve) {
    TArticleDossier d;
    InitialiserArticleDossier(d);
    d.NumeroEleve = eleve;
    d.NumeroObjetDossier = DonnerPremierObjetDossierDuGenre(GOD_Comportement);
    d.DateDossier = 46000;
    return TableDossier().Creer(OctetsArticle(d)) ? TableDossier().NumeroCourant() : 0;
  }
  // A failed ASSERT leaves this function but not its caller, hence the ASSERT_NO_FATAL_FAILURE
  // around the calls. A null result means success, and the message is read only on failure, when
  // the result exists.
  static void Classer(uint32_t dossier, uint8_t genre, uint32_t element) {
    IPtr<IResultat> r(CreerElementDossier(dossier, genre, element, false));
    ASSERT_FALSE(r && r->EstErreur()) << r->DonnerMessage();
  }
  // A student whose guardian record holds two persons.
  uint32_t EleveAvecResponsables(const std::string& nom) {
    TArticleResponsable r;
    InitialiserArticleResponsable(r);
    r.Personnes[0].Nom.Ecrire(nom);
    r.Personnes[0].Prenom.Ecrire("Marie");
    r.Personnes[1].Nom.Ecrire(nom);
    r.Personnes[1].Prenom.Ecrire("Luc");
    EXPECT_TRUE(TableResponsable().Creer(OctetsArticle(r)));
    const uint32_t responsable = TableResponsable().NumeroCourant();
    const uint32_t eleve = Eleve(nom);
    TArticleEleve e = CopieArticle<TArticleEleve>(TableEleve(), eleve);
    e.Responsables = responsable;
    EXPECT_TRUE(TableEleve().SurReference(eleve, [&] { return TableEleve().ModifierArticle(OctetsArticle(e)); }));
    return eleve;
  }

 private:
  TCrochetsDossier crochetsDossier_;
  TCrochetsNatureSanction crochetsNatures_;
  TServicesResponsable responsables_;
  TCrochetsAbsence absence_;
  TCrochetsRetard retard_;
  TCrochetsDispense dispense_;
};

TEST_F(Communications, AnOlderBaseReadsItsShortRecordsAndALostStudentIsClearedWithItsMessage) {
  const uint32_t eleve = Eleve("DURAND");
  TTableDomaine& t = TableCommunication();
  TypeVersion neuf;
  neuf.Majeur = 9;
  EXPECT_EQ(t.DonnerClassePourVersion(neuf), "TNetCommunication9_0_0");
  // The version chooses the file layout: 112 bytes for major version 9, against 168 in the current
  // one.
  EXPECT_EQ(t.DispositionDeVersion(neuf).Taille, 112);
  // The same record is read twice, once with the ident of an existing student and once with an
  // ident no student bears.
  for (const uint32_t identEleve : {TableEleve().DonnerIdent(eleve), 999999u}) {
    uint8_t ancien[112] = {};
    octets_le::EcrireU32(ancien, 41);
    octets_le::EcrireU32(ancien + 4, identEleve);
    octets_le::EcrireDouble(ancien + 8, 46000.5);
    EcrireTexteCourt(ancien + 32, 20, "Mme DURAND");
    // The first text takes a length byte and 20 characters from 32, so the second starts at 32 + 1
    // + 20 = 53. That one has room for 50 characters and ends before the flag at 53 + 1 + 50 =
    // 104.
    EcrireTexteCourt(ancien + 53, 50, "Appel\r\nsans suite");
    ancien[104] = 7;
    TArticleCommunication c{};
    t.VersMemoire(t.DispositionDeVersion(neuf), ancien, reinterpret_cast<uint8_t*>(&c), CM_Creation);
    TResultat* erreurs = t.PrendreErreursConversion();
    if (identEleve == 999999u) {
      // An unknown student does not make the conversion fail: the reference becomes 0 and one
      // message is kept for the caller to take.
      EXPECT_EQ(c.Eleve, 0u);
      ASSERT_NE(erreurs, nullptr);
      ASSERT_EQ(erreurs->NombreSousResultats(), 1);
      EXPECT_EQ(erreurs->SousResultat(0)->DonnerMessage(), "Eleve r\xE9" "f\xE9renc\xE9 inexistant");
      continue;
    }
    EXPECT_EQ(erreurs, nullptr);
    EXPECT_EQ(c.Eleve, eleve);
    EXPECT_EQ(+c.Date, 46000.5);
    EXPECT_EQ(c.Interlocuteur.Lire(), "Mme DURAND");
    EXPECT_EQ(c.Indicateur, 7);
    // Saved in the current layout: 168 bytes, the texts at 32 and 113, the flag at 164.
    ASSERT_TRUE(CreerCommunication(c));
    uint8_t courant[168];
    // Article() is the record CreerCommunication has just left current. Its first text now has
    // room for 80 characters, which moves the second to 32 + 1 + 80 = 113 and the flag to 113 + 1
    // + 50 = 164.
    ASSERT_TRUE(t.ArticleVersFichier(t.Article(), courant));
    EXPECT_EQ(octets_le::LireU32(courant + 4), identEleve);
    EXPECT_EQ(LireTexteCourt(courant + 32, 80), "Mme DURAND");
    EXPECT_EQ(LireTexteCourt(courant + 113, 50), "Appel\r\nsans suite");
    EXPECT_EQ(courant[164], 7);
    // Works on the current communication and turns the CR LF pair into a single space.
    EXPECT_EQ(DonnerCommentaireCommunicationSurUneLigne(), "Appel sans suite");
  }
}

TEST_F(Communications, ALettersCommunicationLosesItWhenTheLetterGoesAndOnlyStudentsLettersMakeOne) {
  const uint32_t eleve = Eleve("DURAND");
  const uint32_t courrier = Courrier(GDC_Eleve, eleve, 0, "Convocation");
  ASSERT_NE(courrier, 0u);
  // Builds the communication from the current letter: its recipient becomes the student, its date
  // is kept and its title serves as the interlocutor.
  ASSERT_TRUE(CreerCommunicationCourrierEnvoye());
  const uint32_t communication = TableCommunication().NumeroCourant();
  EXPECT_EQ(Lire(communication).CourrierEnvoye, courrier);
  EXPECT_EQ(Lire(communication).Eleve, eleve);
  EXPECT_EQ(+Lire(communication).Date, 46010);
  EXPECT_EQ(Lire(communication).Interlocuteur.Lire(), "Convocation");
  EXPECT_EQ(CompterCommunicationsEleve(eleve, true), 1u);
  // The new letter is accepted and becomes the current one, but its recipient is a guardian, so no
  // communication can be made from it.
  ASSERT_NE(Courrier(GDC_Responsable, 0), 0u);
  EXPECT_FALSE(CreerCommunicationCourrierEnvoye());
  EXPECT_EQ(Requete(0x808F0300, DonnerNumeroCourrierEnvoye(courrier)), 1);
  EXPECT_FALSE(TableCourrierEnvoye().Existe(courrier));
  ASSERT_TRUE(LireCommunication(communication));
  EXPECT_EQ(Lire(communication).CourrierEnvoye, 0u);
  // With true, only communications that still have a letter are counted. The letter is gone and
  // the communication stays, hence 0 here and 1 with false.
  EXPECT_EQ(CompterCommunicationsEleve(eleve, true), 0u);
  EXPECT_EQ(CompterCommunicationsEleve(eleve, false), 1u);
}

TEST_F(Communications, DeletingOneTakesItFromEveryDossierUnlessAskedToLeaveTheElements) {
  const uint32_t eleve = Eleve("DURAND");
  const uint32_t premier = Dossier(eleve), second = Dossier(eleve);
  const uint32_t avecElements = Communication(eleve), sansElements = Communication(eleve);
  // Two communications in two dossiers make four elements, two for each communication.
  for (uint32_t dossier : {premier, second})
    for (uint32_t c : {avecElements, sansElements}) ASSERT_NO_FATAL_FAILURE(Classer(dossier, GED_Communication, c));
  EXPECT_EQ(Requete(0x80860300, DonnerNumeroCommunication(avecElements)), 1);
  EXPECT_FALSE(LireCommunication(avecElements));
  EXPECT_EQ(CompterElementsDeElement(GED_Communication, avecElements), 0u);
  // Code 0303 deletes the communication but not its elements, so both can still be counted under
  // its former number, whereas 0300 above left none.
  EXPECT_EQ(Requete(0x80860303, DonnerNumeroCommunication(sansElements)), 1);
  EXPECT_FALSE(LireCommunication(sansElements));
  EXPECT_EQ(CompterElementsDeElement(GED_Communication, sansElements), 2u);
  EXPECT_TRUE(EstDossier(premier) && EstDossier(second));
  EXPECT_EQ(Requete(0x80860300, 999999), 0);
}

TEST_F(Communications, AnSMSAboutAFiledPunishmentGivesOneCommunicationPerGuardianFiledInItsDossier) {
  const uint32_t eleve = EleveAvecResponsables("MARTIN");
  // Both punishments belong to the same student and differ only in that the first is filed in a
  // dossier.
  const uint32_t classee = Punition(Modele(eleve, Nature(GNP_Retenue)));
  const uint32_t libre = Punition(Modele(eleve, Nature(GNP_Retenue)));
  TableDossier().Parcourir([] { return TableDossier().Supprimer(); });  // an automatic subject may have opened some
  const uint32_t dossier = Dossier(eleve);
  ASSERT_NO_FATAL_FAILURE(Classer(dossier, GED_Punition, classee));
  ASSERT_TRUE(TableEleve().SurReference(eleve, [] { return true; }));
  // The call that gives a guardian's name takes a rank but no student, so the student's record has
  // to be loaded beforehand.
  LireArticleXi(TableEleve().Xi(), eleve);
  // The choices count from 0. The filed punishment gives one communication for each of the two
  // persons and the other gives none, hence 2 and not 4.
  const TCommunicationsSMS faites = CreerCommunicationsSMSPunitions(0, {classee, libre}, {0, 1});
  ASSERT_EQ(faites.Communications.size(), 2u);
  ASSERT_EQ(faites.Elements.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const uint32_t c = faites.Communications[i];
    std::string nom;
    // Ranks start at 1 here while the choices start at 0, so choice 0 is compared with rank 1,
    // Marie.
    DonnerCivilitePrenomNomResponsableEleve(int32_t(i) + 1, nom);
    EXPECT_EQ(Lire(c).Interlocuteur.Lire(), nom);
    EXPECT_NE(nom.find(i == 0 ? "Marie" : "Luc"), std::string::npos);
    EXPECT_EQ(Lire(c).Eleve, eleve);
    ASSERT_EQ(CompterElementsDeElement(GED_Communication, c), 1u);
    // The two result lists run in parallel: element i files communication i in the dossier that
    // already holds the punishment.
    const auto e = CopieArticle<TArticleElementDossier>(TableElementDossier(), faites.Elements[i]);
    EXPECT_EQ(e.NumeroDossier, dossier);
    EXPECT_EQ(e.NumeroElement, c);
  }
  // A choice above 2 reaches nobody; a punishment filed nowhere files nothing.
  EXPECT_EQ(CreerCommunicationsSMSPunitions(0, {classee}, {3, 0}).Communications.size(), 1u);
  EXPECT_TRUE(CreerCommunicationsSMSPunitions(0, {libre}, {0, 1}).Communications.empty());
  // A student without guardians gets none.
  const uint32_t seul = Eleve("SEUL");
  LireArticleXi(TableEleve().Xi(), seul);
  EXPECT_TRUE(CreerCommunicationsSMSSanctions(0, {1}, {0}).Communications.empty());
}

TEST_F(Communications, AListDeletionKeepsOnlyTheNumberThatNamedNothing) {
  const uint32_t eleve = Eleve("DURAND");
  const uint32_t dossier = Dossier(eleve);
  const uint32_t premiere = Communication(eleve), seconde = Communication(eleve);
  ASSERT_NO_FATAL_FAILURE(Classer(dossier, GED_Communication, premiere));
  TListeNumerosLocale liste;
  // The list takes table numbers, not idents. The unknown 9999 sits between two real ones to show
  // that the deletion goes on past it.
  for (uint32_t n : {premiere, 9999u, seconde}) AjouterEnFinDeListeNumeros(n, liste.liste);
  SupprimerListeCommunications(liste.liste);
  EXPECT_EQ(DonnerNombreCommunication(), 0u);
  EXPECT_EQ(CompterElementsDeElement(GED_Communication, premiere), 0u);
  EXPECT_TRUE(EstDossier(dossier));
  // The list is changed in place: numbers that were deleted leave it and the one that was not
  // found remains. Its elements are counted from 1.
  ASSERT_EQ(liste.liste.nombre, 1u);
  EXPECT_EQ(DonnerElementListeNumeros(liste.liste, 1), 9999u);
}

TEST_F(Communications, AnOlderSentLetterTakesItsRecipientsLetterKindAndAKindNamingNoTableHoldsNoRecipient) {
  const uint32_t eleve = Eleve("DURAND");
  const uint32_t identEleve = TableEleve().DonnerIdent(eleve);
  TTableDomaine& t = TableCourrierEnvoye();
  TypeVersion neuf;
  neuf.Majeur = 9;
  // Without a letter type, the letter's kind follows from the recipient's: 12 for a guardian, 10
  // for a student, 18 for GDC_Agent2. With letter type 5 it stays 0. Kinds 9 and 0x80 name no
  // table, so their recipient becomes 0 although the bytes hold a valid student ident.
  const struct {
    uint8_t genre;
    uint32_t destinataire, lettreType;
    uint8_t genreCourrier;
    uint32_t numero;
  } cas[] = {{GDC_Responsable, 0, 0, 12, 0},  {GDC_Responsable, 0, 5, 0, 0},  {GDC_Eleve, identEleve, 0, 10, eleve},
             {GDC_Agent2, 0, 0, 18, 0},       {9, identEleve, 0, 0, 0},       {0x80, identEleve, 0, 0, 0}};
  for (const auto& c : cas) {
    uint8_t fichier[96] = {};
    octets_le::EcrireU32(fichier + 4, 12);
    fichier[8] = c.genre;
    octets_le::EcrireU32(fichier + 12, c.destinataire);
    octets_le::EcrireU32(fichier + 24, c.lettreType);
    // None of the expected kinds is 99, so this value must not end up in GenreCourrier.
    fichier[92] = 99;
    TArticleCourrierEnvoye a{};
    t.VersMemoire(t.DispositionDeVersion(neuf), fichier, reinterpret_cast<uint8_t*>(&a), CM_Creation);
    EXPECT_EQ(a.GenreCourrier, c.genreCourrier) << int(c.genre) << " " << c.lettreType;
    EXPECT_EQ(a.Destinataire, c.numero) << int(c.genre);
    EXPECT_EQ(a.LettreType, c.lettreType);  // no unit serves the letter types: the ident stays
    uint8_t ecrit[96];
    ASSERT_TRUE(t.ArticleVersFichier(reinterpret_cast<uint8_t*>(&a), ecrit));
    // Writing turns the table number back into the ident, and a recipient dropped on reading is
    // written as 0. The recipient's kind survives the round trip, even 9 or 0x80.
    EXPECT_EQ(octets_le::LireU32(ecrit + 12), c.numero == 0 ? 0u : identEleve);
    EXPECT_EQ(ecrit[8], c.genre);
  }
  t.PrendreErreursConversion();
}

TEST_F(Communications, SentLetterRequestsTheLetterTypesRemovalAndTheDeletionsByRecipient) {
  EXPECT_EQ(Requete(0x808F0000, 0), 1);
  EXPECT_EQ(DonnerNombreCourrierEnvoye(), 0u);
  const uint32_t eleve = Eleve("DURAND"), autre = Eleve("MARTIN");
  TArticleCourrierEnvoye c{};
  c.GenreDestinataire = GDC_Eleve;
  c.Destinataire = eleve;
  c.LettreType = 5;
  std::vector<uint8_t> fichier(96);
  // A creation request carries the record in its file form, so the student's number has to become
  // an ident before it is sent.
  ASSERT_TRUE(TableCourrierEnvoye().ArticleVersFichier(OctetsArticle(c), fichier.data()));
  EXPECT_EQ(Requete(0x808F0100, 0, fichier), 1);
  const uint32_t cinq = Courrier(GDC_Eleve, autre, 5), six = Courrier(GDC_Eleve, eleve, 6);
  // One letter came from the request, with type 5 for the first student. The two others have type
  // 5 for the second student and type 6 for the first.
  ASSERT_EQ(DonnerNombreCourrierEnvoye(), 3u);
  RetirerLettreTypeCourriersEnvoyes(5);
  uint32_t restants = 0;
  ParcourirCourriersEnvoyes([&restants] { return restants += CourrierEnvoyeCourant().LettreType == 5 ? 1 : 0, false; });
  EXPECT_EQ(restants, 0u);
  EXPECT_EQ(LireCourrier(cinq).LettreType, 0u);
  EXPECT_EQ(LireCourrier(six).LettreType, 6u);
  EXPECT_EQ(CompterCourriersEnvoyesEleve(eleve), 2u);
  // A deleted student's letters go with him.
  ServicesEleve().DonneesEleveSupprimees.Executer(eleve, false);
  EXPECT_EQ(CompterCourriersEnvoyesEleve(eleve), 0u);
  EXPECT_EQ(DonnerNombreCourrierEnvoye(), 1u);
  EXPECT_EQ(Requete(0x808F0301, 0), 1);
  EXPECT_EQ(DonnerNombreCourrierEnvoye(), 0u);
}

TEST_F(Communications, AMonoFileLetterTheTableRefusesIsLeftOutAndTheLoadGoesOn) {
  std::vector<uint8_t> octets;
  // The second record repeats ident 7, which the table refuses. The third shows that the reader
  // still advances by a whole record of 96 bytes and stays aligned.
  for (const auto& [ident, titre] : {std::pair{7u, "Premier"}, std::pair{7u, "Double"}, std::pair{8u, "Suivant"}}) {
    uint8_t fichier[96] = {};
    octets_le::EcrireU32(fichier + 4, ident);
    fichier[8] = GDC_Responsable;
    EcrireTexteCourt(fichier + 28, 50, titre);
    octets.insert(octets.end(), fichier, fichier + 96);
  }
  TFluxMemoire flux(std::string(octets.begin(), octets.end()));
  TypeVersion dix;
  dix.Majeur = 10;
  // The count covers the records in the stream, the refused one included.
  DonnerTableMonoFichier(".ENV")->Lire(flux, 3, dix);
  EXPECT_FALSE(EstLectureFichierEchouee());
  ASSERT_EQ(DonnerNombreCourrierEnvoye(), 2u);
  ASSERT_TRUE(RechercherCourrierEnvoye(8));
  EXPECT_EQ(CourrierEnvoyeCourant().Titre.Lire(), "Suivant");
  // The refusal leaves one error on the table without marking the read as failed. A clash between
  // absences, by contrast, stops the load with an exception.
  TResultat* erreurs = TableCourrierEnvoye().PrendreErreursConversion();
  ASSERT_NE(erreurs, nullptr);
  EXPECT_EQ(erreurs->NombreSousResultats(), 1);
}

// ---------------------------------------------------------------- requests on loopback

class CommunicationsServies : public essai::DossiersServisDeTest {
 protected:
  CommunicationsServies() : DossiersServisDeTest("communications-boucle") {}
  // Both sets of hooks are copied before the initialisation that may change them, so that the
  // teardown can restore them.
  void InitialiserTables() override {
    responsable_ = ServicesResponsable();
    professeur_ = CrochetsProfesseur();
    InitialiserCommunication();
  }
  void TearDown() override {
    essai::DossiersServisDeTest::TearDown();
    for (uint32_t famille : {0x8F0000u, 0x860000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
    ServicesResponsable() = responsable_;
    CrochetsProfesseur() = professeur_;
  }
  std::vector<uint8_t> Requete(uint32_t code, uint32_t parametre, size_t notices) {
    return RequeteServie(code, parametre, {}, notices);
  }

 private:
  TServicesResponsable responsable_;
  TCrochetsProfesseur professeur_;
};

TEST_F(CommunicationsServies, ADeletionTakesTheDossierElementsOrLeavesThemAndTheOtherClientHearsEachChange) {
  const uint32_t eleve = Eleve("DURAND");
  std::vector<uint32_t> dossiers, communications;
  for (int i = 0; i < 2; ++i) {
    TArticleDossier d;
    InitialiserArticleDossier(d);
    d.NumeroEleve = eleve;
    d.NumeroObjetDossier = DonnerPremierObjetDossierDuGenre(GOD_Comportement);
    ASSERT_TRUE(TableDossier().Creer(OctetsArticle(d)));
    dossiers.push_back(TableDossier().NumeroCourant());
    TArticleCommunication c{};
    c.Eleve = eleve;
    ASSERT_TRUE(CreerCommunication(c));
    communications.push_back(TableCommunication().NumeroCourant());
  }
  for (uint32_t dossier : dossiers)
    for (uint32_t c : communications) {
      IPtr<IResultat> r(CreerElementDossier(dossier, GED_Communication, c, false));
      ASSERT_FALSE(r && r->EstErreur());
    }
  // The clients connect once the records exist, so the creations above send them nothing and the
  // notices count from the first deletion.
  ASSERT_NO_FATAL_FAILURE(Connecter());
  // Its two elements, then itself.
  EXPECT_EQ(Requete(0x80860300, DonnerNumeroCommunication(communications[0]), 3), std::vector<uint8_t>{1});
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Notice(i)[0], CM_Suppression);
  EXPECT_EQ(CompterElementsDeElement(GED_Communication, communications[0]), 0u);
  // The notice count is cumulative. The first deletion sent 2 + 1 = 3, and this one leaves the
  // elements alone and adds a single notice, which makes 4.
  EXPECT_EQ(Requete(0x80860303, DonnerNumeroCommunication(communications[1]), 4), std::vector<uint8_t>{1});
  EXPECT_EQ(CompterElementsDeElement(GED_Communication, communications[1]), 2u);
  EXPECT_EQ(DonnerNombreCommunication(), 0u);
  EXPECT_TRUE(EstDossier(dossiers[0]) && EstDossier(dossiers[1]));
}

}  // namespace
}  // namespace korvale
