// The classes the form builder knows from the start: the toolkit's controls and the library's.
// Each entry names the class it inherits setters and binders from; abstract entries (no factory)
// carry what several classes share.
#include <initializer_list>
#include <utility>

#include "toolkit/ui/Calendriers.h"
#include "toolkit/ui/ChampsNumeriques.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Mask.h"
#include "toolkit/ui/Menus.h"
#include "toolkit/ui/ScrollBox.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/calendar/CustomDomaine.h"
#include "ui/controls/BCDecoration.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/dialogs/VCLSelec.h"
#include "ui/entry/LumEdit.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/grids/GrilleZoom.h"
#include "ui/lists/LumSortedStringList.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

namespace {

using TSetter = std::function<void(TComponent*, const std::string&)>;

template <class T>
T& Comme(TComponent* c) {
  T* t = dynamic_cast<T*>(c);
  if (!t) throw std::invalid_argument("component of another class");
  return *t;
}

template <class T, class F>
TSetter Texte(F f) {
  return [f](TComponent* c, const std::string& v) { f(Comme<T>(c), v); };
}
template <class T, class F>
TSetter Entier(F f) {
  return [f](TComponent* c, const std::string& v) { f(Comme<T>(c), LireEntierFiche(v)); };
}
template <class T, class F>
TSetter Booleen(F f) {
  return [f](TComponent* c, const std::string& v) { f(Comme<T>(c), LireBooleenFiche(v)); };
}
// A value named by its identifier ("alClient", "bsDialog" ...).
template <class T, class E, class F>
TSetter Enumere(std::initializer_list<std::pair<const char*, E>> noms, F f) {
  std::vector<std::pair<std::string, E>> table(noms.begin(), noms.end());
  return [table, f](TComponent* c, const std::string& v) {
    for (const auto& [n, e] : table)
      if (n == v) return f(Comme<T>(c), e);
    throw std::invalid_argument("unknown value \"" + v + "\"");
  };
}

template <class T>
TClasseFiche Classe(std::string parent) {
  TClasseFiche c;
  c.Parent = std::move(parent);
  c.Creer = [](TComponent* owner, TWinControl* parent) -> TComponent* {
    T* t = new T(owner);
    if constexpr (std::is_base_of_v<TControl, T>)
      if (parent) t->SetParent(parent);
    return t;
  };
  return c;
}

TClasseFiche Abstraite(std::string parent) {
  TClasseFiche c;
  c.Parent = std::move(parent);
  return c;
}

const std::initializer_list<std::pair<const char*, TModalResult>> ResultatsModaux = {
    {"mrNone", mrNone}, {"mrOk", mrOk}, {"mrCancel", mrCancel}, {"mrAbort", mrAbort},
    {"mrRetry", mrRetry}, {"mrIgnore", mrIgnore}, {"mrYes", mrYes}, {"mrNo", mrNo},
    {"mrAll", mrAll},       {"mrNoToAll", mrNoToAll}, {"mrYesToAll", mrYesToAll}};

}  // namespace

