#pragma once
// Small pieces the competence units share: the verifiers' repair that mends nothing, a
// sub-order's failure raised into the order that ran it, record lists as order arrays, and a
// text on one line. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/objects/ResultatParCode.h"
#include "foundation/values/Arrays.h"

namespace korvale::competences {

// A verifier's repair that mends nothing: the record is only reported.
inline void NeRienReparer(uint8_t*, int32_t) {}

// A sub-order's failure leaves the order that ran it (which answers its own code with it).
inline void LeverSiErreur(TResultat* resultat) {
  if (resultat != nullptr && resultat->EstErreur())
    throw TExceptionResultatParCode(Supports<IResultat>(static_cast<IInterface*>(resultat)));
}

// A new array of the record numbers, for the array orders (the caller owns it).
inline TArrayOfNumero* TableauNumeros(const std::vector<uint32_t>& numeros) {
  auto* tableau = new TArrayOfNumero(true, false);
  for (uint32_t n : numeros) tableau->Ajouter(n);
  return tableau;
}

// Every "\r\n" of the text becomes " ".
inline std::string SurUneLigne(std::string texte) {
  for (size_t p = texte.find("\r\n"); p != std::string::npos; p = texte.find("\r\n", p + 1)) texte.replace(p, 2, " ");
  return texte;
}

}  // namespace korvale::competences
