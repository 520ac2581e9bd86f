/*
 * Builds the temporary table through which lists sort. An earlier table is freed first, then the
 * rows are created and three keys are declared over the current-row buffer; the two conversions
 * write a text or a date into a sort key.
 */
#include "ui/lists/TableDeTri.h"

#include <algorithm>
#include <cstdio>

namespace korvale {

namespace {

char Minuscule(uint8_t c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c); }

// Length-prefixed texts, letters A to Z lowered, character codes compared, reverse order.
int32_t ComparerChainesMinusculesDecroissant(const void* premier, const void* second, int32_t longueur) {
  const auto* a = static_cast<const uint8_t*>(premier);
  const auto* b = static_cast<const uint8_t*>(second);
  // The first byte of the field is its length, so a field of 41 bytes holds at most 40 characters;
  // a larger length byte is cut to that and nothing past the field is read.
  const int32_t max = std::max(longueur - 1, 0);
  const int32_t la = std::min<int32_t>(a[0], max), lb = std::min<int32_t>(b[0], max);
  for (int32_t i = 1; i <= std::min(la, lb); ++i) {
    const auto ca = static_cast<uint8_t>(Minuscule(a[i])), cb = static_cast<uint8_t>(Minuscule(b[i]));
    if (ca != cb) return ca < cb ? 1 : -1;
  }
  // Equal up to the shorter length: in this reverse order the longer text comes first, so AB
  // follows ABC.
  return la == lb ? 0 : la < lb ? 1 : -1;
}

}  // namespace

void CreerTableDeTri(PXi& table) {
  LibererTableDeTri(table);
  CreerXi(table, 0, sizeof(TLigneDeTri), 3);
  // Segments are declared by address, so this must be the buffer of the table just created.
  TLigneDeTri& l = LigneDeTri(table);
  for (int32_t cle : {1, 3}) {
    const TComparateurCle comparer = cle == 1 ? ComparerChainesSansCasse : ComparerChainesMinusculesDecroissant;
    DefinirCleXi(table, cle, 3, false);
    DefinirSegmentCleXi(table, cle, 1, &l.Cle1, sizeof l.Cle1, comparer);
    DefinirSegmentCleXi(table, cle, 2, &l.Cle2, sizeof l.Cle2, comparer);
    DefinirSegmentCleXi(table, cle, 3, &l.Cle3, sizeof l.Cle3, comparer);
  }
  DefinirCleXi(table, 2, 1, true);
  DefinirSegmentCleXi(table, 2, 1, &l.Numero, sizeof l.Numero, ComparerEntiers);
}

void LibererTableDeTri(PXi& table) {
  if (table) DetruireXi(table);
  table = nullptr;
}

void ChaineVersCleDeTri(const std::string& texte, TTexteCourt<40>& cle) { cle.Ecrire(texte); }

void DateVersCleDeTri(TTexteCourt<40>& cle, TDateTime date) {
  const TDateDecodee d = DecoderDate(date);
  char texte[16];
  std::snprintf(texte, sizeof texte, "%04d%02d%02d", static_cast<int>(d.Annee), static_cast<int>(d.Mois),
                static_cast<int>(d.Jour));
  cle.Ecrire(texte);
}

}  // namespace korvale
