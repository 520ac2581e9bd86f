#pragma once
// The web inputs of the teachers (grades and assignments of a service, report-card
// appreciations, the homework book of a course, the roll call of a course, competence
// evaluations) and of the internship masters (their appreciation of an internship). Each handler
// takes the input's context and its document element, sets the context's current values first
// and writes the base only through the routines and orders of the tables concerned.
#include <cstdint>

#include <string>
#include <vector>

#include "domain/grades/KorDevoir.h"
#include "foundation/objects/Crochets.h"
#include "web/inputs/ContexteSaisie.h"

namespace korvale::web {

void EnregistrerNotesService(TContexteSaisie& c, TElementXml racine);             // 2
void EnregistrerAppreciationsEleves(TContexteSaisie& c, TElementXml racine);      // 3
void EnregistrerAppreciationsProfesseur(TContexteSaisie& c, TElementXml racine);  // 4
void EnregistrerAppreciationsClasse(TContexteSaisie& c, TElementXml racine);      // 5
void EnregistrerCahierDeTextes(TContexteSaisie& c, TElementXml racine);           // 6
void EnregistrerAppel(TContexteSaisie& c, TElementXml racine);                    // 7
void EnregistrerAppreciationStage(TContexteSaisie& c, TElementXml racine);        // 15
void EnregistrerEvaluationsPilier(TContexteSaisie& c, TElementXml racine);        // 16
void ValiderPilierLangueVivante(TContexteSaisie& c, TElementXml racine);          // 17

// What these inputs reach in units that are not built yet; each unit installs its own. An absent
// hook applies nothing.
struct TServicesSaisiesProfesseurs {
  // The parameters of a service for a period (its child "Service" with "E" 2: general
  // coefficient, optional flag, the period-service relation's fields).
  TCrochetUnique<void(TElementXml parametres, uint32_t service, uint32_t periode)> AppliquerParametresService{
      "TServicesSaisiesProfesseurs::AppliquerParametresService"};
  // A student's bonus or malus for a service and period: replaced, removed for 0 or no grade,
  // created otherwise.
  TCrochetUnique<void(uint32_t eleve, uint32_t service, uint32_t periode, uint16_t valeur)> AffecterBonusMalusEleve{
      "TServicesSaisiesProfesseurs::AffecterBonusMalusEleve"};
  // The group service of a class service (0 when none), on which assignments are created.
  TCrochetUnique<uint32_t(uint32_t service)> DonnerServiceGroupe{"TServicesSaisiesProfesseurs::DonnerServiceGroupe"};
  // Replaces the class lines (service, main period, secondary period) of an assignment.
  TCrochetUnique<void(uint32_t devoir, const std::vector<TElementServiceDevoir>& lignes)> AffecterClassesDevoir{
      "TServicesSaisiesProfesseurs::AffecterClassesDevoir"};
};
TServicesSaisiesProfesseurs& DonnerServicesSaisiesProfesseurs();

}  // namespace korvale::web
