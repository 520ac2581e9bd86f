#include "domain/orders/KorOrdresRelationAgentDiscipline.h"

#include "domain/reference/KorAgent.h"
#include "domain/reference/KorDiscipline.h"
#include "domain/reference/KorRelationAgentDiscipline.h"
#include "netbase/NetXiKor.h"

namespace korvale {

TResultat* TOrdreCreerRelationAgentDiscipline::Traiter() {
  TTableDomaine& agents = TableAgent();
  TTableDomaine::TPosition position(agents);
  TModificationBase modification;
  if (!agents.RechercherParIdent(LireParametreCardinal(2))) return ErreurTemporaire("l'agent n'existe pas!");
  const uint32_t agent = agents.NumeroCourant();
  return TraiterTableauIdentsOrdre(GetTableauIdent(3), TableDiscipline().Xi(), "TOrdreCreerRelationAgentDiscipline",
                                   "la relation n'a pas \xE9t\xE9 cr\xE9" "e avec la discipline No %s !",
                                   [agent](uint32_t discipline) {
                                     TArticleRelationAgentDiscipline a{};
                                     a.Agent = agent;
                                     a.Discipline = discipline;
                                     return TableRelationAgentDiscipline().Creer(reinterpret_cast<const uint8_t*>(&a));
                                   });
}

TResultat* TOrdreSupprimerRelationAgentDiscipline::Traiter() {
  return SupprimerIdentOrdre(TableRelationAgentDiscipline(), LireParametreCardinal(2),
                             "TOrdreSupprimerRelationAgentDiscipline");
}

TResultat* TOrdreSupprimerTabRelationAgentDiscipline::Traiter() {
  return SupprimerTableauIdentsOrdre(TableRelationAgentDiscipline(), GetTableauIdent(2),
                                     "TOrdreSupprimerTableauRelationAgentDiscipline",
                                     "la relationAgentDiscipline %s n'a pas \xE9t\xE9 supprim\xE9!");
}

void InitialiserOrdresRelationAgentDiscipline() {
  EnregistrerClassesOrdres<TOrdreCreerRelationAgentDiscipline, TOrdreSupprimerRelationAgentDiscipline,
                           TOrdreSupprimerTabRelationAgentDiscipline>();
}

}  // namespace korvale
