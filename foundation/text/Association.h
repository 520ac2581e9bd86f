#pragma once
// Associations: sorted in-memory maps from keys to values, all from one template.
//
// TAssociation<K, V, PC, PV> keeps its entries in slots that never move; the key order (and,
// when on, the value order) are arrays of slot numbers searched by binary search.
// Invariants:
//  1. Nombre() <= slots used; the free slots are exactly the used slots minus the live ones.
//  2. The key order lists each live slot once, sorted by key, and for repeated keys by value;
//     the value order (when on) lists each once, sorted by value then key.
//  3. The default value is never stored: Donner answers it for an absent key, and setting a key
//     to it removes the key.
//  4. With "free values" on, a value leaving the map is released (PV::Liberer) - with the value
//     order on, only when no other entry still holds it. A replaced value is never released.
// The walks keep cursors between calls; changing the map during a walk makes them meaningless:
// mark entries with MarquerPourSuppression and apply them after the walk.
// Not thread-safe: the owner guards a shared map. No copying.
//
// Policies: PC::Comparer(a, b) and PV::Comparer(a, b) answer -1, 0 or 1; PV::Liberer(v)
// releases a value; an optional static Normaliser(x) is applied to keys/values on entry.
#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "foundation/objects/Guid.h"
#include "foundation/objects/ObjetInterfacable.h"

namespace korvale {

template <class K, class V, class PC, class PV>
class TAssociation : public TObject {
 public:
  TAssociation(bool clesUniques, bool libererValeurs, bool ordreValeurs, V defaut = V{})
      : uniques_(clesUniques), liberer_(libererValeurs), avecOrdreValeurs_(ordreValeurs), defaut_(std::move(defaut)) {}
  ~TAssociation() override { Vider(); }

  int32_t Nombre() const noexcept { return static_cast<int32_t>(cles_.size()); }
  int32_t SlotsUtilises() const noexcept { return static_cast<int32_t>(slots_.size()); }
  const V& ValeurParDefaut() const noexcept { return defaut_; }

  // Inserts, replaces (the first entry of the key), or removes when v is the default value.
  void Affecter(K cle, V v) {
    cle = NormCle(std::move(cle));
    v = NormVal(std::move(v));
    auto [trouve, p] = Chercher(cle);
    if (EstDefaut(v)) {
      if (trouve) Supprimer(p);
    } else if (!trouve) {
      Inserer(p, std::move(cle), std::move(v));
    } else if (PV::Comparer(Val(p), v) != 0) {
      Remplacer(p, std::move(v));
    }
  }
  // The value of the key (its first entry), or the default value.
  const V& Donner(const K& cle) const {
    auto [trouve, p] = Chercher(NormCle(cle));
    return trouve ? Val(p) : defaut_;
  }
  bool Contient(const K& cle) const { return Chercher(NormCle(cle)).first; }

  // Repeated keys: inserts (present) or removes (not present) the pair; the default value
  // removes every entry of the key.
  void AffecterCouple(K cle, V v, bool present) {
    cle = NormCle(std::move(cle));
    v = NormVal(std::move(v));
    if (EstDefaut(v)) {
      SupprimerCle(cle);
      return;
    }
    auto [trouve, p] = ChercherCouple(cle, v);
    if (present && !trouve)
      Inserer(p, std::move(cle), std::move(v));
    else if (!present && trouve)
      Supprimer(p);
  }
  // Removes every entry of the key; answers how many.
  int32_t SupprimerCle(const K& cleDonnee) {
    const K cle = NormCle(cleDonnee);
    int32_t n = 0;
    for (auto [trouve, p] = Chercher(cle); trouve; std::tie(trouve, p) = Chercher(cle)) {
      Supprimer(p);
      ++n;
    }
    return n;
  }

  void Vider() {
    if (liberer_) {
      if (avecOrdreValeurs_) {
        // Released from copies, so that each distinct value is recognised (and released) once.
        std::vector<V> distinctes;
        for (size_t i = 0; i < valeurs_.size(); ++i) {
          const V& v = slots_[valeurs_[i]].second;
          if (distinctes.empty() || PV::Comparer(distinctes.back(), v) != 0) distinctes.push_back(v);
        }
        for (V& v : distinctes) LibererValeur(v);
      } else {
        for (auto& slot : slots_)
          if (!EstDefaut(slot.second)) LibererValeur(slot.second);
      }
    }
    slots_.clear();
    libres_.clear();
    cles_.clear();
    valeurs_.clear();
    enAttente_.clear();
    curseurCle_ = curseurValeur_ = curseurCleValeur_ = -1;
  }

