// The server's main window over the engine and a fixture base: its states, its menus and their
// table, the supervisor's login, the pages and the closing order; the counters window's print.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "domain/reference/KorParametresBase.h"
#include "exchange/bases/FicheBasesGEP1.h"
#include "exchange/bases/lum/ImportAutomatiqueLum.h"
#include "exchange/bases/windows/FicheImportAutoLum.h"
#include "network/orders/ParametreSecuriteClientRadirir.h"
#include "network/transport/VclCommIp.h"
#include "platform/BaseRegistre.h"
#include "printing/ImpressionCompteur.h"
#include "screens/InitialisationEcrans.h"
#include "screens/general/EcnMenus.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "screens/server/EcnCompteur.h"
#include "screens/server/EcnParametreSecuriteClientRadirir.h"
#include "screens/server/FicParametrageBelcroft.h"
#include "screens/server/FicheProtocole.h"
#include "screens/server/FormRadirirPrincipal.h"
#include "screens/server/ImportsRadirir.h"
#include "screens/server/PagesRadirir.h"
#include "server/ArchivageEtSauvegarde.h"
#include "server/EcnRadirirPrincipal.h"
#include "server/FicheGlobale.h"
#include "server/KorNetBaseRadirir.h"
#include "server/KorVersion.h"
#include "foundation/system/Registre.h"
#include "server/MoteurRadirir.h"
#include "server/backup/Archivage.h"
#include "server/backup/Sauvegarde.h"
#include "tests/netbase/FormatterEssai.h"
#include "tests/server/MoteurDeTest.h"
#include "tests/server/backup/FauxGestionnaire.h"
#include "toolkit/print/ImprimanteFichier.h"
#include "toolkit/print/LumPrinter.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

PXi g_tablesFenetre[NOMBRE_BASES];

class TSourceClientsFenetre : public ISourceClients {
 public:
  std::vector<TClientConnecte> connectes;
  std::vector<TClientConnecte> ListerPresents() override { return {}; }
  std::vector<TClientConnecte> ListerConnectes() override { return connectes; }
  bool EstModeExclusif() override { return false; }
  std::optional<TClientConnecte> DonnerConnecte(uint32_t numero) override {
    for (const TClientConnecte& c : connectes)
      if (c.Numero == numero) return c;
    return std::nullopt;
  }
  void Deconnecter(uint32_t numero) override { deconnectes.push_back(numero); }
  void DefinirAffichage(uint32_t numero, bool visible, bool deplie) override {
    for (TClientConnecte& c : connectes)
      if (c.Numero == numero) {
        c.Visible = visible;
        c.Deplie = deplie;
      }
  }
  std::vector<uint32_t> deconnectes;
};

// The running server as the window sees it: the real engine and commands over the fixture base,
// a service switch that only records, the pages' engines over test stand-ins.
class TServeurEssai : public IServeurFenetrePrincipale {
 public:
  explicit TServeurEssai(TBoucleEvenements& boucle, THorlogeTest& horloge)
      : murale(horloge, EncoderDate(2008, 12, 25) + 9.0 / 24), tache(boucle, murale, faux),
        sauvegarde(tache), archivage(faux, murale, dossier / "prog"),
        reglages(tache, archivage, murale, false, [this] { return sauvegarde.Sauvegarder(); },
                 [](std::string&) { return true; }),
        utilisateurs(source, [](const std::string&) { return std::optional<std::string>("Martin"); }) {
    faux.Chemin = dossier / "Faux.KOR";
    faux.Contenu = "v0";
    faux.Chargee = true;
    std::ofstream(faux.Chemin) << faux.Contenu;
    archivage.Parametres() = ParametresArchivageParDefaut(faux.Chemin, murale.Maintenant(), true);
    securite.RepertoireBase = dossier.chemin.string() + "/";
    securite.NomFichier = "radirir-essai.txt";
    TClientConnecte c;
    c.Numero = c.Parent = 7;
    c.Genre = GP_Client;
    c.Visible = c.Identifie = true;
    c.NomHote = "poste7";
    c.Port = 40007;
    c.Code = "ABC";
    source.connectes.push_back(c);
  }
  TMoteurRadirir& Moteur() override { return moteur; }
  TCommandesRadirirPrincipal& Commandes() override { return commandes; }
  bool EnService() override { return enService; }
  bool Activer() override {
    ++activations;
    enService = !refuserActivation;
    return enService;
  }
  void Desactiver() override { enService = false; }
  bool ModeExclusif() override { return exclusif; }
  TVerificationConnexion VerificationConnexion() override {
    return [](const std::string& code, const std::string& mdp, uint32_t& id) {
      id = 1;
      return code == "SPR" && mdp == "BON";
    };
  }
  TUtilisateursConnectes* UtilisateursConnectes() override { return &utilisateurs; }
  TParametresRadirir* Parametres() override { return &parametres; }
  TPortsEnService PortsEnService() override { return enService ? ports : TPortsEnService{}; }
  TClassParametreSecuriteClientRadirir* Securite() override { return &securite; }
  TReglagesArchivageEtSauvegarde* ReglagesSauvegarde() override { return &reglages; }
  TCompteursClientsFenetre CompteursClients() override { return {1, 0, 1, 0, 0}; }
  std::string DossierProgramme() override { return dossier / "prog"; }
  TSourceRestauration SourceRestauration() override {
    TSourceRestauration s;
    s.Lister = [] {
      TypeInfosArchive e;
      e.EstSauvegarde = 1;
      e.Date = EncoderDate(2026, 3, 14) + EncoderHeure(18, 30, 0, 0);
      e.Nom = "BASE_SAUV.KOR";
      return std::vector<TypeInfosArchive>{e};
    };
    s.Restaurer = [this](const TypeInfosArchive& e, const std::string& cible, std::string&) {
      restaurees.emplace_back(e.Nom, cible);
      return true;
    };
    return s;
  }
  std::vector<std::pair<std::string, std::string>> restaurees;
  void EnregistrerConfiguration() override {
    journal.push_back("configuration");
    if (echecConfiguration && journal.size() > 1) throw std::runtime_error("disque plein");
  }
  void FermerBase() override { journal.push_back("base"); }

