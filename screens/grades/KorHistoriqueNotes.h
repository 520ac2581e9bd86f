// KorHistoriqueNotes: what the grade history page, its settings dialog and the archived averages
// purge page compute without a window.
//
// - Year colours: 25 colours indexed by a column year's age (the current school year's first
//   calendar year minus the column's). An age of 25 or more wraps round (modulo 25); a year later
//   than the current one (negative age) takes the colour of age 0.
// - The value lists show each entity over two list rows: with one fixed row list row R shows
//   entity (R + 1) div 2, with two fixed rows (the student modes) R div 2.
// - The charts draw one bar per year, 20 pixels wide under 7 years, 140 div n from 7 on.
// - The years combo of the settings offers, with N archived years, the counts N + 1 down to 2;
//   item i (from 0) stands for N + 1 - i.
// - Display orders of the subject families (their `Rang`): moving one down or up shifts those
//   it passes by one; ranks -1 (0xFFFFFFFF, none) and 0 never move.
// - The purge list: the archived years of the history (fathers), and each named class with
//   archived averages, in the class table's name order, with its own archived years. Deleting a
//   class-and-year cell purges that class's records of that year from the history.
// Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/ui/Graphics.h"

namespace korvale {

inline constexpr int32_t NombreCouleursAnnees = 25;
TColor CouleurAnnee(int32_t anneeCourante, int32_t annee);

int32_t EntiteDeLigneHistorique(int32_t ligne, int32_t lignesFixes);
int32_t LargeurBarreHistorique(int32_t nombreAnnees);

// Opened in a display tab (1, 12 or 13) the page follows that tab's side list: a selection is
// present with the groups' or the students' list (kinds 4 and 5) or when the side list has a
// selected element; the page then shows the student mode, else the class mode.
struct TContexteOngletHistorique {
  bool SelectionPresente = false;
  uint8_t Mode = 0;
};
TContexteOngletHistorique ContexteOngletHistorique(uint8_t genreListeAnnexe, int32_t elementsSelectionnes);
// In a display tab, whether the side list of that kind is refreshed through the docked student
// selection list (the classes' list in tabs 1 and 12, also the groups' there; the classes' in
// tab 13) rather than by refilling the current screen's student list.
bool OngletSuitListeElevesSelection(bool ongletConseil, uint8_t genreListeAnnexe);

// The years combo: its item texts, the item of a stored count, the count of an item.
std::vector<std::string> ItemsComboAnnees(int32_t anneesArchivees);
int32_t ItemComboAnnees(int32_t anneesArchivees, int32_t compte);
int32_t CompteItemComboAnnees(int32_t nombreItems, int32_t item);
// The last `nombre` of ascending years (all when `nombre` is 0 or more than there are).
std::vector<int32_t> GarderDernieresAnnees(std::vector<int32_t> annees, int32_t nombre);

// `sup` (above `inf` in the destination list) goes down to the rank of `inf`.
void DescendreRangMetaMatiere(uint32_t inf, uint32_t sup);
// `inf` (under `sup`) goes up to the rank of `sup`.
void MonterRangMetaMatiere(uint32_t inf, uint32_t sup);

struct TClassePurge {
  uint32_t PositionClasse = 0;  // in the class table's name order
  uint32_t Classe = 0;
  std::string NomClasse;  // Windows-1252, 30 characters at most
  std::vector<int32_t> AnneesClasse;
};
struct TListePurge {
  std::vector<int32_t> AnneesArchivees;            // ascending
  std::map<uint32_t, TClassePurge> Classes;         // by `PositionClasse`
  bool ContientAnnee(uint32_t position, int32_t annee) const;
};
TListePurge ConstruireListePurge();
// Purges each (class, year) cell from the history; answers the number of cells purged.
int32_t PurgerCellulesHistorique(const std::vector<std::pair<uint32_t, int32_t>>& cellules);

}  // namespace korvale
