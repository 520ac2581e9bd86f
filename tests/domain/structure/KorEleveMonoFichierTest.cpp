#include "domain/structure/KorEleveMonoFichier.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "domain/reference/KorLienParente.h"
#include "domain/structure/KorAutorisationProfesseur.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveParcours.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/values/Octets.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "tests/domain/structure/EleveDeTest.h"
#include "tests/domain/structure/EnumerationDeTest.h"
#include "users/DroitsSession.h"
#include "users/Login.h"

namespace korvale {
namespace {

const TypeVersion VERSION_MONO_ELEVE{"", 10, 0, 0, 20};

class EleveMonoFichier : public essai::Eleve {
 protected:
  void AvantBase() override {
    InitialiserLienParente();
    InitialiserProfesseur();
  }
  void TearDown() override {
    DefinirBaseRestreinteProfesseur(false);
    DefinirModeFichierProfesseur(false);
    DetruireCorrespondances();
    ModifierProfesseurConnecte(0);
    SuivreDroitsUtilisateurConnecte();
    OptionsChargementEleves() = {};
    essai::Eleve::TearDown();
    for (uint32_t famille : {0x110000u, 0x120000u, 0x6A0000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  const TTableMonoFichier& Mono() { return *DonnerTableMonoFichier(".ELE"); }
  // Every student written, the table emptied, and the bytes read back.
  std::string EcrireEtRelire() {
    TFluxMemoire flux;
    EXPECT_TRUE(Mono().Ecrire(flux, nullptr));
    const std::string octets(flux.Donnees().begin(), flux.Donnees().end());
    Mono().Vider();
    TFluxMemoire relu(octets);
    Mono().Lire(relu, int32_t(octets.size() / (EstBaseRestreinteProfesseur() ? 544 : 688)), VERSION_MONO_ELEVE);
    return octets;
  }
};

// A kinship-link record number that names no record: converted as a reference it would be lost.
constexpr uint32_t LIEN_SANS_ARTICLE = 200;

TEST_F(EleveMonoFichier, AFullRecordReadsBackWhateverItDoesNotCarryBlank) {
  TArticleEleve a = Modele("DUPONT", "Jean", 39000);
  a.Prenom2.Ecrire("Pierre");
  a.Adresse1.Ecrire("3 rue Haute");
  a.Ville.Ecrire("Lyon");
  a.PaysAdresse = 5;
  a.Portable.Ecrire("0612345678");
  a.DebutScolariteCourante = 45000;
  a.ELENOET = 77;
  a.Responsables = 9;
  a.NiveauASSR = 2;
  a.NiveauB2I = 1;
  a.CodeRNE.Ecrire("0691234A");
  a.TitulaireAFPS = 1;
  a.Cantine[2] = 3;
  a.DossierMedical = 8;
  a.Provenance = 6;
  a.MotifSortie = 5;
  a.IdentSconetT = 44;
  a.Login.Ecrire(TLogin::CoderTexte("JDUPONT"));
  const uint32_t ident = Creer(a);
  ASSERT_NE(ident, 0u);
  ASSERT_TRUE(MarquerEleve(1));
  const TArticleEleve avant = Lire(ident);

  const std::string octets = EcrireEtRelire();
  ASSERT_EQ(octets.size(), 688u);
  const auto* f = reinterpret_cast<const uint8_t*>(octets.data());
  EXPECT_EQ(octets_le::LireU32(f + 328), 5u);                 // the address country's record number
  EXPECT_EQ(f[564], 1);                                       // the selection mark is stored
  EXPECT_EQ(std::count(f + 584, f + 680, 0), 96);             // no login, password or canteen days

  TArticleEleve lu = Lire(ident);
  TArticleEleve vierge;
  InitialiserArticleEleve(vierge);
  // Coded values differ at every coding: compared decoded, then left out.
  EXPECT_EQ(TCustomCodage::DecoderTexte(lu.Login.Lire()), "");
  EXPECT_EQ(TCustomCodage::DecoderTexte(lu.MotDePasse.Lire()), TCustomCodage::DecoderTexte(vierge.MotDePasse.Lire()));
  TArticleEleve attendu = avant;
  attendu.Login = lu.Login;
  attendu.Login2 = lu.Login2;
  attendu.MotDePasse = lu.MotDePasse;
  attendu.MotDePasseChoisi = vierge.MotDePasseChoisi;
  std::memcpy(attendu.Cantine, vierge.Cantine, 7);
  attendu.DossierMedical = attendu.Provenance = attendu.MotifSortie = 0;
  attendu.IdentSconetT = vierge.IdentSconetT;
  attendu.AdhesionTransport = vierge.AdhesionTransport;
  lu.Position = attendu.Position = 0;
  EXPECT_EQ(std::memcmp(&lu, &attendu, sizeof lu), 0);
  EXPECT_EQ(lu.Marque, 1);
}

TEST_F(EleveMonoFichier, KinshipLinksAndTheAddressCountryAreRecordNumbersTakenAsStored) {
  std::vector<uint8_t> f(688, 0);
  octets_le::EcrireU32(f.data(), 30);
  EcrireTexteCourt(f.data() + 4, 25, "LEE");
  octets_le::EcrireU32(f.data() + 328, 5);
  octets_le::EcrireU32(f.data() + 548, LIEN_SANS_ARTICLE);
  f[565] = 1;
  TFluxMemoire flux(std::string(f.begin(), f.end()));
  Mono().Lire(flux, 1, VERSION_MONO_ELEVE);
  const TArticleEleve lu = Lire(30);
  EXPECT_EQ(lu.PaysAdresse, 5u);
  EXPECT_EQ(lu.LienParente1, LIEN_SANS_ARTICLE);  // as a reference it would have been lost
  EXPECT_EQ(lu.MarqueCourant, 1);
}

TEST_F(EleveMonoFichier, ARestrictedCopyLeavesOutTheFamilyAndTakesTheStudentsOffTheRoll) {
  TArticleEleve a = Modele("MARTIN", "Paul");
  a.Prenom2.Ecrire("Jean-Christophe-Marie");
  a.ClassePrecedente = 3;
  a.Responsables = 9;
  a.ELENOET = 77;
  a.Orphelin = 1;
  a.NiveauASSR = 1;
  a.SerieExamen = 2;
  a.TitulaireAFPS = 1;
  const uint32_t ident = Creer(a);
  DefinirBaseRestreinteProfesseur(true);
  EXPECT_EQ(DonnerTailleEleves(3), 3 * 544);
  const std::string octets = EcrireEtRelire();
  ASSERT_EQ(octets.size(), 544u);
  const TArticleEleve lu = Lire(ident);
  EXPECT_EQ(lu.Nom.Lire(), "MARTIN");
  EXPECT_EQ(lu.Prenom2.Lire(), "Jean-Christop");  // cut to 13 characters
  EXPECT_EQ(lu.ClassePrecedente, 0u);
  EXPECT_EQ(lu.Responsables, 0u);
  EXPECT_EQ(lu.ELENOET, 0u);
  EXPECT_EQ(lu.Orphelin, 0);
  EXPECT_EQ(lu.MarqueCourant, 0);
  EXPECT_EQ(lu.NiveauASSR, 1);
  EXPECT_EQ(lu.SerieExamen, 2u);
  EXPECT_EQ(lu.TitulaireAFPS, 1);
}

// With the older bases' enumeration: a legacy status becomes a record of the statuses' table.
class EleveMonoFichierAncien : public EleveMonoFichier {
 protected:
  void AvantBase() override {
    EleveMonoFichier::AvantBase();
    essai::DemarrerEnumerationDeTest();
  }
};

TEST_F(EleveMonoFichierAncien, OlderRecordsReadTheirFieldsAndTranslateTheLegacyStatus) {
  essai::AjouterEnumerationDeTest(7, "Externe", ENUMERATION_STATUT);
  struct Cas {
    bool restreint;
    TypeVersion version;
    uint16_t taille, ine, naissance, entree, rne, statut, marque;
  };
  for (const Cas& c : {Cas{false, {"", 8, 5, 0, 0}, 344, 56, 72, 176, 234, 192, 224},
                       Cas{true, {"", 8, 5, 0, 0}, 176, 56, 80, 136, 166, 0, 0},
                       Cas{true, {"", 9, 5, 0, 0}, 472, 84, 104, 424, 454, 0, 0}}) {
    SCOPED_TRACE(c.taille);
    Mono().Vider();
    DefinirBaseRestreinteProfesseur(c.restreint);
    std::vector<uint8_t> f(c.taille, 0);
    octets_le::EcrireU32(f.data(), 12);
    f[4] = 4;
    std::memcpy(f.data() + 5, "ROUX", 4);
    f[c.ine] = 3;
    std::memcpy(f.data() + c.ine + 1, "INE", 3);
    octets_le::EcrireDouble(f.data() + c.naissance, 38000);
    octets_le::EcrireDouble(f.data() + c.entree, 44000);
    f[c.rne] = 2;
    std::memcpy(f.data() + c.rne + 1, "69", 2);
    if (c.statut != 0) octets_le::EcrireU32(f.data() + c.statut, 7);
    if (c.marque != 0) f[c.marque + 1] = 1;  // the current-roll mark
    TFluxMemoire flux(std::string(f.begin(), f.end()));
    Mono().Lire(flux, 1, c.version);
    const TArticleEleve lu = Lire(12);
    EXPECT_EQ(lu.Nom.Lire(), "ROUX");
    EXPECT_EQ(lu.INE.Lire(), "INE");
    EXPECT_EQ(lu.DateNaissance, 38000);
    EXPECT_EQ(lu.DateEntree, 44000);
    EXPECT_EQ(lu.CodeRNE.Lire(), "69");
    EXPECT_EQ(DonnerLibelleLongStatutEleve(lu.StatutCourant), c.statut != 0 ? "Externe" : "");
    if (c.statut == 0) {
      EXPECT_EQ(lu.StatutCourant, 0u);
    }
    EXPECT_EQ(lu.IndicatifPortable.Lire(), "+33");
    EXPECT_EQ(lu.MarqueCourant, c.restreint ? 0 : 1);
  }
}

TEST_F(EleveMonoFichier, ATeachersFileMatchesItsStudentsAndBringsOnlyTheLevelsTheBaseLacks) {
  // The connected teacher may enter (header byte 8 of its profile); the user may enter orientation.
  const uint32_t prof = CreerProfesseur("PROF", "") ? TableProfesseur().NumeroCourant() : 0;
  ASSERT_NE(prof, 0u);
  TArticleAutorisationProfesseur profil{};
  ASSERT_TRUE(TAutorisationProfesseur::Lire(1, profil));
  profil.EnTete[8] = 1;
  ASSERT_TRUE(TableAutorisationProfesseur().SurReference(1, [&] { return ModifierAutorisationProfesseur(profil); }));
  ModifierProfesseurConnecte(prof);

  const uint32_t sansNiveau = Creer("DUPONT", "Jean");
  TArticleEleve avecNiveau = Modele("DURAND", "Luc");
  avecNiveau.NiveauASSR = 1;
  const uint32_t avec = Creer(avecNiveau);
  TArticleEleve parIne = Modele("BLANC", "Eva");
  parIne.INE.Ecrire("123456789AB");
  const uint32_t ine = Creer(parIne);

  // The file: the same students under other idents (one renamed, found by its identifier), and
  // a stranger.
  std::vector<uint8_t> fichier;
  const auto ajouter = [&](uint32_t ident, const char* nom, const char* prenom, uint8_t assr, const char* identifiant) {
    std::vector<uint8_t> f(544, 0);
    octets_le::EcrireU32(f.data(), ident);
    EcrireTexteCourt(f.data() + 4, 25, nom);
    EcrireTexteCourt(f.data() + 30, 25, prenom);
    EcrireTexteCourt(f.data() + 84, 13, identifiant);
    octets_le::EcrireDouble(f.data() + 104, 40000);
    f[516] = 1;  // appeal
    f[525] = assr;
    fichier.insert(fichier.end(), f.begin(), f.end());
  };
  ajouter(500, "DUPONT", "Jean", 2, "");
  ajouter(501, "DURAND", "Luc", 2, "");
  ajouter(502, "BLANC-X", "Eve", 3, "123456789AB");
  ajouter(503, "INCONNU", "Nul", 2, "");
  const uint32_t avant = DonnerNombreEleves();
  CreerCorrespondances();
  const auto lireFichier = [&] {
    TModeFichierProfesseur mode(true);
    TFluxMemoire flux(std::string(fichier.begin(), fichier.end()));
    Mono().Lire(flux, 4, VERSION_MONO_ELEVE);
  };
  lireFichier();
  EXPECT_EQ(DonnerNombreEleves(), avant);  // nobody created, the stranger dropped
  EXPECT_EQ(Lire(sansNiveau).NiveauASSR, 2);
  EXPECT_EQ(Lire(avec).NiveauASSR, 1);  // the base's level stays
  EXPECT_EQ(Lire(ine).NiveauASSR, 3);
  EXPECT_EQ(Lire(sansNiveau).Appel, 0);  // a user without the orientation right
  // An administration user who may enter orientation takes the appeal flags.
  ModifierProfesseurConnecte(0);
  TDroitsAdministration droits;
  droits.SaisieOrientation = 1;
  ModifierDroitsSession(droits);
  lireFichier();
  EXPECT_EQ(Lire(sansNiveau).Appel, 1);
  int32_t identBase = 0;
  EXPECT_TRUE(TraduireIdentFichier(identBase = 500, 38) && identBase == int32_t(sansNiveau));
  identBase = 503;
  EXPECT_FALSE(TraduireIdentFichier(identBase, 38));
}

TEST_F(EleveMonoFichier, AnOldBaseGetsItsFirstNamesSplitUnlessThatMakesANamesake) {
  TArticleEleve a = Modele("DUPONT", "Jean Paul");
  const uint32_t scinde = Creer(a);
  const uint32_t garde = Creer("MARTIN", "Jean Paul Louis");
  Creer("MARTIN", "Jean");  // the namesake the split would make
  const uint32_t seul = Creer("ROUX", "Anne");
  VerifierElevesApresChargement({"", 8, 5, 0, 0});
  EXPECT_EQ(Lire(scinde).Prenom.Lire(), "Jean");
  EXPECT_EQ(Lire(scinde).Prenom2.Lire(), "Paul");
  EXPECT_EQ(Lire(garde).Prenom.Lire(), "Jean Paul Louis");
  EXPECT_EQ(Lire(seul).Prenom.Lire(), "Anne");
  // A current base is left alone.
  const uint32_t recent = Creer("BLEU", "Marc Yves");
  VerifierElevesApresChargement(VERSION_MONO_ELEVE);
  EXPECT_EQ(Lire(recent).Prenom.Lire(), "Marc Yves");
}

TEST_F(EleveMonoFichier, AConvertedBaseGetsLoginsMarksAndNoRegistryIdent) {
  TArticleEleve a = Modele("DUPONT", "Jean");
  a.Marque = 1;
  a.IdentSconetT = 12;
  const uint32_t e = Creer(a);
  TArticleEleve h = Modele("ANCIEN", "Eleve");
  h.Historique = 1;
  const uint32_t ancien = Creer(h);
  ASSERT_TRUE(RechercherEleve(e));
  ASSERT_TRUE(MarquerEleve(1));
  VerifierElevesApresConversion({"", 7, 0, 0, 0});
  EXPECT_EQ(TCustomCodage::DecoderTexte(Lire(e).Login.Lire()), "DUPONT");
  EXPECT_EQ(Lire(e).MotDePasseChoisi, 0);
  EXPECT_EQ(TCustomCodage::DecoderTexte(Lire(ancien).Login.Lire()), "");
  EXPECT_EQ(Lire(e).Marque, 0);
  EXPECT_EQ(Lire(e).IdentSconetT, -1);
}

TEST(EleveMonoFichierPrenoms, OtherFirstNamesThatRepeatTheFirstNameAreCleared) {
  struct Cas {
    const char *prenom, *defaut2, *defaut3, *prenom2, *prenom3, *attendu2, *attendu3;
  };
  for (const Cas& c : {Cas{"Marie Anne", "", "", "Anne", "", "", ""}, Cas{"Marie Anne", "", "", "nne", "", "nne", ""},
                       Cas{"Marie", "Marie", "Louise", "", "", "", "Louise"},
                       Cas{"", "X", "Y", "Marie", "", "Marie", ""}, Cas{"Jean", "", "", "Paul", "Jean", "Paul", ""}}) {
    std::string p2 = c.prenom2, p3 = c.prenom3;
    EpurerAutresPrenoms(c.prenom, c.defaut2, c.defaut3, p3, p2);
    EXPECT_EQ(p2, c.attendu2) << c.prenom << "/" << c.prenom2;
    EXPECT_EQ(p3, c.attendu3) << c.prenom << "/" << c.prenom3;
  }
}

}  // namespace
}  // namespace korvale
