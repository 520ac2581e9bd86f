/*
 * Answers paper questions from one constant table, searched in three ways: by Windows code, by
 * exact media name and by size. The code search is binary and leans on the table's order; the
 * other two walk it from the top, so when several rows fit, the lowest code answers. A search
 * without a match gives nullopt or 0, not an error.
 */
#include "toolkit/print/FormatsPapier.h"

#include <algorithm>
#include <cstdlib>

namespace korvale {

namespace {

// Rows stay in strictly increasing code order, since the search by code is a lower_bound: a row
// out of place could make codes unfindable. Gaps, such as 15, are allowed. 8.5 in is 215.9 mm,
// hence 2159.
const std::vector<TFormatPapier> kFormats = {
    {1, "Letter", "na_letter_8.5x11in", 2159, 2794},
    {2, "Letter Small", "na_letter_8.5x11in", 2159, 2794},
    {3, "Tabloid", "na_ledger_11x17in", 2794, 4318},
    {4, "Ledger", "na_ledger_11x17in", 2794, 4318},
    {5, "Legal", "na_legal_8.5x14in", 2159, 3556},
    {6, "Statement", "na_invoice_5.5x8.5in", 1397, 2159},
    {7, "Executive", "na_executive_7.25x10.5in", 1842, 2667},
    {8, "A3", "iso_a3_297x420mm", 2970, 4200},
    {9, "A4", "iso_a4_210x297mm", 2100, 2970},
    {10, "A4 Small", "iso_a4_210x297mm", 2100, 2970},
    {11, "A5", "iso_a5_148x210mm", 1480, 2100},
    {12, "B4 (JIS)", "jis_b4_257x364mm", 2570, 3640},
    {13, "B5 (JIS)", "jis_b5_182x257mm", 1820, 2570},
    {14, "Folio", "na_foolscap_8.5x13in", 2159, 3302},
    {16, "10x14", "na_10x14_10x14in", 2540, 3556},
    {17, "11x17", "na_ledger_11x17in", 2794, 4318},
    {18, "Note", "na_letter_8.5x11in", 2159, 2794},
    {19, "Envelope #9", "na_number-9_3.875x8.875in", 984, 2254},
    {20, "Envelope #10", "na_number-10_4.125x9.5in", 1048, 2413},
    {21, "Envelope #11", "na_number-11_4.5x10.375in", 1143, 2635},
    {22, "Envelope #12", "na_number-12_4.75x11in", 1207, 2794},
    {23, "Envelope #14", "na_number-14_5x11.5in", 1270, 2921},
    {27, "Envelope DL", "iso_dl_110x220mm", 1100, 2200},
    {28, "Envelope C5", "iso_c5_162x229mm", 1620, 2290},
    {29, "Envelope C3", "iso_c3_324x458mm", 3240, 4580},
    {30, "Envelope C4", "iso_c4_229x324mm", 2290, 3240},
    {31, "Envelope C6", "iso_c6_114x162mm", 1140, 1620},
    {32, "Envelope C65", "iso_c6c5_114x229mm", 1140, 2290},
    {33, "Envelope B4", "iso_b4_250x353mm", 2500, 3530},
    {34, "Envelope B5", "iso_b5_176x250mm", 1760, 2500},
    {35, "Envelope B6", "iso_b6_125x176mm", 1250, 1760},
    {36, "Envelope Italy", "om_italian_110x230mm", 1100, 2300},
    {37, "Envelope Monarch", "na_monarch_3.875x7.5in", 984, 1905},
    {38, "Envelope Personal", "na_personal_3.625x6.5in", 921, 1651},
    {42, "B4 (ISO)", "iso_b4_250x353mm", 2500, 3530},
    {43, "Japanese Postcard", "jpn_hagaki_100x148mm", 1000, 1480},
    {66, "A2", "iso_a2_420x594mm", 4200, 5940},
    {70, "A6", "iso_a6_105x148mm", 1050, 1480},
};

}  // namespace

const std::vector<TFormatPapier>& DonnerFormatsPapier() { return kFormats; }

std::optional<TFormatPapier> DonnerFormatPapier(int16_t code) {
  // For a code in a gap, lower_bound stops at the next row: 15 lands on 16, so the code is
  // compared again before the row is returned.
  auto it = std::lower_bound(kFormats.begin(), kFormats.end(), code,
                             [](const TFormatPapier& f, int16_t c) { return f.code < c; });
  if (it == kFormats.end() || it->code != code) return std::nullopt;
  return *it;
}

std::optional<TFormatPapier> DonnerFormatPapierMedia(const std::string& nomMedia) {
  for (const TFormatPapier& f : kFormats)
    if (nomMedia == f.nomMedia) return f;
  return std::nullopt;
}

int16_t DonnerCodePapierTaille(int32_t largeur, int32_t longueur) {
  // 10 tenths are 1 mm, bounds included: 2105 x 2965 is A4, 5 off on both sides, and 2970 x 2100
  // is A4 too by the swapped test.
  auto proche = [](int32_t a, int32_t b) { return std::abs(a - b) <= 10; };
  for (const TFormatPapier& f : kFormats) {
    if ((proche(f.largeur, largeur) && proche(f.longueur, longueur)) ||
        (proche(f.largeur, longueur) && proche(f.longueur, largeur)))
      return f.code;
  }
  return 0;
}

}  // namespace korvale
