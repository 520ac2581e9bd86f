/*
 * Parses one Windows-1252 XML document with libxml2 and reads its elements as optional C++ values.
 * TDocumentXml owns the tree, and the elements handed out by Racine and the walks are bare
 * pointers into it, valid only while it lives. Attribute readers and typed readers find their
 * element through ChercherNoeudXml and convert its text back to Windows-1252. An empty optional
 * means the element is absent or, for some types, that its text does not convert. LireReference
 * turns a number into a table reference through an entites constant, so TCorrespondances must
 * replace temporary numbers before those references are read.
 */
#include "web/streams/XmlDonnees.h"

#include <libxml/parser.h>

#include <cstring>

#include "domain/grades/KorAppreciation.h"
#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorNote.h"
#include "domain/competences/KorCompetence.h"
#include "domain/competences/KorPilierDeCompetence.h"
#include "domain/orientation/KorOption.h"
#include "domain/orientation/KorOrientation.h"
#include "domain/orientation/KorSpecialite.h"
#include "domain/orientation/homework/KorCategorieCahierDeTexte.h"
#include "domain/orientation/homework/KorContenuDeCours.h"
#include "domain/orientation/homework/KorDocumentJoint.h"
#include "domain/orientation/homework/KorModeleTravailAFaire.h"
#include "domain/orientation/homework/KorTravailAFaire.h"
#include "domain/orientation/internships/KorMaitreDeStage.h"
#include "domain/orientation/internships/KorStage.h"
#include "domain/reference/KorAgent.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorService.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorInfoMedicale.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "domain/schoollife/KorPassageInfirmerie.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorProfesseur.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/FormatTexte.h"
#include "foundation/values/TexteNombre.h"
#include "web/tables/KorInfosDiverses.h"

namespace korvale::web {

namespace {

// Used in both directions, into UTF-8 for the parser and back for every text read, so the two
// conversions must keep the same page.
constexpr int32_t PageAnsi = 1252;

// A null pointer, which is what libxml2 gives for a missing attribute, becomes an empty string.
std::string VersAnsi(const xmlChar* utf8) {
  if (!utf8) return {};
  return UTF8VersPageDeCode(reinterpret_cast<const char*>(utf8), PageAnsi);
}

// An empty name accepts any element. Text, comment and other nodes never match, so callers need no
// type test of their own.
bool EstNomme(TElementXml n, std::string_view nom) {
  return n->type == XML_ELEMENT_NODE &&
         (nom.empty() || std::string_view(reinterpret_cast<const char*>(n->name)) == nom);
}

// CR LF and lone CR become LF, then every LF becomes CR LF.
std::string UniformiserFinsDeLigne(const std::string& s) {
  std::string r;
  r.reserve(s.size() + 8);
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r') {
      // Skips the LF of a CR LF pair so that the pair counts as one break: CR LF CR gives two line
      // ends, not three.
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
      r += "\r\n";
    } else if (s[i] == '\n') {
      r += "\r\n";
    } else {
      r += s[i];
    }
  }
  return r;
}

// Unreadable text gives 0. A value beyond 32 bits keeps its low 32 bits: 4294967295 becomes -1,
// which LireEntier casts back to 4294967295, so unsigned values survive the signed return type.
int32_t EntierTolerant(const std::string& texte) {
  int64_t v = 0;
  if (!LireEntier64(texte, v)) return 0;
  return static_cast<int32_t>(static_cast<uint32_t>(v));
}

// Every reader of the table answers through this one: the child, its "T", then the conversion.
template <class T, class Convertir>
std::optional<T> LireValeur(TElementXml element, std::string_view nom, int32_t type, Convertir convertir) {
  // Empty when the child is absent. A child of another type arrives here as an empty string and is
  // still converted, so it normally gives the type's default rather than nothing.
  const std::optional<std::string> texte = LireValeurTypee(element, nom, type);
  if (!texte) return std::nullopt;
  try {
    return convertir(*texte);
  } catch (const Exception&) {
    // A conversion that raises is answered like an absent child; the caller cannot tell the two
    // apart.
    return std::nullopt;
  }
}

