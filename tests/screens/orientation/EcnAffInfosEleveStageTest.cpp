#include "screens/orientation/EcnAffInfosEleveStage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "domain/orientation/internships/KorRelationStageMaitreDeStage.h"
#include "domain/orientation/internships/KorSessionDeStage.h"
#include "domain/orientation/internships/KorSuiviStage.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/schoollife/KorLieuDossier.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "domain/structure/DonneesDroitsDomaine.h"
#include "domain/structure/KorProfesseur.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/orientation/EcnAffInfosEleveEntrep.h"
#include "screens/orientation/EcnAffSaisieStage.h"
#include "tests/screens/general/PageEcranDeTest.h"
#include "tests/screens/orientation/StagesEcransDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/LumStringList.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

// ---------------------------------------------------------------- rules without a window

TEST(TitreInfosEleveStage, TheTitleFollowsTheSelectionAndTheInternship) {
  struct Cas {
    TFaitsTitreInfosEleveStage faits;
    std::string texte;
    TColor couleur;
    bool image;
  };
  const std::string dates = "du 04/05/27 au 08/05/27";
  const Cas cas[] = {
      {{3, false, true, true, "", ""}, "3 \xC3\xA9l\xC3\xA8ves s\xC3\xA9lectionn\xC3\xA9s", clWindowText, false},
      {{0, false, true, true, "", ""}, "S\xC3\xA9lectionnez un \xC3\xA9l\xC3\xA8ve", clRed, false},
      {{1, true, true, false, "MARTIN Lou", dates}, "  Stage " + dates, clWindowText, true},
      {{1, true, false, true, "MARTIN Lou", dates}, "MARTIN Lou - Stage " + dates, clWindowText, true},
      {{1, false, true, false, "MARTIN Lou", ""}, "Aucun stage saisi", clRed, false},
      {{1, false, true, true, "MARTIN Lou", ""}, "", clRed, false},
  };
  for (const Cas& c : cas) {
    const TTitreInfosEleveStage t = DonnerTitreInfosEleveStage(c.faits);
    EXPECT_EQ(t.Texte, c.texte);
    EXPECT_EQ(t.Couleur, c.couleur) << c.texte;
    EXPECT_EQ(t.ImageEtat, c.image) << c.texte;
  }
}

// Tabs measured at 7 pixels a character against 150-pixel tabs: a label of more than 20
// characters is cut to 16 with "...", the suffix of a repeated label kept after the cut.
TEST(OngletsStages, RepeatedLabelsAreNumberedAndLongOnesCut) {
  const auto largeur = [](const std::string& t) { return int32_t(t.size()) * 7; };
  const std::string longue = "Session de stage du second trimestre";
  const std::vector<TOngletStage> o = DonnerOngletsStages({"Mai", "Mai", "Juin", "Mai", longue, longue}, 150, largeur);
  ASSERT_EQ(o.size(), 6u);
  EXPECT_EQ(o[0].Libelle, "Mai");
  EXPECT_EQ(o[1].Libelle, "Mai (2)");
  EXPECT_EQ(o[2].Libelle, "Juin");
  EXPECT_EQ(o[3].Libelle, "Mai (3)");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(o[size_t(i)].Conseil, "") << i;
  EXPECT_EQ(o[4].Libelle, "Session de st...");
  EXPECT_EQ(o[4].Conseil, longue);
  EXPECT_EQ(o[5].Libelle, "Session de st... (2)");
  EXPECT_EQ(o[5].Conseil, longue + " (2)");
  EXPECT_LE(largeur("Session de st..."), 150 - 35);
  // A cut never splits an accented character.
  const std::vector<TOngletStage> e = DonnerOngletsStages({"\xC3\xA9t\xC3\xA9\xC3\xA9t\xC3\xA9\xC3\xA9t\xC3\xA9"}, 30, largeur);
  EXPECT_EQ(e[0].Libelle, "...");
}

