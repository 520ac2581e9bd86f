#pragma once
// The speciality-option relation (".RSO", table code 89, counter word 90, family 0x5A): which
// options (".OPT") a speciality (".SPE") may be combined with. A link of two tables
// (orientation/TablesOrientation.h): key 2 speciality then option (unique), key 3 option then
// speciality; 12 bytes on file.
//
// The family answers its default rows (none), the creation [speciality ident][option ident]
// (false when either is unknown), the whole record and the deletion. Deleting a relation takes
// its establishment links (`CrochetsOrientation()`); deleting its speciality or its option takes
// the relation. After a base was converted, the relations that lost their speciality or option
// are deleted. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleRelationSpecialiteOption {
  int32_t Position;
  uint32_t Ident;
  uint32_t Specialite;  // ".SPE"
  uint32_t Option;      // ".OPT"
};
#pragma pack(pop)
static_assert(sizeof(TArticleRelationSpecialiteOption) == 16 && offsetof(TArticleRelationSpecialiteOption, Option) == 12);

void InitialiserRelationSpecialiteOption();
TTableDomaine& TableRelationSpecialiteOption();
TArticleRelationSpecialiteOption& RelationSpecialiteOptionCourante();

// Record numbers; false, nothing created, when either is absent or the pair exists.
bool CreerRelationSpecialiteOption(uint32_t option, uint32_t specialite);
bool CreerRelationSpecialiteOptionCourante();  // the current speciality and option
// The relation of the current speciality and `option` made current; else the cursor stays.
bool RechercherRelationSpecialiteOption(uint32_t option);
#define ALIAS_RELATION_SPECIALITE_OPTION(X, t)                                                 \
  X(t, Supprimer, SupprimerRelationSpecialiteOptionCourante)  /* always false (a walk step) */ \
  X(t, Parcourir, ParcourirRelationsSpecialiteOption)
KORVALE_DECLARER_ALIAS(ALIAS_RELATION_SPECIALITE_OPTION)
void SupprimerRelationsSpecialiteOptionDeLaSpecialite(uint32_t specialite);
std::vector<uint32_t> NumerosRelationsSpecialiteOptionDeLaSpecialite(uint32_t specialite);  // key 2 order
void SupprimerRelationsSpecialiteOptionDeLOption(uint32_t option);
inline bool EstRelationSpecialiteOptionUtilisee() { return false; }

// The current speciality's options (the option table on each), the current option's
// specialities (the speciality table on each).
bool ParcourirOptionsDeLaSpecialite(const std::function<bool()>& traitement);
bool ParcourirSpecialitesDeLOption(const std::function<bool()>& traitement);
uint32_t DonnerNombreOptionsDeLaSpecialite();
// The option table on the n-th (from 1) option, in the order of the options' codes, that the
// current speciality is linked with.
bool PositionnerNiemeOptionDeLaSpecialite(uint32_t n);

}  // namespace korvale
