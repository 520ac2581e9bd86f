#include "screens/discipline/EcnAffListePunition.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/structure/KorEleveNoms.h"
#include "foundation/system/ListeNumeros.h"
#include "screens/InitialisationEcrans.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistreEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "screens/general/UtilitairesEcrans.h"
#include "tests/domain/schoollife/PunitionsDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "foundation/text/Traduction.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/LumStringList.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

class ListePunitionsEleves : public essai::PunitionsDeTest {
 protected:
  void SetUp() override {
    PunitionsDeTest::SetUp();
    session = std::make_unique<TSessionHeadless>();
    InitialiserComposantsUI();
    InitialiserEcrans();
    // The messages are kept by the fixture's box, as the screens' own box would show them.
    DefinirAfficheurMessages(&afficheur);
    TDroitsAdministration droits{};
    droits.AccesPunition = 1;
    droits.SaisiePunition = 1;
    droits.PublipostagePunition = 1;
    droits.SMSPunition = 1;
    ModifierDroitsSession(droits);
    horloge.maintenant = Jour(40) + 0.5;
    classe = Classe("5B");
    professeur = Creer("MARTIN");
    dupont = Eleve("DUPONT", classe);
    durand = Eleve("DURAND", classe);
  }
  void TearDown() override {
    if (const TEcranEnregistre* e = EcranEnregistre("PunitionsEleves"); e && FicheAffSaisiePunition) e->Fermer();
    ReinitialiserListeNumeros(ListesAnnexes[5].Selection);
    hote.reset();
    for (const std::string& m : afficheur.messages) ADD_FAILURE() << "message: " << m;
    LibererFichesALiberer();
    ViderTablePunitionsAffichees();
    TerminerEcrans();
    SuivreDroitsUtilisateurConnecte();
    FinaliserComposantsUI();
    session.reset();
    PunitionsDeTest::TearDown();
  }
  uint32_t Retenue(uint32_t eleve, int32_t jour, int32_t duree, const char* circonstance) {
    TArticlePunition p = Modele(eleve, Nature(GNP_Retenue), Jour(jour));
    p.DureePunition = duree;
    p.NumeroProfesseurDemandeur = professeur;
    p.Circonstance.Ecrire(circonstance);
    return Punition(p);
  }
  // A fixed day of the autumn.
  static double Jour(int32_t jour) { return 46280 + jour; }
  static void Selectionner(const std::vector<uint32_t>& eleves) {
    ReinitialiserListeNumeros(ListesAnnexes[5].Selection);
    for (uint32_t e : eleves) AjouterEnFinDeListeNumeros(e, ListesAnnexes[5].Selection);
  }
  // A screen opened from its registry entry (tab 7, beside its side list) into a host window's
  // display area.
  void OuvrirEcran(const char* nom, uint8_t listeAnnexe) {
    const TEcranEnregistre* e = EcranEnregistre(nom);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Onglet, 7);
    EXPECT_EQ(e->ListeAnnexe, listeAnnexe);
    hote = std::make_unique<TForm>(&Application());
    hote->SetBounds(0, 0, 1240, 780);
    e->Afficher(hote.get());
    hote->Show();
    session->processMessages();
  }
  TFicheAffSaisiePunition& Ouvrir() {
    OuvrirEcran("PunitionsEleves", 5);
    return *FicheAffSaisiePunition;
  }
  void CliquerLigne(TLumStringList& l, int32_t ligne, TShiftState s = 0) {
    session->advance(600);
    const TRect r = l.DonnerRectCellule(1, ligne + l.FixedRows() - 1);
    session->click(&l, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}, mbLeft, s);
    session->processMessages();
  }

  std::unique_ptr<TSessionHeadless> session;
  std::unique_ptr<TForm> hote;
  uint32_t classe = 0, professeur = 0, dupont = 0, durand = 0;
};

