#pragma once
// The student regimes (".RGM", table code 31, counter slot 28, family 0x24): a label (50
// characters, unique whatever its case), the services (bit 0 meals at the school, bit 1
// lodging), a boarding flag and a national code (2 characters). A plain table of the engine.
//
// Files before 10.0.0.0 hold 44-byte records (a 35-character label, the services, no boarding
// flag nor code): a record of that layout is boarding when its label is exactly the text of
// "KorRegimeEleveInterne". A table that holds no record gets the three default regimes
// (half-board, day pupil, boarder, in that order) after a read, on request 0x80240000 and in a
// new base; one that holds any record is left alone.
//
// Deleting a regime clears it from both schooling blocks of every student that had it (each
// student rewritten) before the regime goes. Deletion is never refused: the screens ask
// `EstRegimeEleveReference` first. The boarding flag and the national code change through the
// orders of KorOrdresRegimeEleve (domain/orders). Main thread only.
//
// ---- Student regimes and the student orders ----
// - The regimes are a plain table of the engine; the 44-byte layout derives the boarding flag from
//   the label in its `Completer` (every read of that layout), while the single-file section reader
//   (the mono-file form, wrapped) gives it 0, merges a record whose label a regime holds into that
//   regime and hands the others to the engine's reader.
// - The students' meal flags of a regime (`ServicesEleve().RepasRegime`): midday with the
//   half-board service, evening too with the lodging service.
// - The twenty student orders are one template (`TOrdreEleve<Sorte, Tableau>`) over one table of
//   forms (the parameters 3 and 4, where the year block or guardian person stands, the referenced
//   table, the messages). A year block other than 0 or 1 (after AND 0x7F) or a guardian person other than 1
//   or 2 is refused with a `TErreur`; in an array order the same refusal fails each student. An
//   ident of a table not registered here cannot be written (the engine's reference rule): only 0
//   passes. `InitialiserOrdresEleve` installs them as `ServicesEleve().ExecuterOrdre`, so the
//   students' order-based fields travel as orders once it has run.
#include <cstddef>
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
struct TArticleRegimeEleve {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<50> Libelle;
  uint8_t Prestations;  // bit 0 meals, bit 1 lodging
  uint8_t Internat;
  TTexteCourt<2> CodeSconet;
};
#pragma pack(pop)
static_assert(sizeof(TArticleRegimeEleve) == 64 && offsetof(TArticleRegimeEleve, Prestations) == 59 &&
              offsetof(TArticleRegimeEleve, CodeSconet) == 61);

inline constexpr uint8_t PRESTATION_DEMI_PENSION = 1, PRESTATION_HEBERGEMENT = 2;

// Registers the table and its requests; installs the students' regime services (start-up).
void InitialiserRegimeEleve();
#define ALIAS_REGIME_ELEVE(X, t)                                       \
  X(t, Table, TableRegimeEleve, InitialiserRegimeEleve)                \
  X(t, SurIdentAvec, ModifierRegimeEleveDeNumero, ModifierRegimeEleve, const TArticleRegimeEleve&) \
  X(t, SurIdentAvec, RenommerRegimeEleveDeNumero, RenommerRegimeEleve, std::string_view) \
  X(t, SurIdentAvec, ModifierPrestationsRegimeEleveDeNumero, ModifierPrestationsRegimeEleve, uint8_t) \
  X(t, Courant, RegimeEleveCourant, TArticleRegimeEleve)               \
  X(t, InitialiserArticle, InitialiserArticleRegimeEleve)              \
  X(t, RechercherParIdent, RechercherRegimeEleve)                      \
  X(t, RechercherParPosition, PositionnerRegimeEleveSurPosition)       \
  X(t, Modifier, RenommerRegimeEleve, Libelle, std::string_view)       \
  X(t, Modifier, ModifierPrestationsRegimeEleve, Prestations, uint8_t) \
  X(t, SupprimerDeIdent, SupprimerRegimeEleveDeNumero)                  \
  X(t, Parcourir, ParcourirRegimesEleve)  /* Walks every regime in record order; `traitement` may delete the current one. */ \
  X(t, DonnerIdent, DonnerIdentRegimeEleve)  /* the cursor kept */      \
  X(t, RechercherParTexte, RechercherRegimeEleveParLibelle, CLE_LIBELLE_REGIME, Libelle)  /* cut to 50 */ \
  X(t, Supprimer, SupprimerRegimeEleve)                                 \
  X(t, ModifierArticle, ModifierRegimeEleve, TArticleRegimeEleve)
KORVALE_DECLARER_ALIAS(ALIAS_REGIME_ELEVE)

// The cursor is kept by these.
uint32_t DonnerIdentRegimeEleveDeLibelle(std::string_view libelle);
std::string DonnerLibelleRegimeEleve(uint32_t numero);
// The current regime's label; with `internatSeulement`, only when its first 7 characters in
// upper case are "INTERNE".
std::string DonnerLibelleRegimeEleveCourant(bool internatSeulement);
// The text of "KorConstCodeInternat" for a boarding regime, else empty.
std::string DonnerCodeInternatRegimeEleve(uint32_t numero);
bool EstRegimeCourantAvecDemiPension();
bool EstRegimeCourantAvecHebergement();
bool EstRegimeAvecDemiPension(uint32_t numero);
bool EstRegimeAvecHebergement(uint32_t numero);
bool EstRegimeEleveAvecPrestation(uint32_t numero, uint32_t bit);
bool EstRegimeInternat(uint32_t numero);
// `libelle` is exactly the boarders' regime text ("KorRegimeEleveInterne").
bool EstLibelleRegimeInterne(std::string_view libelle);

// ---- Changes (each in its processing bracket; the new record is current after a creation) ----
bool CreerRegimeEleve(std::string_view libelle, uint8_t prestations, bool internat);
void CreerRegimesEleveParDefaut();
// Through the orders (the current regime).
bool ModifierInternatRegimeEleve(bool internat);
bool ModifierCodeSconetRegimeEleve(std::string_view code);
// The writes those orders make where the base is (the current regime; notice and "base
// modified" included).
bool EcrireInternatRegimeEleveCourant(bool internat);
bool EcrireCodeSconetRegimeEleveCourant(std::string_view code);

// The current regime's midday (bit 0) or evening (bit 1) meal flag given to every student whose
// current or previous regime it is (with `courantSeulement`, only those whose current regime it
// is), on all seven days, through the students' meal orders.
void AppliquerRepasMidiRegimeAuxEleves(bool courantSeulement = false);
void AppliquerRepasSoirRegimeAuxEleves(bool courantSeulement = false);

// ---- Use by the students ----
// A student refers to the current regime in either schooling block.
bool EstRegimeEleveReference();
// A student's current regime is `numero` (0: a student without regime); false for an absent
// record.
bool EstRegimeEleveUtilise(uint32_t numero);
// The regimes in use, no regime counting as one when a student has none.
int32_t CompterRegimesEleveUtilises();
uint32_t DonnerPremierRegimeEleveUtilise(const std::vector<uint32_t>& liste, bool& trouve);
int32_t CompterRegimesEleveUtilisesDeListe(const std::vector<uint32_t>& liste);
// The cached sorted list of the regimes in use (0 first: students without regime); refreshed
// when forced or empty.
const std::vector<uint32_t>& ActualiserRegimesUtilises(bool forcer);

}  // namespace korvale
