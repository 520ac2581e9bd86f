// Pictures read by content (BMP, JPEG, PNG, GIF, icons), as the photos of pupils and teachers
// and the pictures sent by clients are: a malformed picture is refused (EInvalidGraphic).
#include <string>
#include <vector>

#include "toolkit/ui/Images.h"
#include "fuzz/CibleFuzz.h"

namespace korvale::fuzz {

void InitialiserCible() {}

std::vector<std::string> Semences() {
  // A small picture with an opaque and a transparent part, saved by every writer.
  TBitmap modele(7, 5);
  for (int32_t y = 0; y < 5; ++y)
    for (int32_t x = 0; x < 7; ++x) modele.SetPixel(x, y, static_cast<TColor>((x * 40) | (y * 50) << 8 | 0x300000));
  std::vector<uint8_t> rgba = modele.GetRGBA();
  for (size_t i = 3; i < rgba.size(); i += 28) rgba[i] = 0;
  TBitmap transparent;
  transparent.SetRGBA(7, 5, rgba.data());
  std::vector<std::string> semences;
  const auto ajouter = [&](const TOctets& o) { semences.emplace_back(o.begin(), o.end()); };
  ajouter(modele.SaveToBytes());
  ajouter(transparent.SaveToBytes());
  TJPEGImage jpeg;
  jpeg.Assign(modele);
  ajouter(jpeg.SaveToBytes());
  jpeg.Grayscale = true;
  ajouter(jpeg.SaveToBytes());
  TPngImage png;
  png.Assign(transparent);
  ajouter(png.SaveToBytes());
  TGIFImage gif;
  gif.Assign(transparent);
  ajouter(gif.SaveToBytes());
  TIcon icone;
  icone.Assign(transparent);
  ajouter(icone.SaveToBytes());
  return semences;
}

}  // namespace korvale::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  using namespace korvale;
  try {
    std::unique_ptr<TGraphic> image = ChargerGraphique(TOctets(donnees, donnees + taille));
    // What the screens do next with a picture: read its pixels.
    if (auto* bitmap = dynamic_cast<TBitmap*>(image.get()); bitmap && !bitmap->Empty())
      (void)bitmap->Pixel(bitmap->Width() - 1, bitmap->Height() - 1);
  } catch (const EInvalidGraphic&) {
    // Refused.
  }
  return 0;
}
