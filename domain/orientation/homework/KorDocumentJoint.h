#pragma once
// The documents attached to the homework book (".DOJ", table code 142, family 0x95, counter word
// 146): a web address (nature URL) or a file (nature Fichier) that the server keeps on its own
// disk, owned by a teacher or by nobody.
//
// Files: "DocJoint/<base number>/<teacher ident>/<label><extension of the address>" under the
// server's data folder (`DefinirRacineDocumentsJoints`; the program's folder by default). A
// document without teacher keeps its file in folder "0" for every operation (storing, sending,
// renaming, deleting). The path is always the base's record's: a request names a document (its
// ident, or the ident of the record it sends) and never a path. A stored file is written whole
// (temporary file, then rename), so a failed write keeps the previous file.
//
// Invariants: two documents of one teacher never share a label, whatever its case (key 2), so
// their files never share a name. A Fichier document's stored name is a bare file name: a label
// holding a separator, ":", a control character, or that is "." or "..", and an extension holding
// a control character, are refused at creation and at every change of the label, the address or
// the whole record (a URL document's label and address are free). A label change renames the file
// first (a document whose file is missing or cannot be moved keeps its label), after checking the
// label is free (a duplicate leaves the file where it was).
//
// Requests (rows of the table; data shorter than a code's layout is refused, False):
//   0x0000 nothing (no default documents), 0x0100 creation block (574 bytes) answered
//   [success][ident], 0x0101 a file's content then the document's file record (COPIER, answered
//   [0][error flag]; no address: 1), 0x0200 whole record, 0x0201 label (answered [0][1] when the
//   file could not be moved, [0][2] when the label is taken), 0x0202 address, 0x0204 date, 0x0205
//   size, 0x0206 date, size and checksum, 0x0300 / 0x0301 / 0x0302 deletions (the list answered
//   [1][count][idents not found]), 0x0402 one 16,384-byte piece of a file, answered only by the
//   message 0x80950401 [offset i64][count i64][16,384 bytes] (no default answer), 0x0403 the
//   whole file (RECUPERER, answered [0][content]; none: 1; more than one frame carries: 0).
// Deleting a document deletes its homework links first (`CrochetsDocumentJoint()`), then its file.
//
// Every request and file operation is written to the trace "TransfertDocsJoints"
// ("<program>.TransfertDocsJoints.log"), whose level is the value "TransfertDocsJoints" of the
// current user's key "Software\Belcroft\KORVALE\Traces" (absent: 0, off); every line is of level 1.
//
// A teachers' file merged into the base brings its documents matched by ident, else by teacher
// and label; one that matches none is created. Main thread only.
//
// ---- Notes: Attached documents of the homework book ----
// - Files live in "DocJoint/<base number>/<teacher ident>/<label><extension of the address>" under
//   the data folder (`DefinirRacineDocumentsJoints`, set by the server program like the photos';
//   the archives zip "DocJoint/<n>" from the same folder). A document without teacher uses folder "0"
//   in every operation. Requests name a document by its ident (COPIER and RECUPERER by the ident of
//   the record they carry) and the base's record gives the path; a name that is not bare (see the
//   header) is refused where a Fichier document is made or changed and never reaches the disk.
// - Every code of family 0x95 is a row traced by one wrapper (`Tracee<F>`), including the engine's
//   common codes, so the request line of the trace comes first. COPIER's layout is the rest of the
//   block (its record is its last 584 bytes), read through `r.Lecteur()`.
// - Homework links (".RDT", KorLienDocumentJoint) fill the hook `CrochetsDocumentJoint().SupprimerLiensDocument`,
//   run by the deletion's cascade before the file and the record go.
#include <cstdint>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/values/TexteCourt.h"
#include "netbase/domain/CrochetsDomaine.h"

