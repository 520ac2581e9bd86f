#include "screens/general/EcnPreference.h"

#include <gtest/gtest.h>

#include <string>

#include "domain/grades/KorBulletin.h"
#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPays.h"
#include "domain/reference/KorService.h"
#include "domain/reference/KorServiceOperations.h"
#include "domain/orders/KorOrdreReseau.h"
#include "domain/structure/KorAutorisationProfesseur.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "domain/structure/DonneesDroitsDomaine.h"
#include "netbase/domain/GestionnaireFichier.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/OrdreReseau.h"
#include "screens/general/AffichageTableEnComboBox.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/KorAffPreference.h"
#include "screens/general/KorColon.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/InitialisationEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "screens/people/EcnEleve.h"
#include "screens/people/EcnListeProfesseurs.h"
#include "tests/screens/general/HoteEcransDeTest.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/platform/AfficheurMessagesDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/forms/ConstructeurFiches.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

using namespace std::string_literals;

class Preference : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserPays();
    InitialiserBulletin();
    AvantBase();
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
    InitialiserModificationParametresBase();
    InitialiserComposantsUI();
    ReglagesPreferences() = {};
    DefinirAfficheurMessages(&afficheur);
    // An administration user with the letters right: the letters/SMS tab is shown.
    TDroitsAdministration droits;
    droits.AutoriserEditionLettreType = 1;
    ModifierDroitsSession(droits);
  }
  void TearDown() override {
    if (FichePreference) {
      FermerFichePreference();
      LibererFichesALiberer();
    }
    DefinirAfficheurMessages(nullptr);
    ReglagesPreferences() = {};
    SuivreDroitsUtilisateurConnecte();
    ModifierEstProfesseurConnectePrincipal(0);
    ModifierProfesseurConnecte(0);
    ReinitialiserOngletsAffichage();
    FinaliserComposantsUI();
    base.reset();
    essai::OublierDomaineDeTest();
    EnregistrerFamilleRequetes(0x120000u, 0, nullptr);
  }
  // Registers the other tables a test needs (before its base is created).
  virtual void AvantBase() {}
  TFichePreference& Ouvrir(int32_t genre) {
    AfficherFichePreference(nullptr, genre, false);
    FichePreference->Show();
    return *FichePreference;
  }
  void Fermer() {
    FermerFichePreference();
    LibererFichesALiberer();
  }
  void Cliquer(const std::string& nom) {
    s.advance(600);
    s.click(nom);
  }
  TSessionHeadless s;
  essai::TDossierEssai dossier{"preference"};
  essai::PBaseDomaineDeTest base;
  essai::TAfficheurMessagesDeTest afficheur;
};

TEST_F(Preference, UntickingTheAlternationMakesWhiteAndChoosingWhiteUnticksIt) {
  TFichePreference& f = Ouvrir(1);
  ASSERT_TRUE(f.CheckBoxAlternanceCouleur->Checked());
  EXPECT_TRUE(f.PanelCouleur->Enabled());
  Cliquer("CheckBoxAlternanceCouleur");
  EXPECT_EQ(ReglagesPreferences().CouleurAlternance, kCouleurBlanche);
  EXPECT_FALSE(f.PanelCouleur->Enabled());
  Cliquer("CheckBoxAlternanceCouleur");
  EXPECT_EQ(ReglagesPreferences().CouleurAlternance, 0xBBFFFFu);
  // A colour chosen, then white: white unticks the box.
  TColor propose = clNone;
  f.ChoisirCouleur = [&](TColor& c) { return propose != clNone ? (c = propose, true) : false; };
  propose = TColor(0x00C0FF);
  Cliquer("PanelCouleur");
  EXPECT_EQ(ReglagesPreferences().CouleurAlternance, 0x00C0FFu);
  EXPECT_TRUE(f.CheckBoxAlternanceCouleur->Checked());
  propose = TColor(0xFFFFFF);
  Cliquer("PanelCouleur");
  EXPECT_EQ(ReglagesPreferences().CouleurAlternance, kCouleurBlanche);
  EXPECT_FALSE(f.CheckBoxAlternanceCouleur->Checked());
  EXPECT_FALSE(f.PanelCouleur->Enabled());
}