  // Distinct keys (walks the key order for repeated keys).
  int32_t NombreCles() {
    if (uniques_) return Nombre();
    int32_t n = 0;
    K cle;
    for (bool ok = PremiereCle(cle); ok; ok = CleSuivante(cle)) ++n;
    return n;
  }
  bool PremiereCle(K& cle) {
    if (cles_.empty()) return (curseurCle_ = -1, false);
    curseurCle_ = 0;
    cle = Cle(0);
    return true;
  }
  // Skips the further entries of the key last returned.
  bool CleSuivante(K& cle) {
    if (curseurCle_ < 0) return false;
    while (curseurCle_ < Nombre() && PC::Comparer(Cle(curseurCle_), cle) == 0) ++curseurCle_;
    if (curseurCle_ >= Nombre()) return (curseurCle_ = -1, false);
    cle = Cle(curseurCle_);
    return true;
  }
  // Distinct values in value order (value order on).
  bool PremiereValeur(V& v) {
    if (valeurs_.empty()) return (curseurValeur_ = -1, false);
    curseurValeur_ = 0;
    v = slots_[valeurs_[0]].second;
    return true;
  }
  bool ValeurSuivante(V& v) {
    if (curseurValeur_ < 0) return false;
    const int32_t n = static_cast<int32_t>(valeurs_.size());
    while (curseurValeur_ < n && PV::Comparer(slots_[valeurs_[curseurValeur_]].second, v) == 0) ++curseurValeur_;
    if (curseurValeur_ >= n) return (curseurValeur_ = -1, false);
    v = slots_[valeurs_[curseurValeur_]].second;
    return true;
  }
  // The entries of one key, in key order.
  bool PremiereValeurDeCle(const K& cle, V& v) {
    auto [trouve, p] = Chercher(NormCle(cle));
    if (!trouve) return (curseurCleValeur_ = -1, false);
    curseurCleValeur_ = p;
    v = Val(p);
    return true;
  }
  bool ValeurSuivanteDeCle(const K& cle, V& v) {
    if (curseurCleValeur_ < 0) return false;
    ++curseurCleValeur_;
    if (curseurCleValeur_ >= Nombre() || PC::Comparer(Cle(curseurCleValeur_), NormCle(cle)) != 0)
      return (curseurCleValeur_ = -1, false);
    v = Val(curseurCleValeur_);
    return true;
  }
  void ReinitialiserParcours() noexcept { curseurValeur_ = curseurCleValeur_ = -1; }

  // The key of an entry holding the value (value order on).
  bool CleDeValeur(const V& valeur, K& cle) const {
    const V v = NormVal(valeur);
    auto it = std::lower_bound(valeurs_.begin(), valeurs_.end(), 0, [&](int32_t slot, int) {
      return PV::Comparer(slots_[slot].second, v) < 0;
    });
    if (it == valeurs_.end() || PV::Comparer(slots_[*it].second, v) != 0) return false;
    cle = slots_[*it].first;
    return true;
  }

  void MarquerPourSuppression(K cle, V v) { enAttente_.emplace_back(NormCle(std::move(cle)), NormVal(std::move(v))); }
  // Removes what was marked (a pair with the default value stands for every entry of its key).
  int32_t AppliquerSuppressions() {
    auto marques = std::move(enAttente_);
    enAttente_.clear();
    int32_t n = 0;
    for (auto& [cle, v] : marques) {
      if (EstDefaut(v)) {
        n += SupprimerCle(cle);
      } else if (auto [trouve, p] = ChercherCouple(cle, v); trouve) {
        Supprimer(p);
        ++n;
      }
    }
    return n;
  }
  void AnnulerSuppressions() noexcept { enAttente_.clear(); }
  int32_t NombreEnAttente() const noexcept { return static_cast<int32_t>(enAttente_.size()); }

  // The entry at a position of the key order (0 <= i < Nombre()).
  const K& CleA(int32_t i) const { return Cle(i); }
  const V& ValeurA(int32_t i) const { return Val(i); }

 protected:
  virtual void LibererValeur(V& v) { PV::Liberer(v); }

 private:
  template <class P, class X>
  static X Norm(X x) {
    if constexpr (requires { P::Normaliser(x); })
      return P::Normaliser(std::move(x));
    else
      return x;
  }
  static K NormCle(K k) { return Norm<PC>(std::move(k)); }
  static V NormVal(V v) { return Norm<PV>(std::move(v)); }
  bool EstDefaut(const V& v) const { return PV::Comparer(v, defaut_) == 0; }
  const K& Cle(int32_t i) const { return slots_[cles_[i]].first; }
  const V& Val(int32_t i) const { return slots_[cles_[i]].second; }

