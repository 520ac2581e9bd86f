// EcnAssistantConstructionBase: the assistant in which the user picks how a new base is built
// (GEP, LUM, last year's base, an empty base, Quorvantis, STS-Web). It builds nothing: it answers
// the choice (the checked radio button's Tag, 1 to 6; 0 for any close but "Construire"), and the
// main window launches that construction (`ButtonCreerUneBaseClick` over the host's commands).
//
// - The texts of each choice (advice caption, summary, advice, details, later-import blocks) are
//   one table (`TextesConstruction`); the HTML texts are made from it.
// - The presentation (bold choice and its arrow, the details button and panel, the details flag
//   carried from one choice to the next) is a plain function (`MontrerChoix`), the form only
//   applies it; the data panel's parts are a stack of its description, so a part hidden or a
//   summary wrapped on more lines moves the parts under it.
// - One form at a time: a run frees the form of the run before, and registers its own for
//   deferred release.
// Texts are UTF-8. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/BCHtmlLite.h"
#include "ui/controls/LumSpeedButton.h"

namespace korvale {

class IHoteEcrans;

// The choices, by the Tag of their radio button.
enum : uint8_t {
  ConstructionAucune = 0, ConstructionGEP = 1, ConstructionLUM = 2, ConstructionAnneePrecedente = 3,
  ConstructionBaseVide = 4, ConstructionQV = 5, ConstructionStsWeb = 6
};

struct TTextesConstruction {
  uint8_t Choix;
  const char* Radio;      // the radio button's name
  const char* Fleche;     // its arrow's name
  const char* Conseil;    // the advice button's caption
  const char* Resume;     // the summary label
  bool ResumeLong;        // the label wraps at its width
  std::string Conseils;   // the advice view's text
  std::string Details;    // the details view's text (empty: no details)
  std::string Recuperez;  // the later-import blocks
};
// One row per choice, in the order of the radio buttons (LUM first).
const std::vector<TTextesConstruction>& TextesConstruction();
const TTextesConstruction& TextesDeChoix(uint8_t Choix);
extern const char* const EnteteConstruction;

// What shows for the checked choice.
struct TPresentationAssistant {
  uint8_t Choix = ConstructionLUM;
  bool AvecDetails = false;            // the user's last setting of the details
  bool BoutonDetailsVisible = true;
  bool DetailsVisibles = false;
};
// A choice shown: the details panel takes the user's setting, except for the empty base, which
// first keeps the panel's visibility as that setting and then hides the button and the panel.
TPresentationAssistant MontrerChoix(TPresentationAssistant Etat, uint8_t Choix);
// The details button toggled.
TPresentationAssistant BasculerDetails(TPresentationAssistant Etat);

class TFicheAssistantConstructionBase : public TForm {
 public:
  explicit TFicheAssistantConstructionBase(TComponent* AOwner);

  void FormCreate(TComponent* Sender);
  void RBConstructionClick(TComponent* Sender);
  void BtnDetailsDonneesClick(TComponent* Sender);
  void BtnConseilsConstructionClick(TComponent* Sender);
  void BtnFermerClick(TComponent* Sender);

  // The checked radio button's Tag.
  uint8_t ChoixCoche() const;
  const TPresentationAssistant& Presentation() const { return FPresentation; }
  bool FAvecDetails() const { return FPresentation.AvecDetails; }

  TPanel* PanelDesConseils;
  TPanel* PanelDetails;
  TPanel* Panel1;
  TLabel* LabelVousRecuperez;
  TLumSpeedButton* BtnDetailsDonnees;
  TLumSpeedButton* BtnConseilsConstruction;
  TBChtmlLite* BChtmlLiteConseils;
  TBChtmlLite* BChtmlLiteDetails;
  TBChtmlLite* BChtmlLiteRecuperez;

 private:
  void ReinitialiserPresentation();
  void Appliquer();
  void PlacerDonnees();
  TPresentationAssistant FPresentation;
};

extern TFicheAssistantConstructionBase* FicheAssistantConstructionBase;

// Shows the assistant modally and answers the choice (0 when cancelled).
int32_t ExecuterAssistantConstructionBase();
// The command the host's main window launches for a choice (nothing for 0).
void LancerConstructionBase(int32_t Choix, IHoteEcrans& Hote);
// The base-creation button and menu entries: the assistant, then its choice's command.
void ButtonCreerUneBaseClick(IHoteEcrans& Hote);

void EnregistrerFicheAssistantConstructionBase();

}  // namespace korvale
