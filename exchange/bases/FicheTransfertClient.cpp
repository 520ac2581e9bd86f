/*
 * Asks for the folder where the teachers' copies of the base go, then shows progress while they
 * are generated; the same form also picks a folder for decompression. GenererCopiesProfesseurs
 * leads the run: it filters the teachers, gets the folder through ChoisirRepertoireCopies, then
 * gives GenererFichiersProfesseurs callbacks that act on the form. The form sits in one static
 * pointer that each folder choice empties and refills, so a pointer to it must not be kept across
 * such a call. An empty folder string means cancelled all along this path. Numbering and e-mail
 * choices outlive the form in OptionsCopiesProfesseurs, and the last folder in a session value.
 */
#include "exchange/bases/FicheTransfertClient.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "domain/structure/KorProfesseur.h"
#include "exchange/bases/FichierAppreciations.h"
#include "exchange/bases/GenerationFichierProf.h"
#include "foundation/system/DisqueVolumeInformations.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/system/ListeNumeros.h"
#include "foundation/system/Registre.h"
#include "foundation/text/Traduction.h"
#include "netbase/NetBase.h"
#include "netbase/NetXiKor.h"
#include "platform/AffichageMessage.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/text/ChaineUnicode.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/Dialogs.h"
#include "toolkit/ui/ListeTextes.h"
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
  // Built once, at the first call. The names given here are keys: ControleFiche looks controls up
  // by them, and the event entries must match the handler table in the constructor.
  // PanelRepertoire and PanelGeneration both fill the client area and start hidden; the Preparer
  // methods show one and hide the other.
  static const TDescriptionFiche description = {
      {"FicheTransfertClient", "TForm", "", Bornes(0, 0, 420, 180), {"", "Génération en cours..."}, {}, clNone, 0,
       {{"BorderStyle", "bsDialog"}}, {{"OnShow", "FormShow"}, {"OnHide", "FormHide"}}},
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
      {"ProgressBar", "TProgressBar", "PanelGeneration", Bornes(8, 32, 400, 16), {}, {}, clNone, 0, {{"Step", "1"}}},
      // The folder panel: the drives, the current folder and its sub-folders.
      {"LabelRepertoire1", "TLabel", "PanelRepertoire", Bornes(8, 4, 400, 16)},
      {"LabelRepertoire2", "TLabel", "PanelRepertoire", Bornes(8, 22, 400, 16)},
      {"LabelRepertoire3", "TLabel", "PanelRepertoire", Bornes(8, 47, 70, 16)},
      {"DriveComboBoxLecteurs", "TComboBox", "PanelRepertoire", Bornes(80, 44, 200, 21), {}, {}, clNone, 0,
       {{"Style", "csDropDownList"}}, {{"OnChange", "DriveComboBoxLecteursChange"}}},
      {"ButtonCreerRepertoire", "TButton", "PanelRepertoire", Bornes(290, 42, 122, 25), {"", "Créer un répertoire"}, {},
       clNone, 0, {}, {{"OnClick", "ButtonCreerRepertoireClick"}}},
      {"LabelDossierCourant", "TLabel", "PanelRepertoire", Bornes(8, 72, 404, 16), {}, {0, fsBold}, clNone, 0,
       {{"AutoSize", "False"}}},
      {"ListeRepertoires", "TListeTextes", "PanelRepertoire", Bornes(8, 90, 404, 118), {}, {}, clNone, 0, {},
       {{"OnDblClick", "ListeRepertoiresDblClick"}}},
  };
  return description;
}

