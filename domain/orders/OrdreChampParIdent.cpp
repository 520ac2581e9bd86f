#include "domain/orders/OrdreChampParIdent.h"

#include "foundation/objects/Resultat.h"
#include "netbase/NetXiKor.h"

namespace korvale {

TResultat* ModifierChampParIdentOrdre(TTableDomaine& table, uint32_t ident, TSerializable& ordre,
                                      bool (*ecrire)(TSerializable& ordre), const char* echec) {
  TModificationBase modification;
  TTableDomaine::TPosition position(table);
  if (!table.RechercherParIdent(ident)) return Creer<TErreur>("Impossible de modifier un article inexistant ");
  if (!ecrire(ordre)) return Creer<TErreur>(echec);
  return nullptr;
}

}  // namespace korvale
