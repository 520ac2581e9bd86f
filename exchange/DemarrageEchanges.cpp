#include "exchange/DemarrageEchanges.h"

#include "exchange/bases/LecteursGEP.h"

#include "exchange/bases/DBase.h"

namespace korvale {

void InitialiserEchanges() {
  // The GEP subject file read into the reference subjects of a new base.
  InitialiserLecteurMatieresGEP();
  // The GEP import's readers.
  InstallerLecteursStructureGEP();
  InstallerLecteursElevesGEP();
}

}  // namespace korvale
