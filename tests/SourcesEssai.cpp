#include "tests/SourcesEssai.h"

// Given at configure time to this unit alone, so the test programs' own units stay alike from
// one checkout to another.
const char* korvale::essai::DossierSourcesEssai() { return KORVALE_SOURCES; }
