/*
 * Shows a `TFicheCorrespondanceSequence` controller as a list of sequences beside a grid of time
 * places, on which the user drags to mark a range. Choosing a line of the list selects it in the
 * controller; the mouse events on the grid are then turned into row numbers and passed on, and the
 * painters read the marks back. List lines count from 1, with 0 for no selection, while grid rows
 * count from 0, and both are shifted by the fixed title row. Drags repaint just the grid until the
 * button is released, when `Actualiser` refreshes both lists.
 */
#include "exchange/bases/windows/EcnCorrespondanceSequence.h"

#include <algorithm>

#include "exchange/bases/windows/EcnBaseGEP1.h"
#include "foundation/text/ChaineUnicode.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

namespace {

// Must stay above the description, which reads it during static initialisation: within one file,
// constants are initialised in the order they are written.
const TLigneFiche::TPaires SansBiseauSequence = {{"BevelOuter", "bvNone"}};

// For the controller's Windows-1252 texts. The form title in the description below is already
// UTF-8 and must not go through it.
std::string Utf8Sequence(const std::string& texte) { return PageDeCodeVersUTF8(texte, 1252); }

// The Cancel button has no handler: its `ModalResult` property is enough to close the form. The
// grid takes the three mouse events separately because a drag needs its start, its path and its
// end.
const TDescriptionFiche DescriptionCorrespondanceSequence = {
    {"FicheCorrespondanceSequence", "TForm", "", Bornes(0, 0, 700, 540), {"", "Correspondance des s\xC3\xA9quences"}},
    {"PanelBoutons", "TLumPanel", "", Aligner(alBottom, 41), {}, {}, clNone, 0, SansBiseauSequence},
    {"BtnValider", "TButton", "PanelBoutons", BoutonBarre(), {"", "Valider"}, {}, clNone, 0, {},
     {{"OnClick", "BtnValiderClick"}}},
    {"BtnAnnuler", "TButton", "PanelBoutons", BoutonBarre(), {"", "Annuler"}, {}, clNone, 0,
     {{"ModalResult", "mrCancel"}}},
    {"PanelListe", "TLumPanel", "", Aligner(alLeft, 428), {}, {}, clNone, 0, SansBiseauSequence},
    {"LabelTitre", "TLabel", "PanelListe", Aligner(alTop, 24), {}, {10, fsBold}},
    {"PanelExplication", "TLumPanel", "PanelListe", Aligner(alBottom, 84), {}, {}, clNone, 0, SansBiseauSequence},
    {"Label1", "TLabel", "PanelExplication", Bornes(6, 4, 416, 36), {}, {}, clNone, 0, {{"WordWrap", "True"}}},
    {"Label2", "TLabel", "PanelExplication", Bornes(6, 42, 416, 36), {}, {}, clNone, 0, {{"WordWrap", "True"}}},
    {"ListeSequence", "TLumStringList", "PanelListe", Aligner(alClient), {}, {}, clNone, 0,
     {{"FixedCols", "0"}, {"FixedRows", "1"}, {"RowCount", "1"}, {"DefaultRowHeight", "20"},
      {"ScrollBars", "ssVertical"}},
     {{"SurSelection", "ListeSequenceSurSelection"}}},
    {"GrilleSequence", "TLumStringList", "", Aligner(alClient), {}, {}, clNone, 0,
     {{"FixedCols", "0"}, {"FixedRows", "1"}, {"RowCount", "1"}, {"DefaultRowHeight", "18"},
      {"ScrollBars", "ssVertical"}},
     {{"OnMouseDown", "GrilleSequenceSurGrilleMouseDown"},
      {"OnMouseMove", "GrilleSequenceSurGrilleMouseMove"},
      {"OnMouseUp", "GrilleSequenceSurGrilleMouseUp"}}},
};

// Names are matched as text with the description's events, so a handler renamed on one side must
// be renamed on the other.
const TGestionnairesFiche GestionnairesCorrespondanceSequence = {
    {"ListeSequenceSurSelection", &TFormCorrespondanceSequence::ListeSequenceSurSelection},
    {"GrilleSequenceSurGrilleMouseDown", &TFormCorrespondanceSequence::GrilleSequenceSurGrilleMouseDown},
    {"GrilleSequenceSurGrilleMouseMove", &TFormCorrespondanceSequence::GrilleSequenceSurGrilleMouseMove},
    {"GrilleSequenceSurGrilleMouseUp", &TFormCorrespondanceSequence::GrilleSequenceSurGrilleMouseUp},
    {"BtnValiderClick", &TFormCorrespondanceSequence::BtnValiderClick},
};

}  // namespace

