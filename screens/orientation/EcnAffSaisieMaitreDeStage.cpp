/*
 * Runs a modal dialog that gathers the details of an internship supervisor for a given company,
 * then saves them once it has closed with OK. The company number, set by the constructor, limits
 * the suggestions, the search for an existing person and the duplicate check. Handlers store each
 * control in Article, while Touche steers the keyboard, since the e-mail is typed in a panel whose
 * entry has to be started by code. SaisirMaitreDeStage copies the results out before queueing the
 * window for release; it then fails on a refused creation but only warns when the remaining fields
 * could not be written.
 */
#include "screens/orientation/EcnAffSaisieMaitreDeStage.h"

#include "domain/reference/KorCivilite.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/UtilitaireTelephone.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "screens/general/AffichageTableEnComboBox.h"
#include "screens/general/RegistresFiches.h"
#include "screens/orientation/EcnAffIdentificationEnregistrement.h"
#include "screens/orientation/KorMiseAJourMaitreDeStage.h"
#include "screens/orientation/LignesSaisieStage.h"
#include "screens/people/EcnCivilite.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

TFicheSaisieMaitreDeStage* FicheSaisieMaitreDeStage = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheSaisieMaitreDeStage);

// ---------------------------------------------------------------- the rules

void InitialiserArticleMaitreDeStage(TArticleMaitreDeStage& Article) {
  // The whole record is replaced first, so nothing from an earlier use survives; the two defaults
  // must be set after it.
  Article = TArticleMaitreDeStage{};
  Article.Marque = 1;
  Article.Indicatif.Ecrire(ParametresBase().IndicatifTelephonique.Lire());
}

void RemplirListesMaitreDeStage(uint32_t Entreprise, TComboBox& Noms, TComboBox& Prenoms) {
  for (TComboBox* c : {&Noms, &Prenoms}) {
    c->Items().Clear();
    c->Items().Add("", 0);
  }
  // Only the given company's supervisors are walked. If the table test fails, both lists keep just
  // their blank item.
  if (TableMaitreDeStage().Xi())
    TableMaitreDeStage().ParcourirNumeros(DonnerMaitresDeStageDeEntreprise(Entreprise), [&] {
      const TArticleMaitreDeStage& m = MaitreDeStageCourant();
      if (!m.Nom.Lire().empty()) Noms.Items().Add(TexteBaseVersEcran(m.Nom.Lire()), 0);
      if (!m.Prenoms.Lire().empty()) Prenoms.Items().Add(TexteBaseVersEcran(m.Prenoms.Lire()), 0);
      return false;
    });
  // Each list is sorted on its own, so the same index in the two lists does not designate the same
  // person.
  TUtilitaireAffichageTableEnComboBox::TrierElements(Noms.Items());
  TUtilitaireAffichageTableEnComboBox::TrierElements(Prenoms.Items());
}

TIssueSaisieMaitreDeStage EnregistrerSaisieMaitreDeStage(const TArticleMaitreDeStage& article, uint32_t identifie) {
  // Wraps a number as a success, leaving the refusal members at their defaults.
  const auto pris = [](uint32_t maitre) {
    TIssueSaisieMaitreDeStage issue;
    issue.Maitre = maitre;
    return issue;
  };
  if (identifie != 0) return pris(identifie);
  const std::string nom = article.Nom.Lire(), prenoms = article.Prenoms.Lire();
  if (nom.empty() || prenoms.empty()) return {};
  // Looked up before creating, so a person already known in this company under the same names is
  // reused. The typed phone numbers, e-mail and title are then not written.
  if (const uint32_t existant = RechercherMaitreDeStageParEntrepriseEtNom(article.NumeroEntreprise, nom, prenoms))
    return pris(existant);
  IPtr<IResultatParCode> resultat;
  TIssueSaisieMaitreDeStage issue;
  if (!CreerMaitreDeStage(article.NumeroEntreprise, nom, prenoms, 0, &resultat)) {
    issue.CreationRefusee = true;
    // The result object may be null even after a refusal, hence the empty text in that case. The
    // message is copied out before the pointer goes out of scope.
    issue.Refus = resultat ? resultat->DonnerMessage() : std::string();
    return issue;
  }
  // Read while the new supervisor is still the current record.
  issue.Maitre = TableMaitreDeStage().NumeroCourant();
  // The coded login and password the creation gave him are kept as they are.
  TArticleMaitreDeStage modele = article;
  // The window never fills the three fields copied below, so the typed article alone would hand
  // their blank defaults to the update.
  const TArticleMaitreDeStage& cree = MaitreDeStageCourant();
  modele.Login = cree.Login;
  modele.MotDePasseModeProfesseur = cree.MotDePasseModeProfesseur;
  modele.MotDePasse = cree.MotDePasse;
  // Maitre stays set when this fails: the person exists, only the details are missing.
  issue.ModeleRefuse = !ModifierMaitreDeStageSurModele(issue.Maitre, modele);
  return issue;
}

