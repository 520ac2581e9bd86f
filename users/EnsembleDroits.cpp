/*
 * Lists the element numbers of the named rights and renumbers the rights sets of older users
 * files. Versions 5 and 6 each have a table of rules, which one loop applies to the set element by
 * element. An old element that no rule covers is dropped, as 49 is in version 5.
 */
#include "users/EnsembleDroits.h"

namespace korvale {

namespace {

constexpr uint8_t ElementsDroits[] = {
#define KORVALE_ELEMENT_DROIT(nom, element) element,
    KORVALE_DROITS_AVANT_SEMAINES(KORVALE_ELEMENT_DROIT)
    KORVALE_DROITS_APRES_SEMAINES(KORVALE_ELEMENT_DROIT)
#undef KORVALE_ELEMENT_DROIT
};

// One rule of an old numbering: old elements [de, a] become vers + (e - de), plus the extras.
struct TRegleConversion {
  uint8_t De, A, Vers;
  // 0 means no extra, so element 0 cannot be given as one.
  std::array<uint8_t, 2> Plus;
};

// Old 8 gives 8, 95 and 114; old 107 lies in the range 100 to 114 and gives 120 + 7 = 127.
constexpr TRegleConversion ReglesVersion5[] = {
    {1, 1, 1, {90, 114}},     {2, 7, 2, {}},       {8, 8, 8, {95, 114}},  {9, 13, 9, {}},
    {14, 14, 14, {98, 114}},  {15, 42, 15, {}},    {43, 43, 112, {}},     {44, 48, 43, {}},
    {50, 50, 90, {114, 0}},   {51, 71, 91, {}},    {100, 114, 120, {}},   {120, 120, 140, {}},
};

constexpr TRegleConversion ReglesVersion6[] = {
    {1, 1, 1, {90, 114}},    {2, 7, 2, {}},          {8, 8, 8, {95, 114}},   {9, 10, 9, {}},
    {11, 11, 11, {96, 0}},   {12, 13, 12, {}},       {14, 14, 14, {98, 114}}, {15, 51, 15, {}},
    {60, 60, 90, {114, 0}},  {61, 61, 61, {91, 114}}, {62, 62, 92, {}},       {63, 63, 61, {93, 114}},
    {64, 64, 94, {}},        {65, 65, 95, {114, 0}}, {66, 67, 96, {}},       {68, 68, 98, {114, 0}},
    {69, 69, 99, {}},        {70, 70, 54, {100, 114}}, {71, 72, 101, {}},    {73, 73, 56, {103, 114}},
    {74, 74, 57, {104, 114}}, {75, 75, 55, {105, 114}}, {76, 76, 106, {}},   {77, 77, 60, {107, 114}},
    {78, 79, 108, {}},       {80, 80, 58, {110, 114}}, {81, 83, 111, {}},    {100, 114, 120, {}},
    {120, 120, 140, {}},
};

void Convertir(std::span<const TRegleConversion> regles, TypeEnsembleDroits& ensemble) {
  // Built apart from the old set because the numberings overlap: in version 5, 43 goes to 112 and
  // 44 goes to 43, so a change made in place could take a new 43 for an old one.
  TypeEnsembleDroits nouveau{};
  for (const TRegleConversion& r : regles)
    for (int32_t e = r.De; e <= r.A; ++e) {
      if (!EstDroitDansEnsemble(ensemble, static_cast<uint8_t>(e))) continue;
      AjouterDroitEnsemble(nouveau, static_cast<uint8_t>(r.Vers + (e - r.De)));
      for (uint8_t plus : r.Plus)
        if (plus != 0) AjouterDroitEnsemble(nouveau, plus);
    }
  ensemble = nouveau;
}

}  // namespace

std::span<const uint8_t> DonnerElementsDroits() { return ElementsDroits; }

void ConvertirDroitsAnciensFichiers(int32_t version, TypeEnsembleDroits& ensemble) {
  if (version >= 1 && version <= 4) {
    ensemble = TypeEnsembleDroits{};
    AjouterIntervalleDroits(ensemble, 1, 255);
  } else if (version == 5) {
    Convertir(ReglesVersion5, ensemble);
  } else if (version == 6) {
    Convertir(ReglesVersion6, ensemble);
  }
}

}  // namespace korvale