// The hooks of the screen are the program's: the students list's refresh reaches the shown screen;
// the SMS screen hears of a selection of punishments here, never of a class list.
TEST_F(ListePunitionsEleves, TheProgramsInstallersFillTheHooks) {
  TCrochetsEcrans& c = CrochetsEcrans();
  ASSERT_TRUE(c.ActualiserListePunitionSurSelection);
  ASSERT_TRUE(c.ListesPunitionsSanctionsAffichees);
  ASSERT_TRUE(c.SaisiePunitionEnModeSMS);
  EXPECT_FALSE(c.SaisiePunitionEnModeSMS());  // no screen yet
  Retenue(dupont, 10, 60, "Bavardages");
  TFicheAffSaisiePunition& f = Ouvrir();
  EXPECT_EQ(f.ListePunition->Liste()->RowCount() - f.ListePunition->Liste()->FixedRows(), 0);
  Selectionner({dupont});
  c.ActualiserListePunitionSurSelection();
  TLumStringList& l = *f.ListePunition->Liste();
  ASSERT_EQ(l.RowCount() - l.FixedRows(), 1);
  EXPECT_EQ(f.LabelTitre->Caption(), "  Punitions de " + TexteBaseVersEcran(DonnerNomEleveDeReference(dupont, 3)));
  EXPECT_FALSE(l.EstColonneVisibleParNom("ColNomEleve"));
  EXPECT_EQ(f.ListePunition->DonnerColonneTri(1), "ColDateDemandePunition");
  EXPECT_FALSE(c.SaisiePunitionEnModeSMS());
  CliquerLigne(l, 1);
  EXPECT_TRUE(c.SaisiePunitionEnModeSMS());
  EXPECT_FALSE(c.ListesPunitionsSanctionsAffichees());
}

// Two students: their names' column and the selected-students title; two lines Ctrl+clicked show
// the panel with what they share; the third duration chosen by keyboard sends 90 minutes to both
// and repaints their rows.
TEST_F(ListePunitionsEleves, TwoLinesEditedTogetherThroughThePanel) {
  const uint32_t p1 = Retenue(dupont, 10, 60, "Bavardages");
  const uint32_t p2 = Retenue(durand, 12, 60, "Insolence");
  // The screen opened on two students sorts them by name.
  Selectionner({dupont, durand});
  TFicheAffSaisiePunition& f = Ouvrir();
  TLumStringList& l = *f.ListePunition->Liste();
  ASSERT_EQ(l.RowCount() - l.FixedRows(), 2);
  EXPECT_EQ(f.LabelTitre->Caption(), "  Punitions des \xC3\xA9l\xC3\xA8ves s\xC3\xA9lectionn\xC3\xA9s");
  EXPECT_TRUE(l.EstColonneVisibleParNom("ColNomEleve"));
  EXPECT_EQ(f.ListePunition->DonnerColonneTri(1), "ColNomEleve");

  CliquerLigne(l, 1);
  CliquerLigne(l, 2, ssCtrl);
  std::vector<uint32_t> selection;
  ASSERT_TRUE(f.DonnerPunitionsSelectionnees(selection));
  ASSERT_EQ(selection, (std::vector<uint32_t>{std::min(p1, p2), std::max(p1, p2)}));
  TFicheSaisiePunition& s = *f.Saisie;
  ASSERT_TRUE(s.PanelFondSaisie->Visible());
  ASSERT_TRUE(f.PanelInterfaceDeSaisie->Visible());
  EXPECT_EQ(s.CBDuree->ItemIndex(), 1);                       // the shared 60 minutes
  EXPECT_EQ(s.DTDateDemande->Caption(), " xxx");              // two dates of request
  EXPECT_EQ(s.EditCirconstance->Text(), "");                   // two circumstances
  EXPECT_EQ(s.LabelSMSEnvoye->Caption(), "");
  EXPECT_NE(s.LabelTitre->Caption().find("s\xC3\xA9lectionn\xC3\xA9s"), std::string::npos) << s.LabelTitre->Caption();
  VerifierImageReference(*session, *hote, "punitions_eleves_saisie");

  s.CBDuree->SetFocus();
  session->key(VK_DOWN);
  session->processMessages();
  EXPECT_EQ(s.CBDuree->ItemIndex(), 2);
  EXPECT_EQ(CopiePunition(p1).DureePunition, 90);
  EXPECT_EQ(CopiePunition(p2).DureePunition, 90);
  for (const TLignePunitionAffichee& ligne : LignesPunitionsAffichees()) EXPECT_EQ(ligne.Duree, 90);
  EXPECT_EQ(DonnerTexteColonnePunition("ColDureePunition", LignesPunitionsAffichees().front()), "1h30");
}

