#pragma once
// Small pieces the competence units share: a sub-order's failure raised into the order that ran
// it, record lists as order arrays and the array form of a field change, and a text on one line.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "domain/orders/OrdresEntite.h"
#include "foundation/objects/ResultatParCode.h"
#include "foundation/values/Arrays.h"

namespace korvale::competences {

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

// The array form of a field change on `relations`, which then keeps the records changed.
template <class TOrdre, class F>
bool ModifierTableau(std::vector<uint32_t>& relations, IPtr<IResultatParCode>* erreur, uint8_t genre, F&& parametrer) {
  TPossede<TArrayOfNumero> tableau(TableauNumeros(relations));
  auto* ordre = Creer<TOrdre>(tableau.get(), genre);
  parametrer(*ordre);
  const bool ok = ExecuterOrdreEntite(ordre, erreur);
  std::vector<uint32_t> restants;
  for (int32_t i = 0; i < tableau->DonnerNombreElements(); ++i) restants.push_back(tableau->DonnerElement(i));
  relations = restants;
  return ok;
}

// Every "\r\n" of the text becomes " ".
inline std::string SurUneLigne(std::string texte) {
  for (size_t p = texte.find("\r\n"); p != std::string::npos; p = texte.find("\r\n", p + 1)) texte.replace(p, 2, " ");
  return texte;
}

}  // namespace korvale::competences
