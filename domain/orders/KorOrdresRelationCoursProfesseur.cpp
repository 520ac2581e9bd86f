#include "domain/orders/KorOrdresRelationCoursProfesseur.h"

#include "domain/reference/KorRelationCoursProfesseur.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorProfesseur.h"
#include "netbase/NetXiKor.h"
#include "netbase/domain/OrdreDBReseau.h"

namespace korvale {

TOrdreCreerRelationCoursProfesseur::TOrdreCreerRelationCoursProfesseur(uint32_t cours, TTableauIndices* professeurs) {
  EcrireParametreCardinal(2, DonnerNumeroCours(cours));
  SetTableauIdent(3, professeurs);
}

TResultat* TOrdreCreerRelationCoursProfesseur::Traiter() {
  TModificationBase modification;
  TTableDomaine& cours = TableCours();
  TTableDomaine::TPosition position(cours);
  if (cours.Xi() == nullptr || !cours.RechercherParIdent(LireParametreCardinal(2)))
    return ErreurTemporaire("le cours n'existe pas!");
  const uint32_t numero = cours.NumeroCourant();
  if (DonnerTableDomaine(".PRO") == nullptr) return nullptr;
  return TraiterTableauIdentsOrdre(GetTableauIdent(3), TableProfesseur().Xi(), "TOrdreCreerRelationCoursProfesseur",
                                   "la relation n'a pas \xE9t\xE9 cr\xE9" "e avec le Prof No %s !",
                                   [numero](uint32_t professeur) {
                                     return CreerRelationCoursProfesseur(numero, professeur);
                                   });
}

TOrdreSupprimerRelationCoursProfesseur::TOrdreSupprimerRelationCoursProfesseur(uint32_t relation) {
  EcrireParametreCardinal(2, DonnerNumeroRelationCoursProfesseur(relation));
}

TResultat* TOrdreSupprimerRelationCoursProfesseur::Traiter() {
  return SupprimerIdentOrdre(TableRelationCoursProfesseur(), LireParametreCardinal(2),
                             "TOrdreSupprimerRelationCoursProfesseur");
}

void InitialiserOrdresRelationCoursProfesseur() {
  EnregistrerClassesOrdres<TOrdreCreerRelationCoursProfesseur, TOrdreSupprimerRelationCoursProfesseur>();
}

}  // namespace korvale
