/*
 * Ties the protection of a pillar element to that of its pillar, and hands out the element table
 * after registering the referential when needed.
 */
#include "domain/competences/KorElementPilierDeCompetence.h"

#include "domain/competences/KorPilierDeCompetence.h"

namespace korvale {

bool TTableElementPilierDeCompetence::EstParentParticulier(uint32_t pilier) {
  return TPilierDeCompetence::EstPilierParticulier(pilier);
}

TTableDomaine& TableElementPilierDeCompetence() {
  if (DonnerTableDomaine(TTableElementPilierDeCompetence::Extension) == nullptr) InitialiserReferentielCompetences();
  return TElementPilierDeCompetence::Moteur();
}

}  // namespace korvale