TEST(TitreInfosEleveEntreprise, ByTheNumberOfStudents) {
  EXPECT_EQ(DonnerTitreInfosEleveEntreprise(1, true, "Lou MARTIN").Texte, " Stages de Lou MARTIN");
  EXPECT_EQ(DonnerTitreInfosEleveEntreprise(1, false, "Lou MARTIN").Texte, " Aucun stage saisi pour Lou MARTIN");
  EXPECT_EQ(DonnerTitreInfosEleveEntreprise(1, false, "Lou MARTIN").Couleur, clBlack);
  const TTitreInfosEleveEntreprise plusieurs = DonnerTitreInfosEleveEntreprise(2, false, "");
  EXPECT_EQ(plusieurs.Texte, " 2 fiches entreprises s\xC3\xA9lectionn\xC3\xA9" "es");
  EXPECT_EQ(plusieurs.Couleur, clRed);
  EXPECT_EQ(DonnerTitreInfosEleveEntreprise(0, false, "").Couleur, clRed);
}

// ---------------------------------------------------------------- over the internship base

// The rights' data as the program reads them, with the teachers' internship profile byte given.
struct DonneesDroitsStages : TDonneesDroitsDomaine {
  bool AvecDroitProfil(uint32_t, int32_t octet) const override { return octet == 62 && ProfilStages; }
  bool ProfilStages = false;
};

// The internship base with the screens installed: student MARTIN Lou of class 3A, an internship
// of session "Mai" at Garage Petit with its referent teacher and two masters, three follow-ups
// (made by each test: a visit, a call, a free letter sent), the company records turned on and the
// internship rights granted.
class PanneauStage : public essai::StagesEcrans {
 protected:
  void AvantBase() override {
    essai::StagesEcrans::AvantBase();
    InitialiserProfesseur();
    InitialiserObjetDossier();
    InitialiserLieuDossier();
    InitialiserSuiviStage();
  }
  void SetUp() override {
    essai::StagesEcrans::SetUp();
    gestionAvant = ParametresBase().GestionEntreprise;
    ParametresBase().GestionEntreprise = 1;
    DefinirDonneesDroitsSession(&donnees);
    TDroitsAdministration droits{};
    droits.AccesDossierEleveStage = 1;
    droits.ModifEleveStage = 1;
    droits.SaisieStage = 1;
    ModifierDroitsSession(droits);
    ongletAvant = OngletCourant;
    OngletCourant = 0;
    eleve = DonnerReferenceEleve(Creer("MARTIN", "Lou"));
    autre = DonnerReferenceEleve(Creer("DURAND", "Zoe"));
    classe = Classe("3A");
    ASSERT_TRUE(CreerProfesseur("BERGER", "Anne"));
    referent = TableProfesseur().NumeroCourant();
    ASSERT_TRUE(CreerSessionDeStage("Mai"));
    mai = TableSessionDeStage().NumeroCourant();
    ASSERT_TRUE(CreerSujetDeStage("Vente"));
    sujet = TableSujetDeStage().NumeroCourant();
    stage = Stage(eleve, mai, 46876, 46880);
    visite = Objet("Visite", 0x00FF00);
    appel = Objet("Appel", 0xFFFFFF);
    courrier = DonnerObjetDossierCourrierEnvoye();   // made with the table
    ASSERT_NE(courrier, 0u);
    ASSERT_TRUE(CreerLieuDossier(GLD_Stage, "Atelier"));
    atelier = TableLieuDossier().NumeroCourant();
  }
  void TearDown() override {
    MasquerInfosEleveEntreprise();
    LibererFichesALiberer();
    ReinitialiserListeNumeros(ListesAnnexes[5].Selection);
    ReinitialiserListeNumeros(ListesAnnexes[3].Selection);
    OngletCourant = ongletAvant;
    ModifierProfesseurConnecte(0);
    SuivreDroitsUtilisateurConnecte();
    DefinirDonneesDroitsSession(nullptr);
    ParametresBase().GestionEntreprise = gestionAvant;
    fenetre.reset();
    hote.reset();
    essai::StagesEcrans::TearDown();
  }

