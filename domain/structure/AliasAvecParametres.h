#pragma once
// The alias kinds whose routine takes the entry's own parameters, given by their types after the
// kind's arguments (up to four; the routine names them itself). Written by AliasTable.h's lists
// like any other kind:
//
//   X(t, Compter, CompterRetardsEleveEntreDates, int32_t, ParcourirRetardsEleve, EstRetardEntreDates,
//     TDateTime, TDateTime)
//   X(t, SurReferenceAvec, ModifierMotifAbsenceInternatDeNumero, ModifierMotifAbsenceInternat, uint32_t)
//
// The kinds:
//   Compter, Type, parcours, condition, P...     Type nom(P...)   the records `parcours` meets (a walk
//                                                                 `bool parcours(traitement)`) on which
//                                                                 `condition(P...)` holds, counted
//   CompterDe, Type, parcours, P...              Type nom(P...)   every record `parcours(P..., traitement)`
//                                                                 meets, counted
//   SurReferenceAvec, routine, P...              bool nom(uint32_t numero, P...)  `routine(P...)` (a
//   SurIdentAvec, routine, P...                  bool nom(uint32_t ident, P...)   routine of the current
//                                                                 record) run on that record, made current,
//                                                                 position kept; its answer, false when none
//   ValeurSurReference, Type, routine, P...      Type nom(uint32_t numero, P...)  what `routine(P...)` (a
//                                                                 reader of the current record: a name, a
//                                                                 label) gives for that record, made current,
//                                                                 position kept; Type{} when none
// The condition and the routines are the unit's own, declared before the list is defined.
// With them, the by-ident form of a field's change (a list defined with its description):
//   ModifierDeIdent, champ, Type                 bool nom(uint32_t ident, Type)   field `champ` of the
//                                                                 record of `ident` changed by its single
//                                                                 change code (as `Modifier` does for the
//                                                                 current record), position kept; false
//                                                                 when none or refused
// And the text a routine of the unit makes of the current record's bytes (its trace, its
// description), `std::string routine(const uint8_t* article)`:
//   TexteDuCourant, routine                      std::string nom()
// And what a routine (another table's label of a reference, the text of a date) makes of a value
// field of the current record, the entry's parameters after it:
//   DuChamp, Type, champ, routine, P...          Type nom(P...)   `routine(valeur, P...)`, `valeur` the
//                                                                 field `champ` of the current record
#include <cstdint>
#include <string>

#include "domain/structure/TableDomaine.h"

namespace korvale {

// The records a walk meets on which `condition()` holds, counted: the walk makes each record
// current in turn and is never stopped (the count's step answers false).
template <class TParcours, class TCondition>
uint32_t CompterParcours(TParcours&& parcourir, TCondition&& condition) {
  uint32_t nombre = 0;
  parcourir([&] { return nombre += condition() ? 1 : 0, false; });
  return nombre;
}

// What `lire()` (a reader of the current record) gives for record `numero`, made current, the
// position kept; a blank value when the record does not exist.
template <class Type, class TLire>
Type ValeurSurReference(const TTableDomaine& table, uint32_t numero, TLire&& lire) {
  Type valeur{};
  table.SurReference(numero, [&] { return valeur = lire(), true; });
  return valeur;
}

}  // namespace korvale

// ---- the entry's parameters: their types named a1, a2 ... in the routine, and passed on in turn
#define KORVALE_ALIAS_COLLER_(a, b) a##b
#define KORVALE_ALIAS_COLLER(a, b) KORVALE_ALIAS_COLLER_(a, b)
#define KORVALE_ALIAS_NOMBRE_(a, b, c, d, n, ...) n
#define KORVALE_ALIAS_NOMBRE(...) KORVALE_ALIAS_NOMBRE_(__VA_ARGS__ __VA_OPT__(, ) 4, 3, 2, 1, 0)
#define KORVALE_ALIAS_PARAMETRES_0()
#define KORVALE_ALIAS_PARAMETRES_1(A) A a1
#define KORVALE_ALIAS_PARAMETRES_2(A, B) A a1, B a2
#define KORVALE_ALIAS_PARAMETRES_3(A, B, C) A a1, B a2, C a3
#define KORVALE_ALIAS_PARAMETRES_4(A, B, C, D) A a1, B a2, C a3, D a4
#define KORVALE_ALIAS_ARGUMENTS_0
#define KORVALE_ALIAS_ARGUMENTS_1 a1
#define KORVALE_ALIAS_ARGUMENTS_2 a1, a2
#define KORVALE_ALIAS_ARGUMENTS_3 a1, a2, a3
#define KORVALE_ALIAS_ARGUMENTS_4 a1, a2, a3, a4
// `P a1, P a2 ...` for the types given; `a1, a2 ...`, and the same after a comma when there are some.
#define KORVALE_ALIAS_PARAMETRES(...) \
  KORVALE_ALIAS_COLLER(KORVALE_ALIAS_PARAMETRES_, KORVALE_ALIAS_NOMBRE(__VA_ARGS__))(__VA_ARGS__)
#define KORVALE_ALIAS_ARGUMENTS(...) KORVALE_ALIAS_COLLER(KORVALE_ALIAS_ARGUMENTS_, KORVALE_ALIAS_NOMBRE(__VA_ARGS__))
#define KORVALE_ALIAS_VIRGULE_PARAMETRES(...) __VA_OPT__(, KORVALE_ALIAS_PARAMETRES(__VA_ARGS__))
#define KORVALE_ALIAS_ARGUMENTS_VIRGULE(...) __VA_OPT__(KORVALE_ALIAS_ARGUMENTS(__VA_ARGS__), )
#define KORVALE_ALIAS_VIRGULE_ARGUMENTS(...) __VA_OPT__(, KORVALE_ALIAS_ARGUMENTS(__VA_ARGS__))

