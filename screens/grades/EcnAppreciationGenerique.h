#pragma once
// EcnAppreciationGenerique: the assistant from which a user picks a ready-made appreciation while
// typing one (the report-card page, the brevet sheet). The ready-made appreciations are sorted
// into families, and the families into genres, one genre per kind of appreciation column.
// - The rules are plain functions: the genre of a column kind, the families and appreciations a
//   user sees (the school's common ones and, for a teacher, his own; common ones in bold for a
//   teacher), who may rename or delete a record (the administration, or its owner), the composed
//   question of a family deletion.
// - `OuvrirAssistantAppreciations` shows the window and runs a local loop until it closes: OK (a
//   double click on an appreciation, or "Valider"), Yes ("Passer en saisie": go on typing freely)
//   or Cancel ("Fermer", Escape, or a click outside: losing the focus closes it, except right
//   after a deletion question). While it runs an entry counts as in progress. On OK the caller
//   reads the chosen appreciation as the current record of the generic-appreciation table.
// - Beside the report-card page it opens under the page's grid; elsewhere at its remembered place,
//   else centred. Its place and height are remembered while the report-card page is active.
// - Over a base that does not serve the families' and appreciations' tables the lists stay empty
//   and nothing is created (their accessors would register them on the fly).
// - The check box "do not use the assistant" keeps the user's choice for the running program (the
//   base's parameter record has no byte for it).
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/ui/Forms.h"

namespace korvale {

class TCheckBox;
class TButton;
class TLabel;
class TPanel;
class TLumStringList;
class TLumCustomAbstractList;
struct TListCoord;

// ---------------------------------------------------------------- rules without a window

constexpr uint8_t NombreGenresAppreciationGenerique = 11;
// The genre of a caller's column kind (1 to 11) with or without the variant; a kind outside
// 1..11 keeps `precedent`.
uint8_t GenreAssistantAppreciation(int32_t colonne, bool variante, uint8_t precedent);
// The translated title of a genre (0 to 10; empty beyond).
std::string TitreGenreAppreciation(uint8_t genre);

struct TLigneFamilleAssistant {
  uint32_t Famille = 0;    // record number
  uint32_t Position = 0;   // in the families' name order
  bool Commune = false;    // the school's (no owner)
};
struct TLigneAppreciationAssistant {
  uint32_t Appreciation = 0;
  bool Commune = false;
};
// The families of `genre` a user sees, in name order: the common ones and, for a teacher
// (`professeur` != 0), his own.
std::vector<TLigneFamilleAssistant> FamillesAssistant(uint8_t genre, uint32_t professeur);
// The appreciations of `famille` a user sees: the common ones first, then the teacher's own, each
// in the table's (family, owner, text) order.
std::vector<TLigneAppreciationAssistant> AppreciationsAssistant(uint32_t famille, uint32_t professeur);
// Whether the connected user may rename or delete a record of that owner: the administration,
// or the teacher who owns it.
bool PeutModifierGenerique(uint32_t proprietaire);
// The question asked before deleting a family that holds `appreciations` appreciations.
std::string QuestionSuppressionFamille(uint32_t appreciations);

// ---------------------------------------------------------------- the window

class TFicheAppreciation : public TForm {
 public:
  explicit TFicheAppreciation(TComponent* AOwner);
  ~TFicheAppreciation() override;

  void FormDeactivate(TComponent* Sender);
  void FormResize(TComponent* Sender);
  void CBAffichageAssistantMouseDown(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void ListeFamilleSurSelection(TLumCustomAbstractList* Sender);
  void ListeFamilleSurSuppression(TLumCustomAbstractList* Sender);
  bool ListeFamilleSurRequeteSuppression(TLumCustomAbstractList* Sender, TListCoord Cellule);
  void ListeAppreciationSurSelection(TLumCustomAbstractList* Sender);
  void ListeAppreciationSurSuppression(TLumCustomAbstractList* Sender);
  bool ListeAppreciationSurRequeteSuppression(TLumCustomAbstractList* Sender, TListCoord Cellule);
  bool ListeAppreciationSurRequeteCreation(TLumCustomAbstractList* Sender, TListCoord Cellule);
  void ListeAppreciationDblClick(TComponent* Sender);

  void RemplirFamilles();
  void RemplirAppreciations();
  void Placer();

  TPanel *PanelMemo, *PanelListeGenerique, *PanelAppreciation;
  TCheckBox* CBAffichageAssistant;
  TButton *BtnValider, *BtnAnnuler, *BtnFermer;
  TLumStringList *ListeFamille, *ListeAppreciation;
  TLabel* LabelSelectionnez;

  std::vector<TLigneFamilleAssistant> Familles;
  std::vector<TLigneAppreciationAssistant> Appreciations;
  uint32_t FamilleCourante = 0, AppreciationCourante = 0;
  // Set by a deletion request: the question's box taking the focus does not close the window.
  bool IgnorerDesactivation = false;

 private:
  void SaisirFamille(TLumStringList* l, int32_t col, int32_t row, bool& continuer);
  void SaisirAppreciation(TLumStringList* l, int32_t col, int32_t row, bool& continuer);
  void FinSaisie();
};

extern TFicheAppreciation* FicheAppreciation;

struct TResultatAssistant {
  bool Valide = false;          // closed with OK or Yes
  bool PasserEnSaisie = false;  // closed with Yes
};
// Opens the assistant for the caller's column kind and waits for its answer; on OK the chosen
// appreciation is the current record of the generic-appreciation table.
TResultatAssistant OuvrirAssistantAppreciations(int32_t colonne, bool variante);
// The cell a screen enters through the assistant: its list and rectangle, set while the
// assistant is open so that the screen paints it yellow; empty otherwise.
struct TCelluleAssistant {
  TLumStringList*& Liste;
  TRect& Rectangle;
};
// A cell rectangle `r` of `liste` lies within the cell entered through the assistant.
bool EstCelluleSousAssistant(const TLumStringList* listeSaisie, const TRect& rectangle, const TLumStringList* liste,
                             const TRect& r);
// Opens the assistant for column kind `colonne` over cell (col, row) of `liste`, naming the cell
// in `cellule` while it is open (the list is redrawn on both sides). True with `texte` the chosen
// appreciation (base text); false with `texte` untouched when the user switches to typing or
// cancels (`annule`).
bool ChoisirAppreciationDansCellule(TCelluleAssistant cellule, TLumStringList* liste, int32_t col, int32_t row,
                                    int32_t colonne, std::string& texte, bool& annule);
// The genre the last opening chose.
uint8_t GenreAssistantCourant();
// The user's "do not use the assistant" choice (kept for the running program).
bool& AssistantAppreciationsDesactive();
// Turns the base's entry-assistant option on or off (its parameter order, sent to the other
// clients), and the running program's choice with it.
void DefinirOptionAssistantAppreciations(bool actif);
// Registers the description and chains the "entry in progress" test.
void InitialiserAppreciationGeneriqueEcran();

}  // namespace korvale
