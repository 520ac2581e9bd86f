#pragma once
// UtilitairesSAX: the frame every reader of the national XML files shares. Files are read as
// event streams (SAX), never loaded as trees: a content handler (`TTraitementSax`) receives the
// events, an error handler (`TGestionnaireErreurSax`) keeps the last fatal error, and the XML
// reader (`TLecteurXML`, over libxml2's SAX2 push parser) runs the parse of a file by its name.
//
// The one XML engine is libxml2, offered under the vendor name "MSXML" that the imports ask for
// (`TUtilitairesSAX::DonnerLecteurXML`); any other vendor name answers "%s n'est pas install\xE9".
//
// Outside files are untrusted: no entity is ever substituted, no DTD or external entity is
// loaded, nothing is fetched from the network, libxml2's size and depth limits stay on. A
// document that declares attributes or an entity in its document type, or refers to an external
// DTD, is refused as a fatal parse error (`ESAXParseException`), the first two by the byte scan
// before the parser reads them. A refusal's message says why in the program's language, with
// its line ("document mal form\xE9 \xE0 la ligne 3, colonne 7", "plus de 256 attributs sur
// ELEVE \xE0 la ligne 12"); the parser's own English text is not passed on.
//
// Texts handed to the handlers (names, attribute values, character data) are Windows-1252, the
// program's texts, converted from the parser's UTF-8. An exception raised by a handler stops the
// parse and goes on to the caller of `Analyser`. Main thread only.
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "foundation/objects/Exception.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "foundation/text/BornesXml.h"

namespace korvale {

class TLecteurXML;

// A fatal parse error: the parser's message, the file and the place.
class ESAXParseException : public Exception {
  KORVALE_CLASSE(ESAXParseException, Exception)
  ESAXParseException(const std::string& message, std::string identifiantSysteme, int32_t ligne, int32_t colonne)
      : Exception(message), IdentifiantSysteme(std::move(identifiantSysteme)), Ligne(ligne), Colonne(colonne) {}
  std::string IdentifiantPublic, IdentifiantSysteme;
  int32_t Ligne = 0, Colonne = 0;
};

// The silent stop of a parse asked by a handler (`TTraitementSax::InterrompreAnalyse`).
KORVALE_EXCEPTION(EAbandonSax, Exception);

struct TAttributSax {
  std::string NomLocal, NomQualifie, Uri, Valeur;
};
using TAttributsSax = std::vector<TAttributSax>;

// The base content handler: every event does nothing, except the element events, which keep
// `Profondeur` (the number of open elements). Subclasses call the inherited element events first.
class TTraitementSax : public TObjetInterfacable {
  KORVALE_CLASSE(TTraitementSax, TObjetInterfacable)
  TTraitementSax() = default;

  virtual void DefinirLocalisateur() {}
  virtual void DebutDocument() {}
  virtual void FinDocument() {}
  virtual void DebutPrefixe(const std::string&, const std::string&) {}
  virtual void FinPrefixe(const std::string&) {}
  virtual void DebutElement(const std::string& uri, const std::string& nomLocal, const std::string& nomQualifie,
                            const TAttributsSax& attributs);
  virtual void FinElement(const std::string& uri, const std::string& nomLocal, const std::string& nomQualifie);
  virtual void Caracteres(const std::string&) {}
  virtual void BlancsIgnorables(const std::string&) {}
  virtual void InstructionTraitement(const std::string&, const std::string&) {}
  virtual void EntiteIgnoree(const std::string&) {}

  int32_t Profondeur = 0;
  // The reader parsing for this handler (set while it is installed).
  TLecteurXML* Lecteur = nullptr;

 protected:
  // Stops the parse after this event; `Analyser` then raises `EAbandonSax`.
  void InterrompreAnalyse();
};

// Keeps the last fatal error (warnings and errors are ignored).
class TGestionnaireErreurSax : public TObjetInterfacable {
  KORVALE_CLASSE(TGestionnaireErreurSax, TObjetInterfacable)
  TGestionnaireErreurSax() = default;
  virtual void Avertissement(const ESAXParseException&) {}
  virtual void Erreur(const ESAXParseException&) {}
  virtual void ErreurFatale(const ESAXParseException& erreur) { DerniereErreurFatale = erreur; }
  std::optional<ESAXParseException> DerniereErreurFatale;
};

// Counts the elements and their attributes.
class TCompteurNoeuds : public TTraitementSax {
  KORVALE_CLASSE(TCompteurNoeuds, TTraitementSax)
  TCompteurNoeuds() = default;
  void DebutElement(const std::string& uri, const std::string& nomLocal, const std::string& nomQualifie,
                    const TAttributsSax& attributs) override;
  int32_t Total = 0;
};

// Keeps the name of the first element, then stops the parse.
class TTrouveNoeudRacine : public TTraitementSax {
  KORVALE_CLASSE(TTrouveNoeudRacine, TTraitementSax)
  TTrouveNoeudRacine() = default;
  void DebutElement(const std::string& uri, const std::string& nomLocal, const std::string& nomQualifie,
                    const TAttributsSax& attributs) override;
  std::string Racine;
};

// The XML reader of the vendor "MSXML": libxml2's SAX2 parser fed from a file. The handlers are
// not owned and may be changed during a parse (the content handler by a handler itself).
class TLecteurXML : public TObjetInterfacable {
  KORVALE_CLASSE(TLecteurXML, TObjetInterfacable)
  TLecteurXML() = default;

  void DefinirGestionnaireContenu(TTraitementSax* gestionnaire);
  void DefinirGestionnaireErreur(TGestionnaireErreurSax* gestionnaire) { erreurs_ = gestionnaire; }
  // Bounds on the document's work, checked on its bytes before the parser gets them: one passed
  // refuses the document as not well-formed ones are, the exception naming the bound, its figure
  // and the line. A document type declaring attributes or entities is always refused there.
  TLimitesXml Limites = LimitesXmlParDefaut;
  TTraitementSax* GestionnaireContenu() const { return contenu_; }
  TGestionnaireErreurSax* GestionnaireErreur() const { return erreurs_; }

  // Parses the file: a file that cannot be read, a document that is not well-formed or declares
  // entities raise `ESAXParseException` (after the error handler was told); a handler's stop
  // raises `EAbandonSax`; a handler's exception passes on.
  void Analyser(const std::string& nomFichier);
  // The same over a text held in memory (`nom` names it in errors).
  void AnalyserTexte(const std::string& texte, const std::string& nom);

  // Used by the parser's callbacks.
  struct TEtatAnalyse;
  void Interrompre();

 private:
  template <class F>
  void AnalyserAvec(const std::string& nom, F&& fournir);
  TTraitementSax* contenu_ = nullptr;
  TGestionnaireErreurSax* erreurs_ = nullptr;
  TEtatAnalyse* etat_ = nullptr;
};

class TUtilitairesSAX {
 public:
  static constexpr const char* kVendeurGenerique = "MSXML";
  // The reader of the vendor of that name; none and `erreur` set ("%s n'est pas install\xE9")
  // for any other name.
  static TPossede<TLecteurXML> DonnerLecteurXML(const std::string& vendeur, std::string& erreur);
  // The name of the first element of the file (empty when the file cannot be parsed up to it).
  // Without a reader given the "MSXML" one is taken.
  static std::string TrouverNoeudRacine(const std::string& nomFichier, std::string& erreur,
                                        TLecteurXML* lecteur = nullptr);
};

}  // namespace korvale
