#pragma once
// A table's named accessors as one alias list. Callers know a table through names (`RechercherNiveau`,
// `DonnerNombreNiveaux`, `ModifierNomNiveau`...) that each do one thing the engine already does
// for every table (find by ident, count, walk, delete, read or change a field of the current
// record). The unit lists those names with what each one is, once, and the engine writes both
// the declarations and the routines:
//
//   // the unit's header: each entry a kind, the name callers use, then the kind's field and type
//   #define ALIAS_NIVEAU(X, t) (one entry a line, each line ended by a backslash)
//     X(t, RechercherParIdent, RechercherNiveau)
//     X(t, Nombre, DonnerNombreNiveaux)
//     X(t, Texte, DonnerTexteNiveau, Texte)
//     X(t, Modifier, ModifierNomNiveau, Nom, std::string_view)
//   KORVALE_DECLARER_ALIAS(ALIAS_NIVEAU)
//   // the unit: the table's accessor, its description and its fields' namespace
//   KORVALE_DEFINIR_ALIAS(ALIAS_NIVEAU, TableNiveau, DESCRIPTION_NIVEAU, CN)
//
// The kinds, named after what `TTableDomaine` does for them:
//   Table, initialiser         TTableDomaine& nom()                the table, registered from the
//                                                                  description by `initialiser` at first use
//   Courant, Type              Type& nom()                         the current record (Type: the record)
//   Nombre                     uint32_t nom()                      the record count
//   DonnerIdent                uint32_t nom(uint32_t numero)       a record's ident, 0 when none
//   DonnerReference            uint32_t nom(uint32_t ident)        an ident's record number, 0 when none
//   RechercherParIdent         bool nom(uint32_t ident)            the record made current
//   RechercherParPosition      bool nom(int32_t position)          the record made current
//   RechercherParTexte, cle, champ  bool nom(std::string_view texte)  the record of key `cle` whose text
//                                                                  field `champ` (the key's only segment
//                                                                  set) holds `texte` cut to the field,
//                                                                  made current
//   Existe                     bool nom(uint32_t numero)
//   CourantExiste              bool nom()                          whether a record is current
//   Parcourir                  bool nom(const std::function<bool()>&)  every record in record order (key 0)
//   ParcourirParCle, cle       bool nom(const std::function<bool()>&)  every record in the order of key `cle`
//   ParcourirDe, numeros, Type  bool nom(Type valeur, const std::function<bool()>&)  the records that
//                                                                  `numeros(valeur)` gives, in turn
//   ParcourirDuCourant, numeros, proprietaire  bool nom(const std::function<bool()>&)  the records that
//                                                                  `numeros(n)` gives for the current record
//                                                                  `n` of table `proprietaire()`, in turn
//   Positionner                bool nom(uint32_t numero)           record `numero` made current (the
//                                                                  position not kept); false for 0 or none
//   Supprimer                  bool nom()                          the current record deleted
//   SupprimerDeIdent           bool nom(uint32_t ident)
//   CreerParDefaut             void nom()                          the table's default records
//   SupprimerTous, routine     void nom()                          every record deleted by `routine`
//   SupprimerDe, numeros, routine  void nom(uint32_t valeur)       `routine` (a deletion of the current
//                                                                  record) run on each record that
//                                                                  `numeros(valeur)` gives
//   SupprimerListe, routine    void nom(TListeNumeros& liste)      the listed records deleted by `routine`
//                                                                  in one bracket: `bool routine()` deletes
//                                                                  the current record (0x0302, the list keeps
//                                                                  what is still there), `bool routine(uint32_t
//                                                                  numero)` a record by number (0x0301, the
//                                                                  list keeps those that named none)
//   SurReference, routine      bool nom(uint32_t numero)           `routine` run on that record, made
//   SurIdent, routine          bool nom(uint32_t ident)            current, position kept; false when none
//   SurReferenceRepond, routine  bool nom(uint32_t numero)         the same, answering what `routine` answers
//   SurIdentRepond, routine    bool nom(uint32_t ident)            (false when none)
//   InitialiserArticle         void nom(uint8_t* article)          the blank record
//   Creer, Type                bool nom(const Type&)               a record created (Type: the record)
//   ModifierArticle, Type      bool nom(const Type&)               the current record rewritten
//   ModifierCode, champ, Type, code  bool nom(Type)                 a value field of the current record
//                                                                  changed by the request `code`, one of
//                                                                  the field's change codes the description
//                                                                  lists (for a field with two, or whose one
//                                                                  code takes the value in its parameter)
//   SurIdentArticle, routine, Type  bool nom(uint32_t ident, const Type&)  `routine(article)` run on the
//                                                                  record of `ident`, made current, position
//                                                                  kept; false when none
//   NumerosPar, cle, champ, Type  std::vector<uint32_t> nom(Type)  the record numbers whose field `champ`
//                                                                  holds the value, in the order of key `cle`
//                                                                  (its first segment the field, or it does
//                                                                  not compile)
//   NumerosParReference, cle, champ  std::vector<uint32_t> nom(uint32_t)  the same for a reference
//                                                                  field; none for reference 0
//   ReferenceRecherchee        uint32_t nom(uint32_t ident)        the record of `ident` made current, its
//                                                                  number; 0 when none
//   ChampDe, champ, Type       Type nom(uint32_t numero)           field `champ` of record `numero` (a text
//                                                                  when Type is std::string), the current
//                                                                  record untouched; blank for 0 or none
//   Texte, champ               std::string nom()                   a text field of the current record
//   TexteSiCourant, champ      std::string nom()                   the same, empty when no record is current
//   TexteTrace                 std::string nom()                   the current record's trace text as the
//                                                                  description declares it (ChampsTrace)
//   Valeur, champ, Type        Type nom()                          a value field of the current record
//   Modifier, champ, Type      bool nom(Type)                      a field of the current record
//                                                                  changed by its request (below)
//   OrdreParGenre, TOrdre      bool nom(uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr)
//                                                                  the order `TOrdre` made for `genre` (0 run,
//                                                                  1 check only) and run, its answer in `resultat`
//   OrdreForce, TOrdre         bool nom(bool forcer = false, uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr)
//                                                                  the same for an order that also takes whether
//                                                                  to force (a deletion of a default record)
//   OrdreTexte, TOrdre         bool nom(uint32_t reference, const std::string& texte, uint8_t genre = 0,
//                                       IPtr<IResultatParCode>* resultat = nullptr)
//                                                                  the long-text change `TOrdre`
//                                                                  (OrdreTexteLongEntite.h) of the current
//                                                                  record, given the record's text
//                                                                  (`reference`, 0: none) and the new text,
//                                                                  made for `genre` and run
// The kinds whose routine takes the entry's own parameters (counts of a walk, routines run with
// values on a record by number or ident, a reader of the current record run on a record by
// number, a routine given a field of the current record), the by-ident change of a field and the
// text of the current record's bytes are in AliasAvecParametres.h.
// The order kinds name their order in the unit only: the unit includes the order's header and the
// orders engine (ExecuterOrdreEntite), the callers need neither.
// A text getter on a field that is not a text, a value getter whose type is not the field's, or a
// setter of a field without a single change code does not compile.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "domain/structure/AliasAvecParametres.h"
#include "domain/structure/DescriptionTable.h"
#include "domain/structure/TableDomaine.h"

