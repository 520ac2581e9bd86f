#include "web/inputs/SaisiesProfesseurs.h"

namespace korvale::web {

void EnregistrerNotesService(TContexteSaisie&, TElementXml) {}
void EnregistrerAppreciationsEleves(TContexteSaisie&, TElementXml) {}
void EnregistrerAppreciationsProfesseur(TContexteSaisie&, TElementXml) {}
void EnregistrerAppreciationsClasse(TContexteSaisie&, TElementXml) {}
void EnregistrerCahierDeTextes(TContexteSaisie&, TElementXml) {}
void EnregistrerAppel(TContexteSaisie&, TElementXml) {}
void EnregistrerAppreciationStage(TContexteSaisie&, TElementXml) {}
void EnregistrerEvaluationsPilier(TContexteSaisie&, TElementXml) {}
void ValiderPilierLangueVivante(TContexteSaisie&, TElementXml) {}

}  // namespace korvale::web
