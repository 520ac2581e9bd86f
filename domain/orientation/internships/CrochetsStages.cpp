/*
 * Asks the registered tables whether they still need a record and stops its deletion with code 38
 * if one does.
 */
#include "domain/orientation/internships/CrochetsStages.h"

#include "domain/structure/TableDomaine.h"
#include "foundation/objects/ResultatParCode.h"

namespace korvale {

namespace stages {

void RefuserSiNecessaire(std::string_view extension, uint32_t numero) {
  // Starts false, so with no table registered nothing is refused.
  bool necessaire = false;
  CrochetsStages().Necessaire.Executer(extension, numero, necessaire);
  if (necessaire) LeverExceptionResultatParCode(38, numero);
}

}  // namespace stages
}  // namespace korvale
