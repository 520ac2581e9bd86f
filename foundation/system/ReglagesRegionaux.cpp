#include "foundation/system/ReglagesRegionaux.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace korvale {

TReglagesRegionaux& ReglagesRegionaux() {
    static TReglagesRegionaux reglages;
    return reglages;
}

std::string TexteNombreRegional(double valeur, int32_t decimales) {
    if (!std::isfinite(valeur)) valeur = 0;
    decimales = std::clamp(decimales, 0, 6);
    char texte[400];  // the largest double has 309 digits before the point
    std::snprintf(texte, sizeof texte, "%.*f", int(decimales), valeur);
    std::string s = texte;
    // A value that rounds to zero has no sign.
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    for (char& c : s)
        if (c == '.') c = ReglagesRegionaux().SeparateurDecimal;
    return s;
}

}  // namespace korvale
