#include "screens/grades/EcnAffFicheBrevet.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "database/xi/Xi.h"
#include "domain/competences/KorInfosBrevetEleve.h"
#include "domain/grades/KorAppreciationBrevet.h"
#include "domain/structure/DonneesDroitsDomaine.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorService.h"
#include "network/transport/HorlogeTransport.h"
#include "foundation/text/ChangementDeLangue.h"
#include "foundation/text/ModulesRessources.h"
#include "foundation/text/Traduction.h"
#include "screens/InitialisationEcrans.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/grades/EcnAffectationMatiereBrevet.h"
#include "screens/grades/EcnAppreciationGenerique.h"
#include "screens/grades/KorAffFicheBrevet.h"
#include "tests/screens/general/HoteEcransDeTest.h"
#include "tests/screens/general/PageEcranDeTest.h"
#include "tests/screens/grades/DictionnaireDeTest.h"
#include "tests/screens/grades/FicheBrevetDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Orthographe.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/InitialisationUI.h"
#include "ui/controls/LumPanel.h"
#include "ui/entry/ChampsSaisieNote.h"
#include "ui/lists/LumStringList.h"
#include "users/DroitsSession.h"
#include "tests/SourcesEssai.h"
#include "tests/exchange/FrancaisDeTest.h"

namespace korvale {
namespace {

using essai::N;

// The title of every selection case: red asks for something and hides the sheet; a series
// missing or a count is black; the class's averages are computed for a class without student and
// for several students of a class with a series.
TEST(EcnAffFicheBrevetPage, TitreSelonLaSelection) {
  struct Cas {
    TFaitsFicheBrevet faits;
    std::string texte;
    bool rouge;
    int32_t mode;
    bool calculClasse;
  };
  TFaitsFicheBrevet aucune, onglet, classe, sansSerie, eleve, eleveSansSerie, plusieurs, plusieursSansSerie;
  onglet.OngletEleves = true;
  classe.Classes = 1;
  classe.ClasseAvecSerie = true;
  sansSerie.Classes = 1;
  eleve = classe;
  eleve.Eleves = 1;
  eleve.EleveAvecSerie = true;
  eleve.NomEleve = "ALBERT P";
  eleve.LibelleSerie = "S\xC3\xA9rie G";
  eleveSansSerie = classe;
  eleveSansSerie.Eleves = 1;
  plusieurs = classe;
  plusieurs.Eleves = 3;
  plusieursSansSerie = sansSerie;
  plusieursSansSerie.Eleves = 2;
  const Cas cas[] = {
      {aucune, "S\xC3\xA9lectionnez une classe", true, 0, false},
      {onglet, "S\xC3\xA9lectionnez un \xC3\xA9l\xC3\xA8ve", true, 0, false},
      {classe, "S\xC3\xA9lectionnez un \xC3\xA9l\xC3\xA8ve", true, 0, true},
      {sansSerie, "Aucun brevet n'est d\xC3\xA9" "fini pour cette classe", false, 0, false},
      {eleve, "Fiche scolaire brevet de ALBERT P - S\xC3\xA9rie G", false, 1, false},
      {eleveSansSerie, "L'\xC3\xA9l\xC3\xA8ve n'a pas de s\xC3\xA9rie de brevet", false, 0, false},
      {plusieurs, "3 \xC3\xA9l\xC3\xA8ves s\xC3\xA9lectionn\xC3\xA9s", false, 2, true},
      {plusieursSansSerie, "2 \xC3\xA9l\xC3\xA8ves s\xC3\xA9lectionn\xC3\xA9s", false, 2, false},
  };
  for (const Cas& k : cas) {
    const TTitreFicheBrevet t = DeciderTitreFicheBrevet(k.faits);
    EXPECT_EQ(t.Texte, k.texte);
    EXPECT_EQ(t.Rouge, k.rouge) << k.texte;
    EXPECT_EQ(t.Mode, k.mode) << k.texte;
    EXPECT_EQ(t.CalculClasse, k.calculClasse) << k.texte;
  }
}

// The appreciation column takes the width the others leave, never less than 120.
TEST(EcnAffFicheBrevetPage, LargeursDesColonnes) {
  const TLargeursFicheBrevet l = CalculerLargeursFicheBrevet(4, 900);
  EXPECT_EQ(l.Discipline + l.Classe + l.Eleve + l.Appreciation + l.Points + 4 + 8 + 25, 900);
  EXPECT_EQ(CalculerLargeursFicheBrevet(4, 200).Appreciation, 120);
  EXPECT_EQ(CalculerLargeursFicheBrevet(0, 900).Discipline, CalculerLargeursFicheBrevet(1, 900).Discipline);
  EXPECT_GT(CalculerLargeursFicheBrevet(9, 900).Points, CalculerLargeursFicheBrevet(1, 900).Points);
}

// The brevet school with the screens' installers started and a host window whose panel docks the
// page beside the students list.
class PageFicheBrevet : public essai::FicheBrevetDeTest {
 protected:
  void SetUp() override {
    FicheBrevetDeTest::SetUp();
    InitialiserComposantsUI();
    InitialiserEcrans();
    essai::OuvrirPageEcran(hote, fenetre, zone, 900, 640);
    genreAvant = GenreListeAnnexe;
    GenreListeAnnexe = 5;
  }
  void TearDown() override {
    DesactiverFicheBrevet();
    GenreListeAnnexe = genreAvant;
    LibererFichesALiberer();
    for (uint8_t genre : {uint8_t(3), uint8_t(5)}) ReinitialiserListeNumeros(ListesAnnexes[genre].Selection);
    fenetre.reset();
    hote.reset();
    TerminerEcrans();
    FinaliserComposantsUI();
    FicheBrevetDeTest::TearDown();
  }
  static void Selectionner(uint8_t genre, const std::vector<uint32_t>& elements) {
    ReinitialiserListeNumeros(ListesAnnexes[genre].Selection);
    for (uint32_t e : elements) AjouterEnFinDeListeNumeros(e, ListesAnnexes[genre].Selection);
  }
  TFicheAffichageFicheBrevet& Page() { return *FicheAffichageFicheBrevet; }
  const TEtatFicheBrevet& Etat() { return *FicheBrevetAffichee(); }

