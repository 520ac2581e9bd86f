#pragma once
// The generated orders of the internship subjects (domain/orientation/internships/KorSujetDeStage),
// under their wire names (TOrdreCreerSujetDeStage ...). Coded results carry module 176.
#include "domain/orientation/internships/KorSujetDeStage.h"

namespace korvale {

KORVALE_ENTITE_LIBELLE_STAGE(SujetDeStage, SujetsDeStage, ".SJS", "SUJETDESTAGE", MODULE_SUJET_DE_STAGE, 255, 260)

}  // namespace korvale
