#pragma once
// BornesXml: bounds on the work an XML document may ask of a parser, checked over its bytes
// before the parser sees them (`TBornesXml`).
//
// A parser's own cost can grow faster than the document: libxml2 checks each attribute of an
// element against all the others before it, so one element of 200,000 attributes (2 MB) takes
// minutes. The scan counts, in one pass and a few bytes of state, the elements, the attributes
// of the element being opened, the open elements (depth) and the elements directly inside each
// open element, and stops at the first count past its limit (0: no limit). Comments, CDATA
// sections, processing instructions, declarations and quoted attribute values are skipped, so
// their content counts for nothing. The bytes may come in pieces of any size (a file read by
// blocks). It is no parser: a malformed document is left to the parser that follows.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvale {

struct TLimitesXml {
  uint64_t Elements = 0;
  uint32_t AttributsParElement = 0;
  uint32_t Profondeur = 0;
  uint64_t EnfantsParElement = 0;
};

class TBornesXml {
 public:
  explicit TBornesXml(const TLimitesXml& limites) : limites_(limites) {}

  // Scans the next bytes; false once a limit was passed (then and after).
  bool Ajouter(std::string_view octets);
  // The limit passed ("" while none), e.g. "plus de 64 attributs sur un élément" (Windows-1252).
  const std::string& Depassement() const { return depassement_; }
  uint64_t Elements() const { return elements_; }

 private:
  enum class TEtat : uint8_t {
    Texte, Chevron, Exclamation, ExclamationTiret, Commentaire, CData, Declaration, Instruction,
    Balise, BaliseGuillemet, BaliseFin
  };
  bool Depasser(const char* quoi, uint64_t limite);
  bool OuvrirElement();
  bool FermerBalise(bool vide);

  TLimitesXml limites_;
  TEtat etat_ = TEtat::Texte;
  std::string depassement_;
  uint64_t elements_ = 0;
  uint32_t attributs_ = 0;
  std::vector<uint64_t> enfants_;  // per open element: the elements directly inside it so far
  uint64_t enfantsRacine_ = 0;
  char guillemet_ = 0;
  char precedent_ = 0;       // the last significant byte of a tag or a closing run
  uint32_t suite_ = 0;       // "-" of a comment, "]" of a CDATA section seen in a row
  uint32_t crochets_ = 0;    // "[" open in a declaration
};

}  // namespace korvale
