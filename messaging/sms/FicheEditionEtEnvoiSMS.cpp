/*
 * Runs the modal dialog in which the user picks the recipients' source and the text of an SMS, and
 * returns the outcome through the caller's TEditionSMS. The constructor builds a TFicheSMSType and
 * moves its controls into the edition area; the destructor moves them back. FormShow sets the
 * captions and checks the button of the current source, and a later click on a button recomputes
 * the recipients and counts directly in the shared edition. The send commands check the text
 * before closing, after which EditerSMS turns the modal result into its code and copies the text
 * and type out.
 */
#include "messaging/sms/FicheEditionEtEnvoiSMS.h"

#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "messaging/sms/FicheSMSType.h"
#include "messaging/sms/KorSMSType.h"
#include "platform/AffichageMessage.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {

namespace {

std::string EcranEdition(const std::string& texte) { return PageDeCodeVersUTF8(texte, kPageDeCode1252); }
std::string T(const std::string& cle, const char* defaut) { return TraduireCleOuDefaut(cle, defaut); }

// The four radio buttons carry 0, 1, 2 and 3, the value RdBtnClick reads back as Tag and gives to
// SourceDuBoutonSMS; renumbering one changes the source it selects. BtnExtraire closes with
// mrAbort, which EditerSMS tells apart from a cancel. The two send buttons have no ModalResult,
// since their handlers may refuse to close.
const TDescriptionFiche DescriptionEditionEtEnvoiSMS = {
    {"FicheEditionEtEnvoiSMS", "TForm", "", Bornes(0, 0, 620, 480),
     {"EcnEditionEtEnvoiSMSTitre", "Envoi de SMS"}, {}, clNone, 0, {}, {{"OnShow", "FormShow"}}},
    {"GroupBoxChoix", "TGroupBox", "", Aligner(alTop, 76)},
    {"RdBtnSelection", "TRadioButton", "GroupBoxChoix", Bornes(10, 20, 290, 20), {}, {}, clNone, 0, {},
     {{"OnClick", "RdBtnClick"}}},
    {"RdBtnExtrait", "TRadioButton", "GroupBoxChoix", Bornes(10, 46, 290, 20), {}, {}, clNone, 1, {},
     {{"OnClick", "RdBtnClick"}}},
    {"RdnBtnElevesSelectionnes", "TRadioButton", "GroupBoxChoix", Bornes(310, 20, 290, 20), {}, {}, clNone, 2, {},
     {{"OnClick", "RdBtnClick"}}},
    {"RdBtnTousLesEleves", "TRadioButton", "GroupBoxChoix", Bornes(310, 46, 290, 20), {}, {}, clNone, 3, {},
     {{"OnClick", "RdBtnClick"}}},
    {"PanelInfos", "TPanel", "", Aligner(alTop, 48), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"LblInfos1", "TLabel", "PanelInfos", Bornes(8, 6, 420, 18)},
    {"LblInfos2", "TLabel", "PanelInfos", Bornes(8, 26, 420, 18)},
    {"BtnExtraire", "TButton", "PanelInfos", Bornes(436, 11, 176, 25), {"", "Extraire"}, {}, clNone, 0,
     {{"ModalResult", "mrAbort"}}},
    {"PanelBoutons", "TPanel", "", Aligner(alBottom, 41), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"BtnAnnuler", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstAnnuler", "Annuler"}, {}, clNone, 0,
     {{"ModalResult", "mrCancel"}}},
    {"BtnEnregistrerEtEnvoyer", "TButton", "PanelBoutons", Bornes(8, 8, 190, 25),
     {"EcnEditionEtEnvoiSMSEnregistrerEtEnvoyer", "Enregistrer et envoyer"}, {}, clNone, 0, {},
     {{"OnClick", "BtnEnregistrerEtEnvoyerClick"}}},
    {"BtnEnvoyerSMS", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstEnvoyer", "Envoyer"}, {}, clNone, 0, {},
     {{"OnClick", "BtnEnvoyerSMSClick"}}},
    {"PanelEdition", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
};

const TGestionnairesFiche GestionnairesEditionEtEnvoiSMS = {
    {"FormShow", &TFicheEditionEtEnvoiSMS::FormShow},
    {"BtnEnvoyerSMSClick", &TFicheEditionEtEnvoiSMS::BtnEnvoyerSMSClick},
    {"BtnEnregistrerEtEnvoyerClick", &TFicheEditionEtEnvoiSMS::BtnEnregistrerEtEnvoyerClick},
    {"RdBtnClick", &TFicheEditionEtEnvoiSMS::RdBtnClick},
};

// The word that names the recipients of a kind in the texts' keys, and its French forms.
struct TMotsGenre {
  // Spliced into the translation keys, so it stays plain ASCII and must match the keys' spelling.
  const char* Mot;
  // Default words in Windows-1252 bytes, like the translated texts they stand in for; EcranEdition
  // converts them once the caption is assembled.
  const char* Singulier;
  const char* Pluriel;
};
// GES_Eleves has no case of its own: it takes the default, as does a kind not listed here.
TMotsGenre MotsGenre(int32_t genre) {
  switch (genre) {
    case GES_MaitresDeStage: return {"MaitreDeStage", "ma\xEEtre de stage", "ma\xEEtres de stage"};
    case GES_Professeurs: return {"Professeur", "professeur", "professeurs"};
    case GES_Responsables: return {"Responsable", "responsable", "responsables"};
    case GES_Personnels: return {"Personne", "personnel", "personnels"};
    default: return {"Eleve", "\xE9l\xE8ve", "\xE9l\xE8ves"};
  }
}

// French keeps the singular for 0 as well as 1, hence the test n < 2. With the default words, 0
// gives "0 responsable sans SMS" and 2 gives "2 responsables sans SMS".
std::string Compte(uint32_t n, const std::string& cleSingulier, const std::string& clePluriel, const std::string& singulier,
                   const std::string& pluriel) {
  return std::to_string(n) + " " + (n < 2 ? T(cleSingulier, singulier.c_str()) : T(clePluriel, pluriel.c_str()));
}

// Selects between the two layouts of FormShow: classes and groups hide the extract button, the
// other lists hide the two student buttons.
bool EstListeDeClasses(TListeSMS liste) { return liste == TListeSMS::Classes || liste == TListeSMS::Groupes; }

}  // namespace

// The edition is kept by reference and written by RdBtnClick, so it must outlive the form.
TFicheEditionEtEnvoiSMS::TFicheEditionEtEnvoiSMS(TComponent* AOwner, TEditionSMS& edition)
    : TForm(AOwner), edition_(edition) {
  ConstruireFiche(*this, DescriptionEditionEtEnvoiSMS, GestionnairesEditionEtEnvoiSMS);
  infos1_ = &ControleFiche<TLabel>(*this, "LblInfos1");
  infos2_ = &ControleFiche<TLabel>(*this, "LblInfos2");
  extraire_ = &ControleFiche<TButton>(*this, "BtnExtraire");
  enregistrerEtEnvoyer_ = &ControleFiche<TButton>(*this, "BtnEnregistrerEtEnvoyer");
  selection_ = &ControleFiche<TRadioButton>(*this, "RdBtnSelection");
  extrait_ = &ControleFiche<TRadioButton>(*this, "RdBtnExtrait");
  elevesSelectionnes_ = &ControleFiche<TRadioButton>(*this, "RdnBtnElevesSelectionnes");
  tousLesEleves_ = &ControleFiche<TRadioButton>(*this, "RdBtnTousLesEleves");
  // The types panel of the same kind, its controls placed into the edition area.
  panneau_ = std::make_unique<TFicheSMSType>(this, edition.Genre);
  // The panel calls this from its memo's enter (true) and exit (false) handlers; FormShow starts
  // the button disabled.
  panneau_->SurCommandeEnvoi = [this](bool actif) { enregistrerEtEnvoyer_->SetEnabled(actif); };
  PlacerPanneau(true);
  ControleFiche<TControl>(*this, "GroupBoxChoix").SetVisible(!edition.Etat.UnSeulArticle);
  // FixedRows is also the index of the first type's row: with a title row and a creation row it is
  // 2, and in a consultation session, where the creation row is gone, it is 1. An empty list has
  // no such row, hence the test.
  if (panneau_->Gestion().NombreLignes > 0) {
    panneau_->Liste()->SelectionnerLigne({1, panneau_->Liste()->FixedRows()});
  }
  AfficherInfosSelectionSMS();
}

// This body runs before the members and the base form are destroyed, so PanelEdition still exists
// when the controls leave it.
TFicheEditionEtEnvoiSMS::~TFicheEditionEtEnvoiSMS() {
  // The panel's controls go back to their own form before either is freed.
  PlacerPanneau(false);
  panneau_.reset();
}

// Moves the top-level controls between the panel's form and PanelEdition, in their order. Their
// parent changes but the objects stay the same, so the pointers the panel took to its list and
// memo still hold after the move.
void TFicheEditionEtEnvoiSMS::PlacerPanneau(bool dedans) {
  TWinControl* zone = &ControleFiche<TWinControl>(*this, "PanelEdition");
  TWinControl* de = dedans ? static_cast<TWinControl*>(panneau_.get()) : zone;
  TWinControl* vers = dedans ? zone : static_cast<TWinControl*>(panneau_.get());
  std::vector<TControl*> controles;
  // The list is copied first because SetParent takes a control out of de; moving while indexing
  // would skip every other one.
  for (int i = 0; i < de->ControlCount(); ++i) controles.push_back(de->Controls(i));
  for (TControl* c : controles) c->SetParent(vers);
}

// Read from the memo and not from the SMS type's record, so edits that were not saved into the
// type are what gets sent.
std::string TFicheEditionEtEnvoiSMS::Texte() const {
  return UTF8VersPageDeCode(panneau_->Memo()->Text(), kPageDeCode1252);
}

void TFicheEditionEtEnvoiSMS::FormShow(TComponent*) {
  const TMotsGenre mots = MotsGenre(edition_.Genre);
  ControleFiche<TGroupBox>(*this, "GroupBoxChoix")
      .SetCaption(EcranEdition(T(std::string("EcnEditionEtEnvoiSMSGroupBox") + mots.Mot + "s",
                                 (std::string("Destinataires : ") + mots.Pluriel).c_str())));
  // For students the key names the guardians: GES_Eleves gives
  // "EcnEditionEtEnvoiSMSExtraireResponsablesSansSMS", while GES_Professeurs gives
  // "EcnEditionEtEnvoiSMSExtraireProfesseursSansSMS".
  const std::string mot = edition_.Genre == GES_Eleves ? "Responsables" : std::string(mots.Mot) + "s";
  extraire_->SetCaption(EcranEdition(T("EcnEditionEtEnvoiSMSExtraire" + mot + "SansSMS", "Extraire ceux sans SMS")));
  enregistrerEtEnvoyer_->SetEnabled(false);
  // Checking the buttons here shows the chosen source; it is no user's click.
  struct TGarde {
    // Bound to affichage_ itself, since the assignment in the initialiser yields that member. The
    // destructor clears the flag on each way out of FormShow, exceptions included; left set, it
    // would make RdBtnClick ignore the user.
    bool& b;
    ~TGarde() { b = false; }
  } garde{affichage_ = true};
  const TEtatListeSMS& etat = edition_.Etat;
  const int32_t source = edition_.Source;
  if (EstListeDeClasses(etat.Liste)) {
    const bool groupes = etat.Liste == TListeSMS::Groupes;
    const uint32_t n = etat.ClassesSelectionnees;
    const std::string texte =
        groupes ? (n > 1 ? T("EcnEditionEtEnvoiSMSGroupesSelectionnes", "Groupes s\xE9lectionn\xE9s ")
                         : T("EcnEditionEtEnvoiSMSGroupeSelectionne", "Groupe s\xE9lectionn\xE9 "))
                : (n > 1 ? T("EcnEditionEtEnvoiSMSClassesSelectionnees", "Classes s\xE9lectionn\xE9" "es ")
                         : T("EcnEditionEtEnvoiSMSClasseSelectionnee", "Classe s\xE9lectionn\xE9" "e "));
    selection_->SetCaption(EcranEdition(texte + "(" + std::to_string(n) + ")"));
    extrait_->SetVisible(false);
    elevesSelectionnes_->SetCaption(EcranEdition(
        (etat.LignesSelectionnees > 1 ? T("EcnEditionEtEnvoiSMSElevesSelectionnes", "El\xE8ves s\xE9lectionn\xE9s ")
                                      : T("EcnEditionEtEnvoiSMSEleveSelectionne", "El\xE8ve s\xE9lectionn\xE9 ")) +
        "(" + std::to_string(etat.LignesSelectionnees) + ")"));
    tousLesEleves_->SetCaption(EcranEdition(T("EcnEditionEtEnvoiSMSTousLesEleves", "Tous les \xE9l\xE8ves ") + "(" +
                                            std::to_string(etat.NombreEleves) + ")"));
    // Source 0 stands for the selected students, 2 for all students, and 3 or 4 for the selected
    // classes or groups.
    elevesSelectionnes_->SetChecked(source == 0);
    selection_->SetChecked(source == 3 || source == 4);
    tousLesEleves_->SetChecked(source == 2);
    // Buttons narrower than the source the dialog opens with are disabled. Opened on 3, the
    // selected classes and all students can be chosen but not the selected students; opened on 2,
    // all students alone remain. RdBtnClick does not revisit this, so the limits last while the
    // dialog is shown.
    elevesSelectionnes_->SetEnabled(source == 0);
    selection_->SetEnabled(source != 2);
  } else {
    const uint32_t n = etat.LignesSelectionnees;
    selection_->SetCaption(EcranEdition((n > 1 ? T("EcnEditionEtEnvoiSMSSelectionnes", "S\xE9lectionn\xE9s ")
                                               : T("EcnEditionEtEnvoiSMSSelectionne", "S\xE9lectionn\xE9 ")) +
                                        "(" + std::to_string(n) + ")"));
    elevesSelectionnes_->SetVisible(false);
    tousLesEleves_->SetVisible(false);
    extrait_->SetCaption(
        EcranEdition(T("EcnEditionEtEnvoiSMSExtraits", "Extraits ") + "(" + std::to_string(etat.NombreLignes) + ")"));
    // The current source is compared with the one that button 1 stands for in this kind of list,
    // so the mapping stays in SourceDuBoutonSMS. When the dialog opens on the extract, the
    // selection button is disabled.
    const bool tous = source == SourceDuBoutonSMS(etat.Liste, 1);
    extrait_->SetChecked(tous);
    selection_->SetChecked(!tous);
    selection_->SetEnabled(!tous);
  }
}

// Formats the counts already held in edition_ and computes none, so RdBtnClick must update them
// first. With the default words, 3 teachers and 1 SMS to send read "3 professeurs sélectionnés - 1
// SMS sera envoyé". The whole panel, extract button included, is hidden when there is no
// recipient.
void TFicheEditionEtEnvoiSMS::AfficherInfosSelectionSMS() {
  const TMotsGenre mots = MotsGenre(edition_.Genre);
  const std::string base = std::string("EcnEditionEtEnvoiSMS") + mots.Mot;
  const uint32_t n = edition_.NombreDestinataires;
  const TComptesSMS& c = edition_.Comptes;
  ControleFiche<TControl>(*this, "PanelInfos").SetVisible(n != 0);
  infos1_->SetCaption(EcranEdition(
      Compte(n, base + "Selectionne", base + "sSelectionnes", std::string(mots.Singulier) + " s\xE9lectionn\xE9",
             std::string(mots.Pluriel) + " s\xE9lectionn\xE9s") +
      " - " +
      Compte(c.AEnvoyer, "EcnEditionEtEnvoiSMSSMSSeraEnvoye", "EcnEditionEtEnvoiSMSSMSSerontEnvoyes",
             "SMS sera envoy\xE9", "SMS seront envoy\xE9s")));
  // The second line and the extract button appear once at least one recipient lacks an SMS number
  // or has a bad one.
  const bool manques = c.SansSMS > 0 || c.MauvaisNumero > 0;
  infos2_->SetVisible(manques);
  extraire_->SetVisible(manques);
  infos2_->SetCaption(EcranEdition(
      Compte(c.SansSMS, base + "SansSMS", base + "sSansSMS", std::string(mots.Singulier) + " sans SMS",
             std::string(mots.Pluriel) + " sans SMS") +
      " - " +
      Compte(c.MauvaisNumero, base + "AvecMauvaisSMS", base + "sAvecMauvaisSMS",
             std::string(mots.Singulier) + " avec un mauvais num\xE9ro",
             std::string(mots.Pluriel) + " avec un mauvais num\xE9ro")));
}

void TFicheEditionEtEnvoiSMS::RdBtnClick(TComponent* Sender) {
  const auto* bouton = dynamic_cast<TRadioButton*>(Sender);
  // Skips the checks made by FormShow, a sender that is not a radio button, and a button that is
  // not checked, so that the source follows the newly checked button.
  if (affichage_ || bouton == nullptr || !bouton->Checked()) return;
  edition_.Source = SourceDuBoutonSMS(edition_.Etat.Liste, static_cast<int32_t>(bouton->Tag));
  // The number and the counts both come from this one list, which keeps the two halves of the
  // information line in agreement. They go straight into the caller's edition, and a later cancel
  // does not restore the former source.
  const std::vector<uint32_t> destinataires = ConstituerDestinatairesSMS(edition_.Source);
  edition_.NombreDestinataires = static_cast<uint32_t>(destinataires.size());
  edition_.Comptes = CompterSMS(edition_.Genre, destinataires);
  AfficherInfosSelectionSMS();
}

void TFicheEditionEtEnvoiSMS::BtnEnvoyerSMSClick(TComponent*) {
  const int32_t verification = VerifierTexteSMS(Texte());
  if (verification != 0) {
    AfficherMessage(true, MessageTexteSMS(verification), "", kmInformation, bmOk);
    return;
  }
  ModalResult = mrOk;
}

void TFicheEditionEtEnvoiSMS::BtnEnregistrerEtEnvoyerClick(TComponent* Sender) {
  // Saving and sending both read the panel's memo, with no edit possible in between; the second
  // call applies the same text check as the plain send button.
  panneau_->SauverMemoSMS();
  BtnEnvoyerSMSClick(Sender);
}

int32_t EditerSMS(TEditionSMS& edition) {
  std::unique_ptr<TFicheEditionEtEnvoiSMS> fiche(new TFicheEditionEtEnvoiSMS(&Application(), edition));
  const TModalResult resultat = fiche->ShowModal();
  // Cleared before the result is examined, so after a cancel or an extraction the caller does not
  // find the text or type of an earlier run.
  edition.Texte.clear();
  edition.SMSType = 0;
  if (resultat == mrOk) {
    edition.Texte = fiche->Texte();
    edition.SMSType = fiche->Panneau().TypeSelectionne();
    // RdBtnExtrait gives 1 and the other three buttons give 0; Choix keeps its former value when
    // nothing is sent.
    edition.Choix = ControleFiche<TRadioButton>(*fiche, "RdBtnExtrait").Checked() ? 1 : 0;
    // For one known student the text is composed here with that student's data. In the other cases
    // it leaves as written in the memo.
    if (edition.Etat.UnSeulArticle && edition.Genre == GES_Eleves && edition.Eleve != 0)
      edition.Texte = ComposerTexteSMS(edition.Texte, GDS_ResponsableEleve, edition.Eleve);
    return 1;
  }
  // mrAbort comes from BtnExtraire; any result other than mrOk and mrAbort counts as a cancel.
  return resultat == mrAbort ? 3 : 2;
}

void InitialiserFicheEditionEtEnvoiSMS() {
  EnregistrerDescriptionFiche("FicheEditionEtEnvoiSMS", DescriptionEditionEtEnvoiSMS, GestionnairesEditionEtEnvoiSMS);
  CrochetEditerSMS().Installer("FicheEditionEtEnvoiSMS", &EditerSMS);
}

}  // namespace korvale
