#include "ui/forms/ConstructeurFiches.h"

#include <algorithm>

#include <charconv>
#include <memory>
#include <set>

#include "foundation/text/ChaineUnicode.h"
#include "toolkit/ui/Dialogs.h"
#include "toolkit/ui/Menus.h"
#include "toolkit/ui/ScrollBox.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/BCDecoration.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

void EnregistrerClassesFichesBibliotheque();   // ClassesFiches.cpp

namespace {

std::map<std::string, TClasseFiche>& Registre() {
  static std::map<std::string, TClasseFiche> registre;
  static bool rempli = false;
  if (!rempli) {
    rempli = true;
    EnregistrerClassesFichesBibliotheque();
  }
  return registre;
}

std::map<std::string, TFicheEnregistree>& Descriptions() {
  static std::map<std::string, TFicheEnregistree> descriptions;
  return descriptions;
}

[[noreturn]] void Erreur(const std::string& fiche, const std::string& controle, const std::string& quoi) {
  throw EDescriptionFiche("form " + fiche + ", control " + controle + ": " + quoi);
}

// The setter or binder of `nom` for the class or one of its ancestors.
// The class, or its nearest ancestor, for which `trouve` holds.
template <class P>
const TClasseFiche* ClasseOuAncetre(const std::string& classe, P trouve) {
  for (const TClasseFiche* c = ChercherClasseFiche(classe); c; c = c->Parent.empty() ? nullptr : ChercherClasseFiche(c->Parent))
    if (trouve(*c)) return c;
  return nullptr;
}

template <class M>
const typename M::mapped_type* Chercher(const std::string& classe, M TClasseFiche::*table, const std::string& nom) {
  const TClasseFiche* c = ClasseOuAncetre(classe, [&](const TClasseFiche& k) { return (k.*table).count(nom) != 0; });
  return c ? &(c->*table).at(nom) : nullptr;
}

// A control placed by the builder from its content and its bindings (stacked, or standing on a
// list's title cell), with its class and the control its bindings name.
struct TControleEmpile {
  TControl* Controle = nullptr;
  TPlacement Place;
  std::string Classe;
  TControl* Reference = nullptr;
  std::string ClasseReference;
  bool Hote = false;   // a control of a docking host, placed by its own window: the stack starts past it
};
using TPile = std::vector<TControleEmpile>;

// The computed places of an owner's controls, held by a component the owner owns (so they go with
// it).
class TPlacementsCalcules : public TComponent {
 public:
  using TComponent::TComponent;
  // A computed place: its control, its placer, its placement and the control its binding names.
  struct TPlaceCalculee {
    TControl* Controle = nullptr;
    std::function<TRect()> Placeur;
    TPlacement Place;
    TControl* Reference = nullptr;
  };
  std::vector<TPlaceCalculee> Places;
  std::vector<std::pair<TWinControl*, TPile>> Piles;   // by parent, in declared order
  TPile Superposes;
  TPile SelonContenu;   // aligned or bounded controls sized by their content along some sides
  // A control laid over a list cell, the cell it follows (no list: none) and the class's cell hook.
  struct TSurCellule {
    TControl* Controle = nullptr;
    TCelluleSuivie Cellule;
    const std::function<TRect(TComponent*, int32_t, const std::string&)>* Rect = nullptr;
  };
  std::vector<TSurCellule> Cellules;
  std::set<const TControl*> ListesSuivies;      // the lists whose moves already lay their cells' controls again
  std::map<std::string, std::string> Classes;   // the description's rows: name -> class
  TWinControl* FicheAuContenu = nullptr;   // the form, when its row says `.ReduireAuContenu()`
  bool EnCours = false;
};

TPlacementsCalcules& PlacementsCalcules(TComponent& proprietaire) {
  for (int32_t i = 0; i < proprietaire.ComponentCount(); ++i)
    if (auto* p = dynamic_cast<TPlacementsCalcules*>(proprietaire.Components(i))) return *p;
  return *new TPlacementsCalcules(&proprietaire);
}

// A class's hook (a member of TClasseFiche holding a function), its own or an ancestor's.
template <class F>
const F* ChercherCrochet(const std::string& classe, F TClasseFiche::*membre) {
  const TClasseFiche* c = ClasseOuAncetre(classe, [membre](const TClasseFiche& k) { return static_cast<bool>(k.*membre); });
  return c ? &(c->*membre) : nullptr;
}

const TPile* PileDe(const TPlacementsCalcules& pc, const TControl* parent) {
  for (const auto& [p, pile] : pc.Piles)
    if (p == parent) return &pile;
  return nullptr;
}

bool EstEmpile(const TPlacementsCalcules& pc, const TControl* c) {
  for (const auto& [p, pile] : pc.Piles)
    for (const TControleEmpile& e : pile)
      if (e.Controle == c) return true;
  return false;
}

// Where the corner of `c` stands in the client area of `parent`.
TPoint OrigineDans(const TControl& c, const TWinControl& parent) {
  if (c.Parent() == &parent) return {c.Left(), c.Top()};
  const TPoint ecran = c.Parent() ? c.Parent()->ClientToScreen({c.Left(), c.Top()}) : TPoint{c.Left(), c.Top()};
  return parent.ScreenToClient(ecran);
}

// The span of the columns a binding names, in the named control's coordinates; false when the
// control has no columns or does not show them.
bool EtendueLiee(const TControleEmpile& e, const char* debut, const char* fin, TRect& r) {
  const auto* etendue = ChercherCrochet(e.ClasseReference, &TClasseFiche::EtendueColonnes);
  if (!etendue) return false;
  r = (*etendue)(e.Reference, debut ? debut : "", fin ? fin : "");
  return r.Width() > 0;
}

// The x in `parent` where a control bound by `SousColonne` starts; false without binding.
bool PositionLiee(const TControleEmpile& e, const TWinControl& parent, int32_t& x) {
  if (!(e.Place.Liens & TPlacement::LienPosition) || !e.Reference) return false;
  TRect colonne, premiere;
  if (!EtendueLiee(e, e.Place.ColonneDebut, nullptr, colonne) || !EtendueLiee(e, "", "", premiere)) return false;
  x = OrigineDans(*e.Reference, parent).X + colonne.Left - premiere.Left;
  return true;
}

TPoint DisposerPile(TPlacementsCalcules& pc, TWinControl& parent, const TPile& pile, int32_t largeur, int32_t hauteur,
                    bool appliquer, TPoint decalage = {0, 0}, bool auContenu = false);
void DisposerDans(TPlacementsCalcules& pc, TWinControl& parent, const TPile& pile);

// The extent of the controls stacked in `conteneur` within `largeur` x `hauteur` of the whole
// control, its frame added (nothing moved); `auContenu` as DisposerPile's.
TPoint MesurerPileAvecCadre(TPlacementsCalcules& pc, TWinControl& conteneur, const TPile& pile, int32_t largeur,
                            int32_t hauteur, bool auContenu) {
  const int32_t dx = conteneur.Width() - conteneur.ClientWidth(), dy = conteneur.Height() - conteneur.ClientHeight();
  const TPoint t = DisposerPile(pc, conteneur, pile, largeur - dx, hauteur - dy, false, {0, 0}, auContenu);
  return {t.X + dx, t.Y + dy};
}

// The size of a stacked control within a bound: fixed, bound to another control, what is left, or
// its content's. `auContenu` measures what the content asks: a control that takes what is left
// counts at its content's size.
TPoint MesurerEmpile(TPlacementsCalcules& pc, const TControleEmpile& e, int32_t borneL, int32_t borneH,
                     bool auContenu = false) {
  const TPlacement& p = e.Place;
  TControl& c = *e.Controle;
  borneL = std::max(p.LargeurMax >= 0 ? std::min(borneL, p.LargeurMax) : borneL, 0);
  borneH = std::max(p.HauteurMax >= 0 ? std::min(borneH, p.HauteurMax) : borneH, 0);
  int32_t w = p.Width, h = p.Height;
  if (e.Reference && (p.Liens & TPlacement::LienLargeur)) {
    TRect r;
    if (!p.ColonneDebut) w = e.Reference->Width();
    else if (EtendueLiee(e, p.ColonneDebut, p.ColonneFin, r)) w = r.Width();
  }
  if (e.Reference && (p.Liens & TPlacement::LienHauteur)) h = e.Reference->Height();
  if (w == TPlacement::Reste) w = auContenu ? 0 : borneL;
  if (h == TPlacement::Reste) h = auContenu ? 0 : borneH;
  if (w <= 0 || h <= 0) {
    const int32_t l = w > 0 ? std::min(w, borneL) : borneL, ht = h > 0 ? std::min(h, borneH) : borneH;
    TPoint t{c.Width(), c.Height()};
    auto* conteneur = dynamic_cast<TWinControl*>(&c);
    if (const TPile* pile = PileDe(pc, &c); pile && conteneur) {
      t = MesurerPileAvecCadre(pc, *conteneur, *pile, l, ht, auContenu);
    } else if (const auto* contenu = ChercherCrochet(e.Classe, &TClasseFiche::TailleContenu)) {
      t = (*contenu)(&c, l, ht);
    } else if (conteneur) {
      // A panel that holds a panel docked from another form (filling it) asks that panel's
      // stacked content.
      const int32_t dx = c.Width() - conteneur->ClientWidth(), dy = c.Height() - conteneur->ClientHeight();
      for (int32_t i = 0; i < conteneur->ControlCount(); ++i) {
        TControl& enfant = *conteneur->Controls(i);
        if (!enfant.Visible() || enfant.Align() != alClient || enfant.Owner() == c.Owner()) continue;
        const TPoint m = MesurerContenu(enfant, l - dx, ht - dy);
        if (m.X <= 0 && m.Y <= 0) continue;
        t = {m.X + dx, m.Y + dy};
        break;
      }
    }
    // The content's size is bounded; a size the description fixes or binds is kept.
    if (w <= 0) w = std::min(t.X, borneL);
    if (h <= 0) h = std::min(t.Y, borneH);
  }
  return {std::max(w, 0), std::max(h, 0)};
}

// Lays a row that wraps (see `TPlacement::ALaLigne`) over a client area `largeur` wide (moves the
// controls only when `appliquer`) and answers the extent it takes.
TPoint DisposerRangees(TPlacementsCalcules& pc, const std::vector<const TControleEmpile*>& v, int32_t largeur,
                       int32_t hauteur, bool appliquer, TPoint decalage, bool auContenu) {
  const int32_t ecart = v.front()->Place.Ecart, marge = v.front()->Place.Marge;
  int32_t x = 0, y = marge, hauteurRangee = 0, etendue = 0;
  for (const TControleEmpile* e : v) {
    if (e->Hote) continue;
    const TPoint t = MesurerEmpile(pc, *e, std::max(0, largeur - 2 * ecart), std::max(0, hauteur - 2 * marge), auContenu);
    if (x > 0 && x + ecart + t.X > largeur - ecart) {
      y += hauteurRangee + marge;
      x = hauteurRangee = 0;
    }
    x += ecart;
    if (appliquer) {
      e->Controle->SetBounds(x - decalage.X, y - decalage.Y, t.X, t.Y);
      auto* conteneur = dynamic_cast<TWinControl*>(e->Controle);
      if (const TPile* sous = PileDe(pc, conteneur); sous && conteneur) DisposerDans(pc, *conteneur, *sous);
    }
    x += t.X;
    etendue = std::max(etendue, x + ecart);
    hauteurRangee = std::max(hauteurRangee, t.Y);
  }
  return {etendue, y + hauteurRangee + marge};
}

// Lays the visible controls of a stack over a client area `largeur` x `hauteur` (moves them only
// when `appliquer`) and answers the extent they take, their gaps and margins included. The client
// area's content stands `decalage` pixels up and left of it (a scrolled box's). `auContenu`
// measures what the content asks (see MesurerEmpile): nothing then takes what is left.
TPoint DisposerPile(TPlacementsCalcules& pc, TWinControl& parent, const TPile& pile, int32_t largeur, int32_t hauteur,
                    bool appliquer, TPoint decalage, bool auContenu) {
  std::vector<const TControleEmpile*> v;
  for (const TControleEmpile& e : pile)
    if (e.Controle->Visible()) v.push_back(&e);
  if (v.empty()) return {0, 0};
  // Along the stack and across it.
  const bool ligne = v.front()->Place.Align == alLeft;
  if (ligne && v.front()->Place.Retour) return DisposerRangees(pc, v, largeur, hauteur, appliquer, decalage, auContenu);
  const auto point = [ligne](int32_t le, int32_t tr) { return ligne ? TPoint{le, tr} : TPoint{tr, le}; };
  const auto le = [ligne](TPoint t) { return ligne ? t.X : t.Y; };
  const auto tr = [ligne](TPoint t) { return ligne ? t.Y : t.X; };
  const int32_t longueur = le({largeur, hauteur}), travers = tr({largeur, hauteur});
  // What each control takes along the stack at its content's size: the room kept for those after
  // (none for a cell whose place along the row is bound to a column).
  const auto lieLe = [ligne](const TControleEmpile& e) { return ligne && (e.Place.Liens & TPlacement::LienPosition); };
  const auto resteLe = [ligne, auContenu](const TPlacement& p) {
    return !auContenu && (ligne ? p.Width : p.Height) == TPlacement::Reste;
  };
  const auto contenuLe = [ligne, auContenu](const TPlacement& p) {
    const int32_t taille = ligne ? p.Width : p.Height;
    return (taille == 0 || (auContenu && taille == TPlacement::Reste)) &&
           !(p.Liens & (ligne ? TPlacement::LienLargeur : TPlacement::LienHauteur));
  };
  std::vector<int32_t> naturel(v.size());
  int32_t restes = 0, pris = 0;
  size_t dernierReste = v.size();
  for (size_t i = 0; i < v.size(); ++i) {
    const TPlacement& p = v[i]->Place;
    if (v[i]->Hote) continue;
    const TPoint b = point(longueur, travers - 2 * p.Marge);
    // What is left goes first to the controls before it and after it: one that takes what is left
    // keeps nothing for itself.
    const bool reste = resteLe(p);
    naturel[i] = lieLe(*v[i]) || reste ? 0 : p.Ecart + le(MesurerEmpile(pc, *v[i], b.X, b.Y, auContenu)) + p.Apres;
    restes += reste ? 1 : 0;
    if (reste) dernierReste = i;
    pris += reste ? p.Ecart + p.Apres : naturel[i];
  }
  // Several controls that take what is left share it equally (a row of buttons), the last one
  // taking what division leaves.
  const int32_t part = restes > 1 ? std::max(0, (longueur - pris) / restes) : -1;
  int32_t position = 0, etendue = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    const TPlacement& p = v[i]->Place;
    if (v[i]->Hote) {
      const TPoint o = OrigineDans(*v[i]->Controle, parent);
      position = std::max(position, le({o.X + decalage.X, o.Y + decalage.Y}) + le({v[i]->Controle->Width(), v[i]->Controle->Height()}));
      continue;
    }
    // A control sized by its content or taking what is left gives way to those after it.
    int32_t reserve = p.Apres;
    if (contenuLe(p) || resteLe(p))
      for (size_t j = i + 1; j < v.size(); ++j) reserve += naturel[j];
    int32_t debut = p.Marge, x = 0;
    if (PositionLiee(*v[i], parent, x)) (ligne ? position : debut) = x + decalage.X - (ligne ? p.Ecart : 0);
    position += p.Ecart;
    const int32_t reste = longueur - position - reserve;
    const TPoint b = point(part >= 0 && resteLe(p) && i != dernierReste ? std::min(part, reste) : reste, travers - debut - p.Marge);
    const TPoint t = MesurerEmpile(pc, *v[i], b.X, b.Y, auContenu);
    if (p.Centre) debut = std::max(0, (travers - tr(t)) / 2);
    // Alone in its stack, a control so placed stands in the middle of the parent along it.
    if (appliquer && p.MilieuSeul && v.size() == 1) position = std::max(position, (longueur - le(t)) / 2);
    if (appliquer) {
      const TPoint o = point(position, debut);
      v[i]->Controle->SetBounds(o.X - decalage.X, o.Y - decalage.Y, t.X, t.Y);
      auto* conteneur = dynamic_cast<TWinControl*>(v[i]->Controle);
      if (const TPile* sous = PileDe(pc, conteneur); sous && conteneur) DisposerDans(pc, *conteneur, *sous);
    }
    position += le(t) + p.Apres;
    // A control across the whole stack or centred in it does not widen it beyond its own size.
    const bool resteTravers = !auContenu && (ligne ? p.Height : p.Width) == TPlacement::Reste;
    etendue = std::max(etendue, p.Centre ? tr(t) + 2 * p.Marge : debut + (resteTravers ? 0 : tr(t)) + p.Marge);
  }
  return point(position, etendue);
}

