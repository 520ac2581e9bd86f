/*
 * Chooses an object's request form at run time, by the interface it answers. Ecrire and Lire must
 * keep matching tests, since the data is read back in the layout it was written in.
 */
#include "network/orders/FSModeRequete.h"

#include "network/orders/OrdreReseau.h"

namespace korvale {

void TFSModeRequete::Ecrire(IInterface* objet, IFormatter& formatter) const {
  if (auto s = Supports<ISerialisationRequete>(objet))
    s->EcrireRequete(formatter, this);
  else
    Mode<TFSComplet>()->Ecrire(objet, formatter);
}

void TFSModeRequete::Lire(IInterface* objet, IFormatter& formatter) const {
  if (auto s = Supports<ISerialisationRequete>(objet))
    s->LireRequete(formatter, this);
  else
    Mode<TFSComplet>()->Lire(objet, formatter);
}

}  // namespace korvale
