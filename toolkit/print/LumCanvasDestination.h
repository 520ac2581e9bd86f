// A drawing destination: a screen draws the same content on the printer, on a PDF page, or on
// an on-screen image that previews a printed page at a zoom.
//
// Coordinates given to the drawing operations are printer pixels; the destination scales them
// (Echelle, Zoom) to its canvas. Font, brush and pen come from the destination's own Police,
// Brosse and Stylo (the printer's settings for this drawing), copied to the canvas before each
// operation.
// Layout (Disposer) follows every change of an output setting, of the image or of the frame,
// and only then: setting a value it already has lays nothing out. While the printer has a job
// open the layout is deferred (nothing could end the job from here) and runs at the next
// drawing or Disposer once the job has ended.
// Sizes are computed with MulDiv (Graphics.h).
// Main thread only.
#pragma once

#include "toolkit/ui/Controls.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Graphics.h"
#include "toolkit/ui/Images.h"

#include <cstdint>
#include <memory>
#include <string>

namespace korvale {

class TLumCanvasDestination : public TComponent {
 public:
  explicit TLumCanvasDestination(TComponent* proprietaire);
  ~TLumCanvasDestination() override;

  int32_t Zoom() const { return zoom_; }
  void SetZoom(int32_t v);
  bool AvecZoom() const { return avecZoom_; }
  void SetAvecZoom(bool v);
  bool PleinePage() const { return pleinePage_; }
  void SetPleinePage(bool v);
  bool SurPdf() const { return surPdf_; }
  void SetSurPdf(bool v);
  bool SurImprimante() const { return surImprimante_; }
  void SetSurImprimante(bool v);
  bool SurEmail() const { return surEmail_; }
  void SetSurEmail(bool v);
  void DefinirImage(TImage* image);
  void DefinirCadre(TControl* cadre);
  // A PDF page of the given size (printer pixels) to draw on; replaces the previous one.
  void CreerPagePdf(int32_t largeur, int32_t hauteur);
  TMetafile* PagePdf() const { return pagePdf_.get(); }

  // The canvas drawn on now (none: the printer has no job open, or nothing is attached).
  TCanvas* Canevas() const;
  int32_t Echelle() const { return echelle_; }
  void Disposer();
  bool DispositionDifferee() const { return differee_; }
  int32_t NombreDispositions() const { return dispositions_; }

  TFont Police;
  TBrush Brosse;
  TPen Stylo;

  void EcrireTexte(int32_t x, int32_t y, const std::string& texte);
  void RemplirRect(const TRect& rect);
  int32_t LargeurTexte(const std::string& texte);
  int32_t HauteurTexte(const std::string& texte);
  void DessinerImage(const TRect& rect, TGraphic& image);

 private:
  // The canvas with the destination's settings and scale, or none.
  TCanvas* Preparer(bool avecOutils);
  void Changer(bool& champ, bool v);
  void Placer(int32_t w, int32_t h);
  // The viewport extent: the zoom on a preview that zooms, else 100.
  int32_t ZoomEffectif() const;

  TCanvas* canevas_ = nullptr;  // printer's, PDF page's or image's; resolved by Canevas()
  enum class TSortie { Imprimante, Pdf, Image } sortie_ = TSortie::Imprimante;
  TImage* image_ = nullptr;
  std::unique_ptr<TMetafile> pagePdf_;
  std::unique_ptr<TMetafileCanvas> canevasPdf_;
  TControl* cadre_ = nullptr;
  int32_t echelle_ = 100;
  int32_t zoom_ = 90;
  bool avecZoom_ = false, pleinePage_ = false, surPdf_ = false, surImprimante_ = false, surEmail_ = false;
  bool differee_ = false;
  int32_t dispositions_ = 0;
};

}  // namespace korvale
