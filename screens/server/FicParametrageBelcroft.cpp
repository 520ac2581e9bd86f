/*
 * Shows option sets in a four-column grid and lets the user edit, reset, save or apply them. The
 * tables below describe the window and its handlers; the constructor builds it from them and ties
 * the grid to `gestion_`, whose `Jeu` is the set shown. Sets are added before the window is shown,
 * because `FormShow` fills the chooser from them and selects one. An edit goes from the grid to
 * `ModifierOption`, then to the set, which can call back to the window for a value; `Ecrire` and
 * `Redessiner` follow. `NonModal` decides who owns the sets, when values are applied and how the
 * window is freed.
 */
#include "screens/server/FicParametrageBelcroft.h"

#include "foundation/objects/Objet.h"
#include "foundation/system/Registre.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/ComparaisonChaines.h"
#include "server/OptionsKORVALE.h"
#include "toolkit/ui/Menus.h"
#include "ui/entry/FicheSaisieDiverse.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/ColonnesTexte.h"
#include "ui/lists/ElargissementColonne.h"

namespace korvale {

// Starting widths, in the order of `ColonnesOptions`; `FormClose` overwrites them with those the
// user left.
int32_t LargeursColonnesOptions[4] = {150, 250, 70, 120};

namespace {

// The widths, titles and weights are matched to these names by index, and
// `DonnerTexteCelluleAPosition` compares the same names as text. A column renamed or moved must be
// changed in all those places.
const char* const ColonnesOptions[] = {"colProp", "colDesc", "colType", "colVal"};

// Handlers are given by name and must match a key of `GestionnairesParametrage`. "BtnFermer" and
// "BtnAnnuler" are set up for modal use; `OuvrirEditeurOptions` alters them for the modeless
// window.
const TDescriptionFiche DescriptionParametrage = {
    {"FicheParametrageBelcroft", "TForm", "", Bornes(100, 100, 837, 339), {"", "Configuration"}, {}, clNone, 0,
     {{"ClientWidth", "821"}, {"ClientHeight", "301"}, {"KeyPreview", "True"}},
     {{"OnShow", "FormShow"}, {"OnClose", "FormClose"}, {"OnResize", "FormResize"}}},
    {"PanelChoix", "TPanel", "", Aligner(alTop, 30), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"ComboOptions", "TComboBox", "PanelChoix", ChampEtiquete(250), {"", "Jeu d'options"}, {}, clNone, 0,
     {{"Style", "csDropDownList"}}, {{"OnChange", "ComboOptionsChange"}}},
    {"PanelBouton", "TPanel", "", Aligner(alBottom, 41), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"BtnDemo", "TButton", "PanelBouton", BoutonBarre(), {"", "Exemple"}, {}, clNone, 0, {}, {{"OnClick", "BtnDemoClick"}}},
    {"BtnAnnuler", "TButton", "PanelBouton", BoutonBarre(), {"", "Annuler"}, {}, clNone, 0, {{"ModalResult", "mrCancel"}}},
    {"BtnFermer", "TButton", "PanelBouton", BoutonBarre(), {"", "Ok"}, {}, clNone, 0, {{"ModalResult", "mrOk"}},
     {{"OnClick", "BtnFermerClick"}}},
    {"PanelValeursParDefaut", "TPanel", "", Aligner(alBottom, 33), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"BtnValeursParDefaut", "TButton", "PanelValeursParDefaut", EmpilerLigne(8, 4).Taille(230, 25),
     {"", "R\xC3\xA9initialiser les valeurs par defaut"}, {}, clNone, 0, {}, {{"OnClick", "BtnValeursParDefautClick"}}},
    {"BtnSave", "TButton", "PanelValeursParDefaut", EmpilerLigne(8, 4).Taille(110, 25), {"", "Sauvegarder"}, {}, clNone, 0,
     {{"Hint", "Sauvegarder les options"}}, {{"OnClick", "BtnSaveClick"}}},
    {"BCbsSkinButton1", "TButton", "PanelValeursParDefaut", EmpilerLigne(8, 4).Taille(150, 25), {"", "Supprimer sauvegarde"}, {},
     clNone, 0, {{"Hint", "Sauvegarder les options"}}, {{"OnClick", "BCbsSkinButton1Click"}}},
    {"ListeParam", "TLumStringList", "", Aligner(alClient), {}, {}, clNone, 0,
     {{"FixedCols", "0"}, {"FixedRows", "1"}, {"DefaultRowHeight", "17"}, {"LumOptions", "AvecModification"},
      {"ShowHint", "True"}, {"ScrollBars", "ssVertical"}},
     {{"SurParseur", "ListeParamSurParseur"}}},
    {"PopupListe", "TPopupMenu", ""},
};
// `CmdValeurParDefautClick` has no entry because its menu item is created and wired in the
// constructor, not in the description.
const TGestionnairesFiche GestionnairesParametrage = {
    {"FormShow", &TFicheParametrageBelcroft::FormShow},
    {"FormClose", &TFicheParametrageBelcroft::FormClose},
    {"FormResize", &TFicheParametrageBelcroft::FormResize},
    {"ComboOptionsChange", &TFicheParametrageBelcroft::ComboOptionsChange},
    {"BtnValeursParDefautClick", &TFicheParametrageBelcroft::BtnValeursParDefautClick},
    {"BtnSaveClick", &TFicheParametrageBelcroft::BtnSaveClick},
    {"BCbsSkinButton1Click", &TFicheParametrageBelcroft::BCbsSkinButton1Click},
    {"BtnDemoClick", &TFicheParametrageBelcroft::BtnDemoClick},
    {"BtnFermerClick", &TFicheParametrageBelcroft::BtnFermerClick},
    {"ListeParamSurParseur", &TFicheParametrageBelcroft::ListeParamSurParseur},
};

// The window as the sets' value editor: the generic value window, titled by the set.
class TEditeurOptionsFiche : public IOptionSaisiesDiverses {
 public:
  explicit TEditeurOptionsFiche(TFicheParametrageBelcroft* fiche) : fiche_(fiche) {}
  // Called by a set to ask for a value. The names offered are copied into the toolkit's list type,
  // and the title goes from base text to screen text, as the set's texts are held in the base's
  // encoding.
  bool Saisir(TypeValeurProp& valeur, const std::string& titre, void*, const std::vector<std::string>& noms) override {
    TListeString liste;
    for (const std::string& n : noms) AjouterDansListeString(liste, n);
    return SaisirValeurProp(valeur, liste, fiche_->ListeParam, TexteBaseVersEcran(titre));
  }