constexpr int32_t SansBorne = 1 << 24;
// The extent of a stack measured without a bound along it.
TPoint MesurerSansBorne(TPlacementsCalcules& pc, TWinControl& parent, const TPile& pile) {
  const bool ligne = pile.front().Place.Align == alLeft;
  return DisposerPile(pc, parent, pile, ligne ? SansBorne : parent.ClientWidth(), ligne ? parent.ClientHeight() : SansBorne,
                      false);
}

// Lays the stack of `parent` out over its client area. A form that follows its content first takes
// the stack's own length along it. A scroll box does not bound its content
// along the stack: the stack takes its content's own length (the box's page at least; the page
// alone when a control takes what is left along it), stands where the scrolled content stands, so
// that laying out again while scrolled moves nothing, and the box scrolls over its extent.
void DisposerDans(TPlacementsCalcules& pc, TWinControl& parent, const TPile& pile) {
  if (&parent == pc.FicheAuContenu && !pile.empty()) {
    const TPoint contenu = MesurerSansBorne(pc, parent, pile);
    const bool ligne = pile.front().Place.Align == alLeft;
    parent.SetClientSize(ligne ? contenu.X : parent.ClientWidth(), ligne ? parent.ClientHeight() : contenu.Y);
  }
  auto* boite = dynamic_cast<TScrollBox*>(&parent);
  if (!boite || pile.empty()) {
    DisposerPile(pc, parent, pile, parent.ClientWidth(), parent.ClientHeight(), true);
    return;
  }
  const bool ligne = pile.front().Place.Align == alLeft;
  TControlScrollBar& barre = ligne ? boite->HorzScrollBar() : boite->VertScrollBar();
  // A bar that shows or hides changes the room across the stack: the layout follows it.
  for (int tour = 0; tour < 3; ++tour) {
    const int32_t w = boite->ClientWidth(), h = boite->ClientHeight();
    const TPoint contenu = MesurerSansBorne(pc, parent, pile);
    const int32_t page = ligne ? w : h, longueur = ligne ? contenu.X : contenu.Y;
    const int32_t pris = longueur >= SansBorne / 2 ? page : std::max(page, longueur);
    const TPoint decalage{boite->HorzScrollBar().Position(), boite->VertScrollBar().Position()};
    const TPoint etendue = DisposerPile(pc, parent, pile, ligne ? pris : w, ligne ? h : pris, true, decalage);
    barre.SetRange(ligne ? etendue.X : etendue.Y);
    if (boite->ClientWidth() == w && boite->ClientHeight() == h) break;
  }
}

