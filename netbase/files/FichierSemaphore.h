#pragma once
// Lock files: an empty file with the extension ".sem" beside a base file says that a copy of that
// base is being written (by another server, or by a scheduled task of this one). Holding the lock
// is holding the file open under an exclusive advisory lock (flock), so the lock dies with its
// process: a ".sem" file left behind by a process that ended is taken over by the next taker.
//
// Invariants: `Flux` is -1 exactly when the lock is not held; while held, `Nom` names the lock
// file and that path is the very file locked (a taker checks it after locking, so a file deleted
// and re-created by its releaser in between is never taken as the lock).
// Thread-safety: a record belongs to one thread; two records (two takers, in one process or two)
// exclude each other. Releasing deletes the file while still holding it, then closes it.
#include <string>

namespace korvale {

struct TypeFichierSemaphore {
  int Flux = -1;        // descriptor of the open lock file, -1 when not held
  std::string Nom;      // lock file's name while held
  std::string Message;  // why the last taking failed
};

// Not held, empty name and message.
void InitialiserFichierSemaphore(TypeFichierSemaphore& semaphore);
// Takes the lock of `nomFichier` (its extension replaced by ".sem"). True: held. False: the
// file could not be created or another taker holds it; `Message` says why. A record that
// already holds a lock lets it go first.
bool CreerFichierSemaphore(TypeFichierSemaphore& semaphore, const std::string& nomFichier);
// Deletes the lock file and lets the lock go; a record not held is only cleared.
void LibererFichierSemaphore(TypeFichierSemaphore& semaphore);

}  // namespace korvale
