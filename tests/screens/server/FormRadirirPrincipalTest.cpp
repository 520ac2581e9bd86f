// The server's main window over the engine and a fixture base: its states, its menus and their
// table, the supervisor's login, the pages and the closing order; the counters window's print.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdio>
#include <fstream>

#include "network/orders/ParametreSecuriteClientRadirir.h"
#include "network/transport/VclCommIp.h"
#include "platform/BaseRegistre.h"
#include "printing/ImpressionCompteur.h"
#include "screens/InitialisationEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "screens/server/EcnCompteur.h"
#include "screens/server/EcnParametreSecuriteClientRadirir.h"
#include "screens/server/FormRadirirPrincipal.h"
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
  std::optional<TClientConnecte> DonnerConnecte(uint32_t) override { return std::nullopt; }
  void Deconnecter(uint32_t) override {}
  void DefinirAffichage(uint32_t, bool, bool) override {}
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
