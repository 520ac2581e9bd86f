// The letters and SMS of the student attendance list: the due date's texts, the letter columns of
// an event that already has its letter, the SMS cells of a student without guardian, and the SMS
// sent at once through the test gateway (accepted, refused, with nothing to send).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorSequenceGrille.h"
#include "domain/schoollife/KorActionDeSuivi.h"
#include "domain/schoollife/KorNatureSanction.h"
#include "domain/schoollife/KorSuivi.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorResponsable.h"
#include "domain/structure/KorResponsableOperations.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "messaging/letters/KorLettreType.h"
#include "messaging/sms/KorSMS.h"
#include "messaging/sms/KorSMSType.h"
#include "platform/AffichageMessage.h"
#include "platform/BaseRegistre.h"
#include "screens/InitialisationEcrans.h"
#include "screens/attendance/EcnAffGrilleAbsRetEleve.h"
#include "screens/attendance/EcnAffRecapAbsRet.h"
#include "screens/attendance/EcnEtatAbsRet.h"
#include "screens/attendance/KorCourriersAbsRet.h"
#include "screens/general/EcnSelection.h"
#include "screens/general/RegistresFiches.h"
#include "tests/domain/schoollife/PunitionsDeTest.h"
#include "tests/domain/schoollife/RetardsDeTest.h"
#include "tests/messaging/sms/PasserelleDeTest.h"
#include "tests/screens/attendance/GrilleAbsenceDeTest.h"
#include "tests/screens/general/ChoixSelectionDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/grids/GrilleZoom.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

TEST(CourriersAbsRet, DueDatesAndLetterKinds) {
  const struct {
    double echeance;
    std::string texte;
  } textes[] = {{0, ""}, {1.0, "Imm\xE9" "diat"}, {EncoderDate(2009, 2, 3), "03/02/09"}};
  for (const auto& c : textes) EXPECT_EQ(TexteEcheanceLigne(c.echeance), c.texte) << c.echeance;
  const TDateTime aujourdhui = EncoderDate(2008, 12, 1);
  EXPECT_EQ(DateProposeeEcheance(0, aujourdhui), aujourdhui);
  EXPECT_EQ(DateProposeeEcheance(1.0, aujourdhui), aujourdhui);  // "at once" proposes today
  EXPECT_EQ(DateProposeeEcheance(EncoderDate(2008, 11, 3), aujourdhui), aujourdhui);
  EXPECT_EQ(DateProposeeEcheance(EncoderDate(2008, 12, 8), aujourdhui), EncoderDate(2008, 12, 8));
  const struct {
    uint8_t ligne;
    uint32_t categories;
    uint8_t suivi;
  } genres[] = {{glaAbsence, 3, 0}, {glaRetard, 5, 1}, {glaAbsenceRepas, 0x80001, 3}, {glaAbsenceInternat, 0x100001, 4},
                {glaExclusion, 0, 0xFF}};
  for (const auto& c : genres) {
    EXPECT_EQ(CategoriesLettreTypeLigneAbsRet(c.ligne), c.categories) << int(c.ligne);
    EXPECT_EQ(GenreSuiviLigneAbsRet(c.ligne), c.suivi) << int(c.ligne);
  }
}

