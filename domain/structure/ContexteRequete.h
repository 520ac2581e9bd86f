#pragma once
// The context of a domain table's request row (network/orders/ContexteRequete.h) with the
// routines many tables' rows share: a creation from a whole file record, the deletions of a
// family.
#include "domain/structure/TableDomaine.h"
#include "netbase/NotificationsModification.h"
#include "network/orders/ContexteRequete.h"

namespace korvale {

// A creation from a whole file record (`lu::UN_ARTICLE`): the record read in the current layout
// (references to record numbers), then `F`, the unit's creation.
template <class TArticle, bool (*F)(const TArticle&)>
bool CreerArticleRecu(TContexteRequete& r) {
  TArticle a{};
  r.Table().VersMemoire(r.Table().DispositionCourante(), r.Octets(0), reinterpret_cast<uint8_t*>(&a), CM_Creation);
  return F(a);
}

// The deletions of a family whose 0x0301 deletes every record and 0x0302 a list, `F` deleting
// the current record by the table's own rules (a protected record stays): the table engine's
// `SupprimerTous` and `SupprimerListeAvec` as routines.
template <bool (*F)()>
bool SupprimerTousRequete(TContexteRequete& r) {
  r.Table().SupprimerTous(F);
  return true;
}
template <bool (*F)()>
bool SupprimerListeRequete(TContexteRequete& r) {
  r.Table().SupprimerListeAvec(r.Liste(), F);
  return true;
}

// A deletion by the idents as the client sent them ([count][idents], not the records they name):
// each that names a record is deleted by `supprimer` on the current record, in one bracket of the
// request's code; the answer is success and the list of the idents that named none. An empty list
// deletes nothing and answers nothing of its own.
bool SupprimerIdentsRecus(TContexteRequete& r, bool (*supprimer)());
template <bool (*F)()>
bool SupprimerIdentsRequete(TContexteRequete& r) {
  return SupprimerIdentsRecus(r, F);
}

}  // namespace korvale
