// SMS to the people of a list: the source each list starts from, the text's limits, and the
// sending to guardian persons: nothing to send, a refused confirmation, the dialog's text
// composed for each person and sent through the gateway peer.
#include "messaging/sms/KorEditionEtEnvoiSMS.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "domain/structure/KorResponsableRecherches.h"
#include "domain/reference/KorParametresBase.h"
#include "messaging/sms/KorLancementSMS.h"
#include "messaging/sms/KorListeResponsables.h"
#include "messaging/sms/KorSMS.h"
#include "messaging/sms/KorSMSType.h"
#include "tests/domain/structure/ResponsableDeTest.h"
#include "tests/messaging/sms/PasserelleDeTest.h"
#include "tests/platform/AfficheurMessagesDeTest.h"

namespace korvale {
namespace {

TEST(EditionSMS, TheSourceFollowsWhatTheListHolds) {
  // Selected rows win over the rest: one row beats two selected classes, and four rows beat an
  // extraction, both giving 0. Teachers give 5 with rows and 6 without. The second argument of the
  // call, 2 here, is the earlier source that the last case falls back on.
  const struct {
    TListeSMS Liste;
    uint32_t Lignes, Classes;
    bool Extraction;
    int32_t Source;
  } cas[] = {
      {TListeSMS::Classes, 0, 2, false, 3},  // two classes selected, no student row
      {TListeSMS::Classes, 1, 2, false, 0},  {TListeSMS::Classes, 0, 0, false, 2},
      {TListeSMS::Groupes, 0, 1, false, 4},  {TListeSMS::Professeurs, 0, 0, false, 6},
      {TListeSMS::Professeurs, 3, 0, false, 5}, {TListeSMS::Responsables, 0, 0, false, 8},
      {TListeSMS::Personnels, 2, 0, false, 11}, {TListeSMS::MaitresDeStage, 0, 0, false, 10},
      {TListeSMS::Eleves, 0, 0, true, 1},    {TListeSMS::Eleves, 4, 0, true, 0},
      {TListeSMS::Eleves, 0, 0, false, 2},   // neither: the earlier source is kept
  };
  for (const auto& c : cas) {
    TEtatListeSMS etat;
    etat.Liste = c.Liste;
    etat.LignesSelectionnees = c.Lignes;
    etat.ClassesSelectionnees = c.Classes;
    etat.AvecExtraction = c.Extraction;
    EXPECT_EQ(ChoisirSourceDestinatairesSMS(etat, 2), c.Source) << int(c.Liste) << " " << c.Lignes;
  }
  // A single record gives source 0 whatever the list: teachers without selected rows would
  // otherwise give 6, as in the table.
  TEtatListeSMS seul;
  seul.UnSeulArticle = true;
  seul.Liste = TListeSMS::Professeurs;
  EXPECT_EQ(ChoisirSourceDestinatairesSMS(seul), 0);
  EXPECT_EQ(SourceDuBoutonSMS(TListeSMS::Professeurs, 1), 6);
  EXPECT_EQ(SourceDuBoutonSMS(TListeSMS::Groupes, 0), 4);
  EXPECT_EQ(SourceDuBoutonSMS(TListeSMS::Classes, 2), 0);
}

TEST(EditionSMS, ATextHoldsOneTo160Characters) {
  // 0 accepts the text, 1 means empty and 2 too long; 160 is the last accepted length. The
  // accepting code has an empty message.
  EXPECT_EQ(VerifierTexteSMS(std::string(160, 'a')), 0);
  EXPECT_EQ(VerifierTexteSMS(std::string(161, 'a')), 2);
  EXPECT_EQ(VerifierTexteSMS(""), 1);
  EXPECT_EQ(MessageTexteSMS(0), "");
}

// The fixture replaces the three outside parties of a sending: a hook plays the edit dialog, a
// recorder answers the messages, and a test peer plays the gateway in the tests that reach it.
class EnvoiSMSResponsables : public essai::Responsable {
 protected:
  void AvantBase() override {
    essai::Responsable::AvantBase();
    InitialiserSMSType();
    InitialiserSMS();
    InitialiserListeResponsables();
  }
  void SetUp() override {
    essai::Responsable::SetUp();
    DefinirAfficheurMessages(&afficheur);
    registre = std::make_unique<TBaseRegistre>(dossier / "registre");
    // The dialog's input is copied before the text is filled in, so `edition` shows what the
    // sender prepared, with its counts, and stays at its defaults when no dialog opens. The
    // returned 1 lets the sending go on to its confirmation.
    CrochetEditerSMS().Installer("essai", [this](TEditionSMS& e) {
      edition = e;
      e.Texte = "Bonjour \xAB" "Nom du responsable\xBB";
      return resultat;
    });
  }
  // The hook captures the fixture, so it is removed before the fixture goes away. The gateway peer
  // was built on the registry and is destroyed before it, and the message display is detached
  // because it points to a member.
  void TearDown() override {
    CrochetEditerSMS().Retirer("essai");
    passerelle.reset();
    registre.reset();
    DetruireTableResponsables();
    DefinirAfficheurMessages(nullptr);
    essai::Responsable::TearDown();
  }
  // A record of two persons taking SMS on these mobiles.
  void Creer(const std::string& portable1, const std::string& portable2) {
    TArticleResponsable r = ModeleResponsable("MARTIN", "Paul", "DURAND", "Lea");
    // PersonneResponsable gives access to the person inside `r`, so these writes are part of the
    // record created below.
    for (auto [rang, portable] : {std::pair{1, portable1}, std::pair{2, portable2}}) {
      TPersonneResponsable& p = PersonneResponsable(r, rang);
      p.IndicatifPortable.Ecrire("+33");
      p.TelephonePortable.Ecrire(portable);
      p.DestinataireSMS = 1;
    }
    // A failed ASSERT in this helper only leaves the helper; the calling test carries on.
    ASSERT_NE(CreerResponsableEssai(r), 0u);
  }
  // With no selected row, the state asks for the whole guardians list.
  TEtatListeSMS Etat() const {
    TEtatListeSMS etat;
    etat.Liste = TListeSMS::Responsables;
    return etat;
  }

