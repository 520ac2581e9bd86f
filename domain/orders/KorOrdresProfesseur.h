#pragma once
// The teachers' discipline orders, run on the server inside one modification bracket; records
// travel as idents and `Traiter` answers none or a TErreur:
//   TOrdreModifierDisciplineProfesseur   IdentProfesseur (2), IdentDiscipline (3): the discipline
//                                        of that ident, none for 0 or an unknown ident; a teacher
//                                        with neither name nor first name is left alone (nil)
//   TOrdreModifierDisciplineTableauProf  TableauIdentProfesseurs (2), IdentDiscipline (3): an
//                                        unknown discipline (not 0) changes nothing; else each
//                                        listed teacher as above, one item per failure
// The unit installs the single order as the teachers' `ModifierDiscipline` hook. Main thread only.
#include <cstdint>

#include "database/xi/TableauIndices.h"
#include "domain/orders/KorOrdreReseau.h"

namespace korvale {

class TOrdreModifierDisciplineProfesseur : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreModifierDisciplineProfesseur, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreModifierDisciplineProfesseur, TOrdreReseauKorVale,
                     {"IdentProfesseur", "Cardinal", tkInteger, nullptr, 2, true},
                     {"IdentDiscipline", "Cardinal", tkInteger, nullptr, 3, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  TOrdreModifierDisciplineProfesseur(uint32_t identProfesseur, uint32_t identDiscipline) {
    EcrireParametreCardinal(2, identProfesseur);
    EcrireParametreCardinal(3, identDiscipline);
  }
  TResultat* Traiter() override;
};

class TOrdreModifierDisciplineTableauProf : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreModifierDisciplineTableauProf, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreModifierDisciplineTableauProf, TOrdreReseauKorVale,
                     {"TableauIdentProfesseurs", "TTableauIndices", tkClass, TTableauIndices::ClasseStatique(), 2, true},
                     {"IdentDiscipline", "Cardinal", tkInteger, nullptr, 3, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  TOrdreModifierDisciplineTableauProf(TTableauIndices* professeurs, uint32_t identDiscipline) {  // kept, not owned
    SetTableauIdent(2, professeurs);
    EcrireParametreCardinal(3, identDiscipline);
  }
  TResultat* Traiter() override;
};

// Registers the classes and installs the teachers' discipline hook (start-up, after the teachers).
void InitialiserOrdresProfesseur();

}  // namespace korvale
