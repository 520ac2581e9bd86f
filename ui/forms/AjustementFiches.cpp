#include "ui/forms/AjustementFiches.h"

#include <algorithm>
#include <memory>
#include <cctype>
#include <set>
#include <tuple>

#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Images.h"
#include "toolkit/ui/ObservateurTextes.h"
#include "toolkit/ui/ScrollBox.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/controls/BCDecoration.h"
#include "ui/controls/BCHtmlLite.h"
#include "ui/lists/LumStringList.h"
#include "ui/lists/VclListe.h"

namespace korvale {
namespace {

constexpr int32_t Tolerance = 1;

bool Vide(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

TRect Intersection(const TRect& a, const TRect& b) {
  return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

// A control's rectangle in the form's window image.
TRect RectangleDansFenetre(const TCustomForm& fiche, const TControl& c) {
  const TPoint origine = fiche.ClientOrigin(), decalage = fiche.ClientOffset();
  TPoint coin{c.Left(), c.Top()};
  if (c.Parent()) coin = c.Parent()->ClientToScreen(coin);
  else coin = {origine.X - decalage.X, origine.Y - decalage.Y};
  coin.X -= origine.X - decalage.X;
  coin.Y -= origine.Y - decalage.Y;
  return {coin.X, coin.Y, coin.X + c.Width(), coin.Y + c.Height()};
}

// The deepest visible control under point p of the window image.
const TControl* ControleEn(const TCustomForm& fiche, const TWinControl& parent, TPoint p) {
  for (int i = parent.ControlCount() - 1; i >= 0; --i) {
    const TControl* c = parent.Controls(i);
    if (!c->Visible()) continue;
    const TRect r = RectangleDansFenetre(fiche, *c);
    if (p.X < r.Left || p.X >= r.Right || p.Y < r.Top || p.Y >= r.Bottom) continue;
    if (const auto* w = dynamic_cast<const TWinControl*>(c)) {
      const TControl* dedans = ControleEn(fiche, *w, p);
      return dedans ? dedans : c;
    }
    return c;
  }
  return nullptr;
}

// The control of the form's own description that holds `c` (itself when it is one).
const TControl* ControleDeLaFiche(const TCustomForm& fiche, const TControl* c) {
  while (c && c->Owner() != &fiche && c != &fiche) c = c->Parent();
  return c;
}

std::string Nom(const TControl& c) { return (c.Name().empty() ? std::string("?") : c.Name()) + " (" + c.ClassName() + ")"; }

bool EstChampSaisie(const TControl* c) {
  for (; c; c = c->Parent())
    if (dynamic_cast<const TEdit*>(c)) return true;
  return false;
}

// Does a windowed control scroll its content vertically (a list, a grid, a scroll box)?
bool DefileVerticalement(const TControl* c) {
  for (; c; c = c->Parent()) {
    if (dynamic_cast<const TScrollBox*>(c)) return true;
    const std::string classe = c->ClassName();
    if (classe.find("List") != std::string::npos || classe.find("Liste") != std::string::npos ||
        classe.find("Grille") != std::string::npos || classe.find("Grid") != std::string::npos)
      return true;
  }
  return false;
}

// The list that holds `c` (itself when it is one), when it shows its horizontal scroll bar: its
// columns past its edges are shown whole by scrolling.
const TLumCustomAbstractList* ListeDefilantLateralement(const TControl* c) {
  for (; c; c = c->Parent())
    if (const auto* l = dynamic_cast<const TLumCustomAbstractList*>(c)) {
      const TScrollStyle b = l->BarresVisibles();
      return b == TScrollStyle::ssHorizontal || b == TScrollStyle::ssBoth ? l : nullptr;
    }
  return nullptr;
}

// Is the text cut by the right edge of a list that shows its horizontal scroll bar? The columns
// past that edge are shown by the bar, as the rows past the bottom are by the vertical one; a
// text its own column cuts is still cut.
bool CoupeParListeDefilante(const TCustomForm& fiche, const TControl* c, const TTexteDessine& t) {
  const TLumCustomAbstractList* l = ListeDefilantLateralement(c);
  if (!l) return false;
  // The client area's right edge: past the list's left border, as wide as the client area (which
  // the vertical bar, when it shows, narrows).
  const TScrollStyle b = l->BarresVisibles();
  const int32_t barreV = b == TScrollStyle::ssVertical || b == TScrollStyle::ssBoth ? LargeurBarreDefilement : 0;
  const int32_t bord = RectangleDansFenetre(fiche, *l).Left + (l->Width() - l->ClientWidth() - barreV) / 2 + l->ClientWidth();
  return t.Clip.Right >= bord - Tolerance && t.Clip.Right <= bord + Tolerance;
}

std::string Cote(const TTexteDessine& t) {
  std::string cotes;
  auto ajouter = [&](const char* cote, int32_t n) {
    if (n <= Tolerance) return;
    if (!cotes.empty()) cotes += ", ";
    cotes += std::string(cote) + " " + std::to_string(n) + " px";
  };
  ajouter("left", t.Clip.Left - t.Encre.Left);
  ajouter("top", t.Clip.Top - t.Encre.Top);
  ajouter("right", t.Encre.Right - t.Clip.Right);
  ajouter("bottom", t.Encre.Bottom - t.Clip.Bottom);
  return cotes;
}

bool Alphanumerique(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
bool Chiffre(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// A word shaped as a dictionary key: a screen prefix and a capital ("EcnAffNoteSelectionnerClasse",
// "KorConstNouveau"), or a resource string's name ("Unite_RS_Nom"), letters, digits and "_" only.
bool EstCleDictionnaire(const std::string& mot) {
  if (mot.size() < 10) return false;
  for (char c : mot)
    if (!Alphanumerique(c) && c != '_') return false;
  if (mot.find("_RS_") != std::string::npos) return true;
  for (const char* prefixe : {"Kor", "Ecn", "Lum", "Vcl", "Srv"})
    if (mot.compare(0, 3, prefixe) == 0 && std::isupper(static_cast<unsigned char>(mot[3]))) return true;
  return false;
}

// Does the sentence holding the number at `debut`..`fin` speak of a version ("une version
// antérieure à 8.0")? The number there is a version's, written with its point. A sentence ends
// at "!", "?", a line's end, a mark-up bracket or a point that a digit does not follow.
bool DitUneVersion(const std::string& texte, size_t debut, size_t fin) {
  auto borne = [&](size_t k) {
    const char c = texte[k];
    return c == '!' || c == '?' || c == '\n' || c == '<' || c == '>' ||
           (c == '.' && (k + 1 >= texte.size() || !Chiffre(texte[k + 1])));
  };
  size_t a = debut;
  while (a > 0 && !borne(a - 1)) --a;
  size_t b = fin;
  while (b < texte.size() && !borne(b)) ++b;
  std::string phrase = texte.substr(a, b - a);
  for (char& c : phrase) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return phrase.find("version") != std::string::npos;
}

}  // namespace

std::vector<std::string> FautesTexteMontre(const std::string& texte) {
  std::vector<std::string> fautes;
  // Words: runs between blanks, their punctuation taken off both ends.
  for (size_t i = 0; i < texte.size();) {
    while (i < texte.size() && std::isspace(static_cast<unsigned char>(texte[i]))) ++i;
    size_t fin = i;
    while (fin < texte.size() && !std::isspace(static_cast<unsigned char>(texte[fin]))) ++fin;
    size_t debut = i, bout = fin;
    while (debut < bout && !Alphanumerique(texte[debut])) ++debut;
    while (bout > debut && !Alphanumerique(texte[bout - 1])) --bout;
    const std::string mot = texte.substr(debut, bout - debut);
    if (EstCleDictionnaire(mot)) fautes.push_back("shows the dictionary key " + mot + ", not its text");
    i = fin;
  }
  // Numbers: digits, a point, digits, standing alone (not a part of a dotted address or version,
  // nor of a word).
  for (size_t i = 0; i < texte.size(); ++i) {
    if (!Chiffre(texte[i]) || (i > 0 && (Alphanumerique(texte[i - 1]) || texte[i - 1] == '.' || texte[i - 1] == ',')))
      continue;
    size_t j = i;
    while (j < texte.size() && Chiffre(texte[j])) ++j;
    if (j + 1 < texte.size() && texte[j] == '.' && Chiffre(texte[j + 1])) {
      size_t k = j + 1;
      while (k < texte.size() && Chiffre(texte[k])) ++k;
      const bool suite = k < texte.size() && (Alphanumerique(texte[k]) || (texte[k] == '.' && k + 1 < texte.size() &&
                                                                          Chiffre(texte[k + 1])));
      if (!suite && !DitUneVersion(texte, i, k))
        fautes.push_back("writes the number " + texte.substr(i, k - i) + " with a point, not the decimal comma");
      j = k;
    }
    while (j < texte.size() && (Chiffre(texte[j]) || texte[j] == '.')) ++j;
    i = j;
  }
  return fautes;
}

namespace {

// A control named with the control of the form's description that holds it.
std::string Designation(const TCustomForm& fiche, const TControl& c) {
  const TControl* proprietaire = ControleDeLaFiche(fiche, &c);
  std::string ligne = Nom(c);
  if (proprietaire && proprietaire != &c) ligne += " in " + Nom(*proprietaire);
  return ligne;
}

void ControlerTextes(TCustomForm& fiche, const std::vector<TTexteDessine>& textes, std::set<std::string>& vus,
                     std::vector<std::string>& fautes) {
  // A text painted over several cells is drawn by each, clipped to itself: it shows whole where
  // one of them draws it whole at the same place.
  std::set<std::tuple<std::string, int32_t, int32_t, int32_t, int32_t>> entiers;
  for (const TTexteDessine& t : textes)
    if (Cote(t).empty()) entiers.insert({t.Texte, t.Encre.Left, t.Encre.Top, t.Encre.Right, t.Encre.Bottom});
  for (const TTexteDessine& t : textes) {
    const TRect visible = Intersection(t.Encre, t.Clip);
    if (Vide(visible)) continue;
    const TPoint centre{(visible.Left + visible.Right) / 2, (visible.Top + visible.Bottom) / 2};
    const TControl* c = ControleEn(fiche, fiche, centre);
    if (!c) c = &fiche;
    // What a text shows is looked at in entry fields too: a raw key or a number written with a
    // point is as wrong there as in a label. An HTML view draws its prose word by word, so a
    // number there ("antérieure à 8.0", a version) is met without its sentence: keys only.
    const bool motAMot = dynamic_cast<const TBChtmlLite*>(c) != nullptr;
    for (const std::string& faute : FautesTexteMontre(t.Texte)) {
      if (motAMot && faute.find("dictionary key") == std::string::npos) continue;
      const std::string ligne = Designation(fiche, *c) + ": \"" + t.Texte + "\" " + faute;
      if (vus.insert(ligne).second) fautes.push_back(ligne);
    }
    if (t.Ellipse) continue;
    const std::string cotes = Cote(t);
    if (cotes.empty()) continue;
    if (entiers.count({t.Texte, t.Encre.Left, t.Encre.Top, t.Encre.Right, t.Encre.Bottom})) continue;
    if (EstChampSaisie(c)) continue;
    const bool basSeulement = t.Encre.Left >= t.Clip.Left - Tolerance && t.Encre.Right <= t.Clip.Right + Tolerance &&
                              t.Encre.Top >= t.Clip.Top - Tolerance;
    if (basSeulement && DefileVerticalement(c)) continue;
    const bool droiteSeulement = t.Encre.Left >= t.Clip.Left - Tolerance && t.Encre.Top >= t.Clip.Top - Tolerance &&
                                 t.Encre.Bottom <= t.Clip.Bottom + Tolerance;
    if (droiteSeulement && CoupeParListeDefilante(fiche, c, t)) continue;
    const std::string ligne = Designation(fiche, *c) + ": \"" + t.Texte + "\" cut (" + cotes + ")";
    if (vus.insert(ligne).second) fautes.push_back(ligne);
  }
}

bool Encadre(const TControl* c) { return dynamic_cast<const TBevel*>(c) || dynamic_cast<const TShape*>(c); }

// Is the control shown: visible, and so is every parent up to its window (a page of a page
// control counts as shown: each page is looked at in turn)?
bool Montre(const TControl* c) {
  if (!c->Visible()) return false;
  for (const TWinControl* p = c->Parent(); p && p->Parent(); p = p->Parent())
    if (!p->Visible() && !dynamic_cast<const TTabSheet*>(p)) return false;
  return true;
}

// How much wider a control could be: the room left after it in its parent (up to the next shown
// control beside it), and so on up its parents to the form, whose size is its own. A scroll box
// gives what it shows.
int32_t PlaceADroite(const TCustomForm& fiche, const TControl& c) {
  const TWinControl* parent = c.Parent();
  if (!parent) return 0;
  int32_t bord = parent->ClientWidth();
  for (int i = 0; i < parent->ControlCount(); ++i) {
    const TControl* voisin = parent->Controls(i);
    if (voisin == &c || !voisin->Visible() || voisin->Left() < c.Left() + c.Width()) continue;
    if (voisin->Top() >= c.Top() + c.Height() || voisin->Top() + voisin->Height() <= c.Top()) continue;
    bord = std::min(bord, voisin->Left());
  }
  const int32_t ici = std::max(0, bord - (c.Left() + c.Width()));
  if (parent == &fiche || dynamic_cast<const TScrollBox*>(parent)) return ici;
  return ici + PlaceADroite(fiche, *parent);
}

// A list showing a horizontal scroll bar where its window leaves it the room for all its columns:
// its last columns are cut for nothing.
// Every shown list of the window is looked at, the docked windows' included.
void ControlerBarresInutiles(const TCustomForm& fiche, const TWinControl& parent, std::vector<std::string>& fautes) {
  for (int i = 0; i < parent.ControlCount(); ++i) {
    const TControl* c = parent.Controls(i);
    if (!c->Visible()) continue;
    // A list whose class has declared its columns (one built from its description only shows
    // the grid's default ones).
    if (const auto* l = dynamic_cast<const TLumStringList*>(c);
        l && l->DonnerNombreColonnes() > 0 && ListeDefilantLateralement(l)) {
      const int32_t besoin = l->TailleContenu(1 << 20, l->Height()).X;
      const int32_t place = l->Width() + PlaceADroite(fiche, *l);
      if (besoin <= place)
        fautes.push_back(Nom(*l) + " in " + Nom(*ControleDeLaFiche(fiche, l)) + ": a horizontal scroll bar, though the " +
                         std::to_string(besoin) + " px of its columns fit in the " + std::to_string(place) +
                         " px its window leaves it");
    }
    if (const auto* w = dynamic_cast<const TWinControl*>(c)) ControlerBarresInutiles(fiche, *w, fautes);
  }
}

// A shown list whose columns stand past its right edge with no way to scroll to them: a column
// whose cells have no rectangle (`DonnerRectCellule` empty), or one cut by the edge, while the
// list shows no horizontal scroll bar.
void ControlerColonnesListe(const TCustomForm& fiche, const TLumCustomAbstractList& l, std::vector<std::string>& fautes) {
  if (l.Width() <= 0 || l.Height() <= 0 || l.RowCount() <= 0 || ListeDefilantLateralement(&l)) return;
  // A named-column list that declared no column shows only the grid's default ones.
  const auto* nommee = dynamic_cast<const TLumStringList*>(&l);
  if (nommee && nommee->DonnerNombreColonnes() == 0) return;
  for (int32_t col = 0; col < l.ColCount(); ++col) {
    const int32_t largeur = l.DonnerLargeurColonneGrille(col);
    if (largeur <= 0) continue;
    const TRect r = l.DonnerRectCellule(col, 0);
    const int32_t montre = Vide(r) ? 0 : r.Right - r.Left;
    // A column cut by less than half still shows most of its cells (its cut texts are faults of
    // their own); the list brings no bar for it.
    if (montre >= largeur - largeur / 2) continue;
    std::string colonne;
    if (nommee) nommee->DonnerNomColonneAPosition(col + 1, colonne);
    if (colonne.empty()) colonne = std::to_string(col);
    fautes.push_back(Designation(fiche, l) + ": column " + colonne +
                     (montre == 0 ? " has no cell rectangle"
                                  : " shows " + std::to_string(montre) + " of its " + std::to_string(largeur) + " px") +
                     ", and the list does not scroll sideways");
  }
}

// Every shown list of the window, docked windows' included.
void ControlerColonnes(const TCustomForm& fiche, const TWinControl& parent, std::vector<std::string>& fautes) {
  for (int i = 0; i < parent.ControlCount(); ++i) {
    const TControl* c = parent.Controls(i);
    if (!c->Visible()) continue;
    if (const auto* l = dynamic_cast<const TLumCustomAbstractList*>(c)) ControlerColonnesListe(fiche, *l, fautes);
    if (const auto* w = dynamic_cast<const TWinControl*>(c)) ControlerColonnes(fiche, *w, fautes);
  }
}

// The strip a plain group box paints its title in, over its frame's top line (its children stand
// from its top edge, so nothing else keeps them off it); empty without a title. A rounded group
// box keeps its title outside its client area.
TRect TitreGroupe(const TWinControl& parent) {
  const auto* groupe = dynamic_cast<const TGroupBox*>(&parent);
  if (!groupe || dynamic_cast<const TBCCustomGroupBox*>(groupe) || groupe->Caption().empty()) return {};
  TBitmap mesure(1, 1);
  mesure.Canvas().Font = groupe->Font();
  TRect t = Rect(8, 0, 0, mesure.Canvas().TextHeight("0"));
  mesure.Canvas().DrawText(groupe->Caption(), t, DT_SINGLELINE | DT_CALCRECT);
  return {t.Left - 1, t.Top, t.Right + 2, t.Bottom};
}

void ControlerPlacements(const TCustomForm& fiche, std::vector<std::string>& fautes) {
  std::vector<const TControl*> controles;
  for (int i = 0; i < fiche.ComponentCount(); ++i)
    if (const auto* c = dynamic_cast<const TControl*>(fiche.Components(i)); c && c->Parent() && Montre(c))
      controles.push_back(c);
  for (const TControl* c : controles) {
    const TWinControl* parent = c->Parent();
    if (dynamic_cast<const TScrollBox*>(parent) || dynamic_cast<const TPageControl*>(parent)) continue;
    const TRect client = parent->ClientRect(), r = c->BoundsRect();
    if (Vide(r)) continue;  // a control left no room shows nothing there
    if (r.Left < client.Left || r.Top < client.Top || r.Right > client.Right || r.Bottom > client.Bottom)
      fautes.push_back(Nom(*c) + ": outside its parent " + Nom(*parent) + " (" + std::to_string(r.Left) + ", " +
                       std::to_string(r.Top) + ", " + std::to_string(r.Right) + ", " + std::to_string(r.Bottom) +
                       " in " + std::to_string(client.Right) + " x " + std::to_string(client.Bottom) + ")");
    if (const TRect titre = TitreGroupe(*parent); !Vide(titre) && !Vide(Intersection(titre, r)))
      fautes.push_back(Nom(*c) + ": on the title of " + Nom(*parent));
  }
  for (size_t i = 0; i < controles.size(); ++i)
    for (size_t j = i + 1; j < controles.size(); ++j) {
      const TControl *a = controles[i], *b = controles[j];
      if (a->Parent() != b->Parent() || Encadre(a) || Encadre(b)) continue;
      // A control the description stands over a list (in a title cell, over a cell) overlaps it.
      if (ListeSousControle(*a) == b || ListeSousControle(*b) == a) continue;
      if (dynamic_cast<const TTabSheet*>(a) || dynamic_cast<const TTabSheet*>(b)) continue;
      if (!Vide(Intersection(a->BoundsRect(), b->BoundsRect())))
        fautes.push_back(Nom(*a) + " and " + Nom(*b) + ": overlap in " + Nom(*a->Parent()));
    }
  ControlerBarresInutiles(fiche, fiche, fautes);
  ControlerColonnes(fiche, fiche, fautes);
}

}  // namespace

bool ControleMontre(const TControl& c) {
  for (const TControl* p = &c; p; p = p->Parent())
    if (!p->Visible()) return false;
  return true;
}

std::vector<std::string> ControlerAjustementFiche(TCustomForm& fiche, bool chaquePage) {
  std::vector<std::string> fautes;
  std::set<std::string> vus;
  // Every page of every page control is painted in turn, so the texts of the hidden pages count.
  std::vector<std::pair<TPageControl*, int>> pages{{nullptr, -1}};
  for (int i = 0; chaquePage && i < fiche.ComponentCount(); ++i)
    if (auto* p = dynamic_cast<TPageControl*>(fiche.Components(i)))
      for (int k = 0; k < p->PageCount(); ++k)
        if (p->Pages(k) != p->ActivePage()) pages.emplace_back(p, k);
  for (const auto& [controle, page] : pages) {
    TTabSheet* avant = controle ? controle->ActivePage() : nullptr;
    if (controle) controle->SetActivePageIndex(page);
    std::vector<TTexteDessine> textes;
    TObservateurTextes precedent = DefinirObservateurTextes([&textes](const TTexteDessine& t) { textes.push_back(t); });
    try {
      fiche.PaintAll();
    } catch (...) {
      DefinirObservateurTextes(std::move(precedent));
      throw;
    }
    DefinirObservateurTextes(std::move(precedent));
    ControlerTextes(fiche, textes, vus, fautes);
    if (controle) controle->SetActivePage(avant);
  }
  ControlerPlacements(fiche, fautes);
  return fautes;
}

std::map<std::string, std::vector<std::string>> ControlerDescriptionsNonEnregistrees() {
  std::vector<std::string> noms;
  for (const auto& [nom, _] : DescriptionsNonEnregistrees()) noms.push_back(nom);
  std::map<std::string, std::vector<std::string>> bilan;
  for (const std::string& nom : noms) {
    const TFicheConstruite& d = DescriptionsNonEnregistrees().at(nom);
    std::vector<std::string>& fautes = bilan[nom];
    fautes.push_back("built from a description that no unit registers: no test builds it");
    std::unique_ptr<TForm> fiche(new TForm(nullptr));
    try {
      ConstruireFiche(*fiche, d.Description, d.Gestionnaires);
      ReplacerControles(*fiche);
      for (std::string& f : ControlerAjustementFiche(*fiche)) fautes.push_back(std::move(f));
    } catch (const std::exception& e) {
      fautes.push_back(std::string("not built and painted on a plain form: ") + e.what());
    }
  }
  return bilan;
}

}  // namespace korvale
