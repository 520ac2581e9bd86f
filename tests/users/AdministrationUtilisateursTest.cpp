/*
 * Sends administration messages, made of a code, raw bytes and the requester's user code, to
 * AdministrerUtilisateurs and checks both the answer and the state of the base afterwards. An
 * answer starts with 1 and carries the record's identifier on success, and starts with 0 on
 * refusal. The tests start from the default users loaded by the parent fixture. Searches move the
 * base's current record, so identifiers and copies are taken right after the search that finds
 * them.
 */
#include "users/AdministrationUtilisateurs.h"

#include <gtest/gtest.h>

#include "foundation/values/Octets.h"
#include "users/FichierUtilisateurs.h"
#include "users/ModuleUtilisateurs.h"
#include "users/MotDePasse.h"
#include "users/SerialisationUtilisateurs.h"
#include "users/UtilisateursParDefaut.h"
#include "tests/users/BaseUtilisateursDeTest.h"

namespace korvale {
namespace {

class AdministrationUtilisateurs : public essai::BaseUtilisateursDeTest {
 protected:
  // Requests come from the supervisor unless a test names someone else, so a refusal without a
  // third argument is due to the message or the record, not to the requester's rights.
  static std::pair<uint8_t, uint32_t> Faire(uint32_t code, const std::string& d, const std::string& qui = "SPR") {
    return AdministrerUtilisateurs(code, reinterpret_cast<const uint8_t*>(d.data()), static_cast<uint32_t>(d.size()),
                                   qui);
  }
  // An identifier travels as four little-endian bytes, the whole payload of the deletion messages.
  static std::string Ident(uint32_t id) {
    std::string d(4, '\0');
    octets_le::EcrireU32(reinterpret_cast<uint8_t*>(d.data()), id);
    return d;
  }
  // Builds a fixed-size text: one length byte, then n bytes padded with zeros. Court("DOC", 3)
  // gives the byte 3 followed by D, O, C. The text must not exceed n, or replace makes the result
  // longer than n + 1 bytes.
  static std::string Court(const std::string& t, size_t n) {
    std::string d(n + 1, '\0');
    d[0] = static_cast<char>(t.size());
    d.replace(1, t.size(), t);
    return d;
  }
  // Returns 0 when no user has this code. A successful search also makes that user the current
  // one.
  static uint32_t IdentUtilisateur(const std::string& code) {
    return RechercherUtilisateurParCodeBase(code) ? DonnerUtilisateurCourant().Ident : 0;
  }
  // Builds a modification message from the user's stored record, so that just the label and the
  // password differ. The fixed label shows whether a message took effect even when its password
  // was ignored. An empty password is sent as an empty coded value, not as the coding of an empty
  // text.
  static std::string UtilisateurCode(const std::string& code, const std::string& motDePasse) {
    EXPECT_TRUE(RechercherUtilisateurParCodeBase(code));
    TypeUtilisateur u = DonnerUtilisateurCourant();
    TypeUtilisateurCrypte c;
    UtilisateurVersCrypte(u, c, false);
    c.MotDePasse.ModifierValeurCodee(motDePasse.empty() ? std::string() : TMotDePasse(motDePasse).DonnerValeurCodee());
    c.Libelle = "Nouveau";
    TSerializationTypeUtilisateurCrypte s;
    s.Ecrire(c);
    return s.DonnerOctets();
  }
};

TEST_F(AdministrationUtilisateurs, OnlyTheSupervisorAndAdministrationGroupsAdminister) {
  EXPECT_TRUE(EstAdministrateurUtilisateurs("SPR"));
  EXPECT_TRUE(EstAdministrateurUtilisateurs("ENT"));   // in the administration group
  EXPECT_FALSE(EstAdministrateurUtilisateurs("CE"));   // "CPE", a modification group
  EXPECT_FALSE(EstAdministrateurUtilisateurs("ZZZ"));
  EXPECT_FALSE(EstAdministrateurUtilisateurs(""));
  // The same message is sent twice, first by CE and then by the supervisor, so the requester alone
  // explains the different answers.
  EXPECT_EQ(Faire(CM_CREER_UTILISATEUR, Court("DOC", 3), "CE"), std::make_pair(uint8_t{0}, 0u));
  EXPECT_EQ(IdentUtilisateur("DOC"), 0u);
  const auto r = Faire(CM_CREER_UTILISATEUR, Court("DOC", 3));
  EXPECT_EQ(r.first, 1);
  EXPECT_EQ(r.second, IdentUtilisateur("DOC"));
  EXPECT_NE(r.second, 0u);
}

TEST_F(AdministrationUtilisateurs, PasswordsChangeOnlyFromTheSupervisor) {
  ASSERT_TRUE(RechercherUtilisateurParCodeBase("ENT"));
  const uint32_t ce = IdentUtilisateur("CE");
  // An administrator other than the supervisor changes the label, not the password.
  EXPECT_EQ(Faire(CM_MODIFIER_UTILISATEUR, UtilisateurCode("CE", "Pirate12"), "ENT"), std::make_pair(uint8_t{1}, ce));
  ASSERT_TRUE(RechercherUtilisateurParIdent(ce));
  EXPECT_EQ(DonnerUtilisateurCourant().Libelle.Lire(), "Nouveau");
  uint8_t statut = 9;
  EXPECT_FALSE(VerifierMotDePasse("CE", "Pirate12", statut, false));
  EXPECT_EQ(Faire(CM_MODIFIER_UTILISATEUR, UtilisateurCode("CE", "Bonjour1")), std::make_pair(uint8_t{1}, ce));
  EXPECT_TRUE(VerifierMotDePasse("CE", "Bonjour1", statut, false));
  // No password in the message: the stored one stays.
  EXPECT_EQ(Faire(CM_MODIFIER_UTILISATEUR, UtilisateurCode("CE", "")).first, 1);
  EXPECT_TRUE(VerifierMotDePasse("CE", "Bonjour1", statut, false));
  // Never the default password; the supervisor's own has at least 8 characters.
  EXPECT_EQ(Faire(CM_MODIFIER_UTILISATEUR, UtilisateurCode("CE", "%pelinaxe84&")).first, 0);
  // Seven characters, one short of the minimum; the next line uses twelve.
  EXPECT_EQ(Faire(CM_MODIFIER_UTILISATEUR, UtilisateurCode("SPR", "Court12")).first, 0);
  EXPECT_EQ(Faire(CM_MODIFIER_UTILISATEUR, UtilisateurCode("SPR", "Superviseur9")).first, 1);
  EXPECT_TRUE(VerifierMotDePasse("SPR", "Superviseur9", statut, false));
  EXPECT_TRUE(VerifierMotDePasse("CE", "Bonjour1", statut, false));
  // Cut short: refused, nothing changed.
  const std::string entier = UtilisateurCode("CE", "Autre123");
  // One missing byte is enough to refuse the whole message, so the label and the password in it
  // are not applied in part.
  EXPECT_EQ(Faire(CM_MODIFIER_UTILISATEUR, entier.substr(0, entier.size() - 1)), std::make_pair(uint8_t{0}, 0u));
  EXPECT_TRUE(VerifierMotDePasse("CE", "Bonjour1", statut, false));
}

TEST_F(AdministrationUtilisateurs, BuiltInRecordsStay) {
  const uint32_t spr = IdentUtilisateur("SPR"), ent = IdentUtilisateur("ENT");
  const uint32_t bidon = DonnerIdentProfilRadirir(NomProfilParDefaut);
  ASSERT_TRUE(RechercherGroupeParNom("Surveillants"));
  const uint32_t surveillants = DonnerGroupeCourant().Ident;
  ASSERT_TRUE(RechercherGroupeAdministration());
  // Copied because later searches move the current group, and this record serves again below to
  // build a modification message.
  const TypeGroupeUtilisateurs administration = DonnerGroupeCourant();
  uint32_t affectationSpr = 0;
  ParcourirAffectations([&] {
    // The callback returns false to keep the walk going to its end; 0 is left if the supervisor
    // has no assignment, which the next check rules out.
    if (DonnerAffectationCourante().IdentUtilisateur == spr) affectationSpr = DonnerAffectationCourante().Ident;
    return false;
  });
  ASSERT_NE(affectationSpr, 0u);

  const struct {
    uint32_t code;
    std::string donnees;
  } refuses[] = {
      {CM_SUPPRIMER_UTILISATEUR, Ident(spr)},
      {CM_SUPPRIMER_UTILISATEUR, Ident(ent)},
      {CM_SUPPRIMER_PROFIL_UTIL, Ident(surveillants)},
      {CM_SUPPRIMER_PROFIL_UTIL, Ident(administration.Ident)},
      {CM_SUPPRIMER_PROFIL_SRV, Ident(bidon)},
      {CM_SUPPRIMER_AFFECTATION_UTIL, Ident(affectationSpr)},
      {CM_CREER_UTILISATEUR, Court("SPR", 3)},             // the code is taken
      {CM_CREER_UTILISATEUR, Court("ABC", 3) + "x"},       // wrong length
      {CM_CREER_PROFIL_UTIL, Court("", 32)},               // no name
      {CM_CREER_PROFIL_SRV, std::string(100, '\0')},       // wrong length
      {CM_SUPPRIMER_AFFECTATION_UTIL, "abc"},              // wrong length
      {0x12345, ""},                                       // no such message
  };
  for (const auto& r : refuses) EXPECT_EQ(Faire(r.code, r.donnees).first, 0) << std::hex << r.code;
  // A refusal must also leave the records in place, so they are searched again after the loop.
  EXPECT_EQ(IdentUtilisateur("SPR"), spr);
  EXPECT_EQ(IdentUtilisateur("ENT"), ent);
  EXPECT_TRUE(RechercherGroupeParIdent(surveillants));
  EXPECT_EQ(DonnerIdentProfilRadirir(NomProfilParDefaut), bidon);

  // The supervisor cannot change its code, nor the administration group its kind or rights.
  ASSERT_TRUE(RechercherUtilisateurParCodeBase("SPR"));
  TypeUtilisateurCrypte c;
  UtilisateurVersCrypte(DonnerUtilisateurCourant(), c, false);
  // The message is the supervisor's own stored record with nothing but the code altered, so the
  // code is what gets it refused.
  c.Code.ModifierTexte("XYZ");
  TSerializationTypeUtilisateurCrypte su;
  su.Ecrire(c);
  EXPECT_EQ(Faire(CM_MODIFIER_UTILISATEUR, su.DonnerOctets()).first, 0);
  EXPECT_EQ(IdentUtilisateur("SPR"), spr);
  TypeGroupeUtilisateursCrypte g;
  GroupeVersCrypte(administration, g);
  g.Genre = GG_Consultation;
  TSerializationTypeGroupeUtilisateursCrypte sg;
  sg.Ecrire(g);
  EXPECT_EQ(Faire(CM_MODIFIER_PROFIL_UTIL, sg.DonnerOctets()).first, 0);
  ASSERT_TRUE(RechercherGroupeParIdent(administration.Ident));
  EXPECT_EQ(DonnerGroupeCourant().Genre, GG_Administration);

  // Records of other kinds come and go through their wire forms.
  const auto groupe = Faire(CM_CREER_PROFIL_UTIL, Court("Documentalistes", 32));
  ASSERT_EQ(groupe.first, 1);
  const auto doc = Faire(CM_CREER_UTILISATEUR, Court("DOC", 3));
  ASSERT_EQ(doc.first, 1);
  TypeAffectationUtilisateur a{};
  a.IdentProfil = bidon;
  a.IdentGroupe = groupe.second;
  a.IdentUtilisateur = doc.second;
  const auto affectation = Faire(CM_CREER_AFFECTATION_UTIL, AffectationVersReseau(a));
  ASSERT_EQ(affectation.first, 1);
  TypeProfilRadirir p;
  InitialiserProfilRadirir(p);
  p.Nom.Ecrire("Second");
  p.NomCourt.Ecrire("S");
  const auto profil = Faire(CM_CREER_PROFIL_SRV, ProfilVersReseau(p));
  ASSERT_EQ(profil.first, 1);
  ASSERT_TRUE(RechercherProfilRadirirParIdent(profil.second));
  EXPECT_EQ(DonnerProfilCourant().NomCourt.Lire(), "S");
  // A profile created by a message can be deleted, unlike the default one refused in the table
  // above.
  EXPECT_EQ(Faire(CM_SUPPRIMER_PROFIL_SRV, Ident(profil.second)), std::make_pair(uint8_t{1}, profil.second));
  // The group goes with its assignment, and the user left without one.
  EXPECT_EQ(Faire(CM_SUPPRIMER_PROFIL_UTIL, Ident(groupe.second)).first, 1);
  // DOC had no assignment besides the one in the deleted group, so deleting the group reaches the
  // user as well.
  EXPECT_EQ(IdentUtilisateur("DOC"), 0u);
}

TEST_F(AdministrationUtilisateurs, ListingsShowPasswordsOnlyToAdministratorsAndTheirOwner) {
  // Returns, in listing order, the codes of the users whose coded password is sent to this
  // requester. The counts checked inside hold for all three requesters: even an unknown one is
  // sent the eight groups and eight assignments.
  auto motsDePasse = [](const std::string& demandeur) {
    std::string vus;
    size_t groupes = 0, affectations = 0;
    for (const auto& [code, d] : ListerUtilisateursPour(demandeur)) {
      if (code == CM_GROUPE_UTILISATEURS) ++groupes;
      if (code == CM_AFFECTATION_UTILISATEUR) ++affectations;
      if (code != CM_UTILISATEUR) continue;
      TSerializationTypeUtilisateurCrypte s;
      s.Lire(d);
      TypeUtilisateurCrypte c;
      s.Copier(c);
      // A withheld password arrives as an empty coded value; the user's record itself is still
      // listed.
      if (!c.MotDePasse.DonnerValeurCodee().empty()) vus += c.Code.DonnerTexte() + " ";
    }
    EXPECT_EQ(groupes, 8u);
    EXPECT_EQ(affectations, 8u);
    return vus;
  };
  EXPECT_EQ(motsDePasse("CE"), "CE ");
  EXPECT_EQ(motsDePasse("SPR"), "SPR INV CE SU CO IF CC ENT ");
  EXPECT_EQ(motsDePasse("ZZZ"), "");
  const auto profils = ListerProfilsRadirirsReseau();
  ASSERT_EQ(profils.size(), 1u);
  EXPECT_EQ(profils[0].size(), TailleProfilReseau);
}

}  // namespace
}  // namespace korvale