// ---------------------------------------------------------------- the window

namespace {

// In an edit mask each 9 is an optional digit, so six pairs accept up to 12 digits. The 0 keeps
// the literal spaces out of the text read back, and the last part is the character shown in
// unfilled places.
constexpr const char* kMasqueTelephone = "!99 99 99 99 99 99;0;-";

// The three phone fields share one exit handler, which tells them apart by its sender.
TLigneFiche MasqueTelephone(const std::string& nom) {
  return {nom, "TMaskEdit", "", {}, {}, TPoliceFiche(8, 0, "Arial"), clNone, 0, {{"EditMask", kMasqueTelephone}},
          {{"OnExit", "MaskExit"}}};
}

const TDescriptionFiche& DescriptionSaisieMaitreDeStage() {
  static const TDescriptionFiche description = [] {
    // The title is cut after \xA9 because a is a hex digit; \xAE is followed by t, which is not
    // one, so that word needs no cut.
    TDescriptionFiche d = {
        {"FicheSaisieMaitreDeStage", "TForm", "", Bornes(0, 0, 420, 300).ReduireAuContenu(),
         {"EcnAffSaisieMaitreDeStageTitreFiche", "Cr\xC3\xA9" "ation d'un ma\xC3\xAEtre de stage"},
         TPoliceFiche(8, fsBold, "Arial"), clNone, 0, {{"BorderStyle", "bsDialog"}, {"Position", "poScreenCenter"}}},
    };
    AjouterLigneSaisieStage(d, "LigneCivilite", "LabelCivilite", {"KorConstCivilite", "Civilit\xC3\xA9"},
                            ComboSaisieStage("ComboBoxCivilite", false,
                                             {{"OnChange", "ComboBoxCiviliteChange"}}),
                            "OvcAttachedButtonCivilite", "BtnCiviliteClick");
    // The names are read when the field is left, not at each keystroke, so the search for existing
    // people runs on a finished name.
    AjouterLigneSaisieStage(d, "LigneNom", "LabelNomMaitreDeStage", {"EcnAffSaisieMaitreDeStageNom", "* Nom"},
                            ComboSaisieStage("ComboBoxNom", true,
                                             {{"OnExit", "ComboBoxNomExit"}}));
    AjouterLigneSaisieStage(d, "LignePrenoms", "LabelPrenoms", {"EcnAffSaisieMaitreDeStagePrenom", "* Pr\xC3\xA9noms"},
                            ComboSaisieStage("ComboBoxPrenoms", true,
                                             {{"OnExit", "ComboBoxPrenomsExit"}}));
    AjouterLigneSaisieStage(d, "LigneEMail", "LabelEMail", {"EcnAffSaisieMaitreDeStageEMail", "E-mail"},
                            PanneauSaisieStage("LumPanelEMail", "", 3, {{"OnMouseUp", "LumPanelEMailMouseUp"}}));
    d.push_back({"LigneDMail", "TPanel", "", Empiler(4, 8).Taille(TPlacement::Reste, 18), {}, {}, clNone, 0,
                 {{"BevelOuter", "bvNone"}}});
    // A label without text, as wide as the other labels, which lines the check box up with the
    // fields above.
    d.push_back({"EspaceDMail", "TLabel", "LigneDMail", EmpilerLigne(0, 0).Taille(LargeurEtiquetteSaisieStage, 16)});
    d.push_back({"CheckBoxDMail", "TCheckBox", "LigneDMail", EmpilerLigne(0, 0).Taille(TPlacement::Reste, 18),
                 {"EcnAffSaisieMaitreDeStageDMail", "D. Mail"}, {}, clNone, 0, {}, {{"OnClick", "CheckBoxDMailClick"}}});
    AjouterLigneSaisieStage(d, "LigneFixe", "LabelTelFixe", {"EcnAffSaisieMaitreDeStageTelFixe", "T\xC3\xA9l Fixe"},
                            MasqueTelephone("MaskFixe"));
    AjouterLigneSaisieStage(d, "LignePort", "LabelTelPort", {"EcnAffSaisieMaitreDeStageTelPort", "T\xC3\xA9l Port."},
                            MasqueTelephone("MaskPort"));
    AjouterLigneSaisieStage(d, "LigneFax", "LabelFax", {"EcnAffSaisieMaitreDeStageFax", "Fax"}, MasqueTelephone("MaskFax"));
    // The constructor expects this footer to provide BtnAnnuler and BtnValider.
    AjouterPiedSaisieStage(d, {"EcnAffSaisieMaitreDeStageSaisieObligatoire", "(*) Saisie obligatoire."}, "BtnValiderClick");
    return d;
  }();
  return description;
}

using FSM = TFicheSaisieMaitreDeStage;
const TGestionnairesFiche& GestionnairesSaisieMaitreDeStage() {
  static const TGestionnairesFiche gestionnaires = {
      {"ComboBoxNomExit", &FSM::ComboBoxNomExit},
      {"ComboBoxPrenomsExit", &FSM::ComboBoxPrenomsExit},
      {"ComboBoxCiviliteChange", &FSM::ComboBoxCiviliteChange},
      {"BtnCiviliteClick", &FSM::BtnCiviliteClick},
      {"LumPanelEMailMouseUp", &FSM::LumPanelEMailMouseUp},
      {"CheckBoxDMailClick", &FSM::CheckBoxDMailClick},
      {"MaskExit", &FSM::MaskExit},
      {"BtnValiderClick", &FSM::BtnValiderClick},
  };
  return gestionnaires;
}

void Focaliser(TWinControl* c) {
  // Null or unfocusable controls are ignored, so callers need no test of their own.
  if (c && c->CanFocus()) c->SetFocus();
}

}  // namespace

