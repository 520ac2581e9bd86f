// LumList: the library's growable list of untyped pointers, counted from 1.
//
// - Items 1 .. Nombre() are valid; the slots past the count up to the capacity are spare.
// - The list owns nothing: whoever fills it frees the pointed objects.
// - Growth when full (Grandir): the capacity grows by a quarter above 64, by 16 above 8,
//   else by 4 (0, 4, 8, 12, 28, 44, 60, 76, 95 ...).
// - A bad index, capacity or count raises EListError with the run time's list message and
//   leaves the list as it was.
// Not thread-safe. No copying.
#pragma once

#include <cstdint>
#include <vector>

namespace korvale {

class TLumList {
 public:
  TLumList() = default;
  virtual ~TLumList() = default;
  TLumList(const TLumList&) = delete;
  TLumList& operator=(const TLumList&) = delete;

  // Stores the pointer as the last item; answers the new count.
  int32_t Ajouter(void* p);
  // REQUIRES 1 <= i <= Nombre().
  void* Donner(int32_t i) const;
  // Removes item i, moving the following ones down. REQUIRES 1 <= i <= Nombre().
  void Supprimer(int32_t i);
  // Count and capacity to 0.
  void Vider();
  // Exactly n slots. REQUIRES Nombre() <= n <= MaxNombre.
  void DefinirCapacite(int32_t n);
  // Raises the capacity when needed; new items are null. REQUIRES 0 <= n <= MaxNombre.
  void DefinirNombre(int32_t n);

  int32_t Nombre() const { return nombre_; }
  int32_t Capacite() const { return static_cast<int32_t>(items_.size()); }

  static constexpr int32_t MaxNombre = 134217727;

 protected:
  virtual void Grandir();
  [[noreturn]] virtual void Erreur(const char* format, int32_t valeur) const;

 private:
  std::vector<void*> items_;   // size() is the capacity
  int32_t nombre_ = 0;
};

}  // namespace korvale
