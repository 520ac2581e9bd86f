/*
 * Turns a picture file chosen by the user into JPEG bytes, stores them as a student's photo and
 * shows them in the form. The extension picks the path: a JPEG is decoded as a check and keeps its
 * own bytes, while a GIF or bitmap is drawn, read as RGBA and encoded. Preparing, storing and the
 * dialog are three layers, each calling the one before, and a result code carries a refusal up to
 * the message.
 */
#include "screens/people/EcnPhotoEleve.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "domain/reference/KorPhoto.h"
#include "domain/structure/KorEleve.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "platform/ImageJpeg.h"
#include "toolkit/ui/Images.h"
#include "users/DroitsSession.h"

namespace korvale {

namespace {

bool LireOctetsPhoto(const std::string& fichier, TOctets& octets) {
  std::ifstream f(fichier, std::ios::binary);
  if (!f) return false;
  octets.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return !f.bad();
}

// The dot is part of the result: "a.JPG" gives ".jpg", and a name without an extension gives an
// empty string. The lambda takes unsigned char because std::tolower is undefined for other
// negative values.
std::string ExtensionMinuscule(const std::string& fichier) {
  std::string e = std::filesystem::path(fichier).extension().string();
  std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return e;
}

// A GIF or a bitmap: drawn onto an opaque bitmap of its size, then taken as RGBA.
TImageRGBA ImageDeGraphique(TBitmap& graphique) {
  TBitmap fond(graphique.Width(), graphique.Height());
  fond.Canvas().Draw(0, 0, graphique);
  TImageRGBA image;
  image.Largeur = fond.Width();
  image.Hauteur = fond.Height();
  image.Pixels = fond.GetRGBA();
  return image;
}

}  // namespace

TResultatImportPhoto PreparerPhotoImportee(const std::string& fichier, std::vector<uint8_t>& jpeg) {
  // Each result other than Enregistree leaves `jpeg` empty, so a caller does not find bytes from
  // an earlier call.
  jpeg.clear();
  const std::string extension = ExtensionMinuscule(fichier);
  const bool estJpeg = extension == ".jpg" || extension == ".jpeg";
  if (!estJpeg && extension != ".gif" && extension != ".bmp") return TResultatImportPhoto::TypeNonGere;
  TOctets octets;
  if (!LireOctetsPhoto(fichier, octets)) return TResultatImportPhoto::Illisible;
  try {
    TImageRGBA image;
    if (estJpeg) {
      // The file's own bytes are kept: only a whole picture is accepted.
      image = DecoderJpeg(octets.data(), octets.size());
      // A warning is refused because the file's own bytes, not a fresh encoding, would be stored.
      if (image.Avertissements != 0) return TResultatImportPhoto::Illisible;
      // The bytes are moved only after decoding has read them; `image` stays usable for the size
      // step below.
      jpeg = std::move(octets);
    } else {
      std::unique_ptr<TBitmap> graphique = extension == ".gif" ? std::make_unique<TGIFImage>() : std::make_unique<TBitmap>();
      graphique->LoadFromBytes(octets);
      // Tested before encoding, so that an empty picture does not reach EncoderJpeg.
      if (graphique->Empty()) return TResultatImportPhoto::Illisible;
      image = ImageDeGraphique(*graphique);
      jpeg = EncoderJpeg(image.Largeur, image.Hauteur, image.Pixels.data());
    }
    if (jpeg.size() > TAILLE_PHOTO_REDUITE) ReduireTaillePhoto(image, jpeg);
  } catch (const EImageJpeg&) {
    // `jpeg` may already be filled if the shrinking step is what throws.
    jpeg.clear();
    return TResultatImportPhoto::Illisible;
  } catch (const EInvalidGraphic&) {
    jpeg.clear();
    return TResultatImportPhoto::Illisible;
  }
  return TResultatImportPhoto::Enregistree;
}

TResultatImportPhoto ImporterFichierPhotoEleve(uint32_t eleve, const std::string& fichier, std::vector<uint8_t>& jpeg) {
  const TResultatImportPhoto r = PreparerPhotoImportee(fichier, jpeg);
  if (r != TResultatImportPhoto::Enregistree) return r;
  return EnregistrerPhotoEleve(eleve, jpeg.data(), jpeg.size()) ? r : TResultatImportPhoto::EchecEnregistrement;
}

std::string MessageImportPhoto(TResultatImportPhoto resultat) {
  switch (resultat) {
    case TResultatImportPhoto::TypeNonGere:
      return TraduireCleOuDefaut("EcnPhotoEleveTypeNonGere",
                                 "Ce type de fichier n'est pas pris en charge : choisissez une image JPEG, GIF ou BMP.");
    case TResultatImportPhoto::Illisible:
      return TraduireCleOuDefaut("EcnPhotoEleveImageIllisible", "Cette image ne peut pas \xEAtre lue : la photo n'a pas \xE9t\xE9 modifi\xE9" "e.");
    case TResultatImportPhoto::EchecEnregistrement:
      return TraduireCleOuDefaut("EcnPhotoEleveEchecEnregistrement", "La photo n'a pas pu \xEAtre enregistr\xE9" "e.");
    default:
      return {};
  }
}

bool ImporterPhotoEleve(TOpenPictureDialog& Dialogue, bool& Modifiable, TImage& Image) {
  // The right is tested first, so without it the dialog does not open.
  if (!AvecDroitModifPhotosEleves() || !Dialogue.Execute()) return false;
  std::vector<uint8_t> jpeg;
  const TResultatImportPhoto r = ImporterFichierPhotoEleve(TableEleve().NumeroCourant(), Dialogue.FileName, jpeg);
  if (r != TResultatImportPhoto::Enregistree) {
    AfficherMessage(true, MessageImportPhoto(r), "", kmInformation, bmOk);
    return true;
  }
  // Decoded from the bytes just given to the store, so the form shows the shrunk picture when
  // there was a shrink.
  auto image = std::make_unique<TJPEGImage>();
  image->LoadFromBytes(jpeg);
  Image.Picture().SetGraphic(std::move(image));
  Image.PictureChanged();
  Modifiable = AvecDroitModifPhotosEleves();
  return true;
}

}  // namespace korvale
