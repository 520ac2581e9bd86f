#pragma once
// The pairs of a profession and a situation that go together (".RPN", class
// TNetRelationProfessionSituation, table "RELATIONPROFESSIONSITUATION", from base files of
// version 10): the screens offer, for a chosen profession, only the situations of its pairs, and
// conversely. A class table that numbers its records itself; a pair is stored once (keys 2 and
// 3 unique). It is changed through its generated orders (module 77: 67 an absent profession, 66
// an absent situation, 37 a pair already stored, 11 a reference that does not convert); a
// profession or situation that goes takes its pairs with it. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleRelationProfessionSituation {
  int32_t Position;
  uint32_t Ident;
  uint32_t Profession, Situation;  // ".PON", ".SIT"
};
#pragma pack(pop)
static_assert(sizeof(TArticleRelationProfessionSituation) == 16);

inline constexpr uint32_t MODULE_RELATION_PROFESSION_SITUATION = 77;

// Registers the table and its orders (start-up).
void InitialiserRelationProfessionSituation();
#define ALIAS_RELATION_PROFESSION_SITUATION(X, t)                                       \
  X(t, Table, TableRelationProfessionSituation, InitialiserRelationProfessionSituation) \
  X(t, RechercherParIdent, PositionnerRelationProfessionSituationSurNumero)
KORVALE_DECLARER_ALIAS(ALIAS_RELATION_PROFESSION_SITUATION)

// The pair (record numbers) is stored; it is then current.
bool PositionnerRelationProfessionSituation(uint32_t situation, uint32_t profession);
// The pair of that profession and situation (record numbers) made through its creation order;
// true, the pair current, when it is stored.
bool CreerRelationProfessionSituation(uint32_t profession, uint32_t situation);
// The relations of a profession (in situation order) or of a situation (in profession order):
// each current in turn until `traitement` answers true; the cursor is kept.
bool ParcourirRelationsDeProfession(uint32_t profession, const std::function<bool()>& traitement);
bool ParcourirRelationsDeSituation(uint32_t situation, const std::function<bool()>& traitement);
std::vector<uint32_t> DonnerRelationsDeProfession(uint32_t profession);
std::vector<uint32_t> DonnerRelationsDeSituation(uint32_t situation);
std::vector<uint32_t> DonnerSituationsDeProfession(uint32_t profession);
std::vector<uint32_t> DonnerProfessionsDeSituation(uint32_t situation);
inline bool EstRelationProfessionSituationParDefaut() { return false; }

// The deletion of a profession's or situation's pairs through the relations' array order, run
// here with `genre`; an error raises TExceptionResultatParCode (the profession or situation order
// reports it as its failure).
void SupprimerRelationsDeProfession(uint32_t profession, uint8_t genre);
void SupprimerRelationsDeSituation(uint32_t situation, uint8_t genre);

}  // namespace korvale
