// ConstructeurFiches: forms as data. A form is one description, a table of rows (the form itself
// first, then its controls); one builder makes each row through a registry of class factories,
// sets its properties and binds its events to the handlers the form's unit registers by name.
//
// - A row: {name, class, parent ("" = the form), placement, caption, font, colour, tag,
//   properties, events}. The caption is a translation key with the French text built in as the
//   fallback (`{"KorConstValider", "Valider"}`); font, colour and tag are optional.
// - Placement: `Aligner(alClient)` (a size for top/bottom/left/right bars; the controls of one side
//   stack in declared order from the edge inwards), `Bornes(l, t, w, h)`
//   only where the design fixes coordinates, `ChampEtiquete(largeur)` (the next labelled-field row
//   of the parent: a label named "Lbl" + name carrying the caption, the field beside it), and
//   `BoutonBarre()` (the next button of the parent's OK/Cancel bar, laid from the right; a button
//   whose ModalResult is mrOk becomes Default, mrCancel becomes Cancel, so Enter and Escape answer),
//   `Repartir(largeurMax, hauteur, haut)` (the controls of the parent so placed share its width
//   in declared order with equal gaps, each at most `largeurMax` wide (0: no bound), `hauteur` high
//   at `haut` (-1: centred); laid out again whenever the parent is resized), `Empiler(ecart, marge)`
//   and `EmpilerLigne(ecart, marge)` (the stacked controls of a parent, top to bottom or left to
//   right in declared order, each sized to its content and bounded by what the parent has left;
//   see TPlacement), `SurTitreColonne(liste, colonne)` (a control standing in a list's title
//   cell) and `SurCellule()` (a control laid over a list cell chosen at run time with
//   `SuivreCellule`: a field over the cell being checked).
// - Properties are name/value texts ("Height" "41", "Style" "csDropDownList", "Visible" "False"),
//   read by the setters each class registers (a class inherits its parent class's setters).
// - Events are named after the toolkit's members ("OnClick", "OnChange", "OnListDblClick",
//   "OnShow") and bound to handlers registered by name: `{"BtnValiderClick",
//   &TFiche::BtnValiderClick}`; the handler's signature must be the event's.
// - A row may name the record field its control shows and edits (`TLiaisonChamp`, table, field,
//   converter): the builder records it, and LiaisonsFiches.h copies the field in when the record
//   changes and out when an entry is validated.
// - Any unknown class, property, value, parent, event, handler or converter throws
//   `EDescriptionFiche` naming the form and the control.
// The registry is filled on first use with the toolkit's and the library's classes; later
// libraries add theirs with `EnregistrerClasseFiche`. Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "toolkit/ui/Forms.h"

