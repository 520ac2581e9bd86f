#pragma once
// The mono-file form of a base (".qzt"): a whole base, or the share of one teacher, in one file.
//
// Layout (little-endian): 0xFFFF, 10, the 64-byte parameters header, the parameter section, the
// counts record (154 x int32), the ident counters twice, the picture (int32 length + bytes; 0 in
// a teacher file), the 64-byte half-board and absence block, then the tables in the fixed order
// of `ORDRE_TABLES_MONO_FICHIER`, each as its slot's count of records. This program writes
// version 10.0.0.20.
//
// Tables: each domain unit registers the mono-file form of its table (`TTableMonoFichier`). A
// registered table writes and reads its own records; a table that is not registered is written
// with count 0, and a file that carries records of a table with no registered reader is refused
// as unreadable (the record size of a table is only known to its unit, so such a file could not
// be read past it). Tables not in the order are not carried.
//
// Reading never leaves half a base: the header part is read into a copy of the parameters and
// committed only once whole; the tables are read after a snapshot of every registered table, and
// a bad record (`VerifierLectureFichier`, `EReadLumError`) restores every table from it. Every
// failure sets the read-failed flag and gives a status bit (0x400 unknown or altered file, 8 too
// recent, 0x10 too old) and a message key.
//
// The two teacher-file flags and the read-failed flag are process-wide; `TModeFichierProfesseur`
// sets and resets both flags on every way out. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/objects/Crochets.h"
#include "foundation/objects/Exception.h"
#include "foundation/objects/Flux.h"
#include "foundation/objects/Version.h"
#include "netbase/domain/BlocParametresBase.h"

