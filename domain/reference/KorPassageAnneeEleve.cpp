/*
 * Moves students into the next school year: the student record is rewritten, then the relations
 * that hang on it are deleted, turned over or copied. PasserElevesAnneeSuivante lists the students
 * and passes them one by one through PasserEleveAnneeSuivante; InitialiserPassageAnneeEleve
 * registers that run as a cleaning step. Inside one passage the order matters, since the previous
 * class is worked out from memberships that the last step removes.
 */
#include "domain/reference/KorPassageAnneeEleve.h"

#include <functional>
#include <vector>

#include "database/xi/Xi.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorRelationMatiereEleve.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "netbase/domain/NettoyageBase.h"

namespace korvale {

namespace {

// The record numbers a walk meets on table `table`, collected before anything changes.
std::vector<uint32_t> CollecterPassage(TTableDomaine& table,
                                       const std::function<bool(const std::function<bool()>&)>& parcourir) {
  std::vector<uint32_t> numeros;
  // The comma expression pushes the number, then yields false, which lets the walk go on. The list
  // is needed because the actions run later delete records of the walked table or add to it.
  parcourir([&] { return numeros.push_back(table.NumeroCourant()), false; });
  return numeros;
}

// Runs `action` on record `numero` of `table`, the position kept.
void SurPassage(TTableDomaine& table, uint32_t numero, bool (*action)()) {
  table.SurReference(numero, [action] { return action(), true; });
}

}  // namespace

bool PasserEleveAnneeSuivante(uint32_t eleve) {
  TTableDomaine& eleves = TableEleve();
  if (eleves.Xi() == nullptr || !eleves.Existe(eleve)) return false;
  const double debut = ParametresBase(IndiceBaseCourante()).DebutAnneeScolaire, fin = debut + 364;
  // 1 to 3: the record.
  eleves.SurReference(eleve, [&] {
    TArticleEleve a = EleveCourant();
    // Reads the year's class memberships, so it has to come before the last step deletes them; run
    // afterwards it would find no class there.
    a.ClassePrecedente = DonnerDerniereClasseDeEleve(eleve, debut, fin);
    // Block 1 is copied over block 0 before the resets below, which go through a reference into
    // the same copy `a`; the table sees nothing until ModifierArticleEleve.
    ScolariteEleve(a, 0) = ScolariteEleve(a, 1);
    TScolariteEleve& courante = ScolariteEleve(a, 1);
    courante.MEF = 0;
    courante.Redoublement = 0;
    for (uint8_t& octet : courante.Libre13) octet = 0;
    courante.Debut = 0;
    courante.Fin = 0;
    return ModifierArticleEleve(a, false);
  });
  // 4 and 5: the subject relations.
  TTableDomaine& matieres = TableRelationMatiereEleve();
  if (matieres.Xi() != nullptr) {
    // Year 0 is emptied before the next loop fills it from year 1; in the other order the
    // relations just moved or copied there would be deleted with the old ones.
    for (uint32_t r : CollecterPassage(matieres, [eleve](const std::function<bool()>& f) {
           return ParcourirMatieresDeEleve(eleve, 0, f);
         }))
      SurPassage(matieres, r, SupprimerRelationMatiereEleveCourante);
    const bool supprimerOptions = DonnerOptionsNettoyage().SupprimerOptionsEleves != 0;
    for (uint32_t r : CollecterPassage(matieres, [eleve](const std::function<bool()>& f) {
           return ParcourirMatieresDeEleve(eleve, 1, f);
         }))
      SurPassage(matieres, r,
                 supprimerOptions ? BasculerRelationMatiereEleveEnAnneePrecedente : CopierRelationMatiereEleveEnAnneePrecedente);
  }
  // 6 and 7: the year's memberships.
  TTableDomaine& groupes = TableRelationGroupeEleve();
  if (groupes.Xi() != nullptr)
    for (uint32_t r : CollecterPassage(groupes, [&](const std::function<bool()>& f) {
           return ParcourirGroupesDeEleve(eleve, true, debut, fin, f);
         }))
      SurPassage(groupes, r, SupprimerRelationGroupeEleve);
  TTableDomaine& classes = TableRelationClasseEleve();
  if (classes.Xi() != nullptr)
    for (uint32_t r : DonnerRelationsDeEleve(eleve, debut, fin)) SurPassage(classes, r, SupprimerRelationClasseEleve);
  return true;
}

void PasserElevesAnneeSuivante() {
  std::vector<uint32_t> eleves;
  ParcourirEleves([&eleves] { return eleves.push_back(TableEleve().NumeroCourant()), false; });
  for (uint32_t eleve : eleves) PasserEleveAnneeSuivante(eleve);
}

void InitialiserPassageAnneeEleve() {
  EnregistrerEtapeNettoyage("KorNettoyageRelationsEleve", "KorPassageAnneeEleve", PasserElevesAnneeSuivante);
}

}  // namespace korvale
