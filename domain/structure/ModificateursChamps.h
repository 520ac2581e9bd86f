#pragma once
// A table's named field setters as one alias list. The description already pairs each field
// change with its request code (`RequetesChamps`: {0x0201, Nom}); a setter of the current record's
// field is that pair under the name callers use, so the unit lists the names and the engine writes
// the routines, the code taken from the description:
//
//   // the unit's header: each setter's name, field and value type, then their declarations
//   #define MODIFICATEURS_NIVEAU(X, t) X(t, ModifierNomNiveau, Nom, std::string_view) X(t, ...)
//   KORVALE_DECLARER_MODIFICATEURS(MODIFICATEURS_NIVEAU)
//   // the unit: the table's accessor, its description and its fields' namespace
//   KORVALE_DEFINIR_MODIFICATEURS(MODIFICATEURS_NIVEAU, TableNiveau, DESCRIPTION_NIVEAU, CN)
//
// Each setter writes the field of the table's current record as the request of its code does
// (`TTableDomaine::ModifierTexte` for a text given as std::string_view, `ModifierChamp`
// otherwise): re-indexed, written to its slot, announced; false when refused, the record as it
// was. A field the description gives no single change code, or a value type whose size is not
// the field's in memory, does not compile.
#include <string_view>
#include <type_traits>

#include "domain/structure/DescriptionTable.h"
#include "domain/structure/TableDomaine.h"

namespace korvale {

// The operation of the single change of field `champ` in `d` (neither its list form nor its
// value-in-parameter form); 0 when the description gives none.
constexpr uint16_t OperationModificationChamp(const TDescriptionTable& d, int16_t champ) {
  for (const TRequeteChampTable& r : d.RequetesChamps)
    if (r.Champ == champ && !r.Liste && !r.ValeurEnParametre) return r.Operation;
  return 0;
}

template <const TDescriptionTable& D, int16_t Champ, class T>
bool ModifierChampDecrit(TTableDomaine& table, T valeur) {
  constexpr uint16_t operation = OperationModificationChamp(D, Champ);
  static_assert(operation != 0, "the description gives this field no change code");
  if constexpr (std::is_same_v<T, std::string_view>) {
    static_assert(D.Champs[size_t(Champ)].Nature.Genre == TGenreChamp::Texte ||
                      D.Champs[size_t(Champ)].Nature.Genre == TGenreChamp::Code,
                  "a setter given a text writes a text field");
    return table.ModifierTexte(Champ, valeur, operation);
  } else {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) == D.Champs[size_t(Champ)].Largeur,
                  "the setter's value is as wide as the field in memory");
    return table.ModifierChamp(Champ, &valeur, operation);
  }
}

}  // namespace korvale

#define KORVALE_MODIFICATEUR_DECLARE(t, nom, champ, Type) bool nom(Type valeur);
#define KORVALE_DECLARER_MODIFICATEURS(LISTE) LISTE(KORVALE_MODIFICATEUR_DECLARE, )

#define KORVALE_DEPLIER_MODIFICATEUR(...) __VA_ARGS__
#define KORVALE_APPLIQUER_MODIFICATEUR(m, arguments) m arguments
#define KORVALE_MODIFICATEUR_DEFINI_PAR(table, description, Espace, nom, champ, Type) \
  bool nom(Type valeur) { return ::korvale::ModifierChampDecrit<description, Espace::champ>(table(), valeur); }
#define KORVALE_MODIFICATEUR_DEFINI(t, nom, champ, Type)             \
  KORVALE_APPLIQUER_MODIFICATEUR(KORVALE_MODIFICATEUR_DEFINI_PAR, \
                                 (KORVALE_DEPLIER_MODIFICATEUR t, nom, champ, Type))
#define KORVALE_DEFINIR_MODIFICATEURS(LISTE, table, description, Espace) \
  LISTE(KORVALE_MODIFICATEUR_DEFINI, (table, description, Espace))
