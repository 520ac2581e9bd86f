#include "screens/server/ImportsRadirir.h"

#include "exchange/bases/FicheBasesGEP1.h"
#include "exchange/national/BaseDbXMLSconetKOR.h"
#include "exchange/national/BaseDbXMLStsWebKOR.h"
#include "exchange/national/FicheImportSconet.h"
#include "screens/server/FormRadirirPrincipal.h"

namespace korvale {

bool EstImportDisponible(int32_t genre) {
  if (genre >= 1 && genre <= 8) return static_cast<bool>(AfficherAssistantImport());
  if (genre == GenreConstructionStsWeb || genre == GenreRecuperationStsWeb)
    return static_cast<bool>(ServicesImportStsWeb().ChoisirFichier);
  if (genre == GenreImportSconet) return static_cast<bool>(ServicesFicheImportSconet().Executer);
  return false;
}

bool LancerImportRadirir(int32_t genre, const std::string& dossierDonnees, const std::function<bool()>& enregistrer) {
  if (genre >= 1 && genre <= 8) return ExecuterAssistantImport(static_cast<uint8_t>(genre), dossierDonnees);
  if (genre == GenreConstructionStsWeb || genre == GenreRecuperationStsWeb)
    return ExecuterImportStsWeb(genre == GenreRecuperationStsWeb, enregistrer);
  if (genre == GenreImportSconet) return ExecuterImportSconet(dossierDonnees, enregistrer);
  return false;
}

}  // namespace korvale