  essai::TDossierEssai dossier{"fenetre-radirir"};
  TMoteurRadirir moteur;
  TCommandesRadirirPrincipal commandes{moteur};
  bool enService = false, exclusif = false, refuserActivation = false, echecConfiguration = false;
  int activations = 0;
  std::vector<std::string> journal;
  TParametresRadirir parametres;
  TPortsEnService ports;
  TClassParametreSecuriteClientRadirir securite;
  test::THorlogeMuraleTest murale;
  test::TFauxGestionnaire faux;
  TTacheSauvegardeKorvale tache;
  TSauvegardeBase sauvegarde;
  TArchivage archivage;
  TReglagesArchivageEtSauvegarde reglages;
  TSourceClientsFenetre source;
  TUtilisateursConnectes utilisateurs;
};

// Types the supervisor's password in the open login dialog.
TSessionHeadless::TScript MotDePasse(const std::string& motDePasse) {
  return [motDePasse](TSessionHeadless& x) {
    x.typeText(motDePasse);
    x.click("OKBtn");
  };
}

struct FenetreRadirir : ::testing::Test {
  TSessionHeadless s;
  std::unique_ptr<TServeurEssai> serveur;
  TFormRadirirPrincipal* f = nullptr;
  std::string registre;

  void SetUp() override {
    essai::InitialiserMoteurDeTest();
    InitialiserComposantsUI();
    InitialiserEcrans();
    serveur = std::make_unique<TServeurEssai>(s.loop(), s.clock());
    essai::DeclarerBaseElevesDeTest(serveur->dossier.chemin.string(), g_tablesFenetre);
    registre = DonnerBaseRegistre().Racine();
    DonnerBaseRegistre().ChangerRacine(serveur->dossier / "registre");
    InitialiserRegistreProduit(DonnerInfosProduit, 4);
    f = new TFormRadirirPrincipal(&Application(), *serveur);
    f->Show();
    s.processMessages();
  }
  void TearDown() override {
    delete f;
    TerminerEcrans();
    serveur->moteur.FermerBase(false);
    LibererRegistreProduit();
    DonnerBaseRegistre().ChangerRacine(registre);
    serveur.reset();
    essai::OublierMoteurDeTest();
  }
  // A base with one pupil, saved, then opened through the window's menu and its dialog.
  std::string OuvrirBase() {
    const std::string chemin = serveur->dossier / "Lycee.KOR";
    EXPECT_TRUE(serveur->commandes.NouvelleBase(chemin).Fait);
    EXPECT_TRUE(serveur->moteur.FermerBase(true));
    f->ActualiserEtatRadirir();
    s.script("dialogue d'ouverture", [chemin](TSessionHeadless& x) {
      x.find<TEdit>("NomFichier").SetText(chemin);
      x.click("OK");
    });
    s.chooseMenuPath({"Fichier", "Ouvrir une base ..."});
    return chemin;
  }
  // Drops the base in memory unsaved and reads the file again.
  uint32_t ElevesSurDisque(const std::string& chemin) {
    EXPECT_TRUE(serveur->moteur.FermerBase(false));
    EXPECT_TRUE(serveur->commandes.RadirirChargerLaBase(chemin).Fait);
    TNetXi* t = essai::TableElevesDeTest(*serveur->moteur.DonnerBase());
    return t ? t->DonnerNombreArticles() : 9999;
  }
  bool Visible(const std::string& nom) { return ControleFiche<TControl>(*f, nom).Visible(); }
};

TEST_F(FenetreRadirir, StatesFollowTheBaseAndTheService) {
  // No base: the first menu, no activation, the home page.
  EXPECT_EQ(f->Menu(), f->MenuDebut);
  EXPECT_FALSE(f->BtnActivation->Enabled());
  EXPECT_TRUE(f->PanelAccueil->Visible());
  EXPECT_THROW(s.chooseMenuPath({"Fichier", "Enregistrer"}), std::out_of_range);
  if (OpenPopup()) OpenPopup()->CloseMenu();

  OuvrirBase();
  EXPECT_EQ(f->Menu(), f->MenuCharge);
  EXPECT_TRUE(f->BtnActivation->Enabled());
  EXPECT_EQ(f->BtnActivation->Caption(), "Mettre en service");
  EXPECT_NE(f->LabelNomBase->Caption().find("Lycee.KOR"), std::string::npos);

  // Activation after the supervisor's login: the connections page, the stop caption.
  s.script("connexion", MotDePasse("bon"));
  s.click(f->BtnActivation);
  EXPECT_EQ(serveur->activations, 1);
  EXPECT_EQ(f->BtnActivation->Caption(), "Arr\xC3\xAAter le serveur");
  EXPECT_EQ(f->PageOuverte(), TPageRadirir::UtilisateursConnectes);
  EXPECT_FALSE(f->PanelAccueil->Visible());
  EXPECT_FALSE(Visible("BtnAccueil"));
  // In service the table disables the base's save; the copy stays.
  f->ActualiserMenus();
  EXPECT_THROW(s.chooseMenuPath({"Fichier", "Enregistrer"}), std::out_of_range);
  if (OpenPopup()) OpenPopup()->CloseMenu();
  EXPECT_TRUE(ControleFiche<TMenuItem>(*f, "CmdCreerCopieBase").Enabled);
  // A client in exclusive mode: the items the table hides are gone from the menu.
  serveur->exclusif = true;
  f->ActualiserMenus();
  EXPECT_FALSE(ControleFiche<TMenuItem>(*f, "CmdCreerCopieBase").Visible);
  EXPECT_THROW(s.chooseMenuPath({"Fichier", "Cr\xC3\xA9" "er une copie de la base"}), std::out_of_range);
  if (OpenPopup()) OpenPopup()->CloseMenu();
  serveur->exclusif = false;
  f->ActualiserMenus();
  s.processMessages();
  VerifierImageReference(s, *f, "fenetre_radirir_en_service");
}

TEST_F(FenetreRadirir, ABaseOpenedHeadsTheRecentBasesAndReopensFromThem) {
  const std::string lycee = OuvrirBase();
  ASSERT_TRUE(serveur->commandes.NouvelleBase(serveur->dossier / "College.KOR").Fait);
  f->ActualiserEtatRadirir();
  TMenuItem& rouvrir = ControleFiche<TMenuItem>(*f, "RechargerBase");
  ASSERT_GE(rouvrir.Count(), 1);
  TMenuItem* premier = rouvrir.Items(0);
  ASSERT_TRUE(premier->Visible);
  EXPECT_NE(premier->Caption.find("Lycee.KOR"), std::string::npos);
  s.chooseMenuPath({"Fichier", "Rouvrir une base", premier->Caption});
  EXPECT_EQ(serveur->moteur.DonnerBase()->DonnerNomFichier(), lycee);
}

