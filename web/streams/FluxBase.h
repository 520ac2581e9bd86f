#pragma once
// The whole base as one stream, for the clients that ask for it (the web servers among them):
// a binary formatter with sizes over the stream carries the name of the base's first file,
// without its folder (a String), then every file of the base in the base's file order, each as its stream content
// (32-bit count + the file as written on disk). A file left out for a session is a 32-bit 0.
//
// Writing: a session of the guest code "INV" run as a teacher gets the base as that teacher
// sees it: the slices ".ENV", ".SMS" and ".SUI" go out empty. Positioning the teacher table on
// that teacher is a hook (`PositionneurProfesseurFluxBase()`) that the teachers' table
// installs; without it those slices are still left out, nothing else changes.
//
// Reading: the stream's records replace those of every table (a file sent empty leaves its
// table empty). All or nothing, and checked before the base is touched: the stream is read into
// a domain base of its own (same tables, same version and parameters to start from, under an
// index no base uses), written as a save writes it, and that form opened as the base's disk
// files would be: the main file's format and version recognised, every file read back with no
// error, and each file checked against what was read (`VerifierFichiers`). Only then does the
// base take that checked form, so a save of it reopens; a stream refused (truncated, malformed,
// a file that does not read, a form that would not reopen) leaves the base as it was and raises
// EExceptionFluxBase with the reason. Should the base itself fail to take the form, it gets
// back a copy of itself made first. The first file's name in the stream is read and checked to
// be a plain file name, and never used: the base keeps its own files. The base-state bits of
// the base (its operations in progress, but the activation) are cleared for the read and given
// back after it.
//
// The side files of a base (stream kind 1) are the server's: they go with the session's own
// code and its checks (server/FluxBaseRadirir), and are not repeated here.
//
// Main thread only (the stream events of the server run there, one at a time).
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/objects/Crochets.h"
#include "foundation/objects/Exception.h"

namespace korvale {

class TFlux;
class TNetBase;

KORVALE_EXCEPTION(EExceptionFluxBase, Exception);

// The slices a teacher's session gets empty.
bool EstFichierMasqueProfesseur(const std::string& extension);

// Saves the teacher table's position, makes the teacher of that ident current, and answers a
// function that puts the position back. None installed: nothing moves.
TCrochetUnique<std::function<void()>(int32_t professeur)>& PositionneurProfesseurFluxBase();
// Installs the positioner over the domain's teacher table (start-up of the program): its
// position guard held from the positioning until the function answered is called.
void InitialiserFluxBase();

// Writes `base` into the stream; raises EExceptionFluxBase when a file cannot be written.
void EcrireBaseDansFlux(TNetBase& base, TFlux& flux, const std::string& code, int32_t professeur);
// Reads a whole base from the stream into `base` (see above); raises EExceptionFluxBase.
void LireBaseDepuisFlux(TNetBase& base, TFlux& flux);

// The same on the served base (the domain base of index 0); raise EExceptionFluxBase without it.
void EcrireBaseDansFlux(TFlux& flux, const std::string& code, int32_t professeur);
void LireBaseDepuisFlux(TFlux& flux);

}  // namespace korvale
