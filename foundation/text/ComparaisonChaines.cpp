#include "foundation/text/ComparaisonChaines.h"

#include <array>
#include <string>

#include "foundation/system/MethodesChaine.h"

namespace korvale {
namespace {

// A capital letter that has a small form in Windows-1252.
bool EstMajusculeAvecMinuscule(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return true;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return true;
  return c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9F;
}

// One collation element: primary weight (0 = ignored) and secondary (accent) weight.
struct Element {
  std::uint8_t primaire = 0;
  std::uint8_t secondaire = 0;
};

// A byte gives one to three elements.
struct Poids {
  std::uint8_t nombre = 0;
  Element e[3];
};

// Accent marks, in the order in which they sort after the plain letter.
enum : std::uint8_t {
  kAigu = 1, kGrave, kCirconflexe, kCaron, kRond, kTrema, kTilde, kCedille, kBarre,
  kLigature, kOrdinal, kExposant, kInsecable, kCrochet
};

struct Table {
  std::array<Poids, 256> p{};

  void Simple(unsigned char c, std::uint8_t primaire, std::uint8_t secondaire = 0) {
    p[c].nombre = 1;
    p[c].e[0] = {primaire, secondaire};
  }
  void Double(unsigned char c, std::uint8_t p1, std::uint8_t p2, std::uint8_t secondaire) {
    p[c].nombre = 2;
    p[c].e[0] = {p1, secondaire};
    p[c].e[1] = {p2, 0};
  }
  void Triple(unsigned char c, std::uint8_t p1, std::uint8_t p2, std::uint8_t p3) {
    p[c].nombre = 3;
    p[c].e[0] = {p1, kExposant};
    p[c].e[1] = {p2, 0};
    p[c].e[2] = {p3, 0};
  }

  Table() {
    std::uint8_t w = 1;
    // Symbols, in sorting order: white space, then the ASCII punctuation, then the other
    // symbols of Windows-1252 in code order.
    const char* symboles = "\t\n\v\f\r '-!\"#$%&()*,./:;?@[\\]^_`{|}~+<=>";
    for (const char* s = symboles; *s; ++s) Simple(static_cast<unsigned char>(*s), w++);
    const std::uint8_t espace = p[' '].e[0].primaire;
    const std::uint8_t barre = p['/'].e[0].primaire;
    const unsigned char autres[] = {0x80, 0x82, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8B, 0x91,
                                    0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9B, 0xA1,
                                    0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAB, 0xAC,
                                    0xAE, 0xAF, 0xB0, 0xB1, 0xB4, 0xB6, 0xB7, 0xB8, 0xBB, 0xBF,
                                    0xD7, 0xF7};
    for (unsigned char c : autres) Simple(c, w++);
    Simple(0xA0, espace, kInsecable);
    // Digits.
    const std::uint8_t zero = w;
    for (int d = 0; d < 10; ++d) Simple(static_cast<unsigned char>('0' + d), w++);
    Simple(0xB9, zero + 1, kExposant);
    Simple(0xB2, zero + 2, kExposant);
    Simple(0xB3, zero + 3, kExposant);
    Triple(0xBC, zero + 1, barre, zero + 4);
    Triple(0xBD, zero + 1, barre, zero + 2);
    Triple(0xBE, zero + 3, barre, zero + 4);
    // Letters: both cases share their weights.
    std::uint8_t lettre[26];
    for (int l = 0; l < 26; ++l) {
      lettre[l] = w++;
      Simple(static_cast<unsigned char>('a' + l), lettre[l]);
      Simple(static_cast<unsigned char>('A' + l), lettre[l]);
    }
    const std::uint8_t thorn = w++;
    const std::uint8_t mu = w++;
    auto L = [&](char c) { return lettre[c - 'a']; };
    auto Paire = [&](unsigned char majuscule, char base, std::uint8_t accent) {
      Simple(majuscule, L(base), accent);
      Simple(static_cast<unsigned char>(majuscule + 0x20), L(base), accent);
    };
    Paire(0xC0, 'a', kGrave);
    Paire(0xC1, 'a', kAigu);
    Paire(0xC2, 'a', kCirconflexe);
    Paire(0xC3, 'a', kTilde);
    Paire(0xC4, 'a', kTrema);
    Paire(0xC5, 'a', kRond);
    Double(0xC6, L('a'), L('e'), kLigature);
    Double(0xE6, L('a'), L('e'), kLigature);
    Paire(0xC7, 'c', kCedille);
    Paire(0xC8, 'e', kGrave);
    Paire(0xC9, 'e', kAigu);
    Paire(0xCA, 'e', kCirconflexe);
    Paire(0xCB, 'e', kTrema);
    Paire(0xCC, 'i', kGrave);
    Paire(0xCD, 'i', kAigu);
    Paire(0xCE, 'i', kCirconflexe);
    Paire(0xCF, 'i', kTrema);
    Paire(0xD0, 'd', kBarre);
    Paire(0xD1, 'n', kTilde);
    Paire(0xD2, 'o', kGrave);
    Paire(0xD3, 'o', kAigu);
    Paire(0xD4, 'o', kCirconflexe);
    Paire(0xD5, 'o', kTilde);
    Paire(0xD6, 'o', kTrema);
    Paire(0xD8, 'o', kBarre);
    Paire(0xD9, 'u', kGrave);
    Paire(0xDA, 'u', kAigu);
    Paire(0xDB, 'u', kCirconflexe);
    Paire(0xDC, 'u', kTrema);
    Paire(0xDD, 'y', kAigu);
    Simple(0xDE, thorn);
    Simple(0xFE, thorn);
    Double(0xDF, L('s'), L('s'), kLigature);
    Simple(0xFF, L('y'), kTrema);
    Simple(0x9F, L('y'), kTrema);
    Simple(0x8A, L('s'), kCaron);
    Simple(0x9A, L('s'), kCaron);
    Simple(0x8E, L('z'), kCaron);
    Simple(0x9E, L('z'), kCaron);
    Double(0x8C, L('o'), L('e'), kLigature);
    Double(0x9C, L('o'), L('e'), kLigature);
    Simple(0x83, L('f'), kCrochet);
    Simple(0xAA, L('a'), kOrdinal);
    Simple(0xBA, L('o'), kOrdinal);
    Simple(0xB5, mu);
    // Everything left (control characters, DEL, soft hyphen, undefined code points) is ignored.
  }
};

const Table& LaTable() {
  static const Table table;
  return table;
}

// Walks the collation elements of a text, skipping the ignored ones.
class Flot {
 public:
  Flot(const Table& t, std::string_view s, std::size_t debut = 0) : t_(t), s_(s), i_(debut) {}
  // Next element; false at the end of the text.
  bool Suivant(Element& e) {
    while (true) {
      if (sous_ < nombre_) {
        e = courant_->e[sous_++];
        return true;
      }
      if (i_ >= s_.size()) return false;
      courant_ = &t_.p[static_cast<unsigned char>(s_[i_++])];
      nombre_ = courant_->nombre;
      sous_ = 0;
    }
  }

