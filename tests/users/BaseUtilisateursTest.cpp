/*
 * Exercises the users base directly: users, groups, server profiles, the assignments that link the
 * three, and password checks. Creations and searches set a current record per kind, which the
 * Donner...Courant functions read, so many steps depend on the search just before them. Deletions
 * cascade through assignments to users while the purge flag is on. The fixture records change
 * notifications in a journal and counts saves by watching the folder, so tests can check the order
 * of a cascade as well as its result.
 */
#include "users/BaseUtilisateurs.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "database/xi/AffectationsProfils.h"
#include "foundation/objects/Flux.h"
#include "users/FichierUtilisateurs.h"
#include "users/ModuleUtilisateurs.h"
#include "users/MotDePasse.h"
#include "tests/users/BaseUtilisateursDeTest.h"

namespace korvale {
namespace {

// The base saves into a real users file in the test's own folder: the file is read once (which
// puts the file's save in place), then the base starts empty again for the test. Each save
// replaces the file whole (a temporary file renamed onto it), so the renames onto its name,
// watched on the folder, count the saves.
class BaseUtilisateurs : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the generated name over the X characters, so this has to be a writable array
    // and not a pointer to a literal.
    char modele[] = "/tmp/korvale-base-users-XXXXXX";
    ASSERT_NE(::mkdtemp(modele), nullptr);
    dossier = modele;
    DefinirNomFichierUtilisateurs(dossier + "/" + NomFichierUtilisateursDefaut);
    essai::RepartirBaseUtilisateursVide();
    DonnerCrochetsBaseUtilisateurs() = {};
    std::string erreur;
    ASSERT_TRUE(LireFichierUtilisateurs(nullptr, erreur)) << erreur;
    ASSERT_EQ(SauvegardeBaseUtilisateurs().Unite(), "FichierUtilisateurs");
    essai::RepartirBaseUtilisateursVide();
    DefinirPurgeUtilisateurs(true);
    // Non-blocking, so that the read loop in Sauvegardes ends when no event is left instead of
    // hanging the test.
    veille = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(veille, 0);
    ASSERT_GE(::inotify_add_watch(veille, dossier.c_str(), IN_MOVED_TO), 0);
    journal.clear();
    // An entry holds the kind of change, the identifier and a final "-" when no record comes with
    // it: "U2:5-" reports the deletion of user 5. Assignments use the same form with an "A", and
    // both go into one journal, which keeps their relative order.
    AbonnerChangementsUtilisateurs([this](TypeGenreModif c, uint32_t id, TypePointeurUtilisateur u) {
      journal.push_back("U" + std::to_string(c) + ":" + std::to_string(id) + (u ? "" : "-"));
    });
    AbonnerChangementsAffectationsUtilisateurs([this](TypeGenreModif c, uint32_t id, TypePointeurAffectationUtilisateur a) {
      journal.push_back("A" + std::to_string(c) + ":" + std::to_string(id) + (a ? "" : "-"));
    });
    TypeProfilRadirir p;
    InitialiserProfilRadirir(p);
    p.Nom.Ecrire("Bidon");
    ASSERT_TRUE(CreerProfilRadirir(p));
    // Creation leaves the new profile current, so its identifier can be read at once; Affecter
    // uses it for every assignment it makes.
    profil = P().Ident;
  }
  // gtest calls this even when SetUp stopped on a failed assertion, hence the tests on veille and
  // dossier. The users file is closed before its folder is removed.
  void TearDown() override {
    FermerFichierUtilisateurs();
    essai::FermerBaseUtilisateursDeTest();
    if (veille >= 0) ::close(veille);
    if (!dossier.empty()) std::filesystem::remove_all(dossier);
  }
  // The saves of the users file since the last call to OublierSauvegardes.
  int Sauvegardes() {
    // The bytes are read in place as inotify_event structures, so the buffer needs their
    // alignment.
    alignas(inotify_event) char tampon[4096];
    for (;;) {
      const ssize_t lus = ::read(veille, tampon, sizeof tampon);
      if (lus <= 0) break;
      // One read can return several events of different lengths. Each step covers the fixed header
      // plus the len bytes of its name field: with a 16-byte header and a 32-byte name field, the
      // next event starts 48 bytes further on.
      for (ssize_t i = 0; i < lus;) {
        const auto* ev = reinterpret_cast<const inotify_event*>(tampon + i);
        // Renames onto other names in the folder are not saves of the users file. The test on len
        // comes first because an event may carry no name.
        if (ev->len > 0 && std::string(ev->name) == NomFichierUtilisateursDefaut) ++sauvegardes;
        i += static_cast<ssize_t>(sizeof(inotify_event) + ev->len);
      }
    }
    return sauvegardes;
  }
  // The waiting events are drained before the count is reset; otherwise the next call would count
  // saves made before this one.
  void OublierSauvegardes() {
    Sauvegardes();
    sauvegardes = 0;
  }
  static TypeProfilRadirir& P() { return DonnerProfilCourant(); }
  uint32_t NouvelUtilisateur(const std::string& code) {
    EXPECT_TRUE(CreerUtilisateur(code)) << code;
    return DonnerUtilisateurCourant().Ident;
  }
  // CreerGroupe takes just a name, so the kind is set by modifying a copy of the group it leaves
  // current.
  uint32_t NouveauGroupe(const std::string& nom, uint8_t genre) {
    EXPECT_TRUE(CreerGroupe(nom));
    TypeGroupeUtilisateurs g = DonnerGroupeCourant();
    g.Genre = genre;
    EXPECT_TRUE(ModifierGroupe(g));
    return g.Ident;
  }
  // Returns the result instead of checking it, because some tests expect the assignment to be
  // refused.
  bool Affecter(uint32_t u, uint32_t g) {
    TypeAffectationUtilisateur a{};
    a.IdentProfil = profil;
    a.IdentGroupe = g;
    a.IdentUtilisateur = u;
    return CreerAffectation(a);
  }

