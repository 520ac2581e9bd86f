#include "screens/general/KorAffParametreFamille.h"

namespace korvale {

TVerificationNomFamille VerifierNomFamille(std::string_view saisi, const std::function<bool(std::string_view)>& existe) {
  const auto blanc = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!saisi.empty() && blanc(saisi.front())) saisi.remove_prefix(1);
  while (!saisi.empty() && blanc(saisi.back())) saisi.remove_suffix(1);
  TVerificationNomFamille v{std::string(saisi.substr(0, 16)), {}};
  if (v.Nom.empty())
    v.CleRefus = "EcnParametreFamilleNomVide";
  else if (existe(v.Nom))
    v.CleRefus = "KorConstNomDejaDansListe";
  return v;
}

}  // namespace korvale
