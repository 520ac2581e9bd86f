#include "server/ServicesDomaineRadirir.h"

#include <utility>

#include "netbase/domain/BlocParametresBase.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/files/EnregistrementMonoFichier.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "server/FicheGlobale.h"
#include "server/KorVersion.h"
#include "server/backup/KorZip.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

std::function<TKorCustomNetBase*()> g_baseEnService;
TBaseMonoFichier g_baseFusion;

// The served base as the mono-file reader sees it, refreshed at each merge; none when no base is
// loaded or its parameters record is out of reach. (A base out of service for the others, while
// one client holds the exclusive mode, still takes that client's merge.)
TBaseMonoFichier* BaseFusion() {
  TKorCustomNetBase* base = g_baseEnService ? g_baseEnService() : nullptr;
  if (base == nullptr) return nullptr;
  const TServicesDomaineBase& services = DonnerServicesDomaineBase();
  TParametresBaseFichier* parametres =
      services.DonnerParametres ? services.DonnerParametres(base->DonnerIndex()) : nullptr;
  if (parametres == nullptr) return nullptr;
  g_baseFusion = TBaseMonoFichier{};
  g_baseFusion.Parametres = parametres;
  g_baseFusion.NumeroBase = static_cast<uint16_t>(parametres->P[4] | parametres->P[5] << 8);
  g_baseFusion.NombreDonnees = base->DonnerNombreTables();
  return &g_baseFusion;
}

}  // namespace

void InitialiserServicesDomaineRadirir(std::function<TKorCustomNetBase*()> baseEnService) {
  InstallerSessionBaseDomaine();
  DonnerServicesDomaineBase().TexteVersionProduit.Installer(
      "ServicesDomaineRadirir", [](const TypeVersion& version, int32_t niveau) {
        return FormaterVersionProduit(version, false, niveau == 0 ? 4 : niveau, false, true);
      });

  DonnerServicesDomaineBase().BaseModifiee.Enregistrer("ServicesDomaineRadirir", &TFicheGlobale::SignalerBaseModifiee);

  g_baseEnService = std::move(baseEnService);
  TServicesFusion& fusion = DonnerServicesFusion();
  fusion.Base.Installer("ServicesDomaineRadirir", &BaseFusion);
  fusion.ProfesseurSession.Installer("ServicesDomaineRadirir", [] { return DonnerIdentProfesseurSession(); });
  fusion.ProfesseurExiste.Installer("ServicesDomaineRadirir", [](int32_t ident) {
    return DonnerDonneesDroitsSession().DonnerProfesseurDeIdent(ident) > 1;
  });
  InitialiserFusionFichier();
  DonnerServicesEnregistrementMonoFichier().Zipper.Installer("ServicesDomaineRadirir", &ZipperFichier);
}

void TerminerServicesDomaineRadirir() {
  g_baseEnService = nullptr;
  g_baseFusion = TBaseMonoFichier{};
}

}  // namespace korvale
