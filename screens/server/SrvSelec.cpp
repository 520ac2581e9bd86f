/*
 * Runs a pick-one list window built from a description table and a table that ties handler names
 * to methods. The caller fills the list, then CalculTailleFenetre sets the height from the rows
 * and FormResize the width from the columns. A choice is confirmed by Valider or by the list's
 * modification event, and both paths meet in BoutonValiderClick, where Validation may refuse.
 * Losing the focus closes the window as a cancel unless a result was already set. The single
 * instance is reused, so FormHide and FormShow reset what one showing leaves behind.
 */
#include "screens/server/SrvSelec.h"

#include <algorithm>

#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {

bool CtrlEnfonceSelection = false;
TSrvFicheSelection* SrvFicheSelection = nullptr;
KORVALE_VARIABLE_SUIVIE(SrvFicheSelection);

namespace {

// The event values must match the keys of GestionnairesSelection, and the control names those the
// constructor looks up.
const TDescriptionFiche DescriptionSelection = {
    {"SrvFicheSelection", "TForm", "", Bornes(200, 150, 300, 300), {"", "S\xC3\xA9lectionner"}, {}, clNone, 0,
     {{"BorderStyle", "bsDialog"}, {"FormStyle", "fsStayOnTop"}},
     {{"OnShow", "FormShow"}, {"OnHide", "FormHide"}, {"OnResize", "FormResize"}, {"OnDeactivate", "FormDeactivate"}}},
    {"PanelBoutons", "TPanel", "", Aligner(alBottom, 33), {}, {}, clSilver, 0, {{"BevelOuter", "bvNone"}}},
    // The two buttons share the panel in halves.
    {"BoutonAnnuler", "TButton", "PanelBoutons", EmpilerLigne().Taille(TPlacement::Reste, TPlacement::Reste), {"", "Annuler"}, {},
     clNone, 0,
     {{"ModalResult", "mrCancel"}, {"Cancel", "True"}}, {{"OnClick", "BoutonAnnulerClick"}}},
    {"BoutonValider", "TButton", "PanelBoutons", EmpilerLigne().Taille(TPlacement::Reste, TPlacement::Reste), {"", "Valider"}, {},
     clNone, 0,
     {{"ModalResult", "mrOk"}}, {{"OnClick", "BoutonValiderClick"}}},
    {"SrvListeSelection", "TLumStringList", "", Aligner(alClient), {}, {}, clNone, 0,
     {{"ColCount", "2"}, {"FixedCols", "0"}, {"FixedRows", "0"}, {"DefaultRowHeight", "17"},
      {"LumOptions", "AvecModification"}, {"ScrollBars", "ssVertical"}},
     {{"OnClick", "SrvListeSelectionClick"}, {"OnKeyPress", "SrvListeSelectionKeyPress"},
      {"SurModification", "SrvListeSelectionSurModification"},
      {"SurRequeteModification", "SrvListeSelectionSurRequeteModification"},
      {"SurParseur", "SrvListeSelectionSurParseur"}}},
};
const TGestionnairesFiche GestionnairesSelection = {
    {"FormShow", &TSrvFicheSelection::FormShow},
    {"FormHide", &TSrvFicheSelection::FormHide},
    {"FormResize", &TSrvFicheSelection::FormResize},
    {"FormDeactivate", &TSrvFicheSelection::FormDeactivate},
    {"BoutonAnnulerClick", &TSrvFicheSelection::BoutonAnnulerClick},
    {"BoutonValiderClick", &TSrvFicheSelection::BoutonValiderClick},
    {"SrvListeSelectionClick", &TSrvFicheSelection::SrvListeSelectionClick},
    {"SrvListeSelectionKeyPress", &TSrvFicheSelection::SrvListeSelectionKeyPress},
    {"SrvListeSelectionSurModification", &TSrvFicheSelection::SrvListeSelectionSurModification},
    {"SrvListeSelectionSurRequeteModification", &TSrvFicheSelection::SrvListeSelectionSurRequeteModification},
    {"SrvListeSelectionSurParseur", &TSrvFicheSelection::SrvListeSelectionSurParseur},
};

}  // namespace

TSrvFicheSelection::TSrvFicheSelection(TComponent* AOwner) : TForm(AOwner) {
  // Creates the controls, so it has to come before the lookups by name below.
  ConstruireFiche(*this, DescriptionSelection, GestionnairesSelection);
  SrvListeSelection = &ControleFiche<TLumStringList>(*this, "SrvListeSelection");
  PanelBoutons = &ControleFiche<TPanel>(*this, "PanelBoutons");
  BoutonAnnuler = &ControleFiche<TButton>(*this, "BoutonAnnuler");
  BoutonValider = &ControleFiche<TButton>(*this, "BoutonValider");
}

