/*
 * Relates one course to a list of teachers and supplies the table for the generated deletion
 * order. The constructor turns the course's record number into an ident for the order, and Traiter
 * turns it back before the array walk creates the relations.
 */
#include "domain/orders/KorOrdresRelationCoursProfesseur.h"

#include "domain/reference/KorRelationCoursProfesseur.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorProfesseur.h"
#include "netbase/NetXiKor.h"
#include "netbase/domain/OrdreDBReseau.h"

namespace korvale {

KORVALE_INSTANCIER_ORDRES(ORDRES_SUPPRESSION_RELATION_COURS_PROFESSEUR)
TTableDomaine& TSuppressionRelationCoursProfesseur::Table() { return TableRelationCoursProfesseur(); }

TOrdreCreerRelationCoursProfesseur::TOrdreCreerRelationCoursProfesseur(uint32_t cours, TTableauIndices* professeurs) {
  EcrireParametreCardinal(2, DonnerNumeroCours(cours));
  SetTableauIdent(3, professeurs);
}

TResultat* TOrdreCreerRelationCoursProfesseur::Traiter() {
  TModificationBase modification;
  TTableDomaine& cours = TableCours();
  TTableDomaine::TPosition position(cours);
  // The null test comes first, so the search runs only when the course table has its Xi. Both
  // cases give the same error.
  if (cours.Xi() == nullptr || !cours.RechercherParIdent(LireParametreCardinal(2)))
    return ErreurTemporaire("le cours n'existe pas!");
  const uint32_t numero = cours.NumeroCourant();
  // With no ".PRO" table the order ends without an error and without creating a relation, before
  // TableProfesseur is used.
  if (DonnerTableDomaine(".PRO") == nullptr) return nullptr;
  return TraiterTableauIdentsOrdre(GetTableauIdent(3), TableProfesseur().Xi(), "TOrdreCreerRelationCoursProfesseur",
                                   "la relation n'a pas \xE9t\xE9 cr\xE9" "e avec le Prof No %s !",
                                   [numero](uint32_t professeur) {
                                     return CreerRelationCoursProfesseur(numero, professeur);
                                   });
}

void InitialiserOrdresRelationCoursProfesseur() {
  EnregistrerClassesOrdres<TOrdreCreerRelationCoursProfesseur>();
  KORVALE_ENREGISTRER_ORDRES(ORDRES_SUPPRESSION_RELATION_COURS_PROFESSEUR)
}

}  // namespace korvale
