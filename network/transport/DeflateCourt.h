// A deflate encoder for short frames: writes a standard zlib stream (RFC 1950 around RFC 1951)
// that any inflater reads, at a fraction of the fixed cost a general compressor pays for every
// call (clearing a large hash table, building Huffman codes, weighing block forms).
//
// The stream holds one final block: fixed-Huffman codes (no code table to build or send) over a
// greedy LZ77 parse (the longest of the matches of 4 to 258 bytes found at the last two
// positions with the same hash of 4 bytes, within 32 KiB), or, when that would not be shorter,
// the bytes as one stored block. The hash table is sized to the input and cleared for each
// call, so nothing of one input reaches the next. Inputs are at most TailleMaximale bytes.
//
// Against zlib's default level the stream is 7 to 12 % larger on a base's frames of 513 B to
// 4 KiB, where libdeflate's level 1 is 3.5 % larger at two to six times the time; above, the
// fixed codes cost ever more bytes and the lead in time shrinks: use it for short frames only
// (TCodecTrame does, see CodecTrame.cpp).
//
// Thread-safety: an instance is used by one thread at a time. No copying (the table is large).
#pragma once

#include <cstddef>
#include <cstdint>

namespace korvale {

class TDeflateCourt {
public:
  static constexpr uint32_t TailleMaximale = 65535;  // one stored block holds it

  TDeflateCourt() = default;
  TDeflateCourt(const TDeflateCourt&) = delete;
  TDeflateCourt& operator=(const TDeflateCourt&) = delete;

  // Room that Compresser needs for `n` bytes of input.
  static size_t Borne(uint32_t n) { return n + n / 8 + 16; }
  // Writes the zlib stream of `entree` (n <= TailleMaximale) into `sortie`, which has Borne(n)
  // bytes; answers the stream's length.
  size_t Compresser(const uint8_t* entree, uint32_t n, uint8_t* sortie);

private:
  static constexpr unsigned BitsHachageMax = 13;
  // For each hash of 4 bytes, the last two positions (+ 1; 0: none) where they were, last first.
  uint16_t derniere_[2u << BitsHachageMax];
};

// A zlib stream holding the bytes as one final stored block: the header of a level-0 stream,
// the block's lengths, the bytes, their Adler-32 (big-endian). `sortie` has n + 11 bytes;
// n <= 65535.
void EcrireFluxStocke(const uint8_t* octets, uint32_t n, uint8_t* sortie);

}  // namespace korvale