// The controller is held by reference and must outlive the form. The controls are created first,
// because the following lines find them by name.
TFormCorrespondanceSequence::TFormCorrespondanceSequence(TComponent* AOwner, TFicheCorrespondanceSequence& fiche)
    : TForm(AOwner), Fiche(fiche) {
  ConstruireFiche(*this, DescriptionCorrespondanceSequence, GestionnairesCorrespondanceSequence);
  ListeSequence = &ControleFiche<TLumStringList>(*this, "ListeSequence");
  GrilleSequence = &ControleFiche<TLumStringList>(*this, "GrilleSequence");
  // Four texts are used, in order: window title, list title, then the two explanations. The first
  // replaces the caption given in the description.
  const auto& textes = Fiche.Textes();
  SetCaption(Utf8Sequence(textes[0]));
  ControleFiche<TLabel>(*this, "LabelTitre").SetCaption(Utf8Sequence(textes[1]));
  ControleFiche<TLabel>(*this, "Label1").SetCaption(Utf8Sequence(textes[2]));
  ControleFiche<TLabel>(*this, "Label2").SetCaption(Utf8Sequence(textes[3]));

  // The list: code, GEP times, label, range marked.
  const std::array<std::string, 4> titres = TFicheCorrespondanceSequence::Titres();
  // The widths add up to 410, which leaves 18 of the panel's 428 pixels.
  const int32_t largeurs[4] = {40, 110, 150, 110};
  ListeSequence->SupprimerColonnes();
  // Each title is converted once and captured by value, since the painter outlives the local
  // `titres`.
  for (int32_t c = 0; c < 4; ++c)
    ListeSequence->AjouterColonne(
        std::to_string(c + 1), largeurs[c],
        [titre = Utf8Sequence(titres[size_t(c)])](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
          DessinerTitreListeImport(liste, r, titre);
        },
        nullptr,
        [this, c](TLumStringList* liste, int32_t, int32_t row, TRect& r, TListLumDrawState) {
          const int32_t ligne = row - liste->FixedRows() + 1;
          TCanvas& canvas = liste->Canvas();
          // Both colours are set at each draw because the canvas still carries those of the
          // previous cell.
          const bool choisie = ligne == Fiche.LigneSelectionnee();
          canvas.Brush.Color = choisie ? clHighlight : clWhite;
          canvas.Font.Color = choisie ? clHighlightText : clBlack;
          DessinerTexteCellule(canvas, r, 3, 2, Utf8Sequence(Fiche.Ligne(ligne)[size_t(c)]), DT_SINGLELINE | DT_LEFT);
        },
        nullptr, Utf8Sequence(titres[size_t(c)]));

  // The grid: the places' start times, then the cells, green where marked.
  GrilleSequence->SupprimerColonnes();
  // Here rows count from 0: with one fixed row, list row 1 asks for the title of row 0.
  GrilleSequence->AjouterColonne(
      "Heure", 60, [](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) { DessinerTitreListeImport(liste, r, ""); },
      nullptr,
      [this](TLumStringList* liste, int32_t, int32_t row, TRect& r, TListLumDrawState) {
        TCanvas& canvas = liste->Canvas();
        canvas.Brush.Color = clBtnFace;
        canvas.Font.Color = clBlack;
        DessinerTexteCellule(canvas, r, 3, 1, Utf8Sequence(Fiche.TitreRangee(row - liste->FixedRows())), DT_SINGLELINE | DT_LEFT);
      },
      nullptr, "");
  GrilleSequence->AjouterColonne(
      "Plage", 190, [](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) { DessinerTitreListeImport(liste, r, ""); },
      nullptr,
      [this](TLumStringList* liste, int32_t, int32_t row, TRect& r, TListLumDrawState) {
        TCanvas& canvas = liste->Canvas();
        // The grid has a single column of places, which the controller knows as column 0, although
        // it is the second column on screen.
        canvas.Brush.Color = Fiche.EstCelluleMarquee(0, row - liste->FixedRows()) ? clGreen : clWhite;
        canvas.FillRect(r);
      },
      nullptr, "");
  Actualiser();
}

