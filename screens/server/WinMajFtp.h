// WinMajFtp: the window of the automatic update ("Mise à jour automatique", 522 x 206, centred
// on the main window). It is the dialogue of `TMiseAJourFtp` (server/TransportFtpCurl.h):
// - state 0 (searching): shown without modality at height 64 while the listing runs; the
//   transport's waiting hook pumps the messages, and Annuler cancels the transfer;
// - state 1 (found at start-up) and 2 (found on request): the version and its date, the
//   improvements link, Installer / Annuler;
// - state 3 (nothing newer, on request only): the current version, no Installer.
// Each state sets what it shows and hides, whatever a state shown before in the window hid, and
// the window's height follows the lines it shows: the buttons 33 pixels under the lowest.
// The log goes to `DisplayMemo` (at most 201 lines); the check box switches the start-up check.
// The improvements link shows only when the update settings name a web host ("SiteAmeliorations",
// http or https); the page is opened by "xdg-open" from an argument list, never through a shell.
// One window per check, freed after it. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "server/TransportFtpCurl.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

class TBaseRegistre;

// The improvements page of an offered build: "<site>/ameliorations-<folder>.php?lg=<language>&
// version=<major.minor.release.build>" (folder and language in lower case), or "" when `site` is
// not an http(s) address of a plain host.
std::string AdresseAmeliorations(const std::string& site, const std::string& dossierProduit,
                                 const std::string& langue, int32_t version);

class TEcranMaj : public TForm, public IDialogueMiseAJour {
 public:
  TEcranMaj(TComponent* AOwner, TBaseRegistre& registre, std::string dossierProgramme, std::string nomProgramme,
            ILanceurProgramme* navigateur = nullptr);
  ~TEcranMaj() override;

  // The whole check with this window (state 0 while listing).
  TIssueMiseAJour Verifier(const TArgumentsMiseAJour& arguments);
  TIssueMiseAJour MettreAJourSurDemande(bool sessionOuverte, const std::string& codeProduit);
  TMiseAJourFtp& MiseAJour() { return *maj_; }

  bool Proposer(TEtatMaj etat, const TAnalyseListing& analyse) override;
  void InformerAJour() override;
  void Message(const std::string& cleMessage, const std::string& cleTitre) override;
  void Tracer(const std::string& ligne) override;

  void FormShow(TComponent* Sender);
  void BtnAnnulerClick(TComponent* Sender);
  void LienHypertexteMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void CBAlerteMajMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);

  TEtatMaj Etat = TEtatMaj::Recherche;
  uint8_t ModeOffre = KOffreNouvelle;
  std::string Langue = "fr", DossierProduit;
  TAnalyseListing Analyse;
  std::vector<std::string> Journal;

  TLabel* LabelVersionDisponible;
  TLabel* LabelDateMaj;
  TLabel* LienHypertexte;
  TLabel* LabelIndicationMenuAssistance;
  TButton* BtnAnnuler;
  TButton* BtnInstaller;
  TMemo* DisplayMemo;
  TCheckBox* CBAlerteMaj;

 private:
  void Disposer();
  std::string site_;
  ILanceurProgramme* navigateur_;
  TLanceurProcessus lanceur_;
  std::unique_ptr<TMiseAJourFtp> maj_;
};

// The check in a window made for it; when the updater was started, the main window is closed.
TIssueMiseAJour VerifierMiseAJourEcran(TBaseRegistre& registre, const TArgumentsMiseAJour& arguments,
                                       const std::string& dossierProgramme, const std::string& nomProgramme);

void EnregistrerEcranMaj();

}  // namespace korvale