 private:
  const Table& t_;
  std::string_view s_;
  std::size_t i_;
  const Poids* courant_ = nullptr;
  std::uint8_t nombre_ = 0;
  std::uint8_t sous_ = 0;
};

}  // namespace

int ComparerTextesSansCasse(std::string_view a, std::string_view b) {
  const Table& t = LaTable();
  // Primary level, with a fast path on the common prefix of identical bytes.
  std::size_t commun = 0;
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  while (commun < n && a[commun] == b[commun]) ++commun;
  if (commun == a.size() && commun == b.size()) return 0;
  // Identical bytes give identical elements: the walk starts after the common prefix.
  Flot fa(t, a, commun), fb(t, b, commun);
  Element ea, eb;
  int secondaire = 0;
  while (true) {
    const bool ha = fa.Suivant(ea);
    const bool hb = fb.Suivant(eb);
    if (!ha || !hb) {
      if (ha != hb) return ha ? 1 : -1;
      break;
    }
    if (ea.primaire != eb.primaire) return ea.primaire < eb.primaire ? -1 : 1;
    if (secondaire == 0 && ea.secondaire != eb.secondaire)
      secondaire = ea.secondaire < eb.secondaire ? -1 : 1;
  }
  return secondaire;
}

std::size_t DonnerPoidsPrimaires(std::string_view texte, std::uint8_t* poids, std::size_t maximum) {
  Flot f(LaTable(), texte);
  Element e;
  std::size_t n = 0;
  while (n < maximum && f.Suivant(e)) poids[n++] = e.primaire;
  return n;
}

int ComparerTextesAvecCasse(std::string_view a, std::string_view b) {
  const int r = ComparerTextesSansCasse(a, b);
  if (r != 0) return r;
  // Third level: the case marks of the letters, in order; a small letter sorts first.
  auto marques = [](std::string_view t) {
    std::string m;
    for (char c : t) {
      const char haute = TMethodesChaine::Majuscule(c);
      if (haute != c)
        m += 'a';
      else if (EstMajusculeAvecMinuscule(static_cast<unsigned char>(c)))
        m += 'b';
    }
    return m;
  };
  const std::string ma = marques(a), mb = marques(b);
  const int c = ma.compare(mb);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

}  // namespace korvale
