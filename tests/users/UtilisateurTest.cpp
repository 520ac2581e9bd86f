/*
 * Exercises the operations on users and groups, and the answers and broadcasts the server makes
 * from them. Most calls act on a current user or group, which a search or a creation selects
 * first, so the order of the calls matters. Changes are confirmed by selecting the record again.
 * The last tests put a fake server component in place and inspect the replies and broadcasts it
 * has collected.
 */
#include "users/Utilisateur.h"

#include <gtest/gtest.h>

#include "../network/orders/ServeurFactice.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "foundation/values/Octets.h"
#include "users/FichierUtilisateurs.h"
#include "users/ModuleUtilisateurs.h"
#include "users/MotDePasse.h"
#include "users/SerialisationUtilisateurs.h"
#include "users/UtilisateursParDefaut.h"
#include "tests/users/BaseUtilisateursDeTest.h"

namespace korvale {
namespace {

class FacadeUtilisateurs : public essai::BaseUtilisateursDeTest {};

TEST_F(FacadeUtilisateurs, CodesAreCutAndLoginsChecked) {
  // The fourth letter is dropped before the search, so this finds the supervisor, whose code is
  // SPR.
  ASSERT_TRUE(RechercherUtilisateurParCode("SPRX"));
  EXPECT_TRUE(EstSuperviseur());
  EXPECT_FALSE(SupprimerUtilisateurCourantSaufSuperviseur());
  EXPECT_TRUE(RechercherUtilisateurParCode("SPR"));

  // Starts as a success, so each refusal below has to write its own reason.
  TypeResultatReponseLogin r = LoginOk;
  EXPECT_FALSE(VerifierUtilisateur("ZZZ", "x", r));
  EXPECT_EQ(r, LoginInconnu);
  // A user still holding the default password is not let in, not even with an empty password.
  EXPECT_FALSE(VerifierUtilisateur("CE", "", r));
  EXPECT_EQ(r, MotDePasseIncorrect);
  ASSERT_TRUE(RechercherUtilisateurParCode("CE"));
  ASSERT_TRUE(ModifierMotDePasseUtilisateurCourant(TMotDePasse("Bonjour").DonnerValeurCodee(), true));
  EXPECT_FALSE(VerifierUtilisateur("CE", "Bonsoir", r));
  EXPECT_EQ(r, MotDePasseIncorrect);
  // Neither the login nor the password depends on case: ce and BONJOUR match CE and Bonjour.
  EXPECT_TRUE(VerifierUtilisateur("ce", "BONJOUR", r));
  EXPECT_EQ(r, LoginOk);
  // Selecting CE again keeps the deletion independent of the user the login check left current.
  ASSERT_TRUE(RechercherUtilisateurParCode("CE"));
  EXPECT_TRUE(SupprimerUtilisateurCourantSaufSuperviseur());
  EXPECT_FALSE(RechercherUtilisateurParCode("CE"));
}

TEST_F(FacadeUtilisateurs, AdministrationGroupKeepsKindAndRights) {
  ASSERT_TRUE(RechercherGroupeAdministration());
  const TypeDroitsGroupe avant = DonnerGroupeCourant().Droits;
  // For the administration group both changes are refused, and the saved rights and kind are
  // compared after a new search.
  EXPECT_FALSE(ModifierDroitsGroupeCourant(TypeDroitsGroupe{}));
  EXPECT_FALSE(ModifierGenreGroupeCourant(GG_Consultation));
  ASSERT_TRUE(RechercherGroupeAdministration());
  EXPECT_TRUE(DonnerGroupeCourant().Droits == avant);
  EXPECT_EQ(DonnerGroupeCourant().Genre, GG_Administration);

  ASSERT_TRUE(RechercherGroupeParNom("Divers"));
  EXPECT_FALSE(ModifierGenreGroupeCourant(GG_SaisieAbsence));  // unchanged
  EXPECT_TRUE(ModifierGenreGroupeCourant(GG_Consultation));
  TypeDroitsGroupe d{};
  AjouterDroitEnsemble(d, 3);
  EXPECT_TRUE(ModifierDroitsGroupeCourant(d));
  // The result tells whether something changed, so setting the same rights a second time gives
  // false.
  EXPECT_FALSE(ModifierDroitsGroupeCourant(d));
  ASSERT_TRUE(RechercherGroupeParNom("divers"));
  EXPECT_TRUE(DonnerGroupeCourant().Droits == d);
  EXPECT_TRUE(EstGroupeProtege());  // a default group
}

TEST_F(FacadeUtilisateurs, DefaultGroupRights) {
  auto compter = [](const TypeDroitsGroupe& d) {
    int n = 0;
    for (int i = 0; i < 256; ++i) n += EstDroitDansEnsemble(d, static_cast<uint8_t>(i));
    return n;
  };
  const TypeDroitsGroupe tous = DonnerTousLesDroits();
  // The samples below sit at the edges of four ranges: 1 to 77, 90 to 114, 120 to 122 and 140 to
  // 143. That makes 77 + 25 + 3 + 4 = 109 rights.
  EXPECT_EQ(compter(tous), 109);
  for (int e : {1, 77, 90, 114, 120, 122, 140, 143}) EXPECT_TRUE(EstDroitDansEnsemble(tous, static_cast<uint8_t>(e))) << e;
  for (int e : {0, 78, 89, 115, 123, 139, 144}) EXPECT_FALSE(EstDroitDansEnsemble(tous, static_cast<uint8_t>(e))) << e;
  EXPECT_EQ(compter(DonnerDroitsGroupeParDefaut("CPE")), 99);
  EXPECT_EQ(compter(DonnerDroitsGroupeParDefaut("Conseil de classe")), 11);
  // A name that matches no default group gets as many rights as the full set, not an empty one.
  EXPECT_EQ(compter(DonnerDroitsGroupeParDefaut("inconnu")), 109);
  EXPECT_TRUE(DonnerDroitsGroupeParDefaut("divers") == DonnerDroitsGroupeParDefaut("Divers"));
}

TEST_F(FacadeUtilisateurs, AccessKindKeys) {
  // 131 is 128 + 3, and the top bit does not influence the key.
  EXPECT_STREQ(DonnerNomCleAutorisation(3), DonnerNomCleAutorisation(131));
  EXPECT_STREQ(DonnerNomCleAutorisation(0), "AutorisationC");
  EXPECT_STREQ(DonnerNomCleAutorisation(2), "AutorisationCo");
  EXPECT_STREQ(DonnerNomCleAutorisation(9), "AutorisationE");
  EXPECT_STREQ(DonnerNomCleAutorisation(6), "AutorisationCon");
}

TEST_F(FacadeUtilisateurs, HeadOfSchoolPassword) {
  std::string codee;
  DonnerMotDePasseEtablissement(codee);
  EXPECT_TRUE(TCustomCodage::EstMotDePasseParDefaut(codee));
  ASSERT_TRUE(RechercherUtilisateurParCode("SPR"));
  ASSERT_TRUE(ModifierMotDePasseSuperviseur(TMotDePasse("Direction1").DonnerValeurCodee()));
  // Moves away from the supervisor, so that the later check can tell whether the function puts the
  // caller's user back.
  ASSERT_TRUE(RechercherUtilisateurParCode("INV"));
  DonnerMotDePasseEtablissement(codee);
  EXPECT_EQ(TCustomCodage::DecoderTexte(codee), "Direction1");
  EXPECT_EQ(DonnerUtilisateurCourant().Code.Lire(), "INV");  // position restored
  ASSERT_TRUE(RechercherUtilisateurParCode("SPR"));
  // Unlike the variant tested above, this deletion accepts the supervisor. The password is then
  // still a 16-byte coded value, one that decodes to an empty text.
  ASSERT_TRUE(SupprimerUtilisateurCourant(false));
  DonnerMotDePasseEtablissement(codee);
  EXPECT_EQ(codee.size(), 16u);
  EXPECT_EQ(TCustomCodage::DecoderTexte(codee), "");
}

TEST_F(FacadeUtilisateurs, ConnectedClientsAnswer) {
  std::vector<std::string> blocs;
  for (int i = 0; i < 200; ++i) blocs.emplace_back(size_t{101}, static_cast<char>('A' + i % 26));
  const std::string r = ConstruireReponseClientsConnectes(blocs);
  // The answer has a fixed size: two integers, then blocks of 101 bytes. 166 blocks end at 8 +
  // 16766 = 16774, and one more would need 16875 bytes, so the blocks after the 166th are left out
  // and the last 66 bytes are filler.
  ASSERT_EQ(r.size(), 16840u);
  const auto* o = reinterpret_cast<const uint8_t*>(r.data());
  // The first integer counts the bytes that follow it and are in use, the four of the client count
  // included. The second keeps the full 200, although only 166 blocks are present.
  EXPECT_EQ(octets_le::LireU32(o), 4u + 166 * 101);
  EXPECT_EQ(octets_le::LireU32(o + 4), 200u);
  EXPECT_EQ(r[8], 'A');
  EXPECT_EQ(r[8 + 165 * 101], static_cast<char>('A' + 165 % 26));
  EXPECT_EQ(r[8 + 166 * 101], '\0');
  InitialiserFacadeUtilisateurs();
  EXPECT_EQ(TraiterRequeteRadirir(0x80080001, 0, 0, nullptr), 0);  // only its own code
}

// Without a provider of its own, the request takes the running server component's client
// descriptions; a handler of its family serves the family's other codes, not this one.
TEST_F(FacadeUtilisateurs, ConnectedClientsComeFromTheServerComponent) {
  EtatEnvoiDeTest etat;
  FournisseurClientsConnectes().Vider();
  std::string bloc(101, '\0');
  // A length byte of 3, then the three letters.
  bloc[0] = 3;
  bloc.replace(1, 3, "pc1");
  etat.serveur.descriptionsClients = {bloc, bloc};
  InitialiserFacadeUtilisateurs();
  int autre = 0;
  EnregistrerFamilleRequetes(0x80000, RequeteOrdinaire, [&](TRequeteRecue& r) -> uint8_t {
    ++autre;
    return r.Code() == 0x80080001 ? 1 : 0;
  });
  EXPECT_EQ(TraiterRequeteRadirir(RequeteListeClientsConnectes, 0, 0, nullptr), 1);
  EXPECT_EQ(TraiterRequeteRadirir(0x80080001, 0, 0, nullptr), 1);
  // Two requests were made but the handler ran once, so the client list never reached it.
  EXPECT_EQ(autre, 1);
  ASSERT_EQ(etat.serveur.reponses.size(), 1u);
  const std::string& r = etat.serveur.reponses[0].donnees;
  ASSERT_EQ(r.size(), 1u + 16840u);  // the success byte, then the data part
  const auto* o = reinterpret_cast<const uint8_t*>(r.data()) + 1;
  EXPECT_EQ(octets_le::LireU32(o), 4u + 2 * 101);
  EXPECT_EQ(octets_le::LireU32(o + 4), 2u);
  EXPECT_EQ(r.substr(1 + 8, 101), bloc);
  EXPECT_EQ(r.substr(1 + 8 + 101, 101), bloc);
  // The registration outlasts the test, so the family is emptied for those that follow.
  EnregistrerFamilleRequetes(0x80000, 0, nullptr);
}

// Users-base changes go to the server component: a user's plain form without its password for
// everyone, with it only for the administering client; groups and profiles as their wire
// records; nothing but the ident for a deletion.
TEST_F(FacadeUtilisateurs, UsersBaseChangesAreBroadcastWithoutPasswords) {
  EtatEnvoiDeTest etat;
  ASSERT_TRUE(CreerUtilisateur("ZOE"));
  TypeUtilisateur u = DonnerUtilisateurCourant();
  const uint32_t id = u.Ident;
  ASSERT_TRUE(ModifierMotDePasseUtilisateurCourant(TMotDePasse("Secret-42").DonnerValeurCodee(), true));
  // Creation and password change each broadcast, and the latest one is examined. No exact count is
  // required, since a change may be sent in several steps.
  ASSERT_GE(etat.serveur.diffusions.size(), 2u);
  // Refers to an element of the list and is valid only until the clear() below.
  const auto& m = etat.serveur.diffusions.back();
  EXPECT_EQ(m.genre, 2u);
  EXPECT_EQ(m.changement, 1);
  EXPECT_EQ(m.ident, id);
  EXPECT_FALSE(m.avecTous);
  ASSERT_TRUE(RechercherUtilisateurParIdent(id));
  TSerializationTypeUtilisateur sans, avec;
  // The expected bytes come from the stored user read again, so they include whatever the password
  // change altered besides the password.
  sans.Ecrire(DonnerUtilisateurCourant(), false);
  avec.Ecrire(DonnerUtilisateurCourant(), true);
  EXPECT_EQ(m.donnees, sans.DonnerOctets());
  EXPECT_EQ(m.donneesAdministrateur, avec.DonnerOctets());
  EXPECT_NE(m.donnees, m.donneesAdministrateur);

  etat.serveur.diffusions.clear();
  ASSERT_TRUE(CreerGroupe("Vie scolaire"));
  const TypeGroupeUtilisateurs g = DonnerGroupeCourant();
  ASSERT_EQ(etat.serveur.diffusions.size(), 1u);
  EXPECT_EQ(etat.serveur.diffusions[0].genre, 3u);
  const std::string& r = etat.serveur.diffusions[0].donnees;
  ASSERT_EQ(r.size(), TailleGroupeReseau);
  EXPECT_EQ(octets_le::LireU32(reinterpret_cast<const uint8_t*>(r.data())), g.Ident);
  // The length byte is at 4, so the 12 letters begin at 5.
  EXPECT_EQ(r.substr(5, 12), "Vie scolaire");
  EXPECT_EQ(octets_le::LireU32(reinterpret_cast<const uint8_t*>(r.data()) + 72), g.NombreTransmis);
  EXPECT_EQ(static_cast<uint8_t>(r[76]), g.EnMemoire);

  etat.serveur.diffusions.clear();
  ASSERT_TRUE(RechercherUtilisateurParIdent(id));
  ASSERT_TRUE(SupprimerUtilisateurCourant(false));
  ASSERT_FALSE(etat.serveur.diffusions.empty());
  const auto& d = etat.serveur.diffusions.back();
  EXPECT_EQ(d.genre, 2u);
  // 2 marks a deletion, where the password change above gave 1.
  EXPECT_EQ(d.changement, 2);
  EXPECT_EQ(d.ident, id);
  EXPECT_TRUE(d.donnees.empty());
  EXPECT_TRUE(d.donneesAdministrateur.empty());
}

}  // namespace
}  // namespace korvale