  TSessionHeadless s;
  std::unique_ptr<THoteEcransEssai> hote;
  std::unique_ptr<TForm> fenetre;
  TPanel* zone = nullptr;
  uint8_t genreAvant = 0;
};

// The program's installers fill the page's hooks: the student file's page docks it and shows the
// selected student's sheet, the selection's refresh follows, "the sheet is shown" answers, and
// hiding the page frees the sheet.
TEST_F(PageFicheBrevet, LesCrochetsDesEcransMontrentLaPage) {
  TCrochetsEcrans& c = CrochetsEcrans();
  ASSERT_TRUE(c.PageFicheBrevet.Afficher && c.PageFicheBrevet.Masquer && c.PageFicheBrevet.Actualiser);
  ASSERT_TRUE(c.ActualiserFicheBrevetSurSelection && c.FicheBrevetAffichee);
  EXPECT_FALSE(c.FicheBrevetAffichee());
  Selectionner(5, {albert});
  c.PageFicheBrevet.Afficher(zone);
  ASSERT_NE(FicheAffichageFicheBrevet, nullptr);
  EXPECT_TRUE(c.FicheBrevetAffichee());
  EXPECT_EQ(Page().PanelAffichageFicheBrevet->Parent(), zone);
  ASSERT_NE(FicheBrevetAffichee(), nullptr);
  EXPECT_EQ(Etat().Eleve, albert);
  EXPECT_EQ(Page().LabelTitreFicheBrevet->Caption().substr(0, 24), "Fiche scolaire brevet de");
  EXPECT_EQ(Page().LabelTitreFicheBrevet->Font().Color, clBlack);
  EXPECT_TRUE(Page().PanelFenetreFicheBrevet->Visible());
  EXPECT_EQ(Page().ListeBrevet1->RowCount(), 1 + 3) << "a title row and the three counted disciplines";
  EXPECT_EQ(Page().ListeBrevet2->RowCount(), 1);
  EXPECT_TRUE(Page().ListeBrevet2->Visible());
  EXPECT_EQ(Page().PanelNoteGlobale->Caption(), "16,8/60");
  EXPECT_TRUE(Page().LabelMessageBrevet->Visible()) << "french has no service";
  EXPECT_TRUE(Page().ListeBrevet1->Enabled());
  // Another student of the series: his own marks.
  Selectionner(5, {bruno});
  c.ActualiserFicheBrevetSurSelection();
  EXPECT_EQ(Etat().Eleve, bruno);
  EXPECT_EQ(Page().PanelNoteGlobale->Caption(), "8/60");
  // Nobody: a red title and no sheet.
  Selectionner(5, {});
  c.PageFicheBrevet.Actualiser(false);
  EXPECT_EQ(Page().LabelTitreFicheBrevet->Font().Color, clRed);
  EXPECT_FALSE(Page().PanelFenetreFicheBrevet->Visible());
  c.PageFicheBrevet.Masquer();
  EXPECT_FALSE(c.FicheBrevetAffichee());
  EXPECT_EQ(FicheBrevetAffichee(), nullptr);
}

// The domain's answers, with the profile byte of the right to change every discipline of the
// brevet sheets given to one teacher.
struct DonneesDroitsFicheBrevet : TDonneesDroitsDomaine {
  uint32_t AvecDroit = 0;
  bool AvecDroitProfil(uint32_t professeur, int32_t octet) const override {
    return (octet == 121 && professeur == AvecDroit) || TDonneesDroitsDomaine::AvecDroitProfil(professeur, octet);
  }
};

// The program's installers fill the brevet appreciations' hooks: a teacher's file brings every
// service's appreciations only for a principal teacher whose profile lets him change every
// discipline; a change of the appreciations outside the page redraws the shown sheet.
TEST_F(PageFicheBrevet, LesCrochetsDesAppreciationsBrevet) {
  const auto& tous = CrochetsAppreciationBrevet().DroitAppreciationsTousServices;
  ASSERT_TRUE(tous && CrochetsEcrans().ActualiserAppreciationsBrevet);
  const IDonneesDroitsSession* avant = &DonnerDonneesDroitsSession();
  DonneesDroitsFicheBrevet donnees;
  DefinirDonneesDroitsSession(&donnees);
  EXPECT_FALSE(tous(prof)) << "neither principal nor the right";
  donnees.AvecDroit = prof;
  EXPECT_FALSE(tous(prof)) << "the right without being a principal teacher";
  ASSERT_TRUE(TableClasse().SurReference(troisieme, [this] { return ModifierPremierProfesseurPrincipalClasse(prof); }));
  EXPECT_TRUE(tous(prof));
  donnees.AvecDroit = 0;
  EXPECT_FALSE(tous(prof)) << "a principal teacher without the right";
  EXPECT_FALSE(tous(1)) << "no teacher record";
  DefinirDonneesDroitsSession(avant);

  Selectionner(5, {albert});
  CrochetsEcrans().PageFicheBrevet.Afficher(zone);
  ASSERT_NE(FicheBrevetAffichee(), nullptr);
  EXPECT_TRUE(Etat().Lignes[1].Lignes[1].empty());
  ASSERT_TRUE(CreerAppreciationBrevet(albert, mathsB, niveau3, "Bien", sMaths));
  CrochetsEcrans().ActualiserAppreciationsBrevet();
  EXPECT_EQ(Etat().Lignes[1].Lignes[1], std::vector<std::string>{"Bien"});
}

// The spelling walk over albert's sheet with a small dictionary the test writes: the words below
// are right, any other is misspelt.
class CorrectionFicheBrevet : public PageFicheBrevet {
 protected:
  void SetUp() override {
    PageFicheBrevet::SetUp();
    ASSERT_TRUE(CreerAppreciationBrevet(albert, mathsB, niveau3, "Calcul solidde", sMaths));
    ASSERT_TRUE(CreerAppreciationBrevet(albert, latinB, niveau3, "Bon travail", sLatin));
    ASSERT_TRUE(CreerAppreciationBrevet(albert, 0, niveau3, "Avis favorble", 0));
    Selectionner(5, {albert});
    CrochetsEcrans().PageFicheBrevet.Afficher(zone);
    ASSERT_NE(FicheAffichageFicheBrevet, nullptr);
    ASSERT_TRUE(dictionnaire.Charger(*Page().Correcteur));
    s.processMessages();
  }
  std::string Stockee(uint32_t discipline) { return LireTexteFicheBrevet(Etat(), discipline, 1); }
  essai::DictionnaireDeTest dictionnaire{"correction-brevet", {"Calcul", "solide", "Bon", "travail", "Avis", "favorable"}};
};

// The misspelt counted row is checked in the field over its cell and its replacement stored; the
// right texts ask nothing and no empty cell gets a record; the principal's opinion comes last.
TEST_F(CorrectionFicheBrevet, LesCorrectionsSontStockeesSansRienCreer) {
  const uint32_t avant = DonnerNombreAppreciationsBrevet();
  std::vector<std::string> vus;
  bool surLaCellule = false;
  s.script("maths", [&](TSessionHeadless& x) {
    TMemoOrthographe& champ = ControleFiche<TMemoOrthographe>(Page(), "AddictRichEditCorrecteur");
    TLumStringList& l = *Page().ListeBrevet1;
    const TPoint coin = l.ScreenToClient(champ.ClientToScreen({0, 0}));
    const TRect e = l.DonnerEtendueColonnes("4");
    surLaCellule = champ.Visible() && coin.X >= e.Left && coin.X < e.Right && coin.Y >= 0 && coin.Y < l.ClientHeight();
    vus.push_back(champ.Text());
    x.find<TEdit>("Remplacement").SetText("solide");
    x.click("Remplacer");
  });
  s.script("avis", [&](TSessionHeadless& x) {
    vus.push_back(ControleFiche<TMemoOrthographe>(Page(), "AddictRichEditCorrecteur").Text());
    x.find<TEdit>("Remplacement").SetText("favorable");
    x.click("Remplacer");
  });
  essai::FinirVerification(s);
  Page().LancerLeCorrecteur();
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(vus, (std::vector<std::string>{"Calcul solidde", "Avis favorble"}));
  EXPECT_TRUE(surLaCellule);
  EXPECT_EQ(Stockee(mathsB), "Calcul solide");
  EXPECT_EQ(Stockee(latinB), "Bon travail");
  EXPECT_EQ(Stockee(0), "Avis favorable");
  EXPECT_EQ(DonnerNombreAppreciationsBrevet(), avant);
  EXPECT_FALSE(Page().Correcteur->EnSequence());
  EXPECT_EQ(Etat().Lignes[1].Lignes[1], std::vector<std::string>{"Calcul solide"});
  EXPECT_EQ(Etat().LignesAvis[1], std::vector<std::string>{"Avis favorable"});
}

// A teacher whose profile lacks the opinion's entry right walks his disciplines only: the
// principal's opinion is neither shown nor stored.
TEST_F(CorrectionFicheBrevet, LAvisDuChefDemandeSonDroit) {
  ModifierProfesseurConnecte(prof);
  essai::RemplacerMot(s, "maths", "solide");
  essai::FinirVerification(s);
  Page().LancerLeCorrecteur();
  ModifierProfesseurConnecte(0);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(Stockee(mathsB), "Calcul solide");
  EXPECT_EQ(Stockee(0), "Avis favorble");
}

// Several students: the lists are disabled, the class's averages shown, the title counts them;
// a click on B2I "Acquis" sets both records and the box shows checked; when their values differ
// the boxes of both values are greyed.
TEST_F(PageFicheBrevet, PlusieursElevesEtB2I) {
  Selectionner(5, {albert, bruno});
  ActiverFicheBrevet(zone);
  fenetre->Show();
  TFicheAffichageFicheBrevet& f = Page();
  EXPECT_EQ(f.LabelTitreFicheBrevet->Caption(), "2 \xC3\xA9l\xC3\xA8ves s\xC3\xA9lectionn\xC3\xA9s");
  EXPECT_FALSE(f.ListeBrevet1->Enabled());
  EXPECT_FALSE(f.ListeBrevet3->Enabled());
  EXPECT_FALSE(f.CBLangueChoisie->Enabled());
  EXPECT_EQ(Etat().Eleve, 0u);
  EXPECT_EQ(Etat().Lignes[1].MoyenneClasse[1], N(10, 15));
  EXPECT_EQ(Etat().Lignes[1].MoyenneEleve[1], NOTE_AUCUNE);
  ASSERT_TRUE(f.CBB2IAcquis->Enabled());
  s.click(f.CBB2IAcquis);
  EXPECT_EQ(DonnerEvaluationB2IEleve(albert), 1);
  EXPECT_EQ(DonnerEvaluationB2IEleve(bruno), 1);
  EXPECT_EQ(f.CBB2IAcquis->State(), cbChecked);
  EXPECT_EQ(f.CBB2iNonAcquis->State(), cbUnchecked);
  ASSERT_TRUE(ModifierEvaluationB2IEleves({bruno}, 2));
  ActualiserAffichageFicheBrevet();
  EXPECT_EQ(f.CBB2IAcquis->State(), cbGrayed);
  EXPECT_EQ(f.CBB2iNonAcquis->State(), cbGrayed);
  EXPECT_EQ(f.CBB2IAbsent->State(), cbUnchecked);
  // The opinion box of one student alone, with the right to change brevet sheets.
  Selectionner(5, {albert});
  TDroitsAdministration droits = DonnerDroitsSession();
  const TDroitsAdministration avant = droits;
  droits.ModifFichesBrevets = false;
  ModifierDroitsSession(droits);
  ActualiserAffichageFicheBrevet();
  EXPECT_FALSE(f.CBAvisFavorable->Enabled()) << "without the right";
  droits.ModifFichesBrevets = true;
  ModifierDroitsSession(droits);
  ActualiserAffichageFicheBrevet();
  s.click(f.CBAvisFavorable);
  ModifierDroitsSession(avant);
  EXPECT_EQ(DonnerAvisBrevetEleves({albert}), 2);
  EXPECT_EQ(DonnerAvisBrevetEleves({bruno}), 1) << "his record keeps no opinion";
  EXPECT_EQ(f.CBAvisFavorable->State(), cbChecked);
}

// Students of differing evaluations: the grey boxes written by nobody keep each one's value; a
// box the user checks gives its value to both.
TEST_F(PageFicheBrevet, UneCaseGriseeNeChangeRienEtUneCaseCocheeVautPourTous) {
  ASSERT_TRUE(ModifierEvaluationB2IEleves({albert}, 1));
  ASSERT_TRUE(ModifierEvaluationB2IEleves({bruno}, 2));
  Selectionner(5, {albert, bruno});
  ActiverFicheBrevet(zone);
  fenetre->Show();
  TFicheAffichageFicheBrevet& f = Page();
  ASSERT_EQ(f.CBB2IAcquis->State(), cbGrayed);
  // The A2 and opinion boxes written, the B2I ones left grey: each student keeps his B2I value.
  s.click(f.CBNA2Absent);
  EXPECT_EQ(DonnerEvaluationA2Eleve(albert), 3);
  EXPECT_EQ(DonnerEvaluationA2Eleve(bruno), 3);
  EXPECT_EQ(DonnerEvaluationB2IEleve(albert), 1);
  EXPECT_EQ(DonnerEvaluationB2IEleve(bruno), 2);
  EXPECT_EQ(f.CBB2IAcquis->State(), cbGrayed);
  EXPECT_EQ(f.CBB2iNonAcquis->State(), cbGrayed);
  s.click(f.CBB2IAbsent);
  EXPECT_EQ(DonnerEvaluationB2IEleve(albert), 3);
  EXPECT_EQ(DonnerEvaluationB2IEleve(bruno), 3);
  EXPECT_EQ(f.CBB2IAbsent->State(), cbChecked);
  EXPECT_EQ(f.CBB2IAcquis->State(), cbUnchecked);
  // A checked box cleared: nobody keeps a value.
  s.click(f.CBB2IAbsent);
  EXPECT_EQ(DonnerEvaluationB2IEleve(albert), 0);
  EXPECT_EQ(DonnerEvaluationB2IEleve(bruno), 0);
  EXPECT_EQ(f.CBB2IAbsent->State(), cbUnchecked);
}

// The page's texts when the language module holds their keys: the module's text (Windows-1252 in
// the dictionary) shows with its accents, as the built-in text does.
TEST_F(PageFicheBrevet, UnTexteDuDictionnaireSAfficheAvecSesAccents) {
  namespace fs = std::filesystem;
  char modele[] = "/tmp/korvale-brevet-XXXXXX";
  ASSERT_NE(mkdtemp(modele), nullptr);
  const std::string dossier = modele;
  std::ifstream francais(essai::CheminSourcesEssai("resources/langues/Francais.lng"), std::ios::binary);
  std::string module((std::istreambuf_iterator<char>(francais)), std::istreambuf_iterator<char>());
  const std::string entrees =
      "<chaine cle=\"EcnAffFicheBrevetElevesSelectionnes\">\xC3\xA9l\xC3\xA8ves s\xC3\xA9lectionn\xC3\xA9s</chaine>\n"
      "<chaine cle=\"EcnAffFicheBrevetNonEvalue\">Non \xC3\xA9valu\xC3\xA9</chaine>\n";
  module.insert(module.rfind("</chaines>"), entrees);
  std::ofstream(dossier + "/Config.lng", std::ios::binary) << "fr=Essai.lng\r\n";
  std::ofstream(dossier + "/Essai.lng", std::ios::binary) << module;
  bool charge = false;
  std::string titre, nonEvalue, brut;
  {
    // The module goes with this block: the tests after this one read the program's own texts
    // again (a module left loaded changes every translated caption they compare).
    essai::TFrancaisCharge langue(dossier);
    charge = langue.Charge;
    Selectionner(5, {albert, bruno});
    ActiverFicheBrevet(zone);
    titre = Page().LabelTitreFicheBrevet->Caption();
    nonEvalue = Page().CBB2INonEvalue->Caption();
    brut = Traduire("EcnAffFicheBrevetNonEvalue");   // the dictionary's own text
    DesactiverFicheBrevet();
  }
  fs::remove_all(dossier);
  ASSERT_TRUE(charge);
  EXPECT_EQ(brut, "Non \xE9valu\xE9");
  EXPECT_EQ(titre, "2 \xC3\xA9l\xC3\xA8ves s\xC3\xA9lectionn\xC3\xA9s");
  EXPECT_EQ(nonEvalue, "Non \xC3\xA9valu\xC3\xA9");
  EXPECT_EQ(Traduire("KorAffBulletinAvisGeneralClasse"), "") << "the module stays loaded after the test";
}

// A series without modern language shows the not-enrolled text in place of the A2 boxes.
TEST_F(PageFicheBrevet, SerieSansLangueVivante) {
  const uint32_t pro = Examen("PRO", EXAMENS_PAR_DEFAUT[6].Description);
  ASSERT_NE(pro, 0u);
  ASSERT_TRUE(CreerExamenMatiere(mathsB, pro, 1, 0, 0, 256, "102"));
  const uint32_t eleve = EleveSerie("PROFESSIONNEL", pro);
  Selectionner(5, {eleve});
  ActiverFicheBrevet(zone);
  TFicheAffichageFicheBrevet& f = Page();
  EXPECT_NE(f.LabelNiveauA2->Caption().find("n'est pas inscrit"), std::string::npos) << f.LabelNiveauA2->Caption();
  EXPECT_FALSE(f.CBNA2Acquis->Visible());
  EXPECT_FALSE(f.LumPanelLangueEtrangere->Visible());
  // No indicative discipline in that series: its list is hidden.
  EXPECT_FALSE(f.ListeBrevet2->Visible());
  EXPECT_FALSE(f.LabelATitreIndicatif->Visible());
  Selectionner(5, {albert});
  ActualiserAffichageFicheBrevet();
  EXPECT_TRUE(f.CBNA2Acquis->Visible());
  EXPECT_TRUE(f.ListeBrevet2->Visible());
}

// In administration the rounding of the brevet marks is set on the page: a click on "1 point"
// stores it and every mark follows.
TEST_F(PageFicheBrevet, ArrondiDesNotes) {
  ASSERT_TRUE(EstModeAdministration());
  Selectionner(5, {albert});
  ActiverFicheBrevet(zone);
  fenetre->Show();
  TFicheAffichageFicheBrevet& f = Page();
  ASSERT_TRUE(f.GroupBoxParametresBrevet->Visible());
  EXPECT_FALSE(f.RBPointSuperieur->Checked());
  s.click(f.RBPointSuperieur);
  EXPECT_EQ(ParametresBase().ArrondiSuperieurBrevet, 2);
  EXPECT_EQ(Etat().Lignes[1].Note, N(13));
  EXPECT_EQ(Etat().Lignes[2].Note, N(15));
  EXPECT_EQ(f.PanelNoteGlobale->Caption(), "18/60");
  s.click(f.RBDemiPointSuperieur);
  EXPECT_EQ(ParametresBase().ArrondiSuperieurBrevet, 1);
  EXPECT_EQ(f.PanelNoteGlobale->Caption(), "17/60");
}

// The fixture student's sheet with its indicative discipline, as the user sees it.
TEST_F(PageFicheBrevet, ImageDeLaFicheDeLEleve) {
  ASSERT_TRUE(CreerAppreciationBrevet(albert, mathsB, niveau3,
                                      "Bon travail dans l'ensemble, des progr\xE8s r\xE9guliers tout au long de l'ann\xE9" "e.",
                                      sMaths));
  ASSERT_TRUE(CreerAppreciationBrevet(albert, 0, niveau3, "Avis tr\xE8s favorable.", 0));
  ASSERT_TRUE(ModifierEvaluationB2IEleves({albert}, 1));
  Selectionner(5, {albert});
  ActiverFicheBrevet(zone);
  fenetre->Show();
  VerifierImageReference(s, *fenetre, "fiche_brevet_eleve");
}


// ---------------------------------------------------------------- in-place entry

// Albert's sheet shown in the host window: counted rows french (no teaching service, red), maths
// and latin under the title row; the indicative history row alone in the second list.
class SaisieFicheBrevet : public PageFicheBrevet {
 protected:
  void SetUp() override {
    PageFicheBrevet::SetUp();
    Selectionner(5, {albert});
    ActiverFicheBrevet(zone);
    fenetre->Show();
    s.processMessages();
    ASSERT_NE(FicheBrevetAffichee(), nullptr);
  }
  // Double-clicks the cell of column `colonne` on list row `row`.
  void Ouvrir(TLumStringList& l, const std::string& colonne, int32_t row) {
    const TRect e = l.DonnerEtendueColonnes(colonne);
    int32_t haut = 0;
    for (int32_t i = 0; i < row; ++i) haut += l.DonnerHauteurLigne(i);
    s.advance(600);
    s.doubleClick(&l, {e.Left + 8, haut + 6});
    s.processMessages();
  }
  // The stored third-form text (empty when there is none).
  std::string Stockee(uint32_t discipline) { return LireTexteFicheBrevet(Etat(), discipline, 1); }
  // A text of `n` characters made of words.
  static std::string Texte(size_t n) {
    std::string t;
    while (t.size() < n) t += "Travail soigne et regulier ";
    return t.substr(0, n);
  }
};

// A text typed in the maths cell is stored cut to 150 characters and shown on the row; a long
// text brought by a teacher's file spreads the row over more lines, and erasing the whole text
// deletes the appreciation and gives the row its two lines again.
TEST_F(SaisieFicheBrevet, UneAppreciationTapeeSurLaCellulePuisEffacee) {
  TLumStringList& l = *Page().ListeBrevet1;
  const int32_t deuxLignes = l.DonnerHauteurLigne(2);
  bool ouverte = false;
  s.script("typed", [&](TSessionHeadless& x) {
    ouverte = ChampSaisieTexteRicheCourant() != nullptr;
    x.typeText(Texte(151));
    x.key(VK_RETURN);
  });
  Ouvrir(l, "4", 2);
  ASSERT_EQ(s.pendingScripts(), 0u);
  EXPECT_TRUE(ouverte) << "the checked rich entry";
  EXPECT_EQ(Stockee(mathsB), Texte(150));
  EXPECT_FALSE(Etat().Lignes[1].Lignes[1].empty());
  // A text of 255 characters stored beside the entry.
  TTableDomaine::TPosition garde(TableEleve());
  ASSERT_TRUE(LireArticleXi(TableEleve().Xi(), albert));
  ASSERT_TRUE(RechercherAppreciationBrevetMatiere(mathsB, niveau3));
  ASSERT_TRUE(ModifierTexteAppreciationBrevet(Texte(255)));
  ActualiserAffichageFicheBrevet();
  ASSERT_GT(Etat().Lignes[1].NombreLignes, 2);
  EXPECT_GT(l.DonnerHauteurLigne(2), deuxLignes);
  s.script("erased", [](TSessionHeadless& x) {
    x.key('A', ssCtrl);
    x.key(VK_DELETE);
    x.key(VK_RETURN);
  });
  Ouvrir(l, "4", 2);
  ASSERT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(Stockee(mathsB), "");
  EXPECT_EQ(Etat().Lignes[1].NombreLignes, 2);
  EXPECT_EQ(l.DonnerHauteurLigne(2), deuxLignes);
}

// French has no teaching service in the class (red): its cell opens no entry and gets no record;
// the indicative row's cell is entered like the counted ones.
TEST_F(SaisieFicheBrevet, SansServiceLaCelluleNOuvreRien) {
  ASSERT_TRUE(Etat().Lignes[0].SansService);
  const uint32_t avant = DonnerNombreAppreciationsBrevet();
  int32_t ouvertures = 0;
  s.script("history", [&](TSessionHeadless& x) {
    ++ouvertures;
    x.typeText("Bonne culture historique");
    x.key(VK_RETURN);
  });
  Ouvrir(*Page().ListeBrevet1, "4", 1);
  EXPECT_EQ(s.pendingScripts(), 1u) << "no entry opened on french";
  EXPECT_EQ(DonnerNombreAppreciationsBrevet(), avant);
  EXPECT_EQ(Stockee(francais), "");
  Ouvrir(*Page().ListeBrevet2, "4", 0);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(ouvertures, 1);
  EXPECT_EQ(Stockee(histoire), "Bonne culture historique");
  EXPECT_EQ(Etat().Lignes[3].Lignes[1], std::vector<std::string>{"Bonne culture historique"});
}

// The principal's opinion: typed in its list, cut to 90 characters; a teacher whose profile
// lacks its entry right opens nothing.
TEST_F(SaisieFicheBrevet, LAvisDuChefSaisiSurSaListe) {
  TLumStringList& l = *Page().ListeBrevet3;
  s.script("opinion", [](TSessionHeadless& x) {
    x.typeText(Texte(91));
    x.key(VK_RETURN);
  });
  Ouvrir(l, "1", 0);
  ASSERT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(Stockee(0), Texte(90));
  EXPECT_FALSE(Etat().LignesAvis[1].empty());
  ModifierProfesseurConnecte(prof);
  ActualiserAffichageFicheBrevet();
  s.script("refused", [](TSessionHeadless& x) { x.key(VK_ESCAPE); });
  Ouvrir(l, "1", 0);
  EXPECT_EQ(s.pendingScripts(), 1u) << "no entry without the right";
  ModifierProfesseurConnecte(0);
  ActualiserAffichageFicheBrevet();
  Ouvrir(l, "1", 0);   // the script left ends an entry opened again
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(Stockee(0), Texte(90));
}

// The domain's answers with the base's entry-assistant option on.
struct DonneesDroitsAssistant : TDonneesDroitsDomaine {
  bool AvecOptionAssistantSaisie() const override { return true; }
};

// With the assistant, the cell is painted yellow while it is open; "Passer en saisie" goes on
// with the plain entry on the cell, whose text is stored.
TEST_F(SaisieFicheBrevet, AvecLAssistantLaCelluleEstJaunePuisSaisie) {
  const IDonneesDroitsSession* avant = &DonnerDonneesDroitsSession();
  DonneesDroitsAssistant donnees;
  DefinirDonneesDroitsSession(&donnees);
  AssistantAppreciationsDesactive() = false;
  TLumStringList& l = *Page().ListeBrevet1;
  bool jaune = false, simple = false;
  s.script("assistant", [&](TSessionHeadless& x) {
    jaune = Page().ListeSaisie == &l && Page().RectangleSaisie.Right > Page().RectangleSaisie.Left;
    // "Passer en saisie", from the keyboard.
    FicheAppreciation->BtnAnnuler->SetFocus();
    x.key(VK_SPACE);
  });
  s.script("typed", [&](TSessionHeadless& x) {
    simple = ChampSaisieTexteRicheCourant() == nullptr;
    x.typeText("Solide");
    x.key(VK_RETURN);
  });
  Ouvrir(l, "4", 2);
  DefinirDonneesDroitsSession(avant);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_TRUE(jaune);
  EXPECT_TRUE(simple) << "the plain entry after the assistant";
  EXPECT_EQ(Page().ListeSaisie, nullptr);
  EXPECT_EQ(Stockee(mathsB), "Solide");
}

// ---------------------------------------------------------------- subjects of a discipline

// The rules of the subjects' assignment: one student only; an unticked subject of the discipline
// goes to a family of its own named after it and comes back when ticked again.
TEST_F(PageFicheBrevet, AffectationDesMatieresSansFenetre) {
  EXPECT_TRUE(RemplirAffectationMatiereBrevet(mathsB, {}, troisieme).empty());
  EXPECT_TRUE(RemplirAffectationMatiereBrevet(mathsB, {albert, bruno}, troisieme).empty());
  EXPECT_FALSE(ValiderAffectationMatiereBrevet(mathsB, {}));
  std::vector<TLigneAffectationMatiereBrevet> lignes = RemplirAffectationMatiereBrevet(mathsB, {albert}, troisieme);
  std::vector<std::string> textes;
  for (const auto& l : lignes) textes.push_back(l.Texte + (l.Cochee ? "+" : ""));
  EXPECT_EQ(textes, (std::vector<std::string>{"HISTOIRE3", "LATIN3", "MATHS3+"}));
  const uint32_t maths = lignes[2].Matiere;
  const uint32_t ident = TableMetaMatiere().ProchainIdent();
  lignes[2].Cochee = false;
  ASSERT_TRUE(ValiderAffectationMatiereBrevet(mathsB, lignes));
  uint32_t famille = 0;
  ASSERT_TRUE(TableMatiere().SurReference(maths, [&] { return famille = MatiereCourante().MetaMatiere, true; }));
  EXPECT_NE(famille, mathsB);
  EXPECT_EQ(DonnerLibelleMetaMatiereDeReference(famille, false), "");
  std::string code;
  ASSERT_TRUE(TableMetaMatiere().SurReference(famille, [&] { return code = DonnerCodeMetaMatiere(), true; }));
  EXPECT_EQ(code, "MATHS3_" + std::to_string(ident));
  // Nothing left to move: validation changes nothing.
  lignes = RemplirAffectationMatiereBrevet(mathsB, {albert}, troisieme);
  EXPECT_FALSE(lignes[2].Cochee);
  EXPECT_FALSE(ValiderAffectationMatiereBrevet(mathsB, lignes));
  lignes[2].Cochee = true;
  ASSERT_TRUE(ValiderAffectationMatiereBrevet(mathsB, lignes));
  ASSERT_TRUE(TableMatiere().SurReference(maths, [&] { return famille = MatiereCourante().MetaMatiere, true; }));
  EXPECT_EQ(famille, mathsB);
  // A long text: the new family's code is cut to 31 characters.
  EXPECT_EQ(DonnerCodeNouvelleFamilleBrevet(std::string(30, 'X'), 123), std::string(30, 'X') + "_");
  EXPECT_EQ(DonnerCodeNouvelleFamilleBrevet("LV2", 45), "LV2_45");
}

// A wall clock for today's date.
struct HorlogeBrevet : IHorlogeMurale {
  TDateTime maintenant = 0;
  TDateTime Maintenant() const override { return maintenant; }
};

// Today's date within the school year: a date after the year gives its first day + 363, one
// before it the first day; unbounded, today (whole day).
TEST_F(PageFicheBrevet, DateDuJourDansLAnnee) {
  HorlogeBrevet horloge;
  DefinirHorlogeCalendrier(&horloge);
  const double debut = ParametresBase().DebutAnneeScolaire;
  struct Cas {
    double maintenant;
    bool borner;
    double attendu;
  };
  const Cas cas[] = {
      {debut + 400.5, true, debut + 363}, {debut + 400.5, false, debut + 400},
      {debut - 10.25, true, debut},       {debut + 20.75, true, debut + 20},
      {debut + 363.5, true, debut + 363},
  };
  for (const Cas& c : cas) {
    horloge.maintenant = c.maintenant;
    EXPECT_EQ(DonnerDateDuJour(c.borner), c.attendu) << c.maintenant - debut << " " << c.borner;
  }
  DefinirHorlogeCalendrier(nullptr);
  const TTypesIdentifiantENT& t = TypesIdentifiantENT();
  EXPECT_STREQ(t.Responsables[0], "Nom + Pr\xE9nom + Code INE");
  EXPECT_STREQ(t.Professeurs[0], "NUMEN");
  EXPECT_STREQ(t.Eleves[0], "Code INE");
  EXPECT_STREQ(t.Eleves[1], "Identifiant ENT");
}

// From the sheet: a double click on french's discipline (red, no teaching service) opens the
// dialog with albert's subjects; a click on a row toggles its tick; "Valider" puts the ticked
// subject in french and the sheet shows french in black.
TEST_F(SaisieFicheBrevet, LeDialogueDesMatieresDepuisLaFiche) {
  const uint32_t fr3 = Matiere("FRANCAIS3", "FR3", Famille("FR-3", "FRANCAIS 3E"));
  ASSERT_NE(fr3, 0u);
  ASSERT_NE(Service(fr3, prof, troisieme, 0), 0u);
  ReconstruireFicheBrevet();
  ASSERT_TRUE(Etat().Lignes[0].SansService);
  std::vector<std::string> textes;
  std::vector<bool> coches;
  std::string titre;
  s.script("dialog", [&](TSessionHeadless& x) {
    TFicheAffectationMatiereBrevet& f = *FicheAffectationMatiereBrevet;
    titre = f.LabelTitre->Caption();
    for (const auto& l : f.Lignes) textes.push_back(l.Texte);
    TLumStringList& l = *f.ListeTroisieme;
    const int32_t ligne = l.DonnerHauteurLigne(0) + l.DonnerHauteurLigne(1) / 2;   // FRANCAIS3, first in name order
    const TRect e = l.DonnerEtendueColonnes("1");
    for (int32_t i = 0; i < 3; ++i) {
      x.click(&l, {e.Left + 20, ligne});
      coches.push_back(f.Lignes[0].Cochee);
    }
    VerifierImageReference(x, f, "affectation_matiere_brevet");
    x.click(f.BoutonValider);
  });
  Ouvrir(*Page().ListeBrevet1, "1", 1);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(titre, "Cochez les mati\xC3\xA8res \xC3\xA9quivalentes \xC3\xA0 la discipline brevet FRANCAIS BREVET");
  EXPECT_EQ(textes, (std::vector<std::string>{"FRANCAIS3", "HISTOIRE3", "LATIN3", "MATHS3"}));
  EXPECT_EQ(coches, (std::vector<bool>{true, false, true}));
  uint32_t famille = 0;
  ASSERT_TRUE(TableMatiere().SurReference(fr3, [&] { return famille = MatiereCourante().MetaMatiere, true; }));
  EXPECT_EQ(famille, francais);
  EXPECT_FALSE(Etat().Lignes[0].SansService) << "french in black";
  EXPECT_FALSE(Page().LabelMessageBrevet->Visible());
}

// Cancelling the dialog changes nothing, whatever was ticked.
TEST_F(SaisieFicheBrevet, AnnulerNeChangeRien) {
  s.script("dialog", [](TSessionHeadless& x) {
    TFicheAffectationMatiereBrevet& f = *FicheAffectationMatiereBrevet;
    ASSERT_EQ(f.Lignes.size(), 3u);
    x.click(f.ListeTroisieme, {f.ListeTroisieme->DonnerEtendueColonnes("1").Left + 20,
                               f.ListeTroisieme->DonnerHauteurLigne(0) + 4});
    x.click(f.BoutonAnnuler);
  });
  Ouvrir(*Page().ListeBrevet1, "1", 2);
  EXPECT_EQ(s.pendingScripts(), 0u);
  uint32_t famille = 0;
  ASSERT_TRUE(TableMatiere().SurReference(DonnerMatiereService(sHistoire), [&] {
    return famille = MatiereCourante().MetaMatiere, true;
  }));
  EXPECT_EQ(famille, histoire);
}

}  // namespace
}  // namespace korvale
