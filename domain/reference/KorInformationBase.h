#pragma once
// The base information journal (".IBA", table code 107, family 0x70, counter word 108): one entry
// per operation that built or fed the base (creation, conversion, the national, timetable,
// planning, GEP, text and base imports), with its family (`Genre`), its operation number as
// text (`Code`, "-1:" first when it failed; a free text for a conversion) and its date. The
// importers add entries (`AjouterInformationBase`, also the file manager's service of that
// name); the base-information screen lists them with `DonnerLibelleInformation` and
// `DonnerDateInformation`; the year's cleaning empties the table.
//
// Clients add (0x80700100), rewrite (0x80700200, the whole entry of the parameter's ident) and
// delete (0x80700300) entries; 0x80700000 creates nothing. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleInformationBase {
  int32_t Position;
  uint32_t Ident;
  uint8_t Genre;  // the family of the operation (see DonnerLibelleInformation)
  TTexteCourt<12> Code;
  uint8_t Libre[2];
  double Date;
};
#pragma pack(pop)
static_assert(sizeof(TArticleInformationBase) == 32 && offsetof(TArticleInformationBase, Code) == 9 &&
              offsetof(TArticleInformationBase, Date) == 24);

// The families of operations.
enum TGenreInformationBase : uint8_t {
  GIB_Base = 0,
  GIB_GEP = 1,
  GIB_EmploiDuTemps = 2,
  GIB_Conversion = 3,
  GIB_COBA = 4,
  GIB_Planning = 5,
  GIB_Sconet = 6,
  GIB_StsWeb = 7,
};

void InitialiserInformationBase();
#define ALIAS_INFORMATION_BASE(X, t)                            \
  X(t, Table, TableInformationBase, InitialiserInformationBase) \
  X(t, Nombre, DonnerNombreInformationsBase)                    \
  X(t, Courant, InformationBaseCourante, TArticleInformationBase) \
  X(t, ParcourirParCle, ParcourirInformationsBase, CLE_INFORMATION_DATE)  /* Every entry in date, family, code order, current in turn (the next one found before the call, so the current one may be deleted); stops at the first true. The position is kept. */ \
  X(t, SupprimerDeIdent, SupprimerInformationBase)                        /* False when no entry holds the ident. */
KORVALE_DECLARER_ALIAS(ALIAS_INFORMATION_BASE)

// 0x80700100: a new entry (the code cut to 12), current on success; false, the counter where it
// was, when it cannot be stored. Answered with the success and the ident.
bool AjouterInformationBase(uint8_t genre, std::string_view code, double date);
// The entry of that ident takes the family, code and date of `entree` (its ident and position
// kept); false when no entry holds the ident. The position is kept.
bool ModifierInformationBase(uint32_t ident, const TArticleInformationBase& entree);
// Deletes every entry (the year's cleaning).
void ViderInformationsBase();
// Raises the journal's counter to the highest ident held and marks the base modified when it
// was lower; true when raised.
bool RecalerCompteurInformationBase();

// The label of an entry of that family and code: the operation's translated text, after
// " Echec de l'op\xE9ration :" for a failed one ("-1:"); "Information non disponible" for an
// empty or non-numeric code; one blank for a family or number the table does not hold. A
// conversion's label is "Conversion de la base " and its code.
std::string DonnerLibelleInformation(uint8_t genre, std::string_view code);
// The current entry's label and date ("dd/mm/yyyy hh:mm"; empty for a date of 0 or less).
std::string DonnerLibelleInformation();
std::string TexteDateInformation(double date);
#define ALIAS_INFORMATION_BASE_DATE(X, t) X(t, DuChamp, DonnerDateInformation, std::string, Date, TexteDateInformation)
KORVALE_DECLARER_ALIAS(ALIAS_INFORMATION_BASE_DATE)

}  // namespace korvale