TEST_F(Preference, NotanetBoxesDriveTheByteAndTheSecondBoxFollowsTheFirst) {
  ParametresBase().OptionsBrevet[0] = 2;
  TFichePreference& f = Ouvrir(2);
  ASSERT_TRUE(f.CBOption1->Checked());
  ASSERT_TRUE(f.CBOption2->Checked());
  const struct { const char* boite; uint8_t octet; bool option2, option2Active; } etapes[] = {
      {"CBOption1", 0, false, false},
      {"CBOption1", 1, false, true},
      {"CBOption2", 2, true, true},
      {"CBOption2", 1, false, true},
  };
  for (auto e : etapes) {
    Cliquer(e.boite);
    EXPECT_EQ(ParametresBase().OptionsBrevet[0], e.octet) << e.boite;
    EXPECT_EQ(f.CBOption2->Checked(), e.option2) << e.boite;
    EXPECT_EQ(f.CBOption2->Enabled(), e.option2Active) << e.boite;
  }
}

TEST_F(Preference, AClearedThresholdIsRefusedAndThePreviousOneComesBack) {
  TParametresBase& p = ParametresBase();
  p.AlarmeNbPagesImpression = 0;
  p.SeuilAlarmeNbPagesEleve = 100;
  TFichePreference& f = Ouvrir(0);
  EXPECT_FALSE(f.EditImpSeuilAlarmeNbPagesEleve->Enabled());
  Cliquer("CheckBoxImpAvecAlarmeSurNbPages");
  EXPECT_EQ(p.AlarmeNbPagesImpression, 1);
  ASSERT_TRUE(f.EditImpSeuilAlarmeNbPagesEleve->Enabled());
  // Typing a digit makes 1007; clearing the edit is refused and 1007 comes back.
  Cliquer("EditImpSeuilAlarmeNbPagesEleve");
  s.key(VK_END);
  s.typeText("7");
  EXPECT_EQ(p.SeuilAlarmeNbPagesEleve, 1007);
  f.EditImpSeuilAlarmeNbPagesEleve->SelectAll();
  s.key(VK_BACK);
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_EQ(afficheur.messages[0], "La saisie d'une valeur autre qu'enti\xE8re est impossible.");
  EXPECT_EQ(p.SeuilAlarmeNbPagesEleve, 1007);
  EXPECT_EQ(f.EditImpSeuilAlarmeNbPagesEleve->Text(), "1007");
}

TEST_F(Preference, TheDefaultCountryIsReadAtCreationAndStoredAtDestruction) {
  ASSERT_TRUE(CreerPays("XI", "ISLANDE", "ISLANDAISE"));
  const uint32_t islande = TablePays().NumeroCourant();
  const uint32_t ident = DonnerIdentPays(islande);
  ReglagesPreferences().PaysParDefaut = ident;
  {  // Read: the country is selected; "always state it" then leaves none.
    TFichePreference& f = Ouvrir(3);
    EXPECT_TRUE(f.BRPreciserPaysSiDiferent->Checked());
    EXPECT_TRUE(f.ComboBoxPays->Enabled());
    EXPECT_EQ(TUtilitaireAffichagePays::DonnerArticleSelectionne(*f.ComboBoxPays), islande);
    Cliquer("RBTjrsPreciserPays");
    EXPECT_FALSE(f.ComboBoxPays->Enabled());
    EXPECT_EQ(ReglagesPreferences().PaysParDefaut, ident);  // taken at destruction only
    Fermer();
    EXPECT_EQ(ReglagesPreferences().PaysParDefaut, 0u);
  }
  {  // None: "always" ticked; choosing the country again stores it.
    TFichePreference& f = Ouvrir(3);
    EXPECT_TRUE(f.RBTjrsPreciserPays->Checked());
    EXPECT_FALSE(f.ComboBoxPays->Enabled());
    Cliquer("BRPreciserPaysSiDiferent");
    EXPECT_TRUE(f.ComboBoxPays->Enabled());
    TUtilitaireAffichagePays::SelectionnerArticle(islande, *f.ComboBoxPays);
    Fermer();
    EXPECT_EQ(ReglagesPreferences().PaysParDefaut, ident);
  }
}

TEST_F(Preference, BaseParameterBoxesWriteThroughTheirSetterAndTheSaveDelayIsKept) {
  TParametresBase& p = ParametresBase();
  p.AvecENT = 0;
  p.AfficherMoyenneGenerale = 1;
  TFichePreference& f = Ouvrir(1);
  Cliquer("CheckBoxENT");
  EXPECT_EQ(p.AvecENT, 1);
  Cliquer("CheckBoxAfficherMoyenneGenerale");
  EXPECT_EQ(p.AfficherMoyenneGenerale, 0);
  Cliquer("CheckBoxMessages");
  EXPECT_FALSE(ReglagesPreferences().AfficherConfirmations);
  f.ActiverOngletGenre(0);
  Cliquer("SauvegardeAutomatic");
  EXPECT_FALSE(ReglagesPreferences().SauvegardeActive);
  EXPECT_FALSE(f.ComboDelaiSauvegarde->Enabled());
  EXPECT_EQ(f.ComboDelaiSauvegarde->Font().Color, TColor(RGB(128, 128, 128)));
  ReinitialiserSauvegardeAutomatique();
  EXPECT_TRUE(ReglagesPreferences().SauvegardeActive);
  EXPECT_EQ(ReglagesPreferences().DelaiSauvegarde, 2);
}

