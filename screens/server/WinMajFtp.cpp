/*
 * Shows the progress and the outcome of an update check, as the dialogue that TMiseAJourFtp is
 * given. Verifier opens the window without modality and runs the check, during which the waiting
 * hook keeps the window answering. Proposer and InformerAJour then hide it, store the new state
 * and show it again modally. Each showing goes through FormShow and Disposer, which derive the
 * visible lines, the texts and the height from Etat, ModeOffre and Analyse, so these must be set
 * before the window is shown. VerifierMiseAJourEcran wraps one whole check and closes the main
 * window once the updater is started.
 */
#include "screens/server/WinMajFtp.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "foundation/objects/MetaInfo.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/FormatTexte.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "platform/BaseRegistre.h"
#include "server/KorVersion.h"
#include "toolkit/ui/Dialogs.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

namespace {

// The buttons' modal results are the answer Proposer reads: mrYes installs, mrNo declines. Their
// bottom anchors make them follow the height Disposer sets, so the positions given here only fix
// the margins.
const TDescriptionFiche DescriptionEcranMaj = {
    {"EcranMaj", "TForm", "", {}, {"", "Mise \xC3\xA0 jour automatique"}, {}, clNone, 0,
     {{"BorderStyle", "bsDialog"}, {"BorderIcons", "biMinimize,biMaximize"}, {"Position", "poMainFormCenter"},
      {"ClientWidth", "522"}, {"ClientHeight", "206"}},
     {{"OnShow", "FormShow"}}},
    // The texts from the top, 12 pixels from the left: without the date's line the alert box moves up.
    {"LabelVersionDisponible", "TLabel", "", Empiler(10, 12).Taille(498, 18), {}, {}, clNone, 0, {{"FontStyle", "fsBold"}}},
    {"LabelDateMaj", "TLabel", "", Empiler(6, 12).Taille(498, 28), {}, {}, clNone, 0, {{"AutoSize", "False"}, {"WordWrap", "True"}}},
    {"CBAlerteMaj", "TCheckBox", "", Empiler(10, 12).Taille(300, 18), {}, {}, clNone, 0, {},
     {{"OnMouseUp", "CBAlerteMajMouseUp"}}},
    // Beside the alert box; shown only with the date's line.
    {"LienHypertexte", "TLabel", "", Bornes(320, 72, 190, 16), {}, {}, clNone, 0,
     {{"FontColor", "clBlue"}, {"FontStyle", "fsUnderline"}}, {{"OnMouseUp", "LienHypertexteMouseUp"}}},
    {"LabelIndicationMenuAssistance", "TLabel", "", Empiler(6, 12).Taille(498, 32), {}, {}, clWhite, 0,
     {{"AutoSize", "False"}, {"WordWrap", "True"}}},
    {"BtnInstaller", "TButton", "", Bornes(256, 170, 144, 25), {}, {}, clNone, 0,
     {{"ModalResult", "mrYes"}, {"Anchors", "akRight,akBottom"}}},
    {"BtnAnnuler", "TButton", "", Bornes(408, 170, 104, 25), {}, {}, clNone, 0,
     {{"ModalResult", "mrNo"}, {"Cancel", "True"}, {"Anchors", "akRight,akBottom"}}, {{"OnClick", "BtnAnnulerClick"}}},
    // The session log, kept below the window's client area: never shown.
    {"DisplayMemo", "TMemo", "", Bornes(0, 240, 522, 120), {}, {}, clNone, 0, {{"ReadOnly", "True"}, {"Visible", "False"}}},
};
const TGestionnairesFiche GestionnairesEcranMaj = {
    {"FormShow", &TEcranMaj::FormShow},
    {"BtnAnnulerClick", &TEcranMaj::BtnAnnulerClick},
    {"LienHypertexteMouseUp", &TEcranMaj::LienHypertexteMouseUp},
    {"CBAlerteMajMouseUp", &TEcranMaj::CBAlerteMajMouseUp},
};

// The searching strip's height; under the other states' lines, the gap before the buttons and
// the margin under them.
constexpr int32_t HauteurRechercheMaj = 64, EcartBoutonsMaj = 33, MargeBasMaj = 11;

std::string TexteMaj(const std::string& cle, const char* defaut) { return DialogsTexte(cle, defaut); }

// The version as the window shows it: the server wording, the year and minor.release.build.
std::string FormaterNumeroVersion(int32_t numero) {
  int32_t ma = 0, mi = 0, re = 0, co = 0;
  DecoderNumeroVersion(numero, ma, mi, re, co);
  // Starts from the running product's version, so that whatever the four numbers do not cover
  // keeps the product's own values.
  TypeVersion v = DonnerVersionProduit();
  v.Majeur = static_cast<uint32_t>(ma);
  v.Mineur = static_cast<uint32_t>(mi);
  v.Revision = static_cast<uint32_t>(re);
  v.Construction = static_cast<uint32_t>(co);
  return TexteBaseVersEcran(FormaterVersionProduit(v, true, 4, false, true));
}

// Accepts letters, digits, dots, hyphens and the colon of a port: "hote:8080" passes, "hote/a" or
// "hote?x" does not. A path, a query or a user name therefore cannot slip into the address built
// from it.
bool EstHoteSimple(const std::string& hote) {
  if (hote.empty()) return false;
  for (unsigned char c : hote)
    if (!std::isalnum(c) && c != '.' && c != '-' && c != ':') return false;
  return true;
}

}  // namespace