TFicheSaisieMaitreDeStage::TFicheSaisieMaitreDeStage(TComponent* AOwner, uint32_t Entreprise) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionSaisieMaitreDeStage(), GestionnairesSaisieMaitreDeStage());
  ComboBoxCivilite = &ControleFiche<TComboBox>(*this, "ComboBoxCivilite");
  ComboBoxNom = &ControleFiche<TComboBox>(*this, "ComboBoxNom");
  ComboBoxPrenoms = &ControleFiche<TComboBox>(*this, "ComboBoxPrenoms");
  LumPanelEMail = &ControleFiche<TLumPanel>(*this, "LumPanelEMail");
  CheckBoxDMail = &ControleFiche<TCheckBox>(*this, "CheckBoxDMail");
  MaskFixe = &ControleFiche<TMaskEdit>(*this, "MaskFixe");
  MaskPort = &ControleFiche<TMaskEdit>(*this, "MaskPort");
  MaskFax = &ControleFiche<TMaskEdit>(*this, "MaskFax");
  BtnAnnuler = &ControleFiche<TButton>(*this, "BtnAnnuler");
  BtnValider = &ControleFiche<TButton>(*this, "BtnValider");
  // This replaces the whole record, so the company number must be set after it, or it would be
  // lost.
  InitialiserArticleMaitreDeStage(Article);
  Article.NumeroEntreprise = Entreprise;
  // These limits, 20 and 25, are repeated in the exit handlers of the two fields and must change
  // with them.
  ComboBoxNom->MaxLength = 20;
  ComboBoxPrenoms->MaxLength = 25;
  TUtilitaireAffichageCivilite::Remplir(*ComboBoxCivilite);
  RemplirListesMaitreDeStage(Entreprise, *ComboBoxNom, *ComboBoxPrenoms);
}

TFicheSaisieMaitreDeStage::~TFicheSaisieMaitreDeStage() {
  // A newer window's pointer is left alone when an older window is destroyed.
  if (FicheSaisieMaitreDeStage == this) FicheSaisieMaitreDeStage = nullptr;
}

void TFicheSaisieMaitreDeStage::DefinirEtatValider() {
  if (MaitreIdentifie != 0) {
    ModalResult = mrOk;
    return;
  }
  // Both names are needed: "Martin" with no first name keeps the button disabled. The opener calls
  // this before showing the window, so it starts disabled.
  BtnValider->SetEnabled(!Article.Nom.Lire().empty() && !Article.Prenoms.Lire().empty());
}

void TFicheSaisieMaitreDeStage::ComboBoxNomExit(TComponent*) {
  Article.Nom.Ecrire(TexteEcranVersBase(ComboBoxNom->Text()).substr(0, 20));
  // The name loses the focus before the click reaches the cancel button. Closing here avoids
  // posting ApresNom and a needless identification window.
  if (PointeurSurControle(*BtnAnnuler)) {
    ModalResult = mrCancel;
    return;
  }
  // The identification window waits for the focus to have moved; "Valider" until it has run.
  Application().PostToComponent(this, [this] { ApresNom(); });
}