TEST_F(FenetreRadirir, TheOpenBaseIsPackedAndComesBackThroughTheZipCommands) {
  const std::string lycee = OuvrirBase();
  TNetXi* t = essai::TableElevesDeTest(*serveur->moteur.DonnerBase());
  essai::AjouterEleveDeTest(t, 5, 0);
  TFicheGlobale::SignalerBaseModifiee();
  const std::string zip = serveur->dossier / "Lycee(KOR).zip";
  s.script("base", [lycee](TSessionHeadless& x) {
    x.find<TEdit>("NomFichier").SetText(lycee);
    x.click("OK");
  });
  s.scriptResult(mrYes);   // the open base is saved first
  s.scriptClick("OK");     // the proposed zip
  s.chooseMenuPath({"Fichier", "Archiver et compacter la base"});
  EXPECT_EQ(s.pendingScripts(), 0u);
  ASSERT_TRUE(fs::exists(zip));
  // Unpacked as another base and loaded: the pupil saved before the packing is there.
  const std::string cible = serveur->dossier / "Retour.KOR";
  s.script("archive", [zip](TSessionHeadless& x) {
    x.find<TEdit>("NomFichier").SetText(zip);
    x.click("OK");
  });
  s.script("cible", [cible](TSessionHeadless& x) {
    x.find<TEdit>("NomFichier").SetText(cible);
    x.click("OK");
  });
  s.scriptResult(mrYes);   // load it
  s.chooseMenuPath({"Fichier", "R\xC3\xA9" "cup\xC3\xA9rer une base compact\xC3\xA9" "e"});
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(serveur->moteur.DonnerBase()->DonnerNomFichier(), cible);
  EXPECT_EQ(essai::TableElevesDeTest(*serveur->moteur.DonnerBase())->DonnerNombreArticles(), 1u);
}

TEST_F(FenetreRadirir, ABackupIsRestoredOverTheTargetTheDialogChose) {
  OuvrirBase();
  const std::string cible = serveur->dossier / "Restauree.KOR";
  s.script("liste", [cible](TSessionHeadless& x) {
    auto& f = x.find<TFicheRestaurationBase>("FicheRestaurationBase");
    f.ListeArchives->Liste()->SelectionnerLigne({0, f.ListeArchives->Liste()->FixedRows()});
    f.ListeArchivesClick(nullptr);
    x.script("cible", [cible](TSessionHeadless& y) {
      y.find<TEdit>("NomFichier").SetText(cible);
      y.click("OK");
    });
    x.click(f.BtnRestauBase);
  });
  s.chooseMenuPath({"Fichier", "Ouvrir une sauvegarde"});
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(serveur->restaurees, (std::vector<std::pair<std::string, std::string>>{{"BASE_SAUV.KOR", cible}}));
}

TEST_F(FenetreRadirir, TheServiceCommandNeedsTheSupervisorAndTheLoadOption) {
  OuvrirBase();
  // A wrong password three times: nothing is checked, nothing shown but the refusals.
  for (int i = 0; i < NombreEssaisConnexion; ++i) {
    s.script("faux " + std::to_string(i), MotDePasse("faux"));
    s.scriptResult(mrOk);
  }
  s.chooseMenuPath({"Utilitaires", "Cr\xC3\xA9" "er le service associ\xC3\xA9"});
  EXPECT_EQ(s.pendingScripts(), 0u);
  // The load option unchecked: the refusal is shown.
  std::string message;
  s.script("connexion", MotDePasse("bon"));
  s.script("refus", [&message](TSessionHeadless& x) {
    message = x.topModalForm() ? x.topModalForm()->Caption() : "";
    x.key(VK_RETURN);
  });
  s.chooseMenuPath({"Utilitaires", "Cr\xC3\xA9" "er le service associ\xC3\xA9"});
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_FALSE(message.empty());
}

TEST_F(FenetreRadirir, AFailedActivationShowsItsMessageAndChangesNoLabel) {
  OuvrirBase();
  serveur->refuserActivation = true;
  s.script("connexion", MotDePasse("bon"));
  s.scriptResult(mrOk);   // "EcnRadirirPrincipalActivationImpossible"
  s.click(f->BtnActivation);
  EXPECT_EQ(serveur->activations, 1);
  EXPECT_EQ(s.pendingScripts(), 0u);   // the message was shown
  EXPECT_EQ(f->BtnActivation->Caption(), "Mettre en service");
  EXPECT_EQ(f->PageOuverte(), TPageRadirir::Accueil);
}

TEST_F(FenetreRadirir, SaveThroughTheMenuAndAWrongPasswordDoesNothing) {
  const std::string chemin = OuvrirBase();
  TNetXi* t = essai::TableElevesDeTest(*serveur->moteur.DonnerBase());
  ASSERT_NE(t, nullptr);
  essai::AjouterEleveDeTest(t, 5, 0);
  TFicheGlobale::SignalerBaseModifiee();
  s.chooseMenuPath({"Fichier", "Enregistrer"});
  // Ctrl+E reaches the same command.
  essai::AjouterEleveDeTest(t, 6, 0);
  TFicheGlobale::SignalerBaseModifiee();
  s.key('E', ssCtrl);
  EXPECT_EQ(ElevesSurDisque(chemin), 2u);

  // A protected page with a wrong password, three times: nothing opens, the open page stays.
  for (int i = 0; i < NombreEssaisConnexion; ++i) {
    s.script("faux " + std::to_string(i), MotDePasse("faux"));
    s.scriptResult(mrOk);   // "NetUserLoginIncorrect"
  }
  s.click(&ControleFiche<TControl>(*f, "BtnParametresConnexion"));
  EXPECT_EQ(f->PageOuverte(), TPageRadirir::Accueil);
  EXPECT_TRUE(ControleFiche<TLumSpeedButton>(*f, "BtnAccueil").Down());
  EXPECT_FALSE(ControleFiche<TLumSpeedButton>(*f, "BtnParametresConnexion").Down());
  EXPECT_EQ(serveur->parametres.PortTcp, PortTcpParDefaut);
  // No password stays in the dialog.
  EXPECT_TRUE(s.find<TEdit>("EditMotDePasse").Text().empty());
}

