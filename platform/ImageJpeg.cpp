/*
 * Converts between JPEG data and RGBA pixels with libjpeg, one row at a time. Each direction
 * builds its codec and its error record on the stack, then sets a return point with setjmp before
 * the first codec call. A library error formats its message into the record and jumps back there,
 * where the codec is destroyed and the message thrown as an exception. Because the jump runs no
 * destructor, buffers must exist before the return point.
 */
#include "platform/ImageJpeg.h"

// jpeglib.h needs FILE and size_t declared first.
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <string>

namespace korvale {

namespace {
// `pub` must stay the first member: libjpeg only knows its address, and the handler casts that
// back to the whole record.
struct ErreurJpeg {
  jpeg_error_mgr pub;
  std::jmp_buf saut;
  char message[JMSG_LENGTH_MAX];
};
// libjpeg requires that this handler not return, hence the jump.
void SortieErreurJpeg(j_common_ptr c) {
  auto* e = reinterpret_cast<ErreurJpeg*>(c->err);
  (*c->err->format_message)(c, e->message);
  std::longjmp(e->saut, 1);
}
// Keeps warnings off the standard error stream; libjpeg still counts them in `num_warnings`.
void MessageJpeg(j_common_ptr) {}
}  // namespace

TImageRGBA DecoderJpeg(const uint8_t* d, size_t n) {
  if (d == nullptr || n < 4) throw EImageJpeg("Invalid JPEG image: too short");
  jpeg_decompress_struct c;
  ErreurJpeg err;
  c.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = SortieErreurJpeg;
  err.pub.output_message = MessageJpeg;
  // A decoding error leaves through longjmp, which runs no destructor: every buffer lives in
  // this block, made before setjmp and freed on both ways out.
  struct TTampons {
    TImageRGBA image;
    std::vector<uint8_t> ligne;
  };
  // The pointer is not changed after setjmp, so it still holds its value after a jump.
  TTampons* tampons = new TTampons();
  if (setjmp(err.saut)) {
    jpeg_destroy_decompress(&c);
    delete tampons;
    throw EImageJpeg(std::string("Invalid JPEG image: ") + err.message);
  }
  jpeg_create_decompress(&c);
  jpeg_mem_src(&c, d, static_cast<unsigned long>(n));
  jpeg_read_header(&c, TRUE);
  // libjpeg does not turn CMYK or YCCK into RGB, so those are taken as CMYK and converted in the
  // row loop.
  const bool cmyk = c.jpeg_color_space == JCS_CMYK || c.jpeg_color_space == JCS_YCCK;
  c.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(&c);
  const int64_t w = c.output_width, h = c.output_height;
  // Checked before the pixel buffer is sized. 20000 x 20000 passes the side limit but, at 400
  // million pixels, not the pixel limit. The refusal takes the same exit as a library error.
  if (w <= 0 || h <= 0 || w > COTE_MAX_IMAGE_JPEG || h > COTE_MAX_IMAGE_JPEG || w * h > PIXELS_MAX_IMAGE_JPEG) {
    std::strcpy(err.message, "invalid size");
    std::longjmp(err.saut, 1);
  }
  std::vector<uint8_t>& rgba = tampons->image.Pixels;
  std::vector<uint8_t>& ligne = tampons->ligne;
  rgba.resize(size_t(w) * size_t(h) * 4);
  ligne.resize(size_t(w) * size_t(c.output_components));
  while (c.output_scanline < c.output_height) {
    JSAMPROW row = ligne.data();
    // Read before the call below, which advances the counter.
    const size_t y = c.output_scanline;
    // Stopping short is not taken as success: jpeg_finish_decompress raises an error when rows are
    // left unread.
    if (jpeg_read_scanlines(&c, &row, 1) != 1) break;
    for (int64_t x = 0; x < w; ++x) {
      uint8_t* p = &rgba[(y * size_t(w) + size_t(x)) * 4];
      if (cmyk) {  // Adobe writes CMYK inverted
        const uint8_t* s = &ligne[size_t(x) * 4];
        // With inverted values 255 means no ink, so each colour is simply scaled by the black
        // channel: 200 with a black of 128 gives 25600 / 255 = 100.
        p[0] = uint8_t(s[0] * s[3] / 255);
        p[1] = uint8_t(s[1] * s[3] / 255);
        p[2] = uint8_t(s[2] * s[3] / 255);
      } else {
        const uint8_t* s = &ligne[size_t(x) * 3];
        p[0] = s[0];
        p[1] = s[1];
        p[2] = s[2];
      }
      p[3] = 255;
    }
  }
  jpeg_finish_decompress(&c);
  tampons->image.Largeur = static_cast<int32_t>(w);
  tampons->image.Hauteur = static_cast<int32_t>(h);
  tampons->image.Avertissements = static_cast<int32_t>(err.pub.num_warnings);
  jpeg_destroy_decompress(&c);
  TImageRGBA image = std::move(tampons->image);
  delete tampons;
  return image;
}

// Alpha is ignored, not blended: a transparent pixel is written with its stored colour.
std::vector<uint8_t> EncoderJpeg(int32_t largeur, int32_t hauteur, const uint8_t* rgba, int32_t qualite, bool gris) {
  if (largeur <= 0 || hauteur <= 0 || rgba == nullptr) throw EImageJpeg("JPEG encoding failed: empty image");
  jpeg_compress_struct c;
  ErreurJpeg err;
  c.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = SortieErreurJpeg;
  err.pub.output_message = MessageJpeg;
  unsigned char* tampon = nullptr;
  unsigned long taille = 0;
  // Made before setjmp: an encoding error's longjmp then leaves it to the throw's unwinding.
  std::vector<uint8_t> ligne(size_t(largeur) * 3);
  if (setjmp(err.saut)) {
    jpeg_destroy_compress(&c);
    free(tampon);
    throw EImageJpeg(std::string("JPEG encoding failed: ") + err.message);
  }
  jpeg_create_compress(&c);
  jpeg_mem_dest(&c, &tampon, &taille);
  c.image_width = static_cast<JDIMENSION>(largeur);
  c.image_height = static_cast<JDIMENSION>(hauteur);
  c.input_components = gris ? 1 : 3;
  c.in_color_space = gris ? JCS_GRAYSCALE : JCS_RGB;
  // The defaults depend on the input colour space, so they come after it, and they reset the
  // quality, so that comes next.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, std::clamp(qualite, 1, 100), TRUE);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    const size_t y = c.next_scanline;
    for (size_t x = 0; x < size_t(largeur); ++x) {
      const uint8_t* p = &rgba[(y * size_t(largeur) + x) * 4];
      if (gris) {
        // The weights add up to 1000, so white stays 255 and no sum exceeds a byte; pure red gives
        // 76245 / 1000 = 76.
        ligne[x] = static_cast<uint8_t>((p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000);
      } else {
        ligne[x * 3] = p[0];
        ligne[x * 3 + 1] = p[1];
        ligne[x * 3 + 2] = p[2];
      }
    }
    JSAMPROW row = ligne.data();
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  // `tampon` and `taille` are final only after jpeg_finish_compress. The buffer comes from malloc
  // inside libjpeg, so it is copied, then released with free.
  std::vector<uint8_t> sortie(tampon, tampon + taille);
  free(tampon);
  return sortie;
}

}  // namespace korvale
