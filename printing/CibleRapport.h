// Where a report's pages go: a print target supplies the page geometry of its
// device, creates the page pictures, converts units for its device and does
// the final output. It also keeps the documents of the run: the pages are
// grouped into named documents and the page header shows the page number
// within the current document.
//
// TCibleRapport is the abstract target; the printer target derives from it.
// Its options are made by the concrete target and handed to the base (a
// constructor cannot reach its subclass's virtuals). The target is created
// after its report and freed before it.
// Main thread only.
#pragma once

#include "database/xi/TableauIndices.h"
#include "toolkit/print/ModeImprimante.h"
#include "toolkit/ui/Graphics.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvale {

class TConvertisseurUnitesImp;
class TMetafile;
class TMetafileCanvas;
class TOptionsCible;
class TOptionsCibleImprimante;
class TProprietes;
class TRapport;

// The documents of a run, each the sorted numbers of its pages and a name that
// can serve as a file name.
class TListeDocuments {
 public:
  class TDocument : public TTableauIndices {
   public:
    TDocument() : TTableauIndices(16) {}
    std::string Nom;
  };

  TListeDocuments() = default;
  ~TListeDocuments() { Vider(); }
  TListeDocuments(const TListeDocuments&) = delete;
  TListeDocuments& operator=(const TListeDocuments&) = delete;

  void Vider();
  // A new last document. Its name is nom trimmed, or the translation of
  // "ImpressionMecanismeDocumentSansNom" when blank, made a bare US-ASCII file
  // name (NettoyerNomFichier).
  void AjouterDocument(const std::string& nom);
  // Records the page in the last document (once); it becomes the last page.
  void AjouterPage(int32_t page);
  int32_t DonnerNombrePagesDocument() const;

  int32_t DonnerNombre() const { return static_cast<int32_t>(documents_.size()); }
  const TDocument& DonnerDocument(int32_t i) const { return *documents_.at(i); }
  int32_t PremierePage() const { return premierePage_; }
  int32_t DernierePage() const { return dernierePage_; }

 private:
  std::vector<TDocument*> documents_;  // owned (Free)
  int32_t premierePage_ = 0;
  int32_t dernierePage_ = 0;
};

class TCibleRapport {
 public:
  TCibleRapport(TRapport* rapport, std::unique_ptr<TOptionsCible> options);
  virtual ~TCibleRapport();
  TCibleRapport(const TCibleRapport&) = delete;
  TCibleRapport& operator=(const TCibleRapport&) = delete;

  // Physical size of the sheet, device pixels.
  virtual TSize DonnerTaillePage() = 0;
  // Puts back the device settings Preparer changed.
  virtual void Restaurer() = 0;
  // Printable size of the sheet, device pixels.
  virtual TSize DonnerTailleImprimable() = 0;
  // A page is finished: it joins the current document (the first document is
  // named by the current printable).
  virtual void DebutPage(int32_t page);
  virtual void LireOptions(TProprietes& proprietes);
  virtual void EcrireOptions(TProprietes& proprietes);
  virtual std::unique_ptr<TConvertisseurUnitesImp> CreerConvertisseur() = 0;
  // A new page picture and a canvas recording into it.
  virtual void CreerPage(std::unique_ptr<TMetafile>& image, std::unique_ptr<TMetafileCanvas>& canevas) = 0;
  virtual void Preparer() = 0;
  virtual void Lancer();
  virtual void Terminer();
  virtual bool Imprimer() = 0;

  TRapport* DonnerRapport() const { return rapport_; }
  TOptionsCible& DonnerOptions() const { return *options_; }
  TListeDocuments& DonnerDocuments() { return documents_; }

 protected:
  TRapport* rapport_;

 private:
  std::unique_ptr<TOptionsCible> options_;
  TListeDocuments documents_;
};

// The target of the system: the global printer (LumPrinter()). Its pages are
// built as metafiles at the printer's resolution, then replayed on the printer
// as one job titled "<product> - <title>". Preparer applies the options and the
// report's orientation to the printer after saving its settings; Restaurer
// puts them back only on the printer they were taken from (a printer changed
// meanwhile keeps its own). The job is aborted on any failure once begun, and
// the report ends (Terminer) on every path.
class TCibleRapportImprimante : public TCibleRapport {
 public:
  explicit TCibleRapportImprimante(TRapport* rapport);
  ~TCibleRapportImprimante() override;

  TSize DonnerTaillePage() override;
  void Restaurer() override;
  TSize DonnerTailleImprimable() override;
  std::unique_ptr<TConvertisseurUnitesImp> CreerConvertisseur() override;
  void CreerPage(std::unique_ptr<TMetafile>& image, std::unique_ptr<TMetafileCanvas>& canevas) override;
  void Preparer() override;
  bool Imprimer() override;
  // True when the user refuses a print of nombrePages pages (asked only when
  // the options want a confirmation above their threshold).
  bool ConfirmerImpression(int32_t nombrePages);

  TOptionsCibleImprimante& DonnerOptionsImprimante() const;
  bool AModeSauve() const { return modeSauve_.has_value(); }

 private:
  std::optional<TModeImprimante> modeSauve_;
};

}  // namespace korvale
