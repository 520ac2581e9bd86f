#pragma once
// The product's SCONET import base: the generic SCONET base with the file window, the work
// tables of the correspondence steps around the whole import, and the five tables that act
// around their transfer.
//
// - `Importer` runs inside one base modification bracket (the clients get the notices once it
//   closes) with the importers' working tables (`DivisionsARapprocher`, `GroupesARapprocher`...),
//   `ElevesARapprocher` and the class-change tables made before and freed after, also when an
//   exception goes through.
// - The five tables are one template over a table of data (`TablesSconetKOR`): the record class,
//   the transfer order (an index on one field: "D" class rows before "G" group rows; non-legal
//   contacts, then legal guardians 1, then 2) and the step after the transfer.
// - A division or group correspondence window answered "cancel" stops the transfer with a
//   cancellation status (16), which the import reports as a failure.
// Main thread only.
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "exchange/national/BaseDbXMLSconet.h"

namespace korvale {

class TBaseDbXMLSconetKOR;

enum class TApresTransfertSconet : uint8_t {
  Divisions,         // unknown divisions: the correspondence window (classes)
  Groupes,           // unknown groups: the correspondence window (groups)
  Eleves,            // unknown students: the student correspondence window
  StructuresEleves,  // class and group changes: the class-change window
  ResponsablesEleves,
};

struct TDescriptionTableSconetKOR {
  const char* Classe;       // record class without the prefix
  const char* NomIndex;     // transfer order, none: record order
  const char* ProprieteIndex;
  TApresTransfertSconet Apres;
};
const std::vector<TDescriptionTableSconetKOR>& TablesSconetKOR();

// The status code of a transfer cancelled by the user.
inline constexpr TypeStatutErreur kStatutAnnule = 16;

// The correspondence window (`genre`, `source`) over the entities of work table `tableTravail`,
// when it holds any, shown with `options` as the import's options; "cancel" is a status 16.
TErreurStatut* RapprocherEntitesImport(int32_t tableTravail, uint8_t genre, uint8_t source, uint8_t options);

// The work tables of an XML import for its whole run (the importers' working tables, the class
// changes, and with `eleves` the students to match), freed when it goes.
struct TTablesTravailImport {
  explicit TTablesTravailImport(bool eleves);
  ~TTablesTravailImport();
  TTablesTravailImport(const TTablesTravailImport&) = delete;
  TTablesTravailImport& operator=(const TTablesTravailImport&) = delete;

 private:
  bool eleves_;
};

class TTableDbXMLSconetKOR : public TTableDbXML {
  KORVALE_CLASSE(TTableDbXMLSconetKOR, TTableDbXML)
  TTableDbXMLSconetKOR(const TClasseArticleSconet& classe, TBaseDbXMLSconetKOR& base,
                       const TDescriptionTableSconetKOR& description);
  TErreurStatut* AvantTransfert() override;
  TErreurStatut* ApresTransfert() override;
  int32_t DonnerIndexTransfert() override { return indexTransfert_; }
  const TDescriptionTableSconetKOR& Description;
  uint32_t Sequence = 0;  // numbering of the entities the transfer adds, from 0 for each transfer

 private:
  int32_t indexTransfert_ = 0;
};

class TBaseDbXMLSconetKOR : public TBaseDbXMLSconet {
  KORVALE_CLASSE(TBaseDbXMLSconetKOR, TBaseDbXMLSconet)
  // `dossierDonnees`: the server's data folder (archives are unpacked under it).
  explicit TBaseDbXMLSconetKOR(std::string dossierDonnees = {});

  // The file window over the files; the trace flag goes to its hidden box, then off.
  bool ChoisirFichiers(std::vector<std::unique_ptr<TFichierXML>>& fichiers, const std::string& dossier) override;
  bool DoitTransferer() override { return true; }
  bool PeutImporter() override { return true; }
  TErreurStatut* ApresTransfertReussi() override { return nullptr; }
  TTableDbXML* AdapterDefinitionTable(const TClasseArticleSconet& classe) override;
  void Importer(bool& annule) override;
  // Besides the one-school check: every student's ELENOET and every option's number is a number,
  // else the file set is refused naming the record, before anything is written.
  TErreurStatut* VerifierAvantTransfert() override;
  // The transfer with the wait window shown, its gauge over the records that move it.
  TErreurStatut* TransfererVersBase() override;
  // After every table: the students created with a leaving date and no class change leave their
  // memberships at that date; guardian records no current student points to are deleted, the
  // second-guardian marks of records holding both persons cleared, then identical guardian
  // records merged (their students keep the first).
  TErreurStatut* TerminerTransfert() override;

  // Students the import created with a leaving date and no class change.
  void AjouterEleveSorti(uint32_t eleve) { elevesSortis_.insert(eleve); }
  void RetirerEleveSorti(uint32_t eleve) { elevesSortis_.erase(eleve); }
  const std::set<uint32_t>& ElevesSortis() const { return elevesSortis_; }

 private:
  std::string dossierDonnees_;
  std::set<uint32_t> elevesSortis_;
};

// The group changes of the students the structures file placed (`GroupesElevesImportes`): each
// leaves its groups of the year that the file knows and it is no longer in, and joins the ones
// it is not yet in; a student the import created as a leaver gets no change that only joins.
void RapprocherGroupesEleves(const TBaseDbXMLSconetKOR& base);

// After the guardian links: person 2 of every record whose legal guardian 1 the import wrote and
// whose legal guardian 2 it did not is emptied; then the marks of records with both persons are
// cleared.
void EffacerSecondsResponsablesRetires();

// A number of 0 to 2147483647 in digits (no sign), blanks and line breaks around it allowed.
bool EstNombreSconet(const std::string& texte);

// The SCONET command of the server's main window: the import; unless the file window was left,
// the base is saved (`enregistrer`) and the import recorded in the base information journal
// (SCONET family, code "0"; "-1:0" when it ended on a failure, a cancelled correspondence window
// included: what was converted before stays in the base, so it is saved, but not as a success).
// True when the base may have changed.
bool ExecuterImportSconet(const std::string& dossierDonnees, const std::function<bool()>& enregistrer);

}  // namespace korvale
