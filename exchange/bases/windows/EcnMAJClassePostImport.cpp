/*
 * Builds the window that shows class changes after an import and passes the user's actions to the
 * controller it holds by reference. Two constant tables describe the controls and bind handler
 * names to methods; the constructor builds the form from them, then adds the list's columns. The
 * cell painters read the controller at each paint, so a handler changes the controller first and
 * then calls `Actualiser` to resize and repaint. Closing depends on one flag, set once the
 * controller has accepted the validation.
 */
#include "exchange/bases/windows/EcnMAJClassePostImport.h"

#include <string>

#include "exchange/bases/windows/EcnBaseGEP1.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

namespace {

const TLigneFiche::TPaires SansBiseauChangements = {{"BevelOuter", "bvNone"}};

// These widths serve three places that must agree: the form's width, the columns and the span of a
// heading's name. With 30, 150 and 240 the form is 30 + 150 + 2 * 240 + 40 = 700 wide.
constexpr int32_t kLargeurCocheChangement = 30, kLargeurEleveChangement = 150, kLargeurEntite = 240;

// The controller's texts and the translations are in code page 1252 while the controls take UTF-8,
// so each text goes through here once on its way to the screen.
std::string Utf8Changement(const std::string& texte) { return PageDeCodeVersUTF8(texte, 1252); }
std::string TexteChangement(const char* cle, const char* defaut) {
  return Utf8Changement(TraduireCleOuDefaut(cle, defaut));
}

// The third field names the parent, empty for a control placed directly on the form. The panels
// take the bottom 41 and the top 70, and the list fills what is left. Labels without a caption
// here get theirs from the constructor.
const TDescriptionFiche DescriptionMAJClassePostImport = {
    {"FicheMAJClassePostImport", "TForm", "", Bornes(0, 0, kLargeurCocheChangement + kLargeurEleveChangement + 2 * kLargeurEntite + 40, 480),
     {}, {}, clNone, 0, {}, {{"OnCloseQuery", "FormCloseQuery"}}},
    {"PanelBoutons", "TLumPanel", "", Aligner(alBottom, 41), {}, {}, clNone, 0, SansBiseauChangements},
    {"BtnValider", "TButton", "PanelBoutons", BoutonBarre(), {"", "Valider"}, {}, clNone, 0, {},
     {{"OnClick", "BtnValiderClick"}}},
    {"PanelTextes", "TLumPanel", "", Aligner(alTop, 70), {}, {}, clNone, 0, SansBiseauChangements},
    {"Label1", "TLabel", "PanelTextes", Bornes(8, 4, 600, 20), {}, {10, fsBold}},
    {"Label2", "TLabel", "PanelTextes", Bornes(8, 26, 600, 18), {}},
    {"BtnToutSelectionner", "TButton", "PanelTextes", Bornes(8, 46, 160, 22), {}, {}, clNone, 0, {},
     {{"OnClick", "BtnToutSelectionnerClick"}}},
    {"CBExtraire", "TCheckBox", "PanelTextes", Bornes(330, 48, 280, 17), {}, {}, clNone, 0, {{"Enabled", "False"}},
     {{"OnClick", "CBExtraireClick"}}},
    {"ListeEleves", "TLumStringList", "", Aligner(alClient), {}, {}, clNone, 0,
     {{"FixedCols", "0"}, {"FixedRows", "1"}, {"RowCount", "1"}, {"DefaultRowHeight", "19"}, {"ScrollBars", "ssVertical"}},
     {{"OnMouseUp", "ListeElevesMouseUp"}}},
};

// The keys must match the handler names in the description above, and the method signatures must
// suit the events they are bound to.
const TGestionnairesFiche GestionnairesMAJClassePostImport = {
    {"ListeElevesMouseUp", &TFormMAJClassePostImport::ListeElevesMouseUp},
    {"BtnToutSelectionnerClick", &TFormMAJClassePostImport::BtnToutSelectionnerClick},
    {"CBExtraireClick", &TFormMAJClassePostImport::CBExtraireClick},
    {"BtnValiderClick", &TFormMAJClassePostImport::BtnValiderClick},
    {"FormCloseQuery", &TFormMAJClassePostImport::FormCloseQuery},
};

}  // namespace

