/*
 * Supplies, for fourteen value types, the policy operations that tell _METHODES_Classe how to
 * compare, print, stream and register a value, and instantiates that template over them. Ordering
 * comes down to a few shared helpers: Ordre for plain <, ComparerReelsTolerant for floating-point
 * values and ComparerTextesAZ for 8-bit text. Reads and writes answer a byte count: scalar and
 * text types pass on the formatter's own, while objects and interfaces measure the stream's
 * movement with TMesure.
 */
#include "foundation/values/MethodesTypes.h"

#include <cmath>
#include <cstdio>

#include "foundation/objects/Comparable.h"
#include "foundation/system/ReglagesRegionaux.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/ComparaisonChaines.h"
#include "foundation/text/FormatTexte.h"
#include "foundation/values/MethodesTypesModele.h"
#include "foundation/values/TexteNombre.h"

namespace korvale {

template class _METHODES_Classe<TPolitiqueBooleen>;
template class _METHODES_Classe<TPolitiqueCardinal>;
template class _METHODES_Classe<TPolitiqueInteger>;
template class _METHODES_Classe<TPolitiqueInt64>;
template class _METHODES_Classe<TPolitiqueReal>;
template class _METHODES_Classe<TPolitiqueSingle>;
template class _METHODES_Classe<TPolitiqueDateTime>;
template class _METHODES_Classe<TPolitiqueString>;
template class _METHODES_Classe<TPolitiqueWideString>;
template class _METHODES_Classe<TPolitiqueObject>;
template class _METHODES_Classe<TPolitiqueInterface>;
template class _METHODES_Classe<TPolitiqueClass>;
template class _METHODES_Classe<TPolitiqueColor>;
template class _METHODES_Classe<TPolitiqueDuree>;

namespace {

// Uses only <, so values that are neither below nor above one another give 0. For bool, false
// comes before true.
template <class T>
int8_t Ordre(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

IPtr<IMetaInfo> Inscrire(const TGUID& guid, const char* nom, std::vector<std::string> alias = {}) {
  return TSingletonMetaInfo::InscrireMetaInfoType(guid, nom, alias);
}

char SeparateurDecimal() { return ReglagesRegionaux().SeparateurDecimal; }

std::string TexteAdresse(const void* p) {
  char tampon[32];
  // At least eight hex digits: null prints as $00000000, and a larger 64-bit address takes up to
  // 17 characters plus the terminator, well inside the buffer.
  std::snprintf(tampon, sizeof tampon, "$%.8llX",
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(p)));
  return tampon;
}

// The bytes the formatter's stream moved by, for operations that answer nothing.
class TMesure {
 public:
  // Must be built before the operation it measures, since it notes the starting position: a stream
  // going from 100 to 112 gives 12. Without a stream the count is 0.
  explicit TMesure(IFormatter& f) : flux_(f.DonnerFlux()), debut_(flux_ ? flux_->Position() : 0) {}
  int32_t Octets() const { return flux_ ? static_cast<int32_t>(flux_->Position() - debut_) : 0; }

