#include "domain/orders/OrdreChampParIdent.h"

#include <string>

#include "foundation/objects/Resultat.h"
#include "netbase/NetXiKor.h"

namespace korvale {

TResultat* ModifierChampParIdentOrdre(TTableDomaine& table, uint32_t ident, TSerializable& ordre,
                                      bool (*ecrire)(TSerializable& ordre), const char* echec,
                                      const char* nomInexistant) {
  TModificationBase modification;
  TTableDomaine::TPosition position(table);
  if (!table.RechercherParIdent(ident))
    return Creer<TErreur>(nomInexistant == nullptr
                              ? std::string("Impossible de modifier un article inexistant ")
                              : std::string("Impossible de modifier un article inexistant (") + nomInexistant + ")");
  if (!ecrire(ordre)) return Creer<TErreur>(echec);
  return nullptr;
}

}  // namespace korvale
