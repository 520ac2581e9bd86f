/*
 * Restores users and groups from another installation's file into the current base and checks
 * which records are added, changed or left alone. Both bases are built in turn in the same global
 * module: the first is written to a temporary file, then replaced by the server's own. Each test
 * runs the restore with some options and compares its summary counts with the names, rights and
 * assignments found afterwards. The last tests cover refused files and the text of the summary.
 */
#include "users/admin/RecuperationUtilisateurs.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/AffichageMessage.h"
#include "users/BaseUtilisateurs.h"
#include "users/FichierUtilisateurs.h"
#include "users/ModuleUtilisateurs.h"
#include "users/Utilisateur.h"
#include "users/UtilisateursParDefaut.h"
#include "tests/platform/AfficheurMessagesDeTest.h"

namespace korvale {
namespace {

using TAfficheurEssai = essai::TAfficheurMessagesDeTest;

// The group is given by name and is resolved to an ident when the base is built, so it must be
// among the groups passed with it.
struct TCompte {
  std::string code, nom, groupe;
};
struct TGroupe {
  std::string nom;
  uint8_t genre;
  std::vector<uint8_t> droits;
};

class RecuperationUtilisateurs : public ::testing::Test {
 protected:
  TAfficheurEssai afficheur;
  std::string dossier, fichier;

  void SetUp() override {
    InitialiserUtilisateurs();
    DefinirAfficheurMessages(&afficheur);
    // mkdtemp writes the directory's final name over the X letters, so this must be a writable
    // array and not a pointer to a literal.
    char modele[] = "/tmp/korvale-recup-XXXXXX";
    ASSERT_NE(::mkdtemp(modele), nullptr);
    dossier = modele;
    fichier = dossier + "/Ancien.Profils";
    // The other installation's file.
    Construire({{"Administration", 0, {1}}, {"Profs", 1, {17, 18}}, {"Vie scolaire", 3, {95}}, {"Surveillance", 2, {24}}},
               {{"SPR", "Superviseur fichier", "Administration"}, {"AAA", "Anne fichier", "Profs"},
                {"BBB", "Bruno fichier", "Vie scolaire"}, {"CCC", "Carla fichier", "Profs"},
                {"DDD", "Denis fichier", "Surveillance"}},
               /*profilsAvant=*/2);
    // Writes the base currently held by the module, so it has to come before the second Construire
    // replaces it. The stream is a temporary, closed at the end of the statement, and the file is
    // therefore complete when the tests read it.
    std::ofstream(fichier, std::ios::binary) << EcrireSectionsUtilisateurs();
    // The server's own users base (the guest exists in every base, the file's too once read).
    Construire({{"Administration", 0, {1}}, {"profs", 1, {1}}, {"Autres", 1, {2}}},
               {{"SPR", "Superviseur", "Administration"}, {"INV", "Invit\xE9", "Autres"}, {"AAA", "Anne", "profs"},
                {"DDD", "Denis", "Autres"}, {"EEE", "Emma", "Autres"}},
               0);
  }
  void TearDown() override {
    FinaliserBaseUtilisateurs();
    // The message display is a member of the fixture, so the global pointer to it is cleared
    // before the fixture is destroyed.
    DefinirAfficheurMessages(nullptr);
    std::filesystem::remove_all(dossier);
  }

