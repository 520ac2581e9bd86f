#pragma once
// EcnAffListeDispense: the dispensations of the students selected in the students list, one row
// per dispensation (subject, period, course hours it covers, label, class), with the total of
// the hours under the hours column.
//
// - The page (`TFicheAffichageListeDispense`, a description) is shown on the attendance tab beside
//   the students list; while it is shown its active flag is set and every change of the students'
//   selection refreshes it (`CrochetsEcrans().ActualiserListeDispenseSurSelection`); otherwise a
//   refresh does nothing.
// - The rows (`LignesDispenses`) are rebuilt at each refresh, student by student in the
//   selection's order, each student's dispensations by subject then dates; a student without
//   dispensation adds none. The class of a row is the student's class on the dispensation's
//   first day.
// - With no student the list is hidden and the title asks for one; with one the student column
//   is hidden and the title names him; the total shows from two rows on. Each column sorts by the
//   value it shows (hours by their number, periods by their dates); until a column is chosen the
//   rows keep the selection's order.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

class TLumPanel;
class TLumSortedStringList;
class TGestionAffichageListe;

struct TLigneDispense {
  std::string Matiere;        // the subject's name (Windows-1252)
  int32_t PositionMatiere = 0;
  uint32_t Dispense = 0;      // record
  int32_t Places = 0;         // course places covered
  std::string Periode, Volume, Libelle;
  int32_t PositionEleve = 0;
  std::string NomEleve, NomClasse;
  double Debut = 0, Fin = 0;
};

extern std::vector<TLigneDispense> LignesDispenses;
extern bool ListeDispensesActive;

class TFicheAffichageListeDispense : public TForm {
 public:
  explicit TFicheAffichageListeDispense(TComponent* AOwner);
  ~TFicheAffichageListeDispense() override;
  TLumPanel* PanelListeDispense;
  TLabel* TitreListeDispense;
  TLumSortedStringList* ListeDispenses;
  TLabel* LabelTotalDispenses;
  TGestionAffichageListe& Gestion() { return *gestion_; }

 private:
  std::unique_ptr<TGestionAffichageListe> gestion_;
};

extern TFicheAffichageListeDispense* FicheAffichageListeDispense;

// The refresh after a change of the selection (nothing while the page is not shown).
void ActualiserListeDispenses();
// The rows rebuilt behind the wait window, then the list, the student column and the total.
void RemplirListeDispenses();
void AjusterTailleListeDispenses();
void CreerTableDispenses();
void LibererTableDispenses();
// The page docked into the display area, and taken back.
void AfficherListeDispenses(TWinControl* zone, TControl* apres);
void MasquerListeDispenses();

// Registers the description and fills the selection hook (start-up).
void InitialiserAffichageListeDispense();

}  // namespace korvale