std::string AdresseAmeliorations(const std::string& site, const std::string& dossierProduit,
                                 const std::string& langue, int32_t version) {
  // Stays empty when the site starts with neither scheme, and the host test below then refuses it.
  // The comparison is case-sensitive.
  std::string hote;
  for (const char* schema : {"https://", "http://"})
    if (site.rfind(schema, 0) == 0) hote = site.substr(std::string(schema).size());
  while (!hote.empty() && hote.back() == '/') hote.pop_back();
  if (!EstHoteSimple(hote)) return {};
  auto minuscules = [](std::string t) {
    // The cast to unsigned char is needed: std::tolower is undefined for a negative char, which an
    // accented byte can be.
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
  };
  const std::string dossier = minuscules(dossierProduit), lg = minuscules(langue);
  // Both values go into the address unescaped, so one character other than a letter or digit gives
  // up the whole address.
  for (const std::string& t : {dossier, lg})
    for (unsigned char c : t)
      if (!std::isalnum(c)) return {};
  int32_t ma = 0, mi = 0, re = 0, co = 0;
  DecoderNumeroVersion(version, ma, mi, re, co);
  // Keeps the scheme as the settings wrote it, 7 characters for http and 8 for https. The search
  // cannot fail here, since a non-empty host means that a scheme matched.
  return site.substr(0, site.find("://") + 3) + hote + "/ameliorations-" + dossier + ".php?lg=" + lg +
         "&version=" + std::to_string(ma) + "." + std::to_string(mi) + "." + std::to_string(re) + "." +
         std::to_string(co);
}

// Without a launcher from the caller, navigateur_ points to the window's own lanceur_. A launcher
// passed in is not owned and must outlive the window.
TEcranMaj::TEcranMaj(TComponent* AOwner, TBaseRegistre& registre, std::string dossierProgramme,
                     std::string nomProgramme, ILanceurProgramme* navigateur)
    : TForm(AOwner), navigateur_(navigateur ? navigateur : &lanceur_) {
  ConstruireFiche(*this, DescriptionEcranMaj, GestionnairesEcranMaj);
  LabelVersionDisponible = &ControleFiche<TLabel>(*this, "LabelVersionDisponible");
  LabelDateMaj = &ControleFiche<TLabel>(*this, "LabelDateMaj");
  LienHypertexte = &ControleFiche<TLabel>(*this, "LienHypertexte");
  LabelIndicationMenuAssistance = &ControleFiche<TLabel>(*this, "LabelIndicationMenuAssistance");
  BtnAnnuler = &ControleFiche<TButton>(*this, "BtnAnnuler");
  BtnInstaller = &ControleFiche<TButton>(*this, "BtnInstaller");
  DisplayMemo = &ControleFiche<TMemo>(*this, "DisplayMemo");
  CBAlerteMaj = &ControleFiche<TCheckBox>(*this, "CBAlerteMaj");
  // An empty site keeps the improvements link hidden.
  registre.LireChaine(TRuche::Machine, KCleMiseAJour, "SiteAmeliorations", site_);
  // Created after the controls are bound, because it receives this window as its dialogue and
  // Tracer writes to DisplayMemo.
  maj_ = std::make_unique<TMiseAJourFtp>(registre, *this, std::move(dossierProgramme), std::move(nomProgramme));
  // While a transfer runs the window keeps answering; Annuler cancels the transfer.
  maj_->Transport().DefinirSurAttente([] {
    // A click on Annuler is dispatched from inside this call, so BtnAnnulerClick runs while the
    // check is still on the stack.
    Application().ProcessMessages();
    return true;
  });
}

// The hook is removed before the members go, so that no messages are pumped through it while the
// window is being taken down.
TEcranMaj::~TEcranMaj() {
  if (maj_) maj_->Transport().DefinirSurAttente(nullptr);
}