  int ComparerCouple(int32_t slot, const K& cle, const V& v) const {
    int c = PC::Comparer(slots_[slot].first, cle);
    return c != 0 ? c : PV::Comparer(slots_[slot].second, v);
  }
  int ComparerCoupleValeur(int32_t slot, const K& cle, const V& v) const {
    int c = PV::Comparer(slots_[slot].second, v);
    return c != 0 ? c : PC::Comparer(slots_[slot].first, cle);
  }
  // (found, position of the key's first entry or insertion place) in the key order.
  std::pair<bool, int32_t> Chercher(const K& cle) const {
    auto it = std::lower_bound(cles_.begin(), cles_.end(), 0,
                               [&](int32_t slot, int) { return PC::Comparer(slots_[slot].first, cle) < 0; });
    const bool trouve = it != cles_.end() && PC::Comparer(slots_[*it].first, cle) == 0;
    return {trouve, static_cast<int32_t>(it - cles_.begin())};
  }
  std::pair<bool, int32_t> ChercherCouple(const K& cle, const V& v) const {
    auto it = std::lower_bound(cles_.begin(), cles_.end(), 0,
                               [&](int32_t slot, int) { return ComparerCouple(slot, cle, v) < 0; });
    const bool trouve = it != cles_.end() && ComparerCouple(*it, cle, v) == 0;
    return {trouve, static_cast<int32_t>(it - cles_.begin())};
  }
  std::vector<int32_t>::iterator PlaceValeur(const K& cle, const V& v) {
    return std::lower_bound(valeurs_.begin(), valeurs_.end(), 0,
                            [&](int32_t slot, int) { return ComparerCoupleValeur(slot, cle, v) < 0; });
  }

  void Inserer(int32_t p, K cle, V v) {
    int32_t slot;
    if (!libres_.empty()) {
      slot = libres_.back();
      libres_.pop_back();
      slots_[slot] = {std::move(cle), std::move(v)};
    } else {
      slot = static_cast<int32_t>(slots_.size());
      slots_.emplace_back(std::move(cle), std::move(v));
    }
    if (avecOrdreValeurs_) valeurs_.insert(PlaceValeur(slots_[slot].first, slots_[slot].second), slot);
    cles_.insert(cles_.begin() + p, slot);
  }

  void Supprimer(int32_t p) {
    const int32_t slot = cles_[p];
    if (avecOrdreValeurs_) valeurs_.erase(PlaceValeur(slots_[slot].first, slots_[slot].second));
    cles_.erase(cles_.begin() + p);
    V garde = defaut_;
    if (liberer_) garde = std::move(slots_[slot].second);
    slots_[slot].second = defaut_;
    libres_.push_back(slot);
    if (liberer_ && !EstDefaut(garde)) {
      const bool encoreTenue =
          avecOrdreValeurs_ && std::any_of(valeurs_.begin(), valeurs_.end(), [&](int32_t s) {
            return PV::Comparer(slots_[s].second, garde) == 0;
          });
      if (!encoreTenue) LibererValeur(garde);
    }
  }

  void Remplacer(int32_t p, V v) {
    const int32_t slot = cles_[p];
    if (uniques_ && !avecOrdreValeurs_) {
      slots_[slot].second = std::move(v);
      return;
    }
    if (avecOrdreValeurs_) valeurs_.erase(PlaceValeur(slots_[slot].first, slots_[slot].second));
    cles_.erase(cles_.begin() + p);
    slots_[slot].second = std::move(v);
    auto it = std::lower_bound(cles_.begin(), cles_.end(), 0, [&](int32_t s, int) {
      return ComparerCouple(s, slots_[slot].first, slots_[slot].second) < 0;
    });
    cles_.insert(it, slot);
    if (avecOrdreValeurs_) valeurs_.insert(PlaceValeur(slots_[slot].first, slots_[slot].second), slot);
  }

