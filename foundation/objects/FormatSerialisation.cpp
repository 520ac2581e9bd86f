/*
 * Keeps the list of serialisation modes in use and routes object transfers to them. Mode<T>() adds
 * its instance on first call, and ModeDeClasse finds it again by class reference, under the same
 * lock. The static Ecrire and Lire pass an object's interface to the mode, and TFSComplet hands
 * the work to the object's own ISerialisable methods.
 */
#include "foundation/objects/FormatSerialisation.h"

#include <mutex>
#include <vector>

#include "foundation/objects/ClasseFinalisable.h"
#include "foundation/objects/MetaInfo.h"
#include "foundation/objects/ObjetSerialisable.h"

namespace korvale {
namespace {
std::mutex verrouModes;
std::vector<TModeSerialisation> modes;
IInterface* InterfaceDe(TObject* objet) { return dynamic_cast<IInterface*>(objet); }
}  // namespace

// Called from the initialiser of a static local in Mode<T>(), so a mode class enters the list
// once.
void TCustomFormatSerialisation::Enregistrer(TModeSerialisation mode) {
  std::lock_guard garde(verrouModes);
  modes.push_back(mode);
}

TModeSerialisation TCustomFormatSerialisation::ModeDeClasse(TClasse classe) {
  std::lock_guard garde(verrouModes);
  for (TModeSerialisation m : modes)
    if (m->ClassType() == classe) return m;
  return nullptr;
}

void TCustomFormatSerialisation::Ecrire(TModeSerialisation mode, TObject* objet, IFormatter& formatter) {
  if (IInterface* i = InterfaceDe(objet); i && mode) mode->Ecrire(i, formatter);
}

void TCustomFormatSerialisation::Lire(TModeSerialisation mode, TObject* objet, IFormatter& formatter) {
  if (IInterface* i = InterfaceDe(objet); i && mode) mode->Lire(i, formatter);
}

void TFSComplet::Ecrire(IInterface* objet, IFormatter& formatter) const {
  if (auto s = Supports<ISerialisable>(objet)) s->Ecrire(formatter, this);
}

void TFSComplet::Lire(IInterface* objet, IFormatter& formatter) const {
  if (auto s = Supports<ISerialisable>(objet)) s->Lire(formatter, this);
}

void InitialiserFSComplet() {
  TracerModule("Initialisation du module FSComplet.");
  Mode<TFSComplet>();
  TSingletonMetaInfo::DonnerMetaInfoClasse(TFSComplet::ClasseStatique());
}

}  // namespace korvale
