/*
 * Checks the command bar, the family menus, the window title and the family name entry, mostly as
 * plain functions fed with hand-built values. For the bar, CalculerBoutonsGeneraux turns a base
 * flag and a table of rights into a state, and AppliquerBoutonsGeneraux then carries that state to
 * a bar, a special panel or just one of them. The last host test goes through controls supplied by
 * a test host instead. Session rights and the connected teacher outlive a test, so the test that
 * changes them puts them back.
 */
#include "screens/general/KorMenus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/general/KorAffParametreFamille.h"
#include "tests/screens/general/HoteEcransDeTest.h"
#include "toolkit/ui/Menus.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/controls/BoutonsGeneraux.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

// Grants rights 0 to 10. The braces start the table at false, so 11 (infirmary) and 12 (class
// council) stay off until a test raises them.
TDroitsBoutonsGeneraux TousSaufSpeciaux() {
  TDroitsBoutonsGeneraux d{};
  for (size_t i = 0; i < 11; ++i) d[i] = true;
  return d;
}

TEST(CommandesBarre, WithoutABaseTheBarIsShownButDisabledAndTheSpecialLabelHidden) {
  // Every ordinary right is granted here, so a disabled bar can come from nothing but the missing
  // base.
  const TEtatBoutonsGeneraux e = CalculerBoutonsGeneraux(false, TousSaufSpeciaux());
  EXPECT_FALSE(e.BarreActive);
  EXPECT_TRUE(e.BarreVisible);
  EXPECT_FALSE(e.PanelSpecialVisible);
  EXPECT_FALSE(e.ModeConseilDeClasse);
  EXPECT_TRUE(CalculerBoutonsGeneraux(true, TousSaufSpeciaux()).BarreActive);
}

TEST(CommandesBarre, InfirmaryOrCouncilReplaceTheBarByTheSpecialLabel) {
  TDroitsBoutonsGeneraux d = TousSaufSpeciaux();
  // Right 11 alone is enough to swap the bar for the label, although rights 0 to 10 are still
  // granted.
  d[11] = true;
  TEtatBoutonsGeneraux e = CalculerBoutonsGeneraux(true, d);
  EXPECT_FALSE(e.BarreVisible);
  EXPECT_TRUE(e.PanelSpecialVisible);
  EXPECT_EQ(e.CleTexteSpecial, "KorMenusCompteInfirmerie");
  EXPECT_EQ(e.CouleurSpecial, TColor(3381504));
  d[12] = true;  // the council is set after the infirmary and wins the label
  e = CalculerBoutonsGeneraux(true, d);
  EXPECT_EQ(e.CleTexteSpecial, "KorMenusConseilDeClasse");
  EXPECT_EQ(e.CouleurSpecial, TColor(16296721));
  EXPECT_TRUE(e.ModeConseilDeClasse);
  // Without the dictionary the label reads French, never its key.
  TPanel special(nullptr);
  // The state carries a key, not a text, and the label is resolved while it is applied. The null
  // bar shows that the panel can be updated alone.
  AppliquerBoutonsGeneraux(e, nullptr, &special);
  EXPECT_EQ(special.Caption(), "Conseil de classe");
}

TEST(CommandesBarre, AWithdrawnRightHidesAndDisablesItsButtonAndRepaintsOnlyOnAChange) {
  TBoutonsGeneraux barre(nullptr);
  // The design state comes first because some buttons start hidden or disabled, and the last
  // checks compare against it. Bouton counts from zero: Bouton(13) is Bouton14.
  AppliquerBoutonsGenerauxConception(barre);
  EXPECT_EQ(barre.Bouton(6).Texte, "Sanctions");
  EXPECT_FALSE(barre.Bouton(11).Visible);
  EXPECT_TRUE(barre.Bouton(11).Actif);
  EXPECT_FALSE(barre.Bouton(12).Actif);
  TDroitsBoutonsGeneraux d = TousSaufSpeciaux();
  AppliquerBoutonsGeneraux(CalculerBoutonsGeneraux(true, d), &barre, nullptr);
  // The counter is read after a first application, since moving from the design state to the
  // granted rights may repaint by itself. From here on, a difference comes from the calls below.
  const int32_t avant = barre.NombreRafraichissements();
  AppliquerBoutonsGeneraux(CalculerBoutonsGeneraux(true, d), &barre, nullptr);
  EXPECT_EQ(barre.NombreRafraichissements(), avant);  // nothing changed, nothing repainted
  d[6] = false;
  AppliquerBoutonsGeneraux(CalculerBoutonsGeneraux(true, d), &barre, nullptr);
  EXPECT_FALSE(barre.Bouton(6).Visible);
  EXPECT_FALSE(barre.Bouton(6).Actif);
  // Losing right 6 changes two properties of one button, Visible and Actif, and the counter rises
  // by exactly two. The unchanged buttons add nothing.
  EXPECT_EQ(barre.NombreRafraichissements(), avant + 2);
  d[6] = true;
  AppliquerBoutonsGeneraux(CalculerBoutonsGeneraux(true, d), &barre, nullptr);
  EXPECT_TRUE(barre.Bouton(6).Visible);
  EXPECT_TRUE(barre.Bouton(6).Actif);
  // Bouton14 keeps its design state.
  EXPECT_FALSE(barre.Bouton(13).Visible);
  EXPECT_TRUE(barre.Visible());
  // Right 11 was never granted in this test, so its button is still hidden after four
  // applications.
  EXPECT_FALSE(barre.Bouton(11).Visible);
}

