#pragma once
// The reference files of a timetable or planning export matched against (or created in) the base:
// one table of rules says, for each file, how its record finds the base's record, whether the
// base may get a new one, and which working table keeps the pair (export ident, base record) that
// the later files and the executions translate idents through.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "exchange/bases/DBase.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

// The correspondences of the export's references, in the importers' working tables
// (`CreerTablesImportation`): key 1 the export ident; `Lien` the base record's ident (0: none).
#pragma pack(push, 1)
struct TCorrespondanceLum {  // working tables 22, 24 and 32 to 36
  uint32_t Ident;
  uint32_t Lien;
};
struct TMefImporte {  // working table 1
  uint32_t Ident;
  uint32_t Lien;
  uint8_t Libre[24];
};
struct TRegimeImporte {  // working table 27
  uint32_t Ident;
  uint32_t Lien;
  TTexteCourt<50> Libelle;
  uint8_t Libre[9];
};
struct TVilleExport {  // working table 30: the towns, by name
  uint32_t Ident;
  TTexteCourt<30> Nom;
  uint8_t Libre;
};
#pragma pack(pop)
static_assert(sizeof(TCorrespondanceLum) == 8 && sizeof(TMefImporte) == 32 && sizeof(TRegimeImporte) == 68 &&
              sizeof(TVilleExport) == 36);

inline constexpr int32_t TABLE_MEFS_IMPORTES = 1;
inline constexpr int32_t TABLE_SITUATIONS_IMPORTEES = 22;
inline constexpr int32_t TABLE_PROFESSIONS_IMPORTEES = 24;
inline constexpr int32_t TABLE_REGIMES_IMPORTES = 27;
inline constexpr int32_t TABLE_VILLES_EXPORT = 30;
inline constexpr int32_t TABLE_PROVENANCES_IMPORTEES = 32;
inline constexpr int32_t TABLE_LIENS_PARENTE_IMPORTES = 33;
inline constexpr int32_t TABLE_MOTIFS_SORTIE_IMPORTES = 34;
inline constexpr int32_t TABLE_STATUTS_ELEVE_IMPORTES = 35;
inline constexpr int32_t TABLE_PAYS_IMPORTES = 36;

// The base record (ident; 0: none) that export ident `ident` of working table `table` stands for.
uint32_t LienReferenceLum(int32_t table, uint32_t ident);
// The town name of that export ident (empty when none).
std::string NomVilleExportLum(uint32_t ident);

// The departement of a town's code (record number; 0: none): the code trimmed; empty, or above "970" and
// below "990" (the overseas communities), gives none; otherwise the departement whose code is the
// 2nd and 3rd characters, created with the whole code as its name when the base lacks it.
uint32_t DonnerDepartementDeCode(std::string_view code);

// The base subject (record number; 0: none) of an export subject: the one with that label and
// code; with an empty code, the only one with that label (none when several have it).
uint32_t TrouverMatiereLum(std::string_view libelle, std::string_view code);

// Record routines of the reference files, each applying its file's rule:
// - civilities and levels by name, subjects by label and code: never created; a record without
//   match is kept with no base record (subjects wait in working table 4 for the correspondence);
// - disciplines by code, created when coded; regimes by label, created when labelled (a boarders'
//   regime when the label is the boarders' text) with their national code;
// - situations, professions, origins, kinship links, leaving reasons and student statuses by
//   label ("LIBL"), created with their short label ("LIBC") and national code ("CODEGEP");
// - countries by label, then nationality, else created; MEF created, else looked up: a record
//   that gives no base record is dropped (a MEF without code or label too).
void LireCivilite(TFichierDBase& f);
void LireNiveau(TFichierDBase& f);
void LireRegime(TFichierDBase& f);
void LireMatiere(TFichierDBase& f);
void LireDiscipline(TFichierDBase& f);
void LireSituation(TFichierDBase& f);
void LireProfession(TFichierDBase& f);
void LireProvenance(TFichierDBase& f);
void LireLienParente(TFichierDBase& f);
void LireMotifSortie(TFichierDBase& f);
void LireStatutEleve(TFichierDBase& f);
void LirePays(TFichierDBase& f);
void LireMef(TFichierDBase& f);
// A profession and a situation of the export ("PROFESSION", "SITUATION") both linked: their pair
// is made in the base when it lacks it.
void LireRelationProfessionSituation(TFichierDBase& f);
// The town's name kept by ident. A town of an export of version 14 or later also keeps the
// base's place of its name up to date: its departement ("CODEDPT") set when it has none, the
// place created when missing, and its commune code ("CODECOMINS", 5 characters) written.
void LireVille(TFichierDBase& f);
// A place named "LIBELLE" created in the departement of code "NDEP" (none when the base has no
// such departement) and the country labelled "PAYS" (none when no country has that label).
void LireLieu(TFichierDBase& f);
void LireEtablissement(TFichierDBase& f);
void LireJourFerie(TFichierDBase& f);
void LireCalendrier(TFichierDBase& f);
// Its file has nothing the import keeps.
void LireRelationClasseMef(TFichierDBase& f);

// The base record (ident; 0: none) the last record of `LireMef`, `LireRegime`, `LirePays` gave.
uint32_t DernierMefLum();
uint32_t DernierRegimeLum();
uint32_t DernierPaysLum();

// Installs the routines above as the plan's readers.
void InitialiserLecteursReferencesLum();

}  // namespace korvale
