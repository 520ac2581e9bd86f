#include "foundation/objects/Fondation.h"

#include "foundation/objects/FormatSerialisation.h"

namespace korvale {

void InitialiserFondation() {
  InitialiserFSComplet();
}

}  // namespace korvale
