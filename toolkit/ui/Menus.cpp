/*
 * Shows a tree of menu items as a stack of drop-down windows, one per open level, and can also
 * hang such a tree on a form as a menu bar. OuvrirDepuis opens the first level; mouse events from
 * the rows and keys from ToucheMenu then act through Surligner and Entrer, which open or close
 * deeper levels or click an item. niveaux_ is the stack of open levels and libres_ holds closed
 * windows for reuse. Since a window can be freed elsewhere, its stored identifier is checked
 * before it is used. A chosen item is clicked only after the whole menu has closed.
 */
#include "toolkit/ui/Menus.h"

#include <algorithm>

#include "toolkit/ui/Deroulant.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

namespace {
// The one menu open in the program, or null. OuvrirDepuis closes the previous one before putting
// itself here.
TPopupMenu* menuOuvert = nullptr;

std::string LibelleMenuSansEsperluette(const std::string& s) {
  std::string r;
  for (size_t i = 0; i < s.size(); ++i) {
    // The character after an ampersand is copied without being examined, so "&&" gives a single
    // '&' and "E&xit" gives "Exit". An ampersand at the very end is kept.
    if (s[i] == '&' && i + 1 < s.size()) ++i;
    r += s[i];
  }
  return r;
}
bool MemeTexte(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}
}  // namespace

TPopupMenu* OpenPopup() { return menuOuvert; }

// ---------------------------------------------------------------- the rows of one level
namespace {
constexpr int32_t CadreMenu = 3, MargeGauche = 20, MargeDroite = 20, HauteurSeparateur = 8;
}  // namespace

// The rows of one level, filling that level's window. It keeps no highlight of its own: it asks
// the menu for the one at niveau_, and sends moves and clicks back to the menu.
class TListeMenu : public TCustomControl {
 public:
  TListeMenu(TComponent* AOwner, TPopupMenu* menu, TMenuItem* parent, int niveau)
      : TCustomControl(AOwner), menu_(menu), parent_(parent), niveau_(niveau) {
    color_ = clMenu;
    SetAlign(alClient);
  }
  // Points a kept window at another item and depth. The row rectangles need no reset, since Lignes
  // measures them afresh at each call.
  void Reprendre(TMenuItem* parent, int niveau) {
    parent_ = parent;
    niveau_ = niveau;
    Invalidate();
  }

  // Each row's rectangle (empty for a hidden item), measured with the menu's font.
  std::vector<TRect> Lignes(int32_t* largeur = nullptr) {
    // A one-pixel bitmap gives a canvas to measure text with, so rows can be measured before the
    // window has its size.
    static TBitmap mesure(1, 1);
    TCanvas& c = mesure.Canvas();
    c.Font = Screen().MessageFont();
    std::vector<TRect> r;
    int32_t y = CadreMenu, w = 80;
    std::vector<int32_t> hauteurs;
    for (int i = 0; i < parent_->Count(); ++i) {
      TMenuItem* it = parent_->Items(i);
      int32_t lw = 0, lh = 0;
      if (it->Visible) {
        if (it->IsLine()) {
          lh = HauteurSeparateur;
        } else {
          TRect t = Rect(0, 0, 0, 0);
          c.DrawText(it->Caption, t, DT_SINGLELINE | DT_CALCRECT);
          lw = MargeGauche + t.Width() + MargeDroite;
          lh = c.TextMetrics().tmHeight + 6;
        }
        if (menu_->OwnerDraw && it->OnMeasureItem) it->OnMeasureItem(it, c, lw, lh);
      }
      w = std::max(w, lw);
      // Hidden items get a rectangle of no height, so that index i here is also index i in the
      // parent's items. Negative heights from OnMeasureItem count as 0.
      r.push_back(Rect(CadreMenu, y, 0, y + std::max(0, lh)));
      y += std::max(0, lh);
    }
    // The width is known only after the last row. Captions of 50 and 70 need 90 and 110 with the
    // margins, so each row ends at 113 and the window is 116 wide.
    for (TRect& x : r) x.Right = CadreMenu + w;
    if (largeur) *largeur = w + 2 * CadreMenu;
    return r;
  }
  int LigneEn(TPoint p) {
    std::vector<TRect> r = Lignes();
    for (size_t i = 0; i < r.size(); ++i)
      if (!r[i].Empty() && r[i].Contains(p)) return static_cast<int>(i);
    return -1;
  }

