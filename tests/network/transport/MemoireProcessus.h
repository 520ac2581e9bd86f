// The memory this process holds, for the tests that bound what a server keeps.
#pragma once

#include <malloc.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>

#if defined(__SANITIZE_ADDRESS__)
// Declared here: the sanitizer headers that g++ ships do not declare the allocator's counts.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace korvale {

// The memory this process holds, in KiB: its resident memory, with `rogner` once the allocator
// gave back what it could. Under AddressSanitizer, the bytes its allocator counts as in use: the
// shadow memory and the quarantine of freed blocks grow the resident size whatever the program
// keeps, so only the allocator's own count says what is held.
inline long MemoireProcessusKio(bool rogner) {
#if defined(__SANITIZE_ADDRESS__)
  (void)rogner;
  return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
  if (rogner) malloc_trim(0);
  std::ifstream statm("/proc/self/statm");
  long taille = 0, residente = 0;
  statm >> taille >> residente;
  return residente * (sysconf(_SC_PAGESIZE) / 1024);
#endif
}

}  // namespace korvale
