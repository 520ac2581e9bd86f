#pragma once
// The column import machinery: an importer declares named fields; a source delivers records
// whose values are addressed by column names; a correspondence says which column feeds which
// field; a run reads the source record by record, fills the fields, hands each record to the
// importer and gathers the per-record errors into one report.
// - Fields may be grouped into sets ("ensembles de champs") imported all or nothing; a field
//   in a set has a dotted complete name ("RESPONSABLE1.RESP1CIV").
// - An importer owns its declared fields, a set owns its fields; a correspondence only refers
//   to fields and must not outlive the importer whose fields it maps.
// - Importers are made by `TImport::Creer<T>(...)`, which declares the fields once the object
//   stands (a C++ constructor cannot reach the subclass's `DeclarerChamps`).
// - Texts are Windows-1252 bytes. Single-threaded: the thread that drives the import.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/objects/Exception.h"

namespace korvale {

class TProprietes;

// The line end of the import's messages.
inline constexpr const char* FinLigneImport = "\r\n";
class TCorrespondanceImport;
class TChampImportExportComposite;

// Every error of an import that only concerns the current record or value.
KORVALE_EXCEPTION(EExceptionImportExport, Exception);

// A message and its detail lines.
class ERapportErreurImportExport : public EExceptionImportExport {
  KORVALE_CLASSE(ERapportErreurImportExport, EExceptionImportExport)
  explicit ERapportErreurImportExport(std::string message = {}, std::vector<std::string> lignes = {})
      : EExceptionImportExport(std::move(message)), Lignes(std::move(lignes)) {}
  std::vector<std::string> Lignes;
};

// The mapping breaks the fields' constraints; `NbErreurs` counts the problems.
class ERapportErreurCorrespondance : public ERapportErreurImportExport {
  KORVALE_CLASSE(ERapportErreurCorrespondance, ERapportErreurImportExport)
  explicit ERapportErreurCorrespondance(std::string message = {}, std::vector<std::string> lignes = {},
                                        int32_t nbErreurs = 0)
      : ERapportErreurImportExport(std::move(message), std::move(lignes)), NbErreurs(nbErreurs) {}
  int32_t NbErreurs = 0;
};

// One field of an importer. `Importer` parses and stores a text (mode 1 corrects a faulty
// value silently, mode 0 raises each correction), `Vider` puts the default back, `EstVide`
// tells whether the value equals the default, `Exporter` gives the value as text.
class TChampImportExport {
 public:
  TChampImportExport(std::string nom, bool obligatoire, std::string titreColonne, std::string libelle);
  virtual ~TChampImportExport() = default;
  TChampImportExport(const TChampImportExport&) = delete;
  TChampImportExport& operator=(const TChampImportExport&) = delete;

  std::string Nom;
  bool Obligatoire = false;
  std::string TitreColonne;
  std::string Libelle;
  std::vector<std::string> Chemin;  // submenu captions, outermost first
  TChampImportExportComposite* Ensemble = nullptr;

  // The field is fed by a column; when it is not, `nbNonSpecifies` (when given) grows by one.
  virtual bool EstSpecifie(const TCorrespondanceImport& correspondance, int32_t* nbNonSpecifies = nullptr,
                           std::vector<std::string>* rapport = nullptr) const;
  virtual void Importer(const std::string& valeur, uint8_t mode) = 0;
  virtual void Vider() = 0;
  virtual bool EstVide() const = 0;
  // Inserts the submenu path in front of the list (outermost first once complete).
  virtual void DonnerChemin(std::vector<std::string>& liste) const;
  virtual bool EstObligatoireManquant(const TCorrespondanceImport& correspondance) const;
  virtual void Exporter(std::string& texte) const = 0;
  virtual bool EstEnsemble() const { return false; }

  std::string DonnerNomComplet() const;
  void DefinirChemin(std::vector<std::string> chemin) { Chemin = std::move(chemin); }
  bool EstDansEnsemble() const { return Ensemble != nullptr; }
  // `VerifierComplet` of the owning set (true outside a set).
  bool VerifierEnsemble(std::string* message) const;
  bool EstObligatoireEnChaine() const;

  // Whether real numbers are read with the program's global format, or with the number
  // settings of the given locale (0x0400: the system default, which is the process's regional
  // settings here).
  static void DefinirFormatNombres(bool utiliserFormatGlobal, int32_t locale);
  // The decimal separator that format gives.
  static char SeparateurDecimalImport();
};

// A set of fields, imported all or nothing.
class TChampImportExportComposite : public TChampImportExport {
 public:
  TChampImportExportComposite(std::string nom, std::vector<std::unique_ptr<TChampImportExport>> sousChamps,
                              bool obligatoire);
  bool AfficherLibelle = false;

  bool EstSpecifie(const TCorrespondanceImport& correspondance, int32_t* nbNonSpecifies = nullptr,
                   std::vector<std::string>* rapport = nullptr) const override;
  void Importer(const std::string&, uint8_t) override {}
  void Vider() override {}
  bool EstVide() const override { return false; }
  void DonnerChemin(std::vector<std::string>& liste) const override;
  void Exporter(std::string&) const override {}
  bool EstEnsemble() const override { return true; }

