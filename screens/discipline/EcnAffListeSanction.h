// EcnAffListeSanction: the sanction lists. A student's sanctions (the students picked in the
// students side list, one row per sanction) and the sanction list of the classes picked in the
// classes side list (one row per sanction that passes the criteria: deciders, natures, dates).
// Both host the sanction entry panel for the selected rows when they share their nature.
//
// - The rows are the work table of KorAffSanction, in the order they were built (by student,
//   then date of decision); "ColNomEleve" shows only with several students, "ColNomClasse" in
//   the class list.
// - Display modes of the entry panel: 0 hidden, 1 docked beside the list (the default), 2 floating;
//   the panel's pin switches between 1 and 2.
// - The class list's "..." buttons choose its classes (the classes side list's selection), its
//   deciders and its natures (the sanctions' filter) in tick windows; a student's sanctions offer
//   the student's floating photo (its own slot, with the photo right).
// - The selected sanctions (`DonnerSanctionsSelectionnees`) are what the letter and SMS screens
//   process; after an SMS, `RafraichirLignesSanctions` selects them again with their new marks.
// - The hooks of the screens, of the SMS about a punishment or a sanction and of the staff's
//   deciders list are installed by `EnregistrerFicheAffSaisieSanction` (start-up).
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "screens/discipline/EcnAffListePunition.h"
#include "screens/discipline/EcnSaisieSanction.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/ScrollBox.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/lists/LumSortedStringList.h"

namespace korvale {

class TGestionSanctionsAffichees;
class TLumSpeedButton;

// The title of a student's sanctions (Windows-1252).
std::string DonnerTitreListeSanctionsEleves(const std::vector<uint32_t>& eleves);
// The title of the class list (Windows-1252).
std::string DonnerTitreListeSanctions(size_t lignes);
// The criteria labels of the class list: deciders and natures.
TTexteCritere DonnerTexteCritereDecideurs(const std::vector<uint32_t>& agents);
TTexteCritere DonnerTexteCritereNatures(const std::vector<uint32_t>& natures);
// The text of a column of a row (Windows-1252).
std::string DonnerTexteColonneSanction(const std::string& colonne, const TLigneSanctionAffichee& ligne);

class TFicheAffSaisieSanction : public TForm {
 public:
  explicit TFicheAffSaisieSanction(TComponent* AOwner);
  ~TFicheAffSaisieSanction() override;

  void ActualiserListeSanctions(bool reconstruire);
  void ActualiserListeElevesSanctions(const std::vector<uint32_t>& eleves);
  void ActualiserCriteresEtTitreSanctions(const std::vector<uint32_t>& classes);
  void ActualiserSaisieSanctionDepuisSelection();
  // The list and the docked entry area laid out for the display mode and the host's width.
  void DisposerPanneauSaisie();
  bool DonnerSanctionsSelectionnees(std::vector<uint32_t>& sanctions) const;
  // Each listed sanction's row filled again and its line selected, the panel following.
  void RafraichirLignesSanctions(const std::vector<uint32_t>& sanctions);
  void SelectionnerSanctions(const std::vector<uint32_t>& sanctions);
  // The entry panel docked beside the list (1) or floating in its own window (2).
  void ChangerModeAffichage(uint8_t mode);

  void ListeSanctionSurSelection(TComponent* Sender);
  // A student's sanctions: the floating photo shown or hidden.
  void BtnPhotoClick(TComponent* Sender);
  // The guardians-and-contacts sheet of the one student shown, shown or hidden.
  void BtnRespEtContactClick(TComponent* Sender);
  // The one student shown, 0 for none or several.
  uint32_t EleveUnique() const;
  // The class list's criteria: its classes, deciders and natures, each in its tick window.
  void BtnSelectionClassesClick(TComponent* Sender);
  void BtnSelectionDemandeurClick(TComponent* Sender);
  void BtnSelctionNatureClick(TComponent* Sender);

  TPanel *PanelAffSaisieSanction, *PanelInterfaceDeSaisie;
  TLabel* LabelTitre;
  TLumSortedStringList* ListeSanction;
  TScrollBox* ScrollBoxInterfaceDeSaisie;
  TLumSpeedButton *BtnPhoto, *BtnRespEtContact;
  std::unique_ptr<TFicheSaisieSanction> Saisie;
  uint8_t ModeAffichage = 1;
  bool ModeClasses = false;
  TFiltreSanctions Criteres;
  bool GarderSelection = false;
  std::vector<uint32_t> Eleves;
  // The creation line: a sanction decided today for each student shown (a warning, or the first
  // nature when the base has none), then selected so that the entry panel edits it. False when
  // the base refused one.
  bool CreerSanctionsEleves();

 private:
  std::unique_ptr<TGestionSanctionsAffichees> gestion_;
};

extern TFicheAffSaisieSanction* FicheAffSaisieSanction;
extern TFicheAffSaisieSanction* FicheAffListeSanction;
void AfficherListeSanctionsEleves();
void MasquerListeSanctionsEleves();
void RafraichirListesSanctions();
void AfficherListeSanctionsClasses();
void MasquerListeSanctionsClasses();
void ActualiserListeSanctionsClasses();
// The SMS button of the punishment panel and of the sanction panel, and the batch window of the
// class lists.
void EnvoyerSMSPunition();
void EnvoyerSMSSanction();
void LancerSMSPunitionsSanctions();
void EnregistrerFicheAffSaisieSanction();

}  // namespace korvale
