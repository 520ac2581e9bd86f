#pragma once
// The saved formats of the text import and export, and the conversion of the older ones.
//
// A saved format is a settings tree written as an XML document (root "IMPORT_KORVALE" or
// "EXPORT_KORVALE"): a sub-tree "GENERAL" (AVECENTETE, SEPARATEUR, SEPARATEURGROUPE), then one
// sub-tree per kind, named after the importer class ("TImportASCIIProfesseur") or the export kind
// ("TExportASCIIProfesseur"). In an import format each entry is named after a column ("1" for the
// first) and holds the dotted name of the field it feeds; in an export format each entry is
// named after a field and holds its 0-based column.
//
// The older versions wrote sectioned settings files: "[GENERAL]" with the same three keys, and
// one section "Groupe<n>" per kind whose keys "Col<k>_0" give the 1-based column of the k-th
// field of the kind. The kinds, their old group numbers, key counts and field names by key are
// one table (`DescriptionsFormatsImportExport`). The old file is only read; the new document is
// written beside it. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/system/ErreurStatut.h"
#include "foundation/system/Proprietes.h"

namespace korvale {

// Writes a saved format: the declaration standalone, the root "IMPORT_KORVALE" (an import
// format) or "EXPORT_KORVALE", the tree under it; false when the file cannot be written.
bool EnregistrerFormatImportExport(const TProprietes& arbre, const std::string& chemin, bool estImport);
// Reads a saved format into `arbre` through the hardened loader: nil, or the loader's status; a
// document of another root, or whose tree does not read, is refused (code 132) and `arbre` left
// as it was.
TErreurStatut* ChargerFormatImportExport(const std::string& chemin, TProprietes& arbre, bool estImport);

// One kind of the old layout: its name ("Professeur"), its old group number, its key count
// and its field names by key in each direction, "," separated, an empty name marking a key
// without field.
struct TDescriptionFormatImportExport {
  const char* Nom;
  int32_t Groupe;
  int32_t NombreCles;
  const char* ChampsImport;  // none: not converted in an import format
  const char* ChampsExport;  // none: not converted in an export format
};
std::span<const TDescriptionFormatImportExport> DescriptionsFormatsImportExport();
// The field names by key of a kind in one direction (empty when the kind is not converted).
std::vector<std::string> NomsChampsFormat(const TDescriptionFormatImportExport& kind, bool estImport);

// A sectioned settings file read whole (section and key names compared without case).
class TFichierSections {
 public:
  // False when the file cannot be read.
  bool Charger(const std::string& nomFichier);
  bool ExisteSection(const std::string& section) const;
  std::string LireChaine(const std::string& section, const std::string& cle, const std::string& defaut) const;
  int32_t LireEntier(const std::string& section, const std::string& cle, int32_t defaut) const;
  bool LireBooleen(const std::string& section, const std::string& cle, bool defaut) const;

 private:
  const std::string* Valeur(const std::string& section, const std::string& cle) const;
  std::map<std::string, std::map<std::string, std::string>> sections_;  // upper-cased names
};

// One kind's conversion.
class TConversionImportExport {
 public:
  TConversionImportExport(std::string nomSection, bool estImport, std::vector<std::string> nomsChamps,
                          int32_t nombreCles, int32_t numeroGroupe);
  // Adds the kind's sub-tree to `arbre` when its section gives at least one entry.
  void Convertir(const TFichierSections& fichier, TProprietes& arbre) const;

 private:
  std::string nomSection_;
  bool estImport_;
  std::vector<std::string> nomsChamps_;
  int32_t nombreCles_;
  int32_t numeroGroupe_;
};

class TConversionFormatImportExport {
 public:
  // Opens the old file; a failure is shown in an information box and leaves no file.
  TConversionFormatImportExport(std::string nomFichier, bool estImport);
  // Converts "GENERAL" and the kinds of the direction; true when the tree holds an entry.
  bool Convertir();
  // Writes the document beside the old file and gives its path; empty when there is no old
  // file or the writing failed (the failure shown).
  void EnregistrerXML(std::string& nomFichierXML);
  // The path of the document converted from `nomFichier`: its folder and name without extension,
  // "_Import" ("_Export") appended unless the name holds "Imp" ("Exp"), then ".XML".
  static std::string NomFichierXML(const std::string& nomFichier, bool estImport);

  const TProprietes& Arbre() const { return arbre_; }

 private:
  std::string nomFichier_;
  bool estImport_;
  std::unique_ptr<TFichierSections> fichier_;
  TProprietes arbre_;
};

}  // namespace korvale
