#include "ui/InitialisationUI.h"

#include "ui/messages/VclDialogue.h"

namespace korvale {

void InitialiserComposantsUI() { InitialiserVclDialogue(); }

void FinaliserComposantsUI() { FinaliserVclDialogue(); }

}  // namespace korvale
