/*
 * Builds the modal window that asks how to prepare next year's base, and keeps each answer in the
 * option record returned by `DonnerOptionsNettoyage`. A static description gives the controls and
 * names their handlers; the constructor builds the window from it, and `FormShow` loads the record
 * into the controls. From then on each click writes straight back to the record, so nothing is
 * gathered when the window closes. `InstallerDemandeOptionsNettoyage` must run once for the file
 * manager to reach the window and for the cleaning steps to get their wait window.
 */
#include "screens/general/EcnNettoyage.h"

#include <cmath>

#include "domain/reference/KorParametresBase.h"
#include "foundation/text/Traduction.h"
#include "netbase/domain/GestionnaireFichier.h"
#include "netbase/domain/NettoyageBase.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/wait/Patience.h"

namespace korvale {

TFicheNettoyage* FicheNettoyage = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheNettoyage);

namespace {

constexpr TColor BLEU_CIEL = 0xF0CAA6;  // sky blue (red 166, green 202, blue 240)

// A text across the window, 12 pixels from its sides, as tall as its wrapped lines; an option's
// check box, a dependent one further in, as wide as its caption.
TPlacement TexteNettoyage(int32_t ecart) { return Empiler(ecart, 12).Taille(TPlacement::Reste, 0); }
// Main options start 24 pixels in and dependent ones 44, so the 20 pixel step shows which box is
// governed by the one above it.
TPlacement OptionNettoyage(int32_t ecart, bool dependante) { return Empiler(ecart, dependante ? 44 : 24).Taille(0, 19); }

// Control names here must match those the constructor looks up, and event names those of
// `GestionnairesNettoyage`. Literals such as "ann\xC3\xA9" "e" are cut in two because a
// hexadecimal escape takes in every hexadecimal digit that follows: joined, the e would become
// part of the escape. L2 has no text here, as `FormShow` composes it from the base.
const TDescriptionFiche DescriptionNettoyage = {
    {"FicheNettoyage", "TForm", "", Bornes(0, 0, 470, 390),
     {"EcnNettoyageReinitialiserLaBase", "R\xC3\xA9initialiser la base"}, {}, BLEU_CIEL, 0,
     {{"BorderStyle", "bsDialog"}, {"BorderIcons", "biSystemMenu"}, {"Position", "poScreenCenter"},
      {"ClientWidth", "460"}, {"ClientHeight", "356"}},
     {{"OnShow", "FormShow"}}},
    // The texts, the first day's row and the options, stacked: a longer text moves what follows.
    {"PanelNettoyage", "TPanel", "", Aligner(alClient), {}, {}, BLEU_CIEL, 0, {{"BevelOuter", "bvNone"}}},
    {"L1", "TLabel", "PanelNettoyage", TexteNettoyage(10),
     {"EcnNettoyageL1", "Construction de la base de l'ann\xC3\xA9" "e suivante \xC3\xA0 partir de la base :"}},
    {"L2", "TLabel", "PanelNettoyage", TexteNettoyage(2).Taille(TPlacement::Reste, 16), {}, TPoliceFiche(0, fsBold)},
    {"LignePremierJour", "TPanel", "PanelNettoyage", Empiler(4).Taille(TPlacement::Reste, 22), {}, {}, BLEU_CIEL, 0,
     {{"BevelOuter", "bvNone"}}},
    {"L3", "TLabel", "LignePremierJour", EmpilerLigne(12).Taille(300, 0).Centrer(),
     {"EcnNettoyageL3", "Premier jour de la nouvelle ann\xC3\xA9" "e :"}},
    {"DT1erJour", "TDateTimePicker", "LignePremierJour", EmpilerLigne(4).Taille(110, TPlacement::Reste), {}, {}, clNone, 0, {},
     {{"OnCloseUp", "DT1erJourCloseUp"}}},
    {"L4", "TLabel", "PanelNettoyage", TexteNettoyage(10), {"EcnNettoyageL4", "Options :"}, TPoliceFiche(0, fsBold)},
    {"CBSuppressionEleve", "TCheckBox", "PanelNettoyage", OptionNettoyage(4, false),
     {"EcnNettoyageCBSuppressionEleve", "Supprimer tous les \xC3\xA9l\xC3\xA8ves"}, {}, clNone, 0, {{"ParentColor", "True"}},
     {{"OnClick", "CBSuppressionEleveClick"}}},
    {"CBSuppressionOptionEleve", "TCheckBox", "PanelNettoyage", OptionNettoyage(3, true),
     {"EcnNettoyageCBSuppressionOption", "Supprimer les options des \xC3\xA9l\xC3\xA8ves"}, {}, clNone, 0, {{"ParentColor", "True"}},
     {{"OnClick", "CBSuppressionOptionEleveClick"}}},
    {"CBSuppressionService", "TCheckBox", "PanelNettoyage", OptionNettoyage(5, false),
     {"EcnNettoyageCBSuppressionService", "Supprimer tous les services"}, {}, clNone, 0, {{"ParentColor", "True"}},
     {{"OnClick", "CBSuppressionServiceClick"}}},
    {"CBSuppressionSousService", "TCheckBox", "PanelNettoyage", OptionNettoyage(3, true),
     {"EcnNettoyageCBSuppressionSousService", "Supprimer tous les sous-services"}, {}, clNone, 0, {{"ParentColor", "True"}},
     {{"OnClick", "CBSuppressionSousServiceClick"}}},
    {"CBCompleterHistorique", "TCheckBox", "PanelNettoyage", OptionNettoyage(5, false),
     {"EcnNettoyageCBHistorique", "Archiver les moyennes pour le suivi pluriannuel"}, {}, clNone, 0, {{"ParentColor", "True"}},
     {{"OnClick", "CBCompleterHistoriqueClick"}}},
    {"L5", "TLabel", "PanelNettoyage", TexteNettoyage(11),
     {"EcnNettoyageL5", "Les devoirs, absences, retards et orientations de tous les \xC3\xA9l\xC3\xA8ves seront supprim\xC3\xA9s."},
     {}, clNone, 0, {{"AutoSize", "False"}, {"WordWrap", "True"}}},
    {"L6", "TLabel", "PanelNettoyage", TexteNettoyage(4), {"EcnNettoyageL6", "La base d'origine n'est pas modifi\xC3\xA9" "e."}},
    {"L7", "TLabel", "PanelNettoyage", TexteNettoyage(2),
     {"EcnNettoyageL7", "La nouvelle base sera enregistr\xC3\xA9" "e sous un autre nom."}},
    {"L8", "TLabel", "PanelNettoyage", TexteNettoyage(2),
     {"EcnNettoyageL8", "Cliquez sur Valider pour construire la nouvelle base."}},
    // Declared after the texts, so the first day's field has the focus first.
    {"PanelBoutons", "TPanel", "", Aligner(alBottom, 41), {}, {}, BLEU_CIEL, 0, {{"BevelOuter", "bvNone"}}},
    {"BoutonValider", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstValider", "Valider"}, {}, clNone, 0,
     {{"ModalResult", "mrOk"}}},
    {"BoutonAnnuler", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstAnnuler", "Annuler"}, {}, clNone, 0,
     {{"ModalResult", "mrCancel"}}},
};

// Built at the first call and then shared by the registration and every window constructed. A
// handler added to the description needs its entry here under the same name.
const TGestionnairesFiche& GestionnairesNettoyage() {
  static const TGestionnairesFiche gestionnaires = {
      {"FormShow", &TFicheNettoyage::FormShow},
      {"DT1erJourCloseUp", &TFicheNettoyage::DT1erJourCloseUp},
      {"CBSuppressionEleveClick", &TFicheNettoyage::CBSuppressionEleveClick},
      {"CBSuppressionOptionEleveClick", &TFicheNettoyage::CBSuppressionOptionEleveClick},
      {"CBSuppressionServiceClick", &TFicheNettoyage::CBSuppressionServiceClick},
      {"CBSuppressionSousServiceClick", &TFicheNettoyage::CBSuppressionSousServiceClick},
      {"CBCompleterHistoriqueClick", &TFicheNettoyage::CBCompleterHistoriqueClick},
  };
  return gestionnaires;
}

}  // namespace