namespace korvale {

// The operation of the single change of field `champ` in `d` (neither its list form nor its
// value-in-parameter form); 0 when the description gives none, or two.
constexpr uint16_t OperationModificationChamp(const TDescriptionTable& d, int16_t champ) {
  uint16_t operation = 0;
  for (const TRequeteChampTable& r : d.RequetesChamps)
    if (r.Champ == champ && !r.Liste && !r.ValeurEnParametre) {
      if (operation != 0) return 0;
      operation = r.Operation;
    }
  return operation;
}

// Whether the description lists `operation` as a change of field `champ`, in either plain form
// (not the list form).
constexpr bool EstModificationDuChamp(const TDescriptionTable& d, int16_t champ, uint16_t operation) {
  for (const TRequeteChampTable& r : d.RequetesChamps)
    if (r.Champ == champ && !r.Liste && r.Operation == operation) return true;
  return false;
}

// A value field of the current record written as the request `Operation` does (re-indexed, written
// to its slot, announced; false when refused, the record as it was).
template <const TDescriptionTable& D, int16_t Champ, uint16_t Operation, class T>
bool ModifierValeurDecrite(TTableDomaine& table, T valeur) {
  static_assert(EstModificationDuChamp(D, Champ, Operation), "the description lists this code as a change of this field");
  static_assert(std::is_trivially_copyable_v<T> && sizeof(T) == D.Champs[size_t(Champ)].Largeur,
                "the setter's value is as wide as the field in memory");
  return table.ModifierChamp(Champ, &valeur, Operation);
}

// A setter of the current record's field: the field written as the request of its code does
// (`TTableDomaine::ModifierTexte` for a text given as std::string_view, `ModifierChamp`
// otherwise): re-indexed, written to its slot, announced; false when refused, the record as it
// was. The description's change code is the setter's, so the two cannot drift apart.
template <const TDescriptionTable& D, int16_t Champ, class T>
bool ModifierChampDecrit(TTableDomaine& table, T valeur) {
  constexpr uint16_t operation = OperationModificationChamp(D, Champ);
  static_assert(operation != 0, "the description gives this field no single change code");
  if constexpr (std::is_same_v<T, std::string_view>) {
    static_assert(D.Champs[size_t(Champ)].Nature.Genre == TGenreChamp::Texte ||
                      D.Champs[size_t(Champ)].Nature.Genre == TGenreChamp::Code,
                  "a setter given a text writes a text field");
    return table.ModifierTexte(Champ, valeur, operation);
  } else {
    return ModifierValeurDecrite<D, Champ, operation>(table, valeur);
  }
}

// The text field `champ` of a record, as its text (the field checked against the description).
template <const TDescriptionTable& D, int16_t Champ, class TTexte>
std::string LireTexteDecrit(const TTexte& texte) {
  static_assert(D.Champs[size_t(Champ)].Nature.Genre == TGenreChamp::Texte ||
                    D.Champs[size_t(Champ)].Nature.Genre == TGenreChamp::Code,
                "a text getter reads a text field");
  return texte.Lire();
}

// The value field `champ` of a record, of the getter's own type. Taken by value: a record's
// fields are packed, and a reference to one may stand at an address its type does not allow.
template <const TDescriptionTable& D, int16_t Champ, class T, class TChamp>
T LireValeurDecrite(TChamp valeur) {
  static_assert(std::is_same_v<T, TChamp>, "a value getter returns its field's own type");
  static_assert(D.Champs[size_t(Champ)].Nature.Genre != TGenreChamp::Texte &&
                    D.Champs[size_t(Champ)].Nature.Genre != TGenreChamp::Code,
                "a value getter reads a value field");
  return valeur;
}

// The table's record type, checked: the type a unit names for its record is the description's.
template <const TDescriptionTable& D, class TArticle, class T>
struct TArticleDecrit {
  static_assert(std::is_same_v<T, TArticle> && sizeof(T) == D.TailleMemoire,
                "the current record is the table's own record");
  using Type = T;
};
template <const TDescriptionTable& D, class TArticle, class T>
using ArticleDecrit = typename TArticleDecrit<D, TArticle, T>::Type;

// A whole record's bytes, the record being the table's own (its type and size the description's).
template <const TDescriptionTable& D, class TArticle, class T>
const uint8_t* OctetsArticleDecrit(const T& article) {
  static_assert(std::is_same_v<T, TArticle> && sizeof(T) == D.TailleMemoire,
                "a whole-record routine takes the table's own record");
  return OctetsArticle(article);
}

// Whether key `cle` of `d` starts with the record's member at `offset`, `largeur` bytes wide (its
// first segment that member's bytes): the walk from a value along that key then meets every
// record holding it, one after the other.
// An empty segment is 0 wide and a member is not, so the segment's comparer is not read: the
// address of a routine is no constant in a build under the sanitizers.
constexpr bool EstCleDuMembre(const TDescriptionTable& d, int32_t cle, size_t offset, size_t largeur) {
  if (cle < 1 || size_t(cle) > NombreClesTable(d) || largeur == 0) return false;
  const TSegmentCle& s = CleTable(d, size_t(cle)).Segments[0];
  return s.Offset == offset && s.Largeur == largeur;
}

// The record numbers whose field `champ` holds `valeur`, in the order of key `cle`; the value is of
// the field's own type, and a reference field (`reference`) sought for 0 (none) gives none.
template <class T, class TArticle, class TValeur>
std::vector<uint32_t> NumerosParChampDecrit(const TTableDomaine& table, int32_t cle, TValeur TArticle::*champ,
                                            T valeur, bool reference) {
  static_assert(std::is_same_v<T, TValeur>, "the value sought is of its field's own type");
  if (reference && valeur == T{}) return {};
  return NumerosParChamp(table, cle, champ, valeur);
}

// Field `champ` of a record, as its text when the getter's type is a string, else as its value.
template <const TDescriptionTable& D, int16_t Champ, class T, class TChamp>
T LireChampDecrit(TChamp champ) {
  if constexpr (std::is_same_v<T, std::string>)
    return LireTexteDecrit<D, Champ>(champ);
  else
    return LireValeurDecrite<D, Champ, T>(champ);
}

// The list deletions, by the routine's form: one that deletes the current record, or one that
// deletes a record by number.
inline void SupprimerListeDecrite(TTableDomaine& table, TListeNumeros& liste, bool (*supprimer)()) {
  table.SupprimerListeAvec(liste, supprimer);
}
inline void SupprimerListeDecrite(TTableDomaine& table, TListeNumeros& liste, bool (*supprimer)(uint32_t numero)) {
  table.SupprimerListeParNumeros(liste, supprimer);
}

// The record of key `cle` whose text field `champ` holds `texte` (cut to the field), the other
// fields of the model blank; made current.
template <const TDescriptionTable& D, int16_t Champ, class TArticle, class TTexte>
bool RechercherParTexteDecrit(const TTableDomaine& table, int32_t cle, TTexte TArticle::*champ, std::string_view texte) {
  static_assert(D.Champs[size_t(Champ)].Nature.Genre == TGenreChamp::Texte ||
                    D.Champs[size_t(Champ)].Nature.Genre == TGenreChamp::Code,
                "a search by text names a text field");
  TArticle modele{};
  (modele.*champ).Ecrire(texte);
  return table.Rechercher(cle, OctetsArticle(modele));
}

// Record `numero` made current; record 0 (which would only clear the buffer) and a table the base
// does not hold answer false.
inline bool PositionnerArticle(const TTableDomaine& table, uint32_t numero) {
  return numero != 0 && table.Xi() != nullptr && LireArticleXi(table.Xi(), numero);
}

}  // namespace korvale

