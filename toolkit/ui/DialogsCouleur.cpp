/*
 * Draws a grid of colour cells and builds, around two such grids, the modal form for choosing a
 * colour. Within Execute the local courante holds the choice: a click in a grid or a change in a
 * numeric edit goes through the lambda montrer, which repaints the preview and, for grid clicks,
 * refills the edits. The handlers capture locals of Execute by reference, which works because the
 * form is destroyed before those locals go. Color and CustomColors are read before the form is
 * built and written back only on mrOk.
 */
#include "toolkit/ui/DialogsCouleur.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "toolkit/ui/ChampsNumeriques.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

namespace {
constexpr int32_t LargeurCase = 20, HauteurCase = 16, Ecart = 5;
}

const std::vector<TColor>& CouleursDeBase() {
  static const std::vector<TColor> c = [] {
    // Written as RRGGBB, row after row.
    static const uint32_t Rvb[48] = {
        0xFF8080, 0xFFFF80, 0x80FF80, 0x00FF80, 0x80FFFF, 0x0080FF, 0xFF80C0, 0xFF80FF,
        0xFF0000, 0xFFFF00, 0x80FF00, 0x00FF40, 0x00FFFF, 0x0080C0, 0x8080C0, 0xFF00FF,
        0x804040, 0xFF8040, 0x00FF00, 0x008080, 0x004080, 0x8080FF, 0x800040, 0xFF0080,
        0x800000, 0xFF8000, 0x008000, 0x008040, 0x0000FF, 0x0000A0, 0x800080, 0x8000FF,
        0x400000, 0x804000, 0x004000, 0x004040, 0x000080, 0x000040, 0x400040, 0x400080,
        0x000000, 0x808000, 0x808040, 0x808080, 0x408080, 0xC0C0C0, 0x400040, 0xFFFFFF,
    };
    std::vector<TColor> v;
    // RGB puts red in the low byte, so the RRGGBB value is taken apart here: 0x0080FF gives red
    // 0x00, green 0x80, blue 0xFF and the TColor 0xFF8000.
    for (uint32_t x : Rvb) v.push_back(static_cast<TColor>(RGB(x >> 16, (x >> 8) & 0xFF, x & 0xFF)));
    return v;
  }();
  return c;
}

// ---------------------------------------------------------------- TGrilleCouleurs
TGrilleCouleurs::TGrilleCouleurs(TComponent* AOwner) : TCustomControl(AOwner) {
  TabStop = true;
  color_ = clBtnFace;
  // Sized for the default 8 columns and 6 rows, plus one closing gap: 8 * 25 + 5 = 205 wide, 6 *
  // 21 + 5 = 131 high.
  width_ = Colonnes * (LargeurCase + Ecart) + Ecart;
  height_ = 6 * (HauteurCase + Ecart) + Ecart;
}

// Cells are numbered row after row from 0. With 8 columns, cell 9 is column 1, row 1, so its
// corner is at (5 + 25, 5 + 21) = (30, 26). The max keeps the division defined when Colonnes is 0.
TRect TGrilleCouleurs::CellRect(int32_t i) const {
  int32_t col = i % std::max(1, Colonnes), lig = i / std::max(1, Colonnes);
  return Bounds(Ecart + col * (LargeurCase + Ecart), Ecart + lig * (HauteurCase + Ecart), LargeurCase, HauteurCase);
}

int32_t TGrilleCouleurs::CellAt(TPoint p) const {
  for (int32_t i = 0; i < static_cast<int32_t>(Couleurs.size()); ++i)
    if (CellRect(i).Contains(p)) return i;
  return -1;
}

// An index out of range is stored as -1, no selection. OnClick is not called from here, so each
// grid's handler can clear the other grid without setting off that grid's handler in turn.
void TGrilleCouleurs::SetItemIndex(int32_t i) {
  index_ = i >= 0 && i < static_cast<int32_t>(Couleurs.size()) ? i : -1;
  Invalidate();
}

void TGrilleCouleurs::MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) {
  if (CanFocus() && !Focused()) SetFocus();
  TCustomControl::MouseDown(b, s, x, y);
  int32_t i = CellAt({x, y});
  if (b != mbLeft || i < 0) return;
  SetItemIndex(i);
  if (OnClick) OnClick(this);
}

// Arrow keys move the selection and count as a click. Left and Right stop at the first and last
// cell; Up and Down stay put when there is no cell to land on: with 48 cells, Down from 42 would
// need 50. Without a selection, moves start from cell 0.
void TGrilleCouleurs::KeyDown(uint16_t& key, TShiftState s) {
  TCustomControl::KeyDown(key, s);
  int32_t n = static_cast<int32_t>(Couleurs.size());
  if (n == 0) return;
  int32_t i = std::max(index_, 0);
  switch (key) {
    case VK_LEFT: i = std::max(0, i - 1); break;
    case VK_RIGHT: i = std::min(n - 1, i + 1); break;
    case VK_UP: i = i >= Colonnes ? i - Colonnes : i; break;
    case VK_DOWN: i = i + Colonnes < n ? i + Colonnes : i; break;
    default: return;
  }
  key = 0;
  SetItemIndex(i);
  if (OnClick) OnClick(this);
}

