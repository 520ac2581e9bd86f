#pragma once
// Serialisation modes: which part of an object a write or read transfers.
//
// A mode is the one instance of a TCustomFormatSerialisation subclass (Mode<T>() gives it);
// it is never created otherwise and keeps no state. TFSComplet transfers everything, by calling
// the object's own Ecrire / Lire (objects that are not serialisable are skipped silently). The
// network layer adds its request and answer modes. A mode class is found back from its class
// reference (LireClasse) with ModeDeClasse.
#include "foundation/objects/Formatter.h"

namespace korvale {

class TCustomFormatSerialisation : public TObjetInterfacable {
  KORVALE_CLASSE(TCustomFormatSerialisation, TObjetInterfacable)

  virtual void Ecrire(IInterface* objet, IFormatter& formatter) const = 0;
  virtual void Lire(IInterface* objet, IFormatter& formatter) const = 0;
  void LireDansVariable(const IPtr<IInterface>& objet, IFormatter& formatter) const { Lire(objet.get(), formatter); }

  // The instance forms: nothing when the object has no interfaces (or no mode is given).
  static void Ecrire(TModeSerialisation mode, TObject* objet, IFormatter& formatter);
  static void Lire(TModeSerialisation mode, TObject* objet, IFormatter& formatter);

  // The mode instance of a mode class, none when the class is not a mode that was used.
  static TModeSerialisation ModeDeClasse(TClasse classe);

 protected:
  TCustomFormatSerialisation() = default;
  static void Enregistrer(TModeSerialisation mode);
  template <class T>
  friend const T* Mode();
};

// The one instance of the mode class T.
template <class T>
const T* Mode() {
  static const T* const mode = [] {
    static T instance;
    TCustomFormatSerialisation::Enregistrer(&instance);
    return &instance;
  }();
  return mode;
}

class TFSComplet : public TCustomFormatSerialisation {
  KORVALE_CLASSE(TFSComplet, TCustomFormatSerialisation)
  using TCustomFormatSerialisation::Ecrire;
  using TCustomFormatSerialisation::Lire;
  void Ecrire(IInterface* objet, IFormatter& formatter) const override;
  void Lire(IInterface* objet, IFormatter& formatter) const override;

 protected:
  TFSComplet() = default;
  template <class T>
  friend const T* Mode();
};

// Start-up of the unit: traces it and makes TFSComplet known by name.
void InitialiserFSComplet();

}  // namespace korvale
