#include "foundation/text/FormatTexte.h"

#include <cmath>
#include <cstdio>

#include "foundation/system/ReglagesRegionaux.h"
#include "foundation/objects/ExceptionsExecution.h"

namespace korvale {

namespace {

std::string Aligner(std::string t, int largeur, bool gauche) {
  if (largeur > 0 && static_cast<int>(t.size()) < largeur) {
    std::string blancs(static_cast<size_t>(largeur) - t.size(), ' ');
    t = gauche ? t + blancs : blancs + t;
  }
  return t;
}

std::string AvecMilliers(const std::string& nombre) {
  size_t debut = (nombre[0] == '-') ? 1 : 0;
  size_t point = nombre.find('.');
  if (point == std::string::npos) point = nombre.size();
  std::string r = nombre.substr(0, debut);
  for (size_t i = debut; i < point; ++i) {
    r += nombre[i];
    size_t reste = point - i - 1;
    if (reste > 0 && reste % 3 == 0) r += ReglagesRegionaux().SeparateurMilliers;
  }
  return r + nombre.substr(point);
}

}  // namespace

bool EssayerFormater(const std::string& format, const TArgsFormat& args, std::string& resultat) {
  resultat.clear();
  size_t suivant = 0;  // next argument
  size_t i = 0;
  while (i < format.size()) {
    char c = format[i];
    if (c != '%') {
      resultat += c;
      ++i;
      continue;
    }
    if (++i >= format.size()) return false;
    if (format[i] == '%') {
      resultat += '%';
      ++i;
      continue;
    }
    // [index ":"] ["-"] [width] ["." precision] type
    auto lireNombre = [&](int& n) {
      bool lu = false;
      n = 0;
      while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        if (n > 100000) return false;
        n = n * 10 + (format[i++] - '0');
        lu = true;
      }
      return lu;
    };
    int n = 0;
    size_t debutDirective = i;
    if (lireNombre(n) && i < format.size() && format[i] == ':') {
      suivant = static_cast<size_t>(n);
      ++i;
    } else {
      i = debutDirective;
    }
    bool gauche = false;
    if (i < format.size() && format[i] == '-') {
      gauche = true;
      ++i;
    }
    int largeur = 0, precision = -1;
    lireNombre(largeur);
    if (i < format.size() && format[i] == '.') {
      ++i;
      if (!lireNombre(precision)) return false;
    }
    if (i >= format.size() || suivant >= args.size()) return false;
    char type = static_cast<char>(format[i] | 0x20);  // lower case
    ++i;
    const TArgFormat& a = args[suivant++];
    std::string t;
    char tampon[512];
    switch (type) {
      case 'd':
      case 'u':
        if (a.genre != TArgFormat::Entier) return false;
        t = type == 'u' ? std::to_string(static_cast<uint32_t>(a.entier)) : std::to_string(a.entier);
        if (precision > 0 && static_cast<int>(t.size()) < precision + (a.entier < 0 ? 1 : 0)) {
          bool negatif = t[0] == '-';
          std::string chiffres = negatif ? t.substr(1) : t;
          t = (negatif ? "-" : "") + std::string(static_cast<size_t>(precision) - chiffres.size(), '0') + chiffres;
        }
        break;
      case 'x':
        if (a.genre != TArgFormat::Entier) return false;
        std::snprintf(tampon, sizeof tampon, "%0*llX", precision > 0 ? std::min(precision, 64) : 0,
                      static_cast<unsigned long long>(a.entier < 0 && a.entier >= INT32_MIN
                                                          ? static_cast<uint32_t>(a.entier)
                                                          : static_cast<uint64_t>(a.entier)));
        t = tampon;
        break;
      case 's':
        if (a.genre != TArgFormat::Texte) return false;
        t = precision >= 0 ? a.texte.substr(0, static_cast<size_t>(precision)) : a.texte;
        break;
      case 'f':
      case 'e':
      case 'g':
      case 'n':
      case 'm': {
        if (a.genre != TArgFormat::Reel) return false;
        int p = precision < 0 ? (type == 'g' ? 15 : 2) : std::min(precision, 30);
        if (!std::isfinite(a.reel)) {
          t = std::isnan(a.reel) ? "NAN" : (a.reel > 0 ? "INF" : "-INF");
          break;
        }
        const char* f = type == 'e' ? "%.*E" : type == 'g' ? "%.*G" : "%.*f";
        if ((type == 'f' || type == 'n' || type == 'm') && std::fabs(a.reel) >= 1e18) f = "%.*E";
        std::snprintf(tampon, sizeof tampon, f, p, a.reel);
        t = tampon;
        if (type == 'n' || type == 'm') t = AvecMilliers(t);
        for (char& ch : t)
          if (ch == '.') ch = ReglagesRegionaux().SeparateurDecimal;
        break;
      }
      default: return false;
    }
    resultat += Aligner(std::move(t), largeur, gauche);
  }
  return true;
}

std::string FormaterTexte(const std::string& format, const TArgsFormat& args) {
  std::string r;
  if (!EssayerFormater(format, args, r))
    throw EConvertError("Format '" + format + "' invalid or incompatible with argument");
  return r;
}

}  // namespace korvale