  // A fresh base with these groups and users, each user assigned to its group under "Bidon".
  void Construire(const std::vector<TGroupe>& groupes, const std::vector<TCompte>& comptes, int profilsAvant) {
    // SetUp builds two bases in a row, so the previous one is closed first and nothing of it
    // remains in the second.
    FinaliserBaseUtilisateurs();
    InitialiserBaseUtilisateursModule();
    DonnerCrochetsBaseUtilisateurs() = {};
    DefinirPurgeUtilisateurs(true);
    TypeProfilRadirir p;
    for (int i = 0; i < profilsAvant; ++i) {  // so that the files' identifiers differ
      InitialiserProfilRadirir(p);
      p.Nom.Ecrire("Autre" + std::to_string(i));
      p.NomCourt.Ecrire("A" + std::to_string(i));
      ASSERT_TRUE(CreerProfilRadirir(p));
    }
    InitialiserProfilRadirir(p);
    p.Nom.Ecrire(NomProfilParDefaut);
    p.NomCourt.Ecrire(NomProfilParDefaut);
    ASSERT_TRUE(CreerProfilRadirir(p));
    // The ident depends on how many profiles were created before, two in the file's base and none
    // in the server's. It is therefore looked up by name.
    const uint32_t profil = DonnerIdentProfilRadirir(NomProfilParDefaut);
    for (const TGroupe& g : groupes) {
      ASSERT_TRUE(CreerGroupe(g.nom));
      // Creation leaves the new group current. Its record is copied, given its kind and rights,
      // then saved.
      TypeGroupeUtilisateurs r = DonnerGroupeCourant();
      r.Genre = g.genre;
      r.Droits = TypeEnsembleDroits{};
      for (uint8_t d : g.droits) AjouterDroitEnsemble(r.Droits, d);
      ASSERT_TRUE(ModifierGroupe(r));
    }
    for (const TCompte& c : comptes) {
      ASSERT_TRUE(CreerUtilisateur(c.code));
      TypeUtilisateur u = DonnerUtilisateurCourant();
      u.Nom.Ecrire(c.nom);
      ASSERT_TRUE(ModifierUtilisateur(u));
      ASSERT_TRUE(RechercherGroupeParNom(c.groupe));
      TypeAffectationUtilisateur a{};
      a.IdentProfil = profil;
      a.IdentGroupe = DonnerGroupeCourant().Ident;
      a.IdentUtilisateur = u.Ident;
      // The supervisor gets no assignment here, though its group must still exist for the search
      // above to succeed.
      if (c.code != "SPR") {
        ASSERT_TRUE(CreerAffectation(a)) << c.code;
      }
    }
  }