// Places a control standing in a list's title cell.
void PlacerSurColonne(const TControleEmpile& e) {
  TControl& c = *e.Controle;
  TRect r;
  if (!c.Visible() || !c.Parent() || !EtendueLiee(e, e.Place.ColonneDebut, nullptr, r)) return;
  const TPoint o = OrigineDans(*e.Reference, *c.Parent());
  const int32_t gauche = o.X + r.Left + e.Place.Marge, bas = o.Y + r.Bottom - e.Place.Apres;
  c.SetBounds(gauche, bas - c.Height(), std::max(0, r.Width() - 2 * e.Place.Marge), c.Height());
}

// Where the helpers of one parent have got to.
struct TEtatParent {
  int32_t ChampsPlaces = 0;
  // The labelled fields placed so far and their labels' column: as wide as the longest label,
  // the fields beside it, so a longer label moves the fields rather than being cut.
  std::vector<std::pair<TLabel*, TControl*>> Champs;
  int32_t LargeurEtiquettes = TGabaritFiche::LargeurEtiquette;
  std::vector<TControl*> Barre;   // the bar's buttons in declared order
  std::vector<std::pair<TControl*, TPlacement>> Repartis;  // the spread controls in declared order
};

// Lays the spread controls of `parent` out over its client area.
void DisposerRepartis(TWinControl& parent, const std::vector<std::pair<TControl*, TPlacement>>& repartis) {
  const int32_t n = static_cast<int32_t>(repartis.size());
  for (int32_t i = 0; i < n; ++i) {
    const TPlaceRepartie r = PlacerControleReparti(parent.ClientWidth(), parent.ClientHeight(), n, i, repartis[size_t(i)].second);
    repartis[size_t(i)].first->SetBounds(r.Gauche, r.Haut, r.Largeur, r.Hauteur);
  }
}

std::string Libelle(const TLibelleFiche& l) {
  if (l.Cle.empty()) return l.Defaut;
  return DialogsTexte(l.Cle, l.Defaut.empty() ? l.Cle : l.Defaut);
}

// Where a parent's first labelled field stands: under the title a plain group box paints over its
// top edge (its children stand from that edge), else a margin down.
int32_t DebutChamps(const TWinControl& parent) {
  const auto* groupe = dynamic_cast<const TGroupBox*>(&parent);
  if (!groupe || dynamic_cast<const TBCCustomGroupBox*>(groupe) || groupe->Caption().empty()) return TGabaritFiche::Marge;
  TBitmap mesure(1, 1);
  mesure.Canvas().Font = groupe->Font();
  return std::max(TGabaritFiche::Marge, mesure.Canvas().TextHeight("0"));
}

