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

class TOrdreSupprimerRelationAgentDiscipline : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreSupprimerRelationAgentDiscipline, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreSupprimerRelationAgentDiscipline, TOrdreReseauKorVale,
                     {"IdentRelationAgentDiscipline", "Cardinal", tkInteger, nullptr, 2, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  explicit TOrdreSupprimerRelationAgentDiscipline(uint32_t ident) { EcrireParametreCardinal(2, ident); }
  TResultat* Traiter() override;
};

class TOrdreSupprimerTabRelationAgentDiscipline : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreSupprimerTabRelationAgentDiscipline, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreSupprimerTabRelationAgentDiscipline, TOrdreReseauKorVale,
                     {"TableauIdentRelationAgentDiscipline", "TTableauIndices", tkClass,
                      TTableauIndices::ClasseStatique(), 2, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  explicit TOrdreSupprimerTabRelationAgentDiscipline(TTableauIndices* idents) { SetTableauIdent(2, idents); }
  TResultat* Traiter() override;
};

// Registers the three classes (start-up).
void InitialiserOrdresRelationAgentDiscipline();

}  // namespace korvale