void EnregistrerFicheNettoyage() {
  EnregistrerDescriptionFiche("FicheNettoyage", DescriptionNettoyage, GestionnairesNettoyage());
}

// The window must be built first, since the lookups find the controls by name among those just
// created. The pointers are kept so that the handlers need no further lookup.
TFicheNettoyage::TFicheNettoyage(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionNettoyage, GestionnairesNettoyage());
  L2 = &ControleFiche<TLabel>(*this, "L2");
  DT1erJour = &ControleFiche<TDateTimePicker>(*this, "DT1erJour");
  CBSuppressionEleve = &ControleFiche<TCheckBox>(*this, "CBSuppressionEleve");
  CBSuppressionOptionEleve = &ControleFiche<TCheckBox>(*this, "CBSuppressionOptionEleve");
  CBSuppressionService = &ControleFiche<TCheckBox>(*this, "CBSuppressionService");
  CBSuppressionSousService = &ControleFiche<TCheckBox>(*this, "CBSuppressionSousService");
  CBCompleterHistorique = &ControleFiche<TCheckBox>(*this, "CBCompleterHistorique");
}

// Reloads everything at each showing. The flag stays up while the controls are filled, so a
// handler set off by a setter returns at once instead of writing a half-loaded state back into the
// options.
void TFicheNettoyage::FormShow(TComponent*) {
  remplissage_ = true;
  const TParametresBase& p = ParametresBase();
  // The space is added before the cut at 41, so a name of up to 40 characters keeps its separation
  // from the words that follow; an empty name gives just the space.
  const std::string nom = (p.NomBase.Lire() + " ").substr(0, 41);
  // The fallback text is in the base's one-byte encoding (\xE9), unlike the UTF-8 of the
  // description, because name, words and year are joined first and converted for the screen
  // together.
  L2->SetCaption(TexteBaseVersEcran(nom + TraduireCleOuDefaut("EcnNettoyageL2", "de l'ann\xE9" "e") + " " +
                                    p.LibelleAnneeScolaire.Lire()));
  TOptionsNettoyage& o = DonnerOptionsNettoyage();
  // Dates count days, with the time as the fraction. A start of 44805.5 (1 September 2022, noon)
  // is floored to 44805 and proposes 45170, 1 September 2023. This replaces any day picked at an
  // earlier showing, while the other options keep their last values.
  o.DebutAnneeScolaire = std::floor(p.DebutAnneeScolaire) + 365;
  DT1erJour->SetDate(o.DebutAnneeScolaire);
  CBSuppressionEleve->SetChecked(o.SupprimerTousEleves != 0);
  CBSuppressionOptionEleve->SetChecked(o.SupprimerOptionsEleves != 0);
  // The lock is worked out again from the option itself, so a window reopened with all students to
  // be deleted shows the dependent box already greyed.
  CBSuppressionOptionEleve->SetEnabled(o.SupprimerTousEleves == 0);
  CBSuppressionService->SetChecked(o.NettoyerServices != 0);
  CBSuppressionSousService->SetChecked(o.NettoyerSousServices != 0);
  CBSuppressionSousService->SetEnabled(o.NettoyerServices == 0);
  CBCompleterHistorique->SetChecked(o.ArchiverMoyennes != 0);
  // The base's name set: the texts are laid out under it.
  ReplacerControles(*this);
  remplissage_ = false;
}