namespace korvale {

class EDescriptionFiche : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Where a row's control goes.
//
// A stacked control (`Empile`) follows the previous visible stacked control of its parent: `Ecart`
// pixels after it along the stack (after the parent's edge for the first one) and `Marge` pixels
// from the parent's edges across it (on both sides). Its size along each axis is `Width` /
// `Height` when above 0, what the parent has left with `Reste` (once the controls after it have
// their sizes; shared equally by the visible controls that take it along the stack), else its
// content's: a list's rows
// and columns (cut to whole rows, with its scroll bar, where the bound cuts it), a label's text,
// a check box's box and caption, the extent of a panel's own stacked controls (its frame added), a
// page control's tallest and widest page with a tab (each page's stacked controls at their
// content's size, the tabs and frame added). The bound of a content's size
// is what the parent has left once the visible stacked controls after it have their content's
// size, with `Apres` pixels kept after it; a fixed or bound size is kept as it is. `Reste` along
// the stack leaves the same room to the controls after it (a field, then its button). The bindings name another control (`Reference`, earlier in the
// description): `SousColonne` puts the control's left edge under a column of that list (as a
// list with the same frame would show it: its first column under that one), `LargeurColonnes`
// makes it as wide as columns of that list, `LargeurDe` / `HauteurDe` as wide / high as that
// control. `AuPlus(w, h)` bounds the size along each axis (a negative bound: none) below what the
// parent leaves: a docked panel as wide as its content up to the width its host allows. In a
// scroll box a stack is not bounded along it: it takes its content's own length and the box
// scrolls over it. The builder places them all again in `ReplacerControles`: a screen never
// computes the rectangle of a stacked control.
struct TPlacement {
  enum TGenre : uint8_t { Aucun, Aligne, Bornes, ChampEtiquete, BoutonBarre, Reparti, Calcule, Empile, SurColonne, SurCellule };
  enum TLien : uint8_t { LienPosition = 1, LienLargeur = 2, LienHauteur = 4 };
  static constexpr int32_t Reste = -1;
  TGenre Genre = Aucun;
  TAlign Align = alNone;   // Empile: alTop top to bottom, alLeft left to right
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  const char* Placeur = nullptr;  // Calcule: the handler, by name, that answers the control's bounds
  int32_t Ecart = 0, Marge = 0, Apres = 0;
  bool Centre = false;            // Empile: centred across the stack rather than at `Marge`
  bool AuContenu = false;         // Calcule: the answered bounds shrink to the stacked controls' extent
  bool MilieuSeul = false;        // Empile: alone in its stack, in the middle of the parent along it
  bool Retour = false;            // Empile (a row): the row wraps at the parent's far edge
  uint8_t Liens = 0;
  uint8_t SelonContenu = 0;       // Aligne, Bornes: LienLargeur / LienHauteur, the sides its content sizes
  const char* Reference = nullptr;
  const char* ColonneDebut = nullptr;
  const char* ColonneFin = nullptr;
  int32_t LargeurMax = -1, HauteurMax = -1;   // Empile: the most it takes (negative: what the parent leaves)

  // Modifiers of a stacked place.
  TPlacement Taille(int32_t w, int32_t h) const { TPlacement p = *this; p.Width = w; p.Height = h; return p; }
  TPlacement EcartApres(int32_t n) const { TPlacement p = *this; p.Apres = n; return p; }
  TPlacement Centrer() const { TPlacement p = *this; p.Centre = true; return p; }
  TPlacement AuPlus(int32_t w, int32_t h) const { TPlacement p = *this; p.LargeurMax = w; p.HauteurMax = h; return p; }
  // When it is the only visible control of its stack, it stands in the middle of its parent along
  // the stack (no nearer the start than its gap; at the gap when it is longer than the parent);
  // with others it keeps its place in the stack (a list centred on an otherwise empty page).
  TPlacement AuMilieuSeul() const { TPlacement p = *this; p.MilieuSeul = true; return p; }
  // A row that wraps (said on its first control): each control at its content's or fixed size,
  // `Ecart` after the one before it; one that would pass the parent's far edge less `Ecart`
  // starts a new row `Marge` under the tallest of the row above (the first row `Marge` from the
  // top). Its extent is its widest row and its rows, the gaps and margins around them: a parent
  // sized by its content (`HauteurSelonContenu`) is as high as the rows the width leaves.
  TPlacement ALaLigne() const { TPlacement p = *this; p.Retour = true; return p; }
  // A computed place: the bounds answered are the most it takes; it keeps from its corner the
  // extent of its own stacked controls (its frame added), which are laid out again in it. On the
  // form's own row (`Bornes(...).ReduireAuContenu()`): the form's client size along its stack is
  // the extent of its stacked controls (a sheet as high as the groups it shows), set again by each
  // `ReplacerControles`; along that stack its controls keep fixed or content sizes. A form row
  // `Calculer(...).ReduireAuContenu()` does the same at the place its placer answers, keeping the
  // answered size across its stack.
  TPlacement ReduireAuContenu() const { TPlacement p = *this; p.AuContenu = true; return p; }
  // An aligned or bounded control as wide (as high) as its content asks within its parent (a list
  // as wide as its columns, with its scroll bar when its height cuts its rows; a panel as wide as
  // its stacked controls), set again by each `ReplacerControles` and when its parent is resized.
  // Its other sides stay where its placement puts them.
  TPlacement LargeurSelonContenu() const { TPlacement p = *this; p.SelonContenu |= LienLargeur; return p; }
  TPlacement HauteurSelonContenu() const { TPlacement p = *this; p.SelonContenu |= LienHauteur; return p; }
  TPlacement SousColonne(const char* liste, const char* colonne) const { return Lier(LienPosition, liste, colonne, nullptr); }
  TPlacement LargeurColonnes(const char* liste, const char* debut, const char* fin = nullptr) const {
    return Lier(LienLargeur, liste, debut, fin);
  }
  TPlacement LargeurDe(const char* nom) const { return Lier(LienLargeur, nom, nullptr, nullptr); }
  TPlacement HauteurDe(const char* nom) const { return Lier(LienHauteur, nom, nullptr, nullptr); }

