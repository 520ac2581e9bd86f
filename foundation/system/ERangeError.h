#pragma once
// ERangeError: the run time's range-check error, raised for an index or a sorted-input check
// that fails. The message is a Windows-1252 text.
//
// Thread-safety: an exception object belongs to the thread that raised it.

#include <stdexcept>
#include <string>

namespace korvale {

// The run time's own range-check message, "Erreur de vérification d'étendue" (Windows-1252).
inline constexpr const char* SysConst_SRangeError = "Erreur de v\xE9rification d'\xE9tendue";

class ERangeError : public std::out_of_range {
 public:
  explicit ERangeError(const std::string& message = SysConst_SRangeError)
      : std::out_of_range(message) {}
  static const char* ClassName() { return "ERangeError"; }
};

}  // namespace korvale
