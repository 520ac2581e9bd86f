#pragma once
// Small operations on 8-bit (Windows-1252) texts shared by the screens, the imports and
// the network layer. Thread-safety: pure functions.
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvale {

class TMethodesChaine {
public:
    TMethodesChaine() = delete;
    // The two characters upper-cased as the system does for Windows-1252 text (a-z, the
    // accented letters, \x9A \x9C \x9E \xFF) are equal.
    static bool SontCaracteresEgauxSansCasse(char a, char b);
    // The character upper-cased that way; the text upper-cased character by character.
    static char Majuscule(char c);
    static std::string EnMajuscules(std::string texte);
    // The text in plain ASCII: the accented letters of Windows-1252 without their accents (case
    // kept), the ligatures spelt out ("\xC6" "AE", "\x9C" "oe"), any other byte above 127 a "?".
    static std::string EnAscii(std::string_view texte);
    // The text without the spaces and control characters (bytes up to 0x20) at both ends.
    static std::string Rogner(std::string_view texte);
    // Spaces added on the right up to the length.
    static std::string CompleterADroite(const std::string& texte, int32_t longueur);
    // Removes every character of the set.
    static void SupprimerCaracteres(std::string& texte, const std::bitset<256>& caracteres);
    // The text up to the first marker (all of it when absent), then the suffix.
    static std::string CouperAvant(const std::string& texte, const std::string& marqueur,
                                   const std::string& suffixe);
    // Every character replaced, length kept.
    static void RemplirAvec(std::string& texte, char caractere);
    // jeton = the text before the first separator, texte = what follows it; without a
    // separator the whole text is the token and the text is emptied.
    static void ExtraireJeton(std::string& texte, const std::string& separateur,
                              std::string& jeton);
};

}  // namespace korvale
