// The print wait window: shown while a long generation or printing task runs, with the
// waiting picture, a text panel, a gauge with the caption of the generation in progress, and
// an optional button that interrupts the task after a confirmation.
//
// ExecuterAvecPatienceImpression shows the window, runs the task, then hides and frees the
// window, also when the task throws. While it runs the window is the current print wait window
// (PatienterImpCourant): the task steps its gauge and reads whether the user interrupted. The
// other windows of the application are disabled while it shows and enabled again when it
// hides. Once interrupted the flag stays set and the button asks nothing more.
// The implementation is a replaceable routine (CrochetExecuterAvecPatienceImpression).
// TProgressionPatienterImp lets a report follow its run on the current window.
// Main thread only; the task must let the application process its messages for the button to
// be seen.
#pragma once

#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "printing/Rapport.h"
#include "ui/controls/Jauge.h"
#include "ui/controls/LumPanel.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace korvale {

class TPatienterImp : public TForm {
 public:
  // texte is not shown (callers pass none).
  TPatienterImp(TComponent* proprietaire, TNotifyEvent gestionnaireInterruption, const std::string& texte = {});
  ~TPatienterImp() override;

  void FormShow(TComponent* sender);
  void FormHide(TComponent* sender);
  void InterrompreClick(TComponent* sender);
  bool EstInterrompu() const { return interrompu_; }

  TPanel* Panel1;
  TBevel* Bevel1;
  TImage* Image1;
  TGraphicPanel* Texte;
  TPanel* Panel2;
  TPanel* Panel3;
  TButton* Interrompre;
  TPanel* PanelJauge;
  TLabel* LabelGeneration;
  TJauge* Jauge;

 private:
  TNotifyEvent gestionnaireInterruption_;
  bool interrompu_ = false;
  bool desactivees_ = false;
  std::vector<uint64_t> fenetresDesactivees_;
};

// The window of the running ExecuterAvecPatienceImpression; none outside it.
TPatienterImp* PatienterImpCourant();

using TRoutineExecuterAvecPatienceImpression =
    std::function<void(const std::string& texte, const std::function<void()>& traitement, bool avecJauge,
                       bool avecInterrompre, const TNotifyEvent& gestionnaireInterruption)>;
// The implementation in use; the default one when empty.
extern TRoutineExecuterAvecPatienceImpression CrochetExecuterAvecPatienceImpression;

void ExecuterAvecPatienceImpression(const std::string& texte, const std::function<void()>& traitement,
                                    bool avecJauge, bool avecInterrompre,
                                    const TNotifyEvent& gestionnaireInterruption = {});

// A report's progress shown on the current print wait window (nothing without one).
class TProgressionPatienterImp : public IProgressionImpression {
 public:
  void Reinitialiser(int32_t maximum) override;
  bool EstInterrompu() override;
  void Avancer(int32_t pas) override;
  void AfficherTexte(const std::string& texte) override;
};

}  // namespace korvale
