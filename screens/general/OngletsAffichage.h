// OngletsAffichage: the main screen's display tabs and side lists. The screens never call a
// display directly: they go through two dispatch tables that the host window fills (each entry's
// operations and list control), and these routines switch, refresh and re-lay out the current
// display and side list.
//
// - Tabs 1 to 13 (`OngletsAffichage`, entry 0 never called), side-list kinds 1 to 9
//   (`ListesAnnexes`, kind 2 teachers, 3 classes, 5 students), sub-displays 0 to 2 of tab 5.
// - An entry's `Activer` records the tab and its value (`OngletCourant`, `Valeur`): that is the
//   host's job, as the main window's.
// - A number outside the tables, or an entry whose operations the host left empty, is never
//   called: activating it changes nothing, and an empty operation of a current entry is skipped.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/system/ListeNumeros.h"
#include "toolkit/ui/Forms.h"
#include "ui/lists/LumSortedStringList.h"

namespace korvale {

struct TOngletAffichage {
  int32_t Valeur = 0;
  TColor CouleurTitre = clBtnFace;
  std::function<void(TCustomForm* FenetrePrincipale, int32_t Valeur)> Activer;
  std::function<void()> Desactiver;
  std::function<void(uint8_t Parametre)> Actualiser;
  std::function<void()> Retailler;
};

struct TListeAnnexe {
  TLumSortedStringList* Liste = nullptr;
  TListeNumeros Selection;
  std::function<void(TWinControl* Parent, uint8_t Parametre)> Activer;
  std::function<int32_t()> Actualiser;
  std::function<void()> Desactiver;
  std::function<void(TListeNumeros&)> SauverSelection, RestaurerSelection;
};

inline constexpr uint8_t NombreOngletsAffichage = 14, NombreListesAnnexes = 10, NombreSousOnglets = 3;
extern TOngletAffichage OngletsAffichage[NombreOngletsAffichage];
extern uint8_t OngletCourant;
extern TListeAnnexe ListesAnnexes[NombreListesAnnexes];
extern uint8_t GenreListeAnnexe;
// The records selected in side list `genre`, in the order selected.
std::vector<uint32_t> DonnerSelectionListeAnnexe(uint8_t genre);
extern TOngletAffichage SousOngletsAffichage[NombreSousOnglets];
extern bool SousOngletActif;
extern uint8_t SousOngletCourant;

// Ends the in-place entry (validated), then refreshes the current side list (when asked and one
// is current: its answer) or the current tab; else answers whether an entry was ended.
int32_t ActualiserOngletCourant(bool AvecListeAnnexe, uint8_t Parametre);
void RetaillerOngletCourant();
void ActiverOnglet(uint8_t Onglet, int32_t Valeur, bool Forcer);
int32_t AfficherListeAnnexe(uint8_t Genre, TWinControl* Parent, uint8_t Parametre);
inline int32_t MasquerListeAnnexe() { return AfficherListeAnnexe(0, nullptr, 0); }
void ActualiserSousOngletCourant();
// Fixed rows (and row count) and editing options of a list according to the current display.
void PreparerListeSelonAffichage(TLumSortedStringList& Liste);
void PreparerListeSansEdition(TLumSortedStringList& Liste);
// Empties both tables and the current numbers (the host's end, and tests).
void ReinitialiserOngletsAffichage();

}  // namespace korvale
