/*
 * Executes the meal absence orders: creation for one student or several, change of a meal's marks,
 * and deletion. The three boolean properties of an order are packed into one state byte per meal,
 * and each record holds one such byte for each kind of meal. The two single changes share one
 * helper, which finds the record, checks the kind and rewrites that byte, while the list orders
 * convert idents to record numbers and go through the table's own routines. A null result means
 * success.
 */
#include "domain/orders/KorOrdresAbsenceRepas.h"

#include <string>

#include "domain/schoollife/KorAbsenceRepas.h"
#include "domain/schoollife/KorControleDemiPension.h"
#include "domain/structure/KorEleve.h"
#include "netbase/NetXiKor.h"
#include "netbase/domain/OrdreDBReseau.h"

namespace korvale {

namespace {
// Answers both an unknown meal kind and a refused write, so the caller cannot tell the two apart.
constexpr const char* ECHEC_CHANGEMENT_REPAS = "Impossible de changer l'heure d\xE9part du AbsenceRepas";

// The state the three marks from property `premier` on give.
uint8_t EtatDesMarques(TOrdreReseauKorVale& ordre, int32_t premier) {
  // The marks occupy three consecutive properties, starting at 6 in the creations and at 4 in the
  // changes. Planned and validated without effective gives 1 | 4 = 5.
  return uint8_t((ordre.LireParametreBooleen(premier) ? REPAS_PREVU : 0) |
                 (ordre.LireParametreBooleen(premier + 1) ? REPAS_EFFECTIF : 0) |
                 (ordre.LireParametreBooleen(premier + 2) ? REPAS_VALIDE : 0));
}
// Inverse of EtatDesMarques: state 5 is written as true, false, true. Bits other than the three
// marks are not carried.
void EcrireMarques(TOrdreReseauKorVale& ordre, int32_t premier, uint8_t etat) {
  ordre.EcrireParametreBooleen(premier, (etat & REPAS_PREVU) != 0);
  ordre.EcrireParametreBooleen(premier + 1, (etat & REPAS_EFFECTIF) != 0);
  ordre.EcrireParametreBooleen(premier + 2, (etat & REPAS_VALIDE) != 0);
}

// Meal `genre` of the meal absence of `ident` rewritten by `changer` (its state), in one
// modification bracket; an unknown kind names no meal and is refused, nothing written.
template <class Changer>
TResultat* ModifierEtatOrdre(uint32_t ident, uint32_t genre, const char* ordre, Changer&& changer) {
  TModificationBase modification;
  TTableDomaine& t = TableAbsenceRepas();
  TTableDomaine::TPosition position(t);
  if (!t.RechercherParIdent(ident))
    return ErreurTemporaire(std::string("Impossible de modifier un article inexistant (") + ordre + ")");
  // Must precede the indexing of Etat below, which the kind would otherwise overrun. An unknown
  // ident is reported first, even when the kind is wrong too.
  if (!EstGenreRepas(genre)) return ErreurTemporaire(ECHEC_CHANGEMENT_REPAS);
  // Works on a copy of the whole record, so the other meal's state is written back unchanged. A
  // record whose marks all become zero is kept here, unlike in the state routine.
  TArticleAbsenceRepas a = AbsenceRepasCourante();
  a.Etat[genre] = changer(a.Etat[genre]);
  if (!t.ModifierArticle(OctetsArticle(a))) return ErreurTemporaire(ECHEC_CHANGEMENT_REPAS);
  return nullptr;
}
}  // namespace

TOrdreCreerAbsenceRepas::TOrdreCreerAbsenceRepas(uint32_t eleve, uint8_t etat, uint8_t repas, TDateTime date) {
  EcrireParametreCardinal(2, 0);
  // The order carries an ident, not the record number received, because Traiter searches by ident.
  EcrireParametreCardinal(3, TableEleve().DonnerIdent(eleve));
  EcrireParametreDateTime(4, date);
  EcrireParametreCardinal(5, repas);
  EcrireMarques(*this, 6, etat);
}

TResultat* TOrdreCreerAbsenceRepas::Traiter() {
  TModificationBase modification;
  TTableDomaine::TPosition eleves(TableEleve());
  if (!TableEleve().RechercherParIdent(LireParametreCardinal(3)))
    return ErreurTemporaire("l'\xE9l\xE8ve n'existe pas!");
  const char* echec = "Impossible de cr\xE9" "er le AbsenceRepas";
  const uint32_t genre = LireParametreCardinal(5);
  if (!EstGenreRepas(genre)) return ErreurTemporaire(echec);
  // Zeroed so that the meal not named by the order starts with no marks.
  TArticleAbsenceRepas a{};
  a.Eleve = TableEleve().NumeroCourant();
  a.Date = LireParametreDateTime(4);
  a.Etat[genre] = EtatDesMarques(*this, 6);
  TTableDomaine& t = TableAbsenceRepas();
  t.MettreAJourCompteur();
  if (!t.Creer(OctetsArticle(a))) return ErreurTemporaire(echec);
  // Read after Creer, when the new record is the current one; this replaces the 0 set by the
  // constructor.
  EcrireParametreCardinal(2, t.IdentCourant());
  return nullptr;
}

TResultat* TOrdreCreerAbsencRepasTableauEleve::Traiter() {
  TModificationBase modification;
  const uint32_t genre = LireParametreCardinal(5);
  const char* echec = "Impossible de cr\xE9" "er le Tableau AbsenceRepas";
  // Checked before the list is looked at, so a wrong kind is an error even with no students, and
  // the narrowing to uint8_t below cannot turn a large kind into a valid one.
  if (!EstGenreRepas(genre)) return ErreurTemporaire(echec);
  const TTableauIndices* idents = GetTableauIdent(3);
  TTableDomaine& eleves = TableEleve();
  // With no list or no underlying student table there is nothing to create, and the order
  // succeeds.
  if (idents == nullptr || eleves.Xi() == nullptr) return nullptr;
  TPossede<TTableauIndices> numeros(ConvertirTableauIdentsEnNumeros(idents, eleves.Xi()));
  TTableDomaine::TPosition position(eleves);
  const uint8_t etat = EtatDesMarques(*this, 6);
  bool refuse = false;
  // The list counts from 1. A refusal does not stop the loop: if the second of three students is
  // refused, the third is still attempted, and a single error answers for the whole list.
  for (int32_t i = 1; i <= numeros->DonnerNombre(); ++i)
    if (!CreerAbsenceRepas(numeros->DonnerIndice(i), uint8_t(genre), etat, LireParametreDateTime(4))) refuse = true;
  return refuse ? ErreurTemporaire(echec) : nullptr;
}

TResultat* TOrdreModifierGenreAbsenceRepas::Traiter() {
  const uint32_t bit = LireParametreCardinal(4);
  // Toggling bit 1 turns state 5 into 7, and a second run turns it back into 5, so repeating this
  // order undoes it. The test on 7 keeps the shift within the byte; above it the record is
  // rewritten with the same state.
  return ModifierEtatOrdre(LireParametreCardinal(2), LireParametreCardinal(3), "TOrdreModifierGenreAbsenceRepas",
                           [bit](uint8_t etat) { return bit > 7 ? etat : uint8_t(etat ^ (1u << bit)); });
}

TOrdreModifierGenresAbsenceRepas::TOrdreModifierGenresAbsenceRepas(uint32_t absenceRepas, uint8_t etat, uint8_t repas) {
  EcrireParametreCardinal(2, DonnerNumeroAbsenceRepas(absenceRepas));
  EcrireParametreCardinal(3, repas);
  EcrireMarques(*this, 4, etat);
}

TResultat* TOrdreModifierGenresAbsenceRepas::Traiter() {
  const uint8_t nouveau = EtatDesMarques(*this, 4);
  // The former state is ignored: marks false, true, false give 2 whatever was there, so running
  // the order twice changes nothing more.
  return ModifierEtatOrdre(LireParametreCardinal(2), LireParametreCardinal(3), "TOrdreModifierGenresAbsenceRepas",
                           [nouveau](uint8_t) { return nouveau; });
}

TResultat* TOrdreModifierGenresTableauAbsenceRepas::Traiter() {
  TModificationBase modification;
  const uint32_t genre = LireParametreCardinal(3);
  const char* racine = "TOrdreModifierGenreTableauAbsenceRepas";
  // The same text is the whole error for a refused kind and the name handed to the list helper
  // below.
  if (!EstGenreRepas(genre)) return ErreurTemporaire(racine);
  const uint8_t etat = EtatDesMarques(*this, 4);
  return TraiterTableauIdentsOrdre(GetTableauIdent(2), TableAbsenceRepas().Xi(), racine,
                                   "L'\xE9l\xE8ve %s n'a pas \xE9t\xE9 modifi\xE9!",
                                   [genre, etat](uint32_t) { return ModifierEtatRepas(uint8_t(genre), etat); });
}

TResultat* TOrdreSupprimerTableauAbsenceRepas::Traiter() {
  TModificationBase modification;
  // Each record goes with its follow-ups and gives the day's canteen counts back.
  const TTableauIndices* idents = GetTableauIdent(2);
  TTableDomaine& t = TableAbsenceRepas();
  if (idents == nullptr || t.Xi() == nullptr) return nullptr;
  // The record numbers are all resolved before the first deletion, so the loop no longer depends
  // on searching by ident.
  TPossede<TTableauIndices> numeros(ConvertirTableauIdentsEnNumeros(idents, t.Xi()));
  TTableDomaine::TPosition position(t);
  // No outcome is collected, so the order answers success whatever happens to each record.
  for (int32_t i = 1; i <= numeros->DonnerNombre(); ++i) SupprimerAbsenceRepasDeNumero(numeros->DonnerIndice(i));
  return nullptr;
}

void InitialiserOrdresAbsenceRepas() {
  // An order class added to the header must be listed here too, as nothing else in this unit
  // registers it.
  EnregistrerClassesOrdres<TOrdreCreerAbsenceRepas, TOrdreCreerAbsencRepasTableauEleve, TOrdreModifierGenreAbsenceRepas,
                           TOrdreSupprimerTableauAbsenceRepas, TOrdreModifierGenresAbsenceRepas,
                           TOrdreModifierGenresTableauAbsenceRepas>();
}

}  // namespace korvale
