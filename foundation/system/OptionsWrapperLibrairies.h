#pragma once
// The library debug options and their wrapper ("Options librairies.xml" next to the
// program). The six switches are process-wide variables, False at start-up; only the
// options screen changes them (TOptionsWrapper::Appliquer), on the main thread. The code
// that uses them reads them without locking.
#include "foundation/system/OptionsWrapper.h"

namespace korvale {

extern bool OptionDebug;                    // "debug"
extern bool OptionTraceActif;               // "trace.actif"
extern bool OptionXiDebugXi;                // "xi.debugxi"
extern bool OptionXiVerifXiModifie;         // "xi.verifximodifie", read by the Xi engine
extern bool OptionXiCheckIndexes;           // "xi.checkIndexes"
extern bool OptionNetbaseAffichageTrace;    // "netbase.affichageTrace", read by the domain base

class TOptionsWrapperLibrairies : public TOptionsWrapper {
public:
    TOptionsWrapperLibrairies();
    void DeclarerOptions(int32_t mode) override;
};

}  // namespace korvale
