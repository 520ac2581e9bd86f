#include "foundation/values/TexteNombre.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace korvale {

namespace {

std::string SansBlancs(const std::string& texte) {
    size_t debut = texte.find_first_not_of(" \t");
    if (debut == std::string::npos) return {};
    size_t fin = texte.find_last_not_of(" \t");
    return texte.substr(debut, fin - debut + 1);
}

}  // namespace

std::string TexteReelGeneral(double valeur, char separateurDecimal) {
    if (std::isnan(valeur)) return "NAN";
    if (std::isinf(valeur)) return valeur > 0 ? "INF" : "-INF";
    char tampon[64];
    std::snprintf(tampon, sizeof tampon, "%.15G", valeur);
    std::string texte = tampon;
    std::string exposant;
    size_t e = texte.find('E');
    if (e != std::string::npos) {
        exposant = texte.substr(e + 1);
        texte.resize(e);
    }
    size_t point = texte.find('.');
    if (point != std::string::npos) {
        while (!texte.empty() && texte.back() == '0') texte.pop_back();
        if (!texte.empty() && texte.back() == '.') texte.pop_back();
        point = texte.find('.');
        if (point != std::string::npos) texte[point] = separateurDecimal;
    }
    if (!exposant.empty()) {
        bool negatif = exposant[0] == '-';
        size_t i = (exposant[0] == '-' || exposant[0] == '+') ? 1 : 0;
        while (i + 1 < exposant.size() && exposant[i] == '0') ++i;
        texte += 'E';
        if (negatif) texte += '-';
        texte += exposant.substr(i);
    }
    return texte;
}

bool LireEntier64(const std::string& texte, int64_t& valeur) {
    std::string t = SansBlancs(texte);
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    if (t.empty()) return false;
    int64_t v = 0;
    auto [fin, err] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (err != std::errc() || fin != t.data() + t.size()) return false;
    valeur = v;
    return true;
}

bool LireEntier32(const std::string& texte, int32_t& valeur) {
    int64_t v = 0;
    if (!LireEntier64(texte, v)) return false;
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return false;
    valeur = static_cast<int32_t>(v);
    return true;
}

bool LireCardinal32(const std::string& texte, uint32_t& valeur) {
    int64_t v = 0;
    if (!LireEntier64(texte, v) || v < 0 || v > 0xFFFFFFFFll) return false;
    valeur = static_cast<uint32_t>(v);
    return true;
}

bool LireReel(const std::string& texte, double& valeur, char separateurDecimal) {
    std::string t = SansBlancs(texte);
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    if (t.empty()) return false;
    for (char& c : t) {
        if (c == separateurDecimal) c = '.';
        else if (c == '.' && separateurDecimal != '.') return false;
    }
    double v = 0;
    auto [fin, err] = std::from_chars(t.data(), t.data() + t.size(), v,
                                      std::chars_format::general);
    if (err != std::errc() || fin != t.data() + t.size()) return false;
    valeur = v;
    return true;
}

}  // namespace korvale
