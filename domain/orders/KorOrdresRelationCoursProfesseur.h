#pragma once
// The orders of the course-teacher relations (domain/reference/KorRelationCoursProfesseur), run
// on the server.
//   TOrdreCreerRelationCoursProfesseur     IdentCours (2), TableauIdentProfesseur (3: teacher
//                                          idents, unknown ones dropped): one relation per
//                                          teacher; "le cours n'existe pas!" (nothing created);
//                                          each refused pair adds "la relation n'a pas été crée
//                                          avec le Prof No <record number> !" under the root
//                                          "TOrdreCreerRelationCoursProfesseur", its ident given
//                                          back. An empty array succeeds.
//   TOrdreSupprimerRelationCoursProfesseur IdentRelation (2): "Impossible de supprimer un
//                                          article inexistant (TOrdreSupprimerRelationCoursProfesseur)"
// Main thread only.
#include <cstdint>

#include "database/xi/TableauIndices.h"
#include "domain/orders/KorOrdreReseau.h"

namespace korvale {

class TOrdreCreerRelationCoursProfesseur : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreCreerRelationCoursProfesseur, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreCreerRelationCoursProfesseur, TOrdreReseauKorVale,
                     {"IdentCours", "Cardinal", tkInteger, nullptr, 2, true},
                     {"TableauIdentProfesseur", "TTableauIndices", tkClass, TTableauIndices::ClasseStatique(), 3, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  // A course record number and teacher idents (kept, not owned).
  TOrdreCreerRelationCoursProfesseur(uint32_t cours, TTableauIndices* professeurs);
  TResultat* Traiter() override;
};

class TOrdreSupprimerRelationCoursProfesseur : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreSupprimerRelationCoursProfesseur, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreSupprimerRelationCoursProfesseur, TOrdreReseauKorVale,
                     {"IdentRelation", "Cardinal", tkInteger, nullptr, 2, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  explicit TOrdreSupprimerRelationCoursProfesseur(uint32_t relation);  // a record number
  TResultat* Traiter() override;
};

void InitialiserOrdresRelationCoursProfesseur();

}  // namespace korvale