// The letters and SMS button follows the letters rights and the SMS rights alike: a session that
// may only send SMS still reaches it; a teacher never does.
TEST(CommandesBarre, TheLettersAndSmsButtonFollowsEitherRight) {
  // `donner` is a plain function pointer, so the lambdas in the table cannot capture anything.
  // `professeur` is the number of the connected teacher, 0 for none.
  struct TCas {
    const char* nom;
    void (*donner)(TDroitsAdministration&);
    uint32_t professeur;
    bool visible;
  } cas[] = {
      {"no right", [](TDroitsAdministration&) {}, 0, false},
      {"the guardians' letters", [](TDroitsAdministration& d) { d.AccesCourrierResponsable = 1; }, 0, true},
      {"SMS only", [](TDroitsAdministration& d) { d.AutoriserSMS = 1; }, 0, true},
      {"miscellaneous SMS to students only", [](TDroitsAdministration& d) { d.EnvoiSMSEleveDivers = 1; }, 0, true},
      {"a teacher without record", [](TDroitsAdministration& d) { d.AutoriserSMS = d.AccesCourrierResponsable = 1; }, 1, false},
  };
  for (const TCas& c : cas) {
    // Rights start from zero for each case, so a right given by one row cannot make the next one
    // pass.
    TDroitsAdministration droits{};
    c.donner(droits);
    ModifierDroitsSession(droits);
    ModifierProfesseurConnecte(c.professeur);
    // Index 9 is the letters and SMS button. In the last case both rights are set, yet teacher
    // number 1 is enough to withdraw it.
    EXPECT_EQ(DroitsBoutonsGenerauxSession()[9], c.visible) << c.nom;
  }
  // The last case leaves teacher 1 and its rights in the session. Both are undone here, or later
  // tests in the same process would start as a teacher.
  ModifierProfesseurConnecte(0);
  SuivreDroitsUtilisateurConnecte();
}

// The caption is a fixed 60-byte text followed by the name, so 16 bytes are left for the name. A
// 20-letter name would give 80 and loses its last four letters, Q to T; "Maths" gives 65, with no
// padding.
TEST(MenusFamilles, TheEntryCaptionIsCutToSeventySixBytes) {
  const std::string nom20 = "ABCDEFGHIJKLMNOPQRST";
  const std::string libelle = LibelleEntreeFamille(nom20);
  EXPECT_EQ(TEXTE_ENTREE_FAMILLE.size(), 60u);
  EXPECT_EQ(libelle.size(), 76u);
  EXPECT_EQ(libelle.substr(60), nom20.substr(0, 16));
  EXPECT_EQ(LibelleEntreeFamille("Maths").substr(60), "Maths");
}

TEST(MenusFamilles, RebuildingReplacesTheEntriesBetweenTheMarkersNeverDoublingThem) {
  TMenuItem menu(nullptr);
  auto* avant = new TMenuItem(nullptr);
  auto* debut = new TMenuItem(nullptr);
  auto* fin = new TMenuItem(nullptr);
  auto* apres = new TMenuItem(nullptr);
  // The markers sit at positions 1 and 2 with nothing between them. `avant` and `apres` stand for
  // foreign entries that a rebuild must leave alone.
  for (TMenuItem* m : {avant, debut, fin, apres}) menu.Add(m);
  int clics = 0;
  const TNotifyEvent clic = [&](TComponent*) { ++clics; };
  // Two families join the four fixed items, which makes six: A at 2, B at 3, and `fin` pushed to
  // 4. Each family holds its own entries, whose number ends up in Tag (12 for "a2").
  RemplacerEntreesFamilles(menu, debut, fin, {{"A", 1, {{"a1", 11, {}}, {"a2", 12, {}}}}, {"B", 2, {{"b1", 21, {}}}}},
                           nullptr, clic);
  ASSERT_EQ(menu.Count(), 6);
  EXPECT_EQ(menu.Items(2)->Caption, "A");
  EXPECT_EQ(menu.Items(3)->Caption, "B");
  EXPECT_EQ(menu.Items(2)->Count(), 2);
  EXPECT_EQ(menu.Items(2)->Items(1)->Tag, 12);
  // The click on "b1" shows that the handler given to the rebuild is attached to the inner
  // entries.
  menu.Items(3)->Items(0)->Click();
  EXPECT_EQ(clics, 1);
  // After a rename: the entry is replaced, not added.
  RemplacerEntreesFamilles(menu, debut, fin, {{"A", 1, {{"a1", 11, {}}}}, {"C", 2, {{"b1", 21, {}}}}}, nullptr, clic);
  ASSERT_EQ(menu.Count(), 6);
  EXPECT_EQ(menu.Items(0), avant);
  EXPECT_EQ(menu.Items(3)->Caption, "C");
  EXPECT_EQ(menu.Items(4), fin);
  EXPECT_EQ(menu.Items(5), apres);
  // An empty list removes both families but keeps the markers, so a later rebuild still finds its
  // place.
  RemplacerEntreesFamilles(menu, debut, fin, {}, nullptr, clic);
  EXPECT_EQ(menu.Count(), 4);
}