// ---- declarations: one per kind, named KORVALE_ALIAS_DECLARE_<kind>
#define KORVALE_ALIAS_DECLARE_Table(nom, initialiser) TTableDomaine& nom();
#define KORVALE_ALIAS_DECLARE_Courant(nom, Type) Type& nom();
#define KORVALE_ALIAS_DECLARE_SurReference(nom, routine) bool nom(uint32_t numero);
#define KORVALE_ALIAS_DECLARE_SurIdent(nom, routine) bool nom(uint32_t ident);
#define KORVALE_ALIAS_DECLARE_Nombre(nom, ...) uint32_t nom();
#define KORVALE_ALIAS_DECLARE_DonnerIdent(nom, ...) uint32_t nom(uint32_t numero);
#define KORVALE_ALIAS_DECLARE_DonnerReference(nom, ...) uint32_t nom(uint32_t ident);
#define KORVALE_ALIAS_DECLARE_RechercherParIdent(nom, ...) bool nom(uint32_t ident);
#define KORVALE_ALIAS_DECLARE_RechercherParPosition(nom, ...) bool nom(int32_t position);
#define KORVALE_ALIAS_DECLARE_Existe(nom, ...) bool nom(uint32_t numero);
#define KORVALE_ALIAS_DECLARE_Parcourir(nom, ...) bool nom(const std::function<bool()>& traitement);
#define KORVALE_ALIAS_DECLARE_Supprimer(nom, ...) bool nom();
#define KORVALE_ALIAS_DECLARE_SupprimerDeIdent(nom, ...) bool nom(uint32_t ident);
#define KORVALE_ALIAS_DECLARE_CreerParDefaut(nom, ...) void nom();
#define KORVALE_ALIAS_DECLARE_SupprimerTous(nom, routine) void nom();
#define KORVALE_ALIAS_DECLARE_InitialiserArticle(nom, ...) void nom(uint8_t* article);
#define KORVALE_ALIAS_DECLARE_Creer(nom, Type) bool nom(const Type& article);
#define KORVALE_ALIAS_DECLARE_ModifierArticle(nom, Type) bool nom(const Type& article);
#define KORVALE_ALIAS_DECLARE_Texte(nom, champ) std::string nom();
#define KORVALE_ALIAS_DECLARE_TexteSiCourant(nom, champ) std::string nom();
#define KORVALE_ALIAS_DECLARE_Valeur(nom, champ, Type) Type nom();
#define KORVALE_ALIAS_DECLARE_Modifier(nom, champ, Type) bool nom(Type valeur);
#define KORVALE_ALIAS_DECLARE_ModifierCode(nom, champ, Type, code) bool nom(Type valeur);
#define KORVALE_ALIAS_DECLARE_SurIdentArticle(nom, routine, Type) bool nom(uint32_t ident, const Type& article);
#define KORVALE_ALIAS_DECLARE_NumerosPar(nom, cle, champ, Type) std::vector<uint32_t> nom(Type valeur);
#define KORVALE_ALIAS_DECLARE_OrdreParGenre(nom, TOrdre) \
  bool nom(uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr);
