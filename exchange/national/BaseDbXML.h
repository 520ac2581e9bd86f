#pragma once
// BaseDbXML: the small in-memory base an XML import reads its files into, one table per kind of
// XML record, and what the record reader (`TDbXMLReader`) asks of it.
//
// - A record class is a `TClasseArticleDbXML`: one object per class (the class-level operations
//   of the record family): its name, the elements it answers to (`DeclarerAssociations`), the XML
//   names of its fields (`DeclarerChamps`) and the making of its records.
// - A record (`TArticleDbXML`) is made by the reader when its element starts, tied to the record
//   of the enclosing element (`LierAuParent`), inserted into its table, then given its fields one
//   by one (`Convertir`, then `Modifier` on the table) and told when its element ends
//   (`ApresLecture`). Records are owned by their table once inserted.
// - The base (`TBaseDbXML`) finds a table by record class (`DonnerTable`), keeps the trace lines
//   (only with `AvecTraces`), and moves the wait window's progress (`AvancerProgression`).
//
// Statuses are `TErreurStatut` objects (none for success), owned by the caller: code bits 4 error,
// 8 warning, 16 cancellation, 64 traced, 128 traced and shown. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "database/objects/TableBase.h"
#include "foundation/objects/Objet.h"
#include "foundation/system/DateHeure.h"
#include "foundation/system/ErreurStatut.h"

namespace korvale {

class TDbXMLReader;
class TArticleDbXML;
class TBaseDbXML;
class TTableDbXML;

// Status codes of the XML imports.
constexpr TypeStatutErreur kStatutErreur = 4;
constexpr TypeStatutErreur kStatutErreurTracee = 68;
constexpr TypeStatutErreur kStatutAvertissementTrace = 72;
constexpr TypeStatutErreur kStatutErreurAffichee = 132;
constexpr TypeStatutErreur kStatutAvertissementAffiche = 136;
// A new status (owned by the caller).
TErreurStatut* CreerStatut(const std::string& message, TypeStatutErreur code);

// The class-level operations of one record class.
class TClasseArticleDbXML {
 public:
  virtual ~TClasseArticleDbXML() = default;
  virtual std::string Nom() const = 0;
  virtual TArticleDbXML* CreerArticle() const = 0;
  virtual void DeclarerAssociations(TDbXMLReader&) const {}
  virtual void DeclarerChamps(TDbXMLReader&) const {}
  // The key: the field searched by `TConversionBaseDbXML::TrouverArticle` and the number of its
  // index in the table (0: no key).
  virtual int32_t ChampCle() const { return 0; }
  virtual int32_t IndexCle() const { return 0; }
  // Defines the class's indexes on a new table, after "NumeroArticleTableXi" (index 1).
  virtual void DeclarerIndex(TTableDbXML&) const {}
  // The class a product class stands for (itself by default): tables are found by it, so the
  // product's record classes take the place of the family's in links and look-ups.
  virtual const TClasseArticleDbXML* Origine() const { return this; }
};

class TArticleDbXML : public TObject {
  KORVALE_CLASSE(TArticleDbXML, TObject)
  explicit TArticleDbXML(const TClasseArticleDbXML& classe) : Classe(classe) {}

  virtual TErreurStatut* LierAuParent() { return nullptr; }
  virtual void AffecterNoeudRacine(const std::string&) {}
  // Stores the text of field `champ` (1 to n) by the field's type.
  virtual TErreurStatut* Convertir(int32_t champ, const std::string& texte) = 0;
  virtual TErreurStatut* ApresLecture() { return nullptr; }
  // Makes the school record from this one (the product's record classes).
  virtual TErreurStatut* TransfererDansBase() { return nullptr; }
  // The status (72) a product record gives when it cannot write its school record.
  TErreurStatut* ErreurTransfert(const std::string& detail) const;
  // The text of a field as its indexes compare it (field 0: `NumeroArticleTableXi`).
  virtual std::string DonnerTexteChamp(int32_t champ) const {
    return champ == 0 ? std::to_string(NumeroArticleTableXi) : std::string();
  }
  // The key field's text.
  std::string DonnerCle() const { return DonnerTexteChamp(Classe.ChampCle()); }

