// SaisirMemoCorrecteur: a small sizable modal window in which the user types a text of several
// lines, of bounded length, spell-checked as typed when the user has the right to the checker.
// - Enter validates, Shift+Enter breaks the line, Escape cancels.
// - The window keeps its size from one use to the next for the whole run (539 x 155 at first),
//   whatever width the caller asks; it stands at the caller's point, or in the middle of the
//   screen for (0, 0).
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

class TMemoOrthographe;
class TCorrecteurOrthographique;

// The size the window had when last hidden.
extern int32_t LargeurMemo, HauteurMemo;

class TFicheSaisirMemoCorrecteur : public TForm {
 public:
  explicit TFicheSaisirMemoCorrecteur(TComponent* AOwner);

  void FormHide(TComponent* Sender);
  void MemoTexteKeyDown(TComponent* Sender, uint16_t& Key, TShiftState Shift);
  void MemoTexteKeyPress(TComponent* Sender, char32_t& Key);

  TLabel* LabelMemo;
  TMemoOrthographe* MemoTexte;
  TButton* BtnValider;
  TButton* BtnAnnule;
  TCorrecteurOrthographique* Correcteur;

 private:
  bool valide_ = false;
};

// Shows the window titled `titre` over `texte` (screen's encoding) at (x, y); on Valider `texte`
// takes what was typed, line breaks included, and the answer is true; on Annuler it stays.
bool SaisirMemo(const std::string& titre, int32_t x, int32_t y, int32_t largeur, std::string& texte,
                int32_t longueurMax);
// The window while it is open, else null.
TFicheSaisirMemoCorrecteur* FicheSaisirMemoOuverte();
void EnregistrerFicheSaisirMemoCorrecteur();

}  // namespace korvale