void Placer(TComponent& proprietaire, const TLigneFiche& l, TControl& c, TWinControl& parent, TEtatParent& etat,
            const std::map<std::string, std::string>& classes) {
  using G = TGabaritFiche;
  const TPlacement& p = l.Placement;
  if (p.SelonContenu) {
    if (p.Genre != TPlacement::Aligne && p.Genre != TPlacement::Bornes)
      Erreur(proprietaire.Name(), l.Nom, "only an aligned or bounded control is sized by its content");
    PlacementsCalcules(proprietaire).SelonContenu.push_back({&c, p, l.Classe, nullptr, ""});
  }
  switch (p.Genre) {
    case TPlacement::Aucun:
      break;
    case TPlacement::Aligne: {
      // Aligned controls of a side stack in declared order: each new one goes after those placed
      // (the alignment orders a side by position).
      constexpr int32_t Loin = 1 << 20;
      if (p.Align == alTop) c.SetTop(Loin);
      if (p.Align == alBottom) c.SetTop(-Loin);
      if (p.Align == alLeft) c.SetLeft(Loin);
      if (p.Align == alRight) c.SetLeft(-Loin);
      if (p.Width) c.SetWidth(p.Width);
      if (p.Height) c.SetHeight(p.Height);
      c.SetAlign(p.Align);
      break;
    }
    case TPlacement::Bornes:
      c.SetBounds(p.Left, p.Top, p.Width, p.Height);
      break;
    case TPlacement::ChampEtiquete: {
      const int32_t haut = DebutChamps(parent) + etat.ChampsPlaces++ * (G::HauteurChamp + G::Interligne);
      auto* etiquette = new TLabel(&proprietaire);
      etiquette->SetName("Lbl" + l.Nom);
      etiquette->SetParent(&parent);
      etiquette->SetAutoSize(false);
      etiquette->SetCaption(Libelle(l.Libelle));
      TBitmap mesure(1, 1);
      mesure.Canvas().Font = etiquette->Font();
      const int32_t largeur = mesure.Canvas().TextWidth(etiquette->Caption()) + 2;
      etat.Champs.emplace_back(etiquette, &c);
      c.SetBounds(0, haut, p.Width ? p.Width : G::LargeurChamp, G::HauteurChamp);
      etiquette->SetBounds(G::Marge, haut + 3, etat.LargeurEtiquettes, G::HauteurChamp - 3);
      etat.LargeurEtiquettes = std::max(etat.LargeurEtiquettes, largeur);
      for (auto& [e, champ] : etat.Champs) {
        e->SetBounds(G::Marge, e->Top(), etat.LargeurEtiquettes, e->Height());
        champ->SetBounds(2 * G::Marge + etat.LargeurEtiquettes, champ->Top(), champ->Width(), champ->Height());
      }
      break;
    }
    case TPlacement::Reparti:
      etat.Repartis.emplace_back(&c, p);
      break;
    case TPlacement::Calcule:
      // Its placer is bound with the handlers and runs in ReplacerControles.
      c.SetBounds(p.Left, p.Top, p.Width, p.Height);
      break;
    case TPlacement::SurCellule:
      // Hidden until `SuivreCellule` names its cell.
      c.Hide();
      PlacementsCalcules(proprietaire).Cellules.push_back({&c, {}, nullptr});
      break;
    case TPlacement::Empile:
    case TPlacement::SurColonne: {
      // Placed in ReplacerControles, once the stack is complete.
      TControleEmpile e{&c, p, l.Classe, nullptr, ""};
      if (p.Reference) {
        auto* reference = dynamic_cast<TControl*>(proprietaire.FindComponent(p.Reference));
        if (!reference) Erreur(proprietaire.Name(), l.Nom, std::string("unknown control bound ") + p.Reference);
        e.Reference = reference;
        const auto classe = classes.find(p.Reference);
        if (classe == classes.end())
          Erreur(proprietaire.Name(), l.Nom, std::string("control bound ") + p.Reference + " is not described before it");
        e.ClasseReference = classe->second;
      } else if (p.Genre == TPlacement::SurColonne) {
        Erreur(proprietaire.Name(), l.Nom, "a place on a title names its list");
      }
      TPlacementsCalcules& pc = PlacementsCalcules(proprietaire);
      if (p.Genre == TPlacement::SurColonne) {
        pc.Superposes.push_back(std::move(e));
        break;
      }
      auto it = std::find_if(pc.Piles.begin(), pc.Piles.end(), [&](const auto& pile) { return pile.first == &parent; });
      if (it == pc.Piles.end()) it = pc.Piles.insert(pc.Piles.end(), {&parent, {}});
      if (!it->second.empty() && it->second.front().Place.Align != p.Align)
        Erreur(proprietaire.Name(), l.Nom, "a parent stacks its controls one way only");
      it->second.push_back(std::move(e));
      break;
    }
    case TPlacement::BoutonBarre: {
      // The buttons keep their declared order, the last one at the right edge.
      etat.Barre.push_back(&c);
      int32_t gauche = parent.ClientWidth() - G::Marge + G::EcartBoutons;
      for (auto it = etat.Barre.rbegin(); it != etat.Barre.rend(); ++it) {
        gauche -= G::EcartBoutons + G::LargeurBouton;
        (*it)->Anchors = akRight | akTop;
        (*it)->SetBounds(gauche, (parent.ClientHeight() - G::HauteurBouton) / 2, G::LargeurBouton, G::HauteurBouton);
      }
      if (auto* b = dynamic_cast<TButton*>(&c)) {
        if (b->ModalResult == mrOk) b->SetDefault(true);
        if (b->ModalResult == mrCancel) b->Cancel = true;
      }
      break;
    }
  }
}

}  // namespace

TPlaceRepartie PlacerControleReparti(int32_t w, int32_t h, int32_t n, int32_t i, const TPlacement& p) {
  TPlaceRepartie r;
  if (n <= 0) return r;
  r.Largeur = p.Width > 0 ? std::min(p.Width, w / n) : w / n;
  const int32_t ecart = std::max(0, (w - n * r.Largeur) / (n + 1));
  r.Gauche = ecart + i * (r.Largeur + ecart);
  r.Hauteur = std::min(p.Height, h);
  r.Haut = p.Top >= 0 ? p.Top : std::max(0, (h - p.Height) / 2);
  return r;
}

void EnregistrerClasseFiche(const std::string& nom, TClasseFiche classe) { Registre()[nom] = std::move(classe); }

const TClasseFiche* ChercherClasseFiche(const std::string& nom) {
  auto& r = Registre();
  auto it = r.find(nom);
  return it == r.end() ? nullptr : &it->second;
}

std::vector<std::string> ClassesFiches() {
  std::vector<std::string> noms;
  for (const auto& [nom, c] : Registre())
    if (c.Creer) noms.push_back(nom);
  return noms;
}

int32_t LireEntierFiche(const std::string& texte) {
  int32_t v = 0;
  auto [p, e] = std::from_chars(texte.data(), texte.data() + texte.size(), v);
  if (e != std::errc() || p != texte.data() + texte.size()) throw std::invalid_argument("not an integer: \"" + texte + "\"");
  return v;
}

