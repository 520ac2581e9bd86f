/*
 * Lays out one drawing target at a time, the open print job, a PDF metafile page or a preview
 * bitmap, and scales printer pixel coordinates to it. Setters, the image, the frame and a new PDF
 * page lead to Disposer, which chooses sortie_ and computes echelle_. Drawing calls pass through
 * Preparer, which runs a deferred layout, finds the canvas and copies the tools; a scope guard
 * then scales the cairo context for that one call.
 */
#include "toolkit/print/LumCanvasDestination.h"

#include "toolkit/print/LumPrinter.h"
#include "toolkit/print/PagesParFeuille.h"
#include "toolkit/ui/Forms.h"

#include <cairo.h>

#include <cmath>

namespace korvale {

TLumCanvasDestination::TLumCanvasDestination(TComponent* proprietaire) : TComponent(proprietaire) {}

TLumCanvasDestination::~TLumCanvasDestination() {
  canevasPdf_.reset();
  pagePdf_.reset();
}

void TLumCanvasDestination::Changer(bool& champ, bool v) {
  if (champ == v) return;
  champ = v;
  Disposer();
}

void TLumCanvasDestination::SetAvecZoom(bool v) { Changer(avecZoom_, v); }
void TLumCanvasDestination::SetPleinePage(bool v) { Changer(pleinePage_, v); }
void TLumCanvasDestination::SetSurPdf(bool v) { Changer(surPdf_, v); }
void TLumCanvasDestination::SetSurImprimante(bool v) { Changer(surImprimante_, v); }
void TLumCanvasDestination::SetSurEmail(bool v) { Changer(surEmail_, v); }

void TLumCanvasDestination::SetZoom(int32_t v) {
  if (zoom_ == v) return;
  zoom_ = v;
  Disposer();
}

void TLumCanvasDestination::DefinirImage(TImage* image) {
  image_ = image;
  Disposer();
}

void TLumCanvasDestination::DefinirCadre(TControl* cadre) {
  cadre_ = cadre;
  if (image_) Disposer();
}

void TLumCanvasDestination::CreerPagePdf(int32_t largeur, int32_t hauteur) {
  canevasPdf_.reset();
  pagePdf_ = std::make_unique<TMetafile>(largeur, hauteur);
  canevasPdf_ = std::make_unique<TMetafileCanvas>(*pagePdf_);
  // Printer output outranks PDF output, so the new page needs a layout only when PDF is the
  // effective target; that layout is what moves sortie_ to it.
  if (surPdf_ && !surImprimante_) Disposer();
}

TCanvas* TLumCanvasDestination::Canevas() const {
  switch (sortie_) {
    case TSortie::Imprimante: {
      TLumPrinter* imprimante = LumPrinter();
      return imprimante && imprimante->Imprime() ? &imprimante->DonnerCanevas() : nullptr;
    }
    case TSortie::Pdf:
      return canevasPdf_.get();
    case TSortie::Image:
      return canevas_;
  }
  return nullptr;
}

void TLumCanvasDestination::Placer(int32_t w, int32_t h) {
  image_->SetBounds(0, 0, w, h);
  // A tiny frame can yield a negative size: a fit of 0 percent less 1 gives -1 percent of the
  // page.
  image_->Picture().SetGraphic(std::make_unique<TBitmap>(std::max(0, w), std::max(0, h)));
  // This pointer belongs to the bitmap just installed, so it has to be fetched again whenever
  // SetGraphic replaces the bitmap.
  canevas_ = &image_->Picture().Bitmap()->Canvas();
  canevas_->FillRect(Rect(0, 0, w, h));
  image_->PictureChanged();
}

void TLumCanvasDestination::Disposer() {
  TLumPrinter* imprimante = LumPrinter();
  if (imprimante && imprimante->Imprime()) {
    differee_ = true;
    return;
  }
  differee_ = false;
  ++dispositions_;
  if (surImprimante_) {
    sortie_ = TSortie::Imprimante;
    echelle_ = 100;
    return;
  }
  if (surPdf_) {
    if (canevasPdf_) sortie_ = TSortie::Pdf;
    echelle_ = 100;
    return;
  }
  if (!image_) return;
  sortie_ = TSortie::Image;
  int32_t w = image_->Width(), h = image_->Height();
  TCapacitesPeripherique c;
  uint8_t orientation = 0;
  if (imprimante) {
    try {
      c = imprimante->DonnerCapacites();
      orientation = imprimante->DonnerOrientation();
    } catch (const ELumPrinter&) {
      c = {};
    }
  }
  if (!cadre_ || c.resolutionX <= 0) {
    echelle_ = 100;
    zoom_ = 100;
    Placer(w, h);
    return;
  }
  // Printer pixels per 100 preview pixels, the preview being 110 percent of real size. At 480 dpi
  // with PixelsPerInch at 96 this is 550, so a printable width of 3960 becomes 720.
  echelle_ = MulDiv(c.resolutionX, 110, PixelsPerInch);
  const int32_t pw = MulDiv(c.largeurImprimable, 100, echelle_);
  const int32_t ph = MulDiv(c.hauteurImprimable, 100, echelle_);
  const int32_t fw = cadre_->Width(), fh = cadre_->Height();
  // Both sides reduced to f - 1 percent of the page.
  auto reduire = [&](int32_t f) {
    w = MulDiv(pw, f - 1, 100);
    h = MulDiv(ph, f - 1, 100);
  };
  if (avecZoom_) {
    w = MulDiv(pw, zoom_, 100);
    h = MulDiv(ph, zoom_, 100);
  } else {
    // Landscape fits the height first and then the width, portrait the other way round.
    const bool paysage = orientation == 1;
    const int32_t cadre1 = paysage ? fh : fw, page1 = paysage ? ph : pw, cadre2 = paysage ? fw : fh;
    const int32_t barre = GetSystemMetrics(paysage ? SM_CYHSCROLL : SM_CXVSCROLL);
    w = pw;
    h = ph;
    // A frame of 400 for a page of 800 gives 50, then 49 percent, or 392 pixels, which leaves a
    // small gap.
    if (cadre1 < page1) reduire(MulDiv(cadre1, 100, page1));
    const int32_t cote2 = paysage ? w : h;
    if (pleinePage_ && cadre2 < cote2) {
      const int32_t e = MulDiv(cadre2, 100, cote2);
      w = MulDiv(w, e - 1, 100);
      h = MulDiv(h, e - 1, 100);
    } else if (cadre2 < cote2) {
      // The second side overflows and needs a scroll bar, so the first side is fitted again from
      // the full page less the bar: frame 417, bar 17 and page 800 give 392.
      reduire(MulDiv(cadre1 - barre, 100, page1));
    }
  }
  // The fit is folded into the scale here: 3960 printer pixels over a width of 660 give 600, and
  // drawing then scales by 100/600.
  if (!avecZoom_ && w > 0) echelle_ = MulDiv(c.largeurImprimable, 100, w);
  Placer(w, h);
}

int32_t TLumCanvasDestination::ZoomEffectif() const {
  return !avecZoom_ || sortie_ != TSortie::Image ? 100 : zoom_;
}

TCanvas* TLumCanvasDestination::Preparer(bool avecOutils) {
  // While the job that caused the deferral is still open, Disposer just defers again and the
  // former target stays in use.
  if (differee_) Disposer();
  TCanvas* c = Canevas();
  if (!c) return nullptr;
  c->Font = Police;
  if (avecOutils) {
    c->Brush = Brosse;
    c->Pen = Stylo;
  }
  return c;
}

// Draws in printer pixels on the destination's scale: z / Echelle.
namespace {

struct TEchelleDestination {
  cairo_t* cr;
  TEchelleDestination(TCanvas& c, int32_t echelle, int32_t z) : cr(c.Handle()) {
    cairo_save(cr);
    // A zoom of 50 on a scale of 550 maps 550 printer pixels to 50 canvas pixels; a scale of zero
    // or less is skipped so nothing divides by zero.
    if (echelle > 0) cairo_scale(cr, double(z) / echelle, double(z) / echelle);
  }
  ~TEchelleDestination() { cairo_restore(cr); }
};

}  // namespace

void TLumCanvasDestination::EcrireTexte(int32_t x, int32_t y, const std::string& texte) {
  TCanvas* c = Preparer(true);
  if (!c) return;
  TEchelleDestination echelle(*c, echelle_, ZoomEffectif());
  // A PDF page takes a cell height as a character height of 87 percent of it.
  if (sortie_ == TSortie::Pdf && c->Font.Height > 0) c->Font.Height = -static_cast<int32_t>(std::lround(0.87 * c->Font.Height));
  c->TextOut(x, y, texte);
  // On a PDF page a height of 100 was sent as -87; the canvas gets the plain setting back once the
  // text is out.
  c->Font.Height = Police.Height;
}

void TLumCanvasDestination::RemplirRect(const TRect& rect) {
  TCanvas* c = Preparer(true);
  if (!c) return;
  TEchelleDestination echelle(*c, echelle_, ZoomEffectif());
  c->FillRect(rect);
}

// Answers 0 when there is no canvas, for instance for printer output between jobs.
int32_t TLumCanvasDestination::LargeurTexte(const std::string& texte) {
  TCanvas* c = Preparer(false);
  if (!c) return 0;
  TEchelleDestination echelle(*c, echelle_, ZoomEffectif());
  return c->TextWidth(texte);
}

int32_t TLumCanvasDestination::HauteurTexte(const std::string& texte) {
  TCanvas* c = Preparer(false);
  if (!c) return 0;
  TEchelleDestination echelle(*c, echelle_, ZoomEffectif());
  return c->TextHeight(texte);
}

void TLumCanvasDestination::DessinerImage(const TRect& rect, TGraphic& image) {
  TCanvas* c = Preparer(true);
  if (!c) return;
  TEchelleDestination echelle(*c, echelle_, ZoomEffectif());
  c->StretchDraw(rect, image);
}

}  // namespace korvale
