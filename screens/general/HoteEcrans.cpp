/*
 * Keeps the current screen host in one shared pointer.
 */
#include "screens/general/HoteEcrans.h"

namespace korvale {

namespace {
IHoteEcrans* GHote = nullptr;
}  // namespace

// Null uninstalls; the replaced host is not deleted.
void InstallerHoteEcrans(IHoteEcrans* hote) { GHote = hote; }
IHoteEcrans* HoteEcrans() { return GHote; }

}  // namespace korvale
