/*
 * Runs the ready-made selection lists of levels, sanction natures, classes, orientation models and
 * dossier actors against a test base. Each test fills the tables and queues scripts, then makes
 * the call that opens the list; the scripts act on the window until one closes it. The tick lists
 * work on a shared tick table reached through XiCoches, while the two editing lists write straight
 * to their domain tables. The fixture is itself the message displayer, so a refusal ends up in a
 * vector the tests can count.
 */
#include "screens/general/EcnListesPretes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orientation/KorModeleOrientation.h"
#include "domain/schoollife/KorActeurDossier.h"
#include "domain/schoollife/KorDossier.h"
#include "domain/schoollife/KorNatureSanction.h"
#include "platform/AffichageMessage.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/general/ListeSelectionDeTest.h"
#include "screens/general/SelectionDeTest.h"
#include "ui/ReferencesImages.h"

namespace korvale {
namespace {

std::vector<uint32_t> NumerosListe(const TListeNumeros& liste) {
  return std::vector<uint32_t>(liste.valeurs, liste.valeurs + liste.nombre);
}

class ListesPretes : public essai::SelectionDeTest, public IAfficheurMessages {
 protected:
  void AvantBase() override {
    SelectionDeTest::AvantBase();
    InitialiserNatureSanction();
    InitialiserModeleOrientation();
    InitialiserActeurDossier();
    InitialiserDossier();
  }
  void SetUp() override {
    SelectionDeTest::SetUp();
    EnregistrerFicheListeSelection();
    DefinirAfficheurMessages(this);
    InitialiserListeNumeros(liste);
  }
  void TearDown() override {
    LibererListeNumeros(liste);
    ReinitialiserOngletsAffichage();
    // The displayer is this object, so it is withdrawn before the fixture is destroyed.
    DefinirAfficheurMessages(nullptr);
    LibererFichesALiberer();
    SelectionDeTest::TearDown();
    for (uint32_t famille : {0x8D0000u, 0x5C0000u, 0x850000u, 0x840000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  // Answers at once with reponseOk, so a refusal never holds up a script.
  int32_t Afficher(const std::string& message, const std::string&, int32_t, uint32_t) override {
    messages.push_back(message);
    return reponseOk;
  }
  // Deferred messages are dropped and do not enter the counts the tests make.
  void AfficherDiffere(const std::string&, const std::string&, int32_t, uint8_t) override {}

  static TFicheListeSelection& Fiche(TSessionHeadless& x) { return essai::FicheListeSelectionScript(x); }
  static void Cliquer(TSessionHeadless& x, int32_t col, int32_t row) { essai::CliquerListeSelection(x, col, row); }
  // Types `texte` into the cell a click on row `row` opens.
  void Saisir(const char* nom, int32_t row, const std::string& texte) {
    essai::SaisirListeSelection(*session, nom, 0, row, texte);
  }
  // Reads the names in the order of index 2, whose positions start at 1. The callback takes no
  // record: it reads the table's current one, so it is called only after PositionnerXi has
  // succeeded.
  static std::vector<std::string> Noms(TTableDomaine& t, const std::function<std::string()>& nom) {
    std::vector<std::string> v;
    for (uint32_t p = 1; p <= t.Nombre(); ++p)
      if (PositionnerXi(t.Xi(), 2, p)) v.push_back(nom());
    return v;
  }

  TListeNumeros liste;
  std::vector<std::string> messages;
};

// The levels list opens at (300, 400) for 0, 0, validates with no tick, and keeps a locked level
// ticked after "Tout décocher"; the caller keeps its tick table.
TEST_F(ListesPretes, LevelsValidateWithoutTickAndKeepLockedOnes) {
  TGardeTableCoches garde;
  TListeNumeros coches;
  InitialiserListeNumeros(coches);
  // Only number 2 is in the list given to both AjouterCoche calls, so 3EME alone starts ticked. It
  // is also the row added with false, the locked one, which is why one tick is left after
  // BtnDecocher. The list can be freed before the window opens because the ticks are already in
  // the table.
  AjouterDansListeNumeros(2, coches);
  AjouterCoche(coches, true, 1, 1, "6EME");
  AjouterCoche(coches, false, 2, 2, "3EME");
  LibererListeNumeros(coches);
  session->script("vue", [](TSessionHeadless& x) {
    TFicheListeSelection& f = Fiche(x);
    EXPECT_EQ(f.Left(), 300);
    EXPECT_EQ(f.Top(), 400);
    EXPECT_EQ(f.Liste().DonnerLargeurColonneParNom("Select"), 30);
    EXPECT_EQ(f.Liste().DonnerLargeurColonneParNom("1"), 160);
    EXPECT_TRUE(f.BtnValider->Enabled());
    x.click("BtnDecocher");
    EXPECT_EQ(CompterCoches(), 1u);
    // Ticking all and unticking again brings the count from 2 back to the locked row, the state
    // the picture records.
    x.click("BtnCocher");
    x.click("BtnDecocher");
    VerifierImageReference(x, f, "liste_niveaux_pretes");
    x.click("BtnValider");
  });
  EXPECT_TRUE(ChoisirNiveaux(0, 0));
  EXPECT_EQ(CompterCoches(), 1u);
  ASSERT_NE(XiCoches, nullptr);
  EXPECT_FALSE(ModeRestreint);
  EXPECT_EQ(session->pendingScripts(), 0u);
}

// The sanction natures: 0 in the list ticks the "none" row; untick all and "Valider" waits; a
// cancel leaves the list as it was; a click on a name ticks it; the tick table is gone after.
TEST_F(ListesPretes, SanctionNaturesNeedATickAndCancelKeepsTheList) {
  ASSERT_TRUE(CreerNatureSanction("Exclusion ZZ", GNS_Etablissement));
  // Creation leaves the table on the new record, so this is the number of "Exclusion ZZ".
  const uint32_t avertissement = TableNatureSanction().NumeroCourant();
  AjouterDansListeNumeros(0, liste);
  session->script("annuler", [](TSessionHeadless& x) {
    TFicheListeSelection& f = Fiche(x);
    ASSERT_TRUE(PositionnerXi(XiCoches, 2, 1));
    EXPECT_EQ(+ArticleCoche().Numero, 0u);  // by value: the record is packed
    EXPECT_EQ(ArticleCoche().Coche, 1);
    x.click("BtnDecocher");
    EXPECT_FALSE(f.BtnValider->Enabled());
    x.click("BtnAnnuler");
  });
  EXPECT_FALSE(ChoisirNaturesSanctions(liste));
  EXPECT_EQ(NumerosListe(liste), std::vector<uint32_t>{0});
  EXPECT_EQ(XiCoches, nullptr);

  // The list still holds 0 from the cancelled call. Ticking this row alone must replace that 0,
  // not add to it.
  session->script("cocher par le nom", [avertissement](TSessionHeadless& x) {
    ASSERT_TRUE(essai::CocherSeulementListeSelection(x, avertissement));
    EXPECT_TRUE(Fiche(x).BtnValider->Enabled());
    x.click("BtnValider");
  });
  EXPECT_TRUE(ChoisirNaturesSanctions(liste));
  EXPECT_EQ(NumerosListe(liste), std::vector<uint32_t>{avertissement});
  EXPECT_EQ(XiCoches, nullptr);
  EXPECT_EQ(session->pendingScripts(), 0u);
}

// The classes list ticks the side list's selection and gives it the ticks back.
TEST_F(ListesPretes, CheckedClassesBecomeTheSideListSelection) {
  const uint32_t a = CreerC("4A"), b = CreerC("4B");
  // Only the first class is selected beforehand; the expected pair shows that the second is added
  // and the first is not repeated.
  AjouterDansListeNumeros(a, ListesAnnexes[3].Selection);
  session->script("cocher", [](TSessionHeadless& x) {
    x.click("BtnCocher");
    x.click("BtnValider");
  });
  EXPECT_TRUE(ChoisirClassesCochees());
  EXPECT_EQ(NumerosListe(ListesAnnexes[3].Selection), (std::vector<uint32_t>{a, b}));
  EXPECT_EQ(XiCoches, nullptr);
  // This selection is global and would otherwise carry over into the next test.
  LibererListeNumeros(ListesAnnexes[3].Selection);
}

// A model's name keeps 10 characters; a name already used writes nothing and says so.
TEST_F(ListesPretes, OrientationModelsKeepTenCharactersAndRefuseDuplicates) {
  auto libelle = [] { return ModeleOrientationCourant().Libelle.Lire(); };
  const uint32_t avant = TableModeleOrientation().Nombre();
  // "Passerelle1" has 11 characters and is cut to "Passerelle". The second entry equals that
  // shortened name except for its case, so it is refused: one record more, and one message, which
  // also shows that the cut itself is silent.
  Saisir("nouveau", 1, "Passerelle1");
  Saisir("doublon", 1, "PASSERELLE");
  session->script("valider", [](TSessionHeadless& x) {
    EXPECT_TRUE(Fiche(x).BtnValider->Enabled());
    x.click("BtnValider");
  });
  EXPECT_TRUE(EditerModelesOrientation());
  EXPECT_EQ(TableModeleOrientation().Nombre(), avant + 1);
  EXPECT_EQ(libelle(), "Passerelle");
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(session->pendingScripts(), 0u);
  const auto noms = Noms(TableModeleOrientation(), libelle);
  EXPECT_EQ(std::count(noms.begin(), noms.end(), "Passerelle"), 1);
}

// An actor keeps 40 characters; an actor named in a dossier is not deleted, another one is.
TEST_F(ListesPretes, DossierActorsKeepFortyCharactersAndUsedOnesStay) {
  const std::string long41(41, 'x');
  auto nom = [] { return DonnerNomActeurDossierCourant(); };
  ASSERT_TRUE(CreerActeurDossier("Victime"));
  const uint32_t victime = TableActeurDossier().NumeroCourant();
  TArticleDossier d;
  InitialiserArticleDossier(d);
  // This reference is what makes the actor undeletable; the single message expected at the end
  // comes from that refusal.
  d.NumeroVictime = victime;
  ASSERT_TRUE(TableDossier().Creer(OctetsArticle(d)));
  Saisir("nouveau", 1, long41);
  session->script("supprimer", [&](TSessionHeadless& x) {
    TFicheListeSelection& f = Fiche(x);
    TLumStringList& l = f.Liste();
    // Looks for the row by name: the first row after the fixed ones is position 1 of index 2, and
    // nom reads the actor the table then stands on. The list takes the focus so that the Delete
    // key goes to it. The walk stops at the first match, since a deletion shifts the rows, and a
    // name not found is a failure, so a missing actor cannot pass for a deleted one.
    auto supprimer = [&](const std::string& cible) {
      for (int32_t row = l.FixedRows(); row < l.RowCount(); ++row) {
        ASSERT_TRUE(PositionnerXi(TableActeurDossier().Xi(), 2, uint32_t(row - l.FixedRows() + 1)));
        if (nom() != cible) continue;
        Cliquer(x, 0, row);
        l.SetFocus();
        x.key(VK_DELETE);
        return;
      }
      ADD_FAILURE() << "no row " << cible;
    };
    supprimer("Victime");
    // Searching for 40 characters after typing 41 also checks that the name was cut.
    supprimer(std::string(40, 'x'));
    x.click("BtnAnnuler");
  });
  // Counted with "Victime" present but before the queued scripts run. The new actor adds one and
  // its deletion takes one away, so the count must come back to this value.
  const uint32_t avant = TableActeurDossier().Nombre();
  EXPECT_FALSE(EditerActeursDossier());
  const auto noms = Noms(TableActeurDossier(), nom);
  EXPECT_EQ(std::count(noms.begin(), noms.end(), std::string(40, 'x')), 0);
  EXPECT_EQ(TableActeurDossier().Nombre(), avant);
  EXPECT_TRUE(TableActeurDossier().Existe(victime));
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(session->pendingScripts(), 0u);
}

}  // namespace
}  // namespace korvale