// The title line of the folder dialog.
std::string TransfertTitre(const TDemandeRepertoireCopies& d) {
  // The count is tested before the connected teacher, whose name therefore appears only when at
  // most one teacher is asked for. With 3 teachers the line ends in "pour les 3 professeurs
  // sélectionnés :".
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
  // The option holds the message in code page 1252 while the controls work in UTF-8, hence the
  // conversion here and the reverse one when ChoisirRepertoireCopies stores the text.
  const std::string precedent = OptionsCopiesProfesseurs().MessageEmailProfesseurs.Texte();
  if (!precedent.empty() && d.ProfesseurConnecte.empty()) return PageDeCodeVersUTF8(precedent, 1252);
  if (d.NombreProfesseurs == 1)
    return TMethodesChaine::Rogner(TransfertTexte("EcnTransfertClientMessageEmailDe", "Copie de la base transmise par") + " " +
                          d.ProfesseurConnecte);
  return TransfertTexte("EcnTransfertClientMessageEmail", "Veuillez trouver ci-joint votre copie de la base.");
}
}  // namespace

// Gives the e-mail box its label, its tick and whether it is enabled. With 5 teachers of whom 3
// have an address, the label ends in "aux 3 professeurs sélectionnés disposant d'un e-mail"; with
// 5 out of 5, both the number and the "disposant" part are left out.
TCaseEmailCopies PreparerCaseEmail(const TDemandeRepertoireCopies& d, bool envoyer) {
  const std::string laCopie = TransfertTexte("EcnTransfertClientEnvoyerParEmailLaCopie", "Envoyer par e-mail la copie");
  const std::string disposant = TransfertTexte("EcnTransfertClientDisposantDUnEmail", "disposant d'un e-mail");
  // For the teacher's own mailbox the box is usable only with exactly one address; otherwise it is
  // unticked and disabled, whatever the stored option says.
  if (d.BoiteProfesseur) {
    const bool une = d.NombreAvecEmail == 1;
    return {laCopie + " " + TransfertTexte("EcnTransfertClientSurVotreBoîteAuxLettres", "sur votre boîte aux lettres"),
            une && envoyer, une};
  }
  // Without an address the box is unticked but stays enabled, so that a press still reaches
  // OnMouseDownCBEmail, which tells the user why, and OnClickCBEmail, which removes the tick.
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

// Refusing both separators keeps a new folder directly under the current one, and refusing "." and
// ".." keeps the name from meaning a folder that already exists.
bool EstNomDossierPermis(const std::string& nom) {
  return !nom.empty() && nom != "." && nom != ".." && nom.find_first_of("\\/:*?\"<>|") == std::string::npos;
}

// Names only, not paths, sorted by byte value, so "Zoo" comes before "alpha". Symbolic links to
// folders are left out. A folder that cannot be read gives an empty list instead of an exception.
std::vector<std::string> SousDossiers(const std::string& dossier) {
  std::vector<std::string> noms;
  std::error_code erreur;
  // `increment(erreur)` is used because `++` would throw on a read error. A failure midway ends
  // the walk and keeps the names already found, whereas an entry whose own type cannot be read is
  // just skipped.
  for (std::filesystem::directory_iterator i(dossier, erreur), fin; !erreur && i != fin; i.increment(erreur))
    if (std::error_code e; i->is_directory(e) && !i->is_symlink(e)) noms.push_back(i->path().filename().string());
  std::sort(noms.begin(), noms.end());
  return noms;
}

// The "drives" are mount points. The root is put in first, so the list is never empty even when
// the mounts cannot be read.
std::vector<std::string> DonnerLecteurs() {
  std::vector<std::string> lecteurs = {"/"};
  std::ifstream montages("/proc/self/mounts");
  std::string ligne;
  while (std::getline(montages, ligne)) {
    std::istringstream champs(ligne);
    std::string peripherique, point;
    champs >> peripherique >> point;
    // Only mounts backed by a /dev/ device count: "/dev/sdb1 /media/usb" gives "/media/usb", while
    // "tmpfs /run" is passed over. The mounts table writes a space in a path as \040, so a mount
    // point holding a backslash is an escaped one and is skipped rather than decoded.
    if (peripherique.rfind("/dev/", 0) != 0 || point.empty() || point.find('\\') != std::string::npos) continue;
    // Several devices may be listed on one mount point, and the root is already present, hence the
    // duplicate test.
    if (std::find(lecteurs.begin(), lecteurs.end(), point) == lecteurs.end()) lecteurs.push_back(point);
  }
  return lecteurs;
}

TFicheTransfertClient::TFicheTransfertClient(TComponent* owner) : TForm(owner) {
  // Shared by all instances: it holds member pointers, not bound objects, and ConstruireFiche
  // receives the form they apply to. A handler added to the description needs its entry here under
  // the same name.
  static const TGestionnairesFiche gestionnaires = {
      {"BtnOuiClick", &TFicheTransfertClient::BtnOuiClick},
      {"BtnAnnulerClick", &TFicheTransfertClient::BtnAnnulerClick},
      {"FormShow", &TFicheTransfertClient::FormShow},
      {"FormHide", &TFicheTransfertClient::FormHide},
      {"DriveComboBoxLecteursChange", &TFicheTransfertClient::DriveComboBoxLecteursChange},
      {"ButtonCreerRepertoireClick", &TFicheTransfertClient::ButtonCreerRepertoireClick},
      {"ListeRepertoiresDblClick", &TFicheTransfertClient::ListeRepertoiresDblClick},
  };
  ConstruireFiche(*this, DescriptionTransfertClient(), gestionnaires);
  // Held in a replaceable member so the question can be answered without this dialog. The contract
  // is that it edits the name in place and returns false when the user gives up.
  DemanderNomDossier = [](std::string& nom) {
    return InputQuery(TransfertTexte("EcnTransfertClientCreerRepertoire", "Créer un répertoire"),
                      TransfertTexte("EcnTransfertClientNomRepertoire", "Nom du répertoire :"), nom);
  };
}

// Pairs with FormHide: what is deactivated on showing is reactivated on hiding, so the form must
// be hidden at the end of a generation, as the Terminer callback does.
void TFicheTransfertClient::FormShow(TComponent*) { desactivation_.Desactiver(this); }

void TFicheTransfertClient::FormHide(TComponent*) { desactivation_.Reactiver(); }

// Turns the form into a progress window. The Valider button is hidden, which leaves Annuler as the
// only button during the run.
void TFicheTransfertClient::PreparerGeneration(int32_t nombre) {
  SetCaption(TransfertTexte("EcnTransfertClientGenerationEnCours", "Génération en cours..."));
  ControleFiche<TPanel>(*this, "PanelInfos").SetVisible(false);
  ControleFiche<TPanel>(*this, "PanelRepertoire").SetVisible(false);
  ControleFiche<TPanel>(*this, "PanelGeneration").SetVisible(true);
  ControleFiche<TButton>(*this, "BtnOui").SetVisible(false);
  TProgressBar& barre = ControleFiche<TProgressBar>(*this, "ProgressBar");
  // A negative count is taken as 0 so that the range is never reversed.
  barre.SetRange(0, std::max(nombre, 0));
  barre.SetPosition(0);
  ControleFiche<TLabel>(*this, "LabelProfesseur").SetCaption("");
}

// The bar moves when a teacher is announced, by a step of 1: with a range of 4, the fourth call
// fills it.
void TFicheTransfertClient::AfficherProfesseurEnCours(const std::string& nom) {
  ControleFiche<TLabel>(*this, "LabelProfesseur").SetCaption(nom);
  ControleFiche<TProgressBar>(*this, "ProgressBar").StepIt();
}

// Turns the form into a folder picker. It must run before ShowModal, since it chooses the visible
// panel, and its last step, OuvrirDossier, is what fills the folder and drive lists.
void TFicheTransfertClient::PreparerRepertoireDecompression(const std::string& dossier) {
  SetCaption(TransfertTexte("EcnTransfertClientRepertoireDeDecompression", "Répertoire de décompression"));
  ControleFiche<TLabel>(*this, "LabelRepertoire1")
      .SetCaption(TransfertTexte("EcnTransfertClientChoisirRepertoireDecompression",
                                 "Choisissez le répertoire dans lequel la base sera décompressée"));
  ControleFiche<TLabel>(*this, "LabelRepertoire2")
      .SetCaption(TransfertTexte("EcnTransfertClientChoisirRepertoireDecompressionSuite", "puis cliquez sur Choisir."));
  ControleFiche<TLabel>(*this, "LabelRepertoire3").SetCaption(TransfertTexte("EcnTransfertClientRepertoire", "Répertoire"));
  ControleFiche<TButton>(*this, "BtnOui").SetCaption(TransfertTexte("EcnTransfertClientChoisir", "Choisir"));
  ControleFiche<TButton>(*this, "BtnAnnuler").SetCaption(TransfertTexte("KorConstAnnuler", "Annuler"));
  ControleFiche<TPanel>(*this, "PanelInfos").SetVisible(false);
  ControleFiche<TPanel>(*this, "PanelGeneration").SetVisible(false);
  TPanel& panneau = ControleFiche<TPanel>(*this, "PanelRepertoire");
  panneau.SetVisible(true);
  // The folder panel is 215 high over the buttons' bar.
  SetClientSize(ClientWidth(), 215 + ControleFiche<TPanel>(*this, "PanelBoutons").Height());
  OuvrirDossier(dossier);
}

// The one place that sets dossierCourant_, so the label, the folder list and the drive list always
// change together. An empty, missing or unreadable folder falls back to the root.
void TFicheTransfertClient::OuvrirDossier(const std::string& dossier) {
  std::error_code erreur;
  // Links and ".." are resolved, so "/srv/a/../b" becomes "/srv/b" when those folders exist. This
  // call accepts a path whose end does not exist, which is why the folder test follows.
  std::filesystem::path chemin = std::filesystem::weakly_canonical(dossier.empty() ? "/" : dossier, erreur);
  if (erreur || !std::filesystem::is_directory(chemin, erreur)) chemin = "/";
  dossierCourant_ = chemin.string();
  ControleFiche<TLabel>(*this, "LabelDossierCourant").SetCaption(dossierCourant_);
  std::vector<std::string> lignes;
  // The root gets no ".." line because there is nothing above it.
  if (chemin.has_parent_path() && chemin != chemin.root_path()) lignes.push_back("..");
  for (std::string& nom : SousDossiers(dossierCourant_)) lignes.push_back(std::move(nom));
  ControleFiche<TListeTextes>(*this, "ListeRepertoires").SetItems(std::move(lignes));
  // The drive list shows the folder's drive.
  TComboBox& lecteurs = ControleFiche<TComboBox>(*this, "DriveComboBoxLecteurs");
  const std::string lecteur = TDisqueInfos::DonnerLecteur(dossierCourant_);
  std::vector<std::string> tous = DonnerLecteurs();
  // The folder's drive may be missing from the mounts kept by DonnerLecteurs. Adding it guarantees
  // that the search for the selected index below finds an entry.
  if (std::find(tous.begin(), tous.end(), lecteur) == tous.end()) tous.push_back(lecteur);
  lecteurs.Items().Clear();
  for (const std::string& l : tous) lecteurs.Items().Add(l);
  lecteurs.SetItemIndex(int32_t(std::find(tous.begin(), tous.end(), lecteur) - tous.begin()));
}

void TFicheTransfertClient::DriveComboBoxLecteursChange(TComponent*) {
  TComboBox& lecteurs = ControleFiche<TComboBox>(*this, "DriveComboBoxLecteurs");
  const int32_t i = lecteurs.ItemIndex();
  // With nothing selected the index is out of range and the name stays empty, which the next test
  // handles like an unavailable drive.
  const std::string lecteur = i >= 0 && i < lecteurs.Items().Count() ? lecteurs.Items().Strings(i) : std::string();
  if (lecteur.empty() || !TDisqueInfos::EstDisponible(lecteur, nullptr, true)) {
    AfficherDialogueMessage(TransfertTexte("EcnTransfertClientLecteurNonValide", "Ce lecteur n'est pas valide."),
                            mtWarning, mbOK, 0);
    OuvrirDossier(dossierCourant_);  // back to the folder list's drive
    return;
  }
  OuvrirDossier(lecteur);
}

void TFicheTransfertClient::ListeRepertoiresDblClick(TComponent*) {
  TListeTextes& liste = ControleFiche<TListeTextes>(*this, "ListeRepertoires");
  const int32_t i = liste.ItemIndex();
  // A double click on the empty part of the list may come with no selected line.
  if (i < 0 || i >= liste.Count()) return;
  const std::string nom = liste.Items()[size_t(i)];
  const std::filesystem::path courant(dossierCourant_);
  // ".." is turned into the parent path rather than appended: from "/srv/copies" it opens "/srv",
  // while a line "x" opens "/srv/copies/x".
  OuvrirDossier(nom == ".." ? courant.parent_path().string() : (courant / nom).string());
}

// Asks again, with the trimmed name as the new proposal, until the name is permitted. Cancelling
// or leaving it empty creates nothing.
void TFicheTransfertClient::ButtonCreerRepertoireClick(TComponent*) {
  std::string nom = "Nouveau dossier";
  do {
    if (!DemanderNomDossier || !DemanderNomDossier(nom)) return;
    nom = TMethodesChaine::Rogner(nom);
    if (nom.empty()) return;
  } while (!EstNomDossierPermis(nom));
  const std::filesystem::path nouveau = std::filesystem::path(dossierCourant_) / nom;
  std::error_code erreur;
  // `create_directory` returns false without an error when the folder already exists, so an
  // existing name also ends in the message and the current folder stays open.
  if (!std::filesystem::create_directory(nouveau, erreur) || erreur) {
    AfficherDialogueMessage("Erreur de création de dossier", mtError, mbOK, 0);
    return;
  }
  OuvrirDossier(nouveau.string());
}

std::string ChoisirRepertoireDecompression(const std::string& dossier) {
  // The old form is destroyed before the new one is built; assigning alone would construct the
  // second while the first still lived.
  FicheTransfertClient().reset();
  FicheTransfertClient() = std::make_unique<TFicheTransfertClient>(nullptr);
  TFicheTransfertClient& f = *FicheTransfertClient();
  f.PreparerRepertoireDecompression(dossier);
  // The form stays in the static pointer after the answer, until the next reset. An empty string
  // tells the caller that the user cancelled.
  return f.ShowModal() == mrOk ? f.DossierCourant() : std::string();
}

void TFicheTransfertClient::BtnOuiClick(TComponent*) { ModalResult = mrOk; }

void TFicheTransfertClient::BtnAnnulerClick(TComponent*) {
  // A visible generation panel means a run is in progress. The form was then opened with Show,
  // with no modal loop to end, so the shared flag carries the cancellation; during a folder choice
  // the modal result is enough.
  if (ControleFiche<TPanel>(*this, "PanelGeneration").Visible()) EchecGenerationCopies() = true;
  ModalResult = mrCancel;
}

void TFicheTransfertClient::OnClickCBEmail(TComponent*) {
  // dialogue_ is null outside the dialog's execution. Should unticking raise the click again, the
  // Checked test stops the repetition.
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

// `dossier` is both the folder proposed and the answer. When the user cancels it is emptied and
// the stored options stay as they were.
void TFicheTransfertClient::ChoisirRepertoireCopies(std::string& dossier, const TDemandeRepertoireCopies& demande) {
  demande_ = demande;
  TOptionsCopiesProfesseurs& options = OptionsCopiesProfesseurs();
  TChoixRepTavisendDialog d(this, demande.NombreProfesseurs);
  // Points to a local object, so it is valid only while the dialog runs; it is set back to null
  // right after Execute.
  dialogue_ = &d;
  d.Title = TransfertTexte("EcnTransfertClientRepertoireDeGeneration", "Répertoire de génération");
  d.InitialDir = dossier;
  d.LabelTitre->SetCaption(TransfertTitre(demande));
  d.RadioNumerotationAutomatique->SetChecked(options.NumerotationAutomatique);
  d.RadioRenumerotation->SetChecked(!options.NumerotationAutomatique);
  d.PanelNumeroDepart->SetEnabled(!options.NumerotationAutomatique);
  // Widened before adding 1 so that the largest 32-bit maximum does not wrap to 0. A maximum of 12
  // shows 13, and the leading space is trimmed when the caption is read back.
  d.PanelNumeroDepart->SetCaption(" " + std::to_string(uint64_t(demande.NumeroCopieMaximum) + 1));
  d.MemoMessageEmail->SetText(TransfertMessage(demande));
  const TCaseEmailCopies caseEmail = PreparerCaseEmail(demande, options.EnvoyerCopiesParEmail);
  TCheckBox& boite = *d.CheckEnvoyerParEmail;
  boite.SetCaption(caseEmail.Libelle);
  boite.SetChecked(caseEmail.Cochee);
  boite.SetEnabled(caseEmail.Active);
  // The dialog's own click (the message enabled with the box) runs after this window's.
  TNotifyEvent clicDialogue = boite.OnClick;
  // The dialog's handler is captured by value because this assignment replaces it. Running second,
  // it sees the tick as OnClickCBEmail left it.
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
  // "13" stores 13. An empty caption, zero, or a number too large for 32 signed bits leaves the
  // previous starting number in place.
  if (std::from_chars(depart.data(), depart.data() + depart.size(), numero).ec == std::errc() && numero > 0)
    options.NumeroDepartCopies = numero;
  options.EnvoyerCopiesParEmail = boite.Checked();
  options.MessageEmailProfesseurs.Definir(UTF8VersPageDeCode(d.MemoMessageEmail->Text(), 1252));
}

// The static is created at first use. Callers receive a reference to the pointer itself, so they
// can empty or refill it as well as use the form.
std::unique_ptr<TFicheTransfertClient>& FicheTransfertClient() {
  static std::unique_ptr<TFicheTransfertClient> fiche;
  return fiche;
}

void ChoisirRepertoireCopies(std::string& dossier, const std::vector<uint32_t>& professeurs, bool boiteProfesseur) {
  TListeNumeros liste;
  // Matched by LibererListeNumeros below; an early return added between the two would skip it.
  InitialiserListeNumeros(liste);
  for (uint32_t p : professeurs) AjouterEnFinDeListeNumeros(p, liste);
  TDemandeRepertoireCopies demande;
  demande.NombreProfesseurs = int32_t(professeurs.size());
  // Counted before the list is reset for a connected teacher, because it must cover the teachers
  // asked for.
  demande.NombreAvecEmail = int32_t(DonnerNombreProfesseursAvecEMail(liste));
  demande.BoiteProfesseur = boiteProfesseur;
  const uint32_t connecte = DonnerProfesseurConnecte();
  if (connecte != 0) demande.ProfesseurConnecte = PageDeCodeVersUTF8(DonnerCiviliteNomProfesseurDeReference(connecte, true, false), 1252);
  // A connected teacher numbers its own copies.
  if (connecte != 0) ReinitialiserListeNumeros(liste);
  demande.NumeroCopieMaximum = DonnerNumeroFichierEnseignantMax(liste);
  LibererListeNumeros(liste);
  // The new form is left in place on return, and GenererCopiesProfesseurs goes on to use it as its
  // progress window.
  FicheTransfertClient().reset();
  FicheTransfertClient() = std::make_unique<TFicheTransfertClient>(nullptr);
  FicheTransfertClient()->ChoisirRepertoireCopies(dossier, demande);
}

namespace {
// The session value that keeps the copies' folder from one run to the next.
constexpr const char* kValeurDossierCopies = "Base g\xE9n\xE9ration professeur";

std::string DossierInitialCopies() {
  // The key spells é as the single byte E9, as in code page 1252; writing it in UTF-8 would name
  // another value. Reading and writing share the constant so that they stay in step.
  const std::string precedent = LireValeurSession(kValeurDossierCopies);
  std::error_code erreur;
  // A remembered folder that has since disappeared, such as one on an unplugged drive, is passed
  // over in favour of the folder holding the current base.
  if (!precedent.empty() && std::filesystem::is_directory(precedent, erreur)) return precedent;
  TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  return base != nullptr ? std::filesystem::path(base->DonnerNomFichier()).parent_path().string() : std::string();
}
}  // namespace

// Returns what GenererFichiersProfesseurs answers, or an empty list when no run starts: teachers
// refused, folder choice cancelled, or removable drive not writable.
std::vector<std::string> GenererCopiesProfesseurs(std::vector<uint32_t> professeurs, bool boiteProfesseur) {
  // Works on this function's own copy of the list, so the caller's list is untouched; the folder
  // dialog then counts only what is left.
  if (!RetirerProfesseursNonAutorises(professeurs)) return {};
  // The window made by the folder choice lives until the run ends, on every way out.
  struct TLiberationFiche {
    // Declared before the callbacks, this object is destroyed after them, so the raw form pointer
    // they hold stays valid for as long as they exist.
    ~TLiberationFiche() { FicheTransfertClient().reset(); }
  } liberation;
  std::string dossier = DossierInitialCopies();
  ChoisirRepertoireCopies(dossier, professeurs, boiteProfesseur);
  if (dossier.empty()) return {};
  // Only removable drives get the write test. GetKeyState is negative while the key is down, so
  // holding Shift skips the test.
  if (TDisqueInfos::EstAmovible(dossier) && GetKeyState(VK_SHIFT) >= 0 &&
      !EssayerEcritureLecteur(TDisqueInfos::DonnerLecteur(dossier))) {
    AfficherMessage(true, Traduire("KorFichierDisquetteProtegee"), "", kmInformation, bmOk);
    return {};
  }
  // Holds until the function returns. Placed after the folder choice, it covers the generation but
  // not the time the user spends in the dialog.
  TSuspensionSauvegardeAutomatique suspension;
  // Stored only once the folder has been confirmed and has passed the drive test, so a cancelled
  // choice does not replace the remembered one.
  EcrireValeurSession(kValeurDossierCopies, dossier);
  if (!FicheTransfertClient()) FicheTransfertClient() = std::make_unique<TFicheTransfertClient>(nullptr);
  TFicheTransfertClient* fiche = FicheTransfertClient().get();
  TSuiviGenerationCopies suivi;
  // The panels are switched before the form is shown, so the user does not see the previous layout
  // first.
  suivi.Preparer = [fiche](int32_t nombre) {
    fiche->PreparerGeneration(nombre);
    fiche->Show();
  };
  suivi.ProfesseurEnCours = [fiche](const std::string& nom) {
    // Teacher names come in code page 1252 and are converted for the label.
    fiche->AfficherProfesseurEnCours(PageDeCodeVersUTF8(nom, 1252));
    Application().ProcessMessages();  // the progress shows and a click on Annuler is seen
  };
  suivi.Terminer = [fiche] { fiche->Hide(); };
  return GenererFichiersProfesseurs(std::move(professeurs), dossier, suivi);
}

// An empty sub-family ends here, before any dialog opens. The `false` passed on means that these
// copies are not meant for the teacher's own mailbox.
std::vector<std::string> GenererCopiesProfesseursSousFamille(uint32_t sousFamille, bool depuisListeProfesseurs) {
  std::vector<uint32_t> professeurs = ProfesseursSousFamille(sousFamille, depuisListeProfesseurs);
  if (professeurs.empty()) return {};
  return GenererCopiesProfesseurs(std::move(professeurs), false);
}

}  // namespace korvale
