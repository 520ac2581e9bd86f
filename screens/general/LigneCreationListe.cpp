/*
 * Paints the title cells and the creation band of a list, and sets up the creation line as a row
 * that acts on a click. `PreparerLigneCreationImmediate` installs the painter and the click
 * handler, while `OffrirLigneCreation` shows or hides the row they serve.
 */
#include "screens/general/LigneCreationListe.h"

#include <algorithm>

#include "screens/general/EcnParametreEtablissement.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/lists/ColonnesTexte.h"

namespace korvale {

void PeindreTitreListe(TLumStringList* liste, const TRect& r, const std::string& texte) {
  TCanvas& c = liste->Canvas();
  c.Font.Style = fsBold;
  c.Font.Color = clBlack;
  DessinerTexteCellule(c, r, 2, 2, texte, DT_CENTER | DT_SINGLELINE);
}

void PeindreLigneCreation(TLumStringList* liste, int32_t col, int32_t row, const TRect& r, const std::string& texte) {
  TCanvas& c = liste->Canvas();
  // The band runs from the first to the last column, so each cell paints its own part of the same
  // drawing and the text can cross cell borders.
  const TRect bande = EtendueCellules(*liste, col, row, r, 0, liste->ColCount() - 1, row, row);
  PeindreSurEtendue(c, r, bande, [&](const TRect& e) {
    c.Brush.Color = clWhite;
    c.FillRect(e);
    c.Font.Style = fsBold;
    c.Font.Color = clNavy;
    c.Font.SetSize(GrandePoliceEcrans ? 8 : 7);
    TRect t{e.Left + 20, e.Top, e.Right, e.Bottom};
    // A cell that ends before the text does leaves it to the next cells, which draw the band
    // from its start again: a narrow first column shows no text cut at its edge.
    if (r.Right < e.Right && r.Right + 1 < t.Left + c.TextWidth(texte)) return;
    DessinerTexteDansRect(c, t, texte, DT_LEFT | DT_VCENTER);
  }, true);
}

void PreparerLigneCreationImmediate(TOptionsColonnesTexte& options, TLumStringList& liste, std::string texte,
                                    std::function<void()> creer) {
  // The text is moved into the painter, which outlives this call. Whatever `creer` captures must
  // likewise live as long as the list's handler.
  options.PeintreCreation = [texte = std::move(texte)](TLumStringList* l, int32_t col, int32_t row, TRect& r,
                                                        TListLumDrawState) { PeindreLigneCreation(l, col, row, r, texte); };
  liste.SurRequeteCreation = [creer = std::move(creer)](TLumCustomAbstractList*, TListCoord) {
    creer();
    return false;
  };
}

std::vector<uint32_t> CreerPourChaqueEleve(const std::vector<uint32_t>& eleves,
                                           const std::function<bool(uint32_t eleve, uint32_t& cree)>& creer, bool& toutes) {
  std::vector<uint32_t> creees;
  toutes = true;
  // A refusal does not stop the loop: the remaining students are still handled, and only `toutes`
  // records it. With no student the result is empty and `toutes` stays true.
  for (uint32_t eleve : eleves) {
    uint32_t cree = 0;
    if (creer(eleve, cree))
      creees.push_back(cree);
    else
      toutes = false;
  }
  std::sort(creees.begin(), creees.end());
  return creees;
}

void OffrirLigneCreation(TLumStringList& liste, bool offerte) {
  const TLumOptions o = liste.LumOptions();
  liste.SetLumOptions(offerte ? TLumOptions(o | AvecCreation) : TLumOptions(o & ~AvecCreation));
  // Rows are raised before the fixed rows are set, leaving at least one ordinary row: 3 for 2
  // fixed, 2 for 1. A longer list keeps its count.
  liste.SetRowCount(std::max(liste.RowCount(), offerte ? 3 : 2));
  liste.SetFixedRows(offerte ? 2 : 1);
}

}  // namespace korvale
