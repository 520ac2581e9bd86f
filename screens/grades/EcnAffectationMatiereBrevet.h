#pragma once
// EcnAffectationMatiereBrevet: the dialog, opened from the discipline column of the brevet record
// sheet, in which the user ticks the subjects taught to the student that count for a brevet
// discipline (a subject counts for the discipline when its family is the discipline).
// - The list holds the subjects of the student's services over his membership of the sheet's
//   class, each once, in the subjects' name order, ticked when the subject is already in the
//   discipline. Only one student selected gives rows: with none or several the list is empty and
//   validation changes nothing.
// - A click on a row flips its tick. "Valider" puts every ticked subject in the discipline and
//   moves every unticked subject of the discipline into a new family of its own (its code is the
//   subject's text, "_" and the next family ident, cut to 31 characters); the sheet is then
//   rebuilt. "Annuler" closes without change.
// - The unit also gives the web publication today's date bounded by the school year and the
//   identifier kinds offered for the web accounts.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/ui/Forms.h"

namespace korvale {

class TPanel;
class TLabel;
class TButton;
class TLumStringList;

// ---------------------------------------------------------------- rules without a window

struct TLigneAffectationMatiereBrevet {
  bool Cochee = false;
  uint32_t Position = 0;   // the subject's place in the subjects' name order
  uint32_t Matiere = 0;
  uint8_t Niveau = 1;      // 1: the third form
  std::string Texte;       // the subject's label (base text)
};

// The rows of `discipline` for the students selected (one student only, else none), over his
// membership of `classe`, in name order.
std::vector<TLigneAffectationMatiereBrevet> RemplirAffectationMatiereBrevet(uint32_t discipline,
                                                                            const std::vector<uint32_t>& eleves,
                                                                            uint32_t classe);
// Puts ticked subjects into `discipline` and moves unticked subjects of the discipline into new
// families of their own; true when a subject changed family.
bool ValiderAffectationMatiereBrevet(uint32_t discipline, const std::vector<TLigneAffectationMatiereBrevet>& lignes);
// The code of the family an unticked subject moves to: its text, "_" and the next family ident,
// cut to 31 characters.
std::string DonnerCodeNouvelleFamilleBrevet(const std::string& texte, uint32_t identSuivant);

// Today's date of the calendar (whole day); with `borner`, a date before the first day of the
// school year becomes that day and one after the first day + 363 becomes that day + 363.
double DonnerDateDuJour(bool borner);
// The identifier kinds offered for the web accounts: the first text of each pair is the default
// of its web-server parameter.
struct TTypesIdentifiantENT {
  const char* Responsables[2];
  const char* Professeurs[2];
  const char* Eleves[2];
};
const TTypesIdentifiantENT& TypesIdentifiantENT();

// ---------------------------------------------------------------- the dialog

class TFicheAffectationMatiereBrevet : public TForm {
 public:
  explicit TFicheAffectationMatiereBrevet(TComponent* AOwner, uint32_t discipline = 0, int32_t mode = 0);
  ~TFicheAffectationMatiereBrevet() override;

  void FormShow(TComponent* Sender);
  void BoutonValiderClick(TComponent* Sender);
  void ListeTroisiemeMouseDown(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);

  // Reads the rows again from the selection and redraws the list.
  void Remplir();

  TPanel *PanelAffectationMatiereBrevet, *PanelHaut, *PanelTitre, *PanelBoutons;
  TLumStringList *ListeQuatrieme, *ListeTroisieme;
  TLabel* LabelTitre;
  TButton *BoutonAnnuler, *BoutonValider;

  uint32_t Discipline = 0;
  int32_t Mode = 0;
  std::vector<TLigneAffectationMatiereBrevet> Lignes;

 private:
  void DeclarerColonnes();
};

extern TFicheAffectationMatiereBrevet* FicheAffectationMatiereBrevet;

// Shows the dialog modally for `discipline`; the window is released later.
void OuvrirAffectationMatiereBrevet(uint32_t discipline, int32_t mode);
// Registers the dialog's description.
void InitialiserAffectationMatiereBrevet();

}  // namespace korvale
