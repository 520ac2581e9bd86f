#pragma once
// The orders of the staff-discipline relation (domain/reference/KorRelationAgentDiscipline), run
// on the server inside one modification bracket; `Traiter` answers none or a TErreur:
//   TOrdreCreerRelationAgentDiscipline          IdentAgent (2), TableauIdentDiscipline (3): "l'agent
//                                               n'existe pas!"; unknown disciplines skipped; a pair
//                                               already related adds "la relation n'a pas été crée
//                                               avec la discipline No <record number> !"
//   TOrdreSupprimerRelationAgentDiscipline      IdentRelationAgentDiscipline (2)
//   TOrdreSupprimerTabRelationAgentDiscipline   TableauIdentRelationAgentDiscipline (2)
// Main thread only.
#include <cstdint>

#include "database/xi/TableauIndices.h"
#include "domain/orders/KorOrdreReseau.h"
#include "domain/orders/OrdreSupprimerParIdent.h"
#include "domain/orders/OrdresListe.h"

namespace korvale {

class TOrdreCreerRelationAgentDiscipline : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreCreerRelationAgentDiscipline, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreCreerRelationAgentDiscipline, TOrdreReseauKorVale,
                     {"IdentAgent", "Cardinal", tkInteger, nullptr, 2, true},
                     {"TableauIdentDiscipline", "TTableauIndices", tkClass, TTableauIndices::ClasseStatique(), 3, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  TOrdreCreerRelationAgentDiscipline(uint32_t identAgent, TTableauIndices* disciplines) {  // kept, not owned
    EcrireParametreCardinal(2, identAgent);
    SetTableauIdent(3, disciplines);
  }
  TResultat* Traiter() override;
};

// The deletions (OrdreSupprimerParIdent.h), under their wire names: compiled once in
// KorOrdresRelationAgentDiscipline.cpp, registered after the creation.
struct TSuppressionRelationAgentDiscipline {
  static constexpr const char* ProprieteIdent = "IdentRelationAgentDiscipline";
  static constexpr const char* ProprieteTableau = "TableauIdentRelationAgentDiscipline";
  static constexpr const char* Format = "la relationAgentDiscipline %s n'a pas \xE9t\xE9 supprim\xE9!";
  // The array's failures are filed under the long spelling of its name.
  static constexpr const char* RacineTableau = "TOrdreSupprimerTableauRelationAgentDiscipline";
  static TTableDomaine& Table();
};
#define ORDRES_SUPPRESSION_RELATION_AGENT_DISCIPLINE(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                      \
  ORDRE(t, TOrdreSupprimerRelationAgentDiscipline, TOrdreSupprimerParIdent<TSuppressionRelationAgentDiscipline>) \
  ORDRE(t, TOrdreSupprimerTabRelationAgentDiscipline,                                                            \
        TOrdreSupprimerTableauParIdent<TSuppressionRelationAgentDiscipline>)
KORVALE_DECLARER_ORDRES(ORDRES_SUPPRESSION_RELATION_AGENT_DISCIPLINE)

// Registers the three classes (start-up).
void InitialiserOrdresRelationAgentDiscipline();

}  // namespace korvale
