/*
 * Gives the competence table its link to the pillar elements above it, registers the referential
 * on first use of the table, and gathers the competences of a pillar by walking its elements.
 */
#include "domain/competences/KorCompetence.h"

#include "domain/competences/KorElementPilierDeCompetence.h"
#include "domain/competences/KorPilierDeCompetence.h"
#include "domain/competences/OrdresKor_Competences.h"

namespace korvale {

bool TTableCompetence::EstParentParticulier(uint32_t element) {
  return TElementPilierDeCompetence::EstElementParticulier(element);
}

TTableDomaine& TableCompetence() {
  if (DonnerTableDomaine(TTableCompetence::Extension) == nullptr) InitialiserReferentielCompetences();
  return TCompetence::Moteur();
}

std::vector<uint32_t> TCompetence::DonnerCompetencesPilier(uint32_t pilier) {
  std::vector<uint32_t> competences;
  for (uint32_t element : TElementPilierDeCompetence::DonnerElementsPilier(pilier)) {
    const std::vector<uint32_t> enfants = DonnerCompetencesElement(element);
    // Appending keeps the order of the elements; an element without competences adds nothing.
    competences.insert(competences.end(), enfants.begin(), enfants.end());
  }
  return competences;
}

void ApresLectureCompetences() { CreerCompetenceParDefaut(0, nullptr); }

}  // namespace korvale
