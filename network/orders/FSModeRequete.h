#pragma once
// The request form of an object: an object answering ISerialisationRequete (a network order)
// writes and reads only its request parameters; any other object travels whole (TFSComplet).
// The mode is passed down, so an order held by an order travels in request form too.
#include "foundation/objects/FormatSerialisation.h"

namespace korvale {

class TFSModeRequete : public TCustomFormatSerialisation {
  KORVALE_CLASSE(TFSModeRequete, TCustomFormatSerialisation)
  using TCustomFormatSerialisation::Ecrire;
  using TCustomFormatSerialisation::Lire;
  void Ecrire(IInterface* objet, IFormatter& formatter) const override;
  void Lire(IInterface* objet, IFormatter& formatter) const override;

 private:
  TFSModeRequete() = default;
  template <class T>
  friend const T* Mode();
};

}  // namespace korvale
