#include "ui/InitialisationUI.h"

#include "ui/controls/ConstantesBC.h"
#include "ui/messages/VclDialogue.h"

namespace korvale {

void InitialiserComposantsUI() {
  InitialiserVclDialogue();
  InitialiserConstantesBC();
}

void FinaliserComposantsUI() {
  FinaliserConstantesBC();
  FinaliserVclDialogue();
}

}  // namespace korvale
