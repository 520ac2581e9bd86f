#pragma once
// Kor2DBase: the dBase exports of the current base for other school systems. Every file is a
// layout (`TDispositionExport`): its name, the table whose records become its rows with the key
// of their order and the rows kept, and its fields as a table (name, type, length, source of the
// value). One engine (`ExporterDisposition`) writes any layout through the dBase writer, so a
// new file is a new table of fields, never new code.
//
// Files are written into the folder passed; the process's current folder is never changed. A
// field whose source answers nothing stays blank. A layout without table gives exactly one row
// (the constants), whatever the number of runs.
//
// Groups: the absences group (its files in a fixed order, stopped at the first file that cannot
// be written: the files after it are not written either), the COBA file of unsettled absences,
// the report-card appreciations, the grades, the homework book.
// A group puts back the current record of every table of the base when it ends and answers the
// names of the files it did not write; the unit-wide failure flag tells whether the last group
// met a failure. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "exchange/bases/DBase.h"

namespace korvale {

class TTableDomaine;

// The value of one field for the current row: a text (C fields) or a number (N and D fields,
// a date as its day number); nothing leaves the field blank.
using TValeurExport = std::optional<std::variant<std::string, double>>;

struct TChampExport {
  const char* Nom;
  TTypeChampDBase Type;
  uint8_t Longueur;
  std::function<TValeurExport()> Source;  // none: the field is declared, never written
};

struct TDispositionExport {
  const char* Fichier;
  // The table whose records become rows, current in turn (none: one row); the key of their
  // order; the rows kept (asked with the record current; none: every record).
  std::function<TTableDomaine&()> Table;
  int32_t Cle = 1;
  std::function<bool()> Retenir;
  std::vector<TChampExport> Champs;
  // Without table: the number of rows of a list the caller holds (none: one row); the fields'
  // sources read `LigneExportCourante()`.
  std::function<size_t()> NombreLignes = nullptr;
};

// The row being written of a layout over a list (from 0).
size_t LigneExportCourante();

// Writes one file into `dossier`; false when the dBase writer refused it (`EDBError`) or the
// file there is read-only: the previous file of that name is then left as it was. Other
// exceptions pass.
bool ExporterDisposition(const std::string& dossier, const TDispositionExport& disposition);

// The layouts, by file name ("KOR_ABSENCE.DBF" ...); null for an unknown name.
const TDispositionExport* DonnerDispositionExport(const std::string& fichier);

// The groups: the names of the files not written (empty: all written).
std::vector<std::string> ExporterAbsencesEtRetards(const std::string& dossier);
std::vector<std::string> ExporterAbsencesCOBA(const std::string& dossier);
std::vector<std::string> ExporterAppreciationsEleves(const std::string& dossier);
std::vector<std::string> ExporterNotesEleves(const std::string& dossier);
std::vector<std::string> ExporterCahiersDeTextes(const std::string& dossier);

// Field readers of the files of other systems (outside input): a missing field or a value that
// is not a finite number reads as 0 (an empty text, date 0); texts are cut to `longueur`.
double LireNombreChampDBase(TFichierDBase& contexte, const char* champ);
std::string LireTexteChampDBase(TFichierDBase& contexte, const char* champ, size_t longueur);
TDateTime LireDateChampDBase(TFichierDBase& contexte, const char* champ);

// Whether an export of the last group failed.
bool EchecExportDBase();

}  // namespace korvale
