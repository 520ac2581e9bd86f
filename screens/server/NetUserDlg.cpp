/*
 * Asks for a user code and a password in a modal window. The controls come from a description
 * table whose events are bound by name to the methods. The caller's TSaisieConnexion goes in
 * through Afficher, which presets the fields, runs the window and copies both texts back on OK
 * only. CodeVerrouille, set before the window opens, decides where the focus lands on activation.
 * The password field is emptied on showing, on closing and at destruction.
 */
#include "screens/server/NetUserDlg.h"

#include <memory>

#include "foundation/objects/MetaInfo.h"
#include "toolkit/ui/Dialogs.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {

namespace {

// The event names on the right must match the keys of GestionnairesConnexion, and the control
// names are those the constructor looks up. FormShow also finds the labels as "Lbl" plus the
// field's name, so renaming a field here means changing it there too.
const TDescriptionFiche DescriptionConnexion = {
    {"PasswordDlg", "TForm", "", {}, {"", "Connexion"}, {}, clNone, 0,
     {{"BorderStyle", "bsDialog"}, {"Position", "poScreenCenter"}, {"ClientWidth", "300"}, {"ClientHeight", "110"}},
     {{"OnShow", "FormShow"}, {"OnActivate", "FormActivate"}}},
    {"EditLogin", "TEdit", "", ChampEtiquete(60), {"NetUserCode", "Code de l'utilisateur :"}, {}, clWhite, 0,
     {{"MaxLength", "3"}},
     {{"OnExit", "EditExit"}, {"OnKeyDown", "EditLoginKeyDown"}, {"OnKeyPress", "EditKeyPress"}}},
    {"EditMotDePasse", "TEdit", "", ChampEtiquete(), {"NetUserMotDePasse", "Mot de passe :"}, {}, clWhite, 0,
     {},
     {{"OnExit", "EditExit"}, {"OnKeyDown", "EditMotDePasseKeyDown"}, {"OnKeyPress", "EditKeyPress"}}},
    {"PanelBoutons", "TPanel", "", Aligner(alBottom, 41), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"CancelBtn", "TButton", "PanelBoutons", BoutonBarre(), {"NetUserAnnuler", "Annuler"}, {}, clNone, 0,
     {{"ModalResult", "mrCancel"}}, {{"OnMouseDown", "SurMouseDown"}}},
    {"OKBtn", "TButton", "PanelBoutons", BoutonBarre(), {"NetUserValider", "OK"}, {}, clNone, 0, {{"ModalResult", "mrOk"}},
     {{"OnClick", "OKBtnClick"}, {"OnMouseDown", "SurMouseDown"}}},
};
const TGestionnairesFiche GestionnairesConnexion = {
    {"FormShow", &TPasswordDlg::FormShow},
    {"FormActivate", &TPasswordDlg::FormActivate},
    {"EditExit", &TPasswordDlg::EditExit},
    {"EditKeyPress", &TPasswordDlg::EditKeyPress},
    {"EditLoginKeyDown", &TPasswordDlg::EditLoginKeyDown},
    {"EditMotDePasseKeyDown", &TPasswordDlg::EditMotDePasseKeyDown},
    {"OKBtnClick", &TPasswordDlg::OKBtnClick},
    {"SurMouseDown", &TPasswordDlg::SurMouseDown},
};

// Empties a password field (its text overwritten first).
void EffacerEdit(TEdit& edit) {
  if (edit.Text().empty()) return;
  // For a password of 6 characters the field holds 6 spaces, then nothing.
  edit.SetText(std::string(edit.Text().size(), ' '));
  edit.SetText("");
}

}  // namespace

TPasswordDlg::TPasswordDlg(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionConnexion, GestionnairesConnexion);
  EditLogin = &ControleFiche<TEdit>(*this, "EditLogin");
  EditMotDePasse = &ControleFiche<TEdit>(*this, "EditMotDePasse");
  EditMotDePasse->PasswordChar = U'*';
  OKBtn = &ControleFiche<TButton>(*this, "OKBtn");
  CancelBtn = &ControleFiche<TButton>(*this, "CancelBtn");
  OKBtn->SetDefault(false);   // Enter moves from field to field, then presses OK
}

