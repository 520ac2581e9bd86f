/*
 * Builds the support-mail window from a table of rows and moves its values to and from the mail
 * object. `Actualiser` fills the controls. The choices, the telephone and the file name are
 * written back as soon as their events fire, while the other fields wait for `LireSaisie`.
 * `FormCloseQuery` runs that copy when the user validates, has the mail check itself, and either
 * lets the window close or points at the field to correct.
 */
#include "messaging/mail/FicheAssistanceEnvoiBase.h"

#include <filesystem>
#include <memory>

#include "foundation/system/Registre.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "messaging/mail/CourrierAssistance.h"
#include "platform/AffichageMessage.h"
#include "toolkit/ui/DialogsFichiers.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {

namespace {

// Each text crosses one of these two functions on its way to or from a control: "é" is the single
// byte E9 in the mail object and the pair C3 A9 on screen.
std::string EcranAssistance(const std::string& texte) { return PageDeCodeVersUTF8(texte, kPageDeCode1252); }
std::string SaisieAssistance(const std::string& texte) { return UTF8VersPageDeCode(texte, kPageDeCode1252); }

// The rows give name, class, parent and placement, then the translation key with its default text.
// A parent's row stands before the rows that name it. Default texts are UTF-8 here, unlike the
// Windows-1252 defaults given to `TraduireCleOuDefaut` below. A literal is split after an escape
// when the next letter is a hexadecimal digit: in "exp\xC3\xA9" "diteur", the "d" would otherwise
// be read as part of the escape.
const TDescriptionFiche DescriptionAssistanceEnvoiBase = {
    {"FicheAssistanceEnvoiBase", "TForm", "", Bornes(0, 0, 560, 500),
     {"EcnEnvoiBaseAssistanceTitre", "Envoi d'un courrier \xC3\xA0 l'assistance"}, {}, clNone, 0, {},
     {{"OnShow", "FormShow"}, {"OnCloseQuery", "FormCloseQuery"}}},
    // Labelled rows placed by hand: the sender's label carries the customer reference, wider than
    // the builder's label column.
    {"PanelChamps", "TPanel", "", Aligner(alTop, 146), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"LblEditNomEtablissement", "TLabel", "PanelChamps", Bornes(8, 11, 250, 18),
     {"EcnEnvoiBaseAssistanceNomEtablissement", "Nom de l'\xC3\xA9tablissement :"}},
    {"EditNomEtablissement", "TEdit", "PanelChamps", Bornes(262, 8, 282, 21)},
    {"LblEditNomExpediteur", "TLabel", "PanelChamps", Bornes(8, 38, 250, 18), {"", "Nom de l'exp\xC3\xA9" "diteur * :"}},
    {"EditNomExpediteur", "TEdit", "PanelChamps", Bornes(262, 35, 282, 21)},
    {"LblEditTelephone", "TLabel", "PanelChamps", Bornes(8, 65, 250, 18),
     {"EcnEnvoiBaseAssistanceTelephone", "T\xC3\xA9l\xC3\xA9phone * :"}},
    {"EditTelephone", "TEdit", "PanelChamps", Bornes(262, 62, 110, 21), {}, {}, clNone, 0, {{"MaxLength", "14"}},
     {{"OnExit", "EditTelephoneExit"}}},
    {"RBDirect", "TRadioButton", "PanelChamps", Bornes(380, 63, 92, 20),
     {"EcnEnvoiBaseAssistanceDirect", "Ligne directe"}, {}, clNone, 0, {}, {{"OnClick", "ChoixClick"}}},
    {"RBStandard", "TRadioButton", "PanelChamps", Bornes(474, 63, 72, 20),
     {"EcnEnvoiBaseAssistanceStandard", "Standard"}, {}, clNone, 0, {}, {{"OnClick", "ChoixClick"}}},
    {"LblEditContact", "TLabel", "PanelChamps", Bornes(8, 92, 250, 18), {"EcnEnvoiBaseAssistanceContact", "Contact :"}},
    {"EditContact", "TEdit", "PanelChamps", Bornes(262, 89, 282, 21)},
    {"LblEditEmailDest", "TLabel", "PanelChamps", Bornes(8, 119, 250, 18),
     {"EcnEnvoiBaseAssistanceEMailDestinataire", "Adresse \xC3\xA9lectronique du destinataire * :"}},
    {"EditEmailDest", "TEdit", "PanelChamps", Bornes(262, 116, 282, 21)},
    {"PanelBase", "TPanel", "", Aligner(alTop, 62), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"CBAvecBase", "TCheckBox", "PanelBase", Bornes(8, 6, 400, 20),
     {"EcnAffEnvoiBaseAssistance_RS_JoindreBase", "Joindre une base de donn\xC3\xA9" "es :"}, {}, clNone, 0, {},
     {{"OnClick", "ChoixClick"}}},
    {"EditNomFichier", "TEdit", "PanelBase", Bornes(8, 32, 428, 22), {}, {}, clNone, 0, {},
     {{"OnExit", "EditNomFichierExit"}}},
    {"BtnParcourir", "TButton", "PanelBase", Bornes(444, 30, 100, 25),
     {"EcnEnvoiBaseAssistanceParcourir", "Parcourir..."}, {}, clNone, 0, {}, {{"OnClick", "BtnParcourirClick"}}},
    {"LblDescription", "TLabel", "", Aligner(alTop, 20),
     {"EcnEnvoiBaseAssistanceDescription", "Description du probl\xC3\xA8me * :"}},
    {"PanelBoutons", "TPanel", "", Aligner(alBottom, 41), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"LblChampsMarques", "TLabel", "PanelBoutons", Bornes(8, 12, 300, 18),
     {"EcnEnvoiBaseAssistanceLesChampsMarques", "Les champs marqu\xC3\xA9s d'un * sont obligatoires."}},
    {"BtnAnnuler", "TButton", "PanelBoutons", BoutonBarre(), {"EcnEnvoiBaseAssistanceAnnuler", "Annuler"}, {},
     clNone, 0, {{"ModalResult", "mrCancel"}}},
    {"BtnValider", "TButton", "PanelBoutons", BoutonBarre(), {"EcnEnvoiBaseAssistanceEnvoyer", "Envoyer"}, {},
     clNone, 0, {{"ModalResult", "mrOk"}}},
    {"MemoDescription", "TMemo", "", Aligner(alClient), {}, {}, clNone, 0, {{"WordWrap", "True"}}},
};

// These names are the ones quoted in the event lists of the rows above, so renaming a handler
// means changing both tables.
const TGestionnairesFiche GestionnairesAssistanceEnvoiBase = {
    {"FormShow", &TFicheAssistanceEnvoiBase::FormShow},
    {"FormCloseQuery", &TFicheAssistanceEnvoiBase::FormCloseQuery},
    {"EditTelephoneExit", &TFicheAssistanceEnvoiBase::EditTelephoneExit},
    {"EditNomFichierExit", &TFicheAssistanceEnvoiBase::EditNomFichierExit},
    {"BtnParcourirClick", &TFicheAssistanceEnvoiBase::BtnParcourirClick},
    {"ChoixClick", &TFicheAssistanceEnvoiBase::ChoixClick},
};

// The message boxes take Windows-1252 texts.
void Signaler(const std::string& cle, const char* defaut, const std::string& cleTitre, const char* titre) {
  AfficherMessage(true, TraduireCleOuDefaut(cle, defaut), TraduireCleOuDefaut(cleTitre, titre), kmAlerte, bmOk);
}

}  // namespace

