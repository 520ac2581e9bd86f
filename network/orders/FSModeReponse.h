#pragma once
// The response form of an object: an object answering ISerialisationReponse (a network order)
// writes and reads only its response parameters; any other object travels whole (TFSComplet).
// The mode is passed down, so an order held by an order travels in response form too.
#include "foundation/objects/FormatSerialisation.h"

namespace korvale {

class TFSModeReponse : public TCustomFormatSerialisation {
  KORVALE_CLASSE(TFSModeReponse, TCustomFormatSerialisation)
  using TCustomFormatSerialisation::Ecrire;
  using TCustomFormatSerialisation::Lire;
  void Ecrire(IInterface* objet, IFormatter& formatter) const override;
  void Lire(IInterface* objet, IFormatter& formatter) const override;

 private:
  TFSModeReponse() = default;
  template <class T>
  friend const T* Mode();
};

}  // namespace korvale
