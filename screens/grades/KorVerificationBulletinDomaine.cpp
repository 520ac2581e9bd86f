#include "screens/grades/KorVerificationBulletinDomaine.h"

#include "domain/grades/KorAppreciation.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/grades/KorRelationDevoirService.h"

namespace korvale {

bool AppreciationServiceManquanteDansBase(uint32_t service, uint32_t eleve, int32_t creneau, uint32_t periode,
                                          uint32_t classe) {
  TTableDomaine::TPosition position(TableAppreciation());
  return !RechercherAppreciationService(service, eleve, creneau, periode, classe) || EstAppreciationVide();
}

bool AppreciationGeneraleManquanteDansBase(uint32_t eleve, int32_t genre, uint32_t classe, uint32_t periode) {
  TTableDomaine::TPosition position(TableAppreciation());
  return !RechercherAppreciationGenerale(eleve, genre, classe, periode) || EstAppreciationVide();
}

TDevoirsEleveVerifie DevoirsEleveDansBase(uint32_t service, uint32_t eleve) {
  TDevoirsEleveVerifie d;
  d.Total = int32_t(CompterDevoirsServicePeriode(service));
  d.Notes = int32_t(NombreDevoirsNotesEleveService(service, eleve));
  return d;
}

}  // namespace korvale