namespace korvale {

KORVALE_EXCEPTION(EReadLumError, Exception);

// ---- Process-wide flags ----
bool EstModeFichierProfesseur();
void DefinirModeFichierProfesseur(bool valeur);
bool EstBaseRestreinteProfesseur();
void DefinirBaseRestreinteProfesseur(bool valeur);
bool EstLectureFichierEchouee();
void DefinirLectureFichierEchouee(bool valeur);

// Sets both teacher-file flags for its lifetime (the restricted flag as given).
class TModeFichierProfesseur {
 public:
  explicit TModeFichierProfesseur(bool restreinte = true) {
    DefinirModeFichierProfesseur(true);
    DefinirBaseRestreinteProfesseur(restreinte);
  }
  ~TModeFichierProfesseur() {
    DefinirModeFichierProfesseur(false);
    DefinirBaseRestreinteProfesseur(false);
  }
  TModeFichierProfesseur(const TModeFichierProfesseur&) = delete;
  TModeFichierProfesseur& operator=(const TModeFichierProfesseur&) = delete;
};

// Called by table readers after each record: raises EReadLumError ("KorFichierChargementImpossible")
// when the read-failed flag is set or `statutXi` is negative (and then sets the flag).
void VerifierLectureFichier(int32_t statutXi = 0);

// ---- The table order ----
enum class TPlaceMonoFichier : uint8_t { Toujours, Avant9, DepuisV9, Avant10, DepuisV10 };
struct TEntreeMonoFichier {
  const char* Extension;  // "" for the former 20-byte reasons table
  int16_t Emplacement;    // slot of the counts record
  TPlaceMonoFichier Place;
};
constexpr int32_t NOMBRE_ENTREES_MONO_FICHIER = 156;
extern const std::array<TEntreeMonoFichier, NOMBRE_ENTREES_MONO_FICHIER> ORDRE_TABLES_MONO_FICHIER;
// The entries a file of `version` holds, in order.
std::vector<TEntreeMonoFichier> TablesMonoFichierDeVersion(const TypeVersion& version);

// ---- Tables ----
// A list of record identifiers (or positions, for the tables that say so), sorted, no duplicates.
using TListePerimetre = std::set<int32_t>;
// The perimeter of a teacher file: one list per table slot (`CreerBlocListes` starts it empty).
using TBlocListes = std::map<int16_t, TListePerimetre>;

struct TTableMonoFichier {
  std::function<int32_t()> Nombre;                 // records in the base
  std::function<int64_t(int32_t nombre)> Taille;   // bytes of that many records on file
  // Writes every record (liste null) or the records of the list; false on a write error.
  std::function<bool(TFlux& flux, const TListePerimetre* liste)> Ecrire;
  // Reads exactly `nombre` records of a file of `version` (calling VerifierLectureFichier after
  // each; in teacher-file mode it merges or drops them as its table requires).
  std::function<void(TFlux& flux, int32_t nombre, const TypeVersion& version)> Lire;
  // Whole-table snapshot and restore (rollback of a failed read).
  std::function<std::vector<uint8_t>()> Instantane;
  std::function<void(const std::vector<uint8_t>& instantane)> Restaurer;
  // Empties the table before a whole base is read (not in teacher-file mode).
  std::function<void()> Vider;
};
void EnregistrerTableMonoFichier(const std::string& extension, TTableMonoFichier table);
void OublierTablesMonoFichier();
const TTableMonoFichier* DonnerTableMonoFichier(const std::string& extension);

// ---- The base being written or read ----
struct TBaseMonoFichier {
  TParametresBaseFichier* Parametres = nullptr;  // required
  uint16_t NumeroBase = 0;                       // w5
  int32_t NombreDonnees = 0;                     // block 1
  uint16_t Professeur = 0;                       // w4 written: the teacher of the file, else 0
  uint16_t NombreDevoirsProfesseur = 0;          // w26
  const TBlocListes* Perimetre = nullptr;        // teacher-file mode: the lists to write
  double Maintenant = 0;                         // the save's date and time (block 30)
};

// What a read learnt from the header.
struct TEnteteMonoFichierLu {
  TypeVersion Version;
  uint16_t Professeur = 0;        // w4
  uint16_t NumeroBase = 0;        // w5
  uint16_t NombreDevoirs = 0;     // w26
  std::array<int32_t, 154> NombresArticles{};
  std::array<int32_t, 154> CompteursIdents{};  // the file's ident counters (the second record)
  std::string CleMessage;         // the message key of a failure
  uint16_t Statut = 0;            // status bits of a failure
};

constexpr uint16_t STATUT_FICHIER_INCONNU = 0x400;
constexpr uint16_t STATUT_VERSION_RECENTE = 8;
constexpr uint16_t STATUT_VERSION_ANCIENNE = 0x10;

// Version limits: 1 accepted, else the status bit of the refusal.
uint16_t VerifierVersionMonoFichier(const TypeVersion& version, bool fichierProfesseur);

// 16-bit w5 of the 64-byte header at the stream's position (0 when short).
uint16_t LireNumeroBaseFichier(TFlux& flux);

// Expected size of the file `EcrireMonoFichier` writes for `base`.
int64_t DonnerTailleMonoFichier(const TBaseMonoFichier& base);
// Writes everything before the tables; false on a write error.
bool EcrireEnteteMonoFichier(TFlux& flux, TBaseMonoFichier& base);
// Clears the read-failed flag, writes the file; false on a write error (the flag then set).
bool EcrireMonoFichier(TFlux& flux, TBaseMonoFichier& base);
// The base whose file is being written (null outside `EcrireMonoFichier`): a table's writer
// may ask whose teacher's file it writes (`Professeur`).
const TBaseMonoFichier* DonnerBaseMonoFichierEnEcriture();

// Steps 1 to 9 of a read, from position 0. Outside teacher-file mode the parameters, counters
// and picture are committed to `base` once the header part is whole; in teacher-file mode nothing
// of the base changes. False (flag set, `lu` says why) on any failure.
bool LireEnteteMonoFichier(TFlux& flux, TBaseMonoFichier& base, TEnteteMonoFichierLu& lu);
// Reads the tables between the base's before-load steps and its after-read pass
// (`AvantChargementBase`, `ApresLectureBase` with the file's version, netbase/domain/OperationsBase);
// on a bad record every registered table is restored, the load abandoned and false returned.
bool ChargerTablesMonoFichier(TFlux& flux, const TEnteteMonoFichierLu& lu);
// The header of the file whose tables are being read (null outside `ChargerTablesMonoFichier`):
// a table's reader may compare what it reads with the file's own counters.
const TEnteteMonoFichierLu* DonnerEnteteMonoFichierEnLecture();
// Both; the parameters are put back too when the tables fail.
bool LireMonoFichier(TFlux& flux, TBaseMonoFichier& base, TEnteteMonoFichierLu& lu);

// ---- Teacher-file perimeter ----
// A rule of the perimeter: adds to the block the records its table contributes for `professeur`.
using TRegleePerimetre = std::function<void(TBlocListes& bloc, int32_t professeur)>;
// The rules the teacher file is made of, in their run order: those rules run first, in this
// order, then any other registered rule in registration order.
extern const std::vector<std::string> REGLES_PERIMETRE;
// The rules of REGLES_PERIMETRE that no unit registered (a start-up error: the teacher's file
// would lack those records).
std::vector<std::string> ReglesPerimetreNonEnregistrees();
// Registers unit `unite`'s rule under a name. The same unit
// registering again replaces its rule in place; another unit's rule of that name is refused
// (ECrochetDejaInstalle).
void EnregistrerReglePerimetre(const std::string& nom, const std::string& unite, TRegleePerimetre regle);
void OublierReglesPerimetre();
// Adds `ident` to the list of `emplacement`; false when it was already there.
bool AjouterAuPerimetre(TBlocListes& bloc, int16_t emplacement, int32_t ident);
// The identifier of the authorisation profile (".AUP") of the teacher of identifier
// `professeur`, 0 when none; given by the teachers' unit (none installed: no profile).
TCrochetUnique<int32_t(int32_t professeur)>& ProfilProfesseurPerimetre();
// In order: the seeds (ident 1 in .PRO, .CLA, .GRO, .MAT, .NIV), every civility (.CIV) of the
// current base, the teacher's authorisation profile and the teacher, then the registered rules.
void CollecterPerimetreProfesseur(TBlocListes& bloc, int32_t professeur);

// Slot of a table code (".PRO" -> 10), -1 when not in the order.
int16_t EmplacementMonoFichier(const std::string& extension);

}  // namespace korvale
