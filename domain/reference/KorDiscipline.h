#pragma once
// The teaching disciplines (".DSP", table code 9, counter word 7, from base files 9.0.0.0): a
// code (8 characters, unique whatever its case, key 3) and a label (15; labels may repeat, key 2
// gives the label-then-code order of the lists). Every teacher names one (`Discipline`), staff
// members are related to disciplines (KorRelationAgentDiscipline). A new base holds none.
//
// Changes go through the five orders of domain/orders/KorOrdresDiscipline; the routines below
// build and run one. Deleting a discipline deletes its staff relations first and clears it from
// every teacher that holds it, archived ones included, in the same bracket (its record number
// goes to the next discipline created).
//
// The unit also owns the importers' 36 working tables (`CreerTablesImportation`): in-memory Xi
// tables that belong to no base, are never stored nor sent, and live until
// `DetruireTablesImportation`. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "database/xi/Xi.h"
#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/values/TexteCourt.h"
#include "netbase/domain/CrochetsDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleDiscipline {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<8> Code;
  TTexteCourt<15> Libelle;
};
#pragma pack(pop)
static_assert(sizeof(TArticleDiscipline) == 33 && offsetof(TArticleDiscipline, Libelle) == 17);

#define CHAMPS_DISCIPLINE(X) X(Ident, champ::Valeur) X(Code, champ::Texte) X(Libelle, champ::Texte)
KORVALE_CHAMPS_TABLE(ChampDiscipline, TArticleDiscipline, CHAMPS_DISCIPLINE)
#undef CHAMPS_DISCIPLINE

// The staff relations of a discipline (record number), deleted before it (KorRelationAgentDiscipline).
struct TCrochetsDiscipline {
  TCrochetsDomaine<void(uint32_t discipline)> SupprimerRelations{"TCrochetsDiscipline::SupprimerRelations"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsDiscipline, CrochetsDiscipline)

// Registers the table and its orders (start-up).
void InitialiserDiscipline();
#define ALIAS_DISCIPLINE(X, t)                                                                          \
  X(t, Table, TableDiscipline, InitialiserDiscipline)                                                   \
  X(t, Courant, DisciplineCourante, TArticleDiscipline)                                                 \
  X(t, RechercherParIdent, RechercherDiscipline)                                                        \
  X(t, RechercherParPosition, PositionnerDisciplineSurPositionFichier)                                  \
  X(t, DonnerReference, DonnerReferenceDiscipline)                      /* 0: none (the cursor kept) */ \
  X(t, DonnerIdent, DonnerNumeroDiscipline)                             /* ident, 0: none */            \
  X(t, Parcourir, ParcourirDisciplines)                                                                 \
  X(t, Existe, ExisteDiscipline)                                                                         \
  X(t, RechercherParTexte, RechercherDisciplineParCode, CLE_CODE_DISCIPLINE, Code)  /* cut to 8 */
KORVALE_DECLARER_ALIAS(ALIAS_DISCIPLINE)

uint32_t DonnerReferenceDisciplineParCode(std::string_view code);
std::string DonnerLibelleDiscipline();  // the label, or the code when it is empty
std::string DonnerLibelleDisciplineDeReference(uint32_t numero);  // empty when none
std::string DonnerCodeDiscipline();
// An active teacher holds the current discipline.
bool EstDisciplineCouranteUtilisee();

// ---- Through the orders (true on success) ----
// The new discipline is current when true.
bool CreerDiscipline(std::string_view code, std::string_view libelle);
bool ModifierCodeDisciplineCourante(std::string_view code);
bool ModifierLibelleDisciplineCourante(std::string_view libelle);
// True when the deletion FAILED (the routine's historical sense), false when it went.
bool SupprimerDisciplineCourante();
// One array order for the listed record numbers; true at once for an empty list.
bool SupprimerTableauDisciplines(const std::vector<uint32_t>& disciplines);
// Every discipline that no active teacher holds, in one array order.
void SupprimerDisciplinesInutilisees();

// ---- The importers' working tables ----
inline constexpr int32_t NOMBRE_TABLES_IMPORTATION = 36;
// Destroys them, then creates the 36 empty tables with their keys.
void CreerTablesImportation();
// Destroys the tables that exist (none: nothing).
void DetruireTablesImportation();
// Table `numero` (1 to 36), null when it does not exist.
PXi TableImportation(int32_t numero);

}  // namespace korvale