TIssueMiseAJour TEcranMaj::Verifier(const TArgumentsMiseAJour& arguments) {
  // Tested before Show, so a start-up check that is switched off never opens the window.
  if (arguments.AuDemarrage && !EstMiseAJourAutomatique()) return TIssueMiseAJour::Desactivee;
  Langue = arguments.Langue;
  ModeOffre = arguments.ModeOffre;
  // The first two characters of the product code name the folder: "AB12" gives "AB", put in lower
  // case when the address is built. A shorter code is taken whole.
  DossierProduit = arguments.CodeProduit.substr(0, 2);
  Etat = TEtatMaj::Recherche;
  CBAlerteMaj->SetChecked(EstMiseAJourAutomatique());
  Show();
  const TIssueMiseAJour issue = maj_->Verifier(arguments);
  // Needed when the check ends without a proposal, since the searching strip is then still open.
  Hide();
  return issue;
}

TIssueMiseAJour TEcranMaj::MettreAJourSurDemande(bool sessionOuverte, const std::string& codeProduit) {
  // With a session open the request goes straight to the updater, without the searching strip or
  // the state that Verifier prepares.
  if (sessionOuverte) return maj_->MettreAJourSurDemande(true, codeProduit);
  TArgumentsMiseAJour a;
  a.CodeProduit = codeProduit;
  return Verifier(a);
}

bool TEcranMaj::Proposer(TEtatMaj etat, const TAnalyseListing& analyse) {
  // The searching strip is still open; hiding it makes ShowModal a new showing, so that FormShow
  // lays out the new state.
  Hide();
  Etat = etat;
  Analyse = analyse;
  // Anything but Installer, closing included, counts as a refusal.
  return ShowModal() == mrYes;
}

void TEcranMaj::InformerAJour() {
  Hide();
  Etat = TEtatMaj::RienAProposer;
  ShowModal();
}

void TEcranMaj::Message(const std::string& cleMessage, const std::string& cleTitre) {
  AfficherMessage(true, Traduire(cleMessage), cleTitre.empty() ? std::string() : Traduire(cleTitre),
                  kmInformation, bmOk);
}

void TEcranMaj::Tracer(const std::string& ligne) {
  AjouterTrace(Journal, ligne);
  // The memo is rewritten whole from Journal, which holds the log; the caret then goes to the end
  // of the text.
  DisplayMemo->SetLines(Journal);
  DisplayMemo->SetSelStart(static_cast<int32_t>(DisplayMemo->Text().size()));
}

void TEcranMaj::FormShow(TComponent*) {
  SetCaption(TexteMaj("WinMajFtpMiseAJourAutomatique", "Mise \xC3\xA0 jour automatique"));
  CBAlerteMaj->SetCaption(TexteMaj("WinMajFtpMePr\xC3\xA9venirDesMAJ", "Me pr\xC3\xA9venir des mises \xC3\xA0 jour"));
  BtnAnnuler->SetCaption(TexteMaj("FicMajFtpAnnuler", "Annuler"));
  LienHypertexte->SetCaption(TexteMaj("WinMajFtpVoirLesAm\xC3\xA9liorations", "Voir les am\xC3\xA9liorations"));
  BtnInstaller->SetCaption(TexteMaj("WinMajFtpInstallerLaMAJ", "Installer la mise \xC3\xA0 jour"));
  LabelIndicationMenuAssistance->SetCaption(
      TexteMaj("WinMajFtpLaMAJPossibleAPartirDeLaCommande", "La mise \xC3\xA0 jour reste possible depuis le menu Assistance."));
  // Comes last, since Disposer places the controls with their captions already set.
  Disposer();
}