void EnregistrerClassesFichesBibliotheque() {
  // What every control has.
  TClasseFiche controle = Abstraite("");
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
      {"Anchors", Texte<TControl>([](TControl& c, const std::string& v) {
         TAnchors a = 0;
         for (auto [n, b] : {std::pair{"akLeft", akLeft}, {"akTop", akTop}, {"akRight", akRight}, {"akBottom", akBottom}})
           if (v.find(n) != std::string::npos) a |= b;
         c.Anchors = a;
       })},
  };
  controle.Evenements = {
      {"OnClick", LierEvenement(&TControl::OnClick)},
      {"OnDblClick", LierEvenement(&TControl::OnDblClick)},
      {"OnResize", LierEvenement(&TControl::OnResize)},
      {"OnMouseDown", LierEvenement(&TControl::OnMouseDown)},
      {"OnMouseUp", LierEvenement(&TControl::OnMouseUp)},
      {"OnMouseMove", LierEvenement(&TControl::OnMouseMove)},
  };
  EnregistrerClasseFiche("TControl", controle);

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

  TClasseFiche form = Classe<TForm>("TWinControl");
  form.Proprietes = {
      {"ClientWidth", Entier<TCustomForm>([](TCustomForm& f, int32_t v) { f.SetClientSize(v, f.ClientHeight()); })},
      {"ClientHeight", Entier<TCustomForm>([](TCustomForm& f, int32_t v) { f.SetClientSize(f.ClientWidth(), v); })},
      {"KeyPreview", Booleen<TCustomForm>([](TCustomForm& f, bool v) { f.KeyPreview = v; })},
      {"FormStyle", Enumere<TCustomForm, TFormStyle>({{"fsNormal", fsNormal}, {"fsStayOnTop", fsStayOnTop}},
                                                     [](TCustomForm& f, TFormStyle v) { f.FormStyle = v; })},
      {"BorderIcons", Texte<TCustomForm>([](TCustomForm& f, const std::string& v) {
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
  form.Evenements = {
      {"OnShow", LierEvenement(&TCustomForm::OnShow)},     {"OnHide", LierEvenement(&TCustomForm::OnHide)},
      {"OnCreate", LierEvenement(&TCustomForm::OnCreate)}, {"OnDestroy", LierEvenement(&TCustomForm::OnDestroy)},
      {"OnActivate", LierEvenement(&TCustomForm::OnActivate)},
      {"OnDeactivate", LierEvenement(&TCustomForm::OnDeactivate)},
      {"OnClose", LierEvenement(&TCustomForm::OnClose)},   {"OnCloseQuery", LierEvenement(&TCustomForm::OnCloseQuery)},
  };
  EnregistrerClasseFiche("TForm", form);

  TClasseFiche panneau = Abstraite("TWinControl");
  auto biseau = [](void (TCustomPanel::*set)(TPanelBevel)) {
    return Enumere<TCustomPanel, TPanelBevel>(
        {{"bvNone", bvNone}, {"bvLowered", bvLowered}, {"bvRaised", bvRaised}, {"bvSpace", bvSpace}},
        [set](TCustomPanel& p, TPanelBevel b) { (p.*set)(b); });
  };
  panneau.Proprietes = {
      {"BevelOuter", biseau(&TCustomPanel::SetBevelOuter)},
      {"BevelInner", biseau(&TCustomPanel::SetBevelInner)},
      {"BevelWidth", Entier<TCustomPanel>([](TCustomPanel& p, int32_t v) { p.SetBevelWidth(v); })},
      {"BorderWidth", Entier<TCustomPanel>([](TCustomPanel& p, int32_t v) { p.SetBorderWidth(v); })},
      {"Alignment", Enumere<TCustomPanel, TAlignment>(
                        {{"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}},
                        [](TCustomPanel& p, TAlignment a) { p.SetAlignment(a); })},
  };
  EnregistrerClasseFiche("TCustomPanel", panneau);
  EnregistrerClasseFiche("TPanel", Classe<TPanel>("TCustomPanel"));
  EnregistrerClasseFiche("TLumPanel", Classe<TLumPanel>("TCustomPanel"));
  EnregistrerClasseFiche("TCustomDomaine", Classe<TCustomDomaine>("TCustomPanel"));
  EnregistrerClasseFiche("TLumSelection", Classe<TLumSelection>("TCustomPanel"));

  TClasseFiche etiquette = Classe<TLabel>("TControl");
  etiquette.Proprietes = {
      {"AutoSize", Booleen<TLabel>([](TLabel& l, bool v) { l.SetAutoSize(v); })},
      {"WordWrap", Booleen<TLabel>([](TLabel& l, bool v) { l.SetWordWrap(v); })},
      {"Transparent", Booleen<TLabel>([](TLabel& l, bool v) { l.Transparent = v; })},
  };
  EnregistrerClasseFiche("TLabel", etiquette);

  TClasseFiche bouton = Classe<TButton>("TWinControl");
  bouton.Proprietes = {
      {"ModalResult", Enumere<TButton, TModalResult>(ResultatsModaux, [](TButton& b, TModalResult r) { b.ModalResult = r; })},
      {"Default", Booleen<TButton>([](TButton& b, bool v) { b.SetDefault(v); })},
      {"Cancel", Booleen<TButton>([](TButton& b, bool v) { b.Cancel = v; })},
  };
  EnregistrerClasseFiche("TButton", bouton);

  TClasseFiche edit = Classe<TEdit>("TWinControl");
  edit.Proprietes = {
      {"Text", Texte<TEdit>([](TEdit& e, const std::string& v) { e.SetText(v); })},
      {"MaxLength", Entier<TEdit>([](TEdit& e, int32_t v) { e.MaxLength = v; })},
      {"ReadOnly", Booleen<TEdit>([](TEdit& e, bool v) { e.ReadOnly = v; })},
  };
  edit.Evenements = {{"OnChange", LierEvenement(&TEdit::OnChange)}};
  EnregistrerClasseFiche("TEdit", edit);
  EnregistrerClasseFiche("TMemo", Classe<TMemo>("TEdit"));
  EnregistrerClasseFiche("TLumEdit", Classe<TLumEdit>("TEdit"));
  TClasseFiche numerique = Classe<TEditNumerique>("TEdit");
  numerique.Proprietes = {
      {"PictureMask", Texte<TEditNumerique>([](TEditNumerique& e, const std::string& v) { e.SetPictureMask(v); })}};
  EnregistrerClasseFiche("TEditNumerique", numerique);
  TClasseFiche masque = Classe<TMaskEdit>("TEdit");
  masque.Proprietes = {{"EditMask", Texte<TMaskEdit>([](TMaskEdit& m, const std::string& v) { m.SetEditMask(v); })}};
  EnregistrerClasseFiche("TMaskEdit", masque);

  TClasseFiche caseACocher = Classe<TCheckBox>("TWinControl");
  caseACocher.Proprietes = {{"Checked", Booleen<TCheckBox>([](TCheckBox& c, bool v) { c.SetChecked(v); })}};
  EnregistrerClasseFiche("TCheckBox", caseACocher);
  EnregistrerClasseFiche("TRadioButton", Classe<TRadioButton>("TCheckBox"));
  EnregistrerClasseFiche("TGroupBox", Classe<TGroupBox>("TWinControl"));
  EnregistrerClasseFiche("TBCGroupBox", Classe<TBCGroupBox>("TWinControl"));
  EnregistrerClasseFiche("TBCPuceTitre", Classe<TBCPuceTitre>("TControl"));
  TClasseFiche defilement = Classe<TScrollBox>("TWinControl");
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
  TClasseFiche barre = Classe<TScrollBar>("TWinControl");
  barre.Proprietes = {{"Kind", Enumere<TScrollBar, TScrollBarKind>({{"sbHorizontal", sbHorizontal}, {"sbVertical", sbVertical}},
                                                                    [](TScrollBar& b, TScrollBarKind k) { b.SetKind(k); })}};
  barre.Evenements = {{"OnChange", LierEvenement(&TScrollBar::OnChange)}};
  EnregistrerClasseFiche("TScrollBar", barre);

  TClasseFiche combo = Classe<TComboBox>("TWinControl");
  combo.Proprietes = {{"Style", Enumere<TComboBox, TComboBoxStyle>(
                                    {{"csDropDown", csDropDown}, {"csDropDownList", csDropDownList},
                                     {"csOwnerDrawFixed", csOwnerDrawFixed}, {"csOwnerDrawVariable", csOwnerDrawVariable}},
                                    [](TComboBox& c, TComboBoxStyle s) { c.SetStyle(s); })}};
  combo.Evenements = {{"OnChange", LierEvenement(&TComboBox::OnChange)},
                      {"OnSelect", LierEvenement(&TComboBox::OnSelect)}};
  EnregistrerClasseFiche("TComboBox", combo);

  TClasseFiche date = Classe<TDateTimePicker>("TWinControl");
  date.Evenements = {{"OnChange", LierEvenement(&TDateTimePicker::OnChange)}};
  EnregistrerClasseFiche("TDateTimePicker", date);

  TClasseFiche pages = Classe<TPageControl>("TWinControl");
  pages.Evenements = {{"OnChange", LierEvenement(&TPageControl::OnChange)},
                      {"OnChanging", LierEvenement(&TPageControl::OnChanging)}};
  EnregistrerClasseFiche("TPageControl", pages);
  TClasseFiche onglet = Abstraite("TWinControl");
  // A sheet's parent is its page control.
  onglet.Creer = [](TComponent* owner, TWinControl* parent) -> TComponent* {
    auto* pc = dynamic_cast<TPageControl*>(parent);
    if (!pc) throw std::invalid_argument("a TTabSheet stands on a TPageControl");
    auto* t = new TTabSheet(owner);
    t->SetPageControl(pc);
    return t;
  };
  EnregistrerClasseFiche("TTabSheet", onglet);

  TClasseFiche curseur = Classe<TTrackBar>("TWinControl");
  curseur.Proprietes = {
      {"Max", Entier<TTrackBar>([](TTrackBar& t, int32_t v) { t.SetRange(t.Min(), v); })},
      {"Min", Entier<TTrackBar>([](TTrackBar& t, int32_t v) { t.SetRange(v, t.Max()); })},
      {"Position", Entier<TTrackBar>([](TTrackBar& t, int32_t v) { t.SetPosition(v); })},
  };
  curseur.Evenements = {{"OnChange", LierEvenement(&TTrackBar::OnChange)}};
  EnregistrerClasseFiche("TTrackBar", curseur);

  TClasseFiche minuterie = Classe<TTimer>("");
  minuterie.Proprietes = {
      {"Interval", Entier<TTimer>([](TTimer& t, int32_t v) { t.SetInterval(static_cast<uint32_t>(v)); })},
      {"Enabled", Booleen<TTimer>([](TTimer& t, bool v) { t.SetEnabled(v); })},
  };
  minuterie.Evenements = {{"OnTimer", LierEvenement(&TTimer::OnTimer)}};
  EnregistrerClasseFiche("TTimer", minuterie);
  TClasseFiche menu = Classe<TPopupMenu>("");
  menu.Evenements = {{"OnPopup", LierEvenement(&TPopupMenu::OnPopup)}};
  EnregistrerClasseFiche("TPopupMenu", menu);

  TClasseFiche rapide = Classe<TLumSpeedButton>("TControl");
  rapide.Proprietes = {
      {"ModalResult", Enumere<TLumSpeedButton, TModalResult>(ResultatsModaux,
                                                            [](TLumSpeedButton& b, TModalResult r) { b.ModalResult = r; })},
      {"Flat", Booleen<TLumSpeedButton>([](TLumSpeedButton& b, bool v) { b.SetFlat(v); })},
      {"GroupIndex", Entier<TLumSpeedButton>([](TLumSpeedButton& b, int32_t v) { b.SetGroupIndex(v); })},
      {"AllowAllUp", Booleen<TLumSpeedButton>([](TLumSpeedButton& b, bool v) { b.SetAllowAllUp(v); })},
  };
  EnregistrerClasseFiche("TLumSpeedButton", rapide);

  TClasseFiche liste = Classe<TLumStringList>("TWinControl");
  using L = TLumCustomAbstractList;
  liste.Proprietes = {
      {"ColCount", Entier<L>([](L& l, int32_t v) { l.SetColCount(v); })},
      {"FixedCols", Entier<L>([](L& l, int32_t v) { l.SetFixedCols(v); })},
      {"FixedRows", Entier<L>([](L& l, int32_t v) { l.SetFixedRows(v); })},
      {"RowCount", Entier<L>([](L& l, int32_t v) { l.SetRowCount(v); })},
      {"DefaultRowHeight", Entier<L>([](L& l, int32_t v) { l.SetDefaultRowHeight(v); })},
      {"ScrollBars", Enumere<L, TScrollStyle>({{"ssNone", ssNone}, {"ssHorizontal", ssHorizontal},
                                               {"ssVertical", ssVertical}, {"ssBoth", ssBoth}},
                                              [](L& l, TScrollStyle v) { l.SetScrollBars(v); })},
      {"LumOptions", Texte<L>([](L& l, const std::string& v) {
         TLumOptions o = 0;
         for (auto [n, b] : {std::pair{"AvecMultiSelec", AvecMultiSelec}, {"AvecCreation", AvecCreation},
                             {"AvecSuppression", AvecSuppression}, {"AvecModification", AvecModification},
                             {"SansSelection", SansSelection}, {"AvecToggle", AvecToggle},
                             {"AvecDeplacement", AvecDeplacement}})
           if (v.find(n) != std::string::npos) o |= b;
         l.SetLumOptions(o);
       })},
      {"ShowLumHint", Booleen<L>([](L& l, bool v) { l.ShowLumHint = v; })},
      {"ShowLumLigne", Booleen<L>([](L& l, bool v) { l.ShowLumLigne = v; })},
      {"SuppressionDirecte", Booleen<L>([](L& l, bool v) { l.SuppressionDirecte = v; })},
  };
  liste.Evenements = {{"OnListDblClick", LierEvenement(&L::OnListDblClick)},
                      {"SurSelection", LierEvenement(&L::SurSelection)},
                      {"SurModification", LierEvenement(&L::SurModification)},
                      {"SurSuppression", LierEvenement(&L::SurSuppression)},
                      {"SurRequeteCreation", LierEvenement(&L::SurRequeteCreation)},
                      {"SurRequeteSuppression", LierEvenement(&L::SurRequeteSuppression)},
                      {"SurRequeteModification", LierEvenement(&L::SurRequeteModification)},
                      {"SurParseur", LierEvenement(&L::SurParseur)},
                      {"SurAccederInfoFantome", LierEvenement(&L::SurAccederInfoFantome)},
                      {"SurAccederCouleursFantome", LierEvenement(&L::SurAccederCouleursFantome)},
                      {"SurContinuerEdition", LierEvenement(&TLumStringList::SurContinuerEdition)}};
  EnregistrerClasseFiche("TLumStringList", liste);
  TClasseFiche listeTriee = Classe<TLumSortedStringList>("TWinControl");
  listeTriee.Proprietes = {
      {"NombreTris", Entier<TLumSortedStringList>([](TLumSortedStringList& l, int32_t v) { l.SetNombreTris(v); })}};
  listeTriee.Evenements = {
      {"SurSelection", LierEvenement(&TLumSortedStringList::SurSelection)},
      {"SurTrierColonnes", LierEvenement(&TLumSortedStringList::SurTrierColonnes)},
      {"SurInverserTri", LierEvenement(&TLumSortedStringList::SurInverserTri)},
      // The double click is the inner list's.
      {"OnListDblClick", [](TComponent* c, const std::any& g) {
         return LierEvenement(&TLumCustomAbstractList::OnListDblClick)(Comme<TLumSortedStringList>(c).Liste(), g);
       }},
  };
  EnregistrerClasseFiche("TLumSortedStringList", listeTriee);

  // The week grid is made on its parent (display mode 0).
  TClasseFiche grille = Abstraite("TWinControl");
  grille.Creer = [](TComponent* owner, TWinControl* parent) -> TComponent* { return new TGrilleZoom(owner, parent, 0); };
  EnregistrerClasseFiche("TGrilleZoom", grille);
}

}  // namespace korvale
