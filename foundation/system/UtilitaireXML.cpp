/*
 * Loads, creates and saves XML documents through libxml2, with failures reported as status objects
 * where null means success. `ChargerFichier` checks that the file exists, sets the parse options,
 * limits the size, scans the raw bytes against bounds, parses, and refuses entity declarations.
 * Only a tree that passes all of these reaches `Remplacer`, so a failed load leaves the document's
 * previous tree in place. The document owns its tree, and nodes handed out by `Racine` or
 * `CreerDocument` live only as long as that tree. Names and messages cross between the ANSI code
 * page and libxml2's UTF-8 at this boundary.
 */
#include "foundation/system/UtilitaireXML.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/objects/MetaInfo.h"
#include "foundation/text/BornesXml.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/FormatTexte.h"
#include "foundation/text/Traceur.h"
#include "foundation/text/Traduction.h"

namespace korvale {

namespace {

constexpr const char* kInitialisationEchouee = "L'initialisation du document a \xE9" "chou\xE9";

// libxml2 gives its messages in UTF-8, while the texts they are inserted into are in the ANSI code
// page.
std::string Ansi(const std::string& utf8) { return UTF8VersPageDeCode(utf8, kPageDeCodeAnsi); }

std::string TexteErreurChargement(const std::string& raison, int32_t ligne) {
  return FormaterTexte(TraduireCleOuDefaut("UtilitaireXMLErreurChargement",
                                           "Le document n'a pas pu \xEAtre charg\xE9 : %s (ligne %d)"),
                       {raison, ligne});
}

// Whether the document declares an entity (its internal subset holds general or parameter
// entities); such a document is refused whole.
bool DeclareEntites(const xmlDoc* document) {
  // General and parameter entities sit in separate tables, so both are tested; a document type
  // without either is accepted.
  const xmlDtd* dtd = document->intSubset;
  return dtd != nullptr && (dtd->entities != nullptr || dtd->pentities != nullptr);
}

}  // namespace

// --- Document ---

void TDocumentXML::TLiberer::operator()(_xmlDoc* d) const { xmlFreeDoc(d); }

TDocumentXML::TDocumentXML() = default;
TDocumentXML::~TDocumentXML() = default;

_xmlNode* TDocumentXML::Racine() const { return document_ ? xmlDocGetRootElement(document_.get()) : nullptr; }

// Takes ownership of the new tree and frees the old one, so node pointers obtained earlier become
// invalid.
void TDocumentXML::Remplacer(_xmlDoc* document) { document_.reset(document); }

bool TDocumentXML::Enregistrer(const std::string& chemin) const {
  if (!document_) return false;
  // 1 writes standalone="yes" in the XML declaration; -1 leaves the attribute out rather than
  // writing "no".
  document_->standalone = Autonome ? 1 : -1;
  const char* encodage = document_->encoding != nullptr ? reinterpret_cast<const char*>(document_->encoding) : "UTF-8";
  // libxml2 returns the number of bytes written, or -1 on failure. The last argument asks for
  // indented output.
  return xmlSaveFormatFileEnc(chemin.c_str(), document_.get(), encodage, 1) >= 0;
}

// --- Utility ---

void TUtilitaireXML::Tracer(const std::string& texte, TCustomTraceur* traceur) {
  if (traceur != nullptr) traceur->FormaterLigne(texte);
}

TErreurStatut* TUtilitaireXML::VerifierFichier(const std::string& nomFichier) {
  std::error_code erreur;
  if (std::filesystem::is_regular_file(nomFichier, erreur)) return nullptr;
  return new TErreurStatut(FormaterTexte(TraduireCleOuDefaut("UtilitaireXMLFichierIntrouvable",
                                                             "Le fichier %s est introuvable"),
                                         {nomFichier}),
                           STATUT_ERREUR);
}

TErreurStatut* TUtilitaireXML::InitialiserDocument(TDocumentXML& document) {
  // Forbids network access, drops blank nodes so that saving can indent afresh, and keeps libxml2
  // from printing errors itself; they are read from the parser context instead.
  document.OptionsAnalyse = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  return nullptr;
}

TErreurStatut* TUtilitaireXML::ChargerFichier(const std::string& nomFichier, TDocumentXML& document,
                                              TCustomTraceur* traceur) {
  TErreurStatut* statut = VerifierFichier(nomFichier);
  if (statut != nullptr)
    Tracer(statut->LeMessage(), traceur);
  else
    statut = InitialiserDocument(document);
  if (statut != nullptr) {
    Tracer(kInitialisationEchouee, traceur);
    return statut;
  }
  // Any other failure: its message traced and answered.
  const auto echec = [&](const std::string& message) {
    const std::string texte = TexteErreurChargement(message, 0);
    Tracer(texte, traceur);
    return new TErreurStatut(texte, STATUT_ERREUR);
  };
  std::error_code erreur;
  const uintmax_t taille = std::filesystem::file_size(nomFichier, erreur);
  if (erreur) return echec(erreur.message());
  // Tested before reading, so an oversized file is never brought into memory. The shift by 20
  // turns bytes into Mio for the message: 3145728 gives 3.
  if (taille > TAILLE_MAXIMALE)
    return echec(FormaterTexte("document de plus de %d Mio", {static_cast<int64_t>(TAILLE_MAXIMALE >> 20)}));
  std::ifstream fichier(nomFichier, std::ios::binary);
  const std::string contenu((std::istreambuf_iterator<char>(fichier)), std::istreambuf_iterator<char>());
  // A file that cannot be opened leaves the stream failed without end of file, which separates it
  // from one read to its end.
  if (!fichier && !fichier.eof()) return echec("lecture impossible");

  // The parser's work is bounded on the bytes first (attributes of one element, depth, and no
  // attributes or entities declared in a document type), before it reads any of them.
  TBornesXml bornes(LimitesXmlParDefaut);
  if (!bornes.Ajouter(contenu)) {
    const std::string texte = TexteErreurChargement(bornes.Raison(), static_cast<int32_t>(bornes.LigneRefus()));
    Tracer(texte, traceur);
    return new TErreurStatut(texte, STATUT_ERREUR);
  }

  xmlParserCtxtPtr contexte = xmlNewParserCtxt();
  if (contexte == nullptr) return echec("analyseur XML indisponible");
  // The file name serves only as the document's base address, as the content is already in memory;
  // the null encoding lets libxml2 detect it from the bytes.
  xmlDoc* lu = xmlCtxtReadMemory(contexte, contenu.data(), static_cast<int>(contenu.size()), nomFichier.c_str(),
                                 nullptr, document.OptionsAnalyse);
  if (lu == nullptr || !contexte->wellFormed) {
    // The error belongs to the context, so line, reason and code are copied out before the context
    // is freed.
    const xmlError* e = xmlCtxtGetLastError(contexte);
    const int32_t ligne = e != nullptr ? e->line : 0;
    std::string raison = e != nullptr && e->message != nullptr ? Ansi(e->message) : std::string("document mal form\xE9");
    while (!raison.empty() && (raison.back() == '\n' || raison.back() == '\r')) raison.pop_back();
    const int32_t code = e != nullptr ? e->code : 0;
    if (lu != nullptr) xmlFreeDoc(lu);
    xmlFreeParserCtxt(contexte);
    Tracer(FormaterTexte("ErreurStatut ligne %d", {ligne}), traceur);
    Tracer(FormaterTexte("Raison %s", {raison}), traceur);
    Tracer(FormaterTexte("Code %d ", {code}), traceur);
    return new TErreurStatut(TexteErreurChargement(raison, ligne), STATUT_ERREUR);
  }
  xmlFreeParserCtxt(contexte);
  if (DeclareEntites(lu)) {
    xmlFreeDoc(lu);
    return echec("d\xE9" "claration d'entit\xE9 refus\xE9" "e");
  }
  // The context is already freed, but the tree does not depend on it and now passes to the
  // document.
  document.Remplacer(lu);
  return nullptr;
}

_xmlNode* TUtilitaireXML::CreerDocument(TDocumentXML& document, const std::string& racine, const std::string& version,
                                       const std::string& encodage) {
  xmlDoc* nouveau = xmlNewDoc(reinterpret_cast<const xmlChar*>(version.c_str()));
  // The encoding must be a libxml2 allocation, because `xmlFreeDoc` frees it with the document;
  // `Enregistrer` later reads it to choose the output encoding.
  nouveau->encoding = xmlStrdup(reinterpret_cast<const xmlChar*>(encodage.c_str()));
  const std::string nom = PageDeCodeVersUTF8(racine, kPageDeCodeAnsi);
  xmlNode* element = xmlNewDocNode(nouveau, nullptr, reinterpret_cast<const xmlChar*>(nom.c_str()), nullptr);
  // Attaching the element makes the tree its owner, so the caller must not free the returned
  // pointer.
  xmlDocSetRootElement(nouveau, element);
  document.Remplacer(nouveau);
  return element;
}

void InitialiserFSExportXML() {
  Mode<TFSExportXML>();
  TSingletonMetaInfo::DonnerMetaInfoClasse(TFSExportXML::ClasseStatique());
}

}  // namespace korvale
