#pragma once
// Brevet appreciations (".APA", table code 53, counter word 49, family 0x3A): what is written on a
// student's brevet record, for a student and a level (the two last years of lower secondary school
// are kept apart), per exam subject (a meta-subject) and optionally per teaching service, plus the
// general appreciations that have neither subject nor service.
//
// Rules of the table:
//   1. Key 2 (deleted mark, student, level, meta-subject, service) is unique: two live
//      appreciations of one student, level, meta-subject and service cannot coexist; a tombstone
//      (mark 1) never collides with a live record, the mark being the key's first segment.
//   2. Soft deletion (`SupprimerAppreciationBrevetEnDouceur`) leaves an appreciation without
//      service alone. In administration, or while a teacher's file is read or written, the record
//      goes; in a teacher's own copy, a record the server handed out (its ident not above the
//      counter the copy was made with, word 49 of the base's second counters record) stays as a
//      tombstone so that the deletion travels back with the teacher's file, and a record made in
//      the copy goes. These writes bypass the brackets
//      and send no notice.
//   3. Merging a teacher's file: only what the teacher may write is taken (a record with a
//      service he teaches, or any when he has the right on all services; one without service only
//      with that right). A record meets the live appreciation of its key 2: a tombstone deletes
//      it, a live record replaces it; without counterpart a tombstone is dropped and a live
//      record is created.
//   4. A class changing level moves its students' appreciations (students in the class during the
//      school year) from the old level to the new one.
//   5. 0x803A0302 opens and closes its brackets and changes nothing (unlike the report-card
//      appreciations' code, which empties its table).
// The find-or-create routines carry records of another open base into the main base (index 0)
// through the base-index stack (KorInfosBase.h), matched on each table's natural key.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

struct TArticleEleve;
struct TArticleMatiere;
struct TArticleMetaMatiere;
struct TArticleProfesseur;
struct TArticleEtablissement;
struct TArticleNiveau;
struct TArticleClasse;

#pragma pack(push, 1)
struct TArticleAppreciationBrevet {
  int32_t Position;
  uint32_t Ident;
  uint8_t Supprime;  // 0 live, 1 tombstone
  uint8_t Libre[3];
  uint32_t Eleve;        // ".ELE"
  uint32_t MetaMatiere;  // ".MTM", 0: none
  uint32_t Niveau;       // ".NIV"
  uint32_t Service;      // ".SER", 0: none
  uint8_t Porte;         // carried unchanged; 0 in every record made here
  TTexteCourt<255> Texte;
  uint8_t Libre2[3];
};
#pragma pack(pop)
static_assert(sizeof(TArticleAppreciationBrevet) == 288 && offsetof(TArticleAppreciationBrevet, Eleve) == 12 &&
              offsetof(TArticleAppreciationBrevet, Porte) == 28 && offsetof(TArticleAppreciationBrevet, Texte) == 29);