namespace korvale {

class TTraceSimple;

enum TypeNatureDocumentJoint : uint8_t { NDJ_URL = 0, NDJ_Fichier = 1 };

#pragma pack(push, 1)
struct TArticleDocumentJoint {
  int32_t Position;
  uint32_t Ident;
  uint8_t Nature;                    // TypeNatureDocumentJoint
  TTexteCourt<255> LibellePublie;    // also the stem of the stored file's name
  TTexteCourt<255> AdressePhysique;  // the web address, or the file's name on the client
  uint32_t Professeur;               // record number in ".PRO", 0: none
  double DateDerniereModification;
  int64_t TailleDisque;
  uint8_t Marqueur[16];              // memory only; its first byte is key 4
  TTexteCourt<32> CheckSum;
};
#pragma pack(pop)
static_assert(sizeof(TArticleDocumentJoint) == 590 && offsetof(TArticleDocumentJoint, LibellePublie) == 9 &&
              offsetof(TArticleDocumentJoint, Professeur) == 521 && offsetof(TArticleDocumentJoint, Marqueur) == 541 &&
              offsetof(TArticleDocumentJoint, CheckSum) == 557);

inline constexpr uint32_t TAILLE_FICHIER_DOCUMENT_JOINT = 584;
inline constexpr uint32_t CM_PIECE_DOCUMENT_JOINT = 0x80950401;
inline constexpr uint32_t TAILLE_PIECE_DOCUMENT_JOINT = 16384;

// What the homework book lends (KorLienDocumentJoint): the links of a document (".RDT"), each deleted with
// its notice before the document goes.
struct TCrochetsDocumentJoint {
  TCrochetsDomaine<void(uint32_t document)> SupprimerLiensDocument{"TCrochetsDocumentJoint::SupprimerLiensDocument"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsDocumentJoint, CrochetsDocumentJoint)

void InitialiserDocumentJoint();
#define ALIAS_DOCUMENT_JOINT(X, t)                          \
  X(t, Table, TableDocumentJoint, InitialiserDocumentJoint) \
  X(t, RechercherParIdent, RechercherDocumentJoint)         \
  X(t, DonnerReference, DonnerReferenceDocumentJoint)       \
  X(t, Nombre, DonnerNombreDocumentsJoints)                 \
  X(t, Courant, DocumentJointCourant, TArticleDocumentJoint)
KORVALE_DECLARER_ALIAS(ALIAS_DOCUMENT_JOINT)

// The trace of this unit, created (and its level read again) by `InitialiserDocumentJoint`.
TTraceSimple* TraceDocumentsJoints();

// The folder that holds "DocJoint/"; empty, the default: the program's folder.
void DefinirRacineDocumentsJoints(const std::string& dossier);
// "DocJoint/<base number>/<teacher ident>/", absolute (under the root) or relative.
std::string DonnerRepertoireDocumentsJoints(uint32_t identProfesseur, bool absolu);
// The file of a document (its teacher's folder, its label and its address's extension).
std::string DonnerCheminDocumentJoint(const TArticleDocumentJoint& document, bool absolu);
// The extension of an address, with its dot ("" when its last part has none).
std::string DonnerExtensionAdresse(std::string_view adresse);
// The label and extension make a bare file name (see above).
bool EstNomDocumentJointPermis(std::string_view libelle, std::string_view extension);

// 0x80950100: false (nothing stored, the counter where it was) when the teacher already holds
// that label, or a Fichier document's name is not a bare name. Answered [success][ident].
bool CreerDocumentJoint(uint32_t professeur, std::string_view adresse, std::string_view libelle,
                        std::string_view checkSum, int64_t taille, double date, uint8_t nature);
// 0x80950201 on the current document: 0 written, 1 the file not moved, 2 the label taken, 3 a
// name refused (nothing changed but for 0).
uint8_t ModifierLibellePublieDocumentJointCourant(std::string_view libelle);
// 0x80950202 and 0x80950206 on the current document: its address (whose extension names its
// file), its file's date, size and digest; false when the name it makes is refused.
bool ModifierAdressePhysiqueDocumentJointCourant(std::string_view adresse);
bool ModiferInfosFichierDuDocumentJointCourant(double date, int64_t taille, std::string_view checkSum);
// 0x80950300 on the current document: its links, its file, then the record; always false.
bool SupprimerDocumentJointCourant();
void SupprimerTousLesDocumentsJoints();
// 0x80950101 for the document of `ident`: the content becomes its file. False when absent or
// not written (the previous file then stays whole); true without a file for an empty address.
bool StockageDocumentJoint(uint32_t ident, std::string_view contenu);

}  // namespace korvale
