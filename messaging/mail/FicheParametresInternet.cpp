/*
 * Lets the user edit, test and validate the SMTP and proxy settings. `AfficherParametres` spreads
 * a settings record over the controls, `MettreAJourPanneaux` greys what the check boxes make
 * irrelevant, and `LireParametres` gathers the controls back into a record. `VerifierSaisie`
 * stands before both the test and the validation. `valide_` carries the record's "filled in" mark
 * through the window and is raised only by a successful validation. The window is opened either by
 * `Demander`, on a record of the caller, or by `ConfigurerEmailProxy`, which loads and saves the
 * registry itself.
 */
#include "messaging/mail/FicheParametresInternet.h"

#include <cstdlib>
#include <memory>

#include "foundation/objects/Resultat.h"
#include "foundation/text/ChaineUnicode.h"
#include "messaging/mail/ClientSmtp.h"
#include "platform/AffichageMessage.h"
#include "toolkit/ui/BoucleUI.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/wait/Patienc2.h"

namespace korvale {

namespace {

// The settings record holds Windows-1252 texts and the controls UTF-8, hence a conversion in each
// direction for every text field, passwords included.
std::string Utf8(const std::string& texte) { return PageDeCodeVersUTF8(texte, kPageDeCode1252); }
std::string Ansi(const std::string& texte) { return UTF8VersPageDeCode(texte, kPageDeCode1252); }

// Reads the leading decimal digits and ignores what follows them: "25 " gives 25.
uint16_t Port(const TEdit* e) {
  const long v = std::strtol(e->Text().c_str(), nullptr, 10);
  return static_cast<uint16_t>(v);
}

// A stacked row of a group box: a panel of labelled fields, or a check box.
TPlacement Rangee(int32_t ecart, int32_t hauteur) { return Empiler(ecart, 8).Taille(TPlacement::Reste, hauteur); }
// Room for two stacked fields: twice a field with its spacing, plus one margin. A panel given a
// third field needs a larger height, and so does the group box around it, whose height is a sum of
// its rows.
constexpr int32_t kHauteurChamps2 = 2 * (TGabaritFiche::HauteurChamp + TGabaritFiche::Interligne) + TGabaritFiche::Marge;
// A borderless panel that groups fields, so that they can be enabled or disabled together.
TLigneFiche Panneau(const char* nom, const char* parent, int32_t ecart, int32_t hauteur) {
  return {nom, "TPanel", parent, Rangee(ecart, hauteur), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}};
}
// `clic` is the name of a handler in `GestionnairesParametresInternet`. With the default gap a
// check box takes 4 + 20 in height, which is the "4 + 20" found in the heights of the group boxes;
// changing either number here means changing those sums.
TLigneFiche Case(const char* nom, const char* parent, const char* texte, const char* clic, int32_t ecart = 4) {
  return {nom, "TCheckBox", parent, Rangee(ecart, 20), {"", texte}, {}, clNone, 0, {}, {{"OnClick", clic}}};
}
// The caption in `texte` becomes a separate label made by the form builder, which is why the table
// has no label rows.
TLigneFiche Champ(const char* nom, const char* parent, const char* texte, int32_t largeur) {
  return {nom, "TEdit", parent, ChampEtiquete(largeur), {"", texte}};
}
// A group box of the scrolled settings, `hauteur` high.
TLigneFiche Cadre(const char* nom, const char* texte, int32_t hauteur) {
  return {nom, "TGroupBox", "BoiteParamInternet", Empiler(8, 8).Taille(TPlacement::Reste, hauteur), {"", texte}};
}

// The settings scroll in their box when the window, or the page that borrows the panel, is lower
// than they are; the buttons stay under them.
const TDescriptionFiche DescriptionParametresInternet = {
    {"FicheParametresInternet", "TForm", "", Bornes(60, 60, 520, 586), {"", "Param\xC3\xA8tres de connexion"}},
    {"PanelParamInternet", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"PanelBoutonsInternet", "TPanel", "PanelParamInternet", Aligner(alBottom, 41), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"BtnTester", "TButton", "PanelBoutonsInternet", Bornes(8, 8, 170, 25), {"", "Tester les param\xC3\xA8tres"}, {},
     clNone, 0, {}, {{"OnClick", "BtnTesterClick"}}},
    {"BtnValider", "TButton", "PanelBoutonsInternet", BoutonBarre(), {"KorConstValider", "Valider"}, {}, clNone, 0, {},
     {{"OnClick", "BtnValiderClick"}}},
    {"BtnAnnuler", "TButton", "PanelBoutonsInternet", BoutonBarre(), {"KorConstAnnuler", "Annuler"}, {}, clNone, 0,
     {{"ModalResult", "mrCancel"}}},
    {"BoiteParamInternet", "TScrollBox", "PanelParamInternet", Aligner(alClient), {}, {}, clNone, 0,
     {{"BorderStyle", "bsNone"}}},
    Cadre("GroupBoxUtilisateur", "Informations utilisateur", 100),
    Champ("EditName", "GroupBoxUtilisateur", "Nom :", 220),
    Champ("EditEmail", "GroupBoxUtilisateur", "Adresse de messagerie :", 220),
    Champ("EditReplyTo", "GroupBoxUtilisateur", "Adresse de r\xC3\xA9ponse :", 220),
    Cadre("GroupBoxSmtp", "Radirir de messagerie pour le courrier sortant",
          16 + kHauteurChamps2 + 4 + 20 + kHauteurChamps2 + 4 + 20 + 12),
    Panneau("PanelSmtp", "GroupBoxSmtp", 16, kHauteurChamps2),
    Champ("EditSmtp", "PanelSmtp", "Courrier sortant (SMTP) :", 200),
    Champ("EditPortSmtp", "PanelSmtp", "Num\xC3\xA9ro de port du courrier sortant (SMTP) :", 60),
    Case("CheckBoxRequiertAuthentification", "GroupBoxSmtp", "Mon serveur requiert une authentification",
         "PanneauxClick"),
    Panneau("PanelAuthentificationSMTP", "GroupBoxSmtp", 0, kHauteurChamps2),
    Champ("EditNomCompteSMTP", "PanelAuthentificationSMTP", "Nom de compte :", 220),
    Champ("EditMotDePasseSMTP", "PanelAuthentificationSMTP", "Mot de passe :", 220),
    // Off by default: without it the account is never sent to a server that offers no TLS.
    Case("CheckBoxAuthentificationEnClair", "GroupBoxSmtp", "Autoriser l'authentification en clair (serveur sans TLS)",
         "PanneauxClick"),
    Cadre("GroupBoxProxy", "Radirir proxy", 16 + 20 + kHauteurChamps2 + 4 + 20 + kHauteurChamps2 + 12),
    Case("CBProxy", "GroupBoxProxy", "Utiliser un serveur proxy pour acc\xC3\xA9" "der \xC3\xA0 Internet", "PanneauxClick", 16),
    Panneau("PanelProxy", "GroupBoxProxy", 0, kHauteurChamps2 + 20 + 4 + kHauteurChamps2),
    {"PanelAdresseProxy", "TPanel", "PanelProxy", Rangee(0, kHauteurChamps2), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    Champ("EditAdresseProxy", "PanelAdresseProxy", "Adresse :", 220),
    Champ("EditPortProxy", "PanelAdresseProxy", "Port :", 60),
    Case("CheckBoxProxyRequiertAuthentification", "PanelProxy", "Mon proxy requiert une authentification", "PanneauxClick"),
    {"PanelAuthentificationProxy", "TPanel", "PanelProxy", Rangee(0, kHauteurChamps2), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    Champ("EditNomCompteProxy", "PanelAuthentificationProxy", "Nom de compte :", 220),
    Champ("EditMotDePasseProxy", "PanelAuthentificationProxy", "Mot de passe :", 220),
};

// Takes Windows-1252 texts, so the messages below are passed without conversion.
void Informer(const std::string& message) { AfficherMessage(true, message, "", kmInformation, bmOk); }

}  // namespace

namespace {
// The table is built at the first call and shared afterwards, so it is complete for whoever asks,
// even while other static objects are still being initialised.
const TGestionnairesFiche& GestionnairesParametresInternet() {
  static const TGestionnairesFiche gestionnaires = {
      {"PanneauxClick", &TFicheParametresInternet::MettreAJourPanneaux},
      {"BtnValiderClick", &TFicheParametresInternet::BtnValiderClick},
      {"BtnTesterClick", &TFicheParametresInternet::BtnTesterClick},
  };
  return gestionnaires;
}
}  // namespace

// The controls are found by name, so `ConstruireFiche` comes first. The names have to match the
// rows of the description exactly.
TFicheParametresInternet::TFicheParametresInternet(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionParametresInternet, GestionnairesParametresInternet());
  auto edit = [this](const char* nom) { return &ControleFiche<TEdit>(*this, nom); };
  auto caseACocher = [this](const char* nom) { return &ControleFiche<TCheckBox>(*this, nom); };
  auto panneau = [this](const char* nom) { return &ControleFiche<TPanel>(*this, nom); };
  PanelParamInternet = panneau("PanelParamInternet");
  EditName = edit("EditName");
  EditEmail = edit("EditEmail");
  EditReplyTo = edit("EditReplyTo");
  EditSmtp = edit("EditSmtp");
  EditPortSmtp = edit("EditPortSmtp");
  CheckBoxRequiertAuthentification = caseACocher("CheckBoxRequiertAuthentification");
  PanelAuthentificationSMTP = panneau("PanelAuthentificationSMTP");
  EditNomCompteSMTP = edit("EditNomCompteSMTP");
  EditMotDePasseSMTP = edit("EditMotDePasseSMTP");
  CheckBoxAuthentificationEnClair = caseACocher("CheckBoxAuthentificationEnClair");
  CBProxy = caseACocher("CBProxy");
  PanelProxy = panneau("PanelProxy");
  // No row bears this name: it is the label the builder made for the field `EditAdresseProxy`,
  // "Lbl" followed by the field's name. Renaming the field therefore changes the name to look up
  // here.
  LabelAdresseProxy = &ControleFiche<TLabel>(*this, "LblEditAdresseProxy");
  LabelPortProxy = &ControleFiche<TLabel>(*this, "LblEditPortProxy");
  EditAdresseProxy = edit("EditAdresseProxy");
  EditPortProxy = edit("EditPortProxy");
  CheckBoxProxyRequiertAuthentification = caseACocher("CheckBoxProxyRequiertAuthentification");
  PanelAuthentificationProxy = panneau("PanelAuthentificationProxy");
  EditNomCompteProxy = edit("EditNomCompteProxy");
  EditMotDePasseProxy = edit("EditMotDePasseProxy");
  // Both password fields show an asterisk for each character; `Text` still returns the real entry.
  for (TEdit* motDePasse : {EditMotDePasseSMTP, EditMotDePasseProxy}) motDePasse->PasswordChar = U'*';
  BtnTester = &ControleFiche<TButton>(*this, "BtnTester");
  BtnValider = &ControleFiche<TButton>(*this, "BtnValider");
  BtnAnnuler = &ControleFiche<TButton>(*this, "BtnAnnuler");
  // Comes last because it writes to nearly all the controls found above. The window thus starts
  // from the default settings until a caller shows others.
  AfficherParametres(PARAMETRES_INTERNET_PAR_DEFAUT);
}

// Runs at each click on a check box and after each display. The proxy account needs two
// conditions: with `CBProxy` unchecked its panel is disabled even if the proxy's authentication
// box is checked. Greying erases nothing, so disabled fields keep their contents and
// `LireParametres` still returns them.
void TFicheParametresInternet::MettreAJourPanneaux() {
  PanelAuthentificationSMTP->SetEnabled(CheckBoxRequiertAuthentification->Checked());
  CheckBoxAuthentificationEnClair->SetEnabled(CheckBoxRequiertAuthentification->Checked());
  const bool proxy = CBProxy->Checked();
  for (TControl* c : std::initializer_list<TControl*>{PanelProxy, LabelAdresseProxy, EditAdresseProxy, LabelPortProxy,
                                                      EditPortProxy, CheckBoxProxyRequiertAuthentification})
    c->SetEnabled(proxy);
  PanelAuthentificationProxy->SetEnabled(proxy && CheckBoxProxyRequiertAuthentification->Checked());
}

void TFicheParametresInternet::AfficherParametres(const TypeParametresInternet& p) {
  EditName->SetText(Utf8(p.NomExpediteur));
  EditEmail->SetText(Utf8(p.AdresseExpediteur));
  EditReplyTo->SetText(Utf8(p.AdresseReponse));
  EditSmtp->SetText(Utf8(p.NomRadirir));
  EditPortSmtp->SetText(std::to_string(p.PortIpRadirir));
  CheckBoxRequiertAuthentification->SetChecked(p.AvecAuthentification);
  EditNomCompteSMTP->SetText(Utf8(p.Identifiant));
  EditMotDePasseSMTP->SetText(Utf8(p.MotDePasse));
  CheckBoxAuthentificationEnClair->SetChecked(p.AuthentificationEnClair);
  CBProxy->SetChecked(p.UtiliserProxy);
  EditAdresseProxy->SetText(Utf8(p.NomProxy));
  EditPortProxy->SetText(std::to_string(p.PortIpProxy));
  CheckBoxProxyRequiertAuthentification->SetChecked(p.AvecAuthentificationProxy);
  EditNomCompteProxy->SetText(Utf8(p.IdentifiantProxy));
  EditMotDePasseProxy->SetText(Utf8(p.MotDePasseProxy));
  // The mark has no control of its own, so it is kept here until `LireParametres` gives it back.
  valide_ = p.ParametresRenseignes;
  // Has to follow the `SetChecked` calls, since it derives the enabled states from the check
  // boxes.
  MettreAJourPanneaux();
}

// The counterpart of `AfficherParametres`: a setting added to one has to be added to the other, or
// it would be lost between display and saving. Nothing is checked here, so callers that need
// complete entries run `VerifierSaisie` first.
void TFicheParametresInternet::LireParametres(TypeParametresInternet& p) const {
  p.NomExpediteur = Ansi(EditName->Text());
  p.AdresseExpediteur = Ansi(EditEmail->Text());
  p.AdresseReponse = Ansi(EditReplyTo->Text());
  p.NomRadirir = Ansi(EditSmtp->Text());
  p.PortIpRadirir = Port(EditPortSmtp);
  p.AvecAuthentification = CheckBoxRequiertAuthentification->Checked();
  p.Identifiant = Ansi(EditNomCompteSMTP->Text());
  p.MotDePasse = Ansi(EditMotDePasseSMTP->Text());
  p.AuthentificationEnClair = CheckBoxAuthentificationEnClair->Checked();
  p.UtiliserProxy = CBProxy->Checked();
  p.NomProxy = Ansi(EditAdresseProxy->Text());
  p.PortIpProxy = Port(EditPortProxy);
  p.AvecAuthentificationProxy = CheckBoxProxyRequiertAuthentification->Checked();
  p.IdentifiantProxy = Ansi(EditNomCompteProxy->Text());
  p.MotDePasseProxy = Ansi(EditMotDePasseProxy->Text());
  // True after a validation; otherwise the value the displayed record came with.
  p.ParametresRenseignes = valide_;
}

// Empty ports are replaced in the fields themselves, so the user sees 25 or 8080 and
// `LireParametres` reads the same number afterwards.
bool TFicheParametresInternet::VerifierSaisie() {
  if (EditPortSmtp->Text().empty()) EditPortSmtp->SetText("25");
  if (EditPortProxy->Text().empty()) EditPortProxy->SetText("8080");
  // The order of the rows is the order of the complaints: with both the server and the sender's
  // name empty, only the server is reported. The first three fields are mandatory whatever the
  // choices, the others depend on a check box.
  const struct {
    bool exige;
    TEdit* champ;
    const char* message;
  } champs[] = {
      {true, EditSmtp, "Vous devez sp\xE9" "cifier le nom ou l'adresse IP du serveur de messagerie."},
      {true, EditName, "Vous devez sp\xE9" "cifier le nom de l'exp\xE9" "diteur."},
      {true, EditEmail, "Vous devez sp\xE9" "cifier l'adresse \xE9lectronique de l'exp\xE9" "diteur."},
      {CBProxy->Checked(), EditAdresseProxy, "Vous devez sp\xE9" "cifier le nom ou l'adresse IP du serveur proxy."},
      {CheckBoxRequiertAuthentification->Checked(), EditNomCompteSMTP,
       "Vous devez sp\xE9" "cifier un identifiant pour la connexion au serveur de messagerie."},
      {CheckBoxProxyRequiertAuthentification->Checked(), EditNomCompteProxy,
       "Vous devez sp\xE9" "cifier un identifiant pour la connexion au serveur de messagerie."},
  };
  for (const auto& c : champs) {
    // Skips a field that is not required or that is filled in.
    if (!c.exige || !c.champ->Text().empty()) continue;
    if (c.champ->CanFocus()) c.champ->SetFocus();
    Informer(c.message);
    return false;
  }
  return true;
}

// The button's row sets no `ModalResult`, unlike the one of `BtnAnnuler`: the window closes only
// through the assignment here, so a missing entry keeps it open.
void TFicheParametresInternet::BtnValiderClick() {
  if (!VerifierSaisie()) return;
  valide_ = true;
  ModalResult = mrOk;
}

void TFicheParametresInternet::BtnTesterClick() {
  // The entries are checked first, so a missing one is reported even without a UI loop. Without
  // that loop nothing is tested and no message appears.
  if (!VerifierSaisie() || BoucleUI() == nullptr) return;
  // The test works on a local record: the entries are tried as they stand, without being saved and
  // without raising `valide_`.
  TypeParametresInternet p;
  LireParametres(p);
  std::string erreur;
  // Declared outside the lambda, which fills them by reference, because the message is shown once
  // the wait is over. The boolean is separate so that an error with an empty text still counts as
  // a failure.
  bool echec = false;
  ExecuterAvecPatience2("Traitement en cours ...", [&] {
    TClientSmtp client(BoucleUI()->Boucle());
    client.AppliquerParametres(p);
    if (TErreur* e = client.Tester()) {
      echec = true;
      erreur = e->DonnerMessage();
    }
  });
  if (echec)
    Informer("La connexion avec le serveur SMTP a \xE9" "chou\xE9 (" + erreur + ").");
  else
    Informer("La connexion avec le serveur SMTP a pu \xEAtre \xE9tablie correctement.");
}

// `parametres` is rewritten only after a validation, so a caller that gets false still has its
// record unchanged. After true, the record is marked as filled in, because validating is the only
// way to reach `mrOk` here.
bool TDemandeParametresInternet::Demander(TypeParametresInternet& parametres) {
  std::unique_ptr<TFicheParametresInternet> fiche(new TFicheParametresInternet(&Application()));
  fiche->AfficherParametres(parametres);
  const bool ok = fiche->ShowModal() == mrOk;
  if (ok) fiche->LireParametres(parametres);
  return ok;
}

// Reads the settings, shows them and writes them back to the same registry. The outcome of
// `ShowModal` is not consulted, which goes with the hidden cancel button: the entries are saved
// however the window was closed. Only the "filled in" mark tells whether they were validated.
void ConfigurerEmailProxy(TBaseRegistre& registre) {
  TypeParametresInternet parametres;
  LireParametresInternet(parametres, registre);
  std::unique_ptr<TFicheParametresInternet> fiche(new TFicheParametresInternet(&Application()));
  fiche->BtnAnnuler->SetVisible(false);
  fiche->AfficherParametres(parametres);
  fiche->ShowModal();
  fiche->LireParametres(parametres);
  EnregistrerParametresInternet(parametres, registre);
}

// Makes the window's description known without installing the window as the one that asks for
// missing settings; `InitialiserFicheParametresInternet` does both.
void EnregistrerFicheParametresInternet() {
  EnregistrerDescriptionFiche("FicheParametresInternet", DescriptionParametresInternet, GestionnairesParametresInternet());
}

void InitialiserFicheParametresInternet() {
  EnregistrerFicheParametresInternet();
  DemandeParametresInternet().Installer("FicheParametresInternet", &TDemandeParametresInternet::Demander);
}

}  // namespace korvale
