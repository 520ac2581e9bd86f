/*
 * Routes an import, named by its kind number, to one of three importers: the assistant, STS-Web or
 * SCONET. The availability test and the launch switch over the same kinds, so a new kind has to be
 * added to both. The scheduled import follows another path: its saved settings are read first, and
 * may lead to a question before the modal settings window opens.
 */
#include "screens/server/ImportsRadirir.h"

#include "exchange/bases/FicheBasesGEP1.h"
#include "exchange/bases/lum/ImportAutomatiqueLum.h"
#include "exchange/bases/windows/FicheImportAutoLum.h"
#include "exchange/national/BaseDbXMLSconetKOR.h"
#include "exchange/national/BaseDbXMLStsWebKOR.h"
#include "exchange/national/FicheImportSconet.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/server/FormRadirirPrincipal.h"
#include "toolkit/ui/VariablesSuivies.h"

namespace korvale {

bool EstImportDisponible(int32_t genre) {
  // Only the presence of the hook is tested here, so asking about a kind starts no import.
  if (genre >= 1 && genre <= 8) return static_cast<bool>(AfficherAssistantImport());
  if (genre == GenreConstructionStsWeb || genre == GenreRecuperationStsWeb)
    return static_cast<bool>(ServicesImportStsWeb().ChoisirFichier);
  if (genre == GenreImportSconet) return static_cast<bool>(ServicesFicheImportSconet().Executer);
  return false;
}

bool LancerImportRadirir(int32_t genre, const std::string& dossierDonnees, const std::function<bool()>& enregistrer) {
  if (genre >= 1 && genre <= 8) return ExecuterAssistantImport(static_cast<uint8_t>(genre), dossierDonnees);
  // Both STS-Web kinds share one importer; the flag is true for 10, the open base, and false for
  // 9, the construction.
  if (genre == GenreConstructionStsWeb || genre == GenreRecuperationStsWeb)
    return ExecuterImportStsWeb(genre == GenreRecuperationStsWeb, enregistrer);
  if (genre == GenreImportSconet) return ExecuterImportSconet(dossierDonnees, enregistrer);
  return false;
}

namespace {
TFicheImportAutoLum* ImportsRadirirFicheImportAuto = nullptr;
KORVALE_VARIABLE_SUIVIE(ImportsRadirirFicheImportAuto);

const char* NomProduitImportAuto(bool estLum) { return estLum ? "LUM" : "Quorvantis"; }
}  // namespace

TModalResult OuvrirFenetreImportAutomatique(bool estLum) {
  return AfficherFicheModaleALiberer(ImportsRadirirFicheImportAuto, estLum);
}

TModalResult OuvrirImportAutomatique(bool estLum) {
  const TParametresImportAutomatique p = LireParametresImportAutomatique();
  // Equality means the other product is active: with estLum true, an active Quorvantis import
  // makes both sides true and the question is asked.
  if (p.Mode != kModeImportAutoArret && p.EstQuorvantis() == estLum) {
    const std::string question =
        TraduireFormat("EcnMenusImportAutoDejaActif", "L'import automatique depuis %s est d\xE9j\xE0 actif.",
                       {NomProduitImportAuto(!estLum)}) +
        "\r" +
        TraduireFormat("EcnMenusImportAutoRemplacerPar", "Voulez-vous le remplacer par l'import automatique depuis %s ?",
                       {NomProduitImportAuto(estLum)});
    if (AfficherMessage(true, question, "", kmConfirmation, 1 | 2) != reponseOui) return mrNone;
  }
  return OuvrirFenetreImportAutomatique(estLum);
}

}  // namespace korvale
