/*
 * Checks the byte forms in which user, group, profile and assignment records are sent and read
 * back. Users and groups can be converted to a coded twin, serialised, read by a second
 * serialiser, copied out and converted back, and the tests compare both the bytes and the restored
 * fields. Records with fixed offsets follow a separate path and are compared with a string built
 * by hand. Each fixture test starts with the users module initialised anew.
 */
#include "users/SerialisationUtilisateurs.h"

#include <gtest/gtest.h>

#include "foundation/objects/Exception.h"
#include "users/ModuleUtilisateurs.h"

namespace korvale {
namespace {

TypeUtilisateur Utilisateur() {
  TypeUtilisateur u;
  InitialiserUtilisateur(u);
  u.Ident = 7;
  u.Nom.Ecrire("Martin");
  u.Code.Ecrire("MAR");
  u.Login.Ecrire("MAR");
  // The coded password is 16 raw bytes, not a text, so it is copied by size. The temporary it
  // comes from lives until the end of the statement, which keeps the pointer valid during the
  // copy.
  std::memcpy(u.MotDePasse, TMotDePasse("Cle2024!").DonnerValeurCodee().data(), 16);
  u.ModifMotDePasse = 1;
  // The accented letter is the single byte E9, so the label counts 11 bytes, the 0x0B expected by
  // the layout test.
  u.Libelle.Ecrire("Secr\xE9tariat");
  u.Administrateur = 0;
  return u;
}

class SerialisationUtilisateurs : public ::testing::Test {
 protected:
  void SetUp() override { InitialiserUtilisateurs(); }
};

TEST_F(SerialisationUtilisateurs, PlainUserLayout) {
  TSerializationTypeUtilisateur s;
  const TypeUtilisateur u = Utilisateur();
  s.Ecrire(u, true);
  const std::string o = s.DonnerOctets();
  // Integers and text lengths are four bytes, low byte first. The sizes given to std::string are
  // needed because a literal would otherwise stop at its first zero byte. The total is 4 + 10 + 7
  // + 7 + 20 + 1 + 15 + 1 = 65 bytes.
  const std::string attendu = std::string("\x07\0\0\0", 4) + std::string("\x06\0\0\0", 4) + "Martin" +
                              std::string("\x03\0\0\0", 4) + "MAR" + std::string("\x03\0\0\0", 4) + "MAR" +
                              std::string("\x10\0\0\0", 4) + std::string(reinterpret_cast<const char*>(u.MotDePasse), 16) +
                              "\x01" + std::string("\x0B\0\0\0", 4) + "Secr\xE9tariat" + std::string(1, '\0');
  EXPECT_EQ(o, attendu);
  // Without the password, the coder is an empty text.
  TSerializationTypeUtilisateur sans;
  sans.Ecrire(u, false);
  // Only the 16 password bytes go; their four-byte length stays and becomes zero, giving 49 bytes.
  EXPECT_EQ(sans.DonnerOctets().size(), attendu.size() - 16);
}

TEST_F(SerialisationUtilisateurs, CodedUserTravelsAndComesBack) {
  const TypeUtilisateur u = Utilisateur();
  TypeUtilisateurCrypte c1, c2;
  UtilisateurVersCrypte(u, c1, true);
  UtilisateurVersCrypte(u, c2, true);
  TSerializationTypeUtilisateurCrypte s1, s2;
  s1.Ecrire(c1);
  s2.Ecrire(c2);
  const std::string o1 = s1.DonnerOctets(), o2 = s2.DonnerOctets();
  ASSERT_EQ(o1.size(), o2.size());
  // A coded text takes 40 bytes, a 4-byte length and 36 coded bytes, whether it holds the 6
  // letters of the name or the 3 of the code. The label keeps its plain 4 + 11 bytes, and the
  // whole makes 161.
  EXPECT_EQ(o1.size(), 4u + 3 * 40 + 20 + 1 + 4 + 11 + 1);
  // Name, code and login differ at each sending; the password bytes are the same.
  EXPECT_NE(o1.substr(8, 36), o2.substr(8, 36));
  // The password's length sits at 4 + 120 = 124, so its bytes begin at 128.
  EXPECT_EQ(o1.substr(4 + 3 * 40 + 4, 16), o2.substr(4 + 3 * 40 + 4, 16));

  TSerializationTypeUtilisateurCrypte lecteur;
  lecteur.Lire(o1);
  TypeUtilisateurCrypte lu;
  lecteur.Copier(lu);
  TypeUtilisateur r;
  InitialiserUtilisateur(r);
  CrypteVersUtilisateur(lu, r);
  EXPECT_EQ(r.Ident, 7u);
  EXPECT_EQ(r.Nom.Lire(), "Martin");
  EXPECT_EQ(r.Code.Lire(), "MAR");
  EXPECT_EQ(r.Libelle.Lire(), "Secr\xE9tariat");
  EXPECT_EQ(std::memcmp(r.MotDePasse, u.MotDePasse, 16), 0);
  EXPECT_EQ(r.ModifMotDePasse, 1);

  // A short stream raises the read error.
  TSerializationTypeUtilisateurCrypte court;
  // One byte is cut from the 161, so every earlier field is complete and only the last one-byte
  // field lacks its data.
  EXPECT_THROW(court.Lire(o1.substr(0, o1.size() - 1)), EReadError);
}

TEST_F(SerialisationUtilisateurs, EmptyPasswordFromAPeerKeepsTheStoredOne) {
  const TypeUtilisateur u = Utilisateur();
  TypeUtilisateurCrypte c;
  UtilisateurVersCrypte(u, c, false);
  EXPECT_TRUE(c.MotDePasse.DonnerValeurCodee().empty());
  TypeUtilisateur r = u;
  // The name is wiped first, so finding Martin again proves that the conversion writes the other
  // fields while it leaves the password alone.
  std::memset(r.Nom.Octets, 0, sizeof r.Nom.Octets);
  CrypteVersUtilisateur(c, r);
  EXPECT_EQ(std::memcmp(r.MotDePasse, u.MotDePasse, 16), 0);
  EXPECT_EQ(r.Nom.Lire(), "Martin");
}

TEST_F(SerialisationUtilisateurs, GroupRightsAndKind) {
  TypeGroupeUtilisateurs g;
  InitialiserGroupe(g);
  g.Ident = 3;
  g.Nom.Ecrire("Profs");
  g.Genre = GG_Consultation;
  g.Droits = TypeDroitsGroupe{};
  AjouterDroitEnsemble(g.Droits, 5);
  AjouterDroitEnsemble(g.Droits, 255);
  TypeGroupeUtilisateursCrypte c;
  GroupeVersCrypte(g, c);
  TSerializationTypeGroupeUtilisateursCrypte s;
  s.Ecrire(c);
  std::string o = s.DonnerOctets();
  // On this path the kind takes two bytes and each of the 256 rights takes a whole byte, so right
  // n is found at 46 + n.
  ASSERT_EQ(o.size(), 4u + 40 + 2 + 256 + 1 + 4);
  const size_t droits = 4 + 40 + 2;
  EXPECT_EQ(o[droits + 5], 1);
  EXPECT_EQ(o[droits + 255], 1);
  EXPECT_EQ(o[droits + 0], 0);
  // A rights byte of 2 reads as not set; a kind of 258 reads as kind 2.
  o[droits + 6] = 2;
  // Low byte 2 and high byte 1 make 2 + 256 = 258; only the low eight bits survive the conversion.
  o[4 + 40] = 2;
  o[4 + 40 + 1] = 1;
  TSerializationTypeGroupeUtilisateursCrypte lecteur;
  lecteur.Lire(o);
  TypeGroupeUtilisateursCrypte lu;
  lecteur.Copier(lu);
  TypeGroupeUtilisateurs r;
  InitialiserGroupe(r);
  CrypteVersGroupe(lu, r);
  EXPECT_EQ(r.Genre, 2);
  EXPECT_FALSE(EstDroitDansEnsemble(r.Droits, 6));
  EXPECT_TRUE(EstDroitDansEnsemble(r.Droits, 5));
  EXPECT_EQ(r.Nom.Lire(), "Profs");
  // The test assigns no value to this field, so the 900 comes from the module's own routines.
  EXPECT_EQ(r.NombreTransmis, 900u);
}

// The wire records are written field by field: whatever the record's spare bytes hold (the
// padding byte, the bytes after a text's characters, the memory-only status bytes of the users
// file), the bytes sent are exactly the fields at their offsets and zeros elsewhere.
TEST_F(SerialisationUtilisateurs, WireRecordsAreTheFieldsAtTheirOffsetsAndZerosElsewhere) {
  auto u32 = [](std::string& o, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) o[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  // Texts in these records have a one-byte length followed by the characters, unlike the four-byte
  // length of the serialisers.
  auto texte = [](std::string& o, size_t at, const std::string& t) {
    o[at] = static_cast<char>(t.size());
    o.replace(at + 1, t.size(), t);
  };

  TypeProfilRadirir p;
  std::memset(&p, 0xA5, sizeof p);  // every spare byte holds garbage
  p.Ident = 0x01020304;
  p.Nom.Ecrire("Bidon");
  p.NomCourt.Ecrire("B");
  p.Description.Ecrire("Profil du serveur");
  p.Texte.Ecrire("t");
  // Done after Ecrire, so that the tail holds garbage whatever Ecrire does with it. The 6 bytes
  // skipped are the length and the five letters of Bidon.
  std::memset(p.Nom.Octets + 1 + 5, 0x5A, sizeof p.Nom.Octets - 6);  // garbage after the text
  for (uint32_t i = 0; i < 4; ++i) p.Nombres[i] = 0x10 + i;
  for (uint32_t i = 0; i < 10; ++i) p.Reserve1[i] = 0x100 + i;
  for (uint32_t i = 0; i < 10; ++i) p.Reserve2[i] = 0x200 + i;
  p.Statuts[0] = 1;
  p.Statuts[1] = 2;
  p.OctetsTransmis[0] = 3;
  p.OctetsTransmis[1] = 4;
  // Starting from zeros makes every byte not set below an expected zero. Bidon, for instance, has
  // its length at 4 and its letters at 5 to 9, so 10 to 36 must be zero although the source holds
  // 0x5A there.
  std::string attendu(TailleProfilReseau, '\0');
  u32(attendu, 0, 0x01020304);
  texte(attendu, 4, "Bidon");
  texte(attendu, 37, "B");
  texte(attendu, 68, "Profil du serveur");
  texte(attendu, 324, "t");
  for (uint32_t i = 0; i < 4; ++i) u32(attendu, 356 + 4 * i, 0x10 + i);
  for (uint32_t i = 0; i < 10; ++i) u32(attendu, 372 + 4 * i, 0x100 + i);
  for (uint32_t i = 0; i < 10; ++i) u32(attendu, 412 + 4 * i, 0x200 + i);
  attendu[452] = 1;
  attendu[453] = 2;
  attendu[454] = 3;
  attendu[455] = 4;
  EXPECT_EQ(ProfilVersReseau(p), attendu);

  TypeGroupeUtilisateurs g;
  std::memset(&g, 0xA5, sizeof g);
  g.Ident = 9;
  g.Nom.Ecrire("Profs");
  g.Genre = GG_Consultation;
  g.Droits = TypeDroitsGroupe{};
  AjouterDroitEnsemble(g.Droits, 9);
  g.OctetTransmis = 7;
  g.EnMemoire = 1;
  g.NombreTransmis = 900;
  // Here the rights are a bit map of 32 bytes, from 38 to 69. Offset 71 is never set, so the byte
  // before the aligned integer at 72 must be sent as zero.
  std::string groupe(TailleGroupeReseau, '\0');
  u32(groupe, 0, 9);
  texte(groupe, 4, "Profs");
  groupe[37] = GG_Consultation;
  groupe[38 + 1] = 0x02;  // right 9: bit 1 of byte 1
  groupe[70] = 7;
  u32(groupe, 72, 900);
  groupe[76] = 1;
  EXPECT_EQ(GroupeVersReseau(g), groupe);

  TypeAffectationUtilisateur a;
  std::memset(&a, 0xA5, sizeof a);
  a.Ident = 5;
  a.IdentProfil = 1;
  a.IdentGroupe = 2;
  a.IdentUtilisateur = 3;
  a.EnMemoire = 1;
  // The three linked idents have different values, so two swapped fields would show.
  std::string affectation(TailleAffectationReseau, '\0');
  u32(affectation, 0, 5);
  u32(affectation, 4, 1);
  u32(affectation, 8, 2);
  u32(affectation, 12, 3);
  affectation[16] = 1;
  EXPECT_EQ(AffectationVersReseau(a), affectation);
}

}  // namespace
}  // namespace korvale
