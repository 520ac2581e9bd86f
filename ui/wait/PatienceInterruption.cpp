#include "ui/wait/PatienceInterruption.h"

#include "platform/AffichageMessage.h"
#include "toolkit/ui/Dialogs.h"
#include "ui/messages/VclDialogue.h"

namespace korvale {

std::function<void()> CrochetFermerConnexionSMS;

namespace {
TPatienceInterruption* courante_ = nullptr;
}  // namespace

TPatienceInterruption* PatienceInterruptionCourante() { return courante_; }

TPatienceInterruption::TPatienceInterruption(TComponent* AOwner, const std::string& message)
    : TFormePatience(AOwner, "Patientez", 172, 182) {
  Panel1->SetBevelInner(bvLowered);
  Panel1->SetBevelWidth(2);
  Image1 = new TImage(this);
  Image1->SetName("Image1");
  Image1->SetParent(Panel1);
  Image1->Center = true;
  Interrompre = new TButton(this);
  Interrompre->SetName("Interrompre");
  Interrompre->SetParent(Panel1);
  Interrompre->SetBounds(4, 122, 163, 25);
  Interrompre->ChangeFont([](TFont& f) {
    f.Style = fsBold;
    f.SetSize(9);
  });
  Interrompre->SetCaption("  " + DialogsTexte("PatienceInterruptionInterrompre", "Interrompre"));
  Interrompre->OnClick = [this](TComponent*) { InterrompreClick(); };
  Texte = new TGraphicPanel(this);
  Texte->SetName("Texte");
  Texte->SetParent(Panel1);
  Texte->SetBevelOuter(bvNone);
  Texte->SetBounds(4, 152, 164, 25);
  PanelJauge = new TPanel(this);
  PanelJauge->SetName("PanelJauge");
  PanelJauge->SetParent(Panel1);
  PanelJauge->SetCaption("");
  PanelJauge->SetBevelOuter(bvNone);
  PanelJauge->SetAlign(alBottom);
  PanelJauge->SetHeight(30);
  PanelJauge->Hide();
  LabelGeneration = new TLabel(this);
  LabelGeneration->SetName("LabelGeneration");
  LabelGeneration->SetParent(PanelJauge);
  LabelGeneration->SetAlign(alTop);
  LabelGeneration->SetCaption(" " + DialogsTexte("PatienceInterruptionG", "Envoi en cours"));
  Jauge = new TJauge(this);
  Jauge->SetName("Jauge");
  Jauge->SetParent(PanelJauge);
  Jauge->SetAlign(alBottom);
  Jauge->SetHeight(16);
  Jauge->SetDepartVisible(false);
  Jauge->SetArriveVisible(false);
  Jauge->SetCouleurGauche(clRed);
  Bevel1 = new TBevel(this);
  Bevel1->SetName("Bevel1");
  Bevel1->SetParent(Panel1);
  Bevel1->SetAlign(alBottom);
  Bevel1->SetHeight(2);
  // The text in bold Arial 10; a wider message widens the window.
  const TFont police = PoliceArial(10, fsBold, clBlack);
  Texte->SetFont(police);
  Texte->Canvas().Font = police;
  const int32_t w = Texte->Canvas().TextWidth(message) + 4;
  if (w > Texte->Width()) SetWidth(w + 12);
  Texte->SetCaption(message);
  Texte->SetWidth(w);
  Interrompre->SetWidth(Panel1->Width() - 8);
  Interrompu = false;
  Image1->Picture().SetGraphic(std::make_unique<TBitmap>(ImagePatience("PATIENCE", 120, 100)));
  Image1->SetBounds((Panel1->Width() - 164) / 2, 14, 164, 107);
  Image1->PictureChanged();
  Show();
}

void TPatienceInterruption::InterrompreClick() {
  if (Interrompu) return;
  const std::string question = "Voulez-vous vraiment l'interrompre ?";
  if (AfficherMessage(true, question, "", kmConfirmation, mdbOuiNon, nullptr, 0, 0, 0, true) != reponseOui) return;
  Interrompu = true;
  if (CrochetFermerConnexionSMS) CrochetFermerConnexionSMS();
}

void ExecuterAvecPatienceInterruptible(const std::string& message, const std::function<void()>& procedure,
                                       bool avecJauge, bool avecBouton) {
  auto fenetre = std::make_unique<TPatienceInterruption>(&Application(), message);
  if (avecJauge) {
    fenetre->PanelJauge->Show();
    fenetre->Texte->Hide();
    fenetre->Interrompre->SetVisible(avecBouton);
  }
  TPatienceInterruption* avant = courante_;
  courante_ = fenetre.get();
  struct TFin {
    TPatienceInterruption* avant;
    ~TFin() { courante_ = avant; }
  } fin{avant};
  ExecuterSousFenetre(std::move(fenetre), procedure,
                      [](TCustomForm& f) { static_cast<TPatienceInterruption&>(f).Image1->Picture().SetGraphic(nullptr); });
}

}  // namespace korvale
