// EcnChoixOrientation: what the orientation screens share about the selected classes and the
// orientation steps.
// - The period mode of the selected classes: 1 trimesters, 2 semesters, 3 year, 4 mixed (classes
//   of different modes, or no class at all); it names the phases and the steps.
// - The steps of orientation are the kinds of a student's orientation rows (1 first-phase family
//   requests ... 6 effective orientation). The steps list shows them in a fixed order by mode:
//   in the year mode four rows (2, 4, 5, 6), else six (1, 3, 2, 4, 5, 6).
// - The user compares one or two steps: `PremiereEtapeChoisie` and `SecondeEtapeChoisie` (0 for
//   none) outlive the list, and a step the current mode has no row for stays remembered without
//   being selected. Choosing steps asks the statistics to be computed again (the screen that
//   shows them fills `CrochetsChoixOrientation().CalculEtapesChoisies`).
// - The steps list window (`TFicheListeChoixOrientation`) is docked in the statistics screen's left
//   panel: one row per step of the mode, one or two rows selected.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "foundation/objects/Crochets.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"

namespace korvale {

inline constexpr uint8_t MODE_PERIODES_TRIMESTRES = 1, MODE_PERIODES_SEMESTRES = 2, MODE_PERIODES_ANNEE = 3,
                         MODE_PERIODES_MIXTE = 4;

// The mode byte of the classes (record numbers) when they all share it; 4 as soon as one
// differs, and 4 for no class. The form without argument reads the screens' current selection.
uint8_t DonnerModePeriodesClasses(const std::vector<uint32_t>& classes);
uint8_t DonnerModePeriodesClasses();
// The level the classes share; 0 when two differ, when the first has none, or for no class.
uint32_t DonnerNiveauCommunClasses(const std::vector<uint32_t>& classes);

// The translation key and French text of a step's name: `variante` 0 for the steps list, 1 for
// the titles of the statistics tables. A step outside 1 to 6 has an empty key and text.
struct TLibelleEtape {
  std::string Cle, Texte;
};
TLibelleEtape DonnerLibelleEtapeOrientation(uint8_t genre, int32_t variante, uint8_t mode);
// The same, translated, in the screen's encoding.
void DonnerLibelleEtapeOrientation(uint8_t genre, int32_t variante, uint8_t mode, std::string& texte);

// Rows of the steps list in a mode: the step of row `ligne` (from 1; 0 past the list) and the
// row of a step (0 when the mode has none for it).
int32_t DonnerNombreLignesEtapes(uint8_t mode);
uint8_t DonnerGenreEtape(int32_t ligne, uint8_t mode);
int32_t DonnerLigneEtape(uint8_t genre, uint8_t mode);

// The chosen steps (0: none), and whether the steps list is shown.
extern uint8_t PremiereEtapeChoisie, SecondeEtapeChoisie;
extern bool ListeEtapesAffichee;

// The rows to select when the list is filled again for `mode`: those of the remembered steps
// that the mode shows, ascending.
std::vector<int32_t> DonnerLignesEtapesChoisies(uint8_t mode);
// Takes a selection of rows (ascending): every row after the second is dropped from it, the
// first row's step becomes the first chosen step, the second's the second (0 when one row).
// With no row the chosen steps stay. Then the statistics are computed again.
void ValiderChoixEtapes(std::vector<int32_t>& lignes, uint8_t mode);
// What choosing steps asks of the screen that shows the statistics.
struct TCrochetsChoixOrientation {
  // Computes the statistics again for the chosen steps (the statistics screen's: nothing while
  // it is hidden).
  TCrochetUnique<void()> CalculEtapesChoisies{"TCrochetsChoixOrientation::CalculEtapesChoisies"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsChoixOrientation, CrochetsChoixOrientation)

class TLumPanel;
class TLumStringList;
class TLumCustomAbstractList;
class TGestionAffichageListe;

class TFicheListeChoixOrientation : public TForm {
 public:
  explicit TFicheListeChoixOrientation(TComponent* AOwner);
  ~TFicheListeChoixOrientation() override;

  TPanel* PanelChoixOrientation = nullptr;
  TLumStringList* ListeChoixOrientation = nullptr;
  uint8_t Mode = MODE_PERIODES_MIXTE;  // the mode the rows were made for

  void ListeChoixOrientationSurSelection(TLumCustomAbstractList* Sender);
  // The rows for the selected classes' mode, the remembered steps selected.
  void Actualiser();

 private:
  std::unique_ptr<TGestionAffichageListe> gestion_;
};
extern TFicheListeChoixOrientation* FicheListeChoixOrientation;

// Docks the list in `Panneau` (nothing when shown), undocks it, rebuilds its rows.
void AfficherListeEtapes(TWinControl* Panneau);
void MasquerListeEtapes();
void ActualiserListeEtapes();
// Registers the list's description (start-up).
void EnregistrerFicheListeChoixOrientation();

}  // namespace korvale
