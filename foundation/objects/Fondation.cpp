#include "foundation/objects/Fondation.h"

#include "foundation/objects/FormatSerialisation.h"
#include "foundation/values/Arrays.h"
#include "foundation/values/Parametres.h"

namespace korvale {

void InitialiserFondation() {
  InitialiserFSComplet();
  InitialiserParametres();
  InitialiserArrays();
}

}  // namespace korvale