TEST_F(FenetreRadirir, EachButtonShowsItsPageAndTakesThePreviousOneBack) {
  OuvrirBase();
  struct Cas {
    const char* bouton;
    TPageRadirir page;
    const char* panneau;   // the page's panel, now in the page area
    bool protegee;
  } cas[] = {
      {"BtnAccesClient", TPageRadirir::UtilisateursConnectes, "PanelUtilisateursConnectes", false},
      {"BtnParametresConnexion", TPageRadirir::ParametresConnexion, "PanelParametresConnexion", true},
      {"BtnParametresSecurite", TPageRadirir::ParametresSecurite, nullptr, true},
      {"BtnParametresSauvegarde", TPageRadirir::ParametresSauvegarde, "PanelSauvegardeEtArchivage", true},
      {"BtnAccesClient", TPageRadirir::UtilisateursConnectes, "PanelUtilisateursConnectes", false},
  };
  std::string precedent;
  for (const Cas& c : cas) {
    if (c.protegee) s.script(c.bouton, MotDePasse("bon"));
    s.click(&ControleFiche<TControl>(*f, c.bouton));
    EXPECT_EQ(f->PageOuverte(), c.page) << c.bouton;
    EXPECT_TRUE(ControleFiche<TLumSpeedButton>(*f, c.bouton).Down()) << c.bouton;
    EXPECT_FALSE(f->PanelAccueil->Visible());
    if (c.panneau) {
      TComponent* panneau = s.tryFind(c.panneau);
      ASSERT_NE(panneau, nullptr) << c.panneau;
      EXPECT_EQ(static_cast<TControl*>(panneau)->Parent(), f->PanelGeneral) << c.panneau;
    } else {
      EXPECT_NE(FicheParametreSecurite, nullptr);
    }
    // The page before went back to its form, which is gone.
    if (!precedent.empty() && precedent != (c.panneau ? c.panneau : "")) {
      EXPECT_EQ(s.tryFind(precedent), nullptr) << precedent;
    }
    // The security screen went home, queued for release.
    if (std::string(c.bouton) != "BtnParametresSecurite" && FicheParametreSecurite) {
      EXPECT_NE(FicheParametreSecurite->LumPanelPrincipal->Parent(), f->PanelGeneral);
    }
    precedent = c.panneau ? c.panneau : "";
  }
  // The connected users page lists the client; the clients label counts it.
  auto& liste = s.find<TLumSortedStringList>("ListeConnections");
  EXPECT_EQ(liste.Liste()->RowCount() - liste.Liste()->FixedRows(), 1);
  EXPECT_EQ(f->LabelRadirirsEnService->Caption().rfind("CLIENTS CONNECTES : 1 (dont 0 en mode enseignant", 0), 0u);

  // The backup page's entries reach the settings.
  s.script("sauvegardes", MotDePasse("bon"));
  s.click(&ControleFiche<TControl>(*f, "BtnParametresSauvegarde"));
  const bool avant = serveur->reglages.Actualiser().SauvegardeActive;
  s.click(&s.find<TCheckBox>("CBSauvegarde"));
  EXPECT_EQ(serveur->reglages.Actualiser().SauvegardeActive, !avant);
  // Home takes every page back.
  ControleFiche<TLumSpeedButton>(*f, "BtnAccueil").SetVisible(true);
  s.click(&ControleFiche<TControl>(*f, "BtnAccueil"));
  EXPECT_EQ(f->PageOuverte(), TPageRadirir::Accueil);
  EXPECT_TRUE(f->PanelAccueil->Visible());
  EXPECT_EQ(s.tryFind("PanelSauvegardeEtArchivage"), nullptr);
}

// The connection page's rows in service show the ports listened on, with the configured one
// beside a port that differs (a run started with "--port"); out of service, the configured ports.
TEST_F(FenetreRadirir, TheConnectionPageShowsThePortsInService) {
  OuvrirBase();
  serveur->parametres.PortTcp = "49300";
  serveur->parametres.PortUdp = "55000";
  serveur->ports = {52408, 55000};
  serveur->enService = true;
  s.script("connexion", MotDePasse("bon"));
  s.click(&ControleFiche<TControl>(*f, "BtnParametresConnexion"));
  ASSERT_EQ(f->PageOuverte(), TPageRadirir::ParametresConnexion);
  EXPECT_EQ(s.find<TLabel>("LabelValeurPortTCP").Caption(), "52408 (configur\xC3\xA9 : 49300)");
  EXPECT_EQ(s.find<TLabel>("LabelValeurPortUDP").Caption(), "55000");
  EXPECT_EQ(s.find<TEdit>("EditPortTcp").Text(), "49300");
  serveur->enService = false;
  s.find<TFicheParametresConnexion>("FicheParametresConnexion").Actualiser();
  EXPECT_EQ(s.find<TLabel>("LabelValeurPortTCP").Caption(), "49300");
  EXPECT_EQ(s.find<TLabel>("LabelValeurPortUDP").Caption(), "55000");
}

TEST_F(FenetreRadirir, ClosingSavesClosesThePagesThenTheBaseEvenWhenAPageThrows) {
  OuvrirBase();
  s.script("connexion", MotDePasse("bon"));
  s.click(&ControleFiche<TControl>(*f, "BtnParametresConnexion"));
  ASSERT_EQ(f->PageOuverte(), TPageRadirir::ParametresConnexion);
  // The connection page's close saves the configuration again, and that save fails.
  serveur->echecConfiguration = true;
  f->Close();
  EXPECT_EQ(serveur->journal, (std::vector<std::string>{"configuration", "configuration", "base"}));
  EXPECT_EQ(f->PageOuverte(), TPageRadirir::Accueil);
  EXPECT_EQ(s.tryFind("PanelParametresConnexion"), nullptr);
  // The window's place and last page are in the settings store.
  uint32_t largeur = 0;
  EXPECT_EQ(DonnerBaseRegistre().LireEntier(TRuche::UtilisateurCourant, "Software\\Belcroft\\KORVALE\\FenetrePrincipale",
                                            "Largeur", largeur),
            TStatutRegistre::srOk);
  EXPECT_EQ(largeur, static_cast<uint32_t>(f->Width()));
  // The next window takes that place back.
  f->SetBounds(60, 50, 900, 640);
  f->Close();
  auto* suivante = new TFormRadirirPrincipal(&Application(), *serveur);
  EXPECT_EQ(suivante->BoundsRect(), Rect(60, 50, 960, 690));
  delete suivante;
}

std::string FenetreRadirirTextePdf(const std::string& chemin) {
  std::string texte;
  if (FILE* p = ::popen(("pdftotext -layout '" + chemin + "' - 2>/dev/null").c_str(), "r")) {
    char b[4096];
    for (size_t n; (n = std::fread(b, 1, sizeof b, p)) > 0;) texte.append(b, n);
    ::pclose(p);
  }
  return texte;
}

