#pragma once
// EcnAffInfosEleveCompetence: the competence page of the student file. One tab per competence
// pillar that concerns the selected class or student (for a connected teacher, only the pillars
// his rights profile allows and on which he evaluates them); the competence validation page
// (EcnAffInfosCompetence) is docked under the tabs and shows the pillar of the chosen tab.
// - The tabs and the title are decided without a window (`DonnerOngletsCompetence`,
//   `DeciderTitreInfosEleveCompetence`) and tested so.
// - Activation docks the sheet into the student file's panel and the validation page into the
//   sheet; deactivation undocks both and queues the form for the deferred release.
// Texts of the rules are Windows-1252; the form shows them converted. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/ui/Forms.h"

namespace korvale {

class TLumPanel;
class TPanel;
class TPageControl;

struct TOngletCompetence {
  uint32_t Pilier = 0;
  std::string Texte;  // the pillar's label, " (n)" after the n-th tab of one label
};
// The tabs of a selection (record numbers) for the connected teacher (0: the administration).
std::vector<TOngletCompetence> DonnerOngletsCompetence(const std::vector<uint32_t>& classes,
                                                        const std::vector<uint32_t>& eleves, uint32_t professeur);

struct TTitreInfosEleveCompetence {
  std::string Texte;
  bool Rouge = false;
};
// The title of the selection: `pilier` the tab's (0: none), `b2iLycee` when the tab is that pillar.
TTitreInfosEleveCompetence DeciderTitreInfosEleveCompetence(const std::vector<uint32_t>& classes,
                                                           const std::vector<uint32_t>& eleves, uint32_t pilier,
                                                           bool b2iLycee);

class TFicheAffichageInfosEleveCompetence : public TForm {
 public:
  explicit TFicheAffichageInfosEleveCompetence(TComponent* AOwner);
  ~TFicheAffichageInfosEleveCompetence() override;

  void TabCompetenceChange(TComponent* Sender);
  void Actualiser();

  TLumPanel *PanelInfosEleveCompetence, *PanelTitreEleveCompetence;
  TPageControl* TabCompetence;
  TPanel* PanelDetailCompetence;
  std::vector<TOngletCompetence> Onglets;
  uint32_t PilierCourant = 0;
  bool OngletB2ILycee = false;

 private:
  void RemplirOnglets();
  void EcrireTitre();
};

extern TFicheAffichageInfosEleveCompetence* FicheAffichageInfosEleveCompetence;
extern bool InfosEleveCompetenceActive;

void ActiverInfosEleveCompetence(TWinControl* Panneau);
void DesactiverInfosEleveCompetence();
void ActualiserInfosEleveCompetence();

// Registers the sheet's and the validation page's descriptions and installs the screens' hooks
// they answer (the student file's competence page, the selection's refresh).
void InitialiserAffichageCompetences();
// Undocks both pages (the end of the screens).
void TerminerAffichageCompetences();

}  // namespace korvale