#define KORVALE_ALIAS_DECLARE_OrdreForce(nom, TOrdre) \
  bool nom(bool forcer = false, uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr);
#define KORVALE_ALIAS_DECLARE_NumerosParReference(nom, cle, champ) std::vector<uint32_t> nom(uint32_t reference);
#define KORVALE_ALIAS_DECLARE_SurReferenceRepond(nom, routine) bool nom(uint32_t numero);
#define KORVALE_ALIAS_DECLARE_SurIdentRepond(nom, routine) bool nom(uint32_t ident);
#define KORVALE_ALIAS_DECLARE_RechercherParTexte(nom, cle, champ) bool nom(std::string_view texte);
#define KORVALE_ALIAS_DECLARE_CourantExiste(nom, ...) bool nom();
#define KORVALE_ALIAS_DECLARE_ParcourirDe(nom, numeros, Type) \
  bool nom(Type valeur, const std::function<bool()>& traitement);
#define KORVALE_ALIAS_DECLARE_SupprimerDe(nom, numeros, routine) void nom(uint32_t valeur);
#define KORVALE_ALIAS_DECLARE_ParcourirParCle(nom, cle) bool nom(const std::function<bool()>& traitement);
#define KORVALE_ALIAS_DECLARE_ParcourirDuCourant(nom, numeros, proprietaire) \
  bool nom(const std::function<bool()>& traitement);
