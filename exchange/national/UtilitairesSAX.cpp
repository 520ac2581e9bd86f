/*
 * Parses XML through libxml2's push parser and turns its C callbacks into calls on C++ handlers,
 * converting the UTF-8 it delivers to the ANSI code page. Each parse runs in AnalyserAvec, which
 * feeds chunks from a file or a text and keeps one TEtatAnalyse on its stack, reached by the
 * callbacks through libxml2's user pointer. A content handler's exception, an interruption or a
 * refusal is recorded in that state first and thrown after the parser's context is freed. The
 * search for a root element is built on the same path: it interrupts the parse at the first start
 * tag.
 */
#include "exchange/national/UtilitairesSAX.h"

#include <cstring>
#include <fstream>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/FormatTexte.h"
#include "foundation/text/Traduction.h"

namespace korvale {

// Each start adds one and its end takes it back, so an override must call this method for
// Profondeur to stay the current depth.
void TTraitementSax::DebutElement(const std::string&, const std::string&, const std::string&, const TAttributsSax&) {
  ++Profondeur;
}

void TTraitementSax::FinElement(const std::string&, const std::string&, const std::string&) { --Profondeur; }

// Without effect while Lecteur is null; it is set when the handler is given to a reader and again
// before each event.
void TTraitementSax::InterrompreAnalyse() {
  if (Lecteur) Lecteur->Interrompre();
}

void TCompteurNoeuds::DebutElement(const std::string& uri, const std::string& nomLocal, const std::string& nomQualifie,
                                   const TAttributsSax& attributs) {
  TTraitementSax::DebutElement(uri, nomLocal, nomQualifie, attributs);
  // An element counts for one plus its attributes: a tag with two attributes adds 3. Namespace
  // declarations are not counted, as libxml2 passes them apart from the attributes.
  Total += static_cast<int32_t>(attributs.size()) + 1;
}

void TTrouveNoeudRacine::DebutElement(const std::string& uri, const std::string& nomLocal,
                                      const std::string& nomQualifie, const TAttributsSax& attributs) {
  TTraitementSax::DebutElement(uri, nomLocal, nomQualifie, attributs);
  // The local name, without prefix: a root k:base gives "base". The interruption that follows
  // makes EvenementSax drop later events, so no inner element replaces it.
  Racine = nomLocal;
  InterrompreAnalyse();
}

// What one parse knows between the parser's callbacks.
struct TLecteurXML::TEtatAnalyse {
  // The reader running this parse, borrowed; the callbacks reach the current handlers through it.
  TLecteurXML* lecteur = nullptr;
  xmlParserCtxtPtr contexte = nullptr;
  std::string nom;
  bool interrompu = false;
  // A C++ exception must not cross libxml2's C frames, so it waits here until AnalyserAvec can
  // rethrow it.
  std::exception_ptr exceptionGestionnaire;
  std::optional<ESAXParseException> refus;  // a document refused by our own rules
};

namespace {

// The length is explicit because libxml2 does not end every text with a zero, attribute values
// among them. A null pointer, such as an absent namespace, gives an empty text.
std::string TexteSax(const xmlChar* texte, size_t longueur) {
  if (!texte) return {};
  return UTF8VersPageDeCode(std::string(reinterpret_cast<const char*>(texte), longueur), kPageDeCodeAnsi);
}
std::string TexteSax(const xmlChar* texte) {
  return texte ? TexteSax(texte, std::strlen(reinterpret_cast<const char*>(texte))) : std::string();
}

TLecteurXML::TEtatAnalyse& EtatSax(void* donnees) { return *static_cast<TLecteurXML::TEtatAnalyse*>(donnees); }

// Runs one event on the current content handler; an exception stops the parse and is kept.
template <class F>
void EvenementSax(void* donnees, F&& evenement) {
  auto& etat = EtatSax(donnees);
  // Once a handler has thrown or asked for the stop, later events are dropped, so the first
  // exception is the one kept.
  if (etat.exceptionGestionnaire || etat.interrompu) return;
  // Read again for each event: a handler can pass the rest of the document to another one during
  // the parse. With no handler the document is still parsed and checked.
  TTraitementSax* gestionnaire = etat.lecteur->GestionnaireContenu();
  if (!gestionnaire) return;
  try {
    gestionnaire->Lecteur = etat.lecteur;
    evenement(*gestionnaire);
  } catch (...) {
    etat.exceptionGestionnaire = std::current_exception();
    xmlStopParser(etat.contexte);
  }
}

// The first fatal error of a parse: kept, and told to the error handler.
void RetenirErreurFataleSax(TLecteurXML::TEtatAnalyse& etat, const ESAXParseException& erreur) {
  // The first refusal wins and is the only one told as fatal. After an interruption, errors come
  // from the stop itself and say nothing about the document.
  if (etat.refus || etat.interrompu) return;
  etat.refus = erreur;
  if (TGestionnaireErreurSax* gestionnaire = etat.lecteur->GestionnaireErreur()) gestionnaire->ErreurFatale(erreur);
}

// Refuses the document by our own rule, naming the line where the parser stands.
void RefuserDocumentSax(void* donnees, const std::string& raison) {
  auto& etat = EtatSax(donnees);
  const int32_t ligne = xmlSAX2GetLineNumber(etat.contexte);
  // Kept before the parser is stopped, so that no error following from the stop can take its
  // place. Column 0 means that none is known.
  RetenirErreurFataleSax(etat, ESAXParseException(raison + " \xE0 la ligne " + std::to_string(ligne), etat.nom, ligne, 0));
  xmlStopParser(etat.contexte);
}

void DebutDocumentSax(void* donnees) {
  EvenementSax(donnees, [](TTraitementSax& g) { g.DebutDocument(); });
}
void FinDocumentSax(void* donnees) {
  EvenementSax(donnees, [](TTraitementSax& g) { g.FinDocument(); });
}

void DebutElementSax(void* donnees, const xmlChar* nomLocal, const xmlChar* prefixe, const xmlChar* uri, int,
                     const xmlChar**, int nombreAttributs, int, const xmlChar** attributs) {
  TAttributsSax liste;
  liste.reserve(static_cast<size_t>(nombreAttributs));
  for (int i = 0; i < nombreAttributs; ++i) {
    // libxml2 gives five pointers per attribute: local name, prefix, namespace, start of the value
    // and its end. Attribute 2 therefore starts at index 10, and the length of a value is a[4] -
    // a[3].
    const xmlChar** a = attributs + 5 * i;
    TAttributSax attribut;
    attribut.NomLocal = TexteSax(a[0]);
    attribut.NomQualifie = a[1] ? TexteSax(a[1]) + ":" + attribut.NomLocal : attribut.NomLocal;
    attribut.Uri = TexteSax(a[2]);
    attribut.Valeur = TexteSax(a[3], static_cast<size_t>(a[4] - a[3]));
    liste.push_back(std::move(attribut));
  }
  const std::string local = TexteSax(nomLocal);
  const std::string qualifie = prefixe ? TexteSax(prefixe) + ":" + local : local;
  const std::string espace = TexteSax(uri);
  EvenementSax(donnees, [&](TTraitementSax& g) { g.DebutElement(espace, local, qualifie, liste); });
}

void FinElementSax(void* donnees, const xmlChar* nomLocal, const xmlChar* prefixe, const xmlChar* uri) {
  const std::string local = TexteSax(nomLocal);
  const std::string qualifie = prefixe ? TexteSax(prefixe) + ":" + local : local;
  const std::string espace = TexteSax(uri);
  EvenementSax(donnees, [&](TTraitementSax& g) { g.FinElement(espace, local, qualifie); });
}

// libxml2 may deliver one run of text in several calls, so a handler has to join the pieces until
// the next element event.
void CaracteresSax(void* donnees, const xmlChar* texte, int longueur) {
  const std::string chaine = TexteSax(texte, static_cast<size_t>(longueur));
  EvenementSax(donnees, [&](TTraitementSax& g) { g.Caracteres(chaine); });
}

void BlancsSax(void* donnees, const xmlChar* texte, int longueur) {
  const std::string chaine = TexteSax(texte, static_cast<size_t>(longueur));
  EvenementSax(donnees, [&](TTraitementSax& g) { g.BlancsIgnorables(chaine); });
}

void InstructionSax(void* donnees, const xmlChar* cible, const xmlChar* valeur) {
  const std::string c = TexteSax(cible), v = TexteSax(valeur);
  EvenementSax(donnees, [&](TTraitementSax& g) { g.InstructionTraitement(c, v); });
}

// A document type naming an outside DTD, and every entity declaration, are refused: nothing
// outside the file is read, and no entity can expand.
void SousEnsembleInterneSax(void* donnees, const xmlChar*, const xmlChar* identifiantExterne,
                            const xmlChar* identifiantSysteme) {
  // Either identifier is enough to refuse. A document type with just a name, or with an internal
  // subset free of entities, passes.
  if (identifiantExterne || identifiantSysteme)
    RefuserDocumentSax(donnees, "DTD externe " + TexteSax(identifiantSysteme) + " refus\xE9" "e");
}

void DeclarationEntiteSax(void* donnees, const xmlChar* nom, int, const xmlChar*, const xmlChar*, xmlChar*) {
  RefuserDocumentSax(donnees, "d\xE9" "claration de l'entit\xE9 " + TexteSax(nom) + " refus\xE9" "e");
}

// Answers that the entity is unknown, for general and parameter entities alike. The predefined
// ones, such as amp and lt, are resolved by libxml2 itself.
xmlEntityPtr EntiteSax(void*, const xmlChar*) { return nullptr; }

xmlParserInputPtr ResoudreEntiteSax(void* donnees, const xmlChar*, const xmlChar* identifiantSysteme) {
  RefuserDocumentSax(donnees, "entit\xE9 externe " + TexteSax(identifiantSysteme) + " refus\xE9" "e");
  return nullptr;
}

void ErreurStructureeSax(void* donnees, xmlErrorPtr erreur) {
  if (!donnees || !erreur) return;
  auto& etat = EtatSax(donnees);
  if (etat.interrompu) return;
  // The parser's own words are English: the refusal says, in ours, where the document breaks.
  const std::string message = FormaterTexte("document mal form\xE9 \xE0 la ligne %d, colonne %d",
                                            {erreur->line, erreur->int2});
  // For parser errors libxml2 puts the column in int2.
  const ESAXParseException e(message, etat.nom, erreur->line, erreur->int2);
  TGestionnaireErreurSax* gestionnaire = etat.lecteur->GestionnaireErreur();
  // Warnings and recoverable errors are told to the error handler without being kept here; a fatal
  // one goes through RetenirErreurFataleSax, which keeps it for the final throw.
  if (erreur->level == XML_ERR_WARNING) {
    if (gestionnaire) gestionnaire->Avertissement(e);
  } else if (erreur->level == XML_ERR_ERROR) {
    if (gestionnaire) gestionnaire->Erreur(e);
  } else {
    RetenirErreurFataleSax(etat, e);
  }
}

xmlSAXHandler GestionnaireLibxmlSax() {
  xmlSAXHandler sax;
  // Callbacks left null are skipped by libxml2, so comments, for example, are not reported.
  std::memset(&sax, 0, sizeof sax);
  // Without this mark libxml2 ignores the namespace-aware element callbacks and serror.
  sax.initialized = XML_SAX2_MAGIC;
  sax.startDocument = DebutDocumentSax;
  sax.endDocument = FinDocumentSax;
  sax.startElementNs = DebutElementSax;
  sax.endElementNs = FinElementSax;
  sax.characters = CaracteresSax;
  // CDATA content reaches the handlers as ordinary characters.
  sax.cdataBlock = CaracteresSax;
  sax.ignorableWhitespace = BlancsSax;
  sax.processingInstruction = InstructionSax;
  sax.internalSubset = SousEnsembleInterneSax;
  sax.entityDecl = DeclarationEntiteSax;
  sax.getEntity = EntiteSax;
  sax.getParameterEntity = EntiteSax;
  sax.resolveEntity = ResoudreEntiteSax;
  sax.serror = ErreurStructureeSax;
  return sax;
}

}  // namespace

// The handler is borrowed: it must outlive its use by the reader, or be replaced before it is
// freed. Null removes it.
void TLecteurXML::DefinirGestionnaireContenu(TTraitementSax* gestionnaire) {
  contenu_ = gestionnaire;
  if (gestionnaire) gestionnaire->Lecteur = this;
}

// Does nothing outside a parse. During one, the flag silences the remaining events and makes
// AnalyserAvec end with EAbandonSax.
void TLecteurXML::Interrompre() {
  if (!etat_) return;
  etat_->interrompu = true;
  xmlStopParser(etat_->contexte);
}

// `fournir` fills the chunk it is given, handed over empty, and answers false when the source is
// exhausted; that last call closes the document.
template <class F>
void TLecteurXML::AnalyserAvec(const std::string& nom, F&& fournir) {
  TEtatAnalyse etat;
  etat.lecteur = this;
  etat.nom = nom;
  xmlSAXHandler sax = GestionnaireLibxmlSax();
  // The address of `etat` comes back as `donnees` in the callbacks. `nom` serves to name the
  // document; the content comes from `fournir`.
  etat.contexte = xmlCreatePushParserCtxt(&sax, &etat, nullptr, 0, nom.c_str());
  if (!etat.contexte) throw ESAXParseException("analyseur XML indisponible", nom, 0, 0);
  // No entity substitution, no DTD loaded, no network; the parser's limits stay on.
  xmlCtxtUseOptions(etat.contexte, XML_PARSE_NONET | XML_PARSE_NOCDATA);
  // A handler may start another parse on the same reader: the outer state is put back afterwards,
  // and Interrompre acts on the innermost parse.
  TEtatAnalyse* precedent = etat_;
  etat_ = &etat;
  std::string morceau;
  bool lu = true;
  TBornesXml bornes(Limites);
  while (lu && !etat.interrompu && !etat.exceptionGestionnaire && !etat.refus) {
    morceau.clear();
    lu = fournir(morceau);
    // The bounds are checked before the parser sees the chunk, so the one that exceeds them is
    // never parsed.
    if (!bornes.Ajouter(morceau)) {
      RetenirErreurFataleSax(etat, ESAXParseException(bornes.Depassement(), nom,
                                                      static_cast<int32_t>(bornes.LigneRefus()), 0));
      break;
    }
    // The code is also nonzero for errors already told by ErreurStructureeSax; its refusal, with
    // line and column, was kept first, and this one without position is then dropped.
    if (xmlParseChunk(etat.contexte, morceau.data(), static_cast<int>(morceau.size()), lu ? 0 : 1) != 0 &&
        !etat.exceptionGestionnaire)
      RetenirErreurFataleSax(etat, ESAXParseException("document mal form\xE9", nom, 0, 0));
  }
  if (!etat.contexte->wellFormed && !etat.exceptionGestionnaire)
    RetenirErreurFataleSax(etat, ESAXParseException("document mal form\xE9", nom, 0, 0));
  // libxml2 keeps the entity declarations it met in a document of its own, even in SAX mode.
  if (etat.contexte->myDoc) xmlFreeDoc(etat.contexte->myDoc);
  // xmlFreeParserCtxt does not free this document, hence the separate release above.
  etat.contexte->myDoc = nullptr;
  xmlFreeParserCtxt(etat.contexte);
  etat_ = precedent;
  // Thrown only now that the context is freed and etat_ restored, so the reader can be used again.
  // The handler's own exception comes first, unchanged, then the interruption, then the refusal.
  if (etat.exceptionGestionnaire) std::rethrow_exception(etat.exceptionGestionnaire);
  if (etat.interrompu) throw EAbandonSax("Analyse interrompue");
  if (etat.refus) throw ESAXParseException(*etat.refus);
}

void TLecteurXML::Analyser(const std::string& nomFichier) {
  std::ifstream fichier(nomFichier, std::ios::binary);
  // Reported like a fatal parse error: told to the error handler, then thrown.
  if (!fichier) {
    ESAXParseException e("le fichier ne peut pas \xEAtre ouvert", nomFichier, 0, 0);
    if (erreurs_) erreurs_->ErreurFatale(e);
    throw e;
  }
  AnalyserAvec(nomFichier, [&fichier](std::string& morceau) {
    // Chunks of 65,536 bytes: a file of 100,000 bytes gives 65,536, then 34,464, then an empty
    // chunk that answers false and ends the parse.
    morceau.resize(64 * 1024);
    fichier.read(morceau.data(), static_cast<std::streamsize>(morceau.size()));
    morceau.resize(static_cast<size_t>(fichier.gcount()));
    return !morceau.empty();
  });
}

// The whole text goes in one chunk; the second call leaves the chunk empty and answers false,
// which closes the document.
void TLecteurXML::AnalyserTexte(const std::string& texte, const std::string& nom) {
  bool donne = false;
  AnalyserAvec(nom, [&](std::string& morceau) {
    if (donne) return false;
    morceau = texte;
    donne = true;
    return true;
  });
}

// Any name other than kVendeurGenerique gives null with `erreur` filled, so the result must be
// tested before use.
TPossede<TLecteurXML> TUtilitairesSAX::DonnerLecteurXML(const std::string& vendeur, std::string& erreur) {
  erreur.clear();
  if (vendeur == kVendeurGenerique) return TPossede<TLecteurXML>(Creer<TLecteurXML>());
  erreur = TraduireFormat("UtilitairesSAXVendeurNonInstalle_S", "%s n'est pas install\xE9", {vendeur});
  return nullptr;
}

// Answers an empty name when no root element was reached. `erreur` is filled only when no reader
// could be obtained, not when the file cannot be opened or parsed. What follows the root's start
// tag is not validated.
std::string TUtilitairesSAX::TrouverNoeudRacine(const std::string& nomFichier, std::string& erreur,
                                                TLecteurXML* lecteur) {
  erreur.clear();
  TPossede<TLecteurXML> propre;
  if (!lecteur) {
    propre = DonnerLecteurXML(kVendeurGenerique, erreur);
    if (!propre) return {};
    lecteur = propre.get();
  }
  TPossede<TGestionnaireErreurSax> erreurs(Creer<TGestionnaireErreurSax>());
  TPossede<TTrouveNoeudRacine> trouve(Creer<TTrouveNoeudRacine>());
  TTraitementSax* contenuAvant = lecteur->GestionnaireContenu();
  TGestionnaireErreurSax* erreursAvant = lecteur->GestionnaireErreur();
  // The caller's reader is borrowed with its handlers set aside, so they hear nothing of this
  // search.
  lecteur->DefinirGestionnaireErreur(erreurs.get());
  lecteur->DefinirGestionnaireContenu(trouve.get());
  try {
    // Finding the root also ends in an exception, EAbandonSax, so success is told by Racine and
    // not by a normal return.
    lecteur->Analyser(nomFichier);
  } catch (const Exception&) {
    // The stop at the first element, or a file that could not be parsed up to it.
  }
  // Both handlers must be put back before returning: the temporary ones are freed here and the
  // caller's reader would keep pointers to them.
  lecteur->DefinirGestionnaireContenu(contenuAvant);
  lecteur->DefinirGestionnaireErreur(erreursAvant);
  return trouve->Racine;
}

}  // namespace korvale
