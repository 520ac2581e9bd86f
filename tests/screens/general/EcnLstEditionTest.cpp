// The list editors: the generic one (host establishments, follow-up actions) and the second-level
// one over the selection window's rows, driven through real clicks and keys, opened through the
// production installers (the follow-up dialogs' hook, the selection window's "Modifier" panel).
#include "screens/general/EcnLstEdition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "domain/orders/KorOrdreReseau.h"
#include "domain/orientation/KorDepartement.h"
#include "domain/orientation/KorEtablissementAccueil.h"
#include "domain/orientation/KorLieu.h"
#include "domain/orientation/KorSecteurDActivite.h"
#include "domain/orientation/KorZone.h"
#include "domain/reference/KorPays.h"
#include "domain/schoollife/KorActionDeSuivi.h"
#include "domain/structure/KorEleve.h"
#include "netbase/NetXiKor.h"
#include "network/orders/OrdreReseau.h"
#include "platform/AffichageMessage.h"
#include "screens/InitialisationEcrans.h"
#include "screens/attendance/KorActionsSuivi.h"
#include "screens/general/EcnSecondeEdition.h"
#include "screens/general/EcnSecondeSelection.h"
#include "screens/general/RegistresFiches.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/InitialisationUI.h"

namespace korvale {
namespace {

// 8 visible rows up to 8 (fixed rows counted), 12 from 12 on with a scroll bar; as wide as the
// columns plus 3 and the bar.
TEST(TailleListeEdition, EightToTwelveRowsAndTheBarPastTwelve) {
  struct Cas {
    int32_t lignes, visibles;
    bool barre;
  };
  const Cas cas[] = {{3 + 2, 8, false}, {8, 8, false}, {10, 10, false}, {12, 12, false}, {13, 12, true}, {40 + 2, 12, true}};
  for (const Cas& c : cas) {
    const TTailleListeEdition t = CalculerTailleListeEdition(c.lignes, 19, 211, 16);
    EXPECT_EQ(t.LignesVisibles, c.visibles) << c.lignes;
    EXPECT_EQ(t.Barre, c.barre) << c.lignes;
    EXPECT_EQ(t.HauteurListe, c.visibles * 20) << c.lignes;
    EXPECT_EQ(t.LargeurListe, 3 + 211 + (c.barre ? 16 : 0)) << c.lignes;
  }
}

class EditeursListes : public ::testing::Test, public IAfficheurMessages {
 protected:
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserActionDeSuivi();
    InitialiserZone();
    InitialiserSecteurDActivite();
    InitialiserEtablissementAccueil();
    InitialiserPays();
    InitialiserDepartement();
    InitialiserLieu();
    InitialiserEleve();
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
    InitialiserComposantsUI();
    InitialiserEcrans();
    DefinirAfficheurMessages(this);
  }
  void TearDown() override {
    DefinirAfficheurMessages(nullptr);
    LibererTableSecondeSelection();
    LibererFichesALiberer();
    TerminerEcrans();
    FinaliserComposantsUI();
    base.reset();
    essai::OublierDomaineDeTest();
  }
  int32_t Afficher(const std::string& message, const std::string&, int32_t, uint32_t) override {
    messages.push_back(message);
    return reponse;
  }
  void AfficherDiffere(const std::string&, const std::string&, int32_t, uint8_t) override {}

