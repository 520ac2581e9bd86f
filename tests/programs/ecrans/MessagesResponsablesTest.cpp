// The demonstration school's guardians reached by the school, as a user reaches them: an SMS
// about an absence sent from the student's attendance list to a local gateway, and a mail to a
// guardian who accepts the school's e-mails handed to a local SMTP server.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorSuivi.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorResponsable.h"
#include "messaging/mail/EnvoiCourriersHtml.h"
#include "messaging/mail/ParametresInternet.h"
#include "messaging/sms/KorSMS.h"
#include "messaging/sms/KorSMSType.h"
#include "platform/BaseRegistre.h"
#include "platform/BoucleEvenements.h"
#include "programs/EcransServeur.h"
#include "screens/attendance/EcnAffGrilleAbsRetEleve.h"
#include "screens/attendance/EcnAffRecapAbsRet.h"
#include "screens/general/EcnMenus.h"
#include "screens/general/KorColon.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/people/EcnEleve.h"
#include "server/ApplicationRadirir.h"
#include "netbase/FormatterEssai.h"
#include "tests/messaging/sms/PasserelleDeTest.h"
#include "tests/peers/PairDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/controls/BoutonsGeneraux.h"
#include "ui/grids/GrilleZoom.h"
#include "ui/lists/LumSortedStringList.h"
#include "ui/lists/TableDeTri.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

class MessagesResponsables : public ::testing::Test {
 protected:
  void TearDown() override { fs::remove_all(dossier); }
  fs::path dossier = fs::temp_directory_path() / ("messages-responsables-" + std::to_string(::getpid()));
  essai::TDossierEssai peers{"messages-responsables"};
};

// The students side list's row of a student (0: none).
int32_t LigneEleve(uint32_t eleve) {
  for (uint32_t ligne = 1; PositionnerXi(TableTriEleves, 1, ligne); ++ligne)
    if (uint32_t(LigneDeTri(TableTriEleves).Numero) == eleve) return int32_t(ligne);
  return 0;
}

// The first absence of the school (the one the demonstration's first follow-ups are about): its
// student's guardians both take SMS. From the attendance tab, that student's row, then the
// absence's SMS cell: the gateway receives one SMS for each guardian, at the guardian's mobile,
// and each gets a follow-up of the absence.
TEST_F(MessagesResponsables, AnAbsencesSmsGoesFromTheAttendanceListToEachGuardiansMobile) {
  // The peer starts before the server, which blocks its stop signals (a child would inherit that).
  TBaseRegistre brouillon(peers / "brouillon");
  essai::TPasserelleDeTest passerelle(peers / "passerelle.log", brouillon, "0");
  ASSERT_TRUE(passerelle.Pret());
  std::string erreurs;
  const bool servi = ExecuterSurBaseDemonstration(dossier.string(), [&](TApplicationRadirir& application) {
    TSessionHeadless s;
    DemarrerEcransServeur();
    TServeurApplication serveur(application);
    TFormRadirirPrincipal* fenetre = OuvrirFenetresServeur(serveur);
    s.processMessages();
    [&] {
      uint32_t absence = 0, eleve = 0;
      ParcourirAbsences([&] {
        absence = TableAbsence().NumeroCourant();
        eleve = AbsenceCourante().Eleve;
        return true;
      });
      ASSERT_NE(eleve, 0u);
      const TArticleResponsable r = CopieArticle<TArticleResponsable>(
          TableResponsable(), CopieArticle<TArticleEleve>(TableEleve(), eleve).Responsables);
      std::vector<std::string> portables;
      for (int32_t rang : {1, 2}) {
        const TPersonneResponsable& p = PersonneResponsable(r, rang);
        ASSERT_EQ(p.DestinataireSMS, 1) << rang;
        ASSERT_EQ(p.TelephonePortable.Lire().rfind("0600", 0), 0u) << rang;
        portables.push_back("+33" + p.TelephonePortable.Lire().substr(1));
      }
      // The server's gateway settings name the peer; the absence's SMS type is the guardians'
      // "Absence", as the list's type cell stores it.
      TParametresPasserelleSMS gateway = essai::ClesDeTest();
      gateway.Adresse = "http://127.0.0.1:" + std::to_string(passerelle.Port());
      gateway.Client = "C-0042";
      ASSERT_TRUE(EnregistrerParametresPasserelleSMS(gateway, DonnerBaseRegistre()));
      ASSERT_TRUE(RechercherSMSTypeParLibelle("Absence", CST_Responsables));
      const uint32_t type = TableSMSType().NumeroCourant();
      {
        TTableDomaine::TPosition p(TableAbsence());
        ASSERT_TRUE(LireArticleXi(TableAbsence().Xi(), absence) && ModifierSMSTypeAbsence(type));
      }
      const size_t smsAvant = DonnerNombreSMS();
      // Absences tab, the student's row: his attendance list.
      TBoutonsGeneraux& barre = *FicheMenus->BarreBoutons;
      for (int32_t b = 0; b < TBoutonsGeneraux::NombreBoutons; ++b)
        if (barre.Bouton(b).Tag == 6) {
          const TRect rb = barre.RectangleBouton(b);
          s.click(&barre, {(rb.Left + rb.Right) / 2, (rb.Top + rb.Bottom) / 2});
        }
      s.processMessages();
      ASSERT_EQ(GenreListeAnnexe, 5);
      const int32_t ligne = LigneEleve(eleve);
      ASSERT_GT(ligne, 0);
      TLumStringList& liste = *ListesAnnexes[GenreListeAnnexe].Liste->Liste();
      s.advance(600);
      const TRect rl = liste.DonnerRectCellule(1, ligne + liste.FixedRows() - 1);
      s.click(&liste, {rl.Left + 5, (rl.Top + rl.Bottom) / 2});
      s.processMessages();
      ASSERT_NE(FicheGrilleAbsRetEleve, nullptr);
      TFicheGrilleAbsRetEleve& f = *FicheGrilleAbsRetEleve;
      // The absence's row: its SMS cell double-clicked.
      int32_t rang = 0;
      for (uint32_t l = 1; PositionnerXi(LignesAbsRet, 1, l); ++l)
        if (LigneAbsRetCourante().Genre == glaAbsence && LigneAbsRetCourante().NumeroArticle == absence) rang = int32_t(l);
      ASSERT_GT(rang, 0);
      TLumStringList& abs = *f.ListeAbsRet->Liste();
      const int32_t colonne = abs.DonnerNumeroColonne("ColPubliSMS");
      ASSERT_GT(colonne, 0);
      const TRect rc = abs.DonnerRectCellule(abs.DonnerPositionAffichageColonne(colonne) - 1, rang + abs.FixedRows() - 1);
      s.advance(600);
      s.doubleClick(&abs, {(rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2});
      s.processMessages();
      std::vector<std::string> numeros;
      for (const auto& requete : passerelle.Requetes())
        for (const auto& sms : requete.SMS) numeros.push_back(sms.at(1));
      EXPECT_EQ(numeros, portables);
      EXPECT_EQ(DonnerNombreSMS(), smsAvant + 2);
      EXPECT_EQ(CompterSuivisSMSDeSource(GSS_Absence, absence), 2u);
    }();
    delete fenetre;
    ArreterEcransServeur();
    FinaliserComposantsUI();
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
