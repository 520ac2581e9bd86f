/*
 * Creates and deletes transcript templates, singly or by list, and compiles and registers their
 * one-field orders. Both deletions go through one helper that works on record numbers, so the
 * idents received are turned into numbers first.
 */
#include "domain/orders/KorOrdresMaquetteReleve.h"

#include "netbase/NetXiKor.h"

namespace korvale {

template class TOrdreModifierChampParIdent<TChampLibelleMaquetteReleve>;
#define KORVALE_INSTANCE_OPTION(i, N) KORVALE_INSTANCE_OPTION_MAQUETTE(template, N)
KORVALE_OPTIONS_MAQUETTE_RELEVE(KORVALE_INSTANCE_OPTION)
#undef KORVALE_INSTANCE_OPTION

namespace {
// The template of record `numero` deleted, unless it is the standard one; false when it failed.
bool SupprimerMaquetteReleveDeNumero(uint32_t numero) {
  TTableDomaine& t = TableMaquetteReleve();
  TTableDomaine::TPosition position(t);
  // This read makes the record current; the standard test and `Supprimer` below take no number and
  // act on that record.
  if (!LireArticleXi(t.Xi(), numero)) return false;
  if (EstMaquetteReleveStandard()) return true;
  t.Supprimer();
  // Success is judged by the record being gone afterwards.
  return !t.Existe(numero);
}
}  // namespace

TResultat* TOrdreCreerMaquetteReleve::Traiter() {
  TModificationBase modification;
  TTableDomaine& t = TableMaquetteReleve();
  TArticleMaquetteReleve a;
  InitialiserArticleMaquetteReleve(a);
  a.Libelle.Ecrire(LireParametreString(2).substr(0, 16));
  // The literal is split because a hex escape takes every hex digit that follows: unsplit, the "e"
  // of "er" would join \xE9.
  if (!t.Creer(reinterpret_cast<const uint8_t*>(&a))) return ErreurTemporaire("Impossible de cr\xE9" "er la MaquetteReleve");
  // Must follow `Creer`: the ident is that of the current record, and parameter 3 carries it back
  // to the client.
  EcrireParametreCardinal(3, t.IdentCourant());
  return nullptr;
}

TResultat* TOrdreSupprimerMaquetteReleve::Traiter() {
  TModificationBase modification;
  TTableDomaine& t = TableMaquetteReleve();
  // An unregistered table gives 0, which ends in the same error as an unknown ident.
  const uint32_t numero = t.Xi() != nullptr ? t.DonnerReference(LireParametreCardinal(2)) : 0;
  if (numero == 0 || !SupprimerMaquetteReleveDeNumero(numero))
    return ErreurTemporaire("Impossible de supprimer un article inexistant (TOrdreSupprimerMaquetteReleve)");
  return nullptr;
}

TResultat* TOrdreSupprimerTableauMaquetteReleve::Traiter() {
  TModificationBase modification;
  return TraiterTableauIdentsOrdre(GetTableauIdent(2), TableMaquetteReleve().Xi(), "TOrdreSupprimerTableauMaquetteReleve",
                                   "la MaquetteReleve %s n'a pas \xE9t\xE9 supprim\xE9!", SupprimerMaquetteReleveDeNumero);
}

void InitialiserOrdresMaquetteReleve() {
// The macro brings its own trailing comma, hence none after the options list below.
#define KORVALE_CLASSE_OPTION(i, N) TOrdreModifier##N##MaquetteReleve,
  EnregistrerClassesOrdres<TOrdreCreerMaquetteReleve, TOrdreModifierLibelleMaquetteReleve,
                           KORVALE_OPTIONS_MAQUETTE_RELEVE(KORVALE_CLASSE_OPTION) TOrdreSupprimerMaquetteReleve,
                           TOrdreSupprimerTableauMaquetteReleve>();
#undef KORVALE_CLASSE_OPTION
}

}  // namespace korvale
