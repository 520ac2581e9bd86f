#pragma once
// The users file ("Kor2008.Profils" in the data folder): the users base's four sections, server
// profiles, users, groups, assignments, each a version, a count, the table's identifier counter,
// the records and an end mark (555 or 666). Written in the current versions (profiles 4, users
// 7, groups 7, assignments 1); read in every version.
//
// Rules:
//  1. A load checks the whole content before touching the base: an unknown version, a count
//     that overruns the data, or a file that stops inside or after a section of the current
//     versions is refused with a clear error; the base and the file are then left as they were.
//     An empty (or missing) file is a new base. Bytes after the fourth section are ignored.
//  2. After the load the built-in records are completed (hooks of the base). A load never
//     purges users.
//  3. While the base is served, the file is held open through the shared file (`TFichierReseau`,
//     read-write: other processes may only read it). Saves let it go, replace the whole file
//     through a temporary file and a rename, never in place, and hold it again; a failed save
//     leaves the previous file and is reported (`DonnerErreurFichierUtilisateurs`). Nothing is
//     saved until the file has been read successfully.
//  4. An identifier counter read below an identifier of its section is raised to it, so
//     identifiers are never reused.
//
// Thread-safety: main thread only, as the users base.
#include <cstdint>
#include <functional>
#include <string>

#include "users/BaseUtilisateurs.h"

namespace korvale {

class TFlux;

inline constexpr const char* NomFichierUtilisateursDefaut = "Kor2008.Profils";

// Section versions written.
inline constexpr uint32_t VersionSectionProfils = 4;
inline constexpr uint32_t VersionSectionUtilisateurs = 7;
inline constexpr uint32_t VersionSectionGroupes = 7;
inline constexpr uint32_t VersionSectionAffectations = 1;

// The stored layouts of a server profile (456 bytes: ident 0, name 4, short name 37, description
// 68, text 324, numbers 356, reserved 372 and 412, carried bytes 454; the status bytes 452..453
// are memory only and written 0) and of a group (76 bytes: ident 0, name 4, kind 37, rights 38,
// carried byte 70, carried number 72). Every byte is written: texts are zero-filled after their
// characters, the gaps are zero. The wire forms of the users base build on them.
inline constexpr size_t TailleProfilStocke = 456;
inline constexpr size_t TailleGroupeStocke = 76;
void EcrireProfilStocke(const TypeProfilRadirir& p, uint8_t* r);
void EcrireGroupeStocke(const TypeGroupeUtilisateurs& g, uint8_t* r);
// Reads the stored profile layout (456 bytes), status bytes left 0.
TypeProfilRadirir LireProfilStocke(const uint8_t* r);

// May rewrite the rights of a group read from an older version (not called for version 7).
using TConversionDroits = std::function<void(uint32_t version, TypeDroitsGroupe& droits)>;
// The conversion of the functional rights (ConvertirDroitsAnciensFichiers).
TConversionDroits DonnerConversionDroitsFonctionnels();

// Sets the start-up password (empty: the default one), then re-creates the groups table and the
// users table.
void InitialiserBaseUtilisateurs(const std::string& motDePasse);

// The four sections of the current base, in the current versions.
std::string EcrireSectionsUtilisateurs();
// Checks and loads the sections into the current tables, then completes them. False with
// `erreur` (nothing changed) when the content is refused.
bool ChargerBaseUtilisateurs(const std::string& octets, const TConversionDroits& conversion, std::string& erreur);
bool ChargerBaseUtilisateurs(TFlux& flux, const TConversionDroits& conversion, std::string& erreur);
void CompleterUtilisateursSpeciaux(bool vide);
void CompleterGroupes(bool vide);

// The file. `DefinirNomFichierUtilisateurs` gives its full name (the application: the data
// folder + NomFichierUtilisateursDefaut).
void DefinirNomFichierUtilisateurs(const std::string& nom);
std::string DonnerNomFichierUtilisateurs();
// Opens (creating it when missing) and holds the file, retrying for a moment when another
// process holds it. False with `erreur` otherwise.
bool OuvrirFichierUtilisateurs(std::string& erreur);
// Lets the file go and stops the saves until the next successful read.
void FermerFichierUtilisateurs();
// Opens, loads (rule 1) and rewrites the file at once in the current versions; from then on
// every saved change of the base rewrites it.
bool LireFichierUtilisateurs(const TConversionDroits& conversion, std::string& erreur);
// Rewrites the file (rule 3). False when no file was read yet or the write failed.
bool EnregistrerBaseUtilisateurs();
std::string DonnerErreurFichierUtilisateurs();

// A users base loaded from another users file into its own tables, for picking records from.
// The server's own base is untouched whatever happens. Records are given as copies; a position
// (from 1, record-number order) or an identifier with no record gives an all-zero record.
class TBaseUtilisateurs {
 public:
  TBaseUtilisateurs() = default;
  ~TBaseUtilisateurs();
  TBaseUtilisateurs(const TBaseUtilisateurs&) = delete;
  TBaseUtilisateurs& operator=(const TBaseUtilisateurs&) = delete;

  // False with `erreur` when the file cannot be read or is refused.
  bool Charger(const std::string& nomFichier, const TConversionDroits& conversion, std::string& erreur);
  uint32_t DonnerNombreUtilisateurs() const;
  TypeUtilisateur DonnerUtilisateur(uint32_t position) const;
  TypeUtilisateur RechercherUtilisateur(uint32_t ident) const;
  uint32_t DonnerNombreGroupes() const;
  TypeGroupeUtilisateurs DonnerGroupe(uint32_t position) const;
  uint32_t DonnerNombreAffectations() const;
  TypeAffectationUtilisateur DonnerAffectation(uint32_t position) const;

 private:
  TTablesUtilisateurs Tables;
};

}  // namespace korvale
