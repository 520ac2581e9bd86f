#pragma once
// A small rich-text document over RTF, enough for the letter documents: read RTF, look at it as
// paragraphs of runs, search and replace over its plain text, insert paragraphs at its start,
// set its page margins, and write it back. Headless: nothing is laid out or drawn.
//
// The document is kept as the tokens of its RTF (groups, control words, control symbols, text),
// each with its bytes as read, so that whatever the layer does not understand (pictures, fields,
// styles, lists, revision tables ...) is written back as it came, and an unchanged document is
// written back byte for byte.
//
// The plain text is the text of the body, outside the destinations that hold no body text (the
// font, colour and style tables, the information group, pictures, headers and footers, every
// "\*" group). In it, "\par" is '\r', "\tab" '\t', "\line" '\v', "\'hh" the byte hh, and the
// escaped "\\", "\{" and "\}" their character. Texts are Windows-1252 bytes.
//
// Invariants:
//   1. Ecrire() after Lire() with no change gives the bytes read.
//   2. A replacement may span several runs (a merge field whose characters were formatted
//      apart): the replacing text takes the formatting of the first character replaced, the
//      other characters go from their runs, and the surrounding tokens stay.
//   3. After any change a control word is always followed by its delimiter where the next text
//      would otherwise extend it.
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvale {

// One run of a paragraph: text with one formatting.
struct TSegmentRiche {
  std::string Texte;
  std::string Police;   // the font's name from the font table ("" when unknown)
  int32_t Taille = 24;  // half-points
  bool Gras = false, Italique = false, Souligne = false;
  bool operator==(const TSegmentRiche&) const = default;
};

struct TParagrapheRiche {
  std::vector<TSegmentRiche> Segments;
  std::vector<int32_t> Tabulations;  // tab stops, twips from the left margin
  std::string Texte() const;
};

// A paragraph to insert: its text (tabs as '\t'), font, size and tab stops.
struct TParagrapheAInserer {
  std::string Texte;
  std::string Police = "Arial";
  int32_t Taille = 20;  // half-points
  std::vector<int32_t> Tabulations;
};

class TTexteRiche {
 public:
  // Page margins and paper width, twips: what the document says, else RTF's defaults.
  static constexpr int32_t MargeGaucheParDefaut = 1800, MargeHauteParDefaut = 1440;

  // False (the document left empty) when `rtf` is not an RTF document ("{\rtf" first, groups
  // balanced).
  bool Lire(std::string_view rtf);
  std::string Ecrire() const;
  bool EstVide() const { return jetons_.empty(); }
  void Vider();

  std::string Texte() const;
  std::vector<TParagrapheRiche> Paragraphes() const;
  bool Contient(std::string_view texte, bool sansCasse = true) const;
  // Every occurrence of `cherche` (Windows-1252 case ignored when asked) replaced by `remplace`
  // ('\r' starts a paragraph); the number of replacements.
  int32_t Remplacer(std::string_view cherche, std::string_view remplace, bool sansCasse = true);
  // The paragraphs inserted before the body's first paragraph, each closed, in a group of their
  // own so that the former text keeps its formatting.
  void InsererParagraphesEnTete(const std::vector<TParagrapheAInserer>& paragraphes);

  int32_t MargeGauche() const;
  int32_t MargeHaute() const;
  void DefinirMargeGauche(int32_t twips) { DefinirMotDocument("margl", twips); }
  void DefinirMargeHaute(int32_t twips) { DefinirMotDocument("margt", twips); }
  // The index of the font in the font table, added when missing.
  int32_t IndicePolice(std::string_view nom);

  bool EstModifie() const { return modifie_; }
  void DefinirModifie(bool modifie) { modifie_ = modifie; }
  // Lays the text out again: nothing to do without a view.
  void Reformater() {}

  enum class TGenreJeton : uint8_t { Ouvrant, Fermant, Mot, Symbole, Texte, Autre };
  struct TJeton {
    TGenreJeton Genre;
    std::string Brut;                 // the bytes as written
    std::string Mot;                  // a control word's name, a symbol's character
    std::optional<int32_t> Valeur;    // a control word's parameter
  };

 private:
  struct TCaractere {
    size_t Jeton;
    size_t Decalage;  // inside a text token
    char Valeur;
  };
  std::vector<TCaractere> CaracteresCorps() const;
  std::optional<int32_t> ValeurMotDocument(std::string_view mot) const;
  void DefinirMotDocument(std::string_view mot, int32_t valeur);
  size_t FinEnteteDocument() const;
  size_t DebutCorps() const;

  std::vector<TJeton> jetons_;
  bool modifie_ = false;
};

// The tokens of `texte` (Windows-1252) as RTF body text: '\r' a paragraph, '\t' a tab.
std::vector<TTexteRiche::TJeton> JetonsTexteRtf(std::string_view texte);

}  // namespace korvale