// Reading or creating the main base sets the run-time settings back to their defaults (the
// Zelmark flag excepted); an auxiliary base leaves them.
TEST_F(Preference, TheMainBasesOpeningResetsTheRunTimeSettings) {
  EnregistrerFichePreference();
  auto changer = [] {
    TReglagesPreferences& r = ReglagesPreferences();
    r.SauvegardeActive = false;
    r.DelaiSauvegarde = 7;
    r.AfficherConfirmations = false;
    r.MasquerZelmark = true;
  };
  changer();
  DonnerServicesDomaineBase().ApresOuverture.Executer(1);
  EXPECT_FALSE(ReglagesPreferences().SauvegardeActive);
  EXPECT_EQ(ReglagesPreferences().DelaiSauvegarde, 7);
  DonnerServicesDomaineBase().ApresOuverture.Executer(0);
  EXPECT_TRUE(ReglagesPreferences().SauvegardeActive);
  EXPECT_EQ(ReglagesPreferences().DelaiSauvegarde, 2);
  EXPECT_TRUE(ReglagesPreferences().AfficherConfirmations);
  EXPECT_TRUE(ReglagesPreferences().MasquerZelmark);
  LibererPreferences();
  changer();
  DonnerServicesDomaineBase().ApresOuverture.Executer(0);
  EXPECT_FALSE(ReglagesPreferences().SauvegardeActive);
}

// The screens' own start-up answers which lists are built and applies their columns again: the
// students and teachers lists, once filled, show their ENT login column as soon as the box is
// ticked; the guardians list, never built, keeps its settings, as does the teachers list after
// it went.
TEST_F(Preference, TickingEntShowsTheLoginColumnsOfTheBuiltListsOnly) {
  THoteEcransEssai hote;
  InitialiserEcrans();
  struct TFin {
    ~TFin() { TerminerEcrans(); }
  } fin;
  AdapterColonnesAuxDroits(true, false);
  auto drapeaux = [](uint8_t genre, const char* nom) {
    return RechercherColonneListe(genre, nom) ? ColonneListeCourante().Drapeaux & (ColonneAffichable | ColonneAffichee) : -1;
  };
  const struct { uint8_t genre; const char* colonne; } colonnes[] = {
      {8, "ColEleveLoginENT"}, {9, "ColEleveLoginENT"}, {2, "ColProfLoginENT"},
      {3, "ColProfLoginENT"},  {14, "ColResponsableLoginENT"}, {15, "ColResponsableLoginENT"}};
  for (auto c : colonnes) ASSERT_EQ(drapeaux(c.genre, c.colonne), 0) << c.colonne << int(c.genre);
  CreerFicheListeEleves();
  RemplirListeEleves();
  CreerFicheListeProfesseurs();
  RemplirListeProfesseurs();
  TLumStringList& eleves = *FicheListeEleves->ListeEleves->Liste();
  TLumStringList& professeurs = *FicheListeProfesseurs->ListeProfesseurs->Liste();
  EXPECT_FALSE(eleves.EstColonneVisibleParNom("ColEleveLoginENT"));
  EXPECT_FALSE(professeurs.EstColonneVisibleParNom("ColProfLoginENT"));
  ParametresBase().AvecENT = 0;
  Ouvrir(1);
  Cliquer("CheckBoxENT");
  EXPECT_EQ(ParametresBase().AvecENT, 1);
  for (auto c : colonnes) {
    const bool responsables = std::string(c.colonne) == "ColResponsableLoginENT";
    EXPECT_EQ(drapeaux(c.genre, c.colonne), responsables ? 0 : 3) << c.colonne << int(c.genre);
  }
  // The lists' controls took their columns again.
  EXPECT_TRUE(eleves.EstColonneVisibleParNom("ColEleveLoginENT"));
  EXPECT_TRUE(professeurs.EstColonneVisibleParNom("ColProfLoginENT"));
  // Off with the teachers' list gone: its columns keep their settings.
  LibererFicheListeProfesseurs();
  Cliquer("CheckBoxENT");
  EXPECT_EQ(ParametresBase().AvecENT, 0);
  for (auto c : colonnes)
    EXPECT_EQ(drapeaux(c.genre, c.colonne), std::string(c.colonne) == "ColProfLoginENT" ? 3 : 0) << c.colonne;
  EXPECT_FALSE(eleves.EstColonneVisibleParNom("ColEleveLoginENT"));
  Fermer();
}