bool LireBooleenFiche(const std::string& texte) {
  if (texte == "True") return true;
  if (texte == "False") return false;
  throw std::invalid_argument("not True or False: \"" + texte + "\"");
}

uint16_t LireRaccourciFiche(const std::string& texte) {
  if (texte.empty()) return 0;
  TShiftState etat = 0;
  std::string reste = texte;
  // The modifiers come first, in any order.
  for (bool encore = true; encore;) {
    encore = false;
    for (auto [prefixe, bit] : {std::pair{"Ctrl+", ssCtrl}, {"Shift+", ssShift}, {"Alt+", ssAlt}})
      if (reste.rfind(prefixe, 0) == 0) {
        etat |= bit;
        reste.erase(0, std::string(prefixe).size());
        encore = true;
      }
  }
  uint16_t touche = 0;
  if (reste.size() == 1 && ((reste[0] >= 'A' && reste[0] <= 'Z') || (reste[0] >= '0' && reste[0] <= '9'))) {
    touche = static_cast<uint8_t>(reste[0]);
  } else if (reste.size() >= 2 && reste[0] == 'F') {
    const int n = LireEntierFiche(reste.substr(1));
    if (n < 1 || n > 24) throw std::invalid_argument("no key \"" + reste + "\"");
    touche = static_cast<uint16_t>(VK_F1 + n - 1);
  } else if (reste == "Suppr") {
    touche = VK_DELETE;
  } else {
    throw std::invalid_argument("no key \"" + reste + "\"");
  }
  return ShortCut(touche, etat);
}

namespace {

// A layout pass of an owner's controls, for its duration: moving a control resizes its parent's
// children, whose handlers may ask for another pass, which then does nothing.
class TPasseEnCours {
 public:
  explicit TPasseEnCours(TPlacementsCalcules& pc) : drapeau_(pc.EnCours) { drapeau_ = true; }
  ~TPasseEnCours() { drapeau_ = false; }
  TPasseEnCours(const TPasseEnCours&) = delete;
  TPasseEnCours& operator=(const TPasseEnCours&) = delete;

