#include "database/NoyauBase.h"

#include "database/xi/TableauIndices.h"
#include "database/xi/Xi.h"

namespace korvale {

void InitialiserNoyauBase() {
  InitialiserXi();
  InitialiserTableauIndices();
}

}  // namespace korvale
