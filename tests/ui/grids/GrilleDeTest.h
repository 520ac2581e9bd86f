// A form holding one cell grid whose layout gives cells of 40 x 20 pixels, and pixel reading.
#pragma once

#include <string>
#include <vector>

#include "toolkit/ui/SessionHeadless.h"
#include "ui/grids/CadreLibelles.h"
#include "ui/grids/Grille.h"

namespace korvale::essai {

// With the defaults (6 x 20 cells, 6 x 6 visible, frames 30 and 41 pixels, bevel 1), a grid of
// 293 x 167 leaves the scroll box 257 x 120: 6 columns of 40 beside the vertical bar, 6 rows of 20.
struct FicheGrille {
  TForm* f;
  TCustomGrille* g;
  int layouts = 0;

  // Counts its complete layouts.
  class TGrilleComptee : public TCustomGrille {
   public:
    TGrilleComptee(TComponent* o, int* n) : TCustomGrille(o), n_(n) {}
    void ApresDisposition() override {
      if (n_) ++*n_;
    }
    int* n_;
  };

  explicit FicheGrille(int32_t largeur = 293, int32_t hauteur = 167) {
    f = new TForm(&Application());
    f->SetName("FicheGrille");
    f->SetBorderStyle(bsNone);
    f->SetBounds(20, 20, largeur + 40, hauteur + 40);
    f->SetColor(clWhite);
    g = new TGrilleComptee(f, &layouts);
    g->SetName("Grille");
    g->SetParent(f);
    g->SetBounds(0, 0, largeur, hauteur);
  }

  // The screen point of a point of a control's client area.
  TPoint Ecran(TControl* c, int32_t x, int32_t y) const { return c->ClientToScreen({x, y}); }
};

// The form's image, read in the client coordinates of any control on it.
struct ImageFiche {
  TBitmap img;
  TCustomForm* f;
  ImageFiche(TSessionHeadless& s, TCustomForm& fiche) : img(s.render(fiche)), f(&fiche) {}
  TColor operator()(TControl* c, int32_t x, int32_t y) {
    TPoint o = c->ClientToScreen({x, y});
    return img.Canvas().GetPixel(o.X - f->Left(), o.Y - f->Top());
  }
};

}  // namespace korvale::essai
