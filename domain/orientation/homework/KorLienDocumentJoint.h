#pragma once
// The links of the homework book's attached documents (".RDT", table code 143, family 0x96,
// counter word 147): a document (".DOJ") attached to a course content (".CDC") itself (homework
// 0) or to one of its homework (".TAF"). A document may have many links.
//
// Requests (rows of the table; data shorter than a code's layout is refused, False):
//   0x0000 nothing, 0x0100 [document ident][homework ident][content ident] answered
//   [success][ident] when the document exists and the homework, else the content, does (else
//   the default answer False), 0x0200 the 16-byte file record, 0x0300 deletion; any other code
//   False. Deleting a link never deletes its document.
// A homework or a content that goes takes its links with it, and a document whose last link goes
// so is deleted, file included (`SupprimerDocumentOuLienCourant`); a document that goes takes
// all its links. A base file's link without document is dropped; a teachers' file's link is
// matched by ident, else dropped. Main thread only.
#include <cstdint>
#include <functional>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleLienDocumentJoint {
  int32_t Position;
  uint32_t Ident;
  uint32_t Document;  // ".DOJ"
  uint32_t Travail;   // ".TAF", 0: the content itself
  uint32_t Contenu;   // ".CDC"
};
#pragma pack(pop)
static_assert(sizeof(TArticleLienDocumentJoint) == 20);

inline constexpr uint16_t TAILLE_FICHIER_LIEN_DOCUMENT_JOINT = 16;

void InitialiserLienDocumentJoint();
#define ALIAS_LIEN_DOCUMENT_JOINT(X, t)                                                 \
  X(t, Table, TableLienDocumentJoint, InitialiserLienDocumentJoint)                     \
  X(t, Supprimer, SupprimerLienDocumentJointCourant)                 /* always false */ \
  X(t, RechercherParIdent, RechercherLienDocumentJoint)                                 \
  X(t, Courant, LienDocumentJointCourant, TArticleLienDocumentJoint)
KORVALE_DECLARER_ALIAS(ALIAS_LIEN_DOCUMENT_JOINT)

// The document must exist, and the homework when one is given, else the content: otherwise
// nothing is created and the answer is [0][0]. A link naming a homework is checked against it
// alone.
bool CreerLienDocumentJoint(uint32_t document, uint32_t travail, uint32_t contenu);
// The current link goes; its document too (file included) when this was its only link. False.
bool SupprimerDocumentOuLienCourant();

bool RechercherLienDocumentTravail(uint32_t document, uint32_t travail);
bool RechercherLienDocumentContenu(uint32_t document, uint32_t contenu);  // without homework
bool RechercherLienDocumentTravailContenu(uint32_t document, uint32_t travail, uint32_t contenu);

// Walks over the links (the link current, its document current too; both positions kept) until
// a step answers true: of a homework, of a content (with or without homework), of a content
// without homework, of a document.
bool ParcourirDocumentsJointsDuTravailAFaire(uint32_t travail, const std::function<bool()>& traitement);
bool ParcourirDocumentsJointsDuContenuDeCours(uint32_t contenu, const std::function<bool()>& traitement);
bool ParcourirDocumentsJointsDuContenuDeCoursSansTravail(uint32_t contenu, const std::function<bool()>& traitement);
bool ParcourirLiensDuDocumentJoint(uint32_t document, const std::function<bool()>& traitement);
uint32_t NombreLiensDocumentJoint(uint32_t document);
// The distinct documents linked to a content (by any of its links) whose nature is Fichier, or
// any other nature.
uint32_t NombreDocumentsFichiersDuContenuDeCours(uint32_t contenu);
uint32_t NombreDocumentsURLDuContenuDeCours(uint32_t contenu);

}  // namespace korvale
