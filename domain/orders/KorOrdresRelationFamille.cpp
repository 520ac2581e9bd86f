#include "domain/orders/KorOrdresRelationFamille.h"

#include "domain/reference/KorFamille.h"
#include "domain/reference/KorRelationFamille.h"
#include "domain/reference/KorSousFamille.h"
#include "netbase/NetXiKor.h"

namespace korvale {

TOrdreCreerRelationFamille::TOrdreCreerRelationFamille(uint32_t identSousFamille, uint32_t identElement) {
  EcrireParametreCardinal(2, identSousFamille);
  EcrireParametreCardinal(3, identElement);
  EcrireParametreCardinal(4, 0);
}

TResultat* TOrdreCreerRelationFamille::Traiter() {
  TModificationBase modification;
  TTableDomaine& sousFamilles = TableSousFamille();
  TTableDomaine::TPosition position(sousFamilles);
  if (!sousFamilles.RechercherParIdent(LireParametreCardinal(2)))
    return ErreurTemporaire("la sousfamille n'existe pas!");
  TArticleRelationFamille a{};
  a.SousFamille = sousFamilles.NumeroCourant();
  a.Famille = SousFamilleCourante().Famille;
  a.Element = DonnerReferenceElement(DonnerGenreFamille(a.Famille), LireParametreCardinal(3));
  if (a.Element == 0) return ErreurTemporaire("l'element n'existe pas!");
  TTableDomaine& t = TableRelationFamille();
  if (!t.Creer(reinterpret_cast<const uint8_t*>(&a)))
    return ErreurTemporaire("Impossible de cr\xE9" "er la relationfamille");
  EcrireParametreCardinal(4, t.IdentCourant());
  return nullptr;
}

TOrdreSupprimerRelationFamille::TOrdreSupprimerRelationFamille(uint32_t identRelation) {
  EcrireParametreCardinal(2, identRelation);
}

TResultat* TOrdreSupprimerRelationFamille::Traiter() {
  return SupprimerIdentOrdre(TableRelationFamille(), LireParametreCardinal(2), "TOrdreSupprimerRelationFamille");
}

TOrdreSupprimerTableauRelationFamille::TOrdreSupprimerTableauRelationFamille(TTableauIndices* idents) {
  SetTableauIdent(2, idents);
}

TResultat* TOrdreSupprimerTableauRelationFamille::Traiter() {
  return SupprimerTableauIdentsOrdre(TableRelationFamille(), GetTableauIdent(2), "TOrdreSupprimerTableauRelationFamille",
                                     "la relationfamille %s n'a pas \xE9t\xE9 supprim\xE9!");
}

void InitialiserOrdresRelationFamille() {
  EnregistrerClassesOrdres<TOrdreCreerRelationFamille, TOrdreSupprimerRelationFamille,
                           TOrdreSupprimerTableauRelationFamille>();
}

}  // namespace korvale
