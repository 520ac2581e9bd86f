#pragma once
// DBase: the one reader and writer of dBase III files (".DBF") of the system. Every import of a
// dBase file and every dBase export goes through it.
//
// A file is handled through a context, `TFichierDBase`, that holds the open file, its fields
// and a buffer of one record. Reading hands every live record to a callback, in which the field
// readers give typed values; writing defines the fields, then a fill callback produces one
// record per call with the field writers. Texts in the files are in the OEM code page (850),
// converted to and from the program's Windows-1252 texts on the fly; numbers use "." and dates
// "yyyymmdd" whatever the regional settings.
//
// Layout written: a 32-byte header (version 0x03, the fixed date 0x5F 0x04 0x1C, the record
// count, the header length 34 + 32 x fields, the record length 1 + the field lengths), a
// 32-byte descriptor per field, the terminator 0x0D 0x00, the records (a status byte, blank
// for a live record, then the fields), the end byte 0x1A.
//
// Outside files are untrusted: a header whose fields do not add up (a zero-length field, a
// field running past the record length, descriptors beyond the header length, an 11-byte name
// without NUL, a header or records beyond the end of the file) is refused as a file that cannot
// be opened, before any record reaches the callback.
//
// Writing never destroys the previous file before the new one is whole: the records go to a
// temporary file of the same folder, the previous file (if any) becomes the ".BAK" one (an older
// ".BAK" is deleted), then the temporary file takes the name. A failing callback or writer
// leaves the previous file as it was.
//
// Failures: field-access errors (a missing field, a type mismatch on reading) are reported per
// `ModeSignalementDBase`; writing a field of another type, a number that does not fit its field,
// a record longer than 65535 bytes or a file that cannot be created raise `EDBError`. Messages
// are translation keys ("DBase..."). Main thread only: the report mode and the last message
// shown are unit-wide.
#include <array>
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/objects/Exception.h"
#include "foundation/system/DateHeure.h"

namespace korvale {

KORVALE_EXCEPTION(EDBError, Exception);

// The OEM code page of the files.
constexpr int32_t kPageDeCodeOEMDBase = 850;

enum TTypeChampDBase : uint8_t { tcDate, tcLogique, tcMemo, tcCaractere, tcNumerique };

// How a field-access error is reported: ignored, or shown in the message box unless it is the
// text last shown since the last file was opened. The unit starts with `msIgnorer`.
enum class TModeSignalementDBase : uint8_t { msIgnorer, msAfficherUneFois };
TModeSignalementDBase DonnerModeSignalementDBase();
void DefinirModeSignalementDBase(TModeSignalementDBase mode);

constexpr size_t kTailleEnteteDBase = 32;
constexpr size_t kTailleDescripteurDBase = 32;

// One field: its place in the record (the first field is at 1, after the status byte) and its
// 32-byte descriptor as in the file.
struct TChampDBase {
  uint16_t Offset = 0;
  std::array<uint8_t, kTailleDescripteurDBase> Descripteur{};

  std::string Nom() const;  // up to the first NUL of the 11 name bytes
  char Type() const { return static_cast<char>(Descripteur[11]); }
  uint8_t Longueur() const { return Descripteur[16]; }
  uint8_t Decimales() const { return Descripteur[17]; }
};

// The context of one file. Zeroed by `LibererDBase`, which may be called any number of times.
struct TFichierDBase {
  std::unique_ptr<std::istream> Lecture;  // the file being read (none when closed)
  std::string NomFichier;
  std::array<uint8_t, kTailleEnteteDBase> Entete{};
  std::vector<TChampDBase> Champs;
  std::array<uint8_t, 2> Terminateur{};
  uint32_t NumeroArticle = 0;  // 1-based number of the record read or produced
  std::vector<uint8_t> Tampon;  // one record