  uint32_t Stage(uint32_t e, uint32_t session, double debut, double fin) {
    TArticleStage s{};
    s.NumeroEleve = e;
    s.NumeroSessionDeStage = session;
    s.NumeroEntreprise = entreprise;
    s.NumeroSujetDeStage = sujet;
    s.NumeroProfesseur = referent;
    s.DateDebut = debut;
    s.DateFin = fin;
    s.Etat = ES_EnCours;
    return CreerStageSurModele(s) ? TableStage().NumeroCourant() : 0;
  }
  static uint32_t Objet(const std::string& nom, int32_t couleur) {
    TArticleObjetDossier o{};
    o.Genre = GOD_SuiviStage;
    o.Nom.Ecrire(nom);
    o.Couleur = couleur;
    return CreerObjetDossier(o) ? TableObjetDossier().NumeroCourant() : 0;
  }
  // A follow-up of the internship; a letter type makes it a sent letter.
  uint32_t Suivi(uint32_t objet, double date, const std::string& commentaire, uint32_t lettre = 0, uint32_t lieu = 0) {
    TArticleSuiviStage s{};
    s.NumeroEleve = eleve;
    s.NumeroStage = stage;
    s.NumeroObjetDossier = objet;
    s.Date = date;
    s.NumeroLettreType = lettre;
    s.NumeroLieuDossier = lieu;
    if (!CreerSuiviStageSurModele(s)) return 0;
    const uint32_t suivi = TableSuiviStage().NumeroCourant();
    if (!commentaire.empty()) {
      EXPECT_TRUE(TableSuiviStage().SurReference(
          suivi, [&] { return ModifierCommentaireSuiviStage(SuiviStageCourant().NumeroCommentaire, commentaire); }));
    }
    return suivi;
  }
  uint32_t MaitreAvecAppreciation(const std::string& nom, const std::string& appreciation) {
    const uint32_t m = Maitre(entreprise, nom, "Jean");
    EXPECT_TRUE(CreerRelationStageMaitreDeStage(stage, m));
    const uint32_t relation = TableRelationStageMaitreDeStage().NumeroCourant();
    if (!appreciation.empty()) {
      EXPECT_TRUE(TableRelationStageMaitreDeStage().SurReference(relation, [&] {
        return ModifierAppreciationRelationStageMaitreDeStage(RelationStageMaitreDeStageCourante().NumeroAppreciation,
                                                              appreciation);
      }));
    }
    return m;
  }
  static void Selectionner(const std::vector<uint32_t>& eleves) {
    ReinitialiserListeNumeros(ListesAnnexes[5].Selection);
    for (uint32_t e : eleves) AjouterEnFinDeListeNumeros(e, ListesAnnexes[5].Selection);
  }
  // The student file's internships page docked through its hook in a 700 x 560 display area.
  TFicheAffichageInfosEleveStage& Ouvrir(const std::vector<uint32_t>& eleves, uint8_t onglet = 0) {
    // Installed by the screens' start-up, as the program does.
    EXPECT_TRUE(CrochetsEcrans().PageEntrepriseEleve.Afficher && CrochetsEcrans().PageEntrepriseEleve.Masquer &&
                CrochetsEcrans().PageEntrepriseEleve.Actualiser);
    essai::OuvrirPageEcran(hote, fenetre, zone, 700, 560);
    Selectionner(eleves);
    OngletCourant = onglet;
    fenetre->Show();
    AppelerCrochetEcran(CrochetsEcrans().PageEntrepriseEleve.Afficher, zone);
    session->processMessages();
    EXPECT_TRUE(FicheInfosEleveEntrepriseAffichee);
    return *FicheAffichageInfosEleveStage;
  }
  static TFicheAffichageInfosEleveEntrep& Page() { return *FicheAffichageInfosEleveEntrep; }
  void CliquerOnglet(int32_t i) {
    const TRect r = Page().TabStage->TabRect(i);
    ASSERT_GT(r.Width(), 0) << i;
    session->click(Page().TabStage, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    session->processMessages();
  }
  void DoubleCliquerLigne(TLumStringList& l, int32_t row) {
    const TRect r = l.DonnerRectCellule(0, row);
    session->doubleClick(&l, {(r.Left + r.Right) / 2, r.Top + 4});
    session->processMessages();
  }

  DonneesDroitsStages donnees;
  std::unique_ptr<THoteEcransEssai> hote;
  std::unique_ptr<TForm> fenetre;
  TPanel* zone = nullptr;
  uint8_t gestionAvant = 0, ongletAvant = 0;
  uint32_t eleve = 0, autre = 0, classe = 0, referent = 0, mai = 0, sujet = 0, stage = 0;
  uint32_t visite = 0, appel = 0, courrier = 0, atelier = 0;
};

// The rights follow the base's option for company records.
TEST_F(PanneauStage, TheInternshipRightsFollowTheCompanyRecordsOption) {
  EXPECT_TRUE(AvecDroitAccesFicheStage());
  ParametresBase().GestionEntreprise = 0;
  EXPECT_FALSE(AvecDroitAccesFicheStage());
  EXPECT_FALSE(AvecDroitModifFicheStage(0));
}

// The internship read for the panel: its texts, its masters in record order with their
// appreciations, its follow-ups in date order with their cells; a sent letter cannot be modified
// and shows the letter's text; the rows' line counts.
TEST_F(PanneauStage, TheInternshipItsMastersAndItsFollowUps) {
  MaitreAvecAppreciation("PETIT", "Tr\xE8s bon stage.\r\nA revoir.");
  MaitreAvecAppreciation("ROUX", "");
  const uint32_t lettre = Suivi(courrier, 46879, "", LETTRE_LIBRE_SUIVI_STAGE);
  const uint32_t visiteSuivi = Suivi(visite, 46877, "Bon accueil", 0, atelier);
  TInfosEleveStage i;
  i.Initialiser(stage, eleve, classe);
  EXPECT_EQ(i.DonnerTexteDates(), "du 03/05/28 au 07/05/28");
  EXPECT_EQ(i.DonnerRaisonSociale(), "Garage Petit");
  EXPECT_EQ(i.DonnerLibelleSujet(), "Vente");
  EXPECT_EQ(i.DonnerLibelleEtat(), "En cours");
  EXPECT_EQ(i.DonnerSujetDetaille(), "Pas de sujet d\xE9taill\xE9");
  EXPECT_TRUE(i.EstProfesseurReferent(referent));
  EXPECT_FALSE(i.EstProfesseurReferent(0));
  ASSERT_EQ(i.DonnerNombreMaitresDeStage(), 2);
  EXPECT_EQ(i.DonnerNomMaitreDeStage(0), "PETIT Jean");
  EXPECT_EQ(i.DonnerNomMaitreDeStage(2), "");
  EXPECT_EQ(i.DonnerAppreciation(0, true), "Tr\xE8s bon stage. A revoir.");
  EXPECT_NE(i.DonnerAppreciation(0, false).find('\n'), std::string::npos);
  // Date order, whatever the creation order.
  EXPECT_EQ(i.Suivis.IdentsLignes, (std::vector<uint32_t>{visiteSuivi, lettre}));
  EXPECT_EQ(i.Suivis.DonnerTexte("Evenement", visiteSuivi), "Visite");
  EXPECT_EQ(i.Suivis.DonnerTexte("DateEvenement", visiteSuivi), "04 mai 28");
  EXPECT_EQ(i.Suivis.DonnerTexte("LieuEvenement", visiteSuivi), "Atelier");
  EXPECT_EQ(i.Suivis.DonnerTexte("Commentaire", lettre), "Courrier libre envoy\xE9");
  EXPECT_TRUE(i.Suivis.EstModifiable(visiteSuivi));
  EXPECT_FALSE(i.Suivis.EstModifiable(lettre));
  EXPECT_EQ(i.Suivis.DonnerCouleur(visiteSuivi), TColor(0x00FF00));
  EXPECT_EQ(i.Suivis.DonnerCouleur(0), TColor(0xFFFFFF));
  // A letter-sent follow-up without a letter type is an ordinary one.
  EXPECT_TRUE(i.Suivis.EstModifiable(Suivi(courrier, 46880, "Relance")));

  // Lines: 2 without a font; with one, 1 for no comment, 2 + the comment's wrapped lines.
  const uint32_t trois = Suivi(appel, 46878, "mmmm mmmm mmmm");
  const uint32_t vide = Suivi(appel, 46878, "");
  i.ChargerSuivis();
  EXPECT_EQ(i.Suivis.DonnerNombreLignes(trois), 2);
  TFont police;
  police.SetSize(8);
  i.Suivis.Police = police;
  i.Suivis.Largeur = TBCRetaillageObjet::DonnerLargeurTexte(police, "mmmm mmmm") - 1;
  EXPECT_EQ(i.Suivis.DonnerNombreLignes(vide), 1);
  EXPECT_EQ(i.Suivis.DonnerNombreLignes(trois), 5);
  i.Suivis.Largeur = 1000;
  EXPECT_EQ(i.Suivis.DonnerNombreLignes(trois), 3);
}

// The page docked through the student file's hook: the title, the details, the masters and
// three follow-ups drawn in their colours, the sent letter's text in its comment box; with the
// right the creation row. A double click on the company opens the internship window on it; a
// double click on the sent letter opens nothing.
TEST_F(PanneauStage, ThePanelShowsTheInternshipAndOpensItsWindows) {
  MaitreAvecAppreciation("PETIT", "Tr\xE8s bon stage, \xE9l\xE8ve motiv\xE9 et ponctuel.\r\nA revoir sur la vente.");
  MaitreAvecAppreciation("ROUX", "Bonne pr\xE9sentation.");
  Suivi(visite, 46877, "Bon accueil de l'entreprise, le tuteur est satisfait du travail fourni en atelier.", 0, atelier);
  Suivi(appel, 46878, "");
  Suivi(courrier, 46879, "", LETTRE_LIBRE_SUIVI_STAGE);
  TFicheAffichageInfosEleveStage& p = Ouvrir({eleve});
  EXPECT_EQ(p.PanelInfosEleveStage->Parent(), Page().PanelDetailStage);
  EXPECT_EQ(p.Infos.Stage, stage);
  EXPECT_TRUE(p.HorsOngletStages);
  EXPECT_TRUE(p.ModificationAutorisee);
  EXPECT_TRUE(p.SaisieSuivisAutorisee);
  EXPECT_EQ(p.LabelTitre->Caption(), "  Stage du 03/05/28 au 07/05/28");
  EXPECT_TRUE(p.ImageEtat->Visible());
  EXPECT_EQ(p.ImageEtat->Hint, "Stage En cours");
  EXPECT_TRUE(p.BtnMiseAJourStage->Visible());
  EXPECT_FALSE(p.BtnCreerStage->Visible()) << "outside the internships tab";
  EXPECT_FALSE(p.PanelBtn->Visible());
  EXPECT_EQ(p.LabelEntreprise->Caption(), "Garage Petit");
  EXPECT_EQ(p.SujetDetaille->Text(), "Pas de sujet d\xC3\xA9taill\xC3\xA9");
  EXPECT_EQ(p.PanelSSTitre->Caption(), " Stage suivi par BERGER Anne");
  // Two masters share the masters' area.
  TLumStringList& m = *p.MaitreDeStage;
  ASSERT_EQ(m.RowCount(), 2);
  EXPECT_EQ(m.DonnerHauteurLigne(0), (m.ClientHeight() - 1) / 2);
  // Titles, the creation row, three follow-ups; the commented one as high as its lines.
  TLumStringList& l = *p.ListeSuiviStage;
  EXPECT_EQ(l.FixedRows(), 2);
  ASSERT_EQ(l.RowCount(), 5);
  EXPECT_EQ(l.LumOptions() & (AvecCreation | AvecSuppression | AvecModification),
            AvecCreation | AvecSuppression | AvecModification);
  const int32_t pas = l.DefaultRowHeight() + l.ListLineWidth();
  EXPECT_GE(l.DonnerHauteurLigne(2), 3 * pas - l.ListLineWidth());
  EXPECT_EQ(l.DonnerHauteurLigne(3), pas - l.ListLineWidth());
  VerifierImageReference(*session, *fenetre, "infos_eleve_stage_deux_maitres");

  // The sent letter is never opened; a double click on the company opens the internship.
  DoubleCliquerLigne(l, 4);
  EXPECT_EQ(FicheAffichageSaisieStage, nullptr);
  bool ouverte = false;
  session->script("stage", [&](TSessionHeadless& x) {
    ouverte = true;
    EXPECT_EQ(FicheAffichageSaisieStage->Saisie.Stage, stage);
    EXPECT_EQ(FicheAffichageSaisieStage->Saisie.Classe, 0u) << "no class selected, none over the dates";
    x.click("BtnAnnuler");
  });
  session->doubleClick(p.LabelEntreprise);
  session->processMessages();
  EXPECT_TRUE(ouverte);
  EXPECT_EQ(session->pendingScripts(), 0u);

  // Several students: their number, no details, no button.
  p.Afficher(3, stage, eleve, classe, 0);
  EXPECT_EQ(p.LabelTitre->Caption(), "3 \xC3\xA9l\xC3\xA8ves s\xC3\xA9lectionn\xC3\xA9s");
  EXPECT_EQ(p.Infos.Stage, 0u);
  EXPECT_FALSE(p.PanelFicheInfosEleveStage->Visible());
  EXPECT_FALSE(p.BtnMiseAJourStage->Visible());
}

// The delete key deletes the selected follow-up after the question; a follow-up already gone is
// told as not deleted, and the list is refreshed either way.
TEST_F(PanneauStage, ADeletionIsAskedAndARefusedOneIsTold) {
  const uint32_t premier = Suivi(visite, 46877, "");
  const uint32_t second = Suivi(appel, 46878, "");
  const uint32_t troisieme = Suivi(appel, 46879, "");
  TFicheAffichageInfosEleveStage& p = Ouvrir({eleve});
  TLumStringList& l = *p.ListeSuiviStage;
  ASSERT_EQ(l.RowCount(), 5);
  const auto supprimer = [&](int32_t row) {
    const TRect r = l.DonnerRectCellule(1, row);
    session->click(&l, {(r.Left + r.Right) / 2, r.Top + 4});
    session->key(VK_DELETE);
    session->processMessages();
  };
  supprimer(2);
  EXPECT_FALSE(ExisteSuiviStage(premier));
  ASSERT_EQ(messages.size(), 1u) << "the question";
  EXPECT_EQ(l.RowCount(), 4);
  // Gone behind the panel's back: the refusal is told, the row goes.
  ASSERT_TRUE(TableSuiviStage().SurReference(second, [] { return SupprimerSuiviStage(); }));
  ASSERT_EQ(p.SuiviDeLigne(l.Courant().Y), second);
  session->key(VK_DELETE);
  session->processMessages();
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_NE(messages[2].find("n'a pas pu"), std::string::npos) << messages[2];
  EXPECT_EQ(l.RowCount(), 3);
  // Opening one gone meanwhile opens no window (none is scripted) and drops its row.
  ASSERT_TRUE(TableSuiviStage().SurReference(troisieme, [] { return SupprimerSuiviStage(); }));
  p.OuvrirSaisieSuivi(troisieme);
  EXPECT_EQ(l.RowCount(), 2);
}

// The follow-ups' entry in teacher mode belongs to the referent teacher with the teachers'
// internship right: another teacher sees the follow-ups without the creation row.
TEST_F(PanneauStage, OnlyTheReferentTeacherEntersFollowUps) {
  Suivi(visite, 46877, "");
  ASSERT_TRUE(CreerProfesseur("NOEL", "Paul"));
  const uint32_t autreProfesseur = TableProfesseur().NumeroCourant();
  donnees.ProfilStages = true;
  struct Cas {
    uint32_t professeur;
    bool saisie;
  };
  for (const Cas& c : {Cas{autreProfesseur, false}, Cas{referent, true}}) {
    ModifierProfesseurConnecte(c.professeur);
    TFicheAffichageInfosEleveStage& p = Ouvrir({eleve});
    EXPECT_EQ(p.SaisieSuivisAutorisee, c.saisie) << c.professeur;
    EXPECT_EQ(p.ListeSuiviStage->FixedRows(), c.saisie ? 2 : 1);
    EXPECT_EQ((p.ListeSuiviStage->LumOptions() & AvecCreation) != 0, c.saisie);
    EXPECT_EQ(p.ListeSuiviStage->RowCount(), c.saisie ? 3 : 2);
    MasquerInfosEleveEntreprise();
    LibererFichesALiberer();
  }
}

// One master: one row as high as the masters' area, the whole appreciation; three: one line each
// at the default height.
TEST_F(PanneauStage, TheMastersRowsFollowTheirNumber) {
  MaitreAvecAppreciation("PETIT", "Tr\xE8s bon stage.");
  TFicheAffichageInfosEleveStage& p = Ouvrir({eleve});
  TLumStringList& m = *p.MaitreDeStage;
  ASSERT_EQ(m.RowCount(), 1);
  EXPECT_EQ(m.DonnerHauteurLigne(0), m.ClientHeight() - 1);
  MasquerInfosEleveEntreprise();
  LibererFichesALiberer();
  MaitreAvecAppreciation("ROUX", "");
  MaitreAvecAppreciation("VIDAL", "");
  TFicheAffichageInfosEleveStage& q = Ouvrir({eleve});
  ASSERT_EQ(q.MaitreDeStage->RowCount(), 3);
  for (int32_t row = 0; row < 3; ++row) EXPECT_EQ(q.MaitreDeStage->DonnerHauteurLigne(row), q.MaitreDeStage->DefaultRowHeight());
}

// The tabs: two internships of one session are "Mai" and "Mai (2)"; a click on the second shows
// it; refreshing the same student keeps it, another student starts on the first; several
// students: a red title with their number, no tabs, an empty panel.
TEST_F(PanneauStage, TheTabsFollowTheStudentsInternships) {
  const uint32_t second = Stage(eleve, mai, 46900, 46904);
  const uint32_t stageAutre = Stage(autre, mai, 46876, 46880);
  TFicheAffichageInfosEleveStage& p = Ouvrir({eleve});
  TPageControl& t = *Page().TabStage;
  EXPECT_TRUE(t.Visible());
  ASSERT_EQ(t.PageCount(), 2);
  EXPECT_EQ(t.Pages(0)->Caption(), "Mai");
  EXPECT_EQ(t.Pages(1)->Caption(), "Mai (2)");
  EXPECT_EQ(Page().PanelTitreEleveEntrep->Caption(), "  Stages de Lou MARTIN");
  EXPECT_EQ(p.Infos.Stage, stage);
  CliquerOnglet(1);
  EXPECT_EQ(Page().OngletCourant, 1);
  EXPECT_EQ(p.Infos.Stage, second);
  AppelerCrochetEcran(CrochetsEcrans().PageEntrepriseEleve.Actualiser, false);
  EXPECT_EQ(Page().OngletCourant, 1);
  EXPECT_EQ(p.Infos.Stage, second);
  Selectionner({autre});
  AppelerCrochetEcran(CrochetsEcrans().PageEntrepriseEleve.Actualiser, false);
  EXPECT_EQ(Page().OngletCourant, 0);
  EXPECT_EQ(p.Infos.Stage, stageAutre);
  Selectionner({eleve, autre});
  AppelerCrochetEcran(CrochetsEcrans().PageEntrepriseEleve.Actualiser, false);
  EXPECT_FALSE(t.Visible());
  EXPECT_EQ(t.PageCount(), 0);
  EXPECT_EQ(Page().PanelTitreEleveEntrep->Caption(), "  2 fiches entreprises s\xC3\xA9lectionn\xC3\xA9" "es");
  EXPECT_EQ(Page().PanelTitreEleveEntrep->Font().Color, clRed);
  EXPECT_EQ(p.Infos.Stage, 0u);
  EXPECT_FALSE(p.PanelFicheInfosEleveStage->Visible());
  // The hook hides the page and queues both forms.
  AppelerCrochetEcran(CrochetsEcrans().PageEntrepriseEleve.Masquer);
  EXPECT_FALSE(FicheInfosEleveEntrepriseAffichee);
  EXPECT_FALSE(FicheInfosEleveStageAffichee);
}

// Below the tabs' row the internship panel takes the room left, on the student file's page and
// on the internships tab (where its "Créer un autre stage" stands at the bottom): its follow-up
// list and buttons are not cut by the page's edge.
TEST_F(PanneauStage, TheInternshipPanelFitsBelowTheTabs) {
  for (const uint8_t onglet : {uint8_t(0), uint8_t(8)}) {
    SCOPED_TRACE(int(onglet));
    TFicheAffichageInfosEleveStage& p = Ouvrir({eleve}, onglet);
    ReinitialiserListeNumeros(ListesAnnexes[3].Selection);
    AjouterEnFinDeListeNumeros(classe, ListesAnnexes[3].Selection);
    AppelerCrochetEcran(CrochetsEcrans().PageEntrepriseEleve.Actualiser, false);
    ASSERT_TRUE(Page().TabStage->Visible());
    TLumPanel& hote = *Page().PanelDetailStage;
    EXPECT_EQ(p.PanelInfosEleveStage->Height(), hote.ClientHeight());
    const int32_t bas = hote.ClientToScreen({0, hote.ClientHeight()}).Y;
    const auto basDe = [](TControl& c) { return c.Parent()->ClientToScreen({c.Left(), c.Top() + c.Height()}).Y; };
    EXPECT_LE(basDe(*p.ListeSuiviStage), bas);
    EXPECT_EQ(p.PanelBtn->Visible(), onglet == 8);
    if (onglet == 8) {
      EXPECT_LE(basDe(*p.BtnAutreStage), bas);
    }
    MasquerInfosEleveEntreprise();
    LibererFichesALiberer();
  }
}

// A long session label is cut with "..." and its full text is the tab's hint.
TEST_F(PanneauStage, ALongSessionLabelIsCutAndHinted) {
  ASSERT_TRUE(CreerSessionDeStage("Session de stage en entreprise du second trimestre"));
  Stage(eleve, TableSessionDeStage().NumeroCourant(), 46900, 46904);
  Ouvrir({eleve});
  TPageControl& t = *Page().TabStage;
  ASSERT_EQ(t.PageCount(), 2);
  const std::string libelle = t.Pages(1)->Caption();
  EXPECT_NE(libelle.find("..."), std::string::npos) << libelle;
  EXPECT_TRUE(t.ShowHint);
  EXPECT_FALSE(FicheAffichageInfosEleveStage->PanelMaitreDeStage->Visible()) << "no master";
  const TRect r = t.TabRect(1);
  session->mouseMove(t.ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}));
  EXPECT_EQ(t.Hint, "Session de stage en entreprise du second trimestre");
  VerifierImageReference(*session, *fenetre, "infos_eleve_entreprise_onglet_coupe");
}