// Needs exactly two separators found in turn; the third number takes all the remaining text. On
// failure, valeurs may already hold the first numbers, so callers must not use it after a false.
bool LireNombresSepares(std::string_view texte, const char* separateurs, int32_t (&valeurs)[3]) {
  size_t debut = 0;
  for (int i = 0; i < 3; ++i) {
    size_t fin = i < 2 ? texte.find_first_of(separateurs, debut) : texte.size();
    if (fin == std::string_view::npos) return false;
    int64_t v = 0;
    // The upper bound makes the narrowing to 32 bits below lossless.
    if (!LireEntier64(std::string(texte.substr(debut, fin - debut)), v) || v < 0 || v > 100000) return false;
    valeurs[i] = static_cast<int32_t>(v);
    // A separator that was found lies before the end, so debut is at most the text's size and the
    // next substr cannot raise. After the third number the loop ends and debut is not used again.
    debut = fin + 1;
  }
  return true;
}

}  // namespace

// ---- Document ---------------------------------------------------------------------------------

TDocumentXml::TDocumentXml(std::string_view texte) {
  // Tested before any copy is made. The UTF-8 form can be up to three times longer (the euro sign
  // goes from one byte to three) and its size is cast to int below, so three times this limit must
  // stay within an int.
  if (texte.size() > TailleMaximaleDocumentXml)
    throw EExceptionDocumentXml(FormaterTexte("Document XML refus\xE9 : plus de %d Mio",
                                              {static_cast<int64_t>(TailleMaximaleDocumentXml >> 20)}));
  // The web servers never declare a document type: the scan refuses one before the parser reads
  // any of its declarations.
  TBornesXml bornes(LimitesDocumentXml);
  if (!bornes.Ajouter(texte)) throw EExceptionDocumentXml("Document XML refus\xE9 : " + bornes.Depassement());
  const std::string utf8 = PageDeCodeVersUTF8(std::string(texte), PageAnsi);
  // No DTD loaded, no entity substituted, nothing from the network; errors not printed.
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  std::unique_ptr<xmlParserCtxt, void (*)(xmlParserCtxtPtr)> contexte(xmlNewParserCtxt(), xmlFreeParserCtxt);
  if (!contexte) throw EExceptionDocumentXml("Document XML refus\xE9 : analyseur XML indisponible");
  // The explicit "UTF-8" overrides the encoding named in the document's own XML declaration.
  // Without it, a document declaring windows-1252 would be decoded a second time after the
  // conversion above.
  xmlDoc* d = xmlCtxtReadMemory(contexte.get(), utf8.data(), static_cast<int>(utf8.size()), nullptr, "UTF-8", options);
  if (!d || !contexte->wellFormed) {
    if (d) xmlFreeDoc(d);
    // The error belongs to the parser context, so it is read while contexte is still alive. For a
    // parser error, int2 holds the column.
    const xmlError* e = xmlCtxtGetLastError(contexte.get());
    throw EExceptionDocumentXml(FormaterTexte("Document XML refus\xE9 : mal form\xE9 \xE0 la ligne %d, colonne %d",
                                              {e ? e->line : 0, e ? e->int2 : 0}));
  }
  // Ownership passes to doc_ before the last check, so the throw below frees the tree: members
  // already built are destroyed when a constructor raises.
  doc_.reset(d);
  if (d->intSubset || d->extSubset)
    throw EExceptionDocumentXml("Document XML refus\xE9 : d\xE9" "claration de type de document (DOCTYPE)");
}

TElementXml TDocumentXml::Racine() const { return doc_ ? xmlDocGetRootElement(doc_.get()) : nullptr; }

// ---- Walks ------------------------------------------------------------------------------------

int32_t ParcourirNoeudsXml(TElementXml noeud, std::string_view nom,
                           const std::function<int32_t(TElementXml, int32_t)>& traiter) {
  // Visits direct children only. The rank counts matching elements from 0, skipping the others.
  // The first non-zero answer of traiter stops the walk and is returned; 0 means every match was
  // visited. The next sibling is read after traiter returns, so traiter must not free the node it
  // receives.
  if (!noeud) return 0;
  int32_t rang = 0;
  for (const xmlNode* c = noeud->children; c; c = c->next) {
    if (!EstNomme(c, nom)) continue;
    if (const int32_t r = traiter(c, rang++)) return r;
  }
  return 0;
}

