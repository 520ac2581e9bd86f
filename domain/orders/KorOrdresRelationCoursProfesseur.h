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
#include "domain/orders/OrdreSupprimerParIdent.h"
#include "domain/orders/OrdresListe.h"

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

// The deletions (OrdreSupprimerParIdent.h), under their wire names: compiled once in
// KorOrdresRelationCoursProfesseur.cpp, registered after the creation.
struct TSuppressionRelationCoursProfesseur {
  static constexpr const char* ProprieteIdent = "IdentRelation";
  static constexpr bool ParNumero = true;  // the single order is given a record number
  static TTableDomaine& Table();
};
#define ORDRES_SUPPRESSION_RELATION_COURS_PROFESSEUR(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                      \
  ORDRE(t, TOrdreSupprimerRelationCoursProfesseur, TOrdreSupprimerParIdent<TSuppressionRelationCoursProfesseur>)
KORVALE_DECLARER_ORDRES(ORDRES_SUPPRESSION_RELATION_COURS_PROFESSEUR)

void InitialiserOrdresRelationCoursProfesseur();

}  // namespace korvale
