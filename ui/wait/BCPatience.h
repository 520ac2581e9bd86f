// BCPatience: the progress interface of the code-built wait window and its options.
//
// A caller keeps the window as an `IProgression` (a counted reference of the foundation's
// interfaces: the last release frees the window), shows it, feeds it texts and values while it
// works, polls `Interrompu`, hides it and drops its reference.
// Values and steps are 32-bit unsigned. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/objects/ObjetInterfacable.h"

namespace korvale {

// The options, bit n for value n (16 bits).
enum TBCPatienceOption : uint16_t {
  BCPOAvecInterruption = 1 << 0,        // the interruption button shows
  BCPOInfinie = 1 << 1,                 // the endless gauge in place of the bar
  BCPODecroissant = 1 << 2,             // the value follows the maximum and steps subtract
  BCPOInfoSecondaire = 1 << 3,          // the secondary line shows
  BCPOActualisationSurTimer = 1 << 4,   // value changes repaint the bar at most every 500 ms
  BCPOProgressionSouple = 1 << 5,       // a continuous bar
  BCPOPourcentageProgression = 1 << 6,  // no effect in this window
  BCPOChiffreProgression = 1 << 7,      // no effect in this window
  BCPOAfficherRestant = 1 << 8,         // no effect in this window
};
using TBCPatienceOptions = uint16_t;

class IProgression : public virtual IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{3F6A9C21-7D4E-4B8A-9E12-5C0B8D2F7A61}");
  virtual bool Interrompu() = 0;
  virtual void DefinirMessage(const std::string& texte) = 0;
  virtual void DefinirTexteInfoProgression(const std::string& texte) = 0;
  virtual void DefinirValeur(uint32_t valeur) = 0;
  virtual void DefinirValeurMin(uint32_t valeur) = 0;
  virtual void DefinirValeurMax(uint32_t valeur) = 0;
  virtual void Progresser(uint32_t pas) = 0;
  virtual void Afficher() = 0;
  virtual void Masquer() = 0;

 protected:
  ~IProgression() = default;
};

}  // namespace korvale
