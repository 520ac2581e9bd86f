#include "ui/wait/Patience.h"

#include "toolkit/ui/Images.h"

namespace korvale {

TRoutineExecuterAvecPatience CrochetExecuterAvecPatience;
TRoutineExecuterAvecPatience CrochetExecuterMethodeAvecPatience;

namespace {

// An hourglass on white.
TOctets DessinerPatience(int32_t w, int32_t h) {
  TBitmap b(w, h);
  TCanvas& c = b.Canvas();
  c.Brush.Style = bsSolid;
  c.Brush.Color = clWhite;
  c.FillRect(Rect(0, 0, w, h));
  const int32_t cx = w / 2, haut = h / 8, bas = h - h / 8, demi = std::min(w, h) / 3;
  c.Pen.Color = clNavy;
  c.Brush.Color = clSilver;
  c.Polygon({{cx - demi, haut}, {cx + demi, haut}, {cx + 2, h / 2}, {cx + demi, bas}, {cx - demi, bas}, {cx - 2, h / 2}});
  c.Brush.Color = clOlive;
  c.Polygon({{cx - demi / 2, haut + (h / 2 - haut) / 3}, {cx + demi / 2, haut + (h / 2 - haut) / 3}, {cx, h / 2 - 2}});
  c.Polygon({{cx - demi + 3, bas - 1}, {cx + demi - 3, bas - 1}, {cx, bas - (bas - h / 2) / 2}});
  c.Brush.Color = clNavy;
  c.FillRect(Rect(cx - demi - 3, haut - 3, cx + demi + 3, haut));
  c.FillRect(Rect(cx - demi - 3, bas, cx + demi + 3, bas + 3));
  return b.SaveToBytes();
}

void ExecuterAvecPatienceParDefaut(const std::string& message, const std::function<void()>& travail) {
  ExecuterSousFenetre(std::make_unique<TPatienter>(&Application(), message), travail, [](TCustomForm& f) {
    static_cast<TPatienter&>(f).Image1->Picture().SetGraphic(nullptr);
  });
}

}  // namespace

TFont PoliceArial(int32_t points, TFontStyles style, TColor couleur) {
  TFont f;
  f.Name = "Arial";
  f.SetSize(points);
  f.Style = style;
  f.Color = couleur;
  return f;
}

TBitmap ImagePatience(const char* nom, int32_t largeur, int32_t hauteur) {
  if (!TrouverRessource(nom)) EnregistrerRessource(nom, DessinerPatience(largeur, hauteur));
  TBitmap b;
  b.LoadFromBytes(*TrouverRessource(nom));
  return b;
}

void TDesactivationFenetres::Suivre(TCustomForm* forme) {
  forme->OnShow = [this, forme](TComponent*) { Desactiver(forme); };
  forme->OnHide = [this](TComponent*) { Reactiver(); };
}

void TDesactivationFenetres::Desactiver(TCustomForm* sauf) {
  if (desactivees_) return;
  fenetres_ = Screen().DisableTaskWindows(sauf);
  desactivees_ = true;
}

void TDesactivationFenetres::Reactiver() {
  if (!desactivees_) return;
  Screen().EnableTaskWindows(fenetres_);
  fenetres_.clear();
  desactivees_ = false;
}

void ExecuterSousFenetre(std::unique_ptr<TCustomForm> fenetre, const std::function<void()>& travail,
                         const std::function<void(TCustomForm&)>& avantLiberation) {
  struct TFin {
    std::unique_ptr<TCustomForm>& f;
    const std::function<void(TCustomForm&)>& avant;
    ~TFin() {
      f->Hide();
      if (avant) avant(*f);
      f.reset();
    }
  } fin{fenetre, avantLiberation};
  fenetre->Show();
  fenetre->PaintAll();
  travail();
}

TFormePatience::TFormePatience(TComponent* AOwner, const std::string& legende, int32_t largeur, int32_t hauteur,
                               bool sansBordure)
    : TForm(AOwner) {
  SetCaption(legende);
  if (sansBordure) SetBorderStyle(bsNone);
  BorderIcons = 0;
  Position = poMainFormCenter;
  SetClientSize(largeur, hauteur);
  desactivation_.Suivre(this);
  Panel1 = new TPanel(this);
  Panel1->SetName("Panel1");
  Panel1->SetParent(this);
  Panel1->SetAlign(alClient);
  Panel1->SetCaption("");
}

TPatienter::TPatienter(TComponent* AOwner, const std::string& message)
    : TFormePatience(AOwner, "Patientez", 172, 203) {
  Panel1->SetColor(clWhite);
  Panel1->SetBevelWidth(2);
  Texte = new TGraphicPanel(this);
  Texte->SetName("Texte");
  Texte->SetParent(Panel1);
  Texte->SetAlign(alBottom);
  Texte->SetHeight(31);
  Texte->SetBevelOuter(bvNone);
  Texte->SetColor(clNavy);
  const TFont police = PoliceArial(10, fsBold, clWhite);
  Texte->SetFont(police);
  Texte->SetCaption("Loading...");
  Image1 = new TImage(this);
  Image1->SetName("Image1");
  Image1->SetParent(Panel1);
  Image1->SetAlign(alClient);
  Image1->Center = true;
  Image1->Picture().SetGraphic(std::make_unique<TBitmap>(ImagePatience("PATIENCE_ATTENTE", 120, 150)));
  Image1->PictureChanged();
  // A message wider than the band widens the window to its width + 16.
  Texte->Canvas().Font = police;
  const int32_t mesure = Texte->Canvas().TextWidth(message) + 4;
  if (mesure > Texte->Width()) SetClientSize(mesure + 12, ClientHeight());
  Texte->SetCaption(message);
}

void ExecuterAvecPatience(const std::string& message, const std::function<void()>& procedure) {
  if (!CrochetExecuterAvecPatience) CrochetExecuterAvecPatience = ExecuterAvecPatienceParDefaut;
  CrochetExecuterAvecPatience(message, procedure);
}

void ExecuterMethodeAvecPatience(const std::string& message, const std::function<void()>& methode) {
  if (!CrochetExecuterMethodeAvecPatience) CrochetExecuterMethodeAvecPatience = ExecuterAvecPatienceParDefaut;
  CrochetExecuterMethodeAvecPatience(message, methode);
}

}  // namespace korvale