// Runs before the TForm part is destroyed, while the field can still be reached.
TPasswordDlg::~TPasswordDlg() { EffacerEdit(*EditMotDePasse); }

// Each call sets title, code and lock again, so one dialog can serve several attempts. On cancel,
// saisie is left as it came.
bool TPasswordDlg::Afficher(TSaisieConnexion& saisie) {
  SetCaption(saisie.Titre);
  CodeVerrouille = saisie.CodeVerrouille ? 1 : 0;
  EditLogin->SetText(saisie.Code);
  EditLogin->SetEnabled(!CodeVerrouille);
  EditLogin->SetColor(CodeVerrouille ? clBtnFace : clWhite);
  const bool ok = ShowModal() == mrOk;
  if (ok) {
    saisie.Code = EditLogin->Text();
    saisie.MotDePasse = EditMotDePasse->Text();
  }
  // Has to come after the copy above; it runs on cancel as well.
  EffacerEdit(*EditMotDePasse);
  return ok;
}

void TPasswordDlg::FormShow(TComponent*) {
  auto& l1 = ControleFiche<TLabel>(*this, "LblEditLogin");
  auto& l2 = ControleFiche<TLabel>(*this, "LblEditMotDePasse");
  l1.SetCaption(DialogsTexte("NetUserCode", "Code de l'utilisateur") + " :");
  l2.SetCaption(DialogsTexte("NetUserMotDePasse", "Mot de passe") + " :");
  OKBtn->SetCaption(DialogsTexte("NetUserValider", "OK"));
  CancelBtn->SetCaption(DialogsTexte("NetUserAnnuler", "Annuler"));
  EffacerEdit(*EditMotDePasse);
}

// (The form is visible only once shown: the focus is given on its activation.)
void TPasswordDlg::FormActivate(TComponent*) {
  TEdit* cible = CodeVerrouille ? EditMotDePasse : EditLogin;
  if (cible->CanFocus()) cible->SetFocus();
}

void TPasswordDlg::EditExit(TComponent* Sender) {
  if (auto* e = dynamic_cast<TEdit*>(Sender)) e->SetText(MajusculesAscii(e->Text()));
}

void TPasswordDlg::EditKeyPress(TComponent*, char32_t& Key) {
  // Enter comes twice, as a key down that moves the focus and as a character. The character is
  // dropped here so that the field does not handle it too.
  if (Key == U'\r') Key = 0;
}

void TPasswordDlg::EditLoginKeyDown(TComponent*, uint16_t& Key, TShiftState) {
  if (Key == VK_RETURN && EditMotDePasse->CanFocus()) {
    Key = 0;
    EditMotDePasse->SetFocus();
  }
}

void TPasswordDlg::EditMotDePasseKeyDown(TComponent*, uint16_t& Key, TShiftState) {
  if (Key == VK_RETURN && OKBtn->CanFocus()) {
    Key = 0;
    OKBtn->SetFocus();
  }
}

void TPasswordDlg::OKBtnClick(TComponent*) {
  // Repeats what EditExit does, so the texts Afficher reads are upper-cased even if no exit event
  // came first: "ab1" gives "AB1", and a second pass changes nothing.
  EditLogin->SetText(MajusculesAscii(EditLogin->Text()));
  EditMotDePasse->SetText(MajusculesAscii(EditMotDePasse->Text()));
}

void TPasswordDlg::SurMouseDown(TComponent*, TMouseButton, TShiftState, int32_t, int32_t) {
  TerminerSaisieEnCours(false);
}

uint32_t ConnecterUtilisateurEcran(const std::string& titre, const std::string& code, bool verrouillerCode) {
  // The unique_ptr frees the dialog on return, even when an exception leaves the call.
  auto dialogue = std::make_unique<TPasswordDlg>(&Application());
  return ConnecterUtilisateur(titre, code, verrouillerCode, *dialogue);
}

void EnregistrerDialogueConnexion() {
  EnregistrerDescriptionFiche("PasswordDlg", DescriptionConnexion, GestionnairesConnexion);
}

}  // namespace korvale