  std::unique_ptr<TBaseRegistre> registre;
  std::unique_ptr<essai::TPasserelleDeTest> passerelle;
  essai::TAfficheurMessagesDeTest afficheur;
  TEditionSMS edition;
  int32_t resultat = 1;
};

TEST_F(EnvoiSMSResponsables, NothingToSendOrARefusedConfirmationSendsAndRecordsNothing) {
  // A number that is too short and an empty one: neither person can be sent anything, so the
  // sending stops at a message before the dialog.
  Creer("06", "");
  ConstruireListeResponsables();
  EXPECT_FALSE(EnvoyerSMSResponsables(Etat(), *registre));
  EXPECT_EQ(edition.NombreDestinataires, 0u);  // no dialog
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_EQ(afficheur.messages[0], "Aucun SMS ne peut \xEAtre envoy\xE9 aux responsables.");

  // The first record stays in the base, so the list now holds four persons: two usable numbers to
  // send to and two bad ones. The confirmation counts only the 2 that can be sent.
  Creer("0612345678", "0698765432");
  ConstruireListeResponsables();
  afficheur.Reponse = [](const std::string&) { return 7; };  // no
  // The dialog has already run when the confirmation is refused, which is why `edition` is filled
  // although nothing is sent.
  EXPECT_FALSE(EnvoyerSMSResponsables(Etat(), *registre));
  EXPECT_EQ(edition.NombreDestinataires, 4u);
  EXPECT_EQ(edition.Comptes.AEnvoyer, 2u);
  EXPECT_EQ(edition.Comptes.MauvaisNumero, 2u);
  EXPECT_EQ(afficheur.messages.back(), "Confirmez-vous l'envoi de 2 SMS ?");
  EXPECT_EQ(DonnerNombreSMS(), 0u);
}

TEST_F(EnvoiSMSResponsables, TheSelectedPersonsGetTheTextComposedForEach) {
  // The last argument is the peer's reply: "0" makes the sending succeed, while the tests below
  // use "2" for a refusal.
  passerelle = std::make_unique<essai::TPasserelleDeTest>(dossier / "passerelle.log", *registre, "0");
  ASSERT_TRUE(passerelle->Pret());
  Creer("0612345678", "0698765432");
  ConstruireListeResponsables({2});  // MARTIN Paul, after DURAND Lea
  TEtatListeSMS etat = Etat();
  // The row count in the state has to agree with the selection made when the list was built.
  etat.LignesSelectionnees = 1;
  afficheur.Reponse = [](const std::string&) { return reponseOui; };
  EXPECT_TRUE(EnvoyerSMSResponsables(etat, *registre));
  EXPECT_EQ(edition.Genre, GES_Responsables);
  EXPECT_EQ(edition.NombreDestinataires, 1u);
  const std::vector<essai::TRequeteRecue> requetes = passerelle->Requetes();
  ASSERT_EQ(requetes.size(), 1u);
  ASSERT_EQ(requetes[0].SMS.size(), 1u);
  // The field in the dialog's text is replaced by this person's own name before the request
  // leaves.
  EXPECT_EQ(requetes[0].SMS[0][2], "Bonjour MARTIN");
  EXPECT_EQ(DonnerNombreSMS(), 1u);
}

// The students' sending notes the discipline records only once the gateway took the SMS: a
// refused sending leaves nothing marked.
TEST_F(EnvoiSMSResponsables, DisciplineIsNotedOnlyAfterASuccessfulSending) {
  Creer("0612345678", "0698765432");
  TArticleEleve eleve = Modele("MARTIN", "Lou");
  // Creer leaves its record current, and that is how the student gets linked to these two
  // guardians; the link must be read before another record is created.
  eleve.Responsables = responsables->NumeroCourant();
  const uint32_t lou = table->DonnerReference(essai::Eleve::Creer(eleve));
  // Puts the shared hooks back at the end of the test, so the lambdas below, which refer to its
  // local variables, do not outlive it.
  TRestaurationCrochets<TCrochetsEditionSMS> restauration(CrochetsEditionSMS());
  // The student is supplied only for source 0, the one chosen for selected rows, so any other
  // source would find no recipient.
  CrochetsEditionSMS().Destinataires.Installer("essai", [lou](int32_t source) {
    return source == 0 ? std::vector<uint32_t>{lou} : std::vector<uint32_t>{};
  });
  CrochetsEditionSMS().RecapDisciplineCourant.Installer("essai", [] { return true; });
  std::vector<std::vector<int32_t>> notes;
  CrochetsEditionSMS().NoterDansDiscipline.Installer(
      "essai", [&](uint32_t, uint32_t, const std::vector<int32_t>& personnes) { notes.push_back(personnes); });
  afficheur.Reponse = [](const std::string&) { return reponseOui; };
  TEtatListeSMS etat;
  etat.LignesSelectionnees = 1;
  // The refusal comes first: `notes` is kept across both passes and must still be empty after "2",
  // then hold one entry after "0".
  for (const char* reponse : {"2", "0"}) {
    SCOPED_TRACE(reponse);
    // Destroying the old peer first matters: make_unique alone would build the new one on the same
    // log and registry while the old one still lived.
    passerelle.reset();
    passerelle = std::make_unique<essai::TPasserelleDeTest>(dossier / "passerelle.log", *registre, reponse);
    ASSERT_TRUE(passerelle->Pret());
    const bool envoye = EnvoyerSMSEleves(etat, *registre);
    EXPECT_EQ(envoye, reponse == std::string("0"));
    EXPECT_EQ(notes.size(), envoye ? 1u : 0u);
  }
  ASSERT_EQ(notes.size(), 1u);
  // One note names both persons of the guardians record by their rank.
  EXPECT_EQ(notes[0], (std::vector<int32_t>{1, 2}));
}

// The launch of school-life rows: rows without type hide the second choice and wait for a
// chosen type; two rows of one student with one type give one SMS per guardian person; the
// records are marked only after a sending that succeeded.
TEST_F(EnvoiSMSResponsables, LaunchedRowsGroupByStudentAndTypeAndMarkOnlyAfterSuccess) {
  ASSERT_TRUE(RechercherSMSTypeParLibelle("Absence", CST_Responsables));
  const uint32_t absence = TableSMSType().NumeroCourant();
  // A row holds the student, the SMS type (0 for none) and the number of the record to mark. Two
  // students without type still make one entry, counting 2.
  const std::vector<TLigneLancementSMS> sansType = {{1, 0, 10}, {2, 0, 11}};
  std::vector<TEntreeLancementSMS> entrees = ConstruireTypesSMSLancement(sansType);
  ASSERT_EQ(entrees.size(), 1u);
  EXPECT_EQ(entrees[0].Nombre, 2u);
  EXPECT_EQ(entrees[0].Libelle, "A choisir");
  TChoixLancementSMS choix;
  TAffichageLancementSMS a = ActualiserLancementSMS(entrees, choix);
  EXPECT_FALSE(a.TypeADefinirVisible);
  EXPECT_FALSE(a.Envoyable);
  choix.TypePourSansType = absence;
  // The chosen type makes the launch possible, and passing it to the construction also replaces "A
  // choisir" by its label.
  EXPECT_TRUE(ActualiserLancementSMS(ConstruireTypesSMSLancement(sansType, absence), choix).Envoyable);
  EXPECT_EQ(ConstruireTypesSMSLancement(sansType, absence)[0].Libelle, "Absence");
  entrees = ConstruireTypesSMSLancement({{1, absence, 12}, {1, 0, 13}});
  ASSERT_EQ(entrees.size(), 2u);
  EXPECT_EQ(entrees[0].SMSType, 0u);  // the entry without type first
  // Unlike rows that all lack a type, a mixed launch can be sent before any choice is made.
  EXPECT_TRUE(ActualiserLancementSMS(entrees, TChoixLancementSMS{}).Envoyable);

  Creer("0612345678", "0698765432");
  TArticleEleve eleve = Modele("MARTIN", "Lou");
  eleve.Responsables = responsables->NumeroCourant();
  const uint32_t lou = table->DonnerReference(essai::Eleve::Creer(eleve));
  ParametresBase().NumeroEtablissement.Ecrire("0750001A");
  EXPECT_TRUE(VerifierNumeroEtablissementSMS());
  // Two records of one student with the same type: they form one group, which keeps both numbers,
  // 21 and 22, for marking.
  const std::vector<TLigneLancementSMS> absences = {{lou, absence, 21}, {lou, absence, 22}};
  for (const char* reponse : {"2", "0"}) {
    SCOPED_TRACE(reponse);
    passerelle.reset();
    passerelle = std::make_unique<essai::TPasserelleDeTest>(dossier / "passerelle.log", *registre, reponse);
    ASSERT_TRUE(passerelle->Pret());
    // Declared inside the loop so that each reply starts with nothing marked.
    std::vector<TGroupeLancementSMS> marques;
    const bool envoye = EnvoyerSMSLancement(absences, {}, [&](const auto& g) { marques = g; }, *registre);
    EXPECT_EQ(envoye, reponse == std::string("0"));
    if (!envoye) {
      EXPECT_TRUE(marques.empty());
      EXPECT_EQ(DonnerNombreSMS(), 0u);
      continue;
    }
    ASSERT_EQ(marques.size(), 1u);
    EXPECT_EQ(marques[0].Lignes, (std::vector<uint32_t>{21, 22}));
    EXPECT_EQ(marques[0].Personnes, (std::vector<int32_t>{1, 2}));
    // The SMS are summed over the requests, so the test does not depend on how they are split. Two
    // are expected, one per guardian person, where ungrouped rows would give four.
    size_t sms = 0;
    for (const auto& r : passerelle->Requetes()) sms += r.SMS.size();
    EXPECT_EQ(sms, 2u);
  }
}

}  // namespace
}  // namespace korvale