 private:
  TFicheParametrageBelcroft* fiche_;
};

// Describes the desktop and the screen as one rectangle starting at 0,0, which `FormShow` passes
// along when it restores the placement.
TEnvironnementFenetre EnvironnementEcran() {
  TEnvironnementFenetre e;
  e.bureau = e.ecran = {0, 0, Screen().Width, Screen().Height};
  return e;
}

}  // namespace

TGestionAffichageOptions::TGestionAffichageOptions()
    : TGestionAffichageListe({ColonnesOptions[0], ColonnesOptions[1], ColonnesOptions[2], ColonnesOptions[3]}) {}

void TGestionAffichageOptions::DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) {
  texte.clear();
  // Positions count from 1 and options from 0, so position 3 reads option 2. The text is cleared
  // first, so that a position out of range, a missing set or an unknown column gives an empty
  // cell.
  if (!Jeu || position < 1 || int32_t(position) > Jeu->DonnerNombreOptions()) return;
  const int32_t i = static_cast<int32_t>(position) - 1;
  if (nom == "colProp") texte = Jeu->DonnerNomOption(i);
  if (nom == "colDesc") texte = Jeu->DonnerDescriptionOption(i);
  if (nom == "colType") texte = Jeu->DonnerTypeOption(i);
  if (nom == "colVal") texte = Jeu->DonnerTexteValeurOption(i);
}

