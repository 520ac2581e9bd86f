#pragma once
// The archive-writer interface and the record-walk callbacks.
//
// TCompresseurZip is the abstract archive writer the base-file and backup code works through; a
// concrete zip writer implements it elsewhere. It is never temporary and has no container: its
// owner frees it (Free). AjouterFlux answers False unless a writer overrides it. The archive
// list holds the names of the files a caller put into the archive (a base lists its files
// there once every one of them was added), in the order they were added.
//
// A walk over a table calls its callback with the walk's user argument for each record passing
// its filter, and stops as soon as the callback answers True.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/objects/Flux.h"
#include "foundation/objects/ObjetTemporaire.h"

namespace korvale {

class TCompresseurZip : public TObjetTemporaire {
  KORVALE_CLASSE(TCompresseurZip, TObjetTemporaire)
  // Not registered as temporary, no container, not destroy-at-zero. Derived writers call
  // DefinirNomFichier themselves once constructed (a constructor cannot reach their override).
  TCompresseurZip() : TObjetTemporaire(false, nullptr, false) {}

  // The archive's own file name.
  virtual void DefinirNomFichier(const std::string& nomFichier) = 0;
  // Adds a file of the disk; False when it could not be added.
  virtual bool AjouterFichier(const std::string& nomFichier) = 0;
  // Adds the content of a stream, from its start, under the name of a file; False here.
  virtual bool AjouterFlux(const std::string&, TFlux&) { return false; }

  void AjouterALaListeArchive(const std::string& nom) { listeArchive_.push_back(nom); }
  const std::vector<std::string>& DonnerListeArchive() const noexcept { return listeArchive_; }

 private:
  std::vector<std::string> listeArchive_;
};

// Always True: the walk stops at its first record (one was found).
inline bool ArreterAuPremier(void*) { return true; }
// Adds 1 to the 32-bit counter the argument points to and answers False (the walk goes on).
inline bool CompterEnregistrement(void* argument) {
  if (argument) ++*static_cast<int32_t*>(argument);
  return false;
}

}  // namespace korvale
