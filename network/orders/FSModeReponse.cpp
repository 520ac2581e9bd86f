/*
 * Chooses an object's response form at run time, by the interface it answers. Ecrire and Lire must
 * make the same choice, or the reader would expect another layout than the one written.
 */
#include "network/orders/FSModeReponse.h"

#include "network/orders/OrdreReseau.h"

namespace korvale {

void TFSModeReponse::Ecrire(IInterface* objet, IFormatter& formatter) const {
  if (auto s = Supports<ISerialisationReponse>(objet))
    s->EcrireReponse(formatter, this);
  else
    Mode<TFSComplet>()->Ecrire(objet, formatter);
}

void TFSModeReponse::Lire(IInterface* objet, IFormatter& formatter) const {
  if (auto s = Supports<ISerialisationReponse>(objet))
    s->LireReponse(formatter, this);
  else
    Mode<TFSComplet>()->Lire(objet, formatter);
}

}  // namespace korvale
