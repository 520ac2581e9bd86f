#pragma once
// TOrdreReseauKorVale: the parent of the hand-written domain orders. A client builds the order
// from idents (records travel as idents, never as record numbers), runs it with
// `ExecuterAvecSucces`, then frees it, then the arrays it gave it. On the server `Traiter` runs
// inside the processing bracket of code 0 that the order runner opens.
//
// Parameters: 0 ReponseAttendue and 1 ResultatTraiter (TOrdreReseau), then the order's own from
// index 2, declared with KORVALE_PROPRIETES: Cardinal idents (0 = none), Integer, Boolean, Real,
// String, TDateTime values, `TTableauIndices` arrays of idents, `TArrayOfDomaine` week domains.
// The order keeps the arrays it is given (it never frees them).
//
// Server write path of a hand-written order (`Traiter`):
//   - one base-modification bracket (`TModificationBase`) around the whole work, closed on every
//     way out;
//   - the target record found by its ident; absent: a `TErreur` with the order's message, and
//     nothing written;
//   - writes through the table routines (domain/structure/TableDomaine.h), which write the
//     record's slot and announce the change;
//   - an array order treats its records one by one (`TraiterTableauIdentsOrdre`): each failing
//     record adds one item under a root `TErreur`, and the others are still treated.
// Results: none (success), a `TErreur` with a message, or a root `TErreur` with one sub-result
// per failing record. The order never raises for an absent or refused record.
//
// Registration: each order unit offers one start-up function that registers its concrete
// classes in declaration order (`EnregistrerClassesOrdres<...>()`), before the first order is
// read from a stream. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "database/xi/TableauIndices.h"
#include "database/xi/Xi.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/system/ListeNumeros.h"
#include "foundation/objects/ObjetSerialisable.h"
#include "network/orders/RequeteReseau.h"

namespace korvale {

class TArrayOfDomaine;

class TOrdreReseauKorVale : public TRequeteReseau {
  KORVALE_CLASSE(TOrdreReseauKorVale, TRequeteReseau)
 public:
  using TRequeteReseau::TRequeteReseau;
  // A hand-written order goes through its interlocutor (the default one): it names no base.
  TOrdreReseauKorVale() : TRequeteReseau(static_cast<TInterlocuteur*>(nullptr)) {}

  // Runs the order (no behaviour given); true when its result is none or no error. An order that
  // nothing can run (no interlocutor, no base held in this process) is not run: false.
  bool ExecuterAvecSucces();

  // The week-domain array and the ident array parameters at `index` (none when unset). Set
  // keeps the array given, not owned.
  TArrayOfDomaine* GetTabDomaine(int32_t index);
  void SetTabDomaine(int32_t index, TArrayOfDomaine* valeur);
  TTableauIndices* GetTableauIdent(int32_t index);
  void SetTableauIdent(int32_t index, TTableauIndices* valeur);
};

// Runs `traiter` on each record of the table `xi` whose ident is in `idents`, in array order
// (unknown idents are skipped without error; none given: nothing). `traiter` is given the
// record number, the record being current, and answers true on success. Each failure adds a
// `TErreur` whose message is `formatElement` formatted with the decimal record number, under a
// root `TErreur` of message `racine` created at the first failure. Answers the root, none when
// no record failed. The table's position is kept.
TErreur* TraiterTableauIdentsOrdre(const TTableauIndices* idents, PXi xi, const std::string& racine,
                                   const std::string& formatElement, const std::function<bool(uint32_t numero)>& traiter);

// The deletion orders of the tables whose records go one by one through the engine
// (`TTableDomaine::Supprimer`, cascades included), inside one modification bracket: the record
// of `ident`, or "Impossible de supprimer un article inexistant (<ordre>)"; each record of
// `idents`, one item `formatElement` per record left (see TraiterTableauIdentsOrdre).
TErreur* SupprimerIdentOrdre(TTableDomaine& table, uint32_t ident, const std::string& ordre);
TErreur* SupprimerTableauIdentsOrdre(TTableDomaine& table, const TTableauIndices* idents, const std::string& ordre,
                                     const std::string& formatElement);

// Builds the order from `arguments`, runs it (ExecuterAvecSucces), hands it to `lire` (the
// parameters its answer carries back), frees it: its success.
template <class TOrdre, class Lire, class... A>
bool ExecuterOrdreKorValeEtLire(Lire&& lire, A&&... arguments) {
  auto* ordre = Creer<TOrdre>(std::forward<A>(arguments)...);
  const bool ok = ordre->ExecuterAvecSucces();
  lire(*ordre);
  ordre->Free();
  return ok;
}
template <class TOrdre, class... A>
bool ExecuterOrdreKorVale(A&&... arguments) {
  return ExecuterOrdreKorValeEtLire<TOrdre>([](TOrdre&) {}, std::forward<A>(arguments)...);
}
// An array order (built from a `TTableauIndices*`) on the records of `liste` of `table`, sent as
// idents, the table's position kept; true at once for an empty list.
template <class TOrdreTableau>
bool ExecuterOrdreTableauKorVale(const TTableDomaine& table, const TListeNumeros& liste) {
  if (liste.nombre == 0) return true;
  TTableauIndices idents;
  for (uint32_t i = 1; i <= liste.nombre; ++i)
    if (const uint32_t ident = table.DonnerIdent(DonnerElementListeNumeros(liste, i))) idents.Ajouter(ident);
  TTableDomaine::TPosition position(table);
  return ExecuterOrdreKorVale<TOrdreTableau>(&idents);
}

// Registers the meta-information of a class that travels in the domain's orders (once), and
// keeps it in the list of those classes, in registration order.
void EnregistrerClasseOrdre(TClasse classe);
const std::vector<TClasse>& ClassesOrdresEnregistrees();
// Registers each order class, in the order given.
template <class... Classes>
void EnregistrerClassesOrdres() {
  (EnregistrerClasseOrdre(Classes::ClasseStatique()), ...);
}

// Start-up of the unit: the base order class and the array classes its parameters use.
void InitialiserOrdreReseauKorVale();

}  // namespace korvale