int32_t CompterNoeudsXml(TElementXml noeud, std::string_view nom) {
  int32_t n = 0;
  // The comma expression counts, then answers 0 so that the walk goes on to the end.
  ParcourirNoeudsXml(noeud, nom, [&n](TElementXml, int32_t) { return ++n, 0; });
  return n;
}

// The empty name is refused first, because ChercherNoeudXml would answer the node itself and the
// result would be true for any node.
bool ExisteNoeudXml(TElementXml noeud, std::string_view nom) { return !nom.empty() && ChercherNoeudXml(noeud, nom); }

TElementXml ChercherNoeudXml(TElementXml noeud, std::string_view nom) {
  // An empty name means the node itself. This is what lets the attribute readers take either an
  // element or one of its children through the same parameter.
  if (!noeud || nom.empty()) return noeud;
  for (const xmlNode* c = noeud->children; c; c = c->next)
    if (EstNomme(c, nom)) return c;
  return nullptr;
}

// ---- Attributes -------------------------------------------------------------------------------

std::optional<std::string> LireAttributXml(TElementXml element, std::string_view attribut, std::string_view nom) {
  // Only a missing element gives an empty optional; a missing attribute gives an empty string.
  TElementXml e = ChercherNoeudXml(element, nom);
  if (!e || e->type != XML_ELEMENT_NODE) return std::nullopt;
  // The copy supplies the terminating zero that libxml2 needs and a string_view does not
  // guarantee.
  const std::string a(attribut);
  xmlChar* v = xmlGetNoNsProp(e, reinterpret_cast<const xmlChar*>(a.c_str()));
  std::string texte = VersAnsi(v);
  xmlFree(v);
  return texte;
}

std::optional<int32_t> LireAttributEntier(TElementXml element, std::string_view attribut, std::string_view nom) {
  const std::optional<std::string> t = LireAttributXml(element, attribut, nom);
  if (!t) return std::nullopt;
  return EntierTolerant(*t);
}

std::optional<int32_t> LireNumero(TElementXml element, std::string_view nom) { return LireAttributEntier(element, "N", nom); }
std::optional<int32_t> LireGenre(TElementXml element, std::string_view nom) { return LireAttributEntier(element, "G", nom); }
std::optional<int32_t> LireTypeValeur(TElementXml element, std::string_view nom) { return LireAttributEntier(element, "T", nom); }

std::optional<uint8_t> LireEtat(TElementXml element, std::string_view nom) {
  const std::optional<int32_t> e = LireAttributEntier(element, "E", nom);
  if (!e) return std::nullopt;
  // The range is tested before narrowing, so 2 stays 2 while 257 gives 0 instead of wrapping to 1.
  return static_cast<uint8_t>(*e >= 1 && *e <= 3 ? *e : 0);
}

std::optional<std::string> LireLibelle(TElementXml element, std::string_view nom) {
  const std::optional<std::string> t = LireAttributXml(element, "L", nom);
  if (!t) return std::nullopt;
  return UniformiserFinsDeLigne(*t);
}

void EcrireNumero(xmlNode* element, std::string_view nom, int32_t valeur) {
  // The cast only undoes the const added by the search: the node found belongs to the tree the
  // caller passed as writable.
  xmlNode* e = const_cast<xmlNode*>(ChercherNoeudXml(element, nom));
  if (!e || e->type != XML_ELEMENT_NODE) return;
  const std::string v = std::to_string(valeur);
  // Replaces the attribute, or creates it when the element has none.
  xmlSetProp(e, reinterpret_cast<const xmlChar*>("N"), reinterpret_cast<const xmlChar*>(v.c_str()));
}

// ---- Typed values -----------------------------------------------------------------------------

