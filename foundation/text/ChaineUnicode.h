// A text held in an 8-bit code page and in UTF-8, converted lazily.
//
// State (`Etat`): 0 only the code-page form is valid, 1 only the UTF-8 form,
// 2 both. A new object holds two empty forms, state 2, code page 0. A form that
// is stale is computed only when asked for, so a text asked for repeatedly in one
// code page is converted once.
//
// Code pages: 0 and 1252 are Windows-1252 (our own table: the 0x80-0x9F range
// holds the euro sign and typographic marks; the five unassigned bytes stand for
// U+0081, U+008D, U+008F, U+0090, U+009D); 65001 UTF-8; 20127 US-ASCII (bytes from
// 0x80 read as "?"; written through the best-fit table: accented letters give
// their base letter, typographic quotes the plain ones, the rest "?"); 1200 and
// 1201 UTF-16 little- and big-endian; other code pages through the C library's
// iconv. A character a code page cannot hold becomes "?".
//
// UTF-8 works on 16-bit units: a unit gives 1 to 3 bytes (a surrogate pair gives
// two 3-byte sequences); decoding also accepts 4-byte sequences (as a pair). A
// malformed sequence makes the whole decoded text empty.
//
// Failures: a code page the system lacks throws EConvertError with the resource
// string `ChaineUnicode_RS_PageDeCodeInconnue_D` ("La page de code %d n'est pas
// installée"); the object then keeps its previous forms and state.
//
// Subclasses change every conversion of their objects through the four virtual
// conversions, which never touch the object's forms. The free functions of the
// same names are the base conversions.
//
// Threads: an object is not locked; its owner guards a shared one.
#pragma once

#include <cstdint>
#include <string>

namespace korvale {

constexpr int32_t kPageDeCodeAnsi = 0;
constexpr int32_t kPageDeCode1252 = 1252;
constexpr int32_t kPageDeCodeUTF8 = 65001;
constexpr int32_t kPageDeCodeUSASCII = 20127;
constexpr int32_t kPageDeCodeUTF16 = 1200;
constexpr int32_t kPageDeCodeUTF16BE = 1201;

// Base conversions.
std::u16string PageDeCodeVersWide(const std::string& texte, int32_t pageDeCode);
std::string WideVersPageDeCode(const std::u16string& texte, int32_t pageDeCode);
std::string PageDeCodeVersUTF8(const std::string& texte, int32_t pageDeCode);
std::string UTF8VersPageDeCode(const std::string& texte, int32_t pageDeCode);

// UTF-8 of 16-bit units, and back (empty on a malformed sequence).
std::string EncoderUTF8(const std::u16string& texte);
std::u16string DecoderUTF8(const std::string& texte);

class TChaineUnicode {
public:
  TChaineUnicode() = default;
  virtual ~TChaineUnicode() = default;
  TChaineUnicode(const TChaineUnicode&) = default;
  TChaineUnicode& operator=(const TChaineUnicode&) = default;

  uint8_t Etat() const { return FEtat; }
  int32_t PageDeCode() const { return FPageDeCode; }

  void AffecterEnPageDeCode(int32_t pageDeCode, const std::string& texte);
  // Moves to the code page (through UTF-8 when the code-page form was the only
  // valid one), then gives the code-page form.
  void DonnerEnPageDeCode(int32_t pageDeCode, std::string& texte);
  void AffecterUTF8(const std::string& texte);
  void DonnerUTF8(std::string& texte);
  // Applies `ConvertirFinsDeLigne` to every valid form.
  void ConvertirFinsDeLigne(uint8_t genre);

  virtual std::u16string PageDeCodeVersWide(const std::string& texte, int32_t pageDeCode) const;
  virtual std::string WideVersPageDeCode(const std::u16string& texte, int32_t pageDeCode) const;
  virtual std::string PageDeCodeVersUTF8(const std::string& texte, int32_t pageDeCode) const;
  virtual std::string UTF8VersPageDeCode(const std::string& texte, int32_t pageDeCode) const;

private:
  std::string FPage;  // code-page form
  std::string FUTF8;  // UTF-8 form
  int32_t FPageDeCode = 0;
  uint8_t FEtat = 2;
};

}  // namespace korvale