 private:
  bool& drapeau_;
};

// Sizes the controls whose rows say `LargeurSelonContenu` / `HauteurSelonContenu`: what their
// content asks (their class's content, or the extent of their own stack) within the room their
// parent's client area leaves them, the other side kept as it stands. A bounded control's room
// runs from its corner to the parent's far sides, a control aligned on the left's from where the
// controls aligned before it end, one aligned on the right's up to its far edge: a content wider
// than that is cut to it, never past the parent, and `EcartApres(n)` keeps n pixels of that room
// for the controls after it (the buttons beside a list as wide as its values). A control aligned
// on the top or the bottom may take the parent's whole height (a window then takes its height
// from it).
void DimensionnerSelonContenu(TPlacementsCalcules& pc) {
  for (const TControleEmpile& e : pc.SelonContenu) {
    TControl& c = *e.Controle;
    const TWinControl* parent = c.Parent();
    if (!parent) continue;
    TControleEmpile mesure = e;
    mesure.Place = TPlacement{};
    const bool largeur = e.Place.SelonContenu & TPlacement::LienLargeur, hauteur = e.Place.SelonContenu & TPlacement::LienHauteur;
    mesure.Place.Width = largeur ? 0 : std::max(c.Width(), 1);
    mesure.Place.Height = hauteur ? 0 : std::max(c.Height(), 1);
    int32_t placeL = parent->ClientWidth(), placeH = parent->ClientHeight();
    if (e.Place.Genre == TPlacement::Bornes) {
      placeL -= std::max(c.Left(), 0);
      placeH -= std::max(c.Top(), 0);
    } else if (c.Align() == alLeft) {
      placeL -= std::max(c.Left(), 0);
    } else if (c.Align() == alRight) {
      placeL = c.Left() + c.Width();
    }
    // `EcartApres` keeps that much of the parent's room for what stands after the control.
    if (largeur) placeL = std::max(0, placeL - e.Place.Apres);
    if (hauteur) placeH = std::max(0, placeH - e.Place.Apres);
    const TPoint t = MesurerEmpile(pc, mesure, largeur ? placeL : c.Width(), hauteur ? placeH : c.Height());
    if (largeur && t.X != c.Width()) c.SetWidth(t.X);
    if (hauteur && t.Y != c.Height()) c.SetHeight(t.Y);
  }
}

// Lays out the stacks of an owner (outer parents, each with the stacks inside it) and the controls
// standing on title cells: what the description alone decides. A binding reads the place of a
// control laid out earlier in the same pass, while the room kept for the controls after a list was
// measured before: a second pass settles both. A hidden parent (a page not shown) is laid out too,
// so that it shows in place.
void DisposerEmpiles(TPlacementsCalcules& pc) {
  DimensionnerSelonContenu(pc);
  for (int passe = 0; passe < 2; ++passe)
    for (auto& [parent, pile] : pc.Piles)
      if (!EstEmpile(pc, parent)) DisposerDans(pc, *parent, pile);
  for (const TControleEmpile& e : pc.Superposes) PlacerSurColonne(e);
}

// An event of a built control and the handler it names, bound once the form is laid out.
struct TEvenementALier {
  TComponent* Composant;
  const std::function<bool(TComponent*, const std::any&)>* Lier;
  const TGestionnaireFiche* Gestionnaire;
  std::string Nom, Evenement;
};

// Builds the rows on `proprietaire`, which owns every control made and receives the handlers. With
// `fiche`, row 0 describes that form (the owner itself) and a row without parent stands on it;
// without, every row is a control whose parent is named among the owner's components.
void Construire(TComponent& proprietaire, TCustomForm* fiche, const std::string& nomFiche,
                const TDescriptionFiche& description, const TGestionnairesFiche& gestionnaires) {
  std::map<std::string, const TGestionnaireFiche*> parNom;
  for (const auto& g : gestionnaires) parNom[g.Nom] = &g;
  std::map<TWinControl*, TEtatParent> etats;
  std::map<std::string, std::string> classes;   // the rows built so far: name -> class
  std::vector<TEvenementALier> evenements;        // bound once the form is laid out
  for (size_t i = 0; i < description.size(); ++i) {
    const TLigneFiche& l = description[i];
    classes[l.Nom] = l.Classe;
    const TClasseFiche* classe = ChercherClasseFiche(l.Classe);
    if (!classe || !classe->Creer) Erreur(nomFiche, l.Nom, "unknown class " + l.Classe);
    TComponent* composant = &proprietaire;
    TWinControl* parent = nullptr;
    if (i == 0 && fiche) {
      if (!l.Parent.empty()) Erreur(nomFiche, l.Nom, "the first row describes the form");
      // A second instance of a form is named as the platform names it: "Nom_1", "Nom_2" ...
      std::string nom = l.Nom;
      for (int n = 1; fiche->Owner() && fiche->Owner()->FindComponent(nom) && fiche->Owner()->FindComponent(nom) != fiche; ++n)
        nom = l.Nom + "_" + std::to_string(n);
      fiche->SetName(nom);
      // The form's bounds first, so that a client size among its properties has the last word.
      // A computed place on the form's row: the window's own bounds follow its state (opened at a
      // point, over the whole monitor), answered by its placer in `ReplacerControles`.
      if (l.Placement.Genre == TPlacement::Bornes || l.Placement.Genre == TPlacement::Calcule)
        fiche->SetBounds(l.Placement.Left, l.Placement.Top, l.Placement.Width, l.Placement.Height);
      else if (l.Placement.Genre != TPlacement::Aucun)
        Erreur(nomFiche, l.Nom, "a form is placed by its bounds or its placer only");
      if (l.Placement.AuContenu) PlacementsCalcules(proprietaire).FicheAuContenu = fiche;
    } else {
      parent = fiche;
      TComponent* conteneur = nullptr;   // a parent that is no control (a menu)
      // Rows built for a control that is no form (a panel making its own content) may stand in
      // that control itself by naming it.
      if (!fiche && l.Parent == nomFiche) parent = dynamic_cast<TWinControl*>(&proprietaire);
      if (!l.Parent.empty() && l.Parent != nomFiche) {
        TComponent* trouve = proprietaire.FindComponent(l.Parent);
        parent = dynamic_cast<TWinControl*>(trouve);
        if (!parent && trouve && classe->CreerDans && !dynamic_cast<TControl*>(trouve)) conteneur = trouve;
        else if (!parent) Erreur(nomFiche, l.Nom, "unknown parent " + l.Parent);
      } else if (classe->CreerDans) {
        Erreur(nomFiche, l.Nom, "a " + l.Classe + " names the component it stands in");
      }
      try {
        if (conteneur) {
          composant = classe->CreerDans(&proprietaire, conteneur);
        } else if (classe->CreerDans) {
          Erreur(nomFiche, l.Nom, "a " + l.Classe + " stands in a menu or another item");
        } else {
          composant = classe->Creer(&proprietaire, parent);
        }
        composant->SetName(l.Nom);
      } catch (const EDescriptionFiche&) {
        throw;
      } catch (const std::exception& e) {
        Erreur(nomFiche, l.Nom, e.what());
      }
    }
    auto* controle = dynamic_cast<TControl*>(composant);
    if (!controle && (!l.Libelle.Cle.empty() || !l.Libelle.Defaut.empty())) {
      if (!classe->DefinirLibelle) Erreur(nomFiche, l.Nom, "a " + l.Classe + " has no caption");
      classe->DefinirLibelle(composant, Libelle(l.Libelle));
    }
    if (controle) {
      if (!l.Libelle.Cle.empty() || !l.Libelle.Defaut.empty())
        if (l.Placement.Genre != TPlacement::ChampEtiquete) controle->SetCaption(Libelle(l.Libelle));
      if (l.Police.Taille || l.Police.Style || !l.Police.Nom.empty())
        controle->ChangeFont([&](TFont& f) {
          if (l.Police.Taille) f.SetSize(l.Police.Taille);
          f.Style = l.Police.Style;
          if (!l.Police.Nom.empty()) f.Name = l.Police.Nom;
        });
      if (l.Couleur != clNone) controle->SetColor(l.Couleur);
    }
    composant->Tag = l.Tag;
    for (const auto& [nom, valeur] : l.Proprietes) {
      auto* setter = Chercher(l.Classe, &TClasseFiche::Proprietes, nom);
      if (!setter) Erreur(nomFiche, l.Nom, "unknown property " + nom + " of " + l.Classe);
      try {
        (*setter)(composant, valeur);
      } catch (const std::exception& e) {
        Erreur(nomFiche, l.Nom, "property " + nom + ": " + e.what());
      }
    }
    if (l.Liaison) {
      if (!controle || (i == 0 && fiche)) Erreur(nomFiche, l.Nom, "only a control is bound to a field");
      AjouterChampLie(proprietaire, *controle, l.Liaison, nomFiche);
    }
    if ((i > 0 || !fiche) && controle && !parent) Erreur(nomFiche, l.Nom, "a control of " + nomFiche + " names its parent");
    if ((i > 0 || !fiche) && controle) {
      Placer(proprietaire, l, *controle, *parent, etats[parent], classes);
    } else if ((i > 0 || !fiche) && l.Placement.Genre != TPlacement::Aucun) {
      Erreur(nomFiche, l.Nom, "a component that is no control has no placement");
    }
    if (controle && l.Placement.Genre == TPlacement::Calcule) {
      const std::string placeur = l.Placement.Placeur ? l.Placement.Placeur : "";
      auto g = parNom.find(placeur);
      if (g == parNom.end()) Erreur(nomFiche, l.Nom, "unknown placer " + placeur);
      const std::any lie = g->second->Lier(&proprietaire);
      const auto* place = std::any_cast<std::function<TRect()>>(&lie);
      if (!place) Erreur(nomFiche, l.Nom, "placer " + placeur + " does not answer a rectangle");
      TControl* reference = nullptr;
      if (l.Placement.Reference) {
        reference = dynamic_cast<TControl*>(proprietaire.FindComponent(l.Placement.Reference));
        if (!reference) Erreur(nomFiche, l.Nom, std::string("unknown control bound ") + l.Placement.Reference);
      }
      PlacementsCalcules(proprietaire).Places.push_back({controle, *place, l.Placement, reference});
    }
    for (const auto& [evenement, nomGestionnaire] : l.Evenements) {
      auto* lier = Chercher(l.Classe, &TClasseFiche::Evenements, evenement);
      if (!lier) Erreur(nomFiche, l.Nom, "unknown event " + evenement + " of " + l.Classe);
      auto g = parNom.find(nomGestionnaire);
      if (g == parNom.end()) Erreur(nomFiche, l.Nom, "unknown handler " + nomGestionnaire + " for " + evenement);
      evenements.push_back({composant, lier, g->second, l.Nom, evenement});
    }
  }
  // A form is laid out once built: a window opened at its designed size is never resized, and
  // what reads a stacked control's place (a list's visible rows, a click) finds it where it shows.
  // This pass runs before the form's handlers are bound and asks none of its placers, since the
  // form's constructor has not set what they use yet; its own next `ReplacerControles` places the
  // computed controls.
  if (fiche) {
    TPlacementsCalcules& pc = PlacementsCalcules(proprietaire);
    if (!pc.EnCours) {
      const TPasseEnCours passe(pc);
      DisposerEmpiles(pc);
    }
  }
  for (const TEvenementALier& e : evenements)
    if (!(*e.Lier)(e.Composant, e.Gestionnaire->Lier(&proprietaire)))
      Erreur(nomFiche, e.Nom, "handler " + e.Gestionnaire->Nom + " does not fit " + e.Evenement);
  // The stacks follow the size of their outer parents, before the parents' own resize handlers.
  TPlacementsCalcules& pc = PlacementsCalcules(proprietaire);
  pc.Classes.insert(classes.begin(), classes.end());
  for (auto& [parent, pile] : pc.Piles) {
    if (EstEmpile(pc, parent)) continue;
    parent->OnResize = [&proprietaire, suite = parent->OnResize](TComponent* sender) {
      ReplacerControles(proprietaire);
      if (suite) suite(sender);
    };
  }
  // A control sized by its content follows its parent's size (a list's height cutting its rows).
  std::set<TWinControl*> parentsSelonContenu;
  for (const TControleEmpile& e : pc.SelonContenu)
    if (TWinControl* parent = e.Controle->Parent(); parent && !PileDe(pc, parent)) parentsSelonContenu.insert(parent);
  for (TWinControl* parent : parentsSelonContenu)
    parent->OnResize = [&proprietaire, suite = parent->OnResize](TComponent* sender) {
      ReplacerControles(proprietaire);
      if (suite) suite(sender);
    };
  // The spread controls follow their parent's size, before its own resize handler runs.
  for (auto& [parent, etat] : etats) {
    if (etat.Repartis.empty() || parent == nullptr) continue;
    DisposerRepartis(*parent, etat.Repartis);
    parent->OnResize = [parent = parent, repartis = etat.Repartis, suite = parent->OnResize](TComponent* sender) {
      DisposerRepartis(*parent, repartis);
      if (suite) suite(sender);
    };
  }
}

}  // namespace

