/*
 * Routes clipboard and sound calls to the one installed window backend, or to a private string and
 * silence when the pointer is null.
 */
#include "toolkit/ui/BackendFenetres.h"

namespace korvale {

namespace {
IBackendFenetres* installe = nullptr;
std::string& PressePapiersPrive() {
  static std::string texte;
  return texte;
}
}  // namespace

IBackendFenetres* BackendFenetres() { return installe; }
// Null returns to headless work. Clipboard text is not carried over in either direction.
void InstallerBackendFenetres(IBackendFenetres* b) { installe = b; }

void DefinirTextePressePapiers(const std::string& utf8) {
  if (installe)
    installe->DefinirTextePressePapiers(utf8);
  else
    PressePapiersPrive() = utf8;
}

std::string TextePressePapiers() { return installe ? installe->TextePressePapiers() : PressePapiersPrive(); }

namespace {
uint32_t bips = 0;
}  // namespace

void Bip() {
  ++bips;
  if (installe) installe->Bip();
}
uint32_t NombreBips() { return bips; }

}  // namespace korvale
