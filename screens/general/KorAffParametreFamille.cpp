/*
 * Trims and cuts a typed name, then gives the message key that refuses it, if any.
 */
#include "screens/general/KorAffParametreFamille.h"

namespace korvale {

TVerificationNomFamille VerifierNomFamille(std::string_view saisi, const std::function<bool(std::string_view)>& existe) {
  return VerifierNomSaisi(saisi, 16, "EcnParametreFamilleNomVide", "KorConstNomDejaDansListe", existe);
}

TVerificationNomFamille VerifierNomSaisi(std::string_view saisi, size_t longueur, const char* cleVide,
                                         const char* cleDouble, const std::function<bool(std::string_view)>& existe) {
  // Tabs and line ends count as blank too; the unsigned cast keeps accented bytes (0x80 and above)
  // from comparing as negative and being trimmed.
  const auto blanc = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!saisi.empty() && blanc(saisi.front())) saisi.remove_prefix(1);
  while (!saisi.empty() && blanc(saisi.back())) saisi.remove_suffix(1);
  // Cut before the checks, so existe sees the shortened name.
  TVerificationNomFamille v{std::string(saisi.substr(0, longueur)), {}};
  if (v.Nom.empty())
    v.CleRefus = cleVide;
  else if (existe(v.Nom))
    v.CleRefus = cleDouble;
  return v;
}

}  // namespace korvale
