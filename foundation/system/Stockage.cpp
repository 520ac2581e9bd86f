/*
 * Keeps the entries in one array resized by whole blocks, oldest at index 0, so a stack removes
 * from the end while a queue shifts the remaining entries down.
 */
#include "foundation/system/Stockage.h"

#include <cstring>

#include "foundation/system/ListeNumeros.h"

namespace korvale {
namespace {
constexpr int32_t kEntreesParBloc = 10;
}

TStockage::TStockage(bool lifo) : lifo_(lifo) {}

TStockage::~TStockage() {
  void* bloc = tampon_;
  LibererMemoire(bloc, size_t(blocs_) * kEntreesParBloc * sizeof(void*));
}

void TStockage::ChangerBlocs(int32_t blocs) {
  void* bloc = tampon_;
  ReallouerMemoire(bloc, size_t(blocs_) * kEntreesParBloc * sizeof(void*),
                   size_t(blocs) * kEntreesParBloc * sizeof(void*));
  tampon_ = static_cast<void**>(bloc);
  blocs_ = blocs;
}

void TStockage::Ajouter(void* entree) {
  ++nombre_;
  if (blocs_ * kEntreesParBloc < nombre_) ChangerBlocs(blocs_ + 1);
  tampon_[nombre_ - 1] = entree;
}

void* TStockage::Retirer() {
  if (nombre_ == 0) return nullptr;
  void* entree;
  if (lifo_) {
    entree = tampon_[nombre_ - 1];
  } else {
    entree = tampon_[0];
    std::memmove(tampon_, tampon_ + 1, size_t(nombre_ - 1) * sizeof(void*));
  }
  tampon_[nombre_ - 1] = nullptr;
  --nombre_;
  // Going from 11 to 10 entries gives (2 - 1) x 10 >= 10, so the second block goes; removing the
  // last entry gives 0 >= 0 and drops the first.
  if ((blocs_ - 1) * kEntreesParBloc >= nombre_) ChangerBlocs(blocs_ - 1);
  return entree;
}

void TStockage::Vider() {
  if (nombre_ == 0) return;
  void* bloc = tampon_;
  LibererMemoire(bloc, 0);
  tampon_ = nullptr;
  nombre_ = 0;
  blocs_ = 0;
}

void TStockage::AjouterStockage(const TStockage* autre) {
  if (!autre) return;
  // The count is taken before the loop, so a store appended to itself doubles once instead of
  // growing forever.
  const int32_t n = autre->nombre_;
  for (int32_t i = 0; i < n; ++i) Ajouter(autre->tampon_[i]);
}

}  // namespace korvale
