#pragma once
// ERangeError: the run time's range-check error, raised for an index or a sorted-input check
// that fails. It belongs to the common exception family (Exception), so the handlers that turn
// exceptions into answers or trace lines see it; its message is a Windows-1252 text.
//
// Thread-safety: an exception object belongs to the thread that raised it.

#include "foundation/objects/Exception.h"

namespace korvale {

// The run time's own range-check message, "Erreur de vérification d'étendue" (Windows-1252).
inline constexpr const char* SysConst_SRangeError = "Erreur de v\xE9rification d'\xE9tendue";

KORVALE_EXCEPTION(ERangeError, Exception);

}  // namespace korvale