void TFicheSaisieMaitreDeStage::ApresNom() {
  // The dialog may have closed between the posting and this call.
  if (ModalResult != mrNone) return;
  const std::string nom = Article.Nom.Lire();
  // The search stays within the same company and is skipped once someone has been taken. A result
  // of 0 lets the typing go on, and no other field is started from here.
  if (MaitreIdentifie == 0 && !DonnerCandidatsMaitreDeStage(Article.NumeroEntreprise, nom).empty())
    MaitreIdentifie = IdentifierMaitreDeStage(Article.NumeroEntreprise, nom);
  DefinirEtatValider();
}

void TFicheSaisieMaitreDeStage::ComboBoxPrenomsExit(TComponent*) {
  Article.Prenoms.Ecrire(TexteEcranVersBase(ComboBoxPrenoms->Text()).substr(0, 25));
  // No window opens from here, so the button can be updated at once instead of through a posted
  // call.
  DefinirEtatValider();
}

void TFicheSaisieMaitreDeStage::ComboBoxCiviliteChange(TComponent*) {
  Article.NumeroCivilite = TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(*ComboBoxCivilite);
  Focaliser(ComboBoxNom);
}

void TFicheSaisieMaitreDeStage::BtnCiviliteClick(TComponent*) {
  // The choice is the civility table's current record, read right after the editor answers true.
  // The list is refilled even after a refusal, with the stored number selected again.
  if (ChoisirCivilite()) Article.NumeroCivilite = TableCivilite().NumeroCourant();
  TUtilitaireAffichageCivilite::RemplirEtSelectionner(Article.NumeroCivilite, *ComboBoxCivilite);
}

void TFicheSaisieMaitreDeStage::LumPanelEMailMouseUp(TComponent*, TMouseButton, TShiftState, int32_t, int32_t) {
  // A true answer uses up the click, and while the name still has the focus the e-mail entry does
  // not start.
  if (TerminerSaisieEnCours(false) || ComboBoxNom->Focused()) return;
  SaisirEMail();
}

void TFicheSaisieMaitreDeStage::SaisirEMail() {
  bool suivante = false;
  // On a false answer, the check box and the focus stay as they are.
  if (!SaisirTexteDansPanneau(*LumPanelEMail, 50, Article.Email, suivante)) return;
  // Typing an address ticks the box and sets the flag directly, without relying on the click
  // event. An empty address leaves an earlier choice unchanged, and the user can still untick the
  // box afterwards.
  if (!Article.Email.Lire().empty()) {
    CheckBoxDMail->SetChecked(true);
    Article.EmailAutorise = 1;
  }
  Focaliser(MaskFixe);
}

void TFicheSaisieMaitreDeStage::CheckBoxDMailClick(TComponent*) {
  Article.EmailAutorise = CheckBoxDMail->Checked() ? 1 : 0;
}

void TFicheSaisieMaitreDeStage::MaskExit(TComponent* Sender) {
  auto* masque = dynamic_cast<TMaskEdit*>(Sender);
  if (masque == nullptr) return;
  // The number is converted and passed through EpurerNumero before the sender decides which field
  // receives it.
  const std::string numero = TUtilitaireTelephone::EpurerNumero(TexteEcranVersBase(masque->Text()));
  if (masque == MaskFixe) Article.TelephoneFixe.Ecrire(numero);
  else if (masque == MaskPort) Article.TelephonePortable.Ecrire(numero);
  else if (masque == MaskFax) Article.Fax.Ecrire(numero);
}

void TFicheSaisieMaitreDeStage::Dispatch(TMessage& m) {
  // All dialog keys are offered to Touche, not just Enter; those it declines keep the form's usual
  // handling.
  if (m.Msg == CM_DIALOGKEY && Touche(uint16_t(m.WParam))) {
    m.Result = 1;
    return;
  }
  TForm::Dispatch(m);
}

