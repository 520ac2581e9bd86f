#include "users/Codage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "database/xi/Xi.h"
#include "foundation/objects/Flux.h"
#include "foundation/text/BinaryFormatter.h"
#include "foundation/text/ComparaisonChaines.h"
#include "users/Cryptage.h"
#include "users/Login.h"
#include "users/MotDePasse.h"
#include "users/NombreAleatoire.h"

namespace korvale {
namespace {

TEST(NombreAleatoire, StepFollowsTheRule) {
  uint16_t p = 0x1234, q = 0xFFFF, r = 0xFFFF;
  // s = 0x1234 + 0xFFFF + 0xFFFF = 0x1232 (mod 65536); bytes swapped: 0x3212.
  EXPECT_EQ(TGraineFibonacci::Avancer(p, q, r), 0x3212);
  EXPECT_EQ(p, 0xFFFF);
  EXPECT_EQ(q, 0x3212);
  EXPECT_EQ(r, 0);
}

TEST(NombreAleatoire, SameSeedSameSequence) {
  std::vector<uint16_t> a, b;
  TNombreAleatoire::Initialiser("abcd");
  for (int i = 0; i < 500; ++i) a.push_back(TNombreAleatoire::Suivant());
  TNombreAleatoire::Initialiser("abcd");
  for (int i = 0; i < 500; ++i) b.push_back(TNombreAleatoire::Suivant());
  EXPECT_EQ(a, b);
  TNombreAleatoire::Initialiser("abce");
  EXPECT_NE(a.front(), TNombreAleatoire::Suivant());
}

TEST(Cryptage, PassIsItsOwnInverseAndKeepsThePrefix) {
  for (const std::string& texte : {std::string("ab"), std::string("abcdX"), std::string("abcd\0\xFF\x01yz", 9)}) {
    std::string une, deux;
    TEncryption::Crypter(texte, 4, une);
    ASSERT_EQ(une.size(), texte.size());
    EXPECT_EQ(une.substr(0, 4), texte.substr(0, 4));
    TEncryption::Crypter(une, 4, deux);
    EXPECT_EQ(deux, texte);
  }
  // The stream pass gives the same bytes as the pass in memory; an odd last byte is scrambled.
  std::string octets = "12345";
  TFluxMemoire flux(octets);
  TZoneEncryption("k").Crypter(flux);
  TZoneEncryption("k").Crypter(octets);
  EXPECT_EQ(flux.Texte(), octets);
  EXPECT_NE(octets, "12345");
}

TEST(Codage, SameTextTwiceDiffersButDecodesTheSame) {
  TMotDePasse a("secret"), b("secret");
  EXPECT_EQ(a.DonnerValeurCodee().size(), 16u);
  EXPECT_NE(a.DonnerValeurCodee(), b.DonnerValeurCodee());
  EXPECT_EQ(a.DonnerTexte(), "secret");
  EXPECT_EQ(b.DonnerTexte(), "secret");
  EXPECT_EQ(TCustomCodage::ComparerChainesCodees(a.DonnerValeurCodee(), b.DonnerValeurCodee()), 0);
  EXPECT_EQ(a.Comparer(&b, 0), 0);

  TLogin l1("DUPONT"), l2("DUPONT");
  EXPECT_EQ(l1.DonnerValeurCodee().size(), 36u);
  EXPECT_NE(l1.DonnerValeurCodee(), l2.DonnerValeurCodee());
  EXPECT_EQ(l2.DonnerTexte(), "DUPONT");
}

TEST(Codage, LengthsAndEmptyTexts) {
  struct Cas {
    std::string clair, attendu;
    bool login;
  } cas[] = {
      {"", "", false},
      {"", "", true},
      {"abcdefghijkl", "abcdefghijkl", false},        // exactly 12: no NUL left
      {"abcdefghijklm", "abcdefghijkl", false},       // 13: the end is lost
      {std::string(32, 'Z'), std::string(32, 'Z'), true},
      {std::string(40, 'Y'), std::string(32, 'Y'), true},
      {"\xE9l\xE8ve", "\xE9l\xE8ve", false},
  };
  for (const Cas& c : cas) {
    std::string codee = c.login ? TLogin::CoderTexte(c.clair) : TCustomCodage::CoderTexte(c.clair);
    EXPECT_EQ(codee.size(), c.login ? 36u : 16u) << c.clair;
    EXPECT_EQ(TCustomCodage::DecoderTexte(codee), c.attendu) << c.clair;
  }
  TMotDePasse vide;
  EXPECT_EQ(vide.DonnerValeurCodee().size(), 16u);
  EXPECT_EQ(vide.DonnerTexte(), "");
  EXPECT_EQ(TCustomCodage::DecoderTexte(""), "");
}

TEST(Codage, NulPrefixBytesAreNotTheEnd) {
  // A value whose clear prefix holds NULs: decoding looks for the end only after the prefix.
  std::string s = std::string("\0\0\0\0", 4) + "abc" + std::string(1, '\0') + "12345678";
  std::string codee;
  TEncryption::Crypter(s, 4, codee);
  EXPECT_EQ(TCustomCodage::DecoderTexte(codee), "abc");
}

TEST(Codage, ComparisonsGoThroughDecodedTexts) {
  const std::string a = TCustomCodage::CoderTexte("abc"), b = TCustomCodage::CoderTexte("abd");
  const std::string A = TCustomCodage::CoderTexte("ABC");
  EXPECT_EQ(TCustomCodage::ComparerChainesCodees(a, b), -1);
  EXPECT_EQ(TCustomCodage::ComparerChainesCodees(b, a), 1);
  EXPECT_EQ(TCustomCodage::ComparerChainesCodees(a, A), -1);  // case counts, small letters first
  EXPECT_EQ(TCustomCodage::ComparerChainesCodees("", ""), 0);
  EXPECT_EQ(TCustomCodage::ComparerChainesCodees("", a), -1);
  EXPECT_EQ(TCustomCodage::ComparerChainesCodees(a, ""), 1);
  // Fresh codings every time: the coded bytes fall in either order, the answer never changes.
  for (int i = 0; i < 32; ++i) {
    const std::string x = TCustomCodage::CoderTexte("abc"), y = TCustomCodage::CoderTexte("abd");
    const std::string z = TCustomCodage::CoderTexte("abc");
    EXPECT_EQ(TCustomCodage::ComparerChainesCodees(x, y), -1);
    EXPECT_EQ(TCustomCodage::ComparerChainesCodees(y, x), 1);
    EXPECT_EQ(TCustomCodage::ComparerChainesCodees(x, z), 0);
  }
}

TEST(Codage, FixedWidthComparersCutTheCodedValues) {
  // Short strings of a record field: a length byte then the characters.
  const auto champ = [](const std::string& valeur) { return std::string(1, static_cast<char>(valeur.size())) + valeur; };
  const std::string a = TCustomCodage::CoderTexte("abc"), b = TCustomCodage::CoderTexte("abd");
  const std::string long1 = TLogin::CoderTexte("abc");
  ASSERT_GT(long1.size(), 16u);
  std::string long2 = long1;
  long2.back() = static_cast<char>(long2.back() ^ 0x55);
  EXPECT_EQ(ComparerChainesCodees16(champ(long1).data(), champ(long2).data()), 0);
  EXPECT_EQ(ComparerChainesCodees36(champ(a).data(), champ(b).data(), 37), -1);
  EXPECT_EQ(ComparerChainesCodees36(champ(b).data(), champ(a).data()), 1);
  EXPECT_EQ(ComparerChainesCodees36(champ("").data(), champ(a).data()), -1);
}

// The login comparer keeps the clear texts it decoded: every answer stays that of the clear
// texts, for codings met again and for more fresh codings than it keeps at once.
TEST(Codage, TheLoginComparerAnswersAsTheClearTextsAcrossManyCodings) {
  const auto champ = [](const std::string& valeur) { return std::string(1, static_cast<char>(valeur.size())) + valeur; };
  const std::vector<std::string> clairs = {"abc", "abd", "ABC", "ab", "abc"};
  std::vector<std::string> codes;
  for (const std::string& c : clairs) codes.push_back(champ(TLogin::CoderTexte(c)));
  for (int fois = 0; fois < 2; ++fois)
    for (size_t i = 0; i < clairs.size(); ++i)
      for (size_t j = 0; j < clairs.size(); ++j) {
        const int32_t attendu = ComparerTextesAvecCasse(clairs[i], clairs[j]);
        EXPECT_EQ(ComparerLoginsCodes(codes[i].data(), codes[j].data(), 0), attendu) << fois << " " << i << " " << j;
      }
  const std::string abd = champ(TLogin::CoderTexte("abd"));
  int32_t fausses = 0;
  for (int i = 0; i < 70000; ++i) {
    const std::string x = champ(TLogin::CoderTexte(i % 2 == 0 ? "abc" : "abe"));
    if (ComparerLoginsCodes(x.data(), abd.data(), 0) != (i % 2 == 0 ? -1 : 1)) ++fausses;
  }
  EXPECT_EQ(fausses, 0);
}

TEST(Codage, DefaultPassword) {
  EXPECT_EQ(TCustomCodage::DonnerMotDePasseParDefaut(), "%pelinaxe84&");
  TMotDePasse m(TCustomCodage::DonnerMotDePasseParDefaut());
  EXPECT_TRUE(m.EstValeurParDefaut());
  EXPECT_TRUE(TCustomCodage::EstMotDePasseParDefaut(m.DonnerValeurCodee()));
  m.ModifierTexte("autre");
  EXPECT_FALSE(m.EstValeurParDefaut());
}

TEST(Codage, StoredBytesAndRecordFields) {
  TMotDePasse source("pw");
  const std::string codee = source.DonnerValeurCodee();
  uint8_t champ[16];
  std::memcpy(champ, codee.data(), 16);
  TMotDePasse lu;
  lu.AffecterOctetsCodes(champ, 15);
  EXPECT_EQ(lu.DonnerValeurCodee(), codee);
  EXPECT_EQ(lu.DonnerTexte(), "pw");
  lu.AffecterOctetsCodes(champ, 3);  // short copy: full length, the rest zero
  EXPECT_EQ(lu.DonnerValeurCodee().size(), 16u);

  uint8_t login[36];
  const std::string l = TLogin::CoderTexte(std::string(32, 'Q'));
  std::memcpy(login, l.data(), 36);
  const std::string relu = TCustomCodage::LireChaineCodee(login, 35);
  EXPECT_EQ(relu.size(), 36u);
  EXPECT_EQ(TCustomCodage::DecoderTexte(relu), std::string(32, 'Q'));
}

TEST(Codage, SerialisesAsOneString) {
  TMotDePasse m("xyz");
  TBinaryFormatter f;
  m.Ecrire(f, nullptr);
  const std::string octets = static_cast<TFluxMemoire*>(f.DonnerFlux())->Texte();
  ASSERT_EQ(octets.size(), 20u);
  EXPECT_EQ(octets.substr(0, 4), std::string("\x10\0\0\0", 4));
  EXPECT_EQ(octets.substr(4), m.DonnerValeurCodee());

  TFluxMemoire flux(octets);
  TBinaryFormatter lecteur(&flux, false);
  TMotDePasse relu;
  relu.Lire(lecteur, nullptr);
  EXPECT_EQ(relu.DonnerValeurCodee(), m.DonnerValeurCodee());
}

TEST(Codage, RandomCodes) {
  const std::string alphabet = "ABCDEFHJKMNPQRSTUVWXYZ2345789abcdefhjkmnpqrstuvwxyz";
  for (int i = 0; i < 50; ++i) {
    const std::string c = TCustomCodage::GenererCodeAleatoire(8, true, true, true);
    ASSERT_EQ(c.size(), 8u);
    EXPECT_EQ(std::set<char>(c.begin(), c.end()).size(), 8u) << c;
    for (char x : c) EXPECT_NE(alphabet.find(x), std::string::npos);
  }
  // 30 characters from 22 letters: repeats are unavoidable and allowed.
  const std::string longue = TCustomCodage::GenererCodeAleatoire(30, true, false, false);
  ASSERT_EQ(longue.size(), 30u);
  for (char x : longue) EXPECT_TRUE(x >= 'A' && x <= 'Z' && std::string("GILO").find(x) == std::string::npos);
}

TEST(Codage, SettingsChangeTheValues) {
  const TParametresCodage avant = DonnerParametresCodage();
  TParametresCodage p = avant;
  p.CleCodage = "ab";
  EXPECT_FALSE(DefinirParametresCodage(p));  // a key needs 4 characters
  p = avant;
  p.MotDePasseParDefaut = "autre-defaut";
  ASSERT_TRUE(DefinirParametresCodage(p));
  EXPECT_TRUE(TMotDePasse("autre-defaut").EstValeurParDefaut());
  ASSERT_TRUE(DefinirParametresCodage(avant));
}


// A table keyed on coded logins, loaded at once, orders its records as adding them one by one
// does: equal clear texts under different codings, case variants, empty values and a number
// after the login all decide as the login comparer does, ties by ascending record number.
TEST(Codage, ATableLoadedOnCodedLoginsOrdersThemAsAddingOneByOne) {
  struct Article {
    uint8_t login[37];
    uint8_t rien[3];
    uint32_t c;
    uint32_t rang;  // the record's rank in what was added: shows the order of equal keys
  };
  const auto nouvelle = [] {
    PXi h = nullptr;
    CreerXi(h, 0, int32_t(sizeof(Article)), 2);
    DefinirCleXi(h, 1, 1, false);
    DefinirSegmentCleXi(h, 1, 1, h + offsetof(Article, login), 37, ComparerLoginsCodes);
    DefinirCleXi(h, 2, 2, false);
    DefinirSegmentCleXi(h, 2, 1, h + offsetof(Article, login), 37, ComparerLoginsCodes);
    DefinirSegmentCleXi(h, 2, 2, h + offsetof(Article, c), 4, ComparerCardinaux);
    return h;
  };
  const std::vector<std::string> clairs = {"abc", "ABC", "Abc", "abd", "ab", "", "zoe", "\xE9lo", "elo"};
  for (uint32_t n : {2u, 40u, 700u}) {
    SCOPED_TRACE(std::to_string(n) + " records");
    PXi charge = nouvelle(), unParUn = nouvelle();
    CommencerChargementXi(charge, n);
    for (uint32_t i = 0; i < n; ++i) {
      Article r{};
      const std::string& clair = clairs[(i * 7 + i / 9) % clairs.size()];
      // An empty value, or a fresh coding of the text (codings of one text differ).
      const std::string codee = i % 11 == 5 ? std::string() : TLogin::CoderTexte(clair);
      r.login[0] = uint8_t(codee.size());
      std::memcpy(r.login + 1, codee.data(), codee.size());
      r.c = (i * 13) % 3;
      r.rang = i;
      ASSERT_NE(AjouterDepuisXi(charge, &r), 0u);
      ASSERT_NE(AjouterDepuisXi(unParUn, &r), 0u);
    }
    EXPECT_EQ(TerminerChargementXi(charge), 0u);
    for (int32_t cle = 1; cle <= 2; ++cle) {
      for (uint32_t p = 1; p <= n; ++p) {
        Article a{}, b{};
        CopierArticleXi(charge, DonnerArticleALaPositionXi(charge, p, cle), &a);
        CopierArticleXi(unParUn, DonnerArticleALaPositionXi(unParUn, p, cle), &b);
        ASSERT_EQ(a.rang, b.rang) << "key " << cle << ", position " << p;
      }
    }
    DetruireXi(charge);
    DetruireXi(unParUn);
  }
}

}  // namespace
}  // namespace korvale
