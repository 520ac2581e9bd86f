#include "foundation/objects/Fondation.h"

#include "foundation/objects/FormatSerialisation.h"
#include "foundation/objects/ServicesApplication.h"

namespace korvale {

void InitialiserFondation() {
  InitialiserFSComplet();
  InitialiserServicesApplication();
}

}  // namespace korvale