  // A click in the middle of cell (`col`, `row`) of the list, after the double-click delay.
  static void Cliquer(TSessionHeadless& x, TLumStringList& l, int32_t col, int32_t row) {
    x.advance(600);
    const TRect r = l.DonnerRectCellule(col, row);
    x.click(&l, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }
  // The next in-place entries, each its own modal wait: `texte` typed then Enter (empty: Enter
  // alone).
  void Entrees(std::initializer_list<std::string> textes) {
    for (const std::string& t : textes)
      session.script("entree " + t, [t](TSessionHeadless& x) {
        if (!t.empty()) x.typeText(t);
        x.key(VK_RETURN);
      });
  }
  static void DoubleCliquer(TSessionHeadless& x, TLumStringList& l, int32_t col, int32_t row) {
    x.advance(600);
    const TRect r = l.DonnerRectCellule(col, row);
    x.doubleClick(&l, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }
  static TFicheEditeurListe& Generique() { return *FicheListeEdition; }
  static TFicheEditeurListe& Seconde() { return *FicheSecondeEdition; }
  // The labels of one list of actions, by rank.
  static std::vector<std::string> Actions(uint8_t envoi) {
    std::vector<std::string> v;
    for (uint32_t n : TableActionDeSuivi().Numeros(5)) {
      const TArticleActionDeSuivi a = CopieArticle<TArticleActionDeSuivi>(TableActionDeSuivi(), n);
      if (a.Envoi == envoi) v.push_back(a.Libelle.Lire());
    }
    return v;
  }

  TSessionHeadless session;
  essai::TDossierEssai dossier{"listes_edition"};
  essai::PBaseDomaineDeTest base;
  std::vector<std::string> messages;
  int32_t reponse = reponseOui;
};

// The follow-up dialogs' "Modifier" strip opens the receptions' editor through its hook. The
// second row selected and BtnUp clicked moves it first (the ranks rewritten in the table and the
// base marked changed) and selects it; up on the first row, down on the last or with no row
// selected change nothing.
TEST_F(EditeursListes, TheUpButtonMovesTheSelectedActionFirstAndSelectsIt) {
  const std::vector<std::string> avant = Actions(0);
  ASSERT_GE(avant.size(), 3u);
  std::vector<std::string> attendu = avant;
  std::swap(attendu[0], attendu[1]);
  session.script("receptions", [&](TSessionHeadless& x) {
    TFicheEditeurListe& f = Generique();
    EXPECT_EQ(f.Caption(), "Edition des r\xC3\xA9" "ceptions");
    EXPECT_TRUE(f.PanelBoutonsUpDown->Visible());
    EXPECT_EQ(f.ListeEdition->RowCount(), int32_t(avant.size()) + 2);
    x.click(f.BtnUp);   // no selection
    EXPECT_EQ(Actions(0), avant);
    Cliquer(x, *f.ListeEdition, 1, 3);
    EXPECT_EQ(f.LigneSelectionneeUnique(), 2);
    x.click(f.BtnUp);
    EXPECT_EQ(Actions(0), attendu);
    EXPECT_EQ(f.LigneSelectionneeUnique(), 1);
    x.click(f.BtnUp);   // first row
    EXPECT_EQ(Actions(0), attendu);
    Cliquer(x, *f.ListeEdition, 1, f.ListeEdition->RowCount() - 1);
    x.click(f.BtnDown);   // last row
    EXPECT_EQ(Actions(0), attendu);
    x.click(f.BtnQuitter);
  });
  EXPECT_TRUE(ModifierActionsDeSuivi(false));
  EXPECT_EQ(session.pendingScripts(), 0u);
  // Closed, the window waits for its release.
  EXPECT_TRUE(RetirerFicheALiberer(FicheListeEdition));
  delete FicheListeEdition;
}

// A sending typed on the creation row (code, then label) is made in the sending list by one
// creation; a label the sending list holds is refused with its message and nothing made; an
// empty label cancels and drops the code typed.
TEST_F(EditeursListes, ASendingIsCreatedInItsListAndADuplicateIsRefused) {
  const size_t envois = Actions(1).size(), total = TableActionDeSuivi().Nombre();
  session.script("envois", [&](TSessionHeadless& x) {
    TFicheEditeurListe& f = Generique();
    Cliquer(x, *f.ListeEdition, 0, 1);
    EXPECT_EQ(f.ListeEdition->RowCount(), int32_t(envois) + 3);
    EXPECT_TRUE(messages.empty());
    Cliquer(x, *f.ListeEdition, 0, 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Cette action est d\xE9j\xE0 dans la liste.");
    Cliquer(x, *f.ListeEdition, 0, 1);
    x.click(f.BtnQuitter);
  });
  Entrees({"VIS", "Visite", "V2", "visite", "V3", ""});
  EXPECT_TRUE(ModifierActionsDeSuivi(true));
  EXPECT_EQ(session.pendingScripts(), 0u);
  EXPECT_EQ(TableActionDeSuivi().Nombre(), total + 1);
  ASSERT_TRUE(RechercherActionDeSuiviParLibelle("Visite", 1));
  EXPECT_EQ(ActionDeSuiviCourante().Code.Lire(), "VIS");
  EXPECT_FALSE(RechercherActionDeSuiviParLibelle("Visite", 0));
}

// Deletion: a predefined action is refused with its message; "Non" to the question deletes
// nothing; "Oui" deletes an action of the user's.
TEST_F(EditeursListes, APredefinedActionStaysAndDeletionIsAskedFirst) {
  ASSERT_TRUE(CreerActionDeSuiviDansListe("Visite", "VIS", int32_t(TableActionDeSuivi().Nombre()) + 1, 0));
  const size_t total = TableActionDeSuivi().Nombre();
  session.script("suppressions", [&](TSessionHeadless& x) {
    TFicheEditeurListe& f = Generique();
    Cliquer(x, *f.ListeEdition, 1, 2);
    x.key(VK_DELETE);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Suppression impossible : ce libell\xE9 est utilis\xE9.");
    const int32_t derniere = f.ListeEdition->RowCount() - 1;
    Cliquer(x, *f.ListeEdition, 1, derniere);
    reponse = 7;   // "Non"
    x.key(VK_DELETE);
    EXPECT_EQ(TableActionDeSuivi().Nombre(), total);
    reponse = reponseOui;
    Cliquer(x, *f.ListeEdition, 1, derniere);
    x.key(VK_DELETE);
    EXPECT_EQ(messages.size(), 3u);
    EXPECT_EQ(TableActionDeSuivi().Nombre(), total - 1);
    x.click(f.BtnQuitter);
  });
  EXPECT_TRUE(ModifierActionsDeSuivi(false));
  EXPECT_EQ(session.pendingScripts(), 0u);
  EXPECT_FALSE(RechercherActionDeSuiviParLibelle("Visite", 0));
}

// Host establishments: departement, name and town typed on the creation row make one establishment
// in (departement, name) order, with no zone; an empty name drops the departement typed. The
// designed state; the window closed through its title bar is released as Quitter does.
TEST_F(EditeursListes, AnEstablishmentIsCreatedColumnByColumnAndSortsInPlace) {
  ASSERT_TRUE(CreerEtablissementDAccueil("", "Lyc\xE9" "e Camus", "44", "Nantes"));
  ASSERT_TRUE(CreerEtablissementDAccueil("", "Lyc\xE9" "e Monge", "56", "Vannes"));
  session.script("etablissements", [&](TSessionHeadless& x) {
    TFicheEditeurListe& f = Generique();
    EXPECT_FALSE(f.PanelBoutonsUpDown->Visible());
    Cliquer(x, *f.ListeEdition, 0, 1);
    EXPECT_EQ(f.ListeEdition->RowCount(), 5);
    Cliquer(x, *f.ListeEdition, 0, 1);
    EXPECT_EQ(f.ListeEdition->RowCount(), 5);
    EXPECT_EQ(f.Taille.LignesVisibles, 8);
    EXPECT_FALSE(f.Taille.Barre);
    VerifierImageReference(x, f, "liste_edition_etablissements");
    f.ModalResult = mrCancel;
  });
  Entrees({"49", "Lyc\xC3\xA9" "e Bergson", "Angers", "22", ""});
  EXPECT_TRUE(EditerEtablissementsAccueil(nullptr));
  EXPECT_EQ(session.pendingScripts(), 0u);
  EXPECT_TRUE(RetirerFicheALiberer(FicheListeEdition));
  delete FicheListeEdition;
  EXPECT_EQ(TableEtablissementDAccueil().Nombre(), 3u);
  std::vector<std::string> ordre;
  for (bool e = LirePremierXi(TableEtablissementDAccueil().Xi(), 3); e; e = LireSuivantXi(TableEtablissementDAccueil().Xi(), 3)) {
    const TArticleEtablissementDAccueil& a = *reinterpret_cast<TArticleEtablissementDAccueil*>(TableEtablissementDAccueil().Xi());
    ordre.push_back(a.Departement.Lire() + " " + a.Ville.Lire() + " " + std::to_string(a.Zone));
  }
  EXPECT_EQ(ordre, (std::vector<std::string>{"44 Nantes 0", "49 Angers 0", "56 Vannes 0"}));
}

// The zones' editor from the selection window's "Modifier" panel: a zone an establishment names is
// not deleted; an unused one is, after "Oui"; closing shows the selection window again with its
// rows.
TEST_F(EditeursListes, TheZonesEditorRefusesAUsedZoneAndTheSelectionShowsTheNewRows) {
  CreerZonesParDefaut();
  const uint32_t zones = TableZone().Nombre();
  ASSERT_GE(zones, 2u);
  ASSERT_TRUE(CreerEtablissementDAccueil("", "Lyc\xE9" "e Camus", "44", "Nantes"));
  TArticleEtablissementDAccueil e = EtablissementDAccueilCourant();
  LirePremierXi(TableZone().Xi(), 3);
  e.Zone = TableZone().NumeroCourant();
  ASSERT_TRUE(ModifierEtablissementDAccueilCourant(e));
  session.script("selection", [&](TSessionHeadless& x) {
    x.advance(600);
    x.click(FicheSecondeSelection->PanelNouveau);
    EXPECT_TRUE(FicheSecondeSelection->Visible());
    EXPECT_EQ(FicheSecondeSelection->ListeSecondeSelection->RowCount(), int32_t(zones) - 1);
    x.key(VK_ESCAPE);
  });
  session.script("zones", [&](TSessionHeadless& x) {
    TFicheEditeurListe& f = Seconde();
    EXPECT_FALSE(FicheSecondeSelection->Visible());
    EXPECT_EQ(f.Caption(), "Edition des zones");
    VerifierImageReference(x, f, "seconde_edition_zones");
    Cliquer(x, *f.ListeEdition, 0, 1);   // the first zone, used
    x.key(VK_DELETE);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(TableZone().Nombre(), zones);
    Cliquer(x, *f.ListeEdition, 0, 2);
    x.key(VK_DELETE);
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "Voulez-vous supprimer la s\xE9lection ?");
    EXPECT_EQ(TableZone().Nombre(), zones - 1);
    EXPECT_EQ(f.ListeEdition->RowCount(), int32_t(zones));
    x.click(f.BtnQuitter);
  });

  EXPECT_FALSE(ChoisirZone(nullptr));
  EXPECT_EQ(session.pendingScripts(), 0u);
}

// Second-level rules: a sector renamed to another's label is refused, to a new label it is
// rewritten; a nationality alone creates a country with empty code and label; a departement whose
// place is a student's birthplace is not deleted, another goes with its places.
TEST_F(EditeursListes, SecondLevelRenamingCountriesAndDepartements) {
  CreerSecteursDActiviteParDefaut();
  ASSERT_GE(TableSecteurDActivite().Nombre(), 2u);
  ASSERT_TRUE(CreerDepartement("44", "Loire-Atlantique"));
  const uint32_t utilise = TableDepartement().NumeroCourant();
  ASSERT_TRUE(CreerDepartement("49", "Maine-et-Loire"));
  const uint32_t libre = TableDepartement().NumeroCourant();
  ASSERT_TRUE(CreerLieu(utilise, 0, "Nantes"));
  const uint32_t nantes = TableLieu().NumeroCourant();
  ASSERT_TRUE(CreerLieu(libre, 0, "Angers"));
  TArticleEleve eleve{};
  eleve.Nom.Ecrire("DURAND");
  eleve.LieuNaissance = nantes;
  ASSERT_NE(TableEleve().Xi(), nullptr);
  ASSERT_TRUE(TableEleve().Creer(OctetsArticle(eleve)));
  EXPECT_TRUE(EstDepartementUtilise(utilise));
  EXPECT_FALSE(EstDepartementUtilise(libre));

  RemplirSecondeSelection(GenreSecondeSecteurs);
  ASSERT_TRUE(PositionnerXi(XiSecondeSelection, 1, 2));
  const std::string second = TexteBaseVersEcran(CopieArticle<TArticleSecteurDActivite>(
      TableSecteurDActivite(), reinterpret_cast<TElementSecondeSelection*>(XiSecondeSelection)->Numero).Libelle.Lire());
  session.script("secteurs", [&](TSessionHeadless& x) {
    TFicheEditeurListe& f = Seconde();
    DoubleCliquer(x, *f.ListeEdition, 0, 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Ce libell\xE9 est d\xE9j\xE0 dans la liste.");
    DoubleCliquer(x, *f.ListeEdition, 0, 1);
    x.click(f.BtnQuitter);
  });
  session.script("renomme en double", [&](TSessionHeadless& x) {
    x.key(VK_END);
    for (int i = 0; i < 40; ++i) x.key(VK_BACK);
    x.typeText(second);
    x.key(VK_RETURN);
  });
  session.script("renomme", [](TSessionHeadless& x) {
    x.key(VK_END);
    for (int i = 0; i < 40; ++i) x.key(VK_BACK);
    x.typeText("Arts");
    x.key(VK_RETURN);
  });
  EXPECT_TRUE(EditerSecteursDActivite());
  EXPECT_EQ(session.pendingScripts(), 0u);
  // The selection rows filled again: the renamed sector among them once, the other unchanged.
  std::vector<std::string> libelles;
  for (int32_t r = 1; r <= DonnerNombreLignesVisiblesSecondeSelection(); ++r) {
    ASSERT_TRUE(PositionnerXi(XiSecondeSelection, 1, uint32_t(r)));
    const uint32_t n = reinterpret_cast<TElementSecondeSelection*>(XiSecondeSelection)->Numero;
    libelles.push_back(CopieArticle<TArticleSecteurDActivite>(TableSecteurDActivite(), n).Libelle.Lire());
  }
  EXPECT_EQ(std::count(libelles.begin(), libelles.end(), "Arts"), 1);
  EXPECT_EQ(std::count(libelles.begin(), libelles.end(), TexteEcranVersBase(second)), 1);
  messages.clear();

  const uint32_t pays = TablePays().Nombre();
  RemplirSecondeSelection(GenreSecondePays);
  session.script("pays", [&](TSessionHeadless& x) {
    TFicheEditeurListe& f = Seconde();
    Cliquer(x, *f.ListeEdition, 2, 0);
    x.click(f.BtnQuitter);
  });
  Entrees({"Zembla"});
  EXPECT_TRUE(EditerPays());
  EXPECT_EQ(TablePays().Nombre(), pays + 1);
  std::vector<std::string> zembla;
  TablePays().Parcourir([&] {
    const TArticlePays& a = *reinterpret_cast<const TArticlePays*>(TablePays().Xi());
    if (a.Nationalite.Lire() == "Zembla") zembla.push_back("[" + a.Code.Lire() + "][" + a.Libelle.Lire() + "]");
    return false;
  });
  EXPECT_EQ(zembla, std::vector<std::string>{"[][]"});

  RemplirSecondeSelection(GenreSecondeDepartements);
  messages.clear();
  session.script("departements", [&](TSessionHeadless& x) {
    TFicheEditeurListe& f = Seconde();
    Cliquer(x, *f.ListeEdition, 0, 1);   // 44, its place a birthplace
    x.key(VK_DELETE);
    Cliquer(x, *f.ListeEdition, 0, 2);   // 49
    x.key(VK_DELETE);
    x.click(f.BtnQuitter);
  });
  EXPECT_TRUE(EditerDepartements());
  EXPECT_EQ(session.pendingScripts(), 0u);
  EXPECT_TRUE(TableDepartement().Existe(utilise));
  EXPECT_FALSE(TableDepartement().Existe(libre));
  EXPECT_FALSE(RechercherLieuParNom("Angers"));
}

}  // namespace
}  // namespace korvale
