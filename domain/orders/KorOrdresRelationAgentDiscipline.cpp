/*
 * Relates one agent to a list of disciplines and supplies the table that the generated deletion
 * orders work on. Creation finds the agent once, then builds one relation record for each
 * discipline the shared array walk hands to the callback.
 */
#include "domain/orders/KorOrdresRelationAgentDiscipline.h"

#include "domain/reference/KorAgent.h"
#include "domain/reference/KorDiscipline.h"
#include "domain/reference/KorRelationAgentDiscipline.h"
#include "netbase/NetXiKor.h"

namespace korvale {

KORVALE_INSTANCIER_ORDRES(ORDRES_SUPPRESSION_RELATION_AGENT_DISCIPLINE)
TTableDomaine& TSuppressionRelationAgentDiscipline::Table() { return TableRelationAgentDiscipline(); }

TResultat* TOrdreCreerRelationAgentDiscipline::Traiter() {
  TTableDomaine& agents = TableAgent();
  TTableDomaine::TPosition position(agents);
  TModificationBase modification;
  if (!agents.RechercherParIdent(LireParametreCardinal(2))) return ErreurTemporaire("l'agent n'existe pas!");
  // The relation stores record numbers, not idents, so the agent's number is kept here for the
  // callback to capture.
  const uint32_t agent = agents.NumeroCourant();
  return TraiterTableauIdentsOrdre(GetTableauIdent(3), TableDiscipline().Xi(), "TOrdreCreerRelationAgentDiscipline",
                                   "la relation n'a pas \xE9t\xE9 cr\xE9" "e avec la discipline No %s !",
                                   [agent](uint32_t discipline) {
                                     TArticleRelationAgentDiscipline a{};
                                     a.Agent = agent;
                                     a.Discipline = discipline;
                                     // The answer of Creer becomes the callback's result, which is
                                     // how a refused pair reaches the error text above.
                                     return TableRelationAgentDiscipline().Creer(reinterpret_cast<const uint8_t*>(&a));
                                   });
}

void InitialiserOrdresRelationAgentDiscipline() {
  EnregistrerClassesOrdres<TOrdreCreerRelationAgentDiscipline>();
  KORVALE_ENREGISTRER_ORDRES(ORDRES_SUPPRESSION_RELATION_AGENT_DISCIPLINE)
}

}  // namespace korvale
