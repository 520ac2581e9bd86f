#pragma once
// What the server hands the domain base and the merge of client files at start-up.
//
// `InitialiserServicesDomaineRadirir` (once the users base is read, before a base is opened):
// - the session's steps (users table put on the connected user before a read, the connected
//   teacher found again after a load: `InstallerSessionBaseDomaine`);
// - the product's wording of versions for the conversion texts (`FormaterVersionProduit`);
// - the merge of files sent by clients (request family 0x80070000, `InitialiserFusionFichier`),
//   served from the base `baseEnService` gives (none while no base is loaded: a merge then fails
//   and changes nothing). The teacher of a merge is the session's: the teacher
//   the requesting connection authenticated as (users/DroitsSession), never the file's header
//   nor the request's bytes. The base's parameters record comes from the reference-data units'
//   hook (`TServicesDomaineBase::DonnerParametres`); without it nothing can be merged.
// The change notices a merge queues leave with its answer through the engine's notice queue, or
// are dropped when it fails.
// `TerminerServicesDomaineRadirir` forgets the base provider (before the engine goes).
//
// The domain conversion steps after an older base was read belong to the domain units (students,
// classes, competences) and are installed by them; the server installs none of its own.
//
// Main thread only.
#include <functional>

namespace korvale {

class TKorCustomNetBase;

void InitialiserServicesDomaineRadirir(std::function<TKorCustomNetBase*()> baseEnService);
void TerminerServicesDomaineRadirir();

}  // namespace korvale
