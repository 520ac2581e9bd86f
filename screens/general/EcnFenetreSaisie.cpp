/*
 * Runs a modal window around one in-place entry of minutes and hands the result back through the
 * caller's value. `SaisirHeure` and `SaisirDureeFenetre` differ only in the limit they pass to
 * `Saisir`, which builds the form from the description table, gives it limit, value and texts,
 * then shows it. The first activation opens the entry by itself and a click on the panel opens it
 * again. The form edits its own `Valeur`, so the caller's variable changes only when the window
 * closes with `mrOk`.
 */
#include "screens/general/EcnFenetreSaisie.h"

#include <cmath>

#include "foundation/system/CustomTime.h"
#include "foundation/text/ChaineUnicode.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/entry/LumEdit.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

TFicheFenetreSaisie* FicheFenetreSaisie = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheFenetreSaisie);

namespace {
constexpr int32_t MINUTES_PAR_JOUR = 1440;

// The designed client area is 205 x 124: the button bar at the bottom, the text and the box
// stacked above it, so a longer text (the caller's) pushes the box down rather than under it.
const TDescriptionFiche DescriptionFenetreSaisie = {
    {"FicheFenetreSaisie", "TForm", "", Bornes(0, 0, 221, 163), {"", "Fen\xC3\xAAtre de saisie"}, {}, clNone, 0,
     {{"BorderStyle", "bsDialog"}, {"BorderIcons", "biSystemMenu"}, {"Position", "poScreenCenter"},
      {"ClientWidth", "205"}, {"ClientHeight", "124"}},
     {{"OnActivate", "FormActivate"}}},
    {"PanelApportService", "TPanel", "", Aligner(alBottom, 41), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"BtnValider", "TButton", "PanelApportService", BoutonBarre(), {"KorConstValider", "Valider"}, {}, clNone, 0,
     {{"ModalResult", "mrOk"}}},
    {"BtnAnnuler", "TButton", "PanelApportService", BoutonBarre(), {"KorConstAnnuler", "Annuler"}, {}, clNone, 0,
     {{"ModalResult", "mrCancel"}}},
    {"PanelPrincipal", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"LabelAffecter", "TLabel", "PanelPrincipal", Empiler(8, 8).Taille(TPlacement::Reste, 0),
     {"", "Veuillez entrer l'heure et les minutes"}, {}, clNone, 0, {{"AutoSize", "False"}, {"WordWrap", "True"}}},
    {"PanelApport", "TPanel", "PanelPrincipal", Empiler(6).Taille(100, 30).Centrer(), {}, {}, clWhite, 0,
     {{"BevelOuter", "bvLowered"}, {"Alignment", "taCenter"}}, {{"OnClick", "PanelApportClick"}}},
};

const TGestionnairesFiche& GestionnairesFenetreSaisie() {
  // The keys must match the handler names in the description's event lists, which is how "OnClick"
  // of `PanelApport` reaches `PanelApportClick`.
  static const TGestionnairesFiche gestionnaires = {
      {"FormActivate", &TFicheFenetreSaisie::FormActivate},
      {"PanelApportClick", &TFicheFenetreSaisie::PanelApportClick},
  };
  return gestionnaires;
}
}  // namespace

void EnregistrerFicheFenetreSaisie() {
  EnregistrerDescriptionFiche("FicheFenetreSaisie", DescriptionFenetreSaisie, GestionnairesFenetreSaisie());
}

TFicheFenetreSaisie::TFicheFenetreSaisie(TComponent* AOwner) : TForm(AOwner) {
  // The controls exist only after this call, so the lookups by name below have to follow it.
  ConstruireFiche(*this, DescriptionFenetreSaisie, GestionnairesFenetreSaisie());
  LabelAffecter = &ControleFiche<TLabel>(*this, "LabelAffecter");
  LabelAffecter->Alignment = taCenter;
  PanelApport = &ControleFiche<TPanel>(*this, "PanelApport");
  BtnValider = &ControleFiche<TButton>(*this, "BtnValider");
  BtnAnnuler = &ControleFiche<TButton>(*this, "BtnAnnuler");
  ReplacerControles(*this);
  AfficherValeur();
}

int32_t TFicheFenetreSaisie::Minutes() const {
  // Rounded, not truncated: 500 minutes are stored as 500 / 1440, and the product may come back a
  // hair under 500, which truncation would turn into 499.
  return static_cast<int32_t>(std::nearbyint(Valeur * MINUTES_PAR_JOUR));
}

void TFicheFenetreSaisie::AfficherValeur() { PanelApport->SetCaption(TCustomTime::MinutesVersTexte(Minutes())); }

bool TFicheFenetreSaisie::SaisirSurPanneau() {
  // While the entry is open, Escape belongs to it and the window cannot be validated.
  BtnValider->SetEnabled(false);
  BtnAnnuler->Cancel = false;
  int32_t minutes = Minutes();
  const bool saisie = SaisirDuree(PanelApport, PanelApport->ClientRect(), true, false, 0, 0, MinutesMaximum, minutes);
  // Both buttons are restored before the result is tested, so an abandoned entry also leaves a
  // window that can be validated or cancelled.
  BtnValider->SetEnabled(true);
  BtnAnnuler->Cancel = true;
  if (!saisie) return false;
  Valeur = double(minutes) / MINUTES_PAR_JOUR;
  AfficherValeur();
  if (Visible()) BtnValider->SetFocus();
  return true;
}

void TFicheFenetreSaisie::FormActivate() {
  // A window is activated again each time it regains the focus. The flag is set before the entry
  // opens, so an activation during the entry cannot open a second one.
  if (activee_) return;
  activee_ = true;
  SaisirSurPanneau();
}

void TFicheFenetreSaisie::PanelApportClick() { SaisirSurPanneau(); }

namespace {
int32_t Saisir(TDateTime& valeur, const std::string& titre, const std::string& libelle, int32_t maximum) {
  // Deleted here only if it was still waiting in the release list, which it leaves at the same
  // time, so it is freed once.
  if (RetirerFicheALiberer(FicheFenetreSaisie)) delete FicheFenetreSaisie;
  FicheFenetreSaisie = new TFicheFenetreSaisie(&Application());
  TFicheFenetreSaisie* fiche = FicheFenetreSaisie;
  // Limit and value must be in place before `ShowModal`, because the first activation opens the
  // entry with them. The constructor has shown the value 0, hence the new display.
  fiche->MinutesMaximum = maximum;
  fiche->Valeur = valeur;
  fiche->AfficherValeur();
  fiche->SetCaption(TexteBaseVersEcran(titre));
  fiche->LabelAffecter->SetCaption(TexteBaseVersEcran(libelle));
  ReplacerControles(*fiche);   // the caller's text may take another line
  const int32_t resultat = fiche->ShowModal();
  if (resultat == mrOk) valeur = fiche->Valeur;
  AjouterFicheALiberer(fiche, FicheFenetreSaisie);
  return resultat;
}
}  // namespace

int32_t SaisirHeure(TDateTime& valeur, const std::string& titre, const std::string& libelle) {
  // 1439 minutes is 23h59; 1440 would already be midnight of the next day.
  return Saisir(valeur, titre, libelle, MINUTES_PAR_JOUR - 1);
}

int32_t SaisirDureeFenetre(TDateTime& valeur, const std::string& titre, const std::string& libelle) {
  return Saisir(valeur, titre, libelle, 30000000);
}

}  // namespace korvale