  uint32_t NombreArticles() const;
  uint16_t LongueurEntete() const;
  uint16_t LongueurArticle() const;
};

// Answers True to stop the reading early / to say there is no record left.
using TRappelArticleDBase = std::function<bool(TFichierDBase&)>;
using TProcedureDBase = std::function<void(TFichierDBase&)>;

// ---- Reading ----
// Calls `rappel` with the context for every live record, in file order, until it answers True.
// A file that cannot be opened or whose header is damaged: "DBaseImpossibleDOuvrirLeFichier_S"
// in an error box, no call. An `EDBError` out of the callback is shown and ends the reading; an
// `EConvertError` is reported as "DBaseErreurConversionDonnees" and raised again. Answers whether
// the file was read whole: false for a file that cannot be opened, a damaged header, a record
// area found short while reading or an `EDBError` of the callback (a callback that stops the
// reading early still answers true).
bool LireFichierDBase(const std::string& nomFichier, const TRappelArticleDBase& rappel);
// The same over bytes already in memory (`nomFichier` only names them in messages).
bool LireDonneesDBase(std::string donnees, const std::string& nomFichier, const TRappelArticleDBase& rappel);
// Opens a stream for reading into `contexte` (freed first): the header, the descriptors and
// the terminator are read and checked against `tailleFlux`. False for a damaged header, the
// context then freed. No message: the caller reports.
bool AnalyserEnteteDBase(std::unique_ptr<std::istream> flux, uint64_t tailleFlux, const std::string& nomFichier,
                         TFichierDBase& contexte);

void LireChampDBaseEnChaine(TFichierDBase& contexte, const std::string& nomChamp, std::string& texte, bool oem);
// A text that is no finite number ("12a", "nan", "inf") raises `EConvertError`.
void LireChampDBaseEnNombre(TFichierDBase& contexte, const std::string& nomChamp, double& valeur);
void LireChampDBaseEnDate(TFichierDBase& contexte, const std::string& nomChamp, TDateTime& valeur);
void LireChampDBaseEnDateHeure(TFichierDBase& contexte, const std::string& nomChamp, TDateTime& valeur);
void LireChampDBaseEnBooleen(TFichierDBase& contexte, const std::string& nomChamp, bool& valeur);
bool ExisteChampDBase(const TFichierDBase& contexte, const std::string& nomChamp);

// ---- Writing ----
void InitialiserDBase(const std::string& nomFichier, TFichierDBase& contexte);
// Appends a field (name cut to 10 characters) and answers its length. A record or header that
// would pass 65535 bytes raises `EDBError`.
uint8_t AjouterChampDBase(const std::string& nom, TTypeChampDBase type, uint8_t longueur, uint8_t decimales,
                          TFichierDBase& contexte);
// Writes the whole file: `avant` before the first record, `remplir` once per record until it
// answers True (that call's buffer is not written; none: no record), `apres` once the file is
// in place. An exception of a callback or a writer passes on and leaves the previous file.
void EcrireFichierDBase(TFichierDBase& contexte, const TProcedureDBase& avant, const TRappelArticleDBase& remplir,
                        const TProcedureDBase& apres);
void EcrireChampDBaseEnChaine(TFichierDBase& contexte, const std::string& nomChamp, const std::string& texte,
                              bool oem);
// A value whose text is longer than the field, or a NaN or infinite value, raises `EDBError`
// naming the field.
void EcrireChampDBaseEnNombre(TFichierDBase& contexte, const std::string& nomChamp, double valeur);
void EcrireChampDBaseEnDate(TFichierDBase& contexte, const std::string& nomChamp, TDateTime valeur);
void EcrireChampDBaseEnDateHeure(TFichierDBase& contexte, const std::string& nomChamp, TDateTime valeur);
void LibererDBase(TFichierDBase& contexte);

// Installs the GEP subject-file reader of the reference subjects ("MAT" and "COURT").
void InitialiserLecteurMatieresGEP();

}  // namespace korvale
