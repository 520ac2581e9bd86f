// The classes the form builder knows from the start: the toolkit's controls and the library's.
// Each entry names the class it inherits setters and binders from; abstract entries (no factory)
// carry what several classes share.
#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <utility>

#include "toolkit/ui/Buttons.h"
#include "toolkit/ui/Calendriers.h"
#include "toolkit/ui/ChampsNumeriques.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/DialogsFichiers.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/HtmlLite.h"
#include "toolkit/ui/ListeTextes.h"
#include "toolkit/ui/Mask.h"
#include "toolkit/ui/Menus.h"
#include "toolkit/ui/Orthographe.h"
#include "toolkit/ui/ScrollBox.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/calendar/CustomDomaine.h"
#include "ui/controls/BCDecoration.h"
#include "ui/controls/BCFlatBoutonImage.h"
#include "ui/controls/BCHtmlLite.h"
#include "ui/controls/BCPopupMenu.h"
#include "ui/controls/BoutonsGeneraux.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/dialogs/VCLSelec.h"
#include "ui/entry/LumEdit.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/grids/Grille.h"
#include "ui/grids/GrilleZoom.h"
#include "ui/grids/VclGrapheBarre.h"
#include "ui/lists/LumSortedStringList.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

namespace {

using TSetter = std::function<void(TComponent*, const std::string&)>;

// Gives the component as a T, or throws. The cast is checked at run time, so a setter written for
// a base such as TControl accepts every class derived from it. A null component also fails the
// cast and ends in the exception, so callers never hold a null reference.
template <class T>
T& Comme(TComponent* c) {
  T* t = dynamic_cast<T*>(c);
  if (!t) throw std::invalid_argument("component of another class");
  return *t;
}

// Wraps a typed setter that takes the text as written. The function is copied into the closure,
// which is kept in the class entry long after registration has returned, so it must not refer to
// locals of the registering function.
template <class T, class F>
TSetter Texte(F f) {
  return [f](TComponent* c, const std::string& v) { f(Comme<T>(c), v); };
}
// Like Texte, with the text turned into an integer first. Both the cast and the reading happen
// before f is entered, so when either throws the component has not been touched.
template <class T, class F>
TSetter Entier(F f) {
  return [f](TComponent* c, const std::string& v) { f(Comme<T>(c), LireEntierFiche(v)); };
}
// The same pattern for a yes or no value: LireBooleenFiche decides which spellings count, so every
// boolean property of every class accepts the same ones.
template <class T, class F>
TSetter Booleen(F f) {
  return [f](TComponent* c, const std::string& v) { f(Comme<T>(c), LireBooleenFiche(v)); };
}
// A value named by its identifier ("alClient", "bsDialog" ...).
template <class T, class E, class F>
TSetter Enumere(std::initializer_list<std::pair<const char*, E>> noms, F f) {
  // The names are copied because the array behind an initializer_list written in a call dies with
  // that call, while the closure goes on being used. The enumeration type has to be spelled out by
  // callers, since nested braces give the compiler nothing to deduce it from.
  std::vector<std::pair<std::string, E>> table(noms.begin(), noms.end());
  return [table, f](TComponent* c, const std::string& v) {
    // The comparison is exact, case and spaces included: "alClient" would not match "alclient" or
    // "alClient ". The first match sets the value and leaves.
    for (const auto& [n, e] : table)
      if (n == v) return f(Comme<T>(c), e);
    // Reached when no name matched. A class lists only the values it accepts, so a valid
    // identifier of the enumeration that is not in its table is refused here too.
    throw std::invalid_argument("unknown value \"" + v + "\"");
  };
}

// A text's alignment ("taLeftJustify", "taRightJustify", "taCenter").
template <class T, class F>
TSetter Alignement(F f) {
  // Shared by the panel and the label, whose alignment setters act on unrelated classes but take
  // the same three names.
  return Enumere<T, TAlignment>(
      {{"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}}, f);
}

// A setter for a floating-point value. The whole text has to be the number: std::stod itself is
// content with a numeric beginning.
template <class T, class F>
TSetter Reel(F f) {
  return [f](TComponent* c, const std::string& v) {
    // Receives how many characters std::stod used. For "12abc" it reads 12 and stops at 2, which
    // differs from the length 5, so the text is refused. For "1.5" it is 3, the full length, and
    // the value passes. Text with no number at all, or one too large for a double, makes std::stod
    // throw by itself.
    size_t fin = 0;
    const double d = std::stod(v, &fin);
    if (fin != v.size()) throw std::invalid_argument("not a number: \"" + v + "\"");
    f(Comme<T>(c), d);
  };
}
// A set of flags named by their identifiers, separated by commas ("goVertLine, goColSizing").
template <class T, class E, class F>
TSetter Ensemble(std::initializer_list<std::pair<const char*, E>> noms, F f) {
  // Copied for the same reason as in Enumere: the closure outlives the braces the names were
  // written in.
  std::vector<std::pair<std::string, E>> table(noms.begin(), noms.end());
  return [table, f](TComponent* c, const std::string& v) {
    // Starts with no flag set, so the value given replaces the component's set as a whole and
    // nothing of its former flags is kept.
    E ensemble{};
    size_t debut = 0;
    // Cuts the text at the commas. In "goVertLine, goColSizing" (23 characters) the first piece
    // ends at the comma, at 10, and the next starts at 11. No further comma is found, so std::min
    // turns npos into 23, the second piece runs to the end, debut becomes 24 and the loop stops.
    while (debut <= v.size()) {
      const size_t fin = std::min(v.find(',', debut), v.size());
      std::string nom = v.substr(debut, fin - debut);
      debut = fin + 1;
      // Trims spaces on both sides, and spaces only. On a piece made of nothing but spaces the
      // first erase empties it; in the second, npos + 1 wraps to 0, which is a valid position in
      // an empty string.
      nom.erase(0, nom.find_first_not_of(' '));
      nom.erase(nom.find_last_not_of(' ') + 1);
      // Empty pieces are passed over, so an empty text gives the empty set and a comma at the end
      // does no harm.
      if (nom.empty()) continue;
      auto it = std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.first == nom; });
      // One unknown name refuses the whole text. As the setter is only called after the loop, the
      // flags already read are not applied.
      if (it == table.end()) throw std::invalid_argument("unknown value \"" + nom + "\"");
      // Combining small integers or plain enumerators with | yields an int, hence the cast back to
      // the type of the set.
      ensemble = static_cast<E>(ensemble | it->second);
    }
    f(Comme<T>(c), ensemble);
  };
}
// A colour: a name ("clWhite", "clBtnFace") or a number in hexadecimal ("$E4E4E4", blue in the
// high byte as the toolkit holds it).
template <class T, class F>
TSetter Couleur(F f) {
  // Static, so the closure can read the table without capturing it and the table is still there
  // when the setter runs. Each instantiation of the template has its own.
  static const std::pair<const char*, TColor> noms[] = {
      {"clBlack", clBlack},   {"clMaroon", clMaroon}, {"clGreen", clGreen},     {"clOlive", clOlive},
      {"clNavy", clNavy},     {"clPurple", clPurple}, {"clTeal", clTeal},       {"clGray", clGray},
      {"clBlue", clBlue},     {"clFuchsia", clFuchsia}, {"clAqua", clAqua},     {"clWhite", clWhite},
      {"clSilver", clSilver}, {"clRed", clRed},     {"clLime", clLime},       {"clYellow", clYellow},
      {"clBtnFace", clBtnFace}, {"clWindow", clWindow}, {"clNone", clNone}};
  return [f](TComponent* c, const std::string& v) {
    // Names are tried first and compared exactly; whatever is not in the table must then be a
    // number.
    for (const auto& [n, couleur] : noms)
      if (v == n) return f(Comme<T>(c), couleur);
    uint32_t x = 0;
    const char* fin = v.data() + v.size();
    // The text needs a "$" and at least one digit after it, the digits must run to the end, and
    // the value must fit in three bytes. "$FF0000" gives 0xFF0000, which is blue; "$" alone is too
    // short, "$12G" stops before the G, and "$1000000" has a bit above the third byte, so all
    // three are refused.
    if (v.size() < 2 || v[0] != '$' || std::from_chars(v.data() + 1, fin, x, 16).ptr != fin || x > 0xFFFFFF)
      throw std::invalid_argument("not a colour: \"" + v + "\"");
    // The number is used as it stands, with no swap of bytes: "$0000FF" is red, not blue as it
    // would be in the notation of a web page.
    f(Comme<T>(c), static_cast<TColor>(x));
  };
}
// Another component of the same form, by name.
template <class T, class R, class F>
TSetter Reference(F f) {
  // The name is looked up when the setter runs, not when the class is registered. The component
  // named must therefore already exist under the same owner at that moment.
  return [f](TComponent* c, const std::string& v) {
    // Three cases end in a null r and in the same exception: a component without an owner, a name
    // the owner does not know, and a component found but of another class than R.
    R* r = c->Owner() ? dynamic_cast<R*>(c->Owner()->FindComponent(v)) : nullptr;
    if (!r) throw std::invalid_argument("no component \"" + v + "\" of the class asked");
    f(Comme<T>(c), *r);
  };
}

// Starts the entry of a class that can be created. The caller then fills in the setters, binders
// and sizing functions particular to that class, and registers it under its name.
template <class T>
TClasseFiche Classe(std::string parent) {
  TClasseFiche c;
  c.Parent = std::move(parent);
  c.Creer = [](TComponent* owner, TWinControl* parent) -> TComponent* {
    T* t = new T(owner);
    // Decided at compile time, because menus, timers and dialogs have no SetParent taking a
    // TWinControl and an ordinary "if" would not compile for them. For a control, a null parent is
    // allowed and leaves it without one.
    if constexpr (std::is_base_of_v<TControl, T>)
      if (parent) t->SetParent(parent);
    return t;
  };
  return c;
}

// Starts an entry with no factory. It serves for classes that only carry shared setters, and also
// for TTabSheet and TGrilleZoom, which are given a factory of their own afterwards because the one
// made by Classe does not suit them.
TClasseFiche Abstraite(std::string parent) {
  TClasseFiche c;
  c.Parent = std::move(parent);
  return c;
}

// Shared by the two kinds of button that close a dialog. At namespace scope the array behind the
// list lives as long as the list itself, so it can be kept here and passed on later, unlike a list
// held in a local of a function that has returned.
const std::initializer_list<std::pair<const char*, TModalResult>> ResultatsModaux = {
    {"mrNone", mrNone}, {"mrOk", mrOk}, {"mrCancel", mrCancel}, {"mrAbort", mrAbort},
    {"mrRetry", mrRetry}, {"mrIgnore", mrIgnore}, {"mrYes", mrYes}, {"mrNo", mrNo},
    {"mrAll", mrAll},       {"mrNoToAll", mrNoToAll}, {"mrYesToAll", mrYesToAll}};

}  // namespace

// Fills one entry after another and registers each under its name. Here a class is registered
// before those that name it as parent, and additions should keep that order. The parent is plain
// text: a misspelt name compiles, so it has to match the registered one letter for letter.
void EnregistrerClassesFichesBibliotheque() {
  // What every control has.
  TClasseFiche controle = Abstraite("");
  // These setters cast to TControl, so they work on any entry whose chain of parents leads here,
  // and a derived entry lists only what it adds. Font changes go through ChangeFont, which
  // receives a function that edits the one attribute and leaves the others of the font alone.
  controle.Proprietes = {
      {"Left", Entier<TControl>([](TControl& c, int32_t v) { c.SetLeft(v); })},
      {"Top", Entier<TControl>([](TControl& c, int32_t v) { c.SetTop(v); })},
      {"Width", Entier<TControl>([](TControl& c, int32_t v) { c.SetWidth(v); })},
      {"Height", Entier<TControl>([](TControl& c, int32_t v) { c.SetHeight(v); })},
      {"Visible", Booleen<TControl>([](TControl& c, bool v) { c.SetVisible(v); })},
      {"Enabled", Booleen<TControl>([](TControl& c, bool v) { c.SetEnabled(v); })},
      {"Hint", Texte<TControl>([](TControl& c, const std::string& v) { c.Hint = v; })},
      {"ShowHint", Booleen<TControl>([](TControl& c, bool v) { c.ShowHint = v; })},
      {"ParentFont", Booleen<TControl>([](TControl& c, bool v) { c.SetParentFont(v); })},
      {"ParentColor", Booleen<TControl>([](TControl& c, bool v) { c.SetParentColor(v); })},
      {"FontStyle", Ensemble<TControl, TFontStyles>(
                        {{"fsBold", fsBold}, {"fsItalic", fsItalic}, {"fsUnderline", fsUnderline}, {"fsStrikeOut", fsStrikeOut}},
                        [](TControl& c, TFontStyles s) { c.ChangeFont([s](TFont& f) { f.Style = s; }); })},
      {"FontColor", Couleur<TControl>([](TControl& c, TColor v) { c.ChangeFont([v](TFont& f) { f.Color = v; }); })},
      {"PopupMenu", Reference<TControl, TPopupMenu>([](TControl& c, TPopupMenu& m) { c.SetPopupMenu(&m); })},
      {"Anchors", Texte<TControl>([](TControl& c, const std::string& v) {
         // Built from nothing and assigned as a whole, so an anchor that is not named is taken
         // away: "akLeft, akTop, akRight" leaves the bottom free, and an empty text clears all
         // four.
         TAnchors a = 0;
         // Each name is searched for anywhere in the text, so any separator will do and an unknown
         // word is ignored, where Ensemble would throw. This only works while no name is contained
         // in another. The first pair is written with its type so that the compiler can deduce
         // that of the others.
         for (auto [n, b] : {std::pair{"akLeft", akLeft}, {"akTop", akTop}, {"akRight", akRight}, {"akBottom", akBottom}})
           if (v.find(n) != std::string::npos) a |= b;
         c.Anchors = a;
       })},
  };
  // A binder is made from a pointer to the event's member. It takes the component and the handler,
  // the latter in a std::any, because the handlers of different events have different signatures
  // and yet share one table.
  controle.Evenements = {
      {"OnClick", LierEvenement(&TControl::OnClick)},
      {"OnDblClick", LierEvenement(&TControl::OnDblClick)},
      {"OnResize", LierEvenement(&TControl::OnResize)},
      {"OnMouseDown", LierEvenement(&TControl::OnMouseDown)},
      {"OnMouseUp", LierEvenement(&TControl::OnMouseUp)},
      {"OnMouseMove", LierEvenement(&TControl::OnMouseMove)},
  };
  EnregistrerClasseFiche("TControl", controle);

  // What a control with a window of its own adds: its place in the tab order, the focus events and
  // the keyboard. Entries that name "TControl" directly, such as the label and the image, do
  // without them.
  TClasseFiche fenetre = Abstraite("TControl");
  fenetre.Proprietes = {
      {"TabOrder", Entier<TWinControl>([](TWinControl& c, int32_t v) { c.SetTabOrder(v); })},
      {"TabStop", Booleen<TWinControl>([](TWinControl& c, bool v) { c.TabStop = v; })},
  };
  fenetre.Evenements = {
      {"OnEnter", LierEvenement(&TWinControl::OnEnter)},
      {"OnExit", LierEvenement(&TWinControl::OnExit)},
      {"OnKeyDown", LierEvenement(&TWinControl::OnKeyDown)},
      {"OnKeyUp", LierEvenement(&TWinControl::OnKeyUp)},
      {"OnKeyPress", LierEvenement(&TWinControl::OnKeyPress)},
  };
  EnregistrerClasseFiche("TWinControl", fenetre);

  // The setters and binders below work on TCustomForm, the base, while the factory makes a TForm.
  TClasseFiche form = Classe<TForm>("TWinControl");
  // The client size is set one side at a time, the other being read back from the form, so the two
  // can come in either order. From 300 by 200, a ClientWidth of 640 gives 640 by 200, and a
  // ClientHeight of 480 then gives 640 by 480.
  form.Proprietes = {
      {"ClientWidth", Entier<TCustomForm>([](TCustomForm& f, int32_t v) { f.SetClientSize(v, f.ClientHeight()); })},
      {"ClientHeight", Entier<TCustomForm>([](TCustomForm& f, int32_t v) { f.SetClientSize(f.ClientWidth(), v); })},
      {"KeyPreview", Booleen<TCustomForm>([](TCustomForm& f, bool v) { f.KeyPreview = v; })},
      {"FormStyle", Enumere<TCustomForm, TFormStyle>({{"fsNormal", fsNormal}, {"fsStayOnTop", fsStayOnTop}},
                                                     [](TCustomForm& f, TFormStyle v) { f.FormStyle = v; })},
      {"BorderIcons", Texte<TCustomForm>([](TCustomForm& f, const std::string& v) {
         // Read in the same way as the anchors: the icons found in the text replace the former
         // ones, unknown words are ignored, and an empty text leaves none.
         uint8_t b = 0;
         for (auto [n, i] : {std::pair{"biSystemMenu", biSystemMenu}, {"biMinimize", biMinimize},
                             {"biMaximize", biMaximize}, {"biHelp", biHelp}})
           if (v.find(n) != std::string::npos) b |= i;
         f.BorderIcons = b;
       })},
      {"BorderStyle", Enumere<TCustomForm, TBorderStyle>(
                          {{"bsNone", bsNone}, {"bsSingle", bsSingle}, {"bsSizeable", bsSizeable}, {"bsDialog", bsDialog},
                           {"bsToolWindow", bsToolWindow}, {"bsSizeToolWin", bsSizeToolWin}},
                          [](TCustomForm& f, TBorderStyle b) { f.SetBorderStyle(b); })},
      {"Position", Enumere<TCustomForm, TPosition>(
                       {{"poDesigned", poDesigned}, {"poDefault", poDefault}, {"poScreenCenter", poScreenCenter},
                        {"poMainFormCenter", poMainFormCenter}, {"poOwnerFormCenter", poOwnerFormCenter}},
                       [](TCustomForm& f, TPosition p) { f.Position = p; })},
  };
  // The handlers of the form's life and of its activation are members of TCustomForm too; the
  // mouse and keyboard events come from the two parent entries.
  form.Evenements = {
      {"OnShow", LierEvenement(&TCustomForm::OnShow)},     {"OnHide", LierEvenement(&TCustomForm::OnHide)},
      {"OnCreate", LierEvenement(&TCustomForm::OnCreate)}, {"OnDestroy", LierEvenement(&TCustomForm::OnDestroy)},
      {"OnActivate", LierEvenement(&TCustomForm::OnActivate)},
      {"OnDeactivate", LierEvenement(&TCustomForm::OnDeactivate)},
      {"OnClose", LierEvenement(&TCustomForm::OnClose)},   {"OnCloseQuery", LierEvenement(&TCustomForm::OnCloseQuery)},
  };
  EnregistrerClasseFiche("TForm", form);

  TClasseFiche panneau = Abstraite("TWinControl");
  // Makes the setter for one of the two bevels, which take the same four names and differ only in
  // the method called. The pointer to that method is captured by value, so the setter does not
  // depend on this local lambda.
  auto biseau = [](void (TCustomPanel::*set)(TPanelBevel)) {
    return Enumere<TCustomPanel, TPanelBevel>(
        {{"bvNone", bvNone}, {"bvLowered", bvLowered}, {"bvRaised", bvRaised}, {"bvSpace", bvSpace}},
        [set](TCustomPanel& p, TPanelBevel b) { (p.*set)(b); });
  };
  // Written for TCustomPanel, so the panels, the lists of choice, the bar graph, the domain and
  // the grids registered with this parent share them.
  panneau.Proprietes = {
      {"BevelOuter", biseau(&TCustomPanel::SetBevelOuter)},
      {"BevelInner", biseau(&TCustomPanel::SetBevelInner)},
      {"BevelWidth", Entier<TCustomPanel>([](TCustomPanel& p, int32_t v) { p.SetBevelWidth(v); })},
      {"BorderWidth", Entier<TCustomPanel>([](TCustomPanel& p, int32_t v) { p.SetBorderWidth(v); })},
      {"Alignment", Alignement<TCustomPanel>([](TCustomPanel& p, TAlignment a) { p.SetAlignment(a); })},
      {"EndEllipsis", Booleen<TCustomPanel>([](TCustomPanel& p, bool v) { p.EndEllipsis = v; })},
  };
  EnregistrerClasseFiche("TCustomPanel", panneau);
  EnregistrerClasseFiche("TPanel", Classe<TPanel>("TCustomPanel"));
  // Each of the two bevels has its light and its shadow colour, set separately. The style and
  // width of the bevels are still set through the inherited properties.
  TClasseFiche lumPanel = Classe<TLumPanel>("TCustomPanel");
  using LP = TLumPanel;
  lumPanel.Proprietes = {
      {"BevelInnerLightColor", Couleur<LP>([](LP& p, TColor c) { p.SetBevelInnerLightColor(c); })},
      {"BevelInnerShadowColor", Couleur<LP>([](LP& p, TColor c) { p.SetBevelInnerShadowColor(c); })},
      {"BevelOuterLightColor", Couleur<LP>([](LP& p, TColor c) { p.SetBevelOuterLightColor(c); })},
      {"BevelOuterShadowColor", Couleur<LP>([](LP& p, TColor c) { p.SetBevelOuterShadowColor(c); })},
      {"AfficherEsperluettes", Booleen<LP>([](LP& p, bool v) { p.AfficherEsperluettes = v; })},
  };
  lumPanel.Evenements = {{"OnPreResize", LierEvenement(&LP::OnPreResize)},
                         {"OnPostResize", LierEvenement(&LP::OnPostResize)}};
  EnregistrerClasseFiche("TLumPanel", lumPanel);
  TClasseFiche domaine = Classe<TCustomDomaine>("TCustomPanel");
  using D = TCustomDomaine;
  // "ModeEdition" takes exactly one name, while "Options" takes any number of them: "Ocd_Nombres,
  // Ocd_Textes" sets both flags and clears Ocd_Rect3d, since the set is replaced and not added to.
  domaine.Proprietes = {
      {"ModeEdition", Enumere<D, TypeModeEditionCustomDomaine>(
                          {{"meDomaine", meDomaine}, {"meDomaineCommeListe", meDomaineCommeListe},
                           {"meUneSeuleSemaine", meUneSeuleSemaine}, {"mePeriode", mePeriode},
                           {"meFrequence", meFrequence}, {"meMois", meMois}},
                          [](D& d, TypeModeEditionCustomDomaine m) { d.SetModeEdition(m); })},
      {"Options", Ensemble<D, TypeOptionCustomDomaine>(
                      {{"Ocd_Nombres", Ocd_Nombres}, {"Ocd_Rect3d", Ocd_Rect3d}, {"Ocd_Textes", Ocd_Textes}},
                      [](D& d, TypeOptionCustomDomaine o) { d.SetOptions(o); })},
      {"Libelle", Texte<D>([](D& d, const std::string& v) { d.SetLibelle(v); })},
      {"LeftDomaine", Entier<D>([](D& d, int32_t v) { d.SetLeftDomaine(v); })},
      {"AfficherTotal", Booleen<D>([](D& d, bool v) { d.SetAfficherTotal(v); })},
      {"InfosMois", Booleen<D>([](D& d, bool v) { d.SetInfosMois(v); })},
      {"CellHint", Booleen<D>([](D& d, bool v) { d.CellHint = v; })},
      {"CouleurFondMois", Couleur<D>([](D& d, TColor c) { d.SetCouleurFondMois(c); })},
      {"CouleurSelection", Couleur<D>([](D& d, TColor c) { d.SetCouleurSelection(c); })},
      {"ValeurMinimale", Entier<D>([](D& d, int32_t v) { d.SetValeurMinimale(v); })},
      {"ValeurMaximale", Entier<D>([](D& d, int32_t v) { d.SetValeurMaximale(v); })},
      {"AvecCouleursParametrables", Booleen<D>([](D& d, bool v) { d.SetAvecCouleursParametrables(v); })},
      {"FeriesSurCroixSouples", Booleen<D>([](D& d, bool v) { d.SetFeriesSurCroixSouples(v); })},
  };
  domaine.Evenements = {
      {"SurPreModificationDomaine", LierEvenement(&D::SurPreModificationDomaine)},
      {"SurPostModificationDomaine", LierEvenement(&D::SurPostModificationDomaine)},
      {"SurAccederInfoFantome", LierEvenement(&D::SurAccederInfoFantome)},
      {"SurAccederNomPeriode", LierEvenement(&D::SurAccederNomPeriode)},
      {"OnDblClickCellule", LierEvenement(&D::OnDblClickCellule)},
      {"SurCouleurCelluleActive", LierEvenement(&D::SurCouleurCelluleActive)},
      {"SurCouleurCelluleInerte", LierEvenement(&D::SurCouleurCelluleInerte)},
  };
  EnregistrerClasseFiche("TCustomDomaine", domaine);
  // Has no property of its own: beyond what a panel offers, a form can only attach handlers to it.
  TClasseFiche selection = Classe<TLumSelection>("TCustomPanel");
  selection.Evenements = {{"OnListeChange", LierEvenement(&TLumSelection::OnListeChange)},
                          {"OnClicUp", LierEvenement(&TLumSelection::OnClicUp)},
                          {"OnClicDown", LierEvenement(&TLumSelection::OnClicDown)},
                          {"SurRequetePassage", LierEvenement(&TLumSelection::SurRequetePassage)},
                          {"SurPassageVersOrigine", LierEvenement(&TLumSelection::SurPassageVersOrigine)},
                          {"SurPassageVersDestination", LierEvenement(&TLumSelection::SurPassageVersDestination)},
                          {"SurSuppressionOrigine", LierEvenement(&TLumSelection::SurSuppressionOrigine)},
                          {"SurSuppressionDestination", LierEvenement(&TLumSelection::SurSuppressionDestination)},
                          {"SurAccederInfoFantomeOrigine", LierEvenement(&TLumSelection::SurAccederInfoFantomeOrigine)},
                          {"SurAccederInfoFantomeDestination", LierEvenement(&TLumSelection::SurAccederInfoFantomeDestination)}};
  EnregistrerClasseFiche("TLumSelection", selection);
  // Its two properties are written straight to the fields, without a method in between.
  TClasseFiche graphe = Classe<TLumGrapheBarre>("TCustomPanel");
  graphe.Proprietes = {
      {"AvecMoyenneFond", Booleen<TLumGrapheBarre>([](TLumGrapheBarre& g, bool v) { g.AvecMoyenneFond = v; })},
      {"LargeurColonne", Entier<TLumGrapheBarre>([](TLumGrapheBarre& g, int32_t v) { g.LargeurColonne = v; })},
  };
  graphe.Evenements = {{"OnDblClickObjet", LierEvenement(&TLumGrapheBarre::OnDblClickObjet)}};
  EnregistrerClasseFiche("TLumGrapheBarre", graphe);

  // A label has no window, so it hangs from "TControl" and takes neither tab order nor keyboard
  // events. "Alignment" and "EndEllipsis" are declared again because the panel's are on another
  // branch and would fail the cast.
  TClasseFiche etiquette = Classe<TLabel>("TControl");
  // "FocusControl" keeps the address of the control it names, so that control has to be created
  // before this property of the label is set.
  etiquette.Proprietes = {
      {"AutoSize", Booleen<TLabel>([](TLabel& l, bool v) { l.SetAutoSize(v); })},
      {"WordWrap", Booleen<TLabel>([](TLabel& l, bool v) { l.SetWordWrap(v); })},
      {"Transparent", Booleen<TLabel>([](TLabel& l, bool v) { l.Transparent = v; })},
      {"EndEllipsis", Booleen<TLabel>([](TLabel& l, bool v) { l.EndEllipsis = v; })},
      {"FocusControl", Reference<TLabel, TWinControl>([](TLabel& l, TWinControl& c) { l.FocusControl = &c; })},
      {"Alignment", Alignement<TLabel>([](TLabel& l, TAlignment a) { l.Alignment = a; })},
  };
  // A label asks for its text's size (wrapped within the bound when it wraps).
  etiquette.TailleContenu = [](TComponent* c, int32_t largeurMax, int32_t) {
    // The sizing functions use static_cast, without the check made by Comme: they count on being
    // called only with a component of the class they are registered for.
    auto& l = static_cast<TLabel&>(*c);
    TCanvas& canevas = l.Canvas();
    // The canvas measures with its own font, so it is given the label's first; otherwise the size
    // would be that of whatever font was last selected.
    canevas.Font = l.Font();
    // When the label wraps, the width of the rectangle is the bound at which lines are broken.
    // When it does not, the width starts at 0 and DrawText widens the rectangle to fit the text.
    TRect r = Rect(0, 0, l.WordWrap() ? largeurMax : 0, 0);
    // The flags have to agree with the way the label is shown. With ShowAccelChar, the "&" of
    // "&Open" only underlines a letter and takes no room; without it, DT_NOPREFIX makes the sign
    // count as a character.
    const uint32_t drapeaux = DT_EXPANDTABS | (l.WordWrap() ? DT_WORDBREAK : 0u) | (l.ShowAccelChar ? 0u : DT_NOPREFIX);
    // DT_CALCRECT only computes the rectangle and draws nothing. An empty caption is measured as a
    // space, so that the label keeps the height of a line instead of shrinking to nothing.
    canevas.DrawText(l.Caption().empty() ? " " : l.Caption(), r, drapeaux | DT_CALCRECT);
    return TPoint{r.Width(), r.Height()};
  };
  EnregistrerClasseFiche("TLabel", etiquette);

  TClasseFiche bouton = Classe<TButton>("TWinControl");
  // "Default" goes through a method, whereas "Cancel" and "ModalResult" are plain fields.
  bouton.Proprietes = {
      {"ModalResult", Enumere<TButton, TModalResult>(ResultatsModaux, [](TButton& b, TModalResult r) { b.ModalResult = r; })},
      {"Default", Booleen<TButton>([](TButton& b, bool v) { b.SetDefault(v); })},
      {"Cancel", Booleen<TButton>([](TButton& b, bool v) { b.Cancel = v; })},
  };
  // A button asks for its caption on one line with 12 pixels on each side; its height stays.
  bouton.TailleContenu = [](TComponent* c, int32_t, int32_t) {
    auto& b = static_cast<TButton&>(*c);
    // A bitmap of one pixel, made only to have a canvas to measure on. The width of a text depends
    // on the font and not on the size of the bitmap, and the button's own canvas is not needed.
    TBitmap mesure(1, 1);
    mesure.Canvas().Font = b.Font();
    // The 24 is the two margins of 12 together: a caption 50 pixels wide asks for 74.
    return TPoint{mesure.Canvas().TextWidth(b.Caption()) + 24, b.Height()};
  };
  EnregistrerClasseFiche("TButton", bouton);

  // Also the parent entry of the memo and of the numeric, masked and LumEdit fields, which thereby
  // get the text, its length limit, the read-only state and OnChange.
  TClasseFiche edit = Classe<TEdit>("TWinControl");
  edit.Proprietes = {
      {"Text", Texte<TEdit>([](TEdit& e, const std::string& v) { e.SetText(v); })},
      {"MaxLength", Entier<TEdit>([](TEdit& e, int32_t v) { e.MaxLength = v; })},
      {"ReadOnly", Booleen<TEdit>([](TEdit& e, bool v) { e.ReadOnly = v; })},
  };
  edit.Evenements = {{"OnChange", LierEvenement(&TEdit::OnChange)}};
  EnregistrerClasseFiche("TEdit", edit);
  TClasseFiche memo = Classe<TMemo>("TEdit");
  memo.Proprietes = {
      {"WordWrap", Booleen<TMemo>([](TMemo& m, bool v) { m.SetWordWrap(v); })},
      {"WantReturns", Booleen<TMemo>([](TMemo& m, bool v) { m.WantReturns = v; })},
  };
  // A memo asks for the rows its text takes at its width (its width stays), its frame added.
  memo.TailleContenu = [](TComponent* c, int32_t, int32_t) {
    // The bounds passed in are not used: the width stays as it is, and the height follows from the
    // rows.
    auto& m = static_cast<TMemo&>(*c);
    TBitmap mesure(1, 1);
    mesure.Canvas().Font = m.Font();
    // Never less than one pixel per row, even if the font's metrics gave 0.
    const int32_t ligne = std::max(1, mesure.Canvas().TextMetrics().tmHeight);
    // Counts the rows as displayed, so a long line that wraps onto three rows counts for three. An
    // empty memo counts as one row and keeps room for the caret.
    const auto lignes = static_cast<int32_t>(std::max<size_t>(1, m.LignesAffichees().size()));
    // The difference between the outer and the client height is the frame. With a frame of 4 and
    // three rows of 13, the memo asks for 4 + 2 + 39 = 45 pixels.
    return TPoint{m.Width(), m.Height() - m.ClientHeight() + 2 + lignes * ligne};
  };
  EnregistrerClasseFiche("TMemo", memo);
  // The corrector is a component of the form, found by its name, so it has to be created before
  // the memo's property is set. Several memos can name the same one.
  TClasseFiche memoOrthographe = Classe<TMemoOrthographe>("TMemo");
  memoOrthographe.Proprietes = {
      {"Correcteur", Reference<TMemoOrthographe, TCorrecteurOrthographique>(
                         [](TMemoOrthographe& m, TCorrecteurOrthographique& c) { m.SetCorrecteur(&c); })}};
  EnregistrerClasseFiche("TMemoOrthographe", memoOrthographe);
  EnregistrerClasseFiche("TCorrecteurOrthographique", Classe<TCorrecteurOrthographique>(""));
  // The bounds are plain fields, but "Value" goes through SetValue. All three are read as
  // floating-point numbers, so "0.5" is accepted.
  TClasseFiche lumEdit = Classe<TLumEdit>("TEdit");
  lumEdit.Proprietes = {
      {"MinValue", Reel<TLumEdit>([](TLumEdit& e, double v) { e.MinValue = v; })},
      {"MaxValue", Reel<TLumEdit>([](TLumEdit& e, double v) { e.MaxValue = v; })},
      {"Value", Reel<TLumEdit>([](TLumEdit& e, double v) { e.SetValue(v); })},
  };
  lumEdit.Evenements = {{"OnInvalidEntry", LierEvenement(&TLumEdit::OnInvalidEntry)}};
  EnregistrerClasseFiche("TLumEdit", lumEdit);
  TClasseFiche html = Classe<ThtmlLite>("TWinControl");
  // SetMargins takes both margins at once, so each setter passes the current value of the other
  // one. Giving only one of the properties therefore leaves the other margin as it was.
  html.Proprietes = {
      {"MarginWidth", Entier<ThtmlLite>([](ThtmlLite& h, int32_t v) { h.SetMargins(v, h.MarginHeight); })},
      {"MarginHeight", Entier<ThtmlLite>([](ThtmlLite& h, int32_t v) { h.SetMargins(h.MarginWidth, v); })},
  };
  html.Evenements = {{"OnHotSpotClick", LierEvenement(&ThtmlLite::OnHotSpotClick)}};
  EnregistrerClasseFiche("ThtmlLite", html);
  EnregistrerClasseFiche("TBChtmlLite", Classe<TBChtmlLite>("ThtmlLite"));
  // The picture mask is handed over as text, without any check here; the same goes for the edit
  // mask of the next class.
  TClasseFiche numerique = Classe<TEditNumerique>("TEdit");
  numerique.Proprietes = {
      {"PictureMask", Texte<TEditNumerique>([](TEditNumerique& e, const std::string& v) { e.SetPictureMask(v); })}};
  EnregistrerClasseFiche("TEditNumerique", numerique);
  TClasseFiche masque = Classe<TMaskEdit>("TEdit");
  masque.Proprietes = {{"EditMask", Texte<TMaskEdit>([](TMaskEdit& m, const std::string& v) { m.SetEditMask(v); })}};
  EnregistrerClasseFiche("TMaskEdit", masque);

  TClasseFiche caseACocher = Classe<TCheckBox>("TWinControl");
  caseACocher.Proprietes = {{"Checked", Booleen<TCheckBox>([](TCheckBox& c, bool v) { c.SetChecked(v); })},
                            {"WordWrap", Booleen<TCheckBox>([](TCheckBox& c, bool v) { c.WordWrap = v; })}};
  // A box asks for its box, its caption on one line and 2 pixels after it; its height stays.
  caseACocher.TailleContenu = [](TComponent* c, int32_t, int32_t) {
    // The width is the box, the gap before the caption, the caption and 2 more pixels: a caption
    // of 60 adds 62 to the box and its gap. The caption is measured on one line whatever
    // "WordWrap" says.
    auto& b = static_cast<TCheckBox&>(*c);
    TBitmap mesure(1, 1);
    mesure.Canvas().Font = b.Font();
    return TPoint{TCheckBox::TailleBoite + TCheckBox::EcartLibelle + mesure.Canvas().TextWidth(b.Caption()) + 2, b.Height()};
  };
  EnregistrerClasseFiche("TCheckBox", caseACocher);
  // Adds nothing to the check box: "Checked" and "WordWrap" come from the parent entry.
  EnregistrerClasseFiche("TRadioButton", Classe<TRadioButton>("TCheckBox"));
  EnregistrerClasseFiche("TGroupBox", Classe<TGroupBox>("TWinControl"));
  // Hangs from "TWinControl" and not from "TGroupBox". The radius belongs to the object returned
  // by Arrondi(), so the setter reaches through it.
  TClasseFiche boiteArrondie = Classe<TBCGroupBox>("TWinControl");
  boiteArrondie.Proprietes = {
      {"RayonCourbure", Entier<TBCGroupBox>([](TBCGroupBox& b, int32_t v) { b.Arrondi().SetRayonCourbure(v); })}};
  EnregistrerClasseFiche("TBCGroupBox", boiteArrondie);
  EnregistrerClasseFiche("TBCFlatBoutonImage", Classe<TBCFlatBoutonImage>("TControl"));
  TClasseFiche puce = Classe<TBCPuceTitre>("TControl");
  puce.Proprietes = {
      {"CouleurTrait", Couleur<TBCPuceTitre>([](TBCPuceTitre& p, TColor c) { p.SetCouleurTrait(c); })},
      {"LargeurTrait", Entier<TBCPuceTitre>([](TBCPuceTitre& p, int32_t v) { p.SetLargeurTrait(v); })},
      {"EndEllipsis", Booleen<TBCPuceTitre>([](TBCPuceTitre& p, bool v) { p.EndEllipsis = v; })}};
  EnregistrerClasseFiche("TBCPuceTitre", puce);
  TClasseFiche defilement = Classe<TScrollBox>("TWinControl");
  // Only two border styles make sense for a scroll box here. "bsDialog" or "bsSizeable", accepted
  // by a form, are refused with an exception.
  defilement.Proprietes = {{"BorderStyle", Enumere<TScrollBox, TBorderStyle>({{"bsNone", bsNone}, {"bsSingle", bsSingle}},
                                                                            [](TScrollBox& b, TBorderStyle s) { b.SetBorderStyle(s); })}};
  EnregistrerClasseFiche("TScrollBox", defilement);
  TClasseFiche image = Classe<TImage>("TControl");
  image.Proprietes = {
      {"AutoSize", Booleen<TImage>([](TImage& i, bool v) { i.AutoSize = v; })},
      {"Center", Booleen<TImage>([](TImage& i, bool v) { i.Center = v; })},
      {"Proportional", Booleen<TImage>([](TImage& i, bool v) { i.Proportional = v; })},
      {"Stretch", Booleen<TImage>([](TImage& i, bool v) { i.Stretch = v; })},
      {"Transparent", Booleen<TImage>([](TImage& i, bool v) { i.Transparent = v; })},
  };
  EnregistrerClasseFiche("TImage", image);
  // A shape: its pen colour and width; the brush stays clear unless "BrushColor" is given.
  TClasseFiche forme = Classe<TShape>("TControl");
  // The pen's colour does not follow the notation of Couleur. With base 0, std::stoul reads the C
  // notation: "0xFF0000" is blue, "255" is red, and a leading zero means octal. Names and the "$"
  // form make it throw. "BrushClear" acts only when true; false leaves the brush as it is.
  forme.Proprietes = {
      {"PenColor", [](TComponent* c, const std::string& v) { Comme<TShape>(c).Pen.Color = TColor(std::stoul(v, nullptr, 0)); }},
      {"PenWidth", [](TComponent* c, const std::string& v) { Comme<TShape>(c).Pen.Width = std::stoi(v); }},
      {"BrushClear", Booleen<TShape>([](TShape& f, bool v) { if (v) f.Brush.Style = bsClear; })},
  };
  EnregistrerClasseFiche("TShape", forme);
  TClasseFiche barre = Classe<TScrollBar>("TWinControl");
  barre.Proprietes = {{"Kind", Enumere<TScrollBar, TScrollBarKind>({{"sbHorizontal", sbHorizontal}, {"sbVertical", sbVertical}},
                                                                    [](TScrollBar& b, TScrollBarKind k) { b.SetKind(k); })}};
  barre.Evenements = {{"OnChange", LierEvenement(&TScrollBar::OnChange)}};
  EnregistrerClasseFiche("TScrollBar", barre);

  TClasseFiche combo = Classe<TComboBox>("TWinControl");
  // "csOwnerDrawFixed" and "csOwnerDrawVariable" leave the drawing of the items to the program,
  // which is what the OnDrawItem binder below is for.
  combo.Proprietes = {{"Style", Enumere<TComboBox, TComboBoxStyle>(
                                    {{"csDropDown", csDropDown}, {"csDropDownList", csDropDownList},
                                     {"csOwnerDrawFixed", csOwnerDrawFixed}, {"csOwnerDrawVariable", csOwnerDrawVariable}},
                                    [](TComboBox& c, TComboBoxStyle s) { c.SetStyle(s); })},
                      {"DropDownCount", Entier<TComboBox>([](TComboBox& c, int32_t v) { c.DropDownCount = v; })}};
  combo.Evenements = {{"OnChange", LierEvenement(&TComboBox::OnChange)},
                      {"OnSelect", LierEvenement(&TComboBox::OnSelect)},
                      {"OnCloseUp", LierEvenement(&TComboBox::OnCloseUp)},
                      {"OnDrawItem", LierEvenement(&TComboBox::OnDrawItem)}};
  EnregistrerClasseFiche("TComboBox", combo);
  // Does not hang from "TComboBox", so "Style" and "DropDownCount" are not available on it. Its
  // two events are bound through TCustomComboBox, where the members are declared.
  TClasseFiche polices = Classe<TFontComboBox>("TWinControl");
  polices.Evenements = {{"OnChange", LierEvenement(&TCustomComboBox::OnChange)},
                        {"OnSelect", LierEvenement(&TCustomComboBox::OnSelect)}};
  EnregistrerClasseFiche("TFontComboBox", polices);

  TClasseFiche mois = Classe<TMonthCalendar>("TWinControl");
  mois.Evenements = {{"OnChange", LierEvenement(&TMonthCalendar::OnChange)}};
  EnregistrerClasseFiche("TMonthCalendar", mois);
  TClasseFiche date = Classe<TDateTimePicker>("TWinControl");
  date.Evenements = {{"OnChange", LierEvenement(&TDateTimePicker::OnChange)},
                     {"OnCloseUp", LierEvenement(&TDateTimePicker::OnCloseUp)}};
  EnregistrerClasseFiche("TDateTimePicker", date);

  TClasseFiche pages = Classe<TPageControl>("TWinControl");
  // OnChange and OnChanging are separate members with their own binders, so a form can attach
  // either one without the other.
  pages.Evenements = {{"OnChange", LierEvenement(&TPageControl::OnChange)},
                      {"OnChanging", LierEvenement(&TPageControl::OnChanging)}};
  // Sized by its content, a page control is as high and wide as its largest page with a tab asks,
  // the tabs and the frame around the pages added: every page then shows its content whole, the
  // hidden ones included, and the control keeps its size when the user changes page.
  pages.TailleContenu = [](TComponent* c, int32_t largeurMax, int32_t hauteurMax) {
    auto& pc = static_cast<TPageControl&>(*c);
    const TPoint cadre = pc.CadrePages();
    // All that surrounds a page, on each axis: the control's own border plus the tabs and the
    // frame given by CadrePages. With a width of 300, a client width of 296 and a frame of 8, dx
    // is 4 + 8 = 12.
    const int32_t dx = pc.Width() - pc.ClientWidth() + cadre.X, dy = pc.Height() - pc.ClientHeight() + cadre.Y;
    TPoint t{0, 0};
    for (int i = 0; i < pc.PageCount(); ++i) {
      // A page whose tab is hidden cannot be reached by the user, so it does not make the control
      // larger.
      if (!pc.Pages(i)->TabVisible()) continue;
      // The page is measured against the bounds less the surround, because the surround is added
      // back at the end. A bound of 400 with a dx of 12 leaves 388 for the page.
      const TPoint page = MesurerContenu(*pc.Pages(i), largeurMax - dx, hauteurMax - dy);
      // Width and height are taken separately, possibly from different pages: pages of 200 by 50
      // and 120 by 90 give 200 by 90.
      t = {std::max(t.X, page.X), std::max(t.Y, page.Y)};
    }
    // With no page to count, t is still 0 by 0 and the control asks for its surround alone.
    return TPoint{t.X + dx, t.Y + dy};
  };
  EnregistrerClasseFiche("TPageControl", pages);
  // Begun without a factory, because a sheet is attached with SetPageControl and not with the
  // SetParent that Classe would call.
  TClasseFiche onglet = Abstraite("TWinControl");
  // A sheet's parent is its page control.
  onglet.Creer = [](TComponent* owner, TWinControl* parent) -> TComponent* {
    // A null parent gives null here as well, so a sheet without a parent is refused like one
    // placed on a panel. The check comes before the sheet is made, so nothing is left behind when
    // it throws.
    auto* pc = dynamic_cast<TPageControl*>(parent);
    if (!pc) throw std::invalid_argument("a TTabSheet stands on a TPageControl");
    auto* t = new TTabSheet(owner);
    t->SetPageControl(pc);
    return t;
  };
  EnregistrerClasseFiche("TTabSheet", onglet);

  TClasseFiche curseur = Classe<TTrackBar>("TWinControl");
  // Each bound is set together with the current value of the other, as for the client size of a
  // form. If the range is 0 to 10, a "Max" of 50 calls SetRange(0, 50).
  curseur.Proprietes = {
      {"Max", Entier<TTrackBar>([](TTrackBar& t, int32_t v) { t.SetRange(t.Min(), v); })},
      {"Min", Entier<TTrackBar>([](TTrackBar& t, int32_t v) { t.SetRange(v, t.Max()); })},
      {"Position", Entier<TTrackBar>([](TTrackBar& t, int32_t v) { t.SetPosition(v); })},
  };
  curseur.Evenements = {{"OnChange", LierEvenement(&TTrackBar::OnChange)}};
  EnregistrerClasseFiche("TTrackBar", curseur);

  EnregistrerClasseFiche("TListeTextes", Classe<TListeTextes>("TWinControl"));
  TClasseFiche progression = Classe<TProgressBar>("TWinControl");
  // The range works as for the track bar. "Step" is a plain field and does not move the bar.
  progression.Proprietes = {
      {"Max", Entier<TProgressBar>([](TProgressBar& b, int32_t v) { b.SetRange(b.Min(), v); })},
      {"Min", Entier<TProgressBar>([](TProgressBar& b, int32_t v) { b.SetRange(v, b.Max()); })},
      {"Position", Entier<TProgressBar>([](TProgressBar& b, int32_t v) { b.SetPosition(v); })},
      {"Step", Entier<TProgressBar>([](TProgressBar& b, int32_t v) { b.Step = v; })},
  };
  EnregistrerClasseFiche("TProgressBar", progression);

  // Its entry has no link to "TControl", so "Enabled" is defined here for the timer itself, and
  // position, size or hint do not exist for it.
  TClasseFiche minuterie = Classe<TTimer>("");
  minuterie.Proprietes = {
      {"Interval", Entier<TTimer>([](TTimer& t, int32_t v) { t.SetInterval(static_cast<uint32_t>(v)); })},
      {"Enabled", Booleen<TTimer>([](TTimer& t, bool v) { t.SetEnabled(v); })},
  };
  minuterie.Evenements = {{"OnTimer", LierEvenement(&TTimer::OnTimer)}};
  EnregistrerClasseFiche("TTimer", minuterie);
  // This is the class that the "PopupMenu" property of controls looks for by name. As with other
  // references, the menu must be created before the control that names it has the property set.
  TClasseFiche menu = Classe<TPopupMenu>("");
  menu.Evenements = {{"OnPopup", LierEvenement(&TPopupMenu::OnPopup)}};
  EnregistrerClasseFiche("TPopupMenu", menu);
  // A menu of this class still gets the OnPopup binder from the parent entry; the events here only
  // add to it.
  TClasseFiche menuBC = Classe<TBCPopupMenu>("TPopupMenu");
  menuBC.Evenements = {
      {"OnCustomText", LierEvenement(&TBCPopupMenu::OnCustomText)},
      {"OnCustomFontColorNonSelected", LierEvenement(&TBCPopupMenu::OnCustomFontColorNonSelected)},
      {"OnCustomStyleColorNonSelected", LierEvenement(&TBCPopupMenu::OnCustomStyleColorNonSelected)},
      {"OnPopupClosed", LierEvenement(&TBCPopupMenu::OnPopupClosed)},
  };
  EnregistrerClasseFiche("TBCPopupMenu", menuBC);
  // The file dialogs are components of their form; their texts are set in code.
  TClasseFiche ouverture = Classe<TOpenDialog>("");
  // The options are assigned as a whole, so every flag wanted must be listed: writing only
  // "ofFileMustExist" clears any that the dialog had set for itself.
  ouverture.Proprietes = {
      {"DefaultExt", Texte<TOpenDialog>([](TOpenDialog& d, const std::string& v) { d.DefaultExt = v; })},
      {"Options", Ensemble<TOpenDialog, TOpenOptions>(
                      {{"ofReadOnly", ofReadOnly}, {"ofOverwritePrompt", ofOverwritePrompt},
                       {"ofHideReadOnly", ofHideReadOnly}, {"ofPathMustExist", ofPathMustExist},
                       {"ofFileMustExist", ofFileMustExist}, {"ofEnableSizing", ofEnableSizing}},
                      [](TOpenDialog& d, TOpenOptions o) { d.Options = o; })},
  };
  ouverture.Evenements = {{"OnTypeChange", LierEvenement(&TOpenDialog::OnTypeChange)},
                          {"OnCanClose", LierEvenement(&TOpenDialog::OnCanClose)}};
  EnregistrerClasseFiche("TOpenDialog", ouverture);
  // The setters cast to TOpenDialog, which a save dialog also is, so it takes the same properties
  // and events without listing them.
  EnregistrerClasseFiche("TSaveDialog", Classe<TSaveDialog>("TOpenDialog"));
  EnregistrerClasseFiche("TMainMenu", Classe<TMainMenu>("TPopupMenu"));
  // A menu item stands in its menu or its parent item; its shortcut is written "Ctrl+O",
  // "Ctrl+Shift+F5" ...
  TClasseFiche element;
  // Refuses the ordinary way of creating, whatever the parent: a menu or a menu item is not a
  // TWinControl, so it could not be passed here. Items are made by CreerDans, which takes any
  // component as parent.
  element.Creer = [](TComponent*, TWinControl*) -> TComponent* {
    throw std::invalid_argument("a TMenuItem stands in a menu or another item");
  };
  element.CreerDans = [](TComponent* owner, TComponent* parent) -> TComponent* {
    TMenuItem* dans = nullptr;
    // A menu is not an item itself, so the new item goes under its root, given by Items().
    // Otherwise the parent has to be an item, and the new one becomes an entry of its submenu.
    if (auto* m = dynamic_cast<TPopupMenu*>(parent)) dans = m->Items();
    else dans = dynamic_cast<TMenuItem*>(parent);
    // Tested before the item is made, so a wrong or null parent leaves no orphan behind.
    if (!dans) throw std::invalid_argument("a TMenuItem stands in a menu or another item");
    auto* i = new TMenuItem(owner);
    dans->Add(i);
    return i;
  };
  // An item is not a control, so the entry says itself where its caption is stored.
  element.DefinirLibelle = [](TComponent* c, const std::string& v) { Comme<TMenuItem>(c).Caption = v; };
  // This entry names no parent class, which is why "Visible", "Enabled" and "Hint" appear again
  // although controls have them. The shortcut is turned from text into its key value once, when
  // the property is set.
  element.Proprietes = {
      {"Visible", Booleen<TMenuItem>([](TMenuItem& i, bool v) { i.Visible = v; })},
      {"Enabled", Booleen<TMenuItem>([](TMenuItem& i, bool v) { i.Enabled = v; })},
      {"Checked", Booleen<TMenuItem>([](TMenuItem& i, bool v) { i.Checked = v; })},
      {"Hint", Texte<TMenuItem>([](TMenuItem& i, const std::string& v) { i.Hint = v; })},
      {"ShortCut", Texte<TMenuItem>([](TMenuItem& i, const std::string& v) { i.ShortCut = LireRaccourciFiche(v); })},
  };
  element.Evenements = {{"OnClick", LierEvenement(&TMenuItem::OnClick)}};
  EnregistrerClasseFiche("TMenuItem", element);

  TClasseFiche rapide = Classe<TLumSpeedButton>("TControl");
  // Takes the same names of results as TButton, from the shared list, but through its own class:
  // the two buttons have separate ModalResult fields.
  rapide.Proprietes = {
      {"ModalResult", Enumere<TLumSpeedButton, TModalResult>(ResultatsModaux,
                                                            [](TLumSpeedButton& b, TModalResult r) { b.ModalResult = r; })},
      {"Flat", Booleen<TLumSpeedButton>([](TLumSpeedButton& b, bool v) { b.SetFlat(v); })},
      {"GroupIndex", Entier<TLumSpeedButton>([](TLumSpeedButton& b, int32_t v) { b.SetGroupIndex(v); })},
      {"AllowAllUp", Booleen<TLumSpeedButton>([](TLumSpeedButton& b, bool v) { b.SetAllowAllUp(v); })},
  };
  EnregistrerClasseFiche("TLumSpeedButton", rapide);
  // Only has what every control has; "Flat", "GroupIndex" and the others above cast to
  // TLumSpeedButton and belong to that entry.
  EnregistrerClasseFiche("TSpeedButton", Classe<TSpeedButton>("TControl"));
  TClasseFiche boutonsGeneraux = Classe<TBoutonsGeneraux>("TControl");
  using BG = TBoutonsGeneraux;
  // Four plain fields, written without a method in between.
  boutonsGeneraux.Proprietes = {
      {"MargeHaut", Entier<BG>([](BG& b, int32_t v) { b.MargeHaut = v; })},
      {"Ecart", Entier<BG>([](BG& b, int32_t v) { b.Ecart = v; })},
      {"EspaceHaut", Entier<BG>([](BG& b, int32_t v) { b.EspaceHaut = v; })},
      {"EspaceBas", Entier<BG>([](BG& b, int32_t v) { b.EspaceBas = v; })},
  };
  boutonsGeneraux.Evenements = {{"OnSourisAppuye", LierEvenement(&BG::OnSourisAppuye)},
                                {"OnSourisClick", LierEvenement(&BG::OnSourisClick)}};
  EnregistrerClasseFiche("TBoutonsGeneraux", boutonsGeneraux);

  // The list's options written "AvecSuppression, AvecModification".
  const auto LireOptionsLum = [](const std::string& v) {
    // Starts from nothing, so the options not named are switched off. Used by both list classes,
    // whose setters each keep a copy of this lambda.
    TLumOptions o = 0;
    // Searches the text for each name, as for the anchors: the separator is free and an unknown
    // word is ignored. A name added here must not be contained in another, or both would be set by
    // the longer one.
    for (auto [n, b] : {std::pair{"AvecMultiSelec", AvecMultiSelec}, {"AvecCreation", AvecCreation},
                        {"AvecSuppression", AvecSuppression}, {"AvecModification", AvecModification},
                        {"SansSelection", SansSelection}, {"AvecToggle", AvecToggle},
                        {"AvecDeplacement", AvecDeplacement}})
      if (v.find(n) != std::string::npos) o |= b;
    return o;
  };
  TClasseFiche liste = Classe<TLumStringList>("TWinControl");
  using L = TLumCustomAbstractList;
  // The setters cast to the abstract list and not to TLumStringList, the class created. "Options"
  // holds the grid's flags and refuses unknown names, while "LumOptions" holds the list's own and
  // ignores them.
  liste.Proprietes = {
      {"ColCount", Entier<L>([](L& l, int32_t v) { l.SetColCount(v); })},
      {"FixedCols", Entier<L>([](L& l, int32_t v) { l.SetFixedCols(v); })},
      {"FixedRows", Entier<L>([](L& l, int32_t v) { l.SetFixedRows(v); })},
      {"RowCount", Entier<L>([](L& l, int32_t v) { l.SetRowCount(v); })},
      {"DefaultRowHeight", Entier<L>([](L& l, int32_t v) { l.SetDefaultRowHeight(v); })},
      {"ScrollBars", Enumere<L, TScrollStyle>({{"ssNone", ssNone}, {"ssHorizontal", ssHorizontal},
                                               {"ssVertical", ssVertical}, {"ssBoth", ssBoth}},
                                              [](L& l, TScrollStyle v) { l.SetScrollBars(v); })},
      {"Options", Ensemble<L, TListOptions>(
                      {{"goFixedVertLine", goFixedVertLine}, {"goFixedHorzLine", goFixedHorzLine},
                       {"goVertLine", goVertLine}, {"goHorzLine", goHorzLine}, {"goRangeSelect", goRangeSelect},
                       {"goRowSizing", goRowSizing}, {"goColSizing", goColSizing}, {"goRowMoving", goRowMoving},
                       {"goColMoving", goColMoving}, {"goThumbTracking", goThumbTracking}},
                      [](L& l, TListOptions o) { l.SetOptions(o); })},
      {"LumOptions", Texte<L>([LireOptionsLum](L& l, const std::string& v) { l.SetLumOptions(LireOptionsLum(v)); })},
      {"ShowLumHint", Booleen<L>([](L& l, bool v) { l.ShowLumHint = v; })},
      {"Editable", Booleen<L>([](L& l, bool v) { l.Editable = v; })},
      {"ShowLumLigne", Booleen<L>([](L& l, bool v) { l.ShowLumLigne = v; })},
      {"SuppressionDirecte", Booleen<L>([](L& l, bool v) { l.SuppressionDirecte = v; })},
  };
  // Most of these members belong to the abstract list; SurContinuerEdition and OnTopLeftChanged
  // are taken from the classes given in their pointers.
  liste.Evenements = {{"OnListDblClick", LierEvenement(&L::OnListDblClick)},
                      {"SurSelection", LierEvenement(&L::SurSelection)},
                      {"SurModification", LierEvenement(&L::SurModification)},
                      {"SurSuppression", LierEvenement(&L::SurSuppression)},
                      {"SurAfficherInfos", LierEvenement(&L::SurAfficherInfos)},
                      {"SurRequeteCreation", LierEvenement(&L::SurRequeteCreation)},
                      {"SurRequeteSuppression", LierEvenement(&L::SurRequeteSuppression)},
                      {"SurRequeteModification", LierEvenement(&L::SurRequeteModification)},
                      {"SurRequeteSelection", LierEvenement(&L::SurRequeteSelection)},
                      {"SurParseur", LierEvenement(&L::SurParseur)},
                      {"SurTailleColonneChangee", LierEvenement(&L::SurTailleColonneChangee)},
                      {"SurAccederInfoFantome", LierEvenement(&L::SurAccederInfoFantome)},
                      {"SurAccederCouleursFantome", LierEvenement(&L::SurAccederCouleursFantome)},
                      {"SurAccederAuPremier", LierEvenement(&L::SurAccederAuPremier)},
                      {"SurAvancer", LierEvenement(&L::SurAvancer)},
                      {"SurSauverPointeurs", LierEvenement(&L::SurSauverPointeurs)},
                      {"SurRestaurerPointeurs", LierEvenement(&L::SurRestaurerPointeurs)},
                      {"SurContinuerEdition", LierEvenement(&TLumStringList::SurContinuerEdition)},
                      {"OnTopLeftChanged", LierEvenement(&TLumDrawAbstractList::OnTopLeftChanged)},
                      {"OnLumHint", LierEvenement(&L::OnLumHint)}};
  liste.TailleContenu = [](TComponent* c, int32_t largeurMax, int32_t hauteurMax) {
    // The list works out its own size within the bounds, so the entry only passes the call on. The
    // call needs no check of the class, since this function is registered for this entry.
    return static_cast<L&>(*c).TailleContenu(largeurMax, hauteurMax);
  };
  liste.EtendueColonnes = [](TComponent* c, const std::string& debut, const std::string& fin) {
    return static_cast<TLumStringList&>(*c).DonnerEtendueColonnes(debut, fin);
  };
  liste.RectCellule = [](TComponent* c, int32_t ligne, const std::string& colonne) {
    // The arguments change places: the entry takes the row and then the column, the list wants the
    // column's name first.
    return static_cast<TLumStringList&>(*c).DonnerRectCelluleParNom(colonne, ligne);
  };
  // Calls suite whenever the cells may have moved on screen: after a scroll, a change of column
  // width or a column moved. Something placed over a cell can then ask for its rectangle again.
  liste.SuivreCellules = [](TComponent* c, std::function<void()> suite) {
    auto& l = static_cast<TLumStringList&>(*c);
    // The handler already there is copied into the new one before being replaced, so both run.
    // Each call adds one more layer, and a handler assigned to the event afterwards would drop the
    // whole chain, so the form's own handlers must be set first.
    l.OnTopLeftChanged = [suite, avant = l.OnTopLeftChanged](TLumCustomAbstractList* s) {
      // No handler may have been set, hence the test. The former one runs first, so suite sees the
      // list as that handler left it.
      if (avant) avant(s);
      suite();
    };
    l.OnColWidthsChanged = [suite, avant = l.OnColWidthsChanged](TLumCustomAbstractList* s) {
      if (avant) avant(s);
      suite();
    };
    l.OnColumnMoved = [suite, avant = l.OnColumnMoved](TLumCustomAbstractList* s, int32_t de, int32_t vers) {
      // The former handler still gets both column positions; suite takes no arguments and has to
      // read the list again.
      if (avant) avant(s, de, vers);
      suite();
    };
  };
  EnregistrerClasseFiche("TLumStringList", liste);
  // This control holds a list of its own, reached by Liste(). It does not hang from
  // "TLumStringList", so a property of the inner list exists here only if it is passed on below.
  TClasseFiche listeTriee = Classe<TLumSortedStringList>("TWinControl");
  // "NombreTris" belongs to the outer control; the rest acts on the inner list, which must already
  // exist when the properties are set.
  listeTriee.Proprietes = {
      {"NombreTris", Entier<TLumSortedStringList>([](TLumSortedStringList& l, int32_t v) { l.SetNombreTris(v); })},
      // The inner list's.
      {"FixedCols", Entier<TLumSortedStringList>([](TLumSortedStringList& l, int32_t v) { l.Liste()->SetFixedCols(v); })},
      {"DefaultRowHeight",
       Entier<TLumSortedStringList>([](TLumSortedStringList& l, int32_t v) { l.Liste()->SetDefaultRowHeight(v); })},
      {"LumOptions", Texte<TLumSortedStringList>([LireOptionsLum](TLumSortedStringList& l, const std::string& v) {
         l.Liste()->SetLumOptions(LireOptionsLum(v));
       })},
      {"ShowLumHint", Booleen<TLumSortedStringList>([](TLumSortedStringList& l, bool v) { l.Liste()->ShowLumHint = v; })},
      {"ScrollBars", Enumere<TLumSortedStringList, TScrollStyle>(
                         {{"ssNone", ssNone}, {"ssHorizontal", ssHorizontal}, {"ssVertical", ssVertical}, {"ssBoth", ssBoth}},
                         [](TLumSortedStringList& l, TScrollStyle v) { l.Liste()->SetScrollBars(v); })}};
  // Most of these events are members of the outer control. Only the entries at the end reach the
  // inner list.
  listeTriee.Evenements = {
      {"SurSelection", LierEvenement(&TLumSortedStringList::SurSelection)},
      {"SurTrierColonnes", LierEvenement(&TLumSortedStringList::SurTrierColonnes)},
      {"SurInverserTri", LierEvenement(&TLumSortedStringList::SurInverserTri)},
      {"SurAfficherInfos", LierEvenement(&TLumSortedStringList::SurAfficherInfos)},
      {"SurParseur", LierEvenement(&TLumSortedStringList::SurParseur)},
      {"SurRequeteModification", LierEvenement(&TLumSortedStringList::SurRequeteModification)},
      {"SurRequeteSuppression", LierEvenement(&TLumSortedStringList::SurRequeteSuppression)},
      {"SurRequeteSelection", LierEvenement(&TLumSortedStringList::SurRequeteSelection)},
      {"SurAccederAuPremier", LierEvenement(&TLumSortedStringList::SurAccederAuPremier)},
      {"SurAvancer", LierEvenement(&TLumSortedStringList::SurAvancer)},
      {"SurSauverPointeurs", LierEvenement(&TLumSortedStringList::SurSauverPointeurs)},
      {"SurRestaurerPointeurs", LierEvenement(&TLumSortedStringList::SurRestaurerPointeurs)},
      {"SurSuppression", LierEvenement(&TLumSortedStringList::SurSuppression)},
      {"SurAccederInfoFantome", LierEvenement(&TLumSortedStringList::SurAccederInfoFantome)},
      {"SurRequeteCreation", LierEvenement(&TLumSortedStringList::SurRequeteCreation)},
      {"SurContinuerEdition", LierEvenement(&TLumSortedStringList::SurContinuerEdition)},
      {"SurTerminerEdition", LierEvenement(&TLumSortedStringList::SurTerminerEdition)},
      {"OnTopLeftChanged", LierEvenement(&TLumSortedStringList::OnTopLeftChanged)},
      {"OnLumHint", LierEvenement(&TLumSortedStringList::OnLumHint)},
      // The keys, the double click and the mouse over the rows are the inner list's.
      {"OnListDblClick", [](TComponent* c, const std::any& g) {
         // The ordinary binder would look for the event on the outer control. This one checks the
         // outer class, then makes the binder on the spot and applies it to the inner list.
         return LierEvenement(&TLumCustomAbstractList::OnListDblClick)(Comme<TLumSortedStringList>(c).Liste(), g);
       }},
      {"OnListMouseDown", [](TComponent* c, const std::any& g) {
         // Named apart from "OnMouseDown", which is inherited and stays that of the outer control.
         // A click on a row is received by the inner list, so a handler for the rows has to be
         // attached there.
         return LierEvenement(&TControl::OnMouseDown)(Comme<TLumSortedStringList>(c).Liste(), g);
       }},
      {"OnListMouseMove", [](TComponent* c, const std::any& g) {
         return LierEvenement(&TControl::OnMouseMove)(Comme<TLumSortedStringList>(c).Liste(), g);
       }},
      {"OnListMouseUp", [](TComponent* c, const std::any& g) {
         return LierEvenement(&TControl::OnMouseUp)(Comme<TLumSortedStringList>(c).Liste(), g);
       }},
      {"OnListKeyDown", [](TComponent* c, const std::any& g) {
         // Same detour for the keyboard, through TWinControl, where OnKeyDown is declared.
         return LierEvenement(&TWinControl::OnKeyDown)(Comme<TLumSortedStringList>(c).Liste(), g);
       }},
  };
  listeTriee.TailleContenu = [](TComponent* c, int32_t largeurMax, int32_t hauteurMax) {
    // The outer control is asked, not its inner list, so that the size covers the whole of it.
    return static_cast<TLumSortedStringList&>(*c).TailleContenu(largeurMax, hauteurMax);
  };
  listeTriee.EtendueColonnes = [](TComponent* c, const std::string& debut, const std::string& fin) {
    return static_cast<TLumSortedStringList&>(*c).DonnerEtendueColonnes(debut, fin);
  };
  EnregistrerClasseFiche("TLumSortedStringList", listeTriee);

  TClasseFiche cellules = Classe<TCustomGrille>("TCustomPanel");
  using G = TCustomGrille;
  // "GrilleOption" is one choice out of four, whereas "EscapeOptions" is a set: "es_Clavier,
  // es_ClickAilleurs" sets both flags and an empty text neither.
  cellules.Proprietes = {
      {"EpaisseurTitreLignes", Entier<G>([](G& g, int32_t v) { g.SetEpaisseurTitreLignes(v); })},
      {"EpaisseurTitreColonnes", Entier<G>([](G& g, int32_t v) { g.SetEpaisseurTitreColonnes(v); })},
      {"ColCount", Entier<G>([](G& g, int32_t v) { g.SetColCount(v); })},
      {"RowCount", Entier<G>([](G& g, int32_t v) { g.SetRowCount(v); })},
      {"CellulesParLigne", Entier<G>([](G& g, int32_t v) { g.SetCellulesParLigne(v); })},
      {"VisibleRow", Entier<G>([](G& g, int32_t v) { g.SetVisibleRow(v); })},
      {"VisibleCol", Entier<G>([](G& g, int32_t v) { g.SetVisibleCol(v); })},
      {"GrilleOption", Enumere<G, TGrilleOption>({{"go_NoSelection", go_NoSelection}, {"go_RowSelection", go_RowSelection},
                                                  {"go_ColSelection", go_ColSelection}, {"go_Selection", go_Selection}},
                                                 [](G& g, TGrilleOption o) { g.SetGrilleOption(o); })},
      {"EscapeOptions", Ensemble<G, TEscapeOptions>({{"es_Clavier", es_Clavier}, {"es_ClickAilleurs", es_ClickAilleurs}},
                                                    [](G& g, TEscapeOptions o) { g.EscapeOptions = o; })},
  };
  // Being registered for the base grid, these binders also serve TGrilleZoom, whose entry lists no
  // event of its own.
  cellules.Evenements = {
      {"OnDrawCell", LierEvenement(&G::OnDrawCell)},
      {"SurRowSelectionChange", LierEvenement(&G::SurRowSelectionChange)},
      {"SurColSelectionChange", LierEvenement(&G::SurColSelectionChange)},
      {"SurEscape", LierEvenement(&G::SurEscape)},
      {"SurGrilleMouseDown", LierEvenement(&G::SurGrilleMouseDown)},
      {"SurGrilleMouseMove", LierEvenement(&G::SurGrilleMouseMove)},
      {"SurGrilleMouseUp", LierEvenement(&G::SurGrilleMouseUp)},
      {"SurTitreLigneDblClickOnLibelle", LierEvenement(&G::SurTitreLigneDblClickOnLibelle)},
      {"SurTitreLigneClickOnLibelle", LierEvenement(&G::SurTitreLigneClickOnLibelle)},
      {"OnDrawLabelTitreLigne", LierEvenement(&G::OnDrawLabelTitreLigne)},
  };
  EnregistrerClasseFiche("TCustomGrille", cellules);

  // The week grid is made on its parent (display mode 0 unless "ModeAffichage" says otherwise).
  TClasseFiche grille = Abstraite("TCustomGrille");
  // The constructor needs the parent and the display mode as well as the owner, which the factory
  // made by Classe cannot supply, since it passes the owner alone.
  grille.Creer = [](TComponent* owner, TWinControl* parent) -> TComponent* { return new TGrilleZoom(owner, parent, 0); };
  grille.Proprietes = {{"ModeAffichage", Entier<TGrilleZoom>([](TGrilleZoom& g, int32_t v) {
                          // Checked before the value is narrowed to one byte, where 256 would
                          // silently become 0 and -1 would become 255.
                          if (v < 0 || v > 255) throw std::invalid_argument("display mode out of range");
                          g.DefinirModeAffichage(static_cast<uint8_t>(v));
                        })}};
  EnregistrerClasseFiche("TGrilleZoom", grille);
}

}  // namespace korvale