// The attendance page of the absence tests' calendar (today 01/12/2008), for a user with the
// letters and SMS rights, its student DURAND having one absence.
class CourriersSMSPage : public essai::RetardsDeTest {
 protected:
  void AvantBase() override {
    RetardsDeTest::AvantBase();
    essai::InitialiserTablesSaisieGrilleDeTest();
    InitialiserSequenceGrille();
    InitialiserResponsable();
    InitialiserLettreType();
    InitialiserSMSType();
    InitialiserSMS();
  }
  void SetUp() override {
    RetardsDeTest::SetUp();
    InitialiserComposantsUI();
    InitialiserEcrans();
    CalendrierDeTest();
    essai::DefinirGrilleHoraireDeTest(60, 10, 5, 5);
    essai::ViderGrilleAbsenceDeTest();
    CreerArticlesParDefautNatureSanction();
    essai::AfficherSemaines({2});
    horloge.maintenant = EncoderDate(2008, 12, 1);
    DefinirHorlogeCalendrier(&horloge);
    DefinirAfficheurMessages(&afficheur);
    DefinirRacineRegistre(dossier / "registre");
    ClasseLargeurFenetre = ClasseHauteurFenetre = 5;  // a window of 1100 to 1300 pixels
    TDroitsAdministration d;
    d.AccesAbsences = d.SaisieAbsence = 1;
    d.AutoriserPublipostage = d.AutoriserSMS = 1;
    ModifierDroitsSession(d);
    eleve = NouvelEleve("DURAND");
    absence = NouvelleAbsence(eleve, 70, 71, NouveauMotif("Maladie"));
    ParametresBase().NumeroEtablissement.Ecrire("0750001A");
    ASSERT_TRUE(RechercherSMSTypeParLibelle("Absence", CST_Responsables));
    smsAbsence = TableSMSType().NumeroCourant();
    CreerFicheSelection();
  }
  void TearDown() override {
    passerelle.reset();
    if (FicheGrilleAbsRetEleve) FermerGrilleAbsRetEleve();
    LibererFichesALiberer();
    FicheGrilleAbsRetEleve = nullptr;
    LibererFicheMemorisee(FicheSelection);
    DetruireFichesEnAttente();
    DetruireTableSelection();
    DetruireLignesAbsRet(LignesAbsRet);
    SuivreDroitsUtilisateurConnecte();
    DefinirAfficheurMessages(nullptr);
    DefinirHorlogeCalendrier(nullptr);
    essai::ViderGrilleAbsenceDeTest();
    ReinitialiserTaillesFenetre();
    FinaliserComposantsUI();
    RetardsDeTest::TearDown();
  }
  // Gives the student a guardian record whose two persons take SMS on these mobiles (none:
  // no person 2).
  void DonnerResponsables(const std::string& portable1, const std::string& portable2) {
    TArticleResponsable r;
    InitialiserArticleResponsable(r);
    for (auto [rang, portable] : {std::pair{1, portable1}, std::pair{2, portable2}}) {
      if (portable.empty()) continue;
      TPersonneResponsable& p = PersonneResponsable(r, rang);
      p.Nom.Ecrire(rang == 1 ? "DURAND" : "MARTIN");
      p.IndicatifPortable.Ecrire("+33");
      p.TelephonePortable.Ecrire(portable);
      p.DestinataireSMS = 1;
    }
    ASSERT_TRUE(CreerResponsable(r));
    const uint32_t responsable = TableResponsable().NumeroCourant();
    ASSERT_TRUE(TableEleve().SurReference(eleve, [responsable] { return ModifierResponsableEleve(responsable, false); }));
  }
  TFicheGrilleAbsRetEleve& Ouvrir() {
    OuvrirGrilleAbsRetEleve(nullptr, {eleve});
    TFicheGrilleAbsRetEleve& f = *FicheGrilleAbsRetEleve;
    // Wide enough for every column of the list, as in the main screen window.
    f.SetWidth(1100);
    f.Show();
    ReplacerControles(f);
    s.processMessages();
    return f;
  }
  // The centre of the first row's cell of column `nom`.
  TPoint Cellule(TFicheGrilleAbsRetEleve& f, const char* nom) {
    TLumStringList& l = *f.ListeAbsRet->Liste();
    const int32_t numero = l.DonnerNumeroColonne(nom);
    EXPECT_GT(numero, 0) << nom;
    const TRect r = l.DonnerRectCellule(l.DonnerPositionAffichageColonne(numero) - 1, 2);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  void DoubleCliquer(TFicheGrilleAbsRetEleve& f, const char* nom) {
    s.advance(600);
    s.doubleClick(f.ListeAbsRet->Liste(), Cellule(f, nom));
  }
  TArticleAbsence Lue() { return Absence(absence); }
  uint32_t SuivisSMS() { return CompterSuivisSMSDeSource(GSS_Absence, absence); }

  TSessionHeadless s;
  essai::TAfficheurEssai afficheur;
  essai::THorlogeEssai horloge;
  std::unique_ptr<essai::TPasserelleDeTest> passerelle;
  uint32_t eleve = 0, absence = 0, smsAbsence = 0;
};

TEST_F(CourriersSMSPage, TheProgramsInstallersFillTheSmsRecipientsOfTheFollowUps) {
  const auto& hook = CrochetsSuivi().DestinatairesSMSEleveCourant;
  ASSERT_TRUE(hook);
  DonnerResponsables("0612345678", "0612345678");  // the same mobile: one recipient
  TTableDomaine::TPosition p(TableEleve());
  ASSERT_TRUE(LireArticleXi(TableEleve().Xi(), eleve));
  EXPECT_EQ(hook(), (std::vector<std::string>{"DURAND"}));
}

TEST_F(CourriersSMSPage, ALetterTypeAndItsDueDateAreChosenInTheList) {
  ASSERT_TRUE(RechercherLettreTypeParLibelle("1er rappel-Absence"));
  const uint32_t lettre = TableLettreType().NumeroCourant();
  // Due at once: the immediate text; the date chosen (today, proposed) replaces it.
  {
    TModificationBase m;
    TTableDomaine::TPosition p(TableAbsence());
    ASSERT_TRUE(LireArticleXi(TableAbsence().Xi(), absence) && ModifierEcheanceCourrierAbsence(1.0));
  }
  TFicheGrilleAbsRetEleve& f = Ouvrir();
  ASSERT_TRUE(PositionnerXi(LignesAbsRet, 1, 1));
  EXPECT_EQ(TexteEcheanceLigne(LigneAbsRetCourante().Echeance), "Imm\xE9" "diat");
  s.scriptClick("BtnOk");
  DoubleCliquer(f, "14");
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(Lue().Echeance, EncoderDate(2008, 12, 1));
  ASSERT_TRUE(PositionnerXi(LignesAbsRet, 1, 1));
  EXPECT_EQ(TexteEcheanceLigne(LigneAbsRetCourante().Echeance), "01/12/08");
  // The letter type is chosen among the absence letters.
  essai::ChoisirDansSelection(s, lettre);
  DoubleCliquer(f, "13");
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(Lue().LettreType, lettre);
}

TEST_F(CourriersSMSPage, AnEventWithItsLetterKeepsTheLetterColumnsInert) {
  ASSERT_TRUE(RechercherLettreTypeParLibelle("1er rappel-Absence"));
  const uint32_t lettre = TableLettreType().NumeroCourant();
  TArticleSuivi envoye{};
  envoye.GenreSource = GSS_Absence;
  envoye.Source = absence;
  envoye.LettreType = lettre;
  envoye.ActionEnvoi = DonnerActionDeSuiviCourrier();
  envoye.DateEnvoi = EncoderDate(2008, 11, 20);
  ASSERT_TRUE(CreerSuivi(envoye));
  TFicheGrilleAbsRetEleve& f = Ouvrir();
  ASSERT_TRUE(PositionnerXi(LignesAbsRet, 1, 1));
  EXPECT_TRUE(EstCourrierCreeLigne(LigneAbsRetCourante()));
  // No choice window opens (one would find no script to answer it), nothing is written.
  for (const char* colonne : {"13", "14"}) DoubleCliquer(f, colonne);
  EXPECT_TRUE(s.failures().empty());
  EXPECT_EQ(Lue().LettreType, 0u);
  EXPECT_EQ(Lue().Echeance, 0.0);
}

TEST_F(CourriersSMSPage, WithoutGuardianTheSmsCellsDoNothing) {
  TFicheGrilleAbsRetEleve& f = Ouvrir();
  ASSERT_TRUE(PositionnerXi(LignesAbsRet, 1, 1));
  EXPECT_FALSE(LigneAbsRetCourante().AvecResponsable);
  for (const char* colonne : {"16", "ColPubliSMS"}) DoubleCliquer(f, colonne);
  EXPECT_TRUE(s.failures().empty());
  EXPECT_EQ(uint32_t{Lue().SMSType}, 0u);
  EXPECT_EQ(DonnerNombreSMS(), 0u);
  EXPECT_TRUE(afficheur.messages.empty());
}

TEST_F(CourriersSMSPage, TwoValidMobilesGetTwoSmsThroughTheGateway) {
  DonnerResponsables("0612345678", "0698765432");
  passerelle = std::make_unique<essai::TPasserelleDeTest>(dossier / "passerelle.log", DonnerBaseRegistre(), "0");
  ASSERT_TRUE(passerelle->Pret());
  TFicheGrilleAbsRetEleve& f = Ouvrir();
  // The SMS type chosen in the list, then the SMS sent at once.
  essai::ChoisirDansSelection(s, smsAbsence);
  DoubleCliquer(f, "16");
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(uint32_t{Lue().SMSType}, smsAbsence);
  DoubleCliquer(f, "ColPubliSMS");
  size_t envoyes = 0;
  for (const auto& r : passerelle->Requetes()) envoyes += r.SMS.size();
  EXPECT_EQ(envoyes, 2u);
  ASSERT_FALSE(afficheur.messages.empty());
  EXPECT_EQ(afficheur.messages.back(), "2 SMS correctement envoy\xE9s");
  // Each person reached has a follow-up; the event's type is cleared and the row greyed.
  EXPECT_EQ(SuivisSMS(), 2u);
  EXPECT_EQ(uint32_t{Lue().SMSType}, 0u);
  ASSERT_TRUE(PositionnerXi(LignesAbsRet, 1, 1));
  EXPECT_TRUE(EstSMSEnvoyeLigne(LigneAbsRetCourante(), 0));
  // A second click sends nothing more.
  DoubleCliquer(f, "ColPubliSMS");
  envoyes = 0;
  for (const auto& r : passerelle->Requetes()) envoyes += r.SMS.size();
  EXPECT_EQ(envoyes, 2u);
}

TEST_F(CourriersSMSPage, ARefusedRequestOrNothingSentLeavesTheEventAsItWas) {
  DonnerResponsables("0612345678", "");
  TTableDomaine::TPosition p(TableAbsence());
  {
    TModificationBase m;
    ASSERT_TRUE(LireArticleXi(TableAbsence().Xi(), absence) && ModifierSMSTypeAbsence(smsAbsence));
  }
  TFicheGrilleAbsRetEleve& f = Ouvrir();
  // The gateway refuses the request: no SMS record, the type stays, no follow-up.
  passerelle = std::make_unique<essai::TPasserelleDeTest>(dossier / "passerelle.log", DonnerBaseRegistre(), "2");
  ASSERT_TRUE(passerelle->Pret());
  DoubleCliquer(f, "ColPubliSMS");
  EXPECT_EQ(passerelle->Requetes().size(), 1u);
  EXPECT_EQ(DonnerNombreSMS(), 0u);
  EXPECT_EQ(uint32_t{Lue().SMSType}, smsAbsence);
  EXPECT_EQ(SuivisSMS(), 0u);
  // A type without text: nothing goes to the gateway, "0" is said and nothing is recorded on
  // the event.
  ASSERT_TRUE(TableSMSType().SurReference(smsAbsence, [] { return ModifierTexteSMSType(""); }));
  afficheur.messages.clear();
  DoubleCliquer(f, "ColPubliSMS");
  EXPECT_EQ(passerelle->Requetes().size(), 1u);
  ASSERT_FALSE(afficheur.messages.empty());
  EXPECT_EQ(afficheur.messages.back(), "0 SMS correctement envoy\xE9s");
  EXPECT_EQ(uint32_t{Lue().SMSType}, smsAbsence);
  EXPECT_EQ(SuivisSMS(), 0u);
}

// The letter and SMS columns: a letter due at once (red) with its type, an SMS type ready to go,
// and a second absence whose letter went (grey) and whose SMS went (grey).
TEST_F(CourriersSMSPage, Snapshot) {
  DonnerResponsables("0612345678", "");
  ASSERT_TRUE(RechercherLettreTypeParLibelle("1er rappel-Absence"));
  const uint32_t lettre = TableLettreType().NumeroCourant();
  {
    TModificationBase m;
    TTableDomaine::TPosition p(TableAbsence());
    ASSERT_TRUE(LireArticleXi(TableAbsence().Xi(), absence) && ModifierLettreTypeAbsence(lettre) &&
                ModifierEcheanceCourrierAbsence(1.0) && ModifierSMSTypeAbsence(smsAbsence));
  }
  const uint32_t autre = NouvelleAbsence(eleve, 82, 83, 0);
  for (const bool sms : {false, true}) {
    TArticleSuivi envoye{};
    envoye.GenreSource = GSS_Absence;
    envoye.Source = autre;
    envoye.LettreType = sms ? 0 : lettre;
    envoye.SMSType = sms ? smsAbsence : 0;
    envoye.ActionEnvoi = sms ? DonnerActionSMSDeSuivi() : DonnerActionDeSuiviCourrier();
    envoye.DateEnvoi = EncoderDate(2008, 11, 20);
    ASSERT_TRUE(CreerSuivi(envoye));
  }
  TFicheGrilleAbsRetEleve& f = Ouvrir();
  ASSERT_EQ(f.ListeAbsRet->Liste()->RowCount() - f.ListeAbsRet->Liste()->FixedRows(), 2);
  VerifierImageReference(s, f, "grille_abs_ret_courriers");
}

}  // namespace
}  // namespace korvale
