/*
 * Opens a modal window to type a memo and gives the text back only when it is validated.
 * SaisirMemo sets the opening point, fills the controls, has them placed again and shows the
 * window; the form's handlers deal with Enter and Escape and remember the size. That size, the
 * opening point and the pointer to the open window are shared by the whole process, so the code
 * counts on one memo window at a time.
 */
#include "screens/orientation/SaisirMemoCorrecteur.h"

#include "screens/general/KorAffPreference.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Orthographe.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/forms/ConstructeurFiches.h"
#include "users/DroitsSession.h"

namespace korvale {

// Starting size, replaced each time the window is hidden and used again by the next opening.
int32_t LargeurMemo = 539, HauteurMemo = 155;

namespace {

TFicheSaisirMemoCorrecteur* FicheOuverte = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheOuverte);
// The point the window opens at; (0, 0): centred on the screen by its position property.
TPoint CoinMemo{};

// Handlers and the placement routine are given by name; those names must match the entries of
// GestionnairesSaisirMemo.
const TDescriptionFiche DescriptionSaisirMemo = {
    {"FicheSaisirMemoCorrecteur", "TForm", "", Calculer("PlacerFenetreMemo", 0, 0, 539, 155), {"SaisirMemoTitre", "M\xC3\xA9mo"}, {}, clNone, 0,
     {{"BorderStyle", "bsSizeable"}, {"Position", "poScreenCenter"}},
     {{"OnHide", "FormHide"}}},
    {"CorrecteurOrthographique", "TCorrecteurOrthographique", "", {}},
    // The memo comes first in the tab order: it has the focus when the window opens.
    {"PanelTitreEtMemo", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}, {"BorderWidth", "8"}}},
    {"LabelMemo", "TLabel", "PanelTitreEtMemo", Aligner(alTop, 18), {"SaisirMemoMemo", "M\xC3\xA9mo :"}},
    {"MemoTexte", "TMemoOrthographe", "PanelTitreEtMemo", Aligner(alClient), {}, {}, clWhite, 0,
     {{"WantReturns", "True"}}, {{"OnKeyDown", "MemoTexteKeyDown"}, {"OnKeyPress", "MemoTexteKeyPress"}}},
    {"PanelBoutons", "TPanel", "", Aligner(alBottom, 41), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"BtnValider", "TButton", "PanelBoutons", BoutonBarre(), {"SaisirMemoValider", "Valider"}, {}, clNone, 0,
     {{"ModalResult", "mrOk"}}},
    {"BtnAnnule", "TButton", "PanelBoutons", BoutonBarre(), {"SaisirMemoAnnuler", "Annuler"}, {}, clNone, 0,
     {{"ModalResult", "mrCancel"}}},
};

const TGestionnairesFiche& GestionnairesSaisirMemo() {
  using F = TFicheSaisirMemoCorrecteur;
  static const TGestionnairesFiche gestionnaires = {
      {"FormHide", &F::FormHide},
      // The window at the point asked (else where it stands), with the size it had when last hidden.
      PlaceurFenetre<F>("PlacerFenetreMemo",
                      [](F& f) {
                        // One coordinate other than 0 is enough: (0, 40) is a real point and opens
                        // at the left edge, while (0, 0) keeps the form's own position.
                        const bool auPoint = CoinMemo.X != 0 || CoinMemo.Y != 0;
                        return Bounds(auPoint ? CoinMemo.X : f.Left(), auPoint ? CoinMemo.Y : f.Top(), LargeurMemo,
                                      HauteurMemo);
                      }),
      {"MemoTexteKeyDown", &F::MemoTexteKeyDown},
      {"MemoTexteKeyPress", &F::MemoTexteKeyPress},
  };
  return gestionnaires;
}

}  // namespace

TFicheSaisirMemoCorrecteur::TFicheSaisirMemoCorrecteur(TComponent* AOwner) : TForm(AOwner) {
  // The controls exist only after this call, so the lookups by name must follow it.
  ConstruireFiche(*this, DescriptionSaisirMemo, GestionnairesSaisirMemo());
  LabelMemo = &ControleFiche<TLabel>(*this, "LabelMemo");
  MemoTexte = &ControleFiche<TMemoOrthographe>(*this, "MemoTexte");
  BtnValider = &ControleFiche<TButton>(*this, "BtnValider");
  BtnAnnule = &ControleFiche<TButton>(*this, "BtnAnnule");
  Correcteur = &ControleFiche<TCorrecteurOrthographique>(*this, "CorrecteurOrthographique");
  MemoTexte->SetText("");
  // The checker only for a user with the right; live as the user's preference says.
  if (AvecDroitCorrecteurOrthographique()) {
    MemoTexte->SetCorrecteur(Correcteur);
    MemoTexte->SetLiveSpelling(ReglagesPreferences().CorrectionAutomatique);
  }
}

// Runs on cancel as well as on validation, so a resized window keeps its size either way.
void TFicheSaisirMemoCorrecteur::FormHide(TComponent*) {
  LargeurMemo = Width();
  HauteurMemo = Height();
}

// Enter alone validates; Shift+Enter is left to the memo, which takes it as a line break.
// `valide_` tells the key press handler, called after this one for the same key, to drop the
// character too.
void TFicheSaisirMemoCorrecteur::MemoTexteKeyDown(TComponent*, uint16_t& Key, TShiftState Shift) {
  if (Key == VK_RETURN && (Shift & ssShift) == 0) {
    Key = 0;
    valide_ = true;
    ModalResult = mrOk;
  } else if (Key == VK_ESCAPE) {
    Key = 0;
    ModalResult = mrCancel;
  }
}

void TFicheSaisirMemoCorrecteur::MemoTexteKeyPress(TComponent*, char32_t& Key) {
  // The Enter that validates breaks no line.
  if (Key == U'\r' && valide_) Key = 0;
}

TFicheSaisirMemoCorrecteur* FicheSaisirMemoOuverte() { return FicheOuverte; }

bool SaisirMemo(const std::string& titre, int32_t x, int32_t y, int32_t /*largeur*/, std::string& texte,
                int32_t longueurMax) {
  // The remembered size stands in for the width the caller gives.
  TFicheSaisirMemoCorrecteur fiche(&Application());
  // Set on every call, since the value of the last opening would otherwise remain, and before
  // ReplacerControles, so that the placement can use it.
  CoinMemo = {x, y};
  // With the screen-centred position left on, the point asked for would not be kept.
  if (x != 0 || y != 0) fiche.Position = poDesigned;
  fiche.LabelMemo->SetCaption(titre);
  fiche.MemoTexte->SetText(texte);
  fiche.MemoTexte->MaxLength = longueurMax;
  ReplacerControles(fiche);
  FicheOuverte = &fiche;
  const TModalResult resultat = fiche.ShowModal();
  // Cleared as soon as the modal loop ends: `fiche` is a local object, and the pointer would
  // outlive it.
  FicheOuverte = nullptr;
  // Any other result leaves the caller's `texte` as it was.
  if (resultat != mrOk) return false;
  texte = fiche.MemoTexte->Text();
  return true;
}

// Registers the same description and handlers that the constructor uses, so a change to either
// serves both.
void EnregistrerFicheSaisirMemoCorrecteur() {
  EnregistrerDescriptionFiche("FicheSaisirMemoCorrecteur", DescriptionSaisirMemo, GestionnairesSaisirMemo());
}

}  // namespace korvale
