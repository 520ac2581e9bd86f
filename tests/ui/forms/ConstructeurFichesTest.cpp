/*
 * Builds forms from tables of rows and checks the controls, handlers and error messages that come
 * out. A description lists the form first, then its components with class, parent, placement,
 * caption, properties and events, and a second table ties handler names to member functions.
 * ConstruireFiche turns both into live controls, ControleFiche finds one of them by name and type,
 * and ReplacerControles asks the computed placements again. VerifierDescriptionFiche takes the
 * same tables without a form and reports a fault as an EDescriptionFiche. Each test opens its
 * TSessionHeadless first, so the session outlives the forms declared after it.
 */
#include <gtest/gtest.h>

#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"
#include "ui/forms/ConstructeurFiches.h"
#include "toolkit/ui/Menus.h"
#include "ui/entry/LumEdit.h"
#include "ui/lists/LumSortedStringList.h"
#include "ui/lists/LumStringList.h"

namespace korvale {
namespace {

// A list, two labelled fields and an OK/Cancel bar: the shape of most entry screens.
class TFicheEssai : public TForm {
 public:
  // Builds every control from the two tables below, so a test only has to create the form and look
  // its controls up by name.
  explicit TFicheEssai(TComponent* owner);
  // The handlers only count their calls and ignore the sender, so a test can tell a bound event
  // from one that did not arrive.
  void BtnValiderClick(TComponent*) { ++validations; }
  void ListeDblClick(TComponent*) { ++doubleClics; }
  int validations = 0, doubleClics = 0;
};

// The first row describes the form itself, the others its components. A row names its parent by
// text and an empty parent means the form, so the two panels come before the fields and buttons
// that stand in them. Captions are a pair, a key and a built-in text. Trailing members are
// positional: the empty braces, clNone and 0 only fill the places before the properties and
// events.
const TDescriptionFiche DescriptionEssai = {
    {"FicheEssai", "TForm", "", Bornes(100, 100, 360, 300), {"", "Élèves"}, {}, clNone, 0, {{"BorderStyle", "bsDialog"}}},
    {"PanelChamps", "TPanel", "", Aligner(alTop, 62), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"EditNom", "TEdit", "PanelChamps", ChampEtiquete(), {"KorConstNom", "Nom"}},
    {"EditClasse", "TEdit", "PanelChamps", ChampEtiquete(90), {"KorConstClasse", "Classe"}, {}, clNone, 0, {{"MaxLength", "8"}}},
    {"PanelBoutons", "TPanel", "", Aligner(alBottom, 41), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"BtnValider", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstValider", "Valider"}, {}, clNone, 0,
     {{"ModalResult", "mrOk"}}, {{"OnClick", "BtnValiderClick"}}},
    {"BtnAnnuler", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstAnnuler", "Annuler"}, {}, clNone, 0,
     {{"ModalResult", "mrCancel"}}},
    {"Liste", "TLumSortedStringList", "", Aligner(alClient), {}, {}, clNone, 0, {}, {{"OnListDblClick", "ListeDblClick"}}},
};
// The names on the left must match those used in the event columns above; a name that is absent
// here is refused, as the "handler" case further down shows.
const TGestionnairesFiche GestionnairesEssai = {
    {"BtnValiderClick", &TFicheEssai::BtnValiderClick},
    {"ListeDblClick", &TFicheEssai::ListeDblClick},
};

TFicheEssai::TFicheEssai(TComponent* owner) : TForm(owner) { ConstruireFiche(*this, DescriptionEssai, GestionnairesEssai); }

TEST(ConstructeurFiches, TheControlsStandWhereTheHelpersPutThem) {
  TSessionHeadless s;
  TFicheEssai f(nullptr);
  auto& nom = ControleFiche<TEdit>(f, "EditNom");
  auto& classe = ControleFiche<TEdit>(f, "EditClasse");
  // No row declares this label: the builder makes it from the caption of the labelled field and
  // names it "Lbl" followed by the name of the field.
  auto& lblClasse = ControleFiche<TLabel>(f, "LblEditClasse");
  EXPECT_EQ(lblClasse.Caption(), "Classe");
  // The second field starts one field height and one line gap under the first, so the expected
  // place follows the template constants rather than fixed pixels.
  EXPECT_EQ(nom.Top() + TGabaritFiche::HauteurChamp + TGabaritFiche::Interligne, classe.Top());
  EXPECT_EQ(nom.Left(), classe.Left());
  EXPECT_EQ(classe.Width(), 90);
  EXPECT_EQ(classe.MaxLength, 8);
  // The bar keeps the declared order, the last button at the right edge.
  auto& ok = ControleFiche<TButton>(f, "BtnValider");
  auto& annuler = ControleFiche<TButton>(f, "BtnAnnuler");
  EXPECT_LT(ok.Left(), annuler.Left());
  // The right edge of the last button stops one margin short of the client width, so it is the
  // client area that counts here, not the outer width of the form.
  EXPECT_EQ(annuler.Left() + annuler.Width(), f.ClientWidth() - TGabaritFiche::Marge);
  // The rows set only ModalResult, mrOk and mrCancel. That the first button answers Enter and the
  // second Escape has to follow from building them.
  EXPECT_TRUE(ok.Default());
  EXPECT_TRUE(annuler.Cancel);
  EXPECT_EQ(ControleFiche<TLumSortedStringList>(f, "Liste").Align(), alClient);
  // The lookup checks the class as well as the name: EditNom exists but is no button, so it fails
  // in the same way as a name that is absent.
  EXPECT_THROW(ControleFiche<TButton>(f, "EditNom"), EDescriptionFiche);
  EXPECT_THROW(ComposantFiche(f, "Absent"), EDescriptionFiche);
}

TEST(ConstructeurFiches, OkRunsTheHandlerBoundByNameAndEscapeAnswersCancel) {
  TSessionHeadless s;
  // The application owns this form, yet the test deletes it itself at the end, while the session
  // is still alive.
  auto* f = new TFicheEssai(&Application());
  // ShowModal returns only once the form has been answered, so the click is scripted before the
  // call and played while the form is up.
  s.script("valider", [](TSessionHeadless& x) { x.click("BtnValider"); });
  EXPECT_EQ(f->ShowModal(), mrOk);
  EXPECT_EQ(f->validations, 1);
  s.script("echap", [](TSessionHeadless& x) { x.key(VK_ESCAPE); });
  EXPECT_EQ(f->ShowModal(), mrCancel);
  // Still 1 after the second run: Escape goes through the Cancel button, which has no OnClick, so
  // the validation handler is not called again.
  EXPECT_EQ(f->validations, 1);
  // The inner list's double click reaches the handler named on the sorted list.
  ControleFiche<TLumSortedStringList>(*f, "Liste").Liste()->OnListDblClick(f);
  EXPECT_EQ(f->doubleClics, 1);
  delete f;
}

TEST(ConstructeurFiches, FaultsOfADescriptionNameTheFormAndTheControl) {
  TSessionHeadless s;
  // One faulty row per case: quoi labels a failure, attendu is the whole message expected, form
  // and control names included.
  struct TCas {
    const char* quoi;
    TLigneFiche ligne;
    const char* attendu;
  };
  // Each row has a single fault. The "signature" case uses a handler that exists and fits OnClick,
  // but takes only a sender where OnKeyDown needs more. The "reference of another class" case
  // names the form, which does exist but is no popup menu. The "number" case shows that a comma is
  // refused as decimal mark, while "-2.5" is read in a later test.
  const TCas cas[] = {
      {"class", {"Bouton", "TBoutonInconnu", ""}, "form FicheFautive, control Bouton: unknown class TBoutonInconnu"},
      {"parent", {"Bouton", "TButton", "PanelAbsent"}, "form FicheFautive, control Bouton: unknown parent PanelAbsent"},
      {"property", {"Bouton", "TButton", "", {}, {}, {}, clNone, 0, {{"Couleur", "1"}}},
       "form FicheFautive, control Bouton: unknown property Couleur of TButton"},
      {"value", {"Bouton", "TButton", "", {}, {}, {}, clNone, 0, {{"ModalResult", "mrPeutEtre"}}},
       "form FicheFautive, control Bouton: property ModalResult: unknown value \"mrPeutEtre\""},
      {"event", {"Bouton", "TButton", "", {}, {}, {}, clNone, 0, {}, {{"OnSelect", "BtnValiderClick"}}},
       "form FicheFautive, control Bouton: unknown event OnSelect of TButton"},
      {"handler", {"Bouton", "TButton", "", {}, {}, {}, clNone, 0, {}, {{"OnClick", "BoutonClick"}}},
       "form FicheFautive, control Bouton: unknown handler BoutonClick for OnClick"},
      {"signature", {"Bouton", "TButton", "", {}, {}, {}, clNone, 0, {}, {{"OnKeyDown", "BtnValiderClick"}}},
       "form FicheFautive, control Bouton: handler BtnValiderClick does not fit OnKeyDown"},
      {"timer placed", {"Minuterie", "TTimer", "", Aligner(alTop)},
       "form FicheFautive, control Minuterie: a component that is no control has no placement"},
      {"reference", {"Bouton", "TButton", "", {}, {}, {}, clNone, 0, {{"PopupMenu", "MenuAbsent"}}},
       "form FicheFautive, control Bouton: property PopupMenu: no component \"MenuAbsent\" of the class asked"},
      {"reference of another class", {"Bouton", "TButton", "", {}, {}, {}, clNone, 0, {{"PopupMenu", "FicheFautive"}}},
       "form FicheFautive, control Bouton: property PopupMenu: no component \"FicheFautive\" of the class asked"},
      {"set member", {"Liste", "TLumStringList", "", {}, {}, {}, clNone, 0, {{"Options", "goVertLine,goTout"}}},
       "form FicheFautive, control Liste: property Options: unknown value \"goTout\""},
      {"number", {"Saisie", "TLumEdit", "", {}, {}, {}, clNone, 0, {{"MaxValue", "20,5"}}},
       "form FicheFautive, control Saisie: property MaxValue: not a number: \"20,5\""},
      {"colour", {"Panneau", "TLumPanel", "", {}, {}, {}, clNone, 0, {{"BevelOuterLightColor", "E4E4E4"}}},
       "form FicheFautive, control Panneau: property BevelOuterLightColor: not a colour: \"E4E4E4\""},
      {"placer", {"Panneau", "TPanel", "", Calculer("PlacerAbsent")}, "form FicheFautive, control Panneau: unknown placer PlacerAbsent"},
      {"placer signature", {"Panneau", "TPanel", "", Calculer("BtnValiderClick")},
       "form FicheFautive, control Panneau: placer BtnValiderClick does not answer a rectangle"},
  };
  for (const TCas& c : cas) {
    // The form row is the same in every case and gives the messages their "form FicheFautive"
    // part; the faulty row follows it.
    TDescriptionFiche d = {{"FicheFautive", "TForm", ""}, c.ligne};
    try {
      VerifierDescriptionFiche(d, GestionnairesEssai);
      // Reached only when the check accepted the faulty row; without it such a case would pass in
      // silence.
      ADD_FAILURE() << c.quoi << ": no error";
    } catch (const EDescriptionFiche& e) {
      // The conversion to std::string makes the macro compare the text of the messages and not two
      // addresses.
      EXPECT_EQ(std::string(e.what()), c.attendu) << c.quoi;
    }
  }
}

// A computed place: the designed bounds until the form asks, then what its placer answers.
class TFicheCalculee : public TForm {
 public:
  // The placer table is written in place, with a member function that returns a rectangle instead
  // of taking a sender. The four numbers given to Calculer are the designed left, top, width and
  // height.
  explicit TFicheCalculee(TComponent* owner) : TForm(owner) {
    ConstruireFiche(*this, {{"FicheCalculee", "TForm", "", Bornes(0, 0, 300, 200)},
                            {"Panneau", "TPanel", "", Calculer("PlacerPanneau", 5, 6, 70, 80)}},
                    {{"PlacerPanneau", &TFicheCalculee::PlacerPanneau}});
  }
  // Rect takes edges, not sizes: with largeur at 20 the panel runs from 20 to 40 and from 10 to
  // 40, so it is 20 wide and 30 high.
  TRect PlacerPanneau() { return Rect(largeur, 10, 2 * largeur, 40); }
  // Initialised before the constructor body runs, so the placer already has a value to work with
  // while the form is being built.
  int32_t largeur = 20;
};

TEST(ConstructeurFiches, AComputedPlaceFollowsItsPlacerWhenTheFormAsks) {
  TSessionHeadless s;
  TFicheCalculee f(nullptr);
  auto& p = ControleFiche<TPanel>(f, "Panneau");
  // Building alone does not call the placer: the designed bounds stand until ReplacerControles is
  // called.
  EXPECT_EQ(std::vector<int32_t>({p.Left(), p.Top(), p.Width(), p.Height()}), std::vector<int32_t>({5, 6, 70, 80}));
  ReplacerControles(f);
  EXPECT_EQ(std::vector<int32_t>({p.Left(), p.Top(), p.Width(), p.Height()}), std::vector<int32_t>({20, 10, 20, 30}));
  // Changing the field moves nothing by itself. After the next call the panel runs from 50 to 100,
  // hence left 50 and width 50.
  f.largeur = 50;
  ReplacerControles(f);
  EXPECT_EQ(std::vector<int32_t>({p.Left(), p.Width()}), std::vector<int32_t>({50, 50}));
}

// A family of rows named at run time: each placer's name outlives the text it was made from, and
// one routine of the form places every row with that row's own argument.
TEST(ConstructeurFiches, GeneratedRowsShareOnePlacingRoutine) {
  TSessionHeadless s;
  TDescriptionFiche d = {{"FicheFamille", "TForm", "", Bornes(0, 0, 300, 200)}};
  TGestionnairesFiche g;
  for (int32_t i = 0; i < 3; ++i) {
    // This string dies at the end of each turn, while the description and the handler table are
    // used after the loop, so both have to hold the name by themselves.
    std::string placeur = "PlacerLigne" + std::to_string(i);
    d.push_back({"Ligne" + std::to_string(i), "TPanel", "", Calculer(placeur, 0, 0, 10, 10)});
    // The row number is captured by value, because i is gone when the placer runs; the form comes
    // in as an argument. Bounds takes a size where Rect takes edges: row 2 gets left 20, top 40,
    // width 100.
    g.push_back(PlaceurFiche<TFicheCalculee>(placeur, [i](TFicheCalculee& f) {
      return Bounds(f.largeur, 20 * i, 100, 18);
    }));
  }
  TFicheCalculee f(nullptr);
  // The form has already built its own panel in its constructor. A second description adds rows to
  // it, with names that do not clash with Panneau.
  ConstruireFiche(f, d, g);
  ReplacerControles(f);
  for (int32_t i = 0; i < 3; ++i) {
    const auto& p = ControleFiche<TPanel>(f, "Ligne" + std::to_string(i));
    EXPECT_EQ(std::vector<int32_t>({p.Left(), p.Top(), p.Width()}), std::vector<int32_t>({20, 20 * i, 100})) << i;
  }
}

// A menu bar as rows: items stand in the menu or in their parent item, carry their caption and
// shortcut, and their click is bound by name.
TEST(ConstructeurFiches, MenusAndTheirItemsAreDescribed) {
  TSessionHeadless s;
  const TDescriptionFiche d = {
      {"FicheEssai", "TForm", "", Bornes(10, 10, 300, 200)},
      {"Menu", "TMainMenu", ""},
      {"Fichier", "TMenuItem", "Menu", {}, {"", "&Fichier"}},
      {"Enregistrer", "TMenuItem", "Fichier", {}, {"", "&Enregistrer"}, {}, clNone, 0, {{"ShortCut", "Ctrl+E"}},
       {{"OnClick", "BtnValiderClick"}}},
      {"Cache", "TMenuItem", "Fichier", {}, {"", "Compteurs"}, {}, clNone, 0, {{"Visible", "False"}}},
  };
  auto* f = new TFicheEssai(&Application());
  // The constructor has already built the form, so the form row is skipped and only the components
  // are added. The name is passed separately, since no form row is left to give it.
  ConstruireControles(*f, "FicheEssai", {d.begin() + 1, d.end()}, GestionnairesEssai);
  auto& menu = ControleFiche<TMainMenu>(*f, "Menu");
  ASSERT_EQ(menu.Items()->Count(), 1);
  TMenuItem* fichier = menu.Items()->Items(0);
  // An invisible item still counts as a child of its parent, which is why two are expected here.
  ASSERT_EQ(fichier->Count(), 2);
  EXPECT_EQ(fichier->Items(0)->Caption, "&Enregistrer");
  EXPECT_EQ(fichier->Items(0)->ShortCut, ShortCut('E', ssCtrl));
  EXPECT_FALSE(fichier->Items(1)->Visible);
  // The menu is attached and the form shown before the key is sent, so that Ctrl+E has an active
  // form whose menu can answer it.
  f->SetMenu(&menu);
  f->Show();
  s.key('E', ssCtrl);
  EXPECT_EQ(f->validations, 1);
  // The references menu and fichier point into this form, so nothing below may use them.
  delete f;

  struct TCas {
    TLigneFiche ligne;
    const char* attendu;
  };
  // These rows are checked behind a panel and a menu that do exist. The second case therefore
  // fails on the kind of its parent and not on an unknown name.
  const TCas cas[] = {
      {{"Item", "TMenuItem", ""}, "form FicheFautive, control Item: a TMenuItem names the component it stands in"},
      {{"Item", "TMenuItem", "Panneau"}, "form FicheFautive, control Item: a TMenuItem stands in a menu or another item"},
      {{"Item", "TMenuItem", "Menu", Aligner(alTop)},
       "form FicheFautive, control Item: a component that is no control has no placement"},
      {{"Item", "TMenuItem", "Menu", {}, {}, {}, clNone, 0, {{"ShortCut", "Ctrl+Entree"}}},
       "form FicheFautive, control Item: property ShortCut: no key \"Entree\""},
      {{"Menu2", "TMainMenu", "", {}, {"", "Titre"}}, "form FicheFautive, control Menu2: a TMainMenu has no caption"},
  };
  for (const TCas& c : cas) {
    TDescriptionFiche faute = {{"FicheFautive", "TForm", ""}, {"Panneau", "TPanel", ""}, {"Menu", "TMainMenu", ""}, c.ligne};
    try {
      VerifierDescriptionFiche(faute, GestionnairesEssai);
      ADD_FAILURE() << c.ligne.Nom << " " << c.ligne.Parent << ": no error";
    } catch (const EDescriptionFiche& e) {
      EXPECT_EQ(std::string(e.what()), c.attendu);
    }
  }
  // Modifiers are read in either order and combined with the key. An empty text is no error but
  // gives 0, no shortcut.
  EXPECT_EQ(LireRaccourciFiche("Shift+Ctrl+F5"), ShortCut(VK_F5, ssCtrl | ssShift));
  EXPECT_EQ(LireRaccourciFiche(""), 0);
}

// Values that name other components or several flags: a menu declared before the control that
// uses it, a set of list options replacing the defaults.
TEST(ConstructeurFiches, ReferencesAndSetsOfFlagsAreRead) {
  TSessionHeadless s;
  const TDescriptionFiche d = {
      {"FicheValeurs", "TForm", "", Bornes(0, 0, 300, 200)},
      {"Menu", "TPopupMenu", ""},
      {"Liste", "TLumStringList", "", Aligner(alClient), {}, {}, clNone, 0,
       {{"PopupMenu", "Menu"}, {"Options", "goVertLine, goColSizing"}}},
      {"Saisie", "TLumEdit", "", Aligner(alTop, 22), {}, {}, clNone, 0, {{"MinValue", "-2.5"}, {"MaxValue", "20"}}},
      // A position beyond the default range of 100, read after its maximum.
      {"Barre", "TProgressBar", "", Aligner(alBottom, 16), {}, {}, clNone, 0,
       {{"Max", "250"}, {"Position", "120"}, {"Step", "1"}}},
  };
  // A plain TForm is enough here: no row names an event, so the handler table can be left out.
  TForm f(nullptr);
  ConstruireFiche(f, d);
  auto& liste = ControleFiche<TLumStringList>(f, "Liste");
  EXPECT_EQ(liste.PopupMenu(), &ControleFiche<TPopupMenu>(f, "Menu"));
  // Equality, not a mask test: a default option left standing would make it fail. The blank after
  // the comma in the row is accepted.
  EXPECT_EQ(liste.Options(), goVertLine | goColSizing);
  EXPECT_EQ(ControleFiche<TLumEdit>(f, "Saisie").MinValue, -2.5);
  EXPECT_EQ(ControleFiche<TLumEdit>(f, "Saisie").MaxValue, 20.0);
  TProgressBar& barre = ControleFiche<TProgressBar>(f, "Barre");
  EXPECT_EQ(barre.Max(), 250);
  EXPECT_EQ(barre.Position(), 120);
  // One step from 120 gives 121, which shows that the Step property was read too.
  barre.StepIt();
  EXPECT_EQ(barre.Position(), 121);
}

// Controls built for a component that is no form: each names its parent among the owner's
// components, its handlers are the owner's; a row without a parent is refused.
class TProprietaireEssai : public TComponent {
 public:
  using TComponent::TComponent;
  void BoutonClick(TComponent*) { ++clics; }
  int clics = 0;
};

TEST(ConstructeurFiches, ControlsAreBuiltForAComponentThatIsNoForm) {
  TSessionHeadless s;
  TForm f(nullptr);
  f.SetBounds(0, 0, 300, 200);
  // Declared after the form and so destroyed before it: the controls it owns go while their parent
  // window still exists.
  TProprietaireEssai proprietaire(nullptr);
  // Owner and parent differ on purpose. The owner is where names are looked up, the form is where
  // the panel is shown. The panel needs its name before the build, since the row refers to it as
  // "Conteneur".
  auto* conteneur = new TPanel(&proprietaire);
  conteneur->SetName("Conteneur");
  conteneur->SetParent(&f);
  conteneur->SetAlign(alClient);
  const TGestionnairesFiche gestionnaires = {{"BoutonClick", &TProprietaireEssai::BoutonClick}};
  ConstruireControles(proprietaire, "Proprietaire",
                      {{"Bouton", "TButton", "Conteneur", Bornes(10, 10, 80, 25), {"", "Ok"}, {}, clNone, 0,
                        {{"FontStyle", "fsBold"}}, {{"OnClick", "BoutonClick"}}}},
                      gestionnaires);
  auto& bouton = ControleFiche<TButton>(proprietaire, "Bouton");
  EXPECT_EQ(bouton.Parent(), conteneur);
  EXPECT_EQ(bouton.Owner(), &proprietaire);
  EXPECT_EQ(bouton.Font().Style, fsBold);
  f.Show();
  s.click(&bouton);
  EXPECT_EQ(proprietaire.clics, 1);
  try {
    // The same empty parent that means "the form" in a form description has no meaning here, as
    // the owner cannot hold a control, so it is refused.
    ConstruireControles(proprietaire, "Proprietaire", {{"Orphelin", "TButton", ""}});
    ADD_FAILURE() << "no error";
  } catch (const EDescriptionFiche& e) {
    EXPECT_EQ(std::string(e.what()), "form Proprietaire, control Orphelin: a control of Proprietaire names its parent");
  }
}

TEST(ConstructeurFiches, EveryRegisteredClassIsBuiltAndEveryRegisteredDescriptionToo) {
  TSessionHeadless s;
  InitialiserComposantsUI();
  TDescriptionFiche d = {{"FicheToutes", "TForm", "", Bornes(0, 0, 600, 400)},
                         {"Pages", "TPageControl", "", Aligner(alTop, 100)}};
  for (const std::string& classe : ClassesFiches()) {
    if (classe == "TForm") continue;
    // Most classes can stand directly in the form. A tab sheet needs the page control declared
    // above, and a menu item needs a menu: "CTMainMenu" is the name this same loop gives to the
    // TMainMenu row.
    d.push_back({"C" + classe, classe, classe == "TTabSheet" ? "Pages" : classe == "TMenuItem" ? "CTMainMenu" : ""});
  }
  // Guards against an empty or shortened class list, with which the check below would pass without
  // proving much.
  ASSERT_GE(d.size(), 30u);
  EXPECT_NO_THROW(VerifierDescriptionFiche(d, {}));
  // Adds one known description, so the loop below has at least this one to check.
  EnregistrerDescriptionFiche("FicheEssai", DescriptionEssai, GestionnairesEssai);
  for (const auto& [nom, fiche] : DescriptionsFiches())
    EXPECT_NO_THROW(VerifierDescriptionFiche(*fiche.Description, *fiche.Gestionnaires)) << nom;
}

TEST(ConstructeurFiches, Snapshot) {
  TSessionHeadless s;
  auto* f = new TFicheEssai(&Application());
  // Fixed texts keep the picture the same from one run to the next.
  ControleFiche<TEdit>(*f, "EditNom").SetText("Martin");
  ControleFiche<TEdit>(*f, "EditClasse").SetText("2nde 1");
  f->Show();
  // Pending messages are handled before the picture is compared, so that the form is fully drawn.
  s.processMessages();
  VerifierImageReference(s, *f, "fiche_construite");
  delete f;
}

}  // namespace
}  // namespace korvale
