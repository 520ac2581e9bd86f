#include "messaging/mail/FicheParametresInternet.h"

#include <cstdlib>
#include <memory>

#include "foundation/objects/Resultat.h"
#include "foundation/text/ChaineUnicode.h"
#include "messaging/mail/ClientSmtp.h"
#include "platform/AffichageMessage.h"
#include "toolkit/ui/BoucleUI.h"
#include "ui/wait/Patienc2.h"

namespace korvale {

namespace {

std::string Utf8(const std::string& texte) { return PageDeCodeVersUTF8(texte, kPageDeCode1252); }
std::string Ansi(const std::string& texte) { return UTF8VersPageDeCode(texte, kPageDeCode1252); }

template <class T>
T* Controle(TWinControl* parent, const std::string& nom, int32_t x, int32_t y, int32_t l, int32_t h) {
  auto* c = new T(parent->Owner() ? parent->Owner() : parent);
  c->SetName(nom);
  c->SetParent(parent);
  c->SetBounds(x, y, l, h);
  return c;
}
TLabel* Etiquette(TWinControl* parent, const std::string& nom, const std::string& texte, int32_t x, int32_t y) {
  auto* e = Controle<TLabel>(parent, nom, x, y, 230, 18);
  e->SetCaption(Utf8(texte));
  return e;
}
TEdit* Saisie(TWinControl* parent, const std::string& nom, int32_t x, int32_t y, int32_t l, bool secret = false) {
  auto* e = Controle<TEdit>(parent, nom, x, y, l, 22);
  if (secret) e->PasswordChar = U'*';
  return e;
}
uint16_t Port(const TEdit* e) {
  const long v = std::strtol(e->Text().c_str(), nullptr, 10);
  return static_cast<uint16_t>(v);
}
// An account's panel ("SMTP", "Proxy"): its name and its masked password.
TPanel* PanelCompte(TWinControl* parent, const std::string& genre, int32_t x, int32_t y, TEdit*& nom, TEdit*& motDePasse) {
  auto* panel = Controle<TPanel>(parent, "PanelAuthentification" + genre, x, y, 484, 62);
  panel->SetBevelOuter(bvNone);
  Etiquette(panel, "LabelNomCompte" + genre, "Nom de compte :", 10, 6);
  nom = Saisie(panel, "EditNomCompte" + genre, 230, 4, 250);
  Etiquette(panel, "LabelMotDePasse" + genre, "Mot de passe :", 10, 34);
  motDePasse = Saisie(panel, "EditMotDePasse" + genre, 230, 32, 250, true);
  return panel;
}
void Informer(const std::string& message) { AfficherMessage(true, message, "", kmInformation, bmOk); }

}  // namespace

TFicheParametresInternet::TFicheParametresInternet(TComponent* AOwner) : TForm(AOwner) {
  SetName("FicheParametresInternet");
  SetCaption(Utf8("Param\xE8tres de connexion"));
  SetBounds(60, 60, 520, 586);
  PanelParamInternet = Controle<TPanel>(this, "PanelParamInternet", 0, 0, 520, 586);
  PanelParamInternet->SetBevelOuter(bvNone);

  auto* cadreUtilisateur = Controle<TGroupBox>(PanelParamInternet, "GroupBoxUtilisateur", 8, 8, 504, 110);
  cadreUtilisateur->SetCaption(Utf8("Informations utilisateur"));
  Etiquette(cadreUtilisateur, "LabelName", "Nom :", 10, 22);
  EditName = Saisie(cadreUtilisateur, "EditName", 240, 20, 250);
  Etiquette(cadreUtilisateur, "LabelEmail", "Adresse de messagerie :", 10, 50);
  EditEmail = Saisie(cadreUtilisateur, "EditEmail", 240, 48, 250);
  Etiquette(cadreUtilisateur, "LabelReplyTo", "Adresse de r\xE9ponse :", 10, 78);
  EditReplyTo = Saisie(cadreUtilisateur, "EditReplyTo", 240, 76, 250);

  auto* cadreServeur = Controle<TGroupBox>(PanelParamInternet, "GroupBoxSmtp", 8, 124, 504, 196);
  cadreServeur->SetCaption(Utf8("Radirir de messagerie pour le courrier sortant"));
  Etiquette(cadreServeur, "LabelSmtp", "Courrier sortant (SMTP) :", 10, 22);
  EditSmtp = Saisie(cadreServeur, "EditSmtp", 240, 20, 250);
  Etiquette(cadreServeur, "LabelPortSmtp", "Num\xE9ro de port du courrier sortant (SMTP) :", 10, 50);
  EditPortSmtp = Saisie(cadreServeur, "EditPortSmtp", 410, 48, 80);
  CheckBoxRequiertAuthentification = Controle<TCheckBox>(cadreServeur, "CheckBoxRequiertAuthentification", 10, 76, 480, 20);
  CheckBoxRequiertAuthentification->SetCaption(Utf8("Mon serveur requiert une authentification"));
  PanelAuthentificationSMTP = PanelCompte(cadreServeur, "SMTP", 10, 100, EditNomCompteSMTP, EditMotDePasseSMTP);
  // Off by default: without it the account is never sent to a server that offers no TLS.
  CheckBoxAuthentificationEnClair = Controle<TCheckBox>(cadreServeur, "CheckBoxAuthentificationEnClair", 10, 166, 480, 20);
  CheckBoxAuthentificationEnClair->SetCaption(Utf8("Autoriser l'authentification en clair (serveur sans TLS)"));

  auto* cadreProxy = Controle<TGroupBox>(PanelParamInternet, "GroupBoxProxy", 8, 326, 504, 200);
  cadreProxy->SetCaption(Utf8("Radirir proxy"));
  CBProxy = Controle<TCheckBox>(cadreProxy, "CBProxy", 10, 20, 480, 20);
  CBProxy->SetCaption(Utf8("Utiliser un serveur proxy pour acc\xE9" "der \xE0 Internet"));
  PanelProxy = Controle<TPanel>(cadreProxy, "PanelProxy", 10, 44, 484, 150);
  PanelProxy->SetBevelOuter(bvNone);
  LabelAdresseProxy = Etiquette(PanelProxy, "LabelAdresseProxy", "Adresse :", 10, 6);
  EditAdresseProxy = Saisie(PanelProxy, "EditAdresseProxy", 230, 4, 250);
  LabelPortProxy = Etiquette(PanelProxy, "LabelPortProxy", "Port :", 10, 34);
  EditPortProxy = Saisie(PanelProxy, "EditPortProxy", 400, 32, 80);
  CheckBoxProxyRequiertAuthentification =
      Controle<TCheckBox>(PanelProxy, "CheckBoxProxyRequiertAuthentification", 10, 60, 470, 20);
  CheckBoxProxyRequiertAuthentification->SetCaption(Utf8("Mon proxy requiert une authentification"));
  PanelAuthentificationProxy = PanelCompte(PanelProxy, "Proxy", 0, 84, EditNomCompteProxy, EditMotDePasseProxy);

  BtnTester = Controle<TButton>(PanelParamInternet, "BtnTester", 8, 538, 170, 30);
  BtnTester->SetCaption(Utf8("Tester les param\xE8tres"));
  BtnValider = Controle<TButton>(PanelParamInternet, "BtnValider", 302, 538, 100, 30);
  BtnValider->SetCaption("Valider");
  BtnValider->SetDefault(true);
  BtnAnnuler = Controle<TButton>(PanelParamInternet, "BtnAnnuler", 412, 538, 100, 30);
  BtnAnnuler->SetCaption("Annuler");
  BtnAnnuler->Cancel = true;
  BtnAnnuler->ModalResult = mrCancel;

  CheckBoxRequiertAuthentification->OnClick = [this](TComponent*) { MettreAJourPanneaux(); };
  CBProxy->OnClick = [this](TComponent*) { MettreAJourPanneaux(); };
  CheckBoxProxyRequiertAuthentification->OnClick = [this](TComponent*) { MettreAJourPanneaux(); };
  BtnValider->OnClick = [this](TComponent*) { BtnValiderClick(); };
  BtnTester->OnClick = [this](TComponent*) { BtnTesterClick(); };
  AfficherParametres(PARAMETRES_INTERNET_PAR_DEFAUT);
}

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
  valide_ = p.ParametresRenseignes;
  MettreAJourPanneaux();
}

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
  p.ParametresRenseignes = valide_;
}

