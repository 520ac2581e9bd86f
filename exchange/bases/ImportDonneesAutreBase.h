#pragma once
// Imports from another base file of the product (a ".KOR" file) loaded beside the open base:
// the value lists chosen in the "Données à importer" window, and the absences and lateness of
// another copy of the same base.
//
// The other base is read under the first free base index by the base-file reader, as it stands
// (an auxiliary base); a file that reader refuses (damaged, truncated, hostile) imports nothing
// and saves nothing. While it is loaded, one guard (`TBaseAutreImport`) holds the base index
// pushed and the auxiliary base: on every way out, an exception included, that base is emptied
// and released and the caller's base index is current again.
//
// Each selected table of the other base is walked in the order the base holds its tables (the
// domain order of the tables, so a table is imported after those it refers to), record by
// record, in record-number order. Every record goes, as a copy and with its record number in the
// other base, to the record operation that the table's own unit registered under its extension
// (`ImportsAutreBase`, domain/structure/ImportAutreBase.h); that operation finds or creates the
// record here and records in the run's translator which record of this base stands for it, so a
// later table links its references through the translator. A table whose unit registered no
// operation takes nothing. The importers declare tables by their names (the extension, or
// "BULLETIN" for the report-card models).
//
// Main thread only; one run at a time.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "domain/structure/ImportAutreBase.h"

namespace korvale {

class TTableDomaine;
class TNetBase;
class TTranslateurCle;

// One declared table: the extension whose record operation runs, and, for the value lists, the
// translation key of the report line and the journal code (either may be empty).
struct TInfosImportationDonneeTable {
  std::string Extension;
  std::string Libelle;  // translated when declared
  std::string Code;
};

// Holds the other base loaded under a free base index for its life. `Charger` pushes the current
// base index, makes the free one current, reads the file there and pops the index back; the
// destructor empties and releases the auxiliary base (and pops the index when the read did not
// get that far).
class TBaseAutreImport {
 public:
  TBaseAutreImport();
  ~TBaseAutreImport();
  TBaseAutreImport(const TBaseAutreImport&) = delete;
  TBaseAutreImport& operator=(const TBaseAutreImport&) = delete;
  // False when no index is free or the reader refused the file (its own messages shown).
  bool Charger(const std::string& nomFichier);
  int32_t Indice() const noexcept { return indice_; }
  TNetBase* Base() const noexcept { return base_; }

 private:
  int32_t indice_ = -1;
  TNetBase* base_ = nullptr;
  bool empile_ = false;
};

class TImportateurDonneesAutreBase {
 public:
  virtual ~TImportateurDonneesAutreBase() = default;

  // Loads the file and runs `Traiter` when it was read; false when the file could not be read.
  // An exception of a record operation passes on after the auxiliary base was released.
  bool Importer(const std::string& nomFichier);
  // The count of the current base's table `nom`: 0 without such a table; its ident counter
  // when the table gives idents and the counter is not 0; its number of records otherwise.
  static uint32_t DonnerNombreArticles(const std::string& nom);
  // Saves the current base through its file manager (which shows its own errors).
  static bool Enregistrer();
  // Puts every declared table in the selection.
  void SelectionnerTout();

  const std::map<std::string, TInfosImportationDonneeTable>& Declarations() const noexcept { return declarations_; }
  std::set<std::string> Selection;
  // The other base's index while `Importer` runs; -1 otherwise.
  int32_t IndiceSource() const noexcept { return source_ != nullptr ? source_->Indice() : -1; }
  // The file of the last run.
  const std::string& NomFichier() const noexcept { return nomFichier_; }
  // The absences that the last walk created open (record numbers here), in the order made.
  const std::vector<uint32_t>& AbsencesOuvertes() const noexcept { return absencesOuvertes_; }

 protected:
  TImportateurDonneesAutreBase(TFormeImportateur forme) : forme_(forme) {}
  // Declares the tables (called by the subclasses' constructors).
  virtual void DeclarerTables() = 0;
  // The run once the other base is loaded.
  virtual void Traiter() = 0;
  virtual void ImporterTable(TTableDomaine& table, const TInfosImportationDonneeTable& declaration) = 0;

