#include "users/NombreAleatoire.h"

#include "users/Codage.h"

namespace korvale {

namespace {

constexpr int kTailleTable = 146;

struct TEtatGraine {
  uint16_t A = 0, B = 0, C = 0, D = 0, E = 0, F = 1;
  std::array<uint16_t, kTailleTable> T{};
};

TEtatGraine& Etat() {
  static TEtatGraine etat;
  return etat;
}

}  // namespace

uint16_t TGraineFibonacci::Avancer(uint16_t& p, uint16_t& q, uint16_t& r) {
  const uint16_t s = static_cast<uint16_t>(p + q + r);
  r = static_cast<uint16_t>(r + 1);
  p = q;
  q = static_cast<uint16_t>((s << 8) | (s >> 8));
  return q;
}

void TGraineFibonacci::Initialiser(std::string_view graine) {
  TEtatGraine& e = Etat();
  const std::array<uint16_t, 4>& depart = DonnerParametresCodage().ValeursInitiales;
  e.A = depart[0];
  e.B = depart[1];
  e.C = depart[2];
  e.D = depart[3];
  e.E = 0;
  e.F = 1;
  const size_t n = graine.size() % 65536u;
  for (size_t i = 0; i < n; ++i) {
    const uint16_t ch = static_cast<uint8_t>(graine[i]);
    uint16_t v = Avancer(e.A, e.C, e.E);
    e.A = static_cast<uint16_t>(v + ch);
    v = Avancer(e.A, e.D, e.E);
    e.B = static_cast<uint16_t>(v + ch);
    v = Avancer(e.B, e.C, e.E);
    e.C = static_cast<uint16_t>(v + ch);
    v = Avancer(e.B, e.D, e.E);
    e.D = static_cast<uint16_t>(v + ch);
  }
  for (int i = 0; i < kTailleTable; ++i) e.T[i] = Avancer(e.A, e.C, e.E);
}

uint16_t TGraineFibonacci::Suivant() {
  TEtatGraine& e = Etat();
  if (e.E == 65534) e.E = 0;
  const int i = Avancer(e.B, e.D, e.F) % kTailleTable;
  const uint16_t resultat = e.T[i];
  e.T[i] = Avancer(e.A, e.C, e.E);
  return resultat;
}

}  // namespace korvale
