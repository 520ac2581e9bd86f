/*
 * Runs domain orders and turns their outcome into a plain boolean, gives typed access to the array
 * parameters they carry, and holds the loops that array and deletion orders share. The deletion
 * routines open a modification bracket, then work on the table; the array form passes its
 * record-by-record work to the common loop, which gathers failures under one root error. The list
 * of order classes, filled at start-up, lives in a function-local static.
 */
#include "domain/orders/KorOrdreReseau.h"

#include <algorithm>

#include "database/xi/TableauIndices.h"
#include "domain/structure/TableDomaine.h"
#include "netbase/NetXiKor.h"
#include "foundation/text/FormatTexte.h"
#include "foundation/values/Arrays.h"
#include "netbase/domain/OrdreDBReseau.h"

namespace korvale {

bool TOrdreReseauKorVale::ExecuterAvecSucces() {
  // Without an interlocutor (nor a base held here) nothing runs the order: its empty result is
  // no success.
  if (!DonnerComportement()) {
    const IPtr<IBaseDeDonnees> base = DonnerBase();
    if (!base || !base->EstLocale()) return false;
  }
  // No result counts as success below, so an order that nothing ran has to be turned away before
  // this point.
  TResultat* resultat = Executer();
  return resultat == nullptr || !resultat->EstErreur();
}

// The cast answers null when the parameter holds an object of another class, as it does for an
// unset one.
TArrayOfDomaine* TOrdreReseauKorVale::GetTabDomaine(int32_t index) {
  return dynamic_cast<TArrayOfDomaine*>(LireParametreObjet(index));
}
void TOrdreReseauKorVale::SetTabDomaine(int32_t index, TArrayOfDomaine* valeur) { EcrireParametreObjet(index, valeur); }

TTableauIndices* TOrdreReseauKorVale::GetTableauIdent(int32_t index) {
  return dynamic_cast<TTableauIndices*>(LireParametreObjet(index));
}
void TOrdreReseauKorVale::SetTableauIdent(int32_t index, TTableauIndices* valeur) { EcrireParametreObjet(index, valeur); }

TErreur* TraiterTableauIdentsOrdre(const TTableauIndices* idents, PXi xi, const std::string& racine,
                                   const std::string& formatElement, const std::function<bool(uint32_t numero)>& traiter) {
  if (xi == nullptr || idents == nullptr) return nullptr;
  TPossede<TTableauIndices> numeros(ConvertirTableauIdentsEnNumeros(idents, xi));
  TGardePositionXi position(xi);
  TErreur* racineErreur = nullptr;
  for (int32_t i = 1; i <= numeros->DonnerNombre(); ++i) {
    const uint32_t numero = numeros->DonnerIndice(i);
    // Reading first makes the record current for `traiter`; a record that cannot be read counts as
    // a failure and `traiter` is not called for it.
    if (LireArticleXi(xi, numero) && traiter(numero)) continue;
    if (racineErreur == nullptr) racineErreur = ErreurTemporaire(racine);
    std::string message;
    // A pattern that cannot be formatted becomes the message as it stands, so the failure is still
    // reported.
    if (!EssayerFormater(formatElement, {std::to_string(numero)}, message)) message = formatElement;
    racineErreur->AjouterSousResultat(ErreurTemporaire(message));
  }
  return racineErreur;
}

TErreur* SupprimerIdentOrdre(TTableDomaine& table, uint32_t ident, const std::string& ordre) {
  TModificationBase modification;
  if (table.SupprimerDeIdent(ident)) return nullptr;
  return ErreurTemporaire("Impossible de supprimer un article inexistant (" + ordre + ")");
}

TErreur* SupprimerTableauIdentsOrdre(TTableDomaine& table, const TTableauIndices* idents, const std::string& ordre,
                                     const std::string& formatElement) {
  TModificationBase modification;
  // `Supprimer` acts on the current record, which the loop has just read; success is judged by
  // whether that record is gone.
  return TraiterTableauIdentsOrdre(idents, table.Xi(), ordre, formatElement, [&table](uint32_t numero) {
    table.Supprimer();
    return !table.Existe(numero);
  });
}

namespace {
// Built at the first call, so registration does not depend on the initialisation order of statics
// in other units.
std::vector<TClasse>& ClassesOrdres() {
  static std::vector<TClasse> classes;
  return classes;
}
}  // namespace

void EnregistrerClasseOrdre(TClasse classe) {
  TObjetSerialisable::DonnerMetaInfo(classe);
  std::vector<TClasse>& classes = ClassesOrdres();
  // A class registered again keeps its first place in the list.
  if (std::find(classes.begin(), classes.end(), classe) == classes.end()) classes.push_back(classe);
}
const std::vector<TClasse>& ClassesOrdresEnregistrees() { return ClassesOrdres(); }

void InitialiserOrdreReseauKorVale() {
  EnregistrerClassesOrdres<TOrdreReseauKorVale, TTableauIndices, TArrayOfDomaine>();
}

}  // namespace korvale
