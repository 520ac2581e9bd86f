#pragma once
// Base64 (RFC 4648, with padding) of the mail: SMTP authentication and MIME bodies.
#include <string>
#include <string_view>

namespace korvale {

// The whole text on one line.
std::string EncoderBase64(std::string_view octets);
// Lines of at most `longueur` characters (a multiple of 4), each ended by CRLF.
std::string EncoderBase64EnLignes(std::string_view octets, size_t longueur);

}  // namespace korvale