 private:
  TFlux* flux_;
  int64_t debut_;
};

// Dates of years 1 to 9999, the range the calendar helpers decode.
constexpr double kPremiereDate = -693593.0;
// Excluded bound: 2958465.75, in the last day of year 9999, is still decoded, while 2958466 is
// shown as a number.
constexpr double kDerniereDate = 2958466.0;

// i can be null for an object that is no IInterface, because the object policy passes on the
// result of its dynamic_cast. The fallback text is the caller's, so objects and interfaces are
// told apart.
std::string TracerNonNul(IInterface* i, uint8_t options, TCustomTraceur* traceur, const char* nonTracable) {
  if (IPtr<ITracable> t = Supports<ITracable>(i)) return t->Tracer(options, traceur);
  return traceur->FormaterLigne(nonTracable);
}

}  // namespace

// Only a to z are folded, to capitals; other bytes, accented letters included, compare by value.
// After a common prefix the shorter text comes first: "ab" before "ABC". Folding upward also puts
// an underscore (95) after the ASCII letters, so "a_" comes after "ab".
int8_t ComparerTextesAZ(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
    if (ca >= 'a' && ca <= 'z') ca = static_cast<unsigned char>(ca - 32);
    if (cb >= 'a' && cb <= 'z') cb = static_cast<unsigned char>(cb - 32);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return Ordre(a.size(), b.size());
}

// e is relative above 1 and absolute below: with e = 1e-4, 1000 and 1000.05 are equal (tolerance
// 0.1), and so are 0 and 0.00005, while 1 and 1.001 give -1.
int8_t ComparerReelsTolerant(double a, double b, double e) {
  const double epsilon = std::max(std::min(std::fabs(a), std::fabs(b)) * e, e);
  if (std::fabs(a - b) <= epsilon) return 0;
  return a < b ? -1 : 1;
}

// ---- Boolean ----
bool TPolitiqueBooleen::Initiale() { return false; }
// False is a value like any other, so nothing counts as empty. The integer and colour policies
// answer the same for 0.
bool TPolitiqueBooleen::EstVide(const bool&) { return false; }
int8_t TPolitiqueBooleen::ComparerCroissant(const bool& a, const bool& b) { return Ordre(a, b); }
std::string TPolitiqueBooleen::TexteValeur(const bool& v) { return v ? "TRUE" : "FALSE"; }
int32_t TPolitiqueBooleen::Ecrire(IFormatter& f, TModeSerialisation, const bool& v) { return f.EcrireBooleen(v); }
// The formatter's count is passed on untouched, so a -1 for a failed read reaches the caller that
// has to detect it.
int32_t TPolitiqueBooleen::Lire(IFormatter& f, TModeSerialisation, bool& v) { return f.LireBooleen(v); }
const char* TPolitiqueBooleen::NomTrace() { return "BOOLEAN"; }
IPtr<IMetaInfo> TPolitiqueBooleen::InscrireMetaInfo() {
  return Inscrire(GuidDe("{D5381AE6-CC50-4DE4-A078-91796D74706F}"), "BOOLEAN");
}

// ---- Cardinal ----
uint32_t TPolitiqueCardinal::Initiale() { return 0; }
bool TPolitiqueCardinal::EstVide(const uint32_t&) { return false; }
int8_t TPolitiqueCardinal::ComparerCroissant(const uint32_t& a, const uint32_t& b) { return Ordre(a, b); }
std::string TPolitiqueCardinal::TexteValeur(const uint32_t& v) { return std::to_string(v); }
int32_t TPolitiqueCardinal::Ecrire(IFormatter& f, TModeSerialisation, const uint32_t& v) { return f.EcrireCardinal(v); }
int32_t TPolitiqueCardinal::Lire(IFormatter& f, TModeSerialisation, uint32_t& v) { return f.LireCardinal(v); }
const char* TPolitiqueCardinal::NomTrace() { return "CARDINAL"; }
IPtr<IMetaInfo> TPolitiqueCardinal::InscrireMetaInfo() {
  return Inscrire(GuidDe("{D4B4E294-DF27-413D-9616-D75D69765B60}"), "CARDINAL", {"LONGWORD", "LONGCARD", "UINT32"});
}

// ---- Integer ----
int32_t TPolitiqueInteger::Initiale() { return 0; }
bool TPolitiqueInteger::EstVide(const int32_t&) { return false; }
int8_t TPolitiqueInteger::ComparerCroissant(const int32_t& a, const int32_t& b) { return Ordre(a, b); }
std::string TPolitiqueInteger::TexteValeur(const int32_t& v) { return std::to_string(v); }
int32_t TPolitiqueInteger::Ecrire(IFormatter& f, TModeSerialisation, const int32_t& v) { return f.EcrireInteger(v); }
int32_t TPolitiqueInteger::Lire(IFormatter& f, TModeSerialisation, int32_t& v) { return f.LireInteger(v); }
const char* TPolitiqueInteger::NomTrace() { return "INTEGER"; }
IPtr<IMetaInfo> TPolitiqueInteger::InscrireMetaInfo() {
  return Inscrire(GuidDe("{E1964C5D-A1DE-4C43-B074-B4E5071FCDA2}"), "INTEGER", {"LONGINT"});
}

// ---- Int64 ----
int64_t TPolitiqueInt64::Initiale() { return 0; }
bool TPolitiqueInt64::EstVide(const int64_t&) { return false; }
int8_t TPolitiqueInt64::ComparerCroissant(const int64_t& a, const int64_t& b) { return Ordre(a, b); }
std::string TPolitiqueInt64::TexteValeur(const int64_t& v) { return std::to_string(v); }
int32_t TPolitiqueInt64::Ecrire(IFormatter& f, TModeSerialisation, const int64_t& v) { return f.EcrireInt64(v); }
int32_t TPolitiqueInt64::Lire(IFormatter& f, TModeSerialisation, int64_t& v) { return f.LireInt64(v); }
const char* TPolitiqueInt64::NomTrace() { return "INT64"; }
IPtr<IMetaInfo> TPolitiqueInt64::InscrireMetaInfo() {
  return Inscrire(GuidDe("{D15B85B0-D6DE-4430-BC7C-300B6B69116C}"), "INT64");
}

// ---- Real ----
double TPolitiqueReal::Initiale() { return 0.0; }
// NaN stands for no value; 0.0, the initial value, does not count as empty.
bool TPolitiqueReal::EstVide(const double& v) { return std::isnan(v); }
// The tolerance hides rounding residue: 0.1 + 0.2 and 0.3 differ by about 5.6e-17 and compare
// equal.
int8_t TPolitiqueReal::ComparerCroissant(const double& a, const double& b) { return ComparerReelsTolerant(a, b, 1e-12); }
std::string TPolitiqueReal::TexteValeur(const double& v) { return TexteReelGeneral(v, SeparateurDecimal()); }
int32_t TPolitiqueReal::Ecrire(IFormatter& f, TModeSerialisation, const double& v) { return f.EcrireReal(v); }
int32_t TPolitiqueReal::Lire(IFormatter& f, TModeSerialisation, double& v) { return f.LireReal(v); }
const char* TPolitiqueReal::NomTrace() { return "REAL"; }
IPtr<IMetaInfo> TPolitiqueReal::InscrireMetaInfo() {
  return Inscrire(GuidDe("{D7216D02-09B3-4B38-9C83-F7435A77B025}"), "REAL", {"DOUBLE"});
}

// ---- Single: travels as a double ----
float TPolitiqueSingle::Initiale() { return 0.0f; }
bool TPolitiqueSingle::EstVide(const float& v) { return std::isnan(v); }
// The tolerance is far wider than for doubles: 1.0 and 1.00005 compare equal, although a float can
// tell them apart.
int8_t TPolitiqueSingle::ComparerCroissant(const float& a, const float& b) {
  return ComparerReelsTolerant(static_cast<double>(a), static_cast<double>(b), 1e-4);
}
std::string TPolitiqueSingle::TexteValeur(const float& v) {
  // Widening is exact, so 0.1f is passed on as about 0.10000000149, not as 0.1.
  return TexteReelGeneral(static_cast<double>(v), SeparateurDecimal());
}
int32_t TPolitiqueSingle::Ecrire(IFormatter& f, TModeSerialisation, const float& v) {
  return f.EcrireReal(static_cast<double>(v));
}
int32_t TPolitiqueSingle::Lire(IFormatter& f, TModeSerialisation, float& v) {
  double d = 0.0;
  const int32_t n = f.LireReal(d);
  // A failed read leaves v as it was. Otherwise narrowing gives back the float that Ecrire
  // widened, since a double holds every float value exactly.
  if (n != -1) v = static_cast<float>(d);
  return n;
}
const char* TPolitiqueSingle::NomTrace() { return "SINGLE"; }
IPtr<IMetaInfo> TPolitiqueSingle::InscrireMetaInfo() {
  return Inscrire(GuidDe("{0201C41D-0A02-4722-A7D9-EC276EA5E949}"), "SINGLE");
}

// ---- Date-time ----
TDateTime TPolitiqueDateTime::Initiale() { return 0.0; }
bool TPolitiqueDateTime::EstVide(const TDateTime& v) { return std::isnan(v); }
int8_t TPolitiqueDateTime::ComparerCroissant(const TDateTime& a, const TDateTime& b) {
  return ComparerReelsTolerant(a, b, 1e-12);
}
// The range test is written as a negation so that NaN, for which both comparisons are false, also
// takes the number branch.
std::string TPolitiqueDateTime::TexteValeur(const TDateTime& v) {
  // Outside the calendar (NaN, infinities, years past 9999) the number itself is shown.
  if (!(v >= kPremiereDate && v < kDerniereDate)) return TexteReelGeneral(v, SeparateurDecimal());
  std::string texte = DateCourteVersTexte(v);
  const THeureDecodee h = DecoderHeure(v);
  // A pure date omits the time. Milliseconds count in this test but are not printed, so a quarter
  // of a second past midnight shows 00:00:00 after the date.
  if (h.Heure != 0 || h.Minute != 0 || h.Seconde != 0 || h.Milliseconde != 0)
    texte += " " + DeuxChiffres(h.Heure) + ":" + DeuxChiffres(h.Minute) + ":" + DeuxChiffres(h.Seconde);
  return texte;
}
int32_t TPolitiqueDateTime::Ecrire(IFormatter& f, TModeSerialisation, const TDateTime& v) { return f.EcrireReal(v); }
int32_t TPolitiqueDateTime::Lire(IFormatter& f, TModeSerialisation, TDateTime& v) { return f.LireReal(v); }
const char* TPolitiqueDateTime::NomTrace() { return "TDateTime"; }
IPtr<IMetaInfo> TPolitiqueDateTime::InscrireMetaInfo() {
  return Inscrire(GuidDe("{C975B4F3-007D-4FC7-BC86-0EF14028FD5D}"), "TDateTime");
}

// ---- 8-bit string ----
std::string TPolitiqueString::Initiale() { return {}; }
bool TPolitiqueString::EstVide(const std::string& v) { return v.empty(); }
int8_t TPolitiqueString::ComparerCroissant(const std::string& a, const std::string& b) {
  return ComparerTextesAZ(a, b);
}
std::string TPolitiqueString::TexteValeur(const std::string& v) { return v; }
int32_t TPolitiqueString::Ecrire(IFormatter& f, TModeSerialisation, const std::string& v) { return f.EcrireString(v); }
int32_t TPolitiqueString::Lire(IFormatter& f, TModeSerialisation, std::string& v) { return f.LireString(v); }
const char* TPolitiqueString::NomTrace() { return "STRING"; }
IPtr<IMetaInfo> TPolitiqueString::InscrireMetaInfo() {
  return Inscrire(GuidDe("{D1A6AC12-502B-45F7-ACB9-66CBE41680B7}"), "STRING");
}

// ---- UTF-16 string ----
std::u16string TPolitiqueWideString::Initiale() { return {}; }
bool TPolitiqueWideString::EstVide(const std::u16string& v) { return v.empty(); }
int8_t TPolitiqueWideString::ComparerCroissant(const std::u16string& a, const std::u16string& b) {
  // The case-blind order of the system's code page; texts that code page cannot hold whole
  // are then told apart by their code units, so two different texts never compare equal
  // only because both lost characters in the conversion.
  const std::string a8 = WideVersPageDeCode(a, kPageDeCodeAnsi), b8 = WideVersPageDeCode(b, kPageDeCodeAnsi);
  const int r = ComparerTextesSansCasse(a8, b8);
  // Reduced to exactly -1 or 1, the only nonzero results the array search accepts as an order.
  if (r != 0) return r < 0 ? -1 : 1;
  // Converting back shows whether anything was lost. "abc" and "ABC" both survive the round trip
  // and are equal; if either text does not survive it, Ordre decides on the code units, where case
  // counts again.
  if (PageDeCodeVersWide(a8, kPageDeCodeAnsi) == a && PageDeCodeVersWide(b8, kPageDeCodeAnsi) == b) return 0;
  return Ordre(a, b);
}
// This is only a display form: characters the code page cannot hold are lost, so it cannot stand
// in for the value in a comparison.
std::string TPolitiqueWideString::TexteValeur(const std::u16string& v) { return WideVersPageDeCode(v, kPageDeCodeAnsi); }
int32_t TPolitiqueWideString::Ecrire(IFormatter& f, TModeSerialisation, const std::u16string& v) {
  return f.EcrireWideString(v);
}
int32_t TPolitiqueWideString::Lire(IFormatter& f, TModeSerialisation, std::u16string& v) { return f.LireWideString(v); }
const char* TPolitiqueWideString::NomTrace() { return "WideString"; }
IPtr<IMetaInfo> TPolitiqueWideString::InscrireMetaInfo() {
  return Inscrire(GuidDe("{7C0AFB28-C14D-4A62-947C-4F9918646C7B}"), "WIDESTRING");
}

// ---- Class reference ----
TClasse TPolitiqueClass::Initiale() { return nullptr; }
bool TPolitiqueClass::EstVide(const TClasse& v) { return v == nullptr; }
int8_t TPolitiqueClass::ComparerCroissant(const TClasse& a, const TClasse& b) {
  // Settles both missing (0) and one missing (-1 or 1) before nom is read through either pointer.
  if (!a || !b) return Ordre(a != nullptr, b != nullptr);  // no class comes first
  // The order rests on the name alone, so two classes bearing the same name, case aside, compare
  // equal.
  return ComparerTextesAZ(a->nom, b->nom);
}
std::string TPolitiqueClass::TexteValeur(const TClasse& v) { return v ? v->nom : "NIL"; }
int32_t TPolitiqueClass::Ecrire(IFormatter& f, TModeSerialisation, const TClasse& v) { return f.EcrireClasse(v); }
int32_t TPolitiqueClass::Lire(IFormatter& f, TModeSerialisation, TClasse& v) { return f.LireClasse(v); }
const char* TPolitiqueClass::NomTrace() { return "TClass"; }
IPtr<IMetaInfo> TPolitiqueClass::InscrireMetaInfo() {
  return Inscrire(GuidDe("{D4EC16E9-4D1B-450B-901E-77AB44827CED}"), "TCLASS");
}

// ---- Colour ----
int32_t TPolitiqueColor::Initiale() { return 0; }
bool TPolitiqueColor::EstVide(const int32_t&) { return false; }
int8_t TPolitiqueColor::ComparerCroissant(const int32_t& a, const int32_t& b) { return Ordre(a, b); }
std::string TPolitiqueColor::TexteValeur(const int32_t& v) { return std::to_string(v); }
int32_t TPolitiqueColor::Ecrire(IFormatter& f, TModeSerialisation, const int32_t& v) { return f.EcrireInteger(v); }
int32_t TPolitiqueColor::Lire(IFormatter& f, TModeSerialisation, int32_t& v) { return f.LireInteger(v); }
const char* TPolitiqueColor::NomTrace() { return "TColor"; }
IPtr<IMetaInfo> TPolitiqueColor::InscrireMetaInfo() {
  return Inscrire(GuidDe("{96DD5E1D-A3AD-4A65-8CF5-8584C6FC79B1}"), "TColor");
}

// ---- Duration ----
TypeDureeStockee TPolitiqueDuree::Initiale() { return {}; }
bool TPolitiqueDuree::EstVide(const TypeDureeStockee& v) { return EstDureeIndefinie(v.Valeur); }
int8_t TPolitiqueDuree::ComparerCroissant(const TypeDureeStockee& a, const TypeDureeStockee& b) {
  return ComparerDureeEtDureeStockee(a.Valeur, b);
}
std::string TPolitiqueDuree::TexteValeur(const TypeDureeStockee& v) {
  std::string texte;
  TFormateurDureePourDebogage().DureeEnChaine(v.Valeur, texte);
  return texte;
}
int32_t TPolitiqueDuree::Ecrire(IFormatter& f, TModeSerialisation, const TypeDureeStockee& v) {
  // Only Valeur goes into the stream, as an ordinary real, and Lire fills in only that field.
  return f.EcrireReal(v.Valeur);
}
int32_t TPolitiqueDuree::Lire(IFormatter& f, TModeSerialisation, TypeDureeStockee& v) { return f.LireReal(v.Valeur); }
const char* TPolitiqueDuree::NomTrace() { return "TypeDureeStockee"; }
IPtr<IMetaInfo> TPolitiqueDuree::InscrireMetaInfo() {
  return Inscrire(GuidDe("{A826BDB1-A2DC-4F9F-8691-1B72E32AE392}"), "TypeDureeStockee");
}

// ---- Object reference ----
void TPolitiqueObject::Liberer(TObject*& valeur, bool liberer) {
  TObject* objet = valeur;
  // The reference is cleared before the object is freed, so code run by its destruction does not
  // find it in the slot. With liberer false the object lives on and only the reference goes.
  valeur = nullptr;
  if (liberer) Free(objet);
}
int8_t TPolitiqueObject::ComparerAvecMode(TObject* const& a, TObject* const& b, int32_t mode) {
  // One comparable object is enough: both are then handed over in their original order, and the
  // other may be null or not comparable.
  if (a && Supports(dynamic_cast<IInterface*>(a), IComparable::IID)) return ComparerObjets(a, b, mode);
  if (b && Supports(dynamic_cast<IInterface*>(b), IComparable::IID)) return ComparerObjets(a, b, mode);
  // Without a comparable object the order is that of the addresses: steady during a run, but
  // without meaning in another one.
  const int8_t r = Ordre(reinterpret_cast<uintptr_t>(a), reinterpret_cast<uintptr_t>(b));
  // Mode 1 reverses the address order; the comparable branches pass mode on and apply no reversal
  // of their own.
  return mode == 1 ? static_cast<int8_t>(-r) : r;
}
std::string TPolitiqueObject::TexteValeur(TObject* const& v) { return TexteAdresse(v); }
std::string TPolitiqueObject::TracerImbrique(TObject* const& v, uint8_t options, TCustomTraceur* traceur) {
  if (!v) return traceur->FormaterLigne("NIL");
  // The literal is split after \xE7 because a hexadecimal escape takes in all the hex digits that
  // follow, and a and b are such digits.
  return TracerNonNul(dynamic_cast<IInterface*>(v), options, traceur, "Objet non tra\xE7" "able");
}
int32_t TPolitiqueObject::Ecrire(IFormatter& f, TModeSerialisation mode, TObject* const& v) {
  TMesure mesure(f);
  f.EcrireObjet(v, mode);
  return mesure.Octets();
}
int32_t TPolitiqueObject::Lire(IFormatter& f, TModeSerialisation mode, TObject*& v) {
  TMesure mesure(f);
  // The previous reference in v is overwritten without being freed, so the caller must pass a
  // variable that owns nothing, as LireElement does with its local.
  v = f.LireObjetInstance(mode);
  return mesure.Octets();
}
IPtr<IMetaInfo> TPolitiqueObject::InscrireMetaInfo() {
  return TSingletonMetaInfo::DonnerMetaInfoClasse(TObject::ClasseStatique());
}

// ---- Interface reference ----
int8_t TPolitiqueInterface::ComparerCroissant(const IPtr<IInterface>& a, const IPtr<IInterface>& b) {
  // Gives 0 only for the same pointer; interfaces to objects with equal contents stay distinct,
  // and IComparable is not asked for, unlike in the object policy.
  return Ordre(reinterpret_cast<uintptr_t>(a.get()), reinterpret_cast<uintptr_t>(b.get()));
}
std::string TPolitiqueInterface::TexteValeur(const IPtr<IInterface>& v) { return TexteAdresse(v.get()); }
std::string TPolitiqueInterface::TracerImbrique(const IPtr<IInterface>& v, uint8_t options, TCustomTraceur* traceur) {
  if (!v) return traceur->FormaterLigne("NIL");
  return TracerNonNul(v.get(), options, traceur, "Interface non tra\xE7" "able");
}
int32_t TPolitiqueInterface::Ecrire(IFormatter& f, TModeSerialisation mode, const IPtr<IInterface>& v) {
  TMesure mesure(f);
  f.EcrireObjet(v, mode);
  return mesure.Octets();
}
int32_t TPolitiqueInterface::Lire(IFormatter& f, TModeSerialisation mode, IPtr<IInterface>& v) {
  TMesure mesure(f);
  v = f.LireObjet(mode);
  return mesure.Octets();
}
IPtr<IMetaInfo> TPolitiqueInterface::InscrireMetaInfo() {
  // The GUID is the interface's own IID, so no separate one has to be kept in step.
  return TSingletonMetaInfo::InscrireMetaInfoType(IInterface::IID, "IINTERFACE", {});
}

}  // namespace korvale