// What the brevet appreciations ask of units built later (absent: false).
struct TCrochetsAppreciationBrevet {
  // The teacher (record number) may write the appreciations of every service.
  TCrochetUnique<bool(uint32_t professeur)> DroitAppreciationsTousServices{
      "TCrochetsAppreciationBrevet::DroitAppreciationsTousServices"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsAppreciationBrevet, CrochetsAppreciationBrevet)

void InitialiserAppreciationBrevet();  // start-up, after students, levels, services and exams
#define ALIAS_APPRECIATION_BREVET(X, t)                                                          \
  X(t, Table, TableAppreciationBrevet, InitialiserAppreciationBrevet)                            \
  X(t, RechercherParIdent, RechercherAppreciationBrevet)                                         \
  X(t, Nombre, DonnerNombreAppreciationsBrevet)                                                  \
  X(t, SurIdent, SupprimerAppreciationBrevetParIdent, SupprimerAppreciationBrevet)                /* true when found */ \
  X(t, SurIdent, SupprimerAppreciationBrevetDansLotParIdent, SupprimerAppreciationBrevetDansLot) \
  X(t, Parcourir, ParcourirAppreciationsBrevet)                                                   /* record-number order */ \
  X(t, Courant, AppreciationBrevetCourante, TArticleAppreciationBrevet)                          \
  X(t, SurIdentArticle, ModifierAppreciationBrevetParIdent, ModifierAppreciationBrevet, TArticleAppreciationBrevet) \
  X(t, ModifierArticle, ModifierAppreciationBrevet, TArticleAppreciationBrevet)                   /* 0x803A0200 */
KORVALE_DECLARER_ALIAS(ALIAS_APPRECIATION_BREVET)

// ---- Writers ----
// 0x803A0100 (record numbers; text cut to 255): the student and the level must exist, a given
// meta-subject and service too. The new record current; answered with its ident.
bool CreerAppreciationBrevet(uint32_t eleve, uint32_t metaMatiere, uint32_t niveau, std::string_view texte,
                             uint32_t service);
bool ModifierTexteAppreciationBrevet(std::string_view texte);               // 0x803A0201
bool ModifierTexteAppreciationBrevetParIdent(uint32_t ident, std::string_view texte);
bool SupprimerAppreciationBrevet();        // 0x803A0300; always false (a walk step)
bool SupprimerAppreciationBrevetDansLot();  // the same inside a bracket of 0x803A0301
bool EstAppreciationBrevetBloquee(uint32_t numero);  // always false
// Whether a teacher's file may bring `article` for `professeur` (record number; 0: an
// administration merge, which takes everything): rule 3.
bool EstAppreciationBrevetPermiseAuProfesseur(const TArticleAppreciationBrevet& article, uint32_t professeur);
// The soft deletion of the current record (rule 2); always false (a walk step).
bool SupprimerAppreciationBrevetEnDouceur();

// ---- Searches (the current student and service of their tables; marker 0) ----
bool RechercherAppreciationBrevetService(uint32_t metaMatiere, uint32_t niveau);
bool RechercherAppreciationBrevetMatiere(uint32_t metaMatiere, uint32_t niveau);

// ---- Deletions over the current student ----
void SupprimerAppreciationsBrevetEleve();
bool SupprimerAppreciationsBrevetEleveSansService();  // walk step: the current record when it has no service
void SupprimerAppreciationsBrevetElevesHistoriques();
// Those of the current student without service, with a meta-subject the exam does not hold;
// nothing for exam 0.
void SupprimerAppreciationsBrevetHorsExamen(uint32_t examen);
void SupprimerAppreciationsBrevetEleveEnDouceur();

// ---- Changes over the table ----
// Both levels given: the appreciations of level `ancien` of the students in the class during
// the school year go to level `nouveau`.
bool ChangerNiveauAppreciationsBrevet(uint32_t classe, uint32_t ancien, uint32_t nouveau);
// The appreciations of every service of the current subject take that meta-subject.
void AffecterMetaMatiereAppreciationsBrevet(uint32_t metaMatiere);
uint32_t CompterAppreciationsBrevetDeNiveau(uint32_t niveau);

// ---- Walks (position kept) ----
inline constexpr uint32_t TOUS_NIVEAUX = 0xFFFFFFFFu;
// The current student's, of `niveau` (TOUS_NIVEAUX: every level).
bool ParcourirAppreciationsBrevetDeEleve(const std::function<bool()>& traitement, uint32_t niveau);
bool ParcourirAppreciationsBrevetDeService(const std::function<bool()>& traitement);
bool ParcourirAppreciationsBrevetGeneralesDeEleve(const std::function<bool()>& traitement);
bool ParcourirAppreciationsBrevetSansServiceDeEleve(const std::function<bool()>& traitement);

// ---- Carrying records into the main base ----
// Each takes a record of the current base, finds its match in the main base (created when
// missing) and gives its record number there in `numero` (kept when nothing could be made);
// the current base index is restored on every way out.
bool TrouverOuCreerEleve(const TArticleEleve& article, uint32_t& numero);
// `metaMatiere`: the subject's meta-subject already in the main base (0: none); receives the
// found or created subject's.
bool TrouverOuCreerMatiere(const TArticleMatiere& article, uint32_t& numero, uint32_t& metaMatiere);
bool TrouverOuCreerMetaMatiere(const TArticleMetaMatiere& article, uint32_t& numero);
bool TrouverOuCreerProfesseur(const TArticleProfesseur& article, uint32_t& numero);
bool TrouverOuCreerEtablissement(const TArticleEtablissement& article, uint32_t& numero);
bool TrouverOuCreerNiveau(const TArticleNiveau& article, uint32_t& numero);
// A class found or created without level receives `niveau` (a level of the main base).
bool TrouverOuCreerClasse(const TArticleClasse& article, uint32_t& numero, uint32_t niveau);
// The current appreciation of the current base created in the main base, its student, level and
// meta-subject found or created there, without service. Always false (a walk step).
bool CopierAppreciationBrevetDansBasePrincipale();

}  // namespace korvale
