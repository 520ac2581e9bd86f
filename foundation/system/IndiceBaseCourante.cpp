/*
 * Keeps the index in one file-local variable, so every change passes through the range check of
 * ModifierIndiceBaseCourante.
 */
#include "foundation/system/IndiceBaseCourante.h"

namespace korvale {
namespace {
int32_t g_indiceBaseCourante = 0;
}

int32_t IndiceBaseCourante() { return g_indiceBaseCourante; }

int32_t ModifierIndiceBaseCourante(int32_t indice) {
  if (indice >= 0 && indice < NOMBRE_BASES) g_indiceBaseCourante = indice;
  return g_indiceBaseCourante;
}

}  // namespace korvale