void TGrilleCouleurs::Paint() {
  TCanvas& c = Canvas();
  c.Brush.Style = bsSolid;
  c.Brush.Color = color_;
  c.FillRect(ClientRect());
  for (int32_t i = 0; i < static_cast<int32_t>(Couleurs.size()); ++i) {
    TRect r = CellRect(i);
    TRect cadre = r;
    c.DrawEdge(cadre, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    c.Brush.Color = Couleurs[static_cast<size_t>(i)];
    c.FillRect(cadre);
    if (i == index_) {
      TRect sel = r;
      // The frame grows 2 pixels out of the cell and the focus rectangle 1 more, 3 in all, which
      // fits in the gap of 5 without touching the next cell.
      InflateRect(sel, 2, 2);
      c.Brush.Color = clBlack;
      c.FrameRect(sel);
      if (Focused()) {
        InflateRect(sel, 1, 1);
        c.DrawFocusRect(sel);
      }
    }
  }
}

// ---------------------------------------------------------------- TColorDialog
bool TColorDialog::Execute() {
  // The custom colours: "ColorA=..." to "ColorP=...", hexadecimal; others are skipped.
  std::vector<TColor> perso(16, clWhite);
  // ColorB=0000FF puts 0x0000FF, pure red as a TColor, into cell 1. Cells that no line names stay
  // white, and a later line for the same letter wins.
  for (const std::string& l : CustomColors) {
    if (l.size() < 8 || l.compare(0, 5, "Color") != 0 || l[6] != '=') continue;
    int32_t i = l[5] - 'A';
    if (i < 0 || i >= 16) continue;
    unsigned v = 0;
    int lus = 0;
    // %n gives the number of characters read; comparing it with the length after the '=' refuses
    // trailing text, as in ColorA=12zz, where only 2 of 4 are read.
    if (std::sscanf(l.c_str() + 7, "%x%n", &v, &lus) != 1 || static_cast<size_t>(lus) != l.size() - 7 || v > 0xFFFFFF)
      continue;
    perso[static_cast<size_t>(i)] = static_cast<TColor>(v);
  }
  TColor courante = static_cast<TColor>(ColorToRGB(Color));

  auto f = std::make_unique<TForm>(nullptr);
  TForm* fiche = f.get();
  f->SetName("ColorDialog");
  f->SetCaption(Title.empty() ? DialogsTexte("Dialogs_Couleur", "Couleur") : Title);
  f->SetBorderStyle(bsDialog);
  f->Position = poScreenCenter;
  f->SetFont(Screen().MessageFont());
  const int32_t M = 8;
  auto libelle = [&](const char* nom, const std::string& t, int32_t x, int32_t y) {
    TLabel* l = new TLabel(fiche);
    l->SetName(nom);
    l->SetParent(fiche);
    l->SetCaption(t);
    l->SetBounds(x, y, l->Width(), l->Height());
    return l;
  };
  libelle("LibelleBase", DialogsTexte("Dialogs_CouleursDeBase", "Couleurs de &base :"), M, M);
  auto* base = new TGrilleCouleurs(fiche);
  base->SetName("CouleursDeBase");
  base->SetParent(fiche);
  base->Couleurs = CouleursDeBase();
  base->SetBounds(M, M + 18, base->Width(), base->Height());
  int32_t y = base->Top() + base->Height() + 6;
  libelle("LibellePerso", DialogsTexte("Dialogs_CouleursPerso", "&Couleurs personnalisées :"), M, y);
  auto* grillePerso = new TGrilleCouleurs(fiche);
  grillePerso->SetName("CouleursPerso");
  grillePerso->SetParent(fiche);
  grillePerso->Couleurs = perso;
  grillePerso->SetBounds(M, y + 18, base->Width(), 2 * (HauteurCase + Ecart) + Ecart);
  int32_t xd = base->Left() + base->Width() + 12;
  auto* apercu = new TShape(fiche);
  apercu->SetName("Apercu");
  apercu->SetParent(fiche);
  apercu->SetBounds(xd, M + 18, 120, 60);
  TEditNumerique* parts[3];
  const char* noms[3] = {"Rouge", "Vert", "Bleu"};
  const char* cles[3] = {"Dialogs_Rouge", "Dialogs_Vert", "Dialogs_Bleu"};
  const char* defauts[3] = {"&Rouge :", "&Vert :", "Bl&eu :"};
  for (int k = 0; k < 3; ++k) {
    int32_t yk = apercu->Top() + apercu->Height() + 12 + k * 28;
    TLabel* l = libelle((std::string("Libelle") + noms[k]).c_str(), DialogsTexte(cles[k], defauts[k]), xd, yk + 3);
    auto* e = new TEditNumerique(fiche);
    e->SetName(noms[k]);
    e->SetParent(fiche);
    e->SetPictureMask("999");
    e->AllowNegative = false;
    e->MinValue = 0;
    e->MaxValue = 255;
    e->SetBounds(xd + 60, yk, 60, 21);
    l->FocusControl = e;
    parts[k] = e;
  }
  bool enCours = false;   // the edits are being set from the colour
  // Once the form stands, courante changes only here. aussiParts is false when the change comes
  // from the edits, since refilling them would overwrite what the user is typing. While the edits
  // are filled one by one, enCours keeps their OnChange from making a colour out of new and old
  // parts mixed.
  auto montrer = [&, apercu](TColor c, bool aussiParts) {
    courante = static_cast<TColor>(ColorToRGB(c));
    apercu->Brush.Color = courante;
    apercu->Invalidate();
    if (!aussiParts) return;
    enCours = true;
    parts[0]->SetAsInteger(GetRValue(courante));
    parts[1]->SetAsInteger(GetGValue(courante));
    parts[2]->SetAsInteger(GetBValue(courante));
    enCours = false;
  };
  for (TEditNumerique* e : parts)
    e->OnChange = [&, parts](TComponent*) {
      if (enCours) return;
      // Three digits leave room for more than 255, so each part is clamped before it is narrowed
      // to a byte: 300 counts as 255 instead of wrapping to 44.
      auto v = [](TEditNumerique* x) { return static_cast<uint8_t>(std::clamp<int64_t>(x->AsInteger(), 0, 255)); };
      montrer(static_cast<TColor>(RGB(v(parts[0]), v(parts[1]), v(parts[2]))), false);
    };
  base->OnClick = [&, base, grillePerso](TComponent*) {
    grillePerso->SetItemIndex(-1);
    if (base->ItemIndex() >= 0) montrer(base->Couleurs[static_cast<size_t>(base->ItemIndex())], true);
  };
  grillePerso->OnClick = [&, base, grillePerso](TComponent*) {
    base->SetItemIndex(-1);
    if (grillePerso->ItemIndex() >= 0) montrer(grillePerso->Couleurs[static_cast<size_t>(grillePerso->ItemIndex())], true);
  };
  int32_t prochaine = 0;
  auto* ajouter = new TButton(fiche);
  ajouter->SetName("AjouterPerso");
  ajouter->SetParent(fiche);
  ajouter->SetCaption(DialogsTexte("Dialogs_AjouterPerso", "&Ajouter aux couleurs personnalisées"));
  ajouter->SetBounds(xd, grillePerso->Top(), 200, 25);
  ajouter->OnClick = [&, grillePerso](TComponent*) {
    // A selected custom cell is overwritten; otherwise prochaine takes the cells in turn. It
    // follows the last cell written: after cell 5 comes 6, after 15 comes 0.
    int32_t i = grillePerso->ItemIndex() >= 0 ? grillePerso->ItemIndex() : prochaine;
    grillePerso->Couleurs[static_cast<size_t>(i)] = courante;
    prochaine = (i + 1) % 16;
    grillePerso->Invalidate();
  };
  int32_t w = std::max(xd + 200, ajouter->Left() + ajouter->Width()) + M;
  y = grillePerso->Top() + grillePerso->Height() + 12;
  auto* ok = new TButton(fiche);
  ok->SetName("OK");
  ok->SetParent(fiche);
  ok->SetCaption(DialogsTexte("Dialogs_OK", "OK"));
  ok->SetBounds(w - M - 2 * 75 - 8, y, 75, 25);
  ok->ModalResult = mrOk;
  ok->SetDefault(true);
  auto* annuler = new TButton(fiche);
  annuler->SetName("Cancel");
  annuler->SetParent(fiche);
  annuler->SetCaption(DialogsTexte("Dialogs_Annuler", "Annuler"));
  annuler->SetBounds(w - M - 75, y, 75, 25);
  annuler->ModalResult = mrCancel;
  annuler->Cancel = true;
  f->SetClientSize(w, y + 25 + M);
  montrer(courante, true);
  const auto& cb = CouleursDeBase();
  if (auto it = std::find(cb.begin(), cb.end(), courante); it != cb.end())
    base->SetItemIndex(static_cast<int32_t>(it - cb.begin()));
  f->OnActivate = [base](TComponent*) {
    if (base->CanFocus() && !base->Focused()) base->SetFocus();
  };
  f->OnShow = [this](TComponent*) {
    if (OnShow) OnShow(this);
  };
  form_ = fiche;
  struct Fin {
    TCustomForm*& f;
    ~Fin() { f = nullptr; }
  } fin{form_};
  TModalResult r = f->ShowModal();
  bool choisi = r == mrOk;
  if (choisi) {
    Color = courante;
    // All 16 cells are written back, white ones included, so the list comes out complete from A to
    // P and without the lines skipped on reading.
    CustomColors.clear();
    for (int32_t i = 0; i < 16; ++i) {
      char l[32];
      std::snprintf(l, sizeof l, "Color%c=%06X", 'A' + i,
                    static_cast<unsigned>(grillePerso->Couleurs[static_cast<size_t>(i)]) & 0xFFFFFFu);
      CustomColors.emplace_back(l);
    }
  }
  f.reset();
  if (OnClose) OnClose(this);
  return choisi;
}

}  // namespace korvale
