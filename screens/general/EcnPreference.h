// EcnPreference: the preferences screen `TFichePreference`, docked in the general parameters
// window: its panel `PanelPreference` is moved into a page by `AfficherFichePreference` and taken
// back by `FermerFichePreference`. The groups shown follow the session (`VisibilitePreferences`)
// and the page control is as high as its tallest visible tab; the establishment's e-mail and the
// SMS prefix are entered in place over their panels. The preference that hides the other
// teachers' data feeds the tables' teacher check, the Zelmark one the Zelmark right. Every change takes effect at once. The boxes bound to a byte of
// the base parameters come from one table (KorAffPreference.h) and share one handler; the
// run-time settings live in `ReglagesPreferences()`. While the form loads its values
// (`chargement_`), the handlers write nothing. The default country of letters is read at creation
// and stored at destruction. Main thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

class TFichePreference : public TForm {
 public:
  explicit TFichePreference(TComponent* AOwner);
  ~TFichePreference() override;

  // Tab `genre`: 0 general, 1 displays, 2 brevet, 3 letters; a hidden or unknown tab keeps the
  // general one.
  void ActiverOngletGenre(int32_t genre);

  void FormActivate(TComponent* Sender);
  void SauvegardeAutomaticClick(TComponent* Sender);
  void ComboDelaiSauvegardeChange(TComponent* Sender);
  // Every box of the base-parameter table.
  void CaseParametreClick(TComponent* Sender);
  void CBMasquerClick(TComponent* Sender);
  // The establishment's e-mail (50 characters) and the SMS prefix (20), entered in place.
  void EditEMailClick(TComponent* Sender);
  void PanelIndicatifClick(TComponent* Sender);
  // The page control's place: as high as its tallest visible tab needs.
  TRect PlacerOngletPreference();
  void EditImpSeuilAlarmeNbPagesEleveChange(TComponent* Sender);
  void CheckBoxMasquerZelmarkClick(TComponent* Sender);
  void CheckBoxAlternanceCouleurClick(TComponent* Sender);
  void PanelCouleurClick(TComponent* Sender);
  void CheckBoxMessagesClick(TComponent* Sender);
  void CheckBoxAutoSpellingClick(TComponent* Sender);
  void CBOptionClick(TComponent* Sender);
  void RBAfficherMSClick(TComponent* Sender);
  void BRPreciserPaysSiDiferentClick(TComponent* Sender);

  // The colour dialog, replaced by tests: true with the colour chosen.
  std::function<bool(TColor&)> ChoisirCouleur;

  TPanel* PanelPreference;
  TPageControl* OngletPreference;
  TCheckBox* SauvegardeAutomatic;
  TComboBox* ComboDelaiSauvegarde;
  TCheckBox* CheckBoxImpAvecAlarmeSurNbPages;
  TEdit* EditImpSeuilAlarmeNbPagesEleve;
  TCheckBox* CheckBoxAlternanceCouleur;
  TPanel* PanelCouleur;
  TCheckBox* CBOption1;
  TCheckBox* CBOption2;
  TRadioButton* RBAfficherMS;
  TRadioButton* BRPreciserPaysSiDiferent;
  TRadioButton* RBTjrsPreciserPays;
  TComboBox* ComboBoxPays;
  TPanel* EditEMail;
  TPanel* PanelIndicatif;

 private:
  void FormCreate();
  void AfficherCouleur();
  void PaysParDefautVersEcran();
  void ActiverDelaiSauvegarde(bool actif);
  int32_t HauteurOnglets() const;
  // The page control and the form follow the groups shown.
  void AjusterHauteurPreferences();
  bool chargement_ = false;
};

extern TFichePreference* FichePreference;
// Docks the preferences' panel in `panel` on tab `genre`.
void AfficherFichePreference(TWinControl* panel, int32_t genre, bool avecMessage);
void FermerFichePreference();
// The automatic save's run-time defaults, and the menus window's timer when it exists.
void ReinitialiserSauvegardeAutomatique();
// Registers the form and the reset of the run-time settings when the main base is read or created.
void EnregistrerFichePreference();
void LibererPreferences();

}  // namespace korvale