void TSrvFicheSelection::FormShow(TComponent*) {
  SrvListeSelection->InvaliderListe();
  if (SrvListeSelection->CanFocus()) SrvListeSelection->SetFocus();
  if (SrvListeSelection->RowCount() > 0) SrvListeSelection->SelectionnerLigne({0, 0});
  BoutonValider->SetEnabled(true);
}

// The selection procedure belongs to one showing; dropped here, it cannot run for the next user of
// this shared window.
void TSrvFicheSelection::FormHide(TComponent*) { SrvListeSelection->SurSelection = nullptr; }

void TSrvFicheSelection::FormResize(TComponent*) {
  // The window as wide as the list's columns (and its scroll bar when the rows overflow); the
  // description places the list and the buttons, which share the panel in two halves as it resizes.
  if (Height() < 200) SetHeight(200);
  const TLumStringList& l = *SrvListeSelection;
  int32_t largeur = 0;
  for (int32_t c = 0; c < l.ColCount(); ++c) largeur += l.DonnerLargeurColonneGrille(c);
  // Each row takes one pixel more than its height: at the described 17, ten rows need 180 pixels,
  // and a smaller area adds the scroll bar's width.
  if (l.RowCount() * (l.DefaultRowHeight() + 1) > ClientHeight() - PanelBoutons->Height())
    largeur += GetSystemMetrics(SM_CXVSCROLL);
  const int32_t largeurFenetre = Width() - ClientWidth() + largeur;
  // Setting the width can raise OnResize again; the comparison stops that once the width fits.
  if (Width() != largeurFenetre) SetWidth(largeurFenetre);
}

void TSrvFicheSelection::FormDeactivate(TComponent*) {
  // GetKeyState gives a negative value while the key is down.
  CtrlEnfonceSelection = GetKeyState(VK_CONTROL) < 0;
  // Only an undecided window becomes a cancel: an mrOk set earlier survives the loss of focus.
  if (ModalResult == mrNone) ModalResult = mrCancel;
  if (Visible()) Hide();
}

void TSrvFicheSelection::BoutonAnnulerClick(TComponent*) {
  CtrlEnfonceSelection = false;
  Hide();
}

void TSrvFicheSelection::BoutonValiderClick(TComponent*) {
  CtrlEnfonceSelection = false;
  // A non-zero SansValidation skips the call to Validation altogether, and a missing procedure
  // counts as agreement.
  if (SansValidation || !Validation || Validation()) Hide();
}

void TSrvFicheSelection::SrvListeSelectionClick(TComponent*) {
  BoutonValider->SetEnabled(SrvListeSelection->DonnerNombreLignesSelectionnees() > 0);
}

void TSrvFicheSelection::SrvListeSelectionKeyPress(TComponent*, char32_t& Key) {
  // Enter moves the focus to Valider without confirming yet; a disabled button cannot take it.
  if (Key == U'\r' && BoutonValider->CanFocus()) BoutonValider->SetFocus();
}

void TSrvFicheSelection::SrvListeSelectionSurModification(TLumCustomAbstractList*) { BoutonValiderClick(this); }

bool TSrvFicheSelection::SrvListeSelectionSurRequeteModification(TLumCustomAbstractList*, TListCoord) {
  const bool actif = BoutonValider->Enabled();
  // Set before the window hides, so that FormDeactivate does not turn the choice into mrCancel.
  if (actif) ModalResult = mrOk;
  return actif;
}

int32_t TSrvFicheSelection::SrvListeSelectionSurParseur(TLumCustomAbstractList*, const std::string& Texte) {
  return Parseur ? Parseur(Texte) : -1;
}

void TSrvFicheSelection::CalculTailleFenetre() {
  const int32_t cadreY = GetSystemMetrics(SM_CYDLGFRAME), ecran = Screen().Height;
  const TLumStringList& l = *SrvListeSelection;
  const int32_t h = CaptionHeight() + (l.DefaultRowHeight() + 1) * l.RowCount() + PanelBoutons->Height() + 2 * cadreY + 8;
  // On a screen 900 high the limit is 600. With Top at 150, rows needing 250 give 250 and rows
  // needing 700 give 600; with Top at 400, 600 no longer fits and the height becomes 900 - 400 -
  // 10 = 490.
  const int32_t deuxTiers = ecran * 2 / 3;
  if (h < deuxTiers && Top() + h < ecran)
    SetHeight(h);
  else if (Top() + deuxTiers < ecran)
    SetHeight(deuxTiers);
  else
    SetHeight(ecran - Top() - 10 > 150 ? ecran - Top() - 10 : 90);
  // Also applies the minimum height: a short list computed at 120 ends at 200.
  FormResize(this);
}

void CreerFicheSelectionServeur() {
  CreerFicheMemorisee(SrvFicheSelection);
  DefinirFicheSelectionApplication(TVariableFiche::De(SrvFicheSelection));
}

void EnregistrerFicheSelectionServeur() {
  EnregistrerDescriptionFiche("SrvFicheSelection", DescriptionSelection, GestionnairesSelection);
}

}  // namespace korvale