// `courrier_` is a reference that the event handlers write through, so the mail has to outlive the
// window. The controls are looked up by name, which works only once `ConstruireFiche` has created
// them, and `Actualiser` needs all the pointers set.
TFicheAssistanceEnvoiBase::TFicheAssistanceEnvoiBase(TComponent* AOwner, TCourrierAssistance& courrier)
    : TForm(AOwner), courrier_(courrier) {
  ConstruireFiche(*this, DescriptionAssistanceEnvoiBase, GestionnairesAssistanceEnvoiBase);
  etablissement_ = &ControleFiche<TEdit>(*this, "EditNomEtablissement");
  expediteur_ = &ControleFiche<TEdit>(*this, "EditNomExpediteur");
  telephone_ = &ControleFiche<TEdit>(*this, "EditTelephone");
  contact_ = &ControleFiche<TEdit>(*this, "EditContact");
  destinataire_ = &ControleFiche<TEdit>(*this, "EditEmailDest");
  fichier_ = &ControleFiche<TEdit>(*this, "EditNomFichier");
  direct_ = &ControleFiche<TRadioButton>(*this, "RBDirect");
  standard_ = &ControleFiche<TRadioButton>(*this, "RBStandard");
  avecBase_ = &ControleFiche<TCheckBox>(*this, "CBAvecBase");
  description_ = &ControleFiche<TMemo>(*this, "MemoDescription");
  libelleExpediteur_ = &ControleFiche<TLabel>(*this, "LblEditNomExpediteur");
  Actualiser();
}