  int32_t NombreSousChamps() const { return static_cast<int32_t>(sousChamps_.size()); }
  TChampImportExport* SousChamp(int32_t i) const { return sousChamps_.at(static_cast<size_t>(i)).get(); }
  TChampImportExport* TrouverSousChamp(const std::vector<std::string>& parties) const;
  bool UnSousChampSpecifie(const TCorrespondanceImport& correspondance) const;
  void ViderSousChamps();
  bool VerifierComplet(std::string* message) const;
  void ViderSiIncomplet();

 private:
  std::vector<std::unique_ptr<TChampImportExport>> sousChamps_;
};

using TListeChamps = std::vector<std::unique_ptr<TChampImportExport>>;

class TOutilManipulationChamps {
 public:
  TOutilManipulationChamps() = delete;
  // A name without "." is looked up among the fields ignoring case; a dotted name follows
  // the sets. A dotted name whose first part is a plain field raises EExceptionImportExport.
  static TChampImportExport* TrouverChamp(const TListeChamps& champs, const std::string& nom);
  static TChampImportExport* TrouverChampParParties(const TListeChamps& champs,
                                                    const std::vector<std::string>& parties);
};

// Which column feeds which field. Columns are kept sorted and unique, compared ignoring case;
// a field is fed by at most one column.
class TCorrespondanceImport {
 public:
  uint8_t ModeCorrection = 1;

  void Vider() { colonnes_.clear(); }
  int32_t Nombre() const { return static_cast<int32_t>(colonnes_.size()); }
  const std::string& NomColonne(int32_t i) const { return colonnes_.at(static_cast<size_t>(i)).Nom; }
  TChampImportExport* ChampDe(const std::string& nomColonne) const;
  std::string NomColonneDe(const TChampImportExport* champ) const;
  bool EstAssocie(const TChampImportExport* champ) const { return !NomColonneDe(champ).empty(); }
  // The field leaves any other column that held it; the column is added when new.
  void Associer(const std::string& nomColonne, TChampImportExport* champ);
  // False when the column feeds no field; a field's error becomes
  // "Champ <colonne> importé incorrect : <message>".
  bool ImporterValeur(const std::string& nomColonne, const std::string& valeur);
  void VerifierEnsembles(std::vector<std::string>& rapport, int32_t& nbErreurs) const;
  // One string value per column (every column must have a field): its field's complete name.
  void Enregistrer(TProprietes& proprietes) const;

 private:
  struct TColonne {
    std::string Nom;
    TChampImportExport* Champ = nullptr;
  };
  std::pair<size_t, bool> Trouver(const std::string& nom) const;
  std::vector<TColonne> colonnes_;
};

// A source of records.
class TSourceImport {
 public:
  virtual ~TSourceImport() = default;
  // Reads the next record and imports each of its values into the mapped field.
  virtual void LireEnregistrement(TCorrespondanceImport& correspondance) = 0;
  virtual void Initialiser() = 0;
  virtual bool ResteDesDonnees() = 0;
  // The 1-based place in the source of the last record read (0: unknown); the run's report
  // names it in front of each rejected record's message.
  virtual int32_t DonnerLigneEnregistrement() const { return 0; }
};

// An importer.
class TImport {
 public:
  virtual ~TImport() = default;
  TImport(const TImport&) = delete;
  TImport& operator=(const TImport&) = delete;

  // Makes an importer and declares its fields.
  template <class T, class... A>
  static std::unique_ptr<T> Creer(A&&... arguments) {
    std::unique_ptr<T> import(new T(std::forward<A>(arguments)...));
    import->DeclarerChamps();
    return import;
  }

  virtual void AvantImport() = 0;
  virtual void ApresImport() = 0;
  virtual void DeclarerChamps() = 0;
  virtual void ImporterLigne(int32_t rang, TCorrespondanceImport& correspondance) = 0;
  virtual void TerminerImport(TCorrespondanceImport& correspondance) = 0;
  // Raises ERapportErreurCorrespondance when the mapping breaks a constraint.
  virtual void VerifierCorrespondance(const TCorrespondanceImport& correspondance);
  virtual TChampImportExport* TrouverChamp(const std::string& nom) const;
  // A new correspondence in place of the given one, mapped from the string values of the tree.
  virtual void ChargerCorrespondance(std::unique_ptr<TCorrespondanceImport>& correspondance,
                                     const TProprietes* proprietes) const;

  void AjouterChamp(std::unique_ptr<TChampImportExport> champ);
  int32_t NombreChamps() const { return static_cast<int32_t>(champs_.size()); }
  TChampImportExport* Champ(int32_t i) const { return champs_.at(static_cast<size_t>(i)).get(); }
  std::unique_ptr<TChampImportExport> ExtraireChamp(const std::string& nom);
  void ViderChamps();
  void ViderEnsemblesIncomplets();
  // The run: answers the number of records imported; rejected records end in one
  // ERapportErreurImportExport raised after the last record.
  int32_t Importer(TSourceImport& source, TCorrespondanceImport& correspondance);

 protected:
  TImport() = default;
  const TListeChamps& Champs() const { return champs_; }

 private:
  TListeChamps champs_;
};

}  // namespace korvale
