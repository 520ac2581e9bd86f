#pragma once
// The photo store: one JPEG photo per student and per teacher, kept as a file in the server's
// data folder (`DefinirRacinePhotos`; the program's folder by default), in one folder per base ("PHOTO/<base number>/ELEVES/" or ".../ENSEIGNANTS/"), named
// after the person's ident ("<ident>.jpg"). Photos are not part of the base file: they outlive
// it, and a student's deletion deletes its photo. The requests of family 0x0083 read, store and
// delete them (rows over the students', classes', groups' and teachers' tables).
//
// Photo stream (class and group answers, and the input of an export): one entry per student,
// [ident u32][size N i64][N bytes of JPEG], N = 0 for a student without a photo.
//
// Invariants kept whatever a client sends: a stored picture is a whole JPEG picture of at most
// TAILLE_MAX_PHOTO bytes (a bad or truncated one is refused and nothing is written); a photo
// file is replaced only once the new one is whole; an export writes bare file names inside the
// target folder only (a name that cannot be made one fails the export).
//
// Routines take record numbers and keep every table's position; the ones that answer a request
// do so under their code's processing bracket (they open it). A missing photo is no error: it
// reads as nothing. Main thread only.
//
// ---- Photos of students and teachers ----
// - Photos are files, not table records: "PHOTO/<base number>/ELEVES/<ident>.jpg" (and
//   "ENSEIGNANTS") under `DonnerRepertoireProgramme()`; tests point that folder at their own with
//   `DefinirRepertoireProgramme`.
// - The JPEG codec without a window is `platform/ImageJpeg` (libjpeg, errors as `EImageJpeg`,
//   warnings counted); the UI toolkit's `TJPEGImage` is built on it. A stored picture must decode
//   with no warning (a truncated file only warns) and stay under `TAILLE_MAX_PHOTO`; the bytes the
//   client sent are stored as they are (`TFile::EcrireEntier`), never re-encoded.
// - Class and group members come through the membership hooks (`AppartenancesClasse`,
//   `ElevesDeGroupe`), a class's teachers through `CrochetsPhoto().ProfesseursDeClasse`; export
//   names go through `TFile::NettoyerNom` into bare UTF-8 names.
//
// ---- Notes: Photos of students and teachers ----
// - Every exported file goes through `EcrirePhotoExportee` (bare name, folder made, whole file or
//   none); the screens' export of all students or teachers (screens/general/EcnAttributionPhoto) uses
//   it too. Attribution stems are the export names without ".jpg", so both directions agree; a
//   folder is listed once per run and matched without regard to case (Windows-1252 upper case).
//   Pictures read from a folder are measured from their header before decoding and refused above
//   `PIXELS_MAX_PHOTO_IMPORTEE` pixels.
// - The retouch window (screens/people/EcnSelectionPhoto) drives the routines of
//   EcnFrameSelectionPhoto (fitting, frame placement and mouse rules, turns, brightness and
//   contrast), which take sizes and bitmaps and are tested without a window. Shapes (`TShape`) are
//   form-description classes ("PenColor", "PenWidth", "BrushClear"). While a corner is dragged the
//   window confines the pointer to the photo's box (`Screen().ClipCursor`, read back by tests with
//   `CursorClip`); the release frees it. The corner marks take the mouse themselves (they have no
//   handler), so a resize starts on the frame within 10 pixels of a corner, beside its mark.
#include <cstdint>
#include <string>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "platform/ImageJpeg.h"