// A sort cursor moved keeps the selected punishments selected, on their new lines; with the
// selection kept, a rebuild selects them again too.
TEST_F(ListePunitionsEleves, AKeptSelectionIsFoundAgainAfterARebuild) {
  Retenue(dupont, 10, 60, "Bavardages");
  const uint32_t recente = Retenue(dupont, 20, 30, "Insolence");
  Selectionner({dupont});
  TFicheAffSaisiePunition& f = Ouvrir();
  TLumStringList& l = *f.ListePunition->Liste();
  ASSERT_EQ(l.RowCount() - l.FixedRows(), 2);
  CliquerLigne(l, 2);  // by date of request: the later one last
  std::vector<uint32_t> selection;
  f.DonnerPunitionsSelectionnees(selection);
  ASSERT_EQ(selection, std::vector<uint32_t>{recente});
  // By duration the shorter, later one comes first.
  f.ListePunition->DefinirColonneTri(1, "ColDureePunition");
  EXPECT_EQ(LignesPunitionsAffichees().front().Punition, recente);
  f.DonnerPunitionsSelectionnees(selection);
  EXPECT_EQ(selection, std::vector<uint32_t>{recente});
  f.GarderSelection = true;
  f.ActualiserListe(true);
  EXPECT_EQ(LignesPunitionsAffichees().front().Punition, recente);
  f.DonnerPunitionsSelectionnees(selection);
  EXPECT_EQ(selection, std::vector<uint32_t>{recente});
  EXPECT_TRUE(l.EstLigneDonneeSelectionnee(1));
  EXPECT_EQ(f.Saisie->Ligne.Punition, recente);
}

// The class list: the classes' label reads the all text when every class is chosen, the title
// counts the lines; a session line of a multiple detention shows the detention's own row in the
// panel with that session chosen.
TEST_F(ListePunitionsEleves, TheClassListShowsADetentionsOwnRowForASessionLine) {
  TArticlePunition p = Modele(dupont, Nature(GNP_Retenue), ParametresBase().DebutAnneeScolaire + 10);
  p.RetenueMultiple = 1;
  p.DureePunition = 60;
  const uint32_t multiple = Punition(p);
  ASSERT_TRUE(CreerProgrammationPunition(multiple, nullptr, 0));
  const std::vector<uint32_t> seances = DonnerProgrammationsDePunition(multiple);
  ASSERT_EQ(seances.size(), 2u);
  ReinitialiserListeNumeros(ListesAnnexes[3].Selection);
  AjouterEnFinDeListeNumeros(classe, ListesAnnexes[3].Selection);
  OuvrirEcran("ListePunitions", 3);
  ASSERT_NE(FicheAffListePunition, nullptr);
  TFicheAffSaisiePunition& f = *FicheAffListePunition;
  TLumStringList& l = *f.ListePunition->Liste();
  ASSERT_EQ(l.RowCount() - l.FixedRows(), 3);
  EXPECT_EQ(f.LabelTitre->Caption(), TexteBaseVersEcran(DonnerTitreListePunitions(3)));
  EXPECT_EQ(ControleFiche<TLabel>(f, "LabelClassesChoisies").Caption(),
            "(" + TexteBaseVersEcran(TraduireCleOuDefaut("EcnAffRecapRepasAbsRetToutes", "Toutes")) + ")");
  EXPECT_TRUE(l.EstColonneVisibleParNom("ColNomClasse"));
  const int32_t ligneSeance = LigneDeSeance(multiple, seances[1]) + 1;
  ASSERT_GE(ligneSeance, 1);
  CliquerLigne(l, ligneSeance);
  ASSERT_TRUE(f.Saisie->PanelFondSaisie->Visible());
  EXPECT_EQ(f.Saisie->Ligne.Punition, multiple);
  EXPECT_EQ(f.Saisie->Ligne.Seance, 0u);
  EXPECT_EQ(f.Saisie->SeanceChoisie, seances[1]);
  EXPECT_TRUE(f.Saisie->RBRetenueMultiple->Checked());
  EcranEnregistre("ListePunitions")->Fermer();
  ReinitialiserListeNumeros(ListesAnnexes[3].Selection);
}

// A line of another kind added to the selection hides the panel: the two cannot be edited together.
TEST_F(ListePunitionsEleves, KindsThatDifferHideThePanel) {
  Retenue(dupont, 10, 60, "Bavardages");
  ASSERT_NE(Punition(Modele(dupont, Nature(GNP_Devoir), Jour(11))), 0u);
  TFicheAffSaisiePunition& f = Ouvrir();
  Selectionner({dupont});
  CrochetsEcrans().ActualiserListePunitionSurSelection();
  TLumStringList& l = *f.ListePunition->Liste();
  ASSERT_EQ(l.RowCount() - l.FixedRows(), 2);
  CliquerLigne(l, 1);
  EXPECT_TRUE(f.PanelInterfaceDeSaisie->Visible());
  CliquerLigne(l, 2, ssCtrl);
  EXPECT_FALSE(f.PanelInterfaceDeSaisie->Visible());
  EXPECT_FALSE(f.Saisie->PanelFondSaisie->Visible());
}

}  // namespace
}  // namespace korvale
