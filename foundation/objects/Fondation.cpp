/*
 * Runs the start-up routines of the foundation units one after another, in a fixed sequence on the
 * caller's thread.
 */
#include "foundation/objects/Fondation.h"

#include "foundation/objects/FormatSerialisation.h"
#include "foundation/objects/Resultat.h"
#include "foundation/objects/ResultatParCode.h"
#include "foundation/objects/ServicesApplication.h"
#include "foundation/objects/Version.h"
#include "foundation/system/ErreurStatut.h"
#include "foundation/system/UtilitaireXML.h"
#include "foundation/values/Arrays.h"
#include "foundation/values/Parametres.h"

namespace korvale {

void InitialiserFondation() {
  // Asks for the meta-information of TFSComplet, which creates the registry list if no earlier
  // call has done so.
  InitialiserFSComplet();
  InitialiserFSExportXML();
  InitialiserServicesApplication();
  InitialiserVersion();
  InitialiserParametres();
  InitialiserArrays();
  InitialiserResultat();
  InitialiserResultatParCode();
  InitialiserErreurStatut();
}

}  // namespace korvale
