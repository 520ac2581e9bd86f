#pragma once
// Per-type value methods: the few operations that typed parameters, typed arrays and typed
// fields apply to a value of one type. Containers never touch a value any other way.
//
// One template, _METHODES_Classe<P>, gives the operations of every type; P holds what is the
// type's own (its value type, initial value, empty test, ascending comparison, value text,
// formatter calls and meta-information name). Each instance is published as TMethodes + type
// (TMethodesCardinal, TMethodesString ...); the classes are never instantiated.
//
// Rules a caller relies on:
//  1. Comparer answers -1, 0 or 1 for every type but objects; mode 1 means descending (the
//     ascending answer negated), any other mode ascending. Objects hand the mode to their own
//     comparison (IComparable) and may answer another value: a failed comparison.
//  2. Liberer leaves the type's initial value (0, False, 0.0, empty text, none); it frees an
//     object only when asked, and always releases an interface reference.
//  3. Lire answers the bytes read or -1, as the formatter does; nothing is checked beyond it.
//     TailleMinimaleFlux is the fewest bytes any formatter writes for one value: readers use
//     it to check a count against the bytes that remain before allocating anything.
//  4. DonnerMetaInfoType registers the type (name, aliases, GUID) on its first call, under the
//     registry lock; later calls answer the same meta-information.
// Thread-safety: the operations keep no state; the values belong to their caller.
//
// The template's bodies are in MethodesTypesModele.h, included only where instances are made.
#include <cstdint>
#include <string>

#include "foundation/objects/Formatter.h"
#include "foundation/objects/MetaInfo.h"
#include "foundation/system/DateHeure.h"
#include "foundation/system/Duree.h"

namespace korvale {

class TCustomTraceur;

class TCustomMethodes {
 public:
  TCustomMethodes() = delete;
};

template <class P>
class _METHODES_Classe : public TCustomMethodes {
 public:
  using Type = typename P::Type;
  static constexpr int32_t TailleMinimaleFlux = P::TailleMinimaleFlux;

