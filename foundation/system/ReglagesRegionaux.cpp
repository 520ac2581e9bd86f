#include "foundation/system/ReglagesRegionaux.h"

namespace korvale {

TReglagesRegionaux& ReglagesRegionaux() {
    static TReglagesRegionaux reglages;
    return reglages;
}

}  // namespace korvale
