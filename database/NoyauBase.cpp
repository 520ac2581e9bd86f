#include "database/NoyauBase.h"

#include "database/objects/Champ.h"
#include "database/objects/TableBase.h"
#include "database/xi/TableauIndices.h"
#include "database/xi/Xi.h"

namespace korvale {

void InitialiserNoyauBase() {
  InitialiserXi();
  InitialiserTableauIndices();
  DeclarerMetaInfosChamps();
  DonnerEvenementsTable();
}

}  // namespace korvale