// Counts come from the controller plus the title row. The hand cursor appears when a line is
// selected.
void TFormCorrespondanceSequence::Actualiser() {
  ListeSequence->SetRowCount(Fiche.NombreLignes() + ListeSequence->FixedRows());
  GrilleSequence->SetRowCount(Fiche.NombreRangees() + GrilleSequence->FixedRows());
  GrilleSequence->Cursor = Fiche.LigneSelectionnee() != 0 ? crHandPoint : crDefault;
  ListeSequence->Invalidate();
  GrilleSequence->Invalidate();
}

// Gives the controller's row under the mouse, or -1 over the title row or outside the rows.
// Callers must test for -1 before passing it on.
int32_t TFormCorrespondanceSequence::RangeeSous(int32_t X, int32_t Y) const {
  int32_t col = -1, row = -1;
  GrilleSequence->DonnerCelluleSouris(X, Y, col, row);
  const int32_t rangee = row - GrilleSequence->FixedRows();
  return rangee >= 0 && rangee < Fiche.NombreRangees() ? rangee : -1;
}

void TFormCorrespondanceSequence::ListeSequenceSurSelection(TLumCustomAbstractList*) {
  const int32_t ligne = ListeSequence->Courant().Y - ListeSequence->FixedRows() + 1;
  // A current row outside the lines, such as the title row, becomes 0 and clears the selection.
  Fiche.Selectionner(ligne >= 1 && ligne <= Fiche.NombreLignes() ? ligne : 0);
  Actualiser();
}

void TFormCorrespondanceSequence::GrilleSequenceSurGrilleMouseDown(TComponent*, TMouseButton Button, TShiftState,
                                                                    int32_t X, int32_t Y) {
  const int32_t rangee = RangeeSous(X, Y);
  if (Button != mbLeft || rangee < 0) return;
  Fiche.SourisEnfoncee(0, rangee);
  // A repaint is enough here, since pressing the button does not change the number of rows shown.
  GrilleSequence->Invalidate();
}

void TFormCorrespondanceSequence::GrilleSequenceSurGrilleMouseMove(TComponent*, TShiftState, int32_t X, int32_t Y) {
  const int32_t rangee = RangeeSous(X, Y);
  // Outside the rows the drag keeps its last position; leaving the grid does not end it.
  if (!Fiche.EnGlissement() || rangee < 0) return;
  Fiche.SourisDeplacee(0, rangee);
  GrilleSequence->Invalidate();
}

void TFormCorrespondanceSequence::GrilleSequenceSurGrilleMouseUp(TComponent*, TMouseButton Button, TShiftState,
                                                                  int32_t X, int32_t Y) {
  // Does not test the row, unlike the press: a drag under way has to be ended wherever the button
  // is released.
  if (Button != mbLeft || !Fiche.EnGlissement()) return;
  // Released below the last row or above the first: the nearest row.
  int32_t rangee = RangeeSous(X, Y);
  // The top of the first data row decides. With 10 rows, a release above it gives row 0, and one
  // with no row under it elsewhere gives row 9.
  if (rangee < 0) rangee = Y < GrilleSequence->DonnerRectCellule(1, GrilleSequence->FixedRows()).Top ? 0 : Fiche.NombreRangees() - 1;
  Fiche.SourisRelachee(0, rangee);
  // A full refresh this time, because the list shows the marked range as well.
  Actualiser();
}

void TFormCorrespondanceSequence::BtnValiderClick(TComponent*) {
  // A result other than 1 leaves the form open with the controller's current state.
  if (Fiche.Valider() == 1) ModalResult = mrOk;
  Actualiser();
}

void InstallerFicheCorrespondanceSequence() {
  EnregistrerDescriptionFiche("FicheCorrespondanceSequence", DescriptionCorrespondanceSequence,
                              GestionnairesCorrespondanceSequence);
  // The caller receives 1 for a validated form and 2 for any other way of closing. The form is
  // built for each call and destroyed on return.
  ServicesCorrespondanceSequence().Executer.Installer("EcnCorrespondanceSequence", [](TFicheCorrespondanceSequence& fiche) {
    TFormCorrespondanceSequence forme(nullptr, fiche);
    return forme.ShowModal() == mrOk ? int32_t(1) : int32_t(2);
  });
}

}  // namespace korvale