  std::vector<std::pair<K, V>> slots_;
  std::vector<std::pair<K, V>> enAttente_;
  std::vector<int32_t> libres_;
  std::vector<int32_t> cles_;
  std::vector<int32_t> valeurs_;
  int32_t curseurCle_ = -1;
  int32_t curseurValeur_ = -1;
  int32_t curseurCleValeur_ = -1;
  bool uniques_;
  bool liberer_;
  bool avecOrdreValeurs_;
  V defaut_;
};

// --- comparison and release policies ---
template <class T>
struct PNombre {
  static int Comparer(T a, T b) noexcept { return a < b ? -1 : (a > b ? 1 : 0); }
  static void Liberer(T&) noexcept {}
};
// Pointers compared by address; not released.
template <class T>
struct PIdentite {
  static int Comparer(T a, T b) noexcept {
    auto x = reinterpret_cast<uintptr_t>(a), y = reinterpret_cast<uintptr_t>(b);
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  static void Liberer(T&) noexcept {}
};
// Owned objects, compared by address, freed on release.
struct PObjetPossede : PIdentite<TObject*> {
  static void Liberer(TObject*& o) noexcept {
    korvale::Free(o);
    o = nullptr;
  }
};
// 8-bit strings: byte order (unsigned), a prefix first.
struct PChaine {
  static int Comparer(const std::string& a, const std::string& b) noexcept {
    const int c = a.compare(b);  // char_traits<char>::compare orders bytes as unsigned char
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  static void Liberer(std::string&) noexcept {}
};
// Texts of at most 255 bytes (longer ones are cut).
struct PChaineCourte : PChaine {
  static std::string Normaliser(std::string s) { return s.size() > 255 ? s.substr(0, 255) : s; }
};
struct PGuid {
  static int Comparer(const TGUID& a, const TGUID& b) noexcept { return ComparerGuids(a, b); }
};
// Counted interface references, compared by address; releasing drops the reference.
template <class I>
struct PInterface {
  static int Comparer(const IPtr<I>& a, const IPtr<I>& b) noexcept {
    return PIdentite<I*>::Comparer(a.get(), b.get());
  }
  static void Liberer(IPtr<I>& v) noexcept { v = nullptr; }
};

// --- members of the family ---
class TAssociationCardinalCardinal : public TAssociation<uint32_t, uint32_t, PNombre<uint32_t>, PNombre<uint32_t>> {
  KORVALE_CLASSE(TAssociationCardinalCardinal, TAssociation)
  explicit TAssociationCardinalCardinal(uint32_t defaut = 0, bool ordreValeurs = true)
      : TAssociation(true, false, ordreValeurs, defaut) {}
};
class TMultiAssociationCardinalCardinal
    : public TAssociation<uint32_t, uint32_t, PNombre<uint32_t>, PNombre<uint32_t>> {
  KORVALE_CLASSE(TMultiAssociationCardinalCardinal, TAssociation)
  explicit TMultiAssociationCardinalCardinal(uint32_t defaut = 0, bool ordreValeurs = true)
      : TAssociation(false, false, ordreValeurs, defaut) {}
};
class TAssociationCardinalObjet : public TAssociation<uint32_t, TObject*, PNombre<uint32_t>, PObjetPossede> {
  KORVALE_CLASSE(TAssociationCardinalObjet, TAssociation)
  explicit TAssociationCardinalObjet(bool libererValeurs = true, bool ordreValeurs = true)
      : TAssociation(true, libererValeurs, ordreValeurs, nullptr) {}
};
class TAssociationClasseObjet : public TAssociation<TClasse, TObject*, PIdentite<TClasse>, PObjetPossede> {
  KORVALE_CLASSE(TAssociationClasseObjet, TAssociation)
  explicit TAssociationClasseObjet(bool libererValeurs = true, bool ordreValeurs = true)
      : TAssociation(true, libererValeurs, ordreValeurs, nullptr) {}
};
class TAssociationStringObject : public TAssociation<std::string, TObject*, PChaine, PObjetPossede> {
  KORVALE_CLASSE(TAssociationStringObject, TAssociation)
  explicit TAssociationStringObject(bool libererValeurs = true, bool ordreValeurs = true)
      : TAssociation(true, libererValeurs, ordreValeurs, nullptr) {}
};
class TAssociationStringCardinal : public TAssociation<std::string, uint32_t, PChaineCourte, PNombre<uint32_t>> {
  KORVALE_CLASSE(TAssociationStringCardinal, TAssociation)
  explicit TAssociationStringCardinal(uint32_t defaut = 0, bool ordreValeurs = true)
      : TAssociation(true, false, ordreValeurs, defaut) {}
};
class TAssociationCardinalString : public TAssociation<uint32_t, std::string, PNombre<uint32_t>, PChaineCourte> {
  KORVALE_CLASSE(TAssociationCardinalString, TAssociation)
  explicit TAssociationCardinalString(std::string defaut = {}, bool ordreValeurs = true)
      : TAssociation(true, false, ordreValeurs, std::move(defaut)) {}
};
// GUID -> interface, unique keys, value order kept, references dropped on removal.
class TAssociationGuidInterface : public TAssociation<TGUID, IPtr<IInterface>, PGuid, PInterface<IInterface>> {
  KORVALE_CLASSE(TAssociationGuidInterface, TAssociation)
  TAssociationGuidInterface() : TAssociation(true, true, true, nullptr) {}
};
// Upper-case name -> interfaces, repeated keys, value order kept.
class TMultiAssociationStringInterface
    : public TAssociation<std::string, IPtr<IInterface>, PChaine, PInterface<IInterface>> {
  KORVALE_CLASSE(TMultiAssociationStringInterface, TAssociation)
  TMultiAssociationStringInterface() : TAssociation(false, true, true, nullptr) {}
};

}  // namespace korvale
