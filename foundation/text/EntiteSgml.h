// SGML and HTML character references: entity tables, conversions between named
// ("&eacute;") and numeric ("&#233;") references, and code-page strings that
// resolve references when decoded and create them for characters a code page
// cannot hold.
//
// Tables: `TEntitesSgml` (an association) maps a character code to its reference
// ("&amp;") and back; the absent reference is the empty text; it starts with the
// four markup entities. `TEntitesHtml` holds the 252 character entity references
// of HTML 4.01. `DonnerEntitesHtml` gives the shared
// one, made on first use (thread-safe), kept until the end of the process.
//
// Failures: a reference without its ";", a numeric reference that is not a number
// from 0 to 65535, and an unknown named reference throw EConvertError with the
// resource strings `EntiteSgml_RS_EntiteNonTerminee_SD`, `EntiteSgml_RS_EntiteHorsBorne_SSD`
// and `EntiteSgml_RS_EntiteInconnue_S` (positions count from 1). A fragment that
// meets one keeps its previous forms. A lone "&" is therefore an error.
//
// Threads: tables are read-only once built; fragments are not locked.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/text/Association.h"
#include "foundation/text/ChaineUnicode.h"

namespace korvale {

// Code -> reference ("&" name ";"), with the value order on, so that a code is
// found from its reference.
class TEntitesSgml : public TAssociationCardinalString {
public:
  TEntitesSgml();

  // The code of a reference, found exactly.
  bool ChercherCode(const std::string& reference, uint32_t& code) const { return CleDeValeur(reference, code); }
};

class TEntitesHtml : public TEntitesSgml {
public:
  TEntitesHtml();
};

const TEntitesHtml* DonnerEntitesHtml();

// Every named reference becomes numeric ("&eacute;" -> "&#233;"). `entites`: the
// table used (none: the shared HTML table).
std::string EntitesNommeesVersNumeriques(const std::string& texte, const TEntitesSgml* entites = nullptr);
// Every numeric reference whose code has a name in the table becomes the name.
std::string EntitesNumeriquesVersNommees(const std::string& texte, const TEntitesSgml* entites = nullptr);
std::u16string EntitesNumeriquesVersNommeesWide(const std::u16string& texte, const TEntitesSgml* entites = nullptr);

// "&" -> "&amp;", "<" -> "&lt;", ">" -> "&gt;", and the double quote -> "&quot;" when asked.
std::string EncoderEntitesDeBase(const std::string& texte, bool guillemets);
// The reverse, step after step: "&amp;lt;" gives "<".
std::string DecoderEntitesDeBase(const std::string& texte);

// A code-page string whose conversions resolve references on decoding (the
// markup characters stay as named references) and create references on encoding
// for characters the code page lacks.
class TFragmentSgml : public TChaineUnicode {
public:
  // `entites`: not owned; none means the shared HTML table.
  explicit TFragmentSgml(const TEntitesSgml* entites = nullptr) : FEntites(entites) {}

  // The UTF-8 form with the four markup entities decoded.
  void DonnerTexte(std::string& texte);
  // `DonnerTexte` converted into the code page plainly (no reference created).
  void DonnerTexteEnPageDeCode(int32_t pageDeCode, std::string& texte);

  std::u16string PageDeCodeVersWide(const std::string& texte, int32_t pageDeCode) const override;
  std::string WideVersPageDeCode(const std::u16string& texte, int32_t pageDeCode) const override;
  std::string PageDeCodeVersUTF8(const std::string& texte, int32_t pageDeCode) const override;
  std::string UTF8VersPageDeCode(const std::string& texte, int32_t pageDeCode) const override;

protected:
  const TEntitesSgml* Entites() const;

private:
  const TEntitesSgml* FEntites;
};

// A fragment set from plain text: its markup characters are escaped.
class TNoeudTexteSgml : public TFragmentSgml {
public:
  TNoeudTexteSgml(const TEntitesSgml* entites, bool guillemets) : TFragmentSgml(entites), FGuillemets(guillemets) {}
  void AffecterTexte(int32_t pageDeCode, const std::string& texte);

private:
  bool FGuillemets;
};

}  // namespace korvale
