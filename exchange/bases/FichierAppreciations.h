#pragma once
// A teacher's bank of ready-made appreciations (families of generic appreciations and their
// appreciations) kept in a ".app" file: where it is, the check of its signature, and its reading
// through the base-file layer's bank reader (LireFichierAppreciations).
//
// A file begins with the 16-bit little-endian signature 0xFFFE (the bytes FE FF), then the
// 64-byte header whose first word is the writer's version. A file of another signature is refused
// and left in place, and so is a file of a writer older than version 8; a file the reader cannot read whole (truncated, damaged) leaves the tables as
// they were and is deleted, since a later import would fail the same way. Either sets the failure
// flag shared with the teachers' copies (EchecGenerationCopies) and shows its message.
//
// File names made from people's names go through `NettoyerNomFichier`, so a name holding a
// slash, a colon, dots or the like never leaves the chosen folder nor makes an unusable name.
// Main thread only.
#include <cstdint>
#include <string>

namespace korvale {

class TFlux;

// The failure flag of the teachers' copies and bank loads (process-wide): set by a failure,
// cleared by the caller before a run.
bool& EchecGenerationCopies();

// `texte` with each of the characters " * / : < > ? \ | . replaced by a blank.
std::string NettoyerNomFichier(std::string texte);
// The same without the blanks at either end.
std::string NettoyerEtElaguerNomFichier(const std::string& texte);
// The folder of the open base's file; empty without an open base.
std::string DossierBaseCourante();

// The bank's path. `cheminDonne`: `cheminOuDossier` is that path (its extension becomes ".app").
// Otherwise, for teacher record `professeur` (0: none connected): the teacher's surname, "_" and
// first name (47 characters at most, cleaned) in the base's folder, or with the base's short
// file names the teacher's short file name; with no teacher, the base's name (short file names:
// without blanks, 8 characters) in the folder `cheminOuDossier`.
std::string DonnerCheminFichierAppreciations(const std::string& cheminOuDossier, bool cheminDonne, uint32_t professeur);

enum class TResultatFichierAppreciations : uint8_t { Lu, Absent, Inconnu, Illisible };
// Reads the bank into the tables for teacher record `professeur` (its families and appreciations
// become that teacher's; 0: the school's). A missing file changes nothing (the flag untouched).
TResultatFichierAppreciations ChargerFichierAppreciations(const std::string& cheminOuDossier, bool cheminDonne,
                                                          uint32_t professeur);
// The signature checked, then the whole stream read; false with the flag set and the unknown-file
// message for another signature; a reading failure raises EExceptionLectureAppreciations.
bool VerifierEtLireFichierAppreciations(TFlux& flux, uint32_t professeur);
// Deletes a regular file (never a link or a folder); false when it stays.
bool SupprimerFichier(const std::string& chemin);

}  // namespace korvale
