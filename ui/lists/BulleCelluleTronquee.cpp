/*
 * Decides, at each mouse move, whether the cell under the pointer needs a hint, and shows or
 * cancels it. The four entry points differ only in the list class they accept and the callback
 * form; they resolve the Sender to a `TLumStringList` and end in `Bulle`. The file-level pair of
 * last hinted position and row lets repeated moves inside one cell skip the callback and the
 * measure.
 */
#include "ui/lists/BulleCelluleTronquee.h"

#include "foundation/objects/ExceptionsExecution.h"
#include "toolkit/ui/Forms.h"
#include "ui/lists/LumSortedStringList.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

namespace {

// The last hinted cell, shared by every list (0: none).
int32_t positionBulle = 0, ligneBulle = 0;

int32_t Bulle(TLumStringList& liste, int32_t x, int32_t y, const TMethodeBulleCellule& rappel) {
  const TListCoord c = liste.CalculerCelluleDePoint(x, y, liste.CalculerInfosDessin());
  const int32_t position = c.X + 1;
  // With 2 fixed rows, grid row 2 gives data row 1 and title row 1 gives 0, which the test below
  // rejects.
  const int32_t ligne = c.Y - liste.FixedRows() + 1;
  if (liste.ShowHint && c.X >= 0 && c.Y >= 0 && ligne > 0) {
    if (position == positionBulle && ligne == ligneBulle) return ligne;
    std::string nom;
    rappel(position, ligne, nom);
    TCanvas& canevas = liste.Canvas();
    // `TextWidth` measures in the canvas's current font, which an earlier painting may have
    // changed.
    canevas.Font = liste.Font();
    if (canevas.TextWidth(liste.Hint) > liste.DonnerLargeurColonneParNom(nom) - 4) {
      Application().ActivateHint(Screen().CursorPos());
      positionBulle = position;
      ligneBulle = ligne;
      return ligne;
    }
  }
  liste.Hint.clear();
  Application().CancelHint();
  // Positions and rows count from 1, so 0 matches no cell and the next move asks the callback
  // again.
  positionBulle = ligneBulle = 0;
  return 0;
}

TLumStringList& Liste(TComponent* c) {
  if (auto* l = dynamic_cast<TLumStringList*>(c)) return *l;
  throw EInvalidCast("Transtypage de classe invalide");
}

TLumStringList& ListeTriee(TComponent* c) {
  if (auto* l = dynamic_cast<TLumSortedStringList*>(c)) return *l->Liste();
  throw EInvalidCast("Transtypage de classe invalide");
}

}  // namespace

int32_t AfficherBulleCelluleTronquee(TComponent* liste, int32_t x, int32_t y, TProcBulleCellule rappel) {
  return Bulle(Liste(liste), x, y, rappel);
}

int32_t AfficherBulleCelluleTronqueeParMethode(TComponent* liste, int32_t x, int32_t y, TMethodeBulleCellule rappel) {
  return Bulle(Liste(liste), x, y, rappel);
}

int32_t AfficherBulleCelluleTronqueeListeTriee(TComponent* liste, int32_t x, int32_t y, TProcBulleCellule rappel) {
  return Bulle(ListeTriee(liste), x, y, rappel);
}

int32_t AfficherBulleCelluleTronqueeListeTrieeParMethode(TComponent* liste, int32_t x, int32_t y,
                                                         TMethodeBulleCellule rappel) {
  return Bulle(ListeTriee(liste), x, y, rappel);
}

}  // namespace korvale
