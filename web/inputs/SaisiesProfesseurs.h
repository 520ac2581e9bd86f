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
  // Moves the follow-ups of an absence to the absence that replaces it.
  TCrochetUnique<void(uint32_t ancienne, uint32_t nouvelle)> TransfererSuivisAbsence{
      "TServicesSaisiesProfesseurs::TransfererSuivisAbsence"};
  // A roll-call event of a punishment (kind 14) of the student, with its action "E" (1 create,
  // 3 delete) and the element.
  TCrochetUnique<void(TElementXml element, uint32_t eleve, uint8_t etat, int32_t genre)> AppliquerEvenementAppel{
      "TServicesSaisiesProfesseurs::AppliquerEvenementAppel"};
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
  // The student-pillar relations (0 when the student has none with that pillar).
  TCrochetUnique<uint32_t(uint32_t eleve, uint32_t pilier)> RechercherRelationElevePilier{
      "TServicesSaisiesProfesseurs::RechercherRelationElevePilier"};
  TCrochetUnique<std::string(uint32_t relation)> DonnerObservationRelation{
      "TServicesSaisiesProfesseurs::DonnerObservationRelation"};
  TCrochetUnique<int32_t(uint32_t relation)> DonnerEvaluationRelation{"TServicesSaisiesProfesseurs::DonnerEvaluationRelation"};
  TCrochetUnique<bool(uint32_t relation, const std::string& observation)> ModifierObservationRelation{
      "TServicesSaisiesProfesseurs::ModifierObservationRelation"};
  TCrochetUnique<bool(uint32_t relation, int32_t evaluation)> ModifierEvaluationRelation{
      "TServicesSaisiesProfesseurs::ModifierEvaluationRelation"};
  TCrochetUnique<bool(uint32_t relation)> AUneCompetenceEvaluee{"TServicesSaisiesProfesseurs::AUneCompetenceEvaluee"};
  TCrochetUnique<bool(uint32_t relation, uint32_t service)> ModifierServiceRelation{
      "TServicesSaisiesProfesseurs::ModifierServiceRelation"};
  // The evaluation of one competence of a student: for a period, or (the B2I pillars) on a date
  // by a teacher.
  TCrochetUnique<void(uint32_t eleve, uint32_t competence, uint32_t periode, int32_t evaluation)>
      EvaluerCompetencesElevePeriode{"TServicesSaisiesProfesseurs::EvaluerCompetencesElevePeriode"};
  TCrochetUnique<void(uint32_t eleve, uint32_t competence, uint32_t professeur, int32_t evaluation, TDateTime date)>
      EvaluerCompetencesEleveDate{"TServicesSaisiesProfesseurs::EvaluerCompetencesEleveDate"};
};
TServicesSaisiesProfesseurs& DonnerServicesSaisiesProfesseurs();

}  // namespace korvale::web
