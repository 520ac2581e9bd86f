/*
 * Runs a task behind a waiting window and lets code inside the task reach that window through one
 * global pointer. ExecuterAvecPatienceImpression goes through the hook to the default routine,
 * which creates the form, shows it, runs the task and frees the form on leaving. Meanwhile
 * TProgressionPatienterImp moves the gauge and reads the interruption flag, which the button's
 * click handler sets. The click stops nothing by itself: the running task has to poll the flag and
 * give up.
 */
#include "printing/PatienterImp.h"

#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "printing/DessinImp.h"

#include <algorithm>
#include <memory>

namespace korvale {

namespace {

TPatienterImp* g_patienterImpCourant = nullptr;

// The waiting picture: an hourglass of our own, drawn once.
const TBitmap& ImagePatience() {
  // The drawing is made on the first call only; the constructor copies it for its own window.
  static const std::unique_ptr<TBitmap> image = [] {
    auto b = std::make_unique<TBitmap>(32, 32);
    TCanvas& c = b->Canvas();
    c.Brush.Color = clBtnFace;
    c.FillRect(Rect(0, 0, 32, 32));
    c.Pen.Color = clNavy;
    c.Brush.Color = clSilver;
    c.Polygon({Point(6, 3), Point(25, 3), Point(16, 15), Point(25, 28), Point(6, 28), Point(15, 15)});
    c.Brush.Color = clOlive;
    c.Polygon({Point(10, 8), Point(21, 8), Point(16, 14), Point(15, 14)});
    c.Polygon({Point(8, 27), Point(23, 27), Point(16, 20), Point(15, 20)});
    c.Brush.Color = clNavy;
    c.FillRect(Rect(4, 1, 28, 4));
    c.FillRect(Rect(4, 27, 28, 30));
    return b;
  }();
  return *image;
}

// A text of the engine (Windows-1252) as the toolkit shows it.
std::string TexteTraduitPatienterImp(const char* cle, const char* defaut) {
  return TDessinImp::TexteCanevas(TraduireCleOuDefaut(cle, defaut));
}

// texte only reaches the form's constructor, which ignores it. avecInterrompre counts only
// together with avecJauge, since the button otherwise stays hidden.
void ExecuterAvecPatienceImpressionParDefaut(const std::string& texte, const std::function<void()>& traitement,
                                             bool avecJauge, bool avecInterrompre,
                                             const TNotifyEvent& gestionnaireInterruption) {
  auto* fenetre = new TPatienterImp(&Application(), gestionnaireInterruption, texte);
  g_patienterImpCourant = fenetre;
  // The cleanup sits in a destructor so that a throwing task leaves neither the window nor the
  // pointer behind. The form is hidden before it is deleted, and the pointer is cleared last.
  struct TFinPatienterImp {
    TPatienterImp* fenetre;
    ~TFinPatienterImp() {
      fenetre->Hide();
      fenetre->Image1->Picture().SetGraphic(nullptr);
      delete fenetre;
      g_patienterImpCourant = nullptr;
    }
  } fin{fenetre};
  if (avecJauge) {
    // The gauge panel lies over the text panel (58 to 112 against 60 to 84 from the top), so one
    // is shown and the other hidden.
    fenetre->PanelJauge->Show();
    fenetre->Texte->Hide();
    fenetre->Interrompre->SetVisible(avecInterrompre);
  }
  fenetre->Show();
  // Painted at once, because the task then holds the thread and the window would stay undrawn
  // until messages are processed.
  fenetre->PaintAll();
  traitement();
}

}  // namespace

TRoutineExecuterAvecPatienceImpression CrochetExecuterAvecPatienceImpression;

TPatienterImp* PatienterImpCourant() { return g_patienterImpCourant; }

// Builds the controls in code, lays them out on the starting width, then adjusts the text, button
// and picture once the caption has been measured. The form is the owner given to each control, and
// none is deleted here.
TPatienterImp::TPatienterImp(TComponent* proprietaire, TNotifyEvent gestionnaireInterruption, const std::string&)
    : TForm(proprietaire), gestionnaireInterruption_(std::move(gestionnaireInterruption)) {
  SetName("PatienterImp");
  SetCaption("Patientez");
  SetBorderStyle(bsDialog);
  BorderIcons = 0;
  Position = poScreenCenter;
  SetBounds(0, 0, 300, 190);
  OnShow = [this](TComponent* s) { FormShow(s); };
  OnHide = [this](TComponent* s) { FormHide(s); };

  auto panneau = [this](TWinControl* parent, const char* nom) {
    auto* p = new TPanel(this);
    p->SetName(nom);
    p->SetParent(parent);
    p->SetCaption("");
    return p;
  };
  Panel1 = panneau(this, "Panel1");
  Panel1->SetAlign(alClient);
  Panel1->SetBevelOuter(bvNone);
  const int32_t l = Panel1->Width();
  Bevel1 = new TBevel(this);
  Bevel1->SetName("Bevel1");
  Bevel1->SetParent(Panel1);
  Bevel1->SetBounds(4, 4, l - 8, 44);
  Image1 = new TImage(this);
  Image1->SetName("Image1");
  Image1->SetParent(Panel1);
  Texte = new TGraphicPanel(this);
  Texte->SetName("Texte");
  Texte->SetParent(Panel1);
  Texte->SetBevelOuter(bvNone);
  Texte->SetCaption("Loading...");
  Texte->SetBounds(8, 60, l - 16, 24);
  Panel2 = panneau(Panel1, "Panel2");
  Panel2->SetBevelOuter(bvLowered);
  Panel2->SetBounds(4, 52, l - 8, 2);
  Panel3 = panneau(Panel1, "Panel3");
  Panel3->SetBevelOuter(bvLowered);
  Panel3->SetBounds(4, 116, l - 8, 2);
  Interrompre = new TButton(this);
  Interrompre->SetName("Interrompre");
  Interrompre->SetParent(Panel1);
  Interrompre->SetCaption("  " + TexteTraduitPatienterImp("PatieImpInterrompre", "Interrompre"));
  Interrompre->SetBounds(4, 124, l - 8, 25);
  Interrompre->OnClick = [this](TComponent* s) { InterrompreClick(s); };
  Interrompre->Hide();
  PanelJauge = panneau(Panel1, "PanelJauge");
  PanelJauge->SetBevelOuter(bvNone);
  PanelJauge->SetBounds(8, 58, l - 16, 54);
  PanelJauge->Hide();
  LabelGeneration = new TLabel(this);
  LabelGeneration->SetName("LabelGeneration");
  LabelGeneration->SetParent(PanelJauge);
  // The default is written in Windows-1252 bytes, as TexteCanevas expects. A hex escape takes
  // every hex digit after it; here n and r end the two escapes.
  LabelGeneration->SetCaption(" " + TexteTraduitPatienterImp("patieimpG", "G\xE9n\xE9ration des fichiers en cours"));
  LabelGeneration->SetBounds(0, 2, l - 16, 16);
  Jauge = new TJauge(this);
  Jauge->SetName("Jauge");
  Jauge->SetParent(PanelJauge);
  Jauge->SetBounds(0, 24, l - 16, 24);
  Jauge->SetCouleurGauche(clRed);

  // The text panel shows the window's caption in bold Arial 10, the window widened to hold it.
  TFont police = Texte->Font();
  police.Name = "Arial";
  police.SetSize(10);
  police.Style = fsBold;
  Texte->SetFont(police);
  // A one-pixel bitmap lends its canvas for measuring, so no visible window is needed yet.
  TBitmap mesure(1, 1);
  mesure.Canvas().Font = police;
  const int32_t w = mesure.Canvas().TextWidth(Caption());
  // A caption 400 wide, for instance, gives a window of 416 and a text panel of 404.
  if (Texte->Width() < w + 4) SetWidth(w + 16);
  Texte->SetCaption(Caption());
  Texte->SetWidth(w + 4);

  // The window may just have been widened, so the button and the centred picture take the panel's
  // present width.
  Interrompre->SetWidth(Panel1->Width() - 8);
  interrompu_ = false;
  // The picture receives a copy of its own, because the shared drawing must outlive this window.
  Image1->Picture().SetGraphic(std::make_unique<TBitmap>(ImagePatience()));
  Image1->SetBounds((Panel1->Width() - Image1->Picture().Width()) / 2, 10, Image1->Picture().Width(),
                    Image1->Picture().Height());
  Image1->PictureChanged();
}

// After a normal hide this call finds desactivees_ false and does nothing.
TPatienterImp::~TPatienterImp() {
  // A window freed while shown still gives the others back.
  FormHide(this);
}

// A second show while the windows are disabled must not replace the saved list, or the first ones
// would never be enabled again.
void TPatienterImp::FormShow(TComponent*) {
  if (desactivees_) return;
  fenetresDesactivees_ = Screen().DisableTaskWindows(this);
  desactivees_ = true;
}

// Clearing the flag makes the hide event and the destructor share one release.
void TPatienterImp::FormHide(TComponent*) {
  if (!desactivees_) return;
  Screen().EnableTaskWindows(fenetresDesactivees_);
  fenetresDesactivees_.clear();
  desactivees_ = false;
}

void TPatienterImp::InterrompreClick(TComponent*) {
  if (interrompu_) return;
  const std::string question =
      TraduireCleOuDefaut("PatieImpVraimentInterrompre", "Voulez-vous vraiment interrompre le traitement en cours ?");
  if (AfficherMessage(true, question, "", kmConfirmation, 3) != reponseOui) return;
  // Set before the handler runs, so that a handler asking EstInterrompu already gets true.
  interrompu_ = true;
  if (gestionnaireInterruption_) gestionnaireInterruption_(this);
}

void ExecuterAvecPatienceImpression(const std::string& texte, const std::function<void()>& traitement,
                                    bool avecJauge, bool avecInterrompre,
                                    const TNotifyEvent& gestionnaireInterruption) {
  // The default is installed on first use and stays. The hook is read on each call, so a routine
  // assigned later takes over from the next run.
  if (!CrochetExecuterAvecPatienceImpression)
    CrochetExecuterAvecPatienceImpression = ExecuterAvecPatienceImpressionParDefaut;
  CrochetExecuterAvecPatienceImpression(texte, traitement, avecJauge, avecInterrompre, gestionnaireInterruption);
}

// ---------------------------------------------------------------- a report's progress

void TProgressionPatienterImp::Reinitialiser(int32_t maximum) {
  TPatienterImp* f = PatienterImpCourant();
  if (!f) return;
  f->Jauge->SetProgress(f->Jauge->Depart());
  f->Jauge->SetDepart(0);
  f->Jauge->SetProgress(0);
  // A maximum of 0 or less becomes 1: the range is not empty and a negative number cannot wrap to
  // a huge unsigned one.
  f->Jauge->SetArrive(static_cast<uint32_t>(std::max(1, maximum)));
}

bool TProgressionPatienterImp::EstInterrompu() {
  TPatienterImp* f = PatienterImpCourant();
  return f && f->EstInterrompu();
}

void TProgressionPatienterImp::Avancer(int32_t pas) {
  TPatienterImp* f = PatienterImpCourant();
  if (!f || pas <= 0) return;
  // Capped at the end of the gauge: at 8 out of 10, a step of 5 stops at 10. Negative steps were
  // refused above because the unsigned cast would make them huge.
  f->Jauge->SetProgress(std::min<uint32_t>(f->Jauge->Arrive(), f->Jauge->Progress() + static_cast<uint32_t>(pas)));
}

void TProgressionPatienterImp::AfficherTexte(const std::string& texte) {
  if (TPatienterImp* f = PatienterImpCourant()) f->LabelGeneration->SetCaption(" " + TDessinImp::TexteCanevas(texte));
}

}  // namespace korvale