 protected:
  void MouseMove(TShiftState s, int32_t x, int32_t y) override {
    TCustomControl::MouseMove(s, x, y);
    int i = LigneEn({x, y});
    if (i < 0 || parent_->Items(i)->IsLine()) return;
    // Without this test, each small movement within a row would close its open sub-menu and open
    // it again.
    if (i != menu_->Surligne(niveau_)) {
      menu_->Surligner(niveau_, i);
      // Limited to items with a sub-menu: Entrer clicks an item that has none, so merely passing
      // over it would run it.
      if (parent_->Items(i)->Count() > 0 && parent_->Items(i)->Enabled) menu_->Entrer(niveau_, i, false);
    }
  }
  void MouseUp(TMouseButton b, TShiftState s, int32_t x, int32_t y) override {
    TCustomControl::MouseUp(b, s, x, y);
    int i = LigneEn({x, y});
    if (i < 0) return;
    TMenuItem* it = parent_->Items(i);
    if (it->IsLine() || !it->Enabled) return;
    // This may close the menu and run the item's handler, so nothing is done after it.
    menu_->Entrer(niveau_, i, false);
  }
  void Paint() override {
    TCanvas& c = Canvas();
    TRect tout = ClientRect();
    c.Brush.Style = bsSolid;
    c.Brush.Color = clMenu;
    c.FillRect(tout);
    TRect cadre = tout;
    c.DrawEdge(cadre, EDGE_RAISED, BF_RECT);
    std::vector<TRect> lignes = Lignes();
    int surligne = menu_->Surligne(niveau_);
    for (size_t i = 0; i < lignes.size(); ++i) {
      TMenuItem* it = parent_->Items(static_cast<int>(i));
      TRect r = lignes[i];
      if (r.Empty()) continue;
      bool choisi = static_cast<int>(i) == surligne;
      c.Save();
      c.IntersectClipRect(r);
      c.Font = Screen().MessageFont();
      c.Brush.Color = choisi ? clHighlight : clMenu;
      // Disabled is tested first, so a highlighted disabled row keeps its grey text.
      c.Font.Color = !it->Enabled ? clGrayText : choisi ? clHighlightText : clMenuText;
      if (menu_->OwnerDraw && it->OnDrawItem) {
        c.FillRect(r);
        it->OnDrawItem(it, c, r, choisi);
        // Each Save needs its Restore, also on the early exits, or this row's clipping would stay
        // on for the rows after it.
        c.Restore();
        continue;
      }
      if (it->IsLine()) {
        c.Brush.Color = clMenu;
        c.FillRect(r);
        TRect l = Rect(r.Left + 1, r.Top + HauteurSeparateur / 2 - 1, r.Right - 1, r.Top + HauteurSeparateur / 2 + 1);
        c.DrawEdge(l, EDGE_ETCHED, BF_TOP);
        c.Restore();
        continue;
      }
      c.FillRect(r);
      if (it->Checked) {
        int32_t cx = r.Left + MargeGauche / 2, cy = (r.Top + r.Bottom) / 2;
        c.Pen.Color = c.Font.Color;
        c.Brush.Color = c.Font.Color;
        if (it->RadioItem) {
          c.Ellipse(cx - 3, cy - 3, cx + 3, cy + 3);
        } else {
          // Two strokes one pixel apart make the check mark thicker.
          c.Polyline({{cx - 4, cy}, {cx - 1, cy + 3}, {cx + 4, cy - 2}});
          c.Polyline({{cx - 4, cy - 1}, {cx - 1, cy + 2}, {cx + 4, cy - 3}});
        }
      }
      TRect t = r;
      t.Left += MargeGauche;
      c.TransparentText = true;
      // The bold does not carry over, because every row that is drawn sets the font again first.
      if (it->Default) c.Font.Style = c.Font.Style | fsBold;
      c.DrawText(it->Caption, t, DT_SINGLELINE | DT_VCENTER);
      c.TransparentText = false;
      if (it->Count() > 0) {
        int32_t ax = r.Right - MargeDroite / 2, ay = (r.Top + r.Bottom) / 2;
        c.Brush.Color = c.Font.Color;
        c.Pen.Color = c.Font.Color;
        c.Polygon({{ax - 2, ay - 4}, {ax + 2, ay}, {ax - 2, ay + 4}});
      }
      c.Restore();
    }
  }