TEST_F(FenetreRadirir, TheCountersWindowPrintsItsReport) {
  OuvrirBase();
  DefinirSourceCompteursImpression();
  const fs::path sortie = serveur->dossier.chemin / "pdf";
  fs::create_directories(sortie);
  InitialiserModuleImpression(false);
  LumPrinter()->AjouterImprimante(std::make_shared<TImprimanteFichier>("Fichier PDF", sortie.string()));
  s.script("compteurs", [](TSessionHeadless& x) {
    auto& liste = x.find<TLumStringList>("ListeInfosCompteur");
    EXPECT_EQ(liste.RowCount() - liste.FixedRows(), NOMBRE_ENTITES_COMPTEURS);
    x.click("BtnImprimer");
    x.click("BtnFermer");
  });
  s.chooseMenuPath({"?", "Afficher les compteurs"});
  FinaliserModuleImpression();
  DonnerSourceCompteursImpression() = {};
  std::vector<fs::path> pdfs;
  for (const auto& e : fs::directory_iterator(sortie))
    if (e.path().extension() == ".pdf") pdfs.push_back(e.path());
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_NE(FenetreRadirirTextePdf(pdfs[0].string()).find("Valeur des compteurs"), std::string::npos);
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

const std::string EcnRadImporter = "Importer";
const std::string EcnRadRecuperer = "R\xC3\xA9" "cup\xC3\xA9rer ";

// Every import item of both menus runs the import of its kind, and only that one.
TEST_F(FenetreRadirir, EachImportItemRunsTheImportOfItsKind) {
  // The program's own importer, given before the window is made.
  std::vector<int32_t> genres;
  delete f;
  serveur->commandes.SurImport = [&genres](int32_t genre) {
    genres.push_back(genre);
    return false;
  };
  f = new TFormRadirirPrincipal(&Application(), *serveur);
  f->Show();
  s.processMessages();
  struct Cas {
    std::vector<std::string> chemin;
    int32_t genre;
  };
  const std::vector<Cas> sansBase = {
      {{EcnRadImporter, "Construire une base \xC3\xA0 partir de GEP..."}, 1},
      {{EcnRadImporter, "Construire une base \xC3\xA0 partir de LUM..."}, 2},
      {{EcnRadImporter, "Construire une base \xC3\xA0 partir de Quorvantis..."}, 3},
      {{EcnRadImporter, "Construire la base depuis STSWEB"}, GenreConstructionStsWeb},
  };
  for (const Cas& c : sansBase) {
    genres.clear();
    s.chooseMenuPath(c.chemin);
    EXPECT_EQ(genres, std::vector<int32_t>{c.genre}) << c.chemin.back();
  }
  OuvrirBase();
  f->ActualiserMenus();
  // No support menu unless the session settings ask for it.
  EXPECT_THROW(s.chooseMenuPath({"SAV", "Enregistrer Agrege"}), std::out_of_range);
  if (OpenPopup()) OpenPopup()->CloseMenu();
  const std::vector<Cas> avecBase = {
      {{EcnRadImporter, "GEP", "Construire une base \xC3\xA0 partir de GEP..."}, 1},
      {{EcnRadImporter, "GEP", EcnRadRecuperer + "des donn\xC3\xA9" "es depuis GEP"}, 4},
      {{EcnRadImporter, "LUM", "Construire une base \xC3\xA0 partir de LUM..."}, 2},
      {{EcnRadImporter, "LUM", EcnRadRecuperer + "des donn\xC3\xA9" "es depuis LUM"}, 5},
      {{EcnRadImporter, "Quorvantis", "Construire une base \xC3\xA0 partir de Quorvantis..."}, 3},
      {{EcnRadImporter, "Quorvantis", EcnRadRecuperer + "des donn\xC3\xA9" "es depuis Quorvantis"}, 6},
      {{EcnRadImporter, "STSWEB", "Construire la base depuis STSWEB"}, GenreConstructionStsWeb},
      {{EcnRadImporter, "STSWEB", EcnRadRecuperer + "les donn\xC3\xA9" "es"}, GenreRecuperationStsWeb},
      {{EcnRadImporter, "SCONET", EcnRadRecuperer + "les donn\xC3\xA9" "es des \xC3\xA9l\xC3\xA8ves"}, GenreImportSconet},
      {{EcnRadImporter, "KORVALE", EcnRadRecuperer + "les absences depuis des fichiers DBF"}, 7},
      {{EcnRadImporter, "COBA", EcnRadRecuperer + "les absences de COBA"}, 8},
  };
  for (const Cas& c : avecBase) {
    genres.clear();
    s.chooseMenuPath(c.chemin);
    EXPECT_EQ(genres, std::vector<int32_t>{c.genre}) << c.chemin.back();
  }
  // In service the imports into the base are disabled; the timetable's menu stays.
  serveur->enService = true;
  f->ActualiserMenus();
  genres.clear();
  EXPECT_THROW(s.chooseMenuPath({EcnRadImporter, "GEP", EcnRadRecuperer + "des donn\xC3\xA9" "es depuis GEP"}),
               std::out_of_range);
  if (OpenPopup()) OpenPopup()->CloseMenu();
  EXPECT_TRUE(genres.empty());
}

// With the window's own importer, an import whose window the program lacks is disabled (the
// import assistant's screen taken out here), the others are offered.
TEST_F(FenetreRadirir, AnImportWithoutItsWindowIsNotOffered) {
  const TCrochetUnique<bool(TFicheBasesGEP1&)> assistant = AfficherAssistantImport();
  AfficherAssistantImport().Vider();
  OuvrirBase();
  f->ActualiserMenus();
  EXPECT_FALSE(ControleFiche<TMenuItem>(*f, "CBImporterDonneesGEP").Enabled);
  EXPECT_THROW(s.chooseMenuPath({EcnRadImporter, "GEP", EcnRadRecuperer + "des donn\xC3\xA9" "es depuis GEP"}),
               std::out_of_range);
  if (OpenPopup()) OpenPopup()->CloseMenu();
  EXPECT_TRUE(ControleFiche<TMenuItem>(*f, "CmdRecupererLesDonnees").Enabled);
  EXPECT_TRUE(ControleFiche<TMenuItem>(*f, "CmdImporterElevesDepuisSconet").Enabled);
  AfficherAssistantImport() = assistant;
}

// The refresh of the commands runs the scheduled import's check only while the base is served.
TEST_F(FenetreRadirir, TheRefreshChecksTheScheduledImportWhileTheBaseIsServed) {
  int verifications = 0;
  VerificationImportAutomatique().Installer("essai", [&] { ++verifications; });
  serveur->enService = true;
  f->ActualiserMenus();  // no base yet
  EXPECT_EQ(verifications, 0);
  serveur->enService = false;
  OuvrirBase();
  f->ActualiserMenus();
  EXPECT_EQ(verifications, 0);
  serveur->enService = true;
  f->ActualiserMenus();
  EXPECT_EQ(verifications, 1);
  s.processMessages();  // the idle turn refreshes too
  VerificationImportAutomatique().Retirer("essai");
  EXPECT_GT(verifications, 1);
}

// The timetable product's command, with the scheduled import on for the planning product: "Non"
// opens nothing, "Oui" opens the window.
TEST_F(FenetreRadirir, TheScheduledImportOfTheOtherProductIsReplacedOnlyOnYes) {
  OuvrirBase();
  f->ActualiserMenus();
  uint8_t avant[360];
  std::memcpy(avant, ParametresBase().ImportAutomatique, sizeof avant);
  TParametresImportAutomatique p;
  p.Mode = kModeImportAutoPermanent;
  p.Source = kSourceImportAutoQuorvantis;
  p.Ecrire(ParametresBase().ImportAutomatique);
  const std::vector<std::string> chemin = {EcnRadImporter, "LUM",
                                           ControleFiche<TMenuItem>(*f, "CmdImportAutoLum").Caption};
  s.scriptResult(mrNo);
  s.chooseMenuPath(chemin);
  EXPECT_EQ(s.pendingScripts(), 0u);
  bool ouverte = false;
  s.scriptResult(mrYes);
  s.script("fiche", [&](TSessionHeadless& x) {
    ouverte = EstFicheImportAutoLumOuverte();
    x.click("BtnAnnuler");
  });
  s.chooseMenuPath(chemin);
  EXPECT_TRUE(ouverte);
  EXPECT_EQ(s.pendingScripts(), 0u);
  // Off, or on for this product: no question.
  p.Source = kSourceImportAutoLum;
  p.Ecrire(ParametresBase().ImportAutomatique);
  s.scriptClick("BtnAnnuler");
  EXPECT_EQ(OuvrirImportAutomatique(true), mrCancel);
  std::memcpy(ParametresBase().ImportAutomatique, avant, sizeof avant);
}

// The kinds the window hands the importers: the builds and fetches of the assistant, then the
// XML imports; any other kind imports nothing.
TEST(ImportsRadirir, AKindOutsideTheImportsImportsNothing) {
  for (int32_t genre : {-1, 0, 12, 100}) EXPECT_FALSE(LancerImportRadirir(genre, "", [] { return true; })) << genre;
}

// The other windows the menus open: each path reaches its window or its command.
TEST_F(FenetreRadirir, TheUtilityAndSupportItemsReachTheirWindows) {
  // The support menu shows where the session settings ask for it (from the window's creation).
  EcrireValeurSession("MenuSAV", "1");
  delete f;
  f = new TFormRadirirPrincipal(&Application(), *serveur);
  f->Show();
  s.processMessages();
  OuvrirBase();
  f->ActualiserMenus();
  struct Cas {
    std::vector<std::string> chemin;
    std::string fenetre;
  };
  const std::vector<Cas> cas = {
      {{"Utilitaires", "Attribuer automatiquement les photos", "des \xC3\xA9l\xC3\xA8ves"}, "FicheAffichageAttributionPhoto"},
      {{"Utilitaires", "Exporter les photos", "des professeurs"}, "FicheAffichageAttributionPhoto"},
      {{"Fichier", "Assistant de construction de base"}, "FicheAssistantConstructionBase"},
      // The text import asks for its source first; another base's data open their window.
      {{"Importer", "Importer en ASCII", "Mati\xC3\xA8res"}, "OpenDialog"},
      {{"Importer", "KORVALE", EcnRadRecuperer + "les donn\xC3\xA9" "es d'une autre base"}, "FicheImportDonnees"},
  };
  for (const Cas& c : cas) {
    std::string ouverte;
    s.script(c.fenetre, [&ouverte](TSessionHeadless& x) {
      ouverte = x.topModalForm() ? x.topModalForm()->Name() : "";
      if (x.topModalForm()) x.topModalForm()->ModalResult = mrCancel;
    });
    s.chooseMenuPath(c.chemin);
    EXPECT_EQ(s.pendingScripts(), 0u) << c.chemin.back();
    EXPECT_EQ(ouverte, c.fenetre) << c.chemin.back();
  }
  // The e-mail settings are the program's window.
  int montrees = 0;
  ConfigurationEmailProxy().Installer("essai", [&montrees] { ++montrees; });
  s.chooseMenuPath({"Utilitaires", "COnfiguration EMail et Proxy"});
  ConfigurationEmailProxy().Retirer("essai");
  EXPECT_EQ(montrees, 1);
  // The letters chosen in the dialog go to the letters' import; a cancelled dialog imports nothing.
  std::vector<std::string> importes;
  int imports = 0;
  ImportationCourriers().Installer("essai", [&](const std::vector<std::string>& fichiers) {
    importes = fichiers;
    ++imports;
  });
  f->ChoisirFichiersCourrier = [](std::vector<std::string>&) { return false; };
  s.chooseMenuPath({"Importer", "KORVALE", "Importer les courriers"});
  EXPECT_EQ(imports, 0);
  f->ChoisirFichiersCourrier = [](std::vector<std::string>& fichiers) {
    fichiers = {"/tmp/a.rtf", "/tmp/b.rtf"};
    return true;
  };
  s.chooseMenuPath({"Importer", "KORVALE", "Importer les courriers"});
  ImportationCourriers().Retirer("essai");
  EXPECT_EQ(imports, 1);
  EXPECT_EQ(importes, (std::vector<std::string>{"/tmp/a.rtf", "/tmp/b.rtf"}));
  // A file that is no base: the previous year's import refuses it with its own message.
  const std::string illisible = serveur->dossier / "illisible.KOR";
  std::ofstream(illisible) << "rien";
  f->ChoisirFichierOuvert = [illisible](const std::string&, std::string& chemin) {
    chemin = illisible;
    return true;
  };
  int refus = 0;
  for (int i = 0; i < 2; ++i)
    s.script("refus", [&refus](TSessionHeadless& x) {
      refus += x.topModalForm() != nullptr;
      x.key(VK_RETURN);
    });
  s.chooseMenuPath({"Importer", "KORVALE", EcnRadRecuperer + "les moyennes d'une ann\xC3\xA9" "e pr\xC3\xA9" "c\xC3\xA9" "dente"});
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(refus, 2);
  // Another base's absences from a file that is no base: refused, the open base unchanged.
  bool refusAbsences = false;
  s.script("absences", [&refusAbsences](TSessionHeadless& x) {
    refusAbsences = x.topModalForm() != nullptr;
    x.key(VK_RETURN);
  });
  s.chooseMenuPath({"Importer", "KORVALE", EcnRadRecuperer + "les absences d'une autre base"});
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_TRUE(refusAbsences);
  EXPECT_EQ(serveur->moteur.DonnerBase()->DonnerNomFichier(), serveur->dossier / "Lycee.KOR");
  // The COBA export writes into the folder chosen; a cancelled choice writes nothing.
  const fs::path coba = serveur->dossier / "coba";
  fs::create_directories(coba);
  f->ChoisirDossier = [](std::string&) { return false; };
  s.chooseMenuPath({"Importer", "COBA", "Exporter les donn\xC3\xA9" "es de la base COBA"});
  EXPECT_TRUE(fs::is_empty(coba));
  f->ChoisirDossier = [&coba](std::string& d) {
    d = coba.string();
    return true;
  };
  s.scriptResult(mrOk);  // the export's report
  s.chooseMenuPath({"Importer", "COBA", "Exporter les donn\xC3\xA9" "es de la base COBA"});
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_FALSE(fs::is_empty(coba));
  // The absences and lateness go as dBase files into the folder chosen; the export reports.
  const fs::path dbf = serveur->dossier / "dbf";
  fs::create_directories(dbf);
  f->ChoisirDossier = [&dbf](std::string& d) {
    d = dbf.string();
    return true;
  };
  bool rapport = false;
  s.script("rapport", [&rapport](TSessionHeadless& x) {
    rapport = x.topModalForm() != nullptr;
    x.key(VK_RETURN);
  });
  s.chooseMenuPath({"Importer", "KORVALE", "Exporter les absences et retards dans des fichiers DBF"});
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_TRUE(rapport);
  EXPECT_FALSE(fs::is_empty(dbf));
  // The base's information window, from the help menu (its item names the base).
  std::string information;
  s.script("informations", [&information](TSessionHeadless& x) {
    information = x.topModalForm() ? x.topModalForm()->Name() : "";
    if (x.topModalForm()) x.topModalForm()->ModalResult = mrCancel;
  });
  s.chooseMenuPath({"?", ControleFiche<TMenuItem>(*f, "CmdAfficherInformationBase").Caption});
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(information, "FicheInformationBase");
  // Removing every service of the product asks for the supervisor, then says what there is.
  std::string services;
  s.script("connexion", MotDePasse("bon"));
  s.script("services", [&services](TSessionHeadless& x) {
    services = x.find("LabelTexte").Caption();
    x.key(VK_RETURN);
  });
  s.chooseMenuPath({"Utilitaires", "Supprimer tous les services KORVALE"});
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_NE(services.find("Aucun service KORVALE"), std::string::npos) << services;
  // The journal opens in the desktop's viewer; the synchronisation check switches and shows it.
  std::vector<std::string> documents;
  f->OuvrirDocument = [&documents](const std::string& d) { documents.push_back(d); };
  s.chooseMenuPath({"Assistance", "Journal \xC3\xA9v\xC3\xA8nements"});
  ASSERT_EQ(documents.size(), 1u);
  EXPECT_EQ(fs::path(documents[0]).filename(), "Journal.log");
  const std::string synchro = "Activer / d\xC3\xA9sactiver la v\xC3\xA9rification de synchronisation fichier";
  s.chooseMenuPath({"SAV", synchro});
  EXPECT_TRUE(ControleFiche<TMenuItem>(*f, "Activerdsactiverlavrificationdesynchronisationfichier").Checked);
  s.chooseMenuPath({"SAV", synchro});
  EXPECT_FALSE(ControleFiche<TMenuItem>(*f, "Activerdsactiverlavrificationdesynchronisationfichier").Checked);
  // A manual check of a base just opened finds the files as the memory holds them.
  std::string verification;
  s.script("verification", [&verification](TSessionHeadless& x) {
    verification = x.topModalForm() ? x.topModalForm()->Caption() : "";
    x.key(VK_RETURN);
  });
  s.chooseMenuPath({"SAV", "Lancer une v\xC3\xA9rification de synchronisation fichier"});
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_NE(verification.find("Information"), std::string::npos);
  // The support mail runs the messaging's sequence, in both menus.
  int envois = 0;
  CrochetMailAssistance().Installer("essai", [&envois] { return ++envois > 0; });
  s.chooseMenuPath({"Assistance", "Envoyer une base au service d'assistance"});
  CrochetMailAssistance().Retirer("essai");
  EXPECT_EQ(envois, 1);
  // The debug menu, once shown, edits the three option sets.
  ControleFiche<TMenuItem>(*f, "MenuDebug").Visible = true;
  f->MenuCharge->Actualiser();
  s.chooseMenuPath({"Debug", "Options debug"});
  auto* options = dynamic_cast<TFicheParametrageBelcroft*>(s.tryFind("FicheParametrageBelcroft"));
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->Jeux.size(), 3u);
  EXPECT_EQ(options->Caption(), "Options dynamiques");
  options->Close();
  s.processMessages();
}

