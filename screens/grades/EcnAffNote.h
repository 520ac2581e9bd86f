// EcnAffNote: the grade-entry screen of one teaching service for the selected period: a grid
// with one row per student and one column per assignment (with the students' averages beside
// them) and a row of class averages under it. What it shows is the model's (KorAffNote) and the
// rules of KorAffAffichageNote; this unit builds the columns, draws the cells, runs the entries
// and writes the grades and bonuses.
//
// - The form is a description; its lists get their columns in code at each refresh.
// - A double click on a grade or bonus cell opens the entry there; the key that ends it moves
//   the entry on to the next cell (Enter and the arrows down a row, Tab across), Escape or a click
//   elsewhere ends it. A write the base refuses is reported in an OK box; the row then shows what
//   the base holds.
// - A double click on an assignment's title opens the assignment form on it; a single click on a
//   light grey cell of a student in another class or outside the service opens the refused-grade
//   message.
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "screens/grades/KorAffAffichageNote.h"
#include "screens/grades/KorAffNote.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/lists/LumSortedStringList.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

class TFicheAffichageNote : public TForm {
 public:
  explicit TFicheAffichageNote(TComponent* AOwner);
  ~TFicheAffichageNote() override;

  TypeDonneesAffNote Donnees;
  bool MoyenneBrute = true;            // the option as the last refresh took it
  uint32_t Service = 0;                // the service shown (0: none)
  bool Saisissable = false;            // grades and bonuses may be typed
  TFaitsColonnesAffNote FaitsColonnes;
  std::vector<TColonneAffNote> ColonnesEleves, ColonnesMoyennes;

  TLumPanel *PanelNote, *PanelTitre, *PanelTitreNote, *PanelGrilleNote, *PanelMoyenneClasse, *PanelMessage,
      *PanelOptions, *PanelPeriode, *StatusBarInfos;
  TLumSpeedButton *BtnCreer, *BtnOrdreChronologique, *BtnOrdreChronologiqueInverse, *BtnParametresAffichage, *BtnOutil,
      *BtnAfficherColonnesSousServices, *SBMessage, *BtnDetacher;
  // The grid with its sort cursor, and its inner list (the cells).
  TLumSortedStringList* ListeElevesTriee;
  TLumStringList *ListeEleves, *ListeMoyennes;
  TLabel *LabelMessage, *LabelTitrePeriode, *LabelInfoPeriode;
  TComboBox* CBTitreEleve;

  // Reloads the model and rebuilds the screen.
  void Actualiser();

  void BtnCreerClick(TComponent* Sender);
  void BtnOrdreChronologiqueClick(TComponent* Sender);
  void BtnParametresAffichageClick(TComponent* Sender);
  void BtnOutilClick(TComponent* Sender);
  void BtnDetacherClick(TComponent* Sender);
  void BtnAfficherColonnesSousServicesClick(TComponent* Sender);
  void CBTitreEleveChange(TComponent* Sender);
  void ListeElevesMouseDown(TComponent* Sender, TMouseButton b, TShiftState s, int32_t x, int32_t y);
  // The whole text of a cell too narrow for it, as the grid's hint.
  void ListeElevesMouseMove(TComponent* Sender, TShiftState s, int32_t x, int32_t y);
  // The sort cursor put on another column: the rows in that column's order.
  void ListeElevesTrierColonnes(TLumSortedStringList* Sender, TypeTrisChanges changes);
  // The cursor dropped on its own column: the order turned round.
  void ListeElevesInverserTri(TLumSortedStringList* Sender, TypeTrisChanges changes);
  // Each list's first scrolled column follows the other's.
  void ListeElevesTopLeftChanged(TComponent* Sender);
  void ListeMoyennesTopLeftChanged(TLumCustomAbstractList* Sender);
  // The class net average's hint.
  void ListeMoyennesMouseMove(TComponent* Sender, TShiftState s, int32_t x, int32_t y);

  // The text of a data cell as drawn (empty beyond the grid); the hint's text.
  std::string TexteCellule(int32_t col, int32_t row) const;

  // The entry of grid cell (col, row), then of the next cells as the ending keys go.
  void SaisirCellule(int32_t col, int32_t row);
  // The grid column of a column name (-1 when hidden or absent).
  int32_t ColonneGrille(const std::string& nom) const;

 private:
  void ConstruireColonnes();
  void ActualiserMessage();
  const TColonneAffNote* ColonneDeGrille(int32_t col) const;
  // One entry; false when it did not open or was abandoned.
  bool SaisirNote(std::size_t devoir, std::size_t ligne, const TRect& r, TypeToucheDeValidation& touche);
  bool SaisirBonus(std::size_t ligne, const TRect& r, TypeToucheDeValidation& touche);
  void RecalculerEleve(std::size_t ligne);
  // The rows in the order of the saved sort column.
  void TrierEleves();
  std::string TexteDonnee(const TColonneAffNote& c, std::size_t ligne) const;
  void DessinerTitreDevoir(TLumStringList* l, std::size_t devoir, int32_t row, const TRect& r);
  void DessinerNote(TLumStringList* l, std::size_t devoir, std::size_t ligne, const TRect& r, bool choisie);
  std::string libelleService_;  // the title row 1 of the assignments
  TColor couleurMatiere_ = clWhite;
  uint8_t modeNotation_ = 1;
  bool construite_ = false, construction_ = false, synchronisation_ = false;
};

// The display options dialog: the four options of the grid's averages and counts and the
// sub-service columns; validation sets them (`OptionsAffichageNotes`).
class TFicheOptionAffichageNote : public TForm {
 public:
  explicit TFicheOptionAffichageNote(TComponent* AOwner);
  TCheckBox *CBAfficherMoyenneBrute, *CBAfficherClassementEleve, *CBAfficherNombreNotes, *CBAfficherColonnesSS;
  TRadioButton *RBAfficherNbNotesSupMoyenneClasse, *RBAfficherNbNotesSupDix;
  void CBAfficherNombreNotesClick(TComponent* Sender);
  void BtnValiderClick(TComponent* Sender);
};
extern TFicheOptionAffichageNote* FicheOptionAffichageNote;

extern TFicheAffichageNote* FicheAffichageNote;
// Refreshes the screen; nothing while it does not exist.
void ActualiserAffichageNotes();
// The saved sort column (the name column unless a shown column was chosen).
extern std::string ColonneTriSauveeAffNote;
// What the name column shows (`CBTitreEleve`): 0 the name and first name, 1 the national
// student number. Survives the screen.
extern int32_t TitreEleveAffNote;
// The rows in the reverse of the sort column's order (the cursor dropped on its own column); back
// to the plain order when another column is chosen.
extern bool TriInverseAffNote;
// Registers the description and makes the assignment form's close refresh this screen.
void EnregistrerFicheAffichageNote();
void EnregistrerFicheOptionAffichageNote();

}  // namespace korvale
