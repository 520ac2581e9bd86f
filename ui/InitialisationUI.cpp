/*
 * Sets up message dialogues before the shared constants and the form registrations, then tears
 * down the first two in reverse order; the registrations have no counterpart.
 */
#include "ui/InitialisationUI.h"

#include "ui/controls/ConstantesBC.h"
#include "ui/dialogs/ReouvertureBases.h"
#include "ui/entry/FicheSaisieDiverse.h"
#include "ui/messages/VclDialogue.h"

namespace korvale {

void InitialiserComposantsUI() {
  InitialiserVclDialogue();
  InitialiserConstantesBC();
  EnregistrerFicheSaisieDiverse();
  EnregistrerFicheNombreBases();
  EnregistrerFicheModeleMessage();
}

void FinaliserComposantsUI() {
  FinaliserConstantesBC();
  FinaliserVclDialogue();
}

}  // namespace korvale
