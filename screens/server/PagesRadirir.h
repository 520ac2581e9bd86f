// PagesRadirir: the pages of the server main window's page area, each a form whose main panel is
// moved into the host panel while the page is open and back into its form when it closes (the
// form is then freed). Every page is a view over its engine:
// - connected users (`TFicheUtilisateursConnectes`, panel "PanelUtilisateursConnectes"): the rows
//   of `TUtilisateursConnectes` in six text columns, refreshed by `Actualiser`;
// - connection parameters (`TFicheParametresConnexion`, "PanelParametresConnexion"): the state of
//   `DonnerEtatParametresConnexion`; each entry goes to its engine function, a refusal shown and
//   the previous value shown again; closing the page saves the configuration;
// - backup parameters (`TFicheArchivageEtSauvegarde`, "PanelSauvegardeEtArchivage"): the state of
//   `TReglagesArchivageEtSauvegarde`, each entry handed to it (the folder pickers' choice, the
//   archive's content boxes too), a refusal shown;
// - on the connected users page Delete disconnects the selected client (after its question) and
//   a double click on a relay folds or unfolds the connections it carries.
// Texts from the engines are Windows-1252 and are converted at the control.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "server/ArchivageEtSauvegarde.h"
#include "server/ParametresConnexion.h"
#include "server/UtilisateursConnectes.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/lists/GestionAffichageListe.h"
#include "ui/lists/LumSortedStringList.h"

namespace korvale {

class TComboBox;

// The rows of the connected users as a display manager: row N is the engine's row N.
class TGestionAffichageConnexions : public TGestionAffichageEnMemoire {
 public:
  TGestionAffichageConnexions(TUtilisateursConnectes& utilisateurs, std::function<TDateTime()> maintenant);
  void CompterLignes() override;
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override;

 private:
  TUtilisateursConnectes& utilisateurs_;
  std::function<TDateTime()> maintenant_;
};

class TFicheUtilisateursConnectes : public TForm {
 public:
  TFicheUtilisateursConnectes(TComponent* AOwner, TUtilisateursConnectes& utilisateurs,
                              std::function<TDateTime()> maintenant);
  // Reads the clients again and shows their rows.
  void Actualiser();
  // Delete on a connected client below state 3: after the question of its kind, disconnected.
  bool ListeConnectionsSurRequeteSuppression(TComponent* Sender, TListCoord Cellule);
  void ListeConnectionsSurSuppression(TComponent* Sender);
  // A double click on a relay folds or unfolds the connections it carries.
  bool ListeConnectionsSurRequeteModification(TComponent* Sender, TListCoord Cellule);
  TWinControl* PanelUtilisateursConnectes;
  TLumSortedStringList* ListeConnections;

 private:
  int32_t LigneDonnees(TListCoord Cellule) const;
  int32_t ligneSupprimee_ = 0;
  TUtilisateursConnectes& utilisateurs_;
  TGestionAffichageConnexions gestion_;
};

class TFicheParametresConnexion : public TForm {
 public:
  // `enService`, `serviceInstalle` and `ports` (the ports listened on) are read at each refresh;
  // `enregistrer` saves the configuration (closing the page).
  TFicheParametresConnexion(TComponent* AOwner, TParametresRadirir& parametres, std::function<bool()> enService,
                            std::function<bool()> serviceInstalle, std::function<void()> enregistrer,
                            std::function<TPortsEnService()> ports = {});
  void Actualiser();
  void EditPortExit(TComponent* Sender);
  void CBChargerBaseClick(TComponent* Sender);
  void BtnDefautClick(TComponent* Sender);
  // Saves the configuration (the page closes).
  void Fermer();
  TWinControl* PanelParametresConnexion;
  TEdit* EditPortUdp;
  TEdit* EditPortTcp;
  TCheckBox* CBChargerBase;
  TButton* BtnDefaut;

 private:
  TParametresRadirir& parametres_;
  std::function<bool()> enService_, serviceInstalle_;
  std::function<void()> enregistrer_;
  std::function<TPortsEnService()> ports_;
  bool remplissage_ = false;
};

class TFicheArchivageEtSauvegarde : public TForm {
 public:
  TFicheArchivageEtSauvegarde(TComponent* AOwner, TReglagesArchivageEtSauvegarde& reglages);
  void Actualiser();
  void CBSauvegardeClick(TComponent* Sender);
  void ComboFrequenceChange(TComponent* Sender);
  void CBArchivageClick(TComponent* Sender);
  void EditHeureExit(TComponent* Sender);
  void EditNbArchivesExit(TComponent* Sender);
  void BtnSauvegarderClick(TComponent* Sender);
  // "..." of the backups (Tag 1) or of the archives (Tag 2): the folder picker opened on the
  // folder the settings start from; cancelled, only the validation runs.
  void BtnParcourirClick(TComponent* Sender);
  // What archives hold besides the base (Tag: the element).
  void CBElementArchiveClick(TComponent* Sender);
  // The folder picker (UTF-8; false when cancelled); replaced by tests.
  std::function<bool(std::string& dossier)> ChoisirDossier;
  TWinControl* PanelSauvegardeEtArchivage;
  TCheckBox* CBSauvegarde;
  TComboBox* ComboFrequence;
  TCheckBox* CBArchivage;
  TEdit* EditHeure;
  TEdit* EditNbArchives;

 private:
  // Shows the engine's refusal (Windows-1252) and the state again.
  void Reponse(bool fait, const std::string& message);
  TReglagesArchivageEtSauvegarde& reglages_;
  bool remplissage_ = false;
};

void EnregistrerPagesRadirir();

}  // namespace korvale
