/*
 * Builds the panel of a message box from a title, a text and either a column of boxes or a row of
 * buttons, sized to its content. Both creation methods run the same steps: make a form, lay out
 * the texts with PreparerTexte, fill PanelCheckBoxEtRadioBouton, settle the height with Borner,
 * then place the choices. The order matters, because the later steps read sizes that the earlier
 * ones have set. PanelTexteEtScrollBar acts as a window in which the scroll bar moves PanelTexte.
 */
#include "ui/messages/PanelLUMMessage.h"

#include <algorithm>

namespace korvale {

namespace {

TPanel* PanelBlanc(TComponent* owner, TWinControl* parent, const char* nom) {
  TPanel* p = new TPanel(owner);
  p->SetName(nom);
  p->SetParent(parent);
  p->SetBevelOuter(bvNone);
  p->SetBevelInner(bvNone);
  p->SetCaption("");
  p->SetColor(clWhite);
  return p;
}

TFont Arial(int32_t hauteur, TFontStyles style) {
  TFont f;
  f.Name = "Arial";
  f.Height = hauteur;
  f.Style = style;
  f.Color = clBlack;
  return f;
}

// A word-wrapped label at (gauche, haut), `largeur` wide, as high as its text (0 when empty).
void PlacerLibelle(TLabel* l, int32_t gauche, int32_t haut, int32_t largeur, const std::string& texte) {
  l->SetWordWrap(true);
  // AutoSize is off for an empty text so that the height of 0 set at the end holds. Otherwise the
  // width comes before the caption, and AdjustBounds finds the height of the text wrapped at that
  // width.
  l->SetAutoSize(!texte.empty());
  l->SetBounds(gauche, haut, largeur, 0);
  l->SetCaption(texte);
  if (texte.empty()) l->SetHeight(0);
  else l->AdjustBounds();
}

}  // namespace

TFichePanelLUMMessage::TFichePanelLUMMessage() : TForm(nullptr) {
  SetName("FichePanelLUMMessage");
  // The container belongs to no one and owns the form: freeing it frees everything.
  ConteneurPanel = PanelBlanc(nullptr, nullptr, "ConteneurPanel");
  ConteneurPanel->InsertComponent(this);
  PanelTexteEtScrollBar = PanelBlanc(this, ConteneurPanel, "PanelTexteEtScrollBar");
  PanelCheckBoxEtRadioBouton = PanelBlanc(this, ConteneurPanel, "PanelCheckBoxEtRadioBouton");
  ScrollBarPanel = new TScrollBar(this);
  ScrollBarPanel->SetName("ScrollBarPanel");
  ScrollBarPanel->SetKind(sbVertical);
  ScrollBarPanel->SetParent(PanelTexteEtScrollBar);
  ScrollBarPanel->SetWidth(17);
  ScrollBarPanel->SetAlign(alRight);
  ScrollBarPanel->Hide();
  // The bar belongs to the form, so the captured pointer stays valid as long as the bar can call
  // it.
  ScrollBarPanel->OnChange = [this](TComponent* s) { ScrollBarPanelChange(s); };
  PanelTexte = PanelBlanc(this, PanelTexteEtScrollBar, "PanelTexte");
  Titre = new TLabel(this);
  Titre->SetName("Titre");
  Titre->SetParent(PanelTexte);
  Titre->SetColor(clWhite);
  Titre->SetFont(Arial(-12, fsBold));
  // An ampersand in the title is drawn as it stands instead of underlining the next letter.
  Titre->ShowAccelChar = false;
  TexteMessage = new TLabel(this);
  TexteMessage->SetName("TexteMessage");
  TexteMessage->SetParent(PanelTexte);
  TexteMessage->SetColor(clWhite);
  TexteMessage->SetFont(Arial(-12, 0));
  TexteMessage->ShowAccelChar = false;
}

// Position 40 puts the top of the text at -40, so its first 40 pixels leave the window.
void TFichePanelLUMMessage::ScrollBarPanelChange(TComponent*) { PanelTexte->SetTop(-ScrollBarPanel->Position()); }

void TFichePanelLUMMessage::PreparerTexte(const std::string& titre, const std::string& texte, int32_t largeur) {
  // The widths go first because the labels wrap at the width of PanelTexte less 15 on each side.
  // The height of 0 for the choices is what the creation methods add when there are none.
  PanelTexteEtScrollBar->SetWidth(largeur);
  PanelTexte->SetWidth(largeur);
  ConteneurPanel->SetWidth(largeur);
  PanelCheckBoxEtRadioBouton->SetHeight(0);
  PlacerLibelle(Titre, 15, 4, PanelTexte->Width() - 30, titre);
  PlacerLibelle(TexteMessage, 15, Titre->Top() + Titre->Height() + 15, PanelTexte->Width() - 30, texte);
  // There are 4 pixels above the title, 15 between the labels and 3 below. Labels 15 and 30 high
  // put the text at 34 and give h = 67.
  const int32_t h = titre.empty() && texte.empty() ? 0 : TexteMessage->Top() + TexteMessage->Height() + 3;
  PanelTexte->SetBounds(0, 0, PanelTexte->Width(), h);
  PanelTexteEtScrollBar->SetBounds(PanelTexteEtScrollBar->Left(), 0, PanelTexteEtScrollBar->Width(), h);
}

void TFichePanelLUMMessage::Borner(int32_t h, int32_t hauteurMin, int32_t hauteurMax) {
  ConteneurPanel->SetHeight(h);
  if (h < hauteurMin) {
    ConteneurPanel->SetHeight(hauteurMin);
  } else if (h > hauteurMax) {
    // The text panel keeps its full height and only its window shrinks. With h = 500 and a maximum
    // of 400, the bar runs from 0 to 100 and the window loses 100 in height. The container widens
    // by the bar's 17 pixels, so the text, already wrapped, keeps its width.
    ScrollBarPanel->SetParams(0, 0, h - hauteurMax);
    ScrollBarPanel->Show();
    const int32_t l = ScrollBarPanel->Width();
    PanelTexteEtScrollBar->SetBounds(PanelTexteEtScrollBar->Left(), PanelTexteEtScrollBar->Top(),
                                     PanelTexteEtScrollBar->Width() + l,
                                     PanelTexteEtScrollBar->Height() + (hauteurMax - h));
    ConteneurPanel->SetBounds(ConteneurPanel->Left(), ConteneurPanel->Top(), ConteneurPanel->Width() + l, hauteurMax);
  }
}

TPanel* TFichePanelLUMMessage::CreerPanelLUMMessageAvecCheckBox(const std::string& titre, const std::string& texte,
                                                                int32_t largeur, int32_t hauteurMin,
                                                                int32_t hauteurMax, bool enBas, bool radioBoutons,
                                                                int32_t nombre,
                                                                const TypeTexteEventCheckedPourCheckBox& choix) {
  auto* f = new TFichePanelLUMMessage;
  TPanel* conteneur = f->ConteneurPanel;
  f->PreparerTexte(titre, texte, largeur);
  // Choices that follow the text start at 30, so the list is made 30 narrower to end at the text's
  // right edge.
  const int32_t retrait = enBas ? 0 : 30;
  TPanel* choixPanel = f->PanelCheckBoxEtRadioBouton;
  if (nombre > 0) {
    if (radioBoutons) f->InitialiserListeDeRadioBouton(f->PanelTexte->Width() - retrait, nombre, choix, choixPanel);
    else f->InitialiserListeDeBoiteACoche(f->PanelTexte->Width() - retrait, nombre, choix, choixPanel);
  }
  choixPanel->SetLeft(enBas ? 5 : 30);
  f->Borner(choixPanel->Height() + f->PanelTexte->Height() + 24, hauteurMin, hauteurMax);
  // This comes after Borner, which can change both the container's height and that of the text
  // part.
  choixPanel->SetTop(enBas ? conteneur->Height() - choixPanel->Height()
                           : f->PanelTexteEtScrollBar->Top() + f->PanelTexteEtScrollBar->Height());
  return conteneur;
}

TPanel* TFichePanelLUMMessage::CreerPanelLUMMessageAvecBouton(const std::string& titre, const std::string& texte,
                                                              int32_t largeur, int32_t hauteurMin, int32_t hauteurMax,
                                                              int32_t nombre, const TypeTexteEventPourBouton& boutons) {
  auto* f = new TFichePanelLUMMessage;
  TPanel* conteneur = f->ConteneurPanel;
  f->PreparerTexte(titre, texte, largeur);
  TPanel* rangee = f->PanelCheckBoxEtRadioBouton;
  if (nombre > 0) f->InitialiserListeDeBouton(f->PanelTexte->Width(), nombre, boutons, rangee);
  rangee->SetLeft(0);
  f->Borner(rangee->Height() + f->PanelTexte->Height() + 4, hauteurMin, hauteurMax);
  rangee->SetTop(f->PanelTexteEtScrollBar->Top() + f->PanelTexteEtScrollBar->Height());
  return conteneur;
}

// This relies on InitialiserListe making the panel both owner and parent of its boxes, with tags
// from 1. The sender of a click is therefore enough to reach the other boxes of its list.
TComponent* TFichePanelLUMMessage::RetournerCheckBox(TControl* controle, intptr_t tag) {
  TComponent* parent = controle ? controle->Parent() : nullptr;
  if (!parent) return nullptr;
  for (int i = 0; i < parent->ComponentCount(); ++i)
    if (parent->Components(i)->Tag == tag) return parent->Components(i);
  return nullptr;
}

template <class Boite>
void TFichePanelLUMMessage::InitialiserListe(int32_t largeur, int32_t nombre,
                                             const TypeTexteEventCheckedPourCheckBox& choix, TPanel* panel) {
  // The cut also keeps i within CheckBoxes, whose entry 0 stays unused. Radio buttons are not
  // recorded there.
  nombre = std::min<int32_t>(nombre, static_cast<int32_t>(choix.size()));
  panel->SetWidth(largeur);
  int32_t y = 4;
  for (int32_t i = 1; i <= nombre; ++i) {
    const TTexteEventChecked& c = choix[static_cast<size_t>(i - 1)];
    Boite* boite = new Boite(panel);
    if constexpr (std::is_same_v<Boite, TCheckBox>) CheckBoxes[static_cast<size_t>(i)] = boite;
    TLabel* l = new TLabel(panel);
    l->SetParent(panel);
    l->SetColor(clWhite);
    TFont police = Arial(0, 0);
    police.SetSize(9);
    l->SetFont(police);
    l->ShowAccelChar = false;
    PlacerLibelle(l, 24, y, panel->Width() - 24 - 4, c.texte);
    boite->SetParent(panel);
    boite->SetCaption("");
    boite->SetBounds(4, y, 16, 16);
    boite->SetColor(clWhite);
    boite->SetChecked(c.coche);
    boite->Tag = i;
    // The handler is set after SetChecked, so giving the box its initial state cannot call it.
    if (c.clic) boite->OnClick = c.clic;
    y += l->Height() + 4;
  }
  // Two labels 14 high sit at 4 and 22, leave y at 40 and give a panel 44 high.
  panel->SetHeight(y + 4);
}

void TFichePanelLUMMessage::InitialiserListeDeBoiteACoche(int32_t largeur, int32_t nombre,
                                                          const TypeTexteEventCheckedPourCheckBox& choix,
                                                          TPanel* panel) {
  InitialiserListe<TCheckBox>(largeur, nombre, choix, panel);
}

void TFichePanelLUMMessage::InitialiserListeDeRadioBouton(int32_t largeur, int32_t nombre,
                                                          const TypeTexteEventCheckedPourCheckBox& choix,
                                                          TPanel* panel) {
  InitialiserListe<TRadioButton>(largeur, nombre, choix, panel);
}

void TFichePanelLUMMessage::InitialiserListeDeBouton(int32_t largeur, int32_t nombre,
                                                     const TypeTexteEventPourBouton& boutons, TPanel* panel) {
  nombre = std::min<int32_t>(nombre, static_cast<int32_t>(boutons.size()));
  panel->SetWidth(largeur);
  TCanvas& c = Canvas();
  // TextWidth measures with the canvas font, so the form's font is copied there first.
  c.Font = Font();
  int32_t x = 4;
  for (int32_t i = 1; i <= nombre; ++i) {
    const TTexteEvent& b = boutons[static_cast<size_t>(i - 1)];
    TButton* bouton = new TButton(panel);
    bouton->SetParent(panel);
    bouton->SetCaption(b.texte);
    // Texts 40 and 60 wide give a button of 65 at x = 4 and one of 85 at x = 77.
    bouton->SetBounds(x, 4, c.TextWidth(b.texte) + 25, 25);
    bouton->Tag = i;
    if (b.clic) bouton->OnClick = b.clic;
    x += bouton->Width() + 8;
  }
  panel->SetHeight(29);
}

}  // namespace korvale
