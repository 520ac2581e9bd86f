#pragma once
// The state of a base kept in memory for one operation that must leave the base as it was when
// it fails or is cancelled: its tables as a save writes them, and the bytes of each of its files
// on disk (pending writes flushed first), in the base's file order. `Retablir` empties the tables
// and reads them back from the first copy, then empties and refills each file with its bytes, so
// memory and disk are what they were when the copy was taken. The change notices the operation
// queued meanwhile are dropped: a failed operation announces none of its changes. Main thread
// only.
#include <optional>
#include <string>
#include <vector>

#include "foundation/objects/Flux.h"

namespace korvale {

class TNetBase;

class TInstantaneBase {
 public:
  // Raises EExceptionNet when the tables or a file could not be copied.
  explicit TInstantaneBase(TNetBase& base);
  TInstantaneBase(const TInstantaneBase&) = delete;
  TInstantaneBase& operator=(const TInstantaneBase&) = delete;

  // False, with the reason in `erreur`, when the copy could not be read back or a file not
  // written again (the others are written all the same).
  bool Retablir(std::string& erreur);

 private:
  struct TFichierCopie {
    std::string Nom;
    std::optional<std::string> Octets;  // none: the file did not exist
  };
  TNetBase& base_;
  TFluxMemoire tables_;
  std::string identifiant_;
  std::vector<TFichierCopie> fichiers_;
};

}  // namespace korvale