  const TClasseArticleDbXML& Classe;
  TArticleDbXML* Parent = nullptr;  // the record of the enclosing element while reading
  TBaseDbXML* Base = nullptr;
  uint32_t NumeroArticleTableXi = 0;  // the school-base record made from this one
  int32_t Ligne = -1;  // the row of its table, once inserted
};

// A table of records: a table of the object database that belongs to no base and is never
// saved, one row per record in record order. Its columns are the record object and, for each
// index, the text of the index's field, which `Inserer` and `Modifier` write (and the transfer
// after each record); each index is an index of the object database over its column.
class TTableDbXML : public TObject {
  KORVALE_CLASSE(TTableDbXML, TObject)
  // Index 1 is "NumeroArticleTableXi" (field 0); the class's own indexes follow it.
  TTableDbXML(const TClasseArticleDbXML& classe, TBaseDbXML& base);
  ~TTableDbXML() override;

  // Indexes: a name and the field whose text orders the records (record order among equals).
  // Declared before the first record (the storage is made then); a later one raises
  // std::logic_error.
  int32_t DefinirIndex(const std::string& nom, int32_t champ);
  int32_t NumeroIndex(const std::string& nom) const;
  // The records whose field of index `index` reads `cle`, in record order (none for index 0
  // or an unknown one).
  std::vector<TArticleDbXML*> Chercher(int32_t index, const std::string& cle) const;

  // Takes the record in; a refusal is a status (the record then stays the caller's).
  virtual TErreurStatut* Inserer(TArticleDbXML* article);
  // Writes a changed record's index texts back.
  virtual TErreurStatut* Modifier(TArticleDbXML* article);

  // The transfer of the table's records into the school base: `Transferer` walks the records in
  // the order of `DonnerIndexTransfert` (0: record order), calling each one's
  // `TransfererDansBase`. A warning is traced (and remembered when not shown); an error stops
  // the walk and is the result; with only unshown warnings the result is the warning (136)
  // "TableImporExportWarningTransfertVersLUM". A cancellation of `ApresTransfert` wins.
  virtual TErreurStatut* AvantTransfert() { return nullptr; }
  virtual TErreurStatut* Transferer();
  virtual TErreurStatut* ApresTransfert() { return nullptr; }
  virtual int32_t DonnerIndexTransfert() { return 0; }
  int32_t Nombre() const;
  // The record of row `i` (0 to Nombre - 1); std::out_of_range otherwise.
  TArticleDbXML* Article(int32_t i) const;

  const TClasseArticleDbXML& Classe;
  TBaseDbXML& Base;

 private:
  struct TIndexDbXML {
    std::string Nom;
    int32_t Champ;
    TIndex* Index = nullptr;
  };
  TTable& Stockage() const;
  void EcrireTextes(int32_t ligne, const TArticleDbXML& article, bool creation) const;
  // The rows of index `index` (1 to n) in its order.
  std::vector<int32_t> LignesDansLOrdre(int32_t index) const;

  mutable TTable* stockage_ = nullptr;
  mutable std::vector<TIndexDbXML> index_;
};

// The wait window as an import moves it: a message, a gauge over a maximum, a trace panel.
class IPatienceImport {
 public:
  virtual ~IPatienceImport() = default;
  virtual void Afficher(bool visible) = 0;
  virtual bool Visible() const = 0;
  // Writes "Fin de traitement", turns the button into "Fermer" and waits until it is pressed.
  virtual void AttendreFermeture() = 0;
  virtual void DefinirMessage(const std::string& texte) = 0;
  virtual void DefinirMaximum(int32_t maximum) = 0;
  virtual int32_t Maximum() const = 0;
  // Clamped to 0 .. Maximum.
  virtual void DefinirPosition(int32_t position) = 0;
  virtual int32_t Position() const = 0;
  virtual void DefinirPourcentage(int32_t pourcentage) = 0;
  virtual void AjouterTrace(const std::string& texte) = 0;
};

// The wait window without a screen (daemon, tests): it keeps what it was told.
class TPatienceImportSansFenetre : public IPatienceImport {
 public:
  void Afficher(bool visible) override { visible_ = visible; }
  bool Visible() const override { return visible_; }
  void AttendreFermeture() override {
    Message = "Fin de traitement";
    ++Attentes;
  }
  int32_t Attentes = 0;
  void DefinirMessage(const std::string& texte) override { Message = texte; }
  void DefinirMaximum(int32_t maximum) override { maximum_ = maximum; }
  int32_t Maximum() const override { return maximum_; }
  void DefinirPosition(int32_t position) override;
  int32_t Position() const override { return position_; }
  void DefinirPourcentage(int32_t pourcentage) override { Pourcentage = pourcentage; }
  void AjouterTrace(const std::string& texte) override { Traces.push_back(texte); }
  std::string Message;
  int32_t Pourcentage = 0;
  std::vector<std::string> Traces;