// The controller is kept by reference, so it has to outlive the form. The controls exist once
// `ConstruireFiche` has run, which is why every lookup by name comes after it.
TFormMAJClassePostImport::TFormMAJClassePostImport(TComponent* AOwner, TFicheMAJClassePostImport& fiche)
    : TForm(AOwner), Fiche(fiche) {
  ConstruireFiche(*this, DescriptionMAJClassePostImport, GestionnairesMAJClassePostImport);
  ListeEleves = &ControleFiche<TLumStringList>(*this, "ListeEleves");
  SetCaption(Utf8Changement(Fiche.Titre()));
  ControleFiche<TLabel>(*this, "Label1").SetCaption(Utf8Changement(Fiche.Label1()));
  ControleFiche<TLabel>(*this, "Label2").SetCaption(Utf8Changement(Fiche.Label2()));
  ControleFiche<TCheckBox>(*this, "CBExtraire")
      .SetCaption(TexteChangement("EcnMAJClassePostImportExtraire", "Extraire les \xE9l\xE8ves concern\xE9s"));

  const char* const titres[4][2] = {
      {"", ""},
      {"EcnMAJClassePostImportEleves", "\xC9l\xE8ves"},
      {"EcnMAJClassePostImportSortiesTitre", "Quitte"},
      {"EcnMAJClassePostImportEntreesTitre", "Rejoint"}};
  const int32_t largeurs[4] = {kLargeurCocheChangement, kLargeurEleveChangement, kLargeurEntite, kLargeurEntite};
  ListeEleves->SupprimerColonnes();
  // The columns are named "3", "0", "1", "2" from left to right: the tick column comes first but
  // is called "3". `ListeElevesMouseUp` recognises it by that name, so the two must change
  // together.
  for (int32_t c = 0; c < 4; ++c) {
    const std::string titre = c == 0 ? std::string() : TexteChangement(titres[c][0], titres[c][1]);
    ListeEleves->AjouterColonne(
        c == 0 ? "3" : std::to_string(c - 1), largeurs[c],
        [titre](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
          DessinerTitreListeImport(liste, r, titre, 10);
        },
        nullptr,
        [this, c](TLumStringList* liste, int32_t, int32_t row, TRect& r, TListLumDrawState) {
          const TFicheMAJClassePostImport::TLigneAffichee l = Fiche.Ligne(row - liste->FixedRows() + 1);
          TCanvas& canvas = liste->Canvas();
          if (c == 0) {
            canvas.Brush.Color = clWhite;
            canvas.FillRect(r);
            // The cell is already painted white at this point, so a change line shows no box; the
            // frame and tick belong to headings.
            if (!l.Entete) return;
            canvas.Brush.Color = clGray;
            canvas.FrameRect(r);
            if (l.Selectionne) DessinerCocheAssistant(canvas, r);
            return;
          }
          if (l.Entete) {
            // The student's name runs across the student columns, bold white on grey.
            canvas.Brush.Color = clGray;
            canvas.FillRect(r);
            // The other columns contribute only their grey background to a heading; the name is
            // drawn once, from column 1, in a rectangle 150 + 2 * 240 = 630 wide.
            if (c != 1) return;
            canvas.Font.Style = fsBold;
            canvas.Font.SetSize(9);
            canvas.Font.Color = clWhite;
            TRect travers = r;
            travers.Right = r.Left + kLargeurEleveChangement + 2 * kLargeurEntite;
            DessinerTexteCellule(canvas, travers, 3, 2, Utf8Changement(l.Cellules[0]), DT_SINGLELINE | DT_LEFT);
            // The bold style is put back because the same canvas paints the cells that follow, and
            // the change lines below set their colours but not their style.
            canvas.Font.Style = 0;
            return;
          }
          canvas.Brush.Color = clWhite;
          canvas.Font.Color = clBlack;
          // On a change line the student column stays empty, column 2 shows `Cellules[1]` and
          // column 3 `Cellules[2]`; `Cellules[0]` is the heading's name.
          DessinerTexteCellule(canvas, r, 3, 2, c == 1 ? std::string() : Utf8Changement(l.Cellules[size_t(c - 1)]),
                               DT_SINGLELINE | DT_LEFT);
        },
        nullptr, titre);
  }
  Actualiser();
}

void TFormMAJClassePostImport::Actualiser() {
  ControleFiche<TButton>(*this, "BtnToutSelectionner").SetCaption(Utf8Changement(Fiche.TexteToutSelectionner()));
  // The title row counts as a row, so 5 lines need a row count of 6. The count is set before the
  // repaint so that the new lines are included.
  ListeEleves->SetRowCount(Fiche.NombreLignes() + ListeEleves->FixedRows());
  ListeEleves->Invalidate();
}

void TFormMAJClassePostImport::ListeElevesMouseUp(TComponent*, TMouseButton Button, TShiftState, int32_t X, int32_t Y) {
  if (Button != mbLeft) return;
  int32_t col = -1, row = -1;
  ListeEleves->DonnerCelluleSouris(X, Y, col, row);
  std::string nom;
  // Positions are counted from 1 here, hence `col + 1`. Looking up the name rather than the index
  // ties the test to the column itself.
  ListeEleves->DonnerNomColonneAPosition(col + 1, nom);
  const int32_t ligne = row - ListeEleves->FixedRows() + 1;
  if (nom != "3" || ligne < 1 || !Fiche.Ligne(ligne).Entete) return;
  Fiche.BasculerSelection(ligne);
  // The box is described as disabled; the first selection made here or through the select-all
  // button enables it, and it stays enabled afterwards.
  ControleFiche<TCheckBox>(*this, "CBExtraire").SetEnabled(true);
  Actualiser();
}

void TFormMAJClassePostImport::BtnToutSelectionnerClick(TComponent*) {
  Fiche.ToutSelectionner();
  ControleFiche<TCheckBox>(*this, "CBExtraire").SetEnabled(true);
  Actualiser();
}

void TFormMAJClassePostImport::CBExtraireClick(TComponent*) {
  Fiche.Extraire = ControleFiche<TCheckBox>(*this, "CBExtraire").Checked();
}

void TFormMAJClassePostImport::BtnValiderClick(TComponent*) {
  // Any result other than 1 leaves the window open with its selection as it was shown.
  if (Fiche.Valider() != 1) return;
  // Set before `ModalResult`, because `FormCloseQuery` refuses to close while this flag is false.
  valide_ = true;
  ModalResult = mrOk;
}

void TFormMAJClassePostImport::FormCloseQuery(TComponent*, bool& CanClose) { CanClose = valide_; }

void InstallerFicheMAJClassePostImport() {
  EnregistrerDescriptionFiche("FicheMAJClassePostImport", DescriptionMAJClassePostImport,
                              GestionnairesMAJClassePostImport);
  // The form lives on the stack for the length of the modal run. The caller receives 1 when it
  // closed with `mrOk`, otherwise 2.
  ServicesChangementsClasse().Executer.Installer("EcnMAJClassePostImport", [](TFicheMAJClassePostImport& fiche) {
    TFormMAJClassePostImport forme(nullptr, fiche);
    return forme.ShowModal() == mrOk ? int32_t(1) : int32_t(2);
  });
}

}  // namespace korvale