  std::string dossier;
  // Stays -1 until the watch is opened, which tells TearDown whether there is something to close.
  int veille = -1;
  int sauvegardes = 0;
  uint32_t profil = 0;
  std::vector<std::string> journal;
};

TEST_F(BaseUtilisateurs, CreationKeysAndCounters) {
  const uint32_t a = NouvelUtilisateur("abcd");  // cut to 3
  EXPECT_EQ(DonnerUtilisateurCourant().Code.Lire(), "abc");
  EXPECT_EQ(DonnerUtilisateurCourant().Login.Lire(), "abc");
  EXPECT_EQ(DonnerUtilisateurCourant().Administrateur, 1);
  EXPECT_EQ(DonnerUtilisateurCourant().ModifMotDePasse, 0);
  EXPECT_TRUE(TCustomCodage::EstMotDePasseParDefaut(
      TCustomCodage::LireChaineCodee(DonnerUtilisateurCourant().MotDePasse, 15)));
  // The same code in capitals is the same code: refused, and the identifier is consumed.
  EXPECT_FALSE(CreerUtilisateur("ABC"));
  const uint32_t b = NouvelUtilisateur("XYZ");
  // If a were 5, the refused "ABC" would take 6 and "XYZ" would get 7.
  EXPECT_EQ(b, a + 2);
  // The searched code is cut and compared like a stored one: "ABCD" becomes "ABC" and matches
  // "abc".
  EXPECT_TRUE(RechercherUtilisateurParCodeBase("ABCD"));
  EXPECT_EQ(DonnerUtilisateurCourant().Ident, a);
  EXPECT_TRUE(RechercherUtilisateurParLogin("xyz"));
  EXPECT_FALSE(RechercherUtilisateurParIdent(999));
  EXPECT_TRUE(CreerUtilisateur("SPR"));
  // The supervisor starts with the right to change its password, unlike the user checked above;
  // the password test relies on this difference.
  EXPECT_EQ(DonnerUtilisateurCourant().ModifMotDePasse, 1);
  // Identifiers are never reused, even after deletions.
  ASSERT_TRUE(SupprimerUtilisateur(b, true));
  // "SPR" took b + 1, so the new user gets b + 2 and the deleted b stays unused.
  EXPECT_EQ(NouvelUtilisateur("NEW"), b + 2);
  EXPECT_GT(Sauvegardes(), 0);
}

