/*
 * Creates relations between a normal course and its substitute, and changes the domain of an
 * existing one. Constructors take record numbers and store idents, which Traiter resolves again
 * when the order is run. Creation also answers the new relation's ident in parameter 5, while the
 * domain change is left to a shared routine.
 */
#include "domain/orders/KorOrdresRelationCoursSubstitut.h"

#include <cstddef>

#include "domain/orders/KorOrdresCours.h"
#include "domain/reference/KorRelationCoursSubstitut.h"
#include "domain/structure/KorCours.h"
#include "netbase/NetXiKor.h"

namespace korvale {

KORVALE_INSTANCIER_ORDRES(ORDRES_SUPPRESSION_RELATION_COURS_SUBSTITUT)
TTableDomaine& TSuppressionRelationCoursSubstitut::Table() { return TableRelationCoursSubstitut(); }

TOrdreCreerRelationCoursSubstitut::TOrdreCreerRelationCoursSubstitut(uint32_t normal, uint32_t substitut,
                                                                     TArrayOfDomaine* domaines) {
  EcrireParametreCardinal(2, DonnerNumeroCours(normal));
  EcrireParametreCardinal(3, DonnerNumeroCours(substitut));
  SetTabDomaine(4, domaines);
  // This is the answer slot. It keeps 0 unless Traiter gets as far as creating the relation.
  EcrireParametreCardinal(5, 0);
}

TResultat* TOrdreCreerRelationCoursSubstitut::Traiter() {
  TModificationBase modification;
  TTableDomaine& cours = TableCours();
  TTableDomaine::TPosition position(cours);
  TArticleRelationCoursSubstitut a{};
  // A course table without Xi gives 0 and so ends with the error below, which also keeps the
  // second lookup from running on it.
  a.CoursNormal = cours.Xi() != nullptr ? cours.DonnerReference(LireParametreCardinal(2)) : 0;
  if (a.CoursNormal == 0) return ErreurTemporaire("le CoursNormal n'existe pas!");
  a.CoursSubstitut = cours.DonnerReference(LireParametreCardinal(3));
  if (a.CoursSubstitut == 0) return ErreurTemporaire("le CoursSubstitut n'existe pas!");
  TTableDomaine& t = TableRelationCoursSubstitut();
  // The order of the tests matters: DomainesOrdre must fill a.Domaine before Creer reads the
  // record, and a failure in either of the first two tests prevents the creation.
  if (!DomainesOrdre(GetTabDomaine(4), 1, &a.Domaine) || t.Xi() == nullptr || !t.Creer(reinterpret_cast<const uint8_t*>(&a)))
    return ErreurTemporaire("Impossible de cr\xE9" "er la relationCoursSubstitut");
  // The ident comes from the table's current record, so it has to be read right after Creer.
  EcrireParametreCardinal(5, t.IdentCourant());
  return nullptr;
}

TOrdreModifierDomaineRelationCoursSubstitut::TOrdreModifierDomaineRelationCoursSubstitut(uint32_t relation,
                                                                                         TArrayOfDomaine* domaines) {
  EcrireParametreCardinal(2, DonnerIdentRelationCoursSubstitut(relation));
  SetTabDomaine(3, domaines);
}

TResultat* TOrdreModifierDomaineRelationCoursSubstitut::Traiter() {
  // The offset tells the shared routine which part of the record holds the domain to replace.
  return ModifierDomaineArticleOrdre(
      TableRelationCoursSubstitut(), LireParametreCardinal(2), GetTabDomaine(3),
      offsetof(TArticleRelationCoursSubstitut, Domaine),
      "Impossible de modifier un article inexistant (TOrdreModifierDomaineRelationCoursSubstitut)",
      "Impossible de changer le domaine de la relationCoursSubstitut");
}

void InitialiserOrdresRelationCoursSubstitut() {
  EnregistrerClassesOrdres<TOrdreCreerRelationCoursSubstitut, TOrdreModifierDomaineRelationCoursSubstitut>();
  KORVALE_ENREGISTRER_ORDRES(ORDRES_SUPPRESSION_RELATION_COURS_SUBSTITUT)
}

}  // namespace korvale
