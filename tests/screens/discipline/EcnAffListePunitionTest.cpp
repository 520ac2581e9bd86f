#include "screens/discipline/EcnAffListePunition.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "domain/reference/KorFonction.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/schoollife/KorLieuDossier.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "domain/orders/OrdresEntite.h"
#include "domain/orders/OrdresKor_ProgrammationPunition.h"
#include "domain/schoollife/KorProgrammationPunition.h"
#include "screens/general/AffichageTableEnComboBox.h"
#include "screens/general/EcnLstSelection.h"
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
#include "messaging/letters/KorLettreType.h"
#include "screens/general/EcnChoixDate.h"
#include "screens/general/EcnSelection.h"
#include "tests/screens/general/ListeSelectionDeTest.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

class ListePunitionsEleves : public essai::PunitionsDeTest {
 protected:
  // The panel's lists: the staff functions, the reasons and the rooms.
  void InitialiserTables() override {
    PunitionsDeTest::InitialiserTables();
    InitialiserFonction();
    CreerFonctionsParDefaut();
    InitialiserObjetDossier();
    InitialiserLieuDossier();
    InitialiserLettreType();
  }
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
    // A class screen a failed test left open.
    FermerSiOuvert("ListePunitions", FicheAffListePunition);
    FermerSiOuvert("ListePunitionsProg", FicheAffListePunitionProg);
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
  template <class F>
  static void FermerSiOuvert(const char* nom, F*& fiche) {
    if (fiche == nullptr) return;
    if (RetirerFicheALiberer(fiche))
      AjouterFicheALiberer(fiche, fiche);
    else
      EcranEnregistre(nom)->Fermer();
  }
  uint32_t Retenue(uint32_t eleve, int32_t jour, int32_t duree, const char* circonstance) {
    return RetenueLe(eleve, Jour(jour), duree, circonstance);
  }
  // A detention requested by the teacher on `date`.
  uint32_t RetenueLe(uint32_t eleve, double date, int32_t duree, const char* circonstance) {
    TArticlePunition p = Modele(eleve, Nature(GNP_Retenue), date);
    p.DureePunition = duree;
    p.NumeroProfesseurDemandeur = professeur;
    p.Circonstance.Ecrire(circonstance);
    return Punition(p);
  }
  // Dupont's multiple detention of an hour, with a second session.
  uint32_t RetenueMultiple(double date) {
    TArticlePunition a = Modele(dupont, Nature(GNP_Retenue), date);
    a.RetenueMultiple = 1;
    a.DureePunition = 60;
    const uint32_t p = Punition(a);
    EXPECT_TRUE(CreerProgrammationPunition(p, nullptr, 0));
    return p;
  }
  static uint32_t Motif(const char* nom) {
    TArticleObjetDossier a{};
    a.Genre = GOD_Comportement;
    a.Nom.Ecrire(nom);
    return CreerObjetDossier(a) ? TableObjetDossier().NumeroCourant() : 0;
  }
  // A combo's item chosen with the keyboard, one step at a time as a user would.
  void Choisir(TComboBox& combo, int32_t item) {
    ASSERT_GE(item, 0) << combo.Name();
    combo.SetFocus();
    session->processMessages();
    for (int32_t n = 0; n < 100 && combo.ItemIndex() != item; ++n) {
      session->key(combo.ItemIndex() < item ? VK_DOWN : VK_UP);
      session->processMessages();
    }
    EXPECT_EQ(combo.ItemIndex(), item) << combo.Name();
  }
  // A text typed into a field, which is then left for `suivant`.
  void Ecrire(TMemo& memo, const std::string& texte, TWinControl& suivant) {
    session->click(&memo);
    session->typeText(texte);
    suivant.SetFocus();
    session->processMessages();
  }
  // The first day of the school year that the calendar dates (a day 0 or before is no date).
  static double PremierJour() { return std::max(1.0, ParametresBase().DebutAnneeScolaire); }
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
  // The class list (or the programmed list) over the fixture's class.
  TFicheAffSaisiePunition& OuvrirClasses(const char* nom) {
    ReinitialiserListeNumeros(ListesAnnexes[3].Selection);
    AjouterEnFinDeListeNumeros(classe, ListesAnnexes[3].Selection);
    OuvrirEcran(nom, 3);
    return std::string(nom) == "ListePunitionsProg" ? *FicheAffListePunitionProg : *FicheAffListePunition;
  }
  void FermerClasses(const char* nom) {
    EcranEnregistre(nom)->Fermer();
    ReinitialiserListeNumeros(ListesAnnexes[3].Selection);
  }
  // The session of a simple punishment dated `date` (0: not programmed).
  static void DaterSeance(uint32_t punition, double date) {
    const int64_t seance = DonnerProgrammationUniquePunition(punition);
    ASSERT_GT(seance, 0);
    ASSERT_TRUE(SurArticleEntite<TEntiteProgrammationPunition>(uint32_t(seance), nullptr, [&] {
      return ModifierChampEntite<TModifierDateExecutionProgrammationPunition>(date, 0, nullptr);
    }));
  }
  // The calendar window answered with `date`.
  void RepondreDate(const char* nom, double date) {
    session->script(nom, [date](TSessionHeadless& x) {
      TFicheChoixDate& f = x.find<TFicheChoixDate>("FicheChoixDate");
      f.Calendrier->SetDate(date);
      x.click("BtnOk");
    });
  }
  void DoubleCliquer(TControl& c) {
    session->advance(600);
    session->doubleClick(&c, {c.Width() / 2, c.Height() / 2});
    session->processMessages();
  }
  // A tick list answered with the rows of `numeros` alone ticked.
  void CocherSeulement(const char* nom, std::vector<uint32_t> numeros) {
    session->script(nom, [numeros](TSessionHeadless& x) {
      TFicheListeSelection& liste = x.find<TFicheListeSelection>("FicheListeSelection");
      x.click("BtnDecocher");
      for (uint32_t p = 1; p <= DonnerNombreArticlesXi(XiCoches); ++p) {
        if (!PositionnerXi(XiCoches, 2, p) ||
            std::find(numeros.begin(), numeros.end(), uint32_t{ArticleCoche().Numero}) == numeros.end())
          continue;
        const TRect r = liste.Liste().DonnerRectCellule(0, int32_t(p));
        x.doubleClick(&liste.Liste(), {r.Left + 5, r.Top + 5});
      }
      x.click("BtnValider");
    });
  }
  // Dupont's and Durand's screen, their two lines selected (a click, then a Ctrl+click).
  TFicheAffSaisiePunition& OuvrirDeuxLignes() {
    Selectionner({dupont, durand});
    TFicheAffSaisiePunition& f = Ouvrir();
    TLumStringList& l = *f.ListePunition->Liste();
    CliquerLigne(l, 1);
    CliquerLigne(l, 2, ssCtrl);
    return f;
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
  // DUPONT's detention ten days after the year's first day, its row clicked in his punishments'
  // screen: the detention and the panel that shows it.
  std::pair<uint32_t, TFicheSaisiePunition*> OuvrirRetenueDeDupont() {
    const uint32_t p = RetenueLe(dupont, PremierJour() + 10, 60, "Bavardages");
    Selectionner({dupont});
    TFicheAffSaisiePunition& f = Ouvrir();
    CliquerLigne(*f.ListePunition->Liste(), 1);
    return {p, f.Saisie.get()};
  }
  // A detention's only session, as the base holds it now.
  static auto SeanceUnique(uint32_t p) { return Programmation(uint32_t(DonnerProgrammationUniquePunition(p))); }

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
  const uint32_t multiple = RetenueMultiple(ParametresBase().DebutAnneeScolaire + 10);
  const std::vector<uint32_t> seances = DonnerProgrammationsDePunition(multiple);
  ASSERT_EQ(seances.size(), 2u);
  // The sessions at the second and the fourth slot of the day.
  for (size_t i = 0; i < seances.size(); ++i)
    ASSERT_TRUE(SurArticleEntite<TEntiteProgrammationPunition>(seances[i], nullptr, [&] {
      return ModifierPlaceExecutionProgrammationPunition(int32_t(2 + 2 * i), nullptr, 0);
    }));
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
  // The detention's sessions listed in the panel, the line's own chosen.
  ASSERT_TRUE(f.Saisie->PanelListeRetenue->Visible());
  EXPECT_EQ(f.Saisie->ListeDesRetenues->Count(), 2);
  EXPECT_EQ(f.Saisie->DonnerSeanceSelectionnee(), seances[1]);
  EXPECT_TRUE(f.Saisie->CBHeure->Enabled());
  EXPECT_EQ(f.Saisie->CBHeure->ItemIndex(), 3);
  VerifierImageReference(*session, *hote, "punitions_liste_classes_saisie");
  EcranEnregistre("ListePunitions")->Fermer();
  ReinitialiserListeNumeros(ListesAnnexes[3].Selection);
}

// Each control of the panel sends its own order to every selected punishment (or to each one's
// session), through real input: the requester chosen by function then person, the reason, the task
// and the circumstances left, the session's time, room, supervisor, comment and state.
TEST_F(ListePunitionsEleves, EachControlSendsItsOrderToEverySelectedPunishment) {
  const uint32_t p1 = Retenue(dupont, 10, 60, "Bavardages");
  const uint32_t p2 = Retenue(durand, 12, 60, "Insolence");
  const uint32_t bernard = Creer("BERNARD");
  const uint32_t motif = Motif("Violence");
  ASSERT_TRUE(CreerLieuDossier(GLD_VieScolaire, "Permanence"));
  const uint32_t permanence = TableLieuDossier().NumeroCourant();
  TFicheAffSaisiePunition& f = OuvrirDeuxLignes();
  TFicheSaisiePunition& s = *f.Saisie;
  ASSERT_TRUE(s.PanelFondSaisie->Visible());
  const auto seance = [](uint32_t p) { return Programmation(uint32_t(DonnerProgrammationUniquePunition(p))); };

  const struct {
    const char* controle;
    std::function<void()> saisir;
    std::function<bool(uint32_t)> verifier;
  } cas[] = {
      {"CBDemandeur",
       [&] {
         Choisir(*s.CBFonctionDemandeur, s.CBFonctionDemandeur->Items().IndexOfObject(intptr_t(DonnerFonctionProfesseur())));
         Choisir(*s.CBDemandeur, s.CBDemandeur->Items().IndexOfObject(intptr_t(bernard)));
       },
       [&](uint32_t p) { return Lire(p).NumeroProfesseurDemandeur == bernard; }},
      {"CBMotif", [&] { Choisir(*s.CBMotif, s.CBMotif->Items().IndexOfObject(intptr_t(motif))); },
       [&](uint32_t p) { return Lire(p).NumeroObjetDossier == motif; }},
      {"EditCommentaireDemande", [&] { Ecrire(*s.EditCommentaireDemande, "Copier le r\xC3\xA8glement", *s.CBDuree); },
       [&](uint32_t p) { return Lire(p).CommentaireDemande.Lire() == "Copier le r\xE8glement"; }},
      {"EditCirconstance", [&] { Ecrire(*s.EditCirconstance, "En classe", *s.CBDuree); },
       [&](uint32_t p) { return Lire(p).Circonstance.Lire() == "En classe"; }},
      {"CBHeure", [&] { Choisir(*s.CBHeure, 2); }, [&](uint32_t p) { return seance(p).Place == 3; }},
      {"CBLieu", [&] { Choisir(*s.CBLieu, s.CBLieu->Items().IndexOfObject(intptr_t(permanence))); },
       [&](uint32_t p) { return seance(p).NumeroLieuDossier == permanence; }},
      {"CBSurveillant",
       [&] {
         Choisir(*s.CBFonctionSurveillant, s.CBFonctionSurveillant->Items().IndexOfObject(intptr_t(DonnerFonctionProfesseur())));
         Choisir(*s.CBSurveillant, s.CBSurveillant->Items().IndexOfObject(intptr_t(professeur)));
       },
       [&](uint32_t p) { return seance(p).NoProfesseurSurveillant == professeur; }},
      {"EditCommentaire", [&] { Ecrire(*s.EditCommentaire, "Calme", *s.CBDuree); },
       [&](uint32_t p) { return seance(p).Commentaire.Lire() == "Calme"; }},
      {"RBNonEffectuee", [&] { session->click(&ControleFiche<TControl>(s, "RBNonEffectuee")); },
       [&](uint32_t p) { return seance(p)._Etat == 2; }},
  };
  for (const auto& c : cas) {
    c.saisir();
    session->processMessages();
    EXPECT_TRUE(c.verifier(p1)) << c.controle;
    EXPECT_TRUE(c.verifier(p2)) << c.controle;
    // Both punishments share the value now: the panel shows it and keeps both selected.
    std::vector<uint32_t> selection;
    f.DonnerPunitionsSelectionnees(selection);
    EXPECT_EQ(selection.size(), 2u) << c.controle;
  }
  EXPECT_EQ(s.EditCommentaireDemande->Text(), "Copier le r\xC3\xA8glement");
  EXPECT_EQ(TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(*s.CBMotif), motif);
  EXPECT_TRUE(s.RBNonEffectuee->Checked());
  EXPECT_EQ(DonnerTexteColonnePunition("ColDemandeurPunition", LignesPunitionsAffichees().front()),
            LignesPunitionsAffichees().back().TexteDemandeur);
}

// A refused change leaves every punishment as it was, and the control shows the stored value
// again with the refusal in a message: here the room chosen was deleted meanwhile.
TEST_F(ListePunitionsEleves, ARefusedChangeShowsTheStoredValueAgain) {
  const uint32_t p = Retenue(dupont, 10, 60, "Bavardages");
  ASSERT_TRUE(CreerLieuDossier(GLD_VieScolaire, "Salle 12"));
  const uint32_t salle = TableLieuDossier().NumeroCourant();
  ASSERT_TRUE(CreerLieuDossier(GLD_VieScolaire, "Salle 13"));
  const uint32_t labo = TableLieuDossier().NumeroCourant();
  const uint32_t identLabo = CopieArticle<TArticleLieuDossier>(TableLieuDossier(), labo).Ident;
  Selectionner({dupont});
  TFicheAffSaisiePunition& f = Ouvrir();
  CliquerLigne(*f.ListePunition->Liste(), 1);
  TFicheSaisiePunition& s = *f.Saisie;
  const uint32_t seance = uint32_t(DonnerProgrammationUniquePunition(p));
  Choisir(*s.CBLieu, s.CBLieu->Items().IndexOfObject(intptr_t(salle)));
  ASSERT_EQ(Programmation(seance).NumeroLieuDossier, salle);
  const int32_t item = s.CBLieu->Items().IndexOfObject(intptr_t(labo));
  ASSERT_GT(item, 0);
  ASSERT_TRUE(SupprimerLieuDossierParIdent(identLabo));
  s.CBLieu->SetFocus();
  // The deleted room is the one after "Salle 12" in name order.
  ASSERT_EQ(s.CBLieu->ItemIndex() + 1, item);
  session->key(VK_DOWN);
  session->processMessages();
  EXPECT_EQ(Programmation(seance).NumeroLieuDossier, salle);
  EXPECT_EQ(TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(*s.CBLieu), salle);
  EXPECT_EQ(afficheur.messages.size(), 1u);
  afficheur.messages.clear();
}

// A multiple detention: its sessions listed, the one chosen shown and the only one a session
// control changes; the simple type chosen again gives it a single row.
TEST_F(ListePunitionsEleves, TheSessionsOfAMultipleDetention) {
  const uint32_t p = RetenueMultiple(Jour(10));
  const std::vector<uint32_t> seances = DonnerProgrammationsDePunition(p);
  ASSERT_EQ(seances.size(), 2u);
  Selectionner({dupont});
  TFicheAffSaisiePunition& f = Ouvrir();
  CliquerLigne(*f.ListePunition->Liste(), 1);
  TFicheSaisiePunition& s = *f.Saisie;
  ASSERT_TRUE(s.PanelListeRetenue->Visible());
  ASSERT_EQ(s.ListeDesRetenues->Count(), 2);
  // No session chosen: nothing to change.
  EXPECT_FALSE(s.CBHeure->Enabled());
  const TRect r = s.ListeDesRetenues->ItemRect(1);
  session->click(s.ListeDesRetenues, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  session->processMessages();
  EXPECT_EQ(s.DonnerSeanceSelectionnee(), seances[1]);
  ASSERT_TRUE(s.CBHeure->Enabled());
  Choisir(*s.CBHeure, 4);
  EXPECT_EQ(Programmation(seances[1]).Place, 5);
  EXPECT_EQ(Programmation(seances[0]).Place, 0);
}

// The pin: the panel leaves the list for a window of its own with its close button, and comes
// back beside the list.
TEST_F(ListePunitionsEleves, ThePinFloatsThePanelAndDocksItAgain) {
  Retenue(dupont, 10, 60, "Bavardages");
  Selectionner({dupont});
  TFicheAffSaisiePunition& f = Ouvrir();
  CliquerLigne(*f.ListePunition->Liste(), 1);
  TFicheSaisiePunition& s = *f.Saisie;
  ASSERT_TRUE(f.PanelInterfaceDeSaisie->Visible());
  session->click(&ControleFiche<TControl>(s, "BtnFixerFiche"));
  session->processMessages();
  EXPECT_EQ(f.ModeAffichage, 2);
  EXPECT_FALSE(f.PanelInterfaceDeSaisie->Visible());
  EXPECT_TRUE(s.Visible());
  EXPECT_EQ(s.PanelFondSaisie->Parent(), &s);
  EXPECT_TRUE(s.PanelBoutonFermer->Visible());
  EXPECT_TRUE(s.PanelFondSaisie->Visible());
  session->click(&ControleFiche<TControl>(s, "BtnFixerFiche"));
  session->processMessages();
  EXPECT_EQ(f.ModeAffichage, 1);
  EXPECT_FALSE(s.Visible());
  EXPECT_TRUE(f.PanelInterfaceDeSaisie->Visible());
  EXPECT_NE(s.PanelFondSaisie->Parent(), &s);
}

// The class list's natures criterion: the "..." button opens the tick list of the natures; the
// detentions alone ticked leave the list with the detentions and the label counts them.
TEST_F(ListePunitionsEleves, TheClassListsNaturesAreChosenInTheTickList) {
  Retenue(dupont, 10, 60, "Bavardages");
  ASSERT_NE(Punition(Modele(dupont, Nature(GNP_Devoir), ParametresBase().DebutAnneeScolaire + 12)), 0u);
  ASSERT_NE(Punition(Modele(dupont, Nature(GNP_Retenue), ParametresBase().DebutAnneeScolaire + 14)), 0u);
  ReinitialiserListeNumeros(ListesAnnexes[3].Selection);
  AjouterEnFinDeListeNumeros(classe, ListesAnnexes[3].Selection);
  OuvrirEcran("ListePunitions", 3);
  TFicheAffSaisiePunition& f = *FicheAffListePunition;
  const size_t toutes = LignesPunitionsAffichees().size();
  const uint32_t natureRetenue = Nature(GNP_Retenue);
  session->script("les retenues seules", [natureRetenue](TSessionHeadless& x) {
    TFicheListeSelection& liste = x.find<TFicheListeSelection>("FicheListeSelection");
    x.click("BtnDecocher");
    int32_t ligne = 0;
    for (uint32_t p = 1; p <= DonnerNombreArticlesXi(XiCoches); ++p)
      if (PositionnerXi(XiCoches, 2, p) && ArticleCoche().Numero == natureRetenue) ligne = static_cast<int32_t>(p);
    ASSERT_GT(ligne, 0);
    const TRect r = liste.Liste().DonnerRectCellule(0, ligne);
    x.doubleClick(&liste.Liste(), {r.Left + 5, r.Top + 5});
    x.click("BtnValider");
  });
  session->click(&ControleFiche<TControl>(f, "BtnSelectionPunition"));
  session->processMessages();
  EXPECT_EQ(session->pendingScripts(), 0u);
  EXPECT_EQ(f.NaturesChoisies, std::vector<uint32_t>{natureRetenue});
  EXPECT_LT(LignesPunitionsAffichees().size(), toutes);
  for (const TLignePunitionAffichee& l : LignesPunitionsAffichees()) EXPECT_EQ(l.Genre, GNP_Retenue);
  const std::string texte = ControleFiche<TLabel>(f, "LabelNaturePunitionsChoisies").Caption();
  EXPECT_EQ(texte.rfind("(1/", 0), 0u) << texte;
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

// The programmed list: the community work and detentions of the classes whose sessions are dated
// in the period, each kind kept by its box (clicked); both boxes cleared ask for a kind. Its entry
// panel has no mailing part.
TEST_F(ListePunitionsEleves, TheProgrammedListShowsTheChosenKindsBySessionDate) {
  const double debut = PremierJour();
  const uint32_t retenue = RetenueLe(dupont, debut + 10, 60, "Bavardages");
  const uint32_t tig = Punition(Modele(durand, Nature(GNP_TIG), debut + 11));
  const uint32_t devoir = Punition(Modele(dupont, Nature(GNP_Devoir), debut + 12));
  const uint32_t sansDate = RetenueLe(durand, debut + 13, 60, "Retard");
  DaterSeance(retenue, debut + 20);
  DaterSeance(tig, debut + 21);
  DaterSeance(devoir, debut + 22);
  DaterSeance(sansDate, 0);
  TFicheAffSaisiePunition& f = OuvrirClasses("ListePunitionsProg");
  EXPECT_EQ(f.Saisie->Hote, lhpProgrammees);
  const auto punitions = [] {
    std::vector<uint32_t> v;
    for (const TLignePunitionAffichee& l : LignesPunitionsAffichees()) v.push_back(l.Punition);
    std::sort(v.begin(), v.end());
    return v;
  };
  EXPECT_EQ(punitions(), (std::vector<uint32_t>{std::min(retenue, tig), std::max(retenue, tig)}));
  EXPECT_EQ(f.LabelTitre->Caption(), TexteBaseVersEcran(DonnerTitreListePunitionsProg(true, true, 2)));
  EXPECT_FALSE(ControleFiche<TControl>(f, "BtnSelectionPunition").Visible());
  EXPECT_FALSE(ControleFiche<TControl>(f, "PanelEtape").Visible());

  CliquerLigne(*f.ListePunition->Liste(), 1);
  ASSERT_TRUE(f.Saisie->PanelFondSaisie->Visible());
  EXPECT_FALSE(f.Saisie->PanelPublipostage->Visible());
  VerifierImageReference(*session, *hote, "punitions_programmees_saisie");

  session->click(f.CBTIG);
  session->processMessages();
  EXPECT_EQ(punitions(), std::vector<uint32_t>{retenue});
  EXPECT_EQ(f.LabelTitre->Caption(), TexteBaseVersEcran(DonnerTitreListePunitionsProg(false, true, 1)));
  session->click(f.CBRetenue);
  session->processMessages();
  EXPECT_TRUE(LignesPunitionsAffichees().empty());
  EXPECT_EQ(f.LabelTitre->Caption(),
            TexteCleVersEcran("EcnAffListePunitionProgSelectionnezUnGenre", "S\xE9lectionnez un genre de punition"));
  EXPECT_FALSE(f.Saisie->PanelFondSaisie->Visible());
  FermerClasses("ListePunitionsProg");
  // Left, the screen hears no refresh and its form waits for its release.
  ActualiserListePunitionsProg();
  EXPECT_TRUE(RetirerFicheALiberer(FicheAffListePunitionProg));
  delete FicheAffListePunitionProg;
  FicheAffListePunitionProg = nullptr;
}

// A connected teacher's punishment list is titled with his name.
TEST_F(ListePunitionsEleves, AConnectedTeachersListIsTitledWithHisName) {
  ModifierProfesseurConnecte(professeur);
  const std::string titre = DonnerTitreListePunitions(2);
  ModifierProfesseurConnecte(0);
  EXPECT_EQ(titre, "  " +
                       TraduireFormat("EcnAffListePunitionTitreEnseignant", "Liste des punitions de %s",
                                      {DonnerNomProfesseurDeReference(professeur, true, 3)}) +
                       " (2 " + TraduireCleOuDefaut("EcnAffListePunitionPunitions", "punitions") + ")");
  EXPECT_NE(titre.find("MARTIN"), std::string::npos) << titre;
  EXPECT_EQ(DonnerTitreListePunitions(2).find("MARTIN"), std::string::npos);
}

// The natures shown by the programmed list: those of the kinds whose boxes are checked.
TEST_F(ListePunitionsEleves, TheProgrammedNaturesFollowTheKindsBoxes) {
  const uint32_t tig = Nature(GNP_TIG), retenue = Nature(GNP_Retenue);
  const struct {
    bool tig, retenues;
    std::vector<uint32_t> natures;
  } cas[] = {{true, true, {std::min(tig, retenue), std::max(tig, retenue)}}, {true, false, {tig}}, {false, true, {retenue}},
             {false, false, {}}};
  for (const auto& c : cas) EXPECT_EQ(DonnerNaturesPunitionsProg(c.tig, c.retenues), c.natures) << c.tig << c.retenues;
}

// The requesters' and the reasons' criteria, each chosen in its tick list: the teacher alone
// leaves his punishments; the reason alone leaves its punishments, and its label names it.
TEST_F(ListePunitionsEleves, RequestersAndReasonsAreChosenInTheirTickLists) {
  const double debut = PremierJour();
  const uint32_t violence = Motif("Violence");
  Motif("Retard");
  const uint32_t duProfesseur = RetenueLe(dupont, debut + 10, 60, "Bavardages");
  TArticlePunition a = Modele(durand, Nature(GNP_Retenue), ParametresBase().DebutAnneeScolaire + 11);
  a.NumeroAgentDemandeur = Agent("LEROY");
  a.NumeroObjetDossier = violence;
  const uint32_t duSurveillant = Punition(a);
  TFicheAffSaisiePunition& f = OuvrirClasses("ListePunitions");
  ASSERT_EQ(LignesPunitionsAffichees().size(), 2u);
  const std::string tous = "(" + TexteCleVersEcran("EcnAffListePunitionTous", "Tous") + ")";
  EXPECT_EQ(ControleFiche<TLabel>(f, "LabelDemandeursChoisis").Caption(), tous);
  EXPECT_EQ(ControleFiche<TLabel>(f, "LabelMotifsChoisis").Caption(), tous);

  CocherSeulement("le professeur", {professeur});
  session->click(&ControleFiche<TControl>(f, "BtnSelectionDemandeur"));
  session->processMessages();
  ASSERT_EQ(LignesPunitionsAffichees().size(), 1u);
  EXPECT_EQ(LignesPunitionsAffichees().front().Punition, duProfesseur);
  EXPECT_EQ(ControleFiche<TLabel>(f, "LabelDemandeursChoisis").Caption().rfind("(1/", 0), 0u);

  // Every requester again, then the reason alone.
  f.DemandeursChoisis.reset();
  CocherSeulement("la violence", {violence});
  session->click(&ControleFiche<TControl>(f, "BtnSelctionMotif"));
  session->processMessages();
  EXPECT_EQ(session->pendingScripts(), 0u);
  ASSERT_EQ(LignesPunitionsAffichees().size(), 1u);
  EXPECT_EQ(LignesPunitionsAffichees().front().Punition, duSurveillant);
  EXPECT_EQ(f.MotifsChoisis, std::vector<uint32_t>{violence});
  TLabel& motifs = ControleFiche<TLabel>(f, "LabelMotifsChoisis");
  // Out of the behaviour reasons and the punishments without reason.
  EXPECT_EQ(motifs.Caption(), "(1/" + std::to_string(CompterObjetsDossierDuGenre(GOD_Comportement) + 1) + " : Violence...)");
  EXPECT_EQ(motifs.Hint, "Violence");
  FermerClasses("ListePunitions");
}

// The step of realisation and the period narrow the class list, each set through its controls.
TEST_F(ListePunitionsEleves, TheStepAndThePeriodNarrowTheClassList) {
  const double debut = PremierJour();
  const uint32_t sansDate = RetenueLe(dupont, debut + 10, 60, "Bavardages");
  const uint32_t datee = RetenueLe(durand, debut + 20, 60, "Insolence");
  const uint32_t faite = RetenueLe(dupont, debut + 30, 60, "Retard");
  DaterSeance(sansDate, 0);
  DaterSeance(datee, debut + 40);
  DaterSeance(faite, debut + 41);
  ASSERT_TRUE(SurArticleEntite<TEntiteProgrammationPunition>(uint32_t(DonnerProgrammationUniquePunition(faite)), nullptr, [&] {
    return ModifierChampEntite<TModifierDateRealisationProgrammationPunition>(debut + 41, 0, nullptr);
  }));
  TFicheAffSaisiePunition& f = OuvrirClasses("ListePunitions");
  ASSERT_EQ(LignesPunitionsAffichees().size(), 3u);
  const auto punitions = [] {
    std::vector<uint32_t> v;
    for (const TLignePunitionAffichee& l : LignesPunitionsAffichees()) v.push_back(l.Punition);
    std::sort(v.begin(), v.end());
    return v;
  };
  const auto cliquer = [&](const char* nom) {
    session->click(&ControleFiche<TControl>(f, nom));
    session->processMessages();
  };
  cliquer("CBCritereEtape");  // to programme
  EXPECT_TRUE(ControleFiche<TRadioButton>(f, "RBAProgrammer").Checked());
  EXPECT_EQ(punitions(), std::vector<uint32_t>{sansDate});
  cliquer("RBEffectuees");
  EXPECT_EQ(punitions(), std::vector<uint32_t>{faite});
  RepondreDate("le jour", debut + 40);
  cliquer("RBSelonDate");  // today first, then the day chosen
  DoubleCliquer(ControleFiche<TControl>(f, "DTDateCritereDate"));
  EXPECT_EQ(punitions(), std::vector<uint32_t>{datee});
  EXPECT_EQ(ControleFiche<TControl>(f, "DTDateCritereDate").Caption(), " " + DateCourteVersTexte(debut + 40));
  cliquer("CBCritereEtape");  // any step again
  EXPECT_EQ(punitions().size(), 3u);
  EXPECT_FALSE(ControleFiche<TControl>(f, "RBEffectuees").Enabled());

  // Requested from the 25th day on: the last one only; a last day before the first moves it.
  RepondreDate("debut", debut + 25);
  DoubleCliquer(ControleFiche<TControl>(f, "DTDateDebut"));
  EXPECT_EQ(punitions(), std::vector<uint32_t>{faite});
  RepondreDate("fin", debut + 15);
  DoubleCliquer(ControleFiche<TControl>(f, "DTDateFin"));
  EXPECT_EQ(f.DebutPeriode, debut + 15);
  EXPECT_TRUE(punitions().empty());
  EXPECT_EQ(ControleFiche<TControl>(f, "DTDateFin").Caption(), " " + DateCourteVersTexte(debut + 15));
  EXPECT_EQ(session->pendingScripts(), 0u);
  FermerClasses("ListePunitions");
}

// The session's date of realisation and its postponing come from the calendar; a postponing
// left without a day leaves the detention as it was.
TEST_F(ListePunitionsEleves, RealisationAndPostponingDatesComeFromTheCalendar) {
  const double debut = PremierJour();
  const auto ouverte = OuvrirRetenueDeDupont();
  const uint32_t p = ouverte.first;
  TFicheSaisiePunition& s = *ouverte.second;
  const auto seance = [p] { return SeanceUnique(p); };
  TControl& effective = ControleFiche<TControl>(s, "DTDateEffective");
  EXPECT_FALSE(effective.Enabled());
  session->click(s.RBEffectuee);
  session->processMessages();
  ASSERT_TRUE(effective.Enabled());
  RepondreDate("realisee", debut + 15);
  DoubleCliquer(effective);
  EXPECT_EQ(double{seance().DateRealisation}, debut + 15);
  EXPECT_EQ(seance()._Etat, 1);
  EXPECT_EQ(effective.Caption(), "  " + DateCourteVersTexte(debut + 15));

  session->script("sans jour", [](TSessionHeadless& x) { x.click("BtnCancel"); });
  session->click(s.RBReporte);
  session->processMessages();
  EXPECT_FALSE(s.RBReporte->Checked());
  EXPECT_EQ(double{seance().DateReport}, 0);
  RepondreDate("reportee", debut + 20);
  session->click(s.RBReporte);
  session->processMessages();
  EXPECT_EQ(double{seance().DateReport}, debut + 20);
  EXPECT_TRUE(s.RBReporte->Checked());
  TControl& report = ControleFiche<TControl>(s, "DTDateReport");
  EXPECT_TRUE(report.Enabled());
  RepondreDate("reportee encore", debut + 22);
  DoubleCliquer(report);
  EXPECT_EQ(double{seance().DateReport}, debut + 22);
  EXPECT_EQ(report.Caption(), " " + DateCourteVersTexte(debut + 22));
  EXPECT_EQ(session->pendingScripts(), 0u);
}

// A postponed detention is taken back from the panel: marked done or not done, or given "no
// date" in the calendar of its day of report; each time the day of report goes and the
// "postponed" choice is cleared.
TEST_F(ListePunitionsEleves, APostponingIsTakenBackByTheStateOrByNoDate) {
  const double debut = PremierJour();
  const auto ouverte = OuvrirRetenueDeDupont();
  const uint32_t p = ouverte.first;
  TFicheSaisiePunition& s = *ouverte.second;
  const auto seance = [p] { return SeanceUnique(p); };
  TControl& report = ControleFiche<TControl>(s, "DTDateReport");
  const auto reporter = [&](double jour) {
    RepondreDate("reportee", jour);
    if (s.RBReporte->Checked()) {
      DoubleCliquer(report);
    } else {
      session->click(s.RBReporte);
      session->processMessages();
    }
    ASSERT_EQ(double{seance().DateReport}, jour);
    ASSERT_TRUE(s.RBReporte->Checked());
  };
  struct TCas {
    const char* nom;
    std::function<void()> reprendre;
    uint8_t etat;
  };
  const std::vector<TCas> cas = {
      {"not done", [&] { session->click(s.RBNonEffectuee); }, 2},
      {"done", [&] { session->click(s.RBEffectuee); }, 1},
      {"no date",
       [&] {
         session->script("aucune", [](TSessionHeadless& x) { x.click("PanelAucune"); });
         DoubleCliquer(report);
       },
       1},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.nom);
    reporter(debut + 20);
    c.reprendre();
    session->processMessages();
    EXPECT_EQ(double{seance().DateReport}, 0);
    EXPECT_EQ(seance()._Etat, c.etat);
    EXPECT_FALSE(s.RBReporte->Checked());
    EXPECT_FALSE(report.Enabled());
    EXPECT_EQ(report.Caption(), "");
  }
  EXPECT_EQ(session->pendingScripts(), 0u);
}

// The letter template chosen in the selection window (a double click on its field, or its "..."
// button) goes to every selected punishment; without a guardian the SMS template field stays closed.
TEST_F(ListePunitionsEleves, TheLetterTemplateIsChosenForEverySelectedPunishment) {
  const auto lettreType = [](const char* libelle, const char* fichier) {
    TArticleLettreType lettre{};
    lettre.Libelle.Ecrire(libelle);
    lettre.NomFichier.Ecrire(fichier);
    lettre.Categorie = 4;  // the detentions' letters
    return CreerLettreType(lettre) ? TableLettreType().NumeroCourant() : 0u;
  };
  const uint32_t convocation = lettreType("Convocation", "CONVOC.COU"), rappel = lettreType("Rappel retenue", "RAPPEL.COU");
  ASSERT_NE(rappel, 0u);
  const uint32_t p1 = Retenue(dupont, 10, 60, "Bavardages");
  const uint32_t p2 = Retenue(durand, 12, 60, "Insolence");
  TFicheAffSaisiePunition& f = OuvrirDeuxLignes();
  TFicheSaisiePunition& s = *f.Saisie;
  ASSERT_TRUE(s.LumPanelCourrierType->Enabled());
  // The selection window the main window makes at start-up.
  CreerFicheSelection();
  const struct {
    const char* comment;
    std::function<void()> ouvrir;
    uint32_t modele;
    const char* libelle;
  } cas[] = {
      {"double click", [&] { DoubleCliquer(*s.LumPanelCourrierType); }, convocation, "Convocation"},
      {"button",
       [&] {
         session->click(&ControleFiche<TControl>(s, "SpeedButtonPublipostage"));
         session->processMessages();
       },
       rappel, "Rappel retenue"},
  };
  for (const auto& c : cas) {
    session->script(c.comment, [&c](TSessionHeadless& x) {
      const int32_t ligne = LigneDeNumeroSelection(c.modele);
      ASSERT_GT(ligne, 0);
      TLumStringList& liste = *FicheSelection->ListeSelection->Liste();
      x.advance(600);
      const TRect r = liste.DonnerRectCellule(0, ligne - 1 + liste.FixedRows());
      x.doubleClick(&liste, {r.Left + 5, r.Top + 5});
    });
    c.ouvrir();
    EXPECT_EQ(session->pendingScripts(), 0u) << c.comment;
    EXPECT_EQ(Lire(p1).NumeroLettreType, c.modele) << c.comment;
    EXPECT_EQ(Lire(p2).NumeroLettreType, c.modele) << c.comment;
    EXPECT_EQ(s.LumPanelCourrierType->Caption(), c.libelle) << c.comment;
  }
  EXPECT_FALSE(s.LumPanelSMSType->Enabled());
  DoubleCliquer(*s.LumPanelSMSType);
  EXPECT_EQ(Lire(p1).NumeroSMSType, 0u);
  LibererFicheMemorisee(FicheSelection);
}

// The reasons' and the rooms' editors: what is typed and validated there is sent at once.
TEST_F(ListePunitionsEleves, TheReasonAndRoomEditorsSendTheirChoice) {
  const uint32_t p = Retenue(dupont, 10, 60, "Bavardages");
  Selectionner({dupont});
  TFicheAffSaisiePunition& f = Ouvrir();
  CliquerLigne(*f.ListePunition->Liste(), 1);
  TFicheSaisiePunition& s = *f.Saisie;
  const struct {
    const char* bouton;
    int32_t colonne;
    const char* texte;
    std::function<std::string()> lu;
  } cas[] = {
      {"BtnMotif", 1, "Tricherie", [p] { return DonnerNomObjetDossier(Lire(p).NumeroObjetDossier); }},
      {"BtnSalle", 0, "Salle B12",
       [p] { return DonnerNomLieuDossier(Programmation(uint32_t(DonnerProgrammationUniquePunition(p))).NumeroLieuDossier); }},
  };
  for (const auto& c : cas) {
    essai::SaisirListeSelection(*session, c.bouton, c.colonne, 1, c.texte);
    session->script("valider", [](TSessionHeadless& x) { x.click("BtnValider"); });
    session->click(&ControleFiche<TControl>(s, c.bouton));
    session->processMessages();
    EXPECT_EQ(session->pendingScripts(), 0u) << c.bouton;
    EXPECT_EQ(c.lu(), c.texte) << c.bouton;
  }
  EXPECT_EQ(s.CBMotif->Text(), "Tricherie");
  EXPECT_EQ(s.CBLieu->Text(), "Salle B12");
}

}  // namespace
}  // namespace korvale
