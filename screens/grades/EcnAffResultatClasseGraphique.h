// EcnAffResultatClasseGraphique: the class results charts window: up to four charts of the
// selected classes or students side by side (histogram, profile, gaps, evolution), chosen with
// the chart buttons, over the data of KorAffResultatClasseGraphique.
//
// - The form is a description; the four chart panels are computed places (`PlacerGraphe1` to
//   `PlacerGraphe4`) that follow the number of chosen charts; the chart of position k is put in
//   `PanelGraphe`k.
// - A chart button adds its kind to the chosen charts, or removes it when it was chosen; "+" and
//   "-" show fewer or more points of that chart's scale (the histogram's rows, the gaps' and the
//   evolution's range, the profile's written values on and off). A double click on a chart shows
//   it alone; another one gives back the charts chosen before.
// - `ActualiserResultatClasseGraphique` computes behind the wait window, then applies the chart
//   choice rules (KorAffResultatClasseGraphique's `ChoisirGraphes`), fills the charts and lays
//   them out. The selection comes from `CrochetSelectionGraphesClasse` (unset: the classes side
//   list's selection order, no student).
// - Outside hooks: the class-profile area's display kind (`CrochetAffichageGraphesClasse()`, a
//   named hook the screens' host fills from the results tab's mode; unset, the window counts as
//   shown), the photo window (`CrochetAfficherFichePhoto`, unset: none), the
//   full-screen, parameters and absences buttons (`CrochetsBoutonsGraphesClasse`, unset: nothing).
// - The window fills the results grid's `CrochetActualiserGraphesResultats` with
//   `ActiverBoutonsGraphesResultats` while it lives.
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/objects/Crochets.h"
#include "screens/grades/KorAffResultatClasseGraphique.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

class TLumPanel;
class TLumSpeedButton;
class TLumGrapheBarre;
class TLumGrapheSecteur;
class TLumGrapheBloc;
class TLumGrapheEvolution;
class TLumGrapheResultat;

struct TSelectionGraphesClasse {
  std::vector<uint32_t> Classes, Eleves;  // record numbers in selection order
};
extern std::function<TSelectionGraphesClasse()> CrochetSelectionGraphesClasse;
TCrochetUnique<uint8_t()>& CrochetAffichageGraphesClasse();
extern std::function<void(uint32_t classe, uint8_t genre)> CrochetAfficherFichePhoto;
struct TCrochetsBoutonsGraphesClasse {
  std::function<void()> PleinEcran, Parametres, AbsencesRetards;
};
KORVALE_DECLARER_CROCHETS(TCrochetsBoutonsGraphesClasse, CrochetsBoutonsGraphesClasse)

class TFicheAffichageResultatClasseGraphique : public TForm {
 public:
  explicit TFicheAffichageResultatClasseGraphique(TComponent* AOwner);
  ~TFicheAffichageResultatClasseGraphique() override;

  TLumPanel* PanelAffichageResultatClasseGraphique;
  TPanel* PanelTitreMoyenne;
  TLabel* LabelTitre;
  TPanel* PanelParametre;
  TLumSpeedButton *BtnPleinEcran, *BtnParam, *BtnAbsRet, *BtnPhoto;
  TPanel* PanelBtnGraphe;
  // Per kind (index 1 to 4): the chart button, "+" and "-".
  std::array<TLumSpeedButton*, 5> BtnGraphe{}, BtnPlus{}, BtnMoins{};
  TPanel* PanelFondGraphe;
  std::array<TPanel*, 4> PanelGraphe{};
  TLumGrapheBarre* GrapheBarre;
  TLumGrapheSecteur* GrapheSecteur;
  TLumGrapheBloc* GrapheBloc;
  TLumGrapheEvolution* GrapheEvolution;

  std::array<uint8_t, 4> GraphesChoisis{};
  uint16_t NombreGraphesChoisis = 0;
  bool AvecPhotoEleve = false;
  // The histogram's three flags: distributions, the level's band, the selected students' bars.
  std::array<bool, 3> OptionsBarre{};  // the photo window shows the students (kind 4) rather than the class (3)

  // The refresh for the current selection, and for a given one.
  void ActualiserResultatClasseGraphique();
  void Actualiser(const TSelectionGraphesClasse& selection);
  // The chart buttons' state for the last selection (the side list's selection count aside).
  void ActiverBoutonsGraphes();

  // Handlers.
  void FormDestroy(TComponent* Sender);
  void FormKeyDown(TComponent* Sender, uint16_t& Key, TShiftState Shift);
  void PanelAffichageResultatClasseGraphiquePreResize(TComponent* Sender);
  void DisposerBoutonsGraphes();
  void PanelFondGrapheResize(TComponent* Sender);
  void BtnGrapheClick(TComponent* Sender);
  void BtnPlusClick(TComponent* Sender);
  void BtnMoinsClick(TComponent* Sender);
  void BtnPleinEcranClick(TComponent* Sender);
  void BtnParamClick(TComponent* Sender);
  void BtnAbsRetClick(TComponent* Sender);
  void BtnPhotoClick(TComponent* Sender);
  void GrapheBarreDblClickObjet(TLumGrapheBarre* Sender, int32_t colonne, int32_t objet);
  void GrapheSecteurDblClick(TComponent* Sender, int32_t colonne);
  void GrapheBlocDblClickObjet(TComponent* Sender, int32_t colonne);
  void GrapheEvolutionDblClickObjet(TComponent* Sender, int32_t colonne);
  // Computed places of the four chart panels.
  TRect PlacerGraphe1() { return PlaceGraphe(0); }
  TRect PlacerGraphe2() { return PlaceGraphe(1); }
  TRect PlacerGraphe3() { return PlaceGraphe(2); }
  TRect PlacerGraphe4() { return PlaceGraphe(3); }

  // The chart control of a kind (1 to 4).
  TControl* Graphe(uint8_t genre) const;

 private:
  TRect PlaceGraphe(int32_t position) const;
  void RemplirGraphes();
  void DisposerGraphes();
  void AppliquerChoix();
  void BasculerGrapheSeul(uint8_t genre);
  TContexteChoixGraphes contexte_;
  std::array<uint8_t, 4> choixAvantSeul_{};
  TSelectionGraphesClasse selection_;
};

extern TFicheAffichageResultatClasseGraphique* FicheAffichageResultatClasseGraphique;

// Enables the chart buttons of kinds 1 to 3 (chart, "+", "-") when the current side list has a
// selected row (and the chart rules allow them), disables them otherwise.
void ActiverBoutonsGraphesResultats();
// When the charts are shown: the results grid refreshed in simulation for their classes.
void ActualiserGraphesResultats();

void EnregistrerFicheAffichageResultatClasseGraphique();

}  // namespace korvale