TEST_F(BaseUtilisateurs, ModificationRestoresPositionAndKeepsLoginEqualToCode) {
  const uint32_t a = NouvelUtilisateur("AAA");
  const uint32_t b = NouvelUtilisateur("BBB");
  ASSERT_TRUE(RechercherUtilisateurParIdent(a));
  TypeUtilisateur r{};
  InitialiserUtilisateur(r);
  r.Ident = b;
  r.Code.Ecrire("CCC");
  // This login is not kept: the modification sets the login to the code, as the check below shows.
  r.Login.Ecrire("autre");
  r.Nom.Ecrire("Nom");
  ASSERT_TRUE(ModifierUtilisateur(r));
  EXPECT_EQ(DonnerUtilisateurCourant().Ident, a);  // the record current before is current again
  ASSERT_TRUE(RechercherUtilisateurParIdent(b));
  EXPECT_EQ(DonnerUtilisateurCourant().Login.Lire(), "CCC");
  EXPECT_EQ(DonnerUtilisateurCourant().Nom.Lire(), "Nom");
  // A duplicate code is refused and nothing changes.
  r.Code.Ecrire("aaa");
  EXPECT_FALSE(ModifierUtilisateur(r));
  ASSERT_TRUE(RechercherUtilisateurParIdent(b));
  EXPECT_EQ(DonnerUtilisateurCourant().Code.Lire(), "CCC");
  r.Ident = 777;
  EXPECT_FALSE(ModifierUtilisateur(r));
}

TEST_F(BaseUtilisateurs, AdministratorFlagFollowsTheGroups) {
  const uint32_t admin = NouveauGroupe("Admin", GG_Administration);
  const uint32_t autre = NouveauGroupe("Autre", GG_Modification);
  const uint32_t u = NouvelUtilisateur("USR");
  const uint32_t v = NouvelUtilisateur("VVV");
  ASSERT_TRUE(Affecter(u, admin));
  ASSERT_TRUE(Affecter(v, autre));
  for (uint32_t id : {u, v}) {
    ASSERT_TRUE(RechercherUtilisateurParIdent(id));
    TypeUtilisateur r = DonnerUtilisateurCourant();
    // Both users ask to lose the flag. The base gives it back to u, who is in an administration
    // group, and lets v lose it.
    r.Administrateur = 0;
    ASSERT_TRUE(ModifierUtilisateur(r));
  }
  ASSERT_TRUE(RechercherUtilisateurParIdent(u));
  EXPECT_EQ(DonnerUtilisateurCourant().Administrateur, 1);  // in an administration group
  // Takes no user as argument: it answers for the current one, set by the search two lines above.
  EXPECT_TRUE(EstAdministrateurPourProfil(profil));
  ASSERT_TRUE(RechercherUtilisateurParIdent(v));
  EXPECT_EQ(DonnerUtilisateurCourant().Administrateur, 0);
  EXPECT_FALSE(EstDansGroupeAdministration());
  // A non-administrator cannot be put in an administration group.
  TypeAffectationUtilisateur a{};
  // v already has an assignment for the fixture's profile and would be refused for that reason;
  // another profile keeps that rule out of this check.
  a.IdentProfil = profil + 1;
  a.IdentGroupe = admin;
  a.IdentUtilisateur = v;
  EXPECT_FALSE(CreerAffectation(a));
  // A second assignment for the same profile and user is refused.
  EXPECT_FALSE(Affecter(v, autre));
}

