#pragma once
// The name rule of the family parameters: a family or sub-family name is trimmed, then refused
// when empty ("EcnParametreFamilleNomVide") or when another record of its kind (family) holds
// it ("KorConstNomDejaDansListe"). Free of controls; the window shows the refusal.
#include <functional>
#include <string>
#include <string_view>

namespace korvale {

struct TVerificationNomFamille {
  std::string Nom;         // the trimmed name, cut to 16 characters
  std::string CleRefus;    // "" when accepted
  bool Accepte() const { return CleRefus.empty(); }
};
// `existe` tells whether another record already holds the (trimmed) name.
TVerificationNomFamille VerifierNomFamille(std::string_view saisi, const std::function<bool(std::string_view)>& existe);
// The same rule for any typed name: trimmed, cut to `longueur` characters, refused with
// `cleVide` when empty and with `cleDouble` when `existe` finds it.
TVerificationNomFamille VerifierNomSaisi(std::string_view saisi, size_t longueur, const char* cleVide,
                                         const char* cleDouble, const std::function<bool(std::string_view)>& existe);

}  // namespace korvale