// An administration user sees the spell-check group but not the masking one; a teacher without
// record nor restriction the masking group but not the spell-check one. The page control is as
// high as its tallest visible tab, the displays tab: 366 pixels of groups for the first, 320
// without the spell-check group for the second (the general tab, with the masking group, has
// 300), plus the border and the tabs (38).
TEST_F(Preference, TheSessionDecidesTheGroupsShownAndThePageControlFollowsThem) {
  auto visible = [](TFichePreference& f, const char* groupe) { return ControleFiche<TGroupBox>(f, groupe).Visible(); };
  {
    TFichePreference& f = Ouvrir(0);
    EXPECT_TRUE(visible(f, "GroupBoxCorrecteurOrthographique"));
    EXPECT_FALSE(visible(f, "GroupBoxMasquage"));
    EXPECT_TRUE(ControleFiche<TTabSheet>(f, "TabSheetCourrier").TabVisible());
    EXPECT_EQ(f.OngletPreference->Height(), 404);
    EXPECT_EQ(f.ClientHeight(), 404);
    Fermer();
  }
  // A teacher flagged principal at its login works without restriction.
  InstallerSansRestrictionSession();
  ModifierProfesseurConnecte(1);
  ModifierEstProfesseurConnectePrincipal(1);
  TFichePreference& f = Ouvrir(0);
  EXPECT_FALSE(visible(f, "GroupBoxCorrecteurOrthographique"));
  EXPECT_TRUE(visible(f, "GroupBoxMasquage"));
  EXPECT_FALSE(ControleFiche<TTabSheet>(f, "TabSheetCourrier").TabVisible());
  EXPECT_EQ(f.OngletPreference->Height(), 358);
}

