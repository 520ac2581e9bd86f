/*
 * Creates and deletes boarding absences on the server, and instantiates and registers the change
 * orders generated from the header's list. Creation turns the student's ident into a record
 * number, fills a record, submits it to the shared refusal check and answers with the new ident. A
 * null result means success.
 */
#include "domain/orders/KorOrdresAbsenceInternat.h"

#include "domain/schoollife/KorSuivi.h"
#include "domain/structure/KorEleve.h"
#include "netbase/NetXiKor.h"

namespace korvale {

KORVALE_INSTANCIER_ORDRES(ORDRES_ABSENCE_INTERNAT)

TOrdreCreerAbsenceInternat::TOrdreCreerAbsenceInternat(uint32_t eleve, TDateTime debut, TDateTime fin, uint32_t motif) {
  EcrireParametreCardinal(2, 0);
  EcrireParametreCardinal(3, TableEleve().DonnerIdent(eleve));
  EcrireParametreDateTime(4, debut);
  EcrireParametreDateTime(5, fin);
  // Zero stands for no reason and travels as it is, without a lookup.
  EcrireParametreCardinal(6, motif == 0 ? 0 : DonnerIdentTableServie(".MOS", motif));
}

TResultat* TOrdreCreerAbsenceInternat::Traiter() {
  TModificationBase modification;
  TTableDomaine::TPosition eleves(TableEleve());
  if (!TableEleve().RechercherParIdent(LireParametreCardinal(3))) return ErreurTemporaire("l'\xE9l\xE8ve n'existe pas!");
  TArticleAbsenceInternat a{};
  // Reads the record the search above has just made current, so nothing may move the student table
  // in between.
  a.Eleve = TableEleve().NumeroCourant();
  a.DateDebut = LireParametreDateTime(4);
  a.DateFin = LireParametreDateTime(5);
  a.Motif = DonnerReferenceTableServie(".MOS", LireParametreCardinal(6));
  if (const std::string refus = RefusAbsenceInternatDansBase(a); !refus.empty()) return ErreurTemporaire(refus);
  TTableDomaine& t = TableAbsenceInternat();
  t.MettreAJourCompteur();
  // The literal is split because a hex escape takes every hex digit that follows: joined, the "e"
  // of "er" would become part of it.
  if (!t.Creer(OctetsArticle(a))) return ErreurTemporaire("Impossible de cr\xE9" "er le AbsenceInternat");
  EcrireParametreCardinal(2, t.IdentCourant());
  return nullptr;
}

TResultat* TOrdreSupprimerAbsenceInternat::Traiter() {
  // The table's cascade deletes the follow-ups first.
  return SupprimerIdentOrdre(TableAbsenceInternat(), LireParametreCardinal(2), "TOrdreSupprimerAbsenceInternat");
}

TResultat* TOrdreSupprimerTableauAbsenceInternat::Traiter() {
  TModificationBase modification;
  // The callback ignores its record number, since the deletion routine takes none and works on the
  // current record.
  return TraiterTableauIdentsOrdre(GetTableauIdent(2), TableAbsenceInternat().Xi(), "TOrdreSupprimerTableauAbsenceInternat",
                                   "le AbsenceInternat %s n'a pas \xE9t\xE9 supprim\xE9!",
                                   [](uint32_t) { return !SupprimerAbsenceInternat(); });
}

void InitialiserOrdresAbsenceInternat() {
  EnregistrerClassesOrdres<TOrdreCreerAbsenceInternat>();
  KORVALE_ENREGISTRER_ORDRES(ORDRES_ABSENCE_INTERNAT)
  EnregistrerClassesOrdres<TOrdreSupprimerAbsenceInternat, TOrdreSupprimerTableauAbsenceInternat>();
}

}  // namespace korvale
