/*
 * Checks two behaviours of the dossier settings: toggling a reason's follow-up flag, which can
 * create dossiers for punishments already recorded, and the tabs that share one list control. The
 * fixture builds the tables on top of the punishments' base, and its helpers create a reason, read
 * its flag and toggle it. Questions go through the fixture's message recorder, whose preset reply
 * decides the outcome and whose message count shows how often the user was asked. The hooks and
 * request families are process-wide, so TearDown resets them after the base's own clean-up.
 */
#include "screens/general/EcnParametreDossier.h"

#include <gtest/gtest.h>

#include <string>

#include "domain/schoollife/KorActeurDossier.h"
#include "domain/schoollife/KorDossier.h"
#include "domain/schoollife/KorElementDossier.h"
#include "domain/schoollife/KorLieuDossier.h"
#include "domain/schoollife/KorNatureSanction.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "screens/general/KorAffParametreDossier.h"
#include "screens/general/RegistresFiches.h"
#include "tests/domain/schoollife/PunitionsDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"
#include "ui/forms/ConstructeurFiches.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

// The punishments' base with the dossier subjects, dossiers and their elements, and the
// sanction natures.
class ParametreDossier : public essai::PunitionsDeTest {
 protected:
  void InitialiserTables() override {
    // Copied before any table is set up, so TearDown can put back the hooks as they stood before
    // the test.
    crochetsDossier_ = CrochetsDossier();
    essai::PunitionsDeTest::InitialiserTables();
    InitialiserObjetDossier();
    InitialiserLieuDossier();
    InitialiserActeurDossier();
    InitialiserDossier();
    InitialiserElementDossier();
    InitialiserNatureSanction();
  }
  void TearDown() override {
    essai::PunitionsDeTest::TearDown();
    for (uint32_t famille : {0x840000u, 0x850000u, 0x890000u, 0x8D0000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
    CrochetsDossier() = crochetsDossier_;
  }
  // Returns the new reason's number, read from the table's current record just after creation, or
  // 0 when creation fails.
  static uint32_t Motif(const std::string& nom) {
    TArticleObjetDossier a{};
    a.Genre = GOD_Comportement;
    a.Nom.Ecrire(nom);
    a.Couleur = COULEUR_OBJET_DOSSIER_BLANC;
    return CreerObjetDossier(a) ? TableObjetDossier().NumeroCourant() : 0;
  }
  static bool Suivi(uint32_t objet) { return DonnerDossierAutomatiqueObjetDossier(objet); }
  // The toggle takes no number and works on the table's current record, so the reason must be
  // loaded first. The result tells whether the toggle went through, not the flag's new state:
  // clearing also returns true.
  bool Basculer(uint32_t objet) {
    EXPECT_TRUE(LireArticleXi(TableObjetDossier().Xi(), objet));
    return BasculerDossierSuiviObjetCourant([this] { return afficheur.Afficher("suivi", "", 0, 0) == reponseOui; });
  }

 private:
  TCrochetsDossier crochetsDossier_;
};

// The steps build on one another and the message count is cumulative: 0 for the unused reason, 1
// after No, 2 after Yes, still 2 after clearing, 3 after setting again.
TEST_F(ParametreDossier, TheFollowUpFlagFilesTheReasonsPunishmentsOnlyAfterOneYes) {
  const uint32_t eleve = Eleve("DURAND");
  const uint32_t inutilise = Motif("Retards"), motif = Motif("Menaces");
  TArticlePunition p = Modele(eleve, Nature(GNP_Retenue));
  p.NumeroObjetDossier = motif;
  ASSERT_NE(Punition(p), 0u);
  // Same pupil, nature and reason as the first, yet two dossiers are expected later: one per
  // punishment, not one per pupil.
  ASSERT_NE(Punition(p), 0u);
  // A reason no punishment uses: nothing asked, nothing made.
  EXPECT_TRUE(Basculer(inutilise));
  EXPECT_TRUE(Suivi(inutilise));
  EXPECT_TRUE(afficheur.messages.empty());
  // No: the flag stays clear and no dossier is made.
  afficheur.reponse = 7;  // No
  EXPECT_FALSE(Basculer(motif));
  EXPECT_FALSE(Suivi(motif));
  EXPECT_EQ(afficheur.messages.size(), 1u);
  EXPECT_EQ(TableDossier().Nombre(), 0u);
  // Yes: asked once for both punishments, each filed.
  afficheur.reponse = reponseOui;
  EXPECT_TRUE(Basculer(motif));
  EXPECT_TRUE(Suivi(motif));
  EXPECT_EQ(afficheur.messages.size(), 2u);
  EXPECT_EQ(TableDossier().Nombre(), 2u);
  // Cleared without a question, then set again: asked once, nothing more made.
  EXPECT_TRUE(Basculer(motif));
  EXPECT_FALSE(Suivi(motif));
  EXPECT_EQ(afficheur.messages.size(), 2u);
  EXPECT_TRUE(Basculer(motif));
  EXPECT_EQ(afficheur.messages.size(), 3u);
  EXPECT_EQ(TableDossier().Nombre(), 2u);
}

TEST_F(ParametreDossier, PunishmentsTabShowsTheNaturesWithTheirKindsAndPredefinedOnesGreyed) {
  TDroitsAdministration droits;
  droits.AccesPunition = droits.SaisiePunition = droits.AccesSanction = droits.SaisieSanction = 1;
  ModifierDroitsSession(droits);
  CreerArticlesParDefautNaturePunition();
  // Adds a nature beside the default ones, so the list shows both sorts.
  ASSERT_TRUE(CreerNaturePunition("Lignes", GNP_Autre));
  TSessionHeadless s;
  InitialiserComposantsUI();
  AfficherParametresDossier(nullptr, 2);
  TFicheParametreDossier& f = *FicheParametreDossier;
  f.Show();
  EXPECT_EQ(f.PageDossier->ActivePage(), f.TabPunitions);
  EXPECT_EQ(f.ListeCommune->Parent(), f.TabPunitions);
  // RowCount includes the fixed heading rows, so they are subtracted before comparing with the
  // table.
  EXPECT_EQ(f.ListeCommune->RowCount() - f.ListeCommune->FixedRows(), int32_t(TableNaturePunition().Nombre()));
  VerifierImageReference(s, f, "parametres_dossier_punitions");
  // The reasons tab's caption set at run time shows its accent (a caption takes UTF-8).
  EXPECT_EQ(ControleFiche<TLabel>(f, "Label1Comportement").Caption(), "Cat\xC3\xA9gorie :");
  // The sanctions tab takes the shared list with its own columns.
  f.ChoisirOngletDossier(1);
  f.AfficherOngletDossier();
  EXPECT_EQ(f.ListeCommune->Parent(), f.TabSanction);
  EXPECT_EQ(f.ListeCommune->RowCount() - f.ListeCommune->FixedRows(), int32_t(TableNatureSanction().Nombre()));
  // The form is closed and released before the components are finalised, all while the session
  // still exists; f must not be used from here on.
  FermerParametresDossier();
  LibererFichesALiberer();
  FinaliserComposantsUI();
}

}  // namespace
}  // namespace korvale
