#pragma once
// The generated orders of the internship types (domain/orientation/internships/KorTypeDeStage),
// under their wire names (TOrdreCreerTypeDeStageParDefaut ...). Coded results carry module 177.
#include "domain/orientation/internships/KorTypeDeStage.h"

namespace korvale {

KORVALE_ENTITE_LIBELLE_STAGE(
    TypeDeStage, TypesDeStage, ".TDS", "TYPEDESTAGE", MODULE_TYPE_DE_STAGE, 255, 260,
    static constexpr const char* NomCreerParDefaut = "TOrdreCreerTypeDeStageParDefaut";
    // The three default types, those missing only.
    static TResultat* CreerParDefaut(uint8_t genre);
    // A default type keeps its label and goes only when forced.
    static bool EstProtege(const uint8_t* article);
    static bool EstModificationInterdite(const uint8_t* article) { return EstProtege(article); })
using TOrdreCreerTypeDeStageParDefaut = TOrdreCreerParDefautEntite<TEntiteTypeDeStage>;
extern template class TOrdreCreerParDefautEntite<TEntiteTypeDeStage>;

}  // namespace korvale