TPlacement Calculer(const std::string& placeur, int32_t l, int32_t t, int32_t w, int32_t h) {
  // The rows keep a pointer to the name: the set's nodes never move.
  static std::set<std::string> noms;
  return Calculer(noms.insert(placeur).first->c_str(), l, t, w, h);
}

namespace {

// One computed place: its placer's bounds, the bound size, its own stack shrunk to its content.
void PlacerCalcule(TPlacementsCalcules& pc, const TPlacementsCalcules::TPlaceCalculee& place) {
  const TRect r = place.Placeur();
  int32_t w = r.Width(), h = r.Height();
  const TPlacement& p = place.Place;
  if (place.Reference && (p.Liens & TPlacement::LienLargeur)) w = place.Reference->Width();
  if (place.Reference && (p.Liens & TPlacement::LienHauteur)) h = place.Reference->Height();
  auto* conteneur = dynamic_cast<TWinControl*>(place.Controle);
  const TPile* pile = conteneur ? PileDe(pc, conteneur) : nullptr;
  if (p.AuContenu && pile) {
    const int32_t dx = conteneur->Width() - conteneur->ClientWidth(), dy = conteneur->Height() - conteneur->ClientHeight();
    const TPoint t = DisposerPile(pc, *conteneur, *pile, w - dx, h - dy, false);
    // A form following its content shrinks along its stack only and keeps the answered size
    // across it (a window opened at a point keeps its width): across, its controls taking what is
    // left give no extent of their own.
    const bool fiche = conteneur == pc.FicheAuContenu;
    const bool ligne = !pile->empty() && pile->front().Place.Align == alLeft;
    if (!fiche || ligne) w = std::min(w, t.X + dx);
    if (!fiche || !ligne) h = std::min(h, t.Y + dy);
  }
  place.Controle->SetBounds(r.Left, r.Top, std::max(w, 0), std::max(h, 0));
  // Its stacked controls follow its new size.
  if (pile && conteneur->Visible()) DisposerDans(pc, *conteneur, *pile);
}

// Lays a control over the cell it follows, or hides it when it follows none or the cell is out of
// view.
void PlacerSurCellule(const TPlacementsCalcules::TSurCellule& s) {
  TControl& c = *s.Controle;
  const TCelluleSuivie& k = s.Cellule;
  TRect r;
  if (k.Liste && s.Rect && c.Parent() && k.Liste->Visible()) r = (*s.Rect)(k.Liste, k.Ligne, k.Colonne);
  if (r.Width() <= 0 || r.Height() <= 0) {
    c.Hide();
    return;
  }
  const int32_t bas = k.Liste->ClientHeight();
  const int32_t haut = std::max(r.Top + k.Retrait.Y, 0);
  const int32_t hauteur = k.HauteurMin == TPlacement::Reste ? std::max(bas - haut, r.Height())
                                                            : std::max(r.Height(), k.HauteurMin);
  const TPoint coin = c.Parent()->ScreenToClient(k.Liste->ClientToScreen({r.Left + k.Retrait.X, haut}));
  c.SetBounds(coin.X, coin.Y, std::max(r.Width(), k.LargeurMin), hauteur);
  c.Show();
  c.BringToFront();
}

// Lays every control over a cell of `liste` again (after the list scrolled or its columns moved).
// A list hidden for the while it sets its columns again is left to the owner's next layout.
void PlacerSurCellulesDe(TComponent& proprietaire, const TControl& liste) {
  if (proprietaire.Destroying() || !liste.Visible()) return;
  TPlacementsCalcules& pc = PlacementsCalcules(proprietaire);
  if (pc.EnCours) return;
  const TPasseEnCours passe(pc);
  for (const auto& s : pc.Cellules)
    if (s.Cellule.Liste == &liste) PlacerSurCellule(s);
}

}  // namespace

const TControl* ListeSousControle(const TControl& controle) {
  TComponent* proprietaire = controle.Owner();
  if (!proprietaire) return nullptr;
  for (int32_t i = 0; i < proprietaire->ComponentCount(); ++i) {
    const auto* pc = dynamic_cast<const TPlacementsCalcules*>(proprietaire->Components(i));
    if (!pc) continue;
    for (const TControleEmpile& e : pc->Superposes)
      if (e.Controle == &controle) return e.Reference;
    for (const TPlacementsCalcules::TSurCellule& c : pc->Cellules)
      if (c.Controle == &controle) return c.Cellule.Liste;
    return nullptr;
  }
  return nullptr;
}

void ReplacerControles(TComponent& proprietaire) {
  // A form being freed is never laid out: removing its controls resizes its aligned panels, and
  // its placers and handlers would run on what is already gone.
  if (proprietaire.Destroying()) return;
  TPlacementsCalcules& pc = PlacementsCalcules(proprietaire);
  // Moving a control resizes its parent's children, whose handlers may ask again.
  if (pc.EnCours) return;
  const TPasseEnCours passe(pc);
  DisposerEmpiles(pc);
  for (const auto& place : pc.Places) PlacerCalcule(pc, place);
  for (const auto& s : pc.Cellules) PlacerSurCellule(s);
}

void ReplacerControle(TComponent& proprietaire, TControl& controle) {
  if (proprietaire.Destroying()) return;
  TPlacementsCalcules& pc = PlacementsCalcules(proprietaire);
  const auto place = std::find_if(pc.Places.begin(), pc.Places.end(), [&](const auto& p) { return p.Controle == &controle; });
  const auto cellule =
      std::find_if(pc.Cellules.begin(), pc.Cellules.end(), [&](const auto& s) { return s.Controle == &controle; });
  if (place == pc.Places.end() && cellule == pc.Cellules.end())
    throw EDescriptionFiche(controle.Name() + " has no computed place");
  if (pc.EnCours) return;
  const TPasseEnCours passe(pc);
  if (place != pc.Places.end()) PlacerCalcule(pc, *place);
  else PlacerSurCellule(*cellule);
}

void SuivreCellule(TComponent& proprietaire, TControl& controle, const TCelluleSuivie& cellule) {
  TPlacementsCalcules& pc = PlacementsCalcules(proprietaire);
  const auto s = std::find_if(pc.Cellules.begin(), pc.Cellules.end(), [&](const auto& x) { return x.Controle == &controle; });
  if (s == pc.Cellules.end()) throw EDescriptionFiche(controle.Name() + " is not placed over a cell");
  // A refused cell leaves the control on the cell it followed.
  const std::function<TRect(TComponent*, int32_t, const std::string&)>* rect = nullptr;
  if (cellule.Liste) {
    const auto classe = pc.Classes.find(cellule.Liste->Name());
    if (classe == pc.Classes.end() || proprietaire.FindComponent(cellule.Liste->Name()) != cellule.Liste)
      throw EDescriptionFiche(controle.Name() + ": " + cellule.Liste->Name() + " is no control of its description");
    rect = ChercherCrochet(classe->second, &TClasseFiche::RectCellule);
    if (!rect) throw EDescriptionFiche(controle.Name() + ": " + cellule.Liste->Name() + " has no cells");
    // The list's own moves lay its cells' controls again (hooked once per list).
    if (pc.ListesSuivies.insert(cellule.Liste).second)
      if (const auto* suivre = ChercherCrochet(classe->second, &TClasseFiche::SuivreCellules))
        (*suivre)(cellule.Liste, [&proprietaire, liste = cellule.Liste] { PlacerSurCellulesDe(proprietaire, *liste); });
  }
  s->Cellule = cellule;
  s->Rect = rect;
  ReplacerControle(proprietaire, controle);
}