TEST_F(BaseUtilisateurs, DeletingTheOnlyAssignmentPurgesTheUserAfterIt) {
  const uint32_t g = NouveauGroupe("Surveillants", GG_Modification);
  const uint32_t u = NouvelUtilisateur("SU");
  ASSERT_TRUE(Affecter(u, g));
  const uint32_t aff = DonnerAffectationCourante().Ident;
  // Creating the records also filled the journal and saved the file, so both are reset to leave
  // the deletion alone in view.
  journal.clear();
  OublierSauvegardes();
  ASSERT_TRUE(SupprimerAffectation(aff));
  // The assignment is reported before the user, so a subscriber hears of the lost link first. Both
  // deletions then reach the file in a single save.
  EXPECT_EQ(journal, (std::vector<std::string>{"A2:" + std::to_string(aff) + "-", "U2:" + std::to_string(u) + "-"}));
  EXPECT_FALSE(RechercherUtilisateurParIdent(u));
  EXPECT_EQ(Sauvegardes(), 1);
}

TEST_F(BaseUtilisateurs, DeletingAGroupCascadesToAssignmentsAndUsers) {
  const uint32_t g = NouveauGroupe("Surveillants", GG_Modification);
  const uint32_t h = NouveauGroupe("Autres", GG_Modification);
  const uint32_t su = NouvelUtilisateur("SU");
  const uint32_t x = NouvelUtilisateur("X");
  ASSERT_TRUE(Affecter(su, g));
  ASSERT_TRUE(Affecter(x, h));
  // Group names are found whatever their case; the search also makes the group current for the
  // deletion that follows.
  ASSERT_TRUE(RechercherGroupeParNom("surveillants"));
  ASSERT_TRUE(SupprimerGroupeCourant(true));
  EXPECT_FALSE(RechercherUtilisateurParIdent(su));
  EXPECT_TRUE(RechercherUtilisateurParIdent(x));
  EXPECT_FALSE(EstUtilisateurAffecte(su));
  // Without the purge flag the user stays.
  DefinirPurgeUtilisateurs(false);
  ASSERT_TRUE(SupprimerGroupe(h));
  EXPECT_TRUE(RechercherUtilisateurParIdent(x));
}

TEST_F(BaseUtilisateurs, DeletingAProfileOrAUserTakesTheirAssignments) {
  const uint32_t g = NouveauGroupe("G", GG_Modification);
  const uint32_t u = NouvelUtilisateur("U1");
  const uint32_t v = NouvelUtilisateur("U2");
  ASSERT_TRUE(Affecter(u, g));
  ASSERT_TRUE(Affecter(v, g));
  // The cascade takes the assignments of the deleted user alone; the other user in the same group
  // keeps its own.
  ASSERT_TRUE(SupprimerUtilisateur(u, false));
  EXPECT_FALSE(EstUtilisateurAffecte(u));
  EXPECT_TRUE(EstUtilisateurAffecte(v));
  // The last assignment of v goes with the profile, and since SetUp turned the purge on, v goes
  // too.
  ASSERT_TRUE(SupprimerProfilRadirir(profil));
  EXPECT_FALSE(EstUtilisateurAffecte(v));
  EXPECT_FALSE(RechercherUtilisateurParIdent(v));  // purged
}

TEST_F(BaseUtilisateurs, AdministrationGroupIsRemembered) {
  NouveauGroupe("Autre", GG_Modification);
  const uint32_t admin = NouveauGroupe("Admin", GG_Administration);
  ASSERT_TRUE(RechercherGroupeAdministration());
  EXPECT_EQ(DonnerGroupeCourant().Ident, admin);
  EXPECT_TRUE(EstGroupeProtege());
  ASSERT_TRUE(SupprimerGroupe(admin));
  NouveauGroupe("Admin2", GG_Administration);
  // The search relies on the remembered group and not on the kind: after that group's deletion, a
  // new one of the same kind is not found.
  EXPECT_FALSE(RechercherGroupeAdministration());  // until the table is re-created
  RecreerTableGroupes();
  EXPECT_FALSE(RechercherGroupeAdministration());  // empty now
}

