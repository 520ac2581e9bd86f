#pragma once
// EcnAffAbsenceVS: the school-life absences page of the student file ("Absences et retards"). For
// the students picked in the side list it shows, as chosen in its combo, one of three displays:
//   1. the recap of absences and lateness per student (the recap screen docked in the page);
//   2. the follow-ups of their absences, lateness, meal and boarding absences, entered in place
//      (EcnAffListeSuivisParEleve);
//   3. the totals of the one student's absences and lateness per period and per month
//      (KorAffAbsenceVS).
// With the classes side list and no student picked, the page shows instead the class recap
// panels of the selected classes (absences, lateness, meal and boarding absences; the last two
// only when a selected class has such students).
//
// - While the page is active the attendance period is the whole school year and the kind choice
//   is every kind; both come back as they were when it goes, on every way out.
// - The display chosen is kept for the run: the page comes back in it.
// - An empty or unsuitable selection is told in the title bar: red (select a student, a group, a
//   class) or blue (no information on the student); the lists hide.
// Main thread only.
#include <cstdint>
#include <vector>

#include "toolkit/ui/Forms.h"

namespace korvale {

class TLumPanel;
class TPanel;
class TComboBox;
class TLumStringList;
class TLumCustomAbstractList;
class TPanelRecapitulatifElevesClasse;

class TFicheAbsencesElevesVS : public TForm {
 public:
  explicit TFicheAbsencesElevesVS(TComponent* AOwner);
  ~TFicheAbsencesElevesVS() override;

  void CBAffichageChange(TComponent* Sender);
  void PanelAffichageAbsencesVSPreResize();
  void ListeAbsencesPeriodesOuSuivisSurSuppression(TLumCustomAbstractList* Sender);
  std::string ListeAbsencesPeriodesOuSuivisSurAccederInfoFantome(TLumCustomAbstractList* Sender, int32_t ACol,
                                                                 int32_t ARow);
  void ListeAbsencesPeriodesOuSuivisMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X,
                                            int32_t Y);

  void MontrerPeriode(bool montrer);
  void AfficherRecapitulatifsClasse();
  void CalculerRecapitulatifsClasse();
  void RetaillerRecapitulatifsClasse();
  void AppliquerTaillesAbsencesElevesVS();

  TLumPanel* PanelAffichageAbsencesVS;
  TPanel* PanelRecapitulatifClasse;
  TPanel *PanelAbsence, *PanelRetard, *PanelAbsenceRepas, *PanelAbsenceInternat;
  TLumPanel* PanelAbsencesVS;
  TLumStringList* ListeAbsencesPeriodesOuSuivis;
  TLumStringList* ListeAbsencesMois;
  TLumPanel* PanelTitreAbsencesVS;
  TComboBox* CBAffichage;
  TPanel* PanelPeriode;
  TPanel* PanelTitre;

  bool FPeriodeAffichee = false;
  bool FAvecPeriode = false;
  bool FRecapitulatifClasseAffiche = false;
  TPanelRecapitulatifElevesClasse *FRecapAbsences = nullptr, *FRecapRetards = nullptr, *FRecapAbsencesRepas = nullptr,
                                  *FRecapAbsencesInternat = nullptr;

  // The title bar's text and colour.
  void DefinirTitre(const std::string& texte, TColor couleur);
  // Display 3's two lists; display 2's list.
  void DeclarerColonnesTotaux(TLumStringList& liste, int32_t lignes);
};

extern TFicheAbsencesElevesVS* FicheAbsencesElevesVS;
extern bool AbsencesElevesVSActif;
// The display: 1 recap per student, 2 follow-ups, 3 totals per period; 0 before the first showing.
extern uint8_t ModeAffichageAbsencesVS;

void ActiverAbsencesElevesVS(TWinControl* Parent);
void DesactiverAbsencesElevesVS();
void ActualiserAbsencesElevesVS();
void RetaillerAbsencesElevesVS();

// The heights of the four class recap parents (absences, lateness, meal, boarding) within
// `hauteur`: 80 for a shown panel without rows, the rest shared by those with rows; a hidden
// parent (-1 in `lignes`) counts for nothing; with no panel having rows, each keeps `actuelles`.
std::vector<int32_t> RepartirHauteursRecapitulatifsClasse(int32_t hauteur, const std::vector<int32_t>& lignes,
                                                          const std::vector<int32_t>& actuelles);

// Registers the description and installs the student file's page hooks.
void InitialiserAbsencesElevesVS();

}  // namespace korvale
