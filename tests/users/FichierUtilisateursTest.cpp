#include "users/FichierUtilisateurs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "database/xi/Xi.h"
#include "foundation/objects/Exception.h"
#include "foundation/system/BCFile.h"
#include "netbase/FichierReseau.h"
#include "foundation/values/Octets.h"
#include "users/ModuleUtilisateurs.h"
#include "users/MotDePasse.h"
#include "users/UtilisateursParDefaut.h"
#include "tests/users/BaseUtilisateursDeTest.h"

namespace korvale {
namespace {

using octets_le::EcrireU32;
using octets_le::LireU32;

class FichierUtilisateurs : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::RepartirBaseUtilisateursVide();
    InstallerUtilisateursParDefaut();
    InitialiserBaseUtilisateurs("");
    char modele[] = "/tmp/korvale-users-XXXXXX";
    ASSERT_NE(::mkdtemp(modele), nullptr);
    dossier = modele;
    DefinirNomFichierUtilisateurs(dossier + "/" + NomFichierUtilisateursDefaut);
  }
  void TearDown() override {
    FermerFichierUtilisateurs();
    essai::FermerBaseUtilisateursDeTest();
    std::filesystem::remove_all(dossier);
  }
  static uint32_t Nombre(PXi h) { return DonnerNombreArticlesXi(h); }
  static std::string Contenu() {
    std::string c;
    TFile::LireContenu(DonnerNomFichierUtilisateurs(), c);
    return c;
  }
  static std::string Codes() {
    std::string s;
    ParcourirUtilisateurs([&] {
      s += DonnerUtilisateurCourant().Code.Lire() + " ";
      return false;
    });
    return s;
  }
  std::string dossier;
};

// A section head, its records, its end mark.
std::string Section(uint32_t version, uint32_t compteur, const std::vector<std::string>& enregistrements,
                    uint32_t marque) {
  std::string s(12, '\0');
  EcrireU32(reinterpret_cast<uint8_t*>(s.data()), version);
  EcrireU32(reinterpret_cast<uint8_t*>(s.data()) + 4, static_cast<uint32_t>(enregistrements.size()));
  EcrireU32(reinterpret_cast<uint8_t*>(s.data()) + 8, compteur);
  for (const std::string& e : enregistrements) s += e;
  std::string m(4, '\0');
  EcrireU32(reinterpret_cast<uint8_t*>(m.data()), marque);
  return s + m;
}

void Texte(std::string& r, size_t offset, const std::string& t) {
  r[offset] = static_cast<char>(t.size());
  r.replace(offset + 1, t.size(), t);
}

std::string UtilisateurV1(uint32_t ident, const std::string& code, const std::string& nom, const std::string& mdp) {
  std::string r(80, '\0');
  EcrireU32(reinterpret_cast<uint8_t*>(r.data()), ident);
  Texte(r, 4, nom);
  Texte(r, 37, code);
  r.replace(41, 16, TMotDePasse(mdp).DonnerValeurCodee());
  r[79] = 1;
  return r;
}

std::string GroupeV1(uint32_t ident, const std::string& nom, uint8_t genre) {
  std::string r(72, '\0');
  EcrireU32(reinterpret_cast<uint8_t*>(r.data()), ident);
  Texte(r, 4, nom);
  r[37] = static_cast<char>(genre);
  r[38] = 0x06;  // rights 1 and 2
  return r;
}

