#pragma once
// The JPEG codec (libjpeg), without a window: JPEG bytes to straight RGBA pixels and back.
// libjpeg's own error handler ends the process; here every error of the library leaves
// through an exception (EImageJpeg) with nothing leaked. Data the library only warns about
// (a truncated file, whose missing rows it paints grey) is decoded and its warnings counted,
// so a caller that stores pictures can refuse it.
// Pure functions over their arguments; callable from any thread.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace korvale {

class EImageJpeg : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Largest side and pixel count a decoded picture may have.
inline constexpr int32_t COTE_MAX_IMAGE_JPEG = 32767;
inline constexpr int64_t PIXELS_MAX_IMAGE_JPEG = 100'000'000;

struct TImageRGBA {
  int32_t Largeur = 0, Hauteur = 0;
  std::vector<uint8_t> Pixels;  // straight RGBA, top-down, Largeur x Hauteur x 4 bytes
  int32_t Avertissements = 0;   // the library's warnings while decoding (truncated data ...)
};

// Throws EImageJpeg ("Invalid JPEG image: <reason>") for data that is no JPEG picture, or
// whose size is out of bounds.
TImageRGBA DecoderJpeg(const uint8_t* donnees, size_t taille);
// `rgba`: largeur x hauteur x 4 bytes. Throws EImageJpeg ("JPEG encoding failed: <reason>").
std::vector<uint8_t> EncoderJpeg(int32_t largeur, int32_t hauteur, const uint8_t* rgba, int32_t qualite = 90,
                                 bool gris = false);

}  // namespace korvale
