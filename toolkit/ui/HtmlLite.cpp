/*
 * Parses a short HTML text into styled runs and breaks, lays these out as positioned pieces
 * sharing baselines, then paints and hit-tests the pieces. Analyser turns the source into elements
 * and a list of hrefs; Disposer turns both into morceaux_, lignes_ and liens_, which the drawing,
 * the mouse handlers and the query methods read. Changes of text, margins, font or size only clear
 * dispose_, and the layout is redone at the next use, so a method that reads laid-out members must
 * call Disposer first. Link numbers in styles and pieces are indexes into the list made by the
 * same parse.
 */
#include "toolkit/ui/HtmlLite.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "foundation/text/EntiteSgml.h"

namespace korvale {

namespace {

// ---------------------------------------------------------------- parsing
struct Style {
  TFontStyles styles = 0;
  int32_t pas = 0;          // <big> +1, <small> -1 (and relative font sizes)
  int32_t points = 0;       // an absolute size from <font size>, 0: the default
  TColor couleur = clNone;  // clNone: the default colour
  std::string face;
  // Index into Analyse::liens of the enclosing link, -1 outside links.
  int32_t lien = -1;
};

// Texte carries characters and the other three are breaks: in Disposer, Ligne can leave an empty
// line, Paragraphe asks for a gap before the next word, and FinBloc ends a line only when
// something is on it.
enum class Genre { Texte, Ligne, Paragraphe, FinBloc };
struct Element {
  Genre genre = Genre::Texte;
  std::u32string texte;   // spaces already collapsed; U+00A0 for a hard space
  Style style;
};

std::string EnMinuscules(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Accepts six or three hex digits, with or without "#", or a name from the table in any letter
// case. Anything else, the empty string included, gives clNone, which the caller takes as "keep
// the current colour".
TColor CouleurHtml(std::string v) {
  v = EnMinuscules(v);
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string h = !v.empty() && v[0] == '#' ? v.substr(1) : v;
  if ((h.size() == 6 || h.size() == 3) && std::all_of(h.begin(), h.end(), [&](char c) { return hex(c) >= 0; })) {
    // Each digit of the short form is doubled: "f80" becomes "ff8800", read below as red 255,
    // green 136, blue 0.
    if (h.size() == 3) h = std::string{h[0], h[0], h[1], h[1], h[2], h[2]};
    auto octet = [&](int i) { return static_cast<uint8_t>(hex(h[i]) * 16 + hex(h[i + 1])); };
    return static_cast<TColor>(RGB(octet(0), octet(2), octet(4)));
  }
  static const std::pair<const char*, TColor> Noms[] = {
      {"black", clBlack}, {"white", clWhite}, {"red", clRed},       {"green", clGreen},
      {"blue", clBlue},   {"navy", clNavy},   {"maroon", clMaroon}, {"purple", clPurple},
      {"teal", clTeal},   {"olive", clOlive}, {"gray", clGray},     {"grey", clGray},
      {"silver", clSilver}, {"lime", clLime}, {"yellow", clYellow}, {"fuchsia", clFuchsia},
      {"aqua", clAqua},
  };
  for (const auto& [nom, c] : Noms)
    if (v == nom) return c;
  return clNone;
}

// The character a reference starting at s[i] ('&') stands for; `fin` is after it.
bool LireReference(const std::string& s, size_t i, char32_t& car, size_t& fin) {
  size_t j = i + 1;
  if (j < s.size() && s[j] == '#') {
    ++j;
    bool hexa = j < s.size() && (s[j] == 'x' || s[j] == 'X');
    if (hexa) ++j;
    size_t debut = j;
    uint32_t v = 0;
    // At most eight digits are read, so v cannot overflow 32 bits in either base.
    while (j < s.size() && j - debut < 8 &&
           (hexa ? std::isxdigit(static_cast<unsigned char>(s[j])) : std::isdigit(static_cast<unsigned char>(s[j])))) {
      v = v * (hexa ? 16 : 10) + static_cast<uint32_t>(std::isdigit(static_cast<unsigned char>(s[j]))
                                                           ? s[j] - '0'
                                                           : std::tolower(static_cast<unsigned char>(s[j])) - 'a' + 10);
      ++j;
    }
    // Zero, surrogates and values above the last Unicode code point are refused. The caller then
    // keeps the "&" as plain text and reads on from the character after it.
    if (j == debut || v == 0 || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return false;
    if (j < s.size() && s[j] == ';') ++j;
    car = v;
    fin = j;
    return true;
  }
  size_t debut = j;
  while (j < s.size() && j - debut < 10 && std::isalnum(static_cast<unsigned char>(s[j]))) ++j;
  if (j == debut) return false;
  uint32_t code = 0;
  // The whole run of letters and digits is looked up, with the ";" put back because the table's
  // keys include it. No shorter prefix is tried.
  if (!DonnerEntitesHtml()->ChercherCode("&" + s.substr(debut, j - debut) + ";", code) || code == 0) return false;
  if (j < s.size() && s[j] == ';') ++j;
  car = code;
  fin = j;
  return true;
}

struct Balise {
  std::string nom;
  bool fermante = false;
  std::vector<std::pair<std::string, std::string>> attributs;
  std::string Attribut(const std::string& n) const {
    // The first of two attributes with the same name wins, and an absent attribute looks the same
    // as an empty one.
    for (const auto& [k, v] : attributs)
      if (k == n) return v;
    return {};
  }
};

// Reads the tag starting at s[i] ('<'); false when there is no closing '>'.
bool LireBalise(const std::string& s, size_t i, Balise& b, size_t& fin) {
  size_t f = s.find('>', i + 1);
  if (f == std::string::npos) return false;
  std::string t = s.substr(i + 1, f - i - 1);
  fin = f + 1;
  size_t j = 0;
  auto blancs = [&] { while (j < t.size() && std::isspace(static_cast<unsigned char>(t[j]))) ++j; };
  blancs();
  if (j < t.size() && t[j] == '/') {
    b.fermante = true;
    ++j;
  }
  size_t d = j;
  while (j < t.size() && std::isalnum(static_cast<unsigned char>(t[j]))) ++j;
  b.nom = EnMinuscules(t.substr(d, j - d));
  for (;;) {
    blancs();
    if (j >= t.size()) break;
    d = j;
    while (j < t.size() && !std::isspace(static_cast<unsigned char>(t[j])) && t[j] != '=' && t[j] != '/') ++j;
    std::string nom = EnMinuscules(t.substr(d, j - d));
    // The scan stopped at once on a stray "=" or "/", as in "br/". Stepping over it is what keeps
    // this loop moving forward.
    if (nom.empty()) {
      ++j;
      continue;
    }
    blancs();
    std::string valeur;
    if (j < t.size() && t[j] == '=') {
      ++j;
      blancs();
      if (j < t.size() && (t[j] == '"' || t[j] == '\'')) {
        char q = t[j++];
        size_t e = t.find(q, j);
        // A quote that is not closed inside the tag takes the rest of the tag as its value.
        if (e == std::string::npos) e = t.size();
        valeur = t.substr(j, e - j);
        j = std::min(t.size(), e + 1);
      } else {
        // An unquoted value runs to the next white space, so the slashes of an address stay in it.
        d = j;
        while (j < t.size() && !std::isspace(static_cast<unsigned char>(t[j]))) ++j;
        valeur = t.substr(d, j - d);
      }
    }
    b.attributs.emplace_back(nom, valeur);
  }
  return true;
}

struct Analyse {
  std::vector<Element> elements;
  std::vector<std::string> liens;
};

// Walks the text once, gathering characters in `courant` under the current style. Each break or
// change of style closes the run, so an element of genre Texte has exactly one style. Inline tags
// push the style they replace on `pile`, and their closing tags bring it back.
Analyse Analyser(const std::string& html) {
  Analyse a;
  Style style;
  std::vector<std::pair<std::string, Style>> pile;   // open inline tags and the style before them
  std::u32string courant;
  bool espace = true;   // the last thing written was a space or a break: spaces are dropped
  // Closes the current run. It must be called before `style` changes, or characters already read
  // would take the new style.
  auto vider = [&] {
    if (courant.empty()) return;
    a.elements.push_back({Genre::Texte, courant, style});
    courant.clear();
  };
  auto rupture = [&](Genre g) {
    vider();
    a.elements.push_back({g, {}, style});
    espace = true;
  };
  // `espace` outlives the end of a run, so white space also collapses across tags: a space before
  // a bold tag and another just inside it give one space. U+00A0 is not in the list and passes as
  // an ordinary character.
  auto ajouter = [&](char32_t c) {
    if (c == U' ' || c == U'\t' || c == U'\r' || c == U'\n' || c == U'\f') {
      if (espace) return;
      c = U' ';
      espace = true;
    } else {
      espace = false;
    }
    courant.push_back(c);
  };
  std::string texte = Utf8Valide(html);
  size_t i = 0;
  while (i < texte.size()) {
    char c = texte[i];
    if (c == '<') {
      if (texte.compare(i, 4, "<!--") == 0) {
        size_t f = texte.find("-->", i + 4);
        // A comment that never ends swallows the rest of the text.
        i = f == std::string::npos ? texte.size() : f + 3;
        continue;
      }
      Balise b;
      size_t fin = 0;
      // With no tag to read, only the "<" is consumed and what follows is parsed normally, so a
      // real tag further on still works.
      if (!LireBalise(texte, i, b, fin) || b.nom.empty()) {
        ajouter(U'<');
        ++i;
        continue;
      }
      i = fin;
      if (b.nom == "br") {
        rupture(Genre::Ligne);
        continue;
      }
      if (b.nom == "p") {
        rupture(Genre::Paragraphe);
        continue;
      }
      if (b.nom == "div" || b.nom == "li" || b.nom == "tr") {
        rupture(Genre::FinBloc);
        continue;
      }
      static const char* const EnLigne[] = {"b", "strong", "i", "em", "u", "big", "small", "font", "a"};
      if (std::find_if(std::begin(EnLigne), std::end(EnLigne), [&](const char* n) { return b.nom == n; }) ==
          std::end(EnLigne))
        continue;   // unknown tags are skipped
      if (b.fermante) {
        // Searches from the innermost open tag outwards. Closing an outer tag also drops those
        // opened inside it: after b, i, "x", closing b, the next text is neither bold nor italic,
        // and a later closing i finds nothing to match.
        auto it = std::find_if(pile.rbegin(), pile.rend(), [&](const auto& p) { return p.first == b.nom; });
        if (it == pile.rend()) continue;
        vider();
        style = it->second;
        // base() of the next reverse iterator points at the matched entry itself, so that entry
        // and all those above it go. The style has to be copied out first.
        pile.erase(std::next(it).base(), pile.end());
        continue;
      }
      vider();
      pile.emplace_back(b.nom, style);
      if (b.nom == "b" || b.nom == "strong") style.styles |= fsBold;
      else if (b.nom == "i" || b.nom == "em") style.styles |= fsItalic;
      else if (b.nom == "u") style.styles |= fsUnderline;
      else if (b.nom == "big") ++style.pas;
      else if (b.nom == "small") --style.pas;
      else if (b.nom == "a") {
        std::string href = b.Attribut("href");
        style.lien = static_cast<int32_t>(a.liens.size());
        a.liens.push_back(href);
      } else if (b.nom == "font") {
        TColor col = CouleurHtml(b.Attribut("color"));
        if (col != clNone) style.couleur = col;
        // Of a comma-separated list of faces only the first name is kept.
        if (std::string face = b.Attribut("face"); !face.empty()) style.face = face.substr(0, face.find(','));
        std::string taille = b.Attribut("size");
        if (!taille.empty()) {
          static const int32_t Points[] = {8, 10, 12, 14, 18, 24, 36};
          char* fin2 = nullptr;
          long v = std::strtol(taille.c_str(), &fin2, 10);
          if (fin2 != taille.c_str()) {
            // A signed size is a relative step added to `pas`, an unsigned one picks an absolute
            // size from the table: "+2" adds two steps of 1.2x, "4" gives 14 points, and "9" is
            // clamped to 7 and gives 36. Steps already open still scale an absolute size.
            if (taille[0] == '+' || taille[0] == '-') style.pas += static_cast<int32_t>(std::clamp(v, -6L, 6L));
            else style.points = Points[std::clamp(v, 1L, 7L) - 1];
          }
        }
      }
      continue;
    }
    if (c == '&') {
      char32_t car = 0;
      size_t fin = 0;
      if (LireReference(texte, i, car, fin)) {
        ajouter(car);
        i = fin;
        continue;
      }
    }
    // One UTF-8 character.
    size_t n = 1;
    // The lead byte gives the length of the sequence, for example 0xC3 gives 2 and 0xE2 gives 3.
    // This relies on `texte` having gone through Utf8Valide.
    unsigned char u = static_cast<unsigned char>(c);
    if (u >= 0xF0) n = 4;
    else if (u >= 0xE0) n = 3;
    else if (u >= 0xC0) n = 2;
    std::u32string cp = VersCodePoints(texte.substr(i, n));
    for (char32_t x : cp) ajouter(x);
    i += n;
  }
  vider();
  return a;
}

}  // namespace

// ---------------------------------------------------------------- the view
ThtmlLite::ThtmlLite(TComponent* AOwner) : TCustomControl(AOwner) {
  width_ = 200;
  height_ = 100;
  ControlStyle = csCaptureMouse | csClickEvents | csDoubleClicks | csOpaque;
}

void ThtmlLite::LoadFromString(const std::string& html) {
  // Only the source is stored here; parsing waits for the next Disposer.
  source_ = html;
  dispose_ = false;
  Invalidate();
}

void ThtmlLite::SetMargins(int32_t w, int32_t h) {
  // Disposer compares the width and the font but not the margins, so dispose_ must be cleared here
  // for new margins to take effect.
  MarginWidth = std::max(0, w);
  MarginHeight = std::max(0, h);
  dispose_ = false;
  Invalidate();
}

void ThtmlLite::Dispatch(TMessage& m) {
  TCustomControl::Dispatch(m);
  if (m.Msg == CM_FONTCHANGED || m.Msg == CM_PARENTFONTCHANGED) {
    dispose_ = false;
    Invalidate();
  }
}

void ThtmlLite::Resize() {
  dispose_ = false;
  TCustomControl::Resize();
}

// Rebuilds the pieces, lines and links unless the last layout was made for the same width and font
// and dispose_ has not been cleared since. Words are placed left to right with a provisional top
// of 0; finirLigne gives them their vertical place once the tallest piece of the line is known.
void ThtmlLite::Disposer() {
  int32_t largeur = ClientWidth();
  if (dispose_ && largeur == largeurDisposee_ && policeDisposee_ == font_) return;
  dispose_ = true;
  largeurDisposee_ = largeur;
  policeDisposee_ = font_;
  morceaux_.clear();
  lignes_.clear();
  Analyse a = Analyser(source_);
  liens_ = a.liens;
  TCanvas& c = Canvas();
  c.Save();
  auto police = [&](const Style& s) {
    TFont f = font_;
    if (!s.face.empty()) f.Name = s.face;
    if (s.points > 0) f.SetSize(s.points);
    if (s.pas != 0) f.Height = static_cast<int32_t>(std::lround(f.Height * std::pow(1.2, s.pas)));
    // Small steps can round a height to 0: -1 at four steps down is about -0.48, which rounds to 0
    // and is put back to -1.
    if (f.Height == 0) f.Height = -1;
    f.Style |= s.styles;
    if (s.lien >= 0) {
      f.Color = HotSpotColor;
      f.Style |= fsUnderline;
    }
    // Applied after the link colour, so an explicit font colour wins over HotSpotColor.
    if (s.couleur != clNone) f.Color = s.couleur;
    return f;
  };
  c.Font = font_;
  const int32_t hauteurDefaut = c.TextMetrics().tmHeight;
  // The right edge stays at least one pixel past the left one, even when the margins are wider
  // than the control.
  const int32_t gauche = MarginWidth, droite = std::max(gauche + 1, largeur - MarginWidth);
  int32_t x = gauche, y = MarginHeight;
  size_t debutLigne = 0;
  bool ecart = false;      // a paragraph gap waits for the next text
  bool contenu = false;    // something was written
  // Ends the current line. On an empty line, `memeVide` decides whether it counts: the first br
  // after a word just ends that word's line, and a second one adds a blank line of the default
  // height.
  auto finirLigne = [&](bool memeVide) {
    int32_t n = static_cast<int32_t>(morceaux_.size());
    if (debutLigne == morceaux_.size()) {
      if (memeVide) {
        y += hauteurDefaut;
        lignes_.emplace_back(n, n);
      }
      x = gauche;
      return;
    }
    int32_t asc = 0, desc = 0;
    for (size_t k = debutLigne; k < morceaux_.size(); ++k) {
      asc = std::max(asc, morceaux_[k].ascent);
      desc = std::max(desc, morceaux_[k].r.Height() - morceaux_[k].ascent);
    }
    lignes_.emplace_back(static_cast<int32_t>(debutLigne), n);
    for (size_t k = debutLigne; k < morceaux_.size(); ++k) {
      Morceau& m = morceaux_[k];
      int32_t h = m.r.Height();
      // Aligns the baselines. With ascents 12 and 18 and heights 15 and 23, the line is 18 + 5 =
      // 23 high and the first piece starts 6 pixels lower than the second.
      m.r.Top = y + asc - m.ascent;
      m.r.Bottom = m.r.Top + h;
    }
    y += asc + desc;
    x = gauche;
    debutLigne = morceaux_.size();
  };
  // A word is made of the pieces between two spaces (its styles may change inside).
  struct Piece {
    std::string texte;
    TFont police;
    int32_t lien;
    int32_t largeur, hauteur, ascent;
  };
  std::vector<Piece> mot;
  int32_t largeurMot = 0;
  auto placerMot = [&](bool espaceApres, int32_t largeurEspace) {
    if (mot.empty()) return;
    // The gap is added only when a word follows, so a closing p and the next opening p make one
    // gap, and a p at the very start or end of the text makes none.
    if (ecart) {
      finirLigne(false);
      if (contenu) y += hauteurDefaut;
      ecart = false;
    }
    // A word that does not fit moves to the next line whole. One wider than the line itself is
    // placed at the left edge and runs past the right one, since it is never split.
    if (x > gauche && x + largeurMot > droite) finirLigne(false);
    for (Piece& p : mot) {
      Morceau m;
      m.texte = p.texte;
      m.police = p.police;
      m.lien = p.lien;
      m.ascent = p.ascent;
      m.r = Bounds(x, 0, p.largeur, p.hauteur);
      morceaux_.push_back(std::move(m));
      x += p.largeur;
    }
    if (espaceApres) {
      morceaux_.back().espaceApres = true;
      x += largeurEspace;
    }
    contenu = true;
    mot.clear();
    largeurMot = 0;
  };
  for (const Element& e : a.elements) {
    if (e.genre != Genre::Texte) {
      // A break also ends a word, so the pending pieces are placed before the line is closed.
      placerMot(false, 0);
      if (e.genre == Genre::Ligne) finirLigne(true);
      else if (e.genre == Genre::Paragraphe) ecart = true;
      else finirLigne(false);
      continue;
    }
    c.Font = police(e.style);
    TTextMetric tm = c.TextMetrics();
    int32_t largeurEspace = c.TextWidth(" ");
    size_t d = 0;
    while (d < e.texte.size()) {
      size_t f = e.texte.find(U' ', d);
      std::u32string partie = e.texte.substr(d, f == std::u32string::npos ? std::u32string::npos : f - d);
      if (!partie.empty()) {
        std::string u = VersUtf8(partie);
        Piece p{u, c.Font, e.style.lien, c.TextWidth(u), tm.tmHeight, tm.tmAscent};
        largeurMot += p.largeur;
        mot.push_back(std::move(p));
      }
      if (f == std::u32string::npos) break;
      // A space ends the word, which may have begun in an earlier element: in "a" followed by a
      // bold " b", the "a" is placed here, with the width of a bold space after it.
      placerMot(true, largeurEspace);
      d = f + 1;
    }
  }
  placerMot(false, 0);
  finirLigne(false);
  hauteur_ = y - MarginHeight;
  c.Restore();
}

int32_t ThtmlLite::DocumentHeight() {
  Disposer();
  return hauteur_;
}

std::string ThtmlLite::DocumentText() {
  Disposer();
  std::string t;
  for (size_t l = 0; l < lignes_.size(); ++l) {
    if (l) t += "\n";
    size_t fin = static_cast<size_t>(lignes_[l].second);
    for (size_t k = static_cast<size_t>(lignes_[l].first); k < fin; ++k) {
      t += morceaux_[k].texte;
      // A piece at a wrap keeps its espaceApres flag, so the last piece of a line is excluded here
      // and the "\n" stands in for its space.
      if (morceaux_[k].espaceApres && k + 1 < fin) t += " ";
    }
  }
  return t;
}

std::string ThtmlLite::LinkAt(TPoint p) {
  Disposer();
  for (const Morceau& m : morceaux_)
    if (m.lien >= 0 && m.r.Contains(p)) return liens_[static_cast<size_t>(m.lien)];
  return {};
}

TRect ThtmlLite::LinkRect(const std::string& url) {
  Disposer();
  // A link broken over several words or lines has several pieces; the first in reading order is
  // returned.
  for (const Morceau& m : morceaux_)
    if (m.lien >= 0 && liens_[static_cast<size_t>(m.lien)] == url) return m.r;
  return {};
}

void ThtmlLite::MouseMove(TShiftState s, int32_t x, int32_t y) {
  TCustomControl::MouseMove(s, x, y);
  std::string lien = LinkAt({x, y});
  // The href is compared, not the piece, so crossing the words of one link fires nothing. Leaving
  // a link for plain text fires once with an empty string.
  if (lien == survole_) return;
  survole_ = lien;
  SetCursor(lien.empty() ? crDefault : crHandPoint);
  if (OnHotSpotCovered) OnHotSpotCovered(this, lien);
}

void ThtmlLite::MouseUp(TMouseButton b, TShiftState s, int32_t x, int32_t y) {
  TCustomControl::MouseUp(b, s, x, y);
  if (b != mbLeft) return;
  // The link is looked up where the button is released.
  std::string lien = LinkAt({x, y});
  if (lien.empty() || !OnHotSpotClick) return;
  bool traite = false;
  OnHotSpotClick(this, lien, traite);
}

void ThtmlLite::Paint() {
  Disposer();
  TCanvas& c = Canvas();
  c.Brush.Style = bsSolid;
  c.Brush.Color = color_;
  c.FillRect(ClientRect());
  c.TransparentText = true;
  for (size_t k = 0; k < morceaux_.size(); ++k) {
    const Morceau& m = morceaux_[k];
    c.Font = m.police;
    c.TextOut(m.r.Left, m.r.Top, m.texte);
    // The underline runs on under a space between two underlined words of one line.
    const Morceau* suivant = k + 1 < morceaux_.size() ? &morceaux_[k + 1] : nullptr;
    // Pieces of a later line start at or below the bottom of this line, so the test on Top keeps
    // the stroke from joining two lines. Comparing `lien` leaves the space between two different
    // links without a stroke.
    if ((m.police.Style & fsUnderline) && m.espaceApres && suivant && suivant->r.Top < m.r.Bottom &&
        (suivant->police.Style & fsUnderline) && suivant->lien == m.lien) {
      int32_t y = m.r.Top + m.ascent + 1;
      c.Pen.Color = m.police.Color;
      c.Pen.Width = 1;
      c.Pen.Style = psSolid;
      c.MoveTo(m.r.Right, y);
      c.LineTo(suivant->r.Left, y);
    }
  }
  c.TransparentText = false;
}

}  // namespace korvale