TEST_F(FichierUtilisateurs, EmptyFileGivesTheDefaultBaseWrittenInCurrentVersions) {
  std::string erreur;
  ASSERT_TRUE(LireFichierUtilisateurs(nullptr, erreur)) << erreur;
  const TTablesUtilisateurs& t = DonnerTablesUtilisateurs();
  EXPECT_EQ(Codes(), "SPR INV CE SU CO IF CC ENT ");
  EXPECT_EQ(Nombre(t.Groupes), 8u);
  EXPECT_EQ(Nombre(t.Profils), 1u);
  EXPECT_EQ(Nombre(t.Affectations), 8u);
  ASSERT_TRUE(RechercherGroupeAdministration());
  EXPECT_EQ(DonnerGroupeCourant().Genre, GG_Administration);
  ASSERT_TRUE(RechercherGroupeParNom("Divers"));
  EXPECT_EQ(DonnerGroupeCourant().Genre, GG_SaisieAbsence);
  EXPECT_TRUE(DonnerGroupeCourant().Droits == DonnerDroitsGroupeParDefaut("Divers"));
  ASSERT_TRUE(RechercherUtilisateurParCodeBase("SU"));
  ASSERT_TRUE(DonnerGroupeUtilisateurPourProfil(DonnerIdentProfilRadirir("Bidon")));
  EXPECT_EQ(DonnerGroupeCourant().Nom.Lire(), "Surveillants");
  ASSERT_TRUE(RechercherUtilisateurParCodeBase("ENT"));
  EXPECT_EQ(DonnerUtilisateurCourant().ModifMotDePasse, 1);
  EXPECT_FALSE(EstMotDePasseSuperviseurDefini());

  // Every default group with its kind and rights, and every account in its group under "Bidon".
  const uint32_t bidon = DonnerIdentProfilRadirir("Bidon");
  ASSERT_NE(bidon, 0u);
  ASSERT_TRUE(RechercherProfilRadirirParIdent(bidon));
  EXPECT_EQ(DonnerProfilCourant().Nom.Lire(), "Bidon");
  const struct {
    const char* nom;
    uint8_t genre;
  } groupes[] = {{"CPE", GG_Modification},          {"Surveillants", GG_Modification},
                 {"Conseillers d'orientation", GG_Modification}, {"Encadrement social", GG_Modification},
                 {"Infirmier(e)", GG_Modification}, {"Conseil de classe", GG_Modification},
                 {"Divers", GG_SaisieAbsence}};
  for (const auto& g : groupes) {
    ASSERT_TRUE(RechercherGroupeParNom(g.nom)) << g.nom;
    EXPECT_EQ(DonnerGroupeCourant().Genre, g.genre) << g.nom;
    EXPECT_TRUE(DonnerGroupeCourant().Droits == DonnerDroitsGroupeParDefaut(g.nom)) << g.nom;
  }
  const struct {
    const char *code, *nom, *groupe;
  } comptes[] = {{"SPR", nullptr, nullptr}, {"INV", nullptr, nullptr}, {"ENT", "", nullptr},
                 {"CE", "CPE", "CPE"}, {"SU", "Surveillants", "Surveillants"},
                 {"CO", "Conseiller d'orientation", "Conseillers d'orientation"},
                 {"IF", "Infirmier(e)", "Infirmier(e)"}, {"CC", "Conseil de classe", "Conseil de classe"}};
  for (const auto& c : comptes) {
    ASSERT_TRUE(RechercherUtilisateurParCodeBase(c.code)) << c.code;
    if (c.nom) {
      EXPECT_EQ(DonnerUtilisateurCourant().Nom.Lire(), c.nom) << c.code;
    }
    ASSERT_TRUE(DonnerGroupeUtilisateurPourProfil(bidon)) << c.code;
    if (c.groupe) {
      EXPECT_EQ(DonnerGroupeCourant().Nom.Lire(), c.groupe) << c.code;
    } else {
      EXPECT_EQ(DonnerGroupeCourant().Genre, GG_Administration) << c.code;
    }
  }

  // The file now holds the four sections in versions 4, 7, 7, 1.
  const std::string c = Contenu();
  const auto* o = reinterpret_cast<const uint8_t*>(c.data());
  size_t p = 0;
  const uint32_t versions[] = {4, 7, 7, 1}, tailles[] = {456, 112, 76, 16}, marques[] = {555, 666, 666, 555};
  for (int s = 0; s < 4; ++s) {
    ASSERT_LE(p + 12, c.size());
    EXPECT_EQ(LireU32(o + p), versions[s]);
    const uint32_t n = LireU32(o + p + 4);
    p += 12 + size_t(n) * tailles[s];
    EXPECT_EQ(LireU32(o + p), marques[s]);
    p += 4;
  }
  EXPECT_EQ(p, c.size());
}

