/*
 * Builds the bytes a field would hold from the request's value and passes them to the table when
 * they differ from the stored ones, so an equal value never reaches `ModifierChamp`. The other
 * function orders length-prefixed strings, for use in table keys.
 */
#include "web/tables/ChampsWeb.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "domain/structure/TableDomaine.h"

namespace korvale::web {

bool ModifierChampSiDifferent(TContexteRequete& r, int16_t champ) {
  TTableDomaine& t = r.Table();
  const TChampTable& c = t.Description().Champs[size_t(champ)];
  const uint8_t* stocke = t.Article() + c.Offset;
  std::vector<uint8_t> valeur(c.Largeur, 0);
  bool egal = false;
  if (c.Nature.Genre == TGenreChamp::Texte) {
    const std::string texte = r.Texte(0);
    const size_t n = std::min(texte.size(), size_t(c.Largeur) - 1);
    valeur[0] = uint8_t(n);
    std::memcpy(valeur.data() + 1, texte.data(), n);
    // Bytes past the text's length are left out of the test, and the clamp keeps a large stored
    // length byte from reading beyond the field.
    egal = std::min<size_t>(stocke[0], c.Largeur - 1u) == n && std::memcmp(stocke + 1, valeur.data() + 1, n) == 0;
  } else if (c.Largeur == 8) {
    const double v = r.Reel(0);
    double avant = 0;
    std::memcpy(&avant, stocke, 8);
    std::memcpy(valeur.data(), &v, 8);
    egal = v == avant;
  } else {
    const uint32_t v = r.U32(0);
    // Low byte first: 0x0102 in a two-byte field is laid out as 02 01.
    for (size_t i = 0; i < c.Largeur && i < 4; ++i) valeur[i] = uint8_t(v >> (8 * i));
    egal = std::memcmp(stocke, valeur.data(), c.Largeur) == 0;
  }
  return !egal && t.ModifierChamp(champ, valeur.data(), r.Operation());
}

int32_t ComparerChainesCourtes(const void* premier, const void* second, int32_t longueur) {
  const auto* a = static_cast<const uint8_t*>(premier);
  const auto* b = static_cast<const uint8_t*>(second);
  // `longueur` counts the length byte, so 101 allows 100 characters; zero or less means 255.
  const size_t borne = longueur > 0 ? size_t(longueur) - 1 : 255;
  const size_t na = std::min<size_t>(a[0], borne), nb = std::min<size_t>(b[0], borne);
  const int c = std::memcmp(a + 1, b + 1, std::min(na, nb));
  if (c != 0) return c < 0 ? -1 : 1;
  return na == nb ? 0 : (na < nb ? -1 : 1);
}

}  // namespace korvale::web
