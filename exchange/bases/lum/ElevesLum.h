#pragma once
// The students and guardians of a timetable (LUM) or planning export: "LUM_ELEVE.DBF",
// "LUM_RESPONSABLE.DBF", "LUM_RESPONSABLESELEVE.DBF" and "LUM_MATIEREELEVE.DBF". Students and
// guardian records are written into the base as they are read (the later files refer to them);
// class and group memberships and class changes go to the import's working tables
// (ImportElevesEmploiDuTemps.h, ChangementsClasse.h), applied once the export is read.
// Content flag 2 is `OIL_NouveauxEleves`, flag 4 `OIL_MajEleves`. Main thread only.
#include <cstdint>
#include <string>

#include "domain/structure/KorEleve.h"
#include "domain/structure/KorResponsable.h"
#include "exchange/bases/DBase.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

// One record of "LUM_RESPONSABLE.DBF" as the guardians-of-students file uses it. The export's
// password ("MOTPASSE") is never kept: a new person gets a drawn password instead.
struct TResponsableExportLum {
  uint32_t Ident = 0;
  uint32_t Civilite = 0;  // export idents
  std::string Nom, Prenoms;
  std::string Adresse[4];
  std::string CodePostal, Ville;
  uint32_t Pays = 0, Situation = 0, Profession = 0;  // export idents
  std::string EMail, Telephone, Portable, TelephoneBureau;
  bool AccordSMS = false;
  uint8_t SeulResponsable = 0, DestinataireBulletin = 0, AdressePrivee = 0;
  int32_t EnfantsACharge = 0, EnfantsSecondDegre = 0;
  uint32_t IdentExterne = 0xFFFFFFFFu;  // "IDPRV"; 4294967295: none
  uint32_t Responsable = 0;             // the guardian record (ident) once linked
  int32_t Rang = 0;                     // its person number there
};

// The rows read from "LUM_RESPONSABLE.DBF" (null when the ident was not read).
const TResponsableExportLum* ResponsableExportLum(uint32_t ident);

// The common fields of the students file into `eleve` (every field optional, read when present
// and not empty).
void LireDetailsEleve(TFichierDBase& f, TArticleEleve& eleve);
// A student of a build, or of an update with new students: created, or matched and prepared.
void LireEleveCreation(TFichierDBase& f);
// A student the base holds, updated, with its class and group changes at the reference date.
void LireEleveMiseAJour(TFichierDBase& f);
// The students file of an update: the update's reader with flag 4, then the creation's with 2.
void LireEleveSelonContenu(TFichierDBase& f);
void LireResponsable(TFichierDBase& f);
// Person block `personne` from export row `r`. A person whose name or first names change is a
// new one: its coded logins are emptied and it gets a fresh drawn password; a new person takes
// every contact field, a known one only the non-empty ones.
void RemplirPersonneResponsable(TPersonneResponsable& personne, const TResponsableExportLum& r);
// A record of a student that the student correspondence has still to place (matched by its
// national number) waits for that row's validation, which links the guardians to the student
// it confirms or creates.
void LireResponsablesEleve(TFichierDBase& f);
// Drops the records still waiting and withdraws the correspondence's hook (a run's end).
void OublierResponsablesElevesEnAttenteLum();
void LireMatiereEleve(TFichierDBase& f);

// The reference date of the class changes: today within the school year's first 365 days (the
// year's start before it), else the year's start.
double DonnerDateReferenceElevesLum();

// Installs the routines above as the plan's readers.
void InitialiserLecteursElevesLum();

}  // namespace korvale