// The caption is assembled in Windows-1252 and converted once as a whole. It replaces the plain
// label of the row, which has no customer reference.
void TFicheAssistanceEnvoiBase::FormShow(TComponent*) {
  // "Nom de l'expéditeur (Réf. client : 1234) :", or the customer's label in the brackets.
  const std::string client = courrier_.LibelleClient.empty()
                                 ? TraduireCleOuDefaut("EcnAffEnvoiBaseAssistance_RS_RefClient", "R\xE9" "f. client :") + " " +
                                       courrier_.ReferenceClient
                                 : courrier_.LibelleClient;
  libelleExpediteur_->SetCaption(
      EcranAssistance(TraduireCleOuDefaut("EcnAffEnvoiBaseAssistance_RS_NomExpediteur", "Nom de l'exp\xE9" "diteur") + " (" + client + ") * :"));
  // Fills the fields again, so that a change made to the mail between construction and display is
  // shown.
  Actualiser();
}

void TFicheAssistanceEnvoiBase::Actualiser() {
  etablissement_->SetText(EcranAssistance(courrier_.NomEtablissement));
  expediteur_->SetText(EcranAssistance(courrier_.NomExpediteur));
  // The stored number and the displayed one are different forms: it is formatted on the way out
  // here and goes back through `AffecterTelephone`.
  telephone_->SetText(EcranAssistance(TCourrierAssistance::DonnerTelephoneAffiche(courrier_.DonnerTelephone())));
  contact_->SetText(EcranAssistance(courrier_.NomContact));
  destinataire_->SetText(EcranAssistance(courrier_.AdresseDestinataire));
  fichier_->SetText(EcranAssistance(courrier_.NomFichierBase));
  direct_->SetChecked(courrier_.LigneDirecte);
  // Both buttons derive from one boolean, so one of them is always checked and the other not.
  standard_->SetChecked(!courrier_.LigneDirecte);
  avecBase_->SetChecked(courrier_.AvecBase);
  // Only the enabled state depends on the file. The check mark comes from `AvecBase`, so the box
  // can be checked and greyed at once.
  avecBase_->SetEnabled(TCourrierAssistance::ExisteFichier(courrier_.NomFichierBase));
  std::vector<std::string> lignes;
  for (const std::string& l : courrier_.Description) lignes.push_back(EcranAssistance(l));
  description_->SetLines(lignes);
}

// Leaves out `LigneDirecte` and `AvecBase`, which `ChoixClick` has already stored at the click.
void TFicheAssistanceEnvoiBase::LireSaisie() {
  courrier_.NomEtablissement = SaisieAssistance(etablissement_->Text());
  courrier_.NomExpediteur = SaisieAssistance(expediteur_->Text());
  courrier_.AffecterTelephone(SaisieAssistance(telephone_->Text()));
  courrier_.NomContact = SaisieAssistance(contact_->Text());
  courrier_.AdresseDestinataire = SaisieAssistance(destinataire_->Text());
  courrier_.NomFichierBase = SaisieAssistance(fichier_->Text());
  // Cleared first because a refused validation leads to another reading, which would otherwise
  // append the same lines again. Blank lines inside the text are kept: "panne", "", "suite", "  "
  // becomes "panne", "", "suite".
  courrier_.Description.clear();
  for (const std::string& l : description_->Lines()) courrier_.Description.push_back(SaisieAssistance(l));
  // Trailing empty lines say nothing: a description of blank lines is no description.
  while (!courrier_.Description.empty() && courrier_.Description.back().find_first_not_of(" \t") == std::string::npos)
    courrier_.Description.pop_back();
}

// Stores the number, then redisplays it from the mail object, so the user sees what was actually
// kept rather than what was typed.
void TFicheAssistanceEnvoiBase::EditTelephoneExit(TComponent*) {
  courrier_.AffecterTelephone(SaisieAssistance(telephone_->Text()));
  telephone_->SetText(EcranAssistance(TCourrierAssistance::DonnerTelephoneAffiche(courrier_.DonnerTelephone())));
}

void TFicheAssistanceEnvoiBase::ChoixClick(TComponent* Sender) {
  // For the radio buttons the sender alone decides: a click on `direct_` stores true, one on
  // `standard_` stores false. Other senders leave the value as it is.
  if (Sender == direct_ || Sender == standard_) courrier_.LigneDirecte = Sender == direct_;
  if (Sender == avecBase_) courrier_.AvecBase = avecBase_->Checked();
}

