/*
 * Works on Windows-1252 text one byte at a time. Upper-casing goes through a single private byte
 * mapping, so the case-blind comparison and the whole-text conversion agree on which letters form
 * a pair. The other functions trim, pad, filter or cut texts; some return a new string, others
 * rewrite the string passed by reference. An empty marker or separator counts as not found.
 */
#include "foundation/system/MethodesChaine.h"

namespace korvale {

namespace {

// In the main ranges a capital lies 32 below its small letter, so 0xE9 gives 0xC9. 0xF7 is left
// out because it is the division sign, whose neighbour 32 below is the multiplication sign. 0xFF
// needs its own case: subtracting 32 would give 0xDF, the sharp s.
unsigned char Majuscule1252(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
    switch (c) {
        case 0x9A: return 0x8A;  // s caron
        case 0x9C: return 0x8C;  // oe
        case 0x9E: return 0x8E;  // z caron
        case 0xFF: return 0x9F;  // y diaeresis
        default: return c;
    }
}

}  // namespace

bool TMethodesChaine::SontCaracteresEgauxSansCasse(char a, char b) {
    return Majuscule1252(static_cast<unsigned char>(a)) == Majuscule1252(static_cast<unsigned char>(b));
}

char TMethodesChaine::Majuscule(char c) {
    return static_cast<char>(Majuscule1252(static_cast<unsigned char>(c)));
}

std::string TMethodesChaine::EnMajuscules(std::string texte) {
    for (char& c : texte) c = Majuscule(c);
    return texte;
}

// Ligatures and the sharp s are tested first because they yield two letters. The table then covers
// 0xC0 to 0xFF by position: 0xE9 reads entry 41, an "e". Its entries for bytes already handled
// above are not reached, but they hold the later ones in place.
std::string TMethodesChaine::EnAscii(std::string_view texte) {
    // Bytes 0xC0 to 0xFF, then the few letters below.
    static const char* const lettres =
        "AAAAAAACEEEEIIII" "DNOOOOO*OUUUUYTs" "aaaaaaaceeeeiiii" "dnooooo/ouuuuyty";
    std::string resultat;
    resultat.reserve(texte.size());
    for (const char c : texte) {
        const auto o = static_cast<unsigned char>(c);
        if (o < 0x80) {
            resultat += c;
        } else if (o == 0xC6) {
            resultat += "AE";
        } else if (o == 0xE6) {
            resultat += "ae";
        } else if (o == 0x8C) {
            resultat += "OE";
        } else if (o == 0x9C) {
            resultat += "oe";
        } else if (o == 0xDF) {
            resultat += "ss";
        } else if (o >= 0xC0) {
            resultat += lettres[o - 0xC0];
        } else {
            switch (o) {
                case 0x8A: resultat += 'S'; break;
                case 0x9A: resultat += 's'; break;
                case 0x8E: resultat += 'Z'; break;
                case 0x9E: resultat += 'z'; break;
                case 0x9F: resultat += 'Y'; break;
                default: resultat += '?';
            }
        }
    }
    return resultat;
}

std::string TMethodesChaine::Rogner(std::string_view texte) {
    size_t debut = 0, fin = texte.size();
    while (debut < fin && static_cast<unsigned char>(texte[debut]) <= ' ') ++debut;
    while (fin > debut && static_cast<unsigned char>(texte[fin - 1]) <= ' ') --fin;
    return std::string(texte.substr(debut, fin - debut));
}

std::string TMethodesChaine::CompleterADroite(const std::string& texte, int32_t longueur) {
    // The sign is tested before the cast, since a negative length would become a huge size_t. A
    // text that is already long enough is not cut.
    if (longueur <= 0 || texte.size() >= static_cast<size_t>(longueur)) return texte;
    return texte + std::string(static_cast<size_t>(longueur) - texte.size(), ' ');
}

void TMethodesChaine::SupprimerCaracteres(std::string& texte,
                                          const std::bitset<256>& caracteres) {
    std::string resultat;
    resultat.reserve(texte.size());
    for (char c : texte)
        if (!caracteres[static_cast<unsigned char>(c)]) resultat += c;
    texte = std::move(resultat);
}

std::string TMethodesChaine::CouperAvant(const std::string& texte, const std::string& marqueur,
                                         const std::string& suffixe) {
    size_t p = marqueur.empty() ? std::string::npos : texte.find(marqueur);
    return (p == std::string::npos ? texte : texte.substr(0, p)) + suffixe;
}

void TMethodesChaine::RemplirAvec(std::string& texte, char caractere) {
    texte.assign(texte.size(), caractere);
}

void TMethodesChaine::ExtraireJeton(std::string& texte, const std::string& separateur,
                                    std::string& jeton) {
    if (texte.empty()) {
        jeton.clear();
        return;
    }
    // Searching for an empty separator would match at position 0 and never shorten the text, so a
    // caller looping until it is empty would not end.
    size_t p = separateur.empty() ? std::string::npos : texte.find(separateur);
    if (p == std::string::npos) {
        jeton = texte;
        texte.clear();
        return;
    }
    jeton = texte.substr(0, p);
    texte = texte.substr(p + separateur.size());
}

}  // namespace korvale
