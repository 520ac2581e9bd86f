// Text conversions at the edges of the print device.
//
// The system's 8-bit texts are Windows-1252 bytes; cairo, PDF metadata and CUPS
// want UTF-8, and file names of printed documents are kept to US-ASCII. These
// pure functions are thread-safe and never fail: a byte that has no mapping
// becomes '?' (the default character of a Windows conversion).
#pragma once

#include <cstdint>
#include <string>

namespace korvale {

// The Unicode code point of one Windows-1252 byte (U+FFFD for the five
// unassigned bytes).
uint16_t Cp1252VersUnicode(unsigned char octet);

// Windows-1252 bytes to UTF-8 (the five unassigned bytes become U+FFFD).
std::string Cp1252VersUtf8(const std::string& texte);

// UTF-8 to Windows-1252 bytes (what the printers' servers say, for display);
// characters that Windows-1252 lacks and malformed bytes become '?'.
std::string Utf8VersCp1252(const std::string& texte);

// Windows-1252 bytes to US-ASCII the way a best-fit conversion to code page
// 20127 does it: accented letters lose their accent ("é" -> "e", "Ç" -> "C"),
// a no-break space becomes a space, anything else outside ASCII becomes '?'.
std::string Cp1252VersAsciiUs(const std::string& texte);

}  // namespace korvale