TEST_F(BaseUtilisateurs, PasswordChecks) {
  NouvelUtilisateur("SPR");
  uint8_t statut = 9;
  // The default password is accepted as such only when asked.
  EXPECT_TRUE(VerifierMotDePasse("SPR", "", statut, true));
  EXPECT_EQ(statut, 0);
  EXPECT_FALSE(VerifierMotDePasse("SPR", "", statut, false));
  EXPECT_EQ(statut, 2);
  EXPECT_FALSE(EstMotDePasseSuperviseurDefini());
  ASSERT_TRUE(RechercherUtilisateurParCodeBase("SPR"));
  // Works without forcing because "SPR" is created with its change flag set; "ABC" further down
  // has no such flag and needs the force argument.
  ASSERT_TRUE(ModifierMotDePasseUtilisateurCourant(TMotDePasse("Secret99").DonnerValeurCodee(), false));
  EXPECT_TRUE(EstMotDePasseSuperviseurDefini());
  EXPECT_TRUE(VerifierMotDePasse("spr", "sECRET99", statut, false));  // case-insensitive
  EXPECT_EQ(statut, 0);
  EXPECT_FALSE(VerifierMotDePasse("SPR", "Secret98", statut, false));
  EXPECT_EQ(statut, 2);
  // Once a real password is stored, an empty entry is refused even where the default one would be
  // accepted.
  EXPECT_FALSE(VerifierMotDePasse("SPR", "", statut, true));
  EXPECT_FALSE(VerifierMotDePasse("ZZZ", "x", statut, true));
  EXPECT_EQ(statut, 1);
  // Without the change flag and without forcing, nothing changes.
  NouvelUtilisateur("ABC");
  EXPECT_FALSE(ModifierMotDePasseUtilisateurCourant(TMotDePasse("x").DonnerValeurCodee(), false));
  EXPECT_TRUE(ModifierMotDePasseUtilisateurCourant(TMotDePasse("x").DonnerValeurCodee(), true));
  // The default password is invalid even with a minimum length of 0. The next two lines test the
  // limit itself: seven characters fail a minimum of eight, and eight pass.
  EXPECT_FALSE(EstMotDePasseValide(TMotDePasse(TCustomCodage::DonnerMotDePasseParDefaut()).DonnerValeurCodee(), 0));
  EXPECT_FALSE(EstMotDePasseValide(TMotDePasse("1234567").DonnerValeurCodee(), 8));
  EXPECT_TRUE(EstMotDePasseValide(TMotDePasse("12345678").DonnerValeurCodee(), 8));
}

TEST_F(BaseUtilisateurs, WalksMayDeleteAndRestorePosition) {
  for (const char* c : {"A", "B", "C", "D"}) NouvelUtilisateur(c);
  ASSERT_TRUE(RechercherUtilisateurParCodeBase("A"));
  std::string vus;
  ParcourirUtilisateurs([&] {
    vus += DonnerUtilisateurCourant().Code.Lire();
    // Deleting the current user in the middle of a walk must not skip its successor: "C" is still
    // visited after "B" goes.
    if (DonnerUtilisateurCourant().Code.Lire() == "B") SupprimerUtilisateurCourant(false);
    return false;
  });
  EXPECT_EQ(vus, "ABCD");
  EXPECT_EQ(DonnerUtilisateurCourant().Code.Lire(), "A");
  EXPECT_FALSE(RechercherUtilisateurParCodeBase("B"));
  // A callback that returns true stops the walk, and the walk then returns true as well.
  EXPECT_TRUE(ParcourirUtilisateurs([] { return DonnerUtilisateurCourant().Code.Lire() == "C"; }));
}

