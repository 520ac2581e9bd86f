#pragma once
// BornesXml: bounds on the work an XML document may ask of a parser, checked over its bytes
// before the parser sees them (`TBornesXml`).
//
// A parser's own cost can grow faster than the document: libxml2 checks each attribute of an
// element against all the others before it, so one element of 200,000 attributes (2 MB) takes
// minutes, and it adds the attributes an <!ATTLIST> defaults to every element it names, with the
// same check, so 100,000 defaults on a few elements take as long. The scan counts, in one pass
// and a few bytes of state, the elements, the attributes of the element being opened, the open
// elements (depth) and the elements directly inside each open element, and stops at the first
// count past its limit (0: no limit). A document type whose internal subset declares attributes
// (<!ATTLIST) or entities (<!ENTITY) is always refused: no reader of ours takes either, and what
// they would add escapes the counts. A document type of any kind is refused when the limits say
// so (`SansDeclarationDeType`). Comments, CDATA sections, processing instructions, the other
// declarations and quoted values are skipped, so their content counts for nothing. The bytes may
// come in pieces of any size (a file read by blocks). It is no parser: a malformed document is
// left to the parser that follows.
//
// A refusal names its rule, its figure, the element where it applies and its line, in the
// program's language (Windows-1252): "plus de 256 attributs sur ELEVE \xE0 la ligne 12".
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
  // Any <!DOCTYPE> refused (the web servers' documents never carry one).
  bool SansDeclarationDeType = false;
};

// The bounds of a reader that knows no tighter ones: the parser's own depth limit (256), and
// no element holding more attributes than any file of ours does.
inline constexpr TLimitesXml LimitesXmlParDefaut{0, 256, 256, 0};

class TBornesXml {
 public:
  explicit TBornesXml(const TLimitesXml& limites);

  // Scans the next bytes; false once a limit was passed or a declaration refused (then and
  // after).
  bool Ajouter(std::string_view octets);
  // Why the document is refused ("" while it is not), e.g. "plus de 64 attributs sur A \xE0 la
  // ligne 3", "d\xE9" "claration d'attributs (ATTLIST) refus\xE9" "e \xE0 la ligne 1" (Windows-1252).
  const std::string& Depassement() const { return depassement_; }
  // The same without its line, and that line (0 while the document is not refused).
  const std::string& Raison() const { return raison_; }
  uint64_t LigneRefus() const { return raison_.empty() ? 0 : ligne_; }
  uint64_t Elements() const { return elements_; }

 private:
  enum class TEtat : uint8_t {
    Texte, Chevron, Exclamation, ExclamationTiret, Commentaire, CData, Mot, Declaration, SousEnsemble,
    Instruction, Balise, BaliseGuillemet, BaliseFin
  };
  struct TNiveau {
    uint64_t Enfants = 0;  // the elements directly inside it so far
    std::string Nom;
  };
  bool Refuser(std::string raison);
  bool Depasser(const char* quoi, uint64_t limite, std::string_view nom = {});
  bool OuvrirElement();
  bool FermerBalise(bool vide);
  bool FinirMot();
  bool Octet(char c);

  TLimitesXml limites_;
  TEtat etat_ = TEtat::Texte;
  // Where a comment, a processing instruction or a declaration returns: the content, or the
  // internal subset of a document type.
  TEtat retour_ = TEtat::Texte;
  std::string depassement_, raison_;
  uint64_t ligne_ = 1;
  uint64_t elements_ = 0;
  uint32_t attributs_ = 0;
  std::vector<TNiveau> niveaux_;  // the open elements
  uint64_t enfantsRacine_ = 0;
  std::string nom_;         // the name of the tag being read (its first bytes)
  bool dansNom_ = false;
  std::string mot_;         // the keyword of a declaration being read ("DOCTYPE", "ATTLIST" ...)
  char guillemet_ = 0;
  char precedent_ = 0;      // the last significant byte of a tag or a closing run
  uint32_t suite_ = 0;      // "-" of a comment, "]" of a CDATA section seen in a row
};

}  // namespace korvale