  static std::string NomUtilisateur(const std::string& code) {
    return RechercherUtilisateurParCode(code) ? DonnerUtilisateurCourant().Nom.Lire() : "(absent)";
  }
  // The name of the user's group under the server profile, "-" when none.
  static std::string GroupeDe(const std::string& code) {
    if (!RechercherUtilisateurParCode(code)) return "(absent)";
    // Success leaves the user's group current, which is what the next line reads. Both the current
    // user and the current group are moved by this helper.
    if (!DonnerGroupeUtilisateurPourProfil(DonnerIdentProfilRadirir(NomProfilParDefaut))) return "-";
    return DonnerGroupeCourant().Nom.Lire();
  }
  static std::set<int> Droits(const std::string& groupe) {
    std::set<int> r;
    // -1 is no right, so a missing group cannot be confused with a group that has an empty set.
    if (!RechercherGroupeParNom(groupe)) return {-1};
    for (int n = 0; n < 256; ++n)
      if (EstDroitDansEnsemble(DonnerGroupeCourant().Droits, static_cast<uint8_t>(n))) r.insert(n);
    return r;
  }
  static uint32_t NombreUtilisateurs() {
    uint32_t n = 0;
    ParcourirUtilisateurs([&] {
      ++n;
      // Returning false lets the walk continue to the last user; the count depends on it.
      return false;
    });
    return n;
  }
};

TEST_F(RecuperationUtilisateurs, AddOnlyAddsMissingRecordsAndChangesNone) {
  TBilanRecuperation bilan;
  ASSERT_TRUE(RecupererUtilisateurs(fichier, {.Ajouter = true, .MettreAJour = false}, bilan));
  // The file has four groups. Administration and Profs match groups here, the latter without
  // regard to case, which leaves Vie scolaire and Surveillance to add.
  EXPECT_EQ(bilan.GroupesAjoutes, 2);
  EXPECT_EQ(bilan.GroupesModifies, 0);
  // BBB and CCC are the only users of the file that this base lacks.
  EXPECT_EQ(bilan.UtilisateursAjoutes, 2);
  EXPECT_EQ(bilan.UtilisateursModifies, 0);
  // New groups keep the file's kind and rights; existing ones are left as they were.
  ASSERT_TRUE(RechercherGroupeParNom("Vie scolaire"));
  EXPECT_EQ(DonnerGroupeCourant().Genre, 3);
  EXPECT_EQ(Droits("Vie scolaire"), (std::set<int>{95}));
  EXPECT_EQ(Droits("profs"), (std::set<int>{1}));
  ASSERT_TRUE(RechercherGroupeParNom("profs"));
  EXPECT_EQ(DonnerGroupeCourant().Nom.Lire(), "profs");
  // New users come with the file's names; existing users are unchanged.
  EXPECT_EQ(NomUtilisateur("BBB"), "Bruno fichier");
  EXPECT_EQ(NomUtilisateur("AAA"), "Anne");
  EXPECT_EQ(NomUtilisateur("SPR"), "Superviseur");
  EXPECT_EQ(GroupeDe("BBB"), "Vie scolaire");
  // An existing group is not mapped: no assignment of the file to it comes over, not even for
  // a user the restore created.
  EXPECT_EQ(GroupeDe("CCC"), "-");
  EXPECT_EQ(GroupeDe("AAA"), "profs");
  // DDD is in Surveillance in the file, and that group has just been added, yet an existing user
  // keeps its own group when only adding is asked for.
  EXPECT_EQ(GroupeDe("DDD"), "Autres");
  // Five users at the start, plus the two added.
  EXPECT_EQ(NombreUtilisateurs(), 7u);
}

TEST_F(RecuperationUtilisateurs, UpdateOnlyChangesExistingRecordsAndAddsNoUser) {
  TBilanRecuperation bilan;
  ASSERT_TRUE(RecupererUtilisateurs(fichier, {.Ajouter = false, .MettreAJour = true}, bilan));
  // "Surveillance" comes because one of its users (DDD) exists here; "Vie scolaire" does not.
  EXPECT_EQ(bilan.GroupesAjoutes, 1);
  EXPECT_EQ(bilan.GroupesModifies, 1);  // "profs" matched without case; the administration group never
  EXPECT_EQ(bilan.UtilisateursAjoutes, 0);
  EXPECT_EQ(bilan.UtilisateursModifies, 3);  // AAA, DDD and the guest
  // Its only user in the file, BBB, does not exist here and is not created, so nothing calls for
  // the group.
  EXPECT_FALSE(RechercherGroupeParNom("Vie scolaire"));
  EXPECT_EQ(Droits("Profs"), (std::set<int>{17, 18}));
  EXPECT_EQ(Droits("Administration"), (std::set<int>{1}));
  EXPECT_EQ(NomUtilisateur("AAA"), "Anne fichier");
  EXPECT_EQ(NomUtilisateur("DDD"), "Denis fichier");
  EXPECT_EQ(NomUtilisateur("SPR"), "Superviseur");
  EXPECT_EQ(NomUtilisateur("BBB"), "(absent)");
  EXPECT_EQ(GroupeDe("DDD"), "Surveillance");
  // The base spelled this group profs. The update also took over the file's spelling, which the
  // search without case in Droits would not reveal.
  EXPECT_EQ(GroupeDe("AAA"), "Profs");
  // EEE is absent from the file, so its assignment is not touched.
  EXPECT_EQ(GroupeDe("EEE"), "Autres");
  EXPECT_EQ(NombreUtilisateurs(), 5u);
}

TEST_F(RecuperationUtilisateurs, BothOptionsTwice) {
  TBilanRecuperation bilan;
  // Empty options stand for adding and updating together, as the counts of both kinds show.
  ASSERT_TRUE(RecupererUtilisateurs(fichier, {}, bilan));
  EXPECT_EQ(bilan.GroupesAjoutes, 2);
  EXPECT_EQ(bilan.UtilisateursAjoutes, 2);
  // Contrast with adding alone, where CCC ended with no group: here the matched group is mapped,
  // so the file's assignment comes over.
  EXPECT_EQ(GroupeDe("CCC"), "Profs");
  EXPECT_EQ(GroupeDe("DDD"), "Surveillance");
  ASSERT_TRUE(RecupererUtilisateurs(fichier, {}, bilan));
  // The same summary object held 2 after the first run. Reading 0 shows that each run counts anew,
  // and that the records added before are now found as existing ones.
  EXPECT_EQ(bilan.GroupesAjoutes, 0);
  EXPECT_EQ(bilan.UtilisateursAjoutes, 0);
  // Profs, Vie scolaire and Surveillance.
  EXPECT_EQ(bilan.GroupesModifies, 3);       // all matched groups but the administration group
  // AAA, BBB, CCC, DDD and the guest.
  EXPECT_EQ(bilan.UtilisateursModifies, 5);  // all matched users but the supervisor
  EXPECT_EQ(NomUtilisateur("SPR"), "Superviseur");
}

TEST_F(RecuperationUtilisateurs, RefusedFilesChangeNothing) {
  TBilanRecuperation bilan;
  EXPECT_FALSE(RecupererUtilisateurs(dossier + "/Absent.Profils", {}, bilan));
  // Each refusal shows one message, so the total rises by one at each step of this test.
  EXPECT_EQ(afficheur.messages.size(), 1u);
  std::ofstream(dossier + "/Abime.Profils", std::ios::binary) << std::string("\x07\x00\x00", 3);
  EXPECT_FALSE(RecupererUtilisateurs(dossier + "/Abime.Profils", {}, bilan));
  EXPECT_EQ(afficheur.messages.size(), 2u);
  // The base still has its original users after both a missing and a truncated file, so a failed
  // read leaves the server's base in place.
  EXPECT_EQ(NombreUtilisateurs(), 5u);
  EXPECT_EQ(NomUtilisateur("AAA"), "Anne");
  EXPECT_EQ(bilan.GroupesAjoutes + bilan.UtilisateursAjoutes + bilan.GroupesModifies + bilan.UtilisateursModifies, 0);

  // At least one of the two options must be chosen for the dialog to close.
  EXPECT_FALSE(PeutFermerDialogueRecuperation({.Ajouter = false, .MettreAJour = false}));
  EXPECT_EQ(afficheur.messages.size(), 3u);
  EXPECT_TRUE(PeutFermerDialogueRecuperation({.Ajouter = false, .MettreAJour = true}));
  EXPECT_FALSE(EstFichierEnCoursDUtilisation(fichier));
  // A file that does not exist is reported as in use too, so true does not prove that another
  // program holds it.
  EXPECT_TRUE(EstFichierEnCoursDUtilisation(dossier + "/Absent.Profils"));
}

TEST_F(RecuperationUtilisateurs, Summary) {
  // No group added but users modified: the summary begins with a line break.
  const std::string t = ComposerBilanRecuperation({.GroupesAjoutes = 0, .GroupesModifies = 1,
                                                   .UtilisateursAjoutes = 0, .UtilisateursModifies = 2});
  // A search from the end limited to position 0 tests for a prefix: the text must begin with the
  // line break and the count of modified groups.
  EXPECT_EQ(t.rfind("\r\n1 ", 0), 0u) << t;
  EXPECT_NE(t.find("\r\n2 "), std::string::npos) << t;
  const std::string u = ComposerBilanRecuperation({.GroupesAjoutes = 3, .GroupesModifies = 0,
                                                   .UtilisateursAjoutes = 1, .UtilisateursModifies = 0});
  EXPECT_EQ(u.rfind("3 ", 0), 0u) << u;
  // The only line break is directly followed by the count of added users. Two failed searches
  // would also be equal, which the count of one break below rules out.
  EXPECT_EQ(u.find("\r\n1 "), u.find("\r\n"));
  // Counts of zero produce no line, so two nonzero counts give two lines and a single break.
  EXPECT_EQ(std::count(u.begin(), u.end(), '\n'), 1);
}

}  // namespace
}  // namespace korvale
