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


}  // namespace korvale::web
