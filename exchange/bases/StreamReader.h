#pragma once
// Cuts a byte stream into lines, reading it in fixed blocks through one reused buffer, so a
// file of any size is read with a bounded buffer.
// - A line ends at LF; a CR just before that LF is dropped, so CR LF and LF files read alike,
//   also when the CR ends one block and the LF starts the next. A lone CR stays in the line.
// - A line end closes its line: a stream ending with a line end gives no empty line after
//   it (a file's usual last line end makes no record), while an empty line anywhere before
//   that end is a line of its own; an empty stream gives no line.
// - A line longer than the limit is not kept: `LireLigne` answers False with an empty line
//   and the reader stands after that line's end.
// - A stream that answers fewer bytes than it holds raises EReadError.
// The stream is not owned. Bytes are taken as they are, without character-set conversion.
#include <cstdint>
#include <string>
#include <vector>

namespace korvale {

class TFlux;

class TTextStreamReader {
 public:
  static constexpr size_t LongueurMaxLigneDefaut = 1024 * 1024;

  TTextStreamReader(TFlux* flux, int32_t tailleBloc, size_t longueurMaxLigne = LongueurMaxLigneDefaut);
  TTextStreamReader(const TTextStreamReader&) = delete;
  TTextStreamReader& operator=(const TTextStreamReader&) = delete;

  void Reinitialiser();
  // The next line without its line end; False when it was longer than the limit.
  bool LireLigne(std::string& ligne);
  bool FinAtteinte() const;
  int64_t Taille() const;
  // The 1-based rank in the stream of the next unread byte (the stream's size at the end).
  int64_t PositionLue() const;

 private:
  bool LireBloc();

  TFlux* flux_;
  std::vector<uint8_t> tampon_;
  size_t position_ = 0;  // 1-based rank of the next unread byte of the buffer; 0: nothing more
  int32_t tailleBloc_;
  size_t longueurMaxLigne_;
  bool dernierBloc_ = false;
  int32_t nbBlocs_ = 0;
};

}  // namespace korvale
