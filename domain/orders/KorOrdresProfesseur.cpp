/*
 * Changes the discipline of one teacher or of a list of teachers through orders that receive
 * idents. Each Traiter turns the discipline ident into a record number, then writes it through
 * helpers that act on the teacher table's current record. The hook installed at start-up converts
 * the other way, from record numbers to idents, before it runs the single order.
 */
#include "domain/orders/KorOrdresProfesseur.h"

#include "domain/reference/KorDiscipline.h"
#include "domain/structure/KorProfesseur.h"
#include "netbase/NetXiKor.h"

namespace korvale {

namespace {
// The discipline of the current teacher (a record number, 0: none), written.
bool EcrireDisciplineProfesseurCourant(uint32_t discipline) {
  // The record is copied, changed in one field and written back, so the table must already stand
  // on the right teacher.
  TArticleProfesseur p = ProfesseurCourant();
  p.Discipline = discipline;
  return ModifierArticleProfesseur(p, false);
}
bool EstProfesseurCourantSansNom() {
  return ProfesseurCourant().Nom.Lire().empty() && ProfesseurCourant().Prenom.Lire().empty();
}
}  // namespace

TResultat* TOrdreModifierDisciplineProfesseur::Traiter() {
  TModificationBase modification;
  TTableDomaine& t = TableProfesseur();
  TTableDomaine::TPosition position(t);
  if (!t.RechercherParIdent(LireParametreCardinal(2)))
    return ErreurTemporaire("Impossible de modifier un article inexistant (TOrdreModifierDisciplineProfesseur)");
  // The blank teacher (no name, no first name) keeps no discipline of its own.
  if (EstProfesseurCourantSansNom()) return nullptr;
  const uint32_t discipline = DonnerReferenceDiscipline(LireParametreCardinal(3));
  if (!EcrireDisciplineProfesseurCourant(discipline))
    return ErreurTemporaire("Impossible de changer la discipline du professeur");
  return nullptr;
}

TResultat* TOrdreModifierDisciplineTableauProf::Traiter() {
  TModificationBase modification;
  TTableDomaine::TPosition positionDisciplines(TableDiscipline());
  const uint32_t ident = LireParametreCardinal(3);
  const uint32_t discipline = DonnerReferenceDiscipline(ident);
  // Ident 0 goes on and clears the discipline. An ident such as 12 that finds no record also gives
  // discipline 0, and without this test it would clear the listed teachers.
  if (ident != 0 && discipline == 0) return nullptr;
  return TraiterTableauIdentsOrdre(GetTableauIdent(2), TableProfesseur().Xi(), "TOrdreModifierDisciplineTableauProf",
                                   "Le professeur %s n'a pas \xE9t\xE9 modifi\xE9!", [discipline](uint32_t) {
                                     // A nameless teacher answers true, so it is skipped without
                                     // counting as a failure.
                                     return EstProfesseurCourantSansNom() || EcrireDisciplineProfesseurCourant(discipline);
                                   });
}

void InitialiserOrdresProfesseur() {
  EnregistrerClassesOrdres<TOrdreModifierDisciplineProfesseur, TOrdreModifierDisciplineTableauProf>();
  CrochetsProfesseur().ModifierDiscipline.Installer("KorOrdresProfesseur", [](uint32_t professeur, uint32_t discipline) {
    return ExecuterOrdreKorVale<TOrdreModifierDisciplineProfesseur>(DonnerNumeroProfesseur(professeur),
                                                                    DonnerNumeroDiscipline(discipline));
  });
}

}  // namespace korvale
