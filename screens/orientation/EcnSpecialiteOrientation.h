#pragma once
// EcnSpecialiteOrientation: the specialities and options screen `TFicheSpecialiteOrientation`, the
// "Spécialités et options" page of the orientation parameters: three lists side by side, the
// orientations, the specialities of the selected orientation with their activity sector, and the
// options the selected specialities offer.
// - Its panel `PanelSpecialites` is what a host docks (`AccrocherSpecialitesOrientation`); the form
//   is made anew each time and queued for its release when the host takes the panel back.
// - With the right to change the orientation parameters the specialities list has a creation row
//   (label, then the sector), labels are renamed in place, a sector is chosen in the activity-sector
//   selection window for one speciality (its cell) or for every selected one (the button), a
//   speciality no student's orientation names is deleted (the delete key or the button), and the
//   "Modifier" panel opens the options list for the selected specialities. Without it the screen
//   only shows.
// - The options list shows the union of the selected specialities' options in label order: black
//   when every selected speciality has the option, silver otherwise.
// - Opened while a student's orientation page shows, the orientation its cursor stands on is
//   selected.
// Texts of the base are Windows-1252. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/LumPanel.h"
#include "ui/lists/LumSortedStringList.h"

namespace korvale {

class TFicheSpecialiteOrientation : public TForm {
 public:
  explicit TFicheSpecialiteOrientation(TComponent* AOwner);
  ~TFicheSpecialiteOrientation() override;

  void InitialiserListeOrientation();
  void ActualiserListeOrientation();
  void InitialiserListeSpecialite();
  void ActualiserListeSpecialite();
  void InitialiserListeOption();
  void ActualiserListeOption();

  void ListesSurSauverPointeurs(TLumCustomAbstractList* Sender);
  void ListesSurRestaurerPointeurs(TLumCustomAbstractList* Sender);
  bool ListeOrientationSurAccederAuPremier(TLumCustomAbstractList* Sender, TListCoord Cellule);
  bool ListeOrientationSurAvancer(TLumCustomAbstractList* Sender, TListCoord Cellule);
  void ListeOrientationSurSelection(TLumCustomAbstractList* Sender);
  bool ListeSpecialiteSurAvancer(TLumCustomAbstractList* Sender, TListCoord Cellule);
  std::string ListeSpecialiteSurAccederInfoFantome(TLumCustomAbstractList* Sender, int32_t ACol, int32_t ARow);
  void ListeSpecialiteSurSelection(TLumCustomAbstractList* Sender);
  void ListeSpecialiteSurSuppression(TLumCustomAbstractList* Sender);
  bool ListeOptionSurAvancer(TLumCustomAbstractList* Sender, TListCoord Cellule);
  void ListeOptionSurSelection(TLumCustomAbstractList* Sender);
  void ListeOptionMouseMove(TComponent* Sender, TShiftState Shift, int32_t X, int32_t Y);
  void BtnMultiSelectionClick(TComponent* Sender);
  void PanelModifierClick(TComponent* Sender);
  // "Modifier" over the options list's first row.
  TRect PlacerPanelModifier();
  void ButtonSuppressionSpecialiteClick(TComponent* Sender);

  // The selected orientation (record number), 0 none.
  uint32_t OrientationChoisie() const { return orientation_; }
  // The specialities of the selected rows (record numbers), in row order.
  std::vector<uint32_t> SpecialitesSelectionnees() const;
  // The speciality of data row `ligne` (from 1) of the current orientation; 0 when none.
  uint32_t SpecialiteDeLigne(int32_t ligne) const;
  // The options of the options list, in its row order.
  const std::vector<uint32_t>& OptionsAffichees() const { return options_; }
  // The colour an option's cell is drawn in: black when every selected speciality offers it.
  TColor CouleurOption(uint32_t option) const;

  TPanel* PanelSpecialites;
  TLumPanel *PanelSpecialite, *PanelOption, *PanelModifier;
  TLabel* LabelOption;
  TLumStringList *ListeOrientation, *ListeSpecialite, *ListeOption;
  TButton *BtnMultiSelection, *ButtonSuppressionSpecialite;
  bool AvecDroit = false;

 private:
  void Legender();
  void LegenderOptions();
  void EditerLibelle(TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer);
  void EditerSecteur(TLumStringList* liste, int32_t row, bool& continuer);
  void SupprimerSpecialiteChoisie();
  void ChoisirSecteur(TControl* controle, const std::vector<uint32_t>& specialites);
  std::vector<uint32_t> orientations_;   // in label order
  std::vector<uint32_t> options_;        // the options list's rows
  uint32_t orientation_ = 0;
  uint32_t dessinee_ = 0;   // the record the row being drawn shows
  int32_t rang_ = 0;
  std::vector<std::pair<int32_t, uint32_t>> sauves_;
};

extern TFicheSpecialiteOrientation* FicheSpecialiteOrientation;

// Makes the form anew and docks its panel `PanelSpecialites` into `hote`, taking the whole of it.
TFicheSpecialiteOrientation& AccrocherSpecialitesOrientation(TWinControl& hote);
// Takes the panel back into its form and queues the form for its release.
void RendreSpecialitesOrientation();
// Registers the form's description and docks the screen in the orientation parameters page's
// specialities tab through the screens' hooks (`AfficherSpecialitesOrientation`,
// `MasquerSpecialitesOrientation`). Run by `InitialiserEcrans`.
void InitialiserSpecialitesOrientation();

}  // namespace korvale
