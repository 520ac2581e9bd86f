#include "ui/wait/Patienc2.h"

namespace korvale {

TRoutineExecuterAvecPatience CrochetExecuterAvecPatience2;
TRoutineExecuterAvecPatience2Parametre CrochetExecuterAvecPatience2Parametre;

namespace {

void ExecuterAvecPatience2ParDefaut(const std::string& message, const std::function<void()>& travail) {
  ExecuterSousFenetre(std::make_unique<TPatience2>(&Application(), message), travail);
}

}  // namespace

TPatience2::TPatience2(TComponent* AOwner, const std::string& message)
    : TFormePatience(AOwner, "Patientez 2", 218, 49) {
  Panel1->SetBevelInner(bvLowered);
  Panel1->SetColor(clBlue);
  Image1 = new TImage(this);
  Image1->SetName("Image1");
  Image1->SetParent(Panel1);
  Image1->SetBounds(3, 8, 38, 32);
  Image1->Center = true;
  Image1->Picture().SetGraphic(std::make_unique<TBitmap>(ImagePatience("PATIENCE2", 24, 30)));
  Image1->PictureChanged();
  Texte = new TLabel(this);
  Texte->SetName("Texte");
  Texte->SetParent(Panel1);
  Texte->Alignment = taCenter;
  Texte->Transparent = true;
  Texte->SetFont(PoliceArial(10, fsBold, clWhite));
  Texte->SetAutoSize(false);
  Texte->SetWordWrap(true);
  Texte->SetBounds(48, 5, 160, 36);
  Texte->SetCaption(message);
  Texte->SetAutoSize(true);   // the height follows the wrapped lines
  Texte->SetWidth(160);
  const int32_t h = Panel1->Height();
  Texte->SetTop(Texte->Height() < h ? (h - Texte->Height()) / 2 : 0);
}

void ExecuterAvecPatience2(const std::string& message, const std::function<void()>& procedure) {
  if (!CrochetExecuterAvecPatience2) CrochetExecuterAvecPatience2 = ExecuterAvecPatience2ParDefaut;
  CrochetExecuterAvecPatience2(message, procedure);
}

void ExecuterAvecPatience2Parametre(const std::string& message, void (*procedure)(void*), void* parametre) {
  if (!CrochetExecuterAvecPatience2Parametre)
    CrochetExecuterAvecPatience2Parametre = [](const std::string& m, void (*p)(void*), void* a) {
      ExecuterAvecPatience2ParDefaut(m, [p, a] { p(a); });
    };
  CrochetExecuterAvecPatience2Parametre(message, procedure, parametre);
}

}  // namespace korvale
