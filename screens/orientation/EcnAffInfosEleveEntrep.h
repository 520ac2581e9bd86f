// EcnAffInfosEleveEntrep: the internships page of the student file (`TFicheAffichageInfosEleveEntrep`).
// For the one selected student it shows one tab per internship, labelled with the internship's
// session, and docks the student internship panel (EcnAffInfosEleveStage) below the tabs to show
// the internship of the chosen tab.
// - A session label used by an earlier tab gets " (n)"; a label too wide for a tab is cut with
//   "..." and its full text is the tab's hint.
// - Refreshing the same student keeps the chosen tab; another student starts on the first one.
// - Several students selected: a red title with their number, no tabs, the panel emptied.
// - The class given to the panel: the selected class when exactly one is selected, else the
//   student's class over the internship's dates.
// The student file reaches it through its page hook `CrochetsEcrans().PageEntrepriseEleve`, and
// the internships display tab shows it over the students list (its panel then creates internships).
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/Forms.h"

namespace korvale {

class TLumPanel;

// The width a tab's label is measured against.
inline constexpr int32_t LargeurOngletStage = 150;

class TFicheAffichageInfosEleveEntrep : public TForm {
 public:
  explicit TFicheAffichageInfosEleveEntrep(TComponent* AOwner);
  ~TFicheAffichageInfosEleveEntrep() override;

  void Actualiser();
  void PanelInfosEleveEntrepResize(TComponent* Sender);
  void TabStageChange(TComponent* Sender);
  void TabStageMouseMove(TComponent* Sender, TShiftState Shift, int32_t X, int32_t Y);

  TLumPanel *PanelInfosEleveEntrep, *PanelTitreEleveEntrep, *PanelDetailStage;
  TPageControl* TabStage;

  std::vector<uint32_t> Stages;
  int32_t OngletCourant = 0;
  uint32_t EleveCourant = 0;
  std::vector<std::string> ConseilsOnglets;   // UTF-8, per tab: its full label when cut, else empty

 private:
  void ConstruireOnglets(uint32_t eleve);
  void AfficherOnglet();
};

extern TFicheAffichageInfosEleveEntrep* FicheAffichageInfosEleveEntrep;
extern bool FicheInfosEleveEntrepriseAffichee;

// Docks the page into Parent, past `Apres` (a strip of the host above it) when given.
void AfficherInfosEleveEntreprise(TWinControl* Parent, TControl* Apres = nullptr);
void MasquerInfosEleveEntreprise();
void ActualiserInfosEleveEntreprise();

// Registers the descriptions of the page and of its internship panel, and installs the student
// file's page hook.
void InitialiserAffichageInfosEleveEntreprise();

}  // namespace korvale
