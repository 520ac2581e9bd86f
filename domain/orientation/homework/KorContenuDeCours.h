#pragma once
// The course contents of the homework book (".CDC", table code 139, family 0x91, counter word
// 143): what was done in a course for a set of weeks, with its title, its category (".CCT"), its
// description (a long text, ".TLG") and a published flag. Homework (".TAF") and document links
// (".RDT") hang off a content.
//
// Invariants: one course never holds two contents of exactly the same week set: creation, the
// whole-record change and the course change refuse it (creation answers [0][ident of the content
// that holds them], the counter untouched). Key 2 orders a course's contents by the week-set
// order (`ComparerDomaines`: at the first week held by one set only, that set comes first), so
// the set of all weeks is every course's first.
//
// Requests (rows of the table; data shorter than a code's layout is refused, False):
//   0x0000 nothing, 0x0100 [title, ShortString of 255][course ident][weeks, 7 bytes][1 byte]
//   answered [success][ident], 0x0200 the 280-byte file record, 0x0201 title, 0x0202 category,
//   0x0203 course, 0x0204 long text, 0x0205 published flag, 0x0300 deletion, 0x0301 every
//   content, 0x0302 [count][idents] answered [1][count][the idents that named none].
// Deleting a content deletes its homework (each with the documents linked only to it), then its
// own document links (a document linked nowhere else goes, file included), then its long text.
// A teachers' file's contents are matched by ident, else created (or matched with the content
// the base holds for that course and week set). Main thread only.
//
// ---- Notes: The homework book ----
// - Five tables in the domain order after the documents: categories (".CCT") and templates (".MTF"),
//   whose default rows are translation keys with a built-in text (`TraduireCleOuDefaut`), created
//   again when missing; course contents (".CDC"); homework (".TAF"); document links (".RDT").
// - What hangs on a content is reached through hooks the content unit owns and the later units fill
//   (`CrochetsContenuDeCours()`: a content's deletion takes its homework (each with its links) by
//   their field's rule, then runs `SupprimerDependants`, its own links;
//   `Dependants` and `ATravailPourDate` answer the empty and due-date tests). A homework's links are
//   `CrochetsTravailAFaire().SupprimerLiens`. A link's deletion that leaves its document without
//   link deletes the document, its file included (`SupprimerDocumentOuLienCourant`); the walks over
//   links collect the record numbers first, so a deletion in the step never disturbs the walk.
// - One course never holds two contents of exactly the same week set: creation answers [0][that
//   content's ident]; the whole-record change and the course change refuse it too (False), and the
//   course hooks that move contents (`RendreContenus`, the absence conversion's `DeplacerContenus`)
//   leave such a content on its course. Key 2 orders a course's contents with `ComparerDomaines`;
//   a search of the set of all weeks (`ToutesLesSemaines()`) lands on a course's first content.
// - Deleting a category clears it from the contents (its field's deletion rule). The due date's label
//   takes its day and month names from the translation layer ("KorJourLundi", "KorMoisJanvier", and
//   the short forms with "Court"), never from the process locale; "now" is `MaintenantCalendrier()`.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/system/DomaineHebdomadaire.h"
#include "foundation/values/TexteCourt.h"
#include "netbase/domain/CrochetsDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleContenuDeCours {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<255> Titre;
  uint32_t Categorie;  // ".CCT", 0: none
  uint32_t Texte;      // first record of the description in ".TLG", 0: none
  uint32_t Cours;      // ".COU", 0: none
  TypeDomaineHebdomadaire Semaines;
  uint8_t Publie;
};
#pragma pack(pop)
static_assert(sizeof(TArticleContenuDeCours) == 284 && offsetof(TArticleContenuDeCours, Categorie) == 264 &&
              offsetof(TArticleContenuDeCours, Cours) == 272 && offsetof(TArticleContenuDeCours, Semaines) == 276);

inline constexpr uint16_t TAILLE_FICHIER_CONTENU_DE_COURS = 280;