TEST_F(FichierUtilisateurs, DeletingSurveillantsCascadesAndARestartKeepsSUAway) {
  std::string erreur;
  ASSERT_TRUE(LireFichierUtilisateurs(nullptr, erreur)) << erreur;
  ASSERT_TRUE(RechercherUtilisateurParCodeBase("SU"));
  const uint32_t su = DonnerUtilisateurCourant().Ident;
  ASSERT_TRUE(DonnerGroupeUtilisateurPourProfil(DonnerIdentProfilRadirir("Bidon")));
  const uint32_t groupe = DonnerGroupeCourant().Ident;
  // The deletions, in the order they are told: the group, its assignment, then the account.
  std::vector<std::string> ordre;
  uint32_t affectation = 0;
  const uint32_t jetons[] = {
      AbonnerChangementsGroupesUtilisateurs([&](TypeGenreModif c, uint32_t id, TypePointeurGroupeUtilisateurs) {
        if (c == GM_Suppression) ordre.push_back("groupe " + std::to_string(id));
      }),
      AbonnerChangementsAffectationsUtilisateurs(
          [&](TypeGenreModif c, uint32_t id, TypePointeurAffectationUtilisateur) {
            if (c == GM_Suppression) ordre.push_back("affectation"), affectation = id;
          }),
      AbonnerChangementsUtilisateurs([&](TypeGenreModif c, uint32_t id, TypePointeurUtilisateur) {
        if (c == GM_Suppression) ordre.push_back("utilisateur " + std::to_string(id));
      })};
  ASSERT_TRUE(RechercherGroupeParNom("Surveillants"));
  ASSERT_TRUE(SupprimerGroupeCourant(true));
  DesabonnerChangementsGroupesUtilisateurs(jetons[0]);
  DesabonnerChangementsAffectationsUtilisateurs(jetons[1]);
  DesabonnerChangementsUtilisateurs(jetons[2]);
  EXPECT_EQ(ordre, (std::vector<std::string>{"groupe " + std::to_string(groupe), "affectation",
                                             "utilisateur " + std::to_string(su)}));
  EXPECT_NE(affectation, 0u);
  EXPECT_FALSE(EstUtilisateurAffecte(su));
  EXPECT_FALSE(RechercherUtilisateurParCodeBase("SU"));
  // The file on disk already has neither.
  TBaseUtilisateurs disque;
  ASSERT_TRUE(disque.Charger(DonnerNomFichierUtilisateurs(), nullptr, erreur)) << erreur;
  EXPECT_EQ(disque.RechercherUtilisateur(su).Ident, 0u);
  // Restart: the group comes back with its default rights, SU stays away, CE deleted stays away.
  ASSERT_TRUE(RechercherUtilisateurParCodeBase("CE"));
  ASSERT_TRUE(SupprimerUtilisateurCourant(true));
  InitialiserBaseUtilisateurs("");
  ASSERT_TRUE(LireFichierUtilisateurs(nullptr, erreur)) << erreur;
  ASSERT_TRUE(RechercherGroupeParNom("Surveillants"));
  EXPECT_TRUE(DonnerGroupeCourant().Droits == DonnerDroitsGroupeParDefaut("Surveillants"));
  EXPECT_FALSE(RechercherUtilisateurParCodeBase("SU"));
  EXPECT_FALSE(RechercherUtilisateurParCodeBase("CE"));
}

TEST_F(FichierUtilisateurs, MovingENTIsUndoneAtTheNextLoad) {
  std::string erreur;
  ASSERT_TRUE(LireFichierUtilisateurs(nullptr, erreur)) << erreur;
  const uint32_t bidon = DonnerIdentProfilRadirir("Bidon");
  ASSERT_TRUE(RechercherUtilisateurParCodeBase("ENT"));
  const uint32_t ent = DonnerUtilisateurCourant().Ident;
  EXPECT_TRUE(EstSuperviseurOuInvite());  // protected as a special account
  ASSERT_TRUE(RechercherGroupeParNom("Divers"));
  ASSERT_TRUE(AffecterUtilisateur(ent, DonnerGroupeCourant().Ident, bidon));
  InitialiserBaseUtilisateurs("");
  ASSERT_TRUE(LireFichierUtilisateurs(nullptr, erreur)) << erreur;
  ASSERT_TRUE(RechercherUtilisateurParIdent(ent));
  ASSERT_TRUE(DonnerGroupeUtilisateurPourProfil(bidon));
  EXPECT_EQ(DonnerGroupeCourant().Genre, GG_Administration);
}