// ---- declarations
#define KORVALE_ALIAS_DECLARE_Compter(nom, Type, parcours, condition, ...) \
  Type nom(KORVALE_ALIAS_PARAMETRES(__VA_ARGS__));
#define KORVALE_ALIAS_DECLARE_CompterDe(nom, Type, parcours, ...) Type nom(KORVALE_ALIAS_PARAMETRES(__VA_ARGS__));
#define KORVALE_ALIAS_DECLARE_SurReferenceAvec(nom, routine, ...) \
  bool nom(uint32_t numero KORVALE_ALIAS_VIRGULE_PARAMETRES(__VA_ARGS__));
#define KORVALE_ALIAS_DECLARE_SurIdentAvec(nom, routine, ...) \
  bool nom(uint32_t ident KORVALE_ALIAS_VIRGULE_PARAMETRES(__VA_ARGS__));
#define KORVALE_ALIAS_DECLARE_ValeurSurReference(nom, Type, routine, ...) \
  Type nom(uint32_t numero KORVALE_ALIAS_VIRGULE_PARAMETRES(__VA_ARGS__));
#define KORVALE_ALIAS_DECLARE_ModifierDeIdent(nom, champ, Type) bool nom(uint32_t ident, Type valeur);
#define KORVALE_ALIAS_DECLARE_TexteDuCourant(nom, routine) std::string nom();
#define KORVALE_ALIAS_DECLARE_DuChamp(nom, Type, champ, routine, ...) Type nom(KORVALE_ALIAS_PARAMETRES(__VA_ARGS__));

// ---- definitions
#define KORVALE_ALIAS_DEFINI_Compter(table, D, E, nom, Type, parcours, condition, ...)                     \
  Type nom(KORVALE_ALIAS_PARAMETRES(__VA_ARGS__)) {                                                     \
    return Type(::korvale::CompterParcours(                                                             \
        [&](const auto& traitement) { return parcours(traitement); },                                   \
        [&] { return condition(KORVALE_ALIAS_ARGUMENTS(__VA_ARGS__)); }));                              \
  }
#define KORVALE_ALIAS_DEFINI_CompterDe(table, D, E, nom, Type, parcours, ...)                              \
  Type nom(KORVALE_ALIAS_PARAMETRES(__VA_ARGS__)) {                                                     \
    return Type(::korvale::CompterParcours(                                                             \
        [&](const auto& traitement) {                                                                   \
          return parcours(KORVALE_ALIAS_ARGUMENTS_VIRGULE(__VA_ARGS__) traitement);                     \
        },                                                                                              \
        [] { return true; }));                                                                          \
  }
#define KORVALE_ALIAS_DEFINI_SurReferenceAvec(table, D, E, nom, routine, ...)                         \
  bool nom(uint32_t numero KORVALE_ALIAS_VIRGULE_PARAMETRES(__VA_ARGS__)) {                         \
    return table().SurReference(numero, [&] { return routine(KORVALE_ALIAS_ARGUMENTS(__VA_ARGS__)); }); \
  }
#define KORVALE_ALIAS_DEFINI_SurIdentAvec(table, D, E, nom, routine, ...)                         \
  bool nom(uint32_t ident KORVALE_ALIAS_VIRGULE_PARAMETRES(__VA_ARGS__)) {                      \
    return table().SurIdent(ident, [&] { return routine(KORVALE_ALIAS_ARGUMENTS(__VA_ARGS__)); }); \
  }
#define KORVALE_ALIAS_DEFINI_ValeurSurReference(table, D, E, nom, Type, routine, ...)                   \
  Type nom(uint32_t numero KORVALE_ALIAS_VIRGULE_PARAMETRES(__VA_ARGS__)) {                          \
    return ::korvale::ValeurSurReference<Type>(                                                       \
        table(), numero, [&] { return routine(KORVALE_ALIAS_ARGUMENTS(__VA_ARGS__)); });               \
  }
#define KORVALE_ALIAS_DEFINI_ModifierDeIdent(table, D, E, nom, champ, Type)                                       \
  bool nom(uint32_t ident, Type valeur) {                                                                    \
    return table().SurIdent(ident, [&] { return ::korvale::ModifierChampDecrit<D, E::champ>(table(), valeur); }); \
  }
#define KORVALE_ALIAS_DEFINI_TexteDuCourant(table, D, E, nom, routine) \
  std::string nom() { return routine(static_cast<const uint8_t*>(table().Article())); }
// The field is read by copy (a packed record's field may stand at an address its type does not allow).
#define KORVALE_ALIAS_DEFINI_DuChamp(table, D, E, nom, Type, champ, routine, ...)                             \
  Type nom(KORVALE_ALIAS_PARAMETRES(__VA_ARGS__)) {                                                         \
    const auto valeur = ::korvale::LireValeurDecrite<D, E::champ, decltype(E::TArticleChamps::champ)>(       \
        ::korvale::ArticleDe<E::TArticleChamps>(table()).champ);                                            \
    return routine(valeur KORVALE_ALIAS_VIRGULE_ARGUMENTS(__VA_ARGS__));                                    \
  }