// The floor drops any time of day the picker carries, so the option holds a whole day as it does
// after `FormShow`.
void TFicheNettoyage::DT1erJourCloseUp(TComponent*) {
  if (remplissage_) return;
  DonnerOptionsNettoyage().DebutAnneeScolaire = std::floor(DT1erJour->Date());
}

// Ticking sets both student options to 1 and locks the dependent box. Unticking sets only the
// first back to 0 and unlocks the other, whose option stays at 1 until the user clears it.
void TFicheNettoyage::CBSuppressionEleveClick(TComponent*) {
  if (remplissage_) return;
  TOptionsNettoyage& o = DonnerOptionsNettoyage();
  o.SupprimerTousEleves = CBSuppressionEleve->Checked() ? 1 : 0;
  if (o.SupprimerTousEleves) {
    // Written before the box is ticked, so if the tick runs the dependent box's own handler, that
    // handler stores the same 1.
    o.SupprimerOptionsEleves = 1;
    CBSuppressionOptionEleve->SetChecked(true);
  }
  CBSuppressionOptionEleve->SetEnabled(o.SupprimerTousEleves == 0);
}

void TFicheNettoyage::CBSuppressionOptionEleveClick(TComponent*) {
  if (!remplissage_) DonnerOptionsNettoyage().SupprimerOptionsEleves = CBSuppressionOptionEleve->Checked() ? 1 : 0;
}

