/*
 * Keeps the attached documents' records in step with their files on disk, and serves both to
 * clients. Request rows are wrapped in a trace block, decode their fields and call routines that
 * work on the current document. A file's path is not stored: it is derived from the base, the
 * teacher's ident, the label and the address's extension, which is why a label change renames the
 * file and a deletion removes it. A name test stands before file access, as label and address come
 * from requests. Content arrives separately from the record, and goes out either whole in one
 * answer or in fixed-size pieces.
 */
#include "domain/orientation/homework/KorDocumentJoint.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/system/BCFile.h"
#include "foundation/system/DateHeure.h"
#include "foundation/system/Traces.h"
#include "foundation/text/ModulesRessources.h"
#include "foundation/values/Octets.h"
#include "netbase/NotificationsModification.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/NetTraitement.h"
#include "network/transport/CodecTrame.h"

namespace korvale {

// Deleting a teacher sets the reference to 0 and keeps the document. Marqueur lives in memory
// only, so it has no place in the file layout below and a received record cannot supply it.
#define CHAMPS_DOCUMENT_JOINT(X)                                                                         \
  X(Ident, champ::Valeur) X(Nature, champ::Valeur) X(LibellePublie, champ::Texte)                        \
  X(AdressePhysique, champ::Texte) X(Professeur, champ::Reference(".PRO").Effacer())                               \
  X(DateDerniereModification, champ::Valeur) X(TailleDisque, champ::Valeur) X(Marqueur, champ::MemoireSeule) \
  X(CheckSum, champ::Texte)
KORVALE_CHAMPS_TABLE(ChampDocumentJoint, TArticleDocumentJoint, CHAMPS_DOCUMENT_JOINT)
#undef CHAMPS_DOCUMENT_JOINT

namespace {
namespace ChpDOJ = ChampDocumentJoint;
using TArticleDOJ = TArticleDocumentJoint;

// ---- The trace ----
TTraceSimple*& Trace() {
  // Returned by reference so that initialisation can assign it. Readers go through
  // TraceDocumentsJoints, which passes the pointer to TraceVivante first.
  static TTraceSimple* trace = nullptr;
  return trace;
}
// The qualified name reaches the outer routine, past this one of the same name.
void Tracer(const std::string& ligne) { korvale::Tracer(TraceDocumentsJoints(), ligne, 1); }
// A traced routine: its line, then its work indented.
class TBlocTrace {
 public:
  // The line is written before the indent, so it stays at the caller's level and what follows sits
  // under it. The destructor takes the indent back on any way out, early returns included.
  explicit TBlocTrace(const std::string& ligne) {
    Tracer(ligne);
    Indenter(TraceDocumentsJoints());
  }
  ~TBlocTrace() { Desindenter(TraceDocumentsJoints()); }
  // A copy would take the indent back a second time when destroyed.
  TBlocTrace(const TBlocTrace&) = delete;
  TBlocTrace& operator=(const TBlocTrace&) = delete;
};
std::string TexteDate(double date) {
  const TDateDecodee d = DecoderDate(date);
  const THeureDecodee h = DecoderHeure(date);
  char texte[40];
  // An ordinary date gives 19 characters; snprintf cuts a longer result at the buffer's size.
  std::snprintf(texte, sizeof texte, "%02d/%02d/%04d %02d:%02d:%02d", d.Jour, d.Mois, d.Annee, h.Heure, h.Minute,
                h.Seconde);
  return texte;
}
const char* NomNature(uint8_t nature) { return nature == NDJ_URL ? "URL" : nature == NDJ_Fichier ? "Fichier" : "?"; }
std::string Guillemets(std::string_view texte) { return "\"" + std::string(texte) + "\""; }

// ---- Files ----
std::string& Racine() {
  // Empty until DefinirRacineDocumentsJoints sets it; an empty root means the program's directory.
  static std::string racine;
  return racine;
}
// Records hold the teacher's record number, while folders are named by ident. No teacher gives
// ident 0, hence a folder named 0.
uint32_t IdentProfesseur(uint32_t professeur) { return professeur == 0 ? 0 : DonnerNumeroProfesseur(professeur); }
std::string NomStocke(const TArticleDOJ& a) {
  // The label gives the name and the address gives just its extension: label "Plan" with address
  // "dossier\cours.pdf" is stored as "Plan.pdf".
  return a.LibellePublie.Lire() + DonnerExtensionAdresse(a.AdressePhysique.Lire());
}
// The document's stored name is a bare name: every file operation asks it, whatever the nature.
bool EstNomStockePermis(const TArticleDOJ& a) {
  return EstNomDocumentJointPermis(a.LibellePublie.Lire(), DonnerExtensionAdresse(a.AdressePhysique.Lire()));
}
// A Fichier document's record must give such a name; a URL document's label and address are free.
bool EstDocumentPermis(const TArticleDOJ& a) { return a.Nature != NDJ_Fichier || EstNomStockePermis(a); }
int64_t DonnerTailleFichier(const std::string& chemin) {
  std::error_code erreur;
  // The error_code form does not throw for a missing or unreadable file; such a file counts as
  // size 0.
  const auto taille = std::filesystem::file_size(chemin, erreur);
  return erreur ? 0 : static_cast<int64_t>(taille);
}

// ---- Requests ----
struct TNomRequete {
  uint16_t Operation;
  const char* Nom;
};
// Used for the trace alone. An operation without an entry is still served, and its trace line
// shows empty parentheses.
inline constexpr TNomRequete NOMS_REQUETES[] = {
    {0x0000, "CM_CREER_DOCUMENT_JOINT_PAR_DEFAUT"},
    {0x0100, "CM_CREER_DOCUMENT_JOINT"},
    {0x0101, "CM_COPIER_FICHIER_DOCUMENT_JOINT"},
    {0x0200, "CM_MODIFIER_DOCUMENT_JOINT"},
    {0x0201, "CM_MODIFIER_LIBELLE_PUBLIE_DOCUMENT_JOINT"},
    {0x0202, "CM_MODIFIER_ADRESSE_DOCUMENT_JOINT"},
    {0x0204, "CM_MODIFIER_DATEMODIF_DOCUMENT_JOINT"},
    {0x0205, "CM_MODIFIER_TAILLEDISQUE_DOCUMENT_JOINT"},
    {0x0206, "CM_MODIFIER_INFOSFICHIER_DOCUMENT_JOINT"},
    {0x0300, "CM_SUPPRIMER_DOCUMENT_JOINT"},
    {0x0301, "CM_SUPPRIMER_TOUS_DOCUMENT_JOINT"},
    {0x0302, "CM_SUPPRIMER_DOCUMENT_JOINT_DU_TABLEAU"},
    {0x0402, "CM_DEMANDER_FICHIER_DOCUMENT_JOINT"},
    {0x0403, "CM_RECUPERER_FICHIER_DOCUMENT_JOINT"},
};
// Every request's first line, the request's work indented under it.
struct TRequeteTracee : TBlocTrace {
  explicit TRequeteTracee(const TContexteRequete& r) : TBlocTrace(Ligne(r.Operation())) {}
  // Static because it runs to build the base class's argument, before the object exists.
  static std::string Ligne(uint16_t operation) {
    for (const TNomRequete& n : NOMS_REQUETES)
      if (n.Operation == operation) return "TraiterRequeteClientPourDocumentJoint (\"" + std::string(n.Nom) + "\")";
    return "TraiterRequeteClientPourDocumentJoint ()";
  }
};
// A row's routine, traced.
template <bool (*F)(TContexteRequete&)>
bool Tracee(TContexteRequete& r) {
  // The block needs a name: an unnamed temporary would be destroyed at the end of this line,
  // before F runs, and F's lines would not be indented.
  TRequeteTracee trace(r);
  return F(r);
}

bool CreerRecu(TContexteRequete& r) {
  return CreerDocumentJoint(DonnerReferenceProfesseur(r.U32(4)), r.Texte(2), r.Texte(1), r.Texte(7),
                            r.I64(6), r.Reel(5), r.U8(3));
}

// The content, then the document's file record: its ident names the document.
bool CopierRecu(TContexteRequete& r) {
  TLecteurOctets& lecteur = r.Lecteur();
  const size_t longueur = lecteur.Reste();
  // The content has no length field: it is whatever precedes the fixed-size record at the end. A
  // block 10 bytes longer than the record carries 10 bytes of content, and one of exactly the
  // record's size carries an empty file.
  if (longueur < TAILLE_FICHIER_DOCUMENT_JOINT) return false;
  const uint8_t* donnees = lecteur.Prendre(longueur);
  const size_t contenu = longueur - TAILLE_FICHIER_DOCUMENT_JOINT;
  // The ident opens the file record, so it sits right after the content. The record's other fields
  // are not read.
  const uint32_t ident = octets_le::LireU32(donnees + contenu);  // inside the block read above
  return StockageDocumentJoint(ident, {reinterpret_cast<const char*>(donnees), contenu});
}

// The whole file of the document the record names: [0][content]; nothing for no file.
bool RecupererRecu(TContexteRequete& r) {
  return r.Table().SurIdent(r.U32(0), [&r] {
    const TArticleDOJ& a = DocumentJointCourant();
    TTraitementEnCours traitement(r.Code());
    // Returning true without writing an answer tells a document that has no file to give apart
    // from a failure.
    if (a.AdressePhysique.EstVide() || !EstNomStockePermis(a)) return true;
    const std::string chemin = DonnerCheminDocumentJoint(a, true);
    std::error_code erreur;
    if (!std::filesystem::is_regular_file(chemin, erreur)) return true;
    // One frame carries the answer's status byte and the file.
    if (DonnerTailleFichier(chemin) >= int64_t(TailleMaximaleTrame)) {
      Tracer("----- ERREUR : le document joint \"" + chemin + "\" est trop grand pour \xEAtre envoy\xE9.");
      return false;
    }
    std::string contenu;
    // The size is tested again on what was read, because the file may have grown since the first
    // test.
    if (!TFile::LireContenu(chemin, contenu) || contenu.size() >= TailleMaximaleTrame) return false;
    r.Reponse().Ecrire(contenu.data(), contenu.size());
    r.Repondre(0);
    return true;
  });
}

// One piece of the file at the offset: [offset][count][16,384 bytes, zeros after the count].
// False (nothing read) when the file cannot be opened or read; a negative offset reads nothing.
bool LirePiece(const std::string& chemin, int64_t decalage, std::string& piece, std::string& raison) {
  // The 16 bytes are two 64-bit numbers, offset and count. Filling with zeros now gives the
  // padding after a short read. A 20,000-byte file yields count 16,384 at offset 0, then 3,616 at
  // offset 16,384, then 0 at offset 20,000.
  piece.assign(16 + TAILLE_PIECE_DOCUMENT_JOINT, '\0');
  auto* octets = reinterpret_cast<uint8_t*>(piece.data());
  octets_le::EcrireU64(octets, static_cast<uint64_t>(decalage));
  const int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
  // The comma expression stores the reason and then returns false.
  if (fd < 0) return raison = std::strerror(errno), false;
  int64_t lus = 0;
  int code = 0;
  while (decalage >= 0 && lus < int64_t(TAILLE_PIECE_DOCUMENT_JOINT)) {
    // pread may deliver less than asked, so the loop goes on from what has been read until the
    // piece is full or the file ends.
    const ssize_t n = ::pread(fd, octets + 16 + lus, size_t(TAILLE_PIECE_DOCUMENT_JOINT - lus),
                              static_cast<off_t>(decalage + lus));
    // A read interrupted by a signal has failed without a real error and is tried again. The code
    // is saved on the next line because close may change errno. A result of 0 is the end of the
    // file and leaves the code at 0.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) code = errno;
    if (n <= 0) break;
    lus += n;
  }
  ::close(fd);
  // An error after some bytes were read fails the whole piece, so a short count means the end of
  // the file and not a fault.
  if (code != 0) return raison = std::strerror(code), false;
  // Written last, once the count is known; until then these 8 bytes are zero.
  octets_le::EcrireU64(octets + 8, static_cast<uint64_t>(lus));
  return true;
}

// One piece of the document's file, sent as the message 0x80950401 to the client that asked
// (an error: the message with no data); no answer. The document absent: nothing at all.
bool DemanderRecu(TContexteRequete& r) {
  const uint32_t ident = r.Parametre();
  const int64_t decalage = r.I64(0);
  TBlocTrace trace("EnvoyerFichierDocumentJoint (" + std::to_string(ident) + ", " + std::to_string(decalage) + ")");
  const bool trouve = r.Table().SurIdent(ident, [&] {
    const std::string chemin = DonnerCheminDocumentJoint(DocumentJointCourant(), true);
    // The preset reason serves when the name is refused, as LirePiece is then not called. When it
    // is called and fails, it replaces the reason with the system's message.
    std::string piece, raison = "nom de fichier refus\xE9";
    if (!EstNomStockePermis(DocumentJointCourant()) || !LirePiece(chemin, decalage, piece, raison)) {
      EnvoyerOrdreAuClientDemandeur(CM_PIECE_DOCUMENT_JOINT, ident, 0, nullptr, true);
      Tracer("----- ERREUR (\"" + raison + "\") : Impossible d'envoyer le document joint \"" + chemin + "\"!");
      return true;
    }
    EnvoyerOrdreAuClientDemandeur(CM_PIECE_DOCUMENT_JOINT, ident, uint32_t(piece.size()), piece.data(), true);
    Tracer("Document joint \"" + chemin + "\" envoy\xE9");
    return true;
  });
  // Reached when no document has this ident. A failed read does not come here: it has sent its
  // empty message and answered true.
  if (!trouve) Tracer("----- ERREUR : Impossible d'acc\xE9" "der au document joint !");
  return trouve;
}

// A change of the current document written over a copy of it, under the code's brackets.
bool ModifierCourant(const TArticleDOJ& a, uint16_t operation) {
  // The test is made on the changed copy, so a label or address that would give a forbidden file
  // name is stopped before the record is written.
  if (!EstDocumentPermis(a)) return false;
  return TableDocumentJoint().ModifierArticle(OctetsArticle(a), operation, false);
}

bool ModifierRecu(TContexteRequete& r) {
  TTableDomaine& t = r.Table();
  TArticleDOJ a{};
  t.VersMemoire(t.DispositionCourante(), r.Octets(0), reinterpret_cast<uint8_t*>(&a), CM_Modification);
  // Fields outside the file layout, such as Marqueur, are zero in the fresh copy. This takes them
  // back from the current record, which the write would otherwise reset.
  t.GarderChampsHorsDisposition(t.DispositionCourante(), reinterpret_cast<uint8_t*>(&a));
  return ModifierCourant(a, OP_MODIFIER_ARTICLE);
}

bool ModifierLibelleRecu(TContexteRequete& r) {
  const uint8_t code = ModifierLibellePublieDocumentJointCourant(r.Texte(0));
  // Codes 1 and 2 are sent to the client so that it can tell a file that could not be moved from a
  // label already taken. Code 3, a forbidden name, is reported by the false result alone.
  if (code == 1 || code == 2) {
    r.Reponse().U8(code);
    r.Repondre(0);
  }
  return code == 0;
}

bool ModifierAdresseRecu(TContexteRequete& r) { return ModifierAdressePhysiqueDocumentJointCourant(r.Texte(0)); }

bool ModifierDateRecu(TContexteRequete& r) {
  TBlocTrace trace("ModifierDateDerniereModifDocumentJointCourant (" + Guillemets(TexteDate(r.Reel(0))) + ")");
  // The change is made on a copy, so the table's record is untouched if ModifierCourant refuses
  // it.
  TArticleDOJ a = DocumentJointCourant();
  a.DateDerniereModification = r.Reel(0);
  return ModifierCourant(a, r.Operation());
}

bool ModifierTailleRecu(TContexteRequete& r) {
  const int64_t taille = r.I64(0);
  TBlocTrace trace("ModifierTailleDisqueDuDocumentJointCourant (" + std::to_string(taille) + ")");
  TArticleDOJ a = DocumentJointCourant();
  a.TailleDisque = taille;
  return ModifierCourant(a, r.Operation());
}

bool ModifierInfosRecu(TContexteRequete& r) {
  return ModiferInfosFichierDuDocumentJointCourant(r.Reel(0), r.I64(1), r.Texte(2));
}

// There are no default documents to create. The row lets the request succeed and appear in the
// trace.
bool DefautRecu(TContexteRequete&) { return true; }

// The leading padding counts as field 0, so label, address, nature, teacher, date, size and
// checksum are read as fields 1 to 7.
inline constexpr TChampRequete LU_CREATION_DOJ[] = {lu::Bourrage(8), lu::Texte(255), lu::Texte(255), lu::Octet,
                                                    lu::Entier,      lu::Reel,        lu::Long,       lu::Texte(32)};
// A size or an offset; a longer block is taken, what follows not read.
inline constexpr TChampRequete LU_HUIT_OCTETS[] = {lu::Long, lu::Suite};
inline constexpr TChampRequete LU_INFOS_FICHIER_DOJ[] = {lu::Reel, lu::Long, lu::Texte(32)};
// A whole record is required although RecupererRecu uses just the ident at its start.
inline constexpr TChampRequete LU_ENREGISTREMENT_DOJ[] = {lu::Entier, lu::Bourrage(TAILLE_FICHIER_DOCUMENT_JOINT - 4)};

// 0x0101 declares no layout because its block varies in length, and CopierRecu measures it itself.
// 0x0402 does not use the Parametre form: DemanderRecu looks its ident up itself, and so can trace
// a missing document.
inline constexpr TRequeteTable REQUETES_DOCUMENT_JOINT[] = {
    {OP_CREER_PAR_DEFAUT, {}, Tracee<DefautRecu>},
    {OP_CREER, LU_CREATION_DOJ, Tracee<CreerRecu>},
    {0x0101, {}, Tracee<CopierRecu>},
    {OP_MODIFIER_ARTICLE, lu::UN_ARTICLE, Tracee<ModifierRecu>, TFormeRequete::Parametre},
    {0x0201, lu::UN_TEXTE_COMPTE, Tracee<ModifierLibelleRecu>, TFormeRequete::Parametre},
    {0x0202, lu::UN_TEXTE_COMPTE, Tracee<ModifierAdresseRecu>, TFormeRequete::Parametre},
    {0x0204, lu::UN_REEL, Tracee<ModifierDateRecu>, TFormeRequete::Parametre},
    {0x0205, LU_HUIT_OCTETS, Tracee<ModifierTailleRecu>, TFormeRequete::Parametre},
    {0x0206, LU_INFOS_FICHIER_DOJ, Tracee<ModifierInfosRecu>, TFormeRequete::Parametre},
    {OP_SUPPRIMER, {}, Tracee<RoutineFaite<SupprimerDocumentJointCourant>>, TFormeRequete::Parametre},
    {OP_SUPPRIMER_LISTE, {}, Tracee<SupprimerTousRequete<SupprimerDocumentJointCourant>>},
    {0x0302, {}, Tracee<SupprimerIdentsRequete<SupprimerDocumentJointCourant>>},
    {0x0402, LU_HUIT_OCTETS, Tracee<DemanderRecu>},
    {0x0403, LU_ENREGISTREMENT_DOJ, Tracee<RecupererRecu>},
};

// The gaps belong to the file record: dropping one of the first two would shift the fields after
// it, and the last completes the record's size.
inline constexpr TPlaceFichier PLACES_DOCUMENT_JOINT[] = {
    {ChpDOJ::Ident},        {ChpDOJ::Nature},      {ChpDOJ::LibellePublie}, {ChpDOJ::AdressePhysique},
    Bourrage(3),            {ChpDOJ::Professeur},  Bourrage(4),             {ChpDOJ::DateDerniereModification},
    {ChpDOJ::TailleDisque}, {ChpDOJ::CheckSum},    Bourrage(7)};
inline constexpr TDispositionFichier DISPOSITIONS_DOCUMENT_JOINT[] = {
    {.Taille = TAILLE_FICHIER_DOCUMENT_JOINT, .Places = PLACES_DOCUMENT_JOINT}};
// Key 2: a teacher's labels, whatever their case; key 3 the file position; key 4 the marker.
inline constexpr TCleTable CLES_DOCUMENT_JOINT[] = {
    {true,
     {KORVALE_SEGMENT(TArticleDOJ, Professeur, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleDOJ, LibellePublie, ComparerChainesSansCasse)}},
    CLE_POSITION_TABLE,
    {false, {{static_cast<uint16_t>(offsetof(TArticleDOJ, Marqueur)), 1, ComparerOctets}}}};
// A teachers' file's documents: matched by ident, else by teacher and label, else created.
uint32_t CreerDocumentFichierProfesseur(const uint8_t* article) {
  const TArticleDOJ a = ArticleDeOctets<TArticleDOJ>(article);
  // The address comes before the label in this call, the reverse of the record and of the creation
  // request. A refused or failed creation gives 0.
  return CreerDocumentJoint(a.Professeur, a.AdressePhysique.Lire(), a.LibellePublie.Lire(), a.CheckSum.Lire(),
                            a.TailleDisque, a.DateDerniereModification, a.Nature)
             ? TableDocumentJoint().IdentCourant()
             : 0;
}
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_DOCUMENT_JOINT = {
    .Extension = ".DOJ",
    .Code = 142,
    .Compteur = 146,
    .Famille = 0x95,
    .TailleMemoire = sizeof(TArticleDOJ),
    .Champs = ChpDOJ::CHAMPS,
    .Dispositions = DISPOSITIONS_DOCUMENT_JOINT,
    .Cles = CLES_DOCUMENT_JOINT,
    .ClePosition = 3,
    .CreerParDefaut = [] {},  // a base starts without documents
    .Requetes = REQUETES_DOCUMENT_JOINT,
    .FichierProfesseur = TFichierProfesseur::Correspondances, .CleFichierProfesseur = 2,
    .CreerAbsentFichierProfesseur = CreerDocumentFichierProfesseur};
static_assert(EstDescriptionValide(DESCRIPTION_DOCUMENT_JOINT));

TTraceSimple* TraceDocumentsJoints() { return TraceVivante(Trace()); }

void InitialiserDocumentJoint() {
  // Initialisation may run more than once: a trace that is still alive is released before the
  // pointer is replaced.
  if (TTraceSimple* ancienne = TraceDocumentsJoints()) delete ancienne;
  Trace() = CreerTraceProgramme("TransfertDocsJoints", ".TransfertDocsJoints.log", 2, true, TRuche::UtilisateurCourant,
                                "Software\\Belcroft\\KORVALE\\Traces", "TransfertDocsJoints");
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_DOCUMENT_JOINT);
  // Its homework links, then its file, before the record goes.
  t.DefinirCascadeSuppression([] {
    const TArticleDOJ& a = DocumentJointCourant();
    CrochetsDocumentJoint().SupprimerLiensDocument.Executer(TableDocumentJoint().NumeroCourant());
    // The path is built from the record's teacher, label and address, so this has to happen while
    // the document is still current. A document without address has no stored file to remove.
    if (!a.AdressePhysique.EstVide() && EstNomStockePermis(a)) TFile::Supprimer(DonnerCheminDocumentJoint(a, true));
  });
}

KORVALE_DEFINIR_ALIAS(ALIAS_DOCUMENT_JOINT, TableDocumentJoint, DESCRIPTION_DOCUMENT_JOINT, ChpDOJ)

void DefinirRacineDocumentsJoints(const std::string& dossier) {
  Racine() = dossier;
  // The relative path is appended directly to the root, so a separator must end it. An empty root
  // is left empty, since a lone slash would hide the fallback to the program's directory.
  if (!dossier.empty() && dossier.back() != '/') Racine() += '/';
}

std::string DonnerRepertoireDocumentsJoints(uint32_t identProfesseur, bool absolu) {
  const uint16_t base = LireNumeroInfosBase(DonnerInfosBase(IndiceBaseCourante()));
  // One folder for each base and teacher: base number 3 and teacher ident 12 give
  // "DocJoint/3/12/".
  const std::string relatif = "DocJoint/" + std::to_string(base) + "/" + std::to_string(identProfesseur) + "/";
  if (!absolu) return relatif;
  return (Racine().empty() ? DonnerRepertoireProgramme() : Racine()) + relatif;
}

std::string DonnerCheminDocumentJoint(const TArticleDocumentJoint& document, bool absolu) {
  // The result also depends on the current base, through the folder, so the same record gives
  // another path under another base.
  return DonnerRepertoireDocumentsJoints(IdentProfesseur(document.Professeur), absolu) + NomStocke(document);
}

std::string DonnerExtensionAdresse(std::string_view adresse) {
  const size_t point = adresse.find_last_of('.');
  if (point == std::string_view::npos) return {};
  // A dot before the last separator belongs to a folder: "v1.2\notes" has no extension, while
  // "v1.2\notes.txt" gives ".txt". Both slashes and the colon count as separators, because the
  // address may come from another system than the server's.
  const size_t separateur = adresse.find_last_of("\\/:");
  if (separateur != std::string_view::npos && separateur > point) return {};
  return std::string(adresse.substr(point));
}

bool EstNomDocumentJointPermis(std::string_view libelle, std::string_view extension) {
  // The two names that stand for a folder and its parent are refused as labels whatever the
  // extension. An empty label is accepted as long as an extension makes up the name.
  if (libelle == "." || libelle == ".." || (libelle.empty() && extension.empty())) return false;
  for (std::string_view partie : {libelle, extension})
    for (unsigned char c : partie)
      if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
  return true;
}

bool CreerDocumentJoint(uint32_t professeur, std::string_view adresse, std::string_view libelle,
                        std::string_view checkSum, int64_t taille, double date, uint8_t nature) {
  TArticleDOJ a{};
  a.Nature = nature;
  a.LibellePublie.Ecrire(libelle);
  a.AdressePhysique.Ecrire(adresse);
  a.Professeur = professeur;
  a.DateDerniereModification = date;
  a.TailleDisque = taille;
  a.CheckSum.Ecrire(checkSum);
  TBlocTrace trace("CreerDocumentJoint (N\xB0 prof = " + std::to_string(professeur) + ", Adresse Phy. = " +
                   Guillemets(a.AdressePhysique.Lire()) + ", Libell\xE9 = " + Guillemets(a.LibellePublie.Lire()) +
                   ", Nature = " + NomNature(nature) + ", Date Fichier = " + Guillemets(TexteDate(date)) +
                   ", Taille Fichier = " + std::to_string(taille) + ", Check Sum = " + Guillemets(a.CheckSum.Lire()) +
                   ")");
  TTableDomaine& t = TableDocumentJoint();
  // The refusal goes through RefuserCreation before anything is inserted.
  if (!EstDocumentPermis(a)) {
    t.RefuserCreation();
    return false;
  }
  // Creation stores the record alone; the content follows in a separate request, handled by
  // StockageDocumentJoint.
  return t.Creer(OctetsArticle(a));
}

// Answers 0 when done, 1 when the file is missing or cannot be moved, 2 when the label is taken or
// the table refuses the record, and 3 for a forbidden name.
uint8_t ModifierLibellePublieDocumentJointCourant(std::string_view libelle) {
  TTableDomaine& t = TableDocumentJoint();
  TTraitementEnCours traitement(t.CodeRequete(0x0201));
  TArticleDOJ a = DocumentJointCourant();
  a.LibellePublie.Ecrire(libelle);
  TBlocTrace trace("ModifierLibellePublieDocumentJointCourant (" + Guillemets(a.LibellePublie.Lire()) + ")");
  if (!EstDocumentPermis(a)) return 3;
  // The label must be free before the file moves.
  if (t.DonnerDoublon(OctetsArticle(a)) != 0) return 2;
  const bool fichier = a.Nature == NDJ_Fichier;
  // Both paths are worked out before the record changes, because the old one can no longer be
  // derived once the label is replaced. From "Plan" to "Carte", "DocJoint/3/12/Plan.pdf" becomes
  // "DocJoint/3/12/Carte.pdf".
  const std::string ancien = DonnerCheminDocumentJoint(DocumentJointCourant(), true);
  const std::string nouveau = DonnerCheminDocumentJoint(a, true);
  std::error_code erreur;
  // Documents of another nature skip the move and change just their record. The old name is tested
  // as well as the new one, and nothing is renamed unless a regular file is there.
  if (fichier && (!EstNomStockePermis(DocumentJointCourant()) || !std::filesystem::is_regular_file(ancien, erreur) ||
                  std::rename(ancien.c_str(), nouveau.c_str()) != 0))
    return 1;
  if (t.ModifierArticle(OctetsArticle(a), 0x0201, false)) return 0;
  // The record kept its old label, so the file goes back to the name derived from it.
  if (fichier) std::rename(nouveau.c_str(), ancien.c_str());
  return 2;
}

bool ModifierAdressePhysiqueDocumentJointCourant(std::string_view adresse) {
  TBlocTrace trace("ModifierAdressePhysiqueDocumentJointCourant (" + Guillemets(std::string(adresse)) + ")");
  TArticleDOJ a = DocumentJointCourant();
  a.AdressePhysique.Ecrire(adresse);
  // The new address may bring a new extension, which is part of the stored name, so
  // ModifierCourant tests that name again.
  return ModifierCourant(a, 0x0202);
}

bool ModiferInfosFichierDuDocumentJointCourant(double date, int64_t taille, std::string_view checkSum) {
  // Date, size and checksum describe one state of the file, and are written in a single change
  // under one code.
  TArticleDOJ a = DocumentJointCourant();
  a.DateDerniereModification = date;
  a.TailleDisque = taille;
  a.CheckSum.Ecrire(checkSum);
  TBlocTrace trace("ModiferInfosFichierDuDocumentJointCourant (" + TexteDate(a.DateDerniereModification) + ", " +
                   std::to_string(a.TailleDisque) + ", " + a.CheckSum.Lire() + ")");
  return ModifierCourant(a, 0x0206);
}

bool SupprimerDocumentJointCourant() {
  // The address is read for the trace before the record goes; the file and the links are removed
  // by the cascade set at initialisation.
  TBlocTrace trace("SupprimerDocumentJointCourant (" + DocumentJointCourant().AdressePhysique.Lire() + ")");
  return TableDocumentJoint().Supprimer();
}

void SupprimerTousLesDocumentsJoints() {
  TBlocTrace trace("SupprimerTousLesDocumentsJoints ()");
  // Passing the deletion routine gives each document its own trace line as well as its cascade.
  TableDocumentJoint().SupprimerTous(SupprimerDocumentJointCourant);
}

bool StockageDocumentJoint(uint32_t ident, std::string_view contenu) {
  TTableDomaine& t = TableDocumentJoint();
  return t.SurIdent(ident, [&] {
    TTraitementEnCours traitement(t.CodeRequete(0x0101));
    TBlocTrace trace("StockageDocumentJoint ()");
    const TArticleDOJ& a = DocumentJointCourant();
    // A document without address has no file to store: the content is dropped, the routine
    // succeeds and the answer below is not sent.
    if (a.AdressePhysique.EstVide()) return true;
    bool erreur = !EstNomStockePermis(a);
    if (!erreur) {
      const std::string chemin = DonnerCheminDocumentJoint(a, true);
      std::error_code e;
      // The folder may not exist yet for this teacher's first document. Its error is not examined
      // here, since a missing folder makes the write below fail and report its reason.
      std::filesystem::create_directories(DonnerRepertoireDocumentsJoints(IdentProfesseur(a.Professeur), true), e);
      Tracer("R\xE9" "ception du document joint \"" + chemin + "\".");
      // Written whole beside it, then renamed over it: a failed write keeps the previous file.
      std::string raison;
      erreur = !TFile::EcrireEntier(chemin, contenu.data(), contenu.size(), &raison);
      if (erreur) {
        Tracer("----- ERREUR. Erreur lors de la r\xE9" "ception ou l'\xE9" "criture du document joint mauvaise taille "
               "du fichier cr\xE9\xE9.");
        Tracer(raison);
      } else {
        Tracer("Document joint recr\xE9\xE9.");
      }
    }
    // The first byte is the status and stays 0 even on failure; the second tells the client
    // whether the file was written, 0 for yes and 1 for no. A refused name takes the same path as
    // a failed write.
    const uint8_t reponse[2] = {0, uint8_t(erreur ? 1 : 0)};
    EnvoyerReponseRequete(t.CodeRequete(0x0101), reponse[0], 1, reponse + 1, false);
    return !erreur;
  });
}

}  // namespace korvale
