/*
 * Turns paper sizes and margins in metric units into device pixels: the sheet, the offset of its
 * printable area and that area's size.
 */
#include "toolkit/print/ModeImprimante.h"

#include <algorithm>
#include <cmath>

namespace korvale {

int32_t DixiemesMmVersPixels(int32_t dixiemesMm, int32_t resolution) {
  // nearbyint rounds halves to even in the default rounding mode.
  return static_cast<int32_t>(std::nearbyint(dixiemesMm / 254.0 * resolution));
}

TCapacitesPeripherique CalculerCapacites(int32_t largeur, int32_t longueur,
                                         const TMargesPapier& marges, int32_t resolution,
                                         int16_t orientation) {
  TMargesPapier m = marges;
  if (orientation == kOrientationPaysage) {
    std::swap(largeur, longueur);
    // The margins turn with the sheet, each moving on to the next side.
    m = {marges.haut, marges.droite, marges.bas, marges.gauche};
  }
  auto px = [resolution](int32_t centiemesMm) {
    return static_cast<int32_t>(std::nearbyint(centiemesMm / 2540.0 * resolution));
  };
  TCapacitesPeripherique c;
  c.resolutionX = c.resolutionY = resolution;
  c.largeurPhysique = DixiemesMmVersPixels(largeur, resolution);
  c.hauteurPhysique = DixiemesMmVersPixels(longueur, resolution);
  c.decalageX = std::clamp(px(m.gauche), 0, c.largeurPhysique);
  c.decalageY = std::clamp(px(m.haut), 0, c.hauteurPhysique);
  // Subtracts the rounded margins from the rounded sheet, so the parts add up exactly: 4961 less
  // 100 on each side gives 4761. Margins wider than the sheet give 0.
  c.largeurImprimable = std::max(0, c.largeurPhysique - c.decalageX - std::max(0, px(m.droite)));
  c.hauteurImprimable = std::max(0, c.hauteurPhysique - c.decalageY - std::max(0, px(m.bas)));
  return c;
}

}  // namespace korvale
