#pragma once
// The civilities (class table ".CIV", "CIVILITE", class TNetCivilite, counter word 0): the forms
// of address put before a person's name (teachers, guardians, staff, internship masters,
// companies).
//
// Invariants:
//   1. Two civilities never have the same label, whatever its case (key 2); labels hold at most
//      20 characters.
//   2. A new base holds the five default civilities (" ", then the texts of "KorCiviliteMonsieur",
//      "KorCiviliteMelle", "KorCiviliteMme", "KorCiviliteMrEtMme"), record numbers 1 to 5; reading
//      a base creates again those missing.
//   3. Deleting a civility first clears it from every record that carries it: every registered
//      table's civility references (teachers, both persons of the guardians, staff), then the
//      internship masters and companies through `CrochetsCivilite()`. No civility is protected.
// Changes go through the generated orders of domain/orders/OrdresKor_Civilite (coded results of
// module 12); the routines below run one and answer true when it succeeded. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/objects/ResultatParCode.h"
#include "foundation/values/TexteCourt.h"
#include "netbase/domain/CrochetsDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleCivilite {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<20> Libelle;
  uint8_t Inutilise[3];
};
#pragma pack(pop)
static_assert(sizeof(TArticleCivilite) == 32 && offsetof(TArticleCivilite, Libelle) == 8);

inline constexpr uint32_t MODULE_CIVILITE = 12;

// The records of tables built by other units that carry a civility, cleared when it is deleted:
// each step gets the civility's record number and the order's genre (1: check only, change
// nothing) and raises TExceptionResultatParCode when its own order fails.
struct TCrochetsCivilite {
  TCrochetsDomaine<void(uint32_t civilite, uint8_t genre)> Suppression{"TCrochetsCivilite::Suppression"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsCivilite, CrochetsCivilite)

// Registers the table and its orders, and gives the teachers and guardians the civility labels
// (start-up).
void InitialiserCivilite();
#define ALIAS_CIVILITE(X, t)                                                              \
  X(t, Table, TableCivilite, InitialiserCivilite)                                         \
  X(t, Courant, CiviliteCourante, TArticleCivilite)                                       \
  X(t, RechercherParIdent, PositionnerCiviliteSurNumero)                                  \
  X(t, DonnerReference, DonnerArticleCiviliteDeNumero)    /* 0: none (the cursor kept) */ \
  X(t, DonnerIdent, DonnerNumeroCivilite)                 /* 0: none (the cursor kept) */ \
  X(t, Existe, EstArticleCivilite)                                                        \
  X(t, OrdreParGenre, CreerCivilitesParDefaut, TOrdreCreerCivilitesParDefaut)             \
  X(t, OrdreForce, SupprimerCivilite, TOrdreSupprimerCivilite)                             \
  X(t, RechercherParTexte, RechercherCivilite, CLE_LIBELLE_CIVILITE, Libelle)  /* cut to 20; found: current */
KORVALE_DECLARER_ALIAS(ALIAS_CIVILITE)

uint32_t DonnerNumeroCiviliteDeLibelle(std::string_view libelle);  // ident, 0: none
std::string DonnerLibelleCivilite(uint32_t numero);                // empty when none
std::string DonnerLibelleCiviliteCourante();
bool EstCiviliteParDefaut();  // the current civility is one of records 1 to 5
inline bool EstCiviliteNonModifiable() { return false; }
// The civility the internship masters and companies get when theirs is deleted.
inline uint32_t DonnerCiviliteDeRemplacement() { return 0; }

// The default civilities, in their order of creation.
enum class TCiviliteParDefaut : uint8_t { Espace, Monsieur, Mademoiselle, Madame, MonsieurEtMadame };
// The record number of that default civility's label, 0 when the base holds none or the table is
// not registered (the cursor kept).
uint32_t DonnerCiviliteParDefaut(TCiviliteParDefaut civilite);

// ---- Through the orders (genre 0 execute, 1 check only; true on success) ----
// The new civility is current when true.
bool CreerCivilite(std::string_view libelle, uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr);
// On the current civility.
bool ModifierNomCivilite(std::string_view libelle, uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr);

}  // namespace korvale