// Works on the text in the field, whether typed or put there by the file dialog. On a refusal the
// mail keeps its previous file name, while the faulty text stays in the field to be corrected.
bool TFicheAssistanceEnvoiBase::AccepterNomFichier() {
  const std::string nom = SaisieAssistance(fichier_->Text());
  if (!nom.empty() && !TCourrierAssistance::ExisteFichier(nom)) {
    Signaler("EcnEnvoiBaseAssistanceVerifiezNom", "V\xE9rifiez le nom du fichier.", "EcnEnvoiBaseAssistanceBaseInexistante",
             "Base inexistante");
    if (fichier_->CanFocus()) fichier_->SetFocus();
    return false;
  }
  courrier_.NomFichierBase = nom;
  // The name is known to exist at this point unless it is empty, so this agrees with the test made
  // in `Actualiser`.
  avecBase_->SetEnabled(!nom.empty());
  return true;
}

// The result can be dropped, since `AccepterNomFichier` shows the message and restores the focus
// itself.
void TFicheAssistanceEnvoiBase::EditNomFichierExit(TComponent*) { AccepterNomFichier(); }

void TFicheAssistanceEnvoiBase::BtnParcourirClick(TComponent*) {
  TOpenDialog dialogue(this);
  // The dialog opens in the folder of the current base, or in that of the first recent base when
  // none is chosen: "/donnees/essai.Kor" gives "/donnees".
  const std::string actuel = courrier_.NomFichierBase.empty() ? LireBaseRecente(0) : courrier_.NomFichierBase;
  dialogue.InitialDir = EcranAssistance(std::filesystem::path(actuel).parent_path().string());
  const std::string bases = TraduireCleOuDefaut("EcnEnvoiBaseAssistanceBases", "Bases");
  // The filter alternates label and pattern, separated by bars. The labels share the translated
  // word "Bases", so only that word needs a key.
  dialogue.Filter = EcranAssistance(bases + " KOR (*.Kor)|*.Kor|" + bases + " KOR (*.Bak)|*.Bak|" + bases + " KOR (*.Tmp)|*.Tmp");
  if (!dialogue.Execute()) return;
  // The chosen name goes through the field because `AccepterNomFichier` reads it from there.
  // Leaving the dialog without a choice changes neither the field nor the mail.
  fichier_->SetText(dialogue.FileName);
  AccepterNomFichier();
}

// Only a validation is checked: with any other `ModalResult` the window closes without reading the
// text fields. A code of 0 leaves `CanClose` as received, code 1 reports a base that does not
// exist, and the remaining codes designate an empty mandatory field.
void TFicheAssistanceEnvoiBase::FormCloseQuery(TComponent*, bool& CanClose) {
  if (ModalResult != mrOk) return;
  LireSaisie();
  const int32_t code = courrier_.VerifierSaisie();
  if (code == 0) return;
  CanClose = false;
  // This is the translation key of the title, not its text; the fallback text is given at each
  // call.
  const std::string titre = "EcnEnvoiBaseAssistanceEnvoiImpossible";
  if (code == 1) {
    Signaler("EcnEnvoiBaseAssistanceLaBaseDeDonnees", "La base de donn\xE9" "es choisie n'existe pas.", titre,
             "Envoi impossible");
    if (fichier_->CanFocus()) fichier_->SetFocus();
    return;
  }
  Signaler("EcnEnvoiBaseAssistanceUnDesChamps", "Un des champs obligatoires n'est pas renseign\xE9.", titre,
           "Envoi impossible");
  // The casts give the branches a common type, which the conditional operator needs as the
  // description is a `TMemo` and the others are `TEdit`. Codes 2, 3 and 4 lead to the description,
  // the sender and the telephone; what remains leads to the recipient's address.
  TWinControl* champ = code == 2 ? static_cast<TWinControl*>(description_)
                       : code == 3 ? static_cast<TWinControl*>(expediteur_)
                       : code == 4 ? static_cast<TWinControl*>(telephone_)
                                   : static_cast<TWinControl*>(destinataire_);
  if (champ->CanFocus()) champ->SetFocus();
}

// The window is destroyed on return, but the entries survive in `courrier`, which it edited
// directly.
bool AfficherFicheAssistance(TCourrierAssistance& courrier) {
  std::unique_ptr<TFicheAssistanceEnvoiBase> fiche(new TFicheAssistanceEnvoiBase(&Application(), courrier));
  return fiche->ShowModal() == mrOk;
}

void InitialiserFicheAssistance() {
  // The description and the function that opens the window are registered under the same name.
  EnregistrerDescriptionFiche("FicheAssistanceEnvoiBase", DescriptionAssistanceEnvoiBase,
                              GestionnairesAssistanceEnvoiBase);
  CrochetFicheAssistance().Installer("FicheAssistanceEnvoiBase", &AfficherFicheAssistance);
}

}  // namespace korvale
