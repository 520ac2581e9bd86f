/*
 * Checks the teacher rights profiles: default records, conversion from older file layouts, the
 * readers that answer one right, deletion, change requests and the session's view of a profile. A
 * profile holds a name, a 15-byte header and two 80-byte blocks where a non-zero byte grants a
 * right, and a teacher points to a profile by record number, 0 meaning none. Tests usually create
 * a teacher, give it profile 2, rewrite that profile through `SurReference`, then ask a reader
 * about the teacher. The connected teacher and the session's rights are global state, so tests
 * that install rights data put it back before they end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/structure/KorAutorisationProfesseur.h"
#include "domain/structure/DonneesDroitsDomaine.h"
#include "domain/structure/KorProfesseur.h"
#include "users/MotDePasse.h"
#include "foundation/objects/Flux.h"
#include "foundation/values/Octets.h"
#include "netbase/files/MonoFichier.h"
#include "tests/domain/structure/ProfesseurDeTest.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

using AutorisationProfesseur = essai::ProfesseurDeTest;

// Returns a copy of the record, so a test can change its bytes freely; nothing reaches the table
// until the copy is passed to `ModifierAutorisationProfesseur`.
TArticleAutorisationProfesseur LireProfil(uint32_t numero) {
  TArticleAutorisationProfesseur a{};
  TAutorisationProfesseur::Lire(numero, a);
  return a;
}

// Gives the 0-based positions of the non-zero bytes in rising order: {0, 1, 0, 7} gives {1, 3}.
// The value itself is lost, so a byte holding 7 looks the same as one holding 1.
std::vector<int32_t> OctetsMis(const uint8_t* octets, size_t n) {
  std::vector<int32_t> v;
  for (size_t i = 0; i < n; ++i)
    if (octets[i] != 0) v.push_back(int32_t(i));
  return v;
}

TEST_F(AutorisationProfesseur, ANewBaseHoldsTheTwoDefaultProfiles) {
  ASSERT_EQ(TableAutorisationProfesseur().Nombre(), 2u);
  const TArticleAutorisationProfesseur p1 = LireProfil(1);
  EXPECT_EQ(p1.Nom.Lire(), "Profil 1");
  EXPECT_EQ(OctetsMis(p1.EnTete, 15), (std::vector<int32_t>{0, 1, 4, 5}));
  EXPECT_EQ(OctetsMis(p1.Bloc1, 80), (std::vector<int32_t>{0, 1, 3, 14, 15, 40, 61, 62}));
  EXPECT_EQ(OctetsMis(p1.Bloc2, 80), (std::vector<int32_t>{0, 3}));
  const TArticleAutorisationProfesseur p2 = LireProfil(2);
  EXPECT_EQ(p2.Nom.Lire(), "Profil 2");
  EXPECT_EQ(OctetsMis(p2.EnTete, 15), (std::vector<int32_t>{0, 1, 4, 5, 8, 11, 12}));
  EXPECT_EQ(OctetsMis(p2.Bloc1, 80),
            (std::vector<int32_t>{0, 1, 2, 4, 9, 14, 15, 16, 29, 40, 48, 50, 51, 52, 58, 61, 62}));
  EXPECT_EQ(OctetsMis(p2.Bloc2, 80), (std::vector<int32_t>{0}));
  // The blank teacher has "Profil 1".
  ASSERT_TRUE(RechercherProfesseur(1));
  EXPECT_EQ(Courant().AutorisationProfesseur, 1u);
}

TEST_F(AutorisationProfesseur, OlderLayoutsGiveTheBytesTheyDoNotStore) {
  TTableDomaine& t = TableAutorisationProfesseur();
  // The 136 bytes are the ident at 0, the name at 4 (a length byte and 30 characters), 13 header
  // bytes from 35 and two blocks of 44 from 48 and 92. The stored bytes are packed, so positions
  // shift: header byte 8 is the seventh stored one, at 35 + 6 = 41, and block 1 byte 48 is at 48 +
  // 35 = 83.
  std::vector<uint8_t> f136(136, 0);
  octets_le::EcrireU32(f136.data(), 9);
  EcrireTexteCourt(f136.data() + 4, 30, "Ancien");
  f136[35 + 5] = 1;   // header byte 5
  f136[41] = 1;       // header byte 8
  f136[48 + 5] = 1;   // block 1 byte 5
  f136[48 + 35] = 1;  // block 1 byte 48
  f136[92 + 6] = 1;   // block 2 byte 9
  TArticleAutorisationProfesseur a{};
  ASSERT_TRUE(t.VersMemoire(t.DispositionDeVersion({"", 8, 0, 0, 0}), f136.data(), reinterpret_cast<uint8_t*>(&a), 0));
  EXPECT_EQ(a.Nom.Lire(), "Ancien");
  EXPECT_EQ(a.EnTete[5], 1);
  EXPECT_EQ(a.EnTete[8], 1);
  // The source bytes were left at zero, so these ones and the 5000 are supplied by the conversion,
  // in both blocks alike.
  for (const uint8_t* bloc : {a.Bloc1, a.Bloc2}) {
    EXPECT_EQ(bloc[42], 1);
    EXPECT_EQ(octets_le::LireU32(bloc + 44), 5000u);
    EXPECT_EQ(bloc[61], 1);
    EXPECT_EQ(bloc[62], 1);
  }
  EXPECT_EQ(a.Bloc1[48], 1);
  EXPECT_EQ(a.Bloc1[68], 1);  // a copy of its byte 5
  EXPECT_EQ(a.Bloc2[68], 0);
  EXPECT_EQ(a.Bloc2[9], 1);
  // 196: byte 68 of block 2 is kept, that of block 1 still copies byte 5.
  std::vector<uint8_t> f196(196, 0);
  // In this layout the blocks take 72 bytes each, from 52 and 124. Byte 68 is set in both, but
  // block 1 must ignore its stored value: its byte 5 is 0 here, so the copy gives 0. The same `a`
  // held 1 there after the previous conversion, which shows the byte is rewritten.
  f196[124 + 68] = 1;
  f196[52 + 68] = 1;
  ASSERT_TRUE(t.VersMemoire(t.DispositionDeVersion({"", 10, 0, 0, 5}), f196.data(), reinterpret_cast<uint8_t*>(&a), 0));
  EXPECT_EQ(a.Bloc2[68], 1);
  EXPECT_EQ(a.Bloc1[68], 0);
  // A 160 mono-file record reads as the same 160 bytes from a base file.
  std::vector<uint8_t> f160(160, 0);
  octets_le::EcrireU32(f160.data(), 30);
  EcrireTexteCourt(f160.data() + 4, 30, "Mono");
  // Setting one byte in three spreads marks over the header and both blocks, so a byte that one of
  // the two paths puts elsewhere shows up in the comparison.
  for (size_t i = 35; i < 160; i += 3) f160[i] = 1;
  TArticleAutorisationProfesseur depuisBase{};
  ASSERT_TRUE(
      t.VersMemoire(t.DispositionDeVersion({"", 9, 5, 0, 0}), f160.data(), reinterpret_cast<uint8_t*>(&depuisBase), 0));
  TFluxMemoire flux(std::string(f160.begin(), f160.end()));
  DonnerTableMonoFichier(".AUP")->Lire(flux, 1, {"", 9, 5, 0, 0});
  ASSERT_TRUE(t.RechercherParIdent(30));
  const TArticleAutorisationProfesseur& lu = AutorisationProfesseurCourante();
  // The comparison starts at `Ident` and is shortened by four bytes to stay inside the record;
  // what comes before `Ident` is not compared.
  EXPECT_EQ(std::memcmp(&lu.Ident, &depuisBase.Ident, sizeof(lu) - 4), 0);
  // The mono-file is written in the 196 form.
  EXPECT_EQ(DonnerTableMonoFichier(".AUP")->Taille(3), 3 * 196);
}

TEST_F(AutorisationProfesseur, TheNamedReadersReadTheirByteOfTheirBlock) {
  const uint32_t p = Creer("NOMMES");
  ASSERT_TRUE(ModifierAutorisationDuProfesseur(2));
  // Every byte of block 1 holds 1 where its number is odd, of block 2 where it is even.
  TArticleAutorisationProfesseur profil = LireProfil(2);
  // The two blocks hold opposite values at every position, so a reader that takes the wrong block,
  // or the byte next to its own, returns the opposite of what is expected.
  for (int i = 0; i < 80; ++i) {
    profil.Bloc1[i] = uint8_t(i % 2);
    profil.Bloc2[i] = uint8_t(1 - i % 2);
  }
  // The lambda names no record: `SurReference` supplies record 2 as the current one, and that is
  // the record the change applies to.
  ASSERT_TRUE(TableAutorisationProfesseur().SurReference(2, [&] { return ModifierAutorisationProfesseur(profil); }));
  struct Cas {
    const char* nom;
    uint8_t (*lire)(uint32_t);
    int octet;
  };
// The list macros apply this to each (reader, byte) pair, which yields the reader's name for
// failure messages, its address and its byte. A reader added to those lists is therefore tested
// without touching this loop.
#define KORVALE_CAS_DROIT(nom, octet) Cas{#nom, nom, octet},
  for (const Cas& c : {KORVALE_DROITS_BLOC1_PROFESSEUR(KORVALE_CAS_DROIT)
                           KORVALE_DROITS_ADMINISTRATION_PROFESSEUR(KORVALE_CAS_DROIT)}) {
    EXPECT_EQ(c.lire(p), c.octet % 2) << c.nom;
    EXPECT_EQ(c.lire(9999), 0) << c.nom;  // no such teacher
  }
#undef KORVALE_CAS_DROIT
  // Teacher 0 is answered by the reader's own default, which may be 1, whereas the missing teacher
  // 9999 above got 0 from the readers in the lists.
  EXPECT_EQ(DonnerDroit41Professeur(0), 1);
  EXPECT_EQ(DonnerDroit12Professeur(0), 0);
  EXPECT_EQ(ProfesseurVoitReleveClasse(p, false), 1);  // byte 11
  EXPECT_EQ(ProfesseurVoitReleveClasse(p, true), 0);
  EXPECT_EQ(DonnerDroit07Professeur(p, false), 1);
  EXPECT_EQ(DonnerDroit07Professeur(p, true), 0);  // block 1 only
  // Without restriction only.
  EXPECT_EQ(DonnerDroitEvaluationB2IProfesseur(p), 0);
  EXPECT_EQ(DonnerDroit04OuSansRestrictionProfesseur(p), 0);
  // A teacher's session flagged principal at its login works without restriction.
  InstallerDonneesDroitsDomaine();
  // Both parts are needed: the connected teacher must be `p` and the principal flag must be set.
  // The profile is unchanged since the two zeros above, so the answers of 1 come from the session
  // alone.
  ModifierProfesseurConnecte(p);
  ModifierEstProfesseurConnectePrincipal(1);
  EXPECT_EQ(DonnerDroitEvaluationB2IProfesseur(p), 1);
  EXPECT_EQ(DonnerDroitEvaluationLVEA2Professeur(p), 0);
  EXPECT_EQ(DonnerDroit04OuSansRestrictionProfesseur(p), 1);
  ModifierEstProfesseurConnectePrincipal(0);
  ModifierProfesseurConnecte(0);
  DefinirDonneesDroitsSession(nullptr);
}

TEST_F(AutorisationProfesseur, ReadersAnswerFromTheProfileOrTheirDefaults) {
  // Teacher 0 gets the defaults, a right of 1 and a limit of 5000, but an empty list of teachers
  // gives a limit of 0.
  EXPECT_EQ(DonnerDroitAbsencesOuvertesProfesseur(0), 1);
  EXPECT_EQ(DonnerLimiteCahierDeTextesProfesseur(0), 5000);
  EXPECT_EQ(DonnerLimiteCahierDeTextesProfesseurs({}), 0);
  const uint32_t p = Creer("LECTEUR");
  // `Creer` leaves the new teacher current and this call changes the current teacher. The second
  // call below relies on the reader in between not moving that position.
  ASSERT_TRUE(ModifierAutorisationDuProfesseur(0));
  EXPECT_EQ(DonnerLimiteCahierDeTextesProfesseur(p), 5000) << "without a profile: the default";
  ASSERT_TRUE(ModifierAutorisationDuProfesseur(2));
  TArticleAutorisationProfesseur profil = LireProfil(2);
  profil.Bloc2[48] = 1;
  profil.EnTete[8] = 0;
  // The limit is a little-endian 32-bit number over bytes 44 to 47 of the block, not a flag: 300
  // is stored as 0x2C, 0x01, 0, 0.
  octets_le::EcrireU32(profil.Bloc1 + 44, 300);
  ASSERT_TRUE(TableAutorisationProfesseur().SurReference(2, [&] { return ModifierAutorisationProfesseur(profil); }));
  EXPECT_EQ(DonnerDroitSaisieProfesseur(p, true), 1);
  {
    // The mode lasts as long as this object. The same question that gave 1 from block 2 byte 48 is
    // now answered by header byte 8, cleared above.
    TModeFichierProfesseur mode;
    EXPECT_EQ(DonnerDroitSaisieProfesseur(p, true), 0);  // header byte 8
  }
  EXPECT_EQ(DonnerLimiteCahierDeTextesProfesseur(p), 300);
  EXPECT_EQ(ProfesseurSansDroitAppreciationsClasse(p, false), 1);
  EXPECT_EQ(ProfesseurSansDroitAppreciationsClasse(0, false), 0);
  EXPECT_EQ(DonnerDroitModeSaisieProfesseurConnecte(2), 1);  // no teacher record connected
  // One call reaches several profiles and both blocks, as the two reads below show.
  ModifierAbsencesOuvertesAutorisationsProfesseur(1);
  EXPECT_EQ(LireProfil(1).Bloc1[31], 1);
  EXPECT_EQ(LireProfil(2).Bloc2[31], 1);
}

TEST_F(AutorisationProfesseur, TeachersOfADeletedProfileMoveToTheFirstOrToNone) {
  const uint32_t a = Creer("DEUX");
  ASSERT_TRUE(ModifierAutorisationDuProfesseur(2));
  const uint32_t b = Creer("UN");
  ASSERT_EQ(Lire(b).AutorisationProfesseur, 1u);
  // The function takes the profile's ident, although its name speaks of a number, so the record
  // number is converted first.
  ASSERT_TRUE(SupprimerAutorisationProfesseurDeNumero(TableAutorisationProfesseur().DonnerIdent(2)));
  EXPECT_EQ(Lire(a).AutorisationProfesseur, 1u);
  // The first profile goes: its teachers get none, and a new profile in its place gives nothing.
  ASSERT_TRUE(SupprimerAutorisationProfesseurDeNumero(TableAutorisationProfesseur().DonnerIdent(1)));
  EXPECT_EQ(Lire(a).AutorisationProfesseur, 0u);
  EXPECT_EQ(Lire(b).AutorisationProfesseur, 0u);
  // The new profile grants everything, so a teacher still pointing at the deleted record's number
  // would suddenly gain every right if that number were used again. The zeros below show the links
  // were cleared.
  uint8_t tout[80], enTete[15];
  std::fill(std::begin(tout), std::end(tout), 1);
  std::fill(std::begin(enTete), std::end(enTete), 1);
  ASSERT_TRUE(CreerAutorisationProfesseur("Nouveau", enTete, tout, tout));
  EXPECT_EQ(DonnerDroitSaisieProfesseur(b, false), 0);
  EXPECT_EQ(DonnerDroit01Professeur(a, false), 0);
}

TEST_F(AutorisationProfesseur, OnlyASessionManagingProfilesChangesThem) {
  std::vector<uint8_t> nom(32, 0);
  EcrireTexteCourt(nom.data(), 30, "Renomme");
  const uint32_t ident = TableAutorisationProfesseur().DonnerIdent(2);
  EXPECT_EQ(TableAutorisationProfesseur().TraiterRequete(0x806A0201, ident, 31, nom.data()), 0);  // no right
  TDroitsAdministration droits;
  droits.ModifProfilProfesseur = 1;
  ModifierDroitsSession(droits);
  EXPECT_EQ(TableAutorisationProfesseur().TraiterRequete(0x806A0201, ident, 31, nom.data()), 1);
  EXPECT_EQ(LireProfil(2).Nom.Lire(), "Renomme");
  // The session still has the right to change profiles, so the refusal below comes from a teacher
  // being connected.
  ModifierProfesseurConnecte(Creer("ENSEIGNANT"));
  EXPECT_EQ(TableAutorisationProfesseur().TraiterRequete(0x806A0300, ident, 0, nullptr), 0);  // teacher mode
  EXPECT_TRUE(TableAutorisationProfesseur().Existe(2));
}

TEST_F(AutorisationProfesseur, TheSessionFindsItsTeacherAndItsProfileRights) {
  const uint32_t p = Creer("SESSION");
  const uint32_t ident = Lire(p).Ident;
  ASSERT_TRUE(ModifierAutorisationDuProfesseur(2));
  InstallerDonneesDroitsDomaine();
  // The session is opened with the teacher's ident, while `DonnerProfesseurConnecte` answers with
  // its record number.
  AppliquerProfesseurSession(static_cast<int32_t>(ident));
  EXPECT_EQ(DonnerProfesseurConnecte(), p);
  EXPECT_TRUE(DonnerDonneesDroitsSession().AvecDroitProfil(p, 104));  // "Profil 2" grants entry (block byte 48)
  EXPECT_FALSE(DonnerDonneesDroitsSession().AvecDroitProfil(p, 59));  // block byte 3
  // The teacher's own session changes its own password through the request.
  std::vector<uint8_t> mdp(17, 0);
  // The request carries the coded password in a fixed 17 bytes padded with zeros, and the stored
  // value has to be decoded before it can be compared.
  const std::string code = TMotDePasse::CoderTexte("MONSECRET");
  std::copy(code.begin(), code.end(), mdp.begin());
  EXPECT_EQ(TableProfesseur().TraiterRequete(0x80120203, ident, 17, mdp.data()), 1);
  EXPECT_EQ(TMotDePasse::DecoderTexte(Lire(p).MotDePasse.Lire()), "MONSECRET");
  AppliquerProfesseurSession(0);
  DefinirDonneesDroitsSession(nullptr);
}

// The session's rights name places of the profile record: the header from 39, block 1 from 56.
// The places 80 and above reach the end of block 1 (a teacher given the brevet sheets' right
// holds it), the places below keep the rights they named, and the places between the header and
// block 1 or past block 1 name nothing.
TEST_F(AutorisationProfesseur, TheSessionsRightsAreReadAtTheirPlaceInTheProfile) {
  const uint32_t p = Creer("PLACES");
  ASSERT_TRUE(ModifierAutorisationDuProfesseur(2));
  InstallerDonneesDroitsDomaine();
  const IDonneesDroitsSession& d = DonnerDonneesDroitsSession();
  struct Cas {
    int32_t place;
    bool accorde;
  };
  // "Profil 2": header 0, 1, 4, 5, 8, 11, 12; block 1 0, 1, 2, 4, 9, 14, 15, 16, 29, 40, 48, 50,
  // 51, 52, 58, 61, 62.
  const Cas profil2[] = {
      {39, true},  {42, false}, {47, true},  {48, false}, {51, true},  {53, false}, {54, false},
      {55, false}, {56, true},  {57, true},  {59, false}, {65, true},  {66, false}, {70, true},
      {71, true},  {72, true},  {85, true},  {88, false}, {96, true},  {97, false}, {104, true},
      {105, false}, {106, true}, {108, true}, {114, true}, {117, true}, {121, false}, {122, false},
      {123, false}, {126, false}, {135, false}, {136, false}, {0, false}, {-1, false},
  };
  // Header byte n is place 39 + n, up to 53, and block 1 byte n is place 56 + n, up to 135. So 47
  // is header byte 8 and granted, 85 is block byte 29 and granted, 59 is block byte 3 and refused,
  // and 54 and 55 fall in the gap.
  for (const Cas& c : profil2) EXPECT_EQ(d.AvecDroitProfil(p, c.place), c.accorde) << "place " << c.place;
  // The brevet rights and the others of the end of block 1, set in the teacher's profile.
  TArticleAutorisationProfesseur profil = LireProfil(2);
  // These bytes plus 79 are the places asked below: 32 + 56 = 88, 41 + 56 = 97, up to 79 + 56 =
  // 135, the last byte of block 1.
  for (int32_t octet : {32, 41, 50, 65, 66, 67, 70}) profil.Bloc1[octet] = 1;
  profil.Bloc1[79] = 1;
  ASSERT_TRUE(TableAutorisationProfesseur().SurReference(2, [&] { return ModifierAutorisationProfesseur(profil); }));
  for (int32_t place : {88, 97, 106, 121, 122, 123, 126, 135})
    EXPECT_TRUE(d.AvecDroitProfil(p, place)) << "place " << place;
  EXPECT_FALSE(d.AvecDroitProfil(p, 136)) << "past block 1";
  EXPECT_FALSE(d.AvecDroitProfil(0, 104)) << "no teacher";
  DefinirDonneesDroitsSession(nullptr);
}

}  // namespace
}  // namespace korvale
