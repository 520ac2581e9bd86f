#pragma once
// The fixed order in which the domain base declares the domain tables, and the declaration
// routines that the domain units register for their tables.
//
// The order is the one every base of the domain keeps: a table's place in it decides its table
// number in the base (among the tables declared). Each entry gives the table's file code (its
// extension) and, when the table is reached through the per-base array of table numbers, its
// table code (0 to 152); -1 marks a table reached through its own class. A version that changes
// a table's file code or record size is the table's routine's business (it reads the base's
// version), so each entry has one routine.
//
// The domain units register their routines from their start-up functions; the domain base calls
// `DeclarerTablesDomaine` from its declaration, which runs the registered routines in the fixed
// order, so the tables whose units exist are declared and the others are skipped.
// Main thread only; the routines are process-wide.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace korvale {

class TKorCustomNetBase;

struct TEntreeTableDomaine {
  const char* Extension;
  int16_t Code;  // -1: reached through its class
};

constexpr int32_t NOMBRE_TABLES_DOMAINE = 183;
extern const std::array<TEntreeTableDomaine, NOMBRE_TABLES_DOMAINE> ORDRE_TABLES_DOMAINE;

// Place of the file code in the order (0 for ".CIV"), -1 when it is no domain table.
int32_t DonnerRangTableDomaine(const std::string& extension);

using TDeclarationTableDomaine = std::function<void(TKorCustomNetBase& base)>;
// Registers (or replaces) the routine of a table of the order; false for any other code.
bool EnregistrerDeclarationTableDomaine(const std::string& extension, TDeclarationTableDomaine routine);
// Forgets every routine (tests, shutdown).
void OublierDeclarationsTablesDomaine();
// Runs the registered routines in the fixed order; answers how many ran.
int32_t DeclarerTablesDomaine(TKorCustomNetBase& base);

}  // namespace korvale
