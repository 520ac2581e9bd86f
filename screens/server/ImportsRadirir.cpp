#include "screens/server/ImportsRadirir.h"

#include "exchange/bases/FicheBasesGEP1.h"
#include "exchange/national/BaseDbXMLSconetKOR.h"
#include "exchange/national/BaseDbXMLStsWebKOR.h"
#include "screens/server/FormRadirirPrincipal.h"

namespace korvale {

bool LancerImportRadirir(int32_t genre, const std::string& dossierDonnees, const std::function<bool()>& enregistrer) {
  if (genre >= 1 && genre <= 8) return ExecuterAssistantImport(static_cast<uint8_t>(genre), dossierDonnees);
  if (genre == GenreConstructionStsWeb || genre == GenreRecuperationStsWeb)
    return ExecuterImportStsWeb(genre == GenreRecuperationStsWeb, enregistrer);
  if (genre == GenreImportSconet) return ExecuterImportSconet(dossierDonnees, enregistrer);
  return false;
}

}  // namespace korvale
