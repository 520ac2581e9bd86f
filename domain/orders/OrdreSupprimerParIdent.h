#pragma once
// Hand-written orders that delete the records found by their idents, the same two for many
// tables: one record (parameter 2 its ident, a Cardinal) or an array of them (parameter 2 a
// `TTableauIndices`). Fed by a small struct per table (`F`):
//   F::ProprieteIdent    parameter 2 of the single order ("IdentSousFamille")
//   F::ProprieteTableau  parameter 2 of the array order ("TableauIdentSousFamille")
//   F::Table()           the table's engine
//   F::Format            the array's item per record that stays ("la ... %s n'a pas été
//                        supprimé!", %s the record number)
//   F::ParNumero         (optional, true) the single order's constructor is given a record
//                        number, turned into the ident sent; without it, the ident itself
//   F::RacineTableau     (optional) the array's error root, when not the order's wire name
// The wire names are the rows' of the table's order list (OrdresListe.h, ORDRE rows). The single
// order answers "Impossible de supprimer un article inexistant (<order>)" for an unknown ident;
// the array skips unknown idents and roots one item per failure under the order's name
// (SupprimerIdentOrdre, SupprimerTableauIdentsOrdre). Main thread only.
#include <cstdint>

#include "database/xi/TableauIndices.h"
#include "domain/orders/KorOrdreReseau.h"
#include "domain/orders/NomOrdre.h"
#include "domain/structure/TableDomaine.h"

namespace korvale {

template <class F>
class TOrdreSupprimerParIdent : public TOrdreReseauKorVale {
  KORVALE_CLASSE_NOMMEE(TOrdreSupprimerParIdent, TOrdreReseauKorVale, TNomOrdre<TOrdreSupprimerParIdent>::Nom)
  KORVALE_PROPRIETES(TOrdreSupprimerParIdent, TOrdreReseauKorVale, {F::ProprieteIdent, "Cardinal", tkInteger, nullptr, 2, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  explicit TOrdreSupprimerParIdent(uint32_t enregistrement) {
    if constexpr (requires { F::ParNumero; })
      EcrireParametreCardinal(2, F::Table().DonnerIdent(enregistrement));
    else
      EcrireParametreCardinal(2, enregistrement);
  }
  TResultat* Traiter() override { return SupprimerIdentOrdre(F::Table(), LireParametreCardinal(2), ClassName()); }
};

template <class F>
class TOrdreSupprimerTableauParIdent : public TOrdreReseauKorVale {
  KORVALE_CLASSE_NOMMEE(TOrdreSupprimerTableauParIdent, TOrdreReseauKorVale, TNomOrdre<TOrdreSupprimerTableauParIdent>::Nom)
  KORVALE_PROPRIETES(TOrdreSupprimerTableauParIdent, TOrdreReseauKorVale,
                     {F::ProprieteTableau, "TTableauIndices", tkClass, TTableauIndices::ClasseStatique(), 2, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  explicit TOrdreSupprimerTableauParIdent(TTableauIndices* idents) { SetTableauIdent(2, idents); }  // kept, not owned
  TResultat* Traiter() override {
    const char* racine = ClassName();
    if constexpr (requires { F::RacineTableau; }) racine = F::RacineTableau;
    return SupprimerTableauIdentsOrdre(F::Table(), GetTableauIdent(2), racine, F::Format);
  }
};

}  // namespace korvale
