/*
 * Builds a wait window from stacked panels: a text, an optional trace, an optional percentage bar
 * and a button. The caller works on the same thread, so changes of text or percentage process the
 * pending messages, which is how a click reaches the Interrompu flag; other handlers of the
 * application can therefore run inside those calls. The same flag and button later serve to hold
 * the finished window open until it is closed.
 */
#include "ui/wait/EcranPatience.h"

#include <algorithm>

namespace korvale {

namespace {
TPanel* Panneau(TComponent* owner, TWinControl* parent, const char* nom, TAlign align, int32_t hauteur) {
  TPanel* p = new TPanel(owner);
  p->SetName(nom);
  p->SetParent(parent);
  p->SetCaption("");
  p->SetBevelOuter(bvNone);
  // A height of 0 leaves the default one, for the alClient panel whose height comes from its
  // alignment.
  if (hauteur > 0) p->SetHeight(hauteur);
  p->SetAlign(align);
  return p;
}
}  // namespace

TFichePatience::TFichePatience(TComponent* AOwner) : TFormePatience(AOwner, "Patientez", 580, 438, false) {
  FormStyle = fsStayOnTop;
  TFont police;
  police.Name = "Arial";
  police.SetSize(12);
  police.Style = fsBold;
  SetFont(police);
  PanelPere = Panel1;
  PanelPere->SetBevelOuter(bvNone);
  PanelPere->SetBorderWidth(10);
  PanelTexte = Panneau(this, PanelPere, "PanelTexte", alTop, 41);
  PanelTexte->SetCaption("Chargement...");
  PanelBouton = Panneau(this, PanelPere, "PanelBouton", alBottom, 45);
  BtnInterrompre = new TButton(this);
  BtnInterrompre->SetName("BtnInterrompre");
  BtnInterrompre->SetParent(PanelBouton);
  BtnInterrompre->SetHeight(32);
  BtnInterrompre->SetAlign(alBottom);
  BtnInterrompre->ChangeFont([](TFont& f) { f.SetSize(10); });
  BtnInterrompre->SetCaption("  Interrompre");
  BtnInterrompre->OnClick = [this](TComponent*) { Interrompu = true; };
  PanelGauge = Panneau(this, PanelPere, "PanelGauge", alBottom, 44);
  PanelGauge->SetBorderWidth(4);
  ProgressBar = new TProgressBar(this);
  ProgressBar->SetName("ProgressBar");
  ProgressBar->SetParent(PanelGauge);
  ProgressBar->SetHeight(16);
  ProgressBar->SetAlign(alTop);
  ProgressBar->SetRange(0, 100);
  PanelPourcent = Panneau(this, PanelGauge, "PanelPourcent", alTop, 26);
  PanelPourcent->SetCaption("0%");
  PanelTrace = Panneau(this, PanelPere, "PanelTrace", alClient, 0);
  PanelTrace->SetBorderWidth(4);
  Memo1 = new TMemo(this);
  Memo1->SetName("Memo1");
  Memo1->SetParent(PanelTrace);
  Memo1->SetAlign(alClient);
  Memo1->ReadOnly = true;
  Memo1->ChangeFont([](TFont& f) {
    f.SetSize(8);
    f.Style = 0;
  });
  // The handler already in place is captured and called first. Measuring waits for the showing
  // because CreerFichePatience sets the caption and the visible parts after construction.
  OnShow = [this, suivi = OnShow](TComponent* s) {
    if (suivi) suivi(s);
    Redimensionner();
  };
}

void TFichePatience::Redimensionner() {
  // With the button and the gauge but no trace, 51 + 45 + 44 = 140; the trace brings it to 440.
  const int32_t h = 51 + (BtnInterrompre->Enabled() ? 45 : 0) + (PanelGauge->Visible() ? 44 : 0) +
                    (PanelTrace->Visible() ? 300 : 0);
  TCanvas& c = PanelTexte->Canvas();
  // The canvas measures with its own font, so it takes the panel's first.
  c.Font = PanelTexte->Font();
  const int32_t w = std::max(c.TextWidth(PanelTexte->Caption()) + 2 * PanelPere->BorderWidth() + 10,
                             PanelTrace->Visible() ? 590 : 250);
  SetClientSize(w, h);
}

void TFichePatience::DefinirTexte(const std::string& texte) {
  PanelTexte->SetCaption(texte);
  Redimensionner();
  Application().ProcessMessages();
}

void TFichePatience::DefinirValeur(int32_t valeur) {
  // No maximum means no percentage, and avoids a division by zero.
  if (ValeurMax == 0) return;
  Valeur = std::clamp(valeur, 0, ValeurMax);
  // The product needs 64 bits: 30,000,000 * 100 exceeds a 32-bit integer. The result is cut, so 2
  // of 3 gives 66.
  DefinirPourcentage(static_cast<int32_t>(int64_t{Valeur} * 100 / ValeurMax));
}

void TFichePatience::DefinirPourcentage(int32_t pourcentage) {
  pourcentage = std::clamp(pourcentage, 0, 100);
  // An unchanged percentage also skips the message processing, so a long loop of small steps pays
  // for it about 100 times at most.
  if (pourcentage == ProgressBar->Position()) return;
  ProgressBar->SetPosition(pourcentage);
  PanelPourcent->SetCaption(std::to_string(pourcentage) + "%");
  Application().ProcessMessages();
}

void TFichePatience::AjouterTrace(const std::string& texte) {
  // The text is joined as given, so the caller supplies its line ending.
  Memo1->SetText(TraceEnTete ? texte + Memo1->Text() : Memo1->Text() + texte);
  Memo1->Repaint();
}

void TFichePatience::TerminerEtAttendre() {
  Termine = true;
  // Cleared so that an earlier click does not end the wait at once. The closing click sets it
  // again, so a caller must read the interruption before this call.
  Interrompu = false;
  // The button may have been created disabled, and it is what ends the wait.
  BtnInterrompre->SetEnabled(true);
  BtnInterrompre->SetCaption("Fermer");
  AjouterTrace("Fin de traitement\r\n");
  TBoucleOuverte boucle("TFichePatience::TerminerEtAttendre");
  // Ended by its button, or when the application ends (a stop signal, a lost display).
  while (!Interrompu && !Application().Terminated()) Application().HandleMessage();
}

TFichePatience* CreerFichePatience(const std::string& titre, const std::string& texte, bool avecJauge,
                                   bool avecInterruption, bool avecTrace, bool traceEnTete) {
  auto* f = new TFichePatience(&Application());
  f->SetCaption(titre);
  // Set directly, not through DefinirTexte, so no message is processed while the window is half
  // prepared.
  f->PanelTexte->SetCaption(texte);
  f->PanelGauge->SetVisible(avecJauge);
  f->BtnInterrompre->SetEnabled(avecInterruption);
  // A trace keeps the button's panel even without interruption, since TerminerEtAttendre needs the
  // button to close the window.
  f->PanelBouton->SetVisible(avecTrace || avecInterruption);
  f->Termine = !avecInterruption;
  f->PanelTrace->SetVisible(avecTrace);
  f->TraceEnTete = traceEnTete;
  if (f->Termine) f->BtnInterrompre->SetCaption("Fermer");
  return f;
}

}  // namespace korvale
