#pragma once
// KorActionsSuivi: what the two follow-up dialogs of the absences page list and how they choose,
// free of controls. The action entry dialog (`TFicheSaisieActionDeSuivi`) enters one action for
// several events at once: a mode of communication, the staff member, the family member and a
// comment; the dual-list dialog (`TFicheDoubleSelection`) picks the mode of one follow-up, the
// outgoing actions above the responses.
//
// - Outgoing actions are those of the sending list, responses those of the reception list, each
//   in the actions' display order; a response-only choice offers "none" (record 0) first.
// - The staff are every staff member but the regional inspectors.
// - The student's family members: "Autre" (a free text), then persons 1 and 2 of his guardian
//   record that exist, as civility and name.
// - A dialog opens beside the list it serves: to the right of the given rectangle when it fits
//   in the screen, else to its left, else centred; centred too when it would pass the bottom.
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/objects/Crochets.h"
#include "toolkit/ui/Graphics.h"

namespace korvale {

// A row of one of the dialogs' lists: the record (action, staff member; 0 for "none" or "Autre"),
// the text shown, and its order.
struct TElementActionSuivi {
  uint32_t Numero = 0;
  std::string Texte;
  int32_t Ordre = 0;
  bool operator==(const TElementActionSuivi&) const = default;
};

// The actions of the sending list (`envoi`) or of the reception list, with "none" first when
// `avecAucune`.
std::vector<TElementActionSuivi> ListerActionsSuivi(bool envoi, bool avecAucune);
// Every staff member but the inspectors, by name.
std::vector<TElementActionSuivi> ListerAgentsSuivi();
// "Autre", then the persons of student `eleve`'s guardian record (civility and name, at most 46).
std::vector<TElementActionSuivi> ListerResponsablesEleveSuivi(uint32_t eleve);

// The top-left corner of a dialog of `largeur` x `hauteur` opened beside `rect` (screen
// coordinates) on a screen of `ecran`: its top 12 above the rectangle's when that is positive;
// to the right of the rectangle when it fits, else to its left, else centred across; centred
// down when it passes the bottom. A rectangle at left 0 leaves the left centred.
TPoint PlacerDialogueSuivi(const TRect& rect, int32_t largeur, int32_t hauteur, const TRect& ecran);

// The rows a list of the dual-list dialog shows: its row count within 8 to 12.
int32_t LignesAfficheesDoubleSelection(int32_t lignes);

// The selection of the action entry dialog: the action chosen (none: -1) and whether Valider may
// be pressed. A click on the action already chosen lets it go.
struct TChoixActionSuivi {
  bool Obligatoire = false;
  int64_t Action = -1;  // record number, 0 the "none" row, -1 none chosen
  bool ValiderActif() const { return !Obligatoire || Action > 0; }
  void Cliquer(uint32_t numero) { Action = Action == int64_t(numero) ? -1 : int64_t(numero); }
};

// Runs the follow-up actions' editor (`editeur`) while the program-wide entry-in-progress test
// answers false, so that the editor's own lists may act; the previous test is back on every way
// out, a throw included.
void ExecuterSansSaisieEnCours(const std::function<void()>& editeur);
// The editor of the follow-up actions of the sending (`envoi`) or reception list, filled by the
// list editors' unit.
TCrochetUnique<void(bool envoi)>& CrochetEditerActionsDeSuivi();
// That editor run under `ExecuterSansSaisieEnCours`; false when none is installed.
bool ModifierActionsDeSuivi(bool envoi);

}  // namespace korvale
