/*
 * Shows a modal form with the text that one student's SMS would carry and hands the edited text
 * back to the caller. ApercevoirSMS builds the form, whose constructor fills the memo from the SMS
 * type, then runs it. The send handler closes the form with mrOk once VerifierTexteSMS returns 0,
 * and ApercevoirSMS then reads the memo. The memo holds UTF-8 while the composed text and the
 * returned message are Windows-1252, so the text is converted on its way in and out.
 */
#include "messaging/sms/FicheApercuSMS.h"

#include <memory>

#include "domain/structure/KorEleveNoms.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "messaging/sms/KorEditionEtEnvoiSMS.h"
#include "messaging/sms/KorSMSType.h"
#include "platform/AffichageMessage.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {

namespace {

// BtnAnnuler closes the form through its ModalResult; BtnEnvoyerSMS has just a click handler, so
// that a refused text can leave the form open.
const TDescriptionFiche DescriptionApercuSMS = {
    {"FicheApercuSMS", "TForm", "", Bornes(0, 0, 420, 260), {"EcnApercuSMSTitre", "Aper\xC3\xA7u du SMS"}},
    {"LblTitre", "TLabel", "", Aligner(alTop, 22), {}, {0, fsBold}},
    {"LblCommentaire", "TLabel", "", Aligner(alTop, 20),
     {"EcnApercuSMSCommentaire", "Vous pouvez modifier le message avant de l'envoyer."}},
    {"PanelBoutons", "TPanel", "", Aligner(alBottom, 41), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"BtnAnnuler", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstAnnuler", "Annuler"}, {}, clNone, 0,
     {{"ModalResult", "mrCancel"}}},
    {"BtnEnvoyerSMS", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstEnvoyer", "Envoyer"}, {}, clNone, 0, {},
     {{"OnClick", "BtnEnvoyerSMSClick"}}},
    {"MemoMessage", "TMemo", "", Aligner(alClient), {}, {}, clNone, 0, {{"WordWrap", "True"}}},
};
const TGestionnairesFiche GestionnairesApercuSMS = {
    {"BtnEnvoyerSMSClick", &TFicheApercuSMS::BtnEnvoyerSMSClick},
};

std::string EcranApercu(const std::string& texte) { return PageDeCodeVersUTF8(texte, kPageDeCode1252); }

}  // namespace

TFicheApercuSMS::TFicheApercuSMS(TComponent* AOwner, uint32_t eleve, uint32_t smsType) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionApercuSMS, GestionnairesApercuSMS);
  message_ = &ControleFiche<TMemo>(*this, "MemoMessage");
  message_->SetText("");
  ControleFiche<TLabel>(*this, "LblTitre")
      .SetCaption(EcranApercu(TraduireCleOuDefaut("EcnApercuSMSEnvoiDuSMSAuxResponsablesDe",
                                                  "Envoi du SMS aux responsables de") +
                              " " + DonnerNomEleveDeReference(eleve, 1) + " " + DonnerNomEleveDeReference(eleve, 0)));
  // With type 0, or a type that is not in the table, the memo stays empty and the user writes the
  // whole message.
  if (smsType != 0 && TableSMSType().Existe(smsType)) {
    const std::string texte = CopieArticle<TArticleSMSType>(TableSMSType(), smsType).Texte.Lire();
    message_->SetText(EcranApercu(ComposerTexteSMS(texte, GDS_ResponsableEleve, eleve)));
  }
}

std::string TFicheApercuSMS::Message() const { return UTF8VersPageDeCode(message_->Text(), kPageDeCode1252); }

// ModalResult is set after the check alone; the early return leaves the form open with the text as
// typed.
void TFicheApercuSMS::BtnEnvoyerSMSClick(TComponent*) {
  const int32_t verification = VerifierTexteSMS(Message());
  if (verification != 0) {
    AfficherMessage(true, MessageTexteSMS(verification), "", kmInformation, bmOk);
    return;
  }
  ModalResult = mrOk;
}

bool ApercevoirSMS(uint32_t eleve, uint32_t smsType, std::string& texte) {
  std::unique_ptr<TFicheApercuSMS> fiche(new TFicheApercuSMS(&Application(), eleve, smsType));
  const bool envoyer = fiche->ShowModal() == mrOk;
  // The memo is read after ShowModal returns, while fiche still owns the form. A cancel overwrites
  // whatever the caller had in texte.
  texte = envoyer ? fiche->Message() : std::string();
  return envoyer;
}

void EnregistrerFicheApercuSMS() {
  EnregistrerDescriptionFiche("FicheApercuSMS", DescriptionApercuSMS, GestionnairesApercuSMS);
}

}  // namespace korvale