std::optional<std::string> LireValeurTypee(TElementXml element, std::string_view nom, int32_t type) {
  TElementXml e = ChercherNoeudXml(element, nom);
  // Refuses the empty name, so a typed value is read from a named child and not from the element
  // itself.
  if (!e || nom.empty()) return std::nullopt;
  const std::optional<int32_t> t = LireTypeValeur(e);
  if (!t) return std::nullopt;
  // A type mismatch answers an empty text, not an empty optional: LireChaine then gives "",
  // LireBooleen false and LireEnsemble 0, while LireDateHeure finds no date and answers nothing.
  if (*t != type) return std::string();
  // Gathers the text of the element and all its descendants in a buffer the caller must free.
  xmlChar* contenu = xmlNodeGetContent(e);
  std::string texte = VersAnsi(contenu);
  xmlFree(contenu);
  return UniformiserFinsDeLigne(texte);
}

std::optional<uint32_t> LireEntier(TElementXml element, std::string_view nom) {
  return LireValeur<uint32_t>(element, nom, TypeEntier,
                              [](const std::string& t) { return static_cast<uint32_t>(EntierTolerant(t)); });
}

std::optional<bool> LireBooleen(TElementXml element, std::string_view nom) {
  return LireValeur<bool>(element, nom, TypeBooleen, [](const std::string& t) {
    // True is "1" or "true" in any letter case; anything else, empty text included, is false.
    if (t == "1") return true;
    if (t.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i)
      if (std::toupper(static_cast<unsigned char>(t[i])) != "TRUE"[i]) return false;
    return true;
  });
}

std::optional<std::string> LireChaine(TElementXml element, std::string_view nom) {
  return LireValeurTypee(element, nom, TypeChaine);
}

std::optional<TDateTime> LireDateHeure(TElementXml element, std::string_view nom) {
  const std::optional<std::string> texte = LireValeurTypee(element, nom, TypeDateHeure);
  if (!texte) return std::nullopt;
  const std::string_view t(*texte);
  const size_t blanc = t.find(' ');
  // Fields come as day, month, year. The time starts at zero, so "5/9/2024" alone means midnight.
  // When a blank is present the time needs all three parts: "5/9/2024 14:30" is refused as a
  // whole.
  int32_t jma[3], hms[3] = {0, 0, 0};
  if (!LireNombresSepares(t.substr(0, blanc), "/.", jma)) return std::nullopt;
  if (blanc != std::string_view::npos && !LireNombresSepares(t.substr(blanc + 1), ":", hms)) return std::nullopt;
  TDateTime date = 0, heure = 0;
  if (!EssayerEncoderDate(jma[2], jma[1], jma[0], date) || !EssayerEncoderHeure(hms[0], hms[1], hms[2], 0, heure))
    return std::nullopt;
  return date + heure;
}

std::optional<uint64_t> LireEnsemble(TElementXml element, std::string_view nom) {
  return LireValeur<uint64_t>(element, nom, TypeEnsemble, [](const std::string& t) {
    uint64_t ensemble = 0;
    // The character at position i, counted from 1, sets bit i, so bit 0 is never set: "101" sets
    // bits 1 and 3 and gives 10. Characters after the 52nd are ignored.
    for (size_t i = 1; i <= 52 && i <= t.size(); ++i)
      if (t[i - 1] == '1') ensemble |= uint64_t{1} << i;
    return ensemble;
  });
}

std::optional<uint16_t> LireNote(TElementXml element, std::string_view nom) {
  return LireValeur<uint16_t>(element, nom, TypeNote, [](const std::string& t) { return TexteVersNote(t); });
}

std::optional<uint8_t> LireOctet(TElementXml element, std::string_view nom) {
  // Keeps the low eight bits: 300 gives 44.
  return LireValeur<uint8_t>(element, nom, TypeOctet,
                             [](const std::string& t) { return static_cast<uint8_t>(EntierTolerant(t)); });
}

// ---- References -------------------------------------------------------------------------------

TReferenceXml LireReference(const TEntiteXml& entite, TElementXml element, std::string_view nom) {
  // NomParDefaut stands for the entity's own element name, whereas an empty name reads the number
  // on the element itself.
  const std::optional<int32_t> n = LireNumero(element, nom == NomParDefaut ? entite.elementParDefaut : nom);
  if (!n) return {};
  // An element that is present with a number of 0 or less gives {true, 0} without asking the
  // table, which keeps "sent as none" distinct from the {} of an absent element.
  return {true, *n > 0 ? entite.rechercher(static_cast<uint32_t>(*n)) : 0};
}