// The program carries the client application's screens: the menus window opens from the
// utilities, hosts the screens, and the same window shows again the next time.
TEST_F(FenetreRadirir, TheAdministrationScreensOpenFromTheUtilities) {
  OuvrirBase();
  f->ActualiserMenus();
  ASSERT_EQ(FicheMenus, nullptr);
  s.chooseMenuPath({"Utilitaires", "\xC3\x89" "crans de l'\xC3\xA9tablissement"});
  ASSERT_NE(FicheMenus, nullptr);
  TFicheMenus* fiche = FicheMenus;
  EXPECT_TRUE(fiche->Visible());
  EXPECT_EQ(HoteEcrans(), fiche);
  fiche->Close();
  s.processMessages();
  s.chooseMenuPath({"Utilitaires", "\xC3\x89" "crans de l'\xC3\xA9tablissement"});
  EXPECT_EQ(FicheMenus, fiche);
  EXPECT_TRUE(fiche->Visible());
}

// The connections' trace needs the supervisor; closing the main window closes it.
TEST_F(FenetreRadirir, TheConnectionsTraceOpensAfterTheSupervisorsLogin) {
  OuvrirBase();
  for (int i = 0; i < NombreEssaisConnexion; ++i) {
    s.script("faux " + std::to_string(i), MotDePasse("faux"));
    s.scriptResult(mrOk);
  }
  s.chooseMenuPath({"?", "Afficher le suivi des connections"});
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_TRUE(FicheProtocole == nullptr || !FicheProtocole->Visible());
  s.script("connexion", MotDePasse("bon"));
  s.chooseMenuPath({"?", "Afficher le suivi des connections"});
  ASSERT_NE(FicheProtocole, nullptr);
  EXPECT_TRUE(FicheProtocole->Visible());
  f->Close();
  s.processMessages();
  EXPECT_FALSE(FicheProtocole->Visible());
}

