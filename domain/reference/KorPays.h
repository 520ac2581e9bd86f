#pragma once
// The countries (".PAY", table code 27, counter slot 24, family 0x20): a code (3 characters,
// shared by several countries), a name and a nationality (30 each, unique whatever their case).
// A plain table of the engine; its France row ("KorPaysFrance", "KorPaysFrancaise", code "100")
// is created again after every read when neither exact lookup finds it.
//
// Deleting a country clears what refers to it, through the steps the owning units register in
// `DonnerCrochetsPays().Suppression` (the places, then the students' two references, then the
// guardians' addresses, in their start-up order); `EstPaysUtilise` asks the same units through
// `Utilisation` (bit 0 a student's first country, bit 1 its second, bit 2 a guardian's address).
// Without those units nothing refers to a country. Deletion is never refused.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/values/TexteCourt.h"
#include "netbase/domain/CrochetsDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticlePays {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<3> Code;
  TTexteCourt<30> Libelle;
  TTexteCourt<30> Nationalite;
  uint8_t Inutilise[2];
};
#pragma pack(pop)
static_assert(sizeof(TArticlePays) == 76 && offsetof(TArticlePays, Libelle) == 12 &&
              offsetof(TArticlePays, Nationalite) == 43);

// Bits of EstPaysUtilise.
inline constexpr uint8_t PAYS_UTILISE_ELEVE_1 = 1, PAYS_UTILISE_ELEVE_2 = 2, PAYS_UTILISE_RESPONSABLE = 4;

struct TCrochetsPays {
  TCrochetsDomaine<void(uint32_t numero)> Suppression{"TCrochetsPays::Suppression"};               // clear the references to it
  TCrochetsDomaine<void(uint32_t numero, uint8_t& drapeaux)> Utilisation{"TCrochetsPays::Utilisation"};  // add the bits of use
};
KORVALE_DECLARER_CROCHETS(TCrochetsPays, DonnerCrochetsPays)

// Registers the table (start-up).
void InitialiserPays();

inline uint32_t DonnerPaysVide() { return 0; }
bool PositionnerPaysSurLibelle(std::string_view libelle);
bool PositionnerPaysSurNationalite(std::string_view nationalite);
// Exact lookups: the record whose stored text is byte for byte the text given (case
// included), 0 otherwise; the cursor is kept.
struct TPays {
  static uint32_t RechercherParLibelle(std::string_view libelle);
  static uint32_t RechercherParNationalite(std::string_view nationalite);
};
std::string DonnerLibellePays(uint32_t numero);
std::string DonnerNationalitePays(uint32_t numero);
std::string DonnerLibellePaysCourant();
std::string DonnerNationalitePaysCourant();

// ---- Changes (each in its processing bracket; the new record is current after a creation) ----
bool CreerPays(std::string_view code, std::string_view libelle, std::string_view nationalite);
void CreerPaysParDefaut();
// The current country's code, label and nationality, as requests 0x0201 to 0x0203.
#define ALIAS_PAYS(X, t)                                                 \
  X(t, Table, TablePays, InitialiserPays)                                \
  X(t, ModifierDeIdent, ModifierCodePaysDeNumero, Code, std::string_view)  /* by ident */ \
  X(t, ModifierDeIdent, ModifierLibellePaysDeNumero, Libelle, std::string_view)  /* by ident */ \
  X(t, ModifierDeIdent, ModifierNationalitePaysDeNumero, Nationalite, std::string_view)  /* by ident */ \
  X(t, InitialiserArticle, InitialiserArticlePays)                       \
  X(t, RechercherParIdent, PositionnerPaysSurNumero)                     \
  X(t, RechercherParPosition, PositionnerPaysSurPosition)                \
  X(t, DonnerIdent, DonnerIdentPays)                                     \
  X(t, DonnerReference, DonnerReferencePays)                             \
  X(t, Existe, EstPays)                                                  \
  X(t, SupprimerDeIdent, SupprimerPaysDeNumero)                          \
  X(t, Modifier, ModifierCodePays, Code, std::string_view)               \
  X(t, Modifier, ModifierLibellePays, Libelle, std::string_view)         \
  X(t, Modifier, ModifierNationalitePays, Nationalite, std::string_view)  \
  X(t, Supprimer, SupprimerPays)  /* the current country */               \
  X(t, ModifierArticle, ModifierPays, TArticlePays)                      \
  X(t, SurIdentArticle, ModifierPaysDeNumero, ModifierPays, TArticlePays)
KORVALE_DECLARER_ALIAS(ALIAS_PAYS)
bool EstPaysUtilise(uint8_t& drapeaux);  // on the current country

}  // namespace korvale