bool TFicheSaisieMaitreDeStage::Touche(uint16_t vk) {
  const TWinControl* focus = Screen().FocusedWindow();
  if (focus == nullptr) return false;
  const auto dans = [focus](const TWinControl* c) { return c->ContainsControl(focus); };
  if (vk == VK_ESCAPE) {
    // In the civility list, Escape moves to the name instead of reaching the form; elsewhere it
    // keeps its normal effect.
    if (!dans(ComboBoxCivilite)) return false;
    Focaliser(ComboBoxNom);
    return true;
  }
  if (vk == VK_TAB || vk == VK_RETURN) {
    if (dans(ComboBoxPrenoms)) {
      // The e-mail entry starts before the first names have lost the focus, so their exit handler
      // is called by hand. Without it, Article and the button would lag behind during that entry.
      // A second run on the real exit stores the same text again.
      ComboBoxPrenomsExit(ComboBoxPrenoms);
      SaisirEMail();
      return true;
    }
  }
  // From here on only Enter is handled; Tab outside the first names follows the normal order.
  if (vk != VK_RETURN) return false;
  if (dans(ComboBoxNom)) {
    // Moving the focus fires the name's exit handler, which posts the search for an existing
    // supervisor.
    Focaliser(ComboBoxPrenoms);
    return true;
  }
  if (dans(MaskFixe)) Focaliser(MaskPort);
  else if (dans(MaskPort)) Focaliser(MaskFax);
  else if (dans(MaskFax)) {
    // The fax still has the focus, so its value is stored now rather than after the message below.
    MaskExit(MaskFax);
    if (BtnValider->Enabled()) {
      Focaliser(BtnValider);
    } else {
      AfficherMessage(true,
                      TraduireCleOuDefaut("EcnAffSaisieMaitreDeStageChampsObligatoires",
                                          "Le nom et les pr\xE9noms du ma\xEEtre de stage sont obligatoires."),
                      "", kmInformation, bmOk);
      // Goes to the first missing field: with "Martin" typed and no first name, the focus lands on
      // the first names.
      Focaliser(Article.Nom.Lire().empty() ? ComboBoxNom : ComboBoxPrenoms);
    }
  } else {
    return false;
  }
  return true;
}

void TFicheSaisieMaitreDeStage::BtnValiderClick(TComponent*) {
  // An e-mail still being typed is ended before the opener copies Article.
  TerminerSaisieEnCours(false);
  ModalResult = mrOk;
}

// ---------------------------------------------------------------- opener

bool SaisirMaitreDeStage(uint32_t Entreprise, uint32_t& Maitre) {
  Maitre = 0;
  // Deletes a window still waiting for release before the pointer takes the new one.
  if (RetirerFicheALiberer(FicheSaisieMaitreDeStage)) delete FicheSaisieMaitreDeStage;
  FicheSaisieMaitreDeStage = new TFicheSaisieMaitreDeStage(&Application(), Entreprise);
  TFicheSaisieMaitreDeStage* f = FicheSaisieMaitreDeStage;
  f->DefinirEtatValider();
  const TModalResult resultat = f->ShowModal();
  // Copied before the window is queued, since the saving below works without it.
  const TArticleMaitreDeStage article = f->Article;
  const uint32_t identifie = f->MaitreIdentifie;
  AjouterFicheALiberer(f, FicheSaisieMaitreDeStage);
  if (resultat != mrOk) return false;
  const TIssueSaisieMaitreDeStage issue = EnregistrerSaisieMaitreDeStage(article, identifie);
  // Nothing was created, so the reason is shown when there is one and Maitre stays 0.
  if (issue.CreationRefusee) {
    AfficherMessage(true,
                    TraduireCleOuDefaut("EcnAffSaisieMaitreDeStageCreationImpossible",
                                        "Le ma\xEEtre de stage n'a pas pu \xEAtre cr\xE9\xE9.") +
                        (issue.Refus.empty() ? std::string() : "\n" + issue.Refus),
                    "", kmInformation, bmOk);
    return false;
  }
  // Only a warning: the supervisor exists, and his number is still returned.
  if (issue.ModeleRefuse)
    AfficherMessage(true,
                    TraduireCleOuDefaut("EcnAffSaisieMaitreDeStageModificationImpossible",
                                        "Le ma\xEEtre de stage a \xE9t\xE9 cr\xE9\xE9 avec ses noms seuls : ses autres "
                                        "informations n'ont pas pu \xEAtre enregistr\xE9" "es."),
                    "", kmInformation, bmOk);
  Maitre = issue.Maitre;
  // Closing with OK is not enough; the answer is true only with an actual supervisor number.
  return Maitre != 0;
}

void EnregistrerFicheSaisieMaitreDeStage() {
  // Makes the layout and handlers known by name, using the same static objects as the constructor.
  EnregistrerDescriptionFiche("FicheSaisieMaitreDeStage", DescriptionSaisieMaitreDeStage(),
                              GestionnairesSaisieMaitreDeStage());
}

}  // namespace korvale