bool TFicheParametresInternet::VerifierSaisie() {
  if (EditPortSmtp->Text().empty()) EditPortSmtp->SetText("25");
  if (EditPortProxy->Text().empty()) EditPortProxy->SetText("8080");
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
    if (!c.exige || !c.champ->Text().empty()) continue;
    if (c.champ->CanFocus()) c.champ->SetFocus();
    Informer(c.message);
    return false;
  }
  return true;
}

void TFicheParametresInternet::BtnValiderClick() {
  if (!VerifierSaisie()) return;
  valide_ = true;
  ModalResult = mrOk;
}

void TFicheParametresInternet::BtnTesterClick() {
  if (!VerifierSaisie() || BoucleUI() == nullptr) return;
  TypeParametresInternet p;
  LireParametres(p);
  std::string erreur;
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

bool TDemandeParametresInternet::Demander(TypeParametresInternet& parametres) {
  std::unique_ptr<TFicheParametresInternet> fiche(new TFicheParametresInternet(&Application()));
  fiche->AfficherParametres(parametres);
  const bool ok = fiche->ShowModal() == mrOk;
  if (ok) fiche->LireParametres(parametres);
  return ok;
}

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

void InitialiserFicheParametresInternet() {
  DemandeParametresInternet().Installer("FicheParametresInternet", &TDemandeParametresInternet::Demander);
}

}  // namespace korvale
