#pragma once
// Errors that carry how they must be reported (imports collect them while reading).
//
// The status is one byte of flags: bit 2 error, bit 3 warning, bit 4 cancellation, bit 6 to
// be traced, bit 7 to be traced and shown; bits 0, 1 and 5 are carried without meaning. The
// status is not part of the stream form: writing and reading are TErreur's.
#include <cstdint>
#include <string>

#include "foundation/objects/Resultat.h"

namespace korvale {

using TypeStatutErreur = uint8_t;

class TErreurStatut : public TErreur {
  KORVALE_CLASSE(TErreurStatut, TErreur)
  using TErreur::TErreur;
  TErreurStatut(const std::string& message, TypeStatutErreur statut) : TErreur(message), statut_(statut) {}

  // When `erreur` exists it is freed and a new error (temporary) with the translated text of
  // "TErreurStatutErreurDepuisSystemeBaseDeDonnees" and `statut` is answered; else nullptr.
  static TErreurStatut* CreerDepuisSystemeBaseDeDonnees(TObject* erreur, TypeStatutErreur statut);

  TypeStatutErreur Statut() const { return statut_; }
  void DefinirStatut(TypeStatutErreur statut) { statut_ = statut; }
  bool EstErreur() override { return Drapeau(2); }
  bool EstAvertissement() const { return Drapeau(3); }
  bool EstAnnulation() override { return Drapeau(4); }
  bool EstATracer() const { return Drapeau(6) || Drapeau(7); }
  bool EstAAfficher() const { return Drapeau(7); }

 private:
  bool Drapeau(int n) const { return (statut_ >> n) & 1u; }
  TypeStatutErreur statut_ = 0;
};

void InitialiserErreurStatut();

}  // namespace korvale