  // What Liberer leaves, and what a container answers for a position out of range.
  static Type ValeurInitiale() { return P::Initiale(); }
  static void Liberer(Type& valeur, bool liberer);
  static bool EstVide(const Type& valeur);
  // `parametre` is the container's comparison parameter (may be none); the base types ignore it.
  static int8_t Comparer(const Type& a, const Type& b, int32_t mode, TObject* parametre);
  // The "Donnee" element of the value (no tracer: the default one).
  static std::string Tracer(const Type& valeur, uint8_t options, TCustomTraceur* traceur);
  static int32_t Ecrire(const Type& valeur, IFormatter& formatter, TModeSerialisation mode);
  static int32_t Lire(IFormatter& formatter, TModeSerialisation mode, Type& valeur);
  static Type Lire(IFormatter& formatter, TModeSerialisation mode);
  static IPtr<IMetaInfo> DonnerMetaInfoType();
};

// ---- What each type brings (bodies in MethodesTypes.cpp) ----

#define KORVALE_POLITIQUE_VALEUR(Nom, TypeValeur, Minimum)                              \
  struct Nom {                                                                          \
    using Type = TypeValeur;                                                            \
    static constexpr int32_t TailleMinimaleFlux = Minimum;                              \
    static Type Initiale();                                                             \
    static bool EstVide(const Type& valeur);                                            \
    static int8_t ComparerCroissant(const Type& a, const Type& b);                      \
    static std::string TexteValeur(const Type& valeur);                                 \
    static int32_t Ecrire(IFormatter& f, TModeSerialisation mode, const Type& valeur);  \
    static int32_t Lire(IFormatter& f, TModeSerialisation mode, Type& valeur);          \
    static const char* NomTrace();                                                      \
    static IPtr<IMetaInfo> InscrireMetaInfo();                                          \
  }

KORVALE_POLITIQUE_VALEUR(TPolitiqueBooleen, bool, 1);
KORVALE_POLITIQUE_VALEUR(TPolitiqueCardinal, uint32_t, 4);
KORVALE_POLITIQUE_VALEUR(TPolitiqueInteger, int32_t, 4);
KORVALE_POLITIQUE_VALEUR(TPolitiqueInt64, int64_t, 8);
KORVALE_POLITIQUE_VALEUR(TPolitiqueReal, double, 8);
KORVALE_POLITIQUE_VALEUR(TPolitiqueSingle, float, 8);
KORVALE_POLITIQUE_VALEUR(TPolitiqueDateTime, TDateTime, 8);
KORVALE_POLITIQUE_VALEUR(TPolitiqueString, std::string, 4);
KORVALE_POLITIQUE_VALEUR(TPolitiqueWideString, std::u16string, 4);
KORVALE_POLITIQUE_VALEUR(TPolitiqueClass, TClasse, 4);
KORVALE_POLITIQUE_VALEUR(TPolitiqueColor, int32_t, 4);
KORVALE_POLITIQUE_VALEUR(TPolitiqueDuree, TypeDureeStockee, 8);

// Objects: never owned by the value; freed by Liberer only when asked.
struct TPolitiqueObject {
  using Type = TObject*;
  static constexpr int32_t TailleMinimaleFlux = 4;
  static Type Initiale() { return nullptr; }
  static void Liberer(Type& valeur, bool liberer);
  static bool EstVide(const Type& valeur) { return valeur == nullptr; }
  static int8_t ComparerAvecMode(const Type& a, const Type& b, int32_t mode);
  static std::string TexteValeur(const Type& valeur);
  static std::string TracerImbrique(const Type& valeur, uint8_t options, TCustomTraceur* traceur);
  static int32_t Ecrire(IFormatter& f, TModeSerialisation mode, const Type& valeur);
  static int32_t Lire(IFormatter& f, TModeSerialisation mode, Type& valeur);
  static const char* NomTrace() { return "TOBJECT"; }
  static IPtr<IMetaInfo> InscrireMetaInfo();
};

// Interfaces: a counted reference.
struct TPolitiqueInterface {
  using Type = IPtr<IInterface>;
  static constexpr int32_t TailleMinimaleFlux = 4;
  static Type Initiale() { return {}; }
  static bool EstVide(const Type& valeur) { return !valeur; }
  static int8_t ComparerCroissant(const Type& a, const Type& b);
  static std::string TexteValeur(const Type& valeur);
  static std::string TracerImbrique(const Type& valeur, uint8_t options, TCustomTraceur* traceur);
  static int32_t Ecrire(IFormatter& f, TModeSerialisation mode, const Type& valeur);
  static int32_t Lire(IFormatter& f, TModeSerialisation mode, Type& valeur);
  static const char* NomTrace() { return "IINTERFACE"; }
  static IPtr<IMetaInfo> InscrireMetaInfo();
};

// The public classes of the family.
class TMethodesBooleen : public _METHODES_Classe<TPolitiqueBooleen> {};
class TMethodesCardinal : public _METHODES_Classe<TPolitiqueCardinal> {};
class TMethodesInteger : public _METHODES_Classe<TPolitiqueInteger> {};
class TMethodesInt64 : public _METHODES_Classe<TPolitiqueInt64> {};
class TMethodesReal : public _METHODES_Classe<TPolitiqueReal> {};
class TMethodesSingle : public _METHODES_Classe<TPolitiqueSingle> {};
class TMethodesDateTime : public _METHODES_Classe<TPolitiqueDateTime> {};
class TMethodesString : public _METHODES_Classe<TPolitiqueString> {};
class TMethodesWideString : public _METHODES_Classe<TPolitiqueWideString> {};
class TMethodesObject : public _METHODES_Classe<TPolitiqueObject> {};
class TMethodesInterface : public _METHODES_Classe<TPolitiqueInterface> {};
class TMethodesClass : public _METHODES_Classe<TPolitiqueClass> {};
class TMethodesColor : public _METHODES_Classe<TPolitiqueColor> {};
class TMethodesDuree : public _METHODES_Classe<TPolitiqueDuree> {};

extern template class _METHODES_Classe<TPolitiqueBooleen>;
extern template class _METHODES_Classe<TPolitiqueCardinal>;
extern template class _METHODES_Classe<TPolitiqueInteger>;
extern template class _METHODES_Classe<TPolitiqueInt64>;
extern template class _METHODES_Classe<TPolitiqueReal>;
extern template class _METHODES_Classe<TPolitiqueSingle>;
extern template class _METHODES_Classe<TPolitiqueDateTime>;
extern template class _METHODES_Classe<TPolitiqueString>;
extern template class _METHODES_Classe<TPolitiqueWideString>;
extern template class _METHODES_Classe<TPolitiqueObject>;
extern template class _METHODES_Classe<TPolitiqueInterface>;
extern template class _METHODES_Classe<TPolitiqueClass>;
extern template class _METHODES_Classe<TPolitiqueColor>;
extern template class _METHODES_Classe<TPolitiqueDuree>;

// The text comparison of TMethodesString: byte by byte, only a..z folded to upper case; a
// prefix comes first. -1, 0 or 1.
int8_t ComparerTextesAZ(const std::string& a, const std::string& b);
// The tolerant comparison of doubles: equal within max(min(|a|, |b|) x e, e).
int8_t ComparerReelsTolerant(double a, double b, double e);

}  // namespace korvale
