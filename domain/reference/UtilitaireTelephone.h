#pragma once
// Telephone numbers in their three forms (typed, stored: at most 20 characters without
// separators, shown: pairs separated by one space) for the internship, dossier and infirmary
// screens, and the label routines of the same unit. The telephone entry fields use the mask
// "!99 99 99 99 99 99;0;-" (twelve positions). Pure functions on Windows-1252 texts.
#include <cstdint>
#include <string>
#include <string_view>

namespace korvale {

class TUtilitaireTelephone {
 public:
  TUtilitaireTelephone() = delete;
  // Empty stays empty; otherwise spaces up to 12 characters (a longer text is unchanged).
  static std::string CompleterNumeroPourMasque(std::string_view numero);
  // The trimmed number (20 characters at most) in five pairs when it had at most 10 characters
  // before trimming; groups past its end stay empty, their separators kept.
  static std::string FormaterNumero(std::string_view numero);
  // Trimmed, every space, "-", "." and "/" removed, cut to 20 characters.
  static std::string EpurerNumero(std::string_view texte);
};

// Trimmed, without accents (US-ASCII) and upper-cased.
std::string NormaliserLibelle(std::string_view texte);
bool SontLibellesDifferents(std::string_view a, std::string_view b);
// An empty text takes the addition with its first letter (a to z) upper-cased; otherwise the
// separator and the addition follow.
void AjouterTexteSepare(std::string& texte, std::string_view ajout, std::string_view separateur);
// "N singular" for 0 and 1, "N plural" otherwise, after the separator when the text is not empty.
void AjouterNombreSepare(std::string& texte, int32_t nombre, std::string_view singulier, std::string_view pluriel,
                         std::string_view separateur);

}  // namespace korvale