namespace korvale {

inline constexpr size_t TAILLE_MAX_PHOTO = 16u << 20;
// The size a picture imported on a screen is brought under.
inline constexpr size_t TAILLE_PHOTO_REDUITE = 300000;

// Registers family 0x0083 and the students' and teachers' photo hooks (start-up).
void InitialiserPhoto();

// The folder the photo attribution screen last used (the program's folder at start-up).
std::string& DossierPhotosCourant();
// The folder that holds "PHOTO/": the server's data folder (an installed program's folder is not
// writable); empty, the default: the program's folder.
void DefinirRacinePhotos(const std::string& dossier);

// ---- Folders and files (the current base's number) ----
std::string DonnerDossierPhotosEleves();
std::string DonnerDossierPhotosProfesseurs();
std::string DonnerFichierPhotoEleveCourant();
#define ALIAS_PHOTO_ELEVE(X, t) X(t, ValeurSurReference, DonnerFichierPhotoEleve, std::string, DonnerFichierPhotoEleveCourant)
KORVALE_DECLARER_ALIAS(ALIAS_PHOTO_ELEVE)
std::string DonnerFichierPhotoProfesseurCourant();
#define ALIAS_PHOTO_PROFESSEUR(X, t) \
  X(t, ValeurSurReference, DonnerFichierPhotoProfesseur, std::string, DonnerFichierPhotoProfesseurCourant)
KORVALE_DECLARER_ALIAS(ALIAS_PHOTO_PROFESSEUR)

// ---- Reading ----
// The photo's bytes into `flux` (empty without a photo) and the answer of 0x80830000 /
// 0x80830006. Throws EImageJpeg for a stored file that is no JPEG picture.
bool LirePhotoEleve(uint32_t eleve, std::string& flux);
bool LirePhotoProfesseur(uint32_t professeur, std::string& flux);
// The photo stream of the students whose membership overlaps the school year, in the order of
// the students' names; answered under 0x80830001 / 0x80830002.
bool LirePhotosClasse(uint32_t classe, std::string& flux);
bool LirePhotosGroupe(uint32_t groupe, std::string& flux);
void AjouterPhotoEleveCourantAuFlux(std::string& flux);
bool EstEleveCourantSansPhoto();
bool EstProfesseurCourantSansPhoto();
// The student's picture; false when it has none.
bool ChargerPhotoEleve(uint32_t eleve, TImageRGBA& image);

// ---- Storing (0x80830003, 0x80830007) ----
// The JPEG picture `donnees` becomes the person's photo (its folder made when missing); false,
// nothing written, for a picture refused or a folder that cannot be made.
bool EnregistrerPhotoEleve(uint32_t eleve, const uint8_t* donnees, size_t taille);
bool EnregistrerPhotoProfesseur(uint32_t professeur, const uint8_t* donnees, size_t taille);
// Many photos at once (a school's pictures put in place): every picture checked as above, then
// all of them written as one change of their folder (`TEcritureGroupee`: one flush for the set,
// every file or none). False, nothing written, when a picture is refused, a record does not
// exist or the folder cannot be written.
struct TPhotoPersonne {
  uint32_t Numero;            // the student's (teacher's) record number
  std::vector<uint8_t> Jpeg;  // a whole JPEG picture
};
bool EnregistrerPhotosEleves(const std::vector<TPhotoPersonne>& photos);
bool EnregistrerPhotosProfesseurs(const std::vector<TPhotoPersonne>& photos);

// ---- Deleting ----
bool SupprimerPhotoEleveCourant();  // 0x80830300; whether a file was deleted
bool SupprimerPhotoProfesseurCourant();  // 0x80830305
void SupprimerPhotoEleve(uint32_t eleve);
void SupprimerPhotoProfesseur(uint32_t professeur);
// An empty list does nothing; each answers True.
bool SupprimerPhotosEleves(const std::vector<uint32_t>& eleves);                // 0x80830301
bool SupprimerPhotosElevesDeClasses(const std::vector<uint32_t>& classes);      // 0x80830302
bool SupprimerPhotosElevesDeGroupes(const std::vector<uint32_t>& groupes);      // 0x80830303
bool SupprimerPhotosTousEleves();                                               // 0x80830304
bool SupprimerPhotosProfesseurs(const std::vector<uint32_t>& professeurs);      // 0x80830306
bool SupprimerPhotosProfesseursDeClasses(const std::vector<uint32_t>& classes); // 0x80830307

// ---- Export into a folder ----
// The export name of the current student: format 0 its national identifier, 1 "name<sep>first
// names", 2 "first names<sep>name", then ".jpg"; another format or an empty name: empty.
std::string DonnerNomExportPhotoEleve(int32_t format, const std::string& separateur);
// The current teacher's: 1 "name<sep>first name", 2 the reverse, then ".jpg"; another: empty.
std::string DonnerNomExportPhotoProfesseur(int32_t format, const std::string& separateur);
// The photos of the class's (group's) students of the school year written into `dossier`
// (made when missing) under their export names, reduced to bare names; `nombre` counts the
// files written. False at the first failure (an empty name, a write that fails); nothing is
// written after it.
// One exported photo: `nom` reduced to a bare file name, written whole into `dossier` (made when
// missing) or not at all. False for a name that cannot be made a bare one or a failed write.
bool EcrirePhotoExportee(const std::string& dossier, const std::string& nom, const uint8_t* octets, size_t taille);
bool ExporterPhotosClasse(uint32_t classe, const std::string& dossier, int32_t format, int32_t& nombre,
                          const std::string& separateur);
bool ExporterPhotosGroupe(uint32_t groupe, const std::string& dossier, int32_t format, int32_t& nombre,
                          const std::string& separateur);

// ---- Size ----
// Shrinks `image` in rounds until its JPEG form (`jpeg`, out) is at most `tailleMax` bytes: each
// round lowers the percentage P by 10 (from 100, never below 10) and draws the picture left by
// the previous round at P % of its size. Answers the last P (100 when no round ran).
int32_t ReduireTaillePhoto(TImageRGBA& image, std::vector<uint8_t>& jpeg, size_t tailleMax = TAILLE_PHOTO_REDUITE);

}  // namespace korvale