#define KORVALE_ALIAS_DECLARE_Positionner(nom, ...) bool nom(uint32_t numero);
#define KORVALE_ALIAS_DECLARE_SupprimerListe(nom, routine) void nom(TListeNumeros& liste);
#define KORVALE_ALIAS_DECLARE_ReferenceRecherchee(nom, ...) uint32_t nom(uint32_t ident);
#define KORVALE_ALIAS_DECLARE_ChampDe(nom, champ, Type) Type nom(uint32_t numero);

// ---- definitions: (table accessor, description, fields' namespace, name, kind's arguments)
#define KORVALE_ALIAS_DEFINI_Table(table, D, E, nom, initialiser) \
  TTableDomaine& nom() { return ::korvale::TableDomaineEnregistree(D, initialiser); }
#define KORVALE_ALIAS_DEFINI_Courant(table, D, E, nom, Type) \
  Type& nom() { return ::korvale::ArticleDe<::korvale::ArticleDecrit<D, E::TArticleChamps, Type>>(table()); }
#define KORVALE_ALIAS_DEFINI_SurReference(table, D, E, nom, routine) \
  bool nom(uint32_t numero) { return table().SurReference(numero, [] { return routine(), true; }); }
#define KORVALE_ALIAS_DEFINI_SurIdent(table, D, E, nom, routine) \
  bool nom(uint32_t ident) { return table().SurIdent(ident, [] { return routine(), true; }); }
