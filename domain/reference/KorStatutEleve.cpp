/*
 * Sets up the table of student statuses from the shared routines for labelled codes and tells
 * whether a student still refers to the current status.
 */
#include "domain/reference/KorStatutEleve.h"

#include "domain/orders/OrdresKor_StatutEleve.h"
#include "domain/structure/KorEleve.h"

namespace korvale {

static_assert(EstDescriptionValide(libelles_sconet::DESCRIPTION<TEntiteStatutEleve>));

KORVALE_DEFINIR_ROUTINES_LIBELLES_SCONET(StatutEleve, StatutsEleve)

bool EstStatutEleveCourantUtilise() {
  const TTableDomaine& t = TableStatutEleve();
  const TTableDomaine* eleves = DonnerTableDomaine(".ELE");
  const uint32_t statut = t.NumeroCourant();
  // A status number that names no record answers false before any student is read.
  if (eleves == nullptr || eleves->Xi() == nullptr || !t.Existe(statut)) return false;
  return eleves->Parcourir([&] {
    const auto& e = ArticleDe<TArticleEleve>(*eleves);
    return e.StatutPrecedent == statut || e.StatutCourant == statut;
  });
}

}  // namespace korvale