  void DeclarerTable(const std::string& nom, const std::string& extension, const std::string& libelle = {},
                     const std::string& code = {});
  // Walks the selected tables of the other base in its table order.
  void ImporterTables();
  // Runs the declaration's record operation once per record of the other base's table.
  void ParcourirTable(TTableDomaine& table, const TInfosImportationDonneeTable& declaration);

  // What the record operations receive; exists only during `ImporterTables`.
  TImportateurAutreBase* Contexte() const noexcept { return contexte_; }

 private:
  TFormeImportateur forme_;
  std::map<std::string, TInfosImportationDonneeTable> declarations_;
  TBaseAutreImport* source_ = nullptr;
  TImportateurAutreBase* contexte_ = nullptr;
  std::string nomFichier_;
  std::vector<uint32_t> absencesOuvertes_;
};

// The check boxes of the "Données à importer" window, as bits of a selection.
enum TCaseListesValeurs : uint8_t {
  CLV_Orientation = 0x01,
  CLV_Bulletin = 0x02,
  CLV_Appreciations = 0x04,
  CLV_MotifAbsence = 0x08,
  CLV_MotifPunitionSanction = 0x10,
  CLV_InternetAliment = 0x20,
  CLV_SMSType = 0x40,
};

class TImportateurDonneesListesValeurs : public TImportateurDonneesAutreBase {
 public:
  TImportateurDonneesListesValeurs();
  // The table names of the boxes ticked (bits of TCaseListesValeurs), united.
  static std::set<std::string> SelectionDesCases(uint8_t cases);
  static std::set<std::string> SelectionOrientations() { return SelectionDesCases(CLV_Orientation); }
  static std::set<std::string> SelectionBulletins() { return SelectionDesCases(CLV_Bulletin); }
  static std::set<std::string> SelectionMotifsAbsenceRetard() { return SelectionDesCases(CLV_MotifAbsence); }
  static std::set<std::string> SelectionMotifsPunitionSanction() { return SelectionDesCases(CLV_MotifPunitionSanction); }
  static std::set<std::string> SelectionAppreciations() { return SelectionDesCases(CLV_Appreciations); }
  static std::set<std::string> SelectionAliments() { return SelectionDesCases(CLV_InternetAliment); }
  static std::set<std::string> SelectionSMSType() { return SelectionDesCases(CLV_SMSType); }

  std::string Rapport;

 protected:
  void DeclarerTables() override;
  void Traiter() override;
  void ImporterTable(TTableDomaine& table, const TInfosImportationDonneeTable& declaration) override;
};

// The entry of the window: imports `selection` of the file, the table positions of the current
// base kept. False when the file could not be read.
bool ImporterListesValeurs(const std::string& nomFichier, const std::set<std::string>& selection);

class TImportateurDonneesAbsencesRetards : public TImportateurDonneesAutreBase {
 public:
  TImportateurDonneesAbsencesRetards();
  // Compares the other base with the current one: `Drapeaux` gets a flag per difference
  // (0x200 base identifier, 0x04 first date, 0x10 worked half-days, 0x20 worked days, 0x01
  // midday place, 0x80 places per hour, 0x40 hours per day, 0x02 first hour, 0x08 holidays);
  // true when there is none.
  bool VerifierBases();
  // The holidays of both bases are the same (count, and start and end in key order).
  bool ComparerJoursFeries() const;

  uint16_t Drapeaux = 0;
  // The report shown at the end (empty when nothing was imported).
  std::string Bilan;

 protected:
  void DeclarerTables() override;
  void Traiter() override;
  void ImporterTable(TTableDomaine& table, const TInfosImportationDonneeTable& declaration) override;
};

// The entry of the main window's menu for a chosen file: the importer made, the table positions
// of the current base kept. False when the file could not be read.
bool ImporterAbsencesRetardsAutreBase(const std::string& nomFichier);

}  // namespace korvale
