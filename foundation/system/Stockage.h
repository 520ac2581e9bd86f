#pragma once
// TStockage: a store of untyped pointers used as a stack (newest first) or a queue (oldest
// first); TPile is its stack form, the one the system creates (table position stacks, the Xi
// engine's copies).
//
// The store owns only its buffer, never the pointed-to data. Invariant: when count > 0,
// (blocks - 1) x 10 < count <= blocks x 10; the buffer grows and shrinks one block of 10 entries
// at a time and is absent when blocks = 0. Retirer on an empty store gives null.
// Thread-safety: none; a store is used by one thread. No copying.

#include <cstdint>

namespace korvale {

class TStockage {
 public:
  explicit TStockage(bool lifo);
  virtual ~TStockage();
  TStockage(const TStockage&) = delete;
  TStockage& operator=(const TStockage&) = delete;

  void Ajouter(void* entree);
  void* Retirer();  // null when empty
  bool EstNonVide() const { return nombre_ != 0; }
  void Vider();
  void AjouterStockage(const TStockage* autre);  // appends the other's entries, oldest first

  int32_t Nombre() const { return nombre_; }
  int32_t Blocs() const { return blocs_; }
  void* Entree(int32_t indice) const { return tampon_[indice]; }  // 0 = oldest

 private:
  void ChangerBlocs(int32_t blocs);

  int32_t nombre_ = 0;
  int32_t blocs_ = 0;
  void** tampon_ = nullptr;
  bool lifo_;
};

class TPile : public TStockage {
 public:
  TPile() : TStockage(true) {}
};

}  // namespace korvale
