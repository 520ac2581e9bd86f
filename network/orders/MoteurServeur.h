// IMoteurServeur: what the server component (TBcRadirir, VclRadirir.h) asks of the engine that
// serves its base. The component owns this interface; the engine implements it and attaches
// itself (`TBcRadirir::AttacherMoteur`), so the component calls the engine without knowing it and
// the server's engine stays the only one of the two that includes the other.
//
// Main thread only, as the component.
#pragma once

#include <cstdint>

namespace korvale {

class IMoteurServeur {
 public:
  virtual ~IMoteurServeur() = default;
  // Around each request and each order of a client (nested when a wait re-enters the loop; the
  // end is told even when the work raised, and only after its start was): the engine sets that
  // client's session up, then puts its own back.
  virtual void DebutTraitementClient(uint32_t connexion) = 0;
  virtual void FinTraitementClient(uint32_t connexion) = 0;
  // A client took (true) or left (false) the exclusive mode.
  virtual void ChangementModeExclusif(bool modeExclusif) = 0;
  // Before the frames of a turn of the loop are written to the sockets: what the turn's requests
  // wrote to the base's files is made durable first, so no answer leaves before its change.
  virtual void AvantEcritureReponses() {}
};

}  // namespace korvale