// The update on request needs the supervisor: a wrong password asks nothing and keeps the window.
TEST_F(FenetreRadirir, TheUpdateCommandNeedsTheSupervisor) {
  for (int i = 0; i < NombreEssaisConnexion; ++i) {
    s.script("faux " + std::to_string(i), MotDePasse("faux"));
    s.scriptResult(mrOk);
  }
  s.chooseMenuPath({"Assistance", "T\xC3\xA9l\xC3\xA9" "charger une mise \xC3\xA0 jour"});
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_TRUE(f->Visible());
  EXPECT_EQ(s.tryFind("EcranMaj"), nullptr);
}

// The connected users page: Delete disconnects a client below state 3 after its question; a
// double click on a relay folds the connections it carries and unfolds them again.
TEST_F(FenetreRadirir, TheConnectionsPageDisconnectsAClientAndFoldsARelay) {
  std::vector<TClientConnecte>& c = serveur->source.connectes;
  c[0].Etat = 2;
  TClientConnecte relais;
  relais.Numero = relais.Parent = 8;
  relais.Genre = GP_Relais;
  relais.Identifie = true;
  relais.NomHote = "relais8";
  relais.Etat = 6;
  TClientConnecte porte = relais;
  porte.Numero = 9;
  porte.Genre = GP_Client;
  porte.NomHote = "poste9";
  c.push_back(relais);
  c.push_back(porte);
  s.click("BtnAccesClient");
  ASSERT_EQ(f->PageOuverte(), TPageRadirir::UtilisateursConnectes);
  auto& page = s.find<TLumSortedStringList>("ListeConnections");
  TLumStringList& liste = *page.Liste();
  const int32_t premiere = liste.FixedRows();
  ASSERT_EQ(liste.RowCount() - premiere, 3);
  auto ligneDe = [&](const std::string& poste) {
    for (int32_t r = premiere; r < liste.RowCount(); ++r)
      if (const TClientConnecte* k = serveur->utilisateurs.AccederClient(r - premiere + 1); k && k->NomHote == poste)
        return r;
    return -1;
  };
  auto milieu = [&liste](int32_t ligne) {
    const TRect r = liste.DonnerRectCellule(0, ligne);
    return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  };
  // Answered No: nothing; Yes: the client goes.
  s.click(&liste, milieu(ligneDe("poste7")));
  s.scriptResult(mrNo);
  s.key(VK_DELETE);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_TRUE(serveur->source.deconnectes.empty());
  s.scriptResult(mrYes);
  s.key(VK_DELETE);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(serveur->source.deconnectes, std::vector<uint32_t>{7});
  // A client past state 3 is not offered: no question, nothing done.
  s.click(&liste, milieu(ligneDe("poste9")));
  s.key(VK_DELETE);
  EXPECT_EQ(serveur->source.deconnectes, std::vector<uint32_t>{7});
  // The relay folds: its connection leaves the list; a second double click brings it back.
  s.doubleClick(&liste, milieu(ligneDe("relais8")));
  EXPECT_EQ(ligneDe("poste9"), -1);
  EXPECT_FALSE(c[2].Visible);
  s.doubleClick(&liste, milieu(ligneDe("relais8")));
  EXPECT_NE(ligneDe("poste9"), -1);
}

