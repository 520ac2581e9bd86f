/*
 * Keeps the elements of a typed array in a vector and leaves what depends on the value type, such
 * as comparing, freeing, tracing and streaming, to the methods class M. Additions go through
 * InsererA, which also maintains the logical capacity taille_. Value lookups go through
 * RechercherAvecMode, whose resulting position doubles as the insertion point of a sorted array.
 * Inserer, AffecterElement and Deplacer do nothing while ToujoursTrie holds and clear Trie
 * otherwise. The methods taking a parameter object unwrap its value and call their typed twins.
 */
#pragma once
// The bodies of the typed-array template (_ARRAY_Classe): included by Arrays.cpp, which
// instantiates the basic families, and by the unit of any other value type that needs an array
// of its own (it then instantiates the template for its methods class). Users of the arrays
// include Arrays.h only.
#include <algorithm>
#include <type_traits>

#include "foundation/objects/Exception.h"
#include "foundation/values/Arrays.h"

namespace korvale {
namespace modele_arrays {

inline const char* const kErreurLecture = "Erreur de lecture du flux";

// A read the formatter could not do refuses the whole stream.
inline int32_t Lu(int32_t octets) {
  if (octets == -1) throw EReadError(kErreurLecture);
  return octets;
}

inline std::string Decimal(int64_t n) { return std::to_string(n); }

// A parameter of the same class holding the same name, reserve and value; none when the class
// cannot be created.
inline TCustomParametre* CopierParametre(TCustomParametre* source) {
  TClasse classe = source->ClassType();
  // Null comes back in two cases: the class has no factory, or the factory's product is not a
  // TCustomParametre. The source itself is dereferenced first and must exist.
  if (!classe->fabrique) return nullptr;
  auto* copie = dynamic_cast<TCustomParametre*>(classe->fabrique(false, nullptr, false));
  if (!copie) return nullptr;
  copie->Assigner(source);
  copie->Reserve = source->Reserve;
  return copie;
}


}  // namespace modele_arrays

using modele_arrays::CopierParametre;
using modele_arrays::Decimal;
using modele_arrays::kErreurLecture;
using modele_arrays::Lu;

// ---- The template ----

template <class M>
_ARRAY_Classe<M>::~_ARRAY_Classe() {
  Vider();
}

// An index outside the array yields M::ValeurInitiale() instead of failing. DonnerParametre,
// ComparerElements, TracerElement and EcrireElement read through this method and so accept such an
// index too.
template <class M>
typename _ARRAY_Classe<M>::Type _ARRAY_Classe<M>::DonnerElement(int32_t i) const {
  return Valide(i) ? elements_[static_cast<size_t>(i)].v : M::ValeurInitiale();
}

template <class M>
bool _ARRAY_Classe<M>::EstElementVide(int32_t i) {
  return !Valide(i) || M::EstVide(elements_[static_cast<size_t>(i)].v);
}

template <class M>
bool _ARRAY_Classe<M>::Rechercher(const Type& valeur, int32_t& position, bool versLaFin, int32_t depart) {
  return RechercherAvecMode(valeur, ModeComparaison(), ParamComparaison(), position, depart, versLaFin);
}

// position is set whatever the answer. After a failed forward search of a sorted array it is the
// place where the value would keep the order, and Ajouter relies on that.
template <class M>
bool _ARRAY_Classe<M>::RechercherAvecMode(const Type& valeur, int32_t mode, TCustomParametre* parametre,
                                         int32_t& position, int32_t depart, bool versLaFin) {
  const int32_t n = DonnerNombreElements();
  position = depart;
  // An empty array ends here with position equal to depart, so Ajouter, which starts at 0, inserts
  // its first element at 0.
  if (depart < 0 || depart >= n) return false;
  auto comparer = [&](int64_t i) { return M::Comparer(valeur, elements_[static_cast<size_t>(i)].v, mode, parametre); };
  // Halving is valid only for the order the array was sorted by: the same mode and the same
  // parameter object, compared by address. Any other request falls to the linear scan below.
  if (Trie() && mode == ModeComparaison() && parametre == ParamComparaison()) {
    bool trouve = false;
    if (versLaFin) {
      // The first position at or after depart whose element does not come before the value.
      int64_t bas = int64_t{depart} - 1, haut = n;
      // bas stays on elements before the value and haut on those not before it, both starting just
      // outside the range. With 10, 20, 20, 30 and the value 20 from 0, bas=-1 and haut=4 test
      // index 1 (equal, haut=1), then index 0 (bas=0), and position is 1, the first 20.
      while (haut > bas + 1) {
        const int64_t milieu = static_cast<int64_t>(static_cast<uint64_t>(bas + haut) / 2);
        const int8_t r = comparer(milieu);
        if (r == -1) {
          haut = milieu;
        } else if (r == 0) {
          haut = milieu;
          trouve = true;
        } else if (r == 1) {
          bas = milieu;
        } else {
          break;
        }
      }
      position = static_cast<int32_t>(haut);
    } else {
      // The last position at or before depart whose element does not come after the value.
      int64_t bas = -1, haut = int64_t{depart} + 1;
      // Here an equal element moves bas up, so the search closes on the last match. With 10, 20,
      // 20, 30 and the value 20 from 3, indices 1, 2 and 3 are tested, haut ends at 3 and position
      // is 2.
      while (haut > bas + 1) {
        const int64_t milieu = static_cast<int64_t>(static_cast<uint64_t>(bas + haut) / 2);
        const int8_t r = comparer(milieu);
        if (r == -1) {
          haut = milieu;
        } else if (r == 0 || r == 1) {
          bas = milieu;
          trouve = trouve || r == 0;
        } else {
          return true;  // position stays depart
        }
      }
      position = static_cast<int32_t>(bas);
    }
    return trouve;
  }
  const int32_t pas = versLaFin ? 1 : -1;
  for (int32_t i = depart; i >= 0 && i < n; i += pas) {
    const int8_t r = comparer(i);
    if (r == 0) {
      position = i;
      return true;
    }
    if (r != -1 && r != 1) {
      position = i;
      return false;
    }
  }
  // Without a match, position lies just outside the array: n going forward, -1 going backward.
  position = versLaFin ? n : -1;
  return false;
}

template <class M>
bool _ARRAY_Classe<M>::Contient(const Type& valeur) {
  int32_t position = 0;
  return Rechercher(valeur, position, true, 0);
}

// p must lie in 0..n, which Ajouter and Inserer ensure; nothing is checked here, and the sort flag
// is left to them. With 4 elements, taille_ 4 and an increment of 10, taille_ becomes 14.
template <class M>
void _ARRAY_Classe<M>::InsererA(int32_t p, const Type& valeur) {
  const int32_t n = DonnerNombreElements();
  if (n >= taille_) taille_ = n + std::max(IncrementTaille, 1);  // a step of 0 would never make room
  elements_.insert(elements_.begin() + p, TCase{valeur});
}

template <class M>
int32_t _ARRAY_Classe<M>::Ajouter(const Type& valeur) {
  if (!ToujoursTrie()) {
    const int32_t n = DonnerNombreElements();
    InsererA(n, valeur);
    DefinirTrie(false);
    return n;
  }
  int32_t position = 0;
  // Searching forward from 0 gives the first equal element or the insertion point, so a permitted
  // duplicate lands before its equals. A refused duplicate stores nothing, and the existing
  // element's index is returned.
  const bool trouve = RechercherAvecMode(valeur, ModeComparaison(), ParamComparaison(), position, 0, true);
  if (!trouve || DoublonsAutorises()) InsererA(position, valeur);
  return position;
}

// i may equal the count, which appends. Any index beyond that or below 0, or an array kept sorted,
// makes the call a silent no-op.
template <class M>
void _ARRAY_Classe<M>::Inserer(const Type& valeur, int32_t i) {
  if (ToujoursTrie() || i < 0 || i > DonnerNombreElements()) return;
  InsererA(i, valeur);
  DefinirTrie(false);
}

template <class M>
void _ARRAY_Classe<M>::AffecterElement(int32_t i, const Type& valeur) {
  if (ToujoursTrie() || !Valide(i)) return;
  Type& element = elements_[static_cast<size_t>(i)].v;
  bool liberer = LibererElements;
  if constexpr (std::is_same_v<Type, TObject*>) liberer = liberer && element != valeur;  // the same object stays
  if (liberer) M::Liberer(element, true);
  element = valeur;
  DefinirTrie(false);
}

template <class M>
void _ARRAY_Classe<M>::LibererElement(int32_t i) {
  if (Valide(i)) M::Liberer(elements_[static_cast<size_t>(i)].v, LibererElements);
}

// The value is released before the erase, while its slot still exists. Removal keeps the others in
// order, so Trie stays as it is, and taille_ keeps its room.
template <class M>
void _ARRAY_Classe<M>::SupprimerIndice(int32_t i) {
  if (!Valide(i)) return;
  LibererElement(i);
  elements_.erase(elements_.begin() + i);
}

template <class M>
int32_t _ARRAY_Classe<M>::SupprimerOccurrences(const Type& valeur, int32_t nombre) {
  int32_t supprimes = 0;
  // A negative nombre moves away from zero, so the loop then ends only when Rechercher finds
  // nothing more; a positive one caps the removals.
  while (nombre != 0) {
    int32_t position = 0;
    if (!Rechercher(valeur, position, true, 0)) break;
    SupprimerIndice(position);
    ++supprimes;
    --nombre;
  }
  return supprimes;
}

// Unlike Deplacer, this neither consults ToujoursTrie nor clears Trie: keeping the order true is
// up to the caller.
template <class M>
void _ARRAY_Classe<M>::Echanger(int32_t i, int32_t j) {
  if (i == j || !Valide(i) || !Valide(j)) return;
  std::swap(elements_[static_cast<size_t>(i)].v, elements_[static_cast<size_t>(j)].v);
}

template <class M>
void _ARRAY_Classe<M>::Deplacer(int32_t de, int32_t vers) {
  if (de == vers || ToujoursTrie() || !Valide(de) || !Valide(vers)) return;
  TCase deplace = std::move(elements_[static_cast<size_t>(de)]);
  elements_.erase(elements_.begin() + de);
  // vers counts positions after the erase, so the element ends exactly at vers: moving 0 to 2 in
  // a, b, c, d gives b, c, a, d.
  elements_.insert(elements_.begin() + vers, std::move(deplace));
  DefinirTrie(false);
}

template <class M>
void _ARRAY_Classe<M>::AjouterTableau(TCustomArray* source) {
  auto* typee = dynamic_cast<_ARRAY_Classe<M>*>(source);
  if (!typee) LeverTranstypageIncorrect();
  const std::vector<TCase> valeurs = typee->elements_;  // the source may be this very array
  for (const TCase& c : valeurs) Ajouter(c.v);
}

template <class M>
void _ARRAY_Classe<M>::SupprimerTableau(TCustomArray* source) {
  auto* typee = dynamic_cast<_ARRAY_Classe<M>*>(source);
  if (!typee) LeverTranstypageIncorrect();
  const std::vector<TCase> valeurs = typee->elements_;
  for (const TCase& c : valeurs) SupprimerValeur(c.v);
}

template <class M>
void _ARRAY_Classe<M>::Assigner(TCustomArray* source) {
  if (source == this) return;
  // The type is tested before anything changes, so a refused source loses nothing.
  auto* typee = dynamic_cast<_ARRAY_Classe<M>*>(source);
  if (!typee) LeverTranstypageIncorrect();
  // Vider runs under this array's own settings, before CopierReglages brings in those of the
  // source.
  Vider();
  CopierReglages(*source);
  elements_ = typee->elements_;
  taille_ = DonnerNombreElements();
  // Objects keep one owner: the source.
  if constexpr (std::is_same_v<Type, TObject*>) LibererElements = false;
}

template <class M>
void _ARRAY_Classe<M>::AffecterTaille(int32_t n) {
  if (n >= DonnerNombreElements()) taille_ = n;
}

template <class M>
void _ARRAY_Classe<M>::AffecterNombreElements(int32_t n) {
  if (n < 0) n = 0;
  // New slots get ValeurInitiale. taille_ can only grow here: 4 becomes 6 for n = 6 and stays 4
  // for n = 2.
  elements_.resize(static_cast<size_t>(n), TCase{M::ValeurInitiale()});
  taille_ = std::max(taille_, n);
}

template <class M>
typename _ARRAY_Classe<M>::TParametreType* _ARRAY_Classe<M>::ParametreType(TCustomParametre* parametre) const {
  auto* typee = dynamic_cast<TParametreType*>(parametre);
  if (!typee) LeverTranstypageIncorrect();
  return typee;
}

template <class M>
void _ARRAY_Classe<M>::DonnerParametre(int32_t i, TCustomParametre* parametre) {
  ParametreType(parametre)->AffecterValeur(DonnerElement(i));
}

template <class M>
void _ARRAY_Classe<M>::AffecterElementParametre(int32_t i, TCustomParametre* parametre) {
  AffecterElement(i, ParametreType(parametre)->DonnerValeur());
}

template <class M>
void _ARRAY_Classe<M>::InsererParametre(TCustomParametre* parametre, int32_t i) {
  Inserer(ParametreType(parametre)->DonnerValeur(), i);
}

template <class M>
int32_t _ARRAY_Classe<M>::AjouterParametre(TCustomParametre* parametre) {
  return Ajouter(ParametreType(parametre)->DonnerValeur());
}

template <class M>
int32_t _ARRAY_Classe<M>::SupprimerValeurParametre(TCustomParametre* parametre, int32_t nombre) {
  return SupprimerOccurrences(ParametreType(parametre)->DonnerValeur(), nombre);
}

template <class M>
bool _ARRAY_Classe<M>::RechercherParametre(TCustomParametre* parametre, int32_t mode,
                                          TCustomParametre* parametreComparaison, int32_t& position,
                                          int32_t depart, bool versLaFin) {
  return RechercherAvecMode(ParametreType(parametre)->DonnerValeur(), mode, parametreComparaison, position, depart,
                            versLaFin);
}

template <class M>
int8_t _ARRAY_Classe<M>::ComparerElements(int32_t i, int32_t j, int32_t mode, TCustomParametre* parametre) {
  return M::Comparer(DonnerElement(i), DonnerElement(j), mode, parametre);
}

template <class M>
std::string _ARRAY_Classe<M>::TracerElement(int32_t i, uint8_t options, TCustomTraceur* traceur) {
  return M::Tracer(DonnerElement(i), options, traceur);
}

template <class M>
int32_t _ARRAY_Classe<M>::EcrireElement(int32_t i, IFormatter& formatter, TModeSerialisation mode) {
  return M::Ecrire(DonnerElement(i), formatter, mode);
}

template <class M>
int32_t _ARRAY_Classe<M>::LireElement(int32_t i, IFormatter& formatter, TModeSerialisation mode) {
  if (!Valide(i)) return -1;
  Type valeur = M::ValeurInitiale();
  const int32_t octets = M::Lire(formatter, mode, valeur);
  if constexpr (std::is_same_v<Type, TObject*>) {
    // An owning array holds its objects for good: the collector must not take them.
    if (valeur && LibererElements)
      if (auto* temporaire = dynamic_cast<ITemporaire*>(valeur)) temporaire->DefinirTemporaire(false);
  }
  Type& element = elements_[static_cast<size_t>(i)].v;
  // The old value is released only now, after the read into valeur, so an exception thrown by the
  // read leaves the slot intact.
  M::Liberer(element, LibererElements);
  element = valeur;
  return octets;
}

}  // namespace korvale
