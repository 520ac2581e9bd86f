/*
 * Reads an RTF letter into a flat list of tokens, lets callers query or edit its body text, and
 * writes it back. `Lire` must succeed first: it fills `jetons_`, which the queries walk and the
 * edits change in place. Since each token keeps its raw bytes in `Brut`, what no edit touches is
 * written back as it was read. `Parcourir` decides which tokens are body text, and `CaractereDe`
 * and `JetonsTexteRtf` translate between control words and plain characters. Token indices go
 * stale as soon as an edit inserts or erases a token, so the editing methods compute them again.
 */
#include "messaging/letters/TexteRiche.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

#include "foundation/system/MethodesChaine.h"

namespace korvale {

namespace {

using TJeton = TTexteRiche::TJeton;
using G = TTexteRiche::TGenreJeton;

bool EstLettre(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool EstChiffre(char c) { return c >= '0' && c <= '9'; }
// The -1 for a character that is no hexadecimal digit is what makes `Lire` refuse a malformed
// `\'xx`.
int32_t Hexa(char c) {
  if (EstChiffre(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Groups whose content is no body text.
bool EstDestination(std::string_view mot) {
  static constexpr std::array<std::string_view, 22> DESTINATIONS = {
      "fonttbl", "colortbl", "stylesheet", "info",     "pict",      "object",  "listtable", "listoverridetable",
      "rsidtbl", "header",   "footer",     "headerl",  "headerr",   "headerf", "footerl",   "footerr",
      "footerf", "footnote", "xmlnstbl",   "themedata", "generator", "filetbl"};
  return std::find(DESTINATIONS.begin(), DESTINATIONS.end(), mot) != DESTINATIONS.end();
}

// The character a control word or symbol stands for in the body; 0 when none.
char CaractereDe(const TJeton& j) {
  // The quotes, dashes and bullet are given as Windows-1252 bytes, and a `\'xx` gives its byte
  // unchanged. A paragraph end is `\r` and a line break inside a paragraph is `\v`;
  // `JetonsTexteRtf` uses the same convention in the other direction, so the two must change
  // together. As 0 means "no character", `\'00` adds nothing to the body.
  if (j.Genre == G::Symbole) {
    if (j.Mot == "'") return static_cast<char>(j.Valeur.value_or(0));
    if (j.Mot == "\\" || j.Mot == "{" || j.Mot == "}") return j.Mot[0];
    if (j.Mot == "~") return '\xA0';
    if (j.Mot == "_") return '-';
    // A backslash before a raw line end counts as `\par`.
    if (j.Mot == "\n" || j.Mot == "\r") return '\r';
    return 0;
  }
  if (j.Genre != G::Mot) return 0;
  struct TMotCaractere {
    std::string_view Mot;
    char Caractere;
  };
  static constexpr std::array<TMotCaractere, 10> MOTS = {{{"par", '\r'},
                                                          {"tab", '\t'},
                                                          {"line", '\v'},
                                                          {"lquote", '\x91'},
                                                          {"rquote", '\x92'},
                                                          {"ldblquote", '\x93'},
                                                          {"rdblquote", '\x94'},
                                                          {"bullet", '\x95'},
                                                          {"endash", '\x96'},
                                                          {"emdash", '\x97'}}};
  for (const TMotCaractere& m : MOTS)
    if (m.Mot == j.Mot) return m.Caractere;
  return 0;
}

// The trailing space is the delimiter of the control word: `Mot("fs", 24)` gives `\fs24 `, so text
// placed after it can begin with a digit or a letter and still be read as text.
TJeton Mot(std::string_view mot, std::optional<int32_t> valeur = {}) {
  std::string brut = "\\" + std::string(mot);
  if (valeur) brut += std::to_string(*valeur);
  return {G::Mot, brut + " ", std::string(mot), valeur};
}

// Walks the tokens with the destination state: `f(index, jeton, dansCorps, profondeur)`.
template <class F>
void Parcourir(const std::vector<TJeton>& jetons, F&& f) {
  // One flag per open group, true when its content is not body. The bottom entry stands for what
  // lies outside the document group, so the depth passed to `f` is the size less one: 1 directly
  // in the document group, 2 in a group inside it. A brace is reported with the depth of the group
  // it opens or closes, and never as body.
  std::vector<bool> ignores{true};  // outside the document: no body
  bool debutGroupe = false;
  for (size_t i = 0; i < jetons.size(); ++i) {
    const TJeton& j = jetons[i];
    if (j.Genre == G::Ouvrant) {
      // The document group starts as body; a deeper group inherits the flag, so all that is nested
      // in a font table or a header stays ignored.
      ignores.push_back(ignores.size() == 1 ? false : ignores.back());
      debutGroupe = true;
      f(i, j, false, ignores.size() - 1);
      continue;
    }
    if (j.Genre == G::Fermant) {
      f(i, j, false, ignores.size() - 1);
      if (ignores.size() > 1) ignores.pop_back();
      continue;
    }
    // Only the first token of a group can make it a destination, and line breaks before that token
    // do not count. The flag is set before `f` is called, so the destination word itself is
    // already reported as outside the body. Closing the group pops the flag and the parent's state
    // applies again.
    if (debutGroupe && ((j.Genre == G::Symbole && j.Mot == "*") || (j.Genre == G::Mot && EstDestination(j.Mot))))
      ignores.back() = true;
    if (j.Genre != G::Autre) debutGroupe = false;
    f(i, j, !ignores.back(), ignores.size() - 1);
  }
}

struct TPolice {
  int32_t Indice;
  std::string Nom;
};

// The font table's entries and the index of its closing token (0 when there is none).
std::vector<TPolice> LirePolices(const std::vector<TJeton>& jetons, size_t& fin) {
  // Depths are counted here rather than through `Parcourir`, which treats the whole table as
  // ignored. In `{\rtf1{\fonttbl{\f0 Arial;}}}` the table has depth 2 and its entry depth 3:
  // closing the entry leaves 2, and closing the table leaves 1, where 1 + 1 equals
  // `profondeurTable`, so `fin` is that brace. Index 0 can mean "no table" because it holds the
  // document's opening brace.
  std::vector<TPolice> polices;
  fin = 0;
  size_t profondeur = 0, profondeurTable = 0, profondeurIgnore = 0;
  int32_t indice = 0;
  std::string nom;
  bool ignore = false;  // a "\*" group inside an entry (panose, alternative name)
  bool avant = false;   // the token follows an opening brace
  for (size_t i = 0; i < jetons.size(); ++i) {
    const TJeton& j = jetons[i];
    if (j.Genre == G::Ouvrant) ++profondeur;
    if (profondeurTable == 0) {
      if (j.Genre == G::Fermant) --profondeur;
      if (j.Genre == G::Mot && j.Mot == "fonttbl" && i > 0 && jetons[i - 1].Genre == G::Ouvrant)
        profondeurTable = profondeur;
      continue;
    }
    if (j.Genre == G::Fermant) {
      --profondeur;
      if (profondeur + 1 == profondeurTable) {
        fin = i;
        break;
      }
      if (ignore && profondeur + 1 == profondeurIgnore) ignore = false;
      continue;
    }
    // Until the group that began with `\*` closes, its text must not be added to the font name:
    // `{\f0 Arial{\*\falt Helv};}` gives "Arial".
    if (ignore) continue;
    if (j.Genre == G::Ouvrant) {
      avant = true;
      continue;
    }
    if (avant && j.Genre == G::Symbole && j.Mot == "*") {
      ignore = true;
      profondeurIgnore = profondeur;
      avant = false;
      continue;
    }
    avant = false;
    if (j.Genre == G::Mot && j.Mot == "f") indice = j.Valeur.value_or(0);
    // A name may be spread over several tokens, for example around an accented letter written as
    // `\'e9`, so the pieces are gathered until the semicolon that ends the entry.
    if (j.Genre == G::Texte || (j.Genre == G::Symbole && CaractereDe(j) != 0)) {
      nom += j.Genre == G::Texte ? j.Brut : std::string(1, CaractereDe(j));
      if (const size_t pv = nom.find(';'); pv != std::string::npos) {
        polices.push_back({indice, TMethodesChaine::Rogner(nom.substr(0, pv))});
        nom.clear();
      }
    }
  }
  return polices;
}

}  // namespace

std::string TParagrapheRiche::Texte() const {
  std::string t;
  for (const TSegmentRiche& s : Segments) t += s.Texte;
  return t;
}

// Ordinary characters in a row share one text token, while each special one gets a token of its
// own: `a`, tab, `{` becomes the text `a`, then `\tab `, then `\{`. Bytes below 0x20 without a
// word of their own and bytes from 0x80 up are written in hexadecimal, so 0xE9 becomes `\'e9`.
std::vector<TJeton> JetonsTexteRtf(std::string_view texte) {
  std::vector<TJeton> jetons;
  for (char c : texte) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\r') jetons.push_back(Mot("par"));
    else if (c == '\t') jetons.push_back(Mot("tab"));
    else if (c == '\v') jetons.push_back(Mot("line"));
    else if (c == '\\' || c == '{' || c == '}') jetons.push_back({G::Symbole, std::string("\\") + c, std::string(1, c), {}});
    else if (u < 0x20 || u >= 0x80) {
      char brut[8];
      std::snprintf(brut, sizeof brut, "\\'%02x", u);
      jetons.push_back({G::Symbole, brut, "'", int32_t(u)});
    } else if (!jetons.empty() && jetons.back().Genre == G::Texte) {
      jetons.back().Brut += c;
    } else {
      jetons.push_back({G::Texte, std::string(1, c), {}, {}});
    }
  }
  return jetons;
}

void TTexteRiche::Vider() {
  jetons_.clear();
  modifie_ = false;
}

// The previous document is dropped before parsing, and `jetons_` is filled only once everything
// has been accepted; after a false return the object is therefore empty, not half read.
bool TTexteRiche::Lire(std::string_view rtf) {
  Vider();
  std::vector<TJeton> jetons;
  int32_t profondeur = 0;
  size_t i = 0;
  const size_t n = rtf.size();
  while (i < n) {
    const char c = rtf[i];
    if (c == '{' || c == '}') {
      profondeur += c == '{' ? 1 : -1;
      // A closing brace without its opening one is refused at once; groups left open are caught by
      // the final check.
      if (profondeur < 0) return false;
      jetons.push_back({c == '{' ? G::Ouvrant : G::Fermant, std::string(1, c), {}, {}});
      ++i;
    } else if (c == '\\') {
      if (i + 1 >= n) return false;
      const char s = rtf[i + 1];
      if (EstLettre(s)) {
        size_t k = i + 1;
        while (k < n && EstLettre(rtf[k])) ++k;
        TJeton j{G::Mot, {}, std::string(rtf.substr(i + 1, k - i - 1)), {}};
        const size_t debutValeur = k;
        // The minus sign belongs to the word only when a digit follows. `\li-720` gives the value
        // -720, whereas in `\b-x` the position goes back to `debutValeur` and `-x` becomes text.
        if (k < n && rtf[k] == '-') ++k;
        size_t chiffres = k;
        while (chiffres < n && EstChiffre(rtf[chiffres]) && chiffres - k < 10) ++chiffres;
        if (chiffres > k) {
          j.Valeur = static_cast<int32_t>(std::stol(std::string(rtf.substr(debutValeur, chiffres - debutValeur))));
          k = chiffres;
        } else {
          k = debutValeur;
        }
        // One space after the word is its delimiter, not text: it is kept in `Brut` and never
        // counted as a body character.
        if (k < n && rtf[k] == ' ') ++k;
        // Binary data: its bytes belong to the control word.
        if (j.Mot == "bin" && j.Valeur.value_or(0) > 0) {
          // The announced bytes may contain braces or backslashes, so they are skipped by count; a
          // count that runs past the end of the input is refused.
          if (size_t(*j.Valeur) > n - k) return false;
          k += size_t(*j.Valeur);
        }
        j.Brut = std::string(rtf.substr(i, k - i));
        jetons.push_back(std::move(j));
        i = k;
      } else if (s == '\'') {
        if (i + 3 >= n || Hexa(rtf[i + 2]) < 0 || Hexa(rtf[i + 3]) < 0) return false;
        jetons.push_back({G::Symbole, std::string(rtf.substr(i, 4)), "'", Hexa(rtf[i + 2]) * 16 + Hexa(rtf[i + 3])});
        i += 4;
      } else {
        jetons.push_back({G::Symbole, std::string(rtf.substr(i, 2)), std::string(1, s), {}});
        i += 2;
      }
    } else if (c == '\r' || c == '\n') {
      jetons.push_back({G::Autre, std::string(1, c), {}, {}});
      ++i;
    } else {
      size_t k = i;
      while (k < n && rtf[k] != '{' && rtf[k] != '}' && rtf[k] != '\\' && rtf[k] != '\r' && rtf[k] != '\n') ++k;
      jetons.push_back({G::Texte, std::string(rtf.substr(i, k - i)), {}, {}});
      i = k;
    }
  }
  // The braces must balance and the text must open with `{\rtf`, with nothing between, not even a
  // line break.
  if (profondeur != 0 || jetons.size() < 2 || jetons[0].Genre != G::Ouvrant || jetons[1].Genre != G::Mot ||
      jetons[1].Mot != "rtf")
    return false;
  jetons_ = std::move(jetons);
  return true;
}

std::string TTexteRiche::Ecrire() const {
  std::string rtf;
  for (size_t i = 0; i < jetons_.size(); ++i) {
    const TJeton& j = jetons_[i];
    if (i > 0 && j.Genre == G::Texte && !j.Brut.empty()) {
      // Text that would extend the control word before it (its name, its parameter, or a
      // space read as its delimiter) is set apart by a delimiter.
      const TJeton& p = jetons_[i - 1];
      const char c = j.Brut[0];
      const bool moins = c == '-' && j.Brut.size() > 1 && EstChiffre(j.Brut[1]);
      // After `\par` without its space, the text "e", "5", " " or "-5" would change how the word
      // is read. After `\fs24` the parameter is already there, so only a digit or a space matters.
      // This arises when an edit has put new text behind a word that was read without a delimiter.
      // `\bin` is left out because its data ends by count.
      const bool prolonge = p.Valeur ? EstChiffre(c) || c == ' ' : EstLettre(c) || EstChiffre(c) || c == ' ' || moins;
      if (p.Genre == G::Mot && p.Brut.back() != ' ' && p.Mot != "bin" && prolonge) rtf += ' ';
    }
    rtf += j.Brut;
  }
  return rtf;
}

// A text token gives one entry per byte, with its offset in `Brut`; a control word or symbol that
// stands for a character gives one entry at offset 0. `Remplacer` uses these entries to get from a
// position in the text back to the token to change.
std::vector<TTexteRiche::TCaractere> TTexteRiche::CaracteresCorps() const {
  std::vector<TCaractere> caracteres;
  Parcourir(jetons_, [&](size_t i, const TJeton& j, bool corps, size_t) {
    if (!corps) return;
    if (j.Genre == G::Texte) {
      for (size_t d = 0; d < j.Brut.size(); ++d) caracteres.push_back({i, d, j.Brut[d]});
    } else if (const char c = CaractereDe(j); c != 0) {
      caracteres.push_back({i, 0, c});
    }
  });
  return caracteres;
}

std::string TTexteRiche::Texte() const {
  std::string t;
  for (const TCaractere& c : CaracteresCorps()) t += c.Valeur;
  return t;
}

std::vector<TParagrapheRiche> TTexteRiche::Paragraphes() const {
  size_t finTable = 0;
  const std::vector<TPolice> polices = LirePolices(jetons_, finTable);
  const int32_t policeDefaut = ValeurMotDocument("deff").value_or(0);
  struct TEtat {
    int32_t Police;
    TSegmentRiche Format;
    std::vector<int32_t> Tabulations;
  };
  auto nomPolice = [&](int32_t indice) {
    for (const TPolice& p : polices)
      if (p.Indice == indice) return p.Nom;
    return std::string();
  };
  // One formatting state per open group: an opening brace copies the current state and a closing
  // brace restores the one before, so bold set inside a group ends with it.
  std::vector<TEtat> pile{{policeDefaut, {}, {}}};
  pile.back().Format.Police = nomPolice(policeDefaut);
  std::vector<TParagrapheRiche> paragraphes;
  TParagrapheRiche courant;
  bool vide = true;
  auto ajouter = [&](char c) {
    if (c == '\r') {
      // The tab stops are those in force when the paragraph ends, so a `\tx` counts for the whole
      // paragraph even if it comes after some of its text.
      courant.Tabulations = pile.back().Tabulations;
      paragraphes.push_back(std::move(courant));
      courant = {};
      vide = true;
      return;
    }
    TSegmentRiche format = pile.back().Format;
    format.Texte.clear();
    // A new segment starts only when the format really differs from the last one's, compared with
    // the text left out. `a{\b b}c` gives three segments, but a `\b` cancelled by `\b0` before any
    // character leaves the text in one.
    if (courant.Segments.empty() || [&] {
          TSegmentRiche dernier = courant.Segments.back();
          dernier.Texte.clear();
          return !(dernier == format);
        }())
      courant.Segments.push_back(format);
    courant.Segments.back().Texte += c;
    vide = false;
  };
  Parcourir(jetons_, [&](size_t, const TJeton& j, bool corps, size_t) {
    if (j.Genre == G::Ouvrant) {
      pile.push_back(pile.back());
      return;
    }
    if (j.Genre == G::Fermant) {
      if (pile.size() > 1) pile.pop_back();
      return;
    }
    TEtat& e = pile.back();
    if (j.Genre == G::Mot) {
      // Without a parameter the word switches the attribute on, and 0 switches it off: `\b` and
      // `\b1` are bold, `\b0` is not.
      const bool actif = j.Valeur.value_or(1) != 0;
      if (j.Mot == "plain") {
        e.Format = {};
        e.Police = policeDefaut;
        e.Format.Police = nomPolice(policeDefaut);
      } else if (j.Mot == "f") {
        e.Police = j.Valeur.value_or(0);
        e.Format.Police = nomPolice(e.Police);
      } else if (j.Mot == "fs") {
        e.Format.Taille = j.Valeur.value_or(24);
      } else if (j.Mot == "b") {
        e.Format.Gras = actif;
      } else if (j.Mot == "i") {
        e.Format.Italique = actif;
      } else if (j.Mot == "ul") {
        e.Format.Souligne = actif;
      } else if (j.Mot == "ulnone") {
        e.Format.Souligne = false;
      } else if (j.Mot == "pard") {
        e.Tabulations.clear();
      } else if (j.Mot == "tx") {
        e.Tabulations.push_back(j.Valeur.value_or(0));
      }
    }
    // Formatting words are handled before this test, so those inside a destination change the
    // state too; the end of that group undoes them.
    if (!corps) return;
    if (j.Genre == G::Texte) {
      for (char c : j.Brut) ajouter(c);
    } else if (const char c = CaractereDe(j); c != 0) {
      ajouter(c);
    }
  });
  // Text after the last `\par` still makes a paragraph. When the body ends with `\par`, `vide` is
  // true and no empty paragraph is added, though two `\par` in a row do give an empty one.
  if (!vide) {
    courant.Tabulations = pile.back().Tabulations;
    paragraphes.push_back(std::move(courant));
  }
  return paragraphes;
}

// The search runs over the plain body text, so a match may span formatting changes, or paragraphs
// when `texte` holds a `\r`. An empty text is always found.
bool TTexteRiche::Contient(std::string_view texte, bool sansCasse) const {
  if (texte.empty()) return true;
  std::string t = Texte();
  std::string c(texte);
  if (sansCasse) {
    t = TMethodesChaine::EnMajuscules(std::move(t));
    c = TMethodesChaine::EnMajuscules(std::move(c));
  }
  return t.find(c) != std::string::npos;
}

int32_t TTexteRiche::Remplacer(std::string_view cherche, std::string_view remplace, bool sansCasse) {
  if (cherche.empty() || jetons_.empty()) return 0;
  const std::string motif = sansCasse ? TMethodesChaine::EnMajuscules(std::string(cherche)) : std::string(cherche);
  int32_t nombre = 0;
  size_t depuis = 0;
  for (;;) {
    // Rebuilt on each turn because the previous replacement moved the tokens. A position found in
    // `texte` is used directly as an index into `caracteres`, so changing case must keep the
    // number of bytes.
    std::vector<TCaractere> caracteres = CaracteresCorps();
    std::string texte;
    for (const TCaractere& c : caracteres) texte += c.Valeur;
    if (sansCasse) texte = TMethodesChaine::EnMajuscules(std::move(texte));
    const size_t k = texte.find(motif, depuis);
    if (k == std::string::npos) break;
    // The first character starts a token of its own.
    if (const TCaractere premier = caracteres[k]; premier.Decalage > 0) {
      TJeton& j = jetons_[premier.Jeton];
      TJeton suite{G::Texte, j.Brut.substr(premier.Decalage), {}, {}};
      j.Brut.resize(premier.Decalage);
      jetons_.insert(jetons_.begin() + std::ptrdiff_t(premier.Jeton) + 1, std::move(suite));
      caracteres = CaracteresCorps();
    }
    const size_t insertion = caracteres[k].Jeton;
    // Erasing from last to first keeps the indices and offsets of the characters still to be
    // erased valid. Formatting words between the matched characters stay; the new text takes the
    // format in force at the first one.
    for (size_t c = k + motif.size(); c-- > k;) {
      TJeton& j = jetons_[caracteres[c].Jeton];
      if (j.Genre == G::Texte) j.Brut.erase(caracteres[c].Decalage, 1);
      if (j.Genre != G::Texte || j.Brut.empty()) jetons_.erase(jetons_.begin() + std::ptrdiff_t(caracteres[c].Jeton));
    }
    const std::vector<TJeton> nouveaux = JetonsTexteRtf(remplace);
    jetons_.insert(jetons_.begin() + std::ptrdiff_t(insertion), nouveaux.begin(), nouveaux.end());
    // The search resumes after the inserted text, so replacing "a" by "aa" ends instead of
    // matching its own result. This counts on each byte of `remplace` giving one body character.
    depuis = k + remplace.size();
    ++nombre;
    modifie_ = true;
  }
  return nombre;
}

// Looks only at words directly in the document group, and returns the first that has a parameter;
// one without a parameter is passed over.
std::optional<int32_t> TTexteRiche::ValeurMotDocument(std::string_view mot) const {
  std::optional<int32_t> valeur;
  Parcourir(jetons_, [&](size_t, const TJeton& j, bool, size_t profondeur) {
    if (!valeur && profondeur == 1 && j.Genre == G::Mot && j.Mot == mot) valeur = j.Valeur;
  });
  return valeur;
}

// Starts after the opening brace and stops at the first token that is neither a control word nor a
// line break. In `{\rtf1\ansi{\colortbl;}}` that is the brace before `\colortbl`, where
// `IndicePolice` puts a font table when there is none.
size_t TTexteRiche::FinEnteteDocument() const {
  size_t i = 1;
  while (i < jetons_.size() && (jetons_[i].Genre == G::Mot || jetons_[i].Genre == G::Autre)) ++i;
  return i;
}

size_t TTexteRiche::DebutCorps() const {
  // When no body is found, the result is the last token, so an insertion there goes just before
  // the closing brace of an empty document.
  size_t debut = jetons_.empty() ? 0 : jetons_.size() - 1;
  bool trouve = false;
  bool ouvrant = false;
  size_t indiceOuvrant = 0;
  Parcourir(jetons_, [&](size_t i, const TJeton& j, bool corps, size_t profondeur) {
    if (trouve) return;
    // A group at the top whose first token makes no destination is body.
    if (ouvrant && j.Genre != G::Autre) {
      ouvrant = false;
      if (corps) {
        // The index of the opening brace is returned, not that of the token being looked at, so
        // that an insertion goes before the group and not inside it.
        debut = indiceOuvrant;
        trouve = true;
        return;
      }
    }
    if (j.Genre == G::Ouvrant && profondeur == 2) {
      ouvrant = true;
      indiceOuvrant = i;
      return;
    }
    if (profondeur != 1 || !corps) return;
    const bool motCorps = j.Genre == G::Mot && (j.Mot == "pard" || j.Mot == "plain" || j.Mot == "sectd");
    if (motCorps || (j.Genre == G::Texte && !j.Brut.empty()) || CaractereDe(j) != 0) {
      debut = i;
      trouve = true;
    }
  });
  return debut;
}

void TTexteRiche::DefinirMotDocument(std::string_view mot, int32_t valeur) {
  if (jetons_.empty()) return;
  modifie_ = true;
  bool fait = false;
  Parcourir(jetons_, [&](size_t i, const TJeton&, bool, size_t profondeur) {
    // Replacing a token during the walk is possible because the list keeps its size; the insertion
    // of a missing word has to wait until the walk is over.
    TJeton& j = jetons_[i];
    if (fait || profondeur != 1 || j.Genre != G::Mot || j.Mot != mot) return;
    // The spacing of the word is kept: `\margl1800` set to 1134 becomes `\margl1134`, without an
    // added space.
    const bool espace = j.Brut.back() == ' ';
    j = Mot(mot, valeur);
    if (!espace) j.Brut.pop_back();
    fait = true;
  });
  // A missing word goes just before the body, so that it stays among the document's settings.
  if (!fait) jetons_.insert(jetons_.begin() + std::ptrdiff_t(DebutCorps()), Mot(mot, valeur));
}

int32_t TTexteRiche::MargeGauche() const { return ValeurMotDocument("margl").value_or(MargeGaucheParDefaut); }
int32_t TTexteRiche::MargeHaute() const { return ValeurMotDocument("margt").value_or(MargeHauteParDefaut); }

// The name is compared without regard to case, and a font already in the table is reused without
// changing the document. Otherwise the new number is one above the highest: with fonts 0 and 2 it
// is 3, and with no font it is 0.
int32_t TTexteRiche::IndicePolice(std::string_view nom) {
  size_t fin = 0;
  const std::vector<TPolice> polices = LirePolices(jetons_, fin);
  int32_t suivant = 0;
  for (const TPolice& p : polices) {
    if (TMethodesChaine::EnMajuscules(p.Nom) == TMethodesChaine::EnMajuscules(std::string(nom))) return p.Indice;
    suivant = std::max(suivant, p.Indice + 1);
  }
  std::vector<TJeton> entree{{G::Ouvrant, "{", {}, {}}, Mot("f", suivant), Mot("fnil"),
                             {G::Texte, std::string(nom) + ";", {}, {}}, {G::Fermant, "}", {}, {}}};
  // With a table, the entry goes just before its closing brace; without one, the entry is first
  // wrapped in a `\fonttbl` group of its own.
  if (fin == 0) {
    entree.insert(entree.begin(), {{G::Ouvrant, "{", {}, {}}, Mot("fonttbl")});
    entree.push_back({G::Fermant, "}", {}, {}});
    fin = FinEnteteDocument();
  }
  jetons_.insert(jetons_.begin() + std::ptrdiff_t(fin), entree.begin(), entree.end());
  modifie_ = true;
  return suivant;
}

void TTexteRiche::InsererParagraphesEnTete(const std::vector<TParagrapheAInserer>& paragraphes) {
  if (jetons_.empty() || paragraphes.empty()) return;
  // The paragraphs are enclosed in a group so that their font, size and tab stops do not carry
  // over to the existing body.
  std::vector<TJeton> groupe{{G::Ouvrant, "{", {}, {}}};
  for (const TParagrapheAInserer& p : paragraphes) {
    // Each paragraph starts from a clean state: `\pard` removes the tab stops of the one before,
    // and `\plain` must precede `\f` and `\fs` because it resets both.
    groupe.push_back(Mot("pard"));
    groupe.push_back(Mot("plain"));
    groupe.push_back(Mot("f", IndicePolice(p.Police)));
    groupe.push_back(Mot("fs", p.Taille));
    for (int32_t t : p.Tabulations) groupe.push_back(Mot("tx", t));
    const std::vector<TJeton> texte = JetonsTexteRtf(p.Texte);
    groupe.insert(groupe.end(), texte.begin(), texte.end());
    groupe.push_back(Mot("par"));
  }
  groupe.push_back({G::Fermant, "}", {}, {}});
  // `DebutCorps` is called only now because `IndicePolice` may have added tokens during the loop,
  // which would have shifted an index taken earlier. The inserted group then counts as the start
  // of the body, so a second call puts its paragraphs above the first ones.
  jetons_.insert(jetons_.begin() + std::ptrdiff_t(DebutCorps()), groupe.begin(), groupe.end());
  modifie_ = true;
}

}  // namespace korvale
