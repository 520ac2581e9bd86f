#pragma once
// The XML documents by which the web servers send back what their users entered: parsing, and
// the readers of their elements.
//
// A document is parsed by libxml2 into a tree, with no DTD loaded, no entity substituted and
// nothing fetched from the network; a document that declares a DOCTYPE (internal or external) is
// refused, as is one larger than a request frame, and one that holds more than a real request
// does (`LimitesDocumentXml`: 500,000 elements, 64 attributes on one element, 64 levels), found
// by a scan of its bytes before the parser runs (whose duplicate-attribute check alone would
// take minutes over one element of 200,000 attributes, and whose defaulting of the attributes a
// DOCTYPE declares as long); the refusal names the bound, its figure and its line. The web servers send the document as
// Windows-1252 text; it is converted to UTF-8 and parsed as such, whatever its declaration says,
// and every text read from it comes back in Windows-1252.
//
// Conventions of the documents:
//  - a value element: named after the value, attribute "T" the type code (missing: 0), the value
//    as text content;
//  - a reference element: named after the entity or its role, "N" the ident of the record;
//  - a record element of a list: "N" (an ident, or a temporary number of a record the document
//    creates), "E" (1 create, 2 modify, 3 delete, anything else nothing), "G" (kind), "L" (text).
//
// Readers answer std::nullopt when they fail (element absent, value not convertible). A value
// element whose "T" is not the expected code reads as present and empty: 0, false, "".
//
// Thread-safety: main thread only, like the requests that use them.
#include <libxml/tree.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/objects/Crochets.h"
#include "foundation/text/BornesXml.h"
#include "foundation/system/DateHeure.h"

