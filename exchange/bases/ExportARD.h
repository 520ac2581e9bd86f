#pragma once
// The ARD export: the structure of the current base (students, teachers, time slots, classes,
// groups, subjects, teaching services) as seven comma-separated text files the ARD system reads,
// one line per record ended by CR LF, no header, no quoting. Numbers are the records' idents, so
// that the files refer to one another.
//
// The peer has no quoting, so a comma, CR or LF inside a value would shift its columns: each
// becomes a blank. The group names of a student are joined by ", " on purpose (the peer reads
// everything after the class as the group list).
//
// Each file is one writer over one engine (`TFichierARD`: the file name and its line builder).
// A file that cannot be created or written is reported and left out (a half-written file is
// deleted); the others are written; the end message names the files that failed. Main thread only.
#include <string>
#include <vector>

namespace korvale {

// The whole export into `dossier`; answers the files that failed (empty: all written, or the
// user declined to replace the files already there).
std::vector<std::string> ExporterARD(const std::string& dossier);

// One file, into its full path `chemin`; false when it failed (reported).
bool ExporterElevesARD(const std::string& chemin);
bool ExporterProfesseursARD(const std::string& chemin);
bool ExporterHorairesARD(const std::string& chemin);
bool ExporterClassesARD(const std::string& chemin);
bool ExporterGroupesARD(const std::string& chemin);
bool ExporterMatieresARD(const std::string& chemin);
bool ExporterServicesARD(const std::string& chemin);

// A value as the peer can read it: commas, CR and LF become blanks.
std::string ValeurARD(std::string valeur);

}  // namespace korvale