// Same rule as for the students, except that sub-services already marked are left untouched: with
// both at 1 only the lock changes.
void TFicheNettoyage::CBSuppressionServiceClick(TComponent*) {
  if (remplissage_) return;
  TOptionsNettoyage& o = DonnerOptionsNettoyage();
  o.NettoyerServices = CBSuppressionService->Checked() ? 1 : 0;
  if (o.NettoyerServices && !o.NettoyerSousServices) {
    o.NettoyerSousServices = 1;
    CBSuppressionSousService->SetChecked(true);
  }
  CBSuppressionSousService->SetEnabled(o.NettoyerServices == 0);
}

void TFicheNettoyage::CBSuppressionSousServiceClick(TComponent*) {
  if (!remplissage_) DonnerOptionsNettoyage().NettoyerSousServices = CBSuppressionSousService->Checked() ? 1 : 0;
}

void TFicheNettoyage::CBCompleterHistoriqueClick(TComponent*) {
  if (!remplissage_) DonnerOptionsNettoyage().ArchiverMoyennes = CBCompleterHistorique->Checked() ? 1 : 0;
}

// The answer only says whether to go on. The clicks have already changed the options, so closing
// with "Annuler" does not put the earlier choices back, and a caller must not start the cleaning
// on false.
bool DemanderOptionsNettoyage() {
  // A window left from an earlier question and still on the list to be freed is taken off it
  // before being deleted, so it cannot be freed a second time from there.
  if (RetirerFicheALiberer(FicheNettoyage)) delete FicheNettoyage;
  FicheNettoyage = new TFicheNettoyage(&Application());
  const bool valide = FicheNettoyage->ShowModal() == mrOk;
  // The closed window is not deleted here but put on the list of windows to free, where the next
  // call may find it.
  AjouterFicheALiberer(FicheNettoyage, FicheNettoyage);
  return valide;
}

// Fills two services of the lower layers, which therefore need no knowledge of windows. Both are
// installed under the same name, "EcnNettoyage".
void InstallerDemandeOptionsNettoyage() {
  DonnerServicesGestionnaireFichier().ConfirmerOptionsNettoyage.Installer("EcnNettoyage", DemanderOptionsNettoyage);
  // Each step of the cleaning the options start runs under a wait window showing its text.
  DonnerServicesNettoyage().ExecuterAvecPatience.Installer(
      "EcnNettoyage", [](const std::string& cle, const std::function<void()>& routine) {
        // The cleaning passes a text key, not a text; it is translated here, when the step starts.
        ExecuterAvecPatience(TexteCleVersEcran(cle), routine);
      });
}

}  // namespace korvale