TFicheParametrageBelcroft::TFicheParametrageBelcroft(TComponent* AOwner) : TForm(AOwner) {
  // Must come first: the controls looked up below exist only once the window has been built.
  ConstruireFiche(*this, DescriptionParametrage, GestionnairesParametrage);
  ComboOptions = &ControleFiche<TComboBox>(*this, "ComboOptions");
  ListeParam = &ControleFiche<TLumStringList>(*this, "ListeParam");
  ListeParam->SupprimerColonnes();
  TOptionsColonnesTexte options;
  // Reads `gestion_.Jeu` at each call rather than capturing a set, so the bold follows the
  // chooser.
  options.PreparerCellule = [this](TCanvas& c, const std::string&, uint32_t position) {
    if (gestion_.Jeu && !gestion_.Jeu->EstValeurParDefaut(static_cast<int32_t>(position) - 1)) c.Font.Style = fsBold;
  };
  // Takes over the edit by clearing `continuer`, then goes through `ModifierOption`. The grid row
  // includes the header: with one fixed row, row 1 is option 0.
  options.Editeur = [this](TLumStringList* l, int32_t, int32_t row, TypeToucheDeValidation&, bool& continuer) {
    continuer = false;
    ModifierOption(row - l->FixedRows());
  };
  const char* const titres[] = {"Identifiant", "Description", "Type", "Valeur"};
  std::vector<TColonneTexte> colonnes;
  for (int i = 0; i < 4; ++i) colonnes.push_back({ColonnesOptions[i], LargeursColonnesOptions[i], "", titres[i]});
  DeclarerColonnesTexte(*ListeParam, gestion_, colonnes, options);
  // Only the value is edited.
  for (int32_t n = 1; n <= 3; ++n) ListeParam->Colonne(n)->Editable = false;
  auto* menu = &ControleFiche<TPopupMenu>(*this, "PopupListe");
  auto* cmd = new TMenuItem(menu);
  cmd->SetName("CmdValeurParDefaut");
  cmd->Caption = "Valeur par d\xC3\xA9" "faut";
  cmd->OnClick = [this](TComponent* s) { CmdValeurParDefautClick(s); };
  menu->Items()->Add(cmd);
  ListeParam->SetPopupMenu(menu);
}

TFicheParametrageBelcroft::~TFicheParametrageBelcroft() = default;

// `NonModal` must be set before this call, since it decides here whether the window takes
// ownership. In the modal case the pointer is only borrowed and the caller's set must outlive the
// window. A null set is ignored.
void TFicheParametrageBelcroft::AjouterJeu(TOptionsWrapper* jeu) {
  if (!jeu) return;
  if (NonModal) possedes_.emplace_back(jeu);
  jeu->AffecterEditeur(std::make_shared<TEditeurOptionsFiche>(this));
  Jeux.push_back(jeu);
}

TOptionsWrapper* TFicheParametrageBelcroft::JeuCourant() const { return gestion_.Jeu; }

void TFicheParametrageBelcroft::FormShow(TComponent*) {
  TPlacementFenetre p;
  // The present bounds are the starting value; the window moves only when a stored placement is
  // found.
  p.normal = {Left(), Top(), Left() + Width(), Top() + Height()};
  if (RestaurerPositionFenetre("TFicheParametrageBelcroft", mpConcue, {}, "", EnvironnementEcran(), p))
    SetBounds(p.normal.gauche, p.normal.haut, p.normal.Largeur(), p.normal.Hauteur());
  ControleFiche<TPanel>(*this, "PanelChoix").SetVisible(Jeux.size() > 1);
  // Held in a local so that a `ComboOptionsChange` raised during the refill, which overwrites
  // `indexPrecedent_`, could not lose the choice. It is -1 at the first showing, which selects the
  // first set.
  const int precedent = indexPrecedent_;
  ComboOptions->Items().Clear();
  for (TOptionsWrapper* j : Jeux) ComboOptions->Items().Add(TexteBaseVersEcran(j->Nom()));
  ComboOptions->SetItemIndex(precedent >= 0 && precedent < static_cast<int>(Jeux.size()) ? precedent : 0);
  // Called directly so that loading the set does not depend on the index assignment raising the
  // event.
  ComboOptionsChange(ComboOptions);
}