#define KORVALE_ALIAS_DEFINI_Nombre(table, D, E, nom, ...) \
  uint32_t nom() { return table().Nombre(); }
#define KORVALE_ALIAS_DEFINI_DonnerIdent(table, D, E, nom, ...) \
  uint32_t nom(uint32_t numero) { return table().DonnerIdent(numero); }
#define KORVALE_ALIAS_DEFINI_DonnerReference(table, D, E, nom, ...) \
  uint32_t nom(uint32_t ident) { return table().DonnerReference(ident); }
#define KORVALE_ALIAS_DEFINI_RechercherParIdent(table, D, E, nom, ...) \
  bool nom(uint32_t ident) { return table().RechercherParIdent(ident); }
#define KORVALE_ALIAS_DEFINI_RechercherParPosition(table, D, E, nom, ...) \
  bool nom(int32_t position) { return table().RechercherParPosition(position); }
#define KORVALE_ALIAS_DEFINI_Existe(table, D, E, nom, ...) \
  bool nom(uint32_t numero) { return table().Existe(numero); }
#define KORVALE_ALIAS_DEFINI_Parcourir(table, D, E, nom, ...) \
  bool nom(const std::function<bool()>& traitement) { return table().Parcourir(traitement); }
#define KORVALE_ALIAS_DEFINI_Supprimer(table, D, E, nom, ...) \
  bool nom() { return table().Supprimer(); }
#define KORVALE_ALIAS_DEFINI_SupprimerDeIdent(table, D, E, nom, ...) \
  bool nom(uint32_t ident) { return table().SupprimerDeIdent(ident); }
#define KORVALE_ALIAS_DEFINI_CreerParDefaut(table, D, E, nom, ...) \
  void nom() { table().CreerParDefaut(); }
#define KORVALE_ALIAS_DEFINI_SupprimerTous(table, D, E, nom, routine) \
  void nom() { table().SupprimerTous(routine); }
#define KORVALE_ALIAS_DEFINI_InitialiserArticle(table, D, E, nom, ...) \
  void nom(uint8_t* article) { table().InitialiserArticle(article); }
#define KORVALE_ALIAS_DEFINI_Creer(table, D, E, nom, Type)                  \
  bool nom(const Type& article) {                                           \
    return table().Creer(::korvale::OctetsArticleDecrit<D, E::TArticleChamps>(article)); \
  }
#define KORVALE_ALIAS_DEFINI_ModifierArticle(table, D, E, nom, Type)        \
  bool nom(const Type& article) {                                           \
    return table().ModifierArticle(::korvale::OctetsArticleDecrit<D, E::TArticleChamps>(article)); \
  }
#define KORVALE_ALIAS_DEFINI_Texte(table, D, E, nom, champ)                      \
  std::string nom() {                                                            \
    return ::korvale::LireTexteDecrit<D, E::champ>(                              \
        ::korvale::ArticleDe<E::TArticleChamps>(table()).champ);                 \
  }
#define KORVALE_ALIAS_DEFINI_TexteSiCourant(table, D, E, nom, champ)                                   \
  std::string nom() {                                                                                \
    ::korvale::TTableDomaine& t = table();                                                           \
    if (!t.Existe(t.NumeroCourant())) return std::string();                                          \
    return ::korvale::LireTexteDecrit<D, E::champ>(::korvale::ArticleDe<E::TArticleChamps>(t).champ); \
  }
