// Little-endian reads and writes at explicit offsets, for the file and wire layouts.
// Byte by byte, so they hold on any host and any alignment; a double is the 8 bytes of
// its IEEE representation, as the files store it.
#pragma once

#include <cstdint>
#include <cstring>

namespace korvale::octets_le {

inline void EcrireU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void EcrireU32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}
inline uint16_t LireU16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline uint32_t LireU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

inline double LireDouble(const uint8_t* p) {
  double d;
  std::memcpy(&d, p, 8);
  return d;
}
inline void EcrireDouble(uint8_t* p, double d) { std::memcpy(p, &d, 8); }

}  // namespace korvale::octets_le
