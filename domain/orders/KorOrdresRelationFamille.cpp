/*
 * Places an element in a sub-family and supplies the table for the generated deletion orders.
 * Creation goes from the sub-family to its family, and from the family's kind to the table where
 * the element ident is looked up. The new relation's ident is then answered in parameter 4.
 */
#include "domain/orders/KorOrdresRelationFamille.h"

#include "domain/reference/KorFamille.h"
#include "domain/reference/KorRelationFamille.h"
#include "domain/reference/KorSousFamille.h"
#include "netbase/NetXiKor.h"

namespace korvale {

KORVALE_INSTANCIER_ORDRES(ORDRES_SUPPRESSION_RELATION_FAMILLE)
TTableDomaine& TSuppressionRelationFamille::Table() { return TableRelationFamille(); }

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
  // This reads the current sub-family, so the position found by the search above must still hold.
  a.Famille = SousFamilleCourante().Famille;
  // An ident has a meaning only within the table of the family's kind, so Famille has to be set
  // before this lookup.
  a.Element = DonnerReferenceElement(DonnerGenreFamille(a.Famille), LireParametreCardinal(3));
  if (a.Element == 0) return ErreurTemporaire("l'element n'existe pas!");
  TTableDomaine& t = TableRelationFamille();
  if (!t.Creer(reinterpret_cast<const uint8_t*>(&a)))
    return ErreurTemporaire("Impossible de cr\xE9" "er la relationfamille");
  EcrireParametreCardinal(4, t.IdentCourant());
  return nullptr;
}

void InitialiserOrdresRelationFamille() {
  EnregistrerClassesOrdres<TOrdreCreerRelationFamille>();
  KORVALE_ENREGISTRER_ORDRES(ORDRES_SUPPRESSION_RELATION_FAMILLE)
}

}  // namespace korvale