TEST_F(Preference, TheEstablishmentEmailAndTheSmsPrefixAreEnteredInPlaceToTheirLengths) {
  TFichePreference& f = Ouvrir(0);
  const std::string email = "secretariat.college-" + std::string(40, 'x') + "@etab.example";
  s.script("e-mail", [&](TSessionHeadless& x) {
    x.typeText(email);
    x.key(VK_RETURN);
  });
  Cliquer("EditEMail");
  EXPECT_EQ(ParametresBase().EMailEtablissement.Lire(), email.substr(0, 50));
  EXPECT_EQ(f.EditEMail->Caption(), email.substr(0, 50));
  VerifierImageReference(s, f, "preferences_generalites");
  f.ActiverOngletGenre(3);
  s.script("indicatif", [&](TSessionHeadless& x) {
    x.typeText("+262 R\xC3\xA9union 0123456789");  // 25 characters, one of them accented
    x.key(VK_TAB);
  });
  Cliquer("PanelIndicatif");
  EXPECT_EQ(ParametresBase().IndicatifTelephonique.Lire(), "+262 R\xE9union 012345678"s.substr(0, 20));
  EXPECT_EQ(f.PanelIndicatif->Caption(), "+262 R\xC3\xA9union 012345678"s.substr(0, 21));
  // Escape leaves the stored prefix as it was.
  s.script("abandon", [&](TSessionHeadless& x) {
    x.typeText("00");
    x.key(VK_ESCAPE);
  });
  Cliquer("PanelIndicatif");
  EXPECT_EQ(ParametresBase().IndicatifTelephonique.Lire().size(), 20u);
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// With the services' unit, whose perimeter marks show which classes a teacher's perimeter takes.
class PreferencePerimetre : public Preference {
 protected:
  void AvantBase() override { InitialiserService(); }
};

// Masking the other teachers' data evaluates the teacher's perimeter again (the masking now
// counts) and refreshes the services list and the current display; the company record rebuilds
// the menus and leaves its own display tab; the general average goes to every report card; the
// Zelmark box refuses the Zelmark right.
TEST_F(PreferencePerimetre, TheBoxesCarryTheirEffectsBeyondTheirValue) {
  EnregistrerFichePreference();
  // Zola, principal teacher of 6A, teaches in 5B; Hugo teaches in 6A.
  ASSERT_TRUE(CreerProfesseur("ZOLA", "E"));
  const uint32_t zola = TableProfesseur().NumeroCourant();
  ASSERT_TRUE(CreerProfesseur("HUGO", "V"));
  const uint32_t hugo = TableProfesseur().NumeroCourant();
  ASSERT_TRUE(CreerMatiere("MATHS", "MATHS", 0, false, 0));
  const uint32_t maths = TableMatiere().NumeroCourant();
  ASSERT_TRUE(CreerClasse("6A"));
  const uint32_t c6a = TableClasse().NumeroCourant();
  ASSERT_TRUE(ModifierPremierProfesseurPrincipalClasse(zola));
  ASSERT_TRUE(CreerClasse("5B"));
  const uint32_t c5b = TableClasse().NumeroCourant();
  const auto service = [maths](uint32_t professeur, uint32_t classe) {
    TArticleService a;
    InitialiserArticleService(a);
    a.ServiceMatiere = 1;
    a.Matiere = maths;
    a.Professeur = professeur;
    a.Classe = classe;
    return CreerService(a, {}, false) ? TableService().NumeroCourant() : 0u;
  };
  const uint32_t sienDe5B = service(zola, c5b), deHugo = service(hugo, c6a);
  ASSERT_NE(sienDe5B, 0u);
  ASSERT_NE(deHugo, 0u);
  const auto marques = [&] {
    TArticleService a{}, b{};
    return std::to_string(LireService(sienDe5B, a) ? a.Perimetre : 9) + std::to_string(LireService(deHugo, b) ? b.Perimetre : 9);
  };
  InstallerSansRestrictionSession();
  int services = 0;
  std::vector<std::string> affichages;
  CrochetsEcrans().ActualiserListeServices.Installer("essai", [&] { ++services; });
  OngletsAffichage[3].Actualiser = [&](uint8_t) { affichages.push_back("actualiser 3"); };
  OngletsAffichage[1].Activer = [&](TCustomForm*, int32_t) { affichages.push_back("activer 1"); };
  OngletCourant = 3;
  ModifierProfesseurConnecte(zola);
  ModifierEstProfesseurConnectePrincipal(1);
  Ouvrir(0);
  Cliquer("CBMasquer");
  EXPECT_TRUE(ReglagesPreferences().MasquerDonneesAutresProfesseurs);
  // A principal teacher, masked: his own services only, not those of the class he leads.
  EXPECT_EQ(marques(), "10");
  EXPECT_EQ(services, 1);
  EXPECT_EQ(affichages, std::vector<std::string>{"actualiser 3"});
  Cliquer("CBMasquer");
  EXPECT_FALSE(ReglagesPreferences().MasquerDonneesAutresProfesseurs);
  EXPECT_EQ(marques(), "11");  // unmasked: the class he leads too
  EXPECT_EQ(services, 2);
  Cliquer("CBMasquer");
  EXPECT_EQ(marques(), "10");
  Fermer();
  ModifierProfesseurConnecte(0);

  CreerBulletinsParDefaut();
  auto moyenneMontree = [] {
    int n = 0;
    ParcourirBulletins([&] { return n += BulletinCourant().Options7a35[1], false; });
    return n;
  };
  TParametresBase& p = ParametresBase();
  p.AfficherMoyenneGenerale = 1;
  p.GestionEntreprise = 1;
  TFichePreference& f = Ouvrir(1);
  ASSERT_FALSE(ControleFiche<TCheckBox>(f, "CheckBoxAfficherMoyenneGenerale").Checked());
  Cliquer("CheckBoxAfficherMoyenneGenerale");
  EXPECT_EQ(p.AfficherMoyenneGenerale, 0);
  EXPECT_EQ(moyenneMontree(), 0);
  Cliquer("CheckBoxAfficherMoyenneGenerale");
  EXPECT_EQ(moyenneMontree(), 1);
  affichages.clear();
  OngletCourant = 8;
  Cliquer("CBActivationGestionEntreprise");
  EXPECT_EQ(p.GestionEntreprise, 0);
  EXPECT_EQ(affichages, std::vector<std::string>{"activer 1"});
  EXPECT_TRUE(AvecZelmark());
  Cliquer("CheckBoxMasquerZelmark");
  EXPECT_FALSE(AvecZelmark());
  LibererPreferences();
  EXPECT_TRUE(AvecZelmark());
  ReglagesPreferences().MasquerZelmark = false;
  CrochetsEcrans().ActualiserListeServices.Installer("essai", nullptr);
}

}  // namespace
}  // namespace korvale
