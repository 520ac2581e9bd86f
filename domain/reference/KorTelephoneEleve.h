#pragma once
// The telephone routines of the emergency-contact unit, which the guardian, staff and contact
// screens use (the contact table itself comes with the student lifecycle). Stored numbers are
// texts of at most 20 characters. Pure functions on Windows-1252 texts.
#include <cstdint>
#include <string>
#include <string_view>

namespace korvale {

// While `sousChaine` occurs in `texte`, the first character of its first occurrence is deleted.
std::string SupprimerSousChaine(std::string_view sousChaine, std::string_view texte);
// Every space removed, cut to 20 characters.
std::string SupprimerEspacesNumero(std::string_view texte);
// Spaces up to 12 characters; a blank result is the empty number.
std::string PreparerNumeroPourMasque(std::string_view numero);
// Separators (". - / \ space") removed, then pairs separated by single spaces (an odd count
// ends with a group of one).
std::string FormaterNumeroTelephone(std::string_view numero);
// The 42-byte telephone block: prefix (short string of 20) then number (short string of 20).
// "(prefix) " before the formatted number when asked, both being non-empty.
std::string FormaterNumeroTelephoneAvecIndicatif(const uint8_t* bloc, bool avecIndicatif);

}  // namespace korvale
