/*
 * Drives the user administration window in a headless session over a test user database, and
 * checks both the window and the records behind it. The fixture records the messages shown; a test
 * prepares its groups and passwords, opens the window with Ouvrir, then selects, clicks, types or
 * drops lines found by their rank. Searches in the user tables move a current record which the
 * reading calls then use, so a search must come just before the read that depends on it.
 * Keystrokes are queued with script before the call or click that opens the entry.
 */
#include <gtest/gtest.h>

#include "database/xi/Xi.h"
#include "foundation/text/ChaineUnicode.h"
#include "platform/AffichageMessage.h"
#include "screens/server/EcnAdmin.h"
#include "tests/users/BaseUtilisateursDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"
#include "users/Codage.h"
#include "users/NetUser.h"
#include "users/Utilisateur.h"

namespace korvale {
namespace {

// Messages shown by the window, and the answer given to its questions.
class TMessagesEssai : public IAfficheurMessages {
 public:
  // Keeps the message in UTF-8, converted from code page 1252, so that Contient can look for
  // accented text. A box that has just an OK button is answered with OK; another one gets Reponse,
  // which a test changes to say yes or no.
  int32_t Afficher(const std::string& message, const std::string&, int32_t, uint32_t boutons) override {
    Messages.push_back(PageDeCodeVersUTF8(message, 1252));
    return boutons == bmOk ? reponseOk : Reponse;
  }
  // Deferred messages are dropped: Messages never holds them.
  void AfficherDiffere(const std::string&, const std::string&, int32_t, uint8_t) override {}
  bool Contient(const std::string& extrait) const {
    for (const std::string& m : Messages)
      if (m.find(extrait) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> Messages;
  int32_t Reponse = reponseOui;
};

// SetUp does not open the window: the test calls Ouvrir once its data is ready, so that the groups
// and passwords prepared beforehand are there when the lists are first filled.
class FicheAdmin : public essai::BaseUtilisateursDeTest {
 protected:
  void SetUp() override {
    essai::BaseUtilisateursDeTest::SetUp();
    InitialiserComposantsUI();
    DefinirAfficheurMessages(&messages);
  }
  // The window goes first, while the message handler and the database are still in place; the
  // handler is then withdrawn because it is a member of this fixture and dies with it. f is still
  // null in a test that never calls Ouvrir, and deleting null does nothing.
  void TearDown() override {
    delete f;
    DefinirAfficheurMessages(nullptr);
    essai::BaseUtilisateursDeTest::TearDown();
  }
  // Pending messages are run after Show, so that a test looks at a settled window.
  void Ouvrir() {
    f = new TFicheAdministrationUtilisateurs(&Application());
    f->Show();
    s.processMessages();
  }
  // The search moves the current group, so a caller who needs another one current must search
  // again afterwards. A missing name is reported without stopping the test, since an ASSERT cannot
  // be used in a function that returns a value.
  uint32_t NumeroGroupe(const std::string& nom) {
    EXPECT_TRUE(RechercherGroupeParNom(nom)) << nom;
    return DonnerNumeroCourantXi(DonnerTablesUtilisateurs().Groupes);
  }
  uint32_t NumeroUtilisateur(const std::string& code) {
    EXPECT_TRUE(RechercherUtilisateurParCodeBase(code)) << code;
    return DonnerNumeroCourantXi(DonnerTablesUtilisateurs().Utilisateurs);
  }
  // The grid row of a group's or a user's line in list `tag`.
  int32_t Ligne(int32_t tag, bool utilisateur, uint32_t numero) {
    // Ranks start at 1, and 0 means the list has no such line. Grid rows also count the fixed
    // title rows: with one fixed row, rank 1 is row 1 and rank 3 is row 3; with two, rank 1 would
    // be row 2.
    const uint32_t rang = f->Lignes().DeListe(tag).DonnerRang(utilisateur, numero);
    EXPECT_GT(rang, 0u);
    return f->Liste(tag)->FixedRows() - 1 + static_cast<int32_t>(rang);
  }
  // Takes a grid row, as Ligne gives it, and not a rank.
  void Selectionner(int32_t tag, int32_t row) { f->Liste(tag)->SelectionnerLigne({1, row}); }
  // Gives a point just inside the cell, 5 pixels right of and 4 below its top left corner, in
  // client coordinates of the list. The display position of the column is lowered by 1 to get the
  // index the cell rectangle takes.
  TPoint Cellule(int32_t tag, const std::string& colonne, int32_t row) {
    TLumStringList* l = f->Liste(tag);
    const TRect r = l->DonnerRectCellule(l->DonnerPositionAffichageColonne(l->DonnerNumeroColonne(colonne)) - 1, row);
    return {r.Left + 5, r.Top + 4};
  }
  size_t Bouton(const std::string& nom) {
    const auto& b = DonnerBoutonsDroits();
    for (size_t i = 0; i < b.size(); ++i)
      if (b[i].Nom == nom) return i;
    return 0;
  }
  // A press held long enough to pick the line up, then moved and released (client points of `c`).
  void Glisser(TControl* c, TPoint de, TPoint vers) {
    // Both points are turned into screen points first, so the target may lie outside `c`, for
    // instance over another list.
    const TPoint a = c->ClientToScreen(de), b = c->ClientToScreen(vers);
    s.mouseMove(a);
    s.mouseDown(a);
    s.advance(450);

    // Four steps of a quarter each: from X 100 to X 180 the mouse passes 120, 140, 160 and 180.
    // ssLeft says that the button is still held during the moves.
    for (int i = 1; i <= 4; ++i) s.mouseMove({a.X + (b.X - a.X) * i / 4, a.Y + (b.Y - a.Y) * i / 4}, ssLeft);
    s.mouseUp(b);
  }

  TSessionHeadless s;
  TMessagesEssai messages;
  // Null until Ouvrir; the login test leaves it so and lets OuvrirAdministrationUtilisateurs make
  // its own window.
  TFicheAdministrationUtilisateurs* f = nullptr;
};

// A login dialog that answers what the test gives, and counts its showings.
class TDialogueConnexionEssai : public IDialogueConnexion {
 public:
  // Notes whether the caller locked the code field, then fills in the code and the password
  // whatever Ok is, so a cancelled showing carries an answer too and the caller has to go by the
  // result.
  bool Afficher(TSaisieConnexion& saisie) override {
    ++Affichages;
    CodeVerrouille = saisie.CodeVerrouille;
    saisie.Code = Code;
    saisie.MotDePasse = MotDePasse;
    return Ok;
  }
  std::string Code = "SPR", MotDePasse;
  bool Ok = true, CodeVerrouille = false;
  int Affichages = 0;
};

TEST_F(FicheAdmin, OpensOnlyAfterTheSupervisorsLogin) {
  ASSERT_NO_FATAL_FAILURE(essai::DonnerMotDePasseDeTest("SPR", "MOTDEPASSE"));
  TDialogueConnexionEssai dialogue;
  dialogue.Ok = false;   // cancelled
  EXPECT_FALSE(OuvrirAdministrationUtilisateurs(false, &dialogue));
  EXPECT_EQ(dialogue.Affichages, 1);
  dialogue.Ok = true;
  dialogue.MotDePasse = "FAUX";
  // Put back to 0 so that the next count covers the wrong tries alone: the same wrong password is
  // given until the tries run out.
  dialogue.Affichages = 0;
  EXPECT_FALSE(OuvrirAdministrationUtilisateurs(false, &dialogue));   // three wrong tries
  EXPECT_EQ(dialogue.Affichages, NombreEssaisConnexion);
  EXPECT_FALSE(OuvrirAdministrationUtilisateurs(false, nullptr));   // no dialog: nothing opens
  // The password was set in capitals and is given here in small letters: the login must accept it
  // all the same.
  dialogue.MotDePasse = "motdepasse";
  // The closing result is queued before the call, because the call itself shows the window and
  // comes back once it is closed.
  s.scriptResult(mrCancel);
  EXPECT_TRUE(OuvrirAdministrationUtilisateurs(false, &dialogue));
  EXPECT_TRUE(dialogue.CodeVerrouille);
  dialogue.Affichages = 0;
  s.scriptResult(mrCancel);
  EXPECT_TRUE(OuvrirAdministrationUtilisateurs(true, &dialogue));   // without login
  EXPECT_EQ(dialogue.Affichages, 0);
  EXPECT_EQ(FicheAdministrationUtilisateurs, nullptr);   // freed once closed
}

TEST_F(FicheAdmin, SyncWrappersEnableTheWindowAgainWhenTheOperationThrows) {
  Ouvrir();
  // The subscriber throws in the middle of the modification. The wrapper must let the exception
  // through and still leave the window enabled, or the user could do nothing more in it.
  const uint32_t jeton = AbonnerChangementsUtilisateurs(
      [](TypeGenreModif, uint32_t, TypePointeurUtilisateur) { throw std::runtime_error("handler"); });
  // Makes CE the current user, the one the wrapper modifies with the values copied into u.
  ASSERT_TRUE(RechercherUtilisateurParCodeBase("CE"));
  TypeUtilisateur u = DonnerUtilisateurCourant();
  u.Nom.Ecrire("Autre nom");
  EXPECT_THROW(f->SyncModifierUtilisateurCourant(u), std::runtime_error);
  EXPECT_TRUE(f->Enabled());
  // Unsubscribed before the second part, so that the wrapper there gives its own result and not
  // this exception.
  DesabonnerChangementsUtilisateurs(jeton);
  // The built-in records keep their codes, whatever the window sends.
  ASSERT_TRUE(RechercherUtilisateurParCodeBase("SPR"));
  u = DonnerUtilisateurCourant();
  u.Code.Ecrire("XX");
  // The refusal is a plain false with no exception, and the search that follows still finds SPR,
  // so the code XX was not stored.
  EXPECT_FALSE(f->SyncModifierUtilisateurCourant(u));
  EXPECT_TRUE(RechercherUtilisateurParCodeBase("SPR"));
  EXPECT_TRUE(f->Enabled());
}

TEST_F(FicheAdmin, ListsShowGroupsByKindAndOneListHoldsTheSelection) {
  Ouvrir();
  // The guest and the school's account never appear; every user sits in one list.
  for (int32_t tag = 1; tag <= 3; ++tag) {
    // The rows under the fixed ones must match the window's own lines in number, list by list:
    // Ligne relies on this when it turns a rank into a grid row.
    EXPECT_EQ(f->Liste(tag)->RowCount() - f->Liste(tag)->FixedRows(),
              static_cast<int32_t>(f->Lignes().DeListe(tag).Lignes.size()));
    EXPECT_EQ(f->Lignes().DeListe(tag).DonnerRang(true, NumeroUtilisateur("INV")), 0u);
  }
  EXPECT_FALSE(f->PanelAutorisations->Visible());   // nothing selected
  const uint32_t spr = NumeroUtilisateur("SPR");
  Selectionner(1, Ligne(1, true, spr));
  EXPECT_EQ(f->ListeCourante(), 1);
  EXPECT_TRUE(f->PanelAutorisations->Visible());
  ASSERT_FALSE(f->Lignes().DeListe(3).Lignes.empty());
  // The first row under the titles, whatever line it holds.
  Selectionner(3, f->Liste(3)->FixedRows());
  EXPECT_EQ(f->ListeCourante(), 3);
  EXPECT_EQ(f->Categories(), (std::vector<uint8_t>{25}));
  // A selection in list 3 must empty those of the two other lists, since the rights panel
  // describes a single current line.
  EXPECT_EQ(f->Liste(1)->DonnerNombreLignesSelectionnees(), 0);
  EXPECT_EQ(f->Liste(2)->DonnerNombreLignesSelectionnees(), 0);
  // With the last selection gone there is no current line, so the rights panel hides as it was at
  // opening.
  f->Liste(3)->ViderSelectionEtNotifier();
  EXPECT_FALSE(f->PanelAutorisations->Visible());
}

TEST_F(FicheAdmin, AChangeMadeElsewhereRefreshesTheWindow) {
  Ouvrir();
  const size_t avant = f->Lignes().DeListe(2).Lignes.size();
  ASSERT_TRUE(CreerGroupe("Parents"));   // as a client's administration message would
  TypeGroupeUtilisateurs g = DonnerGroupeCourant();
  // A group fresh from CreerGroupe sits in list 1, as Atelier does in the other tests; this kind
  // is what brings it to list 2.
  g.Genre = GG_Consultation;
  ASSERT_TRUE(ModifierGroupe(g));
  // The lists are compared once the pending messages have run, as the refresh may wait for them.
  s.processMessages();
  EXPECT_EQ(f->Lignes().DeListe(2).Lignes.size(), avant + 1);
  EXPECT_EQ(f->Liste(2)->RowCount() - f->Liste(2)->FixedRows(), static_cast<int32_t>(avant + 1));
}

TEST_F(FicheAdmin, DefaultPasswordShowsNoMaskAndSetOnesTheSameMask) {
  // The two ends of the accepted length, 12 characters here and 8 for SU, so that a display
  // depending on the length would have a chance to show.
  ASSERT_NO_FATAL_FAILURE(essai::DonnerMotDePasseDeTest("CE", "SECRETLONG12"));
  ASSERT_NO_FATAL_FAILURE(essai::DonnerMotDePasseDeTest("SU", "COURT123"));
  Ouvrir();
  TGestionAffichageAdministration g(f->Lignes().DeListe(1));
  // The cell counts as filled in when the user has a password of his own; the rank must come from
  // list 1, the one the display manager was built on.
  auto renseigne = [&](const char* code) {
    return g.EstCelluleRenseignee("ColMdp", f->Lignes().DeListe(1).DonnerRang(true, NumeroUtilisateur(code)));
  };
  EXPECT_TRUE(renseigne("CE"));
  EXPECT_TRUE(renseigne("SU"));
  EXPECT_FALSE(renseigne("CO"));   // still the default password
  std::string texte;
  g.DonnerTexteCelluleAPosition("ColMdp", f->Lignes().DeListe(1).DonnerRang(true, NumeroUtilisateur("CE")), texte);
  EXPECT_EQ(texte, "");   // the manager never gives a password's text
}

TEST_F(FicheAdmin, AClickOnAGroupsCodeCellCreatesAUserAndEntersItsCode) {
  ASSERT_TRUE(CreerGroupe("Atelier"));
  Ouvrir();
  const uint32_t groupe = NumeroGroupe("Atelier");
  const int32_t row = Ligne(1, false, groupe);
  Selectionner(1, row);
  // Queued before the click, because the entry opens during the click and takes these keys. The
  // code is typed in small letters and is found below as AB.
  s.script("code", [](TSessionHeadless& x) {
    x.typeText("ab");
    x.key(VK_RETURN);
  });
  s.click(f->Liste(1), Cellule(1, "ColCode", row));
  ASSERT_TRUE(RechercherUtilisateurParCodeBase("AB"));
  EXPECT_EQ(DonnerUtilisateurCourant().Login.Lire(), "AB");
  // The Ident finds this user again at the end of the test, whatever happens to the rows in
  // between.
  const uint32_t identAB = DonnerUtilisateurCourant().Ident;
  EXPECT_EQ(DonnerMotDePasseUtilisateurCourant(), TCustomCodage::DonnerMotDePasseParDefaut());
  // A user is tied to a group through a profile. The lookup works on the current user, so it has
  // to follow the search for AB, and it makes the group found the current one for the next line.
  ASSERT_TRUE(DonnerGroupeUtilisateurPourProfil(DonnerIdentProfilRadirir(NomProfilParDefaut)));
  EXPECT_EQ(DonnerGroupeCourant().Nom.Lire(), "Atelier");
  // Escape on another user's code changes nothing.
  ASSERT_TRUE(RechercherUtilisateurParCodeBase("SU"));
  const uint32_t identSU = DonnerUtilisateurCourant().Ident;
  ASSERT_TRUE(DonnerGroupeUtilisateurPourProfil(DonnerIdentProfilRadirir(NomProfilParDefaut)));
  const int32_t rowSU = Ligne(1, true, NumeroUtilisateur("SU"));
  bool continuer = false;
  s.script("echap", [](TSessionHeadless& x) {
    x.typeText("ZZ");
    x.key(VK_ESCAPE);
  });
  // Called directly instead of through a click. After the call, continuer tells whether the entry
  // must start again; Escape has to leave it false.
  f->SaisirCodeUtilisateur(f->Liste(1), 0, rowSU, continuer);
  EXPECT_FALSE(continuer);
  ASSERT_TRUE(RechercherUtilisateurParIdent(identSU));
  EXPECT_EQ(DonnerUtilisateurCourant().Code.Lire(), "SU");
  // AB must outlive the abandoned entry: Escape deletes a user that is still being created, not
  // one whose code was accepted earlier.
  ASSERT_TRUE(RechercherUtilisateurParIdent(identAB));
}

TEST_F(FicheAdmin, RefusedCodesStartTheEntryAgainAndEscapeDeletesTheNewUser) {
  ASSERT_TRUE(CreerGroupe("Atelier"));
  Ouvrir();
  const uint32_t groupe = NumeroGroupe("Atelier");
  const int32_t row = Ligne(1, false, groupe);
  Selectionner(1, row);
  // Counted before the click: the new user is recorded before its code is entered, so giving up
  // must bring the table back to this number.
  const uint32_t avant = DonnerNombreArticlesXi(DonnerTablesUtilisateurs().Utilisateurs);
  // Three scripts serve a single click. Each refused code opens the entry again and the next
  // script answers it: a code with a blank, then the code of CE, then Escape.
  s.script("a b", [](TSessionHeadless& x) {
    x.typeText("a b");   // the field takes two characters: "a "
    x.key(VK_RETURN);
  });
  s.script("code d'un autre", [](TSessionHeadless& x) {
    x.typeText("ce");
    x.key(VK_RETURN);
  });
  s.script("abandon", [](TSessionHeadless& x) { x.key(VK_ESCAPE); });
  s.click(f->Liste(1), Cellule(1, "ColCode", row));
  EXPECT_TRUE(messages.Contient("au moins deux"));
  EXPECT_TRUE(messages.Contient("d\xC3\xA9j\xC3\xA0 utilis\xC3\xA9"));
  EXPECT_EQ(DonnerNombreArticlesXi(DonnerTablesUtilisateurs().Utilisateurs), avant);   // the new user went
  // 0 means that no user is being created any more.
  EXPECT_EQ(f->UtilisateurEnCreation(), 0u);
  ASSERT_TRUE(RechercherUtilisateurParCodeBase("CE"));   // the other user is untouched
}

TEST_F(FicheAdmin, PasswordsNeedEightToTwelveCharactersAndAreStoredCoded) {
  Ouvrir();
  const int32_t row = Ligne(1, true, NumeroUtilisateur("CE"));
  const int32_t col = f->Liste(1)->DonnerPositionAffichageColonne(f->Liste(1)->DonnerNumeroColonne("ColMdp")) - 1;
  bool continuer = false;
  s.script("sept", [](TSessionHeadless& x) {
    x.typeText("abcdefg");
    x.key(VK_RETURN);
  });
  f->SaisirMotDePasseUtilisateur(f->Liste(1), col, row, continuer);
  // Seven characters are one too few: continuer asks for a new entry and the message quotes the
  // minimum of 8.
  EXPECT_TRUE(continuer);
  EXPECT_TRUE(messages.Contient(" 8 "));
  uint8_t statut = 0;
  // The refused text must not have been stored on the way.
  EXPECT_FALSE(VerifierMotDePasse("CE", "ABCDEFG", statut, false));
  s.script("treize", [](TSessionHeadless& x) {
    x.typeText("abcdefghijklm");   // the 13th is not taken
    x.key(VK_RETURN);
  });
  f->SaisirMotDePasseUtilisateur(f->Liste(1), col, Ligne(1, true, NumeroUtilisateur("CE")), continuer);
  EXPECT_FALSE(continuer);
  // Typed in small letters and checked in capitals: the twelve letters from a to l are the whole
  // stored password, the m having been left out.
  EXPECT_TRUE(VerifierMotDePasse("CE", "ABCDEFGHIJKL", statut, false));
  // The supervisor's password can be changed here too.
  s.script("superviseur", [](TSessionHeadless& x) {
    x.typeText("huitcarac");
    x.key(VK_RETURN);
  });
  f->SaisirMotDePasseUtilisateur(f->Liste(1), col, Ligne(1, true, NumeroUtilisateur("SPR")), continuer);
  EXPECT_TRUE(VerifierMotDePasse("SPR", "HUITCARAC", statut, false));
}

TEST_F(FicheAdmin, GroupNamesRefusedForProtectedGroupsDuplicatesAndBlanks) {
  ASSERT_TRUE(CreerGroupe("Atelier"));
  Ouvrir();
  const int32_t col = f->Liste(1)->DonnerPositionAffichageColonne(f->Liste(1)->DonnerNumeroColonne("ColNom")) - 1;
  bool continuer = false;
  // "Divers" (an absence-entry group) and the group of record 1 keep their names.
  f->SaisirNom(f->Liste(3), col, Ligne(3, false, NumeroGroupe("Divers")), continuer);
  EXPECT_TRUE(messages.Contient("Impossible de modifier le nom du groupe"));
  messages.Messages.clear();
  // Reading record 1 makes it the current group, and its kind then tells which list holds its
  // line.
  ASSERT_TRUE(LireArticleXi(DonnerTablesUtilisateurs().Groupes, 1));
  const int32_t liste1 = DonnerListeDuGenre(DonnerGroupeCourant().Genre);
  f->SaisirNom(f->Liste(liste1), col, Ligne(liste1, false, 1), continuer);
  EXPECT_TRUE(messages.Contient("Impossible de modifier le nom du groupe"));
  const int32_t row = Ligne(1, false, NumeroGroupe("Atelier"));
  s.script("doublon", [](TSessionHeadless& x) {
    // One Backspace is enough to empty the field, the old name being selected when the entry
    // opens; otherwise the text typed next would be added to what is left of Atelier.
    x.key(VK_BACK);
    // The name of the group Divers with its case reversed: a difference of case alone does not
    // make a new name.
    x.typeText("dIVERS");
    x.key(VK_RETURN);
  });
  f->SaisirNom(f->Liste(1), col, row, continuer);
  EXPECT_TRUE(continuer);
  EXPECT_TRUE(messages.Contient("Un groupe porte d\xC3\xA9j\xC3\xA0 ce nom"));
  s.script("blancs", [](TSessionHeadless& x) {
    x.key(VK_BACK);
    // Blanks alone count as an empty name and are refused as such.
    x.typeText("   ");
    x.key(VK_RETURN);
  });
  f->SaisirNom(f->Liste(1), col, row, continuer);
  EXPECT_TRUE(continuer);
  EXPECT_TRUE(messages.Contient("ne peut pas \xC3\xAAtre vide"));
  EXPECT_TRUE(RechercherGroupeParNom("Atelier"));
}

TEST_F(FicheAdmin, CreateGroupButtonsGiveTheKindAndAskTheName) {
  Ouvrir();
  const uint32_t avant = DonnerNombreArticlesXi(DonnerTablesUtilisateurs().Groupes);
  // The click creates the group first and asks for its name straight away, so the answer has to be
  // waiting.
  s.script("nom", [](TSessionHeadless& x) {
    x.typeText("Parents");
    x.key(VK_RETURN);
  });
  s.click("BtnGroupesConsult");
  ASSERT_TRUE(RechercherGroupeParNom("Parents"));
  const TypeGroupeUtilisateurs g = DonnerGroupeCourant();
  EXPECT_EQ(g.Genre, GG_Consultation);
  // The stored set of rights is unpacked before it is read; a new consultation group starts with
  // this right at 0.
  EXPECT_EQ(ConvertirEnsembleEnDroits(g.Droits).AccesAbsenceSemaine, 0);
  EXPECT_EQ(f->ListeCourante(), ListeAdminConsult);
  EXPECT_GT(f->Lignes().DeListe(ListeAdminConsult).DonnerRang(false, NumeroGroupe("Parents")), 0u);
  // Escape on the new group's name deletes it.
  s.script("abandon", [](TSessionHeadless& x) { x.key(VK_ESCAPE); });
  s.click("BtnGroupesAutreAcces");
  // The one group more is Parents: the second group, created by the click just above, went with
  // the Escape.
  EXPECT_EQ(DonnerNombreArticlesXi(DonnerTablesUtilisateurs().Groupes), avant + 1);
  // The creation buttons must be usable again after an abandoned entry.
  EXPECT_TRUE(s.find<TLumSpeedButton>("BtnGroupesModif").Enabled());
}

TEST_F(FicheAdmin, DropsMoveAskOrRefuse) {
  ASSERT_TRUE(CreerGroupe("Atelier"));
  const uint32_t identAtelier = DonnerGroupeCourant().Ident;
  Ouvrir();
  const uint32_t su = NumeroUtilisateur("SU");
  // NumeroUtilisateur has just made SU the current user, which this read relies on. The Ident is
  // kept because SU is looked up by it after the moves and the deletion.
  const uint32_t identSU = DonnerUtilisateurCourant().Ident;
  ASSERT_TRUE(DonnerGroupeUtilisateurPourProfil(DonnerIdentProfilRadirir(NomProfilParDefaut)));
  const uint32_t groupeSU = DonnerNumeroCourantXi(DonnerTablesUtilisateurs().Groupes);
  // DeposerLigne takes a rank among the list's lines, while Selectionner takes a grid row; this
  // gives the rank without the shift that Ligne adds.
  auto rang = [&](int32_t tag, bool u, uint32_t n) {
    return static_cast<int32_t>(f->Lignes().DeListe(tag).DonnerRang(u, n));
  };
  // Its own group: nothing asked, nothing changed.
  Selectionner(1, Ligne(1, true, su));
  // The arguments are the list dragged from, the list dropped on and the rank of the line under
  // the drop. A null target, used further down, stands for a drop outside the target lists.
  f->DeposerLigne(f->Liste(1), f->Liste(1), rang(1, false, groupeSU));
  EXPECT_TRUE(messages.Messages.empty());
  // The administration group refuses users.
  Selectionner(1, Ligne(1, true, su));
  ASSERT_TRUE(RechercherGroupeAdministration());
  const uint32_t admin = DonnerNumeroCourantXi(DonnerTablesUtilisateurs().Groupes);
  f->DeposerLigne(f->Liste(1), f->Liste(1), rang(1, false, admin));
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_NE(messages.Messages[0].find("vers le groupe"), std::string::npos);
  // The supervisor is never moved.
  messages.Messages.clear();
  Selectionner(1, Ligne(1, true, NumeroUtilisateur("SPR")));
  f->DeposerLigne(f->Liste(1), f->Liste(1), rang(1, false, NumeroGroupe("Atelier")));
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_NE(messages.Messages[0].find("Impossible de d\xC3\xA9placer"), std::string::npos);
  // A confirmed move assigns the user to the target group.
  messages.Messages.clear();
  Selectionner(1, Ligne(1, true, su));
  f->DeposerLigne(f->Liste(1), f->Liste(1), rang(1, false, NumeroGroupe("Atelier")));
  // The single message is the question, answered yes by the default Reponse.
  ASSERT_EQ(messages.Messages.size(), 1u);
  ASSERT_TRUE(RechercherUtilisateurParIdent(identSU));
  ASSERT_TRUE(DonnerGroupeUtilisateurPourProfil(DonnerIdentProfilRadirir(NomProfilParDefaut)));
  EXPECT_EQ(DonnerGroupeCourant().Ident, identAtelier);
  // Outside the target lists (the absence-entry list among them): a question, then the deletion.
  messages.Messages.clear();
  messages.Reponse = 7;   // no
  // The row is worked out again, because SU's line now stands under Atelier and the old row
  // belongs to another line.
  Selectionner(1, Ligne(1, true, NumeroUtilisateur("SU")));
  f->DeposerLigne(f->Liste(1), nullptr, 0);
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_NE(messages.Messages[0].find("Voulez-vous supprimer"), std::string::npos);
  // Answering no must leave the user in place; the same drop is then repeated with yes.
  EXPECT_TRUE(RechercherUtilisateurParIdent(identSU));
  messages.Reponse = reponseOui;
  Selectionner(1, Ligne(1, true, NumeroUtilisateur("SU")));
  f->DeposerLigne(f->Liste(1), nullptr, 0);
  EXPECT_FALSE(RechercherUtilisateurParIdent(identSU));
  // The administration group is never deleted.
  messages.Messages.clear();
  Selectionner(1, Ligne(1, false, admin));
  f->DeposerLigne(f->Liste(1), nullptr, 0);
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_NE(messages.Messages[0].find("Impossible de supprimer le groupe"), std::string::npos);
}

TEST_F(FicheAdmin, DraggingALineMovesItOrAsksToDeleteIt) {
  ASSERT_TRUE(CreerGroupe("Atelier"));
  const uint32_t identAtelier = DonnerGroupeCourant().Ident;
  Ouvrir();
  ASSERT_TRUE(RechercherUtilisateurParCodeBase("CE"));
  const uint32_t identCE = DonnerUtilisateurCourant().Ident;
  TLumStringList* modif = f->Liste(1);   // CE's line is among the rows shown
  const int32_t rowCE = Ligne(1, true, NumeroUtilisateur("CE"));
  // Onto the absence-entry list: no target there, the line would be deleted.
  messages.Reponse = 7;   // no
  // A point of list 3 expressed in client coordinates of list 1, since Glisser takes both its
  // points in those of the control the drag starts from.
  const TPoint autre = modif->ScreenToClient(f->Liste(3)->ClientToScreen({60, 30}));
  Glisser(modif, Cellule(1, "ColNom", rowCE), autre);
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_NE(messages.Messages[0].find("Voulez-vous supprimer"), std::string::npos);
  EXPECT_TRUE(RechercherUtilisateurParIdent(identCE));
  // Onto another group's line of the modification list: a move, once confirmed.
  messages.Messages.clear();
  messages.Reponse = reponseOui;
  s.advance(1000);   // not a double click
  // rowCE still holds, as the refused deletion left the lines where they were.
  Glisser(modif, Cellule(1, "ColNom", rowCE), Cellule(1, "ColNom", Ligne(1, false, NumeroGroupe("Atelier"))));
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_NE(messages.Messages[0].find("Voulez-vous d\xC3\xA9placer"), std::string::npos);
  ASSERT_TRUE(RechercherUtilisateurParIdent(identCE));
  ASSERT_TRUE(DonnerGroupeUtilisateurPourProfil(DonnerIdentProfilRadirir(NomProfilParDefaut)));
  EXPECT_EQ(DonnerGroupeCourant().Ident, identAtelier);
}

TEST_F(FicheAdmin, RightsPanelFollowsTheCurrentLine) {
  ASSERT_TRUE(CreerGroupe("Atelier"));
  ASSERT_TRUE(RechercherGroupeAdministration());
  // The selection below addresses this group as number 1, so the test stops here if the search
  // finds another record.
  ASSERT_EQ(DonnerNumeroCourantXi(DonnerTablesUtilisateurs().Groupes), 1u);
  Ouvrir();
  // The administration group (record 1): everything read-only, the Korvale.net activation shown.
  Selectionner(1, Ligne(1, false, 1));
  EXPECT_TRUE(f->Panneau().LectureSeule);
  const size_t activation = Bouton("SBActivationRadirirKorvaleNet");
  EXPECT_TRUE(f->Panneau().DonnerEtat(activation).Visible);
  EXPECT_TRUE(s.find<TLumSpeedButton>("SBAccesDossierEleve2").Visible());
  EXPECT_FALSE(s.find<TLumSpeedButton>("SBAccesDossierEleve").Enabled());
  // A user line: its group's rights, read-only, titled with its code.
  Selectionner(1, Ligne(1, true, NumeroUtilisateur("CE")));
  EXPECT_TRUE(f->Panneau().LectureSeule);
  EXPECT_NE(f->PanelTitreAutorisations->Caption().find("CE"), std::string::npos);
  // "Infirmier(e)": the students' category only; "Conseil de classe": one category, no list.
  Selectionner(1, Ligne(1, false, NumeroGroupe("Infirmier(e)")));
  EXPECT_EQ(f->Categories(), (std::vector<uint8_t>{0}));
  EXPECT_FALSE(f->Panneau().DonnerEtat(activation).Visible);
  EXPECT_FALSE(s.find<TLumSpeedButton>("SBAccesDossierEleve").Enabled());
  Selectionner(1, Ligne(1, false, NumeroGroupe("Conseil de classe")));
  EXPECT_EQ(f->Categories(), (std::vector<uint8_t>{8}));
  EXPECT_FALSE(f->ListeCategories->Visible());
  EXPECT_EQ(f->CategorieAffichee(), 8);
  // With its list of categories hidden, the panel moves to the left edge.
  EXPECT_EQ(f->PanelAccueilGroupBox->Left(), 0);
  // A click on a right writes the group's rights at once.
  const uint32_t divers = NumeroGroupe("Atelier");
  Selectionner(1, Ligne(1, false, divers));
  EXPECT_FALSE(f->Panneau().LectureSeule);
  TLumSpeedButton& dossier = s.find<TLumSpeedButton>("SBAccesDossierEleve");
  // The click has to take away a right that is granted. If the button were disabled or already up,
  // the checks after it would prove nothing, so the test stops.
  ASSERT_TRUE(dossier.Enabled());
  ASSERT_TRUE(dossier.Down());
  s.click(&dossier);
  TDroitsAdministration droits;
  // The group is read again from its table, so the checks cover what was stored and not just the
  // look of the buttons.
  ASSERT_TRUE(LireArticleXi(DonnerTablesUtilisateurs().Groupes, divers));
  DonnerDroitsGroupeCourant(droits);
  EXPECT_EQ(droits.AccesDossierEleve, 0);
  // Taking away the access to the file also takes away the right to modify, and disables the
  // button that depends on it.
  EXPECT_EQ(droits.ModifFicheEleve, 0);
  EXPECT_FALSE(s.find<TLumSpeedButton>("SBAccesFicheEleve").Enabled());
}

// The groups column: as wide as the first group's title (its caption whole before the button),
// the three groups as wide, the first taking half the height and the two others a quarter each,
// 10 pixels apart; the rights panel 10 pixels after the column; the categories as wide as their
// column.
TEST_F(FicheAdmin, TheGroupsColumnFitsItsTitleAndSharesItsHeight) {
  ASSERT_TRUE(CreerGroupe("Atelier"));
  Ouvrir();
  Selectionner(1, Ligne(1, false, NumeroGroupe("Atelier")));
  s.processMessages();
  // The controls have different parents, so their own Left and Top do not share an origin; the
  // rectangles are brought to screen coordinates before they are compared.
  const auto cadre = [&](const std::string& nom) {
    const TControl& c = ControleFiche<TControl>(*f, nom);
    const TPoint o = c.Parent()->ClientToScreen({c.Left(), c.Top()});
    return Bounds(o.X, o.Y, c.Width(), c.Height());
  };
  for (const char* n : {"Modif", "Consult", "AutreAcces"}) {
    SCOPED_TRACE(n);
    const TRect libelle = cadre(std::string("LibelleTitre") + n), bouton = cadre(std::string("BtnGroupes") + n);
    const TRect groupe = cadre(std::string("PanelGroupes") + n), liste = cadre(std::string("ListeGroupes") + n);
    EXPECT_GE(bouton.Left, libelle.Right) << "the caption shows whole";
    EXPECT_EQ(groupe.Width(), cadre("PanelGroupesModif").Width());
    EXPECT_LE(liste.Right, groupe.Right);
    EXPECT_GE(liste.Top, bouton.Bottom);
  }
  const TRect modif = cadre("PanelGroupesModif"), consult = cadre("PanelGroupesConsult"), autre = cadre("PanelGroupesAutreAcces");
  const int32_t hauteur = autre.Bottom - modif.Top;
  // With a total height of 610, the first group takes (610 - 10) / 2 = 300 and each of the others
  // (610 - 300 - 20) / 2 = 145; 300 + 10 + 145 + 10 + 145 gives 610 again.
  EXPECT_EQ(modif.Height(), (hauteur - 10) / 2);
  EXPECT_EQ(consult.Height(), (hauteur - modif.Height() - 20) / 2);
  EXPECT_EQ(consult.Top, modif.Bottom + 10);
  EXPECT_EQ(autre.Top, consult.Bottom + 10);
  EXPECT_EQ(cadre("PanelAutorisations").Left, modif.Right + 10);
  ASSERT_TRUE(f->ListeCategories->Visible());
  EXPECT_EQ(f->ListeCategories->Width(), f->ListeCategories->TailleContenu(1000, f->ListeCategories->Height()).X);
  EXPECT_EQ(cadre("PanelAccueilGroupBox").Left, cadre("ListeCategories").Right + 5);
}

TEST_F(FicheAdmin, Snapshot) {
  // Gives the picture a user with a password of his own, beside others who still have the default
  // one.
  ASSERT_NO_FATAL_FAILURE(essai::DonnerMotDePasseDeTest("CE", "SECRETLONG12"));
  ASSERT_TRUE(CreerGroupe("Atelier"));
  Ouvrir();
  Selectionner(1, Ligne(1, false, NumeroGroupe("Atelier")));
  // The picture depends on the category shown, so another one stops the test before the
  // comparison.
  ASSERT_EQ(f->CategorieAffichee(), 0);   // "Elèves"
  s.processMessages();
  VerifierImageReference(s, *f, "fiche_administration_utilisateurs");
}

// The administration group's rights, which no one changes: every granted right shows its box
// ticked, greyed, each box of a level ending where the others do.
TEST_F(FicheAdmin, SnapshotOfTheAdministrationGroup) {
  Ouvrir();
  Selectionner(1, Ligne(1, false, NumeroGroupe("Administration")));
  ASSERT_EQ(f->CategorieAffichee(), 0);
  s.processMessages();
  VerifierImageReference(s, *f, "fiche_administration_groupe_administration");
}

}  // namespace
}  // namespace korvale
