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
//   and `Repartir(largeurMax, hauteur, haut)` (the controls of the parent so placed share its width
//   in declared order with equal gaps, each at most `largeurMax` wide (0: no bound), `hauteur` high
//   at `haut` (-1: centred); laid out again whenever the parent is resized).
// - Properties are name/value texts ("Height" "41", "Style" "csDropDownList", "Visible" "False"),
//   read by the setters each class registers (a class inherits its parent class's setters).
// - Events are named after the toolkit's members ("OnClick", "OnChange", "OnListDblClick",
//   "OnShow") and bound to handlers registered by name: `{"BtnValiderClick",
//   &TFiche::BtnValiderClick}`; the handler's signature must be the event's.
// - Any unknown class, property, value, parent, event or handler throws `EDescriptionFiche` naming
//   the form and the control.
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
struct TPlacement {
  enum TGenre : uint8_t { Aucun, Aligne, Bornes, ChampEtiquete, BoutonBarre, Reparti, Calcule };
  TGenre Genre = Aucun;
  TAlign Align = alNone;
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  const char* Placeur = nullptr;  // Calcule: the handler, by name, that answers the control's bounds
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
// A place that follows the form's state (a list's width, a picture's scale): the handler named
// `placeur` (a method `TRect ()` of the owner) answers the bounds each time
// `ReplacerControles` runs; until then the control stands at the designed `l, t, w, h`.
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

struct TLigneFiche {
  using TPaires = std::vector<std::pair<std::string, std::string>>;
  TLigneFiche(std::string nom, std::string classe, std::string parent, TPlacement placement = {},
              TLibelleFiche libelle = {}, TPoliceFiche police = {}, TColor couleur = clNone, intptr_t tag = 0,
              TPaires proprietes = {}, TPaires evenements = {})
      : Nom(std::move(nom)), Classe(std::move(classe)), Parent(std::move(parent)), Placement(placement),
        Libelle(std::move(libelle)), Police(std::move(police)), Couleur(couleur), Tag(tag),
        Proprietes(std::move(proprietes)), Evenements(std::move(evenements)) {}
  std::string Nom, Classe, Parent;
  TPlacement Placement;
  TLibelleFiche Libelle;
  TPoliceFiche Police;
  TColor Couleur = clNone;
  intptr_t Tag = 0;
  TPaires Proprietes;
  TPaires Evenements;   // event -> handler name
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

// Builds the description's controls on `fiche` (row 0 describes the form itself and names it).
void ConstruireFiche(TCustomForm& fiche, const TDescriptionFiche& description,
                     const TGestionnairesFiche& gestionnaires = {});

// Builds rows of controls only, owned by a component that is no form (a dialog adding its panels
// to a window made elsewhere): every row names its parent among the owner's components, the
// handlers are the owner's, and `nom` names the owner in errors.
void ConstruireControles(TComponent& proprietaire, const std::string& nom, const TDescriptionFiche& lignes,
                         const TGestionnairesFiche& gestionnaires = {});

// Places again every control of `proprietaire` whose row says `Calculer`, in declared order.
void ReplacerControles(TComponent& proprietaire);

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