 private:
  TPopupMenu* menu_;
  TMenuItem* parent_;
  int niveau_;
};

TMenuItem::~TMenuItem() {
  Clear();
  // Takes the item out of its parent's list, which would otherwise keep a dangling pointer and
  // delete it a second time.
  if (parent_) parent_->Remove(this);
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
  // An item already under a parent is refused, not moved: it has to be removed there first. Once
  // inserted, it belongs to this item, whose Clear deletes it.
  if (!item || item->parent_) return;
  index = std::clamp(index, 0, Count());
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
}

// Hands the item back to the caller without deleting it; an item that is not a direct child is
// ignored.
void TMenuItem::Remove(TMenuItem* item) {
  auto it = std::find(items_.begin(), items_.end(), item);
  if (it == items_.end()) return;
  items_.erase(it);
  item->parent_ = nullptr;
}

void TMenuItem::Clear() {
  while (!items_.empty()) {
    TMenuItem* i = items_.back();
    items_.pop_back();
    // Cleared before the delete, so that the child's destructor does not call Remove on this list.
    i->parent_ = nullptr;
    delete i;
  }
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

// Looks at direct children only and returns the first match, ignoring ampersands and letter case.
TMenuItem* TMenuItem::Find(const std::string& caption) const {
  for (TMenuItem* i : items_)
    if (MemeTexte(LibelleMenuSansEsperluette(i->Caption), LibelleMenuSansEsperluette(caption))) return i;
  return nullptr;
}

void TMenuItem::Click() {
  if (Enabled && OnClick) OnClick(this);
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner), items_(new TMenuItem(nullptr)) {}

TPopupMenu::~TPopupMenu() {
  if (menuOuvert == this) menuOuvert = nullptr;
  // The windows go before the items their rows show.
  for (auto* l : {&niveaux_, &libres_})
    for (const Niveau& n : *l)
      if (TComponent::FromIdent(n.ident) == n.fenetre) delete n.fenetre;
  niveaux_.clear();
  libres_.clear();
  delete items_;
}

void TPopupMenu::Popup(int32_t x, int32_t y) { OuvrirDepuis(items_, {x, y}); }

void TPopupMenu::OuvrirDepuis(TMenuItem* racine, TPoint ecran) {
  if (menuOuvert && menuOuvert != this) menuOuvert->CloseMenu();
  if (open_) CloseMenu();
  point_ = ecran;
  // Called before the rows are measured, so the handler can still add, hide or rename items for
  // this opening.
  if (OnPopup) OnPopup(this);
  open_ = true;
  menuOuvert = this;
  OuvrirNiveau(racine, point_, 0);
}

void TPopupMenu::OuvrirNiveau(TMenuItem* parent, TPoint ecran, int32_t largeurVoisin) {
  // Closed windows are kept for the next levels: a window is never freed while one of
  // its rows is handling the click that closes the menu.
  TFenetreDeroulante* fenetre = nullptr;
  TListeMenu* liste = nullptr;
  while (!libres_.empty() && !fenetre) {
    Niveau n = libres_.back();
    libres_.pop_back();
    // A kept window that has been freed meanwhile is dropped, and the next one is tried.
    if (TComponent::FromIdent(n.ident) != n.fenetre) continue;
    fenetre = static_cast<TFenetreDeroulante*>(n.fenetre);
    liste = n.liste;
    liste->Reprendre(parent, static_cast<int>(niveaux_.size()));
  }
  if (!fenetre) {
    fenetre = new TFenetreDeroulante(this);
    fenetre->SetColor(clMenu);
    liste = new TListeMenu(fenetre, this, parent, static_cast<int>(niveaux_.size()));
    liste->SetParent(fenetre);
  }
  int32_t w = 0;
  std::vector<TRect> lignes = liste->Lignes(&w);
  // The last row's bottom already includes the upper frame, so only the lower one is added. A menu
  // without items gets 6, the two frames alone.
  int32_t h = (lignes.empty() ? CadreMenu : lignes.back().Bottom) + CadreMenu;
  TPoint p = ecran;
  if (niveaux_.empty()) {
    if (Alignment == TPopupAlignment::paRight) p.X -= w;
    else if (Alignment == TPopupAlignment::paCenter) p.X -= w / 2;
  } else if (p.X + w > Screen().Width) {
    // With the corner at 900, a width of 150, a neighbour 200 wide and a screen of 1000, the
    // window would end at 1050. It moves to 550 and so ends at 700, where the neighbour begins.
    p.X -= w + largeurVoisin;   // a sub-menu opens on the left when the right has no room
  }
  // The level joins the stack before its window opens, so rows painted during the opening already
  // find their highlight.
  niveaux_.push_back({fenetre, fenetre->Ident(), liste, parent, -1});
  fenetre->OuvrirEn(p, w, h, false);
}

void TPopupMenu::FermerNiveaux(size_t garder) {
  while (niveaux_.size() > garder) {
    Niveau n = niveaux_.back();
    // Popped before the window is closed, so a call coming back in meanwhile no longer sees this
    // level. The window joins libres_ only once it is closed.
    niveaux_.pop_back();
    if (TComponent::FromIdent(n.ident) != n.fenetre) continue;
    static_cast<TFenetreDeroulante*>(n.fenetre)->Fermer();
    n.surligne = -1;
    libres_.push_back(n);
  }
}

int TPopupMenu::Surligne(int niveau) const {
  return niveau >= 0 && niveau < NiveauxOuverts() ? niveaux_[niveau].surligne : -1;
}

// Returns the control that holds the rows, not the window around it, and null for a level that is
// not open or whose window is gone.
TControl* TPopupMenu::FenetreNiveau(int niveau) const {
  if (niveau < 0 || niveau >= NiveauxOuverts()) return nullptr;
  const Niveau& n = niveaux_[niveau];
  return TComponent::FromIdent(n.ident) == n.fenetre ? n.liste : nullptr;
}

TRect TPopupMenu::RectItem(const TMenuItem* item) const {
  for (const Niveau& n : niveaux_) {
    int i = n.parent->IndexOf(item);
    // The rectangle is in the coordinates of that level's list, not of the screen. An item in no
    // open level gives an empty one.
    if (i >= 0 && TComponent::FromIdent(n.ident) == n.fenetre) return n.liste->Lignes()[i];
  }
  return TRect{};
}

bool TPopupMenu::ContientPointEcran(TPoint p) const {
  for (const Niveau& n : niveaux_)
    if (TComponent::FromIdent(n.ident) == n.fenetre && static_cast<TControl*>(n.fenetre)->BoundsRect().Contains(p))
      return true;
  return false;
}

void TPopupMenu::Surligner(int niveau, int index) {
  if (niveau < 0 || niveau >= NiveauxOuverts()) return;
  // Deeper levels belong to the row highlighted before, so they close first. Level niveau itself
  // is kept, which leaves the two accesses below valid.
  FermerNiveaux(niveau + 1);
  niveaux_[niveau].surligne = index;
  niveaux_[niveau].liste->Invalidate();
}

void TPopupMenu::Entrer(int niveau, int index, bool parClavier) {
  if (niveau < 0 || niveau >= NiveauxOuverts()) return;
  TMenuItem* parent = niveaux_[niveau].parent;
  if (index < 0 || index >= parent->Count()) return;
  TMenuItem* it = parent->Items(index);
  if (!it->Visible || !it->Enabled || it->IsLine()) return;
  // An item without children is a command: it closes the menu and is clicked.
  if (it->Count() == 0) {
    ClickItem(it);
    return;
  }
  if (NiveauxOuverts() > niveau + 1 && niveaux_[niveau + 1].parent == it) return;   // already open
  Surligner(niveau, index);
  TListeMenu* liste = niveaux_[niveau].liste;
  TRect r = liste->Lignes()[index];
  // Raised by the frame's height, because the new window's first row starts below its own frame:
  // the two rows then stand level.
  TPoint coin = liste->ClientToScreen({r.Right + CadreMenu, r.Top - CadreMenu});
  OuvrirNiveau(it, coin, liste->Width());
  if (parClavier) {
    // With the keyboard, the first visible row that is not a separator is highlighted at once;
    // with the mouse the pointer decides.
    for (int i = 0; i < it->Count(); ++i)
      if (it->Items(i)->Visible && !it->Items(i)->IsLine()) { Surligner(NiveauxOuverts() - 1, i); break; }
  }
}

bool TPopupMenu::ToucheMenu(uint16_t vk, TShiftState s) {
  if (!open_ || niveaux_.empty()) return false;
  int niveau = NiveauxOuverts() - 1;
  TMenuItem* parent = niveaux_[niveau].parent;
  int courant = niveaux_[niveau].surligne;
  auto suivant = [&](int depart, int pas) {
    int n = parent->Count();
    for (int k = 1; k <= n; ++k) {
      // Wraps both ways. With four rows, going up from 0 gives (0 - 1 + 4) % 4 = 3. Without a
      // current row the start is -1 going down or n going up, so the first candidate is row 0 or
      // row 3.
      int i = ((depart < 0 ? (pas > 0 ? -1 : n) : depart) + pas * k % n + n) % n;
      // Disabled rows are not skipped: they can be highlighted, but Entrer refuses them. When no
      // row qualifies, the result is -1, which clears the highlight.
      if (parent->Items(i)->Visible && !parent->Items(i)->IsLine()) return i;
    }
    return -1;
  };
  switch (vk) {
    case VK_DOWN: Surligner(niveau, suivant(courant, 1)); break;
    case VK_UP: Surligner(niveau, suivant(courant, -1)); break;
    case VK_HOME: Surligner(niveau, suivant(-1, 1)); break;
    case VK_END: Surligner(niveau, suivant(-1, -1)); break;
    case VK_RIGHT:
      // Right only opens a sub-menu; without the test on Count(), Entrer would click a plain item.
      if (courant >= 0 && parent->Items(courant)->Count() > 0) Entrer(niveau, courant, true);
      break;
    case VK_LEFT:
      if (niveau > 0) FermerNiveaux(niveau);
      break;
    case VK_ESCAPE:
      if (niveau > 0) FermerNiveaux(niveau);
      else CloseMenu();
      break;
    case VK_RETURN:
      if (courant >= 0) Entrer(niveau, courant, true);
      else CloseMenu();
      break;
    case VK_MENU: case VK_F10: CloseMenu(); break;
    default: {
      // Shift is taken out and capitals are lowered below, so the letter finds its row with or
      // without Shift.
      char32_t c = CaractereDeTouche(vk, s & ~ssShift);
      if (c < U' ') break;
      if (c >= U'A' && c <= U'Z') c += 32;
      int trouve = -1;
      for (int i = 0; i < parent->Count() && trouve < 0; ++i)
        if (parent->Items(i)->Visible && Accelerateur(parent->Items(i)->Caption) == c) trouve = i;
      // Runs only when no row matched by Accelerateur, so such a match wins even over an earlier
      // row that begins with the letter.
      for (int i = 0; i < parent->Count() && trouve < 0; ++i) {
        TMenuItem* it = parent->Items(i);
        std::u32string t = VersCodePoints(it->Caption);
        if (t.size() > 0 && t[0] == U'&' && t.size() > 1) t.erase(0, 1);
        char32_t premier = t.empty() ? 0 : (t[0] >= U'A' && t[0] <= U'Z' ? t[0] + 32 : t[0]);
        if (it->Visible && !it->IsLine() && premier == c) trouve = i;
      }
      if (trouve >= 0) {
        Surligner(niveau, trouve);
        Entrer(niveau, trouve, true);
      }
      break;
    }
  }
  // While the menu is open each key is reported as taken, including those that did nothing. No
  // member is read here, after a click that may have run any handler.
  return true;
}

void TPopupMenu::CloseMenu() {
  if (!open_) return;
  // Cleared first, so that a second call from OnClose or from a closing window returns at once.
  open_ = false;
  if (menuOuvert == this) menuOuvert = nullptr;
  FermerNiveaux(0);
  if (OnClose) OnClose(this);
  ApresFermeture();
}

void TPopupMenu::ClickItem(TMenuItem* item) {
  // Closing comes first, so the item's handler runs with no menu open and may open another. The
  // item's state is tested after OnClose, which may have changed it.
  CloseMenu();
  if (item && item->Enabled && item->Visible && !item->IsLine()) item->Click();
}

void TPopupMenu::Notification(TComponent* c, TOperation op) {
  if (op == opRemove && c == PopupComponent) PopupComponent = nullptr;
}

// ---------------------------------------------------------------- main menus
uint16_t ShortCut(uint16_t vk, TShiftState s) {
  // The key stays in the low byte and each modifier adds its flag. IsShortCut compares whole
  // codes, so an extra modifier prevents a match.
  uint16_t r = vk & 0xFF;
  if (s & ssShift) r |= scShift;
  if (s & ssCtrl) r |= scCtrl;
  if (s & ssAlt) r |= scAlt;
  return r;
}

namespace {
constexpr int32_t HauteurBarreMenu = 20, MargeTitre = 7;
}  // namespace

// The bar under a form's caption: the visible titles from the left, the open one pressed.
class TBarreMenuPrincipal : public TCustomControl {
 public:
  TBarreMenuPrincipal(TCustomForm* forme, TMainMenu* menu) : TCustomControl(forme), menu_(menu) {
    color_ = clMenu;
    SetBounds(0, 0, forme->ClientWidth(), HauteurBarreMenu);
    SetParent(forme);
  }
  void Changer(TMainMenu* menu) {
    menu_ = menu;
    Invalidate();
  }
  TMainMenu* Menu() const { return menu_; }
  // Each top item's place (empty for a hidden one).
  std::vector<TRect> Titres() const {
    static TBitmap mesure(1, 1);
    TCanvas& c = mesure.Canvas();
    c.Font = Screen().MessageFont();
    std::vector<TRect> r;
    int32_t x = 2;
    TMenuItem* racine = menu_ ? menu_->Items() : nullptr;
    for (int i = 0; racine && i < racine->Count(); ++i) {
      TMenuItem* it = racine->Items(i);
      if (!it->Visible) {
        // Keeps the rectangles in step with the items: MouseDown, Paint and RectTitre use one
        // index for both.
        r.push_back(TRect{});
        continue;
      }
      TRect t = Rect(0, 0, 0, 0);
      c.DrawText(it->Caption, t, DT_SINGLELINE | DT_CALCRECT);
      int32_t w = t.Width() + 2 * MargeTitre;
      // Titles stand edge to edge from 2: texts 30 and 40 wide take 44 and 54 with their margins,
      // so they span 2 to 46 and 46 to 100.
      r.push_back(Rect(x, 1, x + w, HauteurBarreMenu - 1));
      x += w;
    }
    return r;
  }

 protected:
  void MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) override {
    TCustomControl::MouseDown(b, s, x, y);
    if (b != mbLeft || !menu_) return;
    std::vector<TRect> r = Titres();
    for (size_t i = 0; i < r.size(); ++i)
      if (!r[i].Empty() && r[i].Contains({x, y})) {
        menu_->OuvrirTitre(menu_->Items()->Items(static_cast<int>(i)));
        return;
      }
  }
  void Paint() override {
    TCanvas& c = Canvas();
    c.Brush.Style = bsSolid;
    c.Brush.Color = clMenu;
    c.FillRect(ClientRect());
    if (!menu_) return;
    std::vector<TRect> r = Titres();
    TMenuItem* ouvert = menu_->TitreOuvert();
    for (size_t i = 0; i < r.size(); ++i) {
      if (r[i].Empty()) continue;
      TMenuItem* it = menu_->Items()->Items(static_cast<int>(i));
      bool presse = it == ouvert;
      c.Font = Screen().MessageFont();
      c.Brush.Color = presse ? clHighlight : clMenu;
      c.Font.Color = !it->Enabled ? clGrayText : presse ? clHighlightText : clMenuText;
      c.FillRect(r[i]);
      c.TransparentText = true;
      TRect t = r[i];
      c.DrawText(it->Caption, t, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
      c.TransparentText = false;
    }
  }

 private:
  TMainMenu* menu_;
};

void TCustomForm::DetacherMenu() {
  if (!menu_) return;
  // The link back is cut before CloseMenu, so handlers run by the closing no longer find this
  // form's bar through the menu. menu_ is cleared last, as the calls between still go through it.
  if (menu_->forme_ == this) menu_->forme_ = nullptr;
  if (OpenPopup() == menu_) menu_->CloseMenu();
  menu_->RemoveFreeNotification(this);
  menu_ = nullptr;
}

void TCustomForm::SetMenu(TMainMenu* menu) {
  if (menu == menu_) return;
  DetacherMenu();
  menu_ = menu;
  if (menu) {
    // A menu serves one form at a time. The other form's SetMenu sets forme_ to null, so forme_
    // can be given this form only afterwards.
    if (menu->forme_ && menu->forme_ != this) menu->forme_->SetMenu(nullptr);
    menu->forme_ = this;
    menu->FreeNotification(this);
    // The bar is created once, at the first menu; later menus reuse it, and without a menu it is
    // only hidden.
    if (auto* b = dynamic_cast<TBarreMenuPrincipal*>(barreMenu_)) b->Changer(menu);
    else barreMenu_ = new TBarreMenuPrincipal(this, menu);
    barreMenu_->SetVisible(true);
  } else if (auto* b = dynamic_cast<TBarreMenuPrincipal*>(barreMenu_)) {
    b->Changer(nullptr);
    b->SetVisible(false);
  }
  Realign();
}

void TCustomForm::AlignControls(TControl* aControl, TRect& r) {
  // The menu bar stands above every aligned control.
  if (barreMenu_ && barreMenu_->Visible()) {
    barreMenu_->SetBounds(r.Left, r.Top, r.Width(), HauteurBarreMenu);
    // r is what remains for the other controls: a top of 0 becomes 20 before the base class aligns
    // them.
    r.Top += HauteurBarreMenu;
  }
  TWinControl::AlignControls(aControl, r);
}

TMainMenu::~TMainMenu() {
  // The form's notice from the component base would come once this menu's own fields
  // are gone: the form lets go of it here instead.
  if (forme_) forme_->SetMenu(nullptr);
}

TControl* TMainMenu::Barre() const {
  return forme_ && forme_->Menu() == this ? forme_->BarreMenu() : nullptr;
}

TRect TMainMenu::RectTitre(const TMenuItem* titre) const {
  auto* b = dynamic_cast<TBarreMenuPrincipal*>(Barre());
  int i = Items()->IndexOf(titre);
  if (!b || i < 0) return TRect{};
  return b->Titres()[i];
}

void TMainMenu::OuvrirTitre(TMenuItem* titre) {
  TControl* b = Barre();
  TRect r = RectTitre(titre);
  // A null title or one from elsewhere has no index, so its rectangle is empty and the function
  // returns before titre is dereferenced. A hidden title stops here as well.
  if (!b || r.Empty() || !titre->Enabled) return;
  // A title without children acts as a button: an open menu is closed, then the title is clicked.
  if (titre->Count() == 0) {
    if (IsOpen()) CloseMenu();
    titre->Click();
    return;
  }
  titre_ = titre;
  OuvrirDepuis(titre, b->ClientToScreen({r.Left, r.Bottom}));
  b->Invalidate();
}

void TMainMenu::Actualiser() {
  if (TControl* b = Barre()) b->Invalidate();
}

bool TMainMenu::IsShortCut(uint16_t code) {
  // Code 0 would match items that have no shortcut.
  if (code == 0) return false;
  // Searches depth first and returns the first match. A std::function is used because the lambda
  // has to call itself.
  std::function<TMenuItem*(TMenuItem*)> chercher = [&](TMenuItem* parent) -> TMenuItem* {
    for (int i = 0; i < parent->Count(); ++i) {
      TMenuItem* it = parent->Items(i);
      // Skips the whole branch, so a shortcut under a hidden or disabled item does not work even
      // if its own item is enabled.
      if (!it->Visible || !it->Enabled) continue;
      if (it->ShortCut == code && it->Count() == 0) return it;
      if (TMenuItem* t = chercher(it)) return t;
    }
    return nullptr;
  };
  TMenuItem* trouve = chercher(Items());
  if (!trouve) return false;
  trouve->Click();
  return true;
}

}  // namespace korvale