namespace korvale::web {

// A document that cannot be taken (the message names the reason, never the content).
KORVALE_EXCEPTION(EExceptionDocumentXml, Exception);

using TElementXml = const xmlNode*;

// The largest document taken: a request frame's payload.
inline constexpr size_t TailleMaximaleDocumentXml = 16u * 1024u * 1024u;
// What a request of the web servers holds at most: a few thousand records of a few attributes
// ("N", "E", "G", "L", "T"), some levels deep, and never a document type.
inline constexpr TLimitesXml LimitesDocumentXml{500'000, 64, 64, 0, true};

// A parsed document, freed with the object.
class TDocumentXml {
 public:
  TDocumentXml() = default;
  // Parses `texte` (Windows-1252); raises EExceptionDocumentXml when it does not parse, is too
  // large or carries a DOCTYPE.
  explicit TDocumentXml(std::string_view texte);
  // The document element; null when there is none.
  TElementXml Racine() const;

 private:
  struct TLiberer {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
  };
  std::unique_ptr<xmlDoc, TLiberer> doc_;
};

// ---- Walks and children ----------------------------------------------------------------------
// The child elements of `noeud` (only those named `nom` when it is not empty), in document order,
// each with its rank among those called, until `traiter` answers non-zero; answers that value, 0
// when all ran or when `noeud` is null.
int32_t ParcourirNoeudsXml(TElementXml noeud, std::string_view nom,
                           const std::function<int32_t(TElementXml, int32_t)>& traiter);
int32_t CompterNoeudsXml(TElementXml noeud, std::string_view nom);
bool ExisteNoeudXml(TElementXml noeud, std::string_view nom);
// The first child element named `nom`, `noeud` itself when `nom` is empty; null when none.
TElementXml ChercherNoeudXml(TElementXml noeud, std::string_view nom);

// ---- Attributes ------------------------------------------------------------------------------
// The attribute's text on the child `nom` (on the element itself when `nom` is empty), in
// Windows-1252; an absent attribute is the empty text; nullopt when the child is absent.
std::optional<std::string> LireAttributXml(TElementXml element, std::string_view attribut, std::string_view nom = {});
// An attribute as an integer: a 64-bit decimal conversion whose failure gives 0, kept as 32 bits.
std::optional<int32_t> LireAttributEntier(TElementXml element, std::string_view attribut, std::string_view nom = {});
std::optional<int32_t> LireNumero(TElementXml element, std::string_view nom = {});     // "N"
std::optional<int32_t> LireGenre(TElementXml element, std::string_view nom = {});      // "G"
std::optional<int32_t> LireTypeValeur(TElementXml element, std::string_view nom = {});  // "T"
// "E": kept only when 1 to 3, else 0.
std::optional<uint8_t> LireEtat(TElementXml element, std::string_view nom = {});
// "L", every line feed turned into CR LF.
std::optional<std::string> LireLibelle(TElementXml element, std::string_view nom = {});
// Sets "N" of the child `nom` (of the element itself when empty) when that element exists.
void EcrireNumero(xmlNode* element, std::string_view nom, int32_t valeur);

// ---- Typed values ----------------------------------------------------------------------------
enum TTypeValeurXml : int32_t {
  TypeEntier = 1, TypeBooleen = 2, TypeChaine = 3, TypeDateHeure = 7, TypeEnsemble = 8,
  TypeNote = 10, TypeOctet = 14,
};
// The text of the value element `nom`: nullopt when it is absent; empty when its "T" is not
// `type`; else its text content with CR LF and lone CR made LF, then every LF made CR LF.
std::optional<std::string> LireValeurTypee(TElementXml element, std::string_view nom, int32_t type);
std::optional<uint32_t> LireEntier(TElementXml element, std::string_view nom);   // 0 when not a number
std::optional<bool> LireBooleen(TElementXml element, std::string_view nom);      // "1" or "TRUE", any case
std::optional<std::string> LireChaine(TElementXml element, std::string_view nom);
// "d/m/y" or "d.m.y", optionally followed by a blank and "h:m:s"; nullopt when not a date.
std::optional<TDateTime> LireDateHeure(TElementXml element, std::string_view nom);
// A string of "0" and "1": position i (1 to 52) at "1" puts member i (bit i) in the set.
std::optional<uint64_t> LireEnsemble(TElementXml element, std::string_view nom);
// A grade written with a comma; the empty text is 0xFFFE (no grade); nullopt when not a grade.
std::optional<uint16_t> LireNote(TElementXml element, std::string_view nom);
std::optional<uint8_t> LireOctet(TElementXml element, std::string_view nom);    // 0 when not a number

// ---- References ------------------------------------------------------------------------------
// An entity that documents name by ident: its default element and its lookup by ident (the record
// number, 0 when the ident designates no record).
struct TEntiteXml {
  const char* elementParDefaut;
  uint32_t (*rechercher)(uint32_t ident);
};
// Marks the entity's default element as the one to read.
inline constexpr std::string_view NomParDefaut = "\x01";
struct TReferenceXml {
  bool lu = false;         // the "N" was read
  uint32_t reference = 0;  // the record, 0 for none
};
// "N" of the child `nom` (of the child named by the entity's default element with NomParDefaut,
// of the element itself when `nom` is empty), turned into a record by the entity's lookup.
TReferenceXml LireReference(const TEntiteXml& entite, TElementXml element, std::string_view nom = NomParDefaut);


// The entities of the web inputs.
namespace entites {
extern const TEntiteXml Eleve, Professeur, Responsable, MaitreDeStage, Agent, Periode, Service, Classe,
    Cours, Devoir, Orientation, Specialite, Option, Actualite, CahierDeTextes, PieceJointe, TravailAFaire,
    Categorie, ObjetDossier, Modele, Absence, Retard, Punition, Infirmerie, Appreciation, InfoMedicale,
    Stage, Pilier, Competence;
}

// ---- Temporary numbers -----------------------------------------------------------------------
// The pairs (temporary number, ident) of the records a document creates, so that its other
// elements may name them before they exist.
class TCorrespondances {
 public:
  void Ajouter(int32_t temporaire, int32_t ident) { paires_.push_back({temporaire, ident}); }
  bool EstVide() const { return paires_.empty(); }
  void Liberer() { paires_.clear(); }
  // Every descendant element of `parent`, depth first in document order, whose own "N" reads
  // and equals a temporary number gets the ident of the last pair of that number.
  void RemplacerNumeros(xmlNode* parent) const;

 private:
  struct TPaire {
    int32_t temporaire, ident;
  };
  std::vector<TPaire> paires_;
};

}  // namespace korvale::web
