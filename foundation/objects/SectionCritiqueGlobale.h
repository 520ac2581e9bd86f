#pragma once
// TSectionCritiqueGlobale: a re-entrant critical section created on first entry and deleted,
// on request, when the last holder leaves.
//
// A zero-initialised record (`TSectionCritiqueGlobale s{};`, or a static) is a valid section,
// not yet initialised: it needs no constructor to run, so it can guard what other static
// objects use at any time. The state word (changed only atomically):
//   bits 0-19  threads inside or waiting (users);
//   bits 20-29 threads currently trying to initialise the section;
//   bit 30     initialised;
//   bit 31     destruction requested.
// Life: zero -> initialised on first entry -> destruction requested -> deleted when the last
// holder leaves -> initialised anew by a later entry. Entering is re-entrant on one thread.
#include <atomic>
#include <cstdint>
#include <mutex>

namespace korvale {

struct TSectionCritiqueGlobale {
  alignas(std::recursive_mutex) unsigned char section[sizeof(std::recursive_mutex)];
  std::atomic<uint32_t> etat;
  bool destructionDemandee;
};

void EntrerSectionCritique(TSectionCritiqueGlobale& section);
void QuitterSectionCritique(TSectionCritiqueGlobale& section);
// The first call sets the request; later calls do nothing.
void DemanderDestructionSectionCritique(TSectionCritiqueGlobale& section);

// The process-wide section guarding the meta-information registry.
TSectionCritiqueGlobale& SectionCritiqueGlobale();

}  // namespace korvale