void ReplacerPile(TComponent& proprietaire, TWinControl& parent) {
  TPlacementsCalcules& pc = PlacementsCalcules(proprietaire);
  const TPile* pile = PileDe(pc, &parent);
  if (!pile) throw EDescriptionFiche(parent.Name() + " holds no stacked control");
  if (pc.EnCours) return;
  const TPasseEnCours passe(pc);
  DisposerDans(pc, parent, *pile);
}

void DockerEmpile(TComponent& proprietaire, TControl& controle, TWinControl& hote, const TPlacement& place,
                  TControl* apres) {
  TPlacementsCalcules& pc = PlacementsCalcules(proprietaire);
  TControleEmpile e{&controle, place, "", nullptr, ""};
  // The entry leaves the stack it stood in (a host's goes with it, host control included).
  for (auto p = pc.Piles.begin(); p != pc.Piles.end(); ++p) {
    auto c = std::find_if(p->second.begin(), p->second.end(), [&](const TControleEmpile& x) { return x.Controle == &controle; });
    if (c == p->second.end()) continue;
    e.Classe = c->Classe;
    const bool hoteEtranger = std::any_of(p->second.begin(), p->second.end(), [](const TControleEmpile& x) { return x.Hote; });
    p->second.erase(c);
    if (p->second.empty() || hoteEtranger) pc.Piles.erase(p);
    break;
  }
  controle.SetParent(&hote);
  TPile pile;
  if (apres) pile.push_back({apres, place, "", nullptr, "", true});
  pile.push_back(e);
  // The host's stack is laid out like an outer parent's (never itself stacked in this owner).
  const auto p = std::find_if(pc.Piles.begin(), pc.Piles.end(), [&](const auto& x) { return x.first == &hote; });
  if (p != pc.Piles.end()) p->second.insert(p->second.end(), pile.begin(), pile.end());
  else pc.Piles.emplace_back(&hote, std::move(pile));
}

void DefinirTailleEmpilee(TComponent& proprietaire, const TControl& controle, int32_t largeur, int32_t hauteur) {
  for (auto& [parent, pile] : PlacementsCalcules(proprietaire).Piles)
    for (TControleEmpile& e : pile)
      if (e.Controle == &controle) {
        e.Place.Width = largeur;
        e.Place.Height = hauteur;
        return;
      }
  throw EDescriptionFiche(controle.Name() + " is not a stacked control");
}

void DefinirSensPile(TComponent& proprietaire, TWinControl& parent, TAlign sens) {
  if (sens != alTop && sens != alLeft) throw EDescriptionFiche(parent.Name() + ": a stack runs along alTop or alLeft");
  for (auto& [p, pile] : PlacementsCalcules(proprietaire).Piles)
    if (p == &parent) {
      for (TControleEmpile& e : pile) e.Place.Align = sens;
      return;
    }
  throw EDescriptionFiche(parent.Name() + " holds no stacked control");
}

TPoint MesurerContenu(TControl& controle, int32_t largeurMax, int32_t hauteurMax) {
  TComponent* proprietaire = controle.Owner();
  auto* conteneur = dynamic_cast<TWinControl*>(&controle);
  if (!proprietaire || !conteneur) return {0, 0};
  for (int32_t i = 0; i < proprietaire->ComponentCount(); ++i) {
    auto* pc = dynamic_cast<TPlacementsCalcules*>(proprietaire->Components(i));
    const TPile* pile = pc ? PileDe(*pc, conteneur) : nullptr;
    if (pile) return MesurerPileAvecCadre(*pc, *conteneur, *pile, largeurMax, hauteurMax, true);
  }
  return {0, 0};
}

namespace {
std::map<std::string, TFicheConstruite>& NonEnregistrees() {
  static std::map<std::string, TFicheConstruite> descriptions;
  return descriptions;
}

// Keeps a copy of a description built while no unit registered it.
void NoterSiNonEnregistree(const TDescriptionFiche& description, const TGestionnairesFiche& gestionnaires) {
  const std::string& nom = description.front().Nom;
  if (Descriptions().count(nom) || NonEnregistrees().count(nom)) return;
  for (const auto& [_, e] : Descriptions())
    if (e.Description == &description) return;
  NonEnregistrees()[nom] = {description, gestionnaires};
}
}  // namespace

const std::map<std::string, TFicheConstruite>& DescriptionsNonEnregistrees() { return NonEnregistrees(); }

void ConstruireFiche(TCustomForm& fiche, const TDescriptionFiche& description, const TGestionnairesFiche& gestionnaires) {
  if (description.empty()) throw EDescriptionFiche("empty form description");
  NoterSiNonEnregistree(description, gestionnaires);
  Construire(fiche, &fiche, description.front().Nom, description, gestionnaires);
}

void ConstruireControles(TComponent& proprietaire, const std::string& nom, const TDescriptionFiche& lignes,
                         const TGestionnairesFiche& gestionnaires) {
  Construire(proprietaire, nullptr, nom, lignes, gestionnaires);
}

void VerifierDescriptionFiche(const TDescriptionFiche& description, const TGestionnairesFiche& gestionnaires) {
  std::unique_ptr<TForm> fiche(new TForm(nullptr));
  ConstruireFiche(*fiche, description, gestionnaires);
}

void AppliquerVarianteFiche(TComponent& fiche, const std::vector<TVarianteFiche>& variante) {
  for (const TVarianteFiche& v : variante) {
    TComponent& composant = v.Nom.empty() ? fiche : ComposantFiche(fiche, v.Nom);
    for (const auto& [nom, valeur] : v.Proprietes) {
      auto* setter = Chercher(v.Classe, &TClasseFiche::Proprietes, nom);
      if (!setter) Erreur(fiche.Name(), v.Nom, "unknown property " + nom + " of " + v.Classe);
      try {
        (*setter)(&composant, valeur);
      } catch (const std::exception& e) {
        Erreur(fiche.Name(), v.Nom, "property " + nom + ": " + e.what());
      }
    }
  }
}

TComponent& ComposantFiche(const TComponent& fiche, const std::string& nom) {
  TComponent* c = fiche.FindComponent(nom);
  if (!c) throw EDescriptionFiche("form " + fiche.Name() + " has no control " + nom);
  return *c;
}

void EnregistrerDescriptionFiche(const std::string& nom, const TDescriptionFiche& d, const TGestionnairesFiche& g) {
  Descriptions()[nom] = {&d, &g};
}

const std::map<std::string, TFicheEnregistree>& DescriptionsFiches() { return Descriptions(); }

}  // namespace korvale
