// What a test of the import assistant puts back after it: every global its controller writes
// (the assistant's hooks, the GEP and entity import states, the import plan, the GEP tables).
#pragma once

#include "exchange/bases/EntitesARapprocher.h"
#include "exchange/bases/FicheBasesGEP1.h"
#include "exchange/bases/Gep.h"
#include "exchange/bases/PlanImport.h"
#include "exchange/bases/StructuresGEP.h"

namespace korvale::essai {

inline void RemettreEtatAssistantImport() {
  ServicesAssistantImport() = {};
  EtatGEP() = {};
  EtatImportEntites() = {};
  CreerPlanImport();
  CreerRelationsPlanImport();
  DetruireTablesGEP();
}

}  // namespace korvale::essai
