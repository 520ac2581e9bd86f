#pragma once
// Small XML documents loaded or built as trees (libxml2's tree API): the saved import and export
// formats, the competence referential. `TUtilitaireXML` is the one loader of such documents from
// a file, with its error reporting, and the maker of a new document with its root element.
//
// Files come from outside and are not trusted: the parser uses no network, loads no DTD and
// substitutes no entity; a document declaring an entity, or larger than
// `TUtilitaireXML::TAILLE_MAXIMALE`, is refused and nothing is loaded, as is one past the byte
// scan's bounds (`LimitesXmlParDefaut`, foundation/text/BornesXml.h: attributes of one element,
// depth, attributes or entities declared in a document type), refused before the parser runs. Failures are answered as
// `TErreurStatut` objects (code 132: error, traced and shown), never raised. Texts handed in and
// out are Windows-1252; the document holds UTF-8. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/objects/FormatSerialisation.h"
#include "foundation/system/ErreurStatut.h"

struct _xmlDoc;
struct _xmlNode;

namespace korvale {

class TCustomTraceur;

// A document and its parse options; it owns the libxml2 tree.
class TDocumentXML {
 public:
  TDocumentXML();
  ~TDocumentXML();
  TDocumentXML(const TDocumentXML&) = delete;
  TDocumentXML& operator=(const TDocumentXML&) = delete;

  _xmlDoc* Document() const { return document_.get(); }
  _xmlNode* Racine() const;
  bool EstCharge() const { return document_ != nullptr; }
  // Replaces the tree (taken over).
  void Remplacer(_xmlDoc* document);
  // Written with the declaration "standalone" when `Autonome`; false when the file cannot be
  // written.
  bool Enregistrer(const std::string& chemin) const;

  int32_t OptionsAnalyse = 0;  // libxml2 parse options
  bool Autonome = false;

 private:
  struct TLiberer {
    void operator()(_xmlDoc* d) const;
  };
  std::unique_ptr<_xmlDoc, TLiberer> document_;
};

class TUtilitaireXML {
 public:
  TUtilitaireXML() = delete;
  static constexpr uint64_t TAILLE_MAXIMALE = 16u << 20;
  static constexpr TypeStatutErreur STATUT_ERREUR = 132, STATUT_INITIALISATION = 68;

  // Nil, or when the file does not exist a status naming it.
  static TErreurStatut* VerifierFichier(const std::string& nomFichier);
  // Sets the parse options to none but the safe ones (no validation, no external resolution, no
  // network, no entity substitution, blanks dropped).
  static TErreurStatut* InitialiserDocument(TDocumentXML& document);
  // Loads the file into `document` (left untouched on failure); the trace, when given, gets the
  // failure's lines.
  static TErreurStatut* ChargerFichier(const std::string& nomFichier, TDocumentXML& document, TCustomTraceur* traceur);
  // A new empty document of that version and encoding, whose document element is a new element
  // `racine`, answered.
  static _xmlNode* CreerDocument(TDocumentXML& document, const std::string& racine, const std::string& version,
                                 const std::string& encodage);
  // One line through the trace, when there is one.
  static void Tracer(const std::string& texte, TCustomTraceur* traceur);
};

// The serialisation mode of documents built for export: it writes as the complete mode does
// and reads nothing (a document is never read back through it).
class TFSExportXML : public TFSComplet {
  KORVALE_CLASSE(TFSExportXML, TFSComplet)
  using TFSComplet::Ecrire;
  using TFSComplet::Lire;
  void Lire(IInterface*, IFormatter&) const override {}

 private:
  TFSExportXML() = default;
  template <class T>
  friend const T* Mode();
};

// Start-up of the unit: makes TFSExportXML known by name.
void InitialiserFSExportXML();

}  // namespace korvale
