/*
 * Converts line breaks and wraps long lines, building a new string each time. Conversion first
 * brings the breaks to one character, then expands it where the kind needs more. Wrapping goes
 * from one existing separator to the next and hands each line to CouperSansSeparateur, which
 * inserts the extra breaks. Widths count bytes.
 */
#include "foundation/objects/FinsDeLigne.h"

namespace korvale {

namespace {

// Every break made LF.
std::string VersLF(const std::string& texte) { return RemplacerTout(RemplacerTout(texte, "\r\n", "\n"), "\r", "\n"); }

// Cuts a text that holds no separator (iteratively: a long text must not exhaust the stack).
void CouperSansSeparateur(std::string& sortie, const std::string& texte, size_t debut, size_t fin,
                          const std::string& separateur, size_t largeur) {
  while (fin - debut > largeur) {
    size_t i = largeur;
    // Searches backwards from the last byte that fits. With largeur 5, "ab cdef" has its space at
    // k = 2, so i is 3 and the lines are "ab " and "cdef".
    for (size_t k = largeur; k-- > 0;) {
      if (texte[debut + k] == ' ') {
        i = k + 1;
        break;
      }
    }
    sortie.append(texte, debut, i);
    sortie += separateur;
    debut += i;
  }
  sortie.append(texte, debut, fin - debut);
}

}  // namespace

std::string ConvertirFinsDeLigne(const std::string& texte, uint8_t genre) {
  switch (genre) {
    case fdlWindows: return RemplacerTout(VersLF(texte), "\n", "\r\n");
    case fdlUnix: return VersLF(texte);
    // CR LF goes first; replacing the lone LF first would turn one CR LF into two CRs.
    case fdlMac: return RemplacerTout(RemplacerTout(texte, "\r\n", "\r"), "\n", "\r");
    case fdlHtml: return RemplacerTout(VersLF(texte), "\n", "<BR/>");
    case fdlEchappee: return RemplacerTout(VersLF(texte), "\n", "\\n");
  }
  return std::string();
}

std::string DonnerSeparateurLigne(uint8_t genre) {
  static const char* const kSeparateurs[5] = {"\r\n", "\n", "\r", "<BR/>", "\\n"};
  return genre < 5 ? kSeparateurs[genre] : "";
}

std::string CouperTexte(const std::string& texte, int32_t largeur, uint8_t genre) {
  return CouperLignes(texte, DonnerSeparateurLigne(genre), largeur);
}

std::string CouperLignes(const std::string& texte, const std::string& separateur, int32_t largeur) {
  // An empty separator would be found at debut itself and the loop would never advance; a zero
  // width would divide by zero below.
  if (largeur < 1 || separateur.empty()) return texte;
  const size_t l = static_cast<size_t>(largeur);
  std::string sortie;
  sortie.reserve(texte.size() + texte.size() / l * separateur.size());
  size_t debut = 0;
  // Once at most l bytes remain, no line in them can be too long, so they are copied with their
  // separators.
  while (texte.size() - debut > l) {
    size_t p = texte.find(separateur, debut);
    if (p == std::string::npos) {
      CouperSansSeparateur(sortie, texte, debut, texte.size(), separateur, l);
      return sortie;
    }
    CouperSansSeparateur(sortie, texte, debut, p, separateur, l);
    sortie += separateur;
    debut = p + separateur.size();
  }
  sortie.append(texte, debut, std::string::npos);
  return sortie;
}

std::string RemplacerTout(const std::string& texte, const std::string& ancien, const std::string& nouveau) {
  if (ancien.empty()) return texte;
  std::string r;
  r.reserve(texte.size());
  size_t i = 0;
  for (;;) {
    size_t p = texte.find(ancien, i);
    if (p == std::string::npos) break;
    r.append(texte, i, p - i);
    r += nouveau;
    i = p + ancien.size();
  }
  r.append(texte, i, std::string::npos);
  return r;
}

}  // namespace korvale
