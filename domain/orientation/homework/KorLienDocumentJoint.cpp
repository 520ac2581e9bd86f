/*
 * Keeps the links between attached documents and the homeworks or lesson contents that use them,
 * and carries deletions across them. The walks share one route: a key gives the record numbers of
 * the matching links, then each link is visited with its document current, so callbacks read the
 * current records instead of taking arguments. Registration fills hooks of the document, homework
 * and content modules, through which their deletions reach these links. When a homework or content
 * goes, a document losing its last link goes with it, and that document's own cascade removes the
 * link.
 */
#include "domain/orientation/homework/KorLienDocumentJoint.h"

#include <cstring>
#include <set>
#include <vector>

#include "domain/orientation/homework/KorContenuDeCours.h"
#include "domain/orientation/homework/KorDocumentJoint.h"
#include "domain/orientation/homework/KorTravailAFaire.h"
#include "domain/structure/ContexteRequete.h"
#include "foundation/values/Octets.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

#define CHAMPS_LIEN_DOCUMENT_JOINT(X)                                                                   \
  X(Ident, champ::Valeur) X(Document, champ::Reference(".DOJ").Effacer()) X(Travail, champ::Reference(".TAF").Effacer()) \
  X(Contenu, champ::Reference(".CDC").Effacer())
KORVALE_CHAMPS_TABLE(ChampLienDocumentJoint, TArticleLienDocumentJoint, CHAMPS_LIEN_DOCUMENT_JOINT)
#undef CHAMPS_LIEN_DOCUMENT_JOINT

