/*
 * Builds the settings window of the automatic import from two static tables, one describing the
 * controls and one binding handler names to methods. The constructor copies the settings held by
 * the edition object into the controls; after that the handlers pass the user's choices to that
 * object, and `Actualiser` derives enabled states, colours and values from it again.
 * `miseEnPlace_` stops the handlers from taking changes made by the code for choices of the user.
 * The edition ends with `Valider` or with `Annuler`, and `FormClose` calls the latter unless
 * `valide_` is set. A pointer to the window shown last lets the periodic check know that the
 * settings are open.
 */
#include "exchange/bases/windows/FicheImportAutoLum.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "exchange/bases/FichierAppreciations.h"
#include "exchange/bases/lum/ImportAutomatiqueLum.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/ModulesRessources.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/Dialogs.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/LumPanel.h"
#include "ui/dialogs/VclDlgs.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {

namespace {

constexpr int32_t kImportAutoLargeur = 440, kImportAutoHauteur = 300;
// The check box is as wide as its caption: the planning product's is the longer one.
constexpr int32_t kImportAutoLargeurCaseLum = 260, kImportAutoLargeurCaseQV = 333;
// The time panel's text while its radio button is not the chosen one.
constexpr TColor kImportAutoGrisClair = TColor(14803425);

// The window shown last (showing while visible).
TFicheImportAutoLum* FicheImportAutoLumMontree = nullptr;

// Built once, at the first call, and shared by every window. The number after the colour is the
// control's Tag: the radio buttons carry 1, 2 and 3, which the constructor compares with the
// stored `Mode` and `RBFrequenceDActivationClick` hands to the edition, so they must stay equal to
// the mode values.
const TDescriptionFiche& DescriptionImportAutoLum() {
  static const TDescriptionFiche description = {
      {"FicheImportAutoLum", "TForm", "", Bornes(0, 0, kImportAutoLargeur, kImportAutoHauteur),
       {"EcnImportAutoLumTitre", "Mise \xC3\xA0 jour automatique"}, {}, clNone, 0,
       {{"BorderStyle", "bsDialog"}, {"Position", "poScreenCenter"}},
       {{"OnShow", "FormShow"}, {"OnClose", "FormClose"}}},
      {"LabelMessage", "TLabel", "", Bornes(12, 10, kImportAutoLargeur - 24, 34), {}, {}, clNone, 0,
       {{"AutoSize", "False"}, {"WordWrap", "True"}}},
      {"CBActivationImportAuto", "TCheckBox", "",
       Calculer("PlacerCaseActivation", 12, 52, kImportAutoLargeurCaseLum, 20), {}, {}, clNone, 0, {},
       {{"OnClick", "CBActivationImportAutoClick"}}},
      {"LabelRepertoire", "TLabel", "", Bornes(32, 82, 300, 17),
       {"EcnImportAutoLumRepertoire", "R\xC3\xA9pertoire des fichiers export\xC3\xA9s :"}},
      {"PanelRepertoire", "TLumPanel", "", Bornes(32, 102, 290, 24), {}, {}, clWhite, 0,
       {{"BevelOuter", "bvLowered"}, {"Alignment", "taLeftJustify"}, {"ShowHint", "True"}}},
      {"BtnParcourir", "TButton", "", Bornes(kImportAutoLargeur - 112, 101, 92, 25),
       {"KorConstParcourir", "Parcourir..."}, {}, clNone, 0, {}, {{"OnClick", "BtnParcourirClick"}}},
      {"RBHeureFixe", "TRadioButton", "", Bornes(32, 142, 160, 20),
       {"EcnImportAutoLumAHeureFixe", "Tous les jours \xC3\xA0"}, {}, clNone, 1, {},
       {{"OnClick", "RBFrequenceDActivationClick"}}},
      {"PanelHeureImport", "TLumPanel", "", Bornes(200, 140, 64, 24), {}, {}, clWhite, 0,
       {{"BevelOuter", "bvLowered"}}, {{"OnClick", "PanelHeureImportClick"}}},
      {"RBFrequenceFixe", "TRadioButton", "", Bornes(32, 174, 160, 20),
       {"EcnImportAutoLumToutesLes", "Toutes les"}, {}, clNone, 2, {},
       {{"OnClick", "RBFrequenceDActivationClick"}}},
      {"CBFrequence", "TComboBox", "", Bornes(200, 172, 110, 24), {}, {}, clNone, 0,
       {{"Style", "csDropDownList"}, {"DropDownCount", "12"}}, {{"OnChange", "CBFrequenceChange"}}},
      {"RBPermanence", "TRadioButton", "", Bornes(32, 206, 250, 20),
       {"EcnImportAutoLumToutesLes5Minutes", "Toutes les 5 minutes"}, {}, clNone, 3, {},
       {{"OnClick", "RBFrequenceDActivationClick"}}},
      {"PanelBoutons", "TPanel", "", Aligner(alBottom, 41), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
      {"BtnValider", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstValider", "Valider"}, {}, clNone, 0,
       {{"ModalResult", "mrOk"}}, {{"OnClick", "BtnValiderClick"}}},
      {"BtnAnnuler", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstAnnuler", "Annuler"}, {}, clNone, 0,
       {{"ModalResult", "mrCancel"}}, {{"OnClick", "BtnAnnulerClick"}}},
  };
  return description;
}

// The names here must match the strings of the description exactly, since the builder joins the
// two by name. `PlacerCaseActivation` answers no event: it computes the rectangle of the check box
// that the description declares with `Calculer`.
const TGestionnairesFiche& GestionnairesImportAutoLum() {
  using F = TFicheImportAutoLum;
  static const TGestionnairesFiche gestionnaires = {
      {"CBActivationImportAutoClick", &F::CBActivationImportAutoClick},
      {"RBFrequenceDActivationClick", &F::RBFrequenceDActivationClick},
      {"CBFrequenceChange", &F::CBFrequenceChange},
      {"PanelHeureImportClick", &F::PanelHeureImportClick},
      {"BtnParcourirClick", &F::BtnParcourirClick},
      {"BtnValiderClick", &F::BtnValiderClick},
      {"BtnAnnulerClick", &F::BtnAnnulerClick},
      {"FormShow", &F::FormShow},
      {"FormClose", &F::FormClose},
      {"PlacerCaseActivation", &F::PlacerCaseActivation},
  };
  return gestionnaires;
}

// "hh:nn" of a time of day.
std::string TexteHeureImportAuto(TDateTime heure) {
  // Both parts are padded to two digits, so five past nine gives "09:05": five characters and the
  // terminator, within the eight bytes.
  const THeureDecodee h = DecoderHeure(heure);
  char texte[8];
  std::snprintf(texte, sizeof texte, "%02d:%02d", int(h.Heure % 24), int(h.Minute % 60));
  return texte;
}

// The font is changed in place, so the control keeps its size and style and only the colour
// differs.
void ColorerImportAuto(TControl& controle, TColor couleur) {
  controle.ChangeFont([couleur](TFont& f) { f.Color = couleur; });
}

}  // namespace

TFicheImportAutoLum::TFicheImportAutoLum(TComponent* owner, bool estLum)
    : TForm(owner), edition_(std::make_unique<TEditionImportAutoLum>(estLum)) {
  // The controls must exist before anything else, because `ControleFiche` finds them by name.
  // `miseEnPlace_` is already true here through its initial value in the class.
  ConstruireFiche(*this, DescriptionImportAutoLum(), GestionnairesImportAutoLum());
  // These two captions depend on the product, so they are set here and not in the description,
  // which both products share.
  ControleFiche<TLabel>(*this, "LabelMessage")
      .SetCaption(estLum ? DialogsTexte("EcnImportAutoLumMessageTitre",
                                        "Mise \xC3\xA0 jour automatique de la base \xC3\xA0 partir des fichiers "
                                        "export\xC3\xA9s par LUM.")
                         : DialogsTexte("EcnImportAutomatiqueMessageTitreQV",
                                        "Mise \xC3\xA0 jour automatique de la base \xC3\xA0 partir des fichiers "
                                        "export\xC3\xA9s par Quorvantis."));
  ControleFiche<TCheckBox>(*this, "CBActivationImportAuto")
      .SetCaption(estLum ? DialogsTexte("EcnImportAutoLumCBActiver", "Activer l'import automatique depuis LUM")
                         : DialogsTexte("EcnImportAutomatiqueCBActiverQV",
                                        "Activer l'import automatique depuis Quorvantis"));
  TComboBox& frequence = ControleFiche<TComboBox>(*this, "CBFrequence");
  frequence.Items().Add(DialogsTexte("EcnImportAutoLum1Heure", "1 heure"));
  const std::string heures = DialogsTexte("EcnImportAutoHeures", "heures");
  // The position in the list is the number of hours less one: "1 heure" is at 0 and "12 heures" at
  // 11. `Actualiser` relies on this to select the entry.
  for (int32_t n = 2; n <= 12; ++n) frequence.Items().Add(std::to_string(n) + " " + heures);

  const TParametresImportAutomatique& p = edition_->Parametres();
  ControleFiche<TCheckBox>(*this, "CBActivationImportAuto").SetChecked(edition_->EstActive());
  // The button whose Tag equals the stored mode is checked; with a mode that matches no Tag, this
  // loop checks none of them.
  for (const char* nom : {"RBHeureFixe", "RBFrequenceFixe", "RBPermanence"}) {
    TRadioButton& bouton = ControleFiche<TRadioButton>(*this, nom);
    if (bouton.Tag == p.Mode) bouton.SetChecked(true);
  }
  const std::string dossier = edition_->DossierAffiche();
  // The path is also the hint, so that a folder too long for the 290 pixels of the panel can still
  // be read in full.
  TLumPanel& panneau = ControleFiche<TLumPanel>(*this, "PanelRepertoire");
  panneau.SetCaption(dossier);
  panneau.Hint = dossier;
  ReplacerControles(*this);
  Actualiser();
  // Cleared last: while it was true, a click or change event raised by the calls above could not
  // alter the settings.
  miseEnPlace_ = false;
}

TFicheImportAutoLum::~TFicheImportAutoLum() {
  // Another window may have been shown since and taken the pointer, so it is cleared only when it
  // still designates this one. Left as it was, it would make `EstFicheImportAutoLumOuverte` read a
  // destroyed window.
  if (FicheImportAutoLumMontree == this) FicheImportAutoLumMontree = nullptr;
}

// Only the width is computed, 260 or 333 pixels according to the product; the position and the
// height stay those of the description.
TRect TFicheImportAutoLum::PlacerCaseActivation() {
  const TCheckBox& caseActivation = ControleFiche<TCheckBox>(*this, "CBActivationImportAuto");
  return Bounds(caseActivation.Left(), caseActivation.Top(),
                edition_->EstLum() ? kImportAutoLargeurCaseLum : kImportAutoLargeurCaseQV, caseActivation.Height());
}

// The check box governs everything: unticked, it disables the folder, the time, the list and the
// radio buttons. When it is ticked, the time panel and the list also need their own mode, so at
// most one of them is enabled. The mode comes from the settings, hence the handlers change the
// edition before they call this.
void TFicheImportAutoLum::Actualiser() {
  const TParametresImportAutomatique& p = edition_->Parametres();
  const bool coche = ControleFiche<TCheckBox>(*this, "CBActivationImportAuto").Checked();
  for (const char* nom : {"LabelRepertoire", "PanelRepertoire", "BtnParcourir"}) {
    TControl& c = ControleFiche<TControl>(*this, nom);
    c.SetEnabled(coche);
    ColorerImportAuto(c, coche ? clBlack : clGray);
  }
  const bool heureFixe = ControleFiche<TRadioButton>(*this, "RBHeureFixe").Checked();
  TLumPanel& heure = ControleFiche<TLumPanel>(*this, "PanelHeureImport");
  heure.SetEnabled(coche && p.Mode == kModeImportAutoHeureFixe);
  heure.SetCaption(TexteHeureImportAuto(edition_->HeureAffichee()));
  ColorerImportAuto(heure, heureFixe && coche ? clBlack : kImportAutoGrisClair);
  TComboBox& frequence = ControleFiche<TComboBox>(*this, "CBFrequence");
  frequence.SetEnabled(coche && p.Mode == kModeImportAutoFrequence);
  // A stored count outside 1 to 12 is shown as the nearest entry without being changed in the
  // settings: 4 selects index 3, 0 selects index 0 and 20 selects index 11.
  frequence.SetItemIndex(std::clamp(p.NombreHeures, 1, 12) - 1);
  for (const char* nom : {"RBHeureFixe", "RBFrequenceFixe", "RBPermanence"})
    ControleFiche<TRadioButton>(*this, nom).SetEnabled(coche);
}

void TFicheImportAutoLum::CBActivationImportAutoClick(TComponent*) {
  if (miseEnPlace_) return;
  const bool coche = ControleFiche<TCheckBox>(*this, "CBActivationImportAuto").Checked();
  // The edition comes first, because `Actualiser` reads the mode that the activation has just set.
  edition_->Activer(coche);
  if (coche) {
    // The fixed hour was chosen with the activation: its button shows it without running again.
    miseEnPlace_ = true;
    ControleFiche<TRadioButton>(*this, "RBHeureFixe").SetChecked(true);
    miseEnPlace_ = false;
  }
  Actualiser();
}

// One handler serves the three buttons, and the Tag of the sender tells which mode was chosen. A
// sender that is not a radio button, or is null, is ignored.
void TFicheImportAutoLum::RBFrequenceDActivationClick(TComponent* sender) {
  auto* bouton = dynamic_cast<TRadioButton*>(sender);
  // Unchecking a button by checking another one is no choice.
  if (miseEnPlace_ || bouton == nullptr || !bouton->Checked()) return;
  edition_->ChoisirFrequence(static_cast<int32_t>(bouton->Tag));
  Actualiser();
}

void TFicheImportAutoLum::CBFrequenceChange(TComponent*) {
  if (miseEnPlace_) return;
  // The edition receives the position in the list, not the number of hours: choosing "3 heures"
  // passes 2.
  edition_->ChangerNombreHeures(ControleFiche<TComboBox>(*this, "CBFrequence").ItemIndex());
  Actualiser();
}

void TFicheImportAutoLum::PanelHeureImportClick(TComponent*) {
  if (miseEnPlace_) return;
  // The entry field opens over the panel itself and starts from its caption. When the entry is
  // refused or abandoned, nothing is changed.
  TLumPanel& panneau = ControleFiche<TLumPanel>(*this, "PanelHeureImport");
  std::string texte = panneau.Caption();
  TypeToucheDeValidation touche = tvAucune;
  if (!SaisirTexteMasqueDansRect(&panneau, TypeDonneeHeure, panneau.ClientRect(), "", true, false, nullptr, touche,
                                 texte))
    return;
  // The time is read as "hh" "h" "nn", whatever separator the mask showed.
  std::replace(texte.begin(), texte.end(), ':', 'h');
  // "14:30" reaches the edition as "14h30". `Actualiser` then writes the caption from the edition,
  // so the panel shows the time held there and not the text typed.
  edition_->SaisirHeure(texte);
  Actualiser();
}

void TFicheImportAutoLum::BtnParcourirClick(TComponent*) {
  TChoixRepertoireDialog dialogue(this);
  // The starting folder is worked out from three candidates: the folder in the settings, the one
  // of the current base and the one of the program.
  dialogue.InitialDir =
      DossierDepartImportAuto(edition_->Parametres().Repertoire, DossierBaseCourante(), DonnerRepertoireProgramme());
  try {
    if (!dialogue.Execute() || dialogue.FullPath().empty()) return;
  } catch (const std::filesystem::filesystem_error&) {
    // A folder the dialog cannot read leaves the settings as they are.
    return;
  }
  // When the edition refuses the folder, the panel keeps the former one. Otherwise the panel is
  // filled here from the settings, since `Actualiser` does not touch its text.
  if (!edition_->DefinirRepertoire(dialogue.FullPath())) return;
  TLumPanel& panneau = ControleFiche<TLumPanel>(*this, "PanelRepertoire");
  panneau.SetCaption(edition_->Parametres().Repertoire);
  panneau.Hint = edition_->Parametres().Repertoire;
}

void TFicheImportAutoLum::BtnValiderClick(TComponent*) {
  edition_->Valider();
  // Without this mark `FormClose` would call `Annuler` on settings that have just been stored.
  valide_ = true;
}

// `valide_` stays false, so a `FormClose` that follows calls `Annuler` again: it has to bear a
// second call.
void TFicheImportAutoLum::BtnAnnulerClick(TComponent*) { edition_->Annuler(); }

void TFicheImportAutoLum::FormShow(TComponent*) { FicheImportAutoLumMontree = this; }

void TFicheImportAutoLum::FormClose(TComponent*, TCloseAction&) {
  // The block was edited in place: a window closed without "Valider" leaves it as it was.
  if (!valide_) edition_->Annuler();
}

// Closing the window does not reset the pointer, only its destruction does; that is why visibility
// is tested as well.
bool EstFicheImportAutoLumOuverte() { return FicheImportAutoLumMontree != nullptr && FicheImportAutoLumMontree->Visible(); }

void InitialiserFicheImportAutoLum() {
  EnregistrerDescriptionFiche("FicheImportAutoLum", DescriptionImportAutoLum(), GestionnairesImportAutoLum());
  // The periodic check asks through this installed function, so it needs no knowledge of the
  // window class.
  ServicesImportAutomatique().EstFenetreOuverte.Installer("FicheImportAutoLum", &EstFicheImportAutoLumOuverte);
}

}  // namespace korvale
