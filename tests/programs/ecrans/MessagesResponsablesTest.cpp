// The demonstration school's guardians reached by the school: an SMS about an absence sent as
// the attendance grid sends it to a local gateway, and a mail to a guardian who accepts the
// school's e-mails handed to a local SMTP server.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "domain/schoollife/KorAbsence.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorResponsable.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "messaging/mail/EnvoiCourriersHtml.h"
#include "messaging/mail/ParametresInternet.h"
#include "messaging/sms/KorLancementSMS.h"
#include "messaging/sms/KorSMS.h"
#include "messaging/sms/KorSMSType.h"
#include "platform/BaseRegistre.h"
#include "platform/BoucleEvenements.h"
#include "programs/EcransServeur.h"
#include "netbase/FormatterEssai.h"
#include "server/ApplicationRadirir.h"
#include "tests/messaging/sms/PasserelleDeTest.h"
#include "tests/peers/PairDeTest.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

class MessagesResponsables : public ::testing::Test {
 protected:
  void TearDown() override { fs::remove_all(dossier); }
  fs::path dossier = fs::temp_directory_path() / ("messages-responsables-" + std::to_string(::getpid()));
  essai::TDossierEssai peers{"messages-responsables"};
};

// The first absence of the school (the one the demonstration's first follow-ups are about): its
// student's guardians both take SMS. Launched as the attendance grid launches its checked rows
// (one SMS per guardian person and type), the gateway receives one SMS for each guardian, at the
// guardian's mobile, signed with the school's name.
TEST_F(MessagesResponsables, AnAbsencesSmsGoesToEachGuardiansMobileThroughTheGateway) {
  // The peer starts before the server, which blocks its stop signals.
  TBaseRegistre brouillon(peers / "brouillon");
  essai::TPasserelleDeTest passerelle(peers / "passerelle.log", brouillon, "0");
  ASSERT_TRUE(passerelle.Pret());
  std::string erreurs;
  const bool servi = ExecuterSurBaseDemonstration(dossier.string(), [&](TApplicationRadirir&) {
    uint32_t absence = 0, eleve = 0;
    ParcourirAbsences([&] {
      absence = TableAbsence().NumeroCourant();
      eleve = AbsenceCourante().Eleve;
      return true;
    });
    ASSERT_NE(eleve, 0u);
    EXPECT_FALSE(EstEleveSansResponsable(eleve));
    const TArticleResponsable r = CopieArticle<TArticleResponsable>(
        TableResponsable(), CopieArticle<TArticleEleve>(TableEleve(), eleve).Responsables);
    std::vector<std::string> portables;
    for (int32_t rang : {1, 2}) {
      const TPersonneResponsable& p = PersonneResponsable(r, rang);
      ASSERT_EQ(p.DestinataireSMS, 1) << rang;
      ASSERT_EQ(p.TelephonePortable.Lire().rfind("0600", 0), 0u) << rang;
      portables.push_back("+33" + p.TelephonePortable.Lire().substr(1));
    }
    // The server's gateway settings name the peer; the row's type is the guardians' "Absence".
    TParametresPasserelleSMS gateway = essai::ClesDeTest();
    gateway.Adresse = "http://127.0.0.1:" + std::to_string(passerelle.Port());
    gateway.Client = "C-0042";
    ASSERT_TRUE(EnregistrerParametresPasserelleSMS(gateway, DonnerBaseRegistre()));
    ASSERT_TRUE(RechercherSMSTypeParLibelle("Absence", CST_Responsables));
    const uint32_t type = TableSMSType().NumeroCourant();
    const size_t smsAvant = DonnerNombreSMS();
    std::vector<TGroupeLancementSMS> envoyes;
    ASSERT_TRUE(EnvoyerSMSLancement({{eleve, type, absence}}, {},
                                    [&](const std::vector<TGroupeLancementSMS>& g) { envoyes = g; }));
    ASSERT_EQ(envoyes.size(), 1u);
    EXPECT_EQ(envoyes[0].Personnes, (std::vector<int32_t>{1, 2}));
    std::vector<std::string> numeros;
    for (const auto& requete : passerelle.Requetes())
      for (const auto& sms : requete.SMS) {
        numeros.push_back(sms.at(1));
        EXPECT_NE(sms.at(2).find("Coll\xC3\xA8ge des Tilleuls"), std::string::npos) << sms.at(2);
      }
    EXPECT_EQ(numeros, portables);
    EXPECT_EQ(DonnerNombreSMS(), smsAvant + 2);
  }, erreurs);
  EXPECT_TRUE(servi) << erreurs;
}

// A mail to the first guardian who accepts the school's e-mails, at the address the
// demonstration gave, reaches the SMTP server.
TEST_F(MessagesResponsables, AMailToAGuardianWhoAcceptsTheSchoolsMailsReachesTheSmtpServer) {
  const std::string journal = peers / "smtp.log";
  essai::TPairDeTest smtp("smtp_peer.py", {journal});
  ASSERT_NE(smtp.Port(), 0);
  std::string erreurs, adresse;
  const bool servi = ExecuterSurBaseDemonstration(dossier.string(), [&](TApplicationRadirir&) {
    ParcourirResponsables([&] {
      for (int32_t rang : {1, 2}) {
        const TPersonneResponsable& p = PersonneResponsable(ResponsableCourant(), rang);
        if (p.AccepteEMailAdministration != 0 && !p.EMail.EstVide()) adresse = p.EMail.Lire();
      }
      return !adresse.empty();
    });
    ASSERT_NE(adresse.find("@example.org"), std::string::npos);
    TBaseRegistre registre(peers / "registre");
    TypeParametresInternet parametres;
    parametres.ParametresRenseignes = true;
    parametres.NomRadirir = "127.0.0.1";
    parametres.PortIpRadirir = smtp.Port();
    parametres.NomExpediteur = "Vie scolaire";
    parametres.AdresseExpediteur = "vie-scolaire@example.org";
    ASSERT_TRUE(EnregistrerParametresInternet(parametres, registre));
    TBoucleEvenements boucle;
    TEnvoiCourriersHtml envoi(boucle, "Korvale", "Korvale 10");
    TCourrierHtml& c = envoi.NouveauCourrier();
    c.Objet = "R\xE9union parents-professeurs";
    c.DonnerDestinataires(TCourrierHtml::dTO) = {"<" + adresse + ">"};
    c.AffecterHtml("<p>La r\xE9union des parents aura lieu jeudi.</p>");
    TResultat* r = envoi.Envoyer(registre);
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->EstErreur()) << r->DonnerMessage();
  }, erreurs);
  ASSERT_TRUE(servi) << erreurs;
  std::ifstream f(journal);
  bool destinataire = false;
  for (std::string l; std::getline(f, l);) destinataire |= l.find(adresse) != std::string::npos && l.find("RCPT") == 0;
  EXPECT_TRUE(destinataire) << adresse;
}

}  // namespace
}  // namespace korvale