// The title is the product, then the user and the mode in parentheses, then the file after a dash.
// A guest outside teacher mode loses the parentheses but keeps the mode; with nobody logged, both
// user and mode go; without a base, the file part goes.
TEST(TitrePrincipal, CaptionFollowsUserModeAndBase) {
  const std::string mod = " en modification", cons = " en consultation";
  TFaitsTitre base;
  base.TitreProduit = "Korvale 2026";
  base.UtilisateurConnecte = true;
  base.CodeUtilisateur = "ADM";
  base.NomUtilisateur = "Durand";
  base.EnModification = true;
  base.BaseChargee = true;
  base.NomFichier = "college.kor";
  struct TCas {
    const char* Nom;
    void (*Changer)(TFaitsTitre&);
    std::string Attendu;
  };
  const TCas cas[] = {
      {"named user, saved base", [](TFaitsTitre&) {}, "Korvale 2026 (Durand" + mod + ") - (college.kor)"},
      {"empty name shows the code", [](TFaitsTitre& f) { f.NomUtilisateur.clear(); },
       "Korvale 2026 (ADM" + mod + ") - (college.kor)"},
      {"guest outside teacher mode", [](TFaitsTitre& f) { f.CodeUtilisateur = "INV", f.EnModification = false; },
       "Korvale 2026" + cons + " - (college.kor)"},
      {"guest in teacher mode",
       [](TFaitsTitre& f) { f.CodeUtilisateur = "INV", f.ModeProfesseur = true, f.NomProfesseur = "M. Martin"; },
       "Korvale 2026 (M. Martin" + mod + ") - (college.kor)"},
      {"unsaved change", [](TFaitsTitre& f) { f.Modifie = true; },
       "Korvale 2026 (Durand" + mod + ") - (college.kor modifi\xE9)"},
      {"no base", [](TFaitsTitre& f) { f.BaseChargee = false; }, "Korvale 2026 (Durand" + mod + ")"},
      {"nobody logged", [](TFaitsTitre& f) { f.UtilisateurConnecte = false; }, "Korvale 2026 - (college.kor)"},
  };
  for (const TCas& c : cas) {
    // Each case alters a copy of `base`, so its row lists just what differs from a named user
    // editing a saved base.
    TFaitsTitre f = base;
    c.Changer(f);
    EXPECT_EQ(TitreFenetrePrincipale(f), c.Attendu) << c.Nom;
  }
}

// A host with a secondary form and a command bar.
class HoteBarre : public THoteEcransEssai {
 public:
  TCustomForm* FicheSecondaire() override { return secondaire; }
  TBoutonsGeneraux* BoutonsGeneraux() override { return barre; }
  TCustomForm* secondaire = nullptr;
  TBoutonsGeneraux* barre = nullptr;
};

TEST(HoteMenus, RoutinesActOnTheHostsControlsAndDoNothingWithoutThem) {
  TSessionHeadless s;
  HoteBarre hote;
  RevenirFenetrePrincipale();  // no secondary form: nothing
  ActualiserMenus();           // no bar: nothing
  auto* f = new TForm(&Application());
  f->Show();
  hote.secondaire = f;
  RevenirFenetrePrincipale();
  // The form is hidden, not destroyed: the test still reads it here and deletes it at the end.
  EXPECT_FALSE(f->Visible());
  TBoutonsGeneraux barre(nullptr);
  AppliquerBoutonsGenerauxConception(barre);
  hote.barre = &barre;
  ActualiserMenus();  // no open file list: the bar is disabled
  EXPECT_FALSE(barre.Enabled());
  EXPECT_TRUE(barre.Visible());
  delete f;
}

// Trimming comes before the checks: " Sport " is refused as a duplicate because "Sport" is what
// gets looked up. An overlong name is not refused but cut to 16 letters, the room a menu caption
// leaves. An empty `Refus` means the name is accepted.
TEST(ParametreFamilleNom, NamesAreTrimmedBlanksRefusedAndDuplicatesRefused) {
  auto existe = [](std::string_view n) { return n == "Sport"; };
  const struct {
    const char* Saisi;
    const char* Nom;
    const char* Refus;
  } cas[] = {{"  Arts  ", "Arts", ""},
             {"   ", "", "EcnParametreFamilleNomVide"},
             {"", "", "EcnParametreFamilleNomVide"},
             {" Sport ", "Sport", "KorConstNomDejaDansListe"},
             {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP", ""}};
  for (const auto& c : cas) {
    const TVerificationNomFamille v = VerifierNomFamille(c.Saisi, existe);
    EXPECT_EQ(v.Nom, c.Nom) << c.Saisi;
    EXPECT_EQ(v.CleRefus, c.Refus) << c.Saisi;
  }
}

}  // namespace
}  // namespace korvale
