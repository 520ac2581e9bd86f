#pragma once
// The base parameters block of the main base file: the 64-byte parameters header, the parameter
// section and the half-board and absence block, read and written between the file and the
// base-parameters record of a base (2928 bytes, `P`) with its two per-base arrays of 24-byte
// entries. Older versions are converted on reading (absent blocks get their defaults, shorter
// blocks are widened, the 352- and 344-byte forms of the 360-byte block are mapped field by
// field).
//
// Reading never changes the record unless the whole section was read: a block that claims more
// bytes than the stream holds (or an array count that is negative) gives the base-file error and
// leaves the record and the arrays as they were. The half-board block tolerates a short end
// (nothing changes). A file newer than 10.0.1 (major, minor, release) is refused before
// anything is copied (`EstVersionParametresLisible`).
//
// Integers little-endian; dates are doubles of days. Pure over the record; main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/objects/Crochets.h"
#include "foundation/objects/Flux.h"
#include "foundation/objects/Version.h"
#include "foundation/values/Octets.h"
#include "netbase/domain/CompteursBase.h"

namespace korvale {

constexpr size_t TAILLE_PARAMETRES_BASE = 2928;
constexpr size_t TAILLE_ENTREE_TABLEAU_PARAMETRES = 24;

// Places of the base-parameters record that the code names (the others are moved as the layout
// below says, byte for byte).
constexpr size_t P_NOM_BASE = 48;             // the base file's name, length-prefixed text[40]
constexpr size_t CAPACITE_NOM_BASE = 40;
constexpr size_t P_PREMIER_JOUR = 112;        // first day of the school year (double)
constexpr size_t P_DERNIER_JOUR = 120;        // last day of the school year (double)
constexpr size_t P_COMPTE_TABLEAUX = 1452;    // the count C of the two per-base arrays (int32)
constexpr size_t P_DATE_SAUVEGARDE = 2368;    // date and time of the last save (double)
constexpr size_t P_DATE_CONSERVEE = 2376;     // the base's save date a teacher's mono-file keeps
constexpr size_t P_OPTIONS_ABSENCES = 2280;   // the third 24-byte option block (absence counts)
constexpr size_t P_BLOC_360 = 2488;           // the 360-byte block
constexpr size_t P_DEMI_PENSION_OPTION = 2904;  // the half-board block's w12
constexpr size_t P_INDICATIF = 2905;          // the dialling code, length-prefixed text[20]
constexpr size_t CAPACITE_INDICATIF = 20;
constexpr size_t P_PARAMETRES_INITIALISES = 2926;  // 1 once the record got its defaults
constexpr size_t P_ABSENCES_DATEES = 2927;  // 1: absences kept by date (the half-board block's byte 51)

// The parameter section of the main base file holds 2757 bytes besides its two arrays, that of
// the mono-file 2380 (checked at compile time against the layout's description).
constexpr size_t TAILLE_SECTION_FICHIER_BASE = 2757;
constexpr size_t TAILLE_SECTION_MONO_FICHIER = 2380;

// The two files that carry the parameters header and section: the main base file and the
// mono-file. Their layouts are one description; a few steps belong to one form only.
enum TFormeParametres : uint8_t { FP_FichierBase = 1, FP_MonoFichier = 2, FP_Toutes = 3 };

// The scheduled backup's settings as the block stores them.
struct TParametresSauvegardeFichier {
  uint8_t Actif = 0;
  int32_t NombreSauvegardes = 0;
  std::string Dossier;
  int32_t Numero = 0;
  double DateDerniereSauvegarde = 0;
  // Files before 9.0.0.0 stored the next backup's date instead of number and date: that date as
  // read (0 for newer files). `Numero` is then 1 and `DateDerniereSauvegarde` that date less one
  // day; whoever knows the backup period converts it again.
  double ProchaineSauvegardeAncienne = 0;
};

// The archiving settings of a base as the block stores them.
struct TParametresArchivageFichier {
  uint8_t Actif = 0;
  double Heure = 0;
  int32_t NbArchivesConservees = 0;
  std::string Dossier;
  double ProchainArchivage = 0;
  uint8_t AvecPhotos = 0, AvecLettresType = 0, AvecDocumentsJoints = 0;
};

struct TParametresBaseFichier {
  std::array<uint8_t, TAILLE_PARAMETRES_BASE> P{};
  std::vector<uint8_t> Tableau1, Tableau2;  // (C + 1) entries of 24 bytes each, C at P+1452
  TParametresSauvegardeFichier Sauvegarde;
  TParametresArchivageFichier Archivage;
  TCompteursBase Compteurs{}, Compteurs2{};  // the ident counters and the second record
  std::vector<uint8_t> Image;               // the base's bitmap stream
};

// What the server's backups exchange with the record of the main base (index 0): the unit that
// owns the records calls `ApresLecture` once the main base's block was read whole and
// `AvantEcriture` before it writes that block, so the backup and archiving settings in force
// travel with the base. None installed: nothing is called. Main thread only.
struct TServicesSauvegardeBase {
  TCrochetUnique<void(const TParametresBaseFichier& parametres, const TypeVersion& version)>
      ApresLecture{"TServicesSauvegardeBase::ApresLecture"};
  TCrochetUnique<void(TParametresBaseFichier& parametres)>
      AvantEcriture{"TServicesSauvegardeBase::AvantEcriture"};
};
// Each unit installs its members under its own name (a second unit is refused).
TServicesSauvegardeBase& DonnerServicesSauvegardeBase();

// The defaults of the 360-byte block at P+2488 (integer at 16 = 2, everything else 0).
void InitialiserBloc360(TParametresBaseFichier& parametres);
// The defaults of a 24-byte option block: byte 3 set, -1 at 4 and 8, 10 at 12, 0 at 16, the
// rest 0. The third option block (P+2280) of a new base has them, and so does that block when a
// file written before the block was kept holds only zeros there.
void InitialiserBlocOptions24(uint8_t (&bloc)[24]);

// Block 8 of the section (48 bytes, at P+144) of a file of `version`: files before 9.0.0.0 hold
// its first 40 bytes, and its last field, a date, becomes `premierJour` + 364. False when the
// reader ran short (the block then holds what was read).
bool LireBloc48Parametres(TLecteurOctets& l, const TypeVersion& version, uint8_t (&bloc)[48], double premierJour);
// The 6 bytes of older absence display options that files before 9.0.0.0 carry: read and dropped.
void SauterAffichageAbsenceAvant9(TLecteurOctets& l, const TypeVersion& version);

// --- Parameters header ---
// `version` in w0 to w3, the record's words of `forme`, 1 in w31, 0 elsewhere (a mono-file's
// writer fills w4, w5 and w26 itself).
void EcrireEnteteParametres(const TParametresBaseFichier& parametres, const TypeVersion& version, uint8_t (&entete)[64],
                            TFormeParametres forme = FP_FichierBase);
// The version (w0 to w3) of a header.
TypeVersion VersionEnteteParametres(const uint8_t (&entete)[64]);
// Not newer than 10.0.1 on major, minor and release.
bool EstVersionParametresLisible(const TypeVersion& version);
// Copies the words of `forme` back into the record for a file of `version`; `professeur`
// receives w4.
void LireEnteteParametres(const uint8_t (&entete)[64], const TypeVersion& version, TParametresBaseFichier& parametres,
                          uint16_t& professeur, TFormeParametres forme = FP_FichierBase);

// --- Parameter section (blocks 1 to 36) ---
struct TEcritureSectionParametres {
  TFormeParametres Forme = FP_FichierBase;
  int32_t NombreTables = 0;   // block 1
  double Maintenant = 0;      // goes into P+2368 before it is written
  bool DateConservee = false; // a teacher's mono-file: P+2376 is written in its place, P+2368 unchanged
};
bool EcrireSectionParametres(TEcrivainOctets& ecrivain, TParametresBaseFichier& parametres,
                             const TEcritureSectionParametres& options);
enum class TLectureSectionParametres { Lue, Tronquee, TableauxInvalides };
// Reads into `parametres` (the caller reads into a copy and keeps it only when Lue); `compte`
// receives the arrays' count C when it is refused.
TLectureSectionParametres LireSectionParametres(TLecteurOctets& lecteur, const TypeVersion& version,
                                                TFormeParametres forme, TParametresBaseFichier& parametres,
                                                int32_t& compte);
// `maintenant` goes into P+2368 (the save's date and time) before it is written.
bool EcrireSectionParametres(TFlux& flux, TParametresBaseFichier& parametres, int32_t nombreTables, double maintenant);
// False with `erreur` when the section is cut short or malformed (the record unchanged).
bool LireSectionParametres(TFlux& flux, const TypeVersion& version, TParametresBaseFichier& parametres,
                           std::string& erreur);

// --- The whole block (header, section, backup and archiving settings, counters twice, picture,
// half-board block) ---
// `version`: the program's version (w0 to w3).
bool EcrireBlocParametres(TFlux& flux, TParametresBaseFichier& parametres, const TypeVersion& version,
                          int32_t nombreTables, double maintenant);
// 1 read; 3 a file newer than 10.0.1 (nothing copied); 0 cut short or malformed (`erreur`, the
// record unchanged). `version` and `professeur` receive the header's version and w4.
// `auxiliaire`: the base is not the main one (the counters' layout of 9.x files depends on it).
int32_t LireBlocParametres(TFlux& flux, TParametresBaseFichier& parametres, TypeVersion& version,
                           uint16_t& professeur, bool auxiliaire, std::string& erreur);

// --- Half-board and absence block ---
// Besides the half-board words w0 to w12, the block carries the record's tail that no other block
// holds: w13 = 1 marks it, the dialling code (P+2905, its length byte and 20 characters) fills
// bytes 28 to 48, the initialised mark (P+2926) byte 50 and the absences-by-date flag (P+2927, 0 or
// 1) byte 51. Files written before hold zeros there; reading them leaves the dialling code and the
// mark as the record had them (a base read gets its defaults first) and clears the flag (bytes 51
// to 63 were always written as zeros, so a file written before the flag was kept reads it unset).
// Readers that predate the tail do not read these words.
void EcrireBlocDemiPension(const TParametresBaseFichier& parametres, uint8_t (&bloc)[64]);
// A block shorter than 64 bytes changes nothing (answers false).
bool LireBlocDemiPension(TFlux& flux, const TypeVersion& version, TParametresBaseFichier& parametres);

}  // namespace korvale