TEST_F(FichierUtilisateurs, RoundTripKeepsRecordsCountersAndPasswords) {
  std::string erreur;
  ASSERT_TRUE(LireFichierUtilisateurs(nullptr, erreur)) << erreur;
  ASSERT_TRUE(CreerUtilisateur("DUP"));
  TypeUtilisateur u = DonnerUtilisateurCourant();
  u.Nom.Ecrire("Dupont");
  u.Libelle.Ecrire("Prof");
  std::memcpy(u.MotDePasse, TMotDePasse("Motdepasse1").DonnerValeurCodee().data(), 16);
  ASSERT_TRUE(ModifierUtilisateur(u));
  ASSERT_TRUE(CreerGroupe("Profs"));
  ASSERT_TRUE(AffecterUtilisateur(u.Ident, DonnerGroupeCourant().Ident, DonnerIdentProfilRadirir("Bidon")));
  ASSERT_TRUE(CreerUtilisateur("TMP"));
  ASSERT_TRUE(SupprimerUtilisateurCourant(true));  // consumes an identifier
  const uint32_t compteur = DonnerTablesUtilisateurs().CompteurUtilisateurs;
  const std::string avant = Contenu();

  InitialiserBaseUtilisateurs("");
  ASSERT_TRUE(LireFichierUtilisateurs(nullptr, erreur)) << erreur;
  // Rewritten with the same records; the creations tried for the built-in accounts ("SPR",
  // "INV", "ENT" already there) still consume their identifiers, so the counter only grows.
  EXPECT_EQ(Contenu().size(), avant.size());
  EXPECT_EQ(DonnerTablesUtilisateurs().CompteurUtilisateurs, compteur + 3);
  ASSERT_TRUE(RechercherUtilisateurParCodeBase("dup"));
  EXPECT_EQ(DonnerUtilisateurCourant().Nom.Lire(), "Dupont");
  EXPECT_EQ(DonnerUtilisateurCourant().Libelle.Lire(), "Prof");
  EXPECT_EQ(DonnerMotDePasseUtilisateurCourant(), "Motdepasse1");
  ASSERT_TRUE(DonnerGroupeUtilisateurPourProfil(DonnerIdentProfilRadirir("Bidon")));
  EXPECT_EQ(DonnerGroupeCourant().Nom.Lire(), "Profs");
}

TEST_F(FichierUtilisateurs, TheServedFileIsHeldAgainstOtherWriters) {
  std::string erreur;
  ASSERT_TRUE(LireFichierUtilisateurs(nullptr, erreur)) << erreur;
  auto ouvrir = [](uint8_t mode) {
    TFichierReseau f(DonnerNomFichierUtilisateurs(), false, false, false, nullptr, mode);
  };
  EXPECT_THROW(ouvrir(GOF_LectureEcriture), EFOpenError);
  EXPECT_NO_THROW(ouvrir(GOF_LectureSeule));
  ASSERT_TRUE(CreerUtilisateur("NEW"));  // saved: the new file is held again
  EXPECT_TRUE(DonnerErreurFichierUtilisateurs().empty());
  EXPECT_THROW(ouvrir(GOF_LectureEcriture), EFOpenError);
  FermerFichierUtilisateurs();
  EXPECT_NO_THROW(ouvrir(GOF_LectureEcriture));
}

TEST_F(FichierUtilisateurs, TruncatedFileIsRefusedAndLeftUntouched) {
  std::string erreur;
  ASSERT_TRUE(LireFichierUtilisateurs(nullptr, erreur)) << erreur;
  ASSERT_TRUE(CreerUtilisateur("ABC"));
  const std::string entier = Contenu();
  const std::string codes = Codes();
  for (size_t n = 1; n < entier.size(); ++n) {
    std::ofstream(DonnerNomFichierUtilisateurs(), std::ios::binary | std::ios::trunc) << entier.substr(0, n);
    EXPECT_FALSE(LireFichierUtilisateurs(nullptr, erreur)) << n;
    ASSERT_FALSE(erreur.empty());
    ASSERT_EQ(Contenu(), entier.substr(0, n)) << n;
    ASSERT_EQ(Codes(), codes) << n;  // the base in memory is untouched too
    EXPECT_FALSE(EnregistrerBaseUtilisateurs());  // no save after a refused read
  }
  // Bytes after the fourth section are ignored.
  ASSERT_TRUE(TFile::RemplacerContenu(DonnerNomFichierUtilisateurs(), entier + "reste"));
  InitialiserBaseUtilisateurs("");
  ASSERT_TRUE(LireFichierUtilisateurs(nullptr, erreur)) << erreur;
  EXPECT_EQ(Codes(), codes);
}