#define KORVALE_ALIAS_DEFINI_Valeur(table, D, E, nom, champ, Type)               \
  Type nom() {                                                                   \
    return ::korvale::LireValeurDecrite<D, E::champ, Type>(                      \
        ::korvale::ArticleDe<E::TArticleChamps>(table()).champ);                 \
  }
#define KORVALE_ALIAS_DEFINI_Modifier(table, D, E, nom, champ, Type) \
  bool nom(Type valeur) { return ::korvale::ModifierChampDecrit<D, E::champ>(table(), valeur); }

#define KORVALE_ALIAS_DEFINI_ModifierCode(table, D, E, nom, champ, Type, code) \
  bool nom(Type valeur) { return ::korvale::ModifierValeurDecrite<D, E::champ, code>(table(), valeur); }
#define KORVALE_ALIAS_DEFINI_SurIdentArticle(table, D, E, nom, routine, Type) \
  bool nom(uint32_t ident, const Type& article) { return table().SurIdent(ident, [&] { return routine(article); }); }
#define KORVALE_ALIAS_DEFINI_NumerosPar(table, D, E, nom, cle, champ, Type)                    \
  std::vector<uint32_t> nom(Type valeur) {                                                     \
    static_assert(::korvale::EstCleDuMembre(D, cle, offsetof(E::TArticleChamps, champ),                      \
                                            sizeof(E::TArticleChamps::champ)),                          \
                  "the key starts with the field sought");                                          \
    return ::korvale::NumerosParChampDecrit(table(), cle, &E::TArticleChamps::champ, valeur, false); \
  }
#define KORVALE_ALIAS_DEFINI_NumerosParReference(table, D, E, nom, cle, champ)                    \
  std::vector<uint32_t> nom(uint32_t reference) {                                                 \
    static_assert(::korvale::EstCleDuMembre(D, cle, offsetof(E::TArticleChamps, champ),                      \
                                            sizeof(E::TArticleChamps::champ)),                          \
                  "the key starts with the field sought");                                          \
    return ::korvale::NumerosParChampDecrit(table(), cle, &E::TArticleChamps::champ, reference, true); \
  }

#define KORVALE_ALIAS_DEFINI_OrdreParGenre(table, D, E, nom, TOrdre)                      \
  bool nom(uint8_t genre, IPtr<IResultatParCode>* resultat) {                               \
    return ::korvale::ExecuterOrdreEntite(::korvale::Creer<TOrdre>(genre), resultat);       \
  }
#define KORVALE_ALIAS_DEFINI_OrdreForce(table, D, E, nom, TOrdre)                              \
  bool nom(bool forcer, uint8_t genre, IPtr<IResultatParCode>* resultat) {                      \
    return ::korvale::ExecuterOrdreEntite(::korvale::Creer<TOrdre>(forcer, genre), resultat);   \
  }

#define KORVALE_ALIAS_DEFINI_SurReferenceRepond(table, D, E, nom, routine) \
  bool nom(uint32_t numero) { return table().SurReference(numero, [] { return routine(); }); }
#define KORVALE_ALIAS_DEFINI_SurIdentRepond(table, D, E, nom, routine) \
  bool nom(uint32_t ident) { return table().SurIdent(ident, [] { return routine(); }); }
#define KORVALE_ALIAS_DEFINI_RechercherParTexte(table, D, E, nom, cle, champ) \
  bool nom(std::string_view texte) {                                            \
    return ::korvale::RechercherParTexteDecrit<D, E::champ>(table(), cle, &E::TArticleChamps::champ, texte); \
  }
#define KORVALE_ALIAS_DEFINI_CourantExiste(table, D, E, nom, ...) \
  bool nom() { return table().Existe(table().NumeroCourant()); }
#define KORVALE_ALIAS_DEFINI_ParcourirDe(table, D, E, nom, numeros, Type)                           \
  bool nom(Type valeur, const std::function<bool()>& traitement) {                                  \
    return table().Xi() != nullptr && table().ParcourirNumeros(numeros(valeur), traitement);         \
  }
