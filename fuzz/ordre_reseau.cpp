// An order received from a client (CM_ENVOYER_OrdreReseau): the class name it announces, then its
// serialised form, read as the server reads it: only a known order class is re-created, from the
// request form of the data.
#include <string>
#include <vector>

#include "foundation/objects/MetaInfo.h"
#include "foundation/text/BinaryFormatter.h"
#include "netbase/CommandesModification.h"
#include "netbase/domain/EnregistrementBaseClientEtRadirir.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "network/orders/FSModeRequete.h"
#include "network/orders/OrdreDeclencherException.h"
#include "foundation/objects/ObjetTemporaire.h"
#include "fuzz/CibleFuzz.h"

namespace korvale::fuzz {

void InitialiserCible() {
  InitialiserJusquABaseReseau();
  InitialiserBaseDomaine();
  InitialiserCommandesModification();
  InitialiserEnregistrementBaseClientEtRadirir();
}

std::vector<std::string> Semences() {
  std::vector<std::string> semences;
  const auto ajouter = [&](TObject* ordre) {
    TBinaryFormatter f;
    f.EcrireObjet(ordre, Mode<TFSModeRequete>());
    const std::string nom = ordre->ClassName();
    semences.push_back(std::string(1, static_cast<char>(nom.size())) + nom +
                       static_cast<TFluxMemoire*>(f.DonnerFlux())->Texte());
    Free(ordre);
  };
  ajouter(Creer<TOrdreDeclencherException>(Exception("Erreur de lecture"), nullptr));
  auto* composee = Creer<TCommandeReseauComposee>(false, static_cast<TInterlocuteur*>(nullptr));
  composee->Ajouter(Creer<TOrdreDeclencherException>(Exception("dedans"), nullptr));
  ajouter(composee);
  return semences;
}

}  // namespace korvale::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  using namespace korvale;
  if (taille == 0 || donnees[0] + 1u > taille) return 0;
  const std::string nom(reinterpret_cast<const char*>(donnees + 1), donnees[0]);
  {
    TVerrouMetaInfo verrou;
    IPtr<IMetaInfoClasse> meta = Supports<IMetaInfoClasse>(TSingletonMetaInfo::DonnerMetaInfoParNom(nom));
    if (!meta || !HeriteDe(meta->DonnerClasse(), TOrdreReseau::ClasseStatique())) return 0;
  }
  TBinaryFormatter f;
  f.LeverExceptions = true;  // a read that runs out of data raises, as on the server
  const size_t debut = 1 + donnees[0];
  if (taille > debut) f.DonnerFlux()->Ecrire(donnees + debut, static_cast<int32_t>(taille - debut));
  f.DonnerFlux()->DefinirPosition(0);
  try {
    TObject* objet = f.LireObjetInstance(Mode<TFSModeRequete>());
    Free(objet);
  } catch (const Exception&) {
    // Refused the way the server refuses it.
  }
  // Temporary objects (results, errors) go as on the server's next idle turn.
  ExecuterRamasseMiettes();
  return 0;
}