// The backup page's folder pickers and archive boxes go to the settings: a cancelled picker
// changes nothing.
TEST_F(FenetreRadirir, TheBackupPageTakesItsFoldersAndArchiveBoxes) {
  OuvrirBase();
  s.script("connexion", MotDePasse("bon"));
  s.click("BtnParametresSauvegarde");
  ASSERT_EQ(f->PageOuverte(), TPageRadirir::ParametresSauvegarde);
  auto& page = dynamic_cast<TFicheArchivageEtSauvegarde&>(*s.find("PanelSauvegardeEtArchivage").Owner());
  const std::string avant = serveur->archivage.Parametres().Dossier;
  page.ChoisirDossier = [](std::string&) { return false; };
  if (!serveur->archivage.Parametres().Actif) s.click("CBArchivage");
  ASSERT_TRUE(serveur->archivage.Parametres().Actif);
  s.click("BtnParcourirBis");
  EXPECT_EQ(serveur->archivage.Parametres().Dossier, avant);
  const std::string choisi = serveur->dossier / "archives";
  page.ChoisirDossier = [&choisi](std::string& d) {
    d = choisi;
    return true;
  };
  s.click("BtnParcourirBis");
  EXPECT_EQ(serveur->archivage.Parametres().Dossier, choisi);
  EXPECT_NE(s.find<TLabel>("LabelDossierArchives").Caption().find("archives"), std::string::npos);
  struct Cas {
    const char* boite;
    uint8_t TypeParametresArchivage::*champ;
  };
  for (const Cas& k : {Cas{"CBPhotos", &TypeParametresArchivage::AvecPhotos},
                       Cas{"CBLettresType", &TypeParametresArchivage::AvecLettresType},
                       Cas{"CBDocumentsJoints", &TypeParametresArchivage::AvecDocumentsJoints}}) {
    const bool etait = serveur->archivage.Parametres().*k.champ != 0;
    s.click(k.boite);
    EXPECT_EQ(serveur->archivage.Parametres().*k.champ != 0, !etait) << k.boite;
    EXPECT_EQ(s.find<TCheckBox>(k.boite).Checked(), !etait) << k.boite;
  }
}

}  // namespace
}  // namespace korvale
