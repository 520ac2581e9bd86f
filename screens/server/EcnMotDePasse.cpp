/*
 * Runs a modal form in which a new password is typed twice, and tells the caller whether it was
 * stored. Typing in the first field decides whether the OK button is enabled, and Enter there
 * leads on to the confirmation. The button passes both texts and the caller's storing function to
 * `ValiderNouveauMotDePasse`, whose outcome either closes the form or leaves it open. Both fields
 * are emptied when the form hides and again when it is destroyed.
 */
#include "screens/server/EcnMotDePasse.h"

#include "foundation/objects/MetaInfo.h"
#include "foundation/text/Traduction.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/forms/ConstructeurFiches.h"
#include "users/FicheMotDePasse.h"

namespace korvale {

TFicheMotDePasse* FicheMotDePasse = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheMotDePasse);

namespace {

// The form has no height here because `FormShow` works it out from the three panels. The two
// fields have different key handlers: the first also deals with Enter, the second only turns
// letters into capitals. The OK button starts disabled until the first field has been judged.
const TDescriptionFiche DescriptionMotDePasse = {
    {"FicheMotDePasse", "TForm", "", {}, {"EcnMotDePasseChoixEntree", "Mot de passe du superviseur"}, {}, clNone, 0,
     {{"BorderStyle", "bsDialog"}, {"BorderIcons", ""}, {"Position", "poScreenCenter"}, {"ClientWidth", "330"}},
     {{"OnShow", "FormShow"}, {"OnActivate", "FormActivate"}, {"OnHide", "FormHide"}}},
    {"PanelInitial", "TPanel", "", Aligner(alTop, 52), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"Label1", "TLabel", "PanelInitial", Empiler(8, 8).Taille(314, 16),
     {"EcnMotDePasseCommentaireRadirir1", "Choisissez le mot de passe du superviseur (SPR)."}},
    {"Label3", "TLabel", "PanelInitial", Empiler(2, 8).Taille(314, 16),
     {"EcnMotDePasseCommentaireRadirir2", "Il doit contenir de 8 \xC3\xA0 12 caract\xC3\xA8res."}},
    {"Label4", "TLabel", "PanelInitial", Empiler(2, 8).Taille(314, 4)},
    {"PanelNewPassword", "TPanel", "", Aligner(alTop, 68), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"NewPassword", "TEdit", "PanelNewPassword", ChampEtiquete(120), {"EcnMotDePasse", "Nouveau mot de passe :"}, {},
     clNone, 0, {{"MaxLength", "12"}},
     {{"OnChange", "NewPasswordChange"}, {"OnKeyPress", "NewPasswordKeyPress"}}},
    {"ConfirmPassword", "TEdit", "PanelNewPassword", ChampEtiquete(120),
     {"EcnMotDePasseConfirmationMotDePasse", "Confirmation du mot de passe :"}, {}, clNone, 0,
     {{"MaxLength", "12"}}, {{"OnKeyPress", "MajusculesKeyPress"}}},
    {"PanelBouton", "TPanel", "", Aligner(alTop, 41), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"BtnCancel", "TButton", "PanelBouton", BoutonBarre(), {"KorConstAnnuler", "Annuler"}, {}, clNone, 0,
     {{"ModalResult", "mrCancel"}}, {{"OnClick", "BtnCancelClick"}}},
    {"BtnOk", "TButton", "PanelBouton", BoutonBarre(), {"KorConstOK", "Valider"}, {}, clNone, 0, {{"Enabled", "False"}},
     {{"OnClick", "BtnOkClick"}}},
};
const TGestionnairesFiche GestionnairesMotDePasse = {
    {"FormShow", &TFicheMotDePasse::FormShow},
    {"FormActivate", &TFicheMotDePasse::FormActivate},
    {"FormHide", &TFicheMotDePasse::FormHide},
    {"NewPasswordChange", &TFicheMotDePasse::NewPasswordChange},
    {"NewPasswordKeyPress", &TFicheMotDePasse::NewPasswordKeyPress},
    {"MajusculesKeyPress", &TFicheMotDePasse::MajusculesKeyPress},
    {"BtnOkClick", &TFicheMotDePasse::BtnOkClick},
    {"BtnCancelClick", &TFicheMotDePasse::BtnCancelClick},
};

// The text is replaced by as many spaces as it has bytes before being emptied: 10 bytes become 10
// spaces, then nothing. A field already empty is left alone, so the destructor's call after
// `FormHide` has nothing more to do.
void ViderMotDePasse(TEdit& edit) {
  if (edit.Text().empty()) return;
  edit.SetText(std::string(edit.Text().size(), ' '));
  edit.SetText("");
}

}  // namespace

