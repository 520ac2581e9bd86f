#pragma once
// The field readers of the export's files: a field the file lacks reads as the default given
// (the exports of older versions lack the newer fields); texts are trimmed and cut.
#include <cmath>
#include <limits>
#include <string>

#include "exchange/bases/DBase.h"

namespace korvale {

inline std::string ElaguerTexteLum(std::string_view texte) {
  const size_t debut = texte.find_first_not_of(' ');
  if (debut == std::string_view::npos) return {};
  return std::string(texte.substr(debut, texte.find_last_not_of(' ') - debut + 1));
}
inline double NombreChampLum(TFichierDBase& f, const char* champ, double parDefaut = 0) {
  if (!ExisteChampDBase(f, champ)) return parDefaut;
  double v = 0;
  LireChampDBaseEnNombre(f, champ, v);
  return v;
}
// A whole number (cut toward zero) of type T; the default when the field lacks, 0 when its value
// is no finite number within T's range (an ident or a version out of a damaged file).
template <class T>
T EntierChampLum(TFichierDBase& f, const char* champ, T parDefaut = 0) {
  if (!ExisteChampDBase(f, champ)) return parDefaut;
  const double v = std::trunc(NombreChampLum(f, champ));
  if (!std::isfinite(v) || v < double(std::numeric_limits<T>::min()) || v > double(std::numeric_limits<T>::max())) return 0;
  return T(v);
}
inline TDateTime DateChampLum(TFichierDBase& f, const char* champ) {
  TDateTime v = 0;
  if (ExisteChampDBase(f, champ)) LireChampDBaseEnDate(f, champ, v);
  return v;
}
inline std::string TexteChampLum(TFichierDBase& f, const char* champ, size_t longueur = std::string::npos) {
  std::string v;
  if (ExisteChampDBase(f, champ)) LireChampDBaseEnChaine(f, champ, v, false);
  return ElaguerTexteLum(v).substr(0, longueur);
}

}  // namespace korvale