#define KORVALE_ALIAS_DEFINI_SupprimerDe(table, D, E, nom, numeros, routine) \
  void nom(uint32_t valeur) { table().ParcourirNumeros(numeros(valeur), routine); }
#define KORVALE_ALIAS_DEFINI_ParcourirParCle(table, D, E, nom, cle) \
  bool nom(const std::function<bool()>& traitement) { return table().Parcourir(traitement, cle); }
#define KORVALE_ALIAS_DEFINI_ParcourirDuCourant(table, D, E, nom, numeros, proprietaire)    \
  bool nom(const std::function<bool()>& traitement) {                                       \
    return table().Xi() != nullptr &&                                                       \
           table().ParcourirNumeros(numeros(proprietaire().NumeroCourant()), traitement);   \
  }
#define KORVALE_ALIAS_DEFINI_Positionner(table, D, E, nom, ...) \
  bool nom(uint32_t numero) { return ::korvale::PositionnerArticle(table(), numero); }
#define KORVALE_ALIAS_DEFINI_SupprimerListe(table, D, E, nom, routine) \
  void nom(TListeNumeros& liste) { ::korvale::SupprimerListeDecrite(table(), liste, routine); }
#define KORVALE_ALIAS_DEFINI_ReferenceRecherchee(table, D, E, nom, ...) \
  uint32_t nom(uint32_t ident) { return table().RechercherParIdent(ident) ? table().NumeroCourant() : 0; }
#define KORVALE_ALIAS_DEFINI_ChampDe(table, D, E, nom, champ, Type)                                     \
  Type nom(uint32_t numero) {                                                                          \
    return ::korvale::LireChampDecrit<D, E::champ, Type>(                                              \
        ::korvale::CopieArticle<E::TArticleChamps>(table(), numero).champ);                            \
  }

// ---- the long-text change of the current record (OrdreTexteLongEntite.h), run through its order
#define KORVALE_ALIAS_DECLARE_OrdreTexte(nom, TOrdre)                                        \
  bool nom(uint32_t reference, const std::string& texte, uint8_t genre = 0, \
           IPtr<IResultatParCode>* resultat = nullptr);
#define KORVALE_ALIAS_DEFINI_OrdreTexte(table, D, E, nom, TOrdre)                                          \
  bool nom(uint32_t reference, const std::string& texte, uint8_t genre, IPtr<IResultatParCode>* resultat) { \
    return ::korvale::ExecuterOrdreEntite(::korvale::Creer<TOrdre>(reference, texte, genre), resultat);     \
  }

// ---- The declared trace text
#define KORVALE_ALIAS_DECLARE_TexteTrace(nom, ...) std::string nom();
#define KORVALE_ALIAS_DEFINI_TexteTrace(table, D, E, nom, ...)                                   \
  std::string nom() {                                                                          \
    static_assert(!D.ChampsTrace.empty(), "the description declares the trace text's fields"); \
    return table().TexteTraceDeclare(table().Article());                                       \
  }

#define KORVALE_ALIAS_DECLARE(t, genre, ...) KORVALE_ALIAS_DECLARE_##genre(__VA_ARGS__)
#define KORVALE_DECLARER_ALIAS(LISTE) LISTE(KORVALE_ALIAS_DECLARE, )

#define KORVALE_ALIAS_DEPLIER(...) __VA_ARGS__
#define KORVALE_ALIAS_APPLIQUER(m, arguments) m arguments
#define KORVALE_ALIAS_DEFINI(t, genre, ...) \
  KORVALE_ALIAS_APPLIQUER(KORVALE_ALIAS_DEFINI_##genre, (KORVALE_ALIAS_DEPLIER t, __VA_ARGS__))
#define KORVALE_DEFINIR_ALIAS(LISTE, table, description, Espace) \
  LISTE(KORVALE_ALIAS_DEFINI, (table, description, Espace))
// A list without field entries, for a unit that does not hold its table's description.
#define KORVALE_DEFINIR_ALIAS_TABLE(LISTE, table) LISTE(KORVALE_ALIAS_DEFINI, (table, , ))
