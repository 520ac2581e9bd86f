// The printout of a GEP import of new students ("ImportNouveauxElevesGEP" of the print
// definitions): the students the import brought, then the students of the base that GEP no
// longer knows, each with what the administrator decided for it (to delete, or kept because it
// has data in the base). The two lists come from a source the application installs (the
// window shown after the import); without one both lists are empty.
// Texts are Windows-1252. Main thread only.
#pragma once

#include "foundation/objects/Crochets.h"

#include <string>
#include <vector>

namespace korvale {

struct TAncienEleveImpression {
  std::string Nom;           // name and first name
  bool AvecDonnees = false;  // has data in the base: never deleted
  bool Marque = false;       // marked for deletion
};

struct TListesNouveauxElevesImpression {
  std::vector<std::string> Nouveaux;
  std::vector<TAncienEleveImpression> Anciens;
};

struct TSourceNouveauxElevesImpression {
  TCrochetUnique<TListesNouveauxElevesImpression()> listes{"TSourceNouveauxElevesImpression::listes"};
};
TSourceNouveauxElevesImpression& DonnerSourceNouveauxElevesImpression();

class TImpressionNouveauxElevesGEP {
 public:
  TImpressionNouveauxElevesGEP() = delete;
  class TImprimable;
  // Prints both lists on the current printer; false when a printing exception was reported to
  // the user (or was an interruption); other exceptions are raised.
  static bool Imprimer();
};

}  // namespace korvale
