// A table of records with indexes that follow it (the template behind the
// translation table).
//
// Records are kept in insertion order; a record's identifier is its position + 1,
// given at insertion. Hooks (`THookModele`) are told of every change, and may
// refuse one in their "before" call; an index (`TIndexModele`) is a hook that keeps
// the identifiers sorted by its comparison. In an index, a new record goes before
// the records that compare equal to it, so a search finds the newest of them.
//
// Ownership: the table owns its records and its indexes. Not thread-safe: the
// owner locks. No copying.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace korvale {

template <class T>
class TTableModele;

template <class T>
class THookModele {
public:
  virtual ~THookModele() = default;
  bool Actif() const { return FActif; }
  virtual bool AvantAjout(const T&) { return true; }
  virtual void ApresAjout(int32_t) {}
  virtual bool AvantModification(int32_t, const T&) { return true; }
  virtual void ApresModification(int32_t) {}
  virtual void Detruire() {}
  virtual void Vider() {}
  virtual void Activer(bool actif) { FActif = actif; }

protected:
  bool FActif = true;
};

template <class T>
class TIndexModele : public THookModele<T> {
public:
  using TComparaison = std::function<int(const T&, const T&)>;
  TIndexModele(TTableModele<T>& table, bool unique, bool descendant, TComparaison comparaison)
      : FTable(table), FUnique(unique), FDescendant(descendant), FComparer(std::move(comparaison)) {}

  // The first identifier whose record compares equal to `cherche` (only the
  // compared fields matter); 0 and null when none.
  int32_t Chercher(const T& cherche, const T** enregistrement = nullptr) const {
    bool egal;
    size_t p = Positionner(cherche, egal, 0);
    if (!egal) {
      if (enregistrement) *enregistrement = nullptr;
      return 0;
    }
    if (enregistrement) *enregistrement = &FTable.Enregistrement(FIdents[p]);
    return FIdents[p];
  }
  const std::vector<int32_t>& Identifiants() const { return FIdents; }

  bool AvantAjout(const T& e) override {
    bool egal;
    FPosition = Positionner(e, egal, 0);
    return !(FUnique && egal);
  }
  void ApresAjout(int32_t ident) override {
    FIdents.insert(FIdents.begin() + static_cast<std::ptrdiff_t>(FPosition), ident);
  }
  bool AvantModification(int32_t ident, const T& nouveau) override {
    FActuelle = FNouvelle = SIZE_MAX;
    if (Comparer(FTable.Enregistrement(ident), nouveau) == 0) return true;
    for (size_t i = 0; i < FIdents.size(); ++i)
      if (FIdents[i] == ident) FActuelle = i;
    bool egal;
    FNouvelle = Positionner(nouveau, egal, ident);
    return !(FUnique && egal);
  }
  void ApresModification(int32_t ident) override {
    if (FActuelle == SIZE_MAX || FNouvelle == SIZE_MAX) return;
    FIdents.erase(FIdents.begin() + static_cast<std::ptrdiff_t>(FActuelle));
    FIdents.insert(FIdents.begin() + static_cast<std::ptrdiff_t>(FNouvelle), ident);
  }
  void Vider() override { FIdents.clear(); }
  void Detruire() override { FIdents.clear(); }
  void Activer(bool actif) override {
    this->FActif = actif;
    FIdents.clear();
    if (!actif) return;
    for (int32_t id = 1; id <= FTable.Nombre(); ++id) {
      bool egal;
      size_t p = Positionner(FTable.Enregistrement(id), egal, 0);
      if (FUnique && egal) {
        // Two equal records: a unique index cannot hold them.
        this->FActif = false;
        FIdents.clear();
        return;
      }
      FIdents.insert(FIdents.begin() + static_cast<std::ptrdiff_t>(p), id);
    }
  }

private:
  int Comparer(const T& a, const T& b) const {
    int c = FComparer(a, b);
    return FDescendant ? -c : c;
  }
  // Lower bound of `e` among the identifiers, leaving out `absent` (0: none).
  size_t Positionner(const T& e, bool& egal, int32_t absent) const {
    std::vector<int32_t> sans;
    const std::vector<int32_t>* ids = &FIdents;
    if (absent) {
      sans.reserve(FIdents.size());
      for (int32_t i : FIdents)
        if (i != absent) sans.push_back(i);
      ids = &sans;
    }
    size_t lo = 0, hi = ids->size();
    while (lo < hi) {
      size_t m = (lo + hi) / 2;
      if (Comparer(FTable.Enregistrement((*ids)[m]), e) < 0)
        lo = m + 1;
      else
        hi = m;
    }
    egal = lo < ids->size() && Comparer(FTable.Enregistrement((*ids)[lo]), e) == 0;
    return lo;
  }

  TTableModele<T>& FTable;
  bool FUnique;
  bool FDescendant;
  TComparaison FComparer;
  std::vector<int32_t> FIdents;
  size_t FPosition = 0;
  size_t FActuelle = SIZE_MAX, FNouvelle = SIZE_MAX;
};

template <class T>
class TTableModele {
public:
  TTableModele() = default;
  virtual ~TTableModele() {
    for (auto& h : FHooks)
      if (h->Actif()) h->Detruire();
  }
  TTableModele(const TTableModele&) = delete;
  TTableModele& operator=(const TTableModele&) = delete;

  int32_t Nombre() const { return static_cast<int32_t>(FEnregistrements.size()); }
  // REQUIRES: 1 <= ident <= Nombre().
  const T& Enregistrement(int32_t ident) const { return FEnregistrements[static_cast<size_t>(ident - 1)]; }

  // False when a hook refuses; else `ident` receives the new identifier.
  bool Ajouter(T enregistrement, int32_t& ident) {
    for (auto& h : FHooks)
      if (h->Actif() && !h->AvantAjout(enregistrement)) return false;
    if (FEnregistrements.size() == FEnregistrements.capacity()) FEnregistrements.reserve(FEnregistrements.size() + 5);
    FEnregistrements.push_back(std::move(enregistrement));
    ident = Nombre();
    for (auto& h : FHooks)
      if (h->Actif()) h->ApresAjout(ident);
    return true;
  }
  // False for an identifier outside 1..Nombre() or when a hook refuses.
  bool Modifier(int32_t ident, T enregistrement) {
    if (ident < 1 || ident > Nombre()) return false;
    for (auto& h : FHooks)
      if (h->Actif() && !h->AvantModification(ident, enregistrement)) return false;
    FEnregistrements[static_cast<size_t>(ident - 1)] = std::move(enregistrement);
    for (auto& h : FHooks)
      if (h->Actif()) h->ApresModification(ident);
    return true;
  }
  void Vider() {
    FEnregistrements.clear();
    for (auto& h : FHooks)
      if (h->Actif()) h->Vider();
  }
  TIndexModele<T>* AjouterIndex(bool unique, bool descendant, typename TIndexModele<T>::TComparaison comparaison) {
    auto index = std::make_unique<TIndexModele<T>>(*this, unique, descendant, std::move(comparaison));
    TIndexModele<T>* p = index.get();
    FHooks.push_back(std::move(index));
    p->Activer(true);
    return p;
  }

private:
  std::vector<T> FEnregistrements;
  std::vector<std::unique_ptr<THookModele<T>>> FHooks;
};

}  // namespace korvale