// On the internships tab a student without internship has "Créer un stage"; it opens the
// internship window on a new internship of the class's one session, which the window saves and
// the page then shows.
TEST_F(PanneauStage, OnTheInternshipsTabANewInternshipIsCreated) {
  ASSERT_TRUE(CreerRelationSessionDeStageClasse(mai, classe));
  TFicheAffichageInfosEleveStage& p = Ouvrir({autre}, 8);
  AjouterEnFinDeListeNumeros(classe, ListesAnnexes[3].Selection);
  AppelerCrochetEcran(CrochetsEcrans().PageEntrepriseEleve.Actualiser, false);
  EXPECT_FALSE(p.HorsOngletStages);
  ASSERT_TRUE(p.BtnCreerStage->Visible());
  session->script("nouveau", [&](TSessionHeadless& x) {
    TFicheAffichageSaisieStage& f = *FicheAffichageSaisieStage;
    EXPECT_EQ(f.Saisie.Saisie.NumeroSessionDeStage, mai);
    EXPECT_EQ(f.Saisie.Eleve, autre);
    EXPECT_EQ(f.Saisie.Classe, classe);
    f.CBEntreprise->SetItemIndex(f.CBEntreprise->Items().IndexOfObject(intptr_t(entreprise)));
    f.CBEntrepriseChange(f.CBEntreprise);
    f.CBSujetDeStage->SetItemIndex(f.CBSujetDeStage->Items().IndexOfObject(intptr_t(sujet)));
    f.CBSujetDeStageChange(f.CBSujetDeStage);
    x.click("BtnValider");
  });
  session->click(p.BtnCreerStage);
  session->processMessages();
  EXPECT_EQ(session->pendingScripts(), 0u);
  // Saved in its session: the page shows it in its tab, with its own buttons.
  ASSERT_EQ(DonnerStagesDeEleve(autre).size(), 1u);
  ASSERT_EQ(Page().TabStage->PageCount(), 1);
  EXPECT_EQ(Page().TabStage->Pages(0)->Caption(), "Mai");
  EXPECT_EQ(p.Infos.Stage, DonnerStagesDeEleve(autre).front());
  EXPECT_FALSE(p.BtnCreerStage->Visible());
  EXPECT_TRUE(p.PanelBtn->Visible()) << "Cr\xC3\xA9" "er un autre stage";
}

}  // namespace
}  // namespace korvale