void TFicheParametrageBelcroft::ComboOptionsChange(TComponent*) {
  const int i = ComboOptions->ItemIndex();
  indexPrecedent_ = i;
  // An index outside `Jeux`, as when there are no sets, leaves no current set; the other methods
  // test for that null.
  gestion_.Jeu = i >= 0 && i < static_cast<int>(Jeux.size()) ? Jeux[static_cast<size_t>(i)] : nullptr;
  if (gestion_.Jeu) gestion_.Jeu->Initialiser();
  FormResize(this);
  Redessiner();
}

void TFicheParametrageBelcroft::FormResize(TComponent*) {
  // Only spare room is shared out; columns are not narrowed here. With columns totalling 590, a
  // client width of 821 leaves 231 to distribute, "colProp" having the largest weight.
  const int32_t espace = ListeParam->ClientWidth() - ListeParam->CalculerLargeurTotale();
  if (espace <= 0) return;
  TPossede<TTableElargissementsColonnes> table(Creer<TTableElargissementsColonnes>());
  const uint32_t poids[] = {3, 2, 2, 2};
  for (int i = 0; i < 4; ++i) table->AjouterColonne(ColonnesOptions[i], poids[i], 0);
  table->Elargir(ListeParam, espace);
}

void TFicheParametrageBelcroft::Redessiner() {
  // The count comes first because the set may have changed, and with it the number of rows to
  // show.
  gestion_.CompterLignes();
  ActualiserLignesTexte(*ListeParam, gestion_);
}

// Does nothing in a modal window, where the caller applies the values after OK, as `BtnDemoClick`
// does; Cancel can then drop the edits.
void TFicheParametrageBelcroft::Ecrire() {
  if (NonModal && gestion_.Jeu) gestion_.Jeu->Appliquer();
}

void TFicheParametrageBelcroft::ModifierOption(int32_t indice) {
  // Also stops a click on the header, which arrives as -1.
  if (!gestion_.Jeu || indice < 0 || indice >= gestion_.Jeu->DonnerNombreOptions()) return;
  gestion_.Jeu->ModifierOption(indice, this);
  Ecrire();
  Redessiner();
}

void TFicheParametrageBelcroft::BtnValeursParDefautClick(TComponent*) {
  if (!gestion_.Jeu) return;
  // Resets the options of the set shown and leaves the other sets alone. The values are written
  // once, after the loop, not option by option.
  for (int32_t i = 0; i < gestion_.Jeu->DonnerNombreOptions(); ++i) gestion_.Jeu->RetablirValeurParDefaut(i);
  Ecrire();
  Redessiner();
}

void TFicheParametrageBelcroft::CmdValeurParDefautClick(TComponent*) {
  if (!gestion_.Jeu) return;
  // Both the selection and the rows it gives count from 1: a selected row 3 resets option 2.
  for (int32_t n = 1; n <= ListeParam->DonnerNombreLignesSelectionnees(); ++n)
    gestion_.Jeu->RetablirValeurParDefaut(ListeParam->DonnerLigneSelectionnee(n) - 1);
  Ecrire();
  Redessiner();
}

void TFicheParametrageBelcroft::BtnSaveClick(TComponent*) {
  if (gestion_.Jeu) gestion_.Jeu->Enregistrer();
}

void TFicheParametrageBelcroft::BCbsSkinButton1Click(TComponent*) {
  if (gestion_.Jeu) gestion_.Jeu->SupprimerFichier();
}

// Opens a second, modal editor over a local test set. It is opened without the example button, so
// examples cannot be nested, and the values are applied only after OK.
void TFicheParametrageBelcroft::BtnDemoClick(TComponent*) {
  TOptionsWrapperTest test;
  test.Initialiser();
  if (EditerOptions(test, "Jeux de tests", false) == mrOk) test.Appliquer();
}