 private:
  int32_t maximum_ = 100, position_ = 0;
  bool visible_ = false;
};

// One file of an import: its path, whether it is to be read, its root element, and what a file
// of its kind may contain (`DeclarerAssociations`).
class TFichierXML {
 public:
  virtual ~TFichierXML() = default;
  virtual void DeclarerAssociations(TDbXMLReader& lecteur) const = 0;
  // The folder part of the file name, its separator included.
  virtual std::string DonnerDossier() const;
  std::string NomFichier, NomSchema, Racine;
  bool Selectionne = false;
};

// The import base. `Importer` is the whole import: the files chosen (`ChoisirFichiers`) are read
// in the declared order into the tables, checked (`VerifierAvantTransfert`), then the tables are
// walked in their order and each record transferred into the school base. Reading fills only the
// XML tables: a refused or corrupt set of files never reaches the transfer. Without
// `AvecTraces` a success shows nothing and a failure one message box; with it, the lines go to
// the wait window, which waits to be closed.
class TBaseDbXML : public TObject {
  KORVALE_CLASSE(TBaseDbXML, TObject)
  TBaseDbXML() = default;
  ~TBaseDbXML() override;

  // ---- What an import declares and decides ----
  // The files of the import, in reading order.
  virtual std::vector<std::unique_ptr<TFichierXML>> DeclarerFichiers() = 0;
  // The tables, in transfer order (through `AjouterTable`).
  virtual void DeclarerTables() = 0;
  virtual std::string LireDernierDossier() { return {}; }
  virtual void EnregistrerDernierDossier(const std::string&) {}
  virtual void TerminerLecture() {}
  // Marks the files to read; False: cancelled.
  virtual bool ChoisirFichiers(std::vector<std::unique_ptr<TFichierXML>>& fichiers, const std::string& dossier) = 0;
  virtual bool DoitTransferer() = 0;
  virtual bool PeutImporter() = 0;
  virtual TErreurStatut* ApresTransfertReussi() = 0;
  virtual TErreurStatut* VerifierAvantTransfert() { return nullptr; }
  virtual TErreurStatut* TransfererVersBase();
  virtual TErreurStatut* TerminerTransfert() { return nullptr; }
  virtual TErreurStatut* LireFichiers(bool& annule);
  virtual void Importer(bool& annule);

  // The first file whose root element is `racine` (without regard to case), none otherwise.
  TFichierXML* DonnerFichier(const std::string& racine) const;
  const std::vector<std::unique_ptr<TFichierXML>>& Fichiers() const { return fichiers_; }
  // Tables left out of the transfer: with `ClassesRetenues` present, those not in it; else
  // those in `ClassesIgnorees`.
  bool EstTableIgnoree(const TTableDbXML& table) const;
  std::vector<const TClasseArticleDbXML*> ClassesIgnorees;
  std::optional<std::vector<const TClasseArticleDbXML*>> ClassesRetenues;

  // The wait window (the product's; by default one without a screen, owned by the base).
  virtual IPatienceImport& DonnerFichePatience();

  // Adds a table for records of `classe` (the base owns it).
  TTableDbXML* AjouterTable(TTableDbXML* table);
  // The table whose records are of that class, none otherwise.
  TTableDbXML* DonnerTable(const TClasseArticleDbXML* classe) const;
  const std::vector<TTableDbXML*>& Tables() const { return tables_; }

  // Only with `AvecTraces`: the line (prefix "" for kind 0, "WARNING : " for 1, "ERREUR : " for
  // 2, then the text) is kept; when `affiche` and the text differs from the last one shown, it
  // also goes to the wait window's trace panel.
  void Tracer(uint8_t genre, const std::string& texte, bool affiche);
  void TracerLigneVide() { Tracer(0, "", true); }
  // A status of code 64 or more is traced (kind from its error and warning bits, shown with 128).
  void TracerResultat(const TErreurStatut* statut);
  void AvancerProgression();

  bool AvecTraces = false;
  // The last `Importer` ended on an error or a cancellation status (reported to the user).
  bool Echec = false;
  TDateTime DateFichier = 0;
  std::vector<std::string> LignesTrace;

 private:
  std::vector<TTableDbXML*> tables_;
  std::vector<std::unique_ptr<TFichierXML>> fichiers_;
  std::unique_ptr<TPatienceImportSansFenetre> patience_;
  std::string dernierAffiche_;
};

}  // namespace korvale
