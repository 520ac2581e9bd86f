#include "domain/grades/KorReponsesGardees.h"

#include <cmath>
#include <unordered_map>
#include <vector>

#include "domain/reference/KorRelationClasseEleve.h"

namespace korvale {

namespace reponses_gardees {

// One membership of a student, as the key of its end dates orders them.
struct TAppartenance {
  double Debut, Fin;
  uint32_t Classe;
};
struct TEtat {
  int portees = 0;
  PXi relations = nullptr;  // the memberships table the answers were read from
  std::unordered_map<uint32_t, std::vector<TAppartenance>> appartenances;  // per student
};
thread_local TEtat g_etat;

// The student's memberships whose end is not before day 0, in the order of key 3 (student,
// end, class): the walk `DonnerRelationsDeEleve` makes from a date, read from day 0.
std::vector<TAppartenance> LireAppartenances(uint32_t eleve) {
  std::vector<TAppartenance> liste;
  for (uint32_t r : DonnerRelationsDeEleve(eleve, 0, FIN_DES_TEMPS)) {
    const TArticleRelationClasseEleve a = CopieArticle<TArticleRelationClasseEleve>(TableRelationClasseEleve(), r);
    liste.push_back({a.Debut, a.Fin, a.Classe});
  }
  return liste;
}

}  // namespace reponses_gardees

using namespace reponses_gardees;

void OuvrirReponsesGardees() { ++g_etat.portees; }
bool FermerReponsesGardees() {
  if (--g_etat.portees != 0) return false;
  g_etat.appartenances.clear();
  g_etat.relations = nullptr;
  return true;
}
bool ReponsesGardeesOuvertes() { return g_etat.portees > 0; }

uint32_t DonnerClasseDeEleveALaDateGardee(uint32_t eleve, double date) {
  // A date before day 0 or past the open end (or none) is asked of the records: the
  // memberships kept are those that can hold a day in between.
  if (g_etat.portees == 0 || eleve == 0 || !(date >= 0 && date <= FIN_DES_TEMPS))
    return DonnerClasseDeEleveALaDate(eleve, date);
  const PXi relations = TableRelationClasseEleve().Xi();
  if (relations == nullptr) return DonnerClasseDeEleveALaDate(eleve, date);
  if (relations != g_etat.relations) {
    g_etat.appartenances.clear();
    g_etat.relations = relations;
  }
  auto it = g_etat.appartenances.find(eleve);
  if (it == g_etat.appartenances.end()) it = g_etat.appartenances.emplace(eleve, LireAppartenances(eleve)).first;
  // The first in key order that ends on or after the date and starts on or before it.
  for (const TAppartenance& a : it->second)
    if (a.Fin >= date && a.Debut <= date) return a.Classe;
  return 0;
}

}  // namespace korvale
