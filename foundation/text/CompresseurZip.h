#pragma once
// The archive-writer interface and the record-walk callbacks.
//
// TCompresseurZip is the abstract archive writer the base-file and backup code works through; a
// concrete zip writer implements it elsewhere. It is never temporary and has no container: its
// owner frees it (Free). AjouterFlux answers False unless a writer overrides it.
//
// A walk over a table calls its callback with the walk's user argument for each record passing
// its filter, and stops as soon as the callback answers True.
#include <cstdint>
#include <string>

#include "foundation/objects/Flux.h"
#include "foundation/objects/ObjetTemporaire.h"

namespace korvale {

class TCompresseurZip : public TObjetTemporaire {
  KORVALE_CLASSE(TCompresseurZip, TObjetTemporaire)
  // Not registered as temporary, no container, not destroy-at-zero. Derived writers call
  // DefinirNomArchive themselves once constructed (a constructor cannot reach their override).
  TCompresseurZip() : TObjetTemporaire(false, nullptr, false) {}

  virtual void DefinirNomArchive(const std::string& nomFichier) = 0;
  virtual bool AjouterFichier(const std::string& nomFichier) = 0;
  virtual bool AjouterFlux(const std::string&, TFlux&) { return false; }
};

// Always True: the walk stops at its first record (one was found).
inline bool ArreterAuPremier(void*) { return true; }
// Adds 1 to the 32-bit counter the argument points to and answers False (the walk goes on).
inline bool CompterEnregistrement(void* argument) {
  if (argument) ++*static_cast<int32_t*>(argument);
  return false;
}

}  // namespace korvale
