/*
 * Defines the library debug switches and binds each one to a dotted path, a default of false and a
 * description. The same list serves to fill the option trees and to copy edited values back.
 */
#include "foundation/system/OptionsWrapperLibrairies.h"

namespace korvale {

bool OptionDebug = false;
bool OptionTraceActif = false;
bool OptionXiDebugXi = false;
bool OptionXiVerifXiModifie = false;
bool OptionXiCheckIndexes = false;
bool OptionNetbaseAffichageTrace = false;

namespace {
const bool kDefautFaux = false;
}

TOptionsWrapperLibrairies::TOptionsWrapperLibrairies() : TOptionsWrapper("Options librairies") {}

void TOptionsWrapperLibrairies::DeclarerOptions(int32_t mode) {
    DeclarerBooleen("debug", OptionDebug, kDefautFaux,
                    "active le mode de debug (acc\xE8s aux menus + infos d\xE9taill\xE9"
                    "es)",
                    mode);
    // DeclarerGroupe takes no mode, so the test keeps it out of the copy back to the variables.
    if (mode == 0) DeclarerGroupe("trace");
    DeclarerBooleen("trace.actif", OptionTraceActif, kDefautFaux, "activation des traces", mode);
    if (mode == 0) DeclarerGroupe("xi");
    DeclarerBooleen("xi.debugxi", OptionXiDebugXi, kDefautFaux, "debug des xi", mode);
    DeclarerBooleen("xi.verifximodifie", OptionXiVerifXiModifie, kDefautFaux,
                    "v\xE9rification de non validation", mode);
    DeclarerBooleen("xi.checkIndexes", OptionXiCheckIndexes, kDefautFaux,
                    "v\xE9rification des indexes", mode);
    // No group is declared for "netbase": adding the path creates it. Indexes follow sorted paths,
    // so this option, declared last, comes right after "debug".
    DeclarerBooleen("netbase.affichageTrace", OptionNetbaseAffichageTrace, kDefautFaux,
                    "Affichage du compte rendu de la lecture et \xE9" "criture", mode);
}

}  // namespace korvale
