/*
 * Drives the assignment form through a headless UI session and checks the modal result, the values
 * held by the form and the record left in the table. A test queues its scripts and message-box
 * answers first, then opens the form; the opening call blocks while the queue plays, so anything
 * queued later would come too late. The queue follows the order of the modal waits: a script that
 * clicks a value panel is followed by the one that types in the entry it opens, then by an answer
 * if a question is expected. A pending count of zero after the form returns proves that the
 * expected waits took place. The form object outlives its modal loop, so its values can still be
 * read afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "domain/reference/KorRelationPeriodeClasse.h"
#include "screens/general/RegistresFiches.h"
#include "screens/grades/EcnDevoir.h"
#include "screens/grades/KorAffNote.h"
#include "ui/entry/ChampsSaisieNote.h"
#include "tests/domain/grades/MoyennesDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/messages/VclDialogue.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

using essai::JourScolaire;
using essai::N;

// The 6A maths service with the first trimester selected, the UI started and the assignment form
// registered, the grade-entry right given; a group "Latin" with students of 6A, 6B and 6C and its service.
class FicheDevoirEssai : public essai::MoyennesDeTest {
 protected:
  void SetUp() override {
    MoyennesDeTest::SetUp();
    InitialiserComposantsUI();
    EnregistrerFicheDevoir();
    InstallerConversionsNotesEcrans();
    // The rights are read, changed in one field and written back, which leaves the other rights as
    // the base fixture set them.
    TDroitsAdministration droits = DonnerDroitsSession();
    droits.SaisieDeNotes = true;
    ModifierDroitsSession(droits);
    groupe = CreerG("Latin");
    uint32_t n = 0;
    // One student per class is enough to make the group span three classes: E1 in 6A, E2 in 6B and
    // E3 in 6C. The three rows expected on creation come from this.
    for (uint32_t c : {classe, CreerC("6B"), CreerC("6C")}) {
      eleves.push_back(Eleve("E" + std::to_string(++n), c));
      AffecterEleveAGroupe(eleves.back(), groupe, JourScolaire(9, 2), FIN_DES_TEMPS);
    }
    serviceGroupe = Service(CreerM("LATIN"), prof, 0, groupe);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a missing
    // group service; TearDown still runs.
    ASSERT_NE(serviceGroupe, 0u);
  }
  void TearDown() override {
    // Forms are released before the UI components they rely on are finalised further down.
    LibererFichesALiberer();
    // The conversions installed by SetUp live in a shared object, so they are emptied here or the
    // next test would inherit them.
    DonnerConversionsNotes() = {};
    FinaliserComposantsUI();
    // The connected teacher is session state that ViewingDisablesEverything changes. It is reset
    // before the rights are made to follow the connected user, so that they are not worked out for
    // that other teacher.
    ModifierProfesseurConnecte(0);
    SuivreDroitsUtilisateurConnecte();
    MoyennesDeTest::TearDown();
  }
  // RowCount includes the fixed heading rows; subtracting them leaves one line per class service.
  static int32_t LignesFiche() {
    const TLumStringList& l = *FicheDevoir->ListeDetailDevoir;
    return l.RowCount() - l.FixedRows();
  }
  // Makes the assignment the current record, opens the full form on it and returns its modal
  // result. The comma expression stores that result and still returns true to SurReference. If the
  // lambda is not run, the result stays mrNone and the caller's comparison fails.
  int32_t Ouvrir(uint32_t devoir) {
    int32_t r = mrNone;
    TableDevoir().SurReference(devoir, [&] { return r = OuvrirFicheDevoir(false), true; });
    return r;
  }

  // As a member, the session is built before SetUp and destroyed after TearDown, so it covers the
  // whole life of the UI components.
  TSessionHeadless s;
  uint32_t groupe = 0, serviceGroupe = 0;
  // Kept in the order of creation: index 0 is the 6A student, the one who can be graded on the 6A
  // maths service.
  std::vector<uint32_t> eleves;
};

// Creating on a group service lists its three class services with their default period; the
// scale at 20 leaves "bring back to 20" unchecked and disabled; a 21st comment character goes.
TEST_F(FicheDevoirEssai, CreationOnAGroupService) {
  // The lambda dereferences FicheDevoir when it runs, inside the modal loop, not when it is
  // queued.
  s.script("creation", [this](TSessionHeadless& x) {
    TFicheDevoir& f = *FicheDevoir;
    EXPECT_TRUE(f.Valeurs.Creation);
    EXPECT_EQ(LignesFiche(), 3);
    for (const TLigneDevoir& l : f.Valeurs.Lignes) EXPECT_EQ(l.Periode1, 1u);
    EXPECT_FALSE(f.CBRamenerSur20->Checked());
    EXPECT_FALSE(f.CBRamenerSur20->Enabled());
    EXPECT_FALSE(f.BtnSupprimer->Visible());
    EXPECT_FALSE(f.CBDevoirVerrouille->Visible());
    VerifierImageReference(x, f, "fiche_devoir_creation");
    x.click(f.CommentaireDevoir);
    // The literal is split after \xA9 because a hexadecimal escape would otherwise swallow the
    // following "c". The typed text has 22 characters: 14 up to the space, the accented letter,
    // "crite" and then " 1", which is dropped.
    x.typeText("Interrogation \xC3\xA9" "crite 1");
    EXPECT_EQ(f.CommentaireDevoir->Text(), "Interrogation \xC3\xA9" "crite");  // 20 characters kept
    x.click("BtnCreerValider");
  });
  EXPECT_EQ(OuvrirFicheCreationDevoir(serviceGroupe), mrOk);
  EXPECT_EQ(s.pendingScripts(), 0u);
  ASSERT_NE(FicheDevoir->Valeurs.Devoir, 0u);
  const TArticleDevoir d = CopieArticle<TArticleDevoir>(TableDevoir(), FicheDevoir->Valeurs.Devoir);
  // The table holds the accented letter as the single byte E9, while the entry holds it as the two
  // UTF-8 bytes C3 A9.
  EXPECT_EQ(d.Commentaire.Lire(), "Interrogation \xE9" "crite");
  EXPECT_EQ(CompterServicesDuDevoir(FicheDevoir->Valeurs.Devoir), 3u);
}

// Lowering the scale of a graded assignment asks, and "No" keeps it; raising it asks nothing.
TEST_F(FicheDevoirEssai, LoweringTheScaleOfAGradedAssignmentAsks) {
  const uint32_t devoir = Devoir(service, {{eleves[0], N(12)}}, 1);
  ASSERT_NE(devoir, 0u);
  // The click opens the scale entry, which waits in its own loop; the next script types into it.
  s.script("baisser", [](TSessionHeadless& x) {
    x.click(FicheDevoir->PanelBaremeDevoir);
  });
  s.script("10", [](TSessionHeadless& x) {
    x.typeText("10");
    x.key(VK_RETURN);
  });
  // Answers the question raised by going from 20 to 10. None is queued after the 40 below, since
  // raising the scale must not ask.
  s.scriptResult(mrNo);
  s.script("garde 20", [](TSessionHeadless& x) {
    EXPECT_EQ(FicheDevoir->Valeurs.Bareme, NOTE_VINGT);
    x.click(FicheDevoir->PanelBaremeDevoir);
  });
  s.script("40", [](TSessionHeadless& x) {
    x.typeText("40");
    x.key(VK_RETURN);
  });
  s.script("sur 40", [](TSessionHeadless& x) {
    // The new scale exists in the form's values at this point. Cancelling drops it, which is why
    // the table is still expected to hold 20 at the end.
    EXPECT_EQ(FicheDevoir->Valeurs.Bareme, N(40));
    EXPECT_TRUE(FicheDevoir->CBRamenerSur20->Enabled());
    x.click("BtnAnnulerFermer");
  });
  EXPECT_EQ(Ouvrir(devoir), mrCancel);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(+CopieArticle<TArticleDevoir>(TableDevoir(), devoir).Bareme, NOTE_VINGT);
}

// Modification: a coefficient typed in its entry and the optional boxes excluding each other are
// written on validation; deletion asks first.
TEST_F(FicheDevoirEssai, ModificationAndDeletion) {
  const uint32_t devoir = Devoir(service, {{eleves[0], N(12)}}, 1);
  s.script("coefficient", [](TSessionHeadless& x) {
    EXPECT_TRUE(FicheDevoir->BtnSupprimer->Visible());
    x.click(FicheDevoir->PanelCoeffDevoir);
  });
  s.script("2", [](TSessionHeadless& x) {
    x.typeText("2");
    x.key(VK_RETURN);
  });
  s.script("facultatif", [](TSessionHeadless& x) {
    TFicheDevoir& f = *FicheDevoir;
    EXPECT_EQ(f.Valeurs.Coefficient, N(2));
    // Bonus is ticked first so that ticking the other box has something to clear; the record must
    // then hold Facultatif 1 and Bonus 0.
    x.click(f.CheckBoxBonusFacultatif);
    x.click(f.CheckBoxNoteFacultatif);
    EXPECT_FALSE(f.CheckBoxBonusFacultatif->Checked());
    EXPECT_TRUE(f.CheckBoxNoteFacultatif->Checked());
    x.click("BtnCreerValider");
  });
  EXPECT_EQ(Ouvrir(devoir), mrOk);
  EXPECT_EQ(s.pendingScripts(), 0u);
  const TArticleDevoir d = CopieArticle<TArticleDevoir>(TableDevoir(), devoir);
  EXPECT_EQ(d.Coefficient, N(2));
  EXPECT_EQ(d.Facultatif, 1);
  EXPECT_EQ(d.Bonus, 0);
  s.script("supprimer non", [](TSessionHeadless& x) { x.click("BtnSupprimer"); });
  s.scriptResult(mrNo);
  // Both answers are expected to end the form with mrOk, so the modal result does not tell whether
  // the assignment was deleted. The table lookup does.
  EXPECT_EQ(Ouvrir(devoir), mrOk);
  EXPECT_TRUE(TableDevoir().Existe(devoir));
  s.script("supprimer oui", [](TSessionHeadless& x) { x.click("BtnSupprimer"); });
  s.scriptResult(mrYes);
  EXPECT_EQ(Ouvrir(devoir), mrOk);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_FALSE(TableDevoir().Existe(devoir));
}

// Escape ends the coefficient entry without closing the form; the cancel button answers it again
// afterwards.
TEST_F(FicheDevoirEssai, EscapeDuringAnEntryKeepsTheForm) {
  s.script("coefficient", [](TSessionHeadless& x) { x.click(FicheDevoir->PanelCoeffDevoir); });
  s.script("echap", [](TSessionHeadless& x) {
    // While the entry is open the form's button gives up its Cancel role; otherwise the Escape
    // meant for the entry would also close the form.
    EXPECT_FALSE(FicheDevoir->BtnAnnulerFermer->Cancel);
    x.typeText("3");
    x.key(VK_ESCAPE);
  });
  s.script("toujours la", [](TSessionHeadless& x) {
    EXPECT_TRUE(FicheDevoir->Visible());
    EXPECT_TRUE(FicheDevoir->BtnAnnulerFermer->Cancel);
    // The typed 3 is discarded and the coefficient stays at one. The second Escape then reaches
    // the button and gives mrCancel.
    EXPECT_EQ(FicheDevoir->Valeurs.Coefficient, NOTE_UN);
    x.key(VK_ESCAPE);
  });
  EXPECT_EQ(OuvrirFicheCreationDevoir(service), mrCancel);
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// Another teacher views the assignment: everything disabled, no deletion.
TEST_F(FicheDevoirEssai, ViewingDisablesEverything) {
  const uint32_t devoir = Devoir(service, {{eleves[0], N(12)}}, 1);
  // The teacher is switched after the assignment exists, so that it belongs to a service of
  // someone else.
  ModifierProfesseurConnecte(CreerP("DURAND"));
  s.script("lecture", [](TSessionHeadless& x) {
    TFicheDevoir& f = *FicheDevoir;
    EXPECT_FALSE(f.Valeurs.Modifiable);
    EXPECT_FALSE(f.BtnSupprimer->Visible());
    // The list type is spelled out because the members point to different control classes, from
    // which a bare braced list could not deduce one element type.
    for (TControl* c : std::initializer_list<TControl*>{f.PanelInfosDevoir, f.CommentaireDevoir, f.CheckBoxBonusFacultatif,
                                                         f.CBDevoirVerrouille, f.BtnCreerValider, f.PanelInfosServices})
      EXPECT_FALSE(c->Enabled()) << c->Name();
    x.click("BtnAnnulerFermer");
  });
  EXPECT_EQ(Ouvrir(devoir), mrCancel);
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// The reduced variant shows the rows alone, above the buttons.
TEST_F(FicheDevoirEssai, PeriodsOnlyVariant) {
  const uint32_t devoir = Devoir(service, {{eleves[0], N(12)}}, 1);
  s.script("periodes", [](TSessionHeadless& x) {
    TFicheDevoir& f = *FicheDevoir;
    for (TControl* c : std::initializer_list<TControl*>{f.PanelDevoir, f.PanelInfosDevoir, f.PanelOptions,
                                                         f.PanelCommentaire, f.PanelPublicationInternet, f.BtnSupprimer})
      EXPECT_FALSE(c->Visible()) << c->Name();
    EXPECT_TRUE(f.PanelInfosServices->Visible());
    // The height is the rows panel plus the button panel plus 8, so the hidden panels must not
    // leave a gap.
    EXPECT_EQ(f.ClientHeight(), f.PanelInfosServices->Height() + f.PanelBoutons->Height() + 8);
    EXPECT_EQ(LignesFiche(), 1);
    x.click("BtnAnnulerFermer");
  });
  int32_t r = mrNone;
  // Opens the form directly because Ouvrir passes false, which gives the full form.
  TableDevoir().SurReference(devoir, [&] { return r = OuvrirFicheDevoir(true), true; });
  EXPECT_EQ(r, mrCancel);
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// A frozen assignment keeps its details but its rows stay editable; a closed graded period
// cannot be left.
TEST_F(FicheDevoirEssai, FrozenAssignment) {
  const uint32_t devoir = Devoir(service, {{eleves[0], N(12)}}, 1);
  // The grade is entered before its period is closed for 6A; the two together freeze the
  // assignment.
  ASSERT_TRUE(SurRPC(classe, 1, [] { return ModifierClotureNotesRelationPeriodeClasse(1); }));
  s.script("fige", [](TSessionHeadless&) {
    TFicheDevoir& f = *FicheDevoir;
    EXPECT_TRUE(f.Fige);
    for (TControl* c : std::initializer_list<TControl*>{f.PanelInfosDevoir, f.CommentaireDevoir, f.CheckBoxNoteFacultatif,
                                                         f.CBDevoirVerrouille, f.PanelCoeffDevoir, f.PanelBaremeDevoir,
                                                         f.SaisieDateDevoir})
      EXPECT_FALSE(c->Enabled()) << c->Name();
    EXPECT_TRUE(f.PanelInfosServices->Enabled());
    EXPECT_TRUE(f.BtnCreerValider->Enabled());
    // Asks to edit the first period of row 0; false stands for the first period, true for the
    // second. The refusal is a message box, answered by the queued mrOk, and the period must still
    // be 1 afterwards.
    f.EditerPeriode(0, false);
  });
  s.scriptResult(mrOk);  // the refusal
  s.script("fin", [](TSessionHeadless& x) {
    EXPECT_EQ(FicheDevoir->Valeurs.Lignes[0].Periode1, 1u);
    x.click("BtnAnnulerFermer");
  });
  EXPECT_EQ(Ouvrir(devoir), mrCancel);
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// A write the base refuses is reported and the form stays open with the user's values.
TEST_F(FicheDevoirEssai, ARefusedWriteKeepsTheForm) {
  s.script("refus", [](TSessionHeadless& x) {
    FicheDevoir->Valeurs.Service = 0;  // the service vanished meanwhile
    FicheDevoir->Valeurs.Lignes.clear();
    x.click("BtnCreerValider");
  });
  s.scriptResult(mrOk);  // the message
  s.script("toujours ouverte", [](TSessionHeadless& x) {
    EXPECT_TRUE(FicheDevoir->Visible());
    // The failed validation must not mark the form as saved. It stays open until the script
    // cancels it, hence the final mrCancel.
    EXPECT_FALSE(FicheDevoir->Enregistre);
    x.click("BtnAnnulerFermer");
  });
  EXPECT_EQ(OuvrirFicheCreationDevoir(service), mrCancel);
  EXPECT_EQ(s.pendingScripts(), 0u);
}

}  // namespace
}  // namespace korvale