namespace {
namespace ChpRDT = ChampLienDocumentJoint;
using TArticleRDT = TArticleLienDocumentJoint;

// Key 2 (homework, document), 3 (document, homework), 4 (content), 5 (content, document,
// homework), 6 the file position.
inline constexpr int32_t CLE_TRAVAIL = 2;
inline constexpr int32_t CLE_DOCUMENT = 3;
inline constexpr int32_t CLE_CONTENU = 4;
inline constexpr int32_t CLE_EXACTE = 5;
// The entries follow the order of keys 2 to 5, so moving one means changing the CLE_ constants
// too.
inline constexpr TCleTable CLES_LIEN[] = {
    {false,
     {KORVALE_SEGMENT(TArticleRDT, Travail, ComparerCardinaux), KORVALE_SEGMENT(TArticleRDT, Document, ComparerCardinaux)}},
    {false,
     {KORVALE_SEGMENT(TArticleRDT, Document, ComparerCardinaux), KORVALE_SEGMENT(TArticleRDT, Travail, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(TArticleRDT, Contenu, ComparerCardinaux)}},
    {false,
     {KORVALE_SEGMENT(TArticleRDT, Contenu, ComparerCardinaux), KORVALE_SEGMENT(TArticleRDT, Document, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleRDT, Travail, ComparerCardinaux)}}};
inline constexpr TDispositionFichier DISPOSITIONS_LIEN[] = {{.Taille = TAILLE_FICHIER_LIEN_DOCUMENT_JOINT}};

// No link without a document, and without a known homework or content.
bool CreerLienRecu(TContexteRequete& r) {
  // The indexes follow LU_CREATION_LIEN: 0 document, 1 homework, 2 content. For example (12, 0, 7)
  // goes on to the creation, while (12, 0, 0) and (0, 5, 7) stop here.
  if (r.Reference(0) == 0 || (r.Reference(1) == 0 && r.Reference(2) == 0)) return false;
  return CreerLienDocumentJoint(r.Reference(0), r.Reference(1), r.Reference(2));
}
inline constexpr TChampRequete LU_CREATION_LIEN[] = {lu::Reference(".DOJ"), lu::Reference(".TAF"),
                                                     lu::Reference(".CDC")};
inline constexpr TRequeteTable REQUETES_LIEN[] = {{OP_CREER, LU_CREATION_LIEN, CreerLienRecu},
                                                  {OP_SUPPRIMER_LISTE, {}, Refuser}};

// A base file's link whose document ident is 0 is not kept.
bool GarderLien(const uint8_t*, const TLectureArticleFichier& lecture) {
  // The document's ident sits at bytes 4 to 7, after the link's own ident. Without file bytes
  // there is nothing to test and the link is kept.
  return lecture.Fichier == nullptr || octets_le::LireU32(lecture.Fichier + 4) != 0;  // a 16-byte record
}

// The links met on key `cle` from `modele` while `garder` holds, then walked with their document
// current (a link whose document is gone is skipped).
template <class Garder>
bool ParcourirLiens(int32_t cle, const TArticleRDT& modele, Garder garder, const std::function<bool()>& traitement) {
  TTableDomaine& t = TableLienDocumentJoint();
  if (t.Xi() == nullptr) return false;
  // All the numbers are gathered before the first callback runs, so a callback may delete the
  // current link without disturbing the key being read. The fields left at 0 in the model start
  // the search at the beginning of its group.
  const std::vector<uint32_t> liens = t.NumerosDepuis(
      cle, &modele, [&](const uint8_t* octets) { return garder(ArticleDeOctets<TArticleRDT>(octets)); });
  return ParcourirLies(t, liens, TableDocumentJoint(), &TArticleRDT::Document, traitement);
}

// Counts documents, not links: if content 7 holds document 12 once without homework and once with
// homework 5, the set keeps 12 once. Every nature other than NDJ_Fichier falls in the other count.
uint32_t NombreDocumentsDuContenu(uint32_t contenu, bool fichiers) {
  std::set<uint32_t> documents;
  ParcourirDocumentsJointsDuContenuDeCours(contenu, [&] {
    if ((DocumentJointCourant().Nature == NDJ_Fichier) == fichiers) documents.insert(LienDocumentJointCourant().Document);
    // False lets the walk go on to the next link.
    return false;
  });
  return uint32_t(documents.size());
}
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_LIEN_DOCUMENT_JOINT = {
    .Extension = ".RDT",
    .Code = 143,
    .Compteur = 147,
    .Famille = 0x96,
    .TailleMemoire = sizeof(TArticleRDT),
    .Champs = ChpRDT::CHAMPS,
    .Dispositions = DISPOSITIONS_LIEN,
    .Cles = CLES_LIEN,
    .CreerParDefaut = [] {},  // a base starts without links
    .GarderMonoFichier = GarderLien,
    .Requetes = REQUETES_LIEN,
    // A teachers' file's links: matched by ident, else dropped.
    .FichierProfesseur = TFichierProfesseur::Correspondances, .CleFichierProfesseur = 1};
static_assert(EstDescriptionValide(DESCRIPTION_LIEN_DOCUMENT_JOINT));

void InitialiserLienDocumentJoint() {
  EnregistrerTableDomaine(DESCRIPTION_LIEN_DOCUMENT_JOINT);
  // Only the links go here, because the document is already being deleted; the document-or-link
  // variant would start that deletion again.
  CrochetsDocumentJoint().SupprimerLiensDocument.Enregistrer("KorLienDocumentJoint", [](uint32_t document) {
    ParcourirLiensDuDocumentJoint(document, SupprimerLienDocumentJointCourant);
  });
  // Unlike the document's hook, this one may delete the documents themselves, when the link
  // removed was their last.
  CrochetsTravailAFaire().SupprimerLiens.Enregistrer("KorLienDocumentJoint", [](uint32_t travail) {
    ParcourirDocumentsJointsDuTravailAFaire(travail, SupprimerDocumentOuLienCourant);
  });
  TCrochetsContenuDeCours& contenus = CrochetsContenuDeCours();
  contenus.SupprimerDependants.Enregistrer("KorLienDocumentJoint", [](uint32_t contenu) {
    ParcourirDocumentsJointsDuContenuDeCours(contenu, SupprimerDocumentOuLienCourant);
  });
  contenus.Dependants.Enregistrer("KorLienDocumentJoint", [](uint32_t contenu, bool& utilise) {
    // An earlier yes from another subscriber is kept, and then nothing is counted.
    utilise = utilise || NombreDocumentsFichiersDuContenuDeCours(contenu) + NombreDocumentsURLDuContenuDeCours(contenu) > 0;
  });
}

KORVALE_DEFINIR_ALIAS(ALIAS_LIEN_DOCUMENT_JOINT, TableLienDocumentJoint,
                      DESCRIPTION_LIEN_DOCUMENT_JOINT, ChpRDT)

bool CreerLienDocumentJoint(uint32_t document, uint32_t travail, uint32_t contenu) {
  TTableDomaine& t = TableLienDocumentJoint();
  if (t.Xi() == nullptr) return false;
  // A homework, when given, is the one checked; the content is looked up only when the homework is
  // 0. So (12, 5, 0) needs document 12 and homework 5, and (12, 0, 7) needs document 12 and
  // content 7.
  const bool existe = document != 0 && TableDocumentJoint().Existe(document) &&
                      (travail != 0 ? TableTravailAFaire().Existe(travail)
                                    : contenu != 0 && TableContenuDeCours().Existe(contenu));
  if (!existe) {
    // Clears the current article first, so the refusal leaves no fields of an earlier link in it.
    std::memset(t.Article(), 0, sizeof(TArticleRDT));
    t.RefuserCreation();
    return false;
  }
  TArticleRDT a{};
  a.Document = document;
  a.Travail = travail;
  a.Contenu = contenu;
  return t.Creer(OctetsArticle(a));
}

// Needs a current link. With document 12 linked to homeworks 5 and 6, deleting 5 finds two links
// and removes one; deleting 6 then finds one and removes the document.
bool SupprimerDocumentOuLienCourant() {
  // Copied before anything else, since the deletions below can change the current link.
  const uint32_t document = LienDocumentJointCourant().Document;
  if (NombreLiensDocumentJoint(document) == 1 && TableDocumentJoint().Existe(document)) {
    // The document's deletion runs the hook registered above, which removes this last link, so it
    // is not deleted here as well.
    TableDocumentJoint().SurReference(document, [] { return SupprimerDocumentJointCourant(), true; });
    return false;
  }
  return SupprimerLienDocumentJointCourant();
}

// Key 2 does not include the content, so a link matches whatever its content is.
bool RechercherLienDocumentTravail(uint32_t document, uint32_t travail) {
  TArticleRDT modele{};
  modele.Document = document;
  modele.Travail = travail;
  return TableLienDocumentJoint().Rechercher(CLE_TRAVAIL, OctetsArticle(modele));
}
// Homework 0 is part of the exact key: a link of the same document and content that also names a
// homework is not found.
bool RechercherLienDocumentContenu(uint32_t document, uint32_t contenu) {
  return RechercherLienDocumentTravailContenu(document, 0, contenu);
}
bool RechercherLienDocumentTravailContenu(uint32_t document, uint32_t travail, uint32_t contenu) {
  TArticleRDT modele{};
  modele.Document = document;
  modele.Travail = travail;
  modele.Contenu = contenu;
  return TableLienDocumentJoint().Rechercher(CLE_EXACTE, OctetsArticle(modele));
}

bool ParcourirDocumentsJointsDuTravailAFaire(uint32_t travail, const std::function<bool()>& traitement) {
  TArticleRDT modele{};
  modele.Travail = travail;
  return ParcourirLiens(CLE_TRAVAIL, modele, [travail](const TArticleRDT& a) { return a.Travail == travail; },
                        traitement);
}
bool ParcourirDocumentsJointsDuContenuDeCours(uint32_t contenu, const std::function<bool()>& traitement) {
  TArticleRDT modele{};
  modele.Contenu = contenu;
  return ParcourirLiens(CLE_CONTENU, modele, [contenu](const TArticleRDT& a) { return a.Contenu == contenu; },
                        traitement);
}
bool ParcourirDocumentsJointsDuContenuDeCoursSansTravail(uint32_t contenu, const std::function<bool()>& traitement) {
  TArticleRDT modele{};
  modele.Contenu = contenu;
  return ParcourirLiens(CLE_EXACTE, modele, [contenu](const TArticleRDT& a) { return a.Contenu == contenu; }, [&] {
    // A link with a homework yields false without calling the callback, so it is passed over and
    // the walk continues.
    return LienDocumentJointCourant().Travail == 0 && traitement();
  });
}
bool ParcourirLiensDuDocumentJoint(uint32_t document, const std::function<bool()>& traitement) {
  TArticleRDT modele{};
  modele.Document = document;
  return ParcourirLiens(CLE_DOCUMENT, modele, [document](const TArticleRDT& a) { return a.Document == document; },
                        traitement);
}

// Reads the link table alone, so links whose document is gone still count; the deletion above
// therefore tests the document's existence separately.
uint32_t NombreLiensDocumentJoint(uint32_t document) {
  TArticleRDT modele{};
  modele.Document = document;
  return uint32_t(NumerosParChamp(TableLienDocumentJoint(), CLE_DOCUMENT, &TArticleRDT::Document, document, modele).size());
}
uint32_t NombreDocumentsFichiersDuContenuDeCours(uint32_t contenu) { return NombreDocumentsDuContenu(contenu, true); }
uint32_t NombreDocumentsURLDuContenuDeCours(uint32_t contenu) { return NombreDocumentsDuContenu(contenu, false); }

}  // namespace korvale