 private:
  TPlacement Lier(TLien lien, const char* nom, const char* debut, const char* fin) const {
    TPlacement p = *this;
    p.Liens |= lien;
    p.Reference = nom;
    if (debut) p.ColonneDebut = debut;
    if (fin) p.ColonneFin = fin;
    return p;
  }
};
inline TPlacement Aligner(TAlign a, int32_t taille = 0) {
  TPlacement p{TPlacement::Aligne, a, 0, 0, 0, 0};
  (a == alLeft || a == alRight ? p.Width : p.Height) = taille;
  return p;
}
inline TPlacement Bornes(int32_t l, int32_t t, int32_t w, int32_t h) { return {TPlacement::Bornes, alNone, l, t, w, h}; }
inline TPlacement ChampEtiquete(int32_t largeur = 0) { return {TPlacement::ChampEtiquete, alNone, 0, 0, largeur, 0}; }
inline TPlacement BoutonBarre() { return {TPlacement::BoutonBarre, alNone, 0, 0, 0, 0}; }
inline TPlacement Repartir(int32_t largeurMax, int32_t hauteur, int32_t haut = -1) {
  return {TPlacement::Reparti, alNone, 0, haut, largeurMax, hauteur};
}
inline TPlacement Empiler(int32_t ecart = 0, int32_t marge = 0) {
  TPlacement p{TPlacement::Empile, alTop};
  p.Ecart = ecart;
  p.Marge = marge;
  return p;
}
inline TPlacement EmpilerLigne(int32_t ecart = 0, int32_t marge = 0) {
  TPlacement p = Empiler(ecart, marge);
  p.Align = alLeft;
  return p;
}
// A control standing in the title cell of column `colonne` of list `liste` (named earlier in the
// description), `retrait` pixels inside its sides and `bas` above its bottom, its own height.
inline TPlacement SurTitreColonne(const char* liste, const char* colonne, int32_t retrait = 2, int32_t bas = 1) {
  TPlacement p{TPlacement::SurColonne};
  p.Reference = liste;
  p.ColonneDebut = colonne;
  p.Marge = retrait;
  p.Apres = bas;
  return p;
}
// A control laid over a cell of a list, the cell chosen at run time (`SuivreCellule`): it follows
// the cell's row, column, scrolling and size, and is hidden while it follows none or while the
// cell is out of view.
inline TPlacement SurCellule() {
  TPlacement p;
  p.Genre = TPlacement::SurCellule;
  return p;
}
// A place that follows the form's state (a list's width, a picture's scale): the handler named
// `placeur` (a method `TRect ()` of the owner) answers the bounds each time
// `ReplacerControles` runs; until then the control stands at the designed `l, t, w, h`. With
// `.ReduireAuContenu()` the control keeps only its stacked controls' extent within those bounds;
// with `.LargeurDe(nom)` / `.HauteurDe(nom)` it is as wide / high as that control (a computed
// place described earlier, or any control already laid out).
inline TPlacement Calculer(const char* placeur, int32_t l = 0, int32_t t = 0, int32_t w = 0, int32_t h = 0) {
  return {TPlacement::Calcule, alNone, l, t, w, h, placeur};
}
// The same with a placer's name made at run time (one per row of a generated family): the name is
// kept for the program's life.
TPlacement Calculer(const std::string& placeur, int32_t l = 0, int32_t t = 0, int32_t w = 0, int32_t h = 0);
// The place of control `i` of `n` spread as `Repartir` says over a parent's client area w x h.
struct TPlaceRepartie {
  int32_t Gauche = 0, Haut = 0, Largeur = 0, Hauteur = 0;
};
TPlaceRepartie PlacerControleReparti(int32_t w, int32_t h, int32_t n, int32_t i, const TPlacement& p);

// Layout of the helpers (pixels).
struct TGabaritFiche {
  static constexpr int32_t Marge = 8, HauteurChamp = 21, Interligne = 6, LargeurEtiquette = 110;
  static constexpr int32_t LargeurChamp = 160, LargeurBouton = 75, HauteurBouton = 25, EcartBoutons = 6;
};

struct TLibelleFiche {
  std::string Cle;      // translation key ("" = no caption set)
  std::string Defaut;   // UTF-8, shown when the dictionary has no text for the key
};

struct TPoliceFiche {
  TPoliceFiche(int32_t taille = 0, TFontStyles style = 0, std::string nom = "")
      : Taille(taille), Style(style), Nom(std::move(nom)) {}
  int32_t Taille;     // points; 0 = the parent's font
  TFontStyles Style;
  std::string Nom;    // "" = unchanged
};

// The record field a control shows and edits (see LiaisonsFiches.h): the source of the form that
// answers for `Table`, the field number `Champ` in it, the converter named `Convertisseur`
// between the stored value and the control's text, and the operation code a write goes under.
// No table: the control is bound to nothing.
struct TLiaisonChamp {
  const char* Table = nullptr;
  int32_t Champ = 0;
  const char* Convertisseur = "Texte";
  uint16_t Operation = 0;
  explicit operator bool() const { return Table != nullptr; }
};
inline TLiaisonChamp LierChamp(const char* table, int32_t champ, uint16_t operation = 0,
                               const char* convertisseur = "Texte") {
  return {table, champ, convertisseur, operation};
}

struct TLigneFiche {
  using TPaires = std::vector<std::pair<std::string, std::string>>;
  TLigneFiche(std::string nom, std::string classe, std::string parent, TPlacement placement = {},
              TLibelleFiche libelle = {}, TPoliceFiche police = {}, TColor couleur = clNone, intptr_t tag = 0,
              TPaires proprietes = {}, TPaires evenements = {}, TLiaisonChamp liaison = {})
      : Nom(std::move(nom)), Classe(std::move(classe)), Parent(std::move(parent)), Placement(placement),
        Libelle(std::move(libelle)), Police(std::move(police)), Couleur(couleur), Tag(tag),
        Proprietes(std::move(proprietes)), Evenements(std::move(evenements)), Liaison(liaison) {}
  // The row bound to a record field.
  TLigneFiche Lier(TLiaisonChamp liaison) && {
    Liaison = liaison;
    return std::move(*this);
  }
  std::string Nom, Classe, Parent;
  TPlacement Placement;
  TLibelleFiche Libelle;
  TPoliceFiche Police;
  TColor Couleur = clNone;
  intptr_t Tag = 0;
  TPaires Proprietes;
  TPaires Evenements;   // event -> handler name
  TLiaisonChamp Liaison;
};

using TDescriptionFiche = std::vector<TLigneFiche>;

// One class of the registry: its factory, its property setters and its event binders.
struct TClasseFiche {
  std::string Parent;   // class whose setters and binders this one inherits ("" = none)
  std::function<TComponent*(TComponent* owner, TWinControl* parent)> Creer;
  // A component that stands in another component which is no control (a menu item in its menu
  // or its parent item); such a row has no placement.
  std::function<TComponent*(TComponent* owner, TComponent* parent)> CreerDans;
  // The caption of a component that is no control (a menu item's).
  std::function<void(TComponent*, const std::string&)> DefinirLibelle;
  std::map<std::string, std::function<void(TComponent*, const std::string&)>> Proprietes;
  // Binds the handler (an std::function held in std::any); false when its type is not the event's.
  std::map<std::string, std::function<bool(TComponent*, const std::any&)>> Evenements;
  // The size a stacked control of the class asks for within a bound (a list's rows and columns, a
  // label's text); unset: its size as it stands.
  std::function<TPoint(TComponent*, int32_t largeurMax, int32_t hauteurMax)> TailleContenu;
  // The span of columns `debut` to `fin` ("" : `debut` alone) over the titles, in the control's
  // coordinates (a list's); no width when not shown.
  std::function<TRect(TComponent*, const std::string& debut, const std::string& fin)> EtendueColonnes;
  // The cell of grid row `ligne` under column `colonne` ("": the row across the client width) in
  // the control's client area as it stands scrolled; empty when the cell is out of view.
  std::function<TRect(TComponent*, int32_t ligne, const std::string& colonne)> RectCellule;
  // Has `suite` called whenever the control's cells move (scrolled, columns resized or moved),
  // after the handlers it already had.
  std::function<void(TComponent*, std::function<void()> suite)> SuivreCellules;
};

void EnregistrerClasseFiche(const std::string& nom, TClasseFiche classe);
const TClasseFiche* ChercherClasseFiche(const std::string& nom);
std::vector<std::string> ClassesFiches();

// Handlers of a form, by name.
struct TGestionnaireFiche {
  std::string Nom;
  std::function<std::any(TComponent* fiche)> Lier;   // the handler bound to the form, as std::function

