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

inline std::chrono::nanoseconds TempsProcesseurFil() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

}  // namespace korvale::essai
