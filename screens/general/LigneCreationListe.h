#pragma once
// LigneCreationListe: the title cells and the creation row of the screens' lists drawn as one band across every
// column: white, its text (UTF-8) in bold navy 20 pixels from the band's left, 8 points with the
// screens' large-font setting, else 7. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/lists/LumStringList.h"

namespace korvale {

// A title cell: its text (UTF-8) in bold black, centred.
void PeindreTitreListe(TLumStringList* liste, const TRect& r, const std::string& texte);
// The part of the band that cell (`col`, `row`) of rectangle `r` shows.
void PeindreLigneCreation(TLumStringList* liste, int32_t col, int32_t row, const TRect& r, const std::string& texte);

struct TOptionsColonnesTexte;
// A creation line that needs no typing: `options` paint it with `texte` (UTF-8) and a click on
// it runs `creer` (which makes the records and selects them), the list entering no edit.
void PreparerLigneCreationImmediate(TOptionsColonnesTexte& options, TLumStringList& liste, std::string texte,
                                    std::function<void()> creer);
// `creer` run for each student (true: made, its record number in `cree`): the numbers made,
// sorted; `toutes` tells whether none was refused.
std::vector<uint32_t> CreerPourChaqueEleve(const std::vector<uint32_t>& eleves,
                                           const std::function<bool(uint32_t eleve, uint32_t& cree)>& creer, bool& toutes);
// The creation line offered (two title rows) or withdrawn (one).
void OffrirLigneCreation(TLumStringList& liste, bool offerte);

}  // namespace korvale
