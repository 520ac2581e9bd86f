#include "exchange/bases/FicheTransfertClient.h"

#include <charconv>

#include "domain/structure/KorProfesseur.h"
#include "exchange/bases/FichierAppreciations.h"
#include "exchange/bases/GenerationFichierProf.h"
#include "foundation/system/ListeNumeros.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/text/ChaineUnicode.h"
#include "toolkit/ui/Dialogs.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/LumPanel.h"
#include "ui/dialogs/VclDlgs.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/messages/VclDlgsMessage.h"
#include "users/DroitsSession.h"

namespace korvale {

namespace {
std::string TransfertTexte(const char* cle, const char* defaut) { return DialogsTexte(cle, defaut); }

// The form, its information and folder panels, the generation panel, then the buttons' bar.
const TDescriptionFiche& DescriptionTransfertClient() {
  static const TDescriptionFiche description = {
      {"FicheTransfertClient", "TForm", "", Bornes(0, 0, 420, 180), {"", "Génération en cours..."}, {}, clNone, 0,
       {{"BorderStyle", "bsDialog"}}},
      {"PanelBoutons", "TPanel", "", Aligner(alBottom, 41), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
      {"BtnOui", "TButton", "PanelBoutons", BoutonBarre(), {"", "Valider"}, {}, clNone, 0, {{"ModalResult", "mrOk"}},
       {{"OnClick", "BtnOuiClick"}}},
      {"BtnAnnuler", "TButton", "PanelBoutons", BoutonBarre(), {"", "Annuler"}, {}, clNone, 0,
       {{"ModalResult", "mrCancel"}}, {{"OnClick", "BtnAnnulerClick"}}},
      {"PanelInfos", "TPanel", "", Aligner(alTop, 40), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
      {"LabelInfos", "TLabel", "PanelInfos", Bornes(8, 8, 400, 28), {}, {}, clNone, 0,
       {{"WordWrap", "True"}, {"AutoSize", "False"}}},
      {"PanelRepertoire", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
      {"PanelGeneration", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
      {"LabelProfesseur", "TLabel", "PanelGeneration", Bornes(8, 8, 400, 17), {}, {0, fsBold}, clNone, 0,
       {{"AutoSize", "False"}}},
  };
  return description;
}

// The title line of the folder dialog.
std::string TransfertTitre(const TDemandeRepertoireCopies& d) {
  std::string titre = TransfertTexte("EcnTransfertClientChoisirRepertoire",
                                     "Choisissez le répertoire de génération des copies");
  if (d.NombreProfesseurs > 1)
    return titre + " " + TransfertTexte("EcnTransfertClientPourLes", "pour les") + " " +
           std::to_string(d.NombreProfesseurs) + " " +
           TransfertTexte("EcnTransfertClientProfsSelectionnes", "professeurs sélectionnés :");
  if (!d.ProfesseurConnecte.empty())
    return titre + " " + TransfertTexte("EcnTransfertClientPour", "pour") + " " + d.ProfesseurConnecte + " :";
  return titre + " " + TransfertTexte("EcnTransfertClientPourLeProfSelectionne", "pour le professeur sélectionné :");
}

// The message proposed: the previous one (not to a teacher), else a text naming the sender.
std::string TransfertMessage(const TDemandeRepertoireCopies& d) {
  const std::string precedent = OptionsCopiesProfesseurs().MessageEmailProfesseurs.Texte();
  if (!precedent.empty() && d.ProfesseurConnecte.empty()) return PageDeCodeVersUTF8(precedent, 1252);
  if (d.NombreProfesseurs == 1)
    return TMethodesChaine::Rogner(TransfertTexte("EcnTransfertClientMessageEmailDe", "Copie de la base transmise par") + " " +
                          d.ProfesseurConnecte);
  return TransfertTexte("EcnTransfertClientMessageEmail", "Veuillez trouver ci-joint votre copie de la base.");
}
}  // namespace

TCaseEmailCopies PreparerCaseEmail(const TDemandeRepertoireCopies& d, bool envoyer) {
  const std::string laCopie = TransfertTexte("EcnTransfertClientEnvoyerParEmailLaCopie", "Envoyer par e-mail la copie");
  const std::string disposant = TransfertTexte("EcnTransfertClientDisposantDUnEmail", "disposant d'un e-mail");
  if (d.BoiteProfesseur) {
    const bool une = d.NombreAvecEmail == 1;
    return {laCopie + " " + TransfertTexte("EcnTransfertClientSurVotreBoîteAuxLettres", "sur votre boîte aux lettres"),
            une && envoyer, une};
  }
  if (d.NombreAvecEmail <= 0) return {TransfertTexte("VclDlgsEnvoyerParEmail", "Envoyer les copies par e-mail"), false, true};
  if (d.NombreAvecEmail == 1) {
    std::string libelle = laCopie + " " + TransfertTexte("EcnTransfertClientAuProfesseurSelectionne", "au professeur sélectionné");
    if (d.NombreProfesseurs > 1) libelle += " " + disposant;
    return {libelle, envoyer, true};
  }
  std::string libelle = laCopie + " " + TransfertTexte("EcnTransfertClientAux", "aux") + " ";
  const bool tous = d.NombreAvecEmail >= d.NombreProfesseurs;
  if (!tous) libelle += std::to_string(d.NombreAvecEmail) + " ";
  libelle += TransfertTexte("EcnTransfertClientProfesseursSelectionnes", "professeurs sélectionnés");
  if (!tous) libelle += " " + disposant;
  return {libelle, envoyer, true};
}

TFicheTransfertClient::TFicheTransfertClient(TComponent* owner) : TForm(owner) {
  static const TGestionnairesFiche gestionnaires = {
      {"BtnOuiClick", &TFicheTransfertClient::BtnOuiClick},
      {"BtnAnnulerClick", &TFicheTransfertClient::BtnAnnulerClick},
  };
  ConstruireFiche(*this, DescriptionTransfertClient(), gestionnaires);
}

void TFicheTransfertClient::BtnOuiClick(TComponent*) { ModalResult = mrOk; }

void TFicheTransfertClient::BtnAnnulerClick(TComponent*) {
  if (ControleFiche<TPanel>(*this, "PanelGeneration").Visible()) EchecGenerationCopies() = true;
  ModalResult = mrCancel;
}

void TFicheTransfertClient::OnClickCBEmail(TComponent*) {
  if (demande_.NombreAvecEmail <= 0 && dialogue_ != nullptr && dialogue_->CheckEnvoyerParEmail->Checked())
    dialogue_->CheckEnvoyerParEmail->SetChecked(false);
}

void TFicheTransfertClient::OnMouseDownCBEmail(TComponent*, TMouseButton, TShiftState, int32_t, int32_t) {
  if (demande_.NombreAvecEmail > 0) return;
  AfficherDialogueMessage(
      demande_.NombreProfesseurs == 1
          ? TransfertTexte("EcnTransfertClientLeProfesseurSelectionneNePossedePasDEmail",
                           "Le professeur sélectionné ne possède pas d'e-mail.")
          : TransfertTexte("EcnTransfertClientAucunProfesseurSelectionneNePossedeDEmail",
                           "Aucun professeur sélectionné ne possède d'e-mail."),
      mtInformation, mbOK, 0);
}

void TFicheTransfertClient::ChoisirRepertoireCopies(std::string& dossier, const TDemandeRepertoireCopies& demande) {
  demande_ = demande;
  TOptionsCopiesProfesseurs& options = OptionsCopiesProfesseurs();
  TChoixRepTavisendDialog d(this, demande.NombreProfesseurs);
  dialogue_ = &d;
  d.Title = TransfertTexte("EcnTransfertClientRepertoireDeGeneration", "Répertoire de génération");
  d.InitialDir = dossier;
  d.LabelTitre->SetCaption(TransfertTitre(demande));
  d.RadioNumerotationAutomatique->SetChecked(options.NumerotationAutomatique);
  d.RadioRenumerotation->SetChecked(!options.NumerotationAutomatique);
  d.PanelNumeroDepart->SetEnabled(!options.NumerotationAutomatique);
  d.PanelNumeroDepart->SetCaption(" " + std::to_string(uint64_t(demande.NumeroCopieMaximum) + 1));
  d.MemoMessageEmail->SetText(TransfertMessage(demande));
  const TCaseEmailCopies caseEmail = PreparerCaseEmail(demande, options.EnvoyerCopiesParEmail);
  TCheckBox& boite = *d.CheckEnvoyerParEmail;
  boite.SetCaption(caseEmail.Libelle);
  boite.SetChecked(caseEmail.Cochee);
  boite.SetEnabled(caseEmail.Active);
  // The dialog's own click (the message enabled with the box) runs after this window's.
  TNotifyEvent clicDialogue = boite.OnClick;
  boite.OnClick = [this, clicDialogue](TComponent* s) {
    OnClickCBEmail(s);
    if (clicDialogue) clicDialogue(s);
  };
  boite.OnMouseDown = [this](TComponent* s, TMouseButton b, TShiftState e, int32_t x, int32_t y) {
    OnMouseDownCBEmail(s, b, e, x, y);
  };
  const bool confirme = d.Execute();
  dialogue_ = nullptr;
  if (!confirme) {
    dossier.clear();
    return;
  }
  dossier = d.FullPath();
  options.NumerotationAutomatique = d.RadioNumerotationAutomatique->Checked();
  const std::string depart = TMethodesChaine::Rogner(d.PanelNumeroDepart->Caption());
  int32_t numero = 1;
  if (std::from_chars(depart.data(), depart.data() + depart.size(), numero).ec == std::errc() && numero > 0)
    options.NumeroDepartCopies = numero;
  options.EnvoyerCopiesParEmail = boite.Checked();
  options.MessageEmailProfesseurs.Definir(UTF8VersPageDeCode(d.MemoMessageEmail->Text(), 1252));
}

std::unique_ptr<TFicheTransfertClient>& FicheTransfertClient() {
  static std::unique_ptr<TFicheTransfertClient> fiche;
  return fiche;
}

void ChoisirRepertoireCopies(std::string& dossier, const std::vector<uint32_t>& professeurs, bool boiteProfesseur) {
  TListeNumeros liste;
  InitialiserListeNumeros(liste);
  for (uint32_t p : professeurs) AjouterEnFinDeListeNumeros(p, liste);
  TDemandeRepertoireCopies demande;
  demande.NombreProfesseurs = int32_t(professeurs.size());
  demande.NombreAvecEmail = int32_t(DonnerNombreProfesseursAvecEMail(liste));
  demande.BoiteProfesseur = boiteProfesseur;
  const uint32_t connecte = DonnerProfesseurConnecte();
  if (connecte != 0) demande.ProfesseurConnecte = PageDeCodeVersUTF8(DonnerCiviliteNomProfesseurDeReference(connecte, true, false), 1252);
  // A connected teacher numbers its own copies.
  if (connecte != 0) ReinitialiserListeNumeros(liste);
  demande.NumeroCopieMaximum = DonnerNumeroFichierEnseignantMax(liste);
  LibererListeNumeros(liste);
  FicheTransfertClient().reset();
  FicheTransfertClient() = std::make_unique<TFicheTransfertClient>(nullptr);
  FicheTransfertClient()->ChoisirRepertoireCopies(dossier, demande);
}

}  // namespace korvale
