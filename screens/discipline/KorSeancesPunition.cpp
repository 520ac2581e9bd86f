/*
 * Forwards changes of a punishment's sessions to the orders of their table. The single-session
 * routines pass their arguments straight on and name no session, so the caller must have
 * positioned the table. `ModifierSurveillantsTableauSeances` builds its order itself, because it
 * has to read back from the order's list which sessions were refused.
 */
#include "screens/discipline/KorSeancesPunition.h"

#include <algorithm>

#include "domain/orders/OrdresEntite.h"
#include "domain/orders/OrdresKor_ProgrammationPunition.h"

namespace korvale {

bool CreerSeancePunitionSurModele(const TArticleProgrammationPunition& modele, IPtr<IResultatParCode>* resultat,
                                  uint8_t genre) {
  return CreerProgrammationPunitionSurModele(modele, resultat, genre);
}

bool ModifierPlaceExecutionSeance(int32_t place, IPtr<IResultatParCode>* resultat, uint8_t genre) {
  return ModifierPlaceExecutionProgrammationPunition(place, resultat, genre);
}

bool ModifierLieuSeance(uint32_t numeroLieuDossier, IPtr<IResultatParCode>* resultat, uint8_t genre) {
  return ModifierLieuProgrammationPunition(numeroLieuDossier, resultat, genre);
}

bool ModifierSurveillantsSeance(uint32_t noAgentSurveillant, uint32_t noProfesseurSurveillant,
                                IPtr<IResultatParCode>* resultat, uint8_t genre) {
  return ModifierNumerosSurveillantsProgrammationPunition(noAgentSurveillant, noProfesseurSurveillant, resultat, genre);
}

bool ModifierSurveillantsTableauSeances(std::vector<uint32_t>& seances, uint32_t noAgentSurveillant,
                                        uint32_t noProfesseurSurveillant, uint8_t genre,
                                        IPtr<IResultatParCode>* resultat) {
  // The copy travels with the order, which leaves in it the sessions it could not change.
  TPossede<TArrayOfNumero> copie(ordres_entite::TableauDeNumeros(seances));
  auto* ordre = Creer<TOrdreModifierNumerosSurveillantsTableauProgrammationsPunition>(copie.get(), genre);
  // Parameter 2 is the agent and 3 the teacher; they are written before the order is executed.
  ordre->EcrireParametreCardinal(2, noAgentSurveillant);
  ordre->EcrireParametreCardinal(3, noProfesseurSurveillant);
  // Success or not, the list is compared below, so a caller can receive false and still find some
  // sessions removed from `seances`.
  const bool ok = ExecuterOrdreEntite(ordre, resultat);
  std::vector<uint32_t> refusees;
  for (int32_t i = 0; i < copie->DonnerNombreElements(); ++i) refusees.push_back(copie->DonnerElement(i));
  // Keeps only the refused sessions, in their original order: {10, 11, 12} with 11 left in the
  // copy becomes {11}, and an empty copy empties `seances`.
  std::erase_if(seances, [&](uint32_t s) { return std::find(refusees.begin(), refusees.end(), s) == refusees.end(); });
  return ok;
}

bool SupprimerSeance(bool forcerSiParDefaut, IPtr<IResultatParCode>* resultat, uint8_t genre) {
  return SupprimerProgrammationPunition(forcerSiParDefaut, resultat, genre);
}

}  // namespace korvale
