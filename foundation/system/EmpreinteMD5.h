#pragma once
// MD5 digests of streams and files, written as 32 upper-case hexadecimal digits: the form the
// attached documents and the mail settings store.
#include <string>

namespace korvale {

class TFlux;

// The digest of the whole stream (from its start); the empty text when it cannot be computed.
std::string CalculerMD5Flux(TFlux& flux);
// The digest of a file; a file that cannot be read gives the empty text.
std::string CalculerMD5Fichier(const std::string& nom);

}  // namespace korvale
