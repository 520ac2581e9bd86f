/*
 * Creates a course cancellation, replaces its domain or deletes it. The constructors turn record
 * numbers into idents before sending, and the creating order's Traiter resolves idents back to
 * record numbers before it fills the new article. Changing the domain goes through the routine
 * shared with the courses, and the deletions come from common templates that reach their table
 * through the trait's Table().
 */
#include "domain/orders/KorOrdresAnnulationCours.h"

#include <cstddef>

#include "domain/orders/KorOrdresCours.h"
#include "domain/structure/KorAnnulationCours.h"
#include "domain/structure/KorCours.h"
#include "foundation/values/Arrays.h"
#include "netbase/NetXiKor.h"

namespace korvale {

KORVALE_INSTANCIER_ORDRES(ORDRES_SUPPRESSION_ANNULATION_COURS)
TTableDomaine& TSuppressionAnnulationCours::Table() { return TableAnnulationCours(); }

TOrdreCreerAnnulationCours::TOrdreCreerAnnulationCours(uint32_t cours, int32_t cause, TArrayOfDomaine* domaines) {
  EcrireParametreCardinal(2, DonnerNumeroCours(cours));
  const TTableDomaine* absences = DonnerTableDomaine(".ABP");
  // The sign picks the form: above 0 it is a record number of ".ABP" and travels as an ident,
  // while 0 or a negative value is a code and travels unchanged.
  EcrireParametreInteger(3, cause > 0 ? static_cast<int32_t>(absences != nullptr ? absences->DonnerIdent(uint32_t(cause)) : 0)
                                      : cause);
  SetTabDomaine(4, domaines);
  EcrireParametreCardinal(5, 0);
}

TResultat* TOrdreCreerAnnulationCours::Traiter() {
  TModificationBase modification;
  TTableDomaine& cours = TableCours();
  TTableDomaine::TPosition position(cours);
  // The course must exist before the cause is looked at, so a wrong course hides a wrong cause.
  if (cours.Xi() == nullptr || !cours.RechercherParIdent(LireParametreCardinal(2)))
    return ErreurTemporaire("le Cours n'existe pas!");
  TArticleAnnulationCours a{};
  a.Cours = cours.NumeroCourant();
  a.Cause = LireParametreInteger(3);
  if (a.Cause > 0) {
    const TTableDomaine* absences = DonnerTableDomaine(".ABP");
    const uint32_t absence = absences != nullptr ? absences->DonnerReference(uint32_t(a.Cause)) : 0;
    // Reference 0 means no such absence, and nothing has been created yet.
    if (absence == 0) return ErreurTemporaire("l'abs prof n'existe pas!");
    a.Cause = static_cast<int32_t>(absence);
  }
  // Element 0 of the domains; an order without one creates nothing.
  TTableDomaine& t = TableAnnulationCours();
  // The tests run left to right: the domain has to be copied into the article before Creer reads
  // its bytes.
  if (!DomainesOrdre(GetTabDomaine(4), 1, &a.Domaine) || t.Xi() == nullptr || !t.Creer(reinterpret_cast<const uint8_t*>(&a)))
    return ErreurTemporaire("Impossible de cr\xE9" "er l'AnnulationCours");
  // Read straight after Creer, while the new cancellation is still the current record.
  EcrireParametreCardinal(5, t.IdentCourant());
  return nullptr;
}

TOrdreModifierDomaineAnnulationCours::TOrdreModifierDomaineAnnulationCours(uint32_t annulation,
                                                                           TArrayOfDomaine* domaines) {
  EcrireParametreCardinal(2, DonnerNumeroAnnulationCours(annulation));
  SetTabDomaine(3, domaines);
}

TResultat* TOrdreModifierDomaineAnnulationCours::Traiter() {
  return ModifierDomaineArticleOrdre(
      TableAnnulationCours(), LireParametreCardinal(2), GetTabDomaine(3), offsetof(TArticleAnnulationCours, Domaine),
      "Impossible de modifier un article inexistant (TOrdreModifierDomaineAnnulationCours)",
      "Impossible de changer le domaine de l'AnnulationCours");
}

void InitialiserOrdresAnnulationCours() {
  EnregistrerClassesOrdres<TOrdreCreerAnnulationCours, TOrdreModifierDomaineAnnulationCours>();
  KORVALE_ENREGISTRER_ORDRES(ORDRES_SUPPRESSION_ANNULATION_COURS)
}

}  // namespace korvale
