#pragma once
// EcnAffGrilleAbsRetEleve: the student attendance page `TFicheGrilleAbsRetEleve`: for the selected
// students (usually one) and the displayed weeks, the week grid of their school-life events
// above the list of those events, in one of four modes (0 absences, 1 lateness, 2 exclusions,
// 3 infirmary visits), with the default reason of new entries and the close-absence button.
// - The grid is the absence entry grid (KorGrilleAbsence): a drag in mode 0 enters or removes
//   absences of the default reason over the dragged places of every displayed week, for every
//   selected student (`SaisirAbsencesGrille`); the grid reads the students' absences through the
//   presence source this page installs while it shows and takes out on every way out.
// - The list's rows are the attendance row table (`LignesAbsRet`), rebuilt at every refresh; in
//   mode 0 it shows the absence columns (period, reason, lesson time, open mark, half-days,
//   statuses, settled mark).
// - Entry needs the absence-entry right of the administration user, or for a teacher his entry
//   window (checked on the first displayed week, the only week his gesture writes); without it
//   the grid only shows.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/grids/Grille.h"
#include "ui/lists/LumSortedStringList.h"

namespace korvale {

class TComboBox;
class TGrilleZoom;

class TFicheGrilleAbsRetEleve : public TForm {
 public:
  explicit TFicheGrilleAbsRetEleve(TComponent* AOwner);
  ~TFicheGrilleAbsRetEleve() override;

  // The whole page again for the students and the displayed weeks; `recharger` also rebuilds the
  // grid's titles and columns.
  void Actualiser(bool recharger);
  void DefinirEleves(const std::vector<uint32_t>& eleves);
  void ChoisirMode(uint8_t mode);

  void RBModeClick(TComponent* Sender);
  void ComboMotifsChange(TComponent* Sender);
  void BtnFermerAbsenceClick(TComponent* Sender);
  bool ListeAbsRetSurAccederAuPremier(TComponent* Sender, TListCoord Cellule);
  bool ListeAbsRetSurAvancer(TComponent* Sender, TListCoord Cellule);
  void ListeAbsRetSurSauverPointeurs(TComponent* Sender);
  void ListeAbsRetSurRestaurerPointeurs(TComponent* Sender);
  void GrilleMouseDown(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y,
                       TCoordonneeGrille Cellule);
  void GrilleMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y,
                     TCoordonneeGrille Cellule);

  TPanel* PanelGrilleAbsRetEleve;
  TPanel* PanelGrilleSemaine;
  TLabel* LabelTitre;
  TComboBox* ComboMotifs;
  TButton* BtnFermerAbsence;
  TRadioButton* RBMode[4];
  TLumSortedStringList* ListeAbsRet;
  TGrilleZoom* Grille = nullptr;

  uint8_t Mode = 0;
  std::vector<uint32_t> Eleves;

 private:
  void DeclarerColonnes();
  void RemplirComboMotifs();
  void AfficherTitre();
  void AfficherCompteurs();
  bool SaisieAutorisee(int32_t placeSemaine) const;
  int32_t rang_ = 0;
  std::vector<int32_t> rangs_;
  bool enfoncee_ = false;
  int32_t placeEnfoncee_ = 0;
  bool creation_ = false;
};

extern TFicheGrilleAbsRetEleve* FicheGrilleAbsRetEleve;
// Shows the page in `parent` (null: its own form) for the students `eleves`; the presence source
// of the week grids is this page's until it closes.
void OuvrirGrilleAbsRetEleve(TWinControl* parent, const std::vector<uint32_t>& eleves);
// Puts the panel back, takes the presence source out and queues the form for release.
void FermerGrilleAbsRetEleve();
// Registers the description and installs the screens' hooks the page answers.
void EnregistrerFicheGrilleAbsRetEleve();

}  // namespace korvale