// A modal window is closed by the button's `ModalResult`. The modeless one has it set to `mrNone`
// and must be closed here.
void TFicheParametrageBelcroft::BtnFermerClick(TComponent*) {
  if (NonModal) Close();
}

void TFicheParametrageBelcroft::FormClose(TComponent*, TCloseAction& Action) {
  // Read while the grid still exists, so that the next window opens with these widths.
  for (int i = 0; i < 4; ++i) LargeursColonnesOptions[i] = ListeParam->DonnerLargeurColonneParNom(ColonnesOptions[i]);
  // The key must be the one `FormShow` restores from.
  EnregistrerPositionFenetre("TFicheParametrageBelcroft", {false, {Left(), Top(), Left() + Width(), Top() + Height()}},
                             {}, "");
  // The modeless window frees itself and its sets. The modal one belongs to the `unique_ptr` of
  // `EditerOptions`, so asking for `caFree` there too would free it twice.
  if (NonModal) Action = caFree;
}

// Turns typed text into a row: the first option whose name is equal to or after it, ignoring case.
// With "alpha", "beta", "gamma", typing "b" gives 2 and "z" gives 4, one past the end. This suits
// names in ascending order; without a set the answer is -1.
int32_t TFicheParametrageBelcroft::ListeParamSurParseur(TLumCustomAbstractList*, const std::string& Texte) {
  if (!gestion_.Jeu) return -1;
  const std::string cherche = TexteEcranVersBase(Texte);
  const int32_t n = gestion_.Jeu->DonnerNombreOptions();
  for (int32_t i = 0; i < n; ++i)
    if (ComparerTextesSansCasse(gestion_.Jeu->DonnerNomOption(i), cherche) >= 0) return i + 1;
  return n + 1;
}

// Creates the window without showing it or giving it a set, so that each caller can first choose
// modal or modeless use.
TFicheParametrageBelcroft* CreerEditeurOptions(const std::string& Titre, bool AvecExemple) {
  auto* f = new TFicheParametrageBelcroft(&Application());
  f->SetCaption(Titre);
  ControleFiche<TButton>(*f, "BtnDemo").SetVisible(AvecExemple);
  return f;
}

TFicheParametrageBelcroft* OuvrirEditeurOptions(std::vector<std::unique_ptr<TOptionsWrapper>> jeux,
                                                const std::string& Titre, bool AvecExemple) {
  TFicheParametrageBelcroft* f = CreerEditeurOptions(Titre, AvecExemple);
  // Set before the sets are added, because `AjouterJeu` reads it to take ownership of the released
  // pointers.
  f->NonModal = true;
  for (auto& j : jeux) f->AjouterJeu(j.release());
  // Changes are already applied as they are made, so there is nothing to cancel and the remaining
  // button only closes.
  ControleFiche<TButton>(*f, "BtnAnnuler").SetVisible(false);
  auto& fermer = ControleFiche<TButton>(*f, "BtnFermer");
  fermer.SetCaption("Fermer");
  fermer.ModalResult = mrNone;
  f->Show();
  return f;
}

TModalResult EditerOptions(TOptionsWrapper& jeu, const std::string& Titre, bool AvecExemple) {
  std::unique_ptr<TFicheParametrageBelcroft> f(CreerEditeurOptions(Titre, AvecExemple));
  f->AjouterJeu(&jeu);
  const TModalResult r = f->ShowModal();
  // The set outlives the window, and its editor holds a plain pointer to that window; it is
  // detached before `f` is destroyed on return.
  jeu.AffecterEditeur(nullptr);
  return r;
}

void EnregistrerFicheParametrageBelcroft() {
  // Registers the same two tables the constructor builds from, so both stay in agreement.
  EnregistrerDescriptionFiche("FicheParametrageBelcroft", DescriptionParametrage, GestionnairesParametrage);
}

}  // namespace korvale