TEST_F(FichierUtilisateurs, MalformedSectionsAreRefused) {
  std::string erreur;
  const std::string profils = Section(4, 0, {}, 555);
  // Unknown versions, a count beyond the data.
  for (const std::string& c : {Section(9, 0, {}, 555), profils + Section(5, 0, {}, 666),
                               profils + Section(1, 0, {std::string(80, '\0')}, 666).substr(0, 90),
                               profils + Section(7, 0, {}, 666) + Section(7, 0, {}, 666) + Section(2, 0, {}, 555)}) {
    EXPECT_FALSE(ChargerBaseUtilisateurs(c, nullptr, erreur));
    EXPECT_FALSE(erreur.empty());
  }
  std::string enorme = profils + Section(7, 0, {}, 666);
  EcrireU32(reinterpret_cast<uint8_t*>(enorme.data()) + profils.size() + 4, 0xFFFFFFFFu);
  EXPECT_FALSE(ChargerBaseUtilisateurs(enorme, nullptr, erreur));
}

TEST_F(FichierUtilisateurs, OlderVersionsAreConverted) {
  std::vector<std::pair<uint32_t, std::vector<uint8_t>>> conversions;
  TConversionDroits conversion = [&](uint32_t v, TypeDroitsGroupe& d) {
    conversions.push_back({v, std::vector<uint8_t>(d.begin(), d.end())});
    AjouterDroitEnsemble(d, 200);
  };
  std::string profil(372, '\0');
  EcrireU32(reinterpret_cast<uint8_t*>(profil.data()), 3);
  Texte(profil, 4, "Bidon");
  profil[38] = 42;  // short name from a 16-bit number
  profil[368] = 7;
  const std::string c =
      Section(1, 3, {profil}, 555) +
      Section(1, 20,
              {UtilisateurV1(10, "ABC", "Nom", "pw"), UtilisateurV1(11, "abc", "Double", "x"),
               UtilisateurV1(0, "ZER", "", "x"), UtilisateurV1(12, "SPR", "Pas le nom", "Secret99")},
              666) +
      Section(2, 5, {GroupeV1(1, "Admin", 1), GroupeV1(2, "Modif", 2), GroupeV1(3, "Consult", 3)}, 666);
  std::string erreur;
  ASSERT_TRUE(ChargerBaseUtilisateurs(c, conversion, erreur)) << erreur;
  ASSERT_TRUE(RechercherUtilisateurParCodeBase("ABC"));
  EXPECT_EQ(DonnerUtilisateurCourant().Nom.Lire(), "Nom");
  EXPECT_EQ(DonnerUtilisateurCourant().Login.Lire(), "ABC");
  EXPECT_EQ(DonnerMotDePasseUtilisateurCourant(), "pw");
  EXPECT_FALSE(RechercherUtilisateurParIdent(11));  // the second "abc" is dropped
  EXPECT_FALSE(RechercherUtilisateurParCodeBase("ZER"));
  ASSERT_TRUE(RechercherUtilisateurParCodeBase("SPR"));
  EXPECT_NE(DonnerUtilisateurCourant().Nom.Lire(), "Pas le nom");
  EXPECT_TRUE(EstMotDePasseSuperviseurDefini());
  ASSERT_TRUE(RechercherGroupeParNom("Modif"));
  EXPECT_EQ(DonnerGroupeCourant().Genre, GG_Modification);
  EXPECT_EQ(DonnerGroupeCourant().NombreTransmis, 900u);
  EXPECT_TRUE(EstDroitDansEnsemble(DonnerGroupeCourant().Droits, 200));
  ASSERT_TRUE(RechercherGroupeParNom("Consult"));
  EXPECT_EQ(DonnerGroupeCourant().Genre, GG_Consultation);
  ASSERT_TRUE(RechercherGroupeParNom("Admin"));
  EXPECT_EQ(DonnerGroupeCourant().Genre, GG_Administration);
  EXPECT_EQ(conversions.size(), 3u);
  EXPECT_EQ(conversions[0].first, 2u);
  ASSERT_TRUE(RechercherProfilRadirirParNom("Bidon"));
  EXPECT_EQ(DonnerProfilCourant().NomCourt.Lire(), "42");
  EXPECT_EQ(DonnerProfilCourant().OctetsTransmis[0], 7);
  // The counter read (20), then "SPR" tried (exists), "INV" and "ENT" created; no user is purged
  // by a load.
  EXPECT_EQ(DonnerTablesUtilisateurs().CompteurUtilisateurs, 23u);
  EXPECT_TRUE(RechercherUtilisateurParCodeBase("ABC"));
}