void TEcranMaj::Disposer() {
  // Each state says what it shows, so that a line an earlier state hid in this window shows
  // again: the date's line but when nothing is offered; the alert box and the menu hint but
  // beside the equal build; the hint only while searching and at start-up; the link only beside
  // an offer whose improvements page the settings name.
  const bool offre = Etat == TEtatMaj::TrouveAuDemarrage || Etat == TEtatMaj::TrouveSurDemande;
  // ModeOffre is tested as a bit mask, and the bit counts only while an offer is shown.
  const bool egale = offre && (ModeOffre & KOffreEgale) != 0;
  LabelDateMaj->SetVisible(Etat != TEtatMaj::RienAProposer);
  CBAlerteMaj->SetVisible(!egale);
  LabelIndicationMenuAssistance->SetVisible(!egale && (Etat == TEtatMaj::Recherche || Etat == TEtatMaj::TrouveAuDemarrage));
  // Uses the same address function as the click, so the link shows only when there is a page to
  // open. Analyse is read only beside an offer.
  LienHypertexte->SetVisible(offre && !egale && !site_.empty() &&
                             !AdresseAmeliorations(site_, DossierProduit, Langue, Analyse.Meilleure).empty());
  // Annuler stays in every state, so that a stalled listing can be stopped; Installer only
  // beside an offer.
  BtnAnnuler->SetVisible(true);
  BtnInstaller->SetVisible(offre);
  BtnInstaller->SetEnabled(offre);
  switch (Etat) {
    case TEtatMaj::Recherche:
      LabelVersionDisponible->SetCaption(
          TexteMaj("WinMajFtpRecherchePresenceFtp", "Recherche d'une mise \xC3\xA0 jour en cours..."));
      LabelDateMaj->SetCaption("");
      break;
    case TEtatMaj::TrouveAuDemarrage:
    case TEtatMaj::TrouveSurDemande:
      LabelVersionDisponible->SetCaption(TexteMaj("FicMajFtpMiseAJaourDisponible", "Mise \xC3\xA0 jour disponible : ") +
                                         FormaterNumeroVersion(Analyse.Meilleure));
      LabelDateMaj->SetCaption(TexteMaj("WinMajFtpUnenouvellemise\xC3\xA0jourestdisponible",
                                        "Une nouvelle mise \xC3\xA0 jour est disponible depuis le ") +
                               Analyse.DateTexte + TexteMaj("WinMajFtpSurLeSite", " sur le site."));
      break;
    case TEtatMaj::RienAProposer: {
      const std::string version = TexteBaseVersEcran(DonnerTitreVersion(4, false, true));
      LabelVersionDisponible->SetCaption(FormaterTexte(
          TexteMaj("WinMajFtpVousEtesD\xC3\xA9jaEnPossession", "Vous avez d\xC3\xA9j\xC3\xA0 la derni\xC3\xA8re version (%s)."),
          {version}));
      break;
    }
  }
  // The texts shown take their places again; the window ends under them. While searching it is
  // a strip of one line with Annuler beside it; otherwise the buttons stand a fixed gap under the
  // lowest line the state shows, so that no state leaves an empty band or puts a line under them.
  ReplacerControles(*this);
  // The strip has a fixed height, so the measurement below is skipped.
  if (Etat == TEtatMaj::Recherche) {
    SetHeight(HauteurRechercheMaj);
    return;
  }
  int32_t bas = 0;
  for (const TControl* c : std::initializer_list<const TControl*>{LabelVersionDisponible, LabelDateMaj, CBAlerteMaj,
                                                                 LienHypertexte, LabelIndicationMenuAssistance})
    if (c->Visible()) bas = std::max(bas, c->Top() + c->Height());
  // If the lowest visible line ends at 134 and the button is 25 high, the client height is 134 +
  // 33 + 25 + 11 = 203. The 11 matches the description, where the buttons end at 195 of 206, and
  // the bottom anchors keep that margin.
  SetClientSize(ClientWidth(), bas + EcartBoutonsMaj + BtnAnnuler->Height() + MargeBasMaj);
}

void TEcranMaj::BtnAnnulerClick(TComponent*) {
  // Only a search has a transfer to stop; in the other states the button's mrNo ends the modal
  // showing.
  if (Etat == TEtatMaj::Recherche) maj_->Transport().Annuler();
}

void TEcranMaj::LienHypertexteMouseUp(TComponent*, TMouseButton, TShiftState, int32_t, int32_t) {
  const std::string adresse = AdresseAmeliorations(site_, DossierProduit, Langue, Analyse.Meilleure);
  // The program name comes twice because the list is the full argument vector, whose first entry
  // is by convention the program itself.
  if (!adresse.empty()) navigateur_->Lancer("xdg-open", {"xdg-open", adresse});
}

void TEcranMaj::CBAlerteMajMouseUp(TComponent*, TMouseButton, TShiftState, int32_t, int32_t) {
  // Tied to the mouse release, so the SetChecked in Verifier, which merely reflects the setting,
  // does not write it back.
  ModifierMiseAJourAutomatique(CBAlerteMaj->Checked());
}

TIssueMiseAJour VerifierMiseAJourEcran(TBaseRegistre& registre, const TArgumentsMiseAJour& arguments,
                                       const std::string& dossierProgramme, const std::string& nomProgramme) {
  TIssueMiseAJour issue;
  {
    // The inner block frees the window and its updater before the main window is asked to close.
    auto ecran = std::make_unique<TEcranMaj>(&Application(), registre, dossierProgramme, nomProgramme);
    issue = ecran->Verifier(arguments);
  }
  if (issue == TIssueMiseAJour::Lancee && Application().MainForm()) Application().MainForm()->Close();
  return issue;
}

void EnregistrerEcranMaj() { EnregistrerDescriptionFiche("EcranMaj", DescriptionEcranMaj, GestionnairesEcranMaj); }

}  // namespace korvale
