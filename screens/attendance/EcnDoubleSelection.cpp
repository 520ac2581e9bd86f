/*
 * Lets the user pick one follow-up action in a modal dialog holding up to two lists, the sendings
 * and the responses. ChoisirActionSuivi makes the form, Preparer fills, preselects and sizes it,
 * the selection handlers keep the two lists exclusive, and ActionChoisie turns the selected row
 * back into an action number. The element vectors behind the lists are the shared state: drawing,
 * sizing and the final answer read them. Action 0 stands for "none", while 0xFFFFFFFF is passed to
 * ask for no preselected row. The column setup and the icon drawing are free functions that work
 * on the list or canvas they are given.
 */
#include "screens/attendance/EcnDoubleSelection.h"

#include <algorithm>
#include <tuple>

#include "domain/schoollife/KorActionDeSuivi.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/text/Traduction.h"
#include "screens/general/ImagesFenetrePrincipale.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "users/DroitsSession.h"

namespace korvale {

// Still points to the last dialog after it closes, because that form is only queued for release;
// the next ChoisirActionSuivi deletes it if it is still queued.
TFicheDoubleSelection* FicheDoubleSelection = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheDoubleSelection);

namespace {

// Must match the DefaultRowHeight text in DsListe, since the heights of the lists and of the form
// are computed from this constant.
constexpr int32_t kDsHauteurLigne = 19;
constexpr int32_t kDsLargeurIcone = 50, kDsLargeurLibelle = 150;
const TColor kDsGrisPredefini = TColor(14803425);

// The 16 here and the 18 of DsTitre make up the 34 that Dimensionner adds around a list and the 18
// + 16 that PlacerFiche counts; change them together.
TLigneFiche DsBande(const char* nom, const char* parent, const char* gestionnaire) {
  return {nom, "TPanel", parent, Empiler().Taille(TPlacement::Reste, 16), {"", "Modifier"}, {}, clNone, 0,
          {{"BevelOuter", "bvNone"}, {"Alignment", "taLeftJustify"}}, {{"OnClick", gestionnaire}}};
}
TLigneFiche DsTitre(const char* nom, const char* parent, const char* cle, const char* texte) {
  return {nom, "TPanel", parent, Empiler().Taille(TPlacement::Reste, 18), {cle, texte}, TPoliceFiche(8, fsBold), clNone,
          0, {{"BevelOuter", "bvNone"}}};
}
TLigneFiche DsListe(const char* nom, const char* parent, const char* selection) {
  return {nom, "TLumStringList", parent, Empiler().Taille(TPlacement::Reste, 0), {}, {}, clNone, 0,
          {{"FixedCols", "0"}, {"FixedRows", "0"}, {"DefaultRowHeight", "19"}, {"ScrollBars", "ssVertical"},
           {"Options", "goFixedHorzLine, goHorzLine, goThumbTracking"}, {"LumOptions", "AvecModification"}},
          {{"SurSelection", selection}}};
}

// The names are the keys for ControleFiche and for the handler table, so a renamed control or
// handler must change there too. The 198 of each list panel is its height for 8 rows; Dimensionner
// replaces it, and the lists' 0, once the elements are known.
const TDescriptionFiche DescriptionDoubleSelection = {
    {"FicheDoubleSelection", "TForm", "", Calculer("PlacerFicheDoubleSelection", 0, 0, 230, 470),
     {"", "S\xC3\xA9lectionner"}, TPoliceFiche(8, 0, "Arial"), clNone, 0, {{"BorderStyle", "bsDialog"}}},
    // The generic dialog's options: no kind of this program shows them.
    {"PanelCheckBox", "TPanel", "", Empiler().Taille(TPlacement::Reste, 68), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
    {"CheckBoxExtrait", "TCheckBox", "PanelCheckBox", Empiler(0, 4).Taille(TPlacement::Reste, 17),
     {"", "Uniquement les extraits"}},
    {"RBClasses", "TRadioButton", "PanelCheckBox", Empiler(0, 4).Taille(TPlacement::Reste, 17), {"KorConstClasses", "Classes"}},
    {"RBGroupes", "TRadioButton", "PanelCheckBox", Empiler(0, 4).Taille(TPlacement::Reste, 17), {"KorConstGroupes", "Groupes"}},
    {"CheckBoxTousLesProfs", "TCheckBox", "PanelCheckBox", Empiler(0, 4).Taille(TPlacement::Reste, 17),
     {"EcnDoubleSelectionTousLesProfs", "Tous les professeurs"}},
    {"PanelListe1", "TPanel", "", Empiler().Taille(TPlacement::Reste, 198), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    DsTitre("PanelTitreListe1", "PanelListe1", "EcnDoubleSelectionEnvois", "Envois"),
    DsListe("ListeDoubleSelection", "PanelListe1", "ListeDoubleSelectionSurSelection"),
    DsBande("PanelNouveau", "PanelListe1", "PanelNouveauClick"),
    {"PanelListe2", "TPanel", "", Empiler().Taille(TPlacement::Reste, 198), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    DsBande("PanelNouveau2", "PanelListe2", "PanelNouveau2Click"),
    DsListe("ListeDoubleSelection2", "PanelListe2", "ListeDoubleSelection2SurSelection"),
    DsTitre("PanelTitreListe2", "PanelListe2", "EcnDoubleSelectionReceptions", "R\xC3\xA9" "ceptions"),
    {"PanelBoutons", "TPanel", "", Empiler(4).Taille(TPlacement::Reste, 33), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"BoutonAnnuler", "TButton", "PanelBoutons", Repartir(0, 25), {"KorConstAnnuler", "Annuler"}, {}, clNone, 0,
     {{"ModalResult", "mrCancel"}, {"Cancel", "True"}}},
    {"BoutonValider", "TButton", "PanelBoutons", Repartir(0, 25), {"KorConstValider", "Valider"}, {}, clNone, 0,
     {{"ModalResult", "mrOk"}}},
};

const TGestionnairesFiche& GestionnairesDoubleSelection() {
  using F = TFicheDoubleSelection;
  static const TGestionnairesFiche gestionnaires = {
      {"ListeDoubleSelectionSurSelection", &F::ListeDoubleSelectionSurSelection},
      {"ListeDoubleSelection2SurSelection", &F::ListeDoubleSelection2SurSelection},
      {"PanelNouveauClick", &F::PanelNouveauClick},
      {"PanelNouveau2Click", &F::PanelNouveau2Click},
      PlaceurFenetre<F>("PlacerFicheDoubleSelection", [](F& f) { return f.PlacerFiche(); }),
  };
  return gestionnaires;
}

// The element of a data row (from 1), none outside.
const TElementActionSuivi* DsElement(const std::vector<TElementActionSuivi>& elements, int32_t ligne) {
  // The test for 1 comes before the cast, which would turn a negative row into a huge index. With
  // 3 elements, row 3 gives index 2, while rows 0 and 4 give null.
  return ligne >= 1 && size_t(ligne) <= elements.size() ? &elements[size_t(ligne) - 1] : nullptr;
}

}  // namespace

void DessinerIconeActionDeSuivi(TCanvas& canvas, const TRect& r, uint32_t action) {
  TTableDomaine& t = TableActionDeSuivi();
  // Nothing is drawn for "none", while the table is not open, or for an action that is no longer
  // in it.
  if (action == 0 || t.Xi() == nullptr || !t.Existe(action)) return;
  TIconeActionDeSuivi icone = TIconeActionDeSuivi::Vide;
  std::string code;
  // The icon and the code are read from the current record, so both are copied out while
  // SurReference has the action current; the drawing below then no longer depends on the table's
  // position.
  t.SurReference(action, [&] {
    icone = DonnerIconeActionDeSuivi();
    code = ActionDeSuiviCourante().Code.Lire();
    return true;
  });
  const int32_t x = (r.Left + r.Right - CoteImageFenetrePrincipale) / 2, y = (r.Top + r.Bottom - CoteImageFenetrePrincipale) / 2;
  // Each default action has its picture; an action of the school's own shows its code.
  switch (icone) {
    case TIconeActionDeSuivi::Vide: return;
    case TIconeActionDeSuivi::Telephone: DessinerImageFenetrePrincipale(canvas, x, y, TImageFenetrePrincipale::Telephone); return;
    case TIconeActionDeSuivi::Courrier: DessinerImageFenetrePrincipale(canvas, x, y, TImageFenetrePrincipale::Courrier); return;
    case TIconeActionDeSuivi::Fax: DessinerImageFenetrePrincipale(canvas, x, y, TImageFenetrePrincipale::Fax); return;
    case TIconeActionDeSuivi::Mail: DessinerImageFenetrePrincipale(canvas, x, y, TImageFenetrePrincipale::Mail); return;
    case TIconeActionDeSuivi::Entretien: DessinerImageFenetrePrincipale(canvas, x, y, TImageFenetrePrincipale::Entretien); return;
    case TIconeActionDeSuivi::SMS: DessinerImageFenetrePrincipale(canvas, x, y, TImageFenetrePrincipale::SMS); return;
    case TIconeActionDeSuivi::Code: {
      TRect c = r;
      DessinerTexteCellule(canvas, c, 2, 2, TexteBaseVersEcran(code), DT_CENTER | DT_SINGLELINE);
    }
  }
}

TFicheDoubleSelection::TFicheDoubleSelection(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionDoubleSelection, GestionnairesDoubleSelection());
  PanelListe1 = &ControleFiche<TPanel>(*this, "PanelListe1");
  PanelListe2 = &ControleFiche<TPanel>(*this, "PanelListe2");
  ListeDoubleSelection = &ControleFiche<TLumStringList>(*this, "ListeDoubleSelection");
  ListeDoubleSelection2 = &ControleFiche<TLumStringList>(*this, "ListeDoubleSelection2");
  BoutonValider = &ControleFiche<TButton>(*this, "BoutonValider");
  BoutonAnnuler = &ControleFiche<TButton>(*this, "BoutonAnnuler");
}

// The cell painters keep a reference to `elements`, not a copy: the vector must outlive the
// columns, and a change to it shows at the next redraw. Calling this again after such a change is
// still needed to set the number of rows.
void DeclarerColonnesActionsSuivi(TLumStringList& liste, const std::vector<TElementActionSuivi>& elements, bool reponses,
                                  const char* cleAucune, const char* aucune, TEditeurColonne valider) {
  // Remplir runs again after the actions are edited; without this the two columns would be added a
  // second time.
  liste.SupprimerColonnes();
  // A predefined action and "none" on grey.
  const auto fond = [&elements](TLumStringList* l, int32_t row, TRect& r, TListLumDrawState etat) -> const TElementActionSuivi* {
    // Converts a grid row to a data row counted from 1: with no fixed row, grid row 0 is element
    // 1; with one fixed row, grid row 1 is.
    const TElementActionSuivi* e = DsElement(elements, row - l->FixedRows() + 1);
    if (e == nullptr) return nullptr;
    bool predefinie = e->Numero == 0;
    // Number 0 has no record to look up and counts as predefined. For the others the test reads
    // the current record, so it runs inside SurReference; the comma expression stores its result
    // and answers true whatever it is.
    if (!predefinie) TableActionDeSuivi().SurReference(e->Numero, [&] { return predefinie = EstActionDeSuiviParDefaut(), true; });
    // A selected row is left alone so that the grey does not cover its highlight.
    if (predefinie && !(etat & gdSelected)) {
      l->Canvas().Brush.Color = kDsGrisPredefini;
      l->Canvas().FillRect(r);
    }
    return e;
  };
  liste.AjouterColonne("1", kDsLargeurIcone, nullptr, nullptr,
                       [fond](TLumStringList* l, int32_t, int32_t row, TRect& r, TListLumDrawState etat) {
                         // The background goes first, as filling it afterwards would cover the
                         // icon.
                         if (const TElementActionSuivi* e = fond(l, row, r, etat)) DessinerIconeActionDeSuivi(l->Canvas(), r, e->Numero);
                       },
                       valider, "");
  const std::string texteAucune = TraduireCleOuDefaut(cleAucune, aucune);
  liste.AjouterColonne("2", kDsLargeurLibelle, nullptr, nullptr,
                       [fond, reponses, texteAucune](TLumStringList* l, int32_t, int32_t row, TRect& r, TListLumDrawState etat) {
                         const TElementActionSuivi* e = fond(l, row, r, etat);
                         if (e == nullptr) return;
                         // The responses in blue.
                         if (reponses && !(etat & gdSelected)) l->Canvas().Font.Color = clBlue;
                         // The "none" label comes from the translation captured when the columns
                         // were declared, not from the element's own text.
                         const std::string texte = e->Numero == 0 ? texteAucune : e->Texte;
                         DessinerTexteCellule(l->Canvas(), r, 2, 2, TexteBaseVersEcran(texte), DT_LEFT | DT_SINGLELINE);
                       },
                       valider, "");
  liste.DefinirNombreLignes(int32_t(elements.size()), 1, 0);
}

void TFicheDoubleSelection::Remplir() {
  // A direction that is not offered gets an empty vector, so its hidden list has no row that could
  // be selected or returned.
  Elements1 = avecEnvoi_ ? ListerActionsSuivi(true, false) : std::vector<TElementActionSuivi>{};
  // "none" only when the response alone is chosen.
  Elements2 = avecReception_ ? ListerActionsSuivi(false, !avecEnvoi_) : std::vector<TElementActionSuivi>{};
  // Either column validates the dialog (a double click on the row).
  const TEditeurColonne valider = [this](TLumStringList*, int32_t, int32_t, TypeToucheDeValidation&, bool& continuer) {
    continuer = false;
    if (BoutonValider->Enabled()) ModalResult = mrOk;
  };
  DeclarerColonnesActionsSuivi(*ListeDoubleSelection, Elements1, false, "EcnDoubleSelectionAucune", "Aucune", valider);
  DeclarerColonnesActionsSuivi(*ListeDoubleSelection2, Elements2, true, "EcnDoubleSelectionAucune", "Aucune", valider);
}

void TFicheDoubleSelection::Dimensionner() {
  // Each list 8 to 12 rows high, as wide as its columns and a scroll bar.
  for (auto [panel, liste, elements] : {std::tuple{PanelListe1, ListeDoubleSelection, &Elements1},
                                        std::tuple{PanelListe2, ListeDoubleSelection2, &Elements2}}) {
    // For 8 rows this is 8 * (19 + 1) + 4 = 164, the 1 being added to each row's height, and the
    // panel below becomes 164 + 34 = 198.
    const int32_t hauteur = LignesAfficheesDoubleSelection(int32_t(elements->size())) * (kDsHauteurLigne + 1) + 4;
    DefinirTailleEmpilee(*this, *liste, TPlacement::Reste, hauteur);
    DefinirTailleEmpilee(*this, *panel, TPlacement::Reste, hauteur + 34);
  }
  // Comes after both sizes are set, so that the controls are laid out with the new heights.
  ReplacerControles(*this);
}

// Computes the form's bounds for the layout, under the name given in the description. The frame is
// the outer size less the client size, and only visible panels count: with both lists at 8 rows
// the height is 37 + 2 * 198 = 433 plus the frame, and the width 224 plus the frame. The row
// formula must stay the one of Dimensionner.
TRect TFicheDoubleSelection::PlacerFiche() {
  const int32_t cadreX = Width() - ClientWidth(), cadreY = Height() - ClientHeight();
  const int32_t largeur = kDsLargeurIcone + kDsLargeurLibelle + 2 + 18 + 4 + cadreX;
  int32_t hauteur = cadreY + 37;
  for (auto [panel, elements] : {std::pair{PanelListe1, &Elements1}, std::pair{PanelListe2, &Elements2}})
    if (panel->Visible()) hauteur += 18 + 16 + LignesAfficheesDoubleSelection(int32_t(elements->size())) * (kDsHauteurLigne + 1) + 4;
  const TPoint p = PlacerDialogueSuivi(Rectangle, largeur, hauteur, TRect{0, 0, Screen().Width, Screen().Height});
  return Bounds(p.X, p.Y, largeur, hauteur);
}

// Sets the dialog up from scratch, and is run again after the actions are edited, which is why the
// two flags are kept. Visibility is set before the sizing because PlacerFiche skips hidden panels.
void TFicheDoubleSelection::Preparer(bool avecEnvoi, bool avecReception, uint32_t action) {
  avecEnvoi_ = avecEnvoi;
  avecReception_ = avecReception;
  PanelListe1->SetVisible(avecEnvoi);
  PanelListe2->SetVisible(avecReception);
  const bool avecNouveau = !EstModeProfesseur();
  ControleFiche<TPanel>(*this, "PanelNouveau").SetVisible(avecNouveau);
  ControleFiche<TPanel>(*this, "PanelNouveau2").SetVisible(avecNouveau);
  Remplir();
  // Action 0 is matched in the second list only, the one that can offer "none". Once a row is
  // selected, `action` is overwritten so that the same number met later, for instance in the other
  // list, does not select a second row. Rows count from 1, so element index 2 selects row 3.
  for (auto [liste, elements] : {std::pair{ListeDoubleSelection, &Elements1}, std::pair{ListeDoubleSelection2, &Elements2}})
    for (size_t i = 0; i < elements->size(); ++i)
      if ((*elements)[i].Numero == action && (action != 0 || liste == ListeDoubleSelection2)) {
        liste->AjouterLigneSelectionnee(int32_t(i + 1));
        action = 0xFFFFFFFFu;  // one row only
      }
  // Without a preselected row, Valider stays disabled until the user picks one.
  BoutonValider->SetEnabled(ListeDoubleSelection->DonnerNombreLignesSelectionnees() != 0 ||
                            ListeDoubleSelection2->DonnerNombreLignesSelectionnees() != 0);
  Dimensionner();
}

// Answers true with `action` at 0 when "none" is picked, so a caller must tell that from no choice
// by the result, not by the number. Without a selected row, `action` is left untouched.
bool TFicheDoubleSelection::ActionChoisie(uint32_t& action) const {
  if (const TElementActionSuivi* e = DsElement(Elements1, ListeDoubleSelection->DonnerLigneSelectionnee(1))) {
    action = e->Numero;
    return true;
  }
  if (const TElementActionSuivi* e = DsElement(Elements2, ListeDoubleSelection2->DonnerLigneSelectionnee(1))) {
    action = e->Numero;
    return true;
  }
  return false;
}

void TFicheDoubleSelection::Selectionner(TLumStringList& liste, TLumStringList& autre) {
  // The other list is emptied only when both hold a selection. Should emptying it raise its own
  // selection event, the nested call finds that list empty and clears nothing, so the new pick
  // survives.
  if (liste.DonnerNombreLignesSelectionnees() != 0 && autre.DonnerNombreLignesSelectionnees() != 0) {
    autre.ViderSelection();
    autre.InvaliderListe();
  }
  const bool choisie = liste.DonnerNombreLignesSelectionnees() != 0 || autre.DonnerNombreLignesSelectionnees() != 0;
  BoutonValider->SetEnabled(choisie);
  // Makes Enter validate once there is something to validate.
  if (choisie) BoutonValider->SetDefault(true);
}

void TFicheDoubleSelection::ListeDoubleSelectionSurSelection(TLumCustomAbstractList*) {
  Selectionner(*ListeDoubleSelection, *ListeDoubleSelection2);
}

void TFicheDoubleSelection::ListeDoubleSelection2SurSelection(TLumCustomAbstractList*) {
  Selectionner(*ListeDoubleSelection2, *ListeDoubleSelection);
}

void TFicheDoubleSelection::PanelNouveauClick(TComponent*) {
  // When the editing answers false, the lists and the current selection stay as they are.
  // Otherwise both lists are rebuilt with nothing preselected, and the user has to pick again.
  if (!ModifierActionsDeSuivi(true)) return;
  Preparer(avecEnvoi_, avecReception_, 0xFFFFFFFFu);
}

void TFicheDoubleSelection::PanelNouveau2Click(TComponent*) {
  if (!ModifierActionsDeSuivi(false)) return;
  Preparer(avecEnvoi_, avecReception_, 0xFFFFFFFFu);
}

// `action` is both input and output: on entry the row to preselect, on return the choice, written
// only when the dialog is validated with a row selected.
bool ChoisirActionSuivi(TControl* controle, bool avecEnvoi, bool avecReception, uint32_t& action) {
  // A form left queued by an earlier call is taken out of the queue before it is deleted, so that
  // the queue cannot release it a second time.
  if (RetirerFicheALiberer(FicheDoubleSelection)) delete FicheDoubleSelection;
  FicheDoubleSelection = new TFicheDoubleSelection(&Application());
  TFicheDoubleSelection& f = *FicheDoubleSelection;
  f.SetCaption("Actions");
  if (controle != nullptr) {
    const TPoint coin = controle->ClientToScreen({0, 0});
    // Set before Preparer, whose layout reads it. A control whose corner is at screen position
    // 100, 50 gives a rectangle starting at 325, 50 with the control's own size.
    f.Rectangle = Bounds(coin.X + 225, coin.Y, controle->Width(), controle->Height());
  }
  f.Preparer(avecEnvoi, avecReception, action);
  // The choice is read before the form is queued, as it comes from the form's lists; on a cancel
  // the second test is not run.
  const bool valide = f.ShowModal() == mrOk && f.ActionChoisie(action);
  AjouterFicheALiberer(&f, FicheDoubleSelection);
  return valide;
}

void EnregistrerFicheDoubleSelection() {
  EnregistrerDescriptionFiche("FicheDoubleSelection", DescriptionDoubleSelection, GestionnairesDoubleSelection());
}

}  // namespace korvale