TEST_F(BaseUtilisateurs, AffecterUtilisateurCreatesOrMoves) {
  const uint32_t g1 = NouveauGroupe("G1", GG_Modification);
  const uint32_t g2 = NouveauGroupe("G2", GG_Consultation);
  const uint32_t u = NouvelUtilisateur("U");
  ASSERT_TRUE(AffecterUtilisateur(u, g1, profil));
  // Repeating the same assignment succeeds without adding a record, and the next call moves the
  // user; the count of one at the end confirms both.
  ASSERT_TRUE(AffecterUtilisateur(u, g1, profil));
  ASSERT_TRUE(AffecterUtilisateur(u, g2, profil));
  ASSERT_TRUE(RechercherUtilisateurParIdent(u));
  // Works on the current user, hence the search before it, and leaves the group it finds as the
  // current one.
  ASSERT_TRUE(DonnerGroupeUtilisateurPourProfil(profil));
  EXPECT_EQ(DonnerGroupeCourant().Ident, g2);
  int n = 0;
  ParcourirAffectations([&] { ++n; return false; });
  EXPECT_EQ(n, 1);
}

// The profile-assignment shortcuts work on this base from its start: a server profile is their
// context, a group their profile; the assignment rule and the purge stay the base's.
TEST_F(BaseUtilisateurs, ProfileAssignmentShortcutsWorkOnThisBase) {
  const uint32_t g1 = NouveauGroupe("G1", GG_Modification);
  const uint32_t g2 = NouveauGroupe("G2", GG_Consultation);
  const uint32_t admin = NouveauGroupe("Adm", GG_Administration);
  const uint32_t u = NouvelUtilisateur("U");
  TypeUtilisateur nonAdmin = DonnerUtilisateurCourant();
  // Users are created with the administrator flag set, so it must be cleared here for the
  // assignment to the administration group to be refused below.
  nonAdmin.Administrateur = 0;
  ASSERT_TRUE(ModifierUtilisateur(nonAdmin));
  EXPECT_FALSE(UtilisateurAProfilDansContexte(u, profil));
  ASSERT_TRUE(AffecterProfilUtilisateur(u, g1, profil));
  EXPECT_TRUE(UtilisateurAProfilDansContexte(u, profil));
  ASSERT_TRUE(AffecterProfilUtilisateur(u, g2, profil));  // moves the user
  EXPECT_FALSE(AffecterProfilUtilisateur(u, admin, profil));  // refused: not an administrator
  ASSERT_TRUE(RechercherUtilisateurParIdent(u));
  ASSERT_TRUE(DonnerGroupeUtilisateurPourProfil(profil));
  // The group is still g2, so the refused move left the earlier assignment untouched.
  EXPECT_EQ(DonnerGroupeCourant().Ident, g2);

  TFluxMemoire flux;
  EcrireAffectationsProfils(flux);
  const std::vector<uint8_t>& d = flux.Donnees();
  // One assignment makes 32 bytes: 12 before the record, 16 for the record and 4 after it.
  ASSERT_EQ(d.size(), 12u + 16u + 4u);
  auto u32 = [&](size_t o) { return uint32_t(d[o]) | uint32_t(d[o + 1]) << 8 | uint32_t(d[o + 2]) << 16 | uint32_t(d[o + 3]) << 24; };
  EXPECT_EQ(u32(0), 1u);
  EXPECT_EQ(u32(4), 1u);
  // The record starts at offset 12 and its second, third and fourth words hold the profile, the
  // group and the user, at offsets 16, 20 and 24. The closing word follows at 28.
  EXPECT_EQ(u32(12 + 4), profil);
  EXPECT_EQ(u32(12 + 8), g2);
  EXPECT_EQ(u32(12 + 12), u);
  EXPECT_EQ(u32(28), 555u);

  // The shortcut and the base share a single purge flag, so a change made through one is seen
  // through the other.
  DefinirSuppressionUtilisateurSansAffectation(false);
  EXPECT_FALSE(EstPurgeUtilisateurs());
  DefinirSuppressionUtilisateurSansAffectation(true);
  EXPECT_TRUE(EstPurgeUtilisateurs());
}

}  // namespace
}  // namespace korvale
