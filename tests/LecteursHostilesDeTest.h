#pragma once
// Hostile inputs for the readers' tests: a document type whose internal subset defaults many
// attributes (what a parser adds to every element it names, past the counts of the written
// ones), and the processor time the test's thread spends, which the machine's load leaves alone.
#include <time.h>

#include <chrono>
#include <string>

namespace korvale::essai {

// "<!DOCTYPE racine [...]>" defaulting `n` attributes of `element`, in one <!ATTLIST> or in one
// declaration each.
inline std::string DefautsAttributsXml(const std::string& racine, const std::string& element, int n,
                                       bool uneDeclaration) {
  std::string t = "<!DOCTYPE " + racine + " [";
  if (uneDeclaration) t += "<!ATTLIST " + element;
  for (int i = 0; i < n; ++i) {
    if (!uneDeclaration) t += "<!ATTLIST " + element;
    t += " d" + std::to_string(i) + " CDATA \"1\"";
    if (!uneDeclaration) t += ">";
  }
  if (uneDeclaration) t += ">";
  return t + "]>";
}

// The thread's processor time, counted as a plain build spends it: under AddressSanitizer every
// memory access is checked, about twenty times the work, so its time counts at a twentieth. The
// bounds the tests set catch the quadratic readers they guard against (seconds to minutes) either way.
inline std::chrono::nanoseconds TempsProcesseurFil() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  const std::chrono::nanoseconds temps = std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
#if defined(__SANITIZE_ADDRESS__)
  return temps / 20;
#else
  return temps;
#endif
}

}  // namespace korvale::essai