namespace entites {
const TEntiteXml Eleve{"Eleve", DonnerReferenceEleve};
const TEntiteXml Professeur{"Professeur", DonnerReferenceProfesseur};
const TEntiteXml Responsable{"Responsable", DonnerReferenceResponsable};
const TEntiteXml MaitreDeStage{"MaitreDeStage", DonnerReferenceMaitreDeStage};
// The lambda calls TableAgent() at each lookup, so building this constant at start-up does not
// touch the table.
const TEntiteXml Agent{"Agent", [](uint32_t i) { return TableAgent().DonnerReference(i); }};
const TEntiteXml Periode{"Periode", DonnerPeriodeDeNumero};
const TEntiteXml Service{"Service", DonnerServiceDeNumero};
const TEntiteXml Classe{"Classe", DonnerReferenceClasse};
const TEntiteXml Cours{"Cours", DonnerReferenceCours};
const TEntiteXml Devoir{"Devoir", DonnerReferenceDevoir};
const TEntiteXml Orientation{"Orientation", DonnerReferenceOrientation};
const TEntiteXml Specialite{"Specialite", DonnerReferenceSpecialite};
const TEntiteXml Option{"Option", DonnerReferenceOptionOrientation};
// The element name and the table differ here, as for CahierDeTextes below, which looks in the
// ContenuDeCours table. The string must stay the document's word.
const TEntiteXml Actualite{"Actualite", DonnerReferenceInfosDiverses};
const TEntiteXml CahierDeTextes{"CahierDeTextes", DonnerReferenceContenuDeCours};
const TEntiteXml PieceJointe{"PieceJointe", DonnerReferenceDocumentJoint};
const TEntiteXml TravailAFaire{"TravailAFaire", DonnerReferenceTravailAFaire};
const TEntiteXml Categorie{"Categorie", DonnerReferenceCategorie};
const TEntiteXml ObjetDossier{"ObjetDossier", DonnerReferenceObjetDossier};
const TEntiteXml Modele{"Modele", DonnerReferenceModeleTravailAFaire};
const TEntiteXml Absence{"Absence", DonnerReferenceAbsence};
const TEntiteXml Retard{"Retard", [](uint32_t i) { return TableRetard().DonnerReference(i); }};
const TEntiteXml Punition{"Punition", DonnerReferencePunition};
const TEntiteXml Infirmerie{"Infirmerie", DonnerReferencePassageInfirmerie};
const TEntiteXml Appreciation{"Appreciation", [](uint32_t i) { return TableAppreciation().DonnerReference(i); }};
const TEntiteXml InfoMedicale{"InfoMedicale", DonnerReferenceInfoMedicale};
const TEntiteXml Stage{"Stage", DonnerReferenceStage};
const TEntiteXml Pilier{"Pilier", DonnerReferencePilierDeCompetence};
const TEntiteXml Competence{"Competence", DonnerReferenceCompetence};
}  // namespace entites

// ---- Temporary numbers ------------------------------------------------------------------------

void TCorrespondances::RemplacerNumeros(xmlNode* parent) const {
  // Changes the descendants of parent, not the number parent itself carries.
  if (!parent || paires_.empty()) return;
  for (xmlNode* c = parent->children; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE) continue;
    if (const std::optional<int32_t> n = LireNumero(c)) {
      // The last pair of that temporary number wins.
      for (auto p = paires_.rbegin(); p != paires_.rend(); ++p)
        if (p->temporaire == *n) {
          // The empty name writes on c itself. The break keeps the new ident from being matched
          // again: with pairs 1 to 57 and 57 to 80, a 1 becomes 57 and stays so. A second pass
          // over the same tree would turn it into 80.
          EcrireNumero(c, {}, p->ident);
          break;
        }
    }
    // Runs whether or not c was renumbered, since its children carry numbers of their own.
    RemplacerNumeros(c);
  }
}

}  // namespace korvale::web
