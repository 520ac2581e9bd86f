#pragma once
// The absence imports from the movement files of three attendance systems (COBA, AES, GEDEP):
// each record of "<system>_MVT.DBF" is an absence ("A"), a lateness ("R"), a lunch ("M") or
// evening-meal ("S") absence entered in the other system. The movements are applied to the
// current base, then the file is written back with every movement applied marked processed
// (TRAITE 1), so that the next run does not apply them again.
//
// The file is outside input: a movement whose slots do not make a span of the day (first slot
// below 1, last slot before the first or past the day's slots) is refused, counted in the
// report and written back as it came; a movement of another year or of an unknown student
// changes nothing and is marked processed. A file that cannot be written back is reported,
// since its movements would otherwise be applied again. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/bases/DBase.h"
#include "foundation/system/DateHeure.h"

namespace korvale {

// One movement as read (and written back).
struct TMouvementAbsence {
  uint32_t Ident = 0;
  TDateTime Date = 0;
  std::string Heure;
  uint32_t Professeur = 0, Eleve = 0;  // idents
  int32_t CreneauDebut = 0, CreneauFin = 0;  // slots of the day, from 1
  std::string Type;
  std::string HeureRetard;
  uint8_t Traite = 0;
};

// The counts of a run.
struct TBilanMouvements {
  int32_t Absences = 0, Retards = 0, RepasMidi = 0, RepasSoir = 0;
  int32_t Refuses = 0;       // movements whose slots make no span of the day
  bool ReecritureEchouee = false;
};

// The three systems: kind of import, session name, file name.
struct TSystemeMouvements {
  uint8_t Genre;
  const char* Nom;
  const char* Fichier;
};
const TSystemeMouvements* DonnerSystemeMouvements(uint8_t genre);

// The plan of the system of `genre` (8 COBA, 9 AES, 10 GEDEP): the group "Absences" and the
// system's file, read by `LireMouvement`.
void DeclarerFichiersMouvements(uint8_t genre);
// The run of the current import kind: the plan read, the report shown, the file written back.
TBilanMouvements ImporterAbsencesMouvements();
// Applies one movement of the file being read.
void LireMouvement(TFichierDBase& contexte);
// The report text of the current run.
void DonnerBilanMouvements(std::string& texte);
// Writes the movements read back to the file; false when it could not be written.
bool ReecrireFichierMouvements();
// The movements of the current run, in file order.
const std::vector<TMouvementAbsence>& MouvementsLus();

// Installs the runs of kinds 8 to 10 into the absence imports.
void InitialiserImportAbsencesMouvements();

}  // namespace korvale