TFicheMotDePasse::TFicheMotDePasse(TComponent* AOwner, TEnregistrement enregistrer)
    : TForm(AOwner), enregistrer_(std::move(enregistrer)) {
  ConstruireFiche(*this, DescriptionMotDePasse, GestionnairesMotDePasse);
  NewPassword = &ControleFiche<TEdit>(*this, "NewPassword");
  ConfirmPassword = &ControleFiche<TEdit>(*this, "ConfirmPassword");
  // Set on both fields before the form is shown, so typed characters appear as "*".
  NewPassword->PasswordChar = ConfirmPassword->PasswordChar = U'*';
  BtnOk = &ControleFiche<TButton>(*this, "BtnOk");
  BtnCancel = &ControleFiche<TButton>(*this, "BtnCancel");
}

TFicheMotDePasse::~TFicheMotDePasse() {
  // The controls still exist here, since the base class destructor runs after this body. This
  // covers a form destroyed without having been hidden.
  ViderMotDePasse(*NewPassword);
  ViderMotDePasse(*ConfirmPassword);
  // The variable is cleared only if it still points to this form, so destroying an older form does
  // not lose a newer one.
  if (FicheMotDePasse == this) FicheMotDePasse = nullptr;
}

void TFicheMotDePasse::FormShow(TComponent*) {
  int32_t hauteur = 0;
  // The height is the sum of the stacked panels, read from the controls themselves: with the
  // described heights, 52 + 68 + 41 = 161.
  for (const char* panneau : {"PanelInitial", "PanelNewPassword", "PanelBouton"})
    hauteur += ControleFiche<TPanel>(*this, panneau).Height();
  SetClientSize(ClientWidth(), hauteur);
  // Called by hand because nothing has been typed yet, so no change event has set the state of the
  // button.
  NewPasswordChange(this);
}

void TFicheMotDePasse::FormActivate(TComponent*) {
  if (NewPassword->CanFocus()) NewPassword->SetFocus();
}

void TFicheMotDePasse::FormHide(TComponent*) {
  // `BtnOkClick` has already handed both texts over by the time the form hides, so nothing still
  // needed is lost.
  ViderMotDePasse(*NewPassword);
  ViderMotDePasse(*ConfirmPassword);
}

void TFicheMotDePasse::NewPasswordChange(TComponent*) {
  // Only the first field is judged, so an enabled button does not mean that the confirmation
  // matches.
  BtnOk->SetEnabled(EstValidationMotDePassePermise(NewPassword->Text()));
}

void TFicheMotDePasse::NewPasswordKeyPress(TComponent* Sender, char32_t& Key) {
  if (Key != U'\r') return MajusculesKeyPress(Sender, Key);
  // Zeroing the key consumes Enter, so it is not processed further as a typed character.
  Key = 0;
  const bool suite = ValiderSaisieNouveauMotDePasse(NewPassword->Text());
  // The button becomes the default one only once the first field is accepted, and loses that role
  // again if a later Enter finds the text refused.
  BtnOk->SetDefault(suite);
  if (suite && ConfirmPassword->CanFocus()) ConfirmPassword->SetFocus();
}

void TFicheMotDePasse::MajusculesKeyPress(TComponent*, char32_t& Key) {
  // Only a to z are changed: 'b' is 98 - 97 + 65 = 66, 'B'. Digits, accented letters and control
  // keys pass as they are.
  if (Key >= U'a' && Key <= U'z') Key = Key - U'a' + U'A';
}

void TFicheMotDePasse::BtnOkClick(TComponent*) {
  // Stored closes the form with `mrOk`; to be confirmed moves the focus to the second field. With
  // another outcome the form stays open and the focus is not moved here.
  const TIssueMotDePasse issue = ValiderNouveauMotDePasse(NewPassword->Text(), ConfirmPassword->Text(), enregistrer_);
  if (issue == TIssueMotDePasse::Enregistre)
    ModalResult = mrOk;
  else if (issue == TIssueMotDePasse::AConfirmer && ConfirmPassword->CanFocus())
    ConfirmPassword->SetFocus();
}

void TFicheMotDePasse::BtnCancelClick(TComponent*) { ModalResult = mrCancel; }

bool AfficherFicheMotDePasse(TFicheMotDePasse::TEnregistrement enregistrer) {
  // The storing function is moved into the new form, which keeps it for its lifetime. Cancelling
  // gives a result other than `mrOk`, hence False.
  return AfficherFicheModaleALiberer(FicheMotDePasse, std::move(enregistrer)) == mrOk;
}

void EnregistrerFicheMotDePasse() {
  EnregistrerDescriptionFiche("FicheMotDePasse", DescriptionMotDePasse, GestionnairesMotDePasse);
}

}  // namespace korvale
