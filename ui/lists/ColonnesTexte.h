// ColonnesTexte: the one text-column helper of the screens' lists. A list's columns are declared
// from a column table (name, width, title key) and painted from a display manager
// (GestionAffichageListe.h): titles from `DonnerTitreColonne` (the title key's text when the
// manager gives none), cells from `DonnerTexteCelluleAPosition` (data row N is sort position N).
// On a sorted list the sort cursors drive the manager: a cursor moved sets `ColonneTri1` /
// `ColonneTri2` and sorts again; a masked column (a password's) shows a fixed mask, never asks the
// manager for its text (only whether the cell holds one: an empty value stays an empty cell), and a
// cursor put on it sorts nothing. Creation painters and editors are
// optional.
// Manager texts are Windows-1252; the painters convert them. The manager must outlive the list's
// painting (the screen owns both). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/lists/GestionAffichageListe.h"
#include "ui/lists/LumSortedStringList.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

struct TColonneTexte {
  std::string Nom;
  int32_t Largeur = 0;
  std::string CleTitre;      // translation key of the title
  std::string TitreDefaut;   // UTF-8, when the dictionary has no text for the key
  bool Masquee = false;      // cells show `MasqueColonneTexte`, the column is never a sort column
  uint16_t AlignementTitre = 0, AlignementCellule = 0;   // DT_LEFT (0), DT_CENTER or DT_RIGHT
  std::string TitreCourt{};  // UTF-8, shown in place of the title where the column is narrower than it
};

// What a masked column's cells show (a password column: never its text).
inline constexpr const char* MasqueColonneTexte = "********";

struct TOptionsColonnesTexte {
  TPeintreColonne PeintreCreation;
  TEditeurColonne Editeur;
  int32_t Marge = 3, MargeHaut = 2;
  // Font and brush of a title or of a cell (data row from 1) before its text is drawn.
  std::function<void(TCanvas& canvas)> PreparerTitre;
  std::function<void(TCanvas& canvas, const std::string& colonne, uint32_t position)> PreparerCellule;
  // A cell text holding '\n' shows one line per band of the list's default row height (a row as
  // high as its lines); `PreparerLigne` sets the font of each line (from 0) after `PreparerCellule`.
  std::function<void(TCanvas& canvas, const std::string& colonne, uint32_t position, uint32_t ligne)> PreparerLigne;
  // Draws a cell in place of its text when it answers true (a picture), after `PreparerCellule`.
  std::function<bool(TCanvas& canvas, const std::string& colonne, uint32_t position, const TRect& r)> DessinerCellule;
  // Paints every title cell (all title rows) in place of the title text, after `PreparerTitre`.
  std::function<void(TLumStringList& liste, const std::string& colonne, int32_t col, int32_t row, const TRect& r)>
      PeindreTitre;
};

void DeclarerColonnesTexte(TLumStringList& liste, TGestionAffichageListe& gestion,
                           const std::vector<TColonneTexte>& colonnes, const TOptionsColonnesTexte& options = {});
// The same on the inner list; the sort cursors then sort the manager's rows.
void DeclarerColonnesTexte(TLumSortedStringList& liste, TGestionAffichageListe& gestion,
                           const std::vector<TColonneTexte>& colonnes, const TOptionsColonnesTexte& options = {});
// The extent of the cells of grid columns `col0`..`col1` and rows `row0`..`row1` (grid lines
// between them included), from the rectangle `r` of cell (`col`, `row`) inside it, whether or not
// those cells are scrolled into view: the place of a merged title cell.
TRect EtendueCellules(const TLumCustomAbstractList& liste, int32_t col, int32_t row, const TRect& r, int32_t col0,
                      int32_t col1, int32_t row0, int32_t row1);
// One picture over several cells: each cell draws it whole, clipped to itself and the grid lines
// after it (but the last's), so the picture is the same whichever cells are repainted. With
// `depuisDebut` a cell draws from the start of the span, over what the cells before it left
// (their lines included); without, never outside itself (a span scrolled under fixed columns).
void PeindreSurEtendue(TCanvas& canvas, const TRect& r, const TRect& etendue, const std::function<void(const TRect&)>& dessiner,
                       bool depuisDebut = false);
// A title cell of a named-column list painted over its span (`CalculerRectGroupeTitre`: the title
// group of its row, else every title row when its column is in no group), from the span's start so
// that no grid line shows inside it.
void PeindreTitreSurEtendue(TLumStringList& liste, const std::string& nom, int32_t col, int32_t row, const TRect& r,
                            const std::function<void(const TRect&)>& dessiner);

// The list's row count from the manager's (fixed rows kept), after a fill.
void ActualiserLignesTexte(TLumStringList& liste, const TGestionAffichageListe& gestion);

}  // namespace korvale
