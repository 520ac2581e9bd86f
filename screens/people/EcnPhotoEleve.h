// EcnPhotoEleve: a picture file chosen by the user becomes the current student's photo.
// - JPEG files (".jpg", ".jpeg") are kept as they are when they decode with no warning; GIF
//   (the picture drawn at load time onto a bitmap of its size) and bitmap files (".bmp") are
//   encoded as JPEG. A result over `TAILLE_PHOTO_REDUITE` bytes is shrunk by the store's rounds
//   (`ReduireTaillePhoto`). The extension decides the reader, compared in lower case.
// - The file is outside input: a file that does not decode, or of another extension, stores
//   nothing; neither does a store that fails. Each case is told to the user.
// Texts are Windows-1252. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/ui/DialogsFichiers.h"
#include "toolkit/ui/ExtCtrls.h"

namespace korvale {

// The filter of the identity form's picture dialog.
inline constexpr const char* FILTRE_PHOTO_ELEVE =
    "Tous (*.jpg;*.jpeg;*.gif;*.bmp)|*.jpg;*.jpeg;*.gif;*.bmp|Fichier image JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg|"
    "GIF Image (*.gif)|*.gif|Bitmaps (*.bmp)|*.bmp";

enum class TResultatImportPhoto { Enregistree, TypeNonGere, Illisible, EchecEnregistrement };

// The JPEG bytes the file `fichier` gives as a photo (`jpeg`, out), or why it gives none.
TResultatImportPhoto PreparerPhotoImportee(const std::string& fichier, std::vector<uint8_t>& jpeg);
// The file made the photo of student record `eleve`; `jpeg` (out) holds what was stored.
TResultatImportPhoto ImporterFichierPhotoEleve(uint32_t eleve, const std::string& fichier, std::vector<uint8_t>& jpeg);
// What the user is told when a file gives no photo (Windows-1252; empty for a stored one).
std::string MessageImportPhoto(TResultatImportPhoto resultat);

// False when the user may not change photos or cancels `Dialogue`; true otherwise, also when the
// file gave no photo (a message then says why). A stored photo is shown in `Image`, and
// `Modifiable` receives whether the user may change photos (the retouch button follows it).
bool ImporterPhotoEleve(TOpenPictureDialog& Dialogue, bool& Modifiable, TImage& Image);

}  // namespace korvale
