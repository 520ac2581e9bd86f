#pragma once
// The students' orientation records (".ORE", table code 84, counter word 85, family 0x55): the
// family's requests (kinds 1 and 2, first and second phase), the class council's opinion (3) and
// decision (4), the definitive decision (5) and the effective orientation (6), each with its rank
// among the student's records of that kind, and the orientation, speciality, host establishment,
// option, zone, opinion and comment (".CMT") it states.
//
// Invariants: key 2 is the deletion mark, then the student, kind and rank, unique: one record per
// student, kind and rank. The mark is 0 in the base; in a teachers' file 1 asks for the base's
// record to go. The origin (1 web input, 2 this application, 3 the teachers' application) lives
// in memory only: a base read again has origin 0, a whole-record change keeps it.
//
// The family answers its default rows (none), the creation [student ident][rank][kind][origin]
// [2 bytes], the whole record (48 bytes) and the deletion, which takes the record's comment with
// it (the request carries no flag for it, and a comment without its record is lost to the
// screens). A teachers' file is merged record by record, by student, kind and rank, within the
// teacher's perimeter. A deleted student takes its records; a class's records go with its level.
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleOrientationEleve {
  int32_t Position;
  uint32_t Ident;
  uint8_t Supprime;        // deletion mark (teachers' files)
  uint32_t Eleve;          // ".ELE"
  uint8_t Genre;           // 1 to 6
  int32_t Rang;            // 1 = first of its kind
  uint32_t Orientation;    // ".ORI", 0 for none
  uint32_t Specialite;     // ".SPE"
  uint32_t Etablissement;  // ".ETC"
  uint32_t Option;         // ".OPT"
  uint32_t Commentaire;    // ".CMT"
  uint32_t Zone;           // ".ZON"
  uint8_t Avis;            // 0 none, 1 favourable, 2 reserved, 3 unfavourable, 4 very favourable
  uint8_t Origine;         // memory only
};
#pragma pack(pop)
static_assert(sizeof(TArticleOrientationEleve) == 44 && offsetof(TArticleOrientationEleve, Avis) == 42);

enum TGenreOrientationEleve : uint8_t {
  GOE_DemandeFamillePhase1 = 1, GOE_DemandeFamillePhase2, GOE_AvisConseil, GOE_DecisionConseil,
  GOE_DecisionDefinitive, GOE_OrientationEffective
};
enum TOrigineOrientationEleve : uint8_t { OOE_Internet = 1, OOE_Korvale = 2, OOE_Tavisend = 3 };

void InitialiserOrientationEleve();
#define ALIAS_ORIENTATION_ELEVE(X, t)                             \
  X(t, Table, TableOrientationEleve, InitialiserOrientationEleve) \
  X(t, SurIdentAvec, ModifierOrientationEleve, ModifierOrientationEleveCourante, const TArticleOrientationEleve&) \
  X(t, Parcourir, ParcourirToutesLesOrientationsEleves)           \
  X(t, Courant, OrientationEleveCourante, TArticleOrientationEleve) \
  X(t, ParcourirDuCourant, ParcourirOrientationsEleve, OrientationsDe, TableEleve)  /* The current student's records, kind then rank, until one answers true (the step may delete). */
KORVALE_DECLARER_ALIAS(ALIAS_ORIENTATION_ELEVE)

// A record of that student (record number), kind and rank; false, nothing tried, when the
// student does not exist; false (counter given back) when the student has that kind and rank.
bool CreerOrientationEleve(uint32_t eleve, uint8_t genre, int32_t rang, uint8_t origine);
bool ModifierOrientationEleveCourante(const TArticleOrientationEleve& article);  // origin included
// Deletes the current record, its comment first when `avecCommentaire` and no teachers' file is
// being merged. Always false (a walk step).
bool SupprimerOrientationEleveCourante(bool avecCommentaire = true);
bool SupprimerOrientationEleve(uint32_t ident);
void SupprimerOrientationsEleve();  // the current student's, each with its comment
// The record of that student, kind and rank made current; else none is.
bool RechercherOrientationEleve(uint32_t eleve, int32_t rang, uint8_t genre);
uint32_t DonnerNombreOrientationsEleveDeGenre(uint8_t genre);  // 0 outside 1..6
uint32_t DonnerNombreOrientationsEleve();
// The records whose student has a teaching service during the school year (S to S + 364).
uint32_t DonnerNombreOrientationsElevesScolarises();
// The step of `ParcourirOrientationsEleve` that, for `donnee` 3, deletes a first-phase record
// (kinds 1 and 3) with its comment.
bool SupprimerOrientationsPremierePhase(uint8_t donnee);

bool EstAvisFavorable();  // the current record's opinion is 1 or 4
// The texts of an opinion, short and whole, and of an origin; a value they do not know leaves
// `texte` as it was.
void DonnerLibelleCourtAvis(uint8_t avis, std::string& texte);
void DonnerLibelleAvis(uint8_t avis, std::string& texte);
void DonnerLibelleOrigine(uint8_t origine, std::string& texte);
// The opinion at a position of the screens' list (very favourable, favourable, reserved,
// unfavourable); 0 for another position.
uint8_t DonnerAvisDeLaPosition(int32_t position);
// Whether period `periode` (record number) is one of the phase of kind `genre`: the first phase
// (kinds 1, 3) the second trimester or first semester; the second (2, 4) the third trimester,
// the second semester or any period of another division; never for kinds 5 and 6.
bool EstPeriodeDeLaPhaseOrientation(uint32_t periode, uint8_t genre);
// The kind at a position (from 1) of the screens' list of stages for a class's period regime
// (3: no first phase); 0 past the list.
uint8_t DonnerGenreOrientationDeLEtape(int32_t position, int32_t regime);

}  // namespace korvale