TEST_F(FichierUtilisateurs, DamagedContentNeverCrashes) {
  std::string erreur;
  ASSERT_TRUE(ChargerBaseUtilisateurs(std::string(), nullptr, erreur)) << erreur;
  const std::string valide = EcrireSectionsUtilisateurs();
  std::mt19937 alea(1234);
  for (int essai = 0; essai < 500; ++essai) {
    std::string c = valide;
    for (int k = 0; k < 1 + essai % 8; ++k) c[alea() % c.size()] = static_cast<char>(alea());
    if (essai % 5 == 0) c.resize(alea() % c.size());
    FinaliserBaseUtilisateurs();
    InitialiserBaseUtilisateursModule();
    ChargerBaseUtilisateurs(c, nullptr, erreur);  // refused or loaded, never a crash
  }
}

TEST_F(FichierUtilisateurs, CounterIsRaisedToTheHighestIdentifier) {
  const std::string c = Section(4, 0, {}, 555) + Section(1, 2, {UtilisateurV1(50, "ABC", "N", "pw")}, 666) +
                        Section(7, 0, {}, 666) + Section(1, 0, {}, 555);
  std::string erreur;
  ASSERT_TRUE(ChargerBaseUtilisateurs(c, nullptr, erreur)) << erreur;
  ASSERT_TRUE(CreerUtilisateur("NEW"));
  EXPECT_GT(DonnerUtilisateurCourant().Ident, 50u);
}

TEST_F(FichierUtilisateurs, PrivateCopyLeavesTheServerBaseAlone) {
  std::string erreur;
  ASSERT_TRUE(LireFichierUtilisateurs(nullptr, erreur)) << erreur;
  const std::string autre = dossier + "/autre.Profils";
  ASSERT_TRUE(TFile::RemplacerContenu(autre, Section(4, 0, {}, 555) +
                                                 Section(1, 0, {UtilisateurV1(5, "XYZ", "Autre", "pw")}, 666) +
                                                 Section(7, 0, {}, 666) + Section(1, 0, {}, 555)));
  int notifications = 0;
  const uint32_t jeton = AbonnerChangementsUtilisateurs([&](TypeGenreModif, uint32_t, TypePointeurUtilisateur) { ++notifications; });
  const std::string avant = Contenu(), codes = Codes();
  {
    TBaseUtilisateurs copie;
    ASSERT_TRUE(copie.Charger(autre, nullptr, erreur)) << erreur;
    EXPECT_EQ(copie.RechercherUtilisateur(5).Code.Lire(), "XYZ");
    EXPECT_EQ(copie.DonnerUtilisateur(1).Ident, 5u);
    EXPECT_EQ(copie.DonnerUtilisateur(999).Ident, 0u);
    EXPECT_GE(copie.DonnerNombreGroupes(), 8u);
    TBaseUtilisateurs manquante;
    EXPECT_FALSE(manquante.Charger(dossier + "/absent", nullptr, erreur));
  }
  EXPECT_EQ(notifications, 0);
  EXPECT_EQ(Codes(), codes);
  EXPECT_EQ(Contenu(), avant);
  EXPECT_FALSE(RechercherUtilisateurParCodeBase("XYZ"));
  DesabonnerChangementsUtilisateurs(jeton);
}

}  // namespace
}  // namespace korvale
