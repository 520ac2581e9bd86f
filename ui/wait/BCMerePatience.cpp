/*
 * Builds a wait window, keeps its size in step with its texts and visible parts, and shows a
 * progress value on a bar. The base class fixes the order of the work, while the descendant
 * supplies the parts, the frame and the layout through overrides. A text change measures the
 * window again and places the parts; a value change is clamped, then scaled to the bar, sometimes
 * held back by the clock. A reference count decides when the window deletes itself.
 */
#include "ui/wait/BCMerePatience.h"

#include <algorithm>
#include <limits>

#include "toolkit/ui/BoucleUI.h"
#include "ui/controls/BCPNGImage.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/wait/Patience.h"

namespace korvale {

namespace {

uint32_t Maintenant() { return static_cast<uint32_t>(BoucleUI()->MaintenantMs()); }

// The logo: the product's mark, drawn once.
TOctets DessinerLogo() {
  TPngImage logo;
  logo.SetSize(48, 48);
  TCanvas& c = logo.Canvas();
  c.Brush.Style = bsSolid;
  c.Brush.Color = clWhite;
  c.FillRect(Rect(0, 0, 48, 48));
  c.Pen.Color = static_cast<TColor>(RGB(0x10, 0x40, 0x90));
  c.Brush.Color = static_cast<TColor>(RGB(0x20, 0x60, 0xC0));
  c.Ellipse(4, 4, 44, 44);
  c.Brush.Color = clWhite;
  c.Pen.Color = clWhite;
  c.Polygon({{16, 12}, {22, 12}, {22, 22}, {30, 12}, {37, 12}, {27, 24}, {37, 36}, {30, 36}, {22, 26}, {22, 36},
             {16, 36}});
  return logo.SaveToBytes();
}

// Wrapped within 316 pixels, as wide as the text needs below that.
void DefinirTexteLibelle(TLabel* l, const std::string& texte) {
  // Wrapping is off for the first measure, so the label takes its one-line width, and a short text
  // after a long one shrinks the label again. A 250-pixel text stays on one line; a 500-pixel one
  // is wrapped at 316.
  l->SetAutoSize(false);
  l->SetWordWrap(false);
  l->SetCaption(texte);
  l->SetAutoSize(true);
  if (l->Width() <= 316) return;
  l->SetAutoSize(false);   // the width to wrap at, before the text measures itself
  l->SetWordWrap(true);
  l->SetWidth(316);
  l->SetAutoSize(true);
}

// A bar counts in 32-bit signed values: large ranges are scaled down together.
int32_t VersBarre(uint32_t v, int decalage) { return static_cast<int32_t>(v >> decalage); }

}  // namespace

TBCMerePatience::TBCMerePatience(TComponent* AOwner) : TForm(AOwner) {}

// Releases the logo's graphic and the gauge's picture and strip ahead of the base destructors. The
// null tests cover a window on which Initialiser never ran.
TBCMerePatience::~TBCMerePatience() {
  if (Logo) Logo->Picture().SetGraphic(nullptr);
  if (Jauge) Jauge->DefinirImage(nullptr);
}

int32_t TBCMerePatience::QueryInterface(const TGUID& iid, IInterface** objet) {
  if (iid == IProgression::IID || iid == IInterface::IID) {
    *objet = static_cast<IProgression*>(this);
    // The caller receives a reference of its own and must give it back with _Release.
    _AddRef();
    return S_OK;
  }
  *objet = nullptr;
  return E_NOINTERFACE;
}

// The count starts at 0, not 1: the first holder brings it to 1, and a window nobody has
// referenced is not freed by counting.
int32_t TBCMerePatience::_AddRef() { return ++references_; }

int32_t TBCMerePatience::_Release() {
  if (--references_ > 0) return references_;
  // No member may be touched after this, hence the literal 0 returned. A release with no earlier
  // _AddRef brings the count to -1 and deletes the window too.
  delete this;
  return 0;
}

void TBCMerePatience::Initialiser(const std::string& message, TBCPatienceOptions options) {
  // Comes first because it sets the minimum size that SetBounds applies from then on.
  DefinirCadre();
  SetFont(PoliceArial(9, 0, clBlack));
  interrompu_ = false;
  SetClientSize(400, 80);
  // Lets the form's KeyDown see Escape while the button has the focus.
  KeyPreview = true;
  Position = poScreenCenter;
  FormStyle = fsNormal;
  desactivation_.Suivre(this);
  valeurMin_ = 0;
  valeurMax_ = 100;
  valeur_ = 0;
  dernierRafraichissement_ = 0;
  options_ = options;
  auto libelle = [this](const char* nom) {
    TLabel* l = new TLabel(this);
    l->SetName(nom);
    l->SetParent(this);
    l->SetParentFont(true);
    l->ShowAccelChar = false;
    // A press on the texts drags the window as a press on the form does.
    l->OnMouseDown = [this, l](TComponent*, TMouseButton b, TShiftState s, int32_t x, int32_t y) {
      // The label's coordinates start at its own corner, while MouseDown converts from the form's.
      // A press at (5, 3) on a label placed at (84, 20) is passed on as (89, 23).
      MouseDown(b, s, x + l->Left(), y + l->Top());
    };
    return l;
  };
  LabelMessage = libelle("LabelMessage");
  LabelSecondaire = libelle("LabelSecondaire");
  for (TLabel* l : {LabelMessage, LabelSecondaire}) {
    l->SetWordWrap(true);
    l->SetAutoSize(true);
  }
  LabelAttente = libelle("LabelAttente");
  LabelAttente->SetCaption("Veuillez patienter.");
  // The measure asked for in here returns at once, since the bar, gauge and button are still null;
  // the call at the end of this method does the work.
  SetTexteMessage(message);
  DefinirTexteLibelle(LabelSecondaire, "");
  Barre = CreerBarreProgression(options);
  Jauge = CreerJaugeInfinie();
  if (!TrouverRessource("LogoBelcroftFairePatienter")) EnregistrerRessource("LogoBelcroftFairePatienter", DessinerLogo());
  Logo = new TImage(this);
  Logo->SetName("Logo");
  Logo->SetParent(this);
  Logo->Stretch = true;
  {
    auto png = std::make_unique<TBCPngObject>();
    png->LoadFromBytes(*TrouverRessource("LogoBelcroftFairePatienter"));
    // The picture takes ownership of the PNG.
    Logo->Picture().SetGraphic(std::move(png));
  }
  Logo->PictureChanged();
  Bouton = CreerBoutonInterruption();
  // Must come before CalculerTaille, which counts only the visible parts in the height.
  AppliquerOptions();
  RafraichirProgression();
  CalculerTaille();
}

void TBCMerePatience::SetTexteMessage(const std::string& texte) {
  DefinirTexteLibelle(LabelMessage, texte);
  CalculerTaille();
}

void TBCMerePatience::AppliquerOptions() {
  const bool infinie = options_ & BCPOInfinie;
  Jauge->SetVisible(infinie);
  // Set after the visibility, because the gauge refuses to start while it is not showing. In a
  // window not yet shown, its first painting starts it.
  Jauge->SetStartAuto(infinie);
  Barre->SetVisible(!infinie);
  LabelSecondaire->SetVisible(options_ & BCPOInfoSecondaire);
  Bouton->SetVisible(options_ & BCPOAvecInterruption);
}

void TBCMerePatience::SetOptions(TBCPatienceOptions options) {
  options_ = options;
  AppliquerOptions();
  Resize();
}

void TBCMerePatience::RafraichirProgression() {
  dernierRafraichissement_ = Maintenant();
  int decalage = 0;
  // One shift is enough: 4,294,967,295 >> 1 is 2,147,483,647, the largest signed value. With a
  // maximum of 4,000,000,000, a value of 1,000,000,000 is shown as 500,000,000 out of
  // 2,000,000,000, the same proportion.
  while ((std::max(valeurMax_, valeurMin_) >> decalage) > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
    ++decalage;
  // A minimum raised before its maximum gives an empty range instead of a reversed one: 200 with a
  // maximum still at 100 becomes 200 .. 200.
  Barre->SetRange(VersBarre(valeurMin_, decalage), std::max(VersBarre(valeurMin_, decalage), VersBarre(valeurMax_, decalage)));
  Barre->SetPosition(VersBarre(valeur_, decalage));
}

void TBCMerePatience::RafraichirSiDelai() {
  // After a refresh at 10,000 ms, a change at 10,300 is only stored and one at 10,500 is shown.
  // The bar catches up at the next refresh, as valeur_ holds the latest value.
  if ((options_ & BCPOActualisationSurTimer) && Maintenant() < dernierRafraichissement_ + 500u) return;
  RafraichirProgression();
}

void TBCMerePatience::CalculerTaille() {
  if (!Barre || !Jauge || !Bouton) return;   // still being built
  int32_t h = LabelMessage->Height();
  for (TControl* c : std::initializer_list<TControl*>{LabelSecondaire, Jauge, Barre})
    if (c->Visible()) h += 4 + c->Height();
  const bool bouton = Bouton->Visible();
  const int32_t rangee = bouton ? std::max(LabelAttente->Height(), Bouton->Height()) : LabelAttente->Height();
  h += 4 + rangee;
  // The secondary line counts even while hidden.
  const int32_t w = std::max({LabelMessage->Width(), LabelSecondaire->Width(),
                              LabelAttente->Width() + (bouton ? Bouton->Width() + 4 : 0)});
  // The logo is a square as high as the client area, so the height counts in the width as well: h
  // = 90 and w = 316 give 90 + 4 + 316 = 410.
  SetClientSize(h + 4 + w, h);
  // Places the parts even when the size comes out unchanged.
  Resize();
}

void TBCMerePatience::SetBounds(int32_t l, int32_t t, int32_t w, int32_t h) {
  // Too small a size is raised, not refused: with the minimums of TPatienceKorvale, 250 x 64
  // becomes 400 x 80.
  TForm::SetBounds(l, t, std::max(w, largeurMin_), std::max(h, hauteurMin_));
}

void TBCMerePatience::Resize() {
  TForm::Resize();
  // Sizing happens before the parts exist, and the layout uses them without testing them.
  if (Barre && Jauge && Bouton && Logo) DisposerControles();
}

void TBCMerePatience::Redessiner() {
  if (Visible()) PaintAll();
}

void TBCMerePatience::DefinirMessage(const std::string& texte) {
  SetTexteMessage(texte);
  Redessiner();
}

void TBCMerePatience::DefinirTexteInfoProgression(const std::string& texte) {
  DefinirTexteLibelle(LabelSecondaire, texte);
  CalculerTaille();
  Redessiner();
}

void TBCMerePatience::DefinirValeur(uint32_t valeur) {
  valeur_ = std::min(std::max(valeur, valeurMin_), valeurMax_);
  RafraichirSiDelai();
}

void TBCMerePatience::DefinirValeurMin(uint32_t valeur) {
  valeurMin_ = valeur;
  // Counting up restarts from the new minimum, so set the bounds before the value. Counting down,
  // it is the maximum that resets the value.
  if (!(options_ & BCPODecroissant)) valeur_ = valeur;
  RafraichirProgression();
}

void TBCMerePatience::DefinirValeurMax(uint32_t valeur) {
  valeurMax_ = valeur;
  if (options_ & BCPODecroissant) valeur_ = valeur;
  RafraichirProgression();
}

void TBCMerePatience::Progresser(uint32_t pas) {
  // The step is cut to what is left, since an unsigned value would wrap below 0: 30 less 50 gives
  // 0, then the clamp raises it to the minimum.
  if (options_ & BCPODecroissant) valeur_ -= std::min(pas, valeur_);
  else valeur_ = pas > std::numeric_limits<uint32_t>::max() - valeur_ ? valeurMax_ : valeur_ + pas;
  valeur_ = std::min(std::max(valeur_, valeurMin_), valeurMax_);
  RafraichirSiDelai();
}

void TBCMerePatience::Afficher() {
  Show();
  PaintAll();
}

void TBCMerePatience::Masquer() { Hide(); }

void TBCMerePatience::KeyDown(uint16_t& key, TShiftState s) {
  if (key == VK_ESCAPE) {
    key = 0;
    Hide();   // the close command hides the window; the flag stays
    return;
  }
  TForm::KeyDown(key, s);
}

// The window follows the pointer from a press anywhere on it.
void TBCMerePatience::MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) {
  TForm::MouseDown(b, s, x, y);
  if (b != mbLeft) return;
  glisse_ = true;
  // Kept in screen coordinates, because the window moves under the pointer and client coordinates
  // would shift with it.
  origineGlisse_ = ClientToScreen({x, y});
  // Moves keep arriving here when the pointer leaves the window or passes over a child.
  Screen().SetCaptureControl(this);
}

void TBCMerePatience::MouseMove(TShiftState s, int32_t x, int32_t y) {
  TForm::MouseMove(s, x, y);
  if (!glisse_) return;
  const TPoint p = ClientToScreen({x, y});
  // Moves by the difference since the last event: from (500, 300) to (507, 296) the window goes 7
  // right and 4 up, then p becomes the new origin.
  SetBounds(Left() + p.X - origineGlisse_.X, Top() + p.Y - origineGlisse_.Y, Width(), Height());
  origineGlisse_ = p;
}

void TBCMerePatience::MouseUp(TMouseButton b, TShiftState s, int32_t x, int32_t y) {
  TForm::MouseUp(b, s, x, y);
  if (!glisse_) return;
  glisse_ = false;
  Screen().SetCaptureControl(nullptr);
}

// ---------------------------------------------------------------- TPatienceKorvale
TPatienceKorvale::TPatienceKorvale(TComponent* AOwner, TBCPatienceOptions options, const std::string& message)
    : TBCMerePatience(AOwner) {
  // In this body virtual calls reach the overrides of this class, but not those of a class derived
  // from it.
  Initialiser(message, options);
}

TProgressBar* TPatienceKorvale::CreerBarreProgression(TBCPatienceOptions) {
  TProgressBar* b = new TProgressBar(this);
  b->SetName("Barre");
  b->SetParent(this);
  b->SetHeight(16);
  return b;
}

TBCGaugeInfinie* TPatienceKorvale::CreerJaugeInfinie() {
  TBCGaugeInfinie* j = new TBCGaugeInfinie(this);
  j->SetName("Jauge");
  j->SetParent(this);
  j->SetHeight(16);
  // Keeps the gauge still until AppliquerOptions decides.
  j->SetStartAuto(false);
  j->CouleurFond = static_cast<TColor>(ColorToRGB(clBtnFace));
  j->SetNbImage(3);
  j->CouleurTransparente = static_cast<TColor>(0x00FF00FF);
  j->SetChangeCouleurPicture(true);
  j->SetCouleur(static_cast<TColor>(ColorToRGB(clHighlight)));
  return j;
}

TButton* TPatienceKorvale::CreerBoutonInterruption() {
  TButton* b = new TButton(this);
  b->SetName("Interrompre");
  b->SetParent(this);
  b->SetHeight(25);
  const TFont police = PoliceArial(9, fsBold, clBlack);
  b->SetFont(police);
  b->TabStop = true;
  b->SetCaption("&Interrompre");
  // Measured without the ampersand, which marks the access key and is not drawn; 30 pixels are
  // added for the margins.
  b->SetWidth(TBCRetaillageObjet::DonnerLargeurTexte(police, "Interrompre") + 30);
  b->OnClick = [this](TComponent*) { interrompu_ = true; };
  return b;
}

void TPatienceKorvale::DefinirCadre() {
  SetBorderStyle(bsNone);
  BorderIcons = 0;
  hauteurMin_ = 80;
  largeurMin_ = 400;
}

void TPatienceKorvale::PaintNonClient(TCanvas& canvas) {
  // The brush is put back at the end, as the canvas belongs to the caller.
  const TBrush avant = canvas.Brush;
  canvas.Brush.Style = bsSolid;
  canvas.Brush.Color = clGray;
  canvas.FrameRect(Rect(0, 0, Width(), Height()));
  canvas.Brush.Color = Color();
  canvas.FrameRect(Rect(1, 1, Width() - 1, Height() - 1));
  canvas.FrameRect(Rect(2, 2, Width() - 2, Height() - 2));
  canvas.Brush = avant;
}

// Stacks the parts in the order and with the 4-pixel gaps that CalculerTaille adds up, so the two
// must change together.
void TPatienceKorvale::DisposerControles() {
  const int32_t s = ClientHeight();
  Logo->SetBounds(0, 0, s, s);
  int32_t x = Logo->Width() + 4;
  LabelMessage->SetBounds(x, 0, LabelMessage->Width(), LabelMessage->Height());
  int32_t y = LabelMessage->Top() + LabelMessage->Height() + 4;
  if (LabelSecondaire->Visible()) {
    LabelSecondaire->SetBounds(x, y, LabelSecondaire->Width(), LabelSecondaire->Height());
    y += LabelSecondaire->Height() + 4;
  }
  for (TControl* c : std::initializer_list<TControl*>{Jauge, Barre}) {
    if (!c->Visible()) continue;
    c->SetBounds(x, y, ClientWidth() - x - 4, c->Height());
    y += c->Height() + 4;
  }
  LabelAttente->SetBounds(x, y, LabelAttente->Width(), LabelAttente->Height());
  // The button shares the row of the waiting text, to its right.
  x += LabelAttente->Width() + 4;
  if (Bouton->Visible()) Bouton->SetBounds(x, y, Bouton->Width(), Bouton->Height());
}

}  // namespace korvale