// What the homework and the links (built after the contents) lend them.
struct TCrochetsContenuDeCours {
  // What hangs on content `contenu` beyond its homework, deleted before it: its document links.
  TCrochetsDomaine<void(uint32_t contenu)> SupprimerDependants{"TCrochetsContenuDeCours::SupprimerDependants"};
  // Sets `utilise` when something hangs on the content (a homework, a linked document).
  TCrochetsDomaine<void(uint32_t contenu, bool& utilise)> Dependants{"TCrochetsContenuDeCours::Dependants"};
  // A homework of the content is due on exactly that date.
  TCrochetUnique<bool(uint32_t contenu, double date)> ATravailPourDate{"TCrochetsContenuDeCours::ATravailPourDate"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsContenuDeCours, CrochetsContenuDeCours)

void InitialiserContenuDeCours();
#define ALIAS_CONTENU_DE_COURS(X, t)                                                                          \
  X(t, Table, TableContenuDeCours, InitialiserContenuDeCours)                                                 \
  X(t, Modifier, ModifierTitreContenuDeCoursCourant, Titre, std::string_view)                                 \
  X(t, Modifier, ModifierCategorieContenuDeCoursCourant, Categorie, uint32_t)                                 \
  X(t, Modifier, ModifierTexteContenuDeCoursCourant, Texte, uint32_t)                                         \
  X(t, Modifier, ModifierPublieContenuDeCoursCourant, Publie, uint8_t)                                        \
  X(t, Supprimer, SupprimerContenuDeCoursCourant)                                       /* always false (a walk continues) */ \
  X(t, SupprimerDeIdent, SupprimerContenuDeCours)                                       /* true when found */ \
  X(t, SurReference, SupprimerContenuDeCoursParNumero, SupprimerContenuDeCoursCourant)  /* true when it exists */ \
  X(t, SupprimerTous, SupprimerTousLesContenusDeCours, SupprimerContenuDeCoursCourant)                        \
  X(t, RechercherParIdent, RechercherIdentContenuDeCours)                                                     \
  X(t, DonnerReference, DonnerReferenceContenuDeCours)                                                        \
  X(t, Nombre, DonnerNombreContenusDeCours)                                                                   \
  X(t, Texte, DonnerTitreContenuDeCoursCourant, Titre)                                                        \
  X(t, Courant, ContenuDeCoursCourant, TArticleContenuDeCours)                                                 \
  X(t, Parcourir, ParcourirContenusDeCours)                                             /* all contents in record order */
KORVALE_DECLARER_ALIAS(ALIAS_CONTENU_DE_COURS)

// The week set of all weeks 1 to 52 (the first of every course's contents on key 2).
TypeDomaineHebdomadaire ToutesLesSemaines();

// 0x80910100: false when the course already holds a content of exactly these weeks (that
// content is then current and answered), or the insert failed (the counter given back).
bool CreerContenuDeCours(std::string_view titre, uint32_t cours, const TypeDomaineHebdomadaire& semaines);
// Every field but position and ident from `article`; false when another content of the new course
// holds the new week set.
bool ModifierContenuDeCoursCourant(const TArticleContenuDeCours& article);
bool ModifierCoursContenuDeCoursCourant(uint32_t cours);  // refused like the whole record

void SupprimerContenusDuCours(uint32_t cours);

// The content of exactly that course and week set becomes current; false when none.
bool RechercherContenuDeCours(uint32_t cours, const TypeDomaineHebdomadaire& semaines);

// Walks with the content current, the next one located first (the step may delete it), until a
// step answers true; the position kept. One course's contents by weeks.
bool ParcourirContenusDeCoursDuCours(uint32_t cours, const std::function<bool()>& traitement);
// The record numbers of course `cours`'s contents whose weeks meet `domaine` (all with `tous`).
std::vector<uint32_t> DonnerContenusDuCours(uint32_t cours, const TypeDomaineHebdomadaire& domaine, bool tous);

// The end of course `cours`'s lesson in the first week of `semaines`: its slot's date that week
// plus the start time of the slot after its last; 0 without such a course or week.
TDateTime DonnerFinCoursSemaines(uint32_t cours, const TypeDomaineHebdomadaire& semaines);
// The current content is published, or its lesson (the course's slot in the content's first
// week, until the start of the slot after its last) ended before `MaintenantCalendrier()`.
bool EstContenuDeCoursPublieOuPasse();
// The current content has no title, category, description, linked document nor homework.
bool EstContenuDeCoursVide();
bool ContenuDeCoursConcerneSemaines(uint32_t contenu, const TypeDomaineHebdomadaire& semaines);
bool ContenuDeCoursATravailPourDate(double date);
// A course of `cours`'s subject, class and group (taught by `professeur` unless 0) has a content
// with a homework due on `date`; false for course 0 or a date not above 0.
bool ExisteTravailAFaireDuCoursPourDate(uint32_t cours, uint32_t professeur, double date);
// The (course, content) pairs of the contents whose weeks miss all their course's weeks.
void DonnerContenusDeCoursHorsSemainesDuCours(std::vector<std::pair<uint32_t, uint32_t>>& association);
// After a load that asks for it: every content without course is deleted.
void NettoyerContenusDeCoursApresChargement();

std::string DonnerTexteContenuDeCours();
#define ALIAS_CONTENU_DE_COURS_CATEGORIE(X, t) \
  X(t, DuChamp, DonnerLibelleCategorieContenuDeCoursCourant, std::string, Categorie, DonnerLibelleCategorie)
KORVALE_DECLARER_ALIAS(ALIAS_CONTENU_DE_COURS_CATEGORIE)

}  // namespace korvale
