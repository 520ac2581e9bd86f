#pragma once
// Key comparers with a text form: a comparer whose order is that of a text made from each field
// alone (a decoding, say). A caller that orders many records by it makes each record's text once
// (`traduire`, with the comparer's width) and orders the texts (`comparer`: -1, 0 or 1, as the
// comparer on the fields), rather than making both texts at every comparison.

#include <cstdint>
#include <string>

#include "foundation/system/ComparateursCles.h"

namespace korvale {

struct TComparateurTraduit {
  void (*traduire)(const void* champ, int32_t longueur, std::string& texte) = nullptr;
  int32_t (*comparer)(const std::string& premier, const std::string& second) = nullptr;
};

// Makes `traduit` known as the text form of `comparer`. During the start-up of the process only
// (static initialisation), before any thread reads them.
void EnregistrerComparateurTraduit(TComparateurCle comparer, TComparateurTraduit traduit);
// The text form of `comparer`, or nullptr when it has none.
const TComparateurTraduit* DonnerComparateurTraduit(TComparateurCle comparer);

}  // namespace korvale