  // A method without parameters serves a notification (the sender is not passed).
  template <class F>
  TGestionnaireFiche(std::string nom, void (F::*methode)())
      : Nom(std::move(nom)), Lier([methode](TComponent* fiche) {
          F* f = dynamic_cast<F*>(fiche);
          return std::any(std::function<void(TComponent*)>([f, methode](TComponent*) {
            if (!f) throw EDescriptionFiche("handler called on a form of another class");
            (f->*methode)();
          }));
        }) {}

  template <class F, class R, class... A>
  TGestionnaireFiche(std::string nom, R (F::*methode)(A...))
      : Nom(std::move(nom)), Lier([methode](TComponent* fiche) {
          F* f = dynamic_cast<F*>(fiche);
          return std::any(std::function<R(A...)>([f, methode](A... a) -> R {
            if (!f) throw EDescriptionFiche("handler called on a form of another class");
            return (f->*methode)(a...);
          }));
        }) {}

  // A handler made by the caller (a placer that serves several controls, each with its own arguments).
  TGestionnaireFiche(std::string nom, std::function<std::any(TComponent* fiche)> lier)
      : Nom(std::move(nom)), Lier(std::move(lier)) {}
};
using TGestionnairesFiche = std::vector<TGestionnaireFiche>;

// A placer of form class F bound by name to a function of the form: one routine places a family
// of controls (the rows of a list of labels), each row's handler giving its own arguments.
template <class F>
TGestionnaireFiche PlaceurFiche(std::string nom, std::function<TRect(F&)> placer) {
  return TGestionnaireFiche(std::move(nom), [placer = std::move(placer)](TComponent* fiche) {
    F* f = dynamic_cast<F*>(fiche);
    return std::any(std::function<TRect()>([f, placer] {
      if (!f) throw EDescriptionFiche("placer called on a form of another class");
      return placer(*f);
    }));
  });
}

// The placer of a form's own row (`Calculer` there): the window's bounds from a function of the
// form. Built on a form of another class (a description checked on a plain form), the window keeps
// the bounds it has.
template <class F>
TGestionnaireFiche PlaceurFenetre(std::string nom, std::function<TRect(F&)> placer) {
  return TGestionnaireFiche(std::move(nom), [placer = std::move(placer)](TComponent* fiche) {
    F* f = dynamic_cast<F*>(fiche);
    auto* fenetre = dynamic_cast<TControl*>(fiche);
    return std::any(std::function<TRect()>([f, fenetre, placer] {
      return f ? placer(*f) : fenetre ? fenetre->BoundsRect() : TRect{};
    }));
  });
}

// Builds the description's controls on `fiche` (row 0 describes the form itself and names it).
void ConstruireFiche(TCustomForm& fiche, const TDescriptionFiche& description,
                     const TGestionnairesFiche& gestionnaires = {});

// Builds rows of controls only, owned by a component that is no form (a dialog adding its panels
// to a window made elsewhere, a panel making its own content): every row names its parent among
// the owner's components, or names `nom` to stand in the owner itself when it is a control; the
// handlers are the owner's, and `nom` names the owner in errors. Nothing is laid out: the owner
// calls `ReplacerControles` on it once its own state is set.
void ConstruireControles(TComponent& proprietaire, const std::string& nom, const TDescriptionFiche& lignes,
                         const TGestionnairesFiche& gestionnaires = {});

// Places again every control of `proprietaire` whose row says `Empiler`, `EmpilerLigne`,
// `SurTitreColonne`, `Calculer` or `SurCellule`: the stacks first (outer parents before their
// stacked panels), then the controls standing on titles, then the computed places in declared
// order, then the controls over cells. Call it when
// a list's rows or columns change, and from a resize of a parent of stacked controls. An owner being
// freed is left as it stands.
void ReplacerControles(TComponent& proprietaire);
// Places again one control whose row says `Calculer` (its placer's bounds) or `SurCellule`,
// nothing else: for a control that follows a moving target while the rest of the form stands.
// Throws `EDescriptionFiche` when `controle` has neither place.
void ReplacerControle(TComponent& proprietaire, TControl& controle);
// The cell a control placed `SurCellule()` lies over: grid row `Ligne` of `Liste` (a control of the
// same description whose class answers cell rectangles, a list), under column `Colonne` ("": the
// row across the list's client width). The control's corner stands `Retrait` pixels from the
// cell's (never above the list's client top); it is as wide as the cell and as high as its row,
// at least `LargeurMin` x `HauteurMin` (a field taller than a row covers the rows under it);
// `HauteurMin = TPlacement::Reste`: down to the list's client bottom. No list: it follows none.
struct TCelluleSuivie {
  TControl* Liste = nullptr;
  int32_t Ligne = 0;
  std::string Colonne;
  TPoint Retrait{0, 0};
  int32_t LargeurMin = 0, HauteurMin = 0;
};
// The list a control of its owner's description stands over by design: the list whose title
// cell it stands in (`SurTitreColonne`) or whose cell it follows (`SurCellule`); null otherwise.
// The fit check lets the two overlap.
const TControl* ListeSousControle(const TControl& controle);
// Lays `controle` (placed `SurCellule()`) over `cellule` now, at every later layout of the owner,
// and whenever the list scrolls or the user resizes or moves its columns: shown while the cell is in view (the list
// shown, the row scrolled into it, the column shown and scrolled into it), hidden otherwise. An
// empty `cellule` (no list) hides it for good. Throws `EDescriptionFiche` when `controle` is not
// placed over a cell, or when the list is no control of the description that answers cells (the
// control then keeps the cell it followed).
void SuivreCellule(TComponent& proprietaire, TControl& controle, const TCelluleSuivie& cellule);
// Places again only the controls stacked in `parent` (and the stacks inside them), within
// `parent`'s present size: for a stacked control whose content changed (a label's new text)
// where nothing else moves. Throws `EDescriptionFiche` when `parent` holds no stack of
// `proprietaire`'s description.
void ReplacerPile(TComponent& proprietaire, TWinControl& parent);
// Docks a control of `proprietaire`'s description into `hote`, a window outside it: the control
// moves into `hote` and becomes a stacked control there with `place` (laid out by
// `ReplacerControles(proprietaire)`). `apres`, a control of `hote` placed by its own window, comes
// before it in the stack: the stack starts past its far edge (at the host's edge when `apres` is
// null or hidden). Docking again replaces the place; docking back into the control's own
// description parent is how it leaves the host, which must happen before the host goes.
void DockerEmpile(TComponent& proprietaire, TControl& controle, TWinControl& hote, const TPlacement& place,
                  TControl* apres = nullptr);
// Changes the fixed size of a stacked control, as `.Taille(largeur, hauteur)` in its row would
// (0: its content's, `TPlacement::Reste`: what its parent has left), for a size a mode chooses at
// run time (a column's width by the window's width class); the next `ReplacerControles` uses it.
// Throws `EDescriptionFiche` when `controle` is not stacked.
void DefinirTailleEmpilee(TComponent& proprietaire, const TControl& controle, int32_t largeur, int32_t hauteur);
// Turns the stack of `parent` top to bottom (`alTop`, as `Empiler` in its rows would say) or left
// to right (`alLeft`, as `EmpilerLigne`), gaps and margins kept, for a layout a host chooses at run
// time (the period selector's fields under each other in a narrow host); the next
// `ReplacerControles` uses it. Throws `EDescriptionFiche` when `parent` holds no stack of
// `proprietaire`'s description or `sens` is neither.
void DefinirSensPile(TComponent& proprietaire, TWinControl& parent, TAlign sens);

// The size the content of `controle` asks within `largeurMax` x `hauteurMax`: the extent of the
// controls stacked in it by its owner's description (a control there that takes what is left
// counted at its content's size), its frame added; {0, 0} when nothing is stacked in it. A class
// whose size follows the controls it holds measures them with it (a page control's pages).
TPoint MesurerContenu(TControl& controle, int32_t largeurMax, int32_t hauteurMax);

// Checks a description without a handler object: classes, parents, properties and events exist,
// and every handler named is in `gestionnaires`. Builds it on a scratch form, then frees that.
void VerifierDescriptionFiche(const TDescriptionFiche& description, const TGestionnairesFiche& gestionnaires);

// A variant of a built form, chosen at run time (one of several layouts): rows {control ("" = the
// form itself), its class in the registry, properties} set through the description's setters.
// An unknown control, class or property throws `EDescriptionFiche`.
struct TVarianteFiche {
  std::string Nom, Classe;
  TLigneFiche::TPaires Proprietes;
};
void AppliquerVarianteFiche(TComponent& fiche, const std::vector<TVarianteFiche>& variante);

// A built control by name, of the class asked (throws naming the form when absent or not of it);
// the owner is a form, or the component `ConstruireControles` built for.
TComponent& ComposantFiche(const TComponent& fiche, const std::string& nom);
template <class T>
T& ControleFiche(const TComponent& fiche, const std::string& nom) {
  T* c = dynamic_cast<T*>(&ComposantFiche(fiche, nom));
  if (!c) throw EDescriptionFiche(fiche.Name() + "." + nom + ": not of the class asked");
  return *c;
}

// Descriptions known to the program, by form name (for the test that builds them all and the demo).
struct TFicheEnregistree {
  const TDescriptionFiche* Description;
  const TGestionnairesFiche* Gestionnaires;
};
void EnregistrerDescriptionFiche(const std::string& nom, const TDescriptionFiche& d, const TGestionnairesFiche& g);
const std::map<std::string, TFicheEnregistree>& DescriptionsFiches();

// The form descriptions `ConstruireFiche` built that no unit registered (neither the description
// nor its form's name), by form name, each kept as first built with its handlers: the fit test
// builds them as it builds the registered ones and names them, since no other test builds them.
struct TFicheConstruite {
  TDescriptionFiche Description;
  TGestionnairesFiche Gestionnaires;
};
const std::map<std::string, TFicheConstruite>& DescriptionsNonEnregistrees();

// Helpers for the class registrations (value texts).
int32_t LireEntierFiche(const std::string& texte);
bool LireBooleenFiche(const std::string& texte);
// A menu shortcut: "Ctrl+O", "Shift+Ctrl+E", "Alt+F4", "F5", "Suppr" ("" none), as ShortCut codes.
uint16_t LireRaccourciFiche(const std::string& texte);

// A binder for an event member: the handler must be exactly the member's function type.
template <class T, class E>
std::function<bool(TComponent*, const std::any&)> LierEvenement(E T::*membre) {
  return [membre](TComponent* c, const std::any& g) {
    const E* h = std::any_cast<E>(&g);
    T* t = dynamic_cast<T*>(c);
    if (!h || !t) return false;
    t->*membre = *h;
    return true;
  };
}

}  // namespace korvale
