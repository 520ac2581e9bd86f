#pragma once
// The orientation options (".OPT", table code 81, counter word 82, family 0x52): a combination of
// up to three option codes of 12 characters, unique as a whole whatever their case (key 2: the
// three codes). The label shows the first code, then " - " and the second when it is not empty,
// then " - " and the third when the second and the third are not empty.
//
// The family answers its default rows (none), the creation [code 1][code 2][code 3] (ShortStrings
// of 12), the whole record (44 bytes), the deletion, and 0x0301: [count][ident x count], each
// option deleted, the idents that named none sent back. Deleting an option takes its speciality
// links (".RSO", each with its establishment links). Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleOptionOrientation {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<12> Option1;
  TTexteCourt<12> Option2;
  TTexteCourt<12> Option3;
};
#pragma pack(pop)
static_assert(sizeof(TArticleOptionOrientation) == 47);

void InitialiserOptionOrientation();
#define ALIAS_OPTION(X, t)                                                                            \
  X(t, Table, TableOptionOrientation, InitialiserOptionOrientation)                                   \
  X(t, RechercherParIdent, RechercherOptionOrientation)                                               \
  X(t, DonnerReference, DonnerReferenceOptionOrientation)                                             \
  X(t, Supprimer, SupprimerOptionOrientationCourante)                /* always false (a walk step) */ \
  X(t, SupprimerDeIdent, SupprimerOptionOrientation)                                                  \
  X(t, Courant, OptionOrientationCourante, TArticleOptionOrientation)                                 \
  X(t, ModifierArticle, ModifierOptionOrientationCourante, TArticleOptionOrientation)
KORVALE_DECLARER_ALIAS(ALIAS_OPTION)

// Each code cut to 12; false (counter given back) when an option holds the three codes.
bool CreerOptionOrientation(std::string_view option1, std::string_view option2, std::string_view option3);
// Deletes the listed options (record numbers) in one bracket; answers those that name none.
std::vector<uint32_t> SupprimerOptionsOrientationDeLaListe(const std::vector<uint32_t>& options);
// Every option no student's orientation record names.
void SupprimerOptionsOrientationNonUtilisees();
bool EstOptionOrientationUtilisee();  // a student's orientation record names the current option

std::string DonnerLibelleOptionOrientationCourante();
std::string DonnerLibelleOptionOrientation(uint32_t option);  // empty for 0 or none; cursor kept
bool ParcourirOptionsOrientation(const std::function<bool()>& traitement, int32_t cle = 0);

}  // namespace korvale
