/*
 * Keeps the net bases by index and creates each on its first request through the factory.
 * DonnerNetBase fills a slot, LibererNetBase empties one, and the destructor empties them all. The
 * table owns its bases, so callers must not free them.
 */
#include "server/ApplicationNetlib.h"

#include "foundation/objects/Resultat.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "server/KorNetBaseRadirir.h"

namespace korvale {

TApplicationNetlib::TApplicationNetlib(TFabriqueNetBase fabrique)
    : fabrique_(fabrique ? std::move(fabrique) : TFabriqueNetBase(&CreerNetBaseRadirir)) {}

TApplicationNetlib::~TApplicationNetlib() { LibererNetBases(); }

TNetBase* TApplicationNetlib::DonnerNetBase(int32_t indice) {
  if (indice < 0) return nullptr;
  // Grows the table with empty slots: index 3 on an empty table makes four entries.
  if (bases_.size() < size_t(indice) + 1) bases_.resize(size_t(indice) + 1, nullptr);
  TNetBase*& base = bases_[size_t(indice)];
  if (!base) base = fabrique_(indice);
  return base;
}

TErreur* TApplicationNetlib::LibererNetBase(int32_t indice) {
  // The literal is split because a hexadecimal escape would take the following "e" as another
  // digit.
  if (!ExisteNetBase(indice)) return ErreurTemporaire("NetBase d\xE9j\xE0 lib\xE9r\xE9" "e");
  TNetBase* base = bases_[size_t(indice)];
  // Emptied before the base is freed, so ExisteNetBase already answers false during its
  // destruction.
  bases_[size_t(indice)] = nullptr;
  ::korvale::Free(base);
  return nullptr;
}

bool TApplicationNetlib::ExisteNetBase(int32_t indice) const {
  return indice >= 0 && size_t(indice) < bases_.size() && bases_[size_t(indice)] != nullptr;
}

void TApplicationNetlib::LibererNetBases() {
  for (TNetBase*& base : bases_) {
    TNetBase* b = base;
    base = nullptr;
    ::korvale::Free(b);
  }
  bases_.clear();
}

TNetBase* CreerNetBaseRadirir(int32_t indice) {
  if (indice == 0) return new TKorNetBaseRadirir(0);
  return CreerNetBaseAuxiliaire(indice);
}

TKorNetBaseAuxiliaire* CreerNetBaseAuxiliaire(int32_t indice) {
  return new TKorNetBaseAuxiliaire(indice, nullptr, &TKorNetControleBaseAvecParametres::Creer);
}

TApplicationNetlib& DonnerApplicationNetlib() {
  static TApplicationNetlib application;
  return application;
}

}  // namespace korvale
