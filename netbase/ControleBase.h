#pragma once
// IControleBase: the control object of a networked base as its data items, its files and the
// modification bracket see it (modification count, in-service flag, notification level).
// The base answers it by forwarding to its control object (TNetControleBase, file 0).
#include <cstdint>
#include <string>

#include "foundation/objects/ObjetInterfacable.h"

namespace korvale {

class IControleBase : public virtual IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{5E7A2C41-93B8-4D0F-A6E2-1C8B0F4D7A93}");
  virtual int32_t DonnerNombreModifications() = 0;
  virtual bool EstEnModification() = 0;
  virtual bool DonnerIndicateur() = 0;
  virtual void DefinirIndicateur(bool valeur) = 0;
  virtual bool EstEnService() = 0;
  virtual void DefinirEnService(bool valeur) = 0;
  // Raises the notification level to `niveau` when lower; the first open publishes the
  // "modification begins" event.
  virtual void CommencerModification(uint8_t genre, bool indicateur, uint8_t niveau) = 0;
  // Nothing when none is open; the last (or a forced) end resets the level and publishes the
  // "modification ends" event.
  virtual void TerminerModification(bool forcer) = 0;

 protected:
  ~IControleBase() = default;
};

// A wait window shown while a base is read or saved; optional everywhere (none in the server
// engine without a screen).
class IFenetreAttente {
 public:
  virtual void DefinirTexte(const std::string& texte) = 0;
  virtual void DefinirMaximum(int32_t maximum) = 0;
  virtual int32_t DonnerMaximum() = 0;
  virtual void Avancer() = 0;
  virtual void Reinitialiser() = 0;

 protected:
  ~IFenetreAttente() = default;
};

}  // namespace korvale
